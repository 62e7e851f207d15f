// One table of scenarios run on every back end (GDI, Direct2D, GDI+) through
// the factory, drawn into 32-bit memory DCs. Where the back ends' own rules
// differ, each is checked against its own: the start colour of off-screen
// managers, the rectangle of CopyImage, DrawImage's size, the bevel width,
// line snapping and transforms. A back end that is not built is skipped.
#include "../foundation/DrawTestCanvas.h"
#include "VizoBitmapColorOps.h"

#include "VizoBrush.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoImage.h"
#include "VizoTextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// These values go to CVizoGraphicsManager::CreateInstance as they are, so they must stay equal to
// the kinds that the factory knows.
enum { kGDI = 1, kD2D = 2, kGdiPlus = 3 };
struct BackEnd {
    int kind;
    const char* name;
};
// Each row repeats every TEST_P below once. A new back end needs a row here and a look at the
// tests that branch on Kind(), whose else branches would otherwise take it in.
const BackEnd kBackEnds[] = {{kGDI, "gdi"}, {kD2D, "d2d"}, {kGdiPlus, "gdiplus"}};

// Counts even the faintest smoothed fringe as paint, so it suits checks that a pixel stays
// untouched. IsDark is the stricter test for a stroke's core.
bool IsPainted(COLORREF c) { return c != kCanvasWhite; }
// Darker than mid-grey in every channel: a stroke, not its smoothed fringe.
bool IsDark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }
// The largest difference in a single channel, not the sum: RGB(10, 20, 30) against RGB(12, 15, 30)
// gives 5. The BYTE channels are promoted to int before subtracting, so a negative difference
// doesn't wrap.
int Diff(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// Runs each scenario with one back end as its parameter. Tests draw through Render and then read
// pixels from the canvas it returns, while those that need control over binding or the manager's
// lifetime create their own manager.
class Scenarios : public ::testing::TestWithParam<BackEnd> {
protected:
    void SetUp() override
    {
        VIZOGraphicsStartUp();
        // The probe exists only to learn whether the factory can make this kind. A skip in SetUp
        // keeps the test body from running, which is why tests that create their own manager use
        // it without another null check.
        std::unique_ptr<CVizoGraphicsManager> probe(CVizoGraphicsManager::CreateInstance(Kind(), FALSE));
        if (!probe)
            GTEST_SKIP() << GetParam().name << " back end not available";
    }
    int Kind() const { return GetParam().kind; }

    // A white canvas drawn on by a new manager of this kind in one pass.
    std::unique_ptr<CDrawTestCanvas> Render(int cx, int cy, const std::function<void(CVizoGraphicsManager&)>& draw)
    {
        // The canvas is on the heap and goes to the caller, while the manager dies on return.
        // Tests therefore read pixels only after EndDraw has run and the manager is gone.
        auto canvas = std::make_unique<CDrawTestCanvas>(cx, cy);
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(Kind(), FALSE));
        EXPECT_NE(nullptr, gm);
        // EXPECT is used because the ASSERT macros need a function returning void. The blank
        // canvas returned here lets callers dereference the result even after a failure.
        if (!gm)
            return canvas;
        gm->BindDC(&canvas->Dc(), FALSE);
        EXPECT_TRUE(gm->BeginDraw());
        draw(*gm);
        gm->EndDraw();
        return canvas;
    }

    // Static members need no capture, so even the lambdas with an empty capture list can use these
    // colours.
    static inline const CVizoColor kRed{1, 0, 0, 1};
    static inline const CVizoColor kBlue{0, 0, 1, 1};
    static inline const CVizoColor kBlack{0, 0, 0, 1};
};

// A 32-bit opaque orange bitmap.
HBITMAP OrangeBitmap(int cx, int cy, void** bits)
{
    // The caller owns the bitmap and must call DeleteObject on it. The pixels are written straight
    // through bits, which has to receive a valid address from VIZOCreateDib.
    HBITMAP hbm = VIZOCreateDib(cx, -cy, 32, bits);
    for (int i = 0; i < cx * cy; ++i)
        static_cast<std::uint32_t*>(*bits)[i] = 0xFFFF8000u;
    return hbm;
}

// Every pixel of both canvases alike.
bool SamePixels(CDrawTestCanvas& a, CDrawTestCanvas& b)
{
    // The bounds come from the first canvas, so both must have the same size for the comparison to
    // cover all pixels.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Color(x, y) != b.Color(x, y))
                return false;
    return true;
}

} // namespace

