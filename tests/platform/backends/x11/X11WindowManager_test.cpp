// The back end under a real window manager (openbox, when installed): the
// window stays undecorated, moves by the manager are reported, the native
// move goes through the manager, activation asks it for the focus, and a
// minimised window the manager brings back is reported restored, and a
// window covering its monitor goes full screen and comes back. A floating
// frame is a managed tool window of its owner that follows moves made under
// the pointer grab without reporting them back, below the unmanaged
// markers; focus moving between our windows is no loss, another client's
// keyboard grab is reported.
#include "BackBuffer.h"
#include "WinMessages.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#undef None

namespace {

// Gives each test its own Xvfb, an openbox on it, and the back end reporting to a recording sink.
// `m_x` is a second, independent connection: through it the tests play the user, a pager or
// another client, and ask the server what really happened instead of believing the back end.
class X11WindowManagerTest : public ::testing::Test {
protected:
    // The order matters: the server comes first, then the manager, then the back end, so that the
    // first surface shown already meets a running manager. A skip or a failed assertion leaves the
    // rest unset, and TearDown still runs afterwards.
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
        // The log lives in the temporary home, so it has to be printed before the directory is
        // removed below.
        if (HasFailure() && !m_home.empty())
            std::system(("cat '" + m_home + "/wm.log'").c_str());
        // The back end goes first, while its server and the manager are still running. The server
        // itself ends later, with the fixture's members.
        m_backend.reset();
        if (m_x)
            XCloseDisplay(m_x);
        // The check also covers a manager that was never started: kill() with pid 0 would signal
        // the test's own process group. waitpid() then reaps the child, so none stays behind as a
        // zombie.
        if (m_wm > 0) {
            kill(m_wm, SIGTERM);
            waitpid(m_wm, nullptr, 0);
        }
        if (!m_home.empty())
            std::system(("rm -rf '" + m_home + "'").c_str());
    }

