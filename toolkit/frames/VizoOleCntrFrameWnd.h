// The container's frame window as the toolkit's in-place frame sees it: a
// wrapper over a window it does not own, with a dock manager so that the
// server's toolbars and panes can dock there. Each change of its layout
// renegotiates the server's border space with the container.
#pragma once

#include "VizoDockManager.h"

#include "AfxWin.h"

class CVizoBaseControlBar;

class CVizoOleCntrFrameWnd : public COleCntrFrameWnd {
    DECLARE_DYNAMIC(CVizoOleCntrFrameWnd)
public:
    explicit CVizoOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    ~CVizoOleCntrFrameWnd() override;

    // ---- docking operations (forwarded to the dock manager) ----
    BOOL AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail = TRUE);
    void DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE, CVizoBaseControlBar* pBarReplacement = nullptr);
    CVizoBaseControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);

    CVizoDockManager& GetDockManager() { return m_dockManager; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    virtual BOOL OnShowControlBars(BOOL bShow);
    // The in-place frame's active server document renegotiates its border
    // space with this frame.
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);

    // The idle update of its mini frames and bars.
    void OnIdleUpdateCmdUI();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoDockManager m_dockManager;
    BOOL m_bInRecalcLayout = FALSE;
};
