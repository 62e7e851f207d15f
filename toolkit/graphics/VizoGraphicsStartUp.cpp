#include "VizoGraphicsStartUp.h"
#include "VizoGlobalHooks.h"
#include "VizoToolkitStartUp.h"

void VIZOGraphicsStartUp() {
    VIZOToolkitStartUp();
    static const bool registered = [] {
        // One line per registration.
        return true;
    }();
    (void)registered;
}

void VIZOGraphicsCleanUp() { VizoRunGlobalHook(VizoGlobalHook::GraphicsGlobalsRelease, 0); }
