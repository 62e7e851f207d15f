// The multi-resource and schedule views, headless at 1920 x 1080.
// Schedule: 20 resources, 14 days, 30-minute slots, 3,000 bars; multi: 5
// resources over 5 days, 30 appointments each a day. Figures: the layout
// pass, a full paint into a bitmap beside the same slot fills, lines and
// texts drawn straight with Cairo and Pango, and one horizontal scroll step
// of the schedule (scroll, layout, paint).
//   planner_resources_bench [runs]
//   planner_resources_bench --smoke      a few of each
// Exits non-zero only when a run went wrong, never for a missed target.
#include "BenchCairoCanvas.h"
#include "BenchPinnedToolkit.h"
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"

#include "VizoAppointment.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentStorage.h"
#include "VizoGlobalData.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"
#include "VizoThemes.h"
#include "VizoToolkitStartUp.h"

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
#include <string>
#include <vector>

namespace {

// Loads two planner views with generated appointments and prints how long they take to lay out and
// paint, with a scroll step timed for the schedule alone. For each view main creates a control,
// Fill adds its resources, Show sets type and dates, and the appointments are added, queried and
// laid out before timing starts. The rectangles the view then holds are copied into a Scene, which
// Direct repaints with plain Cairo and Pango calls as the yardstick for the paint figure. Both
// paints share one size, 1920 x 1080. A failed setup step ends the process with status 1 instead
// of printing figures for a smaller load.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "planner_resources_bench: %s\n", what);
    std::exit(1);
}

using bench::Utf8;

// A resource with a caption and fixed working hours, so that each resource in a run differs by
// name alone.
class CBenchResource : public CVizoAppointmentBaseResourceInfo {
public:
    explicit CBenchResource(const CString& name) : m_name(name) {}
    CString GetDescription() const override { return m_name; }
    // 30 December 1899 is day zero of COleDateTime, so these values are pure times of day: 9:00 is
    // stored as 0.375.
    COleDateTime GetWorkStart() const override { return COleDateTime(1899, 12, 30, 9, 0, 0); }
    COleDateTime GetWorkEnd() const override { return COleDateTime(1899, 12, 30, 17, 0, 0); }
    CString m_name;
};

// What the view painted, for the plain paint to repeat: visible slot boxes
// with a line each, texts, and bars.
struct Scene {
    // Window coordinates, with the scroll position already taken off, so Paint can use them as
    // they are.
    std::vector<CRect> slots;
    std::vector<std::pair<std::string, CRect>> texts;
    // Full rectangles, not cut to the visible area; a bar that hangs over the edge keeps its real
    // size.
    std::vector<std::pair<std::string, CRect>> bars;
};

// Collects a bar for each drawn piece of the queried appointments. It reads draw rectangles kept
// in the appointments themselves, so it has to run after the query and the layout, while those
// still describe the current view.
void AddBars(Scene& s, CVizoPlannerManagerCtrl& ctrl, const CRect& area)
{
    const auto& ar = ctrl.GetQueryedAppointments();
    for (INT_PTR i = 0; i < ar.GetSize(); i++) {
        CVizoAppointment* p = ar[i];
        auto add = [&](const CRect& r) {
            // Scratch result only: IntersectRect returns FALSE when the two do not overlap, and
            // that answer decides. The bar stored is r, not the intersection.
            CRect in;
            if (in.IntersectRect(&r, &area))
                s.bars.push_back({Utf8(p->GetDescription()), r});
        };
        // Pieces take precedence over the single rectangle, and each has its own visibility. An
        // appointment with three pieces of which two are visible and inside the area gives two
        // bars; m_bVisibleDraw is looked at only when there are no pieces.
        if (p->m_DSDraw.GetCount() > 0) {
            for (int k = 0; k < p->m_DSDraw.GetCount(); k++)
                if (p->m_DSDraw.GetInterval(k).m_pDS->IsVisible())
                    add(p->m_DSDraw.GetInterval(k).m_pDS->GetRect());
        } else if (p->m_bVisibleDraw) {
            add(p->m_rectDraw);
        }
    }
}

// Rebuilds the schedule's visible slots, captions and bars from the view's own layout members.
// Bands and day headers are stored unscrolled and are shifted here; the bars are taken over as
// they stand.
Scene ScheduleScene(CVizoPlannerViewSchedule& v, CVizoPlannerManagerCtrl& ctrl)
{
    Scene s;
    const auto sc = v.GetScale();
    // The caption takes its height from the first band, so each resource must have at least one
    // band, which means a layout has to come first.
    for (const auto& r : v.m_arResources) {
        s.texts.push_back({Utf8(r.m_strDescription), CRect(v.m_rectResources.left, r.m_arRects[0].top,
                                                          v.m_rectResources.right, r.m_arRects[0].top + v.m_nRowHeight)});
        // A copy on purpose: the shift below must not reach the view's stored rectangles, which
        // later layouts and paints still use.
        for (CRect band : r.m_arRects) {
            band.OffsetRect(-v.m_nHorzScrollPos, -v.m_nVertScrollPos);
            // Drops a band that lies wholly outside before its slots are walked. One that merely
            // touches the edge stays in.
            if (band.right < v.m_rectApps.left || band.left > v.m_rectApps.right || band.top > v.m_rectApps.bottom ||
                band.bottom < v.m_rectApps.top)
                continue;
            for (int k = 0; k < sc.SlotsPerDay(); k++) {
                // The box starts one pixel late to leave a column for the separator. With a slot
                // width of 20 and a band at 100, the boxes are 101 to 120 and 121 to 140; the
                // right edge is exclusive, so Paint's line at right + 0.5 falls in the free column
                // 120.
                const CRect box(band.left + k * sc.nSlotWidth + 1, band.top, band.left + (k + 1) * sc.nSlotWidth,
                                band.bottom);
                if (box.right >= v.m_rectApps.left && box.left <= v.m_rectApps.right)
                    s.slots.push_back(box);
            }
        }
    }
    for (size_t d = 0; d < v.m_ViewRects.size(); d++) {
        CRect c = v.m_ViewRects[d];
        // Day headers follow the horizontal scroll only; scrolling down through the resources
        // leaves them in place.
        c.OffsetRect(-v.m_nHorzScrollPos, 0);
        if (c.right < v.m_rectApps.left || c.left > v.m_rectApps.right)
            continue;
        s.texts.push_back({"Wednesday 10 March", CRect(c.left, 0, c.right, v.m_nHeaderHeight)});
        // Counts two slots to the hour, so it fits 30-minute slots only. At a slot width of 20,
        // hour 3 gets the span from 120 to 140 right of the day's left edge, the first of its two
        // slots.
        for (int h = 0; h < sc.Hours(); h++)
            s.texts.push_back({std::to_string(h), CRect(c.left + h * 2 * sc.nSlotWidth, v.m_rectTimeBar.top,
                                                        c.left + (h * 2 + 1) * sc.nSlotWidth, v.m_rectTimeBar.bottom)});
    }
    AddBars(s, ctrl, v.m_rectApps);
    return s;
}

// The same for the multi view, where time runs downwards: each resource has a column per
// rectangle, cut into rows. No scroll offset is applied here.
Scene MultiScene(CVizoPlannerViewMulti& v, CVizoPlannerManagerCtrl& ctrl)
{
    Scene s;
    // The extra row covers the remainder of the division: a height of 1000 with rows of 24 gives
    // 41 + 1, and the 42nd row reaches past the bottom. The max keeps a zero row height from
    // dividing by zero.
    const int nRows = v.m_rectApps.Height() / std::max(1, v.m_nRowHeight) + 1;
    for (const auto& r : v.m_arResources)
        for (const CRect& c : r.m_arRects) {
            // Repeated for each of the resource's columns, in the lowest row of the header.
            s.texts.push_back({Utf8(r.m_strDescription),
                               CRect(c.left, v.m_nHeaderHeight - v.m_nRowHeight, c.right, v.m_nHeaderHeight)});
            for (int k = 0; k < nRows; k++) {
                // Leaves 7 pixels free at the left of the column and one pixel row under each
                // slot.
                const CRect box(c.left + 7, c.top + k * v.m_nRowHeight, c.right, c.top + (k + 1) * v.m_nRowHeight - 1);
                if (box.top < c.bottom)
                    s.slots.push_back(box);
            }
        }
    for (const CRect& c : v.m_ViewRects)
        s.texts.push_back({"Wednesday 10 March", CRect(c.left, 0, c.right, v.m_nRowHeight)});
    // Always 24 labels in consecutive rows, so the amount of text does not depend on the scroll
    // position.
    for (int h = 0; h < 24; h++)
        s.texts.push_back({std::to_string(h), CRect(v.m_rectTimeBar.left, v.m_rectApps.top + h * v.m_nRowHeight,
                                                    v.m_rectTimeBar.right, v.m_rectApps.top + (h + 1) * v.m_nRowHeight)});
    AddBars(s, ctrl, v.m_rectApps);
    return s;
}

