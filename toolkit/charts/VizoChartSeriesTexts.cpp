// Series texts: data labels, legend labels, data table values and
// tooltips; the legend's entry rules; the series' formula.
#include "VizoChartSeries.h"

#include "VizoChartAxis.h"
#include "VizoChartShape3D.h"
#include "VizoChartVirtualFormula.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometryMath.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include <algorithm>

namespace {

// A number in a program-given format: it must take exactly one floating
// number, else the plain format stands.
CString FormatPointNumber(const CString& strFormat, double value)
{
    CString s;
    // Format reads its argument the way the pattern says, so a pattern asking for a string would
    // take the double for a pointer. The plain %.9G keeps nine significant digits and hides binary
    // rounding: 0.1 + 0.2 shows as 0.3.
    const CString fmt = strFormat.IsEmpty() || !AfxCheckFormat(strFormat, L"f") ? CString(L"%.9G") : strFormat;
    s.Format(fmt, value);
    return s;
}

CString LoadToolkitString(UINT nID, LPCWSTR pszFallback)
{
    CVizoLocalResource local;
    CString s;
    // The fallback keeps the texts working when the string resource cannot be loaded.
    if (!s.LoadString(nID)) s = pszFallback;
    return s;
}

// The optional third text decides whether the template must take two or three strings. The
// template is passed by value because a mismatch replaces it with a plain one that puts each text
// on its own line.
CString FormatTemplate(CString strTemplate, const CString& a, const CString& b, const CString* c = nullptr)
{
    CString s;
    // A translated resource must still take exactly the texts given.
    if (!AfxCheckFormat(strTemplate, c != nullptr ? L"sss" : L"ss")) strTemplate = c != nullptr ? L"%s\n%s\n%s" : L"%s\n%s";
    if (c != nullptr)
        s.Format(strTemplate, a.GetString(), b.GetString(), c->GetString());
    else
        s.Format(strTemplate, a.GetString(), b.GetString());
    return s;
}

} // namespace

// The series owns the formula and deletes the old one, so a formula must not be shared between
// series. Setting the same one again does nothing, which keeps it from being deleted while in use.
void CVizoChartSeries::SetFormula(CVizoChartBaseFormula* pFormula)
{
    if (pFormula == m_pFormula) return;
    delete m_pFormula;
    m_pFormula = pFormula;
    if (m_pFormula != nullptr) m_pFormula->SetParentSeries(this);
}

// Derived from the formula's type, so there is no flag to keep in step. Without a formula the cast
// gives null and the result is FALSE.
BOOL CVizoChartSeries::IsVirtualMode() const
{
    return dynamic_cast<const CVizoChartVirtualFormula*>(m_pFormula) != nullptr;
}

BOOL CVizoChartSeries::HasOwnCurve() const
{
    return m_pFormula != nullptr && m_pFormula->HasOwnCurve();
}

// Null can mean a missing point as well as a point without a shape.
CVizoChartShape3D* CVizoChartSeries::GetDataPointShape3D(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint != nullptr ? pPoint->GetShape3D() : nullptr;
}

// Ownership of pShape passes to this call in every case. If no point can take the shape it is
// deleted here, so the caller must not delete it as well.
void CVizoChartSeries::SetDataPointShape3D(CVizoChartShape3D* pShape, int nIndex)
{
    CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    if (pPoint != nullptr)
        pPoint->SetShape3D(pShape);
    else
        delete pShape;
}

// Unlike SetDataPointShape3D, it does not delete pShape when no point can take it, so the caller
// stays responsible for it.
void CVizoChartSeries::SetDataPointShape3DCopy(const CVizoChartShape3D* pShape, int nIndex)
{
    if (CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex)) pPoint->SetShape3DCopy(pShape);
}

void CVizoChartSeries::ResetShapeBrushes()
{
    if (m_pChart == nullptr || !m_pChart->Is3D() || IsValueArrayStorage()) return;
    for (int i = 0; i < GetDataPointCount(); i++)
        if (CVizoChartShape3D* pShape = GetDataPointShape3D(i)) pShape->ResetSideBrushes();
}

