// Drawing with brushes and pens on a bitmap of this layer or on a device
// context. On a DC each operation is drawn at once into the DC's pixels,
// through the DC's clipping, at its viewport origin, so it mixes with GDI
// drawing in order. The world transform, the clip and the smoothing mode
// are the Graphics' own.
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
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const RectF& dst);
    // The source part in pixels (the only unit taken), scaled to dst.
    Status DrawImage(Image* image, const RectF& dst, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit srcUnit,
                     const ImageAttributes* attributes = nullptr);
    // Length -1: up to the terminator. Lines break at '\n' only.
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                      const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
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
    GraphicsState Save();
    Status Restore(GraphicsState state);
    Status GetLastStatus() const;

private:
    struct STATE {
        Matrix world;
        std::unique_ptr<Region> clip; // device coordinates; null = none
        SmoothingMode smoothing;
    };
    Status SetClipDevice(std::unique_ptr<Region> deviceRegion, CombineMode mode);
    // Runs one drawing operation in world coordinates on the target.
    Status Paint(const std::function<void(_cairo*)>& draw);
    Status Set(Status status) const { return m_last = status; }

    HDC m_hdc = nullptr;
    Image* m_pImage = nullptr;
    Matrix m_world;
    std::unique_ptr<Region> m_clip;
    SmoothingMode m_smoothing = SmoothingModeDefault;
    std::vector<STATE> m_saved;
    mutable Status m_last = Ok;
};

} // namespace Gdiplus
