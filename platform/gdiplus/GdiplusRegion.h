// A region: a rectangle, a path, everything or nothing, combined with
// others. It is kept as the tree of its combinations, so membership and the
// mask drawn from it are exact for every combine mode.
#pragma once

#include "GdiplusPath.h"
#include "GdiplusTypes.h"

#include <memory>

namespace Gdiplus {

class Graphics;

class Region : public GdiplusBase {
public:
    Region(); // everything
    explicit Region(const RectF& rect);
    explicit Region(const GraphicsPath* path);

    Region* Clone() const;
    Status MakeInfinite();
    Status MakeEmpty();
    Status Intersect(const RectF& rect) { return Combine(rect, CombineModeIntersect); }
    Status Intersect(const GraphicsPath* path) { return Combine(path, CombineModeIntersect); }
    Status Intersect(const Region* region) { return Combine(region, CombineModeIntersect); }
    Status Union(const RectF& rect) { return Combine(rect, CombineModeUnion); }
    Status Union(const GraphicsPath* path) { return Combine(path, CombineModeUnion); }
    Status Union(const Region* region) { return Combine(region, CombineModeUnion); }
    Status Xor(const RectF& rect) { return Combine(rect, CombineModeXor); }
    Status Xor(const GraphicsPath* path) { return Combine(path, CombineModeXor); }
    Status Xor(const Region* region) { return Combine(region, CombineModeXor); }
    Status Exclude(const RectF& rect) { return Combine(rect, CombineModeExclude); }
    Status Exclude(const GraphicsPath* path) { return Combine(path, CombineModeExclude); }
    Status Exclude(const Region* region) { return Combine(region, CombineModeExclude); }
    Status Complement(const RectF& rect) { return Combine(rect, CombineModeComplement); }
    Status Complement(const GraphicsPath* path) { return Combine(path, CombineModeComplement); }
    Status Complement(const Region* region) { return Combine(region, CombineModeComplement); }
    Status Translate(REAL dx, REAL dy);
    Status Transform(const Matrix* matrix);

    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const { return IsVisible(point.X, point.Y, g); }
    BOOL IsEmpty(const Graphics* g = nullptr) const;
    BOOL IsInfinite(const Graphics* g = nullptr) const;
    // A rectangle that holds the region (everything: a huge square around 0).
    Status GetBounds(RectF* rect, const Graphics* g = nullptr) const;
    // A new GDI region of the pixels whose centres the region holds, in the
    // device space of `g` (its world transform applied; none without it).
    // NULL for an infinite region, as the system answers. Pixels are taken
    // within 16384 of the origin.
    HRGN GetHRGN(const Graphics* g) const;
    Status GetLastStatus() const;

    struct NODE;
    // For the layer: the tree, to draw it as a mask.
    const std::shared_ptr<const NODE>& Root() const { return m_root; }

private:
    Status Combine(const RectF& rect, CombineMode mode);
    Status Combine(const GraphicsPath* path, CombineMode mode);
    Status Combine(const Region* region, CombineMode mode);
    Status CombineNode(std::shared_ptr<const NODE> other, CombineMode mode);
    Status Set(Status status) const { return m_last = status; }

    std::shared_ptr<const NODE> m_root;
    mutable Status m_last = Ok;
};

struct Region::NODE {
    enum class Kind { Empty, Infinite, Path, Combined } kind = Kind::Empty;
    GraphicsPath path; // Kind::Path (a rectangle is a path too)
    CombineMode mode = CombineModeReplace;
    std::shared_ptr<const NODE> left, right;
};

} // namespace Gdiplus
