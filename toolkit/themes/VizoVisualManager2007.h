// The Office 2007 look: nearly everything drawn from nine-grid PNG strips
// and colours that a STYLE_XML document names, read from the style's
// resource module at every colour set-up. While no document is loaded (or
// on an 8-bit or high-contrast display) it draws as the Office 2003 look.
//
// Bodies: VizoVm2007Model.cpp (styles, resources, life cycle, caption
// helpers), VizoVm2007Reader.cpp (the document's section readers).
#pragma once

#include "VizoBitmapCache.h"
#include "VizoControlRenderer.h"
#include "VizoGridColorData.h"
#include "VizoToolBarImages.h"
#include "VizoToolTipParams.h"
#include "VizoVisualManager2003.h"

// A forward declaration is enough because the class names CVizoTagManager just in reference
// parameters. Source files that call into the reader need its full header.
class CVizoTagManager;

// State lives on two levels. The static members hold the chosen style and its resource module for
// the whole class, while the m_ members hold what the document gave this one instance.
// ParseStyleXML takes the document and the section readers fill the fields. The drawing overrides
// work from those fields, so they depend on a finished read. A field the document leaves out keeps
// the marker or default given at its declaration.
class CVizoVisualManager2007 : public CVizoVisualManager2003 {
    // Lets the framework create the manager from its CRuntimeClass. The macro needs a matching
    // IMPLEMENT_DYNCREATE in one source file and a constructor that takes no arguments.
    DECLARE_DYNCREATE(CVizoVisualManager2007)
public:
    // The colour styles; any other value names a document no module holds.
    enum Style { VS2007_LunaBlue = 0, VS2007_ObsidianBlack = 1, VS2007_Aqua = 2, VS2007_Silver = 3 };

    // Must stay callable without arguments, because CRuntimeClass::CreateObject has nothing to
    // pass.
    CVizoVisualManager2007();
    // It overrides a virtual destructor, so deleting the manager through a base pointer also
    // destroys the images, pens, brushes and caches held here.
    ~CVizoVisualManager2007() override;

