/*
 * Answers small painting questions by calculating on the values passed in, with no drawing and no
 * stored state. GetPartSlots turns an appointment's times into slot numbers of the kind
 * GetDurationPiece maps to pixels; the other functions stand alone.
 */
#include "VizoPlannerDayPaint.h"

#include "VizoPlannerDates.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;

namespace VizoPlannerDayPaint {

HourLabel GetHourLabel(int nHour, int nSlotsPerHour, BOOL bBigHours, BOOL b24, const CString& strSeparator,
                       const CString& strAM, const CString& strPM, BOOL bFirst)
{
    HourLabel label;
    // Hours from 24 up wrap into the next day: in 12-hour form 24 shows as 12 with strAM, and 25
    // as 1.
    const int h = nHour > 23 ? nHour - 24 : nHour;
    int nShown = h;
    if (!b24)
        nShown = (h == 0 || h == 12) ? 12 : (h > 12 ? h - 12 : h);
    // The designator marks noon and midnight, and the first hour shown so
    // the reader knows the half of the day the bar starts in.
    const bool bTwelve = !b24 && nShown == 12;
    const CString& strDesignator = h >= 12 ? strPM : strAM;
    if (nSlotsPerHour > 1 || bBigHours) {
        const bool bDesignator = !b24 && (bTwelve || bFirst);
        if (bDesignator)
            label.strMinutes = strDesignator;
        else if (!bBigHours)
            label.strMinutes = L"00";
        label.strHour.Format(L"%d", nShown);
        return label;
    }
    label.bSingle = TRUE;
    if (bTwelve)
        label.strHour.Format(L"12 %s", static_cast<LPCTSTR>(strDesignator));
    else
        label.strHour.Format(L"%2d%s00", nShown, static_cast<LPCTSTR>(strSeparator));
    return label;
}

BOOL IsWorkingSlot(int nAnswer, BOOL bWeekend, int nSlot, int nWorkFirstSlot, int nWorkEndSlot)
{
    const bool bInHours = nSlot >= nWorkFirstSlot && nSlot < nWorkEndSlot;
    switch (nAnswer) {
    case 1: return FALSE;
    case 2: return TRUE;
    case 3: return bInHours;
    default: return !bWeekend && bInHours;
    }
}

BOOL IsWholeDaySelection(const COleDateTime& dtSel1, const COleDateTime& dtSel2)
{
    // Half a second of tolerance absorbs the rounding of times held as fractions of a day. Only
    // the time of day is compared, so a selection over several days also qualifies.
    const double t1 = TimeOfDay(dtSel1) * 86400.0, t2 = TimeOfDay(dtSel2) * 86400.0;
    auto midnight = [](double t) { return t < 0.5 || t > 86399.5; };
    auto lastSecond = [](double t) { return std::fabs(t - 86399.0) < 0.5; };
    return (midnight(t1) && lastSecond(t2)) || (midnight(t2) && lastSecond(t1));
}

CRect GetDurationPiece(const CRect& rectStrip, double dblStartSlot, double dblFinishSlot, int nMinHeight)
{
    CRect rect = rectStrip;
    const double first = std::floor(dblStartSlot);
    const double last = std::ceil(dblFinishSlot);
    if (last - first <= 0.0 || rect.Height() <= 0)
        return rect;
    // With a strip from 0 to 60 and slots 18.5 to 20.25, the strip stands for slots 18 to 21 at 20
    // pixels each, so the piece runs from 10 to 45.
    const double dblSlot = rect.Height() / (last - first);
    rect.top += static_cast<int>(std::lround((dblStartSlot - first) * dblSlot));
    rect.bottom -= static_cast<int>(std::lround((last - dblFinishSlot) * dblSlot));
    if (rect.Height() < nMinHeight) {
        // Grows downwards first, then moves up if it leaves the strip: 58 to 60 with a minimum of
        // 5 becomes 58 to 63, then 55 to 60.
        rect.bottom = rect.top + nMinHeight;
        if (rect.bottom > rectStrip.bottom)
            rect.OffsetRect(0, rectStrip.bottom - rect.bottom);
        if (rect.top < rectStrip.top)
            rect.top = rectStrip.top;
    }
    return rect;
}

void GetPartSlots(const COleDateTime& dtStart, const COleDateTime& dtFinish, const COleDateTime& date,
                  int nMinutesPerSlot, double& dblStartSlot, double& dblFinishSlot)
{
    const double mps = nMinutesPerSlot > 0 ? nMinutesPerSlot : 60;
    const long day = SerialOf(date);
    // Time outside the day is cut to 0 and 1440 minutes; a start at 09:15 with 30-minute slots
    // gives 555 / 30 = 18.5.
    const double startMinutes = SerialOf(dtStart) < day ? 0.0 : std::round(TimeOfDay(dtStart) * 1440.0);
    const double finishMinutes = SerialOf(dtFinish) > day ? 1440.0 : std::round(TimeOfDay(dtFinish) * 1440.0);
    dblStartSlot = startMinutes / mps;
    dblFinishSlot = finishMinutes / mps;
}

int GetCurrentTimeY(int y0, const COleDateTime& dtNow, int nFirstShownHour, int nSlotsPerHour, int nRowHeight)
{
    // Seconds are ignored. At 10:30, with first hour 8, two slots an hour and rows of 20, the
    // marker lies 100 pixels below y0.
    const double hours = dtNow.GetMinute() / 60.0 + dtNow.GetHour() - nFirstShownHour;
    return y0 + static_cast<int>(std::lround(hours * nSlotsPerHour * nRowHeight));
}

// The shares match the 5:4 line heights in AdjustGeometry: rows of 20 with 0x800000 and 0x200000
// give a header of 45, and 4/9 of it leaves 20 for the upper line.
int GetCaptionUpperHeight(int nCellHeight, DWORD dwDrawFlags)
{
    const bool bBig = (dwDrawFlags & 0x200000u) != 0;        // the number's line is big
    const bool bHeaderBig = (dwDrawFlags & 0x4000000u) != 0; // the name's line is big
    if (bHeaderBig && !bBig)
        return nCellHeight * 5 / 9;
    if (bBig && !bHeaderBig)
        return nCellHeight * 4 / 9;
    return nCellHeight / 2;
}

} // namespace VizoPlannerDayPaint
