#include "VizoTabWnd.h"

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CVizoTabWnd, CVizoBaseTabWnd)

BEGIN_MESSAGE_MAP(CVizoTabWnd, CVizoBaseTabWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CVizoTabWnd::~CVizoTabWnd() = default;

BOOL CVizoTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location, int nCloseOption)
{
    if (!pParentWnd || !pParentWnd->GetSafeHwnd() || nStyle < 0 || nStyle > 10 || GetSafeHwnd())
        return FALSE;
    m_nStyle = nStyle;
    m_location = location == LOCATION_BOTTOM ? LOCATION_BOTTOM : LOCATION_TOP;
    m_nCreationOption = nCloseOption;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CWnd::Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd, nID))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

BOOL CVizoTabWnd::ModifyTabStyle(int nStyle, BOOL bRepaint)
{
    if (nStyle < 0 || nStyle > 10)
        return FALSE;
    m_nStyle = nStyle;
    if (bRepaint) {
        RecalcLayout();
        if (GetSafeHwnd())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    return TRUE;
}

// ---- painting: everything through the active visual manager ----

BOOL CVizoTabWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE; // OnPaint covers the whole client area
}

void CVizoTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectClient;
    GetClientRect(rectClient);

    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    pVM->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);

    // 1. The document area and the frame around it; the tabs' windows
    //    cover the area itself (the window clips its children).
    CRect rectFrame = rectClient;
    if (!m_rectSplitter.IsRectEmpty()) {
        if (m_nSplitterStyle == SPLITTER_VERT)
            rectFrame.right = m_rectSplitter.left;
        else
            rectFrame.bottom = m_rectSplitter.top;
    }
    if (!pVM->OnFillTabClientArea(&dc, rectFrame, this))
        dc.FillRect(rectFrame, pbrFace ? pbrFace : &gd.m_brBarFace);
    if (m_nTabBorderSize > 0 && !m_bFlatFrame) {
        CRect rectBorder = rectFrame;
        if (m_location == LOCATION_TOP)
            rectBorder.top = m_rectTabsArea.IsRectEmpty() ? rectFrame.top : m_rectTabsArea.bottom - 1;
        else
            rectBorder.bottom = m_rectTabsArea.IsRectEmpty() ? rectFrame.bottom : m_rectTabsArea.top + 1;
        CPen pen(PS_SOLID, 1, clrDark);
        pVM->OnDrawTabsFrame(&dc, this, rectBorder, clrDark, &pen);
    }

    // 2. The strip: the area, then the inactive tabs, the active one last
    //    so that it overlaps its neighbours.
    if (!m_rectTabsArea.IsRectEmpty()) {
        pVM->OnEraseTabsArea(&dc, m_rectTabsArea, this);
        CFont* pOldFont = dc.SelectObject(&gd.m_fontRegular);
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF clrOldText = dc.SetTextColor(gd.m_clrBarText);
        for (int i = GetTabsNum() - 1; i >= 0; i--)
            if (i != m_iActiveTab && m_tabs[i].m_bVisible && !m_tabs[i].m_rect.IsRectEmpty())
                pVM->OnDrawTab(&dc, m_tabs[i].m_rect, i, FALSE, this);
        if (IsValidTab(m_iActiveTab) && m_tabs[m_iActiveTab].m_bVisible && !m_tabs[m_iActiveTab].m_rect.IsRectEmpty())
            pVM->OnDrawTab(&dc, m_tabs[m_iActiveTab].m_rect, m_iActiveTab, TRUE, this);
        dc.SetTextColor(clrOldText);
        dc.SetBkMode(nOldMode);
        dc.SelectObject(pOldFont);
    }

    // 3. The group splitter.
    if (!m_rectSplitter.IsRectEmpty()) {
        CPen pen(PS_SOLID, 1, clrDark);
        pVM->OnDrawTabResizeBar(&dc, this, m_nSplitterStyle == SPLITTER_VERT, m_rectSplitter, pbrFace, &pen);
    }
}

