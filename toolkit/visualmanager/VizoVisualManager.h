// The visual manager: the theming interface through which every toolkit
// window asks for its colours and metrics and lets its chrome be drawn, and
// at the same time the default (classic 3-D) look. One manager is active in
// the process; themes derive from it and override what they draw otherwise.
//
// The interface is long; its bodies are split by family of operations, one
// source file each (named in the section comments below). The order of the
// declarations is the slot order themes rely on when they read this header.
#pragma once

#include "VizoWinXPThemeManager.h"

#include "Array.h"
#include "Brush.h"
#include "Font.h"
#include "Map.h"
#include "String.h"
#include "VizoControlRenderer.h"

// Forward declarations are enough here because the interface passes these types by pointer or
// reference. A source that looks inside one of them must include its own header.
class CDC;
class CPen;
class CBitmap;
class CWnd;
class CObList;
class CVizoToolBarImages;
class CVizoToolTipParams;
struct VIZO_STATUSPANE_INFO;
struct VIZO_CALENDAR_COLORS;
class CVizoAppBarWnd;
class CVizoAutoHideButton;
class CVizoBaseControlBar;
class CVizoBaseRibbonElement;
class CVizoBaseTabWnd;
class CVizoBreadcrumb;
struct CVizoBreadcrumbItem;
class CVizoButton;
class CVizoCalculator;
class CVizoCalendar;
class CVizoCaptionBar;
class CVizoCaptionButton;
struct CVizoChartColors;
struct CVizoCircularGaugeColors;
class CVizoComboBox;
class CVizoDateTimeCtrl;
class CVizoDockingBarScrollButton;
class CVizoDockingControlBar;
class CVizoEdit;
class CVizoEditListBox;
struct VIZO_GRID_COLOR_DATA;
class CVizoGridCtrl;
class CVizoGroup;
class CVizoHeaderCtrl;
struct CVizoInfoBoxColors;
class CVizoItemColorSet;
struct CVizoLinearGaugeColors;
class CVizoListBox;
class CVizoListCtrl;
class CVizoMiniFrameWnd;
class CVizoPlannerView;
class CVizoPopupMenu;
class CVizoPopupMenuBar;
class CVizoPopupWindow;
class CVizoPrintPreviewView;
class CVizoProgressCtrl;
class CVizoProp;
class CVizoPropertyListCtrl;
class CVizoPropertyPage;
class CVizoPropertySheet;
class CVizoRibbonBar;
class CVizoRibbonButton;
class CVizoRibbonButtonsGroup;
class CVizoRibbonCaptionButton;
class CVizoRibbonCaptionMDITab;
class CVizoRibbonCaptionMDITabsButton;
class CVizoRibbonCategory;
class CVizoRibbonComboBox;
class CVizoRibbonContextCaption;
class CVizoRibbonEdit;
class CVizoRibbonHyperlink;
class CVizoRibbonLabel;
class CVizoRibbonLaunchButton;
class CVizoRibbonMainButton;
class CVizoRibbonMainPanel;
class CVizoRibbonMinimizeButton;
class CVizoRibbonPaletteButton;
class CVizoRibbonPaletteIcon;
class CVizoRibbonPanel;
class CVizoRibbonPanelMenuBar;
class CVizoRibbonProgressBar;
class CVizoRecentFileButton;
class CVizoRibbonSeparator;
class CVizoRibbonSlider;
class CVizoRibbonTab;
class CVizoScrollBar;
class CVizoSlider;
class CVizoSliderCtrl;
class CVizoSpinButtonCtrl;
class CVizoSplitterWnd;
class CVizoStatusBar;
// The constructor of this set asks the active manager to fill it, so the two types refer to each
// other and neither header can need the other's full definition first.
struct CVizoSwitchColors;
class CVizoTabCtrl;
class CVizoTasksPaneTask;
class CVizoTasksPaneGroup;
class CVizoToolBar;
class CVizoToolTipCtrl;
class CVizoToolTipParams;
class CVizoToolbarButton;
class CVizoToolbarComboBoxButton;
class CVizoToolbarMenuButton;
class CVizoTreeCtrl;
struct CVizoWinUITilesColors;

// The manager holds three kinds of state: settings that derived themes write directly, colours
// copied from the global data by OnUpdateSystemColors, and image lists it owns through raw
// pointers and frees in its destructor. A new virtual placed between existing ones moves the slots
// after it, so code built against the old order must be rebuilt.
class CVizoVisualManager : public CVizoWinXPThemeManager {
    // Lets a look be chosen by its CRuntimeClass: GetActive creates the manager with CreateObject,
    // which needs a constructor callable without arguments. A theme without its own pair of these
    // macros cannot be created by its own class.
    DECLARE_DYNCREATE(CVizoVisualManager)
public:
    // A temporary manager leaves shared state alone: it neither marks the smart-docking markers
    // stale, nor changes the auto-hide button layout, nor re-reads the system colours. It still
    // copies the current colours into its own fields.
    explicit CVizoVisualManager(BOOL bTemporary = FALSE);
    // Virtual through the base, which DestroyActive needs because it deletes the manager by a base
    // pointer.
    ~CVizoVisualManager() override;

    // ---- the active manager ----
    // Never null: creates the manager of the stored class on first use.
    static CVizoVisualManager* GetActive();
    // Switches the look; a class not derived from this one changes nothing.
    static void SetActiveClass(CRuntimeClass* pRTI);
    // Deletes the active manager (only one GetActive made, when asked so).
    static void DestroyActive(BOOL bAutoCreatedOnly = TRUE);
    // Answers the stored class without creating a manager. It can be null, in which case GetActive
    // uses this class itself.
    static CRuntimeClass* GetActiveClass();
    // Tells the frames of the look change by a sent message, so it returns after they have handled
    // it. It does not repaint; RedrawAll does that.
    static void NotifyFrames();
    // Calls OnLookChanged directly on the toolbars' client objects instead of sending a message,
    // and passes over entries that have none.
    static void RethemeToolbars();
    // Repaints frames, the main window if it was not among them, control bars and mini frames, in
    // that order. Painting happens inside the call, so do not use it from a paint handler.
    static void RedrawAll();
    // Only marks the MDI client windows for repainting. A null frame, or one without a window, is
    // ignored, and only direct children of the frame are searched.
    static void RedrawMDIChildren(CWnd* pMDIFrame);

    // The process-wide draw-on-glass state; set only through CVizoDrawOnGlass.
    static BOOL IsDrawOnGlass();

