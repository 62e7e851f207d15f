/*
 * Carries the behaviour gauges share: owning scales, coloured ranges and level bars, keeping
 * values within a scale, formatting and measuring labels, and changing a value by mouse or
 * keyboard. Data objects, ranges and level bars name their scale by index, so most work starts by
 * looking that scale up. A drag runs from OnMouseDown through OnMouseMove to OnMouseUp or
 * OnCancelMode, with m_nTrackingScale, m_nTrackingPointer and m_ptDragStart holding its state
 * between calls. On the way, ValueFromPoint turns a position into a value, NotifyTrack lets the
 * owner windows see or replace it, and SetValue has the last word on whether it fits the scale.
 */
#include "VizoGaugeImpl.h"

#include "VizoDrawingHelpers.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

// Gives run-time class information but no creation function, so CreateCopy needs a derived class
// that supports dynamic creation.
IMPLEMENT_DYNAMIC(CVizoGaugeImpl, CVizoBaseVisualObject)

namespace {

// Other variant types are turned down, not converted, so a child given as VT_I2 does not match.
bool IsSelfChild(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal == CHILDID_SELF;
}

// A drag that barely moves from a press on the pointer is a click.
constexpr double kDragThreshold = 4.0;

double Distance(const CVizoPoint& a, const CVizoPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Exact comparison is enough here: OnMouseDown stores these very constants to mean that no press
// on a pointer is being held.
bool IsUnset(const CVizoPoint& pt)
{
    return pt.x == -1 && pt.y == -1;
}

// Inside [min(a, b), max(a, b)]; NaN never is.
bool InRange(double v, double a, double b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

// One step up: the owner if there is one, else the parent. Null when there is neither, so callers
// test the result; pOwner itself must not be null.
CWnd* NextNotifyWindow(CWnd* pOwner)
{
    CWnd* pNext = pOwner->GetOwner();
    if (!pNext)
        pNext = pOwner->GetParent();
    return pNext;
}

} // namespace

CVizoGaugeImpl::CVizoGaugeImpl(CVizoVisualContainer* pContainer) : CVizoBaseVisualObject(pContainer)
{
    m_brShadow.SetColor(CVizoColor(0.1, 0.1, 0.1, 0.2));
}

// The part lists hold raw pointers, so the parts have to be deleted here. Calls made from a
// destructor resolve to this class, not to overrides in derived gauges, whose own members are
// already gone.
CVizoGaugeImpl::~CVizoGaugeImpl()
{
    RemoveAllColoredRanges();
    RemoveAllScales();
    RemoveAllLevelBars();
}

// Values

CVizoGaugeDataObject* CVizoGaugeImpl::GetGaugeData(int nIndex) const
{
    // Null both when there is no data object and when the object is of another class, so a caller
    // cannot tell the two apart.
    return dynamic_cast<CVizoGaugeDataObject*>(GetData(nIndex));
}

namespace {

// Data that carries no scale index of its own counts as being on scale 0. Null gives 0 too, so
// callers test for null first.
int ScaleOf(const CVizoVisualDataObject* pData)
{
    const auto* p = dynamic_cast<const CVizoGaugeDataObject*>(pData);
    return p ? p->m_nScale : 0;
}

} // namespace

// Refuses a value off the scale instead of moving it to the nearest end: on a scale from 0 to 100,
// 120 returns FALSE and changes nothing. A falling scale works as well, since InRange sorts the
// ends, and NaN is refused. Callers that want the nearest end run ClampValue first.
BOOL CVizoGaugeImpl::SetValue(double value, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    const CVizoVisualDataObject* pData = GetData(nIndex);
    if (!pData)
        return FALSE;
    const CVizoGaugeScaleObject* pScale = GetScale(ScaleOf(pData));
    if (!pScale || !InRange(value, pScale->m_dblStart, pScale->m_dblFinish))
        return FALSE;
    return CVizoBaseVisualObject::SetValue(value, nIndex, uiAnimationTime, bRedraw);
}

// Signed: a scale falling from 100 to 0 gives -100. Missing data or a missing scale gives 0.
double CVizoGaugeImpl::GetValueRange(int nIndex) const
{
    const CVizoVisualDataObject* pData = GetData(nIndex);
    const CVizoGaugeScaleObject* pScale = pData ? GetScale(ScaleOf(pData)) : nullptr;
    return pScale ? pScale->m_dblFinish - pScale->m_dblStart : 0.0;
}

// Changes the caller's variable in place and returns its address, or null with the variable
// untouched when there is no such scale. NaN fails both comparisons and stays NaN, which SetValue
// then refuses.
double* CVizoGaugeImpl::ClampValue(double& dblValue, int nScale) const
{
    const CVizoGaugeScaleObject* pScale = GetScale(nScale);
    if (!pScale)
        return nullptr;
    const double lo = std::min(pScale->m_dblStart, pScale->m_dblFinish);
    const double hi = std::max(pScale->m_dblStart, pScale->m_dblFinish);
    if (dblValue < lo)
        dblValue = lo;
    else if (dblValue > hi)
        dblValue = hi;
    return &dblValue;
}

// Sets both ends and pulls the values shown on this scale back between them. Going from 0..100 to
// 0..50 turns a value of 80 into 50, while 30 stays. The ends may come in either order.
void CVizoGaugeImpl::SetRange(double dblStart, double dblFinish, int nScale)
{
    CVizoGaugeScaleObject* pScale = GetScale(nScale);
    // A range that is not finite would give no geometry at all.
    if (!pScale || !std::isfinite(dblStart) || !std::isfinite(dblFinish))
        return;
    pScale->m_dblStart = dblStart;
    pScale->m_dblFinish = dblFinish;
    // Into [min, max]: on a falling scale the start is the larger end.
    const double lo = std::min(dblStart, dblFinish);
    const double hi = std::max(dblStart, dblFinish);
    for (CVizoVisualDataObject* pData : m_arData) {
        // Other scales have ends of their own, so their data is left alone.
        if (!pData || ScaleOf(pData) != nScale)
            continue;
        const double v = pData->GetValue();
        if (v < lo)
            pData->SetValue(lo);
        else if (v > hi)
            pData->SetValue(hi);
    }
    // What the scale has cached goes with the old ends, so it is dropped before the gauge is
    // marked dirty.
    pScale->ResetCache();
    SetDirty(TRUE, FALSE);
}

BOOL CVizoGaugeImpl::SetLevelBarValue(double dblValue, int nLevelBar, UINT uiAnimationTime, BOOL bRedraw)
{
    CVizoGaugeLevelBarObject* pBar = GetLevelBar(nLevelBar);
    const CVizoGaugeScaleObject* pScale = pBar ? GetScale(pBar->m_nScale) : nullptr;
    if (!pScale || !InRange(dblValue, pScale->m_dblStart, pScale->m_dblFinish))
        return FALSE;
    // The second argument grows with the length of the scale and the animation time: 0 to 100 with
    // a time of 200 gives 100 * 200 * 0.0001 = 2. It is 0 without animation and negative on a
    // falling scale.
    pBar->SetValue(dblValue, (pScale->m_dblFinish - pScale->m_dblStart) * uiAnimationTime * 0.0001);
    if (bRedraw)
        Redraw();
    return TRUE;
}

// Parts

CVizoGaugeScaleObject* CVizoGaugeImpl::GetScale(int nScale) const
{
    // An index below 0 or past the end gives null, not an error, and the scale getters build their
    // fallback on that. The pointer stays the gauge's property and is dead once the scale is
    // removed.
    return nScale >= 0 && nScale < GetScaleCount() ? m_arScales[static_cast<size_t>(nScale)] : nullptr;
}

CVizoGaugeColoredRangeObject* CVizoGaugeImpl::GetColoredRange(int nRange) const
{
    return nRange >= 0 && nRange < GetColoredRangeCount() ? m_arRanges[static_cast<size_t>(nRange)] : nullptr;
}

CVizoGaugeLevelBarObject* CVizoGaugeImpl::GetLevelBar(int nLevelBar) const
{
    return nLevelBar >= 0 && nLevelBar < GetLevelBarCount() ? m_arLevelBars[static_cast<size_t>(nLevelBar)] : nullptr;
}

// Deletes the scale, so pointers obtained from GetScale for it must no longer be used. Scales
// behind it move down one place: after removing scale 0, the former scale 1 answers to index 0.
BOOL CVizoGaugeImpl::RemoveScale(int nScale, BOOL bRedraw)
{
    CVizoGaugeScaleObject* pScale = GetScale(nScale);
    if (!pScale)
        return FALSE;
    delete pScale;
    m_arScales.erase(m_arScales.begin() + nScale);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
    return TRUE;
}

// Once the list is empty GetScale returns null for any index, so SetValue and SetLevelBarValue
// return FALSE until a scale is added again.
void CVizoGaugeImpl::RemoveAllScales(BOOL bRedraw)
{
    for (CVizoGaugeScaleObject* p : m_arScales)
        delete p;
    m_arScales.clear();
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoGaugeImpl::RemoveAllColoredRanges(BOOL bRedraw)
{
    for (CVizoGaugeColoredRangeObject* p : m_arRanges)
        delete p;
    m_arRanges.clear();
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoGaugeImpl::RemoveAllLevelBars(BOOL bRedraw)
{
    for (CVizoGaugeLevelBarObject* p : m_arLevelBars)
        delete p;
    m_arLevelBars.clear();
    SetDirty(TRUE, bRedraw);
}

// Builds the range and hands it to the overload below, which takes ownership.
int CVizoGaugeImpl::AddColoredRange(double dblStartValue, double dblFinishValue, const CVizoBrush& brFill,
                                    const CVizoBrush& brFillOutline, int nScale, double dblStartWidth,
                                    double dblFinishWidth, double dblOffsetFromFrame, const CVizoBrush& brText,
                                    const CVizoBrush& brTickmarkOutline, const CVizoBrush& brTickmark, BOOL bRedraw)
{
    return AddColoredRange(new CVizoGaugeColoredRangeObject(dblStartValue, dblFinishValue, brFill, brFillOutline,
                                                            nScale, dblStartWidth, dblFinishWidth,
                                                            dblOffsetFromFrame, brText, brTickmarkOutline, brTickmark),
                           bRedraw);
}

// Takes ownership: the gauge deletes the range later, so the caller must pass a heap object and
// not delete it. Returns the new index, or -1 for null.
int CVizoGaugeImpl::AddColoredRange(CVizoGaugeColoredRangeObject* pRange, BOOL bRedraw)
{
    if (!pRange)
        return -1;
    pRange->m_pOwner = this;
    // Gives the range as many colour themes as the gauge has, so a theme index valid for the gauge
    // also exists in the range.
    pRange->SetColorThemeCount(GetColorThemeCount());
    m_arRanges.push_back(pRange);
    if (bRedraw)
        Redraw();
    return GetColoredRangeCount() - 1;
}

int CVizoGaugeImpl::AddLevelBar(const CVizoBrush& brFill, const CVizoBrush& brFillOutline, const CVizoBrush& brValue,
                                int nScale, double dblWidth, double dblOffsetFromFrame, int nStyle, BOOL bRedraw)
{
    // The constructor wants fill, value, outline, while this method takes fill, outline, value.
    // The three share one type, so the compiler would not notice a swap.
    return AddLevelBar(
        new CVizoGaugeLevelBarObject(brFill, brValue, brFillOutline, nScale, dblWidth, dblOffsetFromFrame, nStyle),
        bRedraw);
}

// Takes ownership as AddColoredRange does, and returns the new index or -1 for null.
int CVizoGaugeImpl::AddLevelBar(CVizoGaugeLevelBarObject* pLevelBar, BOOL bRedraw)
{
    if (!pLevelBar)
        return -1;
    pLevelBar->m_pOwner = this;
    pLevelBar->SetColorThemeCount(GetColorThemeCount());
    m_arLevelBars.push_back(pLevelBar);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
    return GetLevelBarCount() - 1;
}

// Returns the first match in the order the ranges were added, so that order decides where ranges
// overlap or share an end. Bit 1 of dwFlags skips ranges without a text brush, bit 2 those with
// neither tick mark brush. With 0..50 lacking a text brush and 40..80 having one, the value 45
// with flag 1 finds the second range, and with no flags the first.
CVizoGaugeColoredRangeObject* CVizoGaugeImpl::FindColoredRange(double dblValue, int nScale, DWORD dwFlags) const
{
    for (CVizoGaugeColoredRangeObject* p : m_arRanges) {
        if (!p || p->m_nScale != nScale || !InRange(dblValue, p->m_dblStartValue, p->m_dblFinishValue))
            continue;
        if ((dwFlags & 1) && p->m_brText.IsEmpty())
            continue;
        if ((dwFlags & 2) && p->m_brTickmark.IsEmpty() && p->m_brTickmarkOutline.IsEmpty())
            continue;
        return p;
    }
    return nullptr;
}

// Picks fill and outline separately, each in the order coloured range, brush passed in, scale's
// own brush. A range that sets only the fill therefore still takes its outline from brOutline or
// brOwnOutline. The own brush is returned even when it is empty.
CVizoGaugeImpl::CTickMarkBrushes CVizoGaugeImpl::GetTickMarkBrushes(double dblValue, int nScale,
                                                                   const CVizoBrush& brFill,
                                                                   const CVizoBrush& brOutline,
                                                                   const CVizoBrush& brOwnFill,
                                                                   const CVizoBrush& brOwnOutline) const
{
    const CVizoGaugeColoredRangeObject* pRange = FindColoredRange(dblValue, nScale, 2);
    return {pRange && !pRange->m_brTickmark.IsEmpty() ? pRange->m_brTickmark
                                                      : (!brFill.IsEmpty() ? brFill : brOwnFill),
            pRange && !pRange->m_brTickmarkOutline.IsEmpty() ? pRange->m_brTickmarkOutline
                                                             : (!brOutline.IsEmpty() ? brOutline : brOwnOutline)};
}

void CVizoGaugeImpl::DrawPolygonPointer(CVizoGraphicsManager* pGM, const CVizoPointsArray& arPoints,
                                        const CVizoPointsArray* pShadowPoints, const CVizoBrush& brFill,
                                        const CVizoBrush& brOutline)
{
    const double h = Ratio();
    // The shadow is drawn before the pointer so that the pointer covers it. Fewer than three
    // points enclose no area and are not filled.
    if (pShadowPoints && pShadowPoints->GetSize() > 2) {
        CVizoComplexGeometry shadow;
        shadow.AddPoints(*pShadowPoints);
        pGM->FillGeometry(shadow, m_brShadow);
    }
    if (arPoints.GetSize() > 2) {
        CVizoComplexGeometry poly;
        poly.AddPoints(arPoints);
        pGM->FillGeometry(poly, brFill);
    }
    for (int i = 0; i + 1 < arPoints.GetSize(); ++i)
        pGM->DrawLine(arPoints[i], arPoints[i + 1], brOutline, h);
    // Closes the outline. With only two points this line would just repeat the one the loop has
    // drawn.
    if (arPoints.GetSize() >= 3)
        pGM->DrawLine(arPoints.back(), arPoints.front(), brOutline, h);
}

void CVizoGaugeImpl::DrawRoundTickMark(CVizoGraphicsManager* pGM, const CVizoPoint& ptFrom, const CVizoPoint& ptTo,
                                       double dblRadius, const CVizoBrush& brFill, const CVizoBrush& brOutline)
{
    const double h = Ratio();
    // The circle sits halfway between the two ends of the mark: from (0, 0) to (10, 0) the centre
    // is (5, 0). The size comes from dblRadius alone, not from the distance between the ends.
    const CVizoEllipse e(CVizoPoint((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2), dblRadius, dblRadius);
    pGM->FillEllipse(e, brFill);
    pGM->DrawEllipse(e, brOutline, h);
    // At ratio 1 and without fine sampling, a second ring one unit further in thickens the
    // outline. The radius must exceed 1 for the inner ring to have any size.
    if (h == 1 && (pGM->GetFeatureMask() & CVizoGraphicsManager::FeatureFineSampling) == 0 && dblRadius > 1)
        pGM->DrawEllipse(CVizoEllipse(e.point, dblRadius - 1, dblRadius - 1), brOutline, 1);
}

// The gauge owns the scale from here on and deletes it. pScale must not be null, as it is used at
// once.
void CVizoGaugeImpl::AdoptPart(CVizoGaugeScaleObject* pScale)
{
    pScale->m_pOwner = this;
    m_arScales.push_back(pScale);
}

// Scale properties

double CVizoGaugeImpl::GetStart(int nScale) const
{
    // A missing scale reads as 0 here and in the getters for finish, step and offset. Since 0 is
    // also a proper value, use GetScale to tell the difference.
    const auto* p = GetScale(nScale);
    return p ? p->m_dblStart : 0.0;
}

double CVizoGaugeImpl::GetFinish(int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? p->m_dblFinish : 0.0;
}

double CVizoGaugeImpl::GetStep(int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? p->m_dblStep : 0.0;
}

// Drops the sign, so -5 is stored as 5. OnKeyboardDown relies on this: it adds the step to go up
// and subtracts it to go down. Infinite and NaN steps are ignored.
void CVizoGaugeImpl::SetStep(double dblStep, int nScale)
{
    if (!std::isfinite(dblStep))
        return;
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        s.m_dblStep = std::fabs(dblStep);
        s.ResetCache();
        SetDirty(TRUE, FALSE);
    });
}

double CVizoGaugeImpl::GetOffsetFromFrame(int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? p->m_dblOffsetFromFrame : 0.0;
}

void CVizoGaugeImpl::SetOffsetFromFrame(double dblOffset, int nScale)
{
    if (!std::isfinite(dblOffset))
        return;
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        s.m_dblOffsetFromFrame = dblOffset;
        s.ResetCache();
    });
}

CString CVizoGaugeImpl::GetTextLabelFormat(int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? p->m_strLabelFormat : CString();
}

void CVizoGaugeImpl::SetTextLabelFormat(const CString& strFormat, int nScale)
{
    // The format is stored unchecked; FormatLabel tests it each time a label is made.
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        s.m_strLabelFormat = strFormat;
        SetDirty(TRUE, FALSE);
    });
}

