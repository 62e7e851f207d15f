// The month and week views in a planner control on the headless back end:
// the dates they show, scrolling by weeks, keys, compressed weekends, hit
// codes, the "more" icon, bad input, and reference renders of the month
// (week bar styles 1 and 2) and the week in three looks, on a fixed clock
// (Wednesday 12 March 2025, noon).
#include "../../support/PinnedClock.h"
#include "../../support/PngFiles.h"
#include "../controls/gallery/RangeControlsFixture.h"
#include "PlannerTestSupport.h"

#include "BackBuffer.h"
#include "SystemTime.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerMonthLayout.h"
#include "VizoPlannerView.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"
#include "WindowSystem.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Sets the class-wide first day of week a control reads (0 = Sunday).
class CMonthTestCtrl : public CVizoPlannerManagerCtrl {
public:
    static void SetFirstDay(int nDay) { m_nFirstDayOfWeek = nDay + 1; }
};

std::string MonthViewDate(const COleDateTime& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
    return buf;
}

class PlannerMonthViewTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        PinWallClockAt(2025, 3, 12, 12);
        PlatformSetUserLocaleName("en_US.UTF-8");
    }
    void TearDown() override
    {
        m_ctrl.reset();
        m_apps.clear();
        CMonthTestCtrl::SetFirstDay(0);
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        RangeControlsTest::TearDown();
    }
    // A control of the given client size showing type on 12 March 2025;
    // nFirstDay -1 keeps the locale's.
    template <class TView>
    TView& Show(int type, int nFirstDay = -1, CSize size = CSize(700, 500), DWORD dwFlags = 0)
    {
        m_ctrl = std::make_unique<CVizoPlannerManagerCtrl>();
        if (nFirstDay >= 0)
            CMonthTestCtrl::SetFirstDay(nFirstDay);
        EXPECT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), size), Parent(), 7));
        m_ctrl->m_bDefaultDrawFlags = FALSE;
        m_ctrl->m_dwDrawFlags = dwFlags;
        m_ctrl->m_szImage = CSize(10, 8);
        auto* pView = static_cast<TView*>(m_ctrl->GetView(type));
        pView->m_Date = Dt(2025, 3, 12);
        m_ctrl->SetType(type, FALSE);
        // A control that does not activate its views yet: by hand.
        if (!pView->IsActive()) {
            m_ctrl->m_pCurrentView = pView;
            pView->OnActivate(m_ctrl.get(), nullptr);
        }
        return *pView;
    }
    // Appointments the test owns, shown by the control as its query result.
    CVizoAppointment* Add(const COleDateTime& s, const COleDateTime& f, const wchar_t* text, BOOL bAllDay = FALSE)
    {
        m_apps.push_back(std::make_unique<CVizoAppointment>(s, f, text));
        m_apps.back()->SetAllDay(bAllDay);
        m_ctrl->m_arQueryApps.Add(m_apps.back().get());
        return m_apps.back().get();
    }
    std::vector<std::uint32_t> Capture(const CRect& rect)
    {
        m_ctrl->Invalidate();
        m_ctrl->UpdateWindow();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(m_ctrl->GetSafeHwnd(), img));
        std::vector<std::uint32_t> pixels;
        for (int y = rect.top; y < rect.bottom && y < img.Height(); ++y)
            for (int x = rect.left; x < rect.right && x < img.Width(); ++x)
                pixels.push_back(img.GetPixel(x, y) | 0xFF000000u);
        return pixels;
    }

    std::unique_ptr<CVizoPlannerManagerCtrl> m_ctrl;
    std::vector<std::unique_ptr<CVizoAppointment>> m_apps;
};

} // namespace

