// Windows that move their client edge over the caption (a ribbon drawn as
// the caption) or draw the caption themselves: the default hit test and
// frame painting keep to the style's frame, and the caption redraws of
// WM_SETTEXT and WM_NCACTIVATE ask WM_NCUAHDRAWCAPTION / WM_NCUAHDRAWFRAME
// first and keep off when the window answers 0.
#include "BackBuffer.h"
#include "WindowTestFixture.h"

namespace {

class NcOwnerCaptionTest : public WindowTest {
protected:
    static int Border() { return GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER); }
    // The caption's first pixel, left of the gradient.
    static COLORREF Caption(HWND h)
    {
        CBackBuffer shot;
        EXPECT_TRUE(PlatformCaptureWindow(h, shot));
        return CBackBuffer::ToColorRef(shot.GetPixel(Border(), Border()));
    }
    // A frame whose client area starts at its top edge and paints nothing,
    // so whatever the caption band shows came from the frame painter.
    HWND ClientOverCaption()
    {
        HWND h = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW);
        Handlers()[h] = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
            if (msg == WM_NCCALCSIZE) {
                RECT* rc = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
                const RECT outer = *rc;
                r = DefWindowProcW(hwnd, msg, wParam, lParam);
                rc->top = outer.top;
                return true;
            }
            if (msg == WM_ERASEBKGND) {
                r = 1;
                return true;
            }
            return false;
        };
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        ShowWindow(h, SW_SHOW);
        PlatformPumpMessages();
        return h;
    }
};

TEST_F(NcOwnerCaptionTest, AClientEdgeMovedOverTheCaptionKeepsTheStandardHitTestAndPainting)
{
    HWND h = ClientOverCaption();
    RECT wr{}, cr{};
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    ASSERT_EQ(origin.y, wr.top) << "the client area should begin at the window's top";

    const int b = Border(), cyCaption = GetSystemMetrics(SM_CYCAPTION);
    auto hit = [h](int x, int y) { return SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
    // Caption, its buttons and the sizing border answer as the style says,
    // though the window's own client rectangle covers them.
    EXPECT_EQ(hit(wr.left + 120, wr.top + b + cyCaption / 2), HTCAPTION);
    EXPECT_EQ(hit(wr.right - b - 4, wr.top + b + cyCaption / 2), HTCLOSE);
    EXPECT_EQ(hit(wr.left + 120, wr.top + 1), HTTOP);
    EXPECT_EQ(hit(wr.left + 120, wr.top + 120), HTCLIENT);

    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
    SendMessageW(h, WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(Caption(h), active);
    SendMessageW(h, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(Caption(h), inactive);
    Destroy(h);
}

TEST_F(NcOwnerCaptionTest, AWindowAnsweringZeroKeepsTheDefaultCaptionRedrawsOff)
{
    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
    HWND h = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    SendMessageW(h, WM_NCACTIVATE, TRUE, 0);
    ASSERT_EQ(Caption(h), active);
    EXPECT_NE(DefWindowProcW(h, WM_NCUAHDRAWCAPTION, 0, 0), 0);
    EXPECT_NE(DefWindowProcW(h, WM_NCUAHDRAWFRAME, 0, 0), 0);

    UINT refuse = WM_NCUAHDRAWFRAME;
    Handlers()[h] = [&refuse](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != refuse)
            return false;
        r = 0;
        return true;
    };
    // 1. Deactivation asks about the frame; refused, the caption stays.
    Log().clear();
    EXPECT_TRUE(SendMessageW(h, WM_NCACTIVATE, FALSE, 0));
    EXPECT_EQ(CountOf(h, WM_NCUAHDRAWFRAME), 1);
    EXPECT_EQ(Caption(h), active);
    // 2. A new title asks about the caption; refused, it stays too.
    refuse = WM_NCUAHDRAWCAPTION;
    Log().clear();
    EXPECT_TRUE(SetWindowTextW(h, L"renamed"));
    EXPECT_EQ(CountOf(h, WM_NCUAHDRAWCAPTION), 1);
    EXPECT_EQ(Caption(h), active);
    wchar_t text[16] = {};
    GetWindowTextW(h, text, 16);
    EXPECT_STREQ(text, L"renamed");
    // 3. Answering the default again, the next title redraws the caption in
    //    the state the refused deactivation recorded.
    refuse = 0;
    EXPECT_TRUE(SetWindowTextW(h, L"again"));
    EXPECT_EQ(Caption(h), inactive);
    Destroy(h);
}

} // namespace
