// The buttons group's row layout (positions, overflow, the reserved last
// element) and pass-through, and the tabs group's borrowed tabs.
#include "RibbonElementFixture.h"
#include "RibbonTestElements.h"

#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTabsGroup.h"

#include <vector>

namespace {

using RibbonGroupTest = RibbonElementTest;

// Fills the group with one element per width and returns them in the same order. A width of 0
// stands for a separator, which gets ID 0 and uses up no number, so the other elements are
// numbered 100, 101 and so on without gaps. The pointers are for looking at the elements; no test
// deletes them.
std::vector<CFixedSizeElement*> Fill(CVizoRibbonButtonsGroup& group, std::initializer_list<int> widths)
{
    std::vector<CFixedSizeElement*> elems;
    UINT nID = 100;
    for (int w : widths) {
        auto* pElem = new CFixedSizeElement(w, 16, w == 0 ? 0 : nID++, w == 0);
        // The 0 was just the mark for a separator; it needs a real width to take room in the row.
        if (w == 0)
            pElem->m_size = CSize(4, 16);
        group.AddButton(pElem);
        elems.push_back(pElem);
    }
    return elems;
}

TEST_F(RibbonGroupTest, PositionsInTheGroupRoundItsEnds)
{
    // Position 1 is an element alone in its group, 2 the first, 4 one in the middle and 3 the
    // last.
    struct Case {
        std::initializer_list<int> widths;
        std::vector<int> positions;
    } cases[] = {
        {{20}, {1}},
        {{20, 20}, {2, 3}},
        {{20, 20, 20}, {2, 4, 3}},
    };
    for (const Case& c : cases) {
        CVizoRibbonButtonsGroup group;
        const auto elems = Fill(group, c.widths);
        group.m_rect = CRect(0, 0, 200, 22);
        // The positions are handed out by the layout, so they are read after this call. The null
        // device context is fine here because the fixed-size elements ignore it.
        group.OnAfterChangeRect(nullptr);
        std::vector<int> positions;
        for (CFixedSizeElement* pElem : elems)
            positions.push_back(pElem->GetGroupPosition());
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(elems.front()->GetParentGroup(), &group);
    }
}

TEST_F(RibbonGroupTest, NarrowGroupDropsElementsFromTheRightAndTheSeparatorsAfterThem)
{
    CVizoRibbonButtonsGroup group;
    // 30, 30, separator, 30: 70 pixels keep two.
    const auto elems = Fill(group, {30, 30, 30, 0, 30});
    // Four elements of 30 and a separator of 4 make 124; the height is the 16 they share.
    EXPECT_EQ(group.GetRegularSize(nullptr), CSize(124, 16));
    // The row runs from 10 to 80. Two elements end at 70 and a third would end at 100, so it gets
    // an empty rectangle.
    group.m_rect = CRect(10, 0, 80, 20);
    group.OnAfterChangeRect(nullptr);
    // Centred in the height: (20 - 16) / 2 = 2 pixels stay free above and below.
    EXPECT_EQ(elems[0]->GetRect(), CRect(10, 2, 40, 18));
    EXPECT_EQ(elems[1]->GetRect(), CRect(40, 2, 70, 18));
    EXPECT_TRUE(elems[2]->GetRect().IsRectEmpty());
    // The separator's 4 pixels would fit between 70 and 80, but what follows a dropped element is
    // dropped too.
    EXPECT_TRUE(elems[3]->GetRect().IsRectEmpty());
    EXPECT_TRUE(elems[4]->GetRect().IsRectEmpty());

    // An element that fills the group's height takes it whole.
    elems[0]->m_bFillsHeight = TRUE;
    group.OnAfterChangeRect(nullptr);
    EXPECT_EQ(elems[0]->GetRect(), CRect(10, 0, 40, 20));

    // An empty rectangle empties every element.
    group.m_rect.SetRectEmpty();
    group.OnAfterChangeRect(nullptr);
    EXPECT_TRUE(elems[0]->GetRect().IsRectEmpty());
}

TEST_F(RibbonGroupTest, TallElementTakesTheWholeHeight)
{
    CVizoRibbonButtonsGroup group;
    auto* pTall = new CFixedSizeElement(20, 40, 7);
    group.AddButton(pTall);
    group.m_rect = CRect(0, 0, 100, 22);
    group.OnAfterChangeRect(nullptr);
    // Centring 40 in a height of 22 would start the element at -9; it is held to the row's top and
    // bottom instead.
    EXPECT_EQ(pTall->GetRect(), CRect(0, 0, 20, 22));
}

TEST_F(RibbonGroupTest, EmptyGroupAndPassThrough)
{
    CVizoRibbonButtonsGroup group;
    // A group without elements must answer each of these without touching a first or last element.
    EXPECT_FALSE(group.CanHaveSeparatorAfter());
    EXPECT_FALSE(group.HasSubItems());
    EXPECT_EQ(group.GetRegularSize(nullptr), CSize(0, 0));
    EXPECT_EQ(group.GetButtonIndex(nullptr), -1);
    EXPECT_FALSE(group.RemoveButton(0));

    const auto elems = Fill(group, {20, 20});
    EXPECT_EQ(group.FindByID(101), elems[1]);
    EXPECT_EQ(group.FindByID(5), nullptr);
    CVizoRibbonElementArray found;
    group.GetElementsByID(100, found);
    ASSERT_EQ(found.GetSize(), 1);
    EXPECT_EQ(found[0], elems[0]);
    group.m_rect = CRect(0, 0, 100, 20);
    group.OnAfterChangeRect(nullptr);
    // The elements cover 0 to 20 and 20 to 40, so 25 falls on the second. The point at 90 is
    // inside the group's rectangle but on no element, and the group does not return itself.
    EXPECT_EQ(group.HitTest(CPoint(25, 10)), elems[1]);
    EXPECT_EQ(group.HitTest(CPoint(90, 10)), nullptr);

    // Replacing by id puts a copy in the old element's place.
    auto* pNew = new CFixedSizeElement(50, 16);
    EXPECT_TRUE(group.ReplaceByID(100, pNew));
    // The pointer passed in is the one now found at index 0, and it has taken over ID 100 in place
    // of the 0 it was made with.
    EXPECT_EQ(group.GetButton(0), pNew);
    EXPECT_EQ(pNew->GetID(), 100u);
}

TEST_F(RibbonGroupTest, TabsGroupBorrowsTheShownTabsAndLeavesThemAlive)
{
    CVizoRibbonCategory shown(nullptr, L"Home", 0, 0);
    CVizoRibbonCategory hidden(nullptr, L"Hidden", 0, 0);
    CVizoRibbonCategory unplaced(nullptr, L"Unplaced", 0, 0);
    shown.GetTab().m_rect = CRect(0, 0, 50, 20);
    // The hidden tab gets a real rectangle, so that its category's visibility is what keeps it
    // out; the unplaced one is visible but has no rectangle.
    hidden.GetTab().m_rect = CRect(50, 0, 100, 20);
    hidden.SetVisible(FALSE);
    {
        // The inner scope destroys the group before the last check, which would read a dead tab if
        // the group deleted what it borrowed.
        CVizoRibbonTabsGroup tabs;
        tabs.UpdateTabs({&shown, &hidden, &unplaced});
        ASSERT_EQ(tabs.GetCount(), 1);
        EXPECT_EQ(tabs.GetButton(0), &shown.GetTab());
        long nCount = 0;
        EXPECT_EQ(tabs.get_accChildCount(&nCount), S_OK);
        EXPECT_EQ(nCount, 1);
        CVizoAccessibilityData data;
        tabs.FillAccData(nullptr, data);
        EXPECT_STREQ(data.m_strAccName, L"Ribbon Tabs");
        EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_GROUPING);
        EXPECT_EQ(data.m_nAccState, STATE_SYSTEM_INVISIBLE);
    }
    // The tab is still its category's.
    EXPECT_EQ(shown.GetTab().GetCategory(), &shown);
}

} // namespace