TEST_F(PlannerMonthViewTest, MonthOpensOnTheWeekOfTheFirstAndTakesIntervals)
{
    // Sunday first, compressed (the defaults): the grid starts on a Monday, 6 columns.
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH);
    EXPECT_EQ(MonthViewDate(v.m_DateStart), "2025-02-24");
    EXPECT_EQ(v.GetViewDuration(), 35);
    ASSERT_EQ(v.m_ViewRects.size(), 35u);
    EXPECT_EQ(v.m_ViewRects[5].left, v.m_ViewRects[6].left); // Sat/Sun share a column
    EXPECT_EQ(v.m_ViewRects[6].top, v.m_ViewRects[5].bottom + 1);
    EXPECT_EQ(v.m_SelStart, Dt(2025, 3, 12));
    EXPECT_EQ(v.m_SelEnd, Dt(2025, 3, 12, 23, 59, 59));
    CString name;
    v.GetAccName(name);
    EXPECT_EQ(name, CString(L"Month View"));

    const struct {
        COleDateTime s, e;
        int days;
    } cases[] = {{Dt(2025, 3, 1), Dt(2025, 3, 28), 28}, {Dt(2025, 3, 1), Dt(2025, 3, 29), 28},
                 {Dt(2025, 3, 3), Dt(2025, 3, 4), 14},  {Dt(2025, 3, 1), Dt(2025, 6, 9), 42},
                 {Dt(2025, 3, 9), Dt(2025, 3, 1), 14},  {Dt(2025, 3, 5), Dt(2025, 3, 5), 14}};
    for (const auto& c : cases) {
        v.SetDateInterval(c.s, c.e);
        EXPECT_EQ(v.GetViewDuration(), c.days) << MonthViewDate(c.s);
        EXPECT_EQ(static_cast<int>(v.m_ViewRects.size()), c.days);
        EXPECT_EQ(v.m_DateStart.GetDayOfWeek(), 2); // Monday
        EXPECT_FALSE(v.m_Date < v.m_DateStart || v.m_Date > v.m_DateEnd);
    }
    // Bad dates change nothing.
    const COleDateTime start = v.m_DateStart;
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    v.SetDateInterval(invalid, Dt(2025, 3, 1));
    v.SetDate(invalid);
    EXPECT_EQ(v.m_DateStart, start);
    // A date outside the grid opens it on its own week.
    v.SetDate(Dt(2025, 8, 20));
    EXPECT_EQ(MonthViewDate(v.m_DateStart), "2025-08-18");
    EXPECT_EQ(v.m_Date, Dt(2025, 8, 20));
}

TEST_F(PlannerMonthViewTest, ScrollingMovesEveryDateByWeeks)
{
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH);
    EXPECT_EQ(v.m_nVertScrollTotal, 250);
    EXPECT_EQ(v.m_nVertScrollPage, 5);
    struct {
        UINT nSBCode;
        int days;
    } steps[] = {{SB_LINEDOWN, 7}, {SB_LINEUP, -7}, {SB_PAGEDOWN, 35}, {SB_PAGEUP, -35}};
    for (const auto& s : steps) {
        const COleDateTime d = v.m_Date, ds = v.m_DateStart, de = v.m_DateEnd, ss = v.m_SelStart, se = v.m_SelEnd;
        ASSERT_TRUE(v.OnVScroll(s.nSBCode, 0, nullptr));
        const COleDateTimeSpan span(static_cast<double>(s.days));
        EXPECT_EQ(v.m_Date, d + span);
        EXPECT_EQ(v.m_DateStart, ds + span);
        EXPECT_EQ(v.m_DateEnd, de + span);
        EXPECT_EQ(v.m_SelStart, ss + span);
        EXPECT_EQ(v.m_SelEnd, se + span);
    }
    EXPECT_FALSE(v.OnVScroll(SB_ENDSCROLL, 0, nullptr));
    EXPECT_FALSE(v.OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(v.m_nVertScrollPos), nullptr));
    EXPECT_FALSE(v.OnScroll(0x0101, 0, TRUE));

    // Page Down by key: 35 days, the date alone selected.
    const COleDateTime d = v.m_Date;
    EXPECT_TRUE(v.OnKeyDown(VK_NEXT, 1, 0));
    EXPECT_EQ(v.m_Date, d + COleDateTimeSpan(35.0));
    EXPECT_EQ(v.m_SelStart, v.m_Date);

    // Near the last year a date can hold the grid stops rather than overflow.
    v.SetDate(Dt(9999, 12, 1));
    EXPECT_LE(v.m_DateEnd, Dt(9999, 12, 31, 23, 59, 59));
    const COleDateTime last = v.m_DateStart;
    EXPECT_FALSE(v.OnVScroll(SB_BOTTOM, 0, nullptr));
    EXPECT_EQ(v.m_DateStart, last);
}

