// The tag manager's skin and image-list readers and the bitmap cache, over
// data/skin_stack.png: three 12 x 10 frames stacked (red, green, blue), two
// magenta columns at the left and four cyan ones at the right.
#include "AfxWin.h"
#include "../foundation/DrawTestCanvas.h"
#include "LumbrResources_imagestest.h"
#include "Modules.h"
#include "VizoBitmapCache.h"
#include "VizoControlRenderer.h"
#include "VizoTagManager.h"
#include "VizoToolBarImages.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kMagenta = RGB(255, 0, 255), kCyan = RGB(0, 255, 255);
// Indexed by frame number, so drawing the wrong frame shows up as the wrong colour in the
// stretched middle.
const COLORREF kFrames[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
const wchar_t* const kSkin = L"SKIN_STACK";
// The size cuts the 30-row stack into 30 / 10 = 3 frames. The corners are left, top, right,
// bottom: 2 columns at the left and 4 at the right keep their width, and with top and bottom 0 no
// rows are held back.
const wchar_t* const kSkinRecord = L"<SIZE>12, 10</SIZE><CORNERS>2, 0, 4, 0</CORNERS>";

// The right-to-left flag and the recolouring pair are static members that act on later loads, so a
// test that sets them would change the tests after it. TearDown puts them back.
class SkinReaders : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LumbrResources_imagestest();
        HMODULE msimg = ::LoadLibraryW(L"msimg32.dll");
        // The functions are registered only when the module or its AlphaBlend can't be found, so
        // an implementation that is already there is kept. TransparentBlt isn't looked up itself;
        // it goes with the answer for AlphaBlend.
        if (!msimg || !::GetProcAddress(msimg, "AlphaBlend")) {
            PlatformRegisterProcOf(L"msimg32.dll", "AlphaBlend", &::AlphaBlend);
            PlatformRegisterProcOf(L"msimg32.dll", "TransparentBlt", &::TransparentBlt);
        }
        CVizoToolBarImages::CleanUp();
    }
    // Runs even when an ASSERT has left the test body early, which is why the tests don't reset
    // these settings at their own end.
    void TearDown() override
    {
        CVizoToolBarImages::EnableRTL(FALSE);
        CVizoTagManager::m_clrBase = CVizoTagManager::m_clrTarget = static_cast<COLORREF>(-1);
    }
};

// The image rectangle is compared only when ok is TRUE; the refused cases carry an empty one as a
// filler.
struct ParamsCase {
    const wchar_t* text;
    BOOL ok;
    CRect image;
};

}  // namespace

// RECT wins over SIZE, and SIZE alone gives a rectangle at the origin. Text that yields no width
// or no height is refused, and the rectangle already in the params then stays.
TEST_F(SkinReaders, RendererParamsTakeRectElseSizeAndRefuseEmpty)
{
    // In the third case the offset (1, 2) plus the size (3, 4) gives right 1 + 3 = 4 and bottom 2
    // + 4 = 6, and the outer SIZE of 9, 9 is ignored.
    const ParamsCase cases[] = {
        {L"<RECT>0, 0, 10, 6</RECT>", TRUE, CRect(0, 0, 10, 6)},
        {L"<SIZE>10, 6</SIZE>", TRUE, CRect(0, 0, 10, 6)},
        {L"<RECT><OFFSET>1, 2</OFFSET><SIZE>3, 4</SIZE></RECT><SIZE>9, 9</SIZE>", TRUE, CRect(1, 2, 4, 6)},
        // A rectangle given as offset and size inside CORNERS is not the image size.
        {L"<CORNERS><OFFSET>1, 1</OFFSET><SIZE>2, 2</SIZE></CORNERS><SIZE>8, 8</SIZE>", TRUE, CRect(0, 0, 8, 8)},
        {L"", FALSE, CRect()},
        {L"<SIZE>0, 5</SIZE>", FALSE, CRect()},
        {L"<SIZE>-3, 5</SIZE>", FALSE, CRect()},
        {L"<SIZE>5</SIZE>", FALSE, CRect()},
        {L"<RECT>4, 4, 2, 2</RECT>", FALSE, CRect()},
    };
    for (const ParamsCase& c : cases) {
        // The starting rectangle (7, 7, 8, 8) matches none of the cases, so a refused parse that
        // still wrote to it would be noticed.
        CVizoControlRendererParams params(L"NAME", CRect(7, 7, 8, 8), CRect());
        EXPECT_EQ(c.ok, CVizoTagManager::ParseControlRendererParams(c.text, params)) << c.text;
        EXPECT_EQ(c.ok ? c.image : CRect(7, 7, 8, 8), params.m_rectImage) << c.text;
        EXPECT_EQ(CString(L"NAME"), params.m_strBmpResID) << c.text;
    }
}

