// The ribbon bar: the control bar at the top of a frame that owns the
// categories, context captions, application button, quick access toolbar,
// tab row, caption buttons and key tips, lays them out, paints them, routes
// the mouse to them and updates their command state.
#pragma once

#include "VizoBaseRibbonElement.h"

#include "VizoControlBar.h"
#include "VizoRibbonServices.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationLabels.h"
#include "VizoRibbonKeyTip.h"
#include "VizoToolTipCtrl.h"
#include "VizoToolBarImages.h"

#include "Array.h"
#include "List.h"
#include "Rect.h"
#include "String.h"

#include <list>
#include <memory>
#include <vector>

class CDC;
class CFrameWnd;
class CVizoRibbonBackstageCloseButton;
class CVizoRibbonBackstageViewPanel;
class CVizoRibbonButtonsGroup;
class CVizoRibbonCaptionButton;
class CVizoRibbonCategory;
class CVizoRibbonContextCaption;
class CVizoRibbonCustomizationData;
class CVizoRibbonKeyTip;
class CVizoRibbonMainButton;
class CVizoRibbonMainPanel;
class CVizoRibbonPanel;
class CVizoRibbonPanelMenuBar;
class CVizoRibbonQuickAccessToolbar;
class CVizoRibbonTabsGroup;
class CVizoToolBarImages;
class CVizoToolbarButton;
class CVizoToolTipCtrl;

// The ribbon's command-update object: the platform's update routed to one
// element, repainted in the bar (the "other" window).
class CVizoRibbonCmdUI;

class CVizoRibbonBar : public CVizoControlBar, public IVizoRibbonBar {
    DECLARE_DYNCREATE(CVizoRibbonBar)
public:
    explicit CVizoRibbonBar(BOOL bReplaceFrameCaption = FALSE);
    ~CVizoRibbonBar() override;

    CWnd* GetRibbonWnd() override { return this; }

    // ---- overrides of the bases, in slot order ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL SetAccDataForChild(long lChildId) override;
    void OnLayoutRTLChanged(BOOL bIsRTL) override;
    int GetCaptionHeight() const override { return m_nCaptionHeight; }
    // TRUE unless collapsed for a small frame.
    BOOL IsDockingPaneFlag() const override { return (m_dwHideFlags & 2u) == 0; }
    void RecalcBarLayout() override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL DefaultTrueOptionA() override { return FALSE; }
    // The size the frame's docking layout gives the bar: (32767, height).
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    BOOL DefaultTrueOptionC() override { return FALSE; }

