/*
 * Value type for an ellipse: a centre and two radii, compared without tolerance. Default radii are
 * zero, which CVizoEllipseGeometry counts as empty.
 */
#pragma once

#include "VizoPoint.h"

class CVizoEllipse {
public:
    CVizoEllipse() = default;
    CVizoEllipse(const CVizoPoint& center, double rx, double ry) : point(center), radiusX(rx), radiusY(ry) {}

    bool operator==(const CVizoEllipse& o) const { return point == o.point && radiusX == o.radiusX && radiusY == o.radiusY; }
    BOOL PtInEllipse(const CVizoPoint& pt) const;

    CVizoPoint point;
    double radiusX = 0;
    double radiusY = 0;
};
