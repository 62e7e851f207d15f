/*
 * Exercises the toolkit's GDI+ helpers: factories for paths, brushes, bitmaps and fonts, their
 * matching delete functions, and the counted startup and shutdown. The factories hand back raw
 * pointers that the caller owns, so the tests put them into smart pointers at once, and the path,
 * brush and bitmap factories report unusable input with null. Bitmap results are judged by reading
 * pixels back, and startup results by comparing counters before and after.
 */
#include "VizoGdiPlus.h"
#include "VizoGdiPlusStartup.h"

#include "WinGdi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The delete function is a template argument, so the deleter holds no state and each object is
// released through the toolkit function for its kind.
template <class T, void (*Delete)(T*)>
struct Deleter {
    void operator()(T* p) const { Delete(p); }
};
using PathPtr = std::unique_ptr<Gdiplus::GraphicsPath, Deleter<Gdiplus::GraphicsPath, VIZOGdiPlusDeletePath>>;
using BitmapPtr = std::unique_ptr<Gdiplus::Bitmap, Deleter<Gdiplus::Bitmap, VIZOGdiPlusDeleteBitmap>>;

// GetPixel reports straight, not premultiplied, ARGB even for a premultiplied bitmap, so expected
// values below differ from the stored ones.
Gdiplus::ARGB At(const Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

// Creates a 32-bit DIB section and points bits at its pixels. That memory belongs to the bitmap
// and is valid until the caller passes the handle to DeleteObject. With a positive height the
// first row in memory is the bottom one.
HBITMAP Section(int cx, int cy, void** bits)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy; // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    return CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace

TEST(VizoGdiPlus, RoundedRectanglePath)
{
    // The height limits the vertical diameter: arcs 6 x 4, not 6 x 6.
    PathPtr path(VIZOGdiPlusCreateRoundedRectPath(Gdiplus::RectF(0, 0, 10, 4), 3, 3));
    ASSERT_TRUE(path);
    Gdiplus::PointF first[4];
    std::vector<Gdiplus::PointF> all(static_cast<size_t>(path->GetPointCount()));
    ASSERT_EQ(path->GetPathPoints(all.data(), path->GetPointCount()), Gdiplus::Ok);
    // Points 0 to 3 are the first Bezier segment, the upper left corner: it starts on the left
    // edge at (0, 2) and ends on the top edge at (3, 0). Y is 2 because the radius 3 asks for a
    // diameter of 6 and the height allows 4.
    std::copy_n(all.begin(), 4, first);
    EXPECT_FLOAT_EQ(first[0].X, 0);
    EXPECT_FLOAT_EQ(first[0].Y, 2);
    EXPECT_NEAR(first[3].X, 3, 1e-5);
    EXPECT_NEAR(first[3].Y, 0, 1e-5);
    Gdiplus::RectF bounds;
    path->GetBounds(&bounds);
    EXPECT_NEAR(bounds.Width, 10, 1e-3);
    EXPECT_NEAR(bounds.Height, 4, 1e-3);
    EXPECT_TRUE(path->IsVisible(5, 2));
    // The corner ellipse has its centre at (3, 2) and radii 3 and 2. For (0.3, 0.3) the sum 0.9² +
    // 0.85² is about 1.53, above 1, so the point lies outside.
    EXPECT_FALSE(path->IsVisible(0.3f, 0.3f)) << "the corner is cut";
    BYTE last = 0;
    std::vector<BYTE> types(all.size());
    path->GetPathTypes(types.data(), static_cast<INT>(types.size()));
    last = types.back();
    // The type byte also carries the kind of point, hence the mask. The close flag on the last
    // point makes the outline a closed figure.
    EXPECT_TRUE(last & Gdiplus::PathPointTypeCloseSubpath);

    // A negative width counts from x backwards.
    PathPtr flipped(VIZOGdiPlusCreateRoundedRectPath(Gdiplus::RectF(20, 0, -10, 4), 1, 1));
    ASSERT_TRUE(flipped);
    flipped->GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 10, 1e-4);
    EXPECT_NEAR(bounds.Width, 10, 1e-3);

    struct Bad {
        Gdiplus::RectF rect;
        Gdiplus::REAL rx, ry;
    };
    // A zero width, a height that is positive but negligible, a zero radius and a negative radius
    // are each refused with null, so callers have to check the result before using the path.
    for (const Bad& b : {Bad{Gdiplus::RectF(0, 0, 0, 4), 1, 1}, Bad{Gdiplus::RectF(0, 0, 4, 1e-8f), 1, 1},
                         Bad{Gdiplus::RectF(0, 0, 4, 4), 0, 1}, Bad{Gdiplus::RectF(0, 0, 4, 4), 1, -2}})
        EXPECT_EQ(VIZOGdiPlusCreateRoundedRectPath(b.rect, b.rx, b.ry), nullptr);
}

