/*
 * Ties each drawing-object wrapper to the handle maps in the current thread's state. Attach enters
 * the object as the permanent wrapper of its handle, Detach takes it out, and DeleteObject
 * detaches before it destroys the handle. FromHandle prefers the permanent wrapper and falls back
 * on a temporary one, kept per class and handle.
 */
#include "GdiObject.h"

#include "ThreadState.h"

#include "WinGdi.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return AfxGdiFromHandle<CGdiObject>(hObject, RUNTIME_CLASS(CGdiObject));
}

void PASCAL CGdiObject::DeleteTempMap()
{
    AfxGetThreadState()->DeleteGdiTemporaries();
}

CGdiObject* AfxGdiLookupPermanent(HGDIOBJ h)
{
    return AfxGetThreadState()->m_gdiMap.LookupPermanent(h);
}

CGdiObject* AfxGdiLookupTemporary(const CRuntimeClass* pClass, HGDIOBJ h)
{
    auto& m = AfxGetThreadState()->m_gdiTemporaries;
    auto it = m.find({pClass, h});
    return it == m.end() ? nullptr : it->second;
}

void AfxGdiAddTemporary(const CRuntimeClass* pClass, HGDIOBJ h, CGdiObject* p)
{
    AfxGetThreadState()->m_gdiTemporaries[{pClass, h}] = p;
}

CGdiObject* CGdiObject::NewTemporary(HGDIOBJ h)
{
    auto* p = new CGdiObject;
    p->m_hObject = h;
    return p;
}

void CGdiObject::DeleteTemporary(CGdiObject* p)
{
    p->m_hObject = nullptr; // a temporary object never owns the handle
    delete p;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A second handle is refused, since storing it would lose the one already held.
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    AfxGetThreadState()->m_gdiMap.SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
        AfxGetThreadState()->m_gdiMap.RemovePermanent(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detaching first clears the map entry, so the system can reuse the handle value without a
    // lookup finding this object.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}
