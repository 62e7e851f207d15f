// Ribbon popups built from an element array: copies linked to their
// originals, the menu list's size and keys (wrapping, mnemonics), and the
// chosen copy sending the original's command to the frame.
#include "RibbonFixture.h"

#include "VizoRibbonPanelMenu.h"

#include <gtest/gtest.h>

namespace {

class RibbonPanelMenuTest : public RibbonTest {
protected:
    // A menu-mode popup of three look buttons under the ribbon's corner.
    CVizoRibbonPanelMenu* OpenLookMenu()
    {
        for (const auto& [id, text] : {std::pair<UINT, LPCTSTR>{kIdLookBlue, L"&Blue"},
                                      {kIdLookBlack, L"Blac&k"},
                                      {kIdLookGray, L"&Gray"}}) {
            m_items.push_back(std::make_unique<CVizoRibbonButton>(id, text));
            // Sub-items of a tab-row button: the ribbon hosts them.
            m_items.back()->SetParentRibbonBar(m_pRibbon);
            m_arItems.Add(m_items.back().get());
        }
        auto* pMenu = new CVizoRibbonPanelMenu(m_pRibbon, m_arItems);
        pMenu->GetRibbonMenuBar().SetMenuMode(TRUE);
        CPoint pt(20, 20);
        m_pRibbon->ClientToScreen(&pt);
        if (!pMenu->Create(m_pRibbon, pt.x, pt.y, nullptr)) {
            delete pMenu;
            return nullptr;
        }
        Pump();
        return pMenu;
    }
    std::vector<std::unique_ptr<CVizoRibbonButton>> m_items;
    CVizoRibbonElementArray m_arItems;
};

TEST_F(RibbonPanelMenuTest, ElementListShowsCopiesInAMenuList)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    CVizoRibbonPanelMenu* pMenu = OpenLookMenu();
    ASSERT_NE(pMenu, nullptr);
    CVizoRibbonPanel* pPanel = pMenu->GetPanel();
    ASSERT_NE(pPanel, nullptr);
    ASSERT_EQ(pPanel->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CVizoBaseRibbonElement* pCopy = pPanel->GetElement(i);
        EXPECT_NE(pCopy, m_items[static_cast<size_t>(i)].get());
        EXPECT_EQ(pCopy->GetOriginal(), m_items[static_cast<size_t>(i)].get());
        EXPECT_EQ(pCopy->GetParentMenuBar(), &pMenu->GetRibbonMenuBar());
    }
    // One row each, all as wide as the widest, stacked without gaps.
    const CRect r0 = pPanel->GetElement(0)->GetRect();
    const CRect r1 = pPanel->GetElement(1)->GetRect();
    EXPECT_FALSE(r0.IsRectEmpty());
    EXPECT_EQ(r0.Width(), r1.Width());
    EXPECT_EQ(r1.top, r0.bottom);
    EXPECT_EQ(pMenu->GetRibbonMenuBar().HitTestElement(r1.CenterPoint()), pPanel->GetElement(1));
    // The originals stay where they were.
    EXPECT_TRUE(m_items[0]->GetRect().IsRectEmpty());
    pMenu->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(RibbonPanelMenuTest, ArrowsWrapAndAMnemonicSendsTheCommand)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    Frame()->m_bAutoMenuEnable = FALSE; // the test frame has no update handlers
    CVizoRibbonPanelMenu* pMenu = OpenLookMenu();
    ASSERT_NE(pMenu, nullptr);
    CVizoRibbonPanelMenuBar& bar = pMenu->GetRibbonMenuBar();
    CVizoRibbonPanel* pPanel = pMenu->GetPanel();
    struct Step {
        UINT key;
        int highlighted;
    } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_UP, 2}, {VK_HOME, 0}, {VK_END, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(bar.ProcessMenuKey(s.key));
        EXPECT_EQ(pPanel->GetHighlighted(), pPanel->GetElement(s.highlighted));
        EXPECT_TRUE(pPanel->GetElement(s.highlighted)->IsFocused());
    }
    // A disabled item is not chosen by its mnemonic.
    const HWND hMenu = pMenu->GetSafeHwnd();
    Frame()->m_commands.clear();
    pPanel->GetElement(1)->m_bIsDisabled = TRUE;
    EXPECT_FALSE(bar.ProcessMenuKey('K'));
    EXPECT_TRUE(Frame()->m_commands.empty());
    pPanel->GetElement(1)->m_bIsDisabled = FALSE;
    EXPECT_TRUE(bar.ProcessMenuKey('k'));
    Pump();
    ASSERT_EQ(Frame()->m_commands.size(), 1u);
    EXPECT_EQ(Frame()->m_commands[0], static_cast<UINT>(kIdLookBlack));
    EXPECT_FALSE(::IsWindow(hMenu));
}

