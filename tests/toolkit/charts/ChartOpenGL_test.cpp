// The OpenGL 3D engine: the factory's fallback, its surfaces, the GL calls
// its primitives make (recorded by wrapping a few gl names) and the
// pictures it hands the graphics manager. Drawing needs the system's OpenGL
// (llvmpipe through EGL); without it those tests skip. One suite: the
// libraries load once per process.
#include <gtest/gtest.h>

#include "../../support/PngFiles.h"
#include "../foundation/DrawTestCanvas.h"

#include "Chart3DScenes.h"
#include "ChartGLRecorder.h"
#include "GL.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsStartUp.h"
#include "RecordingGraphicsManager.h"
#include "VizoEngine3DOpenGL.h"
#include "VizoGeometry.h"
#include "WinGdi.h"
#include "WindowSystem.h"
#include "Wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kGlModuleNames[] = {"wglGetProcAddress", "wglCreateContext", "wglMakeCurrent", "wglDeleteContext", "glShadeModel",
                              "glClearColor", "glClearDepth", "glClear", "glEnable", "glDisable", "glIsEnabled", "glDepthFunc",
                              "glHint", "glAlphaFunc", "glBlendFunc", "glViewport", "glMatrixMode", "glLoadIdentity", "glTranslatef",
                              "glTranslated", "glScaled", "glDrawBuffer", "glReadBuffer", "glPixelStorei", "glReadPixels",
                              "glLineWidth", "glBegin", "glEnd", "glColor4d", "glVertex3d", "glNormal3d", "glNormal3dv",
                              "glPolygonMode", "glPolygonOffset", "glFlush", "glFinish"};

class ChartOpenGL : public ::testing::Test {
protected:
    void TearDown() override
    {
        PlatformOpenGLFailProbe(false);
        PlatformRegisterOpenGLProcs();
        CVizoEngine3DOpenGL::FreeOpenGL();
        GlLog::Calls().clear();
        PlatformDestroyThreadWindows();
    }
    static bool Available() { return PlatformOpenGLAvailable(); }
    static void Record() { GlLog::Install(); }
};

// The protected surface, for a look.
struct OpenGLEngineView : CVizoEngine3DOpenGL {
    using CVizoEngine3DOpenGL::m_hBitmap;
    using CVizoEngine3DOpenGL::m_hDC;
    using CVizoEngine3DOpenGL::m_hRC;
    using CVizoEngine3DOpenGL::m_pDummyWnd;
};

// Keeps the pixels of every image drawn (0xAARRGGBB, top row first).
struct GlPictureManager : CRecordingGraphicsManager {
    void DrawImage(const CVizoImage& image, const CVizoPoint& pt, const CVizoSize& size, double opacity, BOOL linear,
                   const CVizoRect& src) override
    {
        CRecordingGraphicsManager::DrawImage(image, pt, size, opacity, linear, src);
        DIBSECTION ds{};
        ASSERT_EQ(GetObjectW(image.GetBitmap(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
        width = ds.dsBm.bmWidth;
        height = ds.dsBm.bmHeight;
        destSize = size;
        pixels.assign(static_cast<size_t>(width) * height, 0);
        // Bottom-up rows.
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * width],
                        static_cast<const BYTE*>(ds.dsBm.bmBits) + static_cast<size_t>(height - 1 - y) * ds.dsBm.bmWidthBytes,
                        static_cast<size_t>(width) * 4);
    }
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int width = 0, height = 0;
    CVizoSize destSize;
    std::vector<DWORD> pixels;
};

CVizoPointsArray GlPoints(std::initializer_list<CVizoPoint> pts)
{
    CVizoPointsArray out;
    out.assign(pts.begin(), pts.end());
    return out;
}

} // namespace

