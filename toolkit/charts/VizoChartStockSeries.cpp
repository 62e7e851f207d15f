// Stock series: prices in points of the series and its three children, or
// in stock records owned by the stock series.
#include "VizoChartStockSeries.h"

#include "VizoChartAxis.h"
#include "VizoChartVisualObject.h"
#include "VizoStockChartImpl.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include <cmath>

// Both classes can be created by name. The base class is also used directly: the chart constructor
// below makes its high, low and close children from it.
IMPLEMENT_DYNCREATE(CVizoBaseChartStockSeries, CVizoBaseChartMultiSeries)
IMPLEMENT_DYNCREATE(CVizoChartStockSeries, CVizoBaseChartStockSeries)

CVizoBaseChartStockSeries::CVizoBaseChartStockSeries() : CVizoBaseChartMultiSeries(nullptr, ChartCategoryStock, ChartTypeDefault)
{
    // Children pass the same interval width to the shared X axis as the stock series.
    m_nIntervalPixelWidth = 16;
    // Dynamic creation knows no chart yet, so the renderer starts with a null one.
    SetRenderer(new CVizoStockChartImpl(nullptr));
}

// Serves the stock series and its children alike. The stock chart type is kept in
// m_nStockChartType, while the general chart type passed to the base stays ChartTypeDefault.
// Whoever creates a child must still set its value type and parent.
CVizoBaseChartStockSeries::CVizoBaseChartStockSeries(CVizoChartVisualObject* pChart, int nStockChartType)
    : CVizoBaseChartMultiSeries(pChart, ChartCategoryStock, ChartTypeDefault), m_nStockChartType(nStockChartType)
{
    m_nIntervalPixelWidth = 16;
    SetRenderer(new CVizoStockChartImpl(pChart));
}

CVizoBaseChartImpl* CVizoBaseChartStockSeries::CreateRenderer() { return new CVizoStockChartImpl(m_pChart); }

// Record mode has no flag of its own: it holds as long as the owner's record array is not empty.
// The first record therefore switches the owner and its children together, and emptying the array
// switches them back to points. A child asks its parent, and a series that is neither owner nor
// child stays in point mode.
BOOL CVizoBaseChartStockSeries::IsValueArrayStorage() const
{
    if (m_bStockDataOwner) return !m_arStockData.empty();
    return m_pParentStockSeries != nullptr && m_pParentStockSeries->IsValueArrayStorage();
}

// A child is sent to its parent's array, so the four series read one set of records. The reference
// points into that array: adding or resizing records can invalidate it. In point mode the array is
// empty.
const std::vector<CVizoChartStockData>& CVizoBaseChartStockSeries::GetStockDataArray() const
{
    if (!m_bStockDataOwner && m_pParentStockSeries != nullptr) return m_pParentStockSeries->GetStockDataArray();
    return m_arStockData;
}

// Unlike GetStockDataArray, this does not go to the parent: a child gets an empty record. An index
// out of range gives the same, so the result alone does not tell a missing record from a stored
// empty one.
CVizoChartStockData CVizoBaseChartStockSeries::GetStockData(int nIndex) const
{
    if (!m_bStockDataOwner) return CVizoChartStockData();
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arStockData.size())) return CVizoChartStockData();
    return m_arStockData[static_cast<size_t>(nIndex)];
}

// In record mode a child counts its parent's records, which keeps the four series equally long.
int CVizoBaseChartStockSeries::GetDataPointCount() const
{
    if (IsValueArrayStorage()) return static_cast<int>(GetStockDataArray().size());
    return CVizoChartSeries::GetDataPointCount();
}

