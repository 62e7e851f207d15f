// The popup of a calendar menu button: a popup menu whose bar is a
// calendar bar showing a date. It refuses to open while the toolbars are
// being customised (unless asked otherwise).
#pragma once

#include "VizoCalendarBar.h"
#include "VizoPopupMenu.h"

#include "OleDateTime.h"

class CCalendarPopup : public CVizoPopupMenu {
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT uiCommandID);
    ~CCalendarPopup() override;

    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE) override;
    CVizoPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    CVizoCalendarBar& GetCalendarBar() { return m_wndCalendarBar; }

    // Opens while customisation is on.
    BOOL m_bEnabledInCustomize = FALSE;

protected:
    BOOL CreateMenuBar() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoCalendarBar m_wndCalendarBar;
};