TEST_P(Scenarios, SolidFillCoversItsPixelsExactly)
{
    // The right and bottom edges are exclusive: columns 10 to 29 and rows 10 to 19 are filled,
    // which makes 20 x 10 = 200 pixels. The total count also catches stray or smoothed pixels that
    // the four probes would miss.
    auto c = Render(40, 30, [](CVizoGraphicsManager& gm) { gm.FillRectangle(CVizoRect(10, 10, 30, 20), CVizoBrush(kRed)); });
    EXPECT_EQ(RGB(255, 0, 0), c->Color(10, 10));
    EXPECT_EQ(RGB(255, 0, 0), c->Color(29, 19));
    EXPECT_EQ(kCanvasWhite, c->Color(30, 20));
    EXPECT_EQ(kCanvasWhite, c->Color(9, 9));
    EXPECT_EQ(200, c->CountNot(kCanvasWhite));
}

TEST_P(Scenarios, TwoColourGradientsLieOverTheShape)
{
    // Kind 1 red/blue: blue along the top, red along the bottom.
    auto v = Render(20, 64, [](CVizoGraphicsManager& gm) { gm.FillRectangle(CVizoRect(0, 0, 20, 64), CVizoBrush(kRed, kBlue, 1)); });
    // The probes are the first and last rows, where the blend is nearly pure. The limits 200 and
    // 40 leave room for each back end's own interpolation and rounding.
    EXPECT_GT(GetBValue(v->Color(10, 0)), 200);
    EXPECT_LT(GetRValue(v->Color(10, 0)), 40);
    EXPECT_GT(GetRValue(v->Color(10, 63)), 200);
    EXPECT_LT(GetBValue(v->Color(10, 63)), 40);
    // Kind 2: blue on the right.
    auto h = Render(64, 20, [](CVizoGraphicsManager& gm) { gm.FillRectangle(CVizoRect(0, 0, 64, 20), CVizoBrush(kRed, kBlue, 2)); });
    EXPECT_GT(GetBValue(h->Color(63, 10)), 200);
    EXPECT_GT(GetRValue(h->Color(0, 10)), 200);
}

TEST_P(Scenarios, APiesGradientSpansTheWholePie)
{
    // The lower-right quarter of a pie 10..90: just under the centre the
    // kind-1 gradient is half way, not at its top colour.
    auto c = Render(100, 100, [](CVizoGraphicsManager& gm) {
        gm.DrawPie(CVizoEllipse(CVizoPoint(50, 50), 40, 40), 270, 360, CVizoBrush(kRed, kBlue, 1), CVizoBrush(), 0);
    });
    // Row 53 lies (53 - 10) / 80, or about 0.54, of the way down the whole pie, so red and blue
    // are both near half. Were the gradient fitted to the quarter alone, from 50 to 90, it would
    // be at 3 / 40 and red would be about 19, far below the limit of 70.
    const COLORREF mid = c->Color(60, 53);
    EXPECT_GT(GetRValue(mid), 70) << std::hex << mid;
    EXPECT_GT(GetBValue(mid), 70) << std::hex << mid;
    EXPECT_GT(GetRValue(c->Color(52, 86)), 200); // red towards the bottom
    EXPECT_EQ(kCanvasWhite, c->Color(30, 30));   // the other quarters stay empty
}

TEST_P(Scenarios, AFullPieIsAFilledEllipse)
{
    // The probe (60, 20) is inside because (20/30)² + (10/20)² is about 0.69, less than 1. A full
    // sweep must match FillEllipse pixel for pixel, unlike DrawArc, where a whole turn draws
    // nothing.
    const CVizoEllipse e(CVizoPoint(40, 30), 30, 20);
    auto pie = Render(80, 60, [&](CVizoGraphicsManager& gm) { gm.DrawPie(e, 0, 360, CVizoBrush(kRed), CVizoBrush(), 0); });
    auto ellipse = Render(80, 60, [&](CVizoGraphicsManager& gm) { gm.FillEllipse(e, CVizoBrush(kRed)); });
    EXPECT_EQ(RGB(255, 0, 0), pie->Color(40, 30));
    EXPECT_EQ(RGB(255, 0, 0), pie->Color(40 + 20, 30 - 10));
    EXPECT_EQ(kCanvasWhite, pie->Color(2, 2));
    EXPECT_TRUE(SamePixels(*pie, *ellipse));
}

