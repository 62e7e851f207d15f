#include "Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(Region, SubtractUnionIntersectKeepCoveredPixels)
{
    CRegion r(RECT{0, 0, 100, 100});
    r.Subtract(RECT{25, 25, 75, 75}); // a frame with a hole
    EXPECT_EQ(r.Area(), 10000 - 2500);
    EXPECT_FALSE(r.Contains(50, 50));
    EXPECT_TRUE(r.Contains(10, 50));
    EXPECT_TRUE(r.Contains(99, 99));
    EXPECT_FALSE(r.Contains(100, 99)); // right and bottom are exclusive

    CRegion hole(RECT{25, 25, 75, 75});
    CRegion whole = r;
    whole.Union(hole);
    EXPECT_EQ(whole, CRegion(RECT{0, 0, 100, 100}));
    EXPECT_EQ(whole.Rects().size(), 1u); // coalesced back to one rectangle

    CRegion overlap = r;
    overlap.Intersect(CRegion(RECT{50, 0, 150, 10}));
    EXPECT_EQ(overlap, CRegion(RECT{50, 0, 100, 10}));

    CRegion a(RECT{0, 0, 10, 10});
    a.Union(RECT{5, 5, 15, 15}); // overlapping union counts shared pixels once
    EXPECT_EQ(a.Area(), 100 + 100 - 25);
    EXPECT_EQ(a.GetBox().right, 15);
    a.Offset(10, 20);
    EXPECT_TRUE(a.Contains(10, 20));
    EXPECT_FALSE(a.Contains(9, 20));
    a.Intersect(RECT{0, 0, 0, 0});
    EXPECT_TRUE(a.IsEmpty());
}

namespace {

// The list every operation must give: cut into disjoint pieces, then merge
// the first rectangle that has a partner with its first partner and scan
// the whole list again, until nothing merges.
struct ReferenceRegion {
    std::vector<RECT> rects;

    static void Cut(const RECT& a, const RECT& b, std::vector<RECT>& out)
    {
        const RECT i = CRegion::IntersectRects(a, b);
        if (CRegion::IsRectEmpty(i)) {
            out.push_back(a);
            return;
        }
        if (a.top < i.top)
            out.push_back(RECT{a.left, a.top, a.right, i.top});
        if (i.bottom < a.bottom)
            out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
        if (a.left < i.left)
            out.push_back(RECT{a.left, i.top, i.left, i.bottom});
        if (i.right < a.right)
            out.push_back(RECT{i.right, i.top, a.right, i.bottom});
    }
    void Coalesce()
    {
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < rects.size() && !merged; ++i)
                for (size_t j = 0; j < rects.size(); ++j) {
                    RECT& a = rects[i];
                    const RECT& b = rects[j];
                    if (i != j && ((a.left == b.left && a.right == b.right && a.bottom == b.top) ||
                                   (a.top == b.top && a.bottom == b.bottom && a.right == b.left))) {
                        a.right = std::max(a.right, b.right);
                        a.bottom = std::max(a.bottom, b.bottom);
                        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                        break;
                    }
                }
        }
    }
    void Subtract(const RECT& rc)
    {
        if (CRegion::IsRectEmpty(rc) || rects.empty())
            return;
        std::vector<RECT> out;
        for (const RECT& r : rects)
            Cut(r, rc, out);
        rects.swap(out);
        Coalesce();
    }
    void Union(const RECT& rc)
    {
        std::vector<RECT> pieces{rc};
        for (const RECT& e : rects) {
            std::vector<RECT> next;
            for (const RECT& p : pieces)
                Cut(p, e, next);
            pieces.swap(next);
        }
        rects.insert(rects.end(), pieces.begin(), pieces.end());
        Coalesce();
    }
    void Intersect(const RECT& rc)
    {
        std::vector<RECT> out;
        for (const RECT& r : rects) {
            const RECT i = CRegion::IntersectRects(r, rc);
            if (!CRegion::IsRectEmpty(i))
                out.push_back(i);
        }
        rects.swap(out);
    }
};

bool SameList(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& x, const RECT& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    });
}

} // namespace

// Callers see the list itself (simple or complex regions, clip pieces), so
// faster merging must give exactly the rescanning one's list. Rectangles on
// a coarse grid touch each other often, which is where merging happens.
TEST(Region, MergingGivesTheListOfAFullRescanAfterEveryOperation)
{
    unsigned seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    auto randomRect = [&] {
        const int l = next(12) * 10, t = next(12) * 10;
        return RECT{l, t, l + 10 + next(5) * 10, t + 10 + next(5) * 10};
    };
    for (int run = 0; run < 60; ++run) {
        CRegion region(RECT{0, 0, 120, 120});
        ReferenceRegion reference{{RECT{0, 0, 120, 120}}};
        for (int step = 0; step < 40; ++step) {
            const RECT rc = randomRect();
            switch (next(6)) {
            case 0:
                region.Union(rc);
                reference.Union(rc);
                break;
            case 1: {
                const RECT clip{0, 0, 60 + next(7) * 10, 120};
                region.Intersect(clip);
                reference.Intersect(clip);
                break;
            }
            default: // cutting children out of a parent, as clipping does
                region.Subtract(rc);
                reference.Subtract(rc);
                break;
            }
            ASSERT_TRUE(SameList(region.Rects(), reference.rects)) << "run " << run << " step " << step;
        }
    }
}

// Shapes come as bands added one by one (one or two runs a row, some rows
// repeating the one above): each band merges only with what it continues,
// and the list must still be the full rescan's.
TEST(Region, UnionOfBandsGivesTheListOfAFullRescan)
{
    struct Shape {
        const char* name;
        int runs;  // runs per row
        int slope; // how fast the runs move per row
    };
    for (const Shape& shape : {Shape{"triangle", 1, 1}, Shape{"wedge", 2, 2}, Shape{"steps", 2, 0}}) {
        CRegion region;
        ReferenceRegion reference;
        for (int y = 0; y < 60; ++y) {
            const int x = shape.slope * (y / 3);
            for (int r = 0; r < shape.runs; ++r) {
                const RECT band{x + r * 200, y, x + r * 200 + 40 + (y % 5 == 0 ? 10 : 0), y + 1};
                region.Union(band);
                reference.Union(band);
            }
            // A row already covered, and one touching two bands at once.
            if (y % 7 == 0) {
                region.Union(RECT{x, y, x + 5, y + 1});
                reference.Union(RECT{x, y, x + 5, y + 1});
            }
            ASSERT_TRUE(SameList(region.Rects(), reference.rects)) << shape.name << " row " << y;
        }
        region.Union(RECT{0, 0, 400, 60});
        reference.Union(RECT{0, 0, 400, 60});
        EXPECT_TRUE(SameList(region.Rects(), reference.rects)) << shape.name;
    }
}
