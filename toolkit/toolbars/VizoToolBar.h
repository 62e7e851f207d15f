// The toolbar: an ordered list of command buttons it owns, and everything
// the command bars of the toolkit share (menu bars, the bar inside each
// popup menu, drop-down, colour and palette bars derive from it). Buttons
// are laid out in rows, painted through the visual manager and updated
// from the command handlers at idle time. Process-wide: the shared image
// lists and sizes, the default image of each command, the toolbar
// settings, and the list of every toolbar whose window exists.
#pragma once

#include "VizoBaseToolBar.h"
#include "VizoControlBarImpl.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarServices.h"

#include "CmdUI.h"
#include "Collections.h"
#include "List.h"
#include "Map.h"

#include <vector>

// Window style of the bars the frames make (child, visible, clip
// siblings, tooltips, top alignment with a bottom border).
#define VIZO_DEFAULT_TOOLBAR_STYLE 0x50402808u
// The flat control style Create passes to CreateEx.
#define VIZO_TBSTYLE_FLAT 0x0800u
// The standard toolbar's control id.
#define VIZO_IDW_TOOLBAR 0xE800u

// Layout mode bits of CalcLayout.
#define VIZO_LM_STRETCH 0x01u
#define VIZO_LM_HORZ 0x02u
#define VIZO_LM_MRUWIDTH 0x04u
#define VIZO_LM_HORZDOCK 0x08u
#define VIZO_LM_VERTDOCK 0x10u
#define VIZO_LM_LENGTHY 0x20u
#define VIZO_LM_COMMIT 0x40u

// Rows of a bar are this far apart; a separator on a row break is a band
// this high across the bar.
#define VIZO_TOOLBAR_ROW_GAP 5
// The length a stretched bar asks for.
#define VIZO_TOOLBAR_STRETCH 0x7FFF

class CVizoPopupMenu;
class CToolTipCtrl;
class CVizoToolbarDropTarget;
class CVizoToolbarMenuButton;
class CCustomizeButton;
class CVizoToolBar;
class CVizoRegistry;
class COleDataObject;
class CMenu;

// The images a toolbar resource names (0: none). Normal 0 means the
// resource id itself.
struct CVizoToolBarInfo {
    UINT m_uiColdResID = 0;
    UINT m_uiHotResID = 0; // the normal images
    UINT m_uiDisabledResID = 0;
    UINT m_uiLargeColdResID = 0;
    UINT m_uiLargeHotResID = 0;
    UINT m_uiLargeDisabledResID = 0;
    UINT m_uiMenuResID = 0;
    UINT m_uiMenuDisabledResID = 0;
    HINSTANCE m_hInstance = nullptr;
};

// The command-update object of a toolbar button: m_pOther is the bar,
// m_nIndex the button.
class COldToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { EnableItem(bOn); }
    void SetCheck(int nCheck = 1) override { CheckItem(nCheck); }
    void SetRadio(BOOL bOn = TRUE) override { RadioItem(bOn); }
    void SetText(LPCTSTR lpszText) override { SetItemText(lpszText); }

    virtual void EnableItem(BOOL bOn);
    // 0 off, 1 checked, 2 indeterminate, above 2 checked.
    virtual void CheckItem(int nCheck);
    virtual void RadioItem(BOOL bOn);
    virtual void SetItemText(LPCTSTR lpszText);

private:
    CVizoToolBar* Bar() const;
    CVizoToolbarButton* Button() const;
};

class CVizoToolBar : public CVizoBaseToolBar, public IVizoToolBar {
    DECLARE_SERIAL(CVizoToolBar)
    friend class COldToolCmdUI;

public:
    CVizoToolBar();
    ~CVizoToolBar() override;

    CWnd* GetToolBarWnd() override { return this; }

