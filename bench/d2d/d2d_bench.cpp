// Chart-like frame (5,000 anti-aliased lines, 1,000 gradient ellipses, 500
// text runs) on a 1280 x 800 DIB section, through the layer and straight in
// Cairo/Pango; prints the best of several runs of each. An argument names
// a PNG file for the layer's frame.
#include "D2DPlatform.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Draws the same kind of chart frame twice into one block of pixels, first through the Direct2D
// and DirectWrite interfaces and then with Cairo and Pango, and prints the best time of each and
// their ratio. Coord gives both sides the same repeatable positions, and Best runs each frame five
// times. Set-up of targets, brushes, fonts and labels stays outside the timed lambdas. The order
// matters: the Cairo runs overwrite the layer's picture, so the optional PNG is written between
// the two.
constexpr int kW = 1280, kH = 800;

// Spreads points over 0 up to, but not including, range in steps of 1/16, so lines land between
// pixels and need anti-aliasing. salt gives each coordinate its own sequence. Coord(1, 1, 1280) is
// 112648 % 20480 = 10248, divided by 16 = 640.5. With i below 5000 and salt up to 8 the sum stays
// near 40 million, well inside an int.
double Coord(int i, int salt, int range)
{
    return static_cast<double>((i * 7919 + salt * 104729) % (range * 16)) / 16.0;
}

