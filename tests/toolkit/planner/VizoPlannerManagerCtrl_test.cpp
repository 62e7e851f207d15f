// The planner control on the headless back end: a new control's day and
// selection, date and type switching, working hours from a resource, the
// change-operation bracket, removal answers for series, the clipboard and
// the accessible name, on a fixed clock (Wednesday 10 March 2021, noon).
#include "../../support/PinnedClock.h"
#include "../controls/gallery/RangeControlsFixture.h"
#include "PlannerTestSupport.h"

#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "VizoCalendar.h"
#include "SystemTime.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentStorage.h"
#include "VizoPlannerBlock.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerManagerView.h"
#include "AfxWinDefs.h"
#include "CmdUI.h"
#include "VizoPlannerView.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRecurrenceRuleRegistrator.h"
#include "VizoRegisteredMessages.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// Counts its live objects, so a test sees pasted objects freed.
class CCountedAppointment : public CVizoAppointment {
    // An archive makes objects of this class through its runtime class and then loads them, so the
    // macro needs the default constructor below.
    DECLARE_SERIAL(CCountedAppointment)
public:
    // Reading a pasted block comes through here, not through the three-argument constructor, so
    // both must count or the total would drift below the real number.
    CCountedAppointment() { ++s_nLive; }
    CCountedAppointment(const COleDateTime& s, const COleDateTime& f, const CString& t) : CVizoAppointment(s, f, t)
    {
        ++s_nLive;
    }
    ~CCountedAppointment() override { --s_nLive; }
    // One count for the whole process. The paste test compares it with absolute numbers, so a test
    // using this class must bring it back to 0 before it ends.
    static int s_nLive;
};
int CCountedAppointment::s_nLive = 0;
// Registers the class by name with a schema number, which lets a block read from the clipboard
// come back as this type and be counted, not as a plain CVizoAppointment.
IMPLEMENT_SERIAL(CCountedAppointment, CVizoAppointment, VERSIONABLE_SCHEMA | 1)

namespace {

// One message as the parent received it. lParam is often an appointment's address, and that object
// may be gone by the time a test looks, so compare it as a value and don't follow it.
struct Msg {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Gives a resource fixed working hours. The hours are returned as passed in, even with the start
// after the end, which is how a test feeds the control an unusable record.
class CWorkInfo : public CVizoAppointmentBaseResourceInfo {
public:
    CWorkInfo(const COleDateTime& s, const COleDateTime& e) : m_s(s), m_e(e) {}
    CString GetDescription() const override { return L"room"; }
    COleDateTime GetWorkStart() const override { return m_s; }
    COleDateTime GetWorkEnd() const override { return m_e; }
    COleDateTime m_s, m_e;
};

std::wstring UnicodeTextOnClipboard()
{
    std::wstring s;
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT))
        return L"<none>";
    if (!::OpenClipboard(nullptr))
        return L"<closed>";
    if (HGLOBAL h = static_cast<HGLOBAL>(::GetClipboardData(CF_UNICODETEXT))) {
        // The characters are copied into s while the block is locked. The handle stays the
        // clipboard's, so it is not freed here and must not be used after CloseClipboard.
        s = static_cast<const wchar_t*>(::GlobalLock(h));
        ::GlobalUnlock(h);
    } else {
        s = L"<none>";
    }
    ::CloseClipboard();
    return s;
}

// Records the registered messages the control sends to its parent and lets a test answer them as
// the owner would. A test makes its control with Make, sets replies in m_answers and then looks at
// m_msgs and the storage.
class PlannerCtrlTest : public RangeControlsTest {
protected:
    // The clock and the locale are set before a control exists, because a new control takes its
    // day from the clock. The hook captures this, so it works on the fixture's own lists.
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        PinWallClockAt(2021, 3, 10, 12);
        PlatformSetUserLocaleName("en_US.UTF-8");
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
            // Registered window messages have numbers from 0xC000 up. Anything lower is ordinary
            // window traffic and is neither recorded nor answered.
            if (msg < 0xC000)
                return false;
            // Recorded before an answer is looked up, so a message the owner refuses is counted
            // too.
            m_msgs.push_back({msg, wParam, lParam});
            auto it = m_answers.find(msg);
            if (it == m_answers.end())
                return false;
            // The answer sees lParam alone. Returning true hands r back as the message's result,
            // while a message without an entry in m_answers leaves r untouched.
            r = it->second(lParam);
            return true;
        };
    }
    // The control goes first, while its parent window, the pinned clock and the message lists
    // still exist. The clock and locale are then put back so that they don't reach into the next
    // test.
    void TearDown() override
    {
        m_ctrl.reset();
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        RangeControlsTest::TearDown();
    }
    // Builds a control with a window and drops the messages of its creation, so counts start at
    // zero. A second call replaces the first control, which makes earlier references and
    // appointment pointers invalid. m_answers is not cleared: replies set for one control also
    // serve the next.
    CVizoPlannerManagerCtrl& Make(CRuntimeClass* pStorage = nullptr)
    {
        // The new control is constructed before the assignment destroys the old one, so for a
        // moment both exist. Messages from the old one's end are wiped by the clear below.
        m_ctrl = std::make_unique<CVizoPlannerManagerCtrl>(pStorage);
        EXPECT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), Parent(), 7));
        m_msgs.clear();
        return *m_ctrl;
    }
    // Counts what has arrived so far. A posted message is included only after PlatformPumpMessages
    // has delivered it.
    int Count(UINT msg) const
    {
        int n = 0;
        for (const Msg& m : m_msgs)
            n += m.msg == msg;
        return n;
    }
    // The storage's appointments between two dates, as "subject@hh:mm".
    std::vector<std::wstring> Stored(const COleDateTime& from, const COleDateTime& to,
                                     CVizoPlannerManagerCtrl* pCtrl = nullptr)
    {
        // The query returns stored appointments and, for a series, clones made for the caller. The
        // two need different treatment in the loop below.
        CArray<CVizoAppointment*> ar;
        (pCtrl ? pCtrl : m_ctrl.get())->GetStorage()->Query(ar, from, to);
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < ar.GetSize(); i++) {
            wchar_t buf[64];
            std::swprintf(buf, 64, L"%ls@%02d:%02d", static_cast<LPCWSTR>(ar[i]->GetDescription()),
                          ar[i]->GetStart().GetHour(), ar[i]->GetStart().GetMinute());
            out.push_back(buf);
            // A clone belongs to the caller and would leak if left; a stored appointment belongs
            // to the storage and must not be deleted. The text was copied into out before this, so
            // nothing refers to the clone any more.
            if (ar[i]->IsRecurrenceClone())
                delete ar[i];
        }
        return out;
    }
    // Adds each shown appointment to the selection. Entries are passed on unchecked, so don't call
    // it after a removal without a new query, which leaves empty entries in the list.
    void SelectAllQueried()
    {
        const auto& ar = m_ctrl->GetQueryedAppointments();
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            m_ctrl->SelectAppointment(ar[i], TRUE, FALSE);
    }

    // Empty in tests that use a host view's control. Helpers that fall back on it need the control
    // passed in there.
    std::unique_ptr<CVizoPlannerManagerCtrl> m_ctrl;
    // In order of arrival, which the sequence checks rely on.
    std::vector<Msg> m_msgs;
    // The owner's reply for a message number. With no entry the hook leaves the message
    // unanswered, which the tests use as consent.
    std::map<UINT, std::function<LRESULT(LPARAM)>> m_answers;
};

