// Planner printing through the control on the PDF printer at 600 dpi (a
// 96 dpi screen): which print object a view gets, the one-page job, the day
// page's header, rows, placement and bars, the body without header and
// footer, and preview repaints that do not lay the page out again; on a
// fixed clock (Wednesday 10 March 2021, noon) in en_US.
#include "PlannerPrintSupport.h"

#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentStorage.h"
#include "VizoPlannerPrintDay.h"
#include "VizoPlannerPrintDual.h"
#include "VizoPlannerPrintMonth.h"
#include "VizoPlannerPrintWeek.h"

// Counts the layout passes: a preview repaint must not start one.
class CCountingPrintDay : public CVizoPlannerPrintDay {
    DECLARE_DYNCREATE(CCountingPrintDay)
public:
    void AdjustRects() override
    {
        ++s_nLayouts;
        CVizoPlannerPrintDay::AdjustRects();
    }
    static int s_nLayouts;
};
int CCountingPrintDay::s_nLayouts = 0;
IMPLEMENT_DYNCREATE(CCountingPrintDay, CVizoPlannerPrintDay)

namespace {

TEST_F(PlannerPrintTest, TheViewTypeAndItsDaysChooseThePrinter)
{
    CVizoPlannerManagerCtrl& c = Make();
    struct Case {
        int type;
        int nDays; // shown by the day-based types
        CRuntimeClass* pClass;
    } cases[] = {
        {VIZO_PLANNER_TYPE_DAY, 1, RUNTIME_CLASS(CVizoPlannerPrintDay)},
        {VIZO_PLANNER_TYPE_DAY, 3, RUNTIME_CLASS(CVizoPlannerPrintDual)},
        {VIZO_PLANNER_TYPE_MULTI, 1, RUNTIME_CLASS(CVizoPlannerPrintDay)},
        {VIZO_PLANNER_TYPE_SCHEDULE, 2, RUNTIME_CLASS(CVizoPlannerPrintDual)},
        {VIZO_PLANNER_TYPE_WORK_WEEK, 5, RUNTIME_CLASS(CVizoPlannerPrintWeek)},
        {VIZO_PLANNER_TYPE_WEEK, 7, RUNTIME_CLASS(CVizoPlannerPrintWeek)},
        {VIZO_PLANNER_TYPE_WEEK_DAYS, 7, RUNTIME_CLASS(CVizoPlannerPrintWeek)},
        {VIZO_PLANNER_TYPE_MONTH, 42, RUNTIME_CLASS(CVizoPlannerPrintMonth)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type * 100 + k.nDays);
        c.SetType(k.type, FALSE);
        if (k.type == VIZO_PLANNER_TYPE_DAY || k.type == VIZO_PLANNER_TYPE_MULTI || k.type == VIZO_PLANNER_TYPE_SCHEDULE) {
            c.SetDateInterval(Dt(2021, 3, 10), Dt(2021, 3, 10 + k.nDays - 1), FALSE);
            c.m_Type = k.type; // the interval may have chosen another type
        }
        CPrintInfo info;
        c.CreatePrinter(&info);
        ASSERT_NE(c.GetPrinter(), nullptr);
        EXPECT_EQ(c.GetPrinter()->GetRuntimeClass(), k.pClass);
        // One page, no page range or selection to choose.
        EXPECT_EQ(info.GetMinPage(), 1u);
        EXPECT_EQ(info.GetMaxPage(), 1u);
        EXPECT_EQ(info.m_pPD->m_pd.Flags & (PD_NOSELECTION | PD_NOPAGENUMS), PD_NOSELECTION | PD_NOPAGENUMS);
    }
    // A given print class is used; a class that is no print object is not.
    c.CreatePrinter(nullptr, RUNTIME_CLASS(CVizoPlannerPrintWeek));
    EXPECT_EQ(c.GetPrinter()->GetRuntimeClass(), RUNTIME_CLASS(CVizoPlannerPrintWeek));
    c.CreatePrinter(nullptr, RUNTIME_CLASS(CVizoAppointment));
    EXPECT_EQ(c.GetPrinter()->GetRuntimeClass(), RUNTIME_CLASS(CVizoPlannerPrintMonth));
    c.OnEndPrinting(nullptr, nullptr);
    EXPECT_EQ(c.GetPrinter(), nullptr);
}

// The day page from a one-day Day view at 600 dpi: the scale, the header
// and footer bands, 24 rows of 60 minutes, a quarter-hour meeting's bar over
// the middle half of its row, three overlaps in thirds, the band above.
TEST_F(PlannerPrintTest, TheDayPagePlacesRowsBarsAndOverlaps)
{
    CVizoPlannerManagerCtrl& c = Make();
    c.SetDate(Dt(2021, 3, 10), FALSE);
    Add(Dt(2021, 3, 10, 10, 15), Dt(2021, 3, 10, 10, 45), L"standup");
    Add(Dt(2021, 3, 10, 13), Dt(2021, 3, 10, 15), L"a");
    Add(Dt(2021, 3, 10, 13, 30), Dt(2021, 3, 10, 14, 30), L"b");
    Add(Dt(2021, 3, 10, 14), Dt(2021, 3, 10, 16), L"c");
    Add(Dt(2021, 3, 10), Dt(2021, 3, 10), L"holiday", TRUE);
    Add(Dt(2021, 3, 9, 9), Dt(2021, 3, 12, 17), L"trip");
    CPrinterPage page(600);
    auto* p = dynamic_cast<CVizoPlannerPrintDay*>(PrintPage(page));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_OnePoint, CSize(6, 6));
    const int cx = 6, cy = 6;
    EXPECT_EQ(p->m_DateStart, Dt(2021, 3, 10));
    EXPECT_EQ(p->GetViewDuration(), 1);
    // Header at the top of the page, footer at the bottom, the body between.
    EXPECT_EQ(p->m_rectPageHeader.top, 0);
    EXPECT_EQ(p->m_rectPageFooter.bottom, page.m_info.m_rectDraw.bottom);
    EXPECT_EQ(p->m_rectTimeBar.top, p->m_rectPageHeader.bottom + 6 * cy + cy);
    EXPECT_EQ(p->m_rectTimeBar.bottom, p->m_rectPageFooter.top - 6 * cy - cy);
    // One day: no caption strip; two long appointments stack in two rows.
    EXPECT_EQ(p->m_nHeaderHeight, 0);
    ASSERT_EQ(p->GetSlotCount(), 24);
    const CRect grid = p->m_rectApps;
    EXPECT_EQ(grid.Height() / p->m_nRowHeight, 24);
    EXPECT_GE(p->m_nAllDayHeight, 2 * (p->m_nRowHeight + 2 * cy));

