// The standard icons and cursors (IDI_* / IDC_* ids), drawn here with Cairo
// on a 32-unit grid and scaled to the size asked for. The window system asks
// for them through the factory installed below; each id, kind and size is
// made once and shared (DestroyIcon leaves it alone). The factory is
// installed with the DC factory, so it is linked wherever drawing is.

#include "GdiBitmap.h"
#include "GdiIcon.h"

#include "DeviceContext.h"
#include "WinUser.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The shell's icons share the cache under ids no LoadIcon can ask for
// (the standard ones are 32512 and up).
constexpr UINT kShellIconBase = 0x7E00;
constexpr UINT kShellIconEnd = kShellIconBase + GDI_SHELL_ICON_LAST + 1;

void SetRgb(cairo_t* cr, std::uint32_t rgb)
{
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// ---------------------------------------------------------------- icon shapes

void Disc(cairo_t* cr, std::uint32_t fill, std::uint32_t edge)
{
    cairo_arc(cr, 16, 16, 14.5, 0, 2 * kPi);
    SetRgb(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetRgb(cr, edge);
    cairo_stroke(cr);
}

void Dot(cairo_t* cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

void Bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A question mark centred on (cx, cy), `s` units per unit of a 16-high glyph.
void QuestionMark(cairo_t* cr, double cx, double cy, double s)
{
    cairo_set_line_width(cr, 3.2 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 3.5 * s, 4 * s, -kPi, 0.35 * kPi);
    cairo_line_to(cr, cx, cy + 2.5 * s);
    cairo_stroke(cr);
    Dot(cr, cx, cy + 7 * s, 2 * s);
}

// The shell's file icons (GdiShellImage): a page with a folded corner, a
// text page with lines, a folder closed and open.
void DrawPage(cairo_t* cr)
{
    cairo_move_to(cr, 6.5, 2.5);
    cairo_line_to(cr, 19.5, 2.5);
    cairo_line_to(cr, 26.5, 9.5);
    cairo_line_to(cr, 26.5, 29.5);
    cairo_line_to(cr, 6.5, 29.5);
    cairo_close_path(cr);
    SetRgb(cr, 0xFFFFFF);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, 0x606060);
    cairo_stroke(cr);
    cairo_move_to(cr, 19.5, 2.5);
    cairo_line_to(cr, 19.5, 9.5);
    cairo_line_to(cr, 26.5, 9.5);
    SetRgb(cr, 0xD8D8D8);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x606060);
    cairo_stroke(cr);
}

void DrawFolder(cairo_t* cr, bool bOpen)
{
    // The back with its tab.
    cairo_move_to(cr, 2.5, 6.5);
    cairo_line_to(cr, 11.5, 6.5);
    cairo_line_to(cr, 14.5, 9.5);
    cairo_line_to(cr, 29.5, 9.5);
    cairo_line_to(cr, 29.5, 26.5);
    cairo_line_to(cr, 2.5, 26.5);
    cairo_close_path(cr);
    SetRgb(cr, 0xD9A520);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetRgb(cr, 0x8A6410);
    cairo_stroke(cr);
    // The front: flat when closed, tilted when open.
    if (bOpen) {
        cairo_move_to(cr, 7.5, 13.5);
        cairo_line_to(cr, 31.5, 13.5);
        cairo_line_to(cr, 27.5, 26.5);
        cairo_line_to(cr, 2.5, 26.5);
    } else {
        cairo_move_to(cr, 2.5, 12.5);
        cairo_line_to(cr, 29.5, 12.5);
        cairo_line_to(cr, 29.5, 26.5);
        cairo_line_to(cr, 2.5, 26.5);
    }
    cairo_close_path(cr);
    SetRgb(cr, 0xF5C842);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x8A6410);
    cairo_stroke(cr);
}

// The printer icons: a grey printer with a sheet; a network printer stands
// on a green cable, a fax carries a handset, the default one a check mark.
void DrawPrinterShape(cairo_t* cr, bool bFax, bool bNetwork, bool bDefault)
{
    cairo_set_line_width(cr, 1);
    // The sheet coming out of the top.
    cairo_rectangle(cr, 9.5, 3.5, 13, 10);
    SetRgb(cr, 0xFFFFFF);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x707070);
    cairo_stroke(cr);
    // The body.
    cairo_rectangle(cr, 3.5, 11.5, 25, 12);
    SetRgb(cr, bFax ? 0xB8C8D8 : 0xC8C8C8);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x505050);
    cairo_stroke(cr);
    cairo_rectangle(cr, 7.5, 18.5, 17, 3);
    SetRgb(cr, 0x404040);
    cairo_fill(cr);
    if (bFax) {
        // The handset across the top of the body.
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 4, 11);
        cairo_curve_to(cr, 8, 7, 24, 7, 28, 11);
        SetRgb(cr, 0x303A50);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1);
    }
    if (bNetwork) {
        cairo_rectangle(cr, 15, 24, 2, 4);
        cairo_rectangle(cr, 6, 27, 20, 2);
        SetRgb(cr, 0x2E8B2E);
        cairo_fill(cr);
    }
    if (bDefault) {
        cairo_arc(cr, 25, 25, 6, 0, 2 * kPi);
        SetRgb(cr, 0x2A7A2A);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 22, 25);
        cairo_line_to(cr, 24.5, 27.5);
        cairo_line_to(cr, 28.5, 22.5);
        SetRgb(cr, 0xFFFFFF);
        cairo_stroke(cr);
    }
}

void DrawShellShape(cairo_t* cr, UINT id)
{
    if (id >= kShellIconBase + GDI_SHELL_PRINTER && id < kShellIconEnd) {
        const UINT k = id - kShellIconBase - GDI_SHELL_PRINTER;
        DrawPrinterShape(cr, (k & 4) != 0, (k & 2) != 0, (k & 1) != 0);
        return;
    }
    switch (id) {
    case kShellIconBase + GDI_SHELL_FILE:
        DrawPage(cr);
        break;
    case kShellIconBase + GDI_SHELL_TEXT:
        DrawPage(cr);
        SetRgb(cr, 0x4060A0);
        cairo_set_line_width(cr, 1.5);
        for (double y : {13.0, 17.0, 21.0, 25.0}) {
            cairo_move_to(cr, 10, y);
            cairo_line_to(cr, y == 25.0 ? 17 : 23, y);
        }
        cairo_stroke(cr);
        break;
    case kShellIconBase + GDI_SHELL_FOLDER:
        DrawFolder(cr, false);
        break;
    case kShellIconBase + GDI_SHELL_FOLDER_OPEN:
        DrawFolder(cr, true);
        break;
    default:
        break;
    }
}

void DrawIconShape(cairo_t* cr, UINT id)
{
    switch (id) {
    case 32512: // application: a plain window
        cairo_rectangle(cr, 2.5, 4.5, 27, 23);
        SetRgb(cr, 0xFFFFFF);
        cairo_fill_preserve(cr);
        SetRgb(cr, 0x404040);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, 3, 5, 26, 5);
        SetRgb(cr, 0x2060C0);
        cairo_fill(cr);
        break;
    case 32513: // error: white cross on a red disc
        Disc(cr, 0xD02020, 0x801010);
        SetRgb(cr, 0xFFFFFF);
        Bar(cr, 10, 10, 22, 22, 3.5);
        Bar(cr, 22, 10, 10, 22, 3.5);
        break;
    case 32514: // question: white '?' on a blue disc
        Disc(cr, 0x2F6FD0, 0x184080);
        SetRgb(cr, 0xFFFFFF);
        QuestionMark(cr, 16, 15, 1);
        break;
    case 32515: // warning: black '!' on a yellow triangle
        cairo_move_to(cr, 16, 2);
        cairo_line_to(cr, 30.5, 28.5);
        cairo_line_to(cr, 1.5, 28.5);
        cairo_close_path(cr);
        SetRgb(cr, 0xF8D020);
        cairo_fill_preserve(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 1.5);
        SetRgb(cr, 0x806000);
        cairo_stroke(cr);
        SetRgb(cr, 0x000000);
        Bar(cr, 16, 11, 16, 19.5, 3.2);
        Dot(cr, 16, 24.5, 1.9);
        break;
    case 32516: // information: white 'i' on a blue disc
        Disc(cr, 0x2F6FD0, 0x184080);
        SetRgb(cr, 0xFFFFFF);
        Dot(cr, 16, 9, 2.2);
        Bar(cr, 16, 14, 16, 23.5, 3.5);
        break;
    case 32517: // the system: a window of four panes
        cairo_rectangle(cr, 3, 3, 26, 26);
        SetRgb(cr, 0x305080);
        cairo_fill(cr);
        SetRgb(cr, 0xA0C8F0);
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, 6 + (i % 2) * 11, 6 + (i / 2) * 11, 9, 9);
            cairo_fill(cr);
        }
        break;
    case 32518: // shield: quartered blue and gold
        cairo_move_to(cr, 16, 2);
        cairo_line_to(cr, 28, 6);
        cairo_curve_to(cr, 28, 18, 23, 26, 16, 30);
        cairo_curve_to(cr, 9, 26, 4, 18, 4, 6);
        cairo_close_path(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        SetRgb(cr, 0x2F6FD0);
        cairo_fill(cr);
        SetRgb(cr, 0xF0C020);
        cairo_rectangle(cr, 16, 0, 16, 16);
        cairo_rectangle(cr, 0, 16, 16, 16);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    default:
        DrawShellShape(cr, id);
        break;
    }
}

