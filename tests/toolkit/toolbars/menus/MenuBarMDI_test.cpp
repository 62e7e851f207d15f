// A maximised document window's controls on the menu bar: the system menu
// button first, minimise, restore and close last, their clicks, and the
// system menu's states.
#include "MenuBarFixture.h"

#include "VizoToolbarMenuButtonsButton.h"
#include "VizoToolbarSystemMenuButton.h"

namespace {

// Puts a document window's controls on the menu bar of an MDI frame and checks which buttons
// appear, where they sit and what they do. SetUp gives each test a new frame whose bar holds File,
// Edit and Help; a test then adds a child and either calls SetMaximizeMode itself or goes through
// MDIMaximize. Kinds turns the bar's buttons into short words, so content, order and disabled
// state compare as one list. With a full set of controls the indices are 0 for the system button,
// 1 to 3 for the titles and 4 to 6 for minimise, restore and close.
class MenuBarMDITest : public VizoMenuBarTest {
protected:
    // The base SetUp has to run first: it starts the toolkit and creates the workspace that
    // MakeMDIFrame writes to. The frame deletes itself with its window, so the two pointers here
    // own nothing.
    void SetUp() override
    {
        VizoMenuBarTest::SetUp();
        m_pFrame = MakeMDIFrame(MenuBarTestBuild(MenuA(), FALSE));
        ASSERT_NE(m_pFrame, nullptr);
        m_pBar = BarOf(m_pFrame);
        ASSERT_NE(m_pBar, nullptr);
    }
    // What the bar holds, by kind: "sys", the system command of an MDI
    // button ("min", "restore", "close"), else the button's text.
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (int i = 0; i < m_pBar->GetCount(); ++i) {
            CVizoToolbarButton* pButton = m_pBar->GetButton(i);
            if (pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarSystemMenuButton))) {
                kinds.push_back("sys");
            } else if (auto* p = DYNAMIC_DOWNCAST(CVizoToolbarMenuButtonsButton, pButton)) {
                // Anything but SC_MINIMIZE and SC_RESTORE reads as "close".
                std::string kind = p->m_uiSystemCommand == SC_MINIMIZE  ? "min"
                                   : p->m_uiSystemCommand == SC_RESTORE ? "restore"
                                                                        : "close";
                // A disabled button gets a suffix, so a greyed Close reads "close-off" and differs
                // from a working one in the same comparison.
                if (p->m_nStyle & TBBS_VIZO_DISABLED)
                    kind += "-off";
                kinds.push_back(kind);
            } else {
                kinds.push_back(CStringA(pButton->m_strText).GetString());
            }
        }
        return kinds;
    }
    CMenuBarTestMDIFrame* m_pFrame = nullptr;
    CVizoMenuBar* m_pBar = nullptr;
};

} // namespace

