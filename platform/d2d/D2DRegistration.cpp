// Interface identifiers, the loader's entry points and their registration.
#include "D2DInternal.h"

#include "ComBase.h"
#include "Modules.h"

#include <atomic>
#include <cmath>

// Identifiers: values of this layer's own (nothing outside the process
// compares them), one block per library.
#define LUMBR_D2D_IID(name, n) extern const IID name = {0x4c6d6232u, 0xd201u, static_cast<WORD>(n), {0x8a, 0x1e, 0x5f, 0x21, 0x3c, 0x47, 0x90, 0x0b}}
// The blocks differ only in the second field, so each can number from 1: IID_ID2D1Resource and
// IID_IDWriteFactory both have n = 1 and still compare unequal. A namespace-scope const is local
// to its file by default; extern is what lets other files link to it.
#define LUMBR_DW_IID(name, n) extern const IID name = {0x4c6d6232u, 0xd3a7u, static_cast<WORD>(n), {0x8a, 0x1e, 0x5f, 0x21, 0x3c, 0x47, 0x90, 0x0b}}
#define LUMBR_WIC_IID(name, n) extern const IID name = {0x4c6d6232u, 0x1c0du, static_cast<WORD>(n), {0x8a, 0x1e, 0x5f, 0x21, 0x3c, 0x47, 0x90, 0x0b}}

// A number may appear once per block. Two names with the same number would compare equal, and
// QueryInterface could then hand out a pointer of the wrong type.
LUMBR_D2D_IID(IID_ID2D1Resource, 1);
LUMBR_D2D_IID(IID_ID2D1Factory, 2);
LUMBR_D2D_IID(IID_ID2D1RenderTarget, 3);
LUMBR_D2D_IID(IID_ID2D1DCRenderTarget, 4);
LUMBR_D2D_IID(IID_ID2D1BitmapRenderTarget, 5);
LUMBR_D2D_IID(IID_ID2D1Bitmap, 6);
LUMBR_D2D_IID(IID_ID2D1Brush, 7);
LUMBR_D2D_IID(IID_ID2D1SolidColorBrush, 8);
LUMBR_D2D_IID(IID_ID2D1LinearGradientBrush, 9);
LUMBR_D2D_IID(IID_ID2D1RadialGradientBrush, 10);
LUMBR_D2D_IID(IID_ID2D1BitmapBrush, 11);
LUMBR_D2D_IID(IID_ID2D1GradientStopCollection, 12);
LUMBR_D2D_IID(IID_ID2D1StrokeStyle, 13);
LUMBR_D2D_IID(IID_ID2D1Geometry, 14);
LUMBR_D2D_IID(IID_ID2D1RectangleGeometry, 15);
LUMBR_D2D_IID(IID_ID2D1RoundedRectangleGeometry, 16);
LUMBR_D2D_IID(IID_ID2D1EllipseGeometry, 17);
LUMBR_D2D_IID(IID_ID2D1PathGeometry, 18);
LUMBR_D2D_IID(IID_ID2D1GeometryGroup, 19);
LUMBR_D2D_IID(IID_ID2D1TransformedGeometry, 20);
LUMBR_D2D_IID(IID_ID2D1SimplifiedGeometrySink, 21);
LUMBR_D2D_IID(IID_ID2D1GeometrySink, 22);
LUMBR_D2D_IID(IID_ID2D1Layer, 23);

LUMBR_DW_IID(IID_IDWriteFactory, 1);
LUMBR_DW_IID(IID_IDWriteTextFormat, 2);
LUMBR_DW_IID(IID_IDWriteTextLayout, 3);
LUMBR_DW_IID(IID_IDWriteInlineObject, 4);
LUMBR_DW_IID(IID_IDWriteFontCollection, 5);

