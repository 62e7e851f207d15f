// Shared by the tools, list and keyboard tests: the toolbar fixture with
// the toolkit's strings from the resource chain, and input that goes
// through the windows' PreTranslateMessage as the application's loop does.
#pragma once

#include "../ToolBarFixture.h"

#include "Resources.h"

class ToolsTest : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        m_pfnOldLoadString = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    }
    void TearDown() override
    {
        AfxSetLoadStringHook(m_pfnOldLoadString);
        ToolBarTest::TearDown();
    }
    static void PumpAsTheLoopDoes()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (CWnd::WalkPreTranslateTree(nullptr, &m))
                continue;
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    static void Press(UINT vk, UINT modifier = 0)
    {
        if (modifier != 0)
            PlatformTestKey(modifier, true);
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        if (modifier != 0)
            PlatformTestKey(modifier, false);
        PumpAsTheLoopDoes();
    }
    static void Key(UINT vk, bool bDown)
    {
        PlatformTestKey(vk, bDown);
        PumpAsTheLoopDoes();
    }
    static void ClickOn(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        PlatformTestClick(rect.left + 3, rect.top + 3);
        PumpAsTheLoopDoes();
    }
    AfxLoadStringHook m_pfnOldLoadString = nullptr;
};
