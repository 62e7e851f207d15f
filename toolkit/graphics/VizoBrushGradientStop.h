/*
 * Pairs a gradient colour with its offset; the exact comparison lets a brush tell whether two stop
 * lists differ.
 */
#pragma once

#include "VizoColor.h"

class CVizoBrushGradientStop {
public:
    CVizoBrushGradientStop() = default;
    CVizoBrushGradientStop(const CVizoColor& color, double offset) : m_color(color), m_dblOffset(offset) {}
    bool operator==(const CVizoBrushGradientStop& o) const { return m_color == o.m_color && m_dblOffset == o.m_dblOffset; }

    CVizoColor m_color;
    double m_dblOffset = 0;
};
