// Marker shapes: circles and squares are drawn directly, the others are
// regular polygons or a star fitted to the marker's pixel box.
#include "VizoChartVisualObject.h"

#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"

#include <cmath>
#include <limits>

namespace {

struct MarkerPolygon {
    int sides;
    double rotation;
};

// Shapes 1 and 3..9; 0 (circle) and 2 (square) are not polygons.
MarkerPolygon PolygonOf(int nShape)
{
    switch (nShape) {
    case 1: return {3, 360};
    case 3: return {4, 0};
    case 4: return {3, 270};
    case 5: return {3, 180};
    case 6: return {3, 90};
    case 7: return {5, 0};
    case 8: return {6, 0};
    case 9: return {5, 0};
    default: return {3, 0};
    }
}

} // namespace

void CVizoChartVisualObject::CalcMarkerBox(const CVizoGraphicsManager* pGM, double dblSize, const CVizoPoint& ptCenter,
                                           double dblOutlineWidth, int& nBoxSize, double& dblHalfSize, CVizoPoint& ptBoxCenter) const
{
    const double total = std::ceil(dblSize + dblOutlineWidth);
    // A non-finite or absurd size gives no box rather than an overflow.
    int n = std::isfinite(total) && total > 0 && total < 1e6 ? static_cast<int>(total) : 0;
    if (n % 2 != 0) n++;
    nBoxSize = n;
    if (pGM != nullptr && pGM->GetType() == 1) {
        dblHalfSize = n / 2;
        ptBoxCenter = ptCenter;
        return;
    }
    dblHalfSize = n / 2.0;
    // On a pixel centre so even boxes stay sharp.
    ptBoxCenter = CVizoPoint(std::trunc(ptCenter.x) + 0.5, std::trunc(ptCenter.y) + 0.5, 0);
}

void CVizoChartVisualObject::BuildMarkerGeometry(const CVizoPoint& ptCenter, int nBoxSize, int nShape, CVizoPolygonGeometry& geometry) const
{
    const MarkerPolygon shape = PolygonOf(nShape);
    double r = nBoxSize / 2.0;
    // Odd polygons reach the box's full height.
    if (shape.sides % 2 != 0) r /= std::cos(M_PI / 2 / shape.sides);
    CVizoShapeStarGeometry star;
    CVizoShapePolygonGeometry polygon;
    CVizoShapePolygonGeometry& g = nShape == 9 ? star : polygon;
    if (nShape == 9) star.SetInnerRadius(50);
    g.SetCenter(ptCenter);
    g.SetRadius(CVizoSize(r, r));
    g.SetSides(shape.sides);
    g.SetStartAngle(shape.rotation);
    CVizoPointsArray points;
    if (g.BuildSegments() && g.GetPathPoints(points)) geometry.SetPoints(points, TRUE, FALSE);
    else geometry.SetPoints(CVizoPointsArray(), FALSE, FALSE);
}
