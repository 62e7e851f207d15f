/*
 * Exercises three drawing resources as plain values: a stroke style, a brush and a text format are
 * built, changed through their setters and then read back or compared with IsEqual. No image is
 * drawn and the tests share no state, so they can run in any order. The expected values show which
 * settings a change keeps, drops or adjusts.
 */
#include "VizoBrush.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include <gtest/gtest.h>

TEST(VizoStrokeStyle, DotsKeepSquareCapsAndDashesAreNotCompared) {
    const CVizoStrokeStyle dotted(CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::CapFlat,
                                  CVizoStrokeStyle::JoinMiter, 10.0f, CVizoStrokeStyle::DashDot);
    // The dash cap was passed as CapFlat; the DashDot style turns it into a square one.
    EXPECT_EQ(CVizoStrokeStyle::CapSquare, dotted.GetDashCap());
    CVizoStrokeStyle a, b;
    a.SetDashes({1, 2});
    b.SetDashes({3, 4, 5});
    // Neither length nor values of the dash lists count here, though IsDefault does notice that a
    // list was set.
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsDefault());
    EXPECT_TRUE(CVizoStrokeStyle().IsDefault());
}

TEST(VizoBrush, SetColorsAndRecolouring) {
    CVizoBrush brush;
    EXPECT_TRUE(brush.IsEmpty());
    brush.SetLinearGradient({CVizoBrushGradientStop(CVizoColor(1, 0, 0, 1), 0)}, CVizoPoint(), CVizoPoint(1, 0), {}, 0);
    EXPECT_FALSE(brush.IsEmpty());
    brush.SetColors(CVizoColor(0, 0, 1, 1), CVizoColor(), 3);
    EXPECT_TRUE(brush.GetGradientStops().empty());  // a new kind drops the stops
    EXPECT_EQ(3, brush.GetGradientType());

    CVizoBrush solid(CVizoColor(0, 0, 0, 1));
    solid.ReplaceColor(RGB(0, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(solid.GetColor()));
    // Each channel becomes 255 minus itself, so 255, 0, 0 turns into 0, 255, 255.
    solid.InvertColors();
    EXPECT_EQ(RGB(0, 255, 255), static_cast<COLORREF>(solid.GetColor()));
    const CVizoBrush copy(solid);
    EXPECT_TRUE(copy.IsEqual(solid));
}

TEST(VizoTextFormat, SettersRecreateTheFont) {
    CVizoTextFormat format;
    format.Create(L"Segoe UI", 10, 400, CVizoTextFormat::StyleNormal, L"en-US", 1.0);
    format.SetFontWeight(700);
    format.SetFontSize(12);
    EXPECT_EQ(700, format.GetFontWeight());
    EXPECT_EQ(12.0f, format.GetFontSize());
    CVizoTextFormat copy(format);
    EXPECT_TRUE(copy.IsEqual(format));
    copy.SetUnderline(TRUE);
    EXPECT_FALSE(copy.IsEqual(format));
}
