// Chart model: axes table, series array, categories and colour indexes.
#include "VizoChartVisualObject.h"

#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartAxisZ.h"
#include "VizoChartDiagram3D.h"
#include "VizoSurfaceChart3DImpl.h"
#include "VizoChartLineSeries.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartHistoricalLineSeries.h"
#include "VizoChartLongSeries.h"
#include "VizoChartPolarSeries.h"
#include "VizoChartStockSeries.h"
#include "VizoChartSurfaceSeries.h"
#include "VizoChartTernarySeries.h"
#include "VizoChartTernaryAxis.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoStaticNames.h"
#include "VizoChartDoughnutSeries.h"
#include "VizoChartFunnelSeries.h"

#include "VizoChartAreaSeries.h"
#include "VizoChartBarSeries.h"
#include "VizoChartBubbleSeries.h"
#include "VizoChartHistogramSeries.h"

IMPLEMENT_DYNCREATE(CVizoChartVisualObject, CVizoBaseVisualObject)

CVizoChartVisualObject::CVizoChartVisualObject(CVizoVisualContainer* pContainer) : CVizoBaseVisualObject(pContainer)
{
    m_formatSelection.m_brFill.Clear();
    m_formatSelection.m_outline.Reset();
    m_formatSelection.m_nZoomAxes = 2;
    m_DefaultDataLabelOptions.Reset();

    // Created in this order; stored at their ids, 5 stays empty.
    static const struct { int id; int kind; } axes[] = {{2, 1}, {3, 3}, {0, 0}, {1, 2}, {4, 4}, {6, 0}, {7, 1}, {8, 2}, {9, 0}, {10, 1}};
    // The slot number equals the axis id, and slot 5 stays null, so code that walks this table and
    // uses the axes has to test for null.
    m_arAxes.assign(11, nullptr);
    for (const auto& a : axes) {
        CVizoChartAxis* pAxis = nullptr;
        switch (a.id) {
        case 0: case 1: pAxis = new CVizoChartAxisY(a.id, a.kind, this); break;
        case 2: case 3: pAxis = new CVizoChartAxisX(a.id, a.kind, this); break;
        case 4: pAxis = new CVizoChartAxisZ(a.id, a.kind, this); break;
        case 6: pAxis = new CVizoChartAxisPolarY(a.id, a.kind, this); break;
        case 7: pAxis = new CVizoChartAxisPolarX(a.id, a.kind, this); break;
        // Ids 8, 9 and 10 land here with kinds 2, 0 and 1, which are KindA, KindB and KindC of the
        // ternary axis.
        default: pAxis = new CVizoChartTernaryAxis(a.id, a.kind, this); break;
        }
        m_arAxes[static_cast<size_t>(a.id)] = pAxis;
    }

    float size = 18.0f;
    const double dpi = VIZOGetGlobalData().GetDPIScale();
    if (dpi != 1.0) size = static_cast<float>(size * dpi);
    m_formatTitle.m_textFormat.Create(CVizoStaticNames::Charts::FontCalibri, size, 400);
    m_pDiagram3D = new CVizoChartDiagram3D(this);
}

CVizoChartVisualObject::~CVizoChartVisualObject()
{
    UnlinkLegends();
    DeleteDiagram3D();
    // DeleteDiagram3D keeps the pointer when the chart doesn't own the diagram, so it is cleared
    // here as well.
    m_pDiagram3D = nullptr;
    // Series go before the axes because CleanUpSeries also resets the state of the axes, which
    // must still exist then.
    CleanUpSeries(-1);
    for (CVizoChartAxis* pAxis : m_arAxes) delete pAxis;
    m_arAxes.clear();
}

BOOL CVizoChartVisualObject::IsCategory3D(int nCategory)
{
    // Relies on the categories from ChartCategoryColumn3D to ChartCategorySurface3D being numbered
    // without a flat one between them.
    return (nCategory >= ChartCategoryColumn3D && nCategory <= ChartCategorySurface3D) || nCategory == ChartCategoryBar3DReversed;
}

BOOL CVizoChartVisualObject::IsCategoryHorizontalBar(int nCategory)
{
    return nCategory == ChartCategoryBar || nCategory == ChartCategoryBar3D || nCategory == ChartCategoryBarReversed ||
           nCategory == ChartCategoryBar3DReversed;
}

// Series

