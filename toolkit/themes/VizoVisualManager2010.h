// The Office 2010 look: the Office 2007 machinery over its own three style
// documents (NUMBER 2010), with the backstage view, a full-height panel
// background, the tab frame, group separators, three more images per context
// colour and a main-button colour that re-tints the application and
// backstage buttons.
//
// Bodies: VizoVm2010Model.cpp (styles, the load, the document's VERSION and
// RIBBON sections, the tinted copies, backstage separators),
// VizoVm2010Drawing.cpp (the answers and drawing that differ from 2007).
#pragma once

#include "VizoVisualManager2007.h"

class CVizoVisualManager2010 : public CVizoVisualManager2007 {
    DECLARE_DYNCREATE(CVizoVisualManager2010)
public:
    enum Style { VS2010_Blue = 0, VS2010_Silver = 1, VS2010_Black = 2 };

    CVizoVisualManager2010();
    ~CVizoVisualManager2010() override;

    // ---- overrides, in slot order ----
    // VizoVm2010Model.cpp
    void OnUpdateSystemColors() override;
    // VizoVm2010Drawing.cpp
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                             BOOL bNonClient) override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    COLORREF GetCaptionBarTextColor(CVizoCaptionBar* pBar) override;
    void OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect) override;
    COLORREF OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
                                    BOOL bDisabled, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    void OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                      BOOL bHighlighted,
                                              BOOL bDisabled = FALSE, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    int GetCaptionBarMargin() override { return 0; }
    int GetOutlookWndMargin() override { return 6; }
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnDrawOutlookBarFrame(CDC* pDC, CRect rect) override;
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused,
                                    BOOL bSelected) override;
    COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled) override;
    COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused,
                                    BOOL bDisabled) override;
    COLORREF GetListItemBkColor(CWnd* pWnd, BOOL bSelected) override;
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;
    void GetWinUITilesColors(CVizoWinUITilesColors& colors) override;
    void OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect) override;
    COLORREF OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected,
                                  BOOL bNoLine) override;
    COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                      BOOL bHighlighted, BOOL bUseCustomColour) override;
    COLORREF GetGridTreeLineColor(CVizoGridCtrl* pCtrl) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    COLORREF OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                        BOOL bFocused) override;
    CBrush& GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine) override;
    BOOL IsRibbonMainButtonTabStyle() override { return TRUE; }
    void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton) override;
    void OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                     const CString& strLabel) override;
    void OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive) override;
    COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect) override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    COLORREF GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled) override;
    int GetRibbonQATCaptionMargin() override { return 13; }
    int GetRibbonQATRightMargin() override { return 0; }
    BOOL IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement) override;
    int OnDrawRibbonPaletteIconGlyph(CDC* pDC, CVizoRibbonPaletteButton* pButton, int nImageID, CRect rect) override;
    COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption) override;
    void OnDrawRibbonContextCaptionText(CDC* pDC, CVizoRibbonContextCaption* pContextCaption,
                                        const CString& strText, CRect rect, BOOL bOnGlass,
                                        BOOL bActiveFrame) override;
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    void OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect) override;
    COLORREF GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    BOOL IsBarEmptyAreaCaption() override { return TRUE; }
    BOOL IsRibbonMinimizeGlyphWhite() override { return Style2010 == VS2010_Black; }
    int OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized) override;
    CSize GetRibbonMinimizeButtonSize() override;
    int GetRibbonPanelRightMargin() override { return 3; }
    BOOL HasRibbonPanelSeparators() override { return TRUE; }
    void OnDrawRibbonPanelSeparator(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, BOOL bIsVert,
                                    BOOL bIsLast) override;
    int GetRibbonMinimizedExtraHeight() override { return 3; }
    int GetRibbonPopupPanelMargin(CVizoPopupMenu* pMenu) override;
    void OnDrawRibbonBarFrame(CDC* pDC, CRect rect) override;
    void OnDrawRibbonBarTopArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rectTop, CRect rectTabs, CRect rectCaption,
                                BOOL bIsQATOnTop) override;
    CFont* GetRibbonButtonFont() override;
    void SetMainButtonColor(COLORREF clrColorref) override;
    // The Office 2007 look's own operations.
    void CleanStyle() override;
    BOOL IsSmallMenuSystemButtons() override { return TRUE; }
    BOOL ParseStyleXMLVersion(const CString& strItem) override;
    BOOL ParseStyleXMLRibbon(const CString& strItem) override;

    // ---- added, after every inherited slot ----
    virtual void DrawBackstageSeparator(CDC* pDC, CRect rect, BOOL bHorizontal);

    // ---- class-wide style state (the module and prefix are the 2007 look's) ----
    static int GetStyle() { return Style2010; }
    static CString GetStyleResourceID(int nStyle);
    static BOOL SetStyle(int nStyle, HINSTANCE hinstRes = nullptr);
    static void SetResourceHandle(HINSTANCE hinstRes);
    static void CleanUpStyleResource();
    // The active manager when it is an Office 2010 one, else null.
    static CVizoVisualManager2010* Active2010();

    // The text on a selection in a grid that lost the focus.
    COLORREF GridUnfocusedSelectionText(const CVizoGridCtrl* pCtrl) const;
    // A caption bar with its own background colour, or null.
    static CVizoCaptionBar* OwnColourCaptionBar(CVizoBaseControlBar* pBar);
    // A backstage push button's image for its states.
    static int BackstagePushIndex(BOOL bEnabled, BOOL bChecked, BOOL bDefault, BOOL bHot, BOOL bFocused,
                                  BOOL bPushed);
    // The main button's index for its states.
    static int MainButtonIndex(BOOL bDroppedDown, BOOL bPressed, BOOL bHot, BOOL bFocused, BOOL bDisabled);
    // An element of the backstage view's left pane, and one that opens a page there.
    static BOOL IsBackstageElement(const CVizoBaseRibbonElement* pElement);
    static BOOL IsBackstageViewButton(const CVizoBaseRibbonElement* pElement);
    // A control told it lives in a backstage page.
    static BOOL IsBackstageControl(CWnd* pWnd);
    // A copy of the renderer whose RGB(0, 0, 192) pixels take the colour;
    // shaded: lighter at the top of each frame, as the look's own parts.
    enum class Tint { Flat, Shaded };
    static BOOL MakeTinted(CVizoControlRenderer& source, CVizoControlRenderer& target, COLORREF clr,
                           Tint tint = Tint::Flat);
    static constexpr COLORREF kTintSource = RGB(0, 0, 192);
    // The application button's colour when the application sets none.
    static constexpr COLORREF kDefaultMainButton = RGB(43, 87, 154);

    // Three more images per context-category colour.
    struct XContextCategoryExtra {
        CVizoControlRenderer m_ctrlSeparator;
        CVizoControlRenderer m_ctrlPanel;
        CVizoControlRenderer m_ctrlTabGlow;
        CVizoBitmapCache m_cachePanel;

        void CleanUp();
    };

