// The Office 2003 look: bars, menus, captions and task panes in two-colour
// gradients derived from the visual style's colour scheme (blue, olive,
// silver) and the system colours. Its colour fields are the contract of a
// whole family of later themes, which fill them in their own colour update
// and keep many of this class's drawing operations.
#pragma once

#include "VizoVisualManagerXP.h"

class CVizoPlannerView;

class CVizoVisualManager2003 : public CVizoVisualManagerXP {
    DECLARE_DYNCREATE(CVizoVisualManager2003)
public:
    CVizoVisualManager2003();
    ~CVizoVisualManager2003() override;

    void OnUpdateSystemColors() override;
    COLORREF GetImageHighlightColor() override { return m_clrImageHighlight; }
    BOOL IsFlatHighlight() override;
    BOOL IsWinXPThemeAvailable() override;
    COLORREF GetLightFaceColor() override { return m_clrMenuItemHighlight; }
    // The visual style's window colour, from which the XP palette is mixed.
    COLORREF GetBaseWindowColor() override;

    // ---- added by this theme, after the XP theme's operations ----
    virtual COLORREF GetSchemeBaseColor();
    virtual void OnDrawCustomizeButtonFace(CDC* pDC, CRect rect, BOOL bHorizontal, int state, BOOL bIsCustomize,
                                           BOOL bIsMoreButtons);
    virtual COLORREF GetMenuItemHighlightColor() { return m_clrMenuItemHighlight; }
    virtual COLORREF GetShadedColor(COLORREF clr) { return ShadeColor(clr); }
    virtual COLORREF GetPlannerBackColor(CVizoPlannerView* pView);
    virtual COLORREF GetPlannerWorkingColor(CVizoPlannerView* pView) { return GetPlannerBackColor(pView); }
    virtual COLORREF GetPlannerNonWorkingColor(CVizoPlannerView* pView)
    {
        return GetShadedColor(GetPlannerWorkingColor(pView));
    }
    virtual void UpdateGlobalBarColors();

    // ---- bars, toolbars, menus and buttons ----
    // Bodies in VizoVm2003Bars.cpp (bars, menus, buttons) and
    // VizoVm2003Controls.cpp (status bar and the Windows-theme look-alikes).
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                             BOOL bNonClient) override;
    void OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle) override;
    void OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange, long nPos,
                                 COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText,
                                 BOOL bShowPercent) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect) override;
    void OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive) override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnFillMenuItemRun(CDC* pDC, CRect rect) override;
    BOOL IsToolbarRoundShape(CVizoToolBar* pToolBar) override;
    COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    void OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr) override;
    void OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed,
                        BOOL bEnabled) override;
    void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed,
                           BOOL bEnabled) override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass) override;
    BOOL OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                     BOOL bIsHighlighted) override;
    BOOL OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                 BOOL bIsHighlighted) override;
    void OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect) override;
    void OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr, double dblFraction) override;
    COLORREF GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted) override;
    int GetCustomizeButtonMargin() override;
    BOOL IsOffsetPressedButton() override { return FALSE; }
    int GetShowAllMenuItemHeight(CDC* pDC, CSize size) override;
    int OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state = 0) override;
    void OnFillFramedBarArea(CDC* pDC, CWnd* pOwner, CRect rect) override;
    // Hot, pressed and checked areas as gradients of the scheme.
    void FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton) override;

    // Styled mode: more than 8 bits per pixel and no high-contrast scheme.
    static BOOL IsStyled();

protected:
    // The end cap's face under a customise button at the bar's end: the
    // rectangle runs to the bar's edge. FALSE when the button is no end cap.
    BOOL DrawEndCapFace(CDC* pDC, CVizoToolBar* pToolBar, CRect rect, int state);
    void FillToolbarGradient(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bNonClient);

