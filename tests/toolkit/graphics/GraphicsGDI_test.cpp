// The GDI back end drawn into 32-bit memory DCs and read back pixel by pixel.
#include "../foundation/DrawTestCanvas.h"

#include "VizoBitmapColorOps.h"
#include "VizoBrush.h"
#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManagerGDI.h"
#include "VizoImage.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"
#include "VizoToolBarImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

const COLORREF kRedPixel = RGB(255, 0, 0);
const COLORREF kBluePixel = RGB(0, 0, 255);
const CVizoColor kRedColor(1, 0, 0, 1);
const CVizoColor kBlueColor(0, 0, 1, 1);

// A white canvas with a GDI manager bound to it and its pass open.
class GdiCanvas {
public:
    GdiCanvas(int cx, int cy) : canvas(cx, cy), manager(std::make_unique<CVizoGraphicsManagerGDI>(&canvas.Dc(), TRUE)) {}
    CDrawTestCanvas canvas;
    std::unique_ptr<CVizoGraphicsManagerGDI> manager;
    CVizoGraphicsManagerGDI& m() { return *manager; }
    COLORREF At(int x, int y) { return canvas.Color(x, y); }
    int Painted() { return canvas.CountNot(kCanvasWhite); }
};

// Neither the background nor the pure colour: a smoothed edge.
bool HasBlend(CDrawTestCanvas& c, COLORREF color)
{
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Color(x, y) != kCanvasWhite && c.Color(x, y) != color)
                return true;
    return false;
}

// A 32-bit top-down bitmap of w x h whose pixel (x, y) is RGB(x * 40, y * 40, 200), opaque.
HBITMAP MakeTestBitmap(int w, int h)
{
    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(w, -h, 32, &bits);
    auto* p = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[y * w + x] = 0xFF000000u | (static_cast<std::uint32_t>(x * 40) << 16) | (static_cast<std::uint32_t>(y * 40) << 8) | 200u;
    return hbm;
}
COLORREF TestPixel(int x, int y) { return RGB(x * 40, y * 40, 200); }

// Pixel (x, y) of a 32-bit DIB section as 0xAARRGGBB.
std::uint32_t DibPixel(HBITMAP hbm, int x, int y)
{
    DIBSECTION ds{};
    if (::GetObjectW(hbm, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBitsPixel != 32)
        return 0;
    const int row = ds.dsBmih.biHeight < 0 ? y : ds.dsBm.bmHeight - 1 - y;
    return static_cast<const std::uint32_t*>(ds.dsBm.bmBits)[row * ds.dsBm.bmWidth + x];
}

} // namespace

TEST(GraphicsGDI, BindsAMemoryDcWithoutDoubleBufferAndKeepsTheBaseTransforms)
{
    GdiCanvas c(40, 30);
    EXPECT_EQ(1, c.m().GetType());
    EXPECT_TRUE(c.m().IsSupported());
    EXPECT_EQ(&c.canvas.Dc(), c.m().GetTargetDC());
    EXPECT_FALSE(c.m().IsDoubleBuffered());
    EXPECT_FALSE(c.m().BeginDraw()); // already open

    // Transforms do nothing on GDI.
    EXPECT_FALSE(c.m().IsTransformSupported());
    c.m().PushTransform();
    c.m().RotateTransform(90, CVizoPoint(0, 0));
    c.m().TranslateTransform(CVizoSize(10, 0));
    c.m().ScaleTransform(CVizoSize(2, 2), CVizoPoint(-1, -1));
    EXPECT_FALSE(c.m().PopTransform());
    c.m().DrawLine(CVizoPoint(2, 3), CVizoPoint(12, 3), CVizoBrush(kRedColor));
    EXPECT_EQ(kRedPixel, c.At(2, 3));
    EXPECT_EQ(kRedPixel, c.At(11, 3));
    EXPECT_EQ(10, c.Painted());

    // The rectangle given with BindDCRect is ignored: Clear covers the whole DC.
    c.m().EndDraw();
    EXPECT_EQ(nullptr, c.m().GetTargetDC());
    c.m().BindDCRect(&c.canvas.Dc(), CVizoRect(5, 5, 10, 10));
    ASSERT_TRUE(c.m().BeginDraw());
    c.m().Clear(kBlueColor);
    EXPECT_EQ(40 * 30, c.canvas.CountNot(kCanvasWhite));
    EXPECT_EQ(kBluePixel, c.At(0, 0));
    EXPECT_EQ(kBluePixel, c.At(39, 29));
    // The empty colour is the system window colour.
    c.m().Clear(CVizoColor(0, 0, 0, 0));
    EXPECT_EQ(VIZOGetGlobalData().m_clrWindow, c.At(20, 15));
}

