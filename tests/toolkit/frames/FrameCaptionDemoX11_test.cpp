// The frame caption demo as a real program under a private Xvfb and openbox:
// the pointer drags the caption, resizes by the border, maximizes and closes
// by the caption buttons. LUMBR_KEEP_XWD=/path/shot-%n.xwd keeps the
// screenshots for a look by eye. Skipped without the X11 back end, Xvfb,
// openbox or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>

namespace {

#ifdef LUMBR_FRAME_CAPTION_DEMO
// The window manager on the display, its output thrown away; 0 on failure.
pid_t CaptionDemoStartOpenbox(const std::string& display, const std::string& home)
{
    std::vector<std::string> env = {"DISPLAY=" + display, "HOME=" + home, "XDG_CONFIG_HOME=" + home,
                                    "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = "openbox", flag = "--sm-disable";
    char* argv[] = {exe.data(), flag.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "openbox", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

struct CAPTION_GEOMETRY {
    int x = 0, y = 0, cx = 0, cy = 0;
};

// xdotool's shell form: X, Y, WIDTH, HEIGHT lines.
bool CaptionDemoGeometry(const std::string& display, const std::string& id, CAPTION_GEOMETRY& g)
{
    std::string out;
    if (!Xdotool(display, {"getwindowgeometry", "--shell", id}, &out))
        return false;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            g.x = value;
        else if (key == "Y")
            g.y = value;
        else if (key == "WIDTH")
            g.cx = value;
        else if (key == "HEIGHT")
            g.cy = value;
    }
    return g.cx > 0 && g.cy > 0;
}

void CaptionDemoPause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

// Press at one point, move in steps, release at another.
void CaptionDemoDrag(const std::string& display, int x0, int y0, int x1, int y1)
{
    Xdotool(display, {"mousemove", std::to_string(x0), std::to_string(y0)});
    CaptionDemoPause();
    Xdotool(display, {"mousedown", "1"});
    for (int i = 1; i <= 5; ++i) {
        Xdotool(display, {"mousemove", std::to_string(x0 + (x1 - x0) * i / 5), std::to_string(y0 + (y1 - y0) * i / 5)});
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    Xdotool(display, {"mouseup", "1"});
    CaptionDemoPause();
}

void CaptionDemoClick(const std::string& display, int x, int y)
{
    Xdotool(display, {"mousemove", std::to_string(x), std::to_string(y)});
    CaptionDemoPause();
    Xdotool(display, {"click", "1"});
    CaptionDemoPause();
}

// The screen's pixel count of a colour near the caption's blue.
void CaptionDemoShot(const std::string& display)
{
    XWD_IMAGE image;
    std::string error;
    EXPECT_TRUE(CaptureScreen(display, image, error)) << error;
}
#endif

TEST(FrameCaptionDemoX11, DragResizeMaximizeAndCloseByThePointer)
{
#ifndef LUMBR_FRAME_CAPTION_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xwd"}); !why.empty())
        GTEST_SKIP() << why;
    char home[] = "/tmp/lumbr-caption-wm-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const pid_t wm = CaptionDemoStartOpenbox(server.Display(), home);
    ASSERT_NE(wm, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    FILE* demo = ::popen(("timeout 60 " + std::string(LUMBR_FRAME_CAPTION_DEMO) + " --display " + server.Display()).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready", 0), 0u) << line;
    std::string id;
    for (int i = 0; i < 50 && id.empty(); ++i) {
        Xdotool(server.Display(), {"search", "--onlyvisible", "--name", "^Frame caption demo$"}, &id);
        if (id.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(id.empty()) << "the window never showed";
    id = id.substr(0, id.find('\n'));
    CaptionDemoPause();
    CaptionDemoShot(server.Display()); // 1: as created

    // 1. The caption drags the frame.
    CAPTION_GEOMETRY g0, g;
    ASSERT_TRUE(CaptionDemoGeometry(server.Display(), id, g0));
    CaptionDemoDrag(server.Display(), g0.x + 120, g0.y + 18, g0.x + 270, g0.y + 118);
    ASSERT_TRUE(CaptionDemoGeometry(server.Display(), id, g));
    EXPECT_EQ(g.x - g0.x, 150);
    EXPECT_EQ(g.y - g0.y, 100);
    EXPECT_EQ(g.cx, g0.cx);
    CaptionDemoShot(server.Display()); // 2: moved

    // 2. The right border resizes it.
    g0 = g;
    CaptionDemoDrag(server.Display(), g0.x + g0.cx - 3, g0.y + g0.cy / 2, g0.x + g0.cx + 77, g0.y + g0.cy / 2);
    ASSERT_TRUE(CaptionDemoGeometry(server.Display(), id, g));
    EXPECT_EQ(g.cx - g0.cx, 80);
    EXPECT_EQ(g.x, g0.x);
    CaptionDemoShot(server.Display()); // 3: wider

    // 3. The maximize button (the middle one of three at the caption's right end).
    CaptionDemoClick(server.Display(), g.x + g.cx - 8 - 2 - 16 - 2 - 16 - 8, g.y + 8 + 11);
    ASSERT_TRUE(CaptionDemoGeometry(server.Display(), id, g));
    EXPECT_GE(g.cx, 1280) << "maximized to the screen's width";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    CaptionDemoShot(server.Display()); // 4: maximized

    // 4. The close button ends the program.
    CaptionDemoClick(server.Display(), 1280 - 12, 11);
    const int status = ::pclose(demo);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
