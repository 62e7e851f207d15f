/*
 * Checks the X11 back end against an Xvfb server, from pixels and window properties to input and
 * clipboard transfers. The fixture keeps two connections to that server: the back end's own, and a
 * plain Xlib one that plays the user, window manager, compositor or another program. Their
 * requests are queued separately, so the side that acted is synced before the other side looks.
 * What the back end reports lands in the lists of a recording sink, and PumpUntil dispatches
 * events until a condition on them holds or time runs out. Where Xvfb cannot be started, the
 * fixture's tests are skipped.
 */
#include "BackBuffer.h"
#include "WinKeys.h"
#include "WinMessages.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

// X's None macro would hide the back end's enumerators of that name.
#undef None
// Keeps the macro's value under another name, for the null atoms and properties of the selection
// tests below.
constexpr long kXNone = 0L;

namespace {

// GoogleTest constructs a new fixture for every test, so each has its own server object, sink and
// back end. Tests can therefore change root properties, monitors or the keyboard layout without
// restoring them.
class X11BackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here returns from SetUp and the test body does not run, but TearDown still does.
        // That is why TearDown has to cope with a null back end and a null display.
        if (!m_server.Start())
            GTEST_SKIP() << "Xvfb is not available";
        m_backend = CreateX11Backend(m_server.Display().c_str());
        ASSERT_TRUE(m_backend);
        ASSERT_TRUE(m_backend->Start(&m_sink));
        m_x = XOpenDisplay(m_server.Display().c_str());
        ASSERT_TRUE(m_x);
    }
    void TearDown() override
    {
        // The back end was given a pointer to m_sink and is connected to m_server, so it is
        // released while both still exist.
        m_backend.reset();
        if (m_x)
            XCloseDisplay(m_x);
    }

    // Leaves the other descriptor fields at their defaults, so tests that need an owner, a dialog
    // or a topmost popup fill in a descriptor themselves. The rectangle excludes its right and
    // bottom edges: {50, 60, 250, 210} is 200 x 150 pixels.
    BACKEND_SURFACE Create(BackendSurfaceKind kind, RECT rc, std::wstring title = L"Test")
    {
        BACKEND_SURFACE_DESC d;
        d.kind = kind;
        d.rcScreen = rc;
        d.strTitle = std::move(title);
        return m_backend->CreateSurface(d);
    }
    // Shows a surface filled with one colour and waits until the server has it.
    void ShowFilled(BACKEND_SURFACE s, int cx, int cy, std::uint32_t argb)
    {
        m_backend->ShowSurface(s, true);
        // X need not keep what is drawn into a window before it is mapped, so the pixels are
        // presented only after the first exposure has come back. A failed ASSERT leaves this
        // helper only; the calling test goes on.
        ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return Exposed(s); }));
        CBackBuffer b(cx, cy);
        b.Fill(RECT{0, 0, cx, cy}, argb);
        m_backend->Present(s, b, RECT{0, 0, cx, cy});
        X11BackendSync(*m_backend);
    }
    // Searches everything recorded so far, so an old exposure still counts. A test that needs a
    // fresh one clears the list first.
    bool Exposed(BACKEND_SURFACE s) const
    {
        for (const auto& e : m_sink.exposes)
            if (e.surface == s)
                return true;
        return false;
    }
    // The sync comes first because the capture does not go through the back end's connection, and
    // requests still queued there would be missing from the picture. A failed capture is reported
    // as a test failure, but the image is returned all the same.
    XWD_IMAGE Screenshot()
    {
        X11BackendSync(*m_backend);
        XWD_IMAGE img;
        std::string error;
        EXPECT_TRUE(CaptureScreen(m_server.Display(), img, error)) << error;
        return img;
    }
    Window Win(BACKEND_SURFACE s) { return static_cast<Window>(X11BackendSurfaceWindow(*m_backend, s)); }
    // Reads at most 1024 units of 32 bits, which is 4096 bytes, and leaves the property in place.
    // A missing property gives an empty string, since Xlib then reports success with null data.
    std::string StringProperty(Window w, const char* name)
    {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(m_x, w, XInternAtom(m_x, name, False), 0, 1024, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
                Success &&
            data) {
            // n counts items, not bytes: with format 8 an item is one byte, so the length is n *
            // 1.
            out.assign(reinterpret_cast<char*>(data), n * (format / 8));
            XFree(data);
        }
        return out;
    }
    // Xlib hands over format 32 items as C longs, which take 8 bytes each on 64-bit Linux, hence
    // the vector of long. The limit of 1024 items is enough for the largest property read here,
    // the icon list with 836.
    std::vector<long> LongProperty(Window w, const char* name)
    {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(m_x, w, XInternAtom(m_x, name, False), 0, 1024, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
                Success &&
            data) {
            // In any other format the items are not longs, so the result stays empty instead of
            // reading past the data.
            if (format == 32)
                out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
            XFree(data);
        }
        return out;
    }
    // For format 32 the data must be an array of long, and n is the number of items, not of bytes.
    // The sync makes sure the server has the property before the test pumps the back end for the
    // change.
    void SetRootProperty(const char* name, Atom type, int format, const void* data, int n)
    {
        XChangeProperty(m_x, DefaultRootWindow(m_x), XInternAtom(m_x, name, False), type, format, PropModeReplace,
                        static_cast<const unsigned char*>(data), n);
        XSync(m_x, False);
    }

    // Members are destroyed in reverse order, so the server, declared first, outlasts the sink and
    // the back end.
    CXvfbServer m_server;
    CRecordingSink m_sink;
    std::unique_ptr<CWindowBackend> m_backend;
    Display* m_x = nullptr;
};

TEST(X11BackendFactory, NoDisplayGivesNull)
{
    // Uses no fixture and so runs without Xvfb. A display that cannot be opened has to give a null
    // pointer, not a back end that fails later.
    EXPECT_EQ(CreateX11Backend(":4077"), nullptr);
}

TEST_F(X11BackendTest, PresentedPixelsReachTheScreen)
{
    // The window starts at (50, 60), so buffer pixel (x, y) is expected at screen pixel (x + 50, y
    // + 60).
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{50, 60, 250, 210});
    m_backend->ShowSurface(top, true);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return Exposed(top); }));
    // Four quadrants, then a second, partial present over the bottom right.
    CBackBuffer b(200, 150);
    b.Fill(RECT{0, 0, 100, 75}, 0xFFFF0000);
    b.Fill(RECT{100, 0, 200, 75}, 0xFF00FF00);
    b.Fill(RECT{0, 75, 100, 150}, 0xFF0000FF);
    b.Fill(RECT{100, 75, 200, 150}, 0xFF123456);
    m_backend->Present(top, b, RECT{0, 0, 200, 150});
    // Turns the whole buffer white but presents only the bottom right 50 x 50 pixels. If Present
    // copied more than its rectangle, white would replace the quadrants checked below.
    b.Fill(RECT{0, 0, 200, 150}, 0xFFFFFFFF);
    b.Fill(RECT{150, 100, 200, 150}, 0xFFABCDEF);
    m_backend->Present(top, b, RECT{150, 100, 200, 150});

    const XWD_IMAGE img = Screenshot();
    ASSERT_EQ(img.width, 1024);
    EXPECT_EQ(img.At(50, 60), 0xFF0000u);
    // The last red pixel: buffer (99, 74) plus the origin (50, 60). The next column and the next
    // row already belong to other quadrants, so an offset of one pixel would show.
    EXPECT_EQ(img.At(149, 134), 0xFF0000u);
    EXPECT_EQ(img.At(150, 60), 0x00FF00u);
    EXPECT_EQ(img.At(50, 135), 0x0000FFu);
    EXPECT_EQ(img.At(150, 135), 0x123456u);
    // Buffer (149, 99), the last pixel diagonally before the partial rectangle, must keep the
    // first present's colour; (200, 160) is the first pixel inside it.
    EXPECT_EQ(img.At(199, 159), 0x123456u);
    EXPECT_EQ(img.At(200, 160), 0xABCDEFu);
    EXPECT_EQ(img.At(249, 209), 0xABCDEFu);
    EXPECT_NE(img.At(250, 210), 0xABCDEFu); // outside the window
}

