// The week view's layout without a window: six cells in two columns of
// three rows, the weekend sharing one cell, and where the arrow keys lead.
// Its items are placed by the month layout's plain list placement.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Rect.h"

#include <vector>

class CVizoPlannerWeekLayout {
public:
    // The week's first weekday, 0-based (0 = Sunday): a week never starts on
    // a Sunday, so that Saturday and Sunday share a cell.
    static int FirstWeekDay(int nFirstDayOfWeek) { return nFirstDayOfWeek <= 0 || nFirstDayOfWeek > 6 ? 1 : nFirstDayOfWeek; }
    // The first day of the week that holds date.
    static COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDayOfWeek);
    // Seven day rectangles in date order: the cells down the left column,
    // then down the right; Saturday's cell splits, Saturday above Sunday.
    static std::vector<CRect> DayRects(const CRect& rectApps, int nFirstDayOfWeek);
    // The cell (0..5) Saturday and Sunday share.
    static int SplitCell(int nFirstDayOfWeek) { return 6 - FirstWeekDay(nFirstDayOfWeek); }
    // Arrow Left or Right from the day nTarget of the week from nWeekStart
    // (serial days): three days across, one more when that leaves the week,
    // so the row stays the same.
    static long ArrowAcross(long nTarget, long nWeekStart, BOOL bRight);
};
