// Menus as objects with handle identity: items with type, state, id,
// sub-menu, text and item data; loaded from menu templates; a window's menu
// bar and system menu.
#include "WindowInternal.h"

#include "Kernel.h"
#include "ResourceTemplates.h"
#include "Resources.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Keeps menus as heap objects named by numeric handles, and implements the menu calls on top of
// them. The calls here turn a handle into a MENU through one process-wide table, guarded by the
// window system's lock, and those that address an item by command or position mostly go through
// FindItem. Sub-menus are linked by handle, not by pointer, so a link to a destroyed menu simply
// finds nothing. Templates and the system menu are built from the same pieces as menus made by
// callers. Destroying a menu takes its whole tree out of the table.
struct MENU_ITEM {
    UINT type = MFT_STRING;  // MFT_*
    UINT state = 0;          // MFS_*
    UINT id = 0;
    HMENU hSub = nullptr;
    std::wstring text;
    ULONG_PTR data = 0;
    HBITMAP hbmpItem = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
};

struct MENU {
    // The menu's own key in the table; DestroyTree starts from it when it is given only the
    // object.
    HMENU hMenu = nullptr;
    bool bPopup = false;
    // Kept in display order, so an index is the item's position. Inserting or erasing can move the
    // items, so a MENU_ITEM pointer must not be used after either.
    std::vector<MENU_ITEM> items;
};

// Menu handles are numbers, like window handles, and never reused: a handle
// kept after DestroyMenu (by a template, a bar's saved copies) names no
// menu rather than a menu made later.
struct MENU_TABLE {
    // Owns the menus: an object is deleted only after its entry has been taken out. Access needs
    // the window system's lock.
    std::unordered_map<HMENU, MENU*> live;
    // Grows by 4 for each menu, giving 0x40000000, then 0x40000004. Values this low survive the
    // cast to UINT, which FindItem and GetMenuItemInfoW need to treat a sub-menu handle as a
    // command.
    UINT_PTR nextHandle = 0x40000000;
};

// Never destroyed: menus kept for the whole process stay reachable (and
// usable from other static destructors) to the end.
MENU_TABLE& Menus()
{
    static MENU_TABLE* table = new MENU_TABLE;
    return *table;
}

// The lock covers only the lookup. The pointer returned stays good until the menu is destroyed, so
// it should be looked up again after anything that may destroy menus.
MENU* MenuFromHandle(HMENU h)
{
    if (!h)
        return nullptr;
    std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
    const auto it = Menus().live.find(h);
    return it != Menus().live.end() ? it->second : nullptr;
}

// The table takes ownership and the caller gets only the handle. A menu that is attached to no
// parent or window has to be destroyed explicitly.
HMENU NewMenu(bool popup)
{
    auto* m = new MENU;
    m->bPopup = popup;
    std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
    MENU_TABLE& table = Menus();
    m->hMenu = reinterpret_cast<HMENU>(table.nextHandle);
    table.nextHandle += 4;
    table.live.emplace(m->hMenu, m);
    return m->hMenu;
}

// Finds an item by position, or by command anywhere in the menu tree
// (depth-bounded: menus nest a few levels, never thousands).
MENU_ITEM* FindItem(MENU* m, UINT item, UINT flags, MENU** owner = nullptr, int depth = 0)
{
    // Without the bound, a menu inserted into itself would make a failed command search recurse
    // forever. A null menu is accepted, so callers can pass a failed handle lookup straight in.
    if (!m || depth > 64)
        return nullptr;
    // A position counts only within this menu; sub-menus are never entered.
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = m;
        return &m->items[item];
    }
    // Items of this level are tried before any sub-menu, so with command 5 both here and deeper
    // down, the one here wins. Items that open a sub-menu are skipped, because their id is not a
    // command.
    for (MENU_ITEM& it : m->items) {
        if (!it.hSub && it.id == item) {
            if (owner)
                *owner = m;
            return &it;
        }
    }
    for (MENU_ITEM& it : m->items) {
        if (it.hSub) {
            // The owner is set by the level that holds the match, so the caller learns which
            // menu's vector the item lives in, not just the menu the search began with.
            if (MENU_ITEM* found = FindItem(MenuFromHandle(it.hSub), item, flags, owner, depth + 1))
                return found;
        }
    }
    // A sub-menu item can be addressed by its handle as the command.
    for (MENU_ITEM& it : m->items)
        if (it.hSub && reinterpret_cast<UINT_PTR>(it.hSub) == item) {
            if (owner)
                *owner = m;
            return &it;
        }
    return nullptr;
}

