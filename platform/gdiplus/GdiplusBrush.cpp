/*
 * Holds and checks what describes a fill: colours, gradient stops, geometry, wrap mode, transform
 * and texture pixels. It does no painting. Setters check their input before changing a field, and
 * their result is both returned and kept in m_last. The two gradient brushes share CheckBlend,
 * MakeBlend and ReadBlend for their stops, and the gradient and texture brushes share the
 * transform code. Brushes keep their own copies of paths, colours and pixels, so the caller's
 * objects may change or go away after a call.
 */
#include "GdiplusBrush.h"

#include "GdiplusBitmap.h"
#include "GdiplusImageAttributes.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

// Returns the last result and resets it to Ok, so an error can be read only once.
Status Brush::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

// ---------------------------------------------------------------- transforms

namespace {

// Positions must run from exactly 0 to exactly 1 without going back. Equal neighbours are allowed,
// so 0, 0.5, 0.5, 1 is accepted and gives a hard change of colour in the middle.
Status CheckBlend(const Color* colors, const REAL* positions, INT count)
{
    if (!colors || !positions || count < 2)
        return InvalidParameter;
    if (positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return InvalidParameter;
    // Written as a negated >= so that a NaN position, for which the comparison is false, is
    // refused too.
    for (INT i = 1; i < count; ++i)
        if (!(positions[i] >= positions[i - 1]))
            return InvalidParameter;
    return Ok;
}

// Expects arguments that CheckBlend has already passed; it reads count entries from both arrays.
std::vector<GDIP_BLEND_STOP> MakeBlend(const Color* colors, const REAL* positions, INT count)
{
    std::vector<GDIP_BLEND_STOP> blend;
    for (INT i = 0; i < count; ++i)
        blend.push_back(GDIP_BLEND_STOP{colors[i], positions[i]});
    return blend;
}

// Here count is the room in the caller's arrays. More room than stops is fine and the extra
// entries stay untouched; with no stops set the answer is InvalidParameter.
Status ReadBlend(const std::vector<GDIP_BLEND_STOP>& blend, Color* colors, REAL* positions, INT count)
{
    if (!colors || !positions || count < static_cast<INT>(blend.size()) || blend.empty())
        return InvalidParameter;
    for (size_t i = 0; i < blend.size(); ++i) {
        colors[i] = blend[i].color;
        positions[i] = blend[i].position;
    }
    return Ok;
}

} // namespace

Status TransformedBrush::SetTransform(const Matrix* matrix)
{
    if (!matrix)
        return Set(InvalidParameter);
    // The six elements are copied, so the brush does not follow later changes to the caller's
    // matrix.
    const REAL* e = matrix->Elements();
    return Set(m_transform.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]));
}

Status TransformedBrush::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return Set(InvalidParameter);
    const REAL* e = m_transform.Elements();
    return Set(matrix->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]));
}

Status TransformedBrush::ResetTransform()
{
    return Set(m_transform.Reset());
}

Status TransformedBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return Set(InvalidParameter);
    // The order says whether the given matrix is applied before or after the present transform;
    // translate, scale and rotate below pass it on in the same way.
    return Set(m_transform.Multiply(matrix, order));
}

Status TransformedBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return Set(m_transform.Translate(dx, dy, order));
}

Status TransformedBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return Set(m_transform.Scale(sx, sy, order));
}

Status TransformedBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return Set(m_transform.Rotate(angle, order));
}

// Shared by the Clone methods below. It writes the other brush's matrix directly and leaves that
// brush's status alone.
void TransformedBrush::CopyTransformTo(TransformedBrush& other) const
{
    const REAL* e = m_transform.Elements();
    other.m_transform.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

// ---------------------------------------------------------------- solid

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return Set(InvalidParameter);
    *color = m_color;
    return Set(Ok);
}

Status SolidBrush::SetColor(const Color& color)
{
    m_color = color;
    return Set(Ok);
}

