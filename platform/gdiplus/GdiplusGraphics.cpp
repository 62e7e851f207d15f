#include "GdiplusGraphics.h"

#include "GdiplusBitmap.h"
#include "GdiplusBrush.h"
#include "GdiplusFont.h"
#include "GdiplusImageAttributes.h"
#include "GdiplusPath.h"
#include "GdiplusPen.h"

#include "GdiDeviceContext.h"
#include "GdiFont.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Gdiplus {

namespace {

// ---------------------------------------------------------------- Cairo helpers

cairo_matrix_t ToCairo(const Matrix& m)
{
    const REAL* e = m.Elements();
    cairo_matrix_t c;
    cairo_matrix_init(&c, e[0], e[1], e[2], e[3], e[4], e[5]);
    return c;
}

void AddPath(cairo_t* cr, const GraphicsPath& path)
{
    const auto& pts = path.Points();
    const auto& types = path.Types();
    for (size_t i = 0; i < pts.size(); ++i) {
        const BYTE kind = types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart) {
            cairo_move_to(cr, pts[i].X, pts[i].Y);
        } else if (kind == PathPointTypeBezier && i + 2 < pts.size()) {
            cairo_curve_to(cr, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pts[i + 2].X, pts[i + 2].Y);
            i += 2;
        } else {
            cairo_line_to(cr, pts[i].X, pts[i].Y);
        }
        if (types[i] & PathPointTypeCloseSubpath)
            cairo_close_path(cr);
    }
}

