// The customisation model against the ribbon's own tabs and groups, with
// no window: ordering and numbering, hiding, moving, context tabs, moving
// commands of a user group and giving back the user tabs' keys.
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the customisation data against live tabs and groups by calling the ordering, hiding and
// moving methods and comparing the lists that result. Ordered runs GetPanelsOrder over the four
// groups of one tab, and Groups spells out the expected list by index. Asking for an order is not
// a plain read: it also stores positions, which later moves start from, so the sequence of calls
// in each test matters. The last tests turn to user items: creating a tab from its record, moving
// commands and giving keys back to the bar.
class RibbonCustomizationModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pTab = m_bar.AddCategory(L"Home");
        for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
            m_groups.push_back(m_pTab->AddPanel(name));
    }
    std::vector<CVizoRibbonPanel*> Ordered()
    {
        std::vector<CVizoRibbonPanel*> ordered;
        m_data.GetPanelsOrder(m_groups, ordered);
        return ordered;
    }
    std::vector<CVizoRibbonPanel*> Groups(std::initializer_list<int> indexes) const
    {
        std::vector<CVizoRibbonPanel*> out;
        for (int i : indexes)
            out.push_back(m_groups[static_cast<size_t>(i)]);
        return out;
    }

    CVizoRibbonBar m_bar;
    CVizoRibbonCategory* m_pTab = nullptr;
    std::vector<CVizoRibbonPanel*> m_groups;
    CVizoRibbonCustomizationData m_data;
};

TEST_F(RibbonCustomizationModel, AHiddenGroupSortsLastAndIsNumberedAnewWhenShown)
{
    // Keys must not be negative, because the tests below cast them to DWORD to use them as map
    // keys.
    for (CVizoRibbonPanel* p : m_groups)
        ASSERT_GE(CVizoRibbonCustomizationData::GetPanelKey(p), 0);
    m_data.ShowPanel(m_groups[1], FALSE);
    // B is left out of the numbering: A gets 0, C 1 and D 2, while B reports 9999 and sorts behind
    // them.
    EXPECT_EQ(Ordered(), Groups({0, 2, 3, 1}));
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[1]), 9999);
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[3]), 2);

    m_data.SetPanelPosition(m_groups[1], 0);
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[1]), 9999) << "a hidden group does not move";
    m_data.ShowPanel(m_groups[1], TRUE);
    EXPECT_FALSE(m_data.IsPanelHidden(m_groups[1]));
    // Showing the group drops the 9999 but gives no new place; -1 means not numbered yet. The next
    // Ordered call finds the missing position and numbers all four in the given order.
    EXPECT_EQ(m_data.GetPanelPosition(m_groups[1]), -1);
    EXPECT_EQ(Ordered(), Groups({0, 1, 2, 3}));
}

TEST_F(RibbonCustomizationModel, EqualPositionsKeepTheirOrderAndMovesShiftTheOthers)
{
    const int positions[] = {1, 0, 1, 0};
    // Written straight into the map, because equal positions are wanted here. A and C get 1, B and
    // D get 0, so the stable order is B, D, A, C.
    for (size_t i = 0; i < 4; ++i)
        m_data.m_mapPanelOrder[static_cast<DWORD>(CVizoRibbonCustomizationData::GetPanelKey(m_groups[i]))] =
            positions[i];
    EXPECT_EQ(Ordered(), Groups({1, 3, 0, 2}));

    for (size_t i = 0; i < 4; ++i)
        m_data.m_mapPanelOrder[static_cast<DWORD>(CVizoRibbonCustomizationData::GetPanelKey(m_groups[i]))] =
            static_cast<int>(i);
    // 9999 is no place a shown group can be moved to, so the order stays as it was.
    m_data.SetPanelPosition(m_groups[0], 9999);
    EXPECT_EQ(Ordered(), Groups({0, 1, 2, 3}));
    // A goes from 0 to 2, and B and C each move one place forward.
    m_data.SetPanelPosition(m_groups[0], 2);
    EXPECT_EQ(Ordered(), Groups({1, 2, 0, 3}));
    // D goes from 3 to 0, and B, C and A each move one place back.
    m_data.SetPanelPosition(m_groups[3], 0);
    EXPECT_EQ(Ordered(), Groups({3, 1, 2, 0}));
}

