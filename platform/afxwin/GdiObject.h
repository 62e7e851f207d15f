// CGdiObject: the base of the drawing-object wrappers (pens, brushes, fonts,
// bitmaps, regions, palettes); it owns its handle unless detached.
#pragma once

#include "Afx.h"
#include "WinTypes.h"

class CGdiObject;
// The handle of a drawing object that may be null.
HGDIOBJ AfxGetSafeHandle(const CGdiObject* pObject);

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Safe on a null object, as callers of the original library expect.
    HGDIOBJ GetSafeHandle() const { return AfxIsNullObject(this) ? nullptr : m_hObject; }
    operator HGDIOBJ() const { return GetSafeHandle(); }
    BOOL DeleteObject();

    static CGdiObject* NewTemporary(HGDIOBJ h);
    static void DeleteTemporary(CGdiObject* p);
};

inline HGDIOBJ AfxGetSafeHandle(const CGdiObject* pObject)
{
    return pObject ? pObject->m_hObject : nullptr;
}

// Temporary wrappers are kept per class, so CFont::FromHandle answers a real
// CFont even for a handle no object owns.
CGdiObject* AfxGdiLookupPermanent(HGDIOBJ h);
CGdiObject* AfxGdiLookupTemporary(const CRuntimeClass* pClass, HGDIOBJ h);
void AfxGdiAddTemporary(const CRuntimeClass* pClass, HGDIOBJ h, CGdiObject* p);

template <class T>
T* AfxGdiFromHandle(HGDIOBJ h, const CRuntimeClass* pClass)
{
    if (!h)
        return nullptr;
    CGdiObject* p = AfxGdiLookupPermanent(h);
    if (p && p->IsKindOf(pClass))
        return static_cast<T*>(p);
    p = AfxGdiLookupTemporary(pClass, h);
    if (!p) {
        T* t = new T;
        t->m_hObject = h;
        AfxGdiAddTemporary(pClass, h, t);
        return t;
    }
    return static_cast<T*>(p);
}
