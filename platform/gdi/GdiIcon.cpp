/*
 * Builds, copies, measures and paints icons and cursors kept as two row-by-row arrays, a 32-bit
 * colour and a 0-or-1 mask per pixel. A new icon is filled while a unique_ptr owns it, then moves
 * into the live-object table, and its address becomes the HICON; later calls turn that handle back
 * into an icon through the checked lookup. Whether the icon carries alpha is settled at creation
 * and copied along, and drawing uses it to choose between blending and the mask. DrawIcon fills in
 * defaults for DrawIconEx, which settles size and flags before GdiDrawIcon touches pixels.
 */
#include "GdiIcon.h"

#include "GdiBitmap.h"
#include "GdiDeviceContext.h"
#include "Raster.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <algorithm>

HICON CGdiIcon::Register(std::unique_ptr<CGdiIcon> self)
{
    return static_cast<HICON>(GdiRegister(std::move(self)));
}

// Null for a stale handle, one waiting for deletion, or a handle of another kind such as a bitmap.
CGdiIcon* GdiIconFromHandle(HICON icon)
{
    return GdiLookupAs<CGdiIcon>(static_cast<HGDIOBJ>(icon), GdiKind::Icon);
}

HICON CreateIconIndirect(ICONINFO* info)
{
    if (!info || !info->hbmMask)
        return nullptr;
    auto* mask = GdiLookupAs<CGdiBitmap>(info->hbmMask, GdiKind::Bitmap);
    auto* color = info->hbmColor ? GdiLookupAs<CGdiBitmap>(info->hbmColor, GdiKind::Bitmap) : nullptr;
    // A colour handle that is given but is not a live bitmap fails the call; treating it as absent
    // would misread the mask as a double-height one.
    if (!mask || (info->hbmColor && !color))
        return nullptr;
    auto icon = std::make_unique<CGdiIcon>();
    icon->m_bIcon = info->fIcon != FALSE;
    icon->m_xHotspot = info->xHotspot;
    icon->m_yHotspot = info->yHotspot;
    // Without a colour bitmap the mask is twice as high: AND mask over XOR image.
    const bool mono = color == nullptr;
    icon->m_cx = mask->m_cx;
    // A 32x64 mask alone gives a 32x32 icon: rows 0-31 are the mask and rows 32-63 the colours. A
    // one-row mask halves to 0 and is refused below.
    icon->m_cy = mono ? mask->m_cy / 2 : mask->m_cy;
    if (icon->m_cy <= 0)
        return nullptr;
    const PIXEL_SURFACE ms = mask->Surface();
    const size_t n = static_cast<size_t>(icon->m_cx) * icon->m_cy;
    icon->m_color.assign(n, 0);
    icon->m_mask.assign(n, 0);
    for (int y = 0; y < icon->m_cy; ++y)
        for (int x = 0; x < icon->m_cx; ++x) {
            const size_t i = static_cast<size_t>(y) * icon->m_cx + x;
            icon->m_mask[i] = ms.ToRgb(ms.Get(x, y)) != 0 ? 1 : 0;
            if (mono)
                icon->m_color[i] = ms.ToRgb(ms.Get(x, y + icon->m_cy));
        }
    if (color) {
        const PIXEL_SURFACE cs = color->Surface();
        // The mask sets the icon's size. A smaller colour bitmap leaves the remaining pixels at 0,
        // and a larger one is cropped.
        for (int y = 0; y < std::min(icon->m_cy, color->m_cy); ++y)
            for (int x = 0; x < std::min(icon->m_cx, color->m_cx); ++x) {
                const std::uint32_t v = cs.Get(x, y);
                // 32-bit pixels are kept raw because ToRgb is for colour only and the top byte may
                // hold alpha.
                icon->m_color[static_cast<size_t>(y) * icon->m_cx + x] = cs.bpp == 32 && cs.IsRgb() ? v : cs.ToRgb(v);
            }
        // One nonzero top byte makes the whole icon an alpha icon. If all are zero the bitmap
        // carries no alpha, and the mask decides what shows.
        if (cs.bpp == 32 && cs.IsRgb())
            icon->m_bAlpha = std::any_of(icon->m_color.begin(), icon->m_color.end(), [](std::uint32_t v) { return (v >> 24) != 0; });
    }
    // The plain pointer is taken first because the unique_ptr is given away in the same call.
    CGdiIcon* p = icon.get();
    return p->Register(std::move(icon));
}

