/*
 * Keeps the menus loaded from resources, opens them as popup windows and stores their customised
 * contents. AddMenu files one handle under both an id and a name; the showing methods end in the
 * HMENU overload of ShowPopupMenu, which creates the popup. TrackPopupMenu wraps that in its own
 * message loop and returns the command left in m_nLastCommandID. LoadState and SaveState go
 * through the registered menus with a temporary bar window for each, exchanging contents with
 * g_menuHash, so menus must be added before LoadState is called.
 */
#include "VizoContextMenuManager.h"

#include "VizoDialog.h"
#include "VizoMenuHash.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarButton.h"
#include "VizoWorkspace.h"

#include "Resources.h"
#include "WinApp.h"
#include "WinUser.h"
#include "Wnd.h"

#include <string>

IMPLEMENT_DYNAMIC(CVizoContextMenuManager, CObject)

CVizoContextMenuManager* CVizoContextMenuManager::s_pInstance = nullptr;

namespace {

// The bar state windows of LoadState and SaveState: child, visible, with
// the gripper style bit, under the hidden-menu-bar control id.
constexpr DWORD kContextMenuBarStyle = 0x50402808u;
// CreateStateBar masks the visible bit out again, so these bars never show.
constexpr UINT kContextMenuBarId = 0xE800u;

// A toolkit dialog or property page shows popups only for its own messages.
// The property page is recognised by its class name: it lives in a library
// that this one cannot name.
BOOL ContextMenuIsDialogParent(CWnd* pWnd)
{
    // No owner counts as no dialog, so ShowPopupMenu does not refuse it.
    if (pWnd == nullptr)
        return FALSE;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVizoDialog)))
        return TRUE;
    // A class chain is a few dozen classes deep at most.
    for (const CRuntimeClass* p = pWnd->GetRuntimeClass(); p != nullptr; p = p->m_pBaseClass)
        if (p->m_lpszClassName != nullptr && std::string(p->m_lpszClassName) == "CVizoPropertyPage")
            return TRUE;
    // The walk above compares every class up to the root, so classes derived from the page match
    // too.
    return FALSE;
}

} // namespace

CVizoContextMenuManager::CVizoContextMenuManager()
{
    s_pInstance = this;
    g_pContextMenuManager = this;
    // Hands out the address of a member: TrackPopupMenu zeroes it before the popup opens and reads
    // it as the answer afterwards. The destructor has to withdraw it.
    CVizoPopupMenuBar::s_pTrackedCommand = &m_nLastCommandID;
}

CVizoContextMenuManager::~CVizoContextMenuManager()
{
    // The submenu handle can only be looked up while its parent menu exists, so the hash entry
    // goes first and the menu after it. Walking the map by id reaches every loaded menu, even one
    // whose name was taken over by a later menu.
    for (auto& [id, hMenu] : m_MenusById) {
        // A later menu may get the same handle: its contents must not come back.
        g_menuHash.RemoveMenuBar(::GetSubMenu(hMenu, 0));
        ::DestroyMenu(hMenu);
    }
    m_MenusById.clear();
    m_MenusByName.clear();
    m_MenuOriginalItems.clear();
    // Each global is cleared only if it still points here, so a manager constructed later keeps
    // its own registration.
    if (CVizoPopupMenuBar::s_pTrackedCommand == &m_nLastCommandID)
        CVizoPopupMenuBar::s_pTrackedCommand = nullptr;
    if (g_pContextMenuManager == this)
        g_pContextMenuManager = nullptr;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

BOOL CVizoContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId)
{
    if (lpszName == nullptr || m_MenusById.count(uiMenuResId) != 0)
        return FALSE;
    const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResId), RT_MENU);
    const HMENU hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == nullptr)
        return FALSE;
    // This map is the one the destructor frees from. A name used twice moves to the newer menu,
    // while the older one stays reachable by its id.
    m_MenusById[uiMenuResId] = hMenu;
    m_MenusByName[std::wstring(lpszName)] = hMenu;
    return TRUE;
}

HMENU CVizoContextMenuManager::GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID) const
{
    if (puiOrigResID != nullptr)
        *puiOrigResID = 0;
    if (lpszName == nullptr)
        return nullptr;
    const auto it = m_MenusByName.find(std::wstring(lpszName));
    if (it == m_MenusByName.end())
        return nullptr;
    // The name map holds only handles, so the id is found by searching for the same handle among
    // the menus by id.
    if (puiOrigResID != nullptr)
        for (const auto& [id, hMenu] : m_MenusById)
            if (hMenu == it->second) {
                *puiOrigResID = id;
                break;
            }
    return it->second;
}

