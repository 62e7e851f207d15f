// A grid of heights shown as a surface in the 3D diagram: triangles cut
// into colour levels, the level brushes and the legend's level entries.
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartSurfaceTriangle.h"
#include "VizoColor.h"

#include <vector>

// Holds what a surface plot keeps between layout and drawing: the cut triangles, four brush lists
// indexed by level, and the legend's rectangles and texts. The brush getters share one
// bounds-checked lookup, so a level without a brush gives null and callers must test for it. The
// settings are public fields, and assigning one runs no code, so whatever was built from the old
// value stays until it is rebuilt. Callers get the triangle list read-only, while the befriended
// renderer can change it in place.
class CVizoChartDiagram3D;

class CVizoChartSurfaceSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartSurfaceSeries)
    // The 3D renderer orders and marks the triangles it draws.
    friend class CVizoSurfaceChart3DImpl;

public:
    // Dynamic creation needs a constructor without arguments; a series made this way starts with a
    // null chart.
    CVizoChartSurfaceSeries() : CVizoChartSurfaceSeries(nullptr) {}
    explicit CVizoChartSurfaceSeries(CVizoChartVisualObject* pChart);
    ~CVizoChartSurfaceSeries() override;

    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    int AddDataPointObject(CVizoChartDataPoint* pPoint) override;
    int GetColors(VIZOChartSeriesBrushes& brushes, int nIndex) override;
    BOOL IsShadowVisible() const override { return FALSE; }
    int GetLegendEntryCount() const override;
    BOOL HitTest(const CVizoPoint& pt, VIZOChartHitInfo* pHitInfo) const override;
    BOOL CanAnimate() const override { return FALSE; }
    // Rebuilds the level brushes from the colour mode and the chart's scheme.
    void ResetShapeBrushes() override;
    virtual void GetLevelText(int nLevel, CString& strText) const;
    virtual void GetLegendLevelText(int nIndex, CString& strText) const;
    virtual void AssignLevelBrushes();

    // 1 .. 256; the brushes are rebuilt when the count changes.
    void SetLevelCount(int n);
    int GetLevelCount() const { return m_nLevelCount; }
    void GetLevelRange(double& dblMin, double& dblMax) const;
    int GetPointLevel(int nIndex) const;
    CVizoBrush* GetFillBrush(int nLevel) const { return Brush(m_arFillBrushes, nLevel); }
    CVizoBrush* GetLineBrush(int nLevel) const { return Brush(m_arLineBrushes, nLevel); }
    CVizoBrush* GetBackFillBrush(int nLevel) const { return Brush(m_arBackFillBrushes, nLevel); }
    CVizoBrush* GetBackLineBrush(int nLevel) const { return Brush(m_arBackLineBrushes, nLevel); }
    void AddLegendLevel(const CVizoRect& rectKey, const CVizoRect& rectLabel, const CString& strText);
    void GetLegendLevelRects(int nIndex, CVizoRect& rectKey, CVizoRect& rectLabel) const;
    void SetLegendLevelRects(int nIndex, const CVizoRect& rectKey, const CVizoRect& rectLabel);
    void RemoveLegendLevels();
    // A reference taken from GetTriangles stays valid and sees an empty list, but pointers to
    // single triangles dangle after this call.
    void RemoveTriangles() { m_arTriangles.clear(); }
    void RemoveLevelBrushes();
    int GetRowLength() const { return m_nRowLength; }
    const std::vector<CVizoChartSurfaceTriangle>& GetTriangles() const { return m_arTriangles; }
    // Counts the fill list alone. The other lists have their own sizes, and each lookup checks the
    // list it reads.
    int GetFillBrushCount() const { return static_cast<int>(m_arFillBrushes.size()); }

    // Two significant digits: 0.256 shows as 0.26 and 1234 as 1.2E+03.
    CString m_strLevelLabelFormat = L"%.2G";
    std::vector<CVizoColor> m_arCustomColors;
    int m_nColorMode = 1;
    BOOL m_bLevelRangeLabels = FALSE;
    BOOL m_bBandedLevels = TRUE;
    int m_nWireFrameMode = 1;
    CVizoBrush m_brWireFrame;
    BOOL m_bWireFrameOnly = FALSE;
    double m_dblFloorValue = 0;
    BOOL m_bDrawOnFloor = FALSE;
    double m_dblLevelOpacity = 1.0;
    BOOL m_bTransparentOutlines = FALSE;
    int m_nLevelRangeMode = 1;
    double m_dblLevelRangeMin = 0;
    double m_dblLevelRangeMax = 0;
    std::vector<double> m_arLevelBounds;
    BOOL m_bContinuousLegendKeys = TRUE;
    double m_dblVertexHitRadius = 0;

protected:
    void BuildTriangles(double dblStep);
    void BuildTriangleLevels(CVizoChartSurfaceTriangle& t, double dblStep, const CVizoChartDiagram3D& diagram, double dblDepthScale,
                             const CVizoPoint& ptCentre, double dblFloor);
    void BuildLevelBrushes(const std::vector<CVizoColor>& colors, double dblOpacity, BOOL bFill);
    static CVizoBrush* Brush(const std::vector<CVizoBrush*>& ar, int nLevel)
    {
        // The sign is tested before the cast, because a negative level would become a huge index.
        // With five brushes, levels 0 to 4 return one, while -1 and 5 return null.
        return nLevel >= 0 && nLevel < static_cast<int>(ar.size()) ? ar[static_cast<size_t>(nLevel)] : nullptr;
    }

    int m_nRowLength = -1;
    // -1 lies outside the accepted 1 to 256, so it cannot be mistaken for a count that was set.
    int m_nLevelCount = -1;
    std::vector<CVizoChartSurfaceTriangle> m_arTriangles;
    // These are plain pointers: clearing a list does not delete its brushes, so they must be
    // released before the pointers are dropped.
    std::vector<CVizoBrush*> m_arFillBrushes;
    std::vector<CVizoBrush*> m_arLineBrushes;
    std::vector<CVizoBrush*> m_arBackFillBrushes;
    std::vector<CVizoBrush*> m_arBackLineBrushes;
    std::vector<CVizoRect> m_arLegendKeyRects;
    std::vector<CVizoRect> m_arLegendLabelRects;
    std::vector<CString> m_arLegendTexts;
};
