// The sample programs on a private Xvfb, driven with xdotool as a user
// would drive them, read back through their report lines and screenshots.
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A sample program as a child process; its report lines come through a pipe.
class CSample {
public:
    ~CSample()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            close(m_out);
    }
    bool Start(const char* exe, const std::string& display)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string path = exe, flag = "--display", disp = display;
        char* argv[] = {path.data(), flag.data(), disp.data(), nullptr};
        // A private registry and home, so no setting of the user's is read or written.
        char tmpl[] = "/tmp/lumbr-sample-XXXXXX";
        m_home = mkdtemp(tmpl) ? tmpl : "/tmp";
        std::string home = "HOME=" + m_home, config = "XDG_CONFIG_HOME=" + m_home, lang = "LANG=C";
        std::vector<std::string> env{home, config, lang};
        // The sanitizer builds' settings (suppressions, abort on error) reach the sample too.
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                env.push_back(std::string(name) + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, exe, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_out = fds[0];
        if (rc != 0)
            m_pid = 0;
        return rc == 0;
    }
    // Every line so far and those coming within the time, until one starts
    // with `prefix`; that line, or "" on timeout.
    // Generous by default: sanitizer builds on a loaded machine start slowly.
    std::string WaitFor(const std::string& prefix, int timeoutMs = 20000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            for (size_t i = m_nSeen; i < m_lines.size(); ++i)
                if (m_lines[i].rfind(prefix, 0) == 0) {
                    m_nSeen = i + 1;
                    return m_lines[i];
                }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !ReadMore(static_cast<int>(left)))
                return "";
        }
    }
    // Lines that arrived (read for up to `ms`).
    const std::vector<std::string>& Lines(int ms = 200)
    {
        while (ReadMore(ms)) {
        }
        return m_lines;
    }
    // The exit code, or -1 when the program is still running after the time.
    int WaitExit(int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            ReadMore(50);
        }
        return -1;
    }
    const std::string& Home() const { return m_home; }

private:
    bool ReadMore(int timeoutMs)
    {
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buf[512];
        const ssize_t n = read(m_out, buf, sizeof buf);
        if (n <= 0)
            return false;
        m_partial.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = m_partial.find('\n')) != std::string::npos;) {
            m_lines.push_back(m_partial.substr(0, nl));
            m_partial.erase(0, nl + 1);
        }
        return true;
    }
    pid_t m_pid = 0;
    int m_out = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
    size_t m_nSeen = 0;
    std::string m_home;
};

struct SCREEN_RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// "ready frame=L,T,R,B view=L,T,R,B" -> the two rectangles.
bool ParseReady(const std::string& line, SCREEN_RECT& frame, SCREEN_RECT& view)
{
    return std::sscanf(line.c_str(), "ready frame=%d,%d,%d,%d view=%d,%d,%d,%d", &frame.left, &frame.top, &frame.right,
                       &frame.bottom, &view.left, &view.top, &view.right, &view.bottom) == 8;
}

class SamplesX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_server.Start() || !FindOnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not available";
    }
    // Starts the SDI sample and waits until its frame is up and active.
    void StartSdi()
    {
        ASSERT_TRUE(m_sample.Start(LUMBR_SDI_SAMPLE, m_server.Display()));
        // The frame is activated while it is shown, before it reports ready.
        ASSERT_NE(m_sample.WaitFor("active 1"), "");
        const std::string ready = m_sample.WaitFor("ready");
        ASSERT_TRUE(ParseReady(ready, m_frame, m_view)) << ready;
    }
    // Presses the blank-separated keys one after another.
    bool Keys(const std::string& keys)
    {
        std::vector<std::string> args{"key", "--delay", "60"};
        std::istringstream in(keys);
        for (std::string key; in >> key;)
            args.push_back(key);
        return Xdotool(m_server.Display(), args);
    }
    // Keeps a screenshot for a look by eye when LUMBR_SAMPLE_SHOTS names a folder.
    void Shot(const char* name)
    {
        const char* dir = std::getenv("LUMBR_SAMPLE_SHOTS");
        if (!dir)
            return;
        const std::string path = std::string(dir) + "/" + name + ".xwd";
        setenv("LUMBR_KEEP_XWD", path.c_str(), 1);
        XWD_IMAGE image;
        std::string error;
        CaptureScreen(m_server.Display(), image, error);
        unsetenv("LUMBR_KEEP_XWD");
    }

    CXvfbServer m_server;
    CSample m_sample;
    SCREEN_RECT m_frame, m_view;
};

