// Image strips: loading, editing, scaling, saving and drawing, read back as pixels.
#include "VizoToolBarImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "FileApi.h"
#include "ImageList.h"
#include "LumbrResources_imagestest.h"
#include "../foundation/PngTestWriter.h"
#include "Modules.h"
#include "VizoBitmapColorOps.h"
#include "VizoPngImage.h"
#include "VizoScanliner.h"
#include "VizoGlobalData.h"
#include "VizoVisualManagerBase.h"
#include "WinUser.h"

namespace {

// Ends in a slash so that a file name can be appended directly.
const std::string kData = std::string(LUMBR_TEST_DIR) + "/data/";

// Turns each byte into one wide character, which is right for ASCII paths but doesn't decode
// UTF-8.
std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// The process id keeps test runs at the same time from writing each other's files. The tests
// remove what they create.
std::wstring TempPath(const std::string& name)
{
    return Wide("/tmp/lumbr_strip_test_" + std::to_string(::getpid()) + "_" + name);
}

// The channels are int, not BYTE, so that alpha can be -1 for a bitmap that has none.
struct Bgra {
    int b, g, r, a;
    bool operator==(const Bgra&) const = default;
};
// googletest finds this operator by argument lookup and uses it to print both pixels when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Bgra& p)
{
    return os << "BGRA(" << p.b << "," << p.g << "," << p.r << "," << p.a << ")";
}

// Reads three or four bytes at the pixel, so it suits 24-bit and 32-bit bitmaps. In an 8-bit one
// the bytes would be palette indexes of neighbouring pixels, so such strips are checked after
// drawing or saving.
Bgra PixelOf(HBITMAP hbm, int x, int y)
{
    CVizoScanliner scan(hbm);
    const int n = scan.GetBytesPerPixel();
    const BYTE* p = scan.Row(y) + x * n;
    return {p[0], p[1], p[2], n == 4 ? p[3] : -1};
}

// A 32-bit top-down surface to draw on, filled with one colour.
struct Canvas {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    Canvas(int w, int h, COLORREF fill)
    {
        // The negative height makes the bitmap top-down, with row 0 first in memory.
        bitmap = VIZOCreateDib(w, -h, 32, nullptr);
        dc = ::CreateCompatibleDC(nullptr);
        old = ::SelectObject(dc, bitmap);
        HBRUSH brush = ::CreateSolidBrush(fill);
        RECT rc = {0, 0, w, h};
        ::FillRect(dc, &rc, brush);
        ::DeleteObject(brush);
    }
    // The order matters: GDI doesn't delete a bitmap that is still selected into a device context,
    // so the old one goes back in first.
    ~Canvas()
    {
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    // Drops the alpha so that results can be compared with RGB values.
    COLORREF At(int x, int y) const
    {
        const Bgra p = PixelOf(bitmap, x, y);
        return RGB(p.r, p.g, p.b);
    }
};

// A list of one opaque 16 x 16 image whose row y has colour RGB(10 * y, 0, 200).
void RowCoded(CVizoToolBarImages& list)
{
    void* bits = nullptr;
    HBITMAP cell = VIZOCreateDib(16, -16, 32, &bits);
    CVizoScanliner scan(cell);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            BYTE* p = scan.Row(y) + x * 4;
            // Bytes are blue, green, red, alpha. Red is ten times the row, at most 150, so a test
            // can tell from a drawn pixel which source row it came from: red 30 means row 3.
            p[0] = 200, p[1] = 0, p[2] = static_cast<BYTE>(10 * y), p[3] = 255;
        }
    list.SetImageSize({16, 16});
    // The list keeps its own pixels, so the cell can be deleted right after. A failing ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_EQ(0, list.AddImage(cell, TRUE));
    ::DeleteObject(cell);
}

// Changes no pixels; the conversions and draws just append a word to a log, so a test can check
// which calls reached the images and in what order. Clones write to the same log.
class RecordingVectorImage final : public CVizoVectorImage {
public:
    explicit RecordingVectorImage(std::vector<std::string>* log) : m_log(log) {}
    std::unique_ptr<CVizoVectorImage> Clone() const override { return std::make_unique<RecordingVectorImage>(m_log); }
    SIZE GetSize() const override { return {16, 15}; }
    BOOL DrawToDC(HDC, const RECT& r, BOOL disabled, BYTE alpha) override
    {
        // Gives entries such as "draw 4,2 disabled 100": the target's corner, the state and the
        // alpha.
        m_log->push_back("draw " + std::to_string(r.left) + "," + std::to_string(r.top) + (disabled ? " disabled " : " ") +
                         std::to_string(alpha));
        return TRUE;
    }
    HBITMAP ExportToBitmap(SIZE size) override { return VIZOCreateDib(size.cx, size.cy, 32, nullptr); }
    HICON ExtractIcon(SIZE) override { return nullptr; }
    void ReplaceHue(COLORREF, COLORREF, BOOL) override { m_log->push_back("hue"); }
    void InvertColors() override { m_log->push_back("invert"); }
    void ConvertToGray(double) override { m_log->push_back("gray"); }
    void MakeLighter(double) override { m_log->push_back("lighter"); }
    void MakeDarker(double) override { m_log->push_back("darker"); }
    void MakeMonochrome() override { m_log->push_back("mono"); }
    void Mirror() override { m_log->push_back("mirror"); }

private:
    // Borrowed from the source that made the image, so that source must still exist whenever a
    // logging method runs.
    std::vector<std::string>* m_log;
};

// Answers two vector images for resource 300, nothing else.
class VectorSource final : public CVizoVectorImageSource {
public:
    // Shared by all images this source hands out and by their clones.
    std::vector<std::string> log;
    BOOL LoadList(LPCWSTR name, HINSTANCE, CVizoVectorImageArray& images) override
    {
        // Emptied first, so a refused name doesn't leave images of an earlier call in the array.
        images.clear();
        // The name may be a real string or a number packed into a pointer; only the second kind is
        // compared with 300.
        if (!IS_INTRESOURCE(name) || reinterpret_cast<ULONG_PTR>(name) != 300)
            return FALSE;
        images.push_back(std::make_unique<RecordingVectorImage>(&log));
        images.push_back(std::make_unique<RecordingVectorImage>(&log));
        return TRUE;
    }
    BOOL LoadListFromFile(LPCWSTR, CVizoVectorImageArray& images) override
    {
        images.clear();
        return FALSE;
    }
};

// The theme flags, the right-to-left flag and the vector source are global to the process. The
// tests set them freely and rely on TearDown to restore them.
class ImageStrip : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LumbrResources_imagestest();
        // The blend entry points as the drawing layer offers them at start-up.
        HMODULE msimg = ::LoadLibraryW(L"msimg32.dll");
        // A lookup that succeeds means the blend functions are already in place and mustn't be
        // replaced.
        if (!msimg || !::GetProcAddress(msimg, "AlphaBlend")) {
            PlatformRegisterProcOf(L"msimg32.dll", "AlphaBlend", &::AlphaBlend);
            PlatformRegisterProcOf(L"msimg32.dll", "TransparentBlt", &::TransparentBlt);
        }
        CVizoToolBarImages::CleanUp();
    }
    void TearDown() override
    {
        CVizoVisualManagerBase* theme = VIZOGetVisualManager();
        theme->m_bFadeInactiveImage = FALSE;
        // Embossing is restored to TRUE, unlike the two flags around it.
        theme->m_bEmbossDisabledImage = TRUE;
        theme->m_bShadowHighlightedImage = FALSE;
        CVizoToolBarImages::EnableRTL(FALSE);
        // The source is a local of the test and is gone by now, so the global pointer to it has to
        // be cleared before another test loads an image.
        VIZOSetVectorImageSource(nullptr);
    }
};

} // namespace

