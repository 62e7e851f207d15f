// Polygon regions for callers that fill only part of what they cover.
#pragma once

#include "WinTypes.h"

// CreatePolygonRgn's region cut to `within`, at the cost of the cut: a
// caller that will only fill what lies inside (its clip) need not build the
// rest. Null for the polygons CreatePolygonRgn refuses.
HRGN PlatformCreatePolygonRgnWithin(const POINT* pts, int count, int fillMode, const RECT& within);
