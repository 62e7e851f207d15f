/*
 * Places values on a straight horizontal or vertical axis and reads them back, builds pointer
 * outlines, tick marks and label sizes, and keeps colour themes in step across the gauge's parts.
 * GetAxis fixes the axis ends from the rectangle, frame, largest label and margins;
 * GetPointFromValue and ValueFromPoint convert over it in opposite directions, and pointer
 * outlines and hit testing build on the former. The label size, and then the level bar margins
 * derived from it, must be current before geometry is requested. The static drawing is cached in
 * m_ImageCache: changes of look go through SetDirty, which drops it, whereas SetValue deliberately
 * keeps it.
 */
#include "VizoLinearGaugeImpl.h"

#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

IMPLEMENT_DYNCREATE(CVizoLinearGaugeImpl, CVizoGaugeImpl)

namespace {

// Halves upwards.
double LinearRoundHalfUp(double e)
{
    // std::round would send -2.5 to -3; this gives -2.
    return std::floor(e + 0.5);
}

// The offset is subtracted, so a scroll offset of 10 moves the rectangle 10 to the left.
CVizoRect LinearShifted(const CVizoRect& r, const CVizoPoint& d)
{
    return CVizoRect(r.left - d.x, r.top - d.y, r.right - d.x, r.bottom - d.y);
}

} // namespace

CVizoLinearGaugeImpl::CVizoLinearGaugeImpl(CVizoVisualContainer* pContainer) : CVizoGaugeImpl(pContainer)
{
    m_nFrameSize = 2;
    m_nAnimationType = 1;
    m_bCacheImage = TRUE;
    LOGFONTW lf{};
    if (VIZOGetGlobalData().m_fontRegular.GetSafeHandle() && VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf))
        m_textFormat = CVizoTextFormat(lf);
    m_textFormat.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    // Scale 0 exists from the start, so pointers can be added without creating a scale first.
    AddScale();
}

CVizoLinearGaugeImpl::~CVizoLinearGaugeImpl()
{
    m_textFormat.Destroy();
    m_ImageCache.Destroy();
}

HRESULT CVizoLinearGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoGaugeImpl::get_accRole(varChild, pvarRole);
    // The role is replaced only when the base class gave a full answer; a failure or S_FALSE
    // passes through untouched.
    if (SUCCEEDED(hr) && hr != S_FALSE && pvarRole) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_PANE;
    }
    return hr;
}

// Scales and pointers

int CVizoLinearGaugeImpl::AddScale()
{
    auto* pScale = new CVizoGaugeScaleObject;
    pScale->m_pOwner = this;
    // The new scale gets as many themes as the gauge, so a theme index is valid for both.
    pScale->SetColorThemeCount(GetColorThemeCount());
    m_arScales.push_back(pScale);
    return GetScaleCount() - 1;
}

CVizoLinearGaugePointer* CVizoLinearGaugeImpl::GetPointer(int nPointer) const
{
    // Yields null when the data object is of another type, so callers must test the result.
    return dynamic_cast<CVizoLinearGaugePointer*>(GetData(nPointer));
}

// Stores a copy, so the caller keeps its own pointer object. The scale must already exist;
// otherwise nothing is added and -1 is returned.
int CVizoLinearGaugeImpl::AddPointer(const CVizoLinearGaugePointer& pointer, int nScale, BOOL bRedraw)
{
    const CVizoGaugeScaleObject* pScale = GetScale(nScale);
    if (!pScale)
        return -1;
    auto* p = new CVizoLinearGaugePointer(pointer);
    p->SetOwner(this);
    p->SetColorThemeCount(GetColorThemeCount());
    p->m_Themes.m_nColorTheme = GetColorTheme();
    p->m_nScale = nScale;
    // The copy starts at the scale's start value, whatever value the source pointer held.
    p->SetValue(pScale->m_dblStart);
    const int n = AddData(p);
    if (bRedraw)
        Redraw();
    return n;
}

void CVizoLinearGaugeImpl::SetVerticalOrientation(BOOL bIsVertical)
{
    m_bIsVertical = bIsVertical;
    SetDirty(TRUE, FALSE);
}

void CVizoLinearGaugeImpl::SetColors(const CVizoLinearGaugeColors& colors)
{
    m_Colors = colors;
    SetDirty(TRUE, FALSE);
}

void CVizoLinearGaugeImpl::SetTextFormat(const CVizoTextFormat& textFormat)
{
    m_textFormat.Destroy();
    m_textFormat = textFormat;
    SetDirty(TRUE, FALSE);
}