TEST_F(ImageStrip, ResourcesLoadPremultipliedAndAppendOnce)
{
    CVizoToolBarImages list;
    ASSERT_TRUE(list.Load(201));
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ(32, list.GetBitsPerPixel());
    // PNG (255, 0, 0, 128) is premultiplied on load.
    EXPECT_EQ((Bgra{0, 0, 128, 128}), PixelOf(list.GetImageWell(), 16 + 5, 5));
    EXPECT_EQ((Bgra{0, 0, 0, 0}), PixelOf(list.GetImageWell(), 32, 0));

    // The third argument appends instead of replacing. The two images of 202 follow the three of
    // 201, so its offset is 3 and its image n is image 3 + n of the list.
    ASSERT_TRUE(list.Load(202, nullptr, TRUE));
    EXPECT_EQ(5, list.GetCount());
    EXPECT_EQ(3, list.GetResourceOffset(202));
    ASSERT_TRUE(list.Load(202, nullptr, TRUE)); // already there: no second copy
    EXPECT_EQ(5, list.GetCount());
    // The appended 24-bit cell is opaque in the 32-bit strip, its 3D grey mapped to the face colour.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ((Bgra{GetBValue(face), GetGValue(face), GetRValue(face), 255}), PixelOf(list.GetImageWell(), 3 * 16 + 5, 5));
    EXPECT_EQ((Bgra{0, 0, 255, 255}), PixelOf(list.GetImageWell(), 4 * 16 + 5, 5));

    EXPECT_FALSE(list.Load(999, nullptr, TRUE)); // missing: list unchanged
    EXPECT_EQ(5, list.GetCount());
}