TEST_F(MenuBarMDITest, TheChildsStyleDecidesWhichButtonsComeAndTheyAllGoAgain)
{
    const std::vector<std::string> menu = {"&File", "&Edit", "&Help"};
    // Each row pairs a child style with the controls it brings. Dropping the maximise box drops
    // "restore"; dropping WS_SYSMENU as well as both boxes leaves just a disabled close button,
    // with no system button in front.
    struct {
        DWORD dwStyle;
        BOOL bGreyClose;
        std::vector<std::string> added; // before and after the menu
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, FALSE, {"sys", "min", "restore", "close"}},
        {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, FALSE, {"sys", "min", "close"}},
        {WS_OVERLAPPEDWINDOW, TRUE, {"sys", "min", "restore", "close-off"}},
        {WS_CAPTION | WS_THICKFRAME, FALSE, {"close-off"}},
    };
    for (const auto& c : cases) {
        CMenuBarTestChild* pChild = MakeChild(m_pFrame, c.dwStyle);
        ASSERT_NE(pChild, nullptr);
        // Close is greyed before SetMaximizeMode runs, so the state is already in place when the
        // bar takes on the child.
        if (c.bGreyClose)
            ::EnableMenuItem(::GetSystemMenu(pChild->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        m_pBar->SetMaximizeMode(TRUE, pChild);
        EXPECT_TRUE(m_pBar->IsMaximizeMode());
        // The system button goes before the titles and the rest after them: the second row becomes
        // sys, &File, &Edit, &Help, min, close.
        std::vector<std::string> expected;
        if (c.added.front() == "sys")
            expected.push_back("sys");
        expected.insert(expected.end(), menu.begin(), menu.end());
        for (const std::string& kind : c.added)
            if (kind != "sys")
                expected.push_back(kind);
        EXPECT_EQ(Kinds(), expected) << "style " << std::hex << c.dwStyle;
        // The system button is not part of this count: the first row gives 4 - 1 = 3, the last row
        // 1 - 0 = 1.
        EXPECT_EQ(m_pBar->GetMDIButtonCount(), static_cast<int>(c.added.size()) - (c.added.front() == "sys" ? 1 : 0));

        // The mode is left while the child still exists, and the bar must be back to its three
        // titles before the next row starts.
        m_pBar->SetMaximizeMode(FALSE);
        EXPECT_EQ(Kinds(), menu);
        pChild->DestroyWindow();
        Pump();
    }
}

TEST_F(MenuBarMDITest, ButtonsSitAtTheFarEndAndArrowsNeverReachThem)
{
    CMenuBarTestChild* pChild = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    m_pBar->SetMaximizeMode(TRUE, pChild);
    const int nCount = m_pBar->GetCount();
    // One system button, three titles and three document buttons; the indices below depend on this
    // total.
    ASSERT_EQ(nCount, 7);
    CRect rectClient;
    m_pBar->GetClientRect(&rectClient);
    const CSize size = m_pBar->GetMDIButtonSize();
    const CRect rectClose = m_pBar->GetButton(nCount - 1)->GetRect();
    EXPECT_EQ(rectClose.right, rectClient.right);
    EXPECT_EQ(rectClose.bottom, rectClient.bottom);
    EXPECT_EQ(rectClose.Size(), size);
    // One pixel separates neighbours: the restore button ends at the close button's left edge
    // minus 1.
    EXPECT_EQ(m_pBar->GetButton(nCount - 2)->GetRect().right, rectClose.left - 1);

    m_pBar->SetFocus();
    Pump();
    EXPECT_EQ(m_pBar->GetHighlightedItem(), 1) << "the first title, after the system menu button";
    // The first Left goes from 1 to 0, the second wraps to 3 and skips 4 to 6. Right from 3 then
    // wraps to 0, again past the document buttons.
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(m_pBar->GetHighlightedItem(), 3) << "from the system button to the last title";
    Key(VK_RIGHT);
    EXPECT_EQ(m_pBar->GetHighlightedItem(), 0);
}

TEST_F(MenuBarMDITest, ClicksSendTheSystemCommandToTheActiveChild)
{
    CMenuBarTestChild* pChild = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    m_pBar->SetMaximizeMode(TRUE, pChild);
    // Minimise is the first of the three trailing buttons, so with seven buttons this is index 4.
    const int iMinimise = m_pBar->GetCount() - 3;
    const CPoint pt = ButtonCentre(m_pBar, iMinimise);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    // The child records commands with the low four bits masked off, so the entry compares equal to
    // the plain constant. The list must hold this one command and no other.
    EXPECT_EQ(pChild->m_sysCommands, std::vector<WPARAM>{SC_MINIMIZE});
}

TEST_F(MenuBarMDITest, DoubleClickOnTheIconClosesTheChildUnlessCloseIsGrey)
{
    for (BOOL bGrey : {TRUE, FALSE}) {
        CMenuBarTestChild* pChild = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW);
        ASSERT_NE(pChild, nullptr);
        // The handle is kept because the child object deletes itself with its window; after a
        // successful close pChild must not be touched, while IsWindow can still be asked about the
        // handle.
        const HWND hChild = pChild->GetSafeHwnd();
        if (bGrey)
            ::EnableMenuItem(::GetSystemMenu(hChild, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        m_pBar->SetMaximizeMode(TRUE, pChild);
        auto* pSys = DYNAMIC_DOWNCAST(CVizoToolbarSystemMenuButton, m_pBar->GetButton(0));
        ASSERT_NE(pSys, nullptr);
        pSys->OnDblClk(m_pBar);
        Pump();
        if (bGrey) {
            ASSERT_TRUE(::IsWindow(hChild));
            EXPECT_TRUE(pChild->m_sysCommands.empty());
            // With Close grey the child survives the double click, so this round has to take its
            // buttons off the bar and destroy it before the next child is made.
            m_pBar->SetMaximizeMode(FALSE);
            pChild->DestroyWindow();
        } else {
            EXPECT_FALSE(::IsWindow(hChild));
        }
        Pump();
    }
}

TEST_F(MenuBarMDITest, TheSystemMenuPopupShowsTheChildsCurrentStates)
{
    CMenuBarTestChild* pChild = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    const HMENU hSys = ::GetSystemMenu(pChild->GetSafeHwnd(), FALSE);
    ASSERT_NE(hSys, nullptr);
    ::EnableMenuItem(hSys, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
    // This button stands alone, built on the child's system menu and with no window to take an
    // icon from.
    CVizoToolbarSystemMenuButton button(hSys, nullptr);
    EXPECT_EQ(button.GetSysIcon(), VIZOGetGlobalData().m_hiconApp) << "no icon: the default one";

    // The button is made once, before the loop, so each CreateMenu call must pick up the state set
    // just before it. MF_ENABLED is 0, so the masked state can be compared with uiGrey in both
    // rounds.
    for (UINT uiGrey : {static_cast<UINT>(MF_GRAYED), static_cast<UINT>(MF_ENABLED)}) {
        ::EnableMenuItem(hSys, SC_RESTORE, MF_BYCOMMAND | uiGrey);
        HMENU hMenu = button.CreateMenu();
        ASSERT_NE(hMenu, nullptr);
        EXPECT_EQ(::GetMenuState(hMenu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, uiGrey);
        ::DestroyMenu(hMenu);
    }
}

TEST_F(MenuBarMDITest, OnlyAButtonMadeByNameWithoutAnIconIsFilledRed)
{
    // CreateObject uses the default constructor, so this button has neither a menu nor a window.
    CVizoToolbarSystemMenuButton* pByName =
        DYNAMIC_DOWNCAST(CVizoToolbarSystemMenuButton, RUNTIME_CLASS(CVizoToolbarSystemMenuButton)->CreateObject());
    ASSERT_NE(pByName, nullptr);
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, 20, 20);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The blue ground makes the check meaningful: a red centre pixel can come from OnDraw alone.
    dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));
    pByName->OnDraw(&dc, CRect(0, 0, 20, 20), nullptr);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 0, 0));
    // The bitmap is selected out before it is destroyed, since GDI does not delete a bitmap that a
    // device context still holds. The button never joined a bar, so the test deletes it.
    dc.SelectObject(pOld);
    delete pByName;
}