// ---------------------------------------------------------------- linear

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2)
    : TransformedBrush(BrushTypeLinearGradient), m_p1(point1), m_p2(point2), m_colors{color1, color2}
{
    if (point1.X == point2.X && point1.Y == point2.Y)
        Set(OutOfMemory); // as the system answers for a gradient of no length
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle, BOOL)
    : TransformedBrush(BrushTypeLinearGradient), m_colors{color1, color2}
{
    // A rectangle without area gives no line to run along, so the end points keep their defaults
    // and only the status reports it.
    if (rect.Width <= 0 || rect.Height <= 0) {
        Set(OutOfMemory);
        return;
    }
    // The gradient runs along the angle across the whole rectangle.
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(rad), dy = std::sin(rad);
    const double cx = rect.X + rect.Width / 2.0, cy = rect.Y + rect.Height / 2.0;
    // Half the rectangle's extent measured along the gradient direction. For 100 by 50 at the
    // origin, angle 0 gives 50 and a line from (0, 25) to (100, 25); 45 degrees gives about 53 and
    // a line from (12.5, -12.5) to (87.5, 62.5), so the colours still reach their ends at the
    // corners.
    const double half = (std::fabs(dx) * rect.Width + std::fabs(dy) * rect.Height) / 2.0;
    m_p1 = PointF(static_cast<REAL>(cx - dx * half), static_cast<REAL>(cy - dy * half));
    m_p2 = PointF(static_cast<REAL>(cx + dx * half), static_cast<REAL>(cy + dy * half));
}

// Copies field by field into a default-made brush, so a new member must be added here as well. The
// last status is not carried over.
Brush* LinearGradientBrush::Clone() const
{
    auto* copy = new LinearGradientBrush();
    if (copy) {
        copy->m_p1 = m_p1;
        copy->m_p2 = m_p2;
        copy->m_colors[0] = m_colors[0];
        copy->m_colors[1] = m_colors[1];
        copy->m_wrap = m_wrap;
        copy->m_blend = m_blend;
        CopyTransformTo(*copy);
    }
    return copy;
}

Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2)
{
    m_colors[0] = color1;
    m_colors[1] = color2;
    // Stops prefers the blend whenever there is one, so it must be cleared for the new pair to
    // take effect.
    m_blend.clear();
    return Set(Ok);
}

Status LinearGradientBrush::SetInterpolationColors(const Color* colors, const REAL* positions, INT count)
{
    const Status st = CheckBlend(colors, positions, count);
    if (st != Ok)
        return Set(st);
    // Replaced only after the check, so refused input leaves the earlier stops in place. The two
    // plain colours are kept, and GetLinearColors goes on returning them.
    m_blend = MakeBlend(colors, positions, count);
    return Set(Ok);
}

Status LinearGradientBrush::GetInterpolationColors(Color* colors, REAL* positions, INT count) const
{
    return Set(ReadBlend(m_blend, colors, positions, count));
}

// Gives one form for both cases: the blend if set, else the two colours at 0 and 1. The result
// therefore has at least two stops.
std::vector<GDIP_BLEND_STOP> LinearGradientBrush::Stops() const
{
    if (!m_blend.empty())
        return m_blend;
    return {GDIP_BLEND_STOP{m_colors[0], 0.0f}, GDIP_BLEND_STOP{m_colors[1], 1.0f}};
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors)
        return Set(InvalidParameter);
    colors[0] = m_colors[0];
    colors[1] = m_colors[1];
    return Set(Ok);
}

// The box spanned by the two end points, whichever way the line runs: (10, 40) to (30, 20) gives X
// 10, Y 20, width 20, height 20.
Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return Set(InvalidParameter);
    *rect = RectF(std::min(m_p1.X, m_p2.X), std::min(m_p1.Y, m_p2.Y), std::fabs(m_p2.X - m_p1.X), std::fabs(m_p2.Y - m_p1.Y));
    return Set(Ok);
}

Status LinearGradientBrush::SetWrapMode(WrapMode mode)
{
    // The range stops before WrapModeClamp, which the path gradient and texture brushes do accept.
    if (mode < WrapModeTile || mode > WrapModeTileFlipXY)
        return Set(InvalidParameter);
    m_wrap = mode;
    return Set(Ok);
}