// The margins and flags come from the tag's text, the colour pair from the tag manager's static
// members.
TEST_F(SkinReaders, RendererParamsFillMarginsFlagsAndCarryTheColourPair)
{
    // Set before the params are built and read, as the pair has no tag of its own here. The six
    // channel values all differ, so swapped channels or swapped colours can't pass.
    CVizoTagManager::m_clrBase = RGB(1, 2, 3);
    CVizoTagManager::m_clrTarget = RGB(4, 5, 6);
    CVizoTagManager tm(L"<BACK><SIZE>20, 20</SIZE><CORNERS>1, 2, 3, 4</CORNERS><SIDES>5, 6, 7, 8</SIDES>"
                       L"<INTERIOR>2, 2, 18, 18</INTERIOR><TRANSPARENT>255, 0, 255</TRANSPARENT>"
                       L"<PREMLTCHECK>FALSE</PREMLTCHECK><MAPTO3D>TRUE</MAPTO3D></BACK>");
    CVizoControlRendererParams params(L"BACK_IMAGE", CRect(), CRect());
    ASSERT_TRUE(tm.ReadControlRendererParams(L"BACK", params));
    EXPECT_EQ(CRect(1, 2, 3, 4), params.m_rectCorners);
    EXPECT_EQ(CRect(5, 6, 7, 8), params.m_rectSides);
    EXPECT_EQ(CRect(2, 2, 18, 18), params.m_rectInter);
    EXPECT_EQ(RGB(255, 0, 255), params.m_clrTransparent);
    EXPECT_FALSE(params.m_bPreMultiplyCheck);
    EXPECT_TRUE(params.m_bMapTo3DColors);
    EXPECT_EQ(RGB(1, 2, 3), params.m_clrBase);
    EXPECT_EQ(RGB(4, 5, 6), params.m_clrTarget);
    EXPECT_EQ(CString(L"BACK_IMAGE"), params.m_strBmpResID);
    // A successful read takes the tag out of the manager's text. A caller that needs the values
    // twice has to keep the params.
    EXPECT_FALSE(tm.ReadControlRendererParams(L"BACK", params));  // consumed
}

TEST_F(SkinReaders, RendererLoadsItsFramesAndFailsCleanly)
{
    // Three records are needed because a read consumes its tag. A and C hold the same text, so C
    // can fail only through its image name. The first literal is wrapped in a CString because two
    // plain literals can't be joined with +.
    CVizoTagManager tm(CString(L"<A>") + kSkinRecord + L"</A><B></B><C>" + kSkinRecord + L"</C>");
    CVizoControlRenderer r;
    ASSERT_TRUE(tm.ReadControlRenderer(L"A", r, kSkin));
    EXPECT_EQ(3, CVizoBitmapCache::GetRendererImageCount(r));
    for (UINT frame = 0; frame < 3; ++frame) {
        // The 12-pixel frame is drawn 30 wide: the ends keep 2 and 4 pixels, so the 6 middle
        // columns stretch over 30 - 6 = 24, from x 2 to 25. The samples at 0, 15 and 29 hit one
        // part each.
        CDrawTestCanvas c(30, 10);
        r.Draw(&c.Dc(), CRect(0, 0, 30, 10), frame);
        EXPECT_EQ(kMagenta, c.Color(0, 5));
        EXPECT_EQ(kFrames[frame], c.Color(15, 5)) << frame;
        EXPECT_EQ(kCyan, c.Color(29, 5));
    }
    // An empty record cleans the renderer up; a missing image leaves it empty.
    EXPECT_FALSE(tm.ReadControlRenderer(L"B", r, kSkin));
    EXPECT_FALSE(r.IsValid());
    EXPECT_FALSE(tm.ReadControlRenderer(L"C", r, L"NO_SUCH_IMAGE"));
    EXPECT_FALSE(r.IsValid());
    CDrawTestCanvas c(30, 10);
    // Drawing with an invalid renderer is allowed and leaves the canvas as it was, with no pixel
    // differing from white.
    r.Draw(&c.Dc(), CRect(0, 0, 30, 10));
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));
}

