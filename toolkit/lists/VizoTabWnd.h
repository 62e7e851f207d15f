// The tab window: created with a tab style, it lays out a row of tabs at
// the top or bottom, shows the active tab's window in the rest, paints
// through the visual manager and adds scroll, close and documents-menu
// buttons, a shared scroll bar (style 2), a resize bar and per-tab close
// buttons.
//
// Style numbers: 1 and 2 flat (2 with the shared scroll bar), 4 slanted,
// 5 slanted compact, 6 and 7 rounded, 8 strip marker, 9 boxes, 10 pointer;
// 3 and every other number the plain 3D look (0 shrinks its tabs to fit,
// the others scroll).
//
// Mouse gestures of MDI groups (m_bIsMDITab), with the capture held by this
// window: "DOVO_ON_TABGROUPMOUSEMOVE" (lParam the cursor in client
// coordinates, x low word, y high word, signed) on every move past the drag
// distance, then "DOVO_ON_MOVETABCOMPLETE" (wParam this window as a
// CVizoTabWnd*, lParam the release point) or, on Esc, WM_CANCELMODE or a
// lost capture, "DOVO_ON_CANCELTABMOVE". A group's splitter strip
// (SetSplitterStyle) is dragged between the bounds the parent answers to
// "DOVO_GETDRAGBOUNDS" (wParam this window, lParam a RECT* to fill, screen
// coordinates; FALSE: no drag), and the new window rectangle goes to the
// parent with "DOVO_ON_DRAGCOMPLETE" (wParam this window, lParam a const
// RECT*, screen coordinates).
#pragma once

#include "VizoAnimationManager.h"
#include "VizoBaseTabWnd.h"
#include "VizoCtrlPlaceHolderHelper.h"
#include "VizoTabButton.h"

#include <climits>
#include <memory>

class CVizoScrollBar;
class CVizoSDPlaceMarkerWnd;

class CVizoTabWnd : public CVizoBaseTabWnd, public CVizoAnimationManager, public CVizoCtrlPlaceHolderHelper {
    DECLARE_DYNAMIC(CVizoTabWnd)
public:
    enum Style {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
        STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
        STYLE_3D_SCROLLED = 3,
        STYLE_3D_SLANTED = 4,
        STYLE_3D_SLANTED_COMPACT = 5,
        STYLE_3D_ROUNDED = 6,
        STYLE_3D_ROUNDED_SCROLL = 7,
        STYLE_STRIP_MARKER = 8,
        STYLE_BOXES = 9,
        STYLE_POINTER = 10,
    };
    enum Button { BTN_HOME = 0, BTN_LEFT, BTN_RIGHT, BTN_END, BTN_CLOSE, BTN_COUNT };

    explicit CVizoTabWnd(int nStyle = 0);
    ~CVizoTabWnd() override;