HMENU CVizoContextMenuManager::GetMenuById(UINT uiMenuResId) const
{
    const auto it = m_MenusById.find(uiMenuResId);
    return it != m_MenusById.end() ? it->second : nullptr;
}

void CVizoContextMenuManager::GetMenuNames(CStringList& listOfNames) const
{
    listOfNames.RemoveAll();
    // The names come out sorted, in the order of the map, not in the order they were added.
    for (const auto& [name, hMenu] : m_MenusByName)
        listOfNames.AddTail(CString(name.c_str()));
}

BOOL CVizoContextMenuManager::ShowPopupMenuById(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                                BOOL bRightAlign)
{
    const HMENU hMenu = GetMenuById(uiMenuResId);
    if (hMenu == nullptr)
        return FALSE;
    if (x == -1 && y == -1 && pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr) {
        // From the keyboard: just inside the window's client area.
        POINT pt{5, 5};
        ::ClientToScreen(pWndOwner->GetSafeHwnd(), &pt);
        x = pt.x;
        y = pt.y;
    }
    // A menu resource loads as a menu bar; what can pop up is its first submenu.
    const HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (hPopup == nullptr)
        return FALSE;
    // bKeepMenu is TRUE because the submenu belongs to the registered menu, which must survive to
    // be shown again and is destroyed by the destructor.
    return ShowPopupMenu(hPopup, x, y, pWndOwner, bOwnMessage, TRUE, bRightAlign) != nullptr;
}

UINT CVizoContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                            BOOL bRightAlign)
{
    return ShowPopupMenuById(uiMenuResId, x, y, pWndOwner, bOwnMessage, bRightAlign);
}

// Both ways of showing a menu, plain and tracked, meet here. The caller gets a pointer to a popup
// that deletes itself with its window, so it must not be deleted, nor used once the window is
// gone.
CVizoPopupMenu* CVizoContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                                       BOOL bOwnMessage, BOOL bKeepMenu, BOOL bRightAlign)
{
    // 1. Toolkit dialogs and property pages take popups only for their own messages.
    if (!bOwnMessage && ContextMenuIsDialogParent(pWndOwner))
        return nullptr;
    // 2. Commands go to the owner's top-level window unless the owner takes them itself.
    if (m_bTrackMode) {
        // Set only after the dialog test above. TrackPopupMenu gets past that test by passing TRUE
        // itself when the owner is a dialog or property page.
        bOwnMessage = TRUE;
    } else if (!bOwnMessage && pWndOwner != nullptr) {
        // Each step goes one parent up: as deep as the window tree.
        while (pWndOwner != nullptr && (pWndOwner->GetStyle() & WS_CHILD) != 0)
            pWndOwner = pWndOwner->GetParent();
    }
    // 3. The popup and its settings.
    auto* pPopup = new CVizoPopupMenu;
    pPopup->m_bDestroyMenu = !bKeepMenu;
    pPopup->m_bTrackMode = m_bTrackMode;
    pPopup->m_bRightAlign = bRightAlign;
    pPopup->m_bExtraOption = m_bPopupOption;
    // 4. The open popup closes first, unless the caller nests popups.
    pPopup->m_bCloseOpenPopup = FALSE;
    // SendMessage returns only when the open popup has handled WM_CLOSE, so this happens before
    // the new window is created.
    if (!m_bDontCloseActiveMenu)
        if (CVizoPopupMenu* pOpen = CVizoPopupMenu::GetSafeActivePopupMenu())
            pOpen->SendMessage(WM_CLOSE);
    // 5. Its window at the point.
    if (!pPopup->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage)) {
        // Without a window the popup does not delete itself.
        if (pPopup->GetSafeHwnd() == nullptr)
            delete pPopup;
        return nullptr;
    }
    return pPopup;
}