CVizoChartSeries* CVizoChartVisualObject::CreateSeries(int nCategory, int nChartType)
{
    // The category picks the class, then the chart's default label and marker options are laid
    // over the new object. Storing it in m_arData is left to AddSeries.
    CVizoChartSeries* pSeries = nullptr;
    switch (nCategory) {
    case ChartCategoryLine:
    case ChartCategoryLine3D:
        pSeries = new CVizoChartLineSeries(this, nCategory, nChartType);
        break;
    case ChartCategoryPie:
    case ChartCategoryPie3D:
    case ChartCategoryTorus3D:
        pSeries = new CVizoChartPieSeries(this, nCategory, nChartType);
        break;
    case ChartCategoryDoughnut:
    case ChartCategoryDoughnut3D:
    case ChartCategoryDoughnutNested:
        pSeries = new CVizoChartDoughnutSeries(this, nCategory, nChartType);
        break;
    case ChartCategoryPyramid:
    case ChartCategoryPyramid3D:
        pSeries = new CVizoChartPyramidSeries(this, nCategory, nChartType);
        break;
    case ChartCategoryFunnel:
    case ChartCategoryFunnel3D:
        pSeries = new CVizoChartFunnelSeries(this, nCategory, nChartType);
        break;
    case ChartCategoryArea:
    case ChartCategoryArea3D: pSeries = new CVizoChartAreaSeries(this, nCategory, nChartType); break;
    case ChartCategoryColumn:
    case ChartCategoryBar:
    case ChartCategoryColumn3D:
    case ChartCategoryBar3D:
    case ChartCategoryBarReversed:
    case ChartCategoryBar3DReversed: pSeries = new CVizoChartBarSeries(this, nCategory, nChartType); break;
    case ChartCategoryHistogram: pSeries = new CVizoChartHistogramSeries(this, nCategory, nChartType); break;
    case ChartCategoryBubble: pSeries = new CVizoChartBubbleSeries(this, nCategory, nChartType); break;
    case ChartCategoryStock: pSeries = new CVizoChartStockSeries(this, 1); break;
    case ChartCategoryBoxPlot: pSeries = new CVizoChartBoxPlotSeries(this); break;
    case ChartCategoryLongData: pSeries = new CVizoChartLongSeries(this, 100000, 10000); break;
    case ChartCategoryHistoricalLine: {
        // As wide as the desktop: one value per pixel of a maximised chart.
        CRect rectDesktop;
        const HWND hDesktop = ::GetDesktopWindow();
        const int width = hDesktop != nullptr && ::GetWindowRect(hDesktop, &rectDesktop) && rectDesktop.Width() > 0 ? rectDesktop.Width() : 1000;
        pSeries = new CVizoChartHistoricalLineSeries(this, width, 0);
        break;
    }
    case ChartCategoryPolar: pSeries = new CVizoChartPolarSeries(this); break;
    case ChartCategoryTernary: pSeries = new CVizoChartTernarySeries(this); break;
    case ChartCategorySurface3D: pSeries = new CVizoChartSurfaceSeries(this); break;
    // Categories outside 0 to 29 come here too and are built as ChartCategoryDefault, so an
    // unknown number still gives a series.
    default:
        // The other kinds grow from the base series as they are built.
        pSeries = new CVizoChartSeries(this, nCategory < 0 || nCategory > 29 ? ChartCategoryDefault : nCategory, nChartType);
        break;
    }
    const VIZOChartDataLabelSettings& labels = m_DefaultDataLabelOptions;
    pSeries->ShowDataLabels(labels.m_bShow);
    if (labels.m_bShow) {
        pSeries->SetDataLabelDrawBox(labels.m_bDrawBox);
        pSeries->SetDataLabelDrawConnector(labels.m_bDrawConnector);
        if (labels.m_dblAngle != -1) pSeries->SetDataLabelAngle(labels.m_dblAngle);
    }
    if (nCategory != ChartCategoryTernary)
        pSeries->SetMarkerOptions(m_DefaultMarkerOptions.nShape, m_DefaultMarkerOptions.bShow, m_DefaultMarkerOptions.nSize);
    return pSeries;
}

// Puts the series in a slot, where the chart owns it. A negative index takes the first null slot
// or else appends: with slots {S, null, S} the series goes to 1, with {S, S} to 2.
int CVizoChartVisualObject::AddSeries(CVizoChartSeries* pSeries, int nIndex)
{
    if (pSeries == nullptr) return -1;
    pSeries->SetChart(this);
    pSeries->SetOwner(this);
    if (pSeries->GetAxis(0) == nullptr) pSeries->SetDefaultAxes(TRUE);
    if (nIndex < 0) {
        nIndex = GetDataCount();
        for (int i = 0; i < GetDataCount(); i++)
            if (m_arData[static_cast<size_t>(i)] == nullptr) {
                nIndex = i;
                break;
            }
    }
    if (nIndex >= GetDataCount()) m_arData.resize(static_cast<size_t>(nIndex) + 1, nullptr);
    CVizoVisualDataObject*& slot = m_arData[static_cast<size_t>(nIndex)];
    // The series being replaced is deleted, but adding a series again at its own slot must not
    // destroy it.
    if (slot != nullptr && slot != pSeries) delete slot;
    slot = pSeries;
    // A series that colours each point takes a run of indexes, so the whole chart is renumbered.
    // Any other takes the next free index: with m_nNextColorIndex at 3 it gets 3, and 4 is next.
    if (pSeries->IsColorEachPoint()) {
        UpdateSeriesColorIndexes(FALSE);
    } else {
        pSeries->SetColorIndex(m_nNextColorIndex < 0 ? 0 : m_nNextColorIndex);
        m_nNextColorIndex = pSeries->GetColorIndex() + 1;
    }
    if (pSeries->GetCurveType() == -1) pSeries->SetCurveType(m_nDefaultCurveType);
    return nIndex;
}

