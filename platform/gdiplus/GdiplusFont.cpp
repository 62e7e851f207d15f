/*
 * Implements font families, fonts and string formats on top of GDI fonts. A family checks its face
 * name once and takes its metrics from a shared cache; a font holds its own family object and
 * scales those metrics to its size and unit. Line height thus runs from GetHeight through the
 * family's line spacing to Design. Many calls record a status, and GetLastStatus in each class
 * returns it and resets it to Ok, so an error is reported once.
 */
#include "GdiplusFont.h"

#include "GdiFont.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <mutex>
#include <tuple>

namespace Gdiplus {

// ---------------------------------------------------------------- FontFamily

FontFamily::FontFamily(const WCHAR* name, const void*)
{
    // A refused name leaves m_name empty, which Clone and GetFamilyName later read as an invalid
    // family.
    if (!name || !*name || !GdiIsServedFace(name)) {
        m_last = FontFamilyNotFound;
        return;
    }
    m_name = name;
    m_installed = GdiMapFaceName(m_name);
}

// Built on first use and shared from then on, so callers must not delete it.
const FontFamily* FontFamily::GenericSansSerif()
{
    static const FontFamily family(L"Microsoft Sans Serif");
    return &family;
}

const FontFamily* FontFamily::GenericSerif()
{
    static const FontFamily family(L"Times New Roman");
    return &family;
}

const FontFamily* FontFamily::GenericMonospace()
{
    static const FontFamily family(L"Courier New");
    return &family;
}

FontFamily* FontFamily::Clone() const
{
    auto* copy = new FontFamily();
    if (copy) {
        copy->m_name = m_name;
        copy->m_installed = m_installed;
        copy->m_last = m_name.empty() ? InvalidParameter : Ok;
    }
    return copy;
}

Status FontFamily::GetFamilyName(WCHAR* name, LANGID) const
{
    if (!name)
        return Set(InvalidParameter);
    // The caller's buffer must have room for LF_FACESIZE_GDIPLUS characters; a longer name is cut
    // to leave space for the terminator. An empty name still writes an empty string before
    // InvalidParameter is returned.
    const size_t n = std::min<size_t>(m_name.size(), LF_FACESIZE_GDIPLUS - 1);
    std::wmemcpy(name, m_name.c_str(), n);
    name[n] = 0;
    return Set(m_name.empty() ? InvalidParameter : Ok);
}

namespace {

constexpr int kEmUnits = 2048;

struct DESIGN_METRICS {
    int ascent = 0, descent = 0, leading = 0;
};

// Measured once per face and style: the face at an em of 2048 pixels gives
// its metrics in font units.
DESIGN_METRICS Design(const std::wstring& face, INT style)
{
    static std::mutex lock;
    static std::map<std::pair<std::wstring, INT>, DESIGN_METRICS> cache;
    // Held while measuring too, so two threads cannot measure the same face at once.
    std::lock_guard<std::mutex> g(lock);
    // Other style bits, such as underline, are not passed to the measured font either, so those
    // styles share an entry.
    const auto key = std::make_pair(face, style & (FontStyleBold | FontStyleItalic));
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    LOGFONTW lf{};
    // A negative height asks GDI for the em height rather than the cell height.
    lf.lfHeight = -kEmUnits;
    lf.lfWeight = (style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style & FontStyleItalic) ? 1 : 0;
    // The name field holds 32 characters; copying at most 31 leaves the last zero from lf{} as the
    // terminator.
    std::wcsncpy(lf.lfFaceName, face.c_str(), 31);
    CGdiFont font(lf);
    const CGdiFont::METRICS& m = font.Metrics();
    const DESIGN_METRICS d{m.ascent, m.descent, m.externalLeading};
    cache.emplace(key, d);
    return d;
}

std::uint16_t Clamp16(int v)
{
    return static_cast<std::uint16_t>(std::clamp(v, 0, 65535));
}

} // namespace

std::uint16_t FontFamily::GetEmHeight(INT) const
{
    Set(IsAvailable() ? Ok : InvalidParameter);
    return IsAvailable() ? kEmUnits : 0;
}

std::uint16_t FontFamily::GetCellAscent(INT style) const
{
    Set(IsAvailable() ? Ok : InvalidParameter);
    return IsAvailable() ? Clamp16(Design(m_name, style).ascent) : 0;
}

std::uint16_t FontFamily::GetCellDescent(INT style) const
{
    Set(IsAvailable() ? Ok : InvalidParameter);
    return IsAvailable() ? Clamp16(Design(m_name, style).descent) : 0;
}

std::uint16_t FontFamily::GetLineSpacing(INT style) const
{
    Set(IsAvailable() ? Ok : InvalidParameter);
    if (!IsAvailable())
        return 0;
    const DESIGN_METRICS d = Design(m_name, style);
    // Added up as int and clamped once: 1900 + 450 + 50 gives 2400.
    return Clamp16(d.ascent + d.descent + d.leading);
}

Status FontFamily::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

// ---------------------------------------------------------------- Font

Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const void*) : m_family(familyName)
{
    // Init runs first, so a bad size or unit is reported ahead of a missing family.
    Init(emSize, style, unit);
    if (m_last == Ok && !m_family.IsAvailable())
        m_last = FontFamilyNotFound;
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
{
    if (!family || !family->IsAvailable()) {
        m_last = InvalidParameter;
        return;
    }
    // A copy, so the caller's family need not outlive the font.
    m_family = *family;
    Init(emSize, style, unit);
}

void Font::Init(REAL emSize, INT style, Unit unit)
{
    m_size = emSize;
    m_style = style;
    m_unit = unit;
    // The display unit is not a font unit.
    if (emSize <= 0 || unit == UnitDisplay || unit < UnitWorld || unit > UnitMillimeter)
        m_last = InvalidParameter;
}

// Null when the family is unavailable. Otherwise the constructor checks size and unit again, so a
// font with a bad size yields a copy that reports InvalidParameter too. The caller deletes the
// copy.
Font* Font::Clone() const
{
    Font* copy = m_family.IsAvailable() ? new Font(&m_family, m_size, m_style, m_unit) : nullptr;
    return copy;
}

Status Font::GetFamily(FontFamily* family) const
{
    if (!family)
        return Set(InvalidParameter);
    *family = m_family;
    return Set(m_family.IsAvailable() ? Ok : InvalidParameter);
}

// The em size in pixels at 96 per inch: 12 points give 16 and 25.4 millimetres give 96. World and
// pixel sizes pass unchanged.
REAL Font::EmPixels() const
{
    switch (m_unit) {
    case UnitPoint: return m_size * 96.0f / 72.0f;
    case UnitInch: return m_size * 96.0f;
    case UnitDocument: return m_size * 96.0f / 300.0f;
    case UnitMillimeter: return m_size * 96.0f / 25.4f;
    default: return m_size;
    }
}

REAL Font::GetHeight(REAL dpi) const
{
    if (!m_family.IsAvailable()) {
        Set(InvalidParameter);
        return 0;
    }
    const REAL em = m_family.GetEmHeight(m_style);
    // World and pixel sizes ignore dpi; the others are rescaled from 96. 12 points at 120 dpi are
    // 16 * 120 / 96 = 20 pixels, and a line spacing of 2400 over the em of 2048 makes the height
    // about 23.4.
    const REAL pixels = (m_unit == UnitWorld || m_unit == UnitPixel) ? m_size : EmPixels() * dpi / 96.0f;
    Set(Ok);
    return em > 0 ? pixels * m_family.GetLineSpacing(m_style) / em : 0;
}

Status Font::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

// ---------------------------------------------------------------- StringFormat

const StringFormat* StringFormat::GenericDefault()
{
    static const StringFormat format;
    return &format;
}

const StringFormat* StringFormat::GenericTypographic()
{
    // The lambda sets the trimming before the result becomes const, and runs only once.
    static const StringFormat format = [] {
        StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
        f.SetTrimming(StringTrimmingNone);
        return f;
    }();
    return &format;
}

StringFormat* StringFormat::Clone() const
{
    // Flags and language go through the constructor and the rest by hand, so a new field has to be
    // added here as well. The status is not carried over.
    auto* copy = new StringFormat(m_flags, m_language);
    if (copy) {
        copy->m_align = m_align;
        copy->m_lineAlign = m_lineAlign;
        copy->m_trimming = m_trimming;
    }
    return copy;
}

Status StringFormat::SetFormatFlags(INT flags)
{
    m_flags = flags;
    return Set(Ok);
}

Status StringFormat::SetAlignment(StringAlignment align)
{
    // A refused value leaves the earlier setting in place, as in the other setters that check a
    // range.
    if (align < StringAlignmentNear || align > StringAlignmentFar)
        return Set(InvalidParameter);
    m_align = align;
    return Set(Ok);
}

Status StringFormat::SetLineAlignment(StringAlignment align)
{
    if (align < StringAlignmentNear || align > StringAlignmentFar)
        return Set(InvalidParameter);
    m_lineAlign = align;
    return Set(Ok);
}

Status StringFormat::SetTrimming(StringTrimming trimming)
{
    if (trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath)
        return Set(InvalidParameter);
    m_trimming = trimming;
    return Set(Ok);
}

Status StringFormat::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus
