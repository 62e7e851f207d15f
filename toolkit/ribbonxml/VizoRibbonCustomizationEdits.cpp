// What the customisation page records as the user edits the ribbon: tabs,
// groups and commands made or removed, names, images and context ids.
#include "VizoRibbonCustomizationData.h"

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"

#include <algorithm>

// ---------------------------------------------------------------- records from live objects

CVizoRibbonCustomElement::CVizoRibbonCustomElement(const CVizoBaseRibbonElement* pElement)
{
    // A null element leaves the starting values, so a record can be made without a live element
    // behind it.
    if (pElement == nullptr)
        return;
    // The unsigned command id is kept as an int with the same bits; FindElement and RemoveElement
    // cast it back before comparing, so ids above 0x7FFFFFFF still match.
    m_nID = static_cast<int>(pElement->GetID());
    m_strName = pElement->GetText();
    // The mnemonic marks go, so "&Paste" is recorded as "Paste". Remove takes out each ampersand,
    // a doubled one included, so "A && B" keeps none.
    m_strName.Remove(L'&');
}

CVizoRibbonCustomPanel::CVizoRibbonCustomPanel(const CVizoRibbonPanel* pPanel, int nPosition) : m_nIndex(nPosition)
{
    // With no panel, the record still holds the position it was given, and nothing else changes.
    if (pPanel == nullptr)
        return;
    m_strName = pPanel->GetName();
    m_nKey = pPanel->m_nCustomKey;
    m_nID = static_cast<int>(pPanel->GetDefaultButton().GetID());
    // A panel without an original keeps the starting value of m_nOriginal. Otherwise the source is
    // recorded by its key, not by pointer, so the record does not depend on the live source panel.
    if (const CVizoRibbonPanel* pSource = pPanel->GetOriginalPanel())
        m_nOriginal = CVizoRibbonCustomizationData::GetPanelKey(pSource);
    // Null elements are skipped, so an index in m_arElements may differ from the index in the live
    // panel; look elements up by id instead.
    for (int i = 0; i < pPanel->GetCount(); ++i)
        if (const CVizoBaseRibbonElement* pElement = pPanel->GetElement(i))
            m_arElements.push_back(new CVizoRibbonCustomElement(pElement));
}

CVizoRibbonCustomCategory::CVizoRibbonCustomCategory(const CVizoRibbonCategory* pCategory)
{
    if (pCategory == nullptr)
        return;
    m_strName = pCategory->GetName();
    m_nKey = pCategory->GetOrdinal();
    m_nContextID = static_cast<int>(pCategory->GetContextID());
    // The loop index becomes each panel's recorded position, so the records keep the order of the
    // live category. These panel records live inside the category record, not in
    // m_mapCustomPanels, which is why the searches below look in both places.
    for (int i = 0; i < pCategory->GetPanelCount(); ++i)
        m_arPanels.push_back(new CVizoRibbonCustomPanel(pCategory->GetPanel(i), i));
}

CVizoRibbonCustomElement* CVizoRibbonCustomPanel::FindElement(UINT uiID) const
{
    for (CVizoRibbonCustomElement* p : m_arElements)
        if (p != nullptr && static_cast<UINT>(p->m_nID) == uiID)
            return p;
    return nullptr;
}

BOOL CVizoRibbonCustomPanel::RemoveElement(UINT uiID)
{
    // Only the first element with this id is taken out and freed. Pointers to it held elsewhere
    // dangle after a TRUE result; FALSE means nothing changed.
    const auto it = std::find_if(m_arElements.begin(), m_arElements.end(), [uiID](const CVizoRibbonCustomElement* p) {
        return p != nullptr && static_cast<UINT>(p->m_nID) == uiID;
    });
    if (it == m_arElements.end())
        return FALSE;
    delete *it;
    m_arElements.erase(it);
    return TRUE;
}

CVizoRibbonCustomPanel* CVizoRibbonCustomCategory::FindPanel(int nKey) const
{
    for (CVizoRibbonCustomPanel* p : m_arPanels)
        if (p != nullptr && p->m_nKey == nKey)
            return p;
    return nullptr;
}

