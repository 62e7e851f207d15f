// The resizable docking pane: a caption with close, pin and menu buttons,
// docked at a frame edge beside its own slider, beside other panes in a
// container, floating in a mini frame, as a tab, or auto-hidden behind a
// button on the frame edge from where it slides out.
#pragma once

#include "VizoAutoHideDockBar.h"
#include "VizoControlBar.h"

#include "Rect.h"
#include "String.h"

#include <vector>

class CVizoCaptionButton;
class CVizoDockingBarScrollButton;
class CVizoAutoHideButton;
class CVizoAutoHideToolBar;
class CVizoBaseTabbedBar;
class CVizoBarContainerManager;
class CVizoMDIChildWnd;
class CVizoSlider;
class CToolTipCtrl;
struct CCreateContext;

// Hit codes of a pane's caption and scroll buttons.
#define VIZO_HTCLOSE 19
#define VIZO_HTPIN 9
#define VIZO_HTMENU 8
#define VIZO_HTSCROLLUP 29
#define VIZO_HTSCROLLDOWN 30
#define VIZO_HTSCROLLLEFT 31
#define VIZO_HTSCROLLRIGHT 32

// Every pane behaviour bit: float, auto-hide, resize, close.
#define VIZO_CBRS_ALL 0xFu

// Tabbed-pane class selectors of the tabbed style.
#define VIZO_CBRS_VIZO_TABBED 0x20u
#define VIZO_CBRS_VIZO_OUTLOOK_TABBED 0x40u

// Pane timers.
#define VIZO_ID_TIMER_SLIDE_IN 1
#define VIZO_ID_TIMER_SLIDE_OUT 2
#define VIZO_ID_TIMER_AUTOHIDE_CHECK 3
#define VIZO_ID_TIMER_SCROLL 6

// Posted to itself to repaint its frame after the scroll buttons changed.
#define VIZO_WM_PANE_REDRAW_FRAME (WM_USER + 1001)

class CVizoDockingControlBar : public CVizoControlBar {
    DECLARE_SERIAL(CVizoDockingControlBar)
public:
    CVizoDockingControlBar();
    ~CVizoDockingControlBar() override;

