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

class CVizoSVGImage;

class CVizoVisualManagerVS2012 : public CVizoVisualManagerVS2010 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2012)
public:
    // Fixed to int: callers pass any number and the model answers for it.
    enum Style : int { VS2012_Light = 0, VS2012_Dark = 1, VS2012_Blue = 2 };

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

    CVizoVisualManagerVS2012();
    ~CVizoVisualManagerVS2012() override;

    // ---- colour model ----
    // Stores the style; an active manager of this family recomputes its
    // colours at once (the caller redraws).
    static void SetStyle(Style style);
    static Style GetStyle() { return m_Style; }
    // Unknown values give the blue accent; AccentColorCustom keeps nothing
    // to convert and also answers the blue accent.
    static COLORREF AccentColorToRGB(AccentColor color);

    void OnUpdateSystemColors() override;
    void UpdateGlobalBarColors() override;
    BOOL IsDarkTheme() override;

    // The frame caption, ribbon caption area and status-bar strip colour.
    virtual COLORREF GetCaptionAccentColor();
    // Text drawn on an accent fill.
    virtual COLORREF GetAccentContrastTextColor();
    // Computes the model; every override first calls its base's version.
    virtual void SetupColors();

    // ---- frame, caption, dialog and status bar

    // ---- menus and toolbars

    // ---- panes, docking, caption bars and task panes

    // ---- grid

    // ---- buttons, check boxes, radio buttons, expando buttons

    // ---- edits, combo boxes, spin buttons, calculator

    // ---- lists, headers, trees, property lists

    // ---- content colours, breadcrumb, explorer bar, calendar, charts, gauges, info boxes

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
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    COLORREF GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd) override;
    int GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd) override;
    BOOL HasTabOwnColor(CVizoBaseTabWnd* pTabWnd, int iTab) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    COLORREF GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed,
                         BOOL bDisabled) override;
    int GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton) override;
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
    COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CVizoTasksGroup* pGroup, CRect rect) override;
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
    COLORREF GetRibbonEditBackgroundColor(CVizoEdit* pEdit, BOOL bHighlighted, BOOL bDisabled) override;
    COLORREF GetRibbonEditTextColor(CVizoEdit* pEdit, BOOL bDisabled) override;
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
    void OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bSelected) override;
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
    int OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;
    int OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton) override;

    // ---- scroll bars, sliders and progress bars
    void OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner) override;
    void OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect) override;
    COLORREF GetProgressBarColor(CVizoProgressCtrl* pProgressCtrl) override;
    BOOL IsOwnerDrawScrollBar() override;
    void OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    void OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                    BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    int OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted,
                             BOOL bPressed, BOOL bFirstPart, BOOL bDisabled) override;
    void OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect, BOOL bOnGlass) override;
    void OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed,
                           BOOL bDisabled, BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom,
                           BOOL bOnGlass) override;
    COLORREF GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled) override;
    COLORREF GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    COLORREF GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed,
                                       BOOL bDisabled) override;
    // Behind every scroll-bar part: the hover colour in dark, else the bar face.
    COLORREF GetScrollBarBackColor();
    // The channel itself, clipped by the caller to its rectangle.
    void DrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect);

    // ---- class-wide settings (shared by the whole family, outlive instances) ----
    static Style m_Style;
    static AccentColor m_AccentColor;
    static COLORREF m_clrAccent;
    static COLORREF m_clrCustomFrame;
    static COLORREF m_clrCustomCaptionText;
    static COLORREF m_clrCustomCaptionTextInactive;
    static AccentColor m_CaptionAccentColor;
    static COLORREF m_clrCaptionAccent;

    // ---- the colour set, re-made on every colour update ----
    BOOL m_bLightAccent = FALSE;
    CBrush m_brAccent;
    CBrush m_brAccentLight;
    CBrush m_brFrame;
    COLORREF m_clrAccentHighlight = static_cast<COLORREF>(-1);
    COLORREF m_clrAccentLight = static_cast<COLORREF>(-1);
    CBrush m_brAccentHighlight;
    COLORREF m_clrAccentText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextDisabled = static_cast<COLORREF>(-1);
    // (the gripper colour is the Office 2003 theme's m_clrGripper)
    COLORREF m_clrRibbonHorzSeparator = static_cast<COLORREF>(-1);
    COLORREF m_clrTabBack = static_cast<COLORREF>(-1);
    COLORREF m_clrPressedText = static_cast<COLORREF>(-1);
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
    CWnd* m_pNonClientWnd = nullptr; // not owned
    std::unique_ptr<CVizoSVGImage> m_pBookmarkImage;
    BOOL m_bRibbonProgressBar = FALSE;
    BOOL m_bProgressBarFrame = TRUE;

protected:
    // Writes the six bar colours of a palette and re-makes the bar-face brush.
    static void WriteBarPalette(COLORREF clrFace, COLORREF clrText, COLORREF clrShadow, COLORREF clrHighlight,
                                COLORREF clrDkShadow, COLORREF clrLight);
    // The accent-derived variants (highlight, light, text); bDarkPercents
    // picks the dark-style percentages for a dark accent.
    void SetupAccentVariants(BOOL bDarkPercents);
    // Re-makes every brush and pen from the computed colours.
    void RecreateGdiObjects();
};