    // ---- control-bar and window operations it overrides ----
    BOOL IsFloating() override { return m_bFloating; }
    BOOL IsFloating() const override { return m_bFloating; }
    BOOL CanBeClosed() const override { return !m_bPermament; }
    BOOL IsListedInBarMenu() const override { return FALSE; }
    // Stores the mask and marks the bar floatable.
    void SetEnabledAlignment(DWORD dwAlignment) override;
    CSize CalcDefaultSize() override { return CalcDefaultSize(-1, FALSE); }
    virtual CSize CalcDefaultSize(int nLength, BOOL bLengthIsHeight);
    void AdjustBarLayout() override;
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // CalcLayout with stretch and orientation, length -1.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DrawBar(CDC* pDC) override;
    // The size of the content laid out horizontally (or vertically).
    CSize GetExtraSize() const override;
    virtual CSize GetExtraSize(BOOL bVertical) const;
    void OnAfterFloat() override;
    BOOL OnDockedToBar(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;

    // ---- creation and loading ----
    // CreateEx with the flat control style and borders 1, 1, 1, 1.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = VIZO_DEFAULT_TOOLBAR_STYLE, UINT nID = VIZO_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = VIZO_TBSTYLE_FLAT,
                          DWORD dwStyle = VIZO_DEFAULT_TOOLBAR_STYLE, CRect rcBorders = CRect(1, 1, 1, 1),
                          UINT nID = VIZO_IDW_TOOLBAR);
    // Every button's image back to its command's default; not on a locked
    // bar.
    virtual void ResetAllImages();
    void RefreshButtonImages() override { ResetAllImages(); }
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                            UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    // Normal id 0: the resource id.
    virtual BOOL LoadToolBarWithImages(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                                       BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                                       UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    // Stops at the first named bitmap that fails (FALSE); lists loaded
    // before stay loaded.
    virtual BOOL LoadBitmapEx(CVizoToolBarInfo& params, BOOL bLocked = FALSE);
    // A toolbar resource (type 241): version, image width and height, item
    // count, the items (0: separator), all 16-bit. FALSE when it is missing
    // or damaged (count beyond the data, image side 0 or above 256).
    virtual BOOL LoadToolBar(UINT uiResID, CVizoToolBarInfo& params, BOOL bLocked = FALSE);
    BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                     UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0)
    {
        return LoadToolBarWithImages(uiResID, uiColdResID, uiMenuResID, bLocked, uiDisabledResID,
                                     uiMenuDisabledResID, uiHotResID);
    }
    // Replaces every button (the customise button stays last). Null ids:
    // the bar stays empty, TRUE.
    virtual BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);

    // ---- buttons ----
    // Takes ownership of the button; -1 or the count appends (before the
    // customise button). The index, or -1 (the caller keeps the button).
    virtual int InsertButton(CVizoToolbarButton* pButton, int iInsertAt = -1);
    // A plain button for the command (0: a separator); the index or -1.
    int InsertButton(UINT nCommand, int iInsertAt = -1);
    // A copy of the button's own class; deleted again on failure.
    virtual int InsertButtonCopy(const CVizoToolbarButton& button, int iInsertAt = -1);
    // Refused on an empty bar and at index 0.
    virtual int InsertSeparator(int iInsertAt = -1);
    // FALSE for a bad index and for the customise button.
    virtual BOOL RemoveButton(int iIndex);
    virtual void RemoveAllButtons();

    // ---- layout metrics ----
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL HasButtonExtraSize() const { return TRUE; }

    // Hooks (base answers).
    virtual void OnLargeIconsChanged(BOOL /*bLargeIcons*/) {}
    virtual BOOL IsOriginalStateChanged() const { return m_bResourceWasChanged; }
    BOOL WereResourceButtonsChanged() override { return m_bResourceWasChanged; }
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    virtual void GetInvalidateItemRect(int nIndex, LPRECT lpRect) const;
    virtual void SetButtonStyle(int nIndex, UINT nStyle);
    virtual BOOL AllowTextLabelsState() const { return TRUE; }
    virtual BOOL OnBeforeRemoveButton(CVizoToolbarButton* /*pButton*/, DROPEFFECT /*dropEffect*/) { return TRUE; }
    virtual BOOL CanRestoreOriginalState() const { return m_uiOriginalResID != 0; }
    virtual void OnReset() {}
    // Loads the command's resource text into the button; FALSE when none.
    virtual BOOL LoadButtonText(CVizoToolbarButton* pButton);
    virtual void OnFillBackground(CDC* /*pDC*/, CDC* /*pDCParent*/) {}
    void OnGlobalFontsChanged() override;
    virtual void LayoutButtons();
    virtual BOOL IsHideAllowedInCustomize() const { return FALSE; }
    // A bar that may hide buttons while customising hides the ones made
    // invisible in that mode; lists of the bar's buttons leave them out.
    BOOL IsButtonHiddenInCustomize(int iButton) const;
    // Opens the menu button at the index (toggling; -1 closes).
    virtual void DropDownMenu(int iIndex);
    virtual void OnChangeVisualManager();
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual BOOL DrawButton(CDC* pDC, CVizoToolbarButton* pButton, CVizoToolBarImages* pImages,
                            BOOL bHighlighted, BOOL bDrawDisabledImages);
    virtual void AdjustButtonImages(CVizoToolbarButton* /*pButton*/, CVizoToolBarImages*& /*pImages*/) {}
    virtual void DrawDragMarker(CDC* pDC);
    // The mnemonic map: the first "&" character of each shown text.
    virtual void RebuildAccelerationKeys();
    virtual CWnd* GetCommandTarget() const;
    virtual BOOL OnUserButtonClick(CVizoToolbarButton* /*pButton*/, BOOL /*bDelay*/) { return FALSE; }
    virtual BOOL AllowDisabledHighlight() const { return FALSE; }
    virtual BOOL IsListedInCustomizeSheet() const { return TRUE; }
    virtual BOOL KeepHotOnMouseLeave() const { return FALSE; }
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual BOOL ProcessKey(UINT /*nChar*/) { return FALSE; }
    virtual BOOL IsMenuMode() const { return m_bMenuMode; }
    virtual void CalcSeparatorRect(CVizoToolbarButton* pButton, CRect& rectSeparator, BOOL bHorz);
    virtual int CalcMaxButtonHeight();
    virtual BOOL AllowAltCustomization() const { return TRUE; }

    // ---- finding and changing buttons ----
    int GetCount() const { return static_cast<int>(m_Buttons.GetCount()); }
    CVizoToolbarButton* GetButton(int iIndex) const;
    const CObList& GetAllButtons() const { return m_Buttons; }
    const CObList& GetOrigButtons() const { return m_OrigButtons; }
    const CObList& GetOrigResetButtons() const { return m_OrigResetButtons; }
    // Commands of the buttons (0: separator or a bad index).
    UINT GetButtonCommand(int iIndex) const;
    int CommandToIndex(UINT nCommand, int iIndexStart = 0) const;
    int ButtonToIndex(const CVizoToolbarButton* pButton) const;
    CVizoToolbarButton* GetHighlightedButton() const { return GetButton(m_iHighlighted); }
    CVizoToolbarMenuButton* GetDroppedDownMenu(int* pIndex = nullptr) const;
    // Replaces the first (or every) button of the command by a copy.
    int ReplaceButton(UINT uiCmd, const CVizoToolbarButton& button, BOOL bAll = FALSE);
    UINT GetButtonStyle(int nIndex) const;
    CString GetButtonText(int nIndex) const;
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    void SetButtonTextAndImage(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage);
    // Invalidates the button's area; the button or null.
    CVizoToolbarButton* InvalidateButton(int nIndex);
    void RedrawCustomizeButton();

    virtual void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                       BOOL bQuickCustomize = TRUE);
    BOOL HasCustomizeButton() const { return m_pCustomizeBtn != nullptr; }
    CCustomizeButton* GetCustomizeButton() const { return m_pCustomizeBtn; }
    UINT GetCustomizeCommand() const;
    BOOL HasVisibleCustomizeButton() const;
    BOOL IsAddRemoveQuickCustomize() const { return m_bQuickCustomize; }
    void EnableTextLabels(BOOL bEnable = TRUE);
    BOOL AreTextLabels() const { return m_bTextLabels; }
    void SetLargeIconsAware(BOOL bAware) { m_bLargeIconsAreEnbaled = bAware; }
    BOOL IsLargeIconsAware() const { return m_bLargeIconsAreEnbaled; }
    void SetPaletteMode(BOOL bOn) { m_bPaletteMode = bOn; }
    BOOL IsPaletteMode() const { return m_bPaletteMode; }
    void SetPermament(BOOL bPermament) { m_bPermament = bPermament; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsUserDefinedToolbar() const;
    int GetResourceID() const { return static_cast<int>(m_uiOriginalResID); }
    int GetFirstImageIndex() const { return m_iImagesOffset; }
    void SetMaxStretchedLength(int nLength) { m_nMaxStretchedLength = nLength; }
    void SetLayoutLocked(BOOL bLocked) { m_bLayoutLocked = bLocked; }
    void SetRouteCommandsViaFrame(BOOL bValue) { m_bRouteCommandsViaFrame = bValue; }
    void SetDisableUnhandledChildren(BOOL bValue) { m_bDisableControlsIfNoHandler = bValue; }
    int GetHotIndex() const { return m_iHighlighted; }
    int GetPressedIndex() const { return m_iButtonCapture; }
    int GetSelectedIndex() const { return m_iSelected; }
    int GetDroppedDownIndex() const { return m_iDropDownIndex; }
    int GetDropIndex() const { return m_iDragIndex; }
    // Where the drop marker stands (empty while no drag is over the bar).
    CRect GetDropMarkerRect() const { return m_rectDrag; }

    // Sibling row link: nothing creates one, so these answer FALSE or do
    // nothing without it.
    BOOL IsSiblingOnSameDockBar() const;
    BOOL IsSiblingOnSameRow() const;
    void JoinSiblingRow();
    void SplitSiblingRow();

    // ---- sizes ----
    // The button size layout uses (current when asked and the bar follows
    // large icons), plus the theme's extra button size.
    CSize GetButtonSize() const { return GetFullButtonSize(TRUE); }
    CSize GetFullButtonSize(BOOL bCurrent = TRUE) const;
    CSize GetBarImageSize() const;
    CSize GetLockedButtonSize(BOOL bCurrent = TRUE) const
    {
        return bCurrent ? m_sizeCurButtonLocked : m_sizeButtonLocked;
    }
    CSize GetLockedImageSize(BOOL bCurrent = TRUE) const
    {
        return bCurrent ? m_sizeCurImageLocked : m_sizeImageLocked;
    }
    void SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL bDontScale = FALSE);

    // ---- layout ----
    // Marks row breaks so the buttons fit the width; the number of rows.
    int WrapButtons(int nWidth, int nMaxHeight = 0x7FFF, CDC* pDC = nullptr, int nColumnWidth = -1,
                    int nRowHeight = -1);
    void SizeToolBar(int nLength, BOOL bVert = FALSE);
    CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) { return CalcFixedLayout(bStretch, bHorz); }
    void FitToContent();

    // ---- painting ----
    BOOL IsButtonHighlighted(int iButton) const;
    CVizoToolBarImages* ChooseImages(CVizoToolBarImages& images, CVizoToolBarImages& imagesLocked,
                                     CVizoToolBarImages& largeImages, CVizoToolBarImages& largeImagesLocked);
    void ApplyRoundRegion();
    void RecolorImages();
    BOOL HasRoundRegion() const { return m_pRoundRegion != nullptr; }

    // ---- command-state update ----
    void UpdateButtonCmdUI(int nIndex);
    // Takes part in command updates: not a separator, not 0, not a system
    // or window-list command.
    static BOOL IsUpdatableCommand(const CVizoToolbarButton* pButton);

    // ---- consistency ----
    // The chevron is last; pressed, hot, selected, dropped-down and drop
    // indexes are valid or -1. FALSE with the first fault in the text.
    BOOL CheckInvariants(CString* pstrFault = nullptr) const;

    // ---- process-wide ----
    static const std::vector<CVizoToolBar*>& GetAllToolbars();
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    static BOOL SetSizes(SIZE sizeButton, SIZE sizeImage);
    static BOOL SetMenuSizes(SIZE sizeButton, SIZE sizeImage);
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static BOOL IsLargeIcons() { return m_bLargeIcons; }
    static BOOL SetUserImages(CVizoToolBarImages* pUserImages, BOOL bAdjustSize = FALSE);
    static CVizoToolBarImages* GetUserImages() { return m_pUserImages; }
    static CSize GetMenuImageSize();
    static CSize GetMenuButtonSize();
    static CSize GetButtonSizeBase() { return m_sizeButton; }
    static CSize GetImageSizeBase() { return m_sizeImage; }
    static CSize GetCurrentButtonSize() { return m_sizeCurButton; }
    static CSize GetCurrentImageSize() { return m_sizeCurImage; }
    static COLORREF GetToolbarTextColor();
    static void SetToolbarTextColor(COLORREF clr) { m_clrTextHot = clr; }
    static void AddCommandUsage(UINT uiCommand);
    static void AddBasicCommand(UINT uiCmd);
    static BOOL IsBasicCommand(UINT uiCmd) { return m_lstBasicCommands.Find(uiCmd) != nullptr; }
    static void SetBasicCommands(const CList<UINT, UINT>& lstCommands);
    static const CList<UINT, UINT>& GetBasicCommands() { return m_lstBasicCommands; }
    static BOOL IsCommandRarelyUsed(UINT uiCmd);
    static void CleanUpImages();
    static void SetAutoDisabledImages(BOOL bOn) { m_bAutoDisabledImages = bOn; }
    static BOOL IsAutoDisabledImages() { return m_bAutoDisabledImages; }
    static void SetAutoColdImages(BOOL bOn, int nDimPercent = 80);
    static void SetSizesUnscaled(BOOL bOn) { m_bDontScaleImages = bOn; }
    // The image a command's button gets from its id alone; -1: none.
    static int GetDefaultImage(UINT uiCmd);
    static void SetDefaultImage(UINT uiCmd, int iImage) { m_DefaultImages.SetAt(uiCmd, iImage); }
    static const CMap<UINT, UINT, int, int>& GetDefaultImages() { return m_DefaultImages; }
    static void SetHideNonPermittedCommands(BOOL bHide) { m_bDisableCustomize = bHide; }
    static BOOL IsHideNonPermittedCommands() { return m_bDisableCustomize; }
    // Hidden on the bar: a non-permitted command while those are hidden.
    static BOOL IsCommandHidden(UINT uiCmd) { return m_bDisableCustomize && !IsCommandPermitted(uiCmd); }
    static void EnableAltCustomization(BOOL bEnable) { m_bAltCustomization = bEnable; }
    static BOOL IsAltCustomizationEnabled() { return m_bAltCustomization; }
    static void SetShowTooltips(BOOL bOn) { m_bShowTooltips = bOn; }
    static BOOL IsShowTooltips() { return m_bShowTooltips; }
    static void SetShowShortcutKeys(BOOL bOn) { m_bShowShortcutKeys = bOn; }
    static BOOL IsShowShortcutKeys() { return m_bShowShortcutKeys; }

    // The shared image lists.
    static CVizoToolBarImages* GetImages() { return &m_Images; }
    static CVizoToolBarImages* GetColdImages() { return &m_ColdImages; }
    static CVizoToolBarImages* GetDisabledImages() { return &m_DisabledImages; }
    static CVizoToolBarImages* GetLargeImages() { return &m_LargeImages; }
    static CVizoToolBarImages* GetLargeColdImages() { return &m_LargeColdImages; }
    static CVizoToolBarImages* GetLargeDisabledImages() { return &m_LargeDisabledImages; }
    static CVizoToolBarImages* GetMenuImages() { return &m_MenuImages; }
    static CVizoToolBarImages* GetDisabledMenuImages() { return &m_DisabledMenuImages; }
    // The bar's own lists (used when it is locked).
    CVizoToolBarImages* GetLockedImages() { return &m_ImagesLocked; }
    CVizoToolBarImages* GetLockedColdImages() { return &m_ColdImagesLocked; }
    CVizoToolBarImages* GetLockedDisabledImages() { return &m_DisabledImagesLocked; }
    CVizoToolBarImages* GetLockedMenuImages() { return &m_MenuImagesLocked; }

    // Commands that may appear on no toolbar and be bound to no key
    // (process-wide; empty by default).
    static void SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands);
    static const CList<UINT, UINT>& GetNonPermittedCommands() { return m_lstUnpermittedCommands; }
    static BOOL IsCommandPermitted(UINT uiCmd) { return m_lstUnpermittedCommands.Find(uiCmd) == nullptr; }

    // The current toolbar registered window messages.
    static UINT GetResetButtonsMessage();

    // ---- least keys and state kept for existing callers; the input and
    // state work takes these over ----
    // An Alt+key mnemonic; TRUE when a button of the bar took it.
    virtual BOOL TranslateChar(UINT nChar);
    // A button of the bar holds the keyboard focus.
    virtual BOOL HasFocusedButton() const;
    // Every button leaves its pressed or tracking mode.
    virtual void CancelButtonModes();
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    virtual BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex = -1,
                                         UINT uiID = static_cast<UINT>(-1));
    void Serialize(CArchive& ar) override;
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    static BOOL LoadParameters(LPCTSTR lpszProfileName);
    // Longest button list a stored state may give.
    static constexpr int kMaxStoredButtons = 4096;

    // --- input, tooltips, customisation and state ---
    // ---- mouse and keyboard ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The first placed button under the client point; -1 over none or over
    // a separator.
    virtual int HitTest(CPoint point);
    // Drops the hot button and gives the focus back.
    virtual void Deactivate();
    // The window that had the focus before the bar gets it back.
    virtual void RestoreFocus();
    // Move an open menu to the previous or next menu button (wrapping).
    virtual BOOL PrevMenu();
    virtual BOOL NextMenu();
    // Posts WM_COMMAND(id, code) for a hosted control's notification (or
    // Enter in it) to the owner; FALSE when the button declines it.
    virtual BOOL NotifyControlCommand(CVizoToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode,
                                      LPARAM lParam);
    BOOL SetHotButton(CVizoToolbarButton* pButton);
    BOOL OpenMenuByKeyboard(CVizoToolbarButton* pButton);
    // Posts the button's command to the owner (counted, with the menu
    // sound); FALSE for commands 0 and -1.
    BOOL SendButtonCommand(CVizoToolbarButton* pButton);
    // Repaints every shown label with a mnemonic on every toolbar.
    static void RedrawMnemonics();
    // The thread mouse hook of context-help mode (frames install it).
    static void InstallContextHelpHook(BOOL bInstall = TRUE);
    static BOOL IsContextHelpHookInstalled() { return m_hookMouseHelp != nullptr; }
    // Popup menu settings kept with the toolbar parameters: the animation
    // kind (0-3, 999 the system's choice), personalised menus, full menus
    // after a delay.
    static int m_nMenuAnimationType;
    static BOOL m_bRecentlyUsedMenus;
    static BOOL m_bShowAllMenusAfterDelay;

    // ---- tooltips, prompts and accessibility ----
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // One tool per non-separator button; without rebuilding only the tool
    // rectangles move.
    void UpdateTooltips(BOOL bRebuildAll);
    virtual BOOL AskFrameForToolTip(CVizoToolbarButton* pButton, CString& strText);
    virtual BOOL GetButtonShortcutText(CVizoToolbarButton* pButton, CString& strText);
    virtual void GetMessageString(UINT nID, CString& strText) const;
    // The status-bar prompt for a command: idle 0xE001 for 0, -1 and -20;
    // system commands 0xEF00 + ((id - 0xF000) >> 4); window list 0xEF1F.
    virtual void ShowCommandPrompt(UINT nID);
    static UINT GetPromptId(UINT nID);
    virtual int GetAccessibleButtonCount();
    // The n-th (from 1) visible non-separator button, else null.
    CVizoToolbarButton* GetAccessibleButton(int nChild);
    // The child number of the button at the index; 0 when it has none.
    int GetAccessibleChild(int nIndex);
    BOOL SetAccDataForChild(long lChildId) override;
    void NotifyAccFocus(int nIndex) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    // ---- customisation ----
    // The customise sheet while customisation mode is on (none: off).
    static BOOL SetCustomizeMode(CWnd* pWndCustomize);
    static BOOL IsCustomizeMode();
    static CWnd* GetCustomizeTarget() { return m_pCustomizeTarget; }
    // The bar whose selected button is framed.
    static CVizoToolBar* GetSelectedToolbar() { return m_pSelToolbar; }
    // Swaps the selected toolbar without repainting (a button drawn
    // elsewhere, such as a tooltip's image, must not look selected).
    static CVizoToolBar* ExchangeSelectedToolbar(CVizoToolBar* pBar)
    {
        CVizoToolBar* pOld = m_pSelToolbar;
        m_pSelToolbar = pBar;
        return pOld;
    }
    // The image list a button's tooltip draws its image from.
    virtual CVizoToolBarImages* GetTooltipImages(const CVizoToolbarButton* pButton);
    virtual void OnCustomizeMode(BOOL bSet);
    // The drop target's calls while customising.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Where a drop at the point goes (-1: nowhere) and its marker.
    virtual int FindDropIndex(CPoint point, CRect& rectDrag) const;
    virtual CVizoToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    // A drag of a button onto its own place by at least 6 scaled pixels
    // starts a group (right or down) or ends one (left or up).
    virtual void AdjustGroupByDrag(CVizoToolbarButton* pButton, CPoint ptStart, CPoint ptEnd);
    virtual BOOL EnableContextMenuItems(CVizoToolbarButton* pButton, CMenu* pPopup);
    virtual void RecalcAfterChange();
    // The resource content again; FALSE without a resource id.
    virtual BOOL RestoreOriginalState();
    // The commands of the customise context menu.
    static constexpr UINT kCustomizeFirstCommand = 16910;
    static constexpr UINT kCustomizeLastCommand = 16918;

    // ---- state ----
    // The bar's archive read whole: FALSE (the bar unchanged) when it is
    // damaged or its button list has an empty entry.
    BOOL LoadFromArchive(CArchive& ar);
    virtual BOOL LoadOriginalItems(CVizoRegistry& reg);
    virtual void SaveOriginalItems(CVizoRegistry& reg);
    // Reconciles the saved original content with the program's; TRUE when
    // they differ.
    virtual BOOL MergeOriginalItems(CObList& lstOrigButtons);
    BOOL LoadResetItems(CVizoRegistry& reg);
    void SaveResetItems(CVizoRegistry& reg);
    // Takes over every button of the list as the original items.
    void SetOriginalItems(CObList& list);
    static BOOL SaveParameters(LPCTSTR lpszProfileName);
    static BOOL LoadLargeIconsParameter(LPCTSTR lpszProfileName);

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Hosted controls' notifications, Escape and Enter in them, and the
    // customise commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDownAny(UINT nFlags, CPoint point);
    void OnInputLButtonDown(UINT nFlags, CPoint point);
    void OnInputLButtonUp(UINT nFlags, CPoint point);
    void OnInputMouseMove(UINT nFlags, CPoint point);
    void OnInputMouseLeave();
    void OnInputLButtonDblClk(UINT nFlags, CPoint point);
    void OnInputCancelMode();
    LRESULT OnInputHelpHitTest(CPoint point);
    LRESULT OnInputControlQuery(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInputSetCursor();
    HBRUSH OnInputCtlColor(CDC* pDC, CWnd* pWnd);
    void OnHoverTimer();
    BOOL MoveOpenMenu(BOOL bNext);
    void RunButtonCommand(CVizoToolbarButton* pButton, BOOL bPost);
    BOOL IsDropDownToolbarButton(const CVizoToolbarButton* pButton) const;
    BOOL IsMDIChildButtons(const CVizoToolbarButton* pButton) const;
    UINT GetMDIChildButtonsCommand(const CVizoToolbarButton* pButton) const;
    BOOL IsToolbarWindowOrInside(HWND hWnd) const;
    BOOL IsPopupOfThisBar(HWND hWnd) const;
    static LRESULT CALLBACK ContextHelpMouseHook(int nCode, WPARAM wParam, LPARAM lParam);
    static BOOL InputCommandIsReal(UINT uiCmd);
    BOOL OnTipsNotify(LPARAM lParam, LRESULT* pResult);
    void OnTipsUpdateMessage(WPARAM wParam);
    static void SetSelectedToolbar(CVizoToolBar* pBar);
    BOOL StartsAltDrag(CPoint point);
    void EndAltDrag();
    void OnCustomizeLButtonDown(UINT nFlags, CPoint point);
    void OnResizeMouseMove(CPoint point);
    void OnResizeLButtonUp(CPoint point);
    BOOL IsOverResizeEdge() const;
    void CancelResize();
    void OnCustomizeContextMenu(CPoint point);
    BOOL OnCustomizeCommand(UINT uiCmd);
    void OnCustomizeShowWindow(BOOL bShow);
    void OnPromptReset();

    // The button under the mouse at the last move (for prompts).
    int m_iLastInputButton = -1;
    static HHOOK m_hookMouseHelp;
    static CVizoToolBar* m_pLastHookedToolbar;
    static CWnd* m_pCustomizeTarget;
    static CVizoToolBar* m_pSelToolbar;

public:
    // --- end input ---

    // ---- fields, in the order of the data model ----
protected:
    CVizoToolBarImages m_ImagesLocked;
    CVizoToolBarImages m_ColdImagesLocked;
    CVizoToolBarImages m_DisabledImagesLocked;
    CVizoToolBarImages m_LargeImagesLocked;
    CVizoToolBarImages m_LargeColdImagesLocked;
    CVizoToolBarImages m_LargeDisabledImagesLocked;
    CVizoToolBarImages m_MenuImagesLocked;
    CVizoToolBarImages m_DisabledMenuImagesLocked;
    BOOL m_bLocked = FALSE;
    BOOL m_bLargeIconsAreEnbaled = TRUE;
    CVizoControlBarImpl m_Impl;
    BOOL m_bPermament = FALSE;
    BOOL m_bTextLabels = FALSE;
    // Some button with its label is taller than the standard button.
    BOOL m_bDrawTextLabels = FALSE;
    int m_nMaxBtnHeight = 0;
    CSize m_sizeButtonLocked = CSize(23, 22);
    CSize m_sizeImageLocked = CSize(16, 15);
    CSize m_sizeCurButtonLocked = CSize(23, 22);
    CSize m_sizeCurImageLocked = CSize(16, 15);
    BOOL m_bDontScaleLocked = FALSE;
    int m_iButtonCapture = -1; // pressed
    int m_iHighlighted = -1;   // hot
    int m_iSelected = -1;
    int m_iDropDownIndex = -1;
    CObList m_Buttons;
    CObList m_OrigButtons;
    CObList m_OrigResetButtons;
    BOOL m_bResourceWasChanged = FALSE;
    BOOL m_bLeaveFocus = TRUE; // keep hot while focused
    // The floating flag is the control bar's m_bFloating.
    CVizoToolbarDropTarget* m_pDropTarget = nullptr;
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_nTooltipsCount = 0;
    int m_iDragIndex = -1; // drop index
    CRect m_rectDrag;      // drop marker
    CPen m_penDrag;
    CVizoToolbarButton* m_pDragButton = nullptr;
    CPoint m_ptStartDrag = CPoint(-1, -1);
    BOOL m_bIsDragCopy = FALSE;
    BOOL m_bStretchButton = FALSE;
    CRect m_rectTrack;
    int m_iImagesOffset = 0;
    UINT m_uiOriginalResID = 0;
    BOOL m_bTracked = FALSE;
    CPoint m_ptLastMouse = CPoint(-1, -1);
    BOOL m_bMenuMode = FALSE;
    CWnd* m_pWndLastCapture = nullptr;
    HWND m_hwndLastFocus = nullptr;
    BOOL m_bDisableControlsIfNoHandler = TRUE;
    BOOL m_bRouteCommandsViaFrame = TRUE;
    CMap<UINT, UINT, CVizoToolbarButton*, CVizoToolbarButton*> m_AcellKeys;
    BOOL m_bShowHotBorder = TRUE;
    int m_nMaxStretchedLength = 0;
    CCustomizeButton* m_pCustomizeBtn = nullptr;
    BOOL m_bQuickCustomize = FALSE;
    BOOL m_bHasBrother = FALSE;
    BOOL m_bElderBrother = FALSE;
    CVizoToolBar* m_pBrotherToolBar = nullptr;
    int m_iAccHotItem = -10; // last hover index
    CRgn* m_pRoundRegion = nullptr;
    BOOL m_bLayoutLocked = FALSE;
    BOOL m_bPaletteMode = FALSE;
    // Last window size seen by the position-changed handler.
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;

    // ---- process-wide state ----
    static std::vector<CVizoToolBar*> m_AllToolbars;
    static CVizoToolBarImages m_Images;
    static CVizoToolBarImages m_ColdImages;
    static CVizoToolBarImages m_MenuImages;
    static CVizoToolBarImages m_DisabledImages;
    static CVizoToolBarImages m_DisabledMenuImages;
    static CVizoToolBarImages m_LargeImages;
    static CVizoToolBarImages m_LargeColdImages;
    static CVizoToolBarImages m_LargeDisabledImages;
    static CMap<UINT, UINT, int, int> m_DefaultImages;
    static CSize m_sizeButton;
    static CSize m_sizeImage;
    static CSize m_sizeMenuButton;
    static CSize m_sizeMenuImage;
    static CSize m_sizeCurButton;
    static CSize m_sizeCurImage;
    static double m_dblLargeImageRatio;
    static BOOL m_bShowTooltips;
    static BOOL m_bShowShortcutKeys;
    static BOOL m_bLargeIcons;
    static BOOL m_bDontScaleImages;
    static BOOL m_bDisableCustomize; // hide non-permitted commands
    static BOOL m_bAltCustomization;
    static BOOL m_bAutoDisabledImages;
    static BOOL m_bAutoColdImages;
    static int m_nAutoColdDimPercent;
    static CVizoToolBarImages* m_pUserImages;
    static CVizoToolBarImages m_UserImagesScaled;
    static COLORREF m_clrTextHot;
    static CList<UINT, UINT> m_lstUnpermittedCommands;
    static CList<UINT, UINT> m_lstBasicCommands;
    static HCURSOR m_hcurMove;


    // ---- helpers ----
    CVizoToolbarButton* ButtonAt(int iIndex) const;
    BOOL IsCustomizeButtonAt(int iIndex) const;
    void ClearButtonList(CObList& list);
    void DeleteButtonAt(int iIndex);
    void ResizeForChange();
    CVizoToolBarImages* ChooseLockedOrShared(CVizoToolBarImages& shared, CVizoToolBarImages& locked);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    int OnCreateBar(LPCREATESTRUCT lpCreateStruct);
    void OnDestroyBar();
    void OnSizeBar(UINT nType, int cx, int cy);
    void OnWindowPosChangedBar(WINDOWPOS* lpwndpos);
    void OnSysColorChangeBar();
};

// The process-wide large-icons flag under its older name.
#define VIZO_TOOLBAR_LARGE_ICONS (CVizoToolBar::IsLargeIcons())
