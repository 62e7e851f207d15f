/*
 * Keeps one atomic handler pointer for the process; a request loads it once, so a swap between
 * test and call cannot null it.
 */
#include "PlaySound.h"

#include <atomic>

namespace {

std::atomic<PlaySoundHandler>& TheHandler()
{
    static std::atomic<PlaySoundHandler> handler{nullptr};
    return handler;
}

} // namespace

BOOL PlaySoundW(LPCWSTR pszSound, HMODULE, DWORD fdwSound)
{
    if (PlaySoundHandler handler = TheHandler().load())
        return handler(pszSound, fdwSound);
    return TRUE;
}

PlaySoundHandler PlatformSetPlaySoundHandler(PlaySoundHandler handler)
{
    return TheHandler().exchange(handler);
}
