// One day on one page, laid out like the day view: a time bar, a grid of
// time rows between the print hours, an all-day band above it, and
// overlapping appointments side by side.
#pragma once

#include "VizoPlannerPrint.h"

class CVizoPlannerPrintDay : public CVizoPlannerPrint {
    DECLARE_DYNCREATE(CVizoPlannerPrintDay)
public:
    CVizoPlannerPrintDay() = default;

    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    using CVizoPlannerPrint::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisibleOnly) override;
    void OnDrawPageHeader(CDC* pDC) override;
    void OnPaint(CDC* pDC) override;
    void DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    using CVizoPlannerPrint::OnDrawHeader;
    // The day-caption strip (several days only).
    virtual void OnDrawHeader(CDC* pDC, const CRect& rect);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& rect);
    // The duration strips of long appointments with a duration colour.
    virtual void OnDrawAppointmentsDuration(CDC* pDC);

    int GetFirstPrintSlot() const;
    int GetPrintHourCount() const;
    // Minutes per grid row.
    int GetMinutesPerSlot() const;
    // Rows from the first to the last print hour.
    int GetSlotCount() const;
    // The time bar's label of an hour at one row an hour (" 9:00", "12 pm").
    static CString GetHourText(int nHour);

    CRect m_rectTimeBar;
    int m_nHeaderHeight = 0;
    int m_nAllDayHeight = 0;
    // Scale index of the grid; nothing changes it, so rows are 60 minutes.
    int m_TimeDelta = 0;

protected:
    BOOL IsLong(const CVizoAppointment* pApp) const;
    void PlaceOverlaps(const COleDateTime& date, const CRect& column, std::vector<CVizoAppointment*>& day);
    void PlaceLongAppointments(const std::vector<CVizoAppointment*>& arLong);
};
