/*
 * Implements the GDI device context: the stock objects, the DC's selected objects and saved
 * states, its pixel surface and clip, and the Win32 calls that query or change them. An API
 * function turns its HDC into a CGdiDeviceContext through GdiDC and answers a failure value when
 * that gives null. Drawing coordinates run from logical to device units through the DC_STATE
 * mapping, then by DeviceOrigin into the surface, where EffectiveClip limits them. Selected
 * objects are held by reference count, so a DC_STATE that is copied, saved or dropped must have
 * its references adjusted to match. A static initialiser hands the window system the factories and
 * pixel callbacks defined here, so that it can create, read and fill these DCs.
 */
#include "GdiDeviceContext.h"
#include "GdiIcon.h"
#include "MenuPainter.h"

#include "GdiFont.h"
#include "GdiPalette.h"
#include "WinMetrics.h"
#include "WinUser.h"
#include "Resources.h"
#include "WindowBackend.h"

#include <algorithm>
#include <typeinfo>
#include <string>
#include <mutex>
#include <map>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cstdint>

// ---------------------------------------------------------------- stock objects

namespace {

// The handles array is indexed by the Win32 stock constants, so brushes 0 to 4 land on WHITE_BRUSH
// to BLACK_BRUSH. The fonts array has 18 places because DEFAULT_GUI_FONT, the highest font index,
// is 17. The memory DC's default bitmap has no stock index and is kept in hDefaultBitmap instead.
struct STOCK {
    CGdiBrush brushes[5];      // WHITE, LTGRAY, GRAY, DKGRAY, BLACK
    CGdiBrush nullBrush;
    CGdiPen whitePen, blackPen, nullPen;
    CGdiBrush dcBrush;
    CGdiPen dcPen;
    std::unique_ptr<CGdiFont> fonts[18];
    CGdiBitmap defaultBitmap;  // the 1x1 monochrome bitmap of a new memory DC
    CGdiHandleObject defaultPalette{GdiKind::Palette};
    HGDIOBJ handles[20]{};
    HGDIOBJ hDefaultBitmap = nullptr;

    // Properties are set before an object is registered, so a handle refers to a finished object
    // from the start. Index 9 belongs to no stock object and keeps its null handle. The black pen,
    // DC brush and DC pen are registered with the defaults of their classes.
    STOCK()
    {
        static const COLORREF greys[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), RGB(0, 0, 0)};
        for (int i = 0; i < 5; ++i) {
            brushes[i].m_color = greys[i];
            handles[i] = GdiRegisterStock(&brushes[i]);
        }
        nullBrush.m_style = BS_NULL;
        handles[NULL_BRUSH] = GdiRegisterStock(&nullBrush);
        whitePen.m_color = RGB(255, 255, 255);
        handles[WHITE_PEN] = GdiRegisterStock(&whitePen);
        handles[BLACK_PEN] = GdiRegisterStock(&blackPen);
        nullPen.m_style = PS_NULL;
        handles[NULL_PEN] = GdiRegisterStock(&nullPen);
        handles[DC_BRUSH] = GdiRegisterStock(&dcBrush);
        handles[DC_PEN] = GdiRegisterStock(&dcPen);
        auto font = [&](int index, int height, int weight, int pitch, const wchar_t* face) {
            LOGFONTW lf{};
            lf.lfHeight = height;
            lf.lfWeight = weight;
            lf.lfPitchAndFamily = static_cast<BYTE>(pitch);
            // At most 31 characters are copied into the zeroed 32-character field, so the
            // terminator survives even with a face name that fills it.
            std::wcsncpy(lf.lfFaceName, face, 31);
            fonts[index] = std::make_unique<CGdiFont>(lf);
            handles[index] = GdiRegisterStock(fonts[index].get());
        };
        font(OEM_FIXED_FONT, 12, FW_NORMAL, FIXED_PITCH, L"Courier New");
        font(ANSI_FIXED_FONT, 12, FW_NORMAL, FIXED_PITCH, L"Courier New");
        font(ANSI_VAR_FONT, 12, FW_NORMAL, VARIABLE_PITCH, L"MS Sans Serif");
        font(SYSTEM_FONT, 16, FW_BOLD, VARIABLE_PITCH, L"System");
        font(DEVICE_DEFAULT_FONT, 16, FW_BOLD, VARIABLE_PITCH, L"System");
        font(SYSTEM_FIXED_FONT, 15, FW_NORMAL, FIXED_PITCH, L"Courier New");
        font(DEFAULT_GUI_FONT, -11, FW_NORMAL, VARIABLE_PITCH, L"MS Shell Dlg");
        handles[DEFAULT_PALETTE] = GdiRegisterStock(&defaultPalette);
        defaultBitmap.Create(1, 1, 1, false, true);
        hDefaultBitmap = GdiRegisterStock(&defaultBitmap);
    }
};

// The function-local static builds the set on first use, and C++ lets one thread do so while
// others wait. A DC constructed during static initialisation therefore still finds its stock
// objects.
STOCK& Stock()
{
    static STOCK* stock = new STOCK; // never destroyed: handles outlive static teardown
    return *stock;
}

} // namespace

// Answers null for an index outside 0 to 19 and for the unused index 9, so a caller that passes a
// variable index has to test the result.
HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index >= 20)
        return nullptr;
    return Stock().handles[index];
}

// ---------------------------------------------------------------- the DC

CGdiDeviceContext::CGdiDeviceContext(Kind kind) : m_kind(kind)
{
    SelectStockObjects();
}

// Fills the pen, brush and font slots that drawing relies on, and the bitmap slot for a memory DC.
// It expects a fresh m_state: handles left over from an earlier state would be released again by
// SetSlot.
void CGdiDeviceContext::SelectStockObjects()
{
    Select(GetStockObject(BLACK_PEN), GdiKind::Pen);
    Select(GetStockObject(WHITE_BRUSH), GdiKind::Brush);
    Select(GetStockObject(SYSTEM_FONT), GdiKind::Font);
    if (m_kind == Kind::Memory)
        Select(Stock().hDefaultBitmap, GdiKind::Bitmap);
}

namespace {

// Drops one reference for each handle in the state but leaves the handle fields as they are. The
// caller must discard or overwrite the state afterwards, otherwise a second release would take
// references that belong to someone else.
void ReleaseState(DC_STATE& s)
{
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(s.hPen), static_cast<HGDIOBJ>(s.hBrush), static_cast<HGDIOBJ>(s.hFont), static_cast<HGDIOBJ>(s.hBitmap),
                      static_cast<HGDIOBJ>(s.hPalette)})
        if (h)
            GdiRelease(static_cast<CGdiHandleObject*>(h));
}

// Counterpart of ReleaseState over the same five handles. If a new handle field joins DC_STATE,
// both lists must take it together or the counts drift apart.
void AddRefState(const DC_STATE& s)
{
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(s.hPen), static_cast<HGDIOBJ>(s.hBrush), static_cast<HGDIOBJ>(s.hFont), static_cast<HGDIOBJ>(s.hBitmap),
                      static_cast<HGDIOBJ>(s.hPalette)})
        if (h)
            GdiAddRef(static_cast<CGdiHandleObject*>(h));
}

} // namespace

CGdiDeviceContext::~CGdiDeviceContext()
{
    // Every way a DC goes (DeleteDC, ReleaseDC, EndPaint) ends here; its
    // palette selection goes with it.
    GdiPaletteForgetDC(Handle());
    // The bitmap is unmarked while the state still holds its reference, because ReleaseState may
    // drop the last one. Without the unmarking, Select would keep refusing this bitmap for other
    // DCs.
    if (CGdiBitmap* bm = Bitmap())
        bm->m_hdcSelected = nullptr;
    ReleaseState(m_state);
    for (DC_STATE& s : m_saved)
        ReleaseState(s);
}

// Sets every byte of the page to 0xFF, which is white for RGB pixels. A DC without a page is left
// alone.
void CGdiDeviceContext::ClearPage()
{
    if (m_pPage)
        std::memset(m_pPage->Bits(), 0xFF, m_pPage->ImageSize());
}

