/*
 * Keeps the images of a list side by side in one strip, a top-down 32-bit DIB, with a 1-bit mask
 * strip of the same shape under ILC_MASK. A handle is the list's address, looked up in a locked
 * set of live lists before use. Bitmaps come in through Store and icons through
 * ImageList_ReplaceIcon; SetCount makes room first, and Reallocate replaces the strips when
 * capacity runs out. ImageList_DrawEx reads the strips and paints by alpha or by mask. The lock
 * covers the set alone, so a list must not be destroyed or changed while another thread uses it.
 */
#include "GdiImageList.h"

#include "GdiBitmap.h"
#include "GdiDeviceContext.h"
#include "GdiIcon.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace {

std::mutex& ListLock()
{
    static std::mutex lock;
    return lock;
}

std::set<CGdiImageList*>& LiveLists()
{
    static std::set<CGdiImageList*> lists;
    return lists;
}

CGdiBitmap* Bm(HBITMAP h)
{
    return GdiLookupAs<CGdiBitmap>(h, GdiKind::Bitmap);
}

} // namespace

// Compares the address without following it, so a handle that was destroyed or never was a list
// gives null.
CGdiImageList* ImageListFromHandle(HIMAGELIST himl)
{
    auto* p = reinterpret_cast<CGdiImageList*>(himl);
    std::lock_guard<std::mutex> g(ListLock());
    return LiveLists().count(p) ? p : nullptr;
}

// grow is at least 1, so a full list gains a slot when it grows. A constructor cannot return
// failure, so ImageList_Create checks IsValid() afterwards.
CGdiImageList::CGdiImageList(int cx, int cy, UINT flags, int grow) : m_cx(cx), m_cy(cy), m_flags(flags), m_nGrow(std::clamp(grow, 1, 256))
{
    Reallocate(4);
}

CGdiImageList::~CGdiImageList()
{
    if (m_hbmImage)
        DeleteObject(m_hbmImage);
    if (m_hbmMask)
        DeleteObject(m_hbmMask);
}

// Builds the new strips in full before deleting the old ones, so a failure returns false with the
// list unchanged. After success, surfaces, Color() references and bitmap handles taken earlier are
// stale.
bool CGdiImageList::Reallocate(int capacity)
{
    capacity = std::max(capacity, 1);
    // Bounds the strip's width in pixels: 16-pixel images stop at 4096 slots, 48-pixel ones at
    // 1365.
    if (static_cast<long long>(capacity) * m_cx > 65536)
        return false;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = m_cx * capacity;
    bmi.bmiHeader.biHeight = -m_cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    HBITMAP image = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HBITMAP mask = (m_flags & ILC_MASK) ? CreateBitmap(m_cx * capacity, m_cy, 1, 1, nullptr) : nullptr;
    if (!image || ((m_flags & ILC_MASK) && !mask)) {
        if (image)
            DeleteObject(image);
        if (mask)
            DeleteObject(mask);
        return false;
    }
    // Keep the images there are.
    if (m_hbmImage) {
        const PIXEL_SURFACE from = Bm(m_hbmImage)->Surface(), to = Bm(image)->Surface();
        const int w = std::min(from.cx, to.cx);
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < w; ++x)
                to.Set(x, y, from.Get(x, y));
        if (m_hbmMask && mask) {
            const PIXEL_SURFACE mf = Bm(m_hbmMask)->Surface(), mt = Bm(mask)->Surface();
            for (int y = 0; y < m_cy; ++y)
                for (int x = 0; x < w; ++x)
                    mt.Set(x, y, mf.Get(x, y));
        }
        DeleteObject(m_hbmImage);
        if (m_hbmMask)
            DeleteObject(m_hbmMask);
    }
    m_hbmImage = image;
    m_hbmMask = mask;
    m_nCapacity = capacity;
    return true;
}

