// The menu bar on a real frame: the frame's menu as buttons, switching
// menus through the menu hash, its row sizes, and its keys.
#include "MenuBarFixture.h"

#include "VizoToolbarMenuButton.h"

// Runs a menu bar on a real frame and checks what it shows and how it answers input. Each test
// builds a platform menu, hands it to a frame and takes the frame's bar, whose buttons mirror the
// top-level items: a title with a sub-menu becomes a menu button, one without stays a plain
// command. Keys, clicks and clock steps are injected through the test platform, and Pump lets the
// queued messages arrive before the result is read. Show-all and personalised menus are static
// settings of the bar class, so tests that change them must put them back.
TEST_F(VizoMenuBarTest, TakesTheFramesMenuAsItsButtons)
{
    HMENU hMenu = MenuBarTestBuild(MenuA(), FALSE);
    CMenuBarTestFrame* pFrame = MakeFrame(hMenu);
    ASSERT_NE(pFrame, nullptr);
    CVizoMenuBar* pBar = BarOf(pFrame);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), nullptr) << "the bar replaces the frame's menu";
    EXPECT_EQ(pBar->GetHMenu(), hMenu);
    EXPECT_EQ(pBar->GetDefaultMenu(), hMenu);

    ASSERT_EQ(pBar->GetCount(), 3);
    EXPECT_EQ(Texts(pBar), (std::vector<CString>{L"&File", L"&Edit", L"&Help"}));
    auto* pFile = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pBar->GetButton(0));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetSubItemCount(), 3);
    // Help has no sub-menu, so it is a plain button carrying its own command id. The keyboard test
    // relies on this when Return sends 300.
    EXPECT_FALSE(pBar->GetButton(2)->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)));
    EXPECT_EQ(pBar->GetButton(2)->m_nID, 300u);
    for (int i = 0; i < pBar->GetCount(); ++i) {
        EXPECT_TRUE(pBar->GetButton(i)->m_bText) << i;
        EXPECT_FALSE(pBar->GetButton(i)->m_bImage) << i;
    }

    CString strName;
    pBar->GetWindowText(strName);
    EXPECT_EQ(strName, CString(L"Menu Bar"));
    EXPECT_FALSE(pBar->CanBeClosed());
    EXPECT_EQ(pBar->GetAvailableExpandSize(), 0xFFFF) << "a docked menu bar fills its row";
    // Without item images the rows are the default button less 2 (23 x 22).
    EXPECT_EQ(pBar->GetColumnWidth(), 21);
    // The row is 20 high unless the text needs more: a text height of 24 would give 24.
    EXPECT_EQ(pBar->GetRowHeight(), std::max(20, VIZOGetGlobalData().m_nTextHeightHorz));
    EXPECT_EQ(CVizoMenuBar::FindMenuItemText(hMenu, 101, strName), TRUE);
    EXPECT_EQ(strName, CString(L"E&xit"));
    EXPECT_FALSE(CVizoMenuBar::FindMenuItemText(hMenu, 999, strName));
    EXPECT_FALSE(CVizoMenuBar::FindMenuItemText(hMenu, 0, strName));
}

// Tells a restored set of buttons from a rebuilt one by removing Edit first: two titles mean the
// stored buttons came back, three mean the platform menu was read again.
TEST_F(VizoMenuBarTest, SwitchingBackShowsTheCustomisedButtonsNotARebuild)
{
    HMENU hMenuA = MenuBarTestBuild(MenuA(), FALSE);
    HMENU hMenuB = MenuBarTestBuild(MenuB(), FALSE);
    CMenuBarTestFrame* pFrame = MakeFrame(hMenuA);
    ASSERT_NE(pFrame, nullptr);
    CVizoMenuBar* pBar = BarOf(pFrame);

    // The user drops Edit from menu A.
    ASSERT_TRUE(pBar->RemoveButton(1));
    // The pointer is compared, not the text, because a rebuild would give an equal text on a new
    // button.
    CVizoToolbarButton* pKept = pBar->GetButton(0);
    pBar->CreateFromMenu(hMenuA);
    EXPECT_EQ(pBar->GetButton(0), pKept) << "the same menu again rebuilds nothing";

    pBar->CreateFromMenu(hMenuB);
    EXPECT_EQ(pBar->GetHMenu(), hMenuB);
    EXPECT_EQ(Texts(pBar), (std::vector<CString>{L"&View", L"&Window"}));
    EXPECT_EQ(pBar->GetDefaultMenu(), hMenuA) << "only a default switch changes the default menu";

    pBar->CreateFromMenu(hMenuA);
    EXPECT_EQ(Texts(pBar), (std::vector<CString>{L"&File", L"&Help"}));
    auto* pFile = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pBar->GetButton(0));
    ASSERT_NE(pFile, nullptr);
    // The sub-items must be stored along with the title, or File would come back as an empty menu.
    EXPECT_EQ(pFile->GetSubItemCount(), 3) << "a menu title comes back with its items";

    // Forced, the platform menu is read again.
    pBar->CreateFromMenu(hMenuA, FALSE, TRUE);
    EXPECT_EQ(pBar->GetCount(), 3);
    ::DestroyMenu(hMenuB);
}