// Splits the one flags word of the older menu calls into type and state. MF_POPUP and
// MF_BYPOSITION are not stored: a sub-menu is recognised by hSub, and the position flag only
// concerns the lookup. MF_STRING is zero, so an item with no type bit is a text item.
MENU_ITEM ItemFromFlags(UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
{
    MENU_ITEM it;
    it.type = flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY | MFT_RADIOCHECK);
    it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    // The same argument carries either a sub-menu handle or a command id, and only MF_POPUP tells
    // which.
    if (flags & MF_POPUP)
        it.hSub = reinterpret_cast<HMENU>(idNewItem);
    else
        it.id = static_cast<UINT>(idNewItem);
    // The last argument is a pointer only for text items. For owner-drawn items it is the caller's
    // own value and for bitmap items a handle, so neither may be read as a string.
    if (flags & MF_OWNERDRAW)
        it.data = reinterpret_cast<ULONG_PTR>(newItem);
    else if (flags & MF_BITMAP)
        it.hbmpItem = reinterpret_cast<HBITMAP>(const_cast<wchar_t*>(newItem));
    else if (!(flags & MF_SEPARATOR) && newItem)
        it.text = newItem;
    return it;
}

// Destroys a menu and every sub-menu under it, however deep: a menu left
// behind would stay live (and its handle valid) for good. Each menu leaves
// the table before its items are read, so a menu inside itself is met once;
// an explicit stack keeps a long chain off the call stack.
void DestroyTree(MENU* m, int /*depth*/)
{
    // Handles, not menus: a sub-menu listed twice is looked up again (and
    // found gone) rather than read after its deletion.
    std::vector<HMENU> pending;
    if (m)
        pending.push_back(m->hMenu);
    while (!pending.empty()) {
        const HMENU h = pending.back();
        pending.pop_back();
        MENU* cur = nullptr;
        {
            // Held only while the entry is looked up and removed; the object is then out of reach
            // of other lookups while its items are walked.
            std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
            const auto found = Menus().live.find(h);
            // Reached when a handle was queued twice, or names a sub-menu destroyed earlier on its
            // own.
            if (found == Menus().live.end())
                continue;
            cur = found->second;
            Menus().live.erase(found);
        }
        for (const MENU_ITEM& it : cur->items)
            if (it.hSub)
                pending.push_back(it.hSub);
        delete cur;
    }
}

// Fills the menu depth first: each sub-menu is complete before its item is added to the parent.
// Creating sub-menus does not disturb m, since the table holds pointers and the objects stay where
// they are.
bool BuildFromTemplate(MENU* m, const std::vector<RES_MENU_ITEM>& items, int depth)
{
    // The top menu is depth 0, so 33 levels are accepted and a template nested deeper is refused
    // as a whole.
    if (depth > 32)
        return false;
    for (const RES_MENU_ITEM& r : items) {
        MENU_ITEM it;
        // A separator drops the other type bits the template gave it.
        it.type = r.bSeparator ? MFT_SEPARATOR : (r.wFlags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_HELP));
        it.state = r.wFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        it.text = r.strText;
        if (r.bPopup) {
            HMENU sub = NewMenu(true);
            if (!BuildFromTemplate(MenuFromHandle(sub), r.children, depth + 1))
                return false;
            it.hSub = sub;
        } else {
            it.id = r.wId;
        }
        m->items.push_back(std::move(it));
    }
    return true;
}

} // namespace

