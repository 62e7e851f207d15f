// A docking pane whose client area is a tab window; each tab shows another
// pane (the pane window itself, re-parented into the tab window). This base
// holds what does not depend on the kind of tab window.
#pragma once

#include "VizoDockingControlBar.h"

#include <vector>

class CArchive;
class CVizoBaseTabWnd;

class CVizoBaseTabbedBar : public CVizoDockingControlBar {
    DECLARE_DYNAMIC(CVizoBaseTabbedBar)
public:
    explicit CVizoBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CVizoBaseTabbedBar() override;

    // ---- overrides of the docking pane ----
    void Serialize(CArchive& ar) override;
    HICON GetBarIcon(BOOL bBigIcon) override;
    BOOL CanFloat() const override;
    BOOL FloatControlBar(CRect rectFloat, int nDockMethod = VIZO_DM_UNKNOWN, BOOL bShow = TRUE) override;
    void RecalcBarLayout() override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    CSize GetMinSize() const override { return m_sizeMin; }
    void AttachToMDIFrameTabs(BOOL bAttach) override;
    BOOL DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    void StoreRecentDockInfo() override;
    BOOL DefaultTrueOptionG() const override { return FALSE; }
    CVizoAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                          CVizoAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                          BOOL bUseTimer = TRUE) override;
    void OnActiveStateChanged(BOOL bActive) override;

    // ---- own slots, in slot order ----
    virtual CWnd* GetUnderlyingWindow();
    virtual int GetTabsNum() const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL IsHideSingleTab() const;
    // TRUE: the last tab's going undocks and destroys the pane; FALSE: only
    // the tab window hides.
    virtual BOOL DestroyWhenEmpty() const { return m_bAutoDestroy; }
    virtual BOOL CanLoadTabbedBarsState() const { return TRUE; }
    virtual BOOL CanReattachTabs() const { return TRUE; }
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    // The tab window's call when a tab is dragged out (method 1) or double
    // clicked (method 2).
    virtual BOOL DetachControlBar(CWnd* pBar, int nTabNum, int nDockMethod, BOOL bHide);
    virtual BOOL FloatTab(CWnd* pBar, BOOL bHide);
    virtual BOOL RemoveControlBarTab(CWnd* pBar);
    virtual BOOL ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindTabBarByID(UINT uBarID);
    virtual CWnd* GetTabWnd(int nTabNum, BOOL bGetWrappedBar = FALSE) const;
    virtual BOOL GetFirstVisibleTabNum(int& nTabNum) const;
    virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual void SerializeTabWindow(CArchive& ar);
    virtual void SaveSiblingBarIDs(CArchive& ar);
    virtual void SetCaptionFromActiveTab(BOOL bSet) { m_bSetCaptionTextToTabName = bSet; }
    virtual BOOL IsCaptionFromActiveTab() const { return m_bSetCaptionTextToTabName; }
    // Every tab's docking pane, or only those of exactly the class given.
    virtual void GetControlBarList(std::vector<CWnd*>& lstBars, CRuntimeClass* pRTCFilter = nullptr);
    virtual void OnActiveTabChanged(int /*nTabNum*/) {}

    // The counterpart of SaveSiblingBarIDs: a 32-bit count, then the ids.
    // FALSE (nothing appended) when the count is beyond the bytes left.
    static BOOL LoadSiblingBarIDs(CArchive& ar, std::vector<UINT>& lstSiblingIDs);

    CVizoBaseTabWnd* GetTabWndImpl() const { return m_pTabWnd; }
    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }
    const std::vector<int>& GetDefaultTabsOrder() const { return m_arDefaultTabsOrder; }

    // The registered "DOVO_ONCHANGE_ACTIVE_TAB" message (wParam: new index).
    static UINT GetChangeActiveTabMessage();

protected:
    BOOL m_bAutoDestroy = FALSE;
    CVizoBaseTabWnd* m_pTabWnd = nullptr; // owned
    BOOL m_bSetCaptionTextToTabName = TRUE;
    std::vector<int> m_arDefaultTabsOrder;

    // The docking pane's own float, size, focus and destroy handling run
    // first; see the source for each message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    LRESULT OnChangeActiveTab(WPARAM wParam);
};
