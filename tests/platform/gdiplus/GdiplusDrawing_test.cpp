// What the GDI+ graphics back end draws with: pixel offset, compositing,
// interpolation, clips by path with every combine mode, preset blends and
// brush transforms, regions as GDI regions, arcs, dashes, wrapped text and
// bitmaps from files and parts of bitmaps.
#include "Gdiplus.h"
#include "WinGdi.h"

#include "../../support/PngFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace Gdiplus;

namespace {

// Draws small scenes into in-memory bitmaps and compares single pixels with values that can be
// worked out by hand. Most tests build a Canvas, set the state of its Graphics, draw, and read the
// result back through At; state has to be set before the draw call it is meant for. A new 32-bit
// ARGB bitmap starts fully transparent, so an alpha of 0 means that nothing was painted there. The
// region and text tests use the Graphics only to convert or to measure, and the last test sends
// bitmaps through files in the temporary directory.
Color At(const Bitmap& bitmap, int x, int y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c;
}

// The order of the members matters: g is built on the address of bitmap, so bitmap must be
// constructed first and destroyed last.
struct Canvas {
    Bitmap bitmap;
    Graphics g;
    Canvas(int cx, int cy) : bitmap(cx, cy, PixelFormat32bppARGB), g(&bitmap) {}
};

// Only builds a path and creates nothing, which is why the missing-file case can use it too. The
// prefix keeps the fixed names apart from other files in the shared temporary directory.
std::filesystem::path TempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("lumbr_gdiplus_") + name);
}

} // namespace

TEST(GdiplusDrawing, PixelOffsetPutsPixelCentresWhereTheModeSays)
{
    // Each case: mode, line y; a one-wide line covers exactly row 5.
    struct CASE {
        PixelOffsetMode mode;
        REAL y;
    };
    // With HighQuality and Half, row 5 spans y 5.0 to 6.0, so a line one wide at 5.5 fills it.
    // With None and Default the pixel centre lies on the whole number, row 5 spans 4.5 to 5.5, and
    // the line must be at 5.0.
    for (const CASE c : {CASE{PixelOffsetModeHighQuality, 5.5f}, CASE{PixelOffsetModeHalf, 5.5f}, CASE{PixelOffsetModeNone, 5.0f},
                         CASE{PixelOffsetModeDefault, 5.0f}}) {
        Canvas canvas(20, 10);
        // Anti-aliasing makes the check strict: a line half a pixel off would leave partial alpha
        // in two rows, where an aliased line could round to the right row by luck.
        canvas.g.SetSmoothingMode(SmoothingModeAntiAlias);
        ASSERT_EQ(canvas.g.SetPixelOffsetMode(c.mode), Ok);
        Pen pen(Color(255, 0, 0, 255), 1.0f);
        canvas.g.DrawLine(&pen, 2.0f, c.y, 18.0f, c.y);
        // Column 10 is far from the line's ends at 2 and 18, so only the vertical position counts.
        EXPECT_EQ(At(canvas.bitmap, 10, 5).GetA(), 255) << c.mode;
        EXPECT_EQ(At(canvas.bitmap, 10, 4).GetA(), 0) << c.mode;
        EXPECT_EQ(At(canvas.bitmap, 10, 6).GetA(), 0) << c.mode;
    }
    Canvas canvas(4, 4);
    EXPECT_EQ(canvas.g.SetPixelOffsetMode(PixelOffsetModeInvalid), InvalidParameter);
}

