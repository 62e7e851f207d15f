// Fixture of the property sheet and nested dialog tests: headless windows
// with a manual clock, the test resources, an application with an owner
// window, recorded message boxes, and keys that go through the raw input
// queue and the application's pre-translation as a user's would.
#pragma once

#include "AfxWin.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "SheetTestIds.h"
#include "ThreadState.h"
#include "WindowSystem.h"

#include "LumbrResources_afxwin_sheet_test.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class SheetTest : public ::testing::Test {
protected:
    // The resources come first: pages load their captions when constructed.
    SheetTest()
    {
        LumbrResources_afxwin_sheet_test();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    }
    void SetUp() override
    {
        PlatformSetManualClock(true);
        DrainQueue();
        m_app = std::make_unique<CWinApp>(L"Sheet Test");
        m_app->InitApplication();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 700, 500, nullptr,
                                     nullptr));
        m_app->m_pMainWnd = &m_owner;
        m_oldBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        Pump(); // input left over goes to the owner while it lives
        PlatformSetMessageBoxHandler(m_oldBox);
        m_app->m_pMainWnd = nullptr;
        m_owner.DestroyWindow();
        m_app.reset();
        DrainQueue();
        EXPECT_EQ(PlatformCheckWindowTree(), "");
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        DrainQueue();
        AfxUnlockTempMaps(TRUE);
        EXPECT_EQ(AfxGetThreadState()->m_wndMap.PermanentCount(), 0u) << "an object is still attached";
    }

    static void DrainQueue()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // What the application's loop does with everything queued.
    static void Pump()
    {
        MSG m;
        for (int i = 0; i < 10000 && PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE); ++i)
            AfxPumpMessage();
    }
    // Keys queue as raw input; a modal loop (or Pump) takes them.
    static void QueueKey(UINT vk, std::initializer_list<UINT> mods = {})
    {
        for (UINT m : mods)
            PlatformTestKey(m, true);
        PlatformTestTypeKey(vk);
        for (UINT m : mods)
            PlatformTestKey(m, false);
    }
    static void QueueText(const std::wstring& text)
    {
        for (wchar_t ch : text)
            PlatformTestTypeKey(static_cast<UINT>(std::towupper(ch)));
    }
    static void Key(UINT vk, std::initializer_list<UINT> mods = {})
    {
        QueueKey(vk, mods);
        Pump();
    }
    static void Text(const std::wstring& text)
    {
        QueueText(text);
        Pump();
    }
    static void ClickAt(HWND h, POINT pt)
    {
        ::ClientToScreen(h, &pt);
        PlatformTestClick(pt.x, pt.y);
    }
    static int FocusId() { return ::GetDlgCtrlID(::GetFocus()); }
    static CString TextOf(HWND h)
    {
        CString s;
        CWnd::FromHandle(h)->GetWindowText(s);
        return s;
    }

    std::unique_ptr<CWinApp> m_app;
    CWnd m_owner;
    MessageBoxHandler m_oldBox;
    std::vector<std::wstring> m_boxes;
};
