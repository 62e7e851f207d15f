// The visual constructor's gauges, charts and hosted windows.
#include "VizoVisualConstructor.h"

CVizoBaseVisualObject* CVizoVisualConstructor::CreateGaugeElement(const CVizoVisualInfo::XElement& /*info*/,
                                                                  CVizoVisualContainer* /*pContainer*/) const
{
    return nullptr;
}

void CVizoVisualConstructor::ConstructGaugeElement(CVizoGaugeImpl& /*element*/,
                                                   const CVizoVisualInfo::XElement& /*info*/) const
{
}

CVizoBaseVisualObject* CVizoVisualConstructor::CreateControlElement(const CVizoVisualInfo::XElement& /*info*/,
                                                                    CVizoVisualContainer* /*pContainer*/) const
{
    return nullptr;
}

void CVizoVisualConstructor::ConstructControlElement(CVizoWndHostVisualObject& /*element*/,
                                                     const CVizoVisualInfo::XElement& /*info*/) const
{
}

CVizoBaseVisualObject* CVizoVisualConstructor::CreateChartElement(const CVizoVisualInfo::XElement& /*info*/) const
{
    return nullptr;
}

void CVizoVisualConstructor::ConstructChart(CVizoChartVisualObject& /*chart*/,
                                            const CVizoVisualInfo::XElement& /*info*/) const
{
}
