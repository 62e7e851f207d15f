// The Direct2D layer: factory, render targets, brushes, geometries, layers
// and bitmaps under the system's names, drawn with Cairo. Declared from what
// the toolkit's Direct2D back end calls; the back end finds the factory at
// run time ("D2D1.dll", "D2D1CreateFactory").
//
// Rules kept (see README.md): dash lengths count in stroke widths; a target
// whose alpha mode is ignore writes alpha 255; gradient stops interpolate in
// sRGB for gamma 2.2 and linearly for gamma 1.0; "hardware" and "software"
// targets draw alike (D2DPlatform.h has the test switch that spoils the
// hardware kind).
#pragma once

#include "Unknown.h"
#include "WinGdi.h"

#include <cfloat>

// Only pointers to these types appear below, so incomplete types are enough and the text and
// imaging headers need not be included here.
struct IDWriteTextFormat;
struct IDWriteTextLayout;
struct IWICBitmapSource;

// ---------------------------------------------------------------- errors

#ifndef D2DERR_RECREATE_TARGET
#define D2DERR_RECREATE_TARGET (static_cast<HRESULT>(0x8899000CL))
#endif
// The cast turns the literal, a positive number by itself, into the signed HRESULT, where the top
// bit marks a failure, so FAILED() recognises these codes.
#define D2DERR_WRONG_STATE (static_cast<HRESULT>(0x88990001L))
#define D2DERR_NOT_INITIALIZED (static_cast<HRESULT>(0x88990002L))
#define D2DERR_UNSUPPORTED_OPERATION (static_cast<HRESULT>(0x88990003L))
#define D2DERR_SCANNER_FAILED (static_cast<HRESULT>(0x88990004L))
// Drawing calls return void, so codes like this one reach a caller through a later call that does
// return an HRESULT, such as Flush or EndDraw.
#define D2DERR_INVALID_CALL (static_cast<HRESULT>(0x8899000AL))
#define D2DERR_BAD_NUMBER (static_cast<HRESULT>(0x88990011L))
#define D2DERR_WRONG_FACTORY (static_cast<HRESULT>(0x88990012L))
#define D2DERR_WRONG_RESOURCE_DOMAIN (static_cast<HRESULT>(0x88990015L))
// Concerns layers and clips: each push needs its own pop before EndDraw, in reverse order.
#define D2DERR_PUSH_POP_UNBALANCED (static_cast<HRESULT>(0x88990016L))
#define D2DERR_RENDER_TARGET_HAS_LAYER_OR_CLIPRECT (static_cast<HRESULT>(0x88990017L))
// Its upper half is 0x8898 where the codes above have 0x8899: it belongs to the imaging
// component's range of codes, so a test for the Direct2D facility does not match it.
#define D2DERR_UNSUPPORTED_PIXEL_FORMAT (static_cast<HRESULT>(0x88982F80L))

// ---------------------------------------------------------------- enums

enum D2D1_FACTORY_TYPE { D2D1_FACTORY_TYPE_SINGLE_THREADED = 0, D2D1_FACTORY_TYPE_MULTI_THREADED = 1 };
enum D2D1_DEBUG_LEVEL { D2D1_DEBUG_LEVEL_NONE = 0, D2D1_DEBUG_LEVEL_ERROR = 1, D2D1_DEBUG_LEVEL_WARNING = 2, D2D1_DEBUG_LEVEL_INFORMATION = 3 };
// The numbers are those of the system's DXGI_FORMAT and have to stay, as callers may pass them as
// plain values. The letters give the byte order in memory: B8G8R8A8 has blue first, which a
// little-endian machine reads as 0xAARRGGBB.
enum DXGI_FORMAT { DXGI_FORMAT_UNKNOWN = 0, DXGI_FORMAT_R8G8B8A8_UNORM = 28, DXGI_FORMAT_A8_UNORM = 65, DXGI_FORMAT_B8G8R8A8_UNORM = 87, DXGI_FORMAT_B8G8R8X8_UNORM = 88 };
// Premultiplied means the colour channels are already scaled by alpha: half-opaque pure red is
// stored as red 128, alpha 128, while the straight form keeps red 255. Mixing the two up makes
// translucent edges too dark or too bright.
enum D2D1_ALPHA_MODE { D2D1_ALPHA_MODE_UNKNOWN = 0, D2D1_ALPHA_MODE_PREMULTIPLIED = 1, D2D1_ALPHA_MODE_STRAIGHT = 2, D2D1_ALPHA_MODE_IGNORE = 3 };
enum D2D1_RENDER_TARGET_TYPE { D2D1_RENDER_TARGET_TYPE_DEFAULT = 0, D2D1_RENDER_TARGET_TYPE_SOFTWARE = 1, D2D1_RENDER_TARGET_TYPE_HARDWARE = 2 };
enum D2D1_RENDER_TARGET_USAGE { D2D1_RENDER_TARGET_USAGE_NONE = 0, D2D1_RENDER_TARGET_USAGE_FORCE_BITMAP_REMOTING = 1, D2D1_RENDER_TARGET_USAGE_GDI_COMPATIBLE = 2 };
// The hexadecimal digits spell the level: 0x9100 is 9.1 and 0xa000 is 10.0.
enum D2D1_FEATURE_LEVEL { D2D1_FEATURE_LEVEL_DEFAULT = 0, D2D1_FEATURE_LEVEL_9 = 0x9100, D2D1_FEATURE_LEVEL_10 = 0xa000 };
enum D2D1_GAMMA { D2D1_GAMMA_2_2 = 0, D2D1_GAMMA_1_0 = 1 };
// Says what lies outside the 0..1 span of a gradient or outside a bitmap. At 1.25, clamp samples
// 1, wrap samples 0.25 and mirror samples 0.75.
enum D2D1_EXTEND_MODE { D2D1_EXTEND_MODE_CLAMP = 0, D2D1_EXTEND_MODE_WRAP = 1, D2D1_EXTEND_MODE_MIRROR = 2 };
enum D2D1_BITMAP_INTERPOLATION_MODE { D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR = 0, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR = 1 };
enum D2D1_ANTIALIAS_MODE { D2D1_ANTIALIAS_MODE_PER_PRIMITIVE = 0, D2D1_ANTIALIAS_MODE_ALIASED = 1 };
enum D2D1_TEXT_ANTIALIAS_MODE { D2D1_TEXT_ANTIALIAS_MODE_DEFAULT = 0, D2D1_TEXT_ANTIALIAS_MODE_CLEARTYPE = 1, D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE = 2, D2D1_TEXT_ANTIALIAS_MODE_ALIASED = 3 };
// The values are bits, so NO_SNAP and CLIP may be combined as 3. Or-ing two of them yields an int
// in C++, which has to be cast back to the enum.
enum D2D1_DRAW_TEXT_OPTIONS { D2D1_DRAW_TEXT_OPTIONS_NONE = 0, D2D1_DRAW_TEXT_OPTIONS_NO_SNAP = 1, D2D1_DRAW_TEXT_OPTIONS_CLIP = 2 };
enum D2D1_FIGURE_BEGIN { D2D1_FIGURE_BEGIN_FILLED = 0, D2D1_FIGURE_BEGIN_HOLLOW = 1 };
enum D2D1_FIGURE_END { D2D1_FIGURE_END_OPEN = 0, D2D1_FIGURE_END_CLOSED = 1 };
// Matters where outlines overlap. Inside two nested circles drawn in the same direction the
// crossing count is 2: alternate sees an even number and leaves a hole, winding sees a non-zero
// number and fills.
enum D2D1_FILL_MODE { D2D1_FILL_MODE_ALTERNATE = 0, D2D1_FILL_MODE_WINDING = 1 };
// Bit values as well; SetSegmentFlags takes them, so a figure may be filled whole while some of
// its edges stay without a stroke.
enum D2D1_PATH_SEGMENT { D2D1_PATH_SEGMENT_NONE = 0, D2D1_PATH_SEGMENT_FORCE_UNSTROKED = 1, D2D1_PATH_SEGMENT_FORCE_ROUND_LINE_JOIN = 2 };
// Directions are meant as seen on the screen, with y growing downwards.
enum D2D1_SWEEP_DIRECTION { D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE = 0, D2D1_SWEEP_DIRECTION_CLOCKWISE = 1 };
enum D2D1_ARC_SIZE { D2D1_ARC_SIZE_SMALL = 0, D2D1_ARC_SIZE_LARGE = 1 };
// Order matters for EXCLUDE, which takes the input geometry away from the one the method is called
// on. For two 10 x 10 squares sharing a 5 x 10 strip, the areas are 150 for union, 50 for
// intersect, 100 for xor and 50 for exclude.
enum D2D1_COMBINE_MODE { D2D1_COMBINE_MODE_UNION = 0, D2D1_COMBINE_MODE_INTERSECT = 1, D2D1_COMBINE_MODE_XOR = 2, D2D1_COMBINE_MODE_EXCLUDE = 3 };
enum D2D1_GEOMETRY_RELATION { D2D1_GEOMETRY_RELATION_UNKNOWN = 0, D2D1_GEOMETRY_RELATION_DISJOINT = 1, D2D1_GEOMETRY_RELATION_IS_CONTAINED = 2, D2D1_GEOMETRY_RELATION_CONTAINS = 3, D2D1_GEOMETRY_RELATION_OVERLAP = 4 };
// Except for FLAT, a cap reaches half the stroke width past the end point: a line of length 10 and
// width 4 measures 10 with flat ends and 14 with square ones.
enum D2D1_CAP_STYLE { D2D1_CAP_STYLE_FLAT = 0, D2D1_CAP_STYLE_SQUARE = 1, D2D1_CAP_STYLE_ROUND = 2, D2D1_CAP_STYLE_TRIANGLE = 3 };
// MITER and MITER_OR_BEVEL differ once the miter limit is exceeded: the first cuts the point off
// at the limit, the second falls back to a plain bevel.
enum D2D1_LINE_JOIN { D2D1_LINE_JOIN_MITER = 0, D2D1_LINE_JOIN_BEVEL = 1, D2D1_LINE_JOIN_ROUND = 2, D2D1_LINE_JOIN_MITER_OR_BEVEL = 3 };
// CUSTOM is the style that takes its pattern from the dashes array given to CreateStrokeStyle; the
// others name fixed patterns.
enum D2D1_DASH_STYLE { D2D1_DASH_STYLE_SOLID = 0, D2D1_DASH_STYLE_DASH = 1, D2D1_DASH_STYLE_DOT = 2, D2D1_DASH_STYLE_DASH_DOT = 3, D2D1_DASH_STYLE_DASH_DOT_DOT = 4, D2D1_DASH_STYLE_CUSTOM = 5 };
enum D2D1_LAYER_OPTIONS { D2D1_LAYER_OPTIONS_NONE = 0, D2D1_LAYER_OPTIONS_INITIALIZE_FOR_CLEARTYPE = 1 };
enum D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS { D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE = 0, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_GDI_COMPATIBLE = 1 };
enum D2D1_OPACITY_MASK_CONTENT { D2D1_OPACITY_MASK_CONTENT_GRAPHICS = 0, D2D1_OPACITY_MASK_CONTENT_TEXT_NATURAL = 1, D2D1_OPACITY_MASK_CONTENT_TEXT_GDI_COMPATIBLE = 2 };
// Belongs to DirectWrite by name, but DrawText needs it complete for its default argument, which a
// forward declaration could not give.
enum DWRITE_MEASURING_MODE { DWRITE_MEASURING_MODE_NATURAL = 0, DWRITE_MEASURING_MODE_GDI_CLASSIC = 1, DWRITE_MEASURING_MODE_GDI_NATURAL = 2 };

