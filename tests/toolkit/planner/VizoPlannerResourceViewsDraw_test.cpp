// The multi-resource and schedule views painted on the headless back end,
// on a fixed clock (Wednesday 10 March 2021, noon) and en_US: three
// resources in a day, five resources over three days, each against
// reference PNGs in the default, Office XP and Office 2016 looks; then the
// schedule's bars, duration marks, timer, selection band, one resource's
// scrolling, the owner's colour hook and the day-wide time scale.
// LUMBR_REBASELINE=1 (rebaseline-planner.sh) rewrites the references on
// purpose; look at every changed image before committing.
#include "../../support/PinnedClock.h"
#include "../../support/PngFiles.h"
#include "../../support/ScreenPixels.h"
#include "../controls/gallery/RangeControlsFixture.h"
#include "PlannerPinnedFixture.h"
#include "PlannerTestSupport.h"

#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentStorage.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerScheduleLayout.h"
#include "VizoPlannerView.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace resource_views_draw_test {

// Room for text antialiasing, none for a moved bar.
constexpr int kResourceDrawTolerance = 12;

enum class ResourceLook { Default, OfficeXP, Office2016 };

class CPersonInfo : public CVizoAppointmentBaseResourceInfo {
public:
    CPersonInfo(const CString& name, int h1, int h2) : m_name(name), m_h1(h1), m_h2(h2) {}
    CString GetDescription() const override { return m_name; }
    COleDateTime GetWorkStart() const override { return COleDateTime(1899, 12, 30, m_h1, 0, 0); }
    COleDateTime GetWorkEnd() const override { return COleDateTime(1899, 12, 30, m_h2, 0, 0); }
    CString m_name;
    int m_h1, m_h2;
};

// A control whose owner answers the custom-colour question through a hook.
class CColourHookCtrl : public CVizoPlannerManagerCtrl {
public:
    using CVizoPlannerManagerCtrl::CVizoPlannerManagerCtrl;
    int QueryCustomColors(UINT_PTR nResourceID, const COleDateTime& dtStart, const COleDateTime& dtEnd,
                          VIZO_PLANNER_CUSTOM_COLORS* pColors) override
    {
        return m_hook ? m_hook(dtStart, dtEnd)
                      : CVizoPlannerManagerCtrl::QueryCustomColors(nResourceID, dtStart, dtEnd, pColors);
    }
    std::function<int(const COleDateTime&, const COleDateTime&)> m_hook;
};

class ResourceViewsDrawTest : public PlannerPinnedTest {
protected:
    void TearDown() override
    {
        m_ctrl.reset();
        PlannerPinnedTest::TearDown();
    }
    static void UseLook(ResourceLook look)
    {
        switch (look) {
        case ResourceLook::Default: CVizoVisualManager::SetActiveClass(nullptr); break;
        case ResourceLook::OfficeXP: CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP)); break;
        case ResourceLook::Office2016:
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
            break;
        }
    }
    // A control over n people with their own working days, showing days
    // from 10 March 2021 in a view type.
    CVizoPlannerManagerCtrl& Make(int cx, int cy, int nPeople, int type, int nDays)
    {
        ::SetWindowPos(m_parent, nullptr, 0, 0, cx + 20, cy + 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_ctrl = std::make_unique<CColourHookCtrl>(RUNTIME_CLASS(CVizoAppointmentMultiStorage));
        EXPECT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), Parent(), 7));
        static const wchar_t* const kNames[] = {L"Ann", L"Bob", L"Chris", L"Dana", L"Eve"};
        auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(m_ctrl->GetStorage());
        for (int i = 0; i < nPeople; i++)
            pStorage->AddResource(static_cast<UINT>(i + 1), new CVizoAppointmentStorage,
                                  new CPersonInfo(kNames[i % 5], 8 + i % 3, 16 + i % 3), TRUE);
        // These views show every resource: the storage answers for all.
        pStorage->SetCurrentResourceID(0);
        const COleDateTime first = Dt(2021, 3, 10), last = Dt(2021, 3, 9 + nDays, 23, 59, 59);
        m_ctrl->SetDate(first, FALSE);
        m_ctrl->SetType(type, FALSE);
        m_ctrl->SetDateInterval(first, last, FALSE);
        CVizoPlannerView* pView = m_ctrl->GetCurrentView();
        pView->OnActivate(m_ctrl.get(), nullptr);
        pView->SetDateInterval(first, last);
        return *m_ctrl;
    }
    void Add(UINT nResource, const COleDateTime& s, const COleDateTime& f, const wchar_t* text, COLORREF back,
             COLORREF duration = 0xFF000000u, BOOL bAllDay = FALSE)
    {
        auto* p = new CVizoAppointment(s, f, text, back, 0xFF000000u, duration);
        p->SetResourceID(nResource);
        if (bAllDay)
            p->SetAllDay(TRUE);
        EXPECT_TRUE(m_ctrl->AddAppointment(p, TRUE, FALSE));
    }
    void Relayout()
    {
        m_ctrl->QueryAppointments();
        m_ctrl->GetCurrentView()->AdjustLayout(FALSE);
    }
    std::vector<std::uint32_t> Pixels()
    {
        m_ctrl->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PlatformPumpMessages();
        CRect rect;
        m_ctrl->GetWindowRect(rect);
        m_rectScreen = rect;
        return ComposedScreenPixels(rect);
    }
    CPoint Screen(CPoint pt) const
    {
        m_ctrl->ClientToScreen(&pt);
        return pt;
    }
    std::uint32_t At(const std::vector<std::uint32_t>& px, int x, int y) const
    {
        return px[static_cast<size_t>(y) * m_rectScreen.Width() + x] & 0xFFFFFFu;
    }

    std::unique_ptr<CVizoPlannerManagerCtrl> m_ctrl;
    CRect m_rectScreen;
};

