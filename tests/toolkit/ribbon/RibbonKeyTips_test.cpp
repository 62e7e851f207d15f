// Key tips and the keyboard on the application's ribbon: Alt and F10, the
// badges and their levels, typed letters, Esc, and moving the focus.
#include "RibbonFixture.h"

#include "Resources.h"
#include "WinApp.h"

#include "VizoGlobalData.h"
#include "VizoRibbonKeyTip.h"
#include "VizoRibbonTab.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"

namespace {

class RibbonKeyTipsTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // The menu texts are the toolkit's and the class library's strings.
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterClassLibraryResources();
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        ::SetFocus(m_hView);
        Pump();
    }
    // The texts of the badges shown now.
    std::vector<CString> ShownTips() const
    {
        std::vector<CString> tips;
        for (int i = 0; i < m_pRibbon->GetKeyTipCount(); ++i) {
            CVizoRibbonKeyTip* pTip = m_pRibbon->GetKeyTip(i);
            if (pTip->GetSafeHwnd() == nullptr || !pTip->IsWindowVisible())
                continue;
            CVizoBaseRibbonElement* p = pTip->GetElement();
            tips.push_back(pTip->IsMenuKey() ? p->GetMenuKeys() : p->GetKeys());
        }
        return tips;
    }
    static bool Has(const std::vector<CString>& tips, LPCTSTR lpsz)
    {
        for (const CString& str : tips)
            if (str.CompareNoCase(lpsz) == 0)
                return true;
        return false;
    }
    HWND Ribbon() const { return m_pRibbon->GetSafeHwnd(); }
    // A system key as the frame passes it on: down (Alt held: context bit
    // set) and up; keys the ribbon leaves go nowhere else here.
    void SysKey(UINT vk, BOOL bDown)
    {
        const UINT nFlags = vk == VK_MENU ? (1u << 29) : 0u;
        if (bDown)
            m_pRibbon->TranslateSysKeyDown(Frame(), vk, nFlags);
        else
            m_pRibbon->TranslateSysKeyUp(Frame(), vk);
        Pump();
    }
    void Alt()
    {
        SysKey(VK_MENU, TRUE);
        SysKey(VK_MENU, FALSE);
    }
};

TEST_F(RibbonKeyTipsTest, AltReleasedMovesTheFocusInAndShowsTheTopLevel)
{
    Alt();
    EXPECT_EQ(::GetFocus(), Ribbon());
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    const auto tips = ShownTips();
    EXPECT_TRUE(Has(tips, L"F"));
    EXPECT_TRUE(Has(tips, L"s"));
    // Esc at the top level gives the focus back.
    Key(VK_ESCAPE);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);
    EXPECT_NE(::GetFocus(), Ribbon());
    EXPECT_EQ(m_pRibbon->GetKeyTipCount(), 0);
}

TEST_F(RibbonKeyTipsTest, AltHeldShowsTheBadgesWithoutTheFocus)
{
    SysKey(VK_MENU, TRUE);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);
    PlatformAdvanceClock(199);
    Pump();
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);
    PlatformAdvanceClock(1);
    Pump();
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    EXPECT_EQ(::GetFocus(), m_hView);
    EXPECT_TRUE(Has(ShownTips(), L"F"));
}

TEST_F(RibbonKeyTipsTest, F10TogglesAndShiftF10IsLeftAlone)
{
    EXPECT_TRUE(m_pRibbon->TranslateSysKeyDown(Frame(), VK_F10, 0));
    Pump();
    EXPECT_EQ(::GetFocus(), Ribbon());
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    EXPECT_FALSE(m_pRibbon->TranslateSysKeyUp(Frame(), VK_F10)); // only Alt's release is taken
    EXPECT_TRUE(m_pRibbon->TranslateSysKeyDown(Frame(), VK_F10, 0));
    Pump();
    EXPECT_NE(::GetFocus(), Ribbon());
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);

    PlatformTestKey(VK_SHIFT, true);
    Pump();
    EXPECT_FALSE(m_pRibbon->TranslateSysKeyDown(Frame(), VK_F10, 0));
    PlatformTestKey(VK_SHIFT, false);
    Pump();
    EXPECT_NE(::GetFocus(), Ribbon());
}