TEST(GraphicsGDI, AxisLinesStayCrispSlantedOnesAreSmoothed)
{
    const CVizoBrush red(kRedColor);
    {
        GdiCanvas c(40, 30);
        c.m().DrawLine(CVizoPoint(2.7, 5.2), CVizoPoint(20.9, 5.2), red); // truncated to (2, 5)-(20, 5)
        EXPECT_EQ(18, c.Painted());
        EXPECT_EQ(kRedPixel, c.At(2, 5));
        EXPECT_EQ(kRedPixel, c.At(19, 5));
        c.m().DrawLine(CVizoPoint(2, 8), CVizoPoint(30, 25), red);
        EXPECT_TRUE(HasBlend(c.canvas, kRedPixel));
    }
    {
        GdiCanvas c(40, 30);
        c.m().EnableAntialiasing(FALSE);
        EXPECT_FALSE(c.m().IsAntialiasingEnabled());
        c.m().DrawLine(CVizoPoint(2, 8), CVizoPoint(30, 25), red);
        EXPECT_GT(c.Painted(), 20);
        EXPECT_FALSE(HasBlend(c.canvas, kRedPixel));
    }
    {
        // Wider than 1.5: a pen even when slanted.
        GdiCanvas c(40, 30);
        c.m().DrawLine(CVizoPoint(2, 8), CVizoPoint(30, 25), red, 3.0);
        EXPECT_FALSE(HasBlend(c.canvas, kRedPixel));
    }
    {
        // A thin closed polygon outline goes through the draw manager entirely,
        // its axis edges included.
        GdiCanvas c(40, 30);
        CVizoPointsArray pts;
        pts.Add(CVizoPoint(5.5, 5.5));
        pts.Add(CVizoPoint(30.5, 5.5));
        pts.Add(CVizoPoint(30.5, 20.5));
        CVizoPolygonGeometry triangle(pts, TRUE);
        c.m().DrawGeometry(triangle, red);
        EXPECT_NE(kRedPixel, c.At(15, 5)); // the half-pixel edge is shared by two rows
        EXPECT_NE(kCanvasWhite, c.At(15, 5));
        triangle.Destroy(TRUE);
    }
}

TEST(GraphicsGDI, PolylinesAndPlusMarkers)
{
    GdiCanvas c(40, 30);
    const CVizoBrush red(kRedColor);
    CVizoPointsArray one;
    one.Add(CVizoPoint(10, 10));
    c.m().DrawPlusMarkers(one, red, 4);
    // One plus: 8 pixels across, 8 down, sharing the centre.
    EXPECT_EQ(15, c.Painted());
    EXPECT_EQ(kRedPixel, c.At(6, 10));
    EXPECT_EQ(kRedPixel, c.At(10, 6));
    EXPECT_EQ(kRedPixel, c.At(10, 13));

    CVizoPointsArray line;
    line.Add(CVizoPoint(20, 2));
    line.Add(CVizoPoint(30, 2));
    line.Add(CVizoPoint(30, 12));
    c.m().DrawLines(line, red);
    EXPECT_EQ(kRedPixel, c.At(25, 2));
    EXPECT_EQ(kRedPixel, c.At(30, 7));
    EXPECT_EQ(kCanvasWhite, c.At(25, 7)); // not closed
}