TEST_F(PlannerCtrlTest, NewControlShowsTodaysDayWithTheFirstWorkingSlotSelected)
{
    // The registrator is shared by the process, so an earlier test may have filled it already. The
    // count is taken first to tell the two situations apart.
    const size_t nRules = CVizoRecurrenceRuleRegistrator::Get().m_arRules.size();
    CVizoPlannerManagerCtrl& c = Make();
    CVizoPlannerManagerCtrl second;
    // Two controls now exist. If the registrator was empty it holds 4 rules and not 8; if it was
    // filled before, the number has not moved.
    EXPECT_EQ(CVizoRecurrenceRuleRegistrator::Get().m_arRules.size(), nRules == 0 ? 4u : nRules);

    EXPECT_EQ(c.GetType(), VIZO_PLANNER_TYPE_DAY);
    EXPECT_TRUE(c.GetCurrentView()->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay)));
    EXPECT_EQ(c.GetCurrentView()->GetPlanner(), &c);
    EXPECT_EQ(c.GetDate(), Dt(2021, 3, 10));
    // The clock says noon, yet the selection starts at 9:00, the first working hour, not at the
    // current time.
    EXPECT_EQ(c.GetSelectionStart(), Dt(2021, 3, 10, 9));
    // A selection ends on the last second of its slot. For the one-hour slot from 9:00 that is
    // 9:59:59, so neighbouring slots don't overlap.
    EXPECT_EQ(c.GetSelectionEnd(), Dt(2021, 3, 10, 9, 59, 59));
    EXPECT_EQ(c.GetViewDuration(), 1);
    EXPECT_EQ(c.m_nDrawingStyle, 0);
    ASSERT_NE(c.GetScrollBarCtrl(SB_VERT), nullptr);
    // The scroll bars are child windows found by ID: 1 vertical, 4 horizontal, and 3 for the
    // header's vertical one. The header has no horizontal bar, so asking for it gives null.
    EXPECT_EQ(c.GetScrollBarCtrl(SB_VERT)->GetDlgCtrlID(), 1);
    EXPECT_EQ(c.GetScrollBarCtrl(SB_HORZ)->GetDlgCtrlID(), 4);
    EXPECT_EQ(c.GetHeaderScrollBarCtrl(TRUE)->GetDlgCtrlID(), 3);
    EXPECT_EQ(c.GetHeaderScrollBarCtrl(FALSE), nullptr);

    // The format is registered once, under its name, for every control.
    ASSERT_NE(CVizoPlannerManagerCtrl::GetClipboardFormat(), 0);
    // Registering a name again returns the number it already has, so equality here proves that the
    // control registered exactly this name.
    EXPECT_EQ(::RegisterClipboardFormatW(L"VIZOPlannerManagerClpFmt"), CVizoPlannerManagerCtrl::GetClipboardFormat());
    wchar_t name[64] = {};
    ::GetClipboardFormatNameW(CVizoPlannerManagerCtrl::GetClipboardFormat(), name, 64);
    EXPECT_STREQ(name, L"VIZOPlannerManagerClpFmt");
}

TEST_F(PlannerCtrlTest, SetDateSendsDateChangedOnlyForAnotherDayAndKeepsTheSelectedTime)
{
    CVizoPlannerManagerCtrl& c = Make();
    c.SetSelection(Dt(2021, 3, 10, 14), Dt(2021, 3, 10, 15, 59, 59), FALSE);
    // The same day at another hour. The time part does not make it another date, so no message is
    // sent and the selection from 14:00 stays.
    c.SetDate(Dt(2021, 3, 10, 17));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_DATE_CHANGED), 0);

    c.SetDate(Dt(2021, 3, 12, 8));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_DATE_CHANGED), 1);
    EXPECT_EQ(c.GetDate(), Dt(2021, 3, 12));
    // The selection moves by whole days and keeps its hours: 14:00 to 15:59:59 on the 10th becomes
    // the same span on the 12th. The 8:00 passed to SetDate is dropped.
    EXPECT_EQ(c.GetSelectionStart(), Dt(2021, 3, 12, 14));
    EXPECT_EQ(c.GetSelectionEnd(), Dt(2021, 3, 12, 15, 59, 59));

    // Not a date: nothing.
    COleDateTime bad;
    // A default COleDateTime is a valid date with the value zero, so the status has to be set by
    // hand to get something that is not a date.
    bad.SetStatus(COleDateTime::invalid);
    c.SetDate(bad);
    EXPECT_EQ(c.GetDate(), Dt(2021, 3, 12));
}

TEST_F(PlannerCtrlTest, SetDateIntervalChoosesTheViewByLength)
{
    // One request and its outcome: the type shown before, whether the week-days view is preferred,
    // the interval asked for, and the type and days expected. The shown days may differ from those
    // asked for, because week and month views widen or shift to whole weeks.
    struct Case {
        int fromType;
        BOOL bWeekDays;
        COleDateTime start, end;
        int type;
        COleDateTime shownStart, shownEnd;
    };
    const COleDateTime sunEnd = Dt(2021, 3, 14, 23, 59, 59);
    const Case cases[] = {
        // Sunday to Saturday, Sunday first: the week from the Monday after.
        {VIZO_PLANNER_TYPE_DAY, FALSE, Dt(2021, 3, 7), Dt(2021, 3, 13), VIZO_PLANNER_TYPE_WEEK, Dt(2021, 3, 8), sunEnd},
        {VIZO_PLANNER_TYPE_DAY, TRUE, Dt(2021, 3, 7), Dt(2021, 3, 13), VIZO_PLANNER_TYPE_WEEK_DAYS, Dt(2021, 3, 7),
         Dt(2021, 3, 13, 23, 59, 59)},
        // Seven to thirteen days: the month, except from the schedule. The
        // month shows whole weeks, two at least, from the Monday of the
        // first day's week.
        {VIZO_PLANNER_TYPE_DAY, FALSE, Dt(2021, 3, 9), Dt(2021, 3, 18), VIZO_PLANNER_TYPE_MONTH, Dt(2021, 3, 8),
         Dt(2021, 3, 21, 23, 59, 59)},
        {VIZO_PLANNER_TYPE_SCHEDULE, FALSE, Dt(2021, 3, 9), Dt(2021, 3, 18), VIZO_PLANNER_TYPE_SCHEDULE,
         Dt(2021, 3, 9), Dt(2021, 3, 18, 23, 59, 59)},
        {VIZO_PLANNER_TYPE_SCHEDULE, FALSE, Dt(2021, 3, 9), Dt(2021, 3, 23), VIZO_PLANNER_TYPE_MONTH, Dt(2021, 3, 8),
         Dt(2021, 3, 21, 23, 59, 59)},
        {VIZO_PLANNER_TYPE_WEEK, FALSE, Dt(2021, 3, 9), Dt(2021, 3, 11), VIZO_PLANNER_TYPE_DAY, Dt(2021, 3, 9),
         Dt(2021, 3, 11, 23, 59, 59)},
    };
    for (const Case& k : cases) {
        // A fresh control for each case, so the type and date left by one case can't influence the
        // choice in the next.
        CVizoPlannerManagerCtrl& c = Make();
        c.m_bUseWeekDaysView = k.bWeekDays;
        c.SetType(k.fromType);
        // SetType above may send messages of its own. Clearing here makes the count below belong
        // to SetDateInterval alone.
        m_msgs.clear();
        c.SetDateInterval(k.start, k.end);
        SCOPED_TRACE(testing::Message() << k.start.GetDay() << "-" << k.end.GetDay() << " from " << k.fromType);
        EXPECT_EQ(c.GetType(), k.type);
        EXPECT_EQ(c.GetDateStart(), k.shownStart);
        // For the month these are whole weeks from the first day's Monday. A request for 9 to 23
        // March starts at Monday the 8th and shows two weeks, so its end is the 21st.
        EXPECT_EQ(c.GetDateEnd(), k.shownEnd);
        // One message for the request, even where both the view type and the dates change.
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_DATE_CHANGED), 1);
        EXPECT_TRUE(c.CheckInvariants());
    }

    // Multi needs a multi-resource storage: ignored, no message.
    CVizoPlannerManagerCtrl& c = Make();
    // The default storage has no resources, so the request leaves the day view as it was.
    c.SetType(VIZO_PLANNER_TYPE_MULTI);
    EXPECT_EQ(c.GetType(), VIZO_PLANNER_TYPE_DAY);
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_TYPE_CHANGED), 0);
}

