// The argument axis: numbers the points 1, 2, 3 ... and labels them with
// category names, unless a series on it gives X values, which makes it a
// value axis like Y.
#pragma once

#include "VizoChartAxis.h"

class CVizoChartAxisX : public CVizoChartAxis {
    DECLARE_DYNCREATE(CVizoChartAxisX)
public:
    CVizoChartAxisX() { InitDefaults(); }
    CVizoChartAxisX(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxis(nAxisID, nKind, pChart) { InitDefaults(); }

    void InitDefaults() override;
    void ResetState() override;
    BOOL IsLogarithmic() const override;
    void CalcScale(CVizoGraphicsManager* pGM, int nMajorSteps = -1) override;
    void CalcMaxLabelSize(CVizoGraphicsManager* pGM) override;
    BOOL CalcDataRange() override;
    void GetLabelText(double dblValue, CString& strText) const override;
    CVizoChartAxis* GetOppositeAxis() const override;
    CVizoChartAxis* GetCrossAxis() const override;
    void GetCrossAxes(CVizoChartAxis*& pFirst, CVizoChartAxis*& pSecond) const override;
    int GetDirection() const override { return 1; }
    BOOL IsValueBetweenTicks() const override;
    BOOL CanCenterValues() const override { return !m_bHasComponentValues && !m_bFormulaSeriesOnly; }
    int CalcMajorCount(int nRequested) override;
    BOOL UsesValues() const override { return m_bHasComponentValues; }

    // Whether a series on the axis gives values of its component; recomputed
    // at every data-range pass.
    void UpdateValueMode();
    // Category names fill the labels; the series set them.
    void SetCategoryNames(const std::vector<CString>& names) { m_arCategoryNames = names; }

    std::vector<CString> m_arCategoryNames;
    int m_nCategoryCount = 0;
    BOOL m_bHasComponentValues = FALSE;
    BOOL m_bFormulaSeriesOnly = FALSE;
    BOOL m_bCategoryOverflow = FALSE;

protected:
    // Visible series bound to this axis in any role.
    template <typename F> void ForEachSeries(F f) const;
};
