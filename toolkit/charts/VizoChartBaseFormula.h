// A formula computes its parent series' curve instead of stored points.
#pragma once

#include "Object.h"
#include "VizoChartValue.h"

#include <vector>

// Base for formulas that compute a curve for a parent series from a list of input series; a
// derived class supplies the calculation in GeneratePoints.
class CVizoChartSeries;

class CVizoChartBaseFormula : public CObject {
    DECLARE_DYNAMIC(CVizoChartBaseFormula)
public:
    CVizoChartBaseFormula() = default;
    ~CVizoChartBaseFormula() override = default;

    virtual void GeneratePoints() = 0;
    // Stays FALSE unless a derived formula overrides it.
    virtual BOOL HasOwnCurve() const { return FALSE; }
    virtual int GetInputSeriesCount() const { return static_cast<int>(m_arInputSeries.size()); }
    virtual CVizoChartSeries* GetInputSeries(int nIndex) const;
    virtual int FindInputSeries(const CVizoChartSeries* pSeries) const;
    virtual void CopyFrom(const CVizoChartBaseFormula& src);

    void SetInputSeries(CVizoChartSeries* pSeries);
    void AddInputSeries(CVizoChartSeries* pSeries);
    // A series going away leaves every input slot it held.
    BOOL RemoveInputSeries(const CVizoChartSeries* pSeries);
    void SetParentSeries(CVizoChartSeries* pSeries) { m_pParentSeries = pSeries; }
    CVizoChartSeries* GetParentSeries() const { return m_pParentSeries; }

    // Plain pointers, here and in the input list: the defaulted destructor deletes no series, so a
    // series must be taken out before it is destroyed.
    CVizoChartSeries* m_pParentSeries = nullptr;
    std::vector<CVizoChartSeries*> m_arInputSeries;
    LPARAM m_lUserData = 0;
};