TEST_F(SamplesX11Test, ClosingWithChangesAsksAndNoClosesWithoutSaving)
{
    ASSERT_NO_FATAL_FAILURE(StartSdi());
    Shot("sdi");
    ASSERT_TRUE(Keys("ctrl+b"));
    ASSERT_EQ(m_sample.WaitFor("bold"), "bold 1");
    ASSERT_TRUE(Keys("alt+F4"));
    // The real box, owned by the frame, asks before anything is lost.
    ASSERT_EQ(m_sample.WaitFor("dialog"), "dialog Sample");
    Shot("sdi-messagebox");
    ASSERT_TRUE(Keys("n"));
    EXPECT_EQ(m_sample.WaitExit(10000), 0);
    for (const std::string& line : m_sample.Lines(0))
        EXPECT_EQ(line.rfind("saved", 0), std::string::npos) << line;
    EXPECT_NE(std::find(m_sample.Lines(0).begin(), m_sample.Lines(0).end(), "closed"), m_sample.Lines(0).end());
}

TEST_F(SamplesX11Test, AfterTheOptionsDialogTheFrameIsActiveAndTakesCtrlB)
{
    ASSERT_NO_FATAL_FAILURE(StartSdi());
    ASSERT_TRUE(Keys("ctrl+t"));
    ASSERT_EQ(m_sample.WaitFor("dialog"), "dialog Options");
    Shot("sdi-options");
    ASSERT_TRUE(Keys("Return"));
    // The frame's caption went inactive under the dialog and is active again
    // before DoModal returns; its accelerator then works without a click.
    EXPECT_EQ(m_sample.WaitFor("active 1"), "active 1");
    ASSERT_EQ(m_sample.WaitFor("options"), "options 1");
    ASSERT_TRUE(Keys("ctrl+b"));
    EXPECT_EQ(m_sample.WaitFor("bold"), "bold 1");
}

// Behind the modal Options dialog the frame's keys wait: no bold, no second
// Options, no new document, no closed child; OK then ends the dialog and
// the program goes on (the MDI sample used to write into a closed document).
TEST_F(SamplesX11Test, FrameKeysWaitBehindTheOptionsDialog)
{
    for (const char* exe : {LUMBR_SDI_SAMPLE, LUMBR_MDI_SAMPLE}) {
        CSample sample;
        ASSERT_TRUE(sample.Start(exe, m_server.Display()));
        ASSERT_NE(sample.WaitFor("ready"), "") << exe;
        ASSERT_TRUE(Keys("ctrl+t"));
        ASSERT_EQ(sample.WaitFor("dialog"), "dialog Options") << exe;
        ASSERT_TRUE(Keys("ctrl+b ctrl+t ctrl+n ctrl+F4 ctrl+t"));
        Shot("options-keys");
        ASSERT_TRUE(Keys("Return"));
        ASSERT_EQ(sample.WaitFor("options"), "options 1") << exe;
        const std::vector<std::string>& lines = sample.Lines(500);
        for (const std::string& line : lines)
            EXPECT_TRUE(line.rfind("active", 0) == 0 || line.rfind("ready", 0) == 0 || line == "dialog Options" ||
                        line == "options 1")
                << exe << ": " << line;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "dialog Options"), 1) << exe;
        EXPECT_EQ(sample.WaitExit(300), -1) << exe << " ended";
        // No dialog is left over: the frame takes its accelerator again.
        ASSERT_TRUE(Keys("ctrl+b"));
        EXPECT_EQ(sample.WaitFor("bold"), "bold 1") << exe;
    }
}

TEST_F(SamplesX11Test, F10ThenRightThenDownOpensTheSecondMenu)
{
    ASSERT_NO_FATAL_FAILURE(StartSdi());
    ASSERT_TRUE(Keys("F10 Right Down"));
    EXPECT_EQ(m_sample.WaitFor("popup"), "popup 1");
    Shot("sdi-menu");
    Keys("Escape Escape");
}

TEST_F(SamplesX11Test, AClickOnTheViewsScrollArrowScrollsOneLine)
{
    ASSERT_NO_FATAL_FAILURE(StartSdi());
    // The down arrow of the vertical bar: the bottom square of the bar, above
    // the horizontal bar (both 17 pixels at 96 DPI).
    const int x = m_view.right - 9, y = m_view.bottom - 17 - 9;
    ASSERT_TRUE(Xdotool(m_server.Display(), {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    EXPECT_EQ(m_sample.WaitFor("scroll"), "scroll 0,20");
    Shot("sdi-scrolled");
}

TEST_F(SamplesX11Test, TheMdiSampleShowsTwoDocuments)
{
    CSample mdi;
    ASSERT_TRUE(mdi.Start(LUMBR_MDI_SAMPLE, m_server.Display()));
    SCREEN_RECT frame, view;
    const std::string ready = mdi.WaitFor("ready");
    ASSERT_TRUE(ParseReady(ready, frame, view)) << ready;
    // The active child's view lies inside the frame.
    EXPECT_GT(view.left, frame.left);
    EXPECT_LT(view.right, frame.right);
    EXPECT_GT(view.top, frame.top);
    Shot("mdi");
}

} // namespace
