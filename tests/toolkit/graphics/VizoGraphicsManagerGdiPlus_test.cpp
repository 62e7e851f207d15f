// The GDI+ back end drawing into headless memory DCs, read back pixel by
// pixel: passes, lines on pixel centres, arcs, transforms, gradients and
// textures, clips, text, off-screen managers, images and its resources.
#include "VizoGraphicsManagerGdiPlus.h"

#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGraphicsBackEnds.h"
#include "VizoGraphicsStartUp.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include "VizoBitmapColorOps.h"
#include "VizoGdiPlusStartup.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"

#include "AfxWin.h"
#include "../foundation/DrawTestCanvas.h"
#include "Gdiplus.h"
#include "WinGdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The drawing tests' canvas, cleared to zero, and a GDI+ manager drawing into it.
struct Canvas {
    // Must stay the first member: dc is a reference taken from it in the constructor, and members
    // are initialised in the order they are declared.
    CDrawTestCanvas surface;
    int cx, cy;
    CDC& dc;
    // Last, so that it is destroyed first, while the surface and its DC still exist. It is held by
    // pointer so that a test can also release it early, before it deletes a bitmap the manager has
    // painted from.
    std::unique_ptr<CVizoGraphicsManagerGdiPlus> manager;

    Canvas(int w, int h)
        : surface(w, h, 0), cx(w), cy(h), dc(surface.Dc()), manager(std::make_unique<CVizoGraphicsManagerGdiPlus>(&dc, FALSE))
    {
    }
    // A pixel reads as 0xAARRGGBB, which the four helpers below take apart. The surface starts at
    // zero, so an alpha of 0 means that nothing was drawn there.
    std::uint32_t At(int x, int y) const { return surface.At(x, y); }
    int Alpha(int x, int y) const { return At(x, y) >> 24; }
    int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
    int Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
    int Blue(int x, int y) const { return At(x, y) & 0xFF; }
};

const CVizoColor kRed(1, 0, 0), kBlue(0, 0, 1), kGreen(0, 1, 0), kWhite(1, 1, 1);

// Records the bevel size the back end asks the base for.
class CBevelProbe : public CVizoGraphicsManagerGdiPlus {
public:
    using CVizoGraphicsManagerGdiPlus::CVizoGraphicsManagerGdiPlus;
    // Notes the arguments and passes them on, so the bevel is still painted and the pixels can be
    // checked as well.
    void DrawBeveledRectangle(const CVizoRect& rect, const CVizoBrush& brush, int bevelSize, BOOL bDrawBorder) override
    {
        bevel = bevelSize;
        border = bDrawBorder;
        CVizoGraphicsManagerGdiPlus::DrawBeveledRectangle(rect, brush, bevelSize, bDrawBorder);
    }
    // Both start values differ from what the test expects (3 and FALSE), so a call that never
    // arrives is noticed.
    int bevel = -100;
    BOOL border = TRUE;
};

// Has the signature of a graphics manager creator, so it can be registered in place of the GDI
// one. It ignores its arguments and returns a new object that the caller has to delete.
CVizoGraphicsManager* MakeGdiFake(CDC*, BOOL, CVizoGraphicsCreateParams*)
{
    auto* m = new CVizoGraphicsManagerGdiPlus;
    m->SetAlphaFill(FALSE); // a marker: this one stands for GDI
    return m;
}

} // namespace

TEST(GdiPlusManager, PassesStartAntialiasedAndGdiPlusStartsOnce)
{
    Canvas a(10, 10), b(10, 10);
    EXPECT_EQ(a.manager->GetType(), CVizoGraphicsManager::KindGdiPlus);
    EXPECT_EQ(a.manager->GetFeatureMask(), 63);
    EXPECT_TRUE(a.manager->IsSupported());
    EXPECT_EQ(CVizoGdiPlusStartup::GetStartCount(), 1) << "two managers, one start-up";
    EXPECT_TRUE(a.manager->IsAntialiasingEnabled());
    // Constructing a manager with a DC has already begun a pass, and passes do not nest, so a
    // second begin is refused until EndDraw.
    EXPECT_FALSE(a.manager->BeginDraw()) << "a pass is open";
    a.manager->EnableAntialiasing(FALSE);
    EXPECT_FALSE(a.manager->IsAntialiasingEnabled());
    EXPECT_TRUE(a.manager->IsTransformSupported());
    // Nothing was pushed, so there is nothing to restore and the call says so.
    EXPECT_FALSE(a.manager->PopTransform());
    a.manager->EndDraw();
    EXPECT_FALSE(a.manager->IsAntialiasingEnabled());
    EXPECT_TRUE(a.manager->BeginDraw());

    // No pass: nothing is drawn and nothing fails.
    CVizoGraphicsManagerGdiPlus unbound;
    unbound.FillRectangle(CVizoRect(0, 0, 5, 5), CVizoBrush(kRed));
    EXPECT_FALSE(unbound.BeginDraw());
    EXPECT_EQ(unbound.CreateOffScreenManager(CVizoRect(0, 0, 5, 5), nullptr), nullptr);
}

TEST(GdiPlusManager, FactoryFallsBackWhenGdiPlusCannotStart)
{
    std::unique_ptr<CVizoGraphicsManager> gdiPlus(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindGdiPlus, FALSE));
    ASSERT_NE(gdiPlus, nullptr);
    EXPECT_EQ(gdiPlus->GetType(), CVizoGraphicsManager::KindGdiPlus);
    // The manager has to go before GDI+ is shut down below, since GDI+ objects must not be used or
    // released after that.
    gdiPlus.reset();

    // The global clean-up shuts GDI+ down.
    EXPECT_NE(VizoRunGlobalHook(VizoGlobalHook::GdiPlusShutdown, 0), 0);
    // The count drops back to 0, so the next manager has to start GDI+ again, which is where the
    // forced failure takes hold.
    EXPECT_EQ(CVizoGdiPlusStartup::GetStartCount(), 0);
    PlatformGdiplusFailStartups(TRUE);
    // The creator table is shared by the whole process; the old entry is kept so that it can be
    // put back at the end of the test.
    const PFN_VIZO_CREATE_GRAPHICS_MANAGER saved = VIZOSetGraphicsManagerCreator(CVizoGraphicsManager::KindGDI, MakeGdiFake);
    // The second argument decides about falling back: FALSE gives null when GDI+ cannot start,
    // TRUE gives whatever the GDI creator makes.
    EXPECT_EQ(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindGdiPlus, FALSE), nullptr);
    std::unique_ptr<CVizoGraphicsManager> fallback(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindGdiPlus, TRUE));
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(fallback->IsAlphaFill()) << "the GDI creator's manager";
    VIZOSetGraphicsManagerCreator(CVizoGraphicsManager::KindGDI, saved);
    // From here GDI+ may start again; without this the later tests in the same process would get
    // no manager.
    PlatformGdiplusFailStartups(FALSE);
    fallback.reset();
    gdiPlus.reset(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindGdiPlus, FALSE));
    EXPECT_NE(gdiPlus, nullptr) << "started again";
}

