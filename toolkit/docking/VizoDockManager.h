// The dock manager every toolkit frame embeds: the registry of its dock
// bars, auto-hide bars, panes, sliders and mini frames, the layout pass that
// places them around the client area, docking by program and by mouse, and
// the saved layout ("DockingCBAndSliders"). The lists do not own the bars:
// bars are windows that delete themselves.
#pragma once

#include "VizoDockingServices.h"
#include "VizoSmartDockingParams.h"

#include "AfxWin.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CVizoBaseControlBar;
class CVizoControlBar;
class CVizoDockBar;
class CVizoAutoHideDockBar;
class CVizoAutoHideToolBar;
class CVizoDockingControlBar;
class CVizoSlider;
class CVizoMiniFrameWnd;
class CVizoSmartDockingManager;
class CVizoBaseTabbedBar;
class CArchive;
struct CPrintPreviewState;

// One auto-hidden pane in the saved layout.
struct VIZO_AUTOHIDEBAR_SAVE_INFO {
    UINT m_nBarID = static_cast<UINT>(-1);
    DWORD m_dwBarAlignment = 0;
    BOOL m_bIsVisible = FALSE;
    CRect m_rectBar;
    std::vector<UINT> m_lstSiblingBars;
    BOOL m_bFirstInGroup = TRUE;
    BOOL m_bLastInGroup = TRUE;
    BOOL m_bActiveInGroup = TRUE;
    // Not saved: the pane written or found while applying.
    CVizoDockingControlBar* m_pSavedBar = nullptr;

    // Reads or writes the archive record; the reader throws the archive's
    // own exceptions on short or bad data.
    void Serialize(CArchive& ar);
};

class CVizoDockManager : public CObject, public IVizoDockManager {
    DECLARE_DYNAMIC(CVizoDockManager)
public:
    CVizoDockManager();
    ~CVizoDockManager() override;
    CVizoDockManager(const CVizoDockManager&) = delete;
    CVizoDockManager& operator=(const CVizoDockManager&) = delete;

    // ---- process-wide settings ----
    static int m_nDockMode;              // 2 standard; 1 immediate; 0x80 smart
    static int m_nMarkerTheme;           // stored with smart docking
    static int m_nDockSensitivity;       // 15 pixels
    static int m_nTimeOutBeforeToolBarDock;    // 200 ms into a dock bar
    static int m_nTimeOutBeforeDockingBarDock; // 220 ms elsewhere
    static CRuntimeClass* m_pAutoHideToolbarRTC;
    static CString m_strDockManagerSectionName; // "VIZODockManagers"
    static BOOL m_bDisableRecalcLayout;
    static BOOL m_bRestoringDockState;
    static BOOL m_bSavingState;
    static BOOL m_bHideDockingBarsInContainerMode;
    // The smart docking look: CVizoSmartDockingParams::Get().
    // Mode 128 alone is stored as 129 with the theme.
    static void SetDockMode(int nMode, int nMarkerTheme = 0);
    static int GetDockMode() { return m_nDockMode; }
    static int GetMarkerTheme() { return m_nMarkerTheme; }
    // A monotonic millisecond clock for the docking delays.
    static DWORD DockClockNow();