LUMBR_WIC_IID(CLSID_WICImagingFactory, 1);
LUMBR_WIC_IID(IID_IWICImagingFactory, 2);
LUMBR_WIC_IID(IID_IWICBitmapSource, 3);
LUMBR_WIC_IID(IID_IWICBitmap, 4);
LUMBR_WIC_IID(IID_IWICBitmapLock, 5);
LUMBR_WIC_IID(IID_IWICBitmapDecoder, 6);
LUMBR_WIC_IID(IID_IWICBitmapFrameDecode, 7);
LUMBR_WIC_IID(IID_IWICFormatConverter, 8);
LUMBR_WIC_IID(IID_IWICBitmapScaler, 9);
LUMBR_WIC_IID(IID_IWICStream, 10);
LUMBR_WIC_IID(IID_IStream, 11);
LUMBR_WIC_IID(IID_ISequentialStream, 12);
LUMBR_WIC_IID(IID_IWICPalette, 13);
// Pixel formats count from 0x100 and container formats from 0x200, clear of the class and
// interface numbers in the same block.
LUMBR_WIC_IID(GUID_WICPixelFormatDontCare, 0x100);
LUMBR_WIC_IID(GUID_WICPixelFormat24bppBGR, 0x101);
LUMBR_WIC_IID(GUID_WICPixelFormat32bppBGR, 0x102);
LUMBR_WIC_IID(GUID_WICPixelFormat32bppBGRA, 0x103);
LUMBR_WIC_IID(GUID_WICPixelFormat32bppPBGRA, 0x104);
LUMBR_WIC_IID(GUID_ContainerFormatPng, 0x200);
LUMBR_WIC_IID(GUID_ContainerFormatBmp, 0x201);

// ---------------------------------------------------------------- entry points

HRESULT WINAPI D2D1CreateFactory(D2D1_FACTORY_TYPE factoryType, REFIID riid, const D2D1_FACTORY_OPTIONS*, void** ppIFactory)
{
    if (!ppIFactory)
        return E_POINTER;
    *ppIFactory = nullptr;
    // The output is already null here, so a caller that ignores the result does not find a stale
    // pointer.
    if (factoryType != D2D1_FACTORY_TYPE_SINGLE_THREADED && factoryType != D2D1_FACTORY_TYPE_MULTI_THREADED)
        return E_INVALIDARG;
    // The false makes the ComPtr take over the reference that came with the new factory instead of
    // adding one. The caller's reference is the one QueryInterface adds; if riid is refused, the
    // ComPtr's release is the last and the factory goes.
    d2d::ComPtr<ID2D1Factory> factory(d2d::NewFactory(factoryType), false);
    if (!factory)
        return E_OUTOFMEMORY;
    return factory->QueryInterface(riid, ppIFactory);
}

// The angle is in degrees, and with y pointing down a positive one turns clockwise. The
// translation keeps center in place: 90 degrees about (10,0) gives {0, 1, -1, 0, 10, -10} up to
// rounding, which maps (10,0) to itself and (11,0) to (10,1).
void WINAPI D2D1MakeRotateMatrix(FLOAT angle, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix)
{
    if (!matrix)
        return;
    const double r = angle * M_PI / 180.0;
    const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    *matrix = D2D1_MATRIX_3X2_F{c, s, -s, c, center.x - c * center.x + s * center.y, center.y - s * center.x - c * center.y};
}

// x moves by (y - center.y) * tan(angleX) and y by (x - center.x) * tan(angleY). With angleX 45,
// angleY 0 and center (0,10), the point (0,20) goes to (10,20) while (0,10) stays.
void WINAPI D2D1MakeSkewMatrix(FLOAT angleX, FLOAT angleY, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix)
{
    if (!matrix)
        return;
    const float tx = static_cast<float>(std::tan(angleX * M_PI / 180.0)), ty = static_cast<float>(std::tan(angleY * M_PI / 180.0));
    *matrix = D2D1_MATRIX_3X2_F{1, ty, tx, 1, -center.y * tx, -center.x * ty};
}

BOOL WINAPI D2D1IsMatrixInvertible(const D2D1_MATRIX_3X2_F* m)
{
    if (!m)
        return FALSE;
    // A product of two floats is exact in double and can neither overflow nor underflow there, so
    // a uniform scale of 1e-20 still has the usable determinant 1e-40. The translation plays no
    // part in whether a matrix can be inverted.
    const double det = static_cast<double>(m->_11) * m->_22 - static_cast<double>(m->_12) * m->_21;
    return std::isfinite(det) && det != 0.0 ? TRUE : FALSE;
}

