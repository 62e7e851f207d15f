// Start-up shared by the demos on a real display: `--display :N` picks the X
// display, `--look xp` starts in the Office XP look.
#pragma once

#include "LumbrResources_toolkit.h"
#include "VizoToolkitStartUp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>

// Opens the display and starts the toolkit; false (with a message) when the
// display cannot be opened. *pbXP tells whether the Office XP look was asked for.
inline bool DemoStartUp(int argc, char** argv, bool* pbXP)
{
    const char* display = nullptr;
    *pbXP = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[i + 1];
        else if (std::strcmp(argv[i], "--look") == 0)
            *pbXP = std::strcmp(argv[i + 1], "xp") == 0;
    }
    auto backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the display\n");
        return false;
    }
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    return true;
}