    // ---- creation ----
    // A child bar of the frame, docked at the top. FALSE on failure.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | 0x2000u, UINT nID = 0xE80Cu);
    // FALSE, and no window, under a parent that is neither a toolkit frame,
    // an MDI frame, a ribbon dialog bar, a dialog nor a property page.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | 0x2000u,
                          UINT nID = 0xE80Cu);

    // ---- own virtual operations, in slot order ----
    virtual BOOL LoadFromResource(LPCTSTR lpszResName);
    virtual BOOL LoadFromResourceID(UINT uiResID);
    virtual BOOL LoadFromRibbonResource(LPCTSTR lpszResName);
    virtual BOOL LoadFromRibbonResourceID(UINT uiResID);
    virtual BOOL LoadFromBuffer(LPCTSTR lpszXMLBuffer);
    // Stores the search settings; the search box itself comes with the
    // element kinds.
    virtual void EnableCommandSearch(BOOL bEnable, LPCTSTR lpszLabel = nullptr, int nWidth = -1,
                                     LPCTSTR lpszPrompt = nullptr, LPCTSTR lpszKeys = nullptr,
                                     LPCTSTR lpszText = nullptr, BOOL bRecalc = TRUE);
    virtual BOOL IsMinimizeAllowed() const { return !m_bIsInDialog; }
    // FALSE for a hidden, masked or foreign category (bFromPopup: shown
    // from the popup of a minimised ribbon).
    virtual BOOL SetActiveCategory(CVizoRibbonCategory* pCategory, BOOL bFromPopup = FALSE);
    // The command search; TRUE when the result list is full. bAllWords:
    // an element must match every word.
    virtual BOOL QueryElements(const CStringArray& arWords,
                               CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements, int nMaxResults,
                               BOOL bDescription = FALSE, BOOL bAllWords = FALSE);
    virtual BOOL GetElementToolTip(CVizoBaseRibbonElement* /*pElement*/, CString& /*strTip*/) { return FALSE; }
    // Horizontal 24 and vertical 10 pixels around elements, or none.
    virtual void EnableExtraSpacing(BOOL bEnable = TRUE);
    virtual BOOL IsCaptionIconVisible() const;
    virtual CSize GetCaptionIconSize() const;
    virtual void DrawIcon(CDC* pDC, HICON hIcon, const CRect& rect, int nFrameState);
    // TRUE only for the ribbon-style caption bar of a frame without a ribbon.
    virtual BOOL IsCaptionBarOnly() const { return IsCaptionBar(); }
    // Key tips, timers, tooltip, hot and pressed elements go.
    virtual void DeactivateBar();
    // The element under a client point, null for none; bCheckPanels looks
    // into the active category's panels.
    virtual CVizoBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanels = FALSE, BOOL bForToolTip = FALSE) const;
    virtual CVizoBaseRibbonElement* GetDroppedDown();
    virtual CVizoBaseRibbonElement* GetFocused();
    // The structured accessibility child with an id (1-based), or null.
    virtual CObject* GetAccChild(int nIndex);
    virtual CObject* AccHitTestElement(CPoint pt);
    // The structured child count (the flat one for the status-bar kind).
    int GetAccChildCount();
    virtual CObject* HookReturnsNullA(CObject* /*pArg*/) { return nullptr; }
    virtual void OnCaptionButtonClick(CVizoRibbonCaptionButton* pButton);
    virtual BOOL DefaultTrueOptionF() { return TRUE; }
    virtual CObject* HookReturnsNullB(CObject* /*pArg*/) { return nullptr; }
    virtual void DWMCompositionChanged();
    virtual BOOL DefaultTrueOptionG() { return TRUE; }
    virtual BOOL OpenPinnedFile(LPCTSTR lpszPath);
    // Draws a menu item's image from its own element with that command.
    virtual BOOL DrawMenuImage(CDC* pDC, CObject* pMenuItem, const CRect& rectImage);
    virtual CSize GetMenuImageSize(CObject* pMenuItem, BOOL bMenuBar) const;
    // The customisation's own image list for that size; null when it has none.
    const CVizoToolBarImages* CustomMenuImages(BOOL bSmall) const;
    // Appends the customisation labels' suffix (" (Custom)") to a user
    // tab's or group's name; an application may word it otherwise.
    virtual void AddCustomSuffix(CString& strName);
    // The top-level frame's one platform call with (0, 0).
    virtual LRESULT HookPlatformCall(UINT nMessage);
    virtual HFONT GetFont() const;
    // The bold form of the font WM_SETFONT gave the bar (null before one).
    HFONT GetBoldFont() const { return m_hBoldFont; }
    // --- k40d: the underlined bar font, for links; the caption MDI tabs ---
    HFONT GetUnderlineFont() const { return m_hUnderlineFont; }
    // Only under a toolkit MDI frame: makes (or with a style record,
    // restyles) the document tabs of the caption; FALSE deletes them.
    BOOL EnableCaptionMDITabs(BOOL bEnable = TRUE, const struct CVizoCaptionMDITabParams* pParams = nullptr);
    class CVizoRibbonCaptionMDITabs* GetCaptionMDITabs() const { return m_pCaptionMDITabs; }
    int GetCaptionMDITabsCount() const;
    // Places the caption tabs in the caption text area (caption-only bars).
    void LayoutCaptionMDITabs(CDC* pDC);
    // The line under the caption tabs, then the tabs.
    void DrawCaptionMDITabs(CDC* pDC);
    // Right press activates a tab's document, middle release closes it; the
    // bar's own tabs go with its window. FALSE: the message goes on.
    BOOL OnCaptionMDITabsMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // The bar made the caption tabs (and deletes them).
    BOOL m_bOwnsCaptionMDITabs = FALSE;
    // --- end k40d ---
    virtual void OnFillBackground(CDC* pDC, CRect rectFill);
    virtual void OnChangeVisualManager();
    virtual int GetFrameBorderHeight() const;
    virtual void DoPaint(CDC* pDC);
    virtual void AddCustomCategory(CVizoRibbonCategory* pCategory, int nKind);
    virtual CObject* HookReturnsNullC(CObject* /*pArg*/) { return nullptr; }

    // ---- categories ----
    CVizoRibbonCategory* AddCategory(LPCTSTR lpszName, UINT uiSmallImagesResID = 0, UINT uiLargeImagesResID = 0,
                                     CSize sizeSmallImage = CSize(0, 0), CSize sizeLargeImage = CSize(0, 0),
                                     int nInsertAt = -1, CRuntimeClass* pRTI = nullptr);
    CVizoRibbonCategory* AddContextCategory(LPCTSTR lpszName, LPCTSTR lpszContextName, UINT uiContextID,
                                            int nColor, UINT uiSmallImagesResID = 0, UINT uiLargeImagesResID = 0,
                                            CSize sizeSmallImage = CSize(0, 0), CSize sizeLargeImage = CSize(0, 0),
                                            CRuntimeClass* pRTI = nullptr);
    CVizoRibbonMainPanel* AddMainCategory(LPCTSTR lpszName, UINT uiSmallImagesResID = 0, UINT uiLargeImagesResID = 0,
                                          CSize sizeSmallImage = CSize(0, 0), CSize sizeLargeImage = CSize(0, 0),
                                          CRuntimeClass* pRTI = nullptr);
    CVizoRibbonPanel* AddBackstageCategory(LPCTSTR lpszName, UINT uiSmallImagesResID = 0,
                                           CSize sizeSmallImage = CSize(0, 0), CRuntimeClass* pRTI = nullptr);
    BOOL RemoveCategory(int nIndex);
    void RemoveAllCategories();
    int GetCategoryCount() const { return static_cast<int>(m_arCategories.size()); }
    CVizoRibbonCategory* GetCategory(int nIndex) const;
    int GetCategoryIndex(const CVizoRibbonCategory* pCategory) const;
    int GetVisibleCategoryCount() const;
    CVizoRibbonCategory* GetActiveCategory() const { return m_pActiveCategory; }
    CVizoRibbonCategory* GetMainCategory() const { return m_pMainCategory; }
    CVizoRibbonCategory* GetBackstageCategory() const { return m_pBackstageCategory; }
    int GetContextCategoryCount() const;
    void ShowContextCategories(UINT uiContextID, BOOL bShow = TRUE);
    BOOL HideAllContextCategories();
    int GetVisibleContextCount() const;
    void GetVisibleContextIDs(std::vector<UINT>& arIDs) const;
    CVizoRibbonContextCaption* FindContextCaption(UINT uiContextID) const;
    int GetContextColor(UINT uiContextID) const;
    BOOL GetContextName(UINT uiContextID, CString& strName) const;
    // The caption text of a context (the same as GetContextName).
    BOOL GetContextCaption(UINT uiContextID, CString& strCaption) const { return GetContextName(uiContextID, strCaption); }
    // How many tabs belong to a context.
    int HasContextCategories() const;
    // The group with that key in the tab with that key (-1: any tab).
    CVizoRibbonPanel* FindPanelByKeys(int nTabKey, int nGroupKey) const { return FindPanel(nTabKey, nGroupKey); }
    // Every command id of the bar: the stand-alone categories, the tabs
    // (print preview's when asked) and, with bAll, the quick access toolbar
    // and the tab row; each id once.
    void GetAllCommands(CList<UINT, UINT>& lstCommands, BOOL bAll = TRUE, BOOL bIncludePrintPreview = FALSE) const;
    // Asked when a customisation record makes a copy of a built-in group:
    // TRUE gives the copy the record's key. An application overrides it.
    virtual BOOL KeepRecordKeyOnCopy(CVizoRibbonPanel* /*pCopy*/) { return FALSE; }
    // Ends any mouse or key tracking: popups closed, timers stopped, no
    // element hot or pressed.
    void ResetTrackingState();
    BOOL IsNoActiveCategory() const { return m_bNoActiveCategory; }
    // Shown, unmasked and not hidden by the customisation.
    BOOL IsCategoryShown(const CVizoRibbonCategory* pCategory) const;
    // The categories in display order (the customisation's when it gives one).
    void GetCategoriesInDisplayOrder(std::vector<CVizoRibbonCategory*>& arCategories) const;

    // ---- application button, tab row, caption elements ----
    void SetApplicationButton(CVizoRibbonMainButton* pButton, CSize sizeButton);
    // The bar deletes its application button (one a description made).
    void SetAutoDestroyMainButton(BOOL bSet) { m_bAutoDestroyMainButton = bSet; }
    CVizoRibbonMainButton* GetMainButton() const { return m_pMainButton; }
    void AddToTabs(CVizoBaseRibbonElement* pElement);
    void RemoveAllFromTabs();
    CVizoRibbonTabsGroup* GetTabsGroup() const { return m_pTabElements; }
    CVizoRibbonButtonsGroup* GetTabRowGroup() const { return m_pTabRowGroup; }
    CVizoRibbonQuickAccessToolbar* GetQuickAccessToolbar() const { return m_pQAToolbar; }
    // Owned caption elements, placed at the caption's right or left.
    void AddCaptionElement(CVizoBaseRibbonElement* pElement, BOOL bLeftAligned = FALSE);
    void RemoveAllCaptionElements();
    int GetCaptionElementCount() const { return static_cast<int>(m_arCaptionElements.size()); }
    CVizoRibbonCaptionButton* GetCaptionButton(int nIndex) const;
    BOOL AreCaptionButtonsShown() const;
    CVizoRibbonBackstageCloseButton* GetBackstageCloseButton() const { return m_pBackstageCloseButton; }
    void SetMDIChildButtonsWindow(CWnd* pWnd);

    // ---- lookup ----
    CVizoBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bExcludeQAT = FALSE,
                                     BOOL bNonCustomOnly = FALSE) const;
    CVizoRibbonPanel* FindPanel(int nCategoryNumber, int nPanelKey) const;
    // The elements with the command, in the order they were added.
    void GetElementsByID(UINT uiCmdID, CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                         BOOL bIncludeFloaty = FALSE) const;
    void GetElementsByName(LPCTSTR lpszName, CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                           DWORD dwFlags = 0) const;
    void GetItemIDsList(std::list<UINT>& lstItems, BOOL bHiddenOnly = FALSE, BOOL bIncludePrintPreview = FALSE) const;
    // Forgets an element that is being deleted (hot, pressed).
    void OnElementDeleted(CVizoBaseRibbonElement* pElement);

    // ---- options ----
    void EnableToolTips(BOOL bEnable = TRUE, BOOL bEnableDescr = TRUE);
    // Stores the help button's switch, its tooltip and the commands it answers.
    void EnableHelp(BOOL bEnable = TRUE, LPCTSTR lpszToolTipPrompt = nullptr, const std::list<UINT>* plstCommands = nullptr)
    {
        m_bHelpEnabled = bEnable;
        m_strHelpToolTipPrompt = lpszToolTipPrompt != nullptr ? lpszToolTipPrompt : L"";
        m_lstHelpCommands.clear();
        if (plstCommands != nullptr)
            m_lstHelpCommands = *plstCommands;
    }
    BOOL IsHelpEnabled() const { return m_bHelpEnabled; }
    CVizoBaseRibbonElement* GetSearchBox() const { return m_pSearchBox; }
    BOOL IsToolTipEnabled() const { return m_bToolTip; }
    BOOL IsToolTipDescrEnabled() const { return m_bToolTipDescr; }
    void SetTooltipFixedWidth(int nWidthRegular, int nWidthLargeImage);
    void SetAltHoldDelay(int nDelay) { m_nAltHoldDelay = nDelay; }
    void SetScenicLook(BOOL bSet, BOOL bRecalc) override;
    // Forced Scenic look, else backstage print preview, else the explicit
    // choice, else the manager's answer.
    BOOL IsScenicLook() const;
    void SetQuickAccessToolbarOnTop(BOOL bOnTop) { m_bQuickAccessToolbarOnTop = bOnTop; }
    BOOL IsQuickAccessToolbarOnTop() const { return m_bQuickAccessToolbarOnTop; }
    void SetTabsRowImagesWhiteMode(int nMode) { m_nTabsRowImagesMode = nMode; }
    void SetPopupMenuImagesWhiteMode(int nMode) { m_nPopupMenuImagesMode = nMode; }
    void SetQATImagesWhiteMode(int nMode) { m_nQATImagesMode = nMode; }
    void SetCaptionImagesWhiteMode(int nMode) { m_nCaptionImagesMode = nMode; }
    int GetTabsRowImagesWhiteMode() const { return m_nTabsRowImagesMode; }
    int GetPopupMenuImagesWhiteMode() const { return m_nPopupMenuImagesMode; }
    int GetQATImagesWhiteMode() const { return m_nQATImagesMode; }
    int GetCaptionImagesWhiteMode() const { return m_nCaptionImagesMode; }
    void SetToolTipFooter(BOOL bOn, LPCTSTR lpszText, const std::list<UINT>* pIDs = nullptr);
    void SetModesMask(DWORD dwMask) { m_dwModesMask = dwMask; }
    DWORD GetModesMask() override { return m_dwModesMask; }
    CSize GetExtraSpacing() const { return CSize(m_nExtraSpacingH, m_nExtraSpacingV); }
    BOOL IsStatusBarKind() const;
    BOOL IsInDialog() const { return m_bIsInDialog; }
    BOOL IsInDialogBar() const { return m_bIsInDialogBar; }
    // The element's auto-hide popup bar when the bar is shown there.
    BOOL IsAutoHideCollapsed() const;
    BOOL AreTabsHidden() const;
    BOOL IsCategoryAreaShown() const;

    // ---- layout results ----
    int GetTabsHeight() const { return m_nTabsHeight; }
    int GetCategoryHeight() const { return m_nCategoryHeight; }
    int GetTabTextHeight() const { return m_nTabTextHeight; }
    int GetTabTruncatePercent() const { return m_nTabTruncatePercent; }
    CRect GetCaptionRect() const { return m_rectCaption; }
    CRect GetCaptionTextRect() const { return m_rectCaptionText; }
    CRect GetSysIconRect() const { return m_rectSysIcon; }
    CRect GetTabRowRect() const { return m_rectTabRow; }
    int GetTabsBottom() const { return m_nTabsBottom; }
    BOOL IsTransparentCaption() const { return m_bIsTransparentCaption; }

    // ---- the bar shown in a popup (auto-hide) ----
    // The popup bar that shows the ribbon; null while it shows in its own window.
    CVizoRibbonPanelMenuBar* GetPopupBar() const { return m_pAutoHidePopupBar; }
    void SetPopupBar(CVizoRibbonPanelMenuBar* pBar) { m_pAutoHidePopupBar = pBar; }
    // The popup bar's mouse, in the bar's client coordinates.
    void OnMouseMoveInPopup(CPoint point) { OnMouseMove(0, point); }
    CVizoBaseRibbonElement* OnLButtonDownInPopup(CPoint point);
    void OnLButtonUpInPopup(CPoint point) { OnLButtonUp(0, point); }
    // The element whose tooltip shows; null forgets it.
    void SetToolTipElement(CVizoBaseRibbonElement* pElement) { m_pToolTipElement = pElement; }
    DWORD GetApplicationModes() const { return m_dwModesMask; }
    // The user's name for a panel from the customisation; FALSE for none.
    BOOL GetCustomPanelName(CVizoRibbonPanel* pPanel, CString& strName) const;

    // ---- checks ----
    // One parent per element, copies point to roots, a visible active
    // category or none. Writes the first fault found.
    BOOL CheckInvariants(CString* pstrFault = nullptr) const;

    // ---- what the frames call (VizoRibbonBarFrame.cpp) ----
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    // TRUE only for the ribbon-style caption bar of a frame without a ribbon.
    virtual BOOL IsCaptionBar() const { return FALSE; }
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    BOOL IsMinimized() const { return (m_dwHideFlags & 1u) != 0; }
    BOOL CanMinimize() const { return m_bCanMinimize; }
    BOOL IsKeyTipMode() const { return m_bKeyTipMode; }
    // Alt (18) or F10 (121) arm the key tips; TRUE when taken. The
    // backstage view swallows both.
    virtual BOOL TranslateSysKeyDown(CFrameWnd* pFrame, UINT nKey, UINT nFlags);
    // TRUE when it took the release (the key it armed): key-tip mode starts.
    virtual BOOL TranslateSysKeyUp(CFrameWnd* pFrame, UINT nKey);
    virtual void HideKeyTips() { HideKeyTipWindows(); }
    // Leaves key-tip mode; with the flag the frame takes the focus.
    virtual void DeactivateKeyboardFocus(BOOL bSetFocus = TRUE);
    // The frame was deactivated: key tips, their timer, the tooltip and
    // the highlighted and pressed elements go.
    virtual void OnFrameDeactivated();
    virtual void HideToolTip();
    // Whether the frame's caption is drawn active; redraws with the frame.
    virtual void SetActiveCaption(BOOL bActive);
    BOOL IsActiveCaption() const { return m_bActiveCaption; }
    // Toggles the minimized state and tells the frame
    // (DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE, wParam = minimized).
    virtual void ToggleMimimizeState();
    // TRUE when it made the backstage view (the frame positions it).
    virtual BOOL OpenBackstageView();
    // An Alt+key mnemonic of a tab or the application button.
    virtual BOOL TranslateMnemonic(UINT /*nKey*/) { return FALSE; }
    void SetInputMode(DWORD dwMode) override { m_dwInputMode = dwMode; }
    DWORD GetInputMode() const { return m_dwInputMode; }
    // Re-measures and lays out; bNotify also lets the frame re-lay out.
    void ForceRecalcLayout() override { ForceRecalcLayout(TRUE); }
    virtual void ForceRecalcLayout(BOOL bNotify);
    // Help id of the element whose help is pending; 0 for none.
    UINT GetPendingHelpID() const { return m_nPendingHelpID; }

    BOOL m_bBackstageMode = FALSE;
    BOOL m_bOpenBackstageAfterLoad = FALSE;
    // The frame comes back maximized (read when its placement is restored).
    BOOL m_bMaximizeFrameOnRestore = FALSE;
    BOOL m_bCanMinimize = TRUE;
    UINT m_nPendingHelpID = 0;
    int m_nRibbonHeight = 0; // 0: measured
    class CVizoRibbonCaptionMDITabs* m_pCaptionMDITabs = nullptr;
    class CVizoRibbonBackstageView* m_pBackstageView = nullptr;
    // Run-time class of the backstage view (null: CVizoRibbonBackstageView).
    CRuntimeClass* m_pBackstageViewClass = nullptr;

    BOOL m_bReplaceFrameCaption = FALSE;
    // The caption is drawn on glass.
    BOOL m_bIsTransparentCaption = FALSE;
    // Option bits: 1 minimised; 2 collapsed because the frame is too small.
    DWORD m_dwHideFlags = 0;
    BOOL m_bForceScenicLook = FALSE;
    int m_nScenicLook = -1; // -1: no explicit choice
    // The keyboard is navigating the tabs (focus counts only then).
    BOOL m_bTabsFocused = FALSE;
    // Opacity 0-100 of the separators between category tabs.
    int m_nTabSeparatorOpacity = 0;
    BOOL m_bQATInCaption = FALSE;
    BOOL m_bCaptionMDITabsVisible = FALSE;
    // QAT above the ribbon and the caption replaced (or forced by m_bQATInCaption).
    BOOL IsQATInCaption() const { return m_bQATInCaption || (m_bQuickAccessToolbarOnTop && m_bReplaceFrameCaption); }
    BOOL IsCaptionMDITabsVisible() const { return m_bCaptionMDITabsVisible; }
    // The caption-layout query: TRUE left-aligns the title.
    virtual BOOL IsCaptionLeftAligned() const { return FALSE; }
    // Draws the frame's icon into the caption-icon rectangle and gives it
    // back; an empty rectangle when there is none.
    virtual void DrawCaptionIcon(CRect& rectIcon, CDC* pDC, BOOL bActive, BOOL bOnGlass);
    BOOL m_bCaptionIcon = FALSE; // the caption option that asks for the icon

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ClearElementStates();

    // Message handlers.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnToolTipText(NMHDR* pNMH, LRESULT* pResult);
    LRESULT OnEraseChildControlBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenPinnedFile(WPARAM wParam, LPARAM lParam);
    LRESULT OnPostRecalcLayout(WPARAM wParam, LPARAM lParam);

    // Layout steps.
    void MeasureHeights(CDC* pDC);
    void LayoutTabs(const CRect& rectClient, int nTabsTop, int nTabsBottom, int nTabsPart, int nMainButtonWidth);
    int PlaceCaptionElements(int nLimit, int x, int nTop, CSize sizeCell, int nGap, BOOL bLeft);
    void RepositionToolTips();
    // The element under the point outside the panels; the active category
    // answers for its panels.
    CVizoBaseRibbonElement* HitTestNoPanels(CPoint point) const { return HitTest(point, FALSE, FALSE); }
    void RedrawElement(CVizoBaseRibbonElement* pElement, BOOL bNow = TRUE);
    // The window that receives the bar's notifications: the owner (in a
    // dialog) or parent frame.
    CWnd* GetNotifyWnd() const;
    // Activates the first shown category; FALSE when there is none.
    BOOL ActivateFirstShownCategory();
    CRect GetCaptionHitRect() const;
    // The active category counts as an accessibility child.
    BOOL IsCategoryShownForAcc() const;

    // ---- sizes and layout results ----
    int m_nHeight = 0;
    int m_nTabsHeight = 0;
    int m_nCategoryHeight = 0;
    int m_nSpare = 0;
    BOOL m_bTabTextHeightMeasured = FALSE;
    int m_nTabTextHeight = 0;
    BOOL m_bRecalcCategoryHeight = TRUE;
    BOOL m_bRecalcCategoryWidth = TRUE;
    int m_nCaptionHeight = 0;
    CRect m_rectCaption;
    CRect m_rectCaptionText;
    CRect m_rectSysIcon;
    int m_nTabTruncatePercent = 0;
    int m_nTabsBottom = 0;
    CRect m_rectSysButtons;
    CRect m_rectBackstageTabArea;
    CRect m_rectTabRow;
    int m_nMDITabsLineY = -1;

    // ---- fonts ----
    HFONT m_hBarFont = nullptr;
    HFONT m_hBoldFont = nullptr;
    HFONT m_hUnderlineFont = nullptr;

    // ---- categories ----
    std::vector<CVizoRibbonCategory*> m_arCategories;
    CVizoRibbonCategory* m_pActiveCategory = nullptr;
    int m_nNextCategoryNumber = 1;
    CVizoRibbonCategory* m_pMainCategory = nullptr;
    CVizoRibbonCategory* m_pBackstageCategory = nullptr;
    CVizoRibbonCategory* m_pPrintBackstageCategory = nullptr;
    BOOL m_bNoActiveCategory = FALSE;
    UINT m_uiActiveContext = 0;

    // ---- main button ----
    CVizoRibbonMainButton* m_pMainButton = nullptr;
    BOOL m_bAutoDestroyMainButton = FALSE;
    CSize m_sizeMainButton;

    // ---- hot and pressed ----
    CVizoBaseRibbonElement* m_pHighlighted = nullptr;
    CVizoBaseRibbonElement* m_pPressed = nullptr;
    BOOL m_bTracked = FALSE;
    BOOL m_bElementCancelledClick = FALSE;
    BOOL m_bAutoRepeat = FALSE;
    int m_nAutoRepeatDelay = 100;

