// What the customisation page records as the user edits: tabs, groups and
// commands made and removed, names, images and context ids; no window.
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonPanel.h"

#include <gtest/gtest.h>

namespace {

// Plays the part of the customisation page: live tabs, groups and buttons are made on a bar, each
// edit is told to m_data, and the tests read positions, names and records back from it. SetUp asks
// for the orders first, so that tabs and groups have positions before an edit shifts them. A live
// object is created and marked as custom before it is recorded, because the data finds its record
// through the keys the object carries. Built-in items and user items take the same calls but are
// kept in different places.
class RibbonCustomizationEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"Home", L"Insert", L"View"})
            m_tabs.push_back(m_bar.AddCategory(name));
        for (const wchar_t* name : {L"A", L"B", L"C"})
            m_groups.push_back(m_tabs[0]->AddPanel(name));
        // Group A holds 101, B holds 102 and 103, and C stays empty. The '&' in the texts matters
        // later, when a record is expected to keep the name without it.
        m_groups[0]->Add(new CVizoRibbonButton(101, L"&Paste"));
        m_groups[1]->Add(new CVizoRibbonButton(102, L"Cu&t"));
        m_groups[1]->Add(new CVizoRibbonButton(103, L"Copy"));
        // The page asks for an order first, which numbers everything.
        std::vector<CVizoRibbonCategory*> ordered;
        // The sorted lists are thrown away. The calls are made for the positions they leave in
        // m_data: 0, 1, 2 for the tabs and 0, 1, 2 for the groups.
        m_data.GetCategoriesOrder(m_tabs, ordered);
        std::vector<CVizoRibbonPanel*> orderedGroups;
        m_data.GetPanelsOrder(m_groups, orderedGroups);
    }
    // A group the user made in a tab, as the page makes it.
    CVizoRibbonPanel* NewUserGroup(CVizoRibbonCategory* pTab, int nPosition)
    {
        CVizoRibbonPanel* pGroup = pTab->AddPanel(L"New Group");
        pGroup->SetCustom(TRUE);
        m_data.AddCustomPanel(pGroup, nPosition);
        return pGroup;
    }
    // Gives the command ids in record order. The result is empty both for a group without a record
    // and for a record without commands, so tests that care about the difference call
    // GetCustomPanel.
    std::vector<int> RecordIDs(const CVizoRibbonPanel* pGroup) const
    {
        std::vector<int> ids;
        if (const CVizoRibbonCustomPanel* p = m_data.GetCustomPanel(pGroup))
            for (const CVizoRibbonCustomElement* e : p->m_arElements)
                ids.push_back(e->m_nID);
        return ids;
    }

    // Declared first and so destroyed last: the pointers below and m_data go before the bar does.
    CVizoRibbonBar m_bar;
    std::vector<CVizoRibbonCategory*> m_tabs;
    std::vector<CVizoRibbonPanel*> m_groups;
    CVizoRibbonCustomizationData m_data;
};

TEST_F(RibbonCustomizationEdits, AUserTabTakesItsPlaceAndGoesLeavingNoGap)
{
    CVizoRibbonCategory* pMine = m_bar.AddCategory(L"Mine");
    pMine->AddPanel(L"G1");
    // The tab was added to the bar last but is recorded at position 1, so Insert moves from 1 to 2
    // and View from 2 to 3, while Home stays at 0.
    m_data.AddCustomCategory(pMine, 1, 7);
    EXPECT_EQ(m_data.GetCategoryPosition(pMine), 1);
    EXPECT_EQ(m_data.GetCategoryPosition(m_tabs[0]), 0);
    EXPECT_EQ(m_data.GetCategoryPosition(m_tabs[1]), 2);
    EXPECT_EQ(m_data.GetCategoryPosition(m_tabs[2]), 3);
    CVizoRibbonCustomCategory* pRecord = m_data.FindCustomCategory(pMine->GetOrdinal());
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->m_nContextID, 7);
    // The group was in the tab before the tab was recorded, so it is recorded along with it.
    ASSERT_EQ(pRecord->m_arPanels.size(), 1u);
    EXPECT_EQ(pRecord->m_arPanels[0]->m_strName, L"G1");
    EXPECT_EQ(pRecord->m_arPanels[0]->m_nIndex, 0);

    // Names and context ids of a user tab live in its record.
    m_data.SetCategoryName(pMine, L"Renamed");
    m_data.SetCategoryName(m_tabs[1], L"Put In");
    m_data.SetCategoryContextID(pMine, 0);
    CString strName;
    EXPECT_TRUE(m_data.GetCategoryName(pMine, strName));
    EXPECT_EQ(strName, L"Renamed");
    EXPECT_EQ(pRecord->m_nContextID, 0);
    // Uses count, because operator[] would insert the very entry that must be missing.
    EXPECT_EQ(m_data.m_mapCategoryNames.count(pMine->GetOrdinal()), 0u);
    EXPECT_EQ(m_data.m_mapCategoryNames[m_tabs[1]->GetOrdinal()], L"Put In");

    // Takes the record out of the data, so pRecord is not used after this. The live tab remains,
    // and its ordinal is still read below.
    m_data.RemoveCustomCategory(pMine);
    EXPECT_EQ(m_data.FindCustomCategory(pMine->GetOrdinal()), nullptr);
    EXPECT_EQ(m_data.GetCategoryPosition(m_tabs[1]), 1);
    EXPECT_EQ(m_data.GetCategoryPosition(m_tabs[2]), 2);

    // Built directly instead of through AddCategory, so the bar gives it no key.
    CVizoRibbonCategory keyless(&m_bar, L"No key", 0, 0);
    m_data.AddCustomCategory(&keyless, 0, 0);
    EXPECT_TRUE(m_data.m_arCustomCategories.empty()) << "a tab without a key is not recorded";
}

