/*
 * Hands out tokens for start-ups and notification hooks and tracks which are still outstanding,
 * along with the layer's heap functions. All of the token functions share one STATE behind its
 * mutex; GdiplusStartup gives the caller Hook and Unhook through its output.
 */
#include "GdiplusStartup.h"

#include <cstdlib>
#include <mutex>
#include <set>

namespace {

struct STATE {
    std::mutex lock;
    std::set<ULONG_PTR> starts;
    std::set<ULONG_PTR> hooks;
    // One counter serves both sets, and it is raised before use, so the first token is 0x6D01 and
    // a start-up and a hook do not get the same one.
    ULONG_PTR next = 0x6D00;
    bool bFail = false;
};

STATE& State()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static STATE s;
    return s;
}

Gdiplus::Status Hook(ULONG_PTR* token)
{
    if (!token)
        return Gdiplus::InvalidParameter;
    STATE& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    *token = ++s.next;
    s.hooks.insert(*token);
    return Gdiplus::Ok;
}

void Unhook(ULONG_PTR token)
{
    STATE& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.hooks.erase(token);
}

} // namespace

namespace Gdiplus {

void* GdipAlloc(size_t size)
{
    // malloc(0) may return null; asking for one byte keeps null as a sign of failure.
    return std::malloc(size ? size : 1);
}

void GdipFree(void* block)
{
    std::free(block);
}

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3)
        return UnsupportedGdiplusVersion;
    if (input->SuppressBackgroundThread && !output)
        return InvalidParameter;
    if (output) {
        output->NotificationHook = &Hook;
        output->NotificationUnhook = &Unhook;
    }
    STATE& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.bFail)
        return GenericError;
    *token = ++s.next;
    s.starts.insert(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    STATE& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.starts.erase(token);
}

} // namespace Gdiplus

void PlatformGdiplusFailStartups(BOOL fail)
{
    STATE& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.bFail = fail != FALSE;
}

PLATFORM_GDIPLUS_STATE PlatformGdiplusState()
{
    STATE& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return PLATFORM_GDIPLUS_STATE{static_cast<int>(s.starts.size()), static_cast<int>(s.hooks.size())};
}