struct ResourceDrawCase {
    const char* name;
    ResourceLook look;
    bool schedule;
};

class ResourceViewsPlannerDrawGolden : public ResourceViewsDrawTest,
                                       public ::testing::WithParamInterface<ResourceDrawCase> {};

TEST_P(ResourceViewsPlannerDrawGolden, TheViewMatchesItsReference)
{
    const ResourceDrawCase& c = GetParam();
    UseLook(c.look);
    if (c.schedule) {
        auto& ctrl = Make(900, 420, 5, VIZO_PLANNER_TYPE_SCHEDULE, 3);
        ctrl.m_dblFirstViewHour = 8;
        ctrl.m_dblLastViewHour = 17;
        ctrl.m_TimeDelta = 1;
        auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
        v.SetShownHours(8, 17);
        v.SetTimeDelta(1);
        // The look's bars with the gradient on.
        ctrl.m_bDefaultDrawFlags = FALSE;
        ctrl.m_dwDrawFlags = CVizoVisualManager::GetActive()->GetPlannerDrawFlags() | 0x1;
        Add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 11), L"Design review", RGB(255, 236, 190), RGB(70, 130, 200));
        // A daily series: its bars carry the series icon.
        auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 10, 12);
        CVizoAppointment* pSeries = MakeMaster(rule, L"Standup");
        pSeries->SetBackgroundColor(RGB(210, 235, 210));
        pSeries->SetResourceID(1);
        EXPECT_TRUE(ctrl.AddAppointment(pSeries, TRUE, FALSE));
        Add(2, Dt(2021, 3, 10, 8, 30), Dt(2021, 3, 10, 9, 30), L"Call", RGB(220, 220, 250), RGB(200, 60, 60));
        Add(3, Dt(2021, 3, 10), Dt(2021, 3, 11), L"Away", RGB(250, 210, 210), 0xFF000000u, TRUE);
        // A series moved to another person, beside that person's own appointment.
        CVizoAppointment* pMoved = MakeMaster(MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 11, 12), L"Sync");
        pMoved->SetResourceID(1);
        EXPECT_TRUE(ctrl.AddAppointment(pMoved, TRUE, FALSE));
        pMoved->SetResourceID(3);
        EXPECT_TRUE(ctrl.GetStorage()->Update(pMoved, COleDateTime(), TRUE));
        Add(3, Dt(2021, 3, 10, 14), Dt(2021, 3, 10, 15, 30), L"Design review", RGB(255, 236, 190));
        Add(4, Dt(2021, 3, 10, 16), Dt(2021, 3, 11, 9), L"Night shift", RGB(200, 230, 250));
        Add(5, Dt(2021, 3, 10, 13), Dt(2021, 3, 10, 13, 1), L"Ping", RGB(230, 230, 200));
        v.SetCurrentResourceID(2, FALSE, FALSE);
        v.SetSelection(Dt(2021, 3, 10, 14), Dt(2021, 3, 10, 15, 29, 59), FALSE);
    } else {
        auto& ctrl = Make(640, 480, 3, VIZO_PLANNER_TYPE_MULTI, 1);
        ctrl.m_dblFirstViewHour = 7;
        ctrl.m_dblLastViewHour = 18;
        auto& v = *static_cast<CVizoPlannerViewMulti*>(ctrl.GetCurrentView());
        v.SetShownHours(7, 18);
        Add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 11), L"Design review", RGB(255, 236, 190), RGB(70, 130, 200));
        Add(1, Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 12), L"Standup", RGB(210, 235, 210));
        Add(2, Dt(2021, 3, 10), Dt(2021, 3, 10), L"Holiday", RGB(250, 210, 210), RGB(200, 60, 60), TRUE);
        Add(3, Dt(2021, 3, 10, 13), Dt(2021, 3, 10, 14), L"Lunch", RGB(220, 220, 250));
        v.SetCurrentResourceID(2, FALSE, FALSE);
        v.SetSelection(Dt(2021, 3, 10, 15), Dt(2021, 3, 10, 15, 59, 59), FALSE);
    }
    Relayout();
    if (c.schedule) {
        // The first "Design review" selected: its frame.
        for (INT_PTR i = 0; i < m_ctrl->m_arQueryApps.GetSize(); i++)
            if (m_ctrl->m_arQueryApps[i]->GetResourceID() == 1 &&
                m_ctrl->m_arQueryApps[i]->GetDescription() == L"Design review")
                m_ctrl->SelectAppointment(m_ctrl->m_arQueryApps[i], TRUE, FALSE);
        ASSERT_EQ(m_ctrl->GetSelectedAppointmentsCount(), 1);
        EXPECT_TRUE(m_ctrl->CheckInvariants());
    }
    const std::vector<std::uint32_t> px = Pixels();
    MatchOrRebaseline(LUMBR_TEST_DIR, c.name, m_rectScreen.Width(), m_rectScreen.Height(), px,
                      kResourceDrawTolerance, " (rebaseline-planner.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ResourceViewsPlannerDrawGolden,
    ::testing::Values(ResourceDrawCase{"planner_multi_default", ResourceLook::Default, false},
                      ResourceDrawCase{"planner_multi_officexp", ResourceLook::OfficeXP, false},
                      ResourceDrawCase{"planner_multi_office2016", ResourceLook::Office2016, false},
                      ResourceDrawCase{"planner_schedule_default", ResourceLook::Default, true},
                      ResourceDrawCase{"planner_schedule_officexp", ResourceLook::OfficeXP, true},
                      ResourceDrawCase{"planner_schedule_office2016", ResourceLook::Office2016, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A short bar keeps at least half of its width on the time axis, a
// one-minute bar widened to the minimum shows its colour, and bars over
// whole days or past midnight are drawn like the others.
TEST_F(ResourceViewsDrawTest, ScheduleBarsShowWhateverTheirLength)
{
    auto& ctrl = Make(900, 420, 1, VIZO_PLANNER_TYPE_SCHEDULE, 1);
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 17;
    ctrl.m_TimeDelta = 0; // 60 minutes
    auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
    v.SetShownHours(8, 17);
    v.SetTimeDelta(0);
    constexpr COLORREF kQuarter = RGB(250, 0, 250), kMinute = RGB(0, 250, 250);
    Add(1, Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 10, 15), L"", kQuarter);
    Add(1, Dt(2021, 3, 10, 13), Dt(2021, 3, 10, 13, 1), L"", kMinute);
    constexpr COLORREF kAllDay = RGB(250, 250, 0), kNight = RGB(0, 0, 250);
    Add(1, Dt(2021, 3, 10), Dt(2021, 3, 11), L"", kAllDay, 0xFF000000u, TRUE);
    Add(1, Dt(2021, 3, 10, 12), Dt(2021, 3, 11, 9), L"", kNight);
    Relayout();
    const std::vector<std::uint32_t> px = Pixels();
    for (COLORREF clr : {kQuarter, kMinute, kAllDay, kNight}) {
        const CVizoAppointment* pApp = nullptr;
        for (INT_PTR i = 0; i < ctrl.m_arQueryApps.GetSize(); i++)
            if (ctrl.m_arQueryApps[i]->GetBackgroundColor() == clr)
                pApp = ctrl.m_arQueryApps[i];
        ASSERT_NE(pApp, nullptr);
        CRect r = pApp->m_rectDraw;
        ASSERT_TRUE(pApp->m_bVisibleDraw);
        r.right = std::min(r.right, v.m_rectApps.right); // what the client shows
        const std::uint32_t rgb = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        int filled = 0;
        for (int x = r.left; x < r.right; x++)
            filled += At(px, x, r.top + r.Height() / 2) == rgb;
        SCOPED_TRACE(r.Width());
        EXPECT_GE(filled, 1);
        // Less a one-pixel frame on each side.
        EXPECT_GE(filled, r.Width() / 2 - 2);
    }
}

// The time bar marks the span of each bar whose appointment has a duration
// colour, and only those.
TEST_F(ResourceViewsDrawTest, ScheduleMarksOnlyAppointmentsWithADurationColour)
{
    auto& ctrl = Make(900, 420, 1, VIZO_PLANNER_TYPE_SCHEDULE, 1);
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 17;
    auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
    v.SetShownHours(8, 17);
    constexpr COLORREF kMark = RGB(200, 30, 160);
    Add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"marked", RGB(230, 230, 230), kMark);
    Add(1, Dt(2021, 3, 10, 11), Dt(2021, 3, 10, 12), L"plain", RGB(230, 230, 230));
    Relayout();
    const std::vector<std::uint32_t> px = Pixels();
    int top = 0, bottom = 0;
    CVizoPlannerScheduleLayout::DurationMarkSpan(v.m_rectTimeBar, v.m_nRowHeight, top, bottom);
    ASSERT_LT(top, bottom);
    const std::uint32_t rgb = (GetRValue(kMark) << 16) | (GetGValue(kMark) << 8) | GetBValue(kMark);
    auto marked = [&](const wchar_t* text) {
        for (INT_PTR i = 0; i < ctrl.m_arQueryApps.GetSize(); i++)
            if (ctrl.m_arQueryApps[i]->GetDescription() == text) {
                const CRect& r = ctrl.m_arQueryApps[i]->m_rectDraw;
                int n = 0;
                for (int x = r.left; x < r.right; x++)
                    n += At(px, x, (top + bottom) / 2) == rgb;
                return n;
            }
        return -1;
    };
    EXPECT_GT(marked(L"marked"), 0);
    EXPECT_EQ(marked(L"plain"), 0);
}

// The schedule's current-time tick while today is shown keeps its timer;
// once the shown days leave today, the next tick stops it.
TEST_F(ResourceViewsDrawTest, ScheduleTimerTickOutsideTheShownDaysStopsTheTimer)
{
    auto& ctrl = Make(900, 420, 1, VIZO_PLANNER_TYPE_SCHEDULE, 1);
    auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
    Relayout();
    Pixels();
    ASSERT_TRUE(v.IsCurrentTimeVisible());
    EXPECT_TRUE(v.OnTimer(VIZO_PLANNER_TIMER_CURRENT_TIME));
    EXPECT_EQ(v.m_nCurrentTimeTimer, VIZO_PLANNER_TIMER_CURRENT_TIME);
    const COleDateTime later = Dt(2021, 3, 12), laterEnd = Dt(2021, 3, 12, 23, 59, 59);
    ctrl.SetDateInterval(later, laterEnd, FALSE);
    v.SetDateInterval(later, laterEnd);
    Relayout();
    EXPECT_FALSE(v.IsCurrentTimeVisible());
    EXPECT_TRUE(v.OnTimer(VIZO_PLANNER_TIMER_CURRENT_TIME));
    EXPECT_EQ(v.m_nCurrentTimeTimer, 0u);
}

// The selected slots show in the current resource's band only, and move
// with it.
TEST_F(ResourceViewsDrawTest, ScheduleSelectionShowsInTheCurrentBand)
{
    auto& ctrl = Make(900, 420, 3, VIZO_PLANNER_TYPE_SCHEDULE, 1);
    auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
    v.SetSelection(Dt(2021, 3, 10, 0), Dt(2021, 3, 10, 0, 59, 59), FALSE);
    v.SetCurrentResourceID(2, FALSE, FALSE);
    Relayout();
    const COLORREF sel = CVizoVisualManager::GetActive()->GetPlannerSelectionColor(&v);
    const std::uint32_t kSel = (GetRValue(sel) << 16) | (GetGValue(sel) << 8) | GetBValue(sel);
    auto centreOfBand = [&](int j) {
        const CRect slot = v.GetDayRect(Dt(2021, 3, 10, 0));
        const CRect& band = v.m_arResources[static_cast<size_t>(j)].m_arRects[0];
        return CPoint(slot.CenterPoint().x, band.top + band.Height() / 2);
    };
    std::vector<std::uint32_t> px = Pixels();
    EXPECT_NE(At(px, centreOfBand(0).x, centreOfBand(0).y), kSel);
    EXPECT_EQ(At(px, centreOfBand(1).x, centreOfBand(1).y), kSel);
    EXPECT_NE(At(px, centreOfBand(2).x, centreOfBand(2).y), kSel);
    v.SetCurrentResourceID(3, FALSE, FALSE);
    px = Pixels();
    EXPECT_NE(At(px, centreOfBand(1).x, centreOfBand(1).y), kSel);
    EXPECT_EQ(At(px, centreOfBand(2).x, centreOfBand(2).y), kSel);
}

// One resource: the wheel turned over the view scrolls the stacked bars, while
// the slot grid and the resource's caption stay where they were.
TEST_F(ResourceViewsDrawTest, ScheduleWithOneResourceScrollsTheBarsNotTheGrid)
{
    auto& ctrl = Make(900, 300, 1, VIZO_PLANNER_TYPE_SCHEDULE, 1);
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 17;
    auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
    v.SetShownHours(8, 17);
    for (int i = 0; i < 14; i++)
        Add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 11), L"meeting", RGB(40 + 15 * i, 90, 200 - 10 * i));
    Relayout();
    Relayout(); // the range follows the placement before
    ASSERT_GT(v.m_nVertScrollTotal, v.m_nVertScrollPage) << "the bars need more than the band";
    std::vector<std::uint32_t> before = Pixels();
    std::vector<CRect> icons = v.m_DownRects;
    const CVizoAppointment* pFirst = ctrl.m_arQueryApps[0];
    const CRect bar0 = pFirst->m_rectDraw;
    const CPoint centre = Screen(v.m_rectApps.CenterPoint());
    PlatformTestWheel(centre.x, centre.y, -120);
    PlatformPumpMessages();
    ASSERT_GT(v.m_nVertScrollPos, 0);
    std::vector<std::uint32_t> after = Pixels();
    EXPECT_EQ(pFirst->m_rectDraw.top, bar0.top - v.m_nVertScrollPos) << "the bars move up";
    // The caption column and a free stretch of the grid (15:00 on) are the same.
    const CRect caption = v.m_rectResources;
    const CRect free(v.GetDayRect(Dt(2021, 3, 10, 15)).left, v.m_rectApps.top, v.m_rectApps.right, v.m_rectApps.bottom);
    // The up and down icons for the bars out of view are the one change there.
    EXPECT_FALSE(v.m_UpRects.empty());
    icons.insert(icons.end(), v.m_UpRects.begin(), v.m_UpRects.end());
    icons.insert(icons.end(), v.m_DownRects.begin(), v.m_DownRects.end());
    auto icon = [&](int x, int y) {
        for (const CRect& r : icons)
            if (r.PtInRect(CPoint(x, y)))
                return true;
        return false;
    };
    for (const CRect& r : {caption, free}) {
        int differ = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                differ += At(before, x, y) != At(after, x, y) && !icon(x, y);
        EXPECT_EQ(differ, 0) << r.left << "," << r.top;
    }
    // Where the first bar was, something else shows now.
    EXPECT_NE(At(before, bar0.CenterPoint().x, bar0.CenterPoint().y),
              At(after, bar0.CenterPoint().x, bar0.CenterPoint().y));
}

