// The multi-resource day view and the schedule view in a headless planner
// control over a multi-resource storage: resources, geometry wiring, the
// current resource and its notification, hit codes, keys, edge dragging,
// and extreme data, on a fixed clock (Wednesday 10 March 2021, noon).
#include "../../support/PinnedClock.h"
#include "../controls/gallery/RangeControlsFixture.h"
#include "PlannerTestSupport.h"

#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoAppointmentDrawStructEx.h"
#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentStorage.h"
#include "VizoPlannerBlock.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRegisteredMessages.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace resource_views_test {

class CRoomInfo : public CVizoAppointmentBaseResourceInfo {
public:
    CRoomInfo(const CString& name, const COleDateTime& s = COleDateTime(), const COleDateTime& e = COleDateTime())
        : m_name(name), m_s(s), m_e(e)
    {
    }
    CString GetDescription() const override { return m_name; }
    COleDateTime GetWorkStart() const override { return m_s; }
    COleDateTime GetWorkEnd() const override { return m_e; }
    CString m_name;
    COleDateTime m_s, m_e;
};

// A schedule whose drop effect follows the keys alone, as the view base's does.
class CKeyedSchedule : public CVizoPlannerViewSchedule {
public:
    using CVizoPlannerViewSchedule::CVizoPlannerViewSchedule;
    DROPEFFECT GetDropEffect(DWORD dwKeyState, CPoint) override
    {
        return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
};

class CKeyedPlanner : public CVizoPlannerManagerCtrl {
public:
    using CVizoPlannerManagerCtrl::CVizoPlannerManagerCtrl;
    CVizoPlannerView* CreateView(int type) override
    {
        if (type == VIZO_PLANNER_TYPE_SCHEDULE)
            return new CKeyedSchedule(this);
        return CVizoPlannerManagerCtrl::CreateView(type);
    }
};

class ResourceViewsTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        PinWallClockAt(2021, 3, 10, 12);
        PlatformSetUserLocaleName("en_US.UTF-8");
        ParentHook() = [this](UINT msg, WPARAM, LPARAM, LRESULT&) {
            if (msg == VIZOMSG_VIZO_PLANNER_RESOURCEID_CHANGED)
                m_nResourceMessages++;
            return false;
        };
    }
    void TearDown() override
    {
        m_ctrl.reset();
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        RangeControlsTest::TearDown();
    }
    // A control 700 x 400 with resources 1..n named "room 1".. (none: a plain storage).
    CVizoPlannerManagerCtrl& Make(int nResources, int type)
    {
        m_ctrl = std::make_unique<CKeyedPlanner>(
            nResources > 0 ? RUNTIME_CLASS(CVizoAppointmentMultiStorage) : RUNTIME_CLASS(CVizoAppointmentStorage));
        EXPECT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 400), Parent(), 7));
        if (nResources > 0) {
            auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(m_ctrl->GetStorage());
            for (int i = 1; i <= nResources; i++) {
                CString name;
                name.Format(L"room %d", i);
                pStorage->AddResource(static_cast<UINT>(i), new CVizoAppointmentStorage, new CRoomInfo(name), TRUE);
            }
            // These views show every resource: the storage answers for all.
            pStorage->SetCurrentResourceID(0);
        }
        m_ctrl->SetDate(Dt(2021, 3, 10), FALSE);
        m_ctrl->SetType(type, FALSE);
        // Activation lays the view out (a control that activates it already leaves it be).
        m_ctrl->GetCurrentView()->OnActivate(m_ctrl.get(), nullptr);
        m_ctrl->GetCurrentView()->SetDate(Dt(2021, 3, 10));
        m_nResourceMessages = 0;
        return *m_ctrl;
    }
    // Shows the days in the control and its view, queries and lays out.
    void Show(const COleDateTime& first, const COleDateTime& last)
    {
        m_ctrl->SetDateInterval(first, last, FALSE);
        m_ctrl->GetCurrentView()->SetDateInterval(first, last);
        Relayout();
    }
    void Relayout()
    {
        m_ctrl->QueryAppointments();
        m_ctrl->GetCurrentView()->AdjustLayout(FALSE);
    }
    CVizoAppointment* Add(UINT nResource, const COleDateTime& s, const COleDateTime& f, const CString& text = L"a")
    {
        auto* pApp = new CVizoAppointment(s, f, text);
        pApp->SetResourceID(nResource);
        EXPECT_TRUE(m_ctrl->AddAppointment(pApp, TRUE, FALSE));
        return pApp;
    }
    CVizoPlannerViewSchedule& Schedule() { return *static_cast<CVizoPlannerViewSchedule*>(m_ctrl->GetCurrentView()); }
    CVizoPlannerViewMulti& Multi() { return *static_cast<CVizoPlannerViewMulti*>(m_ctrl->GetCurrentView()); }
    // The appointment with this subject among the control's query result.
    CVizoAppointment* Find(const CString& text) const
    {
        for (INT_PTR i = 0; i < m_ctrl->m_arQueryApps.GetSize(); i++)
            if (m_ctrl->m_arQueryApps[i]->GetDescription() == text)
                return m_ctrl->m_arQueryApps[i];
        return nullptr;
    }

    std::unique_ptr<CVizoPlannerManagerCtrl> m_ctrl;
    int m_nResourceMessages = 0;
};

