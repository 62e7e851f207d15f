#include "GdiplusFont.h"

#include "GdiFont.h"

#include <algorithm>
#include <cwchar>

namespace Gdiplus {

// ---------------------------------------------------------------- FontFamily

FontFamily::FontFamily(const WCHAR* name, const void*)
{
    if (!name || !*name || !GdiIsServedFace(name)) {
        m_last = FontFamilyNotFound;
        return;
    }
    m_name = name;
    m_installed = GdiMapFaceName(m_name);
}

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
    const size_t n = std::min<size_t>(m_name.size(), LF_FACESIZE_GDIPLUS - 1);
    std::wmemcpy(name, m_name.c_str(), n);
    name[n] = 0;
    return Set(m_name.empty() ? InvalidParameter : Ok);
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
    static const StringFormat format = [] {
        StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
        f.SetTrimming(StringTrimmingNone);
        return f;
    }();
    return &format;
}

StringFormat* StringFormat::Clone() const
{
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
