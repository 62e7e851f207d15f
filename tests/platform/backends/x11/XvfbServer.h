// Test support: a private Xvfb per fixture, screenshots with xwd, and a sink
// that records what a back end reports.
#pragma once

#include "WindowBackend.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// Reads a demo's report blocks (`read` fills a fresh state from one block,
// false at its end) until one satisfies `check`, for at most six seconds.
// Demos write a block only when something changed, within 100 ms, so the
// last block read is kept while waiting for the next.
// Gives a real X server and window manager time to act on sent input.
inline void DemoPause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The default wait only bounds a demo that never reports: a demo starting
// under the sanitizers on a loaded machine took more than 6 s to show its
// windows.
template <typename State, typename Read, typename Check>
bool WaitForDemoReport(FILE* demo, State& s, Read read, Check check, int seconds = 30)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (check(s))
            return true;
        pollfd fd{fileno(demo), POLLIN, 0};
        if (::poll(&fd, 1, 200) <= 0)
            continue;
        State next;
        if (!read(demo, next))
            return false;
        s = next;
    }
    return check(s);
}

// Runs xdotool on the display (no shell) and answers what it printed.
inline bool Xdotool(const std::string& display, std::vector<std::string> args, std::string* pOutput = nullptr)
{
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string env = "DISPLAY=" + display;
    char* envp[] = {env.data(), nullptr};
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; rc == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = -1;
    if (rc == 0)
        waitpid(pid, &status, 0);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    if (pOutput)
        *pOutput = out;
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts a program on the display with its own home (window managers and
// compositors read their configuration there), its output discarded; 0
// when it could not start.
inline pid_t SpawnOnDisplay(const std::string& display, const std::string& home, std::vector<std::string> args)
{
    std::vector<std::string> env = {"DISPLAY=" + display, "HOME=" + home, "XDG_CONFIG_HOME=" + home,
                                    "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

inline bool FindOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t pos = 0;
    while (pos <= p.size()) {
        size_t end = p.find(':', pos);
        if (end == std::string::npos)
            end = p.size();
        const std::string file = p.substr(pos, end - pos) + "/" + name;
        if (access(file.c_str(), X_OK) == 0)
            return true;
        pos = end + 1;
    }
    return false;
}

class CXvfbServer {
public:
    ~CXvfbServer() { Stop(); }

    // Starts Xvfb on a display number it picks itself (no clashes between
    // tests running in parallel). False when Xvfb is missing or fails.
    bool Start(const char* screen = "1024x768x24")
    {
        if (!FindOnPath("Xvfb"))
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            m_pid = 0;
            return false;
        }
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0)
                continue;
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            Stop();
            return false;
        }
        m_display = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    void Stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = 0;
        }
    }

    const std::string& Display() const { return m_display; }

    // Starts a 1280x900 screen once every tool a test drives it with is on
    // the path; otherwise says what is missing, for the test to skip.
    std::string StartWithTools(std::initializer_list<const char*> tools)
    {
        for (const char* tool : tools)
            if (!FindOnPath(tool))
                return std::string(tool) + " is not available";
        return Start("1280x900x24") ? std::string() : std::string("Xvfb is not available");
    }

    // Starts a program that takes "--display" on this screen, its standard
    // output read through the pipe (close it with pclose).
    FILE* StartProgram(const std::string& program, const std::string& args = std::string()) const
    {
        return ::popen((program + " --display " + m_display + (args.empty() ? "" : " " + args)).c_str(), "r");
    }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

// A screenshot read from xwd's dump format (big-endian header, then the
// pixels as the server keeps them).
struct XWD_IMAGE {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB
    std::uint32_t At(int x, int y) const { return rgb.at(static_cast<size_t>(y) * width + x); }
};

