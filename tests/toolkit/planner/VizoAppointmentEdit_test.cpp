// Editing an appointment's subject in place on the headless back end: when
// the editor opens, how Enter, Tab, Esc and losing the focus end it, what
// the planner's owner may refuse, its style by the view's row height, and
// that it never outlives its appointment.
#include "../../support/PinnedClock.h"
#include "../controls/gallery/RangeControlsFixture.h"
#include "PlannerTestSupport.h"

#include "VizoAppointmentEdit.h"
#include "VizoAppointmentStorage.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRegisteredMessages.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class AppointmentEditTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        PinWallClockAt(2021, 3, 10, 12);
        PlatformSetUserLocaleName("en_US.UTF-8");
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
            if (msg < 0xC000)
                return false;
            m_msgs.push_back(msg);
            auto it = m_answers.find(msg);
            if (it == m_answers.end())
                return false;
            r = it->second(lParam);
            return true;
        };
        m_ctrl = std::make_unique<CVizoPlannerManagerCtrl>();
        ASSERT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), Parent(), 7));
        ASSERT_NE(m_ctrl->GetCurrentView(), nullptr);
        // The row height of a view not laid out yet.
        if (m_ctrl->GetCurrentView()->m_nRowHeight <= 0)
            m_ctrl->GetCurrentView()->m_nRowHeight = 21;
        m_nRow = m_ctrl->GetCurrentView()->m_nRowHeight;
    }
    void TearDown() override
    {
        m_ctrl.reset();
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        RangeControlsTest::TearDown();
    }

    // A stored, selected appointment of 10 March whose edit rectangle is
    // nRows rows of the view high.
    CVizoAppointment* AddSelected(const CString& strSubject, int nRows = 1)
    {
        auto* pApp = new CVizoAppointment(Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 11), strSubject);
        EXPECT_TRUE(m_ctrl->AddAppointment(pApp));
        return Prepare(pApp, nRows);
    }
    CVizoAppointment* Prepare(CVizoAppointment* pApp, int nRows = 1)
    {
        m_ctrl->SelectAppointment(pApp, TRUE, FALSE);
        pApp->m_rectEdit = CRect(60, 40, 240, 40 + nRows * m_nRow);
        m_msgs.clear();
        return pApp;
    }
    int Count(UINT msg) const
    {
        int n = 0;
        for (UINT m : m_msgs)
            n += m == msg;
        return n;
    }
    // The message loop of a program: each message offered for
    // pre-translation first, as the editor's keys need.
    static void Pump()
    {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(m.wParam));
                break;
            }
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    static void Press(UINT vk)
    {
        PlatformTestTypeKey(vk);
        Pump();
    }
    static void TypeLetters(const char* letters)
    {
        for (const char* p = letters; *p; ++p)
            PlatformTestTypeKey(static_cast<UINT>(*p - 'a' + 'A'));
        Pump();
    }
    HWND EditWindow() const { return ::GetDlgItem(m_ctrl->GetSafeHwnd(), CVizoAppointmentEdit::kEditID); }

    std::unique_ptr<CVizoPlannerManagerCtrl> m_ctrl;
    int m_nRow = 0;
    std::vector<UINT> m_msgs;
    std::map<UINT, std::function<LRESULT(LPARAM)>> m_answers;
};

