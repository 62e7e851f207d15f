// The application the frame and docking state readers run in: the toolkit
// started with its frame and docking services, a registry key and a
// workspace, made once for the process.
#pragma once

#include "ControlDefs.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoToolkitStartUp.h"
#include "VizoWorkspace.h"
#include "WindowSystem.h"

#include "WinApp.h"

inline CWinApp* FuzzFrameApp()
{
    static CWinApp* pApp = [] {
        PlatformRegisterStandardControls();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
        auto* app = new CWinApp(L"Lumbr");
        app->SetRegistryKey(L"FuzzMaker");
        new CVizoWorkspace;
        return app;
    }();
    return pApp;
}