double CVizoGaugeImpl::GetMajorTickMarkStep(int nScale) const
{
    const auto* p = GetScale(nScale);
    // A missing scale gives -1 here and in the getters for tick mark size, style and minor
    // position, unlike the 0 of GetStart.
    return p ? p->m_dblMajorTickMarkStep : -1.0;
}

void CVizoGaugeImpl::SetMajorTickMarkStep(double dblStep, int nScale)
{
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        s.m_dblMajorTickMarkStep = dblStep;
        s.ResetCache();
        SetDirty(TRUE, FALSE);
    });
}

double CVizoGaugeImpl::GetTickMarkSize(BOOL bMajor, int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? (bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) : -1.0;
}

void CVizoGaugeImpl::SetTickMarkSize(double dblSize, BOOL bMajor, int nScale)
{
    if (!std::isfinite(dblSize))
        return;
    // Both kinds of mark share this setter; the conditional yields a reference to the member that
    // bMajor selects, so the assignment lands in the scale itself.
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        (bMajor ? s.m_dblMajorTickMarkSize : s.m_dblMinorTickMarkSize) = dblSize;
        s.ResetCache();
        SetDirty(TRUE, FALSE);
    });
}

int CVizoGaugeImpl::GetTickMarkStyle(BOOL bMajor, int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? (bMajor ? p->m_MajorTickMarkStyle : p->m_MinorTickMarkStyle) : -1;
}