protected:
    // The renderers the main-button colour tints, made on first use.
    CVizoControlRenderer& MainButtonRenderer();
    CVizoControlRenderer& BackstageRenderer(BOOL bView);
    // Images drawn and the document loaded: the 2010 condition.
    BOOL Draws() const { return CanDrawImage(); }
    // Tiles image 0 of the horizontal backstage separator along a strip.
    void TileBackstageSeparator(CDC* pDC, const CRect& strip);

    static int Style2010;

public:
    // ---- the style's own data, in declaration order ----
    CVizoToolBarImages m_RibbonBtnMinimizeIcon;
    CVizoControlRenderer m_ctrlRibbonCategoryTabFrame;
    CVizoControlRenderer m_ctrlRibbonPanelBackFull;
    CVizoControlRenderer m_ctrlRibbonBtnGroupSeparator;
    CVizoControlRenderer m_ctrlRibbonBackstageBtnNormal;
    CVizoControlRenderer m_ctrlRibbonBackstageBtnView;
    CVizoToolBarImages m_RibbonBackstageViewIcon;
    CVizoToolBarImages m_RibbonBackstageListIcon;
    CVizoToolBarImages m_RibbonBackstageSeparatorH;
    CVizoToolBarImages m_RibbonBackstageSeparatorV;
    CVizoControlRenderer m_ctrlRibbonBackstagePanelBack;
    COLORREF m_clrRibbonBackstageText = kNone;
    COLORREF m_clrRibbonBackstageTextHighlighted = kNone;
    COLORREF m_clrRibbonBackstageTextActive = kNone;
    COLORREF m_clrRibbonBackstageTextDisabled = kNone;
    CVizoControlRenderer m_ctrlRibbonBackstageBtnPush;
    CVizoBitmapCache m_cacheRibbonPanelBack;
    XContextCategoryExtra m_ContextCategoryExtra[kContextColors];
    CVizoControlRenderer m_ctrlRibbonBtnMainTinted;
    CVizoControlRenderer m_ctrlRibbonBackstageBtnNormalTinted;
    CVizoControlRenderer m_ctrlRibbonBackstageBtnViewTinted;
};
