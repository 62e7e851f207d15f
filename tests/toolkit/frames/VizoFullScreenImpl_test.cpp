// Full-screen mode of the single-document frame: entering with no command
// does nothing; the mode covers the frame's monitor without caption, hides
// the bars and floats the "Close Full Screen" toolbar; Esc sends the
// command; a maximised frame ends maximised in place; leaving a separately
// kept mode puts the registry base back.
#include "FrameTestFixture.h"

#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDockingControlBar.h"
#include "VizoFullScreenImpl.h"
#include "VizoFullScreenToolbar.h"
#include "VizoRegistrySP.h"

namespace {

constexpr UINT kCmdFullScreen = 33000;

// Two monitors; the frame opens on the right one, under its 40-pixel panel.
class FullScreenTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        BACKEND_MONITOR left, right;
        left.rcMonitor = RECT{0, 0, 1920, 1080};
        left.rcWork = RECT{0, 0, 1920, 1040};
        left.bPrimary = true;
        right.rcMonitor = kRight;
        right.rcWork = RECT{1920, 40, 3200, 1024};
        PlatformGetHeadlessBackend()->SetMonitors({left, right});
    }
    void TearDown() override
    {
        CVizoFullScreenImpl::SetSeparateState(FALSE);
        FrameTest::TearDown();
    }
    CVizoFullScreenImpl& FullScreen() { return m_frame->GetFrameImpl().m_FullScreenMgr; }
    CRect WindowRect() const
    {
        CRect r;
        m_frame->GetWindowRect(&r);
        return r;
    }
    static constexpr RECT kRight = {1920, 0, 3200, 1024};
    static constexpr RECT kFrameRect = {2000, 100, 2800, 700};
};

TEST_F(FullScreenTest, WithoutACommandNothingHappens)
{
    ASSERT_NE(MakeFrame(CRect(kFrameRect)), nullptr);
    const DWORD dwStyle = m_frame->GetStyle();
    FullScreen().ShowFullScreen();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(FullScreen().GetFullScreenToolbar(), nullptr);
    EXPECT_EQ(m_frame->GetStyle(), dwStyle);
    EXPECT_EQ(WindowRect(), CRect(kFrameRect));
    EXPECT_EQ(m_frame->GetDlgItem(0xE800), nullptr);

    // Esc has no command to send either.
    Key(VK_ESCAPE);
    EXPECT_TRUE(m_frame->m_commands.empty());
}

TEST_F(FullScreenTest, TheModeCoversTheMonitorHidesBarsAndFloatsItsToolbar)
{
    ASSERT_NE(MakeFrame(CRect(kFrameRect)), nullptr);
    CTestPane pane;
    ASSERT_TRUE(pane.CreatePane(m_frame, 0xE810, CBRS_ALIGN_LEFT));
    CVizoToolBar bar;
    ASSERT_TRUE(bar.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE801));
    bar.InsertButton(1001);
    m_frame->AddControlBar(&bar);
    m_frame->AddControlBar(&pane);
    m_frame->RecalcLayout();
    const CRect rectPane = ChildRect(pane.GetSafeHwnd());
    const CRect rectBar = ChildRect(bar.GetSafeHwnd());

    FullScreen().SetFullScreenCommandId(kCmdFullScreen);
    FullScreen().ShowFullScreen();
    Pump();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    EXPECT_EQ(WindowRect(), CRect(kRight));
    EXPECT_EQ(m_frame->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0u);
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(ChildRect(m_hView), FrameClient()) << "the view takes the whole monitor";

    // The toolbar: 200 x 100 at the monitor's corner + (100, 100), at 96 DPI.
    CVizoFullScreenToolbar* pToolbar = FullScreen().GetFullScreenToolbar();
    ASSERT_NE(pToolbar, nullptr);
    EXPECT_EQ(pToolbar->GetDlgCtrlID(), 0xE800);
    // It floats: its mini frame takes the rectangle.
    ASSERT_TRUE(pToolbar->IsFloating());
    CRect rectToolbar;
    pToolbar->GetParent()->GetWindowRect(&rectToolbar);
    EXPECT_EQ(rectToolbar, CRect(2020, 100, 2220, 200));
    EXPECT_TRUE(pToolbar->IsVisible());
    EXPECT_FALSE(pToolbar->CanBeClosed());
    CString strTitle;
    pToolbar->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(L"Full Screen"));
    EXPECT_EQ(pToolbar->GetButtonText(), CString(L"Close Full Screen"));
    ASSERT_EQ(pToolbar->GetCount(), 1);
    EXPECT_EQ(pToolbar->GetButtonCommand(0), kCmdFullScreen);

    // Its button sends the command to the frame.
    PlatformTestClick(2120, 150);
    Pump();
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{kCmdFullScreen});

    // Esc sends it too.
    m_frame->m_commands.clear();
    ::SetFocus(m_hView);
    Key(VK_ESCAPE);
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{kCmdFullScreen});
    EXPECT_TRUE(FullScreen().IsFullScreen()) << "the frame's command handler leaves the mode";

    // Leaving: frame, style, bars and view as before; the toolbar is gone.
    FullScreen().ShowFullScreen();
    Pump();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(WindowRect(), CRect(kFrameRect));
    EXPECT_EQ(m_frame->GetStyle() & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(FullScreen().GetFullScreenToolbar(), nullptr);
    EXPECT_EQ(m_frame->GetDlgItem(0xE800), nullptr);
    EXPECT_TRUE(pane.IsVisible());
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(ChildRect(pane.GetSafeHwnd()), rectPane);
    EXPECT_EQ(ChildRect(bar.GetSafeHwnd()), rectBar);
    pane.DestroyWindow();
    bar.DestroyWindow();
}

