// 2,500 labelled rounded shapes in a 50 x 50 grid, each chained to its right
// neighbour by an arrowed connector, with a column of vertical connectors
// so that its shapes have four; 2,500 connectors in all.
#include "DiagramBench.h"

#include "BenchQuantile.h"

#include "VizoDiagramConnector.h"
#include "VizoDiagramShape.h"
#include "VizoDiagramTextDataObject.h"
#include "VizoDiagramVisualContainer.h"
#include "VizoGraphicsManager.h"
#include "VizoVisualContainerCtrl.h"

#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The cells tile the window exactly: 50 x 38.4 is 1920 and 50 x 21.6 is 1080. Change a window size
// or a grid count and the cell size has to follow, or the scene no longer fits the view.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCols = 50, kRows = 50, kColumnLinked = 25;
constexpr double kCellX = 38.4, kCellY = 21.6;
constexpr double kPi = 3.141592653589793;

// Both the diagram and the Cairo scene take their colours from here, so that the two keep painting
// the same picture.
const CVizoColor kFill(0.85, 0.92, 1.0, 1.0);
const CVizoColor kOutline(0.2, 0.3, 0.5, 1.0);
const CVizoColor kLine(0.5, 0.5, 0.5, 1.0);

// The margins leave a box of 30.4 x 14.6 in each cell, with a gap of 8 to the right neighbour and
// 7 to the one below. The connectors run in those gaps, so they never have zero length.
CVizoRect ShapeRect(int row, int col)
{
    const double x = col * kCellX, y = row * kCellY;
    return CVizoRect(x + 3, y + 3, x + kCellX - 5, y + kCellY - 4);
}

// Shapes are given as grid indices, row * kCols + col. The ports are the numbers the diagram's
// anchors take; here 10 is the left side, 11 the right, 12 the top and 15 the bottom.
struct Link {
    int from, fromPort, to, toPort;
};

// The rows give 50 x 49 = 2,450 links and the linked column 49 more. Both painters draw from this
// list, so a change here alters both scenes alike.
std::vector<Link> MakeLinks()
{
    std::vector<Link> links;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c + 1 < kCols; ++c)
            links.push_back({r * kCols + c, 11, r * kCols + c + 1, 10});
    // A shape inside this column gets four links: 1025 (row 20, column 25) is tied to 1024, 1026,
    // 975 and 1075. The ones in the top and bottom rows have only three.
    for (int r = 0; r + 1 < kRows; ++r)
        links.push_back({r * kCols + kColumnLinked, 15, (r + 1) * kCols + kColumnLinked, 12});
    // One more down the next column makes 2,500.
    links.push_back({kColumnLinked + 1, 15, kCols + kColumnLinked + 1, 12});
    return links;
}

struct Stats {
    double median, p95;
};

// Times each call on its own and discards no warm-up run, so a caller who wants warm caches has to
// call f once beforehand. Runs must be at least 1 for there to be a sample to rank.
Stats Measure(int runs, const std::function<void()>& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return Stats{bench::Quantile(ms, 0.5), bench::Quantile(ms, 0.95)};
}

void Print(const char* what, const Stats& s, const std::string& target)
{
    std::printf("%-44s median %8.2f ms   p95 %8.2f ms   %s\n", what, s.median, s.p95, target.c_str());
}

