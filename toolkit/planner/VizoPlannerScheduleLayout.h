// The schedule view's geometry without a window: the time scale, the strips,
// the resource bands, the scroll ranges, the conversions between points and
// dates, and the placing and stacking of the appointment bars. The schedule
// view feeds it its fields and keeps the results.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Rect.h"

#include <vector>

class CVizoAppointment;

class CVizoPlannerScheduleLayout {
public:
    // The time scale: D days of S slots from the first to the last view hour.
    struct Scale {
        int nDays = 1;       // D
        int nMinutes = 60;   // M, minutes per slot
        int nFirstHour = 0;  // F
        int nLastHour = 23;  // L
        int nSlotWidth = 0;  // pixels per slot
        int Hours() const { return nLastHour - nFirstHour + 1; }
        int SlotsPerHour() const { return 60 / nMinutes; }
        int SlotsPerDay() const { return Hours() * 60 / nMinutes; }
        int DayWidth() const { return nSlotWidth * SlotsPerDay(); }
        // Can pass an int for a range of many years.
        long long TotalWidth() const { return static_cast<long long>(DayWidth()) * nDays; }
    };

    // Whole days from start to end, plus one; at least 1.
    static int CountDays(const COleDateTime& dateStart, const COleDateTime& dateEnd);

    // The time bar: 3 rows with the band of duration marks, else 1.5.
    static int TimeBarHeight(int nRowHeight, BOOL bShowDuration);
    // The day-caption header for the draw flags (big captions, two rows).
    static int HeaderHeight(int nRowHeight, DWORD dwDrawFlags);
    // The width the slots get across the area less a scroll bar, raised to
    // the minimum: half a row with day slots, else the time bar's height.
    static int SlotWidth(int nAreaWidth, int nScrollBarWidth, const Scale& scale, int nRowHeight,
                         int nTimeBarHeight, BOOL bTimeDeltaDay);
    // The resource-caption column: a seventh of the client; empty without resources.
    static CRect ResourceColumn(const CRect& rectClient, int nResources);
    // D columns one day wide from the area's left, unscrolled.
    static std::vector<CRect> DayColumns(const CRect& rectApps, int nDayWidth, int nDays);
    // The bands of N resources in one day column: the column's height shared
    // (halves up), the last reaching the bottom, unless a band would hold
    // fewer than 4 rows: then 4 rows each and the bands run past the column.
    static std::vector<CRect> Bands(const CRect& column, int nResources, int nRowHeight);

    struct ScrollRange {
        int nPos = 0;
        int nTotal = 0;
        int nPage = 0;
    };
    // Over all days, in pixels.
    static ScrollRange HorzScroll(long long nTotalWidth, const CRect& rectApps, int nPos);
    // Two or more resources: down to the last resource's first band bottom.
    static ScrollRange VertScrollBands(int nLastBandBottom, const CRect& rectApps, int nPos);
    // One resource or none: over the extent of the placed bars (empty ones ignored).
    static ScrollRange VertScrollBars(const std::vector<CRect>& bars, int nRowHeight, const CRect& rectApps, int nPos);
    // A scroll-bar code applied to a range with a step; FALSE for codes that
    // do not scroll. bTrack: nTrackPos comes from a scroll bar (and is then
    // rounded down to a step unless it is the last position).
    static BOOL ScrollPosition(UINT nSBCode, int nTrackPos, BOOL bTrack, const ScrollRange& range, int nStep,
                               int& nNewPos);

    // What the view's fields give the conversions.
    struct Frame {
        CRect rectResources;
        CRect rectApps;
        CRect rectTimeBar;
        int nHeaderHeight = 0;
        int nHorzScrollPos = 0;
        COleDateTime dateStart;
        COleDateTime dateEnd;
        Scale scale;
    };
    // The date and slot under a point: the zero date on the caption column,
    // the day at midnight on the header, never a day after the last.
    static COleDateTime DateFromPoint(CPoint pt, const Frame& frame);
    // The slot at a date's time in its day column, full column height; empty
    // outside the shown days and hours or without one column per day.
    static CRect SlotRect(const COleDateTime& date, const Frame& frame, const std::vector<CRect>& viewRects);
    // The x of a time within the shown days and hours, unscrolled (halves up);
    // FALSE outside them.
    static BOOL TimeToX(const COleDateTime& date, const Frame& frame, const std::vector<CRect>& viewRects, int& x);
    // Areas only (0, 1, 3, 5, 6, 9, 10); the corner above the caption column is 0.
    static int HitTestArea(CPoint pt, const Frame& frame, int nLastColumnRight, const std::vector<CRect>& upRects,
                           const std::vector<CRect>& downRects, BOOL bIcons);

    // One row of bands; with no resources one default band per day taking
    // every appointment.
    struct Resource {
        UINT nID = 0;
        std::vector<CRect> bands; // per day, unscrolled
    };
    struct PlaceParams {
        COleDateTime dateStart;
        COleDateTime dateEnd;
        Scale scale;
        int nRowHeight = 20;
        int nMinWidth = 3; // W0
        int nHorzScrollPos = 0;
        int nVertScrollPos = 0;
        int nAppsLeft = 0;
        BOOL bDefaultResource = FALSE; // the one resource takes every appointment
    };
    struct Bar {
        const CVizoAppointment* pApp = nullptr;
        size_t nIndex = 0;     // in the list placed
        size_t nResource = 0;  // index into the resources
        CRect rect;
    };
    // Places one list (grouped by resource, as the control sorts it): the bar
    // from start to finish across the days, stacked into the first free row
    // of the band in list order. Appointments of no listed resource get no bar.
    static std::vector<Bar> Place(const std::vector<const CVizoAppointment*>& apps,
                                  const std::vector<Resource>& resources, const PlaceParams& params);

    // A bar clipped by the band (or area): wholly inside and above the area's
    // bottom with bFull, else more than a pixel high.
    static BOOL IsBarVisible(const CRect& bar, const CRect& clip, const CRect& rectArea, BOOL bFull);
    // The icon kind for a hidden bar over a day's rectangle: 1 above, 2 below.
    static BYTE UpDownKind(const CRect& bar, const CRect& rect, BOOL bFull);

    // One hour label of the time bar: the number (and its suffix for
    // two-part labels).
    struct HourLabel {
        CString strText;   // one-part text, or the hour number
        CString strSuffix; // two-part only; may be empty
        BOOL bTwoPart = FALSE;
    };
    struct LabelStyle {
        BOOL b24Hour = TRUE;
        CString strAM; // lower case
        CString strPM;
        CString strTimeSeparator = L":";
        BOOL bTwoPart = FALSE;    // more than one slot per hour, or big hours
        BOOL bBigHours = FALSE;   // draw flag 0x40000000: no "00" suffix
        BOOL bTimeDeltaDay = FALSE;
    };
    static HourLabel FormatHourLabel(int nHour, BOOL bFirstVisible, const LabelStyle& style);
    // The duration marks' rows in the time bar's lower band: [top, bottom).
    static void DurationMarkSpan(const CRect& rectTimeBar, int nRowHeight, int& nTop, int& nBottom);

    // The selection end after an arrow key: a slot back or on, across days,
    // kept within the first day's F:00 and the last day's L:(60 - M).
    static COleDateTime StepSlot(const COleDateTime& date, BOOL bForward, const Scale& scale,
                                 const COleDateTime& dateStart, const COleDateTime& dateEnd);
    // The pixel of a slot start from the first day's F:00, for scrolling it into view.
    static long long SlotOffset(const COleDateTime& date, const Scale& scale, const COleDateTime& dateStart);
};
