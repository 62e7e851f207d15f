// Shared by the visual manager tests: the toolkit started on the headless
// back end, and a system profile (colours, DPI, high contrast, colour
// depth, Windows version, remote session) that a test changes and the
// fixture restores, rebuilding the global record so every call agrees.
#pragma once

#include "VizoVisualManager.h"

#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"

#include "HeadlessBackend.h"
#include "LumbrResources_toolkit.h"
#include "Registry.h"
#include "SystemInfo.h"
#include "WinGdi.h"
#include "WinMetrics.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

// The colour value that stands for none (CLR_NONE).
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

class VizoVmTest : public ::testing::Test {
protected:
    static constexpr int kColorCount = 31;

    void SetUp() override
    {
        LumbrResources_toolkit();
        PlatformSetManualClock(true);
        for (int i = 0; i < kColorCount; i++) {
            m_savedColors.push_back(::GetSysColor(i));
            m_elements.push_back(i);
        }
        m_savedDpi = ::GetDpiForSystem();
        PlatformGetWindowsVersion(m_major, m_minor, m_build);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
    }

    void TearDown() override
    {
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        CVizoVisualManager::DestroyActive(FALSE);
        ::SetSysColors(kColorCount, m_elements.data(), m_savedColors.data());
        PlatformSetHighContrast(FALSE);
        PlatformSetRemoteSession(FALSE);
        PlatformSetBitsPerPixel(32);
        PlatformSetWindowsVersion(m_major, m_minor, m_build);
        if (::GetDpiForSystem() != m_savedDpi)
            PlatformGetHeadlessBackend()->SetDpi(m_savedDpi);
        if (m_bDwmChanged) {
            WriteDwmValues(kDefaultColorization, 0);
            m_bDwmChanged = false;
        }
        Rebuild();
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The global record re-reads everything (version, session, DPI, fonts).
    static void Rebuild()
    {
        CVizoVisualManager::DestroyActive(FALSE);
        VIZOToolkitShutDown();
        VIZOToolkitStartUp();
    }

    static void SetColor(int index, COLORREF clr)
    {
        ::SetSysColors(1, &index, &clr);
    }

    // The black high-contrast scheme: dark window, white text.
    static void UseBlackHighContrast()
    {
        const int idx[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_HIGHLIGHT,
                           COLOR_HIGHLIGHTTEXT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                           COLOR_GRAYTEXT, COLOR_MENU};
        const COLORREF clr[] = {RGB(0, 0, 0),      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255),
                                RGB(26, 235, 255), RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(63, 242, 63),  RGB(0, 0, 0)};
        ::SetSysColors(12, idx, clr);
        PlatformSetHighContrast(TRUE);
        Rebuild();
    }

    static void UseBitsPerPixel(int bits)
    {
        PlatformSetBitsPerPixel(bits);
        Rebuild();
    }

    static void UseDpi(UINT dpi)
    {
        PlatformGetHeadlessBackend()->SetDpi(dpi);
        Rebuild();
    }

    static void UseWindowsVersion(DWORD major, DWORD minor, DWORD build)
    {
        PlatformSetWindowsVersion(major, minor, build);
        Rebuild();
    }

    // The desktop accent ("ColorizationColor", ARGB) and whether captions
    // show it ("ColorPrevalence"), then the broadcast the system sends when
    // the user picks another accent. The fixture puts the defaults back.
    void UseDwmAccent(DWORD dwColorization, DWORD dwPrevalence)
    {
        m_bDwmChanged = true;
        WriteDwmValues(dwColorization, dwPrevalence);
        // Frames pass it on to the global record; a test without one calls
        // GD().OnSettingChange itself.
        ::SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    }

    static void WriteDwmValues(DWORD dwColorization, DWORD dwPrevalence)
    {
        HKEY hKey = nullptr;
        if (::RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM", &hKey) != ERROR_SUCCESS)
            return;
        ::RegSetValueExW(hKey, L"ColorizationColor", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwColorization),
                         sizeof(DWORD));
        ::RegSetValueExW(hKey, L"ColorPrevalence", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwPrevalence),
                         sizeof(DWORD));
        ::RegCloseKey(hKey);
    }

    static constexpr DWORD kDefaultColorization = 0xC40078D7;

    static CVizoGlobalData& GD() { return VIZOGetGlobalData(); }

    std::vector<COLORREF> m_savedColors;
    std::vector<int> m_elements;
    UINT m_savedDpi = 96;
    DWORD m_major = 10, m_minor = 0, m_build = 19045;
    bool m_bDwmChanged = false;
};