void SetFillRule(cairo_t* cr, FillMode mode)
{
    cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

void SetColor(cairo_t* cr, const Color& c)
{
    cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

void AddStop(cairo_pattern_t* p, double offset, const Color& c)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

void MeshCorner(cairo_pattern_t* p, unsigned corner, const Color& c)
{
    cairo_mesh_pattern_set_corner_color_rgba(p, corner, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

cairo_surface_t* ImageSurface(const Image& image)
{
    // Cairo only reads a source surface; the pixels outlive the drawing.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Pixels()));
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, static_cast<int>(image.GetWidth()),
                                               static_cast<int>(image.GetHeight()), static_cast<int>(image.GetWidth()) * 4);
}

cairo_extend_t Extend(WrapMode mode)
{
    switch (mode) {
    case WrapModeTile: return CAIRO_EXTEND_REPEAT;
    case WrapModeClamp: return CAIRO_EXTEND_NONE;
    default: return CAIRO_EXTEND_REFLECT;
    }
}

// Makes the brush the source of `cr`; false for a brush that cannot paint.
bool SetSource(cairo_t* cr, const Brush* brush)
{
    switch (brush->GetType()) {
    case BrushTypeSolidColor: {
        Color c;
        static_cast<const SolidBrush*>(brush)->GetColor(&c);
        SetColor(cr, c);
        return true;
    }
    case BrushTypeLinearGradient: {
        auto* b = static_cast<const LinearGradientBrush*>(brush);
        if (b->Start().X == b->End().X && b->Start().Y == b->End().Y)
            return false;
        Color colors[2];
        b->GetLinearColors(colors);
        cairo_pattern_t* p = cairo_pattern_create_linear(b->Start().X, b->Start().Y, b->End().X, b->End().Y);
        AddStop(p, 0, colors[0]);
        AddStop(p, 1, colors[1]);
        cairo_pattern_set_extend(p, Extend(b->GetWrapMode()));
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        return true;
    }
    case BrushTypePathGradient: {
        auto* b = static_cast<const PathGradientBrush*>(brush);
        PointF center;
        Color centerColor;
        b->GetCenterPoint(&center);
        b->GetCenterColor(&centerColor);
        // One triangle from the centre to each edge of the outline. Surround
        // colours belong to the path's own points; a curved outline takes
        // the first colour all round.
        const bool straight = std::none_of(b->Path().Types().begin(), b->Path().Types().end(), [](BYTE t) {
            return (t & PathPointTypePathTypeMask) == PathPointTypeBezier;
        });
        cairo_pattern_t* p = cairo_pattern_create_mesh();
        size_t index = 0;
        for (const auto& figure : b->Path().Flatten()) {
            const size_t n = figure.points.size();
            for (size_t i = 0; i < n && n >= 2; ++i) {
                const PointF& a = figure.points[i];
                const PointF& c = figure.points[(i + 1) % n];
                cairo_mesh_pattern_begin_patch(p);
                cairo_mesh_pattern_move_to(p, center.X, center.Y);
                cairo_mesh_pattern_line_to(p, a.X, a.Y);
                cairo_mesh_pattern_line_to(p, c.X, c.Y);
                MeshCorner(p, 0, centerColor);
                MeshCorner(p, 1, b->SurroundColor(straight ? index + i : 0));
                MeshCorner(p, 2, b->SurroundColor(straight ? index + (i + 1) % n : 0));
                cairo_mesh_pattern_end_patch(p);
            }
            index += n;
        }
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        return true;
    }
    case BrushTypeTextureFill: {
        auto* b = static_cast<const TextureBrush*>(brush);
        if (!b->Texture())
            return false;
        cairo_surface_t* s = ImageSurface(*b->Texture());
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        cairo_surface_destroy(s);
        cairo_pattern_set_extend(p, Extend(b->GetWrapMode()));
        cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
        // The pattern's matrix maps user space to the texture.
        Matrix inverse;
        b->GetTransform(&inverse);
        if (inverse.Invert() == Ok) {
            const cairo_matrix_t m = ToCairo(inverse);
            cairo_pattern_set_matrix(p, &m);
        }
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        return true;
    }
    default:
        return false;
    }
}

void SetPenStroke(cairo_t* cr, const Pen* pen, bool& hairline)
{
    hairline = pen->GetWidth() <= 0;
    const double width = hairline ? 1.0 : pen->GetWidth();
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 10.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    static const double dash[] = {3, 1};
    static const double dot[] = {1, 1};
    static const double dashDot[] = {3, 1, 1, 1};
    static const double dashDotDot[] = {3, 1, 1, 1, 1, 1};
    const double* pattern = nullptr;
    int count = 0;
    switch (pen->GetDashStyle()) {
    case DashStyleDash: pattern = dash, count = 2; break;
    case DashStyleDot: pattern = dot, count = 2; break;
    case DashStyleDashDot: pattern = dashDot, count = 4; break;
    case DashStyleDashDotDot: pattern = dashDotDot, count = 6; break;
    default: break;
    }
    if (pattern) {
        // Dash lengths are multiples of the width.
        double scaled[6];
        for (int i = 0; i < count; ++i)
            scaled[i] = pattern[i] * width;
        cairo_set_dash(cr, scaled, count, 0);
    }
}

// Strokes the current path; a hairline is one device pixel whatever the
// transform.
void Stroke(cairo_t* cr, bool hairline)
{
    if (hairline) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    cairo_stroke(cr);
}

// Draws the region's coverage into an A8 surface through `matrix`. Depth
// grows by one per combination the caller made.
void DrawRegion(cairo_surface_t* target, const Region::NODE& node, const cairo_matrix_t& matrix)
{
    cairo_t* cr = cairo_create(target);
    cairo_set_matrix(cr, &matrix);
    switch (node.kind) {
    case Region::NODE::Kind::Empty:
        break;
    case Region::NODE::Kind::Infinite:
        cairo_paint(cr);
        break;
    case Region::NODE::Kind::Path:
        AddPath(cr, node.path);
        SetFillRule(cr, node.path.GetFillMode());
        cairo_fill(cr);
        break;
    case Region::NODE::Kind::Combined: {
        DrawRegion(target, *node.left, matrix);
        cairo_surface_t* right = cairo_surface_create_similar_image(target, CAIRO_FORMAT_A8, cairo_image_surface_get_width(target),
                                                                    cairo_image_surface_get_height(target));
        DrawRegion(right, *node.right, matrix);
        cairo_identity_matrix(cr);
        cairo_operator_t op = CAIRO_OPERATOR_OVER;
        switch (node.mode) {
        case CombineModeReplace: op = CAIRO_OPERATOR_SOURCE; break;
        case CombineModeIntersect: op = CAIRO_OPERATOR_DEST_IN; break;
        case CombineModeXor: op = CAIRO_OPERATOR_XOR; break;
        case CombineModeExclude: op = CAIRO_OPERATOR_DEST_OUT; break;
        case CombineModeComplement: op = CAIRO_OPERATOR_OUT; break;
        default: break;
        }
        cairo_set_operator(cr, op);
        cairo_set_source_surface(cr, right, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(right);
        break;
    }
    }
    cairo_destroy(cr);
}

cairo_surface_t* RegionMask(const Region& region, int cx, int cy, const cairo_matrix_t& matrix)
{
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, cx, cy);
    DrawRegion(mask, *region.Root(), matrix);
    cairo_surface_flush(mask);
    return mask;
}

// Text drawn by the drawing layer's font set: one coverage run per line.
struct TEXT_LINE {
    std::shared_ptr<const GDI_TEXT_RUN> run;
};

struct TEXT_BLOCK {
    std::vector<TEXT_LINE> lines;
    int lineHeight = 0;
    int width = 0;
};

bool LayOut(const WCHAR* text, INT length, const Font* font, TEXT_BLOCK& block)
{
    if (!text || !font || font->EmPixels() <= 0 || !font->Family().IsAvailable())
        return false;
    std::wstring s = length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
    LOGFONTW lf{};
    lf.lfHeight = -std::max(1, static_cast<int>(std::lround(font->EmPixels())));
    lf.lfWeight = (font->GetStyle() & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font->GetStyle() & FontStyleItalic) ? 1 : 0;
    lf.lfUnderline = (font->GetStyle() & FontStyleUnderline) ? 1 : 0;
    lf.lfStrikeOut = (font->GetStyle() & FontStyleStrikeout) ? 1 : 0;
    lf.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring& face = font->Family().Name();
    std::wcsncpy(lf.lfFaceName, face.c_str(), 31);
    CGdiFont gdiFont(lf);
    const CGdiFont::METRICS& m = gdiFont.Metrics();
    block.lineHeight = m.ascent + m.descent;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(L'\n', start);
        std::wstring line = s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        TEXT_LINE l;
        l.run = GdiTextRun(&gdiFont, line);
        if (l.run)
            block.width = std::max(block.width, l.run->width);
        block.lines.push_back(std::move(l));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return true;
}

double Align(StringAlignment align, double start, double room, double size)
{
    if (room <= 0)
        return start;
    switch (align) {
    case StringAlignmentCenter: return start + (room - size) / 2;
    case StringAlignmentFar: return start + room - size;
    default: return start;
    }
}

} // namespace

// ---------------------------------------------------------------- Graphics

Graphics::Graphics(HDC hdc) : m_hdc(hdc)
{
    if (!hdc || !GdiDC(hdc))
        m_last = InvalidParameter;
}

Graphics::Graphics(Image* image) : m_pImage(image)
{
    if (!image || image->GetWidth() == 0)
        m_last = InvalidParameter;
}

Graphics::~Graphics() = default;

Status Graphics::Paint(const std::function<void(cairo_t*)>& draw)
{
    const cairo_antialias_t antialias =
        (m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
    if (m_pImage) {
        const int cx = static_cast<int>(m_pImage->GetWidth()), cy = static_cast<int>(m_pImage->GetHeight());
        cairo_surface_t* target = ImageSurface(*m_pImage);
        cairo_t* cr = cairo_create(target);
        cairo_set_antialias(cr, antialias);
        const cairo_matrix_t world = ToCairo(m_world);
        if (m_clip) {
            cairo_matrix_t identity;
            cairo_matrix_init_identity(&identity);
            cairo_surface_t* mask = RegionMask(*m_clip, cx, cy, identity);
            cairo_push_group(cr);
            cairo_set_matrix(cr, &world);
            draw(cr);
            cairo_pop_group_to_source(cr);
            cairo_identity_matrix(cr);
            cairo_mask_surface(cr, mask, 0, 0);
            cairo_surface_destroy(mask);
        } else {
            cairo_set_matrix(cr, &world);
            draw(cr);
        }
        const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_flush(target);
        cairo_surface_destroy(target);
        // An opaque format stays opaque whatever was drawn.
        if (m_pImage->GetPixelFormat() == PixelFormat32bppRGB || m_pImage->GetPixelFormat() == PixelFormat24bppRGB) {
            std::uint32_t* p = m_pImage->Pixels();
            for (size_t i = 0, n = static_cast<size_t>(cx) * cy; i < n; ++i)
                p[i] |= 0xFF000000u;
        }
        return Set(ok ? Ok : GenericError);
    }

    CGdiDeviceContext* dc = GdiDC(m_hdc);
    if (!dc)
        return Set(InvalidParameter);
    const PIXEL_SURFACE s = dc->Surface();
    if (!s.IsValid())
        return Set(NotImplemented);
    // Page coordinates to surface pixels: the DC's origin and viewport.
    double ox = 0, oy = 0;
    dc->ToDevice(0, 0, ox, oy);
    ox += dc->DeviceOrigin().x;
    oy += dc->DeviceOrigin().y;
    cairo_matrix_t device;
    cairo_matrix_init_translate(&device, ox, oy);

    // 1. Record the operation to learn where it draws.
    cairo_surface_t* record = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(record);
    cairo_set_antialias(rc, antialias);
    cairo_matrix_t m = ToCairo(m_world);
    cairo_matrix_multiply(&m, &m, &device);
    cairo_set_matrix(rc, &m);
    draw(rc);
    const bool ok = cairo_status(rc) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(rc);
    double ex, ey, ew, eh;
    cairo_recording_surface_ink_extents(record, &ex, &ey, &ew, &eh);

    // 2. Only pixels inside the surface and the DC's clip can change.
    const CRegion& clip = dc->EffectiveClip();
    const RECT box = clip.GetBox();
    const int l = std::max({0, static_cast<int>(box.left), static_cast<int>(std::floor(std::max(ex, -1e9)))});
    const int t = std::max({0, static_cast<int>(box.top), static_cast<int>(std::floor(std::max(ey, -1e9)))});
    const int r = std::min({s.cx, static_cast<int>(box.right), static_cast<int>(std::ceil(std::min(ex + ew, 1e9)))});
    const int b = std::min({s.cy, static_cast<int>(box.bottom), static_cast<int>(std::ceil(std::min(ey + eh, 1e9)))});
    if (l >= r || t >= b) {
        cairo_surface_destroy(record);
        return Set(ok ? Ok : GenericError);
    }

    // 3. Compose over the DC's pixels there, as premultiplied ARGB.
    const int w = r - l, h = b - t;
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tmp));
    const int stride = cairo_image_surface_get_stride(tmp) / 4;
    auto read = [&](int x, int y) -> std::uint32_t {
        const std::uint32_t v = s.Get(x, y);
        if (s.bpp == 32)
            return s.bOpaque ? (v | 0xFF000000u) : v;
        return 0xFF000000u | (s.ToRgb(v) & 0x00FFFFFFu);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[y * stride + x] = read(l + x, t + y);
    cairo_surface_mark_dirty(tmp);
    cairo_t* cr = cairo_create(tmp);
    cairo_set_source_surface(cr, record, -l, -t);
    if (m_clip) {
        cairo_matrix_t maskMatrix = device;
        maskMatrix.x0 -= l;
        maskMatrix.y0 -= t;
        cairo_surface_t* mask = RegionMask(*m_clip, w, h, maskMatrix);
        cairo_mask_surface(cr, mask, 0, 0);
        cairo_surface_destroy(mask);
    } else {
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(tmp);
    cairo_surface_destroy(record);

    // 4. Back into the DC's pixels, inside its clip.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!clip.Contains(l + x, t + y))
                continue;
            const std::uint32_t p = data[y * stride + x];
            if (s.bpp == 32)
                s.Set(l + x, t + y, p);
            else
                s.Set(l + x, t + y, s.FromColor(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)));
        }
    cairo_surface_destroy(tmp);
    return Set(ok ? Ok : GenericError);
}

Status Graphics::Clear(const Color& color)
{
    return Paint([&](cairo_t* cr) {
        if (m_pImage) {
            // On a bitmap every pixel (inside the clip) becomes the colour.
            cairo_set_operator(cr, m_clip ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
        }
        SetColor(cr, color);
        cairo_paint(cr);
    });
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!brush || !path)
        return Set(InvalidParameter);
    bool painted = true;
    Status st = Paint([&](cairo_t* cr) {
        if (!SetSource(cr, brush)) {
            painted = false;
            return;
        }
        AddPath(cr, *path);
        SetFillRule(cr, path->GetFillMode());
        cairo_fill(cr);
    });
    return painted ? st : Set(InvalidParameter);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    GraphicsPath path;
    path.AddRectangle(RectF(x, y, width, height));
    return FillPath(brush, &path);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    GraphicsPath path;
    if (path.AddEllipse(x, y, width, height) != Ok)
        return Set(InvalidParameter);
    return FillPath(brush, &path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count)
{
    GraphicsPath path;
    if (path.AddPolygon(points, count) != Ok)
        return Set(InvalidParameter);
    return FillPath(brush, &path);
}

Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    if (!brush || !region)
        return Set(InvalidParameter);
    // The region as a clip over a fill of everything.
    std::unique_ptr<Region> saved = m_clip ? std::unique_ptr<Region>(m_clip->Clone()) : nullptr;
    std::unique_ptr<Region> device(region->Clone());
    device->Transform(&m_world);
    if (m_clip)
        m_clip->Intersect(device.get());
    else
        m_clip = std::move(device);
    bool painted = true;
    Status st = Paint([&](cairo_t* cr) {
        if (!SetSource(cr, brush)) {
            painted = false;
            return;
        }
        cairo_paint(cr);
    });
    m_clip = std::move(saved);
    return painted ? st : Set(InvalidParameter);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    if (!pen || !path || !pen->GetBrushRef())
        return Set(InvalidParameter);
    bool painted = true;
    Status st = Paint([&](cairo_t* cr) {
        if (!SetSource(cr, pen->GetBrushRef())) {
            painted = false;
            return;
        }
        bool hairline = false;
        SetPenStroke(cr, pen, hairline);
        AddPath(cr, *path);
        Stroke(cr, hairline);
    });
    return painted ? st : Set(InvalidParameter);
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    GraphicsPath path;
    path.AddLine(x1, y1, x2, y2);
    return DrawPath(pen, &path);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    GraphicsPath path;
    path.AddRectangle(RectF(x, y, width, height));
    return DrawPath(pen, &path);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    GraphicsPath path;
    if (path.AddEllipse(x, y, width, height) != Ok)
        return Set(InvalidParameter);
    return DrawPath(pen, &path);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    if (!image)
        return Set(InvalidParameter);
    return DrawImage(image, RectF(x, y, static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight())), 0, 0,
                     static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight()), UnitPixel, nullptr);
}

