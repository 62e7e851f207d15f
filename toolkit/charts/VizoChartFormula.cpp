// Trend and virtual formulas: least-squares fits of input series 0, their
// values, equation texts and curves of one point per axis pixel.
#include "VizoChartAdvancedFormula.h"
#include "VizoChartVirtualFormula.h"

#include "VizoChartAxis.h"
#include "VizoChartAxisPolarX.h"
#include "VizoChartSeries.h"
#include "VizoMatrix.h"

#include <algorithm>
#include <cmath>

// Fits a trend to the points of the first input series, evaluates it and turns it into a curve in
// screen coordinates. GeneratePoints drives the work: it recalculates the coefficients, chooses
// the x range and step, then asks CalcYValue for each y and lets a series convert the pair to a
// point. The coefficient list is shared by fitting, evaluation and equation text, and an empty
// list means that there is no fit. Exponential, logarithmic and power trends are reduced to a
// straight line by taking logarithms. A virtual formula replaces the fitted values with ones
// supplied by its parent series or a callback.
IMPLEMENT_DYNAMIC(CVizoChartBaseFormula, CObject)
IMPLEMENT_DYNAMIC(CVizoChartAdvancedFormula, CVizoChartBaseFormula)
IMPLEMENT_DYNCREATE(CVizoChartTrendFormula, CVizoChartBaseFormula)
IMPLEMENT_DYNCREATE(CVizoChartVirtualFormula, CVizoChartTrendFormula)

namespace {

// A run of x values all alike leaves the fits' denominators zero.
BOOL AllXEqual(const std::vector<double>& x)
{
    // An empty list also gives TRUE, and front() is then never reached because the lambda does not
    // run.
    return std::all_of(x.begin(), x.end(), [&](double v) { return v == x.front(); });
}

// Coefficients [a, b] of y = a x + b over the pairs; FALSE when no line fits.
BOOL FitTrendLine(const std::vector<double>& x, const std::vector<double>& y, double& a, double& b)
{
    const size_t n = x.size();
    if (n < 2 || AllXEqual(x)) return FALSE;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (size_t i = 0; i < n; i++) {
        sx += x[i];
        sy += y[i];
        sxy += x[i] * y[i];
        sxx += x[i] * x[i];
    }
    const double dn = static_cast<double>(n);
    // For (1,3), (2,5), (3,7) the sums are sx 6, sy 15, sxy 34, sxx 14. That gives den = 42 - 36 =
    // 6, a = (102 - 90) / 6 = 2 and b = (15 - 12) / 3 = 1, so y = 2x + 1.
    const double den = dn * sxx - sx * sx;
    // Rounding can cancel the difference to zero even when the x values are not all alike.
    if (den == 0) return FALSE;
    a = (dn * sxy - sx * sy) / den;
    b = (sy - a * sx) / dn;
    // Very large inputs can overflow the sums. a and b are already written by then, so callers may
    // use them only after TRUE.
    return std::isfinite(a) && std::isfinite(b);
}

// The format goes to a printf-style call, so it must hold exactly one floating-point field; the
// overload below needs two.
CString FormatTrendNumber(const wchar_t* pszFormat, double a)
{
    CString s;
    s.Format(pszFormat, a);
    return s;
}

CString FormatTrendNumber(const wchar_t* pszFormat, double a, double b)
{
    CString s;
    s.Format(pszFormat, a, b);
    return s;
}

} // namespace

// Base

CVizoChartSeries* CVizoChartBaseFormula::GetInputSeries(int nIndex) const
{
    // An empty list makes index 0 invalid too, so GetInputSeries(0) returns null when there is no
    // input.
    if (nIndex < 0 || nIndex >= GetInputSeriesCount()) return nullptr;
    return m_arInputSeries[static_cast<size_t>(nIndex)];
}

int CVizoChartBaseFormula::FindInputSeries(const CVizoChartSeries* pSeries) const
{
    for (int i = 0; i < GetInputSeriesCount(); i++)
        if (m_arInputSeries[static_cast<size_t>(i)] == pSeries) return i;
    return -1;
}