    // ---- registry of bars (bar registry and layout) ----
    BOOL SetFrame(CFrameWnd* pFrame);
    CFrameWnd* GetFrame() const { return m_pParentWnd; }
    CWnd* GetDockSite() override { return m_pParentWnd; }
    virtual BOOL EnableDocking(DWORD dwDockStyle);
    virtual BOOL EnableAutoHideBars(DWORD dwStyle, BOOL bActivateOnMouseClick = FALSE);
    DWORD GetEnabledDocking() const { return m_dwEnabledDockBars; }
    DWORD GetEnabledAutoHideAlignment() const { return m_dwEnabledAutoHideBars; }
    BOOL IsActivateAutoHideOnMouseClick() const { return m_bActivateAutoHideOnMouseClick; }
    BOOL AddDockBar(DWORD dwAlignment, CRuntimeClass* pRTC, CVizoDockBar** ppBar = nullptr);
    // Into the auto-hide list or the bar list; FALSE when already listed.
    virtual BOOL AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                               BOOL bInsertBeforeDetachable = FALSE);
    // FALSE when the bar is listed already or the target is not.
    virtual BOOL InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    // The removal with its options (the frames' name for it).
    virtual void RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy = TRUE,
                                                 BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                                                 CVizoBaseControlBar* pBarReplacement = nullptr);
    // Plain removal from the bar list; FALSE when not listed.
    BOOL RemoveControlBar(CVizoBaseControlBar* pBar);
    BOOL IsBarListed(const CVizoBaseControlBar* pBar) const;
    BOOL IsAutoHideListed(const CVizoBaseControlBar* pBar) const;
    virtual BOOL AddMiniFrame(CVizoMiniFrameWnd* pFrame);
    virtual BOOL RemoveMiniFrame(CVizoMiniFrameWnd* pFrame);
    virtual CVizoBaseControlBar* FindBarByID(UINT uiBarID, BOOL bSearchMiniFrames = FALSE);
    virtual CVizoDockBar* FindDockBar(DWORD dwAlignment, BOOL bFromHead);
    virtual CVizoDockBar* FindDockBarOfBar(CVizoBaseControlBar* pBar);
    void GetControlBarList(std::vector<CVizoBaseControlBar*>& lstBars, BOOL bIncludeAutohide = FALSE,
                           CRuntimeClass* pRTCFilter = nullptr, BOOL bIncludeTabs = FALSE);
    const std::vector<CVizoBaseControlBar*>& GetControlBars() const { return m_lstControlBars; }
    const std::vector<CVizoBaseControlBar*>& GetAutoHideBars() const { return m_lstAutoHideBars; }
    const std::vector<CVizoMiniFrameWnd*>& GetMiniFrames() const { return m_lstMiniFrames; }

    // ---- layout ----
    void AdjustDockingLayout() override { AdjustDockingLayout(nullptr); }
    virtual void AdjustDockingLayout(HDWP hdwp);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void StoreBarRectsAndAdjust();
    virtual void RedrawAllBarFrames();
    void LockUpdate(BOOL bLock);
    static void AlignRectToClient(const CRect& rectClient, CRect& rectResult, DWORD dwAlignment, BOOL bHorz,
                                  BOOL bClip);
    void CalcAutoHideCornerOffsets(CVizoAutoHideDockBar* pBar);
    // What the bars leave of the frame's client area (client coordinates).
    CRect GetClientAreaBounds() const { return m_rectClientAreaBounds; }
    void GetClientAreaBounds(CRect& rect) const { rect = m_rectClientAreaBounds; }
    CRect GetDockBarsBounds() const { return m_rectDockBarBounds; }
    void SetLayoutRect(const CRect& rect) { m_rectInPlace = rect; }
    BOOL IsInAdjustLayout() const { return m_bAdjustingBarLayout; }

    // ---- hiding and showing groups of windows ----
    virtual void SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL IsPrintPreviewValid() const { return m_bIsPrintPreviewMode; }
    // Restore FALSE hides the in-place bars, TRUE shows them again; 0.
    virtual BOOL HideForInPlaceActivation(BOOL bRestore);
    virtual void ShowMiniFrames(BOOL bShow);
    void ShowAllMiniFrames(BOOL bShow);

    // ---- messages ----
    virtual BOOL SendMessageToBars(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL SendMessageToMiniFrames(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    void RedrawMiniFrames();
    void SortMiniFramesByZOrder();

    // ---- bars context menu ----
    virtual void EnableBarsContextMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                       BOOL bToolbarsOnly, BOOL bIncludeRebarPanes = FALSE);
    void ShowBarsContextMenu(CPoint point);
    virtual void BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly);
    void BuildControlBarsMenu(CMenu& menu, BOOL bToolbarsOnly) { BuildBarsMenu(menu, bToolbarsOnly); }
    virtual BOOL ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void SetBarsMenuShown() { m_bBarsMenuShown = TRUE; }
    void ResetBarsMenuShown() { m_bBarsMenuShown = FALSE; }
    BOOL IsBarsMenuShown() const { return m_bBarsMenuShown; }
    const std::map<UINT, CVizoControlBar*>& GetBarsMenuMap() const { return m_mapBarsMenu; }

    // ---- MDI tabbed panes ----
    void AddMDITabbedBar(CVizoDockingControlBar* pBar);
    void RemoveMDITabbedBar(CVizoDockingControlBar* pBar);
    const std::vector<HWND>& GetMDITabbedBars() const { return m_lstMDITabbedBars; }

    // ---- docking operations ----
    virtual CVizoBaseControlBar* FindBarAndSideAtPoint(CPoint pt, int nSensitivity, DWORD& dwAlignment,
                                                       CRuntimeClass* pRTCBarType,
                                                       const CVizoBaseControlBar* pBarToIgnore);
    virtual CVizoBaseControlBar* ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                     CRuntimeClass* pRTCBarType, BOOL bCheckVisibility = FALSE,
                                                     const CVizoBaseControlBar* pBarToIgnore = nullptr) const;
    virtual CVizoMiniFrameWnd* MiniFrameFromPoint(CPoint pt, const CVizoMiniFrameWnd* pExclude = nullptr,
                                                  BOOL bMultiOnly = FALSE) const;
    // 0 none, 1 a dock bar, 2 a frame edge or a pane's side, 3 a tab or a
    // multi mini frame's caption.
    virtual int DetermineDockTarget(int x, int y, int nSensitivity, DWORD dwAllowedSides,
                                    CVizoBaseControlBar*& pTargetBar, const CVizoBaseControlBar* pBarToIgnore,
                                    CVizoBaseControlBar* pDraggedBar);
    virtual BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    virtual void DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Takes the bar out of the bar list and re-lays out.
    virtual void UndockControlBar(CVizoBaseControlBar* pBar);
    void CalcExpectedDockedRect(CWnd* pWnd, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                CVizoDockingControlBar** ppTargetBar);
    virtual BOOL ClampDockedRect(CRect& rect, DWORD dwAlignment);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual CVizoAutoHideToolBar* AutoHideBar(CVizoDockingControlBar* pBar,
                                              CVizoAutoHideToolBar* pCurrAutoHideToolBar = nullptr);
    void AlignAutoHideSlider(CVizoSlider* pDefaultSlider, BOOL bIsFirstLayout = TRUE);
    void HideAutoHideBars(CVizoDockingControlBar* pBarToExclude = nullptr, BOOL bImmediately = FALSE);
    void BringBarsToTop(DWORD dwAlignment = 0, BOOL bExcludeDockedBars = TRUE);
    // Made on first use while smart docking is the mode (from the marker
    // look's manager class), rebuilt after the look changed; NULL else.
    CVizoSmartDockingManager* GetSmartDockingManager();
    BOOL IsSmartDockingStarted() override;
    int GetHighlightedSmartMarker() override;

    // ---- state ----
    BOOL LoadState(LPCTSTR lpszProfileName) override { return LoadState(lpszProfileName, static_cast<UINT>(-1)); }
    virtual BOOL LoadState(LPCTSTR lpszProfileName, UINT uiID);
    BOOL SaveState(LPCTSTR lpszProfileName) override { return SaveState(lpszProfileName, static_cast<UINT>(-1)); }
    virtual BOOL SaveState(LPCTSTR lpszProfileName, UINT uiID);
    BOOL SetDockState(CDockState& /*state*/) override
    {
        SetDockState();
        return TRUE;
    }
    virtual void SetDockState();
    void Serialize(CArchive& ar) override;
    // Reads a saved layout from bytes (the registry value's body); FALSE
    // and nothing changed when it cannot be read completely.
    BOOL LoadStateFromBytes(const BYTE* pData, UINT nSize);
    // Writes the layout archive into bytes.
    BOOL SaveStateToBytes(std::vector<BYTE>& bytes);
    // The extents groups had before a frame too small for them cut them,
    // kept beside the layout (the layout archive stays as it is): pairs of
    // a pane id of the group and the extent, little-endian 32-bit each.
    // Reading skips what is out of range and drops a value of a bad size.
    std::vector<BYTE> SaveWantedExtentsToBytes() const;
    static std::vector<std::pair<UINT, int>> ReadWantedExtents(const BYTE* pData, UINT nSize);
    // Taken by the groups holding those panes when the layout is applied.
    void SetLoadedWantedExtents(std::vector<std::pair<UINT, int>> extents)
    {
        m_lstLoadedWantedExtents = std::move(extents);
    }
    BOOL IsLoadFailed() const { return m_bDockBarsLoadFailed; }
    void DisableRestoreDockState(BOOL bDisable = TRUE) { m_bDisableRestoreDockState = bDisable; }
    const std::vector<VIZO_AUTOHIDEBAR_SAVE_INFO>& GetLoadedAutoHideRecords() const { return m_lstLoadedAutoHideBarIDs; }
    const std::vector<CVizoBaseControlBar*>& GetLoadedBars() const { return m_lstLoadedBars; }

    // ---- the common check ----
    // Every pane has one home (a tree, a mini frame, a tab window or the
    // auto-hide list), every container's percentages sum to 100, no record
    // names a dead window. Empty when all holds, else what failed.
    std::string CheckInvariants() const;

    // Layout runs only while enabled (the frame clears it when it goes).
    BOOL m_bEnableAdjustLayout = TRUE;
    // Set by an MDI child around its own size handling.
    BOOL m_bSizeFrame = FALSE;
    BOOL m_bIsOLEContainerMode = FALSE;