TEST_F(PlannerMonthViewTest, MonthKeys)
{
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH);
    // Wednesday 12 March; the grid runs 24 February .. 30 March.
    struct {
        UINT nChar;
        COleDateTime date;
        COleDateTime gridStart;
    } keys[] = {
        {VK_RIGHT, Dt(2025, 3, 13), Dt(2025, 2, 24)}, {VK_DOWN, Dt(2025, 3, 20), Dt(2025, 2, 24)},
        {VK_HOME, Dt(2025, 3, 17), Dt(2025, 2, 24)},  {VK_END, Dt(2025, 3, 23), Dt(2025, 2, 24)},
        {VK_DOWN, Dt(2025, 3, 30), Dt(2025, 2, 24)},  {VK_DOWN, Dt(2025, 4, 6), Dt(2025, 3, 3)},
        {VK_UP, Dt(2025, 3, 30), Dt(2025, 3, 3)},
    };
    for (const auto& k : keys) {
        EXPECT_TRUE(v.OnKeyDown(k.nChar, 1, 0));
        EXPECT_EQ(MonthViewDate(v.m_Date), MonthViewDate(k.date)) << k.nChar;
        EXPECT_EQ(MonthViewDate(v.m_SelStart), MonthViewDate(k.date));
        EXPECT_EQ(MonthViewDate(v.m_DateStart), MonthViewDate(k.gridStart));
    }
    EXPECT_FALSE(v.OnKeyDown('A', 1, 0));
    // A captured appointment: any key cancels the capture.
    CVizoAppointment app(Dt(2025, 3, 12, 9), Dt(2025, 3, 12, 10), L"c");
    v.m_pCapturedApp = &app;
    EXPECT_TRUE(v.OnKeyDown('A', 1, 0));
    v.m_pCapturedApp = nullptr;
}

TEST_F(PlannerMonthViewTest, CompressingTheWeekend)
{
    // Monday first: toggling keeps the dates and only relays out.
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH, 1);
    const COleDateTime start = v.m_DateStart;
    v.SetCompressWeekend(FALSE);
    EXPECT_EQ(v.m_DateStart, start);
    EXPECT_EQ(v.m_ViewRects[6].top, v.m_ViewRects[5].top); // seven columns
    EXPECT_GT(v.m_ViewRects[6].left, v.m_ViewRects[5].left);
    v.SetCompressWeekend(TRUE);
    EXPECT_EQ(v.m_DateStart, start);

    // Sunday first: uncompressed weeks start on Sunday.
    auto& w = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH, 0);
    w.SetCompressWeekend(FALSE);
    EXPECT_EQ(w.m_DateStart.GetDayOfWeek(), 1);
    w.SetCompressWeekend(TRUE);
    EXPECT_EQ(w.m_DateStart.GetDayOfWeek(), 2);
    w.SetCompressWeekend(FALSE); // leave the class's default for the next view
}

