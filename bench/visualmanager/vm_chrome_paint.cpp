// Chrome painting: the 1920 x 1080 chrome sheet (1,500 toolbar buttons, 500
// menu items with 200 labels, 1,500 grid cells, 300 check boxes and radios,
// 60 labelled tabs, 20 progress panes with percent text) painted into a
// memory DC through the default manager and through the Office XP theme,
// beside the same fills, frames, glyphs and text drawn straight with Cairo
// and Pango; then the live GDI objects after 1,000 sheets against after the
// first. A benchmark, not a test: it prints times and counts.
//   vm_chrome_paint [runs] [png-prefix]
#include "VizoThemeSheet.h"

#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"

#include "Bitmap.h"
#include "DC.h"
#include "LumbrResources_toolkit.h"
#include "WinGdi.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using vizo_sheet::PieceKind;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// This thread's processor time: on a loaded machine the wall clock also
// counts the time others had the processor.
double CpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Rgb(cairo_t* cr, COLORREF c) { cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0); }

void Fill(cairo_t* cr, const CRect& r, COLORREF c)
{
    Rgb(cr, c);
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_fill(cr);
}

void Frame(cairo_t* cr, const CRect& r, COLORREF c)
{
    Rgb(cr, c);
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
    cairo_stroke(cr);
}

// The reference: what the XP look draws for each piece, straight.
struct CairoReference {
    cairo_surface_t* glyph = nullptr;
    PangoFontDescription* font = nullptr;

    CairoReference()
    {
        glyph = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 9, 9);
        cairo_t* g = cairo_create(glyph);
        cairo_set_source_rgb(g, 0, 0, 0);
        cairo_move_to(g, 1, 2);
        cairo_line_to(g, 8, 2);
        cairo_line_to(g, 4.5, 7);
        cairo_fill(g);
        cairo_destroy(g);
        font = pango_font_description_from_string("Liberation Sans");
        pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    }
    ~CairoReference()
    {
        cairo_surface_destroy(glyph);
        pango_font_description_free(font);
    }

    void Paint(cairo_surface_t* surface)
    {
        const COLORREF hi = RGB(178, 216, 244), border = RGB(0, 120, 215), bar = RGB(242, 242, 242), menu = RGB(252, 252, 252);
        cairo_t* cr = cairo_create(surface);
        cairo_set_line_width(cr, 1);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        char text[32];
        auto show = [&](const CRect& r, COLORREF c) {
            pango_layout_set_text(layout, text, -1);
            Rgb(cr, c);
            cairo_move_to(cr, r.left + 4, r.top + 1);
            pango_cairo_show_layout(cr, layout);
        };
        Fill(cr, CRect(0, 0, vizo_sheet::kChromeWidth, vizo_sheet::kChromeHeight), bar);
        for (const vizo_sheet::Piece& p : vizo_sheet::ChromePieces()) {
            const CRect& r = p.rect;
            switch (p.kind) {
            case PieceKind::ToolbarButton:
                if (p.state) {
                    Fill(cr, CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), hi);
                    Frame(cr, r, border);
                }
                cairo_set_source_surface(cr, glyph, r.left + 7, r.top + 6);
                cairo_paint(cr);
                break;
            case PieceKind::CheckBox:
            case PieceKind::RadioButton:
                Fill(cr, r, RGB(255, 255, 255));
                Frame(cr, r, RGB(51, 51, 51));
                if (p.state & 3) {
                    cairo_set_source_surface(cr, glyph, r.left + 3, r.top + 3);
                    cairo_paint(cr);
                }
                break;
            case PieceKind::Tab:
                Fill(cr, r, p.state ? menu : bar);
                Frame(cr, r, RGB(160, 160, 160));
                std::snprintf(text, sizeof text, "Tab %d", p.index + 1);
                show(r, 0);
                break;
            case PieceKind::GridCell:
                Fill(cr, r, p.state == 2 ? hi : p.state ? menu : bar);
                std::snprintf(text, sizeof text, "%d", p.index);
                show(r, 0);
                break;
            case PieceKind::ProgressPane: {
                Fill(cr, CRect(r.left, r.top, r.left + r.Width() * p.state / 100, r.bottom), RGB(0, 120, 215));
                std::snprintf(text, sizeof text, "%d%%", p.state);
                show(r, 0);
                break;
            }
            case PieceKind::MenuFrame:
                Fill(cr, r, menu);
                Frame(cr, r, RGB(132, 132, 132));
                break;
            case PieceKind::MenuLabel:
                Fill(cr, r, bar);
                std::snprintf(text, sizeof text, "Section %d", p.index);
                show(r, 0);
                break;
            case PieceKind::MenuItem:
                if (p.state & 1) {
                    Fill(cr, r, hi);
                    Frame(cr, r, border);
                }
                if (p.state & 2) {
                    cairo_set_source_surface(cr, glyph, r.left + 3, r.top + 3);
                    cairo_paint(cr);
                }
                std::snprintf(text, sizeof text, "Item %d", p.index);
                show(CRect(r.left + 20, r.top, r.right, r.bottom), 0);
                break;
            }
        }
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
};