void CVizoGaugeImpl::SetTickMarkStyle(int nStyle, BOOL bMajor, double dblSize, int nScale)
{
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        (bMajor ? s.m_MajorTickMarkStyle : s.m_MinorTickMarkStyle) = nStyle;
        // A negative size leaves the present size alone, which lets a caller change only the
        // style. NaN fails the first test and infinity the second.
        if (dblSize >= 0 && std::isfinite(dblSize))
            (bMajor ? s.m_dblMajorTickMarkSize : s.m_dblMinorTickMarkSize) = dblSize;
        SetDirty(TRUE, FALSE);
    });
}

int CVizoGaugeImpl::GetMinorTickMarkPosition(int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? p->m_MinorTickMarkPosition : -1;
}

void CVizoGaugeImpl::SetMinorTickMarkPosition(int nPosition, int nScale)
{
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        // The return leaves the lambda only. An unchanged position marks nothing dirty and so
        // causes no needless work.
        if (s.m_MinorTickMarkPosition == nPosition)
            return;
        s.m_MinorTickMarkPosition = nPosition;
        SetDirty(TRUE, FALSE);
    });
}

// Makes a getter and setter pair for one brush member of the scale. The getter returns a brush by
// value, default-constructed when the scale is missing, so changing the result does not change the
// scale. The setter marks the gauge dirty but keeps the scale's cache, unlike the setters for
// steps and sizes.
#define VIZO_SCALE_BRUSH(Name, Member)                                           \
    CVizoBrush CVizoGaugeImpl::Get##Name(int nScale) const                       \
    {                                                                            \
        const auto* p = GetScale(nScale);                                        \
        return p ? p->Member : CVizoBrush();                                     \
    }                                                                            \
    void CVizoGaugeImpl::Set##Name(const CVizoBrush& br, int nScale)             \
    {                                                                            \
        ForScale(nScale, [&](CVizoGaugeScaleObject& s) {                         \
            s.Member = br;                                                       \
            SetDirty(TRUE, FALSE);                                               \
        });                                                                      \
    }

