// Start-up of the headless benches that paint toolkit windows at a fixed
// time: the toolkit's resources and standard controls, the manual clock
// pinned to noon of one day, en_US names; and the 1920 x 1080 popup they
// paint in.
#pragma once

#include "AfxWin.h"
#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"
#include "SystemInfo.h"
#include "SystemTime.h"
#include "WindowSystem.h"

namespace bench {

inline void PinToolkitClock(WORD year, WORD month, WORD day)
{
    LumbrResources_toolkit();
    PlatformRegisterStandardControls();
    PlatformSetManualClock(true);
    PlatformSetUserLocaleName("en_US.UTF-8");
    SYSTEMTIME now{};
    now.wYear = year;
    now.wMonth = month;
    now.wDay = day;
    now.wHour = 12;
    PlatformPinWallClock(&now);
}

// A visible 1920 x 1080 popup in the dialog face colour.
inline bool CreateHostWindow(CWnd& parent, const wchar_t* title)
{
    return parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), title,
                           WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr) != FALSE;
}

} // namespace bench
