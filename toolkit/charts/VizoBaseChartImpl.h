// The renderer of a series kind: turns the series' values into point
// geometry and answers hit tests; the kinds draw on top of it.
#pragma once

#include "AfxWin.h"
#include "VizoPoint.h"
#include "VizoRect.h"

#include <vector>

class CVizoChartDataPoint;
class CVizoChartSide3D;
class CVizoChartSeries;
class CVizoChartVisualObject;
class CVizoGraphicsManager;
struct VIZOChartFormatSeries;

class CVizoChartLegendCell;
struct VIZOChartFormatLegendCell;
class CVizoBaseChartImpl : public CObject {
    DECLARE_DYNAMIC(CVizoBaseChartImpl)
public:
    explicit CVizoBaseChartImpl(CVizoChartVisualObject* pChart = nullptr) : m_pChart(pChart) {}
    ~CVizoBaseChartImpl() override { m_pChart = nullptr; }
    CVizoBaseChartImpl(const CVizoBaseChartImpl&) = delete;
    CVizoBaseChartImpl& operator=(const CVizoBaseChartImpl&) = delete;

    // 1 rectangular axes, 2 polar, 0 none.
    virtual int GetAxesKind() const = 0;
    virtual CVizoSize GetLegendKeySize(const CVizoChartSeries* pSeries, int nIndex) const;
    virtual void RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries);
    virtual void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex);
    virtual void CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip,
                                   CVizoChartSeries* pSeries, int nIndex);
    virtual CVizoSize GetDataLabelSize(CVizoGraphicsManager* pGM, const CString& strText, CVizoChartDataPoint* pPoint,
                                       const CVizoChartSeries* pSeries, int nIndex) const;
    // The point's own label text, else its value in the label's number format.
    static CString GetDataLabelText(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex);
    virtual CVizoPoint GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const;
    // The size the point's marker is drawn at: its format's, unless the
    // renderer sizes each marker itself.
    virtual int GetMarkerSize(const VIZOChartFormatSeries& format, const CVizoChartSeries* pSeries, int nIndex) const;
    virtual BOOL HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const;
    virtual void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) = 0;
    // The base key is a swatch of the marker's fill.
    virtual void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                 CVizoChartSeries* pSeries, int nIndex);
    // Legend cell keys: sized by the cell's scale ratio, never the chart's.
    virtual CVizoSize GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries* pSeries) const;
    virtual void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell);

    // Drawing passes over the visible points: markers and data labels.
    virtual void OnDrawMarkers(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, const CVizoRect& rectClip);
    virtual void OnDrawMarker(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex, const CVizoChartDataPoint* pPoint,
                              const VIZOChartFormatSeries* pFormat, const CVizoRect& rectClip);
    virtual void OnDrawDataLabels(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries);
    virtual void OnDrawDataLabel(CVizoGraphicsManager* pGM, const CString& strText, CVizoChartSeries* pSeries, int nIndex,
                                 const CVizoChartDataPoint* pPoint, const VIZOChartFormatSeries* pFormat);

    // Error bars of the series' error-bars child: the bars from the
    // series' point to the lower and upper values, with end caps.
    virtual void OnDrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries);
    virtual void DrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nFirst, int nLast);
    // Where an error bar starts for a point drawn at this screen point.
    virtual CVizoPoint GetErrorBarPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const;

    // What a data label needs before it is placed: FALSE when the point
    // shows none.
    struct DataLabelInfo {
        const VIZOChartFormatSeries* pFormat = nullptr;
        CVizoSize size;
        CVizoPoint anchor;
        CVizoRect bounds;
    };
    BOOL PrepareDataLabel(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, CVizoChartDataPoint* pPoint, CVizoChartSeries* pSeries,
                          int nIndex, DataLabelInfo& info) const;
    // Keeps the label near the axes and stores it with its connector.
    void PlaceDataLabel(CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, CVizoRect rect, const CVizoPoint& ptAnchor) const;

    // Puts a label of this size about its anchor by the label angle and
    // distance (or centred on it), keeps it near the axes and stores it
    // with its connector on the point.
    void PlaceDataLabelAt(CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, const CVizoPoint& ptAnchor, const CVizoSize& size,
                          BOOL bCentred) const;
    // Moves rect (never resizes it) back inside bounds where it fits.
    static void KeepRectInside(const CVizoRect& rectBounds, CVizoRect& rect, BOOL bAllowVertOverflow, BOOL bAllowHorzOverflow);
    // The attach point on the label (pts[0]) and the underline end (pts[2]);
    // pts[1] is the anchor. FALSE when no connector is drawn.
    BOOL CalcLabelConnector(const CVizoRect& rectLabel, const CVizoPoint& ptAnchor, BOOL bUnderline, BOOL bBorder, BOOL bConnector,
                            CVizoPoint pts[3]) const;

    // First and last index of each stretch of the visible points that is
    // drawn as one line: one stretch unless empty points cut the line.
    static void GetPointRuns(const CVizoChartSeries* pSeries, std::vector<int>& arStarts, std::vector<int>& arEnds);

    CVizoChartVisualObject* GetChart() const { return m_pChart; }

    CVizoChartVisualObject* m_pChart = nullptr;
    CVizoRect m_rectClip;

protected:
    // Error bars over each run of points, as lines and areas draw them.
    void DrawErrorBarsByRuns(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries);
    static const VIZOChartFormatSeries* GetPointFormat(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries);

public:
    // The 3D scene: the sides of every solid, ordered by depth where the
    // engine needs it, drawn through the diagram's engine.
    virtual void OnDraw3D();
    virtual void CollectSides3D(std::vector<CVizoChartSide3D*>& lstInvisible, std::vector<CVizoChartSide3D*>& lstVisible);
    // Records which side each side must draw first; the list keeps its order.
    virtual void SortSides3D(std::vector<CVizoChartSide3D*>& lstSides);
    virtual double CalcDepth3D(double dblHalfWidth) const;
    virtual BOOL IsDrawAllSides3D() const { return FALSE; }
    std::vector<CVizoChartSide3D*> m_lstInvisibleSides;
    std::vector<CVizoChartSide3D*> m_lstVisibleSides;
};

// While a series animates: fades it through the manager's opacity or wipes
// it in through a clip that grows with the animation value.
class CVizoChartAnimationScope {
public:
    CVizoChartAnimationScope(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries, const CVizoRect& rect, const CVizoRect& rectClip);
    ~CVizoChartAnimationScope();
    CVizoChartAnimationScope(const CVizoChartAnimationScope&) = delete;
    CVizoChartAnimationScope& operator=(const CVizoChartAnimationScope&) = delete;

private:
    CVizoGraphicsManager* m_pGM = nullptr;
    BOOL m_bOpacitySet = FALSE;
    BOOL m_bClipSet = FALSE;
};
