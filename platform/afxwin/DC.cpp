/*
 * Carries out the device context work that needs the handle map, the window system or several GDI
 * calls. Attach and Detach move a handle in and out of an object and its thread's map. The window
 * DCs build on them: the constructor attaches what the window system hands out, and the destructor
 * detaches it before giving it back, so the base destructor deletes nothing. Typed object
 * selection ends in the HGDIOBJ overload, which keeps the output and attribute handles in step.
 * Drag outlines are built as regions and inverted, so a second drawing removes them.
 */
#include "DC.h"

#include "Bitmap.h"
#include "Brush.h"
#include "Font.h"
#include "Pen.h"
#include "Rgn.h"
#include "ThreadState.h"
#include "Wnd.h"
#include "WindowSystem.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC()
{
    // A DC the object made (CreateCompatibleDC, CreateDC) goes with it;
    // the window DCs detach theirs first.
    if (m_hDC)
        ::DeleteDC(Detach());
}

// Detach runs first, as the argument, so the map entry is gone before the handle dies and a reused
// handle value cannot lead back to this object.
BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return AfxGetThreadState()->m_dcMap.FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    AfxGetThreadState()->m_dcMap.DeleteTemp();
}

// Both handles are set directly and not through Attach, so the object is not registered in the map
// as the permanent one for this handle.
CDC* CDC::NewTemporary(HDC h)
{
    auto* p = new CDC;
    p->m_hDC = p->m_hAttribDC = h;
    return p;
}

void CDC::DeleteTemporary(CDC* p)
{
    p->m_hDC = p->m_hAttribDC = nullptr; // a temporary object never owns the DC
    delete p;
}

// Refuses a null handle, which lets the Create functions pass a failed result straight in, and
// refuses an object that already holds a DC: detach or delete the old one first.
BOOL CDC::Attach(HDC hDC)
{
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    SetAttribDC(hDC);
    AfxGetThreadState()->m_dcMap.SetPermanent(hDC, this);
    return TRUE;
}

