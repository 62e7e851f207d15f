// The GDI+ object layer without drawing: start-up, bitmaps and their locks,
// paths, matrices, regions, fonts.
#include "Gdiplus.h"
#include "WinGdi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Gdiplus;

// Calls the GDI+ objects directly, without a Graphics, and checks the statuses and values they
// give back, both for good input and for input that must be refused. Constructors cannot return a
// status, so their failures are read through GetLastStatus, which clears the status as it is read.
// Calls that come in pairs, such as start-up and shutdown or LockBits and UnlockBits, are also
// tried out of order. Only the start-up test looks at process-wide counters; the other tests work
// on objects they create themselves.
TEST(GdiplusStartup, TokensHooksAndBadInput)
{
    // The counters belong to the whole process, so later checks compare with this snapshot and not
    // with fixed numbers.
    const PLATFORM_GDIPLUS_STATE before = PlatformGdiplusState();
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
    input.GdiplusVersion = 4;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
    // TRUE suppresses the background thread. The caller must then run the notification hooks
    // itself and needs the output structure to receive them.
    input = GdiplusStartupInput(nullptr, TRUE);
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), InvalidParameter) << "no output to hand the hooks out through";

    GdiplusStartupOutput output{};
    ASSERT_EQ(GdiplusStartup(&token, &input, &output), Ok);
    EXPECT_NE(token, 0u);
    ASSERT_NE(output.NotificationHook, nullptr);
    ULONG_PTR hook = 0;
    EXPECT_EQ(output.NotificationHook(&hook), Ok);
    EXPECT_NE(hook, 0u);
    EXPECT_EQ(PlatformGdiplusState().starts, before.starts + 1);
    EXPECT_EQ(PlatformGdiplusState().hooks, before.hooks + 1);
    // The hook is removed while its start-up is still active, then the token is shut down.
    output.NotificationUnhook(hook);
    GdiplusShutdown(token);
    GdiplusShutdown(token); // twice changes nothing
    // A token that was never handed out must not be counted either, or starts would fall below the
    // snapshot.
    GdiplusShutdown(12345);
    EXPECT_EQ(PlatformGdiplusState().starts, before.starts);
    EXPECT_EQ(PlatformGdiplusState().hooks, before.hooks);
}

TEST(GdiplusBitmap, LockBitsConvertsBetweenFormats)
{
    // One pixel written as straight red at half alpha, read back each way.
    struct Case {
        PixelFormat bitmapFormat;
        PixelFormat readFormat;
        // The whole ARGB word expected for the pixel when it is read in readFormat.
        std::uint32_t expected;
    };
    // Premultiplying turns red 0xFF at alpha 0x80 into 0xFF * 0x80 / 0xFF = 0x80. Read back as
    // straight alpha, 0x80 * 0xFF / 0x80 gives 0xFF again.
    const Case cases[] = {
        {PixelFormat32bppARGB, PixelFormat32bppARGB, 0x80FF0000u},
        {PixelFormat32bppARGB, PixelFormat32bppPARGB, 0x80800000u},
        {PixelFormat32bppPARGB, PixelFormat32bppARGB, 0x80FF0000u},
        {PixelFormat32bppARGB, PixelFormat32bppRGB, 0xFF800000u}, // over black
        {PixelFormat32bppRGB, PixelFormat32bppARGB, 0xFF800000u}, // an RGB bitmap keeps no alpha
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bitmapFormat << " read as " << c.readFormat);
        Bitmap bitmap(3, 2, c.bitmapFormat);
        ASSERT_EQ(bitmap.GetLastStatus(), Ok);
        BitmapData data{};
        Rect one(1, 1, 1, 1);
        // The write lock always uses straight ARGB, whatever the bitmap stores, so formats that
        // differ need a conversion on the way in. Scan0 points at the first pixel of the locked
        // rectangle, here (1, 1).
        ASSERT_EQ(bitmap.LockBits(&one, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
        *static_cast<std::uint32_t*>(data.Scan0) = 0x80FF0000u;
        // Unlocking ends the write; the pixel may only be counted on in the bitmap after this
        // call.
        ASSERT_EQ(bitmap.UnlockBits(&data), Ok);
        ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, c.readFormat, &data), Ok);
        EXPECT_EQ(data.Width, 3u);
        // Three pixels of four bytes make 12 bytes a row, with no padding.
        EXPECT_EQ(data.Stride, 12);
        const auto* rows = static_cast<const BYTE*>(data.Scan0);
        // This lock covers the whole bitmap, so the pixel written at (1, 1) is one stride down and
        // the second in its row.
        EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(rows + data.Stride)[1], c.expected);
        bitmap.UnlockBits(&data);
    }

    Bitmap bitmap(4, 4, PixelFormat32bppPARGB);
    BitmapData data{};
    // Spans x 2 to 5 in a bitmap 4 wide.
    Rect outside(2, 2, 3, 1);
    EXPECT_EQ(bitmap.LockBits(&outside, ImageLockModeRead, PixelFormat32bppPARGB, &data), InvalidParameter);
    // The refused lock must not leave the bitmap marked as locked, so there is nothing to unlock.
    EXPECT_EQ(bitmap.UnlockBits(&data), WrongState);
    ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    BitmapData second{};
    // Only one lock can be held at a time, even when both only read. The refusal leaves the first
    // lock valid, as the next unlock shows.
    EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppPARGB, &second), WrongState);
    EXPECT_EQ(bitmap.UnlockBits(&data), Ok);

    // A zero side, a negative side and a side that is too long are refused as bad arguments.
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, -1}, std::pair{40000, 1}}) {
        Bitmap bad(w, h, PixelFormat32bppARGB);
        EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
    }
    // Neither side is refused by itself; it is the total, 20000 * 20000 * 4 bytes, that is too
    // much, hence the different status.
    Bitmap huge(20000, 20000, PixelFormat32bppARGB); // 1.6 GB: refused, not attempted
    EXPECT_EQ(huge.GetLastStatus(), OutOfMemory);
}