// Hands out newly created bitmaps, not the icon's own storage, so the caller must delete both. The
// mask has the icon's own height even if the icon came from a double-height mask.
BOOL GetIconInfo(HICON h, ICONINFO* info)
{
    CGdiIcon* icon = GdiIconFromHandle(h);
    if (!icon || !info)
        return FALSE;
    *info = ICONINFO{};
    info->fIcon = icon->m_bIcon ? TRUE : FALSE;
    info->xHotspot = icon->m_xHotspot;
    info->yHotspot = icon->m_yHotspot;
    info->hbmColor = CreateBitmap(icon->m_cx, icon->m_cy, 1, 32, icon->m_color.data());
    info->hbmMask = CreateBitmap(icon->m_cx, icon->m_cy, 1, 1, nullptr);
    if (auto* mask = GdiLookupAs<CGdiBitmap>(info->hbmMask, GdiKind::Bitmap)) {
        const PIXEL_SURFACE ms = mask->Surface();
        for (int y = 0; y < icon->m_cy; ++y)
            for (int x = 0; x < icon->m_cx; ++x)
                ms.Set(x, y, icon->m_mask[static_cast<size_t>(y) * icon->m_cx + x]);
    }
    return info->hbmColor && info->hbmMask ? TRUE : FALSE;
}