// Values

BOOL CVizoLinearGaugeImpl::SetValue(double value, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    // A value change keeps the cached static part.
    const BOOL bDirty = m_bIsDirty;
    // While this flag is set SetDirty returns at once, so the base class cannot drop the cached
    // image through it. The base call gets FALSE for redraw, leaving that to the code below.
    m_bInSetValue = TRUE;
    const BOOL bResult = CVizoGaugeImpl::SetValue(value, nIndex, uiAnimationTime, FALSE);
    // Puts back the earlier state even if the base class wrote the flag directly. A gauge that was
    // already dirty stays dirty.
    m_bIsDirty = bDirty;
    if (bRedraw)
        Redraw();
    // Cleared only after the redraw, so SetDirty calls made during it are ignored as well.
    m_bInSetValue = FALSE;
    return bResult;
}

void CVizoLinearGaugeImpl::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    // Skips the redraw too, not just the flag; SetValue does its own.
    if (m_bInSetValue)
        return;
    m_bIsDirty = bDirty;
    if (bDirty)
        m_ImageCache.Destroy();
    if (bRedraw)
        Redraw();
}

// Geometry

double CVizoLinearGaugeImpl::GetPrecisionFactor(double dblStep)
{
    const double step = std::fabs(dblStep);
    // The negated test also catches NaN. Callers treat 0 as "no usable step".
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    // The factor is a power of ten that scales small steps up: 0.02 gives 1 / 0.02 = 50, log10
    // about 1.7, rounded to 2, so 100. Steps of 1 or more give 1.
    const double k = LinearRoundHalfUp(std::log10(std::max(1.0, 1.0 / step)));
    return std::pow(10.0, k);
}

BOOL CVizoLinearGaugeImpl::GetAxis(const CVizoRect& rect, int nScale, BOOL bMargins, double& dblFrom, double& dblTo,
                                   double& dblEdge) const
{
    // With no such scale the output arguments are left as they were.
    const CVizoGaugeScaleObject* p = GetScale(nScale);
    if (!p)
        return FALSE;
    const double startMargin = bMargins ? m_dblStartMargin : 0.0;
    const double finishMargin = bMargins ? m_dblFinishMargin : 0.0;
    if (m_bIsVertical) {
        // Values grow upwards, so the start lies at the bottom and dblFrom is normally greater
        // than dblTo.
        const double L = (m_nFrameSize + 1.0) * m_sizeScaleRatio.cy + m_sizeMaxLabel.cy / 2;
        dblFrom = rect.bottom - L - startMargin;
        dblTo = rect.top + L + finishMargin;
        dblEdge = rect.left + (m_nFrameSize + p->m_dblOffsetFromFrame) * m_sizeScaleRatio.cx;
    } else {
        // Half the largest label is kept free at both ends so that end labels fit. With frame 2,
        // ratio 1 and a label 20 wide, L is 3 + 10 = 13; a rectangle from 0 to 200 and margins of
        // 5 give an axis from 18 to 182.
        const double L = (m_nFrameSize + 1.0) * m_sizeScaleRatio.cx + m_sizeMaxLabel.cx / 2;
        dblFrom = rect.left + L + startMargin;
        dblTo = rect.right - L - finishMargin;
        // The edge is the position across the axis where tick marks and pointers begin.
        dblEdge = rect.top + (m_nFrameSize + p->m_dblOffsetFromFrame) * m_sizeScaleRatio.cy;
    }
    return TRUE;
}

BOOL CVizoLinearGaugeImpl::GetPointFromValue(double dblValue, CVizoPoint& point, int nScale,
                                             BOOL bSubGaugeOffset) const
{
    const CVizoGaugeScaleObject* p = GetScale(nScale);
    if (!p)
        return FALSE;
    const double M = GetPrecisionFactor(p->m_dblStep);
    if (M == 0)
        return FALSE;
    const double a = p->m_dblStart * M, b = p->m_dblFinish * M, v = dblValue * M;
    // Equal ends would divide by zero below. The range test is negated so that a NaN value fails
    // it, and min and max let the scale run downwards.
    if (!std::isfinite(a) || !std::isfinite(b) || a == b || !(v >= std::min(a, b) && v <= std::max(a, b)))
        return FALSE;
    const CVizoRect rect = m_bIsSubGauge && bSubGaugeOffset ? LinearShifted(m_rect, m_ptScrollOffset) : m_rect;
    double from = 0, to = 0, edge = 0;
    GetAxis(rect, nScale, TRUE, from, to, edge);
    // The share of the way from start to finish, in either direction: 25 on a scale of 0 to 100
    // gives 0.25, and so does 75 on a scale of 100 to 0. On an axis from 18 to 182, 0.25 lands at
    // 18 + 0.25 * 164 = 59.
    const double t = std::fabs(v - a) / std::fabs(b - a);
    point = m_bIsVertical ? CVizoPoint(edge, from - t * (from - to)) : CVizoPoint(from + t * (to - from), edge);
    return TRUE;
}

