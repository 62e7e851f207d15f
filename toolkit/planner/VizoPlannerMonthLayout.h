// The month view's layout without a window: the dates a grid shows, the day
// cells and week-bar cells for a rectangle, the placement of appointments as
// one-line items (long ones first, keeping their line through a week row),
// and the caption texts of the cells and the week bar. The week view shares
// the item placement.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Rect.h"

#include <functional>
#include <vector>

class CVizoAppointment;

class CVizoPlannerMonthLayout {
public:
    // Dates.
    // The first day of the week that holds date; nFirstDay is 1-based
    // (1 = Sunday). A compressed weekend keeps Saturday beside Sunday, so a
    // Sunday start becomes Monday.
    static COleDateTime GetWeekStartDate(const COleDateTime& date, int nFirstDay, BOOL bCompressWeekend);
    // Days a grid shows for an interval: the whole days between the two dates
    // raised to whole weeks, two to six weeks.
    static int GetIntervalDuration(const COleDateTime& start, const COleDateTime& end);
    // The last shown second of a grid of nDays from dateStart.
    static COleDateTime GetDateEnd(const COleDateTime& dateStart, int nDays);

    // Geometry.
    // One cell per day from dateStart, in date order, week rows of 7 days;
    // with a compressed weekend Saturday takes the upper half of a column
    // and Sunday the lower half.
    static std::vector<CRect> DayRects(const CRect& rectApps, const COleDateTime& dateStart, int nDays,
                                       BOOL bCompressWeekend);
    // One week-bar cell per week row: nBarWidth wide left of rectApps, the
    // height of the row's reference day, below its caption unless bFullHeight.
    static std::vector<CRect> WeekBarRects(const std::vector<CRect>& dayRects, const CRect& rectApps,
                                           BOOL bCompressWeekend, int nBarWidth, int nCaptionHeight,
                                           BOOL bFullHeight);
    // Where a day's items go: the cell below its caption row, one pixel in
    // from each side.
    static CRect DayArea(const CRect& rectCell, int nCaptionHeight);
    // The one "more" icon of a cell: its bottom-right corner.
    static CRect MoreIconRect(const CRect& rectCell, const CSize& sizeIcon);

    // Placement.
    struct PlaceParams {
        int nCaptionHeight = 0;
        int nRowHeight = 0;
        int nStep = 0; // from one line's top to the next
        // The week view lists every day's items in list order: no precedence
        // for long appointments and no line kept across days.
        BOOL bListOnly = FALSE;
    };
    // A long item: all day, or a finish on a later day than the start.
    static BOOL IsLongItem(const CVizoAppointment& app);
    // Places the dragged appointments and the query result in the day cells
    // (index 0 = dateStart), recording each day's rectangle with SetRectDraw;
    // the caller has cleared them (ResetDraw). afterDay runs once per day with
    // the day's date and area, after that day's items are placed. Walks only
    // the days shown, whatever the appointments span.
    static void Place(const std::vector<CVizoAppointment*>& drag, const std::vector<CVizoAppointment*>& query,
                      const COleDateTime& dateStart, const std::vector<CRect>& dayRects, const PlaceParams& params,
                      const std::function<void(const COleDateTime&, const CRect&)>& afterDay = {});

    // Captions.
    using Measure = std::function<int(const CString&)>;
    // The caption of a day cell: the month named on the grid's first cell and
    // on each 1st (and the year on 1 January), shortened until it fits
    // nWidth (the caption rectangle less 4 pixels).
    static CString DayCaptionText(const COleDateTime& date, BOOL bFirstCell, BOOL bShort, BOOL bDayFirst,
                                  int nWidth, const Measure& measure, LCID lcid);
    // The date-range caption of a week-bar cell ("3 - 9 Mar", "Feb 28 - Mar 6");
    // bNumeric writes months as numbers joined by strSeparator.
    static CString WeekRangeText(const COleDateTime& first, const COleDateTime& last, BOOL bDayFirst,
                                 BOOL bNumeric, const CString& strSeparator, LCID lcid);
    // Numeric months once one and a half times the sample range is taller
    // than the week-bar cell.
    static BOOL IsWeekRangeNumeric(int nSampleWidth, int nCellHeight) { return nSampleWidth * 3 > nCellHeight * 2; }
    // The week number of the week from first to last; nFirstDay is the grid's
    // first day of week, 0-based (0 = Sunday).
    static int WeekNumber(const COleDateTime& first, const COleDateTime& last, int nFirstDay);
    // The week-bar style in force: the view's, else the theme's, as 1..3.
    static int EffectiveWeekBarStyle(int nViewStyle, int nThemeStyle);

    // Scrolling: the position a scroll-bar code leads to in nNew; FALSE for
    // codes past SB_BOTTOM, which the views leave alone.
    static BOOL ScrollPosition(UINT nSBCode, UINT nPos, int nCurrent, int nPage, int nRangeEnd, int& nNew);
};
