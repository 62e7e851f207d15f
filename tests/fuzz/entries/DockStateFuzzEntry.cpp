// The dock manager's saved layout ("DockingCBAndSliders") read into the
// application's main frame: docking and auto-hide bars on every side and
// the monitor pane docked at the right. A value that reads must apply,
// save and read again; one that does not must leave the layout as it was.
// The common check of the manager's lists holds after every step.
// The bytes are also read as the optional wanted extents beside the layout.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzFrameApp.h"
#include "FuzzRegistryRecords.h"

#include "HeadlessBackend.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameWnd.h"
#include "WindowSystem.h"

#include "WinApp.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Names the failed check before the abort, so a finding says what broke.
#define DOCKSTATE_CHECK(cond)                                                                  \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "dockstate check failed, line %d: %s\n", __LINE__, #cond);   \
            FuzzCheck(false);                                                                 \
        }                                                                                     \
    } while (0)

bool DockStateInvariantsHold(const CVizoDockManager& dm)
{
    const std::string strFault = dm.CheckInvariants();
    if (!strFault.empty())
        std::fprintf(stderr, "dockstate invariant: %s\n", strFault.c_str());
    return strFault.empty();
}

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
    FuzzInputScope scope;
    if (size > (1u << 16) || !FuzzUsePrivateRegistry("dockstate"))
        return 0;
    // The same bytes as the optional "WantedExtents" value: whole pairs
    // only, every one kept in range.
    const auto extents = CVizoDockManager::ReadWantedExtents(data, static_cast<UINT>(size));
    DOCKSTATE_CHECK(extents.empty() || size % 8 == 0);
    DOCKSTATE_CHECK(extents.size() <= size / 8);
    for (const auto& [nID, nExtent] : extents)
        DOCKSTATE_CHECK(nID >= 1 && nID <= 0xFFFF && nExtent >= 1 && nExtent <= 32767);
    FuzzFrameApp();

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    // Never shown: the layout is what is read, and painting a shown frame
    // and its activation took most of an input.
    DOCKSTATE_CHECK(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(50, 60, 850, 660)) != FALSE);
    pFrame->EnableDocking(0xF000);
    pFrame->EnableAutoHideBars(0xF000, FALSE);
    auto pane = std::make_unique<CVizoDockingControlBar>();
    DOCKSTATE_CHECK(pane->CreateInRect(L"Monitor panel", pFrame, CRect(0, 0, 250, 300), TRUE, 3009, 0x56004140, 0x20, 15) !=
              FALSE);
    pane->EnableDocking(0xF000);
    pFrame->DockControlBar(pane.get());
    pFrame->RecalcLayout();

    CVizoDockManager& dm = pFrame->GetDockManager();
    DOCKSTATE_CHECK(DockStateInvariantsHold(dm));
    const std::vector<CVizoBaseControlBar*> barsBefore(dm.GetControlBars());
    const int nChildren = DockStateChildCount(pFrame->GetSafeHwnd());

    if (!dm.LoadStateFromBytes(data, static_cast<UINT>(size))) {
        DOCKSTATE_CHECK(dm.IsLoadFailed());
        dm.SetDockState();
        DOCKSTATE_CHECK(dm.GetControlBars() == barsBefore);
        DOCKSTATE_CHECK(DockStateChildCount(pFrame->GetSafeHwnd()) == nChildren);
        DOCKSTATE_CHECK(DockStateInvariantsHold(dm));
    } else {
        dm.SetDockState();
        DOCKSTATE_CHECK(DockStateInvariantsHold(dm));
        std::vector<BYTE> saved;
        DOCKSTATE_CHECK(dm.SaveStateToBytes(saved) != FALSE);
        DOCKSTATE_CHECK(dm.LoadStateFromBytes(saved.data(), static_cast<UINT>(saved.size())) != FALSE);
        dm.SetDockState();
        DOCKSTATE_CHECK(DockStateInvariantsHold(dm));
    }
    pFrame->DestroyWindow();
    pane.reset();
    return 0;
}

#undef DOCKSTATE_CHECK
