// What the theme tests share: the theme classes registered, and the fake
// visual-styles library with a standard style whose explorer-bar colours the
// scheme branches read, unregistered after each test.
#pragma once

#include "../../support/FakeUxTheme.h"
#include "../../support/VizoVmFixture.h"

#include "VizoThemes.h"

class VizoThemeTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        VIZORegisterThemes();
    }
    void TearDown() override
    {
        UnregisterFake();
        VizoVmTest::TearDown();
    }
    // The style of the given path and colour name, not registered yet: the
    // explorer-bar class, and every scheme colour a distinct made-up value
    // unless colours are given.
    void FillFakeStyle(const wchar_t* path, const wchar_t* color,
                       std::map<int, COLORREF> colors = {{3801, RGB(10, 20, 30)},    {3802, RGB(40, 50, 60)},
                                                         {3810, RGB(70, 80, 90)},    {3811, RGB(100, 110, 120)},
                                                         {3821, RGB(130, 140, 150)}, {3822, RGB(160, 170, 180)},
                                                         {3823, RGB(190, 200, 210)}})
    {
        m_fake.themePath = path;
        m_fake.colorName = color;
        m_fake.classes.push_back(L"EXPLORERBAR");
        m_fake.colors = std::move(colors);
        m_fake.sysColors = {{29, RGB(49, 106, 197)}, {5, RGB(255, 255, 255)}, {15, RGB(236, 233, 216)}};
    }
    void RegisterFake()
    {
        m_fake.Register();
        m_bFake = true;
    }
    void UnregisterFake()
    {
        if (m_bFake)
            m_fake.Unregister();
        m_bFake = false;
    }
    // FillFakeStyle, registered, and the global data read again.
    void UseFakeStyle(const wchar_t* path, const wchar_t* color,
                      std::map<int, COLORREF> colors = {{3801, RGB(10, 20, 30)},    {3802, RGB(40, 50, 60)},
                                                        {3810, RGB(70, 80, 90)},    {3811, RGB(100, 110, 120)},
                                                        {3821, RGB(130, 140, 150)}, {3822, RGB(160, 170, 180)},
                                                        {3823, RGB(190, 200, 210)}})
    {
        FillFakeStyle(path, color, std::move(colors));
        RegisterFake();
        Rebuild();
    }

    static constexpr const wchar_t* kLunaPath = L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles";

    CFakeUxTheme m_fake;
    bool m_bFake = false;
};
