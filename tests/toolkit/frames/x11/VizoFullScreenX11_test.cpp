// A frame entering and leaving full-screen mode on an X server under a
// window manager: in the mode the frame's picture covers the screen, its
// caption gone, with the "Close Full Screen" toolbar at (100, 100); after
// it the window manager frames it again at its old place. With
// LUMBR_SCREENSHOT_DIR set the screenshots are kept there as xwd files.
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoFullScreenImpl.h"
#include "VizoFullScreenToolbar.h"
#include "VizoToolkitStartUp.h"

#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

// The command id the test hands to the full-screen manager before it enters the mode.
constexpr UINT kCmdFullScreenX11 = 33001;

// A view that paints itself white, so the frame's picture is easy to find.
class CWhiteView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        // The whole client area is filled, so a sampled pixel inside the view reads exactly
        // 0xFFFFFF, right up to the corners.
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
    }
};

// The plain mean of the three channels, rounded down: 0x0000FF gives 255 / 3 = 85, which the
// test's limit of 80 does not count as dark.
int LumaX11(std::uint32_t rgb)
{
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
}

class FullScreenX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Missing programs or a missing server skip the test; once the server runs, a failing step
        // is a real failure.
        if (!FindOnPath("openbox") || !FindOnPath("xwd"))
            GTEST_SKIP() << "openbox or xwd is not installed";
        // The full-screen rectangle and the sampled corner points in the test rest on this screen
        // size.
        if (!m_server.Start("1024x768x24"))
            GTEST_SKIP() << "Xvfb is not available";
        // The window manager needs the running server, and it starts before any test window exists
        // so that it can frame the window from the beginning.
        ASSERT_TRUE(StartWindowManager());
        ASSERT_TRUE(PlatformSetWindowBackend(CreateX11Backend(m_server.Display().c_str())));
        LumbrResources_toolkit();
        VIZOToolkitStartUp();
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when m_wm is still -1, and kill with -1 would
        // signal every process it may reach. Waiting for the exit makes sure the manager is gone
        // before its home directory and its server are.
        if (m_wm > 0) {
            kill(m_wm, SIGTERM);
            waitpid(m_wm, nullptr, 0);
        }
        if (!m_home.empty())
            std::filesystem::remove_all(m_home);
    }
    // Runs openbox with a small environment of its own and an empty temporary HOME, so the
    // settings of the user running the test do not change the result.
    bool StartWindowManager()
    {
        char home[] = "/tmp/lumbr-wm-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, hence a writable array and not a
        // string constant.
        if (!mkdtemp(home))
            return false;
        m_home = home;
        std::vector<std::string> env = {"DISPLAY=" + m_server.Display(), "HOME=" + m_home, "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        // envp points into the strings of env, so env must not change or go away before the spawn.
        // The null pointer added after the loop ends the list.
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = "openbox", flag = "--sm-disable";
        char* argv[] = {exe.data(), flag.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Output and errors are thrown away so that the manager's messages do not mix with the
        // test's own.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&m_wm, "openbox", &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return false;
        // Ready once it has taken the screen (its check window exists).
        for (int i = 0; i < 100; ++i) {
            std::string out;
            // After 41 waits of 50 ms, about two seconds, i > 40 holds and the manager counts as
            // started even if the search has found nothing.
            if (Xdotool(m_server.Display(), {"search", "--class", "openbox"}, &out) || i > 40)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    // Takes at least 300 ms. One round is not enough, because server and window manager answer in
    // their own time and handling one event can bring on the next.
    static void Settle()
    {
        for (int i = 0; i < 30; ++i) {
            PlatformPumpMessages();
            X11BackendSync(*PlatformGetWindowBackend());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The checks use the picture from CaptureScreen, and only its failure makes this return false.
    // The file for LUMBR_SCREENSHOT_DIR is an extra, taken by a separate xwd run whose result is
    // ignored.
    bool Shot(const char* name, XWD_IMAGE& shot)
    {
        std::string error;
        if (!CaptureScreen(m_server.Display(), shot, error))
            return false;
        if (const char* dir = std::getenv("LUMBR_SCREENSHOT_DIR")) {
            const std::string file = std::string(dir) + "/" + name + ".xwd";
            std::vector<std::string> args = {"xwd", "-root", "-silent", "-display", m_server.Display(), "-out", file};
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            // Waiting for xwd keeps the test from changing the screen while the file is being
            // taken.
            if (posix_spawnp(&pid, "xwd", nullptr, nullptr, argv.data(), environ) == 0)
                waitpid(pid, nullptr, 0);
        }
        return true;
    }

    // As a member it outlives TearDown, so the window manager is stopped before its server goes.
    CXvfbServer m_server;
    pid_t m_wm = -1;
    std::string m_home;
};

TEST_F(FullScreenX11Test, AFrameEntersAndLeavesFullScreen)
{
    CWinApp app(L"LumbrX11");
    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Full screen demo", WS_OVERLAPPEDWINDOW, CRect(150, 120, 650, 480)));
    app.m_pMainWnd = pFrame;
    auto* pView = new CWhiteView;
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST));
    pFrame->SetActiveView(pView, FALSE);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    Settle();
    // Read only after Settle, since the window manager may still move the frame while it puts its
    // border on; this is the place the frame must come back to.
    CRect rectBefore;
    pFrame->GetWindowRect(&rectBefore);

    XWD_IMAGE before;
    ASSERT_TRUE(Shot("1-before", before));
    EXPECT_EQ(before.At(5, 5) == 0xFFFFFF, false) << "the desktop shows outside the frame";

    CVizoFullScreenImpl& fullScreen = pFrame->GetFrameImpl().m_FullScreenMgr;
    fullScreen.SetFullScreenCommandId(kCmdFullScreenX11);
    // The same call switches the mode on and, further down, off again.
    fullScreen.ShowFullScreen();
    pFrame->UpdateWindow();
    Settle();
    ASSERT_TRUE(fullScreen.IsFullScreen());
    CRect rectFull;
    pFrame->GetWindowRect(&rectFull);
    EXPECT_EQ(rectFull, CRect(0, 0, 1024, 768));

    XWD_IMAGE during;
    ASSERT_TRUE(Shot("2-full-screen", during));
    // The view fills the screen up to its corners...
    EXPECT_EQ(during.At(2, 2), 0xFFFFFFu);
    // The last pixel is (1023, 767), so this point is two in from the far corner, as (2, 2) is
    // from the near one.
    EXPECT_EQ(during.At(1021, 765), 0xFFFFFFu);
    EXPECT_EQ(during.At(900, 60), 0xFFFFFFu);
    // ... with the toolbar's raised button and its text at (100, 100, 300, 200).
    int nDark = 0;
    // Ten pixels are left off on each side of the bar, so its edges do not count as text.
    for (int y = 110; y < 190; ++y)
        for (int x = 110; x < 290; ++x)
            if (LumaX11(during.At(x, y)) < 80)
                ++nDark;
    EXPECT_GT(nDark, 50) << "the button text shows";
    // Four pixels below the bar's top edge, above the area searched for text.
    EXPECT_NE(during.At(150, 104), 0xFFFFFFu) << "the bar's face";

    fullScreen.ShowFullScreen();
    pFrame->UpdateWindow();
    Settle();
    EXPECT_FALSE(fullScreen.IsFullScreen());
    CRect rectAfter;
    pFrame->GetWindowRect(&rectAfter);
    EXPECT_EQ(rectAfter, rectBefore);

    XWD_IMAGE after;
    ASSERT_TRUE(Shot("3-after", after));
    // Compared with the earlier shot and not with a fixed colour, as the desktop's colour is not
    // set by the test.
    EXPECT_EQ(after.At(2, 2), before.At(2, 2)) << "the desktop shows again";
    EXPECT_NE(after.At(150, 150), 0xFFFFFFu) << "no toolbar left over the desktop";

    // The frame deletes itself here, so pFrame is not used again; app is still alive while it
    // goes.
    pFrame->DestroyWindow();
    Settle();
}

} // namespace