TEST(GdiPlusManager, TransformsComposeNewPartsFirst)
{
    Canvas canvas(30, 10);
    CVizoGraphicsManagerGdiPlus& m = *canvas.manager;
    // Sends a point through the current world transform and returns where it would land on the
    // canvas, so the matrix can be checked without drawing.
    auto map = [&](double x, double y) {
        Gdiplus::Matrix world;
        m.GetGraphics()->GetTransform(&world);
        Gdiplus::PointF p(static_cast<float>(x), static_cast<float>(y));
        world.TransformPoints(&p, 1);
        return p;
    };
    m.RotateTransform(90, CVizoPoint(0, 0));
    EXPECT_NEAR(map(1, 0).X, 0, 1e-6);
    // With y pointing down, y = -1 is above the origin, so a positive angle turns
    // counter-clockwise on the screen.
    EXPECT_NEAR(map(1, 0).Y, -1, 1e-6);
    m.ResetTransform();
    m.RotateTransform(90, CVizoPoint(DBL_MAX, DBL_MAX)) ; // the largest double counts as 0
    EXPECT_NEAR(map(1, 0).Y, -1, 1e-6);
    m.ResetTransform();

    m.PushTransform();
    m.TranslateTransform(CVizoSize(10, 0));
    // The scale works on the point first and the earlier translation after it: 1 * 2 + 10 = 12,
    // where the other order would give (1 + 10) * 2 = 22. A centre of (-1, -1) stands for none;
    // taken literally, it would send x = 1 to 3 and the result to 13.
    m.ScaleTransform(CVizoSize(2, 2), CVizoPoint(-1, -1, 0));
    EXPECT_FLOAT_EQ(map(1, 1).X, 12);
    EXPECT_FLOAT_EQ(map(1, 1).Y, 2);
    // Drawn through it: (1, 1)-(2, 2) lands on (12, 2)-(14, 4).
    m.FillRectangle(CVizoRect(1, 1, 2, 2), CVizoBrush(kBlue));
    EXPECT_EQ(canvas.At(12, 2), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(13, 3), 0xFF0000FFu);
    EXPECT_EQ(canvas.Alpha(14, 4), 0);
    EXPECT_EQ(canvas.Alpha(11, 2), 0);
    // Brings back the transform saved by the push, dropping the translation and the scale
    // together. The second pop finds the stack empty.
    EXPECT_TRUE(m.PopTransform());
    EXPECT_FLOAT_EQ(map(1, 1).X, 1);
    EXPECT_FALSE(m.PopTransform());

    CVizoTransformMatrix shift;
    shift.SetMatrix(1, 0, 0, 1, 5, 6);
    m.MultiplyTransform(shift);
    EXPECT_FLOAT_EQ(map(0, 0).X, 5);
    EXPECT_FLOAT_EQ(map(0, 0).Y, 6);
    // Scaling about (1, 1) leaves that point alone, and the earlier shift then adds 5, which makes
    // 6.
    m.ScaleTransform(CVizoSize(2, 2), CVizoPoint(1, 1));
    EXPECT_FLOAT_EQ(map(1, 1).X, 6) << "the centre stays";
}

TEST(GdiPlusManager, AxisLinesRunThroughPixelCentres)
{
    Canvas canvas(60, 12);
    // The coordinates are moved to the middle of their pixels: 10.7 to 10.5, 50.3 to 50.5 and 5.2
    // to 5.5. Left at 5.2, a line one pixel wide would cover 4.7 to 5.7 and smear over rows 4 and
    // 5.
    canvas.manager->DrawLine(CVizoPoint(10.7, 5.2), CVizoPoint(50.3, 5.2), CVizoBrush(kRed));
    // From (10.5, 5.5) to (50.5, 5.5): row 5 only, half of the end pixels.
    EXPECT_EQ(canvas.At(30, 5), 0xFFFF0000u);
    EXPECT_EQ(canvas.Alpha(30, 4), 0);
    EXPECT_EQ(canvas.Alpha(30, 6), 0);
    EXPECT_EQ(canvas.Alpha(11, 5), 255);
    EXPECT_EQ(canvas.Alpha(49, 5), 255);
    // The line starts at 10.5, so it covers only half of pixel 10, and half of 255 is about 128.
    // The same holds for pixel 50 at the other end.
    EXPECT_NEAR(canvas.Alpha(10, 5), 128, 2);
    EXPECT_NEAR(canvas.Alpha(50, 5), 128, 2);
    EXPECT_EQ(canvas.Alpha(51, 5), 0);

    // A slanted line is not moved: it covers pixels partly.
    Canvas slanted(20, 20);
    slanted.manager->DrawLine(CVizoPoint(2, 2), CVizoPoint(18, 10), CVizoBrush(kRed));
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            partial += slanted.Alpha(x, y) > 0 && slanted.Alpha(x, y) < 255;
    EXPECT_GT(partial, 10);
}

