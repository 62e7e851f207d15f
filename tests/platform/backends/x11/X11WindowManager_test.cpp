// The back end under a real window manager (openbox, when installed): the
// window stays undecorated, moves by the manager are reported, the native
// move goes through the manager, activation asks it for the focus, and a
// minimised window the manager brings back is reported restored, and a
// window covering its monitor goes full screen and comes back.
#include "BackBuffer.h"
#include "WinMessages.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <thread>

#undef None

namespace {

class X11WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!FindOnPath("openbox"))
            GTEST_SKIP() << "openbox is not installed";
        if (!m_server.Start())
            GTEST_SKIP() << "Xvfb is not available";
        m_x = XOpenDisplay(m_server.Display().c_str());
        ASSERT_TRUE(m_x);
        ASSERT_TRUE(StartWindowManager());
        m_backend = CreateX11Backend(m_server.Display().c_str());
        ASSERT_TRUE(m_backend);
        ASSERT_TRUE(m_backend->Start(&m_sink));
    }
    void TearDown() override
    {
        if (HasFailure() && !m_home.empty())
            std::system(("cat '" + m_home + "/wm.log'").c_str());
        m_backend.reset();
        if (m_x)
            XCloseDisplay(m_x);
        if (m_wm > 0) {
            kill(m_wm, SIGTERM);
            waitpid(m_wm, nullptr, 0);
        }
        if (!m_home.empty())
            std::system(("rm -rf '" + m_home + "'").c_str());
    }

    bool StartWindowManager()
    {
        char home[] = "/tmp/lumbr-wm-XXXXXX";
        if (!mkdtemp(home))
            return false;
        m_home = home;
        std::vector<std::string> env = {"DISPLAY=" + m_server.Display(), "HOME=" + m_home, "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = "openbox", flag = "--sm-disable";
        char* argv[] = {exe.data(), flag.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const std::string log = m_home + "/wm.log";
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT, 0600);
        const int rc = posix_spawnp(&m_wm, "openbox", &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return false;
        // Ready once it frames a window of ours. (Map requests made while it
        // starts may be dropped: ask again until it takes one.)
        const Window probe = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 10, 10, 0, 0, 0);
        for (int i = 0; i < 250; ++i) {
            if (i % 10 == 0) {
                XMapWindow(m_x, probe);
                XSync(m_x, False);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Window root = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (XQueryTree(m_x, probe, &root, &parent, &children, &n)) {
                if (children)
                    XFree(children);
                if (parent != root) {
                    XDestroyWindow(m_x, probe);
                    XSync(m_x, False);
                    return true;
                }
            }
        }
        return false;
    }

    BACKEND_SURFACE ShowTopLevel(RECT rc)
    {
        BACKEND_SURFACE_DESC d;
        d.rcScreen = rc;
        d.strTitle = L"Managed";
        const BACKEND_SURFACE s = m_backend->CreateSurface(d);
        m_backend->ShowSurface(s, true);
        EXPECT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.exposes.empty(); }));
        CBackBuffer b(rc.right - rc.left, rc.bottom - rc.top);
        b.Fill(RECT{0, 0, b.Width(), b.Height()}, 0xFF3366CC);
        m_backend->Present(s, b, RECT{0, 0, b.Width(), b.Height()});
        // Let the manager finish placing it.
        m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
        return s;
    }
    // Whether _NET_WM_STATE lists _NET_WM_STATE_FULLSCREEN.
    bool HasFullScreenState(Window w)
    {
        const Atom fullScreen = XInternAtom(m_x, "_NET_WM_STATE_FULLSCREEN", False);
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(m_x, w, XInternAtom(m_x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format, &n, &after,
                               &data) == Success &&
            data) {
            for (unsigned long i = 0; i < n; ++i)
                found |= reinterpret_cast<Atom*>(data)[i] == fullScreen;
            XFree(data);
        }
        return found;
    }
    // Where the window really is on the screen.
    RECT ScreenRect(BACKEND_SURFACE s)
    {
        const Window w = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, s));
        XWindowAttributes a;
        XGetWindowAttributes(m_x, w, &a);
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(m_x, w, DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
        return RECT{x, y, x + a.width, y + a.height};
    }
    // The surface's rectangle as the window system knows it: asked for, or
    // reported moved since.
    RECT KnownRect(BACKEND_SURFACE s, RECT asked)
    {
        for (const auto& m : m_sink.moves)
            if (m.surface == s)
                asked = m.rc;
        return asked;
    }

    CXvfbServer m_server;
    CRecordingSink m_sink;
    std::unique_ptr<CWindowBackend> m_backend;
    Display* m_x = nullptr;
    pid_t m_wm = 0;
    std::string m_home;
};

