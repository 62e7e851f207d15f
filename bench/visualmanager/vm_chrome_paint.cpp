// Chrome painting: the 1920 x 1080 chrome sheet (1,500 toolbar buttons, 500
// menu items with 200 labels, 1,500 grid cells under 60 header items, 300
// check boxes and radios, 60 labelled tabs, 20 progress panes with percent
// text, a dock area over the whole frame, 40 pane captions, 20 pane tab
// strips, 60 auto-hide buttons, 30 task-pane groups, and the main window's
// caption band with its buttons and eight ribbon tabs over the category area
// and 12 panels of four large buttons) painted into a memory DC through the
// default manager, the Office XP theme and the themes built on it (Office
// 2003, VS2005, VS2008, VS2010; VS2012 Light, Dark and Blue, VS2019 Blue,
// Office 2013 White and the application's four looks, each switched to as
// the look switch does it; Scenic 1 and 2; and the Windows visual-styles look, look 0), beside the same fills, frames, glyphs and text
// drawn straight with Cairo and Pango; VS2010's banded dock area alone,
// copied from its kept bands and rendered afresh; then
// the ribbon's first paint after a switch against a warm one; Scenic 1's
// and the Office 2007, 2010 and Carbon looks' nine-grid image pieces beside
// the same frames blitted by Cairo from the decoded PNGs; the live GDI
// objects (and the image looks' bitmap cache entries) after 1,000 sheets
// against after the first, per look. The image looks (Office 2007 Blue,
// 2010 Silver, Carbon) paint a frame's non-client area (caption, borders,
// status-bar strip) with every sheet, and so does XP beside them.
// A benchmark, not a test: it prints times and counts.
//   vm_chrome_paint [runs] [png-prefix]
//   vm_chrome_paint --kind "menu items" [runs]   one kind of piece alone
//   vm_chrome_paint --warm-ribbon Scenic1 [runs] the ribbon's first and warm
//                                                paint alone, and warm without
//                                                the kept shadows
//   vm_chrome_paint --smoke      each path once: two sheets per look (the
//                                first after the switch, a warm one), two
//                                for the objects
#include "VizoThemeSheet.h"

#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoThemes.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerVS2005.h"
#include "VizoVisualManagerVS2008.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoVisualManagerScenic.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManager2010.h"
#include "VizoStatusBar.h"
#include "BenchQuantile.h"
#include "VizoWinXPVisualManager.h"
#include "VizoVisualThemes.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"

#include "Bitmap.h"
#include "DC.h"
#include "LumbrResources_toolkit.h"
#include "WinGdi.h"
#include "Resources.h"
#include "VizoControlRenderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

