/*
 * Hit test handed to the shared geometry math with centre and radii.
 */
#include "VizoEllipse.h"
#include "VizoGeometryMath.h"

BOOL CVizoEllipse::PtInEllipse(const CVizoPoint& pt) const { return VIZOPtInEllipse(point, radiusX, radiusY, pt); }
