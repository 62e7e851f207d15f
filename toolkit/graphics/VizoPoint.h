// A point of the device-independent drawing interface; z is 0 for plane drawing.
#pragma once

#include "WinTypes.h"

class CVizoPoint {
public:
    CVizoPoint() = default;
    CVizoPoint(double xValue, double yValue, double zValue = 0) : x(xValue), y(yValue), z(zValue) {}

    bool operator==(const CVizoPoint& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator!=(const CVizoPoint& other) const { return !(*this == other); }

    // Turns the point about (cx, cy); positive angles (radians) turn
    // counter-clockwise on the screen, whose y axis points down.
    void Rotate(double angle, double cx, double cy);

    double x = 0;
    double y = 0;
    double z = 0;
};