    // ---- overrides, in slot order ----
    // VizoVm2007Model.cpp
    void OnUpdateSystemColors() override;
    // VizoVm2007Getters.cpp
    // VizoVm2007Bars.cpp
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                             BOOL bNonClient) override;
    // The rectangle arrives by value, here and in most of these overrides, so a body may shrink or
    // move it without the caller seeing the change. GripperCopies works out how many gripper
    // images fit the strip and where the first one starts.
    void OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar) override;
    // This override receives the bar and no pens. The added DrawSeparator below takes the two pens
    // as arguments, so one drawing routine can serve separators of different colours.
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide) override;
    void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted) override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state,
                                   BOOL bHorizontal) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    void OnFillMenuItemRun(CDC* pDC, CRect rect) override;
    void OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bRadio) override;
    // Default arguments are chosen by the static type of the pointer, not by the override that
    // runs. Keep the 0 the same as in the base declaration, or the call would change meaning with
    // the pointer type.
    int OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state = 0) override;
    void OnFillBreadcrumbElement(CDC* pDC, CVizoBreadcrumb* pControl, CRect rect, int state) override;
    void FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton) override;
    // VizoVm2007Tabs.cpp
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed,
                         BOOL bDisabled) override;
    // Unlike its neighbours, this override takes the rectangle by reference, so a change made in
    // the body reaches the caller. Work on a copy for adjustments that are meant for the drawing
    // alone.
    void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits,
                               CVizoBaseTabWnd* pTabWnd) override;
    // The int result belongs to the inherited signature. The flags come as highlighted, then
    // active, while TabFillIndex wants active, then hot. All are plain ints to the compiler, so a
    // swapped pair goes unnoticed.
    int OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect, int iTab, BOOL bHighlighted,
                         BOOL bActive) override;
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawPin(CDC* pDC, CRect rect, BOOL bPinned, BOOL bBlackGlyph, BOOL bFlag) override;
    // VizoVm2007Frame.cpp
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    // WindowRegionCorner gives the corner size, and a result of 0 means that no region is to be
    // set. A region handed over with SetWindowRgn belongs to the system afterwards and must not be
    // deleted here.
    BOOL OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy) override;
    // The button list is a non-const reference here, while DrawNcCaption and DrawCaptionButtons
    // take it as const, so those two can read the list but not add or remove entries. CFrameDC is
    // the device context that keeps this painting off the client area.
    BOOL OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw) override;
    BOOL OnFillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect) override;
    BOOL OnEraseMDIClientArea(CDC* pDC, CRect rect) override;
    BOOL OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive) override;
    void OnDrawDialogSizeBox(CDC* pDC, CWnd* pWnd, CRect rect) override;
    void OnDrawRibbonCaption(CDC* pDC, CVizoRibbonBar* pBar, CRect rectCaption, CRect rectCaptionText) override;
    void OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton) override;
    // ---- the ribbon ----
    // VizoVm2007Ribbon.cpp
    void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton) override;
    void OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                     const CString& strLabel) override;
    void OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect) override;
    void OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton) override;
    // The tab's active state is the one flag passed in. RibbonTabIndex also needs pressed and hot,
    // so those two have to be taken from the tab itself.
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive) override;
    COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect) override;
    COLORREF GetRibbonBackstageLeftPaneTextColor() override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption) override;
    void OnDrawRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rectCaption) override;
    void OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton, CVizoRibbonPanel* pPanel) override;
    void OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CVizoRibbonButton* pButton, CRect rect, BOOL bSelected,
                                                BOOL bHighlighted) override;
    COLORREF OnFillRibbonMainPanelButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonMainPanelButtonBorder(CDC* pDC, CVizoRibbonButton* pButton) override;
    COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect) override;
    void OnDrawRibbonMainPanelFrame(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect) override;
    int OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect) override;
    void OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect) override;
    COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption) override;
    int OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect) override;
    void OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, const CString& strText) override;
    // VizoVm2007RibbonElements.cpp
    COLORREF OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    // The second result comes back through nBoolLightText. BOOL is a typedef of int in the Windows
    // headers, so the int reference and a BOOL reference are the same type and the override still
    // matches.
    COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem, int& nBoolLightText) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem) override;
    void OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect) override;
    void OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled) override;
    void OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon) override;
    void OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect) override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    // One override serves both zoom buttons. bZoomOut tells them apart, and the style holds a
    // separate image for each, m_ctrlRibbonSliderBtnMinus and m_ctrlRibbonSliderBtnPlus.
    void OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bZoomOut, BOOL bHighlighted,
                                BOOL bPressed, BOOL bDisabled) override;
    void OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect) override;
    void OnDrawRibbonSliderThumb(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                 BOOL bDisabled) override;
    // Two rectangles are passed, the whole bar and the filled part. In marquee mode there is no
    // fixed share to fill, which is why the style keeps separate "Infinity" images beside the
    // normal ones.
    void OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled,
                                 BOOL bMarquee) override;
    // Here the disabled flag comes before the pressed one, while DrawCheckBox passes an enabled
    // flag, so a value carried from one to the other must be inverted.
    void OnDrawRibbonCheckBoxMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled,
                                  BOOL bIsPressed) override;
    void OnDrawRibbonRadioButtonMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled,
                                     BOOL bIsPressed) override;
    // A window DC that leaves the client area out: what the frame paints is
    // all that goes to the screen again when it is released.
    class CFrameDC : public CDC {
    public:
        // Marked explicit so that a CWnd pointer passed where a device context is expected does
        // not quietly open a window DC.
        explicit CFrameDC(CWnd* pWnd);
        // A window DC has to go back through ReleaseDC, together with the window it came from. The
        // CDC destructor calls DeleteDC on a handle that is still attached, so the handle must be
        // detached before the base destructor runs.
        ~CFrameDC() override;
        // Copying is ruled out because two objects holding the same handle would both give it
        // back.
        CFrameDC(const CFrameDC&) = delete;
        CFrameDC& operator=(const CFrameDC&) = delete;

    private:
        // The window is remembered as a plain handle because ReleaseDC needs it at destruction. It
        // stays null until the constructor sets it.
        HWND m_hWnd = nullptr;
    };
    // A ribbon image drawn through its size cache: cached at the image's width
    // and the rectangle's height, the middle stretched between the side margins.
    void DrawRibbonCached(CDC* pDC, CVizoControlRenderer& renderer, CVizoBitmapCache& cache, const CRect& rect,
                          int nIndex);
    // The image index of a category tab; the alpha of the tab separator at a strength (percent).
    static int RibbonTabIndex(BOOL bPressed, BOOL bActive, BOOL bHot);
    // The strength is a percentage held in an int, while the result is a BYTE with room for 0 to
    // 255. A value outside that range would wrap when converted, so the scaling has to be done in
    // int before it is narrowed.
    static BYTE RibbonTabSeparatorAlpha(int nPercent);
    // A ribbon button's states as the image tables read them.
    struct RibbonButtonState {
        // Every flag starts as FALSE, so an index function can be tried by setting just the flags
        // that matter to a case. No window or device context is needed for that.
        BOOL disabled = FALSE, hot = FALSE, pressed = FALSE, checked = FALSE, dropped = FALSE, focused = FALSE;
        BOOL menuPanel = FALSE, ownChecked = FALSE, commandHot = FALSE, menuHot = FALSE;
    };
    // Takes the snapshot that the four index functions below work from. Reading the button once
    // keeps its command and menu images consistent, since both are then chosen from the same set
    // of flags.
    static RibbonButtonState RibbonButtonStateOf(const CVizoRibbonButton& button);
    // Image indexes (command part in x, menu part in y; -1: not drawn).
    static CPoint RibbonGroupMenuIndexes(const RibbonButtonState& s, int nType);
    // A plain int is enough here because the button has one image, with no separate menu part as
    // in the CPoint results.
    static int RibbonGroupIndex(const RibbonButtonState& s);
    // The two halves are drawn independently, so check both coordinates before drawing. A result
    // of (2, -1), for example, means image 2 for the command part and nothing for the menu part.
    static CPoint RibbonSplitIndexes(const RibbonButtonState& s, int nType);
    // Being static, it can read no member of the manager. The snapshot is its whole input, so a
    // new dependency has to become another field of RibbonButtonState.
    static int RibbonPlainIndex(const RibbonButtonState& s);
    // VizoVm2007Getters.cpp
    BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed) override;
    // CheckBoxImageIndex serves radio buttons as well and takes an int state, so bChecked fits as
    // 0 or 1. Mind the order: that function wants the state first and the highlight second, while
    // the drawing overrides pass the highlight first. Both are ints, so the compiler accepts a
    // swap.
    BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                         BOOL bPressed) override;
    // The position, minimum and maximum come in the order GetInfiniteProgressFrame expects. In
    // infinite mode that function picks the frame, and its -1 means that the track is drawn
    // without one.
    BOOL DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode, BOOL bVertical, long nPos,
                         long nMin, long nMax) override;
    BOOL IsOwnFrameCaption() override;
    COLORREF GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane) override;
    COLORREF GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton) override;
    COLORREF GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;
    COLORREF GetDisabledTextColor() override;
    COLORREF GetCaptionBarTextColor(CVizoCaptionBar* pBar) override;
    // The results go out through references, and the last two are pointers to brushes rather than
    // brushes. What they point to must outlive the caller's drawing, so a brush local to the body
    // cannot be returned this way.
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    BOOL IsTabHighlightOnHover() override;
    COLORREF GetTabTextColor(CVizoBaseTabWnd* pTabWnd, int iTab, BOOL bActive) override;
    int GetTabExtraWidth(CVizoBaseTabWnd* pTabWnd) override;
    // Pressed comes before highlighted here. Several drawing overrides, such as
    // OnDrawOutlookPageButton, use the opposite order, and swapped BOOLs compile without a
    // warning.
    COLORREF GetHeaderCtrlTextColor(CVizoHeaderCtrl* pCtrl, BOOL bPressed, BOOL bHighlighted) override;
    int GetListBoxItemExtraHeight(CVizoListBox* pListBox) override;
    // Returning a reference means the brush must live on after the call. A member such as
    // m_brListCtrlBack can be returned, a local brush cannot.
    CBrush& GetListCtrlBackgroundBrush(CVizoListCtrl* pListCtrl) override;
    COLORREF GetListCtrlTextColor(CVizoListCtrl* pListCtrl) override;
    COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled) override;
    COLORREF GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled) override;
    // The tree version carries a selected flag in front of the focused one, which the list version
    // above lacks. The flag positions therefore differ between the two calls.
    COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused,
                                    BOOL bDisabled) override;
    COLORREF GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused,
                                      BOOL bDisabled) override;
    COLORREF GetListItemBkColor(CWnd* pWnd, BOOL bSelected) override;
    COLORREF GetListItemTextColor(CWnd* pWnd, BOOL bSelected) override;
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;
    // The caller owns the colour structure and passes it by reference, as with the gauge, switch
    // and tile getters below. Fields the body does not assign keep what the caller had in them.
    void GetChartColors(CVizoChartColors& colors) override;
    void GetCircularGaugeColors(CVizoCircularGaugeColors& colors) override;
    void GetLinearGaugeColors(CVizoLinearGaugeColors& colors) override;
    void GetSwitchColors(CVizoSwitchColors& colors, BOOL bFlag) override;
    void GetWinUITilesColors(CVizoWinUITilesColors& colors) override;
    CSize GetCheckBoxSize() override;
    CSize GetPinSize(BOOL bFlag) override;
    COLORREF GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand) override;
    void GetEditDropDownListColors(COLORREF& clrNormal, COLORREF& clrHot, CVizoEdit* pEdit) override;
    int GetSmartDockingTheme() override;
    COLORREF GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag) override;
    COLORREF GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour) override;
    COLORREF GetPlannerSeparatorColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour, BOOL bLastLine) override;
    UINT GetPlannerDrawFlags() override;
    int GetPlannerRowExtraHeight() override;
    COLORREF GetPlannerSelectionColor(CVizoPlannerView* pView) override;
    COLORREF GetPlannerDayLineColor(CVizoPlannerView* pView) override;
    void SetPlannerCellState(int nState1, int nState2) override;
    COLORREF GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl) override;
    // The result is a reference, so the brush has to be a member or a static that stays alive
    // while the grid paints with it.
    CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl) override;
    COLORREF GetGridTreeLineColor(CVizoGridCtrl* pCtrl) override;
    void GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase) override;
    void OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect) override;
    void OnDrawBreadcrumbProgress(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectWhole, CRect rectFilled,
                                  int nPercent) override;
    COLORREF GetItemCaptionTextColor(BOOL bState) override;
    BOOL IsThemedFrameNonClient() override;
    CSize GetFrameCaptionButtonSize(BOOL bToolWindowCaption) override;
    // The dialog keeps painting with this reference after the call returns, so the brush must be
    // one that lasts, not a temporary. Remaking that brush at a colour set-up changes what later
    // calls paint.
    CBrush& GetDialogBackgroundBrush(CWnd* pWnd) override;
    // The brush is the return value, and the colour of the dividing line goes out through the
    // pointer.
    CBrush& GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine) override;
    COLORREF GetMainInstructionTextColor(CWnd* pWnd) override;
    COLORREF GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled) override;
    CFont* GetFrameCaptionFont() override;
    COLORREF GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive) override;
    CSize GetRibbonCaptionOffset(CVizoRibbonBar* pBar) override;
    BOOL GetRibbonCaptionIndent(CVizoRibbonBar* pBar) override;
    int GetRibbonQATCaptionMargin() override;
    int GetRibbonQATRightMargin() override;
    COLORREF GetRibbonBarTextColor(BOOL bDisabled) override;
    BOOL IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement) override;
    COLORREF GetRibbonPanelTextColor(BOOL bDisabled) override;
    int GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu) override;
    COLORREF GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink) override;
    COLORREF GetPrintPreviewBackColor(CVizoPrintPreviewView* pView) override;
    // The caller's structure is filled in place. The BOOL result lets the caller tell whether
    // there are parameters to use.
    BOOL GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip) override;
    BOOL IsOwnerDrawScrollBar() override;
    BOOL HasOwnControlBorder(CWnd* pWnd) override;
    COLORREF GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled) override;
    COLORREF GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    COLORREF GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed,
                                       BOOL bDisabled) override;
    COLORREF GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    int GetShowAllMenuItemHeight(CDC* pDC, CSize size) override;
    // VizoVm2007Model.cpp
    BOOL IsFrameRibbonCaption(CWnd* pFrameWnd) override;
    // VizoVm2007Getters.cpp
    BOOL IsRibbonKeyTipLayered() override;
    // This getter works for the whole status bar, while GetStatusBarPaneTextColor above is asked
    // about a single pane.
    COLORREF GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar) override;
    int GetRibbonCategoryTabTopOffset() override;
    BOOL IsRibbonMinimizeGlyphWhite() override;
    // The Office 2003 look's planner slots.
    COLORREF GetPlannerWorkingColor(CVizoPlannerView* pView) override;
    COLORREF GetPlannerNonWorkingColor(CVizoPlannerView* pView) override;

    // VizoVm2007Lists.cpp
    void OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed) override;
    // List and combo items share one face, DrawListItemFace, so a change made there shows in both
    // kinds of control. Its last argument decides from which item height the button image is used
    // instead of an outlined rectangle.
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused,
                                    BOOL bSelected) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                BOOL bSelected) override;
    COLORREF OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected,
                                  BOOL bNoLine) override;
    int OnDrawPlannerCaptionText(CDC* pDC, CVizoPlannerView* pView, CRect rect, const CString& strText,
                                 COLORREF clrText, UINT nFormat, BOOL bHighlight) override;
    void OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime) override;
    // Two colours leave this call, one as the return value and one through clrLine. A path that
    // returns early still has to set clrLine, or the caller goes on with its old value.
    COLORREF OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect, COLORREF& clrLine) override;
    void OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    int OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    void OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected) override;
    int OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    void OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    void OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    // The grid's theme structure is filled through the reference. The style keeps a structure of
    // the same type in m_GridColors.
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    // VizoVm2007Controls.cpp
    void OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner) override;
    // The flags run disabled, dropped, highlighted, and OnDrawComboBorder uses the same order.
    // That lets the button and the border of one combo box be drawn from the same state without
    // reordering.
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                           CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted) override;
    void OnDrawDropDownButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted) override;
    // The flag here is bEnabled, while PushButtonImageIndex takes bDisabled as its first argument.
    // It has to be inverted on the way, or enabled buttons would get the disabled image.
    COLORREF OnDrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bVisualManagerMode, BOOL bEnabled,
                              BOOL bPressed, BOOL bHighlighted) override;
    // The same position holds bPressed here and bDropped in the combo box version, with disabled
    // in front and highlighted behind in both.
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CVizoDateTimeCtrl* pCtrl) override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass) override;
    // The key is identified by its command number, which CalculatorButtonImageIndex takes with the
    // draw state. That function must also be told whether the calculator has its own image strip,
    // because the numbering differs without one.
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                 CVizoCalculator* pCalculator) override;
    // The text colour goes back through clrText, so the caller can draw the label after the face
    // has been filled.
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText) override;
    void OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect) override;
    void OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal,
                           CVizoSpinButtonCtrl* pSpinCtrl) override;
    // The thumb call has four flags in a row. The arrow button below puts bFirst between pressed
    // and disabled, so an argument list cannot be copied from one to the other.
    void OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    void OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                    BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    // bFirstPart sits before bDisabled, as bFirst does in the arrow button call. It tells apart
    // the two stretches of track on either side of the thumb.
    int OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                             BOOL bPressed, BOOL bFirstPart, BOOL bDisabled) override;
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    void OnDrawGroupBox(CDC* pDC, CVizoGroup* pGroup, CRect rect, const CString& strText) override;
    void OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect) override;
    void OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect, BOOL bOnGlass) override;
    // The three flags bVertical, bTicksLeftTop and bTicksRightBottom are the ones SliderThumbImage
    // takes, in the same order, to choose the thumb strip. The hot, pressed and disabled states
    // are not part of that choice.
    void OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed,
                           BOOL bDisabled, BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom,
                           BOOL bOnGlass) override;
    void OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled) override;
    // VizoVm2007Panes.cpp
    void OnDrawMenuItemSplitLine(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted) override;
    void OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect) override;
    // Pressed comes before highlighted here, the reverse of OnFillOutlookButton below. The two
    // trailing defaults are bound by the pointer's static type, so they must match the base
    // declaration.
    COLORREF OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
                                    BOOL bDisabled, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnDrawOutlookBarSplitter(CDC* pDC, CRect rect) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) override;
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                               int nBorderHeight) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect) override;
    void OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected,
                                 BOOL bCanCollapse) override;
    // The default for bSelected follows the pointer's static type, so keep it equal to the one in
    // the base class.
    void OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected = FALSE) override;
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted) override;
    void OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect) override;
    int OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;
    int GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled) override;
    void OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot,
                          BOOL bPressed, BOOL bSeparator) override;
    // Image indexes of the controls (VizoVm2007Controls.cpp): the push button,
    // the calculator's keys (with or without their own strip), the slider thumb strip.
    static int PushButtonImageIndex(BOOL bDisabled, BOOL bPressed, BOOL bHighlighted);
    // The mode flag is needed because the calculator may have no strip in the style. The index
    // then refers to a different set of images, so an index obtained for one case must not be used
    // in the other.
    static int CalculatorButtonImageIndex(int state, UINT nCommand, BOOL bOwnImage);
    // Three flags make eight combinations, but m_ctrlSliderThumb has six elements. Several
    // combinations must therefore share a strip, and a result used to index that array has to stay
    // within 0 to 5.
    static int SliderThumbImage(BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom);

    // ---- added, after the Office 2003 look's operations ----
    virtual void CleanStyle();
    // The virtuals from CleanStyle on get new table slots in the order in which they stand. Moving
    // or inserting one shifts the later slots, so code compiled against this header must be
    // rebuilt. A derived look answers TRUE here to ask for the small buttons.
    virtual BOOL IsSmallMenuSystemButtons() { return FALSE; }
    // Both pens come from the caller and are selected into the device context while drawing. They
    // must be selected out again before being remade or destroyed, because GDI does not delete a
    // pen that is still selected.
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorizontal);
    virtual void DrawMenuSeparator(CDC* pDC, const CRect& rect, BOOL bHorizontal);
    virtual int DrawNcBtn(CDC* pDC, const CRect& rect, UINT nButton, int nState, BOOL bSmall, BOOL bActive,
                          BOOL bRibbon, BOOL bEnabled);
    // The rectangle is a reference, so the caller can see where the text ended up. The default
    // glass colour is the all-ones marker, which no RGB value equals because RGB leaves the top
    // byte zero. Note bIsRTL between the active and centring flags; DrawNcCaption has no such
    // argument.
    virtual void DrawNcText(CDC* pDC, CRect& rect, const CString& strTitle, const CString& strDocument,
                            BOOL bPrefix, BOOL bActive, BOOL bIsRTL, BOOL bTextCenter, BOOL bGlass = FALSE,
                            int nGlassGlowSize = 0, COLORREF clrGlassText = static_cast<COLORREF>(-1));
    // SplitCaptionText or SplitWindowCaption supplies the title, the document part and bPrefix.
    // The parts of the caption have helpers: DrawCaptionBack for the band, DrawCaptionButtons and
    // DrawNcText. The band must be painted first, because it would cover the buttons and the text.
    virtual void DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                               const CString& strTitle, const CString& strDocument, HICON hIcon, BOOL bPrefix,
                               BOOL bActive, BOOL bTextCenter, const CObList& lstSysButtons);
    // The document's sections, in reading order (VizoVm2007Reader.cpp).
    virtual BOOL ParseStyleXML(CVizoTagManager& tm);
    // This virtual is the gate for the whole document. A derived look overrides it to accept its
    // own number and can leave the work to ReadStyleVersion, which takes the number as an
    // argument.
    virtual BOOL ParseStyleXMLVersion(const CString& strItem);
    // The VERSION block of a look numbered `nLookNumber`: FALSE for another
    // number; TYPE and ID_PREFIX taken.
    BOOL ReadStyleVersion(const CString& strItem, int nLookNumber);
    // Each section reader gets the text of its own block and not the tag manager of the whole
    // document, so it cannot move the position at which the document is being read. The readers
    // are virtual, which lets a derived look replace or extend a single section.
    virtual BOOL ParseStyleXMLGlobals(const CString& strItem);
    virtual BOOL ParseStyleXMLMainWnd(const CString& strItem);
    virtual BOOL ParseStyleXMLMenu(const CString& strItem);
    virtual BOOL ParseStyleXMLBars(const CString& strItem);
    virtual BOOL ParseStyleXMLEdit(const CString& strItem);
    virtual BOOL ParseStyleXMLCombo(const CString& strItem);
    virtual BOOL ParseStyleXMLTaskPane(const CString& strItem);
    virtual BOOL ParseStyleXMLTabs(const CString& strItem);
    virtual BOOL ParseStyleXMLHeader(const CString& strItem);
    // The ribbon section has the largest set of targets. Images it replaces may already have
    // scaled copies in the m_cacheRibbon members, and those must be dropped as well.
    virtual BOOL ParseStyleXMLRibbon(const CString& strItem);
    virtual BOOL ParseStyleXMLPlanner(const CString& strItem);
    virtual BOOL ParseStyleXMLGrid(const CString& strItem);
    virtual BOOL ParseStyleXMLOutlook(const CString& strItem);
    virtual BOOL ParseStyleXMLPopup(const CString& strItem);
    virtual BOOL ParseStyleXMLSlider(const CString& strItem);
    virtual BOOL ParseStyleXMLCalculator(const CString& strItem);

    // ---- class-wide style state ----
    static BOOL SetStyle(int nStyle);
    // Static, so the style can be asked for before a manager exists.
    static int GetStyle() { return Style_; }
    // The virtual counterpart of GetStyle, for code that holds a base class pointer. Both read the
    // same static, so they cannot disagree.
    int GetOffice2007Style() const override { return Style_; }
    // The handle is class-wide. Setting it affects every instance and does not by itself change
    // images that were already read.
    static void SetResourceHandle(HINSTANCE hinstRes);
    static void CleanUpStyleResource();
    // The parameter is an int, so numbers outside the Style enumeration can arrive here. The
    // result is a separate string that the caller may keep.
    static CString GetStyleResourceID(int nStyle);
    static CString MakeResourceID(LPCTSTR lpszID);
    // The handle is lent, not given away. The caller must not free the module, and should ask
    // again after a style change instead of storing the handle.
    static HINSTANCE GetResourceHandle() { return ResourceHandle; }
    // This is a reference to the class-wide string, so its text changes when a new document sets
    // another prefix. Copy it if the old value is needed later.
    static const CString& GetImageIdPrefix() { return ImageIdPrefix; }

    // Images drawn: a deep enough display, no high contrast, a document read.
    BOOL CanDrawImage() const;
    // Tells just whether a document was read. Code about to draw images should ask CanDrawImage,
    // which also takes the display's depth and high contrast into account.
    BOOL IsLoaded() const { return m_bLoaded; }
    // Until a document supplies its TYPE, this returns the initial 20.
    int GetType() const { return m_nType; }
    // The caption window the frame painting sets around DrawNcCaption.
    void SetNcPaintWindow(CWnd* pWnd) { m_pNcPaintWnd = pWnd; }

    // The frame of the endless progress strip, or -1 for the track only.
    int GetInfiniteProgressFrame(long nPos, long nMin, long nMax);
    // Gripper images that fit a strip: the count, and where the first one starts.
    static int GripperCopies(int nLength, int nSize, int& nFirst);
    // The toolbar button face for a style and draw state, or -1 for none.
    static int ToolBarButtonFaceIndex(UINT nStyle, int state);
    // The 3-D tab fill image for the style's TYPE, or -1 for none.
    static int TabFillIndex(int nType, BOOL bActive, BOOL bHot);
    // A tab button's glyph state under the tab text colour.
    static int TabButtonGlyphState(int nState, COLORREF clrText);
    // A popup menu separator ending near the client edge runs to it.
    static void PopupSeparatorRight(CRect& rect, const CRect& rectClient);
    // The check box and radio images' indexes.
    static int CheckBoxImageIndex(int nState, BOOL bHighlighted, BOOL bEnabled, BOOL bPressed);
    // The window region's corner size: 9 for frames, 3 for popup menus, 0 (no region) for the ribbon.
    static int WindowRegionCorner(CWnd* pWnd);
    // The caption text split into the application title and the document part.
    static void SplitCaptionText(const CString& strText, const CString& strFrameTitle, DWORD dwFrameStyle,
                                 CString& strTitle, CString& strDocument, BOOL& bPrefix);
    // The same split of a window's own text and, for a frame, its title.
    static void SplitWindowCaption(CWnd* pWnd, DWORD dwStyle, CString& strTitle, CString& strDocument, BOOL& bPrefix);
    // A pane caption's gradient from the system caption colours.
    static void FillPaneCaption(CDC* pDC, CRect rect, BOOL bActive);
    // The frame caption band: the caption image, or below TYPE 20 its gradient and frame.
    void DrawCaptionBack(CDC* pDC, const CRect& rect, BOOL bActive);
    // The frame's caption buttons from the style's system button images.
    void DrawCaptionButtons(CDC* pDC, const CObList& lstSysButtons, DWORD dwStyle, BOOL bActive);

    // The active manager when it is of this family, else null (none made).
    static CVizoVisualManager2007* Active2007();

    // One context-category colour's images and texts.
    struct XRibbonContextCategory {
        // Caption, background, tab and default button are separate images, so one colour can be
        // complete while another has parts missing. The seven entries are independent of each
        // other.
        CVizoControlRenderer m_ctrlCaption;
        CVizoControlRenderer m_ctrlBack;
        CVizoControlRenderer m_ctrlTab;
        CVizoControlRenderer m_ctrlBtnDefault;
        // The all-ones value means that no colour was read. It differs even from white, since
        // RGB(255, 255, 255) is 0x00FFFFFF and this is 0xFFFFFFFF.
        COLORREF m_clrCaptionText = static_cast<COLORREF>(-1);
        COLORREF m_clrText = static_cast<COLORREF>(-1);
        COLORREF m_clrTextHighlighted = static_cast<COLORREF>(-1);
        COLORREF m_clrTextActive = static_cast<COLORREF>(-1);
        // Holds scaled copies of m_ctrlBack. When that image is replaced, this cache must be
        // emptied with it, or the old colours would still be drawn at the sizes already cached.
        CVizoBitmapCache m_cacheBack;
        // Tied in the same way to m_ctrlBtnDefault.
        CVizoBitmapCache m_cacheBtnDefault;

        // Resets one colour as a unit, images and caches together. Clearing the images alone would
        // leave scaled copies behind that belong to the previous style.
        void CleanUp();
    };
    // Also the size of m_ctrlRibbonContextCategory, so a colour index is valid from 0 to 6 and
    // needs checking before it is used there.
    static constexpr int kContextColors = 7;