// Component 0 is the price chosen by m_nStockValueType and component 1 is the time. For a record
// of 10, 12, 9, 11 at time 5, a child of type 3 returns 9 for component 0 and 5 for component 1.
CVizoChartValue CVizoBaseChartStockSeries::GetStockValue(int nIndex, int nComponent) const
{
    const std::vector<CVizoChartStockData>& data = GetStockDataArray();
    if (nIndex < 0 || nIndex >= static_cast<int>(data.size())) return CVizoChartValue();
    const CVizoChartStockData& record = data[static_cast<size_t>(nIndex)];
    // The time is returned before the empty test, so a record without prices still keeps its place
    // on the X axis.
    if (nComponent == 1) return CVizoChartValue(record.m_dblTime);
    if (nComponent != 0 || record.IsEmpty()) return CVizoChartValue();
    switch (m_nStockValueType) {
    case 1: return CVizoChartValue(record.m_dblOpen);
    case 2: return CVizoChartValue(record.m_dblHigh);
    case 3: return CVizoChartValue(record.m_dblLow);
    case 4: return CVizoChartValue(record.m_dblClose);
    default: return CVizoChartValue();
    }
}

CVizoChartValue CVizoBaseChartStockSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    if (IsValueArrayStorage()) return GetStockValue(nIndex, nComponent);
    return CVizoChartSeries::GetDataPointValue(nIndex, nComponent);
}

// Records have no point objects, so record mode fills m_ptScratch and returns its address. The
// next call on the same series overwrites it: copy what you need before asking for another index.
// Each series has its own scratch point, so a parent's and a child's point can be held together.
const CVizoChartDataPoint* CVizoBaseChartStockSeries::GetDataPointAt(int nIndex) const
{
    if (!IsValueArrayStorage()) return CVizoChartSeries::GetDataPointAt(nIndex);
    if (nIndex < 0 || nIndex >= GetDataPointCount()) return nullptr;
    m_ptScratch.m_arValues.clear();
    m_ptScratch.m_arValues.SetValue(0, GetStockValue(nIndex, 0));
    m_ptScratch.m_arValues.SetValue(1, GetStockValue(nIndex, 1));
    m_ptScratch.m_arScreenPoints.clear();
    if (m_pChart != nullptr) {
        BOOL bEmpty = FALSE;
        const CVizoPoint pt = m_pChart->ScreenPointFromValues(m_ptScratch.m_arValues, nIndex, bEmpty, this);
        // An empty result leaves the screen point list empty, which is what
        // GetDataPointScreenPoint tests before it reads entry 0.
        if (!bEmpty) m_ptScratch.m_arScreenPoints.push_back(pt);
    }
    return &m_ptScratch;
}

void CVizoBaseChartStockSeries::OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    // Records have no point objects: their screen points are made on request.
    if (IsValueArrayStorage()) return;
    // The owner takes the multi-series step. A child has no children of its own, so the plain
    // series step is enough.
    if (m_bStockDataOwner)
        CVizoBaseChartMultiSeries::OnCalcScreenPoints(pGM, rect);
    else
        CVizoChartSeries::OnCalcScreenPoints(pGM, rect);
}

void CVizoBaseChartStockSeries::RecalcMinMaxValues()
{
    // A child's ranges follow its stock series.
    if (!m_bStockDataOwner) return;
    if (!IsValueArrayStorage()) {
        CVizoBaseChartMultiSeries::RecalcMinMaxValues();
        return;
    }
    // The ranges are rebuilt from nothing, since the loop feeds in one value at a time and old
    // extremes would otherwise remain.
    ResetMinMaxValues();
    const int n = GetDataPointCount();
    for (int i = 0; i < n; i++) {
        const CVizoChartValue x = GetStockValue(i, 1);
        UpdateMinMaxValues(x, 1, i);
        const CVizoChartValue y = GetStockValue(i, 0);
        // An empty price is passed on in empty value mode 0 and left out in the other modes. Its
        // time has been counted either way.
        if (!y.IsEmpty() || m_nEmptyValueMode == 0) UpdateMinMaxValues(y, 0, i);
    }
    m_nMinRangeIndex = n > 0 ? 0 : 0;
    // The last index of the range: five records give 4, and none gives 0, not -1.
    m_nMaxRangeIndex = n > 0 ? n - 1 : 0;
}

// ---------------------------------------------------------------------------

CVizoChartStockSeries::CVizoChartStockSeries() { InitStock(); }

