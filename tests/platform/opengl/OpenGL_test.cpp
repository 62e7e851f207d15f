// "opengl32.dll": pixel formats by DC kind, contexts on pbuffers sized as
// their DC's target, the picture in a memory DC's DIB section after glFinish,
// and the refusals. Drawing needs the system's OpenGL (llvmpipe through EGL);
// without it those tests skip. One suite: the libraries load once.
#include "GL.h"
#include "GdiDeviceContext.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace {

// Fetches an entry point by name on each call. F has to be the PFN type that belongs to the name,
// since the cast checks nothing.
template <class F> F Gl(const char* name)
{
    HMODULE module = LoadLibraryW(L"opengl32.dll");
    return reinterpret_cast<F>(GetProcAddress(module, name));
}

PIXELFORMATDESCRIPTOR Descriptor(DWORD flags, BYTE type = PFD_TYPE_RGBA)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = flags;
    pfd.iPixelType = type;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 32;
    return pfd;
}

// Makes a DIB section of the given depth. A caller that wants the pixels passes bits; otherwise
// the address goes to a local and is dropped.
HBITMAP Dib(int cx, int cy, int bpp, void** bits = nullptr)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy; // negative: top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
    bmi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    return CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, bits ? bits : &p, nullptr, 0);
}

// A memory DC holding a 32-bit DIB section with the OpenGL format set.
struct MemorySurface {
    // The section is selected before the format is chosen, because the choice depends on what the
    // DC holds: a 24-bit section or a device bitmap would give 0.
    MemorySurface(int cx, int cy)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = Dib(cx, cy, 32, &bits);
        old = SelectObject(dc, bitmap);
        const PIXELFORMATDESCRIPTOR pfd = Descriptor(0x38);
        format = ChoosePixelFormat(dc, &pfd);
        SetPixelFormat(dc, format, &pfd);
    }
    ~MemorySurface()
    {
        // A bitmap should not be deleted while a DC still holds it, so the original object goes
        // back in first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
    int format = 0;
};

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND OwnDCWindow(int cx, int cy)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // With its own DC the window keeps one DC for life, so a pixel format set on it is still there
    // at the next GetDC.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = L"OpenGLTestSurface";
    // The result is ignored, as an earlier test may have registered the class already.
    RegisterClassExW(&wc);
    return CreateWindowExW(0, L"OpenGLTestSurface", L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
}