protected:
    // Value 0xFFFFFFFF. RGB produces values up to 0x00FFFFFF, so the marker cannot be mistaken for
    // a colour from the document.
    static constexpr COLORREF kNone = static_cast<COLORREF>(-1);
    // A second marker, with the top byte set and the colour bytes zero. It differs from black,
    // which is 0x00000000, and from kNone. A field that starts as kUnset must be tested against
    // kUnset, because a test against kNone would take it for a real colour.
    static constexpr COLORREF kUnset = 0xFF000000u;

    // A renderer or strip read under the prefixed image name.
    BOOL ReadRenderer(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoControlRenderer& renderer, LPCTSTR lpszImage);
    // The counterpart of ReadRenderer for plain strips. The FALSE result lets a reader tell a
    // missing tag or image and act on it.
    BOOL ReadImages(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoToolBarImages& images, LPCTSTR lpszImage);
    void ParseContextCategories(const CString& strCategory);
    // An MFC pen that still holds a handle cannot be created again; the second attach asserts. The
    // document is read at every colour set-up, so the pen members are filled repeatedly and the
    // old handle has to go first.
    static void RemakePen(CPen& pen, COLORREF clr);
    // A list or combo item: the small button image when it is high enough, else an outlined rectangle.
    COLORREF DrawListItemFace(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bSelected, int nMinImageHeight);
    // The planner's caption area (0), line (1) and text (2) colours.
    COLORREF PlannerNcColor(int nWhich) const;
    // The same rule as for RemakePen applies to brushes. A solid brush also keeps the colour it
    // was created with, so changing the matching m_clr field is not enough without this step.
    static void RemakeBrush(CBrush& brush, COLORREF clr);
    // Every renderer, strip and cache of the class, for CleanStyle.
    template <class F> void ForEachRenderer(F f);
    // The three visitors divide the members by type. A new image strip has to be added to this
    // one, otherwise CleanStyle passes it by and the old style's images stay in use.
    template <class F> void ForEachImages(F f);
    // Caches need their own pass because clearing a renderer does not touch the bitmaps scaled
    // from it. These templates have no body here, so a source file that calls them must be able to
    // see the definition.
    template <class F> void ForEachCache(F f);

    // Shared by all instances and derived looks, since a static member exists once. Selecting a
    // style is therefore a choice for the whole program and not for one window.
    static int Style_;
    // The module the images and the document are read from. It has to stay loaded while a read is
    // under way.
    static HINSTANCE ResourceHandle;
    static BOOL AutoFreeResource;
    // Put in front of image names by ReadRenderer and ReadImages, so the VERSION block that
    // supplies it has to be read before the image sections.
    static CString ImageIdPrefix;

