// The popup menu window: opening from a menu handle, the chain of open
// popups and its keys, closing one level or all, track mode, the class-wide
// animation kind, commands and accessibility.
#include "PopupMenuFixture.h"

#include "VizoGlobalData.h"
#include "VizoPopupMenuBar.h"

#include <cstdint>

namespace {

constexpr UINT kCmdOpen = 201;
constexpr UINT kCmdSave = 202;
constexpr UINT kCmdDeep = 203;

// A frame that records what reaches it.
struct CommandLog {
    std::vector<std::pair<UINT, UINT>> posted; // message, command id
};

// Both command messages are logged in arrival order and stop here with 0. Passed on, a
// WM_SYSCOMMAND with SC_CLOSE would make the default handling close the recorder in the middle of
// a test.
class CRecordingWnd : public CWnd {
public:
    CommandLog log;
    BOOL Make()
    {
        // Has neither a parent nor WS_VISIBLE, so it never shows; it exists only as a handle that
        // messages can reach.
        return CreateEx(0, AfxRegisterWndClass(0), L"rec", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND || message == WM_SYSCOMMAND) {
            log.posted.emplace_back(message, static_cast<UINT>(wParam));
            return 0;
        }
        // The menu stays as it was given.
        if (message == WM_INITMENUPOPUP)
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(PopupMenuTest, OpensWithItsItemsNeverActiveAndClosesClean)
{
    Frame()->SetActiveWindow();
    // Read back instead of assumed to be the frame: what matters is that opening the popup leaves
    // this value unchanged.
    const HWND hActive = ::GetActiveWindow();
    CVizoPopupMenu* pPopup = Open(100, 100, MakeMenu({{L"&Open", kCmdOpen}, {L"", 0}, {L"&Save", kCmdSave}}));
    ASSERT_NE(pPopup->GetSafeHwnd(), nullptr);
    // The separator counts as an item: Open, separator, Save make 3.
    EXPECT_EQ(pPopup->GetMenuItemCount(), 3);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pPopup);
    // The open popup is recorded in two places, the active popup and this global. Both must name
    // it while it is open and both must be null once it has closed.
    EXPECT_EQ(g_pOpenPopupMenu, pPopup);
    EXPECT_EQ(::GetActiveWindow(), hActive) << "a popup never takes the activation";
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_TRUE(pPopup->IsAnimationDone());

    pPopup->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
    EXPECT_EQ(g_pOpenPopupMenu, nullptr);
    ExpectChainSound();
}

TEST_F(PopupMenuTest, EscapeInAThirdLevelClosesOnlyThatLevel)
{
    HMENU hThird = MakeMenu({{L"Deep", kCmdDeep}});
    // Built from the innermost menu outwards, because each parent entry needs the finished handle
    // of its sub-menu.
    HMENU hSecond = MakeMenu({{L"One", 301}, {L"&Third", 0, hThird}});
    CVizoPopupMenu* pFirst = Open(100, 100, MakeMenu({{L"&Second", 0, hSecond}, {L"Save", kCmdSave}}));

    Key(pFirst, VK_DOWN);
    Key(pFirst, VK_RIGHT);
    CVizoPopupMenu* pSecond = pFirst->m_pChildPopup;
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetParentPopupMenu(), pFirst);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pSecond);
    // A single Down has to land on "&Third", index 1, since "One" has no sub-menu for Right to
    // open. That works only if opening the second level by key has already highlighted "One".
    Key(pSecond, VK_DOWN);
    // Noted before the third level opens, so the comparison after Escape shows that the second
    // level kept its row and was not reset to the first.
    const int iSecondHot = pSecond->GetMenuBar()->GetHighlighted();
    Key(pSecond, VK_RIGHT);
    CVizoPopupMenu* pThird = pSecond->m_pChildPopup;
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pThird);

    // The key goes to the deepest popup. Afterwards its parent must have dropped the child link
    // and become the active popup again, with both upper windows still alive.
    Key(pThird, VK_ESCAPE);
    EXPECT_EQ(pSecond->m_pChildPopup, nullptr);
    EXPECT_TRUE(::IsWindow(pSecond->GetSafeHwnd()));
    EXPECT_TRUE(::IsWindow(pFirst->GetSafeHwnd()));
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pSecond);
    EXPECT_EQ(pSecond->GetMenuBar()->GetHighlighted(), iSecondHot);

    // Closing the top closes what hangs from it.
    pFirst->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
}