// Describes the pixels this DC draws into, built anew on each call. When there is no buffer,
// bitmap or page, the description is left without pixels, so callers test IsValid before using it.
// The surface covers the whole target; DeviceOrigin is not applied here and must be added by
// whoever addresses pixels.
PIXEL_SURFACE CGdiDeviceContext::Surface() const
{
    PIXEL_SURFACE s;
    switch (m_kind) {
    case Kind::Window:
        if (m_pBuffer && m_pBuffer->Width() > 0 && m_pBuffer->Height() > 0) {
            s.pRow0 = reinterpret_cast<BYTE*>(m_pBuffer->Bits());
            s.stride = m_pBuffer->StrideBytes();
            s.cx = m_pBuffer->Width();
            s.cy = m_pBuffer->Height();
            s.bOpaque = true;
        }
        break;
    case Kind::Memory:
        if (CGdiBitmap* bm = Bitmap())
            s = bm->Surface();
        break;
    case Kind::Printer:
        if (m_pPage)
            s = m_pPage->Surface();
        break;
    case Kind::Display:
        break;
    }
    s.hdcPalette = Handle();
    return s;
}

// Returns the clip in surface coordinates: the surface rectangle, cut by the window clip for a
// window DC, then by the application's clip shifted by DeviceOrigin. With a 100x80 surface, a
// window clip of (10,10)-(50,50), an origin of (10,10) and an application clip of (0,0)-(30,30),
// the result is (10,10)-(40,40). The reference points at the cached member, so it changes when the
// clip is next rebuilt.
const CRegion& CGdiDeviceContext::EffectiveClip()
{
    const bool windowClip = m_kind == Kind::Window;
    if (windowClip) {
        // m_rgnClip can be assigned directly, as PlatformCreateWindowDC does, without a call to
        // InvalidateClip. The rectangles it had at the last build are therefore compared with the
        // present ones, and a difference forces a rebuild.
        const auto& r = m_rgnClip.Rects();
        if (m_bClipValid && (r.size() != m_clipKey.size() || !std::equal(r.begin(), r.end(), m_clipKey.begin(), [](const RECT& a, const RECT& b) {
                                 return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
                             })))
            m_bClipValid = false;
    }
    if (m_bClipValid)
        return m_effClip;
    PIXEL_SURFACE s = Surface();
    // A DC without a valid surface gets an empty rectangle here, so the clip stays empty and
    // clipped drawing loops run over nothing.
    m_effClip = CRegion(RECT{0, 0, s.IsValid() ? s.cx : 0, s.IsValid() ? s.cy : 0});
    if (windowClip) {
        m_effClip.Intersect(m_rgnClip);
        m_clipKey = m_rgnClip.Rects();
    }
    if (m_state.clip) {
        // The region is copied before it is shifted, since the stored clip has to stay relative to
        // the DC for later rebuilds and for SaveDC.
        CRegion c = *m_state.clip;
        POINT o = DeviceOrigin();
        c.Offset(o.x, o.y);
        m_effClip.Intersect(c);
    }
    m_bClipValid = true;
    return m_effClip;
}

void CGdiDeviceContext::Flush()
{
    // Nothing is buffered: drawing goes straight into the pixels, and the
    // window system presents the DC's clip box on release.
}

// The cached clip contains the application's region already shifted by the old origin, so it has
// to be rebuilt after the origin moves.
void CGdiDeviceContext::OffsetDeviceOrigin(int dx, int dy)
{
    CDeviceContext::OffsetDeviceOrigin(dx, dy);
    InvalidateClip();
}

// Gives the width that mirrored x coordinates are reflected in. A window DC uses the width of its
// window or client area rather than that of the buffer, which may hold more than this window.
// Without a usable window, it takes the buffer from the DC's origin to its right edge: 800 wide
// with an origin of 100 gives 700.
int CGdiDeviceContext::MirrorWidth() const
{
    RECT rc{};
    switch (m_kind) {
    case Kind::Window:
        if (m_hWnd && (m_bWindowDC ? GetWindowRect(m_hWnd, &rc) : GetClientRect(m_hWnd, &rc)))
            return rc.right - rc.left;
        return m_pBuffer ? m_pBuffer->Width() - m_ptOrigin.x : 0;
    case Kind::Memory:
        return Bitmap() ? Bitmap()->m_cx : 0;
    case Kind::Printer:
        return m_pPage ? m_pPage->m_cx : 0;
    case Kind::Display:
        return GetSystemMetrics(SM_CXSCREEN);
    }
    return 0;
}

bool CGdiDeviceContext::IsIdentityScale() const
{
    if (IsMirrored())
        return false;
    const DC_STATE& s = m_state;
    // The world matrix counts only in GM_ADVANCED, as in ToDevice. Any shift in eDx or eDy makes
    // this answer false, while the window and viewport origins are not looked at.
    const bool worldIdentity = s.graphicsMode != GM_ADVANCED ||
                               (s.world.eM11 == 1 && s.world.eM12 == 0 && s.world.eM21 == 0 && s.world.eM22 == 1 && s.world.eDx == 0 && s.world.eDy == 0);
    return worldIdentity && (s.mapMode == MM_TEXT || (s.windowExt.cx == s.viewportExt.cx && s.windowExt.cy == s.viewportExt.cy));
}

namespace {

// Fixed map modes: logical units per inch, y up.
bool FixedModeScale(int mode, double& unitsPerInch)
{
    switch (mode) {
    // An inch is 25.4 mm, so units of 0.1 mm make 254 to the inch and units of 0.01 mm make 2540.
    // The output is written only when the mode is a fixed one, so callers must look at the return
    // value before using it.
    case MM_LOMETRIC: unitsPerInch = 254; return true;
    case MM_HIMETRIC: unitsPerInch = 2540; return true;
    case MM_LOENGLISH: unitsPerInch = 100; return true;
    case MM_HIENGLISH: unitsPerInch = 1000; return true;
    case MM_TWIPS: unitsPerInch = 1440; return true;
    default: return false;
    }
}

} // namespace

// Device pixels per logical unit along x. In MM_LOMETRIC at 96 DPI this is 96 / 254, about 0.378;
// with a window extent of 200 and a viewport extent of 100 it is 0.5. A zero window extent answers
// 1 to avoid dividing by zero.
double CGdiDeviceContext::ScaleX() const
{
    const DC_STATE& s = m_state;
    double upi;
    if (FixedModeScale(s.mapMode, upi))
        return GetDeviceCaps(reinterpret_cast<HDC>(const_cast<CGdiDeviceContext*>(this)), LOGPIXELSX) / upi;
    if (s.mapMode == MM_TEXT || s.windowExt.cx == 0)
        return 1.0;
    return static_cast<double>(s.viewportExt.cx) / s.windowExt.cx;
}

// As ScaleX, but negated for the fixed modes because their y axis points up while device rows
// count down. At 96 DPI in MM_LOMETRIC, y = 254 lies 96 pixels above the origin. In the extent
// modes the sign comes from the extents themselves.
double CGdiDeviceContext::ScaleY() const
{
    const DC_STATE& s = m_state;
    double upi;
    if (FixedModeScale(s.mapMode, upi))
        return -GetDeviceCaps(reinterpret_cast<HDC>(const_cast<CGdiDeviceContext*>(this)), LOGPIXELSY) / upi;
    if (s.mapMode == MM_TEXT || s.windowExt.cy == 0)
        return 1.0;
    return static_cast<double>(s.viewportExt.cy) / s.windowExt.cy;
}

// Applies the world matrix first, then the window and viewport mapping, and the mirror last;
// ToLogical undoes these steps in reverse, so the two must change together. With no world matrix,
// a scale of 2 and a viewport origin of 5, x = 10 becomes 25, and mirrored in a width of 100 it
// becomes 75.
void CGdiDeviceContext::ToDevice(double x, double y, double& dx, double& dy) const
{
    const DC_STATE& s = m_state;
    if (s.graphicsMode == GM_ADVANCED) {
        const XFORM& w = s.world;
        // Both results are computed before x and y are overwritten, because each depends on both
        // inputs.
        const double wx = x * w.eM11 + y * w.eM21 + w.eDx;
        const double wy = x * w.eM12 + y * w.eM22 + w.eDy;
        x = wx;
        y = wy;
    }
    dx = (x - s.windowOrg.x) * ScaleX() + s.viewportOrg.x;
    dy = (y - s.windowOrg.y) * ScaleY() + s.viewportOrg.y;
    if (IsMirrored())
        dx = MirrorWidth() - dx;
}