BOOL CVizoLinearGaugeImpl::ValueFromPoint(const CVizoPoint& pt, double& dblValue, int nScale, BOOL bCheckInside)
{
    const CVizoGaugeScaleObject* p = GetScale(nScale);
    if (!p)
        return FALSE;
    const CVizoRect rect = LinearShifted(m_rect, m_ptScrollOffset);
    // The drawn axis, margins included, so a dragged pointer stays under
    // the mouse.
    double from = 0, to = 0, edge = 0;
    GetAxis(rect, nScale, TRUE, from, to, edge);
    const double along = m_bIsVertical ? pt.y : pt.x;
    const double across = m_bIsVertical ? pt.x : pt.y;
    if (from == to || !std::isfinite(along))
        return FALSE;
    // Without this check a point beyond the axis ends yields a value outside the scale, so such
    // callers must limit it themselves.
    if (bCheckInside) {
        // The same distance from the side as dblEdge in GetAxis, here applied on both sides.
        const double inset = (m_nFrameSize + p->m_dblOffsetFromFrame) *
                             (m_bIsVertical ? m_sizeScaleRatio.cx : m_sizeScaleRatio.cy);
        const double lo = m_bIsVertical ? rect.left + inset : rect.top + inset;
        const double hi = m_bIsVertical ? rect.right - inset : rect.bottom - inset;
        if (along < std::min(from, to) || along > std::max(from, to) || across < lo || across > hi)
            return FALSE;
    }
    // Reverses GetPointFromValue: at 59 on an axis from 18 to 182, a scale of 0 to 100 gives 100 *
    // 41 / 164 = 25. A vertical axis needs no case of its own, as both differences change sign.
    const double t = std::fabs(p->m_dblFinish - p->m_dblStart) * (along - from) / (to - from);
    dblValue = p->m_dblFinish > p->m_dblStart ? p->m_dblStart + t : p->m_dblStart - t;
    return std::isfinite(dblValue);
}

