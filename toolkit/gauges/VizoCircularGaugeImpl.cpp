/*
 * Models a round gauge: it converts between scale values, angles in degrees and points on the
 * dial, and keeps pointers, nested gauges and colour themes in step with it. Values become angles
 * by linear interpolation over a scale's sweep, and the sign of the sweep gives the turning
 * direction. Setters that alter the look go through SetDirty, which drops the cached image, while
 * SetValue blocks that path so a moving pointer does not cost a rebuild. Nested gauges are not
 * positioned when added or when the dial is resized; they get a marker rectangle that
 * UpdateSubGauges later resolves. Theme operations act on the gauge's own colours first and then
 * on its parts, so that one theme index fits them all.
 */
#include "VizoCircularGaugeImpl.h"

#include "VizoGeometryMath.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoStaticGaugeImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNCREATE(CVizoCircularGaugeImpl, CVizoGaugeImpl)

namespace {

// Used as it stands as the smallest sweep in degrees that can be divided by, and multiplied by 360
// as the slack allowed beyond the finish angle.
constexpr double kModelTolerance = 1.1920928955078125e-7;

// Into [0, 360).
double Normalize360(double a)
{
    // fmod keeps the sign of its input, so -45 stays -45 here and needs the added turn to become
    // 315. A NaN or infinite angle comes out as NaN, which is why callers test for finite input.
    a = std::fmod(a, 360.0);
    if (a < 0)
        a += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which would break the half-open
    // range, so it becomes 0.
    return a >= 360.0 ? 0.0 : a;
}

} // namespace

CVizoCircularGaugeImpl::CVizoCircularGaugeImpl(CVizoVisualContainer* pContainer) : CVizoGaugeImpl(pContainer)
{
    m_nFrameSize = 5;
    m_bCacheImage = TRUE;
    m_dwEditFlags = VIZO_EDIT_KEEP_PROPORTIONS;
    // The default format stays in place when the shared font has no handle or its LOGFONT cannot
    // be read.
    LOGFONTW lf{};
    if (VIZOGetGlobalData().m_fontRegular.GetSafeHandle() && VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf))
        m_textFormat = CVizoTextFormat(lf);
    m_textFormat.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    // The scale has to exist before the pointer, because AddPointer returns -1 without adding
    // anything when its scale is missing.
    AddScale();
    AddPointer(CVizoCircularGaugePointer(), 0);
}

CVizoCircularGaugeImpl::~CVizoCircularGaugeImpl()
{
    // Deletes only the nested gauges flagged for auto-destroy; the others remain the property of
    // whoever added them.
    RemoveAllSubGauges();
    m_textFormat.Destroy();
    m_ImageCache.Destroy();
}

HRESULT CVizoCircularGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    // Only the gauge itself has a role; for a child id the result is S_FALSE and pvarRole is left
    // untouched.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_DIAL;
    return S_OK;
}

// Scales and pointers

CVizoCircularGaugeScale* CVizoCircularGaugeImpl::GetScale(int nScale) const
{
    // Yields null when the stored scale is of another type, so callers test the result before use.
    return dynamic_cast<CVizoCircularGaugeScale*>(CVizoGaugeImpl::GetScale(nScale));
}

int CVizoCircularGaugeImpl::AddScale()
{
    auto* pScale = new CVizoCircularGaugeScale;
    pScale->m_pOwner = this;
    // The new scale gets as many theme slots as the gauge has, so later theme calls can use the
    // same index on both.
    pScale->SetColorThemeCount(GetColorThemeCount());
    m_arScales.push_back(pScale);
    return GetScaleCount() - 1;
}

CVizoCircularGaugePointer* CVizoCircularGaugeImpl::GetPointer(int nPointer) const
{
    return dynamic_cast<CVizoCircularGaugePointer*>(GetData(nPointer));
}

