// Times, headless on a 1920 x 1080 32-bit bitmap, through the default
// manager (and the GDI one, reported): a tree map of 10,000 leaves in 100
// groups laid out and painted (again, and a new map's first time, when every
// label that may fit is measured), beside the same map split and drawn
// straight with Cairo and Pango, which measures every label each time; 1,000 tiles laid out; a wheel notch over them with
// its repaint; 2,000 tags laid out; and the manager's resources and the
// process's GDI objects after 1,000 repaints against after the first.
// Medians and 95th percentiles in ms. A benchmark, not a test.
//   visual_tiles_bench [runs]      visual_tiles_bench --smoke
#include "BenchQuantile.h"

#include "LumbrResources_toolkit.h"
#include "VizoBitmapColorOps.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoTagCloud.h"
#include "VizoToolkitStartUp.h"
#include "VizoTreeMap.h"
#include "VizoWinUITiles.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compares the library's tree map, tiles and tag cloud with a hand-written drawing of the same
// tree map. The plain path runs first: MakePlainMap builds and sorts the data, and each PlainDraw
// lays it out again through PlainLayout, PlainSplit and PlainSlice before painting; its median is
// the divisor for the later tree map ratios. main then binds each available graphics manager to
// one memory DC and puts the library's objects through the same kind of timed loop. Both tree maps
// draw their values from LeafValue and their colours from kGroupFills, so a change to either one
// changes both sides together.
constexpr int kWidth = 1920, kHeight = 1080;

using Clock = std::chrono::steady_clock;

// The steady clock cannot be set back, so a span is never negative; the result keeps fractions of
// a millisecond.
double TimeMs(const std::function<void()>& f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void Print(const char* what, const std::vector<double>& ms, const char* target = "")
{
    std::printf("  %-44s median %8.2f  p95 %8.2f  %s\n", what, bench::Quantile(ms, 0.5), bench::Quantile(ms, 0.95), target);
}

const COLORREF kGroupFills[] = {RGB(40, 90, 160), RGB(170, 60, 40), RGB(60, 140, 70), RGB(120, 70, 150)};

// Gives repeatable values from 1 to 97 without a random source, so no total used as a divisor is
// zero. For g = 2 and i = 3 the sum is 74 + 303 = 377, the remainder 86 and the value 87.
double LeafValue(int g, int i)
{
    return 1 + ((g * 37 + i * 101) % 97);
}

// The caller owns the returned map; main puts it in a unique_ptr. Groups and leaves are handed
// over as raw pointers through AddGroup and AddChild and are not deleted here.
CVizoTreeMap* MakeTreeMap(int nGroups, int nLeaves)
{
    auto* map = new CVizoTreeMap;
    for (int g = 0; g < nGroups; ++g) {
        auto* group = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(kGroupFills[g % 4], 1.0)),
                                            CString(("G" + std::to_string(g)).c_str()), CVizoColor(RGB(255, 255, 255), 1.0));
        for (int i = 0; i < nLeaves; ++i)
            group->AddChild(new CVizoTreeMapNode(LeafValue(g, i), CString(std::to_string(i).c_str())));
        map->AddGroup(group);
    }
    map->SetRect(CVizoRect(0, 0, kWidth, kHeight));
    return map;
}

// ---- the same tree map, plain: sorted values, the same split, Cairo and Pango ----

struct PlainNode {
    double value = 0;
    std::string label;
    // Edges in pixels, rewritten by every layout pass. Only the root keeps the ones MakePlainMap
    // gives it.
    double l = 0, t = 0, r = 0, b = 0;
    double fill[3] = {0, 0, 0};
    std::vector<PlainNode> children;
};

void PlainSlice(std::vector<PlainNode>& c, int first, int last, double l, double t, double r, double b, bool horz);