// One list goes through all the steps, so each parse must also overwrite what the one before it
// left behind.
TEST_F(SkinReaders, ImageListSizesDefaultsAndTransparentColour)
{
    CVizoToolBarImages list;
    // A size: its images; defaults check premultiplication and map to 3D colours.
    list.SetMapTo3DColors(FALSE);
    EXPECT_TRUE(CVizoTagManager::ParseToolBarImages(L"<SIZE>16, 15</SIZE>", list, MAKEINTRESOURCEW(201)));
    // The strip is 48 pixels wide, so 48 / 16 = 3 images.
    EXPECT_EQ(3, list.GetCount());
    // The flag was turned off before the parse, so TRUE here shows that a missing tag writes the
    // default and doesn't leave the old value.
    EXPECT_TRUE(list.IsMapTo3DColors());
    // No size: the list's own. Zero or negative: one image of the whole bitmap.
    EXPECT_TRUE(CVizoTagManager::ParseToolBarImages(L"<MAPTO3D>FALSE</MAPTO3D>", list, MAKEINTRESOURCEW(201)));
    // The text had no SIZE, so the 16 x 15 of the previous parse still divides the strip.
    EXPECT_EQ(3, list.GetCount());
    EXPECT_FALSE(list.IsMapTo3DColors());
    for (const wchar_t* text : {L"<SIZE>0, 0</SIZE>", L"<SIZE>-4, 15</SIZE>"}) {
        EXPECT_TRUE(CVizoTagManager::ParseToolBarImages(text, list, MAKEINTRESOURCEW(201))) << text;
        EXPECT_EQ(1, list.GetCount()) << text;
        EXPECT_EQ(48, list.GetImageSize().cx) << text;
    }
    EXPECT_TRUE(CVizoTagManager::ParseToolBarImages(L"<SIZE>16, 15</SIZE><TRANSPARENT>255, 0, 255</TRANSPARENT>",
                                                    list, MAKEINTRESOURCEW(201)));
    EXPECT_EQ(RGB(255, 0, 255), list.GetTransparentColor());
    // Read again without one: the colour is reset. A missing image: an empty list, still TRUE.
    EXPECT_TRUE(CVizoTagManager::ParseToolBarImages(L"<SIZE>16, 15</SIZE>", list, MAKEINTRESOURCEW(201)));
    EXPECT_EQ(static_cast<COLORREF>(-1), list.GetTransparentColor());
    EXPECT_TRUE(CVizoTagManager::ParseToolBarImages(L"<SIZE>16, 15</SIZE>", list, L"NO_SUCH_IMAGE"));
    // TRUE doesn't mean that an image was loaded; a caller who needs to know must look at the
    // count.
    EXPECT_EQ(0, list.GetCount());
}

// Mirroring and tinting are both applied while the image is loaded, not while it is drawn.
TEST_F(SkinReaders, ImageListMirrorsRightToLeftAndReTints)
{
    CVizoToolBarImages list;
    CVizoToolBarImages::EnableRTL(TRUE);
    // A size of 12 x 30 makes the whole stack one image, so row 5 lies in its red frame. The flag
    // is turned off again before drawing, and the loaded pixels stay mirrored.
    ASSERT_TRUE(CVizoTagManager::ParseToolBarImages(L"<SIZE>12, 30</SIZE>", list, kSkin));
    CVizoToolBarImages::EnableRTL(FALSE);
    {
        CDrawTestCanvas c(12, 30);
        list.DrawEx(&c.Dc(), CRect(0, 0, 12, 30), 0);
        EXPECT_EQ(kCyan, c.Color(0, 5));
        EXPECT_EQ(kMagenta, c.Color(11, 5));
    }
    // The recolouring pair moves hues near the base: red towards green.
    CVizoTagManager::m_clrBase = RGB(255, 0, 0);
    CVizoTagManager::m_clrTarget = RGB(0, 255, 0);
    ASSERT_TRUE(CVizoTagManager::ParseToolBarImages(L"<SIZE>12, 30</SIZE>", list, kSkin));
    CDrawTestCanvas c(12, 30);
    list.DrawEx(&c.Dc(), CRect(0, 0, 12, 30), 0);
    const COLORREF tinted = c.Color(5, 5);
    // Only the direction of the shift is checked, not an exact colour: pure red must end up with
    // more green than red.
    EXPECT_GT(GetGValue(tinted), GetRValue(tinted));
}