int CVizoCircularGaugeImpl::AddPointer(const CVizoCircularGaugePointer& pointer, int nScale, BOOL bRedraw)
{
    const CVizoCircularGaugeScale* pScale = GetScale(nScale);
    if (!pScale)
        return -1;
    // The gauge stores its own copy, so the caller's pointer object may be a temporary, as it is
    // in the constructor.
    auto* p = new CVizoCircularGaugePointer(pointer);
    p->SetOwner(this);
    p->SetColorThemeCount(GetColorThemeCount());
    p->m_Themes.m_nColorTheme = GetColorTheme();
    p->m_nScale = nScale;
    // Whatever value the passed pointer held is replaced: a new pointer rests at the start of its
    // scale.
    p->SetValue(pScale->m_dblStart);
    const int n = AddData(p);
    if (bRedraw)
        Redraw();
    return n;
}

BOOL CVizoCircularGaugeImpl::ModifyPointer(int nPointer, const CVizoCircularGaugePointer& pointer, BOOL bRedraw)
{
    CVizoCircularGaugePointer* p = GetPointer(nPointer);
    if (!p)
        return FALSE;
    // Only shape and brushes are taken over. The current value, scale index and theme data stay as
    // they are, so a pointer can be restyled while it shows a reading.
    p->m_Style = pointer.m_Style;
    p->m_dblSize = pointer.m_dblSize;
    p->m_dblWidth = pointer.m_dblWidth;
    p->m_bExtraLen = pointer.m_bExtraLen;
    // An empty brush means "keep the present one", so a caller cannot clear a fill through this
    // method.
    if (!pointer.m_brFill.IsEmpty())
        p->m_brFill = pointer.m_brFill;
    if (!pointer.m_brFillOutline.IsEmpty())
        p->m_brFillOutline = pointer.m_brFillOutline;
    if (bRedraw)
        Redraw();
    return TRUE;
}

BOOL CVizoCircularGaugeImpl::RemovePointer(int nPointer, BOOL bRedraw)
{
    // Pointer 0 is refused as well as indexes out of range, so the gauge keeps its first pointer.
    if (nPointer <= 0 || nPointer >= GetDataCount())
        return FALSE;
    delete m_arData[static_cast<size_t>(nPointer)];
    // Pointers behind the removed one move down by one, so indexes the caller saved for them no
    // longer match.
    m_arData.erase(m_arData.begin() + nPointer);
    if (bRedraw)
        Redraw();
    return TRUE;
}

// Generates read-only accessors that return the fallback for a missing scale. A result of 0.0 or
// FALSE therefore does not prove that the scale exists.
#define VIZO_SCALE_GETTER(Type, Name, Member, Fallback)        \
    Type CVizoCircularGaugeImpl::Name(int nScale) const         \
    {                                                           \
        const CVizoCircularGaugeScale* p = GetScale(nScale);    \
        return p ? p->Member : Fallback;                        \
    }

VIZO_SCALE_GETTER(double, GetStartAngle, m_dblStartAngle, 0.0)
VIZO_SCALE_GETTER(double, GetFinishAngle, m_dblFinishAngle, 0.0)
VIZO_SCALE_GETTER(BOOL, IsRotateLabels, m_bRotateLabels, FALSE)
VIZO_SCALE_GETTER(BOOL, IsEquidistantLabels, m_bEquidistantLabels, FALSE)
VIZO_SCALE_GETTER(BOOL, IsClosed, m_bIsClosed, FALSE)
VIZO_SCALE_GETTER(BOOL, IsDrawLastTickMark, m_bDrawLastTickMark, FALSE)
VIZO_SCALE_GETTER(BOOL, IsAnimationThroughStart, m_bAnimationThroughStart, FALSE)

#undef VIZO_SCALE_GETTER

void CVizoCircularGaugeImpl::SetRotateLabels(BOOL bSet, int nScale)
{
    if (CVizoCircularGaugeScale* p = GetScale(nScale))
        p->m_bRotateLabels = bSet;
}

void CVizoCircularGaugeImpl::SetEquidistantLabels(BOOL bSet, int nScale)
{
    if (CVizoCircularGaugeScale* p = GetScale(nScale))
        p->m_bEquidistantLabels = bSet;
}