// ---------------------------------------------------------------- look-ups

CVizoRibbonCustomPanel* CVizoRibbonCustomizationData::FindCustomPanelByKey(int nPanelKey) const
{
    // Custom panel keys start at 1, so zero and negative keys match nothing.
    if (nPanelKey < 1)
        return nullptr;
    // The map key combines the category ordinal with the panel key, so it cannot be looked up from
    // the panel key alone. The search compares m_nKey in each record instead, and a panel in the
    // map wins over one held by a custom category.
    for (const auto& [key, p] : m_mapCustomPanels)
        if (p != nullptr && p->m_nKey == nPanelKey)
            return p;
    for (const CVizoRibbonCustomCategory* pCategory : m_arCustomCategories)
        if (pCategory != nullptr)
            if (CVizoRibbonCustomPanel* p = pCategory->FindPanel(nPanelKey))
                return p;
    return nullptr;
}

CVizoRibbonCustomElement* CVizoRibbonCustomizationData::GetCustomElement(const CVizoBaseRibbonElement* pElement) const
{
    if (pElement == nullptr)
        return nullptr;
    // An element has no record of its own in a top-level map: it is reached through the record of
    // its parent panel, then by id. Elements in a panel without a record give null.
    const CVizoRibbonCustomPanel* pRecord = GetCustomPanel(pElement->GetParentPanel());
    return pRecord != nullptr ? pRecord->FindElement(pElement->GetID()) : nullptr;
}

void CVizoRibbonCustomizationData::GetCustomPanelElements(CVizoRibbonPanel* pPanel,
                                                          std::vector<CVizoBaseRibbonElement*>& arElements) const
{
    const CVizoRibbonCustomPanel* pRecord = GetCustomPanel(pPanel);
    if (pRecord == nullptr)
        return;
    // Live elements are appended in recorded order and what arElements already holds stays. A
    // recorded id that the live panel no longer has is passed over, so the result can be shorter
    // than the record.
    for (const CVizoRibbonCustomElement* p : pRecord->m_arElements)
        if (p != nullptr)
            if (CVizoBaseRibbonElement* pElement = pPanel->FindByID(static_cast<UINT>(p->m_nID)))
                arElements.push_back(pElement);
}

// ---------------------------------------------------------------- what the user made

void CVizoRibbonCustomizationData::AddCustomCategory(CVizoRibbonCategory* pCategory, int nPosition,
                                                     UINT uiContextID)
{
    if (pCategory == nullptr || pCategory->GetOrdinal() < 1)
        return;
    auto* pRecord = new CVizoRibbonCustomCategory(pCategory);
    // The constructor has copied the context id of the live category; the caller's value replaces
    // it.
    pRecord->m_nContextID = static_cast<int>(uiContextID);
    m_arCustomCategories.push_back(pRecord);
    const int nKey = pCategory->GetOrdinal();
    m_mapCategoryOrder[nKey] = nPosition;
    CVizoRibbonBar* pBar = pCategory->GetParentRibbonBar();
    // Make room for the new tab: others at or after its position move up by one. Inserting at 2
    // among tabs at 1, 2 and 3 leaves them at 1, 3 and 4. Print preview, tabs with an ordinal
    // below 1 and tabs with a negative position are left as they are.
    for (int i = 0; pBar != nullptr && i < pBar->GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pOther = pBar->GetCategory(i);
        if (pOther == nullptr || pOther == pCategory || pOther == pBar->GetPrintPreviewCategory() ||
            pOther->GetOrdinal() < 1)
            continue;
        const int p = GetCategoryPosition(pOther);
        if (p >= 0 && p >= nPosition)
            m_mapCategoryOrder[pOther->GetOrdinal()] = p + 1;
    }
}

