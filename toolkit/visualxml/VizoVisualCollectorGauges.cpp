// The visual collector's gauges, charts and hosted windows.
#include "VizoVisualCollector.h"

CVizoVisualInfo::XElement* CVizoVisualCollector::CollectGaugeElement(const CVizoGaugeImpl& /*element*/) const
{
    return nullptr;
}

void CVizoVisualCollector::CollectGaugeBase(const CVizoGaugeImpl& /*element*/,
                                            CVizoVisualInfo::XElement& /*info*/) const
{
}

CVizoVisualInfo::XElement* CVizoVisualCollector::CollectControlElement(
    const CVizoWndHostVisualObject& /*element*/) const
{
    return nullptr;
}

void CVizoVisualCollector::CollectControlBase(const CVizoWndHostVisualObject& /*element*/,
                                              CVizoVisualInfo::XElement& /*info*/) const
{
}

CVizoVisualInfo::XElement* CVizoVisualCollector::CollectChartElement(const CVizoBaseVisualObject& /*element*/) const
{
    return nullptr;
}
