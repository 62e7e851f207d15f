/*
 * Follows the cursor with a picture of the documents being dragged and works out which frame would
 * take them. Create copies the document list with its window handles, captures the active
 * document's image and publishes the window through s_pDragWnd, still hidden. TrackCursor shows
 * and moves it, and leaves its result in m_hTargetFrame. Documents may close during the drag, so
 * later code reaches them through LiveDocument and not through the stored pointers.
 */
#include "VizoMDIChildDragWnd.h"

#include "VizoGlobalData.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoTabWnd.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "DC.h"

CVizoMDIChildDragWnd* CVizoMDIChildDragWnd::s_pDragWnd = nullptr;

CVizoMDIChildDragWnd::~CVizoMDIChildDragWnd()
{
    // Needed besides PostNcDestroy, because an object whose Create failed may be deleted without
    // ever having had a window.
    if (s_pDragWnd == this)
        s_pDragWnd = nullptr;
}

BOOL CVizoMDIChildDragWnd::Create(const std::vector<CVizoMDIChildWnd*>& lstDocs, CVizoTabWnd* pSourceTabWnd)
{
    m_lstDocs = lstDocs;
    // The handles run parallel to m_lstDocs. They are taken now, while the pointers are valid, and
    // a null document still gets an entry so that the indexes match.
    m_lstDocWnds.clear();
    for (CVizoMDIChildWnd* pDoc : m_lstDocs)
        m_lstDocWnds.push_back(pDoc ? pDoc->GetSafeHwnd() : nullptr);
    if (m_lstDocs.empty() || !pSourceTabWnd || !pSourceTabWnd->GetSafeHwnd())
        return FALSE;
    auto* pActive = dynamic_cast<CVizoMDIChildWnd*>(pSourceTabWnd->GetActiveWnd());
    if (!pActive || !pActive->GetSafeHwnd())
        return FALSE;
    m_pSourceTabWnd = pSourceTabWnd;
    // TrackCursor compares this handle with each frame's client area to leave the source frame out
    // as a target.
    m_hSourceClient = ::GetParent(pSourceTabWnd->GetSafeHwnd());

    CRect rect;
    pActive->GetClientRect(&rect);
    // A picture of the active document as it stands now.
    if (rect.Width() > 0 && rect.Height() > 0) {
        CClientDC dcDoc(pActive);
        CDC dcMem;
        if (dcMem.CreateCompatibleDC(&dcDoc) && m_bmpImage.CreateCompatibleBitmap(&dcDoc, rect.Width(), rect.Height())) {
            // The old bitmap goes back before dcMem is destroyed, so that m_bmpImage is free to be
            // selected or drawn elsewhere.
            CBitmap* pOld = dcMem.SelectObject(&m_bmpImage);
            dcMem.BitBlt(0, 0, rect.Width(), rect.Height(), &dcDoc, 0, 0, SRCCOPY);
            dcMem.SelectObject(pOld);
        }
    }
    // The client rectangle becomes the window's place on the screen, with room for one row of
    // tabs. A client area of 800 x 600 with tabs 24 high gives a window of 800 x 624.
    pActive->ClientToScreen(&rect);
    rect.bottom += pSourceTabWnd->GetTabsHeight();

    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    // WS_DISABLED keeps mouse input away from the picture, and without WS_VISIBLE it stays hidden
    // until the first TrackCursor.
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, strClass, L"", WS_POPUP | WS_DISABLED, rect, nullptr, 0))
        return FALSE;
    s_pDragWnd = this;
    return TRUE;
}

CVizoMDIChildWnd* CVizoMDIChildDragWnd::LiveDocument(size_t i) const
{
    // IsWindow alone is not enough, since Windows may reuse a handle. The stored pointer is only
    // compared with the object now mapped to the handle, not dereferenced, so a freed document is
    // harmless here.
    if (i >= m_lstDocs.size() || i >= m_lstDocWnds.size() || !::IsWindow(m_lstDocWnds[i]))
        return nullptr;
    return CWnd::FromHandlePermanent(m_lstDocWnds[i]) == m_lstDocs[i] ? m_lstDocs[i] : nullptr;
}

std::vector<int> CVizoMDIChildDragWnd::DraggedTabs() const
{
    std::vector<int> tabs;
    if (!m_pSourceTabWnd || !m_pSourceTabWnd->GetSafeHwnd())
        return tabs;
    // Closed documents and those without a tab in the source are left out, so the result can be
    // shorter than m_lstDocs.
    for (size_t i = 0; i < m_lstDocs.size(); ++i)
        if (CVizoMDIChildWnd* pDoc = LiveDocument(i))
            if (const int iTab = m_pSourceTabWnd->GetTabFromHwnd(pDoc->GetSafeHwnd()); iTab >= 0)
                tabs.push_back(iTab);
    return tabs;
}

