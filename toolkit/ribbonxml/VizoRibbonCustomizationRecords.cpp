// The customisation records: copies, disposal, lookups by number and key,
// the constructor and collector between record and document, and the hook
// for the dialog.
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationCollector.h"
#include "VizoRibbonCustomizationConstructor.h"
#include "VizoTagManager.h"
#include "VizoRibbonCustomizationInfo.h"

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------- records

void CVizoRibbonCustomPanel::CopyFrom(const CVizoRibbonCustomPanel& src)
{
    // Old elements are freed first, because the loop below appends and would otherwise mix them
    // with the copies.
    RemoveAll();
    m_nID = src.m_nID;
    m_nKey = src.m_nKey;
    m_nOriginal = src.m_nOriginal;
    m_strName = src.m_strName;
    m_nIndex = src.m_nIndex;
    // Each element is duplicated, so the two panels own separate objects and either can be
    // destroyed first. Null entries are dropped: a source holding A, null, B gives a copy holding
    // A, B, with B at position 1 instead of 2.
    for (const CVizoRibbonCustomElement* p : src.m_arElements)
        if (p != nullptr)
            m_arElements.push_back(new CVizoRibbonCustomElement(*p));
}

// Frees the elements only; the number, key, name and index keep their values. The list must be
// cleared after the deletes, or a second call would delete the same pointers again.
void CVizoRibbonCustomPanel::RemoveAll()
{
    for (CVizoRibbonCustomElement* p : m_arElements)
        delete p;
    m_arElements.clear();
}

void CVizoRibbonCustomCategory::CopyFrom(const CVizoRibbonCustomCategory& src)
{
    RemoveAll();
    m_nKey = src.m_nKey;
    m_strName = src.m_strName;
    m_nContextID = src.m_nContextID;
    // The two state fields are carried from record to record here, but the collector does not put
    // them in the model, so they do not reach the saved document.
    m_nStateNew = src.m_nStateNew;
    m_nStateRemoved = src.m_nStateRemoved;
    for (const CVizoRibbonCustomPanel* p : src.m_arPanels)
        if (p != nullptr)
            m_arPanels.push_back(new CVizoRibbonCustomPanel(*p));
}

// Deletes the panels this category holds itself. Panels kept in the m_mapCustomPanels map of the
// customisation data are separate objects and are freed by that class.
void CVizoRibbonCustomCategory::RemoveAll()
{
    for (CVizoRibbonCustomPanel* p : m_arPanels)
        delete p;
    m_arPanels.clear();
}

// ---------------------------------------------------------------- the model

CVizoRibbonCustomizationInfo::XCustomPanel::~XCustomPanel()
{
    // The panel is the sole owner of its elements. Its copy operations are deleted in the header,
    // so two panels cannot end up deleting the same pointers.
    for (XCustomElement* p : m_arElements)
        delete p;
}

CVizoRibbonCustomizationInfo::XCustomCategory::~XCustomCategory()
{
    for (XCustomPanel* p : m_arPanels)
        delete p;
}

CVizoRibbonCustomizationInfo::XDataCategory::~XDataCategory()
{
    for (XCustomCategory* p : m_arCustom)
        delete p;
}

CVizoRibbonCustomizationInfo::XDataPanel::~XDataPanel()
{
    // Only the mapped panels are owned; the keys are plain numbers. A null value needs no check,
    // since deleting null does nothing.
    for (auto& [key, p] : m_mapCustom)
        delete p;
}

// ---------------------------------------------------------------- the record

void CVizoRibbonCustomizationData::ClearBuiltInChanges()
{
    // Empties the hidden lists, the orders and the names for categories and panels alike. Custom
    // categories and custom panels stay, so this can be called alone to drop these changes and
    // keep what the user added.
    m_arHiddenCategories.clear();
    m_mapCategoryOrder.clear();
    m_mapCategoryNames.clear();
    m_arHiddenPanels.clear();
    m_mapPanelOrder.clear();
    m_mapPanelNames.clear();
}