TEST_F(ChartOpenGL, FactoryFallsBackToSoftwareWhenAnythingIsMissing)
{
    struct Case {
        const char* what;
        int type;
        std::vector<const char*> removed; // "*": the whole module
        bool failProbe;
        bool opengl;
    };
    const Case cases[] = {
        {"type 0", 0, {}, false, false},
        {"type 7", 7, {}, false, false},
        {"OpenGL", 1, {}, false, true},
        {"no module", 1, {"*"}, false, false},
        {"no wglGetProcAddress", 1, {"wglGetProcAddress"}, false, false},
        {"a gl name missing", 1, {"glPolygonOffset"}, false, false},
        {"the libraries fail to load", 1, {}, true, false},
    };
    for (const Case& c : cases) {
        for (BOOL window : {TRUE, FALSE}) {
            SCOPED_TRACE(std::string(c.what) + (window ? ", window" : ", memory"));
            if (c.opengl && !Available()) continue;
            for (const char* name : c.removed) {
                if (std::strcmp(name, "*") == 0)
                    for (const char* n : kGlModuleNames) PlatformUnregisterProc(L"opengl32.dll", n);
                else
                    PlatformUnregisterProc(L"opengl32.dll", name);
            }
            PlatformOpenGLFailProbe(c.failProbe);
            CVizoEngine3D* pEngine = CVizoEngine3D::CreateInstance(c.type, window);
            ASSERT_NE(pEngine, nullptr);
            EXPECT_EQ(pEngine->GetRenderingType(), c.opengl ? 1 : 0);
            EXPECT_EQ(pEngine->IsDepthSortRequired(), c.opengl ? FALSE : TRUE);
            EXPECT_TRUE(pEngine->IsInitialized());
            if (c.opengl) EXPECT_EQ(pEngine->GetWindowMode(), window);
            delete pEngine;
            TearDown();
        }
    }
}

TEST_F(ChartOpenGL, WithoutTheLibraryLaterEnginesDoNotTryAgain)
{
    PlatformUnregisterProc(L"opengl32.dll", "wglGetProcAddress");
    CVizoEngine3DOpenGL first;
    EXPECT_FALSE(first.Initialize(TRUE));
    EXPECT_FALSE(first.IsInitialized());
    PlatformRegisterOpenGLProcs();
    CVizoEngine3DOpenGL second;
    EXPECT_FALSE(second.Initialize(FALSE));
    // Reports its kind all the same, and draws as the software engine.
    EXPECT_EQ(second.GetRenderingType(), 1);
    EXPECT_FALSE(second.IsDepthSortRequired());
    CRecordingGraphicsManager gm;
    second.BeginDraw(&gm);
    second.DrawLine(CVizoPoint(0, 0), CVizoPoint(5, 5), CVizoBrush(CVizoColor(1, 0, 0)), 1);
    second.FillPolygon(GlPoints({{0, 0}, {4, 0}, {4, 4}}), CVizoBrush(CVizoColor(1, 0, 0)));
    EXPECT_EQ(gm.Ops("DrawLine").size(), 1u);
    EXPECT_FALSE(gm.Ops("FillRectangle").empty());
}

TEST_F(ChartOpenGL, MemoryModeStartsWithATenByTenBitmapAndModeSwitchesRebuild)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    OpenGLEngineView engine;
    // Not initialised: switching only stores the mode.
    engine.SetWindowMode(TRUE);
    EXPECT_EQ(engine.m_hDC, nullptr);
    engine.SetWindowMode(FALSE);
    EXPECT_FALSE(engine.GetWindowMode());
    EXPECT_EQ(engine.m_hDC, nullptr);

    ASSERT_TRUE(engine.Initialize(FALSE));
    EXPECT_FALSE(engine.GetWindowMode());
    EXPECT_EQ(engine.m_pDummyWnd, nullptr);
    EXPECT_NE(engine.m_hRC, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObjectW(engine.m_hBitmap, sizeof(bm), &bm), 0);
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 10);
    EXPECT_EQ(bm.bmBitsPixel, 32);

    HDC hdc = engine.m_hDC;
    engine.SetWindowMode(FALSE); // the same mode: nothing
    EXPECT_EQ(engine.m_hDC, hdc);
    engine.SetWindowMode(TRUE);
    EXPECT_TRUE(engine.IsInitialized());
    EXPECT_NE(engine.m_pDummyWnd, nullptr);
    EXPECT_EQ(engine.m_hBitmap, nullptr);
    engine.ShutDown();
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(engine.m_pDummyWnd, nullptr);
    EXPECT_EQ(engine.m_hDC, nullptr);
}

