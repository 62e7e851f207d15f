// The page transition's frame cost, headless:
//   lists_transition [frames]   (default 300)
//   lists_transition --smoke    a few
// Two 800 x 600 pages are captured once by the transition manager (a
// cross-fade); each frame composes them at a new alpha into a memory DC of
// the area, as the sheet's painting does. Beside it, the same two images
// blended onto a surface with Cairo's paint_with_alpha. Prints medians and
// 95th percentiles in milliseconds.
#include "BenchQuantile.h"

#include "LumbrResources_toolkit.h"
#include "VizoPageTransitionManager.h"
#include "VizoToolkitStartUp.h"

#include "AfxWin.h"
#include "WinApp.h"

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// One size for the pages, the memory DC and the Cairo surfaces, so both figures cover the same
// number of pixels.
constexpr int kW = 800;
constexpr int kH = 600;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "lists_transition: %s\n", what);
    std::exit(1);
}

class CBenchTransition : public CVizoPageTransitionManager {
public:
    int FromImage() const { return m_nFromImage; }
};

// Two pages of stripes, so that the blend has work in every pixel.
class CStripedPage : public CWnd {
public:
    COLORREF m_clr = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both messages carry the DC in wParam, so the page gives the same picture when it is
        // erased and when it is printed into another DC.
        if (message == WM_ERASEBKGND || message == WM_PRINTCLIENT) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            // Bands 4 px high start every 8 px, the near-white one first: y = 0 to 3 is
            // near-white, 8 to 11 is m_clr, and so on in turn.
            for (int y = 0; y < kH; y += 8)
                pDC->FillSolidRect(0, y, kW, 4, (y / 8) % 2 ? m_clr : RGB(250, 250, 250));
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The reference: two striped images, prepared once, are laid onto the target at changing weights;
// only setting the sources, the two paints and the flush are timed.
std::vector<double> CairoFrames(int nFrames)
{
    cairo_surface_t* from = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    for (cairo_surface_t* s : {from, to}) {
        cairo_t* c = cairo_create(s);
        for (int y = 0; y < kH; y += 8) {
            cairo_set_source_rgb(c, s == from ? 0.8 : 0.1, 0.2, s == from ? 0.1 : 0.8);
            cairo_rectangle(c, 0, y, kW, 4);
            cairo_fill(c);
        }
        cairo_destroy(c);
    }
    std::vector<double> times;
    cairo_t* cr = cairo_create(target);
    for (int i = 0; i < nFrames; ++i) {
        // The same steps as m_nValue in main: frame 0 gives 0, frame 254 gives 254/255, frame 255
        // starts again at 0.
        const double a = (i % 255) / 255.0;
        const auto t0 = Clock::now();
        cairo_set_source_surface(cr, from, 0, 0);
        cairo_paint_with_alpha(cr, 1.0 - a);
        cairo_set_source_surface(cr, to, 0, 0);
        cairo_paint_with_alpha(cr, a);
        cairo_surface_flush(target);
        times.push_back(MsSince(t0));
    }
    cairo_destroy(cr);
    for (cairo_surface_t* s : {from, to, target})
        cairo_surface_destroy(s);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    int nFrames = 300;
    // The last argument wins: "50 --smoke" runs 10 frames. Text that is not a number counts as 1.
    for (int i = 1; i < argc; ++i)
        nFrames = std::strcmp(argv[i], "--smoke") == 0 ? 10 : std::max(1, std::atoi(argv[i]));

    LumbrResources_toolkit();
    CWinApp app(L"lists_transition");
    app.InitApplication();
    VIZOToolkitStartUp();
    ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(TRUE)), 0);

    CWnd host;
    if (!host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, kW + 40, kH + 40, nullptr,
                       nullptr))
        Fail("no host window");
    CStripedPage pages[2];
    pages[0].m_clr = RGB(200, 50, 20);
    pages[1].m_clr = RGB(20, 50, 200);
    for (CStripedPage& p : pages)
        if (!p.CreateEx(0, AfxRegisterWndClass(0), L"page", WS_CHILD | WS_VISIBLE, 10, 10, kW, kH, host.GetSafeHwnd(),
                        nullptr))
            Fail("no page window");

    CBenchTransition t;
    t.SetPageTransitionEffect(CVizoPageTransitionManager::TransitionFade, 100000);
    if (!t.StartPageTransitionBetween(host.GetSafeHwnd(), pages[0].GetSafeHwnd(), pages[1].GetSafeHwnd()))
        Fail("the transition did not start");

    CClientDC dcHost(&host);
    CDC dcMem;
    CBitmap bmp;
    // The bitmap is made to match the host's DC: a new memory DC holds a 1 x 1 monochrome bitmap,
    // and one matching that would have no colour.
    if (!dcMem.CreateCompatibleDC(&dcHost) || !bmp.CreateCompatibleBitmap(&dcHost, kW, kH))
        Fail("no memory DC");
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    std::vector<double> frames;
    // The value is set by hand and no messages are pumped here, so it follows i and not a timer.
    for (int i = 0; i < nFrames; ++i) {
        t.m_nValue = i % 255;
        const auto t0 = Clock::now();
        // The background fill counts towards the frame's cost and covers what the previous frame
        // left.
        dcMem.FillSolidRect(0, 0, kW, kH, RGB(240, 240, 240));
        t.DrawTransition(&dcMem, TRUE);
        frames.push_back(MsSince(t0));
    }
    // The frame must show both pages half way.
    t.m_nValue = 128;
    t.DrawTransition(&dcMem, TRUE);
    // Row 9 lies in the coloured band of 8 to 11. The first page has red 200 and blue 20 there,
    // the second the reverse; an even mix gives about 110 in both, while one page alone leaves a
    // channel at 20, below the limit of 60.
    const COLORREF clr = dcMem.GetPixel(100, 9) & 0xFFFFFF;
    if (GetRValue(clr) < 60 || GetBValue(clr) < 60)
        Fail("the half-way frame does not blend the two pages");
    // The old bitmap goes back first: bmp is destroyed before dcMem, and GDI does not delete a
    // bitmap still selected into a DC.
    dcMem.SelectObject(pOld);
    // Stopped while the host and the pages it was started on still exist.
    t.StopPageTransition(FALSE);

    const std::vector<double> cairo = CairoFrames(nFrames);
    std::printf("fade frame %d x %d, %d frames (ms): transition median %.3f p95 %.3f; cairo paint_with_alpha median %.3f "
                "p95 %.3f; target <= 2 ms\n",
                kW, kH, nFrames, bench::Quantile(frames, 0.5), bench::Quantile(frames, 0.95), bench::Quantile(cairo, 0.5),
                bench::Quantile(cairo, 0.95));
    for (CStripedPage& p : pages)
        p.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
