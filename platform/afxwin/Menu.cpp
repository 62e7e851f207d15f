/*
 * Ties CMenu objects to menu handles through the menu map in the thread state. Creating and
 * loading go through Attach, which registers the object as the handle's permanent wrapper;
 * DestroyMenu and the destructor go through Detach, which removes that entry. Wrappers made by
 * NewTemporary hold a handle without owning it and must give it up before they are deleted.
 */
#include "Menu.h"

#include "Resources.h"
#include "ThreadState.h"
#include "Wnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return AfxGetThreadState()->m_menuMap.FromHandle(hMenu);
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    return AfxGetThreadState()->m_menuMap.LookupPermanent(hMenu);
}

void PASCAL CMenu::DeleteTempMap()
{
    AfxGetThreadState()->m_menuMap.DeleteTemp();
}

CMenu* CMenu::NewTemporary(HMENU h)
{
    auto* p = new CMenu;
    p->m_hMenu = h;
    return p;
}

void CMenu::DeleteTemporary(CMenu* p)
{
    p->m_hMenu = nullptr; // a temporary object never owns the menu
    delete p;
}

// A null handle is refused, so a failed create or load comes out as FALSE. An object that already
// holds a menu refuses too, as overwriting m_hMenu would leave the old map entry behind.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    AfxGetThreadState()->m_menuMap.SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h)
        AfxGetThreadState()->m_menuMap.RemovePermanent(h, this);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = PlatformFindResourceHandle(lpszResourceName, MAKEINTRESOURCEW(4)); // RT_MENU
    return Attach(::LoadMenuW(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEW(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach runs first, so the map no longer lists the handle when the system frees it.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Without a buffer the call returns just the length, 4 for "Open", so the buffer below takes 5
    // with the terminator.
    const int n = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (n <= 0) {
        rString.Empty();
        return 0;
    }
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    const int got = ::GetMenuStringW(m_hMenu, nIDItem, buf.data(), n + 1, nFlags);
    buf.resize(static_cast<size_t>(got > 0 ? got : 0));
    rString = buf.c_str();
    return got;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxGetSafeHwnd(pWnd), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, TPMPARAMS* lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, AfxGetSafeHwnd(pWnd), lptpm);
}