// ---------------------------------------------------------------- records

using D2D1_TAG = ULONGLONG;
using UINT32 = std::uint32_t;
using UINT64 = std::uint64_t;

// Channels run from 0 to 1 and are not multiplied by alpha, unlike the pixels of a premultiplied
// target.
struct D2D1_COLOR_F {
    FLOAT r;
    FLOAT g;
    FLOAT b;
    FLOAT a;
};
// Coordinates are floating point and in device-independent units; D2D1_POINT_2U below counts whole
// pixels.
struct D2D1_POINT_2F {
    FLOAT x;
    FLOAT y;
};
struct D2D1_POINT_2U {
    UINT32 x;
    UINT32 y;
};
// In device-independent units, whereas D2D1_SIZE_U is in pixels. At 192 DPI a target 200 pixels
// wide has a width of 100 here, so the two may be swapped only at 96 DPI.
struct D2D1_SIZE_F {
    FLOAT width;
    FLOAT height;
};
struct D2D1_SIZE_U {
    UINT32 width;
    UINT32 height;
};
// Holds edges, not a position with a size: a box 30 wide that starts at 10 has left 10 and right
// 40.
struct D2D1_RECT_F {
    FLOAT left;
    FLOAT top;
    FLOAT right;
    FLOAT bottom;
};
struct D2D1_RECT_U {
    UINT32 left;
    UINT32 top;
    UINT32 right;
    UINT32 bottom;
};
// Row vectors: (x, y, 1) x M, so A x B applies A first.
struct D2D1_MATRIX_3X2_F {
    // A point maps to x' = x * _11 + y * _21 + _31 and y' = x * _12 + y * _22 + _32. With _11 and
    // _22 at 2, _31 and _32 at 10 and the rest 0, the point (3, 4) becomes (16, 18).
    FLOAT _11;
    FLOAT _12;
    FLOAT _21;
    FLOAT _22;
    // The translation row. The identity has 0 here and 1 in _11 and _22, so a zero-filled matrix
    // is not the identity: it collapses everything to one point.
    FLOAT _31;
    FLOAT _32;
};
struct D2D1_ELLIPSE {
    D2D1_POINT_2F point;
    // Half the width, not the full width: an ellipse 40 wide has a radiusX of 20.
    FLOAT radiusX;
    FLOAT radiusY;
};
struct D2D1_ROUNDED_RECT {
    D2D1_RECT_F rect;
    FLOAT radiusX;
    FLOAT radiusY;
};
struct D2D1_PIXEL_FORMAT {
    DXGI_FORMAT format;
    D2D1_ALPHA_MODE alphaMode;
};
struct D2D1_RENDER_TARGET_PROPERTIES {
    D2D1_RENDER_TARGET_TYPE type;
    D2D1_PIXEL_FORMAT pixelFormat;
    // Dots per inch; 0 in both fields asks for the default DPI.
    FLOAT dpiX;
    FLOAT dpiY;
    D2D1_RENDER_TARGET_USAGE usage;
    D2D1_FEATURE_LEVEL minLevel;
};
struct D2D1_FACTORY_OPTIONS {
    D2D1_DEBUG_LEVEL debugLevel;
};
// Opacity multiplies the alpha the brush already has: 0.5 on a colour of alpha 0.5 paints with
// 0.25. The transform moves the brush's own pattern and comes before the target's transform.
struct D2D1_BRUSH_PROPERTIES {
    FLOAT opacity;
    D2D1_MATRIX_3X2_F transform;
};
struct D2D1_GRADIENT_STOP {
    // Runs from 0 at the start of the gradient to 1 at its end; the extend mode covers what lies
    // outside.
    FLOAT position;
    D2D1_COLOR_F color;
};
// Both points are in the brush's coordinate space, not relative to the shape being filled, so the
// same brush shows a different part of the gradient on a shape elsewhere.
struct D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES {
    D2D1_POINT_2F startPoint;
    D2D1_POINT_2F endPoint;
};
struct D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES {
    D2D1_POINT_2F center;
    // Relative to the centre, not a point of its own: centre (50, 50) with offset (-10, 0) starts
    // the gradient at (40, 50).
    D2D1_POINT_2F gradientOriginOffset;
    FLOAT radiusX;
    FLOAT radiusY;
};
struct D2D1_BITMAP_BRUSH_PROPERTIES {
    D2D1_EXTEND_MODE extendModeX;
    D2D1_EXTEND_MODE extendModeY;
    D2D1_BITMAP_INTERPOLATION_MODE interpolationMode;
};
struct D2D1_BITMAP_PROPERTIES {
    D2D1_PIXEL_FORMAT pixelFormat;
    FLOAT dpiX;
    FLOAT dpiY;
};
// The start is not stored: it is the point where the previous segment ended, or the one given to
// BeginFigure. point1 and point2 are control points, point3 is the end.
struct D2D1_BEZIER_SEGMENT {
    D2D1_POINT_2F point1;
    D2D1_POINT_2F point2;
    D2D1_POINT_2F point3;
};
// One control point and the end. From (0, 0), point1 (3, 6) and point2 (6, 0) describe the same
// curve as a cubic segment with the control points (2, 4) and (4, 4).
struct D2D1_QUADRATIC_BEZIER_SEGMENT {
    D2D1_POINT_2F point1;
    D2D1_POINT_2F point2;
};
struct D2D1_ARC_SEGMENT {
    D2D1_POINT_2F point;
    // Holds the two radii, not the size of a box around the ellipse.
    D2D1_SIZE_F size;
    FLOAT rotationAngle; // degrees
    // Two points and two radii leave up to four possible arcs; this flag and arcSize together pick
    // one of them.
    D2D1_SWEEP_DIRECTION sweepDirection;
    D2D1_ARC_SIZE arcSize;
};
struct D2D1_TRIANGLE {
    D2D1_POINT_2F point1;
    D2D1_POINT_2F point2;
    D2D1_POINT_2F point3;
};
struct D2D1_STROKE_STYLE_PROPERTIES {
    D2D1_CAP_STYLE startCap;
    D2D1_CAP_STYLE endCap;
    D2D1_CAP_STYLE dashCap;
    D2D1_LINE_JOIN lineJoin;
    // Limits how far a sharp corner may stick out, as a ratio of miter length to stroke width, so
    // it needs no change when the width does.
    FLOAT miterLimit;
    D2D1_DASH_STYLE dashStyle;
    // Scales like the dash lengths: at stroke width 4 an offset of 1.5 shifts the pattern by 6
    // units, and dashes of 2 and 1 become 8 on and 4 off.
    FLOAT dashOffset; // in stroke widths
};

