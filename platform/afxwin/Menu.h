// CMenu: a menu handle with the system's menu calls as members.
#pragma once

#include "Afx.h"
#include "WinUser.h"

class CWnd;

class CMenu;
// The handle of a menu object that may be null.
HMENU AfxGetSafeHmenu(const CMenu* pMenu);

// Owns its menu: the destructor destroys whatever handle is still attached. Call Detach first when
// the handle now belongs to a window or to a parent menu.
class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;

    // Change it through Attach and Detach, which keep the handle map in step with it.
    HMENU m_hMenu = nullptr;

    // The object wrapping hMenu; a temporary one when none does.
    static CMenu* PASCAL FromHandle(HMENU hMenu);
    // Finds only objects registered by Attach.
    static CMenu* PASCAL FromHandlePermanent(HMENU hMenu);
    // Frees the temporary wrappers, so a pointer from FromHandle or GetSubMenu must not be kept
    // past this call.
    static void PASCAL DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    // Gives the handle to the caller, who must then destroy it; null when nothing was attached.
    HMENU Detach();
    // Safe on a null object, as callers of the original library expect.
    HMENU GetSafeHmenu() const { return AfxIsNullObject(this) ? nullptr : m_hMenu; }
    operator HMENU() const { return GetSafeHmenu(); }
    // Compares handles, not objects: two wrappers of one menu are equal, and so are two empty
    // ones.
    BOOL operator==(const CMenu& menu) const { return menu.m_hMenu == m_hMenu; }
    BOOL operator!=(const CMenu& menu) const { return menu.m_hMenu != m_hMenu; }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    // Also destroys the submenu of an item that opens one; RemoveMenu leaves it alive.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    // With MF_POPUP, nIDNewItem is the submenu's handle. The parent then destroys that submenu
    // along with itself, so a CMenu holding it has to Detach.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
    {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
    {
        return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
    {
        return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    // fByPos comes last here so that it can default to an id lookup; the system call takes it
    // third.
    BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos = FALSE)
    {
        return ::InsertMenuItemW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
    }
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos = FALSE) const
    {
        return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
    }
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos = FALSE)
    {
        return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
    }
    // Returns the item's earlier state, or 0xFFFFFFFF when there is no such item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
    {
        return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
    }
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
    {
        return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
    }
    // A failure, -1 from the system, becomes 0xFFFFFFFF here, so check for it before using the
    // result as a loop bound.
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    // nMaxCount counts the terminator; longer text is cut.
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
    {
        return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
    }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // The submenu still belongs to this menu. The wrapper may be temporary, so use it at once and
    // don't store it.
    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) const
    {
        return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags);
    }
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }

    // A pop-up at screen (x, y) for pWnd; with TPM_RETURNCMD the chosen id.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
    BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, TPMPARAMS* lptpm);

    // Owner-drawn menus override these.
    virtual void DrawItem(struct DRAWITEMSTRUCT* lpDrawItemStruct) {}
    virtual void MeasureItem(struct MEASUREITEMSTRUCT* lpMeasureItemStruct) {}

    // Handle map support.
    static CMenu* NewTemporary(HMENU h);
    // Clears the handle before deleting, otherwise the destructor would destroy a menu that
    // belongs to someone else.
    static void DeleteTemporary(CMenu* p);
};

inline HMENU AfxGetSafeHmenu(const CMenu* pMenu)
{
    return pMenu ? pMenu->m_hMenu : nullptr;
}
