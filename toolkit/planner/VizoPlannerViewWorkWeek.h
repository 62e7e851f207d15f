// A day view over the working days of a week, from its Monday.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerViewDay.h"

#ifndef VIZO_PLANNER_VIEW_WORK_WEEK_H
#define VIZO_PLANNER_VIEW_WORK_WEEK_H

class CVizoPlannerViewWorkWeek : public CVizoPlannerViewDay {
    DECLARE_DYNCREATE(CVizoPlannerViewWorkWeek)
public:
    explicit CVizoPlannerViewWorkWeek(CVizoPlannerManagerCtrl* pPlanner = nullptr);

    virtual BOOL IsWeekDays() const { return FALSE; }
    COleDateTime CalculateDateStart(const COleDateTime& date) override;
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override { SetDate(start); }
    COleDateTime GetNextDate() const override;
    COleDateTime GetPrevDate() const override;
    void GetAccName(CString& strName) const override { strName = L"Work Week View"; }

    // The control's working days and first day of week (0 = Sunday); the
    // view keeps its own until a control forwards them.
    virtual int GetWorkWeekDays() const { return m_pPlanner ? m_pPlanner->m_nWorkWeekDays : m_nWorkWeekDays; }
    virtual int GetFirstDayOfWeek() const
    {
        return m_pPlanner ? CVizoPlannerManagerCtrl::GetFirstDayOfWeek() : m_nFirstDayOfWeek;
    }
    // Shows the old view's date in its week.
    void OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView) override;
    int m_nWorkWeekDays = 5;
    int m_nFirstDayOfWeek = 0;

protected:
    int GetDaysShown() const;
};

#endif