TEST_F(X11BackendTest, TopLevelAndPopupHints)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{10, 10, 110, 110}, L"Grüße ✓");
    BACKEND_SURFACE_DESC d;
    d.kind = BackendSurfaceKind::Popup;
    d.rcScreen = RECT{20, 20, 60, 60};
    d.owner = top;
    d.bTopmost = true;
    d.bToolWindow = true;
    const BACKEND_SURFACE popup = m_backend->CreateSurface(d);
    X11BackendSync(*m_backend);

    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(m_x, Win(top), &a));
    EXPECT_FALSE(a.override_redirect);
    ASSERT_TRUE(XGetWindowAttributes(m_x, Win(popup), &a));
    // Override-redirect windows bypass the window manager, so the popup must have exactly the
    // rectangle asked for: x 20 and width 60 - 20 = 40.
    EXPECT_TRUE(a.override_redirect);
    EXPECT_EQ(a.x, 20);
    EXPECT_EQ(a.width, 40);

    EXPECT_EQ(StringProperty(Win(top), "_NET_WM_NAME"), "Grüße ✓");
    const std::vector<long> motif = LongProperty(Win(top), "_MOTIF_WM_HINTS");
    // The Motif hints are five longs: flags, functions, decorations, input mode and status. Bit 2
    // of the flags says that the third one is meant to be read.
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0] & 2, 2); // decorations given ...
    EXPECT_EQ(motif[2], 0);     // ... and none wanted
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(m_x, Win(popup), &owner));
    EXPECT_EQ(owner, Win(top));
    const std::vector<long> state = LongProperty(Win(popup), "_NET_WM_STATE");
    // The state property is a list of atoms in no fixed order, so each state is searched for
    // instead of being compared by position.
    auto has = [&](const char* n) { return std::find(state.begin(), state.end(), static_cast<long>(XInternAtom(m_x, n, False))) != state.end(); };
    EXPECT_TRUE(has("_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(has("_NET_WM_STATE_SKIP_TASKBAR"));
    XWMHints* hints = XGetWMHints(m_x, Win(popup));
    ASSERT_TRUE(hints);
    EXPECT_FALSE(hints->input); // popups never take the focus
    XFree(hints);

    m_backend->SetSurfaceTitle(top, L"Zweiter");
    m_backend->SetSurfaceOpacity(top, 128, false);
    X11BackendSync(*m_backend);
    // The title goes into two properties: the UTF-8 one, and WM_NAME for clients that know only
    // the older one.
    EXPECT_EQ(StringProperty(Win(top), "_NET_WM_NAME"), "Zweiter");
    EXPECT_EQ(StringProperty(Win(top), "WM_NAME"), "Zweiter");
    const std::vector<long> opacity = LongProperty(Win(top), "_NET_WM_WINDOW_OPACITY");
    ASSERT_EQ(opacity.size(), 1u);
    // The 8-bit alpha is spread over 32 bits by repeating the byte: 128 is 0x80 and gives
    // 0x80808080. The mask drops the upper half of a 64-bit long, which may hold a sign extension.
    EXPECT_EQ(static_cast<unsigned long>(opacity[0]) & 0xFFFFFFFFul, 0x80808080ul);
}

TEST_F(X11BackendTest, WindowIconIsTheNetWmIconPropertyAndEmptyRemovesIt)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{10, 10, 110, 110});
    BACKEND_ICON_IMAGE small{16, 16, std::vector<std::uint32_t>(16 * 16, 0xFF2F6DB5u)};
    // One fully transparent pixel at the front shows whether alpha survives and whether the pixels
    // start right behind the width and height.
    small.argb[0] = 0x00000000u;
    BACKEND_ICON_IMAGE big{24, 24, std::vector<std::uint32_t>(24 * 24, 0x80F29A2Eu)};
    BACKEND_ICON_IMAGE broken{8, 8, std::vector<std::uint32_t>(3, 0xFFFFFFFFu)}; // too few pixels: left out
    m_backend->SetSurfaceIcons(top, {small, broken, big});
    X11BackendSync(*m_backend);
    const std::vector<long> icon = LongProperty(Win(top), "_NET_WM_ICON");
    // The property holds the icons one after the other, each as width, height and then its ARGB
    // pixels: 2 + 256 + 2 + 576 = 836 longs. The broken icon must leave no trace, not even its two
    // size entries, or a reader would lose its place.
    ASSERT_EQ(icon.size(), 2u + 16 * 16 + 2u + 24 * 24);
    EXPECT_EQ(icon[0], 16);
    EXPECT_EQ(icon[1], 16);
    EXPECT_EQ(static_cast<std::uint32_t>(icon[2]), 0x00000000u);
    EXPECT_EQ(static_cast<std::uint32_t>(icon[3]), 0xFF2F6DB5u);
    // The second icon starts behind the first one's 2 + 256 entries, at index 258.
    EXPECT_EQ(icon[2 + 256], 24);
    EXPECT_EQ(icon[3 + 256], 24);
    EXPECT_EQ(static_cast<std::uint32_t>(icon[4 + 256]), 0x80F29A2Eu);

    m_backend->SetSurfaceIcons(top, {});
    X11BackendSync(*m_backend);
    EXPECT_TRUE(LongProperty(Win(top), "_NET_WM_ICON").empty());
}

TEST_F(X11BackendTest, ADockStripMakesADockWithItsStrutAndEdgeMinusOneGivesItBack)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{10, 10, 110, 110});
    m_backend->ShowSurface(top, true);
    const long cx = DisplayWidth(m_x, DefaultScreen(m_x)), cy = DisplayHeight(m_x, DefaultScreen(m_x));
    // Returns 0 where the property is missing, a value that no real atom has, so the comparisons
    // with dock hold in both directions.
    auto type = [&] {
        const std::vector<long> t = LongProperty(Win(top), "_NET_WM_WINDOW_TYPE");
        return t.empty() ? 0L : t[0];
    };
    const long dock = static_cast<long>(XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_DOCK", False));
    m_backend->SetSurfaceDockStrip(top, 1, RECT{0, 0, static_cast<LONG>(cx), 60});
    X11BackendSync(*m_backend);
    EXPECT_EQ(dock, type());
    // The partial strut lists the widths for left, right, top and bottom, then a start and end
    // pair for each in the same order. Edge 1 is the top: 60 stands at index 2 and its range, 0 to
    // cx - 1 inclusive, at indexes 8 and 9.
    EXPECT_EQ((std::vector<long>{0, 0, 60, 0, 0, 0, 0, 0, 0, cx - 1, 0, 0}), LongProperty(Win(top), "_NET_WM_STRUT_PARTIAL"));
    EXPECT_EQ((std::vector<long>{0, 0, 60, 0}), LongProperty(Win(top), "_NET_WM_STRUT"));

    // Edge 2 is the right side. The strip is cx - (cx - 80) = 80 pixels wide, and its range runs
    // down the screen from 0 to cy - 1. The values for the top edge must be gone, or the window
    // would reserve both strips.
    m_backend->SetSurfaceDockStrip(top, 2, RECT{static_cast<LONG>(cx - 80), 0, static_cast<LONG>(cx), static_cast<LONG>(cy)});
    X11BackendSync(*m_backend);
    EXPECT_EQ((std::vector<long>{0, 80, 0, 0, 0, 0, 0, cy - 1, 0, 0, 0, 0}), LongProperty(Win(top), "_NET_WM_STRUT_PARTIAL"));

    // With edge -1 the rectangle is empty and only the release counts: the dock type and the strut
    // both have to go.
    m_backend->SetSurfaceDockStrip(top, -1, RECT{});
    X11BackendSync(*m_backend);
    EXPECT_NE(dock, type());
    EXPECT_TRUE(LongProperty(Win(top), "_NET_WM_STRUT_PARTIAL").empty());
}

TEST_F(X11BackendTest, AttentionIsTheUrgencyHintAndDemandsAttentionStateUntilDropped)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{10, 10, 110, 110});
    const Atom demands = XInternAtom(m_x, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
    // Null hints mean that the window has no WM_HINTS property, which counts as not urgent.
    auto urgent = [&] {
        XWMHints* hints = XGetWMHints(m_x, Win(top));
        const bool b = hints != nullptr && (hints->flags & XUrgencyHint) != 0;
        if (hints != nullptr)
            XFree(hints);
        return b;
    };
    auto demanding = [&] {
        for (long a : LongProperty(Win(top), "_NET_WM_STATE"))
            if (static_cast<Atom>(a) == demands)
                return true;
        return false;
    };
    // Not mapped yet: the state is the property the window manager reads.
    m_backend->SetSurfaceAttention(top, true);
    X11BackendSync(*m_backend);
    EXPECT_TRUE(urgent());
    EXPECT_TRUE(demanding());
    m_backend->SetSurfaceAttention(top, false);
    X11BackendSync(*m_backend);
    // Both signs have to go together, since a window manager may look at either one.
    EXPECT_FALSE(urgent());
    EXPECT_FALSE(demanding());
}

TEST_F(X11BackendTest, ShapeCutsTheWindow)
{
    // The lower window has the same rectangle as the shaped one, so a hole in the upper window
    // shows red and a covered pixel shows blue.
    const BACKEND_SURFACE under = Create(BackendSurfaceKind::Popup, RECT{100, 100, 300, 300});
    ShowFilled(under, 200, 200, 0xFFFF0000);
    const BACKEND_SURFACE over = Create(BackendSurfaceKind::Popup, RECT{100, 100, 300, 300});
    // An L: the left column and the bottom row.
    m_backend->SetSurfaceShape(over, {RECT{0, 0, 50, 200}, RECT{50, 150, 200, 200}});
    ShowFilled(over, 200, 200, 0xFF0000FF);

    XWD_IMAGE img = Screenshot();
    EXPECT_EQ(img.At(100, 100), 0x0000FFu);
    EXPECT_EQ(img.At(149, 249), 0x0000FFu);
    EXPECT_EQ(img.At(299, 299), 0x0000FFu);
    // Screen (150, 100) is window pixel (50, 0), the first one right of the column. (299, 249) is
    // (199, 149), the last one above the bottom row.
    EXPECT_EQ(img.At(150, 100), 0xFF0000u);
    EXPECT_EQ(img.At(299, 249), 0xFF0000u);

    // Unshaped again: the whole square.
    m_backend->SetSurfaceShape(over, {});
    CBackBuffer b(200, 200);
    b.Fill(RECT{0, 0, 200, 200}, 0xFF0000FF);
    // The server does not keep the contents of the parts that were cut away, so the buffer is
    // presented again before the picture is taken.
    m_backend->Present(over, b, RECT{0, 0, 200, 200});
    img = Screenshot();
    EXPECT_EQ(img.At(250, 150), 0x0000FFu);
}

TEST_F(X11BackendTest, PerPixelAlphaWithoutCompositorIsOpaqueAndCut)
{
    const BACKEND_SURFACE under = Create(BackendSurfaceKind::Popup, RECT{100, 100, 200, 200});
    ShowFilled(under, 100, 100, 0xFFFF0000);
    const BACKEND_SURFACE over = Create(BackendSurfaceKind::Popup, RECT{100, 100, 200, 200});
    // The last argument switches on per-pixel alpha. No compositor owns the display in this test,
    // so the alpha has to be turned into a shape and opaque colours.
    m_backend->SetSurfaceOpacity(over, 255, true);
    m_backend->ShowSurface(over, true);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return Exposed(over); }));
    CBackBuffer b(100, 100);
    b.Fill(RECT{0, 0, 100, 100}, 0x00000000);    // transparent
    b.Fill(RECT{0, 0, 50, 100}, 0xFF00FF00);     // opaque green
    b.Fill(RECT{50, 50, 100, 100}, 0xC0006000);  // premultiplied green at 75%
    m_backend->Present(over, b, RECT{0, 0, 100, 100});

    const XWD_IMAGE img = Screenshot();
    EXPECT_EQ(img.At(120, 120), 0x00FF00u);
    // Alpha 0 takes the pixel out of the window's shape, so the red window below shows through.
    EXPECT_EQ(img.At(170, 120), 0xFF0000u); // cut out
    // Undoing the premultiplication divides by the alpha: 0x60 is 96 and 0xC0 is 192, so 96 * 255
    // / 192 = 127.5, rounded up to 128 or 0x80.
    EXPECT_EQ(img.At(170, 170), 0x008000u); // shown opaque, un-premultiplied
}