bool CGdiImageList::SetCount(int count)
{
    if (count < 0)
        return false;
    // Grows by at least m_nGrow to spare a copy per added image: from capacity 4 with grow 8, a
    // count of 5 makes room for 12.
    if (count > m_nCapacity && !Reallocate(std::max(count, m_nCapacity + m_nGrow)))
        return false;
    // Slots between the old and the new count are cleared, because a list that shrank still has
    // old pixels there. Shrinking only lowers the count and keeps the capacity.
    for (int i = m_nCount; i < count; ++i)
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                Color(i, x, y) = 0;
                SetMasked(i, x, y, false);
            }
    m_nCount = count;
    return true;
}

// Image 2 of a 16-pixel list has its x = 3 in strip column 2 * 16 + 3 = 35. Nothing is
// range-checked. The reference points into the DIB, so it must not be kept across SetCount, which
// can replace the bitmap.
std::uint32_t& CGdiImageList::Color(int index, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(Bm(m_hbmImage)->Surface().Row(y))[index * m_cx + x];
}

bool CGdiImageList::Masked(int index, int x, int y) const
{
    return m_hbmMask && Bm(m_hbmMask)->Surface().Get(index * m_cx + x, y) != 0;
}

PIXEL_SURFACE CGdiImageList::ImageStrip() const
{
    return Bm(m_hbmImage)->Surface();
}

PIXEL_SURFACE CGdiImageList::MaskStrip() const
{
    return m_hbmMask ? Bm(m_hbmMask)->Surface() : PIXEL_SURFACE{};
}

void CGdiImageList::SetMasked(int index, int x, int y, bool masked)
{
    if (m_hbmMask)
        Bm(m_hbmMask)->Surface().Set(index * m_cx + x, y, masked ? 1 : 0);
}

// One non-zero top byte is enough. An image whose top bytes are all 0 counts as having no alpha,
// not as fully transparent, and ImageList_DrawEx then goes by the mask.
bool CGdiImageList::HasAlpha(int index) const
{
    if (!IsColor32())
        return false;
    const PIXEL_SURFACE s = Bm(m_hbmImage)->Surface();
    for (int y = 0; y < m_cy; ++y)
        for (int x = 0; x < m_cx; ++x)
            if (s.Get(index * m_cx + x, y) >> 24)
                return true;
    return false;
}

// Drops all images but keeps the flags, growth step and background colour. Handles and counts must
// be cleared before Reallocate, which would otherwise copy from deleted bitmaps.
bool CGdiImageList::Reset(int cx, int cy)
{
    if (m_hbmImage)
        DeleteObject(m_hbmImage);
    if (m_hbmMask)
        DeleteObject(m_hbmMask);
    m_hbmImage = m_hbmMask = nullptr;
    m_cx = cx;
    m_cy = cy;
    m_nCount = m_nCapacity = 0;
    return Reallocate(4);
}

// Moves the later images one slot down, lowest first, so a slot is read before it is overwritten:
// removing 1 of 4 copies 2 to 1, then 3 to 2. index must be in range, which ImageList_Remove
// checks.
void CGdiImageList::Remove(int index)
{
    for (int i = index; i + 1 < m_nCount; ++i)
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                Color(i, x, y) = Color(i + 1, x, y);
                SetMasked(i, x, y, Masked(i + 1, x, y));
            }
    --m_nCount;
}

// ---------------------------------------------------------------- calls

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int grow)
{
    // The size limit leaves room for the four starting slots: 4 * 4096 is 16384, below the 65536
    // of Reallocate. The unnamed parameter is ignored and the list starts empty.
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return nullptr;
    auto* list = new CGdiImageList(cx, cy, flags, grow);
    if (!list->IsValid()) {
        delete list;
        return nullptr;
    }
    std::lock_guard<std::mutex> g(ListLock());
    LiveLists().insert(list);
    return reinterpret_cast<HIMAGELIST>(list);
}

// The handle leaves the set before the object is deleted, so later lookups fail and a second
// destroy returns FALSE.
BOOL ImageList_Destroy(HIMAGELIST himl)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list)
        return FALSE;
    {
        std::lock_guard<std::mutex> g(ListLock());
        LiveLists().erase(list);
    }
    delete list;
    return TRUE;
}