void CVizoLinearGaugeImpl::CreatePointerPoints(CVizoPointsArray& points, int nPointer, BOOL bShadow) const
{
    // The early returns leave the array untouched, so pass an empty one if emptiness is to mean
    // "no outline".
    if (m_rect.Width() == 0 || m_rect.Height() == 0)
        return;
    const CVizoLinearGaugePointer* pPointer = GetPointer(nPointer);
    const CVizoGaugeScaleObject* pScale = pPointer ? GetScale(pPointer->m_nScale) : nullptr;
    if (!pScale)
        return;
    const double h = Ratio();
    // The outline follows the running animation, whereas HitTestPointer picks the nearest pointer
    // by its set value.
    const double v = pPointer->GetAnimatedValue();
    // F is the depth of the tick mark band, with minor marks counted double. E is the pointer's
    // length across the axis and falls back to a fixed size when there are no marks.
    const double F = std::max(pScale->m_dblMajorTickMarkSize, 2 * pScale->m_dblMinorTickMarkSize) * h;
    double E = F == 0 ? 8 * VIZOGetDPIScale() * h : F;
    // A size up to 1 is a fraction of the full length, and 0 or less keeps the full length. A
    // positive size never gives less than 2, so a tiny fraction stays visible.
    if (pPointer->m_dblSize > 1)
        E = std::max(E, 2.0);
    else if (pPointer->m_dblSize > 0)
        E = std::max(pPointer->m_dblSize * E, 2.0);
    CVizoPoint P;
    if (!GetPointFromValue(v, P, pPointer->m_nScale, FALSE))
        return;
    // A pointer shorter than the band can be moved within it. With F 10 and E 5, Center shifts it
    // by 2.5 and any other position except Near by 5.
    if (E < F && pPointer->m_Position != static_cast<int>(CVizoLinearGaugePointerPosition::Near)) {
        double d = F - E;
        if (pPointer->m_Position == static_cast<int>(CVizoLinearGaugePointerPosition::Center))
            d /= 2;
        (m_bIsVertical ? P.x : P.y) += d;
    }
    if (bShadow) {
        P.x += 2 * m_sizeScaleRatio.cx;
        P.y += 2 * m_sizeScaleRatio.cy;
    }
    // Half the width, since the shapes extend w to both sides of the value. A width of 0 makes the
    // pointer as wide as it is long.
    const double w = (pPointer->m_dblWidth != 0 ? pPointer->m_dblWidth * h : E) / 2;
    const double x = P.x, y = P.y;
    using S = CVizoLinearGaugePointerStyle;
    const auto set = [&points](std::initializer_list<CVizoPoint> pts) {
        points.RemoveAll();
        for (const CVizoPoint& pt : pts)
            points.Add(pt);
    };
    switch (static_cast<S>(pPointer->m_Style)) {
    case S::Triangle:
        if (m_bIsVertical)
            set({{x, y - w}, {x, y + w}, {x + E, y}});
        else
            set({{x + w, y}, {x - w, y}, {x, y + E}});
        break;
    // A circle is described by its bounding box, so it shares the four corners with the rectangle.
    case S::Rect:
    case S::Circle:
        if (m_bIsVertical)
            set({{x, y + w}, {x, y - w}, {x + E, y - w}, {x + E, y + w}});
        else
            set({{x + w, y + E}, {x - w, y + E}, {x - w, y}, {x + w, y}});
        break;
    case S::Diamond:
        if (m_bIsVertical)
            set({{x + E / 2, y + w}, {x, y}, {x + E / 2, y - w}, {x + E, y}});
        else
            set({{x, y + E}, {x - w, y + E / 2}, {x, y}, {x + w, y + E / 2}});
        break;
    case S::TriangleInv:
        if (m_bIsVertical)
            set({{x + E, y - w}, {x + E, y + w}, {x, y}});
        else
            set({{x + w, y + E}, {x - w, y + E}, {x, y}});
        break;
    default:
        break;
    }
}

int CVizoLinearGaugeImpl::HitTestPointer(const CVizoPoint& pt, int, BOOL& bOnPointer)
{
    bOnPointer = FALSE;
    int best = -1;
    double bestDistance = 0;
    // Finds the pointer whose anchor is closest; the strict comparison lets the lower index win a
    // tie. Pointers whose value is off their scale have no anchor and are passed over.
    for (int i = 0; i < GetDataCount(); ++i) {
        const CVizoGaugeDataObject* pData = GetGaugeData(i);
        CVizoPoint anchor;
        if (!pData || !GetPointFromValue(pData->GetValue(), anchor, pData->m_nScale, FALSE))
            continue;
        const double d = std::hypot(pt.x - anchor.x, pt.y - anchor.y);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0)
        return -1;
    CVizoPointsArray points;
    CreatePointerPoints(points, best, FALSE);
    // Tests the bounding box rather than the exact shape, so the empty corner beside a triangle's
    // tip counts as a hit. The index is returned even on a miss; only bOnPointer tells the two
    // apart.
    if (!points.empty()) {
        double l = points[0].x, r = l, t = points[0].y, b = t;
        for (const CVizoPoint& q : points) {
            l = std::min(l, q.x);
            r = std::max(r, q.x);
            t = std::min(t, q.y);
            b = std::max(b, q.y);
        }
        bOnPointer = pt.x >= l && pt.x <= r && pt.y >= t && pt.y <= b;
    }
    return best;
}