// Builds the full set: this series holds the open price, and the loop adds a child for each of the
// other three.
CVizoChartStockSeries::CVizoChartStockSeries(CVizoChartVisualObject* pChart, int nStockChartType)
    : CVizoBaseChartStockSeries(pChart, nStockChartType)
{
    InitStock();
    m_nStockValueType = 1;
    // The order of creation is a contract: child 0 is high, child 1 low and child 2 close.
    // AddStockPoint, GetStockData, the tooltip and the screen point lookup address the children by
    // these positions.
    for (int type = 2; type <= 4; type++) {
        auto* pChild = new CVizoBaseChartStockSeries(pChart, nStockChartType);
        pChild->m_nStockValueType = type;
        // Without this link a child could not find the records and would stay in point mode when
        // its parent leaves it.
        pChild->m_pParentStockSeries = this;
        AddChildSeries(pChild);
    }
    CVizoBaseChartMultiSeries::SetEmptyValueMode(1, FALSE);
}

// Common to both constructors. The owner mark set here is what sets this series apart from its
// children, which are built from the base class and never pass through this method.
void CVizoChartStockSeries::InitStock()
{
    m_nCandleWidthPercent = 50;
    m_bUseSeriesRanges = TRUE;
    m_bStockDataOwner = TRUE;
    m_nHistoricalVisibleCount = 2;
    m_nIntervalPixelWidth = 16;
    m_nValuesPerInterval = 1;
    m_pfnCustomValue = nullptr;
    m_formatDownBar.m_sizeScaleRatio = CVizoSize(1.0, 1.0);
}

void CVizoChartStockSeries::RecalcMinMaxValues()
{
    CVizoBaseChartStockSeries::RecalcMinMaxValues();
    // The lows and highs of the shown records widen the value range.
    int first = GetFirstVisibleIndex();
    int last = GetLastVisibleIndex();
    // Before the X axis has a scale no window is shown yet: every record counts.
    if (m_pXAxis == nullptr || !m_pXAxis->m_bScaleReady || !(m_pXAxis->GetMaxDisplayedValue() > m_pXAxis->GetMinDisplayedValue())) {
        // With no data the last index becomes -1 and the loop does not run.
        first = 0;
        last = GetDataPointCount() - 1;
    }
    for (int i = first; i <= last; i++) {
        const CVizoChartStockData record = GetStockData(i);
        for (double v : {record.m_dblLow, record.m_dblHigh}) {
            // GetStockData reports an empty price as 0. Outside mode 0 such a zero is skipped, or
            // one empty point among prices near 100 would stretch the value range down to 0.
            if (v == 0 && m_nEmptyValueMode != 0) continue;
            if (std::isfinite(v)) UpdateMinMaxSimple(v, 0, i);
        }
    }
    // The X distance is the gap between the first two times: 10 and 12 give 2. If either is empty,
    // the former distance stays.
    if (GetDataPointCount() >= 2) {
        const CVizoChartValue x0 = GetDataPointValue(0, 1), x1 = GetDataPointValue(1, 1);
        if (!x0.IsEmpty() && !x1.IsEmpty()) m_dblMinXDistance = x1.GetValue() - x0.GetValue();
    }
}

void CVizoChartStockSeries::SetEmptyValueMode(int nMode, BOOL bRecalc) { CVizoBaseChartMultiSeries::SetEmptyValueMode(nMode, bRecalc); }

// The formats for down candles and down bars belong to this class, so they are scaled here after
// the base has done its part.
void CVizoChartStockSeries::SetScaleRatio(const CVizoSize& ratio, BOOL bRedraw)
{
    CVizoBaseChartMultiSeries::SetScaleRatio(ratio, bRedraw);
    m_formatDownCandle.SetScaleRatio(ratio);
    m_formatDownBar.m_sizeScaleRatio = ratio;
}

// The first record added puts the series in record mode. Points added earlier are kept but no
// longer read while records exist.
int CVizoChartStockSeries::AddStockData(const CVizoChartStockData& data)
{
    m_arStockData.push_back(data);
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, FALSE);
    return static_cast<int>(m_arStockData.size()) - 1;
}

