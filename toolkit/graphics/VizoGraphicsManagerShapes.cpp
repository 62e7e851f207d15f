// The composite shapes of the base manager: built from the primitives of the
// back end with temporary geometries and brushes.
#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"
#include "VizoStrokeStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// ---- forwarding variants ----------------------------------------------------------

void CVizoGraphicsManager::DrawPie(const CVizoEllipse& ellipse, double startAngle, double finishAngle, const CVizoBrush& brushFill,
                                   const CVizoBrush& brushLine, double offsetFromCenter) {
    // A pie is a doughnut whose hole fraction is 0. BuildSector then starts at the centre instead
    // of on a hole arc, so solid and hollow sectors share one drawing routine.
    DrawDoughnut(ellipse, 0.0, startAngle, finishAngle, brushFill, brushLine, offsetFromCenter);
}

void CVizoGraphicsManager::DrawPieEx(const CVizoEllipse& ellipse, double startAngle, double finishAngle, const CVizoBrush& brushFill,
                                     const CVizoBrush& brushLine, double offsetFromCenter, double lineWidth,
                                     const CVizoStrokeStyle* pStrokeStyle) {
    DrawDoughnutEx(ellipse, 0.0, startAngle, finishAngle, brushFill, brushLine, offsetFromCenter, lineWidth, pStrokeStyle);
}

void CVizoGraphicsManager::Draw3DPie(const CVizoEllipse& ellipse, double height, double startAngle, double finishAngle,
                                     const CVizoBrush& brushFill, const CVizoBrush& brushSideFill, const CVizoBrush& brushLine,
                                     double offsetFromCenter, int nDrawingFlags) {
    // The 0.0 put in before the height is the hole fraction. With no hole, the wall step behind
    // flag 32 is skipped too, so that flag has no effect on a pie.
    Draw3DDoughnut(ellipse, 0.0, height, startAngle, finishAngle, brushFill, brushSideFill, brushLine, offsetFromCenter, nDrawingFlags);
}

void CVizoGraphicsManager::Draw3DPieEx(const CVizoEllipse& ellipse, double height, double startAngle, double finishAngle,
                                       const CVizoBrush& brushFill, const CVizoBrush& brushSideFill, const CVizoBrush& brushLine,
                                       double offsetFromCenter, int nDrawingFlags, double lineWidth,
                                       const CVizoStrokeStyle* pStrokeStyle) {
    Draw3DDoughnutEx(ellipse, 0.0, height, startAngle, finishAngle, brushFill, brushSideFill, brushLine, offsetFromCenter,
                     nDrawingFlags, lineWidth, pStrokeStyle);
}

void CVizoGraphicsManager::DrawDoughnut(const CVizoEllipse& ellipse, double holePercent, double startAngle, double finishAngle,
                                        const CVizoBrush& brushFill, const CVizoBrush& brushLine, double offsetFromCenter) {
    // The variants without Ex end in an outline width of 1.0 and a null stroke style, so those
    // defaults must stay the same across this group.
    DrawDoughnutEx(ellipse, holePercent, startAngle, finishAngle, brushFill, brushLine, offsetFromCenter, 1.0, nullptr);
}

void CVizoGraphicsManager::Draw3DDoughnut(const CVizoEllipse& ellipse, double holePercent, double height, double startAngle,
                                          double finishAngle, const CVizoBrush& brushFill, const CVizoBrush& brushSideFill,
                                          const CVizoBrush& brushLine, double offsetFromCenter, int nDrawingFlags) {
    Draw3DDoughnutEx(ellipse, holePercent, height, startAngle, finishAngle, brushFill, brushSideFill, brushLine, offsetFromCenter,
                     nDrawingFlags, 1.0, nullptr);
}

void CVizoGraphicsManager::DrawFunnel(const CVizoRect& rect, double neckHeight, double neckWidth, const CVizoBrush& brushFill,
                                      const CVizoBrush& brushLine, double sliceTop, double sliceBottom) {
    // Depth 0 is below the threshold of 1 that Draw3DFunnelEx uses for a solid body. It therefore
    // builds a straight-edged polygon and skips the top ellipse, which is the one place where the
    // empty side brush would be looked at.
    Draw3DFunnel(rect, 0.0, neckHeight, neckWidth, brushFill, brushLine, sliceTop, sliceBottom, TRUE, CVizoBrush());
}

void CVizoGraphicsManager::DrawFunnelEx(const CVizoRect& rect, double neckHeight, double neckWidth, const CVizoBrush& brushFill,
                                        const CVizoBrush& brushLine, double sliceTop, double sliceBottom, double lineWidth,
                                        const CVizoStrokeStyle* pStrokeStyle) {
    Draw3DFunnelEx(rect, 0.0, neckHeight, neckWidth, brushFill, brushLine, sliceTop, sliceBottom, TRUE, CVizoBrush(), lineWidth,
                   pStrokeStyle);
}

void CVizoGraphicsManager::Draw3DFunnel(const CVizoRect& rect, double depth, double neckHeight, double neckWidth,
                                        const CVizoBrush& brushFill, const CVizoBrush& brushLine, double sliceTop, double sliceBottom,
                                        BOOL bIsCircularBase, const CVizoBrush& brushSideFill) {
    Draw3DFunnelEx(rect, depth, neckHeight, neckWidth, brushFill, brushLine, sliceTop, sliceBottom, bIsCircularBase, brushSideFill,
                   1.0, nullptr);
}

void CVizoGraphicsManager::DrawPyramid(const CVizoRect& rect, const CVizoBrush& brushFill, const CVizoBrush& brushLine,
                                       double sliceTop, double sliceBottom) {
    // Depth 0 keeps the shape flat, and the empty side brush selects the branch that draws one
    // front face instead of a left and a right one. The empty top brush falls back to the fill,
    // but a flat pyramid has no top face to paint.
    Draw3DPyramid(rect, 0.0, brushFill, CVizoBrush(), brushLine, 0.0, sliceTop, sliceBottom, FALSE, CVizoBrush());
}

void CVizoGraphicsManager::DrawPyramidEx(const CVizoRect& rect, const CVizoBrush& brushFill, const CVizoBrush& brushLine,
                                         double sliceTop, double sliceBottom, double lineWidth, const CVizoStrokeStyle* pStrokeStyle) {
    Draw3DPyramidEx(rect, 0.0, brushFill, CVizoBrush(), brushLine, 0.0, sliceTop, sliceBottom, FALSE, CVizoBrush(), lineWidth,
                    pStrokeStyle);
}

void CVizoGraphicsManager::Draw3DPyramid(const CVizoRect& rect, double depth, const CVizoBrush& brushFill,
                                         const CVizoBrush& brushSideFill, const CVizoBrush& brushLine, double xCenterOffset,
                                         double sliceTop, double sliceBottom, BOOL bIsCircularBase, const CVizoBrush& brushTopFill) {
    Draw3DPyramidEx(rect, depth, brushFill, brushSideFill, brushLine, xCenterOffset, sliceTop, sliceBottom, bIsCircularBase,
                    brushTopFill, 1.0, nullptr);
}

void CVizoGraphicsManager::DrawArrowHead(const CVizoPoint& pt1, const CVizoPoint& pt2, double size, const CVizoBrush& brushFill,
                                         const CVizoBrush& brushLine, double halfAngle, int position) {
    DrawArrowHeadEx(pt1, pt2, size, brushFill, brushLine, halfAngle, position, 1.0, nullptr);
}

void CVizoGraphicsManager::DrawNotchedArrowHead(const CVizoPoint& pt1, const CVizoPoint& pt2, double size,
                                                const CVizoBrush& brushFill, const CVizoBrush& brushLine, double halfAngle,
                                                int position) {
    DrawNotchedArrowHeadEx(pt1, pt2, size, brushFill, brushLine, halfAngle, position, 1.0, nullptr);
}

// ---- helpers -------------------------------------------------------------------

