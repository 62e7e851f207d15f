// The planner control driven by real input on the headless back end: clicks
// in the time slots and captions, dragging over free slots, keys, Tab,
// resizing with the mouse, touch pans, own drags (an occurrence too), cursors
// and the edit-on-click timer, on a fixed clock (Wednesday 10 March 2021, noon).
#include "../../support/PinnedClock.h"
#include "../controls/gallery/RangeControlsFixture.h"

#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "ToolTipCtrl.h"
#include "VizoAppointment.h"
#include "VizoAppointmentEdit.h"
#include "VizoGestureManager.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerBlock.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerManagerView.h"
#include "VizoPlannerView.h"
#include "VizoRecurrence.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRegisteredMessages.h"
#include "Modules.h"
#include "WindowSystem.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

COleDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, m, d, h, mi, s);
}

// A day view that notes the appointments it was asked to edit and may add
// a tip of its own.
class CInputDayView : public CVizoPlannerViewDay {
public:
    void OnUpdateToolTips() override
    {
        if (!m_rectOwnTip.IsRectEmpty())
            AddToolTip(m_rectOwnTip);
    }
    CRect m_rectOwnTip;
    void EditAppointment(CVizoAppointment* pApp) override
    {
        m_edited.push_back(pApp);
        CVizoPlannerViewDay::EditAppointment(pApp);
    }
    std::vector<CVizoAppointment*> m_edited;
};

// A control that keeps the time intervals it reports.
class CInputPlanner : public CVizoPlannerManagerCtrl {
public:
    CVizoPlannerView* CreateView(int type) override
    {
        return type == VIZO_PLANNER_TYPE_DAY ? new CInputDayView : CVizoPlannerManagerCtrl::CreateView(type);
    }
    void OnSelectTimeInterval(COleDateTime dtStart, COleDateTime dtEnd) override
    {
        m_intervals.emplace_back(dtStart, dtEnd);
    }
    std::vector<std::pair<COleDateTime, COleDateTime>> m_intervals;
    // The area of each paint.
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        pDC->GetClipBox(r);
        m_paints.push_back(r);
        CVizoPlannerManagerCtrl::OnDraw(pDC);
    }
    std::vector<CRect> m_paints;
    DROPEFFECT OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        if (m_onDragOver)
            m_onDragOver();
        return CVizoPlannerManagerCtrl::OnDragOver(pData, dwKeyState, point);
    }
    std::function<void()> m_onDragOver;
};

class PlannerInputTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        PinWallClockAt(2021, 3, 10, 12);
        PlatformSetUserLocaleName("en_US.UTF-8");
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
            if (msg >= 0xC000)
                m_msgs.emplace_back(msg, wParam);
            // The drag begins: what the user does next goes to the drag loop.
            if (msg == VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION && wParam == VIZO_PLANNER_CHANGE_OPERATION_DRAG &&
                m_onDragBegin)
                std::exchange(m_onDragBegin, nullptr)();
            return false;
        };
        m_ctrl = std::make_unique<CInputPlanner>();
        // Hours 8-23 at 30 minutes: the morning's slots are on screen.
        m_ctrl->m_dblFirstViewHour = 8.0;
        m_ctrl->m_TimeDelta = 1;
        ASSERT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 600), Parent(), 7));
        m_ctrl->AdjustLayout(FALSE);
        PlatformPumpMessages();
        m_msgs.clear();
    }
    void TearDown() override
    {
        m_ctrl.reset();
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        RangeControlsTest::TearDown();
    }
    CVizoPlannerViewDay& Day() const { return *static_cast<CVizoPlannerViewDay*>(m_ctrl->GetCurrentView()); }
    // A client point of the slot that holds t, nth thirds into it.
    CPoint SlotPoint(const COleDateTime& t, int nThirds = 1) const
    {
        const CRect r = Day().GetDayRect(t);
        EXPECT_FALSE(r.IsRectEmpty());
        return CPoint(r.CenterPoint().x, r.top + r.Height() * nThirds / 3);
    }
    CPoint Screen(CPoint pt) const
    {
        m_ctrl->ClientToScreen(&pt);
        return pt;
    }
    void Press(CPoint client)
    {
        const CPoint s = Screen(client);
        PlatformTestMouseMove(s.x, s.y);
        PlatformTestMouseButton(BackendButton::Left, true, s.x, s.y);
        PlatformPumpMessages();
    }
    void MoveTo(CPoint client)
    {
        const CPoint s = Screen(client);
        PlatformTestMouseMove(s.x, s.y);
        PlatformPumpMessages();
    }
    void Release(CPoint client)
    {
        const CPoint s = Screen(client);
        PlatformTestMouseButton(BackendButton::Left, false, s.x, s.y);
        PlatformPumpMessages();
    }
    void Key(UINT vk)
    {
        m_ctrl->SetFocus();
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        PlatformPumpMessages();
    }
    CVizoAppointment* Add(int h0, int m0, int h1, int m1, LPCWSTR text)
    {
        auto* p = new CVizoAppointment(At(2021, 3, 10, h0, m0), At(2021, 3, 10, h1, m1), text);
        EXPECT_TRUE(m_ctrl->AddAppointment(p));
        m_ctrl->AdjustLayout(FALSE);
        return p;
    }
    int Count(UINT msg) const
    {
        int n = 0;
        for (const auto& m : m_msgs)
            n += m.first == msg;
        return n;
    }
    void ExpectSelection(const COleDateTime& s, const COleDateTime& e) const
    {
        SCOPED_TRACE(static_cast<LPCWSTR>(s.Format(L"expected from %H:%M")));
        EXPECT_EQ(m_ctrl->GetSelectionStart(), s) << static_cast<double>(m_ctrl->GetSelectionStart());
        EXPECT_EQ(m_ctrl->GetSelectionEnd(), e) << static_cast<double>(m_ctrl->GetSelectionEnd());
    }

    std::unique_ptr<CInputPlanner> m_ctrl;
    std::vector<std::pair<UINT, WPARAM>> m_msgs;
    std::function<void()> m_onDragBegin;
};

TEST_F(PlannerInputTest, SlotClicksSnapToTheScaleAndDraggingOverFreeSlotsReportsTheInterval)
{
    // A click at 9:40 selects its 30-minute slot.
    Press(SlotPoint(At(2021, 3, 10, 9, 30)));
    Release(SlotPoint(At(2021, 3, 10, 9, 30)));
    ExpectSelection(At(2021, 3, 10, 9, 30), At(2021, 3, 10, 9, 59, 59));
    EXPECT_TRUE(m_ctrl->m_intervals.empty()) << "a click is no interval";

    // From 10:00 down to 11:30: the report ends one step after the last slot.
    Press(SlotPoint(At(2021, 3, 10, 10, 0)));
    MoveTo(SlotPoint(At(2021, 3, 10, 11, 0)));
    MoveTo(SlotPoint(At(2021, 3, 10, 11, 30)));
    Release(SlotPoint(At(2021, 3, 10, 11, 30)));
    ExpectSelection(At(2021, 3, 10, 10, 0), At(2021, 3, 10, 11, 59, 59));
    ASSERT_EQ(m_ctrl->m_intervals.size(), 1u);
    EXPECT_EQ(m_ctrl->m_intervals[0].first, At(2021, 3, 10, 10, 0));
    EXPECT_EQ(m_ctrl->m_intervals[0].second, At(2021, 3, 10, 12, 0));
    EXPECT_FALSE(m_ctrl->m_bCaptured);

    // A press that selected an appointment reports nothing: moved away,
    // the appointment is dragged, no slots are selected.
    CVizoAppointment* p = Add(14, 0, 15, 0, L"a");
    Wait(::GetDoubleClickTime() * 2);
    Press(SlotPoint(At(2021, 3, 10, 14, 0), 1));
    EXPECT_TRUE(p->IsSelected());
    const CPoint to = Screen(SlotPoint(At(2021, 3, 10, 12, 0), 1));
    m_onDragBegin = [to]() {
        PlatformTestMouseMove(to.x + 1, to.y);
        PlatformTestMouseButton(BackendButton::Left, false, to.x + 1, to.y);
    };
    MoveTo(SlotPoint(At(2021, 3, 10, 12, 0), 1));
    EXPECT_FALSE(m_onDragBegin) << "no drag started";
    CArray<CVizoAppointment*> ar;
    m_ctrl->GetStorage()->Query(ar, At(2021, 3, 10), At(2021, 3, 10, 23, 59, 59));
    ASSERT_EQ(ar.GetSize(), 1);
    EXPECT_EQ(ar[0]->GetStart(), At(2021, 3, 10, 12, 0));
    EXPECT_EQ(m_ctrl->m_intervals.size(), 1u);
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}