    const int top0 = grid.top;
    const CRect standup = Find(p, L"standup")->GetRectPrint(Dt(2021, 3, 10));
    EXPECT_EQ(standup.top, 10 * p->m_nRowHeight + top0 - cy);
    EXPECT_EQ(standup.bottom, 11 * p->m_nRowHeight + top0 - cy);
    // Three mutual overlaps: thirds of the column.
    const int third = p->m_ViewRects[0].Width() / 3;
    EXPECT_EQ(Find(p, L"a")->GetRectPrint(Dt(2021, 3, 10)).left, grid.left);
    EXPECT_EQ(Find(p, L"b")->GetRectPrint(Dt(2021, 3, 10)).left, grid.left + third);
    EXPECT_EQ(Find(p, L"c")->GetRectPrint(Dt(2021, 3, 10)).left, grid.left + 2 * third);
    EXPECT_EQ(Find(p, L"a")->GetRectPrint(Dt(2021, 3, 10)).right, grid.left + third - 3 * cx);
    // The long ones in the band, one under the other.
    const CRect holiday = Find(p, L"holiday")->GetRectPrint(Dt(2021, 3, 10));
    const CRect trip = Find(p, L"trip")->GetRectPrint(Dt(2021, 3, 10));
    EXPECT_LT(std::max(holiday.bottom, trip.bottom), grid.top);
    EXPECT_EQ(std::abs(trip.top - holiday.top), p->m_nRowHeight + 2 * cy);
    EXPECT_TRUE(Find(p, L"trip")->IsVisiblePrint(Dt(2021, 3, 10)));

