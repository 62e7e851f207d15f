// The visual manager's defaults for the date-time button and the control colour sets.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

void CVizoVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
}

void CVizoVisualManager::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
}

void CVizoVisualManager::GetChartColors(CVizoChartColors& colors)
{
}

void CVizoVisualManager::GetCircularGaugeColors(CVizoCircularGaugeColors& colors)
{
}

void CVizoVisualManager::GetLinearGaugeColors(CVizoLinearGaugeColors& colors)
{
}

void CVizoVisualManager::GetSwitchColors(CVizoSwitchColors& colors, BOOL bFlag)
{
}

void CVizoVisualManager::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
}

void CVizoVisualManager::GetInfoBoxColors(CVizoInfoBoxColors& colors, COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrFrame, COLORREF& clrLink)
{
}