TEST_F(PopupMenuTest, RightKeepsTheStoredAnimationKind)
{
    CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationSystem);
    HMENU hSub = MakeMenu({{L"Deep", kCmdDeep}});
    CVizoPopupMenu* pFirst = Open(100, 100, MakeMenu({{L"&Sub", 0, hSub}}));
    Key(pFirst, VK_DOWN);
    Key(pFirst, VK_RIGHT);
    EXPECT_NE(pFirst->m_pChildPopup, nullptr);
    // TRUE asks for the kind as it was stored. The plain call would resolve PopupAnimationSystem
    // to a concrete kind, and so could not show whether opening the sub-menu had overwritten the
    // setting.
    EXPECT_EQ(CVizoPopupMenu::GetAnimationType(TRUE), CVizoPopupMenu::PopupAnimationSystem);
}

TEST_F(PopupMenuTest, TrackModePopupIsActiveByItselfAndDeactivationClosesIt)
{
    auto* pPopup = new CVizoPopupMenu;
    // Set before Create, because the popup must already be the active one when Create returns.
    pPopup->m_bTrackMode = TRUE;
    // No frame: nothing else makes it the active popup.
    ASSERT_TRUE(pPopup->Create(nullptr, 50, 50, MakeMenu({{L"xx", 32775}})));
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pPopup);
    ExpectChainSound();

    // FALSE in wParam says the program is losing activation. The popup is only marked as closing
    // at this point, so it can still be asked; after the Pump the pointer is no longer used.
    pPopup->SendMessage(WM_ACTIVATEAPP, FALSE);
    EXPECT_TRUE(pPopup->IsClosing());
    Pump();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
}

TEST_F(PopupMenuTest, CommandsGoToTheReceiverAsTheirKindOfMessage)
{
    CRecordingWnd receiver;
    ASSERT_TRUE(receiver.Make());
    auto* pPopup = new CVizoPopupMenu;
    ASSERT_TRUE(pPopup->Create(&receiver, 10, 10, MakeMenu({{L"a", 1}}), FALSE, TRUE));
    EXPECT_TRUE(pPopup->SendCommand(kCmdOpen));
    // System command ids start at 0xF000, so 0xF060 has to arrive as WM_SYSCOMMAND, while 201
    // arrives as WM_COMMAND.
    EXPECT_TRUE(pPopup->SendCommand(0xF060)); // SC_CLOSE
    Pump();
    ASSERT_EQ(receiver.log.posted.size(), 2u);
    EXPECT_EQ(receiver.log.posted[0].first, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(receiver.log.posted[1].first, static_cast<UINT>(WM_SYSCOMMAND));
    // The popup goes before its receiver, so it is never left open with a pointer to a destroyed
    // window.
    pPopup->SendMessage(WM_CLOSE);
    Pump();
    receiver.DestroyWindow();

    CVizoPopupMenu orphan; // no receiver, no window
    EXPECT_FALSE(orphan.SendCommand(kCmdOpen));
}

TEST_F(PopupMenuTest, AnswersAccessibilityForItself)
{
    CVizoPopupMenu* pPopup = Open(10, 10, MakeMenu({{L"a", 1}}));
    // CHILDID_SELF in a VT_I4 variant asks about the popup itself, not one of its children. The
    // same variant serves each query below.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(pPopup->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"PopupMenu");
    ::SysFreeString(name);
    VARIANT role{}, state{};
    ASSERT_EQ(pPopup->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 11);
    ASSERT_EQ(pPopup->get_accState(self, &state), S_OK);
    EXPECT_EQ(state.lVal, 0x100004);
    long nChildren = 0;
    EXPECT_EQ(pPopup->get_accChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 1);

    // Dropped from a button: its text without the mnemonic mark.
    CVizoToolbarMenuButton button;
    button.m_strText = L"&File";
    CVizoPopupMenu named;
    named.m_pParentButton = &button;
    ASSERT_EQ(named.get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"File");
    ::SysFreeString(name);
    // Unlinked before the locals are destroyed, so the popup's destruction finds no parent button.
    named.m_pParentButton = nullptr;
}

TEST_F(PopupMenuTest, SystemAnimationResolvesFromTheSystemSettings)
{
    // All four combinations of the two settings. Menu animation is the master switch: with it off,
    // fade makes no difference; with it on, fade chooses between Fade and Slide.
    struct Case {
        BOOL bAnimation, bFade;
        int nExpected;
    };
    const Case cases[] = {
        {FALSE, FALSE, CVizoPopupMenu::PopupAnimationNone},
        {FALSE, TRUE, CVizoPopupMenu::PopupAnimationNone},
        {TRUE, FALSE, CVizoPopupMenu::PopupAnimationSlide},
        {TRUE, TRUE, CVizoPopupMenu::PopupAnimationFade},
    };
    CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationSystem);
    for (const Case& c : cases) {
        ::SystemParametersInfoW(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(c.bAnimation)), 0);
        ::SystemParametersInfoW(SPI_SETMENUFADE, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(c.bFade)), 0);
        // The settings are changed without a broadcast (last argument 0), so the global data has
        // to be told to read them again before the kind is resolved.
        VIZOGetGlobalData().UpdateMetrics();
        EXPECT_EQ(CVizoPopupMenu::GetAnimationType(), c.nExpected) << c.bAnimation << c.bFade;
        EXPECT_EQ(CVizoPopupMenu::GetAnimationType(TRUE), CVizoPopupMenu::PopupAnimationSystem);
    }
}

