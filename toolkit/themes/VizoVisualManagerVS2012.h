// The flat Visual Studio 2012 look and the colour model its whole family
// shares (VS2013, VS2019 and the Office 2013-2019 themes): one class-wide
// style, accent and caption accent yield every colour, brush and pen, written
// partly into the fields inherited from the XP, Office 2003, VS2005 and
// VS2010 themes so that their drawing code draws in the new colours.
//
// Every override first tests the reduced-colour mode (8 bits per pixel or a
// high-contrast scheme) and then behaves as its parent, unless it says
// otherwise. Bodies by family: VizoVmVS2012Model.cpp (colour model),
// VizoVmVS2012Tabs.cpp, VizoVmVS2012Ribbon.cpp, VizoVmVS2012Planner.cpp,
// VizoVmVS2012Popups.cpp, VizoVmVS2012ScrollBars.cpp and one source per
// block below.
#pragma once

#include "VizoVisualManagerVS2010.h"

#include <memory>

// Declares the flat theme that turns a class-wide style and accent into colours and then answers
// the framework's drawing calls with them. SetupColors computes the colour fields and
// RecreateGdiObjects makes the brushes and pens from the result, so the colours must be final
// before the objects are built. Style and accents are static and outlive an instance, while the
// computed set belongs to the instance and is made again on a colour update. Some results go into
// fields inherited from older themes, whose drawing code then uses them. The virtuals introduced
// here are where later themes of the family step in.
class CVizoSVGImage;

