#include "VizoImage.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoImage, CVizoGraphicsResource)

CVizoImage::CVizoImage(UINT resourceId, LPCWSTR resourceType, BOOL scaleByDpi)
    : m_nResourceId(resourceId), m_strResourceType(resourceType ? resourceType : L""), m_bScaleByDpi(scaleByDpi) {}

BOOL CVizoImage::IsSourceEmpty() const {
    return m_nResourceId == 0 && m_hIcon == nullptr && m_hBitmap == nullptr && m_strPath.IsEmpty();
}

BOOL CVizoImage::IsEqual(const CVizoImage& o) const {
    return m_nResourceId == o.m_nResourceId && m_strResourceType == o.m_strResourceType && m_strPath == o.m_strPath &&
           m_hIcon == o.m_hIcon && m_nReserved[2] == o.m_nReserved[2] && m_hBitmap == o.m_hBitmap && m_bAlpha == o.m_bAlpha &&
           m_dblLightRatio == o.m_dblLightRatio && m_colorTheme == o.m_colorTheme && m_size == o.m_size;
}

void CVizoImage::CopyFrom(const CVizoImage& o) {
    if (this == &o) return;
    Destroy(FALSE);
    m_nResourceId = o.m_nResourceId;
    m_strResourceType = o.m_strResourceType;
    m_strPath = o.m_strPath;
    m_hIcon = o.m_hIcon;
    std::copy(std::begin(o.m_nReserved), std::end(o.m_nReserved), m_nReserved);
    m_hBitmap = o.m_hBitmap;
    m_bAlpha = o.m_bAlpha;
    m_dblLightRatio = o.m_dblLightRatio;
    m_nExtra = o.m_nExtra;
    m_colorTheme = o.m_colorTheme;
    m_size = o.m_size;
    m_bScaleByDpi = o.m_bScaleByDpi;
}

void CVizoImage::SetSize(const CVizoSize& size) {
    if (size == m_size) return;
    Destroy(FALSE);
    m_size = size;
}

void CVizoImage::MakeDarker(double ratio) { m_dblLightRatio = std::clamp(ratio, 0.0, 1.0); }
void CVizoImage::MakeLighter(double ratio) { m_dblLightRatio = std::clamp(1.0 + ratio, 1.0, 2.0); }
void CVizoImage::MakePale(double ratio) { m_dblLightRatio = std::clamp(2.0 + ratio, 2.0, 3.0); }