// A pane the mode keeps on the screen.
class CKeptPane : public CVizoDockingControlBar {
public:
    BOOL HideInFullScreen() const override { return FALSE; }
};

// A tabbed pane with a tab the mode keeps stays on the screen showing that
// tab alone; leaving the mode gives the other tabs back.
TEST_F(FullScreenTest, ATabbedPaneKeepsTheTabsTheModeKeeps)
{
    ASSERT_NE(MakeFrame(CRect(kFrameRect)), nullptr);
    m_frame->EnableDocking(0xF000);
    CVizoDockingControlBar notes;
    CKeptPane clock;
    ASSERT_TRUE(notes.CreateInRect(L"Notes", m_frame, CRect(0, 0, 200, 300), TRUE, 4101,
                                   WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | CBRS_ALIGN_LEFT, 0x20, 15));
    ASSERT_TRUE(clock.CreateInRect(L"Clock", m_frame, CRect(0, 0, 200, 300), TRUE, 4102,
                                   WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | CBRS_ALIGN_LEFT, 0x20, 15));
    notes.EnableDocking(0xF000);
    clock.EnableDocking(0xF000);
    m_frame->DockControlBar(&notes);
    ASSERT_NE(clock.AttachToTabWnd(&notes, VIZO_DM_SHOW), nullptr);
    m_frame->RecalcLayout();
    Pump();
    CVizoBaseTabbedBar* pTabbed = notes.GetParentTabbedBar();
    ASSERT_NE(pTabbed, nullptr);
    CVizoBaseTabWnd* pTabs = pTabbed->GetTabWndImpl();
    const int iNotes = pTabs->GetTabFromHwnd(notes.GetSafeHwnd());
    const int iClock = pTabs->GetTabFromHwnd(clock.GetSafeHwnd());
    ASSERT_TRUE(iNotes >= 0 && iClock >= 0);

    FullScreen().SetFullScreenCommandId(kCmdFullScreen);
    FullScreen().ShowFullScreen();
    Pump();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    EXPECT_TRUE(pTabbed->IsVisible()) << "the tabbed pane stays";
    EXPECT_TRUE(pTabs->IsTabVisible(iClock));
    EXPECT_FALSE(pTabs->IsTabVisible(iNotes));
    EXPECT_EQ(pTabs->GetActiveTab(), iClock);
    EXPECT_TRUE(clock.IsWindowVisible());

    FullScreen().ShowFullScreen();
    Pump();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_TRUE(pTabs->IsTabVisible(iNotes));
    EXPECT_TRUE(pTabs->IsTabVisible(iClock));
    EXPECT_EQ(notes.GetParentTabbedBar(), pTabbed);
    EXPECT_EQ(m_frame->GetDockManager().CheckInvariants(), "");
    DestroyFrame();
}