// Declared ahead because D2D1_LAYER_PARAMETERS and ID2D1Resource mention them by pointer before
// their definitions follow.
struct ID2D1Geometry;
struct ID2D1Brush;
struct ID2D1Factory;

// A plain record: its pointers hold no reference, so the caller keeps the mask and the brush
// alive. Null in either one means that this kind of masking is not wanted.
struct D2D1_LAYER_PARAMETERS {
    D2D1_RECT_F contentBounds;
    ID2D1Geometry* geometricMask;
    D2D1_ANTIALIAS_MODE maskAntialiasMode;
    D2D1_MATRIX_3X2_F maskTransform;
    // Applies to the layer as a whole when it is popped: two overlapping opaque shapes in a layer
    // at 0.5 show no darker overlap, unlike two shapes each drawn with a brush at 0.5.
    FLOAT opacity;
    ID2D1Brush* opacityBrush;
    D2D1_LAYER_OPTIONS layerOptions;
};

// ---------------------------------------------------------------- interfaces

extern const IID IID_ID2D1Resource;
// Declarations only, so one source file has to define them. Callers compare or pass them to
// QueryInterface and D2D1CreateFactory.
extern const IID IID_ID2D1Factory;
extern const IID IID_ID2D1RenderTarget;
extern const IID IID_ID2D1DCRenderTarget;
extern const IID IID_ID2D1BitmapRenderTarget;
extern const IID IID_ID2D1Bitmap;
extern const IID IID_ID2D1Brush;
extern const IID IID_ID2D1SolidColorBrush;
extern const IID IID_ID2D1LinearGradientBrush;
extern const IID IID_ID2D1RadialGradientBrush;
extern const IID IID_ID2D1BitmapBrush;
extern const IID IID_ID2D1GradientStopCollection;
extern const IID IID_ID2D1StrokeStyle;
extern const IID IID_ID2D1Geometry;
extern const IID IID_ID2D1RectangleGeometry;
extern const IID IID_ID2D1RoundedRectangleGeometry;
extern const IID IID_ID2D1EllipseGeometry;
extern const IID IID_ID2D1PathGeometry;
extern const IID IID_ID2D1GeometryGroup;
extern const IID IID_ID2D1TransformedGeometry;
extern const IID IID_ID2D1SimplifiedGeometrySink;
extern const IID IID_ID2D1GeometrySink;
extern const IID IID_ID2D1Layer;

// Base of the objects that a factory or a target hands out. GetFactory follows the COM rule for
// output pointers: the caller gets a reference and must release it, even though the method returns
// void.
struct ID2D1Resource : public IUnknown {
    virtual void GetFactory(ID2D1Factory** factory) const = 0;
};

struct ID2D1Bitmap : public ID2D1Resource {
    // Size in device-independent pixels (pixels x 96 / DPI).
    virtual D2D1_SIZE_F GetSize() const = 0;
    // Independent of the DPI, so this is the size to use for pixel buffers and copy rectangles.
    virtual D2D1_SIZE_U GetPixelSize() const = 0;
    virtual D2D1_PIXEL_FORMAT GetPixelFormat() const = 0;
    virtual void GetDpi(FLOAT* dpiX, FLOAT* dpiY) const = 0;
    // Positions and rectangles are in pixels. A null destPoint means the upper left corner and a
    // null srcRect the whole source.
    virtual HRESULT CopyFromBitmap(const D2D1_POINT_2U* destPoint, ID2D1Bitmap* bitmap, const D2D1_RECT_U* srcRect) = 0;
    // pitch is the distance between rows in bytes, not in pixels: a 32-bit image 100 pixels wide
    // needs at least 400.
    virtual HRESULT CopyFromMemory(const D2D1_RECT_U* dstRect, const void* srcData, UINT32 pitch) = 0;
};

// Offers getters alone: stops, gamma and extend mode are fixed at creation, and a different
// gradient needs a new collection. Several brushes can share one.
struct ID2D1GradientStopCollection : public ID2D1Resource {
    virtual UINT32 GetGradientStopCount() const = 0;
    // The caller supplies the array, so GetGradientStopCount is asked first to size it.
    virtual void GetGradientStops(D2D1_GRADIENT_STOP* stops, UINT32 count) const = 0;
    virtual D2D1_GAMMA GetColorInterpolationGamma() const = 0;
    virtual D2D1_EXTEND_MODE GetExtendMode() const = 0;
};

// What the brush kinds share. Opacity and transform can be changed between drawing calls, so one
// brush can serve many shapes instead of being created anew.
struct ID2D1Brush : public ID2D1Resource {
    virtual void SetOpacity(FLOAT opacity) = 0;
    virtual void SetTransform(const D2D1_MATRIX_3X2_F* transform) = 0;
    virtual FLOAT GetOpacity() const = 0;
    virtual void GetTransform(D2D1_MATRIX_3X2_F* transform) const = 0;
    // Takes the address for the duration of the call. A class that overrides the pointer form
    // hides this overload by C++ name lookup, so call it through the interface or add a using
    // declaration.
    void SetTransform(const D2D1_MATRIX_3X2_F& transform) { SetTransform(&transform); }
};