TEST_F(PopupMenuTest, ARemoteSessionTurnsAnimationOffForGood)
{
    CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationSlide);
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The global data outlives this test, so the real flag is put back afterwards.
    const BOOL bSaved = data.m_bIsRemoteSession;
    data.m_bIsRemoteSession = TRUE;
    {
        // No window is created: a popup object made while the flag is set is enough. The inner
        // block destroys it before the flag is restored.
        CVizoPopupMenu popup;
        EXPECT_TRUE(popup.IsAnimationDone());
    }
    data.m_bIsRemoteSession = bSaved;
    // The flag is back to its old value, yet the stored kind has gone from Slide to None: the
    // change is to the class-wide setting, not to the one popup.
    EXPECT_EQ(CVizoPopupMenu::GetAnimationType(TRUE), CVizoPopupMenu::PopupAnimationNone);
}

TEST_F(PopupMenuTest, AFrameThatRefusesThePopupFailsCreate)
{
    // The hooks are class-wide, so the whole set is saved and put back before the test ends.
    auto saved = CVizoPopupMenu::s_frameHooks;
    // Refuses an actual popup but answers TRUE to a call with null. The lambda captures nothing,
    // which lets it convert to a plain function pointer.
    CVizoPopupMenu::s_frameHooks.pfnShowPopupMenu = [](CWnd*, CVizoPopupMenu* pPopup) -> BOOL { return pPopup == nullptr ? TRUE : FALSE; };
    auto* pPopup = new CVizoPopupMenu;
    EXPECT_FALSE(pPopup->Create(Frame(), 10, 10, MakeMenu({{L"a", 1}})));
    Pump();
    // Reading the object after the Pump relies on a failed Create not deleting it, which is also
    // why the delete below is needed.
    EXPECT_EQ(pPopup->GetSafeHwnd(), nullptr);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
    CVizoPopupMenu::s_frameHooks = saved;
    delete pPopup; // the caller still owns a popup without a window
}

namespace {

// The texts of the popup's items, separators as "-".
std::vector<std::wstring> ItemTexts(CVizoPopupMenu& popup)
{
    // One comparison against this list checks the number of items, their order, their texts and
    // where the separators stand.
    std::vector<std::wstring> texts;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        CVizoToolbarButton* p = popup.GetMenuItem(i);
        texts.push_back(p->IsSeparator() ? L"-" : std::wstring(p->m_strText.GetString()));
    }
    return texts;
}

