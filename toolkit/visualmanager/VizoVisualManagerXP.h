// The Office XP look: flat bars on a light mix of the face and window
// colours, popup menus with a tinted image strip, and hot, pressed and checked
// items as a rectangle in a mix of the menu background and the system
// highlight, framed in the highlight colour. Every later theme derives from
// it and reads or overwrites its palette fields directly, so they are
// protected, not private.
//
// The bodies are split by family: VizoVisualManagerXP.cpp (palette, bars,
// toolbar buttons, menus), _Panes.cpp (panes, captions, frames, tabs, tasks
// pane), _Controls.cpp (controls, lists, popups, planner, grid, breadcrumb)
// and _Ribbon.cpp.
#pragma once

#include "VizoVisualManager.h"

#include "Pen.h"

// Answers the toolkit's drawing callbacks for one theme and keeps the colours, brushes and pens
// they paint with. A colour update refills the palette and later drawing reads it, so an update
// has to come before the first paint. Virtual calls made while this constructor runs stop at this
// class, because the derived part does not exist yet; that is why a derived theme passes TRUE for
// bNoColorUpdate and refreshes from its own constructor. The CBrush and CPen members cannot be
// copied, so neither can a theme object.
class CVizoVisualManagerXP : public CVizoVisualManager {
    // Creation by run-time class needs a constructor callable without arguments. The default value
    // of bNoColorUpdate provides it, so an object made this way is constructed with FALSE. A
    // derived theme needs its own macro pair, or GetRuntimeClass reports this class for it.
    DECLARE_DYNCREATE(CVizoVisualManagerXP)
public:
    // bNoColorUpdate: leave the global colours as they are (derived themes
    // refresh them once, after their own set-up).
    explicit CVizoVisualManagerXP(BOOL bNoColorUpdate = FALSE);
    // The CBrush and CPen members delete their GDI handles as they are destroyed. None of them may
    // still be selected into a device context then, since GDI does not delete a selected pen or
    // brush.
    ~CVizoVisualManagerXP() override;

