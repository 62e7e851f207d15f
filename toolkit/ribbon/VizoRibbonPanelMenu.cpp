#include "VizoRibbonPanelMenu.h"

IMPLEMENT_DYNCREATE(CVizoRibbonPanelMenu, CVizoPopupMenu)

CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonBar* pRibbonBar) {}
CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonBar* pRibbonBar, const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements, BOOL bIsFloatyMode) {}
CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonCategory* pCategory, CSize size) {}
CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonPaletteButton* pPaletteButton) {}
CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonPanel* pPanel) {}
CVizoRibbonPanelMenu::~CVizoRibbonPanelMenu() {}
BOOL CVizoRibbonPanelMenu::IsClosedWithChild() const { return 0; }
BOOL CVizoRibbonPanelMenu::PassesClickOnClose() const { return 0; }
BOOL CVizoRibbonPanelMenu::GetMenuOptionA() const { return 0; }
BOOL CVizoRibbonPanelMenu::GetMenuOptionB() const { return 0; }
BOOL CVizoRibbonPanelMenu::IsRibbonPopup() const { return 0; }
BOOL CVizoRibbonPanelMenu::IsScrollUpAvailable() { return 0; }
BOOL CVizoRibbonPanelMenu::IsScrollDnAvailable() { return 0; }
void CVizoRibbonPanelMenu::DrawBorder(CDC* pDC) {}
void CVizoRibbonPanelMenu::UpdateMenuCommandUI() {}
int CVizoRibbonPanelMenu::GetBorderSize() const { return 0; }
BOOL CVizoRibbonPanelMenu::DrawMenuItemImage(CDC* pDC, CVizoToolbarMenuButton* pMenuItem, const CRect& rectImage) { return 0; }
LRESULT CVizoRibbonPanelMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CVizoPopupMenu::WindowProc(message, wParam, lParam); }
BOOL CVizoRibbonPanelMenu::CreateMenuBar() { return m_wndRibbonBar.CreateBar(this, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), 1); }
