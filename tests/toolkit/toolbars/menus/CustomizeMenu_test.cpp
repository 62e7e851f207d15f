// The chevron's popup (the buttons that did not fit, then the customise
// items), choosing one of those buttons, and the "Add or Remove Buttons"
// entries that hide, show, re-add and reset a toolbar's buttons.
#include "../ToolBarFixture.h"

#include "VizoCustomizeButton.h"
#include "VizoCustomizeMenuButton.h"
#include "VizoDropDownToolBar.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"

#include <memory>
#include <set>
#include <vector>

namespace {

constexpr UINT kCustomizeCmd = 0xE900;

class CustomizeMenuTest : public ToolBarTest {
protected:
    void TearDown() override
    {
        CVizoCustomizeMenuButton::SetCustomisedToolbar(nullptr);
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        ToolBarTest::TearDown();
    }

    // A bar of 1001, a separator, 1002, 1003 with its chevron.
    void MakeChevronBar(BOOL bQuickCustomize)
    {
        ASSERT_TRUE(m_bar.Create(Frame(), WS_CHILD | WS_VISIBLE | CBRS_VIZO_ALIGN_TOP, 0xE801));
        const UINT ids[] = {1001, 0, 1002, 1003};
        ASSERT_TRUE(m_bar.SetButtons(ids, 4));
        m_bar.EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...", bQuickCustomize);
        m_bar.GetButton(0)->m_strText = L"First";
        m_bar.GetButton(2)->m_strText = L"Second";
        m_bar.GetButton(3)->m_strText = L"Third";
    }

    static std::vector<UINT> Ids(const CVizoPopupMenuBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->IsSeparator() ? 0u : bar.GetButton(i)->m_nID);
        return ids;
    }