// A VS2010 method without an override here still runs for this theme and works on the inherited
// fields. Leaving one of those fields out of the model therefore shows up as a VS2010 colour in
// drawing that this class does not mention.
class CVizoVisualManagerVS2012 : public CVizoVisualManagerVS2010 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2012)
public:
    // Fixed to int: callers pass any number and the model answers for it.
    enum Style : int { VS2012_Light = 0, VS2012_Dark = 1, VS2012_Blue = 2 };

    // The named accents run from 0 (blue) to 9 (teal) in the order written, so an insertion
    // renumbers those after it and changes what a caller passing a plain number gets. The two
    // special values lie outside that run: -1 for system and 0x7FFFFFFF, the largest int, for
    // custom.
    enum AccentColor : int {
        AccentColorSystem = -1,
        AccentColorBlue = 0,
        AccentColorBrown,
        AccentColorGreen,
        AccentColorLime,
        AccentColorMagenta,
        AccentColorOrange,
        AccentColorPink,
        AccentColorPurple,
        AccentColorRed,
        AccentColorTeal,
        AccentColorCustom = 0x7FFFFFFF
    };

    // Takes no arguments because DECLARE_DYNCREATE builds the object from its run-time class;
    // style and accent have to come from the static settings. When the body starts, the VS2010
    // constructor has already run its own colour update on the inherited fields, and the
    // initialisers below have set the new colours to -1.
    CVizoVisualManagerVS2012();
    // Has to be defined where CVizoSVGImage is a complete type: this header only forward declares
    // it, and the unique_ptr member needs the full class to delete the image. The VS2010
    // destructor runs afterwards and resets the white menu glyphs.
    ~CVizoVisualManagerVS2012() override;

    // ---- colour model ----
    // Stores the style; an active manager of this family recomputes its
    // colours at once (the caller redraws).
    static void SetStyle(Style style);
    // Static, so it can be asked before an instance exists or while a theme of another family is
    // active. It tells the stored setting, not which theme is on screen.
    static Style GetStyle() { return m_Style; }
    // Unknown values give the blue accent; AccentColorCustom keeps nothing
    // to convert and also answers the blue accent.
    static COLORREF AccentColorToRGB(AccentColor color);

    // In full colour the VS2010 update writes that theme's set again, for example m_barBackColor
    // to RGB(208, 215, 236). The flat colours have to be computed after the base call, or the
    // VS2010 values would replace them.
    void OnUpdateSystemColors() override;
    // Targets the same global bar fields as the VS2010 version, which sets five colours.
    // WriteBarPalette below takes a sixth, the text colour, so that a dark bar face can carry
    // light text.
    void UpdateGlobalBarColors() override;
    BOOL IsDarkTheme() override;

    // The frame caption, ribbon caption area and status-bar strip colour.
    virtual COLORREF GetCaptionAccentColor();
    // Text drawn on an accent fill.
    virtual COLORREF GetAccentContrastTextColor();
    // Computes the model; every override first calls its base's version.
    virtual void SetupColors();

    // ---- frame, caption, dialog and status bar
    // Active: the accent text colour; inactive: the custom frame colour or
    // the inactive border.
    virtual COLORREF GetFrameBorderColor(BOOL bActive);
    // Hands out a reference, so the brush must outlive the call, as a member re-made by
    // RecreateGdiObjects does. A caller should ask again for each paint and not keep the HBRUSH,
    // because a colour update replaces the handles.
    virtual CBrush& GetFrameCaptionBrush(BOOL bActive, BOOL bDialog);
    // nState: 0 normal, 1 pressed, 2 highlighted.
    virtual void OnDrawFrameCaptionButton(CDC* pDC, CRect rect, UINT nCommand, int nState, BOOL bActive, BOOL bEnabled);
    virtual int GetFrameCaptionButtonImageState(int nState, BOOL bActive, BOOL bEnabled);
    virtual void OnDrawFrameCaptionText(CDC* pDC, CRect rect, const CString& strTitle, BOOL bActive, BOOL bRTL);
    // lstSysButtons is a CObList, which stores CObject pointers without owning them: a body may
    // walk the list, but deleting a button or emptying the list is not its job. The same goes for
    // the list passed to OnDrawFrameNonClientArea.
    virtual void OnDrawFrameCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwExStyle, const CString& strTitle,
                                    HICON hIcon, BOOL bActive, CObList& lstSysButtons, CSize sizeBorder);
    virtual void OnFillStatusBarFrameBorder(CDC* pDC, CRect rect, BOOL bActive);
    virtual BOOL IsCaptionAccentUsed();
    // The system border, or the theme's own for frames it draws itself.
    CSize GetFrameBorders(CWnd* pWnd);
    // Has to agree with GetFrameBorders, which answers the theme's own sizes for frames it draws
    // itself and the system border otherwise. If the two differ for a window, the painted border
    // and the client area no longer meet.
    BOOL IsOwnFrameDrawing() override;
    // Frames and dialogs get the flat caption and border wherever the theme
    // draws frames itself.
    // The line along the top of a menu bar under the frame caption, and the
    // fill of an idle application button: the coloured 2016 looks drop both.
    virtual BOOL IsBarTopBorderDrawn();
    // A derived theme drops the idle fill by returning FALSE here, without having to replace
    // OnDrawRibbonMainButton as a whole.
    virtual BOOL IsRibbonMainButtonFilled();
    // The colour of the band behind the ribbon's caption and tabs; -1: none.
    virtual COLORREF GetCaptionAreaColor();
    int GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu) override;
    BOOL IsThemedFrameNonClient() override;
    // Frame caption buttons that the ribbon draws look like the caption's own.
    void OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton) override;
    CSize GetFrameCornerSize() override;
    CSize GetFrameShadowOffset() override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle) override;
    // The strip behind this text takes the caption accent (see GetCaptionAccentColor), so the text
    // colour has to be chosen against that fill and not against the navy RGB(41, 57, 85) that
    // VS2010 uses for its status-bar brush.
    COLORREF GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane) override;
    BOOL IsOwnFrameCaption() override;
    COLORREF GetWindowBackgroundColor() override;
    COLORREF GetWindowTextColor() override;
    BOOL OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy) override;
    BOOL OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw) override;
    CSize GetFrameCaptionButtonSize(BOOL bToolWindowCaption) override;
    // m_brDialogBackground is shared with VS2010, whose update empties it in reduced-colour mode.
    // That case has to go to the parent before the brush is used, since a brush without a handle
    // paints no background.
    CBrush& GetDialogBackgroundBrush(CWnd* pWnd) override;
    COLORREF GetMainInstructionTextColor(CWnd* pWnd) override;
    CFont* GetFrameCaptionFont() override;
    COLORREF GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive) override;
    COLORREF GetPrintPreviewBackColor(CVizoPrintPreviewView* pView) override;
    COLORREF GetPrintPreviewPageFrameColor(BOOL bActivePage) override;
    BOOL IsFrameRibbonCaption(CWnd* pFrameWnd) override;

    // ---- menus and toolbars
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide) override;
    void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted) override;
    // Gives three answers in one call: the brush by return, the text and background colours
    // through the references. clrBackground has to match the returned brush, otherwise the box
    // behind the characters shows as a patch inside the edit field.
    CBrush& GetToolbarEditColors(CVizoToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBackground) override;
    // The fill, OnDrawButtonBorder and GetToolbarButtonTextColor each take a state argument and
    // must read it alike. A new fill for one state calls for a check of the text colour of that
    // state, since light text on a pale fill disappears.
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    COLORREF GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled) override;
    int GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bFlag) override;
    void OnFillMenuItemRun(CDC* pDC, CRect rect) override;
    void OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bRadio) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;
    COLORREF GetImageTintColor(CWnd* pWnd) override;
    BOOL IsAutoImageRecolor() override;
    COLORREF GetDisabledTextColor() override;
    COLORREF GetEditPromptTextColor() override;
    COLORREF GetHighlightGradientColor(BOOL bPressed = FALSE) override;
    COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    int GetButtonArrowImageState(CVizoToolbarButton* pButton, BOOL bHighlighted) override;
    CRect GetMenuItemPadding() override;
    // Measures what OnDrawShowAllMenuItem paints; raise one without the other and the item is cut
    // off or leaves a gap.
    int GetShowAllMenuItemHeight(CDC* pDC, CSize size) override;
    int OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state = 0) override;
    void FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton) override;
    // The gripper's dotted strip in the given dot and background colours
    // (docking captions draw it in the accent).
    void DrawGripperDots(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar, COLORREF clrDots,
                         COLORREF clrBack);

    // ---- panes, docking, caption bars and task panes
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    // The text lies on what OnFillDockingBarCaption painted. Both are given bActive and must read
    // it alike, or the text meant for an active caption lands on the inactive fill.
    void OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, const CString& strText,
                                     CRect rect) override;
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised,
                             BOOL bDisabled, int nImageID) override;
    COLORREF GetCaptionBarTextColor(CVizoCaptionBar* pBar) override;
    void OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect) override;
    void OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat) override;
    // bDisabled must be given here, while OnDrawCaptionBarButtonBorder defaults it to FALSE: a
    // caller that leaves it out there gets the border of an enabled button around a disabled fill.
    COLORREF OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
                                    BOOL bDisabled, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    void OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
            BOOL bDisabled = FALSE, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    int GetOutlookWndMargin() override;
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) override;
    void OnDrawOutlookBarFrame(CDC* pDC, CRect rect) override;
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast = FALSE) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight) override;
    void OnFillTasksPaneBackground(CDC* pDC, CRect rect) override;
    void OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected,
                                 BOOL bCanCollapse) override;
    void OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected = FALSE) override;
    void OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines) override;
    void OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect) override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton) override;
    COLORREF GetAutoHideButtonTextColor(CVizoToolbarButton* pButton) override;
    int GetAutoHideButtonMargin() override;
    int GetSmartDockingTheme() override;
    BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    BOOL OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    COLORREF GetToolBoxButtonTextColor(CVizoToolbarButton* pButton) override;
    BOOL OnEraseMDIClientArea(CDC* pDC, CRect rect) override;
    void OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled,
                                 CPoint ptImage) override;
    // The point array goes to the caller through the unique_ptr, which frees it with delete[]; an
    // array the pointer already held is released when a new one is assigned. unique_ptr<POINT[]>
    // carries no length, so the number of points cannot be read from it.
    int BuildTabOutline(CRect rect, DWORD dwAlignment, std::unique_ptr<POINT[]>& pPoints) override;
    // Overrides the virtual that VS2010 adds. The band cache behind it, FillDockBands and
    // BlitDockCache, is private to VS2010, so the dotted gradient can be had from here only by
    // calling the VS2010 version of this method.
    void OnFillDockingAreaBackground(CDC* pDC, CRect rect, CWnd* pWnd) override;
    // The 6-pixel indicator strip of an auto-hide button.
    virtual void OnFillAutoHideButtonStrip(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton);
    // A tool box page's caption fill; answers the text colour.
    virtual COLORREF OnFillToolBoxPageCaption(CDC* pDC, CRect rect, CVizoTasksPaneGroup* pGroup, BOOL bExpanded, BOOL bHot,
                                              BOOL bFocused);
    // Light and dark styles in colour mode (the blue style keeps VS2010's).
    BOOL IsFlatPaneStyle() const;

    // ---- grid
    int OnFillGridBackground(CDC* pDC, CRect rect) override;
    int OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridHeaderTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected) override;
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridSortArrow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupByBoxLineColor() override;
    void OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl) override;
    COLORREF GetGridSortedColumnColor(CVizoGridCtrl* pCtrl) override;
    int OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    // The VS2010 set-up leaves m_clrGridSelection at RGB(62, 83, 120) for this underline, a navy
    // that would hardly show on a dark grid.
    void OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    // The VS2010 set-up pairs pale selection fills, RGB(173, 195, 232) and RGB(202, 213, 242),
    // with black text. A selection fill changed here needs its text colour checked too, since
    // black suits those tones but not a dark accent.
    COLORREF OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bEdited,
                                      BOOL bUseCustomColour) override;
    void OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked) override;
    void OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    // pItem is only a CObject, so a body that needs the item's own data has to establish the real
    // class first, for instance with DYNAMIC_DOWNCAST. The three colours go back through the
    // references.
    void GetGridColorScaleColors(CObject* pItem, COLORREF& clrLow, COLORREF& clrMiddle, COLORREF& clrHigh) override;
    COLORREF GetGridTreeLineColor(CVizoGridCtrl* pCtrl) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    BOOL IsGridThemedLook() override;
    COLORREF OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFlag) override;
    void OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect) override;

    // ---- buttons, check boxes, radio buttons, expando buttons
    BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed) override;
    BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled, BOOL bPressed) override;
    // Position and limits are long, 32 bits on Windows, and may be negative. Scaling in that type
    // can overflow: position 3,000,000 times a width of 1000 pixels is 3,000,000,000, above the
    // limit of 2,147,483,647. When nMax equals nMin there is no range to divide by.
    BOOL DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode, BOOL bVertical, long nPos,
                         long nMin, long nMax) override;
    // The done part and the percentage in 64 bits, the position clamped to
    // 0..range; no range: nothing done, no text.
    BOOL DrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rectProgress, long nProgressTotal,
                               long nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                               COLORREF clrProgressText, BOOL bProgressText) override;
    CSize GetExpandoButtonSize() override;
    BOOL OnDrawExpandoButton(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bHighlighted, BOOL bPressed,
                             BOOL bEnabled) override;
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    void OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled) override;
    COLORREF GetLinkButtonTextColor(CVizoButton* pButton, BOOL bHighlighted) override;

    // ---- edits, combo boxes, spin buttons, calculator
    COLORREF GetComboBoxTextColor(CVizoToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bDropped,
                                  BOOL bHighlighted) override;
    // Background and text come from two calls here, unlike GetToolbarEditColors, so a change to
    // this brush for one style means checking GetEditTextColor for the same style.
    CBrush& GetEditBackgroundBrush(CVizoEdit* pEdit) override;
    COLORREF GetEditTextColor(CVizoEdit* pEdit) override;
    COLORREF GetListCtrlTextColor(CVizoListCtrl* pListCtrl) override;
    void GetEditDropDownListColors(COLORREF& clrText, COLORREF& clrLink, CVizoEdit* pEdit) override;
    void OnFillComboBoxBackground(CDC* pDC, CRect rect, BOOL bDisabled) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                BOOL bSelected) override;
    BOOL OnDrawComboBoxText(CDC* pDC, CVizoComboBox* pComboBox) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                           CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted) override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass) override;
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CVizoDateTimeCtrl* pCtrl) override;
    void OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect) override;
    COLORREF OnDrawEditListCaption(CDC* pDC, CVizoEditListBox* pEditList, CRect rect) override;
    void OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal,
                           CVizoSpinButtonCtrl* pSpinCtrl) override;
    void OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled) override;
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                 CVizoCalculator* pCalculator) override;
    COLORREF GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand) override;
    COLORREF GetCalculatorDisplayTextColor() override;

    // ---- lists, headers, trees, property lists
    COLORREF OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bIsHighlihted,
                               BOOL bIsSelected) override;
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused,
                                    BOOL bSelected) override;
    CBrush& GetListCtrlBackgroundBrush(CVizoListCtrl* pListCtrl) override;
    // List and tree selection: the accent while the control has the focus.
    COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    // Has to follow GetListCtrlItemBkColor for the same flags: the text colour meant for an accent
    // fill belongs only to the focused control, and would be hard to read on the unfocused
    // selection.
    COLORREF GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetListCtrlSortedColumnColor(CVizoListCtrl* pListCtrl) override;
    COLORREF GetListItemBkColor(CWnd* pWnd, BOOL bSelected) override;
    COLORREF GetListItemTextColor(CWnd* pWnd, BOOL bSelected) override;
    COLORREF GetLightFaceColor() override;
    COLORREF GetHeaderCtrlTextColor(CVizoHeaderCtrl* pCtrl, BOOL bPressed, BOOL bHighlighted) override;
    // rect is a reference here, unlike the by-value rectangles in the neighbouring methods: a body
    // that shrinks it changes the caller's rectangle, and whatever the caller draws next uses the
    // smaller one.
    void OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed) override;
    void OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending) override;
    COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect,
                                      COLORREF& clrBackground) override;
    // A change made in FillPropListArea reaches this area and the commands area together; a change
    // wanted for only one of them belongs in that area's own method.
    COLORREF OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    COLORREF OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    void OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    COLORREF OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect,
                                    BOOL bSelected) override;
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList) override;
    // The description and commands areas share one fill.
    COLORREF FillPropListArea(CDC* pDC, CRect rect);

    // ---- content colours, breadcrumb, explorer bar, calendar, charts, gauges, info boxes
    COLORREF GetContentBackgroundColor(CWnd* pWnd) override;
    CBrush& GetContentBackgroundBrush(CWnd* pWnd) override;
    COLORREF GetAlternateBackgroundColor(CWnd* pWnd) override;
    COLORREF GetContentTextColor(CWnd* pWnd) override;
    COLORREF GetContentLineColor(CWnd* pWnd) override;
    COLORREF GetAccentTextColor(CWnd* pWnd) override;
    void GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase) override;
    COLORREF OnFillBreadcrumbBackground(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectControl) override;
    void OnDrawBreadcrumbProgress(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectWhole, CRect rectFilled,
                                  int nPercent) override;
    void OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem,
                              int state, COLORREF clrBack) override;
    // BreadcrumbGlyphColor(state) answers -1 when the state has no colour of its own, and clrText
    // is then the one to use. The test must come before drawing, because -1 is not an RGB value.
    int OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem,
                                 int state, COLORREF clrText) override;
    void OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow,
                                   int state, COLORREF clrBack) override;
    void OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow,
                               int state, COLORREF clrArrow) override;
    void OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state,
                                        COLORREF clrBack) override;
    void OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state,
                                       COLORREF clrGlyph) override;
    // Text and arrows of a breadcrumb item in a state; -1 for the base colour.
    COLORREF BreadcrumbGlyphColor(int state) const;
    UINT GetExplorerNavButtonsImageId(BOOL bLarge) override;
    UINT GetExplorerNavFrameImageId(BOOL bLarge) override;
    int GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled) override;
    BOOL OnPrepareExplorerNavImages(CVizoToolBarImages* pImages, CSize sizeImage) override;
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;
    // The colour getters for charts, gauges and switches write into an object the caller supplies.
    // A control that stores the result keeps the old colours after SetStyle until it asks again.
    void GetChartColors(CVizoChartColors& colors) override;
    void GetCircularGaugeColors(CVizoCircularGaugeColors& colors) override;
    void GetLinearGaugeColors(CVizoLinearGaugeColors& colors) override;
    void GetSwitchColors(CVizoSwitchColors& colors, BOOL bFlag) override;
    void GetInfoBoxColors(CVizoInfoBoxColors& colors, COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrFrame,
                          COLORREF& clrLink) override;

    // ---- tabs
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd,
                          COLORREF clrText) override;
    void OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush,
                          CPen* pPen) override;
    int OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect, int iTab, BOOL bHighlighted,
                         BOOL bActive) override;
    void OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen) override;
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect) override;
    // pTabWnd points to const, as in the VS2010 declaration. Without the const this would be a
    // different function, and the override keyword would turn the mismatch into a compile error.
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    // Has to name the colour that OnEraseTabsArea paints, or code that uses it beside the tabs
    // leaves a visible edge.
    COLORREF GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd) override;
    int GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd) override;
    BOOL HasTabOwnColor(CVizoBaseTabWnd* pTabWnd, int iTab) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    COLORREF GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed,
                         BOOL bDisabled) override;
    int GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton) override;
    // OnDrawTabCtrlTabBorder has no override in this class, so the border of these tabs still
    // comes from the VS2010 version. A new shape or inset for the tab has to fit that border.
    void OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot,
                          BOOL bPressed, BOOL bFlat) override;

    // ---- ribbon
    COLORREF OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2) override;
    void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton) override;
    void OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                     const CString& strLabel) override;
    void OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive) override;
    COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect) override;
    COLORREF GetRibbonBackstageLeftPaneTextColor() override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton) override;
    COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect) override;
    void OnDrawRibbonLabel(CDC* pDC, CVizoRibbonLabel* pLabel, CRect rect) override;
    COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption) override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    void OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bZoomOut, BOOL bHighlighted,
                                BOOL bPressed, BOOL bDisabled) override;
    void GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                                   COLORREF& clrBorder, COLORREF& clrFill) override;
    void OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect) override;
    void OnDrawRibbonSliderThumb(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                 BOOL bDisabled) override;
    void OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled,
                                 BOOL bMarquee) override;
    int OnFillRibbonPanelMenuWindowBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect) override;
    void OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect) override;
    void OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, CRect rect,
                                           BOOL bHighlighted, BOOL bChecked) override;
    int OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized) override;
    void OnDrawRibbonPanelSeparator(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, BOOL bIsVert,
                                    BOOL bIsLast) override;
    void OnFillRibbonMainTabArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bIsActive,
                                 BOOL bIsHighlighted) override;
    // The fill depends on bHighlighted and bDisabled, while GetRibbonEditTextColor is told only
    // bDisabled. The text colour of an enabled edit must therefore be readable on both the plain
    // and the highlighted fill.
    COLORREF GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled) override;
    COLORREF GetRibbonEditTextColor(CVizoRibbonEdit* pEdit, BOOL bDisabled) override;
    COLORREF GetRibbonComboBoxTextColor(CVizoRibbonComboBox* pCombo, BOOL bDisabled, BOOL bPromptShown) override;
    COLORREF GetRibbonBarTextColor(BOOL bDisabled) override;
    BOOL IsRibbonImageWhiteDefault() override;
    BOOL IsRibbonQATImageWhite(CVizoBaseRibbonElement* pElement) override;
    BOOL IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement) override;
    COLORREF GetRibbonBackstageFormTextColor() override;
    COLORREF GetRibbonBackstageBorderColor() override;
    void OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton) override;
    void OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton, CVizoRibbonPanel* pPanel) override;
    int OnDrawRibbonDropDownGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, int nImageID, CRect rect) override;
    COLORREF GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    COLORREF GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    COLORREF GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab) override;
    COLORREF GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink) override;
    void OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    // The accent fill of hot or checked status-bar buttons; the text colour on it.
    virtual COLORREF OnFillRibbonAccentButton(CDC* pDC, CVizoBaseRibbonElement* pElement);
    virtual COLORREF GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton);
    virtual COLORREF GetRibbonEditDefaultTextColor(CVizoBaseRibbonElement* pElement);
    // The caption accent darkened (hot: lightened), else an accent variant.
    COLORREF GetAccentButtonColor(BOOL bHot);

    // ---- planner
    void OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView) override;
    // bToday and bSelected are separate flags and can both be set, so the order in which a body
    // tests them decides how the selected caption of today looks.
    COLORREF OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected,
                                  BOOL bNoLine) override;
    int OnDrawPlannerCaptionText(CDC* pDC, CVizoPlannerView* pView, CRect rect, const CString& strText,
                                 COLORREF clrText, UINT nFormat, BOOL bHighlight) override;
    void OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime) override;
    COLORREF OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect, COLORREF& clrLine) override;
    void OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    int OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected) override;
    // The cell highlight and today frame read these while a cell is drawn.
    void SetPlannerCellState(int nState1, int nState2) override;
    // One colour goes back by return and five through references. A branch that leaves one of them
    // unset hands the caller whatever value its variable held before.
    COLORREF GetPlannerViewColors(CVizoPlannerView* pView, BOOL bSelected, BOOL bSecond, DWORD dwDrawFlags,
                                  COLORREF& clrBack, COLORREF& clr1, COLORREF& clr2, COLORREF& clr3,
                                  COLORREF& clrText) override;
    COLORREF GetPlannerViewBackgroundColor(CVizoPlannerView* pView) override;
    COLORREF GetPlannerSeparatorColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour,
                                      BOOL bLastLine) override;
    COLORREF GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour) override;
    COLORREF GetPlannerWorkingColor(CVizoPlannerView* pView) override;
    COLORREF GetPlannerNonWorkingColor(CVizoPlannerView* pView) override;
    UINT GetPlannerDrawFlags() override;
    int GetPlannerRowExtraHeight() override;
    COLORREF GetPlannerSelectionColor(CVizoPlannerView* pView) override;
    COLORREF GetPlannerDayLineColor(CVizoPlannerView* pView) override;

    // ---- popup windows
    int OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    void OnDrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowBorderColor() override;
    COLORREF GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted) override;
    void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize) override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;
    int OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    int OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton) override;

    // ---- scroll bars, sliders and progress bars
    void OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner) override;
    void OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect) override;
    COLORREF GetProgressBarColor(CVizoProgressCtrl* pProgressCtrl) override;
    BOOL IsOwnerDrawScrollBar() override;
    // The colour from GetScrollBarBackColor lies under the thumb as it does under the arrow
    // buttons and the track; if one part used another, a seam would show where they meet.
    void OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    void OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                    BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    int OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                             BOOL bPressed, BOOL bFirstPart, BOOL bDisabled) override;
    // DrawSliderChannel relies on its caller to clip the device context to the channel rectangle.
    // The clip has to be removed again before returning, because one left behind would cut off
    // whatever is drawn later on the same context.
    void OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect, BOOL bOnGlass) override;
    void OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed,
                           BOOL bDisabled, BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom,
                           BOOL bOnGlass) override;
    COLORREF GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled) override;
    COLORREF GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    // Takes the same flags as GetSliderThumbColor and has to rank them in the same order, or a
    // disabled thumb could get a hot border.
    COLORREF GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed,
                                       BOOL bDisabled) override;
    // Behind every scroll-bar part: the hover colour in dark, else the bar face.
    COLORREF GetScrollBarBackColor();
    // The channel itself, clipped by the caller to its rectangle.
    void DrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect);

    // ---- class-wide settings (shared by the whole family, outlive instances) ----
    static Style m_Style;
    // With AccentColorCustom the colour cannot be got back from this value, because
    // AccentColorToRGB answers blue for it; the RGB value has to be kept in m_clrAccent.
    static AccentColor m_AccentColor;
    static COLORREF m_clrAccent;
    // The custom colours are class-wide, so that a colour update or a new theme instance still
    // finds them. A custom frame colour takes the place of the inactive border in
    // GetFrameBorderColor(FALSE) and leaves the active border alone.
    static COLORREF m_clrCustomFrame;
    static COLORREF m_clrCustomCaptionText;
    static COLORREF m_clrCustomCaptionTextInactive;
    // Kept apart from m_AccentColor, so the frame caption, ribbon caption area and status-bar
    // strip can have another colour than the accent used elsewhere; m_clrCaptionAccent holds its
    // RGB value.
    static AccentColor m_CaptionAccentColor;
    static COLORREF m_clrCaptionAccent;

    // ---- the colour set, re-made on every colour update ----
    BOOL m_bLightAccent = FALSE;
    // The brushes belong to this object, which frees their handles when it is destroyed. They do
    // not follow the colour fields: after a change of a colour alone, its brush still paints the
    // old one until RecreateGdiObjects runs.
    CBrush m_brAccent;
    CBrush m_brAccentLight;
    CBrush m_brFrame;
    // -1 is 0xFFFFFFFF. RGB() leaves the top byte 0, so this start value cannot be mistaken for a
    // computed colour, whereas the VS2010 fields start at 0, which is black. It must be tested for
    // before it is used for drawing.
    COLORREF m_clrAccentHighlight = static_cast<COLORREF>(-1);
    COLORREF m_clrAccentLight = static_cast<COLORREF>(-1);
    CBrush m_brAccentHighlight;
    // Serves as more than text: GetFrameBorderColor(TRUE) answers the accent text colour, so a
    // change made here for legibility recolours the border of active frames too.
    COLORREF m_clrAccentText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextDisabled = static_cast<COLORREF>(-1);
    // (the gripper colour is the Office 2003 theme's m_clrGripper)
    COLORREF m_clrRibbonHorzSeparator = static_cast<COLORREF>(-1);
    COLORREF m_clrTabBack = static_cast<COLORREF>(-1);
    COLORREF m_clrPressedText = static_cast<COLORREF>(-1);
    // Set to TRUE only when the object is made. Colour updates run again on the same object, so an
    // override that clears the flag for one style has to set it again for the others.
    BOOL m_bRibbonButtonBorder = TRUE;
    COLORREF m_clrRibbonCategoryBkgnd = static_cast<COLORREF>(-1);
    CBrush m_brRibbonCategoryBkgnd;
    COLORREF m_clrWindow = static_cast<COLORREF>(-1);
    CBrush m_brWindow;
    COLORREF m_clrDialogBkgnd = static_cast<COLORREF>(-1);
    COLORREF m_clrTextPrompt = static_cast<COLORREF>(-1);
    COLORREF m_clrFocusedBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrDialogBottomArea = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionText = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionTextInactive = static_cast<COLORREF>(-1);
    COLORREF m_clrInactiveFrameBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrPropListBkgnd = static_cast<COLORREF>(-1);
    COLORREF m_clrComboDropButtonDown = static_cast<COLORREF>(-1);
    COLORREF m_clrAutoHideButtonStrip = static_cast<COLORREF>(-1);
    COLORREF m_clrAutoHideButtonStripActive = static_cast<COLORREF>(-1);
    COLORREF m_clrTabHighlight = static_cast<COLORREF>(-1);
    CBrush m_brTabHighlight;
    COLORREF m_clrTabActive = static_cast<COLORREF>(-1);
    CBrush m_brTabActive;
    COLORREF m_clrMenuImageTint = static_cast<COLORREF>(-1);
    COLORREF m_clrWorkspace = static_cast<COLORREF>(-1);
    COLORREF m_clrToolBarBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrCustomizeButton = static_cast<COLORREF>(-1);
    // A plain pointer is not cleared when the window is destroyed, so it may be used only while
    // that window is known to live, and has to be set back to null afterwards.
    CWnd* m_pNonClientWnd = nullptr; // not owned
    // Empty on a new object, so users must create the image or test the pointer before drawing.
    // The image is freed together with the theme object.
    std::unique_ptr<CVizoSVGImage> m_pBookmarkImage;
    BOOL m_bRibbonProgressBar = FALSE;
    BOOL m_bProgressBarFrame = TRUE;

protected:
    // Static, so the answer can rest only on pBar and class-wide state, not on the colours
    // computed for an instance.
    static BOOL CaptionShowsMDITabs(CWnd* pBar);
    // Writes the six bar colours of a palette and re-makes the bar-face brush.
    static void WriteBarPalette(COLORREF clrFace, COLORREF clrText, COLORREF clrShadow, COLORREF clrHighlight,
                                COLORREF clrDkShadow, COLORREF clrLight);
    // The palette of the family's style, with VS2013's few differences.
    static void WriteStyleBarPalette(BOOL bVS2013);
    // The accent-derived variants (highlight, light, text); bDarkPercents
    // picks the dark-style percentages for a dark accent.
    void SetupAccentVariants(BOOL bDarkPercents);
    // Re-makes every brush and pen from the computed colours.
    void RecreateGdiObjects();
    // The family's own dark style. Not IsDarkTheme: the Office 2016 "Gray"
    // look answers that TRUE while its VS2012 style is light.
    static BOOL IsDarkStyle() { return m_Style == VS2012_Dark; }
};
