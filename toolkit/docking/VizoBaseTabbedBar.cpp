#include "VizoBaseTabbedBar.h"

IMPLEMENT_DYNAMIC(CVizoBaseTabbedBar, CVizoDockingControlBar)

CVizoBaseTabbedBar::CVizoBaseTabbedBar(BOOL bAutoDestroy) : m_bAutoDestroy(bAutoDestroy)
{
    m_dwEnabledAlignment = 0xF000;
}
CVizoBaseTabbedBar::~CVizoBaseTabbedBar() = default;

CWnd* CVizoBaseTabbedBar::GetUnderlyingWindow() { return nullptr; }
int CVizoBaseTabbedBar::GetTabsNum() const { return 0; }
int CVizoBaseTabbedBar::GetVisibleTabsNum() const { return 0; }
BOOL CVizoBaseTabbedBar::IsHideSingleTab() const { return FALSE; }
BOOL CVizoBaseTabbedBar::AddTab(CWnd*, BOOL, BOOL, BOOL) { return FALSE; }
BOOL CVizoBaseTabbedBar::DetachControlBar(CWnd*, int, int, BOOL) { return FALSE; }
BOOL CVizoBaseTabbedBar::FloatTab(CWnd*, BOOL) { return FALSE; }
BOOL CVizoBaseTabbedBar::RemoveControlBarTab(CWnd*) { return FALSE; }
BOOL CVizoBaseTabbedBar::ShowTab(CWnd*, BOOL, BOOL, BOOL) { return FALSE; }
CWnd* CVizoBaseTabbedBar::FindTabBarByID(UINT) { return nullptr; }
CWnd* CVizoBaseTabbedBar::GetTabWnd(int, BOOL) const { return nullptr; }
BOOL CVizoBaseTabbedBar::GetFirstVisibleTabNum(int& nTabNum) const
{
    nTabNum = -1;
    return FALSE;
}
void CVizoBaseTabbedBar::ApplyRestoredTabInfo(BOOL) {}
void CVizoBaseTabbedBar::SerializeTabWindow(CArchive&) {}
void CVizoBaseTabbedBar::SaveSiblingBarIDs(CArchive&) {}
void CVizoBaseTabbedBar::GetControlBarList(std::vector<CWnd*>&, CRuntimeClass*) {}
BOOL CVizoBaseTabbedBar::LoadSiblingBarIDs(CArchive&, std::vector<UINT>&) { return FALSE; }
UINT CVizoBaseTabbedBar::GetChangeActiveTabMessage()
{
    static const UINT s_nMsg = ::RegisterWindowMessageW(L"DOVO_ONCHANGE_ACTIVE_TAB");
    return s_nMsg;
}
LRESULT CVizoBaseTabbedBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVizoDockingControlBar::WindowProc(message, wParam, lParam);
}
void CVizoBaseTabbedBar::PostNcDestroy() { CVizoDockingControlBar::PostNcDestroy(); }
LRESULT CVizoBaseTabbedBar::OnChangeActiveTab(WPARAM) { return 0; }
