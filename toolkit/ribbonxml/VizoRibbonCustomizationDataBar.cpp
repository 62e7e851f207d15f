// The customisation record against the ribbon's own objects: applying it to
// the bar, ordering, naming and hiding categories and panels, and building
// the user's categories and panels.
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationConstructor.h"
#include "VizoRibbonCustomizationInfo.h"

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"

#include <algorithm>
#include <utility>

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
    if (strXML.IsEmpty() || !info.FromTag(strXML))
        return FALSE;
    if (pBar != nullptr && !pBar->DefaultTrueOptionH(&info))
        return FALSE;
    CVizoRibbonCustomizationConstructor(info).Construct(*this);
    return TRUE;
}

void CVizoRibbonCustomizationData::LowerNextCategoryKey(CVizoRibbonBar* pBar, int nTabs)
{
    // The bar numbered the user's tabs last, so their keys come free.
    pBar->m_nNextCategoryNumber = std::max(1, pBar->m_nNextCategoryNumber - nTabs);
}

// Sorts by customised index where there is one, keeping the array position
// otherwise; equal places keep their order.
template <class T, class KeyFn>
static void CustomDataOrder(const std::vector<T*>& items, std::vector<T*>& ordered, KeyFn&& indexOf)
{
    std::vector<std::pair<int, T*>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const int nIndex = items[i] != nullptr ? indexOf(items[i]) : -1;
        keyed.emplace_back(nIndex >= 0 ? nIndex : static_cast<int>(i), items[i]);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ordered.clear();
    for (const auto& [nIndex, p] : keyed)
        ordered.push_back(p);
}

void CVizoRibbonCustomizationData::GetCategoriesOrder(const std::vector<CVizoRibbonCategory*>& categories,
                                                      std::vector<CVizoRibbonCategory*>& ordered) const
{
    CustomDataOrder(categories, ordered,
                    [this](CVizoRibbonCategory* p) { return GetCategoryOrderIndex(p->GetOrdinal()); });
}

void CVizoRibbonCustomizationData::GetPanelsOrder(const std::vector<CVizoRibbonPanel*>& panels,
                                                  std::vector<CVizoRibbonPanel*>& ordered) const
{
    std::vector<CVizoRibbonPanel*> sorted;
    CustomDataOrder(panels, sorted, [this](CVizoRibbonPanel* p) {
        return p->m_nCustomKey >= 0 ? GetPanelOrderIndex(static_cast<DWORD>(p->m_nCustomKey)) : -1;
    });
    // Hidden panels go last.
    ordered.clear();
    for (CVizoRibbonPanel* p : sorted)
        if (p == nullptr || !IsPanelHidden(p))
            ordered.push_back(p);
    for (CVizoRibbonPanel* p : sorted)
        if (p != nullptr && IsPanelHidden(p))
            ordered.push_back(p);
}

BOOL CVizoRibbonCustomizationData::GetCategoryName(CVizoRibbonCategory* pCategory, CString& strName) const
{
    if (pCategory == nullptr)
        return FALSE;
    const auto it = m_mapCategoryNames.find(pCategory->GetOrdinal());
    if (it == m_mapCategoryNames.end())
        return FALSE;
    strName = it->second;
    return TRUE;
}

BOOL CVizoRibbonCustomizationData::GetPanelName(CVizoRibbonPanel* pPanel, CString& strName) const
{
    if (pPanel == nullptr || pPanel->m_nCustomKey < 0)
        return FALSE;
    const auto it = m_mapPanelNames.find(static_cast<DWORD>(pPanel->m_nCustomKey));
    if (it == m_mapPanelNames.end())
        return FALSE;
    strName = it->second;
    return TRUE;
}

BOOL CVizoRibbonCustomizationData::IsCategoryHidden(CVizoRibbonCategory* pCategory) const
{
    return pCategory != nullptr && IsCategoryNumberHidden(pCategory->GetOrdinal());
}

BOOL CVizoRibbonCustomizationData::IsPanelHidden(CVizoRibbonPanel* pPanel) const
{
    return pPanel != nullptr && pPanel->m_nCustomKey >= 0 && IsPanelKeyHidden(static_cast<DWORD>(pPanel->m_nCustomKey));
}

CVizoBaseRibbonElement* CVizoRibbonCustomElement::CreateElement(CVizoRibbonBar* pBar) const
{
    if (pBar == nullptr)
        return nullptr;
    CVizoBaseRibbonElement* pSource = pBar->FindByID(static_cast<UINT>(m_nID), FALSE, TRUE, TRUE);
    CVizoBaseRibbonElement* pCopy = pSource != nullptr ? pSource->CreateCustomCopy() : nullptr;
    if (pCopy != nullptr)
        pCopy->ApplyCustomElement(*this);
    return pCopy;
}

CVizoRibbonPanel* CVizoRibbonCustomPanel::CreatePanel(CVizoRibbonBar* pBar, CVizoRibbonCategory* pCategory) const
{
    if (pBar == nullptr || pCategory == nullptr)
        return nullptr;
    auto* pPanel = new CVizoRibbonPanel(m_strName);
    pPanel->m_nCustomKey = m_nKey;
    pPanel->SetCustom(TRUE);
    pPanel->LoadCustomElements(pBar, *this);
    return pPanel;
}

// Panel keys are unique in a bar: is this one taken by another panel?
static BOOL CustomDataKeyTaken(CVizoRibbonBar* pBar, CVizoRibbonCategory* pExtra, const CVizoRibbonPanel* pSelf, int nKey)
{
    auto taken = [&](CVizoRibbonCategory* pCategory) {
        for (int i = 0; pCategory != nullptr && i < pCategory->GetPanelCount(); ++i)
            if (pCategory->GetPanel(i) != pSelf && pCategory->GetPanel(i)->m_nCustomKey == nKey)
                return TRUE;
        return FALSE;
    };
    for (int i = 0; i < pBar->GetCategoryCount(); ++i)
        if (taken(pBar->GetCategory(i)))
            return TRUE;
    return pExtra != nullptr && taken(pExtra);
}

CVizoRibbonPanel* CVizoRibbonCustomPanel::AddPanel(CVizoRibbonBar* pBar, CVizoRibbonCategory* pCategory) const
{
    CVizoRibbonPanel* pPanel = CreatePanel(pBar, pCategory);
    if (pPanel == nullptr)
        return nullptr;
    pCategory->InsertCustomPanel(pPanel, -1);
    // The panel keeps the key it is saved under, so that applying the record
    // again finds it instead of making it anew (which would also drop its
    // quick access command).
    if (m_nKey > 0 && !CustomDataKeyTaken(pBar, pCategory, pPanel, m_nKey))
        pPanel->m_nCustomKey = m_nKey;
    return pPanel;
}

CVizoRibbonCategory* CVizoRibbonCustomCategory::CreateCategory(CVizoRibbonBar* pBar) const
{
    if (pBar == nullptr)
        return nullptr;
    auto* pCategory = new CVizoRibbonCategory(pBar, m_strName, 0, 0);
    pCategory->m_bIsCustom = TRUE;
    pCategory->SetContextID(static_cast<UINT>(m_nContextID));
    for (const CVizoRibbonCustomPanel* pRecord : m_arPanels) {
        if (pRecord == nullptr)
            continue;
        pRecord->AddPanel(pBar, pCategory);
    }
    return pCategory;
}
