// The scroll bar: SCROLLINFO rules and geometry in the model, the
// "ScrollBar" control driven by the mouse and keys, the window bars.
#include "ControlTestFixture.h"

#include "ScrollBarControl.h"
#include "ScrollBarModel.h"
#include "WindowScrollBars.h"

namespace {

using Part = CScrollBarModel::Part;

TEST(ScrollBarModel, InfoRulesClampPageAndPosition)
{
    struct {
        UINT mask;
        int min, max;
        UINT page;
        int pos;
        UINT wantPage;
        int wantPos;
    } cases[] = {
        {SIF_ALL, 0, 99, 10, 95, 10, 90},   // the last position shows the last page
        {SIF_ALL, 0, 99, 0, 150, 0, 99},    // no page: up to max
        {SIF_ALL, 0, 9, 50, 5, 10, 0},      // page larger than the range
        {SIF_ALL, -10, 10, 5, -20, 5, -10}, // negative ranges
        {SIF_POS, 0, 0, 0, 40, 0, 40},      // only the position, default range 0..100
    };
    for (auto& c : cases) {
        CScrollBarModel m;
        SCROLLINFO si{sizeof(si), c.mask, c.min, c.max, c.page, c.pos, 0};
        EXPECT_EQ(m.Set(si), c.wantPos);
        EXPECT_EQ(m.m_page, c.wantPage);
    }
    CScrollBarModel m;
    m.Set(SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 50, 0});
    m.Set(SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, 0, 20, 0, 0, 0}); // a shrinking range pulls the position in
    EXPECT_EQ(m.m_pos, 11);
}

TEST(ScrollBarModel, GeometryHitTestAndThumbDragAgree)
{
    CScrollBarModel m;
    m.Set(SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 20, 0, 0});
    // 200 pixels, 20-pixel arrows: a 160-pixel track, the thumb a fifth of it.
    CScrollBarModel::LAYOUT l = m.Layout(200, 20, 8);
    EXPECT_EQ(l.thumbSize, 32);
    EXPECT_EQ(l.thumbStart, 20);
    m.Set(SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 80, 0});
    l = m.Layout(200, 20, 8);
    EXPECT_EQ(l.thumbStart, 20 + 128); // at the end of the track
    struct {
        int at;
        Part part;
    } hits[] = {{0, Part::LineUp}, {19, Part::LineUp}, {20, Part::PageUp}, {150, Part::Thumb}, {185, Part::LineDown}, {-1, Part::None}};
    for (auto& h : hits)
        EXPECT_EQ(m.HitTest(h.at, l), h.part) << h.at;
    EXPECT_EQ(m.PosFromThumb(20, l), 0);
    EXPECT_EQ(m.PosFromThumb(20 + 64, l), 40);
    EXPECT_EQ(m.PosFromThumb(500, l), 80);
    // Nothing to scroll: no thumb.
    m.Set(SCROLLINFO{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 100, 0, 0});
    EXPECT_EQ(m.Layout(200, 20, 8).thumbSize, 0);
}

class ScrollBarTest : public ControlTest {
protected:
    std::vector<std::pair<int, int>> Requests(HWND sb) // (code, position) pairs reported
    {
        std::vector<std::pair<int, int>> out;
        for (const NOTE& n : Notes())
            if (n.from == sb && (n.msg == WM_VSCROLL || n.msg == WM_HSCROLL))
                out.emplace_back(LOWORD(n.wParam), static_cast<short>(HIWORD(n.wParam)));
        return out;
    }
};

TEST_F(ScrollBarTest, ArrowsRepeatWhileHeldAndThumbDragReports)
{
    HWND sb = Make(L"ScrollBar", L"", SBS_VERT, 10, 10, 17, 200);
    wchar_t cls[16];
    GetClassNameW(sb, cls, 16);
    EXPECT_STREQ(cls, L"ScrollBar");
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 20, 0, 0};
    SetScrollInfo(sb, SB_CTL, &si, TRUE);
    EXPECT_EQ(SendMessageW(sb, SBM_GETPOS, 0, 0), 0);

    Down(sb, 8, 5);
    PlatformAdvanceClock(CScrollBarControl::kFirstDelay);
    PlatformPumpMessages();
    PlatformAdvanceClock(CScrollBarControl::kRepeatDelay);
    PlatformPumpMessages();
    Up(sb, 8, 5);
    EXPECT_EQ(Requests(sb), (std::vector<std::pair<int, int>>{{SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));

    // Drag the thumb (17-pixel arrows, thumb at the top of the track).
    Notes().clear();
    Down(sb, 8, 20);
    Move(sb, 8, 20 + 83);
    Up(sb, 8, 20 + 83);
    const auto r = Requests(sb);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].first, SB_THUMBTRACK);
    EXPECT_GT(r[0].second, 40);
    EXPECT_EQ(r[1], std::make_pair(static_cast<int>(SB_THUMBPOSITION), r[0].second));
    EXPECT_EQ(r[2].first, SB_ENDSCROLL);
    // The control leaves its position to the parent.
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 0);
    EXPECT_EQ(SetScrollPos(sb, SB_CTL, 30, TRUE), 0);
    EXPECT_EQ(SendMessageW(sb, SBM_GETPOS, 0, 0), 30);

    // A click below the thumb pages down.
    Notes().clear();
    Click(sb, 8, 150);
    EXPECT_EQ(Requests(sb).front().first, SB_PAGEDOWN);
}

