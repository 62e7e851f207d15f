// The day view: a time bar, one column per day, a caption strip and an
// all-day band. The work-week and week-days views change only its dates.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerDayLayout.h"

#ifndef VIZO_PLANNER_VIEW_DAY_H
#define VIZO_PLANNER_VIEW_DAY_H

class CVizoPlannerViewDay : public CVizoPlannerView {
    DECLARE_DYNCREATE(CVizoPlannerViewDay)
public:
    explicit CVizoPlannerViewDay(CVizoPlannerManagerCtrl* pPlanner = nullptr);
    ~CVizoPlannerViewDay() override;

    // ---- virtual operations the day view adds, in slot order (the drawing
    // ones sit in the block below)
    virtual int GetFirstVisibleSlot() const { return GetFirstShownHour() * 60 / GetMinutesPerSlot() + m_nVertScrollPos; }
    // The current local time lies within the shown days and hours.
    virtual BOOL IsCurrentTimeVisible() const;

    // Drawing
    virtual void OnDrawCaptions(CDC* pDC, const CRect& rectHeader);
    virtual void OnDrawHeaderAllDay(CDC* pDC, const CRect& rectAllDay);
    virtual void OnDrawTimeLine(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& rectTimeBar, BOOL bShowCurrentTime);
    virtual void OnDrawAppointmentsDuration(CDC* pDC);
    void OnPaint(CDC* pDC, const CRect& rectClient) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date) override;
    void OnDrawUpDownIcons(CDC* pDC) override;
    void DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS) override;
    BOOL IsAppointmentShadowEnabled() const override { return TRUE; }
    // Timer 1974 moves the current-time marker; other ids go to the base.
    BOOL OnTimer(UINT_PTR nIDEvent) override;
    void StartCurrentTimeTimer(BOOL bRedraw);
    void StopCurrentTimeTimer(BOOL bRedraw);
    // End of drawing

    virtual void AddHeaderUpDownRect(BYTE nType, const CRect& rectDay);
    virtual COleDateTime GetNextDate() const;
    virtual COleDateTime GetPrevDate() const;

    // ---- overrides of the base
    COleDateTime CalculateDateStart(const COleDateTime& date) override;
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
    void GetAccName(CString& strName) const override { strName = L"Day View"; }
    void GetCaptionFormatStrings(CStringArray& formats) override;
    using CVizoPlannerView::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void AddUpDownRect(BYTE nType, const CRect& rectDay) override;
    // The time slot holding dt in its day's column; empty outside the view.
    CRect GetDayRect(const COleDateTime& dt) const override;
    CRect GetAppointmentsRect() const override;
    // One slot.
    COleDateTimeSpan GetMinimumSpan() const override { return COleDateTimeSpan(0, 0, GetMinutesPerSlot(), 0); }
    BOOL HasHeaderScrollBar() const override { return TRUE; }
    DROPEFFECT OnDragScroll(DWORD, CPoint) override { return DROPEFFECT_SCROLL; }
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Activation shows one day and selects its first working slot.
    void OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView) override;
    // Scrolls the band (the header bar) or the slots; TRUE when it moved.
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL EnsureTimeVisible(const COleDateTime& dt, BOOL bPartialOK = FALSE) override;

    // The shown hours and the time scale; the control's once it forwards them.
    virtual int GetFirstShownHour() const { return m_nFirstShownHour; }
    virtual int GetLastShownHour() const { return m_nLastShownHour; }
    int GetShownHours() const { return GetLastShownHour() - GetFirstShownHour() + 1; }
    virtual int GetTimeDelta() const { return m_nTimeDelta; }
    int GetMinutesPerSlot() const { return GetTimeDeltaInMinutes(GetTimeDelta()); }
    // Sets the shown hours, clamped to 0-23 with first <= last.
    void SetShownHours(int nFirst, int nLast);
    void SetTimeDelta(int nTimeDelta) { m_nTimeDelta = nTimeDelta < 0 || nTimeDelta > 10 ? 0 : nTimeDelta; }

    // The layout pass over the appointments of the shown dates (in display
    // order) and those dragged over the view, at a base row height; each
    // appointment keeps its places (SetRectDraw, SetVisibleDraw).
    void AdjustLayout(const CRect& rectClient, int nRowHeight, const std::vector<CVizoAppointment*>& apps,
                      const std::vector<CVizoAppointment*>& dragApps = {});

    // The control's first view hour and minute; the view's own until the
    // control forwards them.
    virtual int GetFirstViewHour() const { return m_nFirstViewHour; }
    virtual int GetFirstViewMinute() const { return m_nFirstViewMinute; }
    void SetFirstViewTime(int nHour, int nMinute);

    // The up/down icons' size; the control's image size once it forwards it.
    virtual CSize GetUpDownImageSize() const { return m_sizeUpDownImage; }

    CRect m_rectTimeBar;
    int m_nHeaderHeight = 0;
    int m_nHeaderAllDayHeight = 0;
    std::vector<CRect> m_HeaderUpRects;
    std::vector<CRect> m_HeaderDownRects;
    COleDateTime m_dtCurrentTime{0.0};
    UINT_PTR m_nCurrentTimeTimer = 0;
    std::vector<BOOL> m_arSelectedDays;
    CSize m_sizeUpDownImage{0, 0};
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