    // The bar of 10:15-10:45 fills the middle half of the row in the
    // pen's black; the quarters above and below stay white.
    const int xBar = standup.left + 3 * cx;
    const int h = standup.Height();
    EXPECT_EQ(page.Pixel(xBar, standup.top + h / 8), RGB(255, 255, 255));
    EXPECT_EQ(page.Pixel(xBar, standup.top + h / 2), RGB(0, 0, 0));
    EXPECT_EQ(page.Pixel(xBar, standup.bottom - h / 8), RGB(255, 255, 255));
    // The grey header band.
    EXPECT_EQ(page.Pixel(p->m_rectPageHeader.right - 10 * cx, p->m_rectPageHeader.bottom - 3 * cy),
              RGB(228, 228, 228));
    c.OnEndPrinting(&page.m_dc, &page.m_info);
    EXPECT_EQ(c.GetPrinter(), nullptr);
}

// Printing from 8:00 on a short page and on a tall one: the short grid holds
// the whole rows that fit at the font's row height and cuts the later hours;
// the tall one grows its 16 rows to fill the page. Either way an appointment
// over before 8:00 is not printed, one running into 8:00 starts at the grid's
// top, and one without a duration takes a row and shows a triangle.
TEST_F(PlannerPrintTest, TheDayPageFitsItsRowsAndKeepsEarlyAndEmptyAppointmentsInBounds)
{
    CVizoPlannerManagerCtrl& c = Make();
    c.SetDate(Dt(2021, 3, 10), FALSE);
    c.m_dblFirstPrintHour = 8;
    Add(Dt(2021, 3, 10, 6), Dt(2021, 3, 10, 7), L"early");
    Add(Dt(2021, 3, 10, 7), Dt(2021, 3, 10, 9), L"across");
    Add(Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 10), L"ping");
    Add(Dt(2021, 3, 10, 22), Dt(2021, 3, 10, 23), L"late");
    const int cx = 3, cy = 3; // one point at 300 dpi
    struct Case {
        const char* what;
        int nHeight; // of the drawing rectangle
        bool bAllRows;
    } const cases[] = {{"short", 600, false}, {"tall", 3400, true}};
    int h0 = 0; // the font's row height, from the short page
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CPrinterPage page(300);
        page.m_info.m_rectDraw.SetRect(150, 120, 2300, 120 + k.nHeight);
        c.CreatePrinter(&page.m_info);
        c.GetPrinter()->SetDrawPageHeader(FALSE);
        c.GetPrinter()->SetDrawPageFooter(FALSE);
        c.OnBeginPrinting(&page.m_dc, &page.m_info);
        c.OnPrint(&page.m_dc, &page.m_info);
        auto* p = dynamic_cast<CVizoPlannerPrintDay*>(c.GetPrinter());
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->GetSlotCount(), 16);
        const CRect grid = p->m_rectApps;
        const int row = p->m_nRowHeight;
        const int rows = grid.Height() / row;
        EXPECT_EQ(grid.Height() % row, 0) << "whole rows only";
        if (!k.bAllRows) {
            h0 = row;
            EXPECT_LT(rows, 16);
            EXPECT_FALSE(Find(p, L"late")->IsVisiblePrint(Dt(2021, 3, 10))) << "a cut hour";
            // The band takes what the rows leave.
            EXPECT_EQ(p->m_nAllDayHeight + grid.Height(), p->m_rectTimeBar.Height());
        } else {
            EXPECT_EQ(rows, 16);
            EXPECT_GT(row, h0) << "rows grow to the page";
            EXPECT_TRUE(Find(p, L"late")->IsVisiblePrint(Dt(2021, 3, 10)));
        }
        EXPECT_FALSE(Find(p, L"early")->IsVisiblePrint(Dt(2021, 3, 10)));
        const CRect across = Find(p, L"across")->GetRectPrint(Dt(2021, 3, 10));
        EXPECT_TRUE(Find(p, L"across")->IsVisiblePrint(Dt(2021, 3, 10)));
        EXPECT_LT(across.top, grid.top);
        // Its duration bar is drawn from the grid's top down.
        EXPECT_EQ(page.Pixel(across.left + 3 * cx, grid.top + 2 * cy), RGB(0, 0, 0));
        EXPECT_EQ(page.Pixel(across.left + 3 * cx, grid.top - 3 * cy), page.Pixel(grid.left - 3 * cx, grid.top - 3 * cy))
            << "nothing above the grid";

        const CRect ping = Find(p, L"ping")->GetRectPrint(Dt(2021, 3, 10));
        EXPECT_EQ(ping.Height(), row);
        // The triangle: filled at the bar's top right, white at its bottom left.
        const int w = 6 * cx;
        EXPECT_EQ(page.Pixel(ping.left + w - 2 * cx, ping.top + cy + 2), RGB(0, 0, 0));
        EXPECT_EQ(page.Pixel(ping.left + 2 * cx, ping.top + w - cy), RGB(255, 255, 255));
        EXPECT_EQ(page.Pixel(ping.left + 3 * cx, ping.bottom - 3 * cy), RGB(255, 255, 255)) << "no bar under it";
        c.OnEndPrinting(&page.m_dc, &page.m_info);
    }
}