    // A popup menu's window takes the bar face; any other the wrapper's fill.
    void FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient) override;

    // Overrides in slot order; the comment names the file holding the bodies.
    // VizoVisualManagerXP.cpp
    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient) override;
    // The rectangle comes by reference, unlike in most of the drawing calls here, so a change made
    // by an override reaches the caller. Work on a copy if the caller's rectangle has to stay as
    // it was.
    void OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect) override;
    // Both rectangles are const references, so a body that needs to shift or shrink them has to
    // copy them first. The two int brightness limits stand side by side and swap without a
    // compiler error.
    void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL) override;
    void OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    COLORREF GetSeparatorColor() override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    // VizoVisualManagerXP_Panes.cpp
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    // Four BOOLs in a row, followed by an int, convert into one another silently. A call with
    // bHorizontal and bMaximised exchanged still compiles, so check the order at each call.
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID) override;
    // VizoVisualManagerXP.cpp
    BOOL OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle) override;
    // VizoVisualManagerXP_Panes.cpp
    void OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle) override;
    // VizoVisualManagerXP_Controls.cpp
    void OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted) override;
    // VizoVisualManagerXP.cpp
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide) override;
    void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted) override;
    // The fill for a button's state ends in FillAreaWithBrush, so a theme that only wants a
    // different paint, such as a gradient, can override that one method and leave the choice of
    // brush here alone.
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    COLORREF GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton) override;
    // Takes no item, so the answer holds for the theme as a whole and cannot differ from one menu
    // item to the next.
    BOOL IsHighlightWholeMenuItem() override;
    COLORREF GetMenuBackgroundColor() override;
    void OnFillMenuItemRun(CDC* pDC, CRect rect) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;
    BOOL IsLightButtonText(CVizoToolbarButton* pButton, int state) override;
    COLORREF GetDisabledImageBaseColor() override;
    // Default arguments are taken from the static type of the call, not from the override that
    // runs. Keep FALSE in each derived declaration, or the same call without arguments would mean
    // different things through a base and a derived pointer.
    COLORREF GetHighlightGradientColor(BOOL bPressed = FALSE) override;
    // VizoVisualManagerXP_Panes.cpp
    void OnDrawDockingBarScrollButton(CDC* pDC, CVizoDockingBarScrollButton* pButton) override;
    void OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect) override;
    // Takes the same flags as OnDrawCaptionBarButtonBorder, but bDisabled has no default here. The
    // shortest call to this method has six arguments, while the border call can stop after
    // bHighlighted with five and then draws as not disabled.
    COLORREF OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
            BOOL bDisabled, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    void OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
            BOOL bDisabled = FALSE, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast = FALSE) override;
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    // Receives a CVizoButton, whereas OnEraseTabButton and OnDrawTabButtonBorder below receive a
    // CVizoToolbarButton. The override keyword turns a mix-up of the two in a signature into a
    // compile error instead of a new, uncalled method.
    void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    // The rectangle is passed by reference, so whatever an override does to it is what the caller
    // goes on with. OnEraseTabButton gets a copy and cannot affect its caller that way.
    void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd) override;
    COLORREF GetTabFrameColor(CVizoBaseTabWnd* pTabWnd) override;
    void OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect) override;
    // VizoVisualManagerXP.cpp
    COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    void OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bWhiteGlyph) override;
    // VizoVisualManagerXP_Panes.cpp
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect) override;
    // VizoVisualManagerXP_Controls.cpp
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected) override;
    COLORREF GetListItemBkColor(CWnd* pWnd, BOOL bSelected) override;
    COLORREF GetListItemTextColor(CWnd* pWnd, BOOL bSelected) override;
    // VizoVisualManagerXP_Panes.cpp
    void OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) override;
    void OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected = FALSE) override;
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted) override;
    // VizoVisualManagerXP_Controls.cpp
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    // VizoVisualManagerXP_Panes.cpp
    void OnDrawSplitterBorder(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect) override;
    void OnDrawSplitterBox(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect) override;
    // VizoVisualManagerXP_Controls.cpp
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl) override;
    // Results go back only through the colors reference. A derived theme that wants to alter a few
    // entries calls this version first and then overwrites them, since the reverse order could
    // lose its changes.
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;
    void OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    // VizoVisualManagerXP_Panes.cpp
    COLORREF GetAutoHideButtonTextColor(CVizoToolbarButton* pButton) override;
    // VizoVisualManagerXP_Controls.cpp
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem, CVizoCalculator* pCalculator) override;
    // Has two results, the BOOL and clrText. The text colour is a reference to the caller's
    // variable, so an assignment here changes it whatever the method returns.
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText) override;
    void OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect) override;
    void OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl) override;
    // VizoVisualManagerXP_Panes.cpp
    void OnDrawAppBarBorder(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize) override;
    void GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder) override;
    // VizoVisualManagerXP_Controls.cpp
    int OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    void OnDrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowBorderColor() override;
    void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize) override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;
    int OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    int OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    COLORREF OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected, BOOL bNoLine) override;
    void OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    // The grid calls that take a device context put the control before it, the reverse of the
    // other drawing methods. An override has to keep this order to match the base signature.
    void OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed) override;
    void OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked) override;
    // Returns a reference, so the brush has to outlive the call: a palette member will do, a local
    // CBrush would leave the caller with a dangling reference. The caller does not own it and must
    // not delete its handle.
    CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    COLORREF OnDrawGridColumnChooserItem(CVizoListCtrl* pListCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    BOOL IsGridThemedLook() override;
    void OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrBack) override;
    int OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrText) override;
    void OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrBack) override;
    void OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrArrow) override;
    void OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrBack) override;
    void OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrGlyph) override;
    // The returned brush must outlive the call, as for GetGridCaptionRowBrush. The line colour is
    // a second result, passed back through a pointer instead of a reference.
    CBrush& GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine) override;
    // VizoVisualManagerXP_Ribbon.cpp
    void OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton) override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption) override;
    // No rectangle is passed, so the area to fill has to be obtained from pButton. The same holds
    // for OnDrawRibbonButtonBorder, which keeps fill and frame in step as long as both take it
    // from the same place.
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    // nBoolLightText is an int reference used as a second result beside the returned colour. BOOL
    // is a typedef of int, so a caller's BOOL variable binds to it directly.
    COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem, int& nBoolLightText) override;
    COLORREF GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem) override;
    void OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect) override;
    int OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect) override;
    void OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect) override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    // Both colours are returned through references and there is no device context, so this method
    // only chooses them and the painting is left to the caller.
    void GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill) override;
    void OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect) override;
    void OnDrawRibbonColorPaletteBox(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, COLORREF clr, CRect rect, BOOL bFirstRow, BOOL bLastRow, BOOL bHighlighted, BOOL bChecked) override;
    void OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, CRect rect, BOOL bHighlighted, BOOL bChecked) override;
    int OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized) override;
    COLORREF GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    COLORREF GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    COLORREF GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    // VizoVisualManagerXP_Controls.cpp
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    BOOL IsButtonFocusDrawn(CVizoToolbarButton* pButton) override;
    COLORREF GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    // VizoVisualManagerXP_Panes.cpp
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    void OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat) override;
    void OnFillTabCtrlActiveTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected) override;
    int OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed,
                               BOOL bMultiLine) override;
    // VizoVisualManagerXP.cpp
    int GetMenuImageMargin() override;
    int GetSubMenuOffset() override;
    BOOL IsLook2000Allowed() override;

    // ---- added by this theme, after the base's operations ----
    // pOwner: the window the box belongs to (themes may ask it; may be null).
    virtual void OnFillFramedBarArea(CDC* pDC, CWnd* pOwner, CRect rect);
    // ptImage fixes only where the icon goes. No size is passed, so the extent has to come from
    // the image itself.
    virtual void OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage);
    virtual void OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled);
    virtual void OnFillBreadcrumbElement(CDC* pDC, CVizoBreadcrumb* pControl, CRect rect, int state);
    // Takes and returns nothing, so its results have to be left in members such as the two gripper
    // brushes. On a repeated call the old handles must be released with DeleteObject first,
    // because creating into a CBrush that already holds a handle asserts in MFC.
    virtual void CreateGripperBrushes();
    // Without a device context it can paint nothing; its effect is the change to rect. Call it
    // before the highlight is filled or framed, and use the same adjusted rectangle for both.
    virtual void ExtendHighlightToPopupMenu(CVizoToolbarMenuButton* pButton, CRect& rect);
    // The window colour the menu background is mixed from.
    virtual COLORREF GetBaseWindowColor();
    // The one point every highlight, pressed, checked and bar fill goes
    // through; themes override it to paint gradients (the button may be null).
    virtual void FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton);

    // Low-colour mode: 8 bits per pixel or fewer, or a high-contrast scheme.
    static BOOL IsLowColorMode();

    // ---- the palette, re-made on every colour update ----
