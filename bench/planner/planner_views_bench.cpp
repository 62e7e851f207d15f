// The month and week views' costs, headless at 1920 x 1080: the layout pass
// (cells and item placement) and a full paint, beside Cairo and Pango
// painting the same cell fills, grid lines, captions and item texts into an
// image surface at the view's own geometry.
//   Month: 42 days, 20 appointments a day and 30 bars over two to five days.
//   Week: 40 appointments a day.
//   planner_views [runs]
//   planner_views --smoke      a few of each
// Exits non-zero only when a run went wrong, never for a missed target.
#include "BenchCairoCanvas.h"
#include "BenchPinnedToolkit.h"
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"

#include "VizoAppointment.h"
#include "VizoGlobalData.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerMonthLayout.h"
#include "VizoPlannerView.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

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
#include <memory>
#include <string>
#include <vector>

namespace {

// Ends the process at once with status 2, so callers need no path for going on after a failure.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "planner_views: %s\n", what);
    std::exit(2);
}

using bench::Utf8;

// What the view shows, taken from it so both paint the same.
struct Scene {
    // Cell i stands for the view's start date plus i days; captions has one entry for each cell at
    // the same index.
    std::vector<CRect> cells;
    std::vector<std::string> captions;
    // One entry per appointment and day, so a bar over three days can give three.
    std::vector<std::pair<CRect, std::string>> items;
    int cx = 0, cy = 0;
};

// Reads the geometry the view holds at the time of the call, so it has to follow a layout pass.
// Each appointment is tried against each cell's date, which splits a bar into one piece per day it
// covers.
Scene SceneOf(CVizoPlannerView& view, const std::vector<std::unique_ptr<CVizoAppointment>>& apps, int cx, int cy)
{
    Scene s;
    s.cx = cx;
    s.cy = cy;
    s.cells = view.m_ViewRects;
    for (size_t i = 0; i < s.cells.size(); i++)
        s.captions.push_back(Utf8(CVizoPlannerView::FormatDate(view.m_DateStart + COleDateTimeSpan(static_cast<double>(i)),
                                                               L"d", LOCALE_USER_DEFAULT)));
    for (const auto& app : apps)
        for (size_t i = 0; i < s.cells.size(); i++) {
            const COleDateTime d = view.m_DateStart + COleDateTimeSpan(static_cast<double>(i));
            if (!CVizoPlannerView::IsAppointmentInDate(*app, d))
                continue;
            const CRect r = app->GetRectDraw(d);
            // Keeps a piece only if it ends above the bottom of its cell; one that reaches the
            // edge or lies below it is left out of the plain paint and of the printed item count.
            if (r.bottom < s.cells[i].bottom)
                s.items.emplace_back(r, Utf8(app->GetDescription()));
        }
    return s;
}

struct Direct : bench::CairoCanvas {
    using CairoCanvas::CairoCanvas;

    void Text(const std::string& s, const CRect& r) { ClippedText(s, r, 0); }
    // Cells go first and items last, so the items lie over the fills and grid lines.
    void Paint(const Scene& s)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        for (size_t i = 0; i < s.cells.size(); i++) {
            const CRect& c = s.cells[i];
            cairo_set_source_rgb(cr, 1, 1, 0.8);
            cairo_rectangle(cr, c.left, c.top, c.Width(), c.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            // With a cell starting at x 100, the line is centred on 99.5 and fills pixel column
            // 99, just outside the fill. The line under the cell likewise takes the pixel row that
            // starts at its bottom.
            cairo_move_to(cr, c.left - 0.5, c.top);
            cairo_line_to(cr, c.left - 0.5, c.bottom);
            cairo_move_to(cr, c.left, c.bottom + 0.5);
            cairo_line_to(cr, c.right, c.bottom + 0.5);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            Text(s.captions[i], CRect(c.left, c.top, c.right, c.top + 18));
        }
        for (const auto& [r, text] : s.items) {
            cairo_set_source_rgb(cr, 0.8, 0.87, 0.95);
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            Text(text, r);
        }
        cairo_surface_flush(surface);
    }
};

// Prints median, 95th percentile and the ratio of the two medians: 6 ms against 4 ms gives 1.50. A
// reference of zero prints 0.00 instead of dividing. The limit is shown beside the ratio and not
// enforced.
void PrintRatio(const char* name, const std::vector<double>& ms, const std::vector<double>& ref, double limit)
{
    const double m = bench::Quantile(ms, 0.5), r = bench::Quantile(ref, 0.5);
    std::printf("%-34s %9.3f %9.3f   %.2f x the direct %.3f (<= %.1f x)\n", name, m, bench::Quantile(ms, 0.95),
                r > 0 ? m / r : 0.0, r, limit);
}