void CVizoCircularGaugeImpl::SetTicksAreaAngles(double dblStartAngle, double dblFinishAngle, int nScale)
{
    CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p || !std::isfinite(dblStartAngle) || !std::isfinite(dblFinishAngle))
        return;
    // A closed scale ignores the finish angle passed in and spans one full clockwise turn: a start
    // of 450 is stored as 90 with a finish of -270. An open scale keeps both angles as given,
    // since reducing -45 to 315 would turn a clockwise sweep from 225 into a counterclockwise one.
    if (p->m_bIsClosed) {
        p->m_dblStartAngle = Normalize360(dblStartAngle);
        p->m_dblFinishAngle = p->m_dblStartAngle - 360.0;
    } else {
        p->m_dblStartAngle = dblStartAngle;
        p->m_dblFinishAngle = dblFinishAngle;
    }
    SetDirty(TRUE, FALSE);
}

void CVizoCircularGaugeImpl::SetClosedRange(double dblStart, double dblFinish, double dblStartAngle,
                                            BOOL bDrawLastTickMark, BOOL bAnimationThroughStart, int nScale)
{
    CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p || !std::isfinite(dblStartAngle))
        return;
    // The pointer p stays usable across this call, which sets the value range; the closed flag and
    // angles that follow complete the same scale.
    SetRange(dblStart, dblFinish, nScale);
    p->m_bDrawLastTickMark = bDrawLastTickMark;
    p->m_bAnimationThroughStart = bAnimationThroughStart;
    p->m_bIsClosed = TRUE;
    p->m_dblStartAngle = Normalize360(dblStartAngle);
    p->m_dblFinishAngle = p->m_dblStartAngle - 360.0;
    SetDirty(TRUE, FALSE);
}

void CVizoCircularGaugeImpl::SetRange(double dblStart, double dblFinish, int nScale)
{
    CVizoGaugeImpl::SetRange(dblStart, dblFinish, nScale);
    // Coloured ranges hold cached data of their own, which is reset here whichever scale was
    // changed.
    for (CVizoGaugeColoredRangeObject* p : m_arRanges)
        p->ResetCache();
}

BOOL CVizoCircularGaugeImpl::ValueToAngle(double dblValue, double& dblAngle, int nScale) const
{
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    // min and max allow scales that run downwards, and the negated test also rejects NaN, for
    // which both comparisons are false.
    if (!p || !(dblValue >= std::min(p->m_dblStart, p->m_dblFinish) && dblValue <= std::max(p->m_dblStart, p->m_dblFinish)))
        return FALSE;
    const double range = p->m_dblFinish - p->m_dblStart;
    // With values 0 to 100 on angles 225 to -45, a value of 50 gives 225 + (-270) * 50 / 100 = 90,
    // straight up. An empty value range would divide by zero, so it maps to the start angle.
    dblAngle = range == 0 ? p->m_dblStartAngle
                          : p->m_dblStartAngle + (p->m_dblFinishAngle - p->m_dblStartAngle) * (dblValue - p->m_dblStart) / range;
    return TRUE;
}

BOOL CVizoCircularGaugeImpl::AngleToValue(double dblAngle, double& dblValue, int nScale) const
{
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p || !std::isfinite(dblAngle))
        return FALSE;
    // Measured from the start angle in the sweep's own direction, so a sweep
    // that crosses 0 degrees (225 to -45) works like any other.
    const double sweep = p->m_dblFinishAngle - p->m_dblStartAngle;
    const double span = std::fabs(sweep);
    // Without a sweep there is no unique value for an angle, and the division by span below would
    // fail.
    if (span < kModelTolerance)
        return FALSE;
    // For 225 to -45 and an angle of 0, the distance is 225 of a span of 270, so a 0 to 100 scale
    // reads about 83.3. On a closed scale the distance stays below 360, so the shared start and
    // finish angle reads as the start value.
    double d = Normalize360(sweep < 0 ? p->m_dblStartAngle - dblAngle : dblAngle - p->m_dblStartAngle);
    if (span < 360.0 && d > span) {
        // Just past the finish still reads as the finish.
        if (d - span > kModelTolerance * 360.0)
            return FALSE;
        d = span;
    }
    dblValue = p->m_dblStart + (p->m_dblFinish - p->m_dblStart) * std::min(d, span) / span;
    return TRUE;
}

CVizoRect CVizoCircularGaugeImpl::GetDialSquare(const CVizoRect& rect)
{
    // The longer side is trimmed equally at both ends, keeping the centre: 300 by 200 from the
    // origin becomes a square from x = 50 to x = 250.
    CVizoRect r = rect;
    const double w = r.Width(), h = r.Height();
    if (w > h) {
        const double cut = (w - h) / 2;
        r.left += cut;
        r.right -= cut;
    } else if (h > w) {
        const double cut = (h - w) / 2;
        r.top += cut;
        r.bottom -= cut;
    }
    return r;
}

BOOL CVizoCircularGaugeImpl::ValueFromPoint(const CVizoPoint& pt, double& dblValue, int nScale, BOOL bInsideOnly)
{
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p)
        return FALSE;
    CVizoRect rect = GetDialSquare(m_rect);
    rect.left -= m_ptScrollOffset.x;
    rect.right -= m_ptScrollOffset.x;
    rect.top -= m_ptScrollOffset.y;
    rect.bottom -= m_ptScrollOffset.y;
    const CVizoPoint c = rect.CenterPoint();
    const double R = rect.Width() / 2;
    // Screen y grows downwards, so dy is flipped to make angles grow counterclockwise from the
    // right, as the scale angles do.
    const double dx = pt.x - c.x, dy = c.y - pt.y;
    if (bInsideOnly && std::hypot(dx, dy) > R)
        return FALSE;
    const double sweep = std::fabs(p->m_dblFinishAngle - p->m_dblStartAngle);
    if (sweep == 0 || !std::isfinite(dx) || !std::isfinite(dy))
        return FALSE;
    // The dy == 0 case gives the horizontal axis fixed results whatever the sign of the zero; the
    // exact centre reads as angle 0.
    double angle = dy == 0 ? (dx < 0 ? -180.0 : 0.0) : std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    angle = Normalize360(angle);
    const double S = Normalize360(p->m_dblStartAngle), F = Normalize360(p->m_dblFinishAngle);
    const bool clockwise = p->m_dblFinishAngle < p->m_dblStartAngle;
    double reference;
    // A point in the gap between the ends of the scale goes to the nearer end, and a tie goes to
    // the finish. For 225 to -45 the gap is 225 to 315, so 260 becomes 225 and 300 becomes 315.
    const auto snap = [&](double a) { return std::fabs(F - a) <= std::fabs(S - a) ? F : S; };
    if (clockwise) {
        if (angle > S && angle < F)
            angle = snap(angle);
        // Distance is measured counterclockwise, so a clockwise scale has to count back from its
        // finish. With 0 to 100 on 225 to -45, angle 90 lies 135 from -45, which gives 100 - 100 *
        // 135 / 270 = 50.
        reference = p->m_dblFinishAngle;
    } else {
        if (angle < S && angle > F)
            angle = snap(angle);
        reference = p->m_dblStartAngle;
    }
    const double d = Normalize360(angle - reference);
    const double part = (p->m_dblFinish - p->m_dblStart) * d / sweep;
    dblValue = clockwise ? p->m_dblFinish - part : p->m_dblStart + part;
    ClampValue(dblValue, nScale);
    return TRUE;
}

int CVizoCircularGaugeImpl::HitTestPointer(const CVizoPoint& pt, int nScale, BOOL& bOnPointer)
{
    bOnPointer = FALSE;
    double value = 0;
    if (GetDataCount() == 0 || !ValueFromPoint(pt, value, nScale, TRUE))
        return -1;
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < GetDataCount(); ++i) {
        const double d = std::fabs(GetValue(i) - value);
        // The strict comparison leaves a tie with the lower index. The index is returned even if
        // the point misses the pointer's shape; bOnPointer tells the two cases apart.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    CVizoPoint c;
    double radius = 0, pointerRadius = 0;
    GetLayout(c, radius, pointerRadius);
    CVizoPointsArray points;
    CreatePointerPoints(pointerRadius, points, best, FALSE);
    const CVizoGaugeDataObject* pData = GetGaugeData(best);
    // For a special style the points describe a circle: points[0] is the centre and points[1].x
    // the radius. Other styles give a polygon, which needs at least three points.
    if (pData && pData->IsSpecialStyle() && points.GetSize() >= 2)
        bOnPointer = std::hypot(pt.x - points[0].x, pt.y - points[0].y) <= points[1].x;
    else if (points.GetSize() >= 3)
        bOnPointer = VIZOPtInPolygonArray(points, pt);
    return best;
}