// Unmirrored MM_TEXT without a world matrix needs only whole-number shifts, so the common case
// skips the floating-point path. Otherwise the result is rounded to the nearest pixel, halves away
// from zero. DeviceOrigin is not included.
POINT CGdiDeviceContext::ToDevicePoint(int x, int y) const
{
    if (m_state.mapMode == MM_TEXT && m_state.graphicsMode != GM_ADVANCED && !IsMirrored())
        return POINT{x - m_state.windowOrg.x + m_state.viewportOrg.x, y - m_state.windowOrg.y + m_state.viewportOrg.y};
    double dx, dy;
    ToDevice(x, y, dx, dy);
    return POINT{static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
}

// Mirroring maps edges, not pixels. In a width of 100, logical x = 0 becomes edge 100, but the
// pixel that started at 0 now covers 99 to 100, so its index is 99. Use this for single pixels and
// ToDevicePoint for edges.
POINT CGdiDeviceContext::ToDevicePixel(int x, int y) const
{
    POINT p = ToDevicePoint(x, y);
    if (IsMirrored())
        --p.x;
    return p;
}

// Mirroring or a negative scale can swap the corners, so they are sorted again. In a mirrored
// width of 100, left 10 and right 30 become 90 and 70, which gives 70 to 90 and keeps the width of
// 20.
RECT CGdiDeviceContext::ToDeviceRect(const RECT& rc) const
{
    POINT a = ToDevicePoint(rc.left, rc.top), b = ToDevicePoint(rc.right, rc.bottom);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Inverse of ToDevice: mirror, then mapping, then world matrix. A scale of zero is replaced by 1
// to avoid a division by zero. With a scale of 2 and a viewport origin of 5, device x = 25 gives
// (25 - 5) / 2 = 10.
void CGdiDeviceContext::ToLogical(double dx, double dy, double& x, double& y) const
{
    const DC_STATE& s = m_state;
    if (IsMirrored())
        dx = MirrorWidth() - dx;
    const double sx = ScaleX(), sy = ScaleY();
    x = (dx - s.viewportOrg.x) / (sx == 0 ? 1 : sx) + s.windowOrg.x;
    y = (dy - s.viewportOrg.y) / (sy == 0 ? 1 : sy) + s.windowOrg.y;
    if (s.graphicsMode == GM_ADVANCED) {
        const XFORM& w = s.world;
        const double det = static_cast<double>(w.eM11) * w.eM22 - static_cast<double>(w.eM12) * w.eM21;
        // A matrix with a zero determinant has no inverse, so the coordinates are then left as
        // they were before the world step.
        if (det != 0) {
            const double tx = x - w.eDx, ty = y - w.eDy;
            x = (tx * w.eM22 - ty * w.eM21) / det;
            y = (ty * w.eM11 - tx * w.eM12) / det;
        }
    }
}

// Moves one reference from the old object to the new. The new one is taken before the old one is
// dropped, and choosing the same handle again changes no counts.
void CGdiDeviceContext::SetSlot(HGDIOBJ& slot, HGDIOBJ h)
{
    if (slot == h)
        return;
    GdiAddRef(static_cast<CGdiHandleObject*>(h));
    HGDIOBJ old = slot;
    slot = h;
    if (old)
        GdiRelease(static_cast<CGdiHandleObject*>(old));
}

// Puts the handle into the slot of its kind and returns the previous one, without adding a
// reference for the caller. The caller vouches that h really is of that kind, since it is not
// checked here. Palettes and icons have no slot in this switch, so they change nothing and return
// null. SetSlot works on a local copy because the state fields have their own handle types.
HGDIOBJ CGdiDeviceContext::Select(HGDIOBJ h, GdiKind kind)
{
    HGDIOBJ old = nullptr;
    switch (kind) {
    case GdiKind::Pen: {
        old = m_state.hPen;
        HGDIOBJ slot = m_state.hPen;
        SetSlot(slot, h);
        m_state.hPen = static_cast<HPEN>(slot);
        break;
    }
    case GdiKind::Brush: {
        old = m_state.hBrush;
        HGDIOBJ slot = m_state.hBrush;
        SetSlot(slot, h);
        m_state.hBrush = static_cast<HBRUSH>(slot);
        break;
    }
    case GdiKind::Font: {
        old = m_state.hFont;
        HGDIOBJ slot = m_state.hFont;
        SetSlot(slot, h);
        m_state.hFont = static_cast<HFONT>(slot);
        break;
    }
    case GdiKind::Bitmap: {
        auto* bm = static_cast<CGdiBitmap*>(h);
        HDC self = reinterpret_cast<HDC>(static_cast<CDeviceContext*>(this));
        // A bitmap lives in one DC at a time (the stock one may be shared).
        if (!bm->m_bStock && bm->m_hdcSelected && bm->m_hdcSelected != self)
            return nullptr;
        old = m_state.hBitmap;
        // The previous bitmap is unmarked before the new one is marked. This order also serves
        // when the same bitmap is selected again: it is cleared here and marked once more below.
        if (CGdiBitmap* prev = Bitmap())
            prev->m_hdcSelected = nullptr;
        HGDIOBJ slot = m_state.hBitmap;
        SetSlot(slot, h);
        m_state.hBitmap = static_cast<HBITMAP>(slot);
        if (!bm->m_bStock)
            bm->m_hdcSelected = self;
        // The surface now has the size of the new bitmap, and the cached clip was cut to the old
        // one.
        InvalidateClip();
        break;
    }
    default:
        break;
    }
    return old;
}

// The handle's value is the address of the CGdiHandleObject base, so the cast goes through that
// type before going down to the pen. Nothing checks the kind here; it rests on Select having put a
// pen into this slot. The accessors below work the same way.
CGdiPen* CGdiDeviceContext::Pen() const
{
    return static_cast<CGdiPen*>(static_cast<CGdiHandleObject*>(static_cast<void*>(m_state.hPen)));
}
CGdiBrush* CGdiDeviceContext::Brush() const
{
    return static_cast<CGdiBrush*>(static_cast<CGdiHandleObject*>(static_cast<void*>(m_state.hBrush)));
}
CGdiFont* CGdiDeviceContext::Font() const
{
    return static_cast<CGdiFont*>(static_cast<CGdiHandleObject*>(static_cast<void*>(m_state.hFont)));
}
// Null for a DC that has never had a bitmap selected, such as a window or printer DC, so callers
// test the result.
CGdiBitmap* CGdiDeviceContext::Bitmap() const
{
    return static_cast<CGdiBitmap*>(static_cast<CGdiHandleObject*>(static_cast<void*>(m_state.hBitmap)));
}

// ---------------------------------------------------------------- handles

namespace {

std::unique_ptr<CDeviceContext> MakeWindowDC()
{
    return std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Window);
}

// Writes the colour only when the handle proves to be a brush the platform can answer for;
// otherwise *color keeps its old value and the result is false.
bool ResolveBrushColor(HBRUSH brush, COLORREF* color)
{
    bool ok = false;
    const COLORREF c = PlatformGdiBrushColor(brush, &ok);
    // The window system paints without a DC: the stock palette gives palette
    // references their colour.
    if (ok && color)
        *color = GdiResolvePaletteColor(nullptr, c);
    return ok;
}

// Device pixels of a DC as 0xAARRGGBB words (32-bit surfaces keep their
// alpha; other depths read as opaque colours).
bool ReadPixels(HDC hdc, const RECT& rc, CBackBuffer& out)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || CRegion::IsRectEmpty(rc))
        return false;
    const PIXEL_SURFACE s = dc->Surface();
    if (!s.IsValid())
        return false;
    // The requested rectangle is relative to the DC, while the surface may be a larger buffer that
    // the DC starts inside. The clip plays no part in reading.
    const POINT o = dc->DeviceOrigin();
    out.Resize(rc.right - rc.left, rc.bottom - rc.top);
    const int sx0 = rc.left + o.x, sy0 = rc.top + o.y;
    if (s.bpp == 32 && s.IsRgb() && sx0 >= 0 && sy0 >= 0 && sx0 + out.Width() <= s.cx && sy0 + out.Height() <= s.cy) {
        // Inside a 32-bit surface the words are already what the buffer holds:
        // whole rows copy (a layered window's image is read this way each time).
        for (int y = 0; y < out.Height(); ++y)
            std::memcpy(out.Row(y), s.Row(sy0 + y) + static_cast<size_t>(sx0) * 4, static_cast<size_t>(out.Width()) * 4);
        return true;
    }
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const int sx = rc.left + x + o.x, sy = rc.top + y + o.y;
            std::uint32_t v = 0;
            // Pixels outside the surface stay 0, fully transparent, so a rectangle that hangs over
            // the edge still gives a complete image.
            if (sx >= 0 && sy >= 0 && sx < s.cx && sy < s.cy)
                v = s.bpp == 32 && s.IsRgb() ? s.Get(sx, sy) : (0xFF000000u | s.ToRgb(s.Get(sx, sy)));
            out.Row(y)[x] = v;
        }
    return true;
}

