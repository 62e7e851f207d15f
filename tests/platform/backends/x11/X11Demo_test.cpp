// Runs the window demo as its own process on a private Xvfb, looks at a
// screenshot taken with xwd (panels, the DrawText label and the shapes drawn
// through the drawing layer), then closes it the way a window manager would.
#include "XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// What the demo paints (0xRRGGBB).
constexpr std::uint32_t kLeftPanel = 0x1E3CC8, kRightPanel = 0x28AA3C, kInner = 0xF0C814, kPopupAfter = 0x14C8DC, kClicked = 0x9628A0;
// The label's text and the shapes the right panel draws through the drawing
// layer (positions in the right panel's client coordinates).
constexpr std::uint32_t kLabelText = 0x800040, kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0x0000FF, kRed = 0xFF0000,
                        kMagenta = 0xFF00FF;

// The bounding box of the pixels of one colour inside a screen rectangle,
// and how many there are.
struct INK {
    int count = 0;
    RECT box{1 << 20, 1 << 20, -1, -1};
};

INK FindInk(const XWD_IMAGE& img, const RECT& area, std::uint32_t color)
{
    INK ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (img.At(x, y) == color) {
                ++ink.count;
                ink.box.left = std::min<int>(ink.box.left, x);
                ink.box.top = std::min<int>(ink.box.top, y);
                ink.box.right = std::max<int>(ink.box.right, x + 1);
                ink.box.bottom = std::max<int>(ink.box.bottom, y + 1);
            }
    return ink;
}

struct DEMO_PROCESS {
    pid_t pid = 0;
    int out = -1;
    ~DEMO_PROCESS()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0)
            close(out);
    }
    bool Start(const std::string& display)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string exe = LUMBR_X11_DEMO, flag = "--display", disp = display;
        char* argv[] = {exe.data(), flag.data(), disp.data(), nullptr};
        const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
        if (rc != 0)
            pid = 0;
        return rc == 0;
    }
    std::string ReadLine(int timeoutMs)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char c;
            if (read(out, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line.push_back(c);
        }
        return line;
    }
    // The exit code, or -1 when it has not ended in time.
    int Wait(int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
};

Window FindByTitle(Display* x, const std::string& title)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &n))
        return 0;
    const Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    for (unsigned i = 0; i < n && !found; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, children[i], netName, 0, 256, False, AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            data) {
            if (std::string(reinterpret_cast<char*>(data), count) == title)
                found = children[i];
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}