// The caller takes over the returned handle and must release or delete it. It is copied first
// because ReleaseOutputDC clears m_hDC; an empty object returns null.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h)
        AfxGetThreadState()->m_dcMap.RemovePermanent(h, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return h;
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

// pWnd is dereferenced here, so it must not be null, unlike for the client and window DCs.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Must come before the base destructor runs: EndPaint releases the DC, and a handle left in
    // m_hDC would be deleted there as well.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(AfxGetSafeHwnd(pWnd))
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(AfxGetSafeHwnd(pWnd))
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// ---- objects ----

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // The attribute handle is served last, so the object it held is the one returned. When both
    // handles are equal the first selection is skipped: selecting twice into one DC would report
    // the new object as the old one, and the caller could not restore the original.
    HGDIOBJ hOld = nullptr;
    if (m_hDC && m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle(static_cast<HPEN>(SelectObject(AfxGetSafeHandle(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(AfxGetSafeHandle(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(SelectObject(AfxGetSafeHandle(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(AfxGetSafeHandle(pBitmap))));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(SelectObject(AfxGetSafeHandle(pObject)));
}

// The region becomes the clip, and the result is a region complexity code, not the previous
// region; SaveDC and RestoreDC bring an old clip back.
int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(AfxGetSafeHandle(pRgn)));
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(AfxGetSafeHandle(pRgn)), nMode);
}

// ---- shapes ----

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(AfxGetSafeHandle(pBrush)));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(AfxGetSafeHandle(pBrush)));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // A copy, so the caller's rectangle is left alone. Normalizing turns negative extents round,
    // which Draw3dRect relies on.
    CRect rc(lpRect);
    rc.NormalizeRect();
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const CRect rc(x, y, x + cx, y + cy);
    FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Top and left stop one pixel short, leaving the shared corners to the other colour. With x
    // 10, y 20, cx 5, cy 4 the top covers columns 10 to 13 and the left side rows 20 to 22.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 reaches back from the far edge: 15 to 14 is normalized to column 14, the last
    // one inside. The bottom row is found the same way.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CBrush* PASCAL CDC::GetHalftoneBrush()
{
    // Alternating pixels; a monochrome device bitmap takes the DC's text and
    // background colours, which DrawDragRect sets to black and white.
    static const HBRUSH hBrush = [] {
        static const WORD bits[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        HBITMAP hbm = ::CreateBitmap(8, 8, 1, 1, bits);
        HBRUSH h = hbm ? ::CreatePatternBrush(hbm) : nullptr;
        // The brush keeps its own pattern, so the bitmap can go at once.
        if (hbm)
            ::DeleteObject(hbm);
        return h;
    }();
    return hBrush ? CBrush::FromHandle(hBrush) : nullptr;
}

namespace {

// The frame between a rectangle and its inside shrunk by the thickness, as
// a region in device coordinates (clip regions are device coordinates).
HRGN DragFrameRegion(HDC hdc, const RECT& rc, SIZE size)
{
    // Inner and outer corners are converted alike, so the thickness is in logical units. With no
    // scaling or offset, (10,10)-(50,40) and a size of 3 by 2 give the hole (13,12)-(47,38); a
    // size of 20 by 15 gives none.
    POINT outer[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    POINT inner[2] = {{rc.left + size.cx, rc.top + size.cy}, {rc.right - size.cx, rc.bottom - size.cy}};
    ::LPtoDP(hdc, outer, 2);
    ::LPtoDP(hdc, inner, 2);
    HRGN frame = ::CreateRectRgn(std::min(outer[0].x, outer[1].x), std::min(outer[0].y, outer[1].y),
                                 std::max(outer[0].x, outer[1].x), std::max(outer[0].y, outer[1].y));
    // A thickness past the middle leaves no inside: the frame is solid.
    if (inner[0].x < inner[1].x && inner[0].y < inner[1].y) {
        HRGN hole = ::CreateRectRgn(inner[0].x, inner[0].y, inner[1].x, inner[1].y);
        ::CombineRgn(frame, frame, hole, RGN_DIFF);
        ::DeleteObject(hole);
    }
    return frame;
}

// Inverts `rgn` (device coordinates) with the brush, inside the DC's clip.
void InvertRegionWithBrush(HDC hdc, HRGN rgn, HBRUSH brush)
{
    const int saved = ::SaveDC(hdc);
    ::ExtSelectClipRgn(hdc, rgn, RGN_AND);
    ::SelectObject(hdc, brush);
    ::SetTextColor(hdc, RGB(0, 0, 0));
    ::SetBkColor(hdc, RGB(255, 255, 255));
    // The box bounds the clip in logical units, as PatBlt expects, and the clip itself keeps the
    // blit to the region. PATINVERT is an XOR, so a second pass restores the pixels.
    RECT box{};
    ::GetClipBox(hdc, &box);
    ::PatBlt(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::RestoreDC(hdc, saved);
}

} // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    // Without a new rectangle not even the last frame is erased. To erase alone, pass a rectangle
    // with a zero size: its hole is as large as the frame.
    if (!m_hDC || !lpRect)
        return;
    CBrush* pHalftone = GetHalftoneBrush();
    if (!pBrush)
        pBrush = pHalftone;
    // Falls back on the brush in use now, so a last frame drawn with another brush needs that
    // brush passed in to be erased.
    if (!pBrushLast)
        pBrushLast = pBrush;
    const HBRUSH hBrush = static_cast<HBRUSH>(AfxGetSafeHandle(pBrush));
    const HBRUSH hBrushLast = static_cast<HBRUSH>(AfxGetSafeHandle(pBrushLast));
    if (!hBrush)
        return;

    HRGN rgnNew = DragFrameRegion(m_hDC, *lpRect, size);
    HRGN rgnLast = lpRectLast ? DragFrameRegion(m_hDC, *lpRectLast, sizeLast) : nullptr;
    POINT ptScreen{};
    if (::PlatformIsScreenDC(m_hDC, &ptScreen)) {
        // The screen keeps no pixels: the outline shows in the window
        // system's overlay, flipped as the inversion would flip it (a zero
        // size, the usual erase, is no frame).
        for (HRGN h : {rgnLast, rgnNew}) {
            const CRegion* r = h ? PlatformRegionFromHandle(h) : nullptr;
            if (!r)
                continue;
            CRegion onScreen = *r;
            onScreen.Offset(ptScreen.x, ptScreen.y);
            PlatformInvertScreenRegion(onScreen);
        }
        if (rgnLast)
            ::DeleteObject(rgnLast);
        ::DeleteObject(rgnNew);
        return;
    }
    // With thickness 1, growing from (0,0)-(10,10) to (0,0)-(12,10) leaves the left column
    // untouched, while column 9 between top and bottom flips back and column 11 flips on.
    if (rgnLast && hBrush == hBrushLast) {
        // One brush: what both frames cover stays, only the difference flips.
        ::CombineRgn(rgnNew, rgnNew, rgnLast, RGN_XOR);
        InvertRegionWithBrush(m_hDC, rgnNew, hBrush);
    } else {
        // Two patterns cannot share one pass, so the old frame is undone with its own brush first.
        if (rgnLast && hBrushLast)
            InvertRegionWithBrush(m_hDC, rgnLast, hBrushLast);
        InvertRegionWithBrush(m_hDC, rgnNew, hBrush);
    }
    if (rgnLast)
        ::DeleteObject(rgnLast);
    ::DeleteObject(rgnNew);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(AfxGetSafeHandle(pRgn)), static_cast<HBRUSH>(AfxGetSafeHandle(pBrush)));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(AfxGetSafeHandle(pRgn)), static_cast<HBRUSH>(AfxGetSafeHandle(pBrush)),
                      nWidth, nHeight);
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return ::PaintRgn(m_hDC, static_cast<HRGN>(AfxGetSafeHandle(pRgn)));
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return ::InvertRgn(m_hDC, static_cast<HRGN>(AfxGetSafeHandle(pRgn)));
}

int CDC::GetTextFace(CString& rString) const
{
    // Zeroed, so a failed call leaves rString empty.
    wchar_t face[64] = {};
    const int n = ::GetTextFaceW(m_hDC, 64, face);
    rString = face;
    return n;
}
