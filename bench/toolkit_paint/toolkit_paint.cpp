// Times the toolkit's image painting on the headless back end:
// - one frame: a CVizoMemDC over a 1920 x 1080 window, one drawing pass of
//   10,000 images from a 100-image 16 x 16 32-bit strip (70 % normal, 20 %
//   disabled, 10 % inactive), then the copy to the window; beside it the same
//   copies straight through Cairo (cairo_paint_with_alpha) and one Cairo
//   full-frame blit;
// - SmoothResize of that strip by 1.5 and 2.0, beside Cairo scaling the same
//   cells with CAIRO_FILTER_BEST.
// A benchmark, not a test: it prints times and ratios. `toolkit_paint [runs]`.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Modules.h"
#include "DC.h"
#include "VizoBitmapColorOps.h"
#include "VizoMemDC.h"
#include "VizoScanliner.h"
#include "VizoToolBarImages.h"
#include "WinUser.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// The image index is i % kImages and the state comes from i % 10, so a given image appears in one
// state throughout: image 7 is disabled in each of its 100 draws.
constexpr int kImages = 100, kCell = 16, kDraws = 10000;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Takes its own copy, so sorting leaves the caller's run order alone. With an even count it
// returns the upper of the two middle values: of 30 runs, index 15. The vector must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Premultiplied BGRA of cell i at (x, y): a disc of the cell's own colour with a soft rim.
std::uint32_t CellPixel(int i, int x, int y)
{
    // Squared distance from (8, 8) picks the alpha: (8, 8) gives 0 and is opaque, (2, 8) gives 36
    // and falls in the half-transparent rim, (0, 8) gives 64 and is clear.
    const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
    const unsigned a = d < 36 ? 255 : d < 56 ? 128 : 0;
    // Each channel is scaled by the alpha because the pixels are premultiplied. For i = 10 on the
    // rim, red is 370 % 256 = 114, then 114 * 128 / 255 = 57. Blue stays positive only while i is
    // below 128.
    const unsigned r = (i * 37) % 256 * a / 255, g = (i * 91) % 256 * a / 255, b = (255 - i * 2) * a / 255;
    return a << 24 | r << 16 | g << 8 | b;
}

// The moduli leave room for a whole cell, so no draw is cut off at the window's edge. Draw 100
// lands at 3700 % 1904 = 1796 and 5300 % 1064 = 1044. Both halves of the benchmark use these
// positions, so they cover the same pixels.
int X(int i) { return (i * 37) % (kWidth - kCell); }
int Y(int i) { return (i * 53) % (kHeight - kCell); }

// 70 % normal, 20 % disabled, 10 % inactive.
int StateOf(int i)
{
    const int k = i % 10;
    return k < 7 ? 0 : k < 9 ? 1 : 2;
}