// Paints with a bitmap placed at the origin of the brush's space. The two extend modes act
// separately, so a pattern may repeat across and clamp downwards.
struct ID2D1BitmapBrush : public ID2D1Brush {
    virtual void SetExtendModeX(D2D1_EXTEND_MODE mode) = 0;
    virtual void SetExtendModeY(D2D1_EXTEND_MODE mode) = 0;
    virtual void SetInterpolationMode(D2D1_BITMAP_INTERPOLATION_MODE mode) = 0;
    virtual void SetBitmap(ID2D1Bitmap* bitmap) = 0;
    virtual D2D1_EXTEND_MODE GetExtendModeX() const = 0;
    virtual D2D1_EXTEND_MODE GetExtendModeY() const = 0;
    virtual D2D1_BITMAP_INTERPOLATION_MODE GetInterpolationMode() const = 0;
    // The returned bitmap carries a reference that the caller has to release.
    virtual void GetBitmap(ID2D1Bitmap** bitmap) const = 0;
};

// The colour can be replaced in place, which is cheaper than a new brush for each colour; the
// opacity set on the base stays and still multiplies its alpha.
struct ID2D1SolidColorBrush : public ID2D1Brush {
    virtual void SetColor(const D2D1_COLOR_F* color) = 0;
    virtual D2D1_COLOR_F GetColor() const = 0;
    void SetColor(const D2D1_COLOR_F& color) { SetColor(&color); }
};

// The end points can move after creation while the stops cannot: there is a getter for the
// collection but no setter.
struct ID2D1LinearGradientBrush : public ID2D1Brush {
    virtual void SetStartPoint(D2D1_POINT_2F startPoint) = 0;
    virtual void SetEndPoint(D2D1_POINT_2F endPoint) = 0;
    virtual D2D1_POINT_2F GetStartPoint() const = 0;
    virtual D2D1_POINT_2F GetEndPoint() const = 0;
    virtual void GetGradientStopCollection(ID2D1GradientStopCollection** collection) const = 0;
};

// Centre, origin offset and both radii can be changed one by one; as with the linear brush, the
// stop collection stays the one given at creation.
struct ID2D1RadialGradientBrush : public ID2D1Brush {
    virtual void SetCenter(D2D1_POINT_2F center) = 0;
    virtual void SetGradientOriginOffset(D2D1_POINT_2F offset) = 0;
    virtual void SetRadiusX(FLOAT radiusX) = 0;
    virtual void SetRadiusY(FLOAT radiusY) = 0;
    virtual D2D1_POINT_2F GetCenter() const = 0;
    virtual D2D1_POINT_2F GetGradientOriginOffset() const = 0;
    virtual FLOAT GetRadiusX() const = 0;
    virtual FLOAT GetRadiusY() const = 0;
    virtual void GetGradientStopCollection(ID2D1GradientStopCollection** collection) const = 0;
};

// Has no setters, so a stroke style can be shared freely between drawing calls; a different dash
// or cap means creating another. The stroke width is not part of it and comes with each drawing
// call.
struct ID2D1StrokeStyle : public ID2D1Resource {
    virtual D2D1_CAP_STYLE GetStartCap() const = 0;
    virtual D2D1_CAP_STYLE GetEndCap() const = 0;
    virtual D2D1_CAP_STYLE GetDashCap() const = 0;
    virtual FLOAT GetMiterLimit() const = 0;
    virtual D2D1_LINE_JOIN GetLineJoin() const = 0;
    virtual FLOAT GetDashOffset() const = 0;
    virtual D2D1_DASH_STYLE GetDashStyle() const = 0;
    virtual UINT32 GetDashesCount() const = 0;
    // Fills the caller's array; GetDashesCount tells how long it has to be.
    virtual void GetDashes(FLOAT* dashes, UINT32 count) const = 0;
};

// What a geometry writes its outline into: CombineWithGeometry's output and
// the base of the path geometry's sink.
struct ID2D1SimplifiedGeometrySink : public IUnknown {
    // Belongs before the first figure, since it decides how the figures together are filled.
    virtual void SetFillMode(D2D1_FILL_MODE fillMode) = 0;
    // Stays in force for the segments added afterwards, until it is set again.
    virtual void SetSegmentFlags(D2D1_PATH_SEGMENT vertexFlags) = 0;
    // Opens a figure that a matching EndFigure must close before the next begins. The segments in
    // between each start where the previous one ended, so the start point is given only here.
    virtual void BeginFigure(D2D1_POINT_2F startPoint, D2D1_FIGURE_BEGIN figureBegin) = 0;
    virtual void AddLines(const D2D1_POINT_2F* points, UINT32 count) = 0;
    virtual void AddBeziers(const D2D1_BEZIER_SEGMENT* beziers, UINT32 count) = 0;
    // CLOSED adds the edge back to the start point and joins it there. An OPEN figure is still
    // filled as if closed, but its stroke leaves that edge out.
    virtual void EndFigure(D2D1_FIGURE_END figureEnd) = 0;
    // The first error met while writing (bad state, non-finite numbers), or S_OK.
    virtual HRESULT Close() = 0;
};

// Adds single segments, quadratic curves and arcs to the base sink. The sink from
// ID2D1PathGeometry::Open is of this type, while code that only receives flattened output can
// implement the smaller base.
struct ID2D1GeometrySink : public ID2D1SimplifiedGeometrySink {
    virtual void AddLine(D2D1_POINT_2F point) = 0;
    virtual void AddBezier(const D2D1_BEZIER_SEGMENT* bezier) = 0;
    virtual void AddQuadraticBezier(const D2D1_QUADRATIC_BEZIER_SEGMENT* bezier) = 0;
    virtual void AddQuadraticBeziers(const D2D1_QUADRATIC_BEZIER_SEGMENT* beziers, UINT32 count) = 0;
    virtual void AddArc(const D2D1_ARC_SEGMENT* arc) = 0;
    // The reference forms let a temporary be passed directly; its address is used only until the
    // call returns.
    void AddBezier(const D2D1_BEZIER_SEGMENT& bezier) { AddBezier(&bezier); }
    void AddQuadraticBezier(const D2D1_QUADRATIC_BEZIER_SEGMENT& bezier) { AddQuadraticBezier(&bezier); }
    void AddArc(const D2D1_ARC_SEGMENT& arc) { AddArc(&arc); }
};

// The greatest distance allowed between a curve and the lines that replace it, so smaller values
// mean more points. At 0.25 a circle of radius 100 takes about 45 chords.
#define D2D1_DEFAULT_FLATTENING_TOLERANCE (0.25f)

struct ID2D1Geometry : public ID2D1Resource {
    // Bounds of the fill after the transform (null: identity). An empty
    // geometry answers left > right (FLT_MAX .. -FLT_MAX).
    virtual HRESULT GetBounds(const D2D1_MATRIX_3X2_F* worldTransform, D2D1_RECT_F* bounds) const = 0;
    // Bounds of the stroke rather than the fill: a square from 0 to 10 stroked with width 4
    // answers -2 to 12, because the stroke lies half on either side of the outline.
    virtual HRESULT GetWidenedBounds(FLOAT strokeWidth, ID2D1StrokeStyle* strokeStyle, const D2D1_MATRIX_3X2_F* worldTransform,
                                     FLOAT flatteningTolerance, D2D1_RECT_F* bounds) const = 0;
    // The transform moves the geometry, not the point. The answer comes through contains; the
    // HRESULT only tells whether the test could be made.
    virtual HRESULT FillContainsPoint(D2D1_POINT_2F point, const D2D1_MATRIX_3X2_F* worldTransform, FLOAT flatteningTolerance,
                                      BOOL* contains) const = 0;
    // This geometry combined with inputGeometry (taken through its
    // transform), flattened to lines within the tolerance and written into
    // the sink as polygons; the sink is not closed.
    virtual HRESULT CombineWithGeometry(ID2D1Geometry* inputGeometry, D2D1_COMBINE_MODE combineMode,
                                        const D2D1_MATRIX_3X2_F* inputGeometryTransform, FLOAT flatteningTolerance,
                                        ID2D1SimplifiedGeometrySink* geometrySink) const = 0;
    // With linesOnly curves are flattened within the tolerance; otherwise they can stay as cubic
    // segments. The result goes into the caller's sink.
    virtual HRESULT Simplify(BOOL linesOnly, const D2D1_MATRIX_3X2_F* worldTransform, FLOAT flatteningTolerance,
                             ID2D1SimplifiedGeometrySink* geometrySink) const = 0;
    virtual HRESULT ComputeArea(const D2D1_MATRIX_3X2_F* worldTransform, FLOAT flatteningTolerance, FLOAT* area) const = 0;

