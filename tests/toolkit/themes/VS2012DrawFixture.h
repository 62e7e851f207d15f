// What the VS2012-family drawing tests share: the three looks with their
// inherited palette fields made readable, made in a chosen style and
// accent, and the class-wide style and accent put back after each test.
#pragma once

#include "../visualmanager/VizoVmCanvas.h"
#include "ThemeFixture.h"

#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerVS2013.h"
#include "VizoVisualManagerVS2019.h"

#include <memory>

#define VS2012_DRAW_FIELDS                                                                                             \
    using CVizoVisualManagerXP::m_barBackBrush;                                                                        \
    using CVizoVisualManagerXP::m_barBackColor;                                                                        \
    using CVizoVisualManagerXP::m_highlightBorderColor;                                                                \
    using CVizoVisualManagerXP::m_highlightCheckedColor;                                                               \
    using CVizoVisualManagerXP::m_highlightColor;                                                                      \
    using CVizoVisualManagerXP::m_highlightPressedColor;                                                               \
    using CVizoVisualManagerXP::m_menuBorderColor;                                                                     \
    using CVizoVisualManagerXP::m_separatorColor;                                                                      \
    using CVizoWinXPThemeManager::m_bOwnCheckMark;                                                                     \
    using CVizoWinXPThemeManager::m_dblCheckMarkScale;

class CVs2012Draw : public CVizoVisualManagerVS2012 {
public:
    VS2012_DRAW_FIELDS
};

class CVs2013Draw : public CVizoVisualManagerVS2013 {
public:
    VS2012_DRAW_FIELDS
};

class CVs2019Draw : public CVizoVisualManagerVS2019 {
public:
    VS2012_DRAW_FIELDS
};

// The VS2010 look, for what the family hands back to it.
class CVs2010Base : public CVizoVisualManagerVS2010 {
};

class VS2012DrawTest : public VizoThemeTest {
protected:
    using VS = CVizoVisualManagerVS2012;

    void SetUp() override
    {
        VizoThemeTest::SetUp();
        m_style = VS::m_Style;
        m_accent = VS::m_AccentColor;
        m_clrAccent = VS::m_clrAccent;
    }
    void TearDown() override
    {
        VS::m_Style = m_style;
        VS::m_AccentColor = m_accent;
        VS::m_clrAccent = m_clrAccent;
        VizoThemeTest::TearDown();
    }

    // A look of the class in the style, its colours computed as the active
    // manager's are (the second update makes the accent choice visible).
    template <class T>
    static std::unique_ptr<T> Make(VS::Style style, VS::AccentColor accent = VS::AccentColorBlue,
                                   COLORREF clrCustom = RGB(0, 122, 204))
    {
        VS::m_Style = style;
        VS::m_AccentColor = accent;
        if (accent == VS::AccentColorCustom)
            VS::m_clrAccent = clrCustom;
        auto vm = std::make_unique<T>();
        vm->OnUpdateSystemColors();
        return vm;
    }

    // The two display modes under which the family behaves as its base:
    // 8 bits per pixel (0) and the black high-contrast scheme (1).
    static void UseFallback(int mode)
    {
        if (mode == 0)
            UseBitsPerPixel(8);
        else
            UseBlackHighContrast();
    }

    VS::Style m_style = VS::VS2012_Light;
    VS::AccentColor m_accent = VS::AccentColorBlue;
    COLORREF m_clrAccent = RGB(0, 122, 204);
};
