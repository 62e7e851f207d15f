// The Visual Studio 2010 look: a dotted navy dock area, blue-grey bars and pale gold highlights; the base of the flat themes that follow.
//
// Every override first tests the reduced-colour mode (8 bits per pixel or a
// high-contrast scheme) and then behaves as its parent, unless it says
// otherwise. Bodies by family: VizoVisualManagerVS2010.cpp (colour set-up),
// VizoVmVS2010Panes.cpp (dock area, panes, captions, bars),
// VizoVmVS2010Menus.cpp (menus, toolbar buttons, controls),
// VizoVmVS2010Tabs.cpp and VizoVmVS2010Grid.cpp (grid, lists, dialogs, ribbon).
#pragma once

#include "VizoVisualManagerVS2008.h"

// Declares the colour set and the drawing overrides of the VS2010 look on top of the VS2008 theme.
// OnUpdateSystemColors refills the members through the private ApplyColors, and the drawing
// methods use them at paint time. In reduced-colour mode the members are not refreshed, so a
// drawing method has to test the mode first and leave the work to its parent. The members are
// public, and VS2012 writes its own colours into some of them to steer drawing code it inherits.
// The dotted dock background is a new virtual backed by a private cache of rendered bands.
class CVizoVisualManagerVS2010 : public CVizoVisualManagerVS2008 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2010)
public:
    // Must stay callable without arguments, since DECLARE_DYNCREATE creates the theme from its
    // run-time class.
    CVizoVisualManagerVS2010();
    ~CVizoVisualManagerVS2010() override;

    // 8 bits per pixel or fewer, or a high-contrast scheme.
    static BOOL IsReducedColorMode() { return IsLowColorMode(); }

    // ---- colour set-up ----
    void OnUpdateSystemColors() override;
    // Writes to the global data and not to members, so the result outlives this object and the
    // last theme to write it wins.
    void UpdateGlobalBarColors() override;

    // ---- dock area, panes, captions and bars ----
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient) override;
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    // clrText is a reference, so the body can replace the colour the caller will use for the text.
    // A new fill should come with a text colour that stays readable on it.
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) override;
    // VS2012 repeats the default for bLast in its override. Defaults are taken from the static
    // type of the pointer and not from the object, so a different value there would make one call
    // mean two things depending on the pointer used.
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast = FALSE) override;
    COLORREF GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane) override;
    // VS2012 does not override this method, nor OnDrawFloatingToolbarBorder, IsAutoHideButtonFlat
    // or GetAutoHideButtonBorderColor, so a change to one of these bodies alters the flat theme as
    // well.
    int GetDockingBarCaptionExtraHeight() override;
    void OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect) override;
    void OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines) override;
    void OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect) override;
    BOOL OnEraseMDIClientArea(CDC* pDC, CRect rect) override;
    COLORREF GetPrintPreviewBackColor(CVizoPrintPreviewView* pView) override;
    BOOL IsAutoHideButtonFlat() override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton) override;
    COLORREF GetAutoHideButtonTextColor(CVizoToolbarButton* pButton) override;
    COLORREF GetAutoHideButtonBorderColor(CVizoAutoHideButton* pButton) override;
    int GetSmartDockingTheme() override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;

    // ---- menus, toolbar buttons and controls ----
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton) override;
    void OnFillComboBoxBackground(CDC* pDC, CRect rect, BOOL bDisabled) override;
    void OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted) override;
    // The brush comes back by reference, so it must outlive the call: a member such as
    // m_brToolbarEdit fits, a local brush would dangle.
    CBrush& GetToolbarEditColors(CVizoToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBackground) override;
    BOOL HasToolbarControlColors() override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;
    COLORREF GetDisabledTextColor() override;
    CSize GetButtonExtraSize() override;
    // From here to OnDrawPushButton, and again for OnDrawGroupBox, VS2012 has no override of its
    // own. A colour written as a literal in such a body would stay the same in the dark style; one
    // read from a member follows the flat palette.
    void OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr) override;
    void OnDrawDropDownButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted) override;
    COLORREF OnDrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bVisualManagerMode, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted) override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass) override;
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    void OnDrawGroupBox(CDC* pDC, CVizoGroup* pGroup, CRect rect, const CString& strText) override;
    // Goes with OnDrawOwnControlBorder: one says whether the theme has a border for the window,
    // the other paints it. A window type added to one has to be added to the other.
    BOOL HasOwnControlBorder(CWnd* pWnd) override;
    void OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect) override;
    CRect GetMenuItemPadding() override;
    void OnFillBreadcrumbElement(CDC* pDC, CVizoBreadcrumb* pControl, CRect rect, int state) override;
    void FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton) override;

    // ---- tabs ----
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush, CPen* pPen) override;
    // Six colours and two brushes go back through the references. The brushes are passed as
    // pointers, so they have to point to objects that live on after the call, such as members, and
    // the caller must not delete them.
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack) override;
    void OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen) override;
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    int GetTabFrameMargin(CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabResizeBar(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bIsVert, CRect rect, CBrush* pbrFace, CPen* pPen) override;
    int GetDockingTabsStyle(BOOL bFlag) override;
    int GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd) override;
    int GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    void OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat) override;
    int OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed,
                               BOOL bMultiLine) override;
    COLORREF GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab) override;

    // ---- grid, lists, dialogs and ribbon parts ----
    COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    void OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect) override;
    void OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    BOOL IsContentBorder3D(CWnd* pWnd) override;
    void OnDrawGridExpandCollapseBox(CDC* pDC, CRect rect, BOOL bOpened, COLORREF clr) override;
    int OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupByBoxLineColor() override;
    void OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl) override;
    void OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bEdited, BOOL bUseCustomColour) override;
    void OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF OnFillGridCaptionRow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    COLORREF OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFlag) override;
    void OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect) override;
    BOOL OnFillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect) override;
    // A reference cannot stand for "no brush", so the body needs another brush to return when
    // m_brDialogBackground has been emptied for reduced-colour mode.
    CBrush& GetDialogBackgroundBrush(CWnd* pWnd) override;
    COLORREF OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2) override;
    void OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect) override;
    BOOL IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement) override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    void GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill) override;
    COLORREF GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink) override;
    COLORREF GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar) override;

    // ---- added by this theme, after every inherited operation ----
    // The dotted navy gradient behind docked windows; with a window, aligned
    // to its frame's client top so that neighbouring panes join up.
    virtual void OnFillDockingAreaBackground(CDC* pDC, CRect rect, CWnd* pWnd);

    // The two fixed caption gradients (active: pale gold, inactive: navy).
    void FillActiveCaption(CDC* pDC, CRect rect);
    // Not virtual: a function of the same name in a derived theme would only hide it, and calls
    // made from VS2010 code would still come here.
    void FillInactiveCaption(CDC* pDC, CRect rect);
    // The hot fill: light upper half, darker lower half.
    void FillHotArea(CDC* pDC, CRect rect);
    // How often the kept dock bands were rendered: each is a cache miss.
    static int GetDockCacheRenders();

    // ---- the colour set, re-made on every colour update ----
    CBrush m_brDockPattern;
    // The colours start at 0, which is black, and get their real values in ApplyColors. An object
    // made before the global data is built, or in reduced-colour mode, still holds the zeros.
    COLORREF m_clrActiveCaptionMiddle = 0;
    COLORREF m_clrActiveCaptionTop = 0;
    COLORREF m_clrActiveCaptionBottom = 0;
    COLORREF m_clrPaleFace = 0;
    // Made from m_clrPaleFace, but it does not follow it: after a change of the colour alone the
    // brush still paints the old one until it is built again.
    CBrush m_brPaleFace;
    // Has no colour field beside it; ApplyColors makes it from the literal RGB(41, 57, 85).
    CBrush m_brStatusBar;
    COLORREF m_clrMenuBarBottom = 0;
    COLORREF m_clrMenuBarTop = 0;
    COLORREF m_clrTabGradientDark = 0;
    COLORREF m_clrTabGradientLight = 0;
    COLORREF m_clrEditBorder = 0;
    COLORREF m_clrEditBorderDisabled = 0;
    COLORREF m_clrComboField = 0;
    COLORREF m_clrComboFieldDisabled = 0;
    CBrush m_brComboFieldDisabled;
    CBrush m_brToolbarEdit;
    // Also the source of m_clrGridSelection, as the top colour is of m_clrMainButton. ApplyColors
    // copies the values, RGB(62, 83, 120) and RGB(77, 96, 130), so a later change here does not
    // reach those two fields.
    COLORREF m_clrInactiveCaptionBottom = 0;
    COLORREF m_clrInactiveCaptionTop = 0;
    // The handle doubles as a flag: it is empty in reduced-colour mode, and code that fills
    // dialogs tests for that. Whatever re-creates it must keep to this rule.
    CBrush m_brDialogBackground;
    // Built from the inherited m_clrHighlight, RGB(173, 195, 232), and the inactive one from
    // m_clrLightHighlight, RGB(202, 213, 242). Both go with black text, so a darker fill needs new
    // text colours as well.
    CBrush m_brActiveSelection;
    COLORREF m_clrActiveSelectionText = 0;
    CBrush m_brInactiveSelection;
    COLORREF m_clrInactiveSelectionText = 0;
    CBrush m_brAutoHideButton;
    COLORREF m_clrMenuGradientEnd = 0;

private:
    // Private, so a derived theme reaches it only through the OnUpdateSystemColors of this class,
    // and must write its own colours after that call or lose them.
    void ApplyColors();

    // The dock area's bands, rendered once and copied (see BlitDockCache).
    void FillDockBands(CDC* pDC, const CRect& rect, long long top, long long bottom);
    // The gradient's top and bottom are passed apart from rect, because the gradient can start at
    // the frame's client top, outside the pane being painted. Taking the shades from rect alone
    // would restart the gradient in each pane and break the join between neighbours.
    bool BlitDockCache(CDC* pDC, const CRect& rect, long long top, long long bottom);
};
