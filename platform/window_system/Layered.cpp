// Layered windows (constant and per-pixel alpha) and the pixel access to
// DCs the drawing layer owns.
#include "DeviceContext.h"
#include "WindowInternal.h"

#include "Kernel.h"

using namespace ws;

namespace {

PFN_DC_READ_PIXELS g_read = nullptr;
// Up to this size the picture a layered window gave up is kept for its next.
constexpr long long kKeptSparePixels = 1 << 20;
PFN_DC_WRITE_PIXELS g_write = nullptr;

// Drops whatever painting is pending on the window and its children: the
// picture just given replaces it.
void ValidateTree(WND* w)
{
    w->update.SetEmpty();
    w->bErase = false;
    w->bNcDirty = false;
    for (WND* c : w->children)
        ValidateTree(c);
}

void PushLayering(WND* top, bool bWasShown)
{
    if (!top->surface)
        return;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    Backend().SetSurfaceOpacity(top->surface, top->layeredAlpha, top->bLayeredPerPixel);
    PushSurfaceShape(top); // a colour key cuts, or no longer does
    const bool bShown = SurfaceShown(top);
    Backend().ShowSurface(top->surface, bShown);
    // A layered window shows with its first picture, long after it was
    // placed; a back end that raises what it shows would put a shadow
    // over the popup raised above it.
    if (bShown && !bWasShown)
        RestackSurfaces();
}

} // namespace

namespace ws {

bool SurfaceShown(const WND* top)
{
    return (top->style & WS_VISIBLE) && (!(top->exStyle & WS_EX_LAYERED) || top->bLayeredReady);
}

bool HoldsLayeredPicture(WND* w)
{
    WND* top = TopLevelOf(w);
    return top && top->bLayeredPicture;
}

void LayeredStyleChanged(WND* top)
{
    const bool hadPicture = top->bLayeredPicture;
    const bool bWasShown = SurfaceShown(top);
    top->bLayeredReady = false;
    top->bLayeredPicture = false;
    top->bLayeredPerPixel = false;
    top->layeredAlpha = 255;
    top->layeredFlags = 0;
    PushLayering(top, bWasShown);
    if (hadPicture)
        InvalidateInternal(top, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace ws

void PlatformSetDCPixelAccess(PFN_DC_READ_PIXELS read, PFN_DC_WRITE_PIXELS write)
{
    g_read = read;
    g_write = write;
}

bool PlatformReadDCPixels(HDC hdc, const RECT& rc, CBackBuffer& out)
{
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    if (!dc)
        return false;
    if (dc->m_pBuffer) {
        out.Resize(rc.right - rc.left, rc.bottom - rc.top);
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x)
                out.Row(y)[x] = dc->m_pBuffer->GetPixel(dc->m_ptOrigin.x + rc.left + x, dc->m_ptOrigin.y + rc.top + y);
        return true;
    }
    return g_read && g_read(hdc, rc, out);
}

bool PlatformWriteDCPixels(HDC hdc, POINT pt, const CBackBuffer& image)
{
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    if (!dc)
        return false;
    if (dc->m_pBuffer) {
        CBackBuffer& b = *dc->m_pBuffer;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const int bx = dc->m_ptOrigin.x + pt.x + x, by = dc->m_ptOrigin.y + pt.y + y;
                if (bx >= 0 && by >= 0 && bx < b.Width() && by < b.Height() && (!dc->m_hWnd || dc->m_rgnClip.Contains(bx, by)))
                    b.Row(by)[bx] = image.Row(y)[x];
            }
        if (WND* w = FromHandle(dc->m_hWnd)) {
            WND* top = TopLevelOf(w);
            MarkBufferDirty(top, RECT{dc->m_ptOrigin.x + pt.x, dc->m_ptOrigin.y + pt.y, dc->m_ptOrigin.x + pt.x + image.Width(),
                                      dc->m_ptOrigin.y + pt.y + image.Height()});
            PresentDirty(top);
        }
        return true;
    }
    return g_write && g_write(hdc, pt, image);
}

BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    WND* w = FromHandle(hWnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->IsTopLevel()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool bWasShown = SurfaceShown(w);
    w->layeredKey = crKey;
    w->layeredAlpha = (dwFlags & LWA_ALPHA) ? bAlpha : 255;
    w->layeredFlags = dwFlags;
    w->bLayeredPerPixel = false;
    w->bLayeredReady = true;
    // Back from a given picture to painting: the window paints itself anew.
    const bool hadPicture = w->bLayeredPicture;
    w->bLayeredPicture = false;
    PushLayering(w, bWasShown);
    if (hadPicture)
        InvalidateInternal(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hWnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags)
{
    WND* w = FromHandle(hWnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || w->bLayeredPerPixel)
        return FALSE;
    if (pcrKey)
        *pcrKey = w->layeredKey;
    if (pbAlpha)
        *pbAlpha = w->layeredAlpha;
    if (pdwFlags)
        *pdwFlags = w->layeredFlags;
    return TRUE;
}

// Places the window and takes its whole picture from the source DC; with
// ULW_ALPHA the source's premultiplied alpha shapes and blends it.
BOOL UpdateLayeredWindow(HWND hWnd, HDC, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc, COLORREF crKey,
                         const BLENDFUNCTION* pblend, DWORD dwFlags)
{
    WND* w = FromHandle(hWnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->IsTopLevel()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const RECT cur = w->rcWindow;
    const POINT pos = pptDst ? *pptDst : POINT{cur.left, cur.top};
    const SIZE size = psize ? *psize : SIZE{cur.right - cur.left, cur.bottom - cur.top};
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    if (pos.x != cur.left || pos.y != cur.top || size.cx != cur.right - cur.left || size.cy != cur.bottom - cur.top)
        SetWindowPos(hWnd, nullptr, pos.x, pos.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    if (!(w = FromHandle(hWnd)) || !w->pBuffer)
        return FALSE;
    BYTE alpha = 255;
    if (pblend)
        alpha = reinterpret_cast<const BYTE*>(pblend)[2]; // SourceConstantAlpha
    const bool perPixel = (dwFlags & ULW_ALPHA) && pblend && (reinterpret_cast<const BYTE*>(pblend)[3] & 0x01); // AC_SRC_ALPHA
    if (hdcSrc) {
        const POINT src = pptSrc ? *pptSrc : POINT{0, 0};
        // The picture is read into the buffer the window had before: kept
        // memory of its size, so a shadow or fade shown again allocates and
        // clears nothing. Every pixel is read, none kept; the source may be
        // the window's own DC, so the read never goes into the window's
        // buffer directly.
        static thread_local CBackBuffer spare;
        if (!PlatformReadDCPixels(hdcSrc, RECT{src.x, src.y, src.x + size.cx, src.y + size.cy}, spare))
            return FALSE;
        std::swap(*w->pBuffer, spare);
        if (static_cast<long long>(spare.Width()) * spare.Height() > kKeptSparePixels)
            spare = CBackBuffer(); // a large window's old picture is not kept
        MarkBufferDirty(w, RECT{0, 0, size.cx, size.cy});
    }
    const bool bWasShown = SurfaceShown(w);
    w->layeredAlpha = (dwFlags & ULW_ALPHA) ? alpha : 255;
    w->layeredKey = crKey;
    w->layeredFlags = dwFlags;
    w->bLayeredPerPixel = perPixel;
    w->bLayeredReady = true;
    w->bLayeredPicture = true;
    ValidateTree(w);
    PushLayering(w, bWasShown);
    PresentDirty(w);
    return TRUE;
}