TEST(GdiPlusManager, ArcsTurnAsTheInterfaceSays)
{
    // Centre (20, 20), radius 15: probes in the four quadrants.
    struct CASE {
        double start, finish;
        BOOL clockwise;
        bool topRight, topLeft, bottomLeft, bottomRight;
    };
    // Angles are in degrees from the right end of the ellipse and grow counter-clockwise; the flag
    // picks which way to go from start to finish. 30 and 390 are the same direction, so the sweep
    // is zero and not a full circle.
    const CASE cases[] = {
        {0, 90, FALSE, true, false, false, false},   // a quarter counter-clockwise
        {0, 90, TRUE, false, true, true, true},      // three quarters clockwise
        {30, 390, FALSE, false, false, false, false}, // nothing
    };
    for (const CASE& c : cases) {
        Canvas canvas(40, 40);
        canvas.manager->DrawArc(CVizoEllipse(CVizoPoint(20, 20), 15, 15), c.start, c.finish, c.clockwise, CVizoBrush(kBlue), 2.0);
        const int d = 11; // 15 / sqrt(2), rounded
        EXPECT_EQ(canvas.Alpha(20 + d, 20 - d) > 0, c.topRight) << c.start << " " << c.finish << " " << c.clockwise;
        // The extra 1 mirrors the pixel, not just the coordinate: pixel 31 covers 31 to 32, and
        // its mirror image about 20 covers 8 to 9, which is pixel 8.
        EXPECT_EQ(canvas.Alpha(20 - d - 1, 20 - d) > 0, c.topLeft) << c.start << " " << c.finish << " " << c.clockwise;
        EXPECT_EQ(canvas.Alpha(20 - d - 1, 20 + d) > 0, c.bottomLeft) << c.start << " " << c.finish << " " << c.clockwise;
        EXPECT_EQ(canvas.Alpha(20 + d, 20 + d) > 0, c.bottomRight) << c.start << " " << c.finish << " " << c.clockwise;
    }
    // Between points: from the right end to the top end, counter-clockwise.
    Canvas canvas(40, 40);
    // Both points lie on the circle of radius 15 about (20, 20). The short arc passes (31, 9) at
    // the upper right; the long one would go round by the lower left, where the second probe must
    // stay empty.
    canvas.manager->DrawArcBetweenPoints(CVizoPoint(35, 20), CVizoPoint(20, 5), CVizoSize(15, 15), FALSE, FALSE, CVizoBrush(kBlue), 2.0);
    EXPECT_GT(canvas.Alpha(31, 9), 0);
    EXPECT_EQ(canvas.Alpha(9, 31), 0);
}

TEST(GdiPlusManager, ClearPaintsTheColourOrTheWindowColour)
{
    Canvas canvas(4, 4);
    // A fully transparent colour is not painted as such: it asks for the system's window colour,
    // and the result is opaque.
    canvas.manager->Clear(CVizoColor(0, 0, 0, 0));
    const COLORREF window = VIZOGetGlobalData().m_clrWindow;
    // COLORREF keeps red in its lowest byte, while the surface has blue there, so the channels are
    // put together again in the other order.
    EXPECT_EQ(canvas.At(1, 1), 0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window));
    canvas.manager->Clear(kGreen);
    EXPECT_EQ(canvas.At(3, 3), 0xFF00FF00u);
}

TEST(GdiPlusManager, GradientsAndTexturesFitTheShape)
{
    // Each case: brush, probe point, expected colour there (within 40).
    struct CASE {
        const char* name;
        CVizoBrush brush;
        int x, y;
        CVizoColor expected;
    };
    // The table pins down which end gets the first colour: the bottom for type 1, the left for
    // type 2, the middle for type 5 and the corners for type 8. Swapping the two colours in a
    // brush would break these cases.
    const CASE cases[] = {
        {"type 1 top", CVizoBrush(kRed, kBlue, 1), 20, 0, kBlue},
        {"type 1 bottom", CVizoBrush(kRed, kBlue, 1), 20, 39, kRed},
        {"type 2 left", CVizoBrush(kRed, kBlue, 2), 0, 20, kRed},
        {"type 2 right", CVizoBrush(kRed, kBlue, 2), 39, 20, kBlue},
        {"type 5 middle", CVizoBrush(kRed, kBlue, 5), 20, 20, kRed},
        {"type 5 top", CVizoBrush(kRed, kBlue, 5), 20, 0, kBlue},
        {"type 8 centre", CVizoBrush(kRed, kBlue, 8), 20, 20, kBlue},
        {"type 8 corner", CVizoBrush(kRed, kBlue, 8), 1, 1, kRed},
        {"type 12 upper left", CVizoBrush(kRed, kBlue, 12), 6, 6, kBlue},
    };
    for (const CASE& c : cases) {
        Canvas canvas(40, 40);
        canvas.manager->FillRectangle(CVizoRect(0, 0, 40, 40), c.brush);
        // The tolerance leaves room for probes that are not quite at the end of the ramp: the
        // middle of pixel 0 is already 0.5 into 40, about 3 levels of 255.
        EXPECT_NEAR(canvas.Red(c.x, c.y), c.expected.red * 255, 40) << c.name;
        EXPECT_NEAR(canvas.Blue(c.x, c.y), c.expected.blue * 255, 40) << c.name;
        EXPECT_EQ(canvas.Alpha(c.x, c.y), 255) << c.name;
    }

    // Stops with absolute points: red at x 10, green at 30, clamped beyond.
    Canvas stops(40, 4);
    CVizoBrush ramp;
    ramp.SetLinearGradient({CVizoBrushGradientStop(kRed, 0), CVizoBrushGradientStop(kGreen, 1)}, CVizoPoint(10, 0, 1), CVizoPoint(30, 0, 1),
                           {}, CVizoBrush::ExtendClamp);
    stops.manager->FillRectangle(CVizoRect(0, 0, 40, 4), ramp);
    // The ramp is 20 pixels long from x = 10, so the middle of pixel 10 is 0.5 / 20 = 2.5 % along,
    // with red still near 249. The middle of pixel 20 is 52.5 % along, which leaves red at about
    // 121.
    EXPECT_GT(stops.Red(10, 1), 230);
    EXPECT_GT(stops.Green(29, 1), 220);
    EXPECT_NEAR(stops.Red(20, 1), 128, 20);

    // A pie's gradient spans the gradient rectangle, not the shape.
    Canvas pie(40, 40);
    // Without these bounds the ramp would run over the shape alone, from 20 to 40, and pixel 21
    // would be almost pure red (about 236). Over 0 to 40 it is 21.5 / 40 along, which gives about
    // 118.
    pie.manager->SetGradientBounds(CVizoRect(0, 0, 40, 40));
    pie.manager->FillRectangle(CVizoRect(20, 0, 40, 40), CVizoBrush(kRed, kBlue, 2));
    EXPECT_NEAR(pie.Blue(39, 20), 255, 20);
    EXPECT_NEAR(pie.Red(21, 20), 128, 20) << "the middle of the whole span";

    // A texture tiles from the shape's corner.
    void* bits = nullptr;
    // The negative height asks for a top-down bitmap. It has one row of two pixels, red then blue.
    HBITMAP tile = VIZOCreateDib(2, -1, 32, &bits);
    static_cast<std::uint32_t*>(bits)[0] = 0xFFFF0000u;
    static_cast<std::uint32_t*>(bits)[1] = 0xFF0000FFu;
    CVizoBrush texture;
    texture.SetImage(CVizoImage(tile, FALSE));
    Canvas tiled(10, 3);
    // Starting at x = 3 tells the two possible origins apart: tiled from the canvas corner, pixel
    // 3 would be blue, since odd columns are; tiled from the shape, it is red.
    tiled.manager->FillRectangle(CVizoRect(3, 0, 9, 3), texture);
    EXPECT_EQ(tiled.At(3, 1), 0xFFFF0000u);
    EXPECT_EQ(tiled.At(4, 1), 0xFF0000FFu);
    EXPECT_EQ(tiled.At(5, 1), 0xFFFF0000u);
    EXPECT_EQ(tiled.Alpha(2, 1), 0);
    // The manager goes before the bitmap it has painted from. The test made the tile, so it also
    // deletes it.
    tiled.manager.reset();
    DeleteObject(tile);
}