void CVizoChartBaseFormula::CopyFrom(const CVizoChartBaseFormula& src)
{
    if (&src == this) return;
    m_pParentSeries = src.m_pParentSeries;
    m_lUserData = src.m_lUserData;
    m_arInputSeries.insert(m_arInputSeries.end(), src.m_arInputSeries.begin(), src.m_arInputSeries.end());
}

void CVizoChartBaseFormula::SetInputSeries(CVizoChartSeries* pSeries)
{
    m_arInputSeries.clear();
    if (pSeries != nullptr) m_arInputSeries.push_back(pSeries);
}

void CVizoChartBaseFormula::AddInputSeries(CVizoChartSeries* pSeries)
{
    if (pSeries != nullptr) m_arInputSeries.push_back(pSeries);
}

BOOL CVizoChartBaseFormula::RemoveInputSeries(const CVizoChartSeries* pSeries)
{
    // The same series can be added more than once; this takes out every occurrence and keeps the
    // order of the rest.
    const auto it = std::remove(m_arInputSeries.begin(), m_arInputSeries.end(), pSeries);
    if (it == m_arInputSeries.end()) return FALSE;
    m_arInputSeries.erase(it, m_arInputSeries.end());
    return TRUE;
}

// Trend

void CVizoChartTrendFormula::CopyFrom(const CVizoChartBaseFormula& src)
{
    const CVizoChartTrendFormula* pSrc = dynamic_cast<const CVizoChartTrendFormula*>(&src);
    // A source that is not a trend formula leaves the target untouched.
    if (pSrc == nullptr || pSrc == this) return;
    CVizoChartBaseFormula::CopyFrom(src);
    m_nTrendKind = pSrc->m_nTrendKind;
    pSrc->GetRange(m_dblRangeMin, m_dblRangeMax);
    m_nPolynomialOrder = pSrc->m_nPolynomialOrder;
    SetCoefficients(pSrc->m_arCoefficients);
}

BOOL CVizoChartTrendFormula::GetInputPoints(std::vector<double>& x, std::vector<double>& y) const
{
    x.clear();
    y.clear();
    const CVizoChartSeries* pInput = GetInputSeries(0);
    if (pInput == nullptr) return FALSE;
    const int n = pInput->GetDataPointCount();
    // Value 1 of a data point is its x and value 0 its y. Without stored x values the position
    // counts from 1, so the third point gets x = 3. A series with no points still returns TRUE,
    // with empty lists.
    const BOOL bHasX = pInput->HasXValues();
    for (int i = 0; i < n; i++) {
        // The stored double counts even when the cell is marked empty.
        x.push_back(bHasX ? pInput->GetDataPointValue(i, 1).GetValue() : i + 1.0);
        y.push_back(pInput->GetDataPointValue(i, 0).GetValue());
    }
    return TRUE;
}

void CVizoChartTrendFormula::KeepFiniteCoefficients()
{
    // One bad coefficient drops the whole set, since a partial set would be read as another curve.
    // It can happen after a sound line fit: an intercept of 800 makes exp(c) infinite.
    if (!std::all_of(m_arCoefficients.begin(), m_arCoefficients.end(), [](double v) { return std::isfinite(v); }))
        m_arCoefficients.clear();
}

void CVizoChartTrendFormula::CalcCoefficients()
{
    switch (m_nTrendKind) {
    case ChartTrendLinear: CalcLinearCoefficients(); break;
    case ChartTrendExponential: CalcExponentialCoefficients(); break;
    case ChartTrendLogarithmic: CalcLogarithmicCoefficients(); break;
    case ChartTrendPolynomial: CalcPolynomialCoefficients(); break;
    case ChartTrendPower: CalcPowerCoefficients(); break;
    // Other kinds leave the coefficients as they were.
    default: break;
    }
}

void CVizoChartTrendFormula::CalcLinearCoefficients()
{
    std::vector<double> x, y;
    // Without an input series the method returns before clearing, so coefficients copied in from
    // another formula stay in use. With input, a failed fit leaves the list empty. The other kinds
    // follow the same order.
    if (!GetInputPoints(x, y)) return;
    m_arCoefficients.clear();
    double a = 0, b = 0;
    if (FitTrendLine(x, y, a, b)) m_arCoefficients = {a, b};
}

