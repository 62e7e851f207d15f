// The popup menu window: the frame of every drop-down menu of the toolkit
// (menu bar and toolbar menus, their sub-menus, context menus) and the base
// of the other drop-downs. It hosts one item bar, places it, paints the
// frame parts round it, animates the opening and takes part in the chain of
// open popups.
#pragma once

#include "MiniFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolBar.h"

#include <cstdint>

class CDC;
class CFont;
class CVizoBaseRibbonElement;
class CVizoMenuPage;
class CVizoScrollBar;
class CVizoShadowWnd;
class CVizoToolTipCtrl;
class CVizoToolbarButton;
class CVizoToolbarMenuButton;

// The popup's animation timer and its period when nothing else is set.
#define VIZO_POPUP_ANIMATION_TIMER 1
#define VIZO_POPUP_SCROLL_TIMER 2

class CVizoPopupMenu : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CVizoPopupMenu)
public:
    CVizoPopupMenu();
    // A popup opened by the customise sheet's Menu page: it has a caption
    // and a system menu, and placement changes only its size.
    CVizoPopupMenu(CVizoMenuPage* pMenuPage, LPCTSTR lpszTitle);
    ~CVizoPopupMenu() override;
    // Windows made by hand (tests, the visual manager's previews) take the
    // plain window forms.
    using CWnd::CreateEx;

    enum PopupAnimation {
        PopupAnimationNone = 0,
        PopupAnimationUnfold = 1,
        PopupAnimationSlide = 2,
        PopupAnimationFade = 3,
        PopupAnimationSystem = 999,
    };

    // Where a screen point lies (the strips are zero wide unless set).
    enum MENUAREA_TYPE {
        MENU = 0,
        SHADOW_RIGHT = 1,
        SHADOW_BOTTOM = 2,
        LOGO = 3,
        OUTSIDE = 4,
        TEAROFF_CAPTION = 5,
    };

    // ---- platform frame overrides ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Size and screen position (bNotify is not read).
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // ---- the popup's own operations, in slot order ----
    virtual CVizoPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    // A command of one of the chain's bars is running: outside clicks and
    // deactivation leave the popup open.
    virtual BOOL IsProcessingCommand() const;
    // The opening animation is done and no scroll runs.
    virtual BOOL IsIdle() const;
    // The window that holds the anchor, with the anchor's rectangle in its
    // client coordinates; null without one.
    virtual CWnd* GetParentArea(CRect& rectParentBtn);
    virtual BOOL IsClosedWithChild() const { return FALSE; }
    virtual BOOL PassesClickOnClose() const { return TRUE; }
    virtual int GetMenuRowHeight() const;
    virtual BOOL HasOpenChildDropDown() const { return FALSE; }
    virtual BOOL IsDropDownListMode() const;
    virtual BOOL IsOwnerEditFocused() const { return FALSE; }
    virtual BOOL KeepsOpenOnMenuKey() const { return FALSE; }
    // In customise mode: the items go back into the parent button, up the chain.
    virtual void SaveToParentButton();
    virtual BOOL IsRibbonMiniToolbar() const { return FALSE; }
    // Everything but the items: shadow, border, side area, tear-off caption,
    // scroll buttons, resize bar.
    virtual BOOL DrawFrame(CDC* pDC);
    // The current step of the opening animation.
    virtual void DrawAnimationFrame(CDC* pDC);
    // Fills the bar: imported items, recent files, user tools, item states,
    // activation, layout. FALSE when the menu cannot be imported or the
    // frame refuses the popup.
    virtual BOOL InitMenuBar();
    virtual void UpdateItemsState();
    // Told the command of a chosen item (by the bar).
    virtual void OnChooseItem(UINT /*uiCommandID*/) {}
    // Told the new highlighted index after keyboard moves in list mode.
    virtual void OnChangeHighlight(int /*nNewHighlightIndex*/) {}
    // Tells list mode of a new highlight, once however many paths report it.
    void NotifyHighlight(int iIndex);
    // Null: the menu font.
    virtual CFont* GetMenuFont() { return nullptr; }
    virtual int GetBorderSize() const;
    // Creates and shows the popup for the menu at the screen point (both -1:
    // beside the parent's client corner). After success the window owns the
    // object (allocated with new). FALSE when the window, the bar's filling
    // or the frame's consent fails; the caller then still owns the object.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);

    // --- scrolling, resizing, side area, tear-off and shadow ---
    // Rows hidden above (below) the visible part of the items.
    virtual BOOL IsScrollUpAvailable();
    virtual BOOL IsScrollDnAvailable();
    // The side band is the top frame's to draw; FALSE without a top frame
    // (the band is then filled with the face colour).
    virtual BOOL DrawSideArea(CDC* pDC, const CRect& rect);
    // Drags the menu out as a floating toolbar from a client point; FALSE
    // when it has no tear-off id, no toolkit frame, or the frame refuses.
    virtual BOOL TearOff(int x, int y);
    // The floating toolbar of the menu's items (reserved commands left
    // out), owned by the frame's window; null without a menu.
    virtual CVizoToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName);

    // Lays out the scroll buttons and places the bar between them; TRUE
    // when a button appeared, disappeared or moved.
    BOOL AdjustScroll(BOOL bForceMenuBarResize = FALSE);
    // Scroll-bar mode: makes or moves the scroll bar and sets its range.
    void UpdateScrollBar();
    // Where a screen point lies (MENUAREA_TYPE): 1 and 2 close the popup.
    int HitTest(CPoint ptScreen);
    // A band along one side (0 left, 1 right, 2 top, 3 bottom) for the
    // frame to draw; the separator only on the top and bottom.
    void SetSideArea(int nSize, int nSide = 0, BOOL bSeparator = FALSE);
    // Resizing by the user: the height only from a minimum height (0: off),
    // or both ways from a minimum size.
    void EnableResize(int nMinHeight);
    void EnableResizeWithMinSize(int nMinWidth, int nMinHeight);
    BOOL IsResizable() const { return m_bResizable; }
    BOOL IsResizing() const { return m_bResizing; }
    // Lays the items out again at the present size and repaints.
    CVizoPopupMenuBar* RelayoutItems();
    // The resize loop; TRUE when it ended with the button's release.
    BOOL TrackResize();
    // Scrolls with a scroll bar instead of buttons (the bar's list mode).
    void EnableVertScrollBar(BOOL bEnable = TRUE) { m_bScrollBarMode = bEnable; }
    void SetMaxHeight(int nMaxHeight) { m_nMaxHeight = nMaxHeight; }
    BOOL IsScrollable() const { return m_bScrollable; }
    // -1 scrolling up, 1 down, 0 none (timer 2 runs while not 0).
    int GetScrollMode() const { return m_iScrollMode; }
    const CRect& GetScrollUpRect() const { return m_rectScrollUp; }
    const CRect& GetScrollDnRect() const { return m_rectScrollDn; }
    // The scroll bar control of scroll-bar mode; null until made.
    CVizoScrollBar* GetScrollBarCtrl() const { return m_scrollBar.m_pScrollBar; }
    // The height of a scroll button: two borders and a menu image.
    int GetScrollButtonHeight() const;
    BOOL IsTearOffCaptionHot() const { return m_bTearOffHot; }
    BOOL IsTearOffCaptionPressed() const { return m_bTearOffPressed; }
    // Timer 2: one row while the cursor rests on a scroll button.
    void OnScrollTimer();

    // Shadow: the ribbon mini toolbar fades its shadow window.
    void SetShadowAlpha(BYTE nAlpha);
    // Captures the drawn shadow again where the screen rectangle meets it
    // (the whole shadow without one), after the screen under it changed.
    void UpdateShadow(LPRECT lprectScreen = nullptr);
    // The same for every popup of the active chain.
    static void UpdateAllShadows(LPRECT lprectScreen = nullptr);
    CVizoShadowWnd* GetShadowWnd() const { return m_pWndShadow; }
    // A ribbon popup's shadow window (from WM_CREATE): it replaces the
    // drawn shadow, whose depth becomes 0 whether it is made or not.
    void CreateShadowWnd();
    // Hides and destroys the shadow window (WM_DESTROY).
    void DestroyShadowWnd();
    // The shadow window stays hidden until the opening animation ends.
    BOOL IsShadowWndWaiting() const;
    // The screen kept under the drawn shadow; released when it must be
    // captured again.
    void ReleaseShadowBitmaps();
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    // The screen under a window rectangle, read while the popup did not
    // cover its shadow strips: once shown, the popup is part of what the
    // screen shows, and would read back its own stale strips. Taken by the
    // next capture of the strips it covers, then dropped.
    void KeepScreenUnderShadow(const CRect& rectScreen);
    CBitmap m_bmpUnderShadow;
    CRect m_rectUnderShadow;
    CVizoShadowWnd* m_pWndShadow = nullptr;
    BOOL m_bShowShadowWndAfterAnimation = FALSE;

