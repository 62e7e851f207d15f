// The layer is found through the run-time loader and draws into a DC.
#include "D2DPlatform.h"

#include "ComBase.h"
#include "Modules.h"
#include "../gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

// Loads the Direct2D module by name, resolves its factory function and fills a 9 by 9 canvas
// through a DC render target. Each object comes from the one before: factory, target, then a brush
// made by the target. The pixels are read straight from the canvas memory once EndDraw has
// finished the drawing.
TEST(D2DSmoke, FactoryFromTheLoaderFillsADibSection)
{
    HMODULE d2d1 = LoadLibraryW(L"D2D1.dll");
    ASSERT_NE(d2d1, nullptr);
    auto create = reinterpret_cast<PFN_D2D1CreateFactory>(GetProcAddress(d2d1, "D2D1CreateFactory"));
    ASSERT_NE(create, nullptr);
    ID2D1Factory* factory = nullptr;
    ASSERT_EQ(create(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr, reinterpret_cast<void**>(&factory)), S_OK);

    CTestCanvas canvas(9, 9, 0, false);
    HDC dc = canvas.Dc();

    ID2D1DCRenderTarget* target = nullptr;
    const auto props = D2D1::RenderTargetProperties(D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                                    D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE));
    ASSERT_EQ(factory->CreateDCRenderTarget(&props, &target), S_OK);
    const RECT rc{0, 0, 9, 9};
    ASSERT_EQ(target->BindDC(dc, &rc), S_OK);
    ID2D1SolidColorBrush* brush = nullptr;
    ASSERT_EQ(target->CreateSolidColorBrush(D2D1::ColorF(1.0f, 192 / 255.0f, 128 / 255.0f), &brush), S_OK);
    target->BeginDraw();
    // The rectangle overhangs the canvas by two on each side, so no pixel lies on an anti-aliased
    // edge.
    target->FillRectangle(D2D1::RectF(-2, -2, 11, 11), brush);
    EXPECT_EQ(target->EndDraw(), S_OK);
    const std::uint32_t* px = canvas.Bits();
    // The brush's 1.0, 192/255 and 128/255 become the bytes FF, C0 and 80.
    for (int i = 0; i < 81; ++i)
        ASSERT_EQ(px[i], 0xFFFFC080u) << i;

    brush->Release();
    target->Release();
    factory->Release();
}