// The owner's colour hook decides working slots: 1 paints a weekday as not
// working, 3 paints a Saturday's working hours as working ones; 0 leaves it
// to the hours and the weekend.
TEST_F(ResourceViewsDrawTest, ScheduleColourHookAnswersDecideWorkingSlots)
{
    auto& ctrl = static_cast<CColourHookCtrl&>(Make(900, 300, 1, VIZO_PLANNER_TYPE_SCHEDULE, 4));
    ctrl.m_dblFirstViewHour = 8;
    ctrl.m_dblLastViewHour = 17;
    auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
    v.SetShownHours(8, 17);
    Relayout();
    struct Case {
        int nDay;     // of March: 10 Wednesday, 13 Saturday
        int nAnswer;  // for that whole day; other days 0
        bool bWorking; // how 10:00 looks
    } const cases[] = {{10, 0, true}, {10, 1, false}, {13, 0, false}, {13, 3, true}, {13, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDay * 10 + c.nAnswer);
        ctrl.m_hook = [&](const COleDateTime& s, const COleDateTime&) { return s.GetDay() == c.nDay ? c.nAnswer : 0; };
        // The day scrolled into view.
        v.OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(0, v.GetDayRect(Dt(2021, 3, c.nDay, 8)).left +
                                                                         v.m_nHorzScrollPos - v.m_rectApps.left)),
                    nullptr);
        const std::vector<std::uint32_t> px = Pixels();
        // A slot's look: two neighbouring pixels (a look may fill with a dither).
        auto look = [&](int h) {
            const CRect r = v.GetDayRect(Dt(2021, 3, c.nDay, h));
            EXPECT_TRUE(v.m_rectApps.PtInRect(r.CenterPoint())) << h;
            const CPoint m = r.CenterPoint();
            const std::uint64_t a = At(px, m.x, m.y), b = At(px, m.x + 1, m.y);
            return std::max(a, b) << 32 | std::min(a, b);
        };
        const std::uint64_t work = look(10), off = look(17);
        if (c.nAnswer == 2 || c.nAnswer == 1)
            EXPECT_EQ(work, off) << "the whole day alike";
        else
            EXPECT_EQ(work != off, c.bWorking);
        ctrl.m_hook = nullptr;
    }
}

