// The Scenic look: the Windows 7 ribbon drawn from nine-grid PNG strips that
// a STYLE_XML document names and sizes (style 1), or a flat Windows 8 look
// whose colours are derived from the system's (style 2). Whatever it does not
// draw itself, and everything while no style is loaded, comes from the
// visual-styles look it derives from.
//
// Bodies: VizoVisualManagerScenic.cpp (menus, bars, buttons, controls),
// VizoVisualManagerScenic_Style.cpp (finding and reading the style),
// VizoVisualManagerScenic_Ribbon.cpp (the ribbon) and
// VizoVisualManagerScenic_Caption.cpp (the frame caption).
#pragma once

#include "VizoBitmapCache.h"
#include "VizoControlRenderer.h"
#include "VizoToolBarImages.h"
#include "VizoToolTipParams.h"
#include "VizoWinXPVisualManager.h"

class CVizoTagManager;

// The drawing overrides read their pens, images, caches and colours from the public fields at the
// end of the class, which the style reading and the system palette fill. A change to one of those
// fields therefore shows up at the next paint, not at once.
class CVizoVisualManagerScenic : public CVizoWinXPVisualManager {
    // Lets the framework create the look from its CRuntimeClass, which calls the constructor
    // without arguments. That constructor has to stay, and one source file must hold the matching
    // IMPLEMENT_DYNCREATE.
    DECLARE_DYNCREATE(CVizoVisualManagerScenic)
public:
    CVizoVisualManagerScenic();
    ~CVizoVisualManagerScenic() override;