// Draws a Scene with direct library calls, on the context and surface of its base class.
struct Direct : bench::CairoCanvas {
    using CairoCanvas::CairoCanvas;

    void Text(const std::string& s, const CRect& r) { ClippedText(s, r, 1); }
    // Works from back to front: white ground, slots, captions, then bars with their labels. Bars
    // come last because they lie over the slots and would otherwise be painted out.
    void Paint(const Scene& s)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        for (const CRect& r : s.slots) {
            cairo_set_source_rgb(cr, 1, 1, 0.85);
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.8, 0.8, 0.7);
            // A line one unit wide centred on a half coordinate covers exactly one pixel column.
            // On a whole coordinate it would be smeared over two by antialiasing.
            cairo_move_to(cr, r.right + 0.5, r.top);
            cairo_line_to(cr, r.right + 0.5, r.bottom);
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const auto& t : s.texts)
            Text(t.first, t.second);
        for (const auto& b : s.bars) {
            cairo_set_source_rgb(cr, 0.9, 0.92, 1);
            cairo_rectangle(cr, b.second.left, b.second.top, b.second.Width(), b.second.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            // Half a pixel in on each side keeps the outline within the fill: a bar from 10 to 30
            // is outlined from 10.5 to 29.5, which covers columns 10 and 29.
            cairo_rectangle(cr, b.second.left + 0.5, b.second.top + 0.5, b.second.Width() - 1, b.second.Height() - 1);
            cairo_stroke(cr);
            Text(b.first, b.second);
        }
        // Finishes any drawing still pending, so that its cost falls inside the timed call.
        cairo_surface_flush(surface);
    }
};

// Prints median and 95th percentile. The limit is shown but not compared, so exceeding it changes
// neither the output nor the exit status.
void PrintRow(const char* name, const std::vector<double>& ms, double limit, const std::vector<double>* ref = nullptr)
{
    const double m = bench::Quantile(ms, 0.5);
    std::printf("%-40s median %7.3f ms  p95 %7.3f ms  (<= %.0f ms)", name, m, bench::Quantile(ms, 0.95), limit);
    if (ref != nullptr) {
        const double r = bench::Quantile(*ref, 0.5);
        // Ratio of the medians: 6 ms against a reference of 4 ms prints 1.50. A reference of zero
        // prints 0.00 instead of dividing.
        std::printf("  %.2f x Cairo+Pango %.3f ms (<= 2 x)", r > 0 ? m / r : 0.0, r);
    }
    std::printf("\n");
}

// A control over n resources showing days from 10 March 2021 in a view type.
void Fill(CVizoPlannerManagerCtrl& ctrl, int nResources)
{
    // The unchecked cast holds because main creates both controls with the runtime class of
    // CVizoAppointmentMultiStorage. A control with another storage must not be passed in.
    auto* pStorage = static_cast<CVizoAppointmentMultiStorage*>(ctrl.GetStorage());
    // IDs run from 1 to nResources; the appointments in main must stay within that range.
    for (int i = 1; i <= nResources; i++)
        pStorage->AddResource(static_cast<UINT>(i), new CVizoAppointmentStorage,
                              new CBenchResource(L"Resource " + CString(std::to_wstring(i).c_str())), TRUE);
    // 0 is none of the IDs added above.
    pStorage->SetCurrentResourceID(0);
}

