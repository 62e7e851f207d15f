// Popup menus show their texts once the drawing layer is linked: labels with
// the mnemonic underlined once a key is used (never a literal '&'), accelerators right-aligned,
// check marks, sub-menu arrows, grey disabled items, and the highlighted row
// in the selection colours following the keys and the pointer.
#include "GdiTestSupport.h"
#include "MenuPainter.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr UINT WM_STEP = WM_APP + 1;

std::vector<CBackBuffer> g_shots;
std::function<void()> g_next; // the input after each shot

LRESULT OwnerProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MENUSELECT:
        // The row is painted right after this; look once it is.
        if (HIWORD(wParam) != 0xFFFF)
            PostMessageW(h, WM_STEP, 0, 0);
        return 0;
    case WM_STEP:
        g_shots.emplace_back();
        PlatformCaptureScreen(g_shots.back());
        if (g_next)
            g_next();
        return 0;
    default:
        return DefWindowProcW(h, msg, wParam, lParam);
    }
}

struct BAND {
    int top = -1, bottom = -1; // rows of the screen, bottom exclusive
};

// Rows where column x has `color`.
BAND FindBand(const CBackBuffer& b, int x, COLORREF color)
{
    BAND band;
    for (int y = 0; y < b.Height(); ++y)
        if (CBackBuffer::ToColorRef(b.GetPixel(x, y)) == color) {
            if (band.top < 0)
                band.top = y;
            band.bottom = y + 1;
        }
    return band;
}

struct INK {
    int count = 0, left = 1 << 30, right = -1;
    int darkest = 255 * 3;
};

INK InkIn(const CBackBuffer& b, int x0, int x1, const BAND& band, COLORREF back)
{
    INK ink;
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = CBackBuffer::ToColorRef(b.GetPixel(x, y));
            if (c == back)
                continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.darkest = std::min(ink.darkest, GetRValue(c) + GetGValue(c) + GetBValue(c));
        }
    return ink;
}

} // namespace

TEST(MenuPaint, ItemsShowTextsMarksAndTheHighlight)
{
    // The drawing layer installs its painter when it is linked in; a DC
    // made here makes sure of that.
    CTestCanvas linked(1, 1);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = L"MenuPaintOwner";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    ASSERT_TRUE(RegisterClassExW(&wc));
    HWND owner = CreateWindowExW(0, L"MenuPaintOwner", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    PlatformTestClick(250, 200); // the menu comes after a click: no underlines until a key
    PlatformPumpMessages();

    HMENU more = CreatePopupMenu();
    AppendMenuW(more, MF_STRING, 9, L"Deep");
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 1, L"&Open\tCtrl+O");
    AppendMenuW(menu, MF_STRING, 2, L"Wide");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 3, L"&Wide");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 4, L"Grey");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"More");
    constexpr int kSelectable = 5;

    // One shot with nothing highlighted, one per Down key, then the pointer
    // goes to the second item (its row known from its highlighted shot).
    const COLORREF hiBack = GetSysColor(COLOR_HIGHLIGHT), menuBack = GetSysColor(COLOR_MENU);
    constexpr int kProbeX = 506; // inside every row, left of any text
    int steps = 0;
    g_shots.clear();
    g_next = [&] {
        ++steps;
        if (steps <= kSelectable) {
            PlatformTestKey(VK_DOWN, true);
        } else if (steps == kSelectable + 1) {
            const BAND second = FindBand(g_shots[2], kProbeX, hiBack);
            PlatformTestMouseMove(kProbeX + 20, (second.top + second.bottom) / 2);
        } else {
            PlatformTestKey(VK_ESCAPE, true);
        }
    };
    PostMessageW(owner, WM_STEP, 0, 0);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 0);
    g_next = nullptr;
    ASSERT_EQ(g_shots.size(), static_cast<size_t>(kSelectable + 2));

    // Each item's row, from the shot where it is highlighted.
    std::vector<BAND> rows;
    for (int i = 1; i <= kSelectable; ++i) {
        const BAND b = FindBand(g_shots[static_cast<size_t>(i)], kProbeX, hiBack);
        ASSERT_GT(b.bottom - b.top, 10) << "item " << i - 1 << " highlighted";
        if (!rows.empty()) {
            EXPECT_GE(b.top, rows.back().bottom);
        }
        rows.push_back(b);
    }
    // Nothing highlighted at first; the pointer moved it to the second item.
    EXPECT_EQ(FindBand(g_shots[0], kProbeX, hiBack).top, -1);
    EXPECT_EQ(FindBand(g_shots.back(), kProbeX, hiBack).top, rows[1].top);

    // The menu's columns: check mark, label, accelerator, arrow.
    const CBackBuffer& plain = g_shots[0];
    int right = kProbeX;
    while (CBackBuffer::ToColorRef(plain.GetPixel(right, rows[0].top)) == menuBack)
        ++right; // the border
    const int checkEnd = 503 + 20, arrowStart = right - 16;
    const int labelEnd = 503 + 20 + (arrowStart - 523) / 2;
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_GT(InkIn(plain, checkEnd, labelEnd, rows[i], menuBack).count, 15) << "label text of item " << i;
    EXPECT_GT(InkIn(plain, 503, checkEnd, rows[0], menuBack).count, 5) << "check mark";
    EXPECT_EQ(InkIn(plain, 503, checkEnd, rows[1], menuBack).count, 0);
    EXPECT_GT(InkIn(plain, labelEnd, arrowStart, rows[0], menuBack).count, 15) << "accelerator";
    EXPECT_GE(InkIn(plain, labelEnd, arrowStart, rows[0], menuBack).right, arrowStart - 4) << "right-aligned";
    EXPECT_EQ(InkIn(plain, labelEnd, arrowStart, rows[1], menuBack).count, 0);
    EXPECT_GT(InkIn(plain, arrowStart, right, rows[4], menuBack).count, 5) << "sub-menu arrow";
    EXPECT_EQ(InkIn(plain, arrowStart, right, rows[1], menuBack).count, 0);

    // "&Wide" draws "Wide": at first exactly so, and once a key was used
    // underlined, with the same extent and more ink.
    const INK wide = InkIn(plain, checkEnd, labelEnd, rows[1], menuBack);
    EXPECT_EQ(InkIn(plain, checkEnd, labelEnd, rows[2], menuBack).count, wide.count);
    const INK marked = InkIn(g_shots[1], checkEnd, labelEnd, rows[2], menuBack);
    EXPECT_EQ(marked.right, wide.right);
    EXPECT_GT(marked.count, wide.count + 3);

    // The disabled item is grey, the others dark; highlighted text is light.
    EXPECT_LT(wide.darkest, 120);
    EXPECT_GT(InkIn(plain, checkEnd, labelEnd, rows[3], menuBack).darkest, 200);
    const INK hot = InkIn(g_shots[2], checkEnd, labelEnd, rows[1], hiBack);
    EXPECT_GT(hot.count, 15);
    EXPECT_EQ(hot.right, wide.right);

    DestroyMenu(menu);
    DestroyWindow(owner);
    PlatformPumpMessages();
}

