// The splitter between docked panes. A default slider stands along the
// inner edge of a group of panes docked at one side of a frame and owns the
// group's container manager; an inner slider separates two parts of a node
// and only refers to the manager. Dragging shows a tracking window and
// moves the slider when the button goes up; Esc (cancel mode) changes
// nothing.
#pragma once

#include "VizoBaseControlBar.h"

#include "Rect.h"

class CVizoBarContainer;
class CVizoBarContainerManager;
class CVizoDockingControlBar;
class CVizoSDPlaceMarkerWnd;
class CObList;
struct CCreateContext;

class CVizoSlider : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoSlider)
public:
    // Orientation bits of the slider style (the rest are window styles).
    enum { SLIDER_HORIZONTAL = 0x1, SLIDER_VERTICAL = 0x2 };
    // Alignment bits of the side the group is docked at.
    enum { AlignLeft = 0x1000, AlignTop = 0x2000, AlignRight = 0x4000, AlignBottom = 0x8000 };

    explicit CVizoSlider(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);
    ~CVizoSlider() override;
    // Resets every field; the owner is the parent a loaded slider uses.
    void Init(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);

    // ---- overrides of the control-bar chain ----
    void Serialize(CArchive& ar) override;
    BOOL IsHorizontal() const override { return (m_dwSliderStyle & SLIDER_HORIZONTAL) != 0; }
    BOOL CanBeDetached() const override;
    // Its window size plus its group's.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The group is shown in an auto-hide pane.
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }

    // ---- the slider's own slots ----
    virtual void MoveSlider(CSize& sizeOffset, BOOL bAdjustLayout = TRUE);
    virtual void AddControlBar(CVizoDockingControlBar* pBar);
    virtual CVizoDockingControlBar* AddRecentControlBar(CVizoDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CVizoDockingControlBar* pBarToInsert, CVizoDockingControlBar* pTargetBar,
                                  DWORD dwAlignment, LPCRECT lpRect = nullptr);
    virtual BOOL ReplaceControlBar(CVizoDockingControlBar* pBarOld, CVizoDockingControlBar* pBarNew);
    virtual void RemoveControlBar(CVizoDockingControlBar* pBar);
    // Lays the slider along the inner edge of the group rectangle (screen
    // coordinates) and the group in the rest; returns the handle to use next.
    virtual HDWP RepositionDefaultSlider(CRect rectGroup, HDWP& hdwp);
    virtual BOOL InsertContainerManager(CVizoDockingControlBar* pTargetBar,
                                        CVizoBarContainerManager& barContainerManager, DWORD dwAlignment);
    virtual BOOL AddContainerManager(CVizoBarContainerManager& barContainerManager, BOOL bOuterEdge);
    // A default slider outside auto-hide mode shows itself while a pane of
    // its group is visible; answers that (FALSE when it does not decide).
    virtual BOOL CheckVisibility();
    virtual void OnShowControlBar(CVizoDockingControlBar* pBar, BOOL bShow);
    virtual BOOL HasFloatableBar();
    virtual BOOL CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                        CVizoDockingControlBar** ppTargetBar);
    // Leaves the dock manager (destroyed) once the group is empty and no
    // recent-dock record points into it.
    virtual void ReleaseIfEmpty();
    using CVizoBaseControlBar::Create;
    using CVizoBaseControlBar::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext = nullptr);
    virtual void StopTracking(BOOL bMoveSlider);

    // ---- the group, for panes, the dock manager and mini frames ----
    CVizoBarContainer* FindContainer(CVizoDockingControlBar* pBar, BOOL& bLeftBar);
    CVizoDockingControlBar* FindBarByID(UINT nID);
    void GetVisibleBars(CObList& lstBars);
    CVizoDockingControlBar* GetFirstControlBar() const;
    void GetRootContainerRect(CRect& rect);
    void StoreRecentDockInfo(CVizoDockingControlBar* pBar);
    void StoreRecentTabRelation(CVizoDockingControlBar* pRecentBar, CVizoDockingControlBar* pTabbedBar);

    // ---- accessors ----
    UINT GetSliderID() const { return static_cast<UINT>(m_nID); }
    DWORD GetSliderStyle() const { return m_dwSliderStyle; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int nWidth) { m_nWidth = nWidth; }
    BOOL IsDefault() const { return m_bDefaultSlider; }
    void SetAutoHideMode(BOOL bMode) { m_bAutoHideMode = bMode; }
    BOOL IsTracking() const { return m_bCaptured; }
    CVizoBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CVizoBarContainerManager* p) { m_pContainerManager = p; }
    CRect GetLastDragRect() const { return m_rectLastDragRect; }
    CRect GetDragBounds() const { return m_rectDragBounds; }
    CVizoSDPlaceMarkerWnd* GetTrackingWnd() const { return m_pWndTrack; }
    CWnd* GetDockSite() const { return m_pDockSite; }
    // The group's extent across its side before a frame too small for it
    // cut it; 0 when nothing was cut. The layout gives it back when the
    // frame has room again; a drag of the slider settles a new extent.
    int GetWantedExtent() const { return m_nWantedExtent; }
    void SetWantedExtent(int nExtent) { m_nWantedExtent = nExtent; }

    // ---- class-wide settings ----
    static int m_nDefaultWidth;                      // 6, not scaled
    static int m_nDragMargin;                        // 25, scaled by DPI when used
    static CRuntimeClass* m_pContainerManagerRTC;    // CVizoBarContainerManager when null
    static CRuntimeClass* m_pSliderRTC;              // CVizoSlider when null
    // A slider of the configured class, not yet created.
    static CVizoSlider* CreateSliderObject(BOOL bDefaultSlider, CWnd* pOwner);

    // ---- fields, in order ----
    int m_nID = -1;
    DWORD m_dwSliderStyle = 0;
    int m_nWidth = 0;
    BYTE m_bCaptured = FALSE; // tracking
    BOOL m_bDefaultSlider = FALSE;
    BOOL m_bAutoHideMode = FALSE;
    int m_nMinOffset = 0;
    int m_nMaxOffset = 0;
    int m_nStep = -1;
    CRect m_rectLastDragRect;
    CRect m_rectDragBounds;
    CVizoSDPlaceMarkerWnd* m_pWndTrack = nullptr;
    CVizoBarContainerManager* m_pContainerManager = nullptr;
    CWnd* m_pParentWndForSerialize = nullptr;
    int m_nWantedExtent = 0;

protected:
    void PostNcDestroy() override;
    // Leaves the dock manager and goes, once its group is empty.
    void DestroyEmptyGroupSlider();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};
