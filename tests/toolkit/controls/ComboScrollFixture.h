// Shared by the combo-box and scroll-bar tests: the toolkit started on the
// headless back end with the standard controls, a parent window object that
// records what its controls send (so reflection reaches toolkit controls),
// the manual clock, and mouse and keyboard helpers at client coordinates.
#pragma once

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"
#include "WinGdi.h"
#include "WindowSystem.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct SENT {
    UINT msg;  // WM_HSCROLL, WM_VSCROLL, WM_COMMAND...
    int code;  // the scroll request or notification code
    int pos;   // HIWORD(wParam)
    HWND from; // lParam
};

class CRecordingParent : public CWnd {
public:
    std::vector<SENT> sent;
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> hook;

    std::vector<int> Codes(UINT msg) const
    {
        std::vector<int> out;
        for (const SENT& s : sent)
            if (s.msg == msg)
                out.push_back(s.code);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = 0;
        if (hook && hook(message, wParam, lParam, r))
            return r;
        if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_COMMAND)
            sent.push_back(SENT{message, message == WM_COMMAND ? HIWORD(wParam) : LOWORD(wParam),
                                static_cast<short>(HIWORD(wParam)), reinterpret_cast<HWND>(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ComboScrollTest : public ::testing::Test {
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
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                      nullptr));
        PlatformPumpMessages();
        m_parent.sent.clear();
    }

    void TearDown() override
    {
        if (::GetCapture())
            ::ReleaseCapture();
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        m_parent.DestroyWindow();
        PlatformPumpMessages();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    static void Down(HWND h, int x, int y)
    {
        POINT pt{x, y};
        ::ClientToScreen(h, &pt);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        PlatformPumpMessages();
    }
    static void Move(HWND h, int x, int y)
    {
        POINT pt{x, y};
        ::ClientToScreen(h, &pt);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformPumpMessages();
    }
    static void Up(HWND h, int x, int y)
    {
        POINT pt{x, y};
        ::ClientToScreen(h, &pt);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        PlatformPumpMessages();
    }
    static void Wait(int ms)
    {
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    }
    static void Key(UINT vk, std::initializer_list<UINT> mods = {})
    {
        for (UINT m : mods)
            PlatformTestKey(m, true);
        PlatformTestTypeKey(vk);
        for (UINT m : mods)
            PlatformTestKey(m, false);
        PlatformPumpMessages();
    }
    static void TypeLetters(const std::wstring& text)
    {
        for (wchar_t c : text) {
            const bool upper = c >= L'A' && c <= L'Z';
            if (upper)
                PlatformTestKey(VK_SHIFT, true);
            PlatformTestTypeKey(upper ? c : static_cast<UINT>(c - L'a' + 'A'));
            if (upper)
                PlatformTestKey(VK_SHIFT, false);
        }
        PlatformPumpMessages();
    }
    static std::wstring Text(HWND h)
    {
        std::wstring s(static_cast<size_t>(::GetWindowTextLengthW(h)) + 1, L'\0');
        s.resize(static_cast<size_t>(::GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
        return s;
    }

    CRecordingParent m_parent;
};
