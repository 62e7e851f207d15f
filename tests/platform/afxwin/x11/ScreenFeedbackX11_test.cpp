// What a docking drag shows on a real X server without a compositor: a
// colour-keyed marker cut to its unkeyed pixels, a place marker of constant
// alpha 100 as a 50 % checkerboard, the drag outline drawn on the desktop's
// DC above the windows and letting clicks through; and another client's
// keyboard grab ending the capture.
#include "AfxWin.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#undef None

namespace {

// The list lives in a function-local static, so the window procedure and the tests share it
// without passing it around. It keeps arrival order, which the capture test compares exactly.
std::vector<UINT>& FeedbackLog()
{
    static std::vector<UINT> log;
    return log;
}

// Paints its client area in the colour of its user data; a magenta window
// also gets a blue 20-pixel square at (10, 10).
LRESULT CALLBACK FeedbackProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    switch (msg) {
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
    case WM_LBUTTONDOWN:
        FeedbackLog().push_back(msg);
        // Logged messages break out instead of returning, so they still reach DefWindowProcW and
        // get their default handling.
        break;
    case WM_ERASEBKGND:
        // Claims the background as erased, since WM_PAINT fills the whole client area itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(h, &ps);
        RECT rc;
        ::GetClientRect(h, &rc);
        // The user data is still 0 (black) while the window is being created; Make stores the
        // colour afterwards and invalidates, so a later paint uses it.
        const COLORREF c = static_cast<COLORREF>(::GetWindowLongPtrW(h, GWLP_USERDATA));
        HBRUSH b = ::CreateSolidBrush(c);
        ::FillRect(dc, &rc, b);
        ::DeleteObject(b);
        if (c == RGB(255, 0, 255)) {
            const RECT sq{10, 10, 30, 30};
            HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
            ::FillRect(dc, &sq, blue);
            ::DeleteObject(blue);
        }
        ::EndPaint(h, &ps);
        return 0;
    }
    default:
        break;
    }
    return ::DefWindowProcW(h, msg, w, l);
}

class ScreenFeedbackX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare exact 0xRRGGBB values, hence the explicit 24-bit screen.
        if (!m_server.Start("1024x768x24") || !FindOnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not available";
        ASSERT_TRUE(PlatformSetWindowBackend(CreateX11Backend(m_server.Display().c_str())));
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = FeedbackProc;
        wc.lpszClassName = L"ScreenFeedbackX11";
        ::RegisterClassExW(&wc);
        // The log outlives each test, so clicks recorded by an earlier one must not satisfy this
        // one's wait.
        FeedbackLog().clear();
    }
    // Also runs after a skipped SetUp, when m_windows is empty. The windows go first, then the
    // pump handles what their destruction left behind, and only then is the back end removed,
    // because it can't be swapped while windows exist.
    void TearDown() override
    {
        for (HWND h : m_windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        PlatformPumpMessages();
        ASSERT_TRUE(PlatformSetWindowBackend(nullptr));
    }
    // The default style is a bare popup, so the client area starts exactly at (x, y) and tests can
    // turn window coordinates straight into screenshot pixels. The handle is remembered for
    // TearDown, so tests needn't destroy it.
    HWND Make(int x, int y, int cx, int cy, COLORREF color, DWORD exStyle = 0, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        HWND h = ::CreateWindowExW(exStyle, L"ScreenFeedbackX11", L"feedback", style, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(color));
        ::InvalidateRect(h, nullptr, TRUE);
        m_windows.push_back(h);
        return h;
    }
    // Painting and X events may take several round trips, so one sync and pump isn't enough; ten
    // rounds with 20 ms pauses take at least 200 ms.
    void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            X11BackendSync(*PlatformGetWindowBackend());
            PlatformPumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    XWD_IMAGE Shot()
    {
        Settle();
        XWD_IMAGE img;
        std::string error;
        EXPECT_TRUE(CaptureScreen(m_server.Display(), img, error)) << error;
        return img;
    }

    CXvfbServer m_server;
    std::vector<HWND> m_windows;
};

