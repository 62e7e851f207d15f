// The day family's painting decisions without a device context: the time
// bar's hour texts, which slots count as working, where the duration strip
// is coloured, where the current-time marker lies and how a two-line
// caption splits its cell. The day view's painter asks these and draws.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Rect.h"

namespace VizoPlannerDayPaint {

// The texts of one hour in the time bar.
struct HourLabel {
    CString strMinutes; // drawn centred in the minutes column; empty: nothing there
    CString strHour;    // the number (or, with bSingle, the whole text)
    BOOL bSingle = FALSE; // one text right-aligned and centred in the hour's rectangle
};

// nHour may run past 23 (the next day's first hours); b24 the locale's
// 24-hour form; strAM/strPM the designators already lower-cased; bFirst the
// first label the bar draws.
HourLabel GetHourLabel(int nHour, int nSlotsPerHour, BOOL bBigHours, BOOL b24, const CString& strSeparator,
                       const CString& strAM, const CString& strPM, BOOL bFirst);

// Whether slot k of a day counts as working. nAnswer is the owner's answer
// to the colour query: 1 never, 2 always, 3 inside the working slots even on
// a weekend, anything else inside them on a working day.
BOOL IsWorkingSlot(int nAnswer, BOOL bWeekend, int nSlot, int nWorkFirstSlot, int nWorkEndSlot);

// A selection running from a midnight to 23:59:59 (either order) shows in
// the all-day band, not in the slots.
BOOL IsWholeDaySelection(const COleDateTime& dtSel1, const COleDateTime& dtSel2);

// The coloured piece of a part's duration strip. dblStartSlot and
// dblFinishSlot are the part's start and finish in slots from its day's
// 00:00 (fractions where the time lies inside a slot); the strip spans the
// part's whole slots. At least nMinHeight high, kept inside the strip.
CRect GetDurationPiece(const CRect& rectStrip, double dblStartSlot, double dblFinishSlot, int nMinHeight);

// The start and finish, in slots from 00:00 of the part's day, of the part
// of an appointment shown on date.
void GetPartSlots(const COleDateTime& dtStart, const COleDateTime& dtFinish, const COleDateTime& date,
                  int nMinutesPerSlot, double& dblStartSlot, double& dblFinishSlot);

// The row of the current-time marker: y0 is the line above the first shown
// hour.
int GetCurrentTimeY(int y0, const COleDateTime& dtNow, int nFirstShownHour, int nSlotsPerHour, int nRowHeight);

// The height of the upper (weekday-name) part of a two-line caption cell.
int GetCaptionUpperHeight(int nCellHeight, DWORD dwDrawFlags);

} // namespace VizoPlannerDayPaint
