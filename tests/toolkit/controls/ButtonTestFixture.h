// Shared by the button, link, group-box and static tests: the toolkit on
// the headless back end, a class-library parent window that records the
// commands and registered messages its children send, a message pump that
// runs the pre-translation the application's loop runs, and mouse and key
// helpers at client coordinates.
#pragma once

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "BackBuffer.h"
#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"
#include "WindowPixels.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

struct RecordedCommand {
    HWND from;
    int id;
    int code;
};

class CRecordingParent : public CWnd {
public:
    std::vector<RecordedCommand> commands;
    std::vector<WPARAM> linkClicks; // the info box's registered message

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A control that takes its own notification (reflection) hides it.
        if (CWnd::OnCommand(wParam, lParam))
            return TRUE;
        commands.push_back(RecordedCommand{reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)});
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_INFOBOX_LINK_CLICKED && message != 0) {
            linkClicks.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(HWND from, int code = BN_CLICKED) const
    {
        int n = 0;
        for (const RecordedCommand& c : commands)
            n += c.from == from && c.code == code;
        return n;
    }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        PlatformTestMouseMove(1900, 1070);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                      L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
        Pump();
        m_parent.commands.clear();
    }

    void TearDown() override
    {
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        if (::GetCapture())
            ::ReleaseCapture();
        m_parent.DestroyWindow();
        Pump();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }

    // The application's loop: each message is offered for pre-translation.
    static void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    static POINT ToScreen(HWND h, int x, int y)
    {
        POINT pt{x, y};
        ::ClientToScreen(h, &pt);
        return pt;
    }
    // A click well apart from the last one (never a double click).
    static void Click(HWND h, int x = 5, int y = 5)
    {
        PlatformAdvanceClock(2000);
        const POINT pt = ToScreen(h, x, y);
        PlatformTestClick(pt.x, pt.y);
        Pump();
    }
    static void DoubleClick(HWND h, int x = 5, int y = 5)
    {
        PlatformAdvanceClock(2000);
        const POINT pt = ToScreen(h, x, y);
        PlatformTestClick(pt.x, pt.y);
        PlatformAdvanceClock(50);
        PlatformTestClick(pt.x, pt.y);
        Pump();
    }
    static void Down(HWND h, int x, int y)
    {
        const POINT pt = ToScreen(h, x, y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
    }
    static void Up(HWND h, int x, int y)
    {
        const POINT pt = ToScreen(h, x, y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    }
    static void Move(HWND h, int x, int y)
    {
        const POINT pt = ToScreen(h, x, y);
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    static void Key(UINT vk)
    {
        PlatformTestTypeKey(vk);
        Pump();
    }
    static void KeyDown(UINT vk)
    {
        PlatformTestKey(vk, true);
        Pump();
    }
    static void KeyUp(UINT vk)
    {
        PlatformTestKey(vk, false);
        Pump();
    }

    // The window's pixels, painted afresh (client and frame).
    static COLORREF Pixel(HWND h, int x, int y)
    {
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height())
            return CLR_INVALID;
        const DWORD p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels within `tolerance` of a colour on every channel (text is
    // smoothed, so its core pixels come close to its colour).
    static int CountColor(HWND h, RECT area, COLORREF c, int tolerance = 0)
    {
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return CountPixels(h, area, [&](int r, int g, int b) {
            return std::abs(r - GetRValue(c)) <= tolerance && std::abs(g - GetGValue(c)) <= tolerance &&
                   std::abs(b - GetBValue(c)) <= tolerance;
        });
    }

    CRecordingParent m_parent;
};
