// A grid of whole weeks, one cell per day with the day's appointments as
// one-line items, day-of-week captions above and an optional week bar left
// of it. Saturday and Sunday share a column while the weekend is compressed.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"

#ifndef VIZO_PLANNER_VIEW_MONTH_H
#define VIZO_PLANNER_VIEW_MONTH_H

class CVizoPlannerViewMonth : public CVizoPlannerView {
    DECLARE_DYNCREATE(CVizoPlannerViewMonth)
public:
    explicit CVizoPlannerViewMonth(CVizoPlannerManagerCtrl* pPlanner = nullptr);

    COleDateTime CalculateDateStart(const COleDateTime& date) override;
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE) override;
    int GetWeekFromPoint(CPoint point) const override;
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
    void SetCompressWeekend(BOOL bCompress) override;
    BOOL IsCompressWeekend() const override { return m_bCompressWeekend; }
    void SetShowEndTime(BOOL bShow) override;
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void SetShowTimeAsIcons(BOOL bShow) override;
    BOOL IsShowTimeAsIcons() const override { return m_bShowTimeAsIcons; }
    void SetWeekBarStyle(int nStyle) override;
    int GetWeekBarStyle() const override { return m_nWeekBarStyle; }
    void GetCaptionFormatStrings(CStringArray& formats) override;
    using CVizoPlannerView::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void AdjustScrollSizes() override;
    int HitTestArea(CPoint point) const override;
    DROPEFFECT HitTestDrag(DWORD dwKeyState, CPoint point) override;
    void OnPaint(CDC* pDC, const CRect& rectClient) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    int OnDrawHeader(CDC* pDC, const CRect& rect, int dxColumn) override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnScroll(UINT, UINT, BOOL) override { return FALSE; }
    void OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView) override;
    BOOL CanCaptureResize(int nHit) const override;
    void AddUpDownRect(BYTE nType, const CRect& rectDay) override;
    void GetAccName(CString& strName) const override { strName = L"Month View"; }
    virtual void OnDrawDayOfWeekCaptions(CDC* pDC, const CRect& rect);
    virtual void OnDrawWeekBar(CDC* pDC, const CRect& rect);

    // The first day of the week that holds date; nFirstDay 1-based (1 = Sunday).
    COleDateTime GetWeekStartDate(const COleDateTime& date, int nFirstDay) const;
    int GetDuration() const { return m_nDuration; }

    int m_nHeaderHeight = 0;
    int m_nWeekBarWidth = 0;
    int m_nDuration = 35;
    BOOL m_bShowEndTime = TRUE;
    BOOL m_bShowTimeAsIcons = FALSE;
    BOOL m_bCompressWeekend = TRUE;
    int m_nWeekBarStyle = 0;
    std::vector<CRect> m_arWeekBarRects;

protected:
    // The grid from m_DateStart for m_nDuration days, kept inside the years
    // a date can hold.
    void SetGridStart(const COleDateTime& dateStart);
    BOOL IsShown(const COleDateTime& date) const;
    // Moves every date by whole weeks; FALSE when that leaves the calendar.
    BOOL MoveByWeeks(int nWeeks);
    // Scrolls a line or page by the keyboard, then selects nothing more.
    void ScrollByKey(UINT nSBCode);
};

#endif
