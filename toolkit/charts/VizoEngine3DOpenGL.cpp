/*
 * Renders 3D charts with OpenGL into an off-screen surface and passes the finished picture to the
 * chart's graphics manager. Depending on m_bWindowMode, the surface is a hidden window's back
 * buffer or a bitmap selected into a memory DC. The library handle and function pointers in g_gl
 * are shared by all engines, while each engine owns its DC, context and bitmaps. A frame runs
 * SetDrawRect, BeginDraw, the drawing calls, then EndDraw, which waits for OpenGL and copies the
 * picture out. While the engine is not initialised, drawing calls go to the software engine in the
 * base class.
 */
#include "VizoEngine3DOpenGL.h"

#include "GL.h"
#include "VizoDrawManager.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"
#include "VizoImage.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "Wnd.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CVizoEngine3DOpenGL, CVizoEngine3D)

namespace {

// Process-wide, user-interface thread only.
struct GlTable {
    // LoadGLFunctions fills these fields as a plain array, so a new function needs a field here
    // and its name at the same position in kGlNames.
    PFN_glShadeModel glShadeModel;
    PFN_glClearColor glClearColor;
    PFN_glClearDepth glClearDepth;
    PFN_glClear glClear;
    PFN_glEnable glEnable;
    PFN_glDisable glDisable;
    PFN_glIsEnabled glIsEnabled;
    PFN_glDepthFunc glDepthFunc;
    PFN_glHint glHint;
    PFN_glAlphaFunc glAlphaFunc;
    PFN_glBlendFunc glBlendFunc;
    PFN_glViewport glViewport;
    PFN_glMatrixMode glMatrixMode;
    PFN_glLoadIdentity glLoadIdentity;
    PFN_glTranslatef glTranslatef;
    PFN_glTranslated glTranslated;
    PFN_glScaled glScaled;
    PFN_glDrawBuffer glDrawBuffer;
    PFN_glReadBuffer glReadBuffer;
    PFN_glPixelStorei glPixelStorei;
    PFN_glReadPixels glReadPixels;
    PFN_glLineWidth glLineWidth;
    PFN_glBegin glBegin;
    PFN_glEnd glEnd;
    PFN_glColor4d glColor4d;
    PFN_glVertex3d glVertex3d;
    PFN_glNormal3d glNormal3d;
    PFN_glNormal3dv glNormal3dv;
    PFN_glPolygonMode glPolygonMode;
    PFN_glPolygonOffset glPolygonOffset;
    PFN_glFlush glFlush;
    PFN_glFinish glFinish;
};

// The table's slots in their order, for the look-up by name.
const char* const kGlNames[] = {"glShadeModel", "glClearColor", "glClearDepth", "glClear", "glEnable", "glDisable", "glIsEnabled",
                                "glDepthFunc", "glHint", "glAlphaFunc", "glBlendFunc", "glViewport", "glMatrixMode", "glLoadIdentity",
                                "glTranslatef", "glTranslated", "glScaled", "glDrawBuffer", "glReadBuffer", "glPixelStorei",
                                "glReadPixels", "glLineWidth", "glBegin", "glEnd", "glColor4d", "glVertex3d", "glNormal3d",
                                "glNormal3dv", "glPolygonMode", "glPolygonOffset", "glFlush", "glFinish"};
// Compares sizes only: 32 names against 32 pointers. Two entries swapped in one of the lists would
// still compile and call the wrong function.
static_assert(sizeof(kGlNames) / sizeof(kGlNames[0]) * sizeof(FARPROC) == sizeof(GlTable), "one slot per name");

struct GlLibrary {
    HMODULE hModule = nullptr;
    // Cleared once the DLL or wglGetProcAddress cannot be found, so later engines fail at once
    // instead of searching again. FreeOpenGL sets it back.
    BOOL bAllowed = TRUE;
    PFN_wglGetProcAddress wglGetProcAddress = nullptr;
    PFN_wglMakeCurrent wglMakeCurrent = nullptr;
    PFN_wglCreateContext wglCreateContext = nullptr;
    PFN_wglDeleteContext wglDeleteContext = nullptr;
    BOOL bTableLoaded = FALSE;
    GlTable gl{};
    // Scratch space shared by all engines; each SetPixelFormat call overwrites it.
    PIXELFORMATDESCRIPTOR pfd{};