// Runs row(y, x0, x1) over the pixels of a device rectangle at pt that the
// DC's clip lets through, in surface coordinates: rectangle by rectangle of
// the clip, so the cost follows what is visible, not the rectangle.
template <class Row>
bool ForEachClippedRun(CGdiDeviceContext* dc, POINT pt, int cx, int cy, Row&& row)
{
    // The area is handed to the callback unclipped, so that it can find its place in a source
    // image. With pt.x = 5, an origin of 10 and cx = 20, the area spans 15 to 35; a clip starting
    // at 20 yields runs from 20 to 35, and the first source column is 20 - 15 = 5. The callback
    // must not change the DC's clip, because the loop walks the cached region.
    const POINT o = dc->DeviceOrigin();
    const RECT area{pt.x + o.x, pt.y + o.y, pt.x + o.x + cx, pt.y + o.y + cy};
    for (const RECT& c : dc->EffectiveClip().Rects()) {
        const RECT r = CRegion::IntersectRects(c, area);
        if (CRegion::IsRectEmpty(r))
            continue;
        for (int y = r.top; y < r.bottom; ++y)
            row(y, static_cast<int>(r.left), static_cast<int>(r.right), area);
    }
    // Having nothing visible is not a failure: the result is true even when no run was produced.
    return true;
}

// Converts a 0xAARRGGBB word into the value the surface stores. A 32-bit RGB surface keeps the
// alpha, other RGB depths drop it, so 0xFF112233 becomes 0x00112233, and surfaces that are not RGB
// go through a COLORREF and FromColor.
std::uint32_t SurfaceValue(const PIXEL_SURFACE& s, std::uint32_t v)
{
    return s.IsRgb() ? (s.bpp == 32 ? v : v & 0x00FFFFFFu) : s.FromColor(CBackBuffer::ToColorRef(v));
}

// Copies the image to pt within the clip. Source rows and columns are counted from the unclipped
// area, so cutting off the left or top edge does not shift the picture.
bool WritePixels(HDC hdc, POINT pt, const CBackBuffer& image)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return false;
    const PIXEL_SURFACE s = dc->Surface();
    if (!s.IsValid())
        return false;
    return ForEachClippedRun(dc, pt, image.Width(), image.Height(), [&](int y, int x0, int x1, const RECT& area) {
        const std::uint32_t* src = image.Row(y - area.top);
        for (int x = x0; x < x1; ++x)
            s.Set(x, y, SurfaceValue(s, src[x - area.left]));
    });
}

bool FillPixels(HDC hdc, const RECT& rc, COLORREF color)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return false;
    const PIXEL_SURFACE s = dc->Surface();
    if (!s.IsValid())
        return false;
    const std::uint32_t v = SurfaceValue(s, CBackBuffer::FromColorRef(color));
    if (s.bpp == 32) {
        // Whole runs at once: a pixel at a time through Set, erasing a
        // control's background into its memory DC cost more than drawing it.
        const std::uint32_t w = s.bOpaque ? (v | 0xFF000000u) : v;
        // Filling through a 32-bit pointer needs aligned addresses. If the first row and the
        // stride are both multiples of the word's alignment, every pixel in every row is aligned
        // too; otherwise each pixel is copied as bytes. Both ways bypass Set, which is why the
        // alpha for an opaque surface was already put into the word.
        const bool bAligned = reinterpret_cast<std::uintptr_t>(s.pRow0) % alignof(std::uint32_t) == 0 &&
                              s.stride % static_cast<std::ptrdiff_t>(alignof(std::uint32_t)) == 0;
        return ForEachClippedRun(dc, POINT{rc.left, rc.top}, rc.right - rc.left, rc.bottom - rc.top,
                                 [&](int y, int x0, int x1, const RECT&) {
                                     BYTE* p = s.Row(y) + static_cast<std::ptrdiff_t>(x0) * 4;
                                     if (bAligned) {
                                         std::fill_n(reinterpret_cast<std::uint32_t*>(p), x1 - x0, w);
                                         return;
                                     }
                                     for (int x = x0; x < x1; ++x, p += 4)
                                         std::memcpy(p, &w, 4);
                                 });
    }
    // Other depths may pack several pixels into a byte or use other word sizes, so they go through
    // Set one pixel at a time.
    return ForEachClippedRun(dc, POINT{rc.left, rc.top}, rc.right - rc.left, rc.bottom - rc.top,
                             [&](int y, int x0, int x1, const RECT&) {
                                 for (int x = x0; x < x1; ++x)
                                     s.Set(x, y, v);
                             });
}

// A pasted picture: a top-down 32-bit DIB section of its pixels.
HBITMAP MakeClipboardBitmap(const CBackBuffer& image)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = image.Width();
    // A negative height makes the DIB top-down, the row order of the back buffer. As rows of
    // 32-bit pixels need no padding, the image can then be copied in one block.
    bmi.bmiHeader.biHeight = -image.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (h && pBits)
        std::memcpy(pBits, image.Bits(), static_cast<size_t>(image.StrideBytes()) * static_cast<size_t>(image.Height()));
    return h;
}

// Reads the whole bitmap at its own size, with alpha forced to 0xFF, so any alpha the bitmap
// stored is not passed on. A handle that is not a bitmap answers false and leaves out untouched.
bool ReadBitmapPixels(HBITMAP bitmap, CBackBuffer& out)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(static_cast<HGDIOBJ>(bitmap), GdiKind::Bitmap);
    if (!bm)
        return false;
    const PIXEL_SURFACE s = bm->Surface();
    out.Resize(bm->m_cx, bm->m_cy);
    for (int y = 0; y < bm->m_cy; ++y)
        for (int x = 0; x < bm->m_cx; ++x)
            out.Row(y)[x] = 0xFF000000u | (s.ToRgb(s.Get(x, y)) & 0x00FFFFFFu);
    return true;
}

// Where LoadIconW's icons came from, so that a window's icon can be given
// to the desktop at every size its icon group holds. Shared icons live as
// long as the program, so entries are never stale.
struct GDI_ICON_ORIGIN {
    HINSTANCE hInstance = nullptr;
    ULONG_PTR id = 0;          // an integer resource name
    std::wstring strName;      // else the name
};

// A function-local static is created on first use, so icons can be loaded while other static
// objects are still being initialised. The map below must be used only while this lock is held.
std::mutex& IconOriginLock()
{
    static std::mutex lock;
    return lock;
}

std::map<HICON, GDI_ICON_ORIGIN>& IconOrigins()
{
    static std::map<HICON, GDI_ICON_ORIGIN> origins;
    return origins;
}

HICON GdiLoadResourceIcon(HINSTANCE hInstance, LPCWSTR name, int cx, int cy)
{
    // Shared as the system shares them: loading one twice answers the same
    // handle, and nobody destroys it.
    HICON icon = static_cast<HICON>(LoadImageW(hInstance, name, IMAGE_ICON, cx, cy, LR_SHARED));
    if (icon) {
        GDI_ICON_ORIGIN origin{hInstance, 0, {}};
        // An integer resource name is a number stored in the pointer and must not be read as text.
        // A real name is copied, so the caller's string need not outlive this call. An empty
        // strName later tells GdiIconImages to use the id.
        if (IS_INTRESOURCE(name))
            origin.id = reinterpret_cast<ULONG_PTR>(name);
        else
            origin.strName = name;
        std::lock_guard<std::mutex> g(IconOriginLock());
        IconOrigins()[icon] = origin;
    }
    return icon;
}

