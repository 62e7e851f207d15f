// The clipboard owns the bitmaps it is given and deletes each it drops.
#include "WinGdi.h"
#include "WinUser.h"
#include "HeadlessBackend.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

// GetObjectW fills a BITMAP and returns its size for a live bitmap; after DeleteObject the handle
// is no longer valid and the sizes do not match.
bool Alive(HBITMAP bitmap)
{
    BITMAP bm{};
    return GetObjectW(bitmap, sizeof bm, &bm) == static_cast<int>(sizeof bm);
}

} // namespace

TEST(Clipboard, BitmapsItDropsAreDeleted)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Drops whatever the clipboard still holds, so that the test starts from a known state.
    ASSERT_TRUE(EmptyClipboard());
    HBITMAP first = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_TRUE(Alive(first) && Alive(second));

    // From here on the clipboard owns the bitmap, which is why this test never calls DeleteObject
    // itself.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, first), first);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), first);
    // Replacing a bitmap by itself must not run the deletion of the old one, or the clipboard
    // would be left holding a dead handle.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, first), first); // the same again keeps it
    EXPECT_TRUE(Alive(first));
    // Replaced: the first goes.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, second), second);
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
    // Emptied: the second goes, and memory blocks still go through GlobalFree.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
    ASSERT_NE(text, nullptr);
    // The block must hold a terminated string to count as CF_UNICODETEXT; a leading zero makes it
    // an empty one.
    static_cast<wchar_t*>(GlobalLock(text))[0] = 0;
    GlobalUnlock(text);
    SetClipboardData(CF_UNICODETEXT, text);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(Alive(second));
    // GlobalSize returns 0 for a handle that is no longer valid, which shows the block was freed.
    EXPECT_EQ(GlobalSize(text), 0u);
    EXPECT_TRUE(CloseClipboard());
}

// Pictures leave the process as PNG and come back as 32-bit DIB sections;
// a picture over 4,096 pixels a side, or no picture at all, is refused.
TEST(Clipboard, BitmapsTravelAsPngAndComeBackAsDibSections)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 3;
    // A negative height makes the rows top-down, so pixels[] lists the top row first and
    // pixels[5], the grey one, is (2, 1).
    bmi.bmiHeader.biHeight = -2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP source = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(source, nullptr);
    const DWORD pixels[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u};
    std::copy(std::begin(pixels), std::end(pixels), static_cast<DWORD*>(pBits));

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_BITMAP, source);
    // The formats offered to other programs are read after the clipboard is closed.
    ASSERT_TRUE(CloseClipboard());
    auto* backend = PlatformGetHeadlessBackend();
    ASSERT_NE(backend, nullptr);
    std::string png;
    // The bytes are copied out into png because the next call on the backend replaces the
    // clipboard's contents.
    for (const auto& [target, bytes] : backend->GetOfferedClipboardFormats())
        if (target == "image/png")
            png = bytes;
    ASSERT_FALSE(png.empty()) << "CF_BITMAP is offered as image/png";

    // Another program's PNG: read into a DIB section of the same pixels.
    backend->TakeClipboardFormatsFromOtherProgram({{"image/png", png}});
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    auto pasted = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(pasted, nullptr);
    DIBSECTION ds{};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for a plain bitmap it returns
    // the smaller BITMAP size.
    ASSERT_EQ(GetObjectW(pasted, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidth, 3);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, pasted);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(128, 128, 128));
    // The pasted bitmap is only taken out of the DC, not deleted: it belongs to the clipboard.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(CloseClipboard());

    // 4,096 pixels a side are taken, 4,097 refused; a damaged picture gives
    // nothing.
    auto line = [](int cx) {
        // Makes a picture one pixel high and cx wide, returns its PNG bytes and frees the bitmap.
        HBITMAP h = CreateBitmap(cx, 1, 1, 32, nullptr);
        std::string bytes = PlatformClipboardBitmapToPng(h);
        DeleteObject(h);
        return bytes;
    };
    HBITMAP hMost = PlatformClipboardPngToBitmap(line(4096));
    EXPECT_NE(hMost, nullptr);
    DeleteObject(hMost);
    const std::string wide = line(4097);
    // Writing the wide picture succeeds, so the refusal that follows comes from the size limit on
    // reading.
    ASSERT_FALSE(wide.empty());
    EXPECT_EQ(PlatformClipboardPngToBitmap(wide), nullptr);
    EXPECT_EQ(PlatformClipboardPngToBitmap(png.substr(0, png.size() / 2)), nullptr);
    EXPECT_EQ(PlatformClipboardPngToBitmap(""), nullptr);
    // The same limit has to hold when the picture arrives through the clipboard and not by a
    // direct call.
    backend->TakeClipboardFormatsFromOtherProgram({{"image/png", wide}});
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    EXPECT_TRUE(CloseClipboard());
    // Leaves no foreign formats behind for the tests that follow.
    backend->TakeClipboardFormatsFromOtherProgram({});
}

