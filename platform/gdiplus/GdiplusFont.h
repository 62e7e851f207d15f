// Fonts and string formats. A family exists when the layer's font set
// serves its name (the face map of the drawing layer: "Segoe UI",
// "Tahoma", "Arial" ...); other names are FontFamilyNotFound, and callers
// fall back to the generic sans-serif family.
#pragma once

#include "GdiplusTypes.h"

#include <cstdint>
#include <string>

namespace Gdiplus {

constexpr int LF_FACESIZE_GDIPLUS = 32;

class FontFamily : public GdiplusBase {
public:
    FontFamily() : m_last(InvalidParameter) {}
    explicit FontFamily(const WCHAR* name, const void* fontCollection = nullptr);

    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    FontFamily* Clone() const;
    // The name asked for; LF_FACESIZE characters with the terminator.
    Status GetFamilyName(WCHAR* name, LANGID language = 0) const;
    BOOL IsAvailable() const { return !m_name.empty(); }
    // Design metrics in font units of an em of 2048, measured from the
    // installed face.
    std::uint16_t GetEmHeight(INT style) const;
    std::uint16_t GetCellAscent(INT style) const;
    std::uint16_t GetCellDescent(INT style) const;
    std::uint16_t GetLineSpacing(INT style) const;
    Status GetLastStatus() const;

    // For the layer: the installed family it draws with.
    const std::string& Installed() const { return m_installed; }
    const std::wstring& Name() const { return m_name; }

private:
    Status Set(Status status) const { return m_last = status; }

    std::wstring m_name;
    std::string m_installed;
    mutable Status m_last = Ok;
};

class Font : public GdiplusBase {
public:
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint, const void* fontCollection = nullptr);
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);

    Font* Clone() const;
    Status GetFamily(FontFamily* family) const;
    REAL GetSize() const { return m_size; }
    INT GetStyle() const { return m_style; }
    Unit GetUnit() const { return m_unit; }
    BOOL IsAvailable() const { return m_family.IsAvailable(); }
    // The line spacing in pixels at `dpi` (unit world and pixel: as given).
    REAL GetHeight(REAL dpi) const;
    Status GetLastStatus() const;

    // For the layer: the em height in device pixels (96 per inch).
    REAL EmPixels() const;
    const FontFamily& Family() const { return m_family; }

private:
    void Init(REAL emSize, INT style, Unit unit);
    Status Set(Status status) const { return m_last = status; }

    FontFamily m_family;
    REAL m_size = 0;
    INT m_style = FontStyleRegular;
    Unit m_unit = UnitPoint;
    mutable Status m_last = Ok;
};

class StringFormat : public GdiplusBase {
public:
    explicit StringFormat(INT formatFlags = 0, LANGID language = 0) : m_flags(formatFlags), m_language(language) {}

    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

    StringFormat* Clone() const;
    INT GetFormatFlags() const { return m_flags; }
    Status SetFormatFlags(INT flags);
    LANGID GetLanguage() const { return m_language; }
    StringAlignment GetAlignment() const { return m_align; }
    Status SetAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const { return m_lineAlign; }
    Status SetLineAlignment(StringAlignment align);
    StringTrimming GetTrimming() const { return m_trimming; }
    Status SetTrimming(StringTrimming trimming);
    Status GetLastStatus() const;

private:
    Status Set(Status status) const { return m_last = status; }

    INT m_flags;
    LANGID m_language;
    StringAlignment m_align = StringAlignmentNear;
    StringAlignment m_lineAlign = StringAlignmentNear;
    StringTrimming m_trimming = StringTrimmingCharacter;
    mutable Status m_last = Ok;
};

} // namespace Gdiplus