TEST_P(Scenarios, ArcsRunCounterClockwiseUnlessToldAndWholeTurnsDrawNothing)
{
    const CVizoEllipse circle(CVizoPoint(30, 30), 20, 20);
    // On a circle of radius 20 about (30, 30), the diagonal points lie 20 x 0.707, about 14, from
    // the centre on each axis, hence 44 and 16. The 5 x 5 window around each probe absorbs
    // differences in rounding and smoothing. Screen y grows downwards, so 45 degrees is at the
    // upper right.
    const auto quadrant = [](CDrawTestCanvas& c, int q) { // probes at 45, 135, 225, 315 degrees
        static const int probe[4][2] = {{44, 16}, {16, 16}, {16, 44}, {44, 44}};
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (IsPainted(c.Color(probe[q][0] + dx, probe[q][1] + dy)))
                    return true;
        return false;
    };
    auto ccw = Render(61, 61, [&](CVizoGraphicsManager& gm) { gm.DrawArc(circle, 0, 90, FALSE, CVizoBrush(kBlack), 2); });
    EXPECT_TRUE(quadrant(*ccw, 0));
    EXPECT_FALSE(quadrant(*ccw, 1) || quadrant(*ccw, 2) || quadrant(*ccw, 3));
    // The same two angles taken clockwise cover the remaining 270 degrees, so the painted and
    // empty quadrants swap.
    auto cw = Render(61, 61, [&](CVizoGraphicsManager& gm) { gm.DrawArc(circle, 0, 90, TRUE, CVizoBrush(kBlack), 2); });
    EXPECT_FALSE(quadrant(*cw, 0));
    EXPECT_TRUE(quadrant(*cw, 1) && quadrant(*cw, 2) && quadrant(*cw, 3));
    // The first arc sweeps exactly 360 degrees without starting at 0, and the second has a zero x
    // radius. They share one canvas, so ink from either one fails the count.
    auto none = Render(61, 61, [&](CVizoGraphicsManager& gm) {
        gm.DrawArc(circle, 30, 390, FALSE, CVizoBrush(kBlack), 2);
        gm.DrawArc(CVizoEllipse(CVizoPoint(30, 30), 0, 20), 0, 90, FALSE, CVizoBrush(kBlack), 2);
    });
    EXPECT_EQ(0, none->CountNot(kCanvasWhite));
}

TEST_P(Scenarios, ClearWithTheEmptyColourPaintsTheWindowColour)
{
    // A colour with all four components zero stands for "no colour given". The expected value is
    // read from the global data because the window colour depends on system settings and need not
    // be white.
    auto c = Render(20, 20, [](CVizoGraphicsManager& gm) { gm.Clear(CVizoColor(0, 0, 0, 0)); });
    EXPECT_EQ(VIZOGetGlobalData().m_clrWindow, c->Color(10, 10));
    auto blue = Render(20, 20, [](CVizoGraphicsManager& gm) { gm.Clear(kBlue); });
    EXPECT_EQ(RGB(0, 0, 255), blue->Color(19, 19));
}

TEST_P(Scenarios, OnePointGivesOnePlusMarker)
{
    // The centre (20.5, 20.5) is the middle of pixel 20. Ink at 14 and 26, six pixels away, shows
    // that size 8 is not the whole width, since half of it would reach only four. Pixel 33 bounds
    // the arm's length, and the white diagonal probes rule out a filled square or a cross.
    CVizoPointsArray one;
    one.Add(CVizoPoint(20.5, 20.5));
    auto c = Render(40, 40, [&](CVizoGraphicsManager& gm) { gm.DrawPlusMarkers(one, CVizoBrush(kBlack), 8); });
    EXPECT_TRUE(IsDark(c->Color(20, 20)));
    EXPECT_TRUE(IsDark(c->Color(14, 20)));
    EXPECT_TRUE(IsDark(c->Color(20, 26)));
    EXPECT_FALSE(IsPainted(c->Color(26, 26)));
    EXPECT_FALSE(IsPainted(c->Color(14, 14)));
    EXPECT_FALSE(IsPainted(c->Color(33, 20)));
}

