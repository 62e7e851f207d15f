/*
 * Checks the colour arithmetic of the draw manager through static calls on COLORREF values, with
 * no device context or bitmap. The HSL functions take hue as a fraction of the circle, while the
 * Deg variant and the HSV pair use degrees. Expected values also fix the edge behaviour: where a
 * channel is truncated or rounded, how factors outside the range are limited, and which results
 * stand for "no colour" or "no hue".
 */
#include "VizoDrawManager.h"

#include <gtest/gtest.h>

using DM = CVizoDrawManager;

TEST(ColorModels, RgbToHslKnownValues) {
    double h, s, l;
    DM::RGBtoHSL(RGB(255, 0, 0), h, s, l);
    EXPECT_DOUBLE_EQ(0, h);
    EXPECT_DOUBLE_EQ(1, s);
    EXPECT_DOUBLE_EQ(0.5, l);
    DM::RGBtoHSL(RGB(128, 128, 128), h, s, l);
    EXPECT_DOUBLE_EQ(0, h);
    EXPECT_DOUBLE_EQ(0, s);
    EXPECT_DOUBLE_EQ(128 / 255.0, l);
    DM::RGBtoHSL(RGB(0, 0, 255), h, s, l);
    EXPECT_DOUBLE_EQ(4.0 / 6.0, h);
    DM::RGBtoHSL(RGB(255, 0, 255), h, s, l);  // negative raw hue wraps
    EXPECT_DOUBLE_EQ(5.0 / 6.0, h);
    DM::RGBtoHSL(0x12000000 | RGB(255, 0, 0), h, s, l);  // top byte ignored
    EXPECT_DOUBLE_EQ(1, s);
}

TEST(ColorModels, HlsToRgb) {
    EXPECT_EQ(RGB(255, 0, 0), DM::HLStoRGB(0, 0.5, 1));
    EXPECT_EQ(RGB(255, 255, 255), DM::HLStoRGB(0.3, 1, 0));
    EXPECT_EQ(RGB(0, 0, 255), DM::HLStoRGB(4.0 / 6.0, 0.5, 1));
    EXPECT_EQ(RGB(0, 255, 0), DM::HLStoRGBDeg(120, 0.5, 1));
    EXPECT_EQ(RGB(255, 0, 255), DM::HLStoRGBDeg(300, 0.5, 1));
    // Half of 255 is 127.5 and this path truncates to 127; HSVtoRGB turns the same half into 128,
    // so the two are not interchangeable to the last step.
    EXPECT_EQ(RGB(127, 127, 127), DM::HLStoRGBDeg(0, 0.5, 0));
    // Round trip through HSL for a few colours (truncation may lose one step).
    for (COLORREF c : {RGB(10, 200, 30), RGB(250, 128, 3), RGB(90, 90, 200)}) {
        double h, s, l;
        DM::RGBtoHSL(c, h, s, l);
        // Lightness and saturation swap places here: RGBtoHSL fills h, s, l but HLStoRGB takes h,
        // l, s. Passing them in the same order would still compile.
        const COLORREF back = DM::HLStoRGB(h, l, s);
        EXPECT_NEAR(GetRValue(c), GetRValue(back), 1);
        EXPECT_NEAR(GetGValue(c), GetGValue(back), 1);
        EXPECT_NEAR(GetBValue(c), GetBValue(back), 1);
    }
}

TEST(ColorModels, Hsv) {
    double h, s, v;
    DM::RGBtoHSV(RGB(0, 0, 0), h, s, v);
    // Black yields the hue -1, yet the grey below yields 60. Both have saturation 0, so a hue only
    // means something once the saturation is known to be above zero.
    EXPECT_EQ(-1, h);
    EXPECT_EQ(0, s);
    DM::RGBtoHSV(RGB(100, 100, 100), h, s, v);
    EXPECT_EQ(60, h);
    EXPECT_EQ(0, s);
    DM::RGBtoHSV(RGB(255, 0, 255), h, s, v);
    EXPECT_DOUBLE_EQ(300, h);
    EXPECT_EQ(RGB(255, 0, 255), DM::HSVtoRGB(360, 1, 1));  // sector 6 falls into the last case
    EXPECT_EQ(RGB(0, 255, 0), DM::HSVtoRGB(120, 1, 1));
    EXPECT_EQ(RGB(128, 128, 128), DM::HSVtoRGB(10, 0, 0.5));
}

