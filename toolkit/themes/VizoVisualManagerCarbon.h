// The Carbon look: a dark skin laid over the Office 2007 black style. Every
// colour set-up loads the black style first, then the short
// "CARBON_IDX_ZUZ_STYLE" document and its "CARBON_" images into source
// members; two link tables copy each source to the member the inherited
// drawing reads, rotated in hue and shifted in saturation on the way.
//
// Bodies: VizoVmCarbonModel.cpp (the class, the load and its reset),
// VizoVmCarbonColorize.cpp (the links and the colorization),
// VizoVmCarbonQueries.cpp (colour and state answers), VizoVmCarbonDraw.cpp
// (bars, menus, buttons and controls), VizoVmCarbonFrame.cpp (frame
// captions, borders and caption buttons).
#pragma once

#include "VizoVisualManager2007.h"

#include "Array.h"

class CVizoGlobalData;

class CVizoVisualManagerCarbon : public CVizoVisualManager2007 {
    DECLARE_DYNCREATE(CVizoVisualManagerCarbon)
public:
    CVizoVisualManagerCarbon();
    ~CVizoVisualManagerCarbon() override;

    // One image link: a source strip of this theme and the strip drawn from.
    struct XLinkImages {
        CVizoToolBarImages* m_pImageSrc = nullptr;
        CVizoToolBarImages* m_pImageDst = nullptr;
    };
    // One colour link. A target in the global data record is named by its
    // field, not by address: that record is rebuilt when the display changes.
    struct XLinkColors {
        COLORREF* m_pClrSrc = nullptr;
        COLORREF* m_pClrDst = nullptr;
        COLORREF CVizoGlobalData::*m_pGlobalDst = nullptr;
    };

    // The source colour words, in the document's reading order.
    enum SourceColor {
        SrcBarFace, SrcActiveCaption, SrcInactiveCaption, SrcBarShadow, SrcBarDkShadow, SrcBarLight,
        SrcFloatToolBarBorder, SrcHighlightGradientDark, SrcHighlightGradientLight, SrcHighlightDnGradientDark,
        SrcHighlightDnGradientLight, SrcHighlightCheckedGradientDark, SrcHighlightCheckedGradientLight,
        SrcPressedButtonBorder, SrcDlgBackColor, SrcDlgButtonsAreaColor, SrcMainClientArea, SrcMenuLight,
        SrcMenuBorder, SrcMenuRarely, SrcMenuItemBorder, SrcMenuGutterLight, SrcMenuGutterDark, SrcMenuSeparator1,
        SrcMenuSeparator2, SrcToolBarSeparatorLight, SrcToolBarSeparatorDark, SrcBarsBkgnd, SrcBarsGradientLight,
        SrcBarsGradientDark, SrcToolBarGradientLight, SrcToolBarGradientDark, SrcImageHighlight,
        SrcToolBarGradientVertLight, SrcToolBarGradientVertDark, SrcCustomizeButtonGradientLight,
        SrcCustomizeButtonGradientDark, SrcToolBarBottomLine, SrcMenuBarGradientLight, SrcMenuBarGradientDark,
        SrcMenuBarGradientVertLight, SrcMenuBarGradientVertDark, SrcCaptionBarGradientLight,
        SrcCaptionBarGradientDark, SrcTab3D, SrcTabFlat = SrcTab3D + 6, SrcPopupGradientLight = SrcTabFlat + 6,
        SrcPopupGradientDark, SrcCount
    };