// ---------------------------------------------------------------- path gradient

PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : TransformedBrush(BrushTypePathGradient)
{
    // A null path or one with fewer than two points leaves the brush with an empty path and an
    // error status.
    if (!path || path->GetPointCount() < 2) {
        Set(OutOfMemory);
        return;
    }
    m_path.AddPath(path, FALSE);
    // The fill mode is set separately from the points that AddPath appends; Clone does the same.
    m_path.SetFillMode(path->GetFillMode());
    CenterFromPoints();
}

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode mode)
    : TransformedBrush(BrushTypePathGradient), m_wrap(mode)
{
    if (!points || count < 2) {
        Set(OutOfMemory);
        return;
    }
    m_path.AddLines(points, count);
    // Closed so that the last point joins the first. The centre is worked out afterwards because
    // it reads the finished path.
    m_path.CloseFigure();
    CenterFromPoints();
}

// Takes the plain mean of the path's points, not the centre of its area. The square (0,0), (10,0),
// (10,10), (0,10) gives (5, 5); a further point at (5, 0) would pull it to (5, 4).
void PathGradientBrush::CenterFromPoints()
{
    double x = 0, y = 0;
    for (const PointF& p : m_path.Points()) {
        x += p.X;
        y += p.Y;
    }
    // At least 1, so that an empty path does not divide by zero.
    const double n = std::max<size_t>(1, m_path.Points().size());
    m_center = PointF(static_cast<REAL>(x / n), static_cast<REAL>(y / n));
}

// The path is appended to the new brush's empty one. The centre is copied, not recomputed, because
// SetCenterPoint may have moved it.
Brush* PathGradientBrush::Clone() const
{
    auto* copy = new PathGradientBrush();
    if (copy) {
        copy->m_path.AddPath(&m_path, FALSE);
        copy->m_path.SetFillMode(m_path.GetFillMode());
        copy->m_center = m_center;
        copy->m_centerColor = m_centerColor;
        copy->m_surround = m_surround;
        copy->m_wrap = m_wrap;
        copy->m_blend = m_blend;
        CopyTransformTo(*copy);
    }
    return copy;
}

Status PathGradientBrush::SetInterpolationColors(const Color* colors, const REAL* positions, INT count)
{
    const Status st = CheckBlend(colors, positions, count);
    if (st != Ok)
        return Set(st);
    m_blend = MakeBlend(colors, positions, count);
    return Set(Ok);
}

Status PathGradientBrush::GetInterpolationColors(Color* colors, REAL* positions, INT count) const
{
    return Set(ReadBlend(m_blend, colors, positions, count));
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    m_centerColor = color;
    return Set(Ok);
}

Status PathGradientBrush::GetCenterColor(Color* color) const
{
    if (!color)
        return Set(InvalidParameter);
    *color = m_centerColor;
    return Set(Ok);
}

Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    m_center = point;
    return Set(Ok);
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point)
        return Set(InvalidParameter);
    *point = m_center;
    return Set(Ok);
}

INT PathGradientBrush::GetPointCount() const
{
    return m_path.GetPointCount();
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    // There may be fewer colours than points, but not more, and at least one, so this call never
    // empties the list SurroundColor reads.
    if (!colors || !count || *count <= 0 || *count > GetPointCount())
        return Set(InvalidParameter);
    m_surround.assign(colors, colors + *count);
    return Set(Ok);
}

// Points beyond the list take its last colour: with two colours on four points, point 0 gets the
// first and points 1 to 3 the second.
Color PathGradientBrush::SurroundColor(size_t index) const
{
    return index < m_surround.size() ? m_surround[index] : m_surround.back();
}

Status PathGradientBrush::SetWrapMode(WrapMode mode)
{
    if (mode < WrapModeTile || mode > WrapModeClamp)
        return Set(InvalidParameter);
    m_wrap = mode;
    return Set(Ok);
}

