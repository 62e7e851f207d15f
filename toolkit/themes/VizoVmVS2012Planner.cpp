// The VS2012 family's planner: flat bar-face headers and bars, today and the
// current time marked with the accent, and a bookmark glyph for round frames.
#include "VizoVisualManagerVS2012.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerView.h"
#include "VizoSVGImage.h"
#include "VizoToolkitStartUp.h"

#include <cmath>

namespace {

// Marks a colour as not set. RGB() leaves the top byte zero, so the 0xFF there keeps this value
// from equalling any real RGB colour, black included. It is tested on the today border and on a
// view's own background, and GetPlannerSeparatorColor can return it, so that result is not always
// a drawable colour.
constexpr COLORREF kPlannerUnset = 0xFF000000u;
constexpr UINT kBookmarkSvg = 17333;

// Keeps one drawing inside its rectangle (a caller's degenerate rectangle
// must not spill onto its neighbours).
class CVsPlannerClip {
public:
    // The DC state is saved before the clip region is narrowed, so the destructor brings back the
    // caller's clip along with anything selected in between. The DC is not owned and must outlive
    // this object.
    CVsPlannerClip(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) { pDC->IntersectClipRect(rect); }
    ~CVsPlannerClip() { m_pDC->RestoreDC(m_nSaved); }
    // A copy would call RestoreDC a second time with the same saved level, hence no copying.
    CVsPlannerClip(const CVsPlannerClip&) = delete;
    CVsPlannerClip& operator=(const CVsPlannerClip&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

// A null view gives FALSE, so callers may dereference the pointer after a TRUE. IsKindOf also
// accepts derived classes, which is why callers can go on to test for CVizoPlannerViewMulti inside
// a day-view branch.
BOOL IsDayView(const CVizoPlannerView* pView)
{
    return pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay));
}

BOOL IsMonthOrWeek(const CVizoPlannerView* pView)
{
    return pView &&
           (pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth)) || pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewWeek)));
}

// LineTo leaves out its end point, so x2 is exclusive like a rectangle's right edge: from 10 to 20
// the pixels 10 to 19 are drawn.
void HLine(CDC* pDC, int x1, int x2, int y, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y);
    pDC->LineTo(x2, y);
    // The old pen goes back before the local one is destroyed, as a GDI object must not be deleted
    // while selected in a DC.
    pDC->SelectObject(pOld);
}

void VLine(CDC* pDC, int x, int y1, int y2, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x, y1);
    pDC->LineTo(x, y2);
    pDC->SelectObject(pOld);
}

} // namespace

// Draws the cached bookmark glyph centred in the rectangle. As in the other drawing overrides,
// reduced colour mode hands the whole job to the VS2010 base.
void CVizoVisualManagerVS2012::OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawPlannerRoundFrame(pDC, rect, pView);
        return;
    }
    if (!m_pBookmarkImage) {
        // Recoloured once, with the colours of this moment.
        CVizoGlobalData& gd = VIZOGetGlobalData();
        auto pImage = std::make_unique<CVizoSVGImage>();
        // On failure the member stays null, so nothing is drawn now and the next call tries to
        // load again. Only a loaded and recoloured image is ever stored.
        if (!pImage->Load(kBookmarkSvg, VIZOGetToolkitResourceModule()))
            return;
        pImage->ReplaceColor(RGB(255, 255, 255), gd.m_clrBarText);
        pImage->ReplaceColor(RGB(0, 0, 0), gd.m_clrBarLight);
        m_pBookmarkImage = std::move(pImage);
    }
    // The DPI-scaled size is capped by the rectangle, so a small frame squeezes the glyph instead
    // of letting it overflow.
    const int cx = std::min(CVizoGlobalUtils::ScaleByDPI(12), rect.Width());
    const int cy = std::min(CVizoGlobalUtils::ScaleByDPI(14), rect.Height());
    if (cx <= 0 || cy <= 0)
        return;
    const CPoint c = rect.CenterPoint();
    // Rounding the half up would put a 1-pixel image left of its rectangle.
    const int left = std::max<int>(rect.left, c.x - static_cast<int>(std::lround(cx * 0.5)));
    // With top 10, bottom 11 and cy 1 the centre is 10 and lround(0.5) is 1, giving 9; the max
    // brings it back to 10.
    const int top = std::max<int>(rect.top, c.y - static_cast<int>(std::lround(cy * 0.5)));
    m_pBookmarkImage->DrawToDC(pDC->GetSafeHdc(), CRect(left, top, left + cx, top + cy), FALSE, 255);
}