void CVizoRibbonCustomizationData::AddCustomPanel(CVizoRibbonPanel* pPanel, int nPosition)
{
    const int nKey = GetPanelKey(pPanel);
    CVizoRibbonCategory* pCategory = pPanel != nullptr ? pPanel->GetParentCategory() : nullptr;
    if (nKey < 1 || pCategory == nullptr || pCategory->GetOrdinal() < 1)
        return;
    // The slot is a reference into the map, created as null when the pair is new. Adding the same
    // panel again therefore frees the old record and replaces it, where deleting null does
    // nothing.
    CVizoRibbonCustomPanel*& pSlot = m_mapCustomPanels[VizoCustomPanelMapKey(pCategory->GetOrdinal(), nKey)];
    delete pSlot;
    pSlot = new CVizoRibbonCustomPanel(pPanel, nPosition);
    m_mapPanelOrder[static_cast<DWORD>(nKey)] = nPosition;
    for (int i = 0; i < pCategory->GetPanelCount(); ++i) {
        CVizoRibbonPanel* pOther = pCategory->GetPanel(i);
        // Unlike the added panel, a neighbour may have key 0; only negative keys are excluded,
        // since they cannot index the order map.
        if (pOther == nullptr || pOther == pPanel || pOther->m_bIsPendingChanged || GetPanelKey(pOther) < 0)
            continue;
        const int p = GetPanelPosition(pOther);
        // Position 9999 is excluded from the shift, so a panel there stays at 9999 instead of
        // moving to 10000. Other panels at or after nPosition move up by one.
        if (p >= 0 && p != 9999 && p >= nPosition)
            m_mapPanelOrder[static_cast<DWORD>(GetPanelKey(pOther))] = p + 1;
    }
}

void CVizoRibbonCustomizationData::AddCustomElement(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElement)
{
    if (pPanel == nullptr || pElement == nullptr || !pPanel->IsCustom())
        return;
    CVizoRibbonCustomPanel* pRecord = GetCustomPanel(pPanel);
    // An id appears at most once through this path: a second add of the same command is ignored,
    // which keeps look-ups by id unambiguous.
    if (pRecord == nullptr || pRecord->FindElement(pElement->GetID()) != nullptr)
        return;
    pRecord->m_arElements.push_back(new CVizoRibbonCustomElement(pElement));
}

void CVizoRibbonCustomizationData::RemoveCustomCategory(CVizoRibbonCategory* pCategory)
{
    if (pCategory == nullptr || pCategory->GetOrdinal() < 1)
        return;
    // The gap is closed while the record still exists, and also when the category turns out to
    // have no record.
    CloseCategoryPositionGap(pCategory);
    const int nKey = pCategory->GetOrdinal();
    const auto it = std::find_if(m_arCustomCategories.begin(), m_arCustomCategories.end(),
                                 [nKey](const CVizoRibbonCustomCategory* p) { return p != nullptr && p->m_nKey == nKey; });
    if (it == m_arCustomCategories.end())
        return;
    delete *it;
    m_arCustomCategories.erase(it);
}

void CVizoRibbonCustomizationData::RemoveCustomPanel(CVizoRibbonPanel* pPanel)
{
    const int nKey = GetPanelKey(pPanel);
    if (nKey < 1)
        return;
    ClosePanelPositionGap(pPanel);
    for (auto it = m_mapCustomPanels.begin(); it != m_mapCustomPanels.end(); ++it) {
        // Erasing invalidates the iterator, so the function returns at once instead of stepping
        // on.
        if (it->second != nullptr && it->second->m_nKey == nKey) {
            delete it->second;
            m_mapCustomPanels.erase(it);
            return;
        }
    }
    for (CVizoRibbonCustomCategory* pCategory : m_arCustomCategories) {
        if (pCategory == nullptr)
            continue;
        // The panel was not in the map, so it may belong to a category the user made. The
        // reference matters: erasing from a copy would leave a freed pointer in the category.
        auto& panels = pCategory->m_arPanels;
        const auto it = std::find_if(panels.begin(), panels.end(),
                                     [nKey](const CVizoRibbonCustomPanel* p) { return p != nullptr && p->m_nKey == nKey; });
        if (it != panels.end()) {
            delete *it;
            panels.erase(it);
            return;
        }
    }
}

