// The Outlook bar: a pane holding an Outlook window whose pages are Outlook
// panes of large buttons. Made as a child (a property sheet's navigation)
// or docked. Pages the user made ("custom pages", ids 0xF000-0xF063) are
// saved with the bar and made again when it loads.
#pragma once

#include "VizoBaseTabbedBar.h"
#include "VizoOutlookWnd.h"

#include <memory>
#include <string>
#include <vector>

class CVizoOutlookBarPane;

class CVizoOutlookBar : public CVizoBaseTabbedBar {
    DECLARE_DYNCREATE(CVizoOutlookBar)
public:
    CVizoOutlookBar();
    ~CVizoOutlookBar() override;

    // The behaviour bits (VIZO_CBRS_...) decide where it goes: with the
    // resize bit it docks into its frame, else it joins the parent's dock
    // manager when there is one (none for a dialog's child).
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                        DWORD dwControlBarStyle = 0, CCreateContext* pContext = nullptr);
    CVizoOutlookWnd& GetOutlookWnd() const { return *static_cast<CVizoOutlookWnd*>(m_pTabWnd); }
    // The pane becomes a page of the bar, labelled with its window text.
    BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE) override;
    // A page named here.
    void AddTab(CWnd* pPane, LPCTSTR lpszLabel, BOOL bVisible = TRUE, BOOL bDetachable = TRUE);

    // ---- overrides ----
    BOOL CanBeDetached() const override { return FALSE; }
    // Only Outlook pages, their wrappers and Outlook bars; none in
    // navigation look.
    BOOL CanAcceptBar(const CVizoBaseControlBar* pBar) const override;
    BOOL IsDockingPaneFlag() const override { return FALSE; }
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    // FALSE (after saving the rest, with a log line) when the custom pages
    // could not be written.
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL DestroyWhenEmpty() const override { return CanFloat(); }
    BOOL CanLoadTabbedBarsState() const override { return !IsNavigationLookOn(); }
    BOOL CanReattachTabs() const override { return !IsNavigationLookOn(); }
    // The only page stays.
    BOOL DetachControlBar(CWnd* pBar, int nTabNum, int nDockMethod, BOOL bHide) override;
    BOOL IsCaptionFromActiveTab() const override { return IsNavigationLookOn() || CVizoBaseTabbedBar::IsCaptionFromActiveTab(); }
    BOOL DefaultTrueOptionH() const override { return FALSE; }
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    // A pane dragged over the bar: 3 as a page, 2 beside it, 0 no docking;
    // a bar that cannot float takes other panes only as pages.
    int HitTest(CPoint point, int nSensitivity) override;
    void GetBarName(CString& strName) const override { strName = m_strBarName; }

    // ---- own hooks ----
    virtual void OnScroll(BOOL /*bDown*/) {}
    virtual BOOL CanAnimatePage(int /*nPage*/) { return TRUE; }
    virtual void OnAfterAnimation(int /*nPage*/) {}

    BOOL IsNavigationLookOn() const { return m_bNavigationLook || m_bToolbarOnlyLook; }
    static BOOL IsCustomPageIdTaken(UINT nID);
    static void ResetCustomPageIds();
    // Where the bar keeps its values.
    static CString GetOutlookStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID);
    const std::vector<std::unique_ptr<CVizoOutlookBarPane>>& GetCustomPages() const { return m_lstCustomPages; }
    // Custom pages: ids unique, inside the table and flagged, each a live
    // page of the window; the active page valid; the window's layout sound.
    // Empty when all hold, else what is wrong.
    std::string CheckInvariants() const;

    BOOL m_bNavigationLook = FALSE;
    BOOL m_bToolbarOnlyLook = FALSE;
    CFont* m_pPageButtonsFont = nullptr; // not owned
    CString m_strBarName;
    BOOL m_bCaptionShowsActivePage = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The custom pages go with the window, before the Outlook window.
    void DestroyCustomPages();
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> m_lstCustomPages;
};