TEST_F(X11BackendTest, PerPixelAlphaWithCompositorUsesTheArgbVisual)
{
    // Pose as a compositor.
    const Window cm = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1, 1, 0, 0, 0);
    // Owning the selection _NET_WM_CM_S0 is how a compositor announces itself for screen 0. It is
    // taken before the surfaces exist and synced, so the back end can find an owner when the
    // opacity changes.
    XSetSelectionOwner(m_x, XInternAtom(m_x, "_NET_WM_CM_S0", False), cm, CurrentTime);
    XSync(m_x, False);

    const BACKEND_SURFACE under = Create(BackendSurfaceKind::Popup, RECT{100, 100, 200, 200});
    ShowFilled(under, 100, 100, 0xFFFF0000);
    const BACKEND_SURFACE over = Create(BackendSurfaceKind::Popup, RECT{100, 100, 200, 200});
    m_backend->ShowSurface(over, true);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return Exposed(over); }));
    // A popup above it (a shadow's owner) stays above when it moves.
    const BACKEND_SURFACE owner = Create(BackendSurfaceKind::Popup, RECT{300, 100, 350, 150});
    ShowFilled(owner, 50, 50, 0xFF0000FF);
    // X fixes a window's visual when the window is created, so the switch to 32 bits replaces the
    // window while the surface handle stays the same. Window ids must therefore be asked for again
    // through Win() after such a change.
    const Window before = Win(over);
    m_backend->SetSurfaceOpacity(over, 255, true);
    X11BackendSync(*m_backend);
    ASSERT_NE(Win(over), before); // moved to a window of the 32-bit visual
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        // XQueryTree lists children from the bottom to the top, so a smaller index means lower in
        // the stack.
        ASSERT_TRUE(XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &n));
        const std::vector<Window> order(children, children + n); // bottom to top
        XFree(children);
        const auto at = [&](Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
        EXPECT_LT(at(Win(under)), at(Win(over)));
        EXPECT_LT(at(Win(over)), at(Win(owner))) << "mapping the new window must not raise it over the popup above";
    }
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(m_x, Win(over), &a));
    EXPECT_EQ(a.depth, 32);
    // The old window was visible, so its replacement has to be mapped already, at the same place
    // and size.
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.width, 100);

    // The old window's exposure is still recorded under the same surface. Without clearing the
    // list the wait would end at once, and the present could come before the new window is ready.
    m_sink.exposes.clear();
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return Exposed(over); }));
    CBackBuffer b(100, 100);
    b.Fill(RECT{0, 0, 100, 100}, 0xFF00FF00);
    b.Fill(RECT{0, 50, 100, 100}, 0x40200000); // premultiplied, a quarter opaque
    m_backend->Present(over, b, RECT{0, 0, 100, 100});
    const XWD_IMAGE img = Screenshot();
    EXPECT_EQ(img.At(150, 120), 0x00FF00u);
    // The window keeps the premultiplied pixels for the compositor.
    XImage* xi = XGetImage(m_x, Win(over), 50, 70, 1, 1, AllPlanes, ZPixmap);
    ASSERT_TRUE(xi);
    EXPECT_EQ(XGetPixel(xi, 0, 0), 0x40200000ul);
    XDestroyImage(xi);
}

TEST_F(X11BackendTest, PointerInputReachesTheSink)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 300, 300});
    ShowFilled(top, 200, 200, 0xFF808080);
    // XTest makes the server produce the input as if it came from a real mouse, so the events take
    // the usual path to the back end's window.
    XTestFakeMotionEvent(m_x, 0, 150, 160, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XTestFakeButtonEvent(m_x, 3, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 3, False, CurrentTime);
    // X reports wheel steps as buttons: 4 is up, 5 is down and 7 is right.
    for (unsigned button : {4u, 5u, 7u}) {
        XTestFakeButtonEvent(m_x, button, True, CurrentTime);
        XTestFakeButtonEvent(m_x, button, False, CurrentTime);
    }
    XTestFakeMotionEvent(m_x, 0, 500, 500, CurrentTime); // leaves the window
    XSync(m_x, False);
    // Leave is caused by the last injected motion, so once it has arrived, the earlier events have
    // been recorded too.
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] {
        return !m_sink.mouse.empty() && m_sink.mouse.back().kind == BackendMouseKind::Leave;
    }));

    std::vector<BACKEND_MOUSE_EVENT> ev;
    // Moves are set aside, as their number is not fixed; one of them is looked for at the end.
    for (const auto& e : m_sink.mouse)
        if (e.kind != BackendMouseKind::Move)
            ev.push_back(e);
    // Two events for the left button, two for the right, one for each of the three wheel steps and
    // the Leave make 8. The release of a wheel button must not add another.
    ASSERT_EQ(ev.size(), 8u);
    const struct {
        BackendMouseKind kind;
        BackendButton button;
        int delta;
    } expected[] = {
        {BackendMouseKind::ButtonDown, BackendButton::Left, 0}, {BackendMouseKind::ButtonUp, BackendButton::Left, 0},
        {BackendMouseKind::ButtonDown, BackendButton::Right, 0}, {BackendMouseKind::ButtonUp, BackendButton::Right, 0},
        {BackendMouseKind::Wheel, BackendButton::None, WHEEL_DELTA}, {BackendMouseKind::Wheel, BackendButton::None, -WHEEL_DELTA},
        {BackendMouseKind::HWheel, BackendButton::None, WHEEL_DELTA}, {BackendMouseKind::Leave, BackendButton::None, 0},
    };
    for (size_t i = 0; i < ev.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ev[i].kind, expected[i].kind);
        EXPECT_EQ(ev[i].button, expected[i].button);
        EXPECT_EQ(ev[i].nWheelDelta, expected[i].delta);
        // The Leave at index 7 is left out: the pointer had already gone to (500, 500) by then.
        if (i < 7) {
            EXPECT_EQ(ev[i].ptScreen.x, 150);
            EXPECT_EQ(ev[i].ptScreen.y, 160);
            EXPECT_EQ(ev[i].surface, top);
        }
    }
    bool bMovedIn = false;
    for (const auto& e : m_sink.mouse)
        bMovedIn |= e.kind == BackendMouseKind::Move && e.ptScreen.x == 150 && e.surface == top;
    EXPECT_TRUE(bMovedIn);
}

TEST_F(X11BackendTest, GrabKeepsThePointerOutsideTheWindow)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 200, 200});
    ShowFilled(top, 100, 100, 0xFF808080);
    m_backend->SetPointerGrab(top);
    // The point is far outside the 100 x 100 window, so without the grab neither the motion nor
    // the button would be delivered to it.
    XTestFakeMotionEvent(m_x, 0, 600, 500, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] {
        return !m_sink.mouse.empty() && m_sink.mouse.back().kind == BackendMouseKind::ButtonUp;
    }));
    EXPECT_EQ(m_sink.mouse.back().ptScreen.x, 600);
    EXPECT_EQ(m_sink.mouse.back().surface, 0u); // not over it

    m_backend->SetPointerGrab(0);
    X11BackendSync(*m_backend); // the release must reach the server before the motion
    m_sink.mouse.clear();
    XTestFakeMotionEvent(m_x, 0, 610, 510, CurrentTime);
    XSync(m_x, False);
    // The condition is never true, so this pumps for the whole time limit. Only then does an empty
    // list show that nothing was reported.
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    EXPECT_TRUE(m_sink.mouse.empty());
}

TEST_F(X11BackendTest, KeysGiveVirtualKeysTextAndRepeats)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 200, 200});
    ShowFilled(top, 100, 100, 0xFF808080);
    m_backend->FocusSurface(top);
    // Keys go to the window that has the focus, so the test waits for the focus report before it
    // types.
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.focus.empty(); }));
    EXPECT_EQ(m_sink.focus.back(), std::make_pair(top, true));

    // XTest takes hardware key codes, so the symbol is first looked up in the current layout.
    auto key = [&](KeySym sym, bool down) { XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, sym), down, CurrentTime); };
    // Held past a short repeat delay: the server repeats the press.
    XkbSetAutoRepeatRate(m_x, XkbUseCoreKbd, 100, 40);
    // With a delay of 100 ms and an interval of 40 ms, holding the key for about 170 ms gives
    // repeats near 100 and 140 ms. Timing varies under load, so below only one repeat is required:
    // press, repeat and release are 3 events.
    key(XK_a, true);
    XSync(m_x, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(170));
    key(XK_a, false);
    // The long delay is set again before the other keys are typed, so that a slow machine does not
    // add repeats to their exact sequence.
    XkbSetAutoRepeatRate(m_x, XkbUseCoreKbd, 660, 40);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.keys.empty() && !m_sink.keys.back().bDown; }));
    // Repeats come as presses marked as such; one release ends them.
    ASSERT_GE(m_sink.keys.size(), 3u);
    // The bound leaves out the last entry, which is the release. Entry 0 is the real press, and
    // those after it must be marked as repeats with the same text.
    for (size_t i = 0; i + 1 < m_sink.keys.size(); ++i) {
        EXPECT_TRUE(m_sink.keys[i].bDown);
        EXPECT_EQ(m_sink.keys[i].bRepeat, i > 0);
        EXPECT_EQ(m_sink.keys[i].chText, L'a');
    }
    // Keeps only the first press and the release, so the length no longer depends on how many
    // repeats came. With the 12 events typed next that makes exactly 14.
    m_sink.keys.erase(m_sink.keys.begin() + 1, m_sink.keys.end() - 1);

    key(XK_Shift_L, true);
    key(XK_a, true);
    key(XK_a, false);
    key(XK_Shift_L, false);
    key(XK_Control_L, true);
    key(XK_c, true);
    key(XK_c, false);
    key(XK_Control_L, false);
    key(XK_Return, true);
    key(XK_Return, false);
    key(XK_Left, true);
    key(XK_Left, false);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return m_sink.keys.size() >= 14; }));

    // Text comes with presses only. Ctrl turns C into the control character 3, Return gives 13,
    // and modifiers and arrows give 0.
    const struct {
        bool down;
        bool repeat;
        UINT vk;
        wchar_t ch;
    } expected[] = {
        {true, false, 'A', L'a'}, {false, false, 'A', 0},
        {true, false, VK_SHIFT, 0}, {true, false, 'A', L'A'}, {false, false, 'A', 0}, {false, false, VK_SHIFT, 0},
        {true, false, VK_CONTROL, 0}, {true, false, 'C', 3}, {false, false, 'C', 0}, {false, false, VK_CONTROL, 0},
        {true, false, VK_RETURN, 13}, {false, false, VK_RETURN, 0}, {true, false, VK_LEFT, 0}, {false, false, VK_LEFT, 0},
    };
    ASSERT_EQ(m_sink.keys.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_sink.keys[i].bDown, expected[i].down);
        EXPECT_EQ(m_sink.keys[i].bRepeat, expected[i].repeat);
        EXPECT_EQ(m_sink.keys[i].vk, expected[i].vk);
        EXPECT_EQ(m_sink.keys[i].chText, expected[i].ch);
    }
    EXPECT_EQ(m_sink.keys[0].scanCode, 0x1Eu);
    // Entry 12 is the press of Left. It shares scan code 0x4B with the 4 on the numeric keypad,
    // and the extended flag tells the two apart.
    EXPECT_TRUE(m_sink.keys[12].bExtended);
    EXPECT_EQ(m_sink.keys[12].scanCode, 0x4Bu);
}