// The same scene straight with Cairo and Pango: rounded boxes, centred
// labels clipped to their box, lines with a filled triangle at the end.
// Returns the frame painter; the surface lives as long as it.
std::function<void()> CairoScene(const CVizoTextFormat& format)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    const std::wstring family(static_cast<LPCWSTR>(format.GetFontFamily()));
    PangoFontDescription* font = pango_font_description_new();
    // The family name is narrowed character by character, which is exact for ASCII names only.
    pango_font_description_set_family(font, std::string(family.begin(), family.end()).c_str());
    // The sign of the font size is dropped, since Pango wants a positive height. An absolute size
    // is in device units, so no DPI scaling comes in.
    pango_font_description_set_absolute_size(font, std::fabs(format.GetFontSize()) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout has made its own copy of the description, so this one can go at once.
    pango_font_description_free(font);
    const std::vector<Link> links = MakeLinks();
    auto port = [](int shape, int nPort) {
        // Turns the index back into row and column: 1025 / 50 is 20 and 1025 % 50 is 25.
        const CVizoRect r = ShapeRect(shape / kCols, shape % kCols);
        const CVizoPoint c = r.CenterPoint();
        switch (nPort) {
        case 10: return CVizoPoint(r.left, c.y);
        case 11: return CVizoPoint(r.right, c.y);
        case 12: return CVizoPoint(c.x, r.top);
        default: return CVizoPoint(c.x, r.bottom);
        }
    };
    auto rounded = [cr](const CVizoRect& r, double rad) {
        // Without a new sub-path the first arc would be joined by a line to whatever current point
        // was left over. The straight sides come from Cairo linking the end of each arc to the
        // start of the next.
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.right - rad, r.top + rad, rad, -kPi / 2, 0);
        cairo_arc(cr, r.right - rad, r.bottom - rad, rad, 0, kPi / 2);
        cairo_arc(cr, r.left + rad, r.bottom - rad, rad, kPi / 2, kPi);
        cairo_arc(cr, r.left + rad, r.top + rad, rad, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    };
    // Captures by value, so the painter has its own link list and helpers, but cr and layout are
    // only copied pointers. They stay valid through the owner made below.
    auto frame = [=] {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        // Links go first so that the boxes cover what reaches into them. The arrow head is 11 long
        // and the horizontal gap only 8, so its base lies 3 inside the source box.
        for (const Link& l : links) {
            const CVizoPoint a = port(l.from, l.fromPort), b = port(l.to, l.toPort);
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            // Unit vector from the tip back towards the start. For a link to the right it is (-1,
            // 0), which puts the arrow's base corners at (b.x - 11, b.y + 3) and (b.x - 11, b.y -
            // 3).
            const double ux = (a.x - b.x) / len, uy = (a.y - b.y) / len;
            cairo_set_source_rgb(cr, kLine.red, kLine.green, kLine.blue);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x + ux * 11, b.y + uy * 11);
            cairo_stroke(cr);
            cairo_move_to(cr, b.x, b.y);
            cairo_line_to(cr, b.x + ux * 11 + uy * 3, b.y + uy * 11 - ux * 3);
            cairo_line_to(cr, b.x + ux * 11 - uy * 3, b.y + uy * 11 + ux * 3);
            cairo_close_path(cr);
            // Filling normally consumes the path; it is preserved here because the stroke below
            // outlines the same triangle.
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
        }
        char label[16];
        for (int i = 0; i < kRows * kCols; ++i) {
            const CVizoRect r = ShapeRect(i / kCols, i % kCols);
            rounded(r, 5);
            cairo_set_source_rgb(cr, kFill.red, kFill.green, kFill.blue);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, kOutline.red, kOutline.green, kOutline.blue);
            cairo_stroke(cr);
            std::snprintf(label, sizeof label, "%d", i);
            pango_layout_set_text(layout, label, -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            // A clip can only shrink, so without the save and restore the second label would be
            // clipped to the intersection of two boxes, which is empty.
            cairo_save(cr);
            cairo_rectangle(cr, r.left + 2, r.top + 2, r.Width() - 4, r.Height() - 4);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            // A label wider than its box gets a negative offset and is cut equally on both sides
            // by the clip.
            cairo_move_to(cr, r.left + (r.Width() - w) / 2, r.top + (r.Height() - h) / 2);
            pango_cairo_show_layout(cr, layout);
            cairo_restore(cr);
        }
        // Completes any pending drawing inside the frame, so that its cost falls within the
        // caller's timing.
        cairo_surface_flush(surface);
    };
    // Freed with the painter.
    std::shared_ptr<void> owner(surface, [cr, layout](void* p) {
        // The shared pointer holds the surface, while the layout and the context travel in its
        // deleter. They are released in the reverse order of their creation.
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(static_cast<cairo_surface_t*>(p));
    });
    // The returned function holds a reference to the owner. Copies of it share one surface, and
    // the last one to go frees everything.
    return [frame, owner] { frame(); };
}