namespace {

// The drawing calls take degrees while the standard trigonometric functions take radians, so
// angles pass through here before any sine or cosine.
double Rad(double deg) { return deg * std::numbers::pi / 180.0; }

// The parametric point at an angle (degrees, counter-clockwise on the screen).
CVizoPoint At(const CVizoPoint& c, double rx, double ry, double deg) {
    // The sine is subtracted because y grows down the screen. With centre (100, 100) and radii 50
    // and 30, 0 degrees gives (150, 100) and 90 degrees gives (100, 70), which is the top. The z
    // of the centre is carried over.
    return CVizoPoint(c.x + rx * std::cos(Rad(deg)), c.y - ry * std::sin(Rad(deg)), c.z);
}

CVizoRect Bounds(const CVizoPoint& c, double rx, double ry) { return CVizoRect(c.x - rx, c.y - ry, c.x + rx, c.y + ry); }

// Moves a point down the screen by the body's height, which turns a point on the upper rim into
// the matching one on the lower rim.
CVizoPoint Down(const CVizoPoint& p, double h) { return CVizoPoint(p.x, p.y + h, p.z); }

// The sector of a pie or doughnut: from the hole point at s out to the rim,
// along the rim to f, back in and along the hole to s. Without a hole the
// hole point is the centre.
void BuildSector(CVizoComplexGeometry& path, const CVizoPoint& c, double rx, double ry, double hx, double hy, double s, double f) {
    // Angles grow counter-clockwise, so a start above the finish means the rim is travelled
    // clockwise. From 90 to 0 is a clockwise quarter, from 0 to 90 the same quarter the other way.
    const BOOL clockwise = s > f;
    // Two points and two radii fit both a short and a long arc, and this flag picks between them.
    // From 0 to 270 degrees needs the long one; exactly 180 counts as long as well.
    const BOOL large = std::fabs(f - s) >= 180;
    path.Clear();
    path.SetStart(hx != 0 || hy != 0 ? At(c, hx, hy, s) : c);
    path.AddLine(At(c, rx, ry, s));
    path.AddArc(At(c, rx, ry, f), rx, ry, clockwise, large);
    if (hx != 0 || hy != 0) {
        path.AddLine(At(c, hx, hy, f));
        // The hole arc runs back from f to s, so its direction is the opposite of the rim's while
        // the size flag stays the same. With equal directions the outline would cross itself
        // instead of enclosing the band.
        path.AddArc(At(c, hx, hy, s), hx, hy, !clockwise, large);
    }
    path.SetClosed(TRUE);
}

// Sets the gradient bounds for the lifetime of the guard (when wanted).
class CGradientBounds {
public:
    // Fixes the rectangle that gradients are spread over, so that several pieces of one body take
    // their colours from the same span. Callers switch it off for image brushes.
    CGradientBounds(CVizoGraphicsManager& m, const CVizoRect& r, bool on) : m_m(m), m_on(on) {
        if (m_on) m_m.SetGradientBounds(r);
    }
    ~CGradientBounds() {
        // The bounds go back to a default rectangle, not to the value they had before. Guards must
        // therefore not be nested, because the end of the inner one would also end the outer one's
        // bounds.
        if (m_on) m_m.SetGradientBounds(CVizoRect());
    }

private:
    // Held by reference, so the manager has to outlive the guard. Here the guards are locals
    // inside the manager's own methods.
    CVizoGraphicsManager& m_m;
    bool m_on;
};

bool IsBevel(const CVizoBrush& b) { return b.GetGradientType() == CVizoBrush::Bevel; }

}  // namespace

// ---- bevelled rectangle --------------------------------------------------------------

void CVizoGraphicsManager::DrawBeveledRectangle(const CVizoRect& rect, const CVizoBrush& brush, int bevelSize, BOOL bDrawBorder) {
    if (brush.IsEmpty()) return;
    // Whole pixels: the rings are one pixel wide.
    CVizoRect r(VIZOTruncInt(rect.left), VIZOTruncInt(rect.top), VIZOTruncInt(rect.right), VIZOTruncInt(rect.bottom));
    const double m = std::min(std::fabs(rect.Width()), std::fabs(rect.Height()));
    // A negative size means automatic: a fifteenth of the shorter side, kept between 3 and 10. A
    // shorter side of 90 gives 6, one of 30 gives 2 and is raised to 3. A given size is cut to
    // half the shorter side so that opposite rings cannot cross: 15 on a 100 by 20 rectangle
    // becomes 10.
    int n = bevelSize < 0 ? std::clamp(VIZOTruncInt(m / 15), 3, 10) : std::min(bevelSize, VIZOTruncInt(m / 2));
    if (bDrawBorder) {
        // The border takes the outermost pixel, so the area shrinks by one on each side and one
        // ring is given up. The two changes cancel out for the inner rectangle, which begins at
        // left + 1 + (n - 1), the same place as without a border.
        r = CVizoRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        --n;
    }
    CVizoColor base = brush.GetColor();
    // The shades are mixed from an opaque colour, and the brush's opacity is handed separately to
    // each brush built from them.
    base.alpha = 1.0;
    CVizoColor light = base, dark = base;
    light.MakeLighter(0.23);
    dark.MakeDarker(0.2);
    const double opacity = brush.GetOpacity();

    // The middle is what n rings leave over. It is filled first with the dark to light gradient,
    // and the rings are then laid around it from the inside outwards.
    const CVizoRect inner(r.left + n, r.top + n, r.right - n, r.bottom - n);
    FillRectangle(inner, CVizoBrush(dark, light, 1, opacity));

    CVizoColor top = light, bottom = dark, sideDark = dark, sideLight = light;
    // The four edges get their own shades: the top goes lighter than the light colour, the bottom
    // darker than the dark one, and the sides use a slightly darkened copy of the middle's
    // gradient. This makes the plate look raised and lit from above.
    top.MakeLighter(0.23);
    bottom.MakeDarker(0.1);
    sideDark.MakeDarker(1.0 / 15);
    sideLight.MakeDarker(1.0 / 15);
    const CVizoBrush brTop(top, opacity), brBottom(bottom, opacity), brSide(sideDark, sideLight, 1, opacity);
    for (int i = 0; i < n; ++i) {
        // Ring i lies i + 1 pixels outside the inner rectangle; the horizontal
        // strips take the corners.
        const double d = i + 1;
        // With an inner rectangle from 10 to 50 both ways, ring 0 has a top strip from x 9 to 51
        // and y 9 to 10, and side strips from y 10 to 50. Ring 1 starts at 8, and its side strips
        // cover y 9 to 51. The strips meet without overlapping, which matters for a translucent
        // brush, since a pixel painted twice would come out darker or denser.
        FillRectangle(CVizoRect(inner.left - d, inner.top - d, inner.right + d, inner.top - i), brTop);
        FillRectangle(CVizoRect(inner.left - d, inner.bottom + i, inner.right + d, inner.bottom + d), brBottom);
        FillRectangle(CVizoRect(inner.left - d, inner.top - i, inner.left - i, inner.bottom + i), brSide);
        FillRectangle(CVizoRect(inner.right + i, inner.top - i, inner.right + d, inner.bottom + i), brSide);
    }
    if (bDrawBorder) {
        // The border follows the rectangle as passed in, not the whole-pixel copy used for the
        // rings. On Direct2D its right and bottom sides move in by one, so a rectangle from 0 to
        // 100 is outlined from 0 to 99.
        CVizoRect border = rect;
        if (m_nType == KindD2D) {
            border.right -= 1;
            border.bottom -= 1;
        }
        CVizoColor edge = dark;
        edge.MakeDarker(0.2);
        DrawRectangle(border, CVizoBrush(edge), 1.0);
    }
}

// ---- pies and doughnuts ---------------------------------------------------------------

