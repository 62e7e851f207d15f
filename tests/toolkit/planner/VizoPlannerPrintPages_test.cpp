// The week, month and dual pages; layout dumps against golden/print_*.txt
// and the printed pages against golden/print_*.png (both rewritten by
// rebaseline-planner-print.sh); a whole job through the host view into a
// PDF file; and extreme data that must print what fits without hanging.
#include "PlannerPrintSupport.h"

#include "../../support/PngFiles.h"
#include "VizoPlannerManagerView.h"
#include "VizoPlannerPrintDay.h"
#include "VizoPlannerPrintDual.h"
#include "VizoPlannerPrintMonth.h"
#include "VizoPlannerPrintWeek.h"
#include "WinApp.h"

#include <unistd.h>

namespace {

const COleDateTime kNoDate(0.0);

class PlannerPrintPagesTest : public PlannerPrintTest {
protected:
    // A month view of March 2021 with a week of varied appointments.
    void AddMonthData(CVizoPlannerManagerCtrl& c)
    {
        Add(Dt(2021, 3, 10, 8), Dt(2021, 3, 10, 9), L"wed early");
        Add(Dt(2021, 3, 10), Dt(2021, 3, 12), L"trip", TRUE);
        Add(Dt(2021, 3, 11, 7), Dt(2021, 3, 11, 8), L"thu early");
        Add(Dt(2021, 3, 9, 22), Dt(2021, 3, 10, 2), L"overnight");
        Add(Dt(2021, 3, 12), Dt(2021, 3, 14), L"weekend", TRUE);
        Add(Dt(2021, 3, 1, 12), Dt(2021, 3, 1, 13), L"first");
        c.SetType(VIZO_PLANNER_TYPE_MONTH, FALSE);
        c.SetDate(Dt(2021, 3, 10), FALSE);
    }
};

TEST_F(PlannerPrintPagesTest, TheWeekPageSplitsTheWeekendCell)
{
    CVizoPlannerManagerCtrl& c = Make();
    c.SetType(VIZO_PLANNER_TYPE_WEEK, FALSE);
    c.SetDate(Dt(2021, 3, 14), FALSE); // a Sunday
    Add(Dt(2021, 3, 9, 9), Dt(2021, 3, 11, 12), L"three days");
    for (int i = 0; i < 40; i++)
        Add(Dt(2021, 3, 12, 8), Dt(2021, 3, 12, 9), L"busy");
    CPrinterPage page(600);
    {
        // Sunday first: from the Monday before to the Sunday itself.
        CFirstDayOfWeek sunday(0);
        auto* p = dynamic_cast<CVizoPlannerPrintWeek*>(PrintPage(page));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_DateStart, Dt(2021, 3, 8));
        EXPECT_EQ(p->GetViewDuration(), 7);
        EXPECT_EQ(p->GetPageHeaderText(), CString(L"March 8 2021 -\rMarch 14 2021"));
        ASSERT_EQ(p->m_ViewRects.size(), 7u);
        // Saturday above Sunday in the last cell, bottom right.
        const CRect& sat = p->m_ViewRects[5];
        const CRect& sun = p->m_ViewRects[6];
        EXPECT_EQ(sat.left, sun.left);
        EXPECT_EQ(sun.top, sat.bottom + 6);
        EXPECT_GT(sat.left, p->m_ViewRects[0].right);
        // A row in each day of the three-day appointment, framed as long.
        EXPECT_EQ(Find(p, L"three days")->GetDSPrint().GetCount(), 3);
        // A full cell prints only whole rows.
        int nVisible = 0;
        for (INT_PTR i = 0; i < p->m_arQueryApps.GetSize(); i++)
            if (p->m_arQueryApps[i]->GetDescription() == L"busy" && p->m_arQueryApps[i]->IsVisiblePrint(Dt(2021, 3, 12))) {
                ++nVisible;
                EXPECT_LT(p->m_arQueryApps[i]->GetRectPrint(Dt(2021, 3, 12)).bottom, p->m_ViewRects[4].bottom);
            }
        EXPECT_GT(nVisible, 5);
        EXPECT_LT(nVisible, 40);
        ExpectLayoutMatches("print_week_600", DumpPrintLayout(*p));
    }
    {
        // Wednesday first: the fourth cell is split, the week runs to Tuesday.
        CFirstDayOfWeek wednesday(3);
        auto* p = PrintPage(page);
        EXPECT_EQ(p->m_DateStart, Dt(2021, 3, 10));
        EXPECT_EQ(p->m_ViewRects[3].left, p->m_ViewRects[4].left);
        EXPECT_EQ(p->m_ViewRects[4].top, p->m_ViewRects[3].bottom + 6);
        EXPECT_EQ(p->m_ViewRects[3].top, p->m_rectApps.top); // top of the right column
    }
    {
        // Saturday first: the split cell is the first one.
        CFirstDayOfWeek saturday(6);
        auto* p = PrintPage(page);
        EXPECT_EQ(p->m_ViewRects[0].left, p->m_ViewRects[1].left);
        EXPECT_EQ(p->m_ViewRects[1].top, p->m_ViewRects[0].bottom + 6);
    }
    c.OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintPagesTest, TheMonthPagePrintsTheViewsWeeks)
{
    CVizoPlannerManagerCtrl& c = Make();
    CFirstDayOfWeek monday(1); // after the control took the locale's
    AddMonthData(c);
    CPrinterPage page(300);
    auto* p = dynamic_cast<CVizoPlannerPrintMonth*>(PrintPage(page));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_DateStart, Dt(2021, 3, 1));
    EXPECT_EQ(p->GetViewDuration(), 42);
    ASSERT_EQ(p->m_ViewRects.size(), 42u);
    EXPECT_EQ(p->GetPageHeaderText(), CString(L"March 2021 -\rApril 2021"));
    // Six columns, Saturday above Sunday in the last.
    EXPECT_EQ(p->m_ViewRects[5].left, p->m_ViewRects[6].left);
    EXPECT_EQ(p->m_ViewRects[6].top, p->m_ViewRects[5].bottom + p->m_OnePoint.cy);
    EXPECT_EQ(p->m_ViewRects[5].right, p->m_rectApps.right);
    EXPECT_EQ(p->m_ViewRects[7].top, p->m_ViewRects[0].bottom + p->m_OnePoint.cy);

    // The long appointment keeps the row it took on Wednesday (under the
    // overnight one's second piece) through Friday, one piece across the
    // three days, though Thursday's first row is free.
    CVizoAppointment* trip = Find(p, L"trip");
    const CRect wed = trip->GetRectPrint(Dt(2021, 3, 10));
    EXPECT_EQ(wed.top, Find(p, L"overnight")->GetRectPrint(Dt(2021, 3, 10)).top + p->m_nRowHeight + 2 * p->m_OnePoint.cy);
    EXPECT_EQ(trip->GetRectPrint(Dt(2021, 3, 11)).top, wed.top);
    EXPECT_EQ(trip->GetDSPrint().GetCount(), 1);
    EXPECT_LT(Find(p, L"thu early")->GetRectPrint(Dt(2021, 3, 11)).top, wed.top);

    // Captions: the month's days light grey, the other month's darker.
    const CRect& march1 = p->m_ViewRects[0];
    const CRect& april1 = p->m_ViewRects[31];
    EXPECT_EQ(page.Pixel(march1.left + 3, march1.top + 3), RGB(228, 228, 228));
    EXPECT_EQ(page.Pixel(april1.left + 3, april1.top + 3), RGB(192, 192, 192));
    ExpectLayoutMatches("print_month_300", DumpPrintLayout(*p));
    c.OnEndPrinting(&page.m_dc, &page.m_info);

    // The view's weekend option: seven columns without compression.
    c.GetView(VIZO_PLANNER_TYPE_MONTH)->SetCompressWeekend(FALSE);
    p = dynamic_cast<CVizoPlannerPrintMonth*>(PrintPage(page));
    EXPECT_FALSE(p->IsCompressWeekend());
    EXPECT_EQ(p->m_ViewRects[6].right, p->m_rectApps.right);
    EXPECT_GT(p->m_ViewRects[6].left, p->m_ViewRects[5].right);
    EXPECT_EQ(p->m_ViewRects[5].bottom, p->m_ViewRects[0].bottom);
    c.OnEndPrinting(&page.m_dc, &page.m_info);

    // A range shorter than two weeks prints five weeks from the 1st's week.
    CVizoPlannerPrintMonth month;
    month.m_DateStart = Dt(2021, 3, 8);
    month.m_DateEnd = Dt(2021, 3, 14, 23, 59, 59);
    month.SetDate(Dt(2021, 3, 10));
    EXPECT_EQ(month.m_DateStart, Dt(2021, 3, 1));
    EXPECT_EQ(month.m_DateEnd, Dt(2021, 4, 4, 23, 59, 59));
    month.m_DateStart = kNoDate;
    month.SetDate(Dt(2021, 8, 20));
    EXPECT_EQ(month.m_DateStart, Dt(2021, 7, 26));
    EXPECT_EQ(month.GetPageHeaderText(), CString(L"August 2021"));
}

