// Rounded rectangles and rounded regions are found row run by row run; they
// must give exactly the pixels the shape mask gives (the mask stays the
// definition: ellipses and wide or dashed pens still go through it).
#include "GdiTestSupport.h"
#include "ShapeMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace roundrectruns_test {

// Width and height 1-23, corner sizes from none past the rectangle, whole
// and half pixels, at an odd place.
struct SHAPE {
    RECT rc;
    double w, h;
};

std::vector<SHAPE> Shapes()
{
    std::vector<SHAPE> v;
    const double radii[] = {0, 1, 2, 3, 4.5, 5, 7, 11, 40};
    for (int cx = 1; cx < 24; cx += 2 + (cx > 8))
        for (int cy = 1; cy < 24; cy += 3)
            for (double w : radii)
                for (double h : {w, 3.0, 17.0})
                    v.push_back(SHAPE{RECT{3, 5, 3 + cx, 5 + cy}, w, h});
    v.push_back(SHAPE{RECT{-7, -2, 300, 40}, 5, 5}); // a menu item, partly off the canvas
    v.push_back(SHAPE{RECT{2, 1, 118, 21}, 3, 3});
    return v;
}

std::string Describe(const SHAPE& s)
{
    return "(" + std::to_string(s.rc.left) + ", " + std::to_string(s.rc.top) + ", " + std::to_string(s.rc.right) + ", " +
           std::to_string(s.rc.bottom) + ") corners " + std::to_string(s.w) + " x " + std::to_string(s.h);
}

std::vector<RECT> RectsOf(const CRegion& r) { return {r.Rects().begin(), r.Rects().end()}; }

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& x, const RECT& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    });
}

std::vector<RECT> RectsOf(HRGN rgn)
{
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    std::vector<char> buf(size);
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    if (!size || !GetRegionData(rgn, size, data))
        return {};
    const RECT* r = reinterpret_cast<const RECT*>(data->Buffer);
    return {r, r + data->rdh.nCount};
}

TEST(RoundRectRuns, RowsAreTheMasksPixelsAndBands)
{
    for (const SHAPE& s : Shapes()) {
        // The mask's box as the region call and the outline give it.
        for (const RECT box : {s.rc, RECT{s.rc.left - 1, s.rc.top - 1, s.rc.right + 1, s.rc.bottom + 1}}) {
            CShapeMask mask(box);
            mask.FillRoundRect(s.rc.left, s.rc.top, s.rc.right, s.rc.bottom, s.w, s.h);
            const CRoundRectRuns runs(box, s.rc.left, s.rc.top, s.rc.right, s.rc.bottom, s.w, s.h);
            std::string got, want;
            for (int y = box.top; y < box.bottom; ++y) {
                int xa = 0, xb = 0;
                const bool any = runs.Run(y, xa, xb);
                for (int x = box.left; x < box.right; ++x) {
                    got += any && x >= xa && x < xb ? '#' : '.';
                    want += mask.Bits()[(y - box.top) * mask.Width() + (x - box.left)] ? '#' : '.';
                }
                got += '\n';
                want += '\n';
            }
            ASSERT_EQ(got, want) << Describe(s);
            // The middle block really is one run.
            int ma = 0, mb = 0, ya = 0, yb = 0;
            for (int y = runs.MidTop(); y < runs.MidBottom(); ++y)
                ASSERT_TRUE(runs.Run(runs.MidTop(), ma, mb) && runs.Run(y, ya, yb) && ma == ya && mb == yb) << Describe(s);
            ASSERT_TRUE(SameRects(RectsOf(runs.ToRegion()), RectsOf(mask.ToRegion()))) << Describe(s);
        }
    }
}

