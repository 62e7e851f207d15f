#include "DrawTestCanvas.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoToolBarImages.h"
#include "toolkit_resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace vizomenuimages_test {

// Puts the display scale and colour options back after each test.
class MenuImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CVizoGlobalData& g = VIZOGetGlobalData();
        m_scale = g.m_dblDPIScale;
        m_icons32 = g.m_bUseBuiltIn32BitIcons;
        CVizoMenuImages::CleanUp(FALSE);
    }
    void TearDown() override
    {
        CVizoGlobalData& g = VIZOGetGlobalData();
        g.m_dblDPIScale = m_scale;
        g.m_bUseBuiltIn32BitIcons = m_icons32;
        CVizoMenuImages::CleanUp(FALSE);
    }
    static void UseScale(double scale)
    {
        VIZOGetGlobalData().m_dblDPIScale = scale;
        CVizoMenuImages::CleanUp(FALSE);
    }
    double m_scale = 1.0;
    BOOL m_icons32 = TRUE;
};

// What drawing a state shows: every glyph side by side on a blue ground
// (so alpha shows), with the list's count and cell size.
struct StateLook {
    int count = 0;
    CSize size;
    std::vector<std::uint32_t> pixels;
    bool operator==(const StateLook&) const = default;
};

StateLook LookOf(CVizoMenuImages::IMAGE_STATE state)
{
    StateLook look;
    CVizoMenuImages::GetImageSize(); // loads the set when it was emptied
    const CVizoToolBarImages* list = CVizoMenuImages::GetList(state);
    if (list == nullptr)
        return look;
    look.count = list->GetCount();
    look.size = list->GetImageSize();
    if (look.count == 0 || look.size.cx <= 0)
        return look;
    CDrawTestCanvas c(look.size.cx * look.count, look.size.cy, 0xFF0000FF);
    for (int id = 0; id < look.count; ++id)
        CVizoMenuImages::Draw(&c.Dc(), id, CPoint(id * look.size.cx, 0), state);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            look.pixels.push_back(c.At(x, y));
    return look;
}

std::vector<StateLook> AllStates()
{
    std::vector<StateLook> looks;
    for (int state = CVizoMenuImages::ImageBlack; state <= CVizoMenuImages::ImageBlack2; ++state)
        looks.push_back(LookOf(static_cast<CVizoMenuImages::IMAGE_STATE>(state)));
    return looks;
}

}  // namespace vizomenuimages_test

using vizomenuimages_test::MenuImagesTest;
using vizomenuimages_test::StateLook;
using vizomenuimages_test::LookOf;
using vizomenuimages_test::AllStates;

TEST_F(MenuImagesTest, SourceAndSizeFollowTheDisplayScale)
{
    struct Case {
        double scale;
        UINT id;
        int glyph, onScreen;
    };
    const Case cases[] = {
        {1.0, IDB_VIZO_MENU_IMAGES, 9, 9},       {1.25, IDB_VIZO_MENU_IMAGES_125, 11, 11},
        {1.5, IDB_VIZO_MENU_IMAGES_150, 13, 13}, {2.0, IDB_VIZO_MENU_IMAGES_200, 18, 18},
        {2.5, IDB_VIZO_MENU_IMAGES_200, 18, 23},  // 18 resampled by 1.25, rounded half up
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scale);
        UseScale(k.scale);
        CSize size;
        UINT id = 0;
        double remaining = 0;
        CVizoMenuImages::GetSourceForScale(size, id, remaining);
        EXPECT_EQ(k.id, id);
        EXPECT_EQ(CSize(k.glyph, k.glyph), size);
        EXPECT_EQ(CSize(k.onScreen, k.onScreen), CVizoMenuImages::GetImageSize());
        ASSERT_NE(nullptr, CVizoMenuImages::GetList(CVizoMenuImages::ImageBlack));
        EXPECT_EQ(CVizoMenuImages::IdCount, CVizoMenuImages::GetList(CVizoMenuImages::ImageBlack)->GetCount());
        EXPECT_EQ(CVizoMenuImages::IdCount, CVizoMenuImages::GetList(CVizoMenuImages::ImageWhite)->GetCount());
    }

    // Without the 32-bit option: the 36-glyph low-colour strip, magenta transparent.
    UseScale(1.0);
    VIZOGetGlobalData().m_bUseBuiltIn32BitIcons = FALSE;
    CVizoMenuImages::CleanUp(FALSE);
    EXPECT_EQ(CSize(9, 9), CVizoMenuImages::GetImageSize());
    const CVizoToolBarImages* base = CVizoMenuImages::GetList(CVizoMenuImages::ImageBlack);
    EXPECT_EQ(36, base->GetCount());
    EXPECT_LT(base->GetBitsPerPixel(), 32);
}