Status Graphics::DrawImage(Image* image, const RectF& dst)
{
    if (!image)
        return Set(InvalidParameter);
    return DrawImage(image, dst, 0, 0, static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight()), UnitPixel, nullptr);
}

Status Graphics::DrawImage(Image* image, const RectF& dst, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit srcUnit,
                           const ImageAttributes* attributes)
{
    if (!image || image->GetWidth() == 0 || srcWidth <= 0 || srcHeight <= 0 || dst.Width == 0 || dst.Height == 0)
        return Set(InvalidParameter);
    if (srcUnit != UnitPixel)
        return Set(NotImplemented);
    // Colour adjustment works on a copy; the image itself stays.
    std::unique_ptr<Image> adjusted;
    const Image* source = image;
    if (attributes && attributes->HasColorMatrix()) {
        adjusted.reset(image->Clone());
        if (!adjusted)
            return Set(OutOfMemory);
        attributes->Apply(adjusted->Pixels(), static_cast<size_t>(adjusted->GetWidth()) * adjusted->GetHeight());
        source = adjusted.get();
    }
    return Paint([&](cairo_t* cr) {
        cairo_surface_t* surface = ImageSurface(*source);
        cairo_rectangle(cr, dst.X, dst.Y, dst.Width, dst.Height);
        cairo_save(cr);
        cairo_translate(cr, dst.X, dst.Y);
        cairo_scale(cr, dst.Width / srcWidth, dst.Height / srcHeight);
        cairo_translate(cr, -srcX, -srcY);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_surface_destroy(surface);
    });
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                            const Brush* brush)
{
    if (!text || !font || !brush)
        return Set(InvalidParameter);
    TEXT_BLOCK block;
    if (!LayOut(text, length, font, block))
        return Set(InvalidParameter);
    const StringFormat plain;
    const StringFormat& f = format ? *format : plain;
    const double height = static_cast<double>(block.lineHeight) * block.lines.size();
    double y = Align(f.GetLineAlignment(), layout.Y, layout.Height, height);
    const bool clipToLayout = !(f.GetFormatFlags() & StringFormatFlagsNoClip) && layout.Width > 0 && layout.Height > 0;
    bool painted = true;
    Status st = Paint([&](cairo_t* cr) {
        if (!SetSource(cr, brush)) {
            painted = false;
            return;
        }
        if (clipToLayout) {
            cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
            cairo_clip(cr);
        }
        for (const TEXT_LINE& line : block.lines) {
            if (line.run && line.run->cx > 0 && line.run->cy > 0) {
                const GDI_TEXT_RUN& run = *line.run;
                const double x = Align(f.GetAlignment(), layout.X, layout.Width, run.width);
                cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, run.cx, run.cy);
                unsigned char* bits = cairo_image_surface_get_data(mask);
                const int stride = cairo_image_surface_get_stride(mask);
                for (int row = 0; row < run.cy; ++row)
                    std::memcpy(bits + static_cast<size_t>(row) * stride, &run.coverage[static_cast<size_t>(row) * run.cx], run.cx);
                cairo_surface_mark_dirty(mask);
                cairo_mask_surface(cr, mask, x - run.pad, y - run.pad);
                cairo_surface_destroy(mask);
            }
            y += block.lineHeight;
        }
    });
    return painted ? st : Set(InvalidParameter);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                               RectF* bounds) const
{
    if (!text || !font || !bounds)
        return Set(InvalidParameter);
    TEXT_BLOCK block;
    if (!LayOut(text, length, font, block))
        return Set(InvalidParameter);
    const StringFormat plain;
    const StringFormat& f = format ? *format : plain;
    const double width = block.width, height = static_cast<double>(block.lineHeight) * block.lines.size();
    bounds->X = static_cast<REAL>(Align(f.GetAlignment(), layout.X, layout.Width, width));
    bounds->Y = static_cast<REAL>(Align(f.GetLineAlignment(), layout.Y, layout.Height, height));
    bounds->Width = static_cast<REAL>(width);
    bounds->Height = static_cast<REAL>(height);
    return Set(Ok);
}

