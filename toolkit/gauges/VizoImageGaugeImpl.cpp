/*
 * Draws a single image inside an element's rectangle, between a background fill and an outline.
 * The setters replace the image or its placement codes and mark the element dirty. OnDraw then
 * asks GetUsableImageSize for a drawable size and hands it to PlaceImage, which works out a
 * destination rectangle and the matching source rectangle in image pixels. PlaceImage treats the
 * two directions separately through PlaceImageAxis. A size of (0, 0) is the shared signal that
 * there is no image to draw.
 */
#include "VizoImageGaugeImpl.h"

#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoImageGaugeImpl, CVizoStaticGaugeImpl)

CVizoImageGaugeImpl::CVizoImageGaugeImpl(UINT uiImageResID, CVizoVisualContainer* pContainer, BOOL bScaleByDPI)
    : CVizoStaticGaugeImpl(pContainer)
{
    m_dwDrawFlags = 2;
    SetImage(uiImageResID, FALSE, bScaleByDPI);
}

CVizoImageGaugeImpl::~CVizoImageGaugeImpl()
{
    m_Image.Destroy();
}

void CVizoImageGaugeImpl::SetImage(UINT uiImageResID, BOOL bRedraw, BOOL bScaleByDPI)
{
    m_Image.Destroy();
    m_Image = uiImageResID != 0 ? CVizoImage(uiImageResID, nullptr, bScaleByDPI) : CVizoImage();
    SetDirty(TRUE, bRedraw);
}

void CVizoImageGaugeImpl::SetImage(const CVizoImage& image, BOOL bRedraw)
{
    m_Image.Destroy();
    m_Image = image;
    SetDirty(TRUE, bRedraw);
}

void CVizoImageGaugeImpl::SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio, BOOL bRedraw)
{
    m_HorzAlign = nHorzAlign;
    m_VertAlign = nVertAlign;
    m_bLockAspectRatio = bLockAspectRatio;
    SetDirty(TRUE, bRedraw);
}

CVizoSize CVizoImageGaugeImpl::GetUsableImageSize(CVizoGraphicsManager* pGM) const
{
    if (!pGM || m_Image.IsSourceEmpty())
        return CVizoSize(0, 0);
    const CVizoSize size = pGM->GetImageSize(m_Image);
    // The negated comparisons also turn away NaN sizes. A side of exactly kMaxImageSide still
    // passes.
    if (!(size.cx > 0) || !(size.cy > 0) || size.cx > kMaxImageSide || size.cy > kMaxImageSide)
        return CVizoSize(0, 0);
    return size;
}

CVizoSize CVizoImageGaugeImpl::GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd*)
{
    const CVizoSize size = GetUsableImageSize(pGM);
    const CVizoSize& ratio = GetScaleRatio();
    return CVizoSize(size.cx * ratio.cx, size.cy * ratio.cy);
}

namespace {

// One direction of the placement: [lo, hi] of the destination within
// [rlo, rhi], and the source start and extent cut to what shows.
void PlaceImageAxis(int code, double rlo, double rhi, double extent, double e, double& lo, double& hi, double& srcLo,
                    double& srcExt)
{
    lo = rlo;
    hi = rhi;
    switch (code) {
    case CVizoImageGaugeImpl::AlignNear: hi = lo + extent * e; break;
    case CVizoImageGaugeImpl::AlignCenter:
        lo = rlo + (rhi - rlo - extent * e) / 2;
        hi = lo + extent * e;
        break;
    case CVizoImageGaugeImpl::AlignFar: lo = rhi - extent * e; break;
    default: return; // stretch: the full side
    }
    // What sticks out is cut from both rectangles, divided by e for the source because that is
    // measured before enlargement. Centred example with e = 1, a side from 0 to 100 and an extent
    // of 300: lo = -100 and hi = 200 become 0 and 100, srcLo becomes 100 and srcExt 100.
    const double cutLo = std::max(lo, rlo), cutHi = std::min(hi, rhi);
    if (cutLo != lo || cutHi != hi) {
        srcLo += (cutLo - lo) / e;
        srcExt = std::min(srcExt, std::max(0.0, cutHi - cutLo) / e);
    }
    lo = cutLo;
    hi = std::max(cutLo, cutHi);
}

} // namespace