    // Starts openbox in a fresh home directory and returns true once it has proved that it manages
    // windows. A successful spawn alone says nothing about that, so a probe window is mapped until
    // the manager reparents it.
    bool StartWindowManager()
    {
        char home[] = "/tmp/lumbr-wm-XXXXXX";
        if (!mkdtemp(home))
            return false;
        // Kept in the member at once, so that TearDown removes the directory even if a later step
        // fails.
        m_home = home;
        // The manager gets just these three variables, so the home directory and session settings
        // of whoever runs the tests do not reach it. `envp` points into the strings of `env`,
        // which must therefore be complete before the pointers are collected and must outlive the
        // spawn.
        std::vector<std::string> env = {"DISPLAY=" + m_server.Display(), "HOME=" + m_home, "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = "openbox", flag = "--sm-disable";
        char* argv[] = {exe.data(), flag.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output is dropped, while standard error goes to the log that TearDown prints
        // after a failure.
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
        for (int i = 0; i < 750; ++i) { // up to 15 s on a loaded machine
            // One round takes 20 ms, so the map request is repeated about every 200 ms.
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
                // A manager that takes a window puts it inside a frame of its own, so a parent
                // other than the root shows that openbox is at work.
                if (parent != root) {
                    XDestroyWindow(m_x, probe);
                    XSync(m_x, False);
                    return true;
                }
            }
        }
        return false;
    }

    // Creates and shows a window, waits for its first expose and paints it in one colour. The wait
    // accepts an expose of any surface, which is enough because the tests call this before they
    // create other surfaces. The colour is 0xAARRGGBB; screenshots are compared with the lower 24
    // bits, 0x3366CC.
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
            // Xlib hands over format 32 items as longs, also where a long has 64 bits, so Atom is
            // the right element type. If the property has another type than XA_ATOM, `n` is 0 and
            // the loop finds nothing.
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
        // The position in the attributes is relative to the parent, which is the manager's frame
        // once the window is managed. Translating the window's origin to the root gives the true
        // place on the screen.
        XTranslateCoordinates(m_x, w, DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
        return RECT{x, y, x + a.width, y + a.height};
    }
    // The surface's rectangle as the window system knows it: asked for, or
    // reported moved since.
    RECT KnownRect(BACKEND_SURFACE s, RECT asked)
    {
        // Reports are kept in order of arrival, so the last one for this surface wins. Without a
        // report the rectangle asked for still holds.
        for (const auto& m : m_sink.moves)
            if (m.surface == s)
                asked = m.rc;
        return asked;
    }

    // Members are destroyed in reverse order: the back end before the sink it was started with,
    // and the server last.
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
    // The manager may place a window elsewhere than asked, so the position is compared with what
    // the back end reported. The size must stay as asked: 500 - 200 = 300 by 350 - 150 = 200.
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
    // Bits 8 and 9 say that x and y are present, and the 2 from bit 12 on names a pager as the
    // source. Width and height are left out, so the window keeps its 300 pixels and its right edge
    // must land at 320 + 300 = 620.
    ev.xclient.data.l[0] = (1 << 8) | (1 << 9) | (2 << 12); // x and y given, from a pager
    ev.xclient.data.l[1] = 320;
    ev.xclient.data.l[2] = 240;
    // Requests to a window manager are sent to the root window with the substructure masks,
    // because the manager is the client that selected redirection there.
    XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XSync(m_x, False);
    // Reports of intermediate positions may come first, so the wait looks for the final left edge
    // instead of the first report.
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
    // The press has to show up in the sink before the move is handed over, so that the manager
    // takes up a drag whose button is already down.
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] {
        return !m_sink.mouse.empty() && m_sink.mouse.back().kind == BackendMouseKind::ButtonDown;
    }));
    ASSERT_TRUE(m_backend->BeginNativeMoveResize(s, HTCAPTION, grip));
    m_sink.moves.clear();
    // Eight steps of (10, 5) add up to (80, 40), the offset expected below. The pauses give the
    // manager time to follow, and dispatching in each step keeps the back end handling its events
    // meanwhile.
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
    // Asks the server through the second connection, so the state is the real one and not the back
    // end's own record.
    auto mapState = [&] {
        XWindowAttributes a{};
        XGetWindowAttributes(m_x, w, &a);
        return a.map_state;
    };
    m_backend->SetSurfaceState(s, BackendSurfaceState::Minimized);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return mapState() == IsUnmapped; }));
    // Going down to an icon must not count as a restore.
    EXPECT_TRUE(m_sink.restores.empty());

    // A pager (a taskbar click) asks the manager to activate it.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(m_x, "_NET_ACTIVE_WINDOW", False);
    ev.xclient.format = 32;
    // Source 2 marks the request as coming from a pager, that is, from a direct action of the
    // user.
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
    // Nothing is awaited here: the condition never holds, so the call just pumps for 200 ms and
    // gives an unwanted second report time to arrive. The count must still be the 1 from the
    // pager's request.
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
    // The picture painted so far was 300 by 200, so the window is painted again at its new size.
    // The opposite corners (0, 0) and (1023, 767) then prove that it covers the whole screen.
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
    // Losing the state and getting the old size back are separate steps of the manager, hence a
    // wait of its own for the width of 300.
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return ScreenRect(s).right - ScreenRect(s).left == 300; }));
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    present(normal, 0xFF3366CC);
    ASSERT_TRUE(CaptureScreen(m_server.Display(), img, error)) << error;
    const RECT back = ScreenRect(s);
    EXPECT_EQ(back.left, normal.left);
    EXPECT_EQ(back.top, normal.top);
    EXPECT_EQ(back.bottom - back.top, 200);
    EXPECT_EQ(img.At(back.left + 10, back.top + 10), 0x3366CCu);
    // The point lies outside the restored window, which starts at (200, 150). Neither colour of
    // the window may be left there.
    EXPECT_NE(img.At(10, 10), 0x2E8B57u);
    EXPECT_NE(img.At(10, 10), 0x3366CCu);

    // A window shown full screen carries the state from its first mapping.
    const BACKEND_SURFACE other = [&] {
        BACKEND_SURFACE_DESC d;
        d.rcScreen = monitor;
        d.strTitle = L"Full";
        return m_backend->CreateSurface(d);
    }();
    // The state is set while the window is still unmapped, so it has to be in place when the
    // manager first sees the window.
    m_backend->SetSurfaceFullScreen(other, true);
    m_backend->ShowSurface(other, true);
    const Window ow = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, other));
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    EXPECT_TRUE(HasFullScreenState(ow));
    m_backend->DestroySurface(other);
}

namespace {

// Reads up to 64 items of a format 32 property of any type. A missing property or one of another
// format gives an empty list, so callers check the size before indexing.
std::vector<long> WmTestLongs(Display* x, Window w, const char* name)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(x, w, XInternAtom(x, name, False), 0, 64, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
            Success &&
        data) {
        if (format == 32)
            out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
        XFree(data);
    }
    return out;
}

