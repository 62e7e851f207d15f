// Shared by the spin, progress and slider tests: the platform controls'
// recording parent, clock and input helpers, with the toolkit started and
// the default look active; a test may switch the look.
#pragma once

#include "../../../platform/controls/ControlTestFixture.h"

#include "LumbrResources_toolkit.h"
#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "Wnd.h"

class RangeControlsTest : public ControlTest {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        ControlTest::SetUp();
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        CVizoVisualManager::DestroyActive(FALSE);
    }
    CWnd* Parent() const { return CWnd::FromHandle(m_parent); }
    // Advances the window system's clock and lets due timers fire.
    static void Wait(DWORD ms)
    {
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    }
};
