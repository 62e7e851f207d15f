// Shared by the element and button tests: the toolkit on the headless back
// end, a frame that records its commands and registered notifications, and
// a ribbon bar on it that hosts the elements under test.
#pragma once

#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "HeadlessBackend.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class CElemTestFrame : public CVizoFrameWnd {
public:
    std::vector<UINT> m_commands;
    // k40a: commands without the notifications of hosted controls (lParam 0).
    std::vector<UINT> m_plainCommands;
    std::vector<LPARAM> m_beforeMenu;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            m_plainCommands.push_back(LOWORD(wParam));
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_ON_BEFORE_SHOW_RIBBON_ITEM_MENU) {
            m_beforeMenu.push_back(lParam);
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class RibbonElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        VIZORegisterFrameServices();
    }
    void TearDown() override
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_ownedBar.reset();
        m_bar = nullptr;
        m_app.m_pMainWnd = nullptr;
        Pump();
        CVizoVisualManager::DestroyActive(FALSE);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }
    // A frame with a ribbon bar; the bar hosts elements given SetParentRibbonBar.
    CVizoRibbonBar* MakeBar()
    {
        m_frame = new CElemTestFrame; // deletes itself with its window
        if (!m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700)))
            return nullptr;
        m_app.m_pMainWnd = m_frame;
        m_bar = new CVizoRibbonBar;
        if (!m_bar->Create(m_frame))
            return nullptr;
        m_ownedBar.reset(m_bar);
        Pump();
        return m_bar;
    }
    static void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }

    CWinApp m_app{L"Lumbr"};
    CElemTestFrame* m_frame = nullptr;
    CVizoRibbonBar* m_bar = nullptr;
    struct BarDeleter {
        void operator()(CVizoRibbonBar* p) const
        {
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
            delete p;
        }
    };
    std::unique_ptr<CVizoRibbonBar, BarDeleter> m_ownedBar;
};
