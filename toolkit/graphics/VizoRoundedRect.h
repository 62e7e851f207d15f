/*
 * Couples a rectangle with two radii, zero by default, and compares all of them exactly, without a
 * tolerance.
 */
#pragma once

#include "VizoRect.h"

class CVizoRoundedRect {
public:
    CVizoRoundedRect() = default;
    CVizoRoundedRect(const CVizoRect& r, double rx, double ry) : rect(r), radiusX(rx), radiusY(ry) {}

    bool operator==(const CVizoRoundedRect& o) const { return rect == o.rect && radiusX == o.radiusX && radiusY == o.radiusY; }

    CVizoRect rect;
    double radiusX = 0;
    double radiusY = 0;
};
