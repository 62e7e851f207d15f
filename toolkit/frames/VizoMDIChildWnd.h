// The toolkit's document window inside a CVizoMDIFrameWnd. It embeds one
// frame implementation (themed caption) and one dock manager (bars docked
// in the document), reports its label, icon and colours for its tab, loses
// its caption while it is shown in the tab modes and gets its rectangle
// back when it leaves them, and can host a docking pane as a tabbed
// document.
#pragma once

#include "VizoDockManager.h"
#include "VizoFrameImpl.h"
#include "VizoMDITabProxyWnd.h"

#include "AfxWin.h"
#include "MDIChildWnd.h"

class CVizoBaseControlBar;
class CVizoBaseTabWnd;
class CVizoDockingControlBar;
class CVizoMDIFrameWnd;
class CVizoTabWnd;

class CVizoMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CVizoMDIChildWnd)
public:
    CVizoMDIChildWnd();
    ~CVizoMDIChildWnd() override;

    // ---- bars docked in the document ----
    BOOL AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail = TRUE);
    void DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE, CVizoBaseControlBar* pBarReplacement = nullptr);
    CVizoBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                             CRuntimeClass* pRTCBarType) const;
    BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;

    // ---- tabbed documents ----
    void AttachTabbedPane(CVizoDockingControlBar* pBar);
    CVizoDockingControlBar* GetTabbedPane() const { return m_pTabbedControlBar; }
    // The pane goes back to docking: the document no longer hosts it.
    void ReleaseTabbedPane() { m_pTabbedControlBar = nullptr; }

    // ---- its tab ----
    // The strip that shows this document's tab, or null.
    CVizoBaseTabWnd* GetTabStrip() const;
    BOOL IsTabAnimated() const;
    BOOL StartTabAnimation(int nInterval = 0);

    CVizoFrameImpl& GetFrameImpl() { return m_Impl; }
    CVizoDockManager& GetDockManager() { return m_dockManager; }
    CVizoMDIFrameWnd* GetMDIFrameWnd() const { return m_pMDIFrame; }
    void SetMDIFrameWnd(CVizoMDIFrameWnd* pFrame) { m_pMDIFrame = pFrame; }
    CVizoTabWnd* GetRelatedTabGroup() const { return m_pRelatedTabGroup; }
    void SetRelatedTabGroup(CVizoTabWnd* pWnd) { m_pRelatedTabGroup = pWnd; }
    BOOL IsBeingRemoved() const { return m_bToBeDestroyed; }
    void SetBeingRemoved(BOOL bSet) { m_bToBeDestroyed = bSet; }
    BOOL IsMDIActive() const { return m_bActive; }
    const CRect& GetRestoreRect() const { return m_rectOriginal; }

    // ---- platform virtual operations ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // ---- the window's own virtual operations ----
    virtual BOOL UnnamedHookA() { return FALSE; }
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual BOOL UnnamedHookB() { return FALSE; }
    virtual CString GetFrameText() const;
    virtual HICON GetFrameIcon() const;
    virtual COLORREF GetTabBkColor() const { return static_cast<COLORREF>(-1); }
    virtual COLORREF GetTabTextColor() const { return static_cast<COLORREF>(-1); }
    virtual BOOL CanSetTextFromTabLabel() const { return TRUE; }
    virtual BOOL CanShowOnMDITabs() const { return TRUE; }
    virtual BOOL CanShowOnWindowsList() const { return TRUE; }
    virtual BOOL UnnamedHookC() { return FALSE; }
    // The active document's path name, or empty without one; pObj stays
    // null. An application saves a document identity here.
    virtual CString GetDocumentName(CObject** pObj);
    virtual void GetWindowsNavigatorInfo(CString& strLabel, CString& strDescription, HICON& hIcon, BOOL& bFlag);
    virtual BOOL CanBeDetached() const { return m_pTabbedControlBar == nullptr; }
    virtual void CloseFrameBackstageView(CVizoMDIFrameWnd* pFrame);
    virtual void AdjustClientArea();
    // A tab of its own in the taskbar, ordered before pWndBefore (null: by
    // the tab order); with bCheckRegisteredMDIChildCount the frame's
    // thumbnail clip goes once no document of the frame has a tab.
    virtual void RegisterTaskbarTab(CVizoMDIChildWnd* pWndBefore = nullptr);
    virtual void UnregisterTaskbarTab(BOOL bCheckRegisteredMDIChildCount = TRUE);
    virtual BOOL IsOwnCaptionMode() const { return TRUE; }
    // Application hooks: a bitmap replaces the toolkit's rendering.
    virtual HBITMAP GetIconicThumbnail(int /*nWidth*/, int /*nHeight*/) { return nullptr; }
    virtual HBITMAP GetIconicLivePreviewBitmap(BOOL /*bIsMDIActive*/, CPoint& /*ptLocation*/) { return nullptr; }
    // What the taskbar tab's proxy window passes on.
    virtual void ActivateFromTaskbar();
    virtual LRESULT OnTaskbarTabActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual int OnTaskbarTabMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    virtual LRESULT OnTaskbarTabClose();
    // The window the thumbnail shows: the main pane (its splitter when it
    // sits in one), else the first child.
    virtual CWnd* GetThumbnailView();
    // Screen coordinates; an all-zero rectangle removes the clip.
    virtual BOOL SetThumbnailClip(const CRect& rect);
    virtual void SetTaskbarTabIcon(HICON hIcon);
    virtual CRect GetThumbnailRect();
    virtual BOOL IsTaskbarTabAllowed() const { return TRUE; }

    // ---- taskbar tab ----
    BOOL IsTaskbarTabEnabled() const;
    void SetTaskbarTabActive();
    void SetTaskbarTabOrder(CVizoMDIChildWnd* pWndBefore = nullptr);
    void SetTaskbarTabProperties(DWORD dwFlags, BOOL bUpdatePreview = FALSE);
    void UpdateTaskbarPreview();
    CVizoMDITabProxyWnd& GetTabProxyWnd() { return m_wndTaskbarProxy; }
    // The proxy's title: the text joined to the frame's title as the
    // frame's style adds documents to titles.
    CString GetTaskbarTabTitle(const CString& strText) const;

    // ---- fields, in declaration order ----
    BOOL m_bEnableOpenInActiveDetachedFrame = TRUE;
    int m_nTabAnimationInterval = 150;
    BOOL m_bClipThumbnailToDocument = TRUE;
    BOOL m_bTaskbarTabRegistered = FALSE;

    // Process-wide: stops nested WM_MDIACTIVATE handling.
    static BOOL s_bInMDIActivate;

    void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateChild(LPCREATESTRUCT lpcs, WPARAM wParam, LPARAM lParam);
    void OnDestroyChild();
    void OnMDIActivateChild(BOOL bActivate, HWND hwndActivated, HWND hwndDeactivated, WPARAM wParam, LPARAM lParam);
    void OnSizeChild(UINT nType, WPARAM wParam, LPARAM lParam);
    void OnStyleChangedChild(int nStyleType, const STYLESTRUCT* pStyle);
    LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    BOOL HasTabGroups() const;
    BOOL HasTabModes() const;
    // Sizes the document so its client area covers the client area
    // window's, the non-client margins outside.
    void CoverClientArea();

    CVizoTabWnd* m_pRelatedTabGroup = nullptr;
    CVizoFrameImpl m_Impl;
    CVizoMDIFrameWnd* m_pMDIFrame = nullptr;
    BOOL m_bToBeDestroyed = FALSE;
    CVizoDockManager m_dockManager;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    CRect m_rectOriginal;
    BOOL m_bActive = FALSE;
    CVizoDockingControlBar* m_pTabbedControlBar = nullptr;
    BOOL m_bDestroying = FALSE;
    CVizoMDITabProxyWnd m_wndTaskbarProxy;
};
