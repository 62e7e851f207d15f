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

#include <cstdlib>
#include <string>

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
    // With LUMBR_GALLERY_OUT=folder set, writes the parent's picture there
    // as `file` (a gallery to look at); otherwise does nothing.
    void WriteGalleryPicture(const std::string& file) const
    {
        const char* dir = std::getenv("LUMBR_GALLERY_OUT");
        if (!dir)
            return;
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(m_parent, img));
        PlatformWritePng(img, std::string(dir) + "/" + file);
    }
};