VIZO_SCALE_BRUSH(ScaleFillBrush, m_brFill)
VIZO_SCALE_BRUSH(ScaleFillOutlineBrush, m_brFillOutline)
VIZO_SCALE_BRUSH(ScaleTextBrush, m_brText)

#undef VIZO_SCALE_BRUSH

CVizoBrush CVizoGaugeImpl::GetTickMarkBrush(BOOL bMajor, int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? (bMajor ? p->m_brTickmarkMajor : p->m_brTickmarkMinor) : CVizoBrush();
}

CVizoBrush CVizoGaugeImpl::GetTickMarkOutlineBrush(BOOL bMajor, int nScale) const
{
    const auto* p = GetScale(nScale);
    return p ? (bMajor ? p->m_brTickmarkMajorOutline : p->m_brTickmarkMinorOutline) : CVizoBrush();
}

void CVizoGaugeImpl::SetTickMarkBrush(const CVizoBrush& br, BOOL bMajor, int nScale)
{
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        (bMajor ? s.m_brTickmarkMajor : s.m_brTickmarkMinor) = br;
        SetDirty(TRUE, FALSE);
    });
}

void CVizoGaugeImpl::SetTickMarkOutlineBrush(const CVizoBrush& br, BOOL bMajor, int nScale)
{
    ForScale(nScale, [&](CVizoGaugeScaleObject& s) {
        (bMajor ? s.m_brTickmarkMajorOutline : s.m_brTickmarkMinorOutline) = br;
        SetDirty(TRUE, FALSE);
    });
}