HICON CopyIcon(HICON h)
{
    CGdiIcon* icon = GdiIconFromHandle(h);
    if (!icon)
        return nullptr;
    auto copy = std::make_unique<CGdiIcon>(*icon);
    // The copy constructor also copies the handle bookkeeping. An inherited stock flag would make
    // GdiDelete report success without freeing, and an inherited selection count would put
    // deletion off for a DC that does not hold the copy.
    copy->m_nSelected = 0;
    copy->m_bStock = false;
    copy->m_bDeletePending = false;
    CGdiIcon* p = copy.get();
    return p->Register(std::move(copy));
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags)
{
    if (type == IMAGE_BITMAP) {
        auto* bm = GdiLookupAs<CGdiBitmap>(static_cast<HGDIOBJ>(image), GdiKind::Bitmap);
        if (!bm)
            return nullptr;
        if (cx == 0)
            cx = bm->m_cx;
        if (cy == 0)
            cy = bm->m_cy;
        HBITMAP copy = CreateBitmap(cx, cy, 1, bm->IsMono() ? 1 : 32, nullptr);
        HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
        HGDIOBJ oldSrc = SelectObject(src, image), oldDst = SelectObject(dst, copy);
        const bool ok = copy && oldSrc && oldDst && StretchBlt(dst, 0, 0, cx, cy, src, 0, 0, bm->m_cx, bm->m_cy, SRCCOPY);
        // Both bitmaps are deselected before any DeleteObject below, since deleting a selected
        // object only marks it pending.
        SelectObject(src, oldSrc);
        SelectObject(dst, oldDst);
        DeleteDC(src);
        DeleteDC(dst);
        if (!ok) {
            DeleteObject(copy);
            return nullptr;
        }
        // The original goes only after the copy succeeded, so a failed call leaves the caller's
        // bitmap usable.
        if (flags & LR_COPYDELETEORG)
            DeleteObject(image);
        return copy;
    }
    if (type != IMAGE_ICON && type != IMAGE_CURSOR)
        return nullptr;
    HICON h = static_cast<HICON>(image);
    CGdiIcon* icon = GdiIconFromHandle(h);
    if (!icon)
        return nullptr;
    // The requested type only picks the default metrics; the copy stays an icon or cursor as its
    // source was.
    const bool isIcon = type == IMAGE_ICON;
    if (cx == 0)
        cx = (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(isIcon ? SM_CXICON : SM_CXCURSOR) : icon->m_cx;
    if (cy == 0)
        cy = (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(isIcon ? SM_CYICON : SM_CYCURSOR) : icon->m_cy;
    if (cx <= 0 || cy <= 0)
        return nullptr;
    UINT id = 0;
    bool standardIcon = false;
    // Standard images are loaded at the wanted size instead of being stretched. This returns
    // early, so LR_COPYDELETEORG does not apply to them.
    if (GdiStandardImageId(h, &id, &standardIcon))
        return PlatformLoadStandardImage(id, standardIcon, cx, cy);
    // Nearest pixel; the hot spot scales with the image.
    auto copy = std::make_unique<CGdiIcon>();
    copy->m_bIcon = icon->m_bIcon;
    copy->m_bAlpha = icon->m_bAlpha;
    copy->m_cx = cx;
    copy->m_cy = cy;
    // Going from 32 to 48 pixels wide, a hot spot at 10 moves to 10 * 48 / 32 = 15.
    copy->m_xHotspot = static_cast<DWORD>(icon->m_xHotspot * cx / icon->m_cx);
    copy->m_yHotspot = static_cast<DWORD>(icon->m_yHotspot * cy / icon->m_cy);
    copy->m_color.resize(static_cast<size_t>(cx) * cy);
    copy->m_mask.resize(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            // Multiplying before dividing keeps the index in range: from 32 rows to 16, row 5
            // reads row 10 and the last row, 15, reads row 30.
            const size_t from = static_cast<size_t>(y * icon->m_cy / cy) * icon->m_cx + x * icon->m_cx / cx;
            copy->m_color[static_cast<size_t>(y) * cx + x] = icon->m_color[from];
            copy->m_mask[static_cast<size_t>(y) * cx + x] = icon->m_mask[from];
        }
    CGdiIcon* p = copy.get();
    HICON result = p->Register(std::move(copy));
    if (flags & LR_COPYDELETEORG)
        DestroyIcon(h);
    return result;
}

BOOL DestroyIcon(HICON h)
{
    // The kind check comes first because GdiDelete accepts any live object and would free a pen or
    // brush passed here.
    return GdiIconFromHandle(h) && GdiDelete(static_cast<HGDIOBJ>(h)) ? TRUE : FALSE;
}

bool GdiDrawIcon(HDC hdc, int x, int y, const CGdiIcon& icon, int cx, int cy, UINT flags)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || cx <= 0 || cy <= 0 || icon.m_cx <= 0)
        return false;
    const PIXEL_SURFACE s = dc->Surface();
    // Without a surface there is nothing to paint, which counts as success.
    if (!s.IsValid())
        return true;
    const CRegion& clip = dc->EffectiveClip();
    const RECT d = dc->ToDeviceRect(RECT{x, y, x + cx, y + cy});
    const POINT o = dc->DeviceOrigin();
    const int x0 = d.left + o.x, y0 = d.top + o.y;
    // Mirrored DCs show icons mirrored unless asked not to.
    const bool flip = dc->IsMirrored() && !(flags & DI_NOMIRROR);
    const bool image = (flags & DI_IMAGE) != 0, maskPass = (flags & DI_MASK) != 0;
    // Only the corner is mapped to the device; the box stays cx by cy device pixels.
    const RECT box{x0, y0, x0 + cx, y0 + cy};
    if (icon.m_bAlpha && image && s.bpp == 32 && s.IsRgb() && !flip && cx == icon.m_cx && cy == icon.m_cy) {
        // The common case (an alpha icon at its own size on a 32-bit
        // surface), whole rows at a time with the same arithmetic.
        for (const RECT& c : clip.Rects()) {
            const RECT r = CRegion::IntersectRects(c, box);
            // An empty overlap must be skipped here, as the row call takes a pixel count; the
            // general loops below simply run zero times.
            if (CRegion::IsRectEmpty(r))
                continue;
            for (int py = r.top; py < r.bottom; ++py) {
                const std::uint32_t* src = icon.m_color.data() + static_cast<size_t>(py - y0) * icon.m_cx + (r.left - x0);
                GdiStraightOverRow(reinterpret_cast<std::uint32_t*>(s.Row(py)) + r.left, src, r.right - r.left, s.bOpaque);
            }
        }
        return true;
    }
    // Blending and XOR read the destination back, so this relies on clip rectangles that do not
    // overlap: a pixel visited twice would be combined twice.
    for (const RECT& c : clip.Rects()) {
        const RECT r = CRegion::IntersectRects(c, box);
        for (int py = r.top; py < r.bottom; ++py) {
            const int sy = (py - y0) * icon.m_cy / cy;
            for (int px = r.left; px < r.right; ++px) {
                // When flipped at width 32, the first column reads source column 31.
                const int sx = (flip ? cx - 1 - (px - x0) : px - x0) * icon.m_cx / cx;
                const size_t i = static_cast<size_t>(sy) * icon.m_cx + sx;
                const std::uint32_t col = icon.m_color[i];
                const bool transparent = icon.m_mask[i] != 0;
                const std::uint32_t dv = s.IsRgb() ? s.Get(px, py) : s.ToRgb(s.Get(px, py));
                std::uint32_t out = dv;
                // Alpha takes precedence over the mask, which is ignored here.
                if (icon.m_bAlpha && image) {
                    // Straight alpha over the destination.
                    const std::uint32_t a = col >> 24;
                    out = 0;
                    for (int k = 0; k < 3; ++k) {
                        const std::uint32_t sc = (col >> (8 * k)) & 0xFF, dcc = (dv >> (8 * k)) & 0xFF;
                        // Adding 127 rounds to nearest: source 200 at alpha 128 over 100 gives
                        // (25600 + 12700 + 127) / 255 = 150.
                        out |= ((sc * a + dcc * (255 - a) + 127) / 255) << (8 * k);
                    }
                    const std::uint32_t da = dv >> 24;
                    // Coverage accumulates: an opaque destination stays 255, and an empty one
                    // takes the icon's alpha.
                    out |= (a + (da * (255 - a) + 127) / 255) << 24;
                } else if (maskPass && image) {
                    // Where the mask is set the colour is XORed in, so black leaves the
                    // destination alone and white inverts it.
                    out = transparent ? (dv ^ (col & 0x00FFFFFFu)) : (col & 0x00FFFFFFu);
                } else if (maskPass) {
                    out = transparent ? dv : 0;
                } else if (image) {
                    out = col & 0x00FFFFFFu;
                }
                // Besides saving a write, this keeps a non-RGB pixel's stored value from going
                // through ToRgb and FromColor.
                if (out == dv)
                    continue;
                s.Set(px, py, s.IsRgb() ? out : s.FromColor(RGB((out >> 16) & 0xFF, (out >> 8) & 0xFF, out & 0xFF)));
            }
        }
    }
    return true;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON h, int cx, int cy, UINT, HBRUSH flicker, UINT flags)
{
    CGdiIcon* icon = GdiIconFromHandle(h);
    if (!icon)
        return FALSE;
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->m_cx;
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->m_cy;
    // With neither DI_MASK nor DI_IMAGE given, both passes are drawn; one alone is respected.
    if (!(flags & DI_NORMAL))
        flags |= DI_NORMAL;
    if (flicker) {
        // Drawn over the brush, as the off-screen pass would.
        RECT rc{x, y, x + cx, y + cy};
        FillRect(hdc, &rc, flicker);
    }
    return GdiDrawIcon(hdc, x, y, *icon, cx, cy, flags) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON h)
{
    // Zero sizes without DI_DEFAULTSIZE draw the icon at its own size.
    return DrawIconEx(hdc, x, y, h, 0, 0, 0, nullptr, DI_NORMAL);
}