TEST_F(ScreenFeedbackX11Test, KeyedAndTranslucentMarkersShowWhatLiesUnder)
{
    Make(100, 100, 400, 300, RGB(255, 0, 0));
    // A marker keyed on magenta (its blue square stays) and a place marker
    // of constant alpha 100.
    HWND keyed = Make(150, 150, 60, 60, RGB(255, 0, 255), WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    ASSERT_TRUE(::SetLayeredWindowAttributes(keyed, RGB(255, 0, 255), 0, LWA_COLORKEY));
    HWND place = Make(300, 150, 80, 80, RGB(0, 0, 255), WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    ASSERT_TRUE(::SetLayeredWindowAttributes(place, 0, 100, LWA_ALPHA));
    const XWD_IMAGE img = Shot();

    int magenta = 0;
    // The marker covers 150 to 209 both ways; the scan adds a margin of 10 pixels on each side.
    for (int y = 140; y < 220; ++y)
        for (int x = 140; x < 220; ++x)
            magenta += img.At(x, y) == 0xFF00FFu;
    EXPECT_EQ(magenta, 0) << "keyed pixels are cut out";
    // The blue square lies at 160 to 179 on the screen, so (155, 155) and (205, 205) are keyed
    // pixels showing the red window, while (165, 165) is inside the square.
    EXPECT_EQ(img.At(155, 155), 0xFF0000u);
    EXPECT_EQ(img.At(205, 205), 0xFF0000u);
    EXPECT_EQ(img.At(165, 165), 0x0000FFu);

    // Alpha 100 without a compositor: every other pixel, blue and red.
    int blue = 0, red = 0, other = 0;
    for (int y = 160; y < 220; ++y)
        for (int x = 310; x < 370; ++x) {
            // The pattern is anchored at the marker's corner: 300 + 150 is even, so pixels with an
            // even x + y are blue. (310, 160) is blue and (311, 160) red. The 60 by 60 area has
            // 3600 pixels, 1800 of each.
            const std::uint32_t want = ((x + y) & 1) == ((300 + 150) & 1) ? 0x0000FFu : 0xFF0000u;
            const std::uint32_t got = img.At(x, y);
            (got != want ? other : got == 0x0000FFu ? blue : red) += 1;
        }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(blue, 1800);
    EXPECT_EQ(red, 1800);
}

// A layered window (a drop shadow) placed under a popup shows only with its
// first picture; it must appear under that popup, not over it.
TEST_F(ScreenFeedbackX11Test, ALayeredWindowShownByItsFirstPictureKeepsItsPlaceUnderThePopupAbove)
{
    // Created without WS_VISIBLE and filled red by its own painting, so green in the screenshot
    // can only come from the picture supplied below.
    HWND shadow = Make(110, 110, 100, 100, RGB(255, 0, 0), WS_EX_LAYERED | WS_EX_TOOLWINDOW, WS_POPUP);
    ::ShowWindow(shadow, SW_SHOWNOACTIVATE);
    HWND popup = Make(100, 100, 100, 100, RGB(0, 0, 255), WS_EX_TOOLWINDOW);
    ::SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Settle();

    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 100, 100);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    const RECT all{0, 0, 100, 100};
    HBRUSH green = ::CreateSolidBrush(RGB(0, 255, 0));
    ::FillRect(mem, &all, green);
    ::DeleteObject(green);
    SIZE size{100, 100};
    POINT src{0, 0};
    // Constant alpha 255 and no per-pixel alpha make the green picture fully opaque.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    ASSERT_TRUE(::UpdateLayeredWindow(shadow, nullptr, nullptr, &size, mem, &src, 0, &blend, ULW_ALPHA));
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);

    const XWD_IMAGE img = Shot();
    // Both windows cover (150, 150), but the popup ends at 199 and the shadow at 209, so (205,
    // 205) belongs to the shadow alone.
    EXPECT_EQ(img.At(150, 150), 0x0000FFu) << "the popup stays above its shadow";
    EXPECT_EQ(img.At(205, 205), 0x00FF00u) << "the shadow shows beside it";
}