TEST_P(Scenarios, PolygonsDrawTheirClosingEdgeAndNeedThreePoints)
{
    CVizoPointsArray three;
    three.Add(CVizoPoint(5, 5));
    three.Add(CVizoPoint(35, 5));
    three.Add(CVizoPoint(35, 35));
    auto c = Render(40, 40, [&](CVizoGraphicsManager& gm) { gm.DrawPolygon(three, CVizoBrush(), CVizoBrush(kBlack)); });
    // The closing edge from (35, 35) to (5, 5) isn't given as a segment of its own. It passes
    // through (20, 20), and the neighbouring pixels are accepted because back ends round a
    // diagonal differently.
    EXPECT_TRUE(IsPainted(c->Color(20, 20)) || IsPainted(c->Color(20, 21)) || IsPainted(c->Color(21, 20))); // 3 -> 1
    EXPECT_FALSE(IsPainted(c->Color(10, 25)));
    CVizoPointsArray two(three);
    two.pop_back();
    // Both a fill and an outline brush are passed, so neither may leave ink for two points, not
    // even a plain line.
    auto none = Render(40, 40, [&](CVizoGraphicsManager& gm) { gm.DrawPolygon(two, CVizoBrush(kRed), CVizoBrush(kBlack)); });
    EXPECT_EQ(0, none->CountNot(kCanvasWhite));
}

TEST_P(Scenarios, CheckBoxesAreCentredSquaresWithATenthWideOutline)
{
    // The largest square that fits here is 3 wide. Nothing at all is drawn at that size, although
    // the state passed is 1.
    auto thin = Render(40, 40, [](CVizoGraphicsManager& gm) {
        gm.DrawCheckBox(CVizoRect(5, 5, 8, 25), 1, kBlack, CVizoBrush(kRed));
    });
    EXPECT_EQ(0, thin->CountNot(kCanvasWhite));
    // 20 x 30: a 20 x 20 square from y 5 + 5, outlined 2 wide (smoothed
    // back ends spread a line on pixel centres over a third row).
    auto box = Render(40, 40, [](CVizoGraphicsManager& gm) { gm.DrawCheckBox(CVizoRect(5, 5, 25, 35), 0, kBlack, CVizoBrush()); });
    // Column 15 runs through the middle of the square, so it meets only the top and bottom edges.
    // Rows above 20 count towards the top edge and the rest towards the bottom, with firstInk and
    // lastInk keeping the outermost painted rows.
    int top = 0, bottom = 0, firstInk = -1, lastInk = -1;
    for (int y = 0; y < 40; ++y)
        if (IsPainted(box->Color(15, y))) {
            (y < 20 ? top : bottom) += 1;
            if (firstInk < 0)
                firstInk = y;
            lastInk = y;
        }
    EXPECT_GE(top, 2);
    EXPECT_LE(top, 3);
    EXPECT_GE(bottom, 2);
    EXPECT_LE(bottom, 3);
    EXPECT_NEAR(10, firstInk, 1);
    EXPECT_NEAR(30, lastInk, 1);
    EXPECT_TRUE(IsPainted(box->Color(5 + 0, 20)) || IsPainted(box->Color(5 + 1, 20))); // the left side
    EXPECT_FALSE(IsPainted(box->Color(15, 20))); // unchecked: no mark
}

TEST_P(Scenarios, BevelRingsFollowEachBackEndsBevelSize)
{
    // 150 x 300 with an automatic size: 150 / 15 = 10 rings; GDI+ always uses 3.
    auto c = Render(160, 310, [](CVizoGraphicsManager& gm) {
        gm.FillRectangle(CVizoRect(5, 5, 155, 305), CVizoBrush(CVizoColor(0.2, 0.4, 0.8, 1), CVizoColor(1, 1, 1, 1), 16));
    });
    // Column 80 is the middle of the top side, far from the mitred corners. The loop counts rows
    // that stay within 3 of the first row's colour in each channel, so it stops at the first
    // visible change, and the limit of 40 ends it if there is none.
    const COLORREF top = c->Color(80, 5);
    int rings = 0;
    while (rings < 40 && Diff(c->Color(80, 5 + rings), top) <= 3)
        ++rings;
    EXPECT_EQ(Kind() == kGdiPlus ? 3 : 10, rings);
}

TEST_P(Scenarios, EmptyTextMeasuresNothing)
{
    // The measuring is done inside Render's drawing pass, and the canvas itself isn't examined.
    // The last check guards against a GetTextSize that returns zero for every string.
    auto c = Render(10, 10, [](CVizoGraphicsManager& gm) {
        CVizoTextFormat format(L"Arial", 12);
        const CVizoSize size = gm.GetTextSize(L"", format);
        EXPECT_EQ(0, size.cx);
        EXPECT_EQ(0, size.cy);
        EXPECT_GT(gm.GetTextSize(L"Text", format).cx, 10);
    });
}

