#include "VizoTabbedControlBar.h"

IMPLEMENT_DYNCREATE(CVizoTabbedControlBar, CVizoBaseTabbedBar)

int CVizoTabbedControlBar::m_nTabStyle = 0;
BOOL CVizoTabbedControlBar::m_bTabsAlwaysTop = FALSE;
BOOL CVizoTabbedControlBar::m_bIsTabsAutoColor = FALSE;
std::vector<COLORREF> CVizoTabbedControlBar::m_arTabsAutoColors;
CRuntimeClass* CVizoTabbedControlBar::m_pTabWndRTC = nullptr;
std::vector<HWND> CVizoTabbedControlBar::s_lstTabbedControlBars;

CVizoTabbedControlBar::CVizoTabbedControlBar(BOOL bAutoDestroy) : CVizoBaseTabbedBar(bAutoDestroy) {}
CVizoTabbedControlBar::~CVizoTabbedControlBar() = default;

BOOL CVizoTabbedControlBar::DetachControlBar(CWnd*, int, int, BOOL) { return FALSE; }
BOOL CVizoTabbedControlBar::FloatTab(CWnd*, BOOL) { return FALSE; }
void CVizoTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}
void CVizoTabbedControlBar::OnPressCloseButton() {}
BOOL CVizoTabbedControlBar::IsTabLocationBottom() const { return !m_bTabsAlwaysTop; }
void CVizoTabbedControlBar::ResetTabs() {}
LRESULT CVizoTabbedControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVizoBaseTabbedBar::WindowProc(message, wParam, lParam);
}
int CVizoTabbedControlBar::OnCreateTabbed() { return 0; }