public:
    // Set by an element during its button handling: the bar then neither
    // marks it pressed nor releases it.
    void CancelClick() { m_bElementCancelledClick = TRUE; }
    CVizoBaseRibbonElement* GetHighlighted() const { return m_pHighlighted; }
    CVizoBaseRibbonElement* GetPressed() const { return m_pPressed; }
    CVizoToolTipCtrl* GetToolTip() const { return m_pToolTip; }

public:
    // ---- options (read by the elements and containers) ----
    BOOL m_bQuickAccessToolbarOnTop = TRUE;
    BOOL m_bToolTip = TRUE;
    BOOL m_bToolTipDescr = TRUE;
    int m_nTooltipWidthRegular = 210;
    int m_nTooltipWidthLargeImage = 318;
    BOOL m_bIsInDialogBar = FALSE;
    BOOL m_bIsInDialog = FALSE;
    BOOL m_bGrayDisabledImages = FALSE;
    double m_dblImageScale = 1.0;
    int m_nTabsRowImagesMode = 0;
    int m_nPopupMenuImagesMode = 0;
    int m_nQATImagesMode = 0;
    int m_nCaptionImagesMode = 0;
    BOOL m_bScenicLookSet = FALSE;
    BOOL m_bBackstageViewForMainButton = FALSE;
    BOOL m_bBackstageItemOption = TRUE;
    BOOL m_bSearchHiddenCategories = TRUE;
    int m_nSearchResultLimit = 5;
    BOOL m_bSearchOption = FALSE;
    DWORD m_dwModesMask = 0xFFFFFFFFu;
    int m_nExtraSpacingH = 0;
    int m_nExtraSpacingV = 0;
    int m_nExtraSpacingCaption = 1;
    BOOL m_bRemoveFrameMenu = TRUE;
    BOOL m_bToolTipFooter = FALSE;
    CString m_strToolTipFooter;
    std::list<UINT> m_lstToolTipFooterIDs;
    int m_nToolTipFooterElementID = 0;
    BOOL m_bHelpEnabled = FALSE;
    CString m_strHelpToolTipPrompt;
    std::list<UINT> m_lstHelpCommands;
    // The images of the panels' collapsed buttons, by panel index.
    CVizoToolBarImages m_PanelImages;
    // The command search's settings (the box comes with the element kinds).
    BOOL m_bCommandSearch = FALSE;
    CString m_strSearchLabel;
    CString m_strSearchPrompt;
    CString m_strSearchKeys;
    CString m_strSearchText;
    int m_nSearchWidth = -1;

    // ---- modes ----
    int m_nBackstagePrintWidth = 0;
    BOOL m_bTabsRowIsCaption = FALSE;
    BOOL m_bFrameMaximized = FALSE;
    // The frame's window size at the last layout; a change collapses or restores.
    CSize m_sizeFrameSeen;
    BOOL m_bForceRedraw = FALSE;

    // ---- key tips ----
    int m_nBackstageTabOffset = 0;
    BOOL m_bBackstagePageCaptions = FALSE;
    int m_nBackstageTransitionEffect = 0;
    int m_nBackstageTransitionTime = 300;

    // ---- owned sub-objects ----
    CVizoRibbonButtonsGroup* m_pTabRowGroup = nullptr;
    CVizoToolTipCtrl* m_pToolTip = nullptr;
    CVizoRibbonBackstageCloseButton* m_pBackstageCloseButton = nullptr;
    CVizoToolBarImages* m_pCaptionButtonImages = nullptr;
    CVizoToolBarImages* m_pBackgroundImage = nullptr;
    CVizoToolBarImages* m_pBackgroundImagePrepared = nullptr;
    CVizoRibbonCaptionButton* m_pCaptionButtons[3] = {nullptr, nullptr, nullptr};
    std::vector<CVizoBaseRibbonElement*> m_arCaptionElements;
    std::list<CVizoBaseRibbonElement*> m_lstLeftCaptionElements;
    int m_nLeftCaptionElementsPlaced = 0;
    CVizoBaseRibbonElement* m_pAutoHideButton = nullptr;
    std::vector<CVizoRibbonContextCaption*> m_arContextCaptions;
    CVizoRibbonQuickAccessToolbar* m_pQAToolbar = nullptr;
    CVizoRibbonTabsGroup* m_pTabElements = nullptr;
    CString m_strPinnedFile;
    CVizoBaseRibbonElement* m_pSearchBox = nullptr;
    CVizoBaseRibbonElement* m_pToolTipElement = nullptr;

    DWORD m_dwInputMode = 0;
    UINT m_nKeyArmed = 0; // the system key whose release starts key tips
    BOOL m_bKeyTipMode = FALSE;
    BOOL m_bKeyTipsShown = FALSE;
    BOOL m_bToolTipShown = FALSE;
    BOOL m_bActiveCaption = TRUE;

    friend class CVizoRibbonCmdUI;
    friend class CVizoRibbonCustomizationData; // gives back the user tabs' keys