TEST(GdiplusDrawing, SourceCopyReplacesAndNearestNeighbourKeepsEdges)
{
    Canvas canvas(10, 10);
    SolidBrush white(Color(255, 255, 255, 255));
    canvas.g.FillRectangle(&white, 0.0f, 0.0f, 10.0f, 10.0f);
    SolidBrush halfRed(Color(128, 255, 0, 0));
    // The white ground is opaque, so the two modes differ in alpha: copying stores the brush's
    // 128, while blending keeps 255.
    canvas.g.SetCompositingMode(CompositingModeSourceCopy);
    canvas.g.FillRectangle(&halfRed, 0.0f, 0.0f, 5.0f, 10.0f);
    EXPECT_EQ(At(canvas.bitmap, 2, 2).GetA(), 128) << "replaced, not blended";
    canvas.g.SetCompositingMode(CompositingModeSourceOver);
    canvas.g.FillRectangle(&halfRed, 5.0f, 0.0f, 5.0f, 10.0f);
    EXPECT_EQ(At(canvas.bitmap, 7, 2).GetA(), 255);
    // Green comes from the white ground alone: 255 * (255 - 128) / 255 = 127.
    EXPECT_EQ(At(canvas.bitmap, 7, 2).GetG(), 127);

    // Two pixels, black and white, stretched to eight.
    Bitmap source(2, 1, PixelFormat32bppARGB);
    source.SetPixel(0, 0, Color(255, 0, 0, 0));
    source.SetPixel(1, 0, Color(255, 255, 255, 255));
    for (const InterpolationMode mode : {InterpolationModeNearestNeighbor, InterpolationModeHighQualityBilinear}) {
        Canvas wide(8, 1);
        // Puts sample points at pixel centres. At a scale of 4, pixel 3 samples source x 3.5 / 4 =
        // 0.875, inside the black pixel, and pixel 4 samples 4.5 / 4 = 1.125, inside the white
        // one.
        wide.g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
        wide.g.SetInterpolationMode(mode);
        ASSERT_EQ(wide.g.DrawImage(&source, RectF(0, 0, 8, 1), 0, 0, 2, 1, UnitPixel), Ok);
        const int left = At(wide.bitmap, 3, 0).GetR(), right = At(wide.bitmap, 4, 0).GetR();
        if (mode == InterpolationModeNearestNeighbor) {
            EXPECT_EQ(left, 0);
            EXPECT_EQ(right, 255);
        } else {
            // The source centres are at 0.5 and 1.5, so both samples fall between them and must
            // mix black with white. Only the mixing is checked, not the exact weights.
            EXPECT_GT(left, 0);
            EXPECT_LT(right, 255);
        }
    }
}

TEST(GdiplusDrawing, ClipByPathWithEachCombineMode)
{
    // Clip A = x 0..10, then B = x 6..16 by path; columns 3 (A), 8 (both),
    // 13 (B), 18 (neither).
    struct CASE {
        CombineMode mode;
        // Whether a pixel in each of the four zones is expected to be painted.
        bool a, both, b, neither;
    };
    const CASE cases[] = {
        {CombineModeReplace, false, true, true, false},  {CombineModeIntersect, false, true, false, false},
        {CombineModeUnion, true, true, true, false},     {CombineModeXor, true, false, true, false},
        {CombineModeExclude, true, false, false, false},
    };
    for (const CASE& c : cases) {
        Canvas canvas(20, 4);
        // Sets clip A with the default mode, which replaces whatever clip was there; the mode
        // under test then combines B with it.
        canvas.g.SetClip(RectF(0, 0, 10, 4));
        GraphicsPath b;
        b.AddRectangle(RectF(6, 0, 10, 4));
        ASSERT_EQ(canvas.g.SetClip(&b, c.mode), Ok);
        SolidBrush blue(Color(255, 0, 0, 255));
        // Fills the whole canvas, so the clip alone decides which columns get colour.
        canvas.g.FillRectangle(&blue, 0.0f, 0.0f, 20.0f, 4.0f);
        EXPECT_EQ(At(canvas.bitmap, 3, 1).GetA() == 255, c.a) << c.mode;
        EXPECT_EQ(At(canvas.bitmap, 8, 1).GetA() == 255, c.both) << c.mode;
        EXPECT_EQ(At(canvas.bitmap, 13, 1).GetA() == 255, c.b) << c.mode;
        EXPECT_EQ(At(canvas.bitmap, 18, 1).GetA() == 255, c.neither) << c.mode;
    }

    // A round clip holds whole pixels: no partly covered pixel at its edge,
    // even with anti-aliasing on.
    Canvas canvas(20, 20);
    canvas.g.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath circle;
    circle.AddEllipse(2.3f, 2.3f, 15.0f, 15.0f);
    canvas.g.SetClip(&circle);
    SolidBrush red(Color(255, 255, 0, 0));
    canvas.g.FillRectangle(&red, 0.0f, 0.0f, 20.0f, 20.0f);
    int partial = 0, full = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int a = At(canvas.bitmap, x, y).GetA();
            partial += a != 0 && a != 255;
            full += a == 255;
        }
    EXPECT_EQ(partial, 0);
    // The circle's area is about 3.14 * 7.5 * 7.5 = 177 pixels; 150 leaves room for how edge
    // pixels are rounded but still catches a clip that lost a good part of the circle.
    EXPECT_GT(full, 150);
}