bool WmTestLists(const std::vector<long>& values, Atom a)
{
    return std::find(values.begin(), values.end(), static_cast<long>(a)) != values.end();
}

} // namespace

// Follows one floating frame through its life: the hints it shows the manager, focus passing to it
// from its owner, a drag under the pointer grab, and a foreign keyboard grab. The stages build on
// each other: the frame focused early on is the one that later loses the keyboard.
TEST_F(X11WindowManagerTest, AFloatingFrameIsAManagedToolWindowMovedUnderTheGrab)
{
    const BACKEND_SURFACE owner = ShowTopLevel(RECT{100, 100, 700, 500});
    m_backend->FocusSurface(owner);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.focus.empty() && m_sink.focus.back().second; }));

    BACKEND_SURFACE_DESC d;
    d.rcScreen = RECT{250, 200, 450, 350};
    d.bFloating = true;
    d.bToolWindow = true;
    d.owner = owner;
    d.strTitle = L"Floating";
    const BACKEND_SURFACE frame = m_backend->CreateSurface(d);
    m_backend->ShowSurface(frame, true);
    // The owner's exposes are already recorded, so the wait has to look for one of this very
    // surface.
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] {
        for (const auto& e : m_sink.exposes)
            if (e.surface == frame)
                return true;
        return false;
    }));
    CBackBuffer blue(200, 150);
    blue.Fill(RECT{0, 0, 200, 150}, 0xFF3060C0);
    m_backend->Present(frame, blue, RECT{0, 0, 200, 150});
    // A marker: unmanaged and topmost, over the frame.
    BACKEND_SURFACE_DESC md;
    md.kind = BackendSurfaceKind::Popup;
    md.bTopmost = true;
    // The marker is clear of the frame at first, whose right edge is at 450. After the drag the
    // frame covers (450, 320) to (650, 470) and reaches under it.
    md.rcScreen = RECT{500, 300, 540, 340};
    const BACKEND_SURFACE marker = m_backend->CreateSurface(md);
    m_backend->ShowSurface(marker, true);
    CBackBuffer green(40, 40);
    green.Fill(RECT{0, 0, 40, 40}, 0xFF20C040);
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    m_backend->Present(marker, green, RECT{0, 0, 40, 40});

    // Managed (framed by the manager), transient for its owner, a utility
    // window off the task bar that takes input, undecorated, not focused on mapping.
    const Window w = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, frame));
    const Window ow = static_cast<Window>(X11BackendSurfaceWindow(*m_backend, owner));
    XWindowAttributes attrs{};
    ASSERT_TRUE(XGetWindowAttributes(m_x, w, &attrs));
    EXPECT_FALSE(attrs.override_redirect);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    ASSERT_TRUE(XQueryTree(m_x, w, &root, &parent, &children, &n));
    if (children)
        XFree(children);
    EXPECT_NE(parent, root);
    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(m_x, w, &transientFor));
    EXPECT_EQ(transientFor, ow);
    EXPECT_TRUE(WmTestLists(WmTestLongs(m_x, w, "_NET_WM_WINDOW_TYPE"), XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_UTILITY", False)));
    EXPECT_TRUE(WmTestLists(WmTestLongs(m_x, w, "_NET_WM_STATE"), XInternAtom(m_x, "_NET_WM_STATE_SKIP_TASKBAR", False)));
    XWMHints* hints = XGetWMHints(m_x, w);
    ASSERT_TRUE(hints);
    EXPECT_TRUE((hints->flags & InputHint) && hints->input);
    XFree(hints);
    const std::vector<long> motif = WmTestLongs(m_x, w, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u);
    // The first item holds the flags, where the bit of value 2 says that the third item, the
    // decorations, counts. Without that bit the zero checked next would mean nothing.
    EXPECT_EQ(motif[0] & 2, 2);
    EXPECT_EQ(motif[2], 0) << "no decorations";
    // A user time of 0 asks the manager not to focus the window when it is mapped.
    EXPECT_EQ(WmTestLongs(m_x, w, "_NET_WM_USER_TIME"), std::vector<long>{0});
    EXPECT_EQ(m_sink.focus.back(), (std::pair<BACKEND_SURFACE, bool>{owner, true})) << "mapping left the focus alone";

    // The focus moving to the frame is reported by its focus-in alone: the
    // program never left the foreground.
    m_sink.focus.clear();
    m_backend->FocusSurface(frame);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.focus.empty(); }));
    m_sink.PumpUntil(*m_backend, [] { return false; }, 200);
    // Comparing the whole list also catches a focus loss reported for the owner, before or after
    // the frame's focus-in.
    EXPECT_EQ(m_sink.focus, (std::vector<std::pair<BACKEND_SURFACE, bool>>{{frame, true}}));

    // Dragged: the button held, the pointer grabbed, one move per motion.
    const RECT start = ScreenRect(frame);
    EXPECT_EQ(start.left, 250);
    EXPECT_EQ(start.top, 200);
    XTestFakeMotionEvent(m_x, 0, 260, 210, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.mouse.empty() && m_sink.mouse.back().kind == BackendMouseKind::ButtonDown; }));
    m_backend->SetPointerGrab(frame);
    m_sink.moves.clear();
    RECT rc = start;
    // The window moves as far as the pointer, 5 across and 3 down in each step, so the pointer
    // stays 10 pixels inside its corner. There is no pause: requests and the manager's answers may
    // overlap, the case in which stale positions could be fed back. After 40 steps the corner is
    // at (450, 320).
    for (int step = 1; step <= 40; ++step) {
        XTestFakeMotionEvent(m_x, 0, 260 + 5 * step, 210 + 3 * step, CurrentTime);
        XSync(m_x, False);
        m_backend->DispatchEvents();
        rc = RECT{250 + 5 * step, 200 + 3 * step, 450 + 5 * step, 350 + 3 * step};
        m_backend->SetSurfaceRect(frame, rc);
        m_backend->Present(frame, blue, RECT{0, 0, 200, 150});
    }
    m_sink.PumpUntil(*m_backend, [] { return false; }, 500);
    // A manager's late copy of an earlier step (a synthetic notice, as it
    // sends for moves) arrives after the server saw the last request.
    XEvent late{};
    late.xconfigure.type = ConfigureNotify;
    late.xconfigure.event = w;
    late.xconfigure.window = w;
    // This is the place of step 20, (350, 260), long left behind. If the back end believed it, a
    // move of the frame would appear in the sink.
    late.xconfigure.x = 250 + 5 * 20;
    late.xconfigure.y = 200 + 3 * 20;
    late.xconfigure.width = 200;
    late.xconfigure.height = 150;
    XSendEvent(m_x, w, False, StructureNotifyMask, &late);
    XSync(m_x, False);
    m_sink.PumpUntil(*m_backend, [] { return false; }, 200);
    for (const auto& m : m_sink.moves)
        EXPECT_NE(m.surface, frame) << "fed back: " << m.rc.left << "," << m.rc.top;
    const RECT end = ScreenRect(frame);
    EXPECT_EQ(end.left, rc.left);
    EXPECT_EQ(end.top, rc.top);
    // Our grab is still there: nobody else can take the pointer.
    EXPECT_EQ(XGrabPointer(m_x, DefaultRootWindow(m_x), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0L, 0L, CurrentTime),
              AlreadyGrabbed);
    // The marker is still above the dragged frame.
    m_backend->Present(marker, green, RECT{0, 0, 40, 40});
    X11BackendSync(*m_backend);
    XWD_IMAGE img;
    std::string error;
    ASSERT_TRUE(CaptureScreen(m_server.Display(), img, error)) << error;
    // The point (520, 320) lies in both the marker and the moved frame, so its colour tells which
    // is on top. The next one, (460, 330), belongs to the frame alone.
    EXPECT_EQ(img.At(520, 320), 0x20C040u);
    EXPECT_EQ(img.At(rc.left + 10, rc.top + 10), 0x3060C0u);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    m_backend->SetPointerGrab(0);
    XSync(m_x, False);

    // Another client grabbing the keyboard from us is reported.
    ASSERT_EQ(XGrabKeyboard(m_x, DefaultRootWindow(m_x), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.grabs.empty(); }));
    // The frame was given the focus earlier, so it is the surface that loses the keyboard.
    EXPECT_EQ(m_sink.grabs.front(), frame);
    XUngrabKeyboard(m_x, CurrentTime);
    XSync(m_x, False);
    m_backend->DestroySurface(marker);
    m_backend->DestroySurface(frame);
}

} // namespace
