// The small floating popup that holds one floating bar (a toolbar or a
// docking pane torn off its frame): its own themed caption, caption
// buttons, borders, roll-up, maximise to the work area and drop shadow; it
// drives the drag of the floating bar and decides when the bar docks again.
#pragma once

#include "AfxWin.h"
#include "Rect.h"
#include "String.h"

#include <map>
#include <vector>

class CArchive;
class CVizoBaseControlBar;
class CVizoCaptionButton;
class CVizoDockingControlBar;
class CVizoDockManager;
class CVizoDragFrameImpl;
class CVizoShadowManager;
class CVizoSmartDockingManager;
class CToolTipCtrl;

// Caption-button mask bits of SetCaptionButtons.
#define VIZO_CAPTION_BTN_PIN 0x0001u
#define VIZO_CAPTION_BTN_CLOSE 0x0002u
#define VIZO_CAPTION_BTN_AUTOHIDE 0x0004u
#define VIZO_CAPTION_BTN_MAXIMIZE 0x0008u
#define VIZO_CAPTION_BTN_MENU 0x0010u

// Caption-button types are hit-test codes.
#define VIZO_HT_CLOSE 20
#define VIZO_HT_PIN 9
#define VIZO_HT_AUTOHIDE 8
#define VIZO_HT_MAXIMIZE 26
#define VIZO_HT_RESTORE 27
#define VIZO_HT_MENU 25

// Mini-frame timers.
#define VIZO_MINIFRAME_DOCK_TIMER 4
#define VIZO_MINIFRAME_ROLLUP_TIMER 5

class CVizoMiniFrameWnd : public CWnd {
    DECLARE_SERIAL(CVizoMiniFrameWnd)
public:
    CVizoMiniFrameWnd();
    ~CVizoMiniFrameWnd() override;

