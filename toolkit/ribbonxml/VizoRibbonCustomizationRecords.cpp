// The customisation records and the XML model: copies, disposal, lookups
// by number and key, and the hooks for the XML text and the dialog.
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationCollector.h"
#include "VizoRibbonCustomizationInfo.h"
#include "VizoRibbonCustomize.h"

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------- records

void CVizoRibbonCustomPanel::CopyFrom(const CVizoRibbonCustomPanel& src)
{
    RemoveAll();
    m_nID = src.m_nID;
    m_nKey = src.m_nKey;
    m_nOriginal = src.m_nOriginal;
    m_strName = src.m_strName;
    m_nIndex = src.m_nIndex;
    for (const CVizoRibbonCustomElement* p : src.m_arElements)
        if (p != nullptr)
            m_arElements.push_back(new CVizoRibbonCustomElement(*p));
}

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
    m_nStateNew = src.m_nStateNew;
    m_nStateRemoved = src.m_nStateRemoved;
    for (const CVizoRibbonCustomPanel* p : src.m_arPanels)
        if (p != nullptr)
            m_arPanels.push_back(new CVizoRibbonCustomPanel(*p));
}

void CVizoRibbonCustomCategory::RemoveAll()
{
    for (CVizoRibbonCustomPanel* p : m_arPanels)
        delete p;
    m_arPanels.clear();
}

// ---------------------------------------------------------------- the model

CVizoRibbonCustomizationInfo::XCustomPanel::~XCustomPanel()
{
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
    for (auto& [key, p] : m_mapCustom)
        delete p;
}

static CVizoRibbonCustomizationInfo::Writer g_pfnCustomizationWriter = nullptr;
static CVizoRibbonCustomizationInfo::Reader g_pfnCustomizationReader = nullptr;

CVizoRibbonCustomizationInfo::Writer CVizoRibbonCustomizationInfo::SetWriter(Writer pfn)
{
    return std::exchange(g_pfnCustomizationWriter, pfn);
}

CVizoRibbonCustomizationInfo::Reader CVizoRibbonCustomizationInfo::SetReader(Reader pfn)
{
    return std::exchange(g_pfnCustomizationReader, pfn);
}

BOOL CVizoRibbonCustomizationInfo::ToXML(CString& strXML) const
{
    strXML.Empty();
    if (g_pfnCustomizationWriter == nullptr || !g_pfnCustomizationWriter(*this, strXML)) {
        strXML.Empty();
        return FALSE;
    }
    return !strXML.IsEmpty();
}

BOOL CVizoRibbonCustomizationInfo::FromXML(const CString& strXML)
{
    return g_pfnCustomizationReader != nullptr && g_pfnCustomizationReader(strXML, *this);
}

// ---------------------------------------------------------------- the record

void CVizoRibbonCustomizationData::RemoveAll()
{
    m_nVersionStamp = 0;
    m_arHiddenCategories.clear();
    m_mapCategoryOrder.clear();
    m_mapCategoryNames.clear();
    for (CVizoRibbonCustomCategory* p : m_arCustomCategories)
        delete p;
    m_arCustomCategories.clear();
    m_arHiddenPanels.clear();
    m_mapPanelOrder.clear();
    m_mapPanelNames.clear();
    for (auto& [key, p] : m_mapCustomPanels)
        delete p;
    m_mapCustomPanels.clear();
}

void CVizoRibbonCustomizationData::CopyFrom(const CVizoRibbonCustomizationData& src)
{
    if (&src == this)
        return;
    RemoveAll();
    m_nVersionStamp = src.m_nVersionStamp;
    m_arHiddenCategories = src.m_arHiddenCategories;
    m_mapCategoryOrder = src.m_mapCategoryOrder;
    m_mapCategoryNames = src.m_mapCategoryNames;
    for (const CVizoRibbonCustomCategory* p : src.m_arCustomCategories)
        if (p != nullptr)
            m_arCustomCategories.push_back(new CVizoRibbonCustomCategory(*p));
    m_arHiddenPanels = src.m_arHiddenPanels;
    m_mapPanelOrder = src.m_mapPanelOrder;
    m_mapPanelNames = src.m_mapPanelNames;
    for (const auto& [key, p] : src.m_mapCustomPanels)
        if (p != nullptr)
            m_mapCustomPanels[key] = new CVizoRibbonCustomPanel(*p);
}

CVizoRibbonCustomCategory* CVizoRibbonCustomizationData::FindCustomCategory(int nNumber) const
{
    for (CVizoRibbonCustomCategory* p : m_arCustomCategories)
        if (p != nullptr && p->m_nKey == nNumber)
            return p;
    return nullptr;
}

CVizoRibbonCustomPanel* CVizoRibbonCustomizationData::FindCustomPanel(int nCategory, int nPanelKey) const
{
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
    return it != m_mapCategoryOrder.end() ? it->second : -1;
}

int CVizoRibbonCustomizationData::GetPanelOrderIndex(DWORD dwKey) const
{
    const auto it = m_mapPanelOrder.find(dwKey);
    return it != m_mapPanelOrder.end() ? it->second : -1;
}

BOOL CVizoRibbonCustomizationData::IsCategoryNumberHidden(int nNumber) const
{
    return nNumber >= 1 &&
           std::find(m_arHiddenCategories.begin(), m_arHiddenCategories.end(), nNumber) != m_arHiddenCategories.end();
}

BOOL CVizoRibbonCustomizationData::IsPanelKeyHidden(DWORD dwKey) const
{
    return std::find(m_arHiddenPanels.begin(), m_arHiddenPanels.end(), dwKey) != m_arHiddenPanels.end();
}

BOOL CVizoRibbonCustomizationData::SaveToXML(CString& strXML) const
{
    CVizoRibbonCustomizationInfo info;
    CVizoRibbonCustomizationCollector collector(info);
    collector.Collect(*this);
    return info.ToXML(strXML);
}

static CVizoRibbonCustomPanel* CustomRecordsPanelFrom(const CVizoRibbonCustomizationInfo::XCustomPanel& model)
{
    auto* p = new CVizoRibbonCustomPanel;
    p->m_nID = model.m_nID;
    p->m_nKey = model.m_nKey;
    p->m_strName = model.m_strText;
    p->m_nIndex = model.m_nIndex;
    p->m_nOriginal = model.m_nOriginal;
    if (model.m_nOriginal <= 0)
        for (const CVizoRibbonCustomizationInfo::XCustomElement* e : model.m_arElements)
            if (e != nullptr)
                p->m_arElements.push_back(new CVizoRibbonCustomElement(e->m_nID, e->m_strText, e->m_nImage));
    return p;
}

void CVizoRibbonCustomizationData::FillFrom(const CVizoRibbonCustomizationInfo& info)
{
    RemoveAll();
    m_nVersionStamp = info.m_nVersionStamp;
    const auto& cat = info.m_DataCategory;
    m_arHiddenCategories = cat.m_arHidden;
    m_mapCategoryOrder = cat.m_mapIndex;
    m_mapCategoryNames = cat.m_mapNames;
    for (const CVizoRibbonCustomizationInfo::XCustomCategory* c : cat.m_arCustom) {
        if (c == nullptr)
            continue;
        auto* p = new CVizoRibbonCustomCategory;
        p->m_nKey = c->m_nKey;
        p->m_strName = c->m_strText;
        p->m_nContextID = c->m_nContext;
        for (const CVizoRibbonCustomizationInfo::XCustomPanel* m : c->m_arPanels)
            if (m != nullptr)
                p->m_arPanels.push_back(CustomRecordsPanelFrom(*m));
        m_arCustomCategories.push_back(p);
    }
    const auto& pan = info.m_DataPanel;
    m_arHiddenPanels = pan.m_arHidden;
    m_mapPanelOrder = pan.m_mapIndex;
    m_mapPanelNames = pan.m_mapNames;
    for (const auto& [key, m] : pan.m_mapCustom)
        if (m != nullptr)
            m_mapCustomPanels[key] = CustomRecordsPanelFrom(*m);
}

// ---------------------------------------------------------------- the collector

void CVizoRibbonCustomizationCollector::Collect(const CVizoRibbonCustomizationData& data)
{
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

// ---------------------------------------------------------------- the dialog

static CVizoRibbonCustomize* CustomizeDefaultFactory(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage)
{
    return new CVizoRibbonCustomize(pParent, pBar, bQATPage);
}

static CVizoRibbonCustomize::Factory g_pfnRibbonCustomizeFactory = nullptr;

CVizoRibbonCustomize::Factory CVizoRibbonCustomize::SetFactory(Factory pfn)
{
    return std::exchange(g_pfnRibbonCustomizeFactory, pfn);
}

CVizoRibbonCustomize* CVizoRibbonCustomize::Create(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage)
{
    CVizoRibbonCustomize* p = g_pfnRibbonCustomizeFactory != nullptr
                                  ? g_pfnRibbonCustomizeFactory(pParent, pBar, bQATPage)
                                  : nullptr;
    return p != nullptr ? p : CustomizeDefaultFactory(pParent, pBar, bQATPage);
}