TEST_F(RibbonCustomizationModel, ContextTabsFollowTheOrdinaryOnesByContext)
{
    CVizoRibbonCategory* pView = m_bar.AddCategory(L"View");
    CVizoRibbonCategory* pPicture = m_bar.AddContextCategory(L"Picture", L"Pictures", 5, 1);
    // Picture comes first in the given list, but its context id is 5 and the one of Table is 2, so
    // Table is sorted before it.
    CVizoRibbonCategory* pTable = m_bar.AddContextCategory(L"Table", L"Tables", 2, 2);
    CVizoRibbonCategory* pExtra = m_bar.AddCategory(L"Extra");
    // Only View gets a position. If the missing ones did not cause a full renumbering, View would
    // come out ahead of Home.
    m_data.m_mapCategoryOrder[pView->GetOrdinal()] = 0;
    std::vector<CVizoRibbonCategory*> ordered;
    m_data.GetCategoriesOrder({m_pTab, pView, pPicture, pTable, pExtra}, ordered);
    // Home had no position: every tab was numbered in the given order.
    EXPECT_EQ(ordered, (std::vector<CVizoRibbonCategory*>{m_pTab, pView, pExtra, pTable, pPicture}));

    m_data.SetCategoryPosition(pExtra, 0);
    // The same vector is passed again, so the call must replace its contents and not append to
    // them.
    m_data.GetCategoriesOrder({m_pTab, pView, pPicture, pTable, pExtra}, ordered);
    EXPECT_EQ(ordered, (std::vector<CVizoRibbonCategory*>{pExtra, m_pTab, pView, pTable, pPicture}));
}

TEST_F(RibbonCustomizationModel, AUserContextTabWaitsForItsContext)
{
    for (UINT uiContext : {0u, 3u}) {
        CVizoRibbonCustomCategory record;
        record.m_nKey = 40;
        record.m_strName = L"Mine";
        record.m_nContextID = static_cast<int>(uiContext);
        // CreateCategory hands the new tab to the caller. It takes the bar as an argument, but the
        // test still owns the tab and deletes it.
        std::unique_ptr<CVizoRibbonCategory> pTab(record.CreateCategory(&m_bar));
        ASSERT_NE(pTab, nullptr);
        // Context 0 means an ordinary tab, visible from the start. With context 3 the tab begins
        // hidden.
        EXPECT_EQ(pTab->IsVisible(), uiContext == 0) << uiContext;
        EXPECT_EQ(pTab->GetContextID(), uiContext);
    }
}

TEST_F(RibbonCustomizationModel, CommandsOfAUserGroupMoveToTheEndsAtMost)
{
    CVizoRibbonPanel* pMine = m_pTab->AddPanel(L"Mine");
    pMine->SetCustom(TRUE);
    auto* pRecord = new CVizoRibbonCustomPanel;
    pRecord->m_nKey = pMine->m_nCustomKey;
    for (UINT id : {101u, 102u, 103u}) {
        pMine->Add(new CVizoRibbonButton(id, L"Cmd"));
        pRecord->m_arElements.push_back(new CVizoRibbonCustomElement(static_cast<int>(id), L"Cmd", -1));
    }
    // The data owns the record from here on. The key joins the tab's ordinal and the group's own
    // key, and that is how MoveCustomElement finds the record from a live element.
    m_data.m_mapCustomPanels[VizoCustomPanelMapKey(m_pTab->GetOrdinal(), pMine->m_nCustomKey)] = pRecord;
    auto ids = [&] {
        std::vector<int> out;
        for (const CVizoRibbonCustomElement* p : pRecord->m_arElements)
            out.push_back(p->m_nID);
        return out;
    };
    CVizoBaseRibbonElement* pFirst = pMine->GetElement(0);
    // Index 0 plus 1000 is held at the last index, 2. The move back by 1000 is held at 0 in the
    // same way.
    EXPECT_TRUE(m_data.MoveCustomElement(pFirst, 1000));
    EXPECT_EQ(ids(), (std::vector<int>{102, 103, 101}));
    EXPECT_TRUE(m_data.MoveCustomElement(pFirst, -1000));
    EXPECT_EQ(ids(), (std::vector<int>{101, 102, 103}));
    // A move by 0 changes nothing and still reports success; FALSE is the answer for an element
    // outside a user group.
    EXPECT_TRUE(m_data.MoveCustomElement(pFirst, 0));
    m_groups[0]->Add(new CVizoRibbonButton(104, L"Other"));
    EXPECT_FALSE(m_data.MoveCustomElement(m_groups[0]->GetElement(0), 1)) << "not a user group";
}

TEST_F(RibbonCustomizationModel, RemoveAllGivesBackTheUserTabsKeysNeverBelowOne)
{
    m_bar.AddCategory(L"Two"); // keys 1 and 2 given, 3 next
    // The next key is 3 at the start of both passes. Giving back one tab leaves 2; giving back
    // five would leave -2 and is held at 1. The first pass then uses up key 2, which brings the
    // next key to 3 again.
    for (const auto& [nTabs, nExpected] : {std::pair{1, 2}, std::pair{5, 1}}) {
        SCOPED_TRACE(nTabs);
        CVizoRibbonCustomizationData data;
        for (int i = 0; i < nTabs; ++i)
            data.m_arCustomCategories.push_back(new CVizoRibbonCustomCategory);
        // The bar is passed so that its key counter can go back by the number of user tabs
        // removed.
        data.RemoveAll(&m_bar);
        EXPECT_TRUE(data.m_arCustomCategories.empty());
        const int nNext = m_bar.AddCategory(L"Next")->GetOrdinal();
        EXPECT_EQ(nNext, nExpected);
    }
}

} // namespace