TEST(ColorModels, LighterAndDarker) {
    // Lightening black is not proportional: 0.1 gives 50 rather than about 25, while 0.2 gives 0.2
    // * 255 = 51.
    EXPECT_EQ(RGB(50, 50, 50), DM::ColorMakeLighter(0, 0.1));
    EXPECT_EQ(RGB(51, 51, 51), DM::ColorMakeLighter(0, 0.2));
    EXPECT_EQ(RGB(0, 0, 0), DM::ColorMakeDarker(RGB(200, 100, 50), 1.0));
    EXPECT_EQ(RGB(0, 0, 0), DM::ColorMakeDarker(RGB(200, 100, 50), 1.5));
    EXPECT_EQ(RGB(127, 0, 0), DM::ColorMakeDarker(RGB(255, 0, 0), 0.5, TRUE));
    EXPECT_EQ(RGB(255, 255, 255), DM::ColorMakeLighter(RGB(128, 128, 128), 1.0));
    EXPECT_EQ(RGB(255, 255, 255), DM::ColorSetLightness(RGB(255, 0, 0), 1.0));
    EXPECT_EQ(RGB(0, 255, 128), DM::InvertColor(RGB(255, 0, 127)));
}

TEST(ColorModels, LuminanceTests) {
    // Neighbouring greys pin the limits: dark ends between 142 and 143, very light begins between
    // 229 and 230, and 160 belongs to neither the dark nor the light group.
    EXPECT_TRUE(DM::IsDarkColor(RGB(142, 142, 142)));
    EXPECT_FALSE(DM::IsDarkColor(RGB(143, 143, 143)));
    EXPECT_FALSE(DM::IsLightColor(RGB(160, 160, 160)));  // neither dark nor light
    EXPECT_TRUE(DM::IsLightColor(RGB(179, 179, 179)));
    EXPECT_TRUE(DM::IsVeryLightColor(RGB(230, 230, 230)));
    EXPECT_FALSE(DM::IsVeryLightColor(RGB(229, 229, 229)));
    const COLORREF navy = RGB(0, 0, 128), yellow = RGB(255, 255, 0);
    EXPECT_EQ(RGB(255, 255, 255), DM::GetContrastTextColor(navy));
    // With a second colour given, -1 means it already stands out, as yellow does on navy. White on
    // yellow does not, so black is returned instead.
    EXPECT_EQ(static_cast<COLORREF>(-1), DM::GetContrastTextColor(navy, yellow));
    EXPECT_EQ(RGB(0, 0, 0), DM::GetContrastTextColor(yellow, RGB(255, 255, 255)));
}

TEST(ColorModels, Distinctness) {
    EXPECT_FALSE(DM::AreColorsDistinct(RGB(1, 2, 3), RGB(1, 2, 3), 0.1));
    // Black and white share hue 0 and saturation 0, so only their lightness can tell them apart.
    EXPECT_TRUE(DM::AreColorsDistinct(RGB(0, 0, 0), RGB(255, 255, 255), 0.1));
    EXPECT_TRUE(DM::AreColorsDistinct(RGB(255, 0, 0), RGB(0, 255, 0), 0.1));   // hues 0 and 1/3
    EXPECT_FALSE(DM::AreColorsDistinct(RGB(255, 0, 0), RGB(255, 10, 0), 0.1));  // close hues
}

TEST(ColorModels, Mixes) {
    EXPECT_EQ(RGB(50, 100, 125), DM::InterpolateColor(RGB(0, 0, 0), RGB(100, 200, 250), 0.5));
    // A factor of 2 would extrapolate to 200 + 2 * 55 = 310, which is held at 255.
    EXPECT_EQ(RGB(255, 255, 255), DM::InterpolateColor(RGB(200, 200, 200), RGB(255, 255, 255), 2.0));
    EXPECT_EQ(RGB(255, 100, 0), DM::ScaleColorPercent(RGB(200, 50, 0), 200));
    // The percentage is the share of the first colour: 25% of 0 plus 75% of 100 gives 75.
    EXPECT_EQ(RGB(75, 75, 75), DM::BlendColors(RGB(0, 0, 0), RGB(100, 100, 100), 25));
    EXPECT_EQ(RGB(51, 51, 51), DM::ScaleColorChannels(RGB(0, 0, 0), 1.2, 1.2, 1.2));
    // A factor above 1 also lifts channels that are zero: 0 becomes 127.5, rounded to 128, while
    // 200 stops at the ceiling of 255.
    EXPECT_EQ(RGB(255, 128, 128), DM::ScaleColorChannels(RGB(200, 0, 0), 1.5, 1.5, 1.5));
    EXPECT_EQ(0u, DM::MixColorsHSV(RGB(1, 2, 3), RGB(4, 5, 6), 1.0, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), DM::MixColorsHSV(RGB(255, 0, 0), RGB(255, 0, 0), 1.0, 1, 1));
}

TEST(ColorModels, HueWrap) {
    EXPECT_DOUBLE_EQ(0.25, DM::WrapHue(1.25));
    EXPECT_DOUBLE_EQ(0.75, DM::WrapHue(-0.25));
    EXPECT_DOUBLE_EQ(0.5, DM::WrapHue(0.5));
}
