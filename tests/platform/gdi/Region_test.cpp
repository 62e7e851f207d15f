// Regions and the DC clip.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks regions and the DC clip made from them: combining, hit tests, curved shapes, drawing
// through a clip and the byte form. RGN owns one handle: its destructor deletes it and its
// conversion lets it stand wherever an HRGN is expected, so a copy would delete the same handle
// twice. CombineRgn and GetClipRgn write into a region that already exists, which is why tests
// create empty ones as targets. Drawing results are read back as pixels through CTestCanvas.
struct RGN {
    HRGN h;
    explicit RGN(HRGN r) : h(r) {}
    ~RGN() { DeleteObject(h); }
    operator HRGN() const { return h; }
};

} // namespace

TEST(Region, CombineModes)
{
    // Both squares cover 16 pixels and share the 4 at 2..3, which gives the areas below: 16 + 16 -
    // 4 = 28 for OR, 28 - 4 = 24 for XOR and 16 - 4 = 12 for DIFF.
    RGN a(CreateRectRgn(0, 0, 4, 4)), b(CreateRectRgn(2, 2, 6, 6)), out(CreateRectRgn(0, 0, 0, 0));
    const struct {
        int mode;
        int kind;
        long long area;
        POINT in, out;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, 4, {2, 2}, {1, 1}},
        {RGN_OR, COMPLEXREGION, 28, {5, 5}, {5, 0}},
        {RGN_XOR, COMPLEXREGION, 24, {1, 1}, {3, 3}},
        {RGN_DIFF, COMPLEXREGION, 12, {0, 3}, {2, 2}},
        {RGN_COPY, SIMPLEREGION, 16, {3, 3}, {4, 4}},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, k.mode), k.kind) << k.mode;
        EXPECT_TRUE(PtInRegion(out, k.in.x, k.in.y)) << k.mode;
        EXPECT_FALSE(PtInRegion(out, k.out.x, k.out.y)) << k.mode;
        long long area = 0;
        // The 6 x 6 grid spans both squares, and each hit adds 1, so the sum is the area in
        // pixels.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                area += PtInRegion(out, x, y);
        EXPECT_EQ(area, k.area) << k.mode;
    }
    // An empty result is still a valid region and reports NULLREGION; RGN_ERROR is kept for a bad
    // handle, as in the next check.
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(out, a, reinterpret_cast<HRGN>(1), RGN_AND), RGN_ERROR);
}

TEST(Region, BoxOffsetEqualityAndHitTests)
{
    // Sorting the corners gives left 1, top 2, right 5, bottom 5.
    RGN r(CreateRectRgn(5, 5, 1, 2)); // corners in either order
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.bottom, 5);
    OffsetRgn(r, 10, 0);
    EXPECT_TRUE(PtInRegion(r, 11, 2));
    EXPECT_FALSE(PtInRegion(r, 15, 2)) << "right edge excluded";
    // After the move the region spans x 11..14 and y 2..4, so this probe shares just the pixel
    // (14, 4) with it.
    RECT probe{14, 4, 20, 9};
    EXPECT_TRUE(RectInRegion(r, &probe));
    // Equality goes by the area covered: this is another handle, built directly at the moved
    // place.
    RGN same(CreateRectRgn(11, 2, 15, 5));
    EXPECT_TRUE(EqualRgn(r, same));
}

TEST(Region, EllipseRoundRectAndPolygonShapes)
{
    // Curved regions leave out their right column and bottom row, so a
    // window shape of w x h is asked for as (0, 0, w + 1, h + 1).
    RGN e(CreateEllipticRgn(0, 0, 11, 7));
    EXPECT_TRUE(PtInRegion(e, 5, 3));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_FALSE(PtInRegion(e, 10, 3));
    RECT box{};
    GetRgnBox(e, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 6);

    // The last two arguments are the full width and height of the corner ellipse, so each corner
    // curves over about 3 pixels. The shape fills 20 x 20 pixels, which makes 19 the last column
    // and row.
    RGN rr(CreateRoundRectRgn(0, 0, 21, 21, 6, 6));
    EXPECT_FALSE(PtInRegion(rr, 0, 0)) << "corner cut";
    EXPECT_FALSE(PtInRegion(rr, 19, 19)) << "corner cut";
    EXPECT_TRUE(PtInRegion(rr, 0, 10));
    EXPECT_TRUE(PtInRegion(rr, 10, 0));
    EXPECT_TRUE(PtInRegion(rr, 19, 10));
    EXPECT_TRUE(PtInRegion(rr, 10, 19));
    EXPECT_FALSE(PtInRegion(rr, 20, 10));
    EXPECT_FALSE(PtInRegion(rr, 10, 20));
    GetRgnBox(rr, &box);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 20);
    // A width or height of one pixel or less leaves nothing.
    RGN thin(CreateRoundRectRgn(0, 0, 1, 20, 4, 4));
    // One pixel of width less the column left out is zero, and the result is a valid empty region.
    EXPECT_EQ(GetRgnBox(thin, &box), NULLREGION);
    RGN flat(CreateEllipticRgn(0, 0, 20, 1));
    EXPECT_EQ(GetRgnBox(flat, &box), NULLREGION);
    // The plain rectangle keeps its full width.
    RGN rect(CreateRectRgn(0, 0, 21, 21));
    GetRgnBox(rect, &box);
    EXPECT_EQ(box.right, 21);

    const POINT diamond[] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    RGN poly(CreatePolygonRgn(diamond, 4, ALTERNATE));
    EXPECT_TRUE(PtInRegion(poly, 5, 5));
    // The diamond holds points whose distances from (5, 5) in x and y add up to about 5; for (1,
    // 1) they add up to 8.
    EXPECT_FALSE(PtInRegion(poly, 1, 1));
    EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
}