TEST(VizoGdiPlus, TextureBrushOpacity)
{
    Gdiplus::Bitmap image(2, 2, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image.SetPixel(x, y, Gdiplus::Color(255, 200, 100, 50));
    struct Case {
        double opacity;
        int alpha;
    };
    // Opacity is limited to the range 0 to 1, so 1.5 acts like 1 and -1 like 0. For 0.5 the alpha
    // is 127.5, and the tolerance of 1 accepts either rounding.
    for (const Case& c : {Case{1.5, 255}, Case{1.0, 255}, Case{0.5, 128}, Case{-1.0, 0}}) {
        SCOPED_TRACE(c.opacity);
        std::unique_ptr<Gdiplus::TextureBrush> brush(
            VIZOGdiPlusCreateTextureBrush(&image, Gdiplus::WrapModeTile, c.opacity));
        ASSERT_TRUE(brush);
        EXPECT_EQ(brush->GetWrapMode(), Gdiplus::WrapModeTile);
        Gdiplus::Bitmap target(4, 4, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&target);
        g.FillRectangle(brush.get(), 0.0f, 0.0f, 4.0f, 4.0f);
        // The new target starts fully transparent, so its alpha after the fill is that of the
        // brush. Pixel (3, 3) lies beyond the 2 x 2 image and is covered only because the brush
        // tiles.
        EXPECT_NEAR(Gdiplus::Color(At(target, 3, 3)).GetA(), c.alpha, 1);
    }
    EXPECT_EQ(VIZOGdiPlusCreateTextureBrush(nullptr, Gdiplus::WrapModeClamp, 1.0), nullptr);
}

TEST(VizoGdiPlus, BitmapFromHBITMAP)
{
    void* bits = nullptr;
    HBITMAP dib = Section(3, 2, &bits);
    auto* p = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < 3; ++i) {
        p[i] = 0x80000080u;     // stored first: the bottom row, premultiplied blue at half alpha
        p[3 + i] = 0xFFFF0000u; // the top row, opaque red
    }
    BitmapPtr keep(VIZOGdiPlusBitmapFromHBITMAP(dib, FALSE));
    ASSERT_TRUE(keep);
    EXPECT_EQ(keep->GetPixelFormat(), Gdiplus::PixelFormat32bppPARGB);
    EXPECT_EQ(At(*keep, 0, 0), 0xFFFF0000u) << "not upside down";
    // Stored blue 0x80 at alpha 0x80 is full blue once the premultiplication is undone: 0x80 * 255
    // / 0x80 = 0xFF.
    EXPECT_EQ(At(*keep, 2, 1), 0x800000FFu);
    BitmapPtr opaque(VIZOGdiPlusBitmapFromHBITMAP(dib, TRUE));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->GetPixelFormat(), Gdiplus::PixelFormat32bppRGB);
    // With TRUE the stored alpha byte is ignored: the same pixel that had alpha 0x80 above now
    // reads as opaque.
    EXPECT_EQ(Gdiplus::Color(At(*opaque, 2, 1)).GetA(), 255);

    // A bitmap without reachable bits goes through a copy.
    const std::uint32_t ddbBits[4] = {0xFF00FF00u, 0xFF00FF00u, 0x40400000u, 0x40400000u};
    // CreateBitmap takes its rows from the top down, unlike the section above, so the green pair
    // is the top row.
    HBITMAP ddb = CreateBitmap(2, 2, 1, 32, ddbBits);
    BitmapPtr fromDdb(VIZOGdiPlusBitmapFromHBITMAP(ddb, FALSE));
    ASSERT_TRUE(fromDdb);
    EXPECT_EQ(At(*fromDdb, 1, 0), 0xFF00FF00u);
    // The alpha survives the copy and is still treated as premultiplied: red 0x40 at alpha 0x40
    // reads back as 0xFF.
    EXPECT_EQ(At(*fromDdb, 0, 1), 0x40FF0000u);

    // Other depths go through the plain conversion.
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, nullptr);
    BitmapPtr fromMono(VIZOGdiPlusBitmapFromHBITMAP(mono, FALSE));
    ASSERT_TRUE(fromMono);
    EXPECT_EQ(fromMono->GetPixelFormat(), Gdiplus::PixelFormat32bppRGB);
    EXPECT_EQ(fromMono->GetWidth(), 8u);

    EXPECT_EQ(VIZOGdiPlusBitmapFromHBITMAP(nullptr, FALSE), nullptr);
    EXPECT_EQ(VIZOGdiPlusBitmapFromHICON(nullptr), nullptr);
    // The conversions leave the GDI handles with the caller, who still has to delete them.
    DeleteObject(dib);
    DeleteObject(ddb);
    DeleteObject(mono);
}