// What a key types, asked beforehand of the layout, is what pressing it types.
TEST_F(X11BackendTest, KeyTextPredictsTheTypedCharacters)
{
    EXPECT_EQ(m_backend->GetKeyboardLayoutId(), 0x04090409u); // the server's default US layout
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 200, 200});
    ShowFilled(top, 100, 100, 0xFF808080);
    m_backend->FocusSurface(top);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.focus.empty(); }));
    auto key = [&](KeySym sym, bool down) { XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, sym), down, CurrentTime); };
    // A press and release without delay between them, too short for the server's key repeat.
    auto tap = [&](KeySym sym) { key(sym, true); key(sym, false); };
    tap(XK_a);
    tap(XK_slash);
    key(XK_Shift_L, true);
    tap(XK_1);
    tap(XK_bracketleft);
    key(XK_Shift_L, false);
    key(XK_Control_L, true);
    tap(XK_x);
    key(XK_Control_L, false);
    tap(XK_space);
    XSync(m_x, False);
    // Six tapped keys give 12 events, and pressing and releasing Shift and Ctrl gives 4 more.
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return m_sink.keys.size() >= 16; }));
    BYTE state[256]{};
    int checked = 0;
    for (const BACKEND_KEY_EVENT& e : m_sink.keys) {
        // The key state is rebuilt from the recorded events in their order, with 0x80 for a key
        // that is down. For the 1 the array thus says that Shift is held, just as it was when the
        // key was typed.
        if (e.vk == VK_SHIFT || e.vk == VK_CONTROL) {
            state[e.vk] = e.bDown ? 0x80 : 0;
            continue;
        }
        if (!e.bDown)
            continue;
        std::wstring text;
        const int n = m_backend->KeyText(e.vk, e.scanCode, state, text);
        SCOPED_TRACE(e.vk);
        // Exactly one character is expected, also for Ctrl with X, where it is a control
        // character. Other results would make text[0] meaningless.
        ASSERT_EQ(n, 1);
        EXPECT_EQ(text[0], e.chText);
        ++checked;
    }
    // Guards against a loop that passes because it compared nothing: a, slash, 1, bracket, x and
    // space.
    EXPECT_EQ(checked, 6);
    UINT scan = 0;
    // The second argument 0 asks for the scan code of a virtual key, as in MapVirtualKey.
    ASSERT_TRUE(m_backend->MapKey('A', 0, scan));
    EXPECT_EQ(scan, 0x1Eu);
}

// A layout with AltGr: it comes as left Ctrl with right Alt, the typed
// character matches the prediction, and a new layout is picked up.
TEST_F(X11BackendTest, AltGrOfANewLayoutComesAsCtrlAlt)
{
    // The layout is changed after the back end has started, so it has to notice the change by
    // itself. A missing program gives a non-zero status and skips the test.
    const std::string cmd = "setxkbmap -display " + m_server.Display() + " de 2>/dev/null";
    if (std::system(cmd.c_str()) != 0)
        GTEST_SKIP() << "setxkbmap is not available";
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 200, 200});
    ShowFilled(top, 100, 100, 0xFF808080);
    m_backend->FocusSurface(top);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.focus.empty(); }));
    // The language id 0x0407 is German and appears in both halves, as 0x0409 does for the US
    // layout.
    EXPECT_EQ(m_backend->GetKeyboardLayoutId(), 0x04070407u);
    const KeyCode level3 = 108; // right Alt
    // Makes sure the new layout is in force and this key really is AltGr; otherwise the
    // expectations below would test something else.
    ASSERT_EQ(XkbKeycodeToKeysym(m_x, level3, 0, 0), static_cast<KeySym>(XK_ISO_Level3_Shift));
    XTestFakeKeyEvent(m_x, level3, True, CurrentTime);
    XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_q), True, CurrentTime);
    XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_q), False, CurrentTime);
    XTestFakeKeyEvent(m_x, level3, False, CurrentTime);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return m_sink.keys.size() >= 6; }));
    // Four key events from the server become six here: AltGr down is reported as Ctrl and then
    // Alt, and its release as Alt and then Ctrl.
    const UINT vks[] = {VK_CONTROL, VK_MENU, 'Q', 'Q', VK_MENU, VK_CONTROL};
    const bool downs[] = {true, true, true, false, false, false};
    ASSERT_EQ(m_sink.keys.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(m_sink.keys[i].vk, vks[i]) << i;
        EXPECT_EQ(m_sink.keys[i].bDown, downs[i]) << i;
    }
    EXPECT_TRUE(m_sink.keys[1].bExtended);
    EXPECT_EQ(m_sink.keys[2].chText, L'@');
    BYTE state[256]{};
    // Both the general and the sided entries are set, the way AltGr looks in a Win32 key state:
    // left Ctrl with right Alt.
    state[VK_CONTROL] = state[VK_LCONTROL] = state[VK_MENU] = state[VK_RMENU] = 0x80;
    std::wstring text;
    EXPECT_EQ(m_backend->KeyText('Q', m_sink.keys[2].scanCode, state, text), 1);
    EXPECT_EQ(text, L"@");
}

TEST_F(X11BackendTest, OnlyForeignGeometryChangesAreReported)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 200, 200});
    ShowFilled(top, 100, 100, 0xFF808080);
    m_backend->SetSurfaceRect(top, RECT{120, 130, 260, 250});
    // The second change follows at once, so the server's notice of the first may arrive when the
    // back end already expects the second rectangle. Neither may be taken for a move by somebody
    // else.
    m_backend->SetSurfaceRect(top, RECT{140, 150, 240, 250});
    X11BackendSync(*m_backend);
    m_sink.PumpUntil(*m_backend, [] { return false; }, 300);
    EXPECT_TRUE(m_sink.moves.empty());

    XMoveResizeWindow(m_x, Win(top), 300, 310, 50, 60); // as a window manager would
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.moves.empty(); }));
    EXPECT_EQ(m_sink.moves.back().surface, top);
    // The foreign request gives a position and a size, while the report is a rectangle: 300 + 50 =
    // 350 and 310 + 60 = 370.
    const RECT r = m_sink.moves.back().rc;
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 310);
    EXPECT_EQ(r.right, 350);
    EXPECT_EQ(r.bottom, 370);
}

TEST_F(X11BackendTest, DeleteWindowIsACloseRequest)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 200, 200});
    ShowFilled(top, 100, 100, 0xFF808080);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = Win(top);
    ev.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(m_x, "WM_DELETE_WINDOW", False));
    // With no event mask the server delivers the message to the client that created the window,
    // which is the back end. A window manager sends its close request in the same way.
    XSendEvent(m_x, Win(top), False, NoEventMask, &ev);
    XSync(m_x, False);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return !m_sink.closes.empty(); }));
    EXPECT_EQ(m_sink.closes[0], top);
}