// The same id, 300, is loaded with and without a vector source, so the choice depends only on
// which forms of the image can be found.
TEST_F(ImageStrip, VectorListBeatsPngAndPngBeatsBitmap)
{
    CVizoToolBarImages list;
    ASSERT_TRUE(list.Load(300));
    EXPECT_EQ((Bgra{0, 255, 0, 255}), PixelOf(list.GetImageWell(), 3, 3));
    EXPECT_FALSE(list.IsSVGImage(0));

    VectorSource source;
    // Takes effect at the next load; the images already in the list stay as they are.
    VIZOSetVectorImageSource(&source);
    ASSERT_TRUE(list.Load(300));
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ(2, list.GetSVGCount());
    EXPECT_TRUE(list.IsOnlySVG());
    EXPECT_EQ(32, list.GetBitsPerPixel());

    // Only-vector lists: conversions reach the vector images; a shadow draws nothing.
    list.InvertColors();
    list.MakeLighter(0.2);
    list.ConvertToGrayScale();
    // One conversion goes over both images before the next begins, hence the pairs.
    EXPECT_EQ((std::vector<std::string>{"invert", "invert", "lighter", "lighter", "gray", "gray"}), source.log);
    source.log.clear();
    Canvas canvas(40, 20, RGB(1, 2, 3));
    CVizoDrawState ds;
    // Draw calls belong between PrepareDrawImage and EndDrawImage, which share one state object.
    ASSERT_TRUE(list.PrepareDrawImage(ds));
    // Of the five flags after the image index, the second is disabled, the third indeterminate,
    // the fourth shadow and the fifth inactive. The shadow draw answers TRUE although nothing is
    // drawn, so the log below holds just the second call.
    EXPECT_TRUE(list.Draw(canvas.dc, 0, 0, 1, FALSE, FALSE, FALSE, TRUE));
    EXPECT_TRUE(list.Draw(canvas.dc, 4, 2, 1, FALSE, TRUE));
    list.EndDrawImage(ds);
    EXPECT_EQ((std::vector<std::string>{"draw 4,2 disabled 100"}), source.log);

    CVizoToolBarImages copy;
    ASSERT_TRUE(list.CopyTo(copy));
    EXPECT_TRUE(copy.IsSVGImage(1));
    EXPECT_NE(copy.GetSVG(1).get(), list.GetSVG(1).get()); // cloned, not shared
}

// The damaged files are loaded over a good list, which must keep its strip, its count and its
// path.
TEST_F(ImageStrip, BadFilesAnswerFalseAndLeaveTheListAsItWas)
{
    const std::vector<BYTE> png = [] {
        std::vector<BYTE> b;
        PlatformReadWholeFile(Wide(kData + "strip32.png").c_str(), b);
        return b;
    }();
    std::vector<BYTE> bmp;
    PlatformReadWholeFile(Wide(kData + "strip24.bmp").c_str(), bmp);
    std::vector<BYTE> bmpWide = bmp; // width field far larger than the pixels
    // Bytes 18 to 21 of a BMP file are the width, lowest byte first, so this reads as 0xFFFF =
    // 65535 columns.
    bmpWide[18] = 0xFF, bmpWide[19] = 0xFF, bmpWide[20] = 0x00;
    std::vector<BYTE> bmpOffset = bmp; // bits offset past the end of the file
    // Bytes 10 to 13 say where the pixels start: 0x0FFFFF = 1048575, far beyond this small file.
    bmpOffset[10] = 0xFF, bmpOffset[11] = 0xFF, bmpOffset[12] = 0x0F;
    std::vector<BYTE> bmpHuge = bmp; // 20000 x 15: above the side limit
    // 0x4E20 is 20000. Only the width changes; the height stays 15.
    bmpHuge[18] = 0x20, bmpHuge[19] = 0x4E;
    // The name also gives the extension under which the bytes are written. The 40 bytes of
    // short.bmp end inside the headers, as the file header of 14 bytes and an info header of 40
    // need 54.
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"bad.png", std::vector<BYTE>(png.begin(), png.begin() + 60)},
        {"bad2.png", {'n', 'o', 't', ' ', 'p', 'n', 'g', '!'}},
        {"short.bmp", std::vector<BYTE>(bmp.begin(), bmp.begin() + 40)},
        {"wide.bmp", bmpWide},
        {"offset.bmp", bmpOffset},
        {"huge.bmp", bmpHuge},
        {"empty.bmp", {}},
    };
    CVizoToolBarImages list;
    ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip24.bmp").c_str()));
    // Comparing the handle, not just the pixels, shows that the strip was never replaced, not even
    // by an equal one.
    const HBITMAP strip = list.GetImageWell();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = TempPath(c.name);
        ASSERT_TRUE(PlatformWriteFileAtomically(path.c_str(), c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(list.LoadFromFile(path.c_str()));
        EXPECT_EQ(strip, list.GetImageWell());
        EXPECT_EQ(2, list.GetCount());
        // The path has to survive too, because a system colour change loads the images from it
        // again.
        EXPECT_EQ(Wide(kData + "strip24.bmp"), list.GetImagesFilePath());
        std::remove(PlatformNativePath(path.c_str()).c_str());
    }
    EXPECT_FALSE(list.LoadFromFile(L"/tmp/lumbr-no-such-image.png"));
    EXPECT_EQ(strip, list.GetImageWell());
}

