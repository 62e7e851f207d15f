// The tasks pane's and the searching toolbox's costs, headless, on a
// 1920 x 1080 screen, in the XP and the Office 2007 blue looks: a pane 300
// px wide with 40 groups of 50 tasks (16 x 16 images, every tenth task a
// text that wraps).
// - relayout after a width step (the pane hidden, so nothing paints);
// - a full paint beside the visible captions, images and texts drawn
//   straight with Cairo and Pango;
// - a wheel step (one line, with its repaint) and a collapse animation
//   frame (a relayout and the repaint of the area below the caption);
// - a keystroke in a toolbox of 30 pages of 120 tools: filter, layout, paint.
// Medians and 95th percentiles. A benchmark, not a test.
//   panes_layout_tasks [samples]      panes_layout_tasks --smoke
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoTasksPane.h"
#include "VizoToolBoxPage.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::Median;
using bench::MsSince;
using bench::Pump;

// Times each collapse animation frame the pane takes.
class CBenchTasksPane : public CVizoTasksPane {
public:
    // Milliseconds per frame. Nothing clears it between runs, so MeasurePane takes its median over
    // the frames of all its collapse runs together.
    std::vector<double> m_frames;
    // Drives a collapse by hand: ToggleGroup starts it, StopAnimation takes the timer out, and the
    // loop then feeds OnAnimationValueChanged the shrinking height itself. The caller must expand
    // the group again before the next run, or the toggle would go the other way.
    void RunAnimationFrames(CVizoTasksPaneGroup* pGroup, int nFrames)
    {
        EnableAnimation(TRUE);
        ToggleGroup(pGroup, FALSE);
        StopAnimation(FALSE); // the frames are driven here, not by the timer
        const int nFull = std::max(1, MeasureGroupTasks(pGroup));
        for (int i = 1; i <= nFrames; ++i) {
            const Clock::time_point t0 = Clock::now();
            // The value falls in equal steps to exactly 0: with nFull = 800 and 20 frames the
            // first call gets 760 and the last 0. The cast keeps the division from truncating.
            OnAnimationValueChanged(0, static_cast<double>(nFull) * (nFrames - i) / nFrames);
            m_frames.push_back(MsSince(t0));
        }
        OnAnimationFinished();
    }
};

// Milliseconds for one look. MeasurePane fills everything but key and key95, which come from
// MeasureSearch.
struct Figures {
    double relayout = 0, relayout95 = 0, paint = 0, paint95 = 0, cairo = 0, cairo95 = 0;
    double wheel = 0, wheel95 = 0, anim = 0, anim95 = 0, key = 0, key95 = 0;
};

// Makes nImages tiles side by side, 64 x 16 pixels for 4, written straight into the bitmap's
// memory as rows without padding. The caller receives the handle.
HBITMAP MakeStrip(int nImages)
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * nImages, 16), &pBits);
    auto* p = static_cast<std::uint32_t*>(pBits);
    // The top byte is fixed at 0xFF. The x term runs past its own byte but stays below the top
    // one: for x = 63, 2520 << 8 is 0x9D800. The y term is at most 180 and fits the lowest byte.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * nImages; ++x)
            p[y * 16 * nImages + x] = 0xFF000000u | static_cast<std::uint32_t>((x * 40) << 8 | (y * 12));
    return hbmp;
}

void Fill(CVizoTasksPane& pane)
{
    pane.GetTaskImages().SetImageSize(CSize(16, 16));
    pane.GetTaskImages().AddImage(MakeStrip(4), TRUE);
    pane.SetTaskImageSize(CSize(16, 16));
    pane.m_bWrapTasks = TRUE;
    for (int g = 0; g < 40; ++g) {
        CString name;
        name.Format(L"Group %d", g);
        const int n = pane.AddGroup(name);
        for (int t = 0; t < 50; ++t) {
            CString text;
            if (t % 10 == 9)
                text.Format(L"Task %d.%d with a longer text that wraps onto a second line", g, t);
            else
                text.Format(L"Task %d.%d", g, t);
            // Image t % 4 stays within the four tiles of the strip. The ids run from 1000 to 2999
            // without repeats, since each group takes a block of 50.
            pane.AddTask(n, text, t % 4, 1000 + static_cast<UINT>(g * 50 + t));
        }
    }
}

