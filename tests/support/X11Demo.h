// The start every X11 demo shares: the display named by "--display NAME"
// (else $DISPLAY) becomes the window back end.
#pragma once

#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>

// FALSE, after saying so, when no display can be opened.
inline bool OpenDemoDisplay(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return false;
    }
    return true;
}