Status Graphics::SetTransform(const Matrix* matrix)
{
    if (!matrix)
        return Set(InvalidParameter);
    const REAL* e = matrix->Elements();
    return Set(m_world.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]));
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return Set(InvalidParameter);
    const REAL* e = m_world.Elements();
    return Set(matrix->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]));
}

Status Graphics::ResetTransform()
{
    return Set(m_world.Reset());
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return Set(m_world.Multiply(matrix, order));
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return Set(m_world.Translate(dx, dy, order));
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return Set(m_world.Scale(sx, sy, order));
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    return Set(m_world.Rotate(angle, order));
}

Status Graphics::SetClipDevice(std::unique_ptr<Region> device, CombineMode mode)
{
    if (!device)
        return Set(OutOfMemory);
    if (mode == CombineModeReplace) {
        m_clip = std::move(device);
        return Set(Ok);
    }
    // No clip is everything.
    if (!m_clip)
        m_clip = std::make_unique<Region>();
    switch (mode) {
    case CombineModeIntersect: return Set(m_clip->Intersect(device.get()));
    case CombineModeUnion: return Set(m_clip->Union(device.get()));
    case CombineModeXor: return Set(m_clip->Xor(device.get()));
    case CombineModeExclude: return Set(m_clip->Exclude(device.get()));
    case CombineModeComplement: return Set(m_clip->Complement(device.get()));
    default: return Set(InvalidParameter);
    }
}