// In point mode the four prices share one index and one X: 10, 12, 9, 11 at time 5 puts 10 here
// and 12, 9 and 11 in children 0 to 2. Adding to just one of these series would shift its prices
// against the others.
int CVizoChartStockSeries::AddStockPoint(double dblOpen, double dblHigh, double dblLow, double dblClose, double dblTime)
{
    if (IsValueArrayStorage()) {
        CVizoChartStockData data;
        data.m_dblOpen = dblOpen;
        data.m_dblHigh = dblHigh;
        data.m_dblLow = dblLow;
        data.m_dblClose = dblClose;
        data.m_dblTime = dblTime;
        return AddStockData(data);
    }
    const int i = AddDataPointYX(dblOpen, dblTime);
    const double prices[3] = {dblHigh, dblLow, dblClose};
    for (int c = 0; c < 3; c++)
        if (CVizoChartSeries* pChild = GetChildSeries(c)) pChild->AddDataPointYX(prices[c], dblTime);
    return i;
}

int CVizoChartStockSeries::AddEmptyDataPoint(DWORD_PTR dwUserData)
{
    if (!IsValueArrayStorage()) return CVizoBaseChartMultiSeries::AddEmptyDataPoint(dwUserData);
    CVizoChartStockData data;
    // The new record's time is its own index, so after three records it is 3. Its prices stay 0,
    // which makes IsEmpty true.
    data.m_dblTime = static_cast<double>(m_arStockData.size());
    m_arStockData.push_back(data);
    return static_cast<int>(m_arStockData.size()) - 1;
}

void CVizoChartStockSeries::SetDataPointArraySize(int nSize)
{
    if (IsValueArrayStorage()) {
        // A negative size counts as 0, since the cast would turn it into a huge one. Size 0 also
        // ends record mode, and records gained by growing are empty with time 0.
        m_arStockData.resize(static_cast<size_t>(nSize < 0 ? 0 : nSize));
        return;
    }
    CVizoBaseChartMultiSeries::SetDataPointArraySize(nSize);
}

// Gives callers one record in either mode. In point mode it is put together from this series and
// its three children, with 0 for a price that is empty or whose child is missing.
CVizoChartStockData CVizoChartStockSeries::GetStockData(int nIndex) const
{
    if (!m_bStockDataOwner) return CVizoChartStockData();
    if (IsValueArrayStorage()) return CVizoBaseChartStockSeries::GetStockData(nIndex);
    CVizoChartStockData data;
    auto price = [&](const CVizoChartSeries* pSeries) {
        const CVizoChartValue v = pSeries != nullptr ? pSeries->GetDataPointValue(nIndex, 0) : CVizoChartValue();
        return v.IsEmpty() ? 0.0 : v.GetValue();
    };
    data.m_dblOpen = price(this);
    data.m_dblHigh = price(GetChildSeries(0));
    data.m_dblLow = price(GetChildSeries(1));
    data.m_dblClose = price(GetChildSeries(2));
    const CVizoChartValue t = GetDataPointValue(nIndex, 1);
    data.m_dblTime = t.IsEmpty() ? 0 : t.GetValue();
    return data;
}

CVizoChartValue CVizoChartStockSeries::GetCustomValue(int nIndex)
{
    return m_pfnCustomValue != nullptr ? m_pfnCustomValue(nIndex, this) : CVizoChartValue();
}