// Paints the caption's background and returns the colour its text should have: white on today's
// accent, the bar text colour otherwise. Every path must return a usable text colour, even those
// that paint nothing. bSelected matters only to the base.
COLORREF CVizoVisualManagerVS2012::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday,
                                                        BOOL bSelected, BOOL bNoLine)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2010::OnDrawPlannerCaption(pDC, pView, rect, bToday, bSelected, bNoLine);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 1. Month and week views.
    if (IsMonthOrWeek(pView)) {
        // In this mode no background is painted at all, not even for today, and the text colour is
        // the ordinary one.
        if (m_nPlannerMonthItemMode)
            return gd.m_clrBarText;
        // The bottom pixel row stays unpainted here, while today's caption covers the full height.
        if (!bToday)
            rect.bottom--;
    } else if (IsDayView(pView) && !bToday) {
        // 2. Day views, not today.
        if (pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMulti))) {
            // The whole rectangle moves rather than shrinks: (0, 0, 100, 20) becomes (1, 1, 101,
            // 21), leaving the first column and row untouched. This path returns early, so it
            // needs its own empty test.
            rect.OffsetRect(1, 1);
            if (!rect.IsRectEmpty())
                pDC->FillRect(rect, &gd.m_brBarFace);
            return gd.m_clrBarText;
        }
        rect.left++;
    }
    // The trimming above can empty a one-pixel rectangle, so the test has to come after it.
    if (rect.IsRectEmpty())
        return bToday ? RGB(255, 255, 255) : gd.m_clrBarText;
    // 3. Today.
    if (bToday) {
        pDC->FillSolidRect(rect, m_clrPlannerTodayCaption);
        if (!bNoLine && m_clrPlannerTodayBorder != kPlannerUnset)
            pDC->Draw3dRect(rect, m_clrPlannerTodayBorder, m_clrPlannerTodayBorder);
        return RGB(255, 255, 255);
    }
    // 4.
    pDC->FillRect(rect, &gd.m_brBarFace);
    return gd.m_clrBarText;
}

int CVizoVisualManagerVS2012::OnDrawPlannerCaptionText(CDC* pDC, CVizoPlannerView* pView, CRect rect,
                                                       const CString& strText, COLORREF clrText, UINT nFormat,
                                                       BOOL bHighlight)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2010::OnDrawPlannerCaptionText(pDC, pView, rect, strText, clrText, nFormat,
                                                                  bHighlight);
    // Keeps the text two pixels away from the left and right edges.
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so both are added to the caller's
    // format.
    pDC->DrawText(strText, rect, nFormat | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    return TRUE;
}

// Relies on the two states last given to SetPlannerCellState: the second replaces the base's fill
// with the accent, the first adds a border on top, except in day views.
void CVizoVisualManagerVS2012::OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect,
                                                        BOOL bWorkTime)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawPlannerAppointment(pDC, pView, rect, bWorkTime);
        return;
    }
    if (m_nPlannerCellState2)
        pDC->FillRect(rect, &m_brAccent);
    else
        CVizoVisualManagerVS2010::OnDrawPlannerAppointment(pDC, pView, rect, bWorkTime);
    if (m_nPlannerCellState1 && !IsDayView(pView))
        pDC->Draw3dRect(rect, m_clrPlannerTodayBorder, m_clrPlannerTodayBorder);
}