// Values

BOOL CVizoCircularGaugeImpl::SetValue(double value, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    const BOOL bDirty = m_bIsDirty;
    // While this flag is set, SetDirty returns at once, so the value change neither destroys the
    // cached image nor marks nested gauges. Each way out of the method has to clear it.
    m_bInSetValue = TRUE;
    if (uiAnimationTime != 0) {
        CVizoVisualDataObject* pData = GetData(nIndex);
        const CVizoGaugeDataObject* pGaugeData = GetGaugeData(nIndex);
        const CVizoCircularGaugeScale* pScale = pGaugeData ? GetScale(pGaugeData->m_nScale) : nullptr;
        if (!pData || !pScale) {
            m_bInSetValue = FALSE;
            return FALSE;
        }
        const double v = pData->GetValue();
        // Keeps turning forward through the start: one full range down first.
        const bool inRange = value >= std::min(pScale->m_dblStart, pScale->m_dblFinish) &&
                             value <= std::max(pScale->m_dblStart, pScale->m_dblFinish);
        // On a closed 0 to 360 scale, going from 350 to 10 first stores 0 - (360 - 350) = -10, so
        // the way to 10 is 20 forward instead of 340 back. The stored value lies outside the range
        // for a while.
        if (inRange && pScale->m_bIsClosed && pScale->m_bAnimationThroughStart && value < v) {
            if (pScale->m_dblStart < pScale->m_dblFinish)
                pData->SetValue(pScale->m_dblStart - (pScale->m_dblFinish - v));
            else
                pData->SetValue(pScale->m_dblFinish - (pScale->m_dblStart - v));
        }
    }
    const BOOL bResult = CVizoGaugeImpl::SetValue(value, nIndex, uiAnimationTime, FALSE);
    // Restores the state from before the call, so a gauge that was already dirty still gets its
    // rebuild and a clean one keeps its image.
    m_bIsDirty = bDirty;
    if (bRedraw)
        Redraw();
    m_bInSetValue = FALSE;
    return bResult;
}

void CVizoCircularGaugeImpl::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    if (m_bInSetValue)
        return;
    m_bIsDirty = bDirty;
    // Clearing the flag leaves the cached image alone; only marking the gauge dirty throws it
    // away.
    if (bDirty)
        m_ImageCache.Destroy();
    for (CVizoGaugeImpl* p : m_arSubGauges)
        if (p)
            p->SetDirty(bDirty, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoCircularGaugeImpl::SetTextFormat(const CVizoTextFormat& textFormat)
{
    m_textFormat.Destroy();
    m_textFormat = textFormat;
    SetDirty(TRUE, FALSE);
}

void CVizoCircularGaugeImpl::SetColors(const CVizoCircularGaugeColors& colors)
{
    m_Colors = colors;
    SetDirty(TRUE, FALSE);
}

void CVizoCircularGaugeImpl::SetCapSize(double dblCapSize)
{
    if (!std::isfinite(dblCapSize))
        return;
    m_dblCapSize = dblCapSize;
    SetDirty(TRUE, FALSE);
}

void CVizoCircularGaugeImpl::SetShapeArea(BOOL bShapeArea)
{
    m_bShapeArea = bShapeArea;
    SetDirty(TRUE, FALSE);
}

// Owner, rectangle and ratio

CWnd* CVizoCircularGaugeImpl::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    CWnd* pOld = CVizoGaugeImpl::SetOwner(pWndOwner, bRedraw);
    for (CVizoGaugeImpl* p : m_arSubGauges)
        if (p)
            p->SetOwner(pWndOwner, FALSE);
    return pOld;
}

void CVizoCircularGaugeImpl::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    CVizoGaugeImpl::SetRect(rect, FALSE);
    // With an empty rectangle there is nothing to place against, so nested gauges keep their old
    // rectangles and no redraw follows.
    if (m_rect.Width() == 0 || m_rect.Height() == 0)
        return;
    for (CVizoGaugeImpl* p : m_arSubGauges) {
        if (!p)
            continue;
        const CVizoRect r = p->GetRect();
        // A corner of (-1, -1) marks the gauge as waiting for UpdateSubGauges, and the size
        // survives in the other corner: 50 by 40 is stored as (-1, -1, 49, 39).
        p->SetRect(CVizoRect(-1, -1, r.Width() - 1, r.Height() - 1), FALSE);
    }
    if (bRedraw)
        Redraw();
}