TEST(GdiplusDrawing, PresetBlendsAndBrushTransforms)
{
    // A unit-line gradient turned a quarter clockwise and stretched to 20:
    // red at the top, green in the middle, blue at the bottom.
    LinearGradientBrush line(PointF(0, 0), PointF(1, 0), Color(255, 0, 0, 0), Color(255, 255, 255, 255));
    const Color colors[] = {Color(255, 255, 0, 0), Color(255, 0, 255, 0), Color(255, 0, 0, 255)};
    const REAL positions[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(line.SetInterpolationColors(colors, positions, 3), Ok);
    const REAL bad[] = {0.1f, 0.5f, 1.0f};
    // The refused call must also leave the earlier blend in place, because the fill below still
    // expects red, green and blue.
    EXPECT_EQ(line.SetInterpolationColors(colors, bad, 3), InvalidParameter) << "the first position is 0";
    // The line's end (1, 0) turns to (0, 1) and is then scaled to (0, 20), so a pixel's y divided
    // by 20 is its position in the blend.
    line.RotateTransform(90, MatrixOrderAppend);
    line.ScaleTransform(20, 20, MatrixOrderAppend);
    Canvas canvas(4, 20);
    canvas.g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    canvas.g.FillRectangle(&line, 0.0f, 0.0f, 4.0f, 20.0f);
    // Row 0 has its centre at 0.5 / 20 = 0.025, which is 5% of the way to green, so red is about
    // 242. Rows 10 and 19 are equally close to their pure colours, and 220 leaves a margin.
    EXPECT_GT(At(canvas.bitmap, 1, 0).GetR(), 220);
    EXPECT_GT(At(canvas.bitmap, 1, 10).GetG(), 220);
    EXPECT_GT(At(canvas.bitmap, 1, 19).GetB(), 220);
    Matrix saved;
    line.GetTransform(&saved);
    // Resetting must drop the rotation and the scaling together, not just the step added last.
    line.ResetTransform();
    Matrix identity;
    line.GetTransform(&identity);
    EXPECT_TRUE(identity.IsIdentity());
    line.SetTransform(&saved);

    // A path gradient on the unit circle, scaled to radius 10 and moved to
    // (10, 10): the blend runs from the outline (position 0) to the centre.
    GraphicsPath unit;
    unit.AddEllipse(-1.0f, -1.0f, 2.0f, 2.0f);
    PathGradientBrush glow(&unit);
    // Given in the brush's own coordinates, before its transform; the steps below carry it to (10,
    // 10).
    glow.SetCenterPoint(PointF(0, 0));
    // Blue stands at both 0 and 0.5, so the outer half of the radius is plain blue and the change
    // to red happens in the inner half.
    const Color rings[] = {Color(255, 0, 0, 255), Color(255, 0, 0, 255), Color(255, 255, 0, 0)};
    const REAL at[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(glow.SetInterpolationColors(rings, at, 3), Ok);
    // The order matters: scaling first and moving second puts the centre at (10, 10). The other
    // way round, the move would be scaled as well and the centre would land at (100, 100).
    glow.ScaleTransform(10, 10, MatrixOrderAppend);
    glow.TranslateTransform(10, 10, MatrixOrderAppend);
    Canvas round(20, 20);
    round.g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    round.g.FillRectangle(&glow, 0.0f, 0.0f, 20.0f, 20.0f);
    // The pixel's centre is 0.7 from the middle, position 0.93, which gives a red of about 219.
    EXPECT_GT(At(round.bitmap, 10, 10).GetR(), 200) << "centre";
    // The pixel's centre is 6.5 from the middle, position 0.35, still in the plain blue part.
    EXPECT_GT(At(round.bitmap, 10, 3).GetB(), 240) << "outer half";
    EXPECT_EQ(At(round.bitmap, 0, 0).GetA(), 0) << "outside the path";

    // A texture moved by the brush transform.
    Bitmap tile(2, 1, PixelFormat32bppARGB);
    tile.SetPixel(0, 0, Color(255, 255, 0, 0));
    tile.SetPixel(1, 0, Color(255, 0, 0, 255));
    TextureBrush texture(&tile);
    // Pixel x now shows tile column (x - 1) % 2, so column 1 is red and column 2 is blue; without
    // the move they would be the other way round.
    texture.TranslateTransform(1, 0, MatrixOrderAppend);
    Canvas tiled(4, 1);
    tiled.g.FillRectangle(&texture, 0.0f, 0.0f, 4.0f, 1.0f);
    EXPECT_EQ(At(tiled.bitmap, 1, 0).GetValue(), 0xFFFF0000u);
    EXPECT_EQ(At(tiled.bitmap, 2, 0).GetValue(), 0xFF0000FFu);
}

TEST(GdiplusDrawing, RegionsBecomeGdiRegions)
{
    Canvas canvas(10, 10);
    Region rect(RectF(2, 3, 4, 5));
    // The caller owns the region handle, so each one obtained in this test is released with
    // DeleteObject.
    HRGN rgn = rect.GetHRGN(&canvas.g);
    ASSERT_NE(rgn, nullptr);
    RECT box{};
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 3);
    // GDI boxes exclude their right and bottom edges: 2 + 4 = 6 and 3 + 5 = 8.
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 8);
    DeleteObject(rgn);

    // Through the world transform, with a hole cut by a path.
    canvas.g.TranslateTransform(10, 0);
    GraphicsPath hole;
    hole.AddRectangle(RectF(3, 4, 2, 2));
    Region holed(RectF(2, 3, 4, 5));
    holed.Exclude(&hole);
    // The result is in device coordinates: the outer rectangle runs from x 12 to 16 and the hole
    // from x 13 to 15, y 4 to 6.
    rgn = holed.GetHRGN(&canvas.g);
    ASSERT_NE(rgn, nullptr);
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box.left, 12);
    EXPECT_TRUE(PtInRegion(rgn, 12, 3));
    EXPECT_FALSE(PtInRegion(rgn, 13, 4)) << "the hole";
    EXPECT_TRUE(PtInRegion(rgn, 15, 7));
    DeleteObject(rgn);

    Region everything;
    // An infinite region has no GDI counterpart, so null here means "no limit" and is not an
    // error.
    EXPECT_EQ(everything.GetHRGN(&canvas.g), nullptr);
    Region nothing;
    nothing.MakeEmpty();
    // An empty region, unlike an infinite one, gives a real handle that still has to be deleted.
    // The call also accepts a null Graphics.
    rgn = nothing.GetHRGN(nullptr);
    ASSERT_NE(rgn, nullptr);
    EXPECT_EQ(GetRgnBox(rgn, &box), NULLREGION);
    DeleteObject(rgn);
}