// Scaling replaces the strip by a 32-bit one without a transparent colour. A colour change goes
// back to the unscaled images, with their depth and transparent colour.
TEST_F(ImageStrip, SmoothResizeScalesCellsAndAColourChangeRestoresThem)
{
    CVizoToolBarImages list;
    ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip24.bmp").c_str()));
    list.SetTransparentColor(RGB(255, 0, 255));
    EXPECT_TRUE(list.SmoothResize(1.0));
    // 16 * 1.03 = 16.48 and 15 * 1.03 = 15.45 round to 16 and 15, so the strip also stays at 24
    // bits.
    EXPECT_TRUE(list.SmoothResize(1.03)); // rounds to the same size: nothing happens
    EXPECT_EQ(1.0, list.GetScale());
    EXPECT_EQ(24, list.GetBitsPerPixel());

    ASSERT_TRUE(list.SmoothResize(2.0));
    EXPECT_EQ(32, list.GetImageSize().cx);
    EXPECT_EQ(30, list.GetImageSize().cy);
    EXPECT_EQ(2.0, list.GetScale());
    EXPECT_EQ(static_cast<COLORREF>(-1), list.GetTransparentColor());
    EXPECT_EQ(32, list.GetBitsPerPixel());
    EXPECT_EQ(2, list.GetCount());
    // The transparent corner became alpha 0; the red cell stays red and opaque inside.
    EXPECT_LT(PixelOf(list.GetImageWell(), 0, 0).a, 128);
    // The cells are now 32 x 30, so this is the middle of the second one.
    EXPECT_EQ((Bgra{0, 0, 255, 255}), PixelOf(list.GetImageWell(), 32 + 16, 15));

    list.OnSysColorChange();
    EXPECT_EQ(16, list.GetImageSize().cx);
    EXPECT_EQ(15, list.GetImageSize().cy);
    EXPECT_EQ(1.0, list.GetScale());
    EXPECT_EQ(RGB(255, 0, 255), list.GetTransparentColor());
    EXPECT_EQ(24, list.GetBitsPerPixel());

    // Shrinking a list built by hand, and back on a colour change.
    CVizoToolBarImages coded;
    RowCoded(coded);
    // This list has no file or resource to load again, yet the colour change below must still
    // bring back its 16-pixel cell.
    ASSERT_TRUE(coded.SmoothResize(0.5));
    EXPECT_EQ(8, coded.GetImageSize().cx);
    coded.OnSysColorChange();
    EXPECT_EQ(16, coded.GetImageSize().cx);
    EXPECT_EQ(1, coded.GetCount());
}

// The same 8-bit list is saved under two names that differ in their extension: the PNG reads back
// with alpha, the BMP still with 8 bits.
TEST_F(ImageStrip, SavesWriteRealFilesAndLowDepthPngSavesCarryTransparency)
{
    CVizoToolBarImages list;
    ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip8.bmp").c_str()));
    EXPECT_EQ(8, list.GetBitsPerPixel());
    list.SetTransparentColor(RGB(255, 0, 255));
    const std::wstring png = TempPath("low.png");
    ASSERT_TRUE(list.Save(png.c_str()));
    CVizoPngImage back;
    ASSERT_TRUE(back.LoadFromFile(png.c_str()));
    EXPECT_EQ(0, PixelOf(back, 0, 0).a); // the transparent colour
    EXPECT_EQ((Bgra{0, 0, 255, 255}), PixelOf(back, 1, 1));

    const std::wstring bmp = TempPath("low.bmp");
    ASSERT_TRUE(list.Save(bmp.c_str()));
    CVizoToolBarImages reread;
    reread.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(reread.LoadFromFile(bmp.c_str()));
    EXPECT_EQ(8, reread.GetBitsPerPixel());
    EXPECT_EQ(2, reread.GetCount());

    // A save that can't be written answers FALSE and keeps the list modified.
    CVizoToolBarImages coded;
    RowCoded(coded);
    EXPECT_FALSE(coded.Save(L"/tmp/lumbr-no-such-folder/x/strip.png"));
    // The list must stay marked as modified after a failed save, or its changes would look as if
    // they had been stored.
    EXPECT_TRUE(coded.IsModified());
    list.SetReadOnly();
    // The same path was written without trouble above, so the refusal comes from the read-only
    // state.
    EXPECT_FALSE(list.Save(bmp.c_str()));
    for (const std::wstring& p : {png, bmp})
        std::remove(PlatformNativePath(p.c_str()).c_str());
}

// Opaque red on white makes the alpha readable: green and blue show how much of the white is left.
TEST_F(ImageStrip, DisabledAndInactive32BitImagesBlendAtTheirConstantAlphas)
{
    CVizoToolBarImages list;
    ASSERT_TRUE(list.Load(201)); // image 0: opaque red
    // Set before the derived image is made and before the draws, which depend on it.
    VIZOGetVisualManager()->m_bFadeInactiveImage = TRUE;
    list.SetAlwaysLight();
    ASSERT_TRUE(list.CreateDerivedImage(0));
    const struct {
        const char* name;
        BOOL disabled, inactive, fade;
        int alpha;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, 255},
        {"disabled", TRUE, FALSE, FALSE, 127},
        {"inactive, faded copy selected", FALSE, TRUE, TRUE, 150},
        {"inactive without fading", FALSE, TRUE, FALSE, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20, RGB(255, 255, 255));
        CVizoDrawState ds;
        // The third argument asks for the faded copy. The empty size means no scaling; a later
        // test passes a target size here.
        ASSERT_TRUE(list.PrepareDrawImage(ds, {0, 0}, c.fade));
        EXPECT_EQ(c.fade, list.IsFadedCopySelected());
        ASSERT_TRUE(list.Draw(canvas.dc, 2, 2, 0, FALSE, c.disabled, FALSE, FALSE, c.inactive));
        list.EndDrawImage(ds);
        // Red over white at constant alpha a: red stays 255, the others keep 255 - a of white.
        const int rest = (255 * (255 - c.alpha) + 127) / 255;
        const COLORREF got = canvas.At(5, 5);
        EXPECT_EQ(255, GetRValue(got));
        EXPECT_NEAR(rest, GetGValue(got), 1);
        EXPECT_EQ(GetGValue(got), GetBValue(got)); // blended, not greyed
        // The image starts at (2, 2), so this pixel must stay untouched.
        EXPECT_EQ(RGB(255, 255, 255), canvas.At(1, 1));
    }
}

