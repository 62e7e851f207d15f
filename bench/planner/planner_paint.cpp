// The day family's painting, headless: a 1920 x 1080 work week at 15
// minutes a slot with 60 overlapping appointments a day and 10 all-day ones.
// Figures: a full paint of the control (back buffer, grid, band, time bar,
// captions, appointments) beside the same rectangles, lines and texts drawn
// straight with Cairo and Pango; one scroll line (scroll, layout, paint);
// a drag-over step with 20 appointments dragged in, beside a plain step
// that shifts 20 intervals and places the week's columns again.
//   planner_paint [runs]
//   planner_paint --smoke      a few of each
// Exits non-zero only when a run went wrong, never for a missed target.
#include "BenchCairoCanvas.h"
#include "BenchPinnedToolkit.h"
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"

#include "VizoAppointment.h"
#include "VizoGlobalData.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"
#include "VizoThemes.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "VizoPlannerBlock.h"
#include "LumbrResources_toolkit.h"
#include "SystemInfo.h"
#include "SystemTime.h"
#include "Utf16.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "planner_paint: %s\n", what);
    std::exit(1);
}

using bench::Utf8;

// What the control painted, for the plain paint to repeat.
struct PaintScene {
    std::vector<CRect> slots;        // slot fills, each with a line under it
    std::vector<std::pair<std::string, CRect>> texts; // hour labels, captions
    struct App {
        CRect rect;
        std::string text;
    };
    std::vector<App> apps;
};

PaintScene SceneOf(CVizoPlannerViewDay& view, CVizoPlannerManagerCtrl& ctrl)
{
    PaintScene s;
    const int nRows = view.m_rectApps.Height() / std::max(1, view.m_nRowHeight) + 1;
    for (const CRect& c : view.m_ViewRects) {
        for (int k = 0; k < nRows; k++) {
            const CRect r(c.left + 7, c.top + k * view.m_nRowHeight, c.right, c.top + (k + 1) * view.m_nRowHeight - 1);
            if (r.top < c.bottom)
                s.slots.push_back(r);
        }
        s.texts.push_back({"Wednesday 10 March", CRect(c.left, 0, c.right, view.m_nHeaderHeight)});
    }
    for (int h = 0; h < 24; h++)
        s.texts.push_back({std::to_string(h), CRect(view.m_rectTimeBar.left, view.m_rectApps.top + h * 4 * view.m_nRowHeight,
                                                    view.m_rectTimeBar.right, view.m_rectApps.top + (h * 4 + 1) * view.m_nRowHeight)});
    const auto& ar = ctrl.GetQueryedAppointments();
    for (INT_PTR i = 0; i < ar.GetSize(); i++) {
        CVizoAppointment* p = ar[i];
        const std::string text = Utf8(p->GetStartText() + L"-" + p->GetFinishText() + L" " + p->GetDescription());
        if (p->m_DSDraw.GetCount() > 0) {
            for (int k = 0; k < p->m_DSDraw.GetCount(); k++)
                if (p->m_DSDraw.GetInterval(k).m_pDS->IsVisible())
                    s.apps.push_back({p->m_DSDraw.GetInterval(k).m_pDS->GetRect(), text});
        } else if (p->m_bVisibleDraw && !p->m_rectDraw.IsRectEmpty()) {
            s.apps.push_back({p->m_rectDraw, text});
        }
    }
    return s;
}

// The plain paint: background, slot fills and lines, texts, and per
// appointment a fill, a frame, a strip and its text clipped to it.
struct Direct : bench::CairoCanvas {
    using CairoCanvas::CairoCanvas;

    void Text(const std::string& s, const CRect& r) { ClippedText(s, r, 1); }
    void Paint(const PaintScene& s)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        for (const CRect& r : s.slots) {
            cairo_set_source_rgb(cr, 1, 1, 0.85);
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.8, 0.8, 0.7);
            cairo_move_to(cr, r.left, r.bottom + 0.5);
            cairo_line_to(cr, r.right, r.bottom + 0.5);
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const auto& t : s.texts)
            Text(t.first, t.second);
        for (const auto& a : s.apps) {
            cairo_set_source_rgb(cr, 0.9, 0.92, 1);
            cairo_rectangle(cr, a.rect.left, a.rect.top, a.rect.Width(), a.rect.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.3, 0.5, 0.8);
            cairo_rectangle(cr, a.rect.left, a.rect.top, 6, a.rect.Height());
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_rectangle(cr, a.rect.left + 0.5, a.rect.top + 0.5, a.rect.Width() - 1, a.rect.Height() - 1);
            cairo_stroke(cr);
            Text(a.text, CRect(a.rect.left + 8, a.rect.top, a.rect.right, a.rect.bottom));
        }
        cairo_surface_flush(surface);
    }
};

// The day family's own pass where the shared one leaves no columns.
void Layout(CVizoPlannerManagerCtrl& ctrl, CVizoPlannerViewDay& day)
{
    day.AdjustLayout(FALSE);
    if (!day.m_ViewRects.empty())
        return;
    CClientDC dc(&ctrl);
    CRect rectClient;
    ctrl.GetClientRect(rectClient);
    day.AdjustLayout(&dc, rectClient);
}