Status Graphics::SetClip(const Region* region, CombineMode mode)
{
    if (!region)
        return Set(InvalidParameter);
    std::unique_ptr<Region> device(region->Clone());
    if (device)
        device->Transform(&m_world);
    return SetClipDevice(std::move(device), mode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode)
{
    Region region(rect);
    return SetClip(&region, mode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode)
{
    if (!path)
        return Set(InvalidParameter);
    Region region(path);
    return SetClip(&region, mode);
}

Status Graphics::ResetClip()
{
    m_clip.reset();
    return Set(Ok);
}

Status Graphics::GetClip(Region* region) const
{
    if (!region)
        return Set(InvalidParameter);
    region->MakeInfinite();
    if (m_clip) {
        // Back to world coordinates.
        Matrix inverse;
        const REAL* e = m_world.Elements();
        inverse.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        if (inverse.Invert() != Ok)
            return Set(InvalidParameter);
        region->Intersect(m_clip.get());
        region->Transform(&inverse);
    }
    return Set(Ok);
}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return Set(InvalidParameter);
    m_smoothing = mode;
    return Set(Ok);
}

GraphicsState Graphics::Save()
{
    STATE s;
    const REAL* e = m_world.Elements();
    s.world.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (m_clip)
        s.clip.reset(m_clip->Clone());
    s.smoothing = m_smoothing;
    m_saved.push_back(std::move(s));
    Set(Ok);
    return static_cast<GraphicsState>(m_saved.size());
}

Status Graphics::Restore(GraphicsState state)
{
    if (state == 0 || state > m_saved.size())
        return Set(InvalidParameter);
    STATE& s = m_saved[state - 1];
    const REAL* e = s.world.Elements();
    m_world.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    m_clip = std::move(s.clip);
    m_smoothing = s.smoothing;
    m_saved.resize(state - 1);
    return Set(Ok);
}

Status Graphics::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus
