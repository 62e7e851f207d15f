#include "VizoRibbonPanelMenuBar.h"

IMPLEMENT_DYNCREATE(CVizoRibbonPanelMenuBar, CVizoPopupMenuBar)

CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonBar* pRibbonBar) {}
CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonBar* pRibbonBar, const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements, BOOL bIsFloatyMode) {}
CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonCategory* pCategory, CSize size) {}
CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonPaletteButton* pPaletteButton) {}
CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonPanel* pPanel) {}
CVizoRibbonPanelMenuBar::~CVizoRibbonPanelMenuBar() {}
HRESULT CVizoRibbonPanelMenuBar::get_accChildCount(long* pcountChildren) { return 0; }
HRESULT CVizoRibbonPanelMenuBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild) { return 0; }
BOOL CVizoRibbonPanelMenuBar::PreTranslateMessage(MSG* pMsg) { return 0; }
BOOL CVizoRibbonPanelMenuBar::SetAccDataForChild(long lChildId) { return 0; }
void CVizoRibbonPanelMenuBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}
void CVizoRibbonPanelMenuBar::DrawBar(CDC* pDC) {}
CSize CVizoRibbonPanelMenuBar::CalcSize(BOOL bVertical) { return {}; }
void CVizoRibbonPanelMenuBar::AdjustLocations() {}
void CVizoRibbonPanelMenuBar::LayoutButtons() {}
void CVizoRibbonPanelMenuBar::RecalcLayout() {}
BOOL CVizoRibbonPanelMenuBar::OnKey(UINT nChar, BOOL bKeyDown) { return 0; }
BOOL CVizoRibbonPanelMenuBar::ProcessMenuKey(UINT nChar) { return 0; }
void CVizoRibbonPanelMenuBar::CloseDelayedSubMenu() {}
void CVizoRibbonPanelMenuBar::RestoreDelayedSubMenu() {}
BOOL CVizoRibbonPanelMenuBar::IsRegularPanelMenu() const { return 0; }
BOOL CVizoRibbonPanelMenuBar::IsRibbonPopupForm() const { return 0; }
void CVizoRibbonPanelMenuBar::OnClickElement(CVizoBaseRibbonElement* pElem, CPoint point) {}
void CVizoRibbonPanelMenuBar::OnChangeHighlighted(CVizoBaseRibbonElement* pHot) {}
void CVizoRibbonPanelMenuBar::OnDrawMenuBorder(CDC* pDC) {}
void CVizoRibbonPanelMenuBar::SetElements(CVizoRibbonBar* pRibbonBar, const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements, BOOL bIsFloatyMode) {}
void CVizoRibbonPanelMenuBar::SetPreferredSize(CSize size) {}
CVizoRibbonBar* CVizoRibbonPanelMenuBar::GetRibbonBar() const { return nullptr; }
BOOL CVizoRibbonPanelMenuBar::IsMainPanelShown() const { return 0; }
CVizoRibbonButton* CVizoRibbonPanelMenuBar::GetDroppedDownElement() const { return nullptr; }
CVizoBaseRibbonElement* CVizoRibbonPanelMenuBar::GetFocusedElement() const { return nullptr; }
CVizoBaseRibbonElement* CVizoRibbonPanelMenuBar::HitTestElement(CPoint point) const { return nullptr; }
CVizoBaseRibbonElement* CVizoRibbonPanelMenuBar::FindElementByOriginal(CVizoBaseRibbonElement* pOriginal) const { return nullptr; }
void CVizoRibbonPanelMenuBar::NotifyHighlightElement(BOOL bHighlighted) {}
void CVizoRibbonPanelMenuBar::StopPendingSubMenuOpen() {}
void CVizoRibbonPanelMenuBar::HideToolTip() {}
int CVizoRibbonPanelMenuBar::GetMenuShowDelay() { return 0; }
LRESULT CVizoRibbonPanelMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CVizoPopupMenuBar::WindowProc(message, wParam, lParam); }
void CVizoRibbonPanelMenuBar::ResetMembers() {}
int CVizoRibbonPanelMenuBar::OnCreateRibbonBar(LPCREATESTRUCT lpCreateStruct) { return 0; }
void CVizoRibbonPanelMenuBar::OnDestroyRibbonBar() {}
void CVizoRibbonPanelMenuBar::OnTimerRibbonBar(UINT_PTR nIDEvent) {}
void CVizoRibbonPanelMenuBar::OnMouseMoveRibbonBar(UINT nFlags, CPoint point) {}
void CVizoRibbonPanelMenuBar::OnLButtonDownRibbonBar(UINT nFlags, CPoint point) {}
void CVizoRibbonPanelMenuBar::OnLButtonUpRibbonBar(UINT nFlags, CPoint point) {}
void CVizoRibbonPanelMenuBar::OnLButtonDblClkRibbonBar(UINT nFlags, CPoint point) {}
void CVizoRibbonPanelMenuBar::OnMouseLeaveRibbonBar() {}
void CVizoRibbonPanelMenuBar::OnPaintRibbonBar() {}
BOOL CVizoRibbonPanelMenuBar::OnMouseWheelRibbonBar(short zDelta) { return 0; }
void CVizoRibbonPanelMenuBar::OnVScrollRibbonBar(UINT nSBCode, UINT nPos) {}
void CVizoRibbonPanelMenuBar::OnContextMenuRibbonBar(CPoint point) {}
CSize CVizoRibbonPanelMenuBar::CalcPanelSize(CDC* pDC) { return {}; }
CFont* CVizoRibbonPanelMenuBar::SelectContentFont(CDC& dc) { return nullptr; }
