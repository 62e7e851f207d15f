// Shapes reaching far past a surface are rasterised only over the part that
// can land on it (and on its clip box). That part must hold exactly the
// pixels of the whole shape: each case is drawn once into a canvas that holds
// the whole shape and again into small windows of it, then compared pixel by
// pixel.
#include "GdiTestSupport.h"
#include "PolygonRegion.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kBigW = 900, kBigH = 640; // holds every shape below whole
constexpr int kWinW = 37, kWinH = 29;   // odd sizes, so no edge lands on a round offset

struct PEN_CASE {
    const char* name;
    std::function<HPEN()> make;
};

HPEN Geometric(DWORD style, DWORD width)
{
    LOGBRUSH lb{BS_SOLID, RGB(0, 0, 200), 0};
    return ExtCreatePen(PS_GEOMETRIC | style, width, &lb, 0, nullptr);
}

const PEN_CASE kPens[] = {
    {"none", [] { return static_cast<HPEN>(GetStockObject(NULL_PEN)); }},
    {"thin", [] { return CreatePen(PS_SOLID, 1, RGB(0, 0, 200)); }},
    {"thin dotted", [] { return CreatePen(PS_DOT, 1, RGB(0, 0, 200)); }},
    {"wide bevel", [] { return Geometric(PS_SOLID | PS_JOIN_BEVEL | PS_ENDCAP_SQUARE, 9); }},
    {"wide round", [] { return Geometric(PS_SOLID | PS_JOIN_ROUND | PS_ENDCAP_ROUND, 8); }},
    {"wide dashed", [] { return Geometric(PS_DASH | PS_JOIN_MITER | PS_ENDCAP_FLAT, 5); }},
};

struct SHAPE_CASE {
    const char* name;
    std::function<void(HDC)> draw;
    bool bLine = false; // nothing to draw without a pen
};

void DrawStar(HDC dc, int mode)
{
    SetPolyFillMode(dc, mode);
    const POINT star[] = {{30, 420}, {860, 80}, {620, 610}, {120, 40}, {880, 500}};
    Polygon(dc, star, 5);
}

const SHAPE_CASE kShapes[] = {
    {"star, winding", [](HDC dc) { DrawStar(dc, WINDING); }},
    {"star, alternate", [](HDC dc) { DrawStar(dc, ALTERNATE); }},
    {"two rings",
     [](HDC dc) {
         SetPolyFillMode(dc, ALTERNATE);
         const POINT pts[] = {{20, 20}, {700, 30}, {650, 600}, {300, 300}, {880, 200}, {850, 620}, {250, 560}};
         const INT counts[] = {3, 4};
         PolyPolygon(dc, pts, counts, 2);
     }},
    {"ellipse", [](HDC dc) { Ellipse(dc, 17, 23, 883, 619); }},
    {"round rect", [](HDC dc) { RoundRect(dc, 15, 20, 885, 622, 410, 300); }},
    {"rectangle", [](HDC dc) { Rectangle(dc, 21, 18, 871, 611); }},
    {"zigzag",
     [](HDC dc) {
         const POINT pts[] = {{20, 600}, {300, 25}, {450, 590}, {870, 30}};
         Polyline(dc, pts, 4);
     },
     true},
    {"bezier",
     [](HDC dc) {
         const POINT pts[] = {{20, 30}, {1200, 100}, {-300, 500}, {880, 610}};
         PolyBezier(dc, pts, 4);
     },
     true},
    {"pie", [](HDC dc) { Pie(dc, 25, 20, 875, 620, 880, 10, 10, 630); }},
    {"chord", [](HDC dc) { Chord(dc, 25, 20, 875, 620, 10, 10, 880, 300); }},
};

void DrawCase(HDC dc, const SHAPE_CASE& shape, HPEN pen, HBRUSH brush, int rop)
{
    const HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    SetROP2(dc, rop);
    shape.draw(dc);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

// Windows of the whole drawing that hold an edge (more than one colour),
// spread over it.
std::vector<POINT> WindowsOnEdges(CTestCanvas& big)
{
    std::vector<POINT> found;
    for (int y = 0; y + kWinH <= kBigH; y += 41)
        for (int x = (y / 41 % 2) * 19; x + kWinW <= kBigW; x += 53) {
            std::set<std::uint32_t> colours;
            for (int v = y; v < y + kWinH && colours.size() < 2; ++v)
                for (int u = x; u < x + kWinW && colours.size() < 2; ++u)
                    colours.insert(big.Rgb(u, v));
            if (colours.size() > 1)
                found.push_back(POINT{x, y});
        }
    std::vector<POINT> picked;
    const size_t step = found.size() / 7 + 1;
    for (size_t i = 0; i < found.size(); i += step)
        picked.push_back(found[i]);
    picked.push_back(POINT{kBigW - kWinW, kBigH - kWinH}); // a corner, often blank
    return picked;
}

// The window at `at` of `big`, with pixels outside `clip` (window
// coordinates) left white.
std::string Cut(CTestCanvas& big, POINT at, const RECT& clip)
{
    std::string s;
    for (int y = 0; y < kWinH; ++y) {
        for (int x = 0; x < kWinW; ++x) {
            const bool in = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            s += std::to_string(in ? big.Rgb(at.x + x, at.y + y) : 0xFFFFFFu) + (x + 1 < kWinW ? "," : "\n");
        }
    }
    return s;
}



} // namespace

