/*
 * Holds a width and height as doubles, compared exactly, and counts as empty as soon as either
 * side is zero.
 */
#pragma once

class CVizoSize {
public:
    CVizoSize() = default;
    CVizoSize(double width, double height) : cx(width), cy(height) {}

    bool operator==(const CVizoSize& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const CVizoSize& other) const { return !(*this == other); }
    bool IsEmpty() const { return cx == 0 || cy == 0; }

    double cx = 0;
    double cy = 0;
};
