#include "VizoTextFormat.h"

IMPLEMENT_DYNAMIC(CVizoTextFormat, CVizoGraphicsResource)

void CVizoTextFormat::Create(const CString& family, float size, int weight, int style, LPCWSTR locale, double dpiScale) {
    ResetNative();
    m_strFamily = family;
    m_nWeight = weight;
    m_nStyle = style;
    m_fSize = size;
    m_strLocale = locale ? locale : L"";
    m_fBaseSize = (dpiScale != 0 && dpiScale != 1) ? static_cast<float>(size / dpiScale) : size;
}

void CVizoTextFormat::CopyFrom(const CVizoTextFormat& o) {
    if (this == &o || IsEqual(o)) return;
    Destroy(TRUE);
    m_strFamily = o.m_strFamily;
    m_fSize = o.m_fSize;
    m_bUnderline = o.m_bUnderline;
    m_bStrikethrough = o.m_bStrikethrough;
    m_bEndEllipsis = o.m_bEndEllipsis;
    m_fBaseSize = o.m_fBaseSize;
    m_nWeight = o.m_nWeight;
    m_nStyle = o.m_nStyle;
    m_strLocale = o.m_strLocale;
    m_nTextAlignment = o.m_nTextAlignment;
    m_nVerticalAlignment = o.m_nVerticalAlignment;
    m_bWordWrap = o.m_bWordWrap;
    m_nOption = o.m_nOption;
    m_bClipping = o.m_bClipping;
    m_bFromLogFont = o.m_bFromLogFont;
    m_dblAngle = o.m_dblAngle;
    m_bAngleSet = o.m_bAngleSet;
}

BOOL CVizoTextFormat::IsEqual(const CVizoTextFormat& o) const {
    return m_strFamily == o.m_strFamily && m_fSize == o.m_fSize && m_fBaseSize == o.m_fBaseSize && m_nWeight == o.m_nWeight &&
           m_nStyle == o.m_nStyle && m_strLocale == o.m_strLocale && m_nTextAlignment == o.m_nTextAlignment &&
           m_nVerticalAlignment == o.m_nVerticalAlignment && m_bWordWrap == o.m_bWordWrap && m_nOption == o.m_nOption &&
           m_bClipping == o.m_bClipping && m_dblAngle == o.m_dblAngle && m_bUnderline == o.m_bUnderline &&
           m_bStrikethrough == o.m_bStrikethrough && m_bEndEllipsis == o.m_bEndEllipsis;
}

void CVizoTextFormat::SetFontFamily(const CString& family) {
    if (family == m_strFamily) return;
    Destroy(TRUE);
    Create(family, m_fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CVizoTextFormat::SetFontSize(float size) {
    if (size == m_fSize) return;
    Destroy(TRUE);
    Create(m_strFamily, size, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CVizoTextFormat::SetFontWeight(int weight) {
    if (weight == m_nWeight) return;
    Destroy(TRUE);
    Create(m_strFamily, m_fSize, weight, m_nStyle, m_strLocale, 1.0);
}

void CVizoTextFormat::SetFontStyle(int style) {
    if (style == m_nStyle) return;
    Destroy(TRUE);
    Create(m_strFamily, m_fSize, m_nWeight, style, m_strLocale, 1.0);
}