TEST_F(PlannerInputTest, CaptionClicksSelectWholeDaysAndShiftStretchesFromTheAnchor)
{
    m_ctrl->SetType(VIZO_PLANNER_TYPE_WORK_WEEK, FALSE); // 8-12 March 2021
    m_ctrl->AdjustLayout(FALSE);
    CVizoPlannerViewDay& v = Day();
    ASSERT_EQ(v.m_ViewRects.size(), 5u);
    auto caption = [&v](int nDay) { return CPoint(v.m_ViewRects[nDay].CenterPoint().x, v.m_nHeaderHeight / 2); };

    Press(caption(2)); // Wednesday
    Release(caption(2));
    ExpectSelection(At(2021, 3, 10), At(2021, 3, 10, 23, 59, 59));
    EXPECT_EQ(v.m_arSelectedDays, (std::vector<BOOL>{FALSE, FALSE, TRUE, FALSE, FALSE}));

    PlatformTestKey(VK_SHIFT, true);
    Press(caption(4)); // Friday
    Release(caption(4));
    ExpectSelection(At(2021, 3, 10), At(2021, 3, 12, 23, 59, 59));
    EXPECT_EQ(v.m_arSelectedDays, (std::vector<BOOL>{FALSE, FALSE, TRUE, TRUE, TRUE}));
    Press(caption(0)); // Monday: backwards from Wednesday's end
    Release(caption(0));
    PlatformTestKey(VK_SHIFT, false);
    ExpectSelection(At(2021, 3, 10, 23, 59, 59), At(2021, 3, 8));
    EXPECT_EQ(m_ctrl->GetDate(), At(2021, 3, 8));

    // The time bar selects that time on the current date, not the column's.
    const CRect slot = v.GetDayRect(At(2021, 3, 12, 14, 0));
    Press(CPoint(v.m_rectTimeBar.CenterPoint().x, slot.top + 2));
    Release(CPoint(v.m_rectTimeBar.CenterPoint().x, slot.top + 2));
    ExpectSelection(At(2021, 3, 8, 14), At(2021, 3, 8, 14, 29, 59));
}

TEST_F(PlannerInputTest, KeysMoveTheSlotStopAtTheLastShownHourAndStepTheDay)
{
    ASSERT_TRUE(m_ctrl->SetSelection(At(2021, 3, 10, 22, 30), At(2021, 3, 10, 22, 30), FALSE));
    for (int i = 0; i < 3; i++)
        Key(VK_DOWN);
    ExpectSelection(At(2021, 3, 10, 23, 0), At(2021, 3, 10, 23, 29, 59));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_KEYDOWN), 3);
    m_msgs.clear();

    Key(VK_UP);
    ExpectSelection(At(2021, 3, 10, 22, 30), At(2021, 3, 10, 22, 59, 59));
    // Right from the only shown day moves the view to the next one, same slot.
    Key(VK_RIGHT);
    EXPECT_EQ(m_ctrl->GetDateStart(), At(2021, 3, 11));
    ExpectSelection(At(2021, 3, 11, 22, 30), At(2021, 3, 11, 22, 59, 59));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_DATE_CHANGED), 1);
    // Home goes to the first view hour (the working day's 9:00).
    Key(VK_HOME);
    ExpectSelection(At(2021, 3, 11, 9, 0), At(2021, 3, 11, 9, 29, 59));
}

TEST_F(PlannerInputTest, TabWalksTheQueriedAppointmentsThenSelectsNothing)
{
    CVizoAppointment* a = Add(9, 0, 10, 0, L"a");
    CVizoAppointment* b = Add(11, 0, 12, 0, L"b");
    CVizoAppointment* c = Add(13, 0, 14, 0, L"c");
    const std::vector<CVizoAppointment*> expected = {a, b, c, nullptr, a};
    for (CVizoAppointment* p : expected) {
        Key(VK_TAB);
        EXPECT_EQ(m_ctrl->GetFirstSelected(), p);
        EXPECT_LE(m_ctrl->GetSelectedAppointmentsCount(), 1);
        EXPECT_TRUE(m_ctrl->CheckInvariants());
    }
}

TEST_F(PlannerInputTest, ResizingTheBottomEdgeStopsAtTheStartAndEscapeRestores)
{
    CVizoAppointment* p = Add(9, 0, 10, 0, L"a");
    const CPoint bottom(p->m_rectDraw.CenterPoint().x, p->m_rectDraw.bottom - 2);
    EXPECT_EQ(m_ctrl->HitTest(bottom), VIZO_PLANNER_HITTEST_APPOINTMENT_BOTTOM);

    // Above its top: zero length; Escape puts it back and ends the capture.
    Press(bottom);
    ASSERT_TRUE(m_ctrl->m_bCaptured);
    MoveTo(SlotPoint(At(2021, 3, 10, 8, 0)));
    EXPECT_EQ(p->GetStart(), At(2021, 3, 10, 9));
    EXPECT_EQ(p->GetFinish(), At(2021, 3, 10, 9));
    Key(VK_ESCAPE);
    EXPECT_FALSE(m_ctrl->m_bCaptured);
    EXPECT_EQ(p->GetFinish(), At(2021, 3, 10, 10));
    Release(SlotPoint(At(2021, 3, 10, 8, 0)));
    EXPECT_EQ(p->GetFinish(), At(2021, 3, 10, 10));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT), 0);

    // Released there instead: stored at zero length, one step selected.
    Wait(::GetDoubleClickTime() * 2); // the next press is no double click
    const CPoint bottom2(p->m_rectDraw.CenterPoint().x, p->m_rectDraw.bottom - 2);
    Press(bottom2);
    MoveTo(SlotPoint(At(2021, 3, 10, 8, 0)));
    Release(SlotPoint(At(2021, 3, 10, 8, 0)));
    EXPECT_EQ(p->GetFinish(), At(2021, 3, 10, 9));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT), 1);
    ExpectSelection(At(2021, 3, 10, 9), At(2021, 3, 10, 9, 29, 59));
    EXPECT_TRUE(m_ctrl->CheckInvariants());

    // A right click during a resize ends it where it stands: stored, not put back.
    Wait(::GetDoubleClickTime() * 2);
    m_msgs.clear();
    const CPoint bottom3(p->m_rectDraw.CenterPoint().x, p->m_rectDraw.bottom - 2);
    Press(bottom3);
    ASSERT_TRUE(m_ctrl->m_bCaptured);
    MoveTo(SlotPoint(At(2021, 3, 10, 11, 0)));
    EXPECT_EQ(p->GetFinish(), At(2021, 3, 10, 11, 30));
    const CPoint right = Screen(SlotPoint(At(2021, 3, 10, 11, 0)));
    PlatformTestMouseButton(BackendButton::Right, true, right.x, right.y);
    PlatformTestMouseButton(BackendButton::Right, false, right.x, right.y);
    PlatformPumpMessages();
    EXPECT_FALSE(m_ctrl->m_bCaptured);
    Release(SlotPoint(At(2021, 3, 10, 8, 0)));
    EXPECT_EQ(p->GetFinish(), At(2021, 3, 10, 11, 30));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT), 1);
    CArray<CVizoAppointment*> ar;
    m_ctrl->GetStorage()->Query(ar, At(2021, 3, 10), At(2021, 3, 10, 23, 59, 59));
    ASSERT_EQ(ar.GetSize(), 1);
    EXPECT_EQ(ar[0]->GetFinish(), At(2021, 3, 10, 11, 30));
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}