CVizoChartSeries* CVizoChartVisualObject::GetSeriesAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetDataCount()) return nullptr;
    // The cast gives null both for an empty slot and for a data object that isn't a chart series.
    return dynamic_cast<CVizoChartSeries*>(m_arData[static_cast<size_t>(nIndex)]);
}

// Finds the series or makes one from the chart's current category. On a chart without series,
// index 0 is created even when bCreate is FALSE, while GetSeries(1, FALSE) gives null. With
// bCreate, an index past the end leaves null slots before it.
CVizoChartSeries* CVizoChartVisualObject::GetSeries(int nIndex, BOOL bCreate)
{
    if (nIndex < 0) return nullptr;
    CVizoChartSeries* pSeries = GetSeriesAt(nIndex);
    if (pSeries != nullptr) return pSeries;
    if (bCreate || (GetSeriesCount(FALSE) == 0 && nIndex == 0)) {
        pSeries = CreateSeries(m_nCategory, m_nChartType);
        if (pSeries == nullptr) return nullptr;
        AddSeries(pSeries, nIndex);
    }
    return pSeries;
}

int CVizoChartVisualObject::GetSeriesCount(BOOL bIncludeEmptySlots) const
{
    if (bIncludeEmptySlots) return GetDataCount();
    int count = 0;
    for (int i = 0; i < GetDataCount(); i++)
        if (GetSeriesAt(i) != nullptr) count++;
    return count;
}

// With bVisibleOnly the result is the rank among visible series, not the slot. For slots {hidden,
// null, p} a visible p gives 0 with the flag and 2 without; a hidden p gives -1 with it.
int CVizoChartVisualObject::FindSeriesIndex(const CVizoChartSeries* pSeries, BOOL bVisibleOnly) const
{
    int visible = 0;
    for (int i = 0; i < GetDataCount(); i++) {
        const CVizoChartSeries* p = GetSeriesAt(i);
        if (p == pSeries && p != nullptr) return bVisibleOnly ? (p->IsVisible() ? visible : -1) : i;
        if (p != nullptr && p->IsVisible()) visible++;
    }
    return -1;
}

// An index of -1 deletes all series, a valid one deletes that series. With bRemoveSlot the later
// series move down by one slot; otherwise a null stays and their indexes hold.
void CVizoChartVisualObject::CleanUpSeries(int nIndex, BOOL bRemoveSlot)
{
    if (nIndex == -1) {
        for (CVizoVisualDataObject* p : m_arData) delete p;
        m_arData.clear();
        m_nNextColorIndex = 0;
    } else if (nIndex >= 0 && nIndex < GetDataCount()) {
        // Has to run before the delete, as it is handed the series itself.
        ForgetFormulaInput(GetSeriesAt(nIndex));
        delete m_arData[static_cast<size_t>(nIndex)];
        if (bRemoveSlot)
            m_arData.erase(m_arData.begin() + nIndex);
        else
            m_arData[static_cast<size_t>(nIndex)] = nullptr;
    } else {
        return;
    }
    ResetAxesState();
    // Legends listing a deleted series must not draw it again.
    UpdateLegends();
}

void CVizoChartVisualObject::RecalcSeries()
{
    for (int i = 0; i < GetDataCount(); i++)
        if (CVizoChartSeries* pSeries = GetSeriesAt(i)) pSeries->RecalcMinMaxValues();
}

// Numbers the colours from scratch across all series. A plain series, one that colours each of its
// 3 points and another plain one get 0, then 1 with points 1 to 3, then 4, and the next free index
// is 5.
int CVizoChartVisualObject::UpdateSeriesColorIndexes(BOOL bRedraw)
{
    int running = 0;
    m_bRenumberingColors = TRUE;
    // A snapshot of what the numbering depends on. OnSeriesPointAppended compares the chart
    // against it to see whether the short path holds. Null slots keep a blank entry.
    m_arColorLayout.assign(static_cast<size_t>(std::max(GetDataCount(), 0)), ColorLayoutEntry());
    for (int i = 0; i < GetDataCount(); i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr) continue;
        m_arColorLayout[static_cast<size_t>(i)] = {pSeries, pSeries->GetDataPointCount(), pSeries->IsColorEachPoint(), pSeries->IsPercentSeries()};
        pSeries->SetColorIndex(running);
        if (pSeries->IsColorEachPoint()) {
            const int points = pSeries->GetDataPointCount();
            for (int k = 0; k < points; k++) pSeries->SetDataPointColorIndex(k, running++);
            if (points == 0) running++;
        } else {
            running++;
        }
        // Colours start again at 0 after a percent series; when it is the last one, the next free
        // index is 0 too.
        if (pSeries->IsPercentSeries()) running = 0;
    }
    m_nNextColorIndex = running;
    m_bRenumberingColors = FALSE;
    if (bRedraw) Redraw();
    return GetDataCount();
}