TEST_F(AppointmentEditTest, OpensOnlyOnASelectedAppointmentWithAParentAndNoEditorOpen)
{
    CVizoAppointment* pApp = AddSelected(L"Lunch");

    m_ctrl->SelectAppointment(pApp, FALSE, FALSE);
    EXPECT_FALSE(pApp->BeginEdit(m_ctrl.get()));
    m_ctrl->SelectAppointment(pApp, TRUE, FALSE);
    EXPECT_FALSE(pApp->BeginEdit(nullptr));
    EXPECT_EQ(pApp->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(EditWindow(), nullptr);

    ASSERT_TRUE(pApp->BeginEdit(m_ctrl.get()));
    CVizoAppointmentEdit* pEdit = pApp->GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(EditWindow(), pEdit->GetSafeHwnd());
    EXPECT_EQ(pEdit->GetAppointment(), pApp);
    EXPECT_EQ(Text(EditWindow()), L"Lunch");
    EXPECT_EQ(::GetFocus(), EditWindow());
    CRect rect;
    pEdit->GetWindowRect(rect);
    m_ctrl->ScreenToClient(rect);
    EXPECT_EQ(rect, pApp->m_rectEdit);

    // A second request leaves the open editor alone.
    EXPECT_FALSE(pApp->BeginEdit(m_ctrl.get()));
    EXPECT_EQ(pApp->GetInPlaceEdit(), pEdit);
    EXPECT_TRUE(pApp->EndEdit(TRUE));
    EXPECT_FALSE(pApp->EndEdit(TRUE));
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}

TEST_F(AppointmentEditTest, EnterAndTabCommitThroughTheControlEscCancels)
{
    struct Case {
        const char* typed;
        UINT key;
        const wchar_t* subject;
        int nUpdates; // BEFORE_UPDATE and UPDATE each
    } cases[] = {
        {"ab", VK_RETURN, L"Lunchab", 1},
        {"x", VK_TAB, L"Lunchx", 1},
        {"ab", VK_ESCAPE, L"Lunch", 0},
        {"", VK_RETURN, L"Lunch", 0}, // unchanged: the control is not asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.key);
        m_ctrl->RemoveAllAppointments(FALSE);
        CVizoAppointment* pApp = AddSelected(L"Lunch");
        ASSERT_TRUE(pApp->BeginEdit(m_ctrl.get()));
        TypeLetters(c.typed);
        Press(c.key);
        EXPECT_EQ(pApp->GetInPlaceEdit(), nullptr);
        EXPECT_EQ(EditWindow(), nullptr);
        EXPECT_EQ(::GetFocus(), m_ctrl->GetSafeHwnd());
        EXPECT_EQ(pApp->GetDescription(), c.subject);
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT), c.nUpdates);
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT), c.nUpdates);
        // Enter, Tab and Esc end the edit and go no further.
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_KEYDOWN), 0);
        EXPECT_TRUE(m_ctrl->CheckInvariants());
    }
}

TEST_F(AppointmentEditTest, LosingTheFocusCommitsAndLeavesTheFocusWhereItWent)
{
    CVizoAppointment* pApp = AddSelected(L"Lunch");
    HWND hOther = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 285, 100, 12, m_parent, nullptr,
                                    nullptr, nullptr);
    ASSERT_TRUE(pApp->BeginEdit(m_ctrl.get()));
    TypeLetters("z");
    ::SetFocus(hOther);
    Pump();
    EXPECT_EQ(pApp->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(pApp->GetDescription(), L"Lunchz");
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT), 1);
    EXPECT_EQ(::GetFocus(), hOther);

    // The focus going to the planner itself: it stays there.
    ASSERT_TRUE(pApp->BeginEdit(m_ctrl.get()));
    ::SetFocus(m_ctrl->GetSafeHwnd());
    Pump();
    EXPECT_EQ(pApp->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(::GetFocus(), m_ctrl->GetSafeHwnd());
    ::DestroyWindow(hOther);
}

TEST_F(AppointmentEditTest, ARefusingOwnerKeepsTheOldSubjectAndExceptionMark)
{
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 11);
    ASSERT_TRUE(m_ctrl->AddAppointment(MakeMaster(rule, L"daily")));
    for (const bool bRefuse : {true, false}) {
        SCOPED_TRACE(bRefuse);
        m_ctrl->QueryAppointments();
        ASSERT_EQ(m_ctrl->GetQueryedAppointmentsCount(), 1);
        CVizoAppointment* pApp = Prepare(m_ctrl->GetQueryedAppointments()[0]);
        ASSERT_TRUE(pApp->IsRecurrenceClone());
        ASSERT_FALSE(pApp->IsRecurrenceException());
        if (bRefuse)
            m_answers[VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = [](LPARAM) { return -1; };
        else
            m_answers.clear();
        ASSERT_TRUE(pApp->BeginEdit(m_ctrl.get()));
        TypeLetters("q");
        Press(VK_RETURN);
        EXPECT_EQ(pApp->GetDescription(), bRefuse ? L"daily" : L"dailyq");
        EXPECT_EQ(pApp->IsRecurrenceException(), bRefuse ? FALSE : TRUE);
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT), bRefuse ? 0 : 1);
        // The storage agrees: the day shows what the owner allowed.
        CArray<CVizoAppointment*> ar;
        m_ctrl->GetStorage()->Query(ar, Dt(2021, 3, 10), Dt(2021, 3, 10, 23, 59, 59));
        ASSERT_EQ(ar.GetSize(), 1);
        EXPECT_EQ(ar[0]->GetDescription(), bRefuse ? L"daily" : L"dailyq");
        delete ar[0];
        EXPECT_TRUE(m_ctrl->CheckInvariants());
    }
}

