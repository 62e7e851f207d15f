// The Office 2016 look and the application's four looks: Blue, Gray, White
// and Black are its styles 0-3. The coloured looks paint the caption, the
// ribbon's caption and tab row and the status bar in one band; White is the
// Office 2013 white look with red close buttons.
//
// Bodies by family: VizoVm2016Styles.cpp (styles and colour scheme),
// VizoVm2013Frame.cpp, VizoVm2013Panes.cpp, VizoVm2013Ribbon.cpp, VizoVm2013Menus.cpp, VizoVm2013Controls.cpp and VizoVm2013Grid.cpp (the 2016 rows beside 2013's).
#pragma once

#include "VizoVisualManager2013.h"

// Paints frames, ribbon, menus, controls, grids and lists in one of four styles by overriding the
// 2013 manager's virtual hooks; a hook not overridden here keeps the 2013 behaviour. The chosen
// style is a single static value, while the colours and brushes belong to each manager object, so
// choosing a style and filling an object's colours are separate steps. CVizoVisualManager2019
// derives from this class and replaces some of these overrides, so a plain call from a body here
// to such a hook runs the 2019 version when the object is a 2019 manager.
class CVizoVisualManager2016 : public CVizoVisualManager2013 {
    // Lets MFC create the manager from its runtime class, which is why a constructor without
    // arguments must stay available. It needs the matching IMPLEMENT_DYNCREATE, with the same base
    // class, in exactly one source file.
    DECLARE_DYNCREATE(CVizoVisualManager2016)
public:
    // The values are written out and the underlying type is fixed to int, so a style converts to a
    // plain number and back unchanged: 2 is White. Renumbering would change the meaning of numbers
    // held elsewhere. A cast accepts numbers outside 0-3 as well, so code that switches on the
    // style should allow for a value that matches no case.
    enum Style : int {
        Office2016_Blue = 0,
        Office2016_Gray = 1,
        Office2016_White = 2,
        Office2016_Black = 3,
    };

    // The 2013 base is built first, and virtual calls made during its constructor do not reach the
    // overrides below, because this class's brushes and colours do not exist yet. Colour set-up
    // that depends on these overrides therefore has to run once the base is complete.
    CVizoVisualManager2016();
    // The CBrush members delete their GDI brushes themselves after the destructor body ends.
    // References handed out to those brushes are invalid from then on, so no caller may keep one
    // beyond the life of the manager.
    ~CVizoVisualManager2016() override;

    // Being static, it can be called before any manager exists, but it has no object whose colours
    // it could reach directly. The colour and brush members of a live manager are filled per
    // object, so they must be rebuilt after a style change or they would still show the earlier
    // style.
    static void SetStyle(Style style);
    // Reads the shared value, so a 2016 and a 2019 manager report the same style.
    static Style GetStyle() { return m_Style; }

    // ---- colour set-up ----
    void OnUpdateSystemColors() override;
    void UpdateGlobalBarColors() override;
    void SetupColors() override;
    BOOL IsDarkTheme() override;
    // CVizoVisualManager2019 gives its own answer to this question but inherits
    // GetCaptionAreaColor. Code shared by both looks should ask through the virtual call rather
    // than assume the 2016 answer.
    BOOL IsCaptionAreaColored() override;
    COLORREF GetCaptionAreaColor() override;