// Cache answers the index of the new entry, or -1 both for a size it already holds and for input
// it refuses. A caller who needs the entry of a known size has to ask FindIndex.
TEST_F(SkinReaders, CacheKeepsOneEntryPerSizeAndRefusesEmptyInput)
{
    CVizoTagManager tm(CString(L"<A>") + kSkinRecord + L"</A>");
    CVizoControlRenderer r, empty;
    ASSERT_TRUE(tm.ReadControlRenderer(L"A", r, kSkin));
    CVizoBitmapCache cache;
    EXPECT_EQ(0, cache.Cache(CSize(12, 20), r));
    EXPECT_EQ(-1, cache.Cache(CSize(12, 20), r));
    // Given a height alone, the entry takes the renderer's width of 12, so it is found below as 12
    // x 30.
    EXPECT_EQ(1, cache.Cache(30, r));  // the renderer's image width
    EXPECT_EQ(1, cache.FindIndex(CSize(12, 30)));
    EXPECT_EQ(-1, cache.FindIndex(CSize(12, 21)));
    EXPECT_EQ(-1, cache.Cache(CSize(0, 20), r));
    EXPECT_EQ(-1, cache.Cache(CSize(12, -1), r));
    EXPECT_EQ(-1, cache.Cache(CSize(12, 40), empty));
    EXPECT_EQ(2, cache.GetCount());
    // Index 2 is one past the last of the two entries, and -1 is what a refused Cache call
    // returns; both give null.
    EXPECT_EQ(nullptr, cache.GetItem(2));
    EXPECT_EQ(nullptr, cache.GetItem(-1));
    ASSERT_NE(nullptr, cache.GetItem(0));
    EXPECT_EQ(3, cache.GetItem(0)->GetImages().GetCount());
    cache.Clear();
    EXPECT_EQ(0, cache.GetCount());
    EXPECT_EQ(-1, cache.FindIndex(CSize(12, 20)));
}

TEST_F(SkinReaders, CacheItemDrawsAtItsSizeAndStretchesTheMiddle)
{
    CVizoTagManager tm(CString(L"<A>") + kSkinRecord + L"</A>");
    CVizoControlRenderer r;
    ASSERT_TRUE(tm.ReadControlRenderer(L"A", r, kSkin));
    CVizoBitmapCache cache;
    // The index goes straight into GetItem: a refusal would be -1, for which GetItem gives null,
    // so the check below covers both calls.
    auto* item = cache.GetItem(cache.Cache(CSize(12, 20), r));
    ASSERT_NE(nullptr, item);
    {
        CDrawTestCanvas c(20, 25);
        item->Draw(&c.Dc(), CPoint(0, 0), 2);
        // Row 19 is the last one of the entry, so the 10-row frame was scaled to the full 20 rows;
        // row 20 below must stay white.
        EXPECT_EQ(kFrames[2], c.Color(5, 19));
        EXPECT_EQ(kCanvasWhite, c.Color(12, 5));  // its own width only
        EXPECT_EQ(kCanvasWhite, c.Color(5, 20));
    }
    CDrawTestCanvas c(40, 20);
    // The ends cover x 0 to 1 and 36 to 39, as 40 - 4 = 36, and the middle fills 2 to 35. The
    // result is the width of the left end as drawn: 2 here, 4 when the entry is mirrored.
    EXPECT_EQ(2, item->DrawY(&c.Dc(), CRect(0, 0, 40, 20), 1, 2, 4));
    EXPECT_EQ(kMagenta, c.Color(1, 10));
    EXPECT_EQ(kFrames[1], c.Color(2, 10));
    EXPECT_EQ(kFrames[1], c.Color(35, 10));
    EXPECT_EQ(kCyan, c.Color(36, 10));
    // Out of range: nothing.
    CDrawTestCanvas none(40, 20);
    // Frame 3 is one past the last, and a refused draw answers 0 for the left width.
    EXPECT_EQ(0, item->DrawY(&none.Dc(), CRect(0, 0, 40, 20), 3, 2, 4));
    item->Draw(&none.Dc(), CPoint(0, 0), -1);
    EXPECT_EQ(0, none.CountNot(kCanvasWhite));
}