    HRESULT GetBounds(const D2D1_MATRIX_3X2_F& worldTransform, D2D1_RECT_F* bounds) const { return GetBounds(&worldTransform, bounds); }
    HRESULT CombineWithGeometry(ID2D1Geometry* inputGeometry, D2D1_COMBINE_MODE combineMode, const D2D1_MATRIX_3X2_F& inputGeometryTransform,
                                FLOAT flatteningTolerance, ID2D1SimplifiedGeometrySink* geometrySink) const
    {
        return CombineWithGeometry(inputGeometry, combineMode, &inputGeometryTransform, flatteningTolerance, geometrySink);
    }
    // Leaves out the tolerance and uses the default. The sink moves into the fourth place, and the
    // number of arguments tells this overload from the five-argument one.
    HRESULT CombineWithGeometry(ID2D1Geometry* inputGeometry, D2D1_COMBINE_MODE combineMode, const D2D1_MATRIX_3X2_F* inputGeometryTransform,
                                ID2D1SimplifiedGeometrySink* geometrySink) const
    {
        return CombineWithGeometry(inputGeometry, combineMode, inputGeometryTransform, D2D1_DEFAULT_FLATTENING_TOLERANCE, geometrySink);
    }
    HRESULT CombineWithGeometry(ID2D1Geometry* inputGeometry, D2D1_COMBINE_MODE combineMode, const D2D1_MATRIX_3X2_F& inputGeometryTransform,
                                ID2D1SimplifiedGeometrySink* geometrySink) const
    {
        return CombineWithGeometry(inputGeometry, combineMode, &inputGeometryTransform, D2D1_DEFAULT_FLATTENING_TOLERANCE, geometrySink);
    }
    // The argument order differs from the virtual form: contains directly follows the transform,
    // as the tolerance is filled in here.
    HRESULT FillContainsPoint(D2D1_POINT_2F point, const D2D1_MATRIX_3X2_F& worldTransform, BOOL* contains) const
    {
        return FillContainsPoint(point, &worldTransform, D2D1_DEFAULT_FLATTENING_TOLERANCE, contains);
    }
};

// The simple shapes keep the numbers they were created with and can be asked for them, but not
// changed; a moved rectangle is a new geometry or a transformed one.
struct ID2D1RectangleGeometry : public ID2D1Geometry {
    virtual void GetRect(D2D1_RECT_F* rect) const = 0;
};
struct ID2D1RoundedRectangleGeometry : public ID2D1Geometry {
    virtual void GetRoundedRect(D2D1_ROUNDED_RECT* roundedRect) const = 0;
};
struct ID2D1EllipseGeometry : public ID2D1Geometry {
    virtual void GetEllipse(D2D1_ELLIPSE* ellipse) const = 0;
};
// Several geometries treated as one. They are not merged: the fill mode decides what happens where
// they overlap, so two overlapping rectangles under ALTERNATE leave their common part empty.
struct ID2D1GeometryGroup : public ID2D1Geometry {
    virtual D2D1_FILL_MODE GetFillMode() const = 0;
    virtual UINT32 GetSourceGeometryCount() const = 0;
    // Fills the caller's array, sized with GetSourceGeometryCount; each entry is a reference to be
    // released.
    virtual void GetSourceGeometries(ID2D1Geometry** geometries, UINT32 count) const = 0;
};
// Another geometry seen through a fixed matrix. Its source stays untransformed, so
// GetSourceGeometry and GetTransform together describe the result.
struct ID2D1TransformedGeometry : public ID2D1Geometry {
    virtual void GetSourceGeometry(ID2D1Geometry** sourceGeometry) const = 0;
    virtual void GetTransform(D2D1_MATRIX_3X2_F* transform) const = 0;
};
struct ID2D1PathGeometry : public ID2D1Geometry {
    // Once: a second Open, or one after the sink closed, answers D2DERR_WRONG_STATE.
    virtual HRESULT Open(ID2D1GeometrySink** geometrySink) = 0;
    // Both counts describe what was written through the sink, so they belong after its Close.
    virtual HRESULT GetSegmentCount(UINT32* count) const = 0;
    virtual HRESULT GetFigureCount(UINT32* count) const = 0;
};

// Drawing storage for PushLayer. The masks and the opacity are not kept here but in the parameters
// of each push, so one layer can be used again with different settings.
struct ID2D1Layer : public ID2D1Resource {
    virtual D2D1_SIZE_F GetSize() const = 0;
};