    // ---- overrides, in slot order ----
    void FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient) override;
    // The flags run highlighted, state, enabled, pressed here, but state, highlighted, pressed,
    // enabled in OnDrawCheckBox. BOOL is a plain int, so the compiler accepts a swapped call.
    // DrawCheckBox(pDC, rect, TRUE, 0, TRUE, FALSE) describes the same box as OnDrawCheckBox(pDC,
    // rect, 0, TRUE, FALSE, TRUE).
    BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed) override;
    // Here highlighted comes before checked and enabled before pressed. OnDrawRadioButton reverses
    // both pairs, so arguments cannot be passed from one to the other in the same order.
    BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                         BOOL bPressed) override;
    // Style 2 takes its colours from the system's, so they go stale when a system colour changes.
    // DeriveFlatColors works over a palette that has already been computed, so the base colours
    // must be in place before it runs.
    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                             BOOL bNonClient) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect) override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide) override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    COLORREF GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton) override;
    BOOL IsHighlightWholeMenuItem() override;
    COLORREF GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled) override;
    void OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bRadio) override;
    COLORREF GetCaptionBarTextColor(CVizoCaptionBar* pBar) override;
    void OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect) override;
    // Default arguments are chosen by the static type of the pointer a call goes through, not by
    // the override that runs. The defaults here should stay equal to the base's, or the same call
    // would mean different things through the two types.
    COLORREF OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
                                    BOOL bDisabled, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    // Unlike OnFillCaptionBarButton, this one also gives bDisabled a default. A call that leaves
    // it out draws the border of an enabled button, so the state has to be passed explicitly when
    // fill and border are to agree.
    void OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                      BOOL bHighlighted,
                                              BOOL bDisabled = FALSE, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE) override;
    // The text colour goes back through clrText, because the return value is void. The caller's
    // variable is what changes, so it should be read after the call.
    void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) override;
    COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                     BOOL bLast = FALSE) override;
    void OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    // The results all come back through references. The two brushes are references to pointers, so
    // the caller ends up holding a pointer to a brush it did not make, and that brush has to
    // outlive the call.
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused,
                                    BOOL bSelected) override;
    COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList) override;
    CSize GetCheckBoxSize() override;
    // The parameter order differs from DrawCheckBox: the check state comes first and the enabled
    // flag last.
    void OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed,
                        BOOL bEnabled) override;
    void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed,
                           BOOL bEnabled) override;
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                 CVizoCalculator* pCalculator) override;
    COLORREF GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand) override;
    void OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect) override;
    COLORREF GetAlternateBackgroundColor(CWnd* pWnd) override;
    void OnFillLightBackground(CDC* pDC, CWnd* pWnd, CRect rect) override;
    // VizoVisualManagerScenic_Caption.cpp
    BOOL OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw) override;
    CFont* GetFrameCaptionFont() override;
    COLORREF GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive) override;
    // VizoVisualManagerScenic_Ribbon.cpp
    BOOL IsRibbonMainButtonTabStyle() override;
    COLORREF OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2) override;
    void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton) override;
    void OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect) override;
    void OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive) override;
    COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect) override;
    COLORREF GetRibbonBackstageLeftPaneTextColor() override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect) override;
    void OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton, CVizoRibbonPanel* pPanel) override;
    void OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    // nBoolLightText is an output passed as an int reference, a second result beside the returned
    // colour.
    COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem, int& nBoolLightText) override;
    COLORREF GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton) override;
    void OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem) override;
    void OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect) override;
    // VizoVisualManagerScenic_Caption.cpp
    CSize GetRibbonCaptionOffset(CVizoRibbonBar* pBar) override;
    void OnDrawRibbonCaption(CDC* pDC, CVizoRibbonBar* pBar, CRect rectCaption, CRect rectCaptionText) override;
    BOOL GetRibbonCaptionIndent(CVizoRibbonBar* pBar) override;
    int GetRibbonQATCaptionMargin() override;
    // VizoVisualManagerScenic_Ribbon.cpp
    COLORREF GetRibbonBarTextColor(BOOL bDisabled) override;
    COLORREF GetRibbonPanelTextColor(BOOL bDisabled) override;
    // VizoVisualManagerScenic_Caption.cpp
    void OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton) override;
    // VizoVisualManagerScenic_Ribbon.cpp
    COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect) override;
    void OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled) override;
    void OnDrawRibbonMainPanelFrame(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect) override;
    void OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect) override;
    void OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon) override;
    void OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect) override;
    COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption) override;
    COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement) override;
    // bZoomOut picks the minus button. In m_sliderButtons plus is 0 and minus is 1, which matches
    // FALSE and TRUE, but a BOOL holding another nonzero value would not be a valid index.
    void OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bZoomOut, BOOL bHighlighted,
                                BOOL bPressed, BOOL bDisabled) override;
    int OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect) override;
    int GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu) override;
    BOOL IsRibbonKeyTipLayered() override;
    void OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, const CString& strText) override;
    int GetRibbonPopupPanelMargin(CVizoPopupMenu* pMenu) override;
    void SetMainButtonColor(COLORREF clr) override;
    // VizoVisualManagerScenic_Caption.cpp
    void OnDrawRibbonBarTopArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rectTop, CRect rectTabs, CRect rectCaption,
                                BOOL bIsQATOnTop) override;
    // VizoVisualManagerScenic.cpp
    BOOL GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip) override;
    // VizoVisualManagerScenic_Caption.cpp
    void SetFrameActiveState(CWnd* pFrameWnd, BOOL bActive) override;
    // VizoVisualManagerScenic.cpp
    void OnFillPopupMenuBackground(CDC* pDC, CRect rect) override;

    // ---- added, after the visual-styles look's operations ----
    // VizoVisualManagerScenic_Style.cpp
    virtual BOOL LoadStyleResource(BOOL bReserved);
    // The virtuals declared in this group are new ones, so their slots follow declaration order.
    // Inserting one in the middle shifts those after it, and derived classes must then be rebuilt
    // together with this one.
    virtual BOOL SetStyle(int nStyle, BOOL bReserved = FALSE);
    virtual void SetResourceHandle(HINSTANCE hinstRes);
    virtual void CleanUpStyleModule();
    // Returns the name by value. A caller that needs an LPCTSTR beyond the full expression must
    // keep the CString in a variable, since the pointer dies with the temporary.
    virtual CString MakeResourceID(LPCTSTR lpszName) const;
    virtual CString GetStyleDllName() const;
    virtual CString GetStyleResourceName() const;
    // VizoVisualManagerScenic.cpp
    virtual void DrawSeparatorLines(CDC* pDC, CRect rect, CPen& pen1, CPen& pen2, BOOL bHorizontal);
    virtual void DrawSeparator(CDC* pDC, CRect rect, BOOL bHorizontal);
    // VizoVisualManagerScenic_Caption.cpp
    virtual int DrawFrameCaptionButton(CDC* pDC, CRect rect, UINT nSysCommand, int nState, BOOL bSmall,
                                       BOOL bActive, BOOL bMDI, BOOL bEnabled);
    // rect is a reference, unlike in the neighbouring drawing calls, so changes made while placing
    // the text reach the caller's rectangle. Pass a copy if the original is still needed.
    virtual void DrawCaptionText(CDC* pDC, CRect& rect, const CString& strText, BOOL bActive, BOOL bRTL,
                                 BOOL bCentered, BOOL bOnGlass, int nGlowSize, COLORREF clrGlass);
    // VizoVisualManagerScenic_Style.cpp
    virtual void CleanStyle();

    // The style in force: the class-wide number, or for 0 the system's
    // (2 from Windows 8 on, else 1).
    static int GetStyle();
    // Images are drawn only while this holds.
    BOOL IsScenicActive() const;
    // More than 8 bits per pixel and no high-contrast scheme.
    static BOOL IsColourDisplay();
    // Means that no colour was given. The value is 0xFFFFFFFF, whereas RGB() leaves the top byte
    // zero, so it cannot be mistaken for a real colour: white is 0x00FFFFFF. The fields below
    // spell out the same cast instead of using this name, so both forms must stay equal.
    static constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
    // Reports only the flag set by loading. Whether images may be drawn is a separate question,
    // answered by IsScenicActive.
    BOOL IsStyleLoaded() const { return m_styleLoaded; }
    // Hands out the handle without passing ownership. The caller must not free it, and should not
    // keep it past a style change, when the module may be released.
    HINSTANCE GetStyleModule() const { return m_styleModule; }
    // Reads a style document's text over the palette as it stands (the
    // load's last steps; images come from the current resource module).
    // TRUE when it was a 2007 style and was read.
    BOOL ReadStyleDocument(const CString& strDocument);

    // One ribbon context colour's images, caches and texts (colours 1 to 7).
    struct ContextSet {
        CVizoControlRenderer defaultButton, captionBack, categoryBack, categoryTab, separator, panel;
        // Only three of the six renderers have a cache: the category back, the default button and
        // the panel. A cache holds already stretched pixels, so it must be emptied whenever its
        // renderer gets another image, or the old picture keeps being drawn.
        CVizoBitmapCache categoryBackCache, defaultButtonCache, panelCache;
        COLORREF captionTextColor = static_cast<COLORREF>(-1);
        COLORREF tabTextColor = static_cast<COLORREF>(-1);
        COLORREF tabTextHighlightedColor = static_cast<COLORREF>(-1);
        // Has to cover each member of the set. One left out would carry its image or colour over
        // from the previous style into a new one that does not supply it.
        void CleanUp();
    };
    static constexpr int kContextColors = 7;