void CVizoMDIChildDragWnd::TrackCursor(CPoint ptScreen)
{
    if (!GetSafeHwnd())
        return;
    CRect rect;
    GetWindowRect(&rect);
    // The point of the picture that stays under the cursor: the middle across, and half a
    // caption's height down unless a tab is found below.
    CPoint ptHold(rect.Width() / 2, ::GetSystemMetrics(SM_CYCAPTION) / 2);
    // Held by the first document's tab when it still has one.
    const BOOL bTabsOnTop = m_pSourceTabWnd && m_pSourceTabWnd->GetSafeHwnd() &&
                            m_pSourceTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_TOP;
    if (CVizoMDIChildWnd* pFirst = LiveDocument(0); pFirst && m_pSourceTabWnd && m_pSourceTabWnd->GetSafeHwnd()) {
        const int iTab = m_pSourceTabWnd->GetTabFromHwnd(pFirst->GetSafeHwnd());
        CRect rectTab;
        if (iTab >= 0 && m_pSourceTabWnd->GetTabRect(iTab, rectTab)) {
            const int cyTabs = m_pSourceTabWnd->GetTabsHeight();
            // The middle of the tab row. With a height of 624 and tabs 24 high this is 12 for tabs
            // on top and 612 for tabs at the bottom.
            ptHold.y = bTabsOnTop ? cyTabs / 2 : rect.Height() - cyTabs / 2;
        }
    }
    SetWindowPos(nullptr, ptScreen.x - ptHold.x, ptScreen.y - ptHold.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowWindow(SW_SHOWNOACTIVATE);

    // The first other MDI frame whose MDI area holds the cursor takes the drop.
    m_hTargetFrame = nullptr;
    // The frames are collected first and handled afterwards. EnumWindows goes from the top of the
    // z-order down, so the first match is the frontmost frame.
    std::vector<CVizoMDIFrameWnd*> frames;
    ::EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            if (auto* p = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(h)))
                reinterpret_cast<std::vector<CVizoMDIFrameWnd*>*>(l)->push_back(p);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&frames));
    for (CVizoMDIFrameWnd* pFrame : frames) {
        CVizoMainClientAreaWnd& client = pFrame->GetClientAreaWnd();
        if (client.GetSafeHwnd() == m_hSourceClient || !client.GetSafeHwnd() || !pFrame->IsWindowVisible())
            continue;
        CRect rectClient;
        client.GetWindowRect(&rectClient);
        // Only the client that owns the marker now is told to remove it; the others have nothing
        // to clear.
        if (!rectClient.PtInRect(ptScreen)) {
            if (CVizoMainClientAreaWnd::GetMarkerClient() == client.GetSafeHwnd())
                client.ShowFrameDropMarker(nullptr);
            continue;
        }
        // Frames further down that also contain the point are passed over once a target is known.
        if (!m_hTargetFrame) {
            client.ShowFrameDropMarker(LiveDocument(0));
            m_hTargetFrame = pFrame->GetSafeHwnd();
        }
    }
    if (!m_hTargetFrame)
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void CVizoMDIChildDragWnd::OnPaintImage()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    dc.FillRect(rectClient, &gd.m_brBtnFace);

    const BOOL bSource = m_pSourceTabWnd && m_pSourceTabWnd->GetSafeHwnd();
    const BOOL bTop = bSource && m_pSourceTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_TOP;
    const std::vector<int> tabs = DraggedTabs();
    // Without a remaining tab the row takes no height, and the image starts at the top.
    const int cyTabs = bSource && !tabs.empty() ? m_pSourceTabWnd->GetTabsHeight() : 0;
    if (cyTabs > 0) {
        CFont* pOldFont = dc.SelectObject(m_pSourceTabWnd->GetTabFont());
        dc.SetBkMode(TRANSPARENT);
        // The tabs are packed side by side in list order, whatever their places in the source.
        // Widths of 80 and 60 give 5 to 85 and 85 to 145.
        int x = 5;
        for (int iTab : tabs) {
            CRect rectTab;
            m_pSourceTabWnd->GetTabRect(iTab, rectTab);
            const int y = bTop ? 0 : rectClient.bottom - cyTabs;
            const CRect rectDraw(x, y, x + rectTab.Width(), y + cyTabs);
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                pVM->OnDrawTab(&dc, rectDraw, iTab, iTab == m_pSourceTabWnd->GetActiveTab(), m_pSourceTabWnd);
            x += rectTab.Width();
        }
        if (pOldFont)
            dc.SelectObject(pOldFont);
    }
    if (m_bmpImage.GetSafeHandle()) {
        // Tabs on top push the image down by their height; tabs at the bottom leave it at 0.
        const int y = bTop ? cyTabs : 0;
        ::DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_bmpImage)), 0,
                     0, y, 0, 0, DST_BITMAP | DSS_NORMAL);
    }
    // Drawn last so that the image and tabs do not cover the border.
    dc.Draw3dRect(rectClient, gd.m_clrBarShadow, gd.m_clrBarShadow);
}

LRESULT CVizoMDIChildDragWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // OnPaintImage creates the CPaintDC, which validates the window, so the base class must
        // not handle WM_PAINT again.
        OnPaintImage();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVizoMDIChildDragWnd::PostNcDestroy()
{
    if (s_pDragWnd == this)
        s_pDragWnd = nullptr;
    // The object must be on the heap, and nothing may touch it after this call.
    delete this;
}
