#include "GdiplusRegion.h"

#include "GdiplusMatrix.h"

#include <algorithm>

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

struct BOX {
    bool bEmpty = true;
    double l = 0, t = 0, r = 0, b = 0;
};

BOX Unite(const BOX& a, const BOX& b)
{
    if (a.bEmpty)
        return b;
    if (b.bEmpty)
        return a;
    return BOX{false, std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

BOX Bounds(const NODE& n)
{
    switch (n.kind) {
    case NODE::Kind::Empty: return BOX{};
    case NODE::Kind::Infinite: return BOX{false, kInfinite.X, kInfinite.Y, kInfinite.GetRight(), kInfinite.GetBottom()};
    case NODE::Kind::Path: {
        RectF rc;
        n.path.GetBounds(&rc);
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
        m_root = std::move(other);
        return Set(Ok);
    }
    auto n = std::make_shared<NODE>();
    n->kind = NODE::Kind::Combined;
    n->mode = mode;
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
    return CombineNode(region->m_root, mode);
}

namespace {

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

Status Region::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus
