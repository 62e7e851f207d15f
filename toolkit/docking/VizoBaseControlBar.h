// The base of every window that lives along a frame's edges or floats
// beside it: dock bars, sliders, toolbars, docking panes, tabbed panes,
// caption bars. It keeps the state they share (bar style with the
// alignment bits, behaviour bits, the edges it may dock at, the remembered
// visibility, its dock bar, row and frame) and the table of virtual
// operations through which the dock manager, dock bars, rows, mini frames
// and frames drive a bar without knowing its kind. A bar never calls its
// frame class: it reaches the frame's dock manager through the dock site.
#pragma once

#include "VizoWnd.h"

// Alignment bits of the bar style.
#define CBRS_VIZO_ALIGN_LEFT 0x1000u
#define CBRS_VIZO_ALIGN_TOP 0x2000u
#define CBRS_VIZO_ALIGN_RIGHT 0x4000u
#define CBRS_VIZO_ALIGN_BOTTOM 0x8000u
#define CBRS_VIZO_ALIGN_ANY 0xF000u
#define CBRS_VIZO_ORIENT_HORZ 0xA000u
// Border bits of the bar style.
#define CBRS_VIZO_BORDER_LEFT 0x0100u
#define CBRS_VIZO_BORDER_TOP 0x0200u
#define CBRS_VIZO_BORDER_RIGHT 0x0400u
#define CBRS_VIZO_BORDER_BOTTOM 0x0800u
#define CBRS_VIZO_BORDER_ANY 0x0F00u
#define CBRS_VIZO_FLOATING 0x0001u
#define CBRS_VIZO_FLOAT_MULTI 0x0040u
#define CBRS_VIZO_GRIPPER 0x400000u

// Pane behaviour bits (the control-bar style).
#define VIZO_CBRS_FLOAT 0x1u
#define VIZO_CBRS_AUTOHIDE 0x2u
#define VIZO_CBRS_RESIZE 0x4u
#define VIZO_CBRS_CLOSE 0x8u

// Docking modes.
#define VIZO_DT_IMMEDIATE 1
#define VIZO_DT_STANDARD 2
#define VIZO_DT_SMART 0x80

// How a bar reaches a place (the dock-method argument of the docking
// operations).
enum VizoDockMethod {
    VIZO_DM_UNKNOWN = 0,   // programmatic, no cursor involved
    VIZO_DM_MOUSE = 1,     // the bar follows the cursor
    VIZO_DM_DBL_CLICK = 2, // back to the recent place
    VIZO_DM_SHOW = 3,      // back to the recent docked place on request
    VIZO_DM_RECT = 4,      // to a given rectangle
    VIZO_DM_STANDARD = 5,  // end of an outline drag
};

// The frame-edge dock bars.
#define VIZO_IDW_DOCKBAR_TOP 0xE81Bu
#define VIZO_IDW_DOCKBAR_LEFT 0xE81Cu
#define VIZO_IDW_DOCKBAR_RIGHT 0xE81Du
#define VIZO_IDW_DOCKBAR_BOTTOM 0xE81Eu

class CVizoDockBar;
class CVizoDockBarRow;
class CVizoMiniFrameWnd;
class CVizoBaseTabWnd;
class CVizoBaseTabbedBar;
class CVizoDockManager;
struct CCreateContext;

class CVizoBaseControlBar : public CVizoWnd {
    DECLARE_DYNCREATE(CVizoBaseControlBar)
public:
    CVizoBaseControlBar();
    ~CVizoBaseControlBar() override;