BOOL WINAPI D2D1InvertMatrix(D2D1_MATRIX_3X2_F* m)
{
    // This also covers a null m. On FALSE the matrix is left as it was.
    if (!D2D1IsMatrixInvertible(m))
        return FALSE;
    const double det = static_cast<double>(m->_11) * m->_22 - static_cast<double>(m->_12) * m->_21;
    const double a = m->_22 / det, b = -m->_12 / det, c = -m->_21 / det, d = m->_11 / det;
    // The old translation goes through the inverted linear part and is negated. For scales 2 and 4
    // with translation (10,20), det is 8, a is 0.5, d is 0.25 and both e and f are -5, so (10,20)
    // returns to (0,0). Everything is computed before *m is written, because input and output are
    // the same matrix.
    const double e = -(m->_31 * a + m->_32 * c), f = -(m->_31 * b + m->_32 * d);
    *m = D2D1_MATRIX_3X2_F{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d), static_cast<float>(e),
                           static_cast<float>(f)};
    return TRUE;
}

HRESULT WINAPI DWriteCreateFactory(DWRITE_FACTORY_TYPE factoryType, REFIID iid, IUnknown** factory)
{
    if (!factory)
        return E_POINTER;
    *factory = nullptr;
    if (factoryType != DWRITE_FACTORY_TYPE_SHARED && factoryType != DWRITE_FACTORY_TYPE_ISOLATED)
        return E_INVALIDARG;
    d2d::ComPtr<IDWriteFactory> f(d2d::NewWriteFactory(), false);
    if (!f)
        return E_OUTOFMEMORY;
    // What is stored is the pointer for iid, whatever the parameter's type says; callers pass the
    // address of their own interface pointer, cast to IUnknown**.
    return f->QueryInterface(iid, reinterpret_cast<void**>(factory));
}

namespace {

// The creator that the COM class table calls for CLSID_WICImagingFactory. The local reference ends
// on return, so the caller owns just what QueryInterface gave it.
HRESULT CreateImagingFactory(REFIID iid, LPVOID* object)
{
    d2d::ComPtr<IWICImagingFactory> f(d2d::NewImagingFactory(), false);
    if (!f)
        return E_OUTOFMEMORY;
    return f->QueryInterface(iid, object);
}

// Atomic, because a test may flip the switch while another thread draws.
std::atomic<bool> g_hardwareFault{false};

} // namespace

void PlatformRegisterD2DProcs()
{
    // The cast names the exact function type, which picks one function even where
    // D2D1CreateFactory is overloaded; the bare address would leave the registration nothing
    // definite to deduce its type from.
    PlatformRegisterProcOf(L"d2d1.dll", "D2D1CreateFactory", static_cast<PFN_D2D1CreateFactory>(&D2D1CreateFactory));
    PlatformRegisterProcOf(L"d2d1.dll", "D2D1MakeRotateMatrix", &D2D1MakeRotateMatrix);
    PlatformRegisterProcOf(L"d2d1.dll", "D2D1MakeSkewMatrix", &D2D1MakeSkewMatrix);
    PlatformRegisterProcOf(L"d2d1.dll", "D2D1IsMatrixInvertible", &D2D1IsMatrixInvertible);
    PlatformRegisterProcOf(L"d2d1.dll", "D2D1InvertMatrix", &D2D1InvertMatrix);
    PlatformRegisterProcOf(L"dwrite.dll", "DWriteCreateFactory", &DWriteCreateFactory);
    PlatformRegisterComClass(CLSID_WICImagingFactory, &CreateImagingFactory);
}

void PlatformD2DSetHardwareFault(bool faulty)
{
    g_hardwareFault = faulty;
}

bool PlatformD2DHardwareFault()
{
    return g_hardwareFault;
}

namespace {

// With the start of the program: pointer stores only. This file holds the
// identifiers every user of the layer references, so it is always linked.
[[maybe_unused]] const bool g_registered = [] {
    // This runs before main, in no fixed order relative to the globals of other files, so the
    // registration functions must not rely on a table that still waits for its constructor. The
    // identifiers are constant-initialised and already hold their values. The lambda returns a
    // value only to give the constant an initialiser.
    PlatformRegisterD2DProcs();
    return true;
}();

} // namespace

#undef LUMBR_D2D_IID
#undef LUMBR_DW_IID
#undef LUMBR_WIC_IID