// Turns an icon into ARGB pixels. It refuses an icon whose colour array does not match its
// dimensions, and then leaves image untouched. Without alpha, a colour of 0x00112233 becomes 0
// where the mask is set and 0xFF112233 where it is not; if the mask has the wrong size it is
// ignored and the picture is opaque.
bool GdiIconPicture(HICON icon, BACKEND_ICON_IMAGE& image)
{
    const CGdiIcon* p = GdiIconFromHandle(icon);
    if (!p || p->m_cx <= 0 || p->m_cy <= 0 || p->m_color.size() != static_cast<size_t>(p->m_cx) * p->m_cy)
        return false;
    image.cx = p->m_cx;
    image.cy = p->m_cy;
    image.argb = p->m_color;
    const bool bMask = p->m_mask.size() == image.argb.size();
    for (size_t i = 0; i < image.argb.size(); ++i) {
        // Without alpha the mask says what is transparent.
        if (!p->m_bAlpha)
            image.argb[i] = bMask && p->m_mask[i] ? 0u : (image.argb[i] | 0xFF000000u);
    }
    return true;
}

HCURSOR GdiLoadResourceCursor(HINSTANCE hInstance, LPCWSTR name)
{
    // Shared, as LoadCursorW's are: nobody destroys them.
    return static_cast<HCURSOR>(LoadImageW(hInstance, name, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

// Cursors and icons share a handle type and the CGdiIcon class, so the picture comes from the icon
// path and only the hot spot is added.
bool GdiCursorPicture(HCURSOR cursor, BACKEND_CURSOR_IMAGE& image)
{
    const CGdiIcon* p = GdiIconFromHandle(cursor);
    if (!p || !GdiIconPicture(cursor, image.picture))
        return false;
    image.ptHotSpot = POINT{static_cast<LONG>(p->m_xHotspot), static_cast<LONG>(p->m_yHotspot)};
    return true;
}

// Collects an icon's picture at several sizes. An icon with a known origin is loaded again from
// its resource at each size, while any other icon gives just its present picture. The list may end
// up empty if nothing can be read.
void GdiIconImages(HICON icon, std::vector<BACKEND_ICON_IMAGE>& images)
{
    images.clear();
    GDI_ICON_ORIGIN origin;
    bool bKnown = false;
    {
        // The entry is copied out and the lock released before any image is loaded, so other
        // threads are not held up by resource loading.
        std::lock_guard<std::mutex> g(IconOriginLock());
        auto it = IconOrigins().find(icon);
        if (it != IconOrigins().end()) {
            origin = it->second;
            bKnown = true;
        }
    }
    if (!bKnown) {
        BACKEND_ICON_IMAGE image;
        if (GdiIconPicture(icon, image))
            images.push_back(std::move(image));
        return;
    }
    // This may point into the local copy of origin, which lives until the end of the loop.
    const LPCWSTR name = origin.strName.empty() ? MAKEINTRESOURCEW(origin.id) : origin.strName.c_str();
    for (int size : {16, 24, 32, 48, 64, 128}) {
        BACKEND_ICON_IMAGE image;
        HICON sized = static_cast<HICON>(LoadImageW(origin.hInstance, name, IMAGE_ICON, size, size, LR_SHARED));
        if (sized && GdiIconPicture(sized, image))
            images.push_back(std::move(image));
    }
}

// The window system learns this layer's DC type, brush colours and pixel
// access from the start of the program: pointer stores, nothing that
// touches the display.
[[maybe_unused]] const bool g_hooksInstalled = [] {
    // These calls run during static initialisation, in no fixed order relative to other source
    // files. A setter added here should therefore do no more than store its pointer and must not
    // rely on another file's objects being constructed.
    PlatformSetDeviceContextFactory(&MakeWindowDC);
    PlatformSetBrushColorResolver(&ResolveBrushColor);
    PlatformSetDCPixelAccess(&ReadPixels, &WritePixels);
    PlatformSetDCFill(&FillPixels);
    PlatformSetStandardImageFactory(&GdiStandardImage);
    // LoadIconW's icons, shared as the system shares them: loading one
    // twice answers the same handle, and nobody destroys it.
    PlatformSetResourceIconLoader(&GdiLoadResourceIcon);
    PlatformSetIconImageSource(&GdiIconImages);
    PlatformSetResourceCursorLoader(&GdiLoadResourceCursor, &GdiCursorPicture);
    PlatformSetMenuPainter(GdiMenuPainter());
    PlatformSetMenuBarIconDrawer([](HDC hdc, int x, int y, HICON icon, int cx, int cy) {
        return DrawIconEx(hdc, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL) != FALSE;
    });
    PlatformSetBitmapPixelReader(&ReadBitmapPixels);
    PlatformRegisterGdiProcs();
    PlatformSetClipboardObjectDeleter([](HANDLE object) { return DeleteObject(static_cast<HGDIOBJ>(object)); });
    PlatformSetClipboardBitmapMaker(&MakeClipboardBitmap);
    return true;
}();

} // namespace

CGdiDeviceContext* GdiDC(HDC hdc)
{
    // Every drawing call asks; the class is final, so its exact type is the
    // whole check and the cast's walk of the hierarchy is not needed.
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    return dc && typeid(*dc) == typeid(CGdiDeviceContext) ? static_cast<CGdiDeviceContext*>(dc) : nullptr;
}

// The DC borrows the buffer and does not own it, so the buffer must stay alive until the DC is
// released. The clip is taken in buffer coordinates, because EffectiveClip intersects it without
// applying the origin.
HDC PlatformCreateWindowDC(CBackBuffer* buffer, POINT origin, const CRegion& clip)
{
    auto dc = std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Window);
    dc->m_pBuffer = buffer;
    dc->m_ptOrigin = origin;
    dc->m_rgnClip = clip;
    return PlatformRegisterDC(std::move(dc));
}

// A DC stands for the screen if it is a display DC, or a window DC that has no buffer and belongs
// to no window or to the desktop window. *pptOrigin is written only when the answer is TRUE. If
// the desktop's rectangle starts at (-1920, 0), that is the origin reported for its DC; the other
// cases report (0, 0).
BOOL PlatformIsScreenDC(HDC hdc, POINT* pptOrigin)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    POINT origin{};
    bool screen = dc->m_kind == CGdiDeviceContext::Kind::Display;
    if (dc->m_kind == CGdiDeviceContext::Kind::Window && !dc->m_pBuffer) {
        if (!dc->m_hWnd) {
            screen = true;
        } else if (dc->m_hWnd == GetDesktopWindow()) {
            // The desktop's (0,0) is the virtual screen's corner.
            RECT rc{};
            GetWindowRect(dc->m_hWnd, &rc);
            origin = POINT{rc.left, rc.top};
            screen = true;
        }
    }
    if (screen && pptOrigin)
        *pptOrigin = origin;
    return screen ? TRUE : FALSE;
}

void PlatformReleaseWindowDC(HDC hdc)
{
    if (GdiDC(hdc))
        PlatformDestroyDC(hdc);
}

// A null or foreign hdc gives a DC compatible with the screen. For a printer, the page size and
// DPI are copied, so GetDeviceCaps can answer after the printer DC is gone. The second branch
// passes them on when the model is itself a printer-compatible memory DC. The new DC holds the 1x1
// monochrome bitmap until the caller selects another.
HDC CreateCompatibleDC(HDC hdc)
{
    auto dc = std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Memory);
    if (CGdiDeviceContext* like = GdiDC(hdc)) {
        if (like->m_kind == CGdiDeviceContext::Kind::Printer && like->m_pPage) {
            dc->m_bPrinterCompatible = true;
            dc->m_sizePrinterPage = SIZE{like->m_pPage->m_cx, like->m_pPage->m_cy};
            dc->m_sizePrinterDpi = like->m_sizePrinterDpi;
        } else if (like->m_bPrinterCompatible) {
            dc->m_bPrinterCompatible = true;
            dc->m_sizePrinterPage = like->m_sizePrinterPage;
            dc->m_sizePrinterDpi = like->m_sizePrinterDpi;
        }
    }
    return PlatformRegisterDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    // A print job is ended first, while the DC and its page still exist.
    if (dc->m_kind == CGdiDeviceContext::Kind::Printer)
        EndDoc(hdc);
    return PlatformDestroyDC(hdc) ? TRUE : FALSE;
}

// Pushes a copy of the state and returns the new depth, so the first save answers 1 and 0 means
// failure.
int SaveDC(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return 0;
    DC_STATE saved = dc->m_state;
    // The palette selection lives beside the state; the saved copy holds it.
    const HPALETTE pal = GdiSelectedPalette(hdc);
    // The default palette is stored as null, which RestoreDC reads as a request for the default.
    // The field must be set before AddRefState, so that the references taken match those released
    // later.
    saved.hPalette = pal == static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)) ? nullptr : pal;
    AddRefState(saved);
    dc->m_saved.push_back(std::move(saved));
    return static_cast<int>(dc->m_saved.size());
}

