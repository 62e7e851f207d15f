// The standard frame in the classic 3D look: raised sizing and dialog
// frames, the caption's gradient, raised caption buttons (pushed while held,
// embossed when unavailable, Restore on a maximised or minimised window) and
// sunken client edges, read back as pixels of the headless back end.
#include "BackBuffer.h"
#include "WindowTestFixture.h"

#include <string>

namespace {

class ClassicFrameTest : public WindowTest {
protected:
    static COLORREF At(HWND h, int x, int y)
    {
        CBackBuffer shot;
        EXPECT_TRUE(PlatformCaptureWindow(h, shot));
        return CBackBuffer::ToColorRef(shot.GetPixel(x, y));
    }

    // Rows of an area of the window as text: '#' where the pixel has `ink`.
    static std::string Picture(HWND h, const RECT& r, COLORREF ink)
    {
        CBackBuffer shot;
        EXPECT_TRUE(PlatformCaptureWindow(h, shot));
        std::string s;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                s += CBackBuffer::ToColorRef(shot.GetPixel(x, y)) == ink ? '#' : '.';
            s += '\n';
        }
        return s;
    }

    // The smallest rectangle around the pixels of one colour inside an area.
    static RECT InkBox(HWND h, const RECT& area, COLORREF ink)
    {
        CBackBuffer shot;
        EXPECT_TRUE(PlatformCaptureWindow(h, shot));
        RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (CBackBuffer::ToColorRef(shot.GetPixel(x, y)) == ink) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }

    // The caption buttons in window coordinates: the classic layout is
    // (SM_CXSIZE - 2) x (SM_CYSIZE - 4), 2 px in from the caption's top and
    // right end, Close set apart by 2 px.
    static RECT Button(int cxWindow, int border, int fromRight)
    {
        const int bw = GetSystemMetrics(SM_CXSIZE) - 2, bh = GetSystemMetrics(SM_CYSIZE) - 4;
        int right = cxWindow - border - 2;
        if (fromRight > 0)
            right -= bw + 2 + (fromRight - 1) * bw;
        return RECT{right - bw, border + 2, right, border + 2 + bh};
    }

    static int SizingBorder() { return GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER); }
};

const char kCloseGlyph[] = "##....##\n"
                           ".##..##.\n"
                           "..####..\n"
                           "...##...\n"
                           "..####..\n"
                           ".##..##.\n"
                           "##....##\n";
const char kRestoreGlyph[] = "..######\n"
                             "..######\n"
                             "..#....#\n"
                             "######.#\n"
                             "######.#\n"
                             "#....###\n"
                             "#....#..\n"
                             "#....#..\n"
                             "######..\n";
const char kMaximizeGlyph[] = "#########\n"
                              "#########\n"
                              "#.......#\n"
                              "#.......#\n"
                              "#.......#\n"
                              "#.......#\n"
                              "#.......#\n"
                              "#.......#\n"
                              "#########\n";