// The same visible captions, images and texts, straight with Cairo and Pango.
double PlainCairoPaint(CVizoTasksPane& pane, cairo_surface_t* surface, cairo_surface_t* image)
{
    // The clock also covers making and freeing the context, layout and fonts. The rectangles read
    // below come from the pane's last layout, so the pane must have been laid out first.
    const Clock::time_point t0 = Clock::now();
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fontBold = pango_font_description_from_string("Liberation Sans Bold 8");
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 8");
    const CRect area = pane.GetTasksArea();
    for (int g = 0; g < pane.GetGroupCount(); ++g) {
        CVizoTasksPaneGroup* pGroup = pane.GetGroup(g);
        const CRect& rc = pGroup->m_rect;
        if (!rc.IsRectEmpty() && rc.bottom > area.top && rc.top < area.bottom) {
            cairo_set_source_rgb(cr, 0.85, 0.87, 0.9);
            cairo_rectangle(cr, rc.left, rc.top, rc.Width(), rc.Height());
            cairo_fill(cr);
            pango_layout_set_font_description(layout, fontBold);
            // The layout object is shared with the task loop, which leaves its wrap width behind;
            // -1 removes it, so captions stay on one line.
            pango_layout_set_width(layout, -1);
            const CStringA name(pGroup->m_strName);
            pango_layout_set_text(layout, name.GetString(), -1);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, rc.left + 13, rc.top + 7);
            pango_cairo_show_layout(cr, layout);
        }
        // Runs whether or not the caption was drawn, because tasks can still be in view after
        // their caption has scrolled out.
        for (auto& t : pGroup->m_lstTasks) {
            const CRect& r = t->m_rect;
            if (r.IsRectEmpty() || r.bottom <= area.top || r.top >= area.bottom)
                continue;
            cairo_set_source_surface(cr, image, r.left, r.top);
            cairo_paint(cr);
            pango_layout_set_font_description(layout, font);
            // Pango counts in 1/1024 of a pixel, so a task 260 wide gets 239 * 1024 = 244736. The
            // 21 is the 16-pixel image plus a gap of 5, and the text is drawn at the same offset
            // below.
            pango_layout_set_width(layout, (r.Width() - 21) * PANGO_SCALE);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
            const CStringA text(t->m_strName);
            pango_layout_set_text(layout, text.GetString(), -1);
            cairo_set_source_rgb(cr, 0, 0, 0.5);
            cairo_move_to(cr, r.left + 21, r.top);
            pango_cairo_show_layout(cr, layout);
        }
    }
    pango_font_description_free(font);
    pango_font_description_free(fontBold);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return MsSince(t0);
}

// Each step leaves the pane as the next one needs it: shown and 300 wide again for the paints,
// scrolled to the top for the animation. If the window cannot be made, the process ends with code
// 2 and this look gets no report.
void MeasurePane(CWnd* pFrame, int nSamples, Figures& fig)
{
    auto pane = std::make_unique<CBenchTasksPane>();
    if (!pane->CreateInRect(L"Tasks", pFrame, CRect(0, 0, 300, 1000), TRUE, 4000, WS_CHILD | WS_VISIBLE | 0x4000, 0x20, 15))
        std::exit(2);
    Fill(*pane);
    pane->RecalcPaneLayout();
    Pump();

    // Relayout after a width step, hidden so that nothing paints.
    std::vector<double> v;
    pane->ModifyStyle(WS_VISIBLE, 0);
    for (int i = 0; i < nSamples; ++i) {
        const Clock::time_point t0 = Clock::now();
        // The widths alternate between 300 and 308, so each call after the first is a real size
        // change.
        pane->SetWindowPos(nullptr, 0, 0, 300 + (i & 1) * 8, 1000, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        v.push_back(MsSince(t0));
    }
    fig.relayout = Median(v);
    fig.relayout95 = bench::Quantile(v, 0.95);
    pane->ModifyStyle(0, WS_VISIBLE);
    // The last step may have left the pane at 308 (with 100 samples, i = 99 does), while the
    // paints below are compared with a surface 300 wide.
    pane->SetWindowPos(nullptr, 0, 0, 300, 1000, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();

    // A full paint, beside Cairo and Pango.
    v.clear();
    for (int i = 0; i < nSamples; ++i) {
        const Clock::time_point t0 = Clock::now();
        // RDW_UPDATENOW paints before the call returns; with invalidation alone the paint would
        // come later, outside the timed span.
        pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        v.push_back(MsSince(t0));
    }
    fig.paint = Median(v);
    fig.paint95 = bench::Quantile(v, 0.95);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 1000);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    v.clear();
    for (int i = 0; i < nSamples; ++i)
        v.push_back(PlainCairoPaint(*pane, surface, image));
    fig.cairo = Median(v);
    fig.cairo95 = bench::Quantile(v, 0.95);
    cairo_surface_destroy(image);
    cairo_surface_destroy(surface);

    // Wheel steps down and back up, each with its repaint.
    v.clear();
    CRect rw;
    // WM_MOUSEWHEEL carries screen coordinates, so the point inside the pane is worked out from
    // its window rectangle.
    pane->GetWindowRect(rw);
    for (int i = 0; i < nSamples; ++i) {
        const Clock::time_point t0 = Clock::now();
        // The direction flips every 20 steps: samples 0 to 19 scroll down, 20 to 39 back up. With
        // one direction throughout, a long run could reach the end of the range and time steps
        // that move nothing.
        pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (i / 20) % 2 == 0 ? -120 : 120),
                          MAKELPARAM(rw.left + 50, rw.top + 50));
        v.push_back(MsSince(t0));
    }
    fig.wheel = Median(v);
    fig.wheel95 = bench::Quantile(v, 0.95);

    // Collapse animation frames of the second visible group.
    pane->ScrollTo(0);
    // Each round gives 20 frames, so 100 samples take 5 rounds, and a run with 4 still takes one.
    for (int i = 0; i < std::max(1, nSamples / 20); ++i) {
        pane->RunAnimationFrames(pane->GetGroup(1), 20);
        // Expands the group again, untimed, so that the next toggle collapses it.
        pane->SetGroupCollapsed(pane->GetGroup(1), FALSE);
    }
    fig.anim = Median(pane->m_frames);
    fig.anim95 = bench::Quantile(pane->m_frames, 0.95);
    pane->DestroyWindow();
}

