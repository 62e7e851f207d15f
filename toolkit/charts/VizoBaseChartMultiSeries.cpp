// Multi series: the main series acts first, then each child.
#include "VizoBaseChartMultiSeries.h"

#include "VizoChartAxis.h"
#include "VizoChartVisualObject.h"

#include <cmath>

// Repeats what is done to the main series on the children it owns, so one call keeps point arrays,
// axes, scale and flags in step and an index means the same point in every series. Ranges are kept
// per series and merged only when GetMinValue or GetMaxValue is asked. StartAnimation and
// SetDataPointArraySize work the other way round, children before the main series. Adding a child
// hands over its ownership, and the destructor deletes it.
IMPLEMENT_DYNCREATE(CVizoBaseChartMultiSeries, CVizoChartSeries)

namespace {

// Reaches the protected state of a child of any series class (member
// pointers taken in a derived scope are usable on every series).
struct MultiSeriesAccess : CVizoChartSeries {
    // The member pointer's type belongs to CVizoChartSeries itself, so p need not be a
    // MultiSeriesAccess and no cast is involved. The result is a reference: callers edit the
    // child's own array in place.
    static std::vector<CVizoChartDataPoint*>& Points(CVizoChartSeries* p) { return p->*(&MultiSeriesAccess::m_arDataPoints); }
    static BOOL& IndexMode(CVizoChartSeries* p) { return p->*(&MultiSeriesAccess::m_bIndexMode); }
};

// The array owns its points: shrinking deletes them from the back, growing appends new ones, and
// points that stay keep their index and content. Going from 5 to 3 deletes points 4 and 3; a
// negative size counts as 0 and empties the array.
void MultiResizePoints(std::vector<CVizoChartDataPoint*>& points, int nSize)
{
    if (nSize < 0) nSize = 0;
    while (static_cast<int>(points.size()) > nSize) {
        delete points.back();
        points.pop_back();
    }
    while (static_cast<int>(points.size()) < nSize) {
        auto* pPoint = new CVizoChartDataPoint;
        pPoint->m_arValues.SetValue(0, CVizoChartValue());
        points.push_back(pPoint);
    }
}

} // namespace

CVizoBaseChartMultiSeries::~CVizoBaseChartMultiSeries()
{
    // Each entry is deleted once, so a child may be added only once, to one parent, and must not
    // be deleted by its creator.
    for (CVizoChartSeries* pChild : m_arChildSeries) delete pChild;
    m_arChildSeries.clear();
}

int CVizoBaseChartMultiSeries::AddChildSeries(CVizoChartSeries* pSeries)
{
    if (pSeries == nullptr) return -1;
    // Only a child that is itself a multi series is given this link; any other child is stored
    // without it.
    if (auto* pMulti = dynamic_cast<CVizoBaseChartMultiSeries*>(pSeries)) pMulti->m_pParentSeries = this;
    m_arChildSeries.push_back(pSeries);
    return static_cast<int>(m_arChildSeries.size()) - 1;
}

CVizoChartSeries* CVizoBaseChartMultiSeries::GetChildSeries(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetChildSeriesCount()) return nullptr;
    return m_arChildSeries[static_cast<size_t>(nIndex)];
}

void CVizoBaseChartMultiSeries::RecalcMinMaxValues()
{
    CVizoChartSeries::RecalcMinMaxValues();
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->RecalcMinMaxValues();
}

void CVizoBaseChartMultiSeries::SetEmptyValueMode(int nMode, BOOL bRecalc)
{
    // Every series gets FALSE here so that none recalculates while the others still have the old
    // mode; the single pass at the end then covers them all.
    CVizoChartSeries::SetEmptyValueMode(nMode, FALSE);
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->SetEmptyValueMode(nMode, FALSE);
    if (bRecalc) RecalcMinMaxValues();
}

CVizoChartValue CVizoBaseChartMultiSeries::GetMinValue(int nComponent) const
{
    CVizoChartValue result = CVizoChartSeries::GetMinValue(nComponent);
    // Component 1 comes from the main series alone; the children are not asked.
    if (nComponent == 1) return result;
    for (const CVizoChartSeries* pChild : m_arChildSeries) {
        if (pChild == nullptr || !pChild->IsVisible()) continue;
        const CVizoChartValue v = pChild->GetMinValue(nComponent);
        // An empty answer is a child without a range (a box plot without
        // mean or notch): it has nothing to show, and were it to win, the
        // axis would leave the whole series out of its range. Empty points
        // of a child in empty-value mode 0 already entered its range as 0.
        if (v.IsEmpty()) continue;
        // An empty result accepts the first child that has a value, so a main series without a
        // range does not hide its children. A main minimum of 10 with children giving empty, 4 and
        // 7 ends as 4.
        if (result.IsEmpty() || v.GetValue() < result.GetValue()) result = v;
    }
    return result;
}

