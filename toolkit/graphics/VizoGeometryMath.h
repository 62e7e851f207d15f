// Geometry routines shared by the drawing layer, charts, gauges and diagrams.
// Point identity compares x and y only unless a routine says otherwise.
#pragma once

#include "VizoPoint.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"
#include "VizoSize.h"
#include "WinTypes.h"

int VIZOFindPoint(const CVizoPointsArray& arr, const CVizoPoint& pt);
int VIZOFindPointInBuffer(const CVizoPoint* buf, const CVizoPoint& pt, int count);
BOOL VIZOAddUniquePoint(CVizoPointsArray& arr, const CVizoPoint& pt);
// The caller guarantees room for one more point.
BOOL VIZOAddUniquePointToBuffer(CVizoPoint* buf, const CVizoPoint& pt, int& count);

BOOL VIZOIntersectSegments(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3, const CVizoPoint& p4, CVizoPoint& out);
BOOL VIZOGetPolygonsIntersectionCenter(const CVizoPointsArray& a, const CVizoPointsArray& b, CVizoPoint& center);
// `out` must hold 15 points (3 + 3 + 9 crossings).
BOOL VIZOIntersectTriangles(const CVizoPoint a[3], const CVizoPoint b[3], CVizoPoint* out, int& count);

BOOL VIZOPtInPolygon(const CVizoPoint* pts, int count, const CVizoPoint& pt);
BOOL VIZOPtInPolygonArray(const CVizoPointsArray& poly, const CVizoPoint& pt);
BOOL VIZOPtInTriangle(const CVizoPoint tri[3], const CVizoPoint& pt);
BOOL VIZOPtInEllipse(const CVizoPoint& center, double rx, double ry, const CVizoPoint& pt);
BOOL VIZOPtInPieSector(const CVizoRect& rect, double startRad, double finishRad, const CVizoPoint& pt, double holeRatio);
// 0 miss, 1 on the segment, 2 near it beyond p1, 3 near it beyond p2.
int VIZOHitTestLine(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& pt, double tolerance);

// Bits: 1 left of, 2 right of, 4 above, 8 below the rectangle.
int VIZOGetClipOutcode(const CVizoRect& rect, const CVizoPoint& pt);
// Clips the segment to the rectangle; FALSE when nothing of it is inside.
// On success p receives the clipped form of the q passed in, and q that of p.
BOOL VIZOClipSegmentToRect(const CVizoRect& rect, CVizoPoint& p, CVizoPoint& q);
// How many pieces of the segment lie outside the rectangle (0, 1 or 2), and where.
int VIZOExcludeRectFromSegment(const CVizoRect& rect, CVizoPoint& p1, CVizoPoint& p2, CVizoPoint* pOut1, CVizoPoint* pOut2);
BOOL VIZOGetRectBorderCrossing(const CVizoRect& rect, const CVizoPoint& p1, const CVizoPoint& p2, CVizoPoint& out);

double VIZONormalizeAngle(double degrees);
double VIZONormalizeAngleRadians(double radians);
BOOL VIZOIsAngleGapWithin(double a, double b, BOOL reverse, double tolerance);
// Whether an arc from start to finish (degrees; downwards when `reverse`) is a whole ellipse.
inline BOOL VIZOIsFullEllipse(double start, double finish, BOOL reverse, double tolerance) {
    return VIZOIsAngleGapWithin(start, finish, reverse, tolerance);
}
double VIZORoundToDigits(double value, int digits);
double VIZOCalcTileSize(const CVizoSize& size, int count);
