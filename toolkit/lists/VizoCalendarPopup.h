// The popup of a calendar menu button: a popup menu whose bar is a locked
// calendar bar showing a date. It refuses to open while the toolbars are
// being customised (unless asked otherwise) and tears off as a floating
// calendar bar.
#pragma once

#include "VizoCalendarBar.h"
#include "VizoPopupMenu.h"

#include "OleDateTime.h"

class CCalendarPopup : public CVizoPopupMenu {
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT uiCommandID);
    ~CCalendarPopup() override;

    // The bar is always locked.
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE) override;
    CVizoPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    CVizoCalendarBar& GetCalendarBar() { return m_wndCalendarBar; }
    // A floating calendar bar for the parent calendar button's command;
    // null without such a button or when it cannot be made.
    CVizoToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

    // The window and bar style the calendar bar is made with (before 0x30).
    static DWORD GetCalendarBarStyle(BOOL bAnimated, BOOL bCustomizing);

    // Opens while customisation is on.
    BOOL m_bEnabledInCustomize = FALSE;

protected:
    BOOL CreateMenuBar() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoCalendarBar m_wndCalendarBar;
};