// Creates the resources it draws with and keeps the drawing state: transform, antialiasing, tags,
// and the stack of layers and clips. Drawing calls belong between BeginDraw and EndDraw and return
// void, so their failures show up in EndDraw. If that answers D2DERR_RECREATE_TARGET, the caller
// must drop the target with the bitmaps and brushes made from it and build them again; geometries
// and stroke styles come from the factory and may stay.
struct ID2D1RenderTarget : public ID2D1Resource {
    virtual HRESULT CreateBitmap(D2D1_SIZE_U size, const void* srcData, UINT32 pitch, const D2D1_BITMAP_PROPERTIES* bitmapProperties,
                                 ID2D1Bitmap** bitmap) = 0;
    virtual HRESULT CreateBitmapFromWicBitmap(IWICBitmapSource* wicBitmapSource, const D2D1_BITMAP_PROPERTIES* bitmapProperties,
                                              ID2D1Bitmap** bitmap) = 0;
    // Null properties stand for the defaults; for the brush properties that is opacity 1 and the
    // identity transform.
    virtual HRESULT CreateBitmapBrush(ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES* bitmapBrushProperties,
                                      const D2D1_BRUSH_PROPERTIES* brushProperties, ID2D1BitmapBrush** bitmapBrush) = 0;
    virtual HRESULT CreateSolidColorBrush(const D2D1_COLOR_F* color, const D2D1_BRUSH_PROPERTIES* brushProperties,
                                          ID2D1SolidColorBrush** solidColorBrush) = 0;
    virtual HRESULT CreateGradientStopCollection(const D2D1_GRADIENT_STOP* gradientStops, UINT32 gradientStopsCount,
                                                 D2D1_GAMMA colorInterpolationGamma, D2D1_EXTEND_MODE extendMode,
                                                 ID2D1GradientStopCollection** gradientStopCollection) = 0;
    virtual HRESULT CreateLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES* linearGradientBrushProperties,
                                              const D2D1_BRUSH_PROPERTIES* brushProperties,
                                              ID2D1GradientStopCollection* gradientStopCollection,
                                              ID2D1LinearGradientBrush** linearGradientBrush) = 0;
    virtual HRESULT CreateRadialGradientBrush(const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES* radialGradientBrushProperties,
                                              const D2D1_BRUSH_PROPERTIES* brushProperties,
                                              ID2D1GradientStopCollection* gradientStopCollection,
                                              ID2D1RadialGradientBrush** radialGradientBrush) = 0;
    // desiredSize in DIPs, desiredPixelSize in pixels (either may be null:
    // the other or this target's size), format null: this target's.
    virtual HRESULT CreateCompatibleRenderTarget(const D2D1_SIZE_F* desiredSize, const D2D1_SIZE_U* desiredPixelSize,
                                                 const D2D1_PIXEL_FORMAT* desiredFormat, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS options,
                                                 struct ID2D1BitmapRenderTarget** bitmapRenderTarget) = 0;
    // A null size leaves the layer to be sized as needed.
    virtual HRESULT CreateLayer(const D2D1_SIZE_F* size, ID2D1Layer** layer) = 0;

    // The stroke is centred on the line: a horizontal line at y 10 with width 1 covers 9.5 to
    // 10.5, half of each of two pixel rows at 96 DPI. At y 10.5 it fills exactly one row.
    virtual void DrawLine(D2D1_POINT_2F point0, D2D1_POINT_2F point1, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f,
                          ID2D1StrokeStyle* strokeStyle = nullptr) = 0;
    // The stroke straddles the edges, so a rectangle from 0 to 10 drawn with width 2 covers -1 to
    // 11. FillRectangle keeps to the edges themselves.
    virtual void DrawRectangle(const D2D1_RECT_F* rect, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* strokeStyle = nullptr) = 0;
    virtual void FillRectangle(const D2D1_RECT_F* rect, ID2D1Brush* brush) = 0;
    virtual void DrawRoundedRectangle(const D2D1_ROUNDED_RECT* roundedRect, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f,
                                      ID2D1StrokeStyle* strokeStyle = nullptr) = 0;
    virtual void FillRoundedRectangle(const D2D1_ROUNDED_RECT* roundedRect, ID2D1Brush* brush) = 0;
    virtual void DrawEllipse(const D2D1_ELLIPSE* ellipse, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* strokeStyle = nullptr) = 0;
    virtual void FillEllipse(const D2D1_ELLIPSE* ellipse, ID2D1Brush* brush) = 0;
    virtual void DrawGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* strokeStyle = nullptr) = 0;
    virtual void FillGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, ID2D1Brush* opacityBrush = nullptr) = 0;
    // destinationRectangle null: the bitmap's size at (0, 0); source null: the whole bitmap.
    virtual void DrawBitmap(ID2D1Bitmap* bitmap, const D2D1_RECT_F* destinationRectangle = nullptr, FLOAT opacity = 1.0f,
                            D2D1_BITMAP_INTERPOLATION_MODE interpolationMode = D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                            const D2D1_RECT_F* sourceRectangle = nullptr) = 0;
    // stringLength counts WCHAR units, so the text needs no terminating zero and a surrogate pair
    // counts as two.
    virtual void DrawText(const WCHAR* string, UINT32 stringLength, IDWriteTextFormat* textFormat, const D2D1_RECT_F* layoutRect,
                          ID2D1Brush* defaultForegroundBrush, D2D1_DRAW_TEXT_OPTIONS options = D2D1_DRAW_TEXT_OPTIONS_NONE,
                          DWRITE_MEASURING_MODE measuringMode = DWRITE_MEASURING_MODE_NATURAL) = 0;
    // origin is the upper left corner of the laid-out text. Wrapping and size come from the
    // layout, which is why there is no rectangle here.
    virtual void DrawTextLayout(D2D1_POINT_2F origin, IDWriteTextLayout* textLayout, ID2D1Brush* defaultForegroundBrush,
                                D2D1_DRAW_TEXT_OPTIONS options = D2D1_DRAW_TEXT_OPTIONS_NONE) = 0;

    // Replaces the current transform instead of multiplying it. To add to it, read it with
    // GetTransform, combine and set the product, and put the old one back afterwards.
    virtual void SetTransform(const D2D1_MATRIX_3X2_F* transform) = 0;
    virtual void GetTransform(D2D1_MATRIX_3X2_F* transform) const = 0;
    virtual void SetAntialiasMode(D2D1_ANTIALIAS_MODE antialiasMode) = 0;
    virtual D2D1_ANTIALIAS_MODE GetAntialiasMode() const = 0;
    virtual void SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE textAntialiasMode) = 0;
    virtual D2D1_TEXT_ANTIALIAS_MODE GetTextAntialiasMode() const = 0;
    // Two free numbers attached to the drawing calls that follow. When one of those fails, Flush
    // and EndDraw hand the tags back, which helps to find the call.
    virtual void SetTags(D2D1_TAG tag1, D2D1_TAG tag2) = 0;
    virtual void GetTags(D2D1_TAG* tag1 = nullptr, D2D1_TAG* tag2 = nullptr) const = 0;
    // Layers and axis-aligned clips nest; each Pop takes off the last Push of
    // its kind (popping the wrong kind is reported by EndDraw).
    virtual void PushLayer(const D2D1_LAYER_PARAMETERS* layerParameters, ID2D1Layer* layer) = 0;
    virtual void PopLayer() = 0;
    virtual HRESULT Flush(D2D1_TAG* tag1 = nullptr, D2D1_TAG* tag2 = nullptr) = 0;
    // The rectangle is taken through the transform in force at the push, so a later SetTransform
    // does not move the clip.
    virtual void PushAxisAlignedClip(const D2D1_RECT_F* clipRect, D2D1_ANTIALIAS_MODE antialiasMode) = 0;
    virtual void PopAxisAlignedClip() = 0;
    // Null: transparent black. Replaces the pixels inside the clip (layers included).
    virtual void Clear(const D2D1_COLOR_F* clearColor = nullptr) = 0;
    virtual void BeginDraw() = 0;
    // The place to check for errors of the whole drawing, including unbalanced pushes. Both tag
    // pointers may be left null.
    virtual HRESULT EndDraw(D2D1_TAG* tag1 = nullptr, D2D1_TAG* tag2 = nullptr) = 0;
    virtual D2D1_PIXEL_FORMAT GetPixelFormat() const = 0;
    // 0, 0: the factory's desktop DPI.
    virtual void SetDpi(FLOAT dpiX, FLOAT dpiY) = 0;
    // Ties the two sizes below together: GetSize is GetPixelSize times 96 divided by this DPI.
    virtual void GetDpi(FLOAT* dpiX, FLOAT* dpiY) const = 0;
    virtual D2D1_SIZE_F GetSize() const = 0;
    virtual D2D1_SIZE_U GetPixelSize() const = 0;
    virtual UINT32 GetMaximumBitmapSize() const = 0;
    virtual BOOL IsSupported(const D2D1_RENDER_TARGET_PROPERTIES* renderTargetProperties) const = 0;

    // The reference forms the system's header adds.
    HRESULT CreateBitmap(D2D1_SIZE_U size, const void* srcData, UINT32 pitch, const D2D1_BITMAP_PROPERTIES& bitmapProperties, ID2D1Bitmap** bitmap)
    {
        return CreateBitmap(size, srcData, pitch, &bitmapProperties, bitmap);
    }
    // Passes no source pixels and a pitch of 0, for a bitmap to be filled later, for instance with
    // CopyFromMemory.
    HRESULT CreateBitmap(D2D1_SIZE_U size, const D2D1_BITMAP_PROPERTIES& bitmapProperties, ID2D1Bitmap** bitmap)
    {
        return CreateBitmap(size, nullptr, 0, &bitmapProperties, bitmap);
    }
    HRESULT CreateBitmapFromWicBitmap(IWICBitmapSource* wicBitmapSource, const D2D1_BITMAP_PROPERTIES& bitmapProperties, ID2D1Bitmap** bitmap)
    {
        return CreateBitmapFromWicBitmap(wicBitmapSource, &bitmapProperties, bitmap);
    }
    HRESULT CreateBitmapFromWicBitmap(IWICBitmapSource* wicBitmapSource, ID2D1Bitmap** bitmap)
    {
        return CreateBitmapFromWicBitmap(wicBitmapSource, nullptr, bitmap);
    }
    // Null for both property records leaves extend modes, interpolation, opacity and transform at
    // their defaults.
    HRESULT CreateBitmapBrush(ID2D1Bitmap* bitmap, ID2D1BitmapBrush** bitmapBrush) { return CreateBitmapBrush(bitmap, nullptr, nullptr, bitmapBrush); }
    HRESULT CreateBitmapBrush(ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES& bitmapBrushProperties, ID2D1BitmapBrush** bitmapBrush)
    {
        return CreateBitmapBrush(bitmap, &bitmapBrushProperties, nullptr, bitmapBrush);
    }
    HRESULT CreateBitmapBrush(ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES& bitmapBrushProperties,
                              const D2D1_BRUSH_PROPERTIES& brushProperties, ID2D1BitmapBrush** bitmapBrush)
    {
        return CreateBitmapBrush(bitmap, &bitmapBrushProperties, &brushProperties, bitmapBrush);
    }
    HRESULT CreateSolidColorBrush(const D2D1_COLOR_F& color, ID2D1SolidColorBrush** solidColorBrush)
    {
        return CreateSolidColorBrush(&color, nullptr, solidColorBrush);
    }
    HRESULT CreateSolidColorBrush(const D2D1_COLOR_F& color, const D2D1_BRUSH_PROPERTIES& brushProperties, ID2D1SolidColorBrush** solidColorBrush)
    {
        return CreateSolidColorBrush(&color, &brushProperties, solidColorBrush);
    }
    // Fixes gamma 2.2 and clamping. A repeating gradient or linear blending needs the
    // five-argument form.
    HRESULT CreateGradientStopCollection(const D2D1_GRADIENT_STOP* gradientStops, UINT32 gradientStopsCount,
                                         ID2D1GradientStopCollection** gradientStopCollection)
    {
        return CreateGradientStopCollection(gradientStops, gradientStopsCount, D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP, gradientStopCollection);
    }
    HRESULT CreateLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& linearGradientBrushProperties,
                                      ID2D1GradientStopCollection* gradientStopCollection, ID2D1LinearGradientBrush** linearGradientBrush)
    {
        return CreateLinearGradientBrush(&linearGradientBrushProperties, nullptr, gradientStopCollection, linearGradientBrush);
    }
    HRESULT CreateLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& linearGradientBrushProperties,
                                      const D2D1_BRUSH_PROPERTIES& brushProperties, ID2D1GradientStopCollection* gradientStopCollection,
                                      ID2D1LinearGradientBrush** linearGradientBrush)
    {
        return CreateLinearGradientBrush(&linearGradientBrushProperties, &brushProperties, gradientStopCollection, linearGradientBrush);
    }
    HRESULT CreateRadialGradientBrush(const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& radialGradientBrushProperties,
                                      ID2D1GradientStopCollection* gradientStopCollection, ID2D1RadialGradientBrush** radialGradientBrush)
    {
        return CreateRadialGradientBrush(&radialGradientBrushProperties, nullptr, gradientStopCollection, radialGradientBrush);
    }
    HRESULT CreateRadialGradientBrush(const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& radialGradientBrushProperties,
                                      const D2D1_BRUSH_PROPERTIES& brushProperties, ID2D1GradientStopCollection* gradientStopCollection,
                                      ID2D1RadialGradientBrush** radialGradientBrush)
    {
        return CreateRadialGradientBrush(&radialGradientBrushProperties, &brushProperties, gradientStopCollection, radialGradientBrush);
    }
    // With sizes and format null, the new target takes after this one.
    HRESULT CreateCompatibleRenderTarget(struct ID2D1BitmapRenderTarget** bitmapRenderTarget)
    {
        return CreateCompatibleRenderTarget(nullptr, nullptr, nullptr, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, bitmapRenderTarget);
    }
    // The size is a by-value parameter, so the pointer passed on refers to a local copy that lives
    // until the call returns.
    HRESULT CreateCompatibleRenderTarget(D2D1_SIZE_F desiredSize, struct ID2D1BitmapRenderTarget** bitmapRenderTarget)
    {
        return CreateCompatibleRenderTarget(&desiredSize, nullptr, nullptr, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, bitmapRenderTarget);
    }
    // Giving both sizes also settles the DPI of the new target: 200 pixels for 100 units makes
    // 192.
    HRESULT CreateCompatibleRenderTarget(D2D1_SIZE_F desiredSize, D2D1_SIZE_U desiredPixelSize, struct ID2D1BitmapRenderTarget** bitmapRenderTarget)
    {
        return CreateCompatibleRenderTarget(&desiredSize, &desiredPixelSize, nullptr, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE,
                                            bitmapRenderTarget);
    }
    HRESULT CreateCompatibleRenderTarget(D2D1_SIZE_F desiredSize, D2D1_SIZE_U desiredPixelSize, D2D1_PIXEL_FORMAT desiredFormat,
                                         struct ID2D1BitmapRenderTarget** bitmapRenderTarget)
    {
        return CreateCompatibleRenderTarget(&desiredSize, &desiredPixelSize, &desiredFormat, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE,
                                            bitmapRenderTarget);
    }
    HRESULT CreateCompatibleRenderTarget(D2D1_SIZE_F desiredSize, D2D1_SIZE_U desiredPixelSize, D2D1_PIXEL_FORMAT desiredFormat,
                                         D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS options, struct ID2D1BitmapRenderTarget** bitmapRenderTarget)
    {
        return CreateCompatibleRenderTarget(&desiredSize, &desiredPixelSize, &desiredFormat, options, bitmapRenderTarget);
    }
    HRESULT CreateLayer(D2D1_SIZE_F size, ID2D1Layer** layer) { return CreateLayer(&size, layer); }
    // The null literal cannot become a D2D1_SIZE_F, so this resolves to the virtual pointer form
    // and does not call itself.
    HRESULT CreateLayer(ID2D1Layer** layer) { return CreateLayer(nullptr, layer); }
    // The defaults repeat those of the virtual form and must be kept equal to them; otherwise the
    // same short call would draw differently for a pointer and a reference.
    void DrawRectangle(const D2D1_RECT_F& rect, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* strokeStyle = nullptr)
    {
        DrawRectangle(&rect, brush, strokeWidth, strokeStyle);
    }
    void FillRectangle(const D2D1_RECT_F& rect, ID2D1Brush* brush) { FillRectangle(&rect, brush); }
    void DrawRoundedRectangle(const D2D1_ROUNDED_RECT& roundedRect, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f,
                              ID2D1StrokeStyle* strokeStyle = nullptr)
    {
        DrawRoundedRectangle(&roundedRect, brush, strokeWidth, strokeStyle);
    }
    void FillRoundedRectangle(const D2D1_ROUNDED_RECT& roundedRect, ID2D1Brush* brush) { FillRoundedRectangle(&roundedRect, brush); }
    void DrawEllipse(const D2D1_ELLIPSE& ellipse, ID2D1Brush* brush, FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* strokeStyle = nullptr)
    {
        DrawEllipse(&ellipse, brush, strokeWidth, strokeStyle);
    }
    void FillEllipse(const D2D1_ELLIPSE& ellipse, ID2D1Brush* brush) { FillEllipse(&ellipse, brush); }
    // The source stays a pointer so that it can default to null, the whole bitmap.
    void DrawBitmap(ID2D1Bitmap* bitmap, const D2D1_RECT_F& destinationRectangle, FLOAT opacity = 1.0f,
                    D2D1_BITMAP_INTERPOLATION_MODE interpolationMode = D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                    const D2D1_RECT_F* sourceRectangle = nullptr)
    {
        DrawBitmap(bitmap, &destinationRectangle, opacity, interpolationMode, sourceRectangle);
    }
    // A reference cannot default to null, so here the source is required, and with it opacity and
    // interpolation mode. That also keeps shorter calls from being ambiguous with the overload
    // above.
    void DrawBitmap(ID2D1Bitmap* bitmap, const D2D1_RECT_F& destinationRectangle, FLOAT opacity, D2D1_BITMAP_INTERPOLATION_MODE interpolationMode,
                    const D2D1_RECT_F& sourceRectangle)
    {
        DrawBitmap(bitmap, &destinationRectangle, opacity, interpolationMode, &sourceRectangle);
    }
    void DrawText(const WCHAR* string, UINT32 stringLength, IDWriteTextFormat* textFormat, const D2D1_RECT_F& layoutRect,
                  ID2D1Brush* defaultForegroundBrush, D2D1_DRAW_TEXT_OPTIONS options = D2D1_DRAW_TEXT_OPTIONS_NONE,
                  DWRITE_MEASURING_MODE measuringMode = DWRITE_MEASURING_MODE_NATURAL)
    {
        DrawText(string, stringLength, textFormat, &layoutRect, defaultForegroundBrush, options, measuringMode);
    }
    void SetTransform(const D2D1_MATRIX_3X2_F& transform) { SetTransform(&transform); }
    void PushLayer(const D2D1_LAYER_PARAMETERS& layerParameters, ID2D1Layer* layer) { PushLayer(&layerParameters, layer); }
    void PushAxisAlignedClip(const D2D1_RECT_F& clipRect, D2D1_ANTIALIAS_MODE antialiasMode) { PushAxisAlignedClip(&clipRect, antialiasMode); }
    // A call without arguments goes to the virtual form and clears to transparent black, since
    // this one needs a colour.
    void Clear(const D2D1_COLOR_F& clearColor) { Clear(&clearColor); }
    BOOL IsSupported(const D2D1_RENDER_TARGET_PROPERTIES& renderTargetProperties) const { return IsSupported(&renderTargetProperties); }
};

