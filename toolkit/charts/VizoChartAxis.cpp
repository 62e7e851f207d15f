// Axis model: kinds, defaults, reset, visibility and splitting.
#include "VizoChartAxis.h"

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGlobalUtils.h"
#include "VizoStaticNames.h"

// Sets up an axis and keeps its state: defaults, the reset of its scale, the test whether it is
// shown, and the split of one axis into two. The kind comes first, because SetKind accepts it once
// and InitDefaults derives the direction from it. Split follows that order for the axis it
// creates, then links both into a chain of neighbours that hold the percentages cut off their
// start and end. Questions about data go through the owner chart, without which the axis counts as
// not shown and cannot be split.
IMPLEMENT_DYNCREATE(CVizoChartAxis, CObject)

CVizoChartAxis::CVizoChartAxis(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : m_nAxisIndex(nAxisID), m_pOwnerChart(pChart)
{
    SetKind(nKind);
}

void CVizoChartAxis::SetKind(int nKind)
{
    // The kind is set once: m_nPlacement starts at -1, and a call after it has changed is ignored.
    if (m_nPlacement != -1) return;
    m_nPlacement = nKind;
    m_bSecondary = nKind == KindSecondaryVertical || nKind == KindSecondaryHorizontal || nKind == KindSecondaryDepth;
    m_bMajorGrid = !m_bSecondary;
    m_nCrossMode = m_bSecondary ? CrossMaximum : CrossAuto;
    // Overrides the general choice above: the primary depth axis crosses at the minimum, while the
    // secondary one keeps the maximum.
    if (nKind == KindDepth) m_nCrossMode = CrossMinimum;
}

void CVizoChartAxis::SetVertical(BOOL bVertical)
{
    if (GetDirection() == 2) return;
    m_bVerticalAxis = bVertical;
    m_fmtName.m_textFormat.SetDrawingAngle(bVertical ? 90.0 : 0.0);
}

BOOL CVizoChartAxis::Is3D() const { return m_pOwnerChart != nullptr && m_pOwnerChart->Is3D(); }

void CVizoChartAxis::InitDefaults()
{
    // Leaves m_nPlacement and the flags SetKind derived from it alone, so it can follow SetKind
    // without undoing it.
    m_bThumbnail = FALSE;
    m_bDataTableBelow = FALSE;
    m_bNoZeroBase = FALSE;
    m_bMinorGrid = FALSE;
    m_bReversed = FALSE;
    m_nMajorTickStyle = 2;
    m_nMinorTickStyle = 0;
    m_nLabelPlacement = 1;
    m_dblCrossValue = 0;
    m_dblDataMin = m_dblDataMax = 0;
    m_bFixedRange = m_bFixedMin = m_bFixedMax = FALSE;
    m_dblMajorStep = m_dblMinorStep = 0;
    m_strName = L"Axis Title";
    float size = CVizoGlobalUtils::ScaleFloatByDPI(20.0f);
    m_fmtName.m_textFormat.Create(CVizoStaticNames::Charts::FontCalibri, size, 400);
    m_dblViewMin = m_dblViewMax = 0;
    m_nMajorSteps = 0;
    m_nLabelSkipThreshold = 3;
    m_bShowAxis = TRUE;
    m_bShowAlways = FALSE;
    m_pIndexSeries = nullptr;
    m_nMajorTickLength = 6;
    m_nMinorTickLength = 3;
    m_dblLabelGap = 2.0;
    m_dblNameGapExtra = 0.0;
    m_fmtLabels.m_sizePadding = CVizoSize(2.0, 2.0);
    m_szMaxLabel = CVizoSize();
    m_rectLabels.SetRectEmpty();
    m_rectName.SetRectEmpty();
    m_bShowName = FALSE;
    m_bFromOpposite = FALSE;
    m_ptStart = m_ptEnd = CVizoPoint();
    m_nBarOverlapPercent = -1;
    m_nBarGapPercent = 150;
    m_bInterlace = FALSE;
    m_nInterlaceStep = 2;
    m_bZoomOverAxisOnly = FALSE;
    // Forgets the neighbours without unlinking them, so split links and offsets must be set after
    // this call.
    m_pSplitNext = m_pSplitPrev = nullptr;
    m_dblSplitStart = m_dblSplitEnd = 0;
    m_nSplitGap = 10;
    m_nSplitGripWidth = 3;
    // An axis whose m_nPlacement is still -1 comes out horizontal here.
    SetVertical(m_nPlacement == KindPrimaryVertical || m_nPlacement == KindSecondaryVertical);
    m_dblMaxZoomRatio = 1000.0;
    m_dblScrollMin = -DBL_MAX;
    m_dblScrollMax = DBL_MAX;
    m_bFixedMajorStep = FALSE;
    m_dblMinStep = 0;
    m_nStepPixels = 0;
    m_bIntervalMode = FALSE;
    m_nIntervalPixels = 10;
    m_nValuesPerInterval = 1;
    m_bWholeIntervals = TRUE;
    m_bIncludeLastValue = FALSE;
    m_bFixedStepCount = FALSE;
    m_nFixedStepCount = 10;
    m_bCategoryFallback = TRUE;
    m_zoomSaved = ZoomState();
    m_bZoomSaved = FALSE;
    m_bAutoUnzoom = FALSE;
    m_bZoomEnabled = m_bScrollEnabled = TRUE;
    m_rectScrollBar.SetRectEmpty();
    m_szScrollBar = CVizoSize(8.0, 16.0);
    m_bThumbHandles = FALSE;
    m_bRoundView = TRUE;
    m_bAlignToMajorStep = TRUE;
    m_bLabelSkip = TRUE;
    m_pCrossAxis = nullptr;
    m_bScaleBreaks = FALSE;
    m_dbl3DLength = 0;
    m_bInterlaceFrontWalls = m_bInterlaceBackWalls = m_bGridFrontWalls = m_bGridBackWalls = TRUE;
    m_bScaleReady = FALSE;
}

void CVizoChartAxis::ResetState()
{
    // Drops ranges, steps, the saved zoom and the interval modes; line and label formats, the
    // title, the split and the scale breaks stay.
    m_bFixedRange = m_bFixedMin = m_bFixedMax = FALSE;
    m_bClampValues3D = FALSE;
    m_bFixedMajorStep = FALSE;
    m_dblDataMin = m_dblDataMax = 0;
    m_dblMajorStep = m_dblMinorStep = 0;
    m_dblViewMin = m_dblViewMax = 0;
    m_nMajorSteps = 0;
    m_nBarOverlapPercent = 0;
    m_nBarGapPercent = 150;
    m_bDateTimeAxis = FALSE;
    m_dblMinStep = 0;
    m_strNumberFormat.Empty();
    m_bInterlace = FALSE;
    m_nInterlaceStep = 2;
    m_dblScrollMin = -DBL_MAX;
    m_dblScrollMax = DBL_MAX;
    m_dblMinValueDistance = DBL_MAX;
    m_bScaleReady = FALSE;
    m_bValuesBetweenTicks = FALSE;
    m_nCrossMode = m_bSecondary ? CrossMaximum : CrossAuto;
    m_bIntervalMode = FALSE;
    m_nIntervalPixels = 10;
    m_nValuesPerInterval = 1;
    m_bFixedStepCount = FALSE;
    m_nFixedStepCount = 10;
    m_nStepPixels = 0;
    m_pIndexSeries = nullptr;
    m_zoomSaved = ZoomState();
    m_bZoomSaved = FALSE;
    m_bAutoUnzoom = FALSE;
    m_dblMaxZoomRatio = 1000.0;
    m_bAlignToMajorStep = TRUE;
    m_bLabelSkip = TRUE;
    m_bScrollBarAlways = FALSE;
    m_bZoomOverAxisOnly = FALSE;
}

BOOL CVizoChartAxis::IsShown() const
{
    // A switched-off axis stays hidden even with m_bShowAlways, which only replaces the search for
    // data.
    if (!m_bShowAxis || m_pOwnerChart == nullptr) return FALSE;
    if (m_bShowAlways) return TRUE;
    return HasSeriesData();
}

BOOL CVizoChartAxis::HasSeriesData() const
{
    if (m_pOwnerChart == nullptr) return FALSE;
    const int count = m_pOwnerChart->GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        const CVizoChartSeries* pSeries = m_pOwnerChart->GetSeriesAt(i);
        // A formula's curve is data too, though the series holds no points.
        if (pSeries != nullptr && pSeries->IsVisible() && (pSeries->GetDataPointCount() > 0 || pSeries->HasOwnCurve()) &&
            pSeries->IsPlottedOnAxis(this))
            return TRUE;
    }
    return FALSE;
}