    ~GlLibrary()
    {
        if (hModule != nullptr) ::FreeLibrary(hModule);
    }
};

GlLibrary g_gl;
// Read-only view for the drawing code. Its pointers are null until LoadGLFunctions succeeds, so
// calls through it must come after that.
const GlTable& gl = g_gl.gl;

// A surface has at least one pixel, so an empty plot area keeps the engine;
// sizes past any screen or not numbers are capped.
int SurfaceExtent(double v)
{
    if (!std::isfinite(v)) return 1;
    // Fractions are cut off after clamping: 0.4 gives 1, 300.7 gives 300 and 50000 gives 16384.
    return static_cast<int>(std::fmin(std::fmax(v, 1), 16384));
}

bool Finite(const CVizoPoint& pt) { return std::isfinite(pt.x) && std::isfinite(pt.y) && std::isfinite(pt.z); }

bool AllFinite(const CVizoPoint* points, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!Finite(points[i])) return false;
    return true;
}

} // namespace

// Loads the DLL and the wgl functions, which are needed before a context exists; the drawing
// functions follow in LoadGLFunctions. If one of the last three is missing, bAllowed stays set and
// the next call looks them up again.
BOOL CVizoEngine3DOpenGL::LoadOpenGL()
{
    if (g_gl.bTableLoaded) return TRUE;
    if (!g_gl.bAllowed) return FALSE;
    if (g_gl.hModule == nullptr) g_gl.hModule = ::LoadLibraryW(L"opengl32.dll");
    if (g_gl.hModule == nullptr) {
        g_gl.bAllowed = FALSE;
        return FALSE;
    }
    g_gl.wglGetProcAddress = reinterpret_cast<PFN_wglGetProcAddress>(::GetProcAddress(g_gl.hModule, "wglGetProcAddress"));
    if (g_gl.wglGetProcAddress == nullptr) {
        g_gl.bAllowed = FALSE;
        return FALSE;
    }
    g_gl.wglMakeCurrent = reinterpret_cast<PFN_wglMakeCurrent>(::GetProcAddress(g_gl.hModule, "wglMakeCurrent"));
    g_gl.wglCreateContext = reinterpret_cast<PFN_wglCreateContext>(::GetProcAddress(g_gl.hModule, "wglCreateContext"));
    g_gl.wglDeleteContext = reinterpret_cast<PFN_wglDeleteContext>(::GetProcAddress(g_gl.hModule, "wglDeleteContext"));
    // A context can be neither made nor released without these.
    return g_gl.wglMakeCurrent != nullptr && g_gl.wglCreateContext != nullptr && g_gl.wglDeleteContext != nullptr;
}

BOOL CVizoEngine3DOpenGL::LoadGLFunctions()
{
    if (g_gl.bTableLoaded) return TRUE;
    if (!g_gl.bAllowed || g_gl.hModule == nullptr) return FALSE;
    // Every name must be there: one missing fails the engine, and the
    // factory falls back to the software engine.
    GlTable table{};
    // Treats the struct as an array of FARPROC, which works because it holds nothing but function
    // pointers.
    auto* slots = reinterpret_cast<FARPROC*>(&table);
    for (size_t i = 0; i < sizeof(kGlNames) / sizeof(kGlNames[0]); ++i) {
        slots[i] = ::GetProcAddress(g_gl.hModule, kGlNames[i]);
        if (slots[i] == nullptr) return FALSE;
    }
    // Copied only when complete, so a failed look-up leaves the shared table untouched.
    g_gl.gl = table;
    g_gl.bTableLoaded = TRUE;
    return TRUE;
}

// Returns the shared state to its starting point, so LoadOpenGL can begin again. Engines must be
// shut down first: ShutDown cannot delete a context once wglDeleteContext is null, and a live
// engine would draw through null pointers.
void CVizoEngine3DOpenGL::FreeOpenGL()
{
    if (g_gl.hModule != nullptr) ::FreeLibrary(g_gl.hModule);
    g_gl.hModule = nullptr;
    g_gl.bAllowed = TRUE;
    g_gl.wglGetProcAddress = nullptr;
    g_gl.wglMakeCurrent = nullptr;
    g_gl.wglCreateContext = nullptr;
    g_gl.wglDeleteContext = nullptr;
    g_gl.bTableLoaded = FALSE;
    g_gl.gl = GlTable{};
}

