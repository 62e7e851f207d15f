/*
 * Keeps window handles in joining order, each paired with an optional client, and hands out five
 * separate lists through accessor functions. The client pointer is stored but never deleted here,
 * so its owner must keep it alive while the entry is listed.
 */
#include "VizoWindowRegistry.h"

#include "WindowSystem.h"

#include <algorithm>

void CVizoWindowRegistry::Add(HWND hWnd, IVizoLookClient* pClient)
{
    if (!hWnd)
        return;
    // Handles stay unique, and a window added again keeps its place in the walk.
    for (Entry& e : m_entries) {
        if (e.hWnd == hWnd) {
            e.pClient = pClient;
            return;
        }
    }
    m_entries.push_back({hWnd, pClient});
}

void CVizoWindowRegistry::Remove(HWND hWnd)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.hWnd == hWnd; }),
                    m_entries.end());
}

BOOL CVizoWindowRegistry::Contains(HWND hWnd) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.hWnd == hWnd; });
}

void CVizoWindowRegistry::ForEachLive(const std::function<void(HWND, IVizoLookClient*)>& fn) const
{
    // Windows added during the walk wait for the next one, since only this copy is visited.
    const std::vector<Entry> snapshot = m_entries;
    for (const Entry& e : snapshot) {
        // A callee may have removed a later entry: only call what is still listed.
        if (!::IsWindow(e.hWnd) || !Contains(e.hWnd))
            continue;
        fn(e.hWnd, e.pClient);
    }
}

CVizoWindowRegistry& VIZOGetFrameList()
{
    // Built on the first call, so other static initialisers may use it.
    static CVizoWindowRegistry s_list;
    return s_list;
}

CVizoWindowRegistry& VIZOGetToolbarList()
{
    static CVizoWindowRegistry s_list;
    return s_list;
}

CVizoWindowRegistry& VIZOGetMiniFrameList()
{
    static CVizoWindowRegistry s_list;
    return s_list;
}

CVizoWindowRegistry& VIZOGetTabbedPaneList()
{
    static CVizoWindowRegistry s_list;
    return s_list;
}

CVizoWindowRegistry& VIZOGetTooltipOwnerList()
{
    static CVizoWindowRegistry s_list;
    return s_list;
}