// Clears the lists and maps, frees the custom objects and, when a bar is given, tells it how many
// custom categories went. The version stamp is left as it is.
void CVizoRibbonCustomizationData::RemoveAll(CVizoRibbonBar* pBar)
{
    ClearBuiltInChanges();
    int nTabs = 0;
    for (CVizoRibbonCustomCategory* p : m_arCustomCategories) {
        // Only real categories count towards the number handed to the bar: a list of three entries
        // with one null gives 2.
        nTabs += p != nullptr ? 1 : 0;
        delete p;
    }
    m_arCustomCategories.clear();
    for (auto& [key, p] : m_mapCustomPanels)
        delete p;
    m_mapCustomPanels.clear();
    // This step comes last, once the record holds no custom categories. Without a bar the count is
    // simply dropped.
    if (pBar != nullptr)
        LowerNextCategoryKey(pBar, nTabs);
}

void CVizoRibbonCustomizationData::CopyFrom(const CVizoRibbonCustomizationData& src)
{
    // Copying onto itself has to stop here, because RemoveAll would delete the very categories and
    // panels that are about to be copied.
    if (&src == this)
        return;
    RemoveAll();
    m_arHiddenCategories = src.m_arHiddenCategories;
    m_mapCategoryOrder = src.m_mapCategoryOrder;
    m_mapCategoryNames = src.m_mapCategoryNames;
    for (const CVizoRibbonCustomCategory* p : src.m_arCustomCategories)
        if (p != nullptr)
            m_arCustomCategories.push_back(new CVizoRibbonCustomCategory(*p));
    m_arHiddenPanels = src.m_arHiddenPanels;
    m_mapPanelOrder = src.m_mapPanelOrder;
    m_mapPanelNames = src.m_mapPanelNames;
    // A key whose panel is null gets no entry in the copy, so the copied map may be smaller than
    // the source.
    for (const auto& [key, p] : src.m_mapCustomPanels)
        if (p != nullptr)
            m_mapCustomPanels[key] = new CVizoRibbonCustomPanel(*p);
}

CVizoRibbonCustomCategory* CVizoRibbonCustomizationData::FindCustomCategory(int nNumber) const
{
    // The first match in list order wins, so if two categories shared a number the later one would
    // not be found. Null entries are skipped.
    for (CVizoRibbonCustomCategory* p : m_arCustomCategories)
        if (p != nullptr && p->m_nKey == nNumber)
            return p;
    return nullptr;
}

CVizoRibbonCustomPanel* CVizoRibbonCustomizationData::FindCustomPanel(int nCategory, int nPanelKey) const
{
    // Two places are searched. The map, keyed by category and panel together, comes first and wins
    // if both hold a match; a map entry with a null panel counts as not found and the search goes
    // on to the custom category's own list.
    const auto it = m_mapCustomPanels.find(VizoCustomPanelMapKey(nCategory, nPanelKey));
    if (it != m_mapCustomPanels.end() && it->second != nullptr)
        return it->second;
    // A custom category keeps its panels itself.
    if (const CVizoRibbonCustomCategory* pCategory = FindCustomCategory(nCategory))
        for (CVizoRibbonCustomPanel* p : pCategory->m_arPanels)
            if (p != nullptr && p->m_nKey == nPanelKey)
                return p;
    return nullptr;
}

int CVizoRibbonCustomizationData::GetCategoryOrderIndex(int nNumber) const
{
    const auto it = m_mapCategoryOrder.find(nNumber);
    // A result of -1 means no position is stored for the number, which differs from a stored 0,
    // the first valid index.
    return it != m_mapCategoryOrder.end() ? it->second : -1;
}

int CVizoRibbonCustomizationData::GetPanelOrderIndex(DWORD dwKey) const
{
    const auto it = m_mapPanelOrder.find(dwKey);
    return it != m_mapPanelOrder.end() ? it->second : -1;
}

BOOL CVizoRibbonCustomizationData::IsCategoryNumberHidden(int nNumber) const
{
    // Numbers below 1 are reported as visible even if the list contains them: with 0 and 3 in the
    // list, 0 gives FALSE and 3 gives TRUE.
    return nNumber >= 1 &&
           std::find(m_arHiddenCategories.begin(), m_arHiddenCategories.end(), nNumber) != m_arHiddenCategories.end();
}

BOOL CVizoRibbonCustomizationData::IsPanelKeyHidden(DWORD dwKey) const
{
    // Unlike category numbers, panel keys have no lower limit here; a key is hidden exactly when
    // it is in the list.
    return std::find(m_arHiddenPanels.begin(), m_arHiddenPanels.end(), dwKey) != m_arHiddenPanels.end();
}

