// The OpenGL 3D engine against plain GL: 10 series x 100 3D columns (1,000
// boxes), their 3,000 visible faces (front, top, side) each filled and
// outlined, on 1920 x 1080. The engine draws through its interface (BeginDraw,
// SetNormal and DrawSide per face, EndDraw copying the picture into a
// graphics manager on a 32-bit bitmap); beside it in the same run, a plain
// GL 1.1 program with the engine's fixed state draws the same faces with the
// same calls into its own EGL pbuffer and reads the picture back.
#include "ChartGLBench.h"

#include "VizoBitmapColorOps.h"
#include "VizoEngine3DOpenGL.h"
#include "VizoGraphicsManager.h"
#include "VizoImage.h"

#include "AfxWin.h"
#include "BenchQuantile.h"
#include "WinGdi.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// 1920 x 1080; the smoke run draws a quarter of each side.
int kWidth = 1920, kHeight = 1080;
using Clock = std::chrono::steady_clock;
// Elapsed wall time in fractional milliseconds. The clock is steady, so a change of the system
// time during a run cannot bend a figure.
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// One visible quad in the form both renderers take it: corners in drawing order, in pixels with y
// growing downwards and z as depth, plus the normal and the row number that picks the colour.
struct Face {
    double p[4][3];
    double normal[3];
    int series;
};

// Columns of 10 series rows, the nearer rows lower and to the left; every
// box shows its front, top and right side.
std::vector<Face> MakeFaces()
{
    // The fixed seed repeats the same heights on each run with the same standard library, so the
    // figures of two runs describe the same picture.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> height(40, 600);
    std::vector<Face> faces;
    faces.reserve(3000);
    for (int s = 0; s < 10; ++s) {
        for (int c = 0; c < 100; ++c) {
            // Row 0 starts at x 94 and stands on y 995, row 9 starts at x 40 on y 1040. The last
            // column of row 0 ends at 94 + 1782 + 10 + 5 = 1891, inside the 1920 pixels.
            const double x0 = 40 + c * 18 + (9 - s) * 6, y0 = 1040 - (9 - s) * 5, w = 10, h = height(rng);
            // Each row is 8 deep in steps of 10, so the rows leave a gap of 2 in depth. Row 9 ends
            // at 98, within the range 0 to 100 given to the engine's SetDrawRect.
            const double dx = 5, dy = -4, z0 = s * 10.0, z1 = z0 + 8;
            const double front[4][3] = {{x0, y0, z0}, {x0 + w, y0, z0}, {x0 + w, y0 - h, z0}, {x0, y0 - h, z0}};
            const double top[4][3] = {{x0, y0 - h, z0}, {x0 + w, y0 - h, z0}, {x0 + w + dx, y0 - h + dy, z1}, {x0 + dx, y0 - h + dy, z1}};
            const double side[4][3] = {{x0 + w, y0, z0}, {x0 + w + dx, y0 + dy, z1}, {x0 + w + dx, y0 - h + dy, z1}, {x0 + w, y0 - h, z0}};
            const double normals[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
            // Three pointers to rows of three doubles, so that the loop below can address the
            // separate arrays as face, corner, axis.
            const double (*quads[3])[3] = {front, top, side};
            for (int f = 0; f < 3; ++f) {
                Face face{};
                for (int i = 0; i < 4; ++i)
                    for (int k = 0; k < 3; ++k) face.p[i][k] = quads[f][i][k];
                for (int k = 0; k < 3; ++k) face.normal[k] = normals[f][k];
                face.series = s;
                faces.push_back(face);
            }
        }
    }
    return faces;
}

// Both renderers take their fill colours from here. The channels stay between 0 and 1 for the ten
// rows: row 0 gives 0.2, 0.4, 0.9 and row 9 gives 0.83, 0.45, 0.36.
CVizoColor SeriesColor(int s) { return CVizoColor(0.2 + 0.07 * s, 0.4 + 0.05 * (s % 4), 0.9 - 0.06 * s); }

// The reference: its own context and pbuffer on the same display, linked
// straight to the system's EGL and GL.
struct PlainGL {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    std::vector<unsigned char> pixels;

    // Has to answer true before Frame may run, because it also sizes the buffer that Frame reads
    // into. It reads kWidth and kHeight here, so a smaller picture has to be chosen before the
    // call.
    bool Open()
    {
        // The platform display call is an EGL extension, so its address is asked for at run time.
        // The surfaceless platform needs no window system.
        auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getDisplay == nullptr) return false;
        display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0, count = 0;
        EGLConfig config = nullptr;
        const EGLint attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                  EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
        // The order matters: the display is initialized before it is queried, and binding the
        // OpenGL API decides what kind of context is created below. eglChooseConfig can succeed
        // with no match, hence the test of count.
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API) ||
            !eglChooseConfig(display, attribs, &config, 1, &count) || count < 1)
            return false;
        // The compatibility profile is required: glBegin, the matrix stacks and the alpha test
        // used here do not exist in a core profile.
        const EGLint ctxAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, ctxAttribs);
        const EGLint size[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, size);
        if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE) return false;
        // The GL calls that follow act on the current context, so this has to come before the
        // first of them.
        eglMakeCurrent(display, surface, surface, context);
        // The engine's fixed state and projection.
        glShadeModel(GL_SMOOTH);
        glClearColor(1, 1, 1, 1);
        glClearDepth(1.0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Smoothed lines carry their coverage in alpha. Without the blending enabled above, the
        // partly covered edge pixels would come out in full colour.
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // GL applies the later call to a vertex first, so a point is scaled and then moved. Pixel
        // x 1920 becomes 2 and then 1, y 0 becomes 1 (the top edge) and y 1080 becomes -1.
        glTranslatef(-1, 1, 0);
        glScaled(2.0 / kWidth, -2.0 / kHeight, 0.1 / (100 + 0.1));
        // Four bytes per pixel for the BGRA read in Frame, 8,294,400 bytes at full size. The cast
        // makes the product a size_t before it grows.
        pixels.resize(static_cast<size_t>(kWidth) * kHeight * 4);
        return true;
    }

    void Close()
    {
        // Released first, because EGL puts off destroying a surface or context while it is still
        // current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    }

    // Draws one complete reference picture and reads it back, so that its time covers the same
    // work as an engine frame including EndDraw.
    void Frame(const std::vector<Face>& faces)
    {
        // Bound anew for each frame, so that the result does not depend on which context was
        // current at the call.
        eglMakeCurrent(display, surface, surface, context);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const Face& f : faces) {
            const CVizoColor c = SeriesColor(f.series);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes the fill slightly back in depth. The outline uses the same corners and would
            // otherwise compete with its own fill for the same depth values.
            glPolygonOffset(1, 1);
            glBegin(GL_POLYGON);
            glColor4d(c.red, c.green, c.blue, 1);
            glNormal3dv(f.normal);
            for (const auto& p : f.p) glVertex3d(p[0], p[1], p[2]);
            glEnd();
            glDisable(GL_POLYGON_OFFSET_FILL);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glLineWidth(1);
            glBegin(GL_LINE_LOOP);
            glColor4d(0.1, 0.1, 0.1, 1);
            glNormal3dv(f.normal);
            for (const auto& p : f.p) glVertex3d(p[0], p[1], p[2]);
            glEnd();
        }
        glFlush();
        // Waits until the drawing is complete, so the time measured by the caller holds the
        // rendering and not just the issuing of commands.
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    }
};