// ---------------------------------------------------------------- cursor shapes

// Cursors are white shapes with a black rim: the outline is stroked first,
// then the fill covers its inner half, so overlapping parts merge.
void OutlinedFill(cairo_t* cr, std::uint32_t fill = 0xFFFFFF, std::uint32_t edge = 0x000000)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, edge);
    cairo_stroke_preserve(cr);
    SetRgb(cr, fill);
    cairo_fill(cr);
}

void ArrowPath(cairo_t* cr, double x, double y, double s)
{
    static const double pts[][2] = {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {9.5, 19}, {6.5, 12}, {12, 12}};
    cairo_new_sub_path(cr);
    for (const auto& p : pts)
        cairo_line_to(cr, x + p[0] * s, y + p[1] * s);
    cairo_close_path(cr);
}

// A double-headed arrow through (cx, cy) at `angle`, half length `h`.
void DoubleArrowPath(cairo_t* cr, double cx, double cy, double angle, double h)
{
    static const double pts[][2] = {{-1, 0}, {-0.5, -5}, {-0.5, -1.5}, {0.5, -1.5}, {0.5, -5}, {1, 0}, {0.5, 5}, {0.5, 1.5}, {-0.5, 1.5}, {-0.5, 5}};
    cairo_new_sub_path(cr);
    const double c = std::cos(angle), s = std::sin(angle);
    for (const auto& p : pts) {
        // x runs along the arrow: the heads are 5 units long at either end.
        const double along = p[0] < 0 ? (p[0] == -1 ? -h : -h + 5) : (p[0] == 1 ? h : h - 5);
        cairo_line_to(cr, cx + along * c - p[1] * s, cy + along * s + p[1] * c);
    }
    cairo_close_path(cr);
}

void Hourglass(cairo_t* cr, double cx, double cy, double s)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 6 * s, cy - 9 * s);
    cairo_line_to(cr, cx + 6 * s, cy - 9 * s);
    cairo_line_to(cr, cx + 1 * s, cy);
    cairo_line_to(cr, cx + 6 * s, cy + 9 * s);
    cairo_line_to(cr, cx - 6 * s, cy + 9 * s);
    cairo_line_to(cr, cx - 1 * s, cy);
    cairo_close_path(cr);
    OutlinedFill(cr, 0xFFFFFF);
    // Sand in the lower bulb.
    cairo_move_to(cr, cx, cy + 3 * s);
    cairo_line_to(cr, cx + 4 * s, cy + 8 * s);
    cairo_line_to(cr, cx - 4 * s, cy + 8 * s);
    cairo_close_path(cr);
    SetRgb(cr, 0x2F6FD0);
    cairo_fill(cr);
}

struct CURSOR_SHAPE {
    UINT id;
    int xHot, yHot; // on the 32-unit grid
};

constexpr CURSOR_SHAPE kCursors[] = {
    {32512, 1, 1},   {32513, 16, 16}, {32514, 16, 16}, {32515, 16, 16}, {32516, 16, 2},
    {32640, 16, 16}, {32641, 16, 16}, {32642, 16, 16}, {32643, 16, 16}, {32644, 16, 16},
    {32645, 16, 16}, {32646, 16, 16}, {32648, 16, 16}, {32649, 11, 2},  {32650, 1, 1},
    {32651, 1, 1},
};

