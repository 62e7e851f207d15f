// "opengl32.dll" on EGL's surfaceless platform: contexts draw into pbuffers
// sized as their DC's target; memory DCs get the picture in their DIB
// section's bits on glFlush/glFinish. The libraries are opened on the first
// wglCreateContext only: initialising the display takes a noticeable time
// and memory, and a context starts the rasteriser's threads.
#define EGL_NO_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "GL.h"

#include "GdiDeviceContext.h"
#include "Kernel.h"
#include "WinGdi.h"
#include "WinUser.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

// The 32 gl names: return type, name, parameters, arguments.
#define LUMBR_GL_NAMES(X)                                                                                                              \
    X(void, glShadeModel, (GLenum a), (a))                                                                                             \
    X(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))                                              \
    X(void, glClearDepth, (GLclampd d), (d))                                                                                           \
    X(void, glClear, (GLbitfield m), (m))                                                                                              \
    X(void, glEnable, (GLenum a), (a))                                                                                                 \
    X(void, glDisable, (GLenum a), (a))                                                                                                \
    X(GLboolean, glIsEnabled, (GLenum a), (a))                                                                                         \
    X(void, glDepthFunc, (GLenum a), (a))                                                                                              \
    X(void, glHint, (GLenum a, GLenum b), (a, b))                                                                                      \
    X(void, glAlphaFunc, (GLenum a, GLclampf r), (a, r))                                                                               \
    X(void, glBlendFunc, (GLenum a, GLenum b), (a, b))                                                                                 \
    X(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                                                        \
    X(void, glMatrixMode, (GLenum a), (a))                                                                                             \
    X(void, glLoadIdentity, (), ())                                                                                                    \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                                \
    X(void, glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                                                             \
    X(void, glScaled, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                                                                 \
    X(void, glDrawBuffer, (GLenum a), (a))                                                                                             \
    X(void, glReadBuffer, (GLenum a), (a))                                                                                             \
    X(void, glPixelStorei, (GLenum a, GLint v), (a, v))                                                                                \
    X(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, GLvoid * p), (x, y, w, h, f, t, p))             \
    X(void, glLineWidth, (GLfloat w), (w))                                                                                             \
    X(void, glBegin, (GLenum a), (a))                                                                                                  \
    X(void, glEnd, (), ())                                                                                                             \
    X(void, glColor4d, (GLdouble r, GLdouble g, GLdouble b, GLdouble a), (r, g, b, a))                                                 \
    X(void, glVertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                                                               \
    X(void, glNormal3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                                                               \
    X(void, glNormal3dv, (const GLdouble* v), (v))                                                                                     \
    X(void, glPolygonMode, (GLenum a, GLenum b), (a, b))                                                                               \
    X(void, glPolygonOffset, (GLfloat f, GLfloat u), (f, u))                                                                           \
    X(void, glFlush, (), ())                                                                                                           \
    X(void, glFinish, (), ())

namespace {

// GL.h has no name for this query; CopyToSection uses it to save the caller's read buffer.
constexpr GLenum kGlReadBuffer = 0x0C02;

// The opened libraries, the display and the entry points. ProbeLocked fills a local one and copies
// it to g_lib only when every step has worked, so a non-null pointer in g_lib means that the whole
// set is usable.
struct GlLibrary {
    void* egl = nullptr;
    void* gl = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    int depthBits = 0;

    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC createPbuffer = nullptr;
    PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;

// Turns each listed name into a null function pointer member, such as void (*glClear)(GLbitfield
// m) = nullptr.
#define LUMBR_GL_SLOT(ret, name, params, args) ret(*name) params = nullptr;
    LUMBR_GL_NAMES(LUMBR_GL_SLOT)
#undef LUMBR_GL_SLOT
    void (*glGetIntegerv)(GLenum, GLint*) = nullptr;
};

// What an HGLRC points to. The surface stays empty until the first wglMakeCurrent, and cx and cy
// are the size in pixels of the surface held, not of the current target.
struct GlContext {
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    int cx = 0;
    int cy = 0;
    // Drawn since the last copy into a section: a glFlush followed by a
    // glFinish reads the picture back once.
    bool dirty = true;
};

// Guards g_state, g_contexts and the one write to g_lib. Once Loaded has answered true, g_lib no
// longer changes and is read without the lock.
std::mutex g_lock;
// 0 not tried, 1 loaded, -1 failed for good.
int g_state = 0;
GlLibrary g_lib;
// Every live context. Handles are looked up here by pointer value before anything is read through
// them, so a stale or foreign handle is refused without being dereferenced.
std::set<GlContext*> g_contexts;
std::atomic<bool> g_failProbe{false};

// An EGL context is current per thread, so the context and its DC are remembered per thread too.
// Both are set and cleared together.
thread_local GlContext* t_current = nullptr;
thread_local HDC t_currentDC = nullptr;

template <class F> bool Sym(void* lib, const char* name, F& out)
{
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// The caller holds g_lock. Each early exit goes through fail, which closes what was opened and
// leaves g_lib untouched.
bool ProbeLocked()
{
    GlLibrary lib;
    lib.egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    lib.gl = lib.egl != nullptr ? dlopen("libOpenGL.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
    auto fail = [&] {
        if (lib.gl != nullptr) dlclose(lib.gl);
        if (lib.egl != nullptr) dlclose(lib.egl);
        return false;
    };
    if (lib.gl == nullptr) return fail();

    PFNEGLGETPROCADDRESSPROC getProc = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLGETCONFIGATTRIBPROC configAttrib = nullptr;
    if (!Sym(lib.egl, "eglGetProcAddress", getProc) || !Sym(lib.egl, "eglInitialize", initialize) ||
        !Sym(lib.egl, "eglTerminate", terminate) || !Sym(lib.egl, "eglBindAPI", bindApi) ||
        !Sym(lib.egl, "eglChooseConfig", chooseConfig) || !Sym(lib.egl, "eglGetConfigAttrib", configAttrib) ||
        !Sym(lib.egl, "eglCreateContext", lib.createContext) || !Sym(lib.egl, "eglDestroyContext", lib.destroyContext) ||
        !Sym(lib.egl, "eglCreatePbufferSurface", lib.createPbuffer) || !Sym(lib.egl, "eglDestroySurface", lib.destroySurface) ||
        !Sym(lib.egl, "eglMakeCurrent", lib.makeCurrent))
        return fail();
// One missing gl name fails the whole load. Code that runs after a successful load can therefore
// call through g_lib without testing each pointer.
#define LUMBR_GL_LOOKUP(ret, name, params, args) \
    if (!Sym(lib.gl, #name, lib.name)) return fail();
    LUMBR_GL_NAMES(LUMBR_GL_LOOKUP)
#undef LUMBR_GL_LOOKUP
    if (!Sym(lib.gl, "glGetIntegerv", lib.glGetIntegerv)) return fail();

    // This is an extension function, so it is asked for through eglGetProcAddress rather than
    // looked up as an exported symbol.
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProc("eglGetPlatformDisplayEXT"));
    if (getDisplay == nullptr) return fail();
    lib.display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (lib.display == EGL_NO_DISPLAY || !initialize(lib.display, &major, &minor)) return fail();
    // The sizes are minimums. Eight bits per channel match the 32-bit BGRA pixels read back later;
    // the depth may come out larger than 24, so the real value is queried below.
    const EGLint attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                              EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, which is why count is tested as well.
    if (!bindApi(EGL_OPENGL_API) || !chooseConfig(lib.display, attribs, &lib.config, 1, &count) || count < 1) {
        // The display must be shut down before fail closes the library that holds the terminate
        // function.
        terminate(lib.display);
        return fail();
    }
    EGLint depth = 0;
    configAttrib(lib.display, lib.config, EGL_DEPTH_SIZE, &depth);
    lib.depthBits = depth;
    g_lib = lib;
    return true;
}

// Tries the load at most once per process. A thread arriving during the first attempt waits on the
// lock and then sees its result; a failure is remembered as -1 and not retried.
bool Loaded()
{
    std::lock_guard<std::mutex> g(g_lock);
    if (g_state == 0) g_state = ProbeLocked() ? 1 : -1;
    return g_state == 1;
}

// The pixels a DC's OpenGL surface must have: a window DC's client area, a
// memory DC's 32-bit DIB section.
CGdiBitmap* Section(CGdiDeviceContext* dc)
{
    // Answers null for whatever cannot take the picture as plain 4-byte BGRA pixels: window DCs,
    // other depths, bit-field layouts and bitmaps without bits. CopyToSection then has nothing to
    // do, and TargetSize refuses such a memory DC.
    if (dc == nullptr || dc->m_kind != CGdiDeviceContext::Kind::Memory) return nullptr;
    CGdiBitmap* bm = dc->Bitmap();
    return bm != nullptr && bm->m_bDib && bm->m_bpp == 32 && !bm->m_bBitFields && bm->Bits() != nullptr ? bm : nullptr;
}

// Both wglCreateContext and wglMakeCurrent go through this check, so a DC without a pixel format
// is refused in either. The sizes count only when the answer is true.
bool TargetSize(HDC hdc, int& cx, int& cy)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (dc == nullptr || dc->m_nPixelFormat == 0) return false;
    if (dc->m_kind == CGdiDeviceContext::Kind::Window && dc->m_hWnd != nullptr) {
        RECT rc{};
        if (!GetClientRect(dc->m_hWnd, &rc)) return false;
        cx = rc.right - rc.left;
        cy = rc.bottom - rc.top;
    } else if (CGdiBitmap* bm = Section(dc)) {
        cx = bm->m_cx;
        cy = bm->m_cy;
    } else {
        return false;
    }
    // A pbuffer has at least one pixel.
    cx = std::max(cx, 1);
    // An empty client area of 0 by 0 thus becomes a 1 by 1 surface instead of a failure.
    cy = std::max(cy, 1);
    return true;
}

// With a memory DC current: the picture into its section, rows in the
// section's own order.
void CopyToSection()
{
    // Does nothing unless this thread has a context with new drawing and its DC holds a suitable
    // section.
    GlContext* ctx = t_current;
    CGdiBitmap* bm = ctx != nullptr && ctx->dirty ? Section(GdiDC(t_currentDC)) : nullptr;
    if (bm == nullptr) return;
    ctx->dirty = false;
    // The bitmap in the DC may differ in size from the one the surface was made for, so only the
    // part common to both is copied.
    const int w = std::min(bm->m_cx, ctx->cx), h = std::min(bm->m_cy, ctx->cy);
    if (w <= 0 || h <= 0) return;
    // The pack settings and read buffer belong to the caller, whose own glReadPixels depends on
    // them. They are saved here and put back at the end.
    GLint packAlign = 4, packRow = 0, readBuffer = GL_BACK;
    g_lib.glGetIntegerv(GL_PACK_ALIGNMENT, &packAlign);
    g_lib.glGetIntegerv(GL_PACK_ROW_LENGTH, &packRow);
    g_lib.glGetIntegerv(kGlReadBuffer, &readBuffer);
    g_lib.glReadBuffer(GL_BACK);
    g_lib.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The surface's top rows (GL counts from the bottom) are the image's.
    const int y0 = ctx->cy - h;
    // GL delivers the bottom row first, as a bottom-up section stores it, so equal heights allow
    // one read straight into the bits. The row length keeps rows in place when the surface is
    // narrower: with 100 pixels read into a bitmap 120 wide, each row still starts 480 bytes after
    // the last.
    if (!bm->m_bTopDown && bm->m_cy == ctx->cy) {
        g_lib.glPixelStorei(GL_PACK_ROW_LENGTH, bm->m_cx);
        g_lib.glReadPixels(0, y0, w, h, GL_BGRA_EXT, GL_UNSIGNED_BYTE, bm->Bits());
    } else {
        // Otherwise the rows are read tightly packed and placed one by one. The cast comes first
        // so that the product is computed in size_t.
        std::vector<BYTE> rows(static_cast<size_t>(w) * h * 4);
        g_lib.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        g_lib.glReadPixels(0, y0, w, h, GL_BGRA_EXT, GL_UNSIGNED_BYTE, rows.data());
        for (int k = 0; k < h; ++k) {
            // y counts from the top of the image, while k counts from the bottom of the part read.
            // With h 50 and a bottom-up bitmap 60 high, k 0 gives y 49 and row 10; the bitmap's
            // lowest ten rows, 0 to 9, keep their old content.
            const int y = h - 1 - k;
            const int row = bm->m_bTopDown ? y : bm->m_cy - 1 - y;
            std::memcpy(bm->Bits() + static_cast<size_t>(row) * bm->m_stride, rows.data() + static_cast<size_t>(k) * w * 4,
                        static_cast<size_t>(w) * 4);
        }
    }
    g_lib.glPixelStorei(GL_PACK_ALIGNMENT, packAlign);
    g_lib.glPixelStorei(GL_PACK_ROW_LENGTH, packRow);
    g_lib.glReadBuffer(static_cast<GLenum>(readBuffer));
}

// Affects the calling thread only. A non-null t_current implies that the libraries are loaded, so
// makeCurrent can be called without a test.
void ReleaseCurrent()
{
    if (t_current != nullptr) g_lib.makeCurrent(g_lib.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    t_current = nullptr;
    t_currentDC = nullptr;
}

// Forwarders: nothing happens before the libraries are loaded.
#define LUMBR_GL_FORWARD(ret, name, params, args) \
    ret WINAPI Forward_##name params              \
    {                                             \
        if (g_lib.name == nullptr) return ret();  \
        return g_lib.name args;                   \
    }
// For the void functions ret() is an empty return; glIsEnabled answers 0 before the load. The
// forwarders take no lock.
LUMBR_GL_NAMES(LUMBR_GL_FORWARD)
#undef LUMBR_GL_FORWARD

// The two names that change pixels (a primitive is drawn at its glEnd).
void WINAPI DrawingClear(GLbitfield mask)
{
    if (g_lib.glClear == nullptr) return;
    if (t_current != nullptr) t_current->dirty = true;
    g_lib.glClear(mask);
}

// Vertices between glBegin and glEnd do not mark the context; the mark set here covers the whole
// primitive, so the next glFlush or glFinish copies it.
void WINAPI DrawingEnd()
{
    if (g_lib.glEnd == nullptr) return;
    if (t_current != nullptr) t_current->dirty = true;
    g_lib.glEnd();
}

// The copy follows the real flush. A thread without a current context, or with a window DC, gets
// the flush alone.
void WINAPI OwnFlush()
{
    if (g_lib.glFlush == nullptr) return;
    g_lib.glFlush();
    CopyToSection();
}

void WINAPI OwnFinish()
{
    if (g_lib.glFinish == nullptr) return;
    g_lib.glFinish();
    CopyToSection();
}

} // namespace

// The DC is checked before the load, so a call with an unsuitable DC does not open the libraries.
// The size found is not used here: wglMakeCurrent measures again and creates the surface.
HGLRC WINAPI wglCreateContext(HDC hdc)
{
    int cx = 0, cy = 0;
    if (!TargetSize(hdc, cx, cy)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    // The test switch comes first, so a simulated failure neither starts a load nor changes
    // g_state.
    if (g_failProbe || !Loaded()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The compatibility profile is needed because the served names include glBegin, glMatrixMode
    // and other calls that the core profile dropped.
    const EGLint attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = g_lib.createContext(g_lib.display, g_lib.config, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* ctx = new GlContext;
    ctx->context = context;
    // Only the registration needs the lock. Loaded takes the same non-recursive mutex, so it must
    // not be called while this one is held.
    std::lock_guard<std::mutex> g(g_lock);
    g_contexts.insert(ctx);
    return reinterpret_cast<HGLRC>(ctx);
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc)
{
    auto* ctx = reinterpret_cast<GlContext*>(hglrc);
    {
        std::lock_guard<std::mutex> g(g_lock);
        // Erasing and testing in one step under the lock means that of two deletes of the same
        // handle only one goes on to free it. The other gets ERROR_INVALID_HANDLE, as does a null
        // handle.
        if (ctx == nullptr || g_contexts.erase(ctx) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    // The context is released from this thread before its surface and the context itself are
    // destroyed.
    if (t_current == ctx) ReleaseCurrent();
    if (ctx->surface != EGL_NO_SURFACE) g_lib.destroySurface(g_lib.display, ctx->surface);
    g_lib.destroyContext(g_lib.display, ctx->context);
    delete ctx;
    return TRUE;
}

BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc)
{
    // A null context means release, whatever the DC is, and it succeeds even when nothing was
    // current.
    if (hglrc == nullptr) {
        ReleaseCurrent();
        return TRUE;
    }
    auto* ctx = reinterpret_cast<GlContext*>(hglrc);
    {
        std::lock_guard<std::mutex> g(g_lock);
        if (g_contexts.count(ctx) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    int cx = 0, cy = 0;
    if (!TargetSize(hdc, cx, cy)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    // The surface is made on first use and replaced when the target's size has changed: a window
    // grown from 300 by 200 to 400 by 200 gets a new 400 by 200 pbuffer. The old picture is not
    // carried over, so the caller has to draw again.
    if (ctx->surface == EGL_NO_SURFACE || ctx->cx != cx || ctx->cy != cy) {
        const EGLint attribs[] = {EGL_WIDTH, cx, EGL_HEIGHT, cy, EGL_NONE};
        EGLSurface surface = g_lib.createPbuffer(g_lib.display, g_lib.config, attribs);
        if (surface == EGL_NO_SURFACE) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        // The new surface must be current before the old one is given up. If this fails, only the
        // new one is destroyed, and the context keeps its former surface and size.
        if (!g_lib.makeCurrent(g_lib.display, surface, surface, ctx->context)) {
            g_lib.destroySurface(g_lib.display, surface);
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        if (ctx->surface != EGL_NO_SURFACE) g_lib.destroySurface(g_lib.display, ctx->surface);
        ctx->surface = surface;
        ctx->cx = cx;
        ctx->cy = cy;
    } else if (!g_lib.makeCurrent(g_lib.display, ctx->surface, ctx->surface, ctx->context)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Another target may be current now: its section gets the picture.
    if (t_current != ctx || t_currentDC != hdc) ctx->dirty = true;
    // Recorded only after EGL has accepted the switch; the failure returns above leave the
    // thread's earlier entries as they were.
    t_current = ctx;
    t_currentDC = hdc;
    return TRUE;
}

FARPROC WINAPI wglGetProcAddress(LPCSTR)
{
    return nullptr;
}

// Only wglCreateContext looks at the switch. PlatformOpenGLAvailable and PlatformOpenGLDepthBits
// still report the real load, and contexts that already exist keep working.
void PlatformOpenGLFailProbe(bool fail)
{
    g_failProbe = fail;
}

bool PlatformOpenGLAvailable()
{
    return Loaded();
}

// Asking for the depth triggers the load if it has not been tried, so the first call can be slow.
int PlatformOpenGLDepthBits()
{
    return Loaded() ? g_lib.depthBits : 0;
}

void PlatformRegisterOpenGLProcs()
{
    PlatformRegisterProcOf(L"opengl32.dll", "wglGetProcAddress", &wglGetProcAddress);
    PlatformRegisterProcOf(L"opengl32.dll", "wglCreateContext", &wglCreateContext);
    PlatformRegisterProcOf(L"opengl32.dll", "wglMakeCurrent", &wglMakeCurrent);
    PlatformRegisterProcOf(L"opengl32.dll", "wglDeleteContext", &wglDeleteContext);
// Registers a plain forwarder for each of the 32 names. glClear, glEnd, glFlush and glFinish are
// registered again afterwards with the versions that track drawing or copy the picture, so those
// lines have to stay below this one.
#define LUMBR_GL_REGISTER(ret, name, params, args) PlatformRegisterProcOf(L"opengl32.dll", #name, &Forward_##name);
    LUMBR_GL_NAMES(LUMBR_GL_REGISTER)
#undef LUMBR_GL_REGISTER
    PlatformRegisterProcOf(L"opengl32.dll", "glClear", &DrawingClear);
    PlatformRegisterProcOf(L"opengl32.dll", "glEnd", &DrawingEnd);
    PlatformRegisterProcOf(L"opengl32.dll", "glFlush", &OwnFlush);
    PlatformRegisterProcOf(L"opengl32.dll", "glFinish", &OwnFinish);
    // Hands over the function, not its result; calling it here would load the libraries at program
    // start.
    PlatformSetPixelFormatDepthSource(&PlatformOpenGLDepthBits);
}

// With the start of the program: pointer stores only. The linker is told to
// keep this (platform/opengl/CMakeLists.txt), since nothing calls into the
// layer by name.
extern "C" {
// A const object at namespace scope has internal linkage by default. This declaration makes it
// external, and extern "C" keeps the name unmangled, so the linker can be given it as written.
extern const bool lumbr_opengl_registered;
// The initialiser exists for its side effect: it runs the registration during static
// initialisation, and the stored value is just true.
const bool lumbr_opengl_registered = [] {
    PlatformRegisterOpenGLProcs();
    return true;
}();
}
