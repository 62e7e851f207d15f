// The D2D1:: helpers: record builders, ColorF and Matrix3x2F, with the
// system's default arguments. Included by D2D1.h.
#pragma once

#include <cmath>

namespace D2D1 {

// The builders here fill their records by position, so the argument order in each braced list has
// to follow the member order of the record. Swapping two members of the same type would still
// compile and give wrong values.
inline D2D1_POINT_2F Point2F(FLOAT x = 0.0f, FLOAT y = 0.0f)
{
    return D2D1_POINT_2F{x, y};
}
inline D2D1_POINT_2U Point2U(UINT32 x = 0, UINT32 y = 0)
{
    return D2D1_POINT_2U{x, y};
}
inline D2D1_SIZE_F SizeF(FLOAT width = 0.0f, FLOAT height = 0.0f)
{
    return D2D1_SIZE_F{width, height};
}
inline D2D1_SIZE_U SizeU(UINT32 width = 0, UINT32 height = 0)
{
    return D2D1_SIZE_U{width, height};
}
inline D2D1_RECT_F RectF(FLOAT left = 0.0f, FLOAT top = 0.0f, FLOAT right = 0.0f, FLOAT bottom = 0.0f)
{
    return D2D1_RECT_F{left, top, right, bottom};
}
inline D2D1_RECT_U RectU(UINT32 left = 0, UINT32 top = 0, UINT32 right = 0, UINT32 bottom = 0)
{
    return D2D1_RECT_U{left, top, right, bottom};
}
// Uses the largest finite floats, not infinities. The lower bounds are -FLT_MAX because FLT_MIN is
// the smallest positive normal float, not the most negative one. Subtracting left from right
// overflows to infinity, so don't derive a width from this rectangle.
inline D2D1_RECT_F InfiniteRect()
{
    return D2D1_RECT_F{-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX};
}
inline D2D1_ELLIPSE Ellipse(const D2D1_POINT_2F& center, FLOAT radiusX, FLOAT radiusY)
{
    return D2D1_ELLIPSE{center, radiusX, radiusY};
}
inline D2D1_ROUNDED_RECT RoundedRect(const D2D1_RECT_F& rect, FLOAT radiusX, FLOAT radiusY)
{
    return D2D1_ROUNDED_RECT{rect, radiusX, radiusY};
}
inline D2D1_ARC_SEGMENT ArcSegment(const D2D1_POINT_2F& point, const D2D1_SIZE_F& size, FLOAT rotationAngle,
                                   D2D1_SWEEP_DIRECTION sweepDirection, D2D1_ARC_SIZE arcSize)
{
    return D2D1_ARC_SEGMENT{point, size, rotationAngle, sweepDirection, arcSize};
}
inline D2D1_BEZIER_SEGMENT BezierSegment(const D2D1_POINT_2F& point1, const D2D1_POINT_2F& point2, const D2D1_POINT_2F& point3)
{
    return D2D1_BEZIER_SEGMENT{point1, point2, point3};
}
inline D2D1_QUADRATIC_BEZIER_SEGMENT QuadraticBezierSegment(const D2D1_POINT_2F& point1, const D2D1_POINT_2F& point2)
{
    return D2D1_QUADRATIC_BEZIER_SEGMENT{point1, point2};
}

// Plain-record identity that serves as a default argument for the brush and layer builders below.
// It has to be declared before them, and Matrix3x2F is not yet defined at that point.
inline D2D1_MATRIX_3X2_F IdentityMatrix()
{
    return D2D1_MATRIX_3X2_F{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
}

inline D2D1_PIXEL_FORMAT PixelFormat(DXGI_FORMAT dxgiFormat = DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE alphaMode = D2D1_ALPHA_MODE_UNKNOWN)
{
    return D2D1_PIXEL_FORMAT{dxgiFormat, alphaMode};
}
// A DPI of 0 for both axes asks Direct2D for its default DPI, and the unknown pixel format leaves
// that choice to Direct2D as well.
inline D2D1_RENDER_TARGET_PROPERTIES RenderTargetProperties(D2D1_RENDER_TARGET_TYPE type = D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                                            const D2D1_PIXEL_FORMAT& pixelFormat = PixelFormat(), FLOAT dpiX = 0.0f,
                                                            FLOAT dpiY = 0.0f, D2D1_RENDER_TARGET_USAGE usage = D2D1_RENDER_TARGET_USAGE_NONE,
                                                            D2D1_FEATURE_LEVEL minLevel = D2D1_FEATURE_LEVEL_DEFAULT)
{
    return D2D1_RENDER_TARGET_PROPERTIES{type, pixelFormat, dpiX, dpiY, usage, minLevel};
}
inline D2D1_BRUSH_PROPERTIES BrushProperties(FLOAT opacity = 1.0f, const D2D1_MATRIX_3X2_F& transform = IdentityMatrix())
{
    return D2D1_BRUSH_PROPERTIES{opacity, transform};
}
// Unlike the render target builder, the default is a real 96 DPI, at which one bitmap pixel covers
// one device-independent pixel.
inline D2D1_BITMAP_PROPERTIES BitmapProperties(const D2D1_PIXEL_FORMAT& pixelFormat = PixelFormat(), FLOAT dpiX = 96.0f, FLOAT dpiY = 96.0f)
{
    return D2D1_BITMAP_PROPERTIES{pixelFormat, dpiX, dpiY};
}
inline D2D1_BITMAP_BRUSH_PROPERTIES BitmapBrushProperties(
    D2D1_EXTEND_MODE extendModeX = D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE extendModeY = D2D1_EXTEND_MODE_CLAMP,
    D2D1_BITMAP_INTERPOLATION_MODE interpolationMode = D2D1_BITMAP_INTERPOLATION_MODE_LINEAR)
{
    return D2D1_BITMAP_BRUSH_PROPERTIES{extendModeX, extendModeY, interpolationMode};
}
inline D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES LinearGradientBrushProperties(const D2D1_POINT_2F& startPoint, const D2D1_POINT_2F& endPoint)
{
    return D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES{startPoint, endPoint};
}
// gradientOriginOffset is relative to center, so (0, 0) puts the gradient origin at the middle of
// the ellipse.
inline D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES RadialGradientBrushProperties(const D2D1_POINT_2F& center,
                                                                           const D2D1_POINT_2F& gradientOriginOffset, FLOAT radiusX,
                                                                           FLOAT radiusY)
{
    return D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES{center, gradientOriginOffset, radiusX, radiusY};
}
inline D2D1_STROKE_STYLE_PROPERTIES StrokeStyleProperties(D2D1_CAP_STYLE startCap = D2D1_CAP_STYLE_FLAT,
                                                          D2D1_CAP_STYLE endCap = D2D1_CAP_STYLE_FLAT,
                                                          D2D1_CAP_STYLE dashCap = D2D1_CAP_STYLE_FLAT,
                                                          D2D1_LINE_JOIN lineJoin = D2D1_LINE_JOIN_MITER, FLOAT miterLimit = 10.0f,
                                                          D2D1_DASH_STYLE dashStyle = D2D1_DASH_STYLE_SOLID, FLOAT dashOffset = 0.0f)
{
    return D2D1_STROKE_STYLE_PROPERTIES{startCap, endCap, dashCap, lineJoin, miterLimit, dashStyle, dashOffset};
}
// The mask and the opacity brush are stored as raw pointers with no AddRef, so the caller must
// keep both alive for as long as the record is used. With the defaults the layer has unbounded
// content, no mask and full opacity.
inline D2D1_LAYER_PARAMETERS LayerParameters(const D2D1_RECT_F& contentBounds = InfiniteRect(), ID2D1Geometry* geometricMask = nullptr,
                                             D2D1_ANTIALIAS_MODE maskAntialiasMode = D2D1_ANTIALIAS_MODE_PER_PRIMITIVE,
                                             D2D1_MATRIX_3X2_F maskTransform = IdentityMatrix(), FLOAT opacity = 1.0f,
                                             ID2D1Brush* opacityBrush = nullptr, D2D1_LAYER_OPTIONS layerOptions = D2D1_LAYER_OPTIONS_NONE)
{
    return D2D1_LAYER_PARAMETERS{contentBounds, geometricMask, maskAntialiasMode, maskTransform, opacity, opacityBrush, layerOptions};
}

// Adds constructors but no data to D2D1_COLOR_F, so copying a ColorF into the plain record loses
// nothing.
class ColorF : public D2D1_COLOR_F {
public:
    // Values are packed as 0xRRGGBB without alpha. Green is the half-intensity 0x008000, about
    // 0.502 after conversion; full green is Lime.
    enum Enum {
        Black = 0x000000,
        White = 0xFFFFFF,
        Red = 0xFF0000,
        Green = 0x008000,
        Lime = 0x00FF00,
        Blue = 0x0000FF,
        Yellow = 0xFFFF00,
        Cyan = 0x00FFFF,
        Magenta = 0xFF00FF,
        Gray = 0x808080,
        Silver = 0xC0C0C0,
        Orange = 0xFFA500,
    };
    // Alpha comes only from the second argument: bits above the low 24 of rgb are masked away, so
    // 0x80FF0000 gives opaque red.
    ColorF(UINT32 rgb, FLOAT alpha = 1.0f) { Init(rgb, alpha); }
    ColorF(Enum knownColor, FLOAT alpha = 1.0f) { Init(static_cast<UINT32>(knownColor), alpha); }
    // Channels are stored as given, with no clamping and no division by 255, so full intensity is
    // 1.0 here.
    ColorF(FLOAT red, FLOAT green, FLOAT blue, FLOAT alpha = 1.0f)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }

private:
    // Isolates each byte and scales it to 0..1. For Orange, 0xFFA500, red is 255/255 = 1, green is
    // 165/255, about 0.647, and blue is 0.
    void Init(UINT32 rgb, FLOAT alpha)
    {
        r = static_cast<FLOAT>((rgb >> 16) & 0xFF) / 255.0f;
        g = static_cast<FLOAT>((rgb >> 8) & 0xFF) / 255.0f;
        b = static_cast<FLOAT>(rgb & 0xFF) / 255.0f;
        a = alpha;
    }
};

// Affine transform for row vectors: a point is multiplied from the left, and _31 and _32 hold the
// translation. Keep it free of data members and virtual functions, because ReinterpretBaseType
// views plain records as this type.
class Matrix3x2F : public D2D1_MATRIX_3X2_F {
public:
    Matrix3x2F(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy)
    {
        _11 = m11;
        _12 = m12;
        _21 = m21;
        _22 = m22;
        _31 = dx;
        _32 = dy;
    }
    // A default-constructed matrix is the identity, not zeros.
    Matrix3x2F() : Matrix3x2F(1, 0, 0, 1, 0, 0) {}
    // Deliberately usable as an implicit conversion, so plain records can be passed where a
    // Matrix3x2F is expected.
    Matrix3x2F(const D2D1_MATRIX_3X2_F& m) : D2D1_MATRIX_3X2_F(m) {}