TEST_F(ResourceViewsTest, ScheduleLaysOutBandsPerResourceAndDay)
{
    Make(3, VIZO_PLANNER_TYPE_SCHEDULE);
    Show(Dt(2021, 3, 10), Dt(2021, 3, 12, 23, 59, 59));
    auto& v = Schedule();
    ASSERT_TRUE(v.IsKindOf(RUNTIME_CLASS(CVizoPlannerViewSchedule)));
    ASSERT_EQ(v.m_arResources.size(), 3u);
    EXPECT_EQ(v.m_arResources[1].m_strDescription, L"room 2");
    EXPECT_EQ(v.m_rectResources.Width(), 100);
    EXPECT_EQ(v.m_rectApps.left, 100);
    EXPECT_EQ(v.m_rectTimeBar.Height(), 3 * v.m_nRowHeight);
    EXPECT_EQ(v.m_nSlotWidth, std::max(3 * v.m_nRowHeight, (600 - ::GetSystemMetrics(SM_CXVSCROLL)) / (24 * 3)));
    ASSERT_EQ(v.m_ViewRects.size(), 3u);
    EXPECT_EQ(v.m_ViewRects[1].left, v.m_ViewRects[0].right);
    for (const auto& r : v.m_arResources)
        ASSERT_EQ(r.m_arRects.size(), 3u);
    EXPECT_EQ(v.m_arResources[0].m_arRects[2].top, v.m_rectApps.top);
    EXPECT_EQ(v.m_arResources[1].m_arRects[0].top, v.m_arResources[0].m_arRects[0].bottom);
    // A day is many slots wide: it scrolls across, and a line step is one slot.
    EXPECT_GT(v.m_nHorzScrollTotal, 0);
    EXPECT_TRUE(v.OnHScroll(SB_LINERIGHT, 0, nullptr));
    EXPECT_EQ(v.m_nHorzScrollPos, v.m_nSlotWidth);
    EXPECT_EQ(v.GetSortMode(), 2);
    CString name;
    v.GetAccName(name);
    EXPECT_EQ(name, L"Schedule View"); // no resource chosen yet
    v.SetCurrentResourceID(1, FALSE, FALSE);
    v.GetAccName(name);
    EXPECT_EQ(name, L"room 1. Schedule View");
}

TEST_F(ResourceViewsTest, ScheduleWithoutResourcesHasOneBandADay)
{
    Make(0, VIZO_PLANNER_TYPE_SCHEDULE);
    Add(0, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"one");
    Relayout();
    auto& v = Schedule();
    ASSERT_EQ(v.m_ViewRects.size(), 1u);
    EXPECT_TRUE(v.m_rectResources.IsRectEmpty());
    EXPECT_EQ(v.m_rectApps.left, 0);
    EXPECT_EQ(v.GetCurrentResourceID(), 0u);
    EXPECT_EQ(v.GetResourceIDFromPoint(CPoint(300, 300)), 0u);
    EXPECT_FALSE(v.SetCurrentResourceID(5, FALSE, TRUE));
    const CVizoAppointment* pApp = Find(L"one");
    ASSERT_NE(pApp, nullptr);
    EXPECT_EQ(pApp->m_rectDraw.top, v.m_rectApps.top + 1);
    EXPECT_EQ(pApp->m_rectDraw.left, v.m_ViewRects[0].left + 9 * v.m_nSlotWidth - v.m_nHorzScrollPos);
    CString name;
    v.GetAccName(name);
    EXPECT_EQ(name, L"Schedule View");
}

