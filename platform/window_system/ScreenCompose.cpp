// What reading the screen DC sees: the program's own top-level windows, as
// they last painted their back buffers, composited bottom to top over the
// desktop colour. The display server is never read, so nothing of other
// programs leaks in and headless and X11 answer alike.
#include "WindowInternal.h"

#include "ScreenCompose.h"
#include "WinMetrics.h"
#include "WinStyles.h"

#include <algorithm>
#include <mutex>

namespace {

// src over dst, both 0xAARRGGBB; a premultiplied source when per-pixel.
std::uint32_t Over(std::uint32_t dst, std::uint32_t src, BYTE constAlpha, bool perPixel)
{
    std::uint32_t out = 0xFF000000u;
    const unsigned a = perPixel ? ((src >> 24) * constAlpha + 127) / 255 : constAlpha;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        const unsigned sc = perPixel ? (s * constAlpha + 127) / 255 : (s * a + 127) / 255;
        out |= std::min(255u, sc + (d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

bool PlatformComposeOwnWindows(CBackBuffer& image, const RECT& rcScreen)
{
    using namespace ws;
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    if (cx <= 0 || cy <= 0)
        return false;
    image.Resize(cx, cy);
    image.Fill(RECT{0, 0, cx, cy}, CBackBuffer::FromColorRef(::GetSysColor(COLOR_DESKTOP)));

    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    WND* pDesktop = Sys().pDesktop;
    if (!pDesktop)
        return true;
    // Children are kept topmost first: paint from the back.
    for (auto it = pDesktop->children.rbegin(); it != pDesktop->children.rend(); ++it) {
        const WND* w = *it;
        if (!w || !w->pBuffer || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE))
            continue;
        // Shown but not painted since: its buffer holds an old picture or none.
        if (w->bAwaitingFirstPaint && (!w->update.IsEmpty() || w->bErase || w->nPaintsOpen > 0))
            continue;
        const bool layered = (w->exStyle & WS_EX_LAYERED) != 0;
        if (layered && !w->bLayeredReady)
            continue; // shows nothing yet
        const bool perPixel = layered && w->bLayeredPerPixel;
        const BYTE alpha = layered && (perPixel || (w->layeredFlags & LWA_ALPHA)) ? w->layeredAlpha : 255;
        const CBackBuffer& buf = *w->pBuffer;
        const int ox = w->rcWindow.left - rcScreen.left, oy = w->rcWindow.top - rcScreen.top;
        const int x0 = std::max(0, -ox), y0 = std::max(0, -oy);
        const int x1 = std::min(buf.Width(), cx - ox), y1 = std::min(buf.Height(), cy - oy);
        for (int y = y0; y < y1; ++y) {
            const std::uint32_t* src = buf.Row(y);
            std::uint32_t* dst = image.Row(oy + y);
            for (int x = x0; x < x1; ++x) {
                if (w->bHasRegion && !w->windowRegion.Contains(x, y))
                    continue;
                const std::uint32_t p = src[x];
                if (layered && (w->layeredFlags & LWA_COLORKEY) && !perPixel &&
                    CBackBuffer::ToColorRef(p) == w->layeredKey)
                    continue;
                dst[ox + x] = alpha == 255 && !perPixel ? (p | 0xFF000000u) : Over(dst[ox + x], p, alpha, perPixel);
            }
        }
    }
    return true;
}

bool PlatformReadScreenPixel(POINT ptScreen, COLORREF& color)
{
    if (ws::Backend().ReadDisplayPixel(ptScreen, color))
        return true;
    CBackBuffer image;
    if (!PlatformComposeOwnWindows(image, RECT{ptScreen.x, ptScreen.y, ptScreen.x + 1, ptScreen.y + 1}))
        return false;
    color = CBackBuffer::ToColorRef(image.Row(0)[0]);
    return true;
}