namespace {

// Copies images out of a strip bitmap into slots from `first`; `maskOf`
// tells whether a source pixel is transparent.
template <class MASK>
int Store(CGdiImageList* list, HBITMAP hbm, int first, int maxImages, MASK&& maskOf)
{
    CGdiBitmap* bm = Bm(hbm);
    if (!bm)
        return -1;
    // A 40-pixel strip gives a 16-pixel list two images, its last 8 columns unused; a strip
    // narrower than one slot still gives one. Replacing stays within the count, so only adding
    // reaches SetCount.
    const int n = std::min(std::max(bm->m_cx / list->Width(), 1), maxImages);
    if (first + n > list->Count() && !list->SetCount(first + n))
        return -1;
    const PIXEL_SURFACE s = bm->Surface();
    // The top byte is kept only from a 32-bit RGB source into a 32-bit list.
    const bool keepAlpha = list->IsColor32() && s.bpp == 32 && s.IsRgb();
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < list->Height(); ++y)
            for (int x = 0; x < list->Width(); ++x) {
                const int sx = i * list->Width() + x;
                if (sx >= s.cx || y >= s.cy) {
                    list->Color(first + i, x, y) = 0;
                    continue;
                }
                const std::uint32_t v = s.Get(sx, y);
                const bool masked = maskOf(sx, y, s.ToRgb(v));
                list->SetMasked(first + i, x, y, masked);
                // Transparent pixels are black in the image, so the mask-and-invert draw works.
                list->Color(first + i, x, y) = masked && list->HasMask() ? 0 : (keepAlpha ? v : s.ToRgb(v));
            }
    return first;
}

} // namespace

int ImageList_Add(HIMAGELIST himl, HBITMAP image, HBITMAP mask)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list)
        return -1;
    CGdiBitmap* mb = mask ? Bm(mask) : nullptr;
    const PIXEL_SURFACE ms = mb ? mb->Surface() : PIXEL_SURFACE{};
    // Non-zero mask pixels are transparent; without a mask, or beyond its edges, the image is
    // opaque. With a limit of 1 << 16, the strip's width decides how many images are added.
    return Store(list, image, list->Count(), 1 << 16, [&](int x, int y, std::uint32_t) {
        return mb && x < ms.cx && y < ms.cy && ms.ToRgb(ms.Get(x, y)) != 0;
    });
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP image, COLORREF maskColor)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list)
        return -1;
    const std::uint32_t key = (static_cast<std::uint32_t>(GetRValue(maskColor)) << 16) | (static_cast<std::uint32_t>(GetGValue(maskColor)) << 8) |
                              GetBValue(maskColor);
    return Store(list, image, list->Count(), 1 << 16, [&](int, int, std::uint32_t rgb) { return rgb == key; });
}

BOOL ImageList_Replace(HIMAGELIST himl, int index, HBITMAP image, HBITMAP mask)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list || index < 0 || index >= list->Count())
        return FALSE;
    CGdiBitmap* mb = mask ? Bm(mask) : nullptr;
    const PIXEL_SURFACE ms = mb ? mb->Surface() : PIXEL_SURFACE{};
    // The limit of 1 keeps a wider strip from running into the following slots.
    return Store(list, image, index, 1, [&](int x, int y, std::uint32_t) { return mb && x < ms.cx && y < ms.cy && ms.ToRgb(ms.Get(x, y)) != 0; }) >= 0
               ? TRUE
               : FALSE;
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int index, HICON h)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    CGdiIcon* icon = GdiIconFromHandle(h);
    if (!list || !icon || index < -1 || index >= list->Count())
        return -1;
    if (index == -1) {
        index = list->Count();
        if (!list->SetCount(index + 1))
            return -1;
    }
    for (int y = 0; y < list->Height(); ++y)
        for (int x = 0; x < list->Width(); ++x) {
            // Nearest pixel, no smoothing: a 32-pixel icon in a 16-pixel slot takes x = 5 from
            // column 10. Integer division keeps sx and sy below the icon's size.
            const int sx = x * icon->m_cx / list->Width(), sy = y * icon->m_cy / list->Height();
            const size_t i = static_cast<size_t>(sy) * icon->m_cx + sx;
            std::uint32_t v = icon->m_color[i];
            bool masked = icon->m_mask[i] != 0;
            if (icon->m_bAlpha)
                masked = (v >> 24) == 0;
            // The top byte must be 0 unless it is real alpha: icons made from bitmaps without
            // alpha carry 0xFF there, which HasAlpha would take for alpha.
            if (!list->IsColor32() || !icon->m_bAlpha)
                v &= 0x00FFFFFFu;
            list->SetMasked(index, x, y, masked);
            list->Color(index, x, y) = masked && list->HasMask() && !icon->m_bAlpha ? 0 : v;
        }
    return index;
}