TEST_F(X11WindowManagerTest, UndecoratedAndWhereTheWindowSystemThinks)
{
    const RECT asked{200, 150, 500, 350};
    const BACKEND_SURFACE s = ShowTopLevel(asked);
    const RECT real = ScreenRect(s), known = KnownRect(s, asked);
    EXPECT_EQ(real.left, known.left);
    EXPECT_EQ(real.top, known.top);
    EXPECT_EQ(real.right - real.left, 300);
    EXPECT_EQ(real.bottom - real.top, 200);

    // No decoration: the manager's frame is as large as the window.
    const Window w = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, s));
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    ASSERT_TRUE(XQueryTree(m_x, w, &root, &parent, &children, &n));
    if (children)
        XFree(children);
    ASSERT_NE(parent, root); // managed, hence framed
    XWindowAttributes frame;
    ASSERT_TRUE(XGetWindowAttributes(m_x, parent, &frame));
    EXPECT_EQ(frame.width, 300);
    EXPECT_EQ(frame.height, 200);

    XWD_IMAGE img;
    std::string error;
    ASSERT_TRUE(CaptureScreen(m_server.Display(), img, error)) << error;
    EXPECT_EQ(img.At(real.left, real.top), 0x3366CCu);
    EXPECT_EQ(img.At(real.right - 1, real.bottom - 1), 0x3366CCu);

    // A move by the manager (as a user's keyboard move would) is reported.
    m_sink.moves.clear();
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(m_x, "_NET_MOVERESIZE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (1 << 8) | (1 << 9) | (2 << 12); // x and y given, from a pager
    ev.xclient.data.l[1] = 320;
    ev.xclient.data.l[2] = 240;
    XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.moves.empty() && m_sink.moves.back().rc.left == 320; }));
    EXPECT_EQ(m_sink.moves.back().rc.top, 240);
    EXPECT_EQ(m_sink.moves.back().rc.right, 620);
}

TEST_F(X11WindowManagerTest, NativeMoveAndFocusGoThroughTheManager)
{
    const BACKEND_SURFACE s = ShowTopLevel(RECT{200, 150, 500, 350});
    m_backend->FocusSurface(s);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.focus.empty() && m_sink.focus.back().second; }));
    EXPECT_EQ(m_sink.focus.back().first, s);

    const RECT start = ScreenRect(s);
    const POINT grip{start.left + 50, start.top + 10};
    XTestFakeMotionEvent(m_x, 0, grip.x, grip.y, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] {
        return !m_sink.mouse.empty() && m_sink.mouse.back().kind == BackendMouseKind::ButtonDown;
    }));
    ASSERT_TRUE(m_backend->BeginNativeMoveResize(s, HTCAPTION, grip));
    m_sink.moves.clear();
    for (int step = 1; step <= 8; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        XTestFakeMotionEvent(m_x, 0, grip.x + 10 * step, grip.y + 5 * step, CurrentTime);
        XSync(m_x, False);
        m_backend->DispatchEvents();
    }
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] {
        return !m_sink.moves.empty() && m_sink.moves.back().rc.left == start.left + 80;
    })) << (m_sink.moves.empty() ? -1 : m_sink.moves.back().rc.left);
    EXPECT_EQ(m_sink.moves.back().rc.top, start.top + 40);
    const RECT end = ScreenRect(s);
    EXPECT_EQ(end.left, start.left + 80);
}