// Opens the popup in track mode, then pumps the thread's messages until the popup window is gone.
// The answer is the recorded command, or 0 when tracking was cancelled, the watched owner
// vanished, the application is quitting, or a right or non-client click ended it.
UINT CVizoContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    // 1.
    m_nLastCommandID = 0;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 0;
    // 2.
    m_bTrackMode = TRUE;
    m_bIsTracking = TRUE;
    m_bCancelTracking = FALSE;
    // The handle is kept rather than the CWnd, because the loop must be able to test it after the
    // window has been destroyed.
    const HWND hWatched = m_bWatchOwner && pWndOwner != nullptr ? pWndOwner->GetSafeHwnd() : nullptr;
    // 3.
    CVizoPopupMenu* pPopup = ShowPopupMenu(hmenuPopup, x, y, pWndOwner, ContextMenuIsDialogParent(pWndOwner), TRUE,
                                           bRightAlign);
    CVizoDialog* pParentDlg = nullptr;
    if (pPopup != nullptr && pWndOwner != nullptr)
        pParentDlg = DYNAMIC_DOWNCAST(CVizoDialog, pWndOwner->GetParent());
    if (pParentDlg != nullptr)
        pParentDlg->SetActiveMenu(pPopup);
    // Track mode covers only the creation above; a popup shown by a handler while the loop runs is
    // an ordinary one.
    m_bTrackMode = FALSE;

    // Every exit from here on goes through this, so the dialog forgets the popup and IsTracking
    // turns FALSE again.
    const auto finish = [this, pParentDlg](UINT nResult) {
        if (pParentDlg != nullptr && pParentDlg->GetSafeHwnd() != nullptr)
            pParentDlg->SetActiveMenu(nullptr);
        m_bIsTracking = FALSE;
        m_bCancelTracking = FALSE;
        return nResult;
    };
    if (pPopup == nullptr)
        return finish(0);
    // From here the popup is followed by its handle, since the object may delete itself while
    // messages are handled.
    const HWND hPopup = pPopup->GetSafeHwnd();
    // 4. The workspace may run the popup itself.
    if (g_pWorkspace != nullptr && g_pWorkspace->ReservedHookB(pPopup))
        return finish(static_cast<UINT>(m_nLastCommandID));

    // 5. The modal loop, while the popup lives.
    const auto closePopup = [hPopup]() {
        // The popup may already have closed itself, hence the test before destroying it.
        if (::IsWindow(hPopup))
            ::DestroyWindow(hPopup);
    };
    MSG msg{};
    // Choosing a command needs no exit of its own: once the popup window is gone the loop ends and
    // the recorded command is returned.
    while (::IsWindow(hPopup)) {
        if (m_bCancelTracking) {
            closePopup();
            return finish(0);
        }
        if (hWatched != nullptr && !::IsWindow(hWatched)) {
            closePopup();
            return finish(0);
        }
        // The null window takes messages for every window of the thread, so the rest of the
        // application keeps painting and running timers.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            // Back to the top, so that the cancel flag and both windows are tested again before
            // another message is taken.
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The application's own loop must still see it.
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_QUIT, msg.wParam, msg.lParam);
            closePopup();
            return finish(0);
        }
        if (msg.message == WM_NCLBUTTONDOWN || (msg.message == WM_RBUTTONDOWN && !m_bPassRightClick)) {
            // The menu closes and the click acts after it.
            closePopup();
            ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            // The original message is not dispatched here; the posted copy is picked up by the
            // loop that runs next.
            return finish(0);
        }
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
            // A click outside the menu closes it and still reaches its window.
            CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
            // No return here: the click goes on to be dispatched below, and the loop ends at its
            // next test of the popup window.
            if (pActive != nullptr && !pActive->IsPointInChain(msg.pt))
                closePopup();
        }
        // Keys belong to the menu while it is up, before any window's own
        // keyboard handling (a focused pane would take the arrows).
        if (CVizoPopupMenu::RouteKeyToActivePopup(&msg))
            continue;
        // The application gets its usual chance at accelerators and the like before the message is
        // dispatched.
        if (pApp->PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // 6.
    return finish(static_cast<UINT>(m_nLastCommandID));
}

void CVizoContextMenuManager::CancelTracking()
{
    // Only raises a flag. The loop sees it once the message in hand is done, then closes the popup
    // and answers 0.
    if (m_bIsTracking)
        m_bCancelTracking = TRUE;
}

void CVizoContextMenuManager::SaveMenuButtons(UINT uiMenuResId, CVizoPopupMenuBar* pMenuBar)
{
    if (pMenuBar == nullptr)
        return;
    auto it = m_MenuOriginalItems.find(uiMenuResId);
    if (it != m_MenuOriginalItems.end()) {
        // Emptied before copying, so that saving the same menu twice replaces the items instead of
        // appending them.
        it->second.clear();
        if (pMenuBar->GetOrigButtons().empty()) {
            m_MenuOriginalItems.erase(it);
            return;
        }
    } else if (pMenuBar->GetOrigButtons().empty()) {
        return;
    }
    ButtonList& list = m_MenuOriginalItems[uiMenuResId];
    // Copies are needed because the bar is temporary, while these items must last until SaveState;
    // the list owns them.
    for (const CVizoToolbarButton* pButton : pMenuBar->GetOrigButtons())
        if (CVizoToolbarButton* pCopy = pButton->CreateCopy())
            list.emplace_back(pCopy);
}

