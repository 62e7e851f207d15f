// The single-document frame: the frame list, the layout of bars and view,
// the bar commands, closing, sizing, pane cycling, and the keys and clicks
// its pre-translation hands to the frame implementation.
#include "FrameTestFixture.h"

#include "VizoDialog.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoSplitterWnd.h"
#include "VizoWindowRegistry.h"

#include "CmdUI.h"
#include "DialogIndirect.h"

#include <algorithm>

namespace {

// A popup that records the keys it gets.
class CKeyPopup : public CVizoPopupMenu {
public:
    // Filled in order of arrival, so a test can compare the whole sequence as well as count a
    // single key.
    std::vector<WPARAM> m_keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Key-downs end here, so the base class never acts on an arrow or Enter and the popup
        // stays as the test left it. All other messages go on to the base class.
        if (message == WM_KEYDOWN) {
            m_keys.push_back(wParam);
            return 0;
        }
        return CVizoPopupMenu::WindowProc(message, wParam, lParam);
    }
};

// A dialog inside the view (as a browser page is): a check box and the
// default button, each of which the dialog keys would move to or press.
class CPageDialog : public CVizoDialog {
public:
    CPageDialog() : CVizoDialog(4713u, nullptr) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        // The template is built in memory, so the dialog needs no resource for its id. WS_CHILD
        // lets the page be created inside the view.
        t = AfxMakeDialogTemplate(L"", 160, 60);
        t.dwStyle = WS_CHILD | WS_VISIBLE | DS_SETFONT;
        // WS_GROUP opens a group that the button below, which lacks the style, belongs to as well.
        // An arrow key can therefore move the focus from the check box to the button, which the
        // last check of the dialog test relies on.
        AfxAddDialogItem(t, L"Button", L"All", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 8, 8, 60, 12, 101);
        AfxAddDialogItem(t, L"Button", L"Search", BS_DEFPUSHBUTTON | WS_TABSTOP, 8, 30, 60, 14, IDOK);
        return TRUE;
    }
};

// A ribbon whose mnemonic answer is set by the test.
class CMnemonicRibbon : public CVizoRibbonBar {
public:
    UINT m_nMnemonic = 0;
    // Only answers whether it would take the key and has no other effect. While m_nMnemonic is 0,
    // no letter key matches.
    BOOL TranslateMnemonic(UINT nKey) override { return nKey == m_nMnemonic; }
};

} // namespace

TEST_F(FrameTest, FramesJoinTheFrameListOnceAndLeaveItWhenDestroyed)
{
    CTestFrame* pFrame = MakeFrame();
    // ASSERT rather than EXPECT, here and in the tests below: the following lines dereference the
    // pointer, so a null one must end the test at once.
    ASSERT_NE(pFrame, nullptr);
    // Copied so that the list can still be asked about the window after DestroyFrame without
    // touching pFrame.
    const HWND hFrame = pFrame->GetSafeHwnd();
    EXPECT_TRUE(VIZOGetFrameList().Contains(hFrame));
    const int nCount = VIZOGetFrameList().GetCount();
    // A second registration of a frame already listed. The count taken just before must not
    // change, since a duplicate entry would raise it by one.
    CVizoFrameImpl::RegisterFrame(pFrame);
    EXPECT_EQ(VIZOGetFrameList().GetCount(), nCount);
    EXPECT_EQ(VizoFrameNeighbour::Get().GetFrameImpl(pFrame), &pFrame->GetFrameImpl());
    EXPECT_TRUE(VizoFrameNeighbour::Get().IsFrameWnd(pFrame));
    EXPECT_FALSE(VizoFrameNeighbour::Get().IsMDIFrameWnd(pFrame));
    EXPECT_EQ(VizoFrameNeighbour::Get().GetDockManager(pFrame), &pFrame->GetDockManager());
    DestroyFrame();
    EXPECT_FALSE(VIZOGetFrameList().Contains(hFrame));
}

