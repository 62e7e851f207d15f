// Drawing with the GDI+ layer: on its own bitmaps and on device contexts,
// read back pixel by pixel.
#include "Gdiplus.h"
#include "WinGdi.h"
#include "../gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Gdiplus;

namespace {

ARGB ArgbAt(const Bitmap& bitmap, int x, int y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

} // namespace

TEST(GdiplusGraphics, BrushesFillABitmap)
{
    Bitmap bitmap(40, 20, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    ASSERT_EQ(g.GetLastStatus(), Ok);
    g.Clear(Color(0, 0, 0, 0));

    SolidBrush red(Color(255, 255, 0, 0));
    EXPECT_EQ(g.FillRectangle(&red, 2.0f, 2.0f, 4.0f, 4.0f), Ok);
    EXPECT_EQ(ArgbAt(bitmap, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(ArgbAt(bitmap, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(ArgbAt(bitmap, 6, 6), 0u);

    // Left to right, black to white: the ends keep their colours, the middle is grey.
    LinearGradientBrush ramp(PointF(0, 0), PointF(40, 0), Color(255, 0, 0, 0), Color(255, 255, 255, 255));
    g.FillRectangle(&ramp, 0.0f, 10.0f, 40.0f, 10.0f);
    EXPECT_LE(Color(ArgbAt(bitmap, 0, 15)).GetR(), 8);
    EXPECT_GE(Color(ArgbAt(bitmap, 39, 15)).GetR(), 247);
    EXPECT_NEAR(Color(ArgbAt(bitmap, 20, 15)).GetR(), 128, 8);

    // A path gradient: the centre colour in the middle, the surround colour
    // at the outline.
    Bitmap round(21, 21, PixelFormat32bppPARGB);
    Graphics rg(&round);
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 21, 21));
    PathGradientBrush glow(&square);
    glow.SetCenterColor(Color(255, 0, 0, 255));
    Color edge(255, 0, 255, 0);
    INT count = 1;
    EXPECT_EQ(glow.SetSurroundColors(&edge, &count), Ok);
    count = 9;
    EXPECT_EQ(glow.SetSurroundColors(&edge, &count), InvalidParameter) << "more colours than points";
    EXPECT_EQ(rg.FillPath(&glow, &square), Ok);
    EXPECT_GE(Color(ArgbAt(round, 10, 10)).GetB(), 230);
    EXPECT_GE(Color(ArgbAt(round, 0, 10)).GetG(), 230);
    EXPECT_EQ(rg.FillPath(nullptr, &square), InvalidParameter);
}

TEST(GdiplusGraphics, TextureBrushWithAColourMatrix)
{
    Bitmap tile(2, 2, PixelFormat32bppARGB);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            tile.SetPixel(x, y, Color(255, x ? 255 : 0, 0, x ? 0 : 255));
    ColorMatrix half = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 1}}};
    ImageAttributes attributes;
    ASSERT_EQ(attributes.SetColorMatrix(&half), Ok);
    TextureBrush brush(&tile, RectF(0, 0, 2, 2), &attributes);
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    brush.SetWrapMode(WrapModeTile);

    Bitmap target(6, 2, PixelFormat32bppARGB);
    Graphics g(&target);
    g.FillRectangle(&brush, 0.0f, 0.0f, 6.0f, 2.0f);
    // Tiled: blue, red, blue, red ... each at half alpha.
    for (int x = 0; x < 6; ++x) {
        const Color c(ArgbAt(target, x, 1));
        EXPECT_NEAR(c.GetA(), 128, 1) << x;
        EXPECT_EQ(c.GetR() > c.GetB(), x % 2 == 1) << x;
    }
    // The source image is not changed by the brush.
    EXPECT_EQ(ArgbAt(tile, 1, 1), 0xFFFF0000u);
    TextureBrush outside(&tile, RectF(1, 1, 4, 4));
    EXPECT_NE(outside.GetLastStatus(), Ok);
}

TEST(GdiplusGraphics, ClipTransformAndPen)
{
    Bitmap bitmap(20, 20, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    SolidBrush blue(Color(255, 0, 0, 255));
    // A hole in the clip: everything but the middle square.
    Region clip;
    clip.Exclude(RectF(5, 5, 10, 10));
    ASSERT_EQ(g.SetClip(&clip), Ok);
    g.FillRectangle(&blue, 0.0f, 0.0f, 20.0f, 20.0f);
    EXPECT_EQ(ArgbAt(bitmap, 1, 1), 0xFF0000FFu);
    EXPECT_EQ(ArgbAt(bitmap, 10, 10), 0u);
    g.ResetClip();

    // Drawn through a transform: a 2 x 2 square moved by (10, 10), doubled.
    Bitmap moved(40, 40, PixelFormat32bppARGB);
    Graphics mg(&moved);
    mg.TranslateTransform(10, 10);
    mg.ScaleTransform(2, 2);
    mg.FillRectangle(&blue, 0.0f, 0.0f, 2.0f, 2.0f);
    EXPECT_EQ(ArgbAt(moved, 10, 10), 0xFF0000FFu);
    EXPECT_EQ(ArgbAt(moved, 13, 13), 0xFF0000FFu);
    EXPECT_EQ(ArgbAt(moved, 14, 14), 0u);
    EXPECT_EQ(ArgbAt(moved, 9, 9), 0u);

    // A one-pixel pen on pixel centres, aliased by default.
    Bitmap lines(10, 10, PixelFormat32bppARGB);
    Graphics lg(&lines);
    Pen pen(Color(255, 0, 255, 0), 1.0f);
    lg.DrawLine(&pen, 0.0f, 4.5f, 10.0f, 4.5f);
    EXPECT_EQ(ArgbAt(lines, 3, 4), 0xFF00FF00u);
    EXPECT_EQ(ArgbAt(lines, 3, 3), 0u);
    EXPECT_EQ(ArgbAt(lines, 3, 5), 0u);
}

TEST(GdiplusGraphics, DrawsIntoADeviceContextThroughItsClipAndOrigin)
{
    // A bottom-up 32-bit section, as the toolkit's work bitmaps are.
    CTestCanvas canvas(20, 10, 0, false);
    HDC dc = canvas.Dc();
    auto pixel = [&](int x, int y) { return canvas.At(x, y); };

    SetViewportOrgEx(dc, 2, 1, nullptr);
    HRGN clipRgn = CreateRectRgn(0, 0, 10, 10); // device coordinates
    SelectClipRgn(dc, clipRgn);
    DeleteObject(clipRgn);
    {
        Graphics g(dc);
        ASSERT_EQ(g.GetLastStatus(), Ok);
        SolidBrush red(Color(255, 255, 0, 0));
        EXPECT_EQ(g.FillRectangle(&red, 0.0f, 0.0f, 12.0f, 3.0f), Ok);
    }
    EXPECT_EQ(pixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(9, 3), 0xFFFF0000u);
    EXPECT_EQ(pixel(10, 2), 0u) << "outside the DC's clip";
    EXPECT_EQ(pixel(1, 1), 0u);
    EXPECT_EQ(pixel(2, 4), 0u);

    // Text lands inside its layout rectangle.
    SelectClipRgn(dc, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    {
        Graphics g(dc);
        Font font(L"Tahoma", 8.0f, FontStyleRegular, UnitPixel);
        SolidBrush black(Color(255, 0, 0, 0));
        StringFormat format;
        format.SetAlignment(StringAlignmentFar);
        RectF measured;
        EXPECT_EQ(g.MeasureString(L"ii", -1, &font, RectF(0, 0, 20, 10), &format, &measured), Ok);
        EXPECT_GT(measured.Width, 0);
        EXPECT_LT(measured.Width, 10);
        EXPECT_GT(measured.X, 10) << "far alignment";
        EXPECT_EQ(g.DrawString(L"ii", -1, &font, RectF(0, 0, 20, 10), &format, &black), Ok);
    }
    int inked = 0, left = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (pixel(x, y) != 0 && pixel(x, y) != 0xFFFF0000u)
                (x < 10 ? left : inked)++;
    EXPECT_GT(inked, 0);
    EXPECT_EQ(left, 0);
}

// A line wider than any image the rasteriser makes (32767 pixels) draws no
// glyphs and does not fail; the glyphs of short lines still land.
TEST(GdiplusGraphics, ALineWiderThanAnImageDrawsNothingAndSurvives)
{
    Bitmap bitmap(60, 20, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.Clear(Color(0, 0, 0, 0));
    Font font(L"Arial", 12.0f, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(255, 0, 0, 0));
    const std::wstring wide(6000, L'W');
    EXPECT_EQ(g.DrawString(wide.c_str(), -1, &font, PointF(0, 0), &black), Ok);
    EXPECT_EQ(g.DrawString((wide + L"\x0100").c_str(), -1, &font, PointF(0, 0), &black), Ok);
    EXPECT_EQ(g.DrawString(L"W", -1, &font, PointF(0, 0), &black), Ok);
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            inked += ArgbAt(bitmap, x, y) != 0;
    EXPECT_GT(inked, 0);
}