BOOL CVizoImageGaugeImpl::PlaceImage(const CVizoRect& R, const CVizoSize& sizeImage, const CVizoSize& ratio, int nHorz,
                                     int nVert, BOOL bLock, CVizoRect& D, CVizoRect& S)
{
    D = R;
    S = CVizoRect(0, 0, sizeImage.cx * ratio.cx, sizeImage.cy * ratio.cy);
    const double w = S.Width(), h = S.Height();
    if (!(w > 0) || !(h > 0))
        return FALSE;
    // The lock matters when exactly one direction stretches: the other then takes the same factor.
    // A 50 by 20 image stretched over a width of 200 gets e = 4 and a height of 80 before
    // cropping. With both directions stretched, the image fills R and its proportions are not
    // kept.
    double e = 1.0;
    if (bLock) {
        if (nHorz == AlignStretch && nVert != AlignStretch)
            e = R.Width() / w;
        else if (nVert == AlignStretch && nHorz != AlignStretch)
            e = R.Height() / h;
    }
    // PlaceImageAxis divides by e, so zero, negative, infinite and NaN factors stop here.
    if (!(e > 0) || !std::isfinite(e))
        return FALSE;
    double srcX = 0, srcW = w, srcY = 0, srcH = h;
    PlaceImageAxis(nHorz, R.left, R.right, w, e, D.left, D.right, srcX, srcW);
    PlaceImageAxis(nVert, R.top, R.bottom, h, e, D.top, D.bottom, srcY, srcH);
    S = CVizoRect(srcX, srcY, srcX + srcW, srcY + srcH);
    // Back to image pixels.
    S.left /= ratio.cx;
    S.right /= ratio.cx;
    S.top /= ratio.cy;
    S.bottom /= ratio.cy;
    return S.Width() > 0 && S.Height() > 0 && D.Width() > 0 && D.Height() > 0;
}

void CVizoImageGaugeImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (!pGM || !(m_rect.Width() > 0) || !(m_rect.Height() > 0) || !m_bIsVisible || !IsOnDrawLayer(dwFlags))
        return;
    const CVizoRect R = DrawRect();
    pGM->FillRectangle(R, m_brFill);
    // A missing, unreadable or oversized image leaves background and outline.
    const CVizoSize size = m_bFlashOn ? CVizoSize(0, 0) : GetUsableImageSize(pGM);
    if (size.cx > 0 && size.cy > 0) {
        CVizoRect D, S;
        if (PlaceImage(R, size, GetScaleRatio(), m_HorzAlign, m_VertAlign, m_bLockAspectRatio, D, S))
            pGM->DrawImage(m_Image, D.TopLeft(), D.Size(), m_dblOpacity, 1, S);
    }
    pGM->DrawRectangle(R, m_brFillOutline, GetScaleRatioMid());
    SetDirty(FALSE, FALSE);
}

void CVizoImageGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoStaticGaugeImpl::CopyFrom(src);
    // A source of another class hands over its base part alone.
    const auto* p = dynamic_cast<const CVizoImageGaugeImpl*>(&src);
    if (!p || p == this)
        return;
    m_Image = p->m_Image;
    m_VertAlign = p->m_VertAlign;
    m_HorzAlign = p->m_HorzAlign;
    m_bLockAspectRatio = p->m_bLockAspectRatio;
}

HRESULT CVizoImageGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoStaticGaugeImpl::get_accRole(varChild, pvarRole);
    // The role is replaced once the base class has succeeded; its failure codes pass through
    // unchanged.
    if (hr >= 0 && pvarRole) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_GRAPHIC;
    }
    return hr;
}