void CVizoCircularGaugeImpl::SetScrollOffset(const CVizoPoint& pt)
{
    CVizoGaugeImpl::SetScrollOffset(pt);
    for (CVizoGaugeImpl* p : m_arSubGauges)
        if (p)
            p->SetScrollOffset(pt);
}

void CVizoCircularGaugeImpl::OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld)
{
    // The format scales from its own base size.
    const double mid = (m_sizeScaleRatio.cx + m_sizeScaleRatio.cy) / 2;
    if (mid > 0)
        m_textFormat.Scale(mid);
    for (CVizoGaugeImpl* p : m_arSubGauges) {
        if (!p || p->GetScaleRatio() == m_sizeScaleRatio)
            continue;
        const CVizoSize old = p->GetScaleRatio();
        p->SetScaleRatio(m_sizeScaleRatio);
        // The rectangle is rescaled by new over old ratio, so a zero old ratio has to be kept out
        // of the division.
        if (old.cx > 0 && old.cy > 0) {
            const CVizoRect r = p->GetRect();
            const double sx = m_sizeScaleRatio.cx / old.cx, sy = m_sizeScaleRatio.cy / old.cy;
            p->SetRect(CVizoRect(r.left * sx, r.top * sy, r.right * sx, r.bottom * sy), FALSE);
        }
    }
    SetDirty(TRUE, FALSE);
}

BOOL CVizoCircularGaugeImpl::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (m_bIsInteractive) {
        CVizoRect rect = GetDialSquare(m_rect);
        rect.left -= m_ptScrollOffset.x - 1;
        rect.right -= m_ptScrollOffset.x + 1;
        rect.top -= m_ptScrollOffset.y - 1;
        rect.bottom -= m_ptScrollOffset.y + 1;
        // With the shape area on, the scaled frame width is taken off each side, so the hand
        // cursor appears only inside the frame.
        if (m_bShapeArea) {
            const double w = m_nFrameSize * Ratio();
            rect.left += w;
            rect.right -= w;
            rect.top += w;
            rect.bottom -= w;
        }
        const CVizoPoint c = rect.CenterPoint();
        if (std::hypot(pt.x - c.x, pt.y - c.y) <= std::min(rect.Width(), rect.Height()) / 2) {
            ::SetCursor(VIZOGetGlobalData().GetHandCursor());
            return TRUE;
        }
    }
    return CVizoGaugeImpl::OnSetMouseCursor(pt);
}

void CVizoCircularGaugeImpl::OnChangeVisualManager()
{
    if (!m_Colors.m_bIsVisualManagerTheme)
        return;
    m_Colors.SetTheme(5);
    SetDirty(TRUE, FALSE);
    Redraw();
}

CVizoSize CVizoCircularGaugeImpl::GetDefaultSize(CVizoGraphicsManager*, const CWnd*)
{
    const double side = std::min(m_rect.Width(), m_rect.Height()) / 3.5;
    return CVizoSize(side, side);
}

// Copying

void CVizoCircularGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoCircularGaugeImpl*>(&src);
    // Copying onto itself must stop here, or the gauge would destroy its own text format and
    // nested gauges below.
    if (!p || p == this)
        return;
    m_bShapeArea = p->m_bShapeArea;
    m_bLabelsOutside = p->m_bLabelsOutside;
    m_bScaleOutsideFrame = p->m_bScaleOutsideFrame;
    m_dblCapSize = p->m_dblCapSize;
    m_dblOutsideScaleWidth = p->m_dblOutsideScaleWidth;
    m_Colors = p->m_Colors;
    m_textFormat.Destroy();
    m_textFormat = p->m_textFormat;
    // Nested gauges are held by raw pointer and are not duplicated, so the target ends up with
    // none, whatever the source holds.
    RemoveAllSubGauges();
    m_arColorThemes = p->m_arColorThemes;
}

// Sub-gauges

