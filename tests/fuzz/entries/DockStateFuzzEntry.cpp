// The dock manager's saved layout ("DockingCBAndSliders") read into the
// application's main frame: docking and auto-hide bars on every side and
// the monitor pane docked at the right. A value that reads must apply,
// save and read again; one that does not must leave the layout as it was.
// The common check of the manager's lists holds after every step.
#include "../FuzzEntry.h"
#include "FuzzRegistryRecords.h"

#include "HeadlessBackend.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoWorkspace.h"
#include "WindowSystem.h"

#include "WinApp.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

int DockStateChildCount(HWND hParent)
{
    int n = 0;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        ++n;
    return n;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16) || !FuzzUsePrivateRegistry("dockstate"))
        return 0;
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
    (void)pApp;

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    FuzzCheck(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 60, 850, 660)) != FALSE);
    pFrame->EnableDocking(0xF000);
    pFrame->EnableAutoHideBars(0xF000, FALSE);
    auto pane = std::make_unique<CVizoDockingControlBar>();
    FuzzCheck(pane->CreateInRect(L"Monitor panel", pFrame, CRect(0, 0, 250, 300), TRUE, 3009, 0x56004140, 0x20, 15) !=
              FALSE);
    pane->EnableDocking(0xF000);
    pFrame->DockControlBar(pane.get());
    pFrame->RecalcLayout();

    CVizoDockManager& dm = pFrame->GetDockManager();
    FuzzCheck(dm.CheckInvariants().empty());
    const std::vector<CVizoBaseControlBar*> barsBefore(dm.GetControlBars());
    const int nChildren = DockStateChildCount(pFrame->GetSafeHwnd());

    if (!dm.LoadStateFromBytes(data, static_cast<UINT>(size))) {
        FuzzCheck(dm.IsLoadFailed());
        dm.SetDockState();
        FuzzCheck(dm.GetControlBars() == barsBefore);
        FuzzCheck(DockStateChildCount(pFrame->GetSafeHwnd()) == nChildren);
        FuzzCheck(dm.CheckInvariants().empty());
    } else {
        dm.SetDockState();
        FuzzCheck(dm.CheckInvariants().empty());
        std::vector<BYTE> saved;
        FuzzCheck(dm.SaveStateToBytes(saved) != FALSE);
        FuzzCheck(dm.LoadStateFromBytes(saved.data(), static_cast<UINT>(saved.size())) != FALSE);
        dm.SetDockState();
        FuzzCheck(dm.CheckInvariants().empty());
    }
    pFrame->DestroyWindow();
    pane.reset();
    return 0;
}