    // The posted commands that reached the frame.
    std::vector<UINT> PostedCommands()
    {
        std::vector<UINT> ids;
        MSG m;
        while (::PeekMessageW(&m, Frame()->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back(LOWORD(m.wParam));
        return ids;
    }

    CModelToolBar m_bar;
};

TEST_F(CustomizeMenuTest, ChevronPopupListsHiddenButtonsThenTheCustomiseItems)
{
    MakeChevronBar(TRUE);
    CCustomizeButton* pChevron = m_bar.GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    // A leading separator and a closing one are left out.
    pChevron->ClearHiddenButtons();
    pChevron->AddHiddenButton(m_bar.GetButton(1));
    pChevron->AddHiddenButton(m_bar.GetButton(2));
    pChevron->AddHiddenButton(m_bar.GetButton(3));

    std::unique_ptr<CVizoPopupMenu> pPopup(pChevron->CreatePopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CVizoPopupMenuBar& items = *pPopup->GetMenuBar();
    EXPECT_EQ(Ids(items), (std::vector<UINT>{1002, 1003, 0, static_cast<UINT>(-1)}));
    EXPECT_EQ(items.GetButton(0)->m_strText, CString(L"Second"));
    EXPECT_TRUE(items.GetButton(0)->m_bText);
    auto* pAddRemove = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, items.GetButton(3));
    ASSERT_NE(pAddRemove, nullptr);
    EXPECT_EQ(pAddRemove->m_strText, CString(L"&Add or Remove Buttons"));
    EXPECT_TRUE(pAddRemove->m_bDrawDownArrow);
    // Its sub-menu: one placeholder sub-menu for this bar, then "Customize...".
    ASSERT_EQ(pAddRemove->GetSubItemCount(), 2);
    auto* pBarEntry = static_cast<CVizoToolbarMenuButton*>(pAddRemove->GetCommands().GetHead());
    EXPECT_EQ(pBarEntry->m_nID, static_cast<UINT>(-1));
    ASSERT_EQ(pBarEntry->GetSubItemCount(), 1);
    auto* pPlaceholder = static_cast<CVizoToolbarButton*>(pBarEntry->GetCommands().GetHead());
    EXPECT_EQ(pPlaceholder->m_nID, 1u);
    EXPECT_EQ(pPlaceholder->m_strText, CString(L"59393")); // the bar's control id 0xE801
    EXPECT_EQ(static_cast<CVizoToolbarButton*>(pAddRemove->GetCommands().GetTail())->m_nID, kCustomizeCmd);
}

TEST_F(CustomizeMenuTest, WithoutAddRemoveTheCustomiseCommandIsAnItem)
{
    MakeChevronBar(FALSE);
    CCustomizeButton* pChevron = m_bar.GetCustomizeButton();
    pChevron->ClearHiddenButtons();
    std::unique_ptr<CVizoPopupMenu> pPopup(pChevron->CreatePopupMenu());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Ids(*pPopup->GetMenuBar()), (std::vector<UINT>{kCustomizeCmd}));

    // No popup at all while the bars are being customised.
    CVizoToolBar::SetCustomizeMode(Frame());
    EXPECT_EQ(pChevron->CreatePopupMenu(), nullptr);
    CVizoToolBar::SetCustomizeMode(nullptr);
}

TEST_F(CustomizeMenuTest, ChoosingAHiddenItemRunsTheBarButtonBehindIt)
{
    MakeChevronBar(TRUE);
    CCustomizeButton* pChevron = m_bar.GetCustomizeButton();
    pChevron->ClearHiddenButtons();
    pChevron->AddHiddenButton(m_bar.GetButton(1)); // a leading separator, skipped in the popup
    pChevron->AddHiddenButton(m_bar.GetButton(2));
    pChevron->AddHiddenButton(m_bar.GetButton(3));
    std::unique_ptr<CVizoPopupMenu> pPopup(pChevron->CreatePopupMenu());
    CVizoPopupMenuBar& items = *pPopup->GetMenuBar();
    PostedCommands();
    EXPECT_TRUE(pChevron->OnChooseHiddenItem(&items, items.GetButton(1)));
    EXPECT_EQ(PostedCommands(), (std::vector<UINT>{1003}));
    // The customise items stand for no hidden button.
    EXPECT_FALSE(pChevron->OnChooseHiddenItem(&items, items.GetButton(3)));
    EXPECT_FALSE(pChevron->OnChooseHiddenItem(&items, nullptr));
}

class EntriesTest : public CustomizeMenuTest {
protected:
    CVizoCustomizeMenuButton* Entry(int i) { return DYNAMIC_DOWNCAST(CVizoCustomizeMenuButton, m_entries.GetButton(i)); }
    CVizoPopupMenuBar m_entries;
};

TEST_F(EntriesTest, EntriesListTheButtonsTheLostOnesAndTheReset)
{
    MakeChevronBar(TRUE);
    ASSERT_TRUE(m_bar.RemoveButton(2)); // "Second" leaves the bar; the reset list keeps it
    m_bar.GetButton(2)->m_bVisible = FALSE; // "Third" is hidden
    CVizoCustomizeMenuButton::FillEntries(&m_entries, &m_bar);
    EXPECT_EQ(CVizoCustomizeMenuButton::GetCustomisedToolbar(), &m_bar);
    ASSERT_EQ(m_entries.GetCount(), 5);
    struct Expected {
        UINT nID;
        int iIndex;
        BOOL bExist, bShow;
    } expected[] = {{1001, 0, TRUE, TRUE}, {1003, 2, TRUE, FALSE}, {1002, 2, FALSE, FALSE}};
    for (int i = 0; i < 3; ++i) {
        CVizoCustomizeMenuButton* p = Entry(i);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->m_nID, expected[i].nID) << i;
        EXPECT_EQ(p->m_iIndex, expected[i].iIndex) << i;
        EXPECT_EQ(p->m_bExist, expected[i].bExist) << i;
        EXPECT_EQ(p->m_bShow, expected[i].bShow) << i;
    }
    EXPECT_TRUE(m_entries.GetButton(3)->IsSeparator());
    ASSERT_NE(Entry(4), nullptr);
    EXPECT_TRUE(Entry(4)->IsResetEntry());
    EXPECT_EQ(Entry(4)->m_strText, CString(L"&Reset Toolbar"));
    EXPECT_TRUE(Entry(4)->m_bEnabled);
}

TEST_F(EntriesTest, TogglingAnEntryHidesOrShowsItsButton)
{
    MakeChevronBar(TRUE);
    CVizoCustomizeMenuButton::FillEntries(&m_entries, &m_bar);
    CVizoCustomizeMenuButton* pFirst = Entry(0);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_TRUE(pFirst->m_bShow);
    EXPECT_TRUE(pFirst->OnClickMenuItem());
    EXPECT_FALSE(m_bar.GetButton(0)->m_bVisible);
    EXPECT_FALSE(pFirst->m_bShow);
    EXPECT_EQ(m_bar.GetButton(0)->m_rect.Width(), 0) << "the bar lays out without it at once";
    EXPECT_TRUE(pFirst->OnClickMenuItem());
    EXPECT_TRUE(m_bar.GetButton(0)->m_bVisible);
    EXPECT_TRUE(pFirst->m_bShow);
    ExpectValid(m_bar);
}

