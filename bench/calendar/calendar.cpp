// The month calendar's costs, headless, each beside the plainest way to do
// the same drawing: Cairo and Pango painting the same texts and fills into
// an image surface at the calendar's own geometry.
// Part 1: the date-time control's drop-button click until its popup's first
// complete frame (layout, placement, shadow, paint), default and Office 2016
// looks.
// Part 2: a 1920 x 1080 child (about 70 months) with week numbers, 10,000
// selected and 1,000 marked dates: RecalcLayout, a full paint (and one with
// nothing selected), a drag move across two blocks with its repaint, and
// NextMonth with the selection following.
//   calendar [runs]
//   calendar --smoke      a few of each
// Exits non-zero only when a run went wrong, never for a missed target.
#include "BenchCairoCanvas.h"
#include "BenchPinnedToolkit.h"
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"

#include "VizoCalendar.h"
#include "VizoCalendarServicesImpl.h"
#include "VizoDateTimeCtrl.h"
#include "VizoGlobalData.h"
#include "VizoShadowWnd.h"
#include "VizoThemes.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"
#include "SystemInfo.h"
#include "SystemTime.h"
#include "Utf16.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "calendar: %s\n", what);
    std::exit(2);
}

using bench::Utf8;

// What one block shows, taken from the calendar so both paint the same.
struct Block {
    CRect rect;
    std::string caption;
    CRect cells[42];
    int days[42];
    bool selected[42];
    int week;
};

struct Scene {
    std::vector<Block> blocks;
    std::string names[7];
    int cx = 0, cy = 0;
};

Scene SceneOf(CVizoCalendar& cal)
{
    Scene scene;
    CRect client;
    cal.GetClientRect(client);
    scene.cx = client.Width();
    scene.cy = client.Height();
    for (int i = 0; i < 7; ++i)
        scene.names[i] = Utf8(cal.GetDayName(cal.GetFirstDayOfWeek() + i));
    for (int i = 0; i < cal.GetMonthCount(); ++i) {
        Block b{};
        cal.GetMonthRect(i, b.rect);
        const COleDateTime first = cal.GetMonthFirstDate(i);
        b.caption = Utf8(cal.GetMonthName(first.GetMonth())) + " " + std::to_string(first.GetYear());
        int nOffset = 0, nPrev = 0;
        cal.GetDayRects(i, b.cells, nOffset, nPrev);
        const COleDateTime start = first - COleDateTimeSpan(nOffset, 0, 0, 0);
        for (int k = 0; k < 42; ++k) {
            const COleDateTime d = start + COleDateTimeSpan(k, 0, 0, 0);
            b.days[k] = d.GetDay();
            b.selected[k] = cal.IsDateSelected(d) != FALSE;
        }
        b.week = cal.GetWeekNumbers().empty() ? 0 : cal.GetWeekNumbers()[static_cast<size_t>(i)];
        scene.blocks.push_back(b);
    }
    return scene;
}

// Laid-out texts kept by their string across paints and canvases: the
// toolkit keeps its drawn runs by font and text, so the plain paint keeps
// its shaping too; both then only put cached glyphs on the surface.
struct ShapedText {
    PangoLayout* layout;
    int cx, cy;
};
std::map<std::string, ShapedText>& ShapedTexts()
{
    static auto* texts = new std::map<std::string, ShapedText>; // lives to the exit
    return *texts;
}

// The plain paint: background, per block a caption band and its text, the
// day names, a line, selection fills and the 42 numbers, the week numbers.
struct Direct : bench::CairoCanvas {
    using CairoCanvas::CairoCanvas;

    void Text(const std::string& s, const CRect& r)
    {
        auto it = ShapedTexts().find(s);
        if (it == ShapedTexts().end()) {
            PangoLayout* shaped = pango_layout_copy(layout);
            pango_layout_set_text(shaped, s.c_str(), -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(shaped, &w, &h);
            it = ShapedTexts().emplace(s, ShapedText{shaped, w, h}).first;
        }
        const ShapedText& t = it->second;
        cairo_move_to(cr, r.left + (r.Width() - t.cx) / 2, r.top + (r.Height() - t.cy) / 2);
        pango_cairo_show_layout(cr, t.layout);
    }
    void Paint(const Scene& s)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const Block& b : s.blocks) {
            const int nCell = b.cells[0].Height();
            const CRect caption(b.rect.left, b.rect.top, b.rect.right, b.rect.top + nCell);
            cairo_set_source_rgb(cr, 0.85, 0.88, 0.92);
            cairo_rectangle(cr, caption.left, caption.top, caption.Width(), caption.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            Text(b.caption, caption);
            for (int i = 0; i < 7; ++i) {
                CRect r = b.cells[i];
                r.OffsetRect(0, -nCell);
                Text(s.names[i], r);
            }
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, b.cells[0].left, b.cells[0].top - 0.5);
            cairo_line_to(cr, b.cells[6].right, b.cells[0].top - 0.5);
            cairo_stroke(cr);
            for (int k = 0; k < 42; ++k) {
                if (b.selected[k]) {
                    cairo_set_source_rgb(cr, 0.8, 0.87, 0.95);
                    cairo_rectangle(cr, b.cells[k].left, b.cells[k].top, b.cells[k].Width(), b.cells[k].Height());
                    cairo_fill(cr);
                }
                cairo_set_source_rgb(cr, 0, 0, 0);
                Text(std::to_string(b.days[k]), b.cells[k]);
            }
            if (b.week > 0)
                for (int r = 0; r < 6; ++r) {
                    CRect rc = b.cells[r * 7];
                    rc.OffsetRect(-rc.Width(), 0);
                    Text(std::to_string((b.week + r - 1) % 53 + 1), rc);
                }
        }
        cairo_surface_flush(surface);
    }
};