TEST_F(ResourceViewsTest, CurrentResourceNotifiesOnceAndArrowsWalkTheBands)
{
    Make(3, VIZO_PLANNER_TYPE_SCHEDULE);
    auto& v = Schedule();
    EXPECT_TRUE(v.SetCurrentResourceID(2, FALSE, TRUE));
    EXPECT_EQ(m_nResourceMessages, 1);
    EXPECT_TRUE(v.SetCurrentResourceID(2, FALSE, TRUE));
    EXPECT_EQ(m_nResourceMessages, 1);

    m_nResourceMessages = 0;
    EXPECT_TRUE(v.OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(v.GetCurrentResourceID(), 3u);
    EXPECT_EQ(m_nResourceMessages, 1);
    EXPECT_TRUE(v.OnKeyDown(VK_DOWN, 1, 0)); // the last: nothing
    EXPECT_EQ(v.GetCurrentResourceID(), 3u);
    EXPECT_EQ(m_nResourceMessages, 1);
    EXPECT_TRUE(v.OnKeyDown(VK_PRIOR, 1, 0));
    EXPECT_EQ(v.GetCurrentResourceID(), 2u);

    // A click on a caption makes its resource current; with appointments
    // selected it only clears the selection.
    const CRect& band3 = v.m_arResources[2].m_arRects[0];
    const CPoint caption(20, band3.top + 5);
    EXPECT_EQ(v.HitTest(caption), VIZO_PLANNER_HITTEST_HEADER_RESOURCE);
    EXPECT_EQ(v.GetResourceIDFromPoint(caption), 3u);
    Add(2, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"sel");
    Relayout();
    m_ctrl->SelectAppointment(Find(L"sel"), TRUE, FALSE);
    EXPECT_TRUE(v.OnLButtonDown(0, caption));
    EXPECT_EQ(v.GetCurrentResourceID(), 2u);
    EXPECT_EQ(m_ctrl->GetSelectedAppointmentsCount(), 0);
    EXPECT_TRUE(v.OnLButtonDown(0, caption));
    EXPECT_EQ(v.GetCurrentResourceID(), 3u);
}

// The control's current resource is the current view's while that view
// keeps one, else the storage's: what is added, and where, follows it.
TEST_F(ResourceViewsTest, TheControlsCurrentResourceIsTheViewsFirst)
{
    for (int type : {VIZO_PLANNER_TYPE_SCHEDULE, VIZO_PLANNER_TYPE_MULTI}) {
        SCOPED_TRACE(type);
        Make(3, type);
        CVizoPlannerView& v = *m_ctrl->GetCurrentView();
        EXPECT_TRUE(v.SetCurrentResourceID(3, FALSE, FALSE));
        EXPECT_EQ(m_ctrl->GetCurrentResourceID(), 3u);
        // A new appointment without a resource goes to the view's.
        CVizoAppointment* pApp = Add(0, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"new");
        EXPECT_EQ(pApp->GetResourceID(), 3u);
        EXPECT_TRUE(v.SetCurrentResourceID(1, FALSE, FALSE));
        EXPECT_EQ(m_ctrl->GetCurrentResourceID(), 1u);

        // The day view keeps none: the storage takes the view's on the
        // switch, then answers.
        auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(m_ctrl->GetStorage());
        m_ctrl->SetType(VIZO_PLANNER_TYPE_DAY, FALSE);
        EXPECT_EQ(pStorage->GetCurrentResourceID(), 1u);
        pStorage->SetCurrentResourceID(2);
        EXPECT_EQ(m_ctrl->GetCurrentResourceID(), 2u);
        EXPECT_TRUE(m_ctrl->GetStorage()->CheckInvariants());
    }
    // A plain storage has no resources at all.
    Make(0, VIZO_PLANNER_TYPE_SCHEDULE);
    EXPECT_EQ(m_ctrl->GetCurrentResourceID(), 0u);
}

TEST_F(ResourceViewsTest, ScheduleArrowsCrossDaysAndStopAtTheEnds)
{
    Make(2, VIZO_PLANNER_TYPE_SCHEDULE);
    Show(Dt(2021, 3, 10), Dt(2021, 3, 11, 23, 59, 59));
    auto& v = Schedule();
    // The hour slot (60 minutes) that holds the selection's moving end.
    auto endSlot = [&] {
        const COleDateTime& e = v.GetSelectionEnd();
        return Dt(e.GetYear(), e.GetMonth(), e.GetDay(), e.GetHour());
    };
    v.SetSelection(Dt(2021, 3, 10, 23), Dt(2021, 3, 10, 23, 59, 59), FALSE);
    EXPECT_TRUE(v.OnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(endSlot(), Dt(2021, 3, 11));
    EXPECT_EQ(v.GetDate(), Dt(2021, 3, 11));
    v.SetSelection(Dt(2021, 3, 11, 23), Dt(2021, 3, 11, 23), FALSE);
    EXPECT_TRUE(v.OnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(endSlot(), Dt(2021, 3, 11, 23));
    v.SetSelection(Dt(2021, 3, 10), Dt(2021, 3, 10), FALSE);
    EXPECT_TRUE(v.OnKeyDown(VK_LEFT, 1, 0));
    EXPECT_EQ(endSlot(), Dt(2021, 3, 10));
    EXPECT_FALSE(v.OnKeyDown('A', 1, 0));
}

TEST_F(ResourceViewsTest, ScheduleBarEdgesAndDraggingTheFinish)
{
    auto& ctrl = Make(1, VIZO_PLANNER_TYPE_SCHEDULE);
    ctrl.m_TimeDelta = 1; // 30 minutes
    Schedule().SetTimeDelta(1);
    Add(1, Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 11), L"bar");
    Relayout();
    auto& v = Schedule();
    CVizoAppointment* pApp = Find(L"bar");
    ASSERT_NE(pApp, nullptr);
    ASSERT_EQ(v.GetMinimumSpan(), COleDateTimeSpan(0, 0, 30, 0));
    // Scrolled out to the right, it is brought back: its left edge starts the page.
    v.OnHScroll(SB_BOTTOM, 0, nullptr);
    ASSERT_LT(pApp->m_rectDraw.right, v.m_rectApps.left);
    EXPECT_TRUE(v.EnsureVisible(pApp, FALSE));
    EXPECT_EQ(pApp->m_rectDraw.left, v.m_rectApps.left);
    const CRect r = pApp->m_rectDraw;
    ASSERT_FALSE(r.IsRectEmpty());
    ASSERT_TRUE(v.m_rectApps.PtInRect(r.CenterPoint()));
    struct {
        CPoint pt;
        int hit;
    } hits[] = {
        {{r.left + 1, r.CenterPoint().y}, VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT},
        {{r.right - 2, r.CenterPoint().y}, VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT},
        {{r.CenterPoint().x, r.top}, VIZO_PLANNER_HITTEST_APPOINTMENT},
        {{r.CenterPoint().x, r.bottom - 1}, VIZO_PLANNER_HITTEST_APPOINTMENT},
    };
    for (const auto& h : hits)
        EXPECT_EQ(v.HitTest(h.pt), h.hit) << h.pt.x << "," << h.pt.y;
    EXPECT_TRUE(v.CanCaptureResize(VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT));
    EXPECT_FALSE(v.CanCaptureResize(VIZO_PLANNER_HITTEST_APPOINTMENT_TOP));
    ctrl.m_bReadOnly = TRUE;
    EXPECT_FALSE(v.CanCaptureResize(VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT));
    ctrl.m_bReadOnly = FALSE;

    // The finish edge dragged inside the 12:00 slot: 12:30.
    const CRect slot = v.GetDayRect(Dt(2021, 3, 10, 12));
    ASSERT_FALSE(slot.IsRectEmpty());
    ctrl.m_bCaptured = TRUE;
    v.m_pCapturedApp = pApp;
    v.m_nCaptureHit = VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT;
    v.m_dtCaptureCurrent = COleDateTime();
    v.OnMouseMove(MK_LBUTTON, CPoint(slot.left + slot.Width() / 2, r.CenterPoint().y));
    EXPECT_EQ(pApp->GetFinish(), Dt(2021, 3, 10, 12, 30));
    EXPECT_TRUE(v.m_bCaptureChanged);
    // The start edge dragged past the finish stops at it.
    v.m_nCaptureHit = VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT;
    const CRect late = v.GetDayRect(Dt(2021, 3, 10, 14));
    v.OnMouseMove(MK_LBUTTON, CPoint(late.left + 2, r.CenterPoint().y));
    EXPECT_EQ(pApp->GetStart(), pApp->GetFinish());
    v.m_pCapturedApp = nullptr;
    v.m_nCaptureHit = 0;
    ctrl.m_bCaptured = FALSE;
    EXPECT_TRUE(pApp->CheckInvariants());
}

TEST_F(ResourceViewsTest, TheShownListIsInTheSchedulesOrder)
{
    auto& ctrl = Make(1, VIZO_PLANNER_TYPE_SCHEDULE);
    // The day views put a long one first on its day; the schedule goes by start.
    Add(1, Dt(2021, 3, 10, 14), Dt(2021, 3, 12, 10), L"long");
    Add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"short");
    Show(Dt(2021, 3, 10), Dt(2021, 3, 12, 23, 59, 59));
    auto order = [&] {
        std::vector<CString> out;
        for (INT_PTR i = 0; i < ctrl.m_arQueryApps.GetSize(); i++)
            out.push_back(ctrl.m_arQueryApps[i]->GetDescription());
        return out;
    };
    EXPECT_EQ(order(), (std::vector<CString>{L"short", L"long"}));
    // The query itself gives that order, before any layout.
    ctrl.QueryAppointments();
    EXPECT_EQ(order(), (std::vector<CString>{L"short", L"long"}));
    ctrl.GetCurrentView()->AdjustLayout(FALSE);

    // Moved without a new query: the list is put in order and the bars laid out again.
    CVizoAppointment* pShort = Find(L"short");
    const COleDateTime dtOld = pShort->GetStart();
    const CRect before = pShort->m_rectDraw;
    pShort->SetInterval(Dt(2021, 3, 11, 15), Dt(2021, 3, 11, 16));
    ASSERT_TRUE(ctrl.UpdateAppointment(pShort, dtOld, FALSE, FALSE));
    EXPECT_EQ(order(), (std::vector<CString>{L"long", L"short"}));
    EXPECT_GT(pShort->m_rectDraw.left, before.right);
}

TEST_F(ResourceViewsTest, ScheduleSurvivesExtremeData)
{
    auto& ctrl = Make(3, VIZO_PLANNER_TYPE_SCHEDULE);
    CString longText;
    for (int i = 0; i < 10000; i++)
        longText += L"x";
    auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(ctrl.GetStorage());
    pStorage->AddResource(4, new CVizoAppointmentStorage, new CRoomInfo(longText), TRUE);
    pStorage->AddResource(5, new CVizoAppointmentStorage, new CRoomInfo(L""), TRUE);
    for (int i = 0; i < 2000; i++)
        Add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"same\r\n\tslot");
    Add(2, Dt(100, 1, 1), Dt(9999, 12, 31), L"forever");
    auto& v = Schedule();
    v.UpdateResources();
    ctrl.m_TimeDelta = 99; // not a scale: 60 minutes
    v.SetTimeDelta(99);
    Relayout();
    EXPECT_EQ(v.m_arResources.size(), 5u);
    EXPECT_EQ(v.GetScale().nMinutes, 60);
    // Stacked far below their band: hidden, with a down icon when icons exist.
    const CVizoAppointment* pLast = ctrl.m_arQueryApps[ctrl.m_arQueryApps.GetSize() - 1];
    EXPECT_FALSE(pLast->m_bVisibleDraw && pLast->GetResourceID() == 1);
    CBitmap bmp;
    CClientDC screen(m_ctrl.get());
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, 700, 400);
    CBitmap* pOld = dc.SelectObject(&bmp);
    v.OnPaint(&dc, CRect(0, 0, 700, 400));
    dc.SelectObject(pOld);

    // A subject of a megabyte with line breaks, tabs and a NUL: one clipped
    // line, and the bar asks for a tooltip.
    CString huge(L'w', 1 << 20);
    huge.SetAt(10, L'\r');
    huge.SetAt(11, L'\n');
    huge.SetAt(12, L'\t');
    huge.SetAt(13, L'\0');
    CVizoAppointment big(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 12), huge);
    CVizoAppointmentDrawStructEx ds;
    ds.SetRect(CRect(v.m_rectApps.left, v.m_rectApps.top + 1, v.m_rectApps.left + 150, v.m_rectApps.top + 20));
    ds.SetBorder(VIZO_APPOINTMENT_DS_BORDER_ALL);
    pOld = dc.SelectObject(&bmp);
    v.DrawAppointment(&dc, &big, &ds);
    dc.SelectObject(pOld);
    EXPECT_TRUE(ds.IsToolTipNeeded());
    EXPECT_FALSE(ds.GetEditRect().IsRectEmpty());

    // A client of no size lays out without a fault.
    ctrl.MoveWindow(0, 0, 0, 0, FALSE);
    v.AdjustLayout(FALSE);
    v.OnPaint(&dc, CRect());
    EXPECT_EQ(v.HitTest(CPoint(5, 5)), VIZO_PLANNER_HITTEST_NOWHERE);
}