protected:
    // The reading of the document's sections, in this order.
    void ReadGlobals(CVizoTagManager& tm);
    void ReadMenu(CVizoTagManager& tm);
    void ReadBars(CVizoTagManager& tm);
    void ReadRibbon(CVizoTagManager& tm);
    // Takes text instead of the tag manager the other readers share, so reading the context
    // colours leaves the caller's parser as it was.
    void ReadContextSets(const CString& strCategory);
    BOOL ReadRenderer(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoControlRenderer& renderer, LPCTSTR lpszImage);
    BOOL ReadImages(CVizoTagManager& tm, LPCTSTR lpszTag, CVizoToolBarImages& images, LPCTSTR lpszImage);
    // The image-free Windows 8 colours, over the palette just computed.
    void DeriveFlatColors();
    // Draws through the cache (pre-stretched at this height), or the
    // renderer directly when no entry can be had.
    void DrawCached(CDC* pDC, CVizoControlRenderer& renderer, CVizoBitmapCache& cache, const CRect& rect,
                    int nIndex);
    // An MFC GDI object that already holds a handle must be emptied before it is created again;
    // otherwise Attach asserts in debug builds and the old handle leaks. The pen must not be
    // selected into a device context at that moment, since Windows cannot delete a selected one.
    static void RemakePen(CPen& pen, COLORREF clr);
    static void RemakeBrush(CBrush& brush, COLORREF clr);
    // One part of the WINDOW theme's caption and frame (1 caption; 7, 8, 9
    // the left, right and bottom frame), or without the theme the colours
    // the caption band falls back to.
    void DrawFramePart(CDC* pDC, int nPart, BOOL bActive, const CRect& rect);

    // Static, so one change affects all instances of the look. It may hold 0 for the system's
    // choice, so code should ask GetStyle instead: with 0 stored, that gives 1 on Windows 7 and 2
    // on Windows 10.
    static int s_nStyle;

