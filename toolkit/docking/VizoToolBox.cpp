/*
 * Fills a docking pane with an Outlook bar whose tabs are pages of tools. The bar's window is made
 * in OnCreate, so pages can be added only once the pane itself has a window. Tab changes and
 * scroll presses arrive at the bar, which hands them to its parent toolbox; the toolbox moves the
 * active page by rows and sets the scroll buttons from what lies above and below. No separate list
 * of pages is kept: count, lookup and active index are read from the Outlook window.
 */
#include "VizoToolBox.h"

#include "VizoTasksPane.h"

IMPLEMENT_DYNCREATE(CVizoToolBoxBar, CVizoOutlookBar)
IMPLEMENT_DYNCREATE(CVizoToolBox, CVizoDockingControlBar)

void CVizoToolBoxBar::OnActiveTabChanged(int)
{
    // Under a parent that is not a toolbox the cast gives null and the tab change has no effect
    // here.
    if (auto* pBox = dynamic_cast<CVizoToolBox*>(GetParent()))
        pBox->UpdatePageScrollButtons();
}

void CVizoToolBoxBar::OnScroll(BOOL bDown)
{
    if (auto* pBox = dynamic_cast<CVizoToolBox*>(GetParent()))
        pBox->ScrollActivePage(bDown);
}

BEGIN_MESSAGE_MAP(CVizoToolBox, CVizoDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CVizoToolBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBoxBar.Create(L"", this, CRect(0, 0, 0, 0), 1, 0x50001000))
        return -1;
    m_wndToolBoxBar.SetBarStyle(0x1034);
    return 0;
}

void CVizoToolBox::OnSize(UINT nType, int cx, int cy)
{
    CVizoDockingControlBar::OnSize(nType, cx, cy);
    AdjustBarLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CVizoToolBox::AdjustBarLayout()
{
    // Until OnCreate has made the bar there is nothing to lay out, so an early call ends here.
    if (m_wndToolBoxBar.GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_wndToolBoxBar.SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetActivePageIndex() >= 0)
        UpdatePageScrollButtons();
}

CVizoToolBoxPage* CVizoToolBox::AddToolsPage(LPCTSTR lpszName, int nMode, CSize sizeButton)
{
    if (m_wndToolBoxBar.GetSafeHwnd() == nullptr)
        return nullptr;
    auto* pPage = new CVizoToolBoxPage; // deletes itself with its window
    pPage->SetMode(nMode);
    pPage->SetButtonSize(sizeButton);
    pPage->m_pToolBox = this;
    // Window ids count up from 100 by the pages already present: the first page gets 100, the
    // third 102.
    if (!pPage->Create(lpszName, &m_wndToolBoxBar.GetOutlookWnd(), static_cast<UINT>(100 + GetPageCount()))) {
        delete pPage;
        return nullptr;
    }
    m_wndToolBoxBar.AddTab(pPage, TRUE, FALSE);
    return pPage;
}

int CVizoToolBox::GetPageCount() const
{
    auto& wnd = const_cast<CVizoToolBoxBar&>(m_wndToolBoxBar).GetOutlookWnd();
    return wnd.GetSafeHwnd() != nullptr ? wnd.GetTabsNum() : 0;
}

int CVizoToolBox::GetActivePageIndex() const
{
    auto& wnd = const_cast<CVizoToolBoxBar&>(m_wndToolBoxBar).GetOutlookWnd();
    return wnd.GetSafeHwnd() != nullptr ? wnd.GetActiveTab() : -1;
}

CVizoToolBoxPage* CVizoToolBox::GetPage(int nIndex) const
{
    auto& wnd = const_cast<CVizoToolBoxBar&>(m_wndToolBoxBar).GetOutlookWnd();
    if (wnd.GetSafeHwnd() == nullptr)
        return nullptr;
    return dynamic_cast<CVizoToolBoxPage*>(wnd.GetTabWnd(nIndex));
}

int CVizoToolBox::GetPageIndex(const CVizoToolBoxPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == pPage)
            return i;
    return -1;
}

void CVizoToolBox::OnToolClicked(int, int)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    // Posted rather than sent, so the click handler finishes before the owner acts. The message
    // carries the toolbox's id and window handle, not the page or tool.
    if (pOwner != nullptr)
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CVizoToolBox::UpdatePageScrollButtons()
{
    CVizoOutlookWnd& wnd = m_wndToolBoxBar.GetOutlookWnd();
    if (wnd.GetSafeHwnd() == nullptr)
        return;
    CVizoToolBoxPage* pPage = GetPage(GetActivePageIndex());
    if (pPage == nullptr) {
        wnd.EnableScrollButtons(FALSE);
        return;
    }
    wnd.EnableScrollButtons(TRUE, pPage->GetFirstRow() > 0, pPage->GetRowsBelow() > 0);
}

void CVizoToolBox::ScrollActivePage(BOOL bDown)
{
    CVizoToolBoxPage* pPage = GetPage(GetActivePageIndex());
    if (pPage == nullptr)
        return;
    // With first row 3 and rows still below, down gives 4 and up gives 2; at either end the row
    // stays put.
    if (bDown ? pPage->GetRowsBelow() > 0 : pPage->GetFirstRow() > 0)
        pPage->SetFirstRow(pPage->GetFirstRow() + (bDown ? 1 : -1));
    UpdatePageScrollButtons();
}