TEST(GdiPlusManager, BevelBrushesOwnThreeBrushesAndBevelBy3)
{
    Canvas canvas(60, 40);
    // Draws into the same DC as the canvas's own manager, so its output can be read through the
    // canvas.
    CBevelProbe probe(&canvas.dc, FALSE);
    CVizoBrush bevel(CVizoColor(0.2, 0.4, 0.8), CVizoColor(), CVizoBrush::Bevel);
    probe.FillRectangle(CVizoRect(0, 0, 30, 30), bevel);
    EXPECT_EQ(probe.bevel, 3);
    EXPECT_FALSE(probe.border);
    ASSERT_NE(probe.CreateBrush(bevel), nullptr);
    EXPECT_NE(bevel.GetNative2(), nullptr);
    EXPECT_NE(bevel.GetNative3(), nullptr);
    // Destroying clears the native objects and the owner, which leaves the brush free to be made
    // again, by this manager or another one.
    probe.DestroyBrush(bevel);
    EXPECT_EQ(bevel.GetNative(), nullptr);
    EXPECT_EQ(bevel.GetNative3(), nullptr);
    EXPECT_EQ(bevel.GetOwner(), nullptr);

    // A bevelled ellipse: the rim and the face are both painted.
    probe.FillEllipse(CVizoEllipse(CVizoPoint(20, 20), 15, 15), bevel);
    EXPECT_EQ(canvas.Alpha(20, 20), 255);
    // The middle of pixel row 6 is 13.5 above the centre, between the radius of 15 and the inner
    // edge 3 further in, so this probe is on the rim.
    EXPECT_EQ(canvas.Alpha(20, 6), 255);

    // Changing the opacity rebuilds the native brush.
    CVizoBrush solid(kRed);
    probe.FillRectangle(CVizoRect(40, 36, 44, 40), solid);
    EXPECT_EQ(canvas.Alpha(42, 38), 255);
    solid.SetOpacity(0.5);
    // Setting the opacity does not drop the native brush at once; the next fill notices the change
    // and replaces it, as the half alpha (0.5 * 255 = 127.5) shows.
    EXPECT_NE(solid.GetNative(), nullptr);
    probe.FillRectangle(CVizoRect(50, 36, 54, 40), solid);
    EXPECT_NEAR(canvas.Alpha(52, 38), 127, 1);

    // A brush whose native object another manager made draws nothing here.
    Canvas other(4, 4);
    // The brush still belongs to the probe, whose fill above made its native object.
    other.manager->FillRectangle(CVizoRect(0, 0, 4, 4), solid);
    EXPECT_EQ(other.Alpha(1, 1), 0);
}

TEST(GdiPlusManager, ClipsCombineByMode)
{
    // Clip A = x 0..10 first, then B = x 6..16 with the mode: probes in A
    // only, both, B only.
    struct CASE {
        int mode;
        bool a, both, b;
    };
    // B is combined with the clip already set: intersect keeps x 6 to 10, xor leaves exactly that
    // part out, diff keeps A without B, and replace forgets A.
    const CASE cases[] = {
        {CVizoGraphicsManager::ClipIntersect, false, true, false},
        {CVizoGraphicsManager::ClipUnion, true, true, true},
        {CVizoGraphicsManager::ClipXor, true, false, true},
        {CVizoGraphicsManager::ClipDiff, true, false, false},
        {CVizoGraphicsManager::ClipReplace, false, true, true},
    };
    for (const CASE& c : cases) {
        Canvas canvas(20, 4);
        canvas.manager->SetClipRect(CVizoRect(0, 0, 10, 4), CVizoGraphicsManager::ClipReplace);
        canvas.manager->SetClipArea(CVizoRectangleGeometry(CVizoRect(6, 0, 16, 4)), c.mode);
        canvas.manager->FillRectangle(CVizoRect(0, 0, 20, 4), CVizoBrush(kRed));
        EXPECT_EQ(canvas.Alpha(3, 1) == 255, c.a) << c.mode;
        EXPECT_EQ(canvas.Alpha(8, 1) == 255, c.both) << c.mode;
        EXPECT_EQ(canvas.Alpha(13, 1) == 255, c.b) << c.mode;
        // Pixel 18 lies outside both A and B, so no mode may let it be painted, although the fill
        // covers it.
        EXPECT_EQ(canvas.Alpha(18, 1), 0) << c.mode;
        canvas.manager->ReleaseClipArea();
        canvas.manager->FillRectangle(CVizoRect(18, 0, 20, 4), CVizoBrush(kRed));
        EXPECT_EQ(canvas.Alpha(18, 1), 255) << "released";
    }
}