inline bool ParseXwd(const std::vector<unsigned char>& file, XWD_IMAGE& out, std::string& error)
{
    auto be32 = [&](size_t off) -> std::uint32_t {
        return (std::uint32_t(file[off]) << 24) | (std::uint32_t(file[off + 1]) << 16) | (std::uint32_t(file[off + 2]) << 8) | file[off + 3];
    };
    if (file.size() < 100) {
        error = "short header";
        return false;
    }
    const std::uint32_t headerSize = be32(0), version = be32(4), format = be32(8), width = be32(16), height = be32(20);
    const std::uint32_t byteOrder = be32(28), bpp = be32(44), bytesPerLine = be32(48);
    const std::uint32_t masks[3] = {be32(56), be32(60), be32(64)};
    const std::uint32_t ncolors = be32(76);
    if (version != 7 || format != 2 /* ZPixmap */ || (bpp != 32 && bpp != 24) || width == 0 || width > 16384 || height > 16384) {
        error = "unsupported xwd image";
        return false;
    }
    const size_t data = static_cast<size_t>(headerSize) + static_cast<size_t>(ncolors) * 12;
    if (data + static_cast<size_t>(bytesPerLine) * height > file.size()) {
        error = "truncated pixels";
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgb.assign(static_cast<size_t>(width) * height, 0);
    const size_t step = bpp / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &file[data + static_cast<size_t>(y) * bytesPerLine + x * step];
            std::uint32_t v = 0;
            for (size_t i = 0; i < step; ++i)
                v |= std::uint32_t(p[byteOrder == 0 ? i : step - 1 - i]) << (8 * i);
            std::uint32_t rgb = 0;
            for (int c = 0; c < 3; ++c) {
                std::uint32_t m = masks[c], comp = v & m;
                while (m && !(m & 1)) {
                    m >>= 1;
                    comp >>= 1;
                }
                rgb |= (comp & 0xFF) << (16 - 8 * c);
            }
            out.rgb[static_cast<size_t>(y) * width + x] = rgb;
        }
    return true;
}

// Takes a screenshot of the whole screen with xwd.
inline bool CaptureScreen(const std::string& display, XWD_IMAGE& out, std::string& error)
{
    if (!FindOnPath("xwd")) {
        error = "xwd missing";
        return false;
    }
    char dir[] = "/tmp/lumbr-xwd-XXXXXX";
    if (!mkdtemp(dir)) {
        error = "no temp dir";
        return false;
    }
    const std::string file = std::string(dir) + "/screen.xwd";
    std::vector<std::string> args = {"xwd", "-root", "-silent", "-display", display, "-out", file};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, "xwd", nullptr, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (const char* keep = std::getenv("LUMBR_KEEP_XWD")) {
        // For a look by eye: copy the dump where asked; "%n" in the name
        // numbers the screenshots of a run.
        static int s_nShot = 0;
        std::string name = keep;
        if (const size_t at = name.find("%n"); at != std::string::npos)
            name.replace(at, 2, std::to_string(++s_nShot));
        std::ofstream copy(name, std::ios::binary);
        copy.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    unlink(file.c_str());
    rmdir(dir);
    if (status != 0) {
        error = "xwd failed";
        return false;
    }
    return ParseXwd(bytes, out, error);
}

// Records sink calls; WakeUp may come from the back end's reader thread.
class CRecordingSink : public CWindowBackendSink {
public:
    void OnMouseEvent(const BACKEND_MOUSE_EVENT& e) override { mouse.push_back(e); }
    void OnKeyEvent(const BACKEND_KEY_EVENT& e) override { keys.push_back(e); }
    void OnExpose(BACKEND_SURFACE s, const RECT& rc) override { exposes.push_back({s, rc}); }
    void OnSurfaceMoved(BACKEND_SURFACE s, const RECT& rc) override { moves.push_back({s, rc}); }
    void OnCloseRequest(BACKEND_SURFACE s) override { closes.push_back(s); }
    void OnSurfaceRestored(BACKEND_SURFACE s) override { restores.push_back(s); }
    void OnFocusChanged(BACKEND_SURFACE s, bool b) override { focus.push_back({s, b}); }
    void OnInputGrabbed(BACKEND_SURFACE s) override { grabs.push_back(s); }
    void OnSettingsChanged() override { ++settingsChanges; }
    void WakeUp() override
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_bWoken = true;
        m_cv.notify_all();
    }

    // Dispatches as the message loop would until `done` holds or time runs out.
    // The default only bounds what never comes: a window manager or server
    // under a loaded test run (two suites per core) took more than 3 s.
    bool PumpUntil(CWindowBackend& backend, const std::function<bool()>& done, int timeoutMs = 15000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            backend.DispatchEvents();
            if (done())
                return true;
            std::unique_lock<std::mutex> g(m_lock);
            if (!m_cv.wait_until(g, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(50)), [this] { return m_bWoken; }) &&
                std::chrono::steady_clock::now() >= deadline)
                return false;
            m_bWoken = false;
        }
    }

    struct SURFACE_RECT {
        BACKEND_SURFACE surface;
        RECT rc;
    };
    std::vector<BACKEND_MOUSE_EVENT> mouse;
    std::vector<BACKEND_KEY_EVENT> keys;
    std::vector<SURFACE_RECT> exposes;
    std::vector<SURFACE_RECT> moves;
    std::vector<BACKEND_SURFACE> closes;
    std::vector<BACKEND_SURFACE> restores;
    std::vector<std::pair<BACKEND_SURFACE, bool>> focus;
    std::vector<BACKEND_SURFACE> grabs;
    int settingsChanges = 0;

private:
    std::mutex m_lock;
    std::condition_variable m_cv;
    bool m_bWoken = false;
};
