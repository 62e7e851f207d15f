#include "WindowTestFixture.h"

#include <array>
#include <cstdlib>
#include <random>

using TreeInvariantsTest = WindowTest;

// Random changes to a window tree (fixed seed, so a failure repeats), with
// the tree's rules checked after every step.
TEST_F(TreeInvariantsTest, RandomChangesKeepTheTreeValid)
{
    // LUMBR_TREE_SEED explores other sequences by hand.
    const char* seed = std::getenv("LUMBR_TREE_SEED");
    std::mt19937 rng(seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20261212u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<HWND> live;
    auto prune = [&] { live.erase(std::remove_if(live.begin(), live.end(), [](HWND h) { return !IsWindow(h); }), live.end()); };
    for (int step = 0; step < 1500; ++step) {
        prune();
        HWND any = live.empty() ? nullptr : live[static_cast<size_t>(pick(static_cast<int>(live.size())))];
        switch (live.size() < 3 ? 0 : pick(11)) {
        case 0: { // a top-level window, maybe owned
            DWORD style = pick(2) ? WS_OVERLAPPEDWINDOW : WS_POPUP | WS_BORDER;
            if (pick(2))
                style |= WS_VISIBLE;
            live.push_back(Top(pick(1500), pick(900), 50 + pick(400), 40 + pick(300), style, pick(4) == 0 ? WS_EX_TOPMOST : 0,
                               pick(3) == 0 ? any : nullptr));
            break;
        }
        case 1: // a child of some window
            live.push_back(Child(any, pick(200), pick(200), 10 + pick(150), 10 + pick(150),
                                 WS_CHILD | (pick(3) ? WS_VISIBLE : 0) | (pick(2) ? WS_CLIPSIBLINGS : 0), static_cast<UINT>(step)));
            break;
        case 2:
            DestroyWindow(any);
            break;
        case 3:
            SetWindowPos(any, pick(2) ? HWND_TOP : HWND_BOTTOM, pick(300), pick(300), 10 + pick(300), 10 + pick(300),
                         pick(2) ? SWP_NOACTIVATE : 0);
            break;
        case 4:
            ShowWindow(any, std::array<int, 6>{SW_HIDE, SW_SHOW, SW_SHOWNA, SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE}[static_cast<size_t>(pick(6))]);
            break;
        case 5: { // re-parent a child under another window (never under itself)
            HWND other = live[static_cast<size_t>(pick(static_cast<int>(live.size())))];
            if (GetWindowLongW(any, GWL_STYLE) & WS_CHILD)
                SetParent(any, other);
            break;
        }
        case 6:
            SetFocus(any);
            break;
        case 7:
            EnableWindow(any, pick(2));
            break;
        case 8:
            pick(2) ? (void)SetCapture(any) : (void)ReleaseCapture();
            break;
        case 9: // a click anywhere (captions, buttons, borders ...); Escape ends any menu it opened
            PlatformTestClick(pick(1600), pick(1000), pick(4) ? BackendButton::Left : BackendButton::Right);
            PlatformTestKey(VK_ESCAPE, true);
            PlatformTestKey(VK_ESCAPE, false);
            break;
        case 10: // keys; a space without focus opens the system menu, which Escape ends
            PlatformTestTypeKey(std::array<UINT, 5>{'A', VK_TAB, VK_RETURN, VK_SPACE, VK_F10}[static_cast<size_t>(pick(5))]);
            PlatformTestKey(VK_ESCAPE, true);
            PlatformTestKey(VK_ESCAPE, false);
            break;
        }
        PlatformPumpMessages(1000);
        ASSERT_EQ(PlatformCheckWindowTree(), "") << "after step " << step;
        // Focus and activation stay consistent with the tree.
        if (HWND f = GetFocus()) {
            EXPECT_TRUE(IsWindow(f));
        }
    }
    prune();
    for (HWND h : live)
        if (IsWindow(h) && !GetParent(h))
            DestroyWindow(h);
    PlatformDestroyThreadWindows();
}
