// The drawing-object wrappers' out-of-line members.
#include "Bitmap.h"
#include "Brush.h"
#include "DC.h"
#include "Font.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinUser.h"

#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // A failed create gives a null handle, which Attach turns into FALSE.
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(AfxGetSafeHandle(pBitmap))));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(AfxGetSafeHdc(pDC), nWidth, nHeight));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONTW lf{};
    // The zeroed structure keeps the face name terminated: at most 31 of its 32 characters are
    // copied below, and a null name leaves it empty.
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename)
        wcsncpy(lf.lfFaceName, lpszFacename, 31);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // Still tenths of a point here, 120 for 12 points; CreatePointFontIndirect converts it.
    lf.lfHeight = nPointSize;
    if (lpszFaceName)
        wcsncpy(lf.lfFaceName, lpszFaceName, 31);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC)
{
    // Tenths of a point to logical units: pixels = tenths * dpi / 720,
    // rounded, then through the DC's mapping; negative for a character height.
    HDC hDC = pDC ? pDC->m_hAttribDC : ::GetDC(nullptr);
    // Works on a copy, so the caller's structure keeps its height in tenths of a point.
    LOGFONTW lf = *lpLogFont;
    const long long num = static_cast<long long>(::GetDeviceCaps(hDC, LOGPIXELSY)) * lf.lfHeight;
    // Adding half the divisor rounds to the nearest pixel: 110 tenths at 96 dpi give 10560, and
    // (10560 + 360) / 720 is 15, where plain division would give 14.
    POINT pt{0, static_cast<LONG>((num >= 0 ? num + 360 : num - 360) / 720)};
    ::DPtoLP(hDC, &pt, 1);
    // The mapped origin is subtracted below, so a shifted window or viewport origin doesn't change
    // the height.
    POINT ptOrg{0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // The absolute value also covers mapping modes whose y axis points up.
    lf.lfHeight = -std::abs(pt.y - ptOrg.y);
    if (!pDC)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&lf);
}
