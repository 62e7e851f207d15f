// The customisation record against the ribbon's own objects: applying it to
// the bar, ordering, naming and hiding categories and panels, and building
// the user's categories and panels.
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationInfo.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"

BOOL CVizoRibbonCustomizationData::ApplyTo(CVizoRibbonBar* pBar)
{
    if (pBar == nullptr)
        return FALSE;
    pBar->ApplyCustomizationData(*this);
    m_nVersionStamp = pBar->GetCustomizationVersion();
    return TRUE;
}

BOOL CVizoRibbonCustomizationData::LoadFromXML(const CString& strXML, CVizoRibbonBar* pBar)
{
    RemoveAll();
    CVizoRibbonCustomizationInfo info;
    if (strXML.IsEmpty() || !info.FromXML(strXML))
        return FALSE;
    if (pBar != nullptr && !pBar->DefaultTrueOptionH(&info))
        return FALSE;
    FillFrom(info);
    return TRUE;
}

void CVizoRibbonCustomizationData::GetCategoriesOrder(const std::vector<CVizoRibbonCategory*>& categories,
                                                      std::vector<CVizoRibbonCategory*>& ordered) const
{
    ordered = categories;
}

void CVizoRibbonCustomizationData::GetPanelsOrder(const std::vector<CVizoRibbonPanel*>& panels,
                                                  std::vector<CVizoRibbonPanel*>& ordered) const
{
    ordered = panels;
}

BOOL CVizoRibbonCustomizationData::GetCategoryName(CVizoRibbonCategory*, CString&) const { return FALSE; }
BOOL CVizoRibbonCustomizationData::GetPanelName(CVizoRibbonPanel*, CString&) const { return FALSE; }
BOOL CVizoRibbonCustomizationData::IsCategoryHidden(CVizoRibbonCategory*) const { return FALSE; }
BOOL CVizoRibbonCustomizationData::IsPanelHidden(CVizoRibbonPanel*) const { return FALSE; }

CVizoRibbonPanel* CVizoRibbonCustomPanel::CreatePanel(CVizoRibbonBar*, CVizoRibbonCategory*) const { return nullptr; }
CVizoRibbonCategory* CVizoRibbonCustomCategory::CreateCategory(CVizoRibbonBar*) const { return nullptr; }
