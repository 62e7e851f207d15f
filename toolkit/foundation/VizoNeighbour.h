// How the foundation reaches the toolkit subsystems built on top of it.
// Each such neighbour is one narrow services class whose base answers as if
// the subsystem did not exist (no dock manager, no ribbon, no toolbars...).
// The subsystem derives from it and registers its object at start-up; the
// foundation never includes the subsystem's headers.
#pragma once

#include "WinTypes.h"

template <class TServices>
class CVizoNeighbour {
public:
    // The registered object, else the base that answers "absent".
    static TServices& Get() { return s_pRegistered != nullptr ? *s_pRegistered : Default(); }
    static BOOL IsRegistered() { return s_pRegistered != nullptr; }
    // Null goes back to the base. Answers the previous registration so a
    // caller (a test) can put it back.
    static TServices* Register(TServices* pServices)
    {
        TServices* pPrevious = s_pRegistered;
        s_pRegistered = pServices;
        return pPrevious;
    }

private:
    static TServices& Default()
    {
        static TServices s_default;
        return s_default;
    }
    static inline TServices* s_pRegistered = nullptr;
};

// Registers an object for one scope and restores the previous one: tests
// put recording fakes in with this.
template <class TServices>
class CVizoNeighbourScope {
public:
    explicit CVizoNeighbourScope(TServices& services) : m_pPrevious(CVizoNeighbour<TServices>::Register(&services)) {}
    ~CVizoNeighbourScope() { CVizoNeighbour<TServices>::Register(m_pPrevious); }
    CVizoNeighbourScope(const CVizoNeighbourScope&) = delete;
    CVizoNeighbourScope& operator=(const CVizoNeighbourScope&) = delete;

private:
    TServices* m_pPrevious;
};

// A process-wide manager that a later subsystem makes on the workspace's
// request (keyboard, context menu, mouse, user tools, shell, tooltips): the
// workspace deletes the ones it made through this.
class IVizoGlobalManager {
public:
    virtual ~IVizoGlobalManager() = default;
};