TEST_F(AppointmentEditTest, MoreThanOneRowGetsAMultiLineEditor)
{
    struct Case {
        int nRows, nExtra;
        bool bMultiLine;
    } cases[] = {{1, 0, false}, {1, 1, true}, {3, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRows * 100 + c.nExtra);
        m_ctrl->RemoveAllAppointments(FALSE);
        CVizoAppointment* pApp = AddSelected(L"Plan");
        const int nRow = m_ctrl->GetCurrentView()->m_nRowHeight;
        pApp->m_rectEdit.bottom = pApp->m_rectEdit.top + c.nRows * nRow + c.nExtra;
        ASSERT_TRUE(pApp->BeginEdit(m_ctrl.get()));
        const LONG style = ::GetWindowLongW(EditWindow(), GWL_STYLE);
        EXPECT_EQ((style & ES_MULTILINE) != 0, c.bMultiLine);
        EXPECT_EQ((style & ES_AUTOVSCROLL) != 0, c.bMultiLine);
        EXPECT_EQ((style & ES_AUTOHSCROLL) != 0, !c.bMultiLine);
        // Enter ends a multi-line editor too, with no line break typed.
        TypeLetters("s");
        Press(VK_RETURN);
        EXPECT_EQ(pApp->GetDescription(), L"Plans");
    }
    // Under a window that is not a planner: one line, and the text is taken
    // without asking anyone.
    CVizoAppointment app(Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 11), L"Free");
    app.SetSelected(TRUE);
    app.m_rectEdit = CRect(10, 10, 200, 10 + 5 * m_nRow);
    m_msgs.clear();
    ASSERT_TRUE(app.BeginEdit(Parent()));
    EXPECT_EQ(::GetWindowLongW(app.GetInPlaceEdit()->GetSafeHwnd(), GWL_STYLE) & ES_MULTILINE, 0);
    TypeLetters("d");
    Press(VK_TAB);
    EXPECT_EQ(app.GetDescription(), L"Freed");
    EXPECT_TRUE(m_msgs.empty());
}

TEST_F(AppointmentEditTest, TheEditorClosesWithItsAppointment)
{
    // An appointment deleted while editing takes its editor along, unsaved.
    auto* pApp = new CVizoAppointment(Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 11), L"Gone");
    Prepare(pApp);
    ASSERT_TRUE(pApp->BeginEdit(m_ctrl.get()));
    TypeLetters("x");
    ASSERT_NE(EditWindow(), nullptr);
    // Not stored: the control only lists it as selected. A program takes
    // it out of the control before deleting it.
    m_ctrl->m_lsSelectedApps.RemoveAt(m_ctrl->m_lsSelectedApps.Find(pApp));
    ASSERT_NE(EditWindow(), nullptr);
    delete pApp;
    Pump();
    EXPECT_EQ(EditWindow(), nullptr);
    EXPECT_TRUE(m_msgs.empty());

    // The control destroyed while one of its appointments is edited: the
    // editor goes with the appointments (the fixture finds no window left).
    CVizoAppointment* pStored = AddSelected(L"Kept");
    ASSERT_TRUE(pStored->BeginEdit(m_ctrl.get()));
    TypeLetters("y");
    m_ctrl->DestroyWindow();
    Pump();
    EXPECT_EQ(m_ctrl->GetSafeHwnd(), nullptr);
}

} // namespace
