// The sheet's "Options" page: toolbar and menu settings that change at the
// click (tooltips, shortcut keys, large icons, Look 2000, personalised
// menus) and the reset of the command usage record.
#pragma once

#include "VizoButton.h"
#include "VizoPropertyPage.h"
#include "VizoStatic.h"

class CVizoOptionsPage : public CVizoPropertyPage {
    DECLARE_DYNAMIC(CVizoOptionsPage)
public:
    explicit CVizoOptionsPage(BOOL bIsMenuBarExist = FALSE);
    ~CVizoOptionsPage() override;

    BOOL OnInitDialog() override;

    int m_bShowTooltips = FALSE;
    int m_bShowShortcutKeys = FALSE;
    int m_bRecentlyUsedMenus = FALSE;
    int m_bShowAllMenusDelay = FALSE;
    int m_bLargeIcons = FALSE;
    int m_bLook2000 = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    UINT GetSheetFlags() const;
    static void Show(CWnd& wnd, BOOL bShow);

    CVizoButton m_wndVisualizations;
    CVizoButton m_wndLook2000;
    CVizoButton m_wndLargeIcons;
    CVizoButton m_wndRUMenus;
    CVizoButton m_wndResetUsageBtn;
    CVizoStatic m_wndRuMenusLine;
    CVizoStatic m_wndRuMenusTitle;
    CVizoButton m_wndShowAllMenusDelay;
    CVizoButton m_wndShowShortcutKeys;
    BOOL m_bIsMenuBarExist = FALSE;
};
