/*
 * Keeps one process-wide table of function pointers, indexed by the hook's enum value, which
 * VizoSetGlobalHook fills and VizoRunGlobalHook calls through.
 */
#include "VizoGlobalHooks.h"

namespace {

PFN_VIZO_GLOBAL_HOOK g_hooks[static_cast<int>(VizoGlobalHook::Count)] = {};

} // namespace

PFN_VIZO_GLOBAL_HOOK VizoSetGlobalHook(VizoGlobalHook hook, PFN_VIZO_GLOBAL_HOOK pfn)
{
    const int i = static_cast<int>(hook);
    // Count is itself out of range, so registering for it stores nothing.
    if (i < 0 || i >= static_cast<int>(VizoGlobalHook::Count))
        return nullptr;
    PFN_VIZO_GLOBAL_HOOK old = g_hooks[i];
    g_hooks[i] = pfn;
    return old;
}

LRESULT VizoRunGlobalHook(VizoGlobalHook hook, LPARAM lParam)
{
    const int i = static_cast<int>(hook);
    if (i < 0 || i >= static_cast<int>(VizoGlobalHook::Count) || !g_hooks[i])
        return 0;
    return g_hooks[i](lParam);
}