TEST_F(FrameTest, BarsTakeStripsInListOrderAndTheViewTheRestAtTheBottom)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoToolBar top;
    ASSERT_TRUE(top.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE800));
    top.InsertButton(1001);
    top.InsertButton(1002);
    CTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0xE810, CBRS_ALIGN_LEFT));
    // The order of these two calls decides the layout. The toolbar comes first and gets the full
    // client width; the pane then gets the left 120 pixels of what remains, so it starts at cyBar
    // and not at 0.
    pFrame->AddControlBar(&top);
    pFrame->AddControlBar(&pane);
    pFrame->RecalcLayout();

    const CRect client = FrameClient();
    // The expected height is asked of the toolbar itself, so the rectangles below hold whatever
    // size its buttons have.
    const int cyBar = top.CalcFixedLayout(FALSE, TRUE).cy;
    EXPECT_EQ(ChildRect(top.GetSafeHwnd()), CRect(0, 0, client.right, cyBar));
    EXPECT_EQ(ChildRect(pane.GetSafeHwnd()), CRect(0, cyBar, 120, client.bottom));
    EXPECT_EQ(ChildRect(m_hView), CRect(120, cyBar, client.right, client.bottom));
    EXPECT_EQ(pFrame->GetDockManager().GetClientAreaBounds(), CRect(120, cyBar, client.right, client.bottom));
    // WS_CLIPSIBLINGS keeps the view from painting over bars that lie above it, which matters
    // because the view is the lowest sibling. The two checks after this one look at that order
    // from both ends.
    EXPECT_NE(::GetWindowLongW(m_hView, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
    EXPECT_EQ(::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD) != m_hView, true);
    EXPECT_EQ(::GetWindow(m_hView, GW_HWNDNEXT), nullptr) << "the view lies at the bottom of the z-order";

    // A hidden bar gives its strip back.
    pFrame->ShowControlBar(&top, FALSE, FALSE, FALSE);
    // The test makes no RecalcLayout call here, so ShowControlBar must lay the frame out itself.
    // Only the top edge moves, from cyBar to 0; the left edge stays at 120 because the pane is
    // still shown.
    EXPECT_EQ(ChildRect(m_hView), CRect(120, 0, client.right, client.bottom));
    // Bars held in local variables lose their windows before the objects go out of scope, while
    // the frame that lists them still exists.
    top.DestroyWindow();
    pane.DestroyWindow();
}

TEST_F(FrameTest, BarCommandsToggleOnlyBarsThatExist)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    // No bar 59393: neither the command nor its update is handled here.
    EXPECT_FALSE(pFrame->OnCmdMsg(59393, CN_COMMAND, nullptr, nullptr));
    CCmdUI ui;
    ui.m_nID = 59393;
    EXPECT_FALSE(pFrame->OnCmdMsg(59393, CN_UPDATE_COMMAND_UI, &ui, nullptr));

    CVizoToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 59393));
    pFrame->AddControlBar(&bar);
    // The frame finds the bar by its control id, which equals the command id. Each command flips
    // the visibility: the first hides the bar and the second shows it again.
    EXPECT_TRUE(pFrame->OnCmdMsg(59393, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_TRUE(pFrame->OnCmdMsg(59393, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(bar.IsWindowVisible());
    bar.DestroyWindow();
}

TEST_F(FrameTest, ClosingWithAPreviewOpenClosesThePreviewAndKeepsTheFrame)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pPreview = new CTestFrame;
    ASSERT_TRUE(pPreview->Create(nullptr, L"Preview", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    pFrame->m_pPrintPreviewFrame = pPreview;
    // The close becomes a single command to the preview frame, and the frame drops its pointer to
    // it. The preview's window is not destroyed on the way: CTestFrame records the command, and
    // the test destroys the window itself at the end.
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_EQ(pFrame->m_pPrintPreviewFrame, nullptr);
    ASSERT_EQ(pPreview->m_commands.size(), 1u);
    EXPECT_EQ(pPreview->m_commands[0], 0xE300u);
    pPreview->DestroyWindow();
}

TEST_F(FrameTest, OnlyLeavingOrEnteringMaximizedRelaysOutWithNotification)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    // Both counters start from zero here so that layouts made while the frame was being created do
    // not count.
    pFrame->m_nRecalcNotify = 0;
    pFrame->m_nRecalc = 0;
    pFrame->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(pFrame->m_nRecalc, 0) << "an ordinary resize lays the bars out without RecalcLayout";
    EXPECT_EQ(ChildRect(m_hView), FrameClient());

    pFrame->ShowWindow(SW_MAXIMIZE);
    Pump();
    EXPECT_EQ(pFrame->m_nRecalcNotify, 1);
    // Reset between the two changes so that each is measured alone; otherwise the check after the
    // restore would see 2.
    pFrame->m_nRecalcNotify = 0;
    pFrame->ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_EQ(pFrame->m_nRecalcNotify, 1);
    EXPECT_EQ(ChildRect(m_hView), FrameClient());
}

TEST_F(FrameTest, NextPaneAlternatesBetweenViewAndTheOnePaneAndDoesNothingWithoutPanes)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    ::SetFocus(m_hView);
    // With no pane in the frame there is nowhere to go, so the call answers FALSE and the focus
    // stays in the view.
    EXPECT_FALSE(pFrame->GetFrameImpl().CycleFocusPane(FALSE, CWnd::FromHandle(m_hView)));
    EXPECT_EQ(::GetFocus(), m_hView);

    CTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0xE810, CBRS_ALIGN_LEFT));
    pFrame->AddControlBar(&pane);
    // The accelerator command (code 1, no control).
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(57680, 1), 0);
    EXPECT_EQ(::GetFocus(), pane.GetSafeHwnd());
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(57680, 1), 0);
    EXPECT_EQ(::GetFocus(), m_hView);
    // The view and one pane make a ring of two stops, so a step back from the view reaches the
    // same pane as a step forward.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(57681, 1), 0);
    EXPECT_EQ(::GetFocus(), pane.GetSafeHwnd());
    pane.DestroyWindow();
}