// The system's gesture records, played from a script.
std::deque<GESTUREINFO>& PlannerGestures()
{
    static std::deque<GESTUREINFO> q;
    return q;
}
BOOL PlannerFakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO p)
{
    if (PlannerGestures().empty() || p == nullptr || p->cbSize != sizeof(GESTUREINFO))
        return FALSE;
    *p = PlannerGestures().front();
    PlannerGestures().pop_front();
    return TRUE;
}
BOOL PlannerFakeCloseGestureInfo(HGESTUREINFO) { return TRUE; }

// A finger on the slots pans the view (up: later hours; down: nothing more
// at the top); on the vertical bar it drags the bar's thumb down instead.
TEST_F(PlannerInputTest, APanStartingOnTheScrollBarMovesTheBarNotTheView)
{
    PlatformRegisterProcOf(L"user32.dll", "GetGestureInfo", &PlannerFakeGetGestureInfo);
    PlatformRegisterProcOf(L"user32.dll", "CloseGestureInfoHandle", &PlannerFakeCloseGestureInfo);
    VIZOGetGestureManager().LoadGestureApi();
    m_ctrl->MoveWindow(0, 0, 420, 300);
    CVizoPlannerViewDay& v = Day();
    ASSERT_GT(v.m_nVertScrollTotal, v.m_nVertScrollPage);
    ASSERT_TRUE(m_ctrl->m_wndScrollVert.IsWindowVisible());
    CRect bar;
    m_ctrl->m_wndScrollVert.GetWindowRect(bar);
    auto pan = [&](CPoint from, int dy) {
        int handle = 0;
        for (const auto& [id, flags, y] : {std::tuple<DWORD, DWORD, int>{GID_BEGIN, 0, from.y},
                                            {GID_PAN, GF_BEGIN, from.y}, {GID_PAN, 0, from.y + dy},
                                            {GID_END, 0, from.y + dy}}) {
            GESTUREINFO gi{};
            gi.cbSize = sizeof(gi);
            gi.dwID = id;
            gi.dwFlags = flags;
            gi.ptsLocation = POINTS{static_cast<short>(from.x), static_cast<short>(y)};
            PlannerGestures().push_back(gi);
            m_ctrl->SendMessage(WM_GESTURE, id, ++handle);
        }
        PlatformPumpMessages();
    };
    struct Case {
        bool bOnBar;
        int dy;
        bool bScrolls;
    } const cases[] = {{false, -40, true}, {false, 40, false}, {true, 40, true}};
    for (const Case& c : cases) {
        v.OnVScroll(SB_TOP, 0, nullptr);
        ASSERT_EQ(v.m_nVertScrollPos, 0);
        // Just under the up arrow: the thumb at the top of the track.
        const CPoint from = c.bOnBar ? CPoint(bar.CenterPoint().x, bar.top + ::GetSystemMetrics(SM_CYVSCROLL) + 4)
                                     : Screen(SlotPoint(At(2021, 3, 10, 9, 0)));
        pan(from, c.dy);
        EXPECT_EQ(v.m_nVertScrollPos > 0, c.bScrolls) << c.bOnBar << " " << c.dy;
    }
    PlatformUnregisterProc(L"user32.dll", "GetGestureInfo");
    PlatformUnregisterProc(L"user32.dll", "CloseGestureInfoHandle");
    VIZOGetGestureManager().LoadGestureApi();
}

TEST_F(PlannerInputTest, CursorsAndTheEditTimerFollowTheClickAndTheReadOnlyFlag)
{
    CVizoAppointment* p = Add(9, 0, 10, 0, L"a");
    const CPoint bottom(p->m_rectDraw.CenterPoint().x, p->m_rectDraw.bottom - 2);
    MoveTo(bottom);
    EXPECT_TRUE(m_ctrl->GetCurrentView()->OnSetCursor());
    m_ctrl->m_bReadOnly = TRUE;
    EXPECT_FALSE(m_ctrl->GetCurrentView()->OnSetCursor()) << "read-only: no sizing cursor";
    m_ctrl->m_bReadOnly = FALSE;

    // A second click into the selected appointment's text edits it after a
    // third of the double-click time.
    auto& view = static_cast<CInputDayView&>(Day());
    m_ctrl->SelectAppointment(p, TRUE, FALSE);
    p->m_rectEditHitTest = p->m_rectDraw; // the painter marks the text; here the whole body
    p->m_rectEdit = p->m_rectDraw;
    const CPoint body = p->m_rectDraw.CenterPoint();
    Press(body);
    Release(body);
    EXPECT_EQ(view.m_nEditTimer, VIZO_PLANNER_TIMER_EDIT);
    const DWORD third = ::GetDoubleClickTime() / 3;
    Wait(third - 10);
    EXPECT_TRUE(view.m_edited.empty());
    Wait(20);
    EXPECT_EQ(view.m_edited, std::vector<CVizoAppointment*>{p});
    EXPECT_EQ(view.m_nEditTimer, 0u);
    // The editor opened over it; ending the editing (as a new layout does)
    // keeps what was typed.
    ASSERT_NE(p->GetInPlaceEdit(), nullptr);
    p->GetInPlaceEdit()->SetWindowText(L"typed");
    view.StopEditing();
    EXPECT_EQ(p->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(p->GetDescription(), CString(L"typed"));

    // A double click cancels it.
    Wait(::GetDoubleClickTime() * 2);
    Press(body);
    Release(body);
    ASSERT_EQ(view.m_nEditTimer, VIZO_PLANNER_TIMER_EDIT);
    Press(body); // the second press of a double click
    Release(body);
    EXPECT_EQ(view.m_nEditTimer, 0u);
    Wait(third * 2);
    EXPECT_EQ(view.m_edited.size(), 1u);
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_LBUTTONDBLCLK), 1);
}