TEST(GdiplusBitmap, FromHBITMAPAndHICON)
{
    // A bottom-up section: the first stored row is the bottom one.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    // This memory belongs to the section and stays valid until dib is deleted at the end of the
    // test, so the icon cases can rewrite it through p.
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* p = static_cast<std::uint32_t*>(bits);
    p[0] = p[1] = 0x000000FFu; // bottom row blue, alpha 0
    p[2] = p[3] = 0x80FF0000u; // top row red
    std::unique_ptr<Bitmap> fromBitmap(Bitmap::FromHBITMAP(dib, nullptr));
    ASSERT_EQ(fromBitmap->GetLastStatus(), Ok);
    EXPECT_EQ(fromBitmap->GetPixelFormat(), PixelFormat32bppRGB);
    Color c;
    fromBitmap->GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u) << "top-down, alpha not taken";
    fromBitmap->GetPixel(1, 1, &c);
    EXPECT_EQ(c.GetValue(), 0xFF0000FFu);

    // An icon with alpha in its colour image, and one that only has a mask.
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "alpha" : "mask");
        p[0] = p[1] = alpha ? 0x00000000u : 0x000000FFu;
        p[2] = p[3] = alpha ? 0xFFFF0000u : 0x00FF0000u;
        // Rows of a GDI bitmap are padded to two bytes, so two rows of two pixels take four bytes.
        const BYTE maskBits[4] = {0x40, 0, 0x00, 0}; // row 0: the second pixel transparent
        HBITMAP mask = CreateBitmap(2, 2, 1, 1, maskBits);
        ICONINFO info{TRUE, 0, 0, mask, dib};
        // The icon gets its own copies of both images, so mask and dib stay with the test and are
        // deleted separately.
        HICON icon = CreateIconIndirect(&info);
        ASSERT_NE(icon, nullptr);
        std::unique_ptr<Bitmap> fromIcon(Bitmap::FromHICON(icon));
        ASSERT_EQ(fromIcon->GetLastStatus(), Ok);
        EXPECT_EQ(fromIcon->GetPixelFormat(), PixelFormat32bppARGB);
        fromIcon->GetPixel(0, 0, &c);
        EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
        fromIcon->GetPixel(1, 0, &c);
        // With alpha in the colour image the pixel stays opaque although the mask marks it
        // transparent: the mask is not consulted.
        EXPECT_EQ(c.GetA(), alpha ? 255 : 0);
        fromIcon->GetPixel(0, 1, &c);
        // The bottom row is transparent through its own alpha in the first case. In the second its
        // mask bits are clear, so it is opaque.
        EXPECT_EQ(c.GetA(), alpha ? 0 : 255);
        DestroyIcon(icon);
        DeleteObject(mask);
    }
    // Even for a null icon an object comes back, and the error is in its status.
    std::unique_ptr<Bitmap> none(Bitmap::FromHICON(nullptr));
    EXPECT_EQ(none->GetLastStatus(), InvalidParameter);
    DeleteObject(dib);
}

