/*
 * Keeps one process-wide list of event hooks and calls the matching ones synchronously on the
 * thread that raises an event. Installing and removing edit the list under its mutex; notifying
 * collects the matches under the same mutex, then calls them in installation order after releasing
 * it. A hook installed during a notification therefore first hears of the next event, while one
 * removed after the matches were collected is still called for the current one.
 */
#include "WinEvent.h"

#include "Kernel.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

struct WIN_EVENT_HOOK {
    DWORD eventMin, eventMax;
    WINEVENTPROC pfn;
    DWORD idProcess, idThread, dwFlags;
};

struct WIN_EVENT_HOOKS {
    std::mutex lock;
    // Handles are the hook records' addresses; a record lives until unhooked.
    std::vector<std::unique_ptr<WIN_EVENT_HOOK>> hooks;
};

WIN_EVENT_HOOKS& Hooks()
{
    // Built on first use, so hooks can be installed even during static initialisation.
    static WIN_EVENT_HOOKS s_hooks;
    return s_hooks;
}

} // namespace

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE, WINEVENTPROC pfnWinEventProc, DWORD idProcess,
                              DWORD idThread, DWORD dwFlags)
{
    if (!pfnWinEventProc || eventMin > eventMax)
        return nullptr;
    WIN_EVENT_HOOKS& h = Hooks();
    std::lock_guard<std::mutex> g(h.lock);
    h.hooks.push_back(std::make_unique<WIN_EVENT_HOOK>(
        WIN_EVENT_HOOK{eventMin, eventMax, pfnWinEventProc, idProcess, idThread, dwFlags}));
    return reinterpret_cast<HWINEVENTHOOK>(h.hooks.back().get());
}

BOOL UnhookWinEvent(HWINEVENTHOOK hWinEventHook)
{
    WIN_EVENT_HOOKS& h = Hooks();
    std::lock_guard<std::mutex> g(h.lock);
    // The handle is only compared, so null or an unknown value gives FALSE without being
    // dereferenced.
    for (auto it = h.hooks.begin(); it != h.hooks.end(); ++it)
        if (reinterpret_cast<HWINEVENTHOOK>(it->get()) == hWinEventHook) {
            h.hooks.erase(it);
            return TRUE;
        }
    return FALSE;
}

void NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild)
{
    const DWORD idThread = GetCurrentThreadId();
    const DWORD idProcess = GetCurrentProcessId();
    // The hooks are called outside the lock, so one may unhook itself.
    std::vector<std::pair<HWINEVENTHOOK, WINEVENTPROC>> due;
    {
        WIN_EVENT_HOOKS& h = Hooks();
        std::lock_guard<std::mutex> g(h.lock);
        for (const auto& p : h.hooks) {
            // Both ends are inclusive: a range of 3 to 5 takes 3, 4 and 5.
            if (event < p->eventMin || event > p->eventMax)
                continue;
            if ((p->dwFlags & WINEVENT_SKIPOWNPROCESS) || (p->idProcess != 0 && p->idProcess != idProcess))
                continue;
            if ((p->dwFlags & WINEVENT_SKIPOWNTHREAD) || (p->idThread != 0 && p->idThread != idThread))
                continue;
            // Copies the handle and function, so the calls below never read a record that may be
            // gone.
            due.emplace_back(reinterpret_cast<HWINEVENTHOOK>(p.get()), p->pfn);
        }
    }
    for (const auto& [hHook, pfn] : due)
        pfn(hHook, event, hWnd, idObject, idChild, idThread, GetTickCount());
}
