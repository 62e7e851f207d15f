// CBitmap: a bitmap handle (HBITMAP) owned by the object.
#pragma once

#include "GdiObject.h"
#include "WinGdi.h"

// Wraps a GDI bitmap handle in CGdiObject: CreateBitmap attaches the new handle to the object, and
// the queries pass the held handle straight to GDI.
class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNCREATE(CBitmap)
public:
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) { return AfxGdiFromHandle<CBitmap>(hBitmap, RUNTIME_CLASS(CBitmap)); }
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Returns the number of bytes stored, or 0 on failure, so check it before reading pBitMap.
    int GetBitmap(BITMAP* pBitMap) const { return ::GetObjectW(m_hObject, sizeof(BITMAP), pBitMap); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
    {
        return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(dwCount), lpBits));
    }
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
};