TEST_F(PlannerCtrlTest, FirstDayOfWeekAndWorkingHoursFollowLocaleAndResource)
{
    // 0 is Sunday, as in the United States, and 1 below is Monday, as in Germany.
    EXPECT_EQ(CVizoPlannerManagerCtrl::GetSystemFirstDayOfWeek(TRUE), 0);
    PlatformSetUserLocaleName("de_DE.UTF-8");
    EXPECT_EQ(CVizoPlannerManagerCtrl::GetSystemFirstDayOfWeek(TRUE), 1);
    // Put back before controls are made, because the rest of the test expects the locale from
    // SetUp.
    PlatformSetUserLocaleName("en_US.UTF-8");

    struct Case {
        COleDateTime s, e;
        // Expected first hour and minute, then last hour and minute.
        int h, m, lh, lm;
    } const cases[] = {
        {Dt(2021, 3, 1, 8, 30), Dt(2021, 3, 1, 16), 8, 30, 16, 0},
        // A record whose start is not before its end: the control's own hours.
        {Dt(2021, 3, 1, 16), Dt(2021, 3, 1, 8, 30), 9, 0, 18, 0},
    };
    for (const Case& k : cases) {
        // Resources exist only in a multi-resource storage, so the storage class is chosen when
        // the control is made.
        CVizoPlannerManagerCtrl& c = Make(RUNTIME_CLASS(CVizoAppointmentMultiStorage));
        ASSERT_TRUE(c.IsMultiResourceStorage());
        auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(c.GetStorage());
        ASSERT_TRUE(pStorage->AddResource(3, new CVizoAppointmentStorage, new CWorkInfo(k.s, k.e), TRUE));
        // The hours come from the current resource. Without this step the checks would not be
        // reading the record just added.
        ASSERT_TRUE(c.SetCurrentResourceID(3, FALSE));
        EXPECT_EQ(c.GetFirstWorkingHour(), k.h);
        EXPECT_EQ(c.GetFirstWorkingMinute(), k.m);
        EXPECT_EQ(c.GetLastWorkingHour(), k.lh);
        EXPECT_EQ(c.GetLastWorkingMinute(), k.lm);
        // With TRUE the resource is passed over and the control's own 9 comes back, even where the
        // first case's record says 8:30.
        EXPECT_EQ(c.GetFirstWorkingHour(TRUE), 9);
    }
    CVizoPlannerManagerCtrl& c = Make();
    // The default storage knows no resources, so selecting one fails.
    EXPECT_FALSE(c.SetCurrentResourceID(3));
    // The digits after the point are minutes, not a fraction of an hour: 7.45 is 7:45, where a
    // fraction would give 27 minutes.
    c.m_dblWorkHourStart = 7.45;
    EXPECT_EQ(c.GetFirstWorkingMinute(), 45);
    EXPECT_EQ(c.GetFirstViewHour(), 7);
}

// A change starts with ChangeOperation(kind, FALSE), which asks the owner, and ends with NONE. The
// owner refuses by answering nonzero, and a refused start leaves no operation running and sends no
// END.
TEST_F(PlannerCtrlTest, ChangeOperationBracket)
{
    CVizoPlannerManagerCtrl& c = Make();
    m_answers[VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION] = [](LPARAM) { return 1; };
    EXPECT_FALSE(c.ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_PASTE, FALSE));
    EXPECT_EQ(c.m_ChangeOperation, 0);
    // Delivers anything posted, so the zero count for END below means that none was sent and not
    // that one is still waiting.
    PlatformPumpMessages();
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION), 1);
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION), 0);

    m_answers.clear();
    m_msgs.clear();
    EXPECT_TRUE(c.ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_DRAG, FALSE));
    // Another one while it runs: refused without a message.
    EXPECT_FALSE(c.ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_DROP, FALSE));
    // Ending returns FALSE as well, so the return value says whether an operation now runs, not
    // whether the call worked.
    EXPECT_FALSE(c.ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, TRUE));
    EXPECT_EQ(c.m_ChangeOperation, 0);
    PlatformPumpMessages();
    // BEGIN and END of the drag, and nothing for the refused drop.
    ASSERT_EQ(m_msgs.size(), 2u);
    EXPECT_EQ(m_msgs[1].msg, VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION);
    // END carries the operation that has just finished, not the NONE passed in, and its lParam is
    // the flag given with NONE.
    EXPECT_EQ(m_msgs[1].wParam, static_cast<WPARAM>(VIZO_PLANNER_CHANGE_OPERATION_DRAG));
    EXPECT_EQ(m_msgs[1].lParam, TRUE);

    m_msgs.clear();
    // With notification off there is nobody to ask: the operation starts without consent and ends
    // without a message.
    c.m_bNotifyParent = FALSE;
    EXPECT_TRUE(c.ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_CUT, FALSE));
    c.ChangeOperation(VIZO_PLANNER_CHANGE_OPERATION_NONE, TRUE);
    PlatformPumpMessages();
    EXPECT_TRUE(m_msgs.empty());
}

// For an occurrence the owner's answer picks what is removed: 1 the whole series, 0 this date
// alone, -1 nothing. An ordinary appointment goes with 0 and stays with -1.
TEST_F(PlannerCtrlTest, RemovingOccurrencesFollowsTheOwnersAnswers)
{
    // Answer 1 for two occurrences of one series: the master goes once, one REMOVE.
    {
        CVizoPlannerManagerCtrl& c = Make();
        auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 11);
        ASSERT_TRUE(c.AddAppointment(MakeMaster(rule, L"daily")));
        // Two days of a daily series give two selected occurrences with one master between them.
        c.SetDateInterval(Dt(2021, 3, 10), Dt(2021, 3, 11));
        ASSERT_EQ(c.GetQueryedAppointmentsCount(), 2);
        SelectAllQueried();
        m_msgs.clear();
        m_answers[VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT] = [](LPARAM) { return 1; };
        c.RemoveSelectedAppointments();
        // The second occurrence must not ask again or delete again, since its master went with the
        // first.
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT), 1);
        EXPECT_TRUE(c.GetStorage()->IsEmpty());
        EXPECT_EQ(c.GetQueryedAppointmentsCount(), 0);
        EXPECT_TRUE(c.CheckInvariants());
    }
    // -1 for one of three: two removed, the selection empty.
    {
        CVizoPlannerManagerCtrl& c = Make();
        for (int h : {9, 11, 13})
            ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, h), Dt(2021, 3, 10, h + 1),
                                                              h == 11 ? L"keep" : L"go")));
        SelectAllQueried();
        // lParam is the appointment in question, still alive while the owner is being asked.
        m_answers[VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT] = [](LPARAM p) {
            return reinterpret_cast<CVizoAppointment*>(p)->GetDescription() == L"keep" ? -1 : 0;
        };
        c.RemoveSelectedAppointments();
        EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), std::vector<std::wstring>{L"keep@11:00"});
        // The selection is emptied even though the refused appointment is still stored and shown.
        EXPECT_EQ(c.GetSelectedAppointmentsCount(), 0);
        EXPECT_TRUE(c.CheckInvariants());
    }
    // One occurrence alone (answer 0): its date is deleted, the series stays.
    {
        // The reply from the block above still applies. This subject is "daily" and not "keep", so
        // it answers 0.
        CVizoPlannerManagerCtrl& c = Make();
        auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 11);
        ASSERT_TRUE(c.AddAppointment(MakeMaster(rule, L"daily")));
        SelectAllQueried();
        c.RemoveSelectedAppointments();
        EXPECT_TRUE(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)).empty());
        // The next day is still produced by the series, so the removal recorded an exception and
        // did not end the rule.
        EXPECT_EQ(Stored(Dt(2021, 3, 11), Dt(2021, 3, 12)), std::vector<std::wstring>{L"daily@10:00"});
        EXPECT_TRUE(c.CheckInvariants());
    }
}