namespace ws {

// Clears each handle after destroying its menu, so a second call does nothing.
void DestroyWindowMenus(WND* w)
{
    if (w->hSysMenu) {
        DestroyTree(MenuFromHandle(w->hSysMenu), 0);
        w->hSysMenu = nullptr;
    }
    // A menu bar is destroyed with its window; a child's id is no menu.
    if (!w->IsChild() && w->hMenu) {
        DestroyTree(MenuFromHandle(w->hMenu), 0);
        w->hMenu = nullptr;
    }
}

// Sets which commands are available from the window's current style, so it has to run again after
// the style changes. For a maximized window with a sizing frame and both boxes, Restore and
// Minimize are enabled while Move, Size and Maximize are grayed. Close is left as it was.
HMENU PrepareSystemMenu(WND* w)
{
    HMENU sys = GetSystemMenu(w->hwnd, FALSE);
    const DWORD st = w->style;
    const bool minmax = (st & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
    auto enable = [&](UINT cmd, bool on) { EnableMenuItem(sys, cmd, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    enable(SC_RESTORE, minmax);
    enable(SC_MOVE, !minmax);
    enable(SC_SIZE, (st & WS_THICKFRAME) && !minmax);
    enable(SC_MINIMIZE, (st & WS_MINIMIZEBOX) && !(st & WS_MINIMIZE));
    enable(SC_MAXIMIZE, (st & WS_MAXIMIZEBOX) && !(st & WS_MAXIMIZE));
    return sys;
}

} // namespace ws

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

BOOL DestroyMenu(HMENU hMenu)
{
    MENU* m = MenuFromHandle(hMenu);
    if (!m)
        return FALSE;
    // Windows showing it as their menu bar forget it.
    {
        // Keeps the window list still during the walk. Child windows are skipped because their
        // hMenu holds an id that could equal the handle by chance.
        std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
        for (auto& [h, w] : ws::Sys().windows)
            if (!w->IsChild() && w->hMenu == hMenu)
                w->hMenu = nullptr;
    }
    DestroyTree(m, 0);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return MenuFromHandle(hMenu) != nullptr;
}

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR name)
{
    RESOURCE_BYTES bytes = PlatformLoadResourceBytes(hInstance, name, RT_MENU);
    std::vector<RES_MENU_ITEM> items;
    if (!bytes.pData || !ParseMenuTemplate(bytes.pData, bytes.nSize, items)) {
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return nullptr;
    }
    HMENU h = NewMenu(false);
    if (!BuildFromTemplate(MenuFromHandle(h), items, 0)) {
        DestroyMenu(h);
        return nullptr;
    }
    return h;
}

BOOL InsertMenuW(HMENU hMenu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
{
    MENU* m = MenuFromHandle(hMenu);
    if (!m)
        return FALSE;
    // The sub-menu must exist at the time it is attached; a dead handle is refused rather than
    // stored.
    if ((flags & MF_POPUP) && !MenuFromHandle(reinterpret_cast<HMENU>(idNewItem)))
        return FALSE;
    size_t at = m->items.size();
    MENU* owner = m;
    // A position of -1 appends, with or without MF_BYPOSITION.
    if (position != static_cast<UINT>(-1)) {
        if (flags & MF_BYPOSITION) {
            // A position past the end appends: position 9 in a menu of 3 items gives index 3.
            at = std::min<size_t>(position, m->items.size());
        } else if (MENU_ITEM* it = FindItem(m, position, MF_BYCOMMAND, &owner)) {
            // The item found may sit in a nested menu, so the index is taken from its owner, and
            // the new item goes in front of it there.
            at = static_cast<size_t>(it - owner->items.data());
        } else {
            return FALSE;
        }
    }
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(at), ItemFromFlags(flags, idNewItem, newItem));
    return TRUE;
}

BOOL AppendMenuW(HMENU hMenu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
{
    return InsertMenuW(hMenu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idNewItem, newItem);
}

// Replaces the item as a whole: its id, state, text and check mark bitmaps all come from the new
// record, so whatever the caller leaves out is lost.
BOOL ModifyMenuW(HMENU hMenu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
{
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), position, flags);
    if (!it)
        return FALSE;
    MENU_ITEM fresh = ItemFromFlags(flags, idNewItem, newItem);
    // Item data is the exception and carries over, unless the new item is owner-drawn and brings
    // its own. It must be read before the old item is overwritten.
    fresh.data = (flags & MF_OWNERDRAW) ? fresh.data : it->data;
    *it = fresh;
    return TRUE;
}

// Only detaches the item. A sub-menu it opened stays live, and the caller becomes responsible for
// it; DeleteMenu is the call that destroys it too.
BOOL RemoveMenu(HMENU hMenu, UINT position, UINT flags)
{
    MENU* owner = nullptr;
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), position, flags, &owner);
    if (!it)
        return FALSE;
    owner->items.erase(owner->items.begin() + (it - owner->items.data()));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT position, UINT flags)
{
    MENU* owner = nullptr;
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), position, flags, &owner);
    if (!it)
        return FALSE;
    // Copied first, because the erase below leaves the item pointer invalid.
    HMENU sub = it->hSub;
    owner->items.erase(owner->items.begin() + (it - owner->items.data()));
    // Goes through DestroyMenu rather than DestroyTree, so a window using this sub-menu as its bar
    // forgets it.
    if (sub)
        DestroyMenu(sub);
    return TRUE;
}