std::vector<CVizoLinearTickMark> CVizoLinearGaugeImpl::GetTickMarks(int nScale) const
{
    std::vector<CVizoLinearTickMark> ticks;
    const CVizoGaugeScaleObject* p = GetScale(nScale);
    if (!p)
        return ticks;
    const double M = GetPrecisionFactor(p->m_dblStep);
    if (M == 0)
        return ticks;
    // Walked on values times M so decimal steps do not drift.
    const double a = p->m_dblStart * M, b = p->m_dblFinish * M;
    // The direction comes from the scale ends, and the sign of the stored step is ignored.
    const double step = (b > a ? 1 : -1) * std::fabs(p->m_dblStep) * M;
    const double steps = (b - a) / step;
    // The mark limit also keeps the conversion to int below within range.
    if (!std::isfinite(steps) || !(steps >= 0) || steps + 1 > kMaxTickMarks)
        return ticks;
    // The small addition absorbs rounding, so 9.9999999999 steps still count as 10. A scale of 0
    // to 1 in steps of 0.1 becomes 0 to 10 in steps of 1, which makes 11 marks.
    const int count = static_cast<int>(std::floor(steps + 1e-9)) + 1;
    const double majorStep = p->m_dblMajorTickMarkStep;
    // A step that rounds to 0 marks only the ends: a multiple of 0 is no rule.
    // Bounded before the conversion (undefined past the integer range): any
    // step beyond the mark count leaves only the ends major.
    const double rounded = std::isfinite(majorStep) ? std::fabs(LinearRoundHalfUp(majorStep)) : 0.0;
    const long long every = static_cast<long long>(std::min(rounded, static_cast<double>(kMaxTickMarks) + 1));
    ticks.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double v = a + i * step;
        CVizoLinearTickMark t;
        t.dblValue = v / M;
        t.bLast = b > a && v + step > b;
        // The test for 0 must come before the remainder, which would otherwise divide by zero.
        // With every at 5, indexes 0, 5 and 10 are major.
        t.bMajor = i == 0 || t.bLast || (every != 0 && i % every == 0);
        ticks.push_back(t);
    }
    return ticks;
}

// Layout values

CVizoSize CVizoLinearGaugeImpl::GetMaxLabelSize(CVizoGraphicsManager* pGM)
{
    // The result is never below 5 by 5, even when no label has text.
    CVizoSize size(5, 5);
    CString label;
    m_arLabelSizes.assign(static_cast<size_t>(GetScaleCount()), {});
    m_arLabelTexts.assign(static_cast<size_t>(GetScaleCount()), {});
    for (int s = 0; s < GetScaleCount(); ++s) {
        const CVizoGaugeScaleObject* p = GetScale(s);
        for (const CVizoLinearTickMark& t : GetTickMarks(s)) {
            if (!t.bMajor)
                continue;
            FormatLabel(label, p->m_strLabelFormat, t.dblValue, s);
            // An empty text is stored but adds no size, so text and size indexes agree only up to
            // the first empty label.
            m_arLabelTexts[static_cast<size_t>(s)].push_back(label);
            if (label.IsEmpty())
                continue;
            const CVizoSize sz = GetTextLabelSize(pGM, label, m_textFormat);
            m_arLabelSizes[static_cast<size_t>(s)].push_back(sz);
            size.cx = std::max(size.cx, sz.cx);
            size.cy = std::max(size.cy, sz.cy);
        }
    }
    return size;
}

void CVizoLinearGaugeImpl::GetLevelBarMargins()
{
    // Reads m_sizeMaxLabel, which must therefore be current. A quarter of the label's extent along
    // the axis is the least margin.
    m_dblStartMargin = m_dblFinishMargin = (m_bIsVertical ? m_sizeMaxLabel.cy : m_sizeMaxLabel.cx) / 4;
    for (const CVizoGaugeLevelBarObject* b : m_arLevelBars) {
        double W = b->m_dblWidth;
        if (W == 0) {
            // A bar without its own width takes that of the longer tick mark, or 0 if its scale
            // does not exist.
            const CVizoGaugeScaleObject* p = GetScale(b->m_nScale);
            W = p ? std::max(p->m_dblMajorTickMarkSize, p->m_dblMinorTickMarkSize) : 0.0;
        }
        if (b->m_Style == 1) {
            m_dblStartMargin = std::max(m_dblStartMargin, W / 2);
            m_dblFinishMargin = std::max(m_dblFinishMargin, W / 2);
        } else if (b->m_Style == 2) {
            // This style needs more room at the start than at the end: with W 12 and labels 20
            // wide, the start margin becomes 24 and the finish margin 6.
            m_dblStartMargin = std::max(m_dblStartMargin, 2 * W);
            m_dblFinishMargin = std::max(m_dblFinishMargin, W / 2);
        }
    }
}

// Window side

BOOL CVizoLinearGaugeImpl::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (m_bIsInteractive) {
        CVizoRect r = LinearShifted(m_rect, m_ptScrollOffset);
        const double f = m_nFrameSize;
        // Over the frame itself the base class chooses the cursor.
        if (pt.x >= r.left + f && pt.x <= r.right - f && pt.y >= r.top + f && pt.y <= r.bottom - f) {
            ::SetCursor(VIZOGetGlobalData().GetHandCursor());
            return TRUE;
        }
    }
    return CVizoGaugeImpl::OnSetMouseCursor(pt);
}

