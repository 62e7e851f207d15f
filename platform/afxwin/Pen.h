// CPen: a pen handle (HPEN) owned by the object.
#pragma once

#include "GdiObject.h"
#include "WinGdi.h"

// Creates GDI pens and ties them to an object. The creation methods hand the new handle straight
// to Attach and return its result, so a failed GDI call shows up there.
class CPen : public CGdiObject {
    DECLARE_DYNCREATE(CPen)
public:
    CPen() = default;
    // The result of CreatePen is dropped here; a caller that must know tests the handle
    // afterwards.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    static CPen* PASCAL FromHandle(HPEN hPen) { return AfxGdiFromHandle<CPen>(hPen, RUNTIME_CLASS(CPen)); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    // lpStyle holds nStyleCount dash and gap lengths.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr)
    {
        return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                     static_cast<DWORD>(nStyleCount), lpStyle));
    }
    BOOL CreatePenIndirect(LOGPEN* lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    int GetLogPen(LOGPEN* pLogPen) const { return ::GetObjectW(m_hObject, sizeof(LOGPEN), pLogPen); }
    operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
};
