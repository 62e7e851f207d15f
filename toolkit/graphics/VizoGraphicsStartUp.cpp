/*
 * Registers the SVG image source and the Direct2D release hook after the toolkit's own start-up,
 * and runs that hook on demand.
 */
#include "VizoGraphicsStartUp.h"
#include "VizoGlobalHooks.h"
#include "VizoGraphicsManagerD2D.h"
#include "VizoSVGVectorImage.h"
#include "VizoToolkitStartUp.h"

void VIZOGraphicsStartUp() {
    VIZOToolkitStartUp();
    // The static's initialiser runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        // One line per registration.
        VIZORegisterSVGImageSource();
        VizoSetGlobalHook(VizoGlobalHook::GraphicsGlobalsRelease, &CVizoGraphicsManagerD2D::ReleaseD2DHook);
        return true;
    }();
    (void)registered;
}

void VIZOGraphicsCleanUp() { VizoRunGlobalHook(VizoGlobalHook::GraphicsGlobalsRelease, 0); }
