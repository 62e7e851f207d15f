// The control's painting: the current view drawn once into a back buffer,
// the scroll-bar corner, and the icon lists the views draw from.
#include "VizoPlannerManagerCtrl.h"

#include "VizoGlobalData.h"
#include "VizoPlannerClockIcons.h"
#include "VizoPlannerImages.h"
#include "VizoPlannerView.h"
#include "VizoVisualManager.h"

// BeginPaint sets the clip of its DC to the update region, and OnDraw reads that clip to limit its
// work. Drawing through another DC would lose this limit.
void CVizoPlannerManagerCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    OnDraw(CDC::FromHandle(hdc));
    ::EndPaint(m_hWnd, &ps);
}

// The paint covers the whole client: erasing first would only flicker.
BOOL CVizoPlannerManagerCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CVizoPlannerManagerCtrl::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rect = rectClient;
    // The drawn area keeps the client's left and top and takes its right and bottom from
    // m_rectApps. With an 800 x 600 client and m_rectApps ending at 783, 583, the buffer is 783 x
    // 583 and the remaining strips are left to the scroll bars and the corner.
    if (m_pCurrentView != nullptr && !m_pCurrentView->m_rectApps.IsRectEmpty()) {
        rect.right = m_pCurrentView->m_rectApps.right;
        rect.bottom = m_pCurrentView->m_rectApps.bottom;
    }
    if (rect.IsRectEmpty())
        return;
    // Only what the paint asks for is drawn and copied (a scroll repaints a row).
    CRect rectClip;
    if (pDC->GetClipBox(rectClip) != NULLREGION && !rectClip.IsRectEmpty()) {
        CRect rectPart;
        if (!rectPart.IntersectRect(rect, rectClip))
            rectPart.SetRectEmpty();
        rectClip = rectPart;
    } else {
        rectClip = rect;
    }

    CDC dcMem;
    CDC* pDraw = pDC;
    CBitmap* pOldBitmap = nullptr;
    // The bitmap is kept between paints and remade only when the drawn size changes. Clearing
    // m_sizePaint first means a failed creation leaves no stale size behind.
    if (m_bmpPaint.GetSafeHandle() != nullptr && m_sizePaint != rect.Size()) {
        m_bmpPaint.DeleteObject();
        m_sizePaint = CSize(0, 0);
    }
    // The bitmap must be compatible with pDC, not with the memory DC: a new memory DC holds a 1 x
    // 1 monochrome bitmap, so one made from it would have no colour.
    if (m_bmpPaint.GetSafeHandle() == nullptr && m_bmpPaint.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
        m_sizePaint = rect.Size();
    // If either the memory DC or the bitmap is lacking, pDraw stays pDC and the view is drawn
    // straight to the target.
    if (dcMem.CreateCompatibleDC(pDC) && m_bmpPaint.GetSafeHandle() != nullptr) {
        pOldBitmap = dcMem.SelectObject(&m_bmpPaint);
        dcMem.SetViewportOrg(-rect.left, -rect.top);
        pDraw = &dcMem;
    }
    // A clip box that misses the drawn area was emptied above; here it becomes the whole area.
    // Otherwise the clip also goes on the drawing DC, so the view can paint all its parts while
    // only the wanted ones reach the buffer. Pixels outside it are left from earlier paints and
    // must not be copied.
    if (rectClip.IsRectEmpty())
        rectClip = rect;
    else if (rectClip != rect)
        pDraw->IntersectClipRect(rectClip);
    // The value 0xFF000000 in m_clrBackground selects the global window colour; any other value is
    // used as it is.
    const COLORREF clrBack = m_clrBackground != 0xFF000000u ? m_clrBackground : VIZOGetGlobalData().m_clrWindow;
    pDraw->FillSolidRect(rectClip, clrBack);
    pDraw->SetBkMode(TRANSPARENT);
    HFONT hOldFont = m_pCurrentView != nullptr ? m_pCurrentView->SelectFont(pDraw, FALSE, FALSE) : nullptr;
    OnDrawView(pDraw);
    if (hOldFont != nullptr)
        ::SelectObject(pDraw->GetSafeHdc(), hOldFont);
    if (pDraw == &dcMem) {
        // With the origin back at zero, source coordinates are plain bitmap pixels. For a clip of
        // 0, 200 to 783, 240, only those 40 rows are copied, from row 200 of the bitmap.
        dcMem.SetViewportOrg(0, 0);
        pDC->BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem,
                    rectClip.left - rect.left, rectClip.top - rect.top, SRCCOPY);
        // The bitmap has to leave the DC here, because GDI does not delete a selected bitmap and a
        // later paint may need to replace it.
        dcMem.SelectObject(pOldBitmap);
    }

    // The corner between two visible bars.
    if (m_pCurrentView != nullptr && m_wndScrollVert.GetSafeHwnd() && m_wndScrollHorz.GetSafeHwnd() &&
        m_wndScrollVert.IsWindowVisible() && m_wndScrollHorz.IsWindowVisible()) {
        // The corner lies outside the buffered area, so it goes directly to pDC after the copy. In
        // the 800 x 600 example it runs from 783, 583 to 800, 600. Its fill follows the vertical
        // bar's style, with the button face brush when that style gives no usable colour or
        // manager.
        const CRect rectCorner(m_pCurrentView->m_rectApps.right, m_pCurrentView->m_rectApps.bottom,
                               rectClient.right, rectClient.bottom);
        CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
        if (m_wndScrollVert.GetVisualStyle() == CVizoScrollBar::StyleCustomColors &&
            m_wndScrollVert.m_colors.clrFace != static_cast<COLORREF>(-1)) {
            pDC->FillSolidRect(rectCorner, m_wndScrollVert.m_colors.clrFace);
        } else if (m_wndScrollVert.GetVisualStyle() == CVizoScrollBar::StyleVisualManager && pManager != nullptr &&
                   pManager->IsOwnerDrawScrollBar()) {
            pManager->OnFillScrollBarTrack(pDC, &m_wndScrollVert, rectCorner, FALSE, FALSE, FALSE, FALSE, FALSE);
        } else {
            pDC->FillRect(rectCorner, &VIZOGetGlobalData().m_brBtnFace);
        }
    }
}