    // ---- virtual operations, in slot order ----
    virtual BOOL CanBeAcceptedBy(const CWnd* pWnd) const;
    // The cursor is over the frame's window rectangle.
    virtual BOOL IsCursorOverFrame() const;
    // The cursor is outside the frame grown by the docking sensitivity.
    virtual BOOL IsCursorOutside() const;
    virtual int GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual BOOL HasDockingPane() const;
    virtual void AddControlBar(CVizoBaseControlBar* pBar);
    virtual void RemoveControlBar(CVizoBaseControlBar* pBar, BOOL bDestroyWhenEmpty = FALSE,
                                  BOOL bHideWhenEmpty = FALSE);
    virtual void ReplaceControlBar(CVizoBaseControlBar* pBarOrg, CVizoBaseControlBar* pBarReplaceWith);
    // Ends a drag: docks or stays floating (bDocked out). The returned bar
    // is the docked or remaining pane, or null.
    virtual CVizoBaseControlBar* DockMiniFrame(BOOL& bDocked);
    virtual void OnDockMiniFrameHook() {}
    virtual void SetCaptionButtons(DWORD dwButtons);
    // Kind 0 none, 1 dock beside (a dock bar or a pane), 2 tab into a pane.
    // TRUE when nothing was done, FALSE after docking or a refusal.
    virtual BOOL DockToTarget(int nKind, CVizoBaseControlBar* pTarget, int nDockMethod = 1);
    // Moves the frame by the offset (screen pixels).
    virtual void MoveFrame(CPoint ptOffset);
    virtual BOOL DockToRecentPosition();
    // FALSE while Ctrl is held; else the dock manager's expected rectangle
    // (or a tab drop) decides.
    virtual BOOL CanBeDockedAtCursor();
    // The number of bars held (0 or 1 here).
    virtual int HasControlBar() const;
    virtual int GetVisibleBarCount() const;
    virtual CWnd* GetControlBar() const;
    virtual CWnd* GetFirstVisibleBar() const;
    // The bar's docking mode, or the global default without a bar.
    virtual int GetDockingMode() const;
    virtual void SizeToControlBar(CWnd* pBar);
    virtual CString GetCaptionText();
    // Border widths on each side (3 toolbar, 4 pane, 0 maximised).
    virtual void CalcBorderSize(CRect& rectBorderSize) const;
    virtual void CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                        CVizoDockingControlBar** ppTargetBar)
    {
        rectResult.SetRectEmpty();
        bDrawTab = FALSE;
        if (ppTargetBar != nullptr)
            *ppTargetBar = nullptr;
    }
    virtual BOOL HasSystemCaption() const { return FALSE; }
    virtual CVizoBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility);
    // Client coordinates of the window (the caption is non-client).
    virtual void GetCaptionRect(CRect& rectCaption) const;
    // The bar fills the client area.
    virtual void LayoutControlBar();
    virtual void RecalcFrameLayout();
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1));
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1));
    // After the dock manager loaded the layout: finds the saved bar and
    // takes it in; destroys itself without a usable bar.
    virtual BOOL AttachBarAfterLoad(CVizoDockManager* pDockManager);
    virtual BOOL OnBeforeDockHook() { return TRUE; }
    virtual BOOL OnAfterDockHook() { return TRUE; }
    virtual BOOL IsFrameHook() const { return FALSE; }
    // A hit-test code: 0 nowhere, 1 client, 2 caption, a button type or a
    // border code.
    virtual LRESULT HitTest(CPoint pt, BOOL bCaptionOnly) const;
    virtual void ValidateControlBar();
    virtual void StartRollUp();
    virtual void StopRollUp();
    virtual void OnRollUpHook() {}
    virtual void ConvertToMDITab();
    virtual BOOL OnMDITabHook() { return FALSE; }
    virtual BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, CCreateContext* pContext = nullptr);
    virtual void OnDragModeChanged(BOOL bEnter);
    virtual void EnterMoveMode(HWND hWndTracking = nullptr);
    virtual void DrawBorder(CDC* pDC, const CRect& rectWnd);
    virtual void DrawCaptionButtons(CDC* pDC);
    virtual void StoreRecentFloatingRect();
    virtual BOOL CanClose();
    virtual void HideFrame();
    virtual void OnCaptionButtonClick(CVizoCaptionButton* pButton);
    virtual CVizoBaseControlBar* DockControlBarAtCursor(DWORD dwFlags = 0);
    virtual void AddCaptionButton(CVizoCaptionButton* pButton);
    virtual void TrackCaptionButtons(CPoint point);
    virtual void ReleaseCaptionButtons();
    virtual void GetMinTrackSize(CSize& size) const;
    virtual void CheckRollUp();
    virtual void InitCaptionHeight();

    void Serialize(CArchive& ar) override;

    // ---- other operations ----
    void Maximize();
    void Restore();
    BOOL IsMaximized() const { return !m_rectRestore.IsRectEmpty(); }
    BOOL IsRolledUp() const { return m_bRolledUp; }
    BOOL IsPinned() const { return m_bPinned; }
    void SetPinned(BOOL bPinned) { m_bPinned = bPinned; }
    BOOL IsMoving() const { return m_bMoving; }
    BOOL IsToolBarFrame() const { return m_bHoldsToolBar; }
    DWORD GetCaptionButtonMask() const { return m_dwCaptionButtons; }
    const std::vector<CVizoCaptionButton*>& GetCaptionButtonList() const { return m_lstCaptionButtons; }
    CVizoCaptionButton* FindCaptionButton(UINT nHit) const;
    // The tooltip text of a caption-button type ("" for none).
    virtual CString GetCaptionButtonTooltip(UINT nHit) const;
    // The tooltip texts, one per caption button in list order.
    const std::vector<CString>& GetToolTipTexts() const { return m_lstToolTips; }
    // The caption buttons' tooltip (null before the window exists).
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // Acts as a click on the caption button of the type.
    void PressCaptionButton(UINT nHit);
    BOOL IsActive() const { return m_bActive; }
    int GetPendingDockKind() const { return m_nPendingDockKind; }
    CRect GetRestoreRect() const { return m_rectRestore; }
    CRect GetRecentFloatingRect() const { return m_rectRecentFloating; }
    UINT GetSavedBarID() const { return m_nRestoredBarID; }
    CWnd* GetDockSite() const;
    CVizoDockManager* GetDockManager() const;
    // The size its pane takes when it docks by a drop: the window without
    // the margin a caption drag adds on tearing a pane off, so that a pane
    // torn off and dropped again keeps its size.
    CSize GetDockedSize() const;
    void SetDockManager(CVizoDockManager* pManager) { m_pDockManager = pManager; }
    void SetHideWhenEmpty(BOOL bHide) { m_bHideWhenEmpty = bHide; }
    CVizoDragFrameImpl* GetDragFrameImpl() const { return m_pDragFrameImpl; }
    // The dock timer of the dock manager's delayed docking decision.
    void SetDockTimer(UINT nElapse);
    void KillDockTimer();
    // Ends a drag without docking (capture, moving, tracking window).
    void EndMoving();
    // A menu torn off as this frame's toolbar: the frame moves by the
    // pointer until a left release (the menu closes, the keyboard goes
    // back where it was) or a right press (the menu opens again and a bar
    // the tear-off made goes). hMenu is the hidden popup menu, null when
    // it closed already.
    void TrackTearOff(HWND hMenu, BOOL bNewBar);
    BOOL IsTrackingTearOff() const { return m_bTearOff; }
    // The pending dock of an immediate-mode drag.
    void SetPendingDock(int nKind, CVizoBaseControlBar* pTarget)
    {
        m_nPendingDockKind = nKind;
        m_pPendingDockTarget = pTarget;
    }

    // ---- process-wide ----
    static CWnd* FindFloatingBarByID(UINT nID);
    static void CollectFloatingBars(std::vector<CWnd*>& lstBars, CRuntimeClass* pRTC = nullptr,
                                    BOOL bTabs = FALSE);
    static void RedrawAllMiniFrames();
    // Reads a class-tagged mini frame (created under the dock manager's
    // frame); null and nothing left over on bad input.
    static CVizoMiniFrameWnd* ReadMiniFrame(CArchive& ar, CVizoDockManager* pDockManager);
    // Writes the class tag and the frame's record.
    static void WriteMiniFrame(CArchive& ar, CVizoMiniFrameWnd* pFrame);
    static const std::vector<HWND>& GetFrameList() { return s_lstFrames; }
    static const std::map<UINT, HWND>& GetFloatingBarMap() { return s_mapFloatingBars; }
    // Set while a mini frame processes a mouse move, and while a drag ends
    // in docking (other components read them).
    static BOOL s_bMovingMiniFrame;
    static BOOL s_bDragEndsInDocking;
    // The registered "RAVAZAD_UDOZURUVUVODUZOVARO" message: the frame may
    // have lost its last bar.
    static UINT GetCheckEmptyMessage();
    // The dock manager's options for floating panes: a maximize button, a
    // maximize toggle on a caption double click, a menu button.
    static BOOL s_bMaximizeFloatingPanes;
    static BOOL s_bMaximizeByDblClick;
    static BOOL s_bFloatingMenuButton;

    // Read by the visual manager: the frame holds a toolbar; 1 and 2 tint
    // the border red or blue.
    BOOL m_bHoldsToolBar = TRUE;
    int m_nKind = 0;

    static constexpr UINT kRollUpInterval = 250;