BOOL CVizoChartAxis::SetScaleRatio(const CVizoSize& ratio, BOOL)
{
    m_fmtName.SetScaleRatio(ratio);
    m_fmtLabels.SetScaleRatio(ratio);
    m_fmtAxisLine.m_sizeScaleRatio = ratio;
    m_fmtMajorGrid.m_sizeScaleRatio = ratio;
    m_fmtMinorGrid.m_sizeScaleRatio = ratio;
    return TRUE;
}

void CVizoChartAxis::SetThumbnailMode(BOOL bThumbnail)
{
    m_bThumbnail = bThumbnail;
    m_fmtLabels.SetThumbnailMode(bThumbnail);
    // Leaving thumbnail mode restores the padding of InitDefaults, not one set by a caller.
    m_fmtLabels.m_sizePadding = bThumbnail ? CVizoSize(2.0, 0.0) : CVizoSize(2.0, 2.0);
    m_fmtName.SetThumbnailMode(bThumbnail);
}

double CVizoChartAxis::GetScaleRatioAlong() const
{
    if (m_pOwnerChart == nullptr) return 1.0;
    const CVizoSize& ratio = m_pOwnerChart->GetScaleRatio();
    return IsVertical() ? ratio.cy : ratio.cx;
}

CVizoChartAxis* CVizoChartAxis::Split(double dblPercent, int nGap, CRuntimeClass* pClass, BOOL bAfter)
{
    if (m_pOwnerChart == nullptr) return nullptr;
    dblPercent = dblPercent < 1 ? 1 : (dblPercent > 99 ? 99 : dblPercent);
    m_nSplitGap = nGap;

    CRuntimeClass* pRuntime = pClass != nullptr ? pClass : GetRuntimeClass();
    CObject* pObject = pRuntime->CreateObject();
    CVizoChartAxis* pNew = dynamic_cast<CVizoChartAxis*>(pObject);
    // An object that is not an axis is deleted, and the split ends before the chart or the
    // neighbours are touched.
    if (pNew == nullptr) {
        delete pObject;
        return nullptr;
    }
    // Chart and kind go in before InitDefaults, which reads the kind; offsets and links follow it,
    // because it clears them.
    pNew->m_pOwnerChart = m_pOwnerChart;
    pNew->SetKind(m_nPlacement);
    pNew->m_nAxisIndex = m_pOwnerChart->GetNextAxisID();
    pNew->InitDefaults();
    m_pOwnerChart->AddChartAxis(pNew);

    // s and e are the percentages already cut off this axis, and c is the length of the first of
    // the two pieces. With s = 20, e = 0 and 25 percent, covered is 80 and c is 60.
    const double s = m_dblSplitStart;
    const double e = m_dblSplitEnd;
    const double covered = 100 - (s + e);
    const double c = covered * (100 - dblPercent) / 100;
    // The new axis takes dblPercent of the stretch. In the example this axis then runs from 20 to
    // 80 and the new one from 80 to 100.
    if (bAfter) {
        pNew->m_dblSplitEnd = e;
        pNew->m_nSplitGap = nGap;
        pNew->m_dblSplitStart = s + c;
        m_dblSplitEnd = 100 - c - s;
        pNew->m_pSplitNext = m_pSplitNext;
        // The old neighbour is pointed at the new axis before m_pSplitNext is overwritten, or the
        // chain would lose it.
        if (m_pSplitNext != nullptr) m_pSplitNext->m_pSplitPrev = pNew;
        m_pSplitNext = pNew;
        pNew->m_pSplitPrev = this;
    } else {
        // Here this axis keeps dblPercent instead. An unsplit axis split at 30 gives c = 70, so
        // the new one ends at 70, where this one now starts.
        m_dblSplitStart = s + c;
        pNew->m_nSplitGap = nGap;
        pNew->m_dblSplitEnd = 100 - (s + c);
        pNew->m_pSplitPrev = m_pSplitPrev;
        if (m_pSplitPrev != nullptr) m_pSplitPrev->m_pSplitNext = pNew;
        m_pSplitPrev = pNew;
        pNew->m_pSplitNext = this;
    }
    return pNew;
}