// Through the calls: the region, and the outline with the brush inside as
// the two masks gave them (pen on the outer shape less the inner one, brush
// on the inner one), under a clip and with an exclusive-or pen that shows a
// pixel painted twice.
TEST(RoundRectRuns, RegionAndOutlineAreTheMasksShapes)
{
    const COLORREF pen = RGB(200, 30, 40), brush = RGB(20, 160, 90);
    const std::uint32_t back = 0x00404040;
    for (const SHAPE& s : Shapes()) {
        const int w = static_cast<int>(s.w), h = static_cast<int>(s.h);
        if (w != s.w || h != s.h)
            continue; // the calls take whole pixels
        // The region leaves out the right column and bottom row.
        HRGN rgn = CreateRoundRectRgn(s.rc.right + 1, s.rc.bottom + 1, s.rc.left, s.rc.top, -w, h); // inverted, signed
        CShapeMask rmask(s.rc);
        rmask.FillRoundRect(s.rc.left, s.rc.top, s.rc.right, s.rc.bottom, w, h);
        EXPECT_TRUE(SameRects(RectsOf(rgn), RectsOf(rmask.ToRegion()))) << Describe(s);
        DeleteObject(rgn);

        const RECT grown{s.rc.left - 1, s.rc.top - 1, s.rc.right + 1, s.rc.bottom + 1};
        CShapeMask outer(grown), inner(grown);
        outer.FillRoundRect(s.rc.left, s.rc.top, s.rc.right, s.rc.bottom, w, h);
        inner.FillRoundRect(s.rc.left + 1, s.rc.top + 1, s.rc.right - 1, s.rc.bottom - 1, w - 2, h - 2);
        auto bit = [&](const CShapeMask& m, int x, int y) {
            return x >= grown.left && x < grown.right && y >= grown.top && y < grown.bottom &&
                   m.Bits()[(y - grown.top) * m.Width() + (x - grown.left)];
        };
        struct MODE {
            const char* name;
            int rop;
            bool bNullPen, bNullBrush, bClip;
        } modes[] = {
            {"pen and brush", R2_COPYPEN, false, false, false},
            {"outline only, clipped", R2_COPYPEN, false, true, true},
            {"brush only", R2_COPYPEN, true, false, false},
            {"exclusive or", R2_XORPEN, false, false, false},
        };
        for (const MODE& m : modes) {
            CTestCanvas c(40, 32, back);
            HPEN hPen = CreatePen(PS_SOLID, 1, pen);
            HBRUSH hBrush = CreateSolidBrush(brush);
            HGDIOBJ oldPen = SelectObject(c.Dc(), m.bNullPen ? GetStockObject(NULL_PEN) : hPen);
            HGDIOBJ oldBrush = SelectObject(c.Dc(), m.bNullBrush ? GetStockObject(NULL_BRUSH) : hBrush);
            SetROP2(c.Dc(), m.rop);
            const RECT clip{0, 0, 9, 12};
            if (m.bClip)
                IntersectClipRect(c.Dc(), clip.left, clip.top, clip.right, clip.bottom);
            RoundRect(c.Dc(), s.rc.left, s.rc.top, s.rc.right, s.rc.bottom, w, h);
            SelectObject(c.Dc(), oldPen);
            SelectObject(c.Dc(), oldBrush);
            DeleteObject(hPen);
            DeleteObject(hBrush);
            std::string picture; // X: a wrong pixel
            bool wrong = false;
            for (int y = 0; y < c.Height(); ++y) {
                for (int x = 0; x < c.Width(); ++x) {
                    std::uint32_t v = back;
                    const bool visible = !m.bClip || (x < clip.right && y < clip.bottom);
                    const bool interior = m.bNullPen ? bit(outer, x, y) : bit(inner, x, y);
                    const bool rim = !m.bNullPen && bit(outer, x, y) && !bit(inner, x, y);
                    const std::uint32_t ink = rim ? Px(pen) : Px(brush);
                    if (visible && (rim || (interior && !m.bNullBrush)))
                        v = m.rop == R2_XORPEN ? back ^ ink : ink;
                    wrong = wrong || c.Rgb(x, y) != v;
                    picture += c.Rgb(x, y) == v ? '.' : 'X';
                }
                picture += '\n';
            }
            EXPECT_FALSE(wrong) << m.name << ' ' << Describe(s) << '\n' << picture;
        }
    }
}

} // namespace roundrectruns_test