void CVizoGraphicsManager::DrawDoughnutEx(const CVizoEllipse& ellipse, double holePercent, double s, double f,
                                          const CVizoBrush& brushFill, const CVizoBrush& brushLine, double offsetFromCenter,
                                          double lineWidth, const CVizoStrokeStyle* pStrokeStyle) {
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    // The comparison is negated so that a NaN radius is turned away along with radii below 1; a
    // plain "less than" test would let NaN through. Adding all the inputs lets one isfinite call
    // catch a NaN or infinity in any of them.
    if (!(rx >= 1 && ry >= 1) || !std::isfinite(rx + ry + s + f + holePercent + offsetFromCenter)) return;
    // Despite its name, holePercent is a fraction of the radius: 0.5 on a radius of 80 gives a
    // hole radius of 40, while 50 would give 4000.
    const double hx = rx * holePercent, hy = ry * holePercent;
    const bool hole = hx != 0 || hy != 0;

    // A whole turn is handled apart because an arc whose two ends coincide does not define an
    // ellipse. This branch returns before the centre is shifted, so offsetFromCenter has no effect
    // here.
    if (VIZOIsFullEllipse(s, f, TRUE, 0.1)) {
        if (!hole) {
            FillEllipse(ellipse, brushFill);
        } else {
            const CVizoEllipseGeometry outer(ellipse), inner(CVizoEllipse(ellipse.point, hx, hy));
            CVizoComplexGeometry ring;
            // Exclusive-or keeps what lies in just one of the two ellipses. As the smaller one
            // sits inside the larger, that is the ring between them.
            CombineGeometry(ring, outer, inner, ClipXor);
            if (IsBevel(brushFill)) {
                const CVizoEllipseGeometry scaled(CVizoEllipse(ellipse.point, rx * 0.96, ry * 0.96));
                CVizoComplexGeometry innerRing;
                // Cutting the ring with an ellipse at 96 percent trims its outer edge and leaves
                // the hole's edge alone. With a radius of 100 the bevel rim is the band from 96 to
                // 100 across.
                CombineGeometry(innerRing, ring, scaled, ClipIntersect);
                FillBevelGeometries(brushFill, ring, innerRing);
            } else {
                FillGeometry(ring, brushFill);
            }
            DrawEllipse(CVizoEllipse(ellipse.point, hx, hy), brushLine, lineWidth, pStrokeStyle);
        }
        DrawEllipse(ellipse, brushLine, lineWidth, pStrokeStyle);
        return;
    }
    // A sweep under a tenth of a degree is too thin to show. It is tested after the whole turn, so
    // the order of the two checks decides what nearly equal angles mean.
    if (std::fabs(s - f) < 0.1) return;

    CVizoPoint c = ellipse.point;
    if (offsetFromCenter != 0) {
        // The slice is pulled out along the middle of its sweep. From 0 to 90 degrees with an
        // offset of 10, the middle is 45 and the centre moves about 7.07 right and 7.07 up.
        const double mid = Rad((s + f) / 2);
        c.x += offsetFromCenter * std::cos(mid);
        c.y -= offsetFromCenter * std::sin(mid);
    }
    CVizoComplexGeometry sector;
    BuildSector(sector, c, rx, ry, hx, hy, s, f);
    {
        // Gradients span the whole pie, not the sector.
        CGradientBounds bounds(*this, Bounds(c, rx, ry), !brushFill.HasImage());
        if (IsBevel(brushFill)) {
            // One inset is used for both axes so that the bevel rim is equally wide all round:
            // radii of 100 and 50 give 2, and an inner sector of 98 by 48. The hole radii stay as
            // they are, so the rim follows the outer arc.
            const double k = std::min(rx, ry) * 0.04;
            CVizoComplexGeometry inner;
            BuildSector(inner, c, rx - k, ry - k, hx, hy, s, f);
            FillBevelGeometries(brushFill, sector, inner);
        } else {
            FillGeometry(sector, brushFill);
        }
    }
    DrawGeometry(sector, brushLine, lineWidth, pStrokeStyle);
}

