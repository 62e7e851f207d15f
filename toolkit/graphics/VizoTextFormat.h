// How text looks: font family, size, weight, style, alignment and decoration.
#pragma once

#include "String.h"
#include "VizoGraphicsResource.h"
#include "WinGdiDefs.h"


// Setters fall into two groups. Those for font, decoration, option and locale drop the native
// object when the value changes, while alignment, wrapping, clipping and ellipsis are only stored.
// The angle stands between them: it raises the rebuild flag without calling Destroy.
class CVizoTextFormat : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoTextFormat)
public:
    // These numbers are also stored in text as STYLE, and the alignment values below as ALIGN_HORZ
    // and ALIGN_VERT, so changing one alters how saved formats read.
    enum { StyleNormal = 0, StyleOblique = 1, StyleItalic = 2 };
    enum { AlignLeading = 0, AlignTrailing = 1, AlignCenter = 2 };
    enum { AlignTop = 0, AlignBottom = 1, AlignVCenter = 2 };

    CVizoTextFormat() = default;
    CVizoTextFormat(const CString& family, float size, int weight = 400, int style = StyleNormal, LPCWSTR locale = nullptr,
                    double dpiScale = 1.0) {
        Create(family, size, weight, style, locale, dpiScale);
    }
    explicit CVizoTextFormat(const LOGFONTW& lf) { CreateFromLogFont(lf); }
    // Written out because a copy must not share the source's native font and must keep its base
    // size.
    CVizoTextFormat(const CVizoTextFormat& other);
    // CopyFrom ignores assignment to itself, so no check is needed here.
    CVizoTextFormat& operator=(const CVizoTextFormat& other) { CopyFrom(other); return *this; }
    ~CVizoTextFormat() override;

    BOOL Destroy(BOOL bDetach = TRUE) override;

    // The base size is the size divided by the DPI scale (unless 0 or 1).
    void Create(const CString& family, float size, int weight = 400, int style = StyleNormal, LPCWSTR locale = nullptr, double dpiScale = 1.0);
    void CreateFromLogFont(const LOGFONTW& lf);
    void ExportToLogFont(LOGFONTW& lf) const;
    void ToLogFont(LOGFONTW& lf) const { ExportToLogFont(lf); }
    // Locale names of GDI character sets, and back.
    static CString LocaleFromCharSet(BYTE charSet);
    // Gives 1 when the locale is empty or not recognised.
    BYTE GetCharSet() const;
    // Size = base size x factor; factor 1 restores the base size.
    void Scale(double factor);
    void CopyFrom(const CVizoTextFormat& other);
    // Compares the settings, base size included, but not the rebuild, angle-set or LOGFONT flags.
    BOOL IsEqual(const CVizoTextFormat& other) const;

    void SetFontFamily(const CString& family);
    void SetFontSize(float size);
    void SetFontWeight(int weight);
    void SetFontStyle(int style);
    // Like the next two, does nothing when the value is unchanged, so repeated calls do not cost a
    // native font.
    void SetUnderline(BOOL flag) { if (flag != m_bUnderline) { Destroy(TRUE); m_bUnderline = flag; } }
    void SetStrikethrough(BOOL flag) { if (flag != m_bStrikethrough) { Destroy(TRUE); m_bStrikethrough = flag; } }
    void SetOption(int option) { if (option != m_nOption) { Destroy(TRUE); m_nOption = option; } }
    void SetTextAlignment(int alignment) { m_nTextAlignment = alignment; }
    void SetTextVerticalAlignment(int alignment) { m_nVerticalAlignment = alignment; }
    void SetWordWrap(BOOL flag = TRUE) { m_bWordWrap = flag; }
    void SetClipText(BOOL flag = TRUE) { m_bClipping = flag; }
    void SetEndEllipsis(BOOL flag = TRUE) { m_bEndEllipsis = flag; }
    // Degrees, counter-clockwise; marks the format for a new native font where
    // the angle is part of it (GDI).
    void SetDrawingAngle(double angle) {
        // Raised only on a real change, so setting the same angle again before each drawing does
        // not force a new font.
        if (angle != m_dblAngle) m_bRebuild = TRUE;
        m_dblAngle = angle;
        // Set even when the angle is unchanged, so an explicit 0 can be told from an angle that
        // was never given.
        m_bAngleSet = TRUE;
    }
    void SetLocale(const CString& locale) { if (locale != m_strLocale) { Destroy(TRUE); m_strLocale = locale; } }

    const CString& GetFontFamily() const { return m_strFamily; }
    float GetFontSize() const { return m_fSize; }
    int GetFontWeight() const { return m_nWeight; }
    int GetFontStyle() const { return m_nStyle; }
    BOOL IsUnderline() const { return m_bUnderline; }
    BOOL IsStrikethrough() const { return m_bStrikethrough; }
    int GetTextAlignment() const { return m_nTextAlignment; }
    int GetTextVerticalAlignment() const { return m_nVerticalAlignment; }
    int GetOption() const { return m_nOption; }
    // The option flag is the descent flag: bottom-aligned text sits on its baseline.
    BOOL IsDescentOffset() const { return m_nOption != 0; }
    BOOL IsWordWrap() const { return m_bWordWrap; }
    BOOL IsClipText() const { return m_bClipping; }
    BOOL IsEndEllipsis() const { return m_bEndEllipsis; }
    double GetDrawingAngle() const { return m_dblAngle; }
    BOOL IsAngleSet() const { return m_bAngleSet; }
    float GetFontBaseSize() const { return m_fBaseSize; }
    const CString& GetLocale() const { return m_strLocale; }
    CString GetFontLocale() const { return m_strLocale; }
    BOOL IsFromLogFont() const { return m_bFromLogFont; }
    // Set when the native font must be made again; the back end clears it.
    BOOL IsRebuildNeeded() const { return m_bRebuild; }
    // Const, so that a back end holding only a const format can still clear the flag after making
    // the font.
    void SetRebuildNeeded(BOOL flag) const { m_bRebuild = flag; }
    // Looks only at family and size; a format with just a weight or style set still counts as
    // default.
    BOOL IsDefaultFont() const { return m_strFamily.IsEmpty() && m_fSize == 0; }

protected:
    BOOL DestroyNative(CVizoGraphicsManager& owner) override;

private:
    CString m_strFamily;
    // Can be negative when it comes from a LOGFONT height; ExportToLogFont makes the sign negative
    // in either case.
    float m_fSize = 0;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikethrough = FALSE;
    BOOL m_bEndEllipsis = FALSE;
    // The size before scaling. Scale reads it and leaves it unchanged, while Create sets it anew.
    float m_fBaseSize = 0;
    int m_nWeight = 400;
    int m_nStyle = StyleNormal;
    // Empty means no locale was given; Create turns a null pointer into this.
    CString m_strLocale;
    int m_nTextAlignment = AlignLeading;
    int m_nVerticalAlignment = AlignTop;
    BOOL m_bWordWrap = FALSE;
    int m_nOption = 0;
    BOOL m_bClipping = FALSE;
    // Set by CreateFromLogFont and carried along by CopyFrom; Create leaves it as it is.
    BOOL m_bFromLogFont = FALSE;
    double m_dblAngle = 0;
    BOOL m_bAngleSet = FALSE;
    // Mutable because it tracks the native font, not a setting of the format, and changes through
    // const references.
    mutable BOOL m_bRebuild = FALSE;
};