void CVizoContextMenuManager::RestoreMenuButtons(UINT uiMenuResId, CVizoPopupMenuBar* pMenuBar)
{
    const auto it = m_MenuOriginalItems.find(uiMenuResId);
    // With nothing kept for the menu, the bar's items are left as they are.
    if (pMenuBar == nullptr || it == m_MenuOriginalItems.end() || it->second.empty())
        return;
    std::vector<CVizoToolbarButton*> copies;
    // Copied once more, so the kept list stays complete for the next save.
    for (const auto& pButton : it->second)
        if (CVizoToolbarButton* pCopy = pButton->CreateCopy())
            copies.push_back(pCopy);
    pMenuBar->SetOrigButtons(std::move(copies));
}

std::unique_ptr<CVizoPopupMenuBar> CVizoContextMenuManager::CreateStateBar(CWnd* pParent) const
{
    auto pBar = std::make_unique<CVizoPopupMenuBar>();
    const CRect rect(0, 0, 1, 1);
    // The style includes WS_CHILD, so a parent with a real window is required. The caller destroys
    // the bar's window before letting the object go.
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr ||
        !pBar->CreateBar(pParent, kContextMenuBarStyle & ~WS_VISIBLE, rect, kContextMenuBarId))
        return nullptr;
    return pBar;
}

BOOL CVizoContextMenuManager::LoadState(LPCTSTR lpszProfileName)
{
    // SaveState builds its section the same way, so both need the same profile name to find each
    // other's data.
    const CString strSection = VIZOGetRegPath(L"ZUZContextMenuManager", lpszProfileName);
    for (const auto& [uiResId, hMenu] : m_MenusById) {
        CWnd* pParent = AfxGetMainWnd();
        if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
            pParent = CWnd::GetDesktopWindow();
        std::unique_ptr<CVizoPopupMenuBar> pBar = CreateStateBar(pParent);
        // A menu whose bar cannot be created is skipped, while a failed import below stops the
        // whole load. Menus handled before that keep what they got.
        if (pBar == nullptr)
            continue;
        const HMENU hPopup = ::GetSubMenu(hMenu, 0);
        if (!pBar->ImportFromMenu(hPopup)) {
            pBar->DestroyWindow();
            return FALSE;
        }
        // The resource's items are set before the saved state is read into the bar.
        pBar->SetOrigButtonsFromResource(uiResId);
        // Saved contents that differ from the resource replace the menu's items.
        if (pBar->LoadState(strSection, 0, uiResId))
            g_menuHash.SaveMenuBar(hPopup, pBar.get());
        // Done whether or not a saved state was found, because SaveState works with a new bar and
        // takes the resource items from here.
        SaveMenuButtons(uiResId, pBar.get());
        pBar->DestroyWindow();
    }
    return TRUE;
}

BOOL CVizoContextMenuManager::SaveState(LPCTSTR lpszProfileName)
{
    const CString strSection = VIZOGetRegPath(L"ZUZContextMenuManager", lpszProfileName);
    for (const auto& [uiResId, hMenu] : m_MenusById) {
        std::unique_ptr<CVizoPopupMenuBar> pBar = CreateStateBar(CWnd::GetDesktopWindow());
        if (pBar == nullptr)
            continue;
        BOOL bSaved = TRUE;
        // Only menus with contents in the hash are written; for a menu never customised nothing is
        // saved, and that is no failure.
        if (g_menuHash.LoadMenuBar(::GetSubMenu(hMenu, 0), pBar.get())) {
            // The new bar knows nothing of the resource, so the kept items are put back before its
            // state is written.
            RestoreMenuButtons(uiResId, pBar.get());
            bSaved = pBar->SaveState(strSection, 0, uiResId);
        }
        pBar->DestroyWindow();
        // Tested after DestroyWindow, so the bar's window is gone on failure too. Menus later in
        // the map are then not saved.
        if (!bSaved)
            return FALSE;
    }
    return TRUE;
}

BOOL CVizoContextMenuManager::ResetState()
{
    // Drops the stored contents and the kept resource items; the menus themselves stay registered
    // and can still be shown.
    for (const auto& [uiResId, hMenu] : m_MenusById)
        g_menuHash.RemoveMenuBar(::GetSubMenu(hMenu, 0));
    m_MenuOriginalItems.clear();
    return TRUE;
}