TEST_F(ResourceViewsTest, MultiSplitsEveryDayByResource)
{
    auto& ctrl = Make(2, VIZO_PLANNER_TYPE_MULTI);
    auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(ctrl.GetStorage());
    // Room 2 works 7:30-15:00 of its own.
    static_cast<CRoomInfo*>(pStorage->GetResourceDescription(2))->m_s = Dt(1899, 12, 30, 7, 30);
    static_cast<CRoomInfo*>(pStorage->GetResourceDescription(2))->m_e = Dt(1899, 12, 30, 15);
    Add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"one");
    Add(2, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"two");
    auto& v = Multi();
    ASSERT_TRUE(v.IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMulti)));
    v.UpdateResources();
    Relayout();
    ASSERT_EQ(v.m_arResources.size(), 2u);
    EXPECT_EQ(v.m_arResources[1].m_dtWorkStart, Dt(1899, 12, 30, 7, 30));
    ASSERT_EQ(v.m_ViewRects.size(), 1u);
    const CRect& col = v.m_ViewRects[0];
    const CRect& a = v.m_arResources[0].m_arRects[0];
    const CRect& b = v.m_arResources[1].m_arRects[0];
    EXPECT_EQ(a.left, col.left);
    EXPECT_EQ(a.right, b.left);
    EXPECT_EQ(b.right, col.right);
    EXPECT_EQ(a.Width(), (col.Width() + 1) / 2);
    // The header holds the resource row.
    EXPECT_EQ(v.m_nHeaderHeight, 2 * v.m_nRowHeight);

    // Each appointment in its own resource's sub-column.
    const CRect one = Find(L"one")->GetRectDraw(Dt(2021, 3, 10));
    const CRect two = Find(L"two")->GetRectDraw(Dt(2021, 3, 10));
    EXPECT_GE(one.left, a.left);
    EXPECT_LE(one.right, a.right);
    EXPECT_GE(two.left, b.left);
    EXPECT_LE(two.right, b.right);

    // The resource row: the lower half of the caption strip.
    const int y = v.m_nHeaderHeight * 3 / 4;
    EXPECT_EQ(v.HitTestArea(CPoint(b.left + 2, y)), VIZO_PLANNER_HITTEST_HEADER_RESOURCE);
    EXPECT_EQ(v.HitTestArea(CPoint(b.left + 2, v.m_nHeaderHeight / 4)), VIZO_PLANNER_HITTEST_HEADER);
    EXPECT_EQ(v.GetResourceIDFromPoint(CPoint(b.left + 2, y)), 2u);
    EXPECT_EQ(v.GetResourceIDFromPoint(CPoint(a.left + 2, 200)), 1u);
    EXPECT_TRUE(v.SetCurrentResourceID(2, FALSE, TRUE));
    EXPECT_EQ(m_nResourceMessages, 1);
    EXPECT_TRUE(v.SetCurrentResourceID(2, FALSE, TRUE));
    EXPECT_EQ(m_nResourceMessages, 1);
    const CRect slot = v.GetDayRect(Dt(2021, 3, 10, 9));
    EXPECT_EQ(slot.left, b.left);
    EXPECT_EQ(slot.right, b.right);
    CString name;
    v.GetAccName(name);
    EXPECT_EQ(name, L"room 2. Day View");
}

