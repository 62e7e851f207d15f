#include "VizoAutoHideButton.h"

#include "VizoAutoHideToolBar.h"
#include "VizoDockingControlBar.h"

IMPLEMENT_DYNCREATE(CVizoAutoHideButton, CObject)

int CVizoAutoHideButton::m_nBorderSize = 1;
int CVizoAutoHideButton::m_nMarginSize = 2;
int CVizoAutoHideButton::m_nTextMargin = 2;
int CVizoAutoHideButton::m_nTextMarginWide = 10;
BOOL CVizoAutoHideButton::m_bFlatLayout = TRUE;

BOOL CVizoAutoHideButton::Create(CVizoAutoHideToolBar* pToolBar, CVizoDockingControlBar* pPane, DWORD dwSide)
{
    m_pToolBar = pToolBar;
    m_pPane = pPane;
    m_dwSide = dwSide;
    const CSize size = CalcButtonExtent(FALSE);
    m_rect.SetRect(0, 0, size.cx, size.cy);
    m_bShown = TRUE;
    return TRUE;
}

void CVizoAutoHideButton::Draw(CDC* /*pDC*/) {}
void CVizoAutoHideButton::FillButtonBackground(CDC* /*pDC*/, CRect /*rect*/) {}
void CVizoAutoHideButton::DrawButtonBorder(CDC* /*pDC*/, CRect /*rect*/, CRect /*rectBorderSize*/) {}
void CVizoAutoHideButton::LeavePaneAutoHide(CVizoDockingControlBar* /*pTargetPane*/) {}
CSize CVizoAutoHideButton::MeasureText() const { return CSize(0, 0); }

CSize CVizoAutoHideButton::CalcButtonExtent(BOOL /*bIgnoreRow*/) const
{
    const int n = m_nMarginSize + 2 * m_nBorderSize;
    return CSize(n, n);
}

void CVizoAutoHideButton::SlidePane(BOOL /*bShow*/) {}

BOOL CVizoAutoHideButton::IsWideLayout()
{
    return m_bFlatLayout;
}