TEST_F(PlannerCtrlTest, AddingAnOccurrenceOfAStoredSeriesChangesItAndFreesTheObject)
{
    CVizoPlannerManagerCtrl& c = Make();
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 11);
    CVizoAppointment* pMaster = MakeMaster(rule, L"daily");
    ASSERT_TRUE(c.AddAppointment(pMaster));
    // An occurrence made outside the query, moved to 15:00: the storage
    // keeps its values, the control frees the object (no leak, no double free).
    CVizoAppointment* pOcc = pMaster->CreateRecurrenceClone(Dt(2021, 3, 10));
    ASSERT_NE(pOcc, nullptr);
    pOcc->SetInterval(Dt(2021, 3, 10, 15), Dt(2021, 3, 10, 16));
    ASSERT_TRUE(c.AddAppointment(pOcc));
    // A single entry at 15:00: the moved occurrence takes the place of the one at 10:00 and does
    // not stand beside it.
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), std::vector<std::wstring>{L"daily@15:00"});
    EXPECT_TRUE(c.CheckInvariants());

    // Refused by the owner: the caller keeps it.
    m_answers[VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT] = [](LPARAM) { return -1; };
    // Lives on the stack, so the test would fail badly if the control freed or kept an object the
    // owner had refused.
    CVizoAppointment refused(Dt(2021, 3, 10, 8), Dt(2021, 3, 10, 9), L"no");
    EXPECT_FALSE(c.AddAppointment(&refused));
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), std::vector<std::wstring>{L"daily@15:00"});
}

// An occurrence whose series the storage does not hold (the series deleted
// since, or another person's) is filed as an appointment of its own: the
// shown list, the calendar's marks and a delete then treat it as the
// storage's, so it is neither freed twice nor left undeletable.
TEST_F(PlannerCtrlTest, AnOccurrenceAddedWithoutItsSeriesIsFiledAsAnAppointmentOfItsOwn)
{
    struct Case {
        const char* what;
        bool bMulti; // the series is resource 1's, the occurrence goes to resource 2
    } const cases[] = {{"series deleted", false}, {"another resource", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CVizoPlannerManagerCtrl& c = Make(k.bMulti ? RUNTIME_CLASS(CVizoAppointmentMultiStorage) : nullptr);
        if (k.bMulti) {
            auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(c.GetStorage());
            ASSERT_TRUE(pStorage->AddResource(1, new CVizoAppointmentStorage, nullptr, TRUE));
            ASSERT_TRUE(pStorage->AddResource(2, new CVizoAppointmentStorage, nullptr, TRUE));
            // Resource 2 is what the control shows and queries from here on, so the series filed
            // under resource 1 stays out of the counts below.
            ASSERT_TRUE(c.SetCurrentResourceID(2, FALSE));
        }
        CVizoAppointment* pMaster = MakeMaster(MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 11), L"daily");
        // The appointment's own resource decides where it is filed, not the current one. The
        // default storage of the other case has no resources to choose from.
        pMaster->SetResourceID(1);
        ASSERT_TRUE(c.AddAppointment(pMaster));
        // Made while the master still exists. In the first case the master is deleted below, after
        // which pMaster must not be used.
        CVizoAppointment* pOcc = pMaster->CreateRecurrenceClone(Dt(2021, 3, 10));
        ASSERT_NE(pOcc, nullptr);
        pOcc->SetInterval(Dt(2021, 3, 10, 15), Dt(2021, 3, 10, 16));
        if (k.bMulti) {
            pOcc->SetResourceID(2);
        } else {
            SelectAllQueried();
            // Answer 1 removes the series through its one shown occurrence. The reply is cleared
            // afterwards so that the later removal runs with no owner's answer.
            m_answers[VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT] = [](LPARAM) { return 1; };
            c.RemoveSelectedAppointments();
            m_answers.clear();
            ASSERT_TRUE(c.GetStorage()->IsEmpty());
        }
        ASSERT_TRUE(c.AddAppointment(pOcc));
        ASSERT_EQ(c.GetQueryedAppointmentsCount(), 1);
        // The very object passed in is now the stored one, so the test no longer owns it.
        EXPECT_EQ(c.GetQueryedAppointments()[0], pOcc);
        // It has stopped being part of a series. Code that frees clones after a query, such as
        // Stored, would otherwise delete an object the storage holds.
        EXPECT_FALSE(pOcc->IsRecurrence());
        EXPECT_TRUE(c.CheckInvariants());
        c.QueryAppointments(); // used to free the filed object
        c.UpdateCalendarsState(nullptr);
        EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), std::vector<std::wstring>{L"daily@15:00"});
        // The last step of its life: removal through the ordinary path must find it in the storage
        // and free it once.
        SelectAllQueried();
        c.RemoveSelectedAppointments();
        EXPECT_TRUE(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)).empty());
        EXPECT_TRUE(c.CheckInvariants());
    }
}

TEST_F(PlannerCtrlTest, CopyPutsTheBlockAndTheJoinedTexts)
{
    // Two subjects and the text expected on the clipboard. An empty subject adds no line break,
    // and with both empty no text is put there at all.
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        const wchar_t* text;
    } const cases[] = {
        {L"A", L"", L"A"},
        {L"A", L"B", L"A\r\nB"},
        {L"", L"", L"<none>"},
    };
    for (const Case& k : cases) {
        CVizoPlannerManagerCtrl& c = Make();
        // Nothing is selected in a new control, so there is nothing to copy.
        EXPECT_FALSE(c.IsCopyEnabled());
        ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), k.a)));
        ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 11), Dt(2021, 3, 10, 12), k.b)));
        SelectAllQueried();
        ASSERT_TRUE(c.Copy());
        // The third case also shows that Copy clears the clipboard first: the text "A\r\nB" of the
        // round before is gone.
        EXPECT_EQ(UnicodeTextOnClipboard(), std::wstring(k.text));
        // The block is there even when there is no text, so appointments without a subject can
        // still be pasted.
        EXPECT_TRUE(::IsClipboardFormatAvailable(CVizoPlannerManagerCtrl::GetClipboardFormat()));
    }
}

