// The caption menu button drops a platform menu under itself and keeps the
// command chosen (0 when the menu is dismissed), pushed only meanwhile.
#include "MenuBarFixture.h"

#include "VizoCaptionMenuButton.h"
#include "VizoMenuImages.h"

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