// The hot item moves through three titles and wraps at both ends: from 0, Left gives 2, Right
// gives 0 again, then Right and Tab step to 1 and 2, and Right wraps to 0. Tab moves like Right.
TEST_F(VizoMenuBarTest, ArrowsWrapOverTheTitlesAndReturnRunsACommand)
{
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    CVizoMenuBar* pBar = BarOf(pFrame);
    pBar->SetFocus();
    // The hot item is read only after the pump, as focus handling runs through messages.
    Pump();
    EXPECT_EQ(pBar->GetHighlightedItem(), 0) << "the focus makes the first title hot";

    struct {
        UINT vk;
        int iHot;
    } steps[] = {{VK_LEFT, 2}, {VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_TAB, 2}, {VK_RIGHT, 0}};
    for (const auto& step : steps) {
        Key(step.vk);
        EXPECT_EQ(pBar->GetHighlightedItem(), step.iHot) << "after key " << step.vk;
    }
    Key(VK_LEFT); // Help, a plain command
    ASSERT_EQ(pBar->GetHighlightedItem(), 2);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(pFrame->m_commands, std::vector<UINT>{300});
}

TEST_F(VizoMenuBarTest, DownOpensTheHotTitlesMenuAndEscapeEndsShowAll)
{
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    CVizoMenuBar* pBar = BarOf(pFrame);
    pBar->SetFocus();
    Pump();
    // Focus makes title 0 hot, so one Right makes Edit hot and Down opens index 1.
    Key(VK_RIGHT);
    Key(VK_DOWN);
    int iOpen = -1;
    CVizoToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu(&iOpen);
    ASSERT_NE(pOpen, nullptr);
    EXPECT_EQ(iOpen, 1);
    ASSERT_NE(pOpen->GetPopupMenu(), nullptr);
    EXPECT_TRUE(::IsWindow(pOpen->GetPopupMenu()->GetSafeHwnd()));

    // Resting on the open title for five seconds shows every command.
    PlatformTestMouseMove(ButtonCentre(pBar, 1).x, ButtonCentre(pBar, 1).y);
    Pump();
    EXPECT_FALSE(CVizoMenuBar::IsShowAllCommands());
    // The clock is moved forward by the bar's own delay instead of waiting. The mouse must already
    // rest on the title, because the rest is what starts the timer.
    PlatformAdvanceClock(CVizoMenuBar::kShowAllTimerDelay);
    Pump();
    EXPECT_TRUE(CVizoMenuBar::IsShowAllCommands());

    // The popup is cancelled first, then -1 tells the bar that no title is open; show-all ends
    // with that.
    pOpen->OnCancelMode();
    pBar->DropDownMenu(-1);
    EXPECT_FALSE(CVizoMenuBar::IsShowAllCommands()) << "closing the menu ends it";
    // Set by hand with no menu open, so that the next check depends on Escape alone.
    CVizoMenuBar::SetShowAllCommands(TRUE);
    pBar->SetFocus();
    Pump();
    Key(VK_ESCAPE);
    EXPECT_FALSE(CVizoMenuBar::IsShowAllCommands());
}

// Two clicks at one point with no pump between them make the double click. Show-all follows only
// when personalised menus are on, since otherwise no command is hidden.
TEST_F(VizoMenuBarTest, ADoubleClickOnATitleDropsItsMenuWithEveryCommand)
{
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    CVizoMenuBar* pBar = BarOf(pFrame);
    const CPoint pt = ButtonCentre(pBar, 1);
    for (BOOL bPersonalised : {FALSE, TRUE}) {
        CVizoMenuBar::SetRecentlyUsedMenus(bPersonalised);
        PlatformTestClick(pt.x, pt.y);
        PlatformTestClick(pt.x, pt.y);
        Pump();
        // Without personalised menus there is nothing to show in addition.
        EXPECT_EQ(CVizoMenuBar::IsShowAllCommands(), bPersonalised);
        int iOpen = -1;
        if (bPersonalised) {
            EXPECT_NE(pBar->GetDroppedDownMenu(&iOpen), nullptr);
            EXPECT_EQ(iOpen, 1);
        }
        // A popup may still be open in either round; it is closed so the next round starts with no
        // menu and show-all off.
        if (CVizoToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu())
            pOpen->OnCancelMode();
        pBar->DropDownMenu(-1);
        Pump();
        EXPECT_FALSE(CVizoMenuBar::IsShowAllCommands());
    }
    // The setting is static and would carry over into later tests, so it ends as TRUE.
    CVizoMenuBar::SetRecentlyUsedMenus(TRUE);
}

// Alt counts as a menu key only if nothing else is pressed before its release. The keys between go
// down and up while Alt is held, so Alt with Down or Q must leave the focus off the bar.
TEST_F(VizoMenuBarTest, AltAloneFocusesTheBarButNotAfterAnotherKey)
{
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    CVizoMenuBar* pBar = BarOf(pFrame);
    struct {
        std::vector<UINT> keysBetween;
        bool bFocused;
    } cases[] = {{{}, true}, {{VK_DOWN}, false}, {{'Q'}, false}};
    for (const auto& c : cases) {
        // The frame takes the focus back first; otherwise the first case, which ends with the bar
        // focused, could decide the next.
        pFrame->SetFocus();
        Pump();
        PlatformTestKey(VK_MENU, true);
        for (UINT vk : c.keysBetween) {
            PlatformTestKey(vk, true);
            PlatformTestKey(vk, false);
        }
        PlatformTestKey(VK_MENU, false);
        Pump();
        EXPECT_EQ(::GetFocus() == pBar->GetSafeHwnd(), c.bFocused) << c.keysBetween.size();
        // A key pressed with Alt can open a menu, so any popup is cancelled and menu mode is left
        // before the next case.
        if (CVizoToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu())
            pOpen->OnCancelMode();
        pBar->LeaveMenuMode();
        Pump();
    }
}
