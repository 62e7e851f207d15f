// The keyboard layout's answers, the start-up calls that only agree, and the
// notices the system sends on its own: a set wall clock, a resume, a new DPI.
#include "WindowTestFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using KeyboardLayoutTest = WindowTest;

// Two checks share this test: a table that feeds ToUnicodeEx hand-built key states, and a real key
// press whose WM_CHAR must match what ToUnicodeEx foretold.
TEST_F(KeyboardLayoutTest, UsLayoutTypesWhatToUnicodePredicts)
{
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(GetKeyboardLayout(0)), 0x04090409u);
    // n is the expected return value of ToUnicodeEx. ch counts only when n is 1, so the rows with
    // n of 0 carry a filler there.
    struct CASE {
        UINT vk;
        bool shift, caps, ctrl, alt;
        int n;
        wchar_t ch;
    };
    // For letters Shift and Caps Lock cancel out, so both together give a small a. Ctrl turns a
    // letter into its place in the alphabet: C is the third, hence character 3.
    const CASE cases[] = {
        {'A', false, false, false, false, 1, L'a'},  {'A', true, false, false, false, 1, L'A'},
        {'A', false, true, false, false, 1, L'A'},   {'A', true, true, false, false, 1, L'a'},
        {'1', true, true, false, false, 1, L'!'},    // Caps Lock leaves non-letters alone
        {VK_OEM_2, true, false, false, false, 1, L'?'}, {'C', false, false, true, false, 1, 3},
        {'E', false, false, true, true, 0, 0},       // AltGr: nothing on a US keyboard
        {VK_F5, false, false, false, false, 0, 0},   {VK_RETURN, false, false, false, false, 1, L'\r'},
    };
    for (const CASE& c : cases) {
        BYTE keys[256]{};
        // In a key state array 0x80 marks a key held down and 1 a toggle switched on, which is why
        // Caps Lock gets another value than Shift, Ctrl and Alt.
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        keys[VK_CAPITAL] = c.caps ? 1 : 0;
        keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        keys[VK_MENU] = c.alt ? 0x80 : 0;
        // No row expects an x, so a call that returns 1 without writing the buffer still fails.
        wchar_t buf[4] = {L'x', L'x', L'x', L'x'};
        const UINT scan = MapVirtualKeyExW(c.vk, MAPVK_VK_TO_VSC, GetKeyboardLayout(0));
        EXPECT_EQ(ToUnicodeEx(c.vk, scan, keys, buf, 4, 0, GetKeyboardLayout(0)), c.n) << c.vk;
        if (c.n == 1) {
            EXPECT_EQ(buf[0], c.ch) << c.vk;
        }
    }
    EXPECT_EQ(MapVirtualKeyExW('A', MAPVK_VK_TO_VSC, nullptr), 0x1Eu);
    EXPECT_EQ(MapVirtualKeyExW(0x1E, MAPVK_VSC_TO_VK, nullptr), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKeyExW(VK_OEM_2, MAPVK_VK_TO_CHAR, nullptr), static_cast<UINT>('/'));
    // The extended form puts the prefix 0xE0 in the high byte. It tells Delete from the keypad's
    // decimal key, which shares scan code 0x53.
    EXPECT_EQ(MapVirtualKeyExW(VK_DELETE, MAPVK_VK_TO_VSC_EX, nullptr), 0xE053u);

    // A key tip asks before the key is pressed; the key then types the same.
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(top);
    PlatformPumpMessages();
    PlatformTestKey(VK_SHIFT, true);
    // GetKeyboardState follows the key messages the thread has already taken from its queue, so
    // the Shift press must be pumped before the state is read.
    PlatformPumpMessages();
    BYTE keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    wchar_t predicted[2]{};
    // The scan code is 0 here: the virtual key and the key state alone must be enough for the
    // prediction.
    ASSERT_EQ(ToUnicodeEx('K', 0, keys, predicted, 2, 0, GetKeyboardLayout(0)), 1);
    Log().clear();
    PlatformTestTypeKey('K');
    // Shift goes up before the next pump, and the K must still arrive as a capital.
    PlatformTestKey(VK_SHIFT, false);
    PlatformPumpMessages();
    std::vector<WPARAM> typed;
    for (const RECORDED& r : Log())
        if (r.hwnd == top && r.msg == WM_CHAR)
            typed.push_back(r.wParam);
    // Comparing whole lists also catches a character that is missing or delivered twice.
    EXPECT_EQ(typed, std::vector<WPARAM>{static_cast<WPARAM>(predicted[0])});
    EXPECT_EQ(predicted[0], L'K');
    Destroy(top);
}