TEST_F(ChartOpenGL, AFrameThatCannotBeMadeCurrentShutsDownAndLaterFramesDrawAsSoftware)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    OpenGLEngineView engine;
    ASSERT_TRUE(engine.Initialize(TRUE));
    // The hidden window gone, its DC can no longer take the context.
    ::DestroyWindow(engine.m_pDummyWnd->GetSafeHwnd());
    CRecordingGraphicsManager gm;
    EXPECT_EQ(engine.BeginDraw(&gm), nullptr);
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(engine.GetGraphicsManager(), nullptr);
    engine.DrawLine(CVizoPoint(0, 0), CVizoPoint(5, 5), CVizoBrush(CVizoColor(1, 0, 0)), 1);
    EXPECT_TRUE(gm.calls.empty());
    EXPECT_EQ(engine.BeginDraw(&gm), &gm);
    engine.DrawLine(CVizoPoint(0, 0), CVizoPoint(5, 5), CVizoBrush(CVizoColor(1, 0, 0)), 1);
    engine.EndDraw(CVizoRect(0, 0, 10, 10), &gm);
    EXPECT_EQ(gm.Ops("DrawLine").size(), 1u);
    EXPECT_EQ(engine.GetRenderingType(), 1);
}

TEST_F(ChartOpenGL, TranslucentFillsTurnTheDepthTestOffUnlessKept)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    Record();
    struct Case {
        double opacity;
        BOOL noDepth, keep, opaque;
        bool depthOff;
        const char* alpha;
    };
    const Case cases[] = {
        {1.0, FALSE, FALSE, FALSE, false, "1.0"}, {0.5, FALSE, FALSE, FALSE, true, "0.5"}, {0.5, FALSE, TRUE, FALSE, false, "0.5"},
        {1.0, TRUE, FALSE, FALSE, true, "1.0"},   {1.0, TRUE, TRUE, FALSE, false, "1.0"},  {0.5, FALSE, FALSE, TRUE, false, "1.0"},
    };
    CVizoEngine3DOpenGL engine;
    ASSERT_TRUE(engine.Initialize(FALSE));
    engine.SetDrawRect(CVizoRect(0, 0, 20, 20), 0, 10);
    CRecordingGraphicsManager gm;
    engine.BeginDraw(&gm);
    const std::string depth = GlLog::Hex(GL_DEPTH_TEST), polygon = GlLog::Hex(GL_POLYGON);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opacity << " no depth " << c.noDepth << " keep " << c.keep << " opaque " << c.opaque);
        engine.m_bNoDepthTest = c.noDepth;
        engine.m_bKeepDepthTest = c.keep;
        engine.m_bOpaque = c.opaque;
        GlLog::Calls().clear();
        engine.FillPolygon(GlPoints({{1, 1}, {9, 1}, {9, 9}}), CVizoBrush(CVizoColor(0, 0, 1), c.opacity));
        std::vector<std::string> expected;
        if (c.depthOff) expected.push_back("disable " + depth);
        expected.insert(expected.end(), {"mode " + GlLog::Hex(GL_FILL), "enable " + GlLog::Hex(GL_POLYGON_OFFSET_FILL), "begin " + polygon,
                                         std::string("alpha ") + c.alpha});
        if (c.depthOff) expected.push_back("enable " + depth);
        expected.push_back("disable " + GlLog::Hex(GL_POLYGON_OFFSET_FILL));
        EXPECT_EQ(GlLog::Calls(), expected);
    }
    engine.m_bNoDepthTest = engine.m_bKeepDepthTest = FALSE;

    // Only polygon geometries are drawn.
    GlLog::Calls().clear();
    engine.FillGeometry(CVizoRectangleGeometry(CVizoRect(0, 0, 5, 5)), CVizoBrush(CVizoColor(1, 0, 0)));
    engine.FillGeometry(CVizoEllipseGeometry(CVizoEllipse(CVizoPoint(5, 5), 3, 3)), CVizoBrush(CVizoColor(1, 0, 0)));
    EXPECT_TRUE(GlLog::Calls().empty());
    engine.FillGeometry(CVizoPolygonGeometry(GlPoints({{0, 0}, {5, 0}, {5, 5}})), CVizoBrush(CVizoColor(1, 0, 0)));
    EXPECT_EQ(std::count(GlLog::Calls().begin(), GlLog::Calls().end(), "begin " + polygon), 1);

    // Opaque drawing: lines opaque, side outlines keep their own opacity;
    // a side's fill comes first, its outline second, drawn unsmoothed.
    engine.m_bOpaque = TRUE;
    GlLog::Calls().clear();
    engine.DrawLine(CVizoPoint(0, 0), CVizoPoint(5, 5), CVizoBrush(CVizoColor(1, 0, 0), 0.5), 1);
    EXPECT_EQ(GlLog::Calls(), (std::vector<std::string>{"begin " + GlLog::Hex(GL_LINES), "alpha 1.0"}));
    GlLog::Calls().clear();
    const CVizoPoint a(1, 1), b(9, 1), c(9, 9), d(1, 9);
    engine.DrawSide(a, b, c, d, CVizoBrush(CVizoColor(0, 1, 0), 0.5), CVizoBrush(CVizoColor(0, 0, 0), 0.5), 1);
    EXPECT_EQ(GlLog::Calls(), (std::vector<std::string>{"mode " + GlLog::Hex(GL_FILL), "enable " + GlLog::Hex(GL_POLYGON_OFFSET_FILL),
                                                        "begin " + polygon, "alpha 1.0", "disable " + GlLog::Hex(GL_POLYGON_OFFSET_FILL),
                                                        "disable " + GlLog::Hex(GL_LINE_SMOOTH), "mode " + GlLog::Hex(GL_LINE),
                                                        "begin " + GlLog::Hex(GL_LINE_LOOP), "alpha 0.5", "enable " + GlLog::Hex(GL_LINE_SMOOTH)}));
    // Empty brushes and unset flags draw nothing; nor do points that are not numbers.
    GlLog::Calls().clear();
    engine.DrawSide(a, b, c, d, CVizoBrush(), CVizoBrush(), 1);
    engine.DrawSide(a, b, c, d, CVizoBrush(CVizoColor(0, 1, 0)), CVizoBrush(CVizoColor(0, 0, 0)), 1, FALSE, FALSE);
    engine.DrawSide(a, b, c, CVizoPoint(NAN, 0, 0), CVizoBrush(CVizoColor(0, 1, 0)), CVizoBrush(CVizoColor(0, 0, 0)), 1);
    EXPECT_TRUE(GlLog::Calls().empty());
    engine.EndDraw(CVizoRect(0, 0, 20, 20), &gm);
}

