// The object every toolkit frame embeds: what all frame kinds share. It
// keeps the menu bar, user and tear-off toolbars, routes keys and clicks
// to menus, popups and the ribbon, cycles the focus through panes, and
// takes the frame's part in loading and saving the workspace. The themed
// caption and non-client area are the same object's other half.
#pragma once

#include <functional>
#include "VizoFrameServices.h"
#include "VizoFullScreenImpl.h"
#include "VizoWindowsNavigator.h"

#include "AfxWin.h"

#include <set>
#include <vector>

class CVizoDockManager;
class CVizoFrameCaptionButton;
class CVizoMenuBar;
class CVizoPopupMenu;
class CVizoRibbonBar;
class CVizoRibbonBackstageView;
class CVizoRibbonFrameCaptionBar;
class CVizoRibbonStatusBar;
class CVizoShadowManager;
class CVizoToolBar;

class CVizoFrameImpl : public IVizoFrameImpl, public IVizoWindowsNavigatorHost {
public:
    explicit CVizoFrameImpl(CFrameWnd* pFrame);
    ~CVizoFrameImpl() override;
    CVizoFrameImpl(const CVizoFrameImpl&) = delete;
    CVizoFrameImpl& operator=(const CVizoFrameImpl&) = delete;

    // ---- frame list (one process-wide list: VIZOGetFrameList) ----
    static void RegisterFrame(CFrameWnd* pFrame);
    // A frame that is not listed is instead reported to the visual
    // manager (RemoveFrameState).
    static void UnregisterFrame(CFrameWnd* pFrame);

    // ---- the foundation's view of the object ----
    CFrameWnd* GetFrameWnd() override { return m_pFrame; }
    IVizoDockManager* GetDockManager() override;
    IVizoRibbonBar* GetRibbonBar() override;
    IVizoRibbonBar* GetRibbonStatusBar() override;
    DWORD GetInputMode() override { return m_dwInputMode; }
    void SetInputMode(DWORD dwMode) override;
    void EnableUserToolbars(UINT uiFirstID, UINT uiLastID) override;
    void GetUserToolbarRange(UINT& uiFirstID, UINT& uiLastID) override;
    UINT GetWindowsDialogCommand(CString& strText) override;
    BOOL CreateMenuBar() override;
    void LoadTearOffBars() override { LoadTearOffToolbars(); }
    void SaveTearOffBars(BOOL bThisFrameOnly) override { SaveTearOffToolbars(bThisFrameOnly); }
    void AddTearOffBar(CWnd* pBar) override;
    void RemoveTearOffBar(CWnd* pBar) override;
    void LoadUserToolbars() override;
    void SaveUserToolbars(BOOL bThisFrameOnly) override;
    BOOL LoadDockState(LPCTSTR lpszSectionName) override;
    BOOL SetDockState(CDockState& state) override;
    BOOL SaveDockState(LPCTSTR lpszSectionName) override;
    void StoreWindowPlacement() override;
    void SetMenuBar(CWnd* pMenuBar) override;
    void SetBackstageView(CWnd* pView) override;
    void OnBarDestroyed(CWnd* pBar) override;

