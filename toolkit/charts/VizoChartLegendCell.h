// One cell of a legend entry: a series key, a label, a chart title or a custom text.
#pragma once

#include "Object.h"
#include "String.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoRect.h"

class CVizoChartLegendEntry;
class CVizoChartSeries;
class CVizoChartVisualObject;
class CVizoGraphicsManager;

enum ChartLegendCellType { ChartLegendCellKey = 0, ChartLegendCellLabel = 1, ChartLegendCellChartTitle = 2, ChartLegendCellCustom = 3 };

class CVizoChartLegendCell : public CObject {
    DECLARE_DYNCREATE(CVizoChartLegendCell)
public:
    CVizoChartLegendCell();
    CVizoChartLegendCell(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex, int nType);
    ~CVizoChartLegendCell() override = default;

    // Sets what the cell shows; the legend's cell class makes cells this way.
    void Init(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex, int nType);

    virtual void SetScaleRatio(const CVizoSize& ratio);
    virtual void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual CVizoSize CalcSize(CVizoGraphicsManager* pGM);
    virtual CVizoSize GetSize() const { return m_size; }
    virtual void UpdateFormat();
    virtual CVizoSize CalcCustomContentSize(CVizoGraphicsManager* pGM);
    virtual void OnFillBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawCustomContent(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnMouseDown(const CVizoPoint& /*pt*/) {}
    virtual void OnMouseUp(const CVizoPoint& /*pt*/) {}

    // The chart the cell draws through: its own, else the legend's first.
    CVizoChartVisualObject* GetDrawingChart() const;

    VIZOChartFormatLegendCell m_format;
    int m_nType = ChartLegendCellCustom;
    CVizoChartVisualObject* m_pChart = nullptr;
    CVizoChartSeries* m_pSeries = nullptr;
    int m_nIndex = -1;
    CVizoChartLegendEntry* m_pEntry = nullptr;
    CVizoSize m_size;
    CVizoSize m_sizeContent;
    CString m_strText;
    CVizoRect m_rectDrawn;
};