public:
    // ---- the style's data, in declaration order ----
    BOOL m_bLoaded = FALSE;
    CSize m_szNcBtnSize[2];
    BOOL m_bNcTextCenter = FALSE;
    // Gripper images as a strip. Whole copies are repeated along the bar and not stretched, which
    // is why GripperCopies counts them.
    CVizoToolBarImages m_ToolBarGripper;
    CVizoToolBarImages m_ToolBarTear;
    CVizoControlRenderer m_ctrlStatusBarBack;
    CVizoControlRenderer m_ctrlStatusBarBack_Ext;
    CVizoToolBarImages m_StatusBarPaneBorder;
    CVizoToolBarImages m_StatusBarSizeBox;
    // The button backgrounds are kept apart from the symbols in the m_SysBtnClose to m_SysBtnHelp
    // strips. The symbol has to be painted after its background, or it would be covered.
    CVizoControlRenderer m_SysBtnBack[2];
    CVizoControlRenderer m_SysBtnBackC[2];
    CVizoToolBarImages m_SysBtnClose[2];
    // Restore and maximize have separate strips although they share one place in the caption.
    // Which one applies depends on whether the window is currently maximized.
    CVizoToolBarImages m_SysBtnRestore[2];
    CVizoToolBarImages m_SysBtnMaximize[2];
    CVizoToolBarImages m_SysBtnMinimize[2];
    CVizoToolBarImages m_SysBtnHelp[2];
    // Start and finish form the two ends of a gradient. If just one of them were read, the other
    // would still hold the marker and would be blended in as if it were a colour, so test both.
    COLORREF m_clrAppCaptionActiveStart = kNone, m_clrAppCaptionActiveFinish = kNone;
    COLORREF m_clrAppCaptionInactiveStart = kNone, m_clrAppCaptionInactiveFinish = kNone;
    COLORREF m_clrAppCaptionActiveText = kNone, m_clrAppCaptionInactiveText = kNone;
    COLORREF m_clrAppCaptionActiveTitleText = kNone, m_clrAppCaptionInactiveTitleText = kNone;
    COLORREF m_clrMainClientArea = kNone;
    // Keeps the colour it was created with. When m_clrMainClientArea changes, the brush has to be
    // remade too, or fills and colour queries would differ.
    CBrush m_brMainClientArea;
    COLORREF m_clrMenuBarGradientLight = kNone, m_clrMenuBarGradientDark = kNone;
    COLORREF m_clrMenuBarGradientVertLight = kNone, m_clrMenuBarGradientVertDark = kNone;
    COLORREF m_clrMenuBarBtnText = kNone, m_clrMenuBarBtnTextHighlighted = kNone, m_clrMenuBarBtnTextDisabled = kNone;
    COLORREF m_clrToolBarBtnText = kNone, m_clrToolBarBtnTextHighlighted = kNone, m_clrToolBarBtnTextDisabled = kNone;
    COLORREF m_clrMenuText = kNone, m_clrMenuTextHighlighted = kNone, m_clrMenuTextDisabled = kNone;
    COLORREF m_clrStatusBarText = kNone, m_clrStatusBarTextDisabled = kNone;
    COLORREF m_clrExtenedStatusBarTextDisabled = kNone;
    // The border colours are stored per state, so a state the document leaves out can be
    // recognised and replaced by itself without losing the others.
    COLORREF m_clrEditBorder = kNone, m_clrEditBorderDisabled = kNone, m_clrEditBorderHighlighted = kNone;
    COLORREF m_clrEditSelection = kNone;
    COLORREF m_clrComboBorder = kNone, m_clrComboBorderDisabled = kNone, m_clrComboBorderPressed = kNone;
    COLORREF m_clrComboBorderHighlighted = kNone;
    // The combo button takes three colours in each of four states: normal, disabled, pressed and
    // highlighted. That makes twelve fields, the same number as in the array m_clrRibbonComboBtn.
    COLORREF m_clrComboBtnStart = kNone, m_clrComboBtnFinish = kNone, m_clrComboBtnBorder = kNone;
    COLORREF m_clrComboBtnStartDisabled = kNone, m_clrComboBtnFinishDisabled = kNone;
    COLORREF m_clrComboBtnBorderDisabled = kNone;
    COLORREF m_clrComboBtnStartPressed = kNone, m_clrComboBtnFinishPressed = kNone;
    COLORREF m_clrComboBtnBorderPressed = kNone;
    COLORREF m_clrComboBtnStartHighlighted = kNone, m_clrComboBtnFinishHighlighted = kNone;
    COLORREF m_clrComboBtnBorderHighlighted = kNone;
    COLORREF m_clrComboSelection = kNone;
    // Image for the combo button, held beside the gradient colours above. A style may supply
    // either, so the drawing code has to find out which one it has.
    CVizoControlRenderer m_ctrlComboBoxBtn;
    COLORREF m_clrHeaderNormalStart = kNone, m_clrHeaderNormalFinish = kNone, m_clrHeaderNormalBorder = kNone;
    COLORREF m_clrHeaderNormalText = kNone;
    COLORREF m_clrHeaderHighlightedStart = kNone, m_clrHeaderHighlightedFinish = kNone;
    COLORREF m_clrHeaderHighlightedBorder = kNone, m_clrHeaderHighlightedText = kNone;
    COLORREF m_clrHeaderPressedStart = kNone, m_clrHeaderPressedFinish = kNone, m_clrHeaderPressedBorder = kNone;
    COLORREF m_clrHeaderPressedText = kNone;
    COLORREF m_clrMenuSeparator1 = kNone, m_clrMenuSeparator2 = kNone;
    // A GDI pen has a fixed colour. It must be remade after m_clrMenuSeparator2 or its source
    // colour changes, and not while it is selected into a device context.
    CPen m_penSeparator2;
    CPen m_penSeparatorLight;
    COLORREF m_clrMenuGroupText = kNone;
    CBrush m_brMenuGroupBackground;
    COLORREF m_clrCaptionBarText = kNone, m_clrCaptionBarTextMessage = kNone;
    CVizoControlRenderer m_ctrlMainBorder;
    CVizoControlRenderer m_ctrlMDIChildBorder;
    CVizoControlRenderer m_ctrlDialogBorder;
    CVizoControlRenderer m_ctrlMainBorderCaption;
    CVizoControlRenderer m_ctrlMainBorderAppCaption;
    CVizoControlRenderer m_ctrlPopupBorder;
    CVizoControlRenderer m_ctrlPopupResizeBar;
    // The resize bar's grip has separate strips for the directions it can stand for, because the
    // symbol is not simply stretched like the bar behind it.
    CVizoToolBarImages m_PopupResizeBar_HV;
    CVizoToolBarImages m_PopupResizeBar_HVT;
    CVizoToolBarImages m_PopupResizeBar_V;
    CVizoControlRenderer m_ctrlMenuBarBtn;
    CVizoControlRenderer m_ctrlMenuItemBack;
    CVizoToolBarImages m_MenuItemMarkerC;
    CVizoToolBarImages m_MenuItemMarkerR;
    CVizoToolBarImages m_MenuItemMarkerPin;
    CVizoControlRenderer m_ctrlMenuItemShowAll;
    // Two renderers for the highlight, so both must be loaded and cleared together. An index
    // computed from a BOOL should be normalised to 0 or 1, since BOOL can hold other non-zero
    // values.
    CVizoControlRenderer m_ctrlMenuHighlighted[2];
    CVizoControlRenderer m_ctrlMenuButtonBorder;
    CVizoControlRenderer m_ctrlMenuScrollBtn[2];
    CVizoControlRenderer m_ctrlToolBarBtn;
    COLORREF m_clrTaskPaneGroupCaptionHighDark = kNone, m_clrTaskPaneGroupCaptionHighLight = kNone;
    COLORREF m_clrTaskPaneGroupCaptionHighSpecDark = kNone, m_clrTaskPaneGroupCaptionHighSpecLight = kNone;
    COLORREF m_clrTaskPaneGroupCaptionTextSpec = kNone, m_clrTaskPaneGroupCaptionTextHighSpec = kNone;
    COLORREF m_clrTaskPaneGroupCaptionText = kNone, m_clrTaskPaneGroupCaptionTextHigh = kNone;
    CVizoControlRenderer m_ctrlTaskScrollBtn;
    COLORREF m_clrTabTextActive = kNone, m_clrTabTextInactive = kNone, m_clrTabTextHighlighted = kNone;
    CVizoControlRenderer m_ctrlTab3D[2];
    // All six entries are written out on purpose of the language rule: a shorter list would fill
    // the rest with 0, which is black and would pass for a colour that had been read. The marker
    // here is kUnset, not kNone.
    COLORREF m_clrTab3DFace[6] = {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
    COLORREF m_clrTab3DTextActive = kNone, m_clrTab3DTextInactive = kNone, m_clrTab3DTextHighlighted = kNone;
    // The flat tabs have their own images, faces, pens and text colours, separate from the 3-D
    // ones above. Changing one set leaves the other tab style as it was.
    CVizoControlRenderer m_ctrlTabFlat[2];
    // As with m_clrTab3DFace, the unread marker is kUnset, and all six entries must be listed to
    // receive it.
    COLORREF m_clrTabFlatFace[6] = {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
    CPen m_penTabFlatInner[2];
    CPen m_penTabFlatOuter[2];
    COLORREF m_clrTabFlatTextActive = kNone, m_clrTabFlatTextInactive = kNone, m_clrTabFlatTextHighlighted = kNone;
    CVizoControlRenderer m_ctrlTabDotEllipse;
    CVizoControlRenderer m_ctrlTabDotRect;
    CVizoControlRenderer m_ctrlOutlookWndBar;
    CVizoControlRenderer m_ctrlOutlookWndPageBtn;
    COLORREF m_clrOutlookPageTextNormal = kNone, m_clrOutlookPageTextHighlighted = kNone;
    COLORREF m_clrOutlookPageTextPressed = kNone;
    COLORREF m_clrOutlookCaptionTextNormal = kNone;
    CVizoControlRenderer m_ctrlOutlookWndSplitter;
    // The four scroll bar arrays have the same two-by-two shape, so one pair of indexes selects a
    // matching track, button and thumb. Keep the shapes equal if one of them changes.
    CVizoControlRenderer m_ctrlScrollBar_Back[2][2];
    CVizoControlRenderer m_ctrlScrollBar_Item[2][2];
    CVizoControlRenderer m_ctrlScrollBar_ThumbBack[2][2];
    CVizoControlRenderer m_ctrlScrollBar_ThumbIcon[2][2];
    // Six strips, chosen from the orientation and the tick sides. SliderThumbImage holds that
    // choice, so the order of the strips and that function must change together.
    CVizoControlRenderer m_ctrlSliderThumb[6];
    COLORREF m_clrRibbonBarBtnText = kNone, m_clrRibbonBarBtnTextHighlighted = kNone;
    COLORREF m_clrRibbonBarBtnTextDisabled = kNone;
    CVizoControlRenderer m_ctrlRibbonCaptionQA;
    CVizoControlRenderer m_ctrlRibbonCaptionQA_Glass;
    COLORREF m_clrRibbonCategoryText = kNone, m_clrRibbonCategoryTextHighlighted = kNone;
    COLORREF m_clrRibbonCategoryTextActive = kNone, m_clrRibbonCategoryTextDisabled = kNone;
    CVizoControlRenderer m_ctrlRibbonCategoryBack;
    CVizoControlRenderer m_ctrlRibbonCategoryTab;
    CVizoControlRenderer m_ctrlRibbonCategoryTabSep;
    // Two renderers for the scroll buttons of a category whose panels do not fit its width.
    CVizoControlRenderer m_ctrlRibbonCategoryBtnPage[2];
    COLORREF m_clrRibbonEditText = kNone, m_clrRibbonEditTextHighlighted = kNone;
    COLORREF m_clrRibbonPanelCaptionText = kNone, m_clrRibbonPanelCaptionTextHighlighted = kNone;
    CVizoControlRenderer m_ctrlRibbonPanelBack_T;
    CVizoControlRenderer m_ctrlRibbonPanelBack_B;
    CVizoToolBarImages m_RibbonPanelSeparator;
    CVizoControlRenderer m_ctrlRibbonPanelQAT;
    CVizoControlRenderer m_ctrlRibbonMainPanel;
    CVizoControlRenderer m_ctrlRibbonMainPanelBorder;
    CVizoControlRenderer m_ctrlRibbonBtnMainPanel;
    // Starts as kUnset, while the colours around it start as kNone, so the test for a missing
    // background has to use kUnset. The brush below must follow when the colour changes.
    COLORREF m_clrRibbonMainPanelBkgnd = kUnset;
    CBrush m_brRibbonMainPanelBkgnd;
    CVizoControlRenderer m_ctrlRibbonBtnGroup_S;
    CVizoControlRenderer m_ctrlRibbonBtnGroup_F;
    CVizoControlRenderer m_ctrlRibbonBtnGroup_M;
    CVizoControlRenderer m_ctrlRibbonBtnGroup_L;
    // The cache arrays further down have the same two elements, so element 0 here belongs with
    // element 0 of m_cacheRibbonBtnGroupMenu_F and element 1 with element 1. Mixing the indexes
    // would store one part's image under the other.
    CVizoControlRenderer m_ctrlRibbonBtnGroupMenu_F[2];
    CVizoControlRenderer m_ctrlRibbonBtnGroupMenu_M[2];
    CVizoControlRenderer m_ctrlRibbonBtnGroupMenu_L[2];
    CVizoControlRenderer m_ctrlRibbonBtn[2];
    CVizoControlRenderer m_ctrlRibbonBtnMenuH[2];
    CVizoControlRenderer m_ctrlRibbonBtnMenuV[2];
    CVizoControlRenderer m_ctrlRibbonBtnLaunch;
    CVizoToolBarImages m_RibbonBtnLaunchIcon;
    CVizoControlRenderer m_ctrlRibbonBtnMain;
    CVizoControlRenderer m_ctrlRibbonBtnDefault;
    CVizoControlRenderer m_ctrlRibbonBtnDefaultIcon;
    CVizoToolBarImages m_RibbonBtnDefaultImage;
    CVizoControlRenderer m_ctrlRibbonBtnDefaultQATIcon;
    CVizoControlRenderer m_ctrlRibbonBtnDefaultQAT;
    CVizoControlRenderer m_ctrlRibbonBtnCheck;
    CVizoControlRenderer m_ctrlRibbonBtnRadio;
    CVizoControlRenderer m_ctrlRibbonBtnPush;
    CVizoControlRenderer m_ctrlRibbonBtnGroup;
    CVizoControlRenderer m_ctrlRibbonBtnPalette[3];
    CVizoControlRenderer m_ctrlRibbonBtnStatusPane;
    CVizoControlRenderer m_ctrlRibbonSliderThumb;
    // Five variants kept beside the single m_ctrlRibbonSliderThumb, so valid indexes are 0 to 4.
    CVizoControlRenderer m_ctrlRibbonSliderThumbA[5];
    CVizoControlRenderer m_ctrlRibbonSliderBtnPlus;
    CVizoControlRenderer m_ctrlRibbonSliderBtnMinus;
    CVizoControlRenderer m_ctrlRibbonProgressBack;
    CVizoControlRenderer m_ctrlRibbonProgressNormal;
    CVizoControlRenderer m_ctrlRibbonProgressNormalExt;
    CVizoControlRenderer m_ctrlRibbonProgressInfinity;
    // The vertical set has images of its own. The horizontal ones cannot stand in for it, because
    // the side margins that stay unstretched lie along the other direction.
    CVizoControlRenderer m_ctrlRibbonProgressBackV;
    CVizoControlRenderer m_ctrlRibbonProgressNormalV;
    CVizoControlRenderer m_ctrlRibbonProgressNormalExtV;
    CVizoControlRenderer m_ctrlRibbonProgressInfinityV;
    CVizoControlRenderer m_ctrlRibbonBorder_QAT;
    CVizoControlRenderer m_ctrlRibbonBorder_Floaty;
    CVizoControlRenderer m_ctrlRibbonBorder_Panel;
    CVizoControlRenderer m_ctrlRibbonKeyTip;
    COLORREF m_clrRibbonKeyTipTextNormal = kNone, m_clrRibbonKeyTipTextDisabled = kNone;
    COLORREF m_clrRibbonEdit = kNone, m_clrRibbonEditDisabled = kNone, m_clrRibbonEditHighlighted = kNone;
    COLORREF m_clrRibbonEditPressed = kNone;
    COLORREF m_clrRibbonEditBorder = kNone, m_clrRibbonEditBorderDisabled = kNone;
    COLORREF m_clrRibbonEditBorderHighlighted = kNone, m_clrRibbonEditBorderPressed = kNone;
    COLORREF m_clrRibbonEditSelection = kNone;
    // Twelve values are listed because the language fills omitted ones with 0, which would read as
    // black instead of "no colour".
    COLORREF m_clrRibbonComboBtn[12] = {kNone, kNone, kNone, kNone, kNone, kNone,
                                        kNone, kNone, kNone, kNone, kNone, kNone};
    CVizoControlRenderer m_ctrlRibbonComboBoxBtn;
    CVizoControlRenderer m_ctrlRibbonContextPanelBack_T;
    CVizoControlRenderer m_ctrlRibbonContextPanelBack_B;
    COLORREF m_clrRibbonContextPanelText = kNone, m_clrRibbonContextPanelTextHighlighted = kNone;
    COLORREF m_clrRibbonContextPanelCaptionText = kNone, m_clrRibbonContextPanelCaptionTextHighlighted = kNone;
    // The bitmaps here are derived data and can be dropped whenever needed; they are built again
    // at the next drawing. After a change to m_ctrlRibbonContextPanelBack_T they must be dropped.
    CVizoBitmapCache m_cacheRibbonContextPanelBack_T;
    CVizoBitmapCache m_cacheRibbonContextPanelBack_B;
    CVizoControlRenderer m_ctrlRibbonContextSeparator;
    // Each colour carries its own images and caches, so its CleanUp has to run for all
    // kContextColors entries when the style is cleared.
    XRibbonContextCategory m_ctrlRibbonContextCategory[kContextColors];
    // From here to m_cacheRibbonBtnGroupMenu_L each cache belongs to the renderer with the same
    // ending, such as m_ctrlRibbonCategoryBack for this one. DrawRibbonCached takes renderer and
    // cache as two arguments and cannot tell a wrong pairing.
    CVizoBitmapCache m_cacheRibbonCategoryBack;
    CVizoBitmapCache m_cacheRibbonPanelBack_T;
    CVizoBitmapCache m_cacheRibbonPanelBack_B;
    CVizoBitmapCache m_cacheRibbonBtnDefault;
    CVizoBitmapCache m_cacheRibbonBtnGroup_S;
    CVizoBitmapCache m_cacheRibbonBtnGroup_F;
    CVizoBitmapCache m_cacheRibbonBtnGroup_M;
    CVizoBitmapCache m_cacheRibbonBtnGroup_L;
    CVizoBitmapCache m_cacheRibbonBtnGroupMenu_F[2];
    CVizoBitmapCache m_cacheRibbonBtnGroupMenu_M[2];
    CVizoBitmapCache m_cacheRibbonBtnGroupMenu_L[2];
    // With the initial 20, DrawCaptionBack takes the image path, because 20 is not below 20. A
    // document with TYPE 10, for example, gets the gradient and frame instead.
    int m_nType = 20;
    // These start as real colours, so the planner's "today" caption can be drawn even if the
    // document names none, and a test against kNone does not hold for them. COLORREF stores red in
    // the low byte: RGB(247, 208, 112) is 0x0070D0F7.
    COLORREF m_clrPlannerTodayCaption[4] = {RGB(247, 208, 112), RGB(251, 230, 148), RGB(239, 155, 30),
                                            RGB(250, 224, 139)};
    COLORREF m_clrPlannerTodayBorder = RGB(238, 147, 17);
    // PlannerNcColor hands out these three by number: 0 for the area, 1 for the line and 2 for the
    // text.
    COLORREF m_clrPlannerNcArea = kNone, m_clrPlannerNcLine = kNone, m_clrPlannerNcText = kNone;
    COLORREF m_clrGridHeaderNormalStart = kNone, m_clrGridHeaderNormalFinish = kNone;
    COLORREF m_clrGridHeaderNormalBorder = kNone;
    COLORREF m_clrGridHeaderPressedStart = kNone, m_clrGridHeaderPressedFinish = kNone;
    COLORREF m_clrGridHeaderPressedBorder = kNone;
    // The background, border and sign arrays are parallel, four entries each, so one state index
    // must be used for all three when the select-all corner is drawn.
    COLORREF m_clrGridHeaderAllAreaBack[4] = {kNone, kNone, kNone, kNone};
    COLORREF m_clrGridHeaderAllAreaBorder[4] = {kNone, kNone, kNone, kNone};
    COLORREF m_clrGridHeaderAllAreaSign[4] = {kNone, kNone, kNone, kNone};
    // The pen belongs to this object and its colour is fixed at creation, so a new style needs a
    // new pen.
    CPen m_penGridSeparator;
    COLORREF m_clrGridLeftOffset = kNone;
    COLORREF m_clrGridGroupLine = kNone, m_clrGridGroupSubLine = kNone;
    COLORREF m_clrPopupGradientLight = kNone, m_clrPopupGradientDark = kNone;
    CVizoToolTipParams m_ToolTipParams;
    BOOL m_bToolTipParams = FALSE;
    // Hyperlinks have one pair of colours for the ribbon and another for the status bar, because a
    // link may stand on either background.
    COLORREF m_clrRibbonHyperlinkInactive = kNone, m_clrRibbonHyperlinkActive = kNone;
    COLORREF m_clrRibbonStatusbarHyperlinkInactive = kNone, m_clrRibbonStatusbarHyperlinkActive = kNone;
    COLORREF m_clrDlgBackground = kNone;
    CBrush m_brDlgBackground;
    COLORREF m_clrDlgButtonsArea = kNone;
    CVizoControlRenderer m_ctrlCalculatorBtn;
    // All three are set to the marker explicitly; a single kNone in the list would leave the other
    // two black.
    COLORREF m_clrCalculatorBtnText[3] = {kNone, kNone, kNone};
    CBrush m_brListCtrlBack;
    // A whole colour structure rather than single fields, so it has no kNone marker of its own
    // visible here. It is copied or filled as a unit.
    VIZO_GRID_COLOR_DATA m_GridColors;
    // Starts as TRUE, unlike the other flags among the style data, so a reset to a clean state
    // must restore TRUE and not FALSE.
    BOOL m_bScenicPanelText = TRUE;
    // A borrowed pointer that this class does not delete. It should be null again once
    // DrawNcCaption is done, because a window destroyed later would leave it dangling.
    CWnd* m_pNcPaintWnd = nullptr;
    // The colour the standard menu glyphs were last prepared in.
    COLORREF m_clrMenuGlyph = kNone;
    // The base of the menu shadow ("MenuShadowColor"; the bar face by default).
    COLORREF m_clrMenuShadowBase = kNone;
};
