// The ordinary tabbed pane: a tab window (CVizoTabWnd by default) with the
// class-wide tab settings. A docking pane makes one when another pane is
// dropped onto it as a tab.
#pragma once

#include "VizoBaseTabbedBar.h"

#include <vector>

class CVizoTabbedControlBar : public CVizoBaseTabbedBar {
    DECLARE_DYNCREATE(CVizoTabbedControlBar)
public:
    explicit CVizoTabbedControlBar(BOOL bAutoDestroy = FALSE);
    ~CVizoTabbedControlBar() override;

    BOOL CanReattachTabs() const override { return FALSE; }
    // Below two tabs the last cannot be dragged out.
    BOOL DetachControlBar(CWnd* pBar, int nTabNum, int nDockMethod, BOOL bHide) override;
    BOOL FloatTab(CWnd* pBar, BOOL bHide) override;
    // Upper and lower tab-strip rectangles (screen); the one on the tab
    // side is set.
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    // The close button: offers the active tab to the frame, then hides it
    // (the whole pane when it is the only visible tab).
    void OnPressCloseButton() override;
    BOOL DefaultTrueOptionF() const override { return IsTabLocationBottom(); }
    BOOL DefaultTrueOptionG() const override { return TRUE; }
    virtual BOOL IsTabLocationBottom() const;
    // Nothing in the system asks it.
    virtual BOOL IsTabbedPaneOption() const { return TRUE; }

    // Brings every live tabbed pane's tab window in line with the visual
    // manager and the class settings.
    static void ResetTabs();
    static const std::vector<HWND>& GetTabbedPaneList() { return s_lstTabbedControlBars; }

    // Class-wide settings.
    static int m_nTabStyle;
    static BOOL m_bTabsAlwaysTop;
    static BOOL m_bIsTabsAutoColor;
    static std::vector<COLORREF> m_arTabsAutoColors;
    static CRuntimeClass* m_pTabWndRTC;

protected:
    static std::vector<HWND> s_lstTabbedControlBars;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateTabbed();
};