TEST(GraphicsGDI, ABrushHoldsOnePenOrOneFillBrushAtATime)
{
    GdiCanvas c(40, 30);
    CVizoBrush brush(kRedColor);
    c.m().DrawRectangle(CVizoRect(2, 2, 20, 20), brush, 2.0);
    HGDIOBJ pen = static_cast<HGDIOBJ>(brush.GetNative());
    ASSERT_NE(nullptr, pen);
    EXPECT_EQ(OBJ_PEN, ::GetObjectType(pen));
    EXPECT_EQ(2, brush.GetBackEndData(0));
    EXPECT_EQ(&c.m(), brush.GetOwner());

    c.m().FillRectangle(CVizoRect(25, 2, 35, 12), brush);
    HGDIOBJ fill = static_cast<HGDIOBJ>(brush.GetNative());
    EXPECT_EQ(OBJ_BRUSH, ::GetObjectType(fill));
    EXPECT_EQ(0, brush.GetBackEndData(0));
    EXPECT_NE(OBJ_PEN, ::GetObjectType(pen)); // the pen is gone (its handle may be reused)
    EXPECT_EQ(1, c.m().GetResourceCount());

    c.m().DrawRectangle(CVizoRect(2, 2, 20, 20), brush, 2.0);
    EXPECT_EQ(OBJ_PEN, ::GetObjectType(static_cast<HGDIOBJ>(brush.GetNative())));
    EXPECT_NE(OBJ_BRUSH, ::GetObjectType(fill));

    // The manager going leaves the brush without native object and owner,
    // ready for another manager.
    c.manager.reset();
    EXPECT_EQ(nullptr, brush.GetNative());
    EXPECT_EQ(nullptr, brush.GetOwner());
    CVizoGraphicsManagerGDI again(&c.canvas.Dc(), TRUE);
    again.FillRectangle(CVizoRect(0, 25, 5, 30), brush);
    EXPECT_EQ(&again, brush.GetOwner());
    EXPECT_EQ(kRedPixel, c.At(2, 27));
}

TEST(GraphicsGDI, ArcsRunCounterClockwiseUnlessTold)
{
    // Centre (30, 30), radius 20: probes in the middle of each quadrant.
    const CVizoEllipse circle(CVizoPoint(30, 30), 20, 20);
    const int probe[4][2] = {{44, 16}, {16, 16}, {16, 44}, {44, 44}}; // quadrants 1..4, counter-clockwise from +x
    const auto near = [](GdiCanvas& c, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (c.At(x + dx, y + dy) != kCanvasWhite)
                    return true;
        return false;
    };
    for (double width : {1.0, 3.0}) {
        SCOPED_TRACE(width);
        GdiCanvas ccw(61, 61);
        ccw.m().DrawArc(circle, 0, 90, FALSE, CVizoBrush(kRedColor), width);
        EXPECT_TRUE(near(ccw, probe[0][0], probe[0][1]));
        for (int q = 1; q < 4; ++q)
            EXPECT_FALSE(near(ccw, probe[q][0], probe[q][1])) << q;

        GdiCanvas cw(61, 61);
        cw.m().DrawArc(circle, 0, 90, TRUE, CVizoBrush(kRedColor), width);
        EXPECT_FALSE(near(cw, probe[0][0], probe[0][1]));
        for (int q = 1; q < 4; ++q)
            EXPECT_TRUE(near(cw, probe[q][0], probe[q][1])) << q;

        // Whole turns apart: both ends meet, nothing is drawn.
        GdiCanvas none(61, 61);
        none.m().DrawArc(circle, 30, 390, FALSE, CVizoBrush(kRedColor), width);
        none.m().DrawArc(CVizoEllipse(CVizoPoint(30, 30), 0, 20), 0, 90, FALSE, CVizoBrush(kRedColor), width);
        EXPECT_EQ(0, none.Painted());
    }
    // Between points: from (50, 30) to (30, 10) about (30, 30) is the first quadrant.
    GdiCanvas between(61, 61);
    between.m().DrawArcBetweenPoints(CVizoPoint(50, 30), CVizoPoint(30, 10), CVizoSize(20, 20), FALSE, FALSE,
                                     CVizoBrush(kRedColor), 3.0);
    EXPECT_TRUE(near(between, probe[0][0], probe[0][1]));
    EXPECT_FALSE(near(between, probe[2][0], probe[2][1]));
}

TEST(GraphicsGDI, TwoColourGradientsRunAsTheirKindSays)
{
    // (kind, pixel near colour 2 (the start), pixel near colour 1 (the end)) on a 64 x 64 square.
    struct Case {
        int kind;
        int sx, sy, ex, ey;
    };
    const Case cases[] = {
        {1, 32, 0, 32, 63},  // colour 2 along the top
        {2, 63, 32, 0, 32},  // colour 2 on the right
        {3, 0, 0, 63, 63},   // top-left to bottom-right
        {4, 63, 0, 0, 63},   // top-right to bottom-left
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        GdiCanvas c(64, 64);
        c.m().FillRectangle(CVizoRect(0, 0, 64, 64), CVizoBrush(kRedColor, kBlueColor, k.kind));
        const COLORREF start = c.At(k.sx, k.sy), end = c.At(k.ex, k.ey);
        EXPECT_GT(GetBValue(start), 200) << std::hex << start;
        EXPECT_LT(GetRValue(start), 60);
        EXPECT_GT(GetRValue(end), 200) << std::hex << end;
        EXPECT_LT(GetBValue(end), 60);
    }
}

