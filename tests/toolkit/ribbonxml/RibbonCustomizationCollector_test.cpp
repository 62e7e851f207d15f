// The customisation record copied into its XML model and back through the
// stored text, its copies and lookups.
#include "VizoRibbonCustomizationCollector.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationInfo.h"
#include "VizoRibbonCustomize.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds one customisation record by hand and follows it through its other forms. CollectorPanel
// and CollectorFill make the record, null entries among them; the collector then copies it into a
// CVizoRibbonCustomizationInfo, where the tests read every part back. A subclass that counts
// panels shows that one level can be overridden while the rest of the walk stays. The round trip
// goes from record to stored text, to a loaded record and on to a copy, and asks the last two the
// same questions. The record owns the raw pointers put into it, so the tests delete none of them.
CVizoRibbonCustomPanel* CollectorPanel(int nKey, int nOriginal, std::initializer_list<int> ids)
{
    auto* p = new CVizoRibbonCustomPanel;
    p->m_nID = 100 + nKey;
    p->m_nKey = nKey;
    p->m_nOriginal = nOriginal;
    p->m_strName.Format(L"Group %d", nKey);
    p->m_nIndex = nKey % 3;
    // An id of 0 asks for a null entry. The image is id % 5, so 2002 gets image 2, which the first
    // test reads back.
    for (int id : ids)
        p->m_arElements.push_back(id != 0 ? new CVizoRibbonCustomElement(id, L"Cmd", id % 5) : nullptr);
    return p;
}

// A record with something of every kind, null entries included.
void CollectorFill(CVizoRibbonCustomizationData& data)
{
    data.m_nVersionStamp = 4;
    data.m_arHiddenCategories = {2, 5};
    data.m_mapCategoryOrder = {{1, 2}, {3, 0}};
    data.m_mapCategoryNames = {{1, L"Start"}};
    auto* pCategory = new CVizoRibbonCustomCategory;
    pCategory->m_nKey = 7;
    pCategory->m_strName = L"Mine";
    pCategory->m_nContextID = 3;
    // The first panel has original 0 and keeps its commands once collected. The second has
    // original 1 and loses 2005. The null between them must not leave a slot in the model.
    pCategory->m_arPanels = {CollectorPanel(1, 0, {2001, 0, 2002}), nullptr, CollectorPanel(2, 1, {2005})};
    data.m_arCustomCategories = {nullptr, pCategory};
    data.m_arHiddenPanels = {VizoCustomPanelMapKey(1, 4)};
    data.m_mapPanelOrder = {{VizoCustomPanelMapKey(1, 2), 1}};
    data.m_mapPanelNames = {{VizoCustomPanelMapKey(1, 2), L"Renamed"}};
    // The null under group 10 tests the map as the null slots above test the lists: neither the
    // key nor an empty panel may come out.
    data.m_mapCustomPanels = {{VizoCustomPanelMapKey(1, 9), CollectorPanel(9, 0, {3009})},
                              {VizoCustomPanelMapKey(1, 10), nullptr}};
}

TEST(RibbonCustomizationCollector, CopiesEveryPartAndSkipsNullEntries)
{
    CVizoRibbonCustomizationData data;
    CollectorFill(data);
    CVizoRibbonCustomizationInfo info;
    // The collector writes into the info it was constructed with, so a temporary is enough; the
    // result stays in info after the statement ends.
    CVizoRibbonCustomizationCollector(info).Collect(data);

    EXPECT_EQ(info.m_nVersionStamp, 4);
    const auto& cat = info.m_DataCategory;
    EXPECT_EQ(cat.m_arHidden, (std::vector<int>{2, 5}));
    EXPECT_EQ(cat.m_mapIndex, (std::map<int, int>{{1, 2}, {3, 0}}));
    ASSERT_EQ(cat.m_mapNames.size(), 1u);
    EXPECT_EQ(cat.m_mapNames.at(1), CString(L"Start"));
    // The record holds a null and one category, so an index into the model need not match the
    // index in the record.
    ASSERT_EQ(cat.m_arCustom.size(), 1u);
    const auto* pCategory = cat.m_arCustom[0];
    EXPECT_EQ(pCategory->m_nKey, 7);
    EXPECT_EQ(pCategory->m_strText, CString(L"Mine"));
    EXPECT_EQ(pCategory->m_nContext, 3);
    ASSERT_EQ(pCategory->m_arPanels.size(), 2u);
    const auto* pNew = pCategory->m_arPanels[0];
    EXPECT_EQ(pNew->m_nID, 101);
    EXPECT_EQ(pNew->m_strText, CString(L"Group 1"));
    // Ids 2001, 0 and 2002 went in. With the null left out, 2002 moves from index 2 to index 1.
    ASSERT_EQ(pNew->m_arElements.size(), 2u);
    EXPECT_EQ(pNew->m_arElements[1]->m_nID, 2002);
    EXPECT_EQ(pNew->m_arElements[1]->m_nImage, 2);
    // One of the ribbon's own panels keeps only its identity.
    const auto* pOwn = pCategory->m_arPanels[1];
    EXPECT_EQ(pOwn->m_nOriginal, 1);
    EXPECT_EQ(pOwn->m_nKey, 2);
    // The position counts as part of the identity: key 2 gives 2 % 3 = 2. The command 2005 does
    // not come across.
    EXPECT_EQ(pOwn->m_nIndex, 2);
    EXPECT_TRUE(pOwn->m_arElements.empty());

    const auto& pan = info.m_DataPanel;
    EXPECT_EQ(pan.m_arHidden, (std::vector<DWORD>{VizoCustomPanelMapKey(1, 4)}));
    EXPECT_EQ(pan.m_mapIndex.at(VizoCustomPanelMapKey(1, 2)), 1);
    EXPECT_EQ(pan.m_mapNames.at(VizoCustomPanelMapKey(1, 2)), CString(L"Renamed"));
    ASSERT_EQ(pan.m_mapCustom.size(), 1u);
    EXPECT_EQ(pan.m_mapCustom.at(VizoCustomPanelMapKey(1, 9))->m_arElements.at(0)->m_nID, 3009);
}

