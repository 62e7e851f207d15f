// Runs the ribbon element sections headless in the XP look.
//   ribbon_elements [section ...]   only the named sections
//   ribbon_elements --smoke         every section in its tiny mode
#include "RibbonBench.h"

#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoListRegistration.h"
#include "VizoRibbonBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstring>

int main(int argc, char** argv)
{
    ribbon_bench::Context ctx;
    std::vector<const char*> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            ctx.smoke = true;
        else
            only.push_back(argv[i]);
    }

    LumbrResources_toolkit();
    PlatformSetManualClock(true);
    CWinApp app(L"ribbon_elements");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    new CVizoWorkspace; // lives for the process
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    for (const ribbon_bench::Section& s : ribbon_bench::Sections()) {
        bool bRun = only.empty();
        for (const char* name : only)
            bRun = bRun || std::strcmp(name, s.name) == 0;
        if (bRun)
            s.fn(ctx);
    }
    return 0;
}