TEST(GraphicsGDI, TranslucentBrushesFillThroughTheirCachedImage)
{
    const BOOL saved = CVizoGraphicsManagerGDI::IsTransparencyEnabled();
    EXPECT_TRUE(CVizoGraphicsManagerGDI::EnableTransparency(TRUE));
    {
        GdiCanvas c(64, 20);
        CVizoBrush brush(kRedColor, kBlueColor, 2, 0.5);
        c.m().FillRectangle(CVizoRect(0, 0, 64, 20), brush);
        CVizoToolBarImages* images = brush.GetGradientImage();
        ASSERT_NE(nullptr, images);
        ASSERT_NE(nullptr, images->GetImageWell());
        EXPECT_EQ(256, images->GetImageSize().cx);
        EXPECT_EQ(1, images->GetImageSize().cy);
        EXPECT_EQ(0xFFFF0000u, DibPixel(images->GetImageWell(), 0, 0));   // colour 1 on the left
        EXPECT_EQ(0xFF0000FFu, DibPixel(images->GetImageWell(), 255, 0)); // colour 2 on the right
        // Half over white.
        const COLORREF left = c.At(0, 10), right = c.At(63, 10);
        EXPECT_NEAR(255, GetRValue(left), 2);
        EXPECT_NEAR(128, GetGValue(left), 3);
        EXPECT_NEAR(128, GetRValue(right), 3);
        EXPECT_NEAR(255, GetBValue(right), 2);
        // The brush belongs to the manager, so the image goes when it does.
        EXPECT_EQ(&c.m(), brush.GetOwner());

        // A translucent solid ellipse is drawn translucent too.
        GdiCanvas e(40, 40);
        e.m().FillEllipse(CVizoEllipse(CVizoPoint(20, 20), 15, 15), CVizoBrush(kRedColor, 0.5));
        EXPECT_NEAR(128, GetGValue(e.At(20, 20)), 3);
        EXPECT_EQ(kCanvasWhite, e.At(1, 1));
    }
    CVizoGraphicsManagerGDI::EnableTransparency(FALSE);
    {
        // While the switch is off a semi-transparent ellipse is opaque.
        GdiCanvas e(40, 40);
        e.m().FillEllipse(CVizoEllipse(CVizoPoint(20, 20), 15, 15), CVizoBrush(kRedColor, 0.5));
        EXPECT_EQ(kRedPixel, e.At(20, 20));
        EXPECT_EQ(kCanvasWhite, e.At(1, 1));
    }
    CVizoGraphicsManagerGDI::EnableTransparency(saved);
}

TEST(GraphicsGDI, MaskAndStopsOfTheGradientImage)
{
    GdiCanvas c(8, 8);
    // Kind 1: colour 2 on the top row, colour 1 on the bottom one; 1 x 256.
    CVizoBrush vertical(kRedColor, kBlueColor, 1);
    c.m().BuildGradientImage(vertical);
    HBITMAP hbm = vertical.GetGradientImage()->GetImageWell();
    ASSERT_NE(nullptr, hbm);
    EXPECT_EQ(1, vertical.GetGradientImage()->GetImageSize().cx);
    EXPECT_EQ(0xFF0000FFu, DibPixel(hbm, 0, 0));
    EXPECT_EQ(0xFFFF0000u, DibPixel(hbm, 0, 255));

    // Stops are premultiplied: half-transparent white at 0 is (128, 128, 128, 128).
    CVizoBrush stops;
    stops.SetLinearGradient({CVizoBrushGradientStop(CVizoColor(1, 1, 1, 0.5), 0), CVizoBrushGradientStop(kRedColor, 1)},
                            CVizoPoint(), CVizoPoint(1, 0), {}, 0);
    c.m().BuildGradientImage(stops); // kind 2
    hbm = stops.GetGradientImage()->GetImageWell();
    ASSERT_NE(nullptr, hbm);
    EXPECT_EQ(0xFFFF0000u, DibPixel(hbm, 0, 0));
    EXPECT_EQ(0x7F7F7F7Fu, DibPixel(hbm, 255, 0));

    // Radial kind 8: colour 2 in the middle, colour 1 towards the corners.
    CVizoBrush radial(kRedColor, kBlueColor, 8);
    c.m().BuildGradientImage(radial);
    hbm = radial.GetGradientImage()->GetImageWell();
    ASSERT_NE(nullptr, hbm);
    EXPECT_EQ(0xFF0000FFu, DibPixel(hbm, 127, 127));
    EXPECT_GT((DibPixel(hbm, 0, 0) >> 16) & 0xFF, 0x40u);

    // Bevel brushes have no image.
    CVizoBrush bevel(kRedColor, kBlueColor, 16);
    c.m().BuildGradientImage(bevel);
    EXPECT_EQ(nullptr, bevel.GetGradientImage()->GetImageWell());
}