TEST_F(PlannerCtrlTest, PasteMovesTheBlockOntoTheTargetSlot)
{
    CVizoPlannerManagerCtrl& c = Make();
    c.m_TimeDelta = 3; // 15 minutes
    ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 10, 47), Dt(2021, 3, 10, 11), L"a")));
    ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 12), Dt(2021, 3, 10, 13), L"b")));
    SelectAllQueried();
    ASSERT_TRUE(c.Copy());
    // Takes the originals away, so what is stored after the paste comes from the clipboard alone.
    c.RemoveSelectedAppointments();
    ASSERT_TRUE(c.GetStorage()->IsEmpty());

    m_msgs.clear();
    ASSERT_TRUE(c.Paste(Dt(2021, 3, 10, 14)));
    // The block's origin is the earliest start rounded down to the 15-minute slot: 10:47 gives
    // 10:45. "a" keeps its 2 minutes and lands at 14:02; "b" was 75 minutes after 10:45 and lands
    // at 15:15.
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), (std::vector<std::wstring>{L"a@14:02", L"b@15:15"}));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT), 2);
    EXPECT_EQ(c.GetSelectedAppointmentsCount(), 0);
    EXPECT_EQ(c.GetQueryedAppointmentsCount(), 2);
    EXPECT_TRUE(c.CheckInvariants());
    // The new query is laid out: each pasted one has its place.
    for (INT_PTR i = 0; i < c.GetQueryedAppointmentsCount(); i++) {
        CVizoAppointment* p = c.GetQueryedAppointments()[i];
        // Depending on how an appointment is drawn, its place is kept in the draw list or in
        // m_rectDraw, so either one will do.
        EXPECT_TRUE(p->GetDSDraw().GetCount() > 0 || !p->m_rectDraw.IsRectEmpty()) << i;
    }

    // One refused: the other is pasted, the refused one freed.
    c.SelectAppointment(c.GetQueryedAppointments()[0], TRUE, FALSE);
    c.SelectAppointment(c.GetQueryedAppointments()[1], TRUE, FALSE);
    c.RemoveSelectedAppointments();
    ASSERT_TRUE(c.AddAppointment(new CCountedAppointment(Dt(2021, 3, 10, 10, 47), Dt(2021, 3, 10, 11), L"a")));
    ASSERT_TRUE(c.AddAppointment(new CCountedAppointment(Dt(2021, 3, 10, 12), Dt(2021, 3, 10, 13), L"b")));
    SelectAllQueried();
    ASSERT_TRUE(c.Copy());
    // Copy writes the appointments out as data and leaves no extra live objects behind.
    ASSERT_EQ(CCountedAppointment::s_nLive, 2);
    m_answers[VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT] = [](LPARAM p) {
        return reinterpret_cast<CVizoAppointment*>(p)->GetDescription() == L"a" ? -1 : 0;
    };
    // The paste counts as done although one of its two appointments is refused.
    ASSERT_TRUE(c.Paste(Dt(2021, 3, 11, 9)));
    // The refused "a" still sets the origin. From 10:45, "b" is 75 minutes on, so with a target of
    // 9:00 it lands at 10:15.
    EXPECT_EQ(Stored(Dt(2021, 3, 11), Dt(2021, 3, 12)), std::vector<std::wstring>{L"b@10:15"});
    // The two originals and the pasted "b". A count of 4 would mean that the refused copy had
    // leaked.
    EXPECT_EQ(CCountedAppointment::s_nLive, 3);
    c.RemoveAllAppointments();
    EXPECT_EQ(CCountedAppointment::s_nLive, 0);
}

TEST_F(PlannerCtrlTest, PasteOfAnEmptyBlockOrARefusedOperationChangesNothing)
{
    CVizoPlannerManagerCtrl& c = Make();
    // N = 0.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // The clipboard needs movable memory. Once SetClipboardData has taken the handle the system
    // owns it, so the test does not free it.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4);
    std::memset(::GlobalLock(h), 0, 4);
    ::GlobalUnlock(h);
    ::SetClipboardData(CVizoPlannerManagerCtrl::GetClipboardFormat(), h);
    ::CloseClipboard();
    EXPECT_FALSE(c.Paste(COleDateTime()));
    EXPECT_TRUE(c.GetStorage()->IsEmpty());
    // The failed paste must close its operation, or later changes would be refused as overlapping.
    EXPECT_EQ(c.m_ChangeOperation, 0);

    // The owner answering 1 to BEGIN: a cut neither copies nor removes.
    ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"kept")));
    SelectAllQueried();
    m_answers[VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION] = [](LPARAM) { return 1; };
    EXPECT_FALSE(c.Cut());
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), std::vector<std::wstring>{L"kept@09:00"});
    // The selection survives a refused cut, so the user can try again.
    EXPECT_EQ(c.GetSelectedAppointmentsCount(), 1);
    // The clipboard was emptied at the start of this test, so finding no text proves that the
    // refused cut copied nothing.
    EXPECT_EQ(UnicodeTextOnClipboard(), L"<none>");
    EXPECT_FALSE(c.Paste(Dt(2021, 3, 10, 14)));
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)).size(), 1u);

    // Read-only: no cut, no paste.
    m_answers.clear();
    c.m_bReadOnly = TRUE;
    EXPECT_FALSE(c.IsCutEnabled());
    EXPECT_FALSE(c.IsPasteEnabled());
    // Copying changes nothing in the storage, so read-only leaves it on. It also needs the
    // selection, which is still there.
    EXPECT_TRUE(c.IsCopyEnabled());
}

TEST_F(PlannerCtrlTest, AccessibleNameAndCalendarMarks)
{
    CVizoPlannerManagerCtrl& c = Make();
    VARIANT self{};
    self.vt = VT_I4;
    // Zero is the element itself, as opposed to its child.
    self.lVal = 0;
    BSTR name = nullptr;
    ASSERT_EQ(c.get_accName(self, &name), S_OK);
    // The name ends with the view that is shown. The caller owns the returned string and frees it.
    EXPECT_STREQ(name, L"Calendar - Day View");
    ::SysFreeString(name);
    EXPECT_EQ(c.get_accName(self, nullptr), E_INVALIDARG);

    // A three-day appointment ending at midnight marks three days; all-day none.
    CArray<CVizoAppointment*> ar;
    // From 22:00 on the 10th to midnight at the start of the 13th. The days marked are the 10th,
    // 11th and 12th; the 13th is only touched at its first instant.
    CVizoAppointment three(Dt(2021, 3, 10, 22), Dt(2021, 3, 13), L"t");
    CVizoAppointment allDay(Dt(2021, 3, 20), Dt(2021, 3, 22), L"a");
    allDay.SetAllDay(TRUE);
    // The array only borrows these stack objects, so GetMarkedDates must read them without taking
    // them over.
    ar.Add(&three);
    ar.Add(&allDay);
    CArray<DATE, DATE> marks;
    CVizoPlannerManagerCtrl::GetMarkedDates(ar, marks);
    ASSERT_EQ(marks.GetSize(), 3);
    EXPECT_EQ(COleDateTime(marks[0]), Dt(2021, 3, 10));
    EXPECT_EQ(COleDateTime(marks[2]), Dt(2021, 3, 12));
}

// An appointment with a description of its own, to tell the child's
// answers from the control's.
class CDescribedAppointment : public CVizoAppointment {
public:
    using CVizoAppointment::CVizoAppointment;
    CString GetAccDescription() const override { return L"described"; }
};

