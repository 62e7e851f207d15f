// System sounds by alias. No sound device is assumed: a request goes to a
// replaceable handler, by default nothing, so the callers' timing and
// threading are exercised while the program stays silent.
#pragma once

#include "WinTypes.h"

#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u
#define SND_LOOP 0x0008u
#define SND_NOSTOP 0x0010u
#define SND_PURGE 0x0040u
#define SND_NOWAIT 0x00002000u
#define SND_ALIAS 0x00010000u
#define SND_FILENAME 0x00020000u

// A null sound with SND_PURGE stops what plays (the handler sees null).
// TRUE when the handler played it (no handler: TRUE, nothing to play).
BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);
using PlaySoundHandler = BOOL (*)(LPCWSTR pszSound, DWORD fdwSound);
// Answers the previous handler; may be called from any thread.
PlaySoundHandler PlatformSetPlaySoundHandler(PlaySoundHandler handler);
