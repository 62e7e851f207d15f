// The planner control and its views, as far as the visual manager reads
// them: the background colours, the drawing style and the kinds of view.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Rect.h"
#include "Wnd.h"
#include "VizoPlannerManagerCtrl.h"

#include <vector>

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

    // Dates: the first day shown for a date, moving to it, the next and
    // previous periods.
    virtual COleDateTime CalculateDateStart(const COleDateTime& date) { return date; }
    virtual void SetDate(const COleDateTime& date);
    virtual COleDateTime GetNextDate() const { return m_DateStart; }
    virtual COleDateTime GetPrevDate() const { return m_DateStart; }
    virtual CString GetAccName() const { return CString(); }
    // The control's draw flags; none until a control supplies them.
    virtual DWORD GetDrawFlags() const { return 0; }
    virtual void GetCaptionFormatStrings(CStringArray& formats) { formats.RemoveAll(); }

    const COleDateTime& GetDate() const { return m_Date; }
    const COleDateTime& GetDateStart() const { return m_DateStart; }
    const COleDateTime& GetDateEnd() const { return m_DateEnd; }
    // Whole days shown, from m_DateStart to m_DateEnd.
    int GetShownDays() const;

    CVizoPlannerManagerCtrl* m_pPlanner;
    COLORREF m_clrBackground = 0xFF000000u; // 0xFF000000: none

    CRect m_rectApps;
    int m_nRowHeight = 0;
    int m_nHeaderScrollPos = 0, m_nHeaderScrollTotal = 0, m_nHeaderScrollPage = 0;
    int m_nVertScrollPos = 0, m_nVertScrollTotal = 0, m_nVertScrollPage = 0;
    COleDateTime m_Date{0.0};
    COleDateTime m_DateStart{0.0};
    COleDateTime m_DateEnd{0.0};
    COleDateTime m_SelStart{0.0};
    COleDateTime m_SelEnd{0.0};
    std::vector<CRect> m_ViewRects;
    std::vector<CRect> m_UpRects;
    std::vector<CRect> m_DownRects;
    CString m_strCaptionFormat;
};

// The looks reach every view kind through this header.
#include "VizoPlannerViewDay.h"
#include "VizoPlannerViewWorkWeek.h"
#include "VizoPlannerViewWeekDays.h"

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
