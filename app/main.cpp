// The program: a real X11 window, then the application's whole run.
#include "LumbrStartUp.h"

#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>

#include <malloc.h>

int main(int argc, char** argv)
{
    // Pixel buffers of a few hundred kilobytes and up (back buffers, paint
    // and present buffers) are mapped on their own and go back to the system
    // when freed, instead of staying in the heap: about 4 MB less resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // 1.
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(nullptr);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fputs("Cannot open the X display.\n", stderr);
        return 1;
    }
    LumbrRegisterAppResources();
    return LumbrMain(argc, argv);
}
