/*
 * Draws a fixed scene of five rows through the graphics manager it is given. DrawSampler places
 * the rows, and each row helper works from its own origin, moving x to the right from cell to
 * cell. The helpers share nothing but the colour constants and the manager, and build their
 * brushes, geometries and text formats on the stack. Clips and layers are the only lasting state
 * they set on the manager, and the last row releases each before it moves on.
 */
#include "VizoGraphicsSampler.h"

#include "VizoBrush.h"
#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include <cmath>

namespace vizo_sampler {

namespace {

// Shared by all rows, so changing one of these alters many cells of the rendered picture at once.
const CVizoColor kInk(0.10, 0.10, 0.15, 1);
const CVizoColor kRed(0.85, 0.15, 0.15, 1);
const CVizoColor kBlue(0.15, 0.30, 0.85, 1);
const CVizoColor kGreen(0.10, 0.60, 0.25, 1);
const CVizoColor kOrange(0.95, 0.60, 0.10, 1);
const CVizoColor kWhite(1, 1, 1, 1);

// Row 1: the primitives, one 60 x 60 cell each.
void DrawPrimitives(CVizoGraphicsManager& gm, double x, double y)
{
    const CVizoBrush ink(kInk), red(kRed), blue(kBlue), green(kGreen), orange(kOrange);
    CVizoStrokeStyle dashed;
    dashed.SetDashStyle(CVizoStrokeStyle::DashDash);

    // Lines: thin axis, thin slanted, wide, dashed.
    gm.DrawLine(CVizoPoint(x + 5, y + 5), CVizoPoint(x + 55, y + 5), ink);
    gm.DrawLine(CVizoPoint(x + 5, y + 12), CVizoPoint(x + 55, y + 30), red);
    gm.DrawLine(CVizoPoint(x + 5, y + 38), CVizoPoint(x + 55, y + 38), blue, 4);
    // The stroke style is passed by pointer and left out by the other lines, so it has to stay
    // alive during the call.
    gm.DrawLine(CVizoPoint(x + 5, y + 52), CVizoPoint(x + 55, y + 52), ink, 2, &dashed);
    // x is a copy, so moving it affects this row alone: a 60 wide cell plus a gap of 5.
    x += 65;

    // A polyline and plus markers.
    CVizoPointsArray zigzag;
    // Even points lie at y + 30 and odd ones at y + 10, from x + 5 to x + 55.
    for (int i = 0; i < 6; ++i)
        zigzag.Add(CVizoPoint(x + 5 + i * 10, y + (i % 2 ? 10 : 30)));
    gm.DrawLines(zigzag, green, 2);
    CVizoPointsArray markers;
    markers.Add(CVizoPoint(x + 15, y + 48));
    markers.Add(CVizoPoint(x + 30, y + 48));
    markers.Add(CVizoPoint(x + 45, y + 48));
    gm.DrawPlusMarkers(markers, red, 5);
    x += 65;

    // Rectangle and rounded rectangle, filled and outlined.
    gm.FillRectangle(CVizoRect(x + 5, y + 5, x + 55, y + 25), orange);
    // Outlines follow their fills throughout the scene, since a later fill would cover the inner
    // half of the line.
    gm.DrawRectangle(CVizoRect(x + 5, y + 5, x + 55, y + 25), ink);
    const CVizoRoundedRect rounded(CVizoRect(x + 5, y + 32, x + 55, y + 56), 8, 8);
    gm.FillRoundedRectangle(rounded, blue);
    gm.DrawRoundedRectangle(rounded, ink, 2);
    x += 65;

    // Ellipses.
    const CVizoEllipse ellipse(CVizoPoint(x + 30, y + 18), 25, 13);
    gm.FillEllipse(ellipse, green);
    gm.DrawEllipse(ellipse, ink);
    gm.DrawEllipse(CVizoEllipse(CVizoPoint(x + 30, y + 45), 12, 12), red, 3);
    x += 65;

    // Arcs: by angles, both directions, and between two points.
    const CVizoEllipse arcs(CVizoPoint(x + 30, y + 30), 24, 24);
    gm.DrawArc(arcs, 0, 120, FALSE, blue, 3);
    // The same two angles with the direction flag switched. The smaller radius keeps the two arcs
    // from covering each other.
    gm.DrawArc(CVizoEllipse(CVizoPoint(x + 30, y + 30), 14, 14), 0, 120, TRUE, red);
    gm.DrawArcBetweenPoints(CVizoPoint(x + 6, y + 54), CVizoPoint(x + 54, y + 54), CVizoSize(24, 12), TRUE, FALSE, ink);
    x += 65;

    // A path: line, Bezier and arc; outlined thin and filled.
    CVizoComplexGeometry path(CVizoPoint(x + 5, y + 55), TRUE);
    // Segments start where the previous one ended, so their order shapes the outline: up the left
    // side, over the top by the curve, then down the right side by the arc to the level of the
    // start.
    path.AddLine(CVizoPoint(x + 5, y + 20));
    path.AddBezier(CVizoPoint(x + 15, y), CVizoPoint(x + 45, y + 40), CVizoPoint(x + 55, y + 10));
    path.AddArc(CVizoPoint(x + 55, y + 55), 20, 25, TRUE, FALSE);
    gm.FillGeometry(path, CVizoBrush(kOrange, kRed, 1));
    gm.DrawGeometry(path, ink);
    x += 65;

    // A star polygon and a wide closed outline.
    CVizoPointsArray star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between radius 26 and 11, which makes five tips.
        const double r = i % 2 ? 11 : 26;
        const double a = 3.141592653589793 / 2 + i * 3.141592653589793 / 5;
        // The sine is subtracted because y grows downwards. The first angle is 90 degrees, so the
        // first tip points up, at y + 30 - 26 = y + 4.
        star.Add(CVizoPoint(x + 30 + r * std::cos(a), y + 30 - r * std::sin(a)));
    }
    gm.DrawPolygon(star, CVizoBrush(kBlue, kWhite, 8), ink);
    x += 65;