// Times the filter and the paint it causes as one figure. As in MeasurePane, a window that cannot
// be made ends the process with code 2.
void MeasureSearch(CWnd* pFrame, int nSamples, Figures& fig)
{
    auto box = std::make_unique<CVizoToolBoxEx>();
    box->EnableSearchBox(TRUE);
    if (!box->CreateInRect(L"Toolbox", pFrame, CRect(400, 0, 700, 1000), TRUE, 4001, WS_CHILD | WS_VISIBLE | 0x4000, 0x20, 15))
        std::exit(2);
    static const wchar_t* const kWords[] = {L"Button", L"Label", L"List", L"Tree", L"Grid", L"Panel"};
    for (int p = 0; p < 30; ++p) {
        CString name;
        name.Format(L"Page %d", p);
        CVizoToolBoxPage* pPage = box->AddToolsPage(name, p % 2 == 0 ? 1 : 0);
        for (int t = 0; t < 120; ++t) {
            CString label;
            // The words shift by one from page to page, and 120 is a multiple of 6, so each page
            // holds each word 20 times and matches are spread over all the pages.
            label.Format(L"%s %d", kWords[(p + t) % 6], t);
            pPage->AddButton(static_cast<UINT>(5000 + t), -1, label);
        }
    }
    // Layout and messages left over from the filling are dealt with here, so that they are not
    // charged to the first keystroke.
    box->AdjustBarLayout();
    Pump();
    // A word typed letter by letter and then deleted. Neighbours differ, also where the empty text
    // wraps round to the first entry, so each call changes the filter.
    static const wchar_t* const kKeys[] = {L"b", L"bu", L"but", L"butt", L"butto", L"butt", L"but", L"bu", L"b", L""};
    std::vector<double> v;
    for (int i = 0; i < nSamples; ++i) {
        const Clock::time_point t0 = Clock::now();
        box->ApplySearch(kKeys[i % 10]);
        box->UpdateWindow();
        v.push_back(MsSince(t0));
    }
    fig.key = Median(v);
    fig.key95 = bench::Quantile(v, 0.95);
    box->DestroyWindow();
}

// The targets are only printed, never compared, so a slow run still ends with code 0.
void Report(const char* look, const Figures& f)
{
    std::printf("%s look                                  median      p95   (target)\n", look);
    std::printf("  relayout after a width step, ms      %8.3f %8.3f   (<= 2)\n", f.relayout, f.relayout95);
    std::printf("  full paint, ms                       %8.3f %8.3f   (<= 2x plain)\n", f.paint, f.paint95);
    std::printf("  the same drawn with Cairo/Pango, ms  %8.3f %8.3f   (ratio %.2fx)\n", f.cairo, f.cairo95,
                f.cairo > 0 ? f.paint / f.cairo : 0.0);
    std::printf("  wheel step with repaint, ms          %8.3f %8.3f   (<= 4)\n", f.wheel, f.wheel95);
    std::printf("  animation frame, ms                  %8.3f %8.3f   (<= 4)\n", f.anim, f.anim95);
    std::printf("  search keystroke, 30 x 120 tools, ms %8.3f %8.3f   (<= 16)\n", f.key, f.key95);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nSamples = args.Count(0, 100, 4);
    LumbrResources_toolkit();
    PlatformRegisterStandardControls();
    CWinApp app(L"tasks_bench");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();

    struct Look {
        const char* name;
        CRuntimeClass* pClass;
    } looks[] = {{"XP", RUNTIME_CLASS(CVizoVisualManagerXP)}, {"Blue", RUNTIME_CLASS(CVizoVisualManager2007)}};
    for (const Look& look : looks) {
        // The style is chosen before the manager becomes active and before the frame exists, so
        // the frame is built in blue from the start.
        if (look.pClass == RUNTIME_CLASS(CVizoVisualManager2007))
            CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
        CVizoVisualManager::SetActiveClass(look.pClass);
        auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Tasks bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1920, 1080)))
            return 2;
        Figures fig;
        MeasurePane(pFrame, nSamples, fig);
        MeasureSearch(pFrame, nSamples, fig);
        Report(look.name, fig);
        pFrame->DestroyWindow();
        // Handles the messages the closed frame leaves behind before the next look is timed.
        Pump();
    }
    return 0;
}