TEST_F(ChartOpenGL, FramesReachTheManagerAsOnePictureInBothModes)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    for (BOOL window : {FALSE, TRUE}) {
        SCOPED_TRACE(window ? "window" : "memory");
        CVizoEngine3DOpenGL engine;
        ASSERT_TRUE(engine.Initialize(window));
        const CVizoRect rect(100, 50, 140, 70);
        engine.SetDrawRect(rect, -5, 5);
        // Before a background colour the surface is cleared to transparent black.
        GlPictureManager gm;
        engine.BeginDraw(&gm);
        engine.EndDraw(rect, nullptr); // the manager kept since BeginDraw
        ASSERT_EQ(gm.Ops("DrawImage").size(), 1u);
        EXPECT_EQ(gm.Ops("DrawImage")[0].points[0], CVizoPoint(100, 50));
        EXPECT_EQ(gm.destSize, CVizoSize(40, 20));
        EXPECT_EQ(gm.At(0, 0), 0u);

        // After it, the cleared surface is opaque.
        engine.SetBackgroundColor(CVizoColor(1, 1, 1));
        engine.BeginDraw(&gm);
        engine.EndDraw(rect, &gm);
        EXPECT_EQ(gm.At(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(engine.BeginDraw(&gm), &gm);
        // The left half of the rectangle's upper half: chart coordinates
        // map the rectangle onto the whole surface, top at the top.
        engine.FillPolygon(GlPoints({{100, 50, 0}, {120, 50, 0}, {120, 60, 0}, {100, 60, 0}}), CVizoBrush(CVizoColor(1, 0, 0)));
        // Nearer (smaller z) opaque faces hide what is drawn after them.
        engine.FillPolygon(GlPoints({{100, 50, -1}, {110, 50, -1}, {110, 55, -1}, {100, 55, -1}}), CVizoBrush(CVizoColor(0, 0, 1)));
        engine.FillPolygon(GlPoints({{100, 50, 2}, {140, 50, 2}, {140, 70, 2}, {100, 70, 2}}), CVizoBrush(CVizoColor(0, 1, 0)));
        engine.EndDraw(rect, &gm);
        ASSERT_EQ(gm.width, 40);
        ASSERT_EQ(gm.height, 20);
        EXPECT_EQ(gm.At(2, 2), 0xFF0000FFu);
        EXPECT_EQ(gm.At(15, 2), 0xFFFF0000u);
        EXPECT_EQ(gm.At(15, 8), 0xFFFF0000u);
        EXPECT_EQ(gm.At(30, 2), 0xFF00FF00u);
        EXPECT_EQ(gm.At(15, 15), 0xFF00FF00u);

        // A new size: a picture of that size.
        engine.SetDrawRect(CVizoRect(0, 0, 30, 10), -5, 5);
        engine.BeginDraw(&gm);
        engine.EndDraw(CVizoRect(0, 0, 30, 10), &gm);
        EXPECT_EQ(gm.width, 30);
        EXPECT_EQ(gm.height, 10);
        EXPECT_EQ(gm.At(29, 9), 0xFFFFFFFFu);

        // No manager given or kept, or no room: nothing.
        const size_t n = gm.calls.size();
        engine.EndDraw(rect, nullptr);
        engine.BeginDraw(&gm);
        engine.EndDraw(CVizoRect(), nullptr);
        engine.BeginDraw(&gm);
        engine.EndDraw(CVizoRect(10, 10, 10, 40), &gm);
        EXPECT_EQ(gm.calls.size(), n);
        EXPECT_EQ(engine.GetGraphicsManager(), nullptr);
    }
}

namespace {

// The box at (15, 15) in memory mode and at (-30, 15) in window mode, its
// flat walls and its three axis edges drawn as 2-pixel coloured lines, side
// by side on a 480 x 240 canvas; each line's screen ends and colour are kept.
struct BoxSceneLine {
    CVizoPoint a, b;
    COLORREF color;
};
std::vector<std::uint32_t> DrawBoxScenes(std::vector<BoxSceneLine>* pLines)
{
    constexpr int kTile = 240;
    const int cx = kTile * 2, cy = kTile;
    CDrawTestCanvas canvas(cx, cy);
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    gm->BindDC(&canvas.Dc(), FALSE);
    EXPECT_TRUE(gm->BeginDraw());
    gm->Clear(CVizoColor(1, 1, 1, 1));
    struct Scene {
        double x, y;
        BOOL window;
    };
    int i = 0;
    for (const Scene& scene : {Scene{15, 15, FALSE}, Scene{-30, 15, TRUE}}) {
        CVizoChartVisualObject chart;
        chart.SetChartType(ChartCategoryColumn3D, 1, FALSE);
        CVizoChartDiagram3D& view = *chart.GetDiagram3D();
        view.SetEngine(CVizoEngine3D::RenderingOpenGL, scene.window);
        EXPECT_EQ(view.GetEngine()->GetRenderingType(), 1);
        view.SetRotation(scene.x, scene.y, 0.5);
        view.SetDepth(0.6);
        // The flat walls, drawn on their own.
        view.m_bThickWalls = FALSE;
        const CVizoRect tile(i * kTile, 0, (i + 1) * kTile, kTile);
        ++i;
        chart.m_rectPlotArea = CVizoRect(tile.left + 20, tile.top + 20, tile.right - 20, tile.bottom - 20);
        view.RecalcLayout(gm.get(), chart.m_rectPlotArea);
        view.GetEngine()->SetBackgroundColor(CVizoColor(0.96, 0.97, 1.0));
        view.BeginDraw(gm.get());
        view.DrawWalls(gm.get());
        const CVizoPointsArray& corners = view.GetScreenCorners();
        for (const auto& [id, color] : {std::pair{2, RGB(200, 0, 0)}, {0, RGB(0, 150, 0)}, {4, RGB(0, 0, 220)}}) {
            const int edge = view.FindEdge(id);
            if (edge < 0) continue;
            const CVizoPoint& a = corners[view.GetEdge(edge).m_nFirst];
            const CVizoPoint& b = corners[view.GetEdge(edge).m_nSecond];
            view.GetEngine()->DrawLine(a, b, CVizoBrush(CVizoColor(color, 1.0)), 2);
            if (pLines != nullptr) pLines->push_back({a, b, color});
        }
        view.EndDraw(view.GetEngine()->GetDrawRect(), gm.get());
    }
    gm->EndDraw();
    gm.reset();
    return canvas.OpaquePixels();
}

} // namespace

// Reference renders from llvmpipe, kept apart from the software engine's
// (golden/opengl/; tests/toolkit/charts/rebaseline-chart-grids.sh).
TEST_F(ChartOpenGL, BoxReferencesOnLlvmpipe)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    VIZOGraphicsStartUp();
    const std::vector<std::uint32_t> actual = DrawBoxScenes(nullptr);
    MatchOrRebaseline(LUMBR_TEST_DIR, "opengl/chart_box_opengl", 480, 240, actual, 12, " (tests/toolkit/charts/rebaseline-chart-grids.sh)");
}