void PrintRow(const char* name, const std::vector<double>& ms, double limit, const std::vector<double>* ref = nullptr,
              double ratio = 0)
{
    const double m = bench::Quantile(ms, 0.5);
    std::printf("%-34s median %7.3f ms  p95 %7.3f ms  (<= %.0f ms)", name, m, bench::Quantile(ms, 0.95), limit);
    if (ref != nullptr) {
        const double r = bench::Quantile(*ref, 0.5);
        std::printf("  %.2f x Cairo+Pango %.3f ms (<= %.0f x)", r > 0 ? m / r : 0.0, r, ratio);
    }
    std::printf("\n");
}

// The plainest drag-over step: the dragged intervals moved by a slot and
// every shown day's intervals sorted and put into the first free column.
struct PlainInterval {
    double start, finish;
    int column;
};

class PlainDragStep {
public:
    PlainDragStep(const CArray<CVizoAppointment*>& shown, const CArray<CVizoAppointment*>& dragged)
    {
        for (INT_PTR i = 0; i < shown.GetSize(); i++)
            if (!shown[i]->IsAllDay())
                m_fixed.push_back(
                    {static_cast<DATE>(shown[i]->GetStart()), static_cast<DATE>(shown[i]->GetFinish()), 0});
        for (INT_PTR i = 0; i < dragged.GetSize(); i++)
            m_dragged.push_back(
                {static_cast<DATE>(dragged[i]->GetStart()), static_cast<DATE>(dragged[i]->GetFinish()), 0});
    }
    // Returns the columns used, so that the work is not thrown away.
    int Step(double delta)
    {
        m_all = m_fixed;
        for (const PlainInterval& d : m_dragged)
            m_all.push_back({d.start + delta, d.finish + delta, 0});
        std::sort(m_all.begin(), m_all.end(), [](const PlainInterval& a, const PlainInterval& b) {
            return a.start != b.start ? a.start < b.start : a.finish > b.finish;
        });
        std::vector<double> ends;
        int nMax = 0;
        double day = -1;
        for (PlainInterval& a : m_all) {
            if (static_cast<double>(static_cast<long long>(a.start)) != day) {
                day = static_cast<double>(static_cast<long long>(a.start));
                ends.clear();
            }
            size_t c = 0;
            while (c < ends.size() && ends[c] > a.start)
                c++;
            if (c == ends.size())
                ends.push_back(a.finish);
            else
                ends[c] = a.finish;
            a.column = static_cast<int>(c);
            nMax = std::max(nMax, a.column + 1);
        }
        return nMax;
    }

private:
    std::vector<PlainInterval> m_fixed, m_dragged, m_all;
};

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nRuns = args.Count(0, 100, 3);
    bench::PinToolkitClock(2021, 3, 10);
    CWinApp app(L"planner_paint");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterThemes();

    CWnd parent;
    if (!bench::CreateHostWindow(parent, L"planner"))
        Fail("no window");
    CVizoPlannerManagerCtrl ctrl;
    if (!ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &parent, 100))
        Fail("no planner");
    ctrl.SetType(VIZO_PLANNER_TYPE_WORK_WEEK, FALSE);
    auto* pDay = dynamic_cast<CVizoPlannerViewDay*>(ctrl.GetCurrentView());
    if (pDay == nullptr)
        Fail("no day view");
    if (!pDay->IsActive()) {
        pDay->m_Date = ctrl.GetDate();
        pDay->OnActivate(&ctrl, nullptr);
    }
    pDay->SetTimeDelta(3); // 15 minutes
    pDay->SetDate(ctrl.GetDate());

    // 60 a day, overlapping in groups over the working day; 10 all-day.
    const COleDateTime monday = pDay->GetDateStart();
    const int nPerDay = args.smoke ? 6 : 60;
    for (int d = 0; d < 5; d++)
        for (int i = 0; i < nPerDay; i++) {
            const COleDateTime s = monday + COleDateTimeSpan(d, 7 + (i % 12), (i * 7) % 60, 0);
            auto* p = new CVizoAppointment(s, s + COleDateTimeSpan(0, 1 + i % 3, 15 * (i % 4), 0),
                                           L"Meeting " + CString(std::to_wstring(i).c_str()),
                                           RGB(200 + i % 50, 220, 250 - i % 40), 0xFF000000u, RGB(70, 130, 200));
            if (!ctrl.AddAppointment(p, FALSE, FALSE))
                Fail("appointment refused");
        }
    for (int i = 0; i < (args.smoke ? 2 : 10); i++) {
        auto* p = new CVizoAppointment(monday + COleDateTimeSpan(i % 5, 0, 0, 0),
                                       monday + COleDateTimeSpan(i % 5 + i % 2, 0, 0, 0), L"All day");
        p->SetAllDay(TRUE);
        if (!ctrl.AddAppointment(p, FALSE, FALSE))
            Fail("all-day appointment refused");
    }
    ctrl.QueryAppointments();
    Layout(ctrl, *pDay);
    bench::Pump();

    auto paint = [&] { ctrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    paint();
    const std::vector<double> full = bench::TimeRuns(nRuns, paint);

    // The control's paint alone, into a bitmap as the plain paint draws into
    // its surface: no window update, no screen composition.
    CClientDC dcWnd(&ctrl);
    CDC dcBitmap;
    CBitmap bmp;
    if (!dcBitmap.CreateCompatibleDC(&dcWnd) || !bmp.CreateCompatibleBitmap(&dcWnd, 1920, 1080))
        Fail("no bitmap");
    CBitmap* pOldBitmap = dcBitmap.SelectObject(&bmp);
    const std::vector<double> own = bench::TimeRuns(nRuns, [&] { ctrl.OnDraw(&dcBitmap); });
    dcBitmap.SelectObject(pOldBitmap);

    const PaintScene scene = SceneOf(*pDay, ctrl);
    Direct direct(1920, 1080);
    const std::vector<double> plain = bench::TimeRuns(nRuns, [&] { direct.Paint(scene); });

    int nStep = 0;
    const std::vector<double> scroll = bench::TimeRuns(nRuns, [&] {
        // Down then up again, so every run scrolls one line.
        pDay->OnVScroll(nStep++ % 2 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
        if (pDay->m_ViewRects.empty()) {
            CClientDC dc(&ctrl);
            CRect rectClient;
            ctrl.GetClientRect(rectClient);
            pDay->AdjustLayout(&dc, rectClient);
        }
        paint();
    });

    // What a scroll that moves the pixels has left to paint: one row.
    const CRect rectRow(pDay->m_rectApps.left, pDay->m_rectApps.bottom - pDay->m_nRowHeight, pDay->m_rectApps.right,
                        pDay->m_rectApps.bottom);
    const std::vector<double> row = bench::TimeRuns(nRuns, [&] {
        ctrl.RedrawWindow(rectRow, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    });

    // 20 of the week's appointments dragged in from another planner, the
    // pointer stepping between Tuesday 10:00 and 13:00: each step places the
    // block again and lays the appointments out.
    CArray<CVizoAppointment*> arDragged;
    {
        const auto& ar = ctrl.GetQueryedAppointments();
        for (INT_PTR i = 0; i < ar.GetSize() && arDragged.GetSize() < 20; i++)
            if (!ar[i]->IsAllDay())
                arDragged.Add(ar[i]);
    }
    CSharedFile file;
    if (!CVizoPlannerBlock::WriteAppointmentsToFile(&file, arDragged))
        Fail("no block");
    COleDataSource source;
    source.CacheGlobalData(CVizoPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
    COleDataObject data;
    data.Attach(&source);
    const COleDateTime tuesday = monday + COleDateTimeSpan(1, 0, 0, 0);
    const CPoint ptA = pDay->GetDayRect(tuesday + COleDateTimeSpan(0, 10, 0, 0)).CenterPoint();
    const CPoint ptB = pDay->GetDayRect(tuesday + COleDateTimeSpan(0, 13, 0, 0)).CenterPoint();
    if (ctrl.OnDragEnter(&data, 0, ptA) == DROPEFFECT_NONE || pDay->m_arDragApps.empty())
        Fail("the drag shows nothing");
    // The view's step alone (read, place, lay out), then the control's with
    // its window update.
    const std::vector<double> dragView = bench::TimeRuns(nRuns, [&] {
        pDay->OnDragOver(&data, 0, nStep++ % 2 ? ptA : ptB);
        pDay->AdjustAppointments();
    });
    const std::vector<double> dragCtrl =
        bench::TimeRuns(nRuns, [&] { ctrl.OnDragOver(&data, 0, nStep++ % 2 ? ptA : ptB); });
    const size_t nShownDragged = pDay->m_arDragApps.size();
    ctrl.OnDragLeave();
    PlainDragStep plainDrag(ctrl.GetQueryedAppointments(), arDragged);
    int nColumns = 0;
    const std::vector<double> dragPlain =
        bench::TimeRuns(nRuns, [&] { nColumns += plainDrag.Step(nStep++ % 2 ? 0.0 : 0.125); });
    if (nColumns <= 0)
        Fail("the plain step placed nothing");

    std::printf("planner day family, 1920 x 1080 work week, 15 minutes, %d a day + all-day, %zu parts drawn\n",
                nPerDay, scene.apps.size());
    PrintRow("full paint (window update)", full, 12, &plain, 2);
    PrintRow("full paint into a bitmap", own, 12, &plain, 2);
    PrintRow("one scroll line (layout + paint)", scroll, 6);
    PrintRow("repaint of one exposed row", row, 6);
    std::printf("drag-over, %zu of %d dragged shown:\n", nShownDragged, static_cast<int>(arDragged.GetSize()));
    PrintRow("  step (place + lay out)", dragView, 4);
    PrintRow("  step with the window update", dragCtrl, 4);
    PrintRow("  plain step (shift + columns)", dragPlain, 4);
    return 0;
}
