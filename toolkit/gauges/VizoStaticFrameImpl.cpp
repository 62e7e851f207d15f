/*
 * Paints a gauge element that is a filled, outlined rectangle with square or rounded corners. The
 * setters only store unscaled values; OnDraw multiplies outline width and corner radius by the
 * current scale ratio, so a change of scale needs no update of the fields. The brushes and the
 * test for the drawing pass come from the base class.
 */
#include "VizoStaticFrameImpl.h"

#include "VizoGraphicsManager.h"
#include "VizoRoundedRect.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CVizoStaticFrameImpl, CVizoStaticGaugeImpl)

CVizoStaticFrameImpl::CVizoStaticFrameImpl(CVizoVisualContainer* pContainer) : CVizoStaticGaugeImpl(pContainer)
{
    // The outline starts black; the fill stays a default-constructed brush.
    m_brFillOutline = CVizoBrush(CVizoColor(0.0, 0.0, 0.0), 1.0);
}

void CVizoStaticFrameImpl::SetFrameStrokeStyle(const CVizoStrokeStyle& style, BOOL bRedraw)
{
    m_strokeStyle = style;
    if (bRedraw)
        Redraw();
}

void CVizoStaticFrameImpl::SetFrameSize(double dblSize, BOOL bRedraw)
{
    m_dblFrameSize = dblSize;
    if (bRedraw)
        Redraw();
}

void CVizoStaticFrameImpl::SetCornerRadius(double dblRadius, BOOL bRedraw)
{
    m_dblCornerRadius = dblRadius;
    if (bRedraw)
        Redraw();
}

void CVizoStaticFrameImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoStaticGaugeImpl::CopyFrom(src);
    // A source of another class still hands over the base part above; only a frame has the three
    // fields below.
    const auto* p = dynamic_cast<const CVizoStaticFrameImpl*>(&src);
    if (!p || p == this)
        return;
    m_strokeStyle = p->m_strokeStyle;
    m_dblFrameSize = p->m_dblFrameSize;
    m_dblCornerRadius = p->m_dblCornerRadius;
}

void CVizoStaticFrameImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
    if (!pGM || !(m_rect.Width() > 0) || !(m_rect.Height() > 0) || !m_bIsVisible || !IsOnDrawLayer(dwFlags))
        return;
    const CVizoRect rect = DrawRect();
    const double s = GetScaleRatioMid();
    // The default style draws as no style at all.
    const CVizoStrokeStyle* pStyle = m_strokeStyle.IsEqual(CVizoStrokeStyle()) ? nullptr : &m_strokeStyle;
    const double width = m_dblFrameSize * s;
    const CVizoSize& ratio = GetScaleRatio();
    // The inset is one unit times the ratio of each axis: at ratio 2 by 2, a rectangle from 0 to
    // 100 gives an inner one from 2 to 98.
    CVizoRect inner(rect.left + ratio.cx, rect.top + ratio.cy, rect.right - ratio.cx, rect.bottom - ratio.cy);
    const BOOL gdi = pGM->GetType() == CVizoGraphicsManager::KindGDI;
    if (m_dblCornerRadius > 0) {
        const double r = m_dblCornerRadius * s;
        pGM->FillRoundedRectangle(CVizoRoundedRect(rect, r, r), m_brFill);
        pGM->DrawRoundedRectangle(CVizoRoundedRect(rect, r, r), m_brFillOutline, width, pStyle);
        // On GDI a second outline, inset by one unit, keeps thin frames solid.
        if (gdi)
            pGM->DrawRoundedRectangle(CVizoRoundedRect(inner, r, r), m_brFillOutline, width, pStyle);
    } else {
        pGM->FillRectangle(rect, m_brFill);
        pGM->DrawRectangle(rect, m_brFillOutline, width, pStyle);
        if (gdi)
            pGM->DrawRectangle(inner, m_brFillOutline, width, pStyle);
    }
    // Reached only after a real draw; the early return above leaves the dirty flag as it was.
    SetDirty(FALSE, FALSE);
}