// Works out the same area as OnDraw and hands the view all of it, even for a partial repaint;
// trimming is left to the DC's clip.
void CVizoPlannerManagerCtrl::OnDrawView(CDC* pDC)
{
    if (m_pCurrentView == nullptr || pDC == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    if (!m_pCurrentView->m_rectApps.IsRectEmpty()) {
        rect.right = m_pCurrentView->m_rectApps.right;
        rect.bottom = m_pCurrentView->m_rectApps.bottom;
    }
    m_pCurrentView->OnPaint(pDC, rect);
}

BOOL CVizoPlannerManagerCtrl::SetImages(UINT nResID, COLORREF clrTransparent, BOOL bScaleByDPI)
{
    CSize size(0, 0);
    // After a failed load the recorded size is cleared only if no image list exists, so a list
    // that is still there keeps its matching size.
    if (!CVizoPlannerImages::LoadUpDown(nResID, clrTransparent, bScaleByDPI, m_ilImages, size)) {
        if (m_ilImages.GetSafeHandle() == nullptr)
            m_szImage = CSize(0, 0);
        return FALSE;
    }
    m_szImage = size;
    return TRUE;
}

// ImageList_GetIcon makes a new icon on each call, so the caller owns the result and must destroy
// it. Without a loaded list the result is null.
HICON CVizoPlannerManagerCtrl::GetImageIcon(int nIndex) const
{
    return m_ilImages.GetSafeHandle() ? ::ImageList_GetIcon(m_ilImages.GetSafeHandle(), nIndex, ILD_NORMAL) : nullptr;
}

CSize CVizoPlannerManagerCtrl::GetClockIconSize() const
{
    return m_pClockIcons != nullptr ? m_pClockIcons->GetIconSize() : CSize(0, 0);
}

void CVizoPlannerManagerCtrl::DrawClockIcon(CDC* pDC, CPoint point, const COleDateTime& time) const
{
    if (m_pClockIcons != nullptr && pDC != nullptr)
        m_pClockIcons->DrawIcon(pDC, point, time);
}

void CVizoPlannerManagerCtrl::DrawDefaultImage(CDC* pDC, CPoint pt, int nIndex)
{
    CVizoPlannerImages::DrawDefaultImage(pDC, pt, nIndex);
}

CSize CVizoPlannerManagerCtrl::GetDefaultImageSize() { return CVizoPlannerImages::GetDefaultImageSize(); }

void CVizoPlannerManagerCtrl::LoadDefaultImages() { CVizoPlannerImages::LoadDefaultImages(); }