void CVizoChartVisualObject::OnSeriesPointAppended(CVizoChartSeries* pSeries, int nIndex)
{
    // Incremental only when nothing but this append changed since the last
    // full renumbering; anything else (bulk adds, removals, moves, new
    // series, indexes set from outside) takes the full walk.
    const int n = GetDataCount();
    int s = -1;
    // Fails for a point inserted before the end, since the points behind it would need new
    // indexes.
    BOOL bSame = pSeries != nullptr && static_cast<int>(m_arColorLayout.size()) == n && nIndex == pSeries->GetDataPointCount() - 1;
    for (int i = 0; bSame && i < n; i++) {
        const CVizoChartSeries* p = GetSeriesAt(i);
        const ColorLayoutEntry& e = m_arColorLayout[static_cast<size_t>(i)];
        if (p != e.pSeries) bSame = FALSE;
        if (p == nullptr || !bSame) continue;
        if (p == pSeries) s = i;
        // The snapshot was taken before the append, so the grown series is counted without its new
        // point: 4 points now must match 3 then.
        const int points = p->GetDataPointCount() - (p == pSeries ? 1 : 0);
        if (points != e.nPoints || p->IsColorEachPoint() != e.bEachPoint || p->IsPercentSeries() != e.bPercent) bSame = FALSE;
    }
    if (!bSame || s < 0 || !pSeries->IsColorEachPoint()) {
        UpdateSeriesColorIndexes(FALSE);
        return;
    }
    m_bRenumberingColors = TRUE;
    // Keeps the snapshot in step, so the next append can take the short path again. The other
    // entries hold no colour indexes and stay valid though those series are shifted.
    m_arColorLayout[static_cast<size_t>(s)].nPoints = nIndex + 1;
    // Point k has the series index plus k: with the series at 5, the point at 3 gets 8.
    pSeries->SetDataPointColorIndex(nIndex, pSeries->GetColorIndex() + nIndex);
    // The first point takes the slot an empty series already held; every
    // later one pushes the following series on by one until a percent
    // series restarts the count.
    if (nIndex > 0 && !pSeries->IsPercentSeries()) {
        // Say the series held 0 to 2 and its fourth point took 3: the series that stood at 3 moves
        // to 4, along with its points.
        BOOL bReset = FALSE;
        for (int i = s + 1; i < n && !bReset; i++) {
            CVizoChartSeries* p = GetSeriesAt(i);
            if (p == nullptr) continue;
            p->SetColorIndex(p->GetColorIndex() + 1);
            if (p->IsColorEachPoint())
                for (int k = 0; k < p->GetDataPointCount(); k++) p->SetDataPointColorIndex(k, p->GetDataPointColorIndex(k) + 1);
            // The percent series is itself moved before the walk stops, because the series behind
            // it count from 0 again.
            bReset = p->IsPercentSeries();
        }
        // When a percent series further on has restarted the count, the next free index depends on
        // what follows that series and stays put.
        if (!bReset) m_nNextColorIndex++;
    }
    m_bRenumberingColors = FALSE;
}

int CVizoChartVisualObject::GetVisibleSeriesCount() const
{
    int count = 0;
    for (int i = 0; i < GetDataCount(); i++) {
        const CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries != nullptr && pSeries->IsVisible()) count++;
    }
    return count;
}

void CVizoChartVisualObject::UpdateDiagram3DDepth(double dblDepth)
{
    if (m_pDiagram3D == nullptr || !Is3D()) return;
    // Series that aren't side by side stand one behind another, and each needs its depth: 50 with
    // 3 visible series gives 150.
    if (!AreSeriesSideBySide()) dblDepth *= GetVisibleSeriesCount();
    m_pDiagram3D->SetDepth(dblDepth);
}

// The first visible series to settle the matter decides: an unstacked 3D line or area or a surface
// says FALSE, another stacked series TRUE, and the rest pass the question on. A stacked column
// ahead of an unstacked 3D line gives TRUE, a plain column ahead of it FALSE.
BOOL CVizoChartVisualObject::AreSeriesSideBySide() const
{
    if (!Is3D()) return TRUE;
    for (int i = 0; i < GetDataCount(); i++) {
        const CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        const int category = pSeries->GetChartCategory();
        const int type = pSeries->GetChartType();
        const BOOL stacked = type == CVizoChartSeries::ChartTypeStacked || type == CVizoChartSeries::ChartTypeStacked100;
        if (((category == ChartCategoryLine3D || category == ChartCategoryArea3D) && !stacked) || category == ChartCategorySurface3D)
            return FALSE;
        if (stacked) return TRUE;
    }
    // The 3D diagram's own setting decides once it exists.
    return TRUE;
}

