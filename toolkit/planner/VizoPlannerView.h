// The planner control and its views, as far as the visual manager reads
// them: the background colours, the drawing style and the kinds of view.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Wnd.h"
#include "VizoPlannerManagerCtrl.h"

class CVizoAppointment;

class CVizoPlannerView : public CObject {
    DECLARE_DYNAMIC(CVizoPlannerView)
public:
    explicit CVizoPlannerView(CVizoPlannerManagerCtrl* pPlanner = nullptr) : m_pPlanner(pPlanner) {}
    CVizoPlannerManagerCtrl* GetPlanner() const { return m_pPlanner; }

    // Shared date helpers (window-free).
    // The date with a picture of d, M and y runs; dates the system cannot
    // write (invalid, before 1601) are written here.
    static CString FormatDate(const COleDateTime& date, LPCTSTR lpszPicture, LCID lcid);
    // An all-day appointment covers its days; a timed one its start day and
    // the days its finish lies after the midnight of.
    static BOOL IsAppointmentInDate(const CVizoAppointment& app, const COleDateTime& date);
    static BOOL IsOneDay(const COleDateTime& date1, const COleDateTime& date2);
    // The last day on or before date that is nFirstDayOfWeek (1 = Sunday).
    static COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDayOfWeek);
    // Minutes per slot of a scale index (60, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1; others 60).
    static int GetTimeDeltaInMinutes(int nTimeDelta);
    // The user locale's separators, designators and orders.
    static CString GetDateSeparator();
    static CString GetTimeSeparator();
    static CString GetAMPMDesignator(BOOL bAM);
    static BOOL Is24HourFormat();
    static BOOL IsDayMonthOrder();
    static BOOL IsDayLeadingZero();
    // "10 Mar   9:30am - 12:00pm" (the end's date only when it is another day).
    static CString GetDateIntervalText(const COleDateTime& start, const COleDateTime& end);

    CVizoPlannerManagerCtrl* m_pPlanner;
    COLORREF m_clrBackground = 0xFF000000u; // 0xFF000000: none
};

class CVizoPlannerViewDay : public CVizoPlannerView {
    DECLARE_DYNAMIC(CVizoPlannerViewDay)
public:
    using CVizoPlannerView::CVizoPlannerView;
};

class CVizoPlannerViewWorkWeek : public CVizoPlannerViewDay {
    DECLARE_DYNAMIC(CVizoPlannerViewWorkWeek)
public:
    using CVizoPlannerViewDay::CVizoPlannerViewDay;
};

class CVizoPlannerViewMulti : public CVizoPlannerViewDay {
    DECLARE_DYNAMIC(CVizoPlannerViewMulti)
public:
    using CVizoPlannerViewDay::CVizoPlannerViewDay;
};

class CVizoPlannerViewSchedule : public CVizoPlannerViewDay {
    DECLARE_DYNAMIC(CVizoPlannerViewSchedule)
public:
    using CVizoPlannerViewDay::CVizoPlannerViewDay;
};

class CVizoPlannerViewWeek : public CVizoPlannerView {
    DECLARE_DYNAMIC(CVizoPlannerViewWeek)
public:
    using CVizoPlannerView::CVizoPlannerView;
};

class CVizoPlannerViewMonth : public CVizoPlannerView {
    DECLARE_DYNAMIC(CVizoPlannerViewMonth)
public:
    using CVizoPlannerView::CVizoPlannerView;
};
