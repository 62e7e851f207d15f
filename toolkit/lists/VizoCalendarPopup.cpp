/*
 * Shows a calendar bar as the whole content of a popup menu. Create opens the popup without menu
 * items, CreateMenuBar puts the calendar bar into it, and CreateTearOffBar copies that bar into a
 * separate toolbar for the main frame. When the popup is destroyed, WindowProc cuts the link from
 * the button that opened it.
 */
#include "VizoCalendarPopup.h"

#include "VizoCalendarMenuButton.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"

#include "ControlBar.h"

IMPLEMENT_DYNAMIC(CCalendarPopup, CVizoPopupMenu)

namespace {

constexpr DWORD kBarStyle = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
// The calendar bar's own style in a popup: bits 8 and 16.
constexpr DWORD kPopupCalendarStyle = 24;

} // namespace

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT uiCommandID) : m_wndCalendarBar(date, uiCommandID) {}

CCalendarPopup::~CCalendarPopup()
{
    // The bar has no window if the popup was never opened. Where both windows exist, the inner
    // calendar goes before the bar that contains it.
    if (m_wndCalendarBar.GetSafeHwnd() != nullptr) {
        if (m_wndCalendarBar.GetCalendar().GetSafeHwnd() != nullptr)
            m_wndCalendarBar.GetCalendar().DestroyWindow();
        m_wndCalendarBar.DestroyWindow();
    }
}

// The bar is hidden in one case only: animated and not customizing. In customize mode it is
// visible from the start.
DWORD CCalendarPopup::GetCalendarBarStyle(BOOL bAnimated, BOOL bCustomizing)
{
    // Hidden while the popup unfolds: the animation shows it.
    return WS_CHILD | kBarStyle | (bAnimated && !bCustomizing ? 0 : WS_VISIBLE);
}

// Takes ownership of hMenu: it is destroyed even when customize mode makes the call return FALSE,
// so the caller must not use the handle again.
BOOL CCalendarPopup::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL /*bLocked*/, BOOL bOwnMessage)
{
    // The calendar is the whole content: a menu handle adds nothing.
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    if (!m_bEnabledInCustomize && CVizoToolBar::IsCustomizeMode())
        return FALSE;
    return CVizoPopupMenu::Create(pWndParent, x, y, nullptr, TRUE, bOwnMessage);
}

BOOL CCalendarPopup::CreateMenuBar()
{
    const BOOL bCustomizing = CVizoToolBar::IsCustomizeMode();
    // Once the animation is done or disabled, the bar is created visible, as nothing would reveal
    // it later.
    const BOOL bAnimated = GetAnimationType() != PopupAnimationNone && !m_bAnimationDisabled && !m_bAnimationDone;
    const DWORD dwStyle = GetCalendarBarStyle(bAnimated, bCustomizing);
    m_wndCalendarBar.SetCalendarStyle(kPopupCalendarStyle, static_cast<DWORD>(-1));
    if (!m_wndCalendarBar.Create(this, dwStyle | CBRS_TOOLTIPS | CBRS_FLYBY, 1))
        return FALSE;
    // The popup is the bar's parent window, but its owner is the popup's own parent.
    m_wndCalendarBar.SetOwner(GetParent());
    m_wndCalendarBar.SetBarStyle(m_wndCalendarBar.GetBarStyle() | CBRS_TOOLTIPS);
    return TRUE;
}

CVizoToolBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    // Tearing off works only from a calendar menu button, whose command ID the new bar takes over;
    // any other button gives null.
    auto* pButton = m_pParentButton != nullptr ? DYNAMIC_DOWNCAST(CVizoCalendarMenuButton, m_pParentButton) : nullptr;
    if (pButton == nullptr || pWndMain == nullptr)
        return nullptr;
    auto* pBar = new CVizoCalendarBar(m_wndCalendarBar, pButton->m_nID,
                                      (m_wndCalendarBar.GetCalendarStyle() & CVizoCalendarBar::kStyleMultiple) != 0);
    // On failure the bar is deleted here; on success the caller receives the pointer to it.
    if (!pBar->Create(pWndMain, WS_CHILD | WS_VISIBLE | kBarStyle, uiID)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName != nullptr ? lpszName : L"");
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->SetEnabledAlignment(CBRS_VIZO_ALIGN_ANY);
    return pBar;
}

LRESULT CCalendarPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The button that opened the popup forgets it before it goes.
    if (message == WM_DESTROY && m_pParentButton != nullptr) {
        CVizoToolbarMenuButton* pButton = m_pParentButton;
        // The button may already point to another popup, whose link must stay.
        if (pButton->m_pPopupMenu == this) {
            pButton->m_pPopupMenu = nullptr;
            // The button's window can be gone before the popup, so it is tested before the
            // button's area is redrawn.
            if (CWnd* pParent = pButton->GetParentWnd(); pParent != nullptr && ::IsWindow(pParent->GetSafeHwnd()))
                pParent->InvalidateRect(pButton->m_rect, TRUE);
        }
    }
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}