// Takes over brushes alone; sizes, flags and text settings stay the point's own. A point without a
// format needs nothing, since GetDataPointFormatEx already gives it the series' format.
void CVizoChartSeries::InheritDataPointColors(int nIndex)
{
    CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    // The point owns its format; the accessor only reads it.
    auto* pFormat = pPoint != nullptr ? const_cast<VIZOChartFormatSeries*>(pPoint->GetFormat()) : nullptr;
    if (pFormat == nullptr) return;
    const VIZOChartFormatSeries& f = m_formatSeries;
    pFormat->m_elementFormat.m_brFill.CopyFrom(f.m_elementFormat.m_brFill);
    pFormat->m_elementFormat.m_outline.m_brLine.CopyFrom(f.m_elementFormat.m_outline.m_brLine);
    // Must precede the dark shade at the end, which is derived from this fill.
    pFormat->m_markerFormat.m_brFill.CopyFrom(f.m_markerFormat.m_brFill);
    pFormat->m_markerFormat.m_outline.m_brLine.CopyFrom(f.m_markerFormat.m_outline.m_brLine);
    pFormat->m_legendLabelFormat.m_brText.CopyFrom(f.m_legendLabelFormat.m_brText);
    pFormat->m_dataLabelFormat.m_brFill.CopyFrom(f.m_dataLabelFormat.m_brFill);
    pFormat->m_dataLabelFormat.m_brText.CopyFrom(f.m_dataLabelFormat.m_brText);
    // The marker's fill, darker, edges the element as its dark shade.
    pFormat->m_elementFormat.m_brFillDark.CopyFrom(pFormat->m_markerFormat.m_brFill);
    pFormat->m_elementFormat.m_brFillDark.MakeDarker(0.2);
}

// The result may refer to points held by the formula, so it must not be kept across a SetFormula
// call, which deletes that formula.
const CVizoPointsArray& CVizoChartSeries::GetVirtualPoints() const
{
    if (const auto* pVirtual = dynamic_cast<const CVizoChartVirtualFormula*>(m_pFormula)) return pVirtual->GetCurvePoints();
    return m_arVirtualPoints;
}

// With bSeriesForMissing TRUE the result is never null, and callers rely on that by using it
// untested. With FALSE, null tells the caller that the point does not exist.
const VIZOChartFormatSeries* CVizoChartSeries::GetDataPointFormatEx(int nIndex, BOOL bSeriesForMissing) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr) return bSeriesForMissing ? &m_formatSeries : nullptr;
    return pPoint->GetFormat() != nullptr ? pPoint->GetFormat() : &m_formatSeries;
}

// Builds a text from the parts selected by the bits of dwContent, in the order of the code rather
// than of the bits. Text is appended to strText, so the caller clears it first. Content 0x5 with
// the name Sales and the value 12.5 gives "Sales, 12.5". FALSE is returned only when there is no X
// axis and the chart supplied no text.
BOOL CVizoChartSeries::FormatDataPointText(int nIndex, DWORD dwContent, CString& strText)
{
    // The chart is asked first, and a text it supplies replaces the whole built-in one.
    if (m_pChart != nullptr && m_pChart->OnGetDataPointLabelText(strText, this, nIndex, dwContent)) return TRUE;
    const CVizoChartAxis* pX = GetAxis(0);
    if (pX == nullptr) return FALSE;
    // A missing point still formats: empty values and its 1-based number.
    const VIZOChartFormatSeries* pFormat = GetDataPointFormatEx(nIndex, TRUE);
    const VIZOChartDataLabelSettings& settings = pFormat->m_dataLabelFormat.m_settings;
    const CString& strFormat = settings.m_strFormat;
    const CString strSeparator = settings.m_strSeparator.IsEmpty() ? CString(L", ") : settings.m_strSeparator;
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);

    BOOL bPrevious = FALSE;
    auto append = [&](const CString& part) {
        if (part.IsEmpty()) {
            bPrevious = FALSE;
            return;
        }
        if (bPrevious) strText += strSeparator;
        strText += part;
        bPrevious = TRUE;
    };
    if (dwContent & 0x400) {
        CString s;
        s.Format(L"%d", nIndex + 1);
        if (dwContent != 0x400) s += L": ";
        // Added directly and not through append, so bPrevious stays FALSE and no separator follows
        // the number. With 0x404, index 2 and the value 7 the result is "3: 7".
        strText += s;
    }
    if (dwContent & 0x1) append(m_strName);
    if (dwContent & 0x2) {
        CString s = pPoint != nullptr ? pPoint->GetCategoryName() : CString();
        // Without a category name the axis supplies the label, counting positions from 1: index 0
        // asks for position 1.
        if (s.IsEmpty()) pX->GetLabelText(nIndex + 1, s);
        append(s);
    }
    if (dwContent & 0x10) {
        const CVizoChartValue x = GetDataPointValue(nIndex, 1);
        CString s;
        // A point without an X value is shown by its 1-based number, a date axis formats its own
        // values, and other values use the label format.
        if (x.IsEmpty())
            s.Format(L"%d", nIndex + 1);
        else if (pX->m_bDateTimeAxis)
            pX->GetLabelText(x.GetValue(), s);
        else
            s = FormatPointNumber(strFormat, x.GetValue());
        append(s);
    }
    // A content of 0 selects no part, so the Y value is shown by default.
    if ((dwContent & 0x4) || dwContent == 0) {
        const CVizoChartValue y = GetDataPointValue(nIndex, 0);
        append(y.IsEmpty() ? CString() : FormatPointNumber(strFormat, y.GetValue()));
    }
    if (dwContent & 0x8) {
        // Here component 1 is read as a percentage, while bit 0x10 reads it as X. 12.34 gives
        // "12.3%", and an empty one gives "0%" rather than no text.
        const CVizoChartValue p = GetDataPointValue(nIndex, 1);
        CString s = L"0%";
        if (!p.IsEmpty()) s.Format(L"%.1f%%", p.GetValue());
        append(s);
    }
    if (dwContent & 0x20) {
        const CVizoChartValue y1 = GetDataPointValue(nIndex, 3);
        if (!y1.IsEmpty()) append(FormatPointNumber(strFormat, y1.GetValue()));
    }
    return TRUE;
}

