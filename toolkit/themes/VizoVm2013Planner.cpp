// The Office 2013 and 2016 looks of the planner: flat white working hours,
// captions in a more saturated shade of the planner colour, today marked by a
// band of it, selections in the look's selection colour.
#include "VizoVisualManager2013.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoPlannerView.h"

#include "DC.h"
#include "Pen.h"

#include <algorithm>

namespace {

// RGB() leaves the high byte zero, so no colour built with it can equal this marker. Black, RGB(0,
// 0, 0), therefore stays a valid choice and is not mistaken for "no colour given".
constexpr COLORREF kOfficePlannerUnset = 0xFF000000u;

// A null view gives FALSE, so callers can pass their pointer unchecked. IsKindOf also accepts
// classes derived from the day view.
BOOL IsOfficeDayView(const CVizoPlannerView* pView)
{
    return pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay));
}

BOOL IsOfficeMonthOrWeek(const CVizoPlannerView* pView)
{
    return pView &&
           (pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth)) || pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewWeek)));
}

// FillSolidRect leaves its fill colour behind as the DC's background colour, so the old one is put
// back for text drawn later. Empty or inverted rectangles are skipped, which lets callers trim an
// edge without checking the result. pDC must not be null.
void FillPlannerSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

// The views lie in the planner's client area: a strip that starts at 0
// starts at the view's left edge.
BOOL StartsAtViewEdge(const CRect& rect)
{
    return rect.left <= 0;
}

} // namespace

COLORREF CVizoVisualManager2013::GetPlannerCaptionColor(CVizoPlannerView* pView)
{
    double h = 0, s = 0, v = 0;
    CVizoDrawManager::RGBtoHSV(GetPlannerBackColor(pView), h, s, v);
    s = std::clamp(s + 0.13, 0.0, 1.0);
    v = std::clamp(v - 0.07, 0.0, 1.0);
    return CVizoDrawManager::HSVtoRGB(h, s, v);
}

// Mixes the colour with white. The weight depends on the theme, so the same input gives a
// different tint in the dark theme.
COLORREF CVizoVisualManager2013::GetPlannerLightColor(COLORREF clr)
{
    return CVizoDrawManager::BlendColors(RGB(255, 255, 255), clr, IsDarkTheme() ? 25 : 60);
}

BOOL CVizoVisualManager2013::IsPlannerFlatStyle()
{
    return !IsFallback();
}

int CVizoVisualManager2013::GetPlannerMonthCaptionStyle()
{
    return 2;
}

UINT CVizoVisualManager2013::GetPlannerDrawFlags()
{
    // The OR binds tighter than the conditional, so the extra bits join the base flags outside
    // fallback, while fallback returns plain 0 and not the base class's flags.
    return IsFallback() ? 0 : CVizoVisualManagerVS2012::GetPlannerDrawFlags() | 0x30890000u;
}

COLORREF CVizoVisualManager2013::GetPlannerWorkingColor(CVizoPlannerView* pView)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetPlannerWorkingColor(pView);
    return IsDarkTheme() ? m_clrWindow : VIZOGetGlobalData().m_clrBarHilite;
}

COLORREF CVizoVisualManager2013::GetPlannerNonWorkingColor(CVizoPlannerView* pView)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetPlannerNonWorkingColor(pView);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return IsDarkTheme() ? CVizoDrawManager::BlendColors(gd.m_clrBarHilite, gd.m_clrBarFace, 50) : RGB(240, 240, 240);
}

// With bHour clear the line colour is used undiluted. With it set the line is mixed half and half
// with the fill of the cell it crosses, so it follows the working and non-working colours whenever
// those change.
COLORREF CVizoVisualManager2013::GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetPlannerHourLineColor(pView, bWorkingHours, bHour);
    if (!bHour)
        return m_clrPlannerHourLine;
    const COLORREF clr = bWorkingHours ? GetPlannerWorkingColor(pView) : GetPlannerNonWorkingColor(pView);
    return CVizoDrawManager::BlendColors(clr, m_clrPlannerHourLine, 50);
}