void CVizoGraphicsManager::Draw3DDoughnutEx(const CVizoEllipse& ellipse, double holePercent, double height, double s, double f,
                                            const CVizoBrush& brushFill, const CVizoBrush& brushSideFill,
                                            const CVizoBrush& brushLine, double offsetFromCenter, int flags, double lineWidth,
                                            const CVizoStrokeStyle* pStrokeStyle) {
    // 1. Bevel fills become gradients of the bevel colours.
    const bool bevel = IsBevel(brushFill);
    // The parts are painted from back to front, and the order of the blocks below is that order,
    // whatever their step numbers say. The flags choose parts: 1 the top face, 2 and 4 the outer
    // walls, 8 and 16 the cuts at s and f, 32 the inside of the hole. A caller can thus spread one
    // body over several calls and draw other slices in between.
    CVizoBrush brWall(brushSideFill);
    // These two gradients serve just the full bevelled pie without a hole, as a base and a
    // slightly smaller ellipse on top. The other bevelled top faces go through FillBevelGeometries
    // with the original brush.
    CVizoBrush brTop(brushFill), brTop2;
    if (bevel) {
        CVizoColor light, dark, sideLight, sideDark;
        CVizoColor::GetBevelColors(brushFill.GetColor(), light, dark);
        brTop = CVizoBrush(dark, light, 3, brushFill.GetOpacity());
        brTop2 = CVizoBrush(brushFill.GetColor(), light, 1, brushFill.GetOpacity());
        CVizoColor::GetBevelColors(brushSideFill.GetColor(), sideLight, sideDark);
        // The wall brush is replaced when the top fill is a bevel, whatever kind the side brush
        // itself is. Its two colours come from the side brush's own colour.
        brWall = CVizoBrush(sideDark, sideLight, 3, brushSideFill.GetOpacity());
    }
    // 2.
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    if (!(rx >= 1 && ry >= 1) || !std::isfinite(rx + ry + height + s + f + holePercent + offsetFromCenter)) return;
    const double h = height + 0.5;
    // A body up to 1.5 high is drawn flat. The call passes the original ellipse and brushes,
    // because DrawDoughnutEx applies the offset and the bevel itself; shifting the centre before
    // this point would move the slice twice.
    if (h <= 2) {
        DrawDoughnutEx(ellipse, holePercent, s, f, brushFill, brushLine, offsetFromCenter, lineWidth, pStrokeStyle);
        return;
    }
    // 3.
    CVizoPoint c = ellipse.point;
    if (offsetFromCenter != 0) {
        const double mid = Rad((s + f) / 2);
        c.x += offsetFromCenter * std::cos(mid);
        c.y -= offsetFromCenter * std::sin(mid);
    }
    const double hx = rx * holePercent, hy = ry * holePercent;
    const bool hole = hx != 0 || hy != 0;
    const bool full = VIZOIsFullEllipse(s, f, TRUE, 0.1);
    if (!full && std::fabs(s - f) < 0.1) return;
    const bool large = std::fabs(f - s) >= 180;
    const CVizoEllipse top(c, rx, ry);

    // 6. Cut faces: the quadrangle from the hole point to the rim and down.
    struct Cut {
        CVizoPointsArray pts;
        double rimY = 0;
        // True when the cut lies on the lower half of the screen, towards the viewer. At 270
        // degrees the sine is -1, so the cut is in front; at 90 degrees it is behind.
        bool front = false;
    };
    std::vector<Cut> cuts;
    if (!full) {
        for (int which = 0; which < 2; ++which) {
            const int flag = which == 0 ? 8 : 16;
            const double a = which == 0 ? s : f;
            if (!(flags & flag)) continue;
            const CVizoPoint rim = At(c, rx, ry, a), in = hole ? At(c, hx, hy, a) : c;
            // A cut whose rim end is within 2 pixels of the centre sideways is seen edge on and
            // would be a mere sliver. At 90 or 270 degrees the distance is 0 and the face is left
            // out.
            if (std::fabs(rim.x - c.x) <= 2) continue;
            Cut cut;
            cut.pts.Add(in);
            cut.pts.Add(rim);
            cut.pts.Add(Down(rim, h));
            cut.pts.Add(Down(in, h));
            cut.rimY = rim.y;
            cut.front = std::sin(Rad(a)) < 0;
            cuts.push_back(cut);
        }
        // The cut whose rim end is higher on the screen is farther away and has to be painted
        // first, so that the nearer one can cover it.
        if (cuts.size() == 2 && cuts[1].rimY < cuts[0].rimY) std::swap(cuts[0], cuts[1]);
    }
    // All outer wall pieces share this span, the full width of the body, so a side gradient runs
    // on smoothly from one piece to the next instead of starting again in each.
    const CVizoRect wallBounds(c.x - rx, c.y, c.x + rx, c.y + h);
    for (const Cut& cut : cuts) DrawPolygonEx(cut.pts, brWall, brushLine, lineWidth, pStrokeStyle);

    // 7. The back of the hole's wall shows through the hole.
    if (hole && (flags & 32) && (full || std::sin(Rad(s)) > 0 || std::sin(Rad(f)) > 0 || large)) {
        CVizoComplexGeometry wall(CVizoPoint(c.x - hx, c.y), TRUE);
        // Clockwise from the left side point to the right one leads over the top of the hole, so
        // this is its far edge. The path then drops by h and returns along the same curve, which
        // gives a curved band.
        wall.AddArc(CVizoPoint(c.x + hx, c.y), hx, hy, TRUE, FALSE);
        wall.AddLine(CVizoPoint(c.x + hx, c.y + h));
        wall.AddArc(CVizoPoint(c.x - hx, c.y + h), hx, hy, FALSE, FALSE);
        {
            CGradientBounds bounds(*this, Bounds(c, rx, ry), !brWall.HasImage());
            FillGeometry(wall, brWall);
        }
        // Just the lower edge of the band is stroked here. Its upper edge belongs to the top face,
        // whose own outline is drawn at the end.
        DrawArcBetweenPoints(CVizoPoint(c.x - hx, c.y + h), CVizoPoint(c.x + hx, c.y + h), CVizoSize(hx, hy), TRUE, FALSE, brushLine,
                             lineWidth, pStrokeStyle);
        // The hole's wall was painted over the whole back half and may have covered the cuts drawn
        // earlier, so those facing the viewer are drawn once more on top of it.
        for (const Cut& cut : cuts)
            if (cut.front) DrawPolygonEx(cut.pts, brWall, brushLine, lineWidth, pStrokeStyle);
    }

    // 5. Outer walls.
    auto drawWall = [&](const CVizoComplexGeometry& wall) {
        {
            CGradientBounds bounds(*this, wallBounds, !brWall.HasImage());
            FillGeometry(wall, brWall);
        }
        DrawGeometry(wall, brushLine, lineWidth, pStrokeStyle);
    };
    const CVizoPoint ps = At(c, rx, ry, s), pf = At(c, rx, ry, f);
    const CVizoPoint left(c.x - rx, c.y), right(c.x + rx, c.y);
    // With a long sweep whose ends both lie in the upper half, the entire front rim belongs to the
    // slice and one wall is enough. From 150 to 390 degrees the sweep is 240 and both sines are
    // 0.5, so this branch is taken.
    if (full || (ps.y < c.y && pf.y < c.y && large)) {
        if (flags & 2) {
            CVizoComplexGeometry band(left, TRUE);
            // Counter-clockwise from left to right passes the bottom of the ellipse, the front
            // rim. The way back on the lower rim is clockwise, so both arcs bulge towards the
            // viewer.
            band.AddArc(right, rx, ry, FALSE, FALSE);
            band.AddLine(Down(right, h));
            band.AddArc(Down(left, h), rx, ry, TRUE, FALSE);
            drawWall(band);
        }
    } else if (ps.y >= c.y && pf.y >= c.y && !large) {
        if (flags & 2) {
            const BOOL clockwise = s > f;
            // A short slice lying wholly in front, such as 200 to 340 degrees, has one wall that
            // reaches from cut to cut. The path runs along the lower rim from s to f and back
            // along the upper rim in the opposite direction.
            CVizoComplexGeometry band(Down(ps, h), TRUE);
            band.AddArc(Down(pf, h), rx, ry, clockwise, FALSE);
            band.AddLine(pf);
            band.AddArc(ps, rx, ry, !clockwise, FALSE);
            drawWall(band);
        }
    } else {
        // A piece from the rim's side point to where the sector is cut.
        auto piece = [&](const CVizoPoint& p, bool leavesCounterClockwise) {
            // An end above the centre line has no visible wall of its own. If the slice goes on
            // into the front half, the other end's piece covers it.
            if (p.y < c.y) return;
            // On the front half, moving counter-clockwise leads from left over the bottom to the
            // right. A slice that leaves p in that direction is therefore visible from p to the
            // right side point, otherwise to the left one.
            const CVizoPoint side = leavesCounterClockwise ? right : left;
            const BOOL towardsP = leavesCounterClockwise;  // from the right side point clockwise on the screen
            CVizoComplexGeometry wall(Down(side, h), TRUE);
            wall.AddArc(Down(p, h), rx, ry, towardsP, FALSE);
            wall.AddLine(p);
            wall.AddArc(side, rx, ry, !towardsP, FALSE);
            drawWall(wall);
        };
        // Flag 2 owns the wall at the start and flag 4 the one at the finish. From 315 to 585
        // degrees both ends are in front: the first piece spans 315 to the right side, the second
        // the left side to 225. In the two branches above, the single wall belongs to flag 2, so
        // drawing with 2 and 4 in separate calls paints it once.
        if (flags & 2) piece(ps, f > s);
        if (flags & 4) piece(pf, s > f);
    }

    // 4 and 9. The top face, last.
    if (!(flags & 1)) return;
    if (full) {
        if (!hole) {
            if (bevel) {
                FillEllipse(top, brTop);
                FillEllipse(CVizoEllipse(c, rx * 0.96, ry * 0.96), brTop2);
            } else {
                FillEllipse(top, brushFill);
            }
        } else {
            const CVizoEllipseGeometry outer(top), inner(CVizoEllipse(c, hx, hy));
            CVizoComplexGeometry ring;
            CombineGeometry(ring, outer, inner, ClipXor);
            if (bevel) {
                const CVizoEllipseGeometry scaled(CVizoEllipse(c, rx * 0.96, ry * 0.96));
                CVizoComplexGeometry innerRing;
                CombineGeometry(innerRing, ring, scaled, ClipIntersect);
                FillBevelGeometries(brushFill, ring, innerRing);
            } else {
                FillGeometry(ring, brushFill);
            }
            DrawEllipse(CVizoEllipse(c, hx, hy), brushLine, lineWidth, pStrokeStyle);
        }
        DrawEllipse(top, brushLine, lineWidth, pStrokeStyle);
        return;
    }
    CVizoComplexGeometry sector;
    BuildSector(sector, c, rx, ry, hx, hy, s, f);
    {
        CGradientBounds bounds(*this, Bounds(c, rx, ry), !brushFill.HasImage());
        if (bevel) {
            CVizoComplexGeometry inner;
            // Here the bevel rim is 4 percent of each radius, so it narrows along the shorter
            // axis: radii of 100 and 50 give 96 and 48. The flat version takes the same inset on
            // both axes.
            BuildSector(inner, c, rx * 0.96, ry * 0.96, hx, hy, s, f);
            FillBevelGeometries(brushFill, sector, inner);
        } else {
            FillGeometry(sector, brushFill);
        }
    }
    DrawGeometry(sector, brushLine, lineWidth, pStrokeStyle);
}

// ---- torus ------------------------------------------------------------------------------