BOOL ImageList_Remove(HIMAGELIST himl, int index)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list || index < -1 || index >= list->Count())
        return FALSE;
    if (index == -1)
        return list->SetCount(0) ? TRUE : FALSE;
    list->Remove(index);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    return list ? list->Count() : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT count)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    // The bound is tested while count is still unsigned; 0xFFFFFFFF would otherwise reach SetCount
    // as -1.
    return list && count <= (1u << 16) && list->SetCount(static_cast<int>(count)) ? TRUE : FALSE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->Width();
    *cy = list->Height();
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list || cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return FALSE;
    // The images are lost even when the size stays the same.
    return list->Reset(cx, cy) ? TRUE : FALSE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF color)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list)
        return CLR_NONE;
    // The colour is only stored; it takes effect when ImageList_DrawEx is given CLR_DEFAULT as
    // background.
    const COLORREF old = list->m_bkColor;
    list->m_bkColor = color;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    return list ? list->m_bkColor : CLR_NONE;
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg, UINT style)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!list || !dc || index < 0 || index >= list->Count())
        return FALSE;
    const PIXEL_SURFACE s = dc->Surface();
    if (!s.IsValid())
        return TRUE;
    // dx and dy crop and do not stretch; 0, a negative or too large a value means the whole side.
    const int cx = dx > 0 ? std::min(dx, list->Width()) : list->Width();
    const int cy = dy > 0 ? std::min(dy, list->Height()) : list->Height();
    if (bk == CLR_DEFAULT)
        bk = list->m_bkColor;
    const bool transparent = (style & ILD_TRANSPARENT) || bk == CLR_NONE;
    bk = s.Resolve(bk);
    const std::uint32_t bkRgb = (static_cast<std::uint32_t>(GetRValue(bk)) << 16) | (static_cast<std::uint32_t>(GetGValue(bk)) << 8) | GetBValue(bk);
    const COLORREF blendColor = (fg == CLR_DEFAULT || fg == CLR_NONE) ? GetSysColor(COLOR_HIGHLIGHT) : s.Resolve(fg);
    const std::uint32_t fgRgb = (static_cast<std::uint32_t>(GetRValue(blendColor)) << 16) | (static_cast<std::uint32_t>(GetGValue(blendColor)) << 8) |
                                GetBValue(blendColor);
    // Weight of the blend colour: ILD_BLEND50 (selected) one half, ILD_BLEND25 (focus) one quarter.
    const int blend = (style & ILD_BLEND50) ? 128 : ((style & ILD_BLEND25) ? 64 : 0);
    const bool alpha = list->HasAlpha(index) && !(style & ILD_MASK);
    const CRegion& clip = dc->EffectiveClip();
    const RECT d = dc->ToDeviceRect(RECT{x, y, x + cx, y + cy});
    const POINT o = dc->DeviceOrigin();
    // Only the corner of the transformed rectangle is used. The size stays cx by cy device pixels,
    // so a scaling mapping moves the image without resizing it.
    const RECT box{d.left + o.x, d.top + o.y, d.left + o.x + cx, d.top + o.y + cy};
    const PIXEL_SURFACE image = list->ImageStrip();
    const PIXEL_SURFACE mask = list->MaskStrip();
    const int column0 = index * list->Width();
    for (const RECT& c : clip.Rects()) {
        const RECT r = CRegion::IntersectRects(c, box);
        for (int py = r.top; py < r.bottom; ++py)
            for (int px = r.left; px < r.right; ++px) {
                // Offsets count from the unclipped box: with box.left 10 and a clip starting at
                // 14, drawing begins at image column 4.
                const int ix = px - box.left, iy = py - box.top;
                const bool masked = mask.IsValid() && mask.Get(column0 + ix, iy) != 0;
                std::uint32_t v = reinterpret_cast<const std::uint32_t*>(image.Row(iy))[column0 + ix];
                std::uint32_t out;
                // Draws the mask itself, white for transparent pixels and black for the rest,
                // without blending.
                if (style & ILD_MASK) {
                    out = masked ? 0xFFFFFF : 0;
                } else if (alpha) {
                    const std::uint32_t a = v >> 24;
                    if (!a)
                        continue;
                    const std::uint32_t dv = s.IsRgb() ? s.Get(px, py) : s.ToRgb(s.Get(px, py));
                    out = 0;
                    for (int k = 0; k < 3; ++k) {
                        std::uint32_t sc = (v >> (8 * k)) & 0xFF;
                        // The tint goes onto the source before alpha is applied: 100 towards 200
                        // at weight 64 gives (100 * 192 + 200 * 64) >> 8 = 125.
                        if (blend)
                            sc = (sc * (256 - blend) + ((fgRgb >> (8 * k)) & 0xFF) * blend) >> 8;
                        const std::uint32_t dc8 = (dv >> (8 * k)) & 0xFF;
                        // Straight alpha, with + 127 to round: source 200 at alpha 128 over 100
                        // gives (25600 + 12700 + 127) / 255 = 150.
                        out |= ((sc * a + dc8 * (255 - a) + 127) / 255) << (8 * k);
                    }
                } else if (masked && list->HasMask()) {
                    if (transparent)
                        continue;
                    out = bkRgb;
                } else {
                    out = v & 0x00FFFFFFu;
                    if (blend) {
                        std::uint32_t mixed = 0;
                        for (int k = 0; k < 3; ++k)
                            mixed |= ((((out >> (8 * k)) & 0xFF) * (256 - blend) + ((fgRgb >> (8 * k)) & 0xFF) * blend) >> 8) << (8 * k);
                        out = mixed;
                    }
                }
                // out is 0xRRGGBB, which RGB surfaces take as it is; other surfaces get their own
                // pixel value through FromColor.
                s.Set(px, py, s.IsRgb() ? out : s.FromColor(RGB((out >> 16) & 0xFF, (out >> 8) & 0xFF, out & 0xFF)));
            }
    }
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int index, HDC hdc, int x, int y, UINT style)
{
    return ImageList_DrawEx(himl, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

HICON ImageList_GetIcon(HIMAGELIST himl, int index, UINT)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list || index < 0 || index >= list->Count())
        return nullptr;
    // The icon gets copies of the pixels, so it does not depend on the list afterwards.
    auto icon = std::make_unique<CGdiIcon>();
    icon->m_cx = list->Width();
    icon->m_cy = list->Height();
    icon->m_bAlpha = list->HasAlpha(index);
    for (int y = 0; y < list->Height(); ++y)
        for (int x = 0; x < list->Width(); ++x) {
            icon->m_color.push_back(list->Color(index, x, y));
            icon->m_mask.push_back(list->Masked(index, x, y) ? 1 : 0);
        }
    CGdiIcon* p = icon.get();
    return p->Register(std::move(icon));
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int index, IMAGEINFO* info)
{
    CGdiImageList* list = ImageListFromHandle(himl);
    if (!list || !info || index < 0 || index >= list->Count())
        return FALSE;
    *info = IMAGEINFO{};
    // These are the list's own bitmaps: callers must not delete them, and growth or a new icon
    // size replaces them. The rectangle locates the image in the strip, columns 32 to 48 for index
    // 2 at width 16.
    info->hbmImage = list->m_hbmImage;
    info->hbmMask = list->m_hbmMask;
    info->rcImage = RECT{index * list->Width(), 0, (index + 1) * list->Width(), list->Height()};
    return TRUE;
}