COLORREF CVizoVisualManager2013::GetPlannerViewBackgroundColor(CVizoPlannerView* pView)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetPlannerViewBackgroundColor(pView);
    // A background set on the view itself wins. Otherwise the background equals the caption
    // colour, the same one used to mark today.
    if (pView && pView->m_clrBackground != kOfficePlannerUnset)
        return pView->m_clrBackground;
    return GetPlannerCaptionColor(pView);
}

COLORREF CVizoVisualManager2013::GetPlannerViewColors(CVizoPlannerView* pView, BOOL bSelected, BOOL bSecond,
                                                      DWORD dwDrawFlags, COLORREF& clrBack, COLORREF& clr1,
                                                      COLORREF& clr2, COLORREF& clr3, COLORREF& clrText)
{
    // clrBack and clrText carry values in as well as out. They are saved before the base call,
    // which may overwrite them, because the tests below must know what the caller passed. clr1 and
    // clr3 stay as the base class leaves them.
    const COLORREF clrBackIn = clrBack;
    const COLORREF clrTextIn = clrText;
    COLORREF clrResult = CVizoVisualManagerVS2012::GetPlannerViewColors(pView, bSelected, bSecond, dwDrawFlags,
                                                                        clrBack, clr1, clr2, clr3, clrText);
    if (IsFallback())
        return clrResult;
    clr2 = clrResult = GetPlannerCaptionColor(pView);
    // The tint starts from the caller's own background if there was one, otherwise from what the
    // base class chose. Black high contrast keeps the untinted background.
    if ((dwDrawFlags & 0x1) && !VIZOGetGlobalData().m_bIsBlackHighContrast)
        clrBack = GetPlannerLightColor(clrBackIn != kOfficePlannerUnset ? clrBackIn : clrBack);
    // The today text colour applies just where nobody chose a colour: the caller passed neither
    // background nor text, and the view has no background of its own. One set colour is enough to
    // keep the text from the base class.
    const BOOL bOwnColour = pView && pView->m_clrBackground != kOfficePlannerUnset;
    if (clrBackIn == kOfficePlannerUnset && IsOfficeDayView(pView) && (dwDrawFlags & (0x1 | 0x20000)) &&
        clrTextIn == kOfficePlannerUnset && !bOwnColour)
        clrText = m_clrPlannerTodayText;
    return clrResult;
}

// Fills the caption and returns the colour for its text. The cases are tried in order and month
// item mode comes first, so there neither the kind of view nor bSelected matters. rect is a copy,
// so trimming it does not reach the caller.
COLORREF CVizoVisualManager2013::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday,
                                                      BOOL bSelected, BOOL bNoLine)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnDrawPlannerCaption(pDC, pView, rect, bToday, bSelected, bNoLine);
    const COLORREF clrCaption = GetPlannerCaptionColor(pView);
    // 1. Month items.
    if (m_nPlannerMonthItemMode) {
        FillPlannerSolid(pDC, rect, bToday ? clrCaption : GetPlannerLightColor(GetPlannerBackColor(pView)));
        return bToday ? m_clrPlannerMonthCaptionTextToday : m_clrPlannerMonthCaptionText;
    }
    // 2. Month and week views: today is a band at the top.
    if (IsOfficeMonthOrWeek(pView)) {
        // The band is three pixels high, cut to the caption: top 10 and bottom 40 give 10 to 13,
        // bottom 12 gives 10 to 12.
        if (bToday)
            FillPlannerSolid(pDC, CRect(rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + 3)),
                             clrCaption);
        if (bSelected) {
            FillPlannerSolid(pDC, rect, GetPlannerSelectionColor(pView));
            return m_clrPlannerCaptionTextSelected;
        }
        // A caption that is not selected gets no fill here, so its ground stays as painted before.
        // Today's text takes the colour of its band.
        return bToday ? clrCaption : m_clrPlannerCaptionText;
    }
    // 3. Other views.
    if (!StartsAtViewEdge(rect))
        rect.left++;
    // A strip away from the view's edge has lost its first pixel column by now, so 100 to 200 is
    // filled from 101. The column keeps what lies beneath, such as the day line colour from
    // OnFillPlannerHeader.
    if (bSelected) {
        FillPlannerSolid(pDC, rect, GetPlannerSelectionColor(pView));
        return m_clrPlannerCaptionTextSelected;
    }
    FillPlannerSolid(pDC, rect, VIZOGetGlobalData().m_clrBarHilite);
    return bToday ? clrCaption : m_clrPlannerCaptionText;
}