    // ---- overrides, in slot order ----
    // VizoVmCarbonModel.cpp
    void OnUpdateSystemColors() override;
    // A dark look: the Office 2003 tab fills it borrows take the bar face.
    BOOL IsDarkTheme() override { return IsCarbonLook(); }
    // VizoVmCarbonDraw.cpp
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                             BOOL bNonClient) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect) override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    // VizoVmCarbonFrame.cpp
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal,
                             BOOL bMaximised, BOOL bDisabled, int nImageID) override;
    BOOL OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle) override;
    // VizoVmCarbonDraw.cpp
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive) override;
    void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted) override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    // VizoVmCarbonQueries.cpp
    int GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bFlag) override;
    COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state) override;
    void OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect) override;
    // VizoVmCarbonDraw.cpp
    void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits,
                               CVizoBaseTabWnd* pTabWnd) override;
    // VizoVmCarbonQueries.cpp
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    // VizoVmCarbonDraw.cpp
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    // VizoVmCarbonQueries.cpp
    BOOL IsTabHighlightOnHover() override;
    COLORREF GetTabTextColor(CVizoBaseTabWnd* pTabWnd, int iTab, BOOL bActive) override;
    int GetTabExtraWidth(CVizoBaseTabWnd* pTabWnd) override;
    int GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton) override;
    // VizoVmCarbonDraw.cpp
    COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    // VizoVmCarbonFrame.cpp
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                               int nBorderHeight) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect) override;
    // VizoVmCarbonQueries.cpp
    COLORREF GetListCtrlSortedColumnColor(CVizoListCtrl* pListCtrl) override;
    // VizoVmCarbonDraw.cpp
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted) override;
    void OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect) override;
    void OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines) override;
    COLORREF OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect,
                                      COLORREF& clrBackground) override;
    // VizoVmCarbonQueries.cpp
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListDescriptionTextColor(CVizoPropertyListCtrl* pPropList) override;
    COLORREF GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList) override;
    // VizoVmCarbonDraw.cpp
    COLORREF OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    COLORREF OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect) override;
    // VizoVmCarbonQueries.cpp
    void GetCircularGaugeColors(CVizoCircularGaugeColors& colors) override;
    void GetLinearGaugeColors(CVizoLinearGaugeColors& colors) override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText) override;
    // VizoVmCarbonQueries.cpp
    CBrush& GetEditBackgroundBrush(CVizoEdit* pEdit) override;
    COLORREF GetToolBoxButtonTextColor(CVizoToolbarButton* pButton) override;
    COLORREF GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted) override;
    COLORREF GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot) override;
    void OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled) override;
    // VizoVmCarbonDraw.cpp
    void OnFillLightBackground(CDC* pDC, CWnd* pWnd, CRect rect) override;
    // VizoVmCarbonDraw.cpp
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bEdited,
                                      BOOL bUseCustomColour) override;
    // VizoVmCarbonQueries.cpp
    CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl) override;
    // VizoVmCarbonDraw.cpp
    void OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    // VizoVmCarbonQueries.cpp
    void GetGridColorScaleColors(CObject* pItem, COLORREF& clrLow, COLORREF& clrMiddle, COLORREF& clrHigh) override;
    COLORREF GetGridEmptyTextColor(CVizoGridCtrl* pCtrl) override;
    COLORREF GetGridColumnWindowTextColor(CWnd* pWnd) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    // VizoVmCarbonDraw.cpp
    COLORREF OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                        BOOL bFlag) override;
    // VizoVmCarbonQueries.cpp
    void GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase) override;
    // VizoVmCarbonDraw.cpp
    void OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect) override;
    // VizoVmCarbonQueries.cpp
    COLORREF GetItemCaptionTextColor(BOOL bState) override;
    // VizoVmCarbonFrame.cpp
    BOOL OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy) override;
    BOOL OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw) override;
    BOOL OnLayoutFrameCaptionButtons(CWnd* pWnd, CObList& lstSysButtons, CRect rectCaption) override;
    // VizoVmCarbonDraw.cpp
    COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect) override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    COLORREF OnFillRibbonMainPanelButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText) override;
    // VizoVmCarbonQueries.cpp
    BOOL IsButtonFocusDrawn(CVizoToolbarButton* pButton) override;
    COLORREF GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted) override;
    // VizoVmCarbonDraw.cpp
    void OnDrawSliderTicks(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bMajorTick) override;
    // VizoVmCarbonQueries.cpp
    int GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled) override;
    COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab) override;
    // VizoVmCarbonDraw.cpp
    int OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state = 0) override;
    // VizoVmCarbonQueries.cpp
    BOOL IsButtonDisabledTextEmbossed() override;
    // ---- the Office 2007 look's own operations ----
    // VizoVmCarbonModel.cpp
    void CleanStyle() override;
    // VizoVmCarbonFrame.cpp
    int DrawNcBtn(CDC* pDC, const CRect& rect, UINT nButton, int nState, BOOL bSmall, BOOL bActive, BOOL bRibbon,
                  BOOL bEnabled) override;
    void DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx, const CString& strTitle,
                       const CString& strDocument, HICON hIcon, BOOL bPrefix, BOOL bActive, BOOL bTextCenter,
                       const CObList& lstSysButtons) override;

    // ---- added (VizoVmCarbonColorize.cpp) ----
    virtual void SetHueSaturation(double dblHue, double dblSaturation);
    virtual void ApplyHueSaturation();

    // ---- the style document ----
    static CString GetStyleResourceID();
    static BOOL FindStyleResource();
    // Reads the Carbon document's STYLE content over the black style (the
    // load's reading steps, also the fuzz target's way in). FALSE, with
    // nothing read, unless it is a 2007 document or the black style loaded.
    BOOL ParseCarbonStyle(const CString& strStyle);

    // The colour conversion of the links: hue rotated by the degrees given,
    // saturation shifted and held in 0..1, lightness kept.
    static COLORREF ConvertColor(COLORREF clr, double dblHue, double dblSaturation);
    // One strip's pixels converted from a source section into a target
    // section of the same size and depth; FALSE (nothing written) otherwise.
    static BOOL ColorizeBitmap(HBITMAP hbmpSrc, HBITMAP hbmpDst, double dblHue, double dblSaturation);
    // A 32-bit pixel held premultiplied: no component above the alpha.
    static void ClampPremultiplied(BYTE& b, BYTE& g, BYTE& r, BYTE a);

    // The Carbon look: a deep display, no high contrast, a style loaded.
    BOOL IsCarbonLook() const { return CanDrawImage(); }
    // The same without the style test.
    static BOOL IsStyledDisplay();
    // A property list drawn in the visual manager's style (either flag).
    static BOOL IsPropListStyled(const CVizoPropertyListCtrl* pPropList);
    BOOL IsLoading() const { return m_bLoading; }
    double GetHue() const { return m_dblHue; }
    double GetSaturation() const { return m_dblSaturation; }
    const CArray<XLinkImages, const XLinkImages&>& GetImageLinks() const { return m_arLinkImages; }
    const CArray<XLinkColors, const XLinkColors&>& GetColorLinks() const { return m_arLinkColors; }

    // The glyph box of a caption button: the glyph at the DPI scale, shrunk
    // to fit the button, centred in it.
    static CRect CaptionGlyphBox(const CRect& rectButton, CSize sizeGlyph, double dblScale);