// A view of the splitter test: created by the splitter, freed with its window.
class CSplitView : public CView {
    // The splitter makes its views from RUNTIME_CLASS, which works only for a class that supports
    // dynamic creation.
    DECLARE_DYNCREATE(CSplitView)
public:
    // CView leaves OnDraw pure virtual, so even a view that shows nothing has to define it.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSplitView, CView)

TEST_F(FrameTest, NextPaneStepsThroughAToolkitSplittersPanesBeforeTheDockingPanes)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    ::ShowWindow(m_hView, SW_HIDE);
    CVizoSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(pFrame, 1, 2, WS_CHILD | WS_VISIBLE, 0xE900 + 7));
    // CreateStatic makes only the empty grid of one row and two columns. Each cell needs its view
    // before RecalcLayout can place the panes.
    for (int col = 0; col < 2; col++)
        ASSERT_TRUE(splitter.CreateView(0, col, RUNTIME_CLASS(CSplitView), CSize(200, 200), nullptr));
    ::SetWindowPos(splitter.GetSafeHwnd(), HWND_TOP, 0, 0, 500, 300, SWP_SHOWWINDOW);
    splitter.m_bCycleThroughPanes = FALSE; // the pane after the last is a docking pane
    splitter.RecalcLayout();
    CTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0xE810, CBRS_ALIGN_LEFT));
    pFrame->AddControlBar(&pane);
    const HWND hLeft = splitter.GetPane(0, 0)->GetSafeHwnd();
    const HWND hRight = splitter.GetPane(0, 1)->GetSafeHwnd();
    // The stepping starts from the active view, so the active view and the focus are both set to
    // the left pane.
    pFrame->SetActiveView(static_cast<CView*>(splitter.GetPane(0, 0)));
    ::SetFocus(hLeft);

    struct Step {
        UINT nCmd;
        HWND hExpected;
        const char* what;
    };
    // The focus should travel left, right, docking pane, right, left. The third step returns to
    // the view that was active last; the first step made that the right pane, so the focus does
    // not fall back to the left one.
    const Step steps[] = {
        {57680, hRight, "the splitter's next pane first"},
        {57680, pane.GetSafeHwnd(), "after the last pane the docking pane"},
        {57681, hRight, "back to the view, which is the right pane"},
        {57681, hLeft, "backwards through the splitter"},
    };
    for (const Step& step : steps) {
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(step.nCmd, 1), 0);
        EXPECT_EQ(::GetFocus(), step.hExpected) << step.what;
    }
    pane.DestroyWindow();
    splitter.DestroyWindow();
}