// The alignment arguments are 1 for centred and 3 for stretched, first across, then down. A
// centred image larger than the rectangle is cut evenly on both sides.
TEST_F(ImageStrip, DrawExAlignsAndCutsTheSource)
{
    CVizoToolBarImages list;
    RowCoded(list);
    Canvas canvas(24, 12, RGB(0, 255, 0));
    // Across, (20 - 16) / 2 = 2 pixels stay free on each side. Down, the image is 6 rows too tall,
    // so 3 are cut at the top and 3 at the bottom.
    ASSERT_TRUE(list.DrawEx(canvas.dc, {0, 0, 20, 10}, 0, 1, 1));
    // x offset 2; rows 3 to 12 of the image fill the 10 rows.
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(1, 0));
    // Red 30 is source row 3, the first one drawn; red 120 on the last target row is row 12.
    EXPECT_EQ(RGB(30, 0, 200), canvas.At(2, 0));
    EXPECT_EQ(RGB(120, 0, 200), canvas.At(17, 9));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(18, 9));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(5, 10));
    const RECT drawn = list.GetLastDrawnRect();
    EXPECT_EQ(2, drawn.left);
    // The right edge is exclusive: the last drawn column is 17.
    EXPECT_EQ(18, drawn.right);

    // Stretching fills the whole rectangle; bad indexes and empty rectangles draw nothing.
    Canvas stretched(32, 32, RGB(0, 255, 0));
    ASSERT_TRUE(list.DrawEx(stretched.dc, {0, 0, 32, 32}, 0, 3, 3));
    EXPECT_EQ(RGB(0, 0, 200), stretched.At(0, 0));
    // Doubled in size, the last target row shows source row 15, hence red 150.
    EXPECT_EQ(RGB(150, 0, 200), stretched.At(31, 31));
    // The list has one image, so index 1 is already past the end. The rectangle on the next line
    // has no width.
    EXPECT_FALSE(list.DrawEx(stretched.dc, {0, 0, 32, 32}, 1));
    EXPECT_FALSE(list.DrawEx(stretched.dc, {5, 5, 5, 9}, 0, 1, 1));
}

TEST_F(ImageStrip, LowColourStatesDrawThroughTheMask)
{
    // Taken from the system and not written as numbers, since the silhouettes are painted in the
    // current system colours.
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Both rounds draw the same disabled image, so the pixels that differ are those of the
    // highlight.
    for (BOOL emboss : {TRUE, FALSE}) {
        SCOPED_TRACE(emboss);
        VIZOGetVisualManager()->m_bEmbossDisabledImage = emboss;
        CVizoToolBarImages list;
        list.SetMapTo3DColors(FALSE);
        ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip8.bmp").c_str()));
        list.SetTransparentColor(RGB(255, 0, 255));
        Canvas canvas(24, 24, RGB(0, 0, 0));
        CVizoDrawState ds;
        ASSERT_TRUE(list.PrepareDrawImage(ds));
        ASSERT_TRUE(list.Draw(canvas.dc, 0, 0, 1, FALSE, TRUE));
        list.EndDrawImage(ds);
        EXPECT_EQ(shadow, canvas.At(5, 5)); // shadow silhouette over the image
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(12, 12)); // the transparent colour stays out
        // The highlight silhouette peeks out one pixel down and right.
        EXPECT_EQ(emboss ? highlight : RGB(0, 0, 0), canvas.At(8, 4));
        // The highlight is shifted by one pixel, so (4, 8) shows that of (3, 7) and (8, 4) that of
        // (7, 3). Both lie just outside the shadow silhouette, which would otherwise cover them.
        EXPECT_EQ(emboss ? highlight : RGB(0, 0, 0), canvas.At(4, 8));
    }
    // Indeterminate: the shadow silhouette, and the light brush over the transparent area.
    {
        CVizoToolBarImages list;
        list.SetMapTo3DColors(FALSE);
        ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip8.bmp").c_str()));
        list.SetTransparentColor(RGB(255, 0, 255));
        Canvas canvas(24, 24, RGB(0, 0, 0));
        CVizoDrawState ds;
        ASSERT_TRUE(list.PrepareDrawImage(ds));
        ASSERT_TRUE(list.Draw(canvas.dc, 0, 0, 1, FALSE, FALSE, TRUE));
        list.EndDrawImage(ds);
        LOGBRUSH light = {};
        ::GetObjectW(VIZOGetGlobalData().m_brLight.GetSafeHandle(), sizeof light, &light);
        EXPECT_EQ(shadow, canvas.At(4, 4));
        // The expected colour is read back from the shared brush, so the test follows whatever
        // colour it was created with.
        EXPECT_EQ(light.lbColor, canvas.At(12, 12));
    }
    // A shadow draws the shadow copy: the theme's base colour at 67 %, at each pixel's alpha.
    {
        // Set before PrepareDrawImage, after which the shadow copy must exist.
        VIZOGetVisualManager()->m_bShadowHighlightedImage = TRUE;
        CVizoToolBarImages list;
        ASSERT_TRUE(list.Load(201));
        Canvas canvas(40, 20, RGB(0, 0, 0));
        CVizoDrawState ds;
        ASSERT_TRUE(list.PrepareDrawImage(ds));
        ASSERT_NE(nullptr, list.GetImageWellShadow());
        ASSERT_TRUE(list.Draw(canvas.dc, 0, 0, 0, FALSE, FALSE, FALSE, TRUE));
        ASSERT_TRUE(list.Draw(canvas.dc, 20, 0, 1, FALSE, FALSE, FALSE, TRUE));
        list.EndDrawImage(ds);
        const COLORREF base = VIZOGetVisualManager()->GetDisabledImageBaseColor();
        // For example, a base channel of 200 gives 200 * 67 / 100 = 134. The second image has
        // alpha 128, so over black it shows 134 * 128 / 255 = 67.
        const COLORREF expected = RGB(GetRValue(base) * 67 / 100, GetGValue(base) * 67 / 100, GetBValue(base) * 67 / 100);
        EXPECT_NEAR(GetRValue(expected), GetRValue(canvas.At(5, 5)), 1);
        EXPECT_NEAR(GetRValue(expected) * 128 / 255, GetRValue(canvas.At(25, 5)), 2);
    }
    // A normal 8-bit image leaves its transparent colour out; 24-bit disabled is greyed.
    CVizoToolBarImages list;
    ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip24.bmp").c_str()));
    list.SetTransparentColor(RGB(255, 0, 255));
    Canvas canvas(20, 20, RGB(0, 0, 255));
    CVizoDrawState ds;
    ASSERT_TRUE(list.PrepareDrawImage(ds));
    ASSERT_TRUE(list.Draw(canvas.dc, 0, 0, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(3, 3));
    // Drawn over the red image of the call before, at the same place, so the grey pixel must have
    // replaced the red one.
    ASSERT_TRUE(list.Draw(canvas.dc, 0, 0, 1, FALSE, TRUE));
    list.EndDrawImage(ds);
    const COLORREF grey = canvas.At(3, 3);
    // Equal channels prove that the pixel is grey; the exact tone is left open.
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
}

// A shared view uses the strip of another list and refuses to load, add or save. The edits after
// it must not move pixels from one cell into another.
TEST_F(ImageStrip, SharedViewsBorrowAndEditsStayInTheirCells)
{
    CVizoToolBarImages list;
    ASSERT_TRUE(list.Load(201));
    {
        // The view ends with this block, so the pixel read after it shows that destroying a view
        // doesn't free the strip.
        CVizoToolBarImages view;
        list.CopyTemp(view);
        EXPECT_TRUE(view.IsShared());
        EXPECT_EQ(list.GetImageWell(), view.GetImageWell());
        EXPECT_FALSE(view.Load(201));
        EXPECT_EQ(-1, view.AddImage(list.GetImageWell()));
        EXPECT_FALSE(view.Save(TempPath("view.png").c_str()));
    }
    EXPECT_EQ((Bgra{0, 0, 255, 255}), PixelOf(list.GetImageWell(), 0, 0)); // still alive

    // Mirroring keeps each image in its own cell.
    CVizoToolBarImages coded;
    RowCoded(coded);
    void* bits = nullptr;
    HBITMAP second = VIZOCreateDib(16, -16, 32, &bits);
    // Byte 3 is the alpha of the first pixel, which is (0, 0) because the bitmap is top-down.
    static_cast<BYTE*>(bits)[3] = 255; // one opaque black pixel at (0, 0)
    ASSERT_EQ(1, coded.AddImage(second));
    ::DeleteObject(second);
    ASSERT_TRUE(coded.Mirror());
    // The pixel was at x 16, the first column of cell 1, and moves to that cell's last column, 16
    // + 15 = 31. Mirroring the strip as a whole would have put it at 15, in the other cell.
    EXPECT_EQ(255, PixelOf(coded.GetImageWell(), 31, 0).a);
    EXPECT_EQ(0, PixelOf(coded.GetImageWell(), 16, 0).a);

    // Appending with centring places a small bitmap in the middle of a cleared cell.
    HBITMAP small = VIZOCreateDib(4, -4, 32, &bits);
    // 4 x 4 pixels of 4 bytes are 64 bytes, all opaque white.
    std::fill_n(static_cast<BYTE*>(bits), 64, BYTE(255));
    ASSERT_EQ(2, coded.AddImage(small, FALSE, TRUE));
    ::DeleteObject(small);
    EXPECT_EQ(0, PixelOf(coded.GetImageWell(), 32 + 5, 5).a);
    // (16 - 4) / 2 = 6, so the small image starts at (6, 6) of the third cell, which begins at x
    // 32.
    EXPECT_EQ(255, PixelOf(coded.GetImageWell(), 32 + 6, 6).a);
}

