// A popup menu as the user sees it: the classic raised double edge round
// the menu face, rows drawn by the drawing layer's painter. Checked by the
// edge's colours and against a reference PNG in golden/ (rebaseline on
// purpose with tests/platform/gdi/rebaseline.sh and look at the image).
#include "GdiTestSupport.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr UINT WM_LOOK = WM_APP + 7;
CBackBuffer g_menu; // the popup's pixels, taken inside the menu loop

LRESULT PopupLookOwnerProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_LOOK)
        return DefWindowProcW(h, msg, wParam, lParam);
    RECT rc{};
    GetWindowRect(FindWindowW(L"#32768", nullptr), &rc);
    CBackBuffer screen;
    PlatformCaptureScreen(screen);
    g_menu.Resize(rc.right - rc.left, rc.bottom - rc.top);
    for (int y = 0; y < g_menu.Height(); ++y)
        for (int x = 0; x < g_menu.Width(); ++x)
            g_menu.Row(y)[x] = screen.GetPixel(rc.left + x, rc.top + y);
    PlatformTestTypeKey(VK_ESCAPE);
    return 0;
}

COLORREF At(int x, int y)
{
    return CBackBuffer::ToColorRef(g_menu.GetPixel(x, y));
}

} // namespace

TEST(PopupMenuLook, RaisedClassicBorder)
{
    CTestCanvas linked(1, 1); // links the drawing layer, which installs the menu painter
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PopupLookOwnerProc;
    wc.lpszClassName = L"PopupMenuLookOwner";
    ASSERT_TRUE(RegisterClassExW(&wc));
    HWND owner = CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    SetFocus(owner);
    PlatformTestTypeKey(VK_SHIFT); // opened from the keyboard: the reference shows the underlines
    PlatformPumpMessages();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 9, L"Deep");
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 1, L"&Open\tCtrl+O");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 2, L"&Save");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 3, L"Grey");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    PostMessageW(owner, WM_LOOK, 0, 0);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 40, 40, owner, nullptr), 0);
    DestroyMenu(menu);
    DestroyWindow(owner);
    PlatformPumpMessages();
    const int cx = g_menu.Width(), cy = g_menu.Height();
    ASSERT_GT(cx, 20);
    ASSERT_GT(cy, 20);

    // The raised edge: light outer and white inner ring top and left, black
    // outer and grey inner ring bottom and right (those take the corners).
    struct PROBE {
        int x, y, color;
    };
    const PROBE probes[] = {
        {cx / 2, 0, COLOR_3DLIGHT},       {0, cy / 2, COLOR_3DLIGHT},      {cx / 2, 1, COLOR_3DHILIGHT},
        {1, cy / 2, COLOR_3DHILIGHT},     {cx / 2, cy - 1, COLOR_3DDKSHADOW}, {cx - 1, cy / 2, COLOR_3DDKSHADOW},
        {cx - 1, 0, COLOR_3DDKSHADOW},    {0, cy - 1, COLOR_3DDKSHADOW},   {cx / 2, cy - 2, COLOR_3DSHADOW},
        {cx - 2, cy / 2, COLOR_3DSHADOW}, {2, 2, COLOR_MENU},              {cx - 3, cy - 3, COLOR_MENU},
    };
    for (const PROBE& p : probes)
        EXPECT_EQ(At(p.x, p.y), GetSysColor(p.color)) << "at " << p.x << "," << p.y;

    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "popup_menu.png";
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(PlatformWritePng(g_menu, golden.string()));
        return;
    }
    CBackBuffer ref;
    ASSERT_TRUE(PlatformReadPng(golden.string(), ref)) << "missing reference " << golden << " (rebaseline to create it)";
    ASSERT_EQ(ref.Width(), cx);
    ASSERT_EQ(ref.Height(), cy);
    int differing = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if ((ref.GetPixel(x, y) & 0xFFFFFFu) != (g_menu.GetPixel(x, y) & 0xFFFFFFu) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from the reference";
    if (differing) {
        const auto actual = std::filesystem::temp_directory_path() / "popup_menu.actual.png";
        PlatformWritePng(g_menu, actual.string());
        ADD_FAILURE() << differing << " pixels differ; this run's image: " << actual;
    }
}
