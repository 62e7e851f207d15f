#include "VizoRibbonLaunchButton.h"

IMPLEMENT_DYNCREATE(CVizoRibbonLaunchButton, CVizoRibbonButton)

CVizoRibbonLaunchButton::~CVizoRibbonLaunchButton() {}
BOOL CVizoRibbonLaunchButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) { return 0; }
CSize CVizoRibbonLaunchButton::GetRegularSize(CDC* pDC) { return {}; }
void CVizoRibbonLaunchButton::OnDraw(CDC* pDC) {}
CVizoBaseRibbonElement* CVizoRibbonLaunchButton::CreateCustomCopy() { return nullptr; }
CRect CVizoRibbonLaunchButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu) { return {}; }
void CVizoRibbonLaunchButton::OnClick(CPoint point) {}
