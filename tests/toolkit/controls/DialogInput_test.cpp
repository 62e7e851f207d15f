// A dialog's pre-translation while a popup opened from it is open: keys
// and the wheel reach the popup, clicks outside close it (inside the
// dialog through pre-translation, outside through the mouse hook), edit
// keys work in a dialog that sits in a popup, and the backstage keys.
#include "DialogFixture.h"

#include "VizoCalculator.h"
#include "VizoCalendar.h"
#include "VizoDateTimeCtrl.h"
#include "VizoEdit.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarServices.h"
#include "WinKeys.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT kIdFirstEdit = 102, kIdOther = 103;
using DT = CVizoDateTimeCtrl;

RES_DIALOG_TEMPLATE TwoEdits(DWORD dwStyle)
{
    return MakeTemplate(dwStyle, 220, 140,
                        {{L"Edit", WS_BORDER | WS_TABSTOP, kIdFirstEdit, 10, 10, 100, 14},
                         {L"Edit", WS_BORDER | WS_TABSTOP, kIdOther, 10, 30, 100, 14},
                         {L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 160, 120, 50, 14, L"OK"}});
}

std::wstring Text(HWND h)
{
    wchar_t buf[256] = {};
    ::GetWindowTextW(h, buf, 255);
    return buf;
}

// Stands for the ribbon's backstage view: the dialog finds it by class name.
class CVizoRibbonBackstageView : public CWnd {
    DECLARE_DYNAMIC(CVizoRibbonBackstageView)
public:
    int m_nCloses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++m_nCloses;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNAMIC(CVizoRibbonBackstageView, CWnd)

class DialogInputTest : public DialogTest {
protected:
    void TearDown() override
    {
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
            p->SendMessage(WM_CLOSE);
        Pump();
        DialogTest::TearDown();
    }
    // A date-time control in a dialog, its calendar dropped down.
    void OpenCalendar(CTestDialog& dlg, DT& dt)
    {
        dt.SetState(DT::DTM_DATE | DT::DTM_DROPCALENDAR | DT::DTM_CHECKED, 0x1FF);
        ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 100, 200, 124), &dlg, 200));
        dt.SetDate(COleDateTime(2024, 3, 5, 0, 0, 0).m_dt);
        const CPoint pt = dt.GetDropButtonRect().CenterPoint();
        Click(dt.GetSafeHwnd(), pt.x, pt.y);
        ASSERT_TRUE(dt.GetCalendar() != nullptr);
        ASSERT_EQ(CVizoDlgImpl::GetDialogPopupMenu(), dt.GetCalendar());
    }
    static COleDateTime Selected(CVizoCalendar* pCal)
    {
        std::vector<COleDateTime> days;
        pCal->GetSelectedDates(days, TRUE);
        return days.empty() ? COleDateTime() : days.front();
    }
};