BOOL RestoreDC(HDC hdc, int nSaved)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    const int depth = static_cast<int>(dc->m_saved.size());
    // A negative argument counts back from the top of the stack. With three saved states, -1 means
    // the third, -2 the second, and 2 also the second; 0 or 4 is rejected without changing
    // anything.
    const int target = nSaved < 0 ? depth + nSaved + 1 : nSaved;
    if (target < 1 || target > depth)
        return FALSE;
    // Unwind the states above the one asked for.
    while (static_cast<int>(dc->m_saved.size()) > target) {
        ReleaseState(dc->m_saved.back());
        dc->m_saved.pop_back();
    }
    // The copy takes over the references of the popped entry, so no count is changed here.
    DC_STATE restored = dc->m_saved.back();
    dc->m_saved.pop_back();
    // The current bitmap is unmarked before its reference goes, and the restored one is marked
    // below. If both are the same bitmap, it ends up marked again.
    if (CGdiBitmap* cur = dc->Bitmap())
        cur->m_hdcSelected = nullptr;
    ReleaseState(dc->m_state);
    // The live state does not hold the palette, so its handle and reference are taken out here and
    // the reference is dropped once SelectPalette has run.
    const HPALETTE pal = restored.hPalette;
    restored.hPalette = nullptr;
    dc->m_state = std::move(restored); // the saved copy's references move over
    // Select the saved palette again (the default one when it was, or when
    // it has been deleted meanwhile), then drop the saved copy's hold.
    const HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (!pal || !SelectPalette(hdc, pal, FALSE))
        SelectPalette(hdc, stock, FALSE);
    if (pal)
        GdiRelease(static_cast<CGdiHandleObject*>(static_cast<HGDIOBJ>(pal)));
    if (CGdiBitmap* bm = dc->Bitmap(); bm && !bm->m_bStock)
        bm->m_hdcSelected = hdc;
    // The restored state may bring another application clip and another bitmap size, and the
    // cached region reflects neither.
    dc->InvalidateClip();
    return TRUE;
}

// Brings a memory DC back to how it was created while its handle stays valid, so it can be used
// again. The teardown follows the destructor: palette, bitmap mark, then the references of the
// live and saved states. Other kinds of DC are refused.
BOOL PlatformResetMemoryDC(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || dc->m_kind != CGdiDeviceContext::Kind::Memory)
        return FALSE;
    GdiPaletteForgetDC(hdc);
    if (CGdiBitmap* bm = dc->Bitmap())
        bm->m_hdcSelected = nullptr;
    ReleaseState(dc->m_state);
    for (DC_STATE& s : dc->m_saved)
        ReleaseState(s);
    dc->m_saved.clear();
    // The state must be blanked before the stock objects are selected. ReleaseState left the old
    // handles in place, and SetSlot would otherwise release them a second time.
    dc->m_state = DC_STATE{};
    dc->SelectStockObjects();
    dc->m_nPixelFormat = 0;
    // The window system's part as a memory DC starts it: WM_PRINT may have moved its origin.
    static_cast<CDeviceContext&>(*dc) = CDeviceContext{};
    dc->InvalidateClip();
    return TRUE;
}

namespace {
// The screen's reported colour depth (drawing stays 32-bit either way).
std::atomic<int> g_bitsPerPixel{32};
} // namespace

// Sets the depth that GetDeviceCaps reports for the screen; zero or a negative number goes back to
// 32. The value is atomic, so it can be read from any thread without a lock.
void PlatformSetBitsPerPixel(int bits)
{
    g_bitsPerPixel = bits > 0 ? bits : 32;
}

int PlatformGetBitsPerPixel()
{
    return g_bitsPerPixel;
}

int GetDeviceCaps(HDC hdc, int index)
{
    // Memory DCs answer for the device they are compatible with (the
    // screen, or a printer), not for the bitmap they hold.
    CGdiDeviceContext* dc = GdiDC(hdc);
    // When this is true, dc is not null, and the DPI lambdas below rely on that.
    const bool printer = dc && (dc->m_kind == CGdiDeviceContext::Kind::Printer || dc->m_bPrinterCompatible);
    // The screen reports the display's DPI (X11: Xft.dpi), as fonts and the
    // toolkit's scaling read it here. Asked only for what needs them: every
    // double buffer asks for TECHNOLOGY, and the system's DPI and metrics
    // each take the window system's lock.
    auto dpiX = [&] { return printer ? static_cast<int>(dc->m_sizePrinterDpi.cx) : static_cast<int>(GetDpiForSystem()); };
    auto dpiY = [&] { return printer ? static_cast<int>(dc->m_sizePrinterDpi.cy) : static_cast<int>(GetDpiForSystem()); };
    // A printer DC answers with its page, a memory DC made from one with the size copied at
    // creation, and anything else with the screen. The screen size is kept at 1 or more, so a
    // caller does not divide by zero.
    auto size = [&] {
        if (dc && dc->m_kind == CGdiDeviceContext::Kind::Printer && dc->m_pPage)
            return SIZE{dc->m_pPage->m_cx, dc->m_pPage->m_cy};
        if (dc && dc->m_bPrinterCompatible)
            return dc->m_sizePrinterPage;
        return SIZE{std::max(1, GetSystemMetrics(SM_CXSCREEN)), std::max(1, GetSystemMetrics(SM_CYSCREEN))};
    };
    switch (index) {
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES:
    case DESKTOPHORZRES: return size().cx;
    case VERTRES:
    case DESKTOPVERTRES: return size().cy;
    // Converts pixels to millimetres at 25.4 to the inch, scaled by ten to stay in whole numbers.
    // A width of 1920 at 96 DPI gives 1920 * 254 / 960 = 508.
    case HORZSIZE: return MulDiv(size().cx, 254, dpiX() * 10);
    case VERTSIZE: return MulDiv(size().cy, 254, dpiY() * 10);
    case BITSPIXEL: return printer ? 32 : g_bitsPerPixel.load();
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX: return dpiX();
    case LOGPIXELSY: return dpiY();
    case ASPECTX:
    case ASPECTY: return 36;
    // The length of the diagonal for 36 by 36: the square root of 2592 is about 50.9, rounded to
    // 51.
    case ASPECTXY: return 51;
    case SIZEPALETTE: return 0;
    case COLORRES: return 24;
    case RASTERCAPS: return 0x7E99; // bitblt, stretchblt, dibs, big fonts ... no palette
    // The physical page equals the printable one and the offsets below are 0, so a printer is
    // reported as having no unprintable margin. The screen answers 0.
    case PHYSICALWIDTH: return printer ? size().cx : 0;
    case PHYSICALHEIGHT: return printer ? size().cy : 0;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    case VREFRESH: return 60;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
    case CLIPCAPS: return 1;
    default: return 0;
    }
}

// Finds the object's kind from its handle and lets Select swap it in. For a region the result is
// the region kind as a number, not a handle, so it must not be selected back. A palette finds no
// slot in Select and returns null; its selection is kept apart from these slots.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !h)
        return nullptr;
    // Pens, brushes, fonts and bitmaps are the common case: their table first.
    CGdiHandleObject* o = GdiLookup(h);
    if (!o) {
        // Selecting a region sets the clip (a copy) and returns its kind.
        if (PlatformRegionFromHandle(static_cast<HRGN>(h)))
            return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
        return nullptr;
    }
    // Only memory DCs draw into a selected bitmap; window and printer DCs have their own pixels.
    if (o->m_kind == GdiKind::Bitmap && dc->m_kind != CGdiDeviceContext::Kind::Memory)
        return nullptr;
    return dc->Select(h, o->m_kind);
}

// The palette is asked for separately because the live DC_STATE does not record it; the other
// kinds come straight from their slots. An unknown type answers null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->m_state.hPen;
    case OBJ_BRUSH: return dc->m_state.hBrush;
    case OBJ_FONT: return dc->m_state.hFont;
    case OBJ_BITMAP: return dc->m_state.hBitmap;
    case OBJ_PAL: return GdiSelectedPalette(hdc);
    default: return nullptr;
    }
}

// Regions are kept in a table of their own, so they are tried only after GdiDelete has turned the
// handle down.
BOOL DeleteObject(HGDIOBJ h)
{
    if (!h)
        return FALSE;
    if (GdiDelete(h))
        return TRUE;
    return PlatformDeleteRegionHandle(static_cast<HRGN>(h)) ? TRUE : FALSE;
}