TEST_F(MenuImagesTest, DrawsCentredAndInEveryState)
{
    UseScale(1.0);
    // 9 x 9 centred in 20 x 20 lands at (6, 6): the same picture as drawn there.
    CDrawTestCanvas centred(20, 20), placed(20, 20);
    CVizoMenuImages::DrawCentered(&centred.Dc(), CVizoMenuImages::IdClose, CRect(0, 0, 20, 20));
    ASSERT_TRUE(CVizoMenuImages::Draw(&placed.Dc(), CVizoMenuImages::IdClose, CPoint(6, 6)));
    EXPECT_EQ(placed.Picture(kCanvasWhite), centred.Picture(kCanvasWhite));
    EXPECT_GT(placed.CountNot(kCanvasWhite), 10);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 6 || y < 6 || x >= 15 || y >= 15) {
                ASSERT_EQ(kCanvasWhite, placed.Color(x, y)) << x << "," << y;
            }

    // The bullet glyph (a 3 x 3 square) takes the state's colour.
    struct Case {
        CVizoMenuImages::IMAGE_STATE state;
        COLORREF color;
    };
    const Case cases[] = {{CVizoMenuImages::ImageBlack, RGB(0, 0, 0)},        {CVizoMenuImages::ImageGray, RGB(128, 128, 128)},
                          {CVizoMenuImages::ImageLtGray, RGB(192, 192, 192)}, {CVizoMenuImages::ImageWhite, RGB(255, 255, 255)},
                          {CVizoMenuImages::ImageDkGray, RGB(72, 72, 72)},    {CVizoMenuImages::ImageBlack2, RGB(0, 0, 0)}};
    for (const Case& k : cases) {
        CDrawTestCanvas c(9, 9, 0xFF0000FF);
        ASSERT_TRUE(CVizoMenuImages::Draw(&c.Dc(), 27, CPoint(0, 0), k.state));
        const COLORREF got = c.Color(4, 4);
        EXPECT_NEAR(GetRValue(k.color), GetRValue(got), 2) << k.state;
        EXPECT_NEAR(GetBValue(k.color), GetBValue(got), 2) << k.state;
        if (CVizoToolBarImages::GetAlphaBlendProc()) {  // blended, so the background shows around it
            EXPECT_EQ(RGB(0, 0, 255), c.Color(0, 0)) << k.state;
        }
    }

    // A tinted state from PrepareImages.
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(200, 0, 0));
    CDrawTestCanvas red(9, 9);
    ASSERT_TRUE(CVizoMenuImages::Draw(&red.Dc(), 27, CPoint(0, 0), CVizoMenuImages::ImageBlack2));
    EXPECT_NEAR(200, GetRValue(red.Color(4, 4)), 3);
    EXPECT_NEAR(0, GetGValue(red.Color(4, 4)), 3);
}

TEST_F(MenuImagesTest, StatesByColourAndSwitchingOff)
{
    EXPECT_EQ(CVizoMenuImages::ImageBlack, CVizoMenuImages::GetStateByColor(static_cast<COLORREF>(-1)));
    EXPECT_EQ(CVizoMenuImages::ImageWhite, CVizoMenuImages::GetStateByColor(RGB(0, 0, 64), TRUE));
    EXPECT_EQ(CVizoMenuImages::ImageBlack, CVizoMenuImages::GetStateByColor(RGB(240, 240, 240), TRUE));
    EXPECT_EQ(CVizoMenuImages::ImageWhite, CVizoMenuImages::GetStateByColor(RGB(240, 240, 240), FALSE));
    EXPECT_EQ(CVizoMenuImages::ImageBlack, CVizoMenuImages::GetStateByColor(RGB(0, 0, 64), FALSE));

    EXPECT_EQ(CSize(9, 9), CVizoMenuImages::GetImageSize());
    CVizoMenuImages::CleanUp(TRUE);
    EXPECT_EQ(CSize(0, 0), CVizoMenuImages::GetImageSize());
    CDrawTestCanvas c(9, 9);
    EXPECT_FALSE(CVizoMenuImages::Draw(&c.Dc(), 0, CPoint(0, 0)));
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));
    CVizoMenuImages::CleanUp(FALSE);
    EXPECT_TRUE(CVizoMenuImages::Draw(&c.Dc(), 0, CPoint(0, 0)));

    // A system colour change discards the loaded set.
    ASSERT_EQ(CVizoMenuImages::IdCount, CVizoMenuImages::GetList(CVizoMenuImages::ImageBlack)->GetCount());
    VIZOGetGlobalData().UpdateSysColors();
    EXPECT_EQ(0, CVizoMenuImages::GetList(CVizoMenuImages::ImageBlack)->GetCount());
}