protected:
    // Fields in the order the frame keeps them.
    BOOL m_bCreating = FALSE;
    BOOL m_bActive = FALSE;
    int m_nCaptionHeight = 0;
    std::vector<CVizoCaptionButton*> m_lstCaptionButtons; // owned, new at the front
    DWORD m_dwCaptionButtons = 0;
    CToolTipCtrl* m_pToolTip = nullptr; // one tool per caption button
    CVizoBaseControlBar* m_pPendingDockTarget = nullptr;
    HWND m_hWndBar = nullptr;
    BOOL m_bMoving = FALSE;
    BOOL m_bDragStarted = FALSE;
    CPoint m_ptLastCursor{-1, -1};
    int m_nPendingDockKind = 0;
    CSize m_sizeMinTracking;
    UINT m_nPressedButton = 0;
    UINT m_nHotButton = 0;
    CRect m_rectButton;
    CRect m_rectRestore;
    UINT_PTR m_nDockTimerID = 0;
    UINT_PTR m_nRollUpTimerID = 0;
    BOOL m_bRolledUp = FALSE;
    int m_nHeightBeforeRollUp = 0;
    BOOL m_bPinned = FALSE;
    CVizoDragFrameImpl* m_pDragFrameImpl = nullptr; // owned
    BOOL m_bHideWhenEmpty = FALSE;
    HWND m_hWndDockSite = nullptr;
    HWND m_hWndTracking = nullptr;
    HWND m_hWndLastFocus = nullptr;
    CVizoDockManager* m_pDockManager = nullptr;
    UINT m_nRestoredBarID = 0;
    CRect m_rectRecentFloating{0, 0, 100, 100};
    CVizoShadowManager* m_pShadow = nullptr; // owned
    std::vector<CString> m_lstToolTips;
    // The popup menu a tear-off drag came from, the window that had the
    // keyboard, and whether the tear-off made the bar.
    BOOL m_bTearOff = FALSE;
    HWND m_hTearOffMenu = nullptr;
    HWND m_hWndTearOffFocus = nullptr;
    BOOL m_bTearOffNewBar = FALSE;
    // The tear-off's end: a release closes the menu, a right press (bCancel)
    // brings it back and drops a bar the tear-off made.
    void EndTearOff(BOOL bCancel);
    // Set when creation failed after the window existed: the creator
    // deletes the object, not the window's end.
    BOOL m_bCreateFailed = FALSE;

    static std::vector<HWND> s_lstFrames;
    static std::map<UINT, HWND> s_mapFloatingBars;

    // The bar's ids (or its tabs' ids) in the floating map.
    void AddBarToFloatingMap(CWnd* pBar);
    void RemoveBarFromFloatingMap(CWnd* pBar);
    void LayoutCaptionButtons();
    void UpdateToolTips();
    // Makes the tooltip again with one tool per caption button (id: the
    // button's place in the list + 1) at the button's rectangle.
    void CreateCaptionToolTip();
    void UpdateToolTipRects();
    void SetActive(BOOL bActive);
    void CreateShadow();
    void DeleteShadow();
    CVizoBaseControlBar* GetBar() const;
    // Before this frame takes a bar read from saved state: the bar leaves
    // wherever the application had put it.
    void ReleaseBarForLoad(CVizoBaseControlBar* pBar);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Message handlers (WindowProc dispatches).
    int OnCreateFrame(LPCREATESTRUCT lpcs);
    void OnDestroyFrame();
    void OnNcPaintFrame();
    void OnNcCalcSizeFrame(NCCALCSIZE_PARAMS* pParams);
    void OnSizeFrame();
    void OnLButtonDownFrame(CPoint point);
    void OnLButtonUpFrame(CPoint point);
    void OnMouseMoveFrame(CPoint point);
    void OnLButtonDblClkFrame(CPoint point);
    void OnCancelModeFrame();
    void OnEscapeFrame();
    void OnTimerFrame(UINT_PTR nIDEvent);
    void OnCheckEmptyFrame();
    BOOL OnSetCursorFrame(UINT nHitTest);
    // One drag step of an immediate-mode drag (after the first move).
    void MoveImmediate(CPoint ptScreen);
    // The place marker at the rectangle (or tab) a drop at the point docks
    // into; hidden when the drop docks nowhere.
    void ShowSmartDockingPlace(CVizoSmartDockingManager* pSD, CPoint ptScreen);
    CVizoSmartDockingManager* GetStartedSmartDocking() const;
};