TEST_F(PlannerInputTest, WheelAndPanScrollWholeLinesAndSelectionsClampToTheShownDays)
{
    m_ctrl->MoveWindow(0, 0, 420, 300); // fewer rows than slots
    CVizoPlannerViewDay& v = Day();
    ASSERT_GT(v.m_nVertScrollTotal, v.m_nVertScrollPage);
    struct Step {
        int nDelta;  // wheel delta, or 0 for a pan of nPan pixels
        int nPan;
        int nLines;  // slots the view moves down
        BOOL bAnswer;
    };
    const Step steps[] = {
        {-30, 0, 1, TRUE},   // less than a notch still scrolls one line
        {-360, 0, 3, TRUE},  // three notches
        {120, 0, -1, TRUE},
        {0, -3, 0, FALSE},   // a pan shorter than one step does nothing
        {0, -8, 2, TRUE},    // two steps of 4 pixels, upwards: lines down
    };
    for (const Step& s : steps) {
        const int before = v.m_nVertScrollPos;
        const BOOL b = s.nDelta != 0 ? v.OnMouseWheel(0, static_cast<short>(s.nDelta))
                                     : v.OnPanGesture(CPoint(50, 100), CPoint(50, 100 + s.nPan));
        EXPECT_EQ(b, s.bAnswer) << s.nDelta << " " << s.nPan;
        EXPECT_EQ(v.m_nVertScrollPos - before, s.nLines) << s.nDelta << " " << s.nPan;
    }
    // Shift without a horizontal bar scrolls vertically.
    const int before = v.m_nVertScrollPos;
    v.OnMouseWheel(MK_SHIFT, -120);
    EXPECT_EQ(v.m_nVertScrollPos, before + 1);

    // Both ends outside the shown day: the day's first and last second.
    CVizoPlannerView& base = v;
    base.CVizoPlannerView::SetSelection(At(2021, 3, 1), At(2021, 3, 30), FALSE);
    ExpectSelection(At(2021, 3, 10), At(2021, 3, 10, 23, 59, 59));
    EXPECT_EQ(v.GetViewDuration(), 1);

    // Activating the active view again changes nothing (no new query).
    const INT_PTR nQueried = m_ctrl->GetQueryedAppointmentsCount();
    Add(9, 0, 10, 0, L"a");
    m_ctrl->ClearQuery();
    v.OnActivate(m_ctrl.get(), nullptr);
    EXPECT_EQ(m_ctrl->GetQueryedAppointmentsCount(), nQueried);

    // Bringing times into view: the earliest time an appointment covers, then
    // the first shown hour.
    Add(20, 0, 21, 0, L"late");
    ASSERT_TRUE(v.ScrollToTime(0, FALSE) || v.m_nVertScrollPos == 0);
    EXPECT_EQ(v.m_nVertScrollPos, 0);
    EXPECT_TRUE(v.ScrollToTime(7, FALSE)); // 21:00, the latest covered
    const CRect slot = v.GetDayRect(At(2021, 3, 10, 20, 30));
    CRect in;
    EXPECT_TRUE(in.IntersectRect(&slot, &v.m_rectApps));
    EXPECT_TRUE(v.ScrollToTime(0, FALSE));
    EXPECT_EQ(v.m_nVertScrollPos, 0);

    // SetFont(NULL) hands the regular font back and keeps the derived ones.
    LOGFONTW lf{};
    lf.lfHeight = -12;
    const HFONT hFont = ::CreateFontIndirectW(&lf);
    EXPECT_EQ(v.SetFont(hFont), nullptr);
    ASSERT_NE(v.m_FontBold.GetSafeHandle(), nullptr);
    EXPECT_EQ(v.SetFont(nullptr), hFont);
    EXPECT_NE(v.m_FontBold.GetSafeHandle(), nullptr);
    ::DeleteObject(hFont);
}

// Planner data dragged in from elsewhere: shown selected where it would land,
// all-day over the band, gone when the drag leaves; a drop files it.
TEST_F(PlannerInputTest, DataDraggedInShowsWhereItWouldLandAndDropsThere)
{
    CVizoAppointment a(At(2021, 3, 1, 10), At(2021, 3, 1, 11), L"in");
    CArray<CVizoAppointment*> arr;
    arr.Add(&a);
    CSharedFile file;
    ASSERT_TRUE(CVizoPlannerBlock::WriteAppointmentsToFile(&file, arr));
    COleDataSource source;
    source.CacheGlobalData(CVizoPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
    COleDataObject data;
    data.Attach(&source);

    CVizoPlannerViewDay& v = Day();
    const CPoint slot = SlotPoint(At(2021, 3, 10, 14, 0));
    EXPECT_EQ(m_ctrl->OnDragEnter(&data, 0, slot), DROPEFFECT_MOVE);
    ASSERT_EQ(v.m_arDragApps.size(), 1u);
    EXPECT_EQ(v.m_arDragApps[0]->GetStart(), At(2021, 3, 10, 14));
    EXPECT_EQ(v.m_arDragApps[0]->GetFinish(), At(2021, 3, 10, 15));
    EXPECT_TRUE(v.m_arDragApps[0]->IsSelected());
    EXPECT_EQ(m_ctrl->OnDragOver(&data, MK_CONTROL, slot), DROPEFFECT_COPY);

    const CPoint band(v.m_ViewRects[0].CenterPoint().x, v.m_nHeaderHeight + 2);
    EXPECT_EQ(m_ctrl->OnDragOver(&data, 0, band), DROPEFFECT_MOVE);
    ASSERT_EQ(v.m_arDragApps.size(), 1u);
    EXPECT_TRUE(v.m_arDragApps[0]->IsAllDay());
    EXPECT_EQ(v.m_arDragApps[0]->GetStart(), At(2021, 3, 10));

    m_ctrl->OnDragLeave();
    EXPECT_TRUE(v.m_arDragApps.empty());
    EXPECT_EQ(v.m_pDragAppsStorage, nullptr);

    // Back over the slots and dropped: filed at 15:00 with an ADD.
    const CPoint slot2 = SlotPoint(At(2021, 3, 10, 15, 0));
    m_ctrl->OnDragEnter(&data, 0, slot2);
    m_msgs.clear();
    EXPECT_TRUE(m_ctrl->OnDrop(&data, DROPEFFECT_MOVE, slot2));
    ASSERT_EQ(m_ctrl->GetQueryedAppointmentsCount(), 1);
    EXPECT_EQ(m_ctrl->GetQueryedAppointments()[0]->GetStart(), At(2021, 3, 10, 15));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT), 1);
    EXPECT_TRUE(v.m_arDragApps.empty());
    EXPECT_TRUE(m_ctrl->CheckInvariants());

    // Read-only: no effect, nothing shown.
    m_ctrl->m_bReadOnly = TRUE;
    EXPECT_EQ(m_ctrl->OnDragOver(&data, 0, slot), DROPEFFECT_NONE);
    EXPECT_TRUE(v.m_arDragApps.empty());
}

// A drag asks the data object for its block once: data changed under a drag
// shows only at the next drag. Over a work week a step repaints the day
// columns the dragged one left and entered; a resting pointer nothing.
TEST_F(PlannerInputTest, ADragReadsItsBlockOnceAndRepaintsOnlyTheColumnsItCrosses)
{
    m_ctrl->SetType(VIZO_PLANNER_TYPE_WORK_WEEK, FALSE);
    m_ctrl->AdjustLayout(FALSE);
    PlatformPumpMessages();
    CVizoPlannerViewDay& v = Day();
    ASSERT_EQ(v.m_ViewRects.size(), 5u);

    auto block = [](LPCWSTR text) {
        CVizoAppointment a(At(2021, 3, 1, 10), At(2021, 3, 1, 11), text);
        CArray<CVizoAppointment*> arr;
        arr.Add(&a);
        CSharedFile file;
        EXPECT_TRUE(CVizoPlannerBlock::WriteAppointmentsToFile(&file, arr));
        return file.Detach();
    };
    COleDataSource source;
    const UINT cf = CVizoPlannerManagerCtrl::GetClipboardFormat();
    source.CacheGlobalData(cf, block(L"first"));
    COleDataObject data;
    data.Attach(&source);

    const CPoint tue = SlotPoint(At(2021, 3, 9, 10)), thu = SlotPoint(At(2021, 3, 11, 10));
    const CPoint tueLater = SlotPoint(At(2021, 3, 9, 11));
    EXPECT_EQ(m_ctrl->OnDragEnter(&data, 0, tue), DROPEFFECT_MOVE);
    ASSERT_EQ(v.m_arDragApps.size(), 1u);
    source.Empty();
    source.CacheGlobalData(cf, block(L"second"));

    struct Step {
        CPoint pt;
        std::vector<int> columns; // repainted, by index; none: no paint
    } const steps[] = {
        {tueLater, {1}},  // within Tuesday
        {tueLater, {}},   // resting
        {thu, {1, 2, 3}}, // left Tuesday, entered Thursday: the box over both
    };
    for (const Step& st : steps) {
        m_ctrl->m_paints.clear();
        EXPECT_EQ(m_ctrl->OnDragOver(&data, 0, st.pt), DROPEFFECT_MOVE);
        ASSERT_EQ(v.m_arDragApps.size(), 1u);
        EXPECT_EQ(v.m_arDragApps[0]->GetDescription(), L"first");
        if (st.columns.empty()) {
            EXPECT_TRUE(m_ctrl->m_paints.empty());
            continue;
        }
        ASSERT_EQ(m_ctrl->m_paints.size(), 1u);
        const CRect& paint = m_ctrl->m_paints[0];
        for (int i = 0; i < 5; i++) {
            // The parent may clip the bottom: columns compare across.
            const int x = v.m_ViewRects[i].CenterPoint().x;
            const bool expected = std::find(st.columns.begin(), st.columns.end(), i) != st.columns.end();
            EXPECT_EQ(expected, x >= paint.left && x < paint.right) << "column " << i;
        }
        // The band above the columns comes with them.
        EXPECT_LE(paint.top, v.m_rectApps.top - v.m_nHeaderAllDayHeight);
    }
    EXPECT_EQ(v.m_arDragApps[0]->GetStart(), At(2021, 3, 11, 10));
    m_ctrl->OnDragLeave();

    // The next drag reads the new block.
    m_ctrl->OnDragEnter(&data, 0, tue);
    ASSERT_EQ(v.m_arDragApps.size(), 1u);
    EXPECT_EQ(v.m_arDragApps[0]->GetDescription(), L"second");
    m_ctrl->OnDragLeave();
    EXPECT_TRUE(v.m_arDragBlock.empty());
}