// In this process a bitmap also answers as a DIB and a DIB as a bitmap; a
// picture put only as a DIB still leaves as PNG; damaged DIBs give nothing.
TEST(Clipboard, BitmapsAndDibsStandInForEachOther)
{
    HBITMAP source = CreateBitmap(3, 2, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, source);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SetPixel(dc, 2, 1, RGB(0, 0, 255));
    // The bitmap leaves the DC before the clipboard takes it over.
    SelectObject(dc, old);

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_BITMAP, source);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    // Only CF_BITMAP was put, so this DIB is made from it on request; the handle stays the
    // clipboard's.
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* p = static_cast<const BYTE*>(GlobalLock(dib));
    ASSERT_NE(p, nullptr);
    const auto* bih = reinterpret_cast<const BITMAPINFOHEADER*>(p);
    EXPECT_EQ(bih->biSize, 40u);
    EXPECT_EQ(bih->biWidth, 3);
    EXPECT_EQ(bih->biHeight, 2) << "bottom-up";
    EXPECT_EQ(bih->biBitCount, 32);
    // A 32-bit BI_RGB DIB has neither palette nor masks, so the pixels start right after the
    // 40-byte header.
    const auto* rows = reinterpret_cast<const DWORD*>(p + 40);
    // With three pixels a row, rows[3] starts the second row in memory, which is the picture's
    // top-left pixel; rows[2] ends the first, its bottom-right one. The mask drops the unused top
    // byte.
    EXPECT_EQ(rows[3] & 0xFFFFFF, 0xFF0000u) << "the top row comes last";
    EXPECT_EQ(rows[2] & 0xFFFFFF, 0x0000FFu);
    GlobalUnlock(dib);
    EXPECT_TRUE(CloseClipboard());

    // A DIB alone: a bitmap here, PNG for other programs.
    auto* backend = PlatformGetHeadlessBackend();
    ASSERT_NE(backend, nullptr);
    // The copy has to be made before EmptyClipboard below, which frees dib along with everything
    // else the clipboard owns.
    const SIZE_T n = GlobalSize(dib);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(GlobalLock(copy), GlobalLock(dib), n);
    GlobalUnlock(copy);
    GlobalUnlock(dib);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_DIB, copy);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 255));
    SelectObject(dc, old);
    EXPECT_TRUE(CloseClipboard());
    bool offered = false;
    // The rfind at position 0 tests that the bytes begin with the PNG signature.
    for (const auto& [target, bytes] : backend->GetOfferedClipboardFormats())
        offered = offered || (target == "image/png" && bytes.rfind("\x89PNG", 0) == 0);
    EXPECT_TRUE(offered);

    // Headers that lie about their size, depth or compression are refused.
    struct Bad {
        const char* what;
        LONG cx, cy;
        WORD bits;
        DWORD compression;
        // Bytes allocated after the header. A true 3 x 2 picture of 32 bits needs 24, and 5000 x 1
        // needs 20000, so apart from the first case the data is long enough and the header field
        // alone must cause the refusal.
        size_t pixelBytes;
    } bad[] = {
        {"rows missing", 3, 2, 32, BI_RGB, 8},
        {"zero width", 0, 2, 32, BI_RGB, 24},
        {"too wide", 5000, 1, 32, BI_RGB, 20000},
        {"8 bits", 3, 2, 8, BI_RGB, 24},
        {"compressed", 3, 2, 32, 1, 24},
    };
    for (const Bad& b : bad) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 40 + b.pixelBytes);
        auto* q = static_cast<BITMAPINFOHEADER*>(GlobalLock(h));
        std::memset(q, 0, 40 + b.pixelBytes);
        q->biSize = 40;
        q->biWidth = b.cx;
        q->biHeight = b.cy;
        q->biPlanes = 1;
        q->biBitCount = b.bits;
        q->biCompression = b.compression;
        GlobalUnlock(h);
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(EmptyClipboard());
        // The clipboard takes the block even though its header is bad; the refusal comes when a
        // bitmap is asked for. The next round's EmptyClipboard frees it.
        SetClipboardData(CF_DIB, h);
        EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr) << b.what;
        EXPECT_TRUE(CloseClipboard());
    }
    DeleteDC(dc);
}
