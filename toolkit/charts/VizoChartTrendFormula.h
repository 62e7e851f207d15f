// A least-squares trend of input series 0 and its curve in screen points.
#pragma once

#include "VizoChartBaseFormula.h"
#include "VizoPointsArray.h"

#include "String.h"

class CVizoMatrix;

enum ChartTrendKind {
    ChartTrendNone = -1,
    ChartTrendLinear = 0,
    ChartTrendExponential = 1,
    ChartTrendLogarithmic = 2,
    ChartTrendPolynomial = 3,
    ChartTrendPower = 4,
};

class CVizoChartTrendFormula : public CVizoChartBaseFormula {
    DECLARE_DYNCREATE(CVizoChartTrendFormula)
public:
    CVizoChartTrendFormula() = default;
    ~CVizoChartTrendFormula() override = default;

    void GeneratePoints() override;
    BOOL HasOwnCurve() const override { return TRUE; }
    void CopyFrom(const CVizoChartBaseFormula& src) override;

    virtual CString GetEquationText() const;
    // TRUE when a derived formula supplies the value at x itself.
    virtual BOOL OnCalcYValue(double /*x*/, CVizoChartValue& /*value*/) const { return FALSE; }
    virtual void CalcCoefficients();
    virtual void CalcLinearCoefficients();
    virtual void CalcLogarithmicCoefficients();
    virtual void CalcExponentialCoefficients();
    virtual void CalcPowerCoefficients();
    virtual void CalcPolynomialCoefficients();
    // Empty where the curve has no finite value.
    virtual CVizoChartValue CalcYValue(double x) const;

    void SetTrendKind(int nKind) { m_nTrendKind = nKind; }
    int GetTrendKind() const { return m_nTrendKind; }
    void SetPolynomialOrder(int nOrder) { m_nPolynomialOrder = nOrder; }
    void SetRange(double dblMin, double dblMax) { m_dblRangeMin = dblMin; m_dblRangeMax = dblMax; }
    void GetRange(double& dblMin, double& dblMax) const { dblMin = m_dblRangeMin; dblMax = m_dblRangeMax; }
    void SetCoefficients(const std::vector<double>& ar) { m_arCoefficients = ar; }
    const std::vector<double>& GetCoefficients() const { return m_arCoefficients; }
    const CVizoPointsArray& GetCurvePoints() const { return m_arCurvePoints; }

    // Least squares of the given degree; FALSE, and nothing out, when the
    // system cannot be solved.
    static BOOL FitPolynomial(const std::vector<double>& x, const std::vector<double>& y, int n, int nOrder, std::vector<double>& arCoefficients);
    static BOOL BuildNormalEquations(const std::vector<double>& x, const std::vector<double>& y, int n, int nOrder, CVizoMatrix& m,
                                     std::vector<double>& b);
    static BOOL SolveLinearSystem(CVizoMatrix& m, std::vector<double>& b, std::vector<double>& solution);

    int m_nTrendKind = ChartTrendNone;
    CVizoPointsArray m_arCurvePoints;
    std::vector<double> m_arCoefficients;
    double m_dblRangeMin = 0;
    double m_dblRangeMax = 0;
    int m_nPolynomialOrder = 2;

protected:
    // The (x, y) pairs of input series 0; FALSE without that series.
    BOOL GetInputPoints(std::vector<double>& x, std::vector<double>& y) const;
    // Keeps fitted coefficients only when they are all finite.
    void KeepFiniteCoefficients();
};
