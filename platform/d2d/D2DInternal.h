// What the layer's objects know of each other: outlines of geometries,
// patterns of brushes, pixels of bitmaps and the text engine. Objects of
// another implementation (a test fake) have none of these cores and are
// refused with D2DERR_WRONG_FACTORY or E_INVALIDARG.
#pragma once

#include "D2DComObject.h"
#include "D2DPlatform.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

typedef struct _PangoLayout PangoLayout;

namespace d2d {

ID2D1Factory* NewFactory(D2D1_FACTORY_TYPE type);
IDWriteFactory* NewWriteFactory();
IWICImagingFactory* NewImagingFactory();

// The device generation PlatformD2DLoseDevice moves on.
unsigned DeviceGeneration();

inline D2D1_MATRIX_3X2_F Identity()
{
    return D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0};
}
inline cairo_matrix_t ToCairo(const D2D1_MATRIX_3X2_F& m)
{
    cairo_matrix_t c;
    cairo_matrix_init(&c, m._11, m._12, m._21, m._22, m._31, m._32);
    return c;
}
inline bool Finite(D2D1_POINT_2F p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
inline bool Finite(const D2D1_RECT_F& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}
bool IsFinite(const D2D1_MATRIX_3X2_F& m);

// ---------------------------------------------------------------- outlines

struct SEGMENT {
    bool cubic = false;
    D2D1_POINT_2F p[3]{}; // line: p[0]; cubic: two controls and the end
};
struct FIGURE {
    D2D1_POINT_2F start{};
    std::vector<SEGMENT> segments;
    bool closed = false;
    bool filled = true;
};
struct OUTLINE {
    std::vector<FIGURE> figures;
    D2D1_FILL_MODE fillMode = D2D1_FILL_MODE_ALTERNATE;
};

void TransformOutline(OUTLINE& outline, const D2D1_MATRIX_3X2_F& m);
// Adds the figures to the context's path (user space); hollow figures only
// when `strokes`, so fills skip them.
void AppendOutline(cairo_t* cr, const OUTLINE& outline, bool strokes);
// An elliptical arc from `from` as cubic Béziers (at most four), endpoint
// parameterised as SVG does; degenerate radii give a line.
void AppendArc(std::vector<SEGMENT>& out, D2D1_POINT_2F from, const D2D1_ARC_SEGMENT& arc);
// A scratch context (1 x 1) for measuring paths.
cairo_t* ScratchContext();

class GeometryCore {
public:
    virtual ~GeometryCore() = default;
    // The outline in the geometry's own space (transforms applied).
    virtual const OUTLINE& Outline() const = 0;
};
GeometryCore* CoreOf(ID2D1Geometry* geometry);

// ---------------------------------------------------------------- stroke styles

class StrokeCore {
public:
    virtual ~StrokeCore() = default;
    D2D1_STROKE_STYLE_PROPERTIES m_props{};
    std::vector<FLOAT> m_dashes; // in stroke widths, the style's pattern
};
StrokeCore* CoreOf(ID2D1StrokeStyle* style);
// Line width, caps, joins and dashes on the context (dash lengths in
// stroke widths; the miter limit counts half widths as the system's does).
// False: the stroke draws nothing (no width, dashes of no length).
bool ApplyStroke(cairo_t* cr, FLOAT width, ID2D1StrokeStyle* style);

// ---------------------------------------------------------------- bitmaps

class BitmapCore {
public:
    virtual ~BitmapCore() = default;
    // Premultiplied ARGB32 (alpha 255 everywhere for ignore-alpha bitmaps).
    cairo_surface_t* m_surface = nullptr;
    D2D1_PIXEL_FORMAT m_format{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};
    FLOAT m_dpiX = 96;
    FLOAT m_dpiY = 96;
};
BitmapCore* CoreOf(ID2D1Bitmap* bitmap);
// A bitmap over a new surface of the size (pixels); null when too large.
ID2D1Bitmap* NewBitmap(ID2D1Factory* factory, UINT32 cx, UINT32 cy, const D2D1_PIXEL_FORMAT& format, FLOAT dpiX, FLOAT dpiY);
// A bitmap sharing a surface (a bitmap target's pixels).
ID2D1Bitmap* NewBitmapOver(ID2D1Factory* factory, cairo_surface_t* surface, const D2D1_PIXEL_FORMAT& format, FLOAT dpiX, FLOAT dpiY);
// The largest side and pixel count a bitmap or target may have.
constexpr UINT32 kMaxBitmapSide = 16384;
constexpr UINT64 kMaxBitmapPixels = UINT64{1} << 26;
bool SizeAllowed(UINT64 cx, UINT64 cy);

// ---------------------------------------------------------------- brushes

// What a brush paints with, for one draw.
struct PAINT {
    cairo_pattern_t* pattern = nullptr; // owned by the PAINT
    double groupAlpha = 1.0;            // opacity not folded into the pattern
    PAINT() = default;
    PAINT(const PAINT&) = delete;
    PAINT& operator=(const PAINT&) = delete;
    ~PAINT()
    {
        if (pattern)
            cairo_pattern_destroy(pattern);
    }
};

class BrushCore {
public:
    virtual ~BrushCore() = default;
    FLOAT m_opacity = 1.0f;
    D2D1_MATRIX_3X2_F m_transform = Identity();
    // The pattern in brush space with the brush transform applied (the
    // caller's user space is the target's world space); `swapRB` spoils
    // colours for the faulty-hardware test switch. False: paint nothing.
    virtual bool Prepare(PAINT& paint, bool swapRB) = 0;
};
BrushCore* CoreOf(ID2D1Brush* brush);

// New brushes and resources of a render target.
ID2D1SolidColorBrush* NewSolidBrush(ID2D1Factory* factory, const D2D1_COLOR_F& color, const D2D1_BRUSH_PROPERTIES* props);
ID2D1GradientStopCollection* NewStopCollection(ID2D1Factory* factory, const D2D1_GRADIENT_STOP* stops, UINT32 count, D2D1_GAMMA gamma,
                                               D2D1_EXTEND_MODE extend);
ID2D1LinearGradientBrush* NewLinearBrush(ID2D1Factory* factory, const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& lp,
                                         const D2D1_BRUSH_PROPERTIES* props, ID2D1GradientStopCollection* stops);
ID2D1RadialGradientBrush* NewRadialBrush(ID2D1Factory* factory, const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& rp,
                                         const D2D1_BRUSH_PROPERTIES* props, ID2D1GradientStopCollection* stops);
ID2D1BitmapBrush* NewBitmapBrush(ID2D1Factory* factory, ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES* bp,
                                 const D2D1_BRUSH_PROPERTIES* props);
ID2D1StrokeStyle* NewStrokeStyle(ID2D1Factory* factory, const D2D1_STROKE_STYLE_PROPERTIES& props, const FLOAT* dashes, UINT32 count);
ID2D1Layer* NewLayer(ID2D1Factory* factory, D2D1_SIZE_F size);

// ---------------------------------------------------------------- render targets

ID2D1DCRenderTarget* NewDCRenderTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES& props, FLOAT desktopDpiX,
                                       FLOAT desktopDpiY);