TEST(StartUpCalls, DpiAwarenessAndMessageFiltersAgree)
{
    EXPECT_TRUE(IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE));
    // The predefined contexts are small negative numbers cast to a handle, so a positive 7 matches
    // none of them.
    EXPECT_FALSE(IsValidDpiAwarenessContext(reinterpret_cast<DPI_AWARENESS_CONTEXT>(static_cast<INT_PTR>(7))));
    EXPECT_TRUE(SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE));
    EXPECT_FALSE(SetProcessDpiAwarenessContext(nullptr));
    // Asking again through the two older calls must succeed as well, although the awareness was
    // already set above.
    EXPECT_EQ(SetProcessDpiAwareness(PROCESS_SYSTEM_DPI_AWARE), S_OK);
    EXPECT_TRUE(SetProcessDPIAware());
    EXPECT_TRUE(ChangeWindowMessageFilter(WM_COPYDATA, MSGFLT_ADD));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"FilterTarget";
    RegisterClassExW(&wc);
    HWND h = CreateWindowExW(0, L"FilterTarget", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // ExtStatus starts at 99 so that the 0 expected below can only have been written by the call.
    CHANGEFILTERSTRUCT cfs{sizeof(CHANGEFILTERSTRUCT), 99};
    EXPECT_TRUE(ChangeWindowMessageFilterEx(h, WM_COPYDATA, MSGFLT_ALLOW, &cfs));
    EXPECT_EQ(cfs.ExtStatus, 0u);
    EXPECT_FALSE(ChangeWindowMessageFilterEx(nullptr, WM_COPYDATA, MSGFLT_ALLOW, nullptr));
    DestroyWindow(h);
}

// A small script stands in for the program that opens files. It appends its argument to a log, so
// the test can tell which file was opened and how often.
TEST(StartUpCalls, WinHelpOpensTheFileExceptToQuit)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ws-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "opened.txt";
    const std::filesystem::path recorder = dir / "recorder.sh";
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    // A file made by ofstream is not executable, so the script needs this mode before it can be
    // started.
    chmod(recorder.c_str(), 0700);
    const std::filesystem::path file = dir / "app.hlp";
    std::ofstream(file) << "help";
    PlatformSetShellOpener(recorder.wstring());

    EXPECT_TRUE(WinHelpW(nullptr, file.wstring().c_str(), HELP_QUIT, 0));
    EXPECT_TRUE(WinHelpW(nullptr, nullptr, HELP_CONTEXT, 5));
    EXPECT_FALSE(WinHelpW(nullptr, (dir / "missing.hlp").wstring().c_str(), HELP_CONTEXT, 5));
    EXPECT_TRUE(WinHelpW(nullptr, file.wstring().c_str(), HELP_CONTEXTPOPUP, 5));
    std::string opened;
    // The script runs in its own process, so its line may come late: up to 300 tries 10 ms apart,
    // about three seconds. The log is opened afresh on each try because it may not exist yet.
    for (int i = 0; i < 300 && opened.empty(); ++i) {
        std::ifstream in(log);
        std::getline(in, opened);
        if (opened.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opened, file.string());
    // A wrongly started second script gets this extra time to write its line before the lines are
    // counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(log);
    int lines = 0;
    for (std::string l; std::getline(in, l);)
        ++lines;
    EXPECT_EQ(lines, 1); // quitting and the missing file opened nothing

    PlatformSetShellOpener(L"");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

namespace {
// TestClocks is a plain function with no state of its own, so the readings it returns live here,
// where the fixture resets them and the tests move them.
PLATFORM_SYSTEM_CLOCKS g_clocks;
PLATFORM_SYSTEM_CLOCKS TestClocks()
{
    return g_clocks;
}
} // namespace

// Replaces the system's clocks with readings the test controls. Wall time drifting from boot time
// means the clock was set; boot time running ahead of monotonic time means the machine slept.
class ClockNoticeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Values are in milliseconds. Monotonic and boot start equal, as on a machine that has not
        // slept yet.
        g_clocks = PLATFORM_SYSTEM_CLOCKS{1'700'000'000'000, 5'000, 5'000};
        PlatformSetSystemClocks(TestClocks);
    }
    void TearDown() override
    {
        PlatformSetSystemClocks(nullptr);
        WindowTest::TearDown();
    }
    // One second of every clock, then the messages.
    void Tick(LONGLONG wallExtra = 0, LONGLONG suspended = 0)
    {
        // The readings move before PlatformAdvanceClock, which is what gets them looked at. Sleep
        // counts for wall and boot but not for monotonic: with 600,000 suspended, wall and boot
        // gain 601,000 and monotonic 1,000.
        g_clocks.wall += 1000 + wallExtra + suspended;
        g_clocks.monotonic += 1000;
        g_clocks.boot += 1000 + suspended;
        PlatformAdvanceClock(1000);
        PlatformPumpMessages();
    }
};

