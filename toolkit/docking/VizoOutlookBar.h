// The Outlook bar: a pane holding an Outlook window whose pages are Outlook
// panes of large buttons. Made as a child (a property sheet's navigation)
// or docked. Pages the user made ("custom pages", ids 0xF000-0xF063) are
// saved with the bar and made again when it loads.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoOutlookWnd.h"

#include <memory>
#include <string>
#include <vector>

class CVizoOutlookBarPane;

class CVizoOutlookBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoOutlookBar)
public:
    CVizoOutlookBar();
    ~CVizoOutlookBar() override;

    BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle);
    CVizoOutlookWnd& GetOutlookWnd() { return m_wndOutlook; }
    // The pane becomes a page of the bar.
    void AddTab(CWnd* pPane, BOOL bVisible = TRUE, BOOL bDetachable = TRUE);
    // A page named here: the window text of a page is its label otherwise.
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
    BOOL DestroyWhenEmpty() const { return CanFloat(); }
    BOOL CanLoadTabbedBarsState() const { return !IsNavigationLookOn(); }
    BOOL CanReattachTabs() const { return !IsNavigationLookOn(); }
    // The only page stays.
    BOOL DetachControlBar(int iTab);
    BOOL IsCaptionFromActiveTab() const { return IsNavigationLookOn() || m_bSetCaptionTextToTabName; }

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
    BOOL m_bSetCaptionTextToTabName = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoOutlookWnd m_wndOutlook;
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> m_lstCustomPages;
};
