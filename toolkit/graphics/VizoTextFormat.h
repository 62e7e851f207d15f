// How text looks: font family, size, weight, style, alignment and decoration.
#pragma once

#include "String.h"
#include "VizoGraphicsResource.h"

class CVizoTextFormat : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoTextFormat)
public:
    enum { StyleNormal = 0, StyleOblique = 1, StyleItalic = 2 };
    enum { AlignLeading = 0, AlignTrailing = 1, AlignCenter = 2 };
    enum { AlignTop = 0, AlignBottom = 1, AlignVCenter = 2 };

    CVizoTextFormat() = default;
    CVizoTextFormat(const CVizoTextFormat& other) : CVizoGraphicsResource() { CopyFrom(other); }
    CVizoTextFormat& operator=(const CVizoTextFormat& other) { CopyFrom(other); return *this; }

    void Create(const CString& family, float size, int weight = 400, int style = StyleNormal, LPCWSTR locale = nullptr, double dpiScale = 1.0);
    void CopyFrom(const CVizoTextFormat& other);
    BOOL IsEqual(const CVizoTextFormat& other) const;

    void SetFontFamily(const CString& family);
    void SetFontSize(float size);
    void SetFontWeight(int weight);
    void SetFontStyle(int style);
    void SetUnderline(BOOL flag) { if (flag != m_bUnderline) { Destroy(TRUE); m_bUnderline = flag; } }
    void SetStrikethrough(BOOL flag) { if (flag != m_bStrikethrough) { Destroy(TRUE); m_bStrikethrough = flag; } }
    void SetOption(int option) { if (option != m_nOption) { Destroy(TRUE); m_nOption = option; } }
    void SetTextAlignment(int alignment) { m_nTextAlignment = alignment; }
    void SetTextVerticalAlignment(int alignment) { m_nVerticalAlignment = alignment; }

    const CString& GetFontFamily() const { return m_strFamily; }
    float GetFontSize() const { return m_fSize; }
    int GetFontWeight() const { return m_nWeight; }
    int GetFontStyle() const { return m_nStyle; }
    BOOL IsUnderline() const { return m_bUnderline; }
    BOOL IsStrikethrough() const { return m_bStrikethrough; }
    int GetTextAlignment() const { return m_nTextAlignment; }
    int GetTextVerticalAlignment() const { return m_nVerticalAlignment; }
    int GetOption() const { return m_nOption; }

private:
    CString m_strFamily;
    float m_fSize = 0;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikethrough = FALSE;
    BOOL m_bEndEllipsis = FALSE;
    float m_fBaseSize = 0;
    int m_nWeight = 400;
    int m_nStyle = StyleNormal;
    CString m_strLocale;
    int m_nTextAlignment = AlignLeading;
    int m_nVerticalAlignment = AlignTop;
    BOOL m_bWordWrap = FALSE;
    int m_nOption = 0;
    BOOL m_bClipping = FALSE;
    BOOL m_bFromLogFont = FALSE;
    double m_dblAngle = 0;
    BOOL m_bAngleSet = FALSE;
};