// A user-tools manager without tools whose placeholder command is 900.
class CNoToolsManager : public IVizoUserToolsManager {
public:
    // Menu items with this id are the placeholders; the test below gives its "Tools" items the
    // same 900.
    UINT GetToolsEntryCommand() override { return 900; }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
    BOOL InvokeTool(UINT) override { return FALSE; }
};

} // namespace

TEST_F(PopupMenuTest, RecentFilesTakeTheirItemsPlaceNumberedAsShown)
{
    // A process can have only one CWinApp, so another one left alive would clash with the local
    // one below.
    ASSERT_EQ(AfxGetApp(), nullptr) << "the test makes its own application";
    CWinApp app(L"menus");
    auto* pFiles = new CRecentFileList(0, L"Recent File List", L"File%d", 3); // the application deletes it
    app.m_pRecentFileList = pFiles;
    CRecentFileList& files = *pFiles;
    // An owner that leaves the menu as it is (a frame would fill in the
    // platform's own recent-file items first).
    CRecordingWnd owner;
    ASSERT_TRUE(owner.Make());
    // Each call builds a fresh menu and popup, so the placeholder is expanded anew from the list
    // as it stands then. EXPECT is used because ASSERT returns without a value, which a lambda
    // that returns the popup cannot do.
    auto open = [&owner] {
        auto* pPopup = new CVizoPopupMenu;
        EXPECT_TRUE(pPopup->Create(&owner, 100, 100,
                                   MakeMenu({{L"Open", 1}, {L"", 0}, {L"Recent File", 0xE110}, {L"", 0}, {L"Exit", 2}})));
        return pPopup;
    };

    // No files: the item and the second separator go.
    CVizoPopupMenu* pPopup = open();
    EXPECT_EQ(ItemTexts(*pPopup), (std::vector<std::wstring>{L"Open", L"-", L"Exit"}));
    CloseAll();

    // Three entries, the second without a name: "&1" and "&2", ids by entry.
    files[0] = L"/data/a&b.txt";
    files[2] = L"/data/c.txt";
    pPopup = open();
    // Five items less the placeholder plus two files: Open, separator, &1, &2, separator, Exit.
    ASSERT_EQ(pPopup->GetMenuItemCount(), 6);
    EXPECT_EQ(pPopup->GetMenuItem(2)->m_nID, 0xE110u);
    // The id is the base plus the entry's index, 0xE110 + 2, while the number shown counts only
    // named entries. The gap left by entry 1 therefore appears in the id but not in the text.
    EXPECT_EQ(pPopup->GetMenuItem(3)->m_nID, 0xE112u);
    const std::wstring first = pPopup->GetMenuItem(2)->m_strText.GetString();
    const std::wstring second = pPopup->GetMenuItem(3)->m_strText.GetString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.rfind(L"&1 ", 0), 0u) << first;
    EXPECT_NE(first.find(L"a&&b.txt"), std::wstring::npos) << "an ampersand shows as itself: " << first;
    EXPECT_EQ(second.rfind(L"&2 ", 0), 0u) << second;
    CloseAll();
    owner.DestroyWindow();
}

TEST_F(PopupMenuTest, OnlyTheFirstUserToolsPlaceholderExpands)
{
    CNoToolsManager tools;
    // The global points at a local object until it is restored, so the restore must come before
    // this scope ends.
    IVizoUserToolsManager* pSaved = std::exchange(g_pUserToolsManager, &tools);
    CVizoPopupMenu* pPopup =
        Open(100, 100, MakeMenu({{L"A", 1}, {L"", 0}, {L"Tools", 900}, {L"", 0}, {L"Tools", 900}, {L"B", 2}}));
    // Without tools both placeholders go, and the separators left together merge.
    EXPECT_EQ(ItemTexts(*pPopup), (std::vector<std::wstring>{L"A", L"-", L"B"}));
    g_pUserToolsManager = pSaved;
}