TEST_F(FullScreenTest, AMaximizedFrameEndsMaximizedInPlace)
{
    ASSERT_NE(MakeFrame(CRect(kFrameRect)), nullptr);
    m_frame->ShowWindow(SW_MAXIMIZE);
    Pump();
    ASSERT_TRUE(m_frame->IsZoomed());
    const CRect rectMaximized = WindowRect();

    FullScreen().SetFullScreenCommandId(kCmdFullScreen);
    FullScreen().ShowFullScreen();
    Pump();
    EXPECT_TRUE(m_frame->IsZoomed());
    EXPECT_EQ(WindowRect(), CRect(kRight)) << "maximised over the panel too";

    FullScreen().ShowFullScreen();
    Pump();
    EXPECT_TRUE(m_frame->IsZoomed());
    EXPECT_EQ(WindowRect(), rectMaximized);
    EXPECT_NE(m_frame->GetStyle() & WS_CAPTION, 0u);

    // Restored, it goes back to its normal place, not to the whole monitor.
    m_frame->ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_FALSE(m_frame->IsZoomed());
    EXPECT_EQ(WindowRect(), CRect(kFrameRect));
}

TEST_F(FullScreenTest, ClosingInTheModeLeavesItBeforeTheStateIsSaved)
{
    ASSERT_NE(MakeFrame(CRect(kFrameRect)), nullptr);
    FullScreen().SetFullScreenCommandId(kCmdFullScreen);
    FullScreen().ShowFullScreen();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    m_frame->GetFrameImpl().OnCloseFrame();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(WindowRect(), CRect(kFrameRect));
}

// An application's workspace whose load gives up before the base
// operation (which is what would have set the section).
class CNoLoadWorkspace : public CVizoWorkspace {
public:
    BOOL LoadState(LPCTSTR /*lpszSectionName*/, IVizoFrameImpl* /*pFrameImpl*/) override
    {
        ++m_nLoads;
        return FALSE;
    }
    using CVizoWorkspace::LoadState;
    int m_nLoads = 0;
};

// With the mode's layout kept apart, the registry base points at its own
// key while the mode is on and goes back to the saved section when it ends
// (even when the load does not set it), so later saves land where the next
// start reads.
TEST_F(FullScreenTest, LeavingASeparatelyKeptModePutsTheRegistryBaseBack)
{
    m_workspace.reset();
    m_workspace = std::make_unique<CNoLoadWorkspace>();
    m_workspace->SetRegistryBase(L"Layout");
    ASSERT_NE(MakeFrame(CRect(kFrameRect)), nullptr);
    CVizoFullScreenImpl::SetSeparateState(TRUE);
    FullScreen().SetFullScreenCommandId(kCmdFullScreen);

    // A value of an earlier session under the mode's key is erased.
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        m_workspace->SetRegistryBase(L"FullScreeenState");
        ASSERT_TRUE(reg.CreateKey(m_workspace->GetRegSectionPath(L"Stale")));
        ASSERT_TRUE(reg.Write(L"Value", 1));
        m_workspace->SetRegistryBase(L"Layout");
    }

    FullScreen().ShowFullScreen();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    EXPECT_EQ(m_workspace->GetRegistryBase(), CString(L"FullScreeenState"));
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        EXPECT_FALSE(reg.Open(m_workspace->GetRegSectionPath(L"Stale")));
    }

    FullScreen().ShowFullScreen();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(m_workspace->GetRegistryBase(), CString(L"Layout"));
    EXPECT_FALSE(m_workspace->IsRestoringState());
    EXPECT_EQ(static_cast<CNoLoadWorkspace*>(m_workspace.get())->m_nLoads, 1);

    // The next save goes under the section the next start reads.
    m_workspace->WriteInt(L"Probe", L"Value", 7);
    m_workspace->SetRegistryBase(L"Layout");
    EXPECT_EQ(m_workspace->GetInt(L"Probe", L"Value", 0), 7);
}

} // namespace