// Taking the minimum drops the cost of cold caches in the first run and of interruptions by other
// processes. f must redraw the whole frame each time, since nothing is reset between runs.
template <class F>
double Best(F&& f)
{
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = kW;
    // A negative height makes the bitmap top-down, so bits points at the top row, as Cairo expects
    // further down.
    bmi.bmiHeader.biHeight = -kH;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    // The target draws into whatever bitmap the DC holds, so the section must be selected before
    // BindDC.
    SelectObject(dc, dib);

    ID2D1Factory* factory = nullptr;
    D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr, reinterpret_cast<void**>(&factory));
    IDWriteFactory* write = nullptr;
    DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, IID_IDWriteFactory, reinterpret_cast<IUnknown**>(&write));
    // The bitmap's fourth byte is not used as alpha, which matches CAIRO_FORMAT_RGB24 on the other
    // side.
    const auto props = D2D1::RenderTargetProperties(D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                                    D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE));
    ID2D1DCRenderTarget* target = nullptr;
    factory->CreateDCRenderTarget(&props, &target);
    const RECT rc{0, 0, kW, kH};
    target->BindDC(dc, &rc);
    ID2D1SolidColorBrush* line = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(0.1f, 0.3f, 0.7f), &line);
    const D2D1_GRADIENT_STOP stops[] = {{0, D2D1::ColorF(1, 1, 1)}, {1, D2D1::ColorF(0.8f, 0.2f, 0.1f)}};
    ID2D1GradientStopCollection* collection = nullptr;
    target->CreateGradientStopCollection(stops, 2, &collection);
    // Centre and radii are only starting values; the ellipse loop sets them again before each
    // fill, so one brush serves all 1,000.
    ID2D1RadialGradientBrush* radial = nullptr;
    target->CreateRadialGradientBrush(D2D1::RadialGradientBrushProperties(D2D1::Point2F(), D2D1::Point2F(), 10, 10), collection, &radial);
    IDWriteTextFormat* format = nullptr;
    write->CreateTextFormat(L"Arial", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, 12, L"en-us", &format);
    std::wstring labels[500];
    // Label 30 reads "Series 30: 110", from 30 * 37 = 1110 % 1000. Building the strings here keeps
    // that work out of both timings.
    for (int i = 0; i < 500; ++i)
        labels[i] = L"Series " + std::to_wstring(i) + L": " + std::to_wstring(i * 37 % 1000);

    const double layer = Best([&] {
        target->BeginDraw();
        target->Clear(D2D1::ColorF(1, 1, 1));
        for (int i = 0; i < 5000; ++i)
            target->DrawLine(D2D1::Point2F(static_cast<float>(Coord(i, 1, kW)), static_cast<float>(Coord(i, 2, kH))),
                             D2D1::Point2F(static_cast<float>(Coord(i, 3, kW)), static_cast<float>(Coord(i, 4, kH))), line, 1.5f);
        for (int i = 0; i < 1000; ++i) {
            const float cx = static_cast<float>(Coord(i, 5, kW)), cy = static_cast<float>(Coord(i, 6, kH));
            radial->SetCenter(D2D1::Point2F(cx, cy));
            radial->SetRadiusX(12);
            radial->SetRadiusY(8);
            target->FillEllipse(D2D1::Ellipse(D2D1::Point2F(cx, cy), 12, 8), radial);
        }
        for (int i = 0; i < 500; ++i) {
            // Shortening the ranges by the size of the text box keeps the 100 x 20 rectangle
            // inside the frame.
            const float x = static_cast<float>(Coord(i, 7, kW - 100)), y = static_cast<float>(Coord(i, 8, kH - 20));
            target->DrawText(labels[i].c_str(), static_cast<UINT32>(labels[i].size()), format, D2D1::RectF(x, y, x + 100, y + 20), line);
        }
        // EndDraw completes the batched drawing, so it has to be inside the timed part.
        target->EndDraw();
    });

    // Wraps the section's own memory without copying: kW * 4 = 5120 bytes per row, the same as a
    // 32-bit DIB row. Because it is created after the layer's runs, it shows their finished
    // pixels.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(bits), CAIRO_FORMAT_RGB24, kW, kH, kW * 4);
    // With a file name: the layer's frame as PNG, to look at.
    if (argc > 1)
        cairo_surface_write_to_png(surface, argv[1]);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
    // An absolute size is in device units, here 12 pixels. A plain size would be in points and
    // grow with the font map's resolution.
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    const double direct = Best([&] {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.7);
        for (int i = 0; i < 5000; ++i) {
            cairo_move_to(cr, Coord(i, 1, kW), Coord(i, 2, kH));
            cairo_line_to(cr, Coord(i, 3, kW), Coord(i, 4, kH));
            cairo_stroke(cr);
        }
        for (int i = 0; i < 1000; ++i) {
            const double cx = Coord(i, 5, kW), cy = Coord(i, 6, kH);
            // The pattern's coordinates are frame coordinates, so a new one is needed for each
            // centre.
            cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 12);
            cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.2, 0.1);
            // The unit circle becomes a 12 x 8 ellipse through the scaling. Restoring brings back
            // the old matrix but keeps the path, which is already transformed.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 12, 8);
            cairo_arc(cr, 0, 0, 1, 0, 6.283185307);
            cairo_restore(cr);
            // Cairo fixes a pattern to the matrix in force at this call, so it comes after the
            // restore; under the scaling the gradient would be stretched and displaced.
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.7);
        for (int i = 0; i < 500; ++i) {
            PangoLayout* l = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(l, font);
            // Copies one character to one byte, which works because the labels are plain ASCII;
            // other text would need a real UTF-8 conversion for Pango.
            std::string s(labels[i].begin(), labels[i].end());
            pango_layout_set_text(l, s.c_str(), -1);
            cairo_move_to(cr, Coord(i, 7, kW - 100), Coord(i, 8, kH - 20));
            pango_cairo_show_layout(cr, l);
            g_object_unref(l);
        }
        cairo_destroy(cr);
        // Finishes any pending drawing to the pixels before the clock stops, as EndDraw does for
        // the layer.
        cairo_surface_flush(surface);
    });
    // A ratio above 1 means the layer was slower: 30 ms against 20 ms prints 1.50.
    std::printf("chart-like frame %dx%d: Direct2D layer %.1f ms, Cairo/Pango %.1f ms, ratio %.2f\n", kW, kH, layer, direct, layer / direct);
    return 0;
}