TEST_F(X11BackendTest, NativeMoveGoesToAWindowManagerThatSupportsIt)
{
    const BACKEND_SURFACE top = Create(BackendSurfaceKind::TopLevel, RECT{100, 100, 200, 200});
    ShowFilled(top, 100, 100, 0xFF808080);
    EXPECT_FALSE(m_backend->BeginNativeMoveResize(top, HTCAPTION, POINT{150, 110})); // no window manager

    // Pose as a window manager: the check window, the supported list, and
    // the redirect on the root that receives the request.
    const Window root = DefaultRootWindow(m_x);
    const Window check = XCreateSimpleWindow(m_x, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom checkAtom = XInternAtom(m_x, "_NET_SUPPORTING_WM_CHECK", False);
    // The property on the root names the check window, and the check window has to name itself.
    // That second link lets a client tell a running window manager from a property left behind by
    // one that has ended.
    XChangeProperty(m_x, check, checkAtom, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
    SetRootProperty("_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32, &check, 1);
    const Atom moveResize = XInternAtom(m_x, "_NET_WM_MOVERESIZE", False);
    SetRootProperty("_NET_SUPPORTED", XA_ATOM, 32, &moveResize, 1);
    // Requests to the window manager are sent to the root and reach the client that selected this
    // mask there. The server grants it to one client at a time, which works because no window
    // manager is running.
    XSelectInput(m_x, root, SubstructureRedirectMask);
    XSync(m_x, False);

    ASSERT_TRUE(m_backend->BeginNativeMoveResize(top, HTBOTTOMRIGHT, POINT{199, 198}));
    // The client area stands for no edge and no move, so there is nothing to ask the window
    // manager for.
    EXPECT_FALSE(m_backend->BeginNativeMoveResize(top, HTCLIENT, POINT{150, 150}));
    XEvent ev;
    bool bGot = false;
    // XCheckTypedEvent does not block, so the loop polls for up to 100 * 20 ms = 2 seconds.
    for (int i = 0; i < 100 && !bGot; ++i) {
        while (XCheckTypedEvent(m_x, ClientMessage, &ev))
            bGot = ev.xclient.message_type == moveResize;
        if (!bGot)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(bGot);
    EXPECT_EQ(ev.xclient.window, Win(top));
    EXPECT_EQ(ev.xclient.data.l[0], 199);
    EXPECT_EQ(ev.xclient.data.l[1], 198);
    // Direction codes count clockwise from the top left corner at 0, so the bottom right is 4; the
    // first two values are the pointer's root position.
    EXPECT_EQ(ev.xclient.data.l[2], 4); // bottom-right

    // The manager's drag lasts while the button that began it is held.
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XSync(m_x, False);
    // This drag begins with the button down, since the following checks tie its end to the
    // release.
    ASSERT_TRUE(m_backend->BeginNativeMoveResize(top, HTCAPTION, POINT{150, 110}));
    EXPECT_TRUE(m_backend->IsNativeMoveResizeActive(top));
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    EXPECT_FALSE(m_backend->IsNativeMoveResizeActive(top));
    EXPECT_FALSE(m_backend->IsNativeMoveResizeActive(top)); // and stays over
}

TEST_F(X11BackendTest, DialogsAreTransientDialogsAndFixedSizesKeepTheirSize)
{
    const BACKEND_SURFACE owner = Create(BackendSurfaceKind::TopLevel, RECT{10, 10, 310, 210});
    BACKEND_SURFACE_DESC d;
    d.rcScreen = RECT{40, 40, 240, 140};
    d.owner = owner;
    d.bDialog = true;
    d.bFixedSize = true;
    // The kind stays at the descriptor's default; the dialog type must come from bDialog and the
    // size limits from bFixedSize.
    const BACKEND_SURFACE dialog = m_backend->CreateSurface(d);
    X11BackendSync(*m_backend);

    auto typeOf = [&](BACKEND_SURFACE s) {
        const std::vector<long> type = LongProperty(Win(s), "_NET_WM_WINDOW_TYPE");
        // Exactly one type is accepted; a missing property or a longer list gives 0 and fails the
        // comparison.
        return type.size() == 1 ? static_cast<Atom>(type[0]) : Atom{0};
    };
    EXPECT_EQ(typeOf(dialog), XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_DIALOG", False));
    EXPECT_EQ(typeOf(owner), XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_NORMAL", False));
    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(m_x, Win(dialog), &transientFor));
    EXPECT_EQ(transientFor, Win(owner));

    // Gives the four limits only if both minimum and maximum are set, and otherwise an empty list.
    // A window that sets just one of them would thus look unlimited.
    auto limits = [&](BACKEND_SURFACE s) {
        XSizeHints h{};
        long supplied = 0;
        EXPECT_TRUE(XGetWMNormalHints(m_x, Win(s), &h, &supplied));
        return (h.flags & PMinSize) && (h.flags & PMaxSize) ? std::vector<int>{h.min_width, h.min_height, h.max_width, h.max_height}
                                                            : std::vector<int>{};
    };
    // Equal minimum and maximum tell the window manager that the size is fixed: 240 - 40 = 200 by
    // 140 - 40 = 100.
    EXPECT_EQ(limits(dialog), (std::vector<int>{200, 100, 200, 100}));
    EXPECT_EQ(limits(owner), std::vector<int>{}); // sizable: no limits
    // The program may still size it: the limits follow.
    m_backend->SetSurfaceRect(dialog, RECT{40, 40, 300, 180});
    X11BackendSync(*m_backend);
    // 300 - 40 = 260 by 180 - 40 = 140. With the old limits still in place, a window manager could
    // refuse the new size.
    EXPECT_EQ(limits(dialog), (std::vector<int>{260, 140, 260, 140}));
}

TEST_F(X11BackendTest, MonitorsWorkAreaAndDpi)
{
    std::vector<BACKEND_MONITOR> m = m_backend->GetMonitors();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].bPrimary);
    EXPECT_EQ(m[0].rcMonitor.right, 1024);
    EXPECT_EQ(m[0].rcMonitor.bottom, 768);
    EXPECT_EQ(m[0].rcWork.bottom, 768);
    EXPECT_EQ(m_backend->GetDpi(), 96u);
    BACKEND_TASKBAR bar;
    EXPECT_FALSE(m_backend->GetTaskbar(bar)); // nothing leaves a strip

    // The four values are x, y, width and height, so the area ends at 728 and leaves 768 - 728 =
    // 40 rows at the bottom. The array is of long because Xlib expects that for format 32.
    const long work[4] = {0, 0, 1024, 728};
    SetRootProperty("_NET_WORKAREA", XA_CARDINAL, 32, work, 4);
    const char db[] = "Xft.antialias:\t1\nXft.dpi:\t120\n";
    // The length leaves out the terminating zero, which is not part of the property's text.
    SetRootProperty("RESOURCE_MANAGER", XA_STRING, 8, db, sizeof db - 1);
    // Two properties were changed, so the test waits for two notices. After the first one, only
    // one of the two values might have been read again.
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return m_sink.settingsChanges >= 2; }));
    m = m_backend->GetMonitors();
    EXPECT_EQ(m[0].rcWork.bottom, 728);
    EXPECT_EQ(m[0].rcMonitor.bottom, 768);
    EXPECT_EQ(m_backend->GetDpi(), 120u);
    // The task bar is the strip the work area leaves, never hiding.
    ASSERT_TRUE(m_backend->GetTaskbar(bar));
    // Edges are numbered as for Win32 app bars: 0 left, 1 top, 2 right, 3 bottom.
    EXPECT_EQ(bar.uEdge, 3u);
    EXPECT_TRUE(bar.rc.left == 0 && bar.rc.top == 728 && bar.rc.right == 1024 && bar.rc.bottom == 768);
    EXPECT_FALSE(bar.bAutoHide);

    const char bad[] = "Xft.dpi: 5000\n";
    SetRootProperty("RESOURCE_MANAGER", XA_STRING, 8, bad, sizeof bad - 1);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return m_sink.settingsChanges >= 3; }));
    // A value of 5000 is not accepted as a resolution, and the result is the default of 96, not
    // the 120 that was set before.
    EXPECT_EQ(m_backend->GetDpi(), 96u);
}

TEST_F(X11BackendTest, TwoMonitorsShareTheWorkArea)
{
    // Split the screen into two monitors, the right one primary.
    const Window root = DefaultRootWindow(m_x);
    XRRMonitorInfo left{}, right{};
    left.name = XInternAtom(m_x, "LEFT", False);
    left.width = 400;
    left.height = 768;
    left.mwidth = 100;
    left.mheight = 190;
    // The left one takes the screen's only output from its own monitor.
    XRRScreenResources* res = XRRGetScreenResources(m_x, root);
    ASSERT_TRUE(res && res->noutput >= 1);
    // The output id is copied into a local variable, so left.outputs stays valid after the screen
    // resources have been freed.
    RROutput output = res->outputs[0];
    left.noutput = 1;
    left.outputs = &output;
    // Starts from the left monitor's values and then overrides the differences. The output must be
    // taken out again, because it can belong to one monitor only.
    right = left;
    right.name = XInternAtom(m_x, "RIGHT", False);
    right.x = 400;
    right.width = 624;
    right.primary = True;
    right.noutput = 0;
    right.outputs = nullptr;
    XRRSetMonitor(m_x, root, &left);
    XRRSetMonitor(m_x, root, &right);
    XRRFreeScreenResources(res);
    // The server announces no change for monitors defined by a client; the
    // work area's change makes the back end read both again.
    const long work[4] = {0, 30, 1024, 738}; // a 30-pixel panel on top
    // The area runs from row 30 to 30 + 738 = 768. It covers the whole screen, so the back end has
    // to cut it at each monitor's bounds.
    SetRootProperty("_NET_WORKAREA", XA_CARDINAL, 32, work, 4);
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return m_sink.settingsChanges >= 1; }));

    const std::vector<BACKEND_MONITOR> m = m_backend->GetMonitors();
    ASSERT_EQ(m.size(), 2u);
    // The right monitor was defined second but is the primary one, so the order is not simply that
    // of definition.
    EXPECT_TRUE(m[0].bPrimary); // the primary comes first
    EXPECT_EQ(m[0].strName, L"RIGHT");
    EXPECT_EQ(m[0].rcMonitor.left, 400);
    EXPECT_EQ(m[0].rcMonitor.right, 1024);
    EXPECT_EQ(m[0].rcWork.top, 30);
    EXPECT_EQ(m[0].rcWork.left, 400);
    EXPECT_FALSE(m[1].bPrimary);
    EXPECT_EQ(m[1].rcMonitor.right, 400);
    // The shared work area reaches to 1024, but for the left monitor it must end at its own edge,
    // 400.
    EXPECT_EQ(m[1].rcWork.right, 400);
    EXPECT_EQ(m[1].rcWork.bottom, 768);
    // The task bar lies on the primary monitor: its panel on top.
    BACKEND_TASKBAR bar;
    ASSERT_TRUE(m_backend->GetTaskbar(bar));
    EXPECT_EQ(bar.uEdge, 1u);
    EXPECT_TRUE(bar.rc.left == 400 && bar.rc.top == 0 && bar.rc.right == 1024 && bar.rc.bottom == 30);
}