TEST_F(PlannerCtrlTest, AccessibleElementAndItsChild)
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT child = self;
    // Child 1 is the single child the element can have: the first selected appointment.
    child.lVal = 1;
    long x = 0, y = 0, cx = 0, cy = 0;
    BSTR text = nullptr;
    VARIANT hit{};
    IDispatch* pDisp = nullptr;

    // No window yet, so no view: nothing to describe.
    {
        // Constructed but never given a window. Queries answer S_FALSE here, while a selection
        // request is an error.
        CVizoPlannerManagerCtrl bare;
        EXPECT_EQ(bare.get_accDescription(self, &text), S_FALSE);
        EXPECT_EQ(bare.accLocation(&x, &y, &cx, &cy, self), S_FALSE);
        EXPECT_EQ(bare.accHitTest(5, 5, &hit), S_FALSE);
        EXPECT_EQ(bare.accSelect(SELFLAG_TAKEFOCUS, self), E_INVALIDARG);
    }

    CVizoPlannerManagerCtrl& c = Make();
    // A missing output pointer is reported, not written through, and this is checked before there
    // is a selection to describe.
    EXPECT_EQ(c.get_accDescription(self, nullptr), E_INVALIDARG);
    EXPECT_EQ(c.accLocation(nullptr, &y, &cx, &cy, self), E_INVALIDARG);
    EXPECT_EQ(c.accLocation(&x, &y, &cx, nullptr, self), E_INVALIDARG);
    EXPECT_EQ(c.accHitTest(5, 5, nullptr), E_INVALIDARG);
    EXPECT_EQ(c.get_accChild(self, nullptr), E_INVALIDARG);

    // Itself: the window rectangle on the screen; the view has no description.
    ::SetWindowPos(c.GetSafeHwnd(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect rcWnd;
    c.GetWindowRect(rcWnd);
    ASSERT_EQ(c.accLocation(&x, &y, &cx, &cy, self), S_OK);
    // accLocation gives left, top, width and height, so the sizes are added to get the corners of
    // the rectangle.
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), rcWnd);
    // The size from Make; the move above changed only the position.
    EXPECT_EQ(cx, 380);
    EXPECT_EQ(cy, 280);
    EXPECT_EQ(c.get_accDescription(self, &text), S_FALSE);
    EXPECT_EQ(text, nullptr);

    // Nothing selected: the child has an empty place and every point is
    // the control itself.
    ASSERT_EQ(c.accLocation(&x, &y, &cx, &cy, child), S_OK);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect());
    ASSERT_EQ(c.accHitTest(120, 70, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    // With no appointment selected there is no child to report, whatever the point.
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    EXPECT_EQ(c.get_accDescription(child, &text), S_FALSE);

    // With a selection the child is the first selected appointment.
    ASSERT_TRUE(c.AddAppointment(new CDescribedAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"a")));
    SelectAllQueried();
    ASSERT_EQ(c.get_accDescription(child, &text), S_OK);
    EXPECT_STREQ(text, L"described");
    ::SysFreeString(text);
    ASSERT_EQ(c.get_accName(child, &text), S_OK);
    EXPECT_STREQ(text, L"Appointment");
    ::SysFreeString(text);
    // The selection changes the child's answers and not those of the control itself.
    EXPECT_EQ(c.get_accDescription(self, &text), S_FALSE);
    // The question is passed on to the appointment, whose own answer comes back unchanged; the
    // control does not work out a rectangle for it.
    EXPECT_EQ(c.accLocation(&x, &y, &cx, &cy, child), E_NOTIMPL);
    ASSERT_EQ(c.accHitTest(120, 70, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    // With a selection the hit value packs the point, x in the low word and y in the high one: 70
    // * 65536 + 120 = 4587640. It is not the child number 1 used above.
    EXPECT_EQ(hit.lVal, MAKELONG(120, 70));

    // The child object is the window's standard one; a selection request
    // reaches it, and taking the focus moves the focus here.
    ASSERT_EQ(c.get_accChild(child, &pDisp), S_OK);
    ASSERT_NE(pDisp, nullptr);
    // Compared as IDispatch pointers, the type that was returned. The call added a reference,
    // which the Release below gives back.
    EXPECT_EQ(pDisp, static_cast<IDispatch*>(c.m_pStdObject));
    pDisp->Release();
    ::SetFocus(Parent()->GetSafeHwnd());
    EXPECT_EQ(c.accSelect(SELFLAG_TAKEFOCUS, self), S_OK);
    EXPECT_EQ(::GetFocus(), c.GetSafeHwnd());
    // A flag other than taking the focus goes to the standard object, and its refusal is returned
    // as it is.
    EXPECT_EQ(c.accSelect(SELFLAG_TAKESELECTION, self), DISP_E_MEMBERNOTFOUND);
}

// A host view refusing pastes; it deletes itself with its window.
class CRefusingView : public CVizoPlannerManagerView {
public:
    // The view says TRUE to allow and FALSE to refuse, the opposite of the message, where a
    // nonzero answer refuses. Operations are recorded before the decision, so refused ones are
    // listed too.
    BOOL OnBeginChangeOperation(int nOperation) override
    {
        m_ops.push_back(nOperation);
        return nOperation != VIZO_PLANNER_CHANGE_OPERATION_PASTE;
    }
    // Keeps each appointment the control asks to remove, with the same meaning as -1 in the
    // message's answer.
    LRESULT OnRemoveAppointment(CVizoAppointment*) override { return -1; }
    std::vector<int> m_ops;
};

// Catches the state a command handler sets, with no menu or button behind it.
struct CEnableUI : CCmdUI {
    void Enable(BOOL bOn) override { m_bOn = bOn; }
    BOOL m_bOn = -1;
};

// Asks as the framework does when it updates a menu: the request goes through OnCmdMsg to the
// view's update handler, which reports by calling Enable.
BOOL CommandEnabled(CView* pView, UINT nID)
{
    CEnableUI ui;
    ui.m_nID = nID;
    pView->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.m_bOn;
}

TEST_F(PlannerCtrlTest, HostViewFillsItsAreaRoutesEditCommandsAndTurnsAnswers)
{
    // Not deleted by the test. The DestroyWindow at the end frees it, and the control inside it
    // with it, so neither pView nor c may be used after that.
    auto* pView = new CRefusingView;
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Parent(), 1));
    CVizoPlannerManagerCtrl& c = pView->GetManagerCtrl();
    ASSERT_NE(c.GetSafeHwnd(), nullptr);
    pView->MoveWindow(0, 0, 320, 240);
    CRect rc;
    c.GetWindowRect(rc);
    // The control follows its host to the new size, with no margin left over.
    EXPECT_EQ(rc.Size(), CSize(320, 240));

    EXPECT_FALSE(CommandEnabled(pView, ID_EDIT_COPY));
    EXPECT_FALSE(CommandEnabled(pView, ID_EDIT_CUT));
    ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"x")));
    c.SelectAppointment(c.GetQueryedAppointments()[0], TRUE, FALSE);
    EXPECT_TRUE(CommandEnabled(pView, ID_EDIT_COPY));
    pView->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_TRUE(CommandEnabled(pView, ID_EDIT_PASTE));

    // The view refuses the paste operation: Edit > Paste adds nothing.
    pView->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    // A single entry: the copy before it changed nothing and did not ask for an operation.
    EXPECT_EQ(pView->m_ops, std::vector<int>{VIZO_PLANNER_CHANGE_OPERATION_PASTE});
    // The control is passed in because m_ctrl is empty in this test and the helper would otherwise
    // use a null pointer.
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11), &c).size(), 1u);
    // Its -1 for a removal keeps the appointment.
    c.SelectAppointment(c.GetQueryedAppointments()[0], TRUE, FALSE);
    c.RemoveSelectedAppointments();
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11), &c).size(), 1u);

    c.m_bReadOnly = TRUE;
    EXPECT_FALSE(CommandEnabled(pView, ID_EDIT_PASTE));
    pView->DestroyWindow();
}

