// Drawing with brushes and pens on a bitmap of this layer or on a device
// context. On a DC each operation is drawn at once into the DC's pixels,
// through the DC's clipping, at its viewport origin, so it mixes with GDI
// drawing in order. The world transform, the clip and the modes are the
// Graphics' own. Angles are degrees clockwise on the screen; pixel centres
// lie on whole coordinates unless the pixel offset mode is high quality or
// half; clip regions hold whole pixels (no anti-aliasing).
#pragma once

#include "GdiplusMatrix.h"
#include "GdiplusRegion.h"
#include "GdiplusTypes.h"

#include <functional>
#include <memory>
#include <vector>

struct _cairo;

namespace Gdiplus {

class Brush;
class Pen;
class Image;
class ImageAttributes;
class Font;
class StringFormat;
class GraphicsPath;

class Graphics : public GdiplusBase {
public:
    explicit Graphics(HDC hdc);
    explicit Graphics(Image* image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
    static Graphics* FromImage(Image* image) { return new Graphics(image); }

    Status Clear(const Color& color);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, const RectF& rect) { return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height); }
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRegion(const Brush* brush, const Region* region);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    // The part of the ellipse from startAngle, sweepAngle on (both clockwise).
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
    {
        return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    }
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const RectF& dst);
    // The source part in pixels (the only unit taken), scaled to dst.
    Status DrawImage(Image* image, const RectF& dst, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit srcUnit,
                     const ImageAttributes* attributes = nullptr);
    // Length -1: up to the terminator. Lines break at '\n' and, unless the
    // format says no wrap, at spaces (or inside a word longer than the
    // line) to fit the layout width when it is above 0. Unless the format
    // says no clip, nothing is drawn outside a layout rectangle that has an
    // area.
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                      const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
    // The box the laid-out lines take, placed by the format's alignments.
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                         RectF* bounds) const;

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    // The clip is taken in world coordinates as they are when it is set.
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status ResetClip();
    Status GetClip(Region* region) const;

    SmoothingMode GetSmoothingMode() const { return m_smoothing; }
    Status SetSmoothingMode(SmoothingMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return m_pixelOffset; }
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    // Nearest neighbour draws images unfiltered; the others filter.
    InterpolationMode GetInterpolationMode() const { return m_interpolation; }
    Status SetInterpolationMode(InterpolationMode mode);
    // Source copy replaces the pixels under a shape instead of blending.
    CompositingMode GetCompositingMode() const { return m_compositing; }
    Status SetCompositingMode(CompositingMode mode);
    // Only pixels (and display, the same here) are page units.
    Unit GetPageUnit() const { return m_pageUnit; }
    Status SetPageUnit(Unit unit);
    REAL GetDpiX() const;
    REAL GetDpiY() const;
    GraphicsState Save();
    Status Restore(GraphicsState state);
    Status GetLastStatus() const;

private:
    struct STATE {
        Matrix world;
        std::unique_ptr<Region> clip; // device coordinates; null = none
        SmoothingMode smoothing;
        PixelOffsetMode pixelOffset;
        InterpolationMode interpolation;
        CompositingMode compositing;
    };
    Status SetClipDevice(std::unique_ptr<Region> deviceRegion, CombineMode mode);
    // Runs one drawing operation in world coordinates on the target.
    Status Paint(const std::function<void(_cairo*)>& draw);
    Status Set(Status status) const { return m_last = status; }
    // Cairo's pixel centres lie halfway between whole coordinates; the
    // default modes move the geometry by half a pixel to put them on whole
    // ones, and images and brush patterns back, so they keep to the pixels.
    double PixelOffset() const;
    PointF SourceShift() const;

    HDC m_hdc = nullptr;
    Image* m_pImage = nullptr;
    Matrix m_world;
    std::unique_ptr<Region> m_clip;
    SmoothingMode m_smoothing = SmoothingModeDefault;
    PixelOffsetMode m_pixelOffset = PixelOffsetModeDefault;
    InterpolationMode m_interpolation = InterpolationModeDefault;
    CompositingMode m_compositing = CompositingModeSourceOver;
    Unit m_pageUnit = UnitDisplay;
    std::vector<STATE> m_saved;
    mutable Status m_last = Ok;
};

} // namespace Gdiplus
