#include "VizoAutoHideToolBar.h"

#include "VizoAutoHideButton.h"
#include "VizoDockingControlBar.h"

IMPLEMENT_DYNCREATE(CVizoAutoHideToolBar, CVizoBaseControlBar)

CRuntimeClass* CVizoAutoHideToolBar::m_pAutoHideButtonRTS = RUNTIME_CLASS(CVizoAutoHideButton);
int CVizoAutoHideToolBar::m_nShowAHWndDelay = 400;

CVizoAutoHideToolBar::~CVizoAutoHideToolBar()
{
    for (CVizoAutoHideButton* pButton : m_lstButtons)
        delete pButton;
    m_lstButtons.clear();
}

CVizoAutoHideButton* CVizoAutoHideToolBar::AddPaneButton(CVizoDockingControlBar* /*pPane*/, DWORD /*dwSide*/) { return nullptr; }
BOOL CVizoAutoHideToolBar::RemovePaneButton(CVizoDockingControlBar* /*pPane*/) { return FALSE; }
BOOL CVizoAutoHideToolBar::ShowPaneButton(CVizoDockingControlBar* /*pPane*/, BOOL /*bShow*/, BOOL /*bDelay*/) { return FALSE; }
CVizoAutoHideButton* CVizoAutoHideToolBar::FindPaneButton(const CVizoDockingControlBar* /*pPane*/) const { return nullptr; }
CVizoAutoHideButton* CVizoAutoHideToolBar::ButtonAtPoint(CPoint /*pt*/) const { return nullptr; }
CVizoDockingControlBar* CVizoAutoHideToolBar::GetFirstPane() const { return nullptr; }
int CVizoAutoHideToolBar::CountVisibleButtons() const { return 0; }
void CVizoAutoHideToolBar::LeaveAutoHideAll(CVizoDockingControlBar* /*pTargetPane*/) {}
void CVizoAutoHideToolBar::UpdateToolbarVisibility() {}
CSize CVizoAutoHideToolBar::CalcDefaultSize(int /*nLength*/, BOOL /*bHorz*/) { return CSize(0, 0); }
CSize CVizoAutoHideToolBar::CalcFixedSize(BOOL /*bStretch*/, BOOL /*bHorz*/) { return CSize(0, 0); }
void CVizoAutoHideToolBar::DrawBar(CDC* /*pDC*/) {}
void CVizoAutoHideToolBar::SetStateValueB(BOOL bValue) { m_bActiveInGroup = bValue; }
LRESULT CVizoAutoHideToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}
void CVizoAutoHideToolBar::PostNcDestroy() { delete this; }
void CVizoAutoHideToolBar::OnToolBarMouseMove(CPoint /*pt*/) {}
void CVizoAutoHideToolBar::OnToolBarTimer(UINT_PTR /*nIDEvent*/) {}
void CVizoAutoHideToolBar::OnToolBarLButtonDown(CPoint /*pt*/) {}
void CVizoAutoHideToolBar::KillSlideOutTimer() {}