public:
    // --- r3keys: keys, key tips, context menus, state, modes ---
public:
    // ---- keyboard and key tips (VizoRibbonBarKeys.cpp) ----
    // Key tips of the top level (null) or of a category, panel or menu
    // shown from an element; FALSE when none can show.
    virtual BOOL ShowKeyTips(CObject* pParent = nullptr, BOOL bSetFocus = TRUE);
    virtual void CloseKeyTips(BOOL bRestoreFocus = TRUE);
    // TRUE when the typed key went to a key tip.
    virtual BOOL ProcessKeyTipChar(UINT nKey);
    // Alt held with a key, from the frame; TRUE when taken.
    virtual BOOL ProcessSysKey(UINT nKey);
    // Tab, Enter, Space and the arrows move among the visible elements.
    virtual BOOL NavigateByKey(UINT nKey);
    // The character a key stands for in key tips (in and out).
    virtual void TranslateKeyTipChar(UINT& nKey);
    // Alt and F10 from the frame (TranslateSysKeyDown and Up pass them on):
    // TRUE when the key was taken.
    BOOL OnSysKeyDown(CFrameWnd* pFrame, UINT nKey, UINT nFlags);
    BOOL OnSysKeyUp(CFrameWnd* pFrame, UINT nKey);
    // Every element with the command takes the keys; TRUE when any did.
    BOOL SetElementKeys(UINT uiCmdID, LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys = nullptr);
    virtual void SetPrintPreviewKeys(CVizoRibbonPanel* pPrintPanel, CVizoRibbonPanel* pZoomPanel,
                                     CVizoRibbonPanel* pPreviewPanel);
    // The elements that keyboard navigation and key tips walk, in order.
    virtual void GetVisibleElements(CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements);
    // Raises the focus event for the element; its child id or -1.
    int AnnounceElementFocus(CVizoBaseRibbonElement* pElement);
    void EnableKeyTips(BOOL bEnable = TRUE) { m_bKeyTipsEnabled = bEnable; }
    BOOL IsKeyTipEnabled() const { return m_bKeyTipsEnabled; }
    void SetKeyboardNavigationLevel(CObject* pLevel, BOOL bSetFocus = TRUE) { ShowKeyTips(pLevel, bSetFocus); }
    int GetKeyboardNavigationLevel() const { return m_nKeyTipLevel; }
    CObject* GetKeyboardNavLevelParent() const { return m_pKeyTipParent; }
    CObject* GetKeyboardNavLevelCurrent() const { return m_pKeyTipReturn; }
    const CString& GetKeyTipTyped() const { return m_strKeyTipTyped; }
    int GetKeyTipCount() const { return static_cast<int>(m_arKeyTips.size()); }
    CVizoRibbonKeyTip* GetKeyTip(int i) const
    {
        return i >= 0 && i < GetKeyTipCount() ? m_arKeyTips[static_cast<size_t>(i)].get() : nullptr;
    }
    BOOL IsCollectingKeyTipElements() const { return m_bCollectingKeyTipElements; }

    // ---- context menus (VizoRibbonBarMenus.cpp) ----
    virtual BOOL OnShowContextMenu(CWnd* pWnd, int x, int y, CVizoBaseRibbonElement* pHit);
    virtual void OnBeforeShowContextMenu(class CVizoPopupMenu* /*pMenu*/) {}
    virtual BOOL ShowQATCustomizeMenu(CWnd* pWnd, int x, int y, CVizoBaseRibbonElement* pHit);
    virtual BOOL OnBeforeShowPaletteContextMenu(CVizoBaseRibbonElement* pHit, HMENU hMenu);
    virtual void ShowEditContextMenu(CWnd* pEdit, int x, int y);
    virtual LRESULT ShowSysMenu(const CPoint& point);
    void SendDockPointNotification(CWnd* pWnd, int x, int y) override;
    BOOL IsQATCustomizeMenuMode() const { return m_bQATCustomizeMenuMode; }
    BOOL IsContextMenuRunning() const { return m_bContextMenuRunning; }
    void SetNativeSystemMenu(BOOL bNative) { m_bNativeSystemMenu = bNative; }

    // ---- state and customisation hand-over (VizoRibbonBarState.cpp) ----
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    // The registry key of the state: "%sZUZRibbonBar-%d" (and the extra id
    // in hexadecimal when it is not -1).
    CString GetStateKeyName(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    void EnableCustomization(BOOL bEnable, const CVizoRibbonCustomizationLabels* pLabels = nullptr);
    BOOL IsCustomizationEnabled() const { return m_bCustomizationEnabled; }
    virtual void ApplyCustomizationData(CVizoRibbonCustomizationData& data);
    // The customisation record may take a parsed document: TRUE.
    virtual BOOL DefaultTrueOptionH(class CVizoRibbonCustomizationInfo* /*pInfo*/) { return TRUE; }
    void ResetCustomizationState(BOOL bKeep);
    CVizoRibbonCustomizationData* GetCustomizationData() const { return m_pCustomizationData.get(); }
    const CVizoRibbonCustomizationLabels& GetCustomizationLabels() const { return m_CustomizationLabels; }
    // The images the user may give commands of user groups.
    CVizoToolBarImages* GetCustomizationSmallImages() { return &m_CustomizationSmallImages; }
    int GetCustomizationVersion() const { return m_nCustomizationVersion; }
    void SetCustomizationVersion(int nVersion) { m_nCustomizationVersion = nVersion; }
    void SetQuickAccessDefaultState(const class CVizoRibbonQATDefaultState& state);
    void SetQuickAccessCommands(const CList<UINT, UINT>& lstCommands, BOOL bRecalcLayout = TRUE);
    void GetQuickAccessCommands(CList<UINT, UINT>& lstCommands);
    void PostQuickAccessCommands(const CList<UINT, UINT>& lstCommands, BOOL bQATOnTop);

    // ---- modes (VizoRibbonBarModes.cpp) ----
    // Minimise: the active category shows or hides its elements.
    void ToggleMinimizeState();
    virtual void EnableMinimizeButton(BOOL bEnable = TRUE, BOOL bRecalcLayout = TRUE);
    BOOL IsMinimizeButtonEnabled() const { return m_bMinimizeButton; }
    // Collapses the ribbon below 300 x 250 pixels of frame.
    virtual void AdjustToFrameSize(int cx, int cy);
    BOOL IsCollapsedForSmallFrame() const { return (m_dwHideFlags & 2u) != 0; }
    void SetAutoHideMode(BOOL bOn);
    BOOL IsAutoHideMode() const { return m_bAutoHideMode; }
    // The background image list as the application fills it; the look
    // prepares the copy that is drawn from it.
    CVizoToolBarImages& GetBackgroundImage() { return *m_pBackgroundImage; }
    BOOL ShowAutoHidePopup(BOOL bShow);
    void SetAutoHidePopupBar(class CVizoRibbonPanelMenuBar* pBar);
    class CVizoRibbonPanelMenuBar* GetAutoHidePopupBar() const { return m_pAutoHidePopupBar; }
    BOOL IsShownInAutoHidePopup() const { return m_pAutoHidePopupBar != nullptr; }
    // The client area the ribbon is laid out and painted in: its auto-hide
    // popup's while shown there, else its own.
    void GetShownClientRect(CRect& rect) const;
    virtual BOOL OnBeforeShowBackstageView();
    virtual BOOL OnBeforeShowMainPanel();
    virtual void SetBackstageMode(BOOL bOn = TRUE);
    BOOL ShowBackstageView(int nPage = -1);
    BOOL ShowPrintBackstage();
    BOOL IsBackstagePrintPreviewMode() const { return m_bBackstagePrintPreview; }
    int GetBackstagePageToOpen() const { return m_nBackstagePageToOpen; }
    void SetDefaultBackstagePage(int nPage) { m_nDefaultBackstagePage = nPage; }
    void EnablePrintPreview(BOOL bEnable = TRUE);
    BOOL IsPrintPreviewEnabled() const { return m_bPrintPreviewEnabled; }
    virtual CVizoRibbonCategory* AddPrintPreviewCategory();
    CVizoRibbonCategory* GetPrintPreviewCategory() const { return m_pPrintPreviewCategory; }
    void SetPrintPreviewMode(BOOL bOn = TRUE);
    BOOL IsPrintPreviewMode() const { return m_bPrintPreviewMode; }
    virtual void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr);
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetMDIChildButtonCount() const { return m_nMDIChildButtons; }
    void SetShowKeyTipsAfterRelayout(BOOL bShow) { m_bShowKeyTipsAfterRelayout = bShow; }

