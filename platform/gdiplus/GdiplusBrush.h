// Brushes: solid, linear gradient, path gradient and texture. Each becomes
// a Cairo source when drawn (GdiplusPaint.h).
#pragma once

#include "GdiplusMatrix.h"
#include "GdiplusPath.h"
#include "GdiplusTypes.h"

#include <memory>
#include <vector>

namespace Gdiplus {

class Image;
class Bitmap;
class ImageAttributes;

class Brush : public GdiplusBase {
public:
    virtual ~Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return m_type; }
    Status GetLastStatus() const;

protected:
    explicit Brush(BrushType type) : m_type(type) {}
    Status Set(Status status) const { return m_last = status; }

    BrushType m_type;
    mutable Status m_last = Ok;
};

// The brushes with a brush space: a transform maps it to world space
// (prepending applies the new operation first, appending last).
class TransformedBrush : public Brush {
public:
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    const Matrix& Transform() const { return m_transform; }

protected:
    explicit TransformedBrush(BrushType type) : Brush(type) {}
    void CopyTransformTo(TransformedBrush& other) const;

    Matrix m_transform;
};

// A preset blend: colours at positions from 0 to 1.
struct GDIP_BLEND_STOP {
    Color color;
    REAL position;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}
    Brush* Clone() const override { return new SolidBrush(m_color); }
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);

private:
    Color m_color;
};

// Colours run from the first point to the second and repeat beyond them
// (tile by default; flip modes mirror; clamping is refused).
class LinearGradientBrush : public TransformedBrush {
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle, BOOL isAngleScalable = FALSE);
    Brush* Clone() const override;
    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;
    Status GetRectangle(RectF* rect) const;
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return m_wrap; }
    // Replaces the two colours with `count` (2 or more) colours at rising
    // positions, the first at 0 and the last at 1.
    Status SetInterpolationColors(const Color* colors, const REAL* positions, INT count);
    INT GetInterpolationColorCount() const { return static_cast<INT>(m_blend.size()); }
    Status GetInterpolationColors(Color* colors, REAL* positions, INT count) const;

    const PointF& Start() const { return m_p1; }
    const PointF& End() const { return m_p2; }
    // The preset blend, or the two colours at 0 and 1.
    std::vector<GDIP_BLEND_STOP> Stops() const;

private:
    LinearGradientBrush() : TransformedBrush(BrushTypeLinearGradient) {}

    PointF m_p1, m_p2;
    Color m_colors[2];
    WrapMode m_wrap = WrapModeTile;
    std::vector<GDIP_BLEND_STOP> m_blend;
};

// The centre colour at the centre point blends out to the surround colours
// on the path's outline (one per point, the last repeated when fewer).
// Defaults: the centre is the mean of the path's points, the centre colour
// opaque black, the surround colour opaque white.
// A preset blend runs from position 0 on the outline to 1 at the centre.
class PathGradientBrush : public TransformedBrush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);
    PathGradientBrush(const PointF* points, INT count, WrapMode mode = WrapModeClamp);
    Brush* Clone() const override;
    Status SetCenterColor(const Color& color);
    Status GetCenterColor(Color* color) const;
    Status SetCenterPoint(const PointF& point);
    Status GetCenterPoint(PointF* point) const;
    // *count colours for the first *count points; more than the points is
    // InvalidParameter.
    Status SetSurroundColors(const Color* colors, INT* count);
    INT GetSurroundColorCount() const { return static_cast<INT>(m_surround.size()); }
    INT GetPointCount() const;
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return m_wrap; }
    Status SetInterpolationColors(const Color* colors, const REAL* positions, INT count);
    INT GetInterpolationColorCount() const { return static_cast<INT>(m_blend.size()); }
    Status GetInterpolationColors(Color* colors, REAL* positions, INT count) const;

    const GraphicsPath& Path() const { return m_path; }
    Color SurroundColor(size_t index) const;
    const std::vector<GDIP_BLEND_STOP>& Blend() const { return m_blend; }

private:
    PathGradientBrush() : TransformedBrush(BrushTypePathGradient) {}
    void CenterFromPoints();

    GraphicsPath m_path;
    PointF m_center;
    Color m_centerColor{Color::Black};
    std::vector<Color> m_surround{Color(Color::White)};
    WrapMode m_wrap = WrapModeClamp;
    std::vector<GDIP_BLEND_STOP> m_blend;
};

// The image (colour-adjusted once, at construction) tiles the plane from
// the brush origin.
class TextureBrush : public TransformedBrush {
public:
    TextureBrush(Image* image, WrapMode mode = WrapModeTile);
    TextureBrush(Image* image, const RectF& dstRect, const ImageAttributes* attributes = nullptr);
    TextureBrush(Image* image, WrapMode mode, const RectF& dstRect);
    ~TextureBrush() override;
    Brush* Clone() const override;
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return m_wrap; }
    // The brush's own copy of the image.
    Image* GetImage() const;

    const Bitmap* Texture() const { return m_pTexture; }

private:
    TextureBrush() : TransformedBrush(BrushTypeTextureFill) {}
    void Take(Image* image, const RectF* part, const ImageAttributes* attributes);

    Bitmap* m_pTexture = nullptr;
    WrapMode m_wrap = WrapModeTile;
};

} // namespace Gdiplus