// Along each coloured edge line the line's colour is all there: a line
// drawn along a wall's smoothed edge once lost pixels to it (the two
// rasterise a hair apart in depth) and showed light dots. Across the line
// the colour adds up to its 2-pixel width wherever the smoothing spreads it.
TEST_F(ChartOpenGL, BoxEdgeLinesShowNoLightDots)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    VIZOGraphicsStartUp();
    std::vector<BoxSceneLine> lines;
    const std::vector<std::uint32_t> pixels = DrawBoxScenes(&lines);
    if (const char* dump = std::getenv("LUMBR_DUMP_PNG")) WriteBgraPng(std::string(dump) + "_box.png", 480, 240, pixels);
    ASSERT_GE(lines.size(), 4u);
    auto chroma = [&](int x, int y) {
        if (x < 0 || x >= 480 || y < 0 || y >= 240) return 0;
        const std::uint32_t p = pixels[static_cast<size_t>(y) * 480 + x];
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
        return std::max({r, g, bl}) - std::min({r, g, bl});
    };
    for (const BoxSceneLine& line : lines) {
        const int full = std::max({GetRValue(line.color), GetGValue(line.color), GetBValue(line.color)});
        const BOOL bFlat = std::fabs(line.b.x - line.a.x) >= std::fabs(line.b.y - line.a.y);
        const int n = static_cast<int>(std::hypot(line.b.x - line.a.x, line.b.y - line.a.y));
        int nThin = 0, nSeen = 0;
        // The ends meet other lines and the walls' corners.
        for (int k = n / 10; k <= n - n / 10; ++k) {
            const double t = static_cast<double>(k) / n;
            const int x = static_cast<int>(std::lround(line.a.x + (line.b.x - line.a.x) * t));
            const int y = static_cast<int>(std::lround(line.a.y + (line.b.y - line.a.y) * t));
            double across = 0;
            for (int d = -3; d <= 3; ++d) across += static_cast<double>(bFlat ? chroma(x, y + d) : chroma(x + d, y)) / full;
            ++nSeen;
            nThin += across < 1.5;
        }
        EXPECT_GT(nSeen, 20);
        EXPECT_EQ(nThin, 0) << "of " << nSeen << " places along the line coloured " << std::hex << line.color;
    }
}