// Own drags through the real drag loop: press on the appointment, move past
// the drag distance, release over the target.
TEST_F(PlannerInputTest, OwnDragsMoveOrCopyAndTheBandMakesAllDay)
{
    struct Case {
        bool bCtrl;
        bool bBand;
        COleDateTime start, finish; // where the dragged one lands
        int nAdds;
        bool bSeries; // an occurrence of a daily series is dragged
    };
    const Case cases[] = {
        {false, false, At(2021, 3, 10, 14), At(2021, 3, 10, 15), 0, false},
        {true, false, At(2021, 3, 10, 14), At(2021, 3, 10, 15), 1, false},
        {false, true, At(2021, 3, 10), At(2021, 3, 10), 0, false},
        {false, false, At(2021, 3, 10, 14), At(2021, 3, 10, 15), 0, true},
    };
    for (const Case& c : cases) {
        m_ctrl->RemoveAllAppointments(FALSE);
        CVizoAppointment* p = nullptr;
        if (c.bSeries) {
            CVizoRecurrenceRuleDaily rule;
            rule.SetDateStart(At(2021, 3, 1));
            rule.SetTimeInterval(COleDateTimeSpan(10 / 24.0), COleDateTimeSpan(11 / 24.0));
            auto* pMaster = new CVizoAppointment(At(2021, 3, 1), At(2021, 3, 1), L"a");
            auto* pRecurrence = new CVizoRecurrence;
            pRecurrence->SetRule(&rule);
            pMaster->SetRecurrence(pRecurrence);
            ASSERT_TRUE(m_ctrl->AddAppointment(pMaster));
            m_ctrl->AdjustLayout(FALSE);
            ASSERT_EQ(m_ctrl->m_arQueryApps.GetSize(), 1);
            p = m_ctrl->m_arQueryApps[0];
        } else {
            p = Add(10, 0, 11, 0, L"a");
        }
        Wait(::GetDoubleClickTime() * 2);
        m_msgs.clear();
        const CPoint from = Screen(SlotPoint(At(2021, 3, 10, 10, 0), 2));
        const CRect band(Day().m_rectApps.left, Day().m_nHeaderHeight, Day().m_rectApps.right,
                         Day().m_rectApps.top);
        const CPoint to = Screen(c.bBand ? band.CenterPoint() : SlotPoint(At(2021, 3, 10, 14, 0), 2));
        PlatformTestMouseMove(from.x, from.y);
        PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
        PlatformPumpMessages();
        ASSERT_TRUE(p->IsSelected());
        ASSERT_TRUE(m_ctrl->m_bCaptured);
        if (c.bCtrl)
            PlatformTestKey(VK_CONTROL, true);
        m_onDragBegin = [to]() {
            PlatformTestMouseMove(to.x, to.y);
            PlatformTestMouseMove(to.x + 1, to.y);
            PlatformTestMouseButton(BackendButton::Left, false, to.x + 1, to.y);
        };
        PlatformTestMouseMove(from.x + 12, from.y); // past the drag distance: the drag starts
        PlatformPumpMessages();
        if (c.bCtrl)
            PlatformTestKey(VK_CONTROL, false);
        PlatformPumpMessages();
        EXPECT_FALSE(m_onDragBegin) << "no drag started";

        CArray<CVizoAppointment*> ar;
        m_ctrl->GetStorage()->Query(ar, At(2021, 3, 10), At(2021, 3, 10, 23, 59, 59));
        EXPECT_EQ(ar.GetSize(), c.bCtrl ? 2 : 1) << c.bCtrl << c.bBand;
        bool bLanded = false;
        for (INT_PTR i = 0; i < ar.GetSize(); i++) {
            bLanded |= ar[i]->GetStart() == c.start && ar[i]->GetFinish() == c.finish &&
                       ar[i]->IsAllDay() == (c.bBand ? TRUE : FALSE) &&
                       ar[i]->IsRecurrenceClone() == (c.bSeries ? TRUE : FALSE);
            if (ar[i]->IsRecurrenceClone())
                delete ar[i]; // made by the query
        }
        EXPECT_TRUE(bLanded) << c.bCtrl << c.bBand << c.bSeries;
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT), c.nAdds);
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT), 0);
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS), 1);
        EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION), 2);
        EXPECT_EQ(m_ctrl->m_ChangeOperation, 0);
        EXPECT_FALSE(m_ctrl->m_bDragDrop);
        EXPECT_TRUE(m_ctrl->GetCurrentView()->m_arDragApps.empty());
        EXPECT_TRUE(m_ctrl->CheckInvariants());
        if (&c == &cases[0]) {
            // The move's order; posted ones arrive after the drag loop.
            std::vector<UINT> seq;
            for (const auto& m : m_msgs)
                if (m.first != VIZOMSG_VIZO_PLANNER_SELECT_APPOINTMENT &&
                    m.first != VIZOMSG_VIZO_PLANNER_BEFORE_SELECT_APPOINTMENT &&
                    m.first != VIZOMSG_VIZO_PLANNER_DATE_CHANGED)
                    seq.push_back(m.first);
            const std::vector<UINT> expected = {
                VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION,  VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION,
                VIZOMSG_VIZO_PLANNER_BEFORE_UPDATE_APPOINTMENT, VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT,
                VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS,        VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION,
                VIZOMSG_VIZO_PLANNER_DRAG_APPOINTMENTS,        VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS,
                VIZOMSG_VIZO_PLANNER_END_CHANGE_OPERATION,     VIZOMSG_VIZO_PLANNER_UPDATED_ALL_APPOINTMENTS};
            EXPECT_EQ(seq, expected);
        }
    }
}

