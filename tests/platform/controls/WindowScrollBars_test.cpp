// The standard scroll bars of ordinary windows, run by the default window
// procedure: hit codes, the requests a press makes and their order, thumb
// geometry, auto-repeat on the manual clock, disabled bars and arrows, the
// redraw flag, and the bar's pixels in each state.
#include "ControlTestFixture.h"

#include "ScrollBarModel.h"
#include "WindowScrollBars.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using Part = CScrollBarModel::Part;

// One message the scrolled window saw: (message, code, position).
struct SEEN {
    UINT msg;
    WPARAM code;
    int pos;
    bool operator==(const SEEN&) const = default;
};

std::vector<SEEN>& Seen()
{
    static std::vector<SEEN> v;
    return v;
}
// Lets a test act on a request inside the tracking loop.
std::function<void(HWND, UINT, WPARAM)>& OnScroll()
{
    static std::function<void(HWND, UINT, WPARAM)> f;
    return f;
}
std::function<void(HWND)>& OnTick()
{
    static std::function<void(HWND)> f;
    return f;
}
constexpr UINT_PTR kTicker = 77;

// Everything but the records is the default window procedure's.
LRESULT ScrolledProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCLBUTTONDOWN:
    case WM_SYSCOMMAND:
        Seen().push_back(SEEN{msg, wParam, 0});
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        Seen().push_back(SEEN{msg, 0, 0});
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        EXPECT_EQ(lParam, 0); // a window's own bar, not a control
        Seen().push_back(SEEN{msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        if (OnScroll())
            OnScroll()(h, msg, wParam);
        return 0;
    case WM_TIMER:
        if (wParam == kTicker && OnTick()) {
            OnTick()(h);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}

class WindowScrollBarsTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        static const ATOM atom = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = ScrolledProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
            wc.lpszClassName = L"Scrolled";
            return RegisterClassExW(&wc);
        }();
        ASSERT_NE(atom, 0);
        Seen().clear();
        OnScroll() = nullptr;
        OnTick() = nullptr;
    }
    void TearDown() override
    {
        OnScroll() = nullptr;
        OnTick() = nullptr;
        ControlTest::TearDown();
    }

    // A child with both bars showing: 200 x 217, no border, so the vertical
    // bar is x 183..200, y 0..200 and the horizontal one y 200..217.
    HWND MakeScrolled(DWORD style = WS_VSCROLL | WS_HSCROLL, int cx = 200, int cy = 217)
    {
        HWND h = Make(L"Scrolled", L"", style, 10, 10, cx, cy);
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 10, 0, 0};
        if (style & WS_VSCROLL)
            SetScrollInfo(h, SB_VERT, &si, TRUE);
        if (style & WS_HSCROLL)
            SetScrollInfo(h, SB_HORZ, &si, TRUE);
        PlatformPumpMessages();
        Seen().clear();
        return h;
    }
    static POINT At(HWND h, int x, int y) // window coordinates to screen
    {
        RECT wr;
        GetWindowRect(h, &wr);
        return POINT{wr.left + x, wr.top + y};
    }
    static std::vector<SEEN> Scrolls()
    {
        std::vector<SEEN> out;
        for (const SEEN& s : Seen())
            if (s.msg == WM_VSCROLL || s.msg == WM_HSCROLL)
                out.push_back(s);
        return out;
    }
    static void ClickAt(HWND h, int x, int y)
    {
        const POINT p = At(h, x, y);
        PlatformTestClick(p.x, p.y);
        PlatformPumpMessages();
    }
    static DWORD PixelAt(const CBackBuffer& img, int x, int y) { return img.Row(y)[x] & 0xFFFFFFu; }
    static DWORD Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
    static CBackBuffer Capture(HWND h)
    {
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        return img;
    }
};

TEST_F(WindowScrollBarsTest, HitCodesCoverBothBarsAndTheBoxWhereTheyMeet)
{
    HWND h = MakeScrolled();
    struct {
        int x, y;
        LRESULT hit;
    } cases[] = {
        {190, 5, HTVSCROLL},   {190, 199, HTVSCROLL}, {5, 210, HTHSCROLL}, {182, 210, HTHSCROLL},
        {190, 210, HTSIZE}, // a child that cannot size: the plain box
        {100, 100, HTCLIENT},
    };
    for (auto& c : cases) {
        const POINT p = At(h, c.x, c.y);
        EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.hit) << c.x << "," << c.y;
    }
    // The box of a window that sizes is its sizing corner.
    HWND top = CreateWindowExW(0, L"Scrolled", L"", WS_POPUP | WS_THICKFRAME | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 300, 300,
                               200, 200, nullptr, nullptr, nullptr, nullptr);
    RECT wr;
    GetWindowRect(top, &wr);
    const int frame = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    EXPECT_EQ(SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(wr.right - frame - 5, wr.bottom - frame - 5)), HTBOTTOMRIGHT);
    DestroyWindow(top);
}

