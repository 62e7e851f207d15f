// A day view with one sub-column per resource in every day column, a row of
// resource captions under the day captions, and each resource's own
// working hours, all-day rows and side-by-side placement.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerViewDay.h"

#ifndef VIZO_PLANNER_VIEW_MULTI_H
#define VIZO_PLANNER_VIEW_MULTI_H

#include "VizoPlannerViewResources.h"

class CVizoPlannerViewMulti : public CVizoPlannerViewDay {
    DECLARE_DYNCREATE(CVizoPlannerViewMulti)
public:
    // One resource's column set: m_arRects holds its sub-column of each day.
    using XResource = CVizoPlannerViewResources::XResource;

    explicit CVizoPlannerViewMulti(CVizoPlannerManagerCtrl* pPlanner = nullptr);
    ~CVizoPlannerViewMulti() override;

    // ---- overrides, in slot order
    UINT_PTR GetCurrentResourceID() const override { return m_nCurrentResourceID; }
    BOOL SetCurrentResourceID(UINT_PTR nResourceID, BOOL bRedraw, BOOL bNotify) override;
    BOOL UpdateResources() override;
    UINT_PTR GetResourceIDFromPoint(CPoint point) const override;
    CRect GetDayRect(const COleDateTime& date) const override;
    using CVizoPlannerViewDay::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void AdjustCaptionFormat(CDC* pDC) override;
    int HitTestArea(CPoint point) const override;
    void OnPaint(CDC* pDC, const CRect& rectClient) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    void OnUpdateToolTips() override;
    void GetToolTipText(CString& strText, CPoint point) override;
    void GetAccName(CString& strName) const override;
    void OnDrawHeaderAllDay(CDC* pDC, const CRect& rectAllDay) override;
    void OnDrawAppointmentsDuration(CDC* pDC) override;
    // The resource caption row.
    virtual void OnDrawResourceCaptions(CDC* pDC, const CRect& rect);

    int FindResourceIndex(UINT_PTR nResourceID) const;

    UINT_PTR m_nCurrentResourceID = 0;
    std::vector<XResource> m_arResources;

private:
};

#endif