TEST_F(PlannerPrintTest, HourLabelsFollowTheLocaleClock)
{
    struct Case {
        const char* locale;
        int hour;
        const wchar_t* text;
    } cases[] = {
        {"en_US.UTF-8", 0, L"12 am"}, {"en_US.UTF-8", 1, L" 1:00"}, {"en_US.UTF-8", 12, L"12 pm"},
        {"en_US.UTF-8", 13, L" 1:00"}, {"de_DE.UTF-8", 0, L" 0:00"}, {"de_DE.UTF-8", 13, L"13:00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.locale) + " " + std::to_string(k.hour));
        PlatformSetUserLocaleName(k.locale);
        EXPECT_EQ(CVizoPlannerPrintDay::GetHourText(k.hour), CString(k.text));
    }
}

// Without header and footer the body is the drawing rectangle less one
// printer point on each side; the time bar and the grid fill it.
TEST_F(PlannerPrintTest, WithoutHeaderAndFooterTheBodyFillsThePage)
{
    CVizoPlannerManagerCtrl& c = Make();
    CPrinterPage page(600);
    page.m_info.m_rectDraw.SetRect(300, 240, 4600, 6800);
    c.CreatePrinter(&page.m_info);
    c.GetPrinter()->SetDrawPageHeader(FALSE);
    c.GetPrinter()->SetDrawPageFooter(FALSE);
    c.OnBeginPrinting(&page.m_dc, &page.m_info);
    c.OnPrint(&page.m_dc, &page.m_info);
    auto* p = static_cast<CVizoPlannerPrintDay*>(c.GetPrinter());
    EXPECT_TRUE(p->m_rectPageHeader.IsRectEmpty());
    EXPECT_TRUE(p->m_rectPageFooter.IsRectEmpty());
    EXPECT_EQ(p->m_rectTimeBar.left, 306);
    EXPECT_EQ(p->m_rectTimeBar.top, 246);
    EXPECT_EQ(p->m_rectApps.right, 4594);
    EXPECT_EQ(p->m_rectApps.bottom, 6794);
    // A day without appointments: an all-day band one row high at least.
    EXPECT_GE(p->m_nAllDayHeight, p->m_nRowHeight + 2 * 6);
}

// Preview repaints the page through further OnPrint calls; only the first
// lays it out. A second OnBeginPrinting starts a new layout.
TEST_F(PlannerPrintTest, RepaintsDoNotLayTheJobOutAgain)
{
    CVizoPlannerManagerCtrl& c = Make();
    Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"meeting");
    CCountingPrintDay::s_nLayouts = 0;
    CPrinterPage page(300);
    CVizoPlannerPrint* p = PrintPage(page, RUNTIME_CLASS(CCountingPrintDay));
    ASSERT_NE(dynamic_cast<CCountingPrintDay*>(p), nullptr);
    const CRect first = Find(p, L"meeting")->GetRectPrint(Dt(2021, 3, 10));
    page.m_info.m_bPreview = TRUE;
    c.OnPrint(&page.m_dc, &page.m_info);
    c.OnPrint(&page.m_dc, &page.m_info);
    EXPECT_EQ(CCountingPrintDay::s_nLayouts, 1);
    EXPECT_EQ(Find(p, L"meeting")->GetRectPrint(Dt(2021, 3, 10)), first);
    c.OnBeginPrinting(&page.m_dc, &page.m_info);
    c.OnPrint(&page.m_dc, &page.m_info);
    EXPECT_EQ(CCountingPrintDay::s_nLayouts, 2);
    // The storage's appointment loses its printed place with the job.
    CVizoAppointment* pStored = Find(p, L"meeting");
    c.OnEndPrinting(&page.m_dc, &page.m_info);
    EXPECT_TRUE(pStored->GetRectPrint(Dt(2021, 3, 10)).IsRectEmpty());
    EXPECT_TRUE(pStored->CheckInvariants());
    EXPECT_TRUE(c.CheckInvariants());
}