protected:
    void HideBarsForPreview(const std::vector<CVizoBaseControlBar*>& lstBars);
    BOOL IsFrameMinimized() const;
    void UndoLoadedBars();
    void ClearLoadedLists();
    // Reads the five blocks into the loaded lists; throws on damaged data.
    void ReadLayout(CArchive& ar);
    // After block 2: each loaded pane is tied to the read slider whose tree
    // holds it; throws when a pane stands in two read trees.
    void TieLoadedPanesToTheirTrees();
    // After a complete read: panes take their sliders, MDI-tabbed panes hide.
    void ApplyLoadedPanes();

    struct LoadedPane {
        CVizoBaseControlBar* pPane;
        CVizoSlider* pSlider;
    };
    std::vector<LoadedPane> m_lstLoadedPanes;
    std::vector<UINT> m_lstLoadedMDITabbedIDs;
    std::vector<std::pair<UINT, int>> m_lstLoadedWantedExtents;

    BOOL m_bLockUpdate = FALSE;
    CRect m_rectInPlace;
    std::vector<CVizoBaseControlBar*> m_lstControlBars;
    std::vector<CVizoBaseControlBar*> m_lstAutoHideBars;
    std::vector<CVizoBaseControlBar*> m_lstLoadedBars;
    std::vector<CVizoBaseControlBar*> m_lstLoadedTabbedBars;
    std::vector<CVizoMiniFrameWnd*> m_lstLoadedMiniFrames;
    std::vector<VIZO_AUTOHIDEBAR_SAVE_INFO> m_lstLoadedAutoHideBarIDs;
    std::vector<CVizoMiniFrameWnd*> m_lstMiniFrames;
    CFrameWnd* m_pParentWnd = nullptr;
    CRect m_rectClientAreaBounds;
    CRect m_rectDockBarBounds;
    DWORD m_dwEnabledDockBars = 0;
    DWORD m_dwEnabledAutoHideBars = 0;
    BOOL m_bActivateAutoHideOnMouseClick = FALSE;
    CVizoBaseControlBar* m_pLastTargetBar = nullptr;
    CVizoMiniFrameWnd* m_pLastMultiMiniFrame = nullptr;
    DWORD m_clkLastTime = 0;
    int m_statusLast = 0;
    BOOL m_bIsPrintPreviewMode = FALSE;
    std::vector<HWND> m_lstPreviewHiddenBars;
    BOOL m_bAdjustingBarLayout = FALSE;
    BOOL m_bRecalcLayout = FALSE;
    BOOL m_bDockBarsLoadFailed = FALSE;
    BOOL m_bDisableRestoreDockState = FALSE;
    std::vector<HWND> m_lstMiniFramesHidden;
    std::vector<HWND> m_lstBarsHiddenInPlace;
    std::vector<HWND> m_lstMDITabbedBars;
    std::vector<HWND> m_lstAllMiniFramesHidden;
    CVizoSmartDockingManager* m_pSDManager = nullptr;
    std::map<UINT, CVizoControlBar*> m_mapBarsMenu;
    BOOL m_bBarsMenuShown = FALSE;
    BOOL m_bBarsContextMenu = FALSE;
    BOOL m_bBarsContextMenuToolbarsOnly = FALSE;
    BOOL m_bIncludeRebarPanes = FALSE;
    UINT m_uiCustomizeCmd = 0;
    CString m_strCustomizeText;
    BOOL m_bHiddenForInPlace = FALSE;
};
