/*
 * Passes the runtime classes of the chart object, its axes, legend parts, series and renderers to
 * AfxRegisterClass, then loads the shared rotation cursor. The work is one straight run through
 * local arrays, grouped by kind, with no result and no failure report. RUNTIME_CLASS needs the
 * full declaration of its class, which is why so many headers are included here. A new chart class
 * that must be found by name needs both its header above and an entry in one of the arrays.
 */
#include "VizoChartStartUp.h"

#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartAxisZ.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartVisualObject.h"

#include "VizoChartLegendCell.h"
#include "VizoChartLineSeries.h"
#include "VizoChartLegendEntry.h"
#include "VizoChartLegendVisualObject.h"
#include "VizoChartVirtualFormula.h"

#include "VizoAreaChart3DImpl.h"
#include "VizoBarChart3DImpl.h"
#include "VizoChartShape3DWall.h"
#include "VizoLineChart3DImpl.h"
#include "VizoSurfaceChart3DImpl.h"
#include "VizoAreaChartImpl.h"
#include "VizoChartAreaSeries.h"
#include "VizoChartBarSeries.h"
#include "VizoChartBubbleSeries.h"
#include "VizoChartErrorBarsSeries.h"
#include "VizoChartHistogramSeries.h"
#include "VizoBubbleChartImpl.h"
#include "VizoHistogramChartImpl.h"
#include "VizoLineChartImpl.h"
#include "VizoBoxPlotChartImpl.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartDoughnutSeries.h"
#include "VizoChartFunnelSeries.h"
#include "VizoChartHistoricalLineSeries.h"
#include "VizoChartPolarSeries.h"
#include "VizoChartStockSeries.h"
#include "VizoChartSurfaceSeries.h"
#include "VizoChartTernarySeries.h"
#include "VizoDoughnutChartImpl.h"
#include "VizoFunnelChartImpl.h"
#include "VizoLongDataChartImpl.h"
#include "VizoPolarChartImpl.h"
#include "VizoStockChartImpl.h"
#include "VizoTorusChartImpl.h"
#include "Resources.h"
#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "toolkit_resource.h"

