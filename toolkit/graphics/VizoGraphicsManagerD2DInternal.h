// Shared by the Direct2D back end's sources only: COM release, matrices and
// the scope that scales a brush's opacity by the manager's multiplier.
#pragma once

#include "VizoGraphicsManagerD2D.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

template <typename T>
inline void VizoSafeRelease(T*& p)
{
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

// Holds one COM reference for a block.
template <typename T>
class CVizoComRef {
public:
    CVizoComRef() = default;
    ~CVizoComRef() { VizoSafeRelease(m_p); }
    CVizoComRef(const CVizoComRef&) = delete;
    CVizoComRef& operator=(const CVizoComRef&) = delete;
    T** operator&() { VizoSafeRelease(m_p); return &m_p; }
    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }
    T* Get() const { return m_p; }
    // Hands the reference to the caller.
    T* Detach() { T* p = m_p; m_p = nullptr; return p; }
private:
    T* m_p = nullptr;
};

namespace VizoD2D {

// Coordinates, radii and widths past this (or not finite) draw nothing: they
// come from documents, and the rasteriser would spend unbounded time on them.
// Floats resolve 8 pixels at this size, so nothing drawable is lost.
constexpr float kMaxCoordinate = 1e8f;
inline bool IsSane(float v)
{
    return v >= -kMaxCoordinate && v <= kMaxCoordinate;  // false for NaN too
}
inline bool IsSane(const D2D1_POINT_2F& p)
{
    return IsSane(p.x) && IsSane(p.y);
}
inline bool IsSane(const D2D1_RECT_F& r)
{
    return IsSane(r.left) && IsSane(r.top) && IsSane(r.right) && IsSane(r.bottom);
}
inline bool IsSane(const D2D1_ELLIPSE& e)
{
    return IsSane(e.point) && IsSane(e.radiusX) && IsSane(e.radiusY);
}
inline bool IsSane(const D2D1_ROUNDED_RECT& r)
{
    return IsSane(r.rect) && IsSane(r.radiusX) && IsSane(r.radiusY);
}

D2D1_MATRIX_3X2_F Identity();
D2D1_MATRIX_3X2_F Translation(float dx, float dy);
// a x b: with row vectors, a acts first.
D2D1_MATRIX_3X2_F Multiply(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b);
D2D1_RECT_F InfiniteRect();

}  // namespace VizoD2D

// Checked downcast that keeps constness.
#define VIZO_KIND_OF(class_name, object) \
    (((object) != nullptr && (object)->IsKindOf(RUNTIME_CLASS(class_name))) ? static_cast<const class_name*>(object) : nullptr)