// The printed pieces of a month page follow the printing layout alone:
// whatever the screen last placed, the same page comes out, and a short
// appointment over midnight prints a piece of its own on each day.
TEST_F(PlannerPrintPagesTest, MonthPiecesDoNotDependOnTheScreenLayout)
{
    CVizoPlannerManagerCtrl& c = Make();
    CFirstDayOfWeek monday(1); // after the control took the locale's
    AddMonthData(c);
    CPrinterPage page(150);
    CVizoPlannerPrint* p = PrintPage(page);
    const std::string before = DumpPrintLayout(*p);
    CVizoAppointment* overnight = Find(p, L"overnight");
    ASSERT_EQ(overnight->GetDSPrint().GetCount(), 2);
    EXPECT_EQ(overnight->GetDSPrint().GetInterval(0).m_pDS->GetBorder(), static_cast<DWORD>(VIZO_APPOINTMENT_DS_BORDER_START));
    EXPECT_EQ(overnight->GetDSPrint().GetInterval(1).m_pDS->GetBorder(), static_cast<DWORD>(VIZO_APPOINTMENT_DS_BORDER_FINISH));
    c.OnEndPrinting(&page.m_dc, &page.m_info);

    // The screen's pieces, as a view would leave them.
    CArray<CVizoAppointment*> stored;
    c.GetStorage()->Query(stored, Dt(2021, 3, 1), Dt(2021, 4, 11));
    for (INT_PTR i = 0; i < stored.GetSize(); i++) {
        stored[i]->SetRectDraw(CRect(0, 10, 50, 20), Dt(2021, 3, 9));
        stored[i]->SetRectDraw(CRect(50, 30, 90, 40), Dt(2021, 3, 10));
    }
    p = PrintPage(page);
    EXPECT_EQ(DumpPrintLayout(*p), before);
    c.OnEndPrinting(&page.m_dc, &page.m_info);
}