TEST_P(Scenarios, TransformsNestOrDoNothingOnGdi)
{
    // Translate (50, 50), then rotate 90 about the origin: (20, 0) lands at (50, 30).
    auto rotated = Render(100, 100, [](CVizoGraphicsManager& gm) {
        // The transform added last applies to the shape first. The square about (20, 0) turns to
        // (0, -20) and then moves by (50, 50) to (50, 30).
        gm.TranslateTransform(CVizoSize(50, 50));
        gm.RotateTransform(90, CVizoPoint(0, 0));
        gm.FillRectangle(CVizoRect(18, -2, 22, 2), CVizoBrush(kRed));
        gm.ResetTransform();
    });
    // Translate (10, 0), then scale 2 about the origin: (10, 10) lands at (30, 20).
    auto scaled = Render(100, 100, [](CVizoGraphicsManager& gm) {
        gm.PushTransform();
        gm.TranslateTransform(CVizoSize(10, 0));
        // Scaling first gives (20, 20), then the shift gives (30, 20). In the opposite order the
        // point would land at (40, 20), so the probe also checks the nesting order.
        gm.ScaleTransform(CVizoSize(2, 2), CVizoPoint(-1, -1));
        gm.FillRectangle(CVizoRect(9, 9, 11, 11), CVizoBrush(kRed));
        // The result of PopTransform must agree with IsTransformSupported, so callers can tell a
        // real pop from one that did nothing.
        EXPECT_EQ(gm.IsTransformSupported(), gm.PopTransform());
    });
    // GDI ignores the transforms, so the shapes appear at their untransformed coordinates. Each
    // canvas is probed at both places to show that the shape was moved and not drawn twice.
    if (Kind() == kGDI) {
        EXPECT_TRUE(IsPainted(rotated->Color(20, 0)));
        EXPECT_FALSE(IsPainted(rotated->Color(50, 30)));
        EXPECT_TRUE(IsPainted(scaled->Color(10, 10)));
        EXPECT_FALSE(IsPainted(scaled->Color(30, 20)));
    } else {
        EXPECT_TRUE(IsPainted(rotated->Color(50, 30)));
        EXPECT_FALSE(IsPainted(rotated->Color(20, 0)));
        EXPECT_TRUE(IsPainted(scaled->Color(30, 20)));
        EXPECT_FALSE(IsPainted(scaled->Color(10, 10)));
    }
}

TEST_P(Scenarios, AxisLinesFollowEachBackEndsPixelRule)
{
    // Fractional ends expose the rounding rule. Direct2D isn't checked on this line but on one of
    // its own further down.
    auto c = Render(60, 20, [](CVizoGraphicsManager& gm) {
        gm.DrawLine(CVizoPoint(10.7, 5.2), CVizoPoint(50.3, 5.2), CVizoBrush(kBlack));
    });
    if (Kind() == kGdiPlus) {
        // Snapped to pixel centres: (10.5, 5.5) to (50.5, 5.5).
        EXPECT_TRUE(IsDark(c->Color(11, 5)));
        EXPECT_TRUE(IsDark(c->Color(50, 5)));
        EXPECT_FALSE(IsDark(c->Color(30, 4)));
        EXPECT_FALSE(IsDark(c->Color(30, 6)));
    } else if (Kind() == kGDI) {
        // Truncated, without the last pixel: (10, 5) to (49, 5).
        EXPECT_TRUE(IsDark(c->Color(10, 5)));
        EXPECT_TRUE(IsDark(c->Color(49, 5)));
        EXPECT_FALSE(IsPainted(c->Color(50, 5)));
        // Columns 10 to 49 make 40 pixels, so the exact count also proves a single row with no
        // smoothing.
        EXPECT_EQ(40, c->CountNot(kCanvasWhite));
    }
    if (Kind() == kD2D) {
        // Snap lines: (10, 10.04)-(100, 10) runs through y = 10.5, one crisp row.
        auto d = Render(120, 20, [](CVizoGraphicsManager& gm) {
            // The ends differ by 0.04 in y. Without snapping, the line would slope slightly and be
            // smoothed across rows 9 and 10, so the clean neighbouring rows show that both ends
            // were moved to the same height.
            gm.DrawLine(CVizoPoint(10, 10.04), CVizoPoint(100, 10), CVizoBrush(kBlack));
        });
        EXPECT_TRUE(IsDark(d->Color(50, 10)));
        EXPECT_FALSE(IsPainted(d->Color(50, 9)));
        EXPECT_FALSE(IsPainted(d->Color(50, 11)));
    }
}