TEST_F(PlannerMonthViewTest, MonthHitCodesAndTheMoreIcon)
{
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH, -1, CSize(700, 500), VIZO_PLANNER_DRAWFLAG_WEEK_BAR);
    ASSERT_GT(v.m_nWeekBarWidth, 0);
    ASSERT_EQ(v.m_arWeekBarRects.size(), 5u);
    const CRect& cell = v.m_ViewRects[8];
    const CRect& bar = v.m_arWeekBarRects[1];
    const struct {
        CPoint pt;
        int hit;
    } cases[] = {
        {CPoint(v.m_rectApps.left + 5, 2), VIZO_PLANNER_HITTEST_HEADER},
        {CPoint(bar.left + 2, bar.top + 5), VIZO_PLANNER_HITTEST_WEEK_CAPTION},
        {CPoint(2, v.m_rectApps.top + 2), VIZO_PLANNER_HITTEST_WEEKBAR},
        {CPoint(cell.left + 5, cell.top + 2), VIZO_PLANNER_HITTEST_DAY_CAPTION},
        {CPoint(cell.left + 5, cell.bottom - 2), VIZO_PLANNER_HITTEST_CLIENT},
        {CPoint(2000, 2000), VIZO_PLANNER_HITTEST_NOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(v.HitTestArea(c.pt), c.hit) << c.pt.x << ',' << c.pt.y;
    EXPECT_EQ(v.GetWeekFromPoint(CPoint(bar.left + 2, bar.top + 5)), 1);
    EXPECT_EQ(v.GetWeekFromPoint(CPoint(cell.left + 5, cell.top + 5)), -1);
    EXPECT_EQ(MonthViewDate(v.GetDateFromPoint(CPoint(cell.left + 5, cell.top + 5))), "2025-03-04");
    EXPECT_EQ(v.HitTestDrag(MK_CONTROL, cell.CenterPoint()), DROPEFFECT_COPY);
    EXPECT_EQ(v.HitTestDrag(0, cell.CenterPoint()), DROPEFFECT_MOVE);
    EXPECT_EQ(v.HitTestDrag(0, CPoint(v.m_rectApps.left + 5, 2)), DROPEFFECT_NONE);
    EXPECT_TRUE(v.CanCaptureResize(VIZO_PLANNER_HITTEST_APPOINTMENT_RIGHT));
    EXPECT_FALSE(v.CanCaptureResize(VIZO_PLANNER_HITTEST_APPOINTMENT_BOTTOM));
    m_ctrl->m_bReadOnly = TRUE;
    EXPECT_FALSE(v.CanCaptureResize(VIZO_PLANNER_HITTEST_APPOINTMENT_LEFT));

    // Hidden items above or below give one icon at the cell's bottom right.
    v.ClearUpDownRects();
    v.AddUpDownRect(0, cell);
    EXPECT_TRUE(v.m_DownRects.empty());
    v.AddUpDownRect(1, cell);
    ASSERT_EQ(v.m_DownRects.size(), 1u);
    EXPECT_EQ(v.m_DownRects[0], CRect(cell.right - 10, cell.bottom - 8, cell.right, cell.bottom));
    EXPECT_TRUE(v.m_UpRects.empty());
}

// A full cell through the window: painted, it shows one "more" icon at its
// bottom right; a click on it goes to the owner first, and unless the owner
// takes it, opens the Day view of that day.
TEST_F(PlannerMonthViewTest, TheMoreIconOfAFullCellOpensItsDay)
{
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH, -1, CSize(380, 280));
    for (int i = 0; i < 12; i++)
        Add(Dt(2025, 3, 13, 8 + i / 2, 30 * (i % 2)), Dt(2025, 3, 13, 9 + i / 2), L"busy");
    Add(Dt(2025, 3, 10, 9), Dt(2025, 3, 10, 10), L"one");
    v.AdjustLayout(FALSE);
    const CRect full = v.GetDayRect(Dt(2025, 3, 13)), one = v.GetDayRect(Dt(2025, 3, 10));
    ASSERT_FALSE(full.IsRectEmpty());
    ASSERT_EQ(v.m_DownRects.size(), 1u) << "only the full cell has hidden items";
    const CRect icon = v.m_DownRects[0];
    EXPECT_EQ(icon, CRect(full.right - 10, full.bottom - 8, full.right, full.bottom));
    EXPECT_TRUE(v.m_UpRects.empty());

    // The icon's corner differs from the same corner of a cell that fits.
    const CRect spare(one.right - 10, one.bottom - 8, one.right, one.bottom);
    EXPECT_NE(Capture(icon), Capture(spare));

    UINT_PTR nHit = 0;
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT& r) {
        if (msg != VIZOMSG_VIZO_PLANNER_ICONUPDOWN_CLICK)
            return false;
        nHit = wParam;
        r = 1; // the owner handles it
        return true;
    };
    const CPoint pt = icon.CenterPoint();
    PlatformTestClick(kX + pt.x, kY + pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(nHit, static_cast<UINT_PTR>(VIZO_PLANNER_HITTEST_ICON_DOWN));
    EXPECT_EQ(m_ctrl->GetType(), VIZO_PLANNER_TYPE_MONTH);

    ParentHook() = nullptr;
    Wait(1000); // not a double click
    PlatformTestClick(kX + pt.x, kY + pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(m_ctrl->GetType(), VIZO_PLANNER_TYPE_DAY);
    EXPECT_EQ(MonthViewDate(m_ctrl->GetDate()), "2025-03-13");
    m_ctrl->m_arQueryApps.RemoveAll();
}

// Clicks on a day's caption and on a week-bar cell through the window: the
// Day view of that day, the Week view of that row; an owner that answers the
// day caption's notification keeps the month.
TEST_F(PlannerMonthViewTest, CaptionClicksOpenTheirDayOrWeek)
{
    struct {
        const char* what;
        bool week;
        LRESULT answer; // the owner's answer to the caption notification
        int type;
        const char* first;
        const char* last;
    } const cases[] = {
        {"day caption", false, 0, VIZO_PLANNER_TYPE_DAY, "2025-03-19", "2025-03-19"},
        {"week caption", true, 0, VIZO_PLANNER_TYPE_WEEK, "2025-03-17", "2025-03-23"},
        {"day caption answered", false, 1, VIZO_PLANNER_TYPE_MONTH, "2025-02-24", "2025-03-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int nNotified = 0;
        ParentHook() = [&](UINT msg, WPARAM, LPARAM, LRESULT& r) {
            if (msg != VIZOMSG_VIZO_PLANNER_DAYCAPTION_CLICK && msg != VIZOMSG_VIZO_PLANNER_WEEKCAPTION_CLICK)
                return false;
            nNotified++;
            r = c.answer;
            return true;
        };
        auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH, 1, CSize(380, 280),
                                              VIZO_PLANNER_DRAWFLAG_WEEK_BAR);
        v.AdjustLayout(FALSE);
        ASSERT_EQ(v.m_arWeekBarRects.size(), 5u);
        const CRect cell = v.GetDayRect(Dt(2025, 3, 19));
        const CPoint pt = c.week ? v.m_arWeekBarRects[3].CenterPoint() : CPoint(cell.CenterPoint().x, cell.top + 2);
        EXPECT_EQ(v.HitTestArea(pt), c.week ? VIZO_PLANNER_HITTEST_WEEK_CAPTION : VIZO_PLANNER_HITTEST_DAY_CAPTION);
        Wait(1000);
        PlatformTestClick(kX + pt.x, kY + pt.y);
        PlatformPumpMessages();
        EXPECT_EQ(nNotified, 1);
        EXPECT_EQ(m_ctrl->GetType(), c.type);
        EXPECT_EQ(MonthViewDate(m_ctrl->GetDateStart()), c.first);
        EXPECT_EQ(MonthViewDate(m_ctrl->GetDateEnd()), c.last);
    }
    ParentHook() = nullptr;
}

// The day-of-week strip marks today's weekday (Wednesday) while today is
// among the shown dates; wheel turns that scroll today out take the mark
// away, and scrolling back brings it again.
TEST_F(PlannerMonthViewTest, TheStripMarksTodaysColumnOnlyWhileTodayIsShown)
{
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH, 1, CSize(700, 500));
    v.AdjustLayout(FALSE);
    ASSERT_GT(v.m_nHeaderHeight, 4);
    // The corner of a column's strip cell (Monday first: Wednesday is 2).
    auto corner = [&](int col) {
        const CRect& d = v.m_ViewRects[static_cast<size_t>(col)];
        return Capture(CRect(d.left + 3, 1, d.left + 6, 3));
    };
    const CPoint centre = v.m_rectApps.CenterPoint();
    struct Step {
        int nDelta;  // wheel turn before looking
        bool bMarked;
    } const steps[] = {{0, true}, {-120 * 5, false}, {120 * 5, true}};
    for (const Step& st : steps) {
        if (st.nDelta != 0) {
            for (int i = 0; i < std::abs(st.nDelta) / 120; i++)
                PlatformTestWheel(kX + centre.x, kY + centre.y, st.nDelta > 0 ? 120 : -120);
            PlatformPumpMessages();
        }
        SCOPED_TRACE(MonthViewDate(v.m_DateStart) + " - " + MonthViewDate(v.m_DateEnd));
        const long today = static_cast<long>(Dt(2025, 3, 12).m_dt);
        EXPECT_EQ(today >= static_cast<long>(v.m_DateStart.m_dt) && today <= static_cast<long>(v.m_DateEnd.m_dt),
                  st.bMarked);
        EXPECT_EQ(corner(2) != corner(1), st.bMarked);
        EXPECT_EQ(corner(3), corner(1));
    }
}

