// The toolkit's multiple-document main frame: the MDI twin of the
// single-document frame. It embeds one frame implementation and one dock
// manager and forwards to them as CVizoFrameWnd does; of its own it owns
// the MDI client area (MDI tabs and tab groups), lists the open documents
// in any toolkit popup that carries the Window commands, turns docking
// panes into tabbed documents and back, creates detached document frames
// and saves the tab arrangement of itself and its detached frames.
#pragma once

#include "VizoDockManager.h"
#include "VizoFrameImpl.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoMDITabOptions.h"
#include "VizoToolBarImages.h"

#include "AfxWin.h"
#include "MDIFrameWnd.h"

#include <map>
#include <memory>
#include <vector>

class COleClientItem;
class CVizoBaseControlBar;
class CVizoDockingControlBar;
class CVizoMDIChildWnd;
class CVizoPopupMenu;
class CVizoRibbonBackstageView;
class CVizoRibbonBar;
class CVizoRibbonCaptionMDITabs;
class CVizoTabWnd;
class CVizoToolbarMenuButton;
struct CVizoCommandImageInfo;

class CVizoMDIFrameWnd : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CVizoMDIFrameWnd)
public:
    CVizoMDIFrameWnd();
    ~CVizoMDIFrameWnd() override;

    // ---- modes (the work is the client area's) ----
    void EnableMDITabs(BOOL bEnable = TRUE, BOOL bIcons = TRUE, int nLocation = 1, BOOL bTabCreationOption = FALSE,
                       int nTabStyle = 3, BOOL bTabTooltips = FALSE, BOOL bActiveTabFallback = FALSE);
    void EnableMDITabbedGroups(BOOL bEnable, const CVizoMDITabOptions& options);
    BOOL AreMDITabs() const;
    BOOL IsMDITabbedGroup() const;

    // ---- bars ----
    BOOL EnableDocking(DWORD dwDockStyle);
    BOOL EnableAutoHideBars(DWORD dwDockStyle, BOOL bActivateOnMouseClick = FALSE);
    void DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE, CVizoBaseControlBar* pBarReplacement = nullptr);
    CVizoBaseControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    BOOL OnActivatePopupMenu(CVizoPopupMenu* pPopup, BOOL bNoNotify = FALSE);

    CVizoFrameImpl& GetFrameImpl() { return m_Impl; }
    CVizoDockManager& GetDockManager() { return m_dockManager; }
    CVizoMainClientAreaWnd& GetClientAreaWnd() { return m_wndClientArea; }
    // The frame implementation's ribbon when it is a ribbon bar; null else.
    CVizoRibbonBar* GetRibbonBar() const;
    BOOL HasRibbonCaptionMDITabs() const;

    // ---- window list ----
    // Before any toolkit popup of the frame opens; FALSE stops it.
    BOOL OnPreparePopupMenu(CVizoPopupMenu* pPopup);
    void FillWindowList(CVizoPopupMenu* pPopup);
    void AddWindowListItem(CVizoPopupMenu* pPopup, CWnd* pChild, int& nCount, BOOL bChecked);

    // ---- documents and detached frames ----
    void ResetEmptyFrame();
    int ReattachDetachedChildren();
    void PostSyncToDetachedFrames();
    void EnableDetachedFrames(CVizoRibbonBackstageView* pView);
    void NewWindowForActiveChild();
    void CloseActivePreview();
    int CountTaskbarTabs() const;
    HMENU GetActiveDetachedMenu();
    BOOL IsDetached() const { return m_bDetached; }

    // ---- platform virtual operations ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void GetMessageString(UINT nID, CString& rMessage) const override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;

    // ---- the frame's own virtual operations ----
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    // Point in screen coordinates; dwAllowedItems the client area's mask.
    virtual BOOL OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop);
    virtual CVizoTabWnd* CreateTabGroupWnd();
    virtual CVizoMDIFrameWnd* CreateDetachedFrame(CVizoMDIChildWnd* pChild, CRect rect);
    virtual BOOL AttachMDIChild(CVizoMDIChildWnd* pChild);
    virtual BOOL GetCaptionMDITabToolTip(CWnd* /*pTabWnd*/, int /*nTab*/, CString& /*strText*/,
                                         CString& /*strDescription*/) { return FALSE; }
    virtual BOOL NewDocument();
    virtual CVizoMDIChildWnd* CreateTabbedDocument(CVizoDockingControlBar* pBar);
    virtual BOOL DockTabbedDocument(CVizoMDIChildWnd* pChild);
    virtual BOOL CanConvertPanesToTabbedDocuments() const { return m_bCanConvertControlBarsToMDIChildren; }
    virtual BOOL OnSetMenu(HMENU hMenu);
    // The menu bar and the ribbon carry the active document's controls while
    // that document is maximised (a different document's in place of the old).
    void UpdateMenuBarMaximizeMode();
    virtual void OnClientStyleChanging(int /*nStyleType*/, LPSTYLESTRUCT /*lpStyle*/) {}
    virtual BOOL OnShowPopupMenu(CVizoPopupMenu* pPopup);
    virtual BOOL OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT uiToolbarID);
    virtual CVizoPopupMenu* OnClosePopupMenu(CVizoPopupMenu* pPopup);
    virtual BOOL DrawMenuImage(CDC* pDC, const CVizoToolbarMenuButton* pMenuButton, const CRect& rectImage);
    virtual BOOL GetButtonToolTipText(CObject* /*pButton*/, CString& /*strText*/) { return FALSE; }
    // A command image the application draws (registered with the command
    // manager): its size for a button of sizeButton, (-1, -1) leaving it to
    // the look; and its drawing.
    virtual void DrawButtonCustomImage(CDC* /*pDC*/, const CVizoCommandImageInfo& /*info*/, const CRect& /*rect*/) {}
    virtual CSize GetButtonCustomImageSize(const CVizoCommandImageInfo& /*info*/, CSize /*sizeButton*/) const
    {
        return CSize(-1, -1);
    }
    virtual BOOL OnToolbarRequest(CWnd* /*pBar*/) { return FALSE; }
    virtual BOOL OnEraseMDIClientBackground(CDC* /*pDC*/) { return FALSE; }
    virtual void OnClientAreaMoved(const CRect& /*rectOld*/, const CRect& /*rectNew*/) {}
    virtual void OnPopupMenuNotify(CVizoPopupMenu* /*pPopup*/) {}
    virtual BOOL DefaultTrueHook() { return TRUE; }
    virtual BOOL OnShowControlBars(BOOL bShow);
    virtual void AdjustClientArea();
    virtual BOOL OnMiniFrameQuery(CWnd* /*pMiniFrame*/) { return TRUE; }
    virtual BOOL OnPaneDragQuery(CWnd* /*pBar*/) { return TRUE; }
    virtual HICON GetFileIcon(LPCTSTR lpszPath) { return m_Impl.GetFileIcon(lpszPath); }
    virtual BOOL LoadMDIState(LPCTSTR lpszProfileName);
    virtual BOOL SaveMDIState(LPCTSTR lpszProfileName);
    // Restores one document by name; the main frame answers null (the
    // application overrides it); a detached frame asks the main frame.
    virtual CVizoMDIChildWnd* CreateDocumentWindow(LPCTSTR lpszDocumentName, CObject* pObj);
    virtual CVizoMDIChildWnd* CreateNewWindow(LPCTSTR lpszDocumentName, CObject* pObj);
    virtual void CancelCapturedMode(CWnd* pWnd);
    virtual BOOL IsOwnCaptionMode() const { return TRUE; }
    virtual COleClientItem* GetInPlaceActiveItem();

    // ---- options (set by the application) ----
    HMENU m_hmenuWindow = nullptr;
    BOOL m_bWindowListFromMenu = FALSE;
    BOOL m_bContextHelp = FALSE;
    BOOL m_bUseClientArea = TRUE;
    UINT m_uiWindowsDlgMenuId = 0;
    CString m_strWindowsDlgMenuText;
    CString m_strMoreWindowsText;
    BOOL m_bShowWindowsDlgAlways = FALSE;
    BOOL m_bCanConvertControlBarsToMDIChildren = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bCanCycleFocusPanes = TRUE;
    BOOL m_bInSysKeyUp = FALSE;
    BOOL m_bDetached = FALSE;
    // The caption was last told it is active: a deactivation arrives twice
    // (the system's, then the frame's own for its floating windows) and is
    // announced to the main window once.
    BOOL m_bNcActive = FALSE;
    BOOL m_bEnablingFromMain = FALSE;
    // The maximised document the ribbon's buttons were made for.
    HWND m_hwndRibbonMaxChild = nullptr;
    CRuntimeClass* m_pDetachedFrameRTC = nullptr;
    int m_nStateIndex = 0;
    CVizoMDIChildWnd* m_pPreviewChild = nullptr;
    CVizoToolBarImages m_ToolBarImages;
    // Panes whose tabbed document closed during normal work; the dock
    // manager keeps this list once it has MDI-tabbed panes of its own.
    std::vector<CVizoDockingControlBar*> m_lstMDITabbedPanes;

    // ---- process-wide state ----
    // Window-list command -> the MDI child it activates.
    static std::map<UINT, HWND> s_mapWindowList;
    // A detached frame to bring back after a click on the main frame's bars.
    static HWND s_hwndSavedWindow;
    // The detached frame activated last (null once a main frame is).
    static HWND s_hwndActiveDetached;
    // Set while a document moves between frames.
    static BOOL s_bMoving;

    static constexpr UINT kFirstWindowListId = 0xFF00;
    static constexpr UINT kMoreWindowsId = 65289; // 0xFF09
    static constexpr int kMaxWindowListItems = 9;

    // The frame whose windows the list shows first, and the command target
    // while a detached frame is in front: the saved window, else the
    // active detached frame, when either is a live MDI frame.
    static CVizoMDIFrameWnd* GetSavedOrActiveDetached();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateFrame(LPCREATESTRUCT lpcs, WPARAM wParam, LPARAM lParam);
    void OnDestroyFrame();
    BOOL OnCloseFrame();
    void OnSizeFrame(UINT nType, WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    LRESULT OnSyncFrameOptions(LPARAM lParam);
    BOOL OnContextMenuFrame(CWnd* pWnd, CPoint point);
    void OnActivateFrame(UINT nState, CWnd* pWndOther, BOOL bMinimized, WPARAM wParam, LPARAM lParam,
                         LRESULT& lResult);
    BOOL OnNcActivateFrame(BOOL bActive, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // The caption and non-client messages the frame implementation draws and tracks.
    BOOL OnCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void OnIdleUpdateCmdUIFrame();
    BOOL OnBarCheck(UINT nID);
    BOOL OnUpdateBarCheck(CCmdUI* pCmdUI);
    // Takes a document out of its frame's client area without destroying it.
    static void DetachFromClientArea(CVizoMDIChildWnd* pChild);

    // Member order matters: the client area, then the implementation object
    // (before the dock manager, destroyed after it).
    CVizoMainClientAreaWnd m_wndClientArea;
    CVizoFrameImpl m_Impl;
    CVizoDockManager m_dockManager;
    // Caption MDI tabs a detached frame's caption bar shows as its source's do.
    std::unique_ptr<CVizoRibbonCaptionMDITabs> m_pOwnCaptionTabs;
};

// Brings the detached frame saved before a command on the main frame's bars
// back to the top and clears it (toolbars and the ribbon call it after a
// command).
void VIZOActivateSavedWindow();