    static Matrix3x2F Identity() { return Matrix3x2F(); }
    static Matrix3x2F Translation(D2D1_SIZE_F size) { return Matrix3x2F(1, 0, 0, 1, size.width, size.height); }
    static Matrix3x2F Translation(FLOAT x, FLOAT y) { return Matrix3x2F(1, 0, 0, 1, x, y); }
    static Matrix3x2F Scale(D2D1_SIZE_F size, D2D1_POINT_2F center = Point2F())
    {
        // The translation c - s * c keeps the center fixed. Scaling by 2 about (10, 20) gives
        // offsets -10 and -20, so (10, 20) maps to 20 - 10 = 10 and 40 - 20 = 20.
        return Matrix3x2F(size.width, 0, 0, size.height, center.x - size.width * center.x, center.y - size.height * center.y);
    }
    static Matrix3x2F Scale(FLOAT x, FLOAT y, D2D1_POINT_2F center = Point2F()) { return Scale(SizeF(x, y), center); }
    // Degrees, clockwise on the screen (y grows downward).
    static Matrix3x2F Rotation(FLOAT angle, D2D1_POINT_2F center = Point2F())
    {
        Matrix3x2F m;
        D2D1MakeRotateMatrix(angle, center, &m);
        return m;
    }
    static Matrix3x2F Skew(FLOAT angleX, FLOAT angleY, D2D1_POINT_2F center = Point2F())
    {
        // Both angles are in degrees; the system function overwrites the identity that m starts
        // with.
        Matrix3x2F m;
        D2D1MakeSkewMatrix(angleX, angleY, center, &m);
        return m;
    }
    // Returns the same address under another type, not a copy, so the result lives only as long as
    // m.
    static const Matrix3x2F* ReinterpretBaseType(const D2D1_MATRIX_3X2_F* m) { return static_cast<const Matrix3x2F*>(m); }
    static Matrix3x2F* ReinterpretBaseType(D2D1_MATRIX_3X2_F* m) { return static_cast<Matrix3x2F*>(m); }