// The qualified name states that this class's version runs; virtual dispatch in a destructor would
// not reach a derived one anyway.
CVizoEngine3DOpenGL::~CVizoEngine3DOpenGL() { CVizoEngine3DOpenGL::ShutDown(); }

// Releases in reverse order of dependence: context, bitmap, DC, then window. Each handle is tested
// and then cleared, so this also serves half-finished set-ups and repeated calls.
void CVizoEngine3DOpenGL::ShutDown()
{
    // Releases whatever context is current on this thread, which may be another engine's.
    // SetDrawRect and BeginDraw make their own context current again.
    if (g_gl.wglMakeCurrent != nullptr) g_gl.wglMakeCurrent(nullptr, nullptr);
    if (m_hRC != nullptr) {
        if (g_gl.wglDeleteContext != nullptr) g_gl.wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    if (m_hBitmap != nullptr) {
        // GDI does not delete a bitmap that is still selected into a DC, so the original one goes
        // back first.
        if (m_hDC != nullptr && m_hOldBitmap != nullptr) ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        m_hOldBitmap = nullptr;
    }
    if (m_hDC != nullptr) {
        // A window's DC must be released, a memory DC deleted. The window's presence decides, not
        // m_bWindowMode, because SetWindowMode has already changed that flag when it calls
        // ShutDown.
        if (m_pDummyWnd != nullptr && m_pDummyWnd->GetSafeHwnd() != nullptr)
            ::ReleaseDC(m_pDummyWnd->GetSafeHwnd(), m_hDC);
        else
            ::DeleteDC(m_hDC);
        m_hDC = nullptr;
    }
    if (m_hPicture != nullptr) {
        ::DeleteObject(m_hPicture);
        m_hPicture = nullptr;
        m_pPictureBits = nullptr;
        m_nPictureWidth = m_nPictureHeight = 0;
    }
    if (m_pDummyWnd != nullptr) {
        if (m_pDummyWnd->GetSafeHwnd() != nullptr) m_pDummyWnd->DestroyWindow();
        delete m_pDummyWnd;
        m_pDummyWnd = nullptr;
    }
    m_bInitialized = FALSE;
}

// Builds the surface for the requested mode and returns TRUE at once if it already exists. Any
// failure goes through ShutDown, so no partial set-up remains and CreateInstance can fall back.
BOOL CVizoEngine3DOpenGL::Initialize(BOOL bWindowMode)
{
    if (bWindowMode != m_bWindowMode) {
        ShutDown();
        m_bWindowMode = bWindowMode;
    }
    if (m_bInitialized) return TRUE;
    if (!LoadOpenGL()) {
        ShutDown();
        return FALSE;
    }
    if (m_bWindowMode) {
        if (!CreateDummyWindow() || !SetPixelFormat(m_hDC, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER) ||
            !MakeCurrent(m_hDC) || !LoadGLFunctions()) {
            ShutDown();
            return FALSE;
        }
    } else {
        HDC hScreen = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(hScreen);
        ::ReleaseDC(nullptr, hScreen);
        // The 10 by 10 bitmap is only a start: a memory DC needs a bitmap before it can take a
        // pixel format and a context. SetDrawRect replaces it with one of the real size.
        if (m_hDC == nullptr || !CreateBitmap(10, 10)) {
            ShutDown();
            return FALSE;
        }
    }
    // Does the loading for bitmap mode; in window mode the table is already there and this returns
    // at once.
    if (!LoadGLFunctions()) {
        ShutDown();
        return FALSE;
    }
    InitState();
    m_bInitialized = TRUE;
    return TRUE;
}

// Rebuilds a running engine for the other mode. If that fails, m_bInitialized stays FALSE and
// drawing goes to the base class. The new context holds only what InitState sets, so view and
// clear colour must be given again.
void CVizoEngine3DOpenGL::SetWindowMode(BOOL bWindowMode)
{
    if (bWindowMode == m_bWindowMode) return;
    m_bWindowMode = bWindowMode;
    if (m_bInitialized) {
        ShutDown();
        Initialize(bWindowMode);
    }
}

BOOL CVizoEngine3DOpenGL::CreateDummyWindow()
{
    if (m_pDummyWnd != nullptr) return TRUE;
    // CS_OWNDC gives the window one private DC for its whole life, so the pixel format and context
    // stay attached to it. The window has no WS_VISIBLE style and is not shown.
    LPCTSTR lpszClass = ::AfxRegisterWndClass(CS_OWNDC, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    m_pDummyWnd = new CWnd;
    if (!m_pDummyWnd->CreateEx(0, lpszClass, L"3D chart surface", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 1, 1), nullptr, 0)) {
        ShutDown();
        return FALSE;
    }
    m_hDC = ::GetDC(m_pDummyWnd->GetSafeHwnd());
    if (m_hDC == nullptr) {
        ShutDown();
        return FALSE;
    }
    return TRUE;
}

// Must succeed before a context is created on the DC. ChoosePixelFormat returns the closest match,
// so the depth buffer may have fewer than the 32 bits asked for.
BOOL CVizoEngine3DOpenGL::SetPixelFormat(HDC hDC, DWORD dwFlags)
{
    PIXELFORMATDESCRIPTOR& pfd = g_gl.pfd;
    pfd = PIXELFORMATDESCRIPTOR{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = dwFlags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int nFormat = ::ChoosePixelFormat(hDC, &pfd);
    if (nFormat == 0) return FALSE;
    return ::SetPixelFormat(hDC, nFormat, &pfd);
}

// Creates the context on first use and reuses it afterwards. The DC must already have its pixel
// format.
BOOL CVizoEngine3DOpenGL::MakeCurrent(HDC hDC)
{
    if (g_gl.wglCreateContext == nullptr || g_gl.wglMakeCurrent == nullptr) return FALSE;
    if (m_hRC == nullptr) m_hRC = g_gl.wglCreateContext(hDC);
    if (m_hRC == nullptr) return FALSE;
    return g_gl.wglMakeCurrent(hDC, m_hRC);
}

// Swaps the memory DC's bitmap for one of the given size. On failure m_hBitmap is null or the
// context is missing, and the callers respond with ShutDown.
BOOL CVizoEngine3DOpenGL::CreateBitmap(int nWidth, int nHeight)
{
    if (m_hDC != nullptr && m_hBitmap != nullptr && m_hOldBitmap != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        m_hOldBitmap = nullptr;
    }
    void* pBits = nullptr;
    m_hBitmap = CVizoDrawManager::CreateBitmap32(CSize(nWidth, nHeight), &pBits);
    if (m_hBitmap == nullptr) return FALSE;
    m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_hDC, m_hBitmap));
    // Pixel format and context belong to the DC and outlive a change of bitmap, so they are set up
    // only the first time.
    if (m_hRC != nullptr) return TRUE;
    return SetPixelFormat(m_hDC, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL) && MakeCurrent(m_hDC);
}