TEST_F(RibbonKeyTipsTest, TypedLettersNarrowCompleteAndGoBackWithEsc)
{
    // The print preview's zoom tips next to a lone "x".
    CVizoRibbonPanel* pPanel = m_pFile->AddPanel(L"Zoom");
    auto* pIn = new CVizoRibbonButton(0xE305, L"Zoom In");
    auto* pOut = new CVizoRibbonButton(0xE306, L"Zoom Out");
    pPanel->Add(pIn);
    pPanel->Add(pOut);
    pIn->SetKeys(L"qi");
    pOut->SetKeys(L"qo");
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();

    Alt();
    ASSERT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    Key('F'); // the tab: its category's level
    ASSERT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 1);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavLevelParent(), m_pFile);

    EXPECT_TRUE(m_pRibbon->ProcessKeyTipChar('Q'));
    EXPECT_EQ(m_pRibbon->GetKeyTipTyped(), CString(L"Q"));
    const auto tips = ShownTips();
    EXPECT_EQ(tips.size(), 2u);
    // x after q: nothing, not consumed, the letters stay.
    EXPECT_FALSE(m_pRibbon->ProcessKeyTipChar('X'));
    EXPECT_EQ(m_pRibbon->GetKeyTipTyped(), CString(L"Q"));

    // Esc goes one level up, a second one gives the focus back.
    Key(VK_ESCAPE);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    Key(VK_ESCAPE);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);

    Alt();
    Key('F');
    Frame()->m_commands.clear();
    Key('Q');
    Key('I');
    Pump();
    ASSERT_FALSE(Frame()->m_commands.empty());
    EXPECT_EQ(Frame()->m_commands.back(), 0xE305u);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);
}

TEST_F(RibbonKeyTipsTest, ArrowsMoveAmongTabsAndElements)
{
    Alt();
    ASSERT_EQ(::GetFocus(), Ribbon());
    // The active tab has the focus mark; Down goes into its first element.
    EXPECT_EQ(m_pRibbon->GetFocused(), &m_pFile->GetTab());
    Key(VK_DOWN);
    CVizoBaseRibbonElement* pFirst = m_pRibbon->GetFocused();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetID(), static_cast<UINT>(kIdImportEmails));
    Key(VK_RIGHT);
    ASSERT_NE(m_pRibbon->GetFocused(), nullptr);
    EXPECT_NE(m_pRibbon->GetFocused(), pFirst);
    // Up from a panel element lands on the active tab.
    Key(VK_UP);
    EXPECT_EQ(m_pRibbon->GetFocused(), &m_pFile->GetTab());
}

// Alt, S opens the "UI Style" menu with its items' badges; each stands
// beside its item's text, over neither the mark column (the radio mark of
// the current look) nor any letter, and inside the menu.
TEST_F(RibbonKeyTipsTest, MenuBadgesStandBesideTheirItemsText)
{
    Alt();
    Key('S');
    // The popup shows its items' badges at its first idle update.
    m_app.OnIdle(0);
    Pump();
    const auto tips = ShownTips();
    ASSERT_EQ(tips.size(), 4u);
    EXPECT_TRUE(Has(tips, L"B") && Has(tips, L"K") && Has(tips, L"G") && Has(tips, L"W"));
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    ASSERT_NE(pVM, nullptr);
    for (int i = 0; i < m_pRibbon->GetKeyTipCount(); ++i) {
        CVizoRibbonKeyTip* pTip = m_pRibbon->GetKeyTip(i);
        if (pTip->GetSafeHwnd() == nullptr || !pTip->IsWindowVisible())
            continue;
        CVizoBaseRibbonElement* pItem = pTip->GetElement();
        CWnd* pHost = pItem->GetAccHostWnd();
        ASSERT_NE(pHost, nullptr);
        CRect rectItem = pItem->GetRect();
        pHost->ClientToScreen(&rectItem);
        CVizoToolbarMenuButton probe(pItem->GetID(), nullptr, -1, pItem->GetText());
        const CRect rectColumn = probe.GetImageColumnRect(rectItem);
        CWindowDC dc(pHost);
        CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
        CString strText = pItem->GetText();
        strText.Remove(L'&');
        const int nTextRight = rectColumn.right + pVM->GetMenuImageMargin() + 2 + dc.GetTextExtent(strText).cx;
        dc.SelectObject(pOld);
        CRect rectTip;
        pTip->GetWindowRect(&rectTip);
        EXPECT_GE(rectTip.left, nTextRight) << CStringA(strText).GetString();
        EXPECT_LE(rectTip.right, rectItem.right) << "inside its item, not over the menu's edge";
        EXPECT_GT(rectTip.bottom, rectItem.top);
        EXPECT_LT(rectTip.top, rectItem.bottom);
    }
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
}

} // namespace