TEST_F(ScreenFeedbackX11Test, TheDragOutlineShowsAboveTheWindowsAndLetsClicksThrough)
{
    HWND under = Make(100, 100, 400, 300, RGB(255, 255, 255));
    Make(120, 120, 60, 60, RGB(0, 160, 0), WS_EX_TOPMOST);
    Settle();
    const HWND hDesktop = ::GetDesktopWindow();
    HDC hdc = ::GetDCEx(hDesktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    CDC dc;
    dc.Attach(hdc);
    const CRect first(150, 150, 350, 300), second(160, 170, 360, 320);
    dc.DrawDragRect(first, CSize(3, 3), nullptr, CSize(0, 0));
    // Passing the previous rectangle and its thickness erases the first outline while drawing the
    // second.
    dc.DrawDragRect(second, CSize(3, 3), first, CSize(3, 3));
    XWD_IMAGE img = Shot();
    // Black and white dots on the outline, over the topmost window too.
    for (const POINT p : {POINT{160, 175}, POINT{161, 175}, POINT{170, 171}, POINT{358, 250}}) {
        const std::uint32_t a = img.At(p.x, p.y);
        EXPECT_TRUE(a == 0u || a == 0xFFFFFFu) << p.x << "," << p.y << " " << std::hex << a;
        // Odd x + y is black, even is white: (160, 175) sums to 335 and is black, (161, 175) is
        // white.
        EXPECT_EQ(a == 0u, ((p.x + p.y) & 1) != 0) << p.x << "," << p.y;
    }
    EXPECT_EQ(img.At(165, 165), 0x00A000u) << "off the outline the window shows";
    EXPECT_EQ(img.At(250, 250), 0xFFFFFFu);
    // The sum 351 is odd, so a leftover dot here would be black, not white.
    EXPECT_EQ(img.At(151, 200), 0xFFFFFFu) << "the first outline is gone";

    // A click on the outline reaches the window under it.
    ASSERT_TRUE(Xdotool(m_server.Display(), {"mousemove", "161", "250", "click", "1"}));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::find(FeedbackLog().begin(), FeedbackLog().end(), WM_LBUTTONDOWN) == FeedbackLog().end() &&
           std::chrono::steady_clock::now() < end)
        Settle();
    EXPECT_NE(std::find(FeedbackLog().begin(), FeedbackLog().end(), WM_LBUTTONDOWN), FeedbackLog().end());
    // The point is on the outline's left edge but below the green window, so the white one must be
    // found.
    EXPECT_EQ(::WindowFromPoint(POINT{161, 250}), under);

    // Erased: what lay under it shows again.
    dc.DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), second, CSize(3, 3));
    img = Shot();
    EXPECT_EQ(img.At(160, 175), 0x00A000u);
    EXPECT_EQ(img.At(358, 250), 0xFFFFFFu);
    // Detached first, so the CDC destructor doesn't delete a DC that ReleaseDC gives back.
    dc.Detach();
    ::ReleaseDC(hDesktop, hdc);
}

TEST_F(ScreenFeedbackX11Test, AnotherClientsKeyboardGrabEndsTheCapture)
{
    HWND w = Make(100, 100, 300, 200, RGB(200, 200, 200), 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ::SetForegroundWindow(w);
    Settle();
    ::SetCapture(w);
    // Cleared after the capture is set, so the log holds only what the grab causes.
    FeedbackLog().clear();
    // A second connection counts as a separate client to the X server, even within the same
    // process.
    Display* other = XOpenDisplay(m_server.Display().c_str());
    ASSERT_TRUE(other);
    ASSERT_EQ(XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    XSync(other, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (::GetCapture() && std::chrono::steady_clock::now() < end)
        Settle();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(FeedbackLog(), (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED}));
    // X reports a keyboard grab to the focused window as a focus loss, which must not be taken for
    // a real deactivation.
    EXPECT_EQ(::GetForegroundWindow(), w) << "the activation stays";
    XUngrabKeyboard(other, CurrentTime);
    XCloseDisplay(other);
}

} // namespace
