/*
 * Shares one scroll-bar table through an atomic pointer.
 */
#include "ScrollBarHooks.h"

#include <atomic>

namespace {
std::atomic<const WINDOW_SCROLLBARS_IMPL*> g_impl{nullptr};
}

void PlatformSetWindowScrollBars(const WINDOW_SCROLLBARS_IMPL* impl)
{
    // Not copied: the table must outlive its use.
    g_impl = impl;
}

const WINDOW_SCROLLBARS_IMPL* PlatformGetWindowScrollBars()
{
    return g_impl;
}