DWORD LiveGdiObjects() { return ::GetGuiResources(nullptr, GR_GDIOBJECTS); }

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const char* pngPrefix = argc > 2 ? argv[2] : nullptr;
    LumbrResources_toolkit();
    VIZOToolkitStartUp();

    const int cx = vizo_sheet::kChromeWidth, cy = vizo_sheet::kChromeHeight;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP hBmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &bits);
    HGDIOBJ hOld = dc.SelectObject(hBmp);
    vizo_sheet::CThemeSheet sheet;

    struct Look {
        const char* name;
        CRuntimeClass* rtc;
        double ms = 0;
        double cpu = 0;
    };
    Look looks[] = {{"default", RUNTIME_CLASS(CVizoVisualManager)}, {"XP", RUNTIME_CLASS(CVizoVisualManagerXP)}};
    for (Look& look : looks) {
        CVizoVisualManager::SetActiveClass(look.rtc);
        std::vector<double> times, cpu;
        sheet.PaintChrome(&dc); // warm: glyph lists, fonts
        for (int i = 0; i < runs; i++) {
            const auto t0 = Clock::now();
            const double c0 = CpuMs();
            dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBtnFace);
            sheet.PaintChrome(&dc);
            times.push_back(Ms(t0, Clock::now()));
            cpu.push_back(CpuMs() - c0);
        }
        look.ms = Median(times);
        look.cpu = Median(cpu);
        if (pngPrefix) {
            cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(bits), CAIRO_FORMAT_RGB24, cx, cy, cx * 4);
            cairo_surface_write_to_png(s, (std::string(pngPrefix) + look.name + ".png").c_str());
            cairo_surface_destroy(s);
        }
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    CairoReference reference;
    std::vector<double> cairoTimes, cairoCpu;
    reference.Paint(surface);
    for (int i = 0; i < runs; i++) {
        const auto t0 = Clock::now();
        const double c0 = CpuMs();
        reference.Paint(surface);
        cairoTimes.push_back(Ms(t0, Clock::now()));
        cairoCpu.push_back(CpuMs() - c0);
    }
    if (pngPrefix)
        cairo_surface_write_to_png(surface, (std::string(pngPrefix) + "cairo.png").c_str());
    cairo_surface_destroy(surface);
    const double ref = Median(cairoTimes), refCpu = Median(cairoCpu);

    // Live GDI objects: after the first XP sheet and after 1,000.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    sheet.PaintChrome(&dc);
    const DWORD first = LiveGdiObjects();
    for (int i = 1; i < 1000; i++)
        sheet.PaintChrome(&dc);
    const DWORD after = LiveGdiObjects();

    // Each kind of piece alone, per look: where the time goes.
    const char* kinds[] = {"toolbar buttons", "check boxes", "radio buttons", "tabs", "grid cells", "progress panes",
                           "menu frames", "menu labels", "menu items"};
    std::printf("  by kind (ms)        default       XP\n");
    for (int k = 0; k < 9; k++) {
        double ms[2];
        for (int l = 0; l < 2; l++) {
            CVizoVisualManager::SetActiveClass(looks[l].rtc);
            std::vector<double> t;
            for (int i = 0; i < std::max(3, runs / 3); i++) {
                const auto t0 = Clock::now();
                sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), 1u << k);
                t.push_back(Ms(t0, Clock::now()));
            }
            ms[l] = Median(t);
        }
        std::printf("  %-16s %9.2f %9.2f\n", kinds[k], ms[0], ms[1]);
    }

    std::printf("vm_chrome_paint: %d runs, %dx%d sheet, %zu pieces\n", runs, cx, cy, vizo_sheet::ChromePieces().size());
    std::printf("  (wall clock; processor time of this thread in brackets)\n");
    std::printf("  default manager   %7.2f ms (%.2f)\n", looks[0].ms, looks[0].cpu);
    std::printf("  Office XP         %7.2f ms (%.2f)  target <= 10 ms %s\n", looks[1].ms, looks[1].cpu,
                looks[1].ms <= 10 ? "met" : "MISSED");
    std::printf("  Cairo/Pango       %7.2f ms (%.2f)  XP ratio %.2fx (%.2fx), target <= 1.5x %s\n", ref, refCpu,
                looks[1].ms / ref, looks[1].cpu / refCpu, looks[1].ms <= 1.5 * ref ? "met" : "MISSED");
    std::printf("  live GDI objects  %lu after the first sheet, %lu after 1,000 %s\n", static_cast<unsigned long>(first),
                static_cast<unsigned long>(after), first == after ? "(stable)" : "(GROWING)");

    dc.SelectObject(hOld);
    ::DeleteObject(hBmp);
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