namespace {

// Pixels of the caption's text area (between the icon and the buttons)
// that are far from the caption face: the title's ink.
int TitleInk(HWND h)
{
    CBackBuffer shot;
    PlatformCaptureScreen(shot);
    RECT rc;
    GetWindowRect(h, &rc);
    // The caption runs a gradient: each column is compared with its own top row.
    const int border = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const int cyCaption = GetSystemMetrics(SM_CYCAPTION);
    int n = 0;
    for (int y = rc.top + border + 1; y < rc.top + border + cyCaption - 1; ++y)
        for (int x = rc.left + 30; x < rc.right - 4 * GetSystemMetrics(SM_CXSIZE); ++x) {
            const COLORREF face = CBackBuffer::ToColorRef(shot.GetPixel(x, rc.top + border));
            const COLORREF c = CBackBuffer::ToColorRef(shot.GetPixel(x, y));
            n += std::abs(GetRValue(c) - GetRValue(face)) + std::abs(GetGValue(c) - GetGValue(face)) +
                     std::abs(GetBValue(c) - GetBValue(face)) > 150;
        }
    return n;
}

} // namespace

TEST(MenuPaint, CaptionsShowTheirTitleAndFollowItsChanges)
{
    CTestCanvas linked(1, 1);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"CaptionPaintFrame";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    ASSERT_TRUE(RegisterClassExW(&wc));
    HWND h = CreateWindowExW(0, L"CaptionPaintFrame", L"Quarterly addresses", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 200,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    SetActiveWindow(h);
    PlatformPumpMessages();
    const int nTitle = TitleInk(h);
    EXPECT_GT(nTitle, 40) << "the title is written in the caption";
    SetWindowTextW(h, L"");
    PlatformPumpMessages();
    EXPECT_EQ(TitleInk(h), 0) << "an empty title leaves the caption plain";
    SetWindowTextW(h, L"Quarterly addresses");
    PlatformPumpMessages();
    EXPECT_EQ(TitleInk(h), nTitle);
    DestroyWindow(h);
}

// The default item (the system menu's Close, the breadcrumb's child on the
// selected path) is drawn bold, and the menu is made wide enough for it.
TEST(MenuPaint, TheDefaultItemIsBoldAndTheMenuWideEnoughForIt)
{
    CTestCanvas linked(1, 1);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = L"MenuPaintDefaultOwner";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    ASSERT_TRUE(RegisterClassExW(&wc));
    HWND owner = CreateWindowExW(0, L"MenuPaintDefaultOwner", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    PlatformTestClick(250, 200);
    PlatformPumpMessages();

    const COLORREF hiBack = GetSysColor(COLOR_HIGHLIGHT), menuBack = GetSysColor(COLOR_MENU);
    constexpr int kProbeX = 506;
    struct LOOK {
        INK ink;
        int right = 0; // the menu's right border
    };
    // One item, plain or default: a shot with nothing highlighted, one with
    // the item highlighted to find its row.
    auto look = [&](bool asDefault) {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, L"Reports of the second quarter");
        if (asDefault)
            SetMenuDefaultItem(menu, 1, FALSE);
        int steps = 0;
        g_shots.clear();
        g_next = [&] { PlatformTestKey(++steps == 1 ? VK_DOWN : VK_ESCAPE, true); };
        PostMessageW(owner, WM_STEP, 0, 0);
        TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr);
        g_next = nullptr;
        DestroyMenu(menu);
        LOOK out;
        if (g_shots.size() < 2)
            return out;
        const BAND row = FindBand(g_shots[1], kProbeX, hiBack);
        out.right = kProbeX;
        while (out.right < g_shots[0].Width() && CBackBuffer::ToColorRef(g_shots[0].GetPixel(out.right, row.top)) == menuBack)
            ++out.right;
        out.ink = InkIn(g_shots[0], 503 + kMenuCheckColumn, out.right, row, menuBack);
        return out;
    };
    const LOOK plain = look(false), bold = look(true);
    ASSERT_GT(plain.ink.count, 50);
    EXPECT_GT(bold.ink.count, plain.ink.count * 5 / 4) << "heavier strokes";
    EXPECT_GT(bold.ink.right, plain.ink.right) << "a wider label";
    EXPECT_NEAR(bold.right - bold.ink.right, plain.right - plain.ink.right, 2) << "the menu grew with its label";

    DestroyWindow(owner);
    PlatformPumpMessages();
}