TEST_F(ImageStrip, WholeListConversions)
{
    // Pixels that already look premultiplied (no colour above alpha) are left
    // alone only when the list is asked to check.
    pngtest::Image img;
    img.width = 1;
    img.height = 1;
    // Red 100 isn't above alpha 128, so the pixel may or may not be premultiplied already; the
    // values alone can't tell.
    img.rows = {100, 0, 0, 128};
    const std::vector<uint8_t> bytes = pngtest::Encode(img);
    const std::wstring path = TempPath("premultiplied.png");
    ASSERT_TRUE(PlatformWriteFileAtomically(path.c_str(), bytes.data(), bytes.size()));
    for (BOOL check : {FALSE, TRUE}) {
        CVizoToolBarImages premultiplied;
        premultiplied.SetAutoCheckPremultiplied(check);
        ASSERT_TRUE(premultiplied.LoadFromFile(path.c_str()));
        // Without the check the red is multiplied again: 100 * 128 / 255 is about 50.
        EXPECT_EQ(check ? 100 : 50, PixelOf(premultiplied.GetImageWell(), 0, 0).r) << check;
    }
    std::remove(PlatformNativePath(path.c_str()).c_str());
    // To 32 bits: the transparent colour becomes alpha 0 and the list has none left.
    CVizoToolBarImages list;
    ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip24.bmp").c_str()));
    list.SetTransparentColor(RGB(255, 0, 255));
    ASSERT_TRUE(list.ConvertTo32Bits());
    EXPECT_EQ(32, list.GetBitsPerPixel());
    EXPECT_EQ(static_cast<COLORREF>(-1), list.GetTransparentColor());
    EXPECT_EQ((Bgra{0, 0, 0, 0}), PixelOf(list.GetImageWell(), 0, 0));
    EXPECT_EQ((Bgra{0, 0, 255, 255}), PixelOf(list.GetImageWell(), 20, 5));

    // White form: light pixels vanish, others become white at their alpha.
    ASSERT_TRUE(list.SimplifyToWhite());
    EXPECT_EQ((Bgra{0, 0, 0, 0}), PixelOf(list.GetImageWell(), 5, 5)); // the light face grey
    EXPECT_EQ((Bgra{255, 255, 255, 255}), PixelOf(list.GetImageWell(), 20, 5));

    // Grey images keep alpha and are re-applied after a reload.
    CVizoToolBarImages grey;
    ASSERT_TRUE(grey.Load(201));
    ASSERT_TRUE(grey.GrayImages(100));
    // x 19 lies in the second image, the half-transparent red one. Its alpha must stay 128 while
    // red and green become equal.
    Bgra p = PixelOf(grey.GetImageWell(), 16 + 3, 3);
    EXPECT_EQ(128, p.a);
    EXPECT_EQ(p.r, p.g);
    grey.OnSysColorChange();
    EXPECT_TRUE(grey.IsGray());
    p = PixelOf(grey.GetImageWell(), 3, 3);
    // The images have been loaded again by now; without the second greying this pixel would be
    // pure red and its channels would differ.
    EXPECT_EQ(p.r, p.b);

    // Right-to-left lists mirror appended images within their cells.
    CVizoToolBarImages::EnableRTL();
    CVizoToolBarImages rtl;
    rtl.SetImageSize({16, 16});
    void* bits = nullptr;
    HBITMAP cell = VIZOCreateDib(16, -16, 32, &bits);
    static_cast<BYTE*>(bits)[3] = 255; // (0, 0) opaque
    // Mirroring happens while the image is added: the opaque pixel goes from x 0 to x 15.
    ASSERT_EQ(0, rtl.AddImage(cell));
    ::DeleteObject(cell);
    EXPECT_EQ(255, PixelOf(rtl.GetImageWell(), 15, 0).a);
    EXPECT_EQ(0, PixelOf(rtl.GetImageWell(), 0, 0).a);
}

// The strip goes out to an image list and comes back, and count, cell size and alpha must survive
// the trip.
TEST_F(ImageStrip, IconsAndImageListsRoundTrip)
{
    CVizoToolBarImages list;
    ASSERT_TRUE(list.Load(201));
    CImageList exported;
    ASSERT_TRUE(list.ExportToImageList(exported));
    EXPECT_EQ(3, exported.GetImageCount());
    // The icon belongs to the caller, who destroys it. Image 2 is the last one, so asking for 3
    // gives null.
    HICON icon = list.ExtractIcon(2);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(nullptr, list.ExtractIcon(3));

    CVizoToolBarImages rebuilt;
    ASSERT_TRUE(rebuilt.CreateFromImageList(exported));
    EXPECT_EQ(3, rebuilt.GetCount());
    EXPECT_EQ(16, rebuilt.GetImageSize().cx);
    EXPECT_EQ(15, rebuilt.GetImageSize().cy);
    // The blue image keeps its transparent border and opaque middle.
    EXPECT_EQ(0, PixelOf(rebuilt.GetImageWell(), 32, 0).a);
    EXPECT_EQ((Bgra{255, 0, 0, 255}), PixelOf(rebuilt.GetImageWell(), 32 + 7, 7));

    HICON white = list.ExtractWhiteIcon(2);
    EXPECT_NE(nullptr, white);
    ::DestroyIcon(white);
    ::DestroyIcon(icon);

    // A region of every pixel not of the given colour.
    HRGN region = CVizoToolBarImages::CreateRegionFromImage(list.GetImageWell(), RGB(0, 0, 0));
    // The region compares colours without looking at alpha, so the transparent pixels are left out
    // because they are stored as black. The caller deletes the region.
    ASSERT_NE(nullptr, region);
    EXPECT_TRUE(::PtInRegion(region, 5, 5));
    EXPECT_FALSE(::PtInRegion(region, 32, 0)); // transparent black
    EXPECT_TRUE(::PtInRegion(region, 32 + 7, 7));
    ::DeleteObject(region);
}