TEST_F(RibbonCustomizationEdits, AUserGroupRecordsItsCommandsOnceInTheUsersOrder)
{
    // The groups now stand as A 0, the new one 1, B 2 and C 3.
    CVizoRibbonPanel* pMine = NewUserGroup(m_tabs[0], 1);
    EXPECT_EQ(m_data.GetPanelPosition(pMine), 1);
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[0]), 0);
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[1]), 2);
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[2]), 3);
    EXPECT_EQ(m_data.FindCustomPanelByKey(pMine->m_nCustomKey), m_data.GetCustomPanel(pMine));
    EXPECT_EQ(m_data.FindCustomPanelByKey(0), nullptr);

    // The commands come as 103, 101 and 103 again. Each round adds a live copy to the group, but
    // the third adds no record, so the group holds three elements and the record two.
    for (CVizoBaseRibbonElement* pSource :
         {m_groups[1]->GetElement(1), m_groups[0]->GetElement(0), m_groups[1]->GetElement(1)}) {
        CVizoBaseRibbonElement* pCopy = pSource->CreateCustomCopy();
        pMine->Add(pCopy);
        m_data.AddCustomElement(pMine, pCopy);
    }
    EXPECT_EQ(RecordIDs(pMine), (std::vector<int>{103, 101})) << "a command already there is not recorded twice";
    m_data.AddCustomElement(m_groups[0], m_groups[1]->GetElement(0));
    EXPECT_EQ(m_data.GetCustomPanel(m_groups[0]), nullptr) << "built-in groups hold no command records";

    // Finds the copy inside the user group, not the original button in group A, which has no
    // record.
    CVizoBaseRibbonElement* pPaste = pMine->FindByID(101);
    ASSERT_NE(pPaste, nullptr);
    EXPECT_STREQ(m_data.GetElementName(pPaste), L"Paste") << "the record keeps the text without '&'";
    m_data.SetElementName(pPaste, L"Stick");
    m_data.SetElementImage(pPaste, 4);
    EXPECT_STREQ(m_data.GetElementName(pPaste), L"Stick");
    EXPECT_EQ(m_data.GetElementImage(pPaste), 4);
    // An element without a record answers -1 for its image and null for its name, so callers must
    // check the name before using it as text.
    EXPECT_EQ(m_data.GetElementImage(m_groups[0]->GetElement(0)), -1);
    EXPECT_EQ(m_data.GetElementName(m_groups[0]->GetElement(0)), nullptr);

    // The record goes from 103, 101 to 101, 103.
    EXPECT_TRUE(m_data.MoveCustomElement(pPaste, -1));
    std::vector<CVizoBaseRibbonElement*> live;
    m_data.GetCustomPanelElements(pMine, live);
    // The list follows the record and not the live group: the second copy of 103 is left out.
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0], pPaste);

    m_data.RemoveCustomElement(pPaste);
    EXPECT_EQ(RecordIDs(pMine), (std::vector<int>{103}));

    m_data.SetPanelName(pMine, L"Mine");
    m_data.SetPanelName(m_groups[2], L"Sea");
    CString strName;
    EXPECT_TRUE(m_data.GetPanelName(pMine, strName));
    EXPECT_EQ(strName, L"Mine");
    EXPECT_TRUE(m_data.GetPanelName(m_groups[2], strName));
    EXPECT_EQ(strName, L"Sea");

    m_data.RemoveCustomPanel(pMine);
    EXPECT_EQ(m_data.GetCustomPanel(pMine), nullptr);
    EXPECT_TRUE(m_data.m_mapCustomPanels.empty());
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[1]), 1) << "the gap closes";
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[2]), 2);
}

TEST_F(RibbonCustomizationEdits, GroupsOfAUserTabAreFoundInItsRecordAndSurviveACopy)
{
    CVizoRibbonCategory* pMine = m_bar.AddCategory(L"Mine");
    CVizoRibbonPanel* pGroup = pMine->AddPanel(L"G");
    // Both the group and its tab are marked as custom before the tab is recorded. The group's
    // commands then go to the tab's record instead of the panels map.
    pGroup->SetCustom(TRUE);
    pMine->m_bIsCustom = TRUE;
    m_data.AddCustomCategory(pMine, 3, 0);
    CVizoBaseRibbonElement* pCopy = m_groups[1]->GetElement(0)->CreateCustomCopy();
    pGroup->Add(pCopy);
    m_data.AddCustomElement(pGroup, pCopy);
    EXPECT_EQ(RecordIDs(pGroup), (std::vector<int>{102}));
    EXPECT_TRUE(m_data.m_mapCustomPanels.empty()) << "the tab's own groups stay in its record";

    CVizoRibbonCustomizationData copy;
    copy.CopyFrom(m_data);
    // The copy was taken before this removal, so it must hold panel records of its own to pass the
    // checks below.
    m_data.RemoveCustomPanel(pGroup);
    EXPECT_TRUE(m_data.FindCustomCategory(pMine->GetOrdinal())->m_arPanels.empty());
    // The live group finds its record in the copy as well, so the lookup cannot depend on which
    // data object first recorded it.
    ASSERT_NE(copy.GetCustomPanel(pGroup), nullptr);
    EXPECT_EQ(copy.GetCustomPanel(pGroup)->m_arElements.size(), 1u);
}

} // namespace