double P95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 95 / 100)];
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
            case PieceKind::DockArea:
                Fill(cr, r, RGB(46, 64, 94));
                break;
            case PieceKind::PaneCaption:
                Fill(cr, r, p.state ? RGB(255, 236, 181) : RGB(77, 96, 130));
                std::snprintf(text, sizeof text, "Pane %d", p.index + 1);
                show(r, 0);
                break;
            case PieceKind::TabStrip:
                Fill(cr, r, bar);
                for (int i = 0; i < 4; i++) {
                    const CRect t(r.left + 2 + i * 46, r.top, r.left + 2 + (i + 1) * 46, r.bottom - 1);
                    Fill(cr, t, i == p.state ? menu : bar);
                    Frame(cr, t, RGB(160, 160, 160));
                    std::snprintf(text, sizeof text, "Pane %d", i + 1);
                    show(t, 0);
                }
                break;
            case PieceKind::AutoHideButton:
                Fill(cr, r, p.state & 1 ? hi : bar);
                Frame(cr, r, RGB(160, 160, 160));
                if (!(p.state & 2)) {
                    std::snprintf(text, sizeof text, "Hidden %d", p.index + 1);
                    show(r, 0);
                }
                break;
            case PieceKind::TasksGroup:
                Fill(cr, r, p.state & 2 ? RGB(33, 93, 198) : RGB(214, 223, 247));
                std::snprintf(text, sizeof text, "Group %d", p.index + 1);
                show(r, 0);
                break;
            case PieceKind::CaptionBand:
                Fill(cr, r, RGB(43, 87, 154));
                std::snprintf(text, sizeof text, "Lumbr");
                show(CRect(r.left + 900, r.top + 6, r.right, r.bottom), RGB(255, 255, 255));
                for (int i = 0; i < 3; i++) {
                    const CRect b(r.right - (3 - i) * 45, r.top, r.right - (2 - i) * 45, r.top + 30);
                    if (i == 2 && p.state)
                        Fill(cr, b, RGB(232, 17, 35));
                    cairo_set_source_surface(cr, glyph, b.left + 18, b.top + 10);
                    cairo_paint(cr);
                }
                for (int i = 0; i < 8; i++) {
                    const CRect t(r.left + 4 + i * 72, r.top + 30, r.left + 4 + (i + 1) * 72, r.bottom);
                    if (i == 1)
                        Fill(cr, t, bar);
                    std::snprintf(text, sizeof text, "Tab %d", i + 1);
                    show(t, i == 1 ? 0 : RGB(255, 255, 255));
                }
                break;
            case PieceKind::RibbonCategory:
                Fill(cr, r, bar);
                Frame(cr, r, RGB(212, 212, 212));
                break;
            case PieceKind::RibbonPanel: {
                Frame(cr, r, RGB(212, 212, 212));
                std::snprintf(text, sizeof text, "Panel %d", p.index + 1);
                show(CRect(r.left, r.bottom - 18, r.right, r.bottom), 0);
                const int cxButton = (r.Width() - 6) / 4;
                for (int i = 0; i < 4; i++) {
                    const CRect b(r.left + 3 + i * cxButton, r.top + 3, r.left + 1 + (i + 1) * cxButton, r.bottom - 20);
                    if ((p.state + i) % 5 != 0)
                        Fill(cr, b, hi);
                    std::snprintf(text, sizeof text, "Button");
                    show(b, 0);
                }
                break;
            }
            case PieceKind::GridHeader:
                Fill(cr, r, menu);
                Frame(cr, r, RGB(171, 171, 171));
                std::snprintf(text, sizeof text, "C%d", p.index + 1);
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

// The look's manager made active: a theme class as it is, or a workspace
// look as the look switch makes it (its style, then its manager).
struct Look {
    const char* name;
    CRuntimeClass* rtc;
    int nLook = -1;
    int scenicStyle = 0; // the Scenic look's style (1 images, 2 flat)
    bool bImage = false; // an image look: the sheet plus a frame's non-client area
    double ms = 0;
    double cpu = 0;
    double p95 = 0;
    double ncCpu = 0; // of which the frame's non-client area (processor time)
    DWORD gdiFirst = 0, gdiAfter = 0;
    int cacheFirst = -1, cacheAfter = -1;

    void Activate() const
    {
        if (nLook < 0) {
            CVizoVisualManager::SetActiveClass(rtc);
            if (auto* p = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive()))
                p->SetStyle(scenicStyle);
            return;
        }
        CVizoVisualThemes::ApplyThemeStyle(nLook);
        CVizoVisualManager::SetActiveClass(CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(nLook)));
    }
};


// Scenic 1's nine-grid image pieces: each drawn through its renderer, and
// the same frame cut from the PNG decoded by Cairo and blitted in nine
// pieces (corners as they are, sides and centre stretched, nearest pixel).
struct NineGridPiece {
    CVizoControlRenderer* renderer;
    cairo_surface_t* png = nullptr;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* at = static_cast<std::pair<const BYTE*, size_t>*>(closure);
    if (length > at->second)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, at->first, length);
    at->first += length;
    at->second -= length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* DecodePng(LPCTSTR name)
{
    const RESOURCE_BYTES bytes = PlatformLoadResourceBytes(PlatformFindResourceHandle(name, L"PNG"), name, L"PNG");
    if (!bytes.pData)
        return nullptr;
    std::pair<const BYTE*, size_t> at{bytes.pData, bytes.nSize};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadBytes, &at);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