namespace {

// Result of VIZOBuildTorusSector. The has flags tell which caps are seen and which arcs are wide
// enough to draw; a cap's ellipse is filled in just when its flag is set, so test the flag before
// using it.
struct TorusSector {
    CVizoEllipse startCap, finishCap;
    bool hasStartCap = false, hasFinishCap = false;
    CVizoPoint startArcFrom, startArcTo, finishArcFrom, finishArcTo;
    CVizoSize startArcRadii, finishArcRadii;
    BOOL startArcClockwise = FALSE, finishArcClockwise = FALSE;
    bool hasStartArc = false, hasFinishArc = false;
};

// The tube between the outer and inner ellipses from s to f (degrees): its
// outline, its two end caps and the caps' edge arcs.
void VIZOBuildTorusSector(const CVizoEllipse& outer, const CVizoEllipse& inner, double a, double s, double f, TorusSector& out,
                          CVizoComplexGeometry* path) {
    // The parameter a is the tube's thickness. The centre line lies between the two ellipses, and
    // the outline is found by stepping half a section outwards and inwards from it.
    const double cxi = inner.point.x, cyi = inner.point.y, rxi = inner.radiusX, ryi = inner.radiusY;
    const double cyo = outer.point.y, ryo = outer.radiusY, cxo = outer.point.x;
    // The tube's cross-section at angle p. Each angle's sine and cosine are
    // taken once: a whole turn of fine slices asked for them ten times a point.
    struct Section {
        double sin, cos, u, x, y, hx, hy;
        CVizoPoint Outer() const { return CVizoPoint(x + hx * cos, y - hy * sin); }
        CVizoPoint Inner() const { return CVizoPoint(x - hx * cos, y + hy * sin); }
        // The radii of the end cap. They are one pixel smaller each way than the half sizes hx and
        // hy, so the outline reaches slightly past the cap. The width shrinks with the cosine, so
        // a cap at the top or bottom of the ring is seen edge on.
        CVizoSize CapRadii() const { return CVizoSize(std::fabs(cos) * u / 2, (u - std::fabs(sin) * u / 4) / 2); }
    };
    auto at = [&](double p) {
        Section t;
        t.sin = std::sin(p);
        t.cos = std::cos(p);
        // The tube is thinner at the far side and thicker at the near one, which gives the ring
        // depth. A thickness of 60 becomes 50 at 90 degrees and 70 at 270 degrees.
        t.u = a - a * t.sin / 6;
        t.x = cxi + rxi * t.cos + t.u * t.cos / 2;
        t.y = ((cyi - ryi * t.sin) + (cyo - ryo * t.sin)) / 2;
        t.hx = std::fabs(t.cos) * t.u / 2 + 1;
        t.hy = (t.u - std::fabs(t.sin) * t.u / 4) / 2 + 1;
        return t;
    };

    const double ps = Rad(s), pf = Rad(f);
    const Section ts = at(ps), tf = at(pf);
    const CVizoSize rs = ts.CapRadii(), rf = tf.CapRadii();
    // With a counter-clockwise sweep the cut at s faces the viewer on the right half and the cut
    // at f on the left half, hence the opposite tests. Within 2 pixels of the centre a cap is too
    // narrow to be drawn.
    if (ts.x > cxo + 2) {
        out.hasStartCap = true;
        out.startCap = CVizoEllipse(CVizoPoint(ts.x, ts.y), rs.cx, rs.cy);
    }
    if (tf.x < cxo - 2) {
        out.hasFinishCap = true;
        out.finishCap = CVizoEllipse(CVizoPoint(tf.x, tf.y), rf.cx, rf.cy);
    }
    const BOOL finishClockwise = !(tf.Inner().x > cxo);
    const BOOL startClockwise = ts.Inner().x > cxo;
    // The cosine times the thickness is the full width of the end cap. At 2 pixels or less an arc
    // would degenerate, and the outline gets a straight edge there instead.
    out.hasFinishArc = std::fabs(tf.cos) * tf.u > 2;
    out.finishArcFrom = tf.Outer();
    out.finishArcTo = tf.Inner();
    out.finishArcRadii = rf;
    out.finishArcClockwise = finishClockwise;
    out.hasStartArc = std::fabs(ts.cos) * ts.u > 2;
    // The start arc goes from the inner to the outer edge and the finish arc from the outer to the
    // inner one, so that both fit a single walk around the outline.
    out.startArcFrom = ts.Inner();
    out.startArcTo = ts.Outer();
    out.startArcRadii = rs;
    out.startArcClockwise = startClockwise;
    if (!path) return;

    // The outline climbs the outer edge from the lower angle to the higher one and comes back down
    // the inner edge, whichever order s and f were given in.
    const double lo = std::min(ps, pf), hi = std::max(ps, pf);
    const Section tlo = lo == ps ? ts : tf, thi = hi == pf ? tf : ts;
    // 0.01 radian steps: at most 629 per edge for a whole turn.
    path->Clear();
    path->SetStart(tlo.Outer());
    for (double p = lo + 0.01; p < hi; p += 0.01) path->AddLine(at(p).Outer());
    // The exact end is added outside the loop because the 0.01 steps seldom land on it. The inner
    // edge is handled in the same way on the way back.
    path->AddLine(thi.Outer());
    if (out.hasFinishArc)
        path->AddArc(thi.Inner(), rf.cx, rf.cy, finishClockwise, FALSE);
    else
        path->AddLine(thi.Inner());
    for (double p = hi - 0.01; p > lo; p -= 0.01) path->AddLine(at(p).Inner());
    path->AddLine(tlo.Inner());
    // Without an arc nothing has to be added, since closing the figure draws the straight edge
    // back to the first point.
    if (out.hasStartArc) path->AddArc(tlo.Outer(), rs.cx, rs.cy, startClockwise, FALSE);
    path->SetClosed(TRUE);
}

}  // namespace

void CVizoGraphicsManager::DrawTorus(const CVizoEllipse& ellipse, double thickness, double s, double f, const CVizoBrush& brushFill,
                                     const CVizoBrush& brushSideFill, const CVizoBrush& brushLine, double offsetFromCenter,
                                     int flags) {
    // 1.
    double rx = ellipse.radiusX, ry = ellipse.radiusY;
    if (!(rx >= 1 && ry >= 1) || !std::isfinite(rx + ry + thickness + s + f + offsetFromCenter)) return;
    // A tube this thin would show no roundness, so a flat ring with a hole of half the radius
    // stands in for it, using the brushes as they were passed in.
    if (thickness <= 2) {
        DrawDoughnut(ellipse, 0.5, s, f, brushFill, brushLine, offsetFromCenter);
        return;
    }
    // 2.
    const bool fine = (m_nSupportedFeatures & FeatureFineSampling) != 0;
    // The sweep in degrees from one slice to the next. An image brush gets 360, so that a partial
    // ring is painted in one piece; in narrow slices the image would be laid out anew in every one
    // of them.
    const double step = brushFill.HasImage() ? 360.0 : (fine ? 1.5 : 20.0);
    // 3.
    CVizoBrush fill(brushFill), side(brushSideFill), line(brushLine);
    if (!brushFill.HasImage()) {
        CVizoColor c1 = brushFill.GetColor(), c2 = brushFill.GetGradientColor();
        c1.MakeDarker(0.1);
        c2.SetLightness(0.97);
        // A colour brush is rebuilt as a gradient from a darker base to a nearly white tone, which
        // makes the tube look round. The opacity is set to 1.0, so that of the incoming brush is
        // not carried over.
        fill = CVizoBrush(c1, c2, 3, 1.0);
    }
    if (!brushSideFill.HasImage()) {
        CVizoColor c1 = brushSideFill.GetColor(), c2 = brushSideFill.GetGradientColor();
        c1.MakeDarker(0.1);
        c2.SetLightness(0.97);
        side = CVizoBrush(c1, c2, 4, 1.0);
    }
    line.MakePale(0.8);
    // 4.
    const CVizoRect fullBounds(ellipse.point.x - rx, ellipse.point.y - 2 * ry, ellipse.point.x + rx, ellipse.point.y + ry);
    ry = std::min(ry, 0.75 * rx);
    // The limits keep the hole open. With rx 100, ry 90 and thickness 80, ry first drops to 75,
    // and t becomes the smallest of 80, 56.25 and 50, which is 50.
    const double t = std::min({thickness, 0.75 * ry, 0.5 * rx});
    const double tx = t * rx / ry;
    const double Rx = rx - (rx - tx) / 3, Ry = ry - (ry - t) / 2;
    CVizoPoint c = ellipse.point;
    if (offsetFromCenter != 0) {
        const double mid = Rad((s + f) / 2);
        c.x += offsetFromCenter * std::cos(mid);
        c.y -= offsetFromCenter * std::sin(mid);
    }
    // Half the tube lies on either side of the middle ellipse. Continuing with ry 75 and t 50, Ry
    // is 62.5 and the vertical radii come out as 87.5 and 37.5. The horizontal half width is
    // scaled by Ry / Rx.
    const CVizoEllipse outer(c, Rx + t * Ry / Rx, Ry + t / 2), inner(c, Rx - t * Ry / Rx, Ry - t / 2);

    // Slices `width` wide, one every step degrees from `from` while below `to`
    // (at most 360 / 1.5 = 240 of them), none reaching past `limit`.
    auto fillSlices = [&](double from, double to, double width, double limit) {
        for (double a = from; a < to; a += step) {
            const double end = std::min(a + width, limit);
            if (end <= a) break;
            TorusSector slice;
            CVizoComplexGeometry piece;
            VIZOBuildTorusSector(outer, inner, t, a, end, slice, &piece);
            FillGeometry(piece, fill);
        }
    };
    // A whole turn, like a part of one, is filled only in the pass that asks
    // for its curved faces: a pie drawn in two passes filled it twice.
    const bool curved = (flags & (2 | 4)) != 0;
    if (VIZOIsFullEllipse(s, f, TRUE, 0.1)) {
        if (fine) {
            // Slices are 2 degrees wider than the step. With a step of 1.5, the one at 358.5 is
            // cut at 362 and so laps over the first slice, which hides the seam at 0. Adding half
            // a step to the end lets the slice at 360 in as well.
            if (curved) fillSlices(0, 360 + step / 2, step + 2, 362);
        } else {
            if (curved) {
                // Without fine sampling the ring is filled in one go, with the gradient spread
                // over the bounds of the whole ellipse. The two outlines are drawn here whether or
                // not the curved faces were asked for.
                const CVizoEllipseGeometry go(outer), gi(inner);
                CVizoComplexGeometry ring;
                CombineGeometry(ring, go, gi, ClipXor);
                CGradientBounds bounds(*this, fullBounds, !brushFill.HasImage());
                FillGeometry(ring, fill);
            }
            DrawEllipse(outer, line, 1.0);
            DrawEllipse(inner, line, 1.0);
        }
        return;
    }
    // 5.
    TorusSector sector;
    CVizoComplexGeometry path;
    VIZOBuildTorusSector(outer, inner, t, s, f, sector, &path);
    if (curved) {
        if (fine)
            fillSlices(std::min(s, f), std::max(s, f), 2 * step, std::max(s, f));
        else
            FillGeometry(path, fill);
    }
    DrawGeometry(path, line, 1.0);
    // A cap needs both its flag and a position where it faces the viewer. The bits are those the
    // 3D doughnut uses for its cuts, 8 for the start and 16 for the finish.
    if ((flags & 8) && sector.hasStartCap) {
        FillEllipse(sector.startCap, side);
        DrawEllipse(sector.startCap, line, 1.0);
    }
    if ((flags & 16) && sector.hasFinishCap) {
        FillEllipse(sector.finishCap, side);
        DrawEllipse(sector.finishCap, line, 1.0);
    }
    // The end arcs come after the caps, whose fill would otherwise cover them. They do not depend
    // on the flags, just on the cap being wide enough.
    if (sector.hasStartArc)
        DrawArcBetweenPoints(sector.startArcFrom, sector.startArcTo, sector.startArcRadii, sector.startArcClockwise, FALSE, line, 1.0);
    if (sector.hasFinishArc)
        DrawArcBetweenPoints(sector.finishArcFrom, sector.finishArcTo, sector.finishArcRadii, sector.finishArcClockwise, FALSE, line,
                             1.0);
}

