// One week as six cells in two columns of three rows, Saturday and Sunday
// sharing a cell, each cell listing its day's appointments as one-line items.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"

#ifndef VIZO_PLANNER_VIEW_WEEK_H
#define VIZO_PLANNER_VIEW_WEEK_H

class CVizoPlannerViewWeek : public CVizoPlannerView {
    DECLARE_DYNCREATE(CVizoPlannerViewWeek)
public:
    explicit CVizoPlannerViewWeek(CVizoPlannerManagerCtrl* pPlanner = nullptr);

    COleDateTime CalculateDateStart(const COleDateTime& date) override;
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE) override;
    void SetDate(const COleDateTime& date) override;
    void SetShowEndTime(BOOL bShow) override;
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void SetShowTimeAsIcons(BOOL bShow) override;
    BOOL IsShowTimeAsIcons() const override { return m_bShowTimeAsIcons; }
    void GetCaptionFormatStrings(CStringArray& formats) override;
    using CVizoPlannerView::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void AdjustScrollSizes() override;
    int HitTestArea(CPoint point) const override;
    void OnPaint(CDC* pDC, const CRect& rectClient) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnScroll(UINT, UINT, BOOL) override { return FALSE; }
    void OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView) override;
    BOOL CanCaptureResize(int nHit) const override;
    void AddUpDownRect(BYTE nType, const CRect& rectDay) override;
    void GetAccName(CString& strName) const override { strName = L"Week View"; }

    BOOL m_bShowEndTime = TRUE;
    BOOL m_bShowTimeAsIcons = FALSE;

protected:
    // The week that holds date, kept inside the years a date can hold.
    void SetWeekStart(const COleDateTime& date);
    BOOL IsShown(const COleDateTime& date) const;
};

#endif
