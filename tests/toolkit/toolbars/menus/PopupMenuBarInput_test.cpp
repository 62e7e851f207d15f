// The popup menu bar inside an open popup: sub-menus open after the show
// delay and close after it less a millisecond unless the pointer comes
// back, the release of the press that opened a popup under the pointer
// does nothing, and a chosen item closes the chain with its command.
#include "PopupMenuFixture.h"

#include "VizoPopupMenuBar.h"

#include "WindowSystem.h"

namespace {

class PopupMenuBarInputTest : public PopupMenuTest {
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        PlatformSetManualClock(true);
        CVizoPopupMenuBar::SetShowDelay(400);
    }
    void TearDown() override
    {
        CVizoPopupMenuBar::ResetShowDelay();
        PopupMenuTest::TearDown();
    }

    static CPoint Center(CVizoPopupMenu* pPopup, int i)
    {
        CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
        CPoint pt = pBar->GetButton(i)->m_rect.CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    }
    static void MoveTo(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    static void Wait(DWORD ms)
    {
        PlatformAdvanceClock(ms);
        Pump();
    }
    static CVizoPopupMenu* SubOf(CVizoPopupMenu* pPopup, int i)
    {
        auto* pItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pPopup->GetMenuBar()->GetButton(i));
        return pItem != nullptr ? pItem->GetPopupMenu() : nullptr;
    }
    // "One", "More" (sub-menu "Deep"), "Two".
    CVizoPopupMenu* OpenWithSubMenu()
    {
        PlatformTestMouseMove(5, 5);
        HMENU hSub = MakeMenu({{L"Deep", 200}});
        CVizoPopupMenu* pPopup = Open(300, 200, MakeMenu({{L"One", 100}, {L"More", 0, hSub}, {L"Two", 101}}));
        // The first move after creation is dropped.
        MoveTo(Center(pPopup, 0));
        MoveTo(Center(pPopup, 0) + CPoint(1, 0));
        return pPopup;
    }
};

TEST_F(PopupMenuBarInputTest, SubMenuOpensAfterTheShowDelay)
{
    CVizoPopupMenu* pPopup = OpenWithSubMenu();
    MoveTo(Center(pPopup, 1));
    Wait(399);
    EXPECT_EQ(SubOf(pPopup, 1), nullptr);
    Wait(1);
    CVizoPopupMenu* pSub = SubOf(pPopup, 1);
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->GetParentPopupMenu(), pPopup);
    ExpectChainSound();
}

// A key that moves onto a sub-menu item leaves it closed, however long the
// user waits: the next key (Down) must move within this menu. Right opens it.
TEST_F(PopupMenuBarInputTest, KeysOntoASubMenuItemDoNotOpenItByThemselves)
{
    // The pointer stays away from the menu: only keys move.
    PlatformTestMouseMove(5, 5);
    HMENU hSub = MakeMenu({{L"Deep", 200}});
    CVizoPopupMenu* pPopup = Open(300, 200, MakeMenu({{L"One", 100}, {L"More", 0, hSub}, {L"Two", 101}}));
    for (int i = 0; i < 3 && pPopup->GetMenuBar()->GetHighlighted() != 1; ++i) {
        pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
        Pump();
    }
    ASSERT_EQ(pPopup->GetMenuBar()->GetHighlighted(), 1);
    Wait(1000);
    EXPECT_EQ(SubOf(pPopup, 1), nullptr);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pPopup);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    Pump();
    ASSERT_NE(SubOf(pPopup, 1), nullptr);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), SubOf(pPopup, 1));
    ExpectChainSound();
}

TEST_F(PopupMenuBarInputTest, LeavingASubMenuItemClosesItUnlessThePointerReturns)
{
    CVizoPopupMenu* pPopup = OpenWithSubMenu();
    MoveTo(Center(pPopup, 1));
    Wait(400);
    ASSERT_NE(SubOf(pPopup, 1), nullptr);
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();

    // To "Two" and back before the delay less one millisecond: it stays.
    MoveTo(Center(pPopup, 2));
    EXPECT_EQ(pBar->GetDelayedCloseButton(), pBar->GetButton(1));
    Wait(200);
    MoveTo(Center(pPopup, 1));
    EXPECT_EQ(pBar->GetDelayedCloseButton(), nullptr);
    Wait(1000);
    EXPECT_NE(SubOf(pPopup, 1), nullptr);

    // Away for good: it closes after 399 ms.
    MoveTo(Center(pPopup, 2));
    Wait(398);
    EXPECT_NE(SubOf(pPopup, 1), nullptr);
    Wait(1);
    EXPECT_EQ(SubOf(pPopup, 1), nullptr);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pPopup);
    ExpectChainSound();
}

// The pointer leaves the popup and keys take over before the bar has heard
// of the leave: the late leave must not take the highlight the keys set,
// while a leave after the pointer's own highlight still clears it. ("One"
// and "Two" have no handler and stay grey: only "More" takes the pointer.)
TEST_F(PopupMenuBarInputTest, ALateLeaveKeepsTheHighlightKeysSet)
{
    CVizoPopupMenu* pPopup = OpenWithSubMenu();
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    MoveTo(Center(pPopup, 1));
    ASSERT_EQ(pBar->GetHighlighted(), 1);
    MoveTo(CPoint(5, 5));
    Key(pPopup, VK_DOWN);
    ASSERT_EQ(pBar->GetHighlighted(), 2);
    Wait(500);
    EXPECT_EQ(pBar->GetHighlighted(), 2);
    EXPECT_EQ(SubOf(pPopup, 1), nullptr);

    MoveTo(Center(pPopup, 1));
    ASSERT_EQ(pBar->GetHighlighted(), 1);
    MoveTo(CPoint(5, 5));
    Wait(150);
    EXPECT_EQ(pBar->GetHighlighted(), -1);
    ExpectChainSound();
}

// The bar's own timer that closes a sub-menu the pointer left shares its
// number with no other: the pointer's leave from the bar is still heard
// after it ran.
TEST_F(PopupMenuBarInputTest, ClosingALeftSubMenuKeepsTheLeaveHeard)
{
    CVizoPopupMenu* pPopup = OpenWithSubMenu();
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    MoveTo(Center(pPopup, 1));
    Wait(400);
    ASSERT_NE(SubOf(pPopup, 1), nullptr);
    MoveTo(Center(pPopup, 2));
    Wait(399);
    ASSERT_EQ(SubOf(pPopup, 1), nullptr);
    MoveTo(Center(pPopup, 1));
    ASSERT_EQ(pBar->GetHighlighted(), 1);
    MoveTo(CPoint(5, 5));
    Wait(150);
    EXPECT_EQ(pBar->GetHighlighted(), -1);
    ExpectChainSound();
}

TEST_F(PopupMenuBarInputTest, ThePressThatOpenedAPopupUnderThePointerDoesNotChoose)
{
    // The frame keeps items without a handler enabled.
    Frame()->m_bAutoMenuEnable = FALSE;
    // The pointer already rests where the first item will be.
    HMENU hMenu = MakeMenu({{L"One", 100}, {L"Two", 101}});
    PlatformTestMouseMove(310, 210);
    auto* pPopup = Open(300, 200, hMenu);
    const CPoint pt = Center(pPopup, 0);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pPopup) << "the release alone chose nothing";

    // A click of its own chooses.
    PlatformTestClick(pt.x, pt.y);
    Pump();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr) << "the chosen item closed the popup";
    ExpectChainSound();
}

} // namespace
