// A caret made from a bitmap XORs the bitmap's pixels into the window (white
// parts invert, black parts leave it), takes the bitmap's size, and leaves
// nothing behind; bitmap 1 makes a grey caret.
#include "GdiTestSupport.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

COLORREF ScreenAt(int x, int y)
{
    CBackBuffer screen;
    PlatformCaptureScreen(screen);
    return CBackBuffer::ToColorRef(screen.GetPixel(x, y));
}

} // namespace

TEST(BitmapCaret, XorsTheBitmapAndTakesItsSize)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"CaretHost";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(RegisterClassExW(&wc));
    HWND w = CreateWindowExW(0, L"CaretHost", L"", WS_POPUP | WS_VISIBLE, 100, 100, 100, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    PlatformPumpMessages();
    const COLORREF white = RGB(255, 255, 255);
    ASSERT_EQ(ScreenAt(110, 110), white);

    // 3 wide, 2 high: a white first column, the rest black.
    const std::uint32_t bits[6] = {0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0};
    HBITMAP bm = CreateBitmap(3, 2, 1, 32, bits);
    ASSERT_TRUE(CreateCaret(w, bm, 20, 20)); // the bitmap's size wins
    SetCaretPos(10, 10);
    ShowCaret(w);
    EXPECT_EQ(ScreenAt(110, 110), RGB(0, 0, 0));
    EXPECT_EQ(ScreenAt(110, 111), RGB(0, 0, 0));
    EXPECT_EQ(ScreenAt(111, 110), white);
    EXPECT_EQ(ScreenAt(110, 112), white);
    HideCaret(w);
    EXPECT_EQ(ScreenAt(110, 110), white);

    // Grey: half the colour flipped.
    ASSERT_TRUE(CreateCaret(w, reinterpret_cast<HBITMAP>(1), 2, 5));
    ShowCaret(w);
    EXPECT_EQ(ScreenAt(100, 100), RGB(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(ScreenAt(101, 104), RGB(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(ScreenAt(102, 100), white);
    DestroyCaret();
    EXPECT_EQ(ScreenAt(100, 100), white);

    // Something that is not a bitmap makes no caret.
    DeleteObject(bm);
    EXPECT_FALSE(CreateCaret(w, bm, 2, 2));
    DestroyWindow(w);
    PlatformPumpMessages();
}