TEST(GdiplusPath, FiguresArcsAndFilling)
{
    GraphicsPath path;
    // A quarter arc from the left of its box to the top.
    path.AddArc(10.0f, 20.0f, 6.0f, 4.0f, 180.0f, 90.0f);
    ASSERT_EQ(path.GetPointCount(), 4);
    PointF pts[4];
    BYTE types[4];
    path.GetPathPoints(pts, 4);
    path.GetPathTypes(types, 4);
    EXPECT_FLOAT_EQ(pts[0].X, 10.0f);
    EXPECT_FLOAT_EQ(pts[0].Y, 22.0f);
    EXPECT_NEAR(pts[3].X, 13.0f, 1e-5);
    EXPECT_NEAR(pts[3].Y, 20.0f, 1e-5);
    EXPECT_EQ(types[0], PathPointTypeStart);
    EXPECT_EQ(types[3], PathPointTypeBezier);
    // A line continues the figure from the arc's end.
    path.AddLine(20.0f, 20.0f, 20.0f, 30.0f);
    // The line starts at (20, 20), away from the arc's end, so both of its points are added: 4 + 2
    // = 6.
    EXPECT_EQ(path.GetPointCount(), 6);
    path.CloseFigure();
    BYTE all[6];
    path.GetPathTypes(all, 6);
    EXPECT_EQ(all[4], PathPointTypeLine);
    // Closing adds no point; it sets a flag on the type of the figure's last point.
    EXPECT_EQ(all[5], PathPointTypeLine | PathPointTypeCloseSubpath);
    // The buffer must hold every point: five places for six types is an error, not a shortened
    // copy.
    EXPECT_EQ(path.GetPathTypes(all, 5), InsufficientBuffer);

    // Two overlapping squares drawn the same way round: the overlap is a hole
    // for the alternate rule only.
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        GraphicsPath squares(mode);
        squares.AddRectangle(RectF(0, 0, 10, 10));
        squares.AddRectangle(RectF(5, 5, 10, 10));
        EXPECT_TRUE(squares.IsVisible(2, 2));
        // Point (7, 7) lies in both squares. Two crossings are even, so the alternate rule leaves
        // it out, while the winding count of 2 is not zero and keeps it in.
        EXPECT_EQ(squares.IsVisible(7, 7) != FALSE, mode == FillModeWinding);
        EXPECT_FALSE(squares.IsVisible(2, 12));
    }

    GraphicsPath ellipse;
    ellipse.AddEllipse(RectF(4, 6, 20, 10));
    RectF bounds;
    ellipse.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 4, 0.05);
    EXPECT_NEAR(bounds.Width, 20, 0.1);
    EXPECT_NEAR(bounds.Height, 10, 0.1);
    EXPECT_TRUE(ellipse.IsVisible(14, 11));
    // Measured from the centre (14, 11) with radii 10 and 5: 0.9 squared + 0.8 squared = 1.45,
    // which is more than 1.
    EXPECT_FALSE(ellipse.IsVisible(5, 7)) << "outside the curve, inside the box";
}

