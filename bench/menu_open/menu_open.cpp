// The menu bar's and popup menus' costs, headless, XP look, drawn shadow,
// no animation, on a 1920 x 1080 frame with a menu bar.
// Part 1: a press on a title until its 40-item popup (images, shortcuts,
// separators, two sub-menus) has painted, beside the platform's own popup
// menu of the same menu tracked to its end (opened, painted, dismissed);
// Right into the 20-item sub-menu; Down, a key at a time; one step of the
// fade of a popup about 300 x 800, beside a plain blend of the same two
// images and its copy to the screen.
// Part 2: open and close cycles by mouse, by keys and as a context menu:
// live windows and GDI objects as after the first cycle, heap growth; a
// switch of the menu bar between two customised menus (menu hash save and
// load).
//   menu_open [runs] [cycles]
//   menu_open --smoke      a few of each
// Exits non-zero only when a run went wrong (no popup opened, objects
// leaked), never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchProcessMemory.h"
#include "VizoContextMenuManager.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirstCommand = 3000;
constexpr int kItems = 40;
constexpr int kSubItems = 20;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "menu_open: %s\n", what);
    std::exit(2);
}

// 40 images of 16 x 16 in the shared list, one per command.
void LoadImages()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * kItems, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * kItems; ++x)
            px[y * 16 * kItems + x] = 0xFF000000u | static_cast<std::uint32_t>(((x / 16) * 37) & 0xFF) << 16 | 0x8040u;
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16));
    for (int i = 0; i < kItems; ++i)
        CVizoToolBar::SetDefaultImage(kFirstCommand + static_cast<UINT>(i), i);
}

// The 40-item menu: commands with shortcuts, a separator every eighth item,
// a 20-item sub-menu at 10 and a 3-item one at 30.
HMENU MakeBigMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < kItems; ++i) {
        if (i % 8 == 7) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        if (i == 10 || i == 30) {
            HMENU hSub = ::CreatePopupMenu();
            const int nSub = i == 10 ? kSubItems : 3;
            for (int k = 0; k < nSub; ++k) {
                const std::wstring text = L"Sub item " + std::to_wstring(k + 1);
                ::AppendMenuW(hSub, MF_STRING, kFirstCommand + 100 + static_cast<UINT>(i * 30 + k), text.c_str());
            }
            ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), i == 10 ? L"&More" : L"&Other");
            continue;
        }
        const std::wstring text = L"Command &" + std::to_wstring(i + 1) + L"\tCtrl+" + std::to_wstring(i % 10);
        ::AppendMenuW(hMenu, MF_STRING, kFirstCommand + static_cast<UINT>(i), text.c_str());
    }
    return hMenu;
}

HMENU MakeFrameMenu(LPCWSTR lpszSecond)
{
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(MakeBigMenu()), L"&File");
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, kFirstCommand + 1, L"&Copy");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), lpszSecond);
    ::AppendMenuW(hMenu, MF_STRING, kFirstCommand + 2, L"&Help");
    return hMenu;
}

DWORD GdiObjects()
{
    return ::GetGuiResources(nullptr, GR_GDIOBJECTS);
}

BOOL CALLBACK MenuBenchCountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    return TRUE;
}

BOOL CALLBACK MenuBenchCountTop(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    ::EnumChildWindows(hWnd, MenuBenchCountChild, lParam);
    return TRUE;
}

DWORD UserObjects()
{
    DWORD nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), MenuBenchCountTop, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

CPoint TitleCentre(CVizoMenuBar* pBar, int iIndex)
{
    CPoint pt = pBar->GetButton(iIndex)->GetRect().CenterPoint();
    pBar->ClientToScreen(&pt);
    return pt;
}

void Key(UINT vk)
{
    PlatformTestKey(vk, true);
    PlatformTestKey(vk, false);
    bench::Pump();
}