CVizoGaugeImpl* CVizoCircularGaugeImpl::GetSubGauge(int n) const
{
    return n >= 0 && n < GetSubGaugeCount() ? m_arSubGauges[static_cast<size_t>(n)] : nullptr;
}

void CVizoCircularGaugeImpl::AddSubGauge(CVizoGaugeImpl* pGauge, int nPos, const CVizoSize& size,
                                         const CVizoPoint& ptOffset, BOOL bAutoDestroy)
{
    // With auto-destroy on, the gauge passes into this object's ownership and must come from new.
    // Add it once only, since RemoveAllSubGauges deletes per entry.
    if (!pGauge || pGauge == this)
        return;
    pGauge->m_nSubGaugePos = nPos;
    pGauge->m_ptSubGaugeOffset = ptOffset;
    pGauge->SetAutoDestroy(bAutoDestroy);
    pGauge->EnableImageCache(FALSE);
    pGauge->SetOwner(m_pWndOwner, FALSE);
    pGauge->SetParentContainer(m_pParentContainer);
    m_arSubGauges.push_back(pGauge);
    // The slot count is matched before the theme is selected, so the index chosen next has a slot
    // to refer to.
    pGauge->SetColorThemeCount(GetColorThemeCount());
    pGauge->SetColorTheme(GetColorTheme(), FALSE);
    // Stores only the size, behind the (-1, -1) marker; the real position is worked out in
    // PlaceSubGauge.
    pGauge->SetRect(CVizoRect(-1, -1, size.cx - 1, size.cy - 1), FALSE);
    if (pGauge->GetScaleRatio() != m_sizeScaleRatio) {
        const CVizoSize old = pGauge->GetScaleRatio();
        pGauge->SetScaleRatio(m_sizeScaleRatio);
        static_cast<void>(old);
    }
    pGauge->m_bIsSubGauge = TRUE;
}

void CVizoCircularGaugeImpl::RemoveAllSubGauges()
{
    for (CVizoGaugeImpl* p : m_arSubGauges)
        if (p && p->IsAutoDestroy())
            delete p;
    m_arSubGauges.clear();
}

BOOL CVizoCircularGaugeImpl::UpdateSubGauges(CVizoGraphicsManager* pGM)
{
    BOOL bResult = FALSE;
    for (CVizoGaugeImpl* p : m_arSubGauges) {
        if (!p)
            continue;
        bResult = bResult || p->IsDirty();
        const CVizoRect r = p->GetRect();
        if (r.left == -1 && r.top == -1) {
            PlaceSubGauge(p, CVizoSize(r.right - r.left, r.bottom - r.top), pGM);
            // Runs after placement because deeper gauges are positioned from their parent's
            // rectangle. The call stands left of || so that an earlier TRUE cannot skip it.
            bResult = p->UpdateSubGauges(pGM) || bResult;
        }
    }
    return bResult;
}

void CVizoCircularGaugeImpl::PlaceSubGauge(CVizoGaugeImpl* pGauge, const CVizoSize& sizeIn, CVizoGraphicsManager* pGM)
{
    CVizoSize size = sizeIn;
    if (size.cx == 0 || size.cy == 0) {
        size = pGauge->GetDefaultSize(pGM, nullptr);
        // If the default size is empty too, the marker stays and placement is tried again on the
        // next update.
        if (size.cx == 0 || size.cy == 0)
            return;
    }
    CVizoRect sq = GetDialSquare(m_rect);
    sq.left += m_ptScrollOffset.x;
    sq.right += m_ptScrollOffset.x;
    sq.top += m_ptScrollOffset.y;
    sq.bottom += m_ptScrollOffset.y;
    CVizoPoint topLeft = sq.TopLeft();
    // Position 0 uses the top left corner of the dial square; the numbered positions below set a
    // centre, and an unknown number falls back to the middle of the dial.
    if (pGauge->m_nSubGaugePos != 0) {
        const double h = Ratio();
        const double A = m_nFrameSize * h;
        const CVizoPoint c = sq.CenterPoint();
        const double w = m_dblCapSize * h / 2;
        CVizoPoint centre = c;
        switch (pGauge->m_nSubGaugePos) {
        // Centres the gauge halfway between the frame's inner edge and the cap. On a square from 0
        // to 200 with frame 5, cap 20 and ratio 1, that is 5 + (100 - 5 - 10) / 2 = 47.5. The
        // other three cases mirror this.
        case 1: centre.y = (sq.top + A) + (c.y - (sq.top + A) - w) / 2; break;
        case 2: centre.y = (sq.bottom - A) - ((sq.bottom - A) - c.y - w) / 2; break;
        case 3: centre.x = (sq.left + A) + (c.x - (sq.left + A) - w) / 2; break;
        case 4: centre.x = (sq.right - A) - ((sq.right - A) - c.x - w) / 2; break;
        default: break;
        }
        topLeft = CVizoPoint(centre.x - size.cx / 2, centre.y - size.cy / 2);
    }
    const CVizoPoint tl(topLeft.x + pGauge->m_ptSubGaugeOffset.x, topLeft.y + pGauge->m_ptSubGaugeOffset.y);
    pGauge->SetRect(CVizoRect(tl.x, tl.y, tl.x + size.cx, tl.y + size.cy), FALSE);
}

