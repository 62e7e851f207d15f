#include "VizoCalendarPopup.h"

#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"

IMPLEMENT_DYNAMIC(CCalendarPopup, CVizoPopupMenu)

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT uiCommandID) : m_wndCalendarBar(date, uiCommandID) {}

CCalendarPopup::~CCalendarPopup() = default;

BOOL CCalendarPopup::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    // The calendar is the whole content: a menu handle adds nothing.
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    if (!m_bEnabledInCustomize && CVizoToolBar::IsCustomizeMode())
        return FALSE;
    return CVizoPopupMenu::Create(pWndParent, x, y, nullptr, bLocked, bOwnMessage);
}

BOOL CCalendarPopup::CreateMenuBar()
{
    return m_wndCalendarBar.CreateBar(this, WS_CHILD | WS_VISIBLE, CRect(1, 1, 2, 2), 1);
}

LRESULT CCalendarPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The button that opened the popup forgets it before it goes.
    if (message == WM_DESTROY && m_pParentButton != nullptr) {
        CVizoToolbarMenuButton* pButton = m_pParentButton;
        if (pButton->m_pPopupMenu == this) {
            pButton->m_pPopupMenu = nullptr;
            if (CWnd* pParent = pButton->GetParentWnd(); pParent != nullptr && ::IsWindow(pParent->GetSafeHwnd()))
                pParent->InvalidateRect(pButton->m_rect, TRUE);
        }
    }
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}
