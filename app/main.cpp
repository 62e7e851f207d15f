// The program: a real X11 window, then the application's whole run.
#include "LumbrStartUp.h"

#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // 1.
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(nullptr);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fputs("Cannot open the X display.\n", stderr);
        return 1;
    }
    LumbrRegisterAppResources();
    return LumbrMain(argc, argv);
}