    // ---- bars and menus ----
    void SetDockManager(CVizoDockManager* pDockManager) { m_pDockManager = pDockManager; }
    CVizoDockManager* GetVizoDockManager() const { return m_pDockManager; }
    CVizoMenuBar* GetMenuBar() const { return m_pMenuBar; }
    HMENU GetDefaultMenu() const override { return m_hDefaultMenu; }
    CWnd* GetMenuBarWnd() override;
    UINT GetToolbarsMenuCommand() override { return m_uiControlbarsMenuEntryID; }
    void SetDefaultMenu(HMENU hMenu) override { m_hDefaultMenu = hMenu; }
    // The range counts when neither id is -1; the section is the given
    // one, else the workspace's section path, else empty.
    void EnableUserToolbars(LPCTSTR lpszSection, UINT uiFirstID, UINT uiLastID);
    BOOL IsUserToolbar(const CWnd* pBar) const override;
    // VIZOTOOLBAR_CREATE: the new toolbar, or null (no free id, or its
    // window could not be made).
    CVizoToolBar* CreateUserToolbar(LPCTSTR lpszName);
    // VIZOTOOLBAR_DELETE: TRUE when it was a user toolbar of this frame.
    BOOL DeleteUserToolbar(CVizoToolBar* pBar);
    void AddTearOffToolbar(CVizoToolBar* pBar);
    void RemoveTearOffToolbar(CVizoToolBar* pBar);
    const std::vector<CVizoToolBar*>& GetUserToolbars() const { return m_listUserDefinedToolbars; }
    const std::vector<CVizoToolBar*>& GetTearOffToolbars() const { return m_listTearOffToolbars; }
    // Bars context menu settings to the dock manager; the bars-menu command
    // when given; customise buttons for this frame's visible toolbars.
    void EnableBarsContextMenu(BOOL bEnable, UINT uiCustomizeCmd, LPCTSTR lpszCustomizeText,
                               BOOL bToolbarsOnly, UINT uiBarsMenuCmd = 0, BOOL bBarsMenuOption = FALSE,
                               BOOL bCustomizeButtons = FALSE);
    void SetThemesMenuCommand(UINT uiCmd) { m_uiThemesMenuCommand = uiCmd; }
    // Before any toolkit popup opens, and when one closes (null). FALSE
    // forbids the popup.
    BOOL OnShowPopupMenu(CVizoPopupMenu* pPopup);
    BOOL OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT uiToolbarID);
    void AddHiddenButtons(CVizoPopupMenu* pPopup);
    void FillAddRemoveButtonsMenu(CVizoPopupMenu* pPopup);
    void GetThemeCommandPrompt(UINT uiCmdId, CString& strText) const;
    static HICON GetFileIcon(LPCTSTR lpszPath);

    // ---- ribbon, backstage and light box ----
    void SetRibbonBar(CVizoRibbonBar* pRibbonBar);
    CVizoRibbonBar* GetVizoRibbonBar() const { return m_pRibbonBar; }
    void SetRibbonStatusBar(CVizoRibbonStatusBar* pBar) { m_pRibbonStatusBar = pBar; }
    CVizoRibbonStatusBar* GetVizoRibbonStatusBar() const { return m_pRibbonStatusBar; }
    CVizoRibbonBackstageView* GetBackstageView() const { return m_pBackstageView; }
    BOOL CloseBackstageView(BOOL bPost);
    void FocusBackstageView();
    void RepositionBackstageView();
    // The light box of the frame is kept by CVizoLightBoxFrames.
    BOOL SetLightBoxPopup(class CVizoLightBoxDialog* pPopup);
    BOOL CloseLightBoxPopup(BOOL bRestoreOwner, BOOL bKeep);
    class CVizoLightBoxDialog* GetLightBoxPopup() const;

    // ---- keyboard and mouse (VizoFrameImplInput.cpp) ----
    BOOL ProcessKeyboard(int nKey, BOOL* pbProcessAccel = nullptr);
    BOOL ProcessMenuChar(UINT nKey);
    BOOL ProcessSysKeyUp(WPARAM wParam, LPARAM lParam);
    BOOL ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd);
    BOOL ProcessMouseMove(POINT pt);
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    BOOL ProcessHelpCommand();
    void CancelToolbarModes();
    static BOOL IsPlainF1Key(const MSG* pMsg);
    BOOL IsMenuMode() const;
    void DeactivateMenus();
    void SendFullScreenCommand();
    BOOL CycleFocusPane(BOOL bPrevious, CWnd* pWnd);
    BOOL ShowWindowsNavigator(BOOL bBackwards);
    // ---- what the windows navigator asks ----
    CWnd* GetNavigatorFrame() override;
    CVizoDockManager* GetNavigatorDockManager() override { return m_pDockManager; }
    BOOL IsNavigatorBackwards() override { return m_bNavigatorBackwards; }
    void GetNavigatorDocuments(std::vector<CVizoWindowsNavigatorObject*>& docs, HWND& hActive) override;
    BOOL GetNavigatorKey(BOOL bPrevious, UINT& nKey, UINT& nModifiers) override;
    void OnNavigatorClosed(HWND hWndPopup) override;
    void SendMessageToViews(UINT uiMessage, WPARAM wParam, LPARAM lParam);

    // ---- state ----
    void OnLoadFrame();
    void OnCloseFrame();
    // From the frame's pre-creation step: the saved placement, checked.
    void RestoreWindowPlacement(CREATESTRUCT& cs);
    void LoadToolbarParameters();
    void LoadTearOffToolbars();
    void SaveTearOffToolbars(BOOL bThisFrameOnly);
    void SetDockState();
    BOOL IsStateSaved() const { return !m_bIsSecondaryFrame; }
    BOOL IsPrintPreview() const;
    UINT GetStateIndex() const { return m_nIDDefaultResource; }
    void SetStateIndex(UINT nID) { m_nIDDefaultResource = nID; }

    // ---- caption, non-client area and activation (VizoFrameImplCaption.cpp) ----
    BOOL IsThemedNonClient() const;
    // bSizing: the wider form used while the non-client area is sized.
    BOOL IsRibbonCaption(BOOL bSizing = FALSE) const;
    BOOL IsOwnCaption() const;
    BOOL IsNonClientOwnerDrawn() const;
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    UINT OnNcHitTest(CPoint point);
    BOOL OnNcPaint();
    // The caption and non-client messages both toolkit frames route alike;
    // `platform` runs the frame's own handling. FALSE: not one of them.
    BOOL RouteCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                             const std::function<LRESULT()>& platform);
    BOOL OnNcActivate(BOOL bActive);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnMouseMove(CPoint point);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void UpdateCaption();
    void GetCaptionRect(CRect& rectCaption) const;
    void UpdateWindowRegion(const WINDOWPOS* lpwndpos);
    BOOL OnStyleChanged(int nStyleType, const STYLESTRUCT* lpStyleStruct);
    void OnSysCommand(UINT nID);
    void OnSetText();
    void OnChangeVisualManager();
    void OnDwmCompositionChanged();
    void OnActivateApp(BOOL bActive);
    void UpdateShadow(BOOL bActive);
    void GetMinMaxInfo(MINMAXINFO* lpMMI);
    void GetMaximizedWorkArea(CRect& rectWork) const;
    // The taskbar's edge (ABE_*) and auto-hide state when it lies on the
    // monitor, the rectangle or the window's nearest monitor; FALSE when not.
    static BOOL GetTaskbarEdge(HMONITOR hMonitor, UINT& uEdge, BOOL& bAutoHide);
    static BOOL GetTaskbarEdge(const CRect& rect, UINT& uEdge, BOOL& bAutoHide);
    static BOOL GetTaskbarEdge(HWND hWnd, UINT& uEdge, BOOL& bAutoHide);
    // pRTC null: the plain caption bar; a class that is no caption bar is ignored.
    void EnableCaptionBar(BOOL bEnable, CRuntimeClass* pRTC = nullptr, DWORD dwOptionA = 0, DWORD dwOptionB = 1);
    void CreateCaptionBar();
    CVizoRibbonFrameCaptionBar* GetCaptionBar() const { return m_pCaptionBar; }
    // Bit 2: border, bit 1: caption.
    void SetFrameCaptionStyle(BOOL bRestore, DWORD dwParts);
    // From WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED: TRUE when the
    // platform's handling must run (the frame calls it and then PosChanged).
    BOOL OnWindowPosChanging();
    void OnWindowPosChanged(const WINDOWPOS* lpwndpos);
    CVizoFrameCaptionButton* GetCaptionButton(UINT nHit) const;
    const std::vector<CVizoFrameCaptionButton*>& GetCaptionButtons() const { return m_lstCaptionSysButtons; }

    // The tear-off toolbars' key below the workspace's section path.
    static constexpr const wchar_t* kTearOffKey = L"ControlBars-TearOff";
    // Tear-off keys are numbered from 0; loading and the stale-key sweep
    // stop at this many whatever the registry holds.
    static constexpr int kMaxTearOffToolbars = 256;

    // ---- fields, in the order every frame kind relies on ----
    int m_uiUserToolbarFirst = -1;
    int m_uiUserToolbarLast = -1;
    std::vector<CVizoToolBar*> m_listUserDefinedToolbars;
    std::vector<CVizoToolBar*> m_listTearOffToolbars;
    CString m_strControlBarRegEntry;
    CVizoMenuBar* m_pMenuBar = nullptr;
    BOOL m_bMenuBarOwned = FALSE;
    HMENU m_hDefaultMenu = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    BOOL m_bIsSecondaryFrame = FALSE;
    CVizoDockManager* m_pDockManager = nullptr;
    UINT m_nIDDefaultResource = 0;
    CVizoFullScreenImpl m_FullScreenMgr;
    BOOL m_bLoadingFrame = FALSE;
    CRuntimeClass* m_pCustomUserToolBarRTC = nullptr;
    UINT m_uiControlbarsMenuEntryID = 0;
    BOOL m_bViewMenuShowsToolbarsOnly = FALSE;
    UINT m_uiThemesMenuCommand = 0;
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    CVizoRibbonStatusBar* m_pRibbonStatusBar = nullptr;
    CVizoRibbonFrameCaptionBar* m_pCaptionBar = nullptr;
    CRuntimeClass* m_pCaptionBarRTC = nullptr;
    DWORD m_dwCaptionBarOptionA = 0;
    DWORD m_dwCaptionBarOptionB = 0;
    std::vector<CVizoFrameCaptionButton*> m_lstCaptionSysButtons;
    int m_nHotSysButton = 0;
    int m_nHitSysButton = 0;
    CRect m_rectRedraw;
    BOOL m_bHasWindowRegion = FALSE;
    BOOL m_bHadBorder = FALSE;
    BOOL m_bHadCaption = TRUE;
    BOOL m_bIsMDIChildFrame = FALSE;
    BOOL m_bIsOleInPlaceActive = FALSE;
    BOOL m_bCaptionBeforeInPlace = TRUE;
    BOOL m_bChangingStyle = FALSE;
    BOOL m_bHasWindowsMenu = FALSE;
    BOOL m_bIsThemedNonClient = FALSE;
    BOOL m_bIsOwnFrameDrawing = FALSE;
    CVizoRibbonBackstageView* m_pBackstageView = nullptr;
    HWND m_hwndNavigator = nullptr;
    BOOL m_bNavigatorEnabled = FALSE;
    BOOL m_bNavigatorSuppressed = FALSE;
    BOOL m_bNavigatorBackwards = FALSE;
    // The commands whose accelerators open the navigator (0: none).
    UINT m_uiNavigatorNextCmd = 0;
    UINT m_uiNavigatorPrevCmd = 0;
    CRect m_rectWorkArea;
    BOOL m_bInPosChanging = FALSE;
    BOOL m_bInChangeVisualManager = FALSE;
    BOOL m_bOwnStyleChangePending = FALSE;
    DWORD m_dwInputMode = 0;
    CVizoShadowManager* m_pShadowManager = nullptr;

    // ---- process-wide state of the "Add or Remove Buttons" popup ----
    static std::set<UINT> s_mapCustomizedCommands;
    static CVizoToolBar* s_pCustomizedToolbar;

protected:
    // The frame may host the key: a disabled frame takes none.
    BOOL IsFrameEnabled() const;
    CString GetUserToolbarSection() const;
    CString GetTearOffSection() const;
    // An object of the user-toolbar class, or null when it is no toolbar.
    CVizoToolBar* NewUserToolbarObject() const;
    void DestroyToolbar(CVizoToolBar* pBar);

    // ---- caption helpers ----
    void TrackCaptionButtons(CPoint point);
    void StopCaptionButtonsTracking();
    void RedrawCaptionButton(CVizoFrameCaptionButton* pButton);
    void DeleteCaptionButtons();
    int GetCaptionHeight() const;
    CSize GetNcBorder() const;
    DWORD m_dwRemovedCaptionStyle = 0;
};