TEST(GdiPlusManager, CombinedGeometriesFillAndClipButHaveNoOutline)
{
    Canvas canvas(30, 30);
    CVizoRectangleGeometry a(CVizoRect(0, 0, 20, 20)), b(CVizoRect(10, 10, 30, 30));
    CVizoComplexGeometry combined;
    // Mode 1 gives the intersection, here (10, 10) to (20, 20), as the bounding box shows.
    canvas.manager->CombineGeometry(combined, a, b, 1);
    const CVizoRect box = canvas.manager->GetGeometryBoundingRect(combined);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 20);
    canvas.manager->DrawGeometry(combined, CVizoBrush(kRed), 3.0);
    // The probe is on the left edge of the combined area, where an outline 3 wide would have to
    // show.
    EXPECT_EQ(canvas.Alpha(10, 15), 0) << "no outline";
    canvas.manager->FillGeometry(combined, CVizoBrush(kRed));
    EXPECT_EQ(canvas.At(15, 15), 0xFFFF0000u);
    EXPECT_EQ(canvas.Alpha(5, 5), 0);

    // A path whose arc segment has a zero radius ends there.
    CVizoComplexGeometry path(CVizoPoint(2, 25), FALSE);
    path.AddLine(CVizoPoint(12, 25));
    path.AddArc(CVizoPoint(20, 25), 0, 0, FALSE, FALSE);
    path.AddLine(CVizoPoint(28, 25));
    Canvas walk(30, 30);
    walk.manager->DrawGeometry(path, CVizoBrush(kBlue), 2.0);
    EXPECT_GT(walk.Alpha(6, 25), 0);
    // The last line, from 20 to 28, comes after the arc and is lost with it; the first one, from 2
    // to 12, is still drawn.
    EXPECT_EQ(walk.Alpha(24, 25), 0);
}

