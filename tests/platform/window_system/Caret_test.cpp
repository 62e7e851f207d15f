// The caret is drawn: its rectangle inverted in the window's pixels, blinking
// on the window system's clock, taken off while the window paints and put
// back after, moved and removed without leaving marks.
#include "WindowTestFixture.h"

#include "DeviceContext.h"
#include "WinGdiDefs.h"

using CaretTest = WindowTest;

namespace {

COLORREF g_underCaretWhilePainting = 0;

// Paints the client area in the colour kept in GWLP_USERDATA and notes what
// the screen showed at client (10, 20) once painting began.
bool PaintSolidNotingCaret(HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r)
{
    if (msg != WM_PAINT)
        return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    POINT pt{10, 20};
    ClientToScreen(h, &pt);
    g_underCaretWhilePainting = ScreenAt(pt.x, pt.y);
    RECT rc;
    GetClientRect(h, &rc);
    PlatformFillDC(dc, rc, static_cast<COLORREF>(GetWindowLongPtrW(h, GWLP_USERDATA)));
    EndPaint(h, &ps);
    r = 0;
    return true;
}

} // namespace

TEST_F(CaretTest, InvertsItsRectangleAndBlinksOnTheClock)
{
    HWND top = Top(100, 100, 200, 100, WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrW(top, GWLP_USERDATA, kWhite);
    Handlers()[top] = PaintSolidNotingCaret;
    InvalidateRect(top, nullptr, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(GetCaretBlinkTime(), 530u);

    ASSERT_TRUE(CreateCaret(top, nullptr, 2, 12));
    SetCaretPos(10, 20);
    EXPECT_EQ(ScreenAt(110, 120), kWhite) << "a new caret starts hidden";
    ShowCaret(top);
    // Columns 10..11, rows 20..31 of the client area, nothing around them.
    EXPECT_EQ(ScreenAt(110, 120), kBlack);
    EXPECT_EQ(ScreenAt(111, 131), kBlack);
    EXPECT_EQ(ScreenAt(112, 120), kWhite);
    EXPECT_EQ(ScreenAt(110, 132), kWhite);
    EXPECT_EQ(ScreenAt(109, 119), kWhite);

    // Off after one blink period, on after the next; never early.
    PlatformAdvanceClock(529);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(110, 120), kBlack);
    PlatformAdvanceClock(1);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(110, 120), kWhite);
    PlatformAdvanceClock(530);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(110, 120), kBlack);

    // A slower blink takes effect from the next flip on.
    ASSERT_TRUE(SetCaretBlinkTime(1000));
    PlatformAdvanceClock(530);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(110, 120), kWhite);
    PlatformAdvanceClock(999);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(110, 120), kWhite);
    PlatformAdvanceClock(1);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(110, 120), kBlack);
    SetCaretBlinkTime(530);
    EXPECT_FALSE(SetCaretBlinkTime(0));

    // Hidden: the pixels come back and blinking does not show it.
    HideCaret(top);
    EXPECT_EQ(ScreenAt(110, 120), kWhite);
    PlatformAdvanceClock(2000);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(110, 120), kWhite);
    ShowCaret(top);
    EXPECT_EQ(ScreenAt(110, 120), kBlack);
    DestroyCaret();
    Destroy(top);
}

TEST_F(CaretTest, TakenOffWhilePaintingAndWhenMovedOrDestroyed)
{
    HWND top = Top(100, 100, 200, 100, WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrW(top, GWLP_USERDATA, kWhite);
    Handlers()[top] = PaintSolidNotingCaret;
    InvalidateRect(top, nullptr, TRUE);
    PlatformPumpMessages();
    ASSERT_TRUE(CreateCaret(top, nullptr, 2, 12));
    SetCaretPos(10, 20);
    ShowCaret(top);
    ASSERT_EQ(ScreenAt(110, 120), kBlack);

    // Painting sees the window without the caret; the caret comes back over
    // the new pixels, inverting them.
    SetWindowLongPtrW(top, GWLP_USERDATA, kBlue);
    InvalidateRect(top, nullptr, FALSE);
    PlatformPumpMessages();
    EXPECT_EQ(g_underCaretWhilePainting, kWhite);
    EXPECT_EQ(ScreenAt(110, 120), kYellow);
    EXPECT_EQ(ScreenAt(112, 120), kBlue);

    // Moving leaves the old place as painted; moving restarts the blink.
    PlatformAdvanceClock(400);
    PlatformPumpMessages();
    SetCaretPos(50, 40);
    EXPECT_EQ(ScreenAt(110, 120), kBlue);
    EXPECT_EQ(ScreenAt(150, 140), kYellow);
    PlatformAdvanceClock(400);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(150, 140), kYellow);
    POINT pt{};
    GetCaretPos(&pt);
    EXPECT_EQ(pt.x, 50);

    // A new caret replaces the old one; destroying takes it off.
    ASSERT_TRUE(CreateCaret(top, nullptr, 4, 4));
    EXPECT_EQ(ScreenAt(150, 140), kBlue);
    ShowCaret(top);
    EXPECT_EQ(ScreenAt(100, 100), kYellow);
    EXPECT_EQ(ScreenAt(104, 100), kBlue);
    DestroyCaret();
    EXPECT_EQ(ScreenAt(100, 100), kBlue);
    EXPECT_FALSE(ShowCaret(top));
    Destroy(top);
}

TEST_F(CaretTest, ClippedToItsWindowsClientArea)
{
    HWND top = Top(100, 100, 200, 100, WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrW(top, GWLP_USERDATA, kWhite);
    Handlers()[top] = PaintSolidNotingCaret;
    HWND child = Child(top, 20, 20, 40, 30, WS_CHILD | WS_VISIBLE);
    SetWindowLongPtrW(child, GWLP_USERDATA, kBlue);
    Handlers()[child] = PaintSolidNotingCaret;
    InvalidateRect(top, nullptr, TRUE);
    PlatformPumpMessages();
    ASSERT_EQ(ScreenAt(125, 125), kBlue);

    // Half out of the child's right edge: only the inside half is drawn.
    ASSERT_TRUE(CreateCaret(child, nullptr, 4, 4));
    SetCaretPos(38, 0);
    ShowCaret(child);
    EXPECT_EQ(ScreenAt(158, 120), kYellow);
    EXPECT_EQ(ScreenAt(159, 120), kYellow);
    EXPECT_EQ(ScreenAt(160, 120), kWhite);
    DestroyCaret();
    EXPECT_EQ(ScreenAt(158, 120), kBlue);
    Destroy(top);
}