TEST_F(FrameTest, PlainF1NeverReachesTheKeyRoutingButShiftF1Does)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    ::SetFocus(m_hView);
    auto* pPopup = new CKeyPopup; // an open popup takes every routed key
    ASSERT_TRUE(pPopup->Create(pFrame, 200, 200, nullptr));
    Key(VK_F1);
    // The popup takes routed keys, so an empty list shows that F1 was kept out of the routing
    // altogether.
    EXPECT_TRUE(pPopup->m_keys.empty());
    // Shift is held only around the one key press. Left down, it would turn the later keys into
    // shifted ones.
    PlatformTestKey(VK_SHIFT, true);
    Key(VK_F1);
    PlatformTestKey(VK_SHIFT, false);
    Pump();
    // Only F1 is counted, because the press of Shift itself may be recorded too.
    EXPECT_EQ(std::count(pPopup->m_keys.begin(), pPopup->m_keys.end(), static_cast<WPARAM>(VK_F1)), 1);

    // Each row after the first changes one thing about a plain F1 press: the repeat flag, the key
    // or the message. Bit 30 of lParam is set when the key was already down. Shift has been
    // released by now, so no modifier affects the answers.
    struct Case {
        UINT message;
        WPARAM key;
        LPARAM lParam;
        BOOL plain;
    } cases[] = {
        {WM_KEYDOWN, VK_F1, 0, TRUE},
        {WM_KEYDOWN, VK_F1, 1 << 30, FALSE}, // auto-repeat
        {WM_KEYDOWN, VK_F2, 0, FALSE},
        {WM_KEYUP, VK_F1, 0, FALSE},
    };
    for (const Case& c : cases) {
        MSG msg{};
        msg.message = c.message;
        msg.wParam = c.key;
        msg.lParam = c.lParam;
        EXPECT_EQ(CVizoFrameImpl::IsPlainF1Key(&msg), c.plain) << c.message << " " << c.key;
    }
    pPopup->DestroyWindow();
    Pump();
}

// A menu the frame opened (a ribbon button's) while the focus stayed in a
// dialog inside the view: its arrow and Enter keys reach the menu, not the
// dialog's focus and default button.
TEST_F(FrameTest, AnOpenMenuGetsItsKeysWhileTheFocusIsInADialogOfTheView)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CPageDialog page;
    ASSERT_TRUE(page.Create(4713u, CWnd::FromHandle(m_hView)));
    CWnd* pBox = page.GetDlgItem(101);
    ASSERT_NE(pBox, nullptr);
    pBox->SetFocus();
    Pump();
    auto* pPopup = new CKeyPopup;
    ASSERT_TRUE(pPopup->Create(pFrame, 200, 200, nullptr));
    Key(VK_DOWN);
    Key(VK_RETURN);
    // Comparing the whole list proves that each key arrived once and in order. Handled by the
    // dialog instead, Down would move to the Search button and Enter would press the default
    // button.
    EXPECT_EQ(pPopup->m_keys, (std::vector<WPARAM>{VK_DOWN, VK_RETURN}));
    EXPECT_EQ(::GetFocus(), pBox->GetSafeHwnd()) << "the dialog keys left the focus alone";
    pPopup->DestroyWindow();
    Pump();
    // With the menu gone the dialog has its keys again.
    Key(VK_DOWN);
    // Down now moves the focus from the check box to the button in the same group.
    EXPECT_NE(::GetFocus(), pBox->GetSafeHwnd());
    page.DestroyWindow();
}

