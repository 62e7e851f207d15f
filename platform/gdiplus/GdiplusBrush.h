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
class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle, BOOL isAngleScalable = FALSE);
    Brush* Clone() const override;
    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;
    Status GetRectangle(RectF* rect) const;
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return m_wrap; }

    const PointF& Start() const { return m_p1; }
    const PointF& End() const { return m_p2; }

private:
    LinearGradientBrush() : Brush(BrushTypeLinearGradient) {}

    PointF m_p1, m_p2;
    Color m_colors[2];
    WrapMode m_wrap = WrapModeTile;
};

// The centre colour at the centre point blends out to the surround colours
// on the path's outline (one per point, the last repeated when fewer).
// Defaults: the centre is the mean of the path's points, the centre colour
// opaque black, the surround colour opaque white.
class PathGradientBrush : public Brush {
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

    const GraphicsPath& Path() const { return m_path; }
    Color SurroundColor(size_t index) const;

private:
    PathGradientBrush() : Brush(BrushTypePathGradient) {}
    void CenterFromPoints();

    GraphicsPath m_path;
    PointF m_center;
    Color m_centerColor{Color::Black};
    std::vector<Color> m_surround{Color(Color::White)};
    WrapMode m_wrap = WrapModeClamp;
};

// The image (colour-adjusted once, at construction) tiles the plane from
// the world origin.
class TextureBrush : public Brush {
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
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;

    const Bitmap* Texture() const { return m_pTexture; }
    const Matrix& Transform() const { return m_transform; }

private:
    TextureBrush() : Brush(BrushTypeTextureFill) {}
    void Take(Image* image, const RectF* part, const ImageAttributes* attributes);

    Bitmap* m_pTexture = nullptr;
    WrapMode m_wrap = WrapModeTile;
    Matrix m_transform;
};

} // namespace Gdiplus