// A look switch prepares the same states many times: a repeat may be
// skipped, but never one after the set was rebuilt, re-tinted or resized.
TEST_F(MenuImagesTest, PreparingAgainFollowsEveryChangeOfColourSetAndScale)
{
    auto centre = [] {
        CDrawTestCanvas c(9, 9);
        EXPECT_TRUE(CVizoMenuImages::Draw(&c.Dc(), 27, CPoint(0, 0), CVizoMenuImages::ImageBlack2));
        return c.Color(4, 4);
    };
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(200, 0, 0));
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(200, 0, 0));
    EXPECT_NEAR(200, GetRValue(centre()), 3);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, static_cast<COLORREF>(-1));
    EXPECT_NEAR(0, GetRValue(centre()), 3);

    // Rebuilt by a colour change with its default (black) copy: the red
    // asked for before must be made again.
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(200, 0, 0));
    VIZOGetGlobalData().UpdateSysColors();
    EXPECT_NEAR(0, GetRValue(centre()), 3);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(200, 0, 0));
    EXPECT_NEAR(200, GetRValue(centre()), 3);

    // Another scale takes another source strip.
    UseScale(2.0);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(200, 0, 0));
    EXPECT_EQ(CSize(18, 18), CVizoMenuImages::GetList(CVizoMenuImages::ImageBlack2)->GetImageSize());
    UseScale(1.0);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(200, 0, 0));
    EXPECT_EQ(CSize(9, 9), CVizoMenuImages::GetList(CVizoMenuImages::ImageBlack2)->GetImageSize());
}

// The strips kept for reuse must give back exactly what making them again
// would: at every source size, resampled or not, mirrored, in high contrast.
TEST_F(MenuImagesTest, StripsTakenAgainLookAsWhenFirstMade)
{
    struct Case {
        const char* name;
        double scale;
        BOOL bRTL, bBlackHighContrast;
    };
    const Case cases[] = {
        {"100%", 1.0, FALSE, FALSE},     {"150%", 1.5, FALSE, FALSE},      {"250%, resampled", 2.5, FALSE, FALSE},
        {"right to left", 1.0, TRUE, FALSE}, {"black high contrast", 1.25, FALSE, TRUE},
    };
    CVizoGlobalData& g = VIZOGetGlobalData();
    const BOOL bHighContrast = g.m_bIsBlackHighContrast;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CVizoToolBarImages::EnableRTL(k.bRTL);
        g.m_bIsBlackHighContrast = k.bBlackHighContrast;
        g.m_dblDPIScale = k.scale;
        CVizoMenuImages::CleanUp(TRUE); // nothing kept from before
        CVizoMenuImages::CleanUp(FALSE);

        const std::vector<StateLook> loaded = AllStates();
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageGray, RGB(200, 40, 0));
        const StateLook tinted = LookOf(CVizoMenuImages::ImageGray);
        ASSERT_GT(tinted.count, 0);
        // The next look puts it back to black, the one after tints it again;
        // then a colour change rebuilds the whole set.
        const UINT made = CVizoMenuImages::GetStripsMade();
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageGray, static_cast<COLORREF>(-1));
        if (!k.bBlackHighContrast) { // white glyphs take no tint from black
            EXPECT_NE(loaded[CVizoMenuImages::ImageGray], tinted);
            EXPECT_NE(tinted, LookOf(CVizoMenuImages::ImageGray));
        }
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageGray, RGB(200, 40, 0));
        EXPECT_EQ(tinted, LookOf(CVizoMenuImages::ImageGray));
        EXPECT_EQ(made + 1, CVizoMenuImages::GetStripsMade()); // only the black one was new
        CVizoMenuImages::CleanUp(FALSE); // as a system colour change does
        EXPECT_EQ(loaded, AllStates());
        EXPECT_EQ(made + 1, CVizoMenuImages::GetStripsMade());
    }
    CVizoToolBarImages::EnableRTL(FALSE);
    g.m_bIsBlackHighContrast = bHighContrast;
}

TEST_F(MenuImagesTest, KeptStripsAreBoundedAndHoldNoGdiObjects)
{
    UseScale(1.0);
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(1, 0, 0));
    const DWORD gdi = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    for (int i = 0; i < 100; ++i)
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(i, 0, 100));
    EXPECT_EQ(gdi, ::GetGuiResources(nullptr, GR_GDIOBJECTS));
    EXPECT_LE(CVizoMenuImages::GetStripsKept(), 32);

    // The most recent colours are still kept, the first ones are not.
    const UINT made = CVizoMenuImages::GetStripsMade();
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(98, 0, 100));
    EXPECT_EQ(made, CVizoMenuImages::GetStripsMade());
    CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, RGB(0, 0, 100));
    EXPECT_EQ(made + 1, CVizoMenuImages::GetStripsMade());

    // Switching the glyphs off lets the kept strips go.
    CVizoMenuImages::CleanUp(TRUE);
    EXPECT_EQ(0, CVizoMenuImages::GetStripsKept());
}
