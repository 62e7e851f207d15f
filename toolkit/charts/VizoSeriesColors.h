// The twelve brushes of one series, one per brush role.
#pragma once

#include "VizoBrush.h"

struct VIZOSeriesColors {
    enum { Fill, Line, FillLight, FillDark, FillDarker, Fill2, Line2, MarkerFill, MarkerLine, DataLabelFill, DataLabelLine, DataLabelText,
           Count };

    VIZOSeriesColors() = default;
    VIZOSeriesColors(const VIZOSeriesColors& src) { for (int i = 0; i < Count; i++) m_br[i].CopyFrom(src.m_br[i]); }
    VIZOSeriesColors& operator=(const VIZOSeriesColors& src) { for (int i = 0; i < Count; i++) m_br[i].CopyFrom(src.m_br[i]); return *this; }

    void Clear() { for (CVizoBrush& br : m_br) br.Clear(); }
    // Fill, gradient, text and line colours; empty ones are derived from the fill.
    void SetColors(const CVizoColor& fill, const CVizoColor& gradient, const CVizoColor& text, const CVizoColor& line);
    void SetColorPair(const CVizoColor& fill, const CVizoColor& second);
    // Lighter by 0.25, darker by 0.15, darker by 0.25.
    static void DeriveShades(const CVizoBrush& src, CVizoBrush& light, CVizoBrush& dark, CVizoBrush& darker);
    BOOL IsBaseEmpty() const;

    CVizoBrush m_br[Count];
};

// Pointers to the brushes a series draws with, one per role; NULL until set.
struct VIZOChartSeriesBrushes {
    CVizoBrush* m_br[VIZOSeriesColors::Count] = {};
};