// The control's own drop source: it knows the drag began, shows the cursors
// the application set for it, and is emptied when the drag ends (Escape here).
TEST_F(PlannerInputTest, TheOwnDropSourceShowsItsCursorsAndIsEmptiedAfterEscape)
{
    CVizoAppointment* p = Add(10, 0, 11, 0, L"a");
    Wait(::GetDoubleClickTime() * 2);
    const CPoint from = Screen(SlotPoint(At(2021, 3, 10, 10, 0), 2));
    const CPoint to = Screen(SlotPoint(At(2021, 3, 10, 14, 0), 2));
    HCURSOR hMove = ::LoadCursorW(nullptr, IDC_HAND);
    ASSERT_NE(hMove, nullptr);
    std::vector<std::pair<BOOL, HCURSOR>> seen; // begun, cursor shown
    CVizoPlannerDropSource& source = m_ctrl->m_DropSource;
    m_ctrl->m_onDragOver = [&] {
        seen.emplace_back(source.m_bBeginDrag, ::GetCursor());
        source.m_hcurMove = hMove;
    };
    PlatformTestMouseMove(from.x, from.y);
    PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
    PlatformPumpMessages();
    ASSERT_TRUE(p->IsSelected());
    m_onDragBegin = [to]() {
        PlatformTestMouseMove(to.x, to.y);
        PlatformTestMouseMove(to.x + 1, to.y);
        PlatformTestKey(VK_ESCAPE, true);
        PlatformTestKey(VK_ESCAPE, false);
        PlatformTestMouseButton(BackendButton::Left, false, to.x + 1, to.y);
    };
    PlatformTestMouseMove(from.x + 12, from.y);
    PlatformPumpMessages();
    EXPECT_FALSE(m_onDragBegin) << "no drag started";
    m_ctrl->m_onDragOver = nullptr;
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(seen.back().first);
    EXPECT_EQ(seen.back().second, hMove) << "the move cursor the application set is not shown";
    // Cancelled: nothing moved, and the source is ready for the next drag.
    EXPECT_EQ(p->GetStart(), At(2021, 3, 10, 10));
    EXPECT_FALSE(source.m_bBeginDrag);
    EXPECT_FALSE(source.m_bEscape);
    EXPECT_EQ(source.m_hcurMove, nullptr);
    EXPECT_FALSE(m_ctrl->m_bDragDrop);
}

// A drag that comes back and is released where it began changes nothing.
TEST_F(PlannerInputTest, AReleaseWhereTheDragBeganDropsNothing)
{
    CVizoAppointment* p = Add(10, 0, 11, 0, L"a");
    Wait(::GetDoubleClickTime() * 2);
    const CPoint from = Screen(SlotPoint(At(2021, 3, 10, 10, 0), 2));
    const CPoint away = Screen(SlotPoint(At(2021, 3, 10, 14, 0), 2));
    PlatformTestMouseMove(from.x, from.y);
    PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
    PlatformPumpMessages();
    ASSERT_TRUE(p->IsSelected());
    m_msgs.clear();
    m_onDragBegin = [from, away]() {
        PlatformTestMouseMove(away.x, away.y);
        PlatformTestMouseMove(from.x, from.y);
        PlatformTestMouseButton(BackendButton::Left, false, from.x, from.y);
    };
    PlatformTestMouseMove(from.x + 12, from.y);
    PlatformPumpMessages();
    EXPECT_FALSE(m_onDragBegin) << "no drag started";
    CArray<CVizoAppointment*> ar;
    m_ctrl->GetStorage()->Query(ar, At(2021, 3, 10), At(2021, 3, 10, 23, 59, 59));
    ASSERT_EQ(ar.GetSize(), 1);
    EXPECT_EQ(ar[0]->GetStart(), At(2021, 3, 10, 10));
    EXPECT_EQ(ar[0]->GetFinish(), At(2021, 3, 10, 11));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_UPDATE_APPOINTMENT), 0);
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_ADD_APPOINTMENT), 0);
    EXPECT_FALSE(m_ctrl->m_bDragDrop);
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}

// The pointer may be far from the pressed appointment by the time it has
// gone the drag distance: the drag is still that appointment's, and no slot
// selection is stretched on the way.
TEST_F(PlannerInputTest, AQuickMoveOffThePressedAppointmentStillDragsIt)
{
    Add(10, 0, 10, 30, L"short");
    Wait(::GetDoubleClickTime() * 2);
    m_msgs.clear();
    const CPoint from = Screen(SlotPoint(At(2021, 3, 10, 10, 0), 1));
    const CPoint to = Screen(SlotPoint(At(2021, 3, 10, 14, 0), 1));
    PlatformTestMouseMove(from.x, from.y);
    PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
    PlatformPumpMessages();
    ASSERT_TRUE(m_ctrl->m_bCaptured);
    m_onDragBegin = [to]() {
        PlatformTestMouseMove(to.x + 1, to.y);
        PlatformTestMouseButton(BackendButton::Left, false, to.x + 1, to.y);
    };
    PlatformTestMouseMove(to.x, to.y); // one jump onto free slots
    PlatformPumpMessages();
    EXPECT_FALSE(m_onDragBegin) << "no drag started";
    CArray<CVizoAppointment*> ar;
    m_ctrl->GetStorage()->Query(ar, At(2021, 3, 10), At(2021, 3, 10, 23, 59, 59));
    ASSERT_EQ(ar.GetSize(), 1);
    EXPECT_EQ(ar[0]->GetStart(), At(2021, 3, 10, 14));
    EXPECT_EQ(ar[0]->GetFinish(), At(2021, 3, 10, 14, 30));
    EXPECT_EQ(Count(VIZOMSG_VIZO_PLANNER_DROP_APPOINTMENTS), 1);
}

} // namespace

// ---- tooltips, the in-place editor and the font ----

namespace {

// What a paint leaves on a piece: the click-to-edit area over the whole
// piece, and the tip flag when its text did not fit.
void MarkPainted(CVizoAppointment* p, BOOL bTextCut)
{
    CVizoAppointmentDSExMap& parts = p->GetDSDraw();
    if (parts.GetCount() == 0) {
        p->m_bToolTipNeeded = bTextCut;
        p->m_rectEditHitTest = p->m_rectDraw;
    }
    for (int i = 0; i < parts.GetCount(); i++) {
        auto* pDS = static_cast<CVizoAppointmentDrawStructEx*>(parts.GetInterval(i).m_pDS);
        pDS->SetToolTipNeeded(bTextCut);
        pDS->SetEditHitTestRect(pDS->GetRect());
    }
}

CRect ToolRect(CVizoPlannerManagerCtrl& c, UINT_PTR id)
{
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_TRUE(c.GetToolTip()->GetToolInfo(ti, &c, id)) << id;
    return ti.rect;
}

// The tip text the control answers with the cursor at a client point; null
// when it does not answer.
std::optional<CString> TipTextAt(CVizoPlannerManagerCtrl& c, CPoint client, HWND hwndFrom = nullptr)
{
    c.ClientToScreen(&client);
    ::SetCursorPos(client.x, client.y);
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = hwndFrom ? hwndFrom : c.GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_NEEDTEXTW;
    if (!::SendMessageW(c.GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)) || info.lpszText == nullptr)
        return std::nullopt;
    return CString(info.lpszText);
}

} // namespace