TEST_F(FrameTest, AltKeyGoesToTheRibbonThenTheMenuBarBeforeAnyToolbar)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CMenu menu;
    menu.CreateMenu();
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, 100, L"&Open");
    // Detach hands the popup over to the menu, which destroys its submenus along with itself.
    // Without it, the destructor of file would destroy the same handle.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), L"&File");
    menu.AppendMenu(MF_STRING, 101, L"&Help");
    ::SetMenu(pFrame->GetSafeHwnd(), menu.GetSafeHmenu());
    m_workspace->m_bCreateMenuBar = TRUE;
    ASSERT_TRUE(pFrame->GetFrameImpl().CreateMenuBar());
    CVizoMenuBar* pMenuBar = pFrame->GetFrameImpl().GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), nullptr) << "the menu bar takes the frame's menu";
    EXPECT_EQ(pMenuBar->GetDlgCtrlID(), 0xE806);

    CTestToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE800));
    // The toolbar claims F as well, as does the title "&File". Only with two takers does the test
    // show which of them is asked first.
    bar.m_nMnemonic = 'F';
    pFrame->AddControlBar(&bar);
    pFrame->RecalcLayout();
    ::SetFocus(m_hView);

    PlatformTestKey(VK_MENU, true);
    Key('F');
    PlatformTestKey(VK_MENU, false);
    Pump();
    // Item 0 is "&File", the first title in the menu.
    EXPECT_EQ(pMenuBar->GetHighlightedItem(), 0);
    EXPECT_EQ(std::count(bar.m_chars.begin(), bar.m_chars.end(), UINT('F')), 0) << "the menu bar took Alt+F first";
    // X belongs to no title and is not the toolbar's mnemonic, so it passes everyone and the
    // answer is FALSE. The toolbar still records that it was asked.
    EXPECT_TRUE(pFrame->GetFrameImpl().ProcessMenuChar('X') == FALSE);
    EXPECT_EQ(bar.m_chars.back(), UINT('X')) << "a key nobody before takes reaches the toolbar";

    // A ribbon that replaces the caption answers first.
    CMnemonicRibbon ribbon;
    ribbon.m_bReplaceFrameCaption = TRUE;
    ASSERT_TRUE(ribbon.Create(pFrame));
    pFrame->AddControlBar(&ribbon);
    // H is also the mnemonic of "&Help", so the ribbon and the menu bar compete for it.
    ribbon.m_nMnemonic = 'H';
    // Clears the highlight that Alt+F left on item 0. The -1 checked below then proves that H
    // never got to the menu bar.
    pMenuBar->LeaveMenuMode();
    EXPECT_TRUE(pFrame->GetFrameImpl().ProcessMenuChar('H'));
    EXPECT_EQ(pMenuBar->GetHighlightedItem(), -1);
    ribbon.DestroyWindow();
    EXPECT_EQ(pFrame->GetRibbonBar(), nullptr) << "a destroyed ribbon is forgotten";
    bar.DestroyWindow();
    EXPECT_FALSE(pFrame->GetDockManager().IsBarListed(&bar));
}

TEST_F(FrameTest, ClickOutsideAnOpenPopupClosesItAndPassesOn)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pPopup = new CVizoPopupMenu;
    ASSERT_TRUE(pPopup->Create(pFrame, 300, 300, nullptr));
    // After the click outside, only this handle is used, since pPopup may no longer point to a
    // live object.
    const HWND hPopup = pPopup->GetSafeHwnd();
    CRect rect;
    ::GetWindowRect(hPopup, &rect);
    // Inside: nothing happens, the popup keeps it.
    EXPECT_FALSE(pFrame->GetFrameImpl().ProcessMouseClick(WM_LBUTTONDOWN, rect.CenterPoint(), hPopup));
    EXPECT_TRUE(::IsWindow(hPopup));
    EXPECT_TRUE(pFrame->GetFrameImpl().ProcessMouseMove(CPoint(rect.right + 50, rect.bottom + 50)))
        << "moves outside the chain are swallowed";
    EXPECT_FALSE(pFrame->GetFrameImpl().ProcessMouseMove(rect.CenterPoint()));
    // The click closes the popup but still answers FALSE, so the message goes on to the view. The
    // window is checked only after Pump, which lets a posted close take effect.
    EXPECT_FALSE(pFrame->GetFrameImpl().ProcessMouseClick(WM_LBUTTONDOWN, CPoint(rect.right + 50, rect.bottom + 50),
                                                          m_hView));
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
}

