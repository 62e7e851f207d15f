// The day family's layout pass without a window: the geometry of the time
// bar, caption strip and all-day band, the day columns, the placement of
// short appointments side by side and of long ones in band rows, and the
// caption formats. The day views feed it and keep its results.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Rect.h"

#include <functional>
#include <vector>

class CVizoAppointment;

class CVizoPlannerDayLayout {
public:
    // What the view's settings give the pass.
    struct Params {
        int nMinutesPerSlot = 60;
        int nRowHeight = 20;
        int nFirstVisibleSlot = 0;  // slots from 00:00 to the first row shown
        int nGap = 3;               // DPI(3): before an overlapping column
        BOOL bNoDayDuration = FALSE; // draw flag 0x100
        int nHeaderHeight = 0;      // the caption strip in pixels
        int nHeaderScrollPos = 0;
    };

    // One rectangle of an appointment: a day column (short ones) or a run of
    // columns nDay..nDayLast in the band (long ones).
    struct Part {
        int nDay = 0;
        int nDayLast = 0;
        CRect rect;
        BOOL bVisible = FALSE;
    };

    struct Placed {
        const CVizoAppointment* pApp = nullptr;
        BOOL bLong = FALSE;
        std::vector<Part> parts;
    };

    // The columns of nDays days across rectApps; the last takes the rounding.
    static std::vector<CRect> ColumnRects(const CRect& rectApps, int nDays);

    // The band rows the long appointments need over nDays days from dateStart
    // (at least 1).
    static int CountBandRows(const std::vector<const CVizoAppointment*>& apps, const COleDateTime& dateStart,
                             int nDays);

    // Places one source list in the columns (index 0 = dateStart). Lists of
    // another source are placed by another call: they never share columns.
    static std::vector<Placed> Place(const std::vector<const CVizoAppointment*>& apps,
                                     const COleDateTime& dateStart, const std::vector<CRect>& columns,
                                     const Params& params);

    // Marks each part visible: long ones against the band above rectApps
    // (always wholly), short ones against rectApps (wholly or partly).
    static void CheckVisible(std::vector<Placed>& placed, const CRect& rectApps, int nBandHeight,
                             BOOL bFullVisibleOnly);

    // More above (1) and more below (2) for one day: hidden parts of the
    // band (bBand) or of the slot area, tested against rectArea.
    static BYTE GetUpDownFlags(const std::vector<Placed>& placed, int nDay, const CRect& rectArea, BOOL bBand);

    // A scroll position after a scroll-bar code; the same position for codes
    // past SB_BOTTOM. Clamped to 0 .. total - page + 1.
    static int ScrollPosition(UINT nSBCode, UINT nPos, int nCurrent, int nTotal, int nPage);

    // The geometry of the areas for a client rectangle.
    struct Geometry {
        CRect rectTimeBar;
        CRect rectApps;
        int nHeaderHeight = 0;
        int nHeaderAllDayHeight = 0;
        int nRowHeight = 0;
        int nHeaderScrollTotal = 0;
        int nHeaderScrollPage = 1;
    };
    static Geometry AdjustGeometry(const CRect& rectClient, int nRowHeight, int nSlots, int nBandRows,
                                   BOOL bTimeBarNarrow, DWORD dwDrawFlags, BOOL bHeaderScrolling, int nDPI5);

    // The candidate caption formats, longest first.
    static void GetCaptionFormatStrings(CStringArray& formats, DWORD dwDrawFlags, BOOL bDayMonthOrder,
                                        const CString& strDateSeparator);

    // The first format whose caption fits every column, else the last;
    // measure gives a text's width in pixels.
    static CString ChooseCaptionFormat(const CStringArray& formats, const std::vector<COleDateTime>& days,
                                       const std::vector<int>& columnWidths, DWORD dwDrawFlags,
                                       const std::function<int(const CString&)>& measure);
};