void CVizoChartTrendFormula::CalcExponentialCoefficients()
{
    std::vector<double> x, y, qx, qy;
    if (!GetInputPoints(x, y)) return;
    m_arCoefficients.clear();
    // The fit runs on ln y = b x + c, which is y = e^c e^(b x). Points with y of zero or less have
    // no logarithm and are left out. For (0, 2) and (1, 2e) the line has b = 1 and c = ln 2,
    // giving the coefficients 2 and 1.
    for (size_t i = 0; i < x.size(); i++)
        if (y[i] > 0) {
            qx.push_back(x[i]);
            qy.push_back(std::log(y[i]));
        }
    double b = 0, c = 0;
    if (!FitTrendLine(qx, qy, b, c)) return;
    m_arCoefficients = {std::exp(c), b};
    KeepFiniteCoefficients();
}

void CVizoChartTrendFormula::CalcLogarithmicCoefficients()
{
    std::vector<double> x, y, qx, qy;
    if (!GetInputPoints(x, y)) return;
    m_arCoefficients.clear();
    // Only x is replaced by its logarithm, so the line's slope and intercept are already the a and
    // b of y = a ln(x) + b.
    for (size_t i = 0; i < x.size(); i++)
        if (x[i] > 0) {
            qx.push_back(std::log(x[i]));
            qy.push_back(y[i]);
        }
    double a = 0, b = 0;
    if (FitTrendLine(qx, qy, a, b)) m_arCoefficients = {a, b};
}

void CVizoChartTrendFormula::CalcPowerCoefficients()
{
    std::vector<double> x, y, qx, qy;
    if (!GetInputPoints(x, y)) return;
    m_arCoefficients.clear();
    // Both sides are logarithms here: ln y = b ln x + c. For (1, 3) and (2, 12) the slope is ln 4
    // / ln 2 = 2 and c = ln 3, so the coefficients are 3 and 2, meaning y = 3 x^2.
    for (size_t i = 0; i < x.size(); i++)
        if (x[i] > 0 && y[i] > 0) {
            qx.push_back(std::log(x[i]));
            qy.push_back(std::log(y[i]));
        }
    double b = 0, c = 0;
    if (!FitTrendLine(qx, qy, b, c)) return;
    m_arCoefficients = {std::exp(c), b};
    KeepFiniteCoefficients();
}

void CVizoChartTrendFormula::CalcPolynomialCoefficients()
{
    std::vector<double> x, y;
    if (!GetInputPoints(x, y)) return;
    m_arCoefficients.clear();
    if (x.empty() || AllXEqual(x)) return;
    FitPolynomial(x, y, static_cast<int>(x.size()), m_nPolynomialOrder, m_arCoefficients);
    KeepFiniteCoefficients();
}

BOOL CVizoChartTrendFormula::FitPolynomial(const std::vector<double>& x, const std::vector<double>& y, int n, int nOrder,
                                           std::vector<double>& arCoefficients)
{
    arCoefficients.clear();
    CVizoMatrix m;
    std::vector<double> b, solution;
    if (!BuildNormalEquations(x, y, n, nOrder, m, b)) return FALSE;
    if (!SolveLinearSystem(m, b, solution) || solution.empty()) return FALSE;
    // The solver returns the constant term first, but CalcYValue and GetEquationText expect the
    // highest power first. A solution of 1, 2, 3 is stored as 3, 2, 1 for 3x^2 + 2x + 1.
    arCoefficients.assign(solution.rbegin(), solution.rend());
    return TRUE;
}

