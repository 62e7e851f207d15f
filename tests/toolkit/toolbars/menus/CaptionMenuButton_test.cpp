// The caption menu button drops a platform menu under itself and keeps the
// command chosen (0 when the menu is dismissed), pushed only meanwhile.
#include "MenuBarFixture.h"

#include "VizoCaptionMenuButton.h"
#include "VizoMenuImages.h"
#include "VizoTaskPaneMiniFrameWnd.h"
#include "VizoTasksPane.h"
#include "VizoToolbarServicesImpl.h"

TEST_F(VizoMenuBarTest, TheCaptionMenuKeepsTheChosenCommandOrNone)
{
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    HMENU hMenu = MenuBarTestBuild({{L"&First", 41}, {L"&Second", 42}}, TRUE);
    CVizoCaptionMenuButton button(CVizoCaptionButton::HitMenu);
    button.Move(CPoint(30, 4));

    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    const CSize sizeExtra = CVizoVisualManager::GetActive()->GetCaptionButtonExtraSize();
    EXPECT_EQ(button.GetMenuPoint(pFrame),
              CPoint(rectWindow.left + 30 + 2 * CVizoCaptionButton::m_nButtonMargin + sizeGlyph.cx + sizeExtra.cx,
                     rectWindow.top + 4 + 2 * CVizoCaptionButton::m_nButtonMarginVert + sizeGlyph.cy + sizeExtra.cy));

    struct {
        std::vector<UINT> keys;
        UINT nChosen;
    } cases[] = {{{VK_ESCAPE}, 0}, {{VK_DOWN, VK_DOWN, VK_RETURN}, 42}, {{VK_DOWN, VK_RETURN}, 41}};
    for (const auto& c : cases) {
        // Queued first: the menu's loop takes them.
        for (UINT vk : c.keys)
            PlatformTestKey(vk, true);
        button.m_nMenuResult = 12345;
        button.ShowMenu(hMenu, pFrame);
        EXPECT_EQ(button.m_nMenuResult, c.nChosen);
        EXPECT_FALSE(button.m_bPushed);
        EXPECT_FALSE(button.m_bMenuIsActive);
        for (UINT vk : c.keys)
            PlatformTestKey(vk, false);
        Pump();
    }
    EXPECT_TRUE(pFrame->m_commands.empty()) << "the command is returned, not sent";
    ::DestroyMenu(hMenu);
}

// A tasks pane floating in its own frame drops its pages menu from a
// caption menu button pressed by the pointer (the frame's position menu
// took the press before); the page chosen by the keys becomes current.
TEST_F(VizoMenuBarTest, TheFloatingTasksPaneDropsItsPagesFromACaptionMenuButton)
{
    VIZORegisterToolbarServices();
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    pFrame->EnableDocking(0xF000);
    CVizoTasksPane pane;
    ASSERT_TRUE(pane.CreateInRect(L"Tasks", pFrame, CRect(0, 0, 300, 400), TRUE, 3100, 0x56004100, 0x20, 15));
    pane.EnableDocking(0xF000);
    pFrame->DockControlBar(&pane);
    pane.AddPage(L"Second");
    pane.AddPage(L"Third");
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 560, 600)));
    Pump();
    auto* pMini = dynamic_cast<CVizoTaskPaneMiniFrameWnd*>(pane.GetParentMiniFrame(TRUE));
    ASSERT_NE(pMini, nullptr);
    pMini->SendMessage(WM_NCPAINT);
    auto* pButton = dynamic_cast<CVizoCaptionMenuButton*>(pMini->FindCaptionButton(CVizoTasksPane::kHitPagesMenu));
    ASSERT_NE(pButton, nullptr) << "the pages menu drops from a plain caption button";
    ASSERT_FALSE(pButton->m_bHidden);

    // The menu's loop takes the queued keys.
    CRect rectMini;
    pMini->GetWindowRect(&rectMini);
    const CPoint pt = pButton->GetRect().CenterPoint() + rectMini.TopLeft();
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    PlatformAdvanceClock(50);
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
    }
    Pump();
    EXPECT_EQ(pane.GetCurrentPage(), 2);
    EXPECT_FALSE(pButton->m_bPushed);
    pane.DestroyWindow();
    Pump();
}
