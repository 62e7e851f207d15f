// Icons and image lists: masks from a colour key or a mask bitmap, drawing
// styles (transparent, background colour, selected blend, per-pixel alpha),
// removal, icons taken out and drawn.
#include "GdiTestSupport.h"
#include "WinControls.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;

// Two 4x4 images side by side: image 0 red, image 1 blue; the top-left
// pixel of each is magenta (the key colour).
HBITMAP MakeStrip()
{
    // With no initial bits the contents are undefined, so the loops below set every pixel before
    // the key pixels are put on top.
    HBITMAP bm = CreateBitmap(8, 4, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            SetPixel(dc, x, y, x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    SetPixel(dc, 0, 0, RGB(255, 0, 255));
    SetPixel(dc, 4, 0, RGB(255, 0, 255));
    // A bitmap can be selected into only one DC at a time, so it is taken out before it is handed
    // over. The caller owns it and deletes it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bm;
}

} // namespace

// Follows one list through its life: both images are added in a single call, drawn in each style,
// shifted down by a removal, and finally destroyed. Later steps depend on the indices and the
// background colour left by earlier ones.
TEST(ImageList, AddMaskedAndDrawTransparentOrOnTheBackgroundColour)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 0, 1);
    ASSERT_NE(list, nullptr);
    HBITMAP strip = MakeStrip();
    // The strip is cut by the list's image width, so 8 pixels make two images and the return value
    // is the index of the first. The list keeps its own copy, so the strip can be deleted right
    // after.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
    DeleteObject(strip);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);

    CTestCanvas c(8, 4, 0x00FF00);
    EXPECT_TRUE(ImageList_Draw(list, 1, c.Dc(), 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(c.Rgb(0, 0), 0x00FF00u) << "key colour left the destination";
    EXPECT_EQ(c.Rgb(1, 0), 0x0000FFu);
    EXPECT_EQ(c.Rgb(4, 0), 0x00FF00u) << "nothing outside the image";

    // A new list has no background colour, and ILD_NORMAL then draws transparently. Only after
    // this call does the same style fill the masked pixels.
    ImageList_SetBkColor(list, RGB(255, 255, 255));
    ImageList_Draw(list, 0, c.Dc(), 4, 0, ILD_NORMAL);
    EXPECT_EQ(c.Rgb(4, 0), 0xFFFFFFu) << "masked pixels take the list's background colour";
    EXPECT_EQ(c.Rgb(5, 0), 0xFF0000u);

    // Selected: half the highlight colour.
    const std::uint32_t hi = Px(GetSysColor(COLOR_HIGHLIGHT));
    ImageList_Draw(list, 0, c.Dc(), 0, 0, ILD_TRANSPARENT | ILD_SELECTED);
    // Each channel is (image * 128 + highlight * 128) >> 8. The image is pure red, so only red has
    // an image term. A highlight channel of 120 would give 187 in red, but 60 in green or blue.
    const std::uint32_t expected = (((0xFF * 128 + ((hi >> 16) & 0xFF) * 128) >> 8) << 16) | ((((hi >> 8) & 0xFF) * 128 >> 8) << 8) | (((hi & 0xFF) * 128) >> 8);
    EXPECT_EQ(c.Rgb(1, 1), expected);

    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
    // Image 1 occupies columns 4 to 8 of the list's shared bitmap, which shows that images are
    // stored side by side.
    EXPECT_EQ(info.rcImage.left, 4);
    EXPECT_EQ(info.rcImage.right, 8);
    EXPECT_NE(info.hbmMask, nullptr);

    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    // Clears what the earlier draws left, so the blue found below can only come from the draw that
    // follows.
    c.Fill(0);
    ImageList_Draw(list, 0, c.Dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(c.Rgb(1, 1), 0x0000FFu) << "the blue image moved to index 0";
    EXPECT_FALSE(ImageList_Draw(list, 1, c.Dc(), 0, 0, ILD_NORMAL));
    EXPECT_TRUE(ImageList_RemoveAll(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list)) << "stale handle";
}

// Covers the per-pixel alpha path. No mask is passed although the list has one, so the result must
// come from the alpha channel alone.
TEST(ImageList, ThirtyTwoBitImagesBlendByTheirAlpha)
{
    HIMAGELIST list = ImageList_Create(1, 1, ILC_COLOR32 | ILC_MASK, 0, 1);
    CTestCanvas src(1, 1, 0x80FF0000); // straight alpha: half red
    ASSERT_EQ(ImageList_Add(list, src.Bitmap(), nullptr), 0);
    CTestCanvas dst(1, 1, 0x000000FF);
    ImageList_Draw(list, 0, dst.Dc(), 0, 0, ILD_NORMAL);
    // Source alpha 0x80 is 128 of 255, so red becomes 255 * 128 / 255 = 0x80 and the blue
    // underneath keeps 255 * 127 / 255 = 0x7F.
    EXPECT_EQ(dst.Rgb(0, 0), 0x80007Fu);
    ImageList_Destroy(list);
}

// Takes one icon from two bitmaps through drawing, stretching, reading back, and a round trip
// through an image list. The transparent pixel has to survive each of the drawing steps.
TEST(ImageList, IconsFromMaskAndColourBitmaps)
{
    // 2x1: pixel 0 opaque green, pixel 1 transparent (mask 1, colour black).
    HBITMAP color = CreateBitmap(2, 1, 1, 32, nullptr);
    // A monochrome row is padded to two bytes and the leftmost pixel is the highest bit. 0x40 is
    // 01000000, so pixel 0 is opaque and pixel 1 transparent.
    const BYTE maskBits[2] = {0x40, 0};
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, maskBits);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, color);
        SetPixel(dc, 0, 0, RGB(0, 255, 0));
        // Where the mask is 1 the colour is XORed with the destination, so it has to be black to
        // leave the background unchanged.
        SetPixel(dc, 1, 0, RGB(0, 0, 0));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ICONINFO ii{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(color); // the icon keeps copies
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    CTestCanvas c(4, 1, 0x123456);
    // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, here 2x1.
    EXPECT_TRUE(DrawIconEx(c.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(c.Rgb(0, 0), 0x00FF00u);
    EXPECT_EQ(c.Rgb(1, 0), 0x123456u);
    // Stretched to 4x1: each icon pixel twice.
    EXPECT_TRUE(DrawIconEx(c.Dc(), 0, 0, icon, 4, 1, 0, nullptr, DI_NORMAL));
    // Column 1 showed the background at natural size and is green now, because columns 0 and 1
    // both come from icon pixel 0.
    EXPECT_EQ(c.Rgb(1, 0), 0x00FF00u);
    EXPECT_EQ(c.Rgb(3, 0), 0x123456u);

    ICONINFO out{};
    // GetIconInfo makes new bitmaps for the caller, so both are deleted here and the icon stays
    // usable.
    ASSERT_TRUE(GetIconInfo(icon, &out));
    BITMAP bm{};
    GetObjectW(out.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    DeleteObject(out.hbmColor);
    DeleteObject(out.hbmMask);

    // Into an image list and out again as an icon.
    HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR24 | ILC_MASK, 0, 1);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
    HICON again = ImageList_GetIcon(list, 0, ILD_NORMAL);
    CTestCanvas c2(2, 1, 0x123456);
    DrawIcon(c2.Dc(), 0, 0, again);
    EXPECT_EQ(c2.Rgb(0, 0), 0x00FF00u);
    EXPECT_EQ(c2.Rgb(1, 0), 0x123456u);
    EXPECT_TRUE(DestroyIcon(again));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(c2.Dc(), 0, 0, icon)) << "destroyed";
    ImageList_Destroy(list);
}

// Checks both decoders that take raw bytes, first for pixel layout and then for refusing input
// that ends before its contents do.
TEST(ImageList, BitmapsAndIconsFromPngAndPackedDibBytes)
{
    // A 2x1 PNG: opaque red, fully transparent.
    const std::uint32_t pixels[2] = {0xFFFF0000u, 0x00000000u};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> png(1024);
    png_alloc_size_t size = png.size();
    // The size goes in as the buffer's capacity and comes back as the bytes written, so half of
    // it, used further down, really cuts the file. A row stride of 0 means tightly packed rows.
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr));
    HBITMAP bm = PlatformCreateBitmapFromPng(png.data(), size);
    ASSERT_NE(bm, nullptr);
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a bitmap made as a DIB section, so the returned
    // size proves the kind of bitmap and that its bits can be read directly.
    ASSERT_EQ(GetObjectW(bm, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBmih.biHeight, -1) << "top-down";
    EXPECT_EQ(static_cast<std::uint32_t*>(ds.dsBm.bmBits)[0], 0xFFFF0000u) << "straight alpha, BGRA";
    HICON icon = PlatformCreateIconFromBitmap(bm);
    CTestCanvas c(2, 1, 0x0000FF);
    DrawIconEx(c.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.Rgb(0, 0), 0xFF0000u);
    EXPECT_EQ(c.Rgb(1, 0), 0x0000FFu);
    DestroyIcon(icon);
    DeleteObject(bm);
    EXPECT_EQ(PlatformCreateBitmapFromPng(png.data(), size / 2), nullptr) << "truncated";

    // A packed 8-bit DIB, 1x2, bottom-up, two palette entries.
    struct {
        // A packed DIB is header, palette and rows with no gaps, each row padded to four bytes: 40
        // + 8 + 8 = 56 bytes.
        BITMAPINFOHEADER h;
        RGBQUAD colors[2];
        BYTE rows[2][4];
    } dib{};
    dib.h.biSize = sizeof(BITMAPINFOHEADER);
    dib.h.biWidth = 1;
    dib.h.biHeight = 2;
    dib.h.biPlanes = 1;
    dib.h.biBitCount = 8;
    dib.h.biClrUsed = 2;
    // The order is blue, green, red, so this entry is green. Entry 0 stays black and colours the
    // top pixel, whose index is left at 0.
    dib.colors[1] = RGBQUAD{0, 255, 0, 0};
    dib.rows[0][0] = 1; // bottom row green
    HBITMAP packed = PlatformCreateBitmapFromPackedDib(&dib, sizeof(dib));
    ASSERT_NE(packed, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, packed);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(packed);
    EXPECT_EQ(PlatformCreateBitmapFromPackedDib(&dib, sizeof(dib) - 1), nullptr) << "bits cut short";
    // Eight bits can address only 256 colours, so 300 is out of range. A full table takes 1024
    // bytes, far more than the 56 given.
    dib.h.biClrUsed = 300;
    dib.h.biBitCount = 8;
    EXPECT_EQ(PlatformCreateBitmapFromPackedDib(&dib, sizeof(dib)), nullptr) << "a bad colour count means the full table, which the data does not hold";
}

namespace {

// Appends the low byte first, as BMP and ICO files store numbers: 0x1234 becomes 34 12. The tests
// build their files field by field with this and Put32, so padding and host byte order play no
// part.
void Put16(std::vector<BYTE>& b, unsigned v)
{
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}

void Put32(std::vector<BYTE>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The process id in the name keeps test processes running at the same time apart. The stream is a
// temporary, so the file is closed and complete before the path is returned. The caller removes
// it.
std::filesystem::path WriteTemp(const char* name, const std::vector<BYTE>& bytes)
{
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

// Writes small files byte by byte and loads them through LoadImage, so each number below has to
// match the file format's layout exactly.
TEST(ImageList, LoadImageReadsBmpAndIcoFilesAndMaps3dGreys)
{
    // A 2x1 24-bit BMP: button-face grey and red.
    std::vector<BYTE> bmp{'B', 'M'};
    // Total size: a 14-byte file header, a 40-byte info header and one 8-byte row, 62 in all. The
    // pixel offset two fields on is 54 for the same reason.
    Put32(bmp, 14 + 40 + 8);
    Put32(bmp, 0);
    Put32(bmp, 14 + 40);
    Put32(bmp, 40);
    Put32(bmp, 2);
    Put32(bmp, 1);
    Put16(bmp, 1);
    Put16(bmp, 24);
    // The remaining header fields: compression, image size, two resolutions and two colour counts.
    // Zero is valid for all of them in an uncompressed image.
    for (int i = 0; i < 6; ++i)
        Put32(bmp, 0);
    // Pixels are stored blue, green, red. Two of them take 6 bytes, and the last two bytes pad the
    // row to a multiple of four.
    const BYTE row[8] = {0xC0, 0xC0, 0xC0, 0x00, 0x00, 0xFF, 0, 0};
    bmp.insert(bmp.end(), row, row + 8);
    const auto bmpPath = WriteTemp("map.bmp", bmp);
    HBITMAP bm = static_cast<HBITMAP>(LoadImageW(nullptr, bmpPath.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_3DFACE) & 0xFFFFFF);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);

    // A 1x1 32-bit icon file: opaque green, AND mask 0.
    std::vector<BYTE> ico;
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, 1);
    // The image is a 40-byte header, one 4-byte pixel and one mask row, which takes 4 bytes even
    // for a single pixel because rows are padded.
    const std::uint32_t imageSize = 40 + 4 + 4;
    ico.push_back(1);
    ico.push_back(1);
    ico.push_back(0);
    ico.push_back(0);
    Put16(ico, 1);
    Put16(ico, 32);
    Put32(ico, imageSize);
    // The image starts after the 6-byte directory header and its single 16-byte entry, at offset
    // 22.
    Put32(ico, 6 + 16);
    Put32(ico, 40);
    Put32(ico, 1);
    Put32(ico, 2); // colour and mask
    Put16(ico, 1);
    Put16(ico, 32);
    for (int i = 0; i < 6; ++i)
        Put32(ico, 0);
    Put32(ico, 0xFF00FF00u);
    Put32(ico, 0);
    const auto icoPath = WriteTemp("one.ico", ico);
    HICON icon = static_cast<HICON>(LoadImageW(nullptr, icoPath.wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    CTestCanvas c(1, 1, 0x0000FF);
    DrawIconEx(c.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.Rgb(0, 0), 0x00FF00u);
    DestroyIcon(icon);
    // Drops the 4 mask bytes and half of the colour pixel, while the directory entry still
    // promises 48 bytes.
    ico.resize(ico.size() - 6);
    const auto cut = WriteTemp("cut.ico", ico);
    EXPECT_EQ(LoadImageW(nullptr, cut.wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr) << "image cut short";
    std::filesystem::remove(bmpPath);
    std::filesystem::remove(icoPath);
    std::filesystem::remove(cut);
}

// A PNG icon wider or taller than 1024 pixels is refused before it is
// decoded, as a DIB icon is: a few bytes must not become gigabytes.
TEST(ImageList, PngIconsAreAtMost1024PixelsASide)
{
    // Encodes in two passes: a null buffer makes libpng report the size it needs, then the second
    // call fills a buffer of that size. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    auto pngOf = [](png_uint_32 width, png_uint_32 height) {
        std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF336699u);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_BGRA;
        png_alloc_size_t size = 0;
        EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
        std::vector<BYTE> png(size);
        EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
        png.resize(size);
        return png;
    };
    // One case sits exactly on the limit and the others are one pixel over it, once in each
    // direction. The other side stays tiny, so refusal cannot come from the total size.
    const struct {
        png_uint_32 width, height;
        bool loads;
    } cases[] = {{1024, 2, true}, {1025, 1, false}, {1, 1025, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<BYTE> png = pngOf(c.width, c.height);
        // Zero width and height without LR_DEFAULTSIZE keep the image's own size, which the width
        // check further down relies on.
        HICON fromBytes = CreateIconFromResourceEx(png.data(), static_cast<DWORD>(png.size()), TRUE, 0x30000, 0, 0, 0);
        EXPECT_EQ(fromBytes != nullptr, c.loads);
        const auto path = WriteTemp("big.png", png);
        // The file is a bare PNG with no icon directory around it, so this also covers loading one
        // directly as an icon.
        HANDLE fromFile = LoadImageW(nullptr, path.wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
        EXPECT_EQ(fromFile != nullptr, c.loads);
        ICONINFO info{};
        if (fromBytes && GetIconInfo(fromBytes, &info)) {
            BITMAP bm{};
            GetObjectW(info.hbmColor, sizeof bm, &bm);
            EXPECT_EQ(bm.bmWidth, static_cast<LONG>(c.width));
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        DestroyIcon(fromBytes);
        DestroyIcon(static_cast<HICON>(fromFile));
        std::filesystem::remove(path);
    }
}

// Computes the expected pixel for each alpha value on its own and compares all four channels
// exactly, so an error of one in rounding is enough to fail.
TEST(ImageList, AlphaIconsRoundOnceForEveryAlphaValue)
{
    // A 16x16 icon holding every alpha value once, drawn over a ground with
    // its own alpha, at an odd column so rows split into groups of four
    // and a tail: colour (s*a + d*(255 - a)) / 255 rounded once, alpha
    // a + d*(255 - a) / 255.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 16;
    // A negative height puts the top row first, so entry i of the bits is the pixel at column i %
    // 16, row i / 16. The check loop below uses the same mapping.
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(color, nullptr);
    // Points into the bitmap's own memory. The expected values are read from here after the
    // drawing, so the bitmap must not be deleted until the loop is done.
    auto* px = static_cast<std::uint32_t*>(bits);
    // Alpha equals the index, and the other channels change at different rates so that swapped
    // channels show up. Entry 2 is 0x020E1FFD.
    for (std::uint32_t i = 0; i < 256; ++i)
        px[i] = i << 24 | ((i * 7) & 0xFF) << 16 | ((i * 13 + 5) & 0xFF) << 8 | ((255 - i) & 0xFF);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    constexpr std::uint32_t kGround = 0x60A05010u;
    CTestCanvas c(19, 16, kGround);
    ASSERT_TRUE(DrawIconEx(c.Dc(), 1, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    // Adding 127 before the division rounds to the nearest value. For entry 2, blue is (253 * 2 +
    // 16 * 253 + 127) / 255 = 18.
    auto lerp = [](std::uint32_t s, std::uint32_t d, std::uint32_t a) { return (s * a + d * (255 - a) + 127) / 255; };
    for (std::uint32_t i = 0; i < 256; ++i) {
        const std::uint32_t s = px[i], a = i;
        // The ground's alpha is scaled by what the icon leaves uncovered and added to the icon's
        // own. Alpha 2 gives 2 + 95 = 97, alpha 0 keeps 0x60, and 255 stays 255.
        std::uint32_t want = (a + (0x60 * (255 - a) + 127) / 255) << 24;
        for (int k = 0; k < 24; k += 8)
            want |= lerp((s >> k) & 0xFF, (kGround >> k) & 0xFF, a) << k;
        ASSERT_EQ(c.At(1 + static_cast<int>(i % 16), static_cast<int>(i / 16)), want) << "alpha " << a;
    }
    // The icon covers columns 1 to 16, so the columns next to it on both sides must keep the
    // ground, including its alpha. Drawing that ran past the end of a row would show here.
    EXPECT_EQ(c.At(0, 5), kGround);
    EXPECT_EQ(c.At(17, 5), kGround);
    DestroyIcon(icon);
    DeleteObject(color);
    DeleteObject(mask);
}
