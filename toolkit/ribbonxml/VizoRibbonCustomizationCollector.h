// Copies a customisation record into an XML document model. Made on the
// stack by the record's save, used once; each level can be replaced.
#pragma once

#include "VizoRibbonCustomizationInfo.h"

class CVizoRibbonCustomCategory;
class CVizoRibbonCustomPanel;
class CVizoRibbonCustomizationData;

class CVizoRibbonCustomizationCollector {
public:
    explicit CVizoRibbonCustomizationCollector(CVizoRibbonCustomizationInfo& info) : m_pInfo(&info) {}
    virtual ~CVizoRibbonCustomizationCollector() = default;

    virtual void Collect(const CVizoRibbonCustomizationData& data);
    virtual void CollectDataCategory(const CVizoRibbonCustomizationData& data,
                                     CVizoRibbonCustomizationInfo::XDataCategory& model);
    virtual void CollectDataPanel(const CVizoRibbonCustomizationData& data,
                                  CVizoRibbonCustomizationInfo::XDataPanel& model);
    virtual void CollectCategory(const CVizoRibbonCustomCategory& category,
                                 CVizoRibbonCustomizationInfo::XCustomCategory& model);
    virtual void CollectPanel(const CVizoRibbonCustomPanel& panel, CVizoRibbonCustomizationInfo::XCustomPanel& model);

protected:
    CVizoRibbonCustomizationInfo* m_pInfo; // not owned
};
