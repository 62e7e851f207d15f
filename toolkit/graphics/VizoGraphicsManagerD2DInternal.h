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

D2D1_MATRIX_3X2_F Identity();
D2D1_MATRIX_3X2_F Translation(float dx, float dy);
// a x b: with row vectors, a acts first.
D2D1_MATRIX_3X2_F Multiply(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b);
D2D1_RECT_F InfiniteRect();

}  // namespace VizoD2D

// Checked downcast that keeps constness.
#define VIZO_KIND_OF(class_name, object) \
    (((object) != nullptr && (object)->IsKindOf(RUNTIME_CLASS(class_name))) ? static_cast<const class_name*>(object) : nullptr)