// Two ways of doing the same work, run in turn so that both see the same
// load on the machine.
std::pair<Stats, Stats> MeasureSideBySide(int runs, const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> ma, mb;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        a();
        // One reading ends a and starts b, so nothing else may be put between the two calls. The
        // samples are stored only after both are timed.
        auto t1 = Clock::now();
        b();
        auto t2 = Clock::now();
        ma.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        mb.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    return {Stats{bench::Quantile(ma, 0.5), bench::Quantile(ma, 0.95)},
            Stats{bench::Quantile(mb, 0.5), bench::Quantile(mb, 0.95)}};
}

// Milliseconds spent in the last batched EndUpdate. An unbatched build leaves it as it was, so it
// is read only after a batched one.
double g_msLayout = 0;

// Object by object; with bBatch the scroll bars are laid out once at the
// end instead of at every add. nRows rows of the grid.
std::vector<CVizoDiagramShape*> BuildDiagram(CVizoDiagramVisualContainer& c, bool bBatch = true, int nRows = kRows)
{
    // Filled in grid order, so shapes[row * kCols + col] finds a shape both for the links below
    // and for the caller.
    std::vector<CVizoDiagramShape*> shapes;
    shapes.reserve(static_cast<size_t>(nRows * kCols));
    if (bBatch)
        c.BeginUpdate();
    wchar_t label[16];
    for (int i = 0; i < nRows * kCols; ++i) {
        auto* p = new CVizoDiagramShape;
        p->SetFillBrush(CVizoBrush(kFill, 1.0));
        p->SetOutlineBrush(CVizoBrush(kOutline, 1.0));
        std::swprintf(label, 16, L"%d", i);
        p->AddData(new CVizoDiagramTextDataObject(label, CVizoColor(0, 0, 0, 1.0)));
        p->SetRect(ShapeRect(i / kCols, i % kCols));
        c.AddItem(p);
        shapes.push_back(p);
    }
    // Connectors name their shapes by item ID, so all the shapes have to exist before this loop.
    for (const Link& l : MakeLinks()) {
        // Drops links that leave a partial grid. With two rows, 98 horizontal and 2 vertical links
        // remain, and 75 to 125 is skipped.
        if (l.from >= nRows * kCols || l.to >= nRows * kCols)
            continue;
        auto* k = new CVizoDiagramConnector;
        // The order of the anchors gives the direction: the start first, then the end that carries
        // the arrow.
        k->AddAnchor(CVizoDiagramAnchorPoint(shapes[static_cast<size_t>(l.from)]->GetItemID(), l.fromPort));
        k->AddAnchor(CVizoDiagramAnchorPoint(shapes[static_cast<size_t>(l.to)]->GetItemID(), l.toPort));
        k->SetOutlineBrush(CVizoBrush(kLine, 1.0));
        k->SetEndArrow(4);
        c.AddConnector(k);
    }
    if (bBatch) {
        // Only EndUpdate is timed here, to separate the deferred layout from the cost of adding
        // the objects.
        const auto t = Clock::now();
        c.EndUpdate();
        g_msLayout = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    }
    return shapes;
}

} // namespace

