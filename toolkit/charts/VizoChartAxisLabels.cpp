// Axis labels: number formats, label texts, the largest label and the walk
// over the values that get labels, ticks and grid lines.
#include "VizoChartAxis.h"

#include "OleDateTime.h"
#include "SystemInfo.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>

void CVizoChartAxis::GetNumberFormat(CString& strFormat, double v) const
{
    // A custom format must take exactly one floating-point value.
    if (!m_strNumberFormat.IsEmpty() && AfxCheckFormat(m_strNumberFormat, L"f")) {
        strFormat = m_strNumberFormat;
        return;
    }
    const wchar_t* format = L"%.f";
    if (m_bScaleReady && m_dblMajorStep != 0 && v != 0) {
        const double b = std::fabs(std::log10(std::fabs(v)));
        const double a = std::log10(m_dblMajorStep);
        format = b >= 8 && std::fabs(b - std::fabs(a)) < 6 ? L"%.3G" : L"%.9G";
        if (b == 0) format = L"%.f";
    }
    strFormat = format;
}

namespace {

// Trailing zeros of a mantissa's fraction, and a bare point, go.
char* AxisLabelStripZeros(char* begin, char* end)
{
    if (std::find(begin, end, '.') == end) return end;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    return end;
}

}  // namespace

BOOL CVizoChartAxis::FormatDefaultNumber(const CString& strFormat, double v, CString& strText)
{
    // Every axis label went through the general formatter, whose parsing and
    // temporaries cost more than the number: the default formats are built
    // here, as the run-time prints them ("%G": at most P significant digits,
    // no trailing zeros, exponents of three digits at least, upper case).
    const wchar_t* f = strFormat;
    int precision;
    if (f[0] != '%' || f[1] != '.') return FALSE;
    if (f[2] == 'f' && f[3] == 0)
        precision = -1;
    else if ((f[2] == '3' || f[2] == '9') && f[3] == 'G' && f[4] == 0)
        precision = f[2] - '0';
    else
        return FALSE;
    if (!std::isfinite(v)) return FALSE;
    char text[400];  // 1e308 in fixed notation is 309 digits
    char* out = text;
    if (std::signbit(v)) *out++ = '-';
    const double a = std::fabs(v);
    char* const end = text + sizeof text;
    if (precision < 0) {
        out = std::to_chars(out, end, a, std::chars_format::fixed, 0).ptr;
    } else {
        char sci[32];
        char* sciEnd = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, precision - 1).ptr;
        char* e = std::find(sci, sciEnd, 'e');
        int x = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), sciEnd, x);
        if (a == 0) x = 0;
        if (x < precision && x >= -4) {
            char* digits = out;
            out = std::to_chars(out, end, a, std::chars_format::fixed, precision - 1 - x).ptr;
            out = AxisLabelStripZeros(digits, out);
        } else {
            out = std::copy(sci, AxisLabelStripZeros(sci, e), out);
            *out++ = 'E';
            *out++ = e[1];
            const int expDigits = static_cast<int>(sciEnd - (e + 2));
            for (int i = expDigits; i < 3; i++) *out++ = '0';
            out = std::copy(e + 2, sciEnd, out);
        }
    }
    wchar_t wide[sizeof text];
    const int n = static_cast<int>(out - text);
    for (int i = 0; i < n; i++) wide[i] = static_cast<wchar_t>(text[i]);
    // Into the text's own buffer: a walk over labels reuses one.
    strText.Empty();
    strText.Append(wide, n);
    return TRUE;
}

void CVizoChartAxis::FormatNumber(double v, CString& strText) const
{
    CString strFormat;
    GetNumberFormat(strFormat, v);
    if (!FormatDefaultNumber(strFormat, v, strText)) strText.Format(strFormat, v);
}