// ---------------------------------------------------------------- text

class TextFormatCore {
public:
    virtual ~TextFormatCore() = default;
    std::wstring m_family;
    std::wstring m_locale;
    DWRITE_FONT_WEIGHT m_weight = DWRITE_FONT_WEIGHT_NORMAL;
    DWRITE_FONT_STYLE m_style = DWRITE_FONT_STYLE_NORMAL;
    DWRITE_FONT_STRETCH m_stretch = DWRITE_FONT_STRETCH_NORMAL;
    FLOAT m_size = 12;
    DWRITE_TEXT_ALIGNMENT m_align = DWRITE_TEXT_ALIGNMENT_LEADING;
    DWRITE_PARAGRAPH_ALIGNMENT m_paragraph = DWRITE_PARAGRAPH_ALIGNMENT_NEAR;
    DWRITE_WORD_WRAPPING m_wrap = DWRITE_WORD_WRAPPING_WRAP;
    DWRITE_READING_DIRECTION m_reading = DWRITE_READING_DIRECTION_LEFT_TO_RIGHT;
    FLOAT m_tabStop = 0;
    DWRITE_TRIMMING m_trimming{DWRITE_TRIMMING_GRANULARITY_NONE, 0, 0};
    bool m_trimSign = false;
    DWRITE_LINE_SPACING_METHOD m_spacingMethod = DWRITE_LINE_SPACING_METHOD_DEFAULT;
    FLOAT m_spacing = 0;
    FLOAT m_baseline = 0;
};
TextFormatCore* CoreOf(IDWriteTextFormat* format);

// Draws a text layout with its top-left at (x, y) of the context's user
// space, filled with the paint.
class TextLayoutCore {
public:
    virtual ~TextLayoutCore() = default;
    virtual void Render(cairo_t* cr, double x, double y, const PAINT& paint, bool clip) = 0;
    // What Render with its top-left at (x, y) can cover, in the same space;
    // false when it covers nothing.
    virtual bool InkBox(double x, double y, double& left, double& top, double& right, double& bottom) = 0;
};
TextLayoutCore* CoreOf(IDWriteTextLayout* layout);
IDWriteTextLayout* NewTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth, FLOAT maxHeight);
// The same, shared from a small cache of drawn texts: never to be changed.
IDWriteTextLayout* SharedTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth, FLOAT maxHeight);

// ---------------------------------------------------------------- imaging

// Pixels of any bitmap source as premultiplied BGRA (row-major, cx * cy).
HRESULT ReadPremultiplied(IWICBitmapSource* source, std::vector<std::uint32_t>& pixels, UINT& cx, UINT& cy);

} // namespace d2d