// The sections run in a fixed order on one host and depend on what the earlier ones leave: all
// objects visible, the image cache off, edit mode off. The drag result is also set against the
// median of the first section.
void RunDiagramBench(CWnd* pParent, int nRuns)
{
    CVizoVisualContainerCtrl host;
    // The class is set before the window is created, and the downcast below depends on the
    // container being of that class; otherwise it yields null.
    host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
    if (!host.Create(CRect(0, 0, kWidth, kHeight), pParent, 1)) {
        std::fprintf(stderr, "visual_objects: no host window\n");
        return;
    }
    auto* c = DYNAMIC_DOWNCAST(CVizoDiagramVisualContainer, host.GetVisualContainer());
    c->SetFillBrush(CVizoBrush(CVizoColor(1, 1, 1, 1.0)));
    c->EnableScrollBars(TRUE);
    PlatformPumpMessages();

    // Why the build is batched: without it every add lays out the scroll
    // bars and repaints the host. Two rows only.
    {
        CVizoVisualContainerCtrl probe;
        probe.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
        probe.Create(CRect(0, 0, kWidth, kHeight), pParent, 2);
        auto* pc = DYNAMIC_DOWNCAST(CVizoDiagramVisualContainer, probe.GetVisualContainer());
        pc->EnableScrollBars(TRUE);
        const auto t = Clock::now();
        // Two rows make 100 shapes and 100 connectors, and the false asks for no BeginUpdate or
        // EndUpdate around them.
        BuildDiagram(*pc, false, 2);
        std::printf("unbatched, %d objects: %.1f ms (every add lays out the scroll bars and repaints)\n",
                    pc->GetCount(), std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        probe.DestroyWindow();
    }

    auto t0 = Clock::now();
    std::vector<CVizoDiagramShape*> shapes = BuildDiagram(*c);
    const double msBuild = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const std::string invariants = c->CheckInvariants();
    std::printf("diagram: %d shapes, %d objects; built object by object in %.1f ms (target < 500), of which the "
                "one layout with its repaint %.1f ms%s\n",
                kRows * kCols, c->GetCount(), msBuild, g_msLayout, invariants.empty() ? "" : "  BROKEN INVARIANTS");
    // All labels are built the same way, so the format of the first one serves the whole Cairo
    // scene.
    CVizoTextFormat format = shapes[0]->GetTextPart(0)->GetTextFormat();

    // RDW_UPDATENOW paints before the call returns. With invalidation alone, the clock would stop
    // before the painting was done.
    auto repaint = [&] { host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    repaint();
    // Counted after one repaint, so that what the first frame creates belongs to the baseline and
    // only later growth shows.
    const INT_PTR nResourcesFirst = host.GetGraphicsManager()->GetResourceCount();
    const std::function<void()> cairoFrame = CairoScene(format);
    // One untimed frame, so that loading the font does not land in the first sample.
    cairoFrame();
    char target[96];

    // 1. A dirty full repaint beside the same scene drawn with Cairo and Pango.
    const auto [cairo, dirty] = MeasureSideBySide(nRuns, cairoFrame, [&] {
        // Repeated in every run, so that each repaint is a dirty one; the cached measurement
        // further down leaves it out.
        c->SetObjectsDirty(TRUE);
        repaint();
    });
    Print("cairo/pango, the same scene", cairo, "(yardstick)");
    std::printf("manager resources: %lld after the first repaint, %lld after %d more (should not grow)\n",
                static_cast<long long>(nResourcesFirst),
                static_cast<long long>(host.GetGraphicsManager()->GetResourceCount()), nRuns);
    std::snprintf(target, sizeof target, "%.2fx cairo (target <= 1.5x)", dirty.median / cairo.median);
    Print("dirty full repaint, default manager", dirty, target);

    // Where the time goes: the shapes alone, the connectors alone.
    auto showOnly = [&](bool bConnectors) {
        for (int i = 0; i < c->GetCount(); ++i) {
            CVizoBaseVisualObject* p = c->GetAt(i);
            // Visible when the object's kind matches the request: for the shapes pass a shape
            // gives FALSE == FALSE and is shown, a connector gives TRUE == FALSE and is hidden.
            p->SetVisible(p->IsKindOf(RUNTIME_CLASS(CVizoDiagramConnector)) == (bConnectors ? TRUE : FALSE));
        }
    };
    for (bool bConnectors : {false, true}) {
        showOnly(bConnectors);
        const Stats part = Measure(nRuns, [&] {
            c->SetObjectsDirty(TRUE);
            repaint();
        });
        Print(bConnectors ? "  of which the connectors alone" : "  of which the shapes alone", part, "");
    }
    // The cost of host and background is contained in both partial figures above, so their sum
    // counts it twice.
    for (int i = 0; i < c->GetCount(); ++i)
        c->GetAt(i)->SetVisible(FALSE);
    Print("  of which the host and background alone", Measure(nRuns, [&] {
              c->SetObjectsDirty(TRUE);
              repaint();
          }), "");
    // The last pass hid everything, and the sections below need the full scene again.
    for (int i = 0; i < c->GetCount(); ++i)
        c->GetAt(i)->SetVisible(TRUE);

    // 2. A clean repaint from the cached image.
    c->EnableImageCache(TRUE);
    // The first repaint after switching the cache on is timed by itself, which keeps the cost of
    // building the image out of the clean samples.
    t0 = Clock::now();
    repaint();
    const double msCache = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const Stats cached = Measure(nRuns, repaint);
    std::snprintf(target, sizeof target, "(target <= 5 ms; making the cache took %.1f ms)", msCache);
    Print("clean cached repaint, default manager", cached, target);
    // Switched off again so that the drag and GDI figures are not taken with the image cache on.
    c->EnableImageCache(FALSE);

    // 3. Edit mode: one drag step of a shape with four connectors.
    c->SetEditMode(TRUE);
    // Row 20 of the linked column is well inside the grid, so this shape has all four links.
    CVizoDiagramShape* pDragged = shapes[static_cast<size_t>(20 * kCols + kColumnLinked)];
    std::vector<CVizoDiagramItemID> links;
    pDragged->GetLinks(links);
    const CVizoPoint start = pDragged->GetRect().CenterPoint();
    int x = static_cast<int>(start.x), y = static_cast<int>(start.y);
    // The press and the first move are not timed, so the samples hold only steps of a drag already
    // under way.
    host.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PlatformPumpMessages();
    x += 10; // past the drag threshold
    host.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PlatformPumpMessages();
    const Stats drag = Measure(nRuns, [&] {
        // One pixel diagonally per run. The pointer starts at y = 442, so it stays within the 1080
        // high window for up to 637 runs.
        ++x;
        ++y;
        host.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        PlatformPumpMessages();
        // Paints only what the step itself invalidated, unlike repaint, which invalidates the
        // whole host.
        host.UpdateWindow();
    });
    t0 = Clock::now();
    host.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    PlatformPumpMessages();
    host.UpdateWindow();
    const double msDrop = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::snprintf(target, sizeof target, "%.2fx the full repaint (target <= 1.5x); %zu connectors",
                  drag.median / dirty.median, links.size());
    Print("edit-mode drag step, default manager", drag, target);
    const CVizoPoint moved = pDragged->GetRect().CenterPoint();
    std::printf("%-44s %8.2f ms   (shape moved by %.0f, %.0f)\n", "drop with the connectors re-laid", msDrop,
                moved.x - start.x, moved.y - start.y);
    c->SetEditMode(FALSE);

    // GDI, reported.
    host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindGDI, FALSE));
    // An untimed first frame, so that what the new manager sets up at its first paint stays out of
    // the samples.
    repaint();
    // Cairo is measured again rather than reusing the earlier figure, so that the ratio compares
    // runs made under the same load.
    const auto [cairo2, gdi] = MeasureSideBySide(nRuns, cairoFrame, [&] {
        c->SetObjectsDirty(TRUE);
        repaint();
    });
    std::snprintf(target, sizeof target, "%.2fx cairo beside it (reported)", gdi.median / cairo2.median);
    Print("dirty full repaint, GDI", gdi, target);
    // Checked a second time because the drag, the visibility changes and the new manager have all
    // touched the diagram since the build.
    std::printf("diagram invariants after the runs: %s\n", c->CheckInvariants().empty() ? "hold" : "BROKEN");
    host.DestroyWindow();
}