struct ID2D1BitmapRenderTarget : public ID2D1RenderTarget {
    // The target's pixels as a bitmap (a reference; drawing on after EndDraw
    // changes what it shows, as on the system).
    virtual HRESULT GetBitmap(ID2D1Bitmap** bitmap) = 0;
};

// Draws straight into the pixels of the device context it is bound to
// (GdiDC(hdc)->Surface() at DeviceOrigin(), inside EffectiveClip()), so GDI
// drawing before BeginDraw shows through and everything drawn is there at
// EndDraw. A display DC has no pixels: drawing on it does nothing.
struct ID2D1DCRenderTarget : public ID2D1RenderTarget {
    // Has to succeed before BeginDraw, and may be called again to move the same target to another
    // DC. The rectangle is in whole pixels of the DC, not in device-independent units.
    virtual HRESULT BindDC(HDC hDC, const RECT* pSubRect) = 0;
};

// Starting point of the interface: geometries, stroke styles and DC targets are made here and do
// not depend on one target. The objects it makes lead back to it through GetFactory.
struct ID2D1Factory : public IUnknown {
    virtual HRESULT ReloadSystemMetrics() = 0;
    // The DPI that a target gets when it is created or set with 0, 0; ReloadSystemMetrics
    // refreshes it.
    virtual void GetDesktopDpi(FLOAT* dpiX, FLOAT* dpiY) = 0;
    virtual HRESULT CreateRectangleGeometry(const D2D1_RECT_F* rectangle, ID2D1RectangleGeometry** rectangleGeometry) = 0;
    virtual HRESULT CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT* roundedRectangle,
                                                   ID2D1RoundedRectangleGeometry** roundedRectangleGeometry) = 0;
    virtual HRESULT CreateEllipseGeometry(const D2D1_ELLIPSE* ellipse, ID2D1EllipseGeometry** ellipseGeometry) = 0;
    // Takes an array of geometriesCount pointers; the geometries themselves stay usable on their
    // own.
    virtual HRESULT CreateGeometryGroup(D2D1_FILL_MODE fillMode, ID2D1Geometry** geometries, UINT32 geometriesCount,
                                        ID2D1GeometryGroup** geometryGroup) = 0;
    // The matrix is fixed here. To animate a shape, a transform on the target avoids a new
    // geometry for each step.
    virtual HRESULT CreateTransformedGeometry(ID2D1Geometry* sourceGeometry, const D2D1_MATRIX_3X2_F* transform,
                                              ID2D1TransformedGeometry** transformedGeometry) = 0;
    // Starts out empty. It gets its outline through Open, the sink's figures and Close, in that
    // order, and is ready for drawing after that.
    virtual HRESULT CreatePathGeometry(ID2D1PathGeometry** pathGeometry) = 0;
    // dashes and dashesCount matter for D2D1_DASH_STYLE_CUSTOM; for the fixed styles pass null and
    // 0.
    virtual HRESULT CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES* strokeStyleProperties, const FLOAT* dashes, UINT32 dashesCount,
                                      ID2D1StrokeStyle** strokeStyle) = 0;
    // Format B8G8R8A8_UNORM (or unknown) with premultiplied or ignored
    // alpha; anything else answers D2DERR_UNSUPPORTED_PIXEL_FORMAT.
    virtual HRESULT CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES* renderTargetProperties,
                                         ID2D1DCRenderTarget** dcRenderTarget) = 0;

    HRESULT CreateRectangleGeometry(const D2D1_RECT_F& rectangle, ID2D1RectangleGeometry** rectangleGeometry)
    {
        return CreateRectangleGeometry(&rectangle, rectangleGeometry);
    }
    HRESULT CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT& roundedRectangle, ID2D1RoundedRectangleGeometry** roundedRectangleGeometry)
    {
        return CreateRoundedRectangleGeometry(&roundedRectangle, roundedRectangleGeometry);
    }
    HRESULT CreateEllipseGeometry(const D2D1_ELLIPSE& ellipse, ID2D1EllipseGeometry** ellipseGeometry)
    {
        return CreateEllipseGeometry(&ellipse, ellipseGeometry);
    }
    HRESULT CreateTransformedGeometry(ID2D1Geometry* sourceGeometry, const D2D1_MATRIX_3X2_F& transform,
                                      ID2D1TransformedGeometry** transformedGeometry)
    {
        return CreateTransformedGeometry(sourceGeometry, &transform, transformedGeometry);
    }
    HRESULT CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& strokeStyleProperties, const FLOAT* dashes, UINT32 dashesCount,
                              ID2D1StrokeStyle** strokeStyle)
    {
        return CreateStrokeStyle(&strokeStyleProperties, dashes, dashesCount, strokeStyle);
    }
    HRESULT CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES& renderTargetProperties, ID2D1DCRenderTarget** dcRenderTarget)
    {
        return CreateDCRenderTarget(&renderTargetProperties, dcRenderTarget);
    }
};

