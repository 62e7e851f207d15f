// Starting and stopping the GDI+ layer. Each successful GdiplusStartup hands
// out a token that one GdiplusShutdown gives back. A caller that suppresses
// the background thread drives notifications itself through the hook pair
// of the start-up output (hook at start, unhook before shut-down).
#pragma once

#include "GdiplusTypes.h"

namespace Gdiplus {

enum DebugEventLevel { DebugEventLevelFatal, DebugEventLevelWarning };
using DebugEventProc = void (*)(DebugEventLevel level, char* message);
using NotificationHookProc = Status (*)(ULONG_PTR* token);
using NotificationUnhookProc = void (*)(ULONG_PTR token);

struct GdiplusStartupInput {
    UINT GdiplusVersion;
    DebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;

    GdiplusStartupInput(DebugEventProc callback = nullptr, BOOL suppressBackgroundThread = FALSE, BOOL suppressExternalCodecs = FALSE)
        : GdiplusVersion(1), DebugEventCallback(callback), SuppressBackgroundThread(suppressBackgroundThread),
          SuppressExternalCodecs(suppressExternalCodecs)
    {
    }
};

struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook;
    NotificationUnhookProc NotificationUnhook;
};

// Versions 1 to 3 are accepted; the output is required when the background
// thread is suppressed (InvalidParameter otherwise).
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// An unknown or already returned token changes nothing.
void GdiplusShutdown(ULONG_PTR token);

} // namespace Gdiplus

// What tests read: outstanding start-ups and notification hooks.
struct PLATFORM_GDIPLUS_STATE {
    int starts;
    int hooks;
};
PLATFORM_GDIPLUS_STATE PlatformGdiplusState();
// Tests only: while set, every GdiplusStartup fails (GenericError), as when
// the library cannot start, so that callers' fallbacks run.
void PlatformGdiplusFailStartups(BOOL fail);