// The engine's own primitives from llvmpipe: opaque sides drawn front first
// (the depth buffer keeps the nearer), a translucent side over both, side
// outlines, a polyline and a polygon outline.
TEST_F(ChartOpenGL, PrimitivesReferenceOnLlvmpipe)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    VIZOGraphicsStartUp();
    const int cx = 240, cy = 160;
    CDrawTestCanvas canvas(cx, cy);
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    gm->Clear(CVizoColor(1, 1, 1, 1));
    CVizoEngine3DOpenGL engine;
    ASSERT_TRUE(engine.Initialize(FALSE));
    const CVizoRect rect(0, 0, cx, cy);
    engine.SetDrawRect(rect, -10, 10);
    engine.SetBackgroundColor(CVizoColor(1, 1, 1));
    engine.BeginDraw(gm.get());
    const CVizoBrush outline(CVizoColor(0.1, 0.1, 0.1));
    auto side = [&](double x, double y, double z, const CVizoBrush& fill) {
        engine.DrawSide(CVizoPoint(x, y, z), CVizoPoint(x + 90, y, z), CVizoPoint(x + 90, y + 70, z), CVizoPoint(x, y + 70, z), fill, outline,
                        1);
    };
    side(50, 40, 0, CVizoBrush(CVizoColor(0.2, 0.7, 0.2)));
    side(20, 20, 5, CVizoBrush(CVizoColor(0.8, 0.2, 0.2)));
    side(100, 60, -5, CVizoBrush(CVizoColor(0.2, 0.3, 0.9), 0.5));
    engine.DrawLines(GlPoints({{10, 150, -8}, {60, 120, -8}, {110, 145, -8}, {160, 115, -8}}), CVizoBrush(CVizoColor(0.9, 0.5, 0)), 3);
    engine.DrawPolygon(GlPoints({{180, 20, -8}, {230, 40, -8}, {200, 90, -8}}), CVizoBrush(CVizoColor(0.5, 0, 0.6)), 2);
    engine.EndDraw(rect, gm.get());
    gm->EndDraw();
    gm.reset();
    const std::vector<std::uint32_t> actual = canvas.OpaquePixels();
    MatchOrRebaseline(LUMBR_TEST_DIR, "opengl/engine_primitives_opengl", cx, cy, actual, 12,
                      " (tests/toolkit/charts/rebaseline-chart-grids.sh)");
}