CVizoChartValue CVizoBaseChartMultiSeries::GetMaxValue(int nComponent) const
{
    CVizoChartValue result = CVizoChartSeries::GetMaxValue(nComponent);
    if (nComponent == 1) return result;
    for (const CVizoChartSeries* pChild : m_arChildSeries) {
        if (pChild == nullptr || !pChild->IsVisible()) continue;
        const CVizoChartValue v = pChild->GetMaxValue(nComponent);
        if (v.IsEmpty()) continue;
        // Mirror of GetMinValue: a main maximum of 10 with children giving 4 and 12 ends as 12.
        if (result.IsEmpty() || v.GetValue() > result.GetValue()) result = v;
    }
    return result;
}

void CVizoBaseChartMultiSeries::ResetMinMaxValues()
{
    CVizoChartSeries::ResetMinMaxValues();
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->ResetMinMaxValues();
}

void CVizoBaseChartMultiSeries::UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex)
{
    // NaN and infinity are dropped first, as either would spoil every later comparison with the
    // range.
    if (!std::isfinite(value.GetValue()) || nComponent < 0) return;
    if (m_pRenderer == nullptr) return;
    // Has to come before the branch below: UpdateMinMaxSimple receives the bare number and can no
    // longer tell that the value was empty.
    if (value.IsEmpty() && m_nEmptyValueMode != 0) return;
    if (m_bUseSeriesRanges)
        CVizoChartSeries::UpdateMinMaxValues(value, nComponent, nIndex);
    else
        UpdateMinMaxSimple(value.GetValue(), nComponent, nIndex);
}

void CVizoBaseChartMultiSeries::OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    CVizoChartSeries::OnCalcScreenPoints(pGM, rect);
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->OnCalcScreenPoints(pGM, rect);
}

void CVizoBaseChartMultiSeries::SetScaleRatio(const CVizoSize& ratio, BOOL bRedraw)
{
    CVizoChartSeries::SetScaleRatio(ratio, bRedraw);
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->SetScaleRatio(ratio, bRedraw);
}

int CVizoBaseChartMultiSeries::AddEmptyDataPoint(DWORD_PTR dwUserData)
{
    // The returned index is the main series' one. Children get a point at the same time to keep
    // the arrays equally long, but their user data is 0: the caller's data stays with the main
    // point.
    const int i = CVizoChartSeries::AddEmptyDataPoint(dwUserData);
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->AddEmptyDataPoint(0);
    return i;
}

int CVizoBaseChartMultiSeries::AddDataPointNoValue(DWORD_PTR dwUserData)
{
    const int i = CVizoChartSeries::AddDataPointNoValue(dwUserData);
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->AddDataPointNoValue(0);
    return i;
}

int CVizoBaseChartMultiSeries::AddDataPointCategoryNoValue(const CString& strCategory, DWORD_PTR dwUserData)
{
    // The category text stays on the main series; the children only receive a point without a
    // value to fill the index.
    const int i = CVizoChartSeries::AddDataPointCategoryNoValue(strCategory, dwUserData);
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->AddDataPointNoValue(0);
    return i;
}

void CVizoBaseChartMultiSeries::SetAxes(CVizoChartAxis* pX, CVizoChartAxis* pY, CVizoChartAxis* pZ)
{
    // The base binds through SetAxis, which reaches the children.
    CVizoChartSeries::SetAxes(pX, pY, pZ);
}

void CVizoBaseChartMultiSeries::SetAxis(CVizoChartAxis* pAxis, int nRole)
{
    CVizoChartSeries::SetAxis(pAxis, nRole);
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->SetAxis(pAxis, nRole);
}

void CVizoBaseChartMultiSeries::SetIndexMode(BOOL bIndexMode)
{
    // Without series ranges the flag is stored directly and the base class's own handling is
    // bypassed.
    if (m_bUseSeriesRanges)
        CVizoChartSeries::SetIndexMode(bIndexMode);
    else
        m_bIndexMode = bIndexMode;
    // Children only follow: the axis keeps the main series as its index series.
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) MultiSeriesAccess::IndexMode(pChild) = bIndexMode;
}

BOOL CVizoBaseChartMultiSeries::StartAnimation(double dblDuration, int nStyle, int nTransition, int nComponent)
{
    // The first child that refuses ends the call, so the main series starts only after all its
    // children have.
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr && !pChild->StartAnimation(dblDuration, nStyle, nTransition, nComponent)) return FALSE;
    return CVizoChartSeries::StartAnimation(dblDuration, nStyle, nTransition, nComponent);
}

void CVizoBaseChartMultiSeries::ResizeOwnPoints(int nSize) { MultiResizePoints(m_arDataPoints, nSize); }

void CVizoBaseChartMultiSeries::SetDataPointArraySize(int nSize)
{
    // Children are resized to the same count as the main array, so an index valid there is valid
    // in each child too.
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) MultiResizePoints(MultiSeriesAccess::Points(pChild), nSize);
    ResizeOwnPoints(nSize);
}
