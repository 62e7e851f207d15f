// The dock manager every toolkit frame embeds: the frame's bars in list
// order and the client area they leave. This least form docks each bar as
// a strip of its fixed size along its alignment edge; it has no sliders,
// mini frames or auto-hide bars and keeps no layout state of its own.
#pragma once

#include "VizoDockingServices.h"

#include "AfxWin.h"

#include <vector>

class CVizoBaseControlBar;
struct CPrintPreviewState;

class CVizoDockManager : public IVizoDockManager {
public:
    CVizoDockManager() = default;
    ~CVizoDockManager() override = default;
    CVizoDockManager(const CVizoDockManager&) = delete;
    CVizoDockManager& operator=(const CVizoDockManager&) = delete;

    // The frame whose bars this manager lays out.
    void SetFrame(CFrameWnd* pFrame) { m_pParentWnd = pFrame; }
    CWnd* GetDockSite() override { return m_pParentWnd; }

    // ---- the bar list ----
    // Appends (or prepends) the bar unless it is listed. FALSE for null.
    virtual BOOL AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                               BOOL bInsertForOuterEdge = FALSE);
    // Before or after the target; appended when the target is not listed.
    virtual BOOL InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    virtual void RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy = TRUE,
                                                 BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                                                 CVizoBaseControlBar* pBarReplacement = nullptr);
    BOOL RemoveControlBar(CVizoBaseControlBar* pBar);
    BOOL IsBarListed(const CVizoBaseControlBar* pBar) const;
    // The listed bar with the id; there are no mini frames to search.
    virtual CVizoBaseControlBar* FindBarByID(UINT uiBarID, BOOL bSearchMiniFrames = FALSE);
    virtual CVizoBaseControlBar* ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                     CRuntimeClass* pRTCBarType) const;
    // TRUE when the screen point lies within the sensitivity of a side of
    // the client area bounds; the side as an alignment bit.
    virtual BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    const std::vector<CVizoBaseControlBar*>& GetControlBars() const { return m_lstControlBars; }

    // ---- docking ----
    virtual BOOL EnableDocking(DWORD dwDockStyle);
    virtual BOOL EnableAutoHideBars(DWORD dwStyle, BOOL bActivateOnMouseClick = FALSE);
    DWORD GetEnabledDocking() const { return m_dwEnabledDockBars; }
    // Docks at the dock bar id's side, else at the first side the bar and
    // the manager both allow (top, left, right, bottom); lists and shows it.
    virtual void DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    virtual void UndockControlBar(CVizoBaseControlBar* pBar);

    // ---- layout ----
    void AdjustDockingLayout() override { AdjustDockingLayout(nullptr); }
    virtual void AdjustDockingLayout(HDWP hdwp);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // What the bars leave of the frame's client area (client coordinates).
    CRect GetClientAreaBounds() const { return m_rectClientAreaBounds; }
    void GetClientAreaBounds(CRect& rect) const { rect = m_rectClientAreaBounds; }
    BOOL IsInAdjustLayout() const { return m_bAdjustingBarLayout; }
    virtual void StoreBarRectsAndAdjust() {}
    virtual BOOL OnMoveMiniFrame(CWnd* /*pFrame*/) { return FALSE; }
    virtual void ShowMiniFrames(BOOL /*bShow*/) {}
    virtual void SendMessageToMiniFrames(UINT /*uMessage*/, WPARAM /*wParam*/ = 0, LPARAM /*lParam*/ = 0) {}
    // Sends the message to every listed bar and its descendants.
    virtual void SendMessageToBars(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Shows or hides the bars around an in-place activation; TRUE when a
    // bar changed.
    virtual BOOL HideForInPlaceActivation(BOOL bShow);

    // ---- print preview ----
    virtual void SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL IsPrintPreviewValid() const { return m_bIsPrintPreviewMode; }

    // ---- bars menu ----
    virtual void EnableBarsContextMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                       BOOL bToolbarsOnly);
    // Fills the menu with one checked item per listed bar that has a name.
    virtual void BuildControlBarsMenu(CMenu& menu, BOOL bToolbarsOnly);
    void SetBarsMenuShown() { m_bBarsMenuShown = TRUE; }
    void ResetBarsMenuShown() { m_bBarsMenuShown = FALSE; }
    BOOL IsBarsMenuShown() const { return m_bBarsMenuShown; }
    virtual BOOL ProcessBarsMenuCommand(UINT /*nID*/, int /*nCode*/, void* /*pExtra*/,
                                        AFX_CMDHANDLERINFO* /*pHandlerInfo*/)
    {
        return FALSE;
    }

    // ---- state: nothing is kept yet ----
    BOOL LoadState(LPCTSTR /*lpszProfileName*/) override { return FALSE; }
    virtual BOOL LoadState(LPCTSTR /*lpszProfileName*/, UINT /*uiID*/) { return FALSE; }
    BOOL SaveState(LPCTSTR /*lpszProfileName*/) override { return FALSE; }
    virtual BOOL SaveState(LPCTSTR /*lpszProfileName*/, UINT /*uiID*/) { return FALSE; }
    BOOL SetDockState(CDockState& /*state*/) override { return FALSE; }
    virtual void SetDockState() {}

    // Layout runs only while enabled (the frame clears it when it goes).
    BOOL m_bEnableAdjustLayout = TRUE;
    // Set by the frame's size handler around the platform's.
    BOOL m_bSizeFrame = FALSE;
    BOOL m_bIsOLEContainerMode = FALSE;

protected:
    CFrameWnd* m_pParentWnd = nullptr;
    std::vector<CVizoBaseControlBar*> m_lstControlBars;
    CRect m_rectClientAreaBounds;
    DWORD m_dwEnabledDockBars = 0;
    DWORD m_dwEnabledAutoHideBars = 0;
    BOOL m_bActivateAutoHideOnMouseClick = FALSE;
    BOOL m_bAdjustingBarLayout = FALSE;
    BOOL m_bIsPrintPreviewMode = FALSE;
    BOOL m_bBarsMenuShown = FALSE;
    BOOL m_bBarsContextMenu = FALSE;
    BOOL m_bBarsContextMenuToolbarsOnly = FALSE;
    UINT m_uiCustomizeCmd = 0;
    CString m_strCustomizeText;
    std::vector<HWND> m_lstHiddenForInPlace;
};
