// The dockable bar: it sits in a dock bar row at a frame edge, is torn off
// into a floating mini frame, dragged back, re-docked where it last was
// (its recent dock info), and remembers all that in the registry. Adds the
// client borders and gripper, the minimum size, the drag state machine, the
// drag outline and the pane context menu.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoDragFrameImpl.h"
#include "VizoRecentDockInfo.h"

// Adds stored docking, border and drag state to the base bar, along with virtual hooks that
// derived bars can replace. Many hooks answer inline with a constant or a field, while the layout,
// docking and state operations are only declared here. Mouse, cancel and destroy messages arrive
// through the message map, and the drag state they may meet sits in fields of the same object.
// Those fields are public, so outside code can change them without passing through a virtual
// setter.
class CVizoControlBar : public CVizoBaseControlBar {
    // Run-time creation uses the default constructor, so that constructor must stay callable
    // without arguments, and the object exists before it has a window.
    DECLARE_DYNCREATE(CVizoControlBar)
public:
    CVizoControlBar();
    ~CVizoControlBar() override;

    // ---- overrides of the base slots ----
    void OnLayoutRTLChanged(BOOL bIsRTL) override;
    CWnd* IsTabbed() const override;
    BOOL IsBaseBarKind() const override { return FALSE; }
    BOOL CanDockAt(CVizoBaseControlBar* pDockBar) override;
    BOOL QueryMDIFrameFlag() override;
    BOOL MoveToTarget(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    // Default arguments are chosen from the static type of the pointer, not the object's real
    // type. An override should repeat these same defaults, or one call would float differently
    // through different pointer types.
    BOOL FloatControlBar(CRect rectFloat, int nDockMethod = VIZO_DM_UNKNOWN, BOOL bShow = TRUE) override;
    void RecalcBarLayout() override;
    CVizoMiniFrameWnd* CreateFloatingFrame(CRect rect) override;
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnAfterChangeParent(CWnd* pWndOldParent) override;
    // "%sVIZOControlBar-%d" with "ID" ... "IsMaximized", then the base's.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;

    // ---- virtual operations of this class ----
    // Also known as GetAuxOption.
    virtual BOOL IsInDragMode() const { return m_bDragMode; }
    // An override that computes its own size makes SetMinSize ineffective for callers of this
    // method, as the setter changes only the field.
    virtual CSize GetMinSize() const { return m_sizeMin; }
    virtual int GetStretchStep() const { return 10; }
    virtual int GetSpecialIndex() const { return -1; }
    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableShrinkSize() const;
    // Reads the field rather than calling GetStateFlagA, so an override of that getter does not
    // change this answer. Override both when the state comes from elsewhere.
    virtual BOOL IsStateFlagAClear() const { return !m_bStateFlagA; }
    virtual void CopyControlBarState(CVizoControlBar* pOrgBar);
    virtual BOOL DefaultTrueOptionC() { return TRUE; }
    // Also known as MapRectFromScreen.
    virtual void GetBarName(CString& strName) const;
    virtual void SetStateValueB(DWORD dwValue) { m_dwOption3 = dwValue; }
    virtual void SetStateFlagA(BOOL bValue) { m_bStateFlagA = bValue; }
    virtual BOOL GetStateFlagA() const { return m_bStateFlagA; }
    virtual void DockToDockBar(CVizoDockBar* pDockBar, int nDockMethod);
    // Also known as MoveByLength.
    virtual BOOL MoveToTargetByMouse(CVizoBaseControlBar* pTarget);
    virtual CSize GetExtraSize() const { return CSize(0, 0); }
    virtual CSize CalcRectWithMinSize(CRect rect, BOOL bNoLimit = FALSE);
    virtual int StretchBar(int nLength, HDWP hdwp = nullptr);
    // The drop result of a drag; the base answers itself.
    virtual CVizoBaseControlBar* GetBarAndIndex(int& nIndex, BOOL& bDocked);
    // The pointer is taken by reference, so the callee can replace the caller's variable.
    virtual BOOL FindDockBarAtCursor(int nSensitivity, CVizoDockBar*& pDockBar);
    virtual void DockFromSavedState(CVizoDockManager* pDockManager);
    virtual void EndDrag();
    virtual BOOL CanFloatByDrag(CRect /*rectFloat*/, int /*nDockMethod*/) { return TRUE; }
    virtual void OnAfterFloat();
    // Passing dwControlBarStyle replaces the default pair instead of adding to it: VIZO_CBRS_FLOAT
    // alone drops VIZO_CBRS_CLOSE.
    virtual BOOL CreateControlBar(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                                  UINT nID, DWORD dwControlBarStyle = VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE,
                                  CCreateContext* pContext = nullptr);
    virtual BOOL CreateControlBarEx(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                                    CWnd* pParentWnd, UINT nID,
                                    DWORD dwControlBarStyle = VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE,
                                    CCreateContext* pContext = nullptr);
    virtual CSize CalcResizeDelta(const CRect& rectRequested) const;
    virtual void FitToFixedSize(BOOL bAdjustLayout = TRUE);
    virtual void UpdateAutoHideState() {}
    // The close command (also known as AdjustParentMiniFrame).
    virtual void OnPressCloseButton();
    virtual void AttachToMDIFrameTabs(BOOL /*bAttach*/) {}
    virtual BOOL ShowBarContextMenu(int x, int y);
    virtual BOOL DefaultTrueOptionD() { return TRUE; }
    virtual BOOL DefaultTrueOptionE(UINT /*uiCommand*/) { return TRUE; }
    // Also known as GetTabbedActiveBarInfo.
    virtual BOOL LoadMenuItemText(UINT uiResID, CString& strText);
    // The call is virtual, so an override of EnterDragMode also takes effect for callers of this
    // method.
    virtual void EnterDragModeDefault() { EnterDragMode(FALSE); }
    // Draws nothing at this level; an override gets the old and new rectangles.
    virtual void DrawDragFrame(LPCRECT /*lpRectOld*/, LPCRECT /*lpRectNew*/, BOOL /*bFirstTime*/ = FALSE) {}
    virtual BOOL PrepareMove(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod);
    virtual BOOL OnDockedToBar(CVizoBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/, int /*nDockMethod*/)
    {
        return TRUE;
    }
    virtual void NoOpHookD(int /*nLength*/) {}
    virtual void OnAfterStretch(int /*nLength*/) {}
    virtual void ChangeParentToDockBar(CWnd* pNewParent, int nDockMethod);
    // Also known as SetAuxOption.
    virtual void SetDragMode(BOOL bOnOff) { m_bDragMode = bOnOff; }
    virtual BOOL DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod);
    virtual BOOL EnterDragMode(BOOL bChangeHotPoint);
    // Also known as OnDragFinished.
    virtual void StoreRecentDockInfo();

