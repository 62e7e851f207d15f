// The quick access toolbar: key tips by position, the saved command list,
// removal, and the overflow into the customise button.
#include "RibbonElementFixture.h"
#include "RibbonTestElements.h"

#include "VizoRibbonQATDefaultState.h"
#include "VizoRibbonQuickAccessCustomizeButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "toolkit_resource.h"

#include "Resources.h"

#include <vector>

namespace {

using RibbonQatTest = RibbonElementTest;

// A toolbar of n commands (ids from 1000) and its customise button.
std::vector<CFixedSizeElement*> FillQat(CVizoRibbonQuickAccessToolbar& qat, int n, int cx = 20)
{
    // Element i has the id 1000 + i and sits at index i of both the toolbar and this vector. The
    // tests do not delete these elements, so use the pointers only while the toolbar still holds
    // them.
    std::vector<CFixedSizeElement*> elems;
    for (int i = 0; i < n; ++i) {
        auto* pElem = new CFixedSizeElement(cx, 16, 1000 + static_cast<UINT>(i));
        qat.AddButton(pElem);
        elems.push_back(pElem);
    }
    qat.AddButton(new CVizoRibbonQuickAccessCustomizeButton);
    // Key tips depend on position, so they are numbered once all the buttons are in place.
    qat.RebuildKeyTips();
    return elems;
}

TEST_F(RibbonQatTest, KeyTipsNumberTheCommandsByPosition)
{
    CVizoRibbonQuickAccessToolbar qat;
    // 45 is one more than the key tips can number: indexes 0 to 8 get 1 to 9, the next nine count
    // down from 09 to 01, and 18 to 43 get 0a to 0z. That makes 9 + 9 + 26 = 44, so index 44 is
    // the first without a tip.
    const auto elems = FillQat(qat, 45);
    struct Case {
        int index;
        LPCTSTR keys;
    } cases[] = {
        {0, L"1"}, {8, L"9"}, {9, L"09"}, {17, L"01"}, {18, L"0a"}, {19, L"0b"}, {43, L"0z"}, {44, L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(elems[static_cast<size_t>(c.index)]->GetKeys(), c.keys) << c.index;
    EXPECT_TRUE(qat.GetCustomizeButton()->GetKeys().IsEmpty());
}

TEST_F(RibbonQatTest, CommandsListSavesSeparatorsAsZero)
{
    CVizoRibbonQuickAccessToolbar qat;
    qat.AddButton(new CFixedSizeElement(20, 16, 0xE123));
    qat.AddButton(new CFixedSizeElement(4, 16, 0, TRUE));
    qat.AddButton(new CFixedSizeElement(20, 16, 0xE122));
    qat.AddButton(new CVizoRibbonQuickAccessCustomizeButton);
    CList<UINT, UINT> lst;
    // A leftover entry shows that GetCommands empties the list first; if it only appended, the
    // result would begin with 7.
    lst.AddTail(7u);
    qat.GetCommands(lst);
    std::vector<UINT> ids;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        ids.push_back(lst.GetNext(pos));
    EXPECT_EQ(ids, (std::vector<UINT>{0xE123, 0, 0xE122}));
}

TEST_F(RibbonQatTest, RemoveTakesTheFirstMatchAndNeverTheCustomiseButton)
{
    CVizoRibbonQuickAccessToolbar qat;
    FillQat(qat, 2);
    // The duplicate goes in at index 2, ahead of the customise button, giving 1000, 1001, 1000,
    // button. Removing the first match must leave 1001, 1000, button.
    qat.AddButton(new CFixedSizeElement(20, 16, 1000), 2);
    ASSERT_EQ(qat.GetCount(), 4);
    // The probe is not in the toolbar itself, so the match has to be made by command id and not by
    // pointer.
    CFixedSizeElement probe(20, 16, 1000);
    qat.RemoveCommand(&probe);
    ASSERT_EQ(qat.GetCount(), 3);
    EXPECT_EQ(qat.GetButton(0)->GetID(), 1001u);
    EXPECT_EQ(qat.GetButton(1)->GetID(), 1000u);
    // The customise button has no command; removing "no command" leaves it.
    CFixedSizeElement none(20, 16, 0);
    qat.RemoveCommand(&none);
    EXPECT_TRUE(CVizoRibbonQuickAccessToolbar::IsCustomizeButton(qat.GetButton(qat.GetCount() - 1)));
    // Command 1001 began in second place with the tip 2. It now reads 1 without the test calling
    // RebuildKeyTips again, so removal renumbers the rest.
    EXPECT_STREQ(qat.GetButton(0)->GetKeys(), L"1");
}

TEST_F(RibbonQatTest, AddedCommandGoesBeforeTheCustomiseButton)
{
    CVizoRibbonQuickAccessToolbar qat;
    FillQat(qat, 2);
    CFixedSizeElement source(20, 16, 42);
    // An index of -1 means the end of the commands, which is still before the customise button.
    // The toolbar's new element points back to the source through GetOriginal.
    qat.AddCommand(&source, -1);
    ASSERT_EQ(qat.GetCount(), 4);
    EXPECT_EQ(qat.GetButton(2)->GetID(), 42u);
    EXPECT_EQ(qat.GetButton(2)->GetOriginal(), &source);
    EXPECT_STREQ(qat.GetButton(2)->GetKeys(), L"3");
    // The same source is added again while its first copy is still there; an explicit index of 0
    // puts this one in front.
    qat.AddCommand(&source, 0);
    EXPECT_EQ(qat.GetButton(0)->GetID(), 42u);
    EXPECT_TRUE(CVizoRibbonQuickAccessToolbar::IsCustomizeButton(qat.GetButton(qat.GetCount() - 1)));
}

TEST_F(RibbonQatTest, TooNarrowHidesCommandsBehindTheCustomiseButton)
{
    CVizoRibbonQuickAccessToolbar qat;
    const auto elems = FillQat(qat, 5);
    auto* pCustomize = qat.GetCustomizeButton();
    const CString strTip = L"Customize Quick Access Toolbar";
    pCustomize->SetToolTipText(strTip);

    qat.m_rect = CRect(0, 0, 400, 24);
    // No device context is needed, as these elements have fixed sizes. Five commands of 20 px take
    // 100 of the 400 px, so nothing is hidden and the button keeps its own tooltip.
    qat.OnAfterChangeRect(nullptr);
    EXPECT_TRUE(pCustomize->m_arHidden.empty());
    EXPECT_STREQ(pCustomize->GetToolTipText(), strTip);

    // Room for two commands and the button.
    qat.m_rect = CRect(0, 0, 2 + 2 * 20 + pCustomize->GetSize(nullptr).cx + 5, 24);
    // The width is 2 px, two commands of 20 px, the button and 5 px to spare. The third command
    // needs 20 px, so the cut falls after index 1.
    qat.OnAfterChangeRect(nullptr);
    EXPECT_FALSE(elems[1]->GetRect().IsRectEmpty());
    EXPECT_TRUE(elems[2]->GetRect().IsRectEmpty());
    EXPECT_FALSE(pCustomize->GetRect().IsRectEmpty());
    // Four entries for three hidden commands: the customise button itself closes the list, as the
    // check of back() below shows.
    ASSERT_EQ(pCustomize->m_arHidden.size(), 4u);
    EXPECT_EQ(pCustomize->m_arHidden.front(), elems[2]);
    EXPECT_EQ(pCustomize->m_arHidden.back(), pCustomize);
    EXPECT_STREQ(pCustomize->GetToolTipText(), L"More Buttons");
    // The commands' area ends exactly where the button begins, without gap or overlap.
    EXPECT_EQ(qat.GetCommandsRect().right, pCustomize->GetRect().left);
    // The text is the toolkit's string, not only the built-in fallback.
    wchar_t szMore[32] = {};
    EXPECT_GT(PlatformLoadStringFromChain(IDS_VIZO_RIBBON_MORE_BUTTONS, szMore, 32), 0);
    EXPECT_STREQ(szMore, L"More Buttons");
}

TEST_F(RibbonQatTest, DefaultStateCopiesPairs)
{
    CVizoRibbonQATDefaultState state;
    state.AddCommand(1, TRUE);
    state.AddCommand(2, FALSE);
    CVizoRibbonQATDefaultState copy;
    // This entry must be gone after CopyFrom, which replaces the contents instead of adding to
    // them.
    copy.AddCommand(9);
    copy.CopyFrom(state);
    EXPECT_EQ(copy.m_arCommands, (std::vector<UINT>{1, 2}));
    // The two vectors run in parallel: the visible state at an index belongs to the command at the
    // same index.
    EXPECT_EQ(copy.m_arVisibleState, (std::vector<int>{TRUE, FALSE}));

    CVizoRibbonQuickAccessToolbar qat;
    qat.GetDefaultState().CopyFrom(state);
    CList<UINT, UINT> lst;
    qat.GetDefaultCommands(lst);
    // Command 2 was recorded as not visible, so the default list leaves it out and holds command 1
    // alone.
    ASSERT_EQ(lst.GetCount(), 1);
    EXPECT_EQ(lst.GetHead(), 1u);
}

} // namespace