TEST_F(PlannerInputTest, TipsCoverCutAppointmentsAfterTheViewsOwnAndAnswerTheFullText)
{
    CVizoAppointment* lunch = Add(9, 30, 12, 0, L"Lunch");
    CVizoAppointment* fits = Add(13, 0, 14, 0, L"Fits");
    MarkPainted(lunch, TRUE);
    MarkPainted(fits, FALSE);
    CToolTipCtrl* pTip = m_ctrl->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    ASSERT_NE(pTip->GetSafeHwnd(), nullptr);

    auto& view = static_cast<CInputDayView&>(Day());
    view.m_rectOwnTip = CRect(1, 1, 20, 20);
    m_ctrl->UpdateToolTips();
    ASSERT_EQ(m_ctrl->GetToolTipCount(), 2);
    EXPECT_EQ(pTip->GetToolCount(), 2);
    EXPECT_EQ(ToolRect(*m_ctrl, 1), view.m_rectOwnTip) << "the view's own tips come first";
    // A timed piece in a column view keeps clear of its top and bottom edges.
    CRect expected = lunch->GetRectDraw(COleDateTime());
    expected.DeflateRect(0, CVizoGlobalUtils::ScaleByDPI(4));
    EXPECT_EQ(ToolRect(*m_ctrl, 2), expected);

    // Rebuilding replaces the tools; "always" adds one over the text that fits.
    view.m_rectOwnTip.SetRectEmpty();
    m_ctrl->m_bToolTipAlways = TRUE;
    m_ctrl->UpdateToolTips();
    EXPECT_EQ(m_ctrl->GetToolTipCount(), 2);
    EXPECT_EQ(pTip->GetToolCount(), 2);
    m_ctrl->m_bToolTipFullRect = TRUE;
    m_ctrl->UpdateToolTips();
    EXPECT_EQ(ToolRect(*m_ctrl, 1), lunch->GetRectDraw(COleDateTime()));
    EXPECT_EQ(ToolRect(*m_ctrl, 2), fits->GetRectDraw(COleDateTime()));

    // The text: the appointment under the cursor; none over free slots or
    // for a request from another tooltip.
    const CPoint overLunch = lunch->GetRectDraw(COleDateTime()).CenterPoint();
    EXPECT_EQ(TipTextAt(*m_ctrl, overLunch), std::optional<CString>(L"9:30am-12:00pm\r\nLunch"));
    EXPECT_EQ(TipTextAt(*m_ctrl, SlotPoint(At(2021, 3, 10, 16, 0))), std::nullopt);
    EXPECT_EQ(TipTextAt(*m_ctrl, overLunch, m_ctrl->GetSafeHwnd()), std::nullopt);

    // A re-created tooltip (the look changed) gets its tools again.
    ::SendMessageW(m_ctrl->GetSafeHwnd(), VIZOMSG_DOVO_UPDATETOOLTIPS, 0x100, 0);
    ASSERT_NE(m_ctrl->GetToolTip(), nullptr);
    EXPECT_EQ(m_ctrl->GetToolTip()->GetToolCount(), 2);
    EXPECT_EQ(TipTextAt(*m_ctrl, overLunch), std::optional<CString>(L"9:30am-12:00pm\r\nLunch"));

    // Switched off: no tools and no text.
    m_ctrl->m_bToolTipEnabled = FALSE;
    m_ctrl->UpdateToolTips();
    EXPECT_EQ(m_ctrl->GetToolTipCount(), 0);
    EXPECT_EQ(m_ctrl->GetToolTip()->GetToolCount(), 0);
    EXPECT_EQ(TipTextAt(*m_ctrl, overLunch), std::nullopt);
}

// A host window whose accelerators take Ctrl+A and Delete.
class CAcceleratorHost : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != 'A' && pMsg->wParam != VK_DELETE))
            return FALSE;
        m_keys.push_back(static_cast<UINT>(pMsg->wParam));
        return TRUE;
    }
    std::vector<UINT> m_keys;
};

TEST_F(PlannerInputTest, WithTheEditorOpenClipboardCommandsAndKeysWorkOnItsText)
{
    CAcceleratorHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 600),
                              Parent(), 9));
    m_ctrl->SetParent(&host);
    CVizoAppointment* p = Add(9, 0, 11, 0, L"Lunch");
    m_ctrl->SelectAppointment(p, TRUE, FALSE);
    p->m_rectEdit = CRect(60, 40, 240, 60);
    ASSERT_TRUE(p->BeginEdit(m_ctrl.get()));
    CVizoAppointmentEdit* pEdit = m_ctrl->GetInPlaceEditor();
    ASSERT_NE(pEdit, nullptr);
    ASSERT_EQ(pEdit, p->GetInPlaceEdit());
    auto text = [&] {
        CString s;
        pEdit->GetWindowText(s);
        return s;
    };
    const int nStored = m_ctrl->GetQueryedAppointmentsCount();

    // Copy takes the editor's selected text, not the appointment.
    pEdit->SetSel(0, 3);
    EXPECT_TRUE(m_ctrl->IsCopyEnabled());
    EXPECT_FALSE(m_ctrl->Copy());
    EXPECT_FALSE(::IsClipboardFormatAvailable(CVizoPlannerManagerCtrl::GetClipboardFormat()));
    EXPECT_TRUE(m_ctrl->IsPasteEnabled()) << "text on the clipboard pastes into the editor";
    pEdit->SetSel(5, 5);
    EXPECT_FALSE(m_ctrl->Paste(COleDateTime()));
    EXPECT_EQ(text(), L"LunchLun");
    pEdit->SetSel(0, 5);
    EXPECT_FALSE(m_ctrl->Cut());
    EXPECT_EQ(text(), L"Lun");
    EXPECT_EQ(m_ctrl->GetQueryedAppointmentsCount(), nStored);
    EXPECT_EQ(m_ctrl->GetFirstSelected(), p) << "cutting text leaves the appointment";

    // Real keys, through the program's pre-translation: the host's
    // accelerators would take Ctrl+A and Delete, the editor gets them first.
    auto pump = [] {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
    };
    pEdit->SetFocus();
    PlatformTestKey(VK_CONTROL, true);
    PlatformTestTypeKey('A');
    PlatformTestKey(VK_CONTROL, false);
    pump();
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 3);
    PlatformTestTypeKey(VK_DELETE);
    pump();
    EXPECT_EQ(text(), L"");
    EXPECT_TRUE(host.m_keys.empty()) << "the host's accelerators saw the editor's keys";
    EXPECT_EQ(m_ctrl->GetQueryedAppointmentsCount(), nStored);
    PlatformTestTypeKey(VK_ESCAPE);
    pump();
    EXPECT_EQ(m_ctrl->GetInPlaceEditor(), nullptr);
    EXPECT_EQ(p->GetDescription(), L"Lunch");
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}

TEST_F(PlannerInputTest, TheControlsFontIsTheViewsAndTheEditorsAndStaysItsSenders)
{
    LOGFONTW lf{};
    lf.lfHeight = -17;
    ::wcscpy(lf.lfFaceName, L"Sans");
    HFONT hFont = ::CreateFontIndirectW(&lf);
    ASSERT_NE(hFont, nullptr);
    m_ctrl->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(m_ctrl->SendMessage(WM_GETFONT)), hFont);
    EXPECT_EQ(Day().GetFont(FALSE, FALSE), hFont);

    CVizoAppointment* p = Add(9, 0, 10, 0, L"Tea");
    m_ctrl->SelectAppointment(p, TRUE, FALSE);
    p->m_rectEdit = CRect(60, 40, 240, 60);
    ASSERT_TRUE(p->BeginEdit(m_ctrl.get()));
    EXPECT_EQ(reinterpret_cast<HFONT>(m_ctrl->GetInPlaceEditor()->SendMessage(WM_GETFONT)), hFont);
    p->EndEdit(TRUE);

    // The control never owned the font: it outlives the control.
    m_ctrl.reset();
    LOGFONTW back{};
    EXPECT_EQ(::GetObjectW(hFont, sizeof(back), &back), static_cast<int>(sizeof(back)));
    EXPECT_EQ(back.lfHeight, -17);
    ::DeleteObject(hFont);
}

TEST_F(PlannerInputTest, PageKeysScrollAPageThenStopAtTheDaysEndsAndHomeEndTakeTheViewHours)
{
    // A short window: a day at 30 minutes needs several pages.
    m_ctrl->MoveWindow(0, 0, 420, 240);
    ASSERT_TRUE(m_ctrl->SetSelection(At(2021, 3, 10, 9, 0), At(2021, 3, 10, 9, 0), FALSE));
    const int nPos = Day().m_nVertScrollPos;
    const int nPage = Day().m_nVertScrollPage;
    ASSERT_GT(nPage, 1);
    Key(VK_NEXT);
    ASSERT_NE(Day().m_nVertScrollPos, nPos);
    const COleDateTime paged = At(2021, 3, 10, 9, 0) + COleDateTimeSpan(0, 0, 30 * nPage, 0);
    ExpectSelection(paged, paged + COleDateTimeSpan(0, 0, 29, 59));
    Key(VK_PRIOR);
    ExpectSelection(At(2021, 3, 10, 9, 0), At(2021, 3, 10, 9, 29, 59));

    // At the bottom the page keys go on to the day's last slot, at the top
    // to midnight.
    for (int i = 0; i < 6; i++)
        Key(VK_NEXT);
    ExpectSelection(At(2021, 3, 10, 23, 30), At(2021, 3, 10, 23, 59, 59));
    for (int i = 0; i < 8; i++)
        Key(VK_PRIOR);
    ExpectSelection(At(2021, 3, 10, 0, 0), At(2021, 3, 10, 0, 29, 59));

    // End: the slot that ends at the last view hour (the working day's
    // 18:00), scrolled into sight; Home: the first (its 9:00).
    ASSERT_EQ(Day().m_nVertScrollPos, 0);
    Key(VK_END);
    ExpectSelection(At(2021, 3, 10, 17, 30), At(2021, 3, 10, 17, 59, 59));
    EXPECT_GT(Day().m_nVertScrollPos, 0);
    Key(VK_HOME);
    ExpectSelection(At(2021, 3, 10, 9, 0), At(2021, 3, 10, 9, 29, 59));
    EXPECT_EQ(m_ctrl->GetDateStart(), At(2021, 3, 10)) << "no key here changes the day";
}

