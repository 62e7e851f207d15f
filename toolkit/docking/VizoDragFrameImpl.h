// Drags a window without moving it (standard docking): an outline shows
// where it would float, the docking target's rectangle where it would
// dock, or a placeholder tab in the tabbed pane it would join. With smart
// docking the smart docking manager draws the feedback instead.
#pragma once

#include "Rect.h"
#include "WinTypes.h"

class CWnd;
class CVizoDockManager;
class CVizoBaseControlBar;
class CVizoDockingControlBar;
class CVizoBaseTabbedBar;
class CVizoSDPlaceMarkerWnd;

class CVizoDragFrameImpl {
public:
    CVizoDragFrameImpl();
    virtual ~CVizoDragFrameImpl();
    CVizoDragFrameImpl(const CVizoDragFrameImpl&) = delete;
    CVizoDragFrameImpl& operator=(const CVizoDragFrameImpl&) = delete;

    // The control bar or mini frame to drag; finds its frame's dock manager.
    void AttachToWindow(CWnd* pDraggedWnd);
    // One drag step at the cursor.
    void MoveDragFrame(BOOL bForceMove = FALSE);
    // Erases every feedback window.
    void EndDrawDragFrame(BOOL bClearInternalRects = TRUE);
    // Style 1: the floating outline; 3: a docking target.
    void ShowOutline(const CRect& rect, int nStyle = 1);
    void ShowDockTarget(CWnd* pTarget, BOOL bErase);
    void AddPlaceholderTab(CVizoBaseTabbedBar* pTabbedBar, BOOL bFirstTime);
    void ShowTargetForWindow(CWnd* pWnd);
    void RemovePlaceholderTab(CWnd* pTarget = nullptr);
    void ResetState();

    CWnd* GetDraggedWnd() const { return m_pDraggedWnd; }
    CVizoDockManager* GetDockManager() const { return m_pDockManager; }
    BOOL IsMoved() const { return m_bDragStarted; }
    CRect GetOutlineRect() const { return m_rectDrag; }
    CRect GetDockRect() const { return m_rectExpectedDocked; }
    CWnd* GetTarget() const { return m_pFinalTargetBar; }
    int GetPlaceholderIndex() const { return m_nInsertedTabID; }
    BOOL IsOutlineShown() const { return !m_rectShown.IsRectEmpty(); }
    // The outline now on the screen (screen coordinates), empty when none.
    CRect GetShownRect() const { return m_rectShown; }
    CVizoSDPlaceMarkerWnd* GetOutlineWnd() const { return m_pWndDummy; }

    CPoint m_ptOffset;
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CWnd* m_pOldTargetBar = nullptr;
    CWnd* m_pTargetBar = nullptr;
    BOOL m_bDragStarted = FALSE;
    int m_nInsertedTabID = -1;
    CVizoDockManager* m_pDockManager = nullptr;
    CWnd* m_pDraggedWnd = nullptr;
    CWnd* m_pFinalTargetBar = nullptr;
    BYTE m_bDockToTab = FALSE;
    BYTE m_bTargetShown = FALSE;
    CVizoDockingControlBar* m_pPlaceholderPane = nullptr; // a CVizoDummyDockingControlBar
    CVizoSDPlaceMarkerWnd* m_pWndDummy = nullptr;
    // The frame drawn on the screen DC, to be erased by drawing it again.
    CRect m_rectShown;

protected:
    BOOL IsSmartDocking() const;
    void CreatePlaceholderPane();
    // A tabbed pane that shows a placeholder tab for the dragged window.
    static BOOL IsPlaceholderTabTarget(CWnd* pTarget);
    // Set after the first step that showed feedback.
    BOOL m_bDragStartedBefore = FALSE;
    void EraseShownOutline();
};