CVizoPoint CVizoChartVisualObject::ScreenPointFromValues(const CVizoChartValueArray& values, int nPointIndex, BOOL& bEmpty,
                                                         const CVizoChartSeries* pSeries) const
{
    bEmpty = FALSE;
    if (pSeries == nullptr) return CVizoPoint();
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    const CVizoChartAxis* pY = pSeries->GetAxis(1);
    if (pX == nullptr || pY == nullptr) return CVizoPoint();
    CVizoChartValue y = values.GetValue(0);
    if (values.empty()) y.SetEmpty(TRUE);
    // Mode 0 goes on and plots the number stored in the empty cell, which is 0 in a fresh one.
    if (y.IsEmpty() && pSeries->GetEmptyValueMode() != 0) {
        bEmpty = TRUE;
        return CVizoPoint();
    }
    const CVizoChartValue xCell = values.GetValue(1);
    // Points without an x value count from 1, so point 0 stands at 1. Index mode, next, counts
    // from 0 and overrides even a given x.
    double x = xCell.IsEmpty() ? nPointIndex + 1 : xCell.GetValue();
    if (pX->IsIndexMode()) x = nPointIndex;
    double yValue = y.GetValue();
    // Holds the value within bounds that are fixed: with a fixed maximum of 100, a 3D value of 130
    // is drawn at 100. A bound that isn't fixed doesn't limit it.
    if (Is3D() && pY->m_bClampValues3D) {
        if (pY->IsFixedMinimum() && yValue < pY->GetMinDisplayedValue()) yValue = pY->GetMinDisplayedValue();
        if (pY->IsFixedMaximum() && yValue > pY->GetMaxDisplayedValue()) yValue = pY->GetMaxDisplayedValue();
    }
    const double xScreen = pX->ValueToScreen(x);
    const double yScreen = pY->ValueToScreen(yValue);
    // ValueToScreen gives one coordinate along its axis; when X stands upright, as for horizontal
    // bars, the two trade places.
    CVizoPoint pt = pX->IsVertical() ? CVizoPoint(yScreen, xScreen) : CVizoPoint(xScreen, yScreen);
    const CVizoChartAxis* pZ = pSeries->GetAxis(2);
    if (Is3D() && pZ != nullptr) {
        const CVizoChartValue z = values.GetValue(2);
        double zValue;
        if (!z.IsEmpty()) {
            zValue = z.GetValue();
        } else {
            const int type = pSeries->GetChartType();
            const BOOL stacked = type == CVizoChartSeries::ChartTypeStacked || type == CVizoChartSeries::ChartTypeStacked100;
            // Without a z value the series stands at its slot plus 1, so slot 2 gives 3. Stacked
            // series that aren't side by side use their group id instead, so those with the same
            // id share one depth.
            zValue = (AreSeriesSideBySide() || !stacked ? FindSeriesIndex(pSeries, FALSE) : pSeries->m_nGroupID) + 1;
        }
        pt.z = pZ->ValueToScreen(zValue);
    }
    return pt;
}

// Axes

CVizoChartAxis* CVizoChartVisualObject::GetChartAxis(int nID) const
{
    if (nID < 0 || nID >= GetAxisCount()) return nullptr;
    return m_arAxes[static_cast<size_t>(nID)];
}

CVizoChartAxis* CVizoChartVisualObject::GetPrimaryAxis(BOOL bHorizontal) const
{
    CVizoChartAxis* pX = GetChartAxis(2);
    CVizoChartAxis* pY = GetChartAxis(0);
    // Both sides are reduced to 0 or 1 before they are compared, so a nonzero flag other than 1
    // works too. With horizontal bars X stands upright, and asking for the horizontal axis gives
    // Y.
    if (pX != nullptr && !pX->IsVertical() == !!bHorizontal) return pX;
    return pY;
}

CVizoChartAxis* CVizoChartVisualObject::GetSecondaryAxis(BOOL bHorizontal) const
{
    CVizoChartAxis* pX = GetChartAxis(3);
    CVizoChartAxis* pY = GetChartAxis(1);
    if (pX != nullptr && !pX->IsVertical() == !!bHorizontal) return pX;
    return pY;
}

// Ids up to 10 are kept for the built-in axes, so the null slot 5 is never handed out. The first
// null slot above 10 is reused; otherwise the id after the largest is taken, at least 11.
int CVizoChartVisualObject::GetNextAxisID() const
{
    if (m_arAxes.empty()) return 11;
    int largest = -1;
    for (int i = 0; i < GetAxisCount(); i++) {
        if (m_arAxes[static_cast<size_t>(i)] == nullptr) {
            if (i > 10) return i;
            continue;
        }
        largest = std::max(largest, m_arAxes[static_cast<size_t>(i)]->GetAxisID());
    }
    return std::max(largest + 1, 11);
}

