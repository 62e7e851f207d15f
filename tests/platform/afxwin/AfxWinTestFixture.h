// Fixture of the window-layer tests: headless windows with a manual clock, a
// private registry folder, the test resources, and a check that each test
// leaves no window and no temporary handle object behind.
#pragma once

#include "AfxWin.h"
#include "ThreadState.h"
#include "WindowSystem.h"

#include "LumbrResources_afxwintest.h"
#include "Registry.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class AfxWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_afxwintest();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        PlatformSetManualClock(true);
        char tmpl[] = "/tmp/afxwin-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        DrainQueue();
    }

    void TearDown() override
    {
        EXPECT_EQ(PlatformCheckWindowTree(), "");
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        DrainQueue();
        AfxUnlockTempMaps(TRUE);
        EXPECT_EQ(AfxGetThreadState()->m_wndMap.PermanentCount(), 0u) << "an object is still attached";
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    static void DrainQueue()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    std::string m_dir;
};
