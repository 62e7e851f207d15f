// The menu button: the menu is tracked modally (input queued first, as a
// user's keys would reach it), the chosen command is kept and announced,
// split style, Enter, and the dialog popup that a second click closes.
#include "DialogCtlFixture.h"

#include "VizoDialog.h"
#include "VizoMenuButton.h"
#include "VizoPopupMenu.h"

#include "DialogIndirect.h"
#include "Menu.h"

namespace {

// Drives the menu button with mouse and key messages, then checks the command it kept, the
// notifications its parent recorded and its pressed state. A click that opens the menu returns
// only once the menu has closed, so tests queue the menu's keys first and read the results
// afterwards. The counting subclass notes each OnShowMenu call on the way to the real one. The
// dialog popup works differently: it stays open after the click, until a second click or WM_CLOSE
// ends it.
constexpr UINT kButton = 410;

// Counts the menus it is asked to open.
class CCountingMenuButton : public CVizoMenuButton {
public:
    int m_nShown = 0;
    BOOL OnShowMenu() override
    {
        // Counted before the base class runs, so an attempt that opens nothing counts too.
        ++m_nShown;
        return CVizoMenuButton::OnShowMenu();
    }
};

class MenuButtonTest : public DialogCtlTest {
protected:
    void SetUp() override
    {
        DialogCtlTest::SetUp();
        ASSERT_TRUE(m_menu.CreatePopupMenu());
        m_menu.AppendMenu(MF_STRING, 501, L"By name");
        m_menu.AppendMenu(MF_STRING, 502, L"By date");
        ASSERT_TRUE(m_button.Create(L"Sort", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 34), &m_parent,
                                    kButton));
        m_button.m_hMenu = m_menu.GetSafeHmenu();
    }
    void TearDown() override
    {
        // The button goes first because it still holds the menu's handle.
        m_button.DestroyWindow();
        m_menu.DestroyMenu();
        DialogCtlTest::TearDown();
    }
    // Keys for the menu loop, queued before it runs.
    static void QueueKeys(std::initializer_list<UINT> keys)
    {
        // Each key is pressed and released. The keys must end by closing the menu, with Return or
        // Escape, or its loop would go on waiting for input.
        for (UINT vk : keys) {
            PlatformTestKey(vk, true);
            PlatformTestKey(vk, false);
        }
    }
    void Click(CPoint pt)
    {
        // The point is in the button's client coordinates. SendMessage waits for the handler, so
        // when the press opens the menu, the release below is sent after the menu has closed.
        m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    size_t Clicks() const
    {
        size_t n = 0;
        // Counts only this button's BN_CLICKED; other notifications may be in the list as well.
        for (const auto& c : m_parent.m_commands)
            n += c.nID == kButton && c.nCode == BN_CLICKED ? 1 : 0;
        return n;
    }
    CMenu m_menu;
    CCountingMenuButton m_button;
};

TEST_F(MenuButtonTest, TheChosenCommandIsKeptAndAnnouncedADismissedMenuSaysNothing)
{
    // The first Down selects "By name", the second "By date", and Return chooses it, hence 502.
    QueueKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    Click(CPoint(20, 12));
    EXPECT_EQ(m_button.m_nShown, 1);
    EXPECT_EQ(m_button.m_nMenuResult, 502);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(::GetFocus(), m_button.GetSafeHwnd()) << "a press that opens the menu takes the focus";
    EXPECT_FALSE(m_button.m_bMenuIsActive);
    EXPECT_FALSE(m_button.IsPressed());

    QueueKeys({VK_ESCAPE});
    Click(CPoint(20, 12));
    // A dismissed menu resets the result; the 502 of the first click must not linger.
    EXPECT_EQ(m_button.m_nMenuResult, 0);
    EXPECT_EQ(Clicks(), 1u) << "dismissed: no WM_COMMAND";
    Pump();
    // Space and Down open it from the keyboard.
    QueueKeys({VK_DOWN, VK_RETURN});
    m_button.SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(m_button.m_nMenuResult, 501);
    QueueKeys({VK_ESCAPE});
    m_button.SendMessage(WM_KEYDOWN, VK_DOWN);
    // Four openings so far: two clicks, Space and Down.
    EXPECT_EQ(m_button.m_nShown, 4);
    // DLGC_WANTARROWS keeps a dialog from using the arrow keys for navigation, so that Down can
    // reach the button.
    EXPECT_NE(m_button.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, 0u);
    // No menu: nothing opens.
    m_button.m_hMenu = nullptr;
    // The qualified call goes past the counting override and tests the base class's own answer.
    EXPECT_FALSE(m_button.CVizoMenuButton::OnShowMenu());
}

TEST_F(MenuButtonTest, InSplitStyleOnlyTheArrowStripOpensTheMenu)
{
    m_button.m_bIsSplit = TRUE;
    // The button is 100 wide with the strip at its right edge. Were the strip 16 wide, the first
    // click would land at x 81, just left of it, and the second at 92, in its middle.
    const int nStrip = CVizoMenuButton::GetArrowStripWidth();
    // Left of the strip: an ordinary click.
    Click(CPoint(100 - nStrip - 3, 12));
    Pump();
    EXPECT_EQ(m_button.m_nShown, 0);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(m_button.m_nMenuResult, 0);
    // In the strip: the menu, and its release is no click.
    QueueKeys({VK_ESCAPE});
    Click(CPoint(100 - nStrip / 2, 12));
    Pump();
    EXPECT_EQ(m_button.m_nShown, 1);
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(MenuButtonTest, EnterOpensTheMenuOnlyWhileNoToolkitPopupIsOpen)
{
    MSG msg{m_button.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    QueueKeys({VK_ESCAPE});
    EXPECT_TRUE(m_button.PreTranslateMessage(&msg));
    EXPECT_EQ(m_button.m_nShown, 1);

    auto* pPopup = new CVizoPopupMenu;
    CMenu other;
    other.CreatePopupMenu();
    other.AppendMenu(MF_STRING, 601, L"Other");
    // Detach gives up the handle, so the destructor of other does not destroy the menu while the
    // popup shows it.
    ASSERT_TRUE(pPopup->Create(m_frame, 300, 300, other.Detach()));
    Pump();
    ASSERT_NE(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
    // No keys are queued this time, as no menu should open; the count stays at 1.
    m_button.PreTranslateMessage(&msg);
    EXPECT_EQ(m_button.m_nShown, 1);
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(MenuButtonTest, TheMenuOpensBelowOrAtTheTopRightAndOnlyADialogPopupMirrors)
{
    const CRect rect(100, 50, 200, 74);
    struct Case {
        BOOL bRightArrow, bRightAlign, bMirror;
        CPoint expected;
    };
    // The rectangle runs from 100 to 200 across and 50 to 74 down. The plain case anchors at the
    // bottom left (100, 74), a right arrow at the top right (200, 50), and mirroring swaps the
    // left and right edges.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, CPoint(100, 74)}, {TRUE, FALSE, FALSE, CPoint(200, 50)},
        {FALSE, TRUE, FALSE, CPoint(200, 74)},  {FALSE, FALSE, TRUE, CPoint(200, 74)},
        {TRUE, FALSE, TRUE, CPoint(100, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVizoMenuButton::GetMenuAnchor(rect, c.bRightArrow, c.bRightAlign, c.bMirror), c.expected)
            << c.bRightArrow << c.bRightAlign << c.bMirror;
}

// A small dialog for the drop-down.
class CMenuButtonPopupDialog : public CVizoDialog {
    DECLARE_DYNCREATE(CMenuButtonPopupDialog)
public:
    static constexpr UINT kTemplate = 4713;
    CMenuButtonPopupDialog() : CVizoDialog(kTemplate, nullptr) {}

protected:
    // Builds the template in memory, so no dialog resource with the ID kTemplate is needed.
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = AfxMakeDialogTemplate(L"", 100, 40);
        // A child style without caption or border lets the dialog sit inside the popup window.
        t.dwStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
        AfxAddDialogItem(t, L"Button", L"OK", BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 40, 14, IDOK);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CMenuButtonPopupDialog, CVizoDialog)

TEST_F(MenuButtonTest, ASecondClickClosesTheDialogPopup)
{
    // The menu handle from SetUp is still set, so the dialog popup must win over it.
    m_button.m_pDlgClass = RUNTIME_CLASS(CMenuButtonPopupDialog);
    m_button.m_nDlgTemplateID = CMenuButtonPopupDialog::kTemplate;
    m_button.m_bStayPressed = TRUE;
    Click(CPoint(20, 12));
    Pump();
    ASSERT_NE(m_button.GetOpenPopup(), nullptr);
    ASSERT_NE(m_button.m_pPopupDlg, nullptr);
    EXPECT_TRUE(m_button.m_bMenuIsActive);
    EXPECT_TRUE(m_button.IsPressed()) << "stays pressed while its popup is open";
    CRect rectButton, rectPopup;
    m_button.GetWindowRect(&rectButton);
    m_button.GetOpenPopup()->GetWindowRect(&rectPopup);
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectButton.left, rectButton.bottom));

    // This click must close the popup without opening it again, which is why the checks come after
    // the messages are pumped.
    Click(CPoint(20, 12));
    Pump();
    EXPECT_EQ(m_button.GetOpenPopup(), nullptr);
    EXPECT_EQ(m_button.m_pPopupDlg, nullptr);
    EXPECT_FALSE(m_button.m_bMenuIsActive);
    EXPECT_FALSE(m_button.IsPressed());
    // Neither opening nor closing the dialog popup sends the parent a command.
    EXPECT_TRUE(m_parent.m_commands.empty());

    // Closed from outside (Escape, a click elsewhere): the button is idle again.
    Click(CPoint(20, 12));
    Pump();
    ASSERT_NE(m_button.GetOpenPopup(), nullptr);
    m_button.GetOpenPopup()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(m_button.GetOpenPopup(), nullptr);
    EXPECT_FALSE(m_button.m_bMenuIsActive);
    EXPECT_FALSE(m_button.IsPressed());
}

} // namespace