// Stores the axis at the slot of its id, where the chart owns it from then on; a different axis
// already there is deleted. An id of -1 asks for the next free one.
int CVizoChartVisualObject::AddChartAxis(CVizoChartAxis* pAxis)
{
    if (pAxis == nullptr) return -1;
    if (pAxis->GetAxisID() == -1) pAxis->SetAxisID(GetNextAxisID());
    pAxis->SetThumbnailMode(m_bThumbnailMode);
    const int id = pAxis->GetAxisID();
    if (id >= GetAxisCount()) m_arAxes.resize(static_cast<size_t>(id) + 1, nullptr);
    CVizoChartAxis*& slot = m_arAxes[static_cast<size_t>(id)];
    if (slot != nullptr && slot != pAxis) delete slot;
    slot = pAxis;
    return id;
}

void CVizoChartVisualObject::ShowAxis(int nID, BOOL bShow, BOOL bAlwaysShow)
{
    CVizoChartAxis* pAxis = GetChartAxis(nID);
    if (pAxis == nullptr) return;
    pAxis->m_bShowAxis = bShow;
    pAxis->m_bShowAlways = bAlwaysShow;
    SetDirty(TRUE, FALSE);
}

void CVizoChartVisualObject::SwapAxesDirection(BOOL)
{
    for (int i = 0; i < GetAxisCount(); i++) {
        CVizoChartAxis* pAxis = m_arAxes[static_cast<size_t>(i)];
        if (pAxis == nullptr) continue;
        // A 3D chart swaps just the axes with ids 0, 2 and 4, its primary Y, X and Z.
        if (Is3D() && i != 0 && i != 2 && i != 4) continue;
        pAxis->SwapDirection();
    }
}

void CVizoChartVisualObject::ResetAxesState()
{
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->ResetState();
}

void CVizoChartVisualObject::ResetAxesRanges(BOOL bRecalcAndRedraw, BOOL bZoomedOnly)
{
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr || (bZoomedOnly && !(pAxis->m_bZoomEnabled && pAxis->m_bZoomSaved))) continue;
        pAxis->ResetFixedRange();
    }
    SetDirty(TRUE, FALSE);
    if (bRecalcAndRedraw) {
        m_bRecalcValueArraySeries = FALSE;
        RecalcSeries();
        m_bRecalcValueArraySeries = TRUE;
        Redraw();
    }
}

void CVizoChartVisualObject::UpdateAxesDataRanges()
{
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis != nullptr && pAxis->m_dblDataMin > pAxis->m_dblDataMax) std::swap(pAxis->m_dblDataMin, pAxis->m_dblDataMax);
    }
}

// Category

void CVizoChartVisualObject::SetChartType(int nCategory, int nChartType, BOOL bRedraw, BOOL bResetAxes)
{
    if (nCategory < 0 || nCategory > 29) nCategory = ChartCategoryDefault;
    if (nCategory == m_nCategory && nChartType == m_nChartType) return;
    // One series that can't change vetoes the whole call. The test comes before any member is
    // written, so a refusal leaves the chart as it was.
    for (int i = 0; i < GetDataCount(); i++) {
        const CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries != nullptr && !pSeries->CanChangeCategory(nCategory)) return;
    }
    const int nOld = m_nCategory;
    m_nCategory = nCategory;
    m_nChartType = nChartType;
    m_nNextColorIndex = 0;
    if (bResetAxes) ResetAxesRanges(FALSE, FALSE);
    if (nCategory != ChartCategoryLongData) {
        // A series may be replaced by one of another class: read the slot again.
        for (int i = 0; i < GetDataCount(); i++)
            if (CVizoChartSeries* pSeries = GetSeriesAt(i)) pSeries->SetChartType(nCategory, nChartType, FALSE, FALSE);
    }
    // Horizontal bars stand the X axes upright, with series or without.
    if (IsCategoryHorizontalBar(nOld) != IsCategoryHorizontalBar(nCategory) &&
        (GetChartAxis(2) == nullptr || !GetChartAxis(2)->IsVertical() == !!IsCategoryHorizontalBar(nCategory))) {
        // Reached when axis 2 is missing or doesn't yet stand as the new category needs, as after
        // a change from columns to bars with X still level. The X pair is turned one way and the Y
        // pair the other.
        const BOOL bXVertical = IsCategoryHorizontalBar(nCategory);
        for (int id : {2, 3})
            if (CVizoChartAxis* p = GetChartAxis(id)) p->SetVertical(bXVertical);
        for (int id : {0, 1})
            if (CVizoChartAxis* p = GetChartAxis(id)) p->SetVertical(!bXVertical);
    }
    // Has to follow the conversion, since a series replaced there would otherwise leave its old
    // pointer in the colour layout.
    UpdateSeriesColorIndexes(FALSE);
    if (nCategory != ChartCategoryStock) {
        m_bRecalcValueArraySeries = FALSE;
        RecalcSeries();
        m_bRecalcValueArraySeries = TRUE;
    }
    if (bRedraw) SetDirty(TRUE, TRUE);
}

