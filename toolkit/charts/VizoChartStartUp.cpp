#include "VizoChartStartUp.h"

#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartAxisZ.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartVisualObject.h"

void VIZOChartStartUp()
{
    CRuntimeClass* classes[] = {RUNTIME_CLASS(CVizoChartVisualObject), RUNTIME_CLASS(CVizoChartAxis),      RUNTIME_CLASS(CVizoChartAxisX),
                                RUNTIME_CLASS(CVizoChartAxisY),         RUNTIME_CLASS(CVizoChartAxisZ),     RUNTIME_CLASS(CVizoChartAxisPolarX),
                                RUNTIME_CLASS(CVizoChartAxisPolarY),    RUNTIME_CLASS(CVizoChartTernaryAxis)};
    for (CRuntimeClass* pClass : classes) AfxRegisterClass(pClass);
}