// Returns just the text set for this point. FALSE means that it has none, and strText is then
// empty.
BOOL CVizoChartSeries::GetDataPointLabelText(int nIndex, CString& strText) const
{
    strText.Empty();
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr) return FALSE;
    strText = pPoint->m_strDataLabelText;
    return !strText.IsEmpty();
}

BOOL CVizoChartSeries::SetDataPointLabelText(int nIndex, const CString& strText)
{
    // Plain value arrays keep no texts.
    CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    if (pPoint == nullptr) return FALSE;
    // Storing an empty text removes the point's own one, as GetDataPointLabelText then returns
    // FALSE again.
    pPoint->m_strDataLabelText = strText;
    return TRUE;
}

// A missing point shows the series name, a point with its own legend text shows that, and the rest
// get a text built by FormatDataPointText. That method appends, which works here because strText
// is known to be empty by then.
void CVizoChartSeries::GetDataPointLegendLabel(int nIndex, CString& strText)
{
    strText = m_strName;
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr) return;
    strText = pPoint->m_strLegendText;
    if (!strText.IsEmpty()) return;
    const DWORD dwContent = m_formatSeries.m_nLegendContent != 0 ? static_cast<DWORD>(m_formatSeries.m_nLegendContent) : GetDefaultLegendContent();
    // Set only for the duration of the call, so code running inside it can tell a legend label
    // from a data label.
    m_bFormattingLegendLabel = TRUE;
    FormatDataPointText(nIndex, dwContent, strText);
    m_bFormattingLegendLabel = FALSE;
}

// Bit 2 of the content adds the 1-based number and bit 1 the value; 0 means the value alone.
// Content 3 at index 0 with the value 12.5 and one decimal gives "1: 12.5". A missing point
// returns FALSE.
BOOL CVizoChartSeries::GetDataTableText(int nIndex, CString& strText, int nDecimals)
{
    if (m_pChart != nullptr && m_pChart->OnGetDataTableText(strText, this, nIndex, nDecimals)) return TRUE;
    const VIZOChartFormatSeries* pFormat = GetDataPointFormatEx(nIndex, FALSE);
    if (pFormat == nullptr) return FALSE;
    const int c = pFormat->m_nValueTextContent;
    if (c & 2) {
        CString s;
        s.Format(L"%d", nIndex + 1);
        if (c != 2) s += L": ";
        strText += s;
    }
    if ((c & 1) || c == 0) {
        const CVizoChartValue y = GetDataPointValue(nIndex, 0);
        // Rounding comes before formatting, so a format with more decimals cannot bring the
        // dropped digits back. An empty value prints a number only when m_nEmptyValueMode is 0.
        if (!y.IsEmpty() || m_nEmptyValueMode == 0) strText += FormatPointNumber(pFormat->m_strValueFormat, VIZORoundToDigits(y.GetValue(), nDecimals));
    }
    return TRUE;
}

