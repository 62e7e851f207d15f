#include "VizoRibbonDefaultPanelButton.h"

IMPLEMENT_DYNCREATE(CVizoRibbonDefaultPanelButton, CVizoRibbonButton)

CVizoRibbonDefaultPanelButton::~CVizoRibbonDefaultPanelButton() {}
BOOL CVizoRibbonDefaultPanelButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) { return 0; }
CString CVizoRibbonDefaultPanelButton::GetToolTipText() const { return {}; }
CSize CVizoRibbonDefaultPanelButton::GetImageSize(int nImageType) const { return {}; }
void CVizoRibbonDefaultPanelButton::DrawImage(CDC* pDC, int nImageType, CRect rectImage) {}
void CVizoRibbonDefaultPanelButton::OnShowPopupMenu() {}
void CVizoRibbonDefaultPanelButton::CopyFrom(const CVizoBaseRibbonElement& src) {}
int CVizoRibbonDefaultPanelButton::AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep) { return 0; }
void CVizoRibbonDefaultPanelButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected, BOOL bHighlighted) {}
void CVizoRibbonDefaultPanelButton::OnDraw(CDC* pDC) {}
BOOL CVizoRibbonDefaultPanelButton::OnKey(BOOL bIsMenuKey) { return 0; }
void CVizoRibbonDefaultPanelButton::OnLButtonDown(CPoint point) {}
void CVizoRibbonDefaultPanelButton::OnClick(CPoint point) {}
HICON CVizoRibbonDefaultPanelButton::CreateWhiteIcon() { return nullptr; }
void CVizoRibbonDefaultPanelButton::OpenPanelPopup() {}