// A surface chart drawn on the OpenGL engine: every fill in the first pass,
// the edges in a second, and one opaque picture of the plot handed to the
// manager where the engine drew, in the plot's colour (not black).
TEST_F(ChartOpenGL, ASurfaceChartFillsInPassOneAndDrawsItsEdgesInPassTwo)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    Record();
    CVizoChartVisualObject chart;
    chart3d_scenes::FillSurface(chart, 3, 3);
    chart.SetRect(CVizoRect(0, 0, 300, 200));
    chart.EnableImageCache(FALSE);
    chart.GetDiagram3D()->m_dwWallFlags = 0;
    auto* engine = new CVizoEngine3DOpenGL;
    ASSERT_TRUE(engine->Initialize(FALSE));
    chart.GetDiagram3D()->AttachEngine(engine, TRUE);
    GlPictureManager gm;
    GlLog::Calls().clear();
    chart.OnDraw(&gm, CVizoRect(), 1);

    const std::vector<std::string>& calls = GlLog::Calls();
    const std::string polygon = "begin " + GlLog::Hex(GL_POLYGON);
    const auto firstFill = std::find(calls.begin(), calls.end(), polygon);
    ASSERT_NE(firstFill, calls.end());
    const auto lastFill = std::find(calls.rbegin(), calls.rend(), polygon).base();
    EXPECT_GE(std::count(firstFill, lastFill, polygon), 8);
    EXPECT_EQ(std::count_if(firstFill, lastFill, [](const std::string& c) { return c.rfind("begin ", 0) == 0 && c != "begin " + GlLog::Hex(GL_POLYGON); }), 0)
        << "no edge among the fills";
    EXPECT_GT(std::count(lastFill, calls.end(), "begin " + GlLog::Hex(GL_LINES)), 0) << "the edges follow";

    const CVizoRect draw = engine->GetDrawRect();
    ASSERT_EQ(gm.Ops("DrawImage").size(), 1u);
    EXPECT_EQ(gm.Ops("DrawImage")[0].points[0], CVizoPoint(draw.left, draw.top));
    EXPECT_EQ(gm.destSize, CVizoSize(draw.Width(), draw.Height()));
    const DWORD corner = gm.At(1, 1);
    EXPECT_EQ(corner >> 24, 0xFFu);
    EXPECT_NE(corner, 0xFF000000u) << "cleared to the plot's colour";
    EXPECT_EQ(engine->GetGraphicsManager(), nullptr) << "the frame ended";
}