public:
    // ---- end of bars, toolbars, menus and buttons ----

    // ---- panes, tabs, task pane, Outlook bar and popup windows ----
    // Bodies in VizoVm2003Panes.cpp.
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    COLORREF GetHighlightGradientColor(BOOL bPressed = FALSE) override;
    void OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat) override;
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnDrawOutlookBarSplitter(CDC* pDC, CRect rect) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) override;
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast = FALSE) override;
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits,
                               CVizoBaseTabWnd* pTabWnd) override;
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight,
                           COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                           CBrush*& pbrBlack) override;
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    BOOL IsTabHighlightOnHoverStyled() override { return TRUE; }
    BOOL HasDockingTabsFrame() override { return FALSE; }
    void OnFillTasksPaneBackground(CDC* pDC, CRect rect) override;
    void OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected,
                                 BOOL bCanCollapse) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) override;
    void OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected = FALSE) override;
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted) override;
    void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton) override;
    void GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder) override;
    COLORREF GetSmartDockingHighlightColor() override;
    int OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    void OnDrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowBorderColor() override;
    void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize) override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;
    COLORREF GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag) override;
    int OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    int OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override { return m_clrToolbarLight; }

    // The tab window is drawn by this theme's own tab rules: not flat, in
    // the styled mode, and not a property sheet's tabs outside the dialog look.
    BOOL IsTabThemedHere(const CVizoBaseTabWnd* pTabWnd) const;
    // ---- end of panes, tabs, task pane, Outlook bar and popup windows ----

    // ---- controls, grid, planner, ribbon and colour queries ----
    // Bodies in VizoVm2003Controls.cpp, in the base's slot order.
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                           CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed) override;
    void OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending) override;
    COLORREF OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect,
                                    BOOL bSelected) override;
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;
    void GetWinUITilesColors(CVizoWinUITilesColors& colors) override;
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                 CVizoCalculator* pCalculator) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText) override;
    BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    BOOL OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    void OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView) override;
    COLORREF OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected,
                                  BOOL bNoLine) override;
    void OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime) override;
    COLORREF GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour) override;
    void OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnDrawGridExpandCollapseBox(CDC* pDC, CRect rect, BOOL bOpened, COLORREF clr) override;
    int OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridSortArrow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending) override;
    void OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl) override;
    COLORREF GetGridTreeLineColor(CVizoGridCtrl* pCtrl) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    void GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect) override;
    COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption) override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    BOOL GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip) override;
    void GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                                   COLORREF& clrBorder, COLORREF& clrFill) override;
    void OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled,
                                 BOOL bMarquee) override;
    void OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect) override;
    COLORREF GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    COLORREF GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab) override;

    // Image 24 (ascending) or 13, in a state that reads on the DC's text colour.
    void DrawSortArrowGlyph(CDC* pDC, CRect rect, BOOL bAscending);
    // Flag clear: the cyan rounded frame of the default look; set: the
    // blue angled-gradient frame with its four corner pixels left out.
    void DrawPlannerRoundFrame(CDC* pDC, CRect rect, BOOL bFrame);
    // ---- end of controls, grid, planner, ribbon and colour queries ----

    // White gives the button face; any other colour is darkened (a fully
    // saturated one also shifted in hue).
    static COLORREF ShadeColor(COLORREF clr);
    static COLORREF ScalePlannerLineColor(COLORREF clr, BOOL bDarker);
    // The visual style's system colour of a class handle; the system colour
    // without the handle or the library.
    COLORREF GetThemeSysColor(HTHEME hTheme, int nIndex);

    int GetWinScheme() const { return m_nWinScheme; }
    BOOL HasSchemeColors() const { return m_bSchemeColors; }

    // Class-wide settings (no operation of the program changes them).
    static BOOL s_bFollowSystemScheme;
    static BOOL s_bUseSchemeColors;
    static BOOL s_bStatusBarStyled;

    // ---- the colour set, re-made on every colour update ----
protected:
    // The scheme branch's colour reads; any failure runs the update as for
    // scheme 0 (no field may hold an undefined colour).
    BOOL ReadSchemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr);
    void DetectScheme();
    void ApplyColors(BOOL bSchemeColors);
    void ApplyLowColorSet();

public:
    int m_nWinScheme = -1;
    COLORREF m_clrFaceStart = 0, m_clrFaceFinish = 0;
    COLORREF m_clrToolbarDark = 0, m_clrToolbarLight = 0;
    COLORREF m_clrImageHighlight = 0;
    COLORREF m_clrToolbarVertLight = 0, m_clrToolbarVertDark = 0;
    COLORREF m_clrAccentDark = 0, m_clrAccentLight = 0;
    COLORREF m_clrToolbarEdge = 0;
    CPen m_penToolbarEdge;
    COLORREF m_clrMenuItemHighlight = static_cast<COLORREF>(-1);
    COLORREF m_clrHotFinish = 0, m_clrHotStart = 0;
    COLORREF m_clrPressedFinish = 0, m_clrPressedStart = 0;
    COLORREF m_clrCheckedFinish = 0, m_clrCheckedStart = 0;
    CPen m_penBarHilite;
    COLORREF m_clrGripper = 0;
    COLORREF m_clrCaptionFinish = 0, m_clrCaptionStart = 0;
    CBrush m_brBarFace;
    CBrush m_brToolbarLight;
    COLORREF m_clrTaskPaneStart = 0, m_clrTaskPaneFinish = 0;
    COLORREF m_clrGroupCaptionFinish = 0, m_clrGroupCaptionStart = 0;
    COLORREF m_clrSpecialCaptionStart = 0, m_clrSpecialCaptionFinish = 0;
    COLORREF m_clrGroupInteriorFinish = 0, m_clrGroupInteriorStart = 0;
    COLORREF m_clrGroupBorder = 0;
    CPen m_penGroupBorder;
    CPen m_penExpandBoxLight, m_penExpandBoxDark;
    COLORREF m_clrSelectAllMarker = 0;
    COLORREF m_clrTimeBar = 0;
    COLORREF m_clrTimeBarLine = 0;
    CPen m_penTimeBarLine;
    BOOL m_bSchemeColors = FALSE;
    BOOL m_bGripperShadow = TRUE;
    BOOL m_bGradientTabs = TRUE;
    // Written by the later themes of the family; -1 or unset until then.
    COLORREF m_clrGridLine = 0;
    CPen m_penGridLine;
    COLORREF m_clrBarFaceTone = 0;
    CBrush m_brPropList;
    COLORREF m_clrBarGradientMid = static_cast<COLORREF>(-1);
    COLORREF m_clrPlannerTodayCaption = 0xFF000000u;
    COLORREF m_clrPlannerTodayBorder = 0xFF000000u;
    CPen m_penPlannerTodayBorder;
    BOOL m_bRoundedTabs = TRUE;
};