TEST(RibbonCustomizationCollector, AnUntouchedRecordGivesEmptyParts)
{
    CVizoRibbonCustomizationData data;
    CVizoRibbonCustomizationInfo info;
    CVizoRibbonCustomizationCollector(info).Collect(data);
    EXPECT_TRUE(info.m_DataCategory.m_arHidden.empty());
    EXPECT_TRUE(info.m_DataCategory.m_mapIndex.empty());
    EXPECT_TRUE(info.m_DataCategory.m_mapNames.empty());
    EXPECT_TRUE(info.m_DataCategory.m_arCustom.empty());
    EXPECT_TRUE(info.m_DataPanel.m_arHidden.empty());
    EXPECT_TRUE(info.m_DataPanel.m_mapCustom.empty());
}

// A collector whose panel level is replaced: the slot order lets a caller
// change one level only.
class CountingCollector : public CVizoRibbonCustomizationCollector {
public:
    using CVizoRibbonCustomizationCollector::CVizoRibbonCustomizationCollector;
    int m_nPanels = 0;
    // Collect reaches this override through the virtual call, for panels of custom categories and
    // for those of the panels map.
    void CollectPanel(const CVizoRibbonCustomPanel& panel, CVizoRibbonCustomizationInfo::XCustomPanel& model) override
    {
        ++m_nPanels;
        // Without the base call the panels would be counted but their models left unfilled.
        CVizoRibbonCustomizationCollector::CollectPanel(panel, model);
    }
};

TEST(RibbonCustomizationCollector, EachLevelCanBeReplaced)
{
    CVizoRibbonCustomizationData data;
    CollectorFill(data);
    CVizoRibbonCustomizationInfo info;
    CountingCollector collector(info);
    collector.Collect(data);
    // Null entries never reach this level, while the panel with an original does, although its
    // commands are not copied.
    EXPECT_EQ(collector.m_nPanels, 3); // two in the custom category, one in the panels map
}

TEST(RibbonCustomizationData, RoundTripsThroughTheModelAndCopies)
{
    CVizoRibbonCustomizationData data;
    CollectorFill(data);
    CString strXML;
    ASSERT_TRUE(data.SaveToXML(strXML));
    CVizoRibbonCustomizationData back;
    ASSERT_TRUE(back.LoadFromXML(strXML, nullptr));
    CVizoRibbonCustomizationData copy;
    // Set before CopyFrom, so that a copy which took over the stamp would show 4 instead of 9.
    copy.m_nVersionStamp = 9;
    copy.CopyFrom(back);
    data.RemoveAll(); // the copies own their records
    EXPECT_EQ(back.m_nVersionStamp, 4);
    EXPECT_EQ(copy.m_nVersionStamp, 9) << "a copy keeps its own stamp";

    for (const CVizoRibbonCustomizationData* p : {&back, &copy}) {
        EXPECT_TRUE(p->IsCategoryNumberHidden(5));
        EXPECT_FALSE(p->IsCategoryNumberHidden(1));
        EXPECT_EQ(p->GetCategoryOrderIndex(3), 0);
        // Position 0 is a real place, as tab 3 shows just above, so a tab without a position has
        // to answer -1.
        EXPECT_EQ(p->GetCategoryOrderIndex(4), -1);
        EXPECT_TRUE(p->IsPanelKeyHidden(VizoCustomPanelMapKey(1, 4)));
        ASSERT_NE(p->FindCustomCategory(7), nullptr);
        EXPECT_EQ(p->FindCustomCategory(7)->m_arPanels.size(), 2u);
        EXPECT_EQ(p->FindCustomCategory(8), nullptr);
        ASSERT_NE(p->FindCustomPanel(1, 9), nullptr);
        EXPECT_EQ(p->FindCustomPanel(1, 9)->m_arElements.size(), 1u);
        // Tab 7 is a user tab, so its groups are looked up in its own record and not in the panels
        // map. Key 2 sits at index 1 because the null between the two panels was dropped.
        EXPECT_EQ(p->FindCustomPanel(7, 2), p->FindCustomCategory(7)->m_arPanels[1]);
        EXPECT_EQ(p->FindCustomPanel(1, 10), nullptr);
    }
}

TEST(RibbonCustomizationData, TheDialogComesFromTheFactory)
{
    // The caller owns the dialog that Create returns; the unique_ptr deletes it.
    std::unique_ptr<CVizoRibbonCustomize> p(CVizoRibbonCustomize::Create(nullptr, nullptr, TRUE));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bQATPage);
    EXPECT_EQ(p->DoModal(), IDCANCEL);
}

} // namespace