protected:
    friend class CVizoShadowWnd;
    // The client rectangle less the drawn shadow, the border, the side
    // area, the tear-off caption and the resize bar.
    CRect GetScrollInnerRect();
    // Mouse, wheel, scroll bar, resize bar and tear-off caption; the
    // message map lives with the scrolling.
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // What WM_SIZE does for scrolling (called when the client size changed).
    void OnPopupSizeChanged();
    // WM_DESTROY after the popup's own handling: the shadow window goes.
    afx_msg LRESULT OnDestroyShadow(WPARAM wParam, LPARAM lParam);
    // The scroll layout again, posted by a size change.
    afx_msg LRESULT OnAdjustScrollLater(WPARAM wParam, LPARAM lParam);
    BOOL m_bAdjustScrollPosted = FALSE;
    DECLARE_MESSAGE_MAP()

    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollMode = 0;
    // The scroll bar control, made on demand; deleted with the popup.
    struct ScrollBarSlot {
        ~ScrollBarSlot();
        CVizoScrollBar* m_pScrollBar = nullptr;
    } m_scrollBar;
    CSize m_sizeLastClient;
    BOOL m_bTearOffPressed = FALSE;
    BOOL m_bTearOffHot = FALSE;
    static HCURSOR s_hCursorSizeAll;

