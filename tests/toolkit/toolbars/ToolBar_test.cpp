// The toolbar's data model: the chevron stays last, indexes stay valid,
// separators never start or double, resources are checked before use, and
// the process-wide sizes and lists.
#include "ToolBarFixture.h"

#include "VizoRegisteredMessages.h"

#include <algorithm>

namespace {

// Turns the bar into a list that can be compared in one step: 0xC0C0 for the chevron, 0 for a
// separator, otherwise the command id. The chevron is tested first, so its own id, 500 in these
// tests, does not appear.
std::vector<UINT> Commands(const CVizoToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        ids.push_back(p->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) ? 0xC0C0u : p->IsSeparator() ? 0u : p->m_nID);
    }
    return ids;
}

// Has to equal the literal in Commands, or no expected list with a chevron would match.
constexpr UINT kChevron = 0xC0C0u;

} // namespace

TEST_F(ToolBarTest, TheChevronStaysLastWhateverIsInsertedOrRemoved)
{
    CModelToolBar bar;
    for (UINT id : {1001u, 1002u})
        bar.InsertButton(id);
    bar.EnableCustomizeButton(TRUE, 500, L"Customize");
    ASSERT_EQ(Commands(bar), (std::vector<UINT>{1001, 1002, kChevron}));
    ExpectValid(bar);

    // Appending, by -1 or by the count, lands before the chevron and answers
    // the count before insertion minus one.
    EXPECT_EQ(bar.InsertButton(new CVizoToolbarButton(1003, -1), -1), 2);
    ExpectValid(bar);
    EXPECT_EQ(bar.InsertButton(new CVizoToolbarButton(1004, -1), bar.GetCount()), 3);
    ExpectValid(bar);
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1001, 1002, 1003, 1004, kChevron}));

    // A refused insertion leaves the button with the caller. That is why the same pointer can be
    // tried twice and is deleted here, while accepted buttons are left to the bar.
    auto* pStray = new CVizoToolbarButton(1005, -1);
    EXPECT_EQ(bar.InsertButton(pStray, 99), -1);
    // -1 means append, so -2 is the first negative index that must be refused.
    EXPECT_EQ(bar.InsertButton(pStray, -2), -1);
    delete pStray;

    EXPECT_FALSE(bar.RemoveButton(bar.GetCount() - 1)) << "the chevron cannot be removed";
    EXPECT_FALSE(bar.RemoveButton(-1));
    EXPECT_TRUE(bar.RemoveButton(0));
    ExpectValid(bar);
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1002, 1003, 1004, kChevron}));

    // Switching the chevron off is the way to get rid of it, as RemoveButton refuses it. The other
    // buttons keep their order.
    bar.EnableCustomizeButton(FALSE, 0, CString());
    EXPECT_FALSE(bar.HasCustomizeButton());
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1002, 1003, 1004}));
    ExpectValid(bar);
}

TEST_F(ToolBarTest, SetButtonsWithoutIdsKeepsOnlyTheChevron)
{
    CModelToolBar bar;
    for (UINT id : {1001u, 0u, 1002u})
        bar.InsertButton(id);
    bar.EnableCustomizeButton(TRUE, 500, L"Customize");
    // Kept only to compare addresses. The object is deleted by SetButtons, so the pointer must not
    // be followed afterwards.
    CCustomizeButton* pOld = bar.Chevron();

    // The null array decides: the count of 5 must not make the bar read any ids.
    EXPECT_TRUE(bar.SetButtons(nullptr, 5));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{kChevron})) << "the chevron comes back, and only it";
    ASSERT_NE(bar.Chevron(), nullptr);
    EXPECT_NE(bar.Chevron(), pOld) << "a copy stands in for the deleted chevron";
    EXPECT_EQ(bar.GetCustomizeCommand(), 500u);
    ExpectValid(bar);

    // Ids again: the chevron follows them, a leading separator is dropped.
    const UINT ids[] = {0, 1001, 0, 1002};
    CVizoToolBar::SetDefaultImage(1001, 0);
    CVizoToolBar::SetDefaultImage(1002, 1);
    EXPECT_TRUE(bar.SetButtons(ids, 4, FALSE));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1001, 0, 1002, kChevron}));
    // The leading separator is missing from the bar but still counts here: four ids give four
    // original items and three buttons before the chevron.
    EXPECT_EQ(bar.GetOrigButtons().GetCount(), 4) << "every id, separators included, is an original item";
    ExpectValid(bar);

    // No chevron, no ids: the bar is empty.
    CVizoToolBar plain;
    plain.InsertButton(1001);
    EXPECT_TRUE(plain.SetButtons(nullptr, 3));
    EXPECT_EQ(plain.GetCount(), 0);
}

