/*
 * Scrolls a document larger than its window, working in device pixels inside. SetScrollSizes turns
 * the logical sizes into pixels, UpdateBars fits the window's bars to the client area, and scroll
 * messages, the wheel and ScrollToPosition end in OnScrollBy, which clamps the move and shifts the
 * pixels. The position has no field of its own: it lives in the window's scroll bars and is read
 * back from there. Until SetScrollSizes has run, the map mode is 0, UpdateBars returns at once and
 * OnPrepareDC leaves the DC's mode and origin alone.
 */
#include "ScrollView.h"

#include "DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    // Logical sizes to device pixels through the mapping mode.
    CWindowDC dcScreen(nullptr);
    const int nOldMode = dcScreen.SetMapMode(nMapMode);
    auto toDev = [&](SIZE s) {
        POINT pts[2] = {{0, 0}, {s.cx, s.cy}};
        dcScreen.LPtoDP(pts, 2);
        // LPtoDP gives a negative y in the modes whose y axis points up, so the distance is taken
        // without its sign.
        return CSize(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
    };
    m_totalDev = toDev(sizeTotal);
    m_pageDev = toDev(sizePage);
    m_lineDev = toDev(sizeLine);
    dcScreen.SetMapMode(nOldMode);
    // Defaults: a tenth of the total per page, a tenth of a page per line.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    // The line default comes from the page, so it has to follow it: a total of 1000 pixels gives a
    // page of 100 and a line of 10.
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    // Device to logical with the view's own mapping.
    CPoint pt = GetDeviceScrollPosition();
    // In MM_TEXT a logical unit is a pixel, so nothing is converted. In the modes whose y axis
    // points up, a view scrolled down gives a negative y.
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint ptDev(pt);
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&ptDev);
        // The bars count upwards from 0, while y is negative here in modes whose y axis points up.
        ptDev.x = std::abs(ptDev.x);
        ptDev.y = std::abs(ptDev.y);
    }
    const CPoint ptOld = GetDeviceScrollPosition();
    OnScrollBy(CSize(ptDev.x - ptOld.x, ptDev.y - ptOld.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
        // A printed page starts at the top of the document, not at the
        // part the window happens to show.
        if (!pDC->IsPrinting())
            pDC->SetViewportOrg(-GetDeviceScrollPosition());
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate || m_nMapMode == 0 || !m_hWnd)
        return;
    m_bInsideUpdate = TRUE; // showing a bar resizes the client area
    // Two passes, because one bar takes room from the other axis: with a 500 x 300 document in a
    // 500 x 250 client, the first pass shows just the vertical bar, which narrows the client below
    // 500, so the second shows the horizontal one too.
    for (int pass = 0; pass < 2; ++pass) {
        CRect rcClient;
        GetClientRect(&rcClient);
        const BOOL bNeedH = m_totalDev.cx > rcClient.Width();
        const BOOL bNeedV = m_totalDev.cy > rcClient.Height();
        ShowScrollBar(SB_HORZ, bNeedH);
        ShowScrollBar(SB_VERT, bNeedV);
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    const CPoint ptOld = GetDeviceScrollPosition();
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // nMax is inclusive: a total of 1000 in a client of 300 gives nMax 999 and nPage 300, so the
    // furthest position is 999 - 300 + 1 = 700, the same limit the clamp uses.
    si.nMax = m_totalDev.cx > 0 ? m_totalDev.cx - 1 : 0;
    si.nPage = static_cast<UINT>(std::max(rcClient.Width(), 0));
    si.nPos = std::clamp(ptOld.x, 0, std::max(m_totalDev.cx - rcClient.Width(), 0));
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = m_totalDev.cy > 0 ? m_totalDev.cy - 1 : 0;
    si.nPage = static_cast<UINT>(std::max(rcClient.Height(), 0));
    si.nPos = std::clamp(ptOld.y, 0, std::max(m_totalDev.cy - rcClient.Height(), 0));
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    const CPoint ptNew = GetDeviceScrollPosition();
    // A larger client can lower the furthest position, and the pixels must follow: going from 700
    // to 600 moves them right by 100.
    if (ptNew != ptOld)
        ScrollWindow(ptOld.x - ptNew.x, ptOld.y - ptNew.y);
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd != m_hWnd)
        return; // a scroll bar control of its own, not the view's
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd != m_hWnd)
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Three lines per notch, vertically when there is a vertical range.
    const int nLines = -zDelta * 3 / WHEEL_DELTA;
    if (m_totalDev.cy > 0)
        return OnScrollBy(CSize(0, nLines * m_lineDev.cy), TRUE);
    return OnScrollBy(CSize(nLines * m_lineDev.cx, 0), TRUE);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // Low byte: the horizontal code, high byte the vertical (0xFF: none).
    auto delta = [&](int code, int bar, int line, int page) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(m_hWnd, bar, &si);
        const int cur = si.nPos;
        switch (code) {
        case SB_TOP: return -cur;
        // This can lie past the furthest position; OnScrollBy clamps it.
        case SB_BOTTOM: return si.nMax - cur;
        case SB_LINEUP: return -line;
        case SB_LINEDOWN: return line;
        case SB_PAGEUP: return -page;
        case SB_PAGEDOWN: return page;
        case SB_THUMBTRACK: return static_cast<int>(si.nTrackPos) - cur;
        case SB_THUMBPOSITION: return static_cast<int>(nPos) - cur;
        default: return 0;
        }
    };
    CSize size(0, 0);
    if (LOBYTE(nScrollCode) != 0xFF)
        size.cx = delta(LOBYTE(nScrollCode), SB_HORZ, m_lineDev.cx, m_pageDev.cx);
    if (HIBYTE(nScrollCode) != 0xFF)
        size.cy = delta(HIBYTE(nScrollCode), SB_VERT, m_lineDev.cy, m_pageDev.cy);
    return OnScrollBy(size, bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const CPoint ptOld = GetDeviceScrollPosition();
    const int xMax = std::max(m_totalDev.cx - rcClient.Width(), 0);
    const int yMax = std::max(m_totalDev.cy - rcClient.Height(), 0);
    const CPoint ptNew(std::clamp(ptOld.x + static_cast<int>(sizeScroll.cx), 0, xMax),
                       std::clamp(ptOld.y + static_cast<int>(sizeScroll.cy), 0, yMax));
    // FALSE means that nothing moves. With bDoScroll FALSE the call is just this test.
    if (ptNew == ptOld)
        return FALSE;
    if (bDoScroll) {
        // The content moves against the scroll: going 50 down shifts the pixels by -50.
        ScrollWindow(ptOld.x - ptNew.x, ptOld.y - ptNew.y);
        if (ptNew.x != ptOld.x)
            SetScrollPos(SB_HORZ, ptNew.x);
        if (ptNew.y != ptOld.y)
            SetScrollPos(SB_VERT, ptNew.y);
    }
    return TRUE;
}
