// The floating frame for a group of docking panes laid out by its own
// container manager: panes docked to each other while floating stay
// together, and the whole group docks, tabs or merges at once.
#pragma once

#include "VizoMiniFrameWnd.h"

#include <vector>

class CVizoBarContainerManager;

class CVizoMultiMiniFrameWnd : public CVizoMiniFrameWnd {
    DECLARE_SERIAL(CVizoMultiMiniFrameWnd)
public:
    CVizoMultiMiniFrameWnd();
    ~CVizoMultiMiniFrameWnd() override;

    // ---- overrides of the mini frame ----
    void Serialize(CArchive& ar) override;
    BOOL CanBeAcceptedBy(const CWnd* pWnd) const override;
    BOOL HasDockingPane() const override;
    void AddControlBar(CVizoBaseControlBar* pBar) override;
    void RemoveControlBar(CVizoBaseControlBar* pBar, BOOL bDestroyWhenEmpty = FALSE,
                          BOOL bHideWhenEmpty = FALSE) override;
    void ReplaceControlBar(CVizoBaseControlBar* pBarOrg, CVizoBaseControlBar* pBarReplaceWith) override;
    BOOL DockToTarget(int nKind, CVizoBaseControlBar* pTarget, int nDockMethod = 1) override;
    BOOL DockToRecentPosition() override;
    int HasControlBar() const override;
    int GetVisibleBarCount() const override;
    CWnd* GetControlBar() const override;
    CWnd* GetFirstVisibleBar() const override;
    CString GetCaptionText() override;
    void CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                CVizoDockingControlBar** ppTargetBar) override;
    CVizoBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility) override;
    void LayoutControlBar() override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL AttachBarAfterLoad(CVizoDockManager* pDockManager) override;
    void ValidateControlBar() override;
    void StartRollUp() override;
    void StopRollUp() override;
    void ConvertToMDITab() override;
    void StoreRecentFloatingRect() override;
    void HideFrame() override;
    CVizoBaseControlBar* DockControlBarAtCursor(DWORD dwFlags = 0) override;
    void GetMinTrackSize(CSize& size) const override;

    // ---- the group ----
    // A single visible pane hides its own caption (the frame names it);
    // several show theirs.
    virtual void CheckPaneCaptions();
    virtual void StoreRecentDockInfo(CVizoDockingControlBar* pBar);
    virtual void StoreRecentTabRelation(CVizoDockingControlBar* pBar, CVizoBaseControlBar* pTabbedBar);
    virtual void OnShowControlBar(CVizoDockingControlBar* pBar, BOOL bShow);
    virtual void RefreshPaneFrames();
    // Clears the maximised state of every pane and tab; TRUE when one was set.
    virtual BOOL ResetMaximizedPanes();

    // ---- new virtual operations, in slot order ----
    // Merges another floating group (kind 1 by mouse, 5 at a drag's end).
    virtual BOOL AddMiniFrame(CVizoMultiMiniFrameWnd* pOther, int nKind);
    // Docks the pane beside the group's pane at the cursor; FALSE when it
    // was inserted.
    virtual BOOL DockPaneInFrame(CVizoDockingControlBar* pBar);
    // Puts a pane back at its recent place in this group.
    virtual BOOL AddRecentControlBar(CVizoDockingControlBar* pBar);
    virtual BOOL DockPaneToRecent(CVizoDockingControlBar* pBar);
    virtual BOOL RegisterPane(CVizoDockingControlBar* pBar);

    CVizoBarContainerManager* GetContainerManager() const { return m_pBarContainerManager; }
    HWND GetLastFocusedPane() const { return m_hWndLastFocusedPane; }

protected:
    CVizoBarContainerManager* m_pBarContainerManager = nullptr; // owned
    HWND m_hWndLastFocusedPane = nullptr;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The group's pane at the point and the side (or a tab drop) there;
    // the side is left unchanged when the point is near no edge.
    BOOL FindGroupTarget(CPoint pt, CVizoDockingControlBar*& pTarget, DWORD& dwAlignment, BOOL& bTabDrop);
    // A new default slider at the frame edge under the point takes the
    // whole visible group; FALSE (nothing moved) away from every edge.
    BOOL DockGroupAtFrameEdge(CPoint pt, const std::vector<HWND>& lstPanes);
    // After the group docked: the emptied frame goes, the first pane lays
    // its frame out (and goes on dragging after a mouse dock).
    void AfterGroupDocked(const std::vector<HWND>& lstPanes, int nDockMethod);
};