// The day on the left, the week on the right, 6 points apart; each half
// has its part's header and no footer; the one footer is the page's.
TEST_F(PlannerPrintPagesTest, TheDualPageHasADayAndItsWeek)
{
    CVizoPlannerManagerCtrl& c = Make();
    c.SetDateInterval(Dt(2021, 3, 10), Dt(2021, 3, 12), FALSE);
    c.m_Type = VIZO_PLANNER_TYPE_DAY;
    Add(Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 11, 30), L"review");
    Add(Dt(2021, 3, 11), Dt(2021, 3, 11), L"holiday", TRUE);
    CPrinterPage page(600, DMORIENT_LANDSCAPE);
    auto* p = dynamic_cast<CVizoPlannerPrintDual*>(PrintPage(page));
    ASSERT_NE(p, nullptr);
    const int cx = p->m_OnePoint.cx;
    EXPECT_TRUE(p->m_rectPageHeader.IsRectEmpty());
    EXPECT_FALSE(p->m_rectPageFooter.IsRectEmpty());
    auto* pDay = static_cast<CVizoPlannerPrintDay*>(p->m_pPrintDay);
    auto* pWeek = static_cast<CVizoPlannerPrintWeek*>(p->m_pPrintWeek);
    EXPECT_TRUE(pDay->m_rectPageFooter.IsRectEmpty());
    EXPECT_TRUE(pWeek->m_rectPageFooter.IsRectEmpty());
    EXPECT_EQ(pDay->m_DateStart, Dt(2021, 3, 10));
    EXPECT_EQ(pDay->GetViewDuration(), 1);
    EXPECT_EQ(pWeek->m_DateStart, Dt(2021, 3, 8));
    const int middle = p->m_rectApps.left + p->m_rectApps.Width() / 2;
    EXPECT_EQ(pDay->m_rectPageHeader.left, p->m_rectApps.left);
    EXPECT_EQ(pDay->m_rectPageHeader.right, middle - 3 * cx);
    EXPECT_EQ(pWeek->m_rectPageHeader.left, middle + 3 * cx);
    EXPECT_EQ(pWeek->m_rectPageHeader.right, p->m_rectApps.right);
    // The week part printed last: the stored appointment holds its cell.
    EXPECT_TRUE(pWeek->m_ViewRects[2].PtInRect(Find(pWeek, L"review")->GetRectPrint(Dt(2021, 3, 10)).TopLeft()));
    ExpectLayoutMatches("print_dual_600", DumpPrintLayout(*pDay) + "--\n" + DumpPrintLayout(*pWeek));
    c.OnEndPrinting(&page.m_dc, &page.m_info);

    // Without headers neither half has one.
    c.CreatePrinter(&page.m_info);
    c.GetPrinter()->SetDrawPageHeader(FALSE);
    c.OnBeginPrinting(&page.m_dc, &page.m_info);
    c.OnPrint(&page.m_dc, &page.m_info);
    p = static_cast<CVizoPlannerPrintDual*>(c.GetPrinter());
    EXPECT_TRUE(p->m_pPrintDay->m_rectPageHeader.IsRectEmpty());
    EXPECT_TRUE(p->m_pPrintWeek->m_rectPageHeader.IsRectEmpty());
    c.OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintPagesTest, TheDayLayoutMatchesItsDump)
{
    CVizoPlannerManagerCtrl& c = Make();
    c.SetDate(Dt(2021, 3, 10), FALSE);
    Add(Dt(2021, 3, 10, 10, 15), Dt(2021, 3, 10, 10, 45), L"standup");
    Add(Dt(2021, 3, 10, 13), Dt(2021, 3, 10, 15), L"a");
    Add(Dt(2021, 3, 10, 13, 30), Dt(2021, 3, 10, 14, 30), L"b");
    Add(Dt(2021, 3, 10, 14), Dt(2021, 3, 10, 16), L"c");
    Add(Dt(2021, 3, 10, 22), Dt(2021, 3, 11, 2), L"late");
    Add(Dt(2021, 3, 10), Dt(2021, 3, 10), L"holiday", TRUE);
    CPrinterPage page(600);
    ExpectLayoutMatches("print_day_600", DumpPrintLayout(*PrintPage(page)));
    c.OnEndPrinting(&page.m_dc, &page.m_info);
}

