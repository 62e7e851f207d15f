// CBrush: a brush handle (HBRUSH) owned by the object.
#pragma once

#include "GdiObject.h"
#include "WinGdi.h"
#include "WinUser.h"

// Wraps GDI brush creation: each Create method defined here passes the handle from the matching
// GDI call straight to Attach and returns what Attach returns. The two colour constructors take
// the same path but drop that result, so a caller that must know whether a brush exists has to
// look at the handle afterwards.
class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNCREATE(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
    static CBrush* PASCAL FromHandle(HBRUSH hBrush) { return AfxGdiFromHandle<CBrush>(hBrush, RUNTIME_CLASS(CBrush)); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // The system's colour brush is shared: the object leaves it alive.
    BOOL CreateSysColorBrush(int nIndex) { return CreateSolidBrush(::GetSysColor(nIndex)); }
    // The result is the byte count GDI stored, so zero means pLogBrush was not filled.
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return ::GetObjectW(m_hObject, sizeof(LOGBRUSH), pLogBrush); }
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
};