// The handle is looked up among GDI objects, then regions, then DCs. Icons answer 0, since they
// have no object type, and window, display and printer DCs all answer OBJ_DC.
DWORD GetObjectType(HGDIOBJ h)
{
    if (CGdiHandleObject* o = GdiLookup(h)) {
        switch (o->m_kind) {
        case GdiKind::Pen: return static_cast<CGdiPen*>(o)->m_bExt ? OBJ_EXTPEN : OBJ_PEN;
        case GdiKind::Brush: return OBJ_BRUSH;
        case GdiKind::Font: return OBJ_FONT;
        case GdiKind::Bitmap: return OBJ_BITMAP;
        case GdiKind::Palette: return OBJ_PAL;
        case GdiKind::Icon: return 0;
        }
    }
    if (PlatformRegionFromHandle(static_cast<HRGN>(h)))
        return OBJ_REGION;
    if (CGdiDeviceContext* dc = GdiDC(static_cast<HDC>(h)))
        return dc->m_kind == CGdiDeviceContext::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
    return 0;
}

int GetObjectW(HGDIOBJ h, int cb, LPVOID out)
{
    CGdiHandleObject* o = GdiLookup(h);
    if (!o)
        return 0;
    // With a null out, the answer is the number of bytes needed. A buffer too small for the
    // structure gets 0 and nothing is written, and a larger one receives just the structure's
    // size.
    auto give = [&](const void* data, int size) {
        if (!out)
            return size;
        if (cb < size && !(o->m_kind == GdiKind::Bitmap && cb >= static_cast<int>(sizeof(BITMAP))))
            return 0;
        const int n = std::min(cb, size);
        std::memcpy(out, data, static_cast<size_t>(n));
        return n;
    };
    switch (o->m_kind) {
    case GdiKind::Pen: {
        auto* p = static_cast<CGdiPen*>(o);
        LOGPEN lp{p->m_style, POINT{p->m_width, 0}, p->m_color};
        return give(&lp, sizeof(lp));
    }
    case GdiKind::Brush: {
        auto* b = static_cast<CGdiBrush*>(o);
        LOGBRUSH lb{b->m_style, b->m_color, static_cast<ULONG_PTR>(b->m_hatch)};
        return give(&lb, sizeof(lb));
    }
    case GdiKind::Font: {
        auto* f = static_cast<CGdiFont*>(o);
        return give(&f->m_lf, sizeof(f->m_lf));
    }
    case GdiKind::Bitmap: {
        auto* bm = static_cast<CGdiBitmap*>(o);
        DIBSECTION ds{};
        bm->FillBitmapInfo(ds.dsBm);
        // Only a DIB section with room for the full DIBSECTION gets one. Ordinary bitmaps and
        // smaller requests receive the leading BITMAP, so the returned size tells the caller which
        // it was.
        if (!bm->m_bDib || cb < static_cast<int>(sizeof(DIBSECTION)))
            return give(&ds.dsBm, sizeof(BITMAP));
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = bm->m_cx;
        // The sign of the height carries the row order: negative for top-down, positive for
        // bottom-up.
        ds.dsBmih.biHeight = bm->m_bTopDown ? -bm->m_cy : bm->m_cy;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(bm->m_bpp);
        // BI_RGB at 16 bits means the 5-5-5 layout, whose green mask is 0x03E0. A 5-6-5 bitmap has
        // 0x07E0 there, so it is reported as BI_BITFIELDS and the masks filled in below become
        // necessary to read it.
        ds.dsBmih.biCompression = bm->m_bBitFields || (bm->m_bpp == 16 && bm->m_masks[1] != 0x03E0) ? BI_BITFIELDS : BI_RGB;
        if (bm->m_bpp == 16 || bm->m_bBitFields) {
            const bool plain = bm->m_masks[0] == 0;
            ds.dsBitfields[0] = plain ? 0x00FF0000u : bm->m_masks[0];
            ds.dsBitfields[1] = plain ? 0x0000FF00u : bm->m_masks[1];
            ds.dsBitfields[2] = plain ? 0x000000FFu : bm->m_masks[2];
        }
        ds.dsBmih.biSizeImage = static_cast<DWORD>(bm->ImageSize());
        ds.dsBmih.biClrUsed = static_cast<DWORD>(bm->m_colors.size());
        return give(&ds, sizeof(ds));
    }
    case GdiKind::Palette: {
        // A palette answers its entry count.
        const WORD n = static_cast<WORD>(GetPaletteEntries(static_cast<HPALETTE>(h), 0, 0, nullptr));
        return give(&n, sizeof(n));
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- state

namespace {

// Shared body of the simple setters: access picks the field, the new value replaces it and the old
// one is returned. The value is stored unchecked, so a setter with a limited range has to test it
// before calling.
template <class T, class F>
T Swap(HDC hdc, T fail, F&& access, T value)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return fail;
    T& slot = access(dc->m_state);
    T old = slot;
    slot = value;
    return old;
}

template <class T, class F>
T Read(HDC hdc, T fail, F&& access)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    return dc ? access(dc->m_state) : fail;
}

} // namespace

// Failure is CLR_INVALID rather than 0, because 0 is black and could well be the previous colour.
// The other colour setters follow the same rule.
COLORREF SetTextColor(HDC hdc, COLORREF c) { return Swap<COLORREF>(hdc, CLR_INVALID, [](DC_STATE& s) -> COLORREF& { return s.textColor; }, c); }
COLORREF GetTextColor(HDC hdc) { return Read<COLORREF>(hdc, CLR_INVALID, [](DC_STATE& s) { return s.textColor; }); }
COLORREF SetBkColor(HDC hdc, COLORREF c) { return Swap<COLORREF>(hdc, CLR_INVALID, [](DC_STATE& s) -> COLORREF& { return s.bkColor; }, c); }
COLORREF GetBkColor(HDC hdc) { return Read<COLORREF>(hdc, CLR_INVALID, [](DC_STATE& s) { return s.bkColor; }); }
// Both valid modes are non-zero, so 0 can stand for failure. A wrong mode is refused before the
// state is touched.
int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Swap<int>(hdc, 0, [](DC_STATE& s) -> int& { return s.bkMode; }, mode);
}
int GetBkMode(HDC hdc) { return Read<int>(hdc, 0, [](DC_STATE& s) { return s.bkMode; }); }
int SetROP2(HDC hdc, int rop2)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return Swap<int>(hdc, 0, [](DC_STATE& s) -> int& { return s.rop2; }, rop2);
}
int GetROP2(HDC hdc) { return Read<int>(hdc, 0, [](DC_STATE& s) { return s.rop2; }); }
UINT SetTextAlign(HDC hdc, UINT a) { return Swap<UINT>(hdc, GDI_ERROR, [](DC_STATE& s) -> UINT& { return s.textAlign; }, a); }
UINT GetTextAlign(HDC hdc) { return Read<UINT>(hdc, GDI_ERROR, [](DC_STATE& s) { return s.textAlign; }); }
int SetPolyFillMode(HDC hdc, int m) { return Swap<int>(hdc, 0, [](DC_STATE& s) -> int& { return s.polyFillMode; }, m); }
int GetPolyFillMode(HDC hdc) { return Read<int>(hdc, 0, [](DC_STATE& s) { return s.polyFillMode; }); }
int SetStretchBltMode(HDC hdc, int m) { return Swap<int>(hdc, 0, [](DC_STATE& s) -> int& { return s.stretchMode; }, m); }
int GetStretchBltMode(HDC hdc) { return Read<int>(hdc, 0, [](DC_STATE& s) { return s.stretchMode; }); }
int SetArcDirection(HDC hdc, int d)
{
    if (d != AD_CLOCKWISE && d != AD_COUNTERCLOCKWISE)
        return 0;
    return Swap<int>(hdc, 0, [](DC_STATE& s) -> int& { return s.arcDirection; }, d);
}
int GetArcDirection(HDC hdc) { return Read<int>(hdc, 0, [](DC_STATE& s) { return s.arcDirection; }); }
COLORREF SetDCBrushColor(HDC hdc, COLORREF c) { return Swap<COLORREF>(hdc, CLR_INVALID, [](DC_STATE& s) -> COLORREF& { return s.dcBrushColor; }, c); }
COLORREF SetDCPenColor(HDC hdc, COLORREF c) { return Swap<COLORREF>(hdc, CLR_INVALID, [](DC_STATE& s) -> COLORREF& { return s.dcPenColor; }, c); }
DWORD SetLayout(HDC hdc, DWORD l) { return Swap<DWORD>(hdc, GDI_ERROR, [](DC_STATE& s) -> DWORD& { return s.layout; }, l); }
DWORD GetLayout(HDC hdc) { return Read<DWORD>(hdc, GDI_ERROR, [](DC_STATE& s) { return s.layout; }); }
// The failure value is the lowest int, because 0 and small negative spacings are possible previous
// settings.
int SetTextCharacterExtra(HDC hdc, int e) { return Swap<int>(hdc, static_cast<int>(0x80000000u), [](DC_STATE& s) -> int& { return s.charExtra; }, e); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->m_state.brushOrg;
    dc->m_state.brushOrg = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !pt)
        return FALSE;
    *pt = dc->m_state.brushOrg;
    return TRUE;
}