// ---- funnel -------------------------------------------------------------------------------

void CVizoGraphicsManager::Draw3DFunnelEx(const CVizoRect& rectIn, double depth, double neckHeight, double neckWidth,
                                          const CVizoBrush& brushFill, const CVizoBrush& brushLine, double sliceTop,
                                          double sliceBottom, BOOL, const CVizoBrush& brushSideFill, double lineWidth,
                                          const CVizoStrokeStyle* pStrokeStyle) {
    CVizoRect rect = rectIn;
    // Besides having nothing to show, a zero width or height would lead to divisions by zero
    // further down.
    if (rect.Width() == 0 || rect.Height() == 0) return;
    if (!std::isfinite(rect.left + rect.right + rect.top + rect.bottom + depth + neckHeight + neckWidth + sliceTop + sliceBottom)) return;
    neckHeight = std::min(neckHeight, rect.Height());
    const double halfNeck = std::min(neckWidth, rect.Width()) / 2;
    const bool solid3D = depth >= 1;
    double ryTop = 0, ryBottom = 0;
    if (solid3D) {
        const double oldHeight = rect.Height();
        // Half the depth is given up at the top and at the bottom to make room for the ellipses,
        // and lengths measured along the height shrink in proportion. With height 200 and depth
        // 40, k is 0.8 and a slice from 50 to 100 becomes 40 to 80.
        rect.top += depth / 2;
        rect.bottom -= depth / 2;
        const double newHeight = rect.Height();
        if (newHeight <= 0) return;
        const double k = newHeight / oldHeight;
        sliceTop *= k;
        sliceBottom *= k;
        neckHeight *= k;
        // The ellipse radii grow with the distance from the top of the funnel but stay at 5 or
        // more so that they remain visible. In that example the upper one is 20 * 40 / 160 = 5 and
        // the lower one 20 * 80 / 160 = 10.
        ryTop = std::max(5.0, depth / 2 * sliceTop / newHeight);
        ryBottom = std::max(5.0, depth / 2 * sliceBottom / newHeight);
    }
    const double cx = (rect.left + rect.right) / 2, halfWidth = rect.Width() / 2;
    const double neckStart = rect.bottom - neckHeight;
    auto halfAt = [&](double y) {
        // Half the funnel's width at a height y: constant in the neck, and falling evenly above
        // it. With half widths of 100 and 20, the top at 0 and the neck at 80, y = 40 gives 60.
        // The second test covers a neck as tall as the funnel, where the slope below would divide
        // by zero.
        if (y >= neckStart || neckStart <= rect.top) return halfNeck;
        return halfNeck + (neckStart - y) * (halfWidth - halfNeck) / (neckStart - rect.top);
    };
    const double yTop = rect.top + sliceTop, yBottom = rect.top + sliceBottom;
    // The end of the sloping part of this slice. A slice that reaches into the neck bends here;
    // otherwise it equals yBottom and no extra corner is added.
    const double ym = std::min(yBottom, neckStart);
    const bool inNeck = yTop >= neckStart;

    CVizoComplexGeometry outline;
    const double wTop = halfAt(yTop), wBottom = halfAt(yBottom);
    if (!solid3D) {
        CVizoPointsArray pts;
        if (inNeck) {
            // The points run down the right side and back up the left. A slice within the slope or
            // within the neck needs four corners, one that crosses into the neck six.
            pts.Add(CVizoPoint(cx + halfNeck, yTop));
            pts.Add(CVizoPoint(cx + halfNeck, yBottom));
            pts.Add(CVizoPoint(cx - halfNeck, yBottom));
            pts.Add(CVizoPoint(cx - halfNeck, yTop));
        } else {
            pts.Add(CVizoPoint(cx + wTop, yTop));
            pts.Add(CVizoPoint(cx + halfAt(ym), ym));
            if (yBottom > neckStart) {
                pts.Add(CVizoPoint(cx + halfNeck, yBottom));
                pts.Add(CVizoPoint(cx - halfNeck, yBottom));
            }
            pts.Add(CVizoPoint(cx - halfAt(ym), ym));
            pts.Add(CVizoPoint(cx - wTop, yTop));
        }
        outline.SetStart(pts[0]);
        for (int i = 1; i < pts.GetSize(); ++i) outline.AddLine(pts[i]);
    } else if (inNeck) {
        const double top = m_nType == KindGDI ? yTop : yTop + 2;
        outline.SetStart(CVizoPoint(cx - halfNeck, top));
        outline.AddArc(CVizoPoint(cx + halfNeck, top), halfNeck, ryTop, FALSE, FALSE);
        outline.AddLine(CVizoPoint(cx + halfNeck, yBottom));
        outline.AddArc(CVizoPoint(cx - halfNeck, yBottom), halfNeck, ryBottom, TRUE, FALSE);
    } else {
        outline.SetStart(CVizoPoint(cx - wTop, yTop));
        // Counter-clockwise from left to right sags down the screen, along the front half of the
        // top ellipse. The body thus ends at the front rim, and the opening is left to the ellipse
        // painted at the end.
        outline.AddArc(CVizoPoint(cx + wTop, yTop), wTop, ryTop, FALSE, FALSE);
        outline.AddLine(CVizoPoint(cx + halfAt(ym), ym));
        if (yBottom > neckStart) outline.AddLine(CVizoPoint(cx + halfNeck, yBottom));
        // Clockwise from right to left also bulges downwards, which rounds off the base towards
        // the viewer.
        outline.AddArc(CVizoPoint(cx - wBottom, yBottom), wBottom, ryBottom, TRUE, FALSE);
        if (yBottom > neckStart) outline.AddLine(CVizoPoint(cx - halfAt(ym), ym));
    }
    outline.SetClosed(TRUE);

    const CVizoEllipse bottomEllipse(CVizoPoint(cx, yBottom), inNeck ? halfNeck : wBottom, ryBottom);
    const CVizoEllipse topEllipse(CVizoPoint(cx, yTop + 1), inNeck ? halfNeck : wTop, ryTop);
    // The base ellipse has to be drawn before the body, so that its far edge shows through a
    // translucent fill; painted afterwards it would lie on top.
    if (solid3D && brushFill.GetOpacity() < 1 && bottomEllipse.radiusX > 0 && bottomEllipse.radiusY > 0)
        DrawEllipse(bottomEllipse, brushLine, lineWidth, pStrokeStyle);
    FillGeometry(outline, brushFill);
    DrawGeometry(outline, brushLine, lineWidth, pStrokeStyle);
    if (solid3D && topEllipse.radiusX > 0 && topEllipse.radiusY > 0) {
        // The opening is painted over the finished body and takes the fill brush when there is no
        // side brush.
        FillEllipse(topEllipse, brushSideFill.IsEmpty() ? brushFill : brushSideFill);
        DrawEllipse(topEllipse, brushLine, lineWidth, pStrokeStyle);
    }
}

