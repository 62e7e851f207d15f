// CDC: a device context with its output handle (m_hDC) and attribute handle
// (m_hAttribDC; the same except for printing), and the window DCs that
// release themselves: CPaintDC (BeginPaint/EndPaint), CClientDC, CWindowDC.
// Drawing goes to the output handle, queries to the attribute handle.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "WinGdi.h"
#include "WinUser.h"

class CWnd;
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;

// Declared ahead of the class because the inline members below call AfxGetSafeHdc, while its body
// needs the complete CDC and so follows it.
class CDC;
// The output handle of a DC object that may be null.
HDC AfxGetSafeHdc(const CDC* pDC);

// Owns whatever m_hDC holds when it is destroyed and deletes it then. A handle that must be
// released in another way, or that belongs to someone else, has to be detached before that.
class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    ~CDC() override;

    // Null while no DC is attached. Writing it directly bypasses the thread's handle map, so
    // FromHandle would not learn of this object.
    HDC m_hDC = nullptr;
    // Attach sets it to the same handle as m_hDC; SetAttribDC can point it at another DC, for
    // example to measure for one device and draw on another.
    HDC m_hAttribDC = nullptr;

    // May return a temporary object that DeleteTempMap later destroys, so don't keep the pointer
    // beyond the current work.
    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HDC hDC);
    HDC Detach();
    // Attach and Detach call these virtual hooks, so a derived class can react to a change of
    // handle. From within a constructor or destructor, calls do not reach a more derived override.
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    // Touches neither the map nor the attribute handle. Attach does not come through here: it
    // writes m_hDC itself.
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }
    // Safe on a null object, as callers of the original library expect.
    HDC GetSafeHdc() const { return AfxIsNullObject(this) ? nullptr : m_hDC; }
    // Lets the object be passed straight to GDI functions. It reads the member with no null check
    // on the object, so use GetSafeHdc where the pointer may be null.
    operator HDC() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }
    CWnd* GetWindow() const;

    // A null pDC asks for a memory DC compatible with the screen. Call it on an empty object,
    // since Attach refuses a second handle. The new DC starts with a 1 by 1 monochrome bitmap, so
    // select a real one before drawing.
    BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(AfxGetSafeHdc(pDC))); }
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
    {
        return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
    }
    // An information context answers queries about the device but cannot be drawn on.
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
    {
        return Attach(::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
    }
    BOOL DeleteDC();
    // Returns the saved level, or 0 on failure. Levels nest, and RestoreDC also drops the levels
    // saved after the one it is given; -1 means the latest.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

    // ---- objects ----
    CPen* SelectObject(CPen* pPen);
    // Returns the brush that was selected before. Select it back before the new brush is
    // destroyed, as GDI objects must not be deleted while a DC holds them.
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    int SelectObject(CRgn* pRgn);
    // The typed overloads above for pens, brushes, fonts, bitmaps and general objects pass through
    // this one; regions go to SelectClipRgn instead.
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // ---- attributes ----
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    // Reads the attribute handle, while SetTextColor writes the output handle. When the two
    // differ, this does not show what the setter changed; the other attribute pairs that read
    // m_hAttribDC behave alike.
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    int SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
    // Moves the point where brush patterns start, in device units, so that patterns in
    // neighbouring areas line up. The previous origin is returned for restoring.
    CPoint SetBrushOrg(int x, int y)
    {
        CPoint old;
        ::SetBrushOrgEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    DWORD SetLayout(DWORD dwLayout) { return ::SetLayout(m_hDC, dwLayout); }
    DWORD GetLayout() const { return ::GetLayout(m_hDC); }
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    // The viewport origin is in device units and says where the window origin lands. With (100,50)
    // set in MM_TEXT, logical (10,10) is drawn at device (110,60).
    CPoint SetViewportOrg(int x, int y)
    {
        CPoint old;
        ::SetViewportOrgEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const
    {
        CPoint pt;
        ::GetViewportOrgEx(m_hAttribDC, &pt);
        return pt;
    }
    // Adds to the current origin: two calls with (5,0) move it by 10 in all.
    CPoint OffsetViewportOrg(int nWidth, int nHeight)
    {
        CPoint old;
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
        return old;
    }
    // The window origin is in logical units and works the opposite way to the viewport origin:
    // with (100,50) set in MM_TEXT, logical (110,60) is drawn at device (10,10).
    CPoint SetWindowOrg(int x, int y)
    {
        CPoint old;
        ::SetWindowOrgEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const
    {
        CPoint pt;
        ::GetWindowOrgEx(m_hAttribDC, &pt);
        return pt;
    }
    CPoint OffsetWindowOrg(int nWidth, int nHeight)
    {
        CPoint old;
        ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &old);
        return old;
    }
    // Extents count in MM_ISOTROPIC and MM_ANISOTROPIC alone; the fixed mapping modes ignore them.
    // The scale is viewport over window: 200 over 100 makes one logical unit two device units. In
    // MM_ISOTROPIC set the window extent first.
    CSize SetViewportExt(int cx, int cy)
    {
        CSize old;
        ::SetViewportExtEx(m_hDC, cx, cy, &old);
        return old;
    }
    CSize SetWindowExt(int cx, int cy)
    {
        CSize old;
        ::SetWindowExtEx(m_hDC, cx, cy, &old);
        return old;
    }
    // Converts in place with the attribute handle's mapping.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    // A RECT is four LONGs in a row, so it is read as two points, left-top and right-bottom. If
    // the mapping reverses an axis, top may end up greater than bottom.
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }

    // ---- clipping ----
    int SelectClipRgn(CRgn* pRgn);
    // nMode says how the region joins the current clip: RGN_AND narrows it, RGN_OR widens it,
    // RGN_COPY replaces it. The region is in device coordinates.
    int SelectClipRgn(CRgn* pRgn, int nMode);
    // The clip can shrink here but not grow, so wrap a temporary clip in SaveDC and RestoreDC.
    // Coordinates are logical, unlike those of SelectClipRgn.
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // The bounding box of the clip in logical coordinates. The result tells an empty clip
    // (NULLREGION) from a failure (ERROR).
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    // True when some part of the rectangle lies inside the clip, so it can be used to skip hidden
    // drawing.
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

    // ---- lines and shapes ----
    CPoint MoveTo(int x, int y)
    {
        CPoint old;
        ::MoveToEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // The end point itself is not drawn, but it becomes the current position, so chained calls
    // join without painting a pixel twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const
    {
        CPoint pt;
        ::GetCurrentPositionEx(m_hAttribDC, &pt);
        return pt;
    }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    // Needs three points for each curve plus the start: 4 points make one curve, 7 make two, as
    // each curve begins where the last ended.
    BOOL PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount)); }
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    // nCount is the number of polygons, not of points. With lpPolyCounts {3, 4} and nCount 2,
    // seven points are read from lpPoints.
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
    {
        return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
    }
    // The right and bottom edges are left out: (0,0)-(10,10) covers pixels 0 to 9 each way. The
    // selected pen draws the outline and the selected brush the inside.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // x3 and y3 are the full width and height of the corner ellipse, not its radii.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
    BOOL RoundRect(LPCRECT lpRect, POINT point)
    {
        return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
    }
    // The first two points bound the ellipse; the other two need not lie on it, as the arc starts
    // and ends where lines from the centre through them cross it. Pie and Chord take the same
    // arguments.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    // Inverting the same rectangle twice restores it.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Drawn by XOR, so a second call with the same rectangle erases it; keep the calls paired.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    // A rectangle of one colour (through an opaque empty text, as the
    // original does: the background colour is left changed).
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    // Negative cx or cy is allowed and extends left or up from the point, since the rectangle is
    // normalized before filling.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // A one-pixel frame: top and left in one colour, bottom and right in the other.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // lpRect is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
    {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
    // Drag feedback: a frame of thickness `size` inverted with a pattern
    // (the halftone brush by default); the last frame is erased in the same
    // call, touching only the parts that differ. Drawing the same frame
    // twice erases it.
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = nullptr,
                      CBrush* pBrushLast = nullptr);
    // A shared checkerboard brush (never deleted).
    static CBrush* PASCAL GetHalftoneBrush();
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL PaintRgn(CRgn* pRgn);
    BOOL InvertRgn(CRgn* pRgn);
    // Returns the colour actually set, which may be an approximation, or -1 for a point outside
    // the clip. SetPixelV gives just success or failure.
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // ---- blits ----
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    // A null pSrcDC passes a null handle, which suits raster operations that use no source, such
    // as BLACKNESS.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, AfxGetSafeHdc(pSrcDC), xSrc, ySrc, dwRop);
    }
    // Source and destination sizes may differ; SetStretchBltMode on this DC decides how dropped
    // rows and columns are merged. Opposite signs in the two sizes mirror the picture.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, AfxGetSafeHdc(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
    }
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, AfxGetSafeHdc(pSrcDC), xSrc, ySrc, nSrcWidth,
                            nSrcHeight, blend);
    }
    // Source pixels of the colour clrTransparent are skipped, and the destination shows through
    // there.
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT clrTransparent)
    {
        return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, AfxGetSafeHdc(pSrcDC), xSrc, ySrc,
                                nSrcWidth, nSrcHeight, clrTransparent);
    }

    // ---- text ----
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutW(m_hDC, x, y, lpszString, nCount); }
    // Passes the string's own length, so the text is not measured again and a null inside it does
    // not end it.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
    {
        return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
    {
        return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()), lpDxWidths);
    }
    CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                        int nTabOrigin)
    {
        // The result packs the height in the high word and the width in the low word: 0x00100050
        // means 80 wide and 16 high, which the CSize constructor unpacks.
        const LONG l = ::TabbedTextOutW(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
        return CSize(static_cast<DWORD>(l));
    }
    // An nCount of -1 means the text ends at its null. With DT_CALCRECT nothing is drawn and
    // lpRect receives the size needed.
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
    }
    // The text is writable because DT_MODIFYSTRING stores the shortened text, with its ellipsis,
    // in the buffer.
    int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, DRAWTEXTPARAMS* lpDTParams)
    {
        return ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
    }
    // Measures with the font in the attribute DC; GetOutputTextExtent uses the output DC instead.
    // The results can differ when the handles do.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const
    {
        CSize size;
        ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
        return size;
    }
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
    {
        CSize size;
        ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
        return size;
    }
    CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str.GetString(), str.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICW* lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
    BOOL GetOutputTextMetrics(TEXTMETRICW* lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
    int GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFaceW(m_hDC, nCount, lpszFacename); }
    int GetTextFace(CString& rString) const;
    // Both ends are included, so 'A' to 'Z' needs room for 26 values in lpBuffer.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
    {
        return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
    }

    // Palettes (defined with CPalette).
    class CPalette* SelectPalette(class CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    // Objects made here go back through DeleteTemporary, which clears the handles first; a plain
    // delete would destroy the DC as well.
    static CDC* NewTemporary(HDC h);
    static void DeleteTemporary(CDC* p);

    // Set by the print loop and the preview; drawing code reads IsPrinting.
    BOOL m_bPrinting = FALSE;
};

inline HDC AfxGetSafeHdc(const CDC* pDC)
{
    return pDC ? pDC->m_hDC : nullptr;
}

// For use while handling WM_PAINT: BeginPaint validates the update region, and without that the
// window would keep getting paint messages. Make it a local object, so that EndPaint follows at
// the end of the scope.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Filled by BeginPaint and handed back to EndPaint unchanged. Its rcPaint tells drawing code
    // which part needs painting.
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

// Holds the DC for as long as the object lives, so keep it short-lived. A null window gives a DC
// for the whole screen.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// Like CClientDC, but it covers the whole window, caption and borders included, with the origin at
// the window's top left corner.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