TEST(GraphicsGDI, BevelAndGeometryFills)
{
    GdiCanvas c(60, 60);
    CVizoPointsArray pts;
    pts.Add(CVizoPoint(5, 5));
    pts.Add(CVizoPoint(50, 5));
    pts.Add(CVizoPoint(5, 50));
    CVizoPolygonGeometry triangle(pts, TRUE);
    // A bevel brush fills a geometry in colour 1 only.
    c.m().FillGeometry(triangle, CVizoBrush(kRedColor, kBlueColor, 16));
    EXPECT_EQ(kRedPixel, c.At(10, 10));
    EXPECT_EQ(kCanvasWhite, c.At(45, 45));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_TRUE(c.At(x, y) == kCanvasWhite || c.At(x, y) == kRedPixel) << x << "," << y;

    // An open polygon fills nothing.
    GdiCanvas open(60, 60);
    CVizoPolygonGeometry line(pts, FALSE);
    open.m().FillGeometry(line, CVizoBrush(kRedColor));
    EXPECT_EQ(0, open.Painted());
    triangle.Destroy(TRUE);
    line.Destroy(TRUE);
}

TEST(GraphicsGDI, TextureBrushesTileFromTheTopLeftCorner)
{
    HBITMAP hbm = MakeTestBitmap(4, 3);
    GdiCanvas c(20, 20);
    CVizoBrush brush;
    brush.SetImage(CVizoImage(hbm, TRUE));
    c.m().FillRectangle(CVizoRect(2, 2, 12, 9), brush);
    EXPECT_EQ(TestPixel(0, 0), c.At(2, 2));
    EXPECT_EQ(TestPixel(0, 0), c.At(6, 2));
    EXPECT_EQ(TestPixel(0, 0), c.At(10, 5));
    EXPECT_EQ(TestPixel(1, 0), c.At(11, 8)); // the last tiles are cut to the rectangle
    EXPECT_EQ(kCanvasWhite, c.At(12, 2));
    EXPECT_EQ(kCanvasWhite, c.At(2, 9));
    EXPECT_EQ(70, c.Painted());
    brush.Destroy(TRUE);
    ::DeleteObject(hbm);
}

TEST(GraphicsGDI, ImagesDrawUnscaledWithoutASourceRectangleAndCopyARectangle)
{
    HBITMAP hbm = MakeTestBitmap(4, 3);
    CVizoImage image(hbm, TRUE);
    GdiCanvas c(30, 30);
    EXPECT_EQ(4, c.m().GetImageSize(image).cx);
    EXPECT_EQ(3, c.m().GetImageSize(image).cy);
    c.m().DrawImage(image, CVizoPoint(5, 5), CVizoSize(20, 20));
    EXPECT_EQ(TestPixel(3, 2), c.At(8, 7));
    EXPECT_EQ(12, c.Painted()); // unscaled, though the size asked for 20 x 20

    GdiCanvas s(30, 30);
    s.m().DrawImage(image, CVizoPoint(0, 0), CVizoSize(8, 6), 1.0, TRUE, CVizoRect(0, 0, 4, 3));
    EXPECT_EQ(48, s.Painted()); // stretched over the destination
    EXPECT_EQ(TestPixel(3, 2), s.At(7, 5));

    // A rectangle of the source, cut to the image.
    CVizoImage part;
    ASSERT_TRUE(c.m().CopyImage(image, part, CVizoRect(2, 1, 10, 10)));
    EXPECT_EQ(2, c.m().GetImageSize(part).cx);
    EXPECT_EQ(2, c.m().GetImageSize(part).cy);
    GdiCanvas p(10, 10);
    p.m().DrawImage(part, CVizoPoint(0, 0));
    EXPECT_EQ(TestPixel(2, 1), p.At(0, 0));
    EXPECT_EQ(TestPixel(3, 2), p.At(1, 1));
    CVizoImage nothing;
    EXPECT_FALSE(c.m().CopyImage(image, nothing, CVizoRect(5, 5, 8, 8)));
    // An empty rectangle copies the whole image.
    CVizoImage whole;
    ASSERT_TRUE(c.m().CopyImage(image, whole, CVizoRect()));
    EXPECT_EQ(4, c.m().GetImageSize(whole).cx);
    image.Destroy(TRUE);
    part.Destroy(TRUE);
    whole.Destroy(TRUE);
    ::DeleteObject(hbm);
}