BOOL CVizoChartTrendFormula::BuildNormalEquations(const std::vector<double>& x, const std::vector<double>& y, int n, int nOrder,
                                                  CVizoMatrix& m, std::vector<double>& b)
{
    if (n < 2 || static_cast<size_t>(n) > x.size() || static_cast<size_t>(n) > y.size()) return FALSE;
    int d = 1;
    // n points determine at most degree n - 1, and 6 is the upper limit: order 5 with 3 points
    // becomes 2, order 9 with 20 points becomes 6. An order of zero or less gives a straight line.
    if (nOrder > 0) d = std::clamp(std::min(nOrder, n - 1), 1, 6);
    const int c = d + 1;
    m.Create(c, c);
    m.Fill(0);
    b.assign(static_cast<size_t>(c), 0.0);
    // p[k] holds x_k to the current power.
    std::vector<double> p(static_cast<size_t>(n), 1.0);
    // Matrix indices i + j run from 0 to 2c - 2, hence 2c - 1 sums; degree 2 needs the powers 0 to
    // 4. The right side needs just the first c of them.
    std::vector<double> powerSums(static_cast<size_t>(2 * c - 1), 0.0);
    for (int i = 0; i < 2 * c - 1; i++) {
        double s = 0;
        for (int k = 0; k < n; k++) {
            s += p[static_cast<size_t>(k)];
            if (i < c) b[static_cast<size_t>(i)] += y[static_cast<size_t>(k)] * p[static_cast<size_t>(k)];
        }
        powerSums[static_cast<size_t>(i)] = s;
        // Raising the powers after the sums are taken lets pass i see x^i, starting from the ones
        // set above.
        for (int k = 0; k < n; k++) p[static_cast<size_t>(k)] *= x[static_cast<size_t>(k)];
    }
    for (int i = 0; i < c; i++)
        for (int j = 0; j < c; j++) m.At(i, j) = powerSums[static_cast<size_t>(i + j)];
    return TRUE;
}

// Works in place: m and b are overwritten, so a caller that needs them later must keep a copy.
BOOL CVizoChartTrendFormula::SolveLinearSystem(CVizoMatrix& m, std::vector<double>& b, std::vector<double>& solution)
{
    solution.clear();
    const int c = static_cast<int>(b.size());
    if (c == 0 || m.GetRows() != c || m.GetColumns() != c) return FALSE;
    for (int i = 0; i < c; i++) {
        if (m.At(i, i) != 0) continue;
        for (int j = 0; j < c; j++)
            if (j != i && m.At(j, i) != 0 && m.At(i, j) != 0) {
                m.SwapRows(i, j);
                std::swap(b[static_cast<size_t>(i)], b[static_cast<size_t>(j)]);
                break;
            }
    }
    // Clears the entries below each diagonal. For (0,1) and (1,3) with degree 1, the rows are 2 1
    // | 4 and 1 1 | 3; f = 0.5 turns the second into 0 0.5 | 1.
    for (int i = 0; i < c; i++) {
        // Elimination can itself produce a zero here, which the swaps beforehand cannot foresee;
        // the division below relies on this test.
        if (m.At(i, i) == 0) return FALSE;
        for (int j = i + 1; j < c; j++) {
            const double f = m.At(j, i) / m.At(i, i);
            for (int k = i; k < c; k++) m.At(j, k) -= f * m.At(i, k);
            b[static_cast<size_t>(j)] -= f * b[static_cast<size_t>(i)];
        }
    }
    solution.assign(static_cast<size_t>(c), 0.0);
    // Solves from the last row up, since each row needs the unknowns to its right. In the example
    // above the second unknown is 1 / 0.5 = 2 and the first (4 - 2) / 2 = 1, so y = 2x + 1.
    for (int j = c - 1; j >= 0; j--) {
        double s = b[static_cast<size_t>(j)];
        for (int k = j + 1; k < c; k++) s -= m.At(j, k) * solution[static_cast<size_t>(k)];
        solution[static_cast<size_t>(j)] = s / m.At(j, j);
    }
    return TRUE;
}