TEST_F(ToolBarTest, SeparatorsNeverStartTheBarAndNeverDouble)
{
    CModelToolBar bar;
    EXPECT_EQ(bar.InsertSeparator(), -1) << "an empty bar takes no separator";
    bar.InsertButton(1001);
    // Index 0 would put the separator in front of 1001.
    EXPECT_EQ(bar.InsertSeparator(0), -1);
    // Appending works, so a separator may stand last for the time being. The next button then goes
    // behind it.
    EXPECT_EQ(bar.InsertSeparator(), 1);
    bar.InsertButton(1002);
    bar.InsertSeparator();
    bar.InsertButton(1003);
    ASSERT_EQ(Commands(bar), (std::vector<UINT>{1001, 0, 1002, 0, 1003}));

    // The button between two separators goes, and one of them with it.
    EXPECT_TRUE(bar.RemoveButton(2));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1001, 0, 1003}));
    ExpectValid(bar);

    // The last real button leaves no separator at the end...
    EXPECT_TRUE(bar.RemoveButton(2));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1001}));

    // ...but the first button of the list is never taken, even a separator.
    CModelToolBar odd;
    // Goes through the ordinary insertion and not InsertSeparator, which is how an entry with id 0
    // can come first. The suffix selects the overload that takes an id, as a plain 0 could also be
    // a null pointer.
    odd.InsertButton(0u);
    odd.InsertButton(1001);
    EXPECT_TRUE(odd.RemoveButton(1));
    EXPECT_EQ(Commands(odd), (std::vector<UINT>{0}));
}

TEST_F(ToolBarTest, IndexesFollowRemovalsAndInsertions)
{
    CModelToolBar bar;
    for (UINT id : {1001u, 1002u, 1003u, 1004u})
        bar.InsertButton(id);
    // Pressed is 3, hot is 2 and selected is 1. Removing index 1 clears the selection and moves
    // the others down to 2 and 1; the insertion at 0 below moves them up again to 3 and 2.
    bar.SetIndexes(3, 2, 1, -1);
    EXPECT_TRUE(bar.RemoveButton(1)); // the selected one
    EXPECT_EQ(bar.GetSelectedIndex(), -1);
    EXPECT_EQ(bar.GetPressedIndex(), 2);
    EXPECT_EQ(bar.GetHotIndex(), 1);
    ExpectValid(bar);
    bar.InsertButton(new CVizoToolbarButton(1009, -1), 0);
    EXPECT_EQ(bar.GetPressedIndex(), 3);
    EXPECT_EQ(bar.GetHotIndex(), 2);
    ExpectValid(bar);

    // The bar has four buttons, so 7 is out of range. This proves that CheckInvariants can fail
    // and that it names the faulty index.
    bar.SetIndexes(7, -1, -1, -1);
    CString strFault;
    EXPECT_FALSE(bar.CheckInvariants(&strFault));
    EXPECT_NE(strFault.Find(L"pressed"), -1);
    // Emptying the bar must also reset the bad index, or the check after it would still fail.
    bar.RemoveAllButtons();
    ExpectValid(bar);
}

TEST_F(ToolBarTest, NonPermittedCommandsAreRefusedUnlessHidden)
{
    CList<UINT, UINT> forbidden;
    forbidden.AddTail(1002);
    CVizoToolBar::SetNonPermittedCommands(forbidden);
    CModelToolBar bar;
    bar.InsertButton(1001);
    // The refusal is reported as -1 and the count stays at 1, so nothing was added in a hidden
    // form either.
    EXPECT_EQ(bar.InsertButton(1002), -1);
    EXPECT_EQ(bar.GetCount(), 1);

    // With this switch on, the same command is accepted at index 1. Hiding takes the place of
    // refusing.
    CVizoToolBar::SetHideNonPermittedCommands(TRUE);
    EXPECT_EQ(bar.InsertButton(1002), 1);
    // Adds no further buttons. The call gives the bar a window and a layout, after which the
    // hidden state can be read.
    MakeBar(bar, {}, 400);
    EXPECT_TRUE(bar.GetButton(1)->IsHidden()) << "inserted, but laid out invisible";
    EXPECT_FALSE(bar.GetButton(0)->IsHidden());
    bar.DestroyWindow();
}

