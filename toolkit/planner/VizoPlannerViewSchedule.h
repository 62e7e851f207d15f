// A timeline of days across, one band per resource down; each appointment
// is a bar from its start to its finish in its resource's band. The
// geometry is CVizoPlannerScheduleLayout's; this class keeps it and paints.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerViewDay.h"

#ifndef VIZO_PLANNER_VIEW_SCHEDULE_H
#define VIZO_PLANNER_VIEW_SCHEDULE_H

#include "SystemTime.h"
#include "VizoPlannerScheduleLayout.h"
#include "VizoPlannerViewResources.h"

class CVizoPlannerViewSchedule : public CVizoPlannerViewDay {
    DECLARE_DYNCREATE(CVizoPlannerViewSchedule)
public:
    // One resource row: its caption and own working day, its band per day.
    using XResource = CVizoPlannerViewResources::XResource;

    explicit CVizoPlannerViewSchedule(CVizoPlannerManagerCtrl* pPlanner = nullptr);
    ~CVizoPlannerViewSchedule() override;

    // ---- overrides, in slot order
    UINT_PTR GetCurrentResourceID() const override;
    BOOL SetCurrentResourceID(UINT_PTR nResourceID, BOOL bRedraw, BOOL bNotify) override;
    BOOL UpdateResources() override;
    COleDateTime GetDateFromPoint(CPoint point) const override;
    UINT_PTR GetResourceIDFromPoint(CPoint point) const override;
    CRect GetDayRect(const COleDateTime& date) const override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    using CVizoPlannerViewDay::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void AdjustScrollSizes() override;
    int HitTest(CPoint point) const override;
    int HitTestArea(CPoint point) const override;
    int HitTestAppointment(CPoint point) const override;
    DROPEFFECT HitTestDrag(DWORD dwKeyState, CPoint point) override;
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisibleOnly) override;
    void CheckVisibleUpDownIcons(BOOL bFullVisibleOnly) override;
    void OnPaint(CDC* pDC, const CRect& rectClient) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date) override;
    void OnDrawUpDownIcons(CDC* pDC) override;
    int OnDrawHeader(CDC* pDC, const CRect& rect, int dxColumn) override;
    void DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS) override;
    BOOL OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnTimer(UINT_PTR nIDEvent) override;
    CRect GetAppointmentsRect() const override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL IsScrollBarVisible(int) const override { return TRUE; }
    BOOL CanCaptureResize(int nHit) const override;
    void AddUpDownRect(BYTE nType, const CRect& rect) override;
    BOOL EnsureVisible(const CVizoAppointment* pApp, BOOL bPartialOK = FALSE) override;
    BOOL HasHeaderScrollBar() const override { return FALSE; }
    int GetSortMode() const override { return 2; }
    void GetAccName(CString& strName) const override;
    // of the day view
    int GetFirstVisibleSlot() const override;
    BOOL IsCurrentTimeVisible() const override;
    void OnDrawCaptions(CDC* pDC, const CRect& rectHeader) override;
    void OnDrawTimeBar(CDC* pDC, const CRect& rectTimeBar, BOOL bShowCurrentTime) override;
    void OnDrawAppointmentsDuration(CDC* pDC) override;
    // The resource-caption column.
    virtual void OnDrawResourceCaptions(CDC* pDC, const CRect& rect);

    int FindResourceIndex(UINT_PTR nResourceID) const;
    // The time scale of the current dates, hours and slot width.
    CVizoPlannerScheduleLayout::Scale GetScale() const;

    BOOL m_bShowTimeBarDuration = TRUE;
    BOOL m_bAutoResources = TRUE;
    int m_nSlotWidth = 0;
    CRect m_rectResources;
    UINT m_nCurrentResourceID = 0;
    std::vector<XResource> m_arResources;

private:
    CVizoPlannerScheduleLayout::Frame GetFrame() const;
    int GetLastColumnRight() const;
    BOOL IsTimeDeltaDay() const;
    int GetMinutes() const;
    CVizoAppointment* FindBarAt(CPoint point) const;
    BOOL ShowSelection(UINT nChar, COleDateTime s, COleDateTime e);
};

#endif
