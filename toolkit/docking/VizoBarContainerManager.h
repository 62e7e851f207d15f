// Owns one layout tree of bar containers with the list of the group's
// docking panes and the list of its sliders. A default slider (a group
// docked at a frame edge) or a multi mini frame (a floating group) holds
// one; it turns group operations into tree edits and window moves, finds
// the pane under a point while something is dragged, bounds slider drags
// and archives the whole group.
#pragma once

#include "VizoDockingServices.h"

#include "AfxWin.h"
#include "Collections.h"
#include "Rect.h"

#include <vector>

class CVizoBarContainer;
class CVizoBaseControlBar;
class CVizoDockingControlBar;
class CVizoSlider;

class CVizoBarContainerManager : public CObject, public IVizoBarContainerManager {
    DECLARE_DYNCREATE(CVizoBarContainerManager)
    friend class CVizoBarContainer;

public:
    CVizoBarContainerManager();
    ~CVizoBarContainerManager() override;

    // ---- virtual operations, in slot order ----
    void Serialize(CArchive& ar) override;
    virtual BOOL Create(CWnd* pParentWnd, CVizoSlider* pDefaultSlider, CRuntimeClass* pContainerRTC = nullptr);
    // Docks the other manager's visible panes beside a pane of this group;
    // bCopy takes a copy of its visible tree, else the tree itself.
    virtual BOOL InsertContainerManager(CVizoDockingControlBar* pTargetBar, DWORD dwAlignment,
                                        CVizoBarContainerManager& barContainerManager, BOOL bCopy);
    // Takes the other manager's visible tree into this empty group.
    virtual BOOL AddContainerManager(CVizoBarContainerManager& barContainerManager, BOOL bOuterEdge);
    virtual BOOL AddContainerManagerAsTabs(CVizoDockingControlBar* pTargetBar,
                                           CVizoBarContainerManager& barContainerManager);
    // The first pane of the group; no window moves.
    virtual void AddControlBar(CVizoDockingControlBar* pBar);
    virtual CVizoDockingControlBar* AddRecentControlBar(CVizoDockingControlBar* pBar,
                                                        CVizoBarContainer* pRecentContainer);
    virtual BOOL InsertControlBar(CVizoDockingControlBar* pBarToInsert, CVizoDockingControlBar* pTargetBar,
                                  DWORD dwAlignment);
    virtual int OnMoveSlider(CVizoSlider* pSlider, UINT uReserved, int nOffset, HDWP& hdwp);
    virtual void GetRootRect(CRect& rect) const;
    virtual void CalcUncoveredRect(CRect& rect) const;
    virtual BOOL RemoveControlBar(CVizoDockingControlBar* pBar);
    // Lays the tree out in a rectangle of the window's client coordinates.
    virtual void ResizeRoot(CRect rect, HDWP& hdwp);
    virtual int StretchRoot(int nKind, BOOL bGrow, int nAmount, HDWP& hdwp);
    virtual BOOL ReplaceControlBar(CVizoDockingControlBar* pBarOld, CVizoDockingControlBar* pBarNew);
    virtual void GetSliderLimits(CVizoSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep);
    virtual BOOL OnShowControlBar(CVizoDockingControlBar* pBar, BOOL bShow);
    virtual BOOL IsRootVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void SetCaptionExtraHeight(BOOL bSet);
    virtual void HideAll();
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeDetached() const;
    virtual CVizoBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                     BOOL& bIsTabArea, BOOL& bCaption);
    virtual BOOL ControlBarFromCaptionPoint(CPoint point, CVizoBaseControlBar*& pBar);
    virtual CVizoBaseControlBar* GetFirstControlBar() const;
    virtual CWnd* GetDockSite() const { return m_pDockSite; }
    virtual CVizoBaseControlBar* GetFirstVisibleBar() const;
    virtual BOOL AreAllDockingPanes() const;
    // Marks every pane while a slider of the group is dragged (the panes'
    // auto-hide check leaves them alone meanwhile).
    virtual void SetControlBarsFlag(BOOL bSet);
    virtual void RemoveSlider(CVizoSlider* pSlider);
    virtual void StoreRecentDockInfo(CVizoDockingControlBar* pBar);
    // The node holding the pane, searching first parts first.
    virtual CVizoBarContainer* FindContainer(CVizoDockingControlBar* pBar, BOOL& bLeftBar) const;

    // ---- the foundation's docking geometry ----
    CWnd* BarFromCaptionOrTabArea(CPoint pt, BOOL& bCaptionHit, BOOL& bTabAreaHit) override;
    CWnd* BarFromPoint(CPoint pt, int nSensitivity, BOOL bExact, BOOL& bCaptionHit, BOOL& bTabAreaHit) override;
    BOOL CalcDockRect(const CRect& rectDragged, const CRect& rectTarget, DWORD dwAlignment, CRect& rectDock) override;

    // ---- non-virtual operations ----
    // A slider of the configured class under this manager's window; id -1
    // takes the next free id. NULL when its window cannot be made.
    CVizoSlider* CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID = -1);
    BOOL InsertBarBesideBar(CVizoDockingControlBar* pTargetBar, CVizoDockingControlBar* pBarToInsert,
                            POSITION posTarget, DWORD dwAlignment);
    BOOL InsertContainerBesideBar(CVizoDockingControlBar* pTargetBar, CVizoBarContainer* pContainer,
                                  DWORD dwAlignment);
    static void CalcInsertRects(CRect& rectTarget, CRect& rectGroup, CRect& rectSlider, DWORD& dwSliderStyle,
                                DWORD dwAlignment, CSize sizeMinTarget, CSize sizeMinGroup);
    void CollectVisible(CObList& lstBars, CObList& lstSliders) const;
    void RemoveVisibleWindows();
    BOOL IsBarValid(CVizoDockingControlBar* pBar) const;
    void ValidateBars();
    CVizoDockingControlBar* FindTabbedBarByID(UINT nID);
    int GetNodeCount() const;
    int GetTotalRefCount() const;
    BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
    void ReleaseDefaultSlider();
    // Hands the tree to another manager (merged without copying).
    void SetOwnsTree(BOOL bOwns) { m_bDestroyRoot = bOwns; }

    CVizoBarContainer* GetRootContainer() const { return m_pRootContainer; }
    CVizoSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    CObList& GetControlBars() { return m_lstControlBars; }
    CObList& GetSliders() { return m_lstSliders; }
    const CObList& GetControlBars() const { return m_lstControlBars; }
    const CObList& GetSliders() const { return m_lstSliders; }
    CRuntimeClass* GetContainerRTC() const { return m_pContainerRTC; }
    // A new node of the configured class.
    CVizoBarContainer* CreateContainer(CVizoDockingControlBar* pLeft = nullptr, CVizoDockingControlBar* pRight = nullptr,
                                       CVizoSlider* pSlider = nullptr);
    BOOL IsRTL() const;

    // Process-wide: the next slider id (starts at 1).
    static int m_nNextSliderID;
    // The dock site's inner area kept free of a dragged default slider.
    static constexpr int kDefaultSliderMargin = 4;

protected:
    // A failed read drops what it made: the tree below the root and the
    // tabbed panes it re-created.
    void DiscardLoadedTree();
    static void CollectReadTabbedBars(CVizoBarContainer* pContainer, std::vector<CWnd*>& lst);

    // ---- fields, in order ----
    CObList m_lstControlBars;
    CObList m_lstSliders;
    CVizoBarContainer* m_pRootContainer = nullptr;
    CRuntimeClass* m_pContainerRTC = nullptr;
    CVizoSlider* m_pDefaultSlider = nullptr;
    BOOL m_bDestroyRoot = TRUE;
    CWnd* m_pDockSite = nullptr;
};