protected:
    // Deleting and re-creating a palette brush keeps the CBrush object but changes its handle.
    // Code may keep a reference to the member across a colour update, but not an HBRUSH taken from
    // it.
    CBrush m_gripperRowsBrush;
    CBrush m_gripperColumnsBrush;
    // Colour and brush are separate state. Assigning a new m_barBackColor leaves m_barBackBrush
    // painting the old colour until the brush is re-created, so a derived theme changes both
    // together. The same goes for the other colour and brush pairs below.
    COLORREF m_barBackColor = 0;
    CBrush m_barBackBrush;
    COLORREF m_menuRunStripColor = 0;
    CBrush m_menuRunStripBrush;
    COLORREF m_menuBackColor = 0;
    CBrush m_menuBackBrush;
    // Has no colour field of its own, so a theme that wants another colour here has to re-create
    // the brush itself.
    CBrush m_menuConnectorBrush;
    COLORREF m_inactiveTabTextColor = 0;
    CBrush m_tabAreaBrush;
    COLORREF m_highlightColor = 0;
    CBrush m_highlightBrush;
    COLORREF m_highlightPressedColor = 0;
    CBrush m_highlightPressedBrush;
    COLORREF m_highlightCheckedColor = 0;
    CBrush m_highlightCheckedBrush;
    // -1: the highlight border; reset on every colour update.
    COLORREF m_pressedBorderColor = static_cast<COLORREF>(-1);
    COLORREF m_gripperColor = 0;
    COLORREF m_separatorColor = 0;
    // Used for menu separators while m_menuSeparatorColor is -1. A theme that changes
    // m_separatorColor alone therefore still gets the old menu separators; it has to re-create
    // this pen or set m_menuSeparatorColor.
    CPen m_separatorPen;
    COLORREF m_paneBorderColor = 0;
    COLORREF m_menuBorderColor = 0;
    // Stands in for m_pressedBorderColor while that is -1. As a COLORREF, -1 is 0xFFFFFFFF, and
    // RGB gives at most 0x00FFFFFF for white, so no ordinary colour is mistaken for the marker.
    // Because the update resets the marker, a theme's own pressed border has to be assigned again
    // after each base update.
    COLORREF m_highlightBorderColor = 0;
    CPen m_highlightBorderPen;
    CBrush m_floatingBorderBrush;
    // Member initialisers run before any constructor body, so a derived theme can clear this flag
    // and the two below in its own constructor without the TRUE here overwriting it.
    BOOL m_connectMenuToButton = TRUE;
    BOOL m_shadowUnderDroppedButton = TRUE;
    BOOL m_drawLastTabSeparator = TRUE;
    // Zero is black, a real colour, and not a mark for "unset" as -1 is in the two fields that use
    // it. Reading this before the first colour update gives black text with no other sign of the
    // mistake.
    COLORREF m_hotTextColor = 0;
    // -1: the separator pen; reset on every colour update.
    COLORREF m_menuSeparatorColor = static_cast<COLORREF>(-1);
    // Neither this colour nor the border colour below has a brush or pen member in this class, so
    // a theme can change them by assignment alone, once the base update has run.
    COLORREF m_scrollButtonFaceColor = 0;
    COLORREF m_scrollButtonBorderColor = 0;
};