// Colour themes

template <typename F>
void CVizoCircularGaugeImpl::ForEachThemedPart(F f)
{
    // The callback is a generic lambda, since the part types differ and share only the method
    // names. Data objects that are not circular pointers are skipped.
    for (CVizoGaugeImpl* p : m_arSubGauges)
        if (p)
            f(*p);
    for (CVizoVisualDataObject* p : m_arData)
        if (auto* pointer = dynamic_cast<CVizoCircularGaugePointer*>(p))
            f(*pointer);
    for (CVizoGaugeColoredRangeObject* p : m_arRanges)
        f(*p);
    for (CVizoGaugeScaleObject* p : m_arScales)
        f(*p);
    for (CVizoGaugeLevelBarObject* p : m_arLevelBars)
        f(*p);
}

int CVizoCircularGaugeImpl::AddColorTheme(int nCopyFrom)
{
    const int nAdded = AddTheme(m_arColorThemes, m_Colors, nCopyFrom);
    ForEachThemedPart([nCopyFrom](auto& part) { part.AddColorTheme(nCopyFrom); });
    return nAdded;
}

BOOL CVizoCircularGaugeImpl::RemoveColorTheme(int nTheme)
{
    // A refused removal returns before any part is touched, so the gauge and its parts keep the
    // same number of themes.
    if (!RemoveTheme(m_arColorThemes, nTheme))
        return FALSE;
    ForEachThemedPart([nTheme](auto& part) { part.RemoveColorTheme(nTheme); });
    return TRUE;
}

void CVizoCircularGaugeImpl::SetColorThemeCount(int nCount)
{
    if (nCount <= 0 || nCount == GetColorThemeCount())
        return;
    SetThemeCount(m_arColorThemes, m_Colors, nCount);
    ForEachThemedPart([nCount](auto& part) { part.SetColorThemeCount(nCount); });
}

void CVizoCircularGaugeImpl::SaveColorTheme()
{
    SaveTheme(m_arColorThemes, m_Colors);
    ForEachThemedPart([](auto& part) { part.SaveColorTheme(); });
}

namespace {

// Parts select without a redraw argument, gauges with one.
template <typename Part>
void SelectPartTheme(Part& part, int nTheme)
{
    // The branch not taken is discarded at compile time, which lets one template serve both
    // signatures. Gauges are told not to redraw, leaving a single redraw to the caller.
    if constexpr (std::is_base_of_v<CVizoBaseVisualObject, Part>)
        part.SetColorTheme(nTheme, FALSE);
    else
        part.SetColorTheme(nTheme);
}

} // namespace

BOOL CVizoCircularGaugeImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    // Taken before SelectTheme runs, so it compares against the theme in use until now and an
    // unchanged index keeps the cached image.
    const BOOL bChanged = nTheme != m_nColorTheme;
    if (!SelectTheme(m_arColorThemes, m_Colors, nTheme))
        return FALSE;
    if (bChanged)
        SetDirty(TRUE, FALSE);
    // Parts are selected even when the gauge's own index is unchanged, which brings back in line a
    // part that was switched on its own.
    ForEachThemedPart([nTheme](auto& part) { SelectPartTheme(part, nTheme); });
    if (bRedraw)
        Redraw();
    return TRUE;
}
