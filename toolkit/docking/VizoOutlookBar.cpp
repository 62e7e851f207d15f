/*
 * Hosts an Outlook window as the tab window of a docking pane and keeps the pages users made
 * across sessions. WindowProc makes that window during WM_CREATE, so Create can rely on m_pTabWnd
 * once CreateEx has returned. Both AddTab forms hand panes to the window, while HitTest and
 * CanAcceptBar decide how a dragged pane may join. SaveState writes the custom pages as one
 * registry value next to the base state, and LoadState rebuilds them through AddTab. The
 * process-wide id table is marked as pages load.
 */
#include "VizoOutlookBar.h"

#include "VizoDockManager.h"
#include "VizoDockingCBWrapper.h"
#include "VizoGlobalUtils.h"
#include "VizoOutlookBarDockingPane.h"
#include "VizoOutlookBarPane.h"
#include "VizoOutlookPages.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CVizoOutlookBar, CVizoBaseTabbedBar)

namespace {

// Custom page ids restored in this process, by id - 0xF000.
BYTE s_abCustomPageIds[CVizoOutlookPages::kIdCount] = {};

} // namespace

CVizoOutlookBar::CVizoOutlookBar() : CVizoBaseTabbedBar(FALSE)
{
    // A plain tabbed pane would name itself after the active page.
    m_bSetCaptionTextToTabName = FALSE;
}

// Defaulted here and not in the header, which only forward-declares CVizoOutlookBarPane: the
// unique_ptr list needs the full type to delete its pages.
CVizoOutlookBar::~CVizoOutlookBar() = default;

void CVizoOutlookBar::DestroyCustomPages()
{
    // The tab goes before the window, since GetTabFromHwnd finds it by the page's handle. The page
    // objects stay in the list until the bar itself is destroyed, so a second call finds null
    // handles and does nothing.
    for (auto& pPage : m_lstCustomPages) {
        const int iTab = m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr
                             ? m_pTabWnd->GetTabFromHwnd(pPage->GetSafeHwnd())
                             : -1;
        if (iTab >= 0)
            m_pTabWnd->RemoveTab(iTab, FALSE);
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
    }
}

BOOL CVizoOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                             DWORD dwControlBarStyle, CCreateContext* pContext)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // 1. The docking pane, without a caption of its own, its own tabbed class.
    if (!CreateEx(0, lpszCaption, pParentWnd, CRect(rect), FALSE, nID, dwStyle | WS_CLIPCHILDREN,
                  VIZO_CBRS_VIZO_OUTLOOK_TABBED, dwControlBarStyle, pContext))
        return FALSE;
    // CreateEx has already sent WM_CREATE, where WindowProc sets m_pTabWnd, so the Outlook window
    // must exist by now.
    if (m_pTabWnd == nullptr)
        return FALSE;
    // 2. Docked into the frame, or listed by the parent's dock manager.
    if ((dwControlBarStyle & VIZO_CBRS_RESIZE) != 0) {
        SetEnabledAlignment(CBRS_VIZO_ALIGN_ANY);
        // The downcast gives null when the top-level parent is no frame. The bar then stays an
        // undocked child and Create still succeeds.
        if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd->GetTopLevelParent()))
            if (auto* pManager = dynamic_cast<CVizoDockManager*>(VIZOGetGlobalUtils().GetDockManager(pFrame)))
                pManager->DockControlBar(this);
    } else if (auto* pManager = dynamic_cast<CVizoDockManager*>(VIZOGetGlobalUtils().GetDockManager(pParentWnd))) {
        pManager->AddControlBar(this, TRUE, FALSE, FALSE);
    }
    // 3.
    if (lpszCaption != nullptr)
        m_strBarName = lpszCaption;
    return TRUE;
}

BOOL CVizoOutlookBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    CString strLabel;
    if (pNewBar != nullptr && pNewBar->GetSafeHwnd() != nullptr)
        pNewBar->GetWindowText(strLabel);
    if (pNewBar == nullptr || m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Another Outlook bar gives its pages over.
    if (DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pNewBar) != nullptr)
        return CVizoBaseTabbedBar::AddTab(pNewBar, bVisible, bSetActive, bDetachable);
    AddTab(pNewBar, strLabel, bVisible, bDetachable);
    // The labelled overload appends, so the new page has the last index: with three pages before,
    // GetTabsNum() is 4 and page 3 becomes active. A page added hidden is not activated.
    if (bSetActive && bVisible)
        GetOutlookWnd().SetActiveTab(GetOutlookWnd().GetTabsNum() - 1);
    return TRUE;
}