BOOL CVizoRibbonCustomizationData::SaveToXML(CString& strXML) const
{
    // ToTag appends to its argument, so text left from an earlier call would end up in front of
    // the document.
    strXML.Empty();
    // The model is a temporary step between record and text. The collector fills it with its own
    // objects, and its destructors free them when this method returns.
    CVizoRibbonCustomizationInfo info;
    CVizoRibbonCustomizationCollector collector(info);
    collector.Collect(*this);
    // The stored value is one line, whatever the program formats elsewhere.
    const BOOL bFormat = std::exchange(CVizoTagManager::m_bFormatTags, FALSE);
    info.ToTag(strXML);
    // The flag is static and shared with other users of the tag manager, so the earlier value is
    // put back as soon as the text is written.
    CVizoTagManager::m_bFormatTags = bFormat;
    return !strXML.IsEmpty();
}

// ---------------------------------------------------------------- the constructor

void CVizoRibbonCustomizationConstructor::Construct(CVizoRibbonCustomizationData& data) const
{
    // Nothing is cleared beforehand. Hidden lists are replaced, map entries are merged by key and
    // custom categories are appended, so the record must start empty if it is to match the
    // document exactly.
    data.m_nVersionStamp = static_cast<int>(m_pInfo->m_nVersionStamp);
    ConstructCategoryData(data, m_pInfo->m_DataCategory);
    ConstructPanelData(data, m_pInfo->m_DataPanel);
}

void CVizoRibbonCustomizationConstructor::ConstructCategoryData(
    CVizoRibbonCustomizationData& data, const CVizoRibbonCustomizationInfo::XDataCategory& model) const
{
    data.m_arHiddenCategories = model.m_arHidden;
    for (const auto& [key, index] : model.m_mapIndex)
        data.m_mapCategoryOrder[key] = index;
    for (const auto& [key, name] : model.m_mapNames)
        data.m_mapCategoryNames[key] = name;
    for (const CVizoRibbonCustomizationInfo::XCustomCategory* c : model.m_arCustom) {
        if (c == nullptr)
            continue;
        auto* p = new CVizoRibbonCustomCategory;
        // The category joins the record before it is filled, so it already has an owner while its
        // panels are being created.
        data.m_arCustomCategories.push_back(p);
        ConstructCustomCategory(*p, *c);
    }
}

void CVizoRibbonCustomizationConstructor::ConstructPanelData(
    CVizoRibbonCustomizationData& data, const CVizoRibbonCustomizationInfo::XDataPanel& model) const
{
    data.m_arHiddenPanels = model.m_arHidden;
    for (const auto& [key, index] : model.m_mapIndex)
        data.m_mapPanelOrder[key] = index;
    for (const auto& [key, name] : model.m_mapNames)
        data.m_mapPanelNames[key] = name;
    for (const auto& [key, m] : model.m_mapCustom) {
        if (m == nullptr)
            continue;
        auto* p = new CVizoRibbonCustomPanel;
        // Indexing creates a null slot for a new key, and deleting null does nothing. If the key
        // is already in use, the earlier panel is freed before the new one takes its place.
        CVizoRibbonCustomPanel*& pSlot = data.m_mapCustomPanels[key];
        delete pSlot;
        pSlot = p;
        ConstructCustomPanel(*p, *m);
    }
}

void CVizoRibbonCustomizationConstructor::ConstructCustomCategory(
    CVizoRibbonCustomCategory& category, const CVizoRibbonCustomizationInfo::XCustomCategory& model) const
{
    category.m_nKey = model.m_nKey;
    category.m_strName = model.m_strText;
    category.m_nContextID = model.m_nContext;
    for (const CVizoRibbonCustomizationInfo::XCustomPanel* m : model.m_arPanels) {
        if (m == nullptr)
            continue;
        auto* p = new CVizoRibbonCustomPanel;
        category.m_arPanels.push_back(p);
        ConstructCustomPanel(*p, *m);
    }
}

void CVizoRibbonCustomizationConstructor::ConstructCustomPanel(
    CVizoRibbonCustomPanel& panel, const CVizoRibbonCustomizationInfo::XCustomPanel& model) const
{
    panel.m_nID = model.m_nID;
    panel.m_nKey = model.m_nKey;
    panel.m_strName = model.m_strText;
    panel.m_nIndex = model.m_nIndex;
    panel.m_nOriginal = model.m_nOriginal;
    // A panel with a positive m_nOriginal takes no elements, even if the model lists some: 5 stops
    // here, while 0 and -1 go on to the loop. CollectPanel applies the same test, and the two must
    // stay in step.
    if (model.m_nOriginal > 0)
        return;
    for (const CVizoRibbonCustomizationInfo::XCustomElement* e : model.m_arElements)
        if (e != nullptr)
            panel.m_arElements.push_back(new CVizoRibbonCustomElement(e->m_nID, e->m_strText, e->m_nImage));
}