// Divides the inclusive range first..last at the item where the running sum reaches half the
// total, cutting across the longer side. Values 50, 30, 20 in a 100 x 60 box: 50 reaches half at
// once, so the first item gets x 0 to 50; the other two share the 49 x 60 rest, which is taller
// than wide, and are stacked with heights 36 and 24.
void PlainSplit(std::vector<PlainNode>& c, int first, int last, double l, double t, double r, double b)
{
    // One or two items end the recursion, and so does an empty range, for which PlainSlice loops
    // over nothing.
    if (last - first <= 1) {
        PlainSlice(c, first, last, l, t, r, b, r - l > b - t);
        return;
    }
    double total = 0;
    for (int i = first; i <= last; ++i)
        total += c[static_cast<size_t>(i)].value;
    double s = 0;
    // The values must be positive and in descending order. Then, with three or more items, half is
    // reached before the last one and both parts are smaller. With 1, 1, 10 it would be reached
    // only at the last item, and the first call below would repeat the same range and box without
    // end.
    for (int i = first; i <= last; ++i) {
        s += c[static_cast<size_t>(i)].value;
        if (s < total / 2)
            continue;
        if (r - l > b - t) {
            const double x = l + (r - l) * s / total;
            PlainSplit(c, first, i, l, t, x, b);
            // The second part starts one pixel further on, which leaves a strip for the separating
            // line.
            PlainSplit(c, i + 1, last, x + 1, t, r, b);
        } else {
            const double y = t + (b - t) * s / total;
            PlainSplit(c, first, i, l, t, r, y);
            PlainSplit(c, i + 1, last, l, y + 1, r, b);
        }
        return;
    }
}

void PlainLayout(PlainNode& n, double captionHeight);

// Lays the items side by side (horz) or stacked, each with a share of the length in proportion to
// its value, then lays out the inside of those that have children.
void PlainSlice(std::vector<PlainNode>& c, int first, int last, double l, double t, double r, double b, bool horz)
{
    double total = 0;
    for (int i = first; i <= last; ++i)
        total += c[static_cast<size_t>(i)].value;
    double pos = horz ? l : t;
    for (int i = first; i <= last; ++i) {
        PlainNode& n = c[static_cast<size_t>(i)];
        n.l = l, n.t = t, n.r = r, n.b = b;
        if (horz) {
            n.l = pos;
            // The end of one item becomes the start of the next, so neighbours in a slice touch
            // without a gap.
            n.r = pos = pos + (r - l) / total * n.value;
        } else {
            n.t = pos;
            n.b = pos = pos + (b - t) / total * n.value;
        }
        if (!n.children.empty()) {
            // The inset must come before the nested layout, which reads these edges. The 24 is the
            // caption height that PlainDraw uses for the group's bar and for its test of the top
            // edge; the three must agree.
            n.l += 1, n.t += 1, n.r -= 1, n.b -= 1;
            PlainLayout(n, 24);
        }
    }
}

// The size is cast to int before the subtraction, so an empty list gives last = -1 and not a huge
// unsigned number.
void PlainLayout(PlainNode& n, double captionHeight)
{
    PlainSplit(n.children, 0, static_cast<int>(n.children.size()) - 1, n.l, n.t + captionHeight, n.r, n.b);
}