// The five 3D kinds drawn through the chart on the OpenGL engine (memory
// mode) from llvmpipe, the same scenes as the software engine's reference.
TEST_F(ChartOpenGL, ColumnBarLineAreaAndSurfaceReferencesOnLlvmpipe)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    VIZOGraphicsStartUp();
    const int cx = chart3d_scenes::kGalleryTileX * 3, cy = chart3d_scenes::kGalleryTileY * 2;
    CDrawTestCanvas canvas(cx, cy);
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    gm->Clear(CVizoColor(1, 1, 1, 1));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        CVizoChartVisualObject chart;
        chart3d_scenes::FillGalleryTile(chart, i);
        chart.GetDiagram3D()->SetEngine(CVizoEngine3D::RenderingOpenGL, FALSE);
        ASSERT_EQ(chart.GetDiagram3D()->GetEngine()->GetRenderingType(), 1);
        chart3d_scenes::DrawGalleryTile(gm.get(), chart, i);
    }
    gm->EndDraw();
    gm.reset();
    const std::vector<std::uint32_t> actual = canvas.OpaquePixels();
    MatchOrRebaseline(LUMBR_TEST_DIR, "opengl/chart_3d_opengl", cx, cy, actual, 12, " (tests/toolkit/charts/rebaseline-chart-grids.sh)");
}

// The column tile on both engines: where the software picture shows a
// column's colour, the OpenGL picture shows no light pixel of the wall
// behind (a smoothed edge's fringe once kept the face from being drawn there).
TEST_F(ChartOpenGL, ColumnEdgesShowNoLightStreaks)
{
    if (!Available()) GTEST_SKIP() << "no OpenGL here";
    VIZOGraphicsStartUp();
    const int cx = chart3d_scenes::kGalleryTileX, cy = chart3d_scenes::kGalleryTileY;
    std::vector<std::uint32_t> pictures[2];
    for (int gl = 0; gl < 2; ++gl) {
        CDrawTestCanvas canvas(cx, cy);
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
        gm->BindDC(&canvas.Dc(), FALSE);
        ASSERT_TRUE(gm->BeginDraw());
        gm->Clear(CVizoColor(1, 1, 1, 1));
        CVizoChartVisualObject chart;
        chart3d_scenes::FillGalleryTile(chart, 0);
        if (gl) chart.GetDiagram3D()->SetEngine(CVizoEngine3D::RenderingOpenGL, FALSE);
        chart3d_scenes::DrawGalleryTile(gm.get(), chart, 0);
        gm->EndDraw();
        gm.reset();
        pictures[gl] = canvas.OpaquePixels();
    }
    auto channels = [](std::uint32_t p, int& lo, int& hi) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        lo = std::min({r, g, b});
        hi = std::max({r, g, b});
    };
    // Inside a column: the software picture shows column colours two pixels
    // either side too (the engines may place a silhouette a pixel apart).
    auto saturated = [&](int x, int y) {
        if (x < 0 || x >= cx || y < 0 || y >= cy) return false;
        int lo = 0, hi = 0;
        channels(pictures[0][static_cast<size_t>(y) * cx + x], lo, hi);
        return hi - lo >= 60;
    };
    int nColumn = 0, nStreak = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            BOOL bInside = TRUE;
            for (int d = -2; d <= 2 && bInside; ++d) bInside = saturated(x + d, y) && saturated(x, y + d);
            if (!bInside) continue;
            ++nColumn;
            int lo = 0, hi = 0;
            channels(pictures[1][static_cast<size_t>(y) * cx + x], lo, hi);
            nStreak += lo > 150 && hi - lo < 40;
        }
    ASSERT_GT(nColumn, 3000);
    EXPECT_LE(nStreak, 2) << "of " << nColumn << " column pixels";
}