TEST(GraphicsGDI, OffScreenManagersStartWhiteOrFromTheParentAndHandOverTheirBitmap)
{
    GdiCanvas c(40, 40);
    c.m().FillRectangle(CVizoRect(0, 0, 40, 40), CVizoBrush(kBlueColor));
    CVizoImage image;
    EXPECT_EQ(nullptr, c.m().CreateOffScreenManager(CVizoRect(), &image));

    // Within the parent's pass the area under the rectangle is copied.
    std::unique_ptr<CVizoGraphicsManager> copied(c.m().CreateOffScreenManager(CVizoRect(10, 10, 30, 20), &image));
    ASSERT_NE(nullptr, copied);
    copied->FillRectangle(CVizoRect(0, 0, 5, 5), CVizoBrush(kRedColor));
    copied->EndDraw();
    ASSERT_NE(nullptr, image.GetNative());
    EXPECT_EQ(20, c.m().GetImageSize(image).cx);
    EXPECT_EQ(10, c.m().GetImageSize(image).cy);
    EXPECT_EQ(&c.m(), image.GetOwner()); // resources of an off-screen manager belong to its parent
    copied.reset();

    GdiCanvas shown(40, 40);
    shown.m().DrawImage(image, CVizoPoint(0, 0));
    EXPECT_EQ(kRedPixel, shown.At(0, 0));
    EXPECT_EQ(kBluePixel, shown.At(10, 5));
    EXPECT_EQ(kCanvasWhite, shown.At(25, 5));

    // Without a pass of the parent it starts white.
    c.m().EndDraw();
    CVizoImage blank;
    std::unique_ptr<CVizoGraphicsManager> white(c.m().CreateOffScreenManager(CVizoRect(0, 0, 6, 6), &blank));
    ASSERT_NE(nullptr, white);
    white->EndDraw();
    GdiCanvas shownBlank(10, 10);
    shownBlank.canvas.Fill(0xFF000000u);
    shownBlank.m().DrawImage(blank, CVizoPoint(0, 0));
    EXPECT_EQ(kCanvasWhite, shownBlank.At(5, 5));
    EXPECT_EQ(RGB(0, 0, 0), shownBlank.At(6, 6));
    image.Destroy(TRUE);
    blank.Destroy(TRUE);
}

TEST(GraphicsGDI, TextMeasuresAndTurns)
{
    GdiCanvas c(120, 60);
    CVizoTextFormat format(L"Arial", 14);
    EXPECT_EQ(0, c.m().GetTextSize(L"", format).cx);
    const CVizoSize size = c.m().GetTextSize(L"Wide text", format);
    EXPECT_GT(size.cx, 40);
    EXPECT_GT(size.cy, 10);
    CVizoTextFormat wrapping(L"Arial", 14);
    wrapping.SetWordWrap(TRUE);
    EXPECT_EQ(0, c.m().GetTextSize(L"Wide text", wrapping).cx); // no width limit
    const CVizoSize wrapped = c.m().GetTextSize(L"Wide text", wrapping, size.cx - 5);
    EXPECT_LE(wrapped.cx, size.cx - 5);
    EXPECT_GT(wrapped.cy, size.cy * 1.5); // two lines
    CVizoTextFormat turned(L"Arial", 14);
    turned.SetDrawingAngle(90);
    const CVizoSize upright = c.m().GetTextSize(L"Wide text", turned);
    EXPECT_NEAR(size.cx, upright.cy, 1);
    EXPECT_NEAR(size.cy, upright.cx, 1);

    // A whole turn and a line feed both draw as unrotated text.
    const auto render = [](const CString& text, double angle) {
        auto out = std::make_unique<GdiCanvas>(120, 60);
        CVizoTextFormat f(L"Arial", 14);
        f.SetDrawingAngle(angle);
        out->m().DrawText(text, CVizoRect(5, 5, 115, 55), f, CVizoBrush(CVizoColor(0, 0, 0, 1)));
        std::string picture = out->canvas.Picture(kCanvasWhite);
        f.Destroy(TRUE);
        return picture;
    };
    const std::string flat = render(L"Wide text", 0);
    EXPECT_NE(std::string::npos, flat.find('#'));
    EXPECT_EQ(flat, render(L"Wide text", 360));
    EXPECT_NE(flat, render(L"Wide text", 90));
    EXPECT_EQ(render(L"Wide\ntext", 0), render(L"Wide\ntext", 90));
    format.Destroy(TRUE);
    wrapping.Destroy(TRUE);
    turned.Destroy(TRUE);
}