PlainNode MakePlainMap(int nGroups, int nLeaves)
{
    PlainNode root;
    for (int g = 0; g < nGroups; ++g) {
        PlainNode group;
        group.label = "G" + std::to_string(g);
        const COLORREF c = kGroupFills[g % 4];
        for (int i = 0; i < nLeaves; ++i) {
            PlainNode leaf;
            leaf.value = LeafValue(g, i);
            leaf.label = std::to_string(i);
            // A group weighs as much as its leaves together, which is what the split of the root
            // divides by.
            group.value += leaf.value;
            group.children.push_back(leaf);
        }
        // PlainSplit depends on this descending order. The stable sort keeps equal values in the
        // order they were made, so the picture is the same on each run.
        std::stable_sort(group.children.begin(), group.children.end(),
                         [](const PlainNode& a, const PlainNode& b) { return a.value > b.value; });
        for (size_t j = 0; j < group.children.size(); ++j) {
            // Leaves brighten from the group's colour at the largest to almost 1.8 times it at the
            // smallest: with 100 leaves the last factor is 1 + 99 * 0.8 / 100 = 1.792. A blue of
            // 160 would then exceed full intensity, hence the clamp to 1.0.
            const double k = 1 + j * 0.8 / group.children.size();
            group.children[j].fill[0] = std::min(1.0, GetRValue(c) / 255.0 * k);
            group.children[j].fill[1] = std::min(1.0, GetGValue(c) / 255.0 * k);
            group.children[j].fill[2] = std::min(1.0, GetBValue(c) / 255.0 * k);
        }
        group.fill[0] = GetRValue(c) / 255.0 * 0.9;
        group.fill[1] = GetGValue(c) / 255.0 * 0.9;
        group.fill[2] = GetBValue(c) / 255.0 * 0.9;
        root.children.push_back(group);
    }
    std::stable_sort(root.children.begin(), root.children.end(),
                     [](const PlainNode& a, const PlainNode& b) { return a.value > b.value; });
    // The root gets its box here because no parent slice will set it; PlainLayout only reads it.
    root.l = 1, root.t = 1, root.r = kWidth - 1, root.b = kHeight - 1;
    return root;
}