// A null DC is not sent to the base here: the fill is skipped, but clrLine and the text colour are
// still delivered.
COLORREF CVizoVisualManagerVS2012::OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect,
                                                        COLORREF& clrLine)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnFillPlannerTimeBar(pDC, pView, rect, clrLine);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC)
        pDC->FillRect(rect, &gd.m_brBarFace);
    clrLine = m_clrPlannerHourLine;
    return gd.m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawPlannerTimeBarLine(pDC, pView, rect);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // The band is always three pixels thick, so a rectangle from 98 to 100 would start its band at
    // 97; the clip cuts that off.
    CVsPlannerClip clip(pDC, rect);
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewSchedule))) {
        CRect rectBand(rect.right - 3, rect.top, rect.right, rect.bottom);
        pDC->FillRect(rectBand, &m_brAccentHighlight);
        // The accent line runs through the middle of the band: with right at 100 the band covers
        // 97 to 99 and the line is at 98.
        VLine(pDC, rect.right - 2, rect.top, rect.bottom, m_clrAccent);
    } else {
        CRect rectBand(rect.left, rect.bottom - 3, rect.right, rect.bottom);
        pDC->FillRect(rectBand, &m_brAccentHighlight);
        HLine(pDC, rect.left, rect.right, rect.bottom - 2, m_clrAccent);
    }
}

int CVizoVisualManagerVS2012::OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnFillPlannerWeekBar(pDC, pView, rect);
    if (pDC)
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return TRUE;
}

void CVizoVisualManagerVS2012::OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnFillPlannerHeader(pDC, pView, rect);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth))) {
        pDC->FillRect(rect, &gd.m_brBarFace);
        return;
    }
    // Fills the header with the day line colour, which stays visible wherever later drawing leaves
    // pixels uncovered.
    pDC->FillSolidRect(rect, GetPlannerDayLineColor(pView));
    if (IsDayView(pView) && rect.left <= 0) {
        // The first column joins the time bar.
        const int n = pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMulti)) ? 2 : 1;
        // The min keeps the strip inside a header narrower than the strip itself.
        pDC->FillRect(CRect(rect.left, rect.top, std::min(rect.right, rect.left + n), rect.bottom), &gd.m_brBarFace);
    }
}

void CVizoVisualManagerVS2012::OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawPlannerHeaderCell(pDC, pView, rect);
        return;
    }
    // The separator reaches two pixels beyond the cell at top and bottom; views other than month
    // get none.
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth)))
        VLine(pDC, rect.right - 1, rect.top - 2, rect.bottom + 2, m_clrPlannerHourLine);
}

void CVizoVisualManagerVS2012::OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnFillPlannerAllDayArea(pDC, pView, rect);
        return;
    }
    // Reserves the last row for the line below. For rows 0 to 19 the fill covers 0 to 18 and the
    // line lands on 19; an area one pixel high draws nothing.
    rect.bottom--;
    if (rect.IsRectEmpty())
        return;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    HLine(pDC, rect.left, rect.right, rect.bottom, m_clrPlannerHourLine);
}

void CVizoVisualManagerVS2012::OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday,
                                                       BOOL bSelected)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawPlannerAllDayCell(pDC, pView, rect, bToday, bSelected);
        return;
    }
    rect.left++;
    if (bSelected && !rect.IsRectEmpty())
        pDC->FillSolidRect(rect, GetPlannerSelectionColor(pView));
    if (bToday) {
        // Takes back the column given up above and grows a pixel up and down: a cell of (10, 5,
        // 50, 25) gets the frame (10, 4, 50, 26). It is drawn after the selection fill so that it
        // stays on top.
        CRect rectToday(rect.left - 1, rect.top - 1, rect.right, rect.bottom + 1);
        pDC->Draw3dRect(rectToday, m_clrPlannerTodayBorder, m_clrPlannerTodayBorder);
    }
}

// The states persist until the next call, as OnDrawPlannerAppointment reads but does not reset
// them. Set them before each cell whose state differs.
void CVizoVisualManagerVS2012::SetPlannerCellState(int nState1, int nState2)
{
    m_nPlannerCellState1 = nState1;
    m_nPlannerCellState2 = nState2;
}

// ---- planner getters ----

// An appointment's frames: the duration bar's and the outline in the accent,
// a selected one's outline black; its fill and text stay the base's, as the
// accent would hide a text on the family's accent selection.
COLORREF CVizoVisualManagerVS2012::GetPlannerViewColors(CVizoPlannerView* pView, BOOL bSelected, BOOL bSecond,
                                                        DWORD dwDrawFlags, COLORREF& clrBack, COLORREF& clr1,
                                                        COLORREF& clr2, COLORREF& clr3, COLORREF& clrText)
{
    // The base runs first because it fills all the reference parameters; only clr2 and clr3 are
    // then overwritten, and the base's return value is replaced by clr2.
    const COLORREF clrResult = CVizoVisualManagerVS2010::GetPlannerViewColors(pView, bSelected, bSecond, dwDrawFlags,
                                                                             clrBack, clr1, clr2, clr3, clrText);
    if (IsReducedColorMode())
        return clrResult;
    clr2 = m_clrPlannerTodayCaption;
    clr3 = bSelected ? RGB(0, 0, 0) : m_clrPlannerTodayCaption;
    return clr2;
}