void CairoNineGrid(cairo_t* cr, cairo_surface_t* png, const CVizoControlRendererParams& p, const CRect& to)
{
    const CRect& img = p.m_rectImage;
    const CRect& c = p.m_rectCorners;
    const int sx[4] = {img.left, img.left + c.left, img.right - c.right, img.right};
    const int sy[4] = {img.top, img.top + c.top, img.bottom - c.bottom, img.bottom};
    const int dx[4] = {to.left, to.left + c.left, to.right - c.right, to.right};
    const int dy[4] = {to.top, to.top + c.top, to.bottom - c.bottom, to.bottom};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const int sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j], dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, static_cast<double>(dw) / sw, static_cast<double>(dh) / sh);
            cairo_set_source_surface(cr, png, -sx[i], -sy[j]);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
}

// Where the image pieces go: a grid of sizes from a small button to a panel.
std::vector<CRect> ImagePieceRects(int cx, int cy)
{
    std::vector<CRect> rects;
    const SIZE sizes[] = {{22, 22}, {60, 24}, {140, 24}, {48, 66}, {180, 92}, {300, 120}};
    int x = 0, y = 0, row = 0;
    for (int i = 0; i < 240; i++) {
        const SIZE sz = sizes[i % 6];
        if (x + sz.cx > cx) {
            x = 0;
            y += row + 2;
            row = 0;
        }
        if (y + sz.cy > cy)
            break;
        rects.emplace_back(x, y, x + sz.cx, y + sz.cy);
        x += sz.cx + 2;
        row = std::max(row, static_cast<int>(sz.cy));
    }
    return rects;
}

// The entries of an image look's bitmap caches; -1 for other looks.
int CacheEntries()
{
    auto* p = DYNAMIC_DOWNCAST(CVizoVisualManager2007, CVizoVisualManager::GetActive());
    if (p == nullptr)
        return -1;
    int n = 0;
    for (const CVizoBitmapCache* c : {&p->m_cacheRibbonContextPanelBack_T, &p->m_cacheRibbonContextPanelBack_B,
                                      &p->m_cacheRibbonCategoryBack, &p->m_cacheRibbonPanelBack_T, &p->m_cacheRibbonPanelBack_B,
                                      &p->m_cacheRibbonBtnDefault, &p->m_cacheRibbonBtnGroup_S, &p->m_cacheRibbonBtnGroup_F,
                                      &p->m_cacheRibbonBtnGroup_M, &p->m_cacheRibbonBtnGroup_L})
        n += c->GetCount();
    for (int i = 0; i < 2; i++)
        n += p->m_cacheRibbonBtnGroupMenu_F[i].GetCount() + p->m_cacheRibbonBtnGroupMenu_M[i].GetCount() +
             p->m_cacheRibbonBtnGroupMenu_L[i].GetCount();
    for (const CVizoVisualManager2007::XRibbonContextCategory& c : p->m_ctrlRibbonContextCategory)
        n += c.m_cacheBack.GetCount() + c.m_cacheBtnDefault.GetCount();
    if (auto* p10 = DYNAMIC_DOWNCAST(CVizoVisualManager2010, p)) {
        n += p10->m_cacheRibbonPanelBack.GetCount();
        for (const auto& extra : p10->m_ContextCategoryExtra)
            n += extra.m_cachePanel.GetCount();
    }
    return n;
}

// A main frame with a status bar: its non-client area is what the image
// looks paint themselves.
struct NcFrame {
    CFrameWnd* frame = new CFrameWnd; // deletes itself with its window
    CVizoStatusBar status;            // a bar does not
    CObList buttons;
    NcFrame()
    {
        frame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW, CRect(0, 0, vizo_sheet::kChromeWidth, vizo_sheet::kChromeHeight));
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        CRect client;
        frame->GetClientRect(client);
        status.CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, client.bottom - 22, client.right, client.bottom),
                            frame, 0xE801);
    }
    ~NcFrame() { frame->DestroyWindow(); }
    void Paint() { CVizoVisualManager::GetActive()->OnDrawFrameNonClientArea(frame, buttons, CRect()); }
};

} // namespace