// Labels

BOOL CVizoGaugeImpl::IsValueFormat(const CString& strFormat)
{
    // The text ends up in a printf-style call with a double as its argument, so a specifier of
    // another type would misread that argument. "%.1f km" fits the rules below, while "%d" and
    // "%s" do not. The loop judges each specifier by itself and does not count them.
    if (!AfxCheckFormat(strFormat, _T("f")))
        return FALSE;
    // Beyond what the checker asks: widths and precisions up to 64, and no
    // size prefix but 'l' (an 'L' would read a long double).
    const int n = strFormat.GetLength();
    for (int i = 0; i < n; ++i) {
        if (strFormat[i] != _T('%'))
            continue;
        // Moves past the percent sign. A second one makes a literal percent, which takes no
        // argument and needs no further test.
        if (++i < n && strFormat[i] == _T('%'))
            continue;
        while (i < n && wcschr(_T("-+ #0"), strFormat[i]))
            ++i;
        // Testing after each digit also keeps the number from overflowing: "%99999f" is refused at
        // 99, however many digits follow. A '*' is not skipped here, so it reaches the final
        // letter test and is refused; it would take an int argument.
        for (int number = 0; i < n && strFormat[i] >= _T('0') && strFormat[i] <= _T('9'); ++i)
            if ((number = number * 10 + (strFormat[i] - _T('0'))) > 64)
                return FALSE;
        // The digits may be missing: "%.f" passes and means precision 0.
        if (i < n && strFormat[i] == _T('.')) {
            ++i;
            for (int number = 0; i < n && strFormat[i] >= _T('0') && strFormat[i] <= _T('9'); ++i)
                if ((number = number * 10 + (strFormat[i] - _T('0'))) > 64)
                    return FALSE;
        }
        if (i < n && strFormat[i] == _T('l'))
            ++i;
        // Also catches text that ends inside a specifier, such as "%5".
        if (i >= n || !wcschr(_T("fFeEgGaA"), strFormat[i]))
            return FALSE;
    }
    return TRUE;
}

// A refused format silently becomes "%f", so 12.5 then shows with six decimals. The cast gives
// both arms of the conditional the same type.
void CVizoGaugeImpl::FormatLabel(CString& strOut, const CString& strFormat, double dblValue)
{
    strOut.Format(IsValueFormat(strFormat) ? static_cast<LPCTSTR>(strFormat) : _T("%f"), dblValue);
}

// Differs from the overload above in its fallback: an empty format gives an empty label, and a
// refused one is traced and rounded to a whole number, so 12.7 shows as "13". The last argument is
// not used here.
void CVizoGaugeImpl::FormatLabel(CString& strLabel, const CString& strFormat, double dblValue, int)
{
    // No format, no label (the progress ring's scale shows none).
    if (strFormat.IsEmpty()) {
        strLabel.Empty();
        return;
    }
    if (IsValueFormat(strFormat)) {
        strLabel.Format(strFormat, dblValue);
        return;
    }
    TRACE(L"gauge: label format \"%ls\" refused, \"%%.0f\" used\n", static_cast<LPCTSTR>(strFormat));
    strLabel.Format(_T("%.0f"), dblValue);
}