    // A child window of the parent; FALSE on failure (no parent window, or
    // the window cannot be made).
    virtual BOOL Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location = LOCATION_TOP,
                        int nCloseOption = 0);
    // In place of a dialog control: style 0, tabs on top, no close button.
    CWnd* CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect) override;
    BOOL ModifyTabStyle(int nStyle, BOOL bRebuild = TRUE);
    int GetTabStyle() const { return m_nStyle; }

    // ---- own virtual operations, in slot order ----
    virtual void Draw(CDC* pDC);
    virtual void AdjustTabs();
    virtual void AdjustTabsScroll();
    virtual void RepositionSharedScrollBar();
    virtual int GetButtonsImageState(int nButton) const;
    virtual int GetShownTabsNum() const { return 1; }
    virtual void ShowDocumentsMenu(int x, int y);
    // The icon of a documents-menu item while that menu is open (null
    // otherwise): the popup menu draws it beside the item.
    static HICON GetDocumentsMenuIcon(UINT uiCmd);
    virtual BOOL IsTabInDocumentsMenu(int /*iTab*/) const { return TRUE; }
    virtual BOOL IsTabMenuItemDisabled(int /*iTab*/) const { return FALSE; }
    virtual void Draw3DTab(CDC* pDC, int iTab, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, int iTab, BOOL bActive);
    virtual void DrawBoxTab(CDC* pDC, int iTab, BOOL bActive);
    virtual void ShowResizeMarker(const CRect& rect, const CRect& rectOld);

    // ---- overrides of the base ----
    BOOL IsPtInTabArea(CPoint pt) const override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    using CVizoBaseTabWnd::SetImageList;
    BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255)) override;
    void RecalcTabsHeight() override;
    void GetTabsRect(CRect& rect) const override { rect = m_rectTabsArea; }
    using CVizoBaseTabWnd::GetTabsRect;
    void RecalcLayout() override;
    void EnableNewTab(CObject* pCommand = nullptr) override;
    void EnableInPlaceEdit(BOOL bEnable) override { m_bRenameInPlace = bEnable; }
    void AdjustInPlaceEditRect(CRect& rectEdit) override;
    int GetTabFromPoint(CPoint pt) const override;
    CWnd* HitTestOutsideTabs(CPoint pt) override;
    void SwapTabs(int nFisrtTabID, int nSecondTabID) override;
    void MoveTab(int nSource, int nDest) override;
    BOOL IsFlatStyle() const override { return m_bFlat; }
    BOOL IsActiveTabCloseButton() const override { return m_nTabCloseButtonMode == 1; }
    BOOL HasTabCloseButtons() const override { return m_nTabCloseButtonMode != 0 && !m_bBoxes; }
    BOOL IsSlantedStyle() const override { return m_bIsSlanted; }
    BOOL IsPlain3DStyle() const override;
    BOOL IsSlantedCompactStyle() const override { return m_bIsSlantedCompact; }
    BOOL IsRoundedStyle() const override { return m_bIsRounded; }
    BOOL IsStripMarkerStyle() const override { return m_bStripMarker; }
    BOOL IsBoxesStyle() const override { return m_bBoxes; }
    BOOL IsPointerStyle() const override { return m_bPointer; }
    BOOL IsDrawFrame() const override { return m_bDrawFrame; }
    BOOL IsTabGroupHighlighted() const override { return m_bTabGroupHighlighted; }
    int GetFirstShownTab() const override { return m_nFirstVisibleTab; }
    void HideSingleTab(BOOL bHide = TRUE) override;
    BOOL IsMDITab() const override { return m_bIsMDITab; }
    void OnTabHotChanged(int iOldHot) override;
    void CleanUp() override;
    CFont* GetTabFont() const override;
    void HideInactiveScrollButtons(BOOL bHide = TRUE) override { SetHideDisabledScrollButtons(bHide); }

    BOOL SetActiveTab(int iTab) override;
    BOOL IsNewTabEnabled() const override { return m_pNewTabCommand != nullptr; }
    BOOL IsActiveTabGroup() const override { return m_bIsActiveTabGroup; }
    int GetTabsHeight() const override;
    BOOL SetImageListHandle(HIMAGELIST hImageList) override;
    BOOL EnsureVisible(int iTab) override;
    void SetActiveTabGroup(BOOL bActive = TRUE) override { m_bIsActiveTabGroup = bActive; }
    void SetTabIconAnimationPeriod(UINT nMs) override { m_nTabIconAnimationPeriod = nMs; }
    BOOL StartTabIconAnimation(int iTab, BOOL bRepaint = TRUE) override;
    void StopTabIconAnimation(int iTab, BOOL bRepaint = TRUE) override;
    BOOL IsTabIconAnimated(int iTab) const override { return IsValidTab(iTab) && m_tabs[iTab].IsAnimated(); }
    UINT GetAnimationInterval() const { return m_nTabIconAnimationPeriod; }

    // ---- creation and style settings ----
    void SetHideWhenEmpty(BOOL bHide = TRUE);
    void SetActiveTabBold(BOOL bBold = TRUE);
    BOOL IsActiveTabBold() const { return m_bIsActiveTabBold; }
    void SetTabCloseButtonMode(int nMode);
    int GetTabCloseButtonMode() const { return m_nTabCloseButtonMode; }
    void EnableActiveTabCloseButton(BOOL bEnable = TRUE) { SetTabCloseButtonMode(bEnable ? 1 : 0); }
    void SetButtonsVisible(BOOL bVisible = TRUE);
    void SetHideDisabledScrollButtons(BOOL bHide = TRUE);
    void SetPaintBorderBand(BOOL bPaint = TRUE) { m_bPaintBorderBand = bPaint; }
    void SetResizeBarSide(int nSide);
    void SetTabGroupHighlighted(BOOL bHighlighted);
    void EnableTabDocumentsMenu(BOOL bEnable = TRUE, int nLook = 0);
    void SetScrollStep(int nPixels) { m_nScrollStep = nPixels; }
    void SetTabMinWidth(int n) { m_nTabMinWidth = n; }
    void SetTabMaxWidth(int n) { m_nTabMaxWidth = n; }
    void SetDrawFrame(BOOL bDraw = TRUE) { m_bDrawFrame = bDraw; }
    void SetSquareButtons(BOOL bSquare = TRUE) { m_bSquareButtons = bSquare; }
    void SetHandCursorOverTabs(BOOL bHand = TRUE) { m_bHandCursorOverTabs = bHand; }
    void EnableIndicatorAnimation(BOOL bEnable = TRUE) { m_bIndicatorAnimation = bEnable; }
    int GetIndicatorHeight() const;
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetMaxScrollOffset() const { return m_nMaxScrollOffset; }
    BOOL AreSomeTabsHidden() const { return m_bSomeTabsHidden; }
    CVizoTabButton* GetButton(int nButton) { return nButton >= 0 && nButton < BTN_COUNT ? &m_btn[nButton] : nullptr; }

    // ---- layout and scrolling ----
    void PlaceButtons(int x, int y, int cx, int cy, BOOL bHideAll, int nGap);
    void SetCloseButtonRect(CVizoTabInfo& tab, int iTab);
    void SetTabToolRect(CVizoTabInfo& tab, BOOL bShow);
    void UpdateScrollButtons();
    void SyncSharedScrollBar(const SCROLLINFO* pInfo = nullptr);
    // The shared horizontal scroll bar of style 2 (null in other styles).
    CWnd* GetSharedScrollBarWnd() const;
    void ActivateMDITab(int iTab = -1);
    void CreateButtons();
    void SetupButtonImages();

    // ---- MDI drag gestures ----
    BOOL IsDraggingTab() const { return m_drag == Drag::Tab; }
    BOOL IsDraggingSplitter() const { return m_drag == Drag::Splitter; }
    // Ends a gesture as Esc does: a tab drag reports its cancellation, a
    // splitter drag ends without a report.
    void CancelDrag();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nStyle;
    int m_nCurrentDrawnTab = -1; // the visual manager reads it while a tab is drawn
    CRect m_rectCurrClip;