// Measures the text on every call, even when it turns out too large and nothing is drawn. A label
// that fits is centred and drawn twice, black one pixel down and right, then white on top as the
// readable text.
void PlainLabel(cairo_t* cr, PangoLayout* layout, const std::string& text, double l, double t, double r, double b)
{
    pango_layout_set_text(layout, text.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (w > r - l || h > b - t)
        return;
    const double x = (l + r - w) / 2, y = (t + b - h) / 2;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x + 1, y + 1);
    pango_cairo_show_layout(cr, layout);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

// Lays out on each call so that the timed figure covers splitting as well as painting. Repeating
// it is harmless, since layout overwrites the children's edges and leaves the root's alone.
void PlainDraw(cairo_t* cr, PangoLayout* layout, PlainNode& root)
{
    PlainLayout(root, 0);
    // This grey fills the whole surface first and shows through wherever the layout leaves a gap.
    cairo_set_source_rgb(cr, 169 / 255.0, 169 / 255.0, 169 / 255.0);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    for (PlainNode& g : root.children) {
        cairo_set_source_rgb(cr, g.fill[0], g.fill[1], g.fill[2]);
        cairo_rectangle(cr, g.l, g.t, g.r - g.l, 24);
        cairo_fill(cr);
        PlainLabel(cr, layout, g.label, g.l, g.t, g.r, g.t + 24);
        for (PlainNode& n : g.children) {
            cairo_set_source_rgb(cr, n.fill[0], n.fill[1], n.fill[2]);
            cairo_rectangle(cr, n.l, n.t, n.r - n.l, n.b - n.t);
            cairo_fill(cr);
            PlainLabel(cr, layout, n.label, n.l, n.t, n.r, n.b);
            // The separating lines, on the edges the group does not share.
            cairo_set_source_rgb(cr, 169 / 255.0, 169 / 255.0, 169 / 255.0);
            // The exact comparison holds because layout passes the group's top plus caption down
            // unchanged to the leaves that lie along it.
            if (n.t != g.t + 24) {
                cairo_move_to(cr, n.l, n.t);
                cairo_line_to(cr, n.r, n.t);
            }
            if (n.b != g.b) {
                cairo_move_to(cr, n.l, n.b + 1);
                cairo_line_to(cr, n.r, n.b + 1);
            }
            if (n.l != g.l) {
                cairo_move_to(cr, n.l, n.t);
                cairo_line_to(cr, n.l, n.b);
            }
            if (n.r != g.r) {
                cairo_move_to(cr, n.r + 1, n.t);
                cairo_line_to(cr, n.r + 1, n.b);
            }
            // The lines of one leaf form a single path and are stroked together; a leaf that fills
            // its whole group adds none, and the stroke draws nothing.
            cairo_stroke(cr);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool bSmoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    // A count below 3 is raised to 3, and so is text that is not a number, which atoi turns into
    // 0.
    const int runs = bSmoke ? 2 : (argc > 1 ? std::max(3, std::atoi(argv[1])) : 30);
    const int nGroups = bSmoke ? 5 : 100, nLeaves = bSmoke ? 10 : 100;
    const int nTiles = bSmoke ? 50 : 1000, nTags = bSmoke ? 50 : 2000, nRepaints = bSmoke ? 5 : 1000;
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZOGraphicsStartUp();

    std::printf("%d x %d, %d runs\n", kWidth, kHeight, runs);
    // The yardstick: the tree map split and drawn straight with Cairo and Pango.
    std::vector<double> cairoMs;
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 11px");
        pango_layout_set_font_description(layout, font);
        // The layout keeps its own copy of the description, so it can be freed at once.
        pango_font_description_free(font);
        PlainNode root = MakePlainMap(nGroups, nLeaves);
        // An untimed draw first, so that loading the font and filling caches does not count in the
        // first sample.
        PlainDraw(cr, layout, root);
        for (int i = 0; i < runs; ++i)
            cairoMs.push_back(TimeMs([&] { PlainDraw(cr, layout, root); }));
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    std::printf("cairo/pango\n");
    Print("tree map split and paint", cairoMs);
    const double cairoMedian = bench::Quantile(cairoMs, 0.5);

    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(kWidth, -kHeight, 32, &bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept to be selected back at the end, because a bitmap should not be
    // deleted while a DC still holds it.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hbm);
    const CVizoRect all(0, 0, kWidth, kHeight);
    for (int kind : {0, 1}) {
        // Declared before the map, tiles and cloud, the manager is destroyed after them at the end
        // of each pass.
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(kind, kind == 0));
        if (!gm) {
            std::printf("kind %d: not available\n", kind);
            continue;
        }
        gm->BindDC(&dc, FALSE);
        std::printf("%s\n", kind == 0 ? "default manager" : "GDI manager");
        auto frame = [&](CVizoBaseVisualObject& o) {
            gm->BeginDraw();
            o.OnDraw(gm.get(), all, 3);
            gm->EndDraw();
        };

        std::unique_ptr<CVizoTreeMap> map(MakeTreeMap(nGroups, nLeaves));
        // Painted once untimed, so the rounds below measure a repeated layout and not the first
        // one.
        frame(*map);
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i)
            ms.push_back(TimeMs([&] {
                // Marked dirty before every frame so that the row covers layout as well as paint.
                map->SetDirty(TRUE, FALSE);
                frame(*map);
            }));
        char target[96];
        std::snprintf(target, sizeof target, "%.2fx cairo (target <= 1.5x)", bench::Quantile(ms, 0.5) / cairoMedian);
        Print("tree map layout and paint", ms, target);
        // A new map's first paint measures every label that may fit.
        ms.clear();
        // A third of the runs, at least three: 30 runs give 10. Building and deleting the map stay
        // outside the timed call.
        for (int i = 0; i < std::max(3, runs / 3); ++i) {
            std::unique_ptr<CVizoTreeMap> fresh(MakeTreeMap(nGroups, nLeaves));
            ms.push_back(TimeMs([&] { frame(*fresh); }));
        }
        std::snprintf(target, sizeof target, "%.2fx cairo", bench::Quantile(ms, 0.5) / cairoMedian);
        Print("tree map first layout and paint", ms, target);

        CVizoWinUITiles tiles;
        tiles.SetRect(all);
        // Tiles go to groups by hundreds, so 1,000 tiles fill groups 0 to 9.
        for (int i = 0; i < nTiles; ++i) {
            auto* t = new CVizoWinUITile(CString(("Tile " + std::to_string(i)).c_str()), i % 7 == 3 ? 1 : 0);
            if (i % 5 == 0)
                t->SetBadgeNumber(i);
            tiles.AddTile(t, i / 100);
        }
        frame(tiles);
        ms.clear();
        for (int i = 0; i < runs; ++i)
            ms.push_back(TimeMs([&] { tiles.RecalcLayout(gm.get()); }));
        Print("1,000 tiles laid out", ms, "(target <= 10 ms)");
        tiles.RecalcLayout(gm.get());
        ms.clear();
        for (int i = 0; i < runs; ++i)
            ms.push_back(TimeMs([&] {
                // Ten notches one way, then ten back, so the view keeps moving over the tiles and
                // does not stay at one end. 120 is one wheel notch in Windows.
                tiles.OnMouseWheel(CVizoPoint(500, 500), static_cast<short>(i % 20 < 10 ? -120 : 120));
                frame(tiles);
            }));
        Print("wheel notch and repaint", ms, "(target <= 16 ms)");

        CVizoTagCloud cloud;
        cloud.SetRect(all);
        // 10007 is prime and larger than the number of tags, so the names are distinct but out of
        // order, which gives the text sort real work: i = 1 makes tag7919, i = 2 makes tag5831.
        for (int i = 0; i < nTags; ++i)
            cloud.Add(new CVizoTagCloudElement(CString(("tag" + std::to_string(i * 7919 % 10007)).c_str()), i % 113));
        cloud.SetSortOrder(CVizoTagCloud::SortByText);
        // The first layout measures every tag; later ones (a new width)
        // reuse the measurements.
        ms.clear();
        for (int i = 0; i < runs; ++i)
            ms.push_back(TimeMs([&] {
                // The step alternates between 2.0 and 0.0, so each run asks for fonts other than
                // those of the run before.
                cloud.SetFontSizeStep(i % 2 ? 2.0 : 0.0);
                cloud.SetRect(CVizoRect(0, 0, kWidth - (i % 2), kHeight));
                gm->BeginDraw();
                cloud.LayoutElements(gm.get());
                gm->EndDraw();
            }));
        Print("2,000 tags laid out, new fonts", ms, "(target <= 20 ms)");
        ms.clear();
        for (int i = 0; i < runs; ++i)
            ms.push_back(TimeMs([&] {
                // The font step stays as the previous loop left it; only the width changes,
                // between 1920 and 1919.
                cloud.SetRect(CVizoRect(0, 0, kWidth - (i % 2), kHeight));
                gm->BeginDraw();
                cloud.LayoutElements(gm.get());
                gm->EndDraw();
            }));
        Print("2,000 tags laid out again, new width", ms, "(target <= 20 ms)");

        // Both objects are painted before the first counts are taken, so what they create on first
        // use is not reported as growth.
        frame(tiles);
        frame(cloud);
        const DWORD gdiFirst = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
        const INT_PTR resFirst = gm->GetResourceCount();
        // Alternating the two objects makes each repaint follow a different scene. The casts give
        // both branches of the conditional one common type.
        for (int i = 0; i < nRepaints; ++i)
            frame(i % 2 ? static_cast<CVizoBaseVisualObject&>(tiles) : static_cast<CVizoBaseVisualObject&>(cloud));
        std::printf("  after %d repaints: manager resources %lld (first %lld), GDI objects %lu (first %lu)\n", nRepaints,
                    static_cast<long long>(gm->GetResourceCount()), static_cast<long long>(resFirst),
                    static_cast<unsigned long>(::GetGuiResources(nullptr, GR_GDIOBJECTS)),
                    static_cast<unsigned long>(gdiFirst));
        gm->DestroyAllResources(TRUE);
    }
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(hbm);
    return 0;
}