// ---------------------------------------------------------------- coordinates

int SetMapMode(HDC hdc, int mode)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = dc->m_state.mapMode;
    dc->m_state.mapMode = mode;
    // MM_TEXT returns the extents to 1:1. Entering an extent mode from a mode without extents also
    // starts at 1:1, while changing between isotropic and anisotropic keeps what the program has
    // set. The fixed modes leave the extents alone, because ScaleX and ScaleY use the DPI instead.
    if (mode == MM_TEXT) {
        dc->m_state.windowExt = dc->m_state.viewportExt = SIZE{1, 1};
    } else if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) {
        if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC)
            dc->m_state.windowExt = dc->m_state.viewportExt = SIZE{1, 1};
    }
    return old;
}

int GetMapMode(HDC hdc) { return Read<int>(hdc, 0, [](DC_STATE& s) { return s.mapMode; }); }

namespace {

// Shared body for setting or shifting the window and viewport origins; the member pointer chooses
// the field. The old value is handed out before the change. Shifts are added in the field's own
// units, logical for the window origin and device for the viewport origin.
BOOL SetPointField(HDC hdc, POINT DC_STATE::*field, int x, int y, LPPOINT old, bool offset)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    POINT& p = dc->m_state.*field;
    if (old)
        *old = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL GetPointField(HDC hdc, POINT DC_STATE::*field, LPPOINT out)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->m_state.*field;
    return TRUE;
}

// Isotropic mode keeps one unit as wide as it is high: the viewport extent
// shrinks on the axis that would stretch more.
void AdjustIsotropic(DC_STATE& s)
{
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0)
        return;
    // For a window of 100x100 and a viewport of 300x200 the scales are 3 and 2, so the viewport
    // width shrinks to 2 * 100 = 200. The comparison uses absolute scales, and copysign puts the
    // sign back, so an axis that runs backwards keeps its direction.
    const double sx = std::fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
    const double sy = std::fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
    if (sx > sy)
        s.viewportExt.cx = static_cast<LONG>(std::lround(std::copysign(sy * std::abs(s.windowExt.cx), s.viewportExt.cx)));
    else if (sy > sx)
        s.viewportExt.cy = static_cast<LONG>(std::lround(std::copysign(sx * std::abs(s.windowExt.cy), s.viewportExt.cy)));
}

} // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SetPointField(hdc, &DC_STATE::windowOrg, x, y, old, false); }
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SetPointField(hdc, &DC_STATE::windowOrg, x, y, old, true); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt) { return GetPointField(hdc, &DC_STATE::windowOrg, pt); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SetPointField(hdc, &DC_STATE::viewportOrg, x, y, old, false); }
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SetPointField(hdc, &DC_STATE::viewportOrg, x, y, old, true); }
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt) { return GetPointField(hdc, &DC_STATE::viewportOrg, pt); }

// The old extent is reported even when the mode ignores the new one. In those modes the call
// answers TRUE without storing anything.
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->m_state.windowExt;
    if (dc->m_state.mapMode != MM_ISOTROPIC && dc->m_state.mapMode != MM_ANISOTROPIC)
        return TRUE; // fixed modes ignore extents
    // A zero window extent would leave the scale without a meaning, as ScaleX and ScaleY divide by
    // it.
    if (cx == 0 || cy == 0)
        return FALSE;
    dc->m_state.windowExt = SIZE{cx, cy};
    AdjustIsotropic(dc->m_state);
    return TRUE;
}

// In isotropic mode the order of calls matters, because each one may shrink the viewport. From
// MM_TEXT, a window of 100x50 and then a viewport of 300x200 gives 300x150. Setting the viewport
// first cuts it to 200x200, and the window call then makes it 200x100. Set the window extent first
// to use the full viewport.
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->m_state.viewportExt;
    if (dc->m_state.mapMode != MM_ISOTROPIC && dc->m_state.mapMode != MM_ANISOTROPIC)
        return TRUE;
    if (cx == 0 || cy == 0)
        return FALSE;
    dc->m_state.viewportExt = SIZE{cx, cy};
    AdjustIsotropic(dc->m_state);
    return TRUE;
}

BOOL GetWindowExtEx(HDC hdc, LPSIZE size)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !size)
        return FALSE;
    *size = dc->m_state.windowExt;
    return TRUE;
}

BOOL GetViewportExtEx(HDC hdc, LPSIZE size)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !size)
        return FALSE;
    *size = dc->m_state.viewportExt;
    return TRUE;
}

// Converts the points in place. A null array is accepted when count is not positive, and the call
// then succeeds without doing anything. The results are relative to the DC, without DeviceOrigin.
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || (!pts && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        pts[i] = dc->ToDevicePoint(pts[i].x, pts[i].y);
    return TRUE;
}

// Converts in place and rounds to whole logical units, so a round trip can lose precision: with a
// scale of 2, device x = 5 becomes 2.5 and is stored as 3.
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || (!pts && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        double x, y;
        dc->ToLogical(pts[i].x, pts[i].y, x, y);
        pts[i] = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    }
    return TRUE;
}

// Only the mode changes. A world matrix set earlier stays in the state while GM_COMPATIBLE ignores
// it, and takes effect again on the return to GM_ADVANCED.
int SetGraphicsMode(HDC hdc, int mode)
{
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED)
        return 0;
    return Swap<int>(hdc, 0, [](DC_STATE& s) -> int& { return s.graphicsMode; }, mode);
}
int GetGraphicsMode(HDC hdc) { return Read<int>(hdc, 0, [](DC_STATE& s) { return s.graphicsMode; }); }

// Needs GM_ADVANCED to be set first. The matrix is stored unchecked, so it may have no inverse, a
// case ToLogical handles.
BOOL SetWorldTransform(HDC hdc, const XFORM* xf)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !xf || dc->m_state.graphicsMode != GM_ADVANCED)
        return FALSE;
    dc->m_state.world = *xf;
    return TRUE;
}

BOOL GetWorldTransform(HDC hdc, XFORM* xf)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !xf)
        return FALSE;
    *xf = dc->m_state.world;
    return TRUE;
}

// MWT_IDENTITY does not look at xf; the two multiply modes need it, and an unknown mode fails
// without touching the matrix.
BOOL ModifyWorldTransform(HDC hdc, const XFORM* xf, DWORD mode)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || dc->m_state.graphicsMode != GM_ADVANCED)
        return FALSE;
    XFORM& w = dc->m_state.world;
    if (mode == MWT_IDENTITY) {
        w = XFORM{1, 0, 0, 1, 0, 0};
        return TRUE;
    }
    if (!xf)
        return FALSE;
    auto mul = [](const XFORM& a, const XFORM& b) { // a then b
        return XFORM{a.eM11 * b.eM11 + a.eM12 * b.eM21, a.eM11 * b.eM12 + a.eM12 * b.eM22, a.eM21 * b.eM11 + a.eM22 * b.eM21,
                     a.eM21 * b.eM12 + a.eM22 * b.eM22, a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy};
    };
    // Left multiplication applies xf before the present matrix, right multiplication after it. If
    // the matrix doubles and xf shifts x by 10, then x = 1 becomes (1 + 10) * 2 = 22 with the left
    // form and 1 * 2 + 10 = 12 with the right one. The product is built as a new value, so w can
    // be both operand and target.
    if (mode == MWT_LEFTMULTIPLY)
        w = mul(*xf, w);
    else if (mode == MWT_RIGHTMULTIPLY)
        w = mul(w, *xf);
    else
        return FALSE;
    return TRUE;
}