// Thumbnail

void CVizoChartVisualObject::SetThumbnailMode(BOOL bThumbnail, DWORD dwFlags)
{
    m_bThumbnailMode = bThumbnail;
    m_dwThumbnailFlags = dwFlags;
    m_formatTitle.SetThumbnailMode(bThumbnail);
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->SetThumbnailMode(bThumbnail);
    SetDirty(TRUE, FALSE);
}

// Colour themes

BOOL CVizoChartVisualObject::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (nTheme < 0 || nTheme >= GetColorThemeCount()) return FALSE;
    if (nTheme != m_nColorTheme) {
        // In edit mode the working colours are written back to the old theme first, since the next
        // step rebuilds them.
        if (IsEditMode()) SaveColorTheme();
        m_Colors.Build(m_Colors.GetThemeType());
        // Laid over freshly built colours with bSkipEmptySource set, so that brushes the theme
        // leaves empty keep the built ones.
        m_Colors.CopyBrushes(m_arColorThemes[static_cast<size_t>(nTheme)], TRUE, FALSE);
        m_nColorTheme = nTheme;
    }
    if (bRedraw) Redraw();
    return TRUE;
}

int CVizoChartVisualObject::AddColorTheme(int nCopyFrom)
{
    // The first call on an empty list makes a default theme at 0 and its copy at 1, and returns 1.
    if (m_arColorThemes.empty()) m_arColorThemes.push_back(CVizoChartColorScheme(0));
    if (nCopyFrom < 0 || nCopyFrom >= GetColorThemeCount()) nCopyFrom = 0;
    const CVizoChartThemeColors copy = m_arColorThemes[static_cast<size_t>(nCopyFrom)];
    m_arColorThemes.push_back(copy);
    return GetColorThemeCount() - 1;
}

BOOL CVizoChartVisualObject::RemoveColorTheme(int nTheme)
{
    if (nTheme < 0 || nTheme >= GetColorThemeCount() || nTheme == m_nColorTheme) return FALSE;
    m_arColorThemes.erase(m_arColorThemes.begin() + nTheme);
    // Keeps the same theme selected: with 3 in use, removing 1 makes it 2.
    if (m_nColorTheme > nTheme) m_nColorTheme--;
    return TRUE;
}

// Writes the working colours back to the theme in use, with bSkipEmptyTarget set so that brushes
// left empty in the theme stay empty.
void CVizoChartVisualObject::SaveColorTheme()
{
    if (m_nColorTheme >= 0 && m_nColorTheme < GetColorThemeCount())
        m_arColorThemes[static_cast<size_t>(m_nColorTheme)].CopyBrushes(m_Colors, FALSE, TRUE);
}

void CVizoChartVisualObject::SetColorThemeCount(int nCount)
{
    if (nCount <= 0 || nCount == GetColorThemeCount()) return;
    const CVizoChartColorScheme defaults(0);
    // Shrinking drops themes from the end and leaves m_nColorTheme as it is; SaveColorTheme and
    // ApplyColorTheme test that index against the count before they use it.
    m_arColorThemes.resize(static_cast<size_t>(nCount), defaults);
}

void CVizoChartVisualObject::DeleteDiagram3D()
{
    if (!m_bOwnsDiagram3D) return;
    delete m_pDiagram3D;
    m_pDiagram3D = nullptr;
}

// Prefers the renderer of a visible surface series that has levels, and falls back to the first
// surface renderer found among the visible series. The result is null when there is neither.
CVizoSurfaceChart3DImpl* CVizoChartVisualObject::GetSurfaceRenderer() const
{
    CVizoSurfaceChart3DImpl* pFirst = nullptr;
    for (int i = 0; i < GetDataCount(); i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        auto* pImpl = dynamic_cast<CVizoSurfaceChart3DImpl*>(pSeries->GetRenderer());
        if (pImpl == nullptr) continue;
        const auto* pSurface = dynamic_cast<const CVizoChartSurfaceSeries*>(pSeries);
        if (pSurface != nullptr && pSurface->GetLevelCount() > 0) return pImpl;
        if (pFirst == nullptr) pFirst = pImpl;
    }
    return pFirst;
}

void CVizoChartVisualObject::ResetSeriesShapeBrushes()
{
    for (int i = 0; i < GetDataCount(); i++)
        if (CVizoChartSeries* pSeries = GetSeriesAt(i)) pSeries->ResetShapeBrushes();
}