TEST(Region, ClipCallsCombineWithTheCurrentClip)
{
    CTestCanvas c(10, 10);
    HDC dc = c.Dc();
    RECT box{};
    // No clip is set yet, so the box is the whole canvas.
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10);
    IntersectClipRect(dc, 2, 2, 8, 8);
    // The clip was the square 2..7 and loses 4..5 in the middle, leaving a ring that one rectangle
    // cannot describe.
    EXPECT_EQ(ExcludeClipRect(dc, 4, 4, 6, 6), COMPLEXREGION);
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    EXPECT_TRUE(PtVisible(dc, 3, 3));
    EXPECT_FALSE(PtVisible(dc, 8, 3));
    // RGN_DIFF takes the new area out of the old clip.
    RGN strip(CreateRectRgn(0, 2, 10, 3));
    ExtSelectClipRgn(dc, strip, RGN_DIFF);
    EXPECT_FALSE(PtVisible(dc, 3, 2));
    EXPECT_TRUE(PtVisible(dc, 3, 3));
    RGN got(CreateRectRgn(0, 0, 0, 0));
    // GetClipRgn returns 1 when a clip is set and 0 when there is none; got is filled only in the
    // first case.
    EXPECT_EQ(GetClipRgn(dc, got), 1);
    EXPECT_FALSE(PtInRegion(got, 5, 5));
    RECT all{0, 0, 10, 10};
    // The fill covers the whole canvas, so the black pixels draw the clip itself: rows 3 to 7, as
    // the strip took row 2, with the hole in rows 4 and 5.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.Picture(0, 0, 0, 10, 10), "..........\n"
                                         "..........\n"
                                         "..........\n"
                                         "..######..\n"
                                         "..##..##..\n"
                                         "..##..##..\n"
                                         "..######..\n"
                                         "..######..\n"
                                         "..........\n"
                                         "..........\n");
    // A null region removes the clip, which is not the same as an empty region that would hide
    // everything.
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(GetClipRgn(dc, got), 0) << "no clip";
    EXPECT_TRUE(PtVisible(dc, 0, 0));
}

TEST(Region, ClipRegionIsInDeviceCoordinatesAndClipBoxInLogical)
{
    CTestCanvas c(10, 10);
    SetViewportOrgEx(c.Dc(), 2, 0, nullptr);
    RGN r(CreateRectRgn(0, 0, 4, 4)); // device pixels 0..3
    SelectClipRgn(c.Dc(), r);
    RECT box{};
    GetClipBox(c.Dc(), &box);
    // The origin puts logical 0 at device 2, so device edges 0 and 4 read back as -2 and 2.
    EXPECT_EQ(box.left, -2);
    EXPECT_EQ(box.right, 2);
}

TEST(Region, FillFrameAndInvertRegions)
{
    CTestCanvas c(6, 6);
    RGN r(CreateRectRgn(1, 1, 5, 5));
    // The frame lies inside the region's edge: 12 of its 16 pixels turn black and the inner 4 stay
    // white.
    FrameRgn(c.Dc(), r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    EXPECT_EQ(c.Picture(0), "......\n"
                            ".####.\n"
                            ".#..#.\n"
                            ".#..#.\n"
                            ".####.\n"
                            "......\n");
    // Inverting swaps the two, so the 4 inner pixels are now the black ones.
    InvertRgn(c.Dc(), r);
    EXPECT_EQ(c.Count(0x000000), 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRgn(c.Dc(), r, red);
    // Count takes red in the high byte, unlike a COLORREF, where RGB(255, 0, 0) has it in the low
    // byte.
    EXPECT_EQ(c.Count(0xFF0000), 16);
    DeleteObject(red);
}

TEST(Region, RegionDataRoundTripsAndBadDataIsRefused)
{
    RGN a(CreateRectRgn(0, 0, 4, 4)), b(CreateRectRgn(2, 2, 6, 6)), u(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(u, a, b, RGN_OR);
    // Without a buffer the call returns the bytes needed, header and rectangles together.
    const DWORD size = GetRegionData(u, 0, nullptr);
    ASSERT_GT(size, sizeof(RGNDATAHEADER));
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    EXPECT_EQ(GetRegionData(u, size - 1, data), 0u) << "too small";
    ASSERT_EQ(GetRegionData(u, size, data), size);
    EXPECT_EQ(data->rdh.iType, static_cast<DWORD>(RDH_RECTANGLES));
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    // Rectangles in the same band share a top, so equal values are allowed.
    for (DWORD i = 1; i < data->rdh.nCount; ++i)
        EXPECT_LE(rects[i - 1].top, rects[i].top) << "top to bottom";
    RGN back(ExtCreateRegion(nullptr, size, data));
    EXPECT_TRUE(EqualRgn(back, u));
    // Only the count changes: a million rectangles of 16 bytes cannot fit in size bytes, so the
    // call must refuse before reading them.
    data->rdh.nCount = 1000000;
    EXPECT_EQ(ExtCreateRegion(nullptr, size, data), nullptr) << "count beyond the bytes given";

    // An empty region gives a header alone and reads back empty.
    RGN empty(CreateRectRgn(0, 0, 0, 0));
    // RGNDATA holds the header and a little more, so it has room for this header-only answer.
    RGNDATA header{};
    ASSERT_EQ(GetRegionData(empty, sizeof(RGNDATAHEADER), &header), static_cast<DWORD>(sizeof(RGNDATAHEADER)));
    EXPECT_EQ(header.rdh.nCount, 0u);
    RGN emptyBack(ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER), &header));
    // A null handle would mean the data was refused; an empty region must come back as a real
    // handle.
    ASSERT_NE(emptyBack.h, nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(emptyBack, &box), NULLREGION);
}
