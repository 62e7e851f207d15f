/*
 * Keeps a set of button copies per menu handle and fills popup bars from it. Saving and loading
 * both go through CreateCopy, so a bar can delete its buttons without touching the stored ones.
 * The map owns its copies through unique_ptr, while the copies inserted by a load belong to the
 * bar.
 */
#include "VizoMenuHash.h"

#include "VizoPopupMenu.h"
#include "VizoToolbarButton.h"

// Kept in memory: the contents live exactly as long as the process, which
// is as long as the menu handles they are keyed by.
CVizoMenuHash g_menuHash;

CVizoMenuHash::CVizoMenuHash() = default;

CVizoMenuHash::~CVizoMenuHash() = default;

BOOL CVizoMenuHash::SaveMenuBar(HMENU hMenu, CVizoPopupMenuBar* pBar)
{
    if (hMenu == nullptr || pBar == nullptr || pBar->GetCount() == 0)
        return FALSE;
    Buttons copies;
    for (int i = 0; i < pBar->GetCount(); ++i)
        if (CVizoToolbarButton* pCopy = pBar->GetButton(i)->CreateCopy())
            copies.emplace_back(pCopy);
    // A second save under the same handle replaces the earlier set and frees its copies.
    m_StoredMenus[hMenu] = std::move(copies);
    return TRUE;
}

BOOL CVizoMenuHash::LoadMenuBar(HMENU hMenu, CVizoPopupMenuBar* pBar) const
{
    const auto it = m_StoredMenus.find(hMenu);
    if (it == m_StoredMenus.end() || pBar == nullptr)
        return FALSE;
    pBar->RemoveAllButtons();
    for (const auto& pButton : it->second)
        if (CVizoToolbarButton* pCopy = pButton->CreateCopy())
            pBar->InsertButton(pCopy);
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->RecalcLayout();
    return TRUE;
}

BOOL CVizoMenuHash::RemoveMenu(HMENU hMenu)
{
    return m_StoredMenus.erase(hMenu) != 0 ? TRUE : FALSE;
}

void CVizoMenuHash::CleanUp()
{
    m_StoredMenus.clear();
}