// Call this before the first chart is built by class name. A second call would hand the same
// classes to AfxRegisterClass again, while the cursor is guarded by its own null test.
void VIZOChartStartUp()
{
    // RUNTIME_CLASS yields the address of a static structure, so filling the array creates no
    // chart object and the pointers stay valid after this local array is gone. Base classes such
    // as CVizoChartAxis are listed beside their derived ones, because naming a derived class does
    // not register its base.
    CRuntimeClass* classes[] = {RUNTIME_CLASS(CVizoChartVisualObject), RUNTIME_CLASS(CVizoChartAxis),      RUNTIME_CLASS(CVizoChartAxisX),
                                RUNTIME_CLASS(CVizoChartAxisY),         RUNTIME_CLASS(CVizoChartAxisZ),     RUNTIME_CLASS(CVizoChartAxisPolarX),
                                RUNTIME_CLASS(CVizoChartAxisPolarY),    RUNTIME_CLASS(CVizoChartTernaryAxis)};
    for (CRuntimeClass* pClass : classes) AfxRegisterClass(pClass);
    CRuntimeClass* legendAndFormulas[] = {RUNTIME_CLASS(CVizoChartLegendVisualObject), RUNTIME_CLASS(CVizoChartLegendEntry),
                                          RUNTIME_CLASS(CVizoChartLegendCell), RUNTIME_CLASS(CVizoChartTrendFormula),
                                          RUNTIME_CLASS(CVizoChartVirtualFormula)};
    for (CRuntimeClass* pClass : legendAndFormulas) AfxRegisterClass(pClass);
    CRuntimeClass* seriesKinds[] = {RUNTIME_CLASS(CVizoChartSeries), RUNTIME_CLASS(CVizoChartLineSeries)};
    for (CRuntimeClass* pClass : seriesKinds) AfxRegisterClass(pClass);
    // The 3D solids are listed with the 3D renderers. The flat renderers follow in an array of
    // their own.
    CRuntimeClass* solidsAndRenderers3D[] = {RUNTIME_CLASS(CVizoChartShape3DCube), RUNTIME_CLASS(CVizoChartShape3DWall),
                                             RUNTIME_CLASS(CVizoBarChart3DImpl),   RUNTIME_CLASS(CVizoLineChart3DImpl),
                                             RUNTIME_CLASS(CVizoAreaChart3DImpl),  RUNTIME_CLASS(CVizoSurfaceChart3DImpl)};
    for (CRuntimeClass* pClass : solidsAndRenderers3D) AfxRegisterClass(pClass);
    CRuntimeClass* renderers[] = {RUNTIME_CLASS(CVizoLineChartImpl), RUNTIME_CLASS(CVizoAreaChartImpl), RUNTIME_CLASS(CVizoBarChartImpl),
                                  RUNTIME_CLASS(CVizoHistogramChartImpl), RUNTIME_CLASS(CVizoBubbleChartImpl)};
    for (CRuntimeClass* pClass : renderers) AfxRegisterClass(pClass);
    CRuntimeClass* barAndAreaKinds[] = {RUNTIME_CLASS(CVizoChartAreaSeries), RUNTIME_CLASS(CVizoChartBarSeries),
                                        RUNTIME_CLASS(CVizoChartHistogramSeries), RUNTIME_CLASS(CVizoChartBubbleSeries),
                                        RUNTIME_CLASS(CVizoChartErrorBarsSeries)};
    for (CRuntimeClass* pClass : barAndAreaKinds) AfxRegisterClass(pClass);
    // Series and renderers are mixed here. A chart kind needs both entries if both are to be found
    // by name: CVizoChartFunnelSeries, for example, is matched by CVizoFunnelChartImpl at the end
    // of the list.
    CRuntimeClass* otherKinds[] = {
        RUNTIME_CLASS(CVizoBaseChartMultiSeries), RUNTIME_CLASS(CVizoBaseChartStockSeries), RUNTIME_CLASS(CVizoChartStockSeries),
        RUNTIME_CLASS(CVizoChartBoxPlotSeries),   RUNTIME_CLASS(CVizoChartLongSeries),      RUNTIME_CLASS(CVizoChartHistoricalLineSeries),
        RUNTIME_CLASS(CVizoChartPolarSeries),     RUNTIME_CLASS(CVizoChartTernarySeries),   RUNTIME_CLASS(CVizoChartSurfaceSeries),
        RUNTIME_CLASS(CVizoChartPercentSeries),   RUNTIME_CLASS(CVizoChartPieSeries),       RUNTIME_CLASS(CVizoChartDoughnutSeries),
        RUNTIME_CLASS(CVizoChartPyramidSeries),   RUNTIME_CLASS(CVizoChartFunnelSeries),    RUNTIME_CLASS(CVizoStockChartImpl),
        RUNTIME_CLASS(CVizoBoxPlotChartImpl),     RUNTIME_CLASS(CVizoLongDataChartImpl),    RUNTIME_CLASS(CVizoPolarChartImpl),
        RUNTIME_CLASS(CVizoPercentChartImpl),     RUNTIME_CLASS(CVizoPieChartImpl),         RUNTIME_CLASS(CVizoDoughnutChartImpl),
        RUNTIME_CLASS(CVizoTorusChartImpl),       RUNTIME_CLASS(CVizoPyramidChartImpl),     RUNTIME_CLASS(CVizoFunnelChartImpl)};
    for (CRuntimeClass* pClass : otherKinds) AfxRegisterClass(pClass);
    // The 3D rotation cursor, loaded once for every chart.
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The null test keeps a cursor that is already set. Zero width and height without
    // LR_DEFAULTSIZE take the size stored in the resource. With LR_SHARED the system owns the
    // handle, so it must not be destroyed by the program. If loading fails the handle stays null
    // and a later call tries again.
    if (data.m_hcurChart == nullptr)
        data.m_hcurChart = static_cast<HCURSOR>(
            ::LoadImageW(VIZOGetToolkitResourceModule(), MAKEINTRESOURCEW(IDC_VIZO_CHART_ROTATE), IMAGE_CURSOR, 0, 0, LR_SHARED));
}
