// The few single calls the global data record and the clean-up make into
// parts built on top of the foundation that have no services object of
// their own (VizoNeighbour.h): the glyph strips, the graphics back ends,
// GDI+, gestures, the application object and the named colours. Each
// registers its function from its start-up; an empty slot answers 0, as if
// no such object existed.
#pragma once

#include "String.h"
#include "WinTypes.h"

enum class VizoGlobalHook {
    MenuImagesCleanUp,      // argument: 0 discard the glyph strips, 1 release them
    GraphicsGlobalsRelease, // the graphics back ends' process-wide objects
    GdiPlusShutdown,
    HandleMapCleanUp,       // the toolkit's global handle map
    GlobalBuffersFree,      // the two global buffers freed at exit
    GestureReload,          // after a power resume
    AppWindowListCommand,   // the application's window-list command id (0: none)
    NamedColorLookup,       // argument: VIZO_COLOR_NAME_QUERY*; non-zero when named
    ShadowImagesFree,       // the shadow windows' kept images
    Count
};

struct VIZO_COLOR_NAME_QUERY {
    COLORREF color;
    CStringW* pName;
};

using PFN_VIZO_GLOBAL_HOOK = LRESULT (*)(LPARAM);

// Registers (or, with NULL, removes) the function of one slot; answers the
// previous one so that tests can restore it.
PFN_VIZO_GLOBAL_HOOK VizoSetGlobalHook(VizoGlobalHook hook, PFN_VIZO_GLOBAL_HOOK pfn);
// Runs the slot; 0 when nothing is registered.
LRESULT VizoRunGlobalHook(VizoGlobalHook hook, LPARAM lParam);