TEST_F(PlannerMonthViewTest, MonthPlacesTheQueryAndSurvivesExtremeData)
{
    auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH);
    CVizoAppointment* pLong = Add(Dt(2025, 3, 12, 10), Dt(2025, 3, 16, 12), L"long");
    CVizoAppointment* pShort = Add(Dt(2025, 3, 12, 8), Dt(2025, 3, 12, 9), L"short");
    v.AdjustLayout(FALSE);
    const CRect area = CVizoPlannerMonthLayout::DayArea(v.m_ViewRects[16], v.GetCaptionHeight());
    EXPECT_EQ(pLong->GetRectDraw(Dt(2025, 3, 12)).top, area.top); // long first
    EXPECT_GT(pShort->GetRectDraw(Dt(2025, 3, 12)).top, area.top);
    EXPECT_EQ(pLong->GetRectDraw(Dt(2025, 3, 14)).top, area.top);

    // 10,000 on one day, subjects with control characters and 1 MB, an
    // all-day item over the calendar's years, a 0 x 0 client: no hang, no crash.
    for (int i = 0; i < 10000; i++)
        Add(Dt(2025, 3, 13, 9), Dt(2025, 3, 13, 10), L"x");
    Add(Dt(2025, 3, 14, 9), Dt(2025, 3, 14, 10), L"a\r\nb\tc");
    Add(Dt(2025, 3, 14, 11), Dt(2025, 3, 14, 12), CString(L'w', 1 << 20));
    Add(Dt(100, 1, 1), Dt(9999, 12, 31), L"ages", TRUE);
    v.AdjustLayout(TRUE);
    EXPECT_FALSE(m_apps.back()->GetRectDraw(Dt(2025, 3, 1)).IsRectEmpty());
    m_ctrl->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE);
    v.AdjustLayout(TRUE);
    EXPECT_EQ(v.m_ViewRects.size(), 35u);
    m_ctrl->m_arQueryApps.RemoveAll();
}

