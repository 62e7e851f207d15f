// Planner printing, headless: a month page (42 days, 20 appointments a day,
// 30 bars over several days) and a dual page (a day and its week, 20 a
// day) printed on A4 at 300 dpi into the PDF printer, which rasterises the
// page and puts it on a PDF page; beside it the same fills, lines and texts
// drawn with Cairo and Pango into a 300-dpi A4 image surface that is then
// placed on a PDF page, the printer's own path. Medians of many whole jobs.
// A benchmark, not a test; --smoke runs each job once.
#include "VizoAppointment.h"
#include "VizoAppointmentDrawStruct.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerPrint.h"
#include "VizoPlannerPrintDay.h"
#include "VizoPlannerPrintDual.h"
#include "VizoToolkitStartUp.h"

#include "DC.h"
#include "GdiPrint.h"
#include "LumbrResources_toolkit.h"
#include "PrintInfo.h"
#include "SystemInfo.h"
#include "WinControls.h"
#include "WindowSystem.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Takes the earlier point first. The result keeps fractions, so 1500 microseconds come out as 1.5,
// and the steady clock keeps changes of the system time out of the figures.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Works on its own copy, so sorting leaves the caller's samples in run order. The vector must not
// be empty. With the 21 runs of a full benchmark it returns index 10, which has ten samples on
// either side; with the single smoke run it returns index 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What a printed page holds, taken from the print object's layout: the
// reference draws the same.
struct PAGE_CONTENT {
    std::vector<CRect> fills;        // grey bands and appointment backgrounds
    std::vector<CRect> frames;       // cell and appointment frames
    // Start and end points in page pixels; the reference adds the half pixel when it strokes them.
    std::vector<std::pair<CPoint, CPoint>> lines;
    // The rectangle is both the place of the text and its clip in the reference.
    std::vector<std::pair<CRect, std::string>> texts;
};

// Turns the layout of one print object into plain rectangles, lines and texts. It appends and
// never clears, so a dual page is gathered by calling it once for the dual object and once for
// each of its two parts. The print object must have been laid out before, since the rectangles are
// read as they stand. The strings are fixed samples, not the texts the printer draws.
void CollectPrinter(const CVizoPlannerPrint& p, PAGE_CONTENT& page)
{
    if (!p.m_rectPageHeader.IsRectEmpty()) {
        page.fills.push_back(p.m_rectPageHeader);
        page.texts.emplace_back(p.m_rectPageHeader, "March 2021");
    }
    if (!p.m_rectPageFooter.IsRectEmpty())
        page.texts.emplace_back(p.m_rectPageFooter, "Wednesday, March 10, 2021 12:00PM");
    // One rectangle per shown day: a caption band one row high at its top, a line under the band
    // and a line along the bottom of the day.
    for (const CRect& r : p.m_ViewRects) {
        const CRect caption(r.left, r.top, r.right, r.top + p.m_nRowHeight);
        page.fills.push_back(caption);
        page.lines.emplace_back(CPoint(r.left, caption.bottom), CPoint(r.right, caption.bottom));
        page.lines.emplace_back(CPoint(r.left, r.bottom), CPoint(r.right, r.bottom));
        page.texts.emplace_back(caption, "Wednesday 10");
    }
    // Hour slots exist in a day print only; for other print objects the cast gives null and this
    // part is skipped.
    if (const auto* pDay = dynamic_cast<const CVizoPlannerPrintDay*>(&p))
        for (int h = 0; h < pDay->GetSlotCount(); h++) {
            // The line lies at the bottom of slot h, and the label takes the row above it. With a
            // top of 200 and rows of 50, slot 0 has its line at 250 and its label from 200 to 250.
            const int y = p.m_rectApps.top + (h + 1) * p.m_nRowHeight;
            page.lines.emplace_back(CPoint(p.m_rectApps.left, y), CPoint(p.m_rectApps.right, y));
            page.texts.emplace_back(CRect(pDay->m_rectTimeBar.left, y - p.m_nRowHeight, pDay->m_rectTimeBar.right, y),
                                    "10:00");
        }
    for (INT_PTR i = 0; i < p.m_arQueryApps.GetSize(); i++) {
        CVizoAppointment* pApp = p.m_arQueryApps[i];
        CVizoAppointmentDSMap& map = pApp->GetDSPrint();
        // One drawn piece of an appointment costs a fill, a frame and a text, so these three
        // counts grow together here.
        const auto add = [&](const CRect& r) {
            page.fills.push_back(r);
            page.frames.push_back(r);
            page.texts.emplace_back(r, "9:00am 10:00am appointment");
        };
        // An appointment without intervals in its print map is drawn at its own print rectangle.
        // Once the map has entries, that rectangle is ignored and each visible interval gives a
        // piece of its own, so two visible intervals add two pieces.
        if (map.GetCount() == 0 && pApp->m_bVisiblePrint && !pApp->m_rectPrint.IsRectEmpty())
            add(pApp->m_rectPrint);
        for (int n = 0; n < map.GetCount(); n++)
            if (map.GetInterval(n).m_pDS->IsVisible())
                add(map.GetInterval(n).m_pDS->GetRect());
    }
}