// ---------------------------------------------------------------- entry points
// What "D2D1.dll" answers (registered by PlatformRegisterD2DProcs, D2DPlatform.h).

HRESULT WINAPI D2D1CreateFactory(D2D1_FACTORY_TYPE factoryType, REFIID riid, const D2D1_FACTORY_OPTIONS* pFactoryOptions, void** ppIFactory);
// The angle is in degrees and the centre stays in place. Turning by 90 about (10, 10) takes the
// point (20, 10) to (10, 20), clockwise on a screen with y downwards.
void WINAPI D2D1MakeRotateMatrix(FLOAT angle, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix);
// Angles in degrees for each axis; the centre is the point that does not move.
void WINAPI D2D1MakeSkewMatrix(FLOAT angleX, FLOAT angleY, D2D1_POINT_2F center, D2D1_MATRIX_3X2_F* matrix);
// Comes down to the determinant _11 * _22 - _12 * _21 being non-zero: a matrix that scales x by 0
// flattens the plane and cannot be undone.
BOOL WINAPI D2D1IsMatrixInvertible(const D2D1_MATRIX_3X2_F* matrix);
// Works in place, so keep a copy if the original is still needed, and use the result only when the
// answer is TRUE.
BOOL WINAPI D2D1InvertMatrix(D2D1_MATRIX_3X2_F* matrix);

using PFN_D2D1CreateFactory = HRESULT(WINAPI*)(D2D1_FACTORY_TYPE, REFIID, const D2D1_FACTORY_OPTIONS*, void**);

// Declared without a body, so an interface type that has no specialization fails to link instead
// of being created with the wrong IID.
template <class Factory>
HRESULT D2D1CreateFactory(D2D1_FACTORY_TYPE factoryType, Factory** factory);
// Ties the pointer type to its IID, so the two cannot disagree at the call. A full specialization
// is an ordinary function, and inline is needed to keep several including source files from
// defining it twice.
template <>
inline HRESULT D2D1CreateFactory<ID2D1Factory>(D2D1_FACTORY_TYPE factoryType, ID2D1Factory** factory)
{
    return D2D1CreateFactory(factoryType, IID_ID2D1Factory, nullptr, reinterpret_cast<void**>(factory));
}

#include "D2D1Helper.h"