namespace {

// Scale labels repeat across gauges and static redraws ("0" to "100" on
// every dial), and measuring one builds a text layout. The key holds all
// that the size depends on: the manager's class, kind and DPI, the font
// and the text. Per thread, as managers are; cleared when it grows large.
std::wstring LabelSizeKey(const CVizoGraphicsManager& gm, const CString& strLabel, const CVizoTextFormat& tf)
{
    // The fields' bytes as they are: printing them cost more than the lookup.
    struct Head {
        size_t cls;
        double dpi, size, angle;
        // The last field only fills up the space: nine ints take 36 bytes and, with 8-byte
        // alignment, would leave 4 bytes of padding, whose contents are not defined. Keep the
        // count in step with the assertion below when adding a field.
        int kind, weight, style, underline, strike, option, wrap, angleSet, fromLogFont, unused;
    } head{};
    // No padding: every byte of the key is set.
    static_assert(std::has_unique_object_representations_v<size_t> &&
                  sizeof(Head) == sizeof(size_t) + 3 * sizeof(double) + 10 * sizeof(int));
    head.cls = typeid(gm).hash_code();
    head.dpi = gm.GetDPIScale();
    head.size = static_cast<double>(tf.GetFontSize());
    head.angle = tf.GetDrawingAngle();
    head.kind = gm.GetType();
    head.weight = tf.GetFontWeight();
    head.style = tf.GetFontStyle();
    head.underline = tf.IsUnderline();
    head.strike = tf.IsStrikethrough();
    head.option = tf.GetOption();
    head.wrap = tf.IsWordWrap();
    head.angleSet = tf.IsAngleSet();
    head.fromLogFont = tf.IsFromLogFont();
    // The bytes are appended as whole wchar_t units, so a remainder would be cut off and its field
    // lost from the key.
    static_assert(sizeof head % sizeof(wchar_t) == 0);
    const CString& family = tf.GetFontFamily();
    const CString& locale = tf.GetLocale();
    std::wstring key;
    // The 2 is for the two separators.
    key.reserve(sizeof head / sizeof(wchar_t) + family.GetLength() + locale.GetLength() + strLabel.GetLength() + 2);
    // The length is passed because the bytes contain zeros, at which a plain string append would
    // stop. The head has a fixed size, so the names after it start at the same place in each key.
    key.append(reinterpret_cast<const wchar_t*>(&head), sizeof head / sizeof(wchar_t));
    key.append(static_cast<LPCTSTR>(family), family.GetLength());
    // Keeps neighbouring texts apart: without it, family "AB" with locale "C" would give the same
    // key as "A" with "BC".
    key += L'|';
    key.append(static_cast<LPCTSTR>(locale), locale.GetLength());
    key += L'|';
    key.append(static_cast<LPCTSTR>(strLabel), strLabel.GetLength());
    return key;
}

std::unordered_map<std::wstring, CVizoSize>& LabelSizes()
{
    // Each thread gets its own map at first use and loses it when the thread ends, so no lock is
    // needed.
    thread_local std::unordered_map<std::wstring, CVizoSize> cache;
    return cache;
}

} // namespace

// Empties the map of the calling thread only; other threads keep theirs.
void CVizoGaugeImpl::ClearTextLabelSizes()
{
    LabelSizes().clear();
}

// Looks the size up and measures only on a miss. Without a manager it returns a default size and
// stores nothing.
CVizoSize CVizoGaugeImpl::GetTextLabelSize(CVizoGraphicsManager* pGM, const CString& strLabel,
                                           const CVizoTextFormat& tf)
{
    if (!pGM)
        return CVizoSize();
    auto& cache = LabelSizes();
    std::wstring key = LabelSizeKey(*pGM, strLabel, tf);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    const CVizoSize size = pGM->GetTextSize(strLabel, tf);
    // The whole map is dropped instead of single entries, which needs no record of use and keeps
    // it at 4096 entries or fewer. The size was copied out beforehand, so clearing does not affect
    // the result.
    if (cache.size() >= 4096)
        cache.clear();
    cache.emplace(std::move(key), size);
    return size;
}

// The value only selects the colour, through a range that has a text brush; the text drawn is
// strLabel as passed.
void CVizoGaugeImpl::DrawTextLabel(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, const CVizoRect& rect,
                                   const CString& strLabel, double dblValue, int nScale, const CVizoBrush& brDefault)
{
    if (!pGM)
        return;
    const CVizoGaugeColoredRangeObject* pRange = FindColoredRange(dblValue, nScale, 1);
    pGM->DrawText(strLabel, rect, tf, pRange ? pRange->m_brText : brDefault);
}

// Copying

CVizoBaseVisualObject* CVizoGaugeImpl::CreateCopy() const
{
    // Creates an object of the actual derived class, then fills it through CopyFrom. The result is
    // null if that class cannot be created dynamically. The caller owns the copy.
    CObject* pNew = GetRuntimeClass()->CreateObject();
    auto* pGauge = dynamic_cast<CVizoGaugeImpl*>(pNew);
    if (!pGauge) {
        delete pNew;
        return nullptr;
    }
    pGauge->CopyFrom(*this);
    return pGauge;
}

void CVizoGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoBaseVisualObject::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoGaugeImpl*>(&src);
    // A source that is no gauge has still had its base part copied. The self test matters because
    // the removals below would delete the very parts that are to be copied.
    if (!p || p == this)
        return;
    RemoveAllColoredRanges();
    RemoveAllScales();
    RemoveAllLevelBars();
    m_nFrameSize = p->m_nFrameSize;
    m_nSubGaugePos = p->m_nSubGaugePos;
    m_ptSubGaugeOffset = p->m_ptSubGaugeOffset;
    m_nTrackingScale = p->m_nTrackingScale;
    m_brShadow = p->m_brShadow;
    m_strToolTip = p->m_strToolTip;
    m_strDescription = p->m_strDescription;
    // Parts are cloned, not shared, as each gauge deletes its own. Adding them through these
    // methods also makes this gauge their owner in place of the source.
    for (const CVizoGaugeScaleObject* pScale : p->m_arScales)
        if (pScale)
            AdoptPart(pScale->CreateCopy());
    for (const CVizoGaugeColoredRangeObject* pRange : p->m_arRanges)
        if (pRange)
            AddColoredRange(pRange->CreateCopy());
    for (const CVizoGaugeLevelBarObject* pBar : p->m_arLevelBars)
        if (pBar)
            AddLevelBar(pBar->CreateCopy());
}