// Cairo and Pango: the page into a 300-dpi image surface, then onto a PDF
// page as the printer puts its page bitmap there.
double DrawReferencePage(const PAGE_CONTENT& page, int cx, int cy, const char* path)
{
    // The returned time runs from here until the image is finished; the PDF part below is left to
    // the caller's own clock.
    const auto a = Clock::now();
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    cairo_t* cr = cairo_create(img);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.894, 0.894, 0.894);
    // The fills share one colour, so they are gathered into one path and filled at once.
    // Overlapping rectangles run the same way round and therefore still fill solid.
    for (const CRect& r : page.fills)
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The half pixel puts a line of width 1 on the middle of a pixel. A frame from 10 to 20 is
    // stroked from 10.5 to 19.5 and covers pixels 10 to 19, where whole coordinates would smear
    // each side over two pixels.
    for (const CRect& r : page.frames)
        cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
    for (const auto& l : page.lines) {
        cairo_move_to(cr, l.first.x + 0.5, l.first.y + 0.5);
        cairo_line_to(cr, l.second.x + 0.5, l.second.y + 0.5);
    }
    cairo_stroke(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 37px");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    for (const auto& t : page.texts) {
        // Save and restore surround each text because a clip can only shrink; without them the
        // next text would be cut by this one's rectangle too.
        cairo_save(cr);
        cairo_rectangle(cr, t.first.left, t.first.top, t.first.Width(), t.first.Height());
        cairo_clip(cr);
        pango_layout_set_text(layout, t.second.c_str(), -1);
        cairo_move_to(cr, t.first.left + 12, t.first.top + 6);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(img);
    const double msDraw = Ms(a, Clock::now());

    // PDF surfaces are measured in points, 72 to the inch, so 3508 pixels at 300 dpi become 841.92
    // points. The same factor on the context lays one image pixel on 1/300 inch.
    cairo_surface_t* pdf = cairo_pdf_surface_create(path, cx * 72.0 / 300, cy * 72.0 / 300);
    cairo_t* pcr = cairo_create(pdf);
    cairo_scale(pcr, 72.0 / 300, 72.0 / 300);
    cairo_set_source_surface(pcr, img, 0, 0);
    cairo_paint(pcr);
    cairo_destroy(pcr);
    cairo_surface_show_page(pdf);
    // Finishing writes out the rest of the file, so that cost falls within the caller's whole-job
    // time.
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    cairo_surface_destroy(img);
    return msDraw;
}

// One whole job on the PDF printer: the DC, the document, the page through
// the control's print steps, the end.
double PrintJob(CVizoPlannerManagerCtrl& ctrl, short orientation, const std::wstring& path, PAGE_CONTENT* pContent,
                double* pDrawMs = nullptr)
{
    const auto a = Clock::now();
    DEVMODEW dm{};
    PlatformGetDefaultDevMode(PLATFORM_PDF_PRINTER, &dm);
    // The default settings stay as they are; the added field bits mark paper size and orientation
    // as set by the caller.
    dm.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmOrientation = orientation;
    HDC hdc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &dm);
    DOCINFOW doc{sizeof doc, L"planner", path.c_str(), nullptr, 0};
    PlatformStartPrinterDoc(hdc, &doc);
    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    ctrl.CreatePrinter(&info);
    ctrl.OnBeginPrinting(&dc, &info);
    ::StartPage(hdc);
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    const auto b = Clock::now();
    ctrl.OnPrint(&dc, &info);
    // Covers OnPrint alone; the setup before it and the end of the document count towards the
    // returned total only.
    if (pDrawMs != nullptr)
        *pDrawMs = Ms(b, Clock::now());
    ::EndPage(hdc);
    ::EndDoc(hdc);
    // The layout is read back after OnPrint and before OnEndPrinting, while the print object is
    // still at hand. Timed runs pass null here, so gathering adds nothing to their figures.
    if (pContent != nullptr) {
        if (auto* pDual = dynamic_cast<CVizoPlannerPrintDual*>(ctrl.GetPrinter())) {
            CollectPrinter(*pDual, *pContent);
            CollectPrinter(*pDual->m_pPrintDay, *pContent);
            CollectPrinter(*pDual->m_pPrintWeek, *pContent);
        } else {
            CollectPrinter(*ctrl.GetPrinter(), *pContent);
        }
    }
    ctrl.OnEndPrinting(&dc, &info);
    // The CDC has to let go of the handle first, or its destructor would delete the same DC a
    // second time.
    dc.Detach();
    ::DeleteDC(hdc);
    return Ms(a, Clock::now());
}