    // ---- creation ----
    using CVizoControlBar::Create;
    using CVizoControlBar::CreateEx;
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const CSize& sizeDefault, BOOL bHasCaption, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | 0x1000u, DWORD dwTabbedStyle = VIZO_CBRS_VIZO_TABBED,
                        DWORD dwControlBarStyle = VIZO_CBRS_ALL);
    // The same at a rectangle (as CreateInRect).
    BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const CRect& rect, BOOL bHasCaption, UINT nID, DWORD dwStyle,
                DWORD dwTabbedStyle = VIZO_CBRS_VIZO_TABBED, DWORD dwControlBarStyle = VIZO_CBRS_ALL)
    {
        return CreateInRect(lpszCaption, pParentWnd, rect, bHasCaption, nID, dwStyle, dwTabbedStyle,
                            dwControlBarStyle);
    }
    virtual BOOL CreateInRect(LPCTSTR lpszCaption, CWnd* pParentWnd, const CRect& rect, BOOL bHasCaption, UINT nID,
                              DWORD dwStyle, DWORD dwTabbedStyle = VIZO_CBRS_VIZO_TABBED,
                              DWORD dwControlBarStyle = VIZO_CBRS_ALL, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const CRect& rect, BOOL bHasCaption,
                          UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = VIZO_CBRS_VIZO_TABBED,
                          DWORD dwControlBarStyle = VIZO_CBRS_ALL, CCreateContext* pContext = nullptr);

    // ---- slots of the control-bar chain ----
    BOOL IsDocked() const override;
    BOOL IsBarVisible() const override;
    BOOL CanAcceptBar(const CVizoBaseControlBar* pBar) const override;
    BOOL IsDockingPaneKind() const override { return TRUE; }
    BOOL IsBaseBarKind() const override { return TRUE; }
    int GetCaptionHeight() const override;
    BOOL IsInMultiMiniFrame() const override;
    BOOL CanAutoHide() const override;
    BOOL IsAutoHideMode() const override { return m_bPinState; }
    BOOL IsDockingPaneFlag() const override { return TRUE; }
    // TRUE: the caption is shown (its height computed), FALSE: none.
    void SetCaptionExtraHeight(int bShow) override;
    // The slot of the control-bar chain: to a target bar's place.
    BOOL DockControlBar(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    // Docks at a frame edge with a slider of its own; the three values in
    // the middle are not used (callers pass 1, 0, -1).
    virtual BOOL DockControlBar(DWORD dwAlignment, LPCRECT lpRect, int nUnusedA = 1, int nUnusedB = 0,
                                int nUnusedC = -1, BOOL bOuterEdge = FALSE);
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnAfterChangeParent(CWnd* pWndOldParent) override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DrawNonClientArea(CDC* pDC) override;
    CVizoBaseControlBar* GetBarAndIndex(int& nIndex, BOOL& bDocked) override;
    BOOL FindDockBarAtCursor(int nSensitivity, CVizoDockBar*& pDockBar) override;
    BOOL CanFloatByDrag(CRect rectFloat, int nDockMethod) override;
    void UpdateAutoHideState() override;
    void OnPressCloseButton() override;
    void AttachToMDIFrameTabs(BOOL bAttach) override;
    void EnterDragModeDefault() override {}
    void DrawDragFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bFirstTime = FALSE) override;
    BOOL OnDockedToBar(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    BOOL DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    BOOL EnterDragMode(BOOL bChangeHotPoint) override;
    void StoreRecentDockInfo() override;
    void Serialize(CArchive& ar) override;

    // The dock manager's docking target for the cursor (0 none, 1 a dock
    // bar, 2 beside, 3 as a tab); 0 without a dock manager.
    int FindDockTargetAtCursor(int nSensitivity, CVizoBaseControlBar*& pTarget);

    // ---- added virtual operations ----
    // Upper and lower tab area in screen coordinates; empty for a plain pane.
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    virtual BOOL DefaultTrueOptionF() const { return TRUE; }
    // 0 outside the window; a caption or scroll button's hit code; 1 in the
    // client area; 2 on the caption with bDetectCaption (else 1); -2 when
    // not handled.
    virtual int HitTestNonClient(CPoint point, BOOL bDetectCaption = FALSE);
    virtual BOOL CanAcceptMiniFrame(CWnd* pMiniFrame) const;
    virtual BOOL DefaultTrueOptionG() const { return TRUE; }
    virtual BOOL CanAutoHideAll() const { return m_bEnableAutoHideAll; }
    virtual void Slide(BOOL bSlideOut, BOOL bUseTimer = TRUE);
    // 3 dock as a tab, 2 dock beside, 0 neither.
    virtual int HitTest(CPoint point, int nSensitivity);
    virtual CVizoDockingControlBar* AttachToTabWnd(CVizoDockingControlBar* pTargetBar, int nDockMethod,
                                                   BOOL bSetActive = TRUE,
                                                   CVizoDockingControlBar** ppTabbedControlBar = nullptr);
    virtual CVizoDockingControlBar* CreateTabbedControlBar();
    virtual BOOL DockNextToPane(CVizoDockingControlBar* pTargetBar, DWORD dwAlignment, LPCRECT lpRect = nullptr);
    virtual BOOL DockContainerBeside(CVizoBarContainerManager& barContainerManager, DWORD dwAlignment);
    virtual void RaiseOnDocked() { OnDockedToBar(this, nullptr, 0); }
    virtual BOOL LeaveAutoHideMode(CVizoDockingControlBar* pFirstBarInGroup = nullptr);
    virtual BOOL DockToRecentPlace() { return DockByMethod(nullptr, nullptr, 3); }
    virtual CVizoAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CVizoAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                                  BOOL bUseTimer = TRUE);
    virtual BOOL IsHidingForInPlace() const { return m_bHideInPlace; }
    virtual BOOL IsNotHidingBySlide() const { return !(m_bIsSliding && m_bIsSlidingIn); }
    virtual int GetAutoHideSlideStyle() const { return m_nSlideStyle; }
    virtual void CopyDockingPaneState(CVizoDockingControlBar* pOther);
    virtual void GetTabDisplayInfo(CString& strLabel, CString& strToolTip, HICON& hIcon, UINT& uiExtra);
    virtual CVizoMDIChildWnd* CreateTabbedDocumentFrame();
    // Kinds: 0 caption, 2 tab label, 4 tab information.
    virtual void GetPaneText(CString& strText, int nKind = 0) const;
    virtual BOOL DefaultTrueOptionH() const { return TRUE; }
    virtual void OnActiveStateChanged(BOOL /*bActive*/) {}
    virtual void StoreRecentTabRelation();
    virtual void OnCaptionButtonClick(UINT /*nHit*/) {}
    virtual void FillNonClientBackground(CDC* pDC, CRect rect);
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    virtual void FitToSliderRect(CVizoSlider* pSlider);
    virtual void OnPaneLayoutChanged() {}
    virtual BOOL HasHorzScrollButton(BOOL /*bLeft*/) const { return FALSE; }
    virtual BOOL HasVertScrollButton(BOOL /*bUp*/) const { return FALSE; }
    // Low byte: horizontal code, high byte: vertical (0xFF none); 0 line up
    // or left, 1 line down or right, 6 to the start, 7 to the end.
    virtual void OnScrollClient(UINT /*uiScrollCode*/) {}
    virtual CSize GetClientExtraSize() const { return CSize(0, 0); }
    virtual void TrackCaptionButtons(CPoint point);
    virtual void StopCaptionButtonsTracking();
    virtual void SetCaptionButtons();
    // Non-zero when it started a slide-in.
    virtual int CheckAutoHideCondition();
    virtual BOOL CheckStopSlideCondition(BOOL bSlideOut);
    virtual int OnSlide(BOOL bSlideOut);

    // ---- caption and buttons ----
    int CalcCaptionHeight() const;
    // Also the size of every caption button (its rectangle).
    static CSize GetCaptionButtonSize();
    static int GetScrollButtonSize();
    void RepositionScrollButtons();
    CVizoCaptionButton* HitTestButtons(CPoint ptScreen) const;
    CVizoCaptionButton* FindButtonById(UINT nHit) const;
    void EnableCaptionButton(UINT nHit, BOOL bEnable);
    void RedrawCaptionButton(CVizoCaptionButton* pButton);
    void RemoveCaptionButtons();
    const std::vector<CVizoCaptionButton*>& GetCaptionButtons() const { return m_arrButtons; }
    void UpdateTooltipRects();
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    BOOL IsActive() const { return m_bActive; }
    BOOL HasCaption() const { return m_bHasCaption; }
    UINT GetHoveredButton() const { return m_nHotHit; }
    UINT GetPressedButton() const { return m_nPressedHit; }

    // ---- sliders ----
    CVizoSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite, CRuntimeClass* pSliderRTC = nullptr);
    CVizoSlider* GetDefaultSlider() const;
    void SetDefaultSlider(HWND hSliderWnd);
    void RemoveDefaultSlider();
    BOOL ReplacePane(CVizoDockingControlBar* pBarToReplaceWith, int nUnused = 0, BOOL bRegisterWithFrame = FALSE);

    // ---- auto-hide ----
    void SetAutoHideParents(CVizoAutoHideToolBar* pToolBar, CVizoAutoHideButton* pBtn);
    CVizoAutoHideToolBar* GetAutoHideToolBar() const { return m_pAutoHideBar; }
    CVizoAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
    void SetSlideInSuppressed(BOOL bSet) { m_bDisableAnimation = bSet; }
    BOOL IsSliding() const { return m_bIsSliding; }
    int GetSlideStep() const { return m_nSlideStep; }
    int GetSlideStepCount() const { return m_nSlideStepCount; }
    CRect GetAutoHideFullRect() const { return m_rectRestored; }
    void SetAutoHideFullRect(const CRect& rect) { m_rectRestored = rect; }
    // Process-wide switch set by the dock manager around in-place activation.
    static void SetHidingForInPlace(BOOL bSet) { m_bHideInPlace = bSet; }

    // ---- texts and tabs ----
    // The pane text of a docking pane, else the window text.
    static void GetBarText(CWnd* pWnd, CString& strText, int nKind = 0);
    void UpdateTabLabel(CVizoDockingControlBar* pBar, BOOL bRefresh);
    CRuntimeClass* GetTabbedControlBarRTC() const { return m_pTabbedControlBarRTC; }
    void SetTabbedControlBarRTC(CRuntimeClass* pRTC) { m_pTabbedControlBarRTC = pRTC; }
    int GetSizeShare() const { return m_nLastPercent; }
    void SetSizeShare(int nPercent) { m_nLastPercent = nPercent; }
    // On showing through the slider: 50 when it was 50 or more, else one more.
    void UpdateSizeShareForShow();

    // ---- process-wide settings ----
    static int m_nScrollTimeOutDefault;       // 50 ms
    static BOOL m_bHideDisabledButtons;       // TRUE
    static int m_nCaptionVertMargin;          // 2
    static int m_nCaptionHorzMargin;          // 2
    static int m_nAutoHideCheckInterval;      // 700 ms
    static int m_nSlideSteps;                 // 12
    static int m_nSlideTimerInterval;         // 1 ms
    // The pace a slide keeps, per step: timers tick no faster than every
    // 10 ms, so a tick runs every step that is due by then.
    static int m_nSlideStepTime;              // 6 ms
    static int m_nDefaultSliderWidth;         // 6
    static int m_nDefaultSlideStyle;          // 1
    static int m_nDockSensitivity;            // 15
    static BOOL m_bFloatAtCurrentPosition;    // TRUE
    static CRuntimeClass* m_pDefaultSliderRTC; // CVizoSlider when null
    // Set while the dock manager drags a pane over others: caption buttons
    // answer no hit codes.
    static BOOL m_bSuppressCaptionButtonHits;

    // ---- fields, in order ----
    BYTE m_bPrepareToFloat = FALSE;  // caption-drag pending
    BYTE m_bReadyToFloat = FALSE;    // left-window flag
    int m_nCaptionHeight = 0;
    BOOL m_bHasCaption = FALSE;
    int m_nNonClientOffset = 0;
    BOOL m_bActive = FALSE;
    CRect m_rectRedraw;
    int m_nLastPercent = 100;
    BOOL m_bEnableAutoHideAll = TRUE;
    BOOL m_bPinState = FALSE;        // auto-hide mode
    UINT_PTR m_nAutoHideConditionTimerID = 0;
    UINT_PTR m_nSlideTimer = 0;
    int m_nSlideStepCount = 0;
    int m_nSlideStep = 0;
    ULONGLONG m_nSlideStart = 0;     // the clock when the slide began
    CRect m_rectRestored;            // full rectangle
    BOOL m_bIsSliding = FALSE;
    BOOL m_bDisableAnimation = FALSE; // slide-in suppressed
    BOOL m_bIsSlidingIn = FALSE;
    int m_nSlideStyle = 1;
    CVizoAutoHideButton* m_pAutoHideButton = nullptr;
    CVizoAutoHideToolBar* m_pAutoHideBar = nullptr;
    std::vector<CVizoCaptionButton*> m_arrButtons;
    std::vector<CVizoDockingBarScrollButton*> m_arrScrollButtons;
    CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
    HWND m_hDefaultSlider = nullptr;
    UINT m_nHotHit = 0;
    UINT m_nPressedHit = 0;
    BOOL m_bCaptionButtonsCaptured = FALSE; // tracking
    CToolTipCtrl* m_pToolTip = nullptr;
    BOOL m_bShowingFromAutoHide = FALSE;
    CString m_strTabLabel;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The caption's rectangle in window coordinates (empty without caption).
    CRect GetCaptionRectInWindow() const;
    void LayoutCaptionButtons(const CRect& rectWindow, int nCaptionHeight);
    void TakeScrollButtonsOff(CRect& rectClient) const;
    BOOL GetScrollButtonsState() const;
    void OnPinButton();
    void RecomputeActive();
    void ResetSlideState();
    // Runs the slide's steps that are due by now; TRUE when it is over.
    BOOL RunDueSlideSteps(BOOL bSlideOut);
    CWnd* GetAutoHideDockBarWnd() const;
    CRect GetRectInDockSite(CWnd* pWnd) const;
    void CreateCaptionToolTip();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnRedrawFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnCancelMode();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    static BOOL m_bHideInPlace;
};