CVizoChartValue CVizoChartTrendFormula::CalcYValue(double x) const
{
    CVizoChartValue value;
    // The hook comes before the coefficients: when it returns TRUE its value is passed on as it
    // is, without the finite check below.
    if (OnCalcYValue(x, value)) return value;
    if (m_arCoefficients.empty()) return CVizoChartValue();
    const double c0 = m_arCoefficients[0];
    const double c1 = m_arCoefficients.size() > 1 ? m_arCoefficients[1] : 0;
    double y = 0;
    switch (m_nTrendKind) {
    case ChartTrendLinear: y = c0 * x + c1; break;
    case ChartTrendExponential: y = c0 * std::exp(c1 * x); break;
    case ChartTrendLogarithmic:
        if (x == 0) return CVizoChartValue();
        y = c0 * std::log(x) + c1;
        break;
    case ChartTrendPolynomial: {
        const size_t m = m_arCoefficients.size();
        // The exponent falls from m - 1 to 0. Coefficients 2, 3, 4 at x = 2 give 8 + 6 + 4 = 18.
        // At x = 0 the constant term survives because pow(0, 0) is 1.
        for (size_t i = 0; i < m; i++) y += m_arCoefficients[i] * std::pow(x, static_cast<double>(m - 1 - i));
        break;
    }
    case ChartTrendPower: y = c0 * std::pow(x, c1); break;
    default: return CVizoChartValue();
    }
    // Not a number or infinite: no point there.
    if (!std::isfinite(y)) return CVizoChartValue();
    return CVizoChartValue(y);
}

CString CVizoChartTrendFormula::GetEquationText() const
{
    // Missing coefficients read as 0, so the two-coefficient kinds can be formatted without a size
    // test.
    const double a = m_arCoefficients.empty() ? 0 : m_arCoefficients[0];
    const double b = m_arCoefficients.size() > 1 ? m_arCoefficients[1] : 0;
    const double absB = std::fabs(b);
    switch (m_nTrendKind) {
    case ChartTrendLinear:
        // The sign of b is written as part of the text and its absolute value follows, so 2 and -3
        // give "y = 2 x - 3" and not "+ -3". A factor of 1 is not printed, and a factor of 0 drops
        // the x term.
        if (b > 0) return a == 1 ? FormatTrendNumber(L"y = x + %G", b) : a == 0 ? FormatTrendNumber(L"y = %G", b) : FormatTrendNumber(L"y = %G x + %G", a, b);
        if (b < 0) return a == 1 ? FormatTrendNumber(L"y = x - %G", absB) : a == 0 ? FormatTrendNumber(L"y = %G", b) : FormatTrendNumber(L"y = %G x - %G", a, absB);
        return a == 0 ? CString(L"y = 0") : FormatTrendNumber(L"y = %G x", a);
    case ChartTrendExponential:
        if (b == 0) return FormatTrendNumber(L"y = %G", a);
        return a == 1 ? FormatTrendNumber(L"y = e^%Gx", b) : FormatTrendNumber(L"y = %G e^%Gx", a, b);
    case ChartTrendLogarithmic:
        if (b > 0) return a == 0 ? FormatTrendNumber(L"y = %G", b) : a == 1 ? FormatTrendNumber(L"y = ln(x) + %G", b) : FormatTrendNumber(L"y = %G ln(x) + %G", a, b);
        if (b < 0)
            return a == 0 ? FormatTrendNumber(L"y = -%G", absB) : a == 1 ? FormatTrendNumber(L"y = ln(x) - %G", absB) : FormatTrendNumber(L"y = %G ln(x) - %G", a, absB);
        return a == 1 ? CString(L"y = ln(x)") : FormatTrendNumber(L"y = %G ln(x)", a);
    case ChartTrendPower:
        // Exponents 1 and 0 are simplified as well: 3 and 1 give "y = 3 x", 3 and 0 give "y = 3".
        if (a == 1) return b == 1 ? CString(L"y = x") : b == 0 ? CString(L"y = 1") : FormatTrendNumber(L"y = x^%G", b);
        return b == 1 ? FormatTrendNumber(L"y = %G x", a) : b == 0 ? FormatTrendNumber(L"y = %G", a) : FormatTrendNumber(L"y = %G x^%G", a, b);
    case ChartTrendPolynomial: {
        CString text = L"y = ";
        const int m = static_cast<int>(m_arCoefficients.size());
        for (int i = 0; i < m; i++) {
            const double k = m_arCoefficients[static_cast<size_t>(i)];
            // Skipping zero terms makes the coefficients 2, 0, -3 read "y = 2 x^2 - 3". The power
            // still comes from the position, so a skipped term does not shift the later ones.
            if (k == 0) continue;
            const int p = m - 1 - i;
            const wchar_t* sign = k < 0 ? L" - " : (i == 0 ? L"" : L" + ");
            CString term;
            if (p >= 2)
                term.Format(L"%s%.5G x^%d", sign, std::fabs(k), p);
            else if (p == 1)
                term.Format(L"%s%.5G x", sign, std::fabs(k));
            else
                term.Format(L"%s%.5G", sign, std::fabs(k));
            text += term;
        }
        return text;
    }
    default: return CString();
    }
}

