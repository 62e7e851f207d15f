// Builds a customisation record from a parsed customisation document (the
// collector's mirror). Each step can be replaced.
#pragma once

#include "VizoRibbonCustomizationInfo.h"

class CVizoRibbonCustomCategory;
class CVizoRibbonCustomPanel;
class CVizoRibbonCustomizationData;

class CVizoRibbonCustomizationConstructor {
public:
    explicit CVizoRibbonCustomizationConstructor(const CVizoRibbonCustomizationInfo& info) : m_pInfo(&info) {}
    virtual ~CVizoRibbonCustomizationConstructor() = default;

    // The record is expected empty; it takes the document's version stamp.
    virtual void Construct(CVizoRibbonCustomizationData& data) const;
    virtual void ConstructCategoryData(CVizoRibbonCustomizationData& data,
                                       const CVizoRibbonCustomizationInfo::XDataCategory& model) const;
    virtual void ConstructPanelData(CVizoRibbonCustomizationData& data,
                                    const CVizoRibbonCustomizationInfo::XDataPanel& model) const;
    virtual void ConstructCustomCategory(CVizoRibbonCustomCategory& category,
                                         const CVizoRibbonCustomizationInfo::XCustomCategory& model) const;
    // A group that copies a built-in one takes its commands from that group
    // when it is built: stored commands are ignored then.
    virtual void ConstructCustomPanel(CVizoRibbonCustomPanel& panel,
                                      const CVizoRibbonCustomizationInfo::XCustomPanel& model) const;

protected:
    const CVizoRibbonCustomizationInfo* m_pInfo; // not owned
};