TEST_F(PlannerCtrlTest, DropOnACalendarDayPlacesTheEarliestThereAndMarksTheDays)
{
    CVizoPlannerManagerCtrl& c = Make();
    CVizoCalendar cal;
    ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 200), Parent(), 8));
    // Links both ways: the calendar learns its planner and the planner its calendar, so the end of
    // either must undo the link.
    c.SetCalendar(&cal);
    EXPECT_EQ(cal.GetPlannerLink(), &c);

    // A block from another control: 9 March 10:00 and 10 March 15:30.
    CVizoAppointment a(Dt(2021, 3, 9, 10), Dt(2021, 3, 9, 11), L"a");
    CVizoAppointment b(Dt(2021, 3, 10, 15, 30), Dt(2021, 3, 10, 16), L"b");
    CArray<CVizoAppointment*> arr;
    arr.Add(&a);
    arr.Add(&b);
    CSharedFile file;
    // Writes the appointments into memory in the block's own form, the same data a copy or drag
    // from another control would offer.
    ASSERT_TRUE(CVizoPlannerBlock::WriteAppointmentsToFile(&file, arr));
    COleDataSource source;
    // Detach gives the memory handle to the data source, so the file no longer frees it.
    source.CacheGlobalData(CVizoPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
    COleDataObject data;
    data.Attach(&source);
    EXPECT_TRUE(c.IsPlannerFormatAvailable(&data));

    m_msgs.clear();
    ASSERT_TRUE(c.OnDropToDate(&data, DROPEFFECT_COPY, Dt(2021, 3, 16)));
    // The block moves by whole days until its earliest appointment is on the target: 9 to 16 March
    // is seven days, so "b" goes from the 10th to the 17th. Both keep their hours.
    EXPECT_EQ(Stored(Dt(2021, 3, 16), Dt(2021, 3, 18)), (std::vector<std::wstring>{L"a@10:00", L"b@15:30"}));
    EXPECT_EQ(Stored(Dt(2021, 3, 17), Dt(2021, 3, 18)), std::vector<std::wstring>{L"b@15:30"});
    // The planner follows the drop and shows the target day.
    EXPECT_EQ(c.GetDate(), Dt(2021, 3, 16));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS), 1);
    EXPECT_EQ(c.m_ChangeOperation, 0);
    EXPECT_TRUE(c.CheckInvariants());

    // Refused by the owner or read-only: nothing lands.
    m_answers[VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION] = [](LPARAM) { return 1; };
    // The 20th is used because nothing was stored there before, so anything found later would come
    // from a refused drop.
    EXPECT_FALSE(c.OnDropToDate(&data, DROPEFFECT_MOVE, Dt(2021, 3, 20)));
    m_answers.clear();
    c.m_bReadOnly = TRUE;
    EXPECT_FALSE(c.OnDropToDate(&data, DROPEFFECT_MOVE, Dt(2021, 3, 20)));
    EXPECT_TRUE(Stored(Dt(2021, 3, 20), Dt(2021, 3, 22)).empty());

    // The calendar going first leaves the control unlinked, not dangling.
    cal.DestroyWindow();
    EXPECT_EQ(c.GetCalendar(), nullptr);
    // Changing the date would reach for the calendar if a link were left, so this call must get
    // through with the calendar's window gone.
    c.SetDate(Dt(2021, 3, 25));
}

TEST_F(PlannerCtrlTest, ClosingTheWindowEmptiesTheStorageWithOneMessage)
{
    CVizoPlannerManagerCtrl& c = Make();
    ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"x")));
    c.SelectAppointment(c.GetQueryedAppointments()[0], TRUE, FALSE);
    // Ends the window but not the C++ object. The storage and the selection are emptied with it,
    // so no selected pointer outlives its appointment.
    c.DestroyWindow();
    // One message for the whole storage, with no removal question per appointment.
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_REMOVE_ALL_APPOINTMENTS), 1);
    EXPECT_TRUE(c.GetStorage()->IsEmpty());
    EXPECT_EQ(c.GetSelectedAppointmentsCount(), 0);
    EXPECT_EQ(c.GetCurrentView(), nullptr);
    // And it can be created again, with new views.
    ASSERT_TRUE(c.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), Parent(), 7));
    EXPECT_NE(c.GetCurrentView(), nullptr);
}

TEST_F(PlannerCtrlTest, UpdateNotifiesAroundTheStorageAndARefusalLeavesItFiled)
{
    CVizoPlannerManagerCtrl& c = Make();
    for (int h : {9, 11, 13})
        ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, h), Dt(2021, 3, 10, h + 1),
                                                          h == 11 ? L"mid" : L"other")));
    // A removal without a new query leaves an empty entry behind.
    c.SelectAppointment(c.GetQueryedAppointments()[0], TRUE, FALSE);
    // The FALSE arguments leave the query list as it is. Slot 0 becomes empty and "mid" stays at
    // index 1, so the update below has to cope with the gap.
    c.RemoveSelectedAppointments(FALSE, FALSE);
    CVizoAppointment* pMid = c.GetQueryedAppointments()[1];
    ASSERT_EQ(pMid->GetDescription(), CString(L"mid"));

    m_msgs.clear();
    // The storage files appointments by start, so the old start must be saved before SetInterval
    // changes it, or the entry can't be found again.
    const COleDateTime old = pMid->GetStart();
    pMid->SetInterval(Dt(2021, 3, 10, 15), Dt(2021, 3, 10, 16));
    ASSERT_TRUE(c.UpdateAppointment(pMid, old, FALSE, FALSE));
    PlatformPumpMessages();
    // The owner is asked before the storage changes and told afterwards, then gets one closing
    // message. The pump above lets that closing message arrive if it was posted.
    ASSERT_EQ(m_msgs.size(), 3u);
    EXPECT_EQ(m_msgs[0].msg, VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT);
    EXPECT_EQ(m_msgs[1].msg, VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT);
    EXPECT_EQ(m_msgs[1].lParam, reinterpret_cast<LPARAM>(pMid));
    EXPECT_EQ(m_msgs[2].msg, VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS);
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), (std::vector<std::wstring>{L"other@13:00", L"mid@15:00"}));

    m_answers[VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = [](LPARAM) { return -1; };
    // Closes the gap in the list, which now holds 13:00 and 15:00, so index 1 is "mid" again.
    c.QueryAppointments();
    CVizoAppointment* p = c.GetQueryedAppointments()[1];
    const COleDateTime old2 = p->GetStart();
    p->SetInterval(Dt(2021, 3, 10, 17), Dt(2021, 3, 10, 18));
    EXPECT_FALSE(c.UpdateAppointment(p, old2));
    // Still filed under its old start.
    EXPECT_TRUE(c.GetStorage()->Detach(p, old2));
    // Must come before the delete, or the list would keep a pointer to a freed object.
    c.QueryAppointments(); // the query list lets go of it too
    delete p;
}