void PrintRatio(const char* name, const std::vector<double>& ms, const std::vector<double>& ref, double limit)
{
    const double m = bench::Quantile(ms, 0.5), r = bench::Quantile(ref, 0.5);
    std::printf("%-46s %9.3f %9.3f   %.2f x the direct %.3f (<= %.1f x)\n", name, m, bench::Quantile(ms, 0.95),
                r > 0 ? m / r : 0.0, r, limit);
}

void Paint(CVizoCalendar& cal)
{
    cal.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nRuns = args.Count(0, 100, 3);
    bench::PinToolkitClock(2025, 2, 10);
    CWinApp app(L"calendar");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterThemes();
    VIZORegisterCalendarServices();

    CWnd parent;
    if (!bench::CreateHostWindow(parent, L"calendar"))
        Fail("no window");
    bench::Pump();

    // ---- part 1: the drop-down ----
    std::printf("part 1: drop-button click to the popup's first complete frame, %d runs, median / p95 ms\n", nRuns);
    for (int nLook = 0; nLook < 2; ++nLook) {
        if (nLook == 0) {
            CVizoVisualManager::SetActiveClass(nullptr);
        } else {
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
        }
        CVizoDateTimeCtrl dt;
        dt.SetState(CVizoDateTimeCtrl::DTM_DATE | CVizoDateTimeCtrl::DTM_DROPCALENDAR | CVizoDateTimeCtrl::DTM_CHECKED, 0x1FF);
        if (!dt.Create(L"", WS_CHILD | WS_VISIBLE, CRect(600, 100, 730, 122), &parent, 105))
            Fail("no date-time control");
        dt.SetVisualManagerStyle(nLook != 0);
        dt.SetDate(COleDateTime(2025, 2, 14, 0, 0, 0).m_dt);
        CPoint pt = dt.GetDropButtonRect().CenterPoint();
        dt.ClientToScreen(&pt);
        std::vector<double> open, direct;
        Scene scene;
        for (int r = 0; r < nRuns; ++r) {
            PlatformAdvanceClock(1000);
            PlatformTestMouseMove(pt.x, pt.y);
            bench::Pump();
            const auto t0 = bench::Clock::now();
            PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
            PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
            bench::Pump();
            CVizoCalendar* pCal = dt.GetCalendar();
            if (pCal == nullptr || pCal->GetShadow() == nullptr)
                Fail("the click opened no popup with a shadow");
            pCal->UpdateWindow();
            pCal->GetShadow()->UpdateWindow();
            open.push_back(bench::MsSince(t0));
            if (r == 0) {
                scene = SceneOf(*pCal);
                Direct warm(scene.cx, scene.cy); // its texts shaped, as the popup's are by now
                warm.Paint(scene);
            }
            // The direct drawing of the same popup, alternating with it.
            const auto t1 = bench::Clock::now();
            {
                Direct d(scene.cx, scene.cy);
                d.Paint(scene);
            }
            direct.push_back(bench::MsSince(t1));
            ::SendMessageW(pCal->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
            bench::Pump();
            if (dt.GetCalendar() != nullptr)
                Fail("Escape left the popup open");
        }
        PrintRatio(nLook == 0 ? "default look: click to first frame (<= 4 ms)" : "Office 2016: click to first frame (<= 4 ms)",
                   open, direct, 2.0);
        dt.DestroyWindow();
    }
    CVizoVisualManager::SetActiveClass(nullptr);

    // ---- part 2: the big child ----
    CVizoCalendar cal;
    if (!cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &parent, 300))
        Fail("no calendar");
    cal.EnableWeekNumbers(TRUE);
    cal.SetMultipleSelection(TRUE);
    cal.EnsureVisible(COleDateTime(2020, 1, 1, 0, 0, 0), FALSE);
    // Distinct dates: every day of about 27 years once, in a scattered order.
    CList<COleDateTime> dates;
    for (int i = 0; i < 10000; ++i)
        dates.AddTail(COleDateTime(2018, 1, 1, 0, 0, 0) + COleDateTimeSpan((i * 7919) % 10000, 0, 0, 0));
    if (!cal.SetSelectedDates(dates, FALSE, FALSE))
        Fail("the selection was refused");
    CArray<DATE, DATE> marks;
    for (int i = 0; i < 1000; ++i)
        marks.Add((COleDateTime(2019, 1, 1, 0, 0, 0) + COleDateTimeSpan(i * 3, 0, 0, 0)).m_dt);
    cal.SetMarkedDates(marks, FALSE);
    cal.RecalcLayout(FALSE);
    bench::Pump();
    std::printf("part 2: 1920 x 1080 child, %d months, week numbers, %lld selected, 1,000 marked, %d runs\n",
                cal.GetMonthCount(), static_cast<long long>(cal.GetSelectedCount()), nRuns);

    const std::vector<double> layout = bench::TimeRuns(nRuns, [&] { cal.RecalcLayout(FALSE); });
    bench::PrintQuantileRow(46, "RecalcLayout, ms", layout, "<= 5 ms");

    std::vector<double> paint, direct;
    const Scene scene = SceneOf(cal);
    {
        Direct d(scene.cx, scene.cy);
        for (int r = 0; r < nRuns; ++r) {
            const auto t0 = bench::Clock::now();
            Paint(cal);
            paint.push_back(bench::MsSince(t0));
            const auto t1 = bench::Clock::now();
            d.Paint(scene);
            direct.push_back(bench::MsSince(t1));
        }
    }
    PrintRatio("full paint, 10,000 selected, ms", paint, direct, 2.0);

    // A drag from a day of block 0 to a day of block 2: each move is timed
    // with the repaint it causes.
    std::vector<double> drag;
    {
        CRect r0, r2;
        cal.GetMonthRect(0, r0);
        cal.GetMonthRect(2, r2);
        const COleDateTime d0 = cal.GetMonthFirstDate(0) + COleDateTimeSpan(9, 0, 0, 0);
        const COleDateTime d2 = cal.GetMonthFirstDate(2) + COleDateTimeSpan(9, 0, 0, 0);
        CPoint a = cal.GetDayRect(d0).CenterPoint(), b = cal.GetDayRect(d2).CenterPoint();
        cal.ClientToScreen(&a);
        cal.ClientToScreen(&b);
        for (int r = 0; r < nRuns; ++r) {
            PlatformAdvanceClock(1000);
            PlatformTestMouseMove(a.x, a.y);
            PlatformTestMouseButton(BackendButton::Left, true, a.x, a.y);
            bench::Pump();
            cal.UpdateWindow();
            const auto t0 = bench::Clock::now();
            PlatformTestMouseMove(b.x, b.y);
            bench::Pump();
            cal.UpdateWindow();
            drag.push_back(bench::MsSince(t0));
            // Back to the start and released there: the selection stays as it was.
            PlatformTestMouseMove(a.x, a.y);
            PlatformTestKey(VK_ESCAPE, true);
            PlatformTestKey(VK_ESCAPE, false);
            PlatformTestMouseButton(BackendButton::Left, false, a.x, a.y);
            bench::Pump();
        }
    }
    bench::PrintQuantileRow(46, "drag move across two blocks + repaint, ms", drag, "<= 6 ms");

    // NextMonth with the selection following (one day selected in the first
    // block), alternating with PrevMonth, both repainted.
    std::vector<double> next;
    {
        CList<COleDateTime> saved;
        cal.GetSelectedDates(saved, FALSE);
        cal.SetMultipleSelection(FALSE);
        cal.SelectDate(cal.GetMonthFirstDate(0) + COleDateTimeSpan(30, 0, 0, 0), FALSE, FALSE, FALSE);
        Paint(cal);
        for (int r = 0; r < nRuns; ++r) {
            const auto t0 = bench::Clock::now();
            cal.NextMonth();
            cal.UpdateWindow();
            next.push_back(bench::MsSince(t0));
            cal.PrevMonth();
            cal.UpdateWindow();
        }
        cal.SetMultipleSelection(TRUE);
        cal.SetSelectedDates(saved, FALSE, FALSE);
    }
    const double dblPaint = bench::Quantile(paint, 0.5);
    std::printf("%-46s %9.3f %9.3f   <= the full paint + 5 = %.3f ms\n", "NextMonth, selection following, ms",
                bench::Quantile(next, 0.5), bench::Quantile(next, 0.95), dblPaint + 5);

    // The same paint with nothing selected, alternating with the full one.
    std::vector<double> none, full;
    {
        CList<COleDateTime> saved;
        cal.GetSelectedDates(saved, FALSE);
        for (int r = 0; r < nRuns; ++r) {
            cal.ClearSelection(FALSE, FALSE);
            auto t0 = bench::Clock::now();
            Paint(cal);
            none.push_back(bench::MsSince(t0));
            cal.SetSelectedDates(saved, FALSE, FALSE);
            t0 = bench::Clock::now();
            Paint(cal);
            full.push_back(bench::MsSince(t0));
        }
    }
    const double dblNone = bench::Quantile(none, 0.5), dblFull = bench::Quantile(full, 0.5);
    std::printf("%-46s %9.3f %9.3f   %.2f x nothing selected %.3f (<= 1.2 x)\n", "paint with 10,000 selected, ms",
                dblFull, bench::Quantile(full, 0.95), dblNone > 0 ? dblFull / dblNone : 0.0, dblNone);

    cal.DestroyWindow();
    parent.DestroyWindow();
    bench::Pump();
    PlatformPinWallClock(nullptr);
    return 0;
}