    // Asks IsLook2000Allowed first. When that says no, the setting becomes TRUE and nothing is
    // repainted; when the value is unchanged, nothing happens; otherwise the main window and then
    // the registered windows are redrawn at once.
    void SetLook2000(BOOL bLook2000);
    // May be TRUE although FALSE was requested, because SetLook2000 forces it in looks that do not
    // allow the choice.
    BOOL IsLook2000() const { return m_bLook2000; }
    // Tells a manager made with bTemporary set from one that may stand as the process's look.
    BOOL IsTemporary() const { return m_bTemporary; }
    // Loads the strip on the first call and returns at once on later ones. Afterwards either both
    // lists exist, or after a failed load only the first does, and it is empty. Users must check
    // the coloured list for null.
    void LoadSystemImages();
    // Answers FALSE for a null pointer or a window without a handle, the recorded state when there
    // is one, and TRUE for a window that has no record. An unknown window therefore draws as
    // active.
    BOOL IsWindowActive(CWnd* pWnd) const;
    // Null stands for the main window. The result is null when there is no window or when what the
    // frame reports is not a CVizoRibbonBar.
    static CVizoRibbonBar* GetRibbonBar(CWnd* pWnd);
    // With both flags off this is the colorization colour itself. With bAdjust it is a companion,
    // lighter for a dark accent and darker for a light one, and bVariant adds a further step. When
    // bVariant is set, bAdjust makes no difference.
    COLORREF GetAccentColor(int nState, BOOL bVariant, BOOL bAdjust);
    // TRUE unless the element's ribbon frame is recorded as inactive.
    BOOL IsElementFrameActive(CVizoBaseRibbonElement* pElement) const;
    // The caption document tabs' new-tab (0) and list (1 + n) glyphs.
    void DrawCaptionMDIGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, int nImage, COLORREF clrFill);
    // The rectangle is a copy, so the widening done for a narrow themed arrow does not reach the
    // caller, though the arrow itself may extend beyond the rectangle passed.
    void DrawSortArrow(CDC* pDC, CRect rect, BOOL bAscending);
    // Draws with the pen currently selected into the device context, so the caller selects the
    // colour beforehand. The point is the middle of the glyph's upper left slope, not its corner.
    void DrawOverflowGlyph(CDC* pDC, CPoint pt);
    // The colour decides between the available glyph states and is not itself painted.
    // bIsBackground is passed on to that choice together with the colour.
    void DrawMenuImageForColor(CDC* pDC, int nImageID, CRect rect, COLORREF clr, BOOL bIsBackground = TRUE,
                               CSize sizeImage = CSize(0, 0));

    // Read by toolbar menu buttons: the popup shadow depth (a repainted
    // button is inflated by it) and the flat menu-button look.
    int GetMenuShadowDepth() const { return m_nMenuShadowDepth; }
    // A setting and not a computed answer: it is FALSE until a derived theme sets the field behind
    // it.
    BOOL IsMenuFlatLook() const { return m_bMenuFlatLook; }

    // Read by the tasks pane for the spacing it does not set itself.
    int GetTasksPaneMetric(int nIndex) const;

    // The virtual interface, in slot order.

    // ---- frames, bars, menus and toolbar buttons (VizoVisualManager_Frames.cpp) ----
    virtual BOOL IsWinXPThemeAvailable();
    // Runs once by explicit name in the constructor and then virtually from GetActive. An override
    // that does not call this version leaves the highlight colours, slider colours and dialog
    // brush stale and the cached images undropped. It must also cope with the global data not
    // being built yet.
    void OnUpdateSystemColors() override;
    // The state array comes by reference and is not const, so an implementation can change the
    // caller's copy; it is not only a list to read.
    virtual BOOL UpdateCheckBoxImageList(CVizoToolBarImages* pImages, COLORREF clrBackground, CArray<int,int>& arStates, BOOL bDisabled);
    // The yes-or-no questions of this interface are mostly virtual and not const, so they need a
    // manager that is not const, as GetActive provides.
    virtual BOOL IsDarkTheme();
    virtual BOOL IsFlatHighlight();
    // Marked override: the slot belongs to a base class, and the signature can only change
    // together with the declaration there. The compiler rejects a mismatch instead of quietly
    // adding a new slot.
    BOOL IsDwmCompositionEnabled() override;
    BOOL IsOwnFrameDrawing() override;
    // A width and height rather than one number, so the side borders and the top and bottom
    // borders can differ.
    virtual CSize GetOwnFrameBorderSize();
    BOOL IsFrameShadowEnabled() override;
    virtual CSize GetFrameCornerSize();
    virtual void DrawStockFrameImage(CDC* pDC, CRect rect);
    // Both rectangles are copies: an implementation may shrink or shift them for its own drawing
    // without disturbing the caller. rectArea and rectClip are separate so that a gradient can be
    // laid out over the whole area while less of it is painted.
    virtual void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient);
    // Here the clip rectangle is a pointer, so an implementation must allow for null before
    // reading it, and anything written through it reaches the caller.
    virtual BOOL OnFillParentBarBackground(CWnd* pWnd, CDC* pDC, CRect* pRectClip, BOOL bUseWindowRectangle);
    // The rectangle is a reference, unlike in most drawing calls here: whatever an override does
    // to it, such as deflating it by the border, is seen by the caller.
    virtual void OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect);
    virtual void OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect);
    // The two bitmaps come in from the caller and stay the caller's as far as this signature
    // shows; an override must not assume that either of them is present. The brightness limits are
    // separate arguments, to be kept in the order minimum, maximum.
    virtual void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal);
    virtual COLORREF GetSeparatorColor();
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    // Returns a colour as well as painting, so an override has to give a sensible one on each
    // path, not just fill the rectangle.
    virtual COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect);
    // No text colour is passed in, so an override has to work it out from the bar and bActive, in
    // step with what OnFillDockingBarCaption painted.
    virtual void OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, const CString& strText, CRect rect);
    virtual BOOL IsMiniFrameCaptionBold(CVizoMiniFrameWnd* pFrameWnd);
    virtual CSize GetFrameShadowOffset();
    virtual void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID);
    // Answers a BOOL where the ordinary caption button call returns nothing, so a theme that
    // overrides both has to remember a result here.
    virtual BOOL OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle);
    virtual COLORREF GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane);
    // An override that works out a percentage must itself guard against nRange being 0.
    // Multiplying first also needs care, because long is 32 bits on Windows: nPos * 100 overflows
    // once nPos passes 21474836.
    virtual void OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange, long nPos, COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText, BOOL bShowPercent);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect);
    virtual BOOL IsOwnFrameCaption();
    virtual void OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner);
    virtual void OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect);
    virtual COLORREF GetProgressBarColor(CVizoProgressCtrl* pProgressCtrl);
    // Takes the same state flags, in the same order, as the border call below: disabled, dropped,
    // highlighted. All are BOOL, so swapping two of them compiles without complaint.
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton);
    virtual void OnFillComboBoxBackground(CDC* pDC, CRect rect, BOOL bDisabled);
    virtual COLORREF GetComboBoxTextColor(CVizoToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted);
    virtual void OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide);
    virtual void OnDrawResizeGripper(CDC* pDC, CRect rect, int nSide, COLORREF clr);
    virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted);
    // The brush is returned by reference and is used after the call, so it must live in the
    // manager or another lasting object; a local brush would be gone. The text and background
    // colours come back through the two references.
    virtual CBrush& GetToolbarEditColors(CVizoToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBackground);
    virtual BOOL HasToolbarControlColors();
    // Interior and border are separate slots that receive the same button, rectangle and state, so
    // a theme can replace one and inherit the other. When it does, the two have to agree on what
    // each state means.
    virtual void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal);
    virtual void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect);
    virtual COLORREF GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton);
    // The Office 2007 family's process-wide style value (its themes answer);
    // -1 from every other theme. Lets panes below the themes follow it.
    virtual int GetOffice2007Style() const { return -1; }
    virtual BOOL IsHighlightWholeMenuItem();
    // Covers normal, highlighted and disabled items in one question, while
    // GetHighlightedMenuItemTextColor asks about the highlight alone. A theme that changes the
    // highlight colour should check both.
    virtual COLORREF GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled);
    virtual COLORREF GetMenuBackgroundColor();
    virtual int GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bFlag);
    virtual void OnFillMenuItemRun(CDC* pDC, CRect rect);
    virtual void OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bRadio);
    virtual void OnDrawMenuItemSplitLine(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bFlag);
    virtual BOOL IsCheckedMenuImageFramed();
    virtual COLORREF GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state);
    virtual BOOL IsLightButtonText(CVizoToolbarButton* pButton, int state);
    COLORREF GetImageHighlightColor() override;
    virtual COLORREF GetImageTintColor(CWnd* pWnd);
    virtual BOOL IsToolbarRoundShape(CVizoToolBar* pToolBar);
    virtual BOOL IsAutoImageRecolor();
    double GetFadedImageRatio() override;
    COLORREF GetDisabledImageBaseColor() override;
    virtual COLORREF GetDisabledTextColor();
    virtual COLORREF GetEditPromptTextColor();
    virtual int GetDockingBarCaptionExtraHeight();
    // A default argument is taken from the type the call is made through, not from the object. A
    // theme that declares another default for bPressed changes nothing for calls made through this
    // class.
    virtual COLORREF GetHighlightGradientColor(BOOL bPressed = FALSE);
    virtual COLORREF GetWindowBackgroundColor();
    virtual COLORREF GetWindowTextColor();
    virtual void OnDrawDockingBarScrollButton(CDC* pDC, CVizoDockingBarScrollButton* pButton);
    virtual COLORREF GetCaptionBarTextColor(CVizoCaptionBar* pBar);
    virtual void OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect);
    // The frame colour is supplied by the caller, while the border of a button on the same bar is
    // left wholly to the theme.
    virtual void OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat);
    // bIsSysButton: the message bar's close button rather than the bar's own.
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
                                            BOOL bDisabled, BOOL bHasDropDownArrow = FALSE, BOOL bIsSysButton = FALSE);
    // Takes the same flags as the fill above. Unlike there, bDisabled also has a default here, so
    // a call that stops after bHighlighted describes an enabled button without an arrow.
    virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted,
                                              BOOL bDisabled = FALSE, BOOL bHasDropDownArrow = FALSE,
                                              BOOL bIsSysButton = FALSE);
    virtual void OnDrawCaptionBarCloseButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, COLORREF clrText);
    virtual BOOL IsLargeCaptionFont();
    virtual int GetCaptionBarMargin();
    virtual BOOL IsMessageBoxThemed();
    virtual BOOL HasCaptionBarMessageBorder();
    virtual int GetOutlookWndMargin();
    // Returns nothing, so the text colour travels back through clrText. An override that leaves it
    // untouched leaves the caller with the colour it passed in.
    virtual void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText);
    virtual void OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed);
    virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rect);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText);
    virtual BOOL HasOutlookWndBorders(CWnd* pWnd);
    virtual void OnDrawOutlookBarFrame(CDC* pDC, CRect rect);
    // Paints and hands its colour back as the result, unlike the Outlook button call above, which
    // uses a reference parameter.
    virtual COLORREF OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast = FALSE);

    // ---- tabs, headers, lists, trees, tasks pane, property lists and splitters (VizoVisualManager_Tabs.cpp) ----
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd);
    // The drawing of a tab is spread over this slot and the two below: OnFillTab receives the
    // caller's brush and OnDrawTabContent the caller's text colour, while this one receives
    // neither.
    virtual void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd);
    virtual void OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd, COLORREF clrText);
    virtual void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled);
    virtual void OnDrawTabCloseButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled);
    virtual void OnDrawTabToggleButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled, BOOL bPinned);
    virtual void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd);
    // The rectangle is a reference here but a copy in the erase call above, so changes made while
    // drawing the border are visible to the caller.
    virtual void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd);
    virtual void OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush, CPen* pPen);
    virtual void OnDrawTabStripMarker(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rectOfTheStrip, int nLength, CRect rectOfTheMarkedTab);
    virtual COLORREF GetTabFrameColor(CVizoBaseTabWnd* pTabWnd);
    // The result is an int next to neighbours that return colours or nothing; do not treat it as a
    // COLORREF.
    virtual int OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect, int iTab, BOOL bHighlighted, BOOL bActive);
    // Hands back six colours and two brushes through references. The brushes come as pointers, so
    // whatever an override stores there has to outlive the call. The tab window is const and can
    // only be queried.
    virtual void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual void OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen);
    virtual BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd);
    virtual BOOL IsTabHighlightOnHoverStyled();
    virtual BOOL IsTabHighlightOnHover();
    virtual COLORREF GetTabTextColor(CVizoBaseTabWnd* pTabWnd, int iTab, BOOL bActive);
    virtual int GetTabExtraWidth(CVizoBaseTabWnd* pTabWnd);
    virtual int GetTabFrameMargin(CVizoBaseTabWnd* pTabWnd);
    virtual COLORREF GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd);
    virtual void OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect);
    virtual void OnDrawTabResizeBar(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bIsVert, CRect rect, CBrush* pbrFace, CPen* pPen);
    virtual int GetMDITabsStyle();
    virtual BOOL IsTabsFrameLineDrawn();
    virtual int GetDockingTabsStyle(BOOL bFlag);
    virtual BOOL HasDockingTabsFrame();
    virtual BOOL IsCaptionTextUpperCase();
    virtual BOOL IsDockingTabsActiveDrawn();
    virtual BOOL IsTopLevelMenuUpperCase();
    virtual int GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd);
    virtual int GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton);
    virtual BOOL HasTabOwnColor(CVizoBaseTabWnd* pTabWnd, int iTab);
    virtual COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected);
    virtual void OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bWhiteGlyph);
    virtual CSize GetButtonExtraSize();
    virtual CSize GetCaptionButtonExtraSize();
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect);
    virtual COLORREF GetHeaderCtrlTextColor(CVizoHeaderCtrl* pCtrl, BOOL bPressed, BOOL bHighlighted);
    virtual void OnFillHeaderCtrlBackground(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect);
    // The rectangle can be changed for the caller, for instance to leave the area inside the
    // border; the sort arrow call below gets only a copy.
    virtual void OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed);
    virtual void OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending);
    virtual int GetListBoxItemExtraHeight(CVizoListBox* pListBox);
    virtual BOOL IsListBoxFocusDrawn(CVizoListBox* pListBox);
    virtual COLORREF GetListBoxItemColor(CVizoListBox* pListBox, int nItem);
    virtual COLORREF OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bIsHighlihted, BOOL bIsSelected);
    virtual COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected);
    // Count badges of list items: the image size for an area (the small set
    // when it fits two thirds of it), and a badge with its count (nothing
    // below 1; "..." from 100 on; only the badge when the count does not fit).
    virtual CSize GetBadgeImageSize(CSize sizeArea);
    // The count is passed as a number and not as text, so the limits described above are applied
    // inside the drawing and callers need no checks of their own.
    virtual void OnDrawBadge(CDC* pDC, CRect rect, int nCount, COLORREF clr);
    virtual COLORREF OnDrawEditListCaption(CDC* pDC, CVizoEditListBox* pEditList, CRect rect);
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected);
    virtual BOOL OnDrawComboBoxText(CDC* pDC, CVizoComboBox* pComboBox);
    // Returns a reference to a brush that has to stay valid after the call. The plain colours for
    // the same control come from separate questions, which a theme should keep in agreement with
    // it.
    virtual CBrush& GetListCtrlBackgroundBrush(CVizoListCtrl* pListCtrl);
    virtual COLORREF GetListCtrlTextColor(CVizoListCtrl* pListCtrl);
    virtual COLORREF GetListCtrlSortedColumnColor(CVizoListCtrl* pListCtrl);
    // Both flags may be left out, and then describe an enabled item without focus. The matching
    // text colour below has the same parameters, so the two can be asked with identical arguments.
    virtual COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE);
    virtual COLORREF GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE);
    // bSelected has no default, unlike the two flags after it, so the selection has to be stated
    // at each call.
    virtual COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE);
    virtual COLORREF GetTreeCtrlLineColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused);
    virtual COLORREF GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE);
    virtual COLORREF GetListItemBkColor(CWnd* pWnd, BOOL bSelected);
    virtual COLORREF GetListItemTextColor(CWnd* pWnd, BOOL bSelected);
    virtual BOOL OnDrawCustomElement(CDC* pDC, CVizoBaseRibbonElement* pElement);
    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rect);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse);
    virtual void OnDrawTasksGroupIcon(CDC* pDC, CVizoTasksPaneGroup* pGroup, int nXOffset, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse);
    // bSpecial is optional here but required in the border call below. A caller that omits it here
    // and passes TRUE there would give one group two different kinds of drawing.
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE);
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle);
    virtual void OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected = FALSE);
    virtual void OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted);
    virtual void OnDrawTasksPaneBorder(CDC* pDC, CRect rect);
    virtual void OnDrawFocusRect(CDC* pDC, CRect rect);
    virtual void OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect);
    virtual BOOL IsPropSheetHeaderFontLarge();
    virtual BOOL IsPropSheetPageThemed(CVizoPropertyPage* pPage);
    virtual void OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines);
    virtual void OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr);
    virtual int GetStyleFlag();
    // Produces two colours, one as the result and one through clrBackground, so an override has to
    // set both.
    virtual COLORREF OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect, COLORREF& clrBackground);
    virtual void OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect);
    virtual COLORREF OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect, BOOL bSelected);
    virtual COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList);
    virtual COLORREF GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList);
    virtual COLORREF GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList);
    virtual COLORREF GetPropListDescriptionTextColor(CVizoPropertyListCtrl* pPropList);
    virtual COLORREF GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList);
    virtual void OnDrawDropDownButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted);
    virtual COLORREF OnDrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bVisualManagerMode, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted);
    virtual COLORREF OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect);
    virtual COLORREF OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect);
    virtual void OnDrawPropListInfoButton(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect);
    virtual void OnDrawSplitterBorder(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect);
    virtual void OnDrawSplitterBox(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect);
    virtual void OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect);
    virtual void OnFillSplitterBackground(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect);
    virtual COLORREF OnFillInactiveCaptionArea(CDC* pDC, CRect rect);

    // ---- the date-time button and control colour sets (VizoVisualManager_ColorSets.cpp) ----
    virtual void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl);
    // The colour-set questions fill a structure owned by the caller. Members an override does not
    // write keep whatever they held before the call.
    virtual void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors);
    virtual void GetChartColors(CVizoChartColors& colors);
    virtual void GetCircularGaugeColors(CVizoCircularGaugeColors& colors);
    virtual void GetLinearGaugeColors(CVizoLinearGaugeColors& colors);
    // Called from the constructor of CVizoSwitchColors when it is told to use the visual manager.
    // The set's flags are already initialised, but the constructor returns right after this call
    // without applying its default colours, so an override has to fill all the brushes that will
    // be drawn with.
    virtual void GetSwitchColors(CVizoSwitchColors& colors, BOOL bFlag);
    virtual void GetWinUITilesColors(CVizoWinUITilesColors& colors);
    // Four colours travel outside the structure, each through its own reference of the same type.
    // Their order is background, text, frame, link, and the compiler cannot notice a mix-up.
    virtual void GetInfoBoxColors(CVizoInfoBoxColors& colors, COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrFrame, COLORREF& clrLink);

    // ---- control parts (VizoVisualManager_ControlParts.cpp) ----
    virtual void OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bPressed);
    virtual CSize GetCheckBoxSize();
    virtual void OnDrawCheckBoxEx(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
    // The check state is an int, which leaves room for more than on and off, while
    // OnDrawCheckBoxEx above takes a BOOL. Do not reduce this value to true or false when passing
    // it on.
    virtual void OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled);
    virtual void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled);
    virtual CSize GetSwitchSize();
    virtual void OnDrawSwitch(CDC* pDC, CRect rect, BOOL bOn, BOOL bFlag, BOOL bEnabled);
    // The image size is derived from the button's size, so it has to be asked again when the
    // button changes; a single remembered value is not enough.
    virtual CSize GetExplorerButtonImageSize(CSize sizeButton);
    virtual void OnDrawExplorerButtonImage(CDC* pDC, CRect rect, int nNumber, COLORREF clr);
    virtual CSize GetExpandoButtonSize();
    virtual BOOL OnDrawExpandoButton(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass);
    // Gets only the window and no device context, so an implementation has to obtain a window DC
    // itself and release it again. OnDrawControlBorder above is the variant that draws into a
    // context it is given.
    virtual void OnNcPaintControlBorder(CWnd* pWnd);
    // Takes the two frame colours from the caller, and reports a BOOL, unlike the plain non-client
    // call above.
    virtual BOOL OnNcPaintThemedBorder(CWnd* pWnd, COLORREF clrOuter, COLORREF clrInner);
    virtual void OnDrawDropDownControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass);
    virtual void OnNcPaintDropDownControlBorder(CWnd* pWnd);
    virtual CSize GetPinSize(BOOL bFlag);
    virtual void OnDrawPin(CDC* pDC, CRect rect, BOOL bPinned, BOOL bBlackGlyph, BOOL bFlag);
    virtual BOOL IsAutoHideButtonFlat();
    virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton);
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonTextColor(CVizoToolbarButton* pButton);
    virtual COLORREF GetAutoHideButtonBorderColor(CVizoAutoHideButton* pButton);
    virtual int GetAutoHideButtonMargin();
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand);
    // The text arrives as a constant reference: it can be drawn or copied, but not altered for the
    // calculator.
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem, CVizoCalculator* pCalculator);
    virtual COLORREF GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand);
    virtual COLORREF GetCalculatorDisplayTextColor();
    // Besides the BOOL result, the text colour comes back through clrText, which the caller should
    // set to something usable before the call.
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText);
    virtual void OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect);
    // As with the other brush questions, the reference must point to a brush that lasts beyond the
    // call. GetEditTextColor is its counterpart and should stay readable on it.
    virtual CBrush& GetEditBackgroundBrush(CVizoEdit* pEdit);
    virtual COLORREF GetEditTextColor(CVizoEdit* pEdit);
    virtual void GetEditDropDownListColors(COLORREF& clrText, COLORREF& clrLink, CVizoEdit* pEdit);
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl);
    virtual void OnDrawAppBarBorder(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize);
    virtual void OnDrawAppBarCaption(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rect, const CString& strCaption);
    virtual BOOL OnDrawThemedPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, int state);
    virtual BOOL OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual BOOL OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton);
    virtual BOOL OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton);
    virtual COLORREF GetToolBoxButtonTextColor(CVizoToolbarButton* pButton);

    // ---- smart docking, popup windows, content colours and planner (VizoVisualManager_Popups.cpp) ----
    virtual void GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder);
    virtual COLORREF GetSmartDockingHighlightColor();
    // Constructing a manager that is not temporary marks the smart-docking markers stale, so an
    // answer given here may be asked for anew after each look switch.
    virtual int GetSmartDockingTheme();
    virtual int OnFillPopupWindowBackground(CDC* pDC, CRect rect);
    virtual void OnDrawPopupWindowBorder(CDC* pDC, CRect rect);
    virtual COLORREF GetPopupWindowBorderColor();
    virtual void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize);
    virtual COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd);
    virtual COLORREF GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag);
    virtual COLORREF GetPopupWindowTextColor(CVizoPopupWindow* pPopupWnd);
    virtual COLORREF GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted);
    virtual int OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton);
    virtual int OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton);
    virtual BOOL IsPopupWindowButtonThemed(CVizoButton* pButton);
    // The text colour below takes the same window and flag. Asking both with the same arguments is
    // what keeps text and highlight a matching pair.
    virtual COLORREF GetHighlightColor(CWnd* pWnd, BOOL bNormalState);
    virtual COLORREF GetHighlightTextColor(CWnd* pWnd, BOOL bNormalState);
    virtual COLORREF GetAlternateBackgroundColor(CWnd* pWnd);
    // The content background can be asked for as a brush here or as a colour two slots below. A
    // theme that changes one has to make sure the other still matches, or parts of one window
    // could differ.
    virtual CBrush& GetContentBackgroundBrush(CWnd* pWnd);
    virtual COLORREF GetContentTextColor(CWnd* pWnd);
    virtual COLORREF GetContentBackgroundColor(CWnd* pWnd);
    virtual COLORREF GetAccentTextColor(CWnd* pWnd);
    virtual COLORREF GetContentLineColor(CWnd* pWnd);
    virtual BOOL IsContentBorder3D(CWnd* pWnd);
    virtual void OnFillLightBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual void OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView);
    virtual BOOL IsPlannerFlatStyle();
    virtual COLORREF OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected, BOOL bNoLine);
    virtual int OnDrawPlannerCaptionText(CDC* pDC, CVizoPlannerView* pView, CRect rect, const CString& strText, COLORREF clrText, UINT nFormat, BOOL bHighlight);
    virtual void OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime);
    // Six colours come out of one call: the result and five references. The three named only by a
    // number have the same type as the others, so an override must keep to their positions.
    virtual COLORREF GetPlannerViewColors(CVizoPlannerView* pView, BOOL bSelected, BOOL bSecond, DWORD dwDrawFlags, COLORREF& clrBack, COLORREF& clr1, COLORREF& clr2, COLORREF& clr3, COLORREF& clrText);
    virtual COLORREF GetPlannerViewBackgroundColor(CVizoPlannerView* pView);
    virtual COLORREF GetPlannerSeparatorColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour, BOOL bLastLine);
    virtual COLORREF GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour);
    virtual COLORREF OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect, COLORREF& clrLine);
    virtual void OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect);
    virtual int OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect);
    virtual UINT GetPlannerDrawFlags();
    virtual int GetPlannerMonthCaptionStyle();
    virtual int GetPlannerRowExtraHeight();
    virtual COLORREF GetPlannerDefaultSlotColor();
    virtual void OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect);
    virtual void OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected);
    virtual COLORREF GetPlannerSelectionColor(CVizoPlannerView* pView);
    virtual COLORREF GetPlannerDayLineColor(CVizoPlannerView* pView);
    // The two numbers belong together and are set in one call, so that they cannot be changed
    // halfway between two drawings.
    virtual void SetPlannerCellState(int nState1, int nState2);
    virtual void SetPlannerMonthItemMode(int nValue);

    // ---- the grid and item colour sets (VizoVisualManager_Grid.cpp) ----
    virtual int OnFillGridBackground(CDC* pDC, CRect rect);
    virtual void OnDrawGridExpandCollapseBox(CDC* pDC, CRect rect, BOOL bOpened, COLORREF clr);
    virtual int OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual COLORREF GetGridHeaderTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected);
    virtual int OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual int OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    // Fill and outline of the marker are separate calls with the same rectangle, margin and
    // pressed state; only the fill receives a colour. Both have to apply nMargin alike, or the
    // outline will not follow the fill.
    virtual void OnFillGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed, COLORREF clr);
    virtual void OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSortArrow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending);
    virtual COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect);
    virtual COLORREF GetGridGroupByBoxLineColor();
    virtual void OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl);
    virtual COLORREF GetGridSortedColumnColor(CVizoGridCtrl* pCtrl);
    virtual int OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF GetGridItemTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected);
    virtual BOOL IsGridRowFillFullWidth();
    virtual void OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF GetGridExpandBoxColor(CVizoGridCtrl* pCtrl, BOOL bSelected);
    virtual COLORREF OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected);
    virtual COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bEdited, BOOL bUseCustomColour);
    virtual void OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked);
    virtual void OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridCaptionRow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual CBrush& GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl);
    virtual void OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect);
    // The item is passed as a plain CObject, so an implementation that needs more than that has to
    // check its runtime class before casting.
    virtual void GetGridColorScaleColors(CObject* pItem, COLORREF& clrLow, COLORREF& clrMiddle, COLORREF& clrHigh);
    virtual COLORREF GetGridEmptyTextColor(CVizoGridCtrl* pCtrl);
    virtual COLORREF GetGridColumnWindowTextColor(CWnd* pWnd);
    virtual COLORREF GetGridTreeLineColor(CVizoGridCtrl* pCtrl);
    // Returns a BOOL beside the structure it fills, so a caller should look at the result before
    // relying on the contents.
    virtual BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme);
    virtual COLORREF OnDrawGridColumnChooserItem(CVizoListCtrl* pListCtrl, CDC* pDC, CRect rect, BOOL bSelected);
    virtual BOOL IsGridThemedLook();
    virtual COLORREF GetLightFaceColor();
    virtual COLORREF OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFlag);
    virtual void GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase);
    virtual void OnFillItemSolid(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr);
    // Takes the rectangle by pointer and the colour set by a reference that is not const, so both
    // can be changed by the call, in contrast to the solid fill above.
    virtual void OnFillItemByState(CObject* pObject, CDC* pDC, CRect* pRect, CVizoItemColorSet& colorSet, BOOL bState);
    virtual void OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect);
    virtual int OnDrawItemCaptionText(CWnd* pWnd, CDC* pDC, CRect rectCell, const CString& strText, BOOL bState);
    virtual COLORREF GetItemCaptionTextColor(BOOL bState);
    // The fraction done (0..1) is read by themes that split the cell.
    virtual void OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr, double dblFraction);

    // ---- the breadcrumb, frame non-client area and dialogs (VizoVisualManager_NonClient.cpp) ----
    virtual COLORREF OnFillBreadcrumbBackground(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectControl);
    // The filled part is already computed and passed as its own rectangle, so an override need not
    // derive it from nPercent.
    virtual void OnDrawBreadcrumbProgress(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectWhole, CRect rectFilled, int nPercent);
    virtual void OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrBack);
    virtual int OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrText);
    virtual void OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrBack);
    virtual void OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrArrow);
    virtual void OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrBack);
    virtual void OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrGlyph);
    virtual BOOL IsThemedFrameNonClient();
    virtual BOOL OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy);
    virtual BOOL OnSetFrameActivation(CWnd* pFrameWnd, BOOL bActive);
    // CObList stores plain CObject pointers and does not delete them when it is destroyed. An
    // implementation has to cast the buttons it reads and must not free them merely because it has
    // drawn them.
    virtual BOOL OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw);
    // The frame's window and client rectangles in its window's coordinates,
    // as a window DC draws the non-client area.
    static void GetFrameRectsInWindow(CWnd* pFrameWnd, CRect& rectWindow, CRect& rectClient);
    // IsWindowActive counts a window with no record as active, so a frame needs its inactive state
    // recorded before it can draw as inactive.
    virtual BOOL OnNcActivate(CWnd* pFrameWnd, BOOL bActive);
    virtual void ResetFrameActiveState(CWnd* pFrameWnd);
    virtual void RemoveFrameState(CWnd* pFrameWnd);
    virtual CSize GetFrameCaptionButtonSize(BOOL bToolWindowCaption);
    // The buttons are positioned within rectCaption, which is a copy. Results can therefore reach
    // the caller only through the buttons in the list and the BOOL.
    virtual BOOL OnLayoutFrameCaptionButtons(CWnd* pWnd, CObList& lstSysButtons, CRect rectCaption);
    virtual BOOL OnFillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual CBrush& GetDialogBackgroundBrush(CWnd* pWnd);
    virtual COLORREF GetDialogTextColor(CWnd* pWnd);
    virtual void OnDrawDialogSizeBox(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual int OnFillBackstagePageBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual void OnFillDialogBottomArea(CDC* pDC, CWnd* pWnd, CRect rect);
    // The line colour goes out through a pointer instead of a reference, so an override should
    // test it before writing.
    virtual CBrush& GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine);
    virtual COLORREF GetMainInstructionTextColor(CWnd* pWnd);
    virtual void OnFillDialogBottomAreaShaded(CDC* pDC, CWnd* pWnd, CRect rect);
    // Hands out a pointer and not a copy, so the font stays the property of whoever made it.
    // Callers should ask again after a colour refresh, which deletes the manager's caption font.
    virtual CFont* GetFrameCaptionFont();
    virtual COLORREF GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive);

    // ---- the ribbon caption, categories, panels and buttons (VizoVisualManager_Ribbon.cpp) ----
    virtual BOOL IsRibbonMainButtonTabStyle();
    virtual BOOL IsRibbonBackgroundImageSupported();
    // The rectangle the ribbon's background image is drawn into, in and out.
    virtual void AdjustRibbonBackgroundImageRect(CVizoRibbonBar* pBar, CRect& rect);
    // The image is passed as a modifiable reference, so a theme can change the caller's image list
    // in place before it is drawn.
    virtual void OnPrepareRibbonBackgroundImage(CVizoRibbonBar* pBar, CVizoToolBarImages& image);
    virtual COLORREF OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2);
    virtual void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton);
    virtual void OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect, const CString& strLabel);
    virtual void OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect);
    virtual void OnDrawRibbonPopupCategory(CDC* pDC, CVizoRibbonPanelMenuBar* pBar, CRect rect);
    virtual void OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive);
    virtual BOOL IsRibbonTabTextBold();
    virtual COLORREF OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect);
    virtual COLORREF GetRibbonBackstageLeftPaneTextColor();
    virtual BOOL IsRibbonPanelHoverHighlight();
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption);
    virtual void OnDrawRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rectCaption);
    virtual COLORREF OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect);
    virtual void OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton, CVizoRibbonPanel* pPanel);
    virtual void OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton);
    virtual void OnDrawRibbonDefaultPaneButtonContext(CDC* pDC, CVizoRibbonButton* pButton);
    virtual void OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CVizoRibbonButton* pButton, CRect rect, BOOL bSelected, BOOL bHighlighted);
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton);
    // The second answer is an int reference that is used as a truth value. It cannot be bound to a
    // variable of another type, so the caller needs an int or BOOL for it.
    virtual COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem, int& nBoolLightText);
    // Eight flags of one type follow each other, so only their position tells them apart; count
    // them when overriding or calling.
    virtual void OnDrawRibbonEmptyHook(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL b1, BOOL b2, BOOL b3, BOOL b4, BOOL b5, BOOL b6, BOOL b7, BOOL b8);
    // The edit is the ribbon element whose box is asked about (null: none).
    virtual COLORREF GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled);
    virtual COLORREF GetRibbonEditTextColor(CVizoRibbonEdit* pEdit, BOOL bDisabled);
    virtual COLORREF GetRibbonEditPromptTextColor(CVizoRibbonEdit* pEdit);
    virtual void OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton);
    virtual void OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem);
    virtual void OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect);
    virtual COLORREF OnFillRibbonMainPanelButton(CDC* pDC, CVizoRibbonButton* pButton);
    virtual void OnDrawRibbonMainPanelButtonBorder(CDC* pDC, CVizoRibbonButton* pButton);
    virtual void OnDrawRibbonComboDropButton(CDC* pDC, CVizoRibbonComboBox* pCombo, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted);
    virtual COLORREF GetRibbonComboBoxTextColor(CVizoRibbonComboBox* pCombo, BOOL bDisabled, BOOL bPromptShown);
    virtual CSize GetRibbonCaptionOffset(CVizoRibbonBar* pBar);
    virtual void OnDrawRibbonCaption(CDC* pDC, CVizoRibbonBar* pBar, CRect rectCaption, CRect rectCaptionText);
    virtual BOOL GetRibbonCaptionIndent(CVizoRibbonBar* pBar);
    virtual COLORREF GetRibbonCaptionTextColor(CVizoRibbonBar* pBar, int state);
    virtual int GetRibbonQATCaptionMargin();
    virtual CSize GetRibbonButtonsGroupMargins();
    virtual int GetRibbonQATRightMargin();
    virtual int GetRibbonQATExtraHeight(BOOL bFlag);
    virtual CSize GetRibbonContextCaptionMargin();
    virtual COLORREF GetRibbonBarTextColor(BOOL bDisabled);
    // The white-image question is asked separately for menus, the tabs area, the quick access
    // toolbar, the caption and the status bar, as a theme may be dark in one of them and light in
    // another. A theme has to answer for each area it recolours.
    virtual BOOL IsRibbonMenuImageWhite(CVizoBaseRibbonElement* pElement);
    virtual BOOL IsRibbonTabsAreaImageWhite(CVizoBaseRibbonElement* pElement);
    virtual BOOL IsRibbonQATImageWhite(CVizoBaseRibbonElement* pElement);
    virtual BOOL IsRibbonCaptionImageWhite(CVizoBaseRibbonElement* pElement);
    virtual BOOL IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement);
    virtual COLORREF GetRibbonPanelTextColor(BOOL bDisabled);
    virtual void OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton);
    virtual COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect);
    virtual void OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled);
    virtual void OnDrawRibbonMainPanelFrame(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect);
    virtual int OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect);
    virtual void OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect);
    virtual void OnDrawRibbonLabel(CDC* pDC, CVizoRibbonLabel* pLabel, CRect rect);
    virtual void OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon);
    virtual int OnDrawRibbonPaletteIconGlyph(CDC* pDC, CVizoRibbonPaletteButton* pButton, int nImageID, CRect rect);
    virtual void OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect);
    virtual COLORREF GetRibbonContextCategoryColor(int nColorIndex);
    virtual COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption);
    virtual void OnDrawRibbonContextCaptionText(CDC* pDC, CVizoRibbonContextCaption* pContextCaption, const CString& strText, CRect rect, BOOL bOnGlass, BOOL bActiveFrame);
    virtual COLORREF OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement);

    // ---- the MDI client, print preview, tooltips, scroll bars, buttons, sliders, tab control and menu metrics (VizoVisualManager_Controls.cpp) ----
    virtual BOOL OnEraseMDIClientArea(CDC* pDC, CRect rect);
    virtual COLORREF GetPrintPreviewBackColor(CVizoPrintPreviewView* pView);
    virtual BOOL IsPrintPreviewPageShadow();
    virtual COLORREF GetPrintPreviewPageFrameColor(BOOL bActivePage);
    virtual BOOL GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip);
    // Both colours come back through references, so an override that only paints the background
    // leaves the caller's own text and line colours in force.
    virtual void OnFillToolTip(CDC* pDC, CVizoToolTipCtrl* pToolTip, CRect rect, COLORREF& clrText, COLORREF& clrLine);
    virtual CSize GetToolTipMargin(CVizoToolTipCtrl* pToolTip);
    virtual void OnDrawDialogInfoSign(CDC* pDC, CRect rect, CWnd* pWnd);
    virtual BOOL IsOwnerDrawScrollBar();
    virtual void OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    // Returns an int, unlike the thumb and arrow button calls above. bFirstPart tells the two
    // stretches of the track apart, so one call paints one stretch and not the whole bar.
    virtual int OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirstPart, BOOL bDisabled);
    virtual BOOL OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText);
    virtual BOOL IsButtonFocusDrawn(CVizoToolbarButton* pButton);
    virtual COLORREF GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted);
    virtual COLORREF GetLinkButtonTextColor(CVizoButton* pButton, BOOL bHighlighted);
    virtual int GetButtonArrowImageState(CVizoToolbarButton* pButton, BOOL bHighlighted);
    virtual void OnDrawGroupBox(CDC* pDC, CVizoGroup* pGroup, CRect rect, const CString& strText);
    virtual BOOL HasOwnControlBorder(CWnd* pWnd);
    virtual void OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual void OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect, BOOL bOnGlass);
    // Seven BOOL values in a row: highlighted, pressed, disabled, vertical, ticks on the left or
    // top, ticks on the right or bottom, on glass. A swapped pair compiles and only shows as a
    // wrongly drawn thumb.
    virtual void OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom, BOOL bOnGlass);
    virtual void OnDrawSliderTicks(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bMajorTick);
    virtual void OnDrawSliderPointerThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bFirstSide, BOOL bVertical, BOOL bBlock);
    virtual COLORREF GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled);
    virtual COLORREF GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual COLORREF GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    // Answers a resource identifier and not an image, so a theme can supply other artwork without
    // drawing anything itself.
    virtual UINT GetExplorerNavButtonsImageId(BOOL bLarge);
    virtual UINT GetExplorerNavFrameImageId(BOOL bLarge);
    virtual int GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled);
    virtual BOOL OnPrepareExplorerNavImages(CVizoToolBarImages* pImages, CSize sizeImage);
    virtual COLORREF GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab);
    virtual COLORREF GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab);
    virtual COLORREF GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot);
    virtual void OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat);
    virtual void OnFillTabCtrlActiveTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected);
    // Has bMultiLine where the tab call above has bFlat, in the same last position and with the
    // same type; the argument lists are not interchangeable.
    virtual int OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed,
                                       BOOL bMultiLine);
    virtual int GetOwnerPopupMenuStyle(CWnd* pWnd);
    virtual int GetMenuImageMargin();
    COLORREF GetShadowWndColor() override;
    int GetFrameShadowDepth(BOOL bActive) override;
    // A CRect used as four separate margins and not as a place on the screen, so its Width and
    // Height say nothing useful.
    virtual CRect GetMenuItemPadding();
    virtual int GetSubMenuOffset();
    // The gate SetLook2000 asks first. Answering FALSE here means that a later call fixes the look
    // at TRUE, whatever value it passes.
    virtual BOOL IsLook2000Allowed();
    virtual int GetCustomizeButtonMargin();
    virtual BOOL IsOffsetPressedButton();
    virtual BOOL IsMenuAttachedToButton();
    virtual int GetPopupMenuBorderSize();
    virtual int GetShowAllMenuItemHeight(CDC* pDC, CSize size);
    // state: 0 normal, 1 pressed or checked, 2 highlighted.
    virtual int OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state = 0);
    virtual BOOL IsButtonDisabledTextEmbossed();
    virtual BOOL IsFrameRibbonCaption(CWnd* pFrameWnd);
    // A virtual setter for the state that drawing later asks about; the frame is passed as a CWnd,
    // so the call is not limited to one frame class.
    virtual void SetFrameActiveState(CWnd* pFrameWnd, BOOL bActive);

    // ---- ribbon sliders, key tips, palettes, status bar, backstage and caption tabs (VizoVisualManager_RibbonExtras.cpp) ----
    virtual void GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill);
    virtual void OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bZoomOut, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect);
    virtual void OnDrawRibbonSliderThumb(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled, BOOL bMarquee);
    virtual void OnDrawRibbonBarBackgroundBand(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bTop, BOOL bIsQATVisible);
    virtual int OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect);
    virtual int OnFillRibbonPanelMenuWindowBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect);
    virtual int GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu);
    virtual void OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect);
    virtual BOOL IsRibbonKeyTipLayered();
    virtual void OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, const CString& strText);
    virtual void OnDrawRibbonCheckBoxMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled, BOOL bIsPressed);
    virtual void OnDrawRibbonRadioButtonMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled, BOOL bIsPressed);
    virtual COLORREF GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink);
    virtual COLORREF GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar);
    virtual void OnDrawRibbonColorPaletteBox(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, COLORREF clr, CRect rect, BOOL bFirstRow, BOOL bLastRow, BOOL bHighlighted, BOOL bChecked);
    virtual void OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, CRect rect, BOOL bHighlighted, BOOL bChecked);
    virtual int GetRibbonPopupPanelMargin(CVizoPopupMenu* pMenu);
    virtual int GetRibbonCategoryTabTopOffset();
    virtual BOOL IsBarEmptyAreaCaption();
    virtual BOOL IsRibbonImageWhiteDefault();
    virtual BOOL IsRibbonMinimizeGlyphWhite();
    virtual BOOL IsRibbonMainTabLayout();
    virtual int OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized);
    virtual CSize GetRibbonMinimizeButtonSize();
    virtual int GetRibbonPanelRightMargin();
    virtual BOOL HasRibbonPanelSeparators();
    virtual void OnDrawRibbonPanelSeparator(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, BOOL bIsVert, BOOL bIsLast);
    virtual int GetRibbonMinimizedExtraHeight();
    virtual void OnDrawRibbonBarFrame(CDC* pDC, CRect rect);
    virtual BOOL IsRibbonMinimizedTextTabs();
    virtual BOOL HasRibbonLargeButtonExtraHeight();
    virtual COLORREF GetRibbonBackstageFormTextColor();
    virtual COLORREF GetRibbonBackstageBorderColor();
    virtual BOOL IsRibbonBackstageWhite();
    virtual CFont* GetRibbonButtonFont();
    // The value can be read back through GetMainButtonColor, where -1 means that no colour is set.
    // Pass -1 to mean none, not black, which is a real colour of value 0.
    virtual void SetMainButtonColor(COLORREF clrColorref);
    // The colour SetMainButtonColor stored; -1 for none.
    COLORREF GetMainButtonColor() const { return m_clrMainButton; }
    virtual void OnDrawRibbonBarTopArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rectTop, CRect rectTabs, CRect rectCaption, BOOL bIsQATOnTop);
    virtual int OnDrawRibbonDropDownGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, int nImageID, CRect rect);
    virtual void OnFillRibbonMainTabArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bIsActive, BOOL bIsHighlighted);
    virtual int OnDrawRibbonAutoHideButton(CDC* pDC, CRect rect, BOOL bHighlighted, COLORREF clrFill, COLORREF clrGlyph);
    virtual void OnDrawRibbonCaptionMDITabBorder(CDC* pDC, CVizoRibbonCaptionMDITabsButton* pTab);
    virtual COLORREF OnFillRibbonCaptionMDITab(CDC* pDC, CVizoRibbonCaptionMDITabsButton* pTab);
    virtual void OnDrawRibbonCaptionMDINewTabGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, COLORREF clrFill);
    virtual void OnDrawRibbonCaptionMDIDocumentsGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, int nImage, COLORREF clrFill);
    virtual COLORREF GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab);
    virtual COLORREF GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab);
    virtual COLORREF GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab);
    virtual BOOL IsRibbonCaptionMDITabHighlighted(CVizoRibbonCaptionMDITabsButton* pTab);
    virtual BOOL IsRibbonCaptionMDITabsButtonSmall(CVizoRibbonCaptionMDITabsButton* pTab);
    // Colour and glow size are given by the caller. The result is an int and not the BOOL that the
    // icon call below returns.
    virtual int OnDrawTextOnGlass(CDC* pDC, const CString& strText, CRect rect, UINT nFormat, int nGlowSize, COLORREF clrText);
    virtual BOOL OnDrawIconOnGlass(HTHEME hTheme, CDC* pDC, HICON hIcon, CRect rect);

    // ---- data the derived themes read and write ----