LRESULT CALLBACK BenchWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number becomes 0 and is raised to 1, so the medians below have at least
    // one value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    // The blend entry points, as the drawing layer registers them at start-up.
    HMODULE msimg = ::LoadLibraryW(L"msimg32.dll");
    if (!msimg || !::GetProcAddress(msimg, "AlphaBlend")) {
        PlatformRegisterProcOf(L"msimg32.dll", "AlphaBlend", &::AlphaBlend);
        PlatformRegisterProcOf(L"msimg32.dll", "TransparentBlt", &::TransparentBlt);
    }

    // The strip.
    void* stripBits = nullptr;
    // The negative height asks for top-down rows, matching CellPixel's y. At 32 bits a row has no
    // padding, so the width serves as the stride.
    HBITMAP stripBitmap = VIZOCreateDib(kImages * kCell, -kCell, 32, &stripBits);
    auto* sp = static_cast<std::uint32_t*>(stripBits);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kImages * kCell; ++x)
            sp[y * kImages * kCell + x] = CellPixel(x / kCell, x % kCell, y);
    CVizoToolBarImages strip;
    strip.AttachBitmap(stripBitmap, {kCell, kCell});

    WNDCLASSW wc = {};
    wc.lpfnWndProc = BenchWndProc;
    wc.lpszClassName = L"LumbrToolkitPaintBench";
    ::RegisterClassW(&wc);
    // A popup without a border has a client area of the full kWidth x kHeight, the size of the
    // double buffer.
    HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "toolkit_paint: cannot create the window\n");
        return 1;
    }

    // Cairo's yardstick: the same strip as an image surface.
    cairo_surface_t* cstrip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kImages * kCell, kCell);
    {
        auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(cstrip));
        // Cairo gives the stride in bytes, while px steps in 32-bit pixels.
        const int stride = cairo_image_surface_get_stride(cstrip) / 4;
        cairo_surface_flush(cstrip);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kImages * kCell; ++x)
                px[y * stride + x] = CellPixel(x / kCell, x % kCell, y);
        // Pixels written directly bypass Cairo, which has to be told before the surface is used as
        // a source.
        cairo_surface_mark_dirty(cstrip);
    }
    cairo_surface_t* cback = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* cwindow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);

    std::vector<double> frame, pass, copy, raw, rawBlit;
    for (int run = 0; run < runs; ++run) {
        // The toolkit: the double buffer over the window's client area.
        const auto t0 = Clock::now();
        HDC windowDC = ::GetDC(hwnd);
        CDC dc;
        dc.Attach(windowDC);
        // Declared outside the block because the copy runs in memDC's destructor, at the closing
        // brace, and t2 must still be readable after it.
        Clock::time_point t1, t2;
        {
            CVizoMemDC memDC(dc, RECT{0, 0, kWidth, kHeight});
            HDC back = AfxGetSafeHdc(&memDC.GetDC());
            RECT all = {0, 0, kWidth, kHeight};
            ::FillRect(back, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            CVizoDrawState ds;
            t1 = Clock::now();
            // Prepare and End bracket the whole batch of draws, so their cost is spread over
            // 10,000 images and counted in the pass time. The white fill comes before t1 and
            // counts only in the frame time.
            strip.PrepareDrawImage(ds);
            for (int i = 0; i < kDraws; ++i) {
                const int state = StateOf(i);
                strip.Draw(back, X(i), Y(i), i % kImages, FALSE, state == 1, FALSE, FALSE, state == 2);
            }
            strip.EndDrawImage(ds);
            t2 = Clock::now();
        } // the copy to the window
        // The handle goes back before ReleaseDC, so the CDC's destructor has no window DC left to
        // dispose of.
        dc.Detach();
        ::ReleaseDC(hwnd, windowDC);
        const auto t3 = Clock::now();
        frame.push_back(Ms(t0, t3));
        pass.push_back(Ms(t1, t2));
        copy.push_back(Ms(t2, t3));

        // Cairo straight: the same copies, then one full-frame blit.
        const auto c0 = Clock::now();
        cairo_t* cr = cairo_create(cback);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < kDraws; ++i) {
            const int cell = i % kImages;
            cairo_rectangle(cr, X(i), Y(i), kCell, kCell);
            cairo_clip(cr);
            // Shifts the strip so that the wanted cell falls on the clip. For cell 3 the strip
            // starts 48 pixels left of X(i), which puts its columns 48 to 63 on the target.
            cairo_set_source_surface(cr, cstrip, X(i) - cell * kCell, Y(i));
            // Disabled images are approximated by a constant alpha of about one half; inactive
            // ones are copied at full strength like normal ones.
            cairo_paint_with_alpha(cr, StateOf(i) == 1 ? 127 / 255.0 : 1.0);
            // Clips intersect, so without the reset the next image would be confined to this one's
            // square.
            cairo_reset_clip(cr);
        }
        cairo_destroy(cr);
        const auto c1 = Clock::now();
        cairo_t* cw = cairo_create(cwindow);
        // SOURCE overwrites the target without blending, as a plain buffer copy does.
        cairo_set_operator(cw, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cw, cback, 0, 0);
        cairo_paint(cw);
        cairo_destroy(cw);
        cairo_surface_flush(cwindow);
        const auto c2 = Clock::now();
        // Runs from c0, so the blit is included, just as the toolkit's frame time includes its
        // copy to the window.
        raw.push_back(Ms(c0, c2));
        rawBlit.push_back(Ms(c1, c2));
    }
    // Each median is taken separately, so the printed pass and copy times need not add up to the
    // frame time.
    const double f = Median(frame), r = Median(raw);
    std::printf("toolkit_paint: %d runs, %dx%d window, %d draws of a %d-image %dx%d 32-bit strip (70%% normal, 20%% disabled, 10%% inactive)\n",
                runs, kWidth, kHeight, kDraws, kImages, kCell, kCell);
    std::printf("  frame (toolkit)    %7.2f ms  (drawing pass %.2f ms, copy to the window %.2f ms)\n", f, Median(pass), Median(copy));
    std::printf("  frame (raw Cairo)  %7.2f ms  (of which the full-frame blit %.2f ms)\n", r, Median(rawBlit));
    std::printf("  ratio %.2fx  target: under 16 ms %s, within 2x Cairo %s\n", f / r, f < 16 ? "met" : "MISSED", f <= 2 * r ? "met" : "MISSED");

    for (double factor : {1.5, 2.0}) {
        std::vector<double> ours, cairoTimes;
        // Rounds to whole pixels: 1.5 gives 24 and 2.0 gives 32.
        const int size = static_cast<int>(kCell * factor + 0.5);
        for (int run = 0; run < runs; ++run) {
            // Each run resizes a fresh copy, so the factors do not compound and strip keeps its 16
            // x 16 cells. The copying is done before the clock starts.
            CVizoToolBarImages copyList;
            strip.CopyTo(copyList);
            const auto s0 = Clock::now();
            copyList.SmoothResize(factor);
            const auto s1 = Clock::now();
            ours.push_back(Ms(s0, s1));

            const auto k0 = Clock::now();
            cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kImages * size, size);
            cairo_t* cr = cairo_create(out);
            for (int i = 0; i < kImages; ++i) {
                cairo_save(cr);
                cairo_rectangle(cr, i * size, 0, size, size);
                cairo_clip(cr);
                // The clip was set in output pixels, before the scale. After it, source offsets
                // count in strip pixels: at 1.5, cell 2 starts at output 48 and the strip is moved
                // back by 32.
                cairo_translate(cr, i * size, 0);
                cairo_scale(cr, factor, factor);
                cairo_set_source_surface(cr, cstrip, -i * kCell, 0);
                // Filter and extend belong to the current source pattern, so they must be set
                // again after each cairo_set_source_surface.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
                cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_destroy(cr);
            cairo_surface_flush(out);
            cairo_surface_destroy(out);
            const auto k1 = Clock::now();
            cairoTimes.push_back(Ms(k0, k1));
        }
        const double o = Median(ours), c = Median(cairoTimes);
        std::printf("  SmoothResize %.1f   %7.2f ms  Cairo FILTER_BEST %7.2f ms  ratio %.2fx  target within 2x: %s\n", factor, o, c, o / c,
                    o <= 2 * c ? "met" : "MISSED");
    }
    cairo_surface_destroy(cstrip);
    cairo_surface_destroy(cback);
    cairo_surface_destroy(cwindow);
    ::DestroyWindow(hwnd);
    return 0;
}
