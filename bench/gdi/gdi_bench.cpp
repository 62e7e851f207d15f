// Times one frame of typical toolkit painting on a 1920x1080 32-bit back
// buffer: small filled rectangles, one-pixel lines, text runs, bitmap and
// icon blits, and an AlphaBlend of a full-screen premultiplied layer.
// The same frame is drawn a second time the fastest plain way with Cairo
// and Pango, the yardstick the drawing layer is measured against.
// A benchmark, not a test: it asserts nothing. `gdi_bench [frames]`.
#include "WinGdi.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kRects = 3000, kLines = 2000, kTexts = 1000, kBlits = 500, kIcons = 500;

// The values double as indices into the time stamps: phase p runs from t[p] to t[p + 1], and
// PhaseCount marks the end of the last phase. A new phase needs a name in the same position below
// and a stamp in both RAW_FRAME::Draw and the loop in main.
enum Phase { Rects, Lines, Texts, Blits, Icons, Alpha, PhaseCount };
const char* const kPhaseNames[PhaseCount] = {"rectangles", "lines", "text runs", "bitmap blits", "icons", "alpha layer"};

// Returns a 32-bit bitmap with every pixel set to fill, or null if it cannot be created. The
// caller owns it and frees it with DeleteObject.
HBITMAP CreateDib32(int cx, int cy, std::uint32_t fill)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the rows run top-down, so the first pixel in memory is the top-left
    // one.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap and goes away with it, so bits is never freed
    // separately.
    HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (hbm)
        std::fill_n(static_cast<std::uint32_t*>(bits), static_cast<std::size_t>(cx) * cy, fill);
    return hbm;
}

// A 16x16 icon with a round alpha shape, as image lists hand them out.
HICON CreateBenchIcon()
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 16;
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Squared distance from (8, 8) picks the colour. In column 8, row 2 gives 36 and is
            // opaque, row 1 gives 49 and is half transparent, row 0 gives 64 and is clear. The
            // colours here are not premultiplied, unlike those in RAW_FRAME.
            const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            px[y * 16 + x] = d < 49 ? 0xFF2060C0u : d < 64 ? 0x80103060u : 0u;
        }
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    // The icon gets its own copies of both bitmaps, which is why they can be deleted right after.
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Positions step by primes so the shapes spread over the whole buffer.
int X(int i, int margin) { return (i * 37) % (kWidth - margin); }
// The margin is the room a shape needs, so results run from 0 to kHeight - margin - 1 and the
// shape stays inside the buffer. Y(21, 16) is 1113 % 1064 = 49.
int Y(int i, int margin) { return (i * 53) % (kHeight - margin); }

using TIMES = std::vector<double>[PhaseCount + 1];

// Turns one frame's stamps into a duration for each phase, with the whole frame in the extra last
// slot. Taking the array by reference fixes its length at compile time.
void Record(TIMES& times, const std::chrono::steady_clock::time_point (&t)[PhaseCount + 1])
{
    for (int p = 0; p < PhaseCount; ++p)
        times[p].push_back(Ms(t[p], t[p + 1]));
    times[PhaseCount].push_back(Ms(t[0], t[PhaseCount]));
}

// Cairo's counterpart of CreateDib32. The fill must already be premultiplied, as this format
// expects, and the caller owns the surface.
cairo_surface_t* CairoImage(int cx, int cy, std::uint32_t fill)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    // The stride comes in bytes and may be wider than the image, so rows are stepped by it and not
    // by cx.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < cy; ++y)
        std::fill_n(px + static_cast<std::ptrdiff_t>(y) * stride, cx, fill);
    // The pixels were written without Cairo's knowledge, so it has to be told before it next uses
    // the surface.
    cairo_surface_mark_dirty(s);
    return s;
}

// The same frame drawn straight with Cairo and Pango, as a fast program
// without the drawing layer would: one context on an ARGB surface, no
// anti-aliasing for shapes, all rectangles in one fill and all lines in one
// stroke, and the text run rendered once to an A8 mask that Cairo composites
// at each place.
struct RAW_FRAME {
    cairo_surface_t* target = CairoImage(kWidth, kHeight, 0xFFF0F0F0u);
    cairo_surface_t* layer = CairoImage(kWidth, kHeight, 0x40402010u);
    cairo_surface_t* tile = CairoImage(16, 16, 0xFF8040C0u);
    cairo_surface_t* icon = nullptr;
    cairo_surface_t* run = nullptr; // the text run's coverage
    int runX = 0, runY = 0;         // its top-left from the layout's origin
    // Members are initialised in the order they are declared, so target has to stay above this
    // line.
    cairo_t* cr = cairo_create(target);