protected:
    // Written only through SetLook2000 in the manager's core, which also repaints. A theme that
    // sets it directly has to see to the repainting itself.
    BOOL m_bLook2000 = FALSE;
    // Used by toolbar menu buttons to widen the area they repaint, so raising it also raises what
    // is redrawn around an open menu's button.
    int m_nMenuShadowDepth = 6;
    BOOL m_bMenuFlatLook = FALSE;
    BOOL m_bFillCheckedButtons = TRUE;        // (fade, emboss and shadow live in the base)
    BOOL m_bCustomizeButtonOption = FALSE;
    BOOL m_bRibbonCaptionState = TRUE;
    // Assigned FALSE once more in the constructor, so an initial value changed only here would
    // have no effect.
    BOOL m_bReservedState = FALSE;
    // Copied from the constructor's argument, and not changed afterwards by the core functions.
    BOOL m_bTemporary = FALSE;
public:
    // Docking panes show a window-position (menu) button in their caption.
    BOOL m_bCaptionMenuButton = FALSE;
    // The tasks pane reads these defaults (each -1 in the pane means "ask").
    int m_nVertMargin = 12;
    // Index 1 of GetTasksPaneMetric. Like the fields around it, the number is a size at normal DPI
    // which the base constructor scales, so a theme that assigns its own value later in its
    // constructor has to scale it itself.
    int m_nHorzMargin = 12;
    int m_nGroupVertOffset = 15;
    // Index 3 of GetTasksPaneMetric, 25 before scaling. A new metric has to be added both to the
    // scaling list in the constructor and to the lookup table, whose upper bound of 11 is written
    // out.
    int m_nGroupCaptionHeight = 25;
    int m_nGroupCaptionHorzOffset = 13;
    int m_nGroupCaptionVertOffset = 7;
    // Zero stays zero at any scale, so this offset and the icon offset below appear only when a
    // theme sets them.
    int m_nTasksHorzOffset = 0;
    int m_nTasksIconHorzOffset = 0;
    int m_nTasksIconVertOffset = 12;
    int m_nTasksTextOffset = 5;
    // The last metric, index 10; the next index already answers -1.
    int m_nTasksCaptionHorzOffset = 4;