void CVizoChartTrendFormula::GeneratePoints()
{
    // Old points go first, so each early return below leaves an empty curve instead of a stale
    // one.
    m_arCurvePoints.clear();
    CVizoChartSeries* pParent = m_pParentSeries;
    if (pParent == nullptr) return;
    pParent->ResetMinMaxValues();
    const CVizoChartAxis* pX = pParent->GetAxis(0);
    const CVizoChartAxis* pY = pParent->GetAxis(1);
    if (pX == nullptr || pY == nullptr) return;

    CalcCoefficients();
    // A trend that could not be fitted has no curve.
    if (m_nTrendKind != ChartTrendNone && m_arCoefficients.empty()) return;

    // Equal ends mean that no range of its own was set.
    const BOOL bOwnRange = m_dblRangeMin != m_dblRangeMax;
    double dblMin = pX->GetMinDisplayedValue();
    double dblMax = pX->GetMaxDisplayedValue();
    if (pX->IsValueBetweenTicks()) dblMin -= pX->GetMajorUnit();
    // The displayed minimum can lie above the maximum, so the shown part is kept in sorted order
    // for the clipping further down.
    const double dblShownMin = std::min(dblMin, dblMax);
    const double dblShownMax = std::max(dblMin, dblMax);
    const double dblLength = pX->GetLength();
    double dblSpan = dblMax - dblMin;
    BOOL bPolar = FALSE;
    if (dynamic_cast<const CVizoChartAxisPolarX*>(pX) != nullptr && !pX->IsValueScale()) {
        // On a polar x axis without a value scale the axis length stands for a full turn, whatever
        // its displayed values are.
        dblSpan = 360;
        bPolar = TRUE;
    }
    CVizoChartSeries* pInput = GetInputSeries(0);
    if (bOwnRange) {
        dblMin = m_dblRangeMin;
        dblMax = m_dblRangeMax;
    } else if (pInput != nullptr && !pInput->HasXValues()) {
        // These match the x values 1 to n that GetInputPoints gives a series without its own, so
        // the curve covers exactly its points.
        dblMin = 1;
        dblMax = pInput->GetDataPointCount();
    }
    double dblStep;
    if (dblLength != 0)
        dblStep = (!bOwnRange || bPolar ? dblSpan : dblMax - dblMin) / dblLength;
    else
        dblStep = (dblMax - dblMin) / 10;
    if (bOwnRange) {
        // Reports the ends as x values of the parent, so its range takes in a trend that reaches
        // beyond the data.
        pParent->UpdateMinMaxValues(CVizoChartValue(dblMin), 1, -1);
        pParent->UpdateMinMaxValues(CVizoChartValue(dblMax), 1, -1);
    }
    CVizoChartSeries* pPlotter = pInput != nullptr ? pInput : pParent;
    const BOOL bGrowAnimation = pParent->IsAnimating() && pParent->GetAnimationStyle() == CVizoChartSeries::AnimationGrow;

    auto addPoint = [&](double x, BOOL bKeepEmpty) {
        CVizoChartValue y = CalcYValue(x);
        // The limits take the full y, before the grow animation shrinks it below; otherwise they
        // would change from frame to frame.
        if (!y.IsEmpty()) pParent->UpdateMinMaxValues(y, 0, -1);
        if (y.IsEmpty() && !bKeepEmpty) return;
        if (!y.IsEmpty() && bGrowAnimation) y.SetValue(y.GetValue() * pParent->m_dblCurrentValue);
        CVizoChartValueArray values;
        values.SetValue(0, y);
        values.SetValue(1, CVizoChartValue(x));
        BOOL bEmpty = FALSE;
        const CVizoPoint pt = pPlotter->ScreenPointFromValues(values, -1, bEmpty);
        if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) return;
        m_arCurvePoints.push_back(pt);
    };

    // A straight line needs only its two ends. On a logarithmic y axis it appears bent, so it goes
    // through the pixel walk instead.
    if (m_nTrendKind == ChartTrendLinear && !pY->IsLogarithmic()) {
        addPoint(dblMin, TRUE);
        addPoint(dblMax, TRUE);
        return;
    }
    if (dblStep == 0 || !std::isfinite(dblStep) || !std::isfinite(dblMin) || !std::isfinite(dblMax)) return;
    dblStep = std::fabs(dblStep);
    // The step is a pixel of the shown span: only the shown part (and a step
    // either side, so the line runs on past the edges) is walked. Walking the
    // data's whole range at a narrow zoom's step made millions of points
    // nobody sees.
    if (!bPolar && std::isfinite(dblShownMin) && std::isfinite(dblShownMax)) {
        dblMin = std::max(dblMin, dblShownMin - dblStep);
        dblMax = std::min(dblMax, dblShownMax + dblStep);
    }
    // One point a pixel; the walk is bounded so a step lost in the value's
    // precision cannot run forever.
    double dblCount = (dblMax - dblMin) / dblStep + 2;
    // A range that runs backwards walks nothing.
    if (!(dblCount >= 0)) dblCount = 0;
    // No more points than pixels (and the ends): a polar curve's range may
    // hold many turns of the circle.
    const double dblPixels = std::fabs(dblLength);
    if (dblPixels >= 1 && dblCount > dblPixels + 4) {
        // Ten turns of 360 at 500 pixels start with a step of 0.72 and a count of 5002, well above
        // 504. The step becomes 3600 / 500 = 7.2 and the count 502, still covering the whole
        // range.
        dblStep = (dblMax - dblMin) / dblPixels;
        dblCount = dblPixels + 2;
    }
    const long long nLimit = dblCount > 1e6 ? 1000000LL : static_cast<long long>(dblCount) + 1;
    // Room for a screen's width of points up front, not grown point by point.
    m_arCurvePoints.reserve(static_cast<size_t>(std::min(nLimit, 4096LL)));
    double x = dblMin;
    // The bound allows one step past the end so that the last point can be pulled back onto it: 0
    // to 1 in steps of 0.3 visits 0, 0.3, 0.6, 0.9, and then 1.2 becomes 1.
    for (long long i = 0; x < dblMax + dblStep && i < nLimit; i++) {
        const BOOL bLast = x >= dblMax;
        if (bLast) x = dblMax;
        addPoint(x, FALSE);
        if (bLast) break;
        const double next = x + dblStep;
        // A step too small for the size of x adds nothing, as with 1e17 + 1, and would repeat the
        // same point up to the limit.
        if (next == x) break;
        x = next;
    }
}