    RAW_FRAME()
    {
        icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
        auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(icon));
        const int stride = cairo_image_surface_get_stride(icon) / 4;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
                // The half-transparent ring is the GDI icon's 0x80103060 with each colour scaled
                // by 128/255: 0x10, 0x30 and 0x60 become 0x08, 0x18 and 0x30.
                px[y * stride + x] = d < 49 ? 0xFF2060C0u : d < 64 ? 0x80081830u : 0u; // premultiplied
            }
        cairo_surface_mark_dirty(icon);
        // Affects shapes drawn with this context. The text gets its own smoothing from the font
        // options below.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);

        // The run, laid out with the default font set and drawn once.
        PangoLayout* text = pango_cairo_create_layout(cr);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(pango_layout_get_context(text), options);
        cairo_font_options_destroy(options);
        PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
        // An absolute size is in device units and not points, so this is 12 pixels, in line with
        // the lfHeight of -12 in main.
        pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
        pango_layout_set_font_description(text, font);
        pango_font_description_free(font);
        pango_layout_set_text(text, "Subscriber list", -1);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(text, &ink, &logical);
        runX = ink.x;
        runY = ink.y;
        // An A8 surface holds coverage only; the colour comes from the context's source when the
        // mask is drawn. The lower bound of 1 keeps the size valid if the layout leaves no ink.
        run = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, ink.width), std::max(1, ink.height));
        cairo_t* rc = cairo_create(run);
        // Shifts the layout so its ink starts at (0, 0) of the small surface. With ink at (1, 3)
        // the origin goes to (-1, -3), and Draw adds runX = 1 and runY = 3 back.
        cairo_move_to(rc, -ink.x, -ink.y);
        pango_cairo_show_layout(rc, text);
        cairo_destroy(rc);
        cairo_surface_flush(run);
        g_object_unref(text);
    }
    // The struct owns its context and all five surfaces through plain pointers, so it must not be
    // copied.
    ~RAW_FRAME()
    {
        cairo_destroy(cr);
        for (cairo_surface_t* s : {target, layer, tile, icon, run})
            cairo_surface_destroy(s);
    }

    // Draws the phases in the order of Phase, using the same positions and sizes as the loop in
    // main, and stamps the start of each. The context is kept between frames, so each phase sets
    // the source it needs.
    void Draw(std::chrono::steady_clock::time_point (&t)[PhaseCount + 1])
    {
        t[Rects] = std::chrono::steady_clock::now();
        cairo_set_source_rgb(cr, 200 / 255.0, 100 / 255.0, 50 / 255.0);
        for (int i = 0; i < kRects; ++i)
            cairo_rectangle(cr, X(i, 20), Y(i, 16), 20, 16);
        // Filling also clears the path, so the lines start from an empty one. Overlapping
        // rectangles all run the same way round and so stay filled under the default winding rule.
        cairo_fill(cr);
        t[Lines] = std::chrono::steady_clock::now();
        cairo_set_source_rgb(cr, 20 / 255.0, 40 / 255.0, 160 / 255.0);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < kLines; ++i) {
            // The half pixel puts the line through pixel centres. The drop is at most 6 * 3 = 18,
            // within the margin of 20 given to Y.
            cairo_move_to(cr, X(i, 40) + 0.5, Y(i, 20) + 0.5);
            cairo_line_to(cr, X(i, 40) + 40 + 0.5, Y(i, 20) + (i % 7) * 3 + 0.5);
        }
        cairo_stroke(cr);
        t[Texts] = std::chrono::steady_clock::now();
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int i = 0; i < kTexts; ++i)
            cairo_mask_surface(cr, run, X(i, 120) + runX, Y(i, 20) + runY);
        t[Blits] = std::chrono::steady_clock::now();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE); // a copy, as SRCCOPY
        for (int i = 0; i < kBlits; ++i) {
            cairo_set_source_surface(cr, tile, X(i, 16), Y(i, 16));
            cairo_rectangle(cr, X(i, 16), Y(i, 16), 16, 16);
            cairo_fill(cr);
        }
        // Back to blending, which the icons' soft edges and the translucent layer depend on.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        t[Icons] = std::chrono::steady_clock::now();
        for (int i = 0; i < kIcons; ++i) {
            // Starting at index kBlits gives the icons the next 500 positions in the sequence
            // after those of the tiles.
            cairo_set_source_surface(cr, icon, X(i + kBlits, 16), Y(i + kBlits, 16));
            cairo_rectangle(cr, X(i + kBlits, 16), Y(i + kBlits, 16), 16, 16);
            cairo_fill(cr);
        }
        t[Alpha] = std::chrono::steady_clock::now();
        cairo_set_source_surface(cr, layer, 0, 0);
        cairo_paint(cr);
        // Comes before the last stamp so that any pending drawing counts towards the alpha phase.
        cairo_surface_flush(target);
        t[PhaseCount] = std::chrono::steady_clock::now();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Without an argument 20 frames are counted. Text that is not a number reads as 0 and is
    // raised to 1, so the statistics below always have a sample.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    HBITMAP target = CreateDib32(kWidth, kHeight, 0x00F0F0F0);
    HDC dc = CreateCompatibleDC(nullptr);
    // The previous object is kept for each context, so it can be put back before the bitmap is
    // deleted.
    HGDIOBJ oldTarget = SelectObject(dc, target);
    HBITMAP layer = CreateDib32(kWidth, kHeight, 0x40402010); // premultiplied, a quarter opaque
    HDC layerDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldLayer = SelectObject(layerDc, layer);
    HBITMAP tile = CreateDib32(16, 16, 0xFF8040C0);
    HDC tileDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldTile = SelectObject(tileDc, tile);
    HICON icon = CreateBenchIcon();
    if (!target || !layer || !tile || !icon) {
        std::fprintf(stderr, "gdi_bench: cannot create the bitmaps\n");
        return 1;
    }

    LOGFONTW lf{};
    // A negative height asks for a character height of 12 pixels, not a cell height.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    wcscpy(lf.lfFaceName, L"Segoe UI");
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Leaves the background between the letters untouched, as the Cairo mask does.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(20, 40, 160));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Full constant alpha with AC_SRC_ALPHA leaves the blending to each pixel's own alpha, which
    // requires premultiplied colours. Red 64 at alpha 64 over 240 gives 64 + 240 * 191 / 255,
    // about 244.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

    TIMES times, raw;
    RAW_FRAME cairoFrame;
    for (int frame = 0; frame <= frames; ++frame) { // frame 0 warms the caches and is not counted
        std::chrono::steady_clock::time_point t[PhaseCount + 1];
        t[Rects] = std::chrono::steady_clock::now();
        for (int i = 0; i < kRects; ++i) {
            // The right and bottom edges are exclusive, so this covers 20 by 16 pixels like the
            // Cairo rectangle.
            RECT rc{X(i, 20), Y(i, 16), X(i, 20) + 20, Y(i, 16) + 16};
            FillRect(dc, &rc, brush);
        }
        t[Lines] = std::chrono::steady_clock::now();
        for (int i = 0; i < kLines; ++i) {
            MoveToEx(dc, X(i, 40), Y(i, 20), nullptr);
            LineTo(dc, X(i, 40) + 40, Y(i, 20) + (i % 7) * 3);
        }
        t[Texts] = std::chrono::steady_clock::now();
        // The count of 15 is the length of the text and has to change with it.
        for (int i = 0; i < kTexts; ++i)
            TextOutW(dc, X(i, 120), Y(i, 20), L"Subscriber list", 15);
        t[Blits] = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlits; ++i)
            BitBlt(dc, X(i, 16), Y(i, 16), 16, 16, tileDc, 0, 0, SRCCOPY);
        t[Icons] = std::chrono::steady_clock::now();
        for (int i = 0; i < kIcons; ++i)
            DrawIconEx(dc, X(i + kBlits, 16), Y(i + kBlits, 16), icon, 16, 16, 0, nullptr, DI_NORMAL);
        t[Alpha] = std::chrono::steady_clock::now();
        AlphaBlend(dc, 0, 0, kWidth, kHeight, layerDc, 0, 0, kWidth, kHeight, blend);
        t[PhaseCount] = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point tr[PhaseCount + 1];
        // Drawn in the same round as the GDI frame, so a change in machine load tends to touch
        // both.
        cairoFrame.Draw(tr);
        if (frame == 0)
            continue;
        Record(times, t);
        Record(raw, tr);
    }

    std::printf("gdi_bench: %dx%d, %d frames of %d rectangles, %d lines, %d text runs, %d blits, %d icons, 1 alpha layer\n", kWidth,
                kHeight, frames, kRects, kLines, kTexts, kBlits, kIcons);
    // Best times say most on a busy machine; the ratios compare like with like.
    std::printf("  %-14s %9s %9s %9s | %9s %9s | %7s %7s\n", "phase", "median", "best", "worst", "raw med", "raw best", "x med",
                "x best");
    // Goes one past the phases on purpose, as the last slot holds the whole frame.
    for (int p = 0; p <= PhaseCount; ++p) {
        std::vector<double>& v = times[p];
        std::vector<double>& r = raw[p];
        // After sorting, the front is the best time, the back the worst and the middle the median.
        // With 20 frames the index is 10, the upper of the two middle values.
        std::sort(v.begin(), v.end());
        std::sort(r.begin(), r.end());
        const double mv = v[v.size() / 2], mr = r[r.size() / 2];
        // The ratios are GDI time over Cairo time, so 12 ms against 4 ms prints 3.00x. A zero
        // divisor prints 0.00x.
        std::printf("  %-14s %6.2f ms %6.2f ms %6.2f ms | %6.2f ms %6.2f ms | %6.2fx %6.2fx\n", p < PhaseCount ? kPhaseNames[p] : "frame", mv,
                    v.front(), v.back(), mr, r.front(), mr > 0 ? mv / mr : 0.0, r.front() > 0 ? v.front() / r.front() : 0.0);
    }
    // Needs the sorting done in the loop above, since it reads the middle element directly.
    const double median = times[PhaseCount][times[PhaseCount].size() / 2];
    std::printf("  target 16 ms per frame: %s\n", median < 16.0 ? "met" : "MISSED");

    // Everything is deselected first, because a GDI object should not be deleted while a context
    // still has it selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldTarget);
    SelectObject(layerDc, oldLayer);
    SelectObject(tileDc, oldTile);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
    DestroyIcon(icon);
    DeleteDC(tileDc);
    DeleteDC(layerDc);
    DeleteDC(dc);
    DeleteObject(tile);
    DeleteObject(layer);
    DeleteObject(target);
    return 0;
}