void CVizoRibbonCustomizationData::RemoveCustomElement(CVizoBaseRibbonElement* pElement)
{
    const CVizoRibbonPanel* pPanel = pElement != nullptr ? pElement->GetParentPanel() : nullptr;
    const int nKey = GetPanelKey(pPanel);
    if (nKey < 1)
        return;
    // RemoveElement reports whether it found the id, so the search goes on past a panel with the
    // right key that lacks the element.
    for (auto& [key, p] : m_mapCustomPanels)
        if (p != nullptr && p->m_nKey == nKey && p->RemoveElement(pElement->GetID()))
            return;
    for (CVizoRibbonCustomCategory* pCategory : m_arCustomCategories)
        for (CVizoRibbonCustomPanel* p : pCategory != nullptr ? pCategory->m_arPanels
                                                               : std::vector<CVizoRibbonCustomPanel*>())
            if (p != nullptr && p->m_nKey == nKey && p->RemoveElement(pElement->GetID()))
                return;
}

// ---------------------------------------------------------------- names, images, contexts

void CVizoRibbonCustomizationData::SetCategoryName(CVizoRibbonCategory* pCategory, const CString& strName)
{
    if (pCategory == nullptr || pCategory->GetOrdinal() < 1)
        return;
    // A category made by the user carries its name in its own record; others get an entry in the
    // name map under their ordinal.
    if (CVizoRibbonCustomCategory* pRecord = FindCustomCategory(pCategory->GetOrdinal()))
        pRecord->m_strName = strName;
    else
        m_mapCategoryNames[pCategory->GetOrdinal()] = strName;
}

void CVizoRibbonCustomizationData::SetPanelName(CVizoRibbonPanel* pPanel, const CString& strName)
{
    if (pPanel == nullptr)
        return;
    // A custom panel without a record falls through to the name map, as a built-in panel does. Key
    // 0 is accepted there.
    if (CVizoRibbonCustomPanel* pRecord = pPanel->IsCustom() ? GetCustomPanel(pPanel) : nullptr) {
        pRecord->m_strName = strName;
        return;
    }
    const int nKey = GetPanelKey(pPanel);
    if (nKey >= 0)
        m_mapPanelNames[static_cast<DWORD>(nKey)] = strName;
}

LPCTSTR CVizoRibbonCustomizationData::GetElementName(const CVizoBaseRibbonElement* pElement) const
{
    const CVizoRibbonCustomElement* pRecord = GetCustomElement(pElement);
    // The pointer refers to the text inside the record, so it is good only until the name is
    // changed or the record is deleted. Null means no record, which differs from an empty name.
    return pRecord != nullptr ? pRecord->m_strName.GetString() : nullptr;
}

void CVizoRibbonCustomizationData::SetElementName(const CVizoBaseRibbonElement* pElement, const CString& strName)
{
    if (CVizoRibbonCustomElement* pRecord = GetCustomElement(pElement))
        pRecord->m_strName = strName;
}

int CVizoRibbonCustomizationData::GetElementImage(const CVizoBaseRibbonElement* pElement) const
{
    const CVizoRibbonCustomElement* pRecord = GetCustomElement(pElement);
    // The value -1 is returned when there is no record.
    return pRecord != nullptr ? pRecord->m_nImage : -1;
}

void CVizoRibbonCustomizationData::SetElementImage(const CVizoBaseRibbonElement* pElement, int nImage)
{
    if (CVizoRibbonCustomElement* pRecord = GetCustomElement(pElement))
        pRecord->m_nImage = nImage;
}

void CVizoRibbonCustomizationData::SetCategoryContextID(CVizoRibbonCategory* pCategory, UINT uiContextID)
{
    if (pCategory == nullptr || pCategory->GetOrdinal() < 1)
        return;
    // Only categories with a custom record store a context id; for others the call has no effect.
    if (CVizoRibbonCustomCategory* pRecord = FindCustomCategory(pCategory->GetOrdinal()))
        pRecord->m_nContextID = static_cast<int>(uiContextID);
}
