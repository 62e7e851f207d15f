// What the toolkit's two in-place server frames share: the frame
// implementation and dock manager they embed, the docking operations, the
// message pre-translation and handlers, and the process-wide active
// in-place frame. TBase is the platform's in-place frame class; a document
// frame (tDocFrame) deactivates its menus also while customising and lays
// out without adjusting the docking layout first.
#pragma once

#include "VizoDockManager.h"
#include "VizoFrameImpl.h"

#include "AfxWin.h"

class CVizoBaseControlBar;
class CVizoPopupMenu;
class CVizoToolbarMenuButton;

// The in-place frame that is active now (null when none); the frames find
// the owner of popups and previews through it.
extern CFrameWnd* g_pVizoActiveInPlaceFrame;

template <class TBase, bool tDocFrame>
class CVizoOleInPlaceFrameT : public TBase {
public:
    CVizoOleInPlaceFrameT();
    ~CVizoOleInPlaceFrameT() override;

    // ---- docking operations (forwarded to the dock manager) ----
    BOOL AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail = TRUE);
    void DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE, CVizoBaseControlBar* pBarReplacement = nullptr);
    CVizoBaseControlBar* GetControlBar(UINT nID);
    CVizoBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                             CRuntimeClass* pRTCBarType) const;
    BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    void ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    BOOL OnActivatePopupMenu(CVizoPopupMenu* pPopup);

    CVizoFrameImpl& GetFrameImpl() { return m_Impl; }
    CVizoDockManager& GetDockManager() { return m_dockManager; }
    // The in-place frame that was active before this one.
    HWND GetPreviousInPlaceFrame() const { return m_hwndLastActiveFrame; }

    // ---- platform virtual operations ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // The container's frame is wrapped so that the server's bars dock there.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;

    // ---- the frame's own virtual operations ----
    virtual BOOL OnShowControlBars(BOOL bShow);
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual BOOL OnShowPopupMenu(CVizoPopupMenu* /*pPopup*/) { return TRUE; }
    virtual BOOL OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT uiToolbarID);
    virtual CVizoPopupMenu* OnClosePopupMenu(CVizoPopupMenu* pPopup);
    virtual BOOL DrawMenuImage(CDC* /*pDC*/, const CVizoToolbarMenuButton* /*pMenuButton*/, const CRect& /*rectImage*/)
    {
        return FALSE;
    }

    void StartContextHelp();

    BOOL m_bContextHelp = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnActivateFrame(UINT nState);
    // The active in-place frame goes back to the one before this.
    void HandBackActivation();
    void OnDestroyFrame();
    BOOL OnBarCheck(UINT nID);
    BOOL OnUpdateBarCheck(CCmdUI* pCmdUI);

    // Member order matters: the implementation object comes first and goes last.
    CVizoFrameImpl m_Impl;
    CVizoDockManager m_dockManager;
    HWND m_hwndLastActiveFrame = nullptr;
    BOOL m_bInDockLayout = FALSE;
    // The container wrapper this frame made, deleted with the frame.
    CFrameWnd* m_pOwnedContainerFrame = nullptr;
};