protected:
    BOOL m_bReserved2 = TRUE;
    // Receives the plain system highlight and not the lightened one, even on displays where
    // m_clrLightHighlight differs from it.
    COLORREF m_clrGridSelection = 0;
    BOOL m_bMenuAttachedToButton = FALSE;
    int m_nPopupMenuBorderSize = 2;
    BOOL m_bAlwaysFillTab = FALSE;
    BOOL m_b3DTabWideBorder = TRUE;
    int m_nStyleFlag = 0;
    // -1 is 0xFFFFFFFF, which no RGB value can equal because the top byte of those is zero. It can
    // therefore mark an unset colour without excluding a real one such as black or white.
    COLORREF m_clrShadowWnd = static_cast<COLORREF>(-1);
    // Active and inactive depths are kept apart, matching the bActive argument of
    // GetFrameShadowDepth. Both start at -1, which cannot be a real depth, while 0 could be.
    int m_nFrameShadowDepthActive = -1;
    int m_nFrameShadowDepthInactive = -1;
    // Yellow, as the low byte of a COLORREF is red and the next one green. OnUpdateSystemColors
    // assigns the same value again, so a theme that wants another has to set it after each
    // refresh.
    COLORREF m_clrPlanner = 0x0000FFFF;
    // Mid gray, also restored by each colour refresh; changing the literal only here would not
    // last beyond the constructor.
    COLORREF m_clrPlannerHourLine = 0x808080;
    CBrush m_brReserved;
    // Made anew from the bar shadow colour at each refresh. A raw handle taken from it earlier
    // becomes invalid then, so fetch it again for each use.
    CBrush m_brDlgButtonsArea;
    int m_nPlannerCellState1 = 0;
    int m_nPlannerCellState2 = 0;
    int m_nPlannerMonthItemMode = 0;
    int m_nRibbonImageOffsetX = 0;
    int m_nRibbonImageOffsetY = 0;
    // Copied from the global data together with the text colour below. In a manager built before
    // the global data exists they remain 0, which is black on black, until the first refresh that
    // finds it.
    COLORREF m_clrHighlight = 0;
    COLORREF m_clrHighlightText = 0;
    // A tenth lighter and more saturated than the highlight, but only above 8 bits per pixel and
    // outside high contrast; otherwise equal to it.
    COLORREF m_clrLightHighlight = 0;
    // Raised by a tenth per channel, so white text stays white and black text stays black, and
    // only the shades between them change.
    COLORREF m_clrLightHighlightText = 0;
    COLORREF m_clrMainButton = static_cast<COLORREF>(-1);
    int m_nRibbonCategoryOption1 = 0;
    int m_nRibbonCategoryOption2 = 1;
    int m_nCurrDrawedTab = -1;
    // Follows the bar shadow colour and the pointer below follows the bar text, both overwritten
    // at each colour refresh.
    COLORREF m_clrSliderTic = 0;
    COLORREF m_clrSliderPointer = 0;
    // The face of items the themes fill (-1: none).
    COLORREF m_clrItemFace = static_cast<COLORREF>(-1);
    // The accent of the flat themes (-1: the theme has none).
    COLORREF m_clrAccentGlobal = static_cast<COLORREF>(-1);