// The first job is not timed and fills the content that the reference repeats in every run.
// Printer and reference then take turns, so a slow spell of the machine tends to touch both rather
// than one. The ratio compares the medians of whole jobs, PDF output included.
void Figure(const char* name, CVizoPlannerManagerCtrl& ctrl, short orientation, int runs)
{
    // A prefix for two file names, not a directory; the process id keeps runs at the same time
    // apart.
    const std::string dir = "/tmp/planner-print-bench-" + std::to_string(::getpid());
    const std::wstring ours(dir.begin(), dir.end());
    PAGE_CONTENT content;
    PrintJob(ctrl, orientation, ours + L"-ours.pdf", &content); // warm: fonts, glyphs
    // A4 is 297 by 210 mm, which at 300 dpi rounds to 3508 by 2480 pixels.
    const int cx = orientation == DMORIENT_LANDSCAPE ? 3508 : 2480, cy = orientation == DMORIENT_LANDSCAPE ? 2480 : 3508;
    std::vector<double> ourMs, refMs, ourDraw, refDraw;
    for (int r = 0; r < runs; r++) {
        double draw = 0;
        ourMs.push_back(PrintJob(ctrl, orientation, ours + L"-ours.pdf", nullptr, &draw));
        ourDraw.push_back(draw);
        const auto a = Clock::now();
        refDraw.push_back(DrawReferencePage(content, cx, cy, (dir + "-ref.pdf").c_str()));
        refMs.push_back(Ms(a, Clock::now()));
    }
    std::remove((dir + "-ours.pdf").c_str());
    std::remove((dir + "-ref.pdf").c_str());
    const double o = Median(ourMs), ref = Median(refMs);
    std::printf("  %-6s page: printer %7.1f ms   Cairo+Pango %7.1f ms   ratio %.2f (target <= 2)   "
                "(%zu fills, %zu frames, %zu lines, %zu texts)\n",
                name, o, ref, o / ref, content.fills.size(), content.frames.size(), content.lines.size(),
                content.texts.size());
    std::printf("         drawing alone (OnPrint with its layout / Cairo+Pango into the image): %6.1f ms / %6.1f ms\n",
                Median(ourDraw), Median(refDraw));
}

} // namespace

int main(int argc, char** argv)
{
    const bool bSmoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int runs = bSmoke ? 1 : 21;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls()) {
        std::fprintf(stderr, "planner_print_bench: cannot register the controls\n");
        return 1;
    }
    VIZOToolkitStartUp();
    PlatformSetUserLocaleName("en_US.UTF-8");
    HWND hParent = ::CreateWindowExW(0, L"Static", L"planner", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                                     nullptr, nullptr, nullptr);
    CVizoPlannerManagerCtrl ctrl;
    if (!ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), CWnd::FromHandle(hParent), 1)) {
        std::fprintf(stderr, "planner_print_bench: no planner window\n");
        return 1;
    }
    // 42 days from 1 March 2021, 20 a day, 30 bars over two to six days.
    for (int d = 0; d < 42; d++)
        for (int i = 0; i < 20; i++) {
            // Starts run from 7:00 to 16:30 in half-hour steps. At 45 minutes each, neighbours
            // overlap by a quarter of an hour.
            const COleDateTime start = COleDateTime(2021, 3, 1, 7, 0, 0) + COleDateTimeSpan(d, 0, 30 * i, 0);
            ctrl.AddAppointment(new CVizoAppointment(start, start + COleDateTimeSpan(0, 0, 45, 0), L"appointment"),
                                FALSE, FALSE);
        }
    for (int i = 0; i < 30; i++) {
        // Bar 7 starts on 8 March and finishes three days later, on 11 March. The last one starts
        // on 30 March and finishes on 4 April, still within the 42 days.
        const COleDateTime first = COleDateTime(2021, 3, 1, 0, 0, 0) + COleDateTimeSpan(static_cast<double>(i % 35));
        auto* pApp = new CVizoAppointment(first, first + COleDateTimeSpan(static_cast<double>(1 + i % 5)),
                                          L"bar over several days");
        pApp->SetAllDay(TRUE);
        ctrl.AddAppointment(pApp, FALSE, FALSE);
    }
    std::printf("planner printing: A4 at 300 dpi into the PDF printer%s\n", bSmoke ? " (smoke)" : "");
    ctrl.SetType(VIZO_PLANNER_TYPE_MONTH, FALSE);
    ctrl.SetDate(COleDateTime(2021, 3, 10, 0, 0, 0), FALSE);
    Figure("month", ctrl, DMORIENT_LANDSCAPE, runs);
    ctrl.SetType(VIZO_PLANNER_TYPE_DAY, FALSE);
    ctrl.SetDateInterval(COleDateTime(2021, 3, 10, 0, 0, 0), COleDateTime(2021, 3, 12, 0, 0, 0), FALSE);
    // Set once more after the interval, so the job starts from the day type whatever the call
    // above left there.
    ctrl.m_Type = VIZO_PLANNER_TYPE_DAY;
    Figure("dual", ctrl, DMORIENT_LANDSCAPE, runs);
    ctrl.DestroyWindow();
    ::DestroyWindow(hParent);
    PlatformSetUserLocaleName(nullptr);
    return 0;
}