TEST_F(PlannerMonthViewTest, WeekShowsSixCellsAndMovesAcross)
{
    // Sunday first: the week starts on Monday, the split cell bottom right.
    auto& v = Show<CVizoPlannerViewWeek>(VIZO_PLANNER_TYPE_WEEK);
    EXPECT_EQ(MonthViewDate(v.m_DateStart), "2025-03-10");
    EXPECT_EQ(v.GetViewDuration(), 7);
    ASSERT_EQ(v.m_ViewRects.size(), 7u);
    EXPECT_EQ(v.m_ViewRects[5].right, v.m_rectApps.right);
    EXPECT_EQ(v.m_ViewRects[6].bottom, v.m_rectApps.bottom);
    EXPECT_EQ(v.m_ViewRects[6].top, v.m_ViewRects[5].bottom + 1);
    CString name;
    v.GetAccName(name);
    EXPECT_EQ(name, CString(L"Week View"));
    CStringArray formats;
    v.GetCaptionFormatStrings(formats);
    ASSERT_EQ(formats.GetSize(), 4);
    EXPECT_EQ(formats[0], CString(L"dddd MMMM d"));
    PlatformSetUserLocaleName("de_DE.UTF-8"); // day first
    v.GetCaptionFormatStrings(formats);
    EXPECT_EQ(formats[0], CString(L"dddd d MMMM"));
    m_ctrl->m_dwDrawFlags = VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT;
    v.GetCaptionFormatStrings(formats);
    ASSERT_EQ(formats.GetSize(), 3);
    EXPECT_EQ(formats[0], CString(L"d\ndddd"));
    m_ctrl->m_dwDrawFlags = 0;
    PlatformSetUserLocaleName("en_US.UTF-8");

    // Arrow Left from the first day: three back and one more, a week up.
    v.SetDate(Dt(2025, 3, 10));
    EXPECT_TRUE(v.OnKeyDown(VK_LEFT, 1, 0));
    EXPECT_EQ(MonthViewDate(v.m_Date), "2025-03-06");
    EXPECT_EQ(MonthViewDate(v.m_DateStart), "2025-03-03");
    EXPECT_TRUE(v.OnKeyDown(VK_RIGHT, 1, 0)); // Thursday: three on, Sunday stays
    EXPECT_EQ(MonthViewDate(v.m_Date), "2025-03-09");
    EXPECT_TRUE(v.OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(MonthViewDate(v.m_Date), "2025-03-10");
    EXPECT_EQ(MonthViewDate(v.m_DateStart), "2025-03-10");
    const COleDateTime d = v.m_Date;
    EXPECT_TRUE(v.OnKeyDown(VK_NEXT, 1, 0));
    EXPECT_EQ(v.m_Date, d + COleDateTimeSpan(7.0));
    EXPECT_EQ(v.m_SelStart, v.m_Date);

    // The caption row of a cell and its body.
    const CRect& cell = v.m_ViewRects[2];
    EXPECT_EQ(v.HitTestArea(CPoint(cell.left + 5, cell.top + 2)), VIZO_PLANNER_HITTEST_DAY_CAPTION);
    EXPECT_EQ(v.HitTestArea(CPoint(cell.left + 5, cell.bottom - 2)), VIZO_PLANNER_HITTEST_CLIENT);
    EXPECT_FALSE(v.OnScroll(0x0101, 0, TRUE));

    // Items listed per day in query order.
    CVizoAppointment* pA = Add(Dt(2025, 3, 18, 9), Dt(2025, 3, 18, 10), L"a");
    CVizoAppointment* pB = Add(Dt(2025, 3, 18, 8), Dt(2025, 3, 18, 9), L"b");
    v.AdjustLayout(FALSE);
    EXPECT_LT(pA->GetRectDraw(Dt(2025, 3, 18)).top, pB->GetRectDraw(Dt(2025, 3, 18)).top);
    m_ctrl->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE);
    v.AdjustLayout(TRUE);
    m_ctrl->m_arQueryApps.RemoveAll();
}

