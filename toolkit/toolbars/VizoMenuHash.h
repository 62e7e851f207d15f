// The process-wide store of customised popup-menu contents, keyed by the
// menu handle they replace.
#pragma once

#include "WinTypes.h"

#include <map>
#include <memory>
#include <vector>

class CVizoPopupMenuBar;
class CVizoToolbarButton;

class CVizoMenuHash {
public:
    CVizoMenuHash();
    ~CVizoMenuHash();
    CVizoMenuHash(const CVizoMenuHash&) = delete;
    CVizoMenuHash& operator=(const CVizoMenuHash&) = delete;

    // Keeps copies of the bar's items for the menu; FALSE when the bar has
    // none (nothing is stored then).
    BOOL SaveMenuBar(HMENU hMenu, CVizoPopupMenuBar* pBar);
    // Gives the bar copies of what is stored for the menu; FALSE when
    // nothing is.
    BOOL LoadMenuBar(HMENU hMenu, CVizoPopupMenuBar* pBar) const;
    // FALSE when nothing is stored for the menu.
    BOOL RemoveMenu(HMENU hMenu);
    void CleanUp();

private:
    using Buttons = std::vector<std::unique_ptr<CVizoToolbarButton>>;
    std::map<HMENU, Buttons> m_StoredMenus;
};

extern CVizoMenuHash g_menuHash;
