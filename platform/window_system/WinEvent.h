// Accessibility events inside the process: NotifyWinEvent calls the hooks
// that SetWinEventHook installed for the event, at once and on the calling
// thread (there is no bridge to assistive technology outside the process,
// so an out-of-context hook is served the same way). Hooks asking to skip
// their own process or thread are never called.
#pragma once

#include "WinUser.h"

LUMBR_DECLARE_HANDLE(HWINEVENTHOOK);
using WINEVENTPROC = void (*)(HWINEVENTHOOK hWinEventHook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                              DWORD idEventThread, DWORD dwmsEventTime);

#define WINEVENT_OUTOFCONTEXT 0x0000u
#define WINEVENT_SKIPOWNTHREAD 0x0001u
#define WINEVENT_SKIPOWNPROCESS 0x0002u
#define WINEVENT_INCONTEXT 0x0004u

// idProcess and idThread 0 mean any; null when pfn is null or min > max.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE hmodWinEventProc, WINEVENTPROC pfnWinEventProc,
                              DWORD idProcess, DWORD idThread, DWORD dwFlags);
BOOL UnhookWinEvent(HWINEVENTHOOK hWinEventHook);