TEST(VizoGdiPlus, FontFallsBackToSansSerif)
{
    std::unique_ptr<Gdiplus::Font> known(
        VIZOGdiPlusCreateFont(L"Segoe UI", 9, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint));
    std::unique_ptr<Gdiplus::Font> unknown(
        VIZOGdiPlusCreateFont(L"Not A Face", 9, Gdiplus::FontStyleBold, Gdiplus::UnitPoint));
    ASSERT_TRUE(known && unknown);
    EXPECT_EQ(known->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(unknown->GetLastStatus(), Gdiplus::Ok);
    Gdiplus::FontFamily family;
    unknown->GetFamily(&family);
    // GetFamilyName needs room for LF_FACESIZE characters, which is 32.
    WCHAR name[32];
    family.GetFamilyName(name);
    EXPECT_STREQ(name, L"Microsoft Sans Serif");
    // The fallback replaces only the face; the requested bold style is kept.
    EXPECT_EQ(unknown->GetStyle(), Gdiplus::FontStyleBold);

    // Deleting nothing is allowed for every kind.
    VIZOGdiPlusDeleteFont(nullptr);
    VIZOGdiPlusDeleteGraphics(nullptr);
    VIZOGdiPlusDeletePath(nullptr);
    VIZOGdiPlusDeleteBitmap(nullptr);
    VIZOGdiPlusDeleteImageAttributes(nullptr);
    VIZOGdiPlusDeleteMatrix(nullptr);
    VIZOGdiPlusDeletePen(nullptr);
    VIZOGdiPlusDeleteRegion(nullptr);
    VIZOGdiPlusDeleteStringFormat(nullptr);
    VIZOGdiPlusDeleteFloatArray(nullptr);
}

TEST(VizoGdiPlus, StartupCountsOnce)
{
    // Counts are compared with this starting value, since the counter is shared by all startup
    // objects in the process.
    const int before = CVizoGdiPlusStartup::GetStartCount();
    CVizoGdiPlusStartup startup;
    startup.Shutdown(); // not started: nothing changes
    EXPECT_EQ(CVizoGdiPlusStartup::GetStartCount(), before);
    ASSERT_TRUE(startup.Startup(TRUE));
    // A repeated Startup on the same object succeeds without counting again, so the single
    // Shutdown below is enough to balance both calls.
    EXPECT_TRUE(startup.Startup(TRUE));
    EXPECT_EQ(CVizoGdiPlusStartup::GetStartCount(), before + 1);
    EXPECT_NE(startup.GetHookToken(), 0u);
    EXPECT_EQ(PlatformGdiplusState().hooks, 1);
    startup.Shutdown();
    EXPECT_EQ(CVizoGdiPlusStartup::GetStartCount(), before);
    EXPECT_EQ(startup.GetToken(), 0u);
    EXPECT_EQ(startup.GetHookToken(), 0u);
    EXPECT_EQ(PlatformGdiplusState().hooks, 0);
    EXPECT_EQ(PlatformGdiplusState().starts, 0);

    // The process record, without the hook flag: no hook is taken.
    ASSERT_TRUE(VIZOGdiPlusStartup(FALSE));
    EXPECT_TRUE(VIZOGetGdiPlusStartup().IsStarted());
    EXPECT_EQ(VIZOGetGdiPlusStartup().GetHookToken(), 0u);
    EXPECT_EQ(CVizoGdiPlusStartup::GetStartCount(), before + 1);
    // The second call finds the record already stopped and must not lower the count again, or it
    // would take away a start held by another object.
    VIZOGdiPlusShutdown();
    VIZOGdiPlusShutdown();
    EXPECT_EQ(CVizoGdiPlusStartup::GetStartCount(), before);
}