BOOL GetMenuItemInfoW(HMENU hMenu, UINT item, BOOL byPosition, LPMENUITEMINFOW mii)
{
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it || !mii) {
        SetLastError(1456); // ERROR_MENU_ITEM_NOT_FOUND
        return FALSE;
    }
    if (mii->fMask & (MIIM_FTYPE | MIIM_TYPE))
        mii->fType = it->type;
    if (mii->fMask & MIIM_STATE)
        mii->fState = it->state;
    // An item with a sub-menu reports the handle as its id, and FindItem accepts that value back
    // as a command.
    if (mii->fMask & MIIM_ID)
        mii->wID = it->hSub ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(it->hSub)) : it->id;
    if (mii->fMask & MIIM_SUBMENU)
        mii->hSubMenu = it->hSub;
    if (mii->fMask & MIIM_DATA)
        mii->dwItemData = it->data;
    if (mii->fMask & MIIM_CHECKMARKS) {
        mii->hbmpChecked = it->hbmpChecked;
        mii->hbmpUnchecked = it->hbmpUnchecked;
    }
    if (mii->fMask & MIIM_BITMAP)
        mii->hbmpItem = it->hbmpItem;
    // MIIM_TYPE asks for type and text together, while MIIM_FTYPE above gives the type alone.
    if (mii->fMask & (MIIM_STRING | MIIM_TYPE)) {
        if (it->type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) {
            mii->cch = 0;
        } else {
            if (mii->dwTypeData && mii->cch > 0) {
                // Leaves room for the terminator, yet the length reported below is that of the
                // full text. With "Close" and cch 4, the buffer gets "Clo" and cch becomes 5. A
                // null buffer therefore just asks for the length, and the caller adds one for the
                // terminator.
                const size_t n = std::min<size_t>(it->text.size(), mii->cch - 1);
                std::copy_n(it->text.c_str(), n, mii->dwTypeData);
                mii->dwTypeData[n] = 0;
            }
            mii->cch = static_cast<UINT>(it->text.size());
        }
    }
    return TRUE;
}

// Changes only the fields named in fMask; the others keep their values.
BOOL SetMenuItemInfoW(HMENU hMenu, UINT item, BOOL byPosition, LPCMENUITEMINFOW mii)
{
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it || !mii)
        return FALSE;
    if (mii->fMask & (MIIM_FTYPE | MIIM_TYPE))
        it->type = mii->fType;
    if (mii->fMask & MIIM_STATE)
        it->state = mii->fState;
    if (mii->fMask & MIIM_ID)
        it->id = mii->wID;
    // A handle that names no live menu detaches the sub-menu instead of failing the call.
    if (mii->fMask & MIIM_SUBMENU)
        it->hSub = MenuFromHandle(mii->hSubMenu) ? mii->hSubMenu : nullptr;
    if (mii->fMask & MIIM_DATA)
        it->data = mii->dwItemData;
    if (mii->fMask & MIIM_CHECKMARKS) {
        it->hbmpChecked = mii->hbmpChecked;
        it->hbmpUnchecked = mii->hbmpUnchecked;
    }
    if (mii->fMask & MIIM_BITMAP)
        it->hbmpItem = mii->hbmpItem;
    // Tests the type already updated above, so one call can turn a separator into a text item and
    // give it its text.
    if ((mii->fMask & (MIIM_STRING | MIIM_TYPE)) && !(it->type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)))
        it->text = mii->dwTypeData ? mii->dwTypeData : L"";
    return TRUE;
}