void CVizoOutlookBar::AddTab(CWnd* pPane, LPCTSTR lpszLabel, BOOL bVisible, BOOL bDetachable)
{
    if (pPane == nullptr || m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    CVizoOutlookWnd& wnd = GetOutlookWnd();
    // A pane made as a child of the Outlook window, as LoadState makes them, skips the move. For
    // others the old parent is read before SetParent, because OnAfterChangeParent needs it and
    // GetParent would by then return the new one.
    if (pPane->GetSafeHwnd() != nullptr && pPane->GetParent() != &wnd) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pPane);
        CWnd* pOldParent = pPane->GetParent();
        if (pBar != nullptr)
            pBar->OnBeforeChangeParent(&wnd, TRUE);
        pPane->SetParent(&wnd);
        if (pBar != nullptr)
            pBar->OnAfterChangeParent(pOldParent);
    }
    wnd.AddTab(pPane, lpszLabel != nullptr ? lpszLabel : L"", -1, bDetachable);
    // ShowTab works by index, so the page has to be added before it can be hidden.
    if (!bVisible)
        wnd.ShowTab(wnd.GetTabsNum() - 1, FALSE);
    wnd.RecalcLayout();
}

BOOL CVizoOutlookBar::CanAcceptBar(const CVizoBaseControlBar* pBar) const
{
    if (pBar == nullptr || IsNavigationLookOn())
        return FALSE;
    // A bar that floats takes what a docking pane takes.
    if (CanFloat())
        return CVizoBaseTabbedBar::CanAcceptBar(pBar);
    // IsKindOf also accepts classes derived from these three, so a subclassed page needs no change
    // here.
    return pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBar)) ||
           pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarDockingPane));
}

BOOL CVizoOutlookBar::DetachControlBar(CWnd* pBar, int nTabNum, int nDockMethod, BOOL bHide)
{
    if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() < 2)
        return FALSE;
    return CVizoBaseTabbedBar::DetachControlBar(pBar, nTabNum, nDockMethod, bHide);
}

void CVizoOutlookBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    if (CanFloat()) {
        GetOutlookWnd().GetTabArea(rectTabAreaTop, rectTabAreaBottom);
        return;
    }
    // A bar that cannot float offers its whole client area, in screen coordinates, as the top tab
    // area and leaves the bottom one empty. HitTest therefore answers 3 over the page contents as
    // well as over the page buttons.
    GetClientRect(rectTabAreaTop);
    ClientToScreen(rectTabAreaTop);
}

int CVizoOutlookBar::HitTest(CPoint point, int nSensitivity)
{
    // 1. Without pages every drop makes a page.
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return 0;
    if (m_pTabWnd->GetTabsNum() == 0 || m_pTabWnd->GetVisibleTabsNum() == 0)
        return 3;
    // 2-4. The caption and the page buttons (widened by the sensitivity).
    const int nHit = HitTestNonClient(point, TRUE);
    CRect rectTop;
    CRect rectBottom;
    GetTabArea(rectTop, rectBottom);
    // An area ending at y = 300 with a sensitivity of 10 takes points down to y = 309, as PtInRect
    // leaves out the bottom edge. An empty area is not widened, so it cannot start to match.
    if (!rectTop.IsRectEmpty())
        rectTop.bottom += nSensitivity;
    if (!rectBottom.IsRectEmpty())
        rectBottom.top -= nSensitivity;
    if (nHit == HTCAPTION || rectTop.PtInRect(point) || rectBottom.PtInRect(point))
        return 3;
    // 5.
    const int nBase = CVizoBaseTabbedBar::HitTest(point, nSensitivity);
    // Docking beside the bar (2) is turned into no docking (0) for a bar that cannot float; other
    // answers of the base pass unchanged.
    return !CanFloat() && nBase == 2 ? 0 : nBase;
}

BOOL CVizoOutlookBar::IsCustomPageIdTaken(UINT nID)
{
    // The range test must come first, as it keeps the index inside the table: id 0xF005 reads
    // entry 5, and an id outside the range is never looked up.
    return CVizoOutlookPages::IsCustomId(nID) && s_abCustomPageIds[nID - CVizoOutlookPages::kFirstId] != 0;
}

