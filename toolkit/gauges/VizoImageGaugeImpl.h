// An image element: one image aligned, stretched or cropped in its
// rectangle at the element's opacity; hidden in the on phases of flashing.
#pragma once

#include "VizoImage.h"
#include "VizoStaticGaugeImpl.h"

class CVizoImageGaugeImpl : public CVizoStaticGaugeImpl {
    DECLARE_DYNCREATE(CVizoImageGaugeImpl)
public:
    // Placement codes of either direction.
    enum { AlignNear = 0, AlignCenter = 1, AlignFar = 2, AlignStretch = 3 };
    // Images larger than this a side are not drawn.
    static constexpr double kMaxImageSide = 16384;

    explicit CVizoImageGaugeImpl(UINT uiImageResID = 0, CVizoVisualContainer* pContainer = nullptr,
                                 BOOL bScaleByDPI = FALSE);
    ~CVizoImageGaugeImpl() override;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) override;

    void SetImage(UINT uiImageResID, BOOL bRedraw = FALSE, BOOL bScaleByDPI = FALSE);
    // Any image description (a file path, a bitmap), e.g. from a visual description.
    void SetImage(const CVizoImage& image, BOOL bRedraw = FALSE);
    const CVizoImage& GetImage() const { return m_Image; }
    void SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio = TRUE, BOOL bRedraw = FALSE);
    int GetHorzAlign() const { return m_HorzAlign; }
    int GetVertAlign() const { return m_VertAlign; }
    BOOL IsAspectRatioLocked() const { return m_bLockAspectRatio; }

    // Window-free placement: where an image of sizeImage goes in rect and
    // which part of it (in image pixels) shows. FALSE: nothing to draw.
    static BOOL PlaceImage(const CVizoRect& rect, const CVizoSize& sizeImage, const CVizoSize& sizeScaleRatio,
                           int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio, CVizoRect& rectDest,
                           CVizoRect& rectSrc);
    // The image's pixel size, (0, 0) for a missing, unreadable or oversized image.
    CVizoSize GetUsableImageSize(CVizoGraphicsManager* pGM) const;

    CVizoImage m_Image;
    int m_VertAlign = AlignNear;
    int m_HorzAlign = AlignNear;
    BOOL m_bLockAspectRatio = TRUE;
};