BOOL InsertMenuItemW(HMENU hMenu, UINT item, BOOL byPosition, LPCMENUITEMINFOW mii)
{
    // Inserts a blank item first and then fills it through SetMenuItemInfoW, so both calls read
    // the record by the same rules.
    if (!mii || !InsertMenuW(hMenu, item, (byPosition ? MF_BYPOSITION : MF_BYCOMMAND) | MF_STRING, 0, L""))
        return FALSE;
    // The new item sits where `item` was; fill it from the record.
    MENU* m = MenuFromHandle(hMenu);
    UINT pos = 0;
    if (byPosition) {
        // Repeats the clamping of the insertion: item 9 put into a menu of 3 lands at index 3, and
        // the menu now has 4 items. The size is at least 1 here, so the subtraction cannot wrap.
        pos = std::min<UINT>(item, static_cast<UINT>(m->items.size() - 1));
    } else {
        for (pos = 0; pos < m->items.size(); ++pos)
            if (m->items[pos].text.empty() && m->items[pos].id == 0 && !m->items[pos].hSub)
                break;
    }
    return SetMenuItemInfoW(hMenu, pos, TRUE, mii);
}

// Returns -1 for a handle that names no menu, which keeps it apart from an empty menu's 0.
int GetMenuItemCount(HMENU hMenu)
{
    MENU* m = MenuFromHandle(hMenu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int pos)
{
    MENU* m = MenuFromHandle(hMenu);
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size())
        return static_cast<UINT>(-1);
    const MENU_ITEM& it = m->items[static_cast<size_t>(pos)];
    return it.hSub ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU hMenu, int pos)
{
    MENU* m = MenuFromHandle(hMenu);
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size())
        return nullptr;
    return m->items[static_cast<size_t>(pos)].hSub;
}

int GetMenuStringW(HMENU hMenu, UINT item, LPWSTR buffer, int cchMax, UINT flags)
{
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), item, flags);
    if (!it)
        return 0;
    // Without a usable buffer the result is the full length, not counting the terminator;
    // otherwise it is the number of characters copied, so a shortened text returns the shorter
    // count.
    if (!buffer || cchMax <= 0)
        return static_cast<int>(it->text.size());
    const int n = std::min<int>(static_cast<int>(it->text.size()), cchMax - 1);
    std::copy_n(it->text.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

UINT GetMenuState(HMENU hMenu, UINT id, UINT flags)
{
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), id, flags);
    if (!it)
        return static_cast<UINT>(-1);
    if (it->hSub) {
        MENU* sub = MenuFromHandle(it->hSub);
        const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        // The item count goes above the low byte, which keeps only the low flags. A grayed item
        // opening a menu of 3 items gives 0x311: 0x300 for the count, 0x10 for MF_POPUP and 1 for
        // MF_GRAYED.
        return (count << 8) | MF_POPUP | ((it->state | it->type) & 0xFF);
    }
    return it->state | it->type;
}

DWORD CheckMenuItem(HMENU hMenu, UINT id, UINT check)
{
    // The check argument also carries MF_BYPOSITION, so it doubles as the lookup flags;
    // MF_BYCOMMAND is zero and is the default.
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), id, check);
    if (!it)
        return static_cast<DWORD>(-1);
    const DWORD old = it->state & MF_CHECKED;
    it->state = (it->state & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    return old;
}

// Works on the direct items of this menu, with both ends of the range included. For ids 10 to 12
// and check 11, item 11 is checked while 10 and 12 are cleared. If check lies outside the range,
// the whole group is cleared and the result is FALSE.
BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags)
{
    MENU* m = MenuFromHandle(hMenu);
    if (!m)
        return FALSE;
    bool found = false;
    for (UINT i = 0; i < m->items.size(); ++i) {
        MENU_ITEM& it = m->items[i];
        const UINT key = (flags & MF_BYPOSITION) ? i : it.id;
        if (key < first || key > last || it.hSub)
            continue;
        if (key == check) {
            it.state |= MF_CHECKED;
            it.type |= MFT_RADIOCHECK;
            found = true;
        } else {
            it.state &= ~static_cast<UINT>(MF_CHECKED);
        }
    }
    return found;
}

