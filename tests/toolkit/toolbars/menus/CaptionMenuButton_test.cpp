// The caption menu button drops a platform menu under itself and keeps the
// command chosen (0 when the menu is dismissed), pushed only meanwhile.
#include "MenuBarFixture.h"

#include "VizoCaptionMenuButton.h"
#include "VizoContextMenuManager.h"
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

// Docked, the tasks pane's caption drops its pages from the same caption
// menu button: through the context-menu manager, right-aligned under the
// button, which shows pressed while the menu is up.
namespace {

class CRecordingPagesMenus : public CVizoContextMenuManager {
public:
    CVizoCaptionButton* m_pButton = nullptr;
    int m_nTracked = 0;
    BOOL m_bPushedMeanwhile = FALSE;
    CPoint m_pt;
    BOOL m_bRightAlign = FALSE;
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign) override
    {
        ++m_nTracked;
        m_bPushedMeanwhile = m_pButton != nullptr && m_pButton->m_bPushed;
        m_pt = CPoint(x, y);
        m_bRightAlign = bRightAlign;
        return CVizoContextMenuManager::TrackPopupMenu(hMenu, x, y, pOwner, bRightAlign);
    }
};

} // namespace

TEST_F(VizoMenuBarTest, TheDockedTasksPaneDropsItsPagesFromACaptionMenuButton)
{
    VIZORegisterToolbarServices();
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    pFrame->EnableDocking(0xF000);
    CVizoTasksPane pane;
    ASSERT_TRUE(pane.CreateInRect(L"Tasks", pFrame, CRect(0, 0, 300, 400), TRUE, 3100, 0x56004100, 0x20, 15));
    pane.EnableDocking(0xF000);
    pFrame->DockControlBar(&pane);
    // Tasks on the first page, which the pane's own arrow keys would walk.
    const int nGroup = pane.AddGroup(L"Tasks");
    pane.AddTask(nGroup, L"One", -1, 7001);
    pane.AddTask(nGroup, L"Two", -1, 7002);
    pane.AddPage(L"Second");
    pane.AddPage(L"Third");
    pFrame->RecalcLayout();
    pane.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    CVizoCaptionMenuButton* pButton = nullptr;
    for (CVizoCaptionButton* p : pane.GetCaptionButtons())
        if (p != nullptr && p->GetHit() == CVizoTasksPane::kHitPagesMenu)
            pButton = dynamic_cast<CVizoCaptionMenuButton*>(p);
    ASSERT_NE(pButton, nullptr) << "the docked caption drops its pages from a caption menu button";
    ASSERT_FALSE(pButton->m_bHidden);

    CRecordingPagesMenus menus;
    menus.m_pButton = pButton;
    IVizoContextMenuManager* pOld = g_pContextMenuManager;
    g_pContextMenuManager = &menus;
    CRect rectPane;
    pane.GetWindowRect(&rectPane);
    const CPoint pt = pButton->GetRect().CenterPoint() + rectPane.TopLeft();
    // The pane holds the focus: its own arrow keys must not take the menu's.
    pane.SetFocus();
    PlatformAdvanceClock(1000);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    // Queued: the menu's loop takes them. Up from the top wraps to the last.
    for (UINT vk : {VK_UP, VK_RETURN}) {
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
    }
    Pump();
    g_pContextMenuManager = pOld;
    EXPECT_EQ(menus.m_nTracked, 1);
    EXPECT_TRUE(menus.m_bPushedMeanwhile);
    EXPECT_TRUE(menus.m_bRightAlign);
    EXPECT_EQ(menus.m_pt, pButton->GetMenuPoint(&pane));
    EXPECT_GE(menus.m_pt.x, rectPane.left + pButton->GetRect().right - 2) << "under the button's right edge";
    EXPECT_EQ(pane.GetCurrentPage(), 2);
    EXPECT_FALSE(pButton->m_bPushed);
    EXPECT_FALSE(pane.IsPagesMenuOpen());
    pane.DestroyWindow();
    Pump();
}
