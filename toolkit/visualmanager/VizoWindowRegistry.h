// The process-wide window lists a look switch walks: toolkit frames,
// toolbars and control bars, floating mini frames, tabbed panes and the
// owners of toolkit tooltips. Each window joins its list when it is created
// and leaves it when it is destroyed; a walk skips windows that no longer
// exist, so a missed removal costs nothing worse than a stale entry.
#pragma once

#include "WinTypes.h"

#include <functional>
#include <vector>

// What a listed window does when the look changes (toolbars re-apply
// their shape, tabbed panes the docking-tab settings).
class IVizoLookClient {
public:
    virtual ~IVizoLookClient() = default;
    virtual void OnLookChanged() {}
    // Control bars are redrawn without their frame; other kinds with it.
    virtual BOOL IsControlBar() const { return FALSE; }
};

class CVizoWindowRegistry {
public:
    // Adding a listed window again only updates its client.
    void Add(HWND hWnd, IVizoLookClient* pClient = nullptr);
    void Remove(HWND hWnd);
    BOOL Contains(HWND hWnd) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Calls the function for every listed window that still exists, in
    // joining order. The walk runs over a copy: a callee may add or remove.
    void ForEachLive(const std::function<void(HWND, IVizoLookClient*)>& fn) const;
    void RemoveAll() { m_entries.clear(); }

private:
    struct Entry {
        HWND hWnd;
        IVizoLookClient* pClient;
    };
    std::vector<Entry> m_entries;
};

CVizoWindowRegistry& VIZOGetFrameList();
CVizoWindowRegistry& VIZOGetToolbarList();
CVizoWindowRegistry& VIZOGetMiniFrameList();
CVizoWindowRegistry& VIZOGetTabbedPaneList();
CVizoWindowRegistry& VIZOGetTooltipOwnerList();
