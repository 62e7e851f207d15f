// A 32-bit top-down DIB section in a memory DC and a DC render target bound
// to it, for tests that read back the pixels the layer drew.
#pragma once

#include "D2DComObject.h"
#include "D2DPlatform.h"
#include "../gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

using d2d::ComPtr;

// The gdi tests' canvas, with the field names these tests read.
struct TestDib {
    // Must stay ahead of bm, dc and bits: members are initialised in declaration order, and those
    // three are read out of the canvas.
    CTestCanvas canvas;
    HBITMAP bm;
    HDC dc;
    std::uint32_t* bits;
    int cx;
    int cy;

    TestDib(int w, int h, std::uint32_t fill = 0)
        : canvas(w, h, fill), bm(canvas.Bitmap()), dc(canvas.Dc()), bits(canvas.Bits()), cx(w), cy(h)
    {
    }
    // Rows are cx pixels apart with the top row first: in a dib 120 wide, (5, 2) is index 2 * 120
    // + 5 = 245. The coordinates are not checked.
    std::uint32_t At(int x, int y) const { return bits[y * cx + x]; }
    // The channels are cut from 0xAARRGGBB: 0x80400000 gives A 128, R 64, G 0 and B 0.
    int A(int x, int y) const { return At(x, y) >> 24; }
    int R(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
    int G(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
    int B(int x, int y) const { return At(x, y) & 0xFF; }
};

inline ComPtr<ID2D1Factory> TestFactory()
{
    ID2D1Factory* f = nullptr;
    // ASSERT_EQ works only in functions returning void, so a failure is recorded here and the
    // caller still gets a pointer, possibly null.
    EXPECT_EQ(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr, reinterpret_cast<void**>(&f)), S_OK);
    return ComPtr<ID2D1Factory>(f, false);
}

inline ComPtr<ID2D1DCRenderTarget> TestTarget(ID2D1Factory* factory, const TestDib& dib, D2D1_ALPHA_MODE alpha = D2D1_ALPHA_MODE_PREMULTIPLIED,
                                             D2D1_RENDER_TARGET_TYPE type = D2D1_RENDER_TARGET_TYPE_DEFAULT)
{
    const auto props = D2D1::RenderTargetProperties(type, D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, alpha));
    ID2D1DCRenderTarget* t = nullptr;
    EXPECT_EQ(factory->CreateDCRenderTarget(&props, &t), S_OK);
    // The bound rectangle starts at the dib's corner, so target coordinates and At() share one
    // origin.
    const RECT rc{0, 0, dib.cx, dib.cy};
    EXPECT_EQ(t->BindDC(dib.dc, &rc), S_OK);
    return ComPtr<ID2D1DCRenderTarget>(t, false);
}

inline ComPtr<ID2D1SolidColorBrush> Solid(ID2D1RenderTarget* t, float r, float g, float b, float a = 1.0f)
{
    ID2D1SolidColorBrush* brush = nullptr;
    EXPECT_EQ(t->CreateSolidColorBrush(D2D1::ColorF(r, g, b, a), &brush), S_OK);
    return ComPtr<ID2D1SolidColorBrush>(brush, false);
}
