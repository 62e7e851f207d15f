// The Office 2013 look: the VS2012 colour model with white, light-gray and
// dark-gray bar palettes, the Office accent table and flat, borderless
// ribbon buttons. Base of the Office 2016 and 2019 looks.
//
// Every override first tests the fallback condition (8 bits per pixel or a
// black or white high-contrast scheme) and then behaves as its parent.
// Bodies by family: VizoVm2013Model.cpp (colour set-up),
// VizoVm2013Frame.cpp (frame, caption buttons, dialogs, popups, tooltips),
// VizoVm2013Panes.cpp (pane captions, Outlook bar, tool box, auto-hide strips),
// VizoVm2013Ribbon.cpp (ribbon), VizoVm2013Menus.cpp (menus),
// VizoVm2013Controls.cpp (edits, combo boxes, scroll bars, content colours),
// VizoVm2013Tabs.cpp (tabs), VizoVm2013Grid.cpp (grid),
// VizoVm2013Lists.cpp (list boxes and combo-box lists).
#pragma once

#include "VizoVisualManagerVS2012.h"

// Supplies the colours, metrics and drawing for frames, panes, ribbon, menus, tabs, grid, lists
// and planner by overriding the parent's virtual slots, so callers reach it through the base
// class. The chosen style is one value shared by the whole class, while the colours added here
// belong to each object. Drawing methods work on the caller's device context, and many of them
// also hand back a colour or fill reference arguments. IsFallback is static, so the test that
// sends an override back to its parent needs no object state.
class CVizoVisualManager2013 : public CVizoVisualManagerVS2012 {
    // MFC can create the manager from its CRuntimeClass, which needs the default constructor below
    // and one matching IMPLEMENT_DYNCREATE in a source file. A derived look needs its own pair, or
    // its objects report this class as their runtime class.
    DECLARE_DYNCREATE(CVizoVisualManager2013)
public:
    // An unscoped enum converts silently to int, but an int needs an explicit cast before it can
    // go to SetStyle. The cast checks no range: static_cast<Style>(3) compiles although the last
    // palette is 2.
    enum Style : int {
        Office2013_White = 0,
        Office2013_LightGray = 1,
        Office2013_DarkGray = 2,
    };

    // A virtual call made while this constructor runs reaches this class's overrides at most,
    // never those of a look derived from it. While the VS2012 base is being constructed, even
    // these overrides are out of reach and the fields below have no values yet.
    CVizoVisualManager2013();
    ~CVizoVisualManager2013() override;

    // Needs no manager object, since the choice is kept in a static. It returns nothing, so a
    // caller cannot learn from the call itself whether anything changed; the 2010 look's SetStyle
    // takes an int and returns a BOOL instead.
    static void SetStyle(Style style);
    // Reads the shared choice without testing the fallback condition, so it tells which palette
    // was selected and not whether that palette is being drawn at the moment.
    static Style GetStyle() { return m_Style; }

    // The Office accent of an accent choice; -1 for a choice the table
    // leaves alone (custom or out of range), so the stored accent stays.
    static COLORREF OfficeAccentToRGB(int nAccent);

    // ---- colour set-up ----
    void OnUpdateSystemColors() override;
    void UpdateGlobalBarColors() override;
    // C++ does not chain overrides: a derived look that replaces this one must call it explicitly
    // to keep the colours it sets, and should do so before changing individual values, or the call
    // may overwrite them.
    void SetupColors() override;
    BOOL IsDarkTheme() override;
    // The frame caption, ribbon caption and tab row share one coloured band.
    virtual BOOL IsCaptionAreaColored();