// ---- pyramid and cone ------------------------------------------------------------------------

void CVizoGraphicsManager::Draw3DPyramidEx(const CVizoRect& rectIn, double depth, const CVizoBrush& brushFill,
                                           const CVizoBrush& brushSideFill, const CVizoBrush& brushLine, double b, double sliceTop,
                                           double sliceBottom, BOOL bIsCircularBase, const CVizoBrush& brushTopFill,
                                           double lineWidth, const CVizoStrokeStyle* pStrokeStyle) {
    // 1.
    if (rectIn.Width() == 0 || rectIn.Height() == 0) return;
    if (!std::isfinite(rectIn.left + rectIn.right + rectIn.top + rectIn.bottom + depth + b + sliceTop + sliceBottom)) return;
    const bool semiTransparent = brushFill.GetOpacity() < 1 && depth > 0;
    // The depth is held below half the height and half the width so that the base keeps some size.
    // A 200 by 100 rectangle with depth 80 gets 49. Anything up to 4 is too shallow to show and
    // gives a flat shape.
    double d = std::min({depth, rectIn.Height() / 2 - 1, rectIn.Width() / 2 - 1});
    if (d <= 4) d = 0;
    const CVizoRect rect(rectIn.left + d, rectIn.top, rectIn.right - d, rectIn.bottom - d);
    // W is the width of the base after the depth was taken off both sides, and H is the horizontal
    // middle, the x of the apex.
    const double W = rect.Width(), H = (rect.left + rect.right) / 2;
    b = std::clamp(b, -std::fabs(W) / 2, std::fabs(W) / 2);
    // The farther the front edge is moved sideways, the shallower the base becomes, until at half
    // the width the depth is gone. With W 200, b 50 and d 40 it drops to 20. A cone has no front
    // edge, so its depth is kept.
    if (!bIsCircularBase && b != 0 && W != 0) d = d * (W / 2 - std::fabs(b)) / (W / 2);
    // 2.
    const double top = rect.top, bottom = rect.bottom;
    // A negative sliceBottom means down to the base. Otherwise both slice values are distances
    // from the top.
    const double yb = sliceBottom < 0 ? bottom : top + sliceBottom;
    const double yt = top + sliceTop;
    // The share of the way from apex to base, 0 at the top and 1 at the bottom. Width, depth and
    // front offset are scaled by it, so any cut is a smaller copy of the base. With W 200 and d
    // 40, halfway down the left edge is 50 from the middle and raised by 10.
    auto F = [&](double y) { return bottom == top ? 0.0 : (y - top) / (bottom - top); };
    auto leftAt = [&](double y) { return CVizoPoint(H - F(y) * W / 2, y - F(y) * d / 2); };
    auto rightAt = [&](double y) { return CVizoPoint(H + F(y) * W / 2, y - F(y) * d / 2); };
    auto frontAt = [&](double y) { return CVizoPoint(H + F(y) * b, y); };
    // The back corner mirrors the front one through the middle of the cut, which keeps the four
    // corners a parallelogram for any b.
    auto backAt = [&](double y) { return CVizoPoint(H - F(y) * b, y - F(y) * d); };
    const CVizoPoint apex(H, top);
    const CVizoBrush& topBrush = brushTopFill.IsEmpty() ? brushFill : brushTopFill;

    if (!bIsCircularBase) {
        auto face = [&](std::initializer_list<CVizoPoint> pts, const CVizoBrush& brush) {
            CVizoPointsArray arr;
            for (const CVizoPoint& p : pts) arr.Add(p);
            DrawPolygonEx(arr, brush, brushLine, lineWidth, pStrokeStyle);
        };
        CVizoPoint hiddenBack;
        if (sliceTop <= 0) {
            // 3.
            if (brushSideFill.IsEmpty()) {
                face({apex, leftAt(yb), rightAt(yb)}, brushFill);
            } else {
                face({apex, leftAt(yb), frontAt(yb)}, brushFill);
                face({apex, rightAt(yb), frontAt(yb)}, brushSideFill);
            }
            hiddenBack = CVizoPoint(H, yb - F(yb) * d);
        } else {
            // 4.
            if (brushSideFill.IsEmpty()) {
                face({leftAt(yt), leftAt(yb), rightAt(yb), rightAt(yt)}, brushFill);
            } else {
                face({frontAt(yt), leftAt(yt), leftAt(yb), frontAt(yb)}, brushFill);
                face({frontAt(yt), rightAt(yt), rightAt(yb), frontAt(yb)}, brushSideFill);
            }
            // The cut surface exists when the shape has depth. It comes after the sides, so its
            // outline lies over their upper edges.
            if (d > 0) face({backAt(yt), leftAt(yt), frontAt(yt), rightAt(yt)}, topBrush);
            hiddenBack = backAt(yb);
        }
        // 5. Hidden edges show through a translucent pyramid.
        if (semiTransparent) {
            // These lines are drawn over the finished faces at a fifth of the line's opacity, so
            // they read as edges seen through the body and not as front edges.
            const CVizoBrush hidden(brushLine.GetColor(), brushLine.GetOpacity() / 5);
            DrawLine(hiddenBack, leftAt(yb), hidden, lineWidth, pStrokeStyle);
            DrawLine(hiddenBack, sliceTop <= 0 ? apex : backAt(yt), hidden, lineWidth, pStrokeStyle);
            DrawLine(hiddenBack, rightAt(yb), hidden, lineWidth, pStrokeStyle);
        }
        return;
    }

    // 6. Cone.
    const double g = m_nType == KindGDI ? 1.0 : 0.0;
    CVizoComplexGeometry path;
    if (sliceTop <= 0) {
        path.SetStart(apex);
        path.AddLine(leftAt(yb));
        if (d > 0)
            path.AddArc(rightAt(yb), F(yb) * W / 2, F(yb) * d / 2, FALSE, FALSE);
        else
            path.AddLine(rightAt(yb));
    } else {
        path.SetStart(leftAt(yb));
        if (d > 0) {
            path.AddArc(rightAt(yb), F(yb) * W / 2, F(yb) * d / 2 + g, FALSE, FALSE);
            path.AddLine(rightAt(yt));
            // The upper edge follows the front half of the cut ellipse, so the body is hollowed
            // out there and the face painted later fills the gap.
            path.AddArc(leftAt(yt), F(yt) * W / 2, F(yt) * d / 2 - g, TRUE, FALSE);
        } else {
            path.AddLine(rightAt(yb));
            path.AddLine(rightAt(yt));
            path.AddLine(leftAt(yt));
        }
    }
    path.SetClosed(TRUE);
    // The ellipse is set in by half a pixel all round. Close to the apex, or with no depth, a
    // radius can drop to zero or below, which is why the callers test both before drawing.
    auto faceEllipse = [&](double y) { return CVizoEllipse(CVizoPoint(H, y - F(y) * d / 2 + 0.5), F(y) * W / 2 - 0.5, F(y) * d / 2 - 0.5); };
    // 7.
    if (semiTransparent) {
        const CVizoEllipse lower = faceEllipse(yb);
        // The base ellipse goes under the fill so that its hidden back half shows through a
        // translucent cone.
        if (lower.radiusX > 0 && lower.radiusY > 0) DrawEllipse(lower, brushLine, lineWidth, pStrokeStyle);
    }
    FillGeometry(path, brushFill);
    DrawGeometry(path, brushLine, lineWidth, pStrokeStyle);
    if (d > 0 && sliceTop > 0) {
        const CVizoEllipse upper = faceEllipse(yt);
        if (upper.radiusX > 0 && upper.radiusY > 0) {
            FillEllipse(upper, topBrush);
            DrawEllipse(upper, brushLine, lineWidth, pStrokeStyle);
        }
    }
}