TEST(OffSurfaceShapes, ASmallSurfaceGetsTheSamePixelsAsTheWholeShape)
{
    HBRUSH brush = CreateSolidBrush(RGB(200, 30, 0));
    CTestCanvas big(kBigW, kBigH);
    for (const PEN_CASE& pc : kPens) {
        for (const SHAPE_CASE& shape : kShapes) {
            if (shape.bLine && std::string(pc.name) == "none")
                continue;
            for (int rop : {R2_COPYPEN, R2_XORPEN}) {
                SCOPED_TRACE(std::string(shape.name) + ", pen " + pc.name + (rop == R2_XORPEN ? ", xor" : ""));
                HPEN pen = pc.make();
                ASSERT_NE(pen, nullptr);
                big.Fill(0x00FFFFFF);
                DrawCase(big.Dc(), shape, pen, brush, rop);
                const std::vector<POINT> windows = WindowsOnEdges(big);
                ASSERT_GT(windows.size(), 1u) << "no edge to compare";
                for (const POINT at : windows) {
                    // Whole window, then clipped to an inner rectangle.
                    for (const RECT clip : {RECT{0, 0, kWinW, kWinH}, RECT{5, 3, 29, 22}}) {
                        // The window is the canvas's bottom right corner, its
                        // left and top cut by the clip: the shape keeps its
                        // device coordinates, so the pixels must match exactly.
                        CTestCanvas small(at.x + kWinW, at.y + kWinH);
                        IntersectClipRect(small.Dc(), at.x + clip.left, at.y + clip.top, at.x + clip.right, at.y + clip.bottom);
                        DrawCase(small.Dc(), shape, pen, brush, rop);
                        ASSERT_EQ(Cut(small, at, RECT{0, 0, kWinW, kWinH}), Cut(big, at, clip)) << "window at " << at.x << "," << at.y << " clip " << clip.left << "," << clip.top;
                    }
                }
                DeleteObject(pen);
            }
        }
    }
    DeleteObject(brush);
}

namespace {

std::vector<RECT> RectsOf(HRGN rgn)
{
    std::vector<RECT> out;
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return out;
    std::vector<char> buf(size);
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    if (GetRegionData(rgn, size, data) != size)
        return out;
    const RECT* r = reinterpret_cast<const RECT*>(data->Buffer);
    out.assign(r, r + data->rdh.nCount);
    return out;
}

} // namespace

TEST(OffSurfaceShapes, APolygonRegionBuiltWithinABoxIsTheWholeRegionCut)
{
    const std::vector<POINT> star{{30, 420}, {860, 80}, {620, 610}, {120, 40}, {880, 500}};
    const std::vector<POINT> triangle{{-528, 900}, {3399, -40}, {1700, 1300}};
    const RECT boxes[] = {{0, 0, 640, 480}, {301, 207, 338, 236}, {-700, -100, -600, 0}, {850, 590, 900, 640}};
    for (const auto* poly : {&star, &triangle}) {
        for (int mode : {ALTERNATE, WINDING}) {
            HRGN whole = CreatePolygonRgn(poly->data(), static_cast<int>(poly->size()), mode);
            ASSERT_NE(whole, nullptr);
            for (const RECT& box : boxes) {
                SCOPED_TRACE(std::to_string(poly->size()) + " points, mode " + std::to_string(mode) + ", box at " + std::to_string(box.left) + "," +
                             std::to_string(box.top));
                HRGN cut = PlatformCreatePolygonRgnWithin(poly->data(), static_cast<int>(poly->size()), mode, box);
                ASSERT_NE(cut, nullptr);
                HRGN want = CreateRectRgnIndirect(&box);
                CombineRgn(want, want, whole, RGN_AND);
                const std::vector<RECT> got = RectsOf(cut), expected = RectsOf(want);
                ASSERT_EQ(got.size(), expected.size());
                for (size_t i = 0; i < got.size(); ++i)
                    EXPECT_TRUE(got[i].left == expected[i].left && got[i].top == expected[i].top && got[i].right == expected[i].right &&
                                got[i].bottom == expected[i].bottom)
                        << "rect " << i;
                DeleteObject(want);
                DeleteObject(cut);
            }
            DeleteObject(whole);
        }
    }
    // A polygon too big for any mask gives the same as without a box.
    const POINT huge[] = {{-2000000000, 0}, {2000000000, 0}, {0, 2000000000}};
    HRGN whole = CreatePolygonRgn(huge, 3, ALTERNATE), cut = PlatformCreatePolygonRgnWithin(huge, 3, ALTERNATE, RECT{0, 0, 10, 10});
    EXPECT_EQ(RectsOf(whole).size(), RectsOf(cut).size());
    DeleteObject(whole);
    DeleteObject(cut);
    EXPECT_EQ(PlatformCreatePolygonRgnWithin(huge, -1, ALTERNATE, RECT{0, 0, 10, 10}), nullptr);
}
