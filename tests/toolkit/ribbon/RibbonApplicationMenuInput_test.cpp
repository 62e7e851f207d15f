// The open application menu answers the pointer: a click on a command sends
// WM_COMMAND to the frame and closes the menu, and so does the button at the
// bottom; a click outside closes it without a command, and so does a click on
// the part of the application button drawn over the menu.
#include "RibbonFixture.h"

#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"

#include <algorithm>

namespace {

class RibbonApplicationMenuInputTest : public RibbonTest {
protected:
    // Opens the application menu and answers its copy of the panel.
    CVizoRibbonMainPanel* Open()
    {
        if (!m_pMainButton->OpenApplicationMenu())
            return nullptr;
        Pump();
        m_pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, m_pMainButton->GetPopupMenu());
        return m_pMenu != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, m_pMenu->GetPanel()) : nullptr;
    }
    // A click at a point of the menu's bar, as the pointer does it.
    void ClickMenu(CPoint pt)
    {
        m_pMenu->GetRibbonMenuBar().ClientToScreen(&pt);
        ClickScreen(pt);
    }
    static void ClickScreen(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
        PlatformTestMouseMove(pt.x + 2, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, true, pt.x + 2, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, false, pt.x + 2, pt.y);
        Pump();
    }
    bool FrameGot(UINT id) const
    {
        const std::vector<UINT>& commands = Frame()->m_commands;
        return std::find(commands.begin(), commands.end(), id) != commands.end();
    }
    CVizoRibbonPanelMenu* m_pMenu = nullptr;
};

TEST_F(RibbonApplicationMenuInputTest, AClickOnAMenuButtonSendsItsCommandAndCloses)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    ASSERT_NE(AddApplicationMenu(), nullptr);
    // A command of the column and the button at the bottom.
    for (UINT id : {kIdAppNew, kIdAppSave, kIdAppExit}) {
        SCOPED_TRACE(id);
        CVizoRibbonMainPanel* pShown = Open();
        ASSERT_NE(pShown, nullptr);
        const HWND hMenu = m_pMenu->GetSafeHwnd();
        CVizoBaseRibbonElement* pTarget = nullptr;
        for (int i = 0; i < pShown->GetCount() && pTarget == nullptr; ++i)
            if (pShown->GetElement(i)->GetID() == id)
                pTarget = pShown->GetElement(i);
        ASSERT_NE(pTarget, nullptr);
        ASSERT_FALSE(pTarget->GetRect().IsRectEmpty());
        ClickMenu(pTarget->GetRect().CenterPoint());
        EXPECT_TRUE(FrameGot(id)) << "the frame did not get " << id;
        EXPECT_FALSE(::IsWindow(hMenu)) << "the menu stays open";
        EXPECT_EQ(m_pMainButton->GetPopupMenu(), nullptr);
        Frame()->m_commands.clear();
    }
}

TEST_F(RibbonApplicationMenuInputTest, AClickOutsideClosesWithoutACommand)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    ASSERT_NE(AddApplicationMenu(), nullptr);
    ASSERT_NE(Open(), nullptr);
    const HWND hMenu = m_pMenu->GetSafeHwnd();
    CRect rectMenu;
    m_pMenu->GetWindowRect(rectMenu);
    ClickScreen(CPoint(rectMenu.right + 40, rectMenu.bottom - 10));
    EXPECT_FALSE(::IsWindow(hMenu));
    EXPECT_TRUE(Frame()->m_commands.empty());
}

TEST_F(RibbonApplicationMenuInputTest, AClickOnTheApplicationButtonOverTheMenuClosesIt)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    ASSERT_NE(AddApplicationMenu(), nullptr);
    ASSERT_NE(Open(), nullptr);
    const HWND hMenu = m_pMenu->GetSafeHwnd();
    CRect rectMenu;
    m_pMenu->GetWindowRect(rectMenu);
    CRect rectButton = m_pMainButton->GetRect();
    m_pRibbon->ClientToScreen(rectButton);
    // The button's lower half lies over the menu, which opens at its middle.
    const CPoint pt(rectButton.CenterPoint().x - 2, rectButton.bottom - 4);
    ASSERT_TRUE(rectMenu.PtInRect(pt + CSize(2, 0)));
    ClickScreen(pt);
    EXPECT_FALSE(::IsWindow(hMenu));
    EXPECT_EQ(m_pMainButton->GetPopupMenu(), nullptr) << "closed, not opened again";
    EXPECT_TRUE(Frame()->m_commands.empty());
}

} // namespace
