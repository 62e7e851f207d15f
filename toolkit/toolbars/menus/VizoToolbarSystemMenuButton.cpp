/*
 * Shows a document window's icon as a menu bar button that drops down that window's system menu.
 * CreateMenu takes the items from the base button and brings their states up to date from the real
 * menu, and OnAfterCreatePopupMenu then directs the popup's commands to the active document
 * window. A double click closes that window instead, after CloseOpenPopup has put away the popup.
 */
#include "VizoToolbarSystemMenuButton.h"

#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoToolBar.h"

#include "AfxWin.h"
#include "DC.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoToolbarSystemMenuButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The MDI frame above a window (the frame's parent when it is a document
// window), or null.
CMDIFrameWnd* SystemMenuButtonMDIFrame(CWnd* pWnd)
{
    // GetTopLevelFrame can yield the document window itself, in which case one step up leads to
    // the MDI frame. A frame of another kind gives null.
    CFrameWnd* pFrame = pWnd != nullptr ? pWnd->GetTopLevelFrame() : nullptr;
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        pFrame = pFrame->GetParentFrame();
    return pFrame != nullptr ? DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame) : nullptr;
}

} // namespace

CVizoToolbarSystemMenuButton::CVizoToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CVizoToolbarMenuButton(0, hSystemMenu, -1)
{
    m_hSystemMenu = hSystemMenu;
    m_hSysIcon = hSystemIcon != nullptr ? hSystemIcon : VIZOGetGlobalData().m_hiconApp;
}

void CVizoToolbarSystemMenuButton::Serialize(CArchive& /*ar*/)
{
    // The document window's button lives with the window: nothing to keep.
}

void CVizoToolbarSystemMenuButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarMenuButton::CopyFrom(src);
    const auto* pSrc =
        DYNAMIC_DOWNCAST(CVizoToolbarSystemMenuButton, const_cast<CVizoToolbarButton*>(&src));
    // A button of another kind has no icon or menu handle to give.
    if (pSrc == nullptr || pSrc == this)
        return;
    m_hSysIcon = pSrc->m_hSysIcon;
    m_hSystemMenu = pSrc->m_hSystemMenu;
}

void CVizoToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/,
                                          BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/,
                                          BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    if (pDC == nullptr)
        return;
    if (m_hSysIcon == nullptr) {
        pDC->FillSolidRect(rect, RGB(255, 0, 0));
        return;
    }
    // The icon must fit the space CalcSize asks for: a 16 pixel icon with a menu size of 19 is
    // drawn at 16, and a 32 pixel one at 19.
    const int cx = std::min(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CXMENUSIZE));
    const int cy = std::min(::GetSystemMetrics(SM_CYSMICON), ::GetSystemMetrics(SM_CYMENUSIZE));
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysIcon, cx, cy, 0, nullptr,
                 DI_NORMAL);
}

SIZE CVizoToolbarSystemMenuButton::CalcSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

void CVizoToolbarSystemMenuButton::CloseOpenPopup()
{
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
        // A popup in the middle of a command is left open and stays linked to this button.
        if (m_pPopupMenu->IsProcessingCommand())
            return;
        CVizoPopupMenu* pPopup = m_pPopupMenu;
        // The state is saved while the popup still knows its button. Both links are then cut
        // before CloseMenu, so that closing cannot reach back into this button through them.
        pPopup->SaveToParentButton();
        pPopup->m_pParentButton = nullptr;
        m_pPopupMenu = nullptr;
        pPopup->CloseMenu(FALSE);
    }
    m_pPopupMenu = nullptr;
    m_bExcludeHighlight = FALSE;
}

void CVizoToolbarSystemMenuButton::OnCancelMode()
{
    CloseOpenPopup();
}

void CVizoToolbarSystemMenuButton::OnDblClk(CWnd* pWnd)
{
    if (CVizoToolbarState::IsCustomizing())
        return;
    CloseOpenPopup();
    CMDIFrameWnd* pMDIFrame = SystemMenuButtonMDIFrame(pWnd);
    CMDIChildWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
    if (pChild == nullptr)
        return;
    // FALSE asks for the window's present menu; TRUE would reset it to the default one.
    const HMENU hSysMenu = ::GetSystemMenu(pChild->GetSafeHwnd(), FALSE);
    if (hSysMenu != nullptr) {
        const UINT uiState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
        // A state of -1 means the menu has no Close item, and the close request is still sent.
        if (uiState != static_cast<UINT>(-1) && (uiState & (MF_GRAYED | MF_DISABLED)) != 0)
            return;
    }
    // Posted: closing the window takes this button off the bar.
    pChild->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CVizoToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu)
{
    m_hSystemMenu = hMenu;
}

HMENU CVizoToolbarSystemMenuButton::CreateMenu() const
{
    // The base builds a menu of its own, so the states below are written to that copy and the
    // window's menu is only read. Without a valid system menu the copy is returned as built.
    HMENU hMenu = CVizoToolbarMenuButton::CreateMenu();
    if (hMenu == nullptr || m_hSystemMenu == nullptr || !::IsMenu(m_hSystemMenu))
        return hMenu;
    // The window's current states, whatever they were when the button was
    // made.
    const int nCount = ::GetMenuItemCount(m_hSystemMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiID = ::GetMenuItemID(m_hSystemMenu, i);
        // Separators report 0 and submenus -1; neither can be found by command in the copy.
        if (uiID == 0 || uiID == static_cast<UINT>(-1))
            continue;
        // Read by position but written by command, so the two menus need not have their items at
        // the same places.
        const UINT uiState = ::GetMenuState(m_hSystemMenu, static_cast<UINT>(i), MF_BYPOSITION);
        ::CheckMenuItem(hMenu, uiID, MF_BYCOMMAND | ((uiState & MF_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED));
        UINT uiEnable = MF_ENABLED;
        if (uiState & MF_DISABLED)
            uiEnable |= MF_DISABLED;
        if (uiState & MF_GRAYED)
            uiEnable |= MF_GRAYED;
        ::EnableMenuItem(hMenu, uiID, MF_BYCOMMAND | uiEnable);
    }
    return hMenu;
}

void CVizoToolbarSystemMenuButton::OnAfterCreatePopupMenu()
{
    if (m_pPopupMenu == nullptr || m_pPopupMenu->GetSafeHwnd() == nullptr)
        return;
    // Without an MDI frame or an active document window the popup keeps the message window it
    // already had.
    CMDIFrameWnd* pMDIFrame = SystemMenuButtonMDIFrame(m_pWndParent);
    if (pMDIFrame == nullptr)
        return;
    if (CMDIChildWnd* pChild = pMDIFrame->MDIGetActive())
        m_pPopupMenu->m_pMessageWnd = pChild;
}
