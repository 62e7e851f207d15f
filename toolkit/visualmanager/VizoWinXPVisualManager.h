// The Windows visual-styles look: chrome drawn with the system's theme
// parts wherever the theme class is open, the Office XP look (or, where
// noted in the bodies, the default look) where it is not. It is the
// toolkit's start-up look (look 0), and the Scenic look derives from it.
//
// Every themed operation checks its class handle at the call: a handle the
// wrapper closes on a theme change takes effect at the next paint, and
// nothing drawn is cached. Bodies: VizoWinXPVisualManager.cpp (colours,
// bars, menus, buttons, captions, frames, status bar) and
// VizoWinXPVisualManager_Controls.cpp (tabs, tasks pane, controls, headers,
// grid, property lists, popups, ribbon parts).
#pragma once

#include "VizoVisualManagerXP.h"

class CVizoWinXPVisualManager : public CVizoVisualManagerXP {
    DECLARE_DYNCREATE(CVizoWinXPVisualManager)
public:
    // bNoColorUpdate: leave the global colours as they are (a derived theme
    // refreshes them once, after its own set-up).
    explicit CVizoWinXPVisualManager(BOOL bNoColorUpdate = FALSE);
    ~CVizoWinXPVisualManager() override;

    // Always the wrapper's fill: the XP rule for popup-menu windows is not
    // applied here.
    void FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient) override;

    // Overrides in slot order; the comment names the file holding the bodies.
    // VizoWinXPVisualManager.cpp
    BOOL IsWinXPThemeAvailable() override;
    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient) override;
    void OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    // VizoWinXPVisualManager_Controls.cpp
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    // VizoWinXPVisualManager.cpp
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID) override;
    BOOL OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle) override;
    void OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange, long nPos, COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText, BOOL bShowPercent) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect) override;
    void OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide) override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    COLORREF GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton) override;
    BOOL IsHighlightWholeMenuItem() override;
    COLORREF GetMenuBackgroundColor() override;
    void OnFillMenuItemRun(CDC* pDC, CRect rect) override;
    void OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;
    int GetDockingBarCaptionExtraHeight() override;
    COLORREF GetCaptionBarTextColor(CVizoCaptionBar* pBar) override;
    void OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat) override;
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) override;
    BOOL HasOutlookWndBorders(CWnd* pWnd) override;
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast = FALSE) override;
    // VizoWinXPVisualManager_Controls.cpp
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabCloseButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd) override;
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack) override;
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    BOOL IsTabHighlightOnHover() override;
    // VizoWinXPVisualManager.cpp
    COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    // VizoWinXPVisualManager_Controls.cpp
    CSize GetButtonExtraSize() override;
    CSize GetCaptionButtonExtraSize() override;
    // VizoWinXPVisualManager.cpp
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect) override;
    // VizoWinXPVisualManager_Controls.cpp
    void OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed) override;
    void OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending) override;
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected) override;
    void OnFillTasksPaneBackground(CDC* pDC, CRect rect) override;
    void OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) override;
    void OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected = FALSE) override;
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted) override;
    BOOL IsPropSheetPageThemed(CVizoPropertyPage* pPage) override;
    void OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr) override;
    void OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    COLORREF OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect, BOOL bSelected) override;
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl) override;
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;
    void GetWinUITilesColors(CVizoWinUITilesColors& colors) override;
    void OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled) override;
    void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled) override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass) override;
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText) override;
    void OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl) override;
    BOOL OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    BOOL OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    BOOL OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;
    COLORREF GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag) override;
    int OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    int OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    BOOL IsPopupWindowButtonThemed(CVizoButton* pButton) override;
    void OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView) override;
    int OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    BOOL IsGridThemedLook() override;
    void OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect) override;
    void OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr, double dblFraction) override;
    CBrush& GetDialogBackgroundBrush(CWnd* pWnd) override;
    CBrush& GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine) override;
    void OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon) override;
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    BOOL IsButtonFocusDrawn(CVizoToolbarButton* pButton) override;
    void OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat) override;
    // VizoWinXPVisualManager.cpp
    int GetSubMenuOffset() override;
    BOOL IsMenuAttachedToButton() override;
    // VizoWinXPVisualManager_Controls.cpp
    void GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill) override;
    void OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled, BOOL bMarquee) override;
    // Of the XP theme's own operations.
    void OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled,
                                 CPoint ptImage) override;

    // ---- added by this theme, after the XP theme's operations ----
    // The popup menu's background: the system menu brush here.
    virtual void OnFillPopupMenuBackground(CDC* pDC, CRect rect);

    // Draw popup menus, menu items and menu buttons in the Office XP look
    // even with the MENU theme open. Nothing in the program sets it.
    BOOL m_officeStyleMenus = FALSE;

    // Pages of property sheets take the themed dialog background (a
    // process-wide switch that nothing turns off).
    static BOOL s_themedPropertyPages;

protected:
    // Part drawn with the bound entry point; FALSE when the handle is
    // closed, the entry point is missing or the call fails.
    BOOL DrawThemePart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect,
                       const CRect* pClip = nullptr) const;
    // A property of a part; FALSE (clr unchanged) when it cannot be read.
    BOOL ReadThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const;

    // The explorer bar's normal group colours, read at every colour update
    // (-1: none).
    COLORREF m_taskGroupFillColor = static_cast<COLORREF>(-1);
    COLORREF m_taskGroupTextColor = static_cast<COLORREF>(-1);
    // The last colour update wrote theme colours into the global record.
    BOOL m_bGlobalColorsThemed = FALSE;

    friend class CVizoWinXPVisualManagerTestAccess;
};
