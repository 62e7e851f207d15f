/*
 * Keeps an image's source and effects and ties them to the native image a manager makes from them.
 * Changing the resource, icon, bitmap or requested size first destroys the native image and drops
 * the owner, so that stale pixels are not kept for a new description. Copying takes over the
 * description, then has a manager duplicate the native image if the source has one.
 */
#include "VizoImage.h"
#include "VizoGraphicsManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoImage, CVizoGraphicsResource)

CVizoImage::CVizoImage(UINT resourceId, LPCWSTR resourceType, BOOL scaleByDpi)
    : m_nResourceId(resourceId), m_strResourceType(resourceType ? resourceType : L""), m_bScaleByDpi(scaleByDpi) {}

CVizoImage::CVizoImage(HBITMAP hBitmap, BOOL bIgnoreAlpha) : m_hBitmap(hBitmap), m_bAlpha(bIgnoreAlpha) {}

// Has to happen here: once the base destructor runs, DestroyNative no longer reaches this class's
// override, and the owner's DestroyImage would not be called.
CVizoImage::~CVizoImage() { Destroy(TRUE); }

BOOL CVizoImage::Destroy(BOOL bDetach) { return CVizoGraphicsResource::Destroy(bDetach); }

BOOL CVizoImage::DestroyNative(CVizoGraphicsManager& owner) { return owner.DestroyImage(*this); }

void CVizoImage::SetResource(UINT resourceId, LPCWSTR resourceType) {
    Destroy(FALSE);
    m_nResourceId = resourceId;
    m_strResourceType = resourceType ? resourceType : L"";
}

void CVizoImage::SetIcon(HICON hIcon, int cx, int cy, int flags) {
    Destroy(FALSE);
    m_hIcon = hIcon;
    m_nReserved[0] = cx;
    m_nReserved[1] = cy;
    m_nReserved[2] = flags;
}

void CVizoImage::SetBitmap(HBITMAP hBitmap, BOOL bIgnoreAlpha) {
    Destroy(FALSE);
    m_hBitmap = hBitmap;
    m_bAlpha = bIgnoreAlpha;
}

CVizoSize CVizoImage::GetSize(CVizoGraphicsManager* pManager) const {
    if (!pManager) pManager = m_pOwner;
    return pManager ? pManager->GetImageSize(*this) : CVizoSize();
}

BOOL CVizoImage::IsSourceEmpty() const {
    return m_nResourceId == 0 && m_hIcon == nullptr && m_hBitmap == nullptr && m_strPath.IsEmpty();
}

BOOL CVizoImage::IsEqual(const CVizoImage& o) const {
    return m_nResourceId == o.m_nResourceId && m_strResourceType == o.m_strResourceType && m_strPath == o.m_strPath &&
           m_hIcon == o.m_hIcon && m_nReserved[2] == o.m_nReserved[2] && m_hBitmap == o.m_hBitmap && m_bAlpha == o.m_bAlpha &&
           m_dblLightRatio == o.m_dblLightRatio && m_colorTheme == o.m_colorTheme && m_size == o.m_size;
}

void CVizoImage::CopyFrom(const CVizoImage& o) {
    // Copying onto itself would destroy the very native image that is to be copied.
    if (this == &o) return;
    if (m_pOwner && m_pNative) m_pOwner->DestroyImage(*this);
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
    // A source without a native image passes on its description alone.
    if (o.m_pNative && o.m_pOwner) {
        // Share the other's manager: a native copy rather than the same handle.
        CVizoGraphicsManager* manager = m_pOwner ? m_pOwner : o.m_pOwner;
        if (!manager->CopyImage(o, *this, CVizoRect())) SetNative(nullptr, nullptr);
    } else {
        // With no manager, SetNative also takes this image out of a former owner's registry. Clear
        // ends here, as it copies a fresh image.
        SetNative(nullptr, nullptr);
    }
}

void CVizoImage::SetSize(const CVizoSize& size) {
    // An unchanged size keeps the native image.
    if (size == m_size) return;
    Destroy(FALSE);
    m_size = size;
}

// The three effects share one field, so the last call wins, and the clamp keeps each in its own
// range. A ratio of 0.3 is stored as 0.3 by MakeDarker, 1.3 by MakeLighter and 2.3 by MakePale.
void CVizoImage::MakeDarker(double ratio) { m_dblLightRatio = std::clamp(ratio, 0.0, 1.0); }
void CVizoImage::MakeLighter(double ratio) { m_dblLightRatio = std::clamp(1.0 + ratio, 1.0, 2.0); }
void CVizoImage::MakePale(double ratio) { m_dblLightRatio = std::clamp(2.0 + ratio, 2.0, 3.0); }