protected:
    // Handlers of the messages above, called from the bar's window
    // procedure; TRUE when the message was theirs.
    BOOL OnKeysMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    BOOL OnModesMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // A glass caption's hit testing, sizing cursor, system commands and hiding.
    BOOL OnGlassCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // The strip along the top of a glass caption that sizes the frame, in screen coordinates.
    CRect GetGlassSizingStrip() const;
    BOOL PreTranslateKeyTipKey(MSG* pMsg);
    void DeleteKeyTips();
    void RefreshKeyTips();
    void ShowKeyTipsOfLevel();
    CWnd* GetKeyTipOwner() const;
    BOOL CanShowContextMenu() const;
    void HideKeyTipWindows();
    void AdoptKeyTips(CVizoRibbonKeyTipArray& arTips);
    void SetKeyTipLevel(int nLevel);
    void ActivateFirstCustomizedCategory();
    void OnUpdateQATItems();
    LRESULT OnPostRecalcLayoutModes(WPARAM wParam);

public:
    // Key tips.
    std::vector<std::unique_ptr<CVizoRibbonKeyTip>> m_arKeyTips;
    int m_nKeyTipLevel = -1;          // -1 off, 0 top level, 1 a category, panel or menu
    CObject* m_pKeyTipReturn = nullptr; // shown again on Esc
    CObject* m_pKeyTipParent = nullptr; // whose tips are shown
    CString m_strKeyTipTyped;
    BOOL m_bAltHoldArmed = FALSE;
    int m_nAltHoldDelay = 200;
    BOOL m_bKeyTipsEnabled = TRUE;
    BOOL m_bDontShowKeyTipsOnFocus = FALSE;
    BOOL m_bCollectingKeyTipElements = FALSE;
    int m_nLastAnnouncedChild = -1;
    // Menus.
    BOOL m_bContextMenuRunning = FALSE;
    BOOL m_bQATCustomizeMenuMode = FALSE;
    BOOL m_bNativeSystemMenu = FALSE;
    // The menu being tracked (tests read it while it is open).
    HMENU m_hLastContextMenu = nullptr;
    // State and customisation.
    std::unique_ptr<CVizoRibbonCustomizationData> m_pCustomizationData = std::make_unique<CVizoRibbonCustomizationData>();
    CVizoRibbonCustomizationLabels m_CustomizationLabels;
    CVizoToolBarImages m_CustomizationSmallImages;
    CVizoToolBarImages m_CustomizationLargeImages;
    BOOL m_bCustomizationEnabled = FALSE;
    int m_nCustomizationVersion = 0;
    std::vector<UINT> m_lstPendingQATCommands;
    // Modes.
    BOOL m_bMinimizeButton = FALSE;
    BOOL m_bAutoHideMode = FALSE;
    class CVizoRibbonPanelMenuBar* m_pAutoHidePopupBar = nullptr;
    BOOL m_bBackstagePrintPreview = FALSE;
    int m_nBackstagePageToOpen = -1;
    int m_nDefaultBackstagePage = -1;
    BOOL m_bPrintPreviewEnabled = TRUE;
    BOOL m_bPrintPreviewMode = FALSE;
    CVizoRibbonCategory* m_pPrintPreviewCategory = nullptr;
    CVizoRibbonCategory* m_pPrintPreviewSavedCategory = nullptr;
    std::vector<int> m_arPrintPreviewHidden;
    BOOL m_bMaximizeMode = FALSE;
    int m_nMDIChildButtons = 0;
    BOOL m_bShowKeyTipsAfterRelayout = FALSE;
public:
    // --- end r3keys ---
    // --- r6back: the backstage view's hand-over ---
    int GetDefaultBackstagePage() const { return m_nDefaultBackstagePage; }
    // A page-only backstage dialog's left area, drawn in the caption band
    // in place of the left pane (0: the left pane's width).
    int m_nBackstageLeftAreaWidth = 0;
    // The caption band follows the page's horizontal scrolling.
    int m_nBackstageHorzOffset = 0;
    // The backstage view shows its horizontal scroll bar.
    BOOL m_bBackstageHorzScroll = FALSE;
    // --- end r6back ---
};

// Lets the toolkit's lower layers recognise ribbon bars; demos, tests and
// the application's start-up call it once.
void VIZORegisterRibbonServices();