void CVizoChartVisualObject::ApplyColorTheme()
{
    // Solids keep pointers to the brushes of the colours being replaced.
    ResetSeriesShapeBrushes();
    UpdateLegends();
    if (!m_formatDataTable.m_bCustomInterlaceBrush) m_formatDataTable.m_brInterlace.Clear();
    // Unlike SetColorTheme, this takes over empty brushes as well and rebuilds nothing first.
    if (m_nColorTheme >= 0 && m_nColorTheme < GetColorThemeCount())
        m_Colors.CopyBrushes(m_arColorThemes[static_cast<size_t>(m_nColorTheme)], FALSE, FALSE);
}

void CVizoChartVisualObject::SetColors(int nThemeType, BOOL bVisualManager)
{
    m_Colors.m_bVisualManagerColors = bVisualManager;
    // An unknown type keeps the element brushes and has no series colours.
    m_Colors.Build(nThemeType);
    if (bVisualManager) m_Colors.ApplyElementColors(CVizoColor(), CVizoColor(), CVizoColor(), CVizoColor(), CVizoColor(), 0.04, FALSE);
    SetDirty(TRUE, FALSE);
}

void CVizoChartVisualObject::OnChangeVisualManager()
{
    if (!m_Colors.m_bVisualManagerColors) return;
    m_Colors.ApplyElementColors(CVizoColor(), CVizoColor(), CVizoColor(), CVizoColor(), CVizoColor(), 0.04, FALSE);
    SetDirty(TRUE, TRUE);
}


COLORREF CVizoChartVisualObject::GetColor(const CVizoPoint&, int nKind)
{
    switch (nKind) {
    case 1: return static_cast<COLORREF>(m_Colors.Brush(CVizoChartThemeColors::PlotFill).GetColor());
    case 2: return static_cast<COLORREF>(m_Colors.Brush(CVizoChartThemeColors::ReportedText).GetColor());
    case 3: return static_cast<COLORREF>(m_Colors.Brush(CVizoChartThemeColors::PlotLine).GetColor());
    default: return static_cast<COLORREF>(-1);
    }
}

void CVizoChartVisualObject::OnScaleRatioChanged(const CVizoSize&)
{
    const CVizoSize& ratio = GetScaleRatio();
    m_formatTitle.SetScaleRatio(ratio);
    m_formatLegendArea.SetScaleRatio(ratio);
    m_formatPlotArea.SetScaleRatio(ratio);
    m_formatChartArea.SetScaleRatio(ratio);
    m_formatDataTable.SetScaleRatio(ratio);
    for (int i = 0; i < GetDataCount(); i++)
        if (CVizoChartSeries* pSeries = GetSeriesAt(i)) pSeries->SetScaleRatio(ratio);
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->SetScaleRatio(ratio);
    SetDirty(TRUE, FALSE);
}

CVizoSize CVizoChartVisualObject::CalcAxisLabelSize(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis, const CString& strText)
{
    if (pGM == nullptr || pAxis == nullptr || strText.IsEmpty()) return CVizoSize();
    return pGM->GetTextSize(strText, pAxis->m_fmtLabels.m_textFormat);
}

CVizoSize CVizoChartVisualObject::CalcAxisNameSize(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis)
{
    if (pAxis == nullptr || !pAxis->m_bShowName) return CVizoSize();
    if (pAxis->m_bThumbnail && !(m_dwThumbnailFlags & ThumbnailAxisNames)) return CVizoSize();
    // A level axis gets no room for its name while a data table area exists.
    if (!pAxis->IsVertical() && !m_rectDataTableArea.IsRectNull()) return CVizoSize();
    if (pGM == nullptr) return CVizoSize();
    // A level name with word wrap is measured at the plot width, so the plot area must be known by
    // now. Other names are measured with a width of 0.
    const double wrap = !pAxis->IsVertical() && pAxis->m_fmtName.m_textFormat.IsWordWrap() ? m_rectPlotArea.Width() : 0.0;
    CVizoSize size = pGM->GetTextSize(pAxis->m_strName, pAxis->m_fmtName.m_textFormat, wrap);
    // Padding counts on both sides and is scaled: 4 at a ratio of 1.5 adds 12.
    size.cx += 2 * pAxis->m_fmtName.m_sizePadding.cx * pAxis->m_fmtName.m_sizeScaleRatio.cx;
    size.cy += 2 * pAxis->m_fmtName.m_sizePadding.cy * pAxis->m_fmtName.m_sizeScaleRatio.cy;
    return size;
}

BOOL CVizoChartVisualObject::GetAxisNameAreaRect(CVizoChartAxis* pAxis, CVizoRect& rect)
{
    if (pAxis == nullptr)
        rect.SetRectEmpty();
    else
        rect = pAxis->m_rectName;
    // The answer is in rect; the return value is FALSE whether or not there is an axis.
    return FALSE;
}