TEST(GraphicsGDI, PathOutlinesWalkTheirSegmentsOrFrameTheRegion)
{
    const CVizoBrush red(kRedColor);
    {
        // An arc segment with a zero radius ends the walk.
        GdiCanvas c(40, 40);
        c.m().EnableAntialiasing(FALSE);
        CVizoComplexGeometry path(CVizoPoint(5, 5), FALSE);
        path.AddLine(CVizoPoint(20, 5));
        path.AddArc(CVizoPoint(30, 15), 0, 0, TRUE, FALSE);
        path.AddLine(CVizoPoint(30, 35));
        c.m().DrawGeometry(path, red);
        EXPECT_EQ(kRedPixel, c.At(10, 5));
        EXPECT_EQ(kCanvasWhite, c.At(30, 25));
        path.Destroy(TRUE);
    }
    {
        // Closed and wider than 1.5: framed as a region, the frame inside the outline.
        GdiCanvas c(40, 40);
        CVizoComplexGeometry path(CVizoPoint(5, 5), TRUE);
        path.AddLine(CVizoPoint(35, 5));
        path.AddLine(CVizoPoint(35, 35));
        path.AddLine(CVizoPoint(5, 35));
        c.m().DrawGeometry(path, red, 3.0);
        EXPECT_EQ(kRedPixel, c.At(20, 5));
        EXPECT_EQ(kRedPixel, c.At(20, 7));
        EXPECT_EQ(kCanvasWhite, c.At(20, 8));
        EXPECT_EQ(kCanvasWhite, c.At(20, 4));
        EXPECT_EQ(kRedPixel, c.At(5, 20));
        EXPECT_EQ(kCanvasWhite, c.At(20, 20));
        path.Destroy(TRUE);
    }
}

TEST(GraphicsGDI, ClipsNarrowEveryFillUntilReleased)
{
    GdiCanvas c(40, 40);
    c.m().SetClipRect(CVizoRect(10, 10, 20, 20), CVizoGraphicsManager::ClipReplace);
    c.m().SetClipEllipse(CVizoEllipse(CVizoPoint(20, 20), 6, 6), CVizoGraphicsManager::ClipDiff);
    c.m().FillRectangle(CVizoRect(0, 0, 40, 40), CVizoBrush(kRedColor));
    EXPECT_EQ(kRedPixel, c.At(10, 10));
    EXPECT_EQ(kCanvasWhite, c.At(18, 18)); // cut out by the ellipse
    EXPECT_EQ(kCanvasWhite, c.At(25, 15));
    c.m().ReleaseClipArea();
    c.m().FillRectangle(CVizoRect(30, 30, 40, 40), CVizoBrush(kBlueColor));
    EXPECT_EQ(kBluePixel, c.At(35, 35));

    // Combined geometries frame and clip as their region.
    CVizoRectangleGeometry a(CVizoRect(0, 0, 20, 20)), b(CVizoRect(10, 10, 30, 30)), both;
    c.m().CombineGeometry(both, a, b, CVizoGraphicsManager::ClipIntersect);
    const CVizoRect box = c.m().GetGeometryBoundingRect(both);
    EXPECT_EQ(10, box.left);
    EXPECT_EQ(20, box.bottom);
    a.Destroy(TRUE);
    b.Destroy(TRUE);
    both.Destroy(TRUE);
}

