// Popup menus tracked through CMenu: the input is queued first and the
// menu's own loop takes it, as a user's keys and clicks would reach it.
#include "AfxWinTestFixture.h"
#include "Menu.h"

#include <string>
#include <vector>

namespace {

constexpr UINT ID_OPEN = 501;
constexpr UINT ID_SAVE = 502;
constexpr UINT ID_QUIT = 503;

std::vector<UINT>& TrackedCommands()
{
    static std::vector<UINT> commands;
    return commands;
}

// Handles two of the three commands, so a frame's menu update leaves the
// third grey.
class COwnerFrame : public CFrameWnd {
public:
    int m_nInitPopups = 0;
    afx_msg void OnOpen() { TrackedCommands().push_back(ID_OPEN); }
    afx_msg void OnSave() { TrackedCommands().push_back(ID_SAVE); }
    afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu)
    {
        ++m_nInitPopups;
        CFrameWnd::OnInitMenuPopup(pMenu, nIndex, bSysMenu);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnerFrame, CFrameWnd)
    ON_COMMAND(ID_OPEN, OnOpen)
    ON_COMMAND(ID_SAVE, OnSave)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

class MenuTrackTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        TrackedCommands().clear();
        m_pFrame = new COwnerFrame; // deletes itself
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300)));
        ASSERT_TRUE(m_menu.CreatePopupMenu());
        m_menu.AppendMenu(MF_STRING, ID_OPEN, L"&Open");
        m_menu.AppendMenu(MF_SEPARATOR);
        m_menu.AppendMenu(MF_STRING, ID_SAVE, L"&Save");
        m_menu.AppendMenu(MF_STRING, ID_QUIT, L"&Quit");
        PlatformPumpMessages();
    }

    void TearDown() override
    {
        m_menu.DestroyMenu();
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        AfxWinTest::TearDown();
    }

    // Rows at (500, 500): Open 503-525, the separator 525-534, Save 534-556, Quit 556-578.
    static constexpr int kX = 500, kY = 500;
    static constexpr int kOpenY = 514, kSaveY = 545, kQuitY = 567;

    UINT Track(UINT flags) { return static_cast<UINT>(m_menu.TrackPopupMenu(flags, kX, kY, m_pFrame)); }

    COwnerFrame* m_pFrame = nullptr;
    CMenu m_menu;
};

TEST_F(MenuTrackTest, ReturnCmdAnswersTheChoiceOfKeysOrPointerAndSendsNoCommand)
{
    struct CASE {
        const char* name;
        void (*input)();
        UINT expected;
    } cases[] = {
        {"Down twice skips the separator, Enter chooses", [] {
             PlatformTestKey(VK_DOWN, true);
             PlatformTestKey(VK_DOWN, true);
             PlatformTestKey(VK_RETURN, true);
         }, ID_SAVE},
        {"a click on Open", [] { PlatformTestClick(kX + 20, kOpenY); }, ID_OPEN},
        {"Escape cancels", [] { PlatformTestKey(VK_ESCAPE, true); }, 0},
        {"a press outside cancels", [] { PlatformTestClick(20, 20); }, 0},
        // The frame greys Quit, which has no handler.
        {"a click on a grey item chooses nothing, Escape ends the menu", [] {
             PlatformTestClick(kX + 20, kQuitY);
             PlatformTestKey(VK_ESCAPE, true);
         }, 0},
        // Without more input the menu must not wait for ever.
        {"Enter on a grey item ends the menu", [] {
             PlatformTestKey(VK_UP, true);
             PlatformTestKey(VK_RETURN, true);
         }, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const int initsBefore = m_pFrame->m_nInitPopups;
        c.input();
        EXPECT_EQ(Track(TPM_RETURNCMD | TPM_LEFTALIGN), c.expected);
        EXPECT_EQ(m_pFrame->m_nInitPopups, initsBefore + 1);
        EXPECT_EQ(::GetCapture(), nullptr);
        PlatformPumpMessages();
        EXPECT_TRUE(TrackedCommands().empty()); // TPM_RETURNCMD sends no WM_COMMAND
        TrackedCommands().clear();
    }
    EXPECT_EQ(m_menu.GetMenuState(ID_QUIT, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(PlatformCheckWindowTree(), "");
}

TEST_F(MenuTrackTest, WithoutReturnCmdTheChoiceReachesTheOwnersCommandHandler)
{
    PlatformTestClick(kX + 20, kSaveY);
    EXPECT_EQ(Track(TPM_LEFTALIGN | TPM_RIGHTBUTTON), static_cast<UINT>(TRUE));
    EXPECT_TRUE(TrackedCommands().empty()); // posted, not yet handled
    PlatformPumpMessages();
    EXPECT_EQ(TrackedCommands(), std::vector<UINT>{ID_SAVE});

    // Cancelled: TRUE as well, and no command.
    PlatformTestKey(VK_ESCAPE, true);
    EXPECT_EQ(Track(TPM_LEFTALIGN), static_cast<UINT>(TRUE));
    PlatformPumpMessages();
    EXPECT_EQ(TrackedCommands(), std::vector<UINT>{ID_SAVE});
}

// The menu takes the keys whether its owner is active or not: with another
// window of the thread active, and with no window active at all (the owner
// hidden), when the keys have no focus window to go to but the menu.
TEST_F(MenuTrackTest, KeysReachTheMenuWhetherOrNotItsOwnerIsActive)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 200, 200, nullptr, nullptr));
    ASSERT_EQ(::GetActiveWindow(), other.GetSafeHwnd());
    PlatformTestKey(VK_DOWN, true);
    PlatformTestKey(VK_RETURN, true);
    EXPECT_EQ(Track(TPM_RETURNCMD), ID_OPEN);
    other.DestroyWindow();

    m_pFrame->ShowWindow(SW_HIDE);
    ASSERT_EQ(::GetActiveWindow(), nullptr);
    PlatformTestKey(VK_UP, true); // from nothing to the last row, Quit
    PlatformTestKey(VK_UP, true);
    PlatformTestKey(VK_RETURN, true);
    EXPECT_EQ(Track(TPM_RETURNCMD), ID_SAVE);
    PlatformTestKey(VK_ESCAPE, true);
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
}

} // namespace