// A part drawn again at a width it had is copied from what was kept; more
// widths than are kept, each drawn twice, half transparent over a pattern,
// give the pixels of the three pieces blended one by one.
TEST_F(SkinReaders, CacheItemDrawnAgainGivesThePiecesPixels)
{
    CVizoTagManager tm(CString(L"<A>") + kSkinRecord + L"</A>");
    CVizoControlRenderer r;
    ASSERT_TRUE(tm.ReadControlRenderer(L"A", r, kSkin));
    CVizoBitmapCache cache;
    auto* item = cache.GetItem(cache.Cache(CSize(12, 20), r));
    ASSERT_NE(nullptr, item);
    auto& images = const_cast<CVizoToolBarImages&>(item->GetImages());
    // No two pixels of the pattern are equal: a row adds at most 49 * 7 = 343, less than the 1301
    // between rows. A kept copy that had taken in some of the background would therefore differ
    // when drawn again.
    const auto pattern = [](CDrawTestCanvas& c) {
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                c.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 7 + y * 1301);
    };
    constexpr int stretch = CVizoToolBarImages::ImageAlignHorzStretch;
    // Ten widths, 7 to 43. The smallest leaves one pixel for the middle after the ends of 2 and 4.
    // The second round comes back to a width after all the others were drawn.
    for (int round = 0; round < 2; ++round)
        for (int width = 7; width < 47; width += 4) {
            const CRect rect(1, 2, 1 + width, 22);
            CDrawTestCanvas drawn(50, 24), expected(50, 24);
            pattern(drawn);
            pattern(expected);
            EXPECT_EQ(2, item->DrawY(&drawn.Dc(), rect, 1, 2, 4, 128));
            // The expected picture is built from the entry's 12 x 20 image, cut at columns 2 and
            // 8. For width 7 the pieces land on x 1 to 2, 3, and 4 to 7.
            images.DrawEx(expected.Dc().m_hDC, CRect(1, 2, 3, 22), 1, stretch, stretch, CRect(0, 0, 2, 20), 128);
            images.DrawEx(expected.Dc().m_hDC, CRect(3, 2, rect.right - 4, 22), 1, stretch, stretch, CRect(2, 0, 8, 20),
                          128);
            images.DrawEx(expected.Dc().m_hDC, CRect(rect.right - 4, 2, rect.right, 22), 1, stretch, stretch,
                          CRect(8, 0, 12, 20), 128);
            // Stops at the first difference, so a failing width gives one message and not one per
            // pixel.
            bool same = true;
            for (int y = 0; y < 24 && same; ++y)
                for (int x = 0; x < 50 && same; ++x)
                    same = drawn.At(x, y) == expected.At(x, y);
            EXPECT_TRUE(same) << "round " << round << " width " << width;
        }
}

TEST_F(SkinReaders, CacheOfAMirroredRendererSwapsTheEnds)
{
    // Must be on before the renderer is read, since that is when it becomes mirrored; TearDown
    // turns it off.
    CVizoToolBarImages::EnableRTL(TRUE);
    CVizoTagManager tm(CString(L"<A>") + kSkinRecord + L"</A>");
    CVizoControlRenderer r;
    ASSERT_TRUE(tm.ReadControlRenderer(L"A", r, kSkin));
    ASSERT_TRUE(r.IsMirror());
    CVizoBitmapCache cache;
    auto* item = cache.GetItem(cache.Cache(CSize(12, 20), r));
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->IsMirror());
    EXPECT_TRUE(r.IsMirror());  // mirrored back after rendering
    CDrawTestCanvas c(40, 20);
    // The ends are given as the unmirrored image has them: 2 left, 4 right.
    EXPECT_EQ(4, item->DrawY(&c.Dc(), CRect(0, 0, 40, 20), 0, 2, 4));
    // Cyan now takes the left 4 pixels and magenta the right 2, from 40 - 2 = 38, so the red
    // middle runs from 4 to 37.
    EXPECT_EQ(kCyan, c.Color(3, 10));
    EXPECT_EQ(kFrames[0], c.Color(4, 10));
    EXPECT_EQ(kFrames[0], c.Color(37, 10));
    EXPECT_EQ(kMagenta, c.Color(38, 10));
}
