// One row (vertical legend) or column (horizontal legend) of legend cells.
#pragma once

#include "Object.h"
#include "VizoPoint.h"
#include "VizoSize.h"

#include <vector>

class CVizoChartLegendCell;
class CVizoChartLegendVisualObject;
class CVizoGraphicsManager;
class CVizoRect;

// Holds its cells as raw pointers and its own size and position, while the column widths live in
// the legend that m_pLegend points back to.
class CVizoChartLegendEntry : public CObject {
    DECLARE_DYNCREATE(CVizoChartLegendEntry)
public:
    // The default argument makes this usable without arguments, which DECLARE_DYNCREATE needs for
    // runtime creation; an entry made that way starts with a null m_pLegend.
    explicit CVizoChartLegendEntry(CVizoChartLegendVisualObject* pLegend = nullptr) : m_pLegend(pLegend) {}
    ~CVizoChartLegendEntry() override;
    // Copying is off because a memberwise copy would leave two entries pointing at the same cells.
    CVizoChartLegendEntry(const CVizoChartLegendEntry&) = delete;
    CVizoChartLegendEntry& operator=(const CVizoChartLegendEntry&) = delete;

    virtual void SetScaleRatio(const CVizoSize& ratio);
    virtual void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawGridLines(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual CVizoSize CalcSize(CVizoGraphicsManager* pGM);
    // Hands back the stored m_size and measures nothing, so it is only as fresh as the last update
    // of that field.
    virtual CVizoSize GetSize() const { return m_size; }

    void AddCell(CVizoChartLegendCell* pCell);
    // Cells take the entry's height and their column widths.
    void ArrangeCells();
    double GetCellWidth(int nIndex) const;
    CVizoChartLegendCell* HitTestCell(const CVizoPoint& pt) const;
    int GetCellCount() const { return static_cast<int>(m_lstCells.size()); }
    CVizoChartLegendCell* GetCell(int nIndex) const;

    std::vector<CVizoChartLegendCell*> m_lstCells;
    CVizoSize m_size;
    CVizoPoint m_ptPosition;
    CVizoChartLegendVisualObject* m_pLegend = nullptr;
};