// The count comes from the width alone, 32 / 16 = 2, while the bitmap has just 2 of the 16 rows a
// cell needs. Scaling would have to read rows that don't exist, so it is refused and size and
// scale stay.
TEST_F(ImageStrip, ScalingRefusesCellsLargerThanTheBitmap)
{
    // A file of 2-pixel rows read as 16 x 16 images (found by the BMP corpus).
    CVizoToolBarImages list;
    void* bits = nullptr;
    ASSERT_TRUE(list.AttachBitmap(VIZOCreateDib(32, 2, 32, &bits), {16, 16}));
    EXPECT_EQ(2, list.GetCount());
    EXPECT_FALSE(list.SmoothResize(1.5));
    EXPECT_EQ(16, list.GetImageSize().cx);
    EXPECT_EQ(1.0, list.GetScale());
}

// The images come from a copy of the data file, because the file has to disappear between scaling
// and the colour change.
TEST_F(ImageStrip, AColourChangeWithoutItsFileStillUnscalesThePixels)
{
    std::vector<BYTE> bytes;
    ASSERT_TRUE(PlatformReadWholeFile(Wide(kData + "strip32.png").c_str(), bytes));
    const std::wstring path = TempPath("gone.png");
    ASSERT_TRUE(PlatformWriteFileAtomically(path.c_str(), bytes.data(), bytes.size()));
    CVizoToolBarImages list;
    ASSERT_TRUE(list.LoadFromFile(path.c_str()));
    // Makes the cells 32 x 30 while the file still exists.
    ASSERT_TRUE(list.SmoothResize(2.0));
    std::remove(PlatformNativePath(path.c_str()).c_str());
    list.OnSysColorChange(); // the reload fails
    EXPECT_EQ(16, list.GetImageSize().cx);
    EXPECT_EQ(3, list.GetCount());
    BITMAP bm = {};
    ::GetObjectW(list.GetImageWell(), sizeof bm, &bm);
    // The pixels must shrink along with the recorded size: 3 cells of 16 are 48 columns. The
    // height is compared without its sign, so either row order will do.
    EXPECT_EQ(48, bm.bmWidth);
    EXPECT_EQ(15, std::abs(bm.bmHeight));
}

TEST_F(ImageStrip, BareFileNamesAreFoundBesideTheProgramAndStretchingKeysOutTheFace)
{
    wchar_t module[1024] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, module, 1024);
    std::wstring folder(module, n);
    // The + 1 keeps the separator. If there were none, npos + 1 wraps to 0 and the folder becomes
    // empty.
    folder = folder.substr(0, folder.find_last_of(L"\\/") + 1);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(PlatformReadWholeFile(Wide(kData + "strip24.bmp").c_str(), bytes));
    const std::wstring name = L"lumbr_beside_" + std::to_wstring(::getpid()) + L".bmp";
    ASSERT_TRUE(PlatformWriteFileAtomically((folder + name).c_str(), bytes.data(), bytes.size()));
    CVizoToolBarImages list;
    EXPECT_TRUE(list.LoadFromFile(name.c_str()));
    // The list stores the full path it found, not the bare name it was given.
    EXPECT_EQ(folder + name, list.GetImagesFilePath());
    std::remove(PlatformNativePath((folder + name).c_str()).c_str());

    // No transparent colour: a stretched draw leaves out the face colour (image 0 is all face).
    Canvas canvas(80, 40, RGB(0, 0, 255));
    CVizoDrawState ds;
    // The size is that of the drawn image, so the 16 x 15 cells are doubled.
    ASSERT_TRUE(list.PrepareDrawImage(ds, {32, 30}));
    ASSERT_TRUE(list.Draw(canvas.dc, 0, 0, 0));
    ASSERT_TRUE(list.Draw(canvas.dc, 40, 0, 1));
    list.EndDrawImage(ds);
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(10, 10));
    // The second image covers x 40 to 71: 60 lies inside, 75 outside.
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(60, 20));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(75, 20)); // outside the 32-pixel destination
}

TEST_F(ImageStrip, ShadowSilhouettesKeepTheShadowColourOverAnyBackground)
{
    // No shadow copy: a shadow falls to the mask path, composed over the transparent colour.
    CVizoToolBarImages list;
    list.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(list.LoadFromFile(Wide(kData + "strip8.bmp").c_str()));
    list.SetTransparentColor(RGB(255, 0, 255));
    // Black, white and a mixed colour: a silhouette that let any of the background through would
    // differ on at least one of them.
    for (COLORREF background : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 128, 255)}) {
        Canvas canvas(20, 20, background);
        CVizoDrawState ds;
        ASSERT_TRUE(list.PrepareDrawImage(ds));
        // The theme's shadow flag is off here, so no shadow copy is used.
        ASSERT_TRUE(list.Draw(canvas.dc, 0, 0, 0, FALSE, FALSE, FALSE, TRUE));
        list.EndDrawImage(ds);
        EXPECT_EQ(list.GetShadowColor(), canvas.At(4, 4));
        // This pixel has the transparent colour, so the background must show through unchanged.
        EXPECT_EQ(background, canvas.At(12, 12));
    }
}