// Notifications

BOOL CVizoGaugeImpl::NotifyTrack(UINT uiMessage, double& dblValue, const CVizoPoint& pt)
{
    // Asks the owner window first and the next window only if the owner answers 0. Returns TRUE
    // when one of them answers with something else, and only then takes over the value from the
    // data.
    CWnd* pOwner = m_pWndOwner;
    if (!pOwner || !pOwner->GetSafeHwnd())
        return FALSE;
    // Lives on the stack, so the message has to be sent, not posted, and a handler must not keep
    // the pointer. Both windows get the same object, so the second sees what the first wrote into
    // it.
    CVizoGaugeTrackingData data;
    data.m_uiMessage = uiMessage;
    data.m_pt = pt;
    data.m_dblValue = dblValue;
    data.m_nScale = m_nTrackingScale;
    data.m_pGauge = this;
    data.m_nPointer = m_nTrackingPointer;
    const bool bCancel = uiMessage == VIZOMSG_DOVO_ON_GAUGE_CANCEL_TRACK;
    // A cancel carries no data, so its handlers must expect an lParam of 0.
    const LPARAM lParam = bCancel ? 0 : reinterpret_cast<LPARAM>(&data);
    const WPARAM wParam = static_cast<WPARAM>(m_nID);
    if (pOwner->SendMessage(uiMessage, wParam, lParam) == 0) {
        CWnd* pNext = NextNotifyWindow(pOwner);
        if (!pNext || !pNext->GetSafeHwnd() || pNext->SendMessage(uiMessage, wParam, lParam) == 0)
            return FALSE;
    }
    if (!bCancel)
        dblValue = data.m_dblValue;
    return TRUE;
}

void CVizoGaugeImpl::FireValueChangedEvent(const CVizoPoint& pt)
{
    CWnd* pOwner = m_pWndOwner;
    if (!pOwner || !pOwner->GetSafeHwnd())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.m_bEnableAccessibility && m_bIsInteractive) {
        gd.NotifyWinEvent(EVENT_OBJECT_STATECHANGE, pOwner->GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
        gd.NotifyWinEvent(EVENT_OBJECT_FOCUS, pOwner->GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
    }
    // Two's complement in 16 bits: -5 reads back as -5 through a short.
    const auto coord = [](double v) { return static_cast<WORD>(VIZOTruncInt(v)); };
    const LPARAM lParam = MAKELPARAM(coord(pt.x), coord(pt.y));
    // Posted, so the position travels inside lParam and no pointer has to outlive this call. Both
    // windows are told whatever the first does with the message, unlike in NotifyTrack.
    pOwner->PostMessage(VIZOMSG_DOVO_ON_GAUGE_CLICK, static_cast<WPARAM>(m_nID), lParam);
    CWnd* pNotify = NextNotifyWindow(pOwner);
    if (pNotify && pNotify->GetSafeHwnd())
        pNotify->PostMessage(VIZOMSG_DOVO_ON_GAUGE_CLICK, static_cast<WPARAM>(m_nID), lParam);
}

// Tells accessibility clients of a new value. The mouse and keyboard handlers call it after
// SetValue, so a client that asks straight away reads the new value.
void CVizoGaugeImpl::RaiseValueChanged()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!gd.m_bEnableAccessibility)
        return;
    gd.NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_pWndOwner ? m_pWndOwner->GetSafeHwnd() : nullptr, OBJID_CLIENT,
                      CHILDID_SELF);
}

// Dragging

BOOL CVizoGaugeImpl::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    // Cleared before any test, so a refused press cannot leave an old starting point behind.
    m_ptDragStart = CVizoPoint(-1, -1, 0);
    if (!m_bIsInteractive || nButton != 0)
        return FALSE;
    // The mouse works on the first scale only.
    m_nTrackingScale = 0;
    BOOL bOnPointer = FALSE;
    m_nTrackingPointer = HitTestPointer(pt, 0, bOnPointer);
    double value = 0;
    if (m_arData.empty() || m_nTrackingPointer < 0 || !ValueFromPoint(pt, value, m_nTrackingScale, TRUE)) {
        EndTracking();
        return FALSE;
    }
    // A handler that answers non-zero takes over the press: the value is not set here, but
    // tracking stays on and later moves still count.
    if (NotifyTrack(VIZOMSG_DOVO_ON_GAUGE_START_TRACK, value, pt))
        return TRUE;
    // A press on the pointer itself changes nothing yet. Its position is kept so that small
    // movements can be told from a drag.
    if (bOnPointer) {
        m_ptDragStart = pt;
        return TRUE;
    }
    // A press elsewhere moves the pointer there at once. m_ptDragStart stays unset, so even the
    // smallest move after it counts as dragging.
    SetValue(value, m_nTrackingPointer, 0, TRUE);
    RaiseValueChanged();
    return TRUE;
}