public:
    // --- end scrolling ---

    // ---- opening, activation, closing ----
    // Tells the top frame that this popup (or, with null, none) is shown;
    // FALSE when the frame refuses (the popup is then closed).
    static BOOL ActivatePopupMenu(CWnd* pTopFrame, CVizoPopupMenu* pPopup);
    // The frames' side of activation: the popup that has input now.
    static void SetActivePopupMenu(CVizoPopupMenu* pPopup);
    static CVizoPopupMenu* GetSafeActivePopupMenu();
    // A key press on its way to a window outside the open popup menu (the
    // focus stayed in a dialog or form view under the frame): the frame's
    // keyboard handling gives it to the menu, so the windows on the way up
    // leave it alone.
    static BOOL IsKeyForActivePopup(const MSG* pMsg);
    // --- k40e: a popup that lets the typing focus keep its keys (the
    // command-search results while their box is typed in) ---
    virtual BOOL LeavesKeysToFocus() const { return FALSE; }
    // --- end k40e ---
    // The first popup of the active chain with an attached window; null
    // when no ribbon mini toolbar exists.
    static CVizoPopupMenu* FindPopupWithAttachedWindow();
    // Tells a hosting dialog, property page or sheet that the popup opened
    // or closed; FALSE when none was told.
    static BOOL NotifyHostDialog(CVizoPopupMenu* pPopup, BOOL bOpen);
    // Marks the popup closing and closes this level only (the parent becomes
    // the shown popup again); restores the focus to the parent toolbar.
    void CloseMenu(BOOL bSetFocusToBar = FALSE);
    // Posts the command (WM_SYSCOMMAND for system ids) to the receiver.
    BOOL SendCommand(UINT uiCommandID);
    // Before Create: the popup shows every item and turns personalised menus
    // off until it is destroyed.
    void ShowAllCommandsWhileOpen();
    // Rebuilds an open personalised popup with all its items.
    virtual BOOL ShowAllCommands();
    BOOL IsShowAllCommands() const { return m_bShowAllCommands; }
    // The top-level window under the popup is repainted at once.
    void RefreshUnderlyingWindow();

    // ---- items (forwarded to the bar) ----
    int InsertItem(const CVizoToolbarMenuButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    BOOL RemoveItem(int iIndex);
    void RemoveAllItems();
    CVizoToolbarButton* GetMenuItem(int iIndex) const;
    int GetMenuItemCount() const;
    CVizoToolbarMenuButton* GetSelItem();
    // Every item leaves its pressed or open state.
    virtual void CancelAllItems();

    // ---- relations ----
    CVizoPopupMenu* GetParentPopupMenu() const;
    void SetParentRibbonElement(CVizoBaseRibbonElement* pElem);
    CVizoBaseRibbonElement* GetParentRibbonElement() const { return m_pParentRibbonElement; }
    CVizoToolBar* GetParentToolBar() const;
    CVizoToolbarMenuButton* GetParentButton() const { return m_pParentButton; }
    BOOL HidesRarelyUsedItems() const;
    CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    HMENU GetHMenu() const { return m_hMenu; }
    CWnd* GetOwnerWnd() const;
    // The first popup of this one's chain.
    CVizoPopupMenu* GetTopLevelPopup();
    // The chosen command closes the whole chain.
    void CloseChain();
    MENUAREA_TYPE CheckArea(const CPoint& ptScreen) const;
    // Inside this popup, one of its parents or one of its open submenus.
    BOOL IsPointInChain(const CPoint& ptScreen) const;
    // Keys go to the open popup's bar: it never has the focus. TRUE when
    // the message was a key and a popup took it.
    static BOOL RouteKeyToActivePopup(const MSG* pMsg);
    // The chain's consistency: the active popup is g_pOpenPopupMenu with a
    // live window, no parent cycle, each open popup's parent button dropped
    // down. FALSE with what is wrong in pFault.
    static BOOL CheckInvariants(CString* pFault = nullptr);

    // What the frames answer for popups (the frames register these). Each
    // hook decides the frame's kind itself and answers for any other frame
    // as a frame without popup handling does.
    struct FrameHooks {
        // The frame's show-popup-menu operation (null popup: none is shown
        // now); FALSE: the frame refuses the popup.
        BOOL (*pfnShowPopupMenu)(CWnd* pFrame, CVizoPopupMenu* pPopup) = nullptr;
        // The frame's close-popup-menu operation.
        void (*pfnClosePopupMenu)(CWnd* pFrame, CVizoPopupMenu* pPopup) = nullptr;
        // The frame draws the side area band; FALSE when it does not.
        BOOL (*pfnDrawSideArea)(CWnd* pFrame, CDC* pDC, CVizoPopupMenu* pPopup, const CRect& rect) = nullptr;
        // The frame accepts a torn-off bar; FALSE: it refuses.
        BOOL (*pfnTearOffMenu)(CWnd* pFrame, CVizoPopupMenu* pPopup, CWnd* pBar) = nullptr;
        // The in-place frame registered while an in-place item is active.
        CWnd* (*pfnGetInPlaceFrame)() = nullptr;
    };
    static FrameHooks s_frameHooks;
    // What the ribbon answers for the elements popups drop from (the ribbon
    // registers these; empty slots answer null, FALSE or 0).
    struct RibbonHooks {
        // The window that holds the element, with its rectangle there.
        CWnd* (*pfnGetElementArea)(CVizoBaseRibbonElement* pElem, CRect& rect) = nullptr;
        // The element's popup pointer (null: none open).
        void (*pfnSetElementPopup)(CVizoBaseRibbonElement* pElem, CVizoPopupMenu* pPopup) = nullptr;
        // The element's text, else its accessible name.
        CString (*pfnGetElementName)(CVizoBaseRibbonElement* pElem) = nullptr;
        // The element is shown on a panel's menu.
        BOOL (*pfnIsOnPanelMenu)(CVizoBaseRibbonElement* pElem) = nullptr;
        // The number of ribbon mini toolbars that exist.
        int (*pfnGetMiniToolbarCount)() = nullptr;
        // A mini toolbar whose own flag is clear stays open when a popup
        // of its elements closes.
        BOOL (*pfnIsFloatyFlagClear)(CVizoPopupMenu* pMiniToolbar) = nullptr;
    };
    static RibbonHooks s_ribbonHooks;
    // The in-place frame while one is active, else the top-level frame.
    CWnd* GetTopFrame() const;

    // ---- placement and animation state ----
    CPoint GetLocation() const { return m_ptLocation; }
    CSize GetFinalSize() const { return m_FinalSize; }
    int GetDropDirection() const { return m_nDropDirection; }
    BOOL IsRightAlign() const { return m_bRightAlign; }
    void SetRightAlign(BOOL bRightAlign = TRUE) { m_bRightAlign = bRightAlign; }
    BOOL IsHeightLimited() const { return m_bHeightLimited; }
    BOOL IsAnimationDone() const { return m_bAnimationDone; }
    BOOL IsClosing() const { return m_bClosing; }
    BOOL IsEscClose() const { return m_bEscapePressed; }
    void DisableAnimation(BOOL bDisable = TRUE);
    BOOL IsAnimationDisabled() const { return m_bAnimationDisabled; }
    void SetMaxWidth(int nMaxWidth);
    // Placement keeps the popup inside the monitor's work area.
    void SetKeepInsideWorkArea(BOOL bKeep) { m_bKeepInsideWorkArea = bKeep; }
    void SetWorkAreaTopOffset(int nOffset) { m_nWorkAreaTopOffset = nOffset; }

    // ---- class-wide settings ----
    // The stored kind (999: the system's choice) and the effective one.
    static void SetAnimationType(int nType);
    static int GetAnimationType(BOOL bNoSystem = FALSE);
    static void SetAnimationSpeed(UINT nMs);
    static UINT GetAnimationSpeed() { return s_nAnimationSpeed; }
    static void SetForceShadow(BOOL bForce);
    static BOOL AreMenuShadowsOn();
    static void SetForceMenuFocus(BOOL) {}
    static BOOL s_bShowAllItemsNow;
    static BOOL s_bSavedRecentlyUsedMenus;
    // Right-to-left layout for popups created from now on (the ribbon).
    static BOOL s_bNewPopupsRTL;
    // The monotonic millisecond clock taken when an animation starts and
    // after each step; one value for all popups.
    static std::uint64_t s_nAnimationClock;
    static UINT s_nAnimationSpeed;
    // The popup destroys its menu handle when it closes unless this is off.
    static BOOL s_bAllowDestroyMenu;

    // ---- fields ----
    // Closing this popup closes its parent popup too (cleared by CloseMenu).
    BOOL m_bCloseParentOnDestroy = TRUE;
    // Receives the chosen commands (given to Create with the own-message
    // flag, else inherited from the parent popup).
    CWnd* m_pMessageWnd = nullptr;
    // The window a context menu was opened for.
    HWND m_hContextOwner = nullptr;
    CVizoToolbarMenuButton* m_pParentButton = nullptr;
    // 0 free, 1 below a horizontal bar's button, 2 above the anchor, 3 and
    // 4 beside it.
    int m_nDropDirection = 1;
    CVizoPopupMenuBar m_wndMenuBar;
    CPoint m_ptLocation;
    CPoint m_ptLocationInitial;
    CSize m_FinalSize;
    int m_nMenuBarHeight = 0;
    // Destroys the menu handle with the popup (callers that keep the menu
    // clear it).
    BOOL m_bDestroyMenu = TRUE;
    // A tracked context menu: it is the active popup by itself, and its
    // sub-menus inherit the flag.
    BOOL m_bTrackMode = FALSE;
    BOOL m_bHeightLimited = FALSE;
    // The requested x is the right edge.
    BOOL m_bRightAlign = FALSE;
    int m_nWorkAreaTopOffset = 0;
    BOOL m_bPainted = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bNotifyingHighlight = FALSE;
    int m_nMaxWidth = -1;
    CVizoMenuPage* m_pMenuPage = nullptr;
    CString m_strCaption;
    BOOL m_bKeepInsideWorkArea = TRUE;
    // Animation: the part shown so far (with the shadow), the growing edges,
    // the fade weight and the three images of a fade.
    CSize m_AnimSize;
    BOOL m_bUnfoldFromLeft = TRUE;
    BOOL m_bUnfoldFromTop = TRUE;
    BOOL m_bAnimationDone = FALSE;
    BOOL m_bAnimationDisabled = FALSE;
    int m_nFadePercent = 0;
    HBITMAP m_hBmpBackground = nullptr;
    HBITMAP m_hBmpMenu = nullptr;
    HBITMAP m_hBmpBlend = nullptr;
    COLORREF* m_pBitsBackground = nullptr;
    COLORREF* m_pBitsMenu = nullptr;
    COLORREF* m_pBitsBlend = nullptr;
    // The drawn shadow's depth (0: none).
    int m_nShadowDepth = 0;
    // Read by placement, kept by scrolling, resizing, the side area and the
    // tear-off caption: the items scroll (buttons, or a scroll bar in
    // scroll-bar mode) below a maximum height; a resize bar with its
    // minimum size, rectangle and user size; a band along one side (0 left,
    // 1 right, 2 top, 3 bottom); the tear-off caption and its tooltip.
    BOOL m_bScrollable = FALSE;
    BOOL m_bScrollBarMode = FALSE;
    int m_nMaxHeight = -1;
    BOOL m_bResizable = FALSE;
    CSize m_sizeMinResize;
    CRect m_rectResize;
    BOOL m_bResizeBarOnTop = FALSE;
    BOOL m_bResizing = FALSE;
    BOOL m_bWasResized = FALSE;
    CSize m_sizeUser;
    int m_nSideAreaSize = 0;
    int m_nSideAreaSide = 0;
    BOOL m_bSideAreaSeparator = FALSE;
    CRect m_rectTearOffCaption;
    CVizoToolTipCtrl* m_pTearOffToolTip = nullptr;
    BOOL m_bShowAllCommands = FALSE;
    // 0 doubles the bar's image column; the frame sets 0, the customise
    // button and floating mini frames 1.
    int m_nImageColumnMode = 2;
    BOOL m_bEscapePressed = FALSE;
    CVizoBaseRibbonElement* m_pParentRibbonElement = nullptr;
    // A ribbon mini toolbar shown with the popup; closed with it.
    HWND m_hAttachedWnd = nullptr;

    // Kept for the callers that set the chain by hand and for the visual
    // manager: the parent popup, the open sub-menu, the popup's look.
    CVizoPopupMenu* m_pParentPopup = nullptr;
    CVizoPopupMenu* m_pChildPopup = nullptr;
    BOOL m_bOwnMessage = FALSE;
    // An open popup closes when this one is created (not for submenus).
    BOOL m_bCloseOpenPopup = TRUE;
    // Copied in by whoever creates the popup; not read by the popup itself.
    BOOL m_bExtraOption = FALSE;
    int m_nLogoWidth = 0;
    int m_nTearOffHeight = 0;
    BOOL m_bShown = TRUE;
    BOOL m_bNoShadow = FALSE;
    // Still animating open: counts as shown for the owner button.
    BOOL m_bOpening = FALSE;
    BOOL m_bConnectedSubmenus = FALSE;
    BOOL m_bOwnImageStrip = TRUE;
    int m_nStyle = 0;
    // Paints the one-pixel frame round the bar (popups without a visual
    // manager border).
    virtual void OnDrawBorder(CDC* pDC, CRect rect);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;
    // Creates the bar as this popup's child; derived popups make their own.
    virtual BOOL CreateMenuBar();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnAnimationStep();
    void OnActivateApp(BOOL bActive);
    // The highlighted item into view and list mode told.
    void ScrollHighlightedIntoView();

    HWND m_hOwner = nullptr;
    HMENU m_hMenu = nullptr;
    BOOL m_bAutoDestroy = FALSE; // created by Create: deleted with its window
    BOOL m_bLocked = FALSE;

    // The bar shows every item (no rarely used one hidden).
    BOOL AllCommandsShown() const;
    // The "Recent File" item becomes the recent files; the user-tools
    // placeholder the user tools.
    void ExpandRecentFiles(CVizoPopupMenuBar* pBar);
    void ExpandUserTools(CVizoPopupMenuBar* pBar);
    // Timer 1 starts the opening from its first step.
    void StartAnimation();
    // The bar inside the border, beside the side area, below the caption strips.
    void PlaceMenuBar();
    // The drawn shadow round the client rectangle less the shadow strips.
    void DrawShadow(CDC* pDC, const CRect& rectClient);
    // Side area, tear-off caption, scroll buttons and resize bar.
    void DrawFrameParts(CDC* pDC, const CRect& rectInner);

private:
    BOOL m_bInCreate = FALSE;
    // WM_CLOSE reached the popup: only such a closing takes the parent
    // along (a sub-menu its parent's bar destroys directly does not).
    BOOL m_bCloseRequested = FALSE;
    // The highlight list mode was last told of.
    int m_iNotifiedHighlight = -1;
    void InitCommon();
    void ReleaseAnimationBitmaps();
};
