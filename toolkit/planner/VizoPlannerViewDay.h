// The day view: a time bar, one column per day, a caption strip and an
// all-day band. The work-week and week-days views change only its dates.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerDayLayout.h"

#include <algorithm>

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
    // Hit codes 0, 1 time bar, 3 captions, 4 band, 6 slots, 9/10 icons, 11-16 appointments.
    int HitTestArea(CPoint point) const override;
    int HitTest(CPoint point) const override;
    COleDateTime GetDateFromPoint(CPoint point) const override;
    BOOL IsDateInSelection(const COleDateTime& date) const override;
    // Snaps both ends to the slot grid (the earlier on a slot's start, the
    // later on a slot's last second) and marks the whole days covered.
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE) override;
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnMouseMove(UINT nFlags, CPoint point) override;
    // Over the band (with its own scroll range) the band scrolls, else the slots.
    BOOL OnMouseWheel(UINT nFlags, short zDelta) override;
    BOOL OnPanGesture(CPoint ptFrom, CPoint ptTo) override;
    void EditAppointment(CVizoAppointment* pApp) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // Activation shows one day and selects its first working slot.
    void OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView) override;
    // Stops the current-time timer.
    void OnDeactivate(CVizoPlannerManagerCtrl* pPlanner) override;
    // Scrolls the band (the header bar) or the slots; TRUE when it moved.
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL EnsureTimeVisible(const COleDateTime& dt, BOOL bPartialOK = FALSE) override;
    BOOL EnsureVisible(const CVizoAppointment* pApp, BOOL bPartialOK = FALSE) override;
    // Modes 0, 1: the first, last shown hour; 2, 3: the control's own first,
    // last working time; 4, 5: the first, last short appointment queried;
    // 6, 7: the earliest, latest time they cover; 8: now; others 00:00.
    BOOL ScrollToTime(int nMode, BOOL bPartialOK = FALSE) override;

protected:
    // Geometry, columns and places in one pass over the query and drag lists.
    void RunLayoutPass(const CRect& rectClient);
    void PlaceDragAppointments(CArray<CVizoAppointment*>& arr, CPoint point) override;
    // The band scrolls on its own: it has a height, a range and the control allows it.
    BOOL CanScrollBand() const;
    // Whole days from the anchor's day to date (the selection of captions and band).
    void SelectDaysTo(const COleDateTime& date, BOOL bRedraw);

public:
    // The shown hours and the time scale: the control's, else the view's own
    // (window-free use).
    virtual int GetFirstShownHour() const
    {
        return m_pPlanner ? std::clamp(static_cast<int>(m_pPlanner->m_dblFirstViewHour), 0, 23) : m_nFirstShownHour;
    }
    virtual int GetLastShownHour() const
    {
        return m_pPlanner ? std::clamp(static_cast<int>(m_pPlanner->m_dblLastViewHour), GetFirstShownHour(), 23)
                          : m_nLastShownHour;
    }
    int GetShownHours() const { return GetLastShownHour() - GetFirstShownHour() + 1; }
    virtual int GetTimeDelta() const { return m_pPlanner ? m_pPlanner->GetTimeDelta() : m_nTimeDelta; }
    int GetMinutesPerSlot() const { return GetTimeDeltaInMinutes(GetTimeDelta()); }
    // Sets the view's own shown hours, clamped to 0-23 with first <= last.
    void SetShownHours(int nFirst, int nLast);
    void SetTimeDelta(int nTimeDelta) { m_nTimeDelta = nTimeDelta < 0 || nTimeDelta > 10 ? 0 : nTimeDelta; }

    // The layout pass over the appointments of the shown dates (in display
    // order) and those dragged over the view, at a base row height; each
    // appointment keeps its places (SetRectDraw, SetVisibleDraw).
    void AdjustLayout(const CRect& rectClient, int nRowHeight, const std::vector<CVizoAppointment*>& apps,
                      const std::vector<CVizoAppointment*>& dragApps = {});

    // The control's first view hour and minute; the view's own until the
    // control forwards them.
    virtual int GetFirstViewHour() const { return m_pPlanner ? m_pPlanner->GetFirstViewHour() : m_nFirstViewHour; }
    virtual int GetFirstViewMinute() const
    {
        return m_pPlanner ? m_pPlanner->GetFirstViewMinute() : m_nFirstViewMinute;
    }
    void SetFirstViewTime(int nHour, int nMinute);

    // The up/down icons' size; the control's image size once it forwards it.
    virtual CSize GetUpDownImageSize() const { return m_pPlanner ? m_pPlanner->GetImageSize() : m_sizeUpDownImage; }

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
    CRect m_rectLayoutClient; // the client rectangle of the last pass
    CRect m_rectLayoutArea;   // the same less the scroll bars
    int m_nBaseRowHeight = 0; // the row height the base pass measured
    bool m_bPlacedByRects = false;

protected:
    int m_nFirstShownHour = 0;
    int m_nLastShownHour = 23;
    int m_nTimeDelta = 0;
    int m_nFirstViewHour = 9;
    int m_nFirstViewMinute = 0;
};

#endif
