// 3D charts of each kind with their renderers, shared by the tests, the
// reference renders, the demo and the benchmark.
#pragma once

#include "VizoAreaChart3DImpl.h"
#include "VizoBarChart3DImpl.h"
#include "VizoChartBarSeries.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartSeries.h"
#include "VizoChartSurfaceSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"
#include "VizoLineChart3DImpl.h"
#include "VizoSurfaceChart3DImpl.h"

#include <cmath>

namespace chart3d_scenes {

inline CVizoBaseChartImpl* MakeRenderer(CVizoChartVisualObject& chart, int category)
{
    switch (category) {
    case ChartCategoryLine3D: return new CVizoLineChart3DImpl(&chart);
    case ChartCategoryArea3D: return new CVizoAreaChart3DImpl(&chart);
    default: return new CVizoBarChart3DImpl(&chart);
    }
}

// Series of a smooth, varied shape; bars get the given shape.
inline void Fill(CVizoChartVisualObject& chart, int category, int nSeries, int nPoints, int nBarShape = 0)
{
    chart.SetChartType(category, 1, FALSE);
    chart.CleanUpSeries();
    const BOOL bBars = category == ChartCategoryColumn3D || category == ChartCategoryBar3D || category == ChartCategoryBar3DReversed;
    for (int s = 0; s < nSeries; ++s) {
        CVizoChartSeries* pSeries = nullptr;
        if (bBars) {
            auto* pBar = new CVizoChartBarSeries(&chart, category, 1);
            pBar->m_nBarShape = nBarShape;
            chart.AddSeries(pBar, s);
            pSeries = pBar;
        } else {
            pSeries = chart.GetSeries(s, TRUE);
        }
        pSeries->SetName(CString(L"Series ") + CString(std::to_wstring(s + 1).c_str()));
        for (int i = 0; i < nPoints; ++i) pSeries->AddDataPointY(20 + 12 * s + 10 * std::sin(i * 0.7 + s) + 3 * (i % 4));
        pSeries->SetRenderer(MakeRenderer(chart, category));
    }
}

// A rows x columns grid of a smooth hill and valley as one surface series.
inline CVizoChartSurfaceSeries* FillSurface(CVizoChartVisualObject& chart, int nRows, int nColumns)
{
    chart.SetChartType(ChartCategorySurface3D, 1, FALSE);
    chart.CleanUpSeries();
    auto* pSurface = new CVizoChartSurfaceSeries(&chart);
    chart.AddSeries(pSurface, 0);
    // Ranges (and so the row length) are kept only once the series has a renderer.
    pSurface->SetRenderer(new CVizoSurfaceChart3DImpl(&chart));
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns; ++c) {
            const double x = 4.0 * c / std::max(nColumns - 1, 1) - 2, z = 4.0 * r / std::max(nRows - 1, 1) - 2;
            auto* pPoint = new CVizoChartDataPoint(std::sin(x * 1.3) * std::cos(z) * 10 + z * 2, 0);
            pPoint->m_arValues.SetValue(1, CVizoChartValue(static_cast<double>(c)));
            pPoint->m_arValues.SetValue(2, CVizoChartValue(static_cast<double>(r)));
            pSurface->AddDataPointObject(pPoint);
        }
    return pSurface;
}

// The 3D gallery: five tiles, three to a row.
constexpr int kGalleryTileX = 320, kGalleryTileY = 240;

// Tile i (0-4) of the 3D gallery: columns, bars, lines, areas, then a surface.
inline void FillGalleryTile(CVizoChartVisualObject& chart, int i)
{
    struct Tile {
        int category, series, points, shape;
    };
    static const Tile tiles[] = {{ChartCategoryColumn3D, 3, 6, 0}, {ChartCategoryBar3D, 2, 5, 1}, {ChartCategoryLine3D, 3, 8, 0},
                                 {ChartCategoryArea3D, 2, 8, 0}};
    if (i < 4)
        Fill(chart, tiles[i].category, tiles[i].series, tiles[i].points, tiles[i].shape);
    else
        FillSurface(chart, 12, 16);
}

// The filled tile i drawn at its place in the gallery, uncached.
inline void DrawGalleryTile(CVizoGraphicsManager* gm, CVizoChartVisualObject& chart, int i)
{
    chart.EnableImageCache(FALSE);
    const int x = (i % 3) * kGalleryTileX, y = (i / 3) * kGalleryTileY;
    chart.SetRect(CVizoRect(x, y, x + kGalleryTileX, y + kGalleryTileY));
    chart.OnDraw(gm, CVizoRect(), 1);
}

} // namespace chart3d_scenes