// Prints median and 95th percentile. With ref given it adds the ratio of the two medians, so 6 ms
// against 5 ms prints 1.20x; a null ref ends the line there.
void Row(const char* what, const std::vector<double>& ms, const std::vector<double>* ref)
{
    std::printf("    %-34s %9.2f %9.2f", what, bench::Quantile(ms, 0.5), bench::Quantile(ms, 0.95));
    if (ref != nullptr)
        std::printf("   %.2fx\n", bench::Quantile(ms, 0.5) / bench::Quantile(*ref, 0.5));
    else
        std::printf("\n");
}

} // namespace

int ChartGLBench(int rounds, bool smoke)
{
    if (smoke) rounds = 1;
    std::vector<Face> faces = MakeFaces();
    // The smoke run only checks that every step still works.
    if (smoke) {
        // Three faces per box make this the 100 boxes of row 0. The size is changed before the
        // engine's rectangle, the bitmap and the reference surface are made, since these read it.
        faces.resize(300);
        kWidth = 480;
        kHeight = 270;
    }
    std::printf("OpenGL engine: 10 x 100 boxes, %zu faces filled and outlined, %d x %d; ms median p95, ratio to plain GL\n", faces.size(),
                kWidth, kHeight);
    std::unique_ptr<CVizoEngine3D> engine(CVizoEngine3D::CreateInstance(CVizoEngine3D::RenderingOpenGL, FALSE));
    PlainGL plain;
    // The factory's answer is checked for its real type before the reference is opened. A machine
    // without OpenGL gets a message and the result 0, not a failure.
    if (engine->GetRenderingType() != CVizoEngine3D::RenderingOpenGL || !plain.Open()) {
        std::printf("  OpenGL not available here\n");
        return 0;
    }
    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(kWidth, -kHeight, 32, &bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept to be selected back at the end, since a bitmap must not be
    // deleted while a DC holds it.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hbm);
    std::unique_ptr<CVizoGraphicsManager> gm;

    const CVizoRect rect(0, 0, kWidth, kHeight);
    // The brushes are made once, outside the timed frames, and indexed by the row number of a
    // face.
    std::vector<CVizoBrush> fills;
    for (int s = 0; s < 10; ++s) fills.emplace_back(SeriesColor(s));
    const CVizoBrush line(CVizoColor(0.1, 0.1, 0.1));
    double copyMs = 0;
    // Captures by reference, so it draws into whichever manager gm holds at the time, and leaves
    // the duration of EndDraw in copyMs for the round loop to collect.
    auto engineFrame = [&](CVizoEngine3D& e) {
        e.SetBackgroundColor(CVizoColor(1, 1, 1));
        e.BeginDraw(gm.get());
        for (const Face& f : faces) {
            e.SetNormal(f.normal[0], f.normal[1], f.normal[2]);
            e.DrawSide(CVizoPoint(f.p[0][0], f.p[0][1], f.p[0][2]), CVizoPoint(f.p[1][0], f.p[1][1], f.p[1][2]),
                       CVizoPoint(f.p[2][0], f.p[2][1], f.p[2][2]), CVizoPoint(f.p[3][0], f.p[3][1], f.p[3][2]), fills[f.series], line, 1);
        }
        const auto tEnd = Clock::now();
        e.EndDraw(rect, gm.get());
        copyMs = MsSince(tEnd);
    };

    // The picture goes into the chart's manager: kind 2 (the default) and GDI.
    for (int kind : {2, 1}) {
        gm.reset(CVizoGraphicsManager::CreateInstance(kind, FALSE));
        if (!gm) continue;
        gm->BindDC(&dc, FALSE);
        std::printf(" manager kind %d\n", kind);
        struct Mode {
            const char* name;
            BOOL window;
        };
        for (const Mode& mode : {Mode{"memory mode", FALSE}, Mode{"window mode", TRUE}}) {
            engine->Initialize(mode.window);
            engine->SetDrawRect(rect, 0, 100);
            std::vector<double> frame, ref, copy;
            // One round more than asked for, because round 0 is thrown away; a smoke run therefore
            // draws two frames and keeps one.
            for (int r = 0; r < (smoke ? 1 : rounds) + 1; ++r) {
                // The manager's own frame is the chart's, not the engine's.
                gm->BeginDraw();
                const auto t0 = Clock::now();
                engineFrame(*engine);
                const double engineMs = MsSince(t0);
                gm->EndDraw();
                // The reference is timed in the same round as the engine, so that other load on
                // the machine weighs on both.
                const auto t1 = Clock::now();
                plain.Frame(faces);
                const double refMs = MsSince(t1);
                if (r == 0) continue; // warm-up
                frame.push_back(engineMs);
                copy.push_back(copyMs);
                ref.push_back(refMs);
            }
            std::printf("  %s\n", mode.name);
            Row("plain GL 1.1, pbuffer read back", ref, nullptr);
            Row("OpenGL engine frame (<= 1.3x GL)", frame, &ref);
            Row("  of which the picture's copy", copy, nullptr);
        }
        // What the manager alone takes to draw one picture of that size.
        {
            void* picBits = nullptr;
            HBITMAP pic = VIZOCreateDib(kWidth, kHeight, 32, &picBits);
            gm->BeginDraw();
            const std::vector<double> ms = bench::TimeRuns(smoke ? 1 : rounds, [&] {
                // The image object is made and destroyed inside the timed body, so its cost counts
                // as part of the drawing.
                CVizoImage image(pic, TRUE);
                gm->DrawImage(image, rect.TopLeft(), CVizoSize(kWidth, kHeight), 1.0, TRUE, CVizoRect());
                image.Destroy();
            });
            gm->EndDraw();
            Row("the manager drawing one such picture", ms, nullptr);
            ::DeleteObject(pic);
        }
    }
    // The manager goes first, while the DC it was bound to and the bitmap in that DC still exist.
    gm.reset();
    engine.reset();
    plain.Close();
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(hbm);
    return 0;
}