CVizoPopupMenu* OpenPopup(CVizoMenuBar* pBar)
{
    CVizoToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu();
    return pOpen != nullptr ? pOpen->GetPopupMenu() : nullptr;
}

void CloseAll(CVizoMenuBar* pBar)
{
    for (int guard = 0; guard < 8 && CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr; ++guard)
        Key(VK_ESCAPE);
    if (CVizoToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu())
        pOpen->OnCancelMode();
    bench::Pump();
}

// A menu whose popup is about 300 x 800: plain commands with a long text.
HMENU MakeFadeMenu(int nItems)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < nItems; ++i) {
        const std::wstring text = L"A command with a longer name " + std::to_wstring(i + 1) + L"\tCtrl+Shift+" + std::to_wstring(i % 10);
        ::AppendMenuW(hMenu, MF_STRING, kFirstCommand + 200 + static_cast<UINT>(i), text.c_str());
    }
    return hMenu;
}

// The plainest fade step: a weighted mean of the two images per channel,
// then one copy to the window.
[[gnu::noinline]] void PlainFadeStep(HWND hWnd, HDC hdcMem, const std::uint32_t* pMenu, const std::uint32_t* pBack,
                                     std::uint32_t* pOut, std::size_t nPixels, int cx, int cy, int p)
{
    for (std::size_t i = 0; i < nPixels; ++i) {
        const std::uint32_t a = pMenu[i], b = pBack[i];
        std::uint32_t out = 0;
        for (int s = 0; s < 24; s += 8) {
            const std::uint32_t ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
            out |= ((ca * static_cast<std::uint32_t>(p) + cb * static_cast<std::uint32_t>(100 - p)) / 100) << s;
        }
        pOut[i] = out;
    }
    HDC hdc = ::GetDC(hWnd);
    ::BitBlt(hdc, 0, 0, cx, cy, hdcMem, 0, 0, SRCCOPY);
    ::ReleaseDC(hWnd, hdc);
}