TEST_F(WindowScrollBarsTest, PressesSendTheirRequestsInTheSystemsOrder)
{
    HWND h = MakeScrolled();
    // Thumb of the vertical bar: page 10 of 100 over a 166-pixel track.
    const CWindowScrollBar v(h, SB_VERT);
    const RECT thumb = v.PartRect(Part::Thumb);
    ASSERT_EQ(thumb.top, 17);
    ASSERT_EQ(thumb.bottom, 17 + 16);
    struct {
        int x, y;
        UINT msg;
        int hit, code;
    } cases[] = {
        {190, 5, WM_VSCROLL, HTVSCROLL, SB_LINEUP},      {190, 190, WM_VSCROLL, HTVSCROLL, SB_LINEDOWN},
        {190, 120, WM_VSCROLL, HTVSCROLL, SB_PAGEDOWN},  {5, 210, WM_HSCROLL, HTHSCROLL, SB_LINELEFT},
        {175, 210, WM_HSCROLL, HTHSCROLL, SB_LINERIGHT}, {120, 210, WM_HSCROLL, HTHSCROLL, SB_PAGERIGHT},
    };
    for (auto& c : cases) {
        Seen().clear();
        ClickAt(h, c.x, c.y);
        const WPARAM sc = (c.msg == WM_VSCROLL ? SC_VSCROLL : SC_HSCROLL) | static_cast<WPARAM>(c.hit);
        EXPECT_EQ(Seen(), (std::vector<SEEN>{{WM_NCLBUTTONDOWN, static_cast<WPARAM>(c.hit), 0},
                                             {WM_SYSCOMMAND, sc, 0},
                                             {c.msg, static_cast<WPARAM>(c.code), 0},
                                             {c.msg, SB_ENDSCROLL, 0}}))
            << c.x << "," << c.y;
        EXPECT_EQ(GetCapture(), nullptr);
    }
    // Above the thumb pages up once the window has moved it down.
    SetScrollPos(h, SB_VERT, 50, TRUE);
    Seen().clear();
    ClickAt(h, 190, 20);
    EXPECT_EQ(Scrolls(), (std::vector<SEEN>{{WM_VSCROLL, SB_PAGEUP, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}));

    // Dragging the thumb: tracked positions, readable as nTrackPos, then
    // the final one; the window sees no mouse messages meanwhile.
    SetScrollPos(h, SB_VERT, 0, TRUE);
    PlatformAdvanceClock(GetDoubleClickTime() + 1); // a new press, not a double click
    std::vector<int> trackPos;
    const POINT a = At(h, 190, 20), b = At(h, 191, 20 + 75), c = At(h, 189, 500);
    OnScroll() = [&](HWND w, UINT, WPARAM wp) {
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(w, SB_VERT, &si);
        if (LOWORD(wp) != SB_THUMBTRACK)
            return;
        trackPos.push_back(si.nTrackPos);
        EXPECT_EQ(si.nPos, 0); // the window moves it, not the bar
        if (trackPos.size() == 1) {
            PlatformTestMouseMove(c.x, c.y); // far below: the last position
            PlatformTestMouseButton(BackendButton::Left, false, c.x, c.y);
        }
    };
    Seen().clear();
    PlatformTestMouseButton(BackendButton::Left, true, a.x, a.y);
    PlatformTestMouseMove(b.x, b.y);
    PlatformPumpMessages();
    // 75 of the 150 pixels the thumb can move: 45 of 90 positions.
    EXPECT_EQ(Seen(), (std::vector<SEEN>{{WM_NCLBUTTONDOWN, HTVSCROLL, 0},
                                         {WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, 0},
                                         {WM_VSCROLL, SB_THUMBTRACK, 45},
                                         {WM_VSCROLL, SB_THUMBTRACK, 90},
                                         {WM_VSCROLL, SB_THUMBPOSITION, 90},
                                         {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    EXPECT_EQ(trackPos, (std::vector<int>{45, 90}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowScrollBarsTest, ThumbLengthAndPlaceFollowPageAndRange)
{
    // A vertical bar 217 pixels long: arrows of 17, a track of 183.
    HWND h = MakeScrolled(WS_VSCROLL, 200, 217);
    struct {
        int min, max;
        UINT page;
        int pos;
        int top, bottom; // the thumb, window coordinates
    } cases[] = {
        {0, 99, 10, 0, 17, 17 + 18},        // a tenth of the track
        {0, 99, 0, 0, 17, 17 + 17},         // no page: as long as an arrow is wide
        {0, 9, 5, 5, 17 + 92, 17 + 183},    // half the track, at the end
        {0, 999, 1, 500, 104, 104 + 8},     // never shorter than the minimum
        {-50, 49, 20, 0, 17 + 91, 17 + 91 + 36}, // ranges below zero
    };
    for (auto& c : cases) {
        SCROLLINFO si{sizeof(si), SIF_ALL, c.min, c.max, c.page, c.pos, 0};
        SetScrollInfo(h, SB_VERT, &si, TRUE);
        const CWindowScrollBar v(h, SB_VERT);
        const RECT t = v.PartRect(Part::Thumb);
        EXPECT_EQ(t.top, c.top) << c.max << "/" << c.page;
        EXPECT_EQ(t.bottom, c.bottom) << c.max << "/" << c.page;
        // Hit testing and painting agree with it: the raised thumb's first
        // and last rows, and the track around it.
        EXPECT_EQ(v.PartAt(At(h, 190, t.top)), Part::Thumb);
        EXPECT_EQ(v.PartAt(At(h, 190, t.bottom)), t.bottom < 200 ? Part::PageDown : Part::LineDown);
        const CBackBuffer img = Capture(h);
        EXPECT_EQ(PixelAt(img, 190, t.top), Rgb(GetSysColor(COLOR_3DLIGHT)));
        EXPECT_EQ(PixelAt(img, 190, t.bottom - 1), Rgb(GetSysColor(COLOR_3DDKSHADOW)));
        if (t.top > 17) {
            EXPECT_NE(PixelAt(img, 190, t.top - 1), Rgb(GetSysColor(COLOR_3DLIGHT)));
        }
    }
    // Nothing to scroll and kept with SIF_DISABLENOSCROLL: no thumb.
    SCROLLINFO fits{sizeof(fits), SIF_ALL | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    SetScrollInfo(h, SB_VERT, &fits, TRUE);
    EXPECT_EQ(CWindowScrollBar(h, SB_VERT).PartRect(Part::Thumb).bottom, 0);
}

TEST_F(WindowScrollBarsTest, HeldArrowRepeatsOnTheWindowSystemsClock)
{
    HWND h = MakeScrolled(WS_VSCROLL);
    // The window's own timer moves the manual clock 10 ms a tick while the
    // tracking loop runs; it is made after the bar's timer, so when both
    // are due the bar's comes first and its times stay exact.
    const ULONGLONG t0 = PlatformGetClock();
    std::vector<std::pair<int, ULONGLONG>> lines; // (code, ms after the press)
    std::function<void(ULONGLONG)> script;
    ULONGLONG stopAt = 700;
    OnScroll() = [&](HWND w, UINT, WPARAM wp) {
        lines.emplace_back(LOWORD(wp), PlatformGetClock() - t0);
        if (lines.size() == 1) {
            SetTimer(w, kTicker, 10, nullptr);
            PlatformAdvanceClock(10);
        }
    };
    OnTick() = [&](HWND w) {
        const ULONGLONG now = PlatformGetClock() - t0;
        script(now);
        if (now >= stopAt) {
            KillTimer(w, kTicker);
            return;
        }
        PlatformAdvanceClock(10);
    };
    const POINT down = At(h, 190, 210), off = At(h, 100, 100);
    script = [&](ULONGLONG now) {
        if (now == 460)
            PlatformTestMouseMove(off.x, off.y); // leaving the arrow stops it
        if (now == 600)
            PlatformTestMouseMove(down.x, down.y); // and coming back resumes
        if (now == 670)
            PlatformTestMouseButton(BackendButton::Left, false, down.x, down.y);
    };
    PlatformTestMouseButton(BackendButton::Left, true, down.x, down.y);
    PlatformPumpMessages();
    EXPECT_EQ(lines, (std::vector<std::pair<int, ULONGLONG>>{{SB_LINEDOWN, 0},
                                                             {SB_LINEDOWN, 400},
                                                             {SB_LINEDOWN, 450},
                                                             {SB_LINEDOWN, 650},
                                                             {SB_ENDSCROLL, 680}}));
    EXPECT_EQ(GetCapture(), nullptr);

    // A held page repeats until the thumb reaches the pointer.
    lines.clear();
    OnScroll() = [&](HWND w, UINT, WPARAM wp) {
        lines.emplace_back(LOWORD(wp), 0);
        if (LOWORD(wp) == SB_PAGEDOWN)
            SetScrollPos(w, SB_VERT, GetScrollPos(w, SB_VERT) + 10, TRUE);
        if (lines.size() == 1) {
            SetTimer(w, kTicker, 10, nullptr);
            PlatformAdvanceClock(10);
        }
    };
    const POINT page = At(h, 190, 80);
    stopAt = 1700;
    script = [&](ULONGLONG now) {
        if (now == 1000 + 690)
            PlatformTestMouseButton(BackendButton::Left, false, page.x, page.y);
    };
    PlatformAdvanceClock(1000 - (PlatformGetClock() - t0));
    PlatformTestMouseButton(BackendButton::Left, true, page.x, page.y);
    PlatformPumpMessages();
    // The thumb (16 pixels, 150 to move over 90 positions) covers y 80
    // from position 30 on: the press and two repeats.
    EXPECT_EQ(lines, (std::vector<std::pair<int, ULONGLONG>>{{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 30);
}

TEST_F(WindowScrollBarsTest, DisabledArrowsAndBarsTakeNoPresses)
{
    HWND h = MakeScrolled(WS_VSCROLL);
    EXPECT_TRUE(EnableScrollBar(h, SB_VERT, ESB_DISABLE_UP));
    EXPECT_FALSE(EnableScrollBar(h, SB_VERT, ESB_DISABLE_UP)); // already so
    ClickAt(h, 190, 5);
    EXPECT_TRUE(Scrolls().empty());
    ClickAt(h, 190, 210);
    EXPECT_EQ(Scrolls(), (std::vector<SEEN>{{WM_VSCROLL, SB_LINEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    // The off arrow is grey and embossed, the other black.
    const auto blackIn = [&](RECT r) { return CountColor(h, r, RGB(0, 0, 0)); };
    EXPECT_EQ(blackIn(RECT{183, 0, 200, 17}), 0);
    EXPECT_GT(CountColor(h, RECT{183, 0, 200, 17}, GetSysColor(COLOR_3DSHADOW)), 0);
    EXPECT_GT(blackIn(RECT{183 + 3, 200 + 3, 200 - 3, 217 - 3}), 0);

    // Both off: no thumb, no presses anywhere on the bar.
    Seen().clear();
    EXPECT_TRUE(EnableScrollBar(h, SB_VERT, ESB_DISABLE_BOTH));
    for (int y : {5, 25, 120, 210})
        ClickAt(h, 190, y);
    EXPECT_TRUE(Scrolls().empty());
    EXPECT_EQ(CountColor(h, RECT{183, 17, 200, 200}, GetSysColor(COLOR_3DDKSHADOW)), 0);
    EXPECT_EQ(blackIn(RECT{183, 0, 200, 217}), 0);

    // A disabled window's bar does nothing either.
    EnableScrollBar(h, SB_VERT, ESB_ENABLE_BOTH);
    EnableWindow(h, FALSE);
    ClickAt(h, 190, 210);
    EXPECT_TRUE(Scrolls().empty());
}

TEST_F(WindowScrollBarsTest, RedrawFlagAndShowScrollBar)
{
    HWND h = MakeScrolled(WS_VSCROLL);
    UpdateWindow(h);
    const auto thumbTopColour = [&](int y) {
        PlatformPumpMessages();
        UpdateWindow(h);
        return PixelAt(Capture(h), 190, y);
    };
    const DWORD light = Rgb(GetSysColor(COLOR_3DLIGHT));
    ASSERT_EQ(thumbTopColour(17), light);
    // Without redraw the bar keeps its old picture until it is painted.
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 45, 0};
    SetScrollInfo(h, SB_VERT, &si, FALSE);
    EXPECT_EQ(thumbTopColour(17), light);
    EXPECT_NE(thumbTopColour(17 + 82), light);
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    EXPECT_NE(thumbTopColour(17), light);
    EXPECT_EQ(thumbTopColour(17 + 82), light);

    ShowScrollBar(h, SB_VERT, FALSE);
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 200);
    const POINT p = At(h, 190, 5);
    EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCLIENT);
    ShowScrollBar(h, SB_VERT, TRUE);
    EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTVSCROLL);
    EXPECT_EQ(thumbTopColour(17 + 82), light);
}

// A sunken client edge goes round the bars: its light lower and right
// sides run beside and below them, not only beside the client area.
TEST_F(WindowScrollBarsTest, ClientEdgeFramesTheBars)
{
    const COLORREF hilite = GetSysColor(COLOR_3DHILIGHT), light = GetSysColor(COLOR_3DLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    for (DWORD style : {DWORD(WS_VSCROLL), DWORD(WS_HSCROLL), DWORD(WS_VSCROLL | WS_HSCROLL)}) {
        HWND h = Make(L"Scrolled", L"", style, 10, 10, 150, 150, 100, WS_EX_CLIENTEDGE);
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const CBackBuffer img = Capture(h);
        ASSERT_EQ(img.Width(), 150);
        // Every pixel of each side, corners aside.
        for (int i = 2; i < 148; ++i) {
            EXPECT_EQ(PixelAt(img, 149, i), Rgb(hilite)) << "style " << style << " right, y " << i;
            EXPECT_EQ(PixelAt(img, 148, i), Rgb(light)) << "style " << style << " right inner, y " << i;
            EXPECT_EQ(PixelAt(img, i, 149), Rgb(hilite)) << "style " << style << " bottom, x " << i;
            EXPECT_EQ(PixelAt(img, i, 148), Rgb(light)) << "style " << style << " bottom inner, x " << i;
            EXPECT_EQ(PixelAt(img, 0, i), Rgb(shadow)) << "style " << style << " left, y " << i;
            EXPECT_EQ(PixelAt(img, i, 1), Rgb(dark)) << "style " << style << " top inner, x " << i;
        }
        // The bars start right inside the edge.
        if (style & WS_VSCROLL) {
            EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(At(h, 147, 70).x, At(h, 147, 70).y)), HTVSCROLL);
        }
        DestroyWindow(h);
    }
}

// The bar's look in each state, side by side, against a reference picture
// (rebaseline on purpose: LUMBR_REBASELINE=1, then look at the image).
TEST_F(WindowScrollBarsTest, PixelsInNormalPressedAndDisabledStates)
{
    HWND h = MakeScrolled(WS_VSCROLL | WS_HSCROLL, 120, 120);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 30, 20, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
    std::vector<CBackBuffer> shots;
    shots.push_back(Capture(h));
    // Pressed: captured from inside the tracking loop, at the first request.
    OnScroll() = [&](HWND w, UINT, WPARAM wp) {
        if (LOWORD(wp) != SB_ENDSCROLL)
            shots.push_back(Capture(w));
    };
    for (POINT at : {POINT{110, 96}, POINT{110, 80}, POINT{5, 110}}) { // down arrow, page down, left arrow
        const POINT p = At(h, at.x, at.y);
        PlatformTestMouseButton(BackendButton::Left, true, p.x, p.y);
        PlatformTestMouseButton(BackendButton::Left, false, p.x, p.y);
        PlatformPumpMessages();
    }
    OnScroll() = nullptr;
    EnableScrollBar(h, SB_VERT, ESB_DISABLE_BOTH);
    EnableScrollBar(h, SB_HORZ, ESB_DISABLE_LTUP);
    shots.push_back(Capture(h));
    ASSERT_EQ(shots.size(), 5u);

    CBackBuffer strip(5 * 120 + 4 * 4, 120);
    strip.Fill(RECT{0, 0, strip.Width(), strip.Height()}, 0xFFFF00FFu);
    for (size_t k = 0; k < shots.size(); ++k)
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                strip.Row(y)[static_cast<int>(k) * 124 + x] = shots[k].Row(y)[x];

    // The states differ where they should: the pressed arrow's flat frame,
    // the held page in the dark shadow colour, the grey disabled arrows.
    EXPECT_EQ(PixelAt(shots[1], 103, 86), Rgb(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_EQ(PixelAt(shots[0], 103, 86), Rgb(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_EQ(PixelAt(shots[2], 110, 80), Rgb(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_NE(PixelAt(shots[0], 110, 80), Rgb(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(PixelAt(shots[3], 0, 103), Rgb(GetSysColor(COLOR_3DSHADOW)));

    const auto path = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "window_scroll_bars.png";
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(PlatformWritePng(strip, path.string()));
        return;
    }
    CBackBuffer ref;
    ASSERT_TRUE(PlatformReadPng(path.string(), ref)) << "missing " << path << " (rebaseline to create it)";
    ASSERT_EQ(ref.Width(), strip.Width());
    ASSERT_EQ(ref.Height(), strip.Height());
    int differing = 0;
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x)
            differing += (ref.Row(y)[x] & 0xFFFFFFu) != (strip.Row(y)[x] & 0xFFFFFFu);
    if (differing) {
        const auto actual = std::filesystem::temp_directory_path() / "window_scroll_bars.actual.png";
        PlatformWritePng(strip, actual.string());
        ADD_FAILURE() << differing << " pixels differ; this run's image: " << actual;
    }
}

} // namespace