void DrawCursorShape(cairo_t* cr, UINT id)
{
    switch (id) {
    case 32512: // arrow
        ArrowPath(cr, 1, 1, 1);
        OutlinedFill(cr);
        break;
    case 32513: // I-beam
        cairo_set_line_width(cr, 4);
        SetRgb(cr, 0xFFFFFF);
        cairo_move_to(cr, 12, 7);
        cairo_line_to(cr, 20, 7);
        cairo_move_to(cr, 16, 7);
        cairo_line_to(cr, 16, 25);
        cairo_move_to(cr, 12, 25);
        cairo_line_to(cr, 20, 25);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetRgb(cr, 0x000000);
        cairo_stroke(cr);
        break;
    case 32514: // wait
        Hourglass(cr, 16, 16, 1.3);
        break;
    case 32515: // cross
        cairo_set_line_width(cr, 3);
        SetRgb(cr, 0xFFFFFF);
        cairo_move_to(cr, 16, 5);
        cairo_line_to(cr, 16, 27);
        cairo_move_to(cr, 5, 16);
        cairo_line_to(cr, 27, 16);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetRgb(cr, 0x000000);
        cairo_stroke(cr);
        break;
    case 32516: // up arrow
        cairo_move_to(cr, 16, 2);
        cairo_line_to(cr, 24, 12);
        cairo_line_to(cr, 19, 12);
        cairo_line_to(cr, 19, 28);
        cairo_line_to(cr, 13, 28);
        cairo_line_to(cr, 13, 12);
        cairo_line_to(cr, 8, 12);
        cairo_close_path(cr);
        OutlinedFill(cr);
        break;
    case 32640: // size (all directions)
    case 32646:
        DoubleArrowPath(cr, 16, 16, 0, 13);
        DoubleArrowPath(cr, 16, 16, kPi / 2, 13);
        OutlinedFill(cr);
        break;
    case 32641: // icon: an empty square
        cairo_rectangle(cr, 8, 8, 16, 16);
        OutlinedFill(cr);
        break;
    case 32642: // north-west to south-east
        DoubleArrowPath(cr, 16, 16, kPi / 4, 12);
        OutlinedFill(cr);
        break;
    case 32643: // north-east to south-west
        DoubleArrowPath(cr, 16, 16, -kPi / 4, 12);
        OutlinedFill(cr);
        break;
    case 32644: // west to east
        DoubleArrowPath(cr, 16, 16, 0, 13);
        OutlinedFill(cr);
        break;
    case 32645: // north to south
        DoubleArrowPath(cr, 16, 16, kPi / 2, 13);
        OutlinedFill(cr);
        break;
    case 32648: // no: red ring with a slash
        cairo_set_line_width(cr, 4);
        SetRgb(cr, 0xD02020);
        cairo_arc(cr, 16, 16, 10, 0, 2 * kPi);
        cairo_stroke(cr);
        Bar(cr, 9, 9, 23, 23, 4);
        break;
    case 32649: // hand: a raised finger over a palm
        cairo_new_path(cr);
        cairo_move_to(cr, 8.5, 4);
        cairo_arc(cr, 11, 4, 2.5, -kPi, 0);
        cairo_line_to(cr, 13.5, 14);
        cairo_line_to(cr, 21, 14);
        cairo_arc(cr, 21, 17, 3, -kPi / 2, 0);
        cairo_line_to(cr, 24, 24);
        cairo_line_to(cr, 20, 29);
        cairo_line_to(cr, 11, 29);
        cairo_line_to(cr, 5, 21);
        cairo_line_to(cr, 6, 18);
        cairo_line_to(cr, 8.5, 20);
        cairo_close_path(cr);
        OutlinedFill(cr);
        break;
    case 32650: // application starting: arrow and a small hourglass
        ArrowPath(cr, 1, 1, 1);
        OutlinedFill(cr);
        Hourglass(cr, 22, 22, 0.7);
        break;
    case 32651: // help: arrow and a question mark
        ArrowPath(cr, 1, 1, 1);
        OutlinedFill(cr);
        SetRgb(cr, 0x000000);
        QuestionMark(cr, 22, 12, 0.8);
        break;
    default:
        break;
    }
}

