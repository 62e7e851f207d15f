// One node of a pane group's layout tree: a first (left or top) and a
// second (right or bottom) part, each a docking pane or a sub-container,
// with a slider between them. Nodes keep each part's share in percent,
// distribute space when the group is resized or a slider moves, take panes
// out and put them back where they were, and archive themselves. The tree
// belongs to its CVizoBarContainerManager.
#pragma once

#include "AfxWin.h"
#include "List.h"
#include "Rect.h"
#include "VizoTreeLayout.h"

class CVizoBarContainerManager;
class CVizoDockingControlBar;
class CVizoSlider;

class CVizoBarContainer : public CObject {
    DECLARE_DYNCREATE(CVizoBarContainer)
    friend class CVizoBarContainerManager;

public:
    explicit CVizoBarContainer(CVizoBarContainerManager* pManager = nullptr, CVizoDockingControlBar* pLeftBar = nullptr,
                               CVizoDockingControlBar* pRightBar = nullptr, CVizoSlider* pSlider = nullptr);
    ~CVizoBarContainer() override;

    // ---- virtual operations, in slot order ----
    void Serialize(CArchive& ar) override;
    // Screen rectangle covered by the node.
    virtual void GetContainerRect(CRect& rect, BOOL bIgnoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetMinSizeLeft(CSize& size) const;
    virtual void GetMinSizeRight(CSize& size) const;
    // The largest special index of the panes, else -1.
    virtual int GetSpecialIndex() const;
    // The other part takes the whole node when a pane is hidden.
    virtual void OnShowControlBar(CVizoDockingControlBar* pBar, BOOL bShow);
    // The node holding the pane removes it there; NULL when none holds it.
    virtual CVizoBarContainer* RemoveControlBar(CVizoDockingControlBar* pBar);
    // Side 0 first, 1 second; the space goes to what remains.
    virtual void RemoveControlBarAt(CVizoDockingControlBar* pBar, int nSide);
    virtual void StoreRecentDockInfo(CVizoDockingControlBar* pBar);
    // Moves every window of the node so that its top-left corner is at
    // (x, y) in the dock site's client coordinates; sizes stay.
    virtual void MoveContainer(int x, int y);
    virtual int StretchContainer(int nDelta, BOOL bStretchHorz, BOOL bSecondSide, BOOL bMoveSlider, HDWP& hdwp);
    // Moves the boundary between the parts; returns the delta.
    virtual int OnMoveSlider(int nDelta, HDWP& hdwp);
    virtual void StretchPart(int nAmount, CVizoDockingControlBar* pBar, CVizoBarContainer* pContainer, BOOL bHorz,
                             BOOL bSecondSide, HDWP& hdwp);
    virtual int CalcPartStretch(int nDelta, CVizoDockingControlBar* pBar, CVizoBarContainer* pContainer,
                                BOOL bSecondSide);
    virtual void CalcAvailableStretch(CSize& sizeAvail, int cx, int cy, BOOL bSecondSide) const;
    // Lays the node out in a rectangle (dock-site client coordinates).
    virtual void ResizeContainer(CRect rect, HDWP& hdwp, BOOL bMoveFlag = FALSE);
    virtual void StretchSide(int nDelta, BOOL bFirstSide, HDWP& hdwp);
    // A new node holding this node's visible panes and slider.
    virtual CVizoBarContainer* CopyVisible(CVizoBarContainer* pParent);

    // ---- structure ----
    void SetBar(CVizoDockingControlBar* pBar, BOOL bFirst);
    void SetSubContainer(CVizoBarContainer* pContainer, BOOL bFirst);
    void SetContainerManager(CVizoBarContainerManager* pManager, BOOL bRecursive = FALSE);
    // Kind 0 first pane, 1 second pane, 2 slider, 3 the node itself.
    enum { FIND_FIRST_BAR = 0, FIND_SECOND_BAR = 1, FIND_SLIDER = 2, FIND_CONTAINER = 3 };
    CVizoBarContainer* FindSubContainer(const CObject* pObject, int nKind);
    BOOL AttachSubContainer(CVizoBarContainer* pContainer, BOOL bByFirstPane);
    void ReplaceBarBySubContainer(CVizoBarContainer* pContainer);
    void AddRef() { ++m_nRefCount; }
    int Release();
    int GetRefCount() const { return m_nRefCount; }
    int GetTotalRefCount() const;
    int GetNodeCount() const;
    BOOL IsEmpty() const;
    BOOL IsVisible() const;
    BOOL IsLeftBar(const CVizoDockingControlBar* pBar) const { return pBar != nullptr && pBar == m_pBarLeftTop; }
    BOOL IsSliderHorizontal() const;
    BOOL IsLeftPartEmpty(BOOL bCheckVisibility = FALSE) const;
    BOOL IsRightPartEmpty(BOOL bCheckVisibility = FALSE) const;
    void CheckSliderVisibility();
    void RecalcPercentages();
    // Puts a pane back where its recent-dock record says; the pane, the
    // tabbed pane it joined, or NULL.
    CVizoDockingControlBar* AddRecentControlBar(CVizoDockingControlBar* pBar);
    void ReleaseEmptyContainer();
    void ReleaseEmptyContainers();
    void ValidateBars();
    CVizoDockingControlBar* FindTabbedBarByID(UINT nID);
    CList<UINT, UINT>* GetSavedTabIDs(const CVizoDockingControlBar* pBar);
    BOOL SetBarByID(UINT nID, CVizoDockingControlBar* pBar);
    void DeleteChildren();
    BOOL IsReleased() const { return m_bReleased; }

    CVizoDockingControlBar* GetLeftBar() const { return m_pBarLeftTop; }
    CVizoDockingControlBar* GetRightBar() const { return m_pBarRightBottom; }
    // The pane id a read record gave a side (0 none, -1 a tabbed pane it made).
    int GetSavedBarID(BOOL bFirst) const { return bFirst ? m_nSavedLeftBarID : m_nSavedRightBarID; }
    CVizoSlider* GetSlider() const { return m_pSlider; }
    CVizoBarContainer* GetLeftContainer() const { return m_pLeftContainer; }
    CVizoBarContainer* GetRightContainer() const { return m_pRightContainer; }
    CVizoBarContainer* GetParentContainer() const { return m_pParentContainer; }
    CVizoBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetParentContainer(CVizoBarContainer* pParent) { m_pParentContainer = pParent; }
    int GetPercent() const { return m_nSavedPercent; }
    void SetPercent(int nPercent) { m_nSavedPercent = nPercent; }
    void SetSlider(CVizoSlider* pSlider) { m_pSlider = pSlider; }
    DWORD GetSavedSliderStyle() const { return m_dwRecentSliderStyle; }
    CRect GetSavedSliderRect() const { return m_rectRecentSlider; }

    // Nodes taken out of their tree wait here until the process ends, since
    // a recent-dock record may still point at them.
    static void ParkReleased(CVizoBarContainer* pContainer);
    // Frees a node taken out with its whole tree (its manager going away);
    // one a recent-dock record still holds is emptied and parked instead.
    static void DisposeNode(CVizoBarContainer* pContainer);

    // ---- fields, in order ----
protected:
    CVizoDockingControlBar* m_pBarLeftTop = nullptr;
    CVizoDockingControlBar* m_pBarRightBottom = nullptr;
    CVizoSlider* m_pSlider = nullptr;
    CVizoBarContainer* m_pLeftContainer = nullptr;  // owned
    CVizoBarContainer* m_pRightContainer = nullptr; // owned
    CVizoBarContainer* m_pParentContainer = nullptr;
    CVizoBarContainerManager* m_pContainerManager = nullptr;
    int m_nSavedPercent = 50;
    BOOL m_bSavedSliderHorz = FALSE;
    int m_nRefCount = 0;
    DWORD m_dwRecentSliderStyle = 0;
    CRect m_rectRecentSlider;
    int m_nSavedLeftBarID = -1;
    int m_nSavedRightBarID = -1;
    int m_nSavedSliderID = -1;
    CList<UINT, UINT> m_lstSavedSiblingBarIDsLeft;
    CList<UINT, UINT> m_lstSavedSiblingBarIDsRight;
    BOOL m_bReleased = FALSE;

    // Reads one node record; nDepth counts the nodes above it (a record
    // deeper than the layout allows throws the archive exception).
    void ReadNode(CArchive& ar, int nDepth);
    void WriteNode(CArchive& ar);
    void ReadPane(CArchive& ar, BOOL bFirst);
    static void WritePane(CArchive& ar, CVizoDockingControlBar* pBar);

    // Hidden panes count as visible while the group is auto-hidden.
    BOOL IsHiddenAsVisible() const;
    CWnd* GetDockSite() const;
    void ScreenToSite(CRect& rect) const;
    int GetSliderThickness() const;
    // The union of the node's own panes' rectangles (screen), as
    // GetContainerRect counts them, without its sub-trees.
    CRect GetPanesRect(BOOL bIgnoreVisibility, BOOL bHidden) const;
    int GetPartShare(BOOL bFirst) const;
    CVizoTreeLayout::SPLIT MeasureSplit(CRect& rectNode) const;
};