// A day-wide time scale: no minor ticks and no hour lines inside a day,
// labels only at the day's first and last hours; the hourly scale has both.
TEST_F(ResourceViewsDrawTest, ScheduleDayWideScaleDrawsNothingInsideTheDay)
{
    for (const BOOL bDay : {FALSE, TRUE}) {
        SCOPED_TRACE(bDay);
        auto& ctrl = Make(900, 300, 1, VIZO_PLANNER_TYPE_SCHEDULE, 2);
        ctrl.m_dblFirstViewHour = 8;
        ctrl.m_dblLastViewHour = 17;
        ctrl.m_bScheduleTimeDeltaDay = bDay;
        auto& v = *static_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
        v.SetShownHours(8, 17);
        Relayout();
        const std::vector<std::uint32_t> px = Pixels();
        // Thursday (no current-time marker), its working hours 10:00 to 16:00.
        const CRect from = v.GetDayRect(Dt(2021, 3, 11, 10)), to = v.GetDayRect(Dt(2021, 3, 11, 15));
        const int left = std::max(from.left, v.m_rectApps.left) + 1;
        const int right = std::min(to.right, v.m_rectApps.right) - 1;
        ASSERT_LT(left + 20, right) << "the middle of the day is on screen";
        int lines = 0;
        // Columns two apart (a look may fill with a dither) match unless a
        // line or a text lies between.
        for (int x = left + 2; x < right; x++) {
            bool same = true;
            for (int y = v.m_rectTimeBar.top; y < v.m_rectApps.bottom && same; y++)
                same = At(px, x, y) == At(px, x - 2, y);
            lines += !same;
        }
        if (bDay)
            EXPECT_EQ(lines, 0);
        else
            EXPECT_GT(lines, 6);
    }
}

} // namespace resource_views_draw_test