TEST_F(X11WindowManagerTest, AWindowTheManagerBringsBackFromAnIconIsReportedRestored)
{
    const BACKEND_SURFACE s = ShowTopLevel(RECT{200, 150, 500, 350});
    const Window w = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, s));
    auto mapState = [&] {
        XWindowAttributes a{};
        XGetWindowAttributes(m_x, w, &a);
        return a.map_state;
    };
    m_backend->SetSurfaceState(s, BackendSurfaceState::Minimized);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return mapState() == IsUnmapped; }));
    EXPECT_TRUE(m_sink.restores.empty());

    // A pager (a taskbar click) asks the manager to activate it.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(m_x, "_NET_ACTIVE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2;
    XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.restores.empty(); }));
    EXPECT_EQ(m_sink.restores, std::vector<BACKEND_SURFACE>{s});

    // Restored by the program itself: nothing to report.
    m_backend->SetSurfaceState(s, BackendSurfaceState::Minimized);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return mapState() == IsUnmapped; }));
    m_backend->SetSurfaceState(s, BackendSurfaceState::Normal);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return mapState() == IsViewable; }));
    m_sink.PumpUntil(*m_backend, [] { return false; }, 200);
    EXPECT_EQ(m_sink.restores.size(), 1u);
}

TEST_F(X11WindowManagerTest, AWindowCoveringItsMonitorGoesFullScreenAndComesBack)
{
    const RECT normal{200, 150, 500, 350};
    const BACKEND_SURFACE s = ShowTopLevel(normal);
    const Window w = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, s));
    auto isFullScreen = [&] { return HasFullScreenState(w); };
    auto present = [&](RECT rc, std::uint32_t argb) {
        CBackBuffer b(rc.right - rc.left, rc.bottom - rc.top);
        b.Fill(RECT{0, 0, b.Width(), b.Height()}, argb);
        m_backend->Present(s, b, RECT{0, 0, b.Width(), b.Height()});
    };
    ASSERT_FALSE(isFullScreen());

    // In the order the window system keeps: moved onto the monitor, then full screen.
    const RECT monitor{0, 0, 1024, 768};
    m_backend->SetSurfaceRect(s, monitor);
    m_backend->SetSurfaceFullScreen(s, true);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, isFullScreen));
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    present(monitor, 0xFF2E8B57);
    XWD_IMAGE img;
    std::string error;
    ASSERT_TRUE(CaptureScreen(m_server.Display(), img, error)) << error;
    EXPECT_EQ(img.At(0, 0), 0x2E8B57u);
    EXPECT_EQ(img.At(1023, 767), 0x2E8B57u);
    const RECT whole = ScreenRect(s);
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.top, 0);
    EXPECT_EQ(whole.right, 1024);
    EXPECT_EQ(whole.bottom, 768);

    // Out of full screen first, then moved off: the manager lets it go.
    m_backend->SetSurfaceFullScreen(s, false);
    m_backend->SetSurfaceRect(s, normal);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !isFullScreen(); }));
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return ScreenRect(s).right - ScreenRect(s).left == 300; }));
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    present(normal, 0xFF3366CC);
    ASSERT_TRUE(CaptureScreen(m_server.Display(), img, error)) << error;
    const RECT back = ScreenRect(s);
    EXPECT_EQ(back.left, normal.left);
    EXPECT_EQ(back.top, normal.top);
    EXPECT_EQ(back.bottom - back.top, 200);
    EXPECT_EQ(img.At(back.left + 10, back.top + 10), 0x3366CCu);
    EXPECT_NE(img.At(10, 10), 0x2E8B57u);
    EXPECT_NE(img.At(10, 10), 0x3366CCu);

    // A window shown full screen carries the state from its first mapping.
    const BACKEND_SURFACE other = [&] {
        BACKEND_SURFACE_DESC d;
        d.rcScreen = monitor;
        d.strTitle = L"Full";
        return m_backend->CreateSurface(d);
    }();
    m_backend->SetSurfaceFullScreen(other, true);
    m_backend->ShowSurface(other, true);
    const Window ow = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, other));
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    EXPECT_TRUE(HasFullScreenState(ow));
    m_backend->DestroySurface(other);
}

} // namespace