// ---------------------------------------------------------------- the collector

void CVizoRibbonCustomizationCollector::Collect(const CVizoRibbonCustomizationData& data)
{
    // The reverse of Construct, and it too adds to what is there: collecting twice into one model
    // would list each custom category twice. SaveToXML therefore starts from a new model.
    m_pInfo->m_nVersionStamp = data.m_nVersionStamp;
    CollectDataCategory(data, m_pInfo->m_DataCategory);
    CollectDataPanel(data, m_pInfo->m_DataPanel);
}

void CVizoRibbonCustomizationCollector::CollectDataCategory(const CVizoRibbonCustomizationData& data,
                                                            CVizoRibbonCustomizationInfo::XDataCategory& model)
{
    model.m_arHidden = data.m_arHiddenCategories;
    for (const auto& [key, index] : data.m_mapCategoryOrder)
        model.m_mapIndex[key] = index;
    for (const auto& [key, name] : data.m_mapCategoryNames)
        model.m_mapNames[key] = name;
    // Custom categories keep their list order in the model; null entries are left out and the
    // later ones move up.
    for (const CVizoRibbonCustomCategory* p : data.m_arCustomCategories) {
        if (p == nullptr)
            continue;
        auto* pModel = new CVizoRibbonCustomizationInfo::XCustomCategory;
        model.m_arCustom.push_back(pModel);
        CollectCategory(*p, *pModel);
    }
}

void CVizoRibbonCustomizationCollector::CollectDataPanel(const CVizoRibbonCustomizationData& data,
                                                         CVizoRibbonCustomizationInfo::XDataPanel& model)
{
    model.m_arHidden = data.m_arHiddenPanels;
    for (const auto& [key, index] : data.m_mapPanelOrder)
        model.m_mapIndex[key] = index;
    for (const auto& [key, name] : data.m_mapPanelNames)
        model.m_mapNames[key] = name;
    for (const auto& [key, p] : data.m_mapCustomPanels) {
        if (p == nullptr)
            continue;
        auto* pModel = new CVizoRibbonCustomizationInfo::XCustomPanel;
        CVizoRibbonCustomizationInfo::XCustomPanel*& pSlot = model.m_mapCustom[key];
        // In a new model the slot is null and this does nothing; it matters when the model already
        // holds a panel under this key.
        delete pSlot;
        pSlot = pModel;
        CollectPanel(*p, *pModel);
    }
}

void CVizoRibbonCustomizationCollector::CollectCategory(const CVizoRibbonCustomCategory& category,
                                                        CVizoRibbonCustomizationInfo::XCustomCategory& model)
{
    model.m_nKey = category.m_nKey;
    model.m_strText = category.m_strName;
    model.m_nContext = category.m_nContextID;
    for (const CVizoRibbonCustomPanel* p : category.m_arPanels) {
        if (p == nullptr)
            continue;
        auto* pModel = new CVizoRibbonCustomizationInfo::XCustomPanel;
        model.m_arPanels.push_back(pModel);
        CollectPanel(*p, *pModel);
    }
}

void CVizoRibbonCustomizationCollector::CollectPanel(const CVizoRibbonCustomPanel& panel,
                                                     CVizoRibbonCustomizationInfo::XCustomPanel& model)
{
    model.m_nID = panel.m_nID;
    model.m_nKey = panel.m_nKey;
    model.m_strText = panel.m_strName;
    model.m_nIndex = panel.m_nIndex;
    model.m_nOriginal = panel.m_nOriginal;
    // One of the ribbon's own panels is referred to by key only.
    if (panel.m_nOriginal > 0)
        return;
    // Reached with m_nOriginal at 0 or below, when the panel has to carry its own commands. Their
    // order in the list is kept.
    for (const CVizoRibbonCustomElement* p : panel.m_arElements) {
        if (p == nullptr)
            continue;
        auto* pModel = new CVizoRibbonCustomizationInfo::XCustomElement;
        pModel->m_nID = p->m_nID;
        pModel->m_strText = p->m_strName;
        pModel->m_nImage = p->m_nImage;
        model.m_arElements.push_back(pModel);
    }
}