CVizoPoint CVizoChartStockSeries::GetDataPointScreenPoint(int nIndex, int nScreenPointIndex) const
{
    auto first = [nIndex](const CVizoChartSeries* pSeries) {
        if (pSeries == nullptr) return CVizoPoint();
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
        return pPoint == nullptr || pPoint->m_arScreenPoints.empty() ? CVizoPoint() : pPoint->m_arScreenPoints[0];
    };
    // Types 3, 4 and 5 map to children 0, 1 and 2, so type 4 follows the low. Type 2 follows the
    // open price held here and type 6 the value from the callback. A missing point gives a default
    // CVizoPoint.
    switch (m_nStockChartType) {
    case 0: case 1: return CVizoBaseChartStockSeries::GetDataPointScreenPoint(nIndex, nScreenPointIndex);
    case 2: return first(this);
    case 3: case 4: case 5: return first(GetChildSeries(m_nStockChartType - 3));
    case 6: {
        if (m_pChart == nullptr) return CVizoPoint();
        CVizoChartValueArray values;
        // GetCustomValue is not const because its callback receives a series it may change, hence
        // the cast. Without a callback the value is empty.
        values.SetValue(0, const_cast<CVizoChartStockSeries*>(this)->GetCustomValue(nIndex));
        values.SetValue(1, GetDataPointValue(nIndex, 1));
        BOOL bEmpty = FALSE;
        const CVizoPoint pt = m_pChart->ScreenPointFromValues(values, nIndex, bEmpty, this);
        return bEmpty ? CVizoPoint() : pt;
    }
    default: return CVizoPoint();
    }
}

BOOL CVizoChartStockSeries::GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText)
{
    CVizoChartAxis* pX = GetAxis(0);
    if (!m_bStockDataOwner || pX == nullptr) return FALSE;
    // Without its children (dynamic creation) the series has no prices to show.
    if (GetChildSeriesCount() < 3) return FALSE;
    if (m_pChart == nullptr || !m_pChart->OnGetDataPointToolTipTitle(strTitle, this, nIndex))
        strTitle = m_strName.IsEmpty() ? m_strDefaultName : m_strName;
    const CVizoChartValue t = GetDataPointValue(nIndex, 1);
    // In index mode the axis label is looked up by index, not by time: point 7 at time 45000 asks
    // for 7. A point without a time falls back to its index too.
    const double x = IsIndexMode() || t.IsEmpty() ? nIndex : t.GetValue();
    CString strTime;
    pX->GetLabelText(x, strTime);
    auto price = [nIndex](const CVizoChartSeries* pSeries) {
        const CVizoChartValue v = pSeries != nullptr ? pSeries->GetDataPointValue(nIndex, 0) : CVizoChartValue();
        return v.GetValue();
    };
    CString strFormat;
    {
        CVizoLocalResource local;
        if (!strFormat.LoadString(IDS_VIZO_CHART_TOOLTIP_STOCK)) strFormat.Empty();
    }
    // A translated text must still take one text and four numbers.
    if (!AfxCheckFormat(strFormat, L"sffff")) strFormat = L"Time: %s\nOpen: %.4f\nHigh: %.4f\nLow: %.4f\nClose: %.4f";
    // The arguments must keep the order of the format: one text, then open, high, low, close.
    // GetString passes a plain character pointer to the variable argument list.
    strText.Format(strFormat, strTime.GetString(), price(this), price(GetChildSeries(0)), price(GetChildSeries(1)), price(GetChildSeries(2)));
    return TRUE;
}

// Sets the axis here first, then hands it to the children, so that the four series share it. A
// null axis skips the settings but is still handed on.
void CVizoChartStockSeries::SetAxis(CVizoChartAxis* pAxis, int nRole)
{
    CVizoChartSeries::SetAxis(pAxis, nRole);
    if (pAxis != nullptr && nRole == 0) {
        pAxis->m_bRoundView = FALSE;
        pAxis->m_bAlignToMajorStep = FALSE;
        // Records are placed by index on the X axis, which is why the tooltip also asks for its
        // label by index.
        SetIndexMode(TRUE);
        pAxis->SetIntervalPixelWidth(m_nIntervalPixelWidth, m_nValuesPerInterval);
    } else if (pAxis != nullptr && nRole == 1) {
        pAxis->m_bZoomOverAxisOnly = TRUE;
        pAxis->m_bScrollEnabled = FALSE;
        pAxis->m_bNoZeroBase = TRUE;
        pAxis->m_bAutoUnzoom = TRUE;
    }
    for (CVizoChartSeries* pChild : m_arChildSeries)
        if (pChild != nullptr) pChild->SetAxis(pAxis, nRole);
}