// ---- arrow heads, quadrangle, check box, radio button -------------------------------------------

namespace {

// The common frame of both arrow heads: the apex moved along p -> q by the
// position, and the two barbs at the half angle either side of the shaft.
struct ArrowFrame {
    CVizoPoint apex;
    double theta = 0;
    CVizoPoint barb1, barb2;

    // False when the numbers give no drawable head.
    bool Build(const CVizoPoint& p, const CVizoPoint& q, double size, double halfAngle, int position) {
        theta = SafeAtan2(q.y - p.y, q.x - p.x);
        const double alpha = Rad(halfAngle);
        apex = q;
        // Position 1 pushes the tip half a head beyond q, position 2 a whole head, and other
        // values leave it on q. For a line going right to (100, 50) with size 10, position 1 puts
        // the tip at (105, 50).
        const double move = position == 1 ? size / 2 : position == 2 ? size : 0;
        apex.x += move * std::cos(theta);
        apex.y += move * std::sin(theta);
        // Dividing by the sine makes size the sideways distance of each barb from the shaft. The
        // angle is measured from the direction p to q, so values above 90 put the barbs behind the
        // tip: 150 degrees and size 10 give l = 20, with barbs 17.3 back and 10 to either side.
        const double l = size / std::sin(alpha);
        // An angle of 0 makes l infinite, or NaN when the size is 0 too. In that case the barbs
        // stay unset and the callers draw nothing.
        if (!std::isfinite(apex.x + apex.y + l)) return false;
        barb1 = CVizoPoint(apex.x + l * std::cos(theta - alpha), apex.y + l * std::sin(theta - alpha));
        barb2 = CVizoPoint(apex.x + l * std::cos(theta + alpha), apex.y + l * std::sin(theta + alpha));
        return true;
    }
};

}  // namespace

void CVizoGraphicsManager::DrawArrowHeadEx(const CVizoPoint& p, const CVizoPoint& q, double size, const CVizoBrush& brushFill,
                                           const CVizoBrush& brushLine, double halfAngle, int position, double lineWidth,
                                           const CVizoStrokeStyle* pStrokeStyle) {
    ArrowFrame f;
    if (!f.Build(p, q, size, halfAngle, position)) return;
    CVizoComplexGeometry path(f.apex, TRUE);
    path.AddLine(f.barb1);
    path.AddLine(f.barb2);
    FillGeometry(path, brushFill);
    DrawGeometry(path, brushLine, lineWidth, pStrokeStyle);
}

void CVizoGraphicsManager::DrawNotchedArrowHeadEx(const CVizoPoint& p, const CVizoPoint& q, double size, const CVizoBrush& brushFill,
                                                  const CVizoBrush& brushLine, double halfAngle, int position, double lineWidth,
                                                  const CVizoStrokeStyle* pStrokeStyle) {
    ArrowFrame f;
    if (!f.Build(p, q, size, halfAngle, position)) return;
    CVizoComplexGeometry path(f.apex, TRUE);
    path.AddLine(f.barb1);
    // The notch sits on the shaft, three quarters of the size behind the tip. Placed between the
    // two barbs in the outline, it turns the straight back of the plain head into a V.
    path.AddLine(CVizoPoint(f.apex.x - 0.75 * size * std::cos(f.theta), f.apex.y - 0.75 * size * std::sin(f.theta)));
    path.AddLine(f.barb2);
    FillGeometry(path, brushFill);
    DrawGeometry(path, brushLine, lineWidth, pStrokeStyle);
}

void CVizoGraphicsManager::DrawQuadrangle(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3, const CVizoPoint& p4,
                                          const CVizoBrush& brushFill, const CVizoBrush& brushLine, double lineWidth) {
    // Fill and outline are independent, and an empty brush skips its part. The corners must come
    // in order around the shape, since the fill and the four separate edge lines both connect them
    // as given.
    if (!brushFill.IsEmpty()) {
        CVizoComplexGeometry path(p1, TRUE);
        path.AddLine(p2);
        path.AddLine(p3);
        path.AddLine(p4);
        FillGeometry(path, brushFill);
    }
    if (!brushLine.IsEmpty()) {
        DrawLine(p1, p2, brushLine, lineWidth);
        DrawLine(p2, p3, brushLine, lineWidth);
        DrawLine(p3, p4, brushLine, lineWidth);
        DrawLine(p4, p1, brushLine, lineWidth);
    }
}

namespace {
// The square of a check box or radio button: the largest whole-pixel square
// centred in the rectangle; false below 4 pixels.
bool MarkSquare(const CVizoRect& rect, CVizoRect& square, double& w) {
    const int side = VIZOTruncInt(std::min(rect.Width(), rect.Height()));
    // This also turns away rectangles with a negative width or height, because the smaller side is
    // then below 4.
    if (side < 4) return false;
    // The spare room is split evenly and the result cut to whole pixels. A 21 by 17 rectangle at
    // the origin gives a side of 17 placed at (2, 0).
    const double left = VIZOTruncInt((rect.Width() - side) / 2 + rect.left);
    const double top = VIZOTruncInt((rect.Height() - side) / 2 + rect.top);
    square = CVizoRect(left, top, left + side, top + side);
    // The stroke is a tenth of the side but at least 1 wide, so a side of 30 gives 3 and one of 8
    // gives 1.
    w = std::max(1.0, side / 10.0);
    return true;
}
}  // namespace

void CVizoGraphicsManager::DrawCheckBox(const CVizoRect& rect, int nState, const CVizoColor& colorMark, const CVizoBrush& brushFill) {
    CVizoRect sq;
    double w = 1;
    if (!MarkSquare(rect, sq, w)) return;
    if (!brushFill.IsEmpty()) FillRectangle(sq, brushFill);
    const CVizoBrush mark(colorMark);
    // State 1 is the one that draws the tick. Any other value leaves a plain box.
    if (nState == 1) {
        // The tick keeps two and a half strokes away from the edge. For a square from 0 to 20, w
        // is 2 and the inset 5, so the tick runs from (5, 10) through (10, 15) to (15, 5).
        const double i = VIZORoundInt(w * 2.5);
        const double x1 = sq.left + i, y1 = sq.top + i, x2 = sq.right - i, y2 = sq.bottom - i;
        CVizoPointsArray pts;
        pts.Add(CVizoPoint(x1, (y1 + y2) / 2));
        pts.Add(CVizoPoint((x1 + x2) / 2, y2));
        pts.Add(CVizoPoint(x2, y1));
        const CVizoStrokeStyle round(CVizoStrokeStyle::CapRound, CVizoStrokeStyle::CapRound, CVizoStrokeStyle::CapRound,
                                     CVizoStrokeStyle::JoinRound, 10.0f, CVizoStrokeStyle::DashSolid);
        DrawLines(pts, mark, w, &round);
    }
    // The frame goes last so that the background fill cannot cover the inner half of its stroke.
    DrawRectangle(sq, mark, w);
}

void CVizoGraphicsManager::DrawRadioButton(const CVizoRect& rect, BOOL bIsChecked, const CVizoColor& colorMark,
                                           const CVizoBrush& brushFill) {
    CVizoRect sq;
    double w = 1;
    if (!MarkSquare(rect, sq, w)) return;
    const CVizoEllipse circle(sq.CenterPoint(), sq.Width() / 2, sq.Height() / 2);
    if (!brushFill.IsEmpty()) FillEllipse(circle, brushFill);
    const CVizoBrush mark(colorMark);
    if (bIsChecked) {
        // The dot leaves a gap of two strokes inside the circle. With a side of 20 the radius is
        // 10 and the inset 4, which gives a dot of radius 6.
        const double i = VIZORoundInt(2 * w);
        FillEllipse(CVizoEllipse(circle.point, circle.radiusX - i, circle.radiusY - i), mark);
    }
    // The ring is drawn after the background and the dot, so its full stroke stays visible.
    DrawEllipse(circle, mark, w);
}
