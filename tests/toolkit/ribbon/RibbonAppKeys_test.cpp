// The application ribbon from the keyboard: Alt, then "s" opens the
// "UI Style" menu and "k" picks "Blac&k"; the frame gets 32867 once.
#include "RibbonFixture.h"

#include "Resources.h"
#include "WinApp.h"

#include "VizoPopupMenu.h"

#include <algorithm>

namespace {

class RibbonAppKeysTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterClassLibraryResources();
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        ::SetFocus(m_hView);
        Pump();
    }
};

TEST_F(RibbonAppKeysTest, AltSKPicksTheBlackLook)
{
    // Alt pressed and released as the frame passes it on.
    PlatformTestKey(VK_MENU, true);
    Pump();
    PlatformTestKey(VK_MENU, false);
    Pump();
    ASSERT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    Key('S');
    CVizoPopupMenu* pMenu = m_pUiStyle->GetPopupMenu();
    ASSERT_NE(pMenu, nullptr) << "s opened the look menu";
    EXPECT_EQ(Frame()->CountNotifications(VIZOMSG_DOVO_ON_BEFORE_SHOW_RIBBON_ITEM_MENU), 1);
    Key('K');
    const std::vector<UINT>& commands = Frame()->m_commands;
    EXPECT_EQ(std::count(commands.begin(), commands.end(), static_cast<UINT>(kIdLookBlack)), 1);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
}

} // namespace