TEST(GdiplusDrawing, ArcsTurnClockwiseAndDashesCountInPenWidths)
{
    // 0 to 90 degrees clockwise: the bottom-right quarter of the circle.
    Canvas canvas(40, 40);
    canvas.g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    Pen pen(Color(255, 0, 0, 0), 2.0f);
    ASSERT_EQ(canvas.g.DrawArc(&pen, 5.0f, 5.0f, 30.0f, 30.0f, 0.0f, 90.0f), Ok);
    // The centre is (20, 20) and the radius 15, so the arc's middle lies at 20 + 15 * 0.707 = 30.6
    // both ways. The next two checks look at its mirror points in the top-right and bottom-left
    // quarters.
    EXPECT_GT(At(canvas.bitmap, 30, 30).GetA(), 0);
    EXPECT_EQ(At(canvas.bitmap, 30, 9).GetA(), 0);
    EXPECT_EQ(At(canvas.bitmap, 9, 30).GetA(), 0);

    // A pattern of 2 on, 1 off with a pen 2 wide: 4 pixels on, 2 off.
    Canvas dashed(24, 4);
    dashed.g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    Pen dash(Color(255, 0, 0, 0), 2.0f);
    const REAL pattern[] = {2.0f, 1.0f};
    ASSERT_EQ(dash.SetDashPattern(pattern, 2), Ok);
    EXPECT_EQ(dash.GetDashStyle(), DashStyleCustom);
    const REAL zero[] = {2.0f, 0.0f};
    // An entry of zero length is refused, and the pattern set before must survive, since the line
    // below is drawn with it.
    EXPECT_EQ(dash.SetDashPattern(zero, 2), InvalidParameter);
    // A pen 2 wide centred on y 2 covers rows 1 and 2 exactly; the loop reads row 1.
    dashed.g.DrawLine(&dash, 0.0f, 2.0f, 24.0f, 2.0f);
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(At(dashed.bitmap, x, 1).GetA(), x % 6 < 4 ? 255 : 0) << x;
}