TEST(GdiplusMatrix, OrderAndInverse)
{
    PointF p(1, 0);
    Matrix m;
    m.Rotate(90);                         // (1,0) -> (0,1)
    m.Translate(10, 0, MatrixOrderAppend); // then move
    m.TransformPoints(&p);
    EXPECT_NEAR(p.X, 10, 1e-5);
    EXPECT_NEAR(p.Y, 1, 1e-5);

    Matrix pre;
    pre.Rotate(90);
    pre.Translate(10, 0); // prepended: moves first, then turns
    p = PointF(1, 0);
    // (1, 0) first moves to (11, 0) and then turns to (0, 11).
    pre.TransformPoints(&p);
    EXPECT_NEAR(p.X, 0, 1e-5);
    EXPECT_NEAR(p.Y, 11, 1e-5);

    // Inverts in place, so the same matrix now takes (0, 11) back to (1, 0).
    ASSERT_EQ(pre.Invert(), Ok);
    pre.TransformPoints(&p);
    EXPECT_NEAR(p.X, 1, 1e-5);
    EXPECT_NEAR(p.Y, 0, 1e-5);
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse.
    Matrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_EQ(singular.Invert(), InvalidParameter);
    EXPECT_EQ(singular.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(singular.GetLastStatus(), Ok) << "reading the status clears it";
    EXPECT_TRUE(Matrix().IsIdentity());
}

TEST(GdiplusRegion, CombineModes)
{
    struct Case {
        CombineMode mode;
        // Expected at (2, 2), (7, 7) and (12, 12), which lie in A only, in both squares and in B
        // only.
        bool inA, inBoth, inB;
    };
    const Case cases[] = {
        {CombineModeReplace, false, true, true},   {CombineModeIntersect, false, true, false},
        {CombineModeUnion, true, true, true},      {CombineModeXor, true, false, true},
        {CombineModeExclude, true, false, false},  {CombineModeComplement, false, false, true},
    };
    GraphicsPath b;
    b.AddRectangle(RectF(5, 5, 10, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Region r(RectF(0, 0, 10, 10));
        switch (c.mode) {
        // Replacing is built from other calls here: A cut to the overlap, joined with B, gives B
        // itself. The excluded corner square only touches B at (5, 5) and takes nothing away.
        case CombineModeReplace: {
            Region other(&b);
            r.Intersect(&other);
            r.Union(&b);
            r.Exclude(RectF(0, 0, 5, 5));
            break;
        }
        case CombineModeIntersect: r.Intersect(&b); break;
        case CombineModeUnion: r.Union(&b); break;
        case CombineModeXor: r.Xor(&b); break;
        case CombineModeExclude: r.Exclude(&b); break;
        // Complement keeps what is in B but not in A, the reverse of Exclude.
        case CombineModeComplement: r.Complement(&b); break;
        }
        EXPECT_EQ(r.IsVisible(2, 2) != FALSE, c.inA);
        EXPECT_EQ(r.IsVisible(7, 7) != FALSE, c.inBoth);
        EXPECT_EQ(r.IsVisible(12, 12) != FALSE, c.inB);
        EXPECT_FALSE(r.IsVisible(30, 30));
    }
    Region both(RectF(0, 0, 10, 10));
    both.Intersect(RectF(5, 5, 10, 10));
    RectF box;
    // The overlap of 0 to 10 and 5 to 15 is 5 to 10, so the box starts at 5 and is 5 wide.
    both.GetBounds(&box);
    EXPECT_EQ(box.X, 5);
    EXPECT_EQ(box.Width, 5);
    Region none(RectF(0, 0, 4, 4));
    none.Intersect(RectF(10, 10, 4, 4));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(Region().IsInfinite());
    // The cast selects the constructor that takes a path; a bare nullptr would not say which
    // pointer type is meant.
    Region fromNull(static_cast<const GraphicsPath*>(nullptr));
    EXPECT_EQ(fromNull.GetLastStatus(), InvalidParameter);
}

TEST(GdiplusFont, FamiliesFromTheFontSet)
{
    Font segoe(L"Segoe UI", 9.0f, FontStyleBold, UnitPoint);
    EXPECT_EQ(segoe.GetLastStatus(), Ok);
    // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
    EXPECT_NEAR(segoe.EmPixels(), 12.0f, 1e-4);
    Font unknown(L"No Such Face 42", 9.0f);
    // An unknown face is reported and not quietly replaced; a caller that wants a substitute asks
    // for a generic family, as below.
    EXPECT_EQ(unknown.GetLastStatus(), FontFamilyNotFound);
    EXPECT_FALSE(unknown.IsAvailable());
    Font fallback(FontFamily::GenericSansSerif(), 12.0f, FontStyleRegular, UnitPixel);
    EXPECT_EQ(fallback.GetLastStatus(), Ok);
    WCHAR name[32];
    FontFamily family;
    fallback.GetFamily(&family);
    family.GetFamilyName(name);
    EXPECT_STREQ(name, L"Microsoft Sans Serif");
    // The size is the bad argument here, and the status differs from that of an unknown face.
    Font bad(L"Tahoma", -3.0f);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);

    StringFormat format(StringFormatFlagsNoWrap, 0x0409);
    EXPECT_EQ(format.GetFormatFlags(), StringFormatFlagsNoWrap);
    EXPECT_EQ(format.GetLanguage(), 0x0409);
    // The alignments are near, center and far, 0 to 2, so 7 is out of range.
    EXPECT_EQ(format.SetAlignment(static_cast<StringAlignment>(7)), InvalidParameter);
}