    // ---- virtual operations, in table order ----
    virtual BOOL IsHorizontal() const;
    virtual BOOL IsDocked() const;
    // The tab window that holds the bar, or null.
    virtual CWnd* IsTabbed() const;
    virtual BOOL IsFloating() const;
    virtual BOOL IsCaptionHidden() const { return m_bMDITabbed; }
    // TRUE: docked at a frame edge through its own slider; FALSE: into a
    // dock bar row.
    virtual BOOL IsBaseBarKind() const { return TRUE; }
    virtual BOOL IsBarVisible() const;
    virtual BOOL CanBeDetached() const { return CanFloat(); }
    virtual BOOL CanAcceptBar(const CVizoBaseControlBar* /*pBar*/) const { return FALSE; }
    virtual BOOL CanDockAt(CVizoBaseControlBar* /*pDockBar*/) { return FALSE; }
    virtual BOOL IsDockingPaneKind() const { return FALSE; }
    virtual BOOL QueryMDIFrameFlag() { return FALSE; }
    virtual DWORD GetCurrentAlignment() const { return m_dwBarStyle & CBRS_VIZO_ALIGN_ANY; }
    virtual DWORD GetEnabledAlignment() const { return m_dwEnabledAlign; }
    virtual CWnd* GetDockSiteFrameWnd() const;
    virtual CVizoDockBar* GetParentDockBar() const { return m_pParentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL IsInMultiMiniFrame() const { return FALSE; }
    virtual BOOL GetRecentVisibleState() const { return m_bRecentVisibleState; }
    virtual BOOL IsRestoredFromRegistry() const { return m_bRestoredFromRegistry; }
    virtual void SetRestoredFromRegistry(BOOL bRestored) { m_bRestoredFromRegistry = bRestored; }
    virtual int GetDockingMode() const;
    virtual HICON GetBarIcon(BOOL bBigIcon);
    virtual DWORD GetBarStyle() const { return m_dwBarStyle; }
    virtual DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
    virtual BOOL CanBeClosed() const { return (m_dwControlBarStyle & VIZO_CBRS_CLOSE) != 0; }
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeResized() const { return (m_dwControlBarStyle & VIZO_CBRS_RESIZE) != 0; }
    virtual BOOL CanAutoHide() const { return (m_dwControlBarStyle & VIZO_CBRS_AUTOHIDE) != 0; }
    virtual BOOL IsListedInBarMenu() const { return TRUE; }
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual BOOL IsDockingPaneFlag() const { return FALSE; }
    // The argument is not masked; answers the new style.
    virtual DWORD SetAlignment(DWORD dwAlignment);
    virtual void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    virtual void SetControlBarStyle(DWORD dwStyle) { m_dwControlBarStyle = dwStyle; }
    virtual void SetEnabledAlignment(DWORD dwAlignment) { m_dwEnabledAlign = dwAlignment; }
    virtual void SetCaptionExtraHeight(int /*nExtraHeight*/) {}
    virtual void NoOpHookA() {}
    // Docks to a target (also known as MoveByOffset).
    virtual BOOL MoveToTarget(CVizoBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/, int /*nDockMethod*/)
    {
        return FALSE;
    }
    virtual BOOL FloatControlBar(CRect rectFloat, int nDockMethod = VIZO_DM_UNKNOWN, BOOL bShow = TRUE);
    virtual BOOL DockControlBar(CVizoBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/, int /*nDockMethod*/)
    {
        return FALSE;
    }
    virtual void NoOpHookB() {}
    virtual CSize CalcDefaultSize() { return CSize(0, 0); }
    virtual void AdjustBarLayout() {}
    // A bar inside a dialog draws with the dialog's colours when the dialog
    // does: takes the flag of a toolkit dialog, property page or dialog bar;
    // any other window leaves it.
    virtual void InheritVisualManagerStyle(CWnd* pDialog);
    virtual void RecalcBarLayout() {}
    virtual CVizoMiniFrameWnd* CreateFloatingFrame(CRect /*rect*/) { return nullptr; }
    virtual void NoOpHookC() {}
    virtual void OnBeforeChangeParent(CWnd* /*pWndNewParent*/, BOOL /*bDelay*/ = FALSE) {}
    virtual void OnAfterChangeParent(CWnd* /*pWndOldParent*/) {}
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CVizoMiniFrameWnd* GetParentMiniFrame(BOOL bNoAssert = FALSE) const;
    // "%sVIZOBaseControlBar-%d" (index -1: the control id; an extra id other
    // than -1 appended as "%x").
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1));
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1));
    // Both answer the deferral handle to pass on (null after an immediate
    // move).
    virtual HDWP MoveBarWindow(CRect rect, BOOL bRepaint = TRUE, HDWP hdwp = nullptr);
    virtual HDWP SetBarWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                                 HDWP hdwp = nullptr);
    virtual void CopyState(CVizoBaseControlBar* pOrgBar);
    virtual void UndockControlBar(BOOL /*bDelay*/ = FALSE) {}
    virtual void UpdateCommandUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/) {}
    // Shows the frame's bars menu at a screen point.
    virtual void SendDockPointNotification(CWnd* pFrame, int x, int y);
    virtual BOOL DefaultTrueOptionA() { return TRUE; }
    // Full-screen mode hides the bar (also known as DefaultTrueOptionB).
    virtual BOOL HideInFullScreen() const { return TRUE; }
    virtual BOOL CreateBar(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                           const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle = 0,
                           CCreateContext* pContext = nullptr);
    // The size the bar takes docked (also known as CalcFixedSize).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void DrawBar(CDC* pDC);
    virtual void DrawNonClientArea(CDC* /*pDC*/) {}
    virtual void RecalcParentFrameLayout(BOOL bDelay = FALSE);
    virtual HFONT SelectDefaultFont(CDC* pDC);

    // ---- non-virtual ----
    CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) { return CalcFixedLayout(bStretch, bHorz); }
    void AddToParentFrame(BOOL bTail = TRUE);
    CVizoBaseControlBar* FindBarAtPointInFrame(CPoint pt, int nSensitivity, BOOL bExactBar,
                                               CRuntimeClass* pRTCBarType) const;
    void DockToParentFrame(BOOL bUseFrameAbove = FALSE);
    BOOL InsertBarInParentFrame(CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    BOOL IsPointNearFrameEdge(CPoint pt, DWORD& dwAlignment, BOOL& bOuterEdge) const;
    void RemoveFromParentFrame(BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                               CVizoBaseControlBar* pBarReplacement = nullptr);
    // The tab window holding the bar and the handle its tab is registered
    // under (the bar's own, or its wrapper's); null when not tabbed.
    CVizoBaseTabWnd* GetParentTabWnd(HWND& hWndTab) const;
    CVizoBaseTabbedBar* GetParentTabbedBar() const;
    virtual BOOL IsDialogControl() const;

    // The frame's dock manager, reached through the dock site (null when
    // there is none or the main-dialog flag is set).
    CVizoDockManager* GetDockSiteManager() const;

    // Older names kept for the frames and toolbars.
    virtual void EnableDocking(DWORD dwAlignment) { SetEnabledAlignment(dwAlignment & CBRS_VIZO_ALIGN_ANY); }
    void SetCurrentAlignment(DWORD dwAlignment)
    {
        SetAlignment(dwAlignment & CBRS_VIZO_ALIGN_ANY);
    }
    BOOL IsVisible() const { return IsBarVisible(); }

    void SetDockSite(CWnd* pDockSite) { m_pDockSite = pDockSite; }
    void SetParentDockBar(CVizoDockBar* pDockBar) { m_pParentDockBar = pDockBar; }
    CVizoDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    void SetDockBarRow(CVizoDockBarRow* pRow) { m_pDockBarRow = pRow; }
    void SetDockingMode(int nMode) { m_nDockingMode = nMode; }
    BOOL IsMDITabbed() const { return m_bMDITabbed; }
    void SetMDITabbed(BOOL bTabbed) { m_bMDITabbed = bTabbed; }
    // Key of the bar's saved visibility; "" when the bar has no window and
    // the index is -1.
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    void Serialize(CArchive& ar) override;

    // Process-wide: set once a bar finds it lives in the application's main
    // dialog; frame dispatch then does nothing.
    static BOOL m_bIsMainDialog;

    // ---- fields ----
    DWORD m_dwExtraFlags = 0;
    DWORD m_dwEnabledAlign = 0;
    DWORD m_dwBarStyle = 0;
    DWORD m_dwControlBarStyle = 0;
    BOOL m_bRecentVisibleState = FALSE;
    BOOL m_bRestoredFromRegistry = FALSE;
    CVizoDockBar* m_pParentDockBar = nullptr;
    CVizoDockBarRow* m_pDockBarRow = nullptr;
    CWnd* m_pDockSite = nullptr;
    int m_nDockingMode = 0;
    BOOL m_bCheckFlag = TRUE;
    CRect m_rectRow;
    BOOL m_bDialogParent = FALSE;
    BOOL m_bMDITabbed = FALSE;
    HICON m_hIconSmall = nullptr;
    HICON m_hIconBig = nullptr;
    UINT m_uiDlgTemplateID = 0;
    int m_nTemplateWidth = 0;
    int m_nTemplateHeight = 0;

    // Floated in place, without a mini frame (the least toolbars and
    // full-screen mode): the bar stays a child of its frame, out of the
    // docked layout.
    BOOL m_bFloating = FALSE;
    // The most recently used floating width ("MRUWidth"; 32767: none yet).
    // Kept here for the toolbars, which float without the dockable bar.
    int m_nMRUWidth = 32767;

protected:
    void DestroyCachedIcons();
    // The toolkit's platform-frame test and its frame above the parent.
    CWnd* FindDockSiteFor(CWnd* pParentWnd) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The window lies in another bar inside this one.
    BOOL IsInNestedBar(HWND hWnd) const;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