// Reference renders: the month with week bar styles 1 and 2 and the week,
// each in the default, XP and Office 2016 looks.
TEST_F(PlannerMonthViewTest, ReferenceRenders)
{
    const struct {
        const char* name;
        CRuntimeClass* pLook;
    } looks[] = {{"default", nullptr},
                 {"xp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                 {"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}};
    const std::filesystem::path dir(LUMBR_TEST_DIR);
    ::SetWindowPos(m_parent, nullptr, 0, 0, 620, 420, SWP_NOMOVE | SWP_NOZORDER);
    for (const auto& look : looks) {
        CVizoVisualManager::SetActiveClass(look.pLook);
        for (int nStyle : {1, 2}) {
            auto& v = Show<CVizoPlannerViewMonth>(VIZO_PLANNER_TYPE_MONTH, -1, CSize(600, 400),
                                                  VIZO_PLANNER_DRAWFLAG_WEEK_BAR);
            v.m_nWeekBarStyle = nStyle;
            Add(Dt(2025, 3, 5, 10), Dt(2025, 3, 9, 12), L"Trade fair");
            Add(Dt(2025, 3, 12, 9), Dt(2025, 3, 12, 10), L"Review");
            Add(Dt(2025, 3, 17), Dt(2025, 3, 18), L"Holiday", TRUE);
            for (int i = 0; i < 6; i++)
                Add(Dt(2025, 3, 20, 8 + i), Dt(2025, 3, 20, 9 + i), L"Call");
            v.SetSelection(Dt(2025, 3, 12), Dt(2025, 3, 13), FALSE);
            v.AdjustLayout(FALSE);
            const std::string name = std::string("month_style") + std::to_string(nStyle) + "_" + look.name;
            MatchOrRebaseline(dir, name, 600, 400, Capture(CRect(0, 0, 600, 400)), 12,
                              " (tests/toolkit/planner/rebaseline-planner.sh rewrites the references on purpose)");
            m_ctrl->m_arQueryApps.RemoveAll();
        }
        auto& w = Show<CVizoPlannerViewWeek>(VIZO_PLANNER_TYPE_WEEK, -1, CSize(500, 360));
        Add(Dt(2025, 3, 12, 9), Dt(2025, 3, 12, 10), L"Review");
        Add(Dt(2025, 3, 15), Dt(2025, 3, 16), L"Trip", TRUE);
        w.AdjustLayout(FALSE);
        MatchOrRebaseline(dir, std::string("week_") + look.name, 500, 360, Capture(CRect(0, 0, 500, 360)), 12,
                          " (tests/toolkit/planner/rebaseline-planner.sh rewrites the references on purpose)");
        m_ctrl->m_arQueryApps.RemoveAll();
        m_ctrl.reset();
        CVizoVisualManager::DestroyActive(FALSE);
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}