// The printed range stays one page: a reversed or unusable range prints
// its first day, a long one at most a year of days.
TEST_F(PlannerPrintTest, ThePrintedDayCountStaysWithinAPage)
{
    struct Case {
        COleDateTime start, end;
        int nDays;
    } cases[] = {
        {Dt(2021, 3, 10), Dt(2021, 3, 12, 23, 59, 59), 3},
        {Dt(2021, 3, 12), Dt(2021, 3, 10), 1},
        {Dt(2021, 3, 10), COleDateTime(), 1},
        {Dt(1900, 1, 1), Dt(2000, 1, 1), CVizoPlannerPrint::kMaxPrintedDays},
    };
    for (const Case& k : cases) {
        CVizoPlannerPrint p;
        p.m_DateStart = k.start;
        p.m_DateEnd = k.end;
        if (k.end.GetStatus() == COleDateTime::valid && static_cast<DATE>(k.end) == 0)
            p.m_DateEnd.SetStatus(COleDateTime::invalid);
        EXPECT_EQ(p.GetViewDuration(), k.nDays);
    }
}

// With resources the page holds the current resource's appointments only.
TEST_F(PlannerPrintTest, AMultiResourceStoragePrintsTheCurrentResource)
{
    CVizoPlannerManagerCtrl& c = Make(RUNTIME_CLASS(CVizoAppointmentMultiStorage));
    auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(c.GetStorage());
    ASSERT_TRUE(pStorage->AddResource(1, new CVizoAppointmentStorage, nullptr, TRUE));
    ASSERT_TRUE(pStorage->AddResource(2, new CVizoAppointmentStorage, nullptr, TRUE));
    ASSERT_TRUE(c.SetCurrentResourceID(1, FALSE));
    Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"first room");
    ASSERT_TRUE(c.SetCurrentResourceID(2, FALSE));
    Add(Dt(2021, 3, 10, 11), Dt(2021, 3, 10, 12), L"second room");
    CPrinterPage page(300);
    CVizoPlannerPrint* p = PrintPage(page);
    ASSERT_EQ(p->m_arQueryApps.GetSize(), 1);
    EXPECT_EQ(p->m_arQueryApps[0]->GetDescription(), CString(L"second room"));
    EXPECT_EQ(c.GetCurrentResourceID(), 2u);
    c.OnEndPrinting(&page.m_dc, &page.m_info);
}

// A job missing its control, DC or print information is not prepared and
// prints nothing; it never touches a null pointer.
TEST_F(PlannerPrintTest, AnUnpreparedJobPrintsNothing)
{
    CPrinterPage page(300);
    CVizoPlannerPrintMonth month;
    month.OnPreparePrinting(nullptr);
    month.OnBeginPrinting(&page.m_dc, &page.m_info, nullptr);
    EXPECT_FALSE(month.IsPrepared());
    month.OnPrint(&page.m_dc, &page.m_info);
    EXPECT_TRUE(month.m_ViewRects.empty());
    EXPECT_EQ(page.Pixel(1000, 1000), RGB(255, 255, 255));
    CVizoPlannerManagerCtrl& c = Make();
    month.OnBeginPrinting(nullptr, &page.m_info, &c);
    month.OnBeginPrinting(&page.m_dc, nullptr, &c);
    EXPECT_FALSE(month.IsPrepared());
    month.DrawAppointment(&page.m_dc, nullptr, nullptr);
    // The control without a print object: the steps do nothing.
    c.OnPrint(&page.m_dc, &page.m_info);
    EXPECT_EQ(c.GetPrinter(), nullptr);
}

} // namespace