protected:
    void FillLinks();
    void LinkImages(CVizoToolBarImages& src, CVizoToolBarImages& dst);
    void LinkRenderers(CVizoControlRenderer& src, CVizoControlRenderer& dst);
    void LinkColor(COLORREF& src, COLORREF& dst);
    void LinkGlobal(COLORREF& src, COLORREF CVizoGlobalData::*dst);
    template <class F> void ForEachCarbonRenderer(F f);
    template <class F> void ForEachCarbonImages(F f);
    void ParseGlobals(const CString& strItem);
    void ParseMainWnd(const CString& strItem);
    void ParseMiniWnd(const CString& strItem);
    void ParseMenu(const CString& strItem);
    void ParseBars(const CString& strItem);
    void ParseTabs(const CString& strItem);
    void ParseRibbon(const CString& strItem);
    void ParseOutlook(const CString& strItem);
    void ParsePopup(const CString& strItem);
    void DrawFrameCaptionButtons(CDC* pDC, const CObList& lstSysButtons, DWORD dwStyle, BOOL bActive,
                                 CPoint ptOffset, int& nLeftmost);

public:
    // ---- sources, loaded from the document ----
    CVizoControlRenderer m_ctrlMainBorderCaptionSrc;
    CVizoControlRenderer m_ctrlMainBorderLSrc;
    CVizoControlRenderer m_ctrlMainBorderRSrc;
    CVizoControlRenderer m_ctrlMainBorderTBSrc;
    CVizoControlRenderer m_ctrlMainBorderSrc;
    CVizoControlRenderer m_ctrlMDIChildBorderSrc;
    CVizoControlRenderer m_ctrlMiniBorderCaptionSrc;
    CVizoControlRenderer m_ctrlMiniBorderTBSrc;
    CVizoControlRenderer m_ctrlMiniBorderSrc;
    CVizoControlRenderer m_ctrlDialogBorderSrc;
    CVizoControlRenderer m_SysBtnBackSrc[2];
    CVizoControlRenderer m_SysBtnBackCSrc[2];
    CVizoControlRenderer m_ctrlStatusBarBackSrc;
    CVizoControlRenderer m_ctrlStatusBarBackExtSrc;
    CVizoControlRenderer m_ctrlMenuBarBtnSrc;
    CVizoControlRenderer m_ctrlPopupBorderSrc;
    CVizoToolBarImages m_ToolBarGripperSrc;
    CVizoToolBarImages m_ToolBarTearSrc;
    CVizoToolBarImages m_StatusBarPaneBorderSrc;
    CVizoToolBarImages m_StatusBarSizeBoxSrc;
    CVizoControlRenderer m_ctrlToolBarBtnSrc;
    CVizoControlRenderer m_ctrlMenuItemBackSrc;
    CVizoToolBarImages m_MenuItemMarkerCSrc;
    CVizoToolBarImages m_MenuItemMarkerRSrc;
    CVizoControlRenderer m_ctrlRibbonBtnPushSrc;
    COLORREF m_clrSrc[SrcCount] = {};
    CVizoToolTipParams m_ToolTipParamsSrc;
    // ---- outputs, filled through the links ----
    CVizoControlRenderer m_ctrlMainBorderL;
    CVizoControlRenderer m_ctrlMainBorderR;
    CVizoControlRenderer m_ctrlMainBorderTB;
    CVizoControlRenderer m_ctrlMiniBorderCaption;
    CVizoControlRenderer m_ctrlMiniBorderTB;
    CVizoControlRenderer m_ctrlMiniBorder;
    CVizoControlRenderer m_SysBtnBackCarbonC[2];
    // ---- read directly ----
    CVizoControlRenderer m_SysBtnBackH[2];
    CVizoControlRenderer m_SysBtnBackCH[2];
    CVizoControlRenderer m_ctrlMiniSysBtn;
    COLORREF m_clrMenuGutterLight = kUnset, m_clrMenuGutterDark = kUnset;
    COLORREF m_clrToolBarSeparatorLight = kNone, m_clrToolBarSeparatorDark = kNone;
    COLORREF m_clrFloatToolBarBorder = kNone;
    COLORREF m_clrLinkText = kUnset, m_clrLinkHotText = kUnset, m_clrActionText = kUnset;

protected:
    BOOL m_bLoading = FALSE;
    CArray<XLinkImages, const XLinkImages&> m_arLinkImages;
    CArray<XLinkColors, const XLinkColors&> m_arLinkColors;
    double m_dblHue = 0.0;
    double m_dblSaturation = 0.0;
    // Whether the last frame painted was maximised (its caption's maximise
    // button then shows the restore glyph).
    BOOL m_bNcMaximized = FALSE;
};