TEST_F(ScrollBarTest, KeysMessagesAndDisabledArrows)
{
    HWND sb = Make(L"ScrollBar", L"", SBS_HORZ | WS_TABSTOP, 10, 10, 200, 17);
    SendMessageW(sb, SBM_SETRANGE, 5, 50);
    int lo = 0, hi = 0;
    SendMessageW(sb, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 50);
    EXPECT_EQ(SendMessageW(sb, SBM_SETPOS, 70, TRUE), 5);
    EXPECT_EQ(SendMessageW(sb, SBM_GETPOS, 0, 0), 50);
    SetFocus(sb);
    Key(VK_RIGHT);
    Key(VK_HOME);
    EXPECT_EQ(Requests(sb), (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_TOP, 0}, {SB_ENDSCROLL, 0}}));
    for (const NOTE& n : Notes())
        EXPECT_NE(n.msg, static_cast<UINT>(WM_VSCROLL)); // a horizontal bar reports WM_HSCROLL

    Notes().clear();
    EXPECT_TRUE(EnableScrollBar(sb, SB_CTL, ESB_DISABLE_LTUP));
    Click(sb, 5, 8);
    EXPECT_TRUE(Requests(sb).empty());
}

TEST_F(ScrollBarTest, WindowBarsKeepTheirValuesAndShowWhenNeeded)
{
    HWND w = Make(L"Static", L"", SS_LEFT, 10, 10, 100, 100);
    SCROLLINFO none{sizeof(none), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &none));
    EXPECT_EQ(none.nMax, 100); // the defaults

    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199, 50, 300, 0};
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 150);
    EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_VSCROLL);
    RECT rc;
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 150);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 0);
    int lo = 0, hi = 0;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 199);
    // Nothing left to scroll hides the bar; SIF_DISABLENOSCROLL keeps it.
    SCROLLINFO fits{sizeof(fits), SIF_PAGE, 0, 0, 500, 0, 0};
    SetScrollInfo(w, SB_VERT, &fits, TRUE);
    EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_VSCROLL);
    fits.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(w, SB_VERT, &fits, TRUE);
    EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(ShowScrollBar(w, SB_BOTH, FALSE));
    EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

} // namespace

namespace {

class SizeGripTest : public ControlTest {};

TEST_F(SizeGripTest, GripSizesItsTopLevelWindow)
{
    HWND top = CreateWindowExW(0, L"ControlTestParent", L"sizable", WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 200, 150, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    RECT client;
    GetClientRect(top, &client);
    HWND grip = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0, 0,
                                client.right, client.bottom, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(5)), nullptr,
                                nullptr);
    ASSERT_TRUE(grip);
    PlatformPumpMessages();
    // The standard size, in the corner of the rectangle given.
    RECT gr;
    GetWindowRect(grip, &gr);
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(gr.right - gr.left, cx);
    EXPECT_EQ(gr.bottom - gr.top, cy);
    POINT corner{client.right, client.bottom};
    ClientToScreen(top, &corner);
    EXPECT_EQ(gr.right, corner.x);
    EXPECT_EQ(gr.bottom, corner.y);
    const POINT mid{(gr.left + gr.right) / 2, (gr.top + gr.bottom) / 2};
    EXPECT_EQ(SendMessageW(grip, WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)), HTBOTTOMRIGHT);
    EXPECT_GT(CountColor(grip, RECT{0, 0, cx, cy}, GetSysColor(COLOR_BTNSHADOW)), 6); // the ridges

    // A drag from the grip sizes the window by as much.
    RECT before;
    GetWindowRect(top, &before);
    PlatformTestMouseButton(BackendButton::Left, true, mid.x, mid.y);
    PlatformTestMouseMove(mid.x + 20, mid.y + 10);
    PlatformTestMouseMove(mid.x + 40, mid.y + 30);
    PlatformTestMouseButton(BackendButton::Left, false, mid.x + 40, mid.y + 30);
    PlatformPumpMessages();
    RECT after;
    GetWindowRect(top, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 40);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 30);
    EXPECT_EQ(GetCapture(), nullptr);

    // A window that cannot be sized makes the grip a plain box.
    SetWindowLongW(top, GWL_STYLE, GetWindowLongW(top, GWL_STYLE) & ~static_cast<LONG>(WS_THICKFRAME));
    EXPECT_EQ(SendMessageW(grip, WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)), HTCLIENT);
    InvalidateRect(grip, nullptr, TRUE);
    EXPECT_EQ(CountColor(grip, RECT{0, 0, cx, cy}, GetSysColor(COLOR_BTNSHADOW)), 0);
    // Scroll messages mean nothing to a size box.
    EXPECT_EQ(SendMessageW(grip, SBM_SETPOS, 5, TRUE), 0);
    EXPECT_EQ(SendMessageW(grip, SBM_GETPOS, 0, 0), 0);
    DestroyWindow(top);
}

} // namespace