    // ---- frame, caption buttons, panes, status bar, dialogs and popups ----
    BOOL IsLargeCaptionFont() override;
    BOOL HasCaptionBarMessageBorder() override;
    BOOL IsPropSheetHeaderFontLarge() override;
    // The device context belongs to the caller. A body that selects a pen, brush or font into it
    // must select the old object back before returning, because a GDI object cannot be properly
    // deleted while it is still selected.
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised,
                             BOOL bDisabled, int nImageID) override;
    void OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled,
                                 CPoint ptImage) override;
    COLORREF GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane) override;
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    void OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, const CString& strText,
                                     CRect rect) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                               int nBorderHeight) override;
    // There is no return value; the text colour travels through clrText, which the caller can read
    // after the call. The path that defers to the parent must pass the same reference on, or the
    // parent's choice is lost.
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    BOOL GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip) override;
    COLORREF GetFrameBorderColor(BOOL bActive) override;
    void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) override;
    // The default for bLast is taken from the static type of the pointer used in the call, not
    // from the override that runs. Keep it equal to the base declaration, or the same call could
    // mean different things through different pointer types.
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast = FALSE) override;
    BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    BOOL OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    COLORREF GetToolBoxButtonTextColor(CVizoToolbarButton* pButton) override;
    void OnFillAutoHideButtonStrip(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton) override;
    void OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow,
                               int state, COLORREF clrArrow) override;
    int OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem,
                                 int state, COLORREF clrText) override;

    // ---- ribbon ----
    BOOL IsRibbonKeyTipLayered() override;
    BOOL IsRibbonBackstageWhite() override;
    void OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, const CString& strText) override;
    BOOL IsRibbonImageWhiteDefault() override;
    COLORREF GetRibbonBackstageLeftPaneTextColor() override;
    COLORREF GetRibbonEditDefaultTextColor(CVizoBaseRibbonElement* pElement) override;
    void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton) override;
    // The idle application button is filled with the accent.
    BOOL IsRibbonMainButtonFilled() override;

    // ---- menus, toolbars and command lists ----
    BOOL IsAutoImageRecolor() override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    COLORREF GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton) override;
    // The rectangle arrives by value, so a body may deflate or offset it freely without moving the
    // caller's copy.
    void OnFillMenuItemRun(CDC* pDC, CRect rect) override;
    void FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;

    // ---- controls, scroll bars and content colours ----
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                           CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    // Here bFirst stands before bDisabled, so bDisabled is the fifth flag after the rectangle,
    // while in OnDrawScrollBarThumb it is the fourth. The compiler accepts BOOLs in any order, so
    // copying an argument list between the two shifts the meaning unnoticed.
    void OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                    BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    int OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                             BOOL bPressed, BOOL bFirstPart, BOOL bDisabled) override;
    COLORREF GetLightFaceColor() override;
    void GetWinUITilesColors(CVizoWinUITilesColors& colors) override;

    // ---- tabs ----
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    // The six colours and two brush pointers are all references. Assigning to pbrFace or pbrBlack
    // redirects the caller's own pointer, so the brush assigned must outlive the call; the address
    // of a local CBrush would dangle.
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight,
                           COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                           CBrush*& pbrBlack) override;
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    void OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd,
                          COLORREF clrText) override;
    void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed,
                         BOOL bDisabled) override;
    void OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen) override;
    COLORREF GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd) override;
    int GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton) override;

    // ---- grid ----
    BOOL IsGridThemedLook() override;
    BOOL IsGridRowFillFullWidth() override;
    COLORREF GetGridItemTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected) override;
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    COLORREF OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHighlighted,
                                      BOOL bUseCustomColour) override;
    COLORREF OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFocused) override;
    // The theme goes out through the reference and the BOOL is a separate answer, so a path that
    // defers to the parent has to pass on both the structure and the parent's result.
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    COLORREF GetGridHeaderTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected) override;
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupByBoxLineColor() override;
    void OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl) override;
    void OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridTreeLineColor(CVizoGridCtrl* pCtrl) override;
    // Returning a reference means the brush must still exist after the call, so it has to be a
    // member, a static or a global object and never a local one.
    CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl) override;
    int OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;

    // ---- lists, combo-box lists ----
    COLORREF OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bIsHighlihted,
                               BOOL bIsSelected) override;
    // The first flag is named bHighlighted here and bFocused in the 2010 look's method of the same
    // name. Parameter names are not part of the signature, so override checks the types and not
    // what a flag means.
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bHighlighted,
                                    BOOL bSelected) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bHighlighted,
                                BOOL bSelected) override;
    int GetListBoxItemExtraHeight(CVizoListBox* pListBox) override;
    BOOL IsListBoxFocusDrawn(CVizoListBox* pListBox) override;
    COLORREF GetListBoxItemColor(CVizoListBox* pListBox, int nItem) override;
    // The third argument is bFocused, so GetListCtrlItemBkColor(pList, 4, TRUE) asks about a
    // focused item and leaves bDisabled FALSE. Default arguments are not inherited by overrides:
    // the 2010 look's method of this name declares none, and a call through that type must pass
    // both flags.
    COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    // Unlike the list control methods, the third argument is bSelected and has no default.
    // GetTreeCtrlItemBkColor(pTree, 4, TRUE) therefore means selected, where the same call on the
    // list version means focused.
    COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;

    // ---- ribbon elements, palettes, caption tabs (VizoVm2013RibbonElements.cpp) ----
    CSize GetRibbonContextCaptionMargin() override;
    BOOL IsCaptionAccentUsed() override;
    BOOL IsRibbonCaptionMDITabHighlighted(CVizoRibbonCaptionMDITabsButton* pTab) override;
    COLORREF GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    BOOL IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement) override;
    COLORREF GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton) override;
    // No rectangle or state flags are passed, so both have to be obtained from pButton.
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon) override;
    int OnDrawRibbonPaletteIconGlyph(CDC* pDC, CVizoRibbonPaletteButton* pButton, int nImageID, CRect rect) override;
    void OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect) override;
    COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect) override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    COLORREF OnFillRibbonAccentButton(CDC* pDC, CVizoBaseRibbonElement* pElement) override;

    // ---- grippers, separators, toolbar frames and menu images (VizoVm2013Menus.cpp) ----
    void OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    int GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bHighlighted) override;
    void OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;

    // ---- planner (VizoVm2013Planner.cpp) ----
    BOOL IsPlannerFlatStyle() override;
    int GetPlannerMonthCaptionStyle() override;
    UINT GetPlannerDrawFlags() override;
    COLORREF GetPlannerWorkingColor(CVizoPlannerView* pView) override;
    COLORREF GetPlannerNonWorkingColor(CVizoPlannerView* pView) override;
    COLORREF GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour) override;
    COLORREF GetPlannerViewBackgroundColor(CVizoPlannerView* pView) override;
    // Six colours come out of one call: the return value and the five references. Whichever path
    // is taken, each reference needs a value, or the caller goes on with whatever its variable
    // held before.
    COLORREF GetPlannerViewColors(CVizoPlannerView* pView, BOOL bSelected, BOOL bSecond, DWORD dwDrawFlags,
                                  COLORREF& clrBack, COLORREF& clr1, COLORREF& clr2, COLORREF& clr3,
                                  COLORREF& clrText) override;
    COLORREF OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected,
                                  BOOL bNoLine) override;
    void OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime) override;
    // The return value and clrLine are two separate colours, so a caller that ignores the
    // reference loses the second one.
    COLORREF OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect, COLORREF& clrLine) override;
    int OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected) override;
    // The planner colour with more saturation and less value: captions.
    COLORREF GetPlannerCaptionColor(CVizoPlannerView* pView);
    // A colour blended towards white: month headers and idle month items.
    COLORREF GetPlannerLightColor(COLORREF clr);

    // 8 bits per pixel or fewer, or a black or white high-contrast scheme.
    static BOOL IsFallback();

    // ---- the colour set added to the VS2012 model ----
    COLORREF m_clrPaletteBorder = static_cast<COLORREF>(-1);
    // Minus one becomes 0xFFFFFFFF, which RGB() cannot produce because it leaves the top byte
    // zero; white is 0x00FFFFFF. The start value therefore cannot be mistaken for a real colour,
    // but it must not be used for drawing before a colour is assigned.
    COLORREF m_clrPaletteBorderHot = static_cast<COLORREF>(-1);
    // Kept per object, unlike m_Style, so a newly created manager starts with FALSE again whatever
    // the previous one held.
    BOOL m_bKeepAccentColor = FALSE;
    // The planner text colours also start at -1, and they are public, so code outside the class
    // can read them before they have been given a value.
    COLORREF m_clrPlannerCaptionText = static_cast<COLORREF>(-1);
    COLORREF m_clrPlannerCaptionTextSelected = static_cast<COLORREF>(-1);
    COLORREF m_clrPlannerMonthCaptionText = static_cast<COLORREF>(-1);
    COLORREF m_clrPlannerMonthCaptionTextToday = static_cast<COLORREF>(-1);
    COLORREF m_clrPlannerTodayText = static_cast<COLORREF>(-1);

protected:
    // The dark-gray black block of a checked, idle caption element; bDone
    // tells whether it applied.
    COLORREF FillDarkGrayCheckedElement(CDC* pDC, CVizoBaseRibbonElement* pElement, BOOL& bDone);

    // One variable serves this class and the looks derived from it, so a change made through any
    // of them is seen by the others unless a derived class declares its own. It also needs a
    // single definition in a source file.
    static Style m_Style;
};