// ---------------------------------------------------------------- texture

TextureBrush::TextureBrush(Image* image, WrapMode mode) : TransformedBrush(BrushTypeTextureFill), m_wrap(mode)
{
    Take(image, nullptr, nullptr);
}

TextureBrush::TextureBrush(Image* image, const RectF& dstRect, const ImageAttributes* attributes)
    : TransformedBrush(BrushTypeTextureFill)
{
    Take(image, &dstRect, attributes);
}

TextureBrush::TextureBrush(Image* image, WrapMode mode, const RectF& dstRect)
    : TransformedBrush(BrushTypeTextureFill), m_wrap(mode)
{
    Take(image, &dstRect, nullptr);
}

TextureBrush::~TextureBrush()
{
    // The brush owns its texture. Clone copies the bitmap instead of sharing the pointer, so no
    // two brushes delete the same one.
    delete m_pTexture;
}

// Common to the three public constructors: copies the chosen part of the image into a bitmap of
// the brush's own. On failure m_pTexture stays null and the status tells why.
void TextureBrush::Take(Image* image, const RectF* part, const ImageAttributes* attributes)
{
    // An image that failed to load has width 0 and no pixels to copy.
    if (!image || image->GetWidth() == 0) {
        Set(InvalidParameter);
        return;
    }
    // The part of the image the brush tiles, in whole pixels inside it.
    INT x = 0, y = 0, cx = static_cast<INT>(image->GetWidth()), cy = static_cast<INT>(image->GetHeight());
    if (part) {
        // Each value is rounded by itself: X 1.5 and width 2.4 become 2 and 2, which just fits an
        // image 4 pixels wide.
        x = static_cast<INT>(std::lround(part->X));
        y = static_cast<INT>(std::lround(part->Y));
        const INT w = static_cast<INT>(std::lround(part->Width)), h = static_cast<INT>(std::lround(part->Height));
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > cx || y + h > cy) {
            Set(OutOfMemory); // what the system answers for a rectangle outside the image
            return;
        }
        cx = w;
        cy = h;
    }
    m_pTexture = new Bitmap(cx, cy, PixelFormat32bppPARGB);
    if (!m_pTexture || m_pTexture->GetLastStatus() != Ok) {
        // The pointer is cleared after the delete because Clone, GetImage and the destructor all
        // look at it.
        delete m_pTexture;
        m_pTexture = nullptr;
        Set(OutOfMemory);
        return;
    }
    const std::uint32_t* src = image->Pixels();
    std::uint32_t* dst = m_pTexture->Pixels();
    // Source rows are as long as the whole image while texture rows hold just the part, hence the
    // two different row steps. Both sides are premultiplied, so pixels are copied unchanged.
    for (INT row = 0; row < cy; ++row)
        std::copy_n(src + static_cast<size_t>(y + row) * image->GetWidth() + x, cx, dst + static_cast<size_t>(row) * cx);
    // Applied to the copy, so the colour changes do not reach the caller's image.
    if (attributes)
        attributes->Apply(dst, static_cast<size_t>(cx) * cy);
}

Brush* TextureBrush::Clone() const
{
    auto* copy = new TextureBrush();
    if (copy) {
        copy->m_wrap = m_wrap;
        CopyTransformTo(*copy);
        // Bitmap's Clone returns an Image pointer but creates a Bitmap, which makes the cast
        // valid. A brush without a texture gives a clone without one.
        if (m_pTexture)
            copy->m_pTexture = static_cast<Bitmap*>(m_pTexture->Clone());
    }
    return copy;
}

Status TextureBrush::SetWrapMode(WrapMode mode)
{
    if (mode < WrapModeTile || mode > WrapModeClamp)
        return Set(InvalidParameter);
    m_wrap = mode;
    return Set(Ok);
}

// Returns a new copy that the caller must delete, or null when the brush has no texture. Changing
// the copy does not affect the brush.
Image* TextureBrush::GetImage() const
{
    return m_pTexture ? m_pTexture->Clone() : nullptr;
}

} // namespace Gdiplus