void CVizoOutlookBar::ResetCustomPageIds()
{
    std::fill(std::begin(s_abCustomPageIds), std::end(s_abCustomPageIds), BYTE{0});
}

std::string CVizoOutlookBar::CheckInvariants() const
{
    // Needs a live Outlook window, because GetOutlookWnd dereferences m_pTabWnd. The checks stop
    // at the first broken rule, and the range check has to precede the use of the id as an index
    // into abSeen.
    BYTE abSeen[CVizoOutlookPages::kIdCount] = {};
    for (const auto& pPage : m_lstCustomPages) {
        if (pPage->GetSafeHwnd() == nullptr)
            return "a custom page without a window";
        const UINT nID = static_cast<UINT>(pPage->GetDlgCtrlID());
        if (!CVizoOutlookPages::IsCustomId(nID))
            return "custom page id " + std::to_string(nID) + " outside the table";
        BYTE& seen = abSeen[nID - CVizoOutlookPages::kFirstId];
        if (seen != 0)
            return "custom page id " + std::to_string(nID) + " twice";
        seen = 1;
        if (!IsCustomPageIdTaken(nID))
            return "custom page id " + std::to_string(nID) + " not flagged";
        if (GetOutlookWnd().GetTabFromHwnd(pPage->GetSafeHwnd()) < 0)
            return "custom page id " + std::to_string(nID) + " is no page";
    }
    const int iActive = GetOutlookWnd().GetActiveTab();
    // -1 is allowed and means that no page is active; with three pages the valid values are -1 to
    // 2.
    if (iActive < -1 || iActive >= GetOutlookWnd().GetTabsNum())
        return "active page out of range";
    return GetOutlookWnd().GetLayout().CheckInvariants();
}

CString CVizoOutlookBar::GetOutlookStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CVizoOutlookPages::FormatKey(VIZOGetRegPath(L"VIZOOutlookBars", lpszProfileName), nIndex, uiID);
}

BOOL CVizoOutlookBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoBaseTabbedBar::LoadState(lpszProfileName, nIndex, uiID);
    // The default index becomes the bar's control id after the base call, which gets the caller's
    // value. SaveState does the same in the same order, so both build the same key.
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    const CString strKey = GetOutlookStateKey(lpszProfileName, nIndex, uiID);
    std::vector<BYTE> data;
    // FALSE here means that no custom pages were stored; the base state has been loaded all the
    // same.
    if (!VIZOReadRegistryBytes(strKey, L"VIZOOutlookCustomPages", data) || data.empty())
        return FALSE;

    // An id already a page of this bar is not made twice.
    BYTE abTaken[CVizoOutlookPages::kIdCount] = {};
    // Pages are marked by their offset in the id table, so a page with id 0xF003 sets entry 3
    // before the stored list is read.
    for (int i = 0; i < GetOutlookWnd().GetTabsNum(); ++i) {
        CWnd* pWnd = GetOutlookWnd().GetTabWnd(i);
        const UINT nPageID = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
        if (CVizoOutlookPages::IsCustomId(nPageID))
            abTaken[nPageID - CVizoOutlookPages::kFirstId] = 1;
    }
    // The reader has to be told whether the stored data holds the visible button count, which
    // depends on the data version. Without a workspace it is read as data without the count.
    const BOOL bReadVisible = g_pWorkspace != nullptr &&
                              CVizoOutlookPages::VersionHasVisibleButtons(g_pWorkspace->GetDataVersion());
    CVizoOutlookPages pages;
    pages.Read(data.data(), static_cast<UINT>(data.size()), bReadVisible, abTaken);

    for (const CVizoOutlookPages::Page& page : pages.m_arPages) {
        auto pPage = std::make_unique<CVizoOutlookBarPane>();
        // A page whose window cannot be made is dropped and freed by its unique_ptr, and the loop
        // goes on with the next one.
        if (m_pTabWnd == nullptr || !pPage->Create(&GetOutlookWnd(), 0x50402808, page.nID, 0))
            continue;
        pPage->SetOwner(GetOwner());
        // The page's id serves as both index and id, matching the way SaveState stores it.
        pPage->LoadState(lpszProfileName, static_cast<int>(page.nID), page.nID);
        // The raw pointer is taken before the move empties pPage. The list owns the page from then
        // on; the tab only refers to it.
        CVizoOutlookBarPane* pRaw = pPage.get();
        m_lstCustomPages.push_back(std::move(pPage));
        AddTab(pRaw, page.strName, TRUE, TRUE);
        s_abCustomPageIds[page.nID - CVizoOutlookPages::kFirstId] = 1;
    }
    if (pages.m_bHasVisiblePageButtons) {
        GetOutlookWnd().m_nVisiblePageButtons = pages.m_nVisiblePageButtons;
        GetOutlookWnd().RecalcLayout();
    }
    return TRUE;
}