    // ---- non-virtual ----
    void UpdateBarRect();
    void UpdateBarRectWithSize(CSize size);
    void OffsetBarRect(int dx, int dy);
    CRect GetBarRectOnScreen() const;
    // Returns a copy of the stored rectangle without asking the window, so changing the result
    // leaves m_rectBar as it was.
    CRect GetBarRect() const { return m_rectBar; }
    void UpdateRecentDockedRect();
    BOOL IsPointBeforeBar(CPoint pt, BOOL bScreen = FALSE) const;
    BOOL MoveByAlignment(DWORD dwAlignment, int nOffset);
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // Omitted arguments are passed as zero, not as the field defaults: SetBorders(4) passes 4, 0,
    // 0, 0, 0. A null pointer constant written as nullptr selects the rectangle overload instead.
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0, int nFifth = 0);
    void SetBorders(LPCRECT lpRect, int nFifth = 0);
    // Packs four thicknesses into a CRect, not an area. The field defaults give (6, 2, 6, 2),
    // whose Width() and Height() are both 0, so read the members one by one. The fifth border is
    // not included.
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
    void SetOwnerMiniFrame(CWnd* pMiniFrame);
    CFrameWnd* VIZOGetTopLevelFrame() const;
    void DisableMenuCommand(CMenu& menu, UINT uiCmd);
    // Stores the size and nothing more; the bar is not resized or laid out again here.
    void SetMinSize(const CSize& size) { m_sizeMin = size; }
    void SetMiniFrameRTC(CRuntimeClass* pRTC) { m_pMiniFrameRTC = pRTC; }
    CRuntimeClass* GetMiniFrameRTC() const { return m_pMiniFrameRTC; }
    // Hands out the live member, so edits through the reference change this bar's own record.
    CVizoRecentDockInfo& GetRecentDockInfo() { return m_recentDockInfo; }
    const CVizoRecentDockInfo& GetRecentDockInfo() const { return m_recentDockInfo; }
    CVizoDragFrameImpl& GetDragFrameImpl() { return m_dragFrameImpl; }
    // Reports m_bDragging, which is separate from the m_bDragMode flag behind IsInDragMode; the
    // inline accessors do not keep the two in step.
    BOOL IsDragging() const { return m_bDragging; }
    CString GetControlBarStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;

    // Menu commands of the pane menu.
    enum : UINT {
        // Negative values become large unsigned ones: -102 is 0xFFFFFF9A. The low word of a
        // WM_COMMAND parameter would keep just 0xFF9A, so compare at matching widths.
        IdFloating = static_cast<UINT>(-102),
        IdDocking = static_cast<UINT>(-103),
        IdAutoHide = static_cast<UINT>(-104),
        IdHide = static_cast<UINT>(-105),
        IdTabbedDocument = static_cast<UINT>(-106),
    };

    // Process-wide right-to-left flag of the last layout change.
    static BOOL m_bIsRTL;

    // ---- fields ----
    BYTE m_bMovedInRow = FALSE;
    DWORD m_dwOption1 = 1;
    DWORD m_dwOption2 = 1;
    DWORD m_dwOption3 = 1;
    // Because free() releases it, the buffer must come from malloc, calloc or realloc, never new.
    // free() ignores the null starting value.
    BYTE* m_pSavedState = nullptr; // freed with free()
    // The fields run left, right, top, bottom, while CRect takes left, top, right, bottom; keep
    // this in mind when copying between them.
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    int m_nFifthBorder = 0;
    int m_nExtraMargin = 2;
    CRect m_rectBar;
    CRect m_rectDragStart;
    // A BYTE keeps the low eight bits, so store TRUE or FALSE: a nonzero value such as 256 would
    // become 0.
    BYTE m_bDragging = FALSE;
    UINT m_nID = 0;
    CPoint m_ptHot;
    BYTE m_bScratch = FALSE;
    BYTE m_bDragEnded = FALSE;
    BOOL m_bDragMode = FALSE;
    CRuntimeClass* m_pMiniFrameRTC = nullptr;
    CVizoDragFrameImpl m_dragFrameImpl;
    // A raw handle stays non-null after its window is destroyed, so a null test alone does not
    // prove that the window still exists.
    HWND m_hwndTempMiniFrame = nullptr;
    BOOL m_bStateFlagA = FALSE;
    DWORD m_dwPinState = 0;
    BOOL m_bIsMaximized = FALSE;
    CSize m_sizeMin = CSize(1, 1);
    CVizoRecentDockInfo m_recentDockInfo;
    CRect m_rectRecentDocked;
    BOOL m_bRecentFloatingState = FALSE;
    BOOL m_bMiniFrameDrag = FALSE;

protected:
    void CancelDrag();

    // These handlers are not virtual. A derived bar replaces one through an entry in its own
    // message map.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // Windows can send WM_CANCELMODE while the button is still down, so a drag may be interrupted
    // without a button-up message first.
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // WM_CONTEXTMENU gives screen coordinates, and (-1, -1) when the menu was requested from the
    // keyboard.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    // WM_NCDESTROY comes after WM_DESTROY and is the window's last message. MFC's base handler
    // detaches the handle and calls PostNcDestroy, which may delete the object, so members must
    // not be touched after it.
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};
