// The visual manager's defaults for smart docking, popup windows, content colours and the planner.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

void CVizoVisualManager::GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder)
{
}

COLORREF CVizoVisualManager::GetSmartDockingHighlightColor()
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetSmartDockingTheme()
{
    return 0;
}

int CVizoVisualManager::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    return 0;
}

void CVizoVisualManager::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
}

COLORREF CVizoVisualManager::GetPopupWindowBorderColor()
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize)
{
}

COLORREF CVizoVisualManager::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPopupWindowTextColor(CVizoPopupWindow* pPopupWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return 0;
}

int CVizoVisualManager::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return 0;
}

BOOL CVizoVisualManager::IsPopupWindowButtonThemed(CVizoToolbarButton* pButton)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetHighlightColor(CWnd* pWnd, BOOL bNormalState)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetHighlightTextColor(CWnd* pWnd, BOOL bNormalState)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetAlternateBackgroundColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

CBrush& CVizoVisualManager::GetContentBackgroundBrush(CWnd* pWnd)
{
    return VIZOGetGlobalData().m_brBarFace;
}

COLORREF CVizoVisualManager::GetContentTextColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetContentBackgroundColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetAccentTextColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetContentLineColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsContentBorder3D(CWnd* pWnd)
{
    return FALSE;
}

void CVizoVisualManager::OnFillLightBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
}

void CVizoVisualManager::OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView)
{
}

BOOL CVizoVisualManager::IsPlannerFlatStyle()
{
    return FALSE;
}

COLORREF CVizoVisualManager::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected, BOOL bNoLine)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::OnDrawPlannerCaptionText(CDC* pDC, CVizoPlannerView* pView, CRect rect, const CString& strText, COLORREF clrText, UINT nFormat, BOOL bHighlight)
{
    return 0;
}

void CVizoVisualManager::OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime)
{
}

void CVizoVisualManager::GetPlannerViewColors(CVizoPlannerView* pView, BOOL bSelected, BOOL bSecond, DWORD dwDrawFlags, COLORREF& clrBack, COLORREF& clr1, COLORREF& clr2, COLORREF& clr3, COLORREF& clrText)
{
}

COLORREF CVizoVisualManager::GetPlannerViewBackgroundColor(CVizoPlannerView* pView)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPlannerSeparatorColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour, BOOL bLastLine)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect, COLORREF& clrLine)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
}

int CVizoVisualManager::OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    return 0;
}

UINT CVizoVisualManager::GetPlannerDrawFlags()
{
    return 0;
}

int CVizoVisualManager::GetPlannerMonthCaptionStyle()
{
    return 0;
}

int CVizoVisualManager::GetPlannerRowExtraHeight()
{
    return 0;
}

COLORREF CVizoVisualManager::GetPlannerDefaultSlotColor()
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
}

void CVizoVisualManager::OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
}

void CVizoVisualManager::OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
}

void CVizoVisualManager::OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bSelected)
{
}

COLORREF CVizoVisualManager::GetPlannerSelectionColor(CVizoPlannerView* pView)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPlannerDayLineColor(CVizoPlannerView* pView)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::SetPlannerCellState(int nState1, int nState2)
{
}

void CVizoVisualManager::SetPlannerMonthItemMode(int nValue)
{
}