TEST_F(PlannerCtrlTest, SwitchingTypesKeepsTheSelectionOfWhatIsShownAgain)
{
    CVizoPlannerManagerCtrl& c = Make();
    ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"x")));
    CVizoAppointment* p = c.GetQueryedAppointments()[0];
    c.SelectAppointment(p, TRUE, FALSE);
    m_msgs.clear();
    c.SetType(VIZO_PLANNER_TYPE_WORK_WEEK);
    EXPECT_EQ(c.GetDateStart(), Dt(2021, 3, 8));
    // Monday to Friday of the week that holds the 10th, with the last day running to its final
    // second.
    EXPECT_EQ(c.GetDateEnd(), Dt(2021, 3, 12, 23, 59, 59));
    // The same object, not merely an equal one: the selection is carried over the new query.
    EXPECT_EQ(c.GetFirstSelected(), p);
    // The time selection stays where it still lies within the shown days.
    EXPECT_EQ(c.GetSelectionStart(), Dt(2021, 3, 10, 9));
    ASSERT_EQ(Count(VIZOMSG_VIZO_PLANNER_TYPE_CHANGED), 1);
    EXPECT_TRUE(c.CheckInvariants());

    // A day outside the shown week: the appointment is not queried, not selected.
    c.SetDate(Dt(2021, 3, 17));
    EXPECT_EQ(c.GetSelectedAppointmentsCount(), 0);
    EXPECT_EQ(c.GetQueryedAppointmentsCount(), 0);
    EXPECT_EQ(c.GetDateStart(), Dt(2021, 3, 15));
    // The selected hour moves to the new date, the 17th, not to the Monday on which the shown week
    // starts.
    EXPECT_EQ(c.GetSelectionStart(), Dt(2021, 3, 17, 9));
    EXPECT_TRUE(c.CheckInvariants());
}

// Own drags onto a linked calendar's day, through the real drag loop.
class PlannerDragTest : public PlannerCtrlTest {
protected:
    // Puts the calendar at the left and the planner from x = 230, so they don't overlap and a
    // 10-pixel gap is left for the press. Appointments "a" at 10:00 and "b" at 13:00 are selected,
    // and messages so far are dropped.
    void SetUpDrag()
    {
        CVizoPlannerManagerCtrl& c = Make();
        c.MoveWindow(230, 0, 160, 200);
        m_cal = std::make_unique<CVizoCalendar>();
        ASSERT_TRUE(m_cal->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 200), Parent(), 8));
        c.SetCalendar(m_cal.get());
        for (int h : {10, 13})
            ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, h), Dt(2021, 3, 10, h + 1),
                                                              h == 10 ? L"a" : L"b")));
        SelectAllQueried();
        // Delivers what the setup has posted before the list is cleared, so none of it turns up in
        // the drag's sequence.
        PlatformPumpMessages();
        m_msgs.clear();
    }
    // The linked calendar goes before the control, while both ends of the link still exist.
    void TearDown() override
    {
        m_cal.reset();
        PlannerCtrlTest::TearDown();
    }
    // Press beside the planner (a press on it would change the selection),
    // start the drag, move to the day's cell and release there.
    DROPEFFECT DragTo(const COleDateTime& day, bool bCtrl)
    {
        // The cell is in calendar coordinates and the mouse input below in screen ones, so it is
        // converted first.
        CRect cell = m_cal->GetDayRect(day);
        m_cal->ClientToScreen(cell);
        // Lies in the gap between the two windows, at x = 225.
        CPoint start(kX + 225, kY + 100);
        PlatformTestMouseButton(BackendButton::Left, true, start.x, start.y);
        // The press is delivered now, so the button is down when the drag begins. The moves and
        // the release are left waiting for the drag loop.
        PlatformPumpMessages();
        if (bCtrl)
            PlatformTestKey(VK_CONTROL, true);
        PlatformTestMouseMove(start.x - 20, start.y);
        PlatformTestMouseMove(cell.CenterPoint().x, cell.CenterPoint().y);
        // A second small move inside the cell, before the release at the same point.
        PlatformTestMouseMove(cell.CenterPoint().x + 1, cell.CenterPoint().y);
        PlatformTestMouseButton(BackendButton::Left, false, cell.CenterPoint().x + 1, cell.CenterPoint().y);
        // Runs the drag loop on the input queued above and returns after the release. Without that
        // queued release it would have nothing to end on.
        const DROPEFFECT effect = m_ctrl->StartDragDrop();
        // Control is let go only after the drop, since its state there is what makes a copy out of
        // a move.
        if (bCtrl)
            PlatformTestKey(VK_CONTROL, false);
        PlatformPumpMessages();
        return effect;
    }
    // The messages without those on selection and date change, which depend on how the view
    // follows the drop and not on the change itself.
    std::vector<UINT> Sequence() const
    {
        std::vector<UINT> seq;
        for (const Msg& m : m_msgs)
            if (m.msg != VIZOMSG_VIZO_PLANNER_SELECT_APPOINTMENT && m.msg != VIZOMSG_VIZO_PLANNER_BEFORE_SELECT_APPOINTMENT &&
                m.msg != VIZOMSG_VIZO_PLANNER_DATE_CHANGED)
                seq.push_back(m.msg);
        return seq;
    }
    std::unique_ptr<CVizoCalendar> m_cal; // made after the clock is pinned
};

TEST_F(PlannerDragTest, MoveOntoACalendarDayUpdatesInPlaceWithoutAddOrRemove)
{
    SetUpDrag();
    // A day the calendar does not show has no cell, and the mouse would then be sent to the wrong
    // place.
    ASSERT_FALSE(m_cal->GetDayRect(Dt(2021, 3, 16)).IsRectEmpty());
    EXPECT_EQ(DragTo(Dt(2021, 3, 16), false), DROPEFFECT_MOVE);
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), std::vector<std::wstring>{});
    EXPECT_EQ(Stored(Dt(2021, 3, 16), Dt(2021, 3, 17)), (std::vector<std::wstring>{L"a@10:00", L"b@13:00"}));
    // Both operations are begun before the first update, each appointment is asked about and then
    // reported, and DROP_APPOINTMENTS comes before DRAG_APPOINTMENTS. There is no ADD or REMOVE: a
    // move within one control changes the stored objects and neither copies nor deletes them.
    const std::vector<UINT> expected = {
        VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION, VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION,
        VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT, VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT,
        VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT, VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT,
        VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS, VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS,
        VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION, VIZOMSG_VIZO_PLANNER_DRAG_APPOINTMENTS,
        VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION, VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS};
    EXPECT_EQ(Sequence(), expected);
    EXPECT_EQ(m_ctrl->m_ChangeOperation, 0);
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}

TEST_F(PlannerDragTest, CopyAddsAndARefusedMoveLeavesTheAppointmentInPlace)
{
    SetUpDrag();
    EXPECT_EQ(DragTo(Dt(2021, 3, 16), true), DROPEFFECT_COPY);
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)).size(), 2u);
    EXPECT_EQ(Stored(Dt(2021, 3, 16), Dt(2021, 3, 17)).size(), 2u);
    // One for each copy; the originals are not announced again.
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT), 2);

    // The owner refuses the update of "a": it stays on the 10th, "b" moves.
    m_ctrl->SetDate(Dt(2021, 3, 10));
    SelectAllQueried();
    ASSERT_EQ(m_ctrl->GetSelectedAppointmentsCount(), 2);
    // Here the refusal is 1 and in the update test it was -1, so either value stops the update.
    m_answers[VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT] = [](LPARAM p) {
        return reinterpret_cast<CVizoAppointment*>(p)->GetDescription() == L"a" ? 1 : 0;
    };
    // The effect is still a move though "a" was refused. The source must not take it as leave to
    // delete what it dragged, or "a" would be lost.
    EXPECT_EQ(DragTo(Dt(2021, 3, 18), false), DROPEFFECT_MOVE);
    EXPECT_EQ(Stored(Dt(2021, 3, 10), Dt(2021, 3, 11)), std::vector<std::wstring>{L"a@10:00"});
    EXPECT_EQ(Stored(Dt(2021, 3, 18), Dt(2021, 3, 19)), std::vector<std::wstring>{L"b@13:00"});
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}

} // namespace