// Virtual

void CVizoChartVirtualFormula::CopyFrom(const CVizoChartBaseFormula& src)
{
    const CVizoChartVirtualFormula* pSrc = dynamic_cast<const CVizoChartVirtualFormula*>(&src);
    // A plain trend formula as source is turned down altogether; not even its trend settings are
    // copied.
    if (pSrc == nullptr || pSrc == this) return;
    CVizoChartTrendFormula::CopyFrom(src);
    m_pfnCallback = pSrc->m_pfnCallback;
}

CVizoChartValue CVizoChartVirtualFormula::CalcYValue(double x) const
{
    if (m_pParentSeries == nullptr) return CVizoChartValue();
    CVizoChartValue value;
    // The parent series is asked first and the callback only when it declines. Both get the same
    // user data, and the fitted coefficients play no part.
    if (!m_pParentSeries->OnGetVirtualValue(x, value, m_lUserData)) {
        if (m_pfnCallback == nullptr) return CVizoChartValue();
        value = m_pfnCallback(x, m_pParentSeries, m_lUserData);
    }
    // Applies to both sources, so an infinite or undefined result leaves a gap instead of reaching
    // the curve or the parent's limits.
    if (!value.IsEmpty() && !std::isfinite(value.GetValue())) return CVizoChartValue();
    return value;
}