TEST_F(ClockNoticeTest, SetClockAndResumeAreAnnouncedToTopLevelWindows)
{
    HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    HWND hidden = Top(100, 100, 300, 200, WS_POPUP);
    HWND child = Child(top, 0, 0, 50, 50);
    Tick();
    // The wall clock gains 2,500 ms against 1,000 on the others, and a difference of 1,500 must
    // still pass as drift.
    Tick(1500); // a slewing step: no notice
    const std::vector<UINT> watched{WM_TIMECHANGE, WM_POWERBROADCAST};
    EXPECT_TRUE(MessagesOf(nullptr, watched).empty());

    Tick(-3'600'000); // set back an hour
    EXPECT_EQ(MessagesOf(top, watched), std::vector<UINT>{WM_TIMECHANGE});
    EXPECT_EQ(MessagesOf(hidden, watched), std::vector<UINT>{WM_TIMECHANGE});
    EXPECT_TRUE(MessagesOf(child, watched).empty());

    Log().clear();
    Tick(0, 600'000); // ten minutes asleep: the wall clock kept pace, so no time change
    std::vector<WPARAM> power;
    for (const RECORDED& r : Log())
        if (r.hwnd == top && r.msg == WM_POWERBROADCAST)
            power.push_back(r.wParam);
    // The order matters: a resume is announced first as automatic, then as a resume from suspend.
    EXPECT_EQ(power, (std::vector<WPARAM>{PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND}));
    EXPECT_EQ(MessagesOf(top, {WM_TIMECHANGE}).size(), 0u);

    Log().clear();
    // Only the wall clock moves here, outside Tick, so that the second can be advanced in two
    // halves.
    g_clocks.wall += 10'000; // before the second is up nothing is looked at
    PlatformAdvanceClock(500);
    PlatformPumpMessages();
    EXPECT_TRUE(MessagesOf(nullptr, watched).empty());
    PlatformAdvanceClock(500);
    PlatformPumpMessages();
    EXPECT_EQ(MessagesOf(top, watched), std::vector<UINT>{WM_TIMECHANGE});
    // The child goes with its parent and needs no Destroy of its own.
    Destroy(top);
    Destroy(hidden);
}

using DpiNoticeTest = WindowTest;

TEST_F(DpiNoticeTest, NewDpiReachesTopLevelWindowsWithASuggestedRectangle)
{
    HWND top = Top(100, 50, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, 0, 0, 50, 50);
    RECT suggested{};
    // The rectangle belongs to the sender and need not outlive the message, so the handler copies
    // it.
    Handlers()[top] = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
        if (msg == WM_DPICHANGED)
            suggested = *reinterpret_cast<const RECT*>(lParam);
        return false;
    };
    Headless().SetDpi(96); // unchanged: nothing
    EXPECT_EQ(CountOf(top, WM_DPICHANGED), 0);
    // The counts are read without pumping, so the notice must have reached the window by the time
    // SetDpi returns.
    Headless().SetDpi(144);
    EXPECT_EQ(GetDpiForSystem(), 144u);
    ASSERT_EQ(CountOf(top, WM_DPICHANGED), 1);
    EXPECT_EQ(CountOf(child, WM_DPICHANGED), 0);
    for (const RECORDED& r : Log())
        if (r.msg == WM_DPICHANGED) {
            EXPECT_EQ(r.wParam, static_cast<WPARAM>(MAKEWPARAM(144, 144)));
        }
    EXPECT_EQ(suggested.left, 100);
    EXPECT_EQ(suggested.top, 50);
    // The size scales by 144/96: 300 becomes 450 and 200 becomes 300, while the top left corner
    // stays put.
    EXPECT_EQ(suggested.right - suggested.left, 450);
    EXPECT_EQ(suggested.bottom - suggested.top, 300);
    RECT now;
    GetWindowRect(top, &now);
    EXPECT_EQ(now.right - now.left, 300); // the window decides whether to follow
    // Going back is a change too, hence the second notice. It also leaves 96 for the tests that
    // expect it.
    Headless().SetDpi(96);
    EXPECT_EQ(CountOf(top, WM_DPICHANGED), 2);
    Destroy(top);
}