public:
    // 0: a task group's caption is a plain bar-face fill.
    BOOL m_bThemedTaskCaptions = FALSE;
    // A checked menu item's image gets a frame (read by the menu button).
    BOOL m_bFrameCheckedMenuImage = FALSE;
protected:
    // Together with the two switch lists below this is a cache: a colour refresh deletes it and
    // sets it to null, so code using it has to check and rebuild, and must not hold on to the
    // pointer across a refresh.
    CVizoToolBarImages* m_pZoomButtons = nullptr;
    CVizoToolBarImages* m_pSwitchImages = nullptr;
    CVizoToolBarImages* m_pSwitchImagesDisabled = nullptr;
    // Owned here and freed in the destructor, like the large list below. The colour refresh in the
    // core does not drop these two, unlike the zoom and switch images.
    CVizoToolBarImages* m_pExplorerImages = nullptr;
    CVizoToolBarImages* m_pExplorerImagesLarge = nullptr;
    COLORREF m_clrExplorerImages = static_cast<COLORREF>(-1);
    // The glyphs with black shifted to the bar's text colour, unless that text is very light. A
    // non-null pointer does not mean there are images, since a failed load leaves an empty list
    // behind.
    CVizoToolBarImages* m_pSysImages = nullptr;
    // The same glyphs in the strip's own colours, copied after the DPI scaling. It stays null when
    // the strip could not be loaded.
    CVizoToolBarImages* m_pSysImagesColored = nullptr;
    // Keyed by the whole window handle: a truncated key could collide.
    CMap<HWND, HWND, BOOL, BOOL> m_ActivateFlag;
    // Emptied by each colour refresh, so its handle can be null at any later time and has to be
    // checked before it is selected into a device context.
    CFont m_fontCaption;
    CVizoControlRenderer m_ctrlStockFrame;

    // Lets the test code reach the protected state directly instead of widening the public
    // interface for it.
    friend class CVizoVisualManagerTestAccess;
};

// Sets the draw-on-glass state for one scope and restores it; guards nest.
class CVizoDrawOnGlass {
public:
    // Saves the present state before setting the new one. Give the guard a name: an unnamed
    // temporary would be destroyed at the end of its own statement, before the drawing it was
    // meant for.
    explicit CVizoDrawOnGlass(BOOL bSet = TRUE);
    virtual ~CVizoDrawOnGlass();
    // A copy would hold the same saved value and restore it a second time, possibly in the middle
    // of another guard's scope.
    CVizoDrawOnGlass(const CVizoDrawOnGlass&) = delete;
    CVizoDrawOnGlass& operator=(const CVizoDrawOnGlass&) = delete;

private:
    // The state found on entry and not simply FALSE, which is what makes nesting work: an inner
    // guard that sets FALSE inside an outer TRUE puts TRUE back. Guards therefore have to end in
    // the reverse order of their creation, as local variables do.
    BOOL m_bSaved;
};

// Registers the manager with the foundation (idempotent); GetActive calls it.
void VIZOVisualManagerStartUp();