void CVizoChartAxis::GetLabelText(double v, CString& strText) const
{
    strText.Empty();
    if (!std::isfinite(v)) return;
    if (m_pIndexSeries != nullptr && m_pIndexSeries->IsIndexMode() && m_pIndexSeries->HasXValues()) {
        const int count = m_pIndexSeries->GetDataPointCount();
        const CVizoChartValue x = v >= 0 && v < count ? m_pIndexSeries->GetDataPointValue(static_cast<int>(v), 1) : CVizoChartValue();
        v = x.GetValue();
        if (v == 0) return;
    }
    if (m_bDateTimeAxis) {
        if (v == 0) return;
        const COleDateTime date(v);
        if (!date.IsValid()) {
            strText = L"Invalid DateTime";
            return;
        }
        strText = m_strNumberFormat.IsEmpty() ? date.Format(0, LOCALE_NOUSEROVERRIDE | LANG_USER_DEFAULT) : date.Format(m_strNumberFormat);
        return;
    }
    if (m_dblValueDivisor != 0) v /= m_dblValueDivisor;
    if (std::fabs(v) < GetTickTolerance() && m_dblMajorStep > 0) {
        if (m_bLogarithmic) {
            strText.Format(L"%.2G", v);
            return;
        }
        double step = m_dblMajorStep;
        if (AreScalePartsActive()) {
            for (const CVizoChartAxisScalePart& part : m_lstParts)
                if (part.m_bInUse && v >= part.DisplayedMin() && v <= part.DisplayedMax() && part.m_dblMajorStep > 0) step = part.m_dblMajorStep;
        }
        if (std::log10(step) > std::log10(std::fabs(v))) v = 0;
    }
    FormatNumber(v, strText);
}

BOOL CVizoChartAxis::AreLabelsAllowed() const
{
    if (m_pOwnerChart == nullptr) return TRUE;
    return !(m_pOwnerChart->IsThumbnailMode() && (m_pOwnerChart->GetThumbnailFlags() & CVizoChartVisualObject::ThumbnailHideAxisLabels));
}

int CVizoChartAxis::GetLabelPlacement() const
{
    if (!AreLabelsAllowed()) return 0;
    if (m_bDataTableBelow) return 3;
    return m_nLabelPlacement;
}

double CVizoChartAxis::GetLabelDistance() const
{
    if (m_pOwnerChart == nullptr) return m_nMajorTickLength + m_dblLabelGap;
    const CVizoSize& ratio = m_pOwnerChart->GetScaleRatio();
    const double r = IsVertical() ? ratio.cx : ratio.cy;
    const double tick = m_bThumbnail ? m_nMajorTickLength / 2.0 : m_nMajorTickLength;
    return tick * r + m_dblLabelGap * r;
}

int CVizoChartAxis::GetLabelSkipCount(double w) const
{
    const double extent = GetLabelExtent();
    if (!m_bLabelSkip || Is3D() || extent <= w) return 1;
    if (w <= CVizoChartAxis::kStepEpsilon) return 1;
    return static_cast<int>(std::min(extent / w, 1e6)) + 1;
}

void CVizoChartAxis::GetMajorValues(std::vector<double>& values, double step) const
{
    values.clear();
    if (step <= 0) step = m_dblMajorStep;
    if (!std::isfinite(step) || !(step > 0) || !std::isfinite(m_dblViewMin) || !std::isfinite(m_dblViewMax)) return;
    const double last = m_dblViewMax + GetTickTolerance();
    if (m_bLogarithmic) {
        if (!(m_dblLogBase > 1)) return;
        double v = m_dblViewMin > 0 ? m_dblViewMin : 1;
        // One value per power of the base; bounded by the powers a double holds.
        if (step > 1 && last >= v) values.reserve(static_cast<size_t>(std::min(std::log(last / v) / std::log(step) + 2, 2200.0)));
        for (int i = 0; v <= last && i < 2200; i++) {
            values.push_back(v);
            const double next = v * step;
            if (!(next > v)) break;
            v = next;
        }
        return;
    }
    double v = m_bAlignToMajorStep ? RoundUpToStep(m_dblViewMin, step, 1) - step : m_dblViewMin;
    // Where v + step == v the walk would never pass the maximum: stop when a
    // step does not move v, and after (range / step + 2) steps in any case.
    const double bound = std::min((m_dblViewMax - v) / step + 2, 1e6);
    // The count is known before the walk: one allocation, not one per growth.
    // A step too small to move v ends the walk at once and needs no room.
    if (bound >= 0 && v + step != v) values.reserve(static_cast<size_t>(bound) + 1);
    for (int i = 0; v <= last && i <= bound; i++) {
        values.push_back(v);
        const double next = v + step;
        if (next == v) break;
        v = next;
    }
}