int main(int argc, char** argv)
{
    bool bSmoke = false;
    const char* pszKind = nullptr;
    const char* pszWarmRibbon = nullptr;
    std::vector<const char*> args;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            bSmoke = true;
        else if (std::strcmp(argv[i], "--kind") == 0 && i + 1 < argc)
            pszKind = argv[++i];
        else if (std::strcmp(argv[i], "--warm-ribbon") == 0 && i + 1 < argc)
            pszWarmRibbon = argv[++i];
        else
            args.push_back(argv[i]);
    }
    // The smoke run only keeps every path working, once each: under the
    // sanitizers each sheet costs about a tenth of a second.
    const int runs = bSmoke ? 1 : !args.empty() ? std::max(1, std::atoi(args[0])) : 30;
    const char* pngPrefix = args.size() > 1 ? args[1] : nullptr;
    const int leakSheets = bSmoke ? 2 : 1000;
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterThemes();

    const int cx = vizo_sheet::kChromeWidth, cy = vizo_sheet::kChromeHeight;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP hBmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &bits);
    HGDIOBJ hOld = dc.SelectObject(hBmp);
    vizo_sheet::CThemeSheet sheet;
    NcFrame ncFrame;

    // The first six are the older themes (targets 2x XP and 20 ms); from
    // kFirstRecent on the VS2012 colour model's looks (1.5x XP and 15 ms).
    Look looks[] = {{"default", RUNTIME_CLASS(CVizoVisualManager)},      {"XP", RUNTIME_CLASS(CVizoVisualManagerXP)},
                    {"Office2003", RUNTIME_CLASS(CVizoVisualManager2003)}, {"VS2005", RUNTIME_CLASS(CVizoVisualManagerVS2005)},
                    {"VS2008", RUNTIME_CLASS(CVizoVisualManagerVS2008)},   {"VS2010", RUNTIME_CLASS(CVizoVisualManagerVS2010)},
                    {"VS2012Light", nullptr, 16},                          {"VS2012Dark", nullptr, 17},
                    {"VS2012Blue", nullptr, 18},                           {"VS2019Blue", nullptr, 31},
                    {"Office2013W", nullptr, 19},                          {"Blue", nullptr, 25},
                    {"Gray", nullptr, 26},                                 {"White", nullptr, 27},
                    {"Black", nullptr, 28},
                    {"2007Blue", nullptr, 5, 0, true},                      {"2010Silver", nullptr, 15, 0, true},
                    {"Carbon", nullptr, 9, 0, true},
                    {"Scenic1", RUNTIME_CLASS(CVizoVisualManagerScenic), -1, 1},
                    {"Scenic2", RUNTIME_CLASS(CVizoVisualManagerScenic), -1, 2},
                    {"Look0", RUNTIME_CLASS(CVizoWinXPVisualManager)}};
    constexpr int kLooks = sizeof looks / sizeof looks[0];
    constexpr int kFirstRecent = 6;
    // The visual-styles look (look 0, no visual styles here): XP's pieces
    // plus its theme checks, at most 1.1x XP.
    constexpr int kLook0 = kLooks - 1;
    const char* kinds[] = {"toolbar buttons", "check boxes",  "radio buttons", "tabs",         "grid cells",
                           "progress panes",  "menu frames",  "menu labels",   "menu items",   "dock area",
                           "pane captions",   "tab strips",   "auto-hide",     "task groups",  "caption band",
                           "ribbon category", "ribbon panels", "grid headers"};
    constexpr int kKinds = sizeof kinds / sizeof kinds[0];
    static_assert(kKinds == static_cast<int>(PieceKind::GridHeader) + 1, "a name for every kind of piece");

    // The ribbon's warm paint alone in one look, runs times: what to profile
    // when the warm paint is slow.
    if (pszWarmRibbon) {
        int l = 0;
        while (l < kLooks && std::strcmp(looks[l].name, pszWarmRibbon) != 0)
            l++;
        if (l == kLooks) {
            std::fprintf(stderr, "no look \"%s\"\n", pszWarmRibbon);
            return 2;
        }
        const unsigned ribbon = (1u << static_cast<int>(PieceKind::RibbonCategory)) | (1u << static_cast<int>(PieceKind::RibbonPanel));
        looks[l].Activate();
        sheet.PaintChrome(&dc);
        // The ribbon bar fills its background before the category draws
        // over it: without that the category's shadow would darken its own
        // last shadow paint after paint.
        const auto barBackground = [&] { dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBtnFace); };
        std::vector<double> first, warm, unkept;
        for (int i = 0; i < std::max(20, runs / 5); i++) {
            CVizoVisualManager::DestroyActive(FALSE);
            looks[l].Activate();
            barBackground();
            const double c0 = CpuMs();
            sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), ribbon);
            first.push_back(CpuMs() - c0);
        }
        // Warm, and warm with the kept shadows let go before each paint (as
        // every paint drew them before they were kept), alternately.
        for (int i = 0; i < runs; i++) {
            barBackground();
            double c0 = CpuMs();
            sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), ribbon);
            warm.push_back(CpuMs() - c0);
            CVizoDrawManager::ReleaseKeptShadows();
            barBackground();
            c0 = CpuMs();
            sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), ribbon);
            unkept.push_back(CpuMs() - c0);
        }
        std::printf("vm_chrome_paint: %s ribbon, %d runs, processor time, median / p95 ms:\n", pszWarmRibbon, runs);
        std::printf("  first after a switch     %.3f / %.3f\n", Median(first), P95(first));
        std::printf("  warm, shadows not kept   %.3f / %.3f  %.2fx first\n", Median(unkept), P95(unkept),
                    Median(unkept) / Median(first));
        std::printf("  warm                     %.3f / %.3f  %.2fx first, target <= 0.7x %s\n", Median(warm), P95(warm),
                    Median(warm) / Median(first), Median(warm) <= 0.7 * Median(first) ? "met" : "MISSED");
        dc.SelectObject(hOld);
        ::DeleteObject(hBmp);
        CVizoVisualManager::DestroyActive(FALSE);
        return 0;
    }
    // One kind of piece alone, round robin over the looks: a steadier figure
    // for that kind than the table's.
    if (pszKind) {
        int k = 0;
        while (k < kKinds && std::strcmp(kinds[k], pszKind) != 0)
            k++;
        if (k == kKinds) {
            std::fprintf(stderr, "no kind \"%s\"\n", pszKind);
            return 2;
        }
        std::vector<std::vector<double>> kindTimes(kLooks), kindCpu(kLooks);
        for (int i = 0; i < runs; i++)
            for (int l = 0; l < kLooks; l++) {
                looks[l].Activate();
                sheet.PaintChrome(&dc);
                const auto t0 = Clock::now();
                const double c0 = CpuMs();
                sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), 1u << k);
                kindCpu[l].push_back(CpuMs() - c0);
                kindTimes[l].push_back(Ms(t0, Clock::now()));
            }
        std::printf("vm_chrome_paint: %s, %d runs: median wall clock (processor time), fastest processor time, ms\n",
                    pszKind, runs);
        for (int l = 0; l < kLooks; l++)
            std::printf("  %-12s %6.2f (%.2f)  %.2f\n", looks[l].name, Median(kindTimes[l]), Median(kindCpu[l]),
                        *std::min_element(kindCpu[l].begin(), kindCpu[l].end()));
        dc.SelectObject(hOld);
        ::DeleteObject(hBmp);
        CVizoVisualManager::DestroyActive(FALSE);
        return 0;
    }
    // Round robin: each run times one sheet in every look, so a load that
    // comes and goes on the machine falls on all looks alike; an untimed
    // sheet first after each switch (glyph lists, fonts, the looks' caches).
    std::vector<std::vector<double>> times(kLooks), cpu(kLooks), ncCpu(kLooks);
    for (int i = 0; i < runs; i++) {
        for (int l = 0; l < kLooks; l++) {
            looks[l].Activate();
            sheet.PaintChrome(&dc);
            const auto t0 = Clock::now();
            const double c0 = CpuMs();
            dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBtnFace);
            sheet.PaintChrome(&dc);
            if (looks[l].bImage || l == 1) {
                const double n0 = CpuMs();
                ncFrame.Paint();
                ncCpu[l].push_back(CpuMs() - n0);
            }
            times[l].push_back(Ms(t0, Clock::now()));
            cpu[l].push_back(CpuMs() - c0);
        }
    }
    for (int l = 0; l < kLooks; l++) {
        Look& look = looks[l];
        look.Activate();
        look.ms = Median(times[l]);
        look.p95 = bench::Quantile(times[l], 0.95);
        look.ncCpu = ncCpu[l].empty() ? 0 : Median(ncCpu[l]);
        look.cpu = Median(cpu[l]);
        if (pngPrefix) {
            dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBtnFace);
            sheet.PaintChrome(&dc);
            // The bitmap is a bottom-up DIB: its last memory row is the top.
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
            cairo_surface_flush(s);
            for (int y = 0; y < cy; y++)
                std::memcpy(cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s),
                            static_cast<const unsigned char*>(bits) + static_cast<size_t>(cy - 1 - y) * cx * 4, static_cast<size_t>(cx) * 4);
            cairo_surface_mark_dirty(s);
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

    // The ribbon's pieces (where the image look keeps its bitmap caches):
    // the first paint after a switch, caches empty, against the next ones.
    struct FirstWarm {
        int look;
        double first = 0, warm = 0;
    } firstWarm[] = {{1}, {kLooks - 6}, {kLooks - 5}, {kLooks - 4}, {kLooks - 3}, {kLooks - 2}, {kLook0}};
    for (FirstWarm& fw : firstWarm) {
        std::vector<double> first, warm;
        const unsigned ribbon = (1u << static_cast<int>(PieceKind::RibbonCategory)) | (1u << static_cast<int>(PieceKind::RibbonPanel));
        for (int i = 0; i < (bSmoke ? 1 : std::max(3, runs / 2)); i++) {
            CVizoVisualManager::DestroyActive(FALSE);
            looks[fw.look].Activate();
            // Over the bar's background, as the ribbon bar paints it.
            dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBtnFace);
            double c0 = CpuMs();
            sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), ribbon);
            first.push_back(CpuMs() - c0);
            dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBtnFace);
            c0 = CpuMs();
            sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), ribbon);
            warm.push_back(CpuMs() - c0);
        }
        fw.first = Median(first);
        fw.warm = Median(warm);
    }

    // The image looks' pieces through their renderers against the same
    // nine-grid frames blitted by Cairo from the decoded PNGs.
    struct ImagePieces {
        int look;
        size_t renderers = 0, rects = 0;
        double ms = 0, p95 = 0, cairoMs = 0, cairoP95 = 0;
    } imageRows[] = {{kLooks - 3}, {kLooks - 6}, {kLooks - 5}, {kLooks - 4}};
    const std::vector<CRect> pieceRects = ImagePieceRects(cx, cy);
    for (ImagePieces& row : imageRows) {
        looks[row.look].Activate();
        std::vector<CVizoControlRenderer*> renderers;
        if (auto* scenic = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive()))
            renderers = {&scenic->m_menuItemBack, &scenic->m_panelBack, &scenic->m_categoryBack,
                         &scenic->m_categoryTab, &scenic->m_groupButtons[1], &scenic->m_normalButtons[1],
                         &scenic->m_popupBorder, &scenic->m_comboButton, &scenic->m_mainPanelBack,
                         &scenic->m_quickAccessBack};
        else if (auto* p7 = DYNAMIC_DOWNCAST(CVizoVisualManager2007, CVizoVisualManager::GetActive()))
            renderers = {&p7->m_ctrlMenuItemBack, &p7->m_ctrlRibbonPanelBack_T, &p7->m_ctrlRibbonCategoryBack,
                         &p7->m_ctrlRibbonCategoryTab, &p7->m_ctrlRibbonBtnGroup_M, &p7->m_ctrlRibbonBtn[0],
                         &p7->m_ctrlPopupBorder, &p7->m_ctrlToolBarBtn, &p7->m_ctrlStatusBarBack,
                         &p7->m_ctrlMainBorderCaption, &p7->m_ctrlTab3D[0], &p7->m_ctrlRibbonBtnPush};
        std::vector<NineGridPiece> pieces;
        for (CVizoControlRenderer* r : renderers)
            if (r->IsValid() && r->GetParams().m_strBmpResID.GetLength() > 0)
                if (cairo_surface_t* png = DecodePng(r->GetParams().GetResourceID()))
                    pieces.push_back({r, png});
        std::vector<double> imageTimes, imageCairoTimes;
        cairo_surface_t* pieceSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
        for (int i = 0; i < runs && !pieces.empty(); i++) {
            double c0 = CpuMs();
            for (size_t k = 0; k < pieceRects.size(); k++)
                pieces[k % pieces.size()].renderer->Draw(&dc, pieceRects[k]);
            imageTimes.push_back(CpuMs() - c0);
            cairo_t* cr = cairo_create(pieceSurface);
            c0 = CpuMs();
            for (size_t k = 0; k < pieceRects.size(); k++) {
                const NineGridPiece& piece = pieces[k % pieces.size()];
                CairoNineGrid(cr, piece.png, piece.renderer->GetParams(), pieceRects[k]);
            }
            cairo_surface_flush(pieceSurface);
            imageCairoTimes.push_back(CpuMs() - c0);
            cairo_destroy(cr);
        }
        if (pngPrefix && !pieces.empty())
            cairo_surface_write_to_png(pieceSurface, (std::string(pngPrefix) + looks[row.look].name + "-pieces-cairo.png").c_str());
        cairo_surface_destroy(pieceSurface);
        for (NineGridPiece& piece : pieces)
            cairo_surface_destroy(piece.png);
        row.renderers = pieces.size();
        row.rects = pieceRects.size();
        row.ms = imageTimes.empty() ? 0 : Median(imageTimes);
        row.p95 = bench::Quantile(imageTimes, 0.95);
        row.cairoMs = imageCairoTimes.empty() ? 0 : Median(imageCairoTimes);
        row.cairoP95 = bench::Quantile(imageCairoTimes, 0.95);
    }

    // VS2010's banded, dotted dock area alone, over the whole frame.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2010));
    std::vector<double> dockTimes;
    for (int i = 0; i < runs; i++) {
        const auto t0 = Clock::now();
        sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), 1u << static_cast<int>(PieceKind::DockArea));
        dockTimes.push_back(Ms(t0, Clock::now()));
    }
    const double dockArea = Median(dockTimes);
    // The same area rendered afresh: the advanced graphics mode keeps the
    // kept bands out, so this is the 64 pattern fills themselves.
    std::vector<double> dockFillTimes;
    ::SetGraphicsMode(dc.GetSafeHdc(), GM_ADVANCED);
    for (int i = 0; i < runs; i++) {
        const double c0 = CpuMs();
        sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), 1u << static_cast<int>(PieceKind::DockArea));
        dockFillTimes.push_back(CpuMs() - c0);
    }
    ::SetGraphicsMode(dc.GetSafeHdc(), GM_COMPATIBLE);
    const double dockFill = Median(dockFillTimes);

    // Live GDI objects: after the first sheet and after 1,000, under XP,
    // VS2010 (the older theme with the most objects of its own) and each
    // look of the VS2012 colour model.
    for (int l = 1; l < kLooks; l++) {
        if (l != 1 && l != 5 && l < kFirstRecent)
            continue;
        Look& look = looks[l];
        look.Activate();
        sheet.PaintChrome(&dc);
        if (look.bImage)
            ncFrame.Paint();
        look.gdiFirst = LiveGdiObjects();
        look.cacheFirst = CacheEntries();
        for (int i = 1; i < leakSheets; i++) {
            sheet.PaintChrome(&dc);
            if (look.bImage)
                ncFrame.Paint();
        }
        look.gdiAfter = LiveGdiObjects();
        look.cacheAfter = CacheEntries();
    }

    // Each kind of piece alone, per look: where the time goes (not in the
    // smoke run, where it would take most of the time).
    // Wall clock, then this thread's processor time, which a loaded machine
    // disturbs less.
    std::vector<std::vector<double>> kindCpu(kKinds, std::vector<double>(kLooks, 0));
    std::printf("  by kind (ms)     ");
    for (const Look& look : looks)
        std::printf(" %11s", look.name);
    std::printf("\n");
    for (int k = 0; k < (bSmoke ? 0 : kKinds); k++) {
        std::printf("  %-16s", kinds[k]);
        for (int l = 0; l < kLooks; l++) {
            const Look& look = looks[l];
            look.Activate();
            sheet.PaintChrome(&dc); // the band's objects exist before a kind is painted alone
            std::vector<double> t, tCpu;
            for (int i = 0; i < std::max(3, runs / 3); i++) {
                const auto t0 = Clock::now();
                const double c0 = CpuMs();
                sheet.PaintChrome(&dc, CRect(0, 0, cx, cy), 1u << k);
                tCpu.push_back(CpuMs() - c0);
                t.push_back(Ms(t0, Clock::now()));
            }
            kindCpu[k][l] = Median(tCpu);
            std::printf(" %11.2f", Median(t));
        }
        std::printf("\n");
    }
    if (!bSmoke) {
        std::printf("  by kind, processor time (ms)\n");
        for (int k = 0; k < kKinds; k++) {
            std::printf("  %-16s", kinds[k]);
            for (int l = 0; l < kLooks; l++)
                std::printf(" %11.2f", kindCpu[k][l]);
            std::printf("\n");
        }
    }

    const Look& xp = looks[1];
    std::printf("vm_chrome_paint: %d runs, %dx%d sheet, %zu pieces\n", runs, cx, cy, vizo_sheet::ChromePieces().size());
    std::printf("  (wall clock; processor time of this thread in brackets)\n");
    std::printf("  default manager   %7.2f ms (%.2f)\n", looks[0].ms, looks[0].cpu);
    std::printf("  Office XP         %7.2f ms (%.2f) p95 %.2f (with the frame's non-client call)\n", xp.ms, xp.cpu, xp.p95);
    for (int l = 2; l < kLooks; l++) {
        const Look& look = looks[l];
        const bool scenic = looks[l].scenicStyle != 0;
        const bool recent = l >= kFirstRecent && l != kLook0 && !scenic;
        const double maxRatio = l == kLook0 ? 1.1 : recent || scenic ? 1.5 : 2, maxMs = recent && !look.bImage ? 15 : 20;
        const bool met = look.ms <= maxRatio * xp.ms && look.ms < maxMs;
        std::printf("  %-16s  %7.2f ms (%.2f) p95 %.2f  %.2fx XP, target <= %gx and < %g ms %s", look.name, look.ms,
                    look.cpu, look.p95, look.ms / xp.ms, maxRatio, maxMs, met ? "met" : "MISSED");
        if (look.bImage)
            std::printf(" (the frame's non-client area %.2f of it)", look.ncCpu);
        std::printf("\n");
    }
    std::printf("  Cairo/Pango       %7.2f ms (%.2f)  XP ratio %.2fx (%.2fx)\n", ref, refCpu, xp.ms / ref, xp.cpu / refCpu);
    for (const FirstWarm& fw : firstWarm)
        std::printf("  ribbon first/warm %-8s %6.2f ms first, %6.2f ms warm (processor time): %.2fx, target <= 0.7x %s\n",
                    looks[fw.look].name, fw.first, fw.warm, fw.warm / fw.first, fw.warm <= 0.7 * fw.first ? "met" : "MISSED");
    for (const ImagePieces& row : imageRows)
        std::printf("  %-10s image pieces, %zu renderers over %zu rects: median %.2f ms, p95 %.2f; Cairo nine-grid blit "
                    "median %.2f ms, p95 %.2f: %.2fx, target <= 1.5x %s\n",
                    looks[row.look].name, row.renderers, row.rects, row.ms, row.p95, row.cairoMs, row.cairoP95,
                    row.cairoMs > 0 ? row.ms / row.cairoMs : 0, row.cairoMs > 0 && row.ms <= 1.5 * row.cairoMs ? "met" : "MISSED");
    std::printf("  VS2010 dock area  %7.2f ms  (64 bands over the frame) target < 3 ms %s\n", dockArea,
                dockArea < 3 ? "met" : "MISSED");
    std::printf("  VS2010 dock area  %7.2f ms processor time, rendered afresh (no kept bands)\n", dockFill);
    for (int l = 1; l < kLooks; l++) {
        const Look& look = looks[l];
        if (l != 1 && l != 5 && l < kFirstRecent)
            continue;
        std::printf("  live GDI objects  %-11s %lu after the first sheet, %lu after %d %s\n", look.name,
                    static_cast<unsigned long>(look.gdiFirst), static_cast<unsigned long>(look.gdiAfter), leakSheets,
                    look.gdiFirst == look.gdiAfter ? "(stable)" : "(GROWING)");
        if (look.cacheFirst >= 0)
            std::printf("  cache entries     %-11s %d after the first sheet, %d after %d %s\n", look.name, look.cacheFirst,
                        look.cacheAfter, leakSheets, look.cacheFirst == look.cacheAfter ? "(stable)" : "(GROWING)");
    }

    dc.SelectObject(hOld);
    ::DeleteObject(hBmp);
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