BOOL CVizoOutlookBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // 1-2. The bar, then every custom page.
    CVizoBaseTabbedBar::SaveState(lpszProfileName, nIndex, uiID);
    for (auto& pPage : m_lstCustomPages)
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->SaveState(lpszProfileName, pPage->GetDlgCtrlID(), static_cast<UINT>(pPage->GetDlgCtrlID()));
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();

    // 3. The archive: the label is the page's tab label.
    CVizoOutlookPages pages;
    for (auto& pPage : m_lstCustomPages) {
        if (pPage->GetSafeHwnd() == nullptr)
            continue;
        CString strName;
        const int iTab = GetOutlookWnd().GetTabFromHwnd(pPage->GetSafeHwnd());
        // A page without a tab, or whose label cannot be read, is stored under its window text.
        if (iTab < 0 || !GetOutlookWnd().GetTabLabel(iTab, strName))
            pPage->GetWindowText(strName);
        pages.m_arPages.push_back({static_cast<UINT>(pPage->GetDlgCtrlID()), strName});
    }
    // -1 stands for no known count when the Outlook window is gone.
    pages.m_nVisiblePageButtons = m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr ? GetOutlookWnd().m_nVisiblePageButtons : -1;

    // 4. A value that could not be written is reported, not hidden.
    const CString strKey = GetOutlookStateKey(lpszProfileName, nIndex, uiID);
    BOOL bWritten = FALSE;
    try {
        // The value is written even when no custom page is left, so it replaces a longer list from
        // an earlier save. The result covers this value alone, not the base or page states saved
        // above.
        bWritten = VIZOWriteRegistryBytes(strKey, L"VIZOOutlookCustomPages", pages.Write());
    } catch (CException* e) {
        e->Delete();
        bWritten = FALSE;
    }
    if (!bWritten)
        std::fprintf(stderr, "lumbr: the Outlook bar's pages could not be written to %ls\n", static_cast<LPCTSTR>(strKey));
    return bWritten;
}

LRESULT CVizoOutlookBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The base must create the pane first, as the Outlook window becomes its child. Returning
        // -1 from WM_CREATE makes window creation fail.
        const LRESULT lResult = CVizoBaseTabbedBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        // The Outlook window is the tab window; the tabbed base owns it.
        const auto* pCreate = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* pWnd = new CVizoOutlookWnd;
        if (!pWnd->Create(CRect(0, 0, pCreate->cx, pCreate->cy), this, 101)) {
            delete pWnd;
            return -1;
        }
        // The member is set after creation has succeeded, so it never points at the object deleted
        // on the failure path.
        m_pTabWnd = pWnd;
        pWnd->AutoDestroyWindow(FALSE);
        if (CanFloat())
            pWnd->HideSingleTab(TRUE);
        return lResult;
    }
    case WM_DESTROY:
        // A parent gets WM_DESTROY before its children are destroyed, so the pages and the Outlook
        // window can still be reached here.
        DestroyCustomPages();
        break;
    // Both ends belong to the range, so eleven ids starting at kShowMoreButtons are passed on;
    // other commands go to the base.
    case WM_COMMAND:
        // The Outlook window's menu commands reach it through the bar too.
        if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr && LOWORD(wParam) >= CVizoOutlookWnd::kShowMoreButtons &&
            LOWORD(wParam) <= CVizoOutlookWnd::kShowMoreButtons + 10)
            return m_pTabWnd->SendMessage(WM_COMMAND, wParam, lParam);
        break;
    default:
        break;
    }
    return CVizoBaseTabbedBar::WindowProc(message, wParam, lParam);
}