// Sets up one view with its own control, times layout, window paint and plain paint in that order,
// then prints the figures. The order matters: the scene for the plain paint is taken from the
// geometry the layout runs leave behind.
void RunView(CWnd& parent, int type, int nRuns, int nPerDay, int nBars)
{
    CVizoPlannerManagerCtrl ctrl;
    if (!ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &parent, 7))
        Fail("no planner");
    CVizoPlannerView* pView = ctrl.GetView(type);
    if (pView == nullptr)
        Fail("no view");
    ctrl.m_pCurrentView = pView;
    // The date is set before activation, so the view already has it when OnActivate runs.
    pView->m_Date = COleDateTime(2025, 3, 12, 0, 0, 0);
    pView->OnActivate(&ctrl, nullptr);
    // Six whole weeks, Monday 3 March to Sunday 13 April: 29 days in March and 13 in April make
    // 42.
    if (type == VIZO_PLANNER_TYPE_MONTH)
        pView->SetDateInterval(COleDateTime(2025, 3, 3, 0, 0, 0), COleDateTime(2025, 4, 13, 0, 0, 0));
    const int nDays = pView->GetViewDuration();
    std::vector<std::unique_ptr<CVizoAppointment>> apps;
    for (int d = 0; d < nDays; d++)
        for (int i = 0; i < nPerDay; i++) {
            // Hours repeat after twelve items. With 20 a day, the hours from 7 to 14 hold two
            // meetings each and those from 15 to 18 one.
            const COleDateTime day = pView->m_DateStart + COleDateTimeSpan(static_cast<double>(d));
            apps.push_back(std::make_unique<CVizoAppointment>(day + COleDateTimeSpan(0, 7 + i % 12, 0, 0),
                                                              day + COleDateTimeSpan(0, 8 + i % 12, 0, 0), L"Meeting"));
        }
    for (int i = 0; i < nBars; i++) {
        // Bars start a week apart and wrap round: over 42 days, bar 5 starts on day 35 and bar 6
        // on day 0 again. Lengths cycle through two to five days.
        const COleDateTime day = pView->m_DateStart + COleDateTimeSpan(static_cast<double>(i * 7 % nDays));
        apps.push_back(std::make_unique<CVizoAppointment>(day, day + COleDateTimeSpan(2.0 + i % 4), L"Trip"));
        apps.back()->SetAllDay(TRUE);
    }
    // The list gets bare pointers, while the vector keeps ownership.
    for (const auto& app : apps)
        ctrl.m_arQueryApps.Add(app.get());
    const char* name = type == VIZO_PLANNER_TYPE_MONTH ? "month" : "week";
    const auto layout = bench::TimeRuns(nRuns, [&] { pView->AdjustLayout(FALSE); });
    // RDW_UPDATENOW has the window painted before the call returns, so the paint falls inside the
    // timed run.
    const auto paint = bench::TimeRuns(nRuns, [&] {
        ctrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    });
    const Scene scene = SceneOf(*pView, apps, 1920, 1080);
    Direct direct(1920, 1080);
    const auto plain = bench::TimeRuns(nRuns, [&] { direct.Paint(scene); });
    std::printf("%s: %d days, %zu appointments, %zu items shown\n", name, nDays, apps.size(), scene.items.size());
    bench::PrintQuantileRow(34, (std::string(name) + " AdjustLayout").c_str(), layout, "<= 10 ms");
    PrintRatio((std::string(name) + " full paint").c_str(), paint, plain, 2.0);
    // The vector was declared after the control and is destroyed before it, so the list must be
    // emptied first or it would hold dangling pointers.
    ctrl.m_arQueryApps.RemoveAll();
    ctrl.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nRuns = args.Count(0, 30, 2);
    // The same day that RunView gives the view as its date.
    bench::PinToolkitClock(2025, 3, 12);
    CWinApp app(L"planner_views");
    app.InitApplication();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(nullptr);

    CWnd parent;
    if (!bench::CreateHostWindow(parent, L"planner"))
        Fail("no window");
    bench::Pump();
    std::printf("%d runs, median / p95 ms\n", nRuns);
    // A full month run holds 42 x 20 + 30 = 870 appointments, a smoke run 42 x 2 + 3 = 87. The
    // week has no bars.
    RunView(parent, VIZO_PLANNER_TYPE_MONTH, nRuns, args.smoke ? 2 : 20, args.smoke ? 3 : 30);
    RunView(parent, VIZO_PLANNER_TYPE_WEEK, nRuns, args.smoke ? 2 : 40, 0);
    return 0;
}
