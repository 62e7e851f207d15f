// The drawing demo on a real display: `toolkit_draw_demo [--display :N]`.
// Prints "ready" once the window has painted; ends when it is closed.
#include "VizoDrawDemo.h"
#include "VizoToolkitStartUp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[i + 1];
    auto backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    VIZOToolkitStartUp();
    HWND hwnd = vizo_demo::CreateDemoWindow(20, 20);
    if (!hwnd)
        return 1;
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (::IsWindow(hwnd) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