    // The translation plays no part. A scale by 2 and 3 gives 6, and 0 means the plane collapses
    // to a line or point.
    FLOAT Determinant() const { return _11 * _22 - _12 * _21; }
    bool IsInvertible() const { return D2D1IsMatrixInvertible(this) != FALSE; }
    // Inverts in place, replacing this matrix; false means it had no inverse, so check the result
    // before using it.
    bool Invert() { return D2D1InvertMatrix(this) != FALSE; }
    // Compares exactly, so a matrix that differs from the identity only by rounding gives false.
    bool IsIdentity() const { return _11 == 1 && _12 == 0 && _21 == 0 && _22 == 1 && _31 == 0 && _32 == 0; }
    void SetProduct(const Matrix3x2F& a, const Matrix3x2F& b)
    {
        // The product applies a first, then b. Scale 2 then translation (10, 0) gives _31 = 10 and
        // sends (1, 1) to (12, 2); the reverse order gives _31 = 20 and (22, 2). Building the
        // result in a local lets a or b be this same matrix.
        const Matrix3x2F r(a._11 * b._11 + a._12 * b._21, a._11 * b._12 + a._12 * b._22, a._21 * b._11 + a._22 * b._21,
                           a._21 * b._12 + a._22 * b._22, a._31 * b._11 + a._32 * b._21 + b._31, a._31 * b._12 + a._32 * b._22 + b._32);
        *this = r;
    }
    D2D1_POINT_2F TransformPoint(D2D1_POINT_2F p) const { return Point2F(p.x * _11 + p.y * _21 + _31, p.x * _12 + p.y * _22 + _32); }
    Matrix3x2F operator*(const Matrix3x2F& b) const
    {
        Matrix3x2F r;
        r.SetProduct(*this, b);
        return r;
    }
};

} // namespace D2D1

inline D2D1_MATRIX_3X2_F operator*(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b)
{
    // Wrapping the operands selects the member operator; multiplying a and b directly would call
    // this function again without end.
    return D2D1::Matrix3x2F(a) * D2D1::Matrix3x2F(b);
}