void CVizoGaugeImpl::OnMouseMove(const CVizoPoint& pt)
{
    if (!m_bIsInteractive || m_nTrackingScale < 0 || m_nTrackingPointer < 0)
        return;
    // After a press at (10, 10), a move to (12, 12) is about 2.8 away and ignored, while (13, 13)
    // is about 4.2 away and moves the pointer.
    if (!IsUnset(m_ptDragStart) && Distance(pt, m_ptDragStart) < kDragThreshold)
        return;
    double value = 0;
    if (!ValueFromPoint(pt, value, m_nTrackingScale, FALSE))
        return;
    // Clamped first, so handlers are offered a value on the scale and the pointer stops at the end
    // when the mouse goes beyond it. A handler may replace the value; SetValue checks it again and
    // refuses one that is off the scale.
    ClampValue(value, m_nTrackingScale);
    NotifyTrack(VIZOMSG_DOVO_ON_GAUGE_TRACK, value, pt);
    SetValue(value, m_nTrackingPointer, 0, TRUE);
    RaiseValueChanged();
}

void CVizoGaugeImpl::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    const bool bTracking = m_nTrackingScale >= 0 && m_nTrackingPointer >= 0;
    // Releasing another button during a drag cancels the drag.
    if (nButton != 0 && bTracking) {
        OnCancelMode();
        return;
    }
    if (!m_bIsInteractive || !bTracking || nButton != 0)
        return;
    // The press never became a drag, so tracking ends with no finish message and the value stays
    // as it is.
    if (!IsUnset(m_ptDragStart) && Distance(pt, m_ptDragStart) < kDragThreshold) {
        EndTracking();
        return;
    }
    double value = 0;
    if (!ValueFromPoint(pt, value, m_nTrackingScale, FALSE)) {
        EndTracking();
        return;
    }
    ClampValue(value, m_nTrackingScale);
    NotifyTrack(VIZOMSG_DOVO_ON_GAUGE_FINISH_TRACK, value, pt);
    SetValue(value, m_nTrackingPointer, 0, TRUE);
    // Comes after the message and SetValue, since both use the tracking indices.
    EndTracking();
    RaiseValueChanged();
}

void CVizoGaugeImpl::OnCancelMode()
{
    // Only fills the parameter: a cancel message carries no data and leaves the variable
    // unchanged.
    double value = 0;
    NotifyTrack(VIZOMSG_DOVO_ON_GAUGE_CANCEL_TRACK, value, CVizoPoint(-1, -1, 0));
    EndTracking();
}

// Works on scale 0 and data object 0, and reports a change as a single finish message, without
// start or track messages. Returns TRUE only if the key gave a different value.
BOOL CVizoGaugeImpl::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    const CVizoGaugeScaleObject* pScale = GetScale(0);
    if (!m_bIsInteractive || !pScale)
        return FALSE;
    const double s = pScale->m_dblStart, f = pScale->m_dblFinish, d = pScale->m_dblStep;
    const double v = GetData(0) ? GetData(0)->GetValue() : 0.0;
    double value = v;
    switch (nChar) {
    // Home and End mean the start and finish of the scale, not its smaller and larger end: on a
    // scale from 100 to 0, Home gives 100.
    case VK_END: value = f; break;
    case VK_HOME: value = s; break;
    case VK_LEFT:
    // Left lowers the value on a falling scale too, and stops at the smaller end: with a range of
    // 0 to 100 and a step of 10, 5 becomes 0, not -5. Right mirrors this at the larger end.
    case VK_SUBTRACT: value = std::max(v - d, std::min(s, f)); break;
    case VK_RIGHT:
    case VK_ADD: value = std::min(v + d, std::max(s, f)); break;
    default: break;
    }
    // Reached by other keys and by a value already at its end; FALSE reports the key as not
    // handled.
    if (value == v)
        return FALSE;
    NotifyTrack(VIZOMSG_DOVO_ON_GAUGE_FINISH_TRACK, value, CVizoPoint(-1, -1, 0));
    SetValue(value, 0, 0, TRUE);
    RaiseValueChanged();
    return TRUE;
}

// Text

BOOL CVizoGaugeImpl::OnGetToolTip(const CVizoPoint&, CString& strToolTip, CString& strDescr)
{
    // Without tooltip text both outputs stay untouched, even when a description is set.
    if (m_strToolTip.IsEmpty())
        return FALSE;
    strToolTip = m_strToolTip;
    strDescr = m_strDescription;
    return TRUE;
}

// Falls back from the name to the tooltip and then to a fixed text, so the name is not left empty.
// The caller frees the string, as COM requires.
HRESULT CVizoGaugeImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    if (!IsSelfChild(varChild))
        return S_FALSE;
    CString name = m_strName;
    if (name.IsEmpty())
        name = m_strToolTip;
    if (name.IsEmpty())
        name = _T("GaugeCtrl");
    *pszName = SysAllocString(static_cast<LPCWSTR>(name));
    return S_OK;
}

HRESULT CVizoGaugeImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    // The base handles a single value. With several, they are joined into one text, numbered from
    // 1: values 10 and 20 give "Value1=10.000000 Value2=20.000000 ", with a space at the end.
    if (GetDataCount() <= 1 || !IsSelfChild(varChild))
        return CVizoBaseVisualObject::get_accValue(varChild, pszValue);
    CString text;
    for (int i = 0; i < GetDataCount(); ++i)
        text.AppendFormat(_T("Value%d=%f "), i + 1, GetValue(i));
    *pszValue = SysAllocString(static_cast<LPCWSTR>(text));
    return S_OK;
}

HRESULT CVizoGaugeImpl::get_accSelection(VARIANT* pvarChildren)
{
    if (!pvarChildren)
        return E_INVALIDARG;
    // An empty variant together with S_OK is how accessibility clients are told that nothing is
    // selected.
    VariantInit(pvarChildren);
    return S_OK;
}