TEST(GdiPlusManager, TextAlignsRotatesAndMeasures)
{
    CVizoTextFormat format(L"Arial", 14);
    Canvas canvas(120, 40);
    CVizoGraphicsManagerGdiPlus& m = *canvas.manager;
    const CVizoSize size = m.GetTextSize(L"Wide", format);
    EXPECT_GT(size.cx, 20);
    EXPECT_GT(size.cy, 10);
    EXPECT_EQ(m.GetTextSize(L"", format).cx, 0);
    format.SetWordWrap(TRUE);
    EXPECT_EQ(m.GetTextSize(L"Wide", format, 0).cx, 0) << "wrapping with no width";
    // One and a half word widths cannot hold two words, so each word gets its own line: three
    // lines, more than 2.5 times the height of one.
    EXPECT_GT(m.GetTextSize(L"Wide Wide Wide", format, size.cx * 1.5).cy, size.cy * 2.5);
    format.SetWordWrap(FALSE);
    format.SetDrawingAngle(90);
    const CVizoSize turned = m.GetTextSize(L"Wide", format);
    // At 90 degrees the reported box is that of the turned text, so width and height change
    // places. The last argument TRUE, used below, asks for the size before turning.
    EXPECT_NEAR(turned.cx, size.cy, 0.01);
    EXPECT_NEAR(turned.cy, size.cx, 0.01);
    EXPECT_NEAR(m.GetTextSize(L"Wide", format, 0, TRUE).cx, size.cx, 0.01);
    format.SetDrawingAngle(0);

    // Counts the touched pixels in the columns from up to, but not including, to. That is enough
    // to tell on which side the text stands without depending on the shape of its letters.
    auto inkX = [&](int from, int to) {
        int n = 0;
        for (int y = 0; y < canvas.cy; ++y)
            for (int x = from; x < to; ++x)
                n += canvas.Alpha(x, y) > 0;
        return n;
    };
    format.SetTextAlignment(CVizoTextFormat::AlignTrailing);
    m.DrawText(L"Wide", CVizoRect(0, 0, 120, 40), format, CVizoBrush(CVizoColor(0, 0, 0)));
    EXPECT_GT(inkX(80, 120), 0);
    EXPECT_EQ(inkX(0, 60), 0);

    // Turned a quarter about its anchor (the centre here): the text stands
    // upright around the same point.
    Canvas up(60, 60);
    CVizoTextFormat upright(L"Arial", 14);
    upright.SetTextAlignment(CVizoTextFormat::AlignCenter);
    upright.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    upright.SetDrawingAngle(90);
    up.manager->DrawText(L"Wide", CVizoRect(0, 20, 60, 40), upright, CVizoBrush(CVizoColor(0, 0, 0)));
    // The bounds start inside out, so the first inked pixel sets all four. If nothing is drawn,
    // both differences stay at -60 and the comparison below fails.
    int left = 60, right = 0, top = 60, bottom = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (up.Alpha(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(bottom - top, right - left) << "upright";
    // The tolerance is needed because the ink does not fill its line box evenly, so its middle is
    // not exactly the middle of the text.
    EXPECT_NEAR((left + right) / 2.0, 30, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 30, 3);
}

TEST(GdiPlusManager, OffScreenManagersStartBlackAndTakeTheParentsPixels)
{
    Canvas canvas(20, 20);
    canvas.manager->Clear(kRed);
    CVizoImage image;
    // The area reaches past the canvas, which ends at x = 20. Columns 0 to 4 of the new bitmap
    // therefore have red parent pixels under them, and columns 5 to 9 have none.
    std::unique_ptr<CVizoGraphicsManager> off(canvas.manager->CreateOffScreenManager(CVizoRect(15, 10, 25, 20), &image));
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->GetParentManager(), canvas.manager.get());
    // Coordinates are those of the off-screen bitmap, with (0, 0) at its own corner, not at (15,
    // 10).
    off->FillRectangle(CVizoRect(0, 0, 2, 10), CVizoBrush(kBlue));
    // The image outlives the manager that drew it: its native bitmap belongs to the parent, which
    // is still alive when the image is read and drawn below.
    off.reset();
    ASSERT_NE(image.GetNative(), nullptr);
    EXPECT_EQ(image.GetOwner(), canvas.manager.get());
    const CVizoSize size = image.GetSize(canvas.manager.get());
    EXPECT_EQ(size.cx, 10);
    EXPECT_EQ(size.cy, 10);
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(image.GetNative());
    Gdiplus::Color c;
    bitmap->GetPixel(0, 5, &c);
    EXPECT_EQ(c.GetValue(), 0xFF0000FFu) << "drawn";
    bitmap->GetPixel(3, 5, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u) << "the parent's pixels";
    bitmap->GetPixel(7, 5, &c);
    EXPECT_EQ(c.GetValue(), 0xFF000000u) << "beyond the parent: the black start";

    // Drawing it back, and copying a part of it.
    canvas.manager->DrawImage(image, CVizoPoint(0, 0));
    EXPECT_EQ(canvas.At(0, 5), 0xFF0000FFu);
    CVizoImage part;
    // The part outside the image is cut off, so -5 to 2 leaves a width of 2. A rectangle that
    // misses the 10 by 10 image altogether is refused.
    EXPECT_TRUE(canvas.manager->CopyImage(image, part, CVizoRect(-5, 0, 2, 4)));
    EXPECT_EQ(part.GetSize(canvas.manager.get()).cx, 2);
    EXPECT_FALSE(canvas.manager->CopyImage(image, part, CVizoRect(20, 20, 30, 30)));
    EXPECT_EQ(canvas.manager->CreateOffScreenManager(CVizoRect(5, 5, 5, 9), &image), nullptr) << "empty";
}

TEST(GdiPlusManager, ImagesScaleFadeAndKeepTheirAlphaChoice)
{
    void* bits = nullptr;
    HBITMAP pair = VIZOCreateDib(2, -1, 32, &bits);
    static_cast<std::uint32_t*>(bits)[0] = 0xFF000000u;
    static_cast<std::uint32_t*>(bits)[1] = 0x00000000u; // transparent
    {
        // Nearest neighbour keeps hard edges; the transparent half stays so.
        Canvas canvas(8, 2);
        canvas.manager->Clear(kWhite);
        const CVizoImage image(pair, FALSE);
        // Each of the two source pixels becomes four columns, so the hard edge lies between
        // columns 3 and 4. A smoothing stretch would blend the two there.
        canvas.manager->DrawImage(image, CVizoPoint(0, 0), CVizoSize(8, 2), 1.0, FALSE);
        EXPECT_EQ(canvas.At(3, 0), 0xFF000000u);
        EXPECT_EQ(canvas.At(4, 0), 0xFFFFFFFFu);
        // Half opacity over white: grey.
        canvas.manager->Clear(kWhite);
        canvas.manager->DrawImage(image, CVizoPoint(0, 0), CVizoSize(8, 2), 0.5, FALSE);
        EXPECT_NEAR(canvas.Red(1, 0), 128, 2);
        // A source rectangle: only the black pixel, stretched.
        canvas.manager->Clear(kWhite);
        canvas.manager->DrawImage(image, CVizoPoint(0, 0), CVizoSize(8, 2), 1.0, FALSE, CVizoRect(0, 0, 1, 1));
        EXPECT_EQ(canvas.At(7, 1), 0xFF000000u);
        // Told to ignore alpha: the bitmap is copied as opaque.
        canvas.manager->Clear(kWhite);
        // The second pixel has the value 0, which is black once its alpha is ignored, so columns 4
        // to 7 turn black instead of showing the white below.
        const CVizoImage opaque(pair, TRUE);
        canvas.manager->DrawImage(opaque, CVizoPoint(0, 0), CVizoSize(8, 2), 1.0, FALSE);
        EXPECT_EQ(canvas.At(6, 0), 0xFF000000u);
    }
    // The block above has ended, so the images and the manager that used this bitmap are gone
    // before it is deleted.
    DeleteObject(pair);
}

TEST(GdiPlusManager, ShadowModeMovesShapesAndPaintsTheShadowBrush)
{
    Canvas canvas(20, 20);
    canvas.manager->SetShadowMode(TRUE, RGB(0, 0, 0), 0);
    canvas.manager->SetShadowOffset(TRUE, CVizoPoint(2, 2));
    // With the offset the rectangle lands on 4 to 10: pixel 3 stays empty, and 4 and 9 are painted
    // in the shadow's black, not in the brush's red.
    canvas.manager->FillRectangle(CVizoRect(2, 2, 8, 8), CVizoBrush(kRed));
    canvas.manager->SetShadowMode(FALSE);
    EXPECT_EQ(canvas.Alpha(3, 3), 0);
    EXPECT_EQ(canvas.At(9, 9), 0xFF000000u);
    EXPECT_EQ(canvas.At(4, 4), 0xFF000000u);

    // A polygon's shadow moves whole (every point, curve or straight), and
    // the polygon is built again without the offset afterwards.
    CVizoPointsArray square;
    for (const CVizoPoint& p : {CVizoPoint(10, 10), CVizoPoint(16, 10), CVizoPoint(16, 16), CVizoPoint(10, 16)})
        square.Add(p);
    CVizoPolygonGeometry polygon(square);
    Canvas shadowed(20, 20);
    shadowed.manager->SetShadowMode(TRUE, RGB(0, 0, 0), 0);
    shadowed.manager->SetShadowOffset(TRUE, CVizoPoint(2, 2));
    shadowed.manager->FillGeometry(polygon, CVizoBrush(kRed));
    shadowed.manager->SetShadowMode(FALSE);
    // The square 10 to 16 moves to 12 to 18, so 17 is covered and 11 is not. With the mode off
    // again, 11 is covered by the red fill below.
    EXPECT_EQ(shadowed.At(17, 17), 0xFF000000u);
    EXPECT_EQ(shadowed.Alpha(11, 11), 0);
    shadowed.manager->FillGeometry(polygon, CVizoBrush(kRed));
    EXPECT_EQ(shadowed.At(11, 11), 0xFFFF0000u);
}

TEST(GdiPlusManager, GeometriesBecomePathsOfEveryKind)
{
    // Each kind filled red; a probe inside and one outside.
    CVizoPointsArray triangle;
    for (const CVizoPoint& p : {CVizoPoint(2, 2), CVizoPoint(28, 2), CVizoPoint(2, 28)})
        triangle.Add(p);
    CVizoPointsArray curve; // one cubic bulging to the right of x = 15
    for (const CVizoPoint& p : {CVizoPoint(15, 2), CVizoPoint(35, 2), CVizoPoint(35, 28), CVizoPoint(15, 28)})
        curve.Add(p);
    CVizoPolygonGeometry polygon(triangle);
    CVizoPolygonGeometry bulge(curve, TRUE, TRUE);
    CVizoSplineGeometry spline;
    spline.SetPoints(curve, CVizoSplineGeometry::SplineChord, TRUE);
    CVizoEllipseGeometry ellipse(CVizoEllipse(CVizoPoint(15, 15), 10, 5));
    CVizoRoundedRectangleGeometry rounded(CVizoRoundedRect(CVizoRect(2, 2, 28, 28), 8, 8));
    CVizoComplexGeometry arc(CVizoPoint(5, 15), TRUE); // a half disc above y = 15
    arc.AddArc(CVizoPoint(25, 15), 10, 10, TRUE, FALSE);
    CVizoGeometryGroup group;
    CVizoRectangleGeometry left(CVizoRect(0, 0, 10, 30)), right(CVizoRect(20, 0, 30, 30));
    group.AddGeometry(&left);
    group.AddGeometry(&right);
    struct CASE {
        const char* name;
        const CVizoGeometry* geometry;
        int inX, inY, outX, outY;
    };
    // The outside probes are picked to catch a wrong shape, not just a missing one: (2, 2) is the
    // cut corner of the rounded rectangle, (15, 20) the missing lower half of the disc, and (15,
    // 15) the gap between the two rectangles of the group.
    const CASE cases[] = {
        {"polygon", &polygon, 5, 5, 25, 25},     {"curve", &bulge, 25, 15, 10, 15},   {"spline", &spline, 17, 15, 5, 5},
        {"ellipse", &ellipse, 15, 17, 15, 22},   {"rounded", &rounded, 15, 3, 2, 2},  {"arc", &arc, 15, 8, 15, 20},
        {"group", &group, 25, 15, 15, 15},
    };
    for (const CASE& c : cases) {
        Canvas canvas(40, 30);
        canvas.manager->FillGeometry(*c.geometry, CVizoBrush(kRed));
        EXPECT_EQ(canvas.Alpha(c.inX, c.inY), 255) << c.name;
        EXPECT_EQ(canvas.Alpha(c.outX, c.outY), 0) << c.name;
    }

    // Non-finite points make an empty path, not a crash.
    CVizoPointsArray bad;
    bad.Add(CVizoPoint(1, 1));
    bad.Add(CVizoPoint(std::nan(""), 5));
    // 1e308 is finite as a double but too large for the single-precision coordinates GDI+ takes,
    // so it has to be caught as well as the NaN.
    bad.Add(CVizoPoint(5, 1e308));
    CVizoPolygonGeometry broken(bad);
    Canvas canvas(10, 10);
    canvas.manager->FillGeometry(broken, CVizoBrush(kRed));
    canvas.manager->DrawGeometry(broken, CVizoBrush(kRed));
    EXPECT_EQ(canvas.Alpha(2, 2), 0);
}

TEST(GdiPlusManager, PensTakeTheStrokeStyleAndLinesStayApart)
{
    // Dashes of 2 and 1 pen widths with a pen 2 wide: 4 on, 2 off.
    CVizoStrokeStyle dashes;
    dashes.SetDashes({2.0f, 1.0f});
    Canvas canvas(24, 6);
    canvas.manager->DrawLine(CVizoPoint(0, 2), CVizoPoint(24, 2), CVizoBrush(kRed), 2.0, &dashes);
    // Snapped to run from x 0.5: dashes over 0.5..4.5, 6.5..10.5 ...
    for (int x = 0; x < 23; ++x) {
        // The pattern repeats every 6 pixels. Pixels 1 to 3 lie wholly in a dash and pixel 5
        // wholly in a gap; 0 and 4 are only half covered, so they are not checked.
        if (x % 6 >= 1 && x % 6 <= 3) {
            EXPECT_EQ(canvas.Alpha(x, 2), 255) << x;
        }
        if (x % 6 == 5) {
            EXPECT_EQ(canvas.Alpha(x, 2), 0) << x;
        }
    }

    // Thick segments are separate lines: no join fills the corner.
    CVizoPointsArray corner;
    for (const CVizoPoint& p : {CVizoPoint(5, 25), CVizoPoint(25, 25), CVizoPoint(25, 5)})
        corner.Add(p);
    Canvas lines(32, 32);
    lines.manager->DrawLines(corner, CVizoBrush(kBlue), 8.0);
    // With a pen 8 wide each segment reaches 4 to either side, but stops at its end point. (28,
    // 28) is in the outer square at the corner, which only a mitre join would fill.
    EXPECT_EQ(lines.Alpha(28, 28), 0) << "no mitre at the corner";
    EXPECT_EQ(lines.Alpha(15, 25), 255);
    CVizoStrokeStyle round(CVizoStrokeStyle::CapRound, CVizoStrokeStyle::CapRound, CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::JoinRound);
    Canvas capped(32, 32);
    capped.manager->DrawLines(corner, CVizoBrush(kBlue), 8.0, &round);
    // A round cap has a radius of 4, and this pixel's middle is about 3.5 from (25, 25), so the
    // caps cover it.
    EXPECT_GT(capped.Alpha(27, 27), 0) << "round caps reach round the corner";

    // One marker for one point: a plus of half size 4.
    CVizoPointsArray one;
    one.Add(CVizoPoint(10, 10));
    Canvas markers(20, 20);
    markers.manager->DrawPlusMarkers(one, CVizoBrush(kBlue), 4);
    EXPECT_GT(markers.Alpha(7, 10), 0);
    EXPECT_GT(markers.Alpha(10, 7), 0);
    // The arms run along the row and the column of the point; an empty diagonal shows that the
    // marker is a plus and not a cross.
    EXPECT_EQ(markers.Alpha(7, 7), 0);
}

TEST(GdiPlusManager, TheOpacityFactorScalesBrushesAndImagesForOneCall)
{
    Canvas canvas(20, 4);
    CVizoBrush red(kRed);
    canvas.manager->SetOpacityFactor(0.5);
    canvas.manager->FillRectangle(CVizoRect(0, 0, 10, 4), red);
    EXPECT_NEAR(canvas.Alpha(2, 2), 127, 1);
    EXPECT_EQ(red.GetOpacity(), 1.0) << "the brush's own opacity comes back";
    // A factor of -1 switches the scaling off. The same brush must come out opaque again, so a
    // native brush made at half opacity may not be reused.
    canvas.manager->SetOpacityFactor(-1);
    canvas.manager->FillRectangle(CVizoRect(10, 0, 20, 4), red);
    EXPECT_EQ(canvas.Alpha(12, 2), 255);
}

TEST(GdiPlusManager, ImagesFromFilesAtTheirScale)
{
    VIZOGraphicsStartUp();
    const std::filesystem::path svg = std::filesystem::temp_directory_path() / "lumbr_gdiplus_square.svg";
    // The stream is a temporary, so it is closed, and the file written out, at the end of this
    // statement, before the image is loaded.
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect width='10' height='6' fill='#00f'/></svg>";
    Canvas canvas(30, 20);
    CVizoImage image;
    image.SetPath(CString(svg.wstring().c_str()));
    const CVizoSize size = image.GetSize(canvas.manager.get());
    EXPECT_EQ(size.cx, 10);
    EXPECT_EQ(size.cy, 6);
    canvas.manager->DrawImage(image, CVizoPoint(2, 2));
    EXPECT_EQ(canvas.At(5, 5), 0xFF0000FFu);

    // A requested size redraws the bitmap at that size.
    CVizoImage twice(image);
    // Exactly twice the file's 10 by 6, set on a copy of the image.
    twice.SetSize(CVizoSize(20, 12));
    EXPECT_EQ(twice.GetSize(canvas.manager.get()).cx, 20);

    CVizoImage missing;
    // A file that cannot be loaded counts as an image of size 0, and drawing it does nothing.
    missing.SetPath(L"/nonexistent/lumbr.png");
    EXPECT_EQ(missing.GetSize(canvas.manager.get()).cx, 0);
    canvas.manager->DrawImage(missing, CVizoPoint(0, 0));
    std::filesystem::remove(svg);
}

TEST(GdiPlusManager, ImagesByResourceIdTrySvgThenPng)
{
    VIZOGraphicsStartUp();
    Canvas canvas(8, 8);
    struct CASE {
        UINT id;
        LPCWSTR type;
        double cx, cy;
    };
    // With no type given, the id is looked up as an "SVG" resource first and as a "PNG" one next.
    // An id found under neither gives size 0, like a missing file.
    const CASE cases[] = {
        {17321, nullptr, 224, 32},  // the message-box icons: an "SVG" resource
        {17080, nullptr, 414, 9},   // the menu glyph strip: a "PNG" resource
        {17080, L"PNG", 414, 9},    // the type given
        {4242, nullptr, 0, 0},      // nothing of that id
    };
    for (const CASE& c : cases) {
        const CVizoImage image(c.id, c.type);
        const CVizoSize size = image.GetSize(canvas.manager.get());
        EXPECT_EQ(size.cx, c.cx) << c.id;
        EXPECT_EQ(size.cy, c.cy) << c.id;
    }
}

TEST(GdiPlusManager, HostileNumbersDrawNothingAndDoNotFail)
{
    Canvas canvas(20, 20);
    CVizoGraphicsManagerGdiPlus& m = *canvas.manager;
    const double nan = std::nan(""), inf = HUGE_VAL;
    const CVizoBrush red(kRed), ramp(kRed, kBlue, 3);
    CVizoTextFormat format(L"Arial", 12);
    // 1e308 passes a test for finite doubles but overflows when narrowed to float, so it takes
    // another way than NaN and the infinities. The results are not looked at; the calls only have
    // to return and leave the manager usable.
    for (const double v : {nan, inf, -inf, 1e308, -1e308}) {
        m.DrawLine(CVizoPoint(v, 1), CVizoPoint(5, v), red);
        m.DrawLine(CVizoPoint(1, 1), CVizoPoint(v, 1), ramp, 3.0);
        m.FillRectangle(CVizoRect(0, 0, v, 5), ramp);
        m.DrawRectangle(CVizoRect(v, 0, 5, 5), red);
        m.FillEllipse(CVizoEllipse(CVizoPoint(v, 5), 3, v), ramp);
        m.DrawArc(CVizoEllipse(CVizoPoint(5, 5), v, 3), v, 90, FALSE, red);
        m.FillRoundedRectangle(CVizoRoundedRect(CVizoRect(0, 0, 10, v), v, 2), red);
        m.DrawText(L"x", CVizoRect(v, 0, 10, 10), format, red);
        m.GetTextSize(L"x", format, v);
    }
    // A world transform that collapses everything.
    m.ScaleTransform(CVizoSize(0, 0), CVizoPoint(-1, -1, 0));
    m.FillRectangle(CVizoRect(0, 0, 10, 10), ramp);
    m.DrawText(L"x", CVizoRect(0, 0, 10, 10), format, red);
    // Needed before the last fill, which the zero scale would otherwise collapse as well.
    m.ResetTransform();
    m.FillRectangle(CVizoRect(18, 18, 20, 20), red);
    EXPECT_EQ(canvas.At(19, 19), 0xFFFF0000u) << "still drawing";
}