TEST_F(EntriesTest, AnAbsentButtonReturnsAtItsPlaceAndLaterEntriesFollow)
{
    MakeChevronBar(TRUE);
    ASSERT_TRUE(m_bar.RemoveButton(2)); // 1001, sep, 1003
    CVizoCustomizeMenuButton::FillEntries(&m_entries, &m_bar);
    CVizoCustomizeMenuButton* pThird = Entry(1);
    CVizoCustomizeMenuButton* pSecond = Entry(2);
    ASSERT_EQ(pThird->m_nID, 1003u);
    ASSERT_EQ(pSecond->m_nID, 1002u);
    ASSERT_FALSE(pSecond->m_bExist);

    EXPECT_TRUE(pSecond->OnClickMenuItem());
    EXPECT_EQ(m_bar.GetButtonCommand(2), 1002u);
    EXPECT_EQ(m_bar.GetButtonCommand(3), 1003u);
    EXPECT_TRUE(pSecond->m_bExist);
    EXPECT_TRUE(pSecond->m_bShow);
    EXPECT_EQ(pSecond->m_iIndex, 2);
    EXPECT_EQ(pThird->m_iIndex, 3);
    // The moved entry still acts on its own button.
    EXPECT_TRUE(pThird->OnClickMenuItem());
    EXPECT_FALSE(m_bar.GetButton(3)->m_bVisible);
    EXPECT_TRUE(m_bar.GetButton(2)->m_bVisible);
    ExpectValid(m_bar);
}

// The frame fills a bar's sub-menu of "Add or Remove Buttons" when it
// opens: the placeholder naming the bar by its control id gives way to the
// bar's entries. Anything else in a popup stays as it is.
TEST_F(EntriesTest, TheFrameReplacesAPlaceholderByTheBarsEntries)
{
    MakeChevronBar(TRUE);
    struct PlaceholderCase {
        const wchar_t* pszText;
        UINT nID;
        bool bFilled;
    } cases[] = {{L"59393", 1, true}, {L"59394", 1, false}, {L"5939x", 1, false}, {L"59393", 2, false}};
    for (const PlaceholderCase& c : cases) {
        CVizoCustomizeMenuButton::SetCustomisedToolbar(nullptr);
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, c.nID, c.pszText);
        auto* pPopup = new CVizoPopupMenu;
        pPopup->m_bDestroyMenu = TRUE;
        ASSERT_TRUE(pPopup->Create(Frame(), 10, 10, hMenu));
        Pump();
        CVizoPopupMenuBar* pItems = pPopup->GetMenuBar();
        ASSERT_NE(pItems, nullptr);
        if (c.bFilled) {
            // 1001, 1002, 1003, a separator and the reset entry.
            EXPECT_EQ(Ids(*pItems), (std::vector<UINT>{1001, 1002, 1003, 0, CVizoCustomizeMenuButton::kEntryCommand}));
            EXPECT_EQ(CVizoCustomizeMenuButton::GetCustomisedToolbar(), &m_bar);
            EXPECT_FALSE(pItems->GetButton(0)->m_rect.IsRectEmpty()) << "laid out after filling";
        } else {
            EXPECT_EQ(Ids(*pItems), (std::vector<UINT>{c.nID})) << CStringA(c.pszText).GetString();
            EXPECT_EQ(CVizoCustomizeMenuButton::GetCustomisedToolbar(), nullptr);
        }
        pPopup->SendMessage(WM_CLOSE);
        Pump();
    }
}

// A frame whose customise-pane hook may keep the lost buttons out.
class CPaneHookFrame : public CVizoFrameWnd {
public:
    BOOL m_bOfferLost = TRUE;
    int m_nCalls = 0;
    BOOL OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT uiToolbarID) override
    {
        ++m_nCalls;
        return m_bOfferLost ? CVizoFrameWnd::OnShowCustomizePane(pPopup, uiToolbarID) : TRUE;
    }
};