void CVizoEngine3DOpenGL::InitState()
{
    gl.glShadeModel(GL_SMOOTH);
    gl.glClearColor(0, 0, 0, 0);
    gl.glClearDepth(1.0);
    gl.glEnable(GL_DEPTH_TEST);
    // With less-or-equal, a primitive at the same depth as an earlier one is drawn over it.
    gl.glDepthFunc(GL_LEQUAL);
    gl.glEnable(GL_ALPHA_TEST);
    // Fully transparent fragments are dropped, so they leave no mark in the depth buffer.
    gl.glAlphaFunc(GL_GREATER, 0);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glEnable(GL_LINE_SMOOTH);
    gl.glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

// Resizes the surface and maps chart coordinates onto it. Without a surface only the rectangle is
// kept.
void CVizoEngine3DOpenGL::SetDrawRect(const CVizoRect& rect, double dblDepthMin, double dblDepthMax)
{
    m_rectDraw = rect;
    if (m_bWindowMode && m_pDummyWnd == nullptr) return;
    if (!m_bInitialized && m_hDC == nullptr) return;
    const double dblW = rect.Width(), dblH = rect.Height();
    const int w = SurfaceExtent(dblW), h = SurfaceExtent(dblH);
    if (m_bWindowMode) {
        ::SetWindowPos(m_pDummyWnd->GetSafeHwnd(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    } else if (!CreateBitmap(w, h)) {
        // Without a bitmap the DC holds nothing to draw into.
        ShutDown();
        return;
    }
    // Another engine may have left its context current, and the calls below act on the current
    // one.
    if (m_hDC != nullptr && m_hRC != nullptr && g_gl.wglMakeCurrent != nullptr) g_gl.wglMakeCurrent(m_hDC, m_hRC);
    if (!g_gl.bTableLoaded) return;
    gl.glViewport(0, 0, w, h);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    // OpenGL applies these transforms to a vertex last first: subtract left and top, scale, then
    // shift by (-1, 1). For a rectangle at (100, 50) sized 400 by 200, sx is 0.005 and sy is
    // -0.01, so (100, 50) lands at (-1, 1) and (500, 250) at (1, -1). The negative sy turns the
    // chart's downward y into OpenGL's upward one.
    gl.glTranslatef(-1, 1, 0);
    // The added 0.1 keeps the divisor above zero when both depths are equal. Depths from 0 to 99.9
    // give 100 and sz 0.001, so z = 99.9 becomes 0.0999, well inside the clip range of -1 to 1.
    const double dblDepth = dblDepthMax - dblDepthMin + 0.1;
    const double sx = dblW != 0 ? 2 / dblW : 0, sy = dblH != 0 ? -2 / dblH : 0;
    const double sz = std::isfinite(dblDepth) && dblDepth != 0 ? 0.1 / dblDepth : 0;
    gl.glScaled(std::isfinite(sx) ? sx : 0, std::isfinite(sy) ? sy : 0, sz);
    gl.glTranslated(std::isfinite(rect.left) ? -rect.left : 0, std::isfinite(rect.top) ? -rect.top : 0, 0);
}

// Alpha 1 makes the cleared surface opaque, replacing the transparent black of InitState.
void CVizoEngine3DOpenGL::SetBackgroundColor(const CVizoColor& color)
{
    m_clrBackground = color;
    if (m_bInitialized)
        gl.glClearColor(static_cast<GLclampf>(color.red), static_cast<GLclampf>(color.green), static_cast<GLclampf>(color.blue), 1.0f);
}

CVizoGraphicsManager* CVizoEngine3DOpenGL::BeginDraw(CVizoGraphicsManager* pGM)
{
    if (m_hDC == nullptr) return CVizoEngine3D::BeginDraw(pGM);
    if (m_bWindowMode) gl.glDrawBuffer(GL_BACK);
    if (g_gl.wglMakeCurrent == nullptr || !g_gl.wglMakeCurrent(m_hDC, m_hRC)) {
        ShutDown();
        return nullptr;
    }
    // Kept for EndDraw; until then the primitives go to OpenGL, not to this manager.
    m_pGM = pGM;
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return m_pGM;
}

// A manager passed here takes precedence over the one given to BeginDraw. Without a DC the frame
// was drawn by the software engine, so there is no picture to copy.
void CVizoEngine3DOpenGL::EndDraw(const CVizoRect& rect, CVizoGraphicsManager* pGM)
{
    if (m_hDC == nullptr) {
        m_pGM = nullptr;
        return;
    }
    CVizoGraphicsManager* pManager = pGM != nullptr ? pGM : m_pGM;
    if (pManager == nullptr) return;
    // Rendering must be complete before GDI or glReadPixels takes the pixels.
    gl.glFlush();
    gl.glFinish();
    const CVizoSize size(rect.Width(), rect.Height());
    // An empty rectangle has no room for the picture (a manager would draw
    // it at its own size over whatever lies there).
    if (!(size.cx > 0 && size.cy > 0)) {
        m_pGM = nullptr;
        return;
    }
    if (m_bWindowMode) {
        const double dblW = m_rectDraw.Width(), dblH = m_rectDraw.Height();
        const int w = SurfaceExtent(dblW), h = SurfaceExtent(dblH);
        // The copy is kept between frames and made anew only when the surface size changes or the
        // last attempt failed.
        if (m_hPicture == nullptr || m_nPictureWidth != w || m_nPictureHeight != h) {
            if (m_hPicture != nullptr) ::DeleteObject(m_hPicture);
            m_pPictureBits = nullptr;
            m_hPicture = CVizoDrawManager::CreateBitmap32(CSize(w, h), &m_pPictureBits);
            m_nPictureWidth = w;
            m_nPictureHeight = h;
        }
        if (m_hPicture != nullptr && m_pPictureBits != nullptr) {
            gl.glReadBuffer(GL_BACK);
            gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // Reads the back buffer directly, so no buffer swap is needed. BGRA bytes match the
            // layout of a 32-bit Windows bitmap, and four bytes per pixel leave no row padding.
            gl.glReadPixels(0, 0, w, h, GL_BGRA_EXT, GL_UNSIGNED_BYTE, m_pPictureBits);
            CVizoImage image(m_hPicture, TRUE);
            pManager->DrawImage(image, rect.TopLeft(), size, 1.0, TRUE, CVizoRect());
            image.Destroy();
        }
    } else if (m_hBitmap != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        // GDI allows a bitmap in only one DC at a time, so it is out of the memory DC while the
        // manager draws it.
        CVizoImage image(m_hBitmap, TRUE);
        pManager->DrawImage(image, rect.TopLeft(), size, 1.0, TRUE, CVizoRect());
        image.Destroy();
        // Selected again, so the next frame has a surface and m_hOldBitmap is valid for
        // CreateBitmap and ShutDown.
        m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_hDC, m_hBitmap));
    }
    m_pGM = nullptr;
}

// Switches line smoothing only, and returns the earlier state so the caller can restore it.
BOOL CVizoEngine3DOpenGL::EnableAntialiasing(BOOL bEnable)
{
    if (!m_bInitialized) return CVizoEngine3D::EnableAntialiasing(bEnable);
    const BOOL bWas = gl.glIsEnabled(GL_LINE_SMOOTH) ? TRUE : FALSE;
    if (bEnable)
        gl.glEnable(GL_LINE_SMOOTH);
    else
        gl.glDisable(GL_LINE_SMOOTH);
    return bWas;
}

// Only stores the normal; SendColor sends it with each primitive that follows.
void CVizoEngine3DOpenGL::SetNormal(double x, double y, double z)
{
    m_vNormal[0] = x;
    m_vNormal[1] = y;
    m_vNormal[2] = z;
}

// Called between glBegin and glEnd, before the vertices that take these values. With m_bOpaque
// set, a brush of opacity 0.4 is sent as 1.0, or as 0.4 when bOwnOpacity is TRUE.
void CVizoEngine3DOpenGL::SendColor(const CVizoBrush& brush, BOOL bOwnOpacity)
{
    const CVizoColor& color = brush.GetColor();
    const double dblAlpha = m_bOpaque && !bOwnOpacity ? 1.0 : brush.GetOpacity();
    gl.glColor4d(color.red, color.green, color.blue, dblAlpha);
    gl.glNormal3dv(m_vNormal);
}

void CVizoEngine3DOpenGL::Vertex(const CVizoPoint& pt) { gl.glVertex3d(pt.x, pt.y, pt.z); }

void CVizoEngine3DOpenGL::LineStrip(unsigned int mode, const CVizoPoint* points, size_t count, const CVizoBrush& brush, double dblWidth)
{
    // A vertex that is not a number would spoil the whole primitive.
    if (count == 0 || !AllFinite(points, count)) return;
    // Lines asked to go over whatever the depth buffer holds (on a wall, a
    // wall's own edges) neither test nor write depth, as the fills do.
    const bool bDepthOff = m_bNoDepthTest && !m_bKeepDepthTest;
    if (bDepthOff) gl.glDisable(GL_DEPTH_TEST);
    // The width must be set before glBegin, since OpenGL rejects such state changes inside a
    // primitive.
    gl.glLineWidth(static_cast<GLfloat>(dblWidth));
    gl.glBegin(mode);
    SendColor(brush, FALSE);
    for (size_t i = 0; i < count; ++i) Vertex(points[i]);
    gl.glEnd();
    // Other drawing calls expect the depth test on, as InitState left it.
    if (bDepthOff) gl.glEnable(GL_DEPTH_TEST);
}

// The stroke style is used only by the software engine; OpenGL draws a solid line.
BOOL CVizoEngine3DOpenGL::DrawLine(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoBrush& brush, double dblWidth,
                                   const CVizoStrokeStyle* pStyle)
{
    if (!m_bInitialized) return CVizoEngine3D::DrawLine(pt1, pt2, brush, dblWidth, pStyle);
    const CVizoPoint points[] = {pt1, pt2};
    LineStrip(GL_LINES, points, 2, brush, dblWidth);
    return TRUE;
}

void CVizoEngine3DOpenGL::DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth, const CVizoStrokeStyle* pStyle)
{
    if (!m_bInitialized) return CVizoEngine3D::DrawLines(points, brush, dblWidth, pStyle);
    LineStrip(GL_LINE_STRIP, points.data(), points.size(), brush, dblWidth);
}

