// Calls the foundation makes into subsystems built on top of it (menu
// glyphs, docking, toolbars, themes, graphics back ends, gestures). The
// foundation never includes their headers: each subsystem registers its
// function here from its start-up, and an empty slot answers 0, as if no
// such object existed.
#pragma once

#include "String.h"
#include "WinTypes.h"

enum class VizoGlobalHook {
    // Colour and font refresh
    MenuImagesCleanUp,   // argument: 0 discard the strips, 1 release them
    SmartDockingStale,   // docking markers are re-created on next use
    ToolbarFontsChanged, // every live toolbar's buttons re-measure
    IsAutoAccentTheme,   // non-zero: the active theme follows the accent colour
    // Clean-up at application exit, in ToolkitCleanUp's order
    GraphicsGlobalsRelease, // the graphics back ends' process-wide objects
    GdiPlusShutdown,
    HandleMapCleanUp,
    ToolbarImagesCleanUp,
    CommandImagesCleanUp,
    GlobalBuffersFree,
    ThemeLibraryUnload,
    // Power resume
    RememberThemeStyles,  // before the theme library is unloaded
    ReapplyThemeStyles,   // before the recorded theme class is re-activated
    GestureReload,
    // The user-tools manager's command id (0: none)
    UserToolsCommand,
    // The application's window-list command id (0: none, or not a toolkit application)
    AppWindowListCommand,
    // Questions the global utilities ask of later subsystems; the argument
    // is a CWnd* unless said
    AdjustBorderStyle,    // bit 1: counts as captioned; bit 2: counts as top-level
    IsToolkitDialogLike,  // dialog, property page or sheet, form view, dialog bar
    IsCalendarPopupOpen,  // argument: HWND of the focus window
    IsRibbonChild,        // argument: HWND under the cursor
    NamedColorLookup,     // argument: VIZO_COLOR_NAME_QUERY*; non-zero when named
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