TEST_F(X11BackendTest, StackingMinimisingAndBell)
{
    const BACKEND_SURFACE a = Create(BackendSurfaceKind::TopLevel, RECT{10, 10, 110, 110});
    const BACKEND_SURFACE b = Create(BackendSurfaceKind::TopLevel, RECT{50, 50, 150, 150});
    ShowFilled(a, 100, 100, 0xFFFF0000);
    ShowFilled(b, 100, 100, 0xFF0000FF);
    // The window ids are looked up again on each call, and other children of the root are passed
    // over, so only the relative order of the two windows counts.
    auto order = [&] { // bottom to top, ours only
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        std::vector<Window> out;
        XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &n);
        for (unsigned i = 0; i < n; ++i)
            if (children[i] == Win(a) || children[i] == Win(b))
                out.push_back(children[i]);
        if (children)
            XFree(children);
        return out;
    };
    m_backend->RestackSurface(a, 0); // on top
    X11BackendSync(*m_backend);
    EXPECT_EQ(order(), (std::vector<Window>{Win(b), Win(a)}));
    // The second argument names the window to go below, whereas 0 above meant the top of the
    // stack.
    m_backend->RestackSurface(a, b); // directly below b
    X11BackendSync(*m_backend);
    EXPECT_EQ(order(), (std::vector<Window>{Win(a), Win(b)}));
    // (80, 80) lies where the two windows overlap, from 50 to 109 in both directions, so it shows
    // the colour of the upper one.
    EXPECT_EQ(Screenshot().At(80, 80), 0x0000FFu);

    // Without a window manager a minimised window just disappears.
    m_backend->SetSurfaceState(b, BackendSurfaceState::Minimized);
    X11BackendSync(*m_backend);
    XWindowAttributes attr;
    ASSERT_TRUE(XGetWindowAttributes(m_x, Win(b), &attr));
    EXPECT_EQ(attr.map_state, IsUnmapped);
    m_backend->SetSurfaceState(b, BackendSurfaceState::Normal);
    X11BackendSync(*m_backend);
    ASSERT_TRUE(XGetWindowAttributes(m_x, Win(b), &attr));
    EXPECT_EQ(attr.map_state, IsViewable);

    // The version variables are both input and output: they pass in the version this program was
    // built with. The call returns in event the type number by which XKB events are recognised
    // below.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(m_x, &opcode, &event, &error, &major, &minor));
    XkbSelectEvents(m_x, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(m_x, False);
    m_backend->Beep();
    X11BackendSync(*m_backend);
    bool bRang = false;
    for (int i = 0; i < 100 && !bRang; ++i) {
        XEvent ev;
        while (XPending(m_x)) {
            XNextEvent(m_x, &ev);
            // Every XKB event arrives with the same type number, so the kind has to be read from
            // xkb_type. The result is collected with |= so that a later event does not erase the
            // bell.
            bRang |= ev.type == event && reinterpret_cast<XkbAnyEvent*>(&ev)->xkb_type == XkbBellNotify;
        }
        if (!bRang)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(bRang);
}

TEST_F(X11BackendTest, DestroyedWhileItsWakeUpWaitsForTheCallersLock)
{
    // The window system holds its lock while it replaces a back end, and its
    // WakeUp takes that lock: the reader must not keep the destructor waiting.
    struct LOCKING_SINK : CRecordingSink {
        std::mutex* pLock = nullptr;
        std::atomic<int> nWakes{0};
        // Runs on the back end's reader thread. It blocks while the test holds the lock, and the
        // count goes up only after the lock was obtained.
        void WakeUp() override
        {
            std::lock_guard<std::mutex> g(*pLock);
            ++nWakes;
        }
    };
    std::mutex lock;
    // The sink is declared before the back end and after the lock, so it outlives the one and is
    // destroyed before the other.
    LOCKING_SINK sink;
    sink.pLock = &lock;
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(m_server.Display().c_str());
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->Start(&sink));
    BACKEND_SURFACE_DESC d;
    d.rcScreen = RECT{10, 10, 50, 50};
    const BACKEND_SURFACE s = backend->CreateSurface(d);
    X11BackendSync(*backend);
    // Lets the events of the window's creation arrive, so that the dispatch below clears them and
    // the later wake-up has just one cause.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    backend->DispatchEvents(); // drained: the reader watches again
    const int before = sink.nWakes;
    {
        std::lock_guard<std::mutex> g(lock);
        // The move comes from the other connection, so the back end gets an event it did not cause
        // through a call of its own. The pause below gives the reader time to receive it and block
        // in WakeUp.
        XMoveWindow(m_x, static_cast<Window>(X11BackendSurfaceWindow(*backend, s)), 100, 100); // an event for the reader
        XSync(m_x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = std::chrono::steady_clock::now();
        // The test thread holds the lock here. A destructor that joined the reader would wait for
        // a thread that itself waits for this lock, and neither would go on.
        backend.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    // The reader finishes its wake-up once the lock is free.
    for (int i = 0; i < 200 && sink.nWakes == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sink.nWakes, before + 1);
    // The count goes up before the guard in WakeUp releases the lock, so the reader may still be
    // inside the sink. The pause lets it leave before the sink and the lock are destroyed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST_F(X11BackendTest, CursorPositionRoundTrips)
{
    m_backend->SetCursorPos(POINT{321, 234});
    const POINT p = m_backend->GetCursorPos();
    EXPECT_EQ(p.x, 321);
    EXPECT_EQ(p.y, 234);
}

TEST_F(X11BackendTest, ClipboardTextBetweenTwoConnections)
{
    CRecordingSink otherSink;
    std::unique_ptr<CWindowBackend> other = CreateX11Backend(m_server.Display().c_str());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->Start(&otherSink));

    // Mixes ASCII, Latin-1 letters, a check mark and a character beyond 16 bits, so a conversion
    // that breaks at any of these limits changes the text.
    const std::wstring text = L"Adresse: grüße@example.org ✓ \U0001F600";
    ASSERT_TRUE(m_backend->SetClipboardText(text));
    std::wstring got;
    ASSERT_TRUE(m_backend->GetClipboardText(got)); // our own, no round trip
    EXPECT_EQ(got, text);

    // The owner answers requests from its own loop, here on another thread.
    std::atomic<bool> bStop{false};
    // Another program's request is answered only while the owner dispatches events, and the reader
    // below blocks until it has the answer. While the thread runs, the test uses only the other
    // back end.
    std::thread owner([&] { m_sink.PumpUntil(*m_backend, [&] { return bStop.load(); }, 10000); });
    got.clear();
    const bool bOk = other->GetClipboardText(got);
    // The thread is stopped and joined before the result is asserted. An ASSERT that returned
    // earlier would destroy a joinable std::thread, which ends the program.
    bStop = true;
    owner.join();
    ASSERT_TRUE(bOk);
    EXPECT_EQ(got, text);

    // The other takes the clipboard over; the first loses it and reads the new text.
    ASSERT_TRUE(other->SetClipboardText(L"second"));
    ASSERT_TRUE(m_sink.PumpUntil(*m_backend, [&] { return true; }, 100));
    bStop = false;
    // The roles are swapped: now the other back end pumps and the first one reads. Getting the old
    // text here would mean that the first still trusts its own copy.
    std::thread owner2([&] { otherSink.PumpUntil(*other, [&] { return bStop.load(); }, 10000); });
    got.clear();
    const bool bOk2 = m_backend->GetClipboardText(got);
    bStop = true;
    owner2.join();
    ASSERT_TRUE(bOk2);
    EXPECT_EQ(got, L"second");
}

TEST_F(X11BackendTest, ClipboardFormatsAndLargeDataGoInChunks)
{
    CRecordingSink otherSink;
    std::unique_ptr<CWindowBackend> other = CreateX11Backend(m_server.Display().c_str());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->Start(&otherSink));

    // Beyond one request (and beyond the chunk size): sent with INCR.
    std::string rows(3 << 20, '\0');
    // i * 7 alone would repeat itself every 256 bytes, and so every 4096 bytes as well. Adding i /
    // 4096 shifts the values by one from block to block, so neighbouring blocks differ and a lost
    // or doubled one shows.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<char>(i * 7 + i / 4096);
    std::wstring text;
    for (int i = 0; i < 120000; ++i)
        text += L"Zeile " + std::to_wstring(i) + L" \u00e4\n";
    m_backend->EmptyClipboardOffer();
    ASSERT_TRUE(m_backend->SetClipboardFormats({{"text/html", "<b>x</b>"}, {"LumbrTestRows", rows}}));
    // The text is added to the formats set just before. Both have to be readable below, so setting
    // one must not clear the other.
    ASSERT_TRUE(m_backend->SetClipboardText(text));

    std::atomic<bool> bStop{false};
    std::thread owner([&] { m_sink.PumpUntil(*m_backend, [&] { return bStop.load(); }, 20000); });
    std::string got;
    std::wstring gotText;
    const bool bHas = other->HasClipboardFormat("LumbrTestRows");
    // A format that was not offered must be denied, not merely come back empty.
    const bool bHasNot = other->HasClipboardFormat("image/png");
    const bool bRows = other->GetClipboardFormat("LumbrTestRows", got);
    std::string html;
    const bool bHtml = other->GetClipboardFormat("text/html", html);
    const bool bText = other->GetClipboardText(gotText);
    bStop = true;
    owner.join();
    EXPECT_TRUE(bHas);
    EXPECT_FALSE(bHasNot);
    ASSERT_TRUE(bRows);
    // Compares inside EXPECT_TRUE and prints only the length, because EXPECT_EQ would dump 3 MiB
    // into the log on a mismatch.
    EXPECT_TRUE(got == rows) << got.size();
    ASSERT_TRUE(bHtml);
    EXPECT_EQ(html, "<b>x</b>");
    ASSERT_TRUE(bText);
    EXPECT_TRUE(gotText == text) << gotText.size();

    // Emptied: nothing is offered, though the clipboard is still ours.
    m_backend->EmptyClipboardOffer();
    bStop = false;
    // The pump is needed here as well: the request for the emptied clipboard reaches this back
    // end, which has to refuse it.
    std::thread owner2([&] { m_sink.PumpUntil(*m_backend, [&] { return bStop.load(); }, 10000); });
    const bool bAfter = other->GetClipboardFormat("LumbrTestRows", got);
    bStop = true;
    owner2.join();
    EXPECT_FALSE(bAfter);
}

// Another program's clipboard, in plain Xlib: owns CLIPBOARD and answers in
// one of the older ways until stopped.
class CForeignOwner {
public:
    // IncrementalEndIn32 ends its chunks with an empty property of format 32.
    enum class Mode { Latin1Only, Incremental, IncrementalEndIn32 };
    // Takes the selection and syncs before the thread starts, so a request made right after
    // construction already meets this owner. From then on only the thread uses the connection,
    // until the destructor has joined it.
    CForeignOwner(const std::string& display, Mode mode, std::string text) : m_mode(mode), m_text(std::move(text))
    {
        m_x = XOpenDisplay(display.c_str());
        m_window = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_x, XInternAtom(m_x, "CLIPBOARD", False), m_window, CurrentTime);
        XSync(m_x, False);
        m_thread = std::thread([this] { Run(); });
    }
    // The loop looks at the flag at least every few milliseconds, so the join is short. Closing
    // the connection comes last; the server then also gives up the selection, which frees it for
    // the next owner.
    ~CForeignOwner()
    {
        m_bStop = true;
        m_thread.join();
        XCloseDisplay(m_x);
    }

private:
    // Completes a request. The property must be written before this is sent, because the requestor
    // reads it as soon as the notice arrives; kXNone says that the conversion was refused.
    void Reply(const XSelectionRequestEvent& r, Atom property)
    {
        XEvent ev{};
        ev.xselection.type = SelectionNotify;
        ev.xselection.requestor = r.requestor;
        ev.xselection.selection = r.selection;
        ev.xselection.target = r.target;
        ev.xselection.property = property;
        ev.xselection.time = r.time;
        XSendEvent(m_x, r.requestor, False, NoEventMask, &ev);
        XFlush(m_x);
    }
    void Run()
    {
        const Atom utf8 = XInternAtom(m_x, "UTF8_STRING", False), incr = XInternAtom(m_x, "INCR", False);
        size_t sent = 0;
        bool bSending = false;
        Window requestor = 0;
        Atom property = 0;
        while (!m_bStop) {
            XEvent ev;
            // XNextEvent would block until an event comes and miss the stop flag, so the queue is
            // polled instead.
            if (!XPending(m_x)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            XNextEvent(m_x, &ev);
            if (ev.type == SelectionRequest) {
                const XSelectionRequestEvent& r = ev.xselectionrequest;
                if (m_mode == Mode::Latin1Only) {
                    // Only the Latin-1 target is served. A reader that asks for UTF-8 first is
                    // refused and has to try again with the older target.
                    if (r.target == XA_STRING) {
                        XChangeProperty(m_x, r.requestor, r.property, XA_STRING, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(m_text.data()), static_cast<int>(m_text.size()));
                        Reply(r, r.property);
                    } else {
                        Reply(r, kXNone);
                    }
                } else if (r.target == utf8) {
                    // Announce the size, then send a chunk each time the last one is taken.
                    XSelectInput(m_x, r.requestor, PropertyChangeMask);
                    const long size = static_cast<long>(m_text.size());
                    // A property of type INCR tells the requestor that the data follows in pieces;
                    // its one value is the size in bytes. The requestor starts the transfer by
                    // deleting this property.
                    XChangeProperty(m_x, r.requestor, r.property, incr, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
                    Reply(r, r.property);
                    requestor = r.requestor;
                    property = r.property;
                    sent = 0;
                    bSending = true;
                } else {
                    Reply(r, kXNone);
                }
            } else if (ev.type == PropertyNotify && bSending && ev.xproperty.window == requestor && ev.xproperty.atom == property &&
                       ev.xproperty.state == PropertyDelete) {
                // Pieces hold at most 1000 bytes. When everything has been sent, n is 0, and the
                // empty property written then marks the end: 2500 bytes would go as 1000, 1000,
                // 500 and 0.
                const size_t n = std::min<size_t>(1000, m_text.size() - sent);
                const int format = n == 0 && m_mode == Mode::IncrementalEndIn32 ? 32 : 8;
                XChangeProperty(m_x, requestor, property, utf8, format, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(m_text.data() + sent), static_cast<int>(n));
                XFlush(m_x);
                sent += n;
                if (n == 0)
                    bSending = false;
            }
        }
    }

    Display* m_x = nullptr;
    Window m_window = 0;
    Mode m_mode;
    std::string m_text;
    // Written by the test's thread and read by the owner's, hence atomic.
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

TEST_F(X11BackendTest, ClipboardFromOlderOwners)
{
    std::wstring got;
    {
        // The literal is split after \xDF because a hex escape takes every hex digit that follows,
        // and the e would become part of it.
        CForeignOwner owner(m_server.Display(), CForeignOwner::Mode::Latin1Only, "Stra\xDF" "e");
        ASSERT_TRUE(m_backend->GetClipboardText(got));
        EXPECT_EQ(got, L"Straße");
    }
    std::wstring big;
    for (int i = 0; i < 900; ++i)
        big += L"Zeile " + std::to_wstring(i) + L" ä\n";
    // The text is 11590 bytes long in UTF-8, so it goes out in twelve pieces and an empty one. The
    // cut at byte 8000 falls between the two bytes of an ä, so the pieces must be joined before
    // they are decoded.
    std::string bigUtf8;
    // Apart from ä the text is plain ASCII, so the cast to char keeps the other characters.
    for (wchar_t c : big)
        bigUtf8 += c == L'ä' ? std::string("\xC3\xA4") : std::string(1, static_cast<char>(c));
    {
        // The block's scope ends this owner before the next one takes the selection.
        CForeignOwner owner(m_server.Display(), CForeignOwner::Mode::Incremental, bigUtf8);
        got.clear();
        ASSERT_TRUE(m_backend->GetClipboardText(got));
        EXPECT_EQ(got, big);
    }
    {
        // The empty end chunk's format says nothing about the text before it.
        CForeignOwner owner(m_server.Display(), CForeignOwner::Mode::IncrementalEndIn32, bigUtf8);
        got.clear();
        ASSERT_TRUE(m_backend->GetClipboardText(got));
        EXPECT_EQ(got, big);
    }
}

TEST_F(X11BackendTest, ClipboardAnswersOtherPrograms)
{
    ASSERT_TRUE(m_backend->SetClipboardText(L"Grüße ✓"));
    std::atomic<bool> bStop{false};
    std::thread owner([&] { m_sink.PumpUntil(*m_backend, [&] { return bStop.load(); }, 10000); });

    const Window w = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(m_x, "CLIPBOARD", False), prop = XInternAtom(m_x, "RESULT", False);
    // Asks for one conversion and waits up to 300 * 10 ms = 3 seconds. A refusal gives an empty
    // string and a missing answer the word timeout, so the two cannot be confused.
    auto request = [&](Atom target, Atom& type) {
        XConvertSelection(m_x, clipboard, target, prop, w, CurrentTime);
        XFlush(m_x);
        XEvent ev;
        for (int i = 0; i < 300; ++i) {
            if (XCheckTypedWindowEvent(m_x, w, SelectionNotify, &ev)) {
                std::string out;
                int format;
                unsigned long n, after;
                unsigned char* data = nullptr;
                type = kXNone;
                if (ev.xselection.property != kXNone &&
                    XGetWindowProperty(m_x, w, prop, 0, 4096, True, AnyPropertyType, &type, &format, &n, &after, &data) == Success && data) {
                    // Format 32 items take sizeof(long) bytes in memory, not 4. Using format / 8
                    // here would cut the list of targets in half on 64-bit Linux.
                    out.assign(reinterpret_cast<char*>(data), n * (format == 32 ? sizeof(long) : format / 8));
                    XFree(data);
                }
                return out;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::string("timeout");
    };
    Atom type = kXNone;
    const std::string targets = request(XInternAtom(m_x, "TARGETS", False), type);
    EXPECT_EQ(type, XA_ATOM);
    const long utf8 = static_cast<long>(XInternAtom(m_x, "UTF8_STRING", False));
    const auto* atoms = reinterpret_cast<const long*>(targets.data());
    // The string holds the raw longs, so its length divided by sizeof(long) is the number of
    // targets.
    EXPECT_NE(std::find(atoms, atoms + targets.size() / sizeof(long), utf8), atoms + targets.size() / sizeof(long));
    EXPECT_EQ(request(static_cast<Atom>(utf8), type), "Grüße ✓");
    // In Latin-1 ü is 0xFC and ß is 0xDF. The check mark has no place there and becomes a question
    // mark instead of making the request fail.
    EXPECT_EQ(request(XA_STRING, type), "Gr\xFC\xDF" "e ?");
    EXPECT_EQ(type, XA_STRING);
    EXPECT_EQ(request(XInternAtom(m_x, "image/png", False), type), ""); // refused
    bStop = true;
    owner.join();
}

TEST_F(X11BackendTest, ClipboardOwnerThatNeverAnswersTimesOut)
{
    // A selection owner that never replies must not hang the reader.
    const Window w = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1, 1, 0, 0, 0);
    // The window belongs to the test's own connection, whose events nobody reads here, so the
    // request stays unanswered.
    XSetSelectionOwner(m_x, XInternAtom(m_x, "CLIPBOARD", False), w, CurrentTime);
    XSync(m_x, False);
    std::wstring got;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_backend->GetClipboardText(got));
    // The bound is generous: it only has to separate a timeout inside the back end from a wait
    // without end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace

namespace {

// Counts, over a block of the screenshot, the pixels of each colour and
// whether they alternate as a checkerboard would: (x + y) even shows `even`.
struct CHECKER_COUNT {
    // other counts pixels with a colour that is wrong for their position, even if it is the other
    // one of the pair. A checkerboard shifted by one pixel is thus counted as other throughout.
    int even = 0, odd = 0, other = 0;
};
// Parity counts from the block's own corner, not from the screen's. If the same colour is passed
// twice, every position wants it, and other == 0 then means a solid block.
CHECKER_COUNT CountChecker(const XWD_IMAGE& img, RECT block, std::uint32_t even, std::uint32_t odd)
{
    CHECKER_COUNT c;
    for (int y = block.top; y < block.bottom; ++y)
        for (int x = block.left; x < block.right; ++x) {
            const std::uint32_t want = ((x - block.left + y - block.top) & 1) ? odd : even;
            const std::uint32_t got = img.At(x, y);
            if (got != want)
                ++c.other;
            else if (got == even)
                ++c.even;
            else
                ++c.odd;
        }
    return c;
}

// Runs a program on the display in the background; killed by the destructor.
class CDisplayProgram {
public:
    CDisplayProgram(const std::string& display, std::vector<std::string> args)
    {
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which lives until the constructor ends and so
        // past the spawn.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string env = "DISPLAY=" + display;
        // The program gets DISPLAY as its only environment variable; posix_spawnp still searches
        // the PATH of the calling process.
        char* envp[] = {env.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // On failure the pid is not usable, so it is set to 0, which the other methods take to
        // mean that there is no process.
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CDisplayProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Waits until the program has really ended, so no zombie stays behind and nothing of
            // it runs on into the next test.
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Says only whether a process was started and not yet reaped; unlike Alive() it does not ask
    // the system.
    bool Running() const { return m_pid > 0; }
    // False once the program has exited (it is reaped here).
    bool Alive()
    {
        if (m_pid <= 0)
            return false;
        // WNOHANG makes this a question and not a wait. Once reaped, the pid may be given to
        // another process, so it is cleared to keep the destructor from signalling that one.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_pid = 0;
        return m_pid > 0;
    }

private:
    pid_t m_pid = 0;
};

} // namespace

TEST_F(X11BackendTest, ConstantAlphaWithoutCompositorShowsBothInACheckerboard)
{
    // A drop marker at alpha 127 over a red window: nobody composites.
    const BACKEND_SURFACE under = Create(BackendSurfaceKind::Popup, RECT{100, 100, 300, 300});
    ShowFilled(under, 200, 200, 0xFFFF0000);
    const BACKEND_SURFACE marker = Create(BackendSurfaceKind::Popup, RECT{150, 150, 250, 250});
    m_backend->SetSurfaceOpacity(marker, 127, false);
    ShowFilled(marker, 100, 100, 0xFF0000FF);

    XWD_IMAGE img = Screenshot();
    // Without a compositor, half transparency becomes a shape in which every second pixel is
    // missing. The marker's 100 x 100 pixels split into 5000 blue ones and 5000 holes that show
    // the red window.
    CHECKER_COUNT c = CountChecker(img, RECT{150, 150, 250, 250}, 0x0000FF, 0xFF0000);
    EXPECT_EQ(c.other, 0);
    EXPECT_EQ(c.even, 5000);
    EXPECT_EQ(c.odd, 5000);
    EXPECT_EQ(img.At(120, 120), 0xFF0000u); // outside the marker
    // The opacity is still there for a compositor that comes later.
    const std::vector<long> opacity = LongProperty(Win(marker), "_NET_WM_WINDOW_OPACITY");
    ASSERT_EQ(opacity.size(), 1u);
    // 127 is 0x7F, repeated in all four bytes.
    EXPECT_EQ(static_cast<unsigned long>(opacity[0]) & 0xFFFFFFFFul, 0x7F7F7F7Ful);

    // Grown, the checkerboard covers the new size; a shape still cuts it.
    m_backend->SetSurfaceRect(marker, RECT{150, 150, 290, 290});
    // The shape keeps only the upper 70 of 140 rows, which are screen rows 150 to 219. Within them
    // the checkerboard still applies and gives 140 * 70 / 2 = 4900 pixels of each colour.
    m_backend->SetSurfaceShape(marker, {RECT{0, 0, 140, 70}});
    CBackBuffer b(140, 140);
    b.Fill(RECT{0, 0, 140, 140}, 0xFF0000FF);
    m_backend->Present(marker, b, RECT{0, 0, 140, 140});
    img = Screenshot();
    c = CountChecker(img, RECT{150, 150, 290, 220}, 0x0000FF, 0xFF0000);
    EXPECT_EQ(c.other, 0);
    EXPECT_EQ(c.even, 140 * 70 / 2);
    // Two neighbours below the cut, one of each parity: if the checkerboard had replaced the
    // shape, one of them would be blue.
    EXPECT_EQ(img.At(281, 260), 0xFF0000u);
    EXPECT_EQ(img.At(282, 260), 0xFF0000u);

    // Nearly opaque (a tip at 240): the whole shape, so its text reads;
    // the opacity stays for a compositor.
    m_backend->SetSurfaceShape(marker, {});
    // 224 is the lowest alpha shown whole; the check with 223 further down pins the other side of
    // the limit.
    for (BYTE alpha : {BYTE{240}, BYTE{224}}) {
        m_backend->SetSurfaceOpacity(marker, alpha, false);
        m_backend->Present(marker, b, RECT{0, 0, 140, 140});
        img = Screenshot();
        // Both colours are blue, so a single hole would be counted.
        EXPECT_EQ(CountChecker(img, RECT{150, 150, 290, 290}, 0x0000FF, 0x0000FF).other, 0) << int(alpha);
        EXPECT_EQ(LongProperty(Win(marker), "_NET_WM_WINDOW_OPACITY").size(), 1u);
    }
    CBackBuffer red(200, 200);
    red.Fill(RECT{0, 0, 200, 200}, 0xFFFF0000);
    m_backend->SetSurfaceOpacity(marker, 223, false);
    m_backend->Present(marker, b, RECT{0, 0, 140, 140});
    // Going back to the checkerboard uncovers parts of the lower window, and the server has no
    // pixels stored for them. The test has to repaint it, since the sink only records exposures.
    m_backend->Present(under, red, RECT{0, 0, 200, 200}); // what the window system does on the exposure
    EXPECT_EQ(CountChecker(Screenshot(), RECT{150, 150, 290, 290}, 0x0000FF, 0xFF0000).other, 0) << "below: the checkerboard";

    // Opaque again: the whole shape; transparent: nothing.
    m_backend->SetSurfaceOpacity(marker, 255, false);
    m_backend->Present(marker, b, RECT{0, 0, 140, 140});
    img = Screenshot();
    EXPECT_EQ(CountChecker(img, RECT{150, 150, 290, 290}, 0x0000FF, 0x0000FF).other, 0);
    // At alpha 0 the marker may not leave a single pixel, although its window still exists.
    m_backend->SetSurfaceOpacity(marker, 0, false);
    m_backend->Present(under, red, RECT{0, 0, 200, 200}); // what the window system does on the exposure
    img = Screenshot();
    EXPECT_EQ(CountChecker(img, RECT{150, 150, 290, 290}, 0xFF0000, 0xFF0000).other, 0);
}

TEST_F(X11BackendTest, ConstantAlphaWithACompositorIsLeftToIt)
{
    // With a compositing manager on the display the window is whole and
    // only its opacity says how it blends.
    const bool bReal = FindOnPath("xcompmgr");
    std::unique_ptr<CDisplayProgram> compositor;
    Window pose = 0;
    if (bReal) {
        compositor = std::make_unique<CDisplayProgram>(m_server.Display(), std::vector<std::string>{"xcompmgr"});
        const Atom cm = XInternAtom(m_x, "_NET_WM_CM_S0", False);
        // The program takes the selection once it is running, so its owner is the sign to go on.
        // The wait is at most 200 * 20 ms = 4 seconds.
        for (int i = 0; i < 200 && XGetSelectionOwner(m_x, cm) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(XGetSelectionOwner(m_x, cm), 0ul) << "xcompmgr did not start";
    } else {
        pose = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_x, XInternAtom(m_x, "_NET_WM_CM_S0", False), pose, CurrentTime);
        XSync(m_x, False);
    }
    const BACKEND_SURFACE under = Create(BackendSurfaceKind::Popup, RECT{100, 100, 300, 300});
    ShowFilled(under, 200, 200, 0xFFFF0000);
    const BACKEND_SURFACE marker = Create(BackendSurfaceKind::Popup, RECT{150, 150, 250, 250});
    m_backend->SetSurfaceOpacity(marker, 127, false);
    ShowFilled(marker, 100, 100, 0xFF0000FF);

    const std::vector<long> opacity = LongProperty(Win(marker), "_NET_WM_WINDOW_OPACITY");
    ASSERT_EQ(opacity.size(), 1u);
    EXPECT_EQ(static_cast<unsigned long>(opacity[0]) & 0xFFFFFFFFul, 0x7F7F7F7Ful);
    // No stipple: the window is one unshaped rectangle.
    int count = 0, ordering = 0;
    // For a window without a shape the server returns its full rectangle, so a count of 1 with the
    // full size rules out a stipple.
    XRectangle* rects = XShapeGetRectangles(m_x, Win(marker), ShapeBounding, &count, &ordering);
    ASSERT_TRUE(rects);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(rects[0].width, 100);
    EXPECT_EQ(rects[0].height, 100);
    XFree(rects);
    if (bReal) {
        // The compositor blends: neither colour alone, no checkerboard. It
        // redraws in its own time, which on a loaded machine can take long,
        // so the wait is by the clock, not by a number of screenshots.
        std::uint32_t a = 0, b = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const Atom cm = XInternAtom(m_x, "_NET_WM_CM_S0", False);
        const char* pszNotBlended = nullptr;
        // Ends with a break once the pixel is neither pure blue nor pure red, or with a reason
        // when the compositor has gone or the deadline has passed.
        while (!pszNotBlended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const XWD_IMAGE img = Screenshot();
            a = img.At(200, 200);
            // The neighbouring pixel has the other parity, so on a checkerboard the two would
            // differ, while blending makes them equal.
            b = img.At(201, 200);
            if (a != 0x0000FFu && a != 0xFF0000u)
                break;
            if (!compositor->Alive() || XGetSelectionOwner(m_x, cm) == 0)
                pszNotBlended = "the compositing manager quit before it blended";
            else if (std::chrono::steady_clock::now() >= deadline)
                pszNotBlended = "the compositing manager did not blend within 20 s";
        }
        if (pszNotBlended) {
            // Blending is the compositor's work, and some set-ups (seen on a
            // CI machine) leave the window unblended however long one waits;
            // what this program owes the compositor (the property, the
            // unshaped window) was checked above.
            GTEST_SKIP() << pszNotBlended;
        }
        EXPECT_EQ(a, b);
        EXPECT_NE(a, 0x0000FFu);
        EXPECT_NE(a, 0xFF0000u);
        // At alpha 127 blue and red each come out near half, about 0x7F. Requiring more than 0x40
        // allows for rounding but not for a colour that is nearly missing.
        EXPECT_GT(a & 0xFF, 0x40u) << std::hex << a;
        EXPECT_GT((a >> 16) & 0xFF, 0x40u) << std::hex << a;
    }
    if (pose)
        XDestroyWindow(m_x, pose);
}
