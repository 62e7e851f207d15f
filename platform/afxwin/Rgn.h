// CRgn: a region handle (HRGN) owned by the object.
#pragma once

#include "GdiObject.h"
#include "WinGdi.h"

// The Create functions make a new system region and hand its handle to Attach, whose answer they
// return. The others work on the region already held, so one of the Create functions or Attach
// must have succeeded first.
class CRgn : public CGdiObject {
    DECLARE_DYNCREATE(CRgn)
public:
    static CRgn* PASCAL FromHandle(HRGN hRgn) { return AfxGdiFromHandle<CRgn>(hRgn, RUNTIME_CLASS(CRgn)); }
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
    // x3 and y3 are the width and height of the ellipse that rounds the corners.
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    // nMode is the fill rule, ALTERNATE or WINDING, which matters where the outline crosses
    // itself.
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
    {
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
    {
        // The result replaces the contents of this object's region, which must already exist; no
        // new handle is made. pRgn2 may be null for RGN_COPY, which reads only the first source.
        // The return value is the kind of region, or ERROR.
        return ::CombineRgn(*this, static_cast<HRGN>(AfxGetSafeHandle(pRgn1)),
                            pRgn2 ? static_cast<HRGN>(AfxGetSafeHandle(pRgn2)) : nullptr, nCombineMode);
    }
    int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn(*this, static_cast<HRGN>(AfxGetSafeHandle(pRgnSrc)), nullptr, RGN_COPY); }
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT lpRect) { ::SetRectRgn(*this, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
    int OffsetRgn(POINT point) { return ::OffsetRgn(*this, point.x, point.y); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(*this, static_cast<HRGN>(AfxGetSafeHandle(pRgn))); }
    // This conversion is what lets *this stand for the handle in the calls above.
    operator HRGN() const { return static_cast<HRGN>(GetSafeHandle()); }
};