BOOL EnableMenuItem(HMENU hMenu, UINT id, UINT enable)
{
    MENU_ITEM* it = FindItem(MenuFromHandle(hMenu), id, enable);
    if (!it)
        return -1;
    const UINT old = it->state & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is zero, so enabling means clearing both bits and setting neither. The old bits
    // are returned, where 0 means the item was enabled and -1 that it was not found.
    it->state = (it->state & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

// Looks at direct items only and returns the first one marked as default.
UINT GetMenuDefaultItem(HMENU hMenu, UINT byPos, UINT)
{
    MENU* m = MenuFromHandle(hMenu);
    if (!m)
        return static_cast<UINT>(-1);
    for (UINT i = 0; i < m->items.size(); ++i)
        if (m->items[i].state & MFS_DEFAULT)
            return byPos ? i : m->items[i].id;
    return static_cast<UINT>(-1);
}

// Disabled items may be the default, as callers rely on.
BOOL SetMenuDefaultItem(HMENU hMenu, UINT item, UINT byPos)
{
    MENU* m = MenuFromHandle(hMenu);
    if (!m)
        return FALSE;
    // An item of -1 asks for no default at all, so clearing the marks counts as success.
    bool found = item == static_cast<UINT>(-1);
    for (UINT i = 0; i < m->items.size(); ++i) {
        MENU_ITEM& it = m->items[i];
        const bool match = byPos ? i == item : (!it.hSub && it.id == item);
        if (match) {
            it.state |= MFS_DEFAULT;
            found = true;
        } else {
            // The loop runs on after a match, so the mark is also removed from the previous
            // default.
            it.state &= ~static_cast<UINT>(MFS_DEFAULT);
        }
    }
    return found;
}

// A child window's hMenu holds its id, so it must not be handed out as a menu.
HMENU GetMenu(HWND hWnd)
{
    ws::WND* w = ws::FromHandle(hWnd);
    return w && !w->IsChild() ? w->hMenu : nullptr;
}

// A null menu removes the bar. The previous bar is not destroyed, and since the window no longer
// refers to it, DestroyWindowMenus will not free it either; it stays the caller's.
BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    ws::WND* w = ws::FromHandle(hWnd);
    if (!w || w->IsChild() || (hMenu && !MenuFromHandle(hMenu)))
        return FALSE;
    w->hMenu = hMenu;
    // The menu bar takes or gives back client space.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// The bar may have changed height (its items wrap), so the frame is
// calculated again, and the client area follows.
BOOL DrawMenuBar(HWND hWnd)
{
    return SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HMENU GetSystemMenu(HWND hWnd, BOOL revert)
{
    ws::WND* w = ws::FromHandle(hWnd);
    if (!w)
        return nullptr;
    // Reverting throws away the window's copy with any changes made to it and returns null; the
    // next plain call builds a fresh one.
    if (revert) {
        if (w->hSysMenu) {
            DestroyTree(MenuFromHandle(w->hSysMenu), 0);
            w->hSysMenu = nullptr;
        }
        return nullptr;
    }
    // Built on first request and then kept, so changes a caller makes last until a revert or the
    // window's end.
    if (!w->hSysMenu) {
        HMENU m = CreatePopupMenu();
        AppendMenuW(m, MF_STRING, SC_RESTORE, L"&Restore");
        AppendMenuW(m, MF_STRING, SC_MOVE, L"&Move");
        AppendMenuW(m, MF_STRING, SC_SIZE, L"&Size");
        AppendMenuW(m, MF_STRING, SC_MINIMIZE, L"Mi&nimize");
        AppendMenuW(m, MF_STRING, SC_MAXIMIZE, L"Ma&ximize");
        AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(m, MF_STRING, SC_CLOSE, L"&Close\tAlt+F4");
        SetMenuDefaultItem(m, SC_CLOSE, FALSE);
        w->hSysMenu = m;
    }
    return w->hSysMenu;
}