double Percentile95(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1)];
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nRuns = args.Count(0, 200, 3);
    const int nCycles = args.Count(1, 1000, 3);

    LumbrResources_toolkit();
    PlatformSetManualClock(true);
    CWinApp app(L"menu_open");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    auto* pWorkspace = new CVizoWorkspace; // lives for the process
    pWorkspace->m_bCreateMenuBar = TRUE;
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoPopupMenu::SetAnimationType(0);
    CVizoPopupMenu::SetForceShadow(TRUE);
    CVizoToolbarState::s_bMenuShadows = TRUE;
    CVizoMenuBar::SetRecentlyUsedMenus(FALSE);
    LoadImages();
    auto* pContextMenus = new CVizoContextMenuManager; // lives for the process

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"menu_open", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1920, 1080)))
        Fail("no frame");
    app.m_pMainWnd = pFrame;
    HMENU hMenuA = MakeFrameMenu(L"&Edit");
    ::SetMenu(pFrame->GetSafeHwnd(), hMenuA);
    if (!pFrame->GetFrameImpl().CreateMenuBar())
        Fail("no menu bar");
    CVizoMenuBar* pBar = pFrame->GetFrameImpl().GetMenuBar();
    pFrame->RecalcLayout();
    bench::Pump();

    // ---- part 1 ----
    std::vector<double> press, right, down, platform;
    const CPoint ptFile = TitleCentre(pBar, 0);
    for (int r = 0; r < nRuns; ++r) {
        PlatformTestMouseMove(ptFile.x, ptFile.y);
        bench::Pump();
        const auto t0 = bench::Clock::now();
        PlatformTestMouseButton(BackendButton::Left, true, ptFile.x, ptFile.y);
        bench::Pump();
        CVizoPopupMenu* pPopup = OpenPopup(pBar);
        if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
            Fail("a press on the title opened no popup");
        pPopup->UpdateWindow();
        press.push_back(bench::MsSince(t0));
        PlatformTestMouseButton(BackendButton::Left, false, ptFile.x, ptFile.y);
        bench::Pump();

        // Down to the 20-item sub-menu's item (the eleventh row), then Right.
        for (int k = 0; k < 10; ++k) {
            const auto tKey = bench::Clock::now();
            Key(VK_DOWN);
            if (pPopup->GetSafeHwnd() != nullptr)
                pPopup->UpdateWindow();
            down.push_back(bench::MsSince(tKey));
        }
        const auto tRight = bench::Clock::now();
        Key(VK_RIGHT);
        right.push_back(bench::MsSince(tRight));
        CloseAll(pBar);
    }
    HMENU hReference = MakeBigMenu();
    for (int r = 0; r < nRuns; ++r) {
        PlatformTestKey(VK_ESCAPE, true); // queued: the menu's loop takes it after its first frame
        const auto t0 = bench::Clock::now();
        ::TrackPopupMenu(hReference, TPM_RETURNCMD | TPM_NONOTIFY, ptFile.x, ptFile.y + 20, 0,
                         pFrame->GetSafeHwnd(), nullptr);
        platform.push_back(bench::MsSince(t0));
        PlatformTestKey(VK_ESCAPE, false);
        bench::Pump();
    }
    ::DestroyMenu(hReference);

    const double dblPress = bench::Median(press), dblPlatform = bench::Median(platform);
    std::printf("part 1: 1920 x 1080 frame, XP look, drawn shadow, no animation, %d runs\n", nRuns);
    std::printf("%-40s %10.3f (<= 4 ms; %.2f x the platform's, <= 3)\n", "press to painted 40-item popup, ms", dblPress,
                dblPlatform > 0 ? dblPress / dblPlatform : 0.0);
    std::printf("%-40s %10.3f\n", "platform popup tracked to its end, ms", dblPlatform);
    std::printf("%-40s %10.3f (p95 %.3f; <= 4 ms)\n", "Right into the 20-item sub-menu, ms", bench::Median(right),
                Percentile95(right));
    std::printf("%-40s %10.3f (<= 0.3 ms)\n", "Down, ms a key", bench::Median(down));

    // The fade: each timer step blends the finished popup over the screen
    // under it and paints the result; the plain step does the same work on
    // the same images, alternating with it.
    std::vector<double> fade, plainFade;
    CSize fadeSize;
    {
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationFade);
        HMENU hFade = MakeFadeMenu(36);
        const int nFadeRuns = std::max(3, nRuns / 4);
        for (int r = 0; r < nFadeRuns; ++r) {
            CVizoPopupMenu* pFade = pContextMenus->ShowPopupMenu(hFade, 100, 100, pFrame, FALSE, TRUE);
            bench::Pump();
            if (pFade == nullptr || pFade->GetSafeHwnd() == nullptr)
                Fail("no fading popup");
            pFade->UpdateWindow();
            CRect rectFade;
            pFade->GetWindowRect(rectFade);
            fadeSize = rectFade.Size();
            const int cx = fadeSize.cx, cy = fadeSize.cy;
            const std::size_t nPixels = static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy);
            std::vector<std::uint32_t> menuBits(nPixels, 0x00F0F0F0u), backBits(nPixels, 0x00204060u);
            void* pOut = nullptr;
            HBITMAP hOut = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &pOut);
            HDC hdcMem = ::CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = ::SelectObject(hdcMem, hOut);
            for (int step = 0; step < 20 && !pFade->IsAnimationDone(); ++step) {
                const auto t0 = bench::Clock::now();
                pFade->SendMessage(WM_TIMER, VIZO_POPUP_ANIMATION_TIMER);
                fade.push_back(bench::MsSince(t0));
                const auto t1 = bench::Clock::now();
                PlainFadeStep(pFade->GetSafeHwnd(), hdcMem, menuBits.data(), backBits.data(), static_cast<std::uint32_t*>(pOut),
                              nPixels, cx, cy, step * 10);
                plainFade.push_back(bench::MsSince(t1));
            }
            ::SelectObject(hdcMem, hOld);
            ::DeleteDC(hdcMem);
            ::DeleteObject(hOut);
            if (CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu())
                pActive->SendMessage(WM_CLOSE);
            bench::Pump();
        }
        ::DestroyMenu(hFade);
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
    }
    char fadeLabel[64];
    std::snprintf(fadeLabel, sizeof fadeLabel, "fade step of a %d x %d popup, ms", static_cast<int>(fadeSize.cx),
                  static_cast<int>(fadeSize.cy));
    std::printf("%-40s %10.3f (p95 %.3f; <= 2 ms)\n", fadeLabel, bench::Median(fade), Percentile95(fade));
    std::printf("%-40s %10.3f (p95 %.3f)\n\n", "plain blend and copy of the same, ms", bench::Median(plainFade),
                Percentile95(plainFade));

    // ---- part 2: cycles ----
    DWORD nGdiFirst = 0, nUserFirst = 0;
    std::size_t nHeapFirst = 0;
    HMENU hContext = MakeBigMenu();
    for (int c = 0; c < nCycles; ++c) {
        // By mouse: a click opens, a second closes.
        PlatformTestClick(ptFile.x, ptFile.y);
        bench::Pump();
        if (OpenPopup(pBar) == nullptr)
            Fail("a click opened no popup");
        PlatformTestClick(ptFile.x, ptFile.y);
        bench::Pump();
        CloseAll(pBar);
        // By keys: F10, Down, Escape twice.
        Key(VK_F10);
        Key(VK_DOWN);
        CloseAll(pBar);
        Key(VK_ESCAPE);
        // As a context menu.
        if (pContextMenus->ShowPopupMenu(hContext, 400, 400, pFrame, FALSE, TRUE) == nullptr)
            Fail("no context menu");
        bench::Pump();
        if (CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu())
            pActive->SendMessage(WM_CLOSE);
        bench::Pump();
        if (c == 0) {
            nGdiFirst = GdiObjects();
            nUserFirst = UserObjects();
            nHeapFirst = BenchStatusBytes("VmRSS");
        }
    }
    const DWORD nGdiLast = GdiObjects(), nUserLast = UserObjects();
    const std::size_t nHeapLast = BenchStatusBytes("VmRSS");
    ::DestroyMenu(hContext);

    // A switch between two customised menus.
    HMENU hMenuB = MakeFrameMenu(L"&View");
    pBar->RemoveButton(1);
    pBar->CreateFromMenu(hMenuB);
    pBar->RemoveButton(2);
    std::vector<double> switches;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        pBar->CreateFromMenu(r % 2 == 0 ? hMenuA : hMenuB);
        switches.push_back(bench::MsSince(t0));
    }
    if (pBar->GetCount() != 2)
        Fail("a customised menu came back rebuilt");

    std::printf("part 2: %d open and close cycles (mouse, keys, context menu)\n", nCycles);
    std::printf("%-40s %10lu -> %lu\n", "GDI objects", static_cast<unsigned long>(nGdiFirst),
                static_cast<unsigned long>(nGdiLast));
    std::printf("%-40s %10lu -> %lu\n", "live windows", static_cast<unsigned long>(nUserFirst),
                static_cast<unsigned long>(nUserLast));
    std::printf("%-40s %10.2f (< 1 MB)\n", "resident growth after the first, MB",
                (static_cast<double>(nHeapLast) - static_cast<double>(nHeapFirst)) / 1048576.0);
    std::printf("%-40s %10.3f (<= 1 ms)\n", "menu-bar switch, customised menus, ms", bench::Median(switches));
    pFrame->DestroyWindow();
    bench::Pump();
    ::DestroyMenu(hMenuA);
    ::DestroyMenu(hMenuB);
    if (nGdiLast != nGdiFirst || nUserLast != nUserFirst)
        Fail("GDI objects or windows grew over the cycles");
    return 0;
}
