// The Direct2D factory: geometries, stroke styles and DC render targets.
#include "D2DGeometry.h"

#include "WinUser.h"

#include <atomic>
#include <cmath>

namespace d2d {

namespace {

// Shared by all factories in the process: PlatformD2DLoseDevice adds one and DeviceGeneration
// reads it. A value kept earlier that no longer matches means a loss was signalled in between.
std::atomic<unsigned> g_generation{0};

// The Create calls that take input check the out-pointer first, clear it, then validate, so a
// rejected argument leaves null behind and not a stale pointer. A new object starts with one
// reference, which passes to the caller.
class Factory : public ComObject<ID2D1Factory> {
public:
    // The factory type has no effect. Loading the DPI here means m_dpi is set before a caller can
    // ask for it.
    explicit Factory(D2D1_FACTORY_TYPE) { ReloadSystemMetrics(); }

    HRESULT ReloadSystemMetrics() override
    {
        const UINT dpi = GetDpiForSystem();
        // A zero from the system falls back to 96, the DPI of 100% scaling, so m_dpi stays above
        // zero.
        m_dpi = dpi ? static_cast<FLOAT>(dpi) : 96.0f;
        return S_OK;
    }
    void GetDesktopDpi(FLOAT* dpiX, FLOAT* dpiY) override
    {
        // Either pointer may be null. Both axes get the same value because there is one system
        // DPI.
        if (dpiX)
            *dpiX = m_dpi;
        if (dpiY)
            *dpiY = m_dpi;
    }
    HRESULT CreateRectangleGeometry(const D2D1_RECT_F* rect, ID2D1RectangleGeometry** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!rect)
            return E_INVALIDARG;
        *out = new RectangleGeometry(this, *rect);
        return S_OK;
    }
    HRESULT CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT* rr, ID2D1RoundedRectangleGeometry** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!rr)
            return E_INVALIDARG;
        *out = new RoundedRectangleGeometry(this, *rr);
        return S_OK;
    }
    HRESULT CreateEllipseGeometry(const D2D1_ELLIPSE* e, ID2D1EllipseGeometry** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!e)
            return E_INVALIDARG;
        *out = new EllipseGeometry(this, *e);
        return S_OK;
    }
    HRESULT CreateGeometryGroup(D2D1_FILL_MODE mode, ID2D1Geometry** geometries, UINT32 count, ID2D1GeometryGroup** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // A null array is accepted when count is 0 and gives an empty group.
        if (!geometries && count)
            return E_INVALIDARG;
        // Null entries pass because GeometryGroup skips them. The whole array is checked before
        // the group is built, so a foreign geometry at the end of it still leaves the out-pointer
        // null.
        for (UINT32 i = 0; i < count; ++i)
            if (geometries[i] && !CoreOf(geometries[i]))
                return D2DERR_WRONG_FACTORY;
        *out = new GeometryGroup(this, mode, geometries, count);
        return S_OK;
    }
    HRESULT CreateTransformedGeometry(ID2D1Geometry* source, const D2D1_MATRIX_3X2_F* m, ID2D1TransformedGeometry** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!source || !m)
            return E_INVALIDARG;
        if (!CoreOf(source))
            return D2DERR_WRONG_FACTORY;
        *out = new TransformedGeometry(this, source, *m);
        return S_OK;
    }
    HRESULT CreatePathGeometry(ID2D1PathGeometry** out) override
    {
        if (!out)
            return E_POINTER;
        *out = new PathGeometry(this);
        return S_OK;
    }
    HRESULT CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES* props, const FLOAT* dashes, UINT32 count, ID2D1StrokeStyle** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!props)
            return E_INVALIDARG;
        // Dash lengths belong to the custom style alone: it must have them, and another style
        // given an array or a count is refused.
        if (props->dashStyle == D2D1_DASH_STYLE_CUSTOM) {
            if (!dashes || count == 0)
                return E_INVALIDARG;
            // The negated comparison also catches NaN, which fails >= 0. Infinity passes it and
            // needs the isfinite test.
            for (UINT32 i = 0; i < count; ++i)
                if (!(dashes[i] >= 0) || !std::isfinite(dashes[i]))
                    return E_INVALIDARG;
        } else if (dashes || count) {
            return E_INVALIDARG;
        }
        if (props->dashStyle > D2D1_DASH_STYLE_CUSTOM || !std::isfinite(props->dashOffset) || !std::isfinite(props->miterLimit))
            return E_INVALIDARG;
        *out = NewStrokeStyle(this, *props, dashes, count);
        return S_OK;
    }
    HRESULT CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES* props, ID2D1DCRenderTarget** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!props)
            return E_INVALIDARG;
        // A DC target needs a format it can write into the DC's 32-bit pixels.
        const D2D1_PIXEL_FORMAT& f = props->pixelFormat;
        if (f.format != DXGI_FORMAT_B8G8R8A8_UNORM && f.format != DXGI_FORMAT_UNKNOWN)
            return D2DERR_UNSUPPORTED_PIXEL_FORMAT;
        if (f.alphaMode != D2D1_ALPHA_MODE_PREMULTIPLIED && f.alphaMode != D2D1_ALPHA_MODE_IGNORE && f.alphaMode != D2D1_ALPHA_MODE_UNKNOWN)
            return D2DERR_UNSUPPORTED_PIXEL_FORMAT;
        // Either both DPI values are zero or neither is: 0/0 and 120/120 pass, 96/0 does not.
        if (props->dpiX < 0 || props->dpiY < 0 || (props->dpiX == 0) != (props->dpiY == 0))
            return E_INVALIDARG;
        // Unknown: a DC's pixels are taken as opaque.
        D2D1_RENDER_TARGET_PROPERTIES p = *props;
        p.pixelFormat.format = DXGI_FORMAT_B8G8R8A8_UNORM;
        if (p.pixelFormat.alphaMode == D2D1_ALPHA_MODE_UNKNOWN)
            p.pixelFormat.alphaMode = D2D1_ALPHA_MODE_IGNORE;
        *out = NewDCRenderTarget(this, p, m_dpi, m_dpi);
        // The target comes from a function that can return null, unlike the plain new used for the
        // geometries, so the result is tested here.
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    bool Answers(REFIID iid) const override { return iid == IID_ID2D1Factory; }

    FLOAT m_dpi = 96;
};

} // namespace

// The caller receives the factory's first reference and must release it.
ID2D1Factory* NewFactory(D2D1_FACTORY_TYPE type)
{
    return new Factory(type);
}

unsigned DeviceGeneration()
{
    return g_generation;
}

} // namespace d2d

void PlatformD2DLoseDevice()
{
    ++d2d::g_generation;
}