// The pages at 96 dpi (one printer point a pixel) as the PDF printer's page
// bitmap holds them.
TEST_F(PlannerPrintPagesTest, PrintedPagesMatchTheirReferences)
{
    CVizoPlannerManagerCtrl& c = Make();
    CFirstDayOfWeek monday(1); // after the control took the locale's
    AddMonthData(c);
    Add(Dt(2021, 3, 10, 10, 15), Dt(2021, 3, 10, 10, 45), L"standup");
    Add(Dt(2021, 3, 10, 13), Dt(2021, 3, 10, 15), L"design review");
    Add(Dt(2021, 3, 10, 13, 30), Dt(2021, 3, 10, 14, 30), L"lunch");
    CVizoAppointment* pColoured = Add(Dt(2021, 3, 10, 16), Dt(2021, 3, 10, 17), L"coloured");
    pColoured->SetBackgroundColor(RGB(200, 230, 255));
    pColoured->SetDurationColor(RGB(0, 120, 215));
    struct Case {
        const char* name;
        int type;
        int nDays;
        short orientation;
        DWORD dwFlags;
    } cases[] = {
        {"print_day", VIZO_PLANNER_TYPE_DAY, 1, DMORIENT_PORTRAIT, 0},
        {"print_week", VIZO_PLANNER_TYPE_WEEK, 7, DMORIENT_PORTRAIT, 0},
        {"print_month", VIZO_PLANNER_TYPE_MONTH, 42, DMORIENT_LANDSCAPE, 0},
        {"print_dual", VIZO_PLANNER_TYPE_DAY, 3, DMORIENT_LANDSCAPE, 0},
        // The week bar with its ranges written upwards, bold short captions.
        {"print_month_week_bar", VIZO_PLANNER_TYPE_MONTH, 42, DMORIENT_PORTRAIT,
         VIZO_PLANNER_DRAWFLAG_WEEK_BAR | VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD |
             VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.SetType(k.type, FALSE);
        c.SetDate(Dt(2021, 3, 10), FALSE);
        if (k.nDays == 3) {
            c.SetDateInterval(Dt(2021, 3, 10), Dt(2021, 3, 12), FALSE);
            c.m_Type = k.type;
        }
        CPrinterPage page(96, k.orientation);
        c.CreatePrinter(&page.m_info);
        c.GetPrinter()->SetDrawFlags(k.dwFlags);
        c.OnBeginPrinting(&page.m_dc, &page.m_info);
        c.OnPrint(&page.m_dc, &page.m_info);
        const CGdiBitmap& bmp = page.Page();
        MatchOrRebaseline(LUMBR_TEST_DIR, k.name, bmp.m_cx, bmp.m_cy, page.Pixels(), 2,
                          " (tests/toolkit/planner/rebaseline-planner-print.sh)");
        c.OnEndPrinting(&page.m_dc, &page.m_info);
    }
}

// The host view's printing steps in the class library's own print loop
// (the direct print command): one page into the PDF file, the print
// object gone afterwards.
class CPrintingPlannerView : public CVizoPlannerManagerView {
public:
    std::wstring strOutput;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->m_pPD->m_strDefaultOutput = strOutput.c_str();
        return CVizoPlannerManagerView::OnPreparePrinting(pInfo);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPrintingPlannerView, CVizoPlannerManagerView)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
END_MESSAGE_MAP()

TEST_F(PlannerPrintPagesTest, TheHostViewPrintsOnePageIntoAPdfFile)
{
    CWinApp app;
    auto* pView = new CPrintingPlannerView;
    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / ("planner-print-" + std::to_string(::getpid()) + ".pdf");
    std::filesystem::remove(out);
    pView->strOutput = out.wstring();
    ASSERT_TRUE(pView->Create(nullptr, L"planner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), Parent(),
                              AFX_IDW_PANE_FIRST, nullptr));
    CVizoAppointment* pApp = new CVizoAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"printed");
    ASSERT_TRUE(pView->GetManagerCtrl().AddAppointment(pApp, TRUE, FALSE));
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_DIRECT, 0), 0);
    EXPECT_EQ(pView->GetManagerCtrl().GetPrinter(), nullptr);
    std::ifstream in(out, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string pdf = s.str();
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    int nPages = 0;
    for (size_t pos = 0; (pos = pdf.find("/Type /Page", pos)) != std::string::npos; pos += 11)
        nPages += pos + 11 < pdf.size() && pdf[pos + 11] != 's';
    EXPECT_EQ(nPages, 1);
    pView->DestroyWindow();
    std::filesystem::remove(out);
    AfxReleasePrinterSettings(&app);
}