TEST_F(FrameTest, UserToolbarLimitShowsTheMessageAndCreatesNothing)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    // The range includes both ends, so it holds 0xE009 - 0xE000 + 1 = 10 ids. That is where the
    // limit and the 10 in the message come from.
    pFrame->GetFrameImpl().EnableUserToolbars(nullptr, 0xE000, 0xE009);
    std::vector<std::wstring> texts;
    std::vector<UINT> types;
    // The handler answers in place of a modal box that would wait for a user. It refers to the two
    // local vectors, so the old handler must be back before they go out of scope.
    MessageBoxHandler old = PlatformSetMessageBoxHandler([&](HWND, LPCWSTR text, LPCWSTR, UINT type) {
        texts.emplace_back(text);
        types.push_back(type);
        return IDOK;
    });
    std::vector<CVizoToolBar*> bars;
    for (int i = 0; i < 10; ++i) {
        const std::wstring name = L"Mine " + std::to_wstring(i);
        // The message result is the new toolbar as a pointer, or 0 if none was made. The name
        // needs to live only for the call, because SendMessage returns after it is handled.
        auto* pBar = reinterpret_cast<CVizoToolBar*>(
            pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(name.c_str())));
        ASSERT_NE(pBar, nullptr);
        // Ids are given out from the lowest free one upwards: the first toolbar gets 0xE000 and
        // the tenth 0xE009.
        EXPECT_EQ(pBar->GetDlgCtrlID(), 0xE000 + i);
        bars.push_back(pBar);
    }
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(L"Eleventh")), 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"You can't create more than 10 user-defined toolbars!");
    // The mask leaves only the icon bits, so the check does not depend on which buttons the box
    // has.
    EXPECT_EQ(types[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

    // Deleting one frees its id for the next.
    EXPECT_TRUE(pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(bars[3])));
    auto* pAgain = reinterpret_cast<CVizoToolBar*>(
        pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(L"Again")));
    ASSERT_NE(pAgain, nullptr);
    // bars[3] had 0xE000 + 3, and the other nine ids are still in use, so this is the only one
    // left to give.
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 0xE003);
    // A toolbar the frame did not create as a user toolbar is refused.
    CVizoToolBar stranger;
    EXPECT_FALSE(pFrame->GetFrameImpl().DeleteUserToolbar(&stranger));
    PlatformSetMessageBoxHandler(old);
}

TEST_F(FrameTest, RibbonFoldsOnCtrlF1AndItsBackstageTakesKeysUntilEsc)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pRibbon = new CVizoRibbonBar; // the test deletes it after its window
    pRibbon->m_bReplaceFrameCaption = TRUE;
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pRibbon->AddCategory(L"Home"); // folding gives back the category area
    pFrame->AddControlBar(pRibbon);
    pFrame->RecalcLayout();
    const int cyOpen = ChildRect(pRibbon->GetSafeHwnd()).Height();
    EXPECT_EQ(ChildRect(m_hView).top, cyOpen);
    ::SetFocus(m_hView);

    // With Ctrl held this is not a plain F1, so the key goes through the routing and can reach the
    // ribbon.
    PlatformTestKey(VK_CONTROL, true);
    Key(VK_F1);
    PlatformTestKey(VK_CONTROL, false);
    Pump();
    EXPECT_TRUE(pRibbon->IsMinimized());
    EXPECT_LT(ChildRect(m_hView).top, cyOpen) << "the view takes what the folded ribbon gives back";

    ASSERT_TRUE(pRibbon->OpenBackstageView());
    CWnd* pView = reinterpret_cast<CWnd*>(pFrame->GetFrameImpl().GetBackstageView());
    ASSERT_NE(pView, nullptr);
    // Kept so that the window can be checked after Esc has closed it, without using pView.
    const HWND hBackstage = pView->GetSafeHwnd();
    EXPECT_TRUE(pRibbon->IsBackstageMode());
    EXPECT_TRUE(pFrame->GetFrameImpl().ProcessKeyboard('A')) << "the backstage view keeps every key";
    EXPECT_TRUE(::IsWindow(hBackstage));
    // TRUE again, as for the letter, but this key also closes the view. Afterwards the window, the
    // frame's pointer and the ribbon's mode must all agree that it is gone.
    EXPECT_TRUE(pFrame->GetFrameImpl().ProcessKeyboard(VK_ESCAPE));
    Pump();
    EXPECT_FALSE(::IsWindow(hBackstage));
    EXPECT_EQ(pFrame->GetFrameImpl().GetBackstageView(), nullptr);
    EXPECT_FALSE(pRibbon->IsBackstageMode());
    pRibbon->DestroyWindow();
    delete pRibbon;
}