void CVizoVisualManager2013::OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawPlannerAppointment(pDC, pView, rect, bWorkTime);
        return;
    }
    // The selection colour is the starting value and stays when the cell state is set, whatever
    // bWorkTime says. Otherwise the hours decide, and an unset result falls back to the planner
    // colour so that the marker is never used as a fill.
    COLORREF clr = GetPlannerSelectionColor(pView);
    if (!m_nPlannerCellState2) {
        clr = bWorkTime ? GetPlannerWorkingColor(pView) : GetPlannerNonWorkingColor(pView);
        if (clr == kOfficePlannerUnset)
            clr = GetPlannerBackColor(pView);
    }
    FillPlannerSolid(pDC, rect, clr);
}

COLORREF CVizoVisualManager2013::OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect, COLORREF& clrLine)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::OnFillPlannerTimeBar(pDC, pView, rect, clrLine);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Without a DC just the fill is left out. The line and text colours are still delivered, so
    // the method can be called to ask for them.
    if (pDC)
        FillPlannerSolid(pDC, rect, gd.m_clrBarHilite);
    clrLine = m_clrPlannerHourLine;
    return gd.m_clrBarText;
}

int CVizoVisualManager2013::OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillPlannerWeekBar(pDC, pView, rect);
    FillPlannerSolid(pDC, rect, VIZOGetGlobalData().m_clrBarHilite);
    return 1;
}

void CVizoVisualManager2013::OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnFillPlannerHeader(pDC, pView, rect);
        return;
    }
    const BOOL bMonth = pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth));
    // Outside the month view the whole header takes the day line colour. Captions that leave out
    // their first column let it show as a separator.
    FillPlannerSolid(pDC, rect,
                     bMonth ? GetPlannerLightColor(GetPlannerBackColor(pView)) : GetPlannerDayLineColor(pView));
    // This accent column, one pixel wide, must follow the header fill, which would otherwise cover
    // it.
    if (IsOfficeDayView(pView) && StartsAtViewEdge(rect))
        FillPlannerSolid(pDC, CRect(rect.left, rect.top, std::min(rect.right, rect.left + 1), rect.bottom),
                         m_clrAccentHighlight);
}

void CVizoVisualManager2013::OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    // Outside fallback nothing is drawn, and the fill from OnFillPlannerHeader stays visible.
    if (IsFallback())
        CVizoVisualManagerVS2012::OnDrawPlannerHeaderCell(pDC, pView, rect);
}

void CVizoVisualManager2013::OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnFillPlannerAllDayArea(pDC, pView, rect);
        return;
    }
    rect.bottom--;
    if (rect.IsRectEmpty())
        return;
    FillPlannerSolid(pDC, rect, VIZOGetGlobalData().m_clrBarHilite);
    FillPlannerSolid(pDC, CRect(rect.left, rect.bottom, rect.right, rect.bottom + 1), m_clrPlannerHourLine);
}

void CVizoVisualManager2013::OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawPlannerAllDayCell(pDC, pView, rect, bToday, bSelected);
        return;
    }
    // An unselected cell keeps the ground that OnFillPlannerAllDayArea painted, so that method has
    // to run before the cells.
    if (!bSelected)
        return;
    if (IsOfficeDayView(pView) && !StartsAtViewEdge(rect))
        rect.left++;
    FillPlannerSolid(pDC, rect, GetPlannerSelectionColor(pView));
}