// The frame fills the entries in steps: the bar's buttons, then whatever
// its customise-pane hook adds (by default the lost buttons), then the
// separator and the reset entry.
TEST_F(EntriesTest, TheFramesCustomisePaneDecidesWhichLostButtonsReturn)
{
    for (BOOL bOfferLost : {TRUE, FALSE}) {
        SCOPED_TRACE(bOfferLost ? "default hook" : "hook offering nothing");
        auto* pFrame = new CPaneHookFrame; // deletes itself with its window
        pFrame->m_bOfferLost = bOfferLost;
        ASSERT_TRUE(pFrame->Create(nullptr, L"Hooked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 300)));
        const HWND hFrame = pFrame->GetSafeHwnd();
        CModelToolBar bar;
        ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_VIZO_ALIGN_TOP, 0xE802));
        const UINT ids[] = {1001, 1002, 1003};
        ASSERT_TRUE(bar.SetButtons(ids, 3));
        bar.EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...", TRUE);
        ASSERT_TRUE(bar.RemoveButton(1)); // 1002 is lost

        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 1, L"59394");
        auto* pPopup = new CVizoPopupMenu;
        pPopup->m_bDestroyMenu = TRUE;
        ASSERT_TRUE(pPopup->Create(pFrame, 10, 10, hMenu));
        Pump();
        EXPECT_EQ(pFrame->m_nCalls, 1);
        const std::vector<UINT> expected =
            bOfferLost ? std::vector<UINT>{1001, 1003, 1002, 0, CVizoCustomizeMenuButton::kEntryCommand}
                       : std::vector<UINT>{1001, 1003, 0, CVizoCustomizeMenuButton::kEntryCommand};
        EXPECT_EQ(Ids(*pPopup->GetMenuBar()), expected);
        EXPECT_EQ(CVizoCustomizeMenuButton::GetCustomisedToolbar(), &bar);
        pPopup->SendMessage(WM_CLOSE);
        Pump();
        CVizoCustomizeMenuButton::SetCustomisedToolbar(nullptr);
        bar.DestroyWindow();
        ::DestroyWindow(hFrame);
        Pump();
    }
}

// A bar whose reset list can be written directly.
class CResetListBar : public CModelToolBar {
public:
    CObList& ResetList() { return m_OrigResetButtons; }
};

// A lost reset button comes back as an entry unless the bar still offers
// its command: on the bar, through a drop-down button's own bar, or as an
// item of its own menu. With no entry at all, no separator either.
TEST_F(EntriesTest, LostButtonsTheBarStillOffersGetNoEntry)
{
    CResetListBar bar;
    ASSERT_TRUE(bar.Create(Frame(), WS_CHILD | WS_VISIBLE | CBRS_VIZO_ALIGN_TOP, 0xE803));
    bar.EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...", TRUE);
    CVizoCustomizeMenuButton::FillEntries(&m_entries, &bar);
    EXPECT_EQ(Ids(m_entries), (std::vector<UINT>{CVizoCustomizeMenuButton::kEntryCommand})) << "an empty bar";

    CVizoDropDownToolBar source;
    ASSERT_TRUE(source.Create(Frame(), WS_CHILD | CBRS_VIZO_ALIGN_TOP, 0xE811));
    source.InsertButton(new CVizoToolbarButton(2002, 0, nullptr, FALSE, TRUE));
    ASSERT_GE(bar.InsertButton(new CVizoDropDownToolbarButton(L"Shapes", &source)), 0);
    ASSERT_GE(bar.InsertButton(new CVizoToolbarButton(2004, 0, L"Kept")), 0);

    auto* pOwnItem = new CVizoToolbarMenuButton(2003, nullptr, -1, L"Menu");
    pOwnItem->AddSubItem(new CVizoToolbarMenuButton(2003, nullptr, -1, L"Same"));
    const struct {
        CVizoToolbarButton* pReset;
        bool bListed;
    } cases[] = {
        {new CVizoToolbarButton(2001, 0, L"Lost"), true},
        {new CVizoToolbarButton(2002, 0, L"In the drop-down"), false},
        {pOwnItem, false},
        {new CVizoToolbarButton(2004, 0, L"On the bar"), false},
    };
    std::vector<UINT> expected;
    for (const auto& c : cases) {
        bar.ResetList().AddTail(c.pReset);
        if (c.bListed)
            expected.push_back(c.pReset->m_nID);
    }
    m_entries.RemoveAllButtons();
    std::set<UINT> commands{2004};
    EXPECT_EQ(CVizoCustomizeMenuButton::AddAbsentEntries(&m_entries, &bar, commands),
              static_cast<int>(expected.size()));
    EXPECT_EQ(Ids(m_entries), expected);
    ASSERT_NE(Entry(0), nullptr);
    EXPECT_EQ(Entry(0)->m_iIndex, 0) << "its place in the reset list";
    EXPECT_FALSE(Entry(0)->m_bExist);

    m_entries.RemoveAllButtons();
    CVizoCustomizeMenuButton::SetCustomisedToolbar(nullptr);
    bar.DestroyWindow();
    source.DestroyWindow();
}

} // namespace
