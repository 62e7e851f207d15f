/*
 * Keeps one AFX_THREAD_STATE per thread, made by the first AfxGetThreadState call and destroyed
 * with the thread. Temporary wrappers gather in its maps until the outermost AfxUnlockTempMaps
 * sweeps them.
 */
#include "ThreadState.h"

#include "DC.h"
#include "GdiObject.h"
#include "Menu.h"
#include "Wnd.h"

#include <memory>

namespace {

// Owned by the thread; the raw pointer stays readable while thread-local
// objects are torn down so that late callers see null instead of freed memory.
thread_local AFX_THREAD_STATE* t_pState = nullptr;

struct CStateOwner {
    std::unique_ptr<AFX_THREAD_STATE> p;
    ~CStateOwner()
    {
        t_pState = nullptr;
        p.reset();
    }
};
thread_local CStateOwner t_owner;

} // namespace

AFX_THREAD_STATE::AFX_THREAD_STATE() = default;

AFX_THREAD_STATE::~AFX_THREAD_STATE()
{
    DeleteGdiTemporaries();
    if (m_hHookCbt)
        ::UnhookWindowsHookEx(m_hHookCbt);
}

void AFX_THREAD_STATE::DeleteGdiTemporaries()
{
    // The entries move to a local map first, so a deletion that reaches m_gdiTemporaries finds it
    // empty and cannot disturb the loop.
    auto temps = std::move(m_gdiTemporaries);
    m_gdiTemporaries.clear();
    for (auto& [key, p] : temps)
        CGdiObject::DeleteTemporary(p);
}

AFX_THREAD_STATE* AfxGetThreadState()
{
    if (!t_pState) {
        t_owner.p = std::make_unique<AFX_THREAD_STATE>();
        t_pState = t_owner.p.get();
    }
    return t_pState;
}

AFX_THREAD_STATE* AfxGetThreadStateIfAlive()
{
    return t_pState;
}

void AfxLockTempMaps()
{
    ++AfxGetThreadState()->m_nTempMapLock;
}

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    AFX_THREAD_STATE* s = AfxGetThreadState();
    // Locks nest: after two locks the first unlock goes from 2 to 1 and returns FALSE, the second
    // reaches 0 and sweeps. With no lock held the count stays 0 and the sweep still runs.
    if (s->m_nTempMapLock > 0 && --s->m_nTempMapLock > 0)
        return FALSE;
    if (bDeleteTemps) {
        s->m_wndMap.DeleteTemp();
        s->m_dcMap.DeleteTemp();
        s->m_menuMap.DeleteTemp();
        s->m_gdiMap.DeleteTemp();
        s->DeleteGdiTemporaries();
    }
    return TRUE;
}