TEST(GdiplusDrawing, TextWrapsToTheLayoutWidth)
{
    Canvas canvas(200, 100);
    Font font(L"Arial", 12.0f, FontStyleRegular, UnitPixel);
    RectF one, wrapped, unwrapped;
    // An empty layout rectangle sets no limit, so this is the natural size of one word and the
    // yardstick for the checks below. A length of -1 means the text ends at its null character.
    ASSERT_EQ(canvas.g.MeasureString(L"word", -1, &font, RectF(0, 0, 0, 0), nullptr, &one), Ok);
    // One and a half words of width cannot hold two words and a space, so each word gets its own
    // line.
    ASSERT_EQ(canvas.g.MeasureString(L"word word word", -1, &font, RectF(0, 0, one.Width * 1.5f, 100), nullptr, &wrapped), Ok);
    EXPECT_FLOAT_EQ(wrapped.Height, 3 * one.Height);
    EXPECT_LE(wrapped.Width, one.Width * 1.5f);
    StringFormat noWrap(StringFormatFlagsNoWrap);
    canvas.g.MeasureString(L"word word word", -1, &font, RectF(0, 0, one.Width * 1.5f, 100), &noWrap, &unwrapped);
    EXPECT_FLOAT_EQ(unwrapped.Height, one.Height);
    // A word wider than the line is cut between characters.
    RectF cut;
    // Eight letters without a space offer no place to wrap, and they are wider than "word", so at
    // least two lines are needed.
    canvas.g.MeasureString(L"wwwwwwww", -1, &font, RectF(0, 0, one.Width, 100), nullptr, &cut);
    EXPECT_GE(cut.Height, 2 * one.Height);

    const FontFamily arial(L"Arial");
    // Family metrics are in font design units, not pixels, and so do not depend on any font size.
    EXPECT_EQ(arial.GetEmHeight(FontStyleRegular), 2048);
    EXPECT_GT(arial.GetCellDescent(FontStyleRegular), 200);
    EXPECT_GT(arial.GetCellAscent(FontStyleRegular), arial.GetCellDescent(FontStyleRegular));
    EXPECT_EQ(canvas.g.GetDpiY(), 96.0f);
}