TEST_F(FrameTest, PlaceMarkerShowsOverARectangleAndHides)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoSDPlaceMarkerWnd marker;
    ASSERT_TRUE(marker.Create(pFrame));
    EXPECT_FALSE(marker.IsWindowVisible());
    marker.ShowAt(CRect(300, 200, 100, 50)); // given inverted: shown normalised
    CRect rect;
    marker.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(100, 50, 300, 200));
    EXPECT_TRUE(marker.IsWindowVisible());
    marker.Hide();
    EXPECT_FALSE(marker.IsWindowVisible());
    // The marker's own state is checked besides the window's visibility, so the two cannot drift
    // apart unnoticed.
    EXPECT_FALSE(marker.IsShown());
}

// A program may enable docking before or after it makes the menu bar: either
// way the menu bar lies at the top of the client area, the docked toolbar
// below it, the view below both.
TEST_F(FrameTest, MenuBarStaysAboveDockedToolbarWhicheverComesFirst)
{
    for (const bool bDockFirst : {false, true}) {
        // Both passes run the same checks, so this names the order in use when one of them fails.
        SCOPED_TRACE(bDockFirst ? "docking enabled first" : "menu bar made first");
        CTestFrame* pFrame = MakeFrame();
        ASSERT_NE(pFrame, nullptr);
        CMenu menu;
        menu.CreateMenu();
        CMenu file;
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, 100, L"&Open");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), L"&File");
        ::SetMenu(pFrame->GetSafeHwnd(), menu.Detach());
        m_workspace->m_bCreateMenuBar = TRUE;
        if (bDockFirst)
            pFrame->EnableDocking(CBRS_ALIGN_ANY);
        // Exactly one of the two EnableDocking calls around this line runs in each pass.
        ASSERT_TRUE(pFrame->GetFrameImpl().CreateMenuBar());
        if (!bDockFirst)
            pFrame->EnableDocking(CBRS_ALIGN_ANY);
        CTestToolBar bar;
        ASSERT_TRUE(bar.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE800));
        bar.InsertButton(200u);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(&bar);
        pFrame->RecalcLayout();
        Pump();

        CVizoMenuBar* pMenuBar = pFrame->GetFrameImpl().GetMenuBar();
        ASSERT_NE(pMenuBar, nullptr);
        // Gives a window's rectangle in the frame's client coordinates, so that 0 means the top of
        // the client area wherever the frame stands on the screen.
        auto rectIn = [pFrame](HWND h) {
            CRect r;
            ::GetWindowRect(h, &r);
            pFrame->ScreenToClient(&r);
            return r;
        };
        const CRect rcMenu = rectIn(pMenuBar->GetSafeHwnd());
        const CRect rcBar = rectIn(bar.GetSafeHwnd());
        const CRect rcView = rectIn(m_hView);
        EXPECT_EQ(rcMenu.top, 0);
        // At or below, not exactly equal: a gap between the rows is allowed, an overlap is not.
        EXPECT_GE(rcBar.top, rcMenu.bottom);
        EXPECT_GE(rcView.top, rcBar.bottom);
        // A click on the first title lands on the menu bar, not on a bar over it.
        CRect rcTitle;
        // GetItemRect answers in the menu bar's own coordinates, while WindowFromPoint needs a
        // screen point.
        pMenuBar->GetItemRect(0, &rcTitle);
        pMenuBar->ClientToScreen(&rcTitle);
        const HWND hHit = ::WindowFromPoint(rcTitle.CenterPoint());
        EXPECT_EQ(hHit, pMenuBar->GetSafeHwnd());
        // Ends the pass while bar is still in scope, as its window is a child of the frame and
        // goes with it. The next pass starts with a new frame.
        DestroyFrame();
    }
}