void Show(CVizoPlannerManagerCtrl& ctrl, int type, int nDays)
{
    // The last day is included up to its final second: 14 days from 10 March end on 23 March at
    // 23:59:59.
    const COleDateTime first(2021, 3, 10, 0, 0, 0), last = first + COleDateTimeSpan(nDays - 1, 23, 59, 59);
    ctrl.SetDate(first, FALSE);
    ctrl.SetType(type, FALSE);
    ctrl.SetDateInterval(first, last, FALSE);
    // Fetched after SetType, because the callers expect the current view to be of the type just
    // set.
    CVizoPlannerView* pView = ctrl.GetCurrentView();
    if (!pView->IsActive())
        pView->OnActivate(&ctrl, nullptr);
    // Given to the view directly as well, once it is certain to have been activated.
    pView->SetDateInterval(first, last);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nRuns = args.Count(0, 100, 3);
    // Pinned to the first day Show displays, before the application and the controls exist, so
    // that runs on different days see the same date.
    bench::PinToolkitClock(2021, 3, 10);
    CWinApp app(L"planner_resources_bench");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterThemes();

    CWnd parent;
    if (!bench::CreateHostWindow(parent, L"planner"))
        Fail("no window");
    CClientDC dcWnd(&parent);
    CDC dcBitmap;
    CBitmap bmp;
    // The bitmap is made from the window's DC: a new memory DC holds a 1 x 1 monochrome bitmap,
    // and one compatible with it would be monochrome too.
    if (!dcBitmap.CreateCompatibleDC(&dcWnd) || !bmp.CreateCompatibleBitmap(&dcWnd, 1920, 1080))
        Fail("no bitmap");
    CBitmap* pOldBitmap = dcBitmap.SelectObject(&bmp);
    Direct direct(1920, 1080);

    {
        // Schedule: 20 resources, 14 days, 30 minutes, 3,000 bars.
        CVizoPlannerManagerCtrl ctrl(RUNTIME_CLASS(CVizoAppointmentMultiStorage));
        // The control lives in this block, so it is gone before the second planner is created on
        // the same parent.
        if (!ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &parent, 100))
            Fail("no planner");
        Fill(ctrl, 20);
        ctrl.m_TimeDelta = 1;
        Show(ctrl, VIZO_PLANNER_TYPE_SCHEDULE, 14);
        auto* pView = dynamic_cast<CVizoPlannerViewSchedule*>(ctrl.GetCurrentView());
        if (pView == nullptr)
            Fail("no schedule view");
        pView->SetTimeDelta(1);
        const int nBars = args.smoke ? 300 : 3000;
        for (int i = 0; i < nBars; i++) {
            // Spreads the bars without random numbers, so each run has the same load. For i = 100
            // this gives day 2, hour 6 + 7 and minute 40: 12 March, 13:40.
            const COleDateTime s = COleDateTime(2021, 3, 10, 0, 0, 0) +
                                   COleDateTimeSpan(i % 14, 6 + (i / 14) % 14, (i * 7) % 60, 0);
            // Lasts from 1 hour to 3 hours 30; i = 100 lasts 2 hours. Since starts go no later
            // than 19:59, the latest possible end is 23:29 and no bar crosses midnight. The colour
            // terms stay within a byte.
            auto* p = new CVizoAppointment(s, s + COleDateTimeSpan(0, 1 + i % 3, 30 * (i % 2), 0),
                                           L"Job " + CString(std::to_wstring(i).c_str()),
                                           RGB(200 + i % 50, 220, 250 - i % 40), 0xFF000000u, RGB(70, 130, 200));
            // Keeps to the IDs 1 to 20 from Fill. As 14 and 20 are both even, a resource has bars
            // on every second day: resource 1 gets days 0, 2 and so on up to 12.
            p->SetResourceID(static_cast<UINT>(1 + i % 20));
            if (!ctrl.AddAppointment(p, FALSE, FALSE))
                Fail("appointment refused");
        }
        // Query before layout, since the queried list is what gets drawn; then the message queue
        // is emptied, so leftovers of the setup do not land in the first timed run.
        ctrl.QueryAppointments();
        pView->AdjustLayout(FALSE);
        bench::Pump();
        const std::vector<double> layout = bench::TimeRuns(nRuns, [&] { pView->AdjustLayout(FALSE); });
        const std::vector<double> paint = bench::TimeRuns(nRuns, [&] { ctrl.OnDraw(&dcBitmap); });
        // Taken before the scroll runs, which move the view; the plain paint must repeat the
        // positions that were just painted.
        const Scene scene = ScheduleScene(*pView, ctrl);
        const std::vector<double> plain = bench::TimeRuns(nRuns, [&] { direct.Paint(scene); });
        // Alternates right and left, starting with right, so the view swings between two positions
        // and does not run into the end of its range.
        int nStep = 0;
        // The step lays out again and updates the window at once.
        const std::vector<double> scroll = bench::TimeRuns(
            nRuns, [&] { pView->OnHScroll(nStep++ % 2 ? SB_LINELEFT : SB_LINERIGHT, 0, nullptr); });
        std::printf("schedule, 1920 x 1080, 20 resources, 14 days, 30 minutes, %d bars (%zu shown, %zu slots)\n",
                    nBars, scene.bars.size(), scene.slots.size());
        PrintRow("AdjustLayout", layout, 10);
        PrintRow("full paint into a bitmap", paint, 20, &plain);
        PrintRow("one horizontal scroll step (layout + paint)", scroll, 8);
    }
    {
        // Multi: 5 resources over 5 days, 30 each a day.
        CVizoPlannerManagerCtrl ctrl(RUNTIME_CLASS(CVizoAppointmentMultiStorage));
        if (!ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &parent, 101))
            Fail("no planner");
        Fill(ctrl, 5);
        Show(ctrl, VIZO_PLANNER_TYPE_MULTI, 5);
        auto* pView = dynamic_cast<CVizoPlannerViewMulti*>(ctrl.GetCurrentView());
        if (pView == nullptr)
            Fail("no multi view");
        const int nPerDay = args.smoke ? 3 : 30;
        for (int r = 1; r <= 5; r++)
            for (int d = 0; d < 5; d++)
                for (int i = 0; i < nPerDay; i++) {
                    // The start does not depend on r, so the five resources carry identical days.
                    // For i = 17 it is 12:41, and the length of 1 hour 15 below ends it at 13:56.
                    // A full run makes 5 x 5 x 30 = 750 appointments.
                    const COleDateTime s =
                        COleDateTime(2021, 3, 10, 0, 0, 0) + COleDateTimeSpan(d, 7 + i % 12, (i * 13) % 60, 0);
                    auto* p = new CVizoAppointment(s, s + COleDateTimeSpan(0, 1, 15 * (i % 4), 0), L"Meeting",
                                                   RGB(220, 230, 250), 0xFF000000u, RGB(70, 130, 200));
                    p->SetResourceID(static_cast<UINT>(r));
                    if (!ctrl.AddAppointment(p, FALSE, FALSE))
                        Fail("appointment refused");
                }
        ctrl.QueryAppointments();
        pView->AdjustLayout(FALSE);
        bench::Pump();
        const std::vector<double> layout = bench::TimeRuns(nRuns, [&] { pView->AdjustLayout(FALSE); });
        const std::vector<double> paint = bench::TimeRuns(nRuns, [&] { ctrl.OnDraw(&dcBitmap); });
        // Needs the rectangles of the layout above, and matches the picture just painted because
        // nothing has moved the view since.
        const Scene scene = MultiScene(*pView, ctrl);
        const std::vector<double> plain = bench::TimeRuns(nRuns, [&] { direct.Paint(scene); });
        std::printf("multi, 1920 x 1080, 5 resources x 5 days, %d each a day (%zu pieces shown)\n", nPerDay,
                    scene.bars.size());
        PrintRow("AdjustLayout", layout, 10);
        PrintRow("full paint into a bitmap", paint, 20, &plain);
    }
    // bmp is declared after dcBitmap and so is destroyed first; it must not still be selected into
    // the DC at that moment.
    dcBitmap.SelectObject(pOldBitmap);
    return 0;
}