// Extreme data prints what fits and ends: ten thousand appointments on one
// day, an all-day appointment over the whole date range, a megabyte
// subject with control characters, print hours out of range and a drawing
// rectangle smaller than one row.
TEST_F(PlannerPrintPagesTest, ExtremeDataPrintsWhatFits)
{
    CVizoPlannerManagerCtrl& c = Make();
    CFirstDayOfWeek monday(1); // after the control took the locale's
    for (int i = 0; i < 10000; i++)
        ASSERT_TRUE(c.AddAppointment(new CVizoAppointment(Dt(2021, 3, 10, 9 + i % 8, i % 60),
                                                          Dt(2021, 3, 10, 10 + i % 8, i % 60), L"crowd"),
                                     FALSE, FALSE));
    Add(Dt(100, 1, 1), Dt(9999, 12, 31), L"forever", TRUE);
    CString strHuge(L'x', 1 << 20);
    strHuge.SetAt(10, L'\r');
    strHuge.SetAt(20, L'\n');
    strHuge.SetAt(30, L'\t');
    strHuge.SetAt(5000, L'\0');
    Add(Dt(2021, 3, 10, 8), Dt(2021, 3, 10, 9), strHuge);
    c.m_dblFirstPrintHour = 30.0;
    c.m_dblLastPrintHour = -4.0;
    EXPECT_EQ(CVizoPlannerPrint::GetPrintableText(strHuge).GetLength(), 4096);
    for (int type : {VIZO_PLANNER_TYPE_DAY, VIZO_PLANNER_TYPE_WEEK, VIZO_PLANNER_TYPE_MONTH}) {
        SCOPED_TRACE(type);
        c.SetType(type, FALSE);
        c.SetDate(Dt(2021, 3, 10), FALSE);
        CPrinterPage page(150);
        CVizoPlannerPrint* p = PrintPage(page);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(p->m_dblLastPrintHour, p->m_dblFirstPrintHour);
        EXPECT_TRUE(Find(p, L"forever")->IsVisiblePrint(Dt(2021, 3, 10)) || type == VIZO_PLANNER_TYPE_DAY);
        // Whatever is visible lies inside the body.
        for (INT_PTR i = 0; i < p->m_arQueryApps.GetSize(); i++)
            if (p->m_arQueryApps[i]->IsVisiblePrint(Dt(2021, 3, 10)))
                EXPECT_LE(p->m_arQueryApps[i]->GetRectPrint(Dt(2021, 3, 10)).bottom, p->m_rectApps.bottom);
        c.OnEndPrinting(&page.m_dc, &page.m_info);

        page.m_info.m_rectDraw.SetRect(0, 0, 20, 10);
        PrintPage(page);
        c.OnEndPrinting(&page.m_dc, &page.m_info);
    }
}

} // namespace
