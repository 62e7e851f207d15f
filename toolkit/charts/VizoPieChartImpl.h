// Pie renderer: flat or pseudo-3D slices; the 3D painter draws the
// slices back to front so near faces cover far ones.
#pragma once

#include "VizoPercentChartImpl.h"

class CVizoChartDataPoint;

class CVizoPieChartImpl : public CVizoPercentChartImpl {
    DECLARE_DYNCREATE(CVizoPieChartImpl)
public:
    explicit CVizoPieChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE) : CVizoPercentChartImpl(pChart, b3D) {}

    CVizoSize GetLegendKeySize(const CVizoChartSeries* pSeries, int nIndex) const override;
    CVizoSize GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries* pSeries) const override;
    void CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip, CVizoChartSeries* pSeries,
                           int nIndex) override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                         CVizoChartSeries* pSeries, int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    CVizoPoint GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const override;
    BOOL HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const override;

    void OnDrawDataPoint(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex) override;
    virtual void OnDrawSlice(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, CVizoChartSeries* pSeries, int nIndex,
                             BOOL bDrawAllFaces, int nExcludedFaces);
    virtual BOOL IsSlice3D() const { return IsChart3D(); }
    virtual int GetHolePercent(const CVizoChartSeries* pSeries) const;
    virtual BOOL IsTorus() const { return FALSE; }

    // Faces of a 3D slice: 8 and 0x10 are the flat faces at the cut angles.
    enum { FacesCurved = 0x27, FacesCut = 0x18, FacesAll = -1 };

protected:
    // The 3D painter: the order of one pass, worked out once per drawing.
    struct SliceOrder {
        int nBig = -1, nSeparatedBig = -1, nTop = -1, nBottom = -1;
        BOOL bBigSpanning = FALSE, bDrawAllFaces = FALSE;
        std::vector<int> arRight, arLeft;
    };
    void BuildSliceOrder(CVizoChartSeries* pSeries, SliceOrder& order) const;
    void Draw3DPie(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries);
};
