/*
 * Turns a client area, a paper size in printer pixels and a zoom into a scale, a page rectangle, a
 * grid and the scroll bars wanted. Recalc does this from the input fields and overwrites the
 * result fields, so it must run after inputs change and before IsSinglePageScrolling or HitTest,
 * which read its results. WheelZoom and ClampZoom keep no state and only prepare a zoom value.
 */
#include "VizoPrintPreviewLayout.h"

#include <algorithm>
#include <cmath>

BOOL CVizoPrintPreviewLayout::HasSeveralPages() const
{
    // The unknown-length test subtracts unsigned values, so a maximum below the minimum wraps to a
    // huge count and also yields FALSE.
    return nMaxPage < 32768 && !IsPageCountUnknown() && nMaxPage != nMinPage;
}

CRect CVizoPrintPreviewLayout::GetArea() const
{
    CRect area = rectClient;
    area.DeflateRect(sizeMargin);
    area.DeflateRect(sizeGap);
    return area;
}

CSize CVizoPrintPreviewLayout::GetRealPageSize() const
{
    // At 600 printer and 96 screen dots per inch the ratio is 6.25, so 5100 x 6600 becomes 816 x
    // 1056. A ratio of zero or less counts as 1.
    return CSize(static_cast<int>(sizePage.cx / (dRatioX > 0 ? dRatioX : 1.0)),
                 static_cast<int>(sizePage.cy / (dRatioY > 0 ? dRatioY : 1.0)));
}

void CVizoPrintPreviewLayout::Recalc()
{
    CRect area = GetArea();
    rectPage.SetRectEmpty();
    dScale = 1.0;
    nColumns = nRows = 1;
    bHorz = bVert = FALSE;
    if (sizePage.cx <= 0 || sizePage.cy <= 0)
        return;
    const BOOL bSeveral = HasSeveralPages();

    // The bars shown now give their room back; the layout decides again.
    if (bHorzShown)
        area.bottom += cyHScroll;
    if (bVertShown)
        area.right += cxVScroll;
    const double pw = sizePage.cx, ph = sizePage.cy;

    switch (nZoom) {
    case 0:
    case 1:
        if (bSeveral) {
            bVert = TRUE;
            if (bVertShown)
                area.right -= cxVScroll;
        }
        if (nZoom == 0) {
            dScale = std::min(area.Height() / ph * dRatioY, area.Width() / pw * dRatioX);
        } else {
            dScale = area.Width() / pw * dRatioX;
            // The bar narrows the page width, so the scale has to be worked out again after it is
            // added.
            if (ph * dScale / dRatioY > area.Height() && !bVert) {
                bVert = TRUE;
                area.right -= cxVScroll;
                dScale = area.Width() / pw * dRatioX;
            }
        }
        break;
    case 2:
        dScale = area.Height() / ph * dRatioY;
        if (pw * dScale / dRatioX > area.Width() || bSeveral) {
            bHorz = TRUE;
            area.bottom -= cyHScroll;
            dScale = area.Height() / ph * dRatioY;
        }
        break;
    default:
        dScale = nZoom / 100.0;
        break;
    }
    // Two decimals: the zoom the user reads is a whole percentage. The small
    // bias keeps 0.43 from reading back as 42 %.
    dScale = std::floor(dScale * 100.0 + 1e-7) / 100.0;
    // The cap binds the fitted zooms too, so a small page is not blown up past nMaxZoom; the floor
    // of 0 covers an area smaller than its margins.
    dScale = std::max(0.0, std::min(dScale, nMaxZoom / 100.0));
    rectPage.SetRect(0, 0, static_cast<int>(pw * dScale / dRatioX), static_cast<int>(ph * dScale / dRatioY));

    int x = 0, y = 0;
    if (nZoom < 10) {
        x = (area.Width() - rectPage.Width()) / 2;
        y = (area.Height() - rectPage.Height()) / 2;
    } else {
        if (bSeveral) {
            bVert = TRUE;
            area.right -= cxVScroll;
        }
        // Each page is counted with a gap: 751 pixels hold three pages of 204, as 751 / 210 is 3.
        // The inner limit avoids dividing by zero, the outer one keeps at least one page.
        nColumns = std::max(1, area.Width() / std::max(1, rectPage.Width() + sizeGap.cx));
        nRows = std::max(1, area.Height() / std::max(1, rectPage.Height() + sizeGap.cy));
        if (nMaxColumns > 0)
            nColumns = std::min(nColumns, nMaxColumns);
        if (nMaxRows > 0)
            nRows = std::min(nRows, nMaxRows);
        if (nColumns * nRows == 1) {
            if (area.Width() < rectPage.Width()) {
                bHorz = TRUE;
                area.bottom -= cyHScroll;
                // For a single page too wide to fit, the paging bar gives its width back; the
                // height test below brings it in again only if the page is also too tall.
                if (bVert) {
                    bVert = FALSE;
                    area.right += cxVScroll;
                }
            }
            if (area.Height() < rectPage.Height() && !bVert) {
                bVert = TRUE;
                area.right -= cxVScroll;
            }
            x = (area.Width() - rectPage.Width()) / 2;
            y = (area.Height() - rectPage.Height()) / 2;
        } else {
            x = (area.Width() - (nColumns * rectPage.Width() + (nColumns - 1) * sizeGap.cx)) / 2;
            y = (area.Height() - (nRows * rectPage.Height() + (nRows - 1) * sizeGap.cy)) / 2;
        }
    }
    // An oversized page gives a negative offset; holding it at 0 pins the page to the area's top
    // left corner.
    rectPage.OffsetRect(area.left + std::max(0, x), area.top + std::max(0, y));
}

BOOL CVizoPrintPreviewLayout::IsSinglePageScrolling() const
{
    const CRect area = GetArea();
    return GetPagesShown() == 1 && (rectPage.Width() > area.Width() || rectPage.Height() > area.Height());
}

UINT CVizoPrintPreviewLayout::HitTest(CPoint point, UINT nFirstPage) const
{
    if (rectPage.IsRectEmpty())
        return 0;
    UINT nPage = nFirstPage;
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns; ++c, ++nPage) {
            // Pages run left to right, then down. Cells past the last page are empty and hit
            // nothing.
            if (nPage > nMaxPage)
                return 0;
            CRect rc = rectPage;
            rc.OffsetRect(c * (rectPage.Width() + sizeGap.cx), r * (rectPage.Height() + sizeGap.cy));
            if (rc.PtInRect(point))
                return nPage;
        }
    return 0;
}

int CVizoPrintPreviewLayout::WheelZoom(double dScale, BOOL bForward, int nMaxZoom)
{
    const int nNow = static_cast<int>(std::floor(dScale * 100.0 + 1e-7));
    const int nZoom = nNow + (bForward ? 10 : -10);
    // Stepping starts from the scale in effect, so a fitted 0.53 goes to 63 or 43.
    return std::min(std::max(nZoom, 10), nMaxZoom);
}

int CVizoPrintPreviewLayout::ClampZoom(int nZoom, int nMaxZoom)
{
    if (std::min(nZoom, nMaxZoom) <= 0)
        return 0;
    return std::min(nZoom, nMaxZoom);
}