// Returns TRUE on every path, even when an axis or the Y value is missing and nothing was written,
// so the caller must look at the texts themselves.
BOOL CVizoChartSeries::GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText)
{
    CVizoChartAxis* pX = GetAxis(0);
    CVizoChartAxis* pY = GetAxis(1);
    if (pX == nullptr || pY == nullptr) return TRUE;
    const CVizoChartValue y = GetDataPointValue(nIndex, 0);
    if (y.IsEmpty()) return TRUE;
    const CVizoChartValue xCell = GetDataPointValue(nIndex, 1);
    double x = xCell.IsEmpty() ? nIndex + 1 : xCell.GetValue();
    if (pX->IsIndexMode()) x = nIndex;
    if (m_pChart == nullptr || !m_pChart->OnGetDataPointToolTipTitle(strTitle, this, nIndex))
        strTitle = m_strName.IsEmpty() ? m_strDefaultName : m_strName;
    CString sy, sx;
    pY->GetLabelText(y.GetValue(), sy);
    pX->GetLabelText(x, sx);
    // Asked after the title is set, because the chart receives the title too.
    if (m_pChart != nullptr && m_pChart->OnGetDataPointToolTip(strText, strTitle, this, nIndex)) return TRUE;
    if (m_nChartType == ChartTypeRange || m_nCategory == ChartCategoryBubble) {
        const CVizoChartValue y1 = GetDataPointValue(nIndex, 3);
        CString s3;
        if (!y1.IsEmpty()) {
            pY->GetLabelText(y1.GetValue(), s3);
        } else {
            // The Y text has to move to the size before sy is overwritten with the X value.
            s3 = sy;
            pY->GetLabelText(x, sy);
        }
        strText = FormatTemplate(LoadToolkitString(IDS_VIZO_CHART_TOOLTIP_XY_SIZE, L"X: %s\nY: %s\nSize: %s"), sx, sy, &s3);
    } else if (m_nCategory == ChartCategorySurface3D) {
        const CVizoChartValue z = GetDataPointValue(nIndex, 2);
        CVizoChartAxis* pZ = GetAxis(2);
        // Without a Z value strText stays as the caller passed it.
        if (!z.IsEmpty()) {
            CString sz;
            if (pZ != nullptr) pZ->GetLabelText(z.GetValue(), sz);
            strText = FormatTemplate(LoadToolkitString(IDS_VIZO_CHART_TOOLTIP_XYZ, L"X: %s\nY: %s\nZ: %s"), sx, sy, &sz);
        }
    } else {
        strText = FormatTemplate(LoadToolkitString(IDS_VIZO_CHART_TOOLTIP_XY, L"X: %s\nY: %s"), sx, sy);
    }
    return TRUE;
}

double CVizoChartSeries::GetDataLabelAngle(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr) return 0;
    // -1 marks a point without an angle of its own, so the angle comes from its format, or from
    // the series' when it has none.
    if (pPoint->m_nDataLabelAngle != -1) return pPoint->m_nDataLabelAngle;
    return GetDataPointFormatEx(nIndex, TRUE)->m_dataLabelFormat.m_settings.m_dblAngle;
}

double CVizoChartSeries::GetDataLabelDistance(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr) return 0;
    const VIZOChartDataLabelSettings& settings = GetDataPointFormatEx(nIndex, TRUE)->m_dataLabelFormat.m_settings;
    const double s = std::max(settings.m_sizeScaleRatio.cx, settings.m_sizeScaleRatio.cy);
    // DBL_MAX marks a point without its own distance. Either distance is scaled by the larger of
    // the two ratios: ratios of 1.5 and 1.25 turn 10 into 15.
    return pPoint->m_dblDataLabelDistance == DBL_MAX ? s * settings.m_dblDistance : s * pPoint->m_dblDataLabelDistance;
}

BOOL CVizoChartSeries::IsLegendEntryVisible(int nIndex) const
{
    // A formula's curve is one shape whatever the number of points, so it has a single entry at
    // index 0.
    if (HasOwnCurve()) return nIndex == 0;
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr || !m_bLegendEntryPerPoint || !pPoint->m_bInLegend) return FALSE;
    // Points left out of the drawing for an empty value get no legend entry either.
    if (m_nEmptyValueMode != 0 && (pPoint->m_arValues.IsAllEmpty() || pPoint->GetStoredValue(0).IsEmpty())) return FALSE;
    return TRUE;
}

// With an entry per point the count includes those IsLegendEntryVisible refuses, so entry indexes
// stay equal to point indexes.
int CVizoChartSeries::GetLegendEntryCount() const
{
    return HasOwnCurve() || !m_bLegendEntryPerPoint ? 1 : GetDataPointCount();
}

BOOL CVizoChartSeries::IsVisibleInLegend() const
{
    // Among percent series only the first in the chart can be listed; those at a higher index are
    // left out.
    if (IsPercentSeries() && m_pChart != nullptr && m_pChart->FindSeriesIndex(this) > 0) return FALSE;
    return (m_bVisible || m_bLegendWhenHidden) && m_bIncludeInLegend;
}