// ---- mouse ----

BOOL CVizoTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && !m_rectSplitter.IsRectEmpty()) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (m_rectSplitter.PtInRect(pt) || m_drag == Drag::Splitter) {
            ::SetCursor(::LoadCursorW(nullptr, m_nSplitterStyle == SPLITTER_VERT ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
        }
    }
    return CVizoBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CVizoTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_drag != Drag::None)
        return;
    // 1. The group splitter: the parent says how far it may go.
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point)) {
        RECT bounds{};
        if (!NotifyParent(VIZOMSG_DOVO_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&bounds)))
            return;
        m_rectDragBounds = bounds;
        CRect rectWindow;
        GetWindowRect(rectWindow);
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        m_nSplitterGrab = m_nSplitterStyle == SPLITTER_VERT ? ptScreen.x - rectWindow.right : ptScreen.y - rectWindow.bottom;
        m_drag = Drag::Splitter;
        SetCapture();
        return;
    }
    // 2. A tab: activate it, then wait for a drag.
    const int iTab = GetTabFromPoint(point);
    if (iTab < 0) {
        CVizoBaseTabWnd::OnLButtonDown(nFlags, point);
        return;
    }
    if (m_bLoneTabInert && GetVisibleTabsNum() < 2)
        return;
    if (!SetActiveTab(iTab))
        return; // vetoed: nothing to drag either
    if (!GetSafeHwnd())
        return;
    m_iPressedTab = iTab;
    m_ptDragStart = point;
    m_drag = Drag::Pressed;
    SetCapture();
}

void CVizoTabWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_bActivateOnRightClick && m_drag == Drag::None) {
        const int iTab = GetTabFromPoint(point);
        if (iTab >= 0)
            SetActiveTab(iTab);
    }
    CVizoBaseTabWnd::OnRButtonDown(nFlags, point);
}

void CVizoTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    switch (m_drag) {
    case Drag::None:
    case Drag::Splitter:
        break;
    case Drag::Pressed:
        // Past the system drag distance the press becomes a drag.
        if (std::abs(point.x - m_ptDragStart.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(point.y - m_ptDragStart.y) <= ::GetSystemMetrics(SM_CYDRAG))
            break;
        if (!m_bIsMDITab && !m_bEnableTabSwap)
            break;
        m_drag = Drag::Tab;
        // Esc reaches the window with the focus; we hold it while dragging
        // and give it back at the end.
        if (::GetFocus() != m_hWnd) {
            m_hWndFocusBeforeDrag = ::GetFocus();
            ::SetFocus(m_hWnd);
        }
        [[fallthrough]];
    case Drag::Tab: {
        // Reordering within the strip follows the cursor.
        const int iOver = m_bEnableTabSwap ? GetTabFromPoint(point) : -1;
        if (iOver >= 0 && IsValidTab(m_iPressedTab) && iOver != m_iPressedTab) {
            const int iFrom = m_iPressedTab;
            std::vector<int> order;
            for (int i = 0; i < GetTabsNum(); i++)
                if (i != iFrom)
                    order.push_back(i);
            order.insert(order.begin() + iOver, iFrom);
            SetTabsOrder(order);
            m_iPressedTab = iOver;
            NotifyParent(VIZOMSG_DOVO_ON_MOVE_TAB, static_cast<WPARAM>(iFrom), static_cast<LPARAM>(iOver));
        }
        if (m_bIsMDITab && m_drag == Drag::Tab) {
            const HWND hWnd = m_hWnd;
            NotifyParent(VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE, 0, MAKELPARAM(static_cast<short>(point.x), static_cast<short>(point.y)));
            if (!::IsWindow(hWnd))
                return; // the parent closed us while following the drag
        }
        break;
    }
    }
    CVizoBaseTabWnd::OnMouseMove(nFlags, point);
}

void CVizoTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    switch (m_drag) {
    case Drag::None:
        CVizoBaseTabWnd::OnLButtonUp(nFlags, point);
        break;
    case Drag::Pressed:
        m_drag = Drag::None;
        m_iPressedTab = -1;
        ReleaseCaptureQuietly();
        break;
    case Drag::Tab:
        EndTabDrag(point, FALSE);
        break;
    case Drag::Splitter:
        EndSplitterDrag(point, FALSE);
        break;
    }
}

void CVizoTabWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && m_drag != Drag::None) {
        CancelDrag();
        return;
    }
    CVizoBaseTabWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CVizoTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_drag != Drag::None) {
        CancelDrag();
        return TRUE;
    }
    return CVizoBaseTabWnd::PreTranslateMessage(pMsg);
}

void CVizoTabWnd::OnCancelMode()
{
    CancelDrag();
    CVizoBaseTabWnd::OnCancelMode();
}

void CVizoTabWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Someone else took the capture: the gesture is over.
    if (!m_bReleasing && m_drag != Drag::None)
        CancelDrag();
    CVizoBaseTabWnd::OnCaptureChanged(pWnd);
}

void CVizoTabWnd::CancelDrag()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    if (GetSafeHwnd())
        ScreenToClient(&pt);
    switch (m_drag) {
    case Drag::None:
        break;
    case Drag::Pressed:
        m_drag = Drag::None;
        m_iPressedTab = -1;
        ReleaseCaptureQuietly();
        break;
    case Drag::Tab:
        EndTabDrag(pt, TRUE);
        break;
    case Drag::Splitter:
        EndSplitterDrag(pt, TRUE);
        break;
    }
}

void CVizoTabWnd::EndTabDrag(CPoint pt, BOOL bCancel)
{
    m_drag = Drag::None;
    m_iPressedTab = -1;
    const HWND hWnd = m_hWnd;
    // The parent reads the capture holder as the source, so the report
    // goes out before the capture is released.
    if (m_bIsMDITab) {
        if (bCancel)
            NotifyParent(VIZOMSG_DOVO_ON_CANCELTABMOVE, 0, 0);
        else
            NotifyParent(VIZOMSG_DOVO_ON_MOVETABCOMPLETE, reinterpret_cast<WPARAM>(this),
                         MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)));
    }
    if (!::IsWindow(hWnd))
        return;
    ReleaseCaptureQuietly();
    if (m_hWndFocusBeforeDrag && ::IsWindow(m_hWndFocusBeforeDrag) && ::GetFocus() == m_hWnd)
        ::SetFocus(m_hWndFocusBeforeDrag);
    m_hWndFocusBeforeDrag = nullptr;
}

int CVizoTabWnd::SplitterEdgeFor(CPoint ptScreen) const
{
    if (m_nSplitterStyle == SPLITTER_VERT)
        return std::clamp<int>(ptScreen.x - m_nSplitterGrab, m_rectDragBounds.left, std::max(m_rectDragBounds.left, m_rectDragBounds.right));
    return std::clamp<int>(ptScreen.y - m_nSplitterGrab, m_rectDragBounds.top, std::max(m_rectDragBounds.top, m_rectDragBounds.bottom));
}

void CVizoTabWnd::EndSplitterDrag(CPoint pt, BOOL bCancel)
{
    m_drag = Drag::None;
    const HWND hWnd = m_hWnd;
    ReleaseCaptureQuietly();
    if (bCancel)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    if (m_nSplitterStyle == SPLITTER_VERT)
        rectWindow.right = SplitterEdgeFor(ptScreen);
    else
        rectWindow.bottom = SplitterEdgeFor(ptScreen);
    RECT rectNew = rectWindow;
    NotifyParent(VIZOMSG_DOVO_ON_DRAGCOMPLETE, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&rectNew));
    if (::IsWindow(hWnd))
        Invalidate();
}

void CVizoTabWnd::ReleaseCaptureQuietly()
{
    if (::GetCapture() != m_hWnd)
        return;
    m_bReleasing = TRUE;
    ::ReleaseCapture();
    m_bReleasing = FALSE;
}