    // Geometries: a rectangle framed wide, an ellipse clipped out of it.
    CVizoRectangleGeometry frame(CVizoRect(x + 5, y + 5, x + 55, y + 55));
    gm.DrawGeometry(frame, green, 3);
    CVizoRectangleGeometry inner(CVizoRect(x + 12, y + 12, x + 48, y + 48));
    CVizoEllipseGeometry hole(CVizoEllipse(CVizoPoint(x + 30, y + 30), 12, 12));
    CVizoRectangleGeometry combined;
    // The first argument receives the result: the 36 x 36 square less a circle of radius 12. The
    // order of the other two matters, because a difference is not symmetric.
    gm.CombineGeometry(combined, inner, hole, CVizoGraphicsManager::ClipDiff);
    gm.FillGeometry(combined, red);
}

// Row 2: gradient kinds 0 to 18, red to blue.
void DrawGradients(CVizoGraphicsManager& gm, double x, double y)
{
    for (int kind = 0; kind <= 18; ++kind) {
        // Swatches are 30 wide with gaps of 3. The last starts at 18 * 33 = 594 and ends at 624,
        // which still fits the scene width after the row's offset of 5.
        const double left = x + kind * 33;
        gm.FillRectangle(CVizoRect(left, y, left + 30, y + 60), CVizoBrush(kRed, kBlue, kind));
    }
}

// Row 3: the composite shapes.
void DrawComposites(CVizoGraphicsManager& gm, double x, double y)
{
    // A default brush stands for "no brush" where a call demands one, as in the pyramid below.
    const CVizoBrush ink(kInk), none;
    const CVizoBrush fill(kOrange, kRed, 1), side(kRed), blueFill(kBlue, kWhite, 7), greenFill(kGreen);
    gm.DrawPie(CVizoEllipse(CVizoPoint(x + 35, y + 40), 30, 30), 30, 300, fill, ink, 0);
    // The end angle runs past 360 instead of wrapping to 30. The slices cover 270 and 90 degrees,
    // a full turn together.
    gm.DrawPie(CVizoEllipse(CVizoPoint(x + 35, y + 40), 30, 30), 300, 390, blueFill, ink, 6);
    x += 75;
    gm.DrawDoughnut(CVizoEllipse(CVizoPoint(x + 35, y + 40), 30, 30), 0.5, 0, 360, greenFill, ink, 0);
    x += 75;
    gm.Draw3DPie(CVizoEllipse(CVizoPoint(x + 35, y + 35), 32, 18), 12, 20, 250, fill, side, ink, 0, 0xFFFF);
    x += 75;
    gm.DrawTorus(CVizoEllipse(CVizoPoint(x + 35, y + 40), 32, 20), 8, 0, 360, blueFill, side, ink, 0, 0xFFFF);
    x += 75;
    gm.DrawFunnel(CVizoRect(x + 5, y + 5, x + 65, y + 80), 25, 15, greenFill, ink, 20, 70);
    x += 75;
    gm.Draw3DPyramid(CVizoRect(x + 5, y + 5, x + 65, y + 80), 12, fill, side, ink, 10, 0, 75, FALSE, none);
    x += 75;
    gm.DrawArrowHead(CVizoPoint(x + 5, y + 20), CVizoPoint(x + 40, y + 20), 14, side, ink, 30, 0);
    gm.DrawNotchedArrowHead(CVizoPoint(x + 5, y + 45), CVizoPoint(x + 40, y + 45), 14, blueFill, ink, 30, 0);
    // The corners go round the shape in order. Swapping two neighbours would cross the sides.
    gm.DrawQuadrangle(CVizoPoint(x + 10, y + 65), CVizoPoint(x + 50, y + 62), CVizoPoint(x + 55, y + 80),
                      CVizoPoint(x + 5, y + 82), greenFill, ink, 1);
    x += 70;
    gm.DrawCheckBox(CVizoRect(x + 5, y + 5, x + 25, y + 25), 1, kInk, CVizoBrush(kWhite));
    // Each control appears once set and once unset, side by side, so the two states can be
    // compared.
    gm.DrawCheckBox(CVizoRect(x + 30, y + 5, x + 50, y + 25), 0, kInk, CVizoBrush(kWhite));
    gm.DrawRadioButton(CVizoRect(x + 5, y + 30, x + 25, y + 50), TRUE, kInk, CVizoBrush(kWhite));
    gm.DrawRadioButton(CVizoRect(x + 30, y + 30, x + 50, y + 50), FALSE, kInk, CVizoBrush(kWhite));
    gm.DrawBeveledRectangle(CVizoRect(x + 5, y + 55, x + 50, y + 85), CVizoBrush(kBlue, kWhite, 16), -1, TRUE);
}

// Row 4: text in aligned boxes and turned about its pivot.
void DrawTexts(CVizoGraphicsManager& gm, double x, double y)
{
    const CVizoBrush ink(kInk), frame(CVizoColor(0.7, 0.7, 0.7, 1));
    // The three pairs run along the diagonal, so three boxes show every horizontal and every
    // vertical setting once.
    const int aligns[3][2] = {{CVizoTextFormat::AlignLeading, CVizoTextFormat::AlignTop},
                              {CVizoTextFormat::AlignCenter, CVizoTextFormat::AlignVCenter},
                              {CVizoTextFormat::AlignTrailing, CVizoTextFormat::AlignBottom}};
    for (int i = 0; i < 3; ++i) {
        const CVizoRect box(x + i * 110, y, x + i * 110 + 100, y + 60);
        gm.DrawRectangle(box, frame);
        // A new format per box keeps one alignment from carrying over to the next.
        CVizoTextFormat format(L"Arial", 13);
        format.SetTextAlignment(aligns[i][0]);
        format.SetTextVerticalAlignment(aligns[i][1]);
        gm.DrawText(L"Aligned", box, format, ink);
    }
    CVizoTextFormat wrapped(L"Times New Roman", 12);
    wrapped.SetWordWrap(TRUE);
    const CVizoRect wrapBox(x + 330, y, x + 430, y + 60);
    gm.DrawRectangle(wrapBox, frame);
    gm.DrawText(L"Words wrap inside this box", wrapBox, wrapped, CVizoBrush(kBlue));
    for (int i = 0; i < 2; ++i) {
        const CVizoRect box(x + 450 + i * 90, y, x + 530 + i * 90, y + 60);
        gm.DrawRectangle(box, frame);
        // Weight 700 is bold on the Windows font scale.
        CVizoTextFormat turned(L"Arial", 13, 700);
        turned.SetTextAlignment(CVizoTextFormat::AlignCenter);
        turned.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
        // One slanted and one upright angle, in degrees, since a quarter turn can come out right
        // where a slanted one does not.
        turned.SetDrawingAngle(i == 0 ? 30 : 90);
        gm.DrawText(L"Turned", box, turned, CVizoBrush(kRed));
    }
}

// Row 5: clips and layers.
void DrawClipsAndLayers(CVizoGraphicsManager& gm, double x, double y)
{
    // An ellipse clip over a radial gradient.
    gm.SetClipEllipse(CVizoEllipse(CVizoPoint(x + 40, y + 30), 35, 25), CVizoGraphicsManager::ClipReplace);
    // The filled rectangle is larger than the ellipse, 80 x 60 against 70 x 50, so the visible
    // edge comes from the clip.
    gm.FillRectangle(CVizoRect(x, y, x + 80, y + 60), CVizoBrush(kOrange, kBlue, 11));
    // Without this the clip would still apply to the cells that follow.
    gm.ReleaseClipArea();
    x += 90;
    // A rectangle clip with an ellipse cut out of it.
    gm.SetClipRect(CVizoRect(x, y, x + 80, y + 60), CVizoGraphicsManager::ClipReplace);
    // ClipDiff cuts from the clip already set, so the rectangle has to come first.
    gm.SetClipEllipse(CVizoEllipse(CVizoPoint(x + 40, y + 30), 18, 18), CVizoGraphicsManager::ClipDiff);
    // Reaches 10 beyond the clip on each side, so a clip that failed would show at once.
    gm.FillRectangle(CVizoRect(x - 10, y - 10, x + 90, y + 70), CVizoBrush(kGreen, kWhite, 3));
    gm.ReleaseClipArea();
    x += 90;
    // Translucent fills and a half-opaque layer (layers do nothing on GDI).
    gm.FillRectangle(CVizoRect(x, y, x + 50, y + 40), CVizoBrush(kRed));
    gm.FillEllipse(CVizoEllipse(CVizoPoint(x + 45, y + 35), 25, 22), CVizoBrush(kBlue, 0.5));
    x += 90;
    CVizoRectangleGeometry area(CVizoRect(x, y, x + 80, y + 60));
    // The layer fades its content as a whole. The two opaque fills overlap between (30, 20) and
    // (50, 40), where blue hides red before the fading. Two half-opaque brushes would let red
    // shine through there.
    gm.SetLayer(area, 0.5);
    gm.FillRectangle(CVizoRect(x, y, x + 50, y + 40), CVizoBrush(kRed));
    gm.FillRectangle(CVizoRect(x + 30, y + 20, x + 80, y + 60), CVizoBrush(kBlue));
    gm.ReleaseLayer();
    x += 90;
    // An opacity mask: a gradient from opaque to clear over a solid fill.
    CVizoRectangleGeometry maskArea(CVizoRect(x, y, x + 80, y + 60));
    // Both ends are black and differ only in alpha, from 1 to 0.05, as the mask is there to vary
    // opacity and not colour.
    CVizoBrush mask(CVizoColor(0, 0, 0, 1), CVizoColor(0, 0, 0, 0.05), 2);
    gm.SetOpacityMaskLayer(maskArea, mask);
    gm.FillRectangle(CVizoRect(x, y, x + 80, y + 60), CVizoBrush(kGreen));
    // Mask layers end with the same call as plain ones, one release for each layer set.
    gm.ReleaseLayer();
}

} // namespace

void DrawSampler(CVizoGraphicsManager& gm, double x, double y)
{
    // Row starts leave room for the row above: the composites reach y + 230, the texts begin at y
    // + 240, and the last row ends at y + 370, inside the scene height of 380.
    DrawPrimitives(gm, x + 5, y + 5);
    DrawGradients(gm, x + 5, y + 75);
    DrawComposites(gm, x + 5, y + 145);
    DrawTexts(gm, x + 5, y + 240);
    DrawClipsAndLayers(gm, x + 5, y + 310);
}

} // namespace vizo_sampler