TEST_F(ResourceViewsTest, MultiCaptionTooWideGetsATooltip)
{
    auto& ctrl = Make(3, VIZO_PLANNER_TYPE_MULTI);
    auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(ctrl.GetStorage());
    static_cast<CRoomInfo*>(pStorage->GetResourceDescription(3))->m_name =
        L"a meeting room with a name much too long for its column";
    auto& v = Multi();
    v.UpdateResources();
    Relayout();
    ASSERT_EQ(v.m_arResources.size(), 3u);
    EXPECT_FALSE(v.m_arResources[0].m_bToolTip);
    EXPECT_TRUE(v.m_arResources[2].m_bToolTip);
    CString tip;
    const CRect& c = v.m_arResources[2].m_arRects[0];
    v.GetToolTipText(tip, CPoint(c.left + 3, v.m_nHeaderHeight * 3 / 4));
    EXPECT_EQ(tip, L"a meeting room with a name much too long for its column");
    const int before = ctrl.m_nToolTipCount;
    v.OnUpdateToolTips();
    EXPECT_EQ(ctrl.m_nToolTipCount, before + 1);
}

// Data dragged in from elsewhere takes the resource of the band under the
// mouse; an all-day appointment over a time slot becomes a timed one.
TEST_F(ResourceViewsTest, DraggedAppointmentsTakeTheBandsResource)
{
    auto& ctrl = Make(3, VIZO_PLANNER_TYPE_SCHEDULE);
    auto& v = Schedule();
    CVizoAppointment a(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"moved");
    a.SetResourceID(1);
    CVizoAppointment b(Dt(2021, 3, 10), Dt(2021, 3, 10), L"whole day");
    b.SetAllDay(TRUE);
    b.SetResourceID(1);
    CArray<CVizoAppointment*> arr;
    arr.Add(&a);
    arr.Add(&b);
    CSharedFile file;
    ASSERT_TRUE(CVizoPlannerBlock::WriteAppointmentsToFile(&file, arr));
    COleDataSource source;
    source.CacheGlobalData(CVizoPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
    COleDataObject data;
    data.Attach(&source);

    // The 14:00 slot of the third band.
    v.OnHScroll(SB_THUMBPOSITION, 14 * v.m_nSlotWidth, nullptr);
    const CRect slot = v.GetDayRect(Dt(2021, 3, 10, 14));
    const CRect& band3 = v.m_arResources[2].m_arRects[0];
    const CPoint over(slot.left + 3, band3.top + 5 - v.m_nVertScrollPos);
    ASSERT_TRUE(v.m_rectApps.PtInRect(over));
    ASSERT_EQ(v.GetResourceIDFromPoint(over), 3u);
    const DROPEFFECT effect = v.OnDragOver(&data, 0, over);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    ctrl.m_dragEffect = effect; // as the control keeps it between drag-over calls
    ASSERT_EQ(v.m_arDragApps.size(), 2u);
    for (const CVizoAppointment* p : v.m_arDragApps) {
        EXPECT_EQ(p->GetResourceID(), 3u);
        EXPECT_TRUE(p->IsSelected());
        EXPECT_FALSE(p->IsAllDay()) << p->GetDescription().GetString();
    }
    // Placed in the third band, the two overlapping ones in its first two rows.
    v.AdjustAppointments();
    EXPECT_EQ(v.m_arDragApps[0]->m_rectDraw.top, band3.top + 1 - v.m_nVertScrollPos);
    EXPECT_EQ(v.m_arDragApps[1]->m_rectDraw.top, band3.top + 1 + v.m_nRowHeight - v.m_nVertScrollPos);
    EXPECT_TRUE(v.m_bDragDropEntered);
    EXPECT_EQ(v.m_CaptureResCurrent, 3u);
    // Over the header nothing may drop, and the dragged list empties.
    EXPECT_EQ(v.OnDragOver(&data, 0, CPoint(over.x, 2)), DROPEFFECT_NONE);
    EXPECT_TRUE(v.m_arDragApps.empty());
    v.ClearDragAppointments();
}

// An occurrence of a daily series dragged through the real drag loop: moved
// within its person's band it stays an occurrence at the new time; moved to
// another person, or copied, it becomes a plain appointment. The series keeps
// its other days.
TEST_F(ResourceViewsTest, AnOccurrenceDraggedWithinOrAcrossPeople)
{
    struct Case {
        const char* what;
        UINT nBand;  // dropped on resource
        bool bCopy;
        int nOnTheDay; // the series' appointments on 10 March afterwards
    } const cases[] = {{"within", 1, false, 1}, {"across", 2, false, 1}, {"copied", 1, true, 2}};
    // The whole control on the screen: the drop lands where the pointer is.
    ::SetWindowPos(m_parent, nullptr, 0, 0, 720, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& ctrl = Make(2, VIZO_PLANNER_TYPE_SCHEDULE);
        ctrl.m_dblFirstViewHour = 8;
        ctrl.m_dblLastViewHour = 17;
        ctrl.m_TimeDelta = 0;
        auto& v = Schedule();
        v.SetShownHours(8, 17);
        v.SetTimeDelta(0);
        CVizoAppointment* pMaster = MakeMaster(MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 11), L"Standup");
        pMaster->SetResourceID(1);
        ASSERT_TRUE(ctrl.AddAppointment(pMaster, TRUE, FALSE));
        Show(Dt(2021, 3, 10), Dt(2021, 3, 10, 23, 59, 59));
        CVizoAppointment* pOcc = Find(L"Standup");
        ASSERT_NE(pOcc, nullptr);
        ASSERT_TRUE(pOcc->IsRecurrenceClone());
        ASSERT_TRUE(v.m_rectApps.PtInRect(pOcc->m_rectDraw.CenterPoint()));
        const CRect slot = v.GetDayRect(Dt(2021, 3, 10, 14));
        const CRect& band = v.m_arResources[c.nBand - 1].m_arRects[0];
        CPoint from = pOcc->m_rectDraw.CenterPoint(), to(slot.left + 4, band.top + 4 - v.m_nVertScrollPos);
        ASSERT_TRUE(v.m_rectApps.PtInRect(to));
        ctrl.ClientToScreen(&from);
        ctrl.ClientToScreen(&to);
        Wait(::GetDoubleClickTime() * 2);
        bool bBegun = false;
        ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
            if (msg == VIZOMSG_VIZO_PLANNER_BEGIN_CHANGE_OPERATION && wParam == VIZO_PLANNER_CHANGE_OPERATION_DRAG &&
                !bBegun) {
                bBegun = true;
                PlatformTestMouseMove(to.x, to.y);
                PlatformTestMouseMove(to.x + 1, to.y);
                PlatformTestMouseButton(BackendButton::Left, false, to.x + 1, to.y);
            }
            return false;
        };
        PlatformTestMouseMove(from.x, from.y);
        PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
        PlatformPumpMessages();
        ASSERT_TRUE(pOcc->IsSelected());
        if (c.bCopy)
            PlatformTestKey(VK_CONTROL, true);
        PlatformTestMouseMove(from.x + 12, from.y); // past the drag distance: the drag starts
        PlatformPumpMessages();
        if (c.bCopy)
            PlatformTestKey(VK_CONTROL, false);
        PlatformPumpMessages();
        ParentHook() = nullptr;
        EXPECT_TRUE(bBegun) << "no drag started";

        // Occurrences a query makes are the caller's.
        auto release = [](CArray<CVizoAppointment*>& a) {
            for (INT_PTR i = 0; i < a.GetSize(); i++)
                if (a[i]->IsRecurrenceClone())
                    delete a[i];
            a.RemoveAll();
        };
        CArray<CVizoAppointment*> ar;
        ctrl.GetStorage()->Query(ar, Dt(2021, 3, 10), Dt(2021, 3, 10, 23, 59, 59));
        EXPECT_EQ(ar.GetSize(), c.nOnTheDay);
        const CVizoAppointment* pMoved = nullptr;
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            if (ar[i]->GetStart() == Dt(2021, 3, 10, 14))
                pMoved = ar[i];
        EXPECT_NE(pMoved, nullptr);
        if (pMoved != nullptr) {
            EXPECT_EQ(pMoved->GetFinish(), Dt(2021, 3, 10, 15));
            EXPECT_EQ(pMoved->GetResourceID(), c.nBand);
            EXPECT_EQ(pMoved->IsRecurrenceClone(), !c.bCopy && c.nBand == 1) << "an occurrence still";
        }
        if (c.bCopy && ar.GetSize() == 2) {
            const CVizoAppointment* pLeft = ar[0] == pMoved ? ar[1] : ar[0];
            EXPECT_EQ(pLeft->GetStart(), Dt(2021, 3, 10, 10));
            EXPECT_TRUE(pLeft->IsRecurrenceClone());
        }
        release(ar);
        // The next day's occurrence is where the series puts it.
        ctrl.GetStorage()->Query(ar, Dt(2021, 3, 11), Dt(2021, 3, 11, 23, 59, 59));
        EXPECT_EQ(ar.GetSize(), 1);
        if (ar.GetSize() == 1) {
            EXPECT_EQ(ar[0]->GetStart(), Dt(2021, 3, 11, 10));
            EXPECT_EQ(ar[0]->GetResourceID(), 1u);
        }
        release(ar);
        EXPECT_FALSE(ctrl.m_bDragDrop);
        EXPECT_TRUE(ctrl.CheckInvariants());
        m_ctrl.reset();
    }
}

