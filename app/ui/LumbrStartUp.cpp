#include "LumbrStartUp.h"

#include "AppShellServices.h"
#include "LumbrApp.h"

#include "AppMessageBox.h"
#include "DnsTransport.h"
#include "HttpRequest.h"
#include "ServiceConfig.h"

#include "VizoCalendarServicesImpl.h"
#include "VizoDialog.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoListRegistration.h"
#include "VizoMessageBox.h"
#include "VizoRibbonBar.h"
#include "VizoThemes.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoTooltipManager.h"
#include "VizoWinApp.h"

#include "CloseSignals.h"
#include "LumbrResources_app.h"
#include "LumbrResources_app_shell.h"
#include "LumbrResources_toolkit.h"
#include "Registry.h"

#include <cstdio>
#include <string>

void LumbrRegisterAppResources()
{
    LumbrResources_app();
    LumbrResources_app_shell();
}

void LumbrStartUp()
{
    LumbrResources_toolkit();
    // 2.
    VIZOToolkitStartUp();
    VIZORegisterTooltipServices();
    VIZORegisterDialogServices();
    SetAppMessageBoxHook(VIZOAppMessageBoxHook);
    g_bThemedMessageBoxSwitch = TRUE;
    VIZORegisterThemes();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    VIZORegisterCalendarServices();
    // 3. A bad service.conf leaves the defaults, which send nothing.
    HttpGlobalInit();
    std::string error;
    if (!InitServiceConfig(error))
        std::fprintf(stderr, "%s\n", error.c_str());
    PlatformStartCloseSignals();
    // The engine's loops run while this is set; the main frame's close clears it.
    g_bRunning = true;
}

void LumbrShutDown()
{
    PlatformStopCloseSignals();
    SetAppMessageBoxHook(nullptr);
    HttpGlobalCleanup();
    PlatformRegistryShutDown(); // writes what is pending, then ends its writer thread
}

int LumbrMain(int argc, char** argv)
{
    LumbrStartUp();
    InstallAppShellServices();
    int exitCode = 0;
    {
        // 4.
        CLumbrApp app;
        exitCode = AfxWinMain(argc, argv);
        // 6. ExitInstance (run by AfxWinMain) stopped every engine thread.
    }
    LumbrShutDown();
    return exitCode;
}