TEST_F(MenuBarMDITest, MaximisingAndRestoringADocumentAddsAndRemovesItsButtons)
{
    CMenuBarTestChild* pFirst = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW, L"One");
    ASSERT_NE(pFirst, nullptr);
    m_pFrame->MDIMaximize(pFirst);
    Pump();
    EXPECT_TRUE(m_pBar->IsMaximizeMode());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"sys", "&File", "&Edit", "&Help", "min", "restore", "close"}));

    // A second document opened maximised replaces the first one's buttons.
    CMenuBarTestChild* pSecond = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW, L"Two");
    ASSERT_NE(pSecond, nullptr);
    m_pFrame->MDIMaximize(pSecond);
    Pump();
    // Still seven, not a second set on top of the first. The count alone does not tell whose
    // buttons they are, so the system menu handle is compared too.
    ASSERT_EQ(Kinds().size(), 7u);
    EXPECT_EQ(m_pBar->GetChildSystemMenu(), ::GetSystemMenu(pSecond->GetSafeHwnd(), FALSE));

    m_pFrame->MDIRestore(pSecond);
    Pump();
    EXPECT_FALSE(m_pBar->IsMaximizeMode());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"&File", "&Edit", "&Help"}));
}

TEST_F(MenuBarMDITest, DropsLandAmongTheMenuItemsOnly)
{
    CMenuBarTestChild* pChild = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    m_pBar->SetMaximizeMode(TRUE, pChild);
    const int nCount = m_pBar->GetCount();
    CRect rectDrag;
    // Over the system menu icon: no drop.
    EXPECT_EQ(m_pBar->FindDropIndex(m_pBar->GetButton(0)->GetRect().TopLeft() + CSize(1, 1), rectDrag), -1);
    // Over the close button: just after the last title, the marker at its right edge.
    const CRect rectHelp = m_pBar->GetButton(3)->GetRect();
    // Index 4 is the place right after Help at index 3, although the point lies over the last
    // button.
    EXPECT_EQ(m_pBar->FindDropIndex(m_pBar->GetButton(nCount - 1)->GetRect().CenterPoint(), rectDrag), 4);
    EXPECT_EQ(rectDrag.left, rectHelp.right);
    // Between two titles: as the toolbar finds it.
    EXPECT_EQ(m_pBar->FindDropIndex(m_pBar->GetButton(2)->GetRect().TopLeft() + CSize(1, 1), rectDrag), 2);
}

TEST_F(MenuBarMDITest, StateOperationsPutTheDocumentButtonsBack)
{
    CMenuBarTestChild* pChild = MakeChild(m_pFrame, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    m_pBar->SetMaximizeMode(TRUE, pChild);
    const std::vector<std::string> maximised = Kinds();
    // Saving and loading must both leave the same list as before, with the system button and the
    // document buttons in their places.
    EXPECT_TRUE(m_pBar->SaveState(L"", 0));
    EXPECT_EQ(Kinds(), maximised);
    EXPECT_TRUE(m_pBar->LoadState(L"", 0));
    EXPECT_EQ(Kinds(), maximised);
    EXPECT_TRUE(m_pBar->IsMaximizeMode());

    // Without the document window nothing comes back, and the mode stays off.
    m_pBar->SetMaximizeMode(FALSE);
    pChild->DestroyWindow();
    Pump();
    // The child is gone by now, so this call has no document window to return to.
    m_pBar->RestoreMaximizeMode();
    EXPECT_FALSE(m_pBar->IsMaximizeMode());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"&File", "&Edit", "&Help"}));
}