// Series ids count per person, so Ana's and Carla's daily series share one.
// Carla's band clicked, then Tab selects Ana's occurrence and Delete, answered
// "the whole series", deletes Ana's series, not Carla's.
TEST_F(ResourceViewsTest, DeletingTheSeriesOfAnOccurrenceDeletesItsPersonsSeries)
{
    ::SetWindowPos(m_parent, nullptr, 0, 0, 720, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    auto& ctrl = Make(2, VIZO_PLANNER_TYPE_SCHEDULE);
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 17;
    ctrl.m_TimeDelta = 0;
    auto& v = Schedule();
    v.SetShownHours(8, 17);
    v.SetTimeDelta(0);
    for (UINT r : {1u, 2u}) {
        CVizoAppointment* pMaster =
            MakeMaster(MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 11), r == 1 ? L"Ana" : L"Carla");
        pMaster->SetResourceID(r);
        ASSERT_TRUE(ctrl.AddAppointment(pMaster, TRUE, FALSE));
        ASSERT_EQ(pMaster->GetRecurrenceID(), 1u);
    }
    Show(Dt(2021, 3, 10), Dt(2021, 3, 10, 23, 59, 59));
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
        if (msg == VIZOMSG_VIZO_PLANNER_REMOVE_APPOINTMENT) {
            result = 1;
            return true;
        }
        // The host's Delete key.
        if (msg == VIZOMSG_VIZO_PLANNER_KEYDOWN && wParam == VK_DELETE)
            ctrl.RemoveSelectedAppointments();
        return false;
    };
    const CRect slot = v.GetDayRect(Dt(2021, 3, 10, 14));
    CPoint pt(slot.left + 4, v.m_arResources[1].m_arRects[0].top + 4 - v.m_nVertScrollPos);
    ctrl.ClientToScreen(&pt);
    Wait(::GetDoubleClickTime() * 2);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    PlatformPumpMessages();
    ASSERT_EQ(ctrl.GetCurrentResourceID(), 2u);
    ctrl.SetFocus();
    for (UINT vk : {VK_TAB, VK_DELETE}) {
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        PlatformPumpMessages();
        if (vk == VK_TAB) {
            ASSERT_EQ(ctrl.GetSelectedAppointmentsCount(), 1);
            ASSERT_EQ(std::wstring(ctrl.GetFirstSelected()->GetDescription()), L"Ana");
        }
    }
    ASSERT_EQ(ctrl.GetQueryedAppointmentsCount(), 1);
    EXPECT_EQ(std::wstring(ctrl.GetQueryedAppointments()[0]->GetDescription()), L"Carla");
    auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(ctrl.GetStorage());
    EXPECT_TRUE(pStorage->GetResourceStorage(1)->IsEmpty());
    EXPECT_NE(pStorage->GetResourceStorage(2)->GetRecurrence(1), nullptr);
    EXPECT_TRUE(ctrl.CheckInvariants());
}

} // namespace resource_views_test
