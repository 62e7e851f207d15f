// CVizoFormView: the toolkit's form view. A dialog-template view whose
// controls are themed through the embedded dialog helper, whose own scroll
// bars can be drawn by the visual manager, which scrolls a control reached
// by Tab into view, shows mnemonic underlines while Alt is down and scrolls
// by touch panning. Application views derive from it (DYNCREATE there).
#pragma once

#include "FormView.h"
#include "VizoDlgImpl.h"
#include "VizoGestureBase.h"
#include "VizoInternalScrollBarWrapper.h"

#include <vector>

using CVizoFormViewBase = TVizoInternalScrollBarWrapperWnd<CFormView>;

class CVizoFormView : public CVizoFormViewBase, public CVizoGestureBase {
    DECLARE_DYNAMIC(CVizoFormView)
public:
    ~CVizoFormView() override;

    // TRUE for a window object of this class or one derived from it (the
    // frames' services answer their form-view query with it).
    static BOOL IsFormView(const CWnd* pWnd);

    // Themes the view's controls (ids listed are left alone). Statics never
    // get a see-through brush in a view: it scrolls, and a null brush would
    // leave the old pixels behind.
    BOOL EnableVisualManagerStyle(BOOL bEnable = TRUE, const std::vector<UINT>* pExcludedIDs = nullptr);
    BOOL IsVisualManagerStyle() const { return m_Impl.m_bVisualManagerStyle; }
    // A white page under light themes (dark themes keep their own fill).
    void SetWhiteBackground(BOOL bWhite = TRUE) { m_Impl.m_bIsWhiteBackground = bWhite; }
    void EnableScrollToFocusOnTab(BOOL bEnable = TRUE) { m_bScrollToFocusOnTab = bEnable; }
    BOOL IsScrollToFocusOnTab() const { return m_bScrollToFocusOnTab; }
    // The view's own switch for toolkit-drawn scroll bars; the process-wide
    // option must allow them too.
    void EnableThemedScrollBars(BOOL bEnable = TRUE);
    void SetControlInfoTip(UINT nCtrlID, LPCTSTR lpszInfoTip, int nVertAlign = 4, BOOL bRedraw = FALSE,
                           int nImage = 0, BOOL bClickable = FALSE, CPoint ptOffset = CPoint(0, 0))
    {
        m_Impl.SetControlInfoTip(nCtrlID, lpszInfoTip, nVertAlign, bRedraw, nImage, bClickable, ptOffset);
    }

    CVizoDlgImpl& GetImpl() { return m_Impl; }
    HWND GetFocusBeforeTab() const { return m_hwndFocusBeforeTab; }
    BOOL IsInitialUpdateDone() const { return m_bInitialUpdateDone; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    virtual void OnChangeVisualManager();

    // The scroll-bar part: bit 0x4 of the scroll-bar option word and the
    // view's own switch.
    BOOL IsInternalScrollBarThemed() override;
    // The gesture part: a pan scrolls the view; past the end of the range
    // it reports one line step of over-pan.
    BOOL OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan) override;

protected:
    explicit CVizoFormView(UINT nIDTemplate);
    explicit CVizoFormView(LPCTSTR lpszTemplateName);

    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnNeedInfoTipText(UINT nID, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabletQueryGestureStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManagerMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnScrollOnChangeFocus(WPARAM wParam, LPARAM lParam);

    // ---- fields ----
    CVizoDlgImpl m_Impl;
    HWND m_hwndFocusBeforeTab = nullptr;
    BOOL m_bInitialUpdateDone = FALSE;
    BOOL m_bScrollToFocusOnTab = TRUE;
    BOOL m_bThemedScrollBars = TRUE;

    DECLARE_MESSAGE_MAP()
};