TEST_F(ToolBarTest, ReplaceButtonReplacesTheFirstOrEveryOccurrence)
{
    CModelToolBar bar;
    for (UINT id : {1001u, 1002u, 1001u, 1001u})
        bar.InsertButton(id);
    // One local object fills three places in the bar below, so the bar has to work with copies of
    // it.
    CVizoToolbarButton replacement(1007, -1);
    // The answer is the number of buttons replaced. Without the third argument the search ends at
    // the first match, and the 1001 entries at 2 and 3 stay.
    EXPECT_EQ(bar.ReplaceButton(1001, replacement), 1);
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1007, 1002, 1001, 1001}));
    EXPECT_EQ(bar.ReplaceButton(1001, replacement, TRUE), 2);
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{1007, 1002, 1007, 1007}));
    EXPECT_EQ(bar.ReplaceButton(4242, replacement, TRUE), 0);
    // The search starts at index 1, so it passes over the match at 0 and finds the one at 2.
    EXPECT_EQ(bar.CommandToIndex(1007, 1), 2);
    EXPECT_EQ(bar.ButtonToIndex(bar.GetButton(3)), 3);
    // Indexes outside the bar are allowed in these getters and give style 0 and an empty text.
    EXPECT_EQ(bar.GetButtonStyle(17), 0u);
    EXPECT_TRUE(bar.GetButtonText(-1).IsEmpty());
}

TEST_F(ToolBarTest, LargeIconsDoubleTheCurrentSizes)
{
    CVizoToolBar::SetLargeIcons(TRUE);
    // Twice the normal 23 x 22; the images go from 16 x 15 to 32 x 30 in the same way.
    EXPECT_EQ(CVizoToolBar::GetCurrentButtonSize(), CSize(46, 44));
    EXPECT_EQ(CVizoToolBar::GetCurrentImageSize(), CSize(32, 30));
    CModelToolBar aware;
    CModelToolBar palette;
    // A bar that is not aware of large icons keeps the 16 x 15 images while the process-wide
    // setting is on.
    palette.SetLargeIconsAware(FALSE);
    EXPECT_EQ(aware.GetBarImageSize(), CSize(32, 30));
    EXPECT_EQ(palette.GetBarImageSize(), CSize(16, 15));
    // The setting is static. Turning it off must give exactly the old sizes, with nothing left of
    // the doubling.
    CVizoToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(CVizoToolBar::GetCurrentButtonSize(), CSize(23, 22));
}

TEST_F(ToolBarTest, BarsJoinTheListWithTheirWindowAndLeaveWithIt)
{
    // Other bars may already be listed, so the test counts from here and finds its own bars at
    // nBefore and the place after it.
    const size_t nBefore = CVizoToolBar::GetAllToolbars().size();
    CModelToolBar first, second;
    EXPECT_EQ(CVizoToolBar::GetAllToolbars().size(), nBefore) << "no window, not listed";
    MakeBar(first, {1001, 1002});
    MakeBar(second, {1002});
    const auto& bars = CVizoToolBar::GetAllToolbars();
    ASSERT_EQ(bars.size(), nBefore + 2);
    EXPECT_EQ(bars[nBefore], &first);
    EXPECT_EQ(bars[nBefore + 1], &second);

    CObList found;
    EXPECT_EQ(CVizoToolBar::GetCommandButtons(1002, found), 2);
    // The buttons come in the order of the bar list, so the one from the first bar leads.
    EXPECT_EQ(found.GetHead(), first.GetButton(1));
    // 0 is the id of separators and never counts as a command to look for.
    EXPECT_EQ(CVizoToolBar::GetCommandButtons(0, found), 0);

    first.DestroyWindow();
    EXPECT_EQ(CVizoToolBar::GetAllToolbars().size(), nBefore + 1);
    // The first bar still exists as an object with its 1002 button, but without a window it is no
    // longer searched.
    EXPECT_EQ(CVizoToolBar::GetCommandButtons(1002, found), 1);
    second.DestroyWindow();
}

// ---- toolbar resources ----

class ToolBarResourceTest : public ToolBarTest {
protected:
    static void SetUpTestSuite()
    {
        // Static, because the registered resources must outlive this function: it runs once,
        // before the first test of the suite.
        static CToolBarTestResources s_resources;
        s_resources.AddBitmap(29090, 5);
        s_resources.AddToolBar(29090, 16, 15, {901, 902, 903, 904, 905});
        s_resources.AddBitmap(29100, 2);
        s_resources.AddToolBar(29100, 16, 15, {100, 0, 101});
        s_resources.AddToolBar(29101, 16, 15, {100, 101}, 9);  // count beyond the data
        s_resources.AddToolBar(29102, 0, 15, {100});           // no width
        s_resources.AddToolBar(29103, 300, 15, {100});         // too wide
        s_resources.AddToolBar(29104, 16, 257, {100});         // too high
        s_resources.AddToolBar(29105, 16, 15, {100});          // no bitmap of that id
        s_resources.Register("toolbar_tests");
    }
};