void Clear(float r, float g, float b, float a)
{
    Gl<PFN_glClearColor>("glClearColor")(r, g, b, a);
    Gl<PFN_glClear>("glClear")(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// row counts rows in memory, not from the top of the image. 32-bit rows have no padding, so with
// cx 8, row 5 starts at byte 5 * 8 * 4 = 160.
DWORD PixelAt(const MemorySurface& s, int cx, int row)
{
    DWORD px = 0;
    std::memcpy(&px, static_cast<const BYTE*>(s.bits) + (static_cast<size_t>(row) * cx) * 4, 4);
    return px;
}

// Whether the system's EGL was loaded once the program had started (the
// layer's registration included) and before any test ran.
bool g_eglLoadedBeforeTests = true;

// GoogleTest runs this after static initialisation and before the first test. The flag starts as
// true, so the test that reads it fails if this never ran.
struct StartUpCheck : ::testing::Environment {
    void SetUp() override
    {
        // RTLD_NOLOAD yields a handle only when the library is already in the process, so asking
        // does not load it. A handle obtained this way still counts as a reference, hence the
        // dlclose.
        void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
        g_eglLoadedBeforeTests = egl != nullptr;
        if (egl != nullptr) dlclose(egl);
    }
};
// Registered from a static initialiser, so no main of its own is needed. GoogleTest takes
// ownership of the object.
[[maybe_unused]] ::testing::Environment* const g_startUpCheck = ::testing::AddGlobalTestEnvironment(new StartUpCheck);

class OpenGL : public ::testing::Test {
protected:
    // Puts shared state back even when a test stops at an ASSERT: the forced failure is switched
    // off, the module's procs are registered again and windows left open are destroyed.
    void TearDown() override
    {
        PlatformOpenGLFailProbe(false);
        PlatformRegisterOpenGLProcs();
        PlatformDestroyThreadWindows();
    }
};

} // namespace

TEST_F(OpenGL, TheModuleHasTheWglCallsAndTheGlNamesAndLoadsNothingAtStartUp)
{
    // Uses the value saved before the tests, since others in this process may have loaded EGL by
    // now.
    EXPECT_FALSE(g_eglLoadedBeforeTests);
    HMODULE module = LoadLibraryW(L"opengl32.dll");
    ASSERT_NE(module, nullptr);
    for (const char* name : {"wglGetProcAddress", "wglCreateContext", "wglMakeCurrent", "wglDeleteContext", "glShadeModel", "glClearColor",
                             "glClearDepth", "glClear", "glEnable", "glDisable", "glIsEnabled", "glDepthFunc", "glHint", "glAlphaFunc",
                             "glBlendFunc", "glViewport", "glMatrixMode", "glLoadIdentity", "glTranslatef", "glTranslated", "glScaled",
                             "glDrawBuffer", "glReadBuffer", "glPixelStorei", "glReadPixels", "glLineWidth", "glBegin", "glEnd",
                             "glColor4d", "glVertex3d", "glNormal3d", "glNormal3dv", "glPolygonMode", "glPolygonOffset", "glFlush",
                             "glFinish"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
}

TEST_F(OpenGL, PixelFormatsByDcKindAndFlagsSetOncePerDc)
{
    HWND hwnd = OwnDCWindow(10, 10);
    ASSERT_NE(hwnd, nullptr);
    HDC windowDC = GetDC(hwnd);
    HDC memDC = CreateCompatibleDC(nullptr);
    struct Case {
        const char* what;
        int bpp; // memory DC's selected DIB; 0: the window DC; -1: a device bitmap
        DWORD flags;
        BYTE type;
        int expected;
    };
    // Type, flags and target must all fit. 0x25 suits the window and 0x38 the 32-bit section, and
    // swapping them gives 0; 0x05 is 0x25 without the OpenGL bit 0x20.
    const Case cases[] = {
        {"window, double-buffered", 0, 0x25, PFD_TYPE_RGBA, 1},
        {"window, colour index", 0, 0x25, PFD_TYPE_COLORINDEX, 0},
        {"window asked for a bitmap", 0, 0x38, PFD_TYPE_RGBA, 0},
        {"window without OpenGL", 0, 0x05, PFD_TYPE_RGBA, 0},
        {"32-bit section", 32, 0x38, PFD_TYPE_RGBA, 1},
        {"32-bit section asked for a window", 32, 0x25, PFD_TYPE_RGBA, 0},
        {"24-bit section", 24, 0x38, PFD_TYPE_RGBA, 0},
        {"device bitmap", -1, 0x38, PFD_TYPE_RGBA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the bitmap the case asks for: positive bpp a section, negative a device bitmap,
        // zero none, as the window DC is used then.
        HBITMAP bm = c.bpp > 0 ? Dib(4, 4, c.bpp) : c.bpp < 0 ? CreateCompatibleBitmap(windowDC, 4, 4) : nullptr;
        HGDIOBJ old = bm ? SelectObject(memDC, bm) : nullptr;
        const PIXELFORMATDESCRIPTOR pfd = Descriptor(c.flags, c.type);
        EXPECT_EQ(ChoosePixelFormat(c.bpp == 0 ? windowDC : memDC, &pfd), c.expected);
        if (bm) {
            SelectObject(memDC, old);
            DeleteObject(bm);
        }
    }
    // Choosing a format does not set it, so the window DC still reports 0 after all those calls.
    EXPECT_EQ(GetPixelFormat(windowDC), 0);
    const PIXELFORMATDESCRIPTOR pfd = Descriptor(0x25);
    EXPECT_TRUE(SetPixelFormat(windowDC, 1, &pfd));
    // Setting the same format again succeeds; a different number is refused and leaves format 1 in
    // place.
    EXPECT_TRUE(SetPixelFormat(windowDC, 1, &pfd));
    EXPECT_FALSE(SetPixelFormat(windowDC, 2, &pfd));
    EXPECT_EQ(GetPixelFormat(windowDC), 1);

    PIXELFORMATDESCRIPTOR out{};
    EXPECT_EQ(DescribePixelFormat(windowDC, 1, sizeof(out), &out), 1);
    EXPECT_EQ(out.nSize, 40);
    EXPECT_EQ(out.dwFlags, 0x25u);
    EXPECT_EQ(out.cColorBits, 32);
    // The request named 32 depth bits, but the description gives the depth the platform layer
    // reports.
    EXPECT_EQ(out.cDepthBits, PlatformOpenGLDepthBits());
    EXPECT_EQ(DescribePixelFormat(windowDC, 2, sizeof(out), &out), 0);
    // The DC has its original bitmap back by now and still gets the bitmap flags, so the answer
    // here does not need a section to be selected.
    EXPECT_EQ(DescribePixelFormat(memDC, 1, sizeof(out), &out), 1);
    EXPECT_EQ(out.dwFlags, 0x38u);
    DeleteDC(memDC);
    ReleaseDC(hwnd, windowDC);
}

TEST_F(OpenGL, ContextsNeedAFormatAndTheSwitchFailsTheLoad)
{
    HDC bare = CreateCompatibleDC(nullptr);
    HBITMAP bm = Dib(4, 4, 32);
    HGDIOBJ old = SelectObject(bare, bm);
    EXPECT_EQ(wglCreateContext(bare), nullptr); // no pixel format set
    SelectObject(bare, old);
    DeleteObject(bm);
    DeleteDC(bare);

    MemorySurface s(4, 4);
    ASSERT_EQ(s.format, 1);
    PlatformOpenGLFailProbe(true);
    // The format is valid here, so only the switch can cause the null. The success after it is
    // cleared shows that the failure is not remembered.
    EXPECT_EQ(wglCreateContext(s.dc), nullptr);
    PlatformOpenGLFailProbe(false);
    if (!PlatformOpenGLAvailable())
        GTEST_SKIP() << "no OpenGL here";
    HGLRC rc = wglCreateContext(s.dc);
    ASSERT_NE(rc, nullptr);
    // The address of s is no context handle, and must be refused before the real one is tried.
    EXPECT_FALSE(wglMakeCurrent(s.dc, reinterpret_cast<HGLRC>(&s)));
    EXPECT_TRUE(wglMakeCurrent(s.dc, rc));
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_TRUE(wglDeleteContext(rc));
    // The handle was dropped by the first delete, so a second one reports failure.
    EXPECT_FALSE(wglDeleteContext(rc));
}

TEST_F(OpenGL, FinishPutsThePictureIntoTheSectionInItsRowOrder)
{
    if (!PlatformOpenGLAvailable())
        GTEST_SKIP() << "no OpenGL here";
    // A positive height gives a bottom-up section and a negative one top-down; the same drawing
    // has to look the same in both.
    for (int height : {6, -6}) {
        SCOPED_TRACE(height);
        MemorySurface s(8, height);
        HGLRC rc = wglCreateContext(s.dc);
        ASSERT_NE(rc, nullptr);
        ASSERT_TRUE(wglMakeCurrent(s.dc, rc));
        Clear(0, 0, 1, 1);
        // The upper half red: y from 0 to 1 in GL's coordinates.
        Gl<PFN_glColor4d>("glColor4d")(1, 0, 0, 1);
        Gl<PFN_glBegin>("glBegin")(GL_POLYGON);
        // The matrices are still the identity, so these are clip coordinates. The polygon covers
        // the upper three of six rows and the blue clear stays in the lower three.
        for (auto [x, y] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {-1.0, 1.0}})
            Gl<PFN_glVertex3d>("glVertex3d")(x, y, 0);
        Gl<PFN_glEnd>("glEnd")();
        EXPECT_EQ(PixelAt(s, 8, 0), 0u); // nothing before the finish
        Gl<PFN_glFinish>("glFinish")();
        // Image row 0 is the top: the last memory row of a bottom-up section.
        const int top = height > 0 ? 5 : 0, bottom = height > 0 ? 0 : 5;
        // Pixels read as 0xAARRGGBB, so opaque red is 0xFFFF0000 and opaque blue 0xFF0000FF.
        EXPECT_EQ(PixelAt(s, 8, top), 0xFFFF0000u);
        EXPECT_EQ(PixelAt(s, 8, bottom), 0xFF0000FFu);
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
    }
}

TEST_F(OpenGL, SurfacesFollowTheirTargetsSize)
{
    if (!PlatformOpenGLAvailable())
        GTEST_SKIP() << "no OpenGL here";
    // Window DC: the client area, after SetWindowPos too.
    HWND hwnd = OwnDCWindow(10, 10);
    HDC dc = GetDC(hwnd);
    const PIXELFORMATDESCRIPTOR pfd = Descriptor(0x25);
    ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
    HGLRC rc = wglCreateContext(dc);
    ASSERT_NE(rc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    SetWindowPos(hwnd, nullptr, 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window has grown from 10x10 to 30x20; making the context current again is what brings
    // the surface to the new size.
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    // A context takes its viewport from the surface only when first made current, so the larger
    // one is set by hand.
    Gl<PFN_glViewport>("glViewport")(0, 0, 30, 20);
    Clear(0, 1, 0, 1);
    // The filler differs from green, so a pixel that glReadPixels left alone would show up. The
    // last element is the top right corner, outside the old 10x10 area.
    std::vector<DWORD> pixels(30 * 20, 0xABABABABu);
    Gl<PFN_glReadPixels>("glReadPixels")(0, 0, 30, 20, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(pixels.front(), 0xFF00FF00u);
    EXPECT_EQ(pixels.back(), 0xFF00FF00u);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    ReleaseDC(hwnd, dc);

    // Memory DC: another section selected makes the next make-current resize.
    MemorySurface s(4, 4);
    rc = wglCreateContext(s.dc);
    ASSERT_TRUE(wglMakeCurrent(s.dc, rc));
    void* bits = nullptr;
    HBITMAP wide = Dib(12, 3, 32, &bits);
    SelectObject(s.dc, wide);
    ASSERT_TRUE(wglMakeCurrent(s.dc, rc));
    Clear(1, 1, 1, 1);
    // glFlush is enough to bring the picture into the section, as glFinish is in the test above.
    Gl<PFN_glFlush>("glFlush")();
    const auto* px = static_cast<const DWORD*>(bits);
    EXPECT_EQ(px[0], 0xFFFFFFFFu);
    // Index 35 is the last pixel of the 12x3 section, which a surface still 4 pixels wide could
    // not reach.
    EXPECT_EQ(px[12 * 3 - 1], 0xFFFFFFFFu);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    // Takes wide out of the DC before it is deleted and restores the state that the destructor of
    // s expects.
    SelectObject(s.dc, s.bitmap);
    DeleteObject(wide);
}