public:
    // ---- fields, in declaration order ----
    CFont m_captionFont;
    // Pens and brushes fix their colour when created. After a palette change these two and the
    // brush below keep the old colour until RemakePen and RemakeBrush are used on them.
    CPen m_separatorDarkPen;
    CPen m_separatorLightPen;
    CBrush m_barFaceBrush;
    BOOL m_styleLoaded = FALSE;
    CVizoControlRenderer m_popupBorder;
    CVizoControlRenderer m_popupResizeBack;
    CVizoToolBarImages m_popupResizeIcons[3];  // both ways, both ways at the top, vertical
    COLORREF m_menuTextColor = static_cast<COLORREF>(-1);
    COLORREF m_menuTextHighlightedColor = static_cast<COLORREF>(-1);
    COLORREF m_menuTextDisabledColor = static_cast<COLORREF>(-1);
    COLORREF m_barGradientLight = static_cast<COLORREF>(-1);
    COLORREF m_barGradientDark = static_cast<COLORREF>(-1);
    COLORREF m_panelTextColor = static_cast<COLORREF>(-1);
    COLORREF m_panelTextHighlightedColor = static_cast<COLORREF>(-1);
    COLORREF m_panelCaptionTextColor = static_cast<COLORREF>(-1);
    COLORREF m_panelCaptionTextHighlightedColor = static_cast<COLORREF>(-1);
    // The edit colours come as four fills and four borders for the same states: normal, disabled,
    // highlighted and pressed. The selection colour stands apart. Each stays -1 until a value is
    // assigned, so test for that before painting with it.
    COLORREF m_editColor = static_cast<COLORREF>(-1);
    COLORREF m_editDisabledColor = static_cast<COLORREF>(-1);
    COLORREF m_editHighlightedColor = static_cast<COLORREF>(-1);
    COLORREF m_editPressedColor = static_cast<COLORREF>(-1);
    COLORREF m_editBorderColor = static_cast<COLORREF>(-1);
    COLORREF m_editBorderDisabledColor = static_cast<COLORREF>(-1);
    COLORREF m_editBorderHighlightedColor = static_cast<COLORREF>(-1);
    COLORREF m_editBorderPressedColor = static_cast<COLORREF>(-1);
    COLORREF m_editSelectionColor = static_cast<COLORREF>(-1);
    CVizoControlRenderer m_comboButton;
    CVizoControlRenderer m_menuItemBack;
    CVizoToolBarImages m_menuCheckMarker;
    CVizoToolBarImages m_menuRadioMarker;
    CVizoControlRenderer m_menuHighlight[2];  // normal, disabled
    CVizoControlRenderer m_captionQuickAccess;
    COLORREF m_categoryTabTextColor = static_cast<COLORREF>(-1);
    COLORREF m_categoryTabTextHighlightedColor = static_cast<COLORREF>(-1);
    COLORREF m_categoryTabTextDisabledColor = static_cast<COLORREF>(-1);
    CVizoControlRenderer m_categoryBack;
    CVizoControlRenderer m_categoryTab;
    CVizoControlRenderer m_categoryTabSeparator;
    CVizoControlRenderer m_categoryTabFrame;
    CVizoControlRenderer m_categoryScrollButtons[2];  // left, right
    CVizoControlRenderer m_panelBack;
    CVizoControlRenderer m_panelBackSeparator;
    CVizoToolBarImages m_panelSeparator;
    CVizoControlRenderer m_quickAccessBack;
    CVizoControlRenderer m_mainPanelBack;
    CVizoControlRenderer m_mainPanelButton;
    // The order is tied to the cache numbers: element i uses m_caches[CacheGroupButtons + i], so
    // M, at index 2, has cache 4. Reordering the array alone would pair images with the wrong
    // cached pixels.
    CVizoControlRenderer m_groupButtons[4];      // S, F, M, L
    // Each size takes two neighbouring elements, C then M. The M part of size L is therefore at 2
    // * 2 + 1 = 5, and its cache is 6 + 5 = 11.
    CVizoControlRenderer m_groupMenuButtons[6];  // F_C, F_M, M_C, M_M, L_C, L_M
    CVizoControlRenderer m_normalButtons[2];     // small, big
    CVizoControlRenderer m_menuButtonsH[2];      // command, menu
    CVizoControlRenderer m_menuButtonsV[2];
    CVizoControlRenderer m_launchButton;
    CVizoToolBarImages m_launchIcon;
    CVizoControlRenderer m_mainButton;
    CVizoControlRenderer m_mainButtonTinted;
    CVizoControlRenderer m_sliderButtons[2];  // plus, minus
    CVizoToolBarImages m_defaultImage;
    CVizoControlRenderer m_defaultButton;
    CVizoControlRenderer m_defaultIcon;
    CVizoControlRenderer m_defaultQatButton;
    CVizoControlRenderer m_checkBoxRenderer;
    CVizoControlRenderer m_radioButtonRenderer;
    CVizoControlRenderer m_statusPaneButton;
    CVizoControlRenderer m_paletteButtons[3];  // up, down, menu
    COLORREF m_buttonTextColor = static_cast<COLORREF>(-1);
    COLORREF m_buttonTextHighlightedColor = static_cast<COLORREF>(-1);
    COLORREF m_buttonTextDisabledColor = static_cast<COLORREF>(-1);
    CVizoControlRenderer m_qatBorder;
    CVizoControlRenderer m_floatyBorder;
    CVizoControlRenderer m_panelBorder;
    CVizoControlRenderer m_keyTipBack;
    COLORREF m_keyTipTextColor = static_cast<COLORREF>(-1);
    COLORREF m_keyTipTextDisabledColor = static_cast<COLORREF>(-1);
    CVizoControlRenderer m_contextSeparator;
    // The context colours are numbered from 1 but the array starts at 0, so colour n belongs at n
    // - 1. Colour 7 used directly as an index would run past the end.
    ContextSet m_contextSets[kContextColors];
    // Category back, panel back, group buttons S F M L, group split parts
    // F_C F_M M_C M_M L_C L_M, default button.
    enum CacheIndex {
        CacheCategoryBack = 0,
        CachePanelBack = 1,
        // Start of a run of four, 2 to 5, one for each of m_groupButtons.
        CacheGroupButtons = 2,
        // Start of a run of six, 6 to 11, one for each of m_groupMenuButtons. Adding an element to
        // either array means moving the later values here too, or two renderers would share one
        // cache.
        CacheGroupMenuButtons = 6,
        CacheDefaultButton = 12,
        // Sizes m_caches, so it must stay one above the highest index in use: 12 + 1 = 13.
        CacheCount = 13
    };
    // Stretched copies of the renderers' images, held apart from the renderers themselves. Reading
    // a new image into a renderer does not refresh its entry here, so the two must be cleared
    // together.
    CVizoBitmapCache m_caches[CacheCount];
    CString m_imageNamePrefix;
    HINSTANCE m_styleModule = nullptr;
    // Tells whether the handle in m_styleModule is this object's to free. Freeing a library that
    // someone else loaded would drop their reference and could unload it while in use, so set the
    // handle and this flag together.
    BOOL m_styleModuleOwned = FALSE;
    CVizoToolTipParams m_toolTipParams;
    // Kept separately because the parameters hold some value even when none were read, so their
    // content alone does not show whether they came from a style.
    BOOL m_toolTipParamsRead = FALSE;
    // The menu shadow's base colour as the document gives it (-1: the look's own).
    COLORREF m_menuShadowColor = static_cast<COLORREF>(-1);
};