TEST_F(PopupMenuTest, TheChainCheckFindsWhatIsBroken)
{
    CVizoPopupMenu* pFirst = Open(100, 100, MakeMenu({{L"a", 1}}));
    auto* pSecond = new CVizoPopupMenu;
    // Keeps the first popup open when the second one opens. This and the parent link are set
    // before Create, so the second joins the chain instead of replacing it.
    pSecond->m_bCloseOpenPopup = FALSE;
    pSecond->m_pParentPopup = pFirst;
    ASSERT_TRUE(pSecond->Create(Frame(), 300, 100, MakeMenu({{L"b", 2}})));
    ExpectChainSound();

    CString strFault;
    // A parent that leads back to its child.
    pFirst->m_pParentPopup = pSecond;
    // The walk from the active popup now runs pSecond, pFirst, pSecond and would never reach a
    // null parent. The link is cleared right after, so the next check meets only its own fault.
    EXPECT_FALSE(CVizoPopupMenu::CheckInvariants(&strFault));
    EXPECT_NE(strFault.Find(L"cycle"), -1);
    pFirst->m_pParentPopup = nullptr;
    // An active popup whose window is gone.
    CVizoPopupMenu stale;
    CVizoPopupMenu::SetActivePopupMenu(&stale);
    EXPECT_FALSE(CVizoPopupMenu::CheckInvariants(&strFault));
    // The real popup is made active again before the local one goes out of scope, or the class
    // would keep a dangling pointer.
    CVizoPopupMenu::SetActivePopupMenu(pSecond);
    ExpectChainSound();
}

TEST_F(PopupMenuTest, APressOutsideTheProgramClosesTheChain)
{
    Frame()->SetActiveWindow();
    Pump();
    CVizoPopupMenu* pPopup = Open(100, 100, MakeMenu({{L"a", 1}}));
    // The handle is kept because the popup object may be gone after the close, while IsWindow can
    // still be asked about a handle.
    const HWND hPopup = pPopup->GetSafeHwnd();
    // Far from the frame and the popup: the desktop, another program.
    PlatformTestClick(1500, 900);
    Pump(); // the eaten press
    Pump(); // the close it caused
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(::GetForegroundWindow(), nullptr) << "another program has the foreground";
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
}

// The widest row was measured in the regular font; drawn in another its
// text ran into the right edge and was cut.
TEST_F(PopupMenuTest, TheWidestRowsTextEndsInsideItsRow)
{
    CVizoPopupMenu* pPopup = Open(100, 100, MakeMenu({{L"Customize Quick Access Toolbar...", kCmdOpen},
                                                      {L"Show Quick Access Toolbar Below the Ribbon", kCmdSave},
                                                      {L"", 0},
                                                      {L"Minimize the Ribbon", kCmdDeep}}));
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_NE(pBar, nullptr);
    // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN includes the bar that holds
    // the rows, so the capture below shows finished text.
    pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    CBackBuffer screen;
    ASSERT_TRUE(PlatformCaptureScreen(screen));
    // Row 1 has the longest text. Its rectangle is in the bar's coordinates and must be converted,
    // because the capture covers the screen.
    CRect rectRow = pBar->GetButton(1)->GetRect();
    pBar->ClientToScreen(rectRow);
    // The pixel reads below index by screen column, so the row must not run past the captured
    // width.
    ASSERT_LT(rectRow.right, screen.Width());
    // The rightmost pixel of the row's band that differs from the row's
    // own fill at its right end.
    const int yTop = rectRow.top + 2, yBottom = rectRow.bottom - 2;
    // Sampled at mid-height, two pixels inside the right end, where only background is expected.
    const std::uint32_t fill = screen.Row((yTop + yBottom) / 2)[rectRow.right - 2];
    // The left edge doubles as "nothing found yet".
    int xText = rectRow.left;
    // Columns are scanned from the right, so the first differing pixel is where the text ends. The
    // break leaves only the inner loop; the test on xText ends the outer one.
    for (int x = rectRow.right - 2; x > rectRow.left && xText == rectRow.left; --x)
        for (int y = yTop; y < yBottom; ++y)
            if (screen.Row(y)[x] != fill) {
                xText = x;
                break;
            }
    // Without this, a row with no text would pass the next check, as xText would still be the left
    // edge. For a row from 100 to 400, the text must end between 251 and 392.
    EXPECT_GT(xText, rectRow.left + rectRow.Width() / 2) << "the text was found";
    EXPECT_LE(xText, rectRow.right - 8) << "the text keeps clear of the row's right end";
}