TEST_F(RibbonPanelMenuTest, PanelFormWithoutWidthsGetsTheLeastSize)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    CVizoRibbonPanel empty(L"Empty");
    CVizoRibbonPanelMenu menu(&empty);
    // No widths computed: the popup asks for 10 x 10.
    EXPECT_EQ(menu.GetRibbonMenuBar().CalcSize(FALSE), CSize(10, 10));
    EXPECT_EQ(menu.GetRibbonMenuBar().GetOriginalPanel(), &empty);
}

} // namespace

namespace {

class RibbonPanelSubMenuTest : public RibbonPanelMenuTest {
protected:
    // Two buttons with a sub-menu each, in a menu-mode popup.
    CVizoRibbonPanelMenu* OpenCascade()
    {
        for (UINT id : {500u, 600u}) {
            auto pButton = std::make_unique<CVizoRibbonButton>(id, id == 500u ? L"&First" : L"&Second");
            pButton->SetParentRibbonBar(m_pRibbon);
            pButton->AddSubItem(new CVizoRibbonButton(id + 1, L"Inner"));
            m_arItems.Add(pButton.get());
            m_items.push_back(std::move(pButton));
        }
        auto* pMenu = new CVizoRibbonPanelMenu(m_pRibbon, m_arItems);
        pMenu->GetRibbonMenuBar().SetMenuMode(TRUE);
        CPoint pt(20, 20);
        m_pRibbon->ClientToScreen(&pt);
        if (!pMenu->Create(m_pRibbon, pt.x, pt.y, nullptr)) {
            delete pMenu;
            return nullptr;
        }
        Pump();
        return pMenu;
    }
    void HoverItem(CVizoRibbonPanelMenu* pMenu, int nIndex)
    {
        CPoint pt = pMenu->GetPanel()->GetElement(nIndex)->GetRect().CenterPoint();
        pMenu->GetRibbonMenuBar().ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    static void Wait(DWORD ms)
    {
        PlatformAdvanceClock(ms);
        Pump();
    }
};

TEST_F(RibbonPanelSubMenuTest, SubMenuOpensAfterTheDelayAndThePreviousClosesOneMillisecondEarlier)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    Frame()->m_bAutoMenuEnable = FALSE;
    CVizoRibbonPanelMenu* pMenu = OpenCascade();
    ASSERT_NE(pMenu, nullptr);
    CVizoRibbonPanel* pPanel = pMenu->GetPanel();
    auto* pFirst = DYNAMIC_DOWNCAST(CVizoRibbonButton, pPanel->GetElement(0));
    auto* pSecond = DYNAMIC_DOWNCAST(CVizoRibbonButton, pPanel->GetElement(1));
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    ASSERT_TRUE(pFirst->HasMenu());
    const DWORD d = static_cast<DWORD>(CVizoRibbonPanelMenuBar::GetMenuShowDelay());

    // Away from where the popup opened, then onto the first item.
    PlatformTestMouseMove(5, 5);
    Pump();
    HoverItem(pMenu, 0);
    EXPECT_EQ(pPanel->GetHighlighted(), pFirst);
    Wait(d - 1);
    EXPECT_FALSE(pFirst->IsDroppedDown());
    Wait(1);
    EXPECT_TRUE(pFirst->IsDroppedDown());

    // Onto the second: the first closes at D - 1, the second opens at D.
    HoverItem(pMenu, 1);
    Wait(d - 2);
    EXPECT_TRUE(pFirst->IsDroppedDown());
    Wait(1);
    EXPECT_FALSE(pFirst->IsDroppedDown());
    EXPECT_FALSE(pSecond->IsDroppedDown());
    Wait(1);
    EXPECT_TRUE(pSecond->IsDroppedDown());

    // Over the first and back before the second's sub-menu closes: it stays
    // open, and the first's does not open.
    HoverItem(pMenu, 0);
    Wait(d - 3);
    HoverItem(pMenu, 1);
    Wait(2 * d);
    EXPECT_TRUE(pSecond->IsDroppedDown());
    EXPECT_FALSE(pFirst->IsDroppedDown());
    pMenu->SendMessage(WM_CLOSE);
    Pump();
}

} // namespace