TEST(GraphicsGDI, HostileCoordinatesDrawQuicklyAndCrashNothing)
{
    // Numbers an SVG file or a chart's data can hand over.
    const double values[] = {std::nan(""), INFINITY, -INFINITY, 1e308, -1e308, 3e9, -3e9};
    GdiCanvas c(32, 32);
    CVizoGraphicsManagerGDI::EnableTransparency(TRUE);
    const CVizoBrush red(kRedColor), half(kRedColor, kBlueColor, 2, 0.5), stroke(kBlueColor);
    CVizoStrokeStyle dashed;
    dashed.SetDashStyle(CVizoStrokeStyle::DashDash);
    for (double a : values)
        for (double b : {5.0, a}) {
            const CVizoRect rect(a, 5, b, a);
            const CVizoEllipse ellipse(CVizoPoint(a, 10), b, a);
            for (double width : {1.0, 3.0, a}) {
                c.m().DrawLine(CVizoPoint(a, 1), CVizoPoint(b, a), stroke, width, &dashed);
                c.m().DrawRectangle(rect, stroke, width);
                c.m().DrawRoundedRectangle(CVizoRoundedRect(rect, a, b), stroke, width);
                c.m().DrawEllipse(ellipse, stroke, width);
                c.m().DrawArc(ellipse, a, 90, FALSE, stroke, width);
                c.m().DrawArcBetweenPoints(CVizoPoint(a, 0), CVizoPoint(b, 3), CVizoSize(a, b), TRUE, FALSE, stroke, width);
            }
            c.m().FillRectangle(rect, red);
            c.m().FillRectangle(rect, half);
            c.m().FillRoundedRectangle(CVizoRoundedRect(rect, a, b), red);
            c.m().FillEllipse(ellipse, half);
            c.m().FillEllipse(ellipse, red);
            CVizoPointsArray pts;
            pts.Add(CVizoPoint(a, 1));
            pts.Add(CVizoPoint(b, 20));
            pts.Add(CVizoPoint(3, a));
            CVizoPolygonGeometry polygon(pts, TRUE);
            c.m().FillGeometry(polygon, red);
            c.m().DrawGeometry(polygon, stroke, 3);
            c.m().DrawPlusMarkers(pts, stroke, a);
            c.m().SetClipEllipse(ellipse, CVizoGraphicsManager::ClipIntersect);
            c.m().ReleaseClipArea();
            c.m().DrawText(L"x", rect, CVizoTextFormat(L"Arial", 12), stroke);
            polygon.Destroy(TRUE);
        }
    CVizoGraphicsManagerGDI::EnableTransparency(FALSE);
    SUCCEED();
}

TEST(GraphicsGDI, ShadowModeDrawsWithTheShadowBrushMovedByTheOffset)
{
    GdiCanvas c(60, 60);
    c.m().SetShadowOffset(TRUE, CVizoPoint(5, 7));
    c.m().SetShadowMode(TRUE, RGB(0, 128, 0), 0, 0, 0); // opaque green, offset set next
    c.m().SetShadowOffset(TRUE, CVizoPoint(5, 7));
    c.m().FillRectangle(CVizoRect(10, 10, 20, 20), CVizoBrush(kRedColor));
    c.m().FillEllipse(CVizoEllipse(CVizoPoint(40, 15), 5, 5), CVizoBrush(kRedColor));
    c.m().DrawLine(CVizoPoint(10, 40), CVizoPoint(30, 50), CVizoBrush(kRedColor));
    EXPECT_EQ(RGB(0, 128, 0), c.At(15, 17));
    EXPECT_EQ(kCanvasWhite, c.At(12, 12));
    EXPECT_EQ(RGB(0, 128, 0), c.At(45, 22));
    EXPECT_EQ(kCanvasWhite, c.At(40, 15));
    // The smoothed line moved too: nothing red anywhere.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_NE(kRedPixel, c.At(x, y)) << x << "," << y;
    EXPECT_NE(kCanvasWhite, c.At(25, 52)); // (20, 45) moved by (5, 7)
    c.m().SetShadowMode(FALSE);
    c.m().FillRectangle(CVizoRect(10, 10, 20, 20), CVizoBrush(kRedColor));
    EXPECT_EQ(kRedPixel, c.At(12, 12));
}
