// The process-wide store of customised menu contents, keyed by the menu
// handle they replace: the button list of the bar that showed the menu (the
// menu bar or a popup menu's bar) in the bar's own archive form. Copies are
// kept in memory; they never outlive the process (the menu bar's registry
// state is what persists), and a menu without a copy is rebuilt from the
// platform menu by its caller.
#pragma once

#include "WinTypes.h"

#include <map>
#include <vector>

class CVizoToolBar;

class CVizoMenuHash {
public:
    CVizoMenuHash();
    virtual ~CVizoMenuHash();
    CVizoMenuHash(const CVizoMenuHash&) = delete;
    CVizoMenuHash& operator=(const CVizoMenuHash&) = delete;

    // Stores the bar's buttons as the menu's copy, replacing an older one.
    // FALSE for a bar without buttons (an older copy stays) or when the bar
    // cannot be written (no copy then).
    BOOL SaveMenuBar(HMENU hMenu, CVizoToolBar* pBar);
    // Replaces the bar's buttons by the menu's copy; FALSE when there is
    // none or it cannot be read (the bar holds what the failed read left).
    BOOL LoadMenuBar(HMENU hMenu, CVizoToolBar* pBar);
    // Forgets the menu's copy; FALSE when there was none.
    BOOL RemoveMenuBar(HMENU hMenu);
    // Forgets every copy (the toolkit's clean-up at exit).
    void CleanUp();

    BOOL HasMenuBar(HMENU hMenu) const { return m_StoredMenus.count(hMenu) != 0; }
    // TRUE while a bar is written to or read from a copy: buttons read it
    // to know that their archive form is a menu-hash copy.
    BOOL IsBusy() const { return m_bIsBusy; }

private:
    std::map<HMENU, std::vector<BYTE>> m_StoredMenus;
    BOOL m_bIsBusy = FALSE;
};

extern CVizoMenuHash g_menuHash;