void CVizoChartAxis::CalcMaxLabelSize(CVizoGraphicsManager* pGM)
{
    m_szMaxLabel = CVizoSize();
    if (m_pOwnerChart == nullptr || !IsShown() || GetLabelPlacement() == 0) return;
    CVizoSize size;
    if (m_pOwnerChart->OnGetAxisLabelSize(this, size)) {
        m_szMaxLabel = size;
        return;
    }
    if (m_dblMajorStep == 0) return;
    if (!m_szFixedLabel.IsEmpty()) {
        m_szMaxLabel = m_szFixedLabel;
        return;
    }
    CVizoSize measured;
    if (m_strLabelSample.IsEmpty()) {
        // The labels that can be drawn: no more than the axis has pixels.
        std::vector<double> values;
        GetTickValues(values);
        // Labels turned to their angle take the room they take turned.
        const BOOL bRotated = AreLabelsRotated();
        const double dblSavedAngle = m_fmtLabels.m_textFormat.GetDrawingAngle();
        CString text;  // one buffer for the walk
        for (double v : values) {
            GetLabelText(v, text);
            if (text.IsEmpty()) continue;
            if (bRotated) m_fmtLabels.m_textFormat.SetDrawingAngle(ValueToAngle(v));
            const CVizoSize s = m_pOwnerChart->CalcAxisLabelSize(pGM, this, text);
            measured.cx = std::max(measured.cx, s.cx);
            measured.cy = std::max(measured.cy, s.cy);
        }
        if (bRotated) m_fmtLabels.m_textFormat.SetDrawingAngle(dblSavedAngle);
    } else {
        measured = m_pOwnerChart->CalcAxisLabelSize(pGM, this, m_strLabelSample);
    }
    if (AreScalePartsActive() && m_strLabelSample.IsEmpty()) {
        CalcPartLabelSizes(pGM);
        return;
    }
    if (measured.cx == 0 && measured.cy == 0) return;
    const CVizoSize& ratio = m_pOwnerChart->GetScaleRatio();
    m_szMaxLabel.cx = measured.cx + 2 * m_fmtLabels.m_sizePadding.cx * ratio.cx;
    m_szMaxLabel.cy = measured.cy + 2 * m_fmtLabels.m_sizePadding.cy * ratio.cy;
}

void CVizoChartAxis::CalcPartLabelSizes(CVizoGraphicsManager* pGM)
{
    if (m_pOwnerChart == nullptr || GetLabelPlacement() == 0 || m_lstParts.empty()) return;
    CVizoSize largest;
    for (const CVizoChartAxisScalePart& part : m_lstParts) {
        const double step = part.m_dblMajorStep;
        if (!(step > 0) || !std::isfinite(step)) continue;
        const double lo = part.DisplayedMin(), hi = part.DisplayedMax();
        // Bounded like every value walk: a step that does not move v ends it.
        const double bound = std::min((hi - lo) / step + 2, 1e6);
        double v = lo;
        CString text;  // one buffer for the walk
        for (int i = 0; v <= hi && i <= bound; i++) {
            GetLabelText(v, text);
            if (!text.IsEmpty()) {
                const CVizoSize s = m_pOwnerChart->CalcAxisLabelSize(pGM, this, text);
                largest.cx = std::max(largest.cx, s.cx);
                largest.cy = std::max(largest.cy, s.cy);
            }
            if (v + step == v) break;
            v += step;
        }
    }
    m_szMaxLabel = largest;
}