protected:
    void SetStyleFlags(int nStyle);
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    BOOL IsPerTabScrollStyle() const { return m_bIsSlanted || m_bIsSlantedCompact || m_bIsRounded; }
    // Ctrl+PageUp/PageDown: the nearest visible tab before or after the
    // active one, wrapping round.
    BOOL ActivateNeighbourTab(BOOL bNext);

    enum class Drag { None, Pressed, Tab, Splitter };
    void EndTabDrag(CPoint pt, BOOL bCancel);
    void EndSplitterDrag(CPoint pt, BOOL bCancel);
    int SplitterEdgeFor(CPoint ptScreen) const;
    void ReleaseCaptureQuietly();

    // Style flags derived from the style number.
    BOOL m_bFlat = FALSE;
    BOOL m_bSharedScroll = FALSE;
    BOOL m_bIsSlanted = FALSE;
    BOOL m_bIsSlantedCompact = FALSE;
    BOOL m_bIsRounded = FALSE;
    BOOL m_bStripMarker = FALSE;
    BOOL m_bBoxes = FALSE;
    BOOL m_bPointer = FALSE;
    BOOL m_bScroll = FALSE;
    // Layout.
    int m_nScrollOffset = 0;
    int m_nMaxScrollOffset = 0;
    int m_nFirstVisibleTab = 0;
    int m_nTabsTotalWidth = 0;
    BOOL m_bSomeTabsHidden = FALSE;
    int m_nScrollStep = 0;
    CVizoTabButton m_btn[BTN_COUNT];
    std::vector<CVizoTabButton*> m_lstButtons;
    BOOL m_bButtonsVisible = TRUE;
    BOOL m_bSquareButtons = FALSE;
    BOOL m_bCloseBtn = FALSE;
    BOOL m_bHideDisabledScrollButtons = FALSE;
    int m_nDocumentsMenuLook = 0;
    int m_nTabCloseButtonMode = 0;
    BOOL m_bIsActiveTabBold = FALSE;
    BOOL m_bHideWhenEmpty = FALSE;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bDrawTopLine = FALSE;
    BOOL m_bPaintBorderBand = TRUE;
    BOOL m_bNoErase = FALSE;
    BOOL m_bHandCursorOverTabs = FALSE;
    BOOL m_bPartlyShownSlanted = FALSE;
    int m_nTabMinWidth = 0;
    int m_nTabMaxWidth = 0;
    CRect m_rectResizeBar;
    CRect m_rectResizeDrag;
    CRect m_rectResizeBounds;
    std::unique_ptr<CVizoScrollBar> m_pScrollBar;
    int m_nHorzScrollWidth = 0;
    CRect m_rectTabSplitter;
    BOOL m_bIsActiveTabGroup = FALSE;
    BOOL m_bTabGroupHighlighted = FALSE;
    int m_nTabIconAnimationCount = 0;
    UINT m_nTabIconAnimationPeriod = 150;
    BOOL m_bIndicatorAnimation = TRUE;
    double m_dblIndicatorDuration = 0.3;
    int m_nIndicatorAnimatedX = INT_MAX;
    BOOL m_bAnimateNextActivation = FALSE;
    int m_nBoxesFillMode = 0;
    CObject* m_pNewTabCommand = nullptr;
    CString m_strNewTabLabel;
    CVizoSDPlaceMarkerWnd* m_pPlaceMarker = nullptr;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    CBrush m_brActiveTab;

    Drag m_drag = Drag::None;
    CPoint m_ptMDIDragStart;
    CRect m_rectDragBounds; // screen
    int m_nSplitterGrab = 0;
    BOOL m_bReleasing = FALSE;
    HWND m_hWndFocusBeforeDrag = nullptr;

    static constexpr UINT_PTR kTabIconTimerId = 1;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};
