// The day view: a time bar, one column per day, a caption strip and an
// all-day band. The work-week and week-days views change only its dates.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerDayLayout.h"

#ifndef VIZO_PLANNER_VIEW_DAY_H
#define VIZO_PLANNER_VIEW_DAY_H

class CVizoPlannerViewDay : public CVizoPlannerView {
    DECLARE_DYNAMIC(CVizoPlannerViewDay)
public:
    explicit CVizoPlannerViewDay(CVizoPlannerManagerCtrl* pPlanner = nullptr);

    COleDateTime CalculateDateStart(const COleDateTime& date) override;
    void SetDate(const COleDateTime& date) override;
    virtual void SetDateInterval(const COleDateTime& start, const COleDateTime& end);
    COleDateTime GetNextDate() const override;
    COleDateTime GetPrevDate() const override;
    CString GetAccName() const override { return L"Day View"; }
    void GetCaptionFormatStrings(CStringArray& formats) override;

    // The shown hours and the time scale; the control's once it forwards them.
    virtual int GetFirstShownHour() const { return m_nFirstShownHour; }
    virtual int GetLastShownHour() const { return m_nLastShownHour; }
    int GetShownHours() const { return GetLastShownHour() - GetFirstShownHour() + 1; }
    virtual int GetTimeDelta() const { return m_nTimeDelta; }
    int GetMinutesPerSlot() const { return GetTimeDeltaInMinutes(GetTimeDelta()); }
    int GetFirstVisibleSlot() const { return GetFirstShownHour() * 60 / GetMinutesPerSlot() + m_nVertScrollPos; }
    // Sets the shown hours, clamped to 0-23 with first <= last.
    void SetShownHours(int nFirst, int nLast);
    void SetTimeDelta(int nTimeDelta) { m_nTimeDelta = nTimeDelta < 0 || nTimeDelta > 10 ? 0 : nTimeDelta; }

    // The layout pass over the appointments of the shown dates (in display
    // order) and those dragged over the view, at a base row height; each
    // appointment keeps its places (SetRectDraw, SetVisibleDraw).
    void AdjustLayout(const CRect& rectClient, int nRowHeight, const std::vector<CVizoAppointment*>& apps,
                      const std::vector<CVizoAppointment*>& dragApps = {});
    // The time slot holding dt in its day's column; empty outside the view.
    CRect GetDayRect(const COleDateTime& dt) const;
    CRect GetAppointmentsRect() const;

    // Activation shows one day and selects its first working slot.
    virtual void OnActivate(const CVizoPlannerView* pOldView);
    // The control's first view hour and minute; the view's own until the
    // control forwards them.
    virtual int GetFirstViewHour() const { return m_nFirstViewHour; }
    virtual int GetFirstViewMinute() const { return m_nFirstViewMinute; }
    void SetFirstViewTime(int nHour, int nMinute);
    // One slot.
    COleDateTimeSpan GetMinimumSpan() const { return COleDateTimeSpan(0, 0, GetMinutesPerSlot(), 0); }

    // Scrolling moves the position only; TRUE when it changed and the view
    // must be laid out again.
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, BOOL bHeader);
    virtual BOOL EnsureTimeVisible(const COleDateTime& dt, BOOL bPartialOK);

    // The up/down icons' size; the control's image size once it forwards it.
    virtual CSize GetUpDownImageSize() const { return m_sizeUpDownImage; }
    void AddUpDownRect(BYTE nType, const CRect& rectDay);
    void AddHeaderUpDownRect(BYTE nType, const CRect& rectDay);

    CSize m_sizeUpDownImage{0, 0};
    CRect m_rectTimeBar;
    int m_nHeaderHeight = 0;
    int m_nHeaderAllDayHeight = 0;
    std::vector<BOOL> m_arSelectedDays;
    std::vector<CRect> m_HeaderUpRects;
    std::vector<CRect> m_HeaderDownRects;
    // What the last pass placed, per source list.
    std::vector<CVizoPlannerDayLayout::Placed> m_arPlaced;
    std::vector<CVizoPlannerDayLayout::Placed> m_arPlacedDrag;

protected:
    int m_nFirstShownHour = 0;
    int m_nLastShownHour = 23;
    int m_nTimeDelta = 0;
    int m_nFirstViewHour = 9;
    int m_nFirstViewMinute = 0;
};

#endif