// The loop joins the last point to the first, so the first need not be repeated.
void CVizoEngine3DOpenGL::DrawPolygon(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth)
{
    if (!m_bInitialized) return CVizoEngine3D::DrawPolygon(points, brush, dblWidth);
    LineStrip(GL_LINE_LOOP, points.data(), points.size(), brush, dblWidth);
}

// Draws polygon geometries only; other kinds are passed over. The const_cast merely satisfies the
// downcast macro, and the geometry is not changed.
void CVizoEngine3DOpenGL::FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush)
{
    if (!m_bInitialized) return CVizoEngine3D::FillGeometry(geometry, brush);
    if (const auto* pPolygon = DYNAMIC_DOWNCAST(CVizoPolygonGeometry, const_cast<CVizoGeometry*>(&geometry)))
        FillPolygon(pPolygon->GetPoints(), brush);
}

// GL_POLYGON is defined for convex outlines only, so callers must pass convex shapes.
void CVizoEngine3DOpenGL::FillPolygon(const CVizoPointsArray& points, const CVizoBrush& brush)
{
    if (!m_bInitialized) return CVizoEngine3D::FillPolygon(points, brush);
    if (points.empty() || !AllFinite(points.data(), points.size())) return;
    const double dblAlpha = m_bOpaque ? 1.0 : brush.GetOpacity();
    // A translucent fill leaves the depth buffer alone, so what lies behind
    // it and is drawn later still shows.
    const bool bDepthOff = (dblAlpha < 1 || m_bNoDepthTest) && !m_bKeepDepthTest;
    // An opacity of 0.5 switches the test off, unless m_bKeepDepthTest is set. With m_bOpaque the
    // same brush counts as 1.0 and keeps the test, unless m_bNoDepthTest is set.
    if (bDepthOff) gl.glDisable(GL_DEPTH_TEST);
    // Set for each fill because DrawSide leaves the mode at GL_LINE.
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the fill slightly back in depth, so outlines along the same plane pass the depth test
    // and stay unbroken.
    gl.glPolygonOffset(1, 1);
    gl.glBegin(GL_POLYGON);
    SendColor(brush, FALSE);
    for (const CVizoPoint& pt : points) Vertex(pt);
    gl.glEnd();
    if (bDepthOff) gl.glEnable(GL_DEPTH_TEST);
    gl.glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills first and outlines second, so the edge lies over its own face. A point that is not finite
// drops the whole side.
void CVizoEngine3DOpenGL::DrawSide(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoPoint& pt3, const CVizoPoint& pt4,
                                   const CVizoBrush& brFill, const CVizoBrush& brLine, double dblWidth, BOOL bFill, BOOL bOutline)
{
    if (!m_bInitialized) return CVizoEngine3D::DrawSide(pt1, pt2, pt3, pt4, brFill, brLine, dblWidth, bFill, bOutline);
    const CVizoPoint points[] = {pt1, pt2, pt3, pt4};
    if (!AllFinite(points, 4)) return;
    if (bFill && !brFill.IsEmpty()) {
        CVizoPointsArray quad;
        quad.assign(points, points + 4);
        FillPolygon(quad, brFill);
    }
    if (bOutline && !brLine.IsEmpty()) {
        // A smoothed edge's faint fringe would write depth that the face
        // drawn next, pushed back by its offset, then fails against: the
        // fringe's blend with what lay behind stayed as a light streak.
        const BOOL bSmooth = gl.glIsEnabled(GL_LINE_SMOOTH) ? TRUE : FALSE;
        if (bSmooth) gl.glDisable(GL_LINE_SMOOTH);
        gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        gl.glLineWidth(static_cast<GLfloat>(dblWidth));
        // Drawn here rather than through LineStrip, which would apply m_bOpaque to the edge and
        // honour m_bNoDepthTest; this outline is depth-tested regardless of that flag.
        gl.glBegin(GL_LINE_LOOP);
        // Outlines keep their own opacity even when fills are made opaque.
        SendColor(brLine, TRUE);
        for (const CVizoPoint& pt : points) Vertex(pt);
        gl.glEnd();
        if (bSmooth) gl.glEnable(GL_LINE_SMOOTH);
    }
}