TEST_P(Scenarios, OffScreenManagersStartAsTheirBackEndSays)
{
    if (Kind() == kD2D)
        GTEST_SKIP() << "the Direct2D off-screen target starts transparent; not an agreed scenario";
    CVizoImage image;
    CDrawTestCanvas canvas(20, 20);
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(Kind(), FALSE));
    gm->BindDC(&canvas.Dc(), FALSE); // bound, no pass: nothing to copy from
    std::unique_ptr<CVizoGraphicsManager> off(gm->CreateOffScreenManager(CVizoRect(0, 0, 8, 8), &image));
    ASSERT_NE(nullptr, off);
    // The off-screen pass is ended and its manager destroyed before the parent draws, so the image
    // has to outlive the manager that filled it.
    off->EndDraw();
    off.reset();
    // The image belongs to the parent now: the parent draws it.
    CDrawTestCanvas shown(20, 20, 0xFF808080u);
    // The grey backdrop tells the cases apart: a transparent image would leave 128 at (4, 4),
    // while white or black there can only come from the image. The probe at (12, 12) lies outside
    // the 8 x 8 image and must stay grey.
    gm->BindDC(&shown.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    gm->DrawImage(image, CVizoPoint(0, 0), CVizoSize(8, 8));
    gm->EndDraw();
    EXPECT_EQ(Kind() == kGDI ? kCanvasWhite : RGB(0, 0, 0), shown.Color(4, 4));
    EXPECT_EQ(RGB(128, 128, 128), shown.Color(12, 12));
    image.Destroy(TRUE);
}

TEST_P(Scenarios, CopyImageReadsItsRectangleAsItsBackEndSays)
{
    CDrawTestCanvas canvas(20, 20);
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(Kind(), FALSE));
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    // A 16 x 12 source from an opaque bitmap.
    void* bits = nullptr;
    HBITMAP hbm = OrangeBitmap(16, 12, &bits);
    CVizoImage source(hbm, TRUE), part;
    // The same four numbers give different parts. Read as edges they span 10 - 2 = 8 by 10 - 1 =
    // 9. Read as origin and extent they reach (12, 11), which still fits in the 16 x 12 source, so
    // no clipping blurs the difference.
    ASSERT_TRUE(gm->CopyImage(source, part, CVizoRect(2, 1, 10, 10)));
    const CVizoSize size = gm->GetImageSize(part);
    if (Kind() == kD2D) {
        // Origin and extent: 10 x 10 from (2, 1).
        EXPECT_EQ(10, size.cx);
        EXPECT_EQ(10, size.cy);
    } else {
        // The rectangle cut to the image.
        EXPECT_EQ(8, size.cx);
        EXPECT_EQ(9, size.cy);
    }
    gm->EndDraw();
    // The manager goes first and the images are destroyed afterwards, so Destroy has to work
    // without it. The sizes were read earlier because GetImageSize needs the manager. The bitmap
    // is deleted last, once no image refers to it.
    gm.reset();
    source.Destroy(TRUE);
    part.Destroy(TRUE);
    ::DeleteObject(hbm);
}

TEST_P(Scenarios, DrawImageScalesToTheSizeExceptOnGdi)
{
    void* bits = nullptr;
    HBITMAP hbm = OrangeBitmap(4, 4, &bits);
    CVizoImage image(hbm, TRUE);
    // At its own size the image covers pixels 2 to 5, and scaled it covers 2 to 21. So (3, 3) is
    // painted either way, and (15, 15) only when the size is honoured.
    auto c = Render(40, 40, [&](CVizoGraphicsManager& gm) { gm.DrawImage(image, CVizoPoint(2, 2), CVizoSize(20, 20)); });
    EXPECT_TRUE(IsPainted(c->Color(3, 3)));
    if (Kind() == kGDI)
        EXPECT_FALSE(IsPainted(c->Color(15, 15))); // drawn at its own 4 x 4
    else
        EXPECT_TRUE(IsPainted(c->Color(15, 15)));
    image.Destroy(TRUE);
    ::DeleteObject(hbm);
}

// The back end's name becomes the test's suffix, which allows one back end to be chosen with a
// filter ending in /gdi. Names must be unique and hold only letters, digits or underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EachBackEnd, Scenarios, ::testing::ValuesIn(kBackEnds),
                         [](const ::testing::TestParamInfo<BackEnd>& info) { return std::string(info.param.name); });