TEST_F(DialogInputTest, KeysAndTheWheelReachTheOpenCalendarWhereverTheFocusIs)
{
    CTestDialog dlg(4801, TwoEdits(WS_POPUP | WS_CAPTION | WS_VISIBLE));
    ASSERT_TRUE(dlg.Create(4801u, &m_parent));
    DT dt;
    OpenCalendar(dlg, dt);
    CVizoCalendar* pCal = dt.GetCalendar();

    // The focus is elsewhere in the dialog: the keys still go to the calendar.
    const HWND hEdit = ::GetDlgItem(dlg, kIdFirstEdit);
    ::SetFocus(hEdit);
    Key(VK_RIGHT);
    EXPECT_EQ(Selected(pCal), COleDateTime(2024, 3, 6, 0, 0, 0));
    Key('7');
    EXPECT_EQ(Text(hEdit), L"") << "a key for the calendar typed into the edit";
    // The wheel over the dialog turns the calendar's month.
    CRect rectDlg;
    dlg.GetWindowRect(rectDlg);
    PlatformTestWheel(rectDlg.left + 20, rectDlg.top + 40, -120);
    Pump();
    EXPECT_EQ(pCal->GetFirstMonth(), 4);
    EXPECT_EQ(Selected(pCal), COleDateTime(2024, 4, 6, 0, 0, 0)) << "the selected day follows the month";
    // Focused itself, it gets each key once.
    pCal->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(Selected(pCal), COleDateTime(2024, 4, 13, 0, 0, 0));
    // Alt closes it; the date stays.
    KeyDown(VK_MENU);
    KeyUp(VK_MENU);
    EXPECT_EQ(dt.GetCalendar(), nullptr);
    EXPECT_EQ(CVizoDlgImpl::GetDialogPopupMenu(), nullptr);
    EXPECT_EQ(dt.GetDate(), COleDateTime(2024, 3, 5, 0, 0, 0).m_dt);
    dt.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(DialogInputTest, ClicksOutsideThePopupCloseItInsideAndOutsideTheDialog)
{
    CTestDialog dlg(4802, TwoEdits(WS_POPUP | WS_CAPTION | WS_VISIBLE));
    ASSERT_TRUE(dlg.Create(4802u, &m_parent));
    // Right of the parent window, so that a click on the parent is outside the dialog.
    dlg.SetWindowPos(nullptr, 520, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectDlg;
    dlg.GetWindowRect(rectDlg);
    DT dt;
    struct CASE {
        const char* name;
        CPoint ptScreen;
        BackendButton button;
    } cases[] = {
        {"left, on an edit of the dialog", CPoint(rectDlg.left + 30, rectDlg.top + 40), BackendButton::Left},
        {"right, on the parent outside the dialog (the hook)", CPoint(150, 150), BackendButton::Right},
        {"left, on the dialog's caption", CPoint(rectDlg.left + 60, rectDlg.top + 8), BackendButton::Left},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        if (dt.GetSafeHwnd() == nullptr)
            OpenCalendar(dlg, dt);
        else {
            const CPoint pt = dt.GetDropButtonRect().CenterPoint();
            Click(dt.GetSafeHwnd(), pt.x, pt.y);
        }
        ASSERT_NE(dt.GetCalendar(), nullptr);
        // Without the capture the calendar cannot see the click itself:
        // the dialog's routing must close it.
        ::ReleaseCapture();
        PlatformAdvanceClock(2000);
        PlatformTestClick(c.ptScreen.x, c.ptScreen.y, c.button);
        Pump();
        EXPECT_EQ(dt.GetCalendar(), nullptr);
        EXPECT_EQ(CVizoDlgImpl::GetDialogPopupMenu(), nullptr);
        EXPECT_EQ(dt.GetDate(), COleDateTime(2024, 3, 5, 0, 0, 0).m_dt);
    }
    // A click inside the calendar is the calendar's.
    const CPoint pt = dt.GetDropButtonRect().CenterPoint();
    Click(dt.GetSafeHwnd(), pt.x, pt.y);
    CVizoCalendar* pCal = dt.GetCalendar();
    ASSERT_NE(pCal, nullptr);
    const CPoint ptDay = pCal->GetDayRect(COleDateTime(2024, 3, 21, 0, 0, 0)).CenterPoint();
    Click(pCal->GetSafeHwnd(), ptDay.x, ptDay.y);
    EXPECT_EQ(dt.GetCalendar(), nullptr);
    EXPECT_EQ(dt.GetDate(), COleDateTime(2024, 3, 21, 0, 0, 0).m_dt);
    dt.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(DialogInputTest, TheEditsCalculatorTakesKeysOnceAndMovesOutsideItAreSwallowed)
{
    CTestDialog dlg(4803, TwoEdits(WS_POPUP | WS_CAPTION | WS_VISIBLE));
    dlg.EnableVisualManagerStyle(TRUE);
    ASSERT_TRUE(dlg.Create(4803u, &m_parent));
    auto* pEdit = dynamic_cast<CVizoEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdFirstEdit)));
    ASSERT_NE(pEdit, nullptr);
    pEdit->EnableCalculatorButton();
    pEdit->OnBrowse();
    Pump();
    ASSERT_NE(pEdit->m_pCalcPopup, nullptr);
    EXPECT_EQ(CVizoDlgImpl::GetDialogPopupMenu(), pEdit->m_pCalcPopup);
    CVizoCalculator& calc = pEdit->m_pCalcPopup->GetCalculator();
    Key('4');
    Key('2');
    EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), L"42");
    // With the focus moved away the keys and their characters still go there.
    const HWND hOther = ::GetDlgItem(dlg, kIdOther);
    ::SetFocus(hOther);
    Key('7');
    EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), L"427");
    EXPECT_EQ(Text(hOther), L"");
    // Moves over the dialog outside the popup are not the dialog's.
    MSG msg{dlg.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)};
    EXPECT_TRUE(dlg.GetImpl().PreTranslateMessage(&msg));
    CRect rectPopup;
    pEdit->m_pCalcPopup->GetWindowRect(rectPopup);
    EXPECT_FALSE(dlg.GetImpl().ProcessMouseMove(rectPopup.CenterPoint()));
    // Enter writes the value back and closes the popup; the hook goes with it.
    calc.SetFocus();
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(pEdit->m_pCalcPopup, nullptr);
    EXPECT_EQ(CVizoDlgImpl::GetDialogPopupMenu(), nullptr);
    EXPECT_EQ(Text(pEdit->GetSafeHwnd()), L"427");
    dlg.DestroyWindow();
}