    // ---- frame, caption buttons, panes, status bar, dialogs and popups ----
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised,
                             BOOL bDisabled, int nImageID) override;
    void OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled,
                                 CPoint ptImage) override;
    void OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted,
                                   BOOL bPressed) override;
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    // The text colour travels through the clrText reference, so what is written there lands in the
    // caller's variable. Fill and text need to be chosen together to stay readable.
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    COLORREF GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane) override;
    COLORREF GetDialogTextColor(CWnd* pWnd) override;
    // Returns a reference, so the brush must outlive the call: a member or a static one works, a
    // local CBrush would be destroyed on return. The line colour goes out through a pointer,
    // which, unlike a reference, can be null and needs a test before it is written.
    CBrush& GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine) override;
    COLORREF GetMainInstructionTextColor(CWnd* pWnd) override;
    COLORREF GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag) override;
    COLORREF GetPopupWindowTextColor(CVizoPopupWindow* pPopupWnd) override;
    COLORREF GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted) override;
    // This answer and the two hooks after it, for fill and border, concern the same button, so
    // their conditions have to agree or a button could get one part of the look without the other.
    BOOL IsPopupWindowButtonThemed(CVizoButton* pButton) override;
    int OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    int OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton) override;
    COLORREF GetPrintPreviewPageFrameColor(BOOL bActivePage) override;
    BOOL GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip) override;
    COLORREF GetFrameBorderColor(BOOL bActive) override;
    CBrush& GetFrameCaptionBrush(BOOL bActive, BOOL bDialog) override;
    void OnDrawFrameCaptionButton(CDC* pDC, CRect rect, UINT nCommand, int nState, BOOL bActive, BOOL bEnabled) override;
    int GetFrameCaptionButtonImageState(int nState, BOOL bActive, BOOL bEnabled) override;
    // While Blue's backstage turns the band light, the ribbon's caption
    // buttons take the ribbon's dark button text.
    void OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton) override;
    void OnFillStatusBarFrameBorder(CDC* pDC, CRect rect, BOOL bActive) override;
    int OnFillBackstagePageBackground(CDC* pDC, CWnd* pWnd, CRect rect) override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;
    BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    COLORREF OnFillToolBoxPageCaption(CDC* pDC, CRect rect, CVizoTasksPaneGroup* pGroup, BOOL bExpanded, BOOL bHot,
                                      BOOL bFocused) override;

    // ---- ribbon ----
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient) override;
    // Blue: the bar's background image with its white turned to a pale accent.
    void OnPrepareRibbonBackgroundImage(CVizoRibbonBar* pBar, CVizoToolBarImages& image) override;
    BOOL IsRibbonBackstageWhite() override;
    BOOL IsRibbonMainTabLayout() override;
    CSize GetRibbonButtonsGroupMargins() override;
    int GetRibbonQATExtraHeight(BOOL bOnTop) override;
    void OnDrawRibbonBarBackgroundBand(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bTop, BOOL bIsQATVisible) override;
    COLORREF GetRibbonCaptionTextColor(CVizoRibbonBar* pBar, int state) override;
    COLORREF GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    BOOL IsRibbonImageWhiteDefault() override;
    BOOL IsRibbonMenuImageWhite(CVizoBaseRibbonElement* pElement) override;
    BOOL IsRibbonTabsAreaImageWhite(CVizoBaseRibbonElement* pElement) override;
    BOOL IsRibbonCaptionImageWhite(CVizoBaseRibbonElement* pElement) override;
    BOOL IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement) override;
    COLORREF GetRibbonBarTextColor(BOOL bDisabled) override;
    COLORREF GetRibbonBackstageLeftPaneTextColor() override;
    COLORREF GetRibbonBackstageFormTextColor() override;
    COLORREF GetRibbonBackstageBorderColor() override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    int OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized) override;
    COLORREF GetRibbonEditDefaultTextColor(CVizoBaseRibbonElement* pElement) override;
    void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton) override;
    BOOL IsRibbonMainButtonFilled() override;
    BOOL IsBarTopBorderDrawn() override;
    COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption) override;

    // ---- ribbon elements (VizoVm2013RibbonElements.cpp) ----
    COLORREF GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton) override;
    // The background is told about highlight and disabled state, but the text colour hook below
    // receives only bDisabled. The enabled text colour therefore has to be readable on both the
    // normal and the highlighted background.
    COLORREF GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled) override;
    COLORREF GetRibbonEditTextColor(CVizoRibbonEdit* pEdit, BOOL bDisabled) override;
    COLORREF GetRibbonEditPromptTextColor(CVizoRibbonEdit* pEdit) override;
    // A combo box reports its prompt through bPromptShown, whereas an edit has a separate prompt
    // hook. A change to the prompt colour has to be made in both places to keep the two alike.
    COLORREF GetRibbonComboBoxTextColor(CVizoRibbonComboBox* pCombo, BOOL bDisabled, BOOL bPromptShown) override;
    void OnDrawRibbonComboDropButton(CDC* pDC, CVizoRibbonComboBox* pCombo, CRect rect, BOOL bDisabled, BOOL bDropped,
                                     BOOL bHighlighted) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton) override;
    COLORREF GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink) override;
    void OnDrawRibbonPopupCategory(CDC* pDC, CVizoRibbonPanelMenuBar* pBar, CRect rect) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect) override;
    COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect) override;
    COLORREF OnFillRibbonAccentButton(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    void OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect) override;
    void OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect) override;
    int OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect) override;
    int OnDrawRibbonDropDownGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, int nImageID, CRect rect) override;
    int OnDrawRibbonAutoHideButton(CDC* pDC, CRect rect, BOOL bHighlighted, COLORREF clrFill,
                                   COLORREF clrGlyph) override;
    // Both colours are returned through references, so each path through the body should leave
    // glyph and fill as a pair that contrasts.
    void GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                                   COLORREF& clrGlyph, COLORREF& clrFill) override;
    BOOL IsCaptionAccentUsed() override;
    void OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled,
                                 BOOL bMarquee) override;
    // An element of the tab row while the tab row is on the coloured band.
    BOOL IsOnColoredTabRow(const CVizoBaseRibbonElement* pElement);

    // ---- menus, toolbars and command lists ----
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;
    BOOL IsTopLevelMenuUpperCase() override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    COLORREF GetImageTintColor(CWnd* pWnd) override;

    // ---- controls, scroll bars and content colours ----
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    void OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                    BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    int OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                             BOOL bPressed, BOOL bFirstPart, BOOL bDisabled) override;
    COLORREF GetHighlightColor(CWnd* pWnd, BOOL bNormalState) override;
    COLORREF GetHighlightTextColor(CWnd* pWnd, BOOL bNormalState) override;
    CBrush& GetContentBackgroundBrush(CWnd* pWnd) override;
    COLORREF GetContentTextColor(CWnd* pWnd) override;
    COLORREF GetAccentTextColor(CWnd* pWnd) override;
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    void OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl) override;
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CVizoDateTimeCtrl* pCtrl) override;
    CBrush& GetEditBackgroundBrush(CVizoEdit* pEdit) override;
    COLORREF GetLinkButtonTextColor(CVizoButton* pButton, BOOL bHighlighted) override;
    int GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled) override;
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;
    // The object arrives as a plain CObject, so colours meant for one kind of control need a
    // runtime type check before any cast.
    void GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase) override;

    // ---- tabs ----
    void OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd,
                          COLORREF clrText) override;
    void OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect) override;
    COLORREF GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot) override;

    // ---- grid ----
    BOOL IsGridRowFillFullWidth() override;
    COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHighlighted,
                                      BOOL bUseCustomColour) override;
    COLORREF OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFocused) override;
    void OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    int OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupByBoxLineColor() override;
    void OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridTreeLineColor(CVizoGridCtrl* pCtrl) override;
    CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl) override;
    int OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed) override;
    COLORREF GetGridExpandBoxColor(CVizoGridCtrl* pCtrl, BOOL bSelected) override;
    COLORREF OnFillGridCaptionRow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;

    // ---- lists ----
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bHighlighted,
                                    BOOL bSelected) override;
    COLORREF GetListItemBkColor(CWnd* pWnd, BOOL bSelected) override;
    // Default arguments are taken from the static type of the caller's pointer, not from the
    // override that runs. Keep them equal to the base declaration, or the same short call would
    // mean different things through a base pointer and through this class.
    COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    // Here bSelected is passed in and has no default, while the list control pair above has no
    // such argument at all. Logic copied between the two has to get the selection from a different
    // source.
    COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bIsHighlihted,
                               BOOL bIsSelected) override;
    COLORREF OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect,
                                    BOOL bSelected) override;
    COLORREF GetListItemTextColor(CWnd* pWnd, BOOL bSelected) override;
    void OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    COLORREF OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    // The rectangle is passed by reference, unlike in the grid header border hooks, so shrinking
    // it here also changes the caller's rectangle.
    void OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed) override;
    // A property list in the manager's style, outside White and the fallback.
    BOOL IsOwnPropList(CVizoPropertyListCtrl* pPropList);

    // Fills a close button in the red of its state and draws the white
    // close glyph centred on it.
    void DrawRedCloseButton(CDC* pDC, CRect rect, BOOL bPressed);

    // ---- the colour set added to the Office 2013 model ----
    COLORREF m_clrScrollBarBorder = static_cast<COLORREF>(-1);
    // The initial -1 is 0xFFFFFFFF, which no RGB() result can equal, since RGB() leaves the top
    // byte zero: white is 0x00FFFFFF. Test for it before doing colour arithmetic, because
    // GetRValue, GetGValue and GetBValue each give 255 for it, just as for white.
    COLORREF m_clrScrollBarBorderHot = static_cast<COLORREF>(-1);
    COLORREF m_clrRibbonCaptionArea = static_cast<COLORREF>(-1);
    // Starts without a GDI handle. To recolour it, call DeleteObject before CreateSolidBrush,
    // since MFC expects an empty object when it attaches a new handle.
    CBrush m_brRibbonCaptionArea;
    CBrush m_brCloseButtonHot;
    // Kept as a member beside the hot brush so that painting a close button need not create and
    // destroy a GDI brush each time.
    CBrush m_brCloseButtonPressed;

protected:
    // One copy serves all managers, including those of derived classes, and it needs a single
    // definition in a source file. Being protected, it can be read and set directly by derived
    // classes, while outside code goes through SetStyle and GetStyle.
    static Style m_Style;

private:
    // Private, so CVizoVisualManager2019 cannot call it directly. Because it is const, it cannot
    // call non-const hooks such as IsDarkTheme on this object, and has to work from bActive, the
    // members and the static style.
    COLORREF GetGrayCaptionTextColor(BOOL bActive) const;
};
