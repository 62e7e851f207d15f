// The composite shapes of the base manager: built from the primitives of the
// back end with temporary geometries and brushes.
#include "VizoComplexGeometry.h"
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

// ---- shapes (bodies follow) ---------------------------------------------------------

void CVizoGraphicsManager::DrawBeveledRectangle(const CVizoRect&, const CVizoBrush&, int, BOOL) {}
void CVizoGraphicsManager::DrawDoughnutEx(const CVizoEllipse&, double, double, double, const CVizoBrush&, const CVizoBrush&, double,
                                          double, const CVizoStrokeStyle*) {}
void CVizoGraphicsManager::Draw3DDoughnutEx(const CVizoEllipse&, double, double, double, double, const CVizoBrush&,
                                            const CVizoBrush&, const CVizoBrush&, double, int, double, const CVizoStrokeStyle*) {}
void CVizoGraphicsManager::DrawTorus(const CVizoEllipse&, double, double, double, const CVizoBrush&, const CVizoBrush&,
                                     const CVizoBrush&, double, int) {}
void CVizoGraphicsManager::Draw3DFunnelEx(const CVizoRect&, double, double, double, const CVizoBrush&, const CVizoBrush&, double,
                                          double, BOOL, const CVizoBrush&, double, const CVizoStrokeStyle*) {}
void CVizoGraphicsManager::Draw3DPyramidEx(const CVizoRect&, double, const CVizoBrush&, const CVizoBrush&, const CVizoBrush&, double,
                                           double, double, BOOL, const CVizoBrush&, double, const CVizoStrokeStyle*) {}
void CVizoGraphicsManager::DrawArrowHeadEx(const CVizoPoint&, const CVizoPoint&, double, const CVizoBrush&, const CVizoBrush&,
                                           double, int, double, const CVizoStrokeStyle*) {}
void CVizoGraphicsManager::DrawNotchedArrowHeadEx(const CVizoPoint&, const CVizoPoint&, double, const CVizoBrush&,
                                                  const CVizoBrush&, double, int, double, const CVizoStrokeStyle*) {}
void CVizoGraphicsManager::DrawQuadrangle(const CVizoPoint&, const CVizoPoint&, const CVizoPoint&, const CVizoPoint&,
                                          const CVizoBrush&, const CVizoBrush&, double) {}
void CVizoGraphicsManager::DrawCheckBox(const CVizoRect&, int, const CVizoColor&, const CVizoBrush&) {}
void CVizoGraphicsManager::DrawRadioButton(const CVizoRect&, BOOL, const CVizoColor&, const CVizoBrush&) {}