namespace {

// A host view that keeps the context menus the control hands it.
class CMenuHostView : public CVizoPlannerManagerView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            m_menus.emplace_back(reinterpret_cast<HWND>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            return 0;
        }
        return CVizoPlannerManagerView::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<HWND, CPoint>> m_menus;
};

} // namespace

TEST_F(PlannerInputTest, TheContextMenuGoesToAHostViewPlacedAtTheSelectionFromTheKeyboard)
{
    // Not a host view: nothing.
    m_ctrl->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_ctrl->GetSafeHwnd()), MAKELPARAM(-1, -1));
    EXPECT_TRUE(m_msgs.empty());

    auto* pView = new CMenuHostView;
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 600), Parent(), 3));
    CVizoPlannerManagerCtrl& c = pView->GetManagerCtrl();
    c.MoveWindow(0, 0, 420, 600);
    c.SetDate(At(2021, 3, 10), FALSE);
    c.AdjustLayout(FALSE);
    const HWND hCtrl = c.GetSafeHwnd();
    CVizoPlannerView& view = *c.GetCurrentView();
    auto toScreen = [&](CPoint pt) {
        c.ClientToScreen(&pt);
        return pt;
    };

    // A mouse request keeps its point.
    c.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hCtrl), MAKELPARAM(50, 60));
    // From the keyboard with nothing selected: the selected day's cell.
    c.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hCtrl), MAKELPARAM(-1, -1));
    CRect day = view.GetDayRect(c.GetSelectionStart());
    day.IntersectRect(&day, &view.m_rectApps);
    // With an appointment selected: its visible rectangle.
    auto* p = new CVizoAppointment(At(2021, 3, 10, 9), At(2021, 3, 10, 10), L"x");
    ASSERT_TRUE(c.AddAppointment(p));
    c.AdjustLayout(FALSE);
    c.SelectAppointment(p, TRUE, FALSE);
    c.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));

    ASSERT_EQ(pView->m_menus.size(), 3u);
    EXPECT_EQ(pView->m_menus[0], std::make_pair(hCtrl, CPoint(50, 60)));
    EXPECT_EQ(pView->m_menus[1], std::make_pair(hCtrl, toScreen(day.TopLeft())));
    CRect app = p->GetVisibleRect(TRUE);
    app.IntersectRect(&app, &view.m_rectApps);
    ASSERT_FALSE(app.IsRectEmpty());
    EXPECT_EQ(pView->m_menus[2], std::make_pair(HWND(nullptr), toScreen(app.TopLeft())));
    pView->DestroyWindow();
}

// A host's edit keys (Ctrl+X, Ctrl+V at the selected slot, Delete, F7 for the
// week) on an occurrence whose series then goes: cut it, delete the series
// from the next day's occurrence, paste it back. The pasted one is an
// appointment of its own, shown after a view switch and deletable; nothing
// is freed twice.
TEST_F(PlannerInputTest, AnOccurrenceCutThenPastedAfterItsSeriesWentIsAnAppointmentOfItsOwn)
{
    CVizoRecurrenceRuleDaily rule;
    rule.SetDateStart(At(2021, 3, 1));
    rule.SetTimeInterval(COleDateTimeSpan(10 / 24.0), COleDateTimeSpan(11 / 24.0));
    auto* pMaster = new CVizoAppointment(At(2021, 3, 1), At(2021, 3, 1), L"a");
    auto* pRecurrence = new CVizoRecurrence;
    pRecurrence->SetRule(&rule);
    pMaster->SetRecurrence(pRecurrence);
    ASSERT_TRUE(m_ctrl->AddAppointment(pMaster));
    m_ctrl->AdjustLayout(FALSE);
    LRESULT nRemoveAnswer = 0;
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
        if (msg == VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT) {
            result = nRemoveAnswer;
            return true;
        }
        if (msg == VIZOMSG_VIZO_PLANNER_KEYDOWN) {
            const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
            if (bCtrl && wParam == 'X')
                m_ctrl->Cut();
            else if (bCtrl && wParam == 'V')
                m_ctrl->Paste(m_ctrl->GetSelectionStart());
            else if (!bCtrl && wParam == VK_DELETE)
                m_ctrl->RemoveSelectedAppointments();
            else if (wParam == VK_F7)
                m_ctrl->SetType(VIZO_PLANNER_TYPE_WEEK);
        }
        return false;
    };
    auto ctrlKey = [&](UINT vk) {
        m_ctrl->SetFocus();
        PlatformTestKey(VK_CONTROL, true);
        Key(vk);
        PlatformTestKey(VK_CONTROL, false);
        PlatformPumpMessages();
    };
    auto clickAt = [&](const COleDateTime& t) {
        Wait(::GetDoubleClickTime() * 2);
        Press(SlotPoint(t, 2));
        Release(SlotPoint(t, 2));
    };
    clickAt(At(2021, 3, 10, 10));
    ASSERT_EQ(m_ctrl->GetSelectedAppointmentsCount(), 1);
    ctrlKey('X');
    EXPECT_EQ(m_ctrl->GetQueryedAppointmentsCount(), 0);
    m_ctrl->SetDate(At(2021, 3, 11));
    m_ctrl->AdjustLayout(FALSE);
    clickAt(At(2021, 3, 11, 10));
    ASSERT_EQ(m_ctrl->GetSelectedAppointmentsCount(), 1);
    nRemoveAnswer = 1; // the whole series
    Key(VK_DELETE);
    nRemoveAnswer = 0;
    EXPECT_TRUE(m_ctrl->GetStorage()->IsEmpty());
    clickAt(At(2021, 3, 11, 14));
    ctrlKey('V');
    ASSERT_EQ(m_ctrl->GetQueryedAppointmentsCount(), 1);
    const CVizoAppointment* pPasted = m_ctrl->GetQueryedAppointments()[0];
    EXPECT_EQ(pPasted->GetStart(), At(2021, 3, 11, 14));
    EXPECT_FALSE(pPasted->IsRecurrence());
    EXPECT_TRUE(m_ctrl->CheckInvariants());
    Key(VK_F7);
    ASSERT_EQ(m_ctrl->GetType(), VIZO_PLANNER_TYPE_WEEK);
    EXPECT_EQ(m_ctrl->GetQueryedAppointmentsCount(), 1);
    m_ctrl->SetType(VIZO_PLANNER_TYPE_DAY);
    m_ctrl->AdjustLayout(FALSE);
    clickAt(At(2021, 3, 11, 14));
    ASSERT_EQ(m_ctrl->GetSelectedAppointmentsCount(), 1);
    Key(VK_DELETE);
    EXPECT_TRUE(m_ctrl->GetStorage()->IsEmpty());
    EXPECT_TRUE(m_ctrl->CheckInvariants());
}
