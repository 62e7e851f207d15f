// A week of seven days from its Monday, one cell per day.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"

#ifndef VIZO_PLANNER_VIEW_WEEK_H
#define VIZO_PLANNER_VIEW_WEEK_H

class CVizoPlannerViewWeek : public CVizoPlannerView {
    DECLARE_DYNCREATE(CVizoPlannerViewWeek)
public:
    explicit CVizoPlannerViewWeek(CVizoPlannerManagerCtrl* pPlanner = nullptr) : CVizoPlannerView(pPlanner) {}

    COleDateTime CalculateDateStart(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    using CVizoPlannerView::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void OnPaint(CDC* pDC, const CRect& rectClient) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void SetDate(const COleDateTime& date) override;
    void OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView) override;
    void GetAccName(CString& strName) const override { strName = L"Week View"; }
};

#endif