bool IsStandardIcon(UINT id)
{
    return id >= 32512 && id <= 32518;
}

const CURSOR_SHAPE* FindCursor(UINT id)
{
    for (const CURSOR_SHAPE& c : kCursors)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Renders the shape at (cx, cy) and makes an icon of it through
// CreateIconIndirect: straight-alpha colour, mask set where nothing was drawn.
HICON MakeImage(UINT id, bool bIcon, int cx, int cy)
{
    const CURSOR_SHAPE* cursor = bIcon ? nullptr : FindCursor(id);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, cx / 32.0, cy / 32.0);
    // Cursors stay crisp black and white; icons are smoothed into their alpha.
    if (!bIcon)
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (bIcon)
        DrawIconShape(cr, id);
    else
        DrawCursorShape(cr, id);
    cairo_destroy(cr);
    cairo_surface_flush(surf);

    std::vector<std::uint32_t> color(static_cast<size_t>(cx) * cy);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < cy; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < cx; ++x) {
            // Cairo keeps premultiplied colour; icons keep it straight.
            const std::uint32_t v = row[x], a = v >> 24;
            std::uint32_t out = 0;
            if (a != 0) {
                out = a << 24;
                for (int k = 0; k < 3; ++k)
                    out |= std::min<std::uint32_t>(255, (((v >> (8 * k)) & 0xFF) * 255 + a / 2) / a) << (8 * k);
            }
            color[static_cast<size_t>(y) * cx + x] = out;
        }
    }
    cairo_surface_destroy(surf);

    ICONINFO info{};
    info.fIcon = bIcon ? TRUE : FALSE;
    if (cursor) {
        info.xHotspot = static_cast<DWORD>(cursor->xHot * cx / 32);
        info.yHotspot = static_cast<DWORD>(cursor->yHot * cy / 32);
    }
    info.hbmColor = CreateBitmap(cx, cy, 1, 32, color.data());
    info.hbmMask = CreateBitmap(cx, cy, 1, 1, nullptr);
    if (auto* mask = GdiLookupAs<CGdiBitmap>(info.hbmMask, GdiKind::Bitmap)) {
        const PIXEL_SURFACE ms = mask->Surface();
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                ms.Set(x, y, (color[static_cast<size_t>(y) * cx + x] >> 24) == 0 ? 1 : 0);
    }
    HICON icon = info.hbmColor && info.hbmMask ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (CGdiIcon* gi = GdiIconFromHandle(icon))
        gi->m_bStock = true; // shared: DestroyIcon leaves it
    return icon;
}

std::mutex& CacheLock()
{
    static std::mutex m;
    return m;
}

using ImageKey = std::tuple<UINT, bool, int, int>;

std::map<ImageKey, HICON>& Cache()
{
    static std::map<ImageKey, HICON> images;
    return images;
}

} // namespace

HICON GdiStandardImage(UINT id, bool bIcon, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256)
        return nullptr;
    if (bIcon ? !IsStandardIcon(id) : !FindCursor(id))
        return nullptr;
    std::lock_guard<std::mutex> g(CacheLock());
    HICON& slot = Cache()[ImageKey{id, bIcon, cx, cy}];
    if (!slot)
        slot = MakeImage(id, bIcon, cx, cy);
    return slot;
}

HICON GdiShellImage(GDI_SHELL_ICON kind, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256 || kind < GDI_SHELL_FILE || kind > GDI_SHELL_ICON_LAST)
        return nullptr;
    const UINT id = kShellIconBase + static_cast<UINT>(kind);
    std::lock_guard<std::mutex> g(CacheLock());
    HICON& slot = Cache()[ImageKey{id, true, cx, cy}];
    if (!slot)
        slot = MakeImage(id, true, cx, cy);
    return slot;
}

bool GdiStandardImageId(HICON icon, UINT* id, bool* bIcon)
{
    std::lock_guard<std::mutex> g(CacheLock());
    for (const auto& [key, h] : Cache())
        if (h == icon && icon && (std::get<0>(key) < kShellIconBase || std::get<0>(key) >= kShellIconEnd)) { // shell icons are copied as pixels
            *id = std::get<0>(key);
            *bIcon = std::get<1>(key);
            return true;
        }
    return false;
}
