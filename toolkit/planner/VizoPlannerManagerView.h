// A document view that hosts one planner control over its client area,
// routes the Edit commands to it and turns the control's notifications into
// operations a derived view overrides.
#pragma once

#include "View.h"
#include "VizoPlannerManagerCtrl.h"

class CCmdUI;

class CVizoPlannerManagerView : public CView {
    DECLARE_DYNCREATE(CVizoPlannerManagerView)
public:
    CVizoPlannerManagerView() = default;
    ~CVizoPlannerManagerView() override;

    CVizoPlannerManagerCtrl& GetManagerCtrl() { return m_pPlanner ? *m_pPlanner : m_wndPlanner; }

    // The control paints itself.
    void OnDraw(CDC*) override {}

    virtual void OnAppointmentAdded(CVizoAppointment*) {}
    // -1 cancels the add.
    virtual LRESULT OnAddAppointment(CVizoAppointment* pApp);
    virtual void OnUpdateAppointment(CVizoAppointment*) {}
    virtual void OnUpdateAllAppointments() {}
    // -1 keeps it; 1 for an occurrence removes its series.
    virtual LRESULT OnRemoveAppointment(CVizoAppointment*) { return 0; }
    virtual void OnRemoveAllAppointments() {}
    virtual BOOL OnBeforeSelectAppointment(CVizoAppointment*, BOOL) { return TRUE; }
    virtual void OnSelectAppointment(CVizoAppointment*, BOOL) {}
    virtual void OnDropAppointments() {}
    virtual void OnDragAppointments(DROPEFFECT) {}
    virtual BOOL OnBeginChangeOperation(int) { return TRUE; }
    virtual void OnEndChangeOperation(int, BOOL) {}
    virtual void OnDblClkPlanner(UINT, CPoint) {}
    virtual void OnKeyDownPlanner(UINT, UINT, UINT) {}
    // TRUE: handled, the control skips its own handling.
    virtual BOOL OnClickUpDownIcon(BOOL) { return FALSE; }
    virtual BOOL OnClickDayCaption() { return FALSE; }
    virtual BOOL OnClickWeekCaption() { return FALSE; }
    virtual void OnTypeChanged(int, int) {}
    virtual void OnDateChanged() {}
    virtual void OnResourceIDChanged() {}
    // A time range the user selected with the mouse in the control.
    virtual void OnSelectTimeInterval(COleDateTime, COleDateTime) {}
    // The colours of a range of slots: 0 none, 1 non-working, 2 working,
    // 3 working by the hours alone.
    virtual LRESULT OnQueryCustomColors(UINT_PTR, const COleDateTime&, const COleDateTime&,
                                        VIZO_PLANNER_CUSTOM_COLORS*)
    {
        return 0;
    }

    // A derived view sets it before the window exists to host its own control class.
    CRuntimeClass* m_pPlannerRTC = nullptr;

    // Printing
    // The control prints the current view as one page through its print
    // object, made here and deleted when the job ends; a preview repaints
    // the page without laying it out again.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg LRESULT OnTimeChange(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgAdd(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgUpdate(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgUpdateAll(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgRemove(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgRemoveAll(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgBeforeSelect(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgSelect(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgDrop(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgDrag(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgBeginChange(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgEndChange(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgDblClk(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgKeyDown(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgUpDown(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgDayCaption(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgWeekCaption(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgTypeChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgDateChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnMsgResourceChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CVizoPlannerManagerCtrl m_wndPlanner;
    CVizoPlannerManagerCtrl* m_pPlanner = nullptr; // owned
};