TEST(X11Demo, ShowsFrameChildrenPopupAndTimerOnTheScreen)
{
    CXvfbServer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not available";
    DEMO_PROCESS demo;
    ASSERT_TRUE(demo.Start(server.Display()));
    const std::string line = demo.ReadLine(20000);
    RECT client{}, popup{};
    ASSERT_EQ(std::sscanf(line.c_str(), "ready client=%d,%d,%d,%d popup=%d,%d,%d,%d", &client.left, &client.top, &client.right,
                          &client.bottom, &popup.left, &popup.top, &popup.right, &popup.bottom),
              8)
        << "demo said: " << line;

    XWD_IMAGE img;
    std::string error;
    ASSERT_TRUE(CaptureScreen(server.Display(), img, error)) << error;
    const int cx = client.left, cy = client.top;
    const int half = (client.right - client.left - 30) / 2;
    // The frame's client background around the children (COLOR_WINDOW).
    const std::uint32_t background = img.At(cx + 2, cy + 2);
    EXPECT_NE(background, kLeftPanel);
    EXPECT_EQ(img.At(cx + 15 + half, cy + 40), background); // the gap between the panels
    EXPECT_EQ(img.At(cx + 10, cy + 10), kLeftPanel);
    EXPECT_EQ(img.At(cx + 10 + half - 1, client.bottom - 11), kLeftPanel);
    EXPECT_EQ(img.At(cx + 20 + half, cy + 10), kRightPanel);
    EXPECT_EQ(img.At(cx + 20 + half + 20, cy + 30), kInner);   // nested child
    EXPECT_EQ(img.At(cx + 20 + half + 20, cy + 100), kRightPanel);
    // The non-client frame the program draws itself: above the client area,
    // neither the client background nor the desktop.
    EXPECT_NE(img.At(cx + 40, cy - 5), background);
    EXPECT_NE(img.At(cx + 40, cy - 5), img.At(5, 5));
    // The popup, repainted by the timer (its border aside).
    EXPECT_EQ(img.At((popup.left + popup.right) / 2, (popup.top + popup.bottom) / 2), kPopupAfter);

    // The label: DrawText, centred, in its colour inside the nested child only.
    const int rx = cx + 20 + half, ry = cy + 10;
    const RECT label{rx + 20, ry + 20, rx + 20 + half - 40, ry + 80};
    const INK text = FindInk(img, label, kLabelText);
    EXPECT_GT(text.count, 40);
    EXPECT_GT(text.box.right - text.box.left, 60);
    EXPECT_LE(std::abs((text.box.left - label.left) - (label.right - text.box.right)), 2) << "centred across";
    EXPECT_LE(std::abs((text.box.top - label.top) - (label.bottom - text.box.bottom)), 4) << "centred down";
    EXPECT_EQ(FindInk(img, RECT{rx, ry, rx + half, client.bottom - 10}, kLabelText).count, text.count) << "ink outside the label";
    EXPECT_EQ(img.At(label.left + 2, label.top + 2), kInner);

    // Rectangle (20,110)-(80,160): the pen on its edges, right and bottom
    // excluded, the brush inside.
    EXPECT_EQ(img.At(rx + 20, ry + 110), kBlack);
    EXPECT_EQ(img.At(rx + 79, ry + 159), kBlack);
    EXPECT_EQ(img.At(rx + 50, ry + 159), kBlack);
    EXPECT_EQ(img.At(rx + 80, ry + 135), kRightPanel);
    EXPECT_EQ(img.At(rx + 50, ry + 160), kRightPanel);
    EXPECT_EQ(img.At(rx + 50, ry + 135), kWhite);
    // Ellipse (100,110)-(160,170): red inside a blue outline, corners untouched.
    EXPECT_EQ(img.At(rx + 130, ry + 140), kRed);
    EXPECT_EQ(img.At(rx + 100, ry + 140), kBlue);
    EXPECT_EQ(img.At(rx + 130, ry + 110), kBlue);
    EXPECT_EQ(img.At(rx + 101, ry + 111), kRightPanel);
    const INK ring = FindInk(img, RECT{rx + 95, ry + 105, rx + 165, ry + 175}, kBlue);
    EXPECT_EQ(ring.box.left, rx + 100);
    EXPECT_EQ(ring.box.top, ry + 110);
    EXPECT_EQ(ring.box.right, rx + 160);
    EXPECT_EQ(ring.box.bottom, ry + 170);
    // A 3-pixel magenta line along y = 190 from x = 20 to 150.
    const INK stroke = FindInk(img, RECT{rx + 10, ry + 180, rx + 170, ry + 200}, kMagenta);
    EXPECT_EQ(stroke.box.bottom - stroke.box.top, 3);
    EXPECT_EQ(stroke.box.top, ry + 189);
    EXPECT_LE(std::abs(stroke.box.left - (rx + 20)), 1);
    EXPECT_LE(std::abs(stroke.box.right - (rx + 150)), 2);

    Display* x = XOpenDisplay(server.Display().c_str());
    ASSERT_TRUE(x);
    const Window frame = FindByTitle(x, "Lumbr X11 demo");
    ASSERT_NE(frame, 0u);

    // Real input through the whole road: a click repaints the left panel ...
    XTestFakeMotionEvent(x, 0, cx + 60, cy + 100, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XSync(x, False);
    EXPECT_EQ(demo.ReadLine(5000), "clicked");
    ASSERT_TRUE(CaptureScreen(server.Display(), img, error)) << error;
    EXPECT_EQ(img.At(cx + 60, cy + 100), kClicked);
    EXPECT_EQ(img.At(cx + 20 + half, cy + 10), kRightPanel);

    // ... a key types into the focused frame ...
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, 'x'), True, CurrentTime);
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, 'x'), False, CurrentTime);
    XSync(x, False);
    EXPECT_EQ(demo.ReadLine(5000), "char 120");

    // ... and dragging the caption moves the window (no window manager here,
    // so the window system follows the pointer itself).
    XWindowAttributes before;
    ASSERT_TRUE(XGetWindowAttributes(x, frame, &before));
    XTestFakeMotionEvent(x, 0, cx + 100, cy - 12, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XSync(x, False);
    for (int step = 1; step <= 6; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        XTestFakeMotionEvent(x, 0, cx + 100 + 10 * step, cy - 12 + 5 * step, CurrentTime);
        XSync(x, False);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XSync(x, False);
    char expectedMove[64];
    std::snprintf(expectedMove, sizeof expectedMove, "moved %d,%d", before.x + 60, before.y + 30);
    EXPECT_EQ(demo.ReadLine(5000), expectedMove);
    XWindowAttributes after;
    ASSERT_TRUE(XGetWindowAttributes(x, frame, &after));
    EXPECT_EQ(after.x, before.x + 60);
    EXPECT_EQ(after.y, before.y + 30);
    ASSERT_TRUE(CaptureScreen(server.Display(), img, error)) << error;
    EXPECT_EQ(img.At(cx + 60 + 60, cy + 100 + 30), kClicked);

    // Closing through the window manager's protocol ends the program cleanly.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = frame;
    ev.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    XSendEvent(x, frame, False, NoEventMask, &ev);
    XSync(x, False);
    XCloseDisplay(x);
    EXPECT_EQ(demo.Wait(10000), 0);
}

} // namespace