COLORREF CVizoVisualManagerVS2012::GetPlannerViewBackgroundColor(CVizoPlannerView* pView)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetPlannerViewBackgroundColor(pView);
    // A background set on the view itself wins over the theme's colour.
    if (pView && pView->m_clrBackground != kPlannerUnset)
        return pView->m_clrBackground;
    return m_clrPlannerTodayCaption;
}

COLORREF CVizoVisualManagerVS2012::GetPlannerSeparatorColor(CVizoPlannerView* pView, BOOL bWorkingHours,
                                                            BOOL bHour, BOOL bLastLine)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetPlannerSeparatorColor(pView, bWorkingHours, bHour, bLastLine);
    // The working-hours argument carries flags; bit 4 asks for the default.
    if (bWorkingHours && !(static_cast<UINT>(bWorkingHours) & 0x10))
        return CVizoVisualManagerVS2010::GetPlannerSeparatorColor(pView, bWorkingHours, bHour, bLastLine);
    // Reached for 0 as well as for flagged values: 1 goes to the base, while 0 and 0x11 end here.
    return kPlannerUnset;
}

COLORREF CVizoVisualManagerVS2012::GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    // The theme's colours apply only while the view's back colour is the theme's own m_clrPlanner;
    // any other back colour is left to the base. The working and non-working getters use the same
    // test, so the three stay consistent.
    if (IsReducedColorMode() || GetPlannerBackColor(pView) != m_clrPlanner)
        return CVizoVisualManagerVS2010::GetPlannerHourLineColor(pView, bWorkingHours, bHour);
    if (!bHour)
        return m_clrPlannerHourLine;
    // The hour line is mixed with the fill of the cell it crosses, so it differs between working
    // and non-working hours.
    const COLORREF clr = bWorkingHours ? GetPlannerWorkingColor(pView) : GetPlannerNonWorkingColor(pView);
    return CVizoDrawManager::BlendColors(clr, m_clrPlannerHourLine, 50);
}

COLORREF CVizoVisualManagerVS2012::GetPlannerWorkingColor(CVizoPlannerView* pView)
{
    if (IsReducedColorMode() || GetPlannerBackColor(pView) != m_clrPlanner)
        return CVizoVisualManagerVS2010::GetPlannerWorkingColor(pView);
    return VIZOGetGlobalData().m_clrBarHilite;
}

COLORREF CVizoVisualManagerVS2012::GetPlannerNonWorkingColor(CVizoPlannerView* pView)
{
    if (IsReducedColorMode() || GetPlannerBackColor(pView) != m_clrPlanner)
        return CVizoVisualManagerVS2010::GetPlannerNonWorkingColor(pView);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Blends the same two bar colours in both themes, but with a different weight for dark ones.
    return CVizoDrawManager::BlendColors(gd.m_clrBarHilite, gd.m_clrBarFace, IsDarkTheme() ? 50 : 15);
}

UINT CVizoVisualManagerVS2012::GetPlannerDrawFlags()
{
    return IsReducedColorMode() ? 0 : 0xCE76EB5Cu;
}

int CVizoVisualManagerVS2012::GetPlannerRowExtraHeight()
{
    return IsReducedColorMode() ? 0 : 3;
}

COLORREF CVizoVisualManagerVS2012::GetPlannerSelectionColor(CVizoPlannerView* pView)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetPlannerSelectionColor(pView);
    // OnDrawPlannerAllDayCell fills selected cells with this colour.
    return m_clrAccent;
}

COLORREF CVizoVisualManagerVS2012::GetPlannerDayLineColor(CVizoPlannerView* pView)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetPlannerDayLineColor(pView);
    // Day lines share the hour line's colour, and OnFillPlannerHeader uses it as the header's
    // fill, so a change here shows there too.
    return m_clrPlannerHourLine;
}