TEST_F(ToolBarResourceTest, ItemsTakeConsecutiveImagesFromTheBitmapsPlace)
{
    CModelToolBar first;
    // Loaded first to fill the shared image list with five images, 0 to 4. The next resource
    // therefore begins at 5 and not at 0.
    ASSERT_TRUE(first.LoadToolBar(29090));
    CModelToolBar bar;
    bar.EnableCustomizeButton(TRUE, 500, L"Customize");
    ASSERT_TRUE(bar.LoadToolBar(29100));

    EXPECT_EQ(bar.GetFirstImageIndex(), 5);
    EXPECT_EQ(CVizoToolBar::GetDefaultImage(100), 5);
    // The separator between the two commands uses up no image: 100 has 5 and 101 has 6.
    EXPECT_EQ(CVizoToolBar::GetDefaultImage(101), 6);
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{100, 0, 101, kChevron}));
    EXPECT_EQ(bar.GetButton(2)->GetImage(), 6);
    // The chevron belongs to the bar and not to the resource, so it is not among the original
    // items.
    ASSERT_EQ(bar.GetOrigButtons().GetCount(), 3);
    std::vector<UINT> orig;
    for (POSITION pos = bar.GetOrigButtons().GetHeadPosition(); pos != nullptr;)
        orig.push_back(static_cast<CVizoToolbarButton*>(bar.GetOrigButtons().GetNext(pos))->m_nID);
    EXPECT_EQ(orig, (std::vector<UINT>{100, 0, 101}));
    EXPECT_EQ(bar.GetResourceID(), 29100);
    EXPECT_TRUE(bar.CanRestoreOriginalState());
    // Five images from the first resource and two from the second.
    EXPECT_EQ(CVizoToolBar::GetImages()->GetCount(), 7);
    // 16 + 6 is 22 and 15 + 6 is 21.
    EXPECT_EQ(CVizoToolBar::GetButtonSizeBase(), CSize(22, 21)) << "image side + 6";
    ExpectValid(bar);

    // A second resource into a loaded bar loads no bitmaps again.
    ASSERT_TRUE(bar.LoadToolBar(29090));
    EXPECT_EQ(CVizoToolBar::GetImages()->GetCount(), 7);
}

TEST_F(ToolBarResourceTest, DamagedOrMissingResourcesFailAndLeaveTheBar)
{
    struct Case {
        UINT nId;
        const char* pszWhy;
    } cases[] = {{29101, "item count beyond the resource"},
                 {29102, "image width 0"},
                 {29103, "image width above 256"},
                 {29104, "image height above 256"},
                 {29999, "no such resource"}};
    for (const Case& c : cases) {
        CModelToolBar bar;
        // The bar starts with a button, so a failed load that emptied it would be noticed.
        bar.InsertButton(1001);
        EXPECT_FALSE(bar.LoadToolBar(c.nId)) << c.pszWhy;
        EXPECT_EQ(Commands(bar), (std::vector<UINT>{1001})) << c.pszWhy;
        EXPECT_EQ(bar.GetResourceID(), 0) << c.pszWhy;
    }
    // None of the failed loads may leave images behind in the shared list.
    EXPECT_EQ(CVizoToolBar::GetImages()->GetCount(), 0);

    // Bitmaps that will not load: TRUE, but no buttons are set.
    CModelToolBar bar;
    EXPECT_TRUE(bar.LoadToolBar(29105));
    EXPECT_EQ(bar.GetCount(), 0);
    // The id stays 0 although the call answered TRUE, so the return value alone does not tell
    // whether a resource is in use.
    EXPECT_EQ(bar.GetResourceID(), 0);
}

namespace {

// The frame tells a bar it stands on glass: every button hears it, and so
// does a button placed into the bar afterwards.
TEST_F(ToolBarTest, ButtonsFollowTheBarsGlass)
{
    CModelToolBar bar;
    MakeBar(bar, {1001, 1002});
    ASSERT_FALSE(bar.IsOnGlass());
    // SendMessage returns only after the bar has handled the message, so the flags can be checked
    // at once.
    bar.SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, TRUE, 0);
    ASSERT_TRUE(bar.IsOnGlass());
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_TRUE(bar.GetButton(i)->IsOnGlass()) << i;
    bar.InsertButton(new CVizoToolbarButton(1003, 0));
    // The new button is looked up by its command, so the check does not depend on where it was
    // placed.
    EXPECT_TRUE(bar.GetButton(bar.CommandToIndex(1003))->IsOnGlass()) << "a button placed later";
    // The way back must reach all three buttons, including the one inserted while the bar was on
    // glass.
    bar.SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, FALSE, 0);
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_FALSE(bar.GetButton(i)->IsOnGlass()) << i;
    bar.DestroyWindow();
}

} // namespace
