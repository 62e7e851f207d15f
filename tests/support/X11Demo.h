// The start every X11 demo shares: the display named by "--display NAME"
// (else $DISPLAY) becomes the window back end.
#pragma once

#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// The display `display` (null: $DISPLAY) as the window back end; FALSE,
// after saying so, when it cannot be opened (the platform would otherwise
// keep its headless back end, and the demo would run unseen).
inline bool OpenDemoDisplayNamed(const char* display)
{
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "no X display\n");
        return false;
    }
    return true;
}

// FALSE, after saying so, when no display can be opened.
inline bool OpenDemoDisplay(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
    return OpenDemoDisplayNamed(display);
}

// Prints the demo's state `now` once each time it changes, so the test
// reading stdout sees every new state and no repeats.
inline void PrintDemoStateIfChanged(std::string& last, const std::string& now)
{
    if (now == last)
        return;
    last = now;
    std::fputs(now.c_str(), stdout);
    std::fflush(stdout);
}