void CVizoLinearGaugeImpl::OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld)
{
    const double mid = Ratio();
    const double oldMid = (sizeScaleRatioOld.cx + sizeScaleRatioOld.cy) / 2;
    // The format already carries the old ratio, so only the change is applied: going from 1 to 1.5
    // and then to 3 scales by 1.5 and then by 2. The guard avoids division by zero.
    if (oldMid > 0 && mid > 0)
        m_textFormat.Scale(mid / oldMid);
    SetDirty(TRUE, FALSE);
}

void CVizoLinearGaugeImpl::OnChangeVisualManager()
{
    // Colours that do not follow the visual manager are left alone.
    if (!m_Colors.m_bIsVisualManagerTheme)
        return;
    m_Colors.SetTheme(5);
    SetDirty(TRUE, FALSE);
    Redraw();
}

CVizoSize CVizoLinearGaugeImpl::GetDefaultSize(CVizoGraphicsManager*, const CWnd*)
{
    if (m_bIsVertical)
        return CVizoSize(20 * m_sizeScaleRatio.cy, 100 * m_sizeScaleRatio.cx);
    return CVizoSize(100 * m_sizeScaleRatio.cx, 20 * m_sizeScaleRatio.cy);
}

void CVizoLinearGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoLinearGaugeImpl*>(&src);
    // Copying onto itself must stop here, because the Destroy call below would wipe the text
    // format about to be copied.
    if (!p || p == this)
        return;
    m_bIsVertical = p->m_bIsVertical;
    m_Colors = p->m_Colors;
    m_textFormat.Destroy();
    m_textFormat = p->m_textFormat;
    m_arColorThemes = p->m_arColorThemes;
}

// Colour themes

template <typename F>
void CVizoLinearGaugeImpl::ForEachThemedPart(F f)
{
    // The parts have different types, so f must be a generic callable. Data objects other than
    // linear pointers are skipped.
    for (CVizoVisualDataObject* p : m_arData)
        if (auto* pointer = dynamic_cast<CVizoLinearGaugePointer*>(p))
            f(*pointer);
    for (CVizoGaugeColoredRangeObject* p : m_arRanges)
        f(*p);
    for (CVizoGaugeScaleObject* p : m_arScales)
        f(*p);
    for (CVizoGaugeLevelBarObject* p : m_arLevelBars)
        f(*p);
}

int CVizoLinearGaugeImpl::AddColorTheme(int nCopyFrom)
{
    const int nAdded = AddTheme(m_arColorThemes, m_Colors, nCopyFrom);
    // The parts repeat the gauge's own change, so that one theme index means the same theme
    // throughout.
    ForEachThemedPart([nCopyFrom](auto& part) { part.AddColorTheme(nCopyFrom); });
    return nAdded;
}

BOOL CVizoLinearGaugeImpl::RemoveColorTheme(int nTheme)
{
    // The gauge's own list decides; if it refuses, no part is changed and the counts stay equal.
    if (!RemoveTheme(m_arColorThemes, nTheme))
        return FALSE;
    ForEachThemedPart([nTheme](auto& part) { part.RemoveColorTheme(nTheme); });
    return TRUE;
}

void CVizoLinearGaugeImpl::SetColorThemeCount(int nCount)
{
    if (nCount <= 0 || nCount == GetColorThemeCount())
        return;
    SetThemeCount(m_arColorThemes, m_Colors, nCount);
    ForEachThemedPart([nCount](auto& part) { part.SetColorThemeCount(nCount); });
}

void CVizoLinearGaugeImpl::SaveColorTheme()
{
    SaveTheme(m_arColorThemes, m_Colors);
    ForEachThemedPart([](auto& part) { part.SaveColorTheme(); });
}

BOOL CVizoLinearGaugeImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    // Compared before the selection, while m_nColorTheme still holds the former theme.
    const BOOL bChanged = nTheme != m_nColorTheme;
    if (!SelectTheme(m_arColorThemes, m_Colors, nTheme))
        return FALSE;
    if (bChanged)
        SetDirty(TRUE, FALSE);
    // The parts are switched even when the index is unchanged, and before the redraw, so that it
    // shows their new colours.
    ForEachThemedPart([nTheme](auto& part) { part.SetColorTheme(nTheme); });
    if (bRedraw)
        Redraw();
    return TRUE;
}