TEST(GdiplusDrawing, BitmapsFromFilesAndParts)
{
    // A PNG keeps its alpha; a BMP is opaque.
    const auto png = TempFile("two.png");
    // Each value is one pixel as an ARGB word with alpha in the top byte: half-transparent red,
    // then opaque green.
    ASSERT_TRUE(WriteBgraPng(png, 2, 1, {0x80FF0000u, 0xFF00FF00u}));
    Bitmap fromPng(png.wstring().c_str());
    ASSERT_EQ(fromPng.GetLastStatus(), Ok);
    EXPECT_EQ(fromPng.GetWidth(), 2u);
    EXPECT_EQ(At(fromPng, 0, 0).GetA(), 0x80);
    EXPECT_EQ(At(fromPng, 0, 0).GetR(), 0xFF);
    EXPECT_EQ(At(fromPng, 1, 0).GetValue(), 0xFF00FF00u);

    const BYTE bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                // file header
                        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, // info header
                        8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 0, 255, 255, 0, 0, 0, 0}; // red, blue, padding
    const auto bmpPath = TempFile("two.bmp");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(bmpPath, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    // The caller owns the returned bitmap; whether loading worked is read from its status.
    std::unique_ptr<Bitmap> fromBmp(Bitmap::FromFile(bmpPath.wstring().c_str()));
    ASSERT_EQ(fromBmp->GetLastStatus(), Ok);
    EXPECT_EQ(fromBmp->GetPixelFormat(), PixelFormat32bppRGB);
    EXPECT_EQ(At(*fromBmp, 0, 0).GetValue(), 0xFFFF0000u);
    EXPECT_EQ(At(*fromBmp, 1, 0).GetValue(), 0xFF0000FFu);

    // Damaged, foreign and missing files fail cleanly.
    const auto cut = TempFile("cut.png");
    {
        std::ifstream in(png, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first half still holds the PNG signature, so the file is recognised and then fails
        // as damaged, with a different status from a file of unknown format.
        std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    }
    const auto text = TempFile("text.gif");
    std::ofstream(text) << "GIF89a not really";
    struct CASE {
        std::filesystem::path path;
        Status status;
    };
    for (const CASE& c : {CASE{cut, InvalidParameter}, CASE{text, UnknownImageFormat}, CASE{TempFile("missing.png"), FileNotFound}}) {
        Bitmap bad(c.path.wstring().c_str());
        EXPECT_EQ(bad.GetLastStatus(), c.status) << c.path;
        // A bitmap that failed to load can still be asked for its size and reports 0.
        EXPECT_EQ(bad.GetWidth(), 0u);
    }

    // A part of a bitmap, in the format asked for; a part reaching outside
    // fails.
    std::unique_ptr<Bitmap> part(fromPng.Clone(Rect(1, 0, 1, 1), PixelFormat32bppPARGB));
    ASSERT_EQ(part->GetLastStatus(), Ok);
    EXPECT_EQ(part->GetWidth(), 1u);
    EXPECT_EQ(At(*part, 0, 0).GetValue(), 0xFF00FF00u);
    // Starts at x 1 and is 2 wide, so it would end at 3 in a bitmap 2 wide. The failure shows in
    // the status of the returned object.
    std::unique_ptr<Bitmap> outside(fromPng.Clone(RectF(1, 0, 2, 1), PixelFormat32bppARGB));
    EXPECT_EQ(outside->GetLastStatus(), InvalidParameter);

    // The missing file was never written, so it is not in this list.
    for (const auto& p : {png, bmpPath, cut, text})
        std::filesystem::remove(p);
}