TEST_F(DialogInputTest, EditKeysWorkInADialogThatSitsInThePopup)
{
    auto* pPopup = new CVizoPopupMenu;
    pPopup->GetMenuBar()->m_sizeButton = CSize(300, 200);
    ASSERT_TRUE(pPopup->Create(&m_parent, 150, 150, nullptr));
    CTestDialog dlg(4804, TwoEdits(WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(dlg.Create(4804u, pPopup));
    dlg.SetActiveMenu(pPopup);
    const HWND hEdit = ::GetDlgItem(dlg, kIdFirstEdit);
    ::SetWindowTextW(hEdit, L"hello");
    ::SetFocus(hEdit);
    ::SendMessageW(hEdit, EM_SETSEL, 5, 5);
    KeyDown(VK_CONTROL);
    Key('A');
    KeyUp(VK_CONTROL);
    DWORD nStart = 9, nEnd = 9;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    EXPECT_EQ(nStart, 0u);
    EXPECT_EQ(nEnd, 5u);
    KeyDown(VK_CONTROL);
    Key('X');
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Text(hEdit), L"");
    KeyDown(VK_CONTROL);
    Key('V');
    Key('V');
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Text(hEdit), L"hellohello");
    // A read-only edit takes the copy but never the cut.
    ::SendMessageW(hEdit, EM_SETREADONLY, TRUE, 0);
    ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    KeyDown(VK_CONTROL);
    Key('X');
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Text(hEdit), L"hellohello");
    dlg.SetActiveMenu(nullptr);
    dlg.DestroyWindow();
    pPopup->SendMessage(WM_CLOSE);
    Pump();

    // A top-level dialog leaves the keys to its edits' own handling.
    CTestDialog top(4805, TwoEdits(WS_POPUP | WS_CAPTION | WS_VISIBLE));
    ASSERT_TRUE(top.Create(4805u, &m_parent));
    ::SetFocus(::GetDlgItem(top, kIdFirstEdit));
    EXPECT_FALSE(top.GetImpl().ProcessEditShortcuts('A'));
    top.DestroyWindow();
}

TEST_F(DialogInputTest, AcceleratorsAreCountedThenCloseTheOpenPopupOrRunAUserTool)
{
    struct CCountingToolbars : CVizoToolbarServices {
        std::vector<UINT> used;
        BOOL AddCommandUsage(UINT uiCommand) override
        {
            used.push_back(uiCommand);
            return TRUE;
        }
    } toolbars;
    CVizoNeighbourScope<CVizoToolbarServices> scope(toolbars);
    struct CTools : IVizoUserToolsManager {
        std::vector<UINT> invoked;
        UINT GetToolsEntryCommand() override { return 0; }
        BOOL LoadState(LPCTSTR) override { return FALSE; }
        BOOL SaveState(LPCTSTR) override { return FALSE; }
        BOOL InvokeTool(UINT uiCmd) override
        {
            invoked.push_back(uiCmd);
            return uiCmd == 700;
        }
    } tools;
    const auto accel = [](UINT id) { return MAKEWPARAM(id, 1); };

    CTestDialog dlg(4806, TwoEdits(WS_POPUP | WS_CAPTION));
    ASSERT_TRUE(dlg.Create(4806u, &m_parent));
    CVizoDlgImpl& impl = dlg.GetImpl();
    // Menu and control commands are left to the routing, uncounted.
    EXPECT_FALSE(impl.OnCommand(MAKEWPARAM(700, 0), 0));
    EXPECT_FALSE(impl.OnCommand(accel(700), reinterpret_cast<LPARAM>(dlg.GetSafeHwnd())));
    EXPECT_TRUE(toolbars.used.empty());
    // Without user tools an accelerator is only counted.
    EXPECT_FALSE(impl.OnCommand(accel(700), 0));
    IVizoUserToolsManager* pOldTools = std::exchange(g_pUserToolsManager, &tools);
    EXPECT_TRUE(impl.OnCommand(accel(700), 0));
    EXPECT_FALSE(impl.OnCommand(accel(701), 0));
    EXPECT_EQ(tools.invoked, (std::vector<UINT>{700, 701}));

    // An open popup of the dialog takes the key as Escape instead.
    CMessageCounter keys(WM_KEYDOWN);
    auto* pPopup = new CVizoPopupMenu;
    ASSERT_TRUE(pPopup->Create(&m_parent, 150, 150, nullptr));
    dlg.SetActiveMenu(pPopup);
    const HWND hFirstPopup = pPopup->GetSafeHwnd();
    EXPECT_TRUE(impl.OnCommand(accel(701), 0));
    EXPECT_EQ(keys.Count(hFirstPopup), 1);
    EXPECT_EQ(tools.invoked.size(), 2u);
    // Escape closed that popup; another hosts the inner dialog.
    Pump();
    EXPECT_FALSE(::IsWindow(hFirstPopup));
    pPopup = new CVizoPopupMenu;
    ASSERT_TRUE(pPopup->Create(&m_parent, 150, 150, nullptr));
    // ...unless the dialog sits in that popup.
    CTestDialog inner(4807, TwoEdits(WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(inner.Create(4807u, pPopup));
    inner.SetActiveMenu(pPopup);
    EXPECT_TRUE(inner.GetImpl().OnCommand(accel(700), 0));
    EXPECT_EQ(keys.Count(pPopup->GetSafeHwnd()), 0);
    EXPECT_EQ(tools.invoked.back(), 700u);
    g_pUserToolsManager = pOldTools;
    EXPECT_EQ(toolbars.used, (std::vector<UINT>{700, 700, 701, 701, 700}));

    inner.SetActiveMenu(nullptr);
    inner.DestroyWindow();
    dlg.DestroyWindow();
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(DialogInputTest, BackstageHomeAndEscapeGoToTheBackstageView)
{
    CVizoRibbonBackstageView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"backstage", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                              nullptr));
    CTestDialog dlg(4806, TwoEdits(WS_CHILD | WS_VISIBLE));
    dlg.GetImpl().m_bBackstageMode = TRUE;
    ASSERT_TRUE(dlg.Create(4806u, &view));
    const HWND hEdit = ::GetDlgItem(dlg, kIdFirstEdit);
    ::SetWindowTextW(hEdit, L"abc");
    ::SetFocus(hEdit);
    ::SendMessageW(hEdit, EM_SETSEL, 3, 3);
    Key(VK_HOME); // the edit's: the caret goes home
    DWORD nStart = 9, nEnd = 9;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    EXPECT_EQ(nStart, 0u);
    EXPECT_EQ(::GetFocus(), hEdit);
    ::SetFocus(::GetDlgItem(dlg, IDOK));
    Key(VK_HOME);
    EXPECT_EQ(::GetFocus(), view.GetSafeHwnd());
    ::SetFocus(hEdit);
    Key(VK_ESCAPE);
    EXPECT_EQ(view.m_nCloses, 1);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "Escape closed the page instead of the backstage view";
    dlg.DestroyWindow();
    view.DestroyWindow();
}

} // namespace