TEST_F(ClassicFrameTest, SizingAndDialogFramesAreRaisedOnTheFaceColour)
{
    const struct {
        DWORD style;
        DWORD exStyle;
        int border;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, SizingBorder()},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_DLGMODALFRAME, GetSystemMetrics(SM_CXDLGFRAME)},
        {WS_POPUP | WS_DLGFRAME | WS_VISIBLE, 0, GetSystemMetrics(SM_CXDLGFRAME)},
    };
    for (const auto& c : cases) {
        HWND h = Top(100, 100, 200, 150, c.style, c.exStyle);
        PlatformPumpMessages();
        SCOPED_TRACE(c.style);
        // Outer ring light / dark shadow, inner ring highlight / shadow.
        EXPECT_EQ(At(h, 0, 50), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(At(h, 50, 0), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(At(h, 1, 50), GetSysColor(COLOR_3DHILIGHT));
        EXPECT_EQ(At(h, 199, 50), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(At(h, 50, 149), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(At(h, 198, 50), GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(At(h, 50, 148), GetSysColor(COLOR_3DSHADOW));
        // The rest of the frame is the face colour, as wide as the metrics say.
        EXPECT_EQ(At(h, c.border - 1, 100), GetSysColor(COLOR_3DFACE));
        EXPECT_EQ(At(h, 50, 150 - c.border), GetSysColor(COLOR_3DFACE));
        EXPECT_EQ(At(h, c.border, 100), GetSysColor(COLOR_WINDOW));
        Destroy(h);
    }
}

TEST_F(ClassicFrameTest, CaptionRunsTheGradientActiveAndInactive)
{
    BOOL gradient = FALSE;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0));
    EXPECT_TRUE(gradient);
    const int b = SizingBorder();
    HWND h = Top(100, 100, 300, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    // The top row of the caption, above the buttons, spans the whole gradient.
    EXPECT_EQ(At(h, b, b), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(At(h, 300 - b - 1, b), GetSysColor(COLOR_GRADIENTACTIVECAPTION));
    const COLORREF mid = At(h, 150, b);
    EXPECT_NE(mid, GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_NE(mid, GetSysColor(COLOR_GRADIENTACTIVECAPTION));
    // A line of the face colour parts it from what lies below.
    EXPECT_EQ(At(h, 150, b + GetSystemMetrics(SM_CYCAPTION) - 1), GetSysColor(COLOR_3DFACE));

    HWND other = Top(500, 100, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(At(h, b, b), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(At(h, 300 - b - 1, b), GetSysColor(COLOR_GRADIENTINACTIVECAPTION));
    Destroy(other);
    Destroy(h);
}

TEST_F(ClassicFrameTest, CaptionButtonsAreRaisedAndSinkWhileHeld)
{
    const int b = SizingBorder();
    HWND h = Top(100, 100, 300, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    const RECT close = Button(300, b, 0);
    auto edgesOf = [&](const RECT& r) {
        return std::vector<COLORREF>{At(h, r.left, r.top + 5), At(h, r.left + 1, r.top + 5), At(h, r.right - 1, r.top + 5),
                                     At(h, r.right - 2, r.top + 5)};
    };
    const std::vector<COLORREF> raised{GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DDKSHADOW),
                                       GetSysColor(COLOR_3DSHADOW)};
    const std::vector<COLORREF> sunken{GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DHILIGHT),
                                       GetSysColor(COLOR_3DLIGHT)};
    EXPECT_EQ(edgesOf(close), raised);
    EXPECT_EQ(At(h, close.left + 3, close.top + 3), GetSysColor(COLOR_3DFACE));
    const RECT glyph = InkBox(h, close, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(Picture(h, glyph, GetSysColor(COLOR_BTNTEXT)), kCloseGlyph);
    // The caption beside the buttons stays caption (the gap between Close and Maximize).
    EXPECT_NE(At(h, close.left - 1, close.top + 5), GetSysColor(COLOR_3DFACE));

    // Held: sunken, the glyph one pixel down and right; off it: raised again.
    // The whole gesture is queued, and each frame painting during it recorded.
    struct SNAPSHOT {
        std::vector<COLORREF> edges;
        RECT glyph;
    };
    std::vector<SNAPSHOT> painted;
    Handlers()[h] = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg != WM_NCPAINT)
            return false;
        r = DefWindowProcW(hwnd, msg, wParam, lParam);
        painted.push_back(SNAPSHOT{edgesOf(close), InkBox(h, close, GetSysColor(COLOR_BTNTEXT))});
        return true;
    };
    const POINT inside{100 + (close.left + close.right) / 2, 100 + (close.top + close.bottom) / 2};
    PlatformTestMouseButton(BackendButton::Left, true, inside.x, inside.y);
    PlatformTestMouseMove(inside.x, inside.y + 60);
    PlatformTestMouseButton(BackendButton::Left, false, inside.x, inside.y + 60);
    PlatformPumpMessages();
    Handlers().erase(h);
    ASSERT_GE(painted.size(), 2u);
    EXPECT_EQ(painted.front().edges, sunken);
    EXPECT_EQ(painted.front().glyph.left, glyph.left + 1);
    EXPECT_EQ(painted.front().glyph.top, glyph.top + 1);
    EXPECT_EQ(painted.back().edges, raised);
    EXPECT_TRUE(IsWindow(h)); // released away: no close
    EXPECT_EQ(edgesOf(close), raised);
    Destroy(h);
}

TEST_F(ClassicFrameTest, MaximizeBecomesRestoreAndMissingBoxesAreEmbossed)
{
    HWND h = Top(100, 100, 300, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    const int b = SizingBorder();
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    RECT max = Button(300, b, 1);
    EXPECT_EQ(Picture(h, InkBox(h, max, ink), ink), kMaximizeGlyph);
    ShowWindow(h, SW_MAXIMIZE);
    PlatformPumpMessages();
    RECT wr;
    GetWindowRect(h, &wr);
    max = Button(wr.right - wr.left, b, 1);
    EXPECT_EQ(Picture(h, InkBox(h, max, ink), ink), kRestoreGlyph);
    Destroy(h);

    // No maximize box: its button stays, embossed (highlight below the shadow), no text-coloured ink.
    h = Top(100, 100, 300, 150, (WS_OVERLAPPEDWINDOW & ~static_cast<DWORD>(WS_MAXIMIZEBOX)) | WS_VISIBLE);
    PlatformPumpMessages();
    max = Button(300, b, 1);
    const RECT inner{max.left + 2, max.top + 2, max.right - 2, max.bottom - 2};
    EXPECT_EQ(InkBox(h, inner, ink).right, inner.left) << "no ink in the text colour";
    const RECT shadow = InkBox(h, inner, GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(Picture(h, shadow, GetSysColor(COLOR_3DSHADOW)), kMaximizeGlyph);
    EXPECT_EQ(At(h, shadow.right, shadow.bottom), GetSysColor(COLOR_3DHILIGHT));
    // The minimize button next to it is still live.
    EXPECT_EQ(Picture(h, InkBox(h, Button(300, b, 2), ink), ink), "######\n######\n");
    Destroy(h);
}

TEST_F(ClassicFrameTest, ClientAndStaticEdgesAreSunken)
{
    HWND parent = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    const struct {
        DWORD exStyle;
        std::vector<COLORREF> topLeft;     // from the outside in
        std::vector<COLORREF> bottomRight; // from the outside in
    } cases[] = {
        {WS_EX_CLIENTEDGE, {GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DDKSHADOW)}, {GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DLIGHT)}},
        {WS_EX_STATICEDGE, {GetSysColor(COLOR_3DSHADOW)}, {GetSysColor(COLOR_3DHILIGHT)}},
        {WS_EX_CLIENTEDGE | WS_EX_STATICEDGE,
         {GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DDKSHADOW)},
         {GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DLIGHT)}},
    };
    for (const auto& c : cases) {
        HWND child = CreateWindowExW(c.exStyle, kClass, L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, parent, nullptr, nullptr, nullptr);
        PlatformPumpMessages();
        SCOPED_TRACE(c.exStyle);
        std::vector<COLORREF> left, top, right, bottom;
        for (int i = 0; i < static_cast<int>(c.topLeft.size()); ++i) {
            left.push_back(At(child, i, 40));
            top.push_back(At(child, 50, i));
            right.push_back(At(child, 99 - i, 40));
            bottom.push_back(At(child, 50, 79 - i));
        }
        EXPECT_EQ(left, c.topLeft);
        EXPECT_EQ(top, c.topLeft);
        EXPECT_EQ(right, c.bottomRight);
        EXPECT_EQ(bottom, c.bottomRight);
        EXPECT_EQ(At(child, static_cast<int>(c.topLeft.size()), 40), GetSysColor(COLOR_WINDOW));
        Destroy(child);
        PlatformPumpMessages(); // the parent repaints where the child was
    }
    Destroy(parent);
}

TEST_F(ClassicFrameTest, MinimisedChildShowsRestoreAndItsWholeFrame)
{
    HWND parent = Top(100, 100, 500, 400, WS_POPUP | WS_VISIBLE);
    HWND child = Child(parent, 10, 10, 300, 200, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    PlatformPumpMessages();
    ShowWindow(child, SW_MINIMIZE);
    PlatformPumpMessages();
    RECT wr;
    GetWindowRect(child, &wr);
    // Into view: a plain child is minimised out of sight.
    MoveWindow(child, 10, 10, wr.right - wr.left, wr.bottom - wr.top, TRUE);
    PlatformPumpMessages();
    ASSERT_TRUE(IsIconic(child));
    GetWindowRect(child, &wr);
    const int cx = wr.right - wr.left, cy = wr.bottom - wr.top;
    ASSERT_EQ(cy, GetSystemMetrics(SM_CYMINIMIZED));
    // A dialog frame all round: the bottom edge is there, not cut off.
    EXPECT_EQ(At(child, cx / 2, cy - 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(child, cx / 2, cy - 2), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(At(child, 0, cy / 2), GetSysColor(COLOR_3DLIGHT));
    // Its caption buttons fit inside, Minimize showing Restore.
    const int d = GetSystemMetrics(SM_CXDLGFRAME);
    const int bh = cy - 2 * d - 4, bw = std::min(GetSystemMetrics(SM_CXSIZE) - 2, bh + 2);
    const int right = cx - d - 2 - bw - 2 - bw;
    const RECT min{right - bw, d + 2, right, d + 2 + bh};
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(Picture(child, InkBox(child, min, ink), ink), kRestoreGlyph);
    EXPECT_EQ(At(child, min.right - 1, min.bottom - 1), GetSysColor(COLOR_3DDKSHADOW));
    // And they answer as buttons, the rest moves the window.
    const POINT onMin{wr.left + (min.left + min.right) / 2, wr.top + (min.top + min.bottom) / 2};
    EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(onMin.x, onMin.y)), HTMINBUTTON);
    EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(wr.left + 30, wr.bottom - 1)), HTCAPTION);
    Destroy(parent);
}

} // namespace
