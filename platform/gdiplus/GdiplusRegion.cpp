/*
 * Represents areas as trees: leaves are empty, infinite or a path, and a combined node joins two
 * subtrees with a mode. Combining puts the old root on the left and the new operand on the right.
 * Nodes are shared between regions and stay unchanged once they are in a tree, so cloning copies a
 * pointer and transforming builds new nodes. Point tests and bounds walk the tree recursively,
 * while GetHRGN rasterises it into a mask and turns the mask into rectangles.
 */
#include "GdiplusRegion.h"

#include "GdiplusCairo.h"
#include "GdiplusGraphics.h"
#include "GdiplusMatrix.h"

#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Gdiplus {

namespace {

using NODE = Region::NODE;

// "Everything" as a rectangle, as the system reports it.
const RectF kInfinite(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);

std::shared_ptr<const NODE> Leaf(NODE::Kind kind)
{
    auto n = std::make_shared<NODE>();
    n->kind = kind;
    return n;
}

// Copies the path into a node of its own, so later changes to the caller's path do not reach the
// region. The fill mode is set as well, because it decides which points count as inside.
std::shared_ptr<const NODE> PathLeaf(const GraphicsPath& path)
{
    auto n = std::make_shared<NODE>();
    n->kind = NODE::Kind::Path;
    n->path.AddPath(&path, FALSE);
    n->path.SetFillMode(path.GetFillMode());
    return n;
}

// Recursion over the tree: its depth grows by one per combination a caller
// makes, so it is bounded by the caller's own sequence of calls.
bool Contains(const NODE& n, REAL x, REAL y)
{
    switch (n.kind) {
    case NODE::Kind::Empty: return false;
    case NODE::Kind::Infinite: return true;
    case NODE::Kind::Path: return n.path.IsVisible(x, y) != FALSE;
    case NODE::Kind::Combined: break;
    }
    // Left is the region before the combination, right the operand. Exclude therefore keeps the
    // old area without the new one, and Complement the new area without the old one.
    const bool a = Contains(*n.left, x, y), b = Contains(*n.right, x, y);
    switch (n.mode) {
    case CombineModeReplace: return b;
    case CombineModeIntersect: return a && b;
    case CombineModeUnion: return a || b;
    case CombineModeXor: return a != b;
    case CombineModeExclude: return a && !b;
    case CombineModeComplement: return b && !a;
    }
    return false;
}

// An edge box in doubles. The flag is needed because all-zero edges alone could not tell "nothing"
// from a box at the origin.
struct BOX {
    bool bEmpty = true;
    double l = 0, t = 0, r = 0, b = 0;
};

// An empty box must not take part in the min and max, or its zero edges would stretch the result
// to the origin.
BOX Unite(const BOX& a, const BOX& b)
{
    if (a.bEmpty)
        return b;
    if (b.bEmpty)
        return a;
    return BOX{false, std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

// Gives an outer box, not a tight one: Exclude keeps the whole left box and Xor takes the union of
// both, whatever the operands cut away.
BOX Bounds(const NODE& n)
{
    switch (n.kind) {
    case NODE::Kind::Empty: return BOX{};
    case NODE::Kind::Infinite: return BOX{false, kInfinite.X, kInfinite.Y, kInfinite.GetRight(), kInfinite.GetBottom()};
    case NODE::Kind::Path: {
        RectF rc;
        n.path.GetBounds(&rc);
        // A path without points has no place, so it counts as empty instead of as a box at
        // whatever the bounds say.
        if (n.path.GetPointCount() == 0)
            return BOX{};
        return BOX{false, rc.X, rc.Y, rc.GetRight(), rc.GetBottom()};
    }
    case NODE::Kind::Combined: break;
    }
    const BOX a = Bounds(*n.left), b = Bounds(*n.right);
    switch (n.mode) {
    case CombineModeReplace: return b;
    case CombineModeIntersect: {
        if (a.bEmpty || b.bEmpty)
            return BOX{};
        // The overlap runs from the larger left/top to the smaller right/bottom: spans 0..10 and
        // 5..20 give 5..10. Spans that only touch, 0..10 and 10..20, give 10..10, which counts as
        // empty.
        BOX r{false, std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
        return (r.l >= r.r || r.t >= r.b) ? BOX{} : r;
    }
    case CombineModeExclude: return a;
    case CombineModeComplement: return b;
    default: return Unite(a, b);
    }
}

} // namespace

Region::Region() : m_root(Leaf(NODE::Kind::Infinite)) {}

Region::Region(const RectF& rect)
{
    GraphicsPath path;
    path.AddRectangle(rect);
    m_root = path.GetPointCount() ? PathLeaf(path) : Leaf(NODE::Kind::Empty);
}

Region::Region(const GraphicsPath* path)
{
    if (!path) {
        // m_root is set even on this error, since the other methods dereference it without a
        // check.
        m_root = Leaf(NODE::Kind::Empty);
        m_last = InvalidParameter;
        return;
    }
    m_root = PathLeaf(*path);
}

Region* Region::Clone() const
{
    auto* copy = new Region();
    if (copy)
        copy->m_root = m_root; // nodes are never changed once made
    return copy;
}

Status Region::MakeInfinite()
{
    m_root = Leaf(NODE::Kind::Infinite);
    return Set(Ok);
}

Status Region::MakeEmpty()
{
    m_root = Leaf(NODE::Kind::Empty);
    return Set(Ok);
}

Status Region::CombineNode(std::shared_ptr<const NODE> other, CombineMode mode)
{
    if (mode < CombineModeReplace || mode > CombineModeComplement)
        return Set(InvalidParameter);
    if (mode == CombineModeReplace) {
        // The old area has no influence on a replacement, so its tree is dropped instead of being
        // kept under a combined node.
        m_root = std::move(other);
        return Set(Ok);
    }
    auto n = std::make_shared<NODE>();
    n->kind = NODE::Kind::Combined;
    n->mode = mode;
    // The old tree becomes a child without being copied. Combining a region with itself works too,
    // as both children may point to the same node.
    n->left = m_root;
    n->right = std::move(other);
    m_root = n;
    return Set(Ok);
}

Status Region::Combine(const RectF& rect, CombineMode mode)
{
    GraphicsPath path;
    path.AddRectangle(rect);
    return CombineNode(path.GetPointCount() ? PathLeaf(path) : Leaf(NODE::Kind::Empty), mode);
}

Status Region::Combine(const GraphicsPath* path, CombineMode mode)
{
    if (!path)
        return Set(InvalidParameter);
    return CombineNode(PathLeaf(*path), mode);
}

Status Region::Combine(const Region* region, CombineMode mode)
{
    if (!region)
        return Set(InvalidParameter);
    // Shares the other region's tree. If that region is changed later, it gets a new root and this
    // one keeps the old nodes.
    return CombineNode(region->m_root, mode);
}

namespace {

// Rebuilds the path and combined nodes with every path transformed; empty and infinite leaves are
// reused, as no matrix changes them here. The source tree stays intact for other regions that
// share it.
std::shared_ptr<const NODE> Moved(const std::shared_ptr<const NODE>& n, const Matrix& m)
{
    if (n->kind == NODE::Kind::Empty || n->kind == NODE::Kind::Infinite)
        return n;
    auto copy = std::make_shared<NODE>();
    copy->kind = n->kind;
    copy->mode = n->mode;
    if (n->kind == NODE::Kind::Path) {
        copy->path.AddPath(&n->path, FALSE);
        copy->path.SetFillMode(n->path.GetFillMode());
        copy->path.Transform(&m);
    } else {
        copy->left = Moved(n->left, m);
        copy->right = Moved(n->right, m);
    }
    return copy;
}

} // namespace

Status Region::Translate(REAL dx, REAL dy)
{
    Matrix m(1, 0, 0, 1, dx, dy);
    return Transform(&m);
}

Status Region::Transform(const Matrix* matrix)
{
    if (!matrix)
        return Set(InvalidParameter);
    m_root = Moved(m_root, *matrix);
    return Set(Ok);
}

BOOL Region::IsVisible(REAL x, REAL y, const Graphics*) const
{
    // The status is recorded from const methods too, which is why m_last is mutable. The Graphics
    // argument is not used here: the point is tested in the region's own coordinates.
    Set(Ok);
    return Contains(*m_root, x, y) ? TRUE : FALSE;
}

BOOL Region::IsEmpty(const Graphics*) const
{
    Set(Ok);
    const BOX b = Bounds(*m_root);
    return b.bEmpty || b.l >= b.r || b.t >= b.b;
}

BOOL Region::IsInfinite(const Graphics*) const
{
    Set(Ok);
    return m_root->kind == NODE::Kind::Infinite;
}

Status Region::GetBounds(RectF* rect, const Graphics*) const
{
    if (!rect)
        return Set(InvalidParameter);
    const BOX b = Bounds(*m_root);
    *rect = b.bEmpty ? RectF() : RectF(static_cast<REAL>(b.l), static_cast<REAL>(b.t), static_cast<REAL>(b.r - b.l), static_cast<REAL>(b.b - b.t));
    return Set(Ok);
}

HRGN Region::GetHRGN(const Graphics* g) const
{
    Set(Ok);
    // Null comes back here with status Ok; a null from a failed creation below sets OutOfMemory,
    // so the status tells the two apart.
    if (m_root->kind == NODE::Kind::Infinite)
        return nullptr;
    // Works on a second region that shares the tree, so the world transform never changes this
    // one.
    Region device;
    device.m_root = m_root;
    if (g) {
        Matrix world;
        g->GetTransform(&world);
        device.Transform(&world);
    }
    const BOX box = Bounds(*device.m_root);
    // The pixels a region can hold here: a side of 32768 around the origin.
    constexpr double kLimit = 16384;
    // Rounding outwards keeps partly covered edge pixels inside the mask: 2.3..7.1 becomes 2..8.
    // The clamp keeps the later int arithmetic and the mask width small, even for a box as wide as
    // kInfinite.
    const int l = static_cast<int>(std::clamp(std::floor(box.l), -kLimit, kLimit));
    const int t = static_cast<int>(std::clamp(std::floor(box.t), -kLimit, kLimit));
    const int r = static_cast<int>(std::clamp(std::ceil(box.r), -kLimit, kLimit));
    const int b = static_cast<int>(std::clamp(std::ceil(box.b), -kLimit, kLimit));
    std::vector<RECT> rects;
    if (!box.bEmpty && l < r && t < b) {
        // Bands of rows keep the mask small; rows with the same runs as the
        // row above grow the rectangles above instead of adding new ones.
        const int band = std::max(1, (1 << 22) / (r - l));
        std::vector<std::pair<int, int>> prevRuns;
        size_t prevFirst = 0;
        for (int y0 = t; y0 < b; y0 += band) {
            const int rows = std::min(band, b - y0);
            cairo_matrix_t m;
            // Moves pixel (l, y0) to the corner (0, 0) of this band's mask.
            cairo_matrix_init_translate(&m, -l, -y0);
            cairo_surface_t* mask = CairoPaint::RegionMask(device, r - l, rows, m);
            const unsigned char* bits = cairo_image_surface_get_data(mask);
            // Rows are stepped by the stride, because cairo may pad them beyond the width.
            const int stride = cairo_image_surface_get_stride(mask);
            for (int row = 0; row < rows; ++row) {
                const unsigned char* line = bits + static_cast<size_t>(row) * stride;
                std::vector<std::pair<int, int>> runs;
                for (int x = 0; x < r - l;) {
                    // A mask byte of 128 or more, about half coverage, counts as inside.
                    if (line[x] < 128) {
                        ++x;
                        continue;
                    }
                    const int start = x;
                    while (x < r - l && line[x] >= 128)
                        ++x;
                    // Runs are half-open like a RECT: with l = 10, mask pixels 2 to 4 become
                    // 12..15.
                    runs.emplace_back(l + start, l + x);
                }
                const int y = y0 + row;
                if (!runs.empty() && runs == prevRuns) {
                    // Rectangles from prevFirst on belong to the previous row's runs. Three rows
                    // from y = 5 with the run 12..15 end as one rectangle {12, 5, 15, 8}. prevRuns
                    // outlives the band, so this also joins rows across a band border.
                    for (size_t i = prevFirst; i < rects.size(); ++i)
                        rects[i].bottom = y + 1;
                } else {
                    prevFirst = rects.size();
                    for (const auto& run : runs)
                        rects.push_back(RECT{run.first, y, run.second, y + 1});
                }
                prevRuns = std::move(runs);
            }
            cairo_surface_destroy(mask);
        }
    }
    // ExtCreateRegion expects the header and the rectangles in one block. With no rectangles only
    // the header is passed.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = RECT{l, t, r, b};
    std::memcpy(data.data(), &header, sizeof header);
    // The data pointer of an empty vector may be null, which memcpy must not get even for zero
    // bytes.
    if (!rects.empty())
        std::memcpy(data.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    HRGN rgn = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
    if (!rgn)
        Set(OutOfMemory);
    return rgn;
}

Status Region::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus
