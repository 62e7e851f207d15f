#include "VizoGraphicsStartUp.h"
#include "VizoGlobalHooks.h"
#include "VizoSVGVectorImage.h"
#include "VizoToolkitStartUp.h"

void VIZOGraphicsStartUp() {
    VIZOToolkitStartUp();
    static const bool registered = [] {
        // One line per registration.
        VIZORegisterSVGImageSource();
        return true;
    }();
    (void)registered;
}

void VIZOGraphicsCleanUp() { VizoRunGlobalHook(VizoGlobalHook::GraphicsGlobalsRelease, 0); }
