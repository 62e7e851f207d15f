#include "GdiplusGraphics.h"

#include "GdiplusBitmap.h"
#include "GdiplusCairo.h"
#include "GdiplusBrush.h"
#include "GdiplusFont.h"
#include "GdiplusImageAttributes.h"
#include "GdiplusPath.h"
#include "GdiplusPen.h"

#include "GdiDeviceContext.h"
#include "WinGdi.h"
#include "GdiFont.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <cstdio>

namespace Gdiplus {

using namespace CairoPaint;

namespace {

// Text drawn by the drawing layer's font set: one coverage run per line.
struct TEXT_LINE {
    std::shared_ptr<const GDI_TEXT_RUN> run;
};

struct TEXT_BLOCK {
    std::vector<TEXT_LINE> lines;
    int lineHeight = 0;
    int width = 0;
};

LOGFONTW LogFontOf(const Font* font)
{
    LOGFONTW lf{};
    lf.lfHeight = -std::max(1, static_cast<int>(std::lround(font->EmPixels())));
    lf.lfWeight = (font->GetStyle() & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font->GetStyle() & FontStyleItalic) ? 1 : 0;
    lf.lfUnderline = (font->GetStyle() & FontStyleUnderline) ? 1 : 0;
    lf.lfStrikeOut = (font->GetStyle() & FontStyleStrikeout) ? 1 : 0;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::wcsncpy(lf.lfFaceName, font->Family().Name().c_str(), 31);
    return lf;
}

// Greedy breaking of one paragraph: as many words as fit the width, a word
// wider than the line cut between characters. Each step takes at least one
// character, so the loop ends after at most `n` lines.
void Wrap(CGdiFont* font, const std::wstring& paragraph, double width, std::vector<std::wstring>& out)
{
    const int n = static_cast<int>(paragraph.size());
    if (n == 0) {
        out.emplace_back();
        return;
    }
    CTextLayout layout(font, paragraph);
    int pos = 0;
    while (pos < n) {
        const double x0 = layout.XOfChar(pos);
        auto fits = [&](int end) { return layout.XOfChar(end) - x0 <= width + 0.01; };
        int best = -1;
        for (int end = pos + 1; end <= n; ++end) {
            if (end < n && paragraph[end] != L' ')
                continue;
            // Trailing blanks do not count against the width.
            int visible = end;
            while (visible > pos && paragraph[visible - 1] == L' ')
                --visible;
            if (!fits(visible))
                break;
            best = end;
        }
        if (best < 0) {
            best = pos + 1;
            while (best < n && fits(best + 1))
                ++best;
        }
        int visible = best;
        while (visible > pos && paragraph[visible - 1] == L' ')
            --visible;
        out.push_back(paragraph.substr(pos, visible - pos));
        pos = best;
        while (pos < n && paragraph[pos] == L' ')
            ++pos;
    }
}

// `wrapWidth` above 0 breaks lines to fit it.
bool LayOut(const WCHAR* text, INT length, const Font* font, double wrapWidth, TEXT_BLOCK& block)
{
    if (!text || !font || font->EmPixels() <= 0 || !font->Family().IsAvailable())
        return false;
    std::wstring s = length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
    CGdiFont gdiFont(LogFontOf(font));
    const CGdiFont::METRICS& m = gdiFont.Metrics();
    block.lineHeight = m.ascent + m.descent;
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(L'\n', start);
        std::wstring line = s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        if (wrapWidth > 0)
            Wrap(&gdiFont, line, wrapWidth, lines);
        else
            lines.push_back(std::move(line));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    for (const std::wstring& line : lines) {
        TEXT_LINE l;
        l.run = GdiTextRun(&gdiFont, line);
        if (l.run)
            block.width = std::max(block.width, l.run->width);
        block.lines.push_back(std::move(l));
    }
    return true;
}

// Paints everything there is to paint (inside the clip): a bounded shape
// in device space, so that the extent of the operation is known.
void PaintAll(cairo_t* cr)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, -1048576.0, -1048576.0, 2097152.0, 2097152.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

double WrapWidth(const StringFormat& format, const RectF& layout)
{
    return (format.GetFormatFlags() & StringFormatFlagsNoWrap) ? 0.0 : std::max(0.0f, layout.Width);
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

namespace {

// Draws one operation onto `target` (premultiplied ARGB) through `m`
// (user space to target pixels); the clip, when given, reaches the target
// through `clipToTarget`. Source copy through a clip replaces the pixels
// of a copy, which is then laid over the target through the clip's mask.
bool Compose(cairo_surface_t* target, const cairo_matrix_t& m, const Region* clip, const cairo_matrix_t& clipToTarget,
             cairo_antialias_t antialias, cairo_operator_t op, const std::function<void(cairo_t*)>& draw)
{
    const int cx = cairo_image_surface_get_width(target), cy = cairo_image_surface_get_height(target);
    auto run = [&](cairo_t* cr) {
        cairo_set_antialias(cr, antialias);
        cairo_set_operator(cr, op);
        cairo_set_matrix(cr, &m);
        draw(cr);
        return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    };
    cairo_t* cr = cairo_create(target);
    bool ok = true;
    if (!clip) {
        ok = run(cr);
        cairo_destroy(cr);
        return ok;
    }
    cairo_surface_t* mask = RegionMask(*clip, cx, cy, clipToTarget);
    if (op == CAIRO_OPERATOR_OVER) {
        cairo_push_group(cr);
        ok = run(cr);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        cairo_surface_t* work = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
        cairo_t* wc = cairo_create(work);
        cairo_set_source_surface(wc, target, 0, 0);
        cairo_set_operator(wc, CAIRO_OPERATOR_SOURCE);
        cairo_paint(wc);
        ok = run(wc);
        cairo_destroy(wc);
        cairo_set_source_surface(cr, work, 0, 0);
        cairo_surface_destroy(work);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    }
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_surface_destroy(mask);
    cairo_destroy(cr);
    return ok;
}

} // namespace

Status Graphics::Paint(const std::function<void(cairo_t*)>& draw)
{
    const cairo_antialias_t antialias =
        (m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
    const cairo_operator_t op = m_compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER;
    // Cairo's pixel centres lie halfway between whole coordinates; the
    // default modes put them on whole ones.
    const double offset = PixelOffset();
    cairo_matrix_t world = ToCairo(m_world);
    world.x0 += offset;
    world.y0 += offset;

    if (m_pImage) {
        const int cx = static_cast<int>(m_pImage->GetWidth()), cy = static_cast<int>(m_pImage->GetHeight());
        cairo_surface_t* target = ImageSurface(*m_pImage);
        cairo_matrix_t clipToTarget;
        cairo_matrix_init_translate(&clipToTarget, offset, offset);
        const bool ok = Compose(target, world, m_clip.get(), clipToTarget, antialias, op, draw);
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
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &world, &device);

    // 1. Record the operation to learn where it draws.
    cairo_surface_t* record = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(record);
    cairo_set_antialias(rc, antialias);
    cairo_set_matrix(rc, &m);
    draw(rc);
    bool ok = cairo_status(rc) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(rc);
    double ex = 0, ey = 0, ew = 0, eh = 0;
    cairo_recording_surface_ink_extents(record, &ex, &ey, &ew, &eh);
    cairo_surface_destroy(record);
    // An operation Cairo refused (a singular transform, numbers out of its
    // range) changes no pixel.
    if (!ok || !std::isfinite(ex) || !std::isfinite(ey) || !std::isfinite(ew) || !std::isfinite(eh))
        return Set(GenericError);

    // 2. Only pixels inside the surface and the DC's clip can change.
    const CRegion& clip = dc->EffectiveClip();
    const RECT box = clip.GetBox();
    const int l = std::max({0, static_cast<int>(box.left), static_cast<int>(std::floor(std::max(ex, -1e9)))});
    const int t = std::max({0, static_cast<int>(box.top), static_cast<int>(std::floor(std::max(ey, -1e9)))});
    const int r = std::min({s.cx, static_cast<int>(box.right), static_cast<int>(std::ceil(std::min(ex + ew, 1e9)))});
    const int b = std::min({s.cy, static_cast<int>(box.bottom), static_cast<int>(std::ceil(std::min(ey + eh, 1e9)))});
    if (l >= r || t >= b)
        return Set(ok ? Ok : GenericError);

    // 3. Draw over the DC's pixels there, as premultiplied ARGB.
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
    // The clip is in device space before the DC's origin: it moves with it.
    cairo_matrix_t here = m;
    here.x0 -= l;
    here.y0 -= t;
    cairo_matrix_t clipToTarget;
    cairo_matrix_init_translate(&clipToTarget, ox + offset - l, oy + offset - t);
    ok = Compose(tmp, here, m_clip.get(), clipToTarget, antialias, op, draw) && ok;
    cairo_surface_flush(tmp);

    // 4. Back into the DC's pixels, inside its clip.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!clip.Contains(l + x, t + y))
                continue;
            const std::uint32_t p = data[y * stride + x];
            if (s.bpp == 32)
                s.Set(l + x, t + y, s.bOpaque ? (p | 0xFF000000u) : p);
            else
                s.Set(l + x, t + y, s.FromColor(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)));
        }
    cairo_surface_destroy(tmp);
    return Set(ok ? Ok : GenericError);
}

double Graphics::PixelOffset() const
{
    return (m_pixelOffset == PixelOffsetModeHighQuality || m_pixelOffset == PixelOffsetModeHalf) ? 0.0 : 0.5;
}

PointF Graphics::SourceShift() const
{
    PointF shift(static_cast<REAL>(PixelOffset()), static_cast<REAL>(PixelOffset()));
    if (shift.X == 0)
        return shift;
    Matrix inverse(m_world.Elements()[0], m_world.Elements()[1], m_world.Elements()[2], m_world.Elements()[3], 0, 0);
    if (inverse.Invert() != Ok)
        return PointF();
    inverse.TransformVectors(&shift, 1);
    return shift;
}

Status Graphics::Clear(const Color& color)
{
    // Every pixel inside the clip becomes the colour.
    const CompositingMode saved = m_compositing;
    m_compositing = CompositingModeSourceCopy;
    const Status st = Paint([&](cairo_t* cr) {
        SetColor(cr, color);
        PaintAll(cr);
    });
    m_compositing = saved;
    return st;
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!brush || !path)
        return Set(InvalidParameter);
    bool painted = true;
    Status st = Paint([&](cairo_t* cr) {
        if (!SetSource(cr, brush, SourceShift())) {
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
        if (!SetSource(cr, brush, SourceShift())) {
            painted = false;
            return;
        }
        PaintAll(cr);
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
        if (!SetSource(cr, pen->GetBrushRef(), SourceShift())) {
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

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    GraphicsPath path;
    if (path.AddArc(x, y, width, height, startAngle, sweepAngle) != Ok)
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
    const PointF shift = SourceShift();
    cairo_filter_t filter = CAIRO_FILTER_GOOD;
    switch (m_interpolation) {
    case InterpolationModeNearestNeighbor: filter = CAIRO_FILTER_NEAREST; break;
    case InterpolationModeLowQuality:
    case InterpolationModeBilinear: filter = CAIRO_FILTER_BILINEAR; break;
    case InterpolationModeHighQualityBicubic: filter = CAIRO_FILTER_BEST; break;
    default: break;
    }
    return Paint([&](cairo_t* cr) {
        // The pattern maps the destination back to the source part (the
        // source belongs to the drawing state, so it is set, not saved).
        cairo_surface_t* surface = ImageSurface(*source);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, srcX, srcY);
        cairo_matrix_scale(&m, srcWidth / dst.Width, srcHeight / dst.Height);
        cairo_matrix_translate(&m, -(dst.X - shift.X), -(dst.Y - shift.Y));
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_filter(pattern, filter);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        cairo_rectangle(cr, dst.X, dst.Y, dst.Width, dst.Height);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(surface);
    });
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                            const Brush* brush)
{
    if (!text || !font || !brush)
        return Set(InvalidParameter);
    const StringFormat plain;
    const StringFormat& f = format ? *format : plain;
    TEXT_BLOCK block;
    if (!LayOut(text, length, font, WrapWidth(f, layout), block))
        return Set(InvalidParameter);
    const double height = static_cast<double>(block.lineHeight) * block.lines.size();
    const double top = Align(f.GetLineAlignment(), layout.Y, layout.Height, height);
    const bool clipToLayout = !(f.GetFormatFlags() & StringFormatFlagsNoClip) && layout.Width > 0 && layout.Height > 0;
    const PointF shift = SourceShift();
    bool painted = true;
    Status st = Paint([&](cairo_t* cr) {
        if (!SetSource(cr, brush, SourceShift())) {
            painted = false;
            return;
        }
        if (clipToLayout) {
            cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
            cairo_clip(cr);
        }
        // Paint may run the drawing more than once: nothing here outlives it.
        double y = top;
        for (const TEXT_LINE& line : block.lines) {
            // A run without coverage (wider than any image) draws nothing.
            if (line.run && line.run->cx > 0 && line.run->cy > 0 &&
                line.run->coverage.size() == static_cast<size_t>(line.run->cx) * static_cast<size_t>(line.run->cy)) {
                const GDI_TEXT_RUN& run = *line.run;
                const double x = Align(f.GetAlignment(), layout.X, layout.Width, run.width);
                cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, run.cx, run.cy);
                if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
                    cairo_surface_destroy(mask);
                    y += block.lineHeight;
                    continue;
                }
                unsigned char* bits = cairo_image_surface_get_data(mask);
                const int stride = cairo_image_surface_get_stride(mask);
                for (int row = 0; row < run.cy; ++row)
                    std::memcpy(bits + static_cast<size_t>(row) * stride, &run.coverage[static_cast<size_t>(row) * run.cx], run.cx);
                cairo_surface_mark_dirty(mask);
                // Coverage is whole pixels: it stays on the pixel grid.
                cairo_mask_surface(cr, mask, std::round(x) - run.pad - shift.X, std::round(y) - run.pad - shift.Y);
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
    const StringFormat plain;
    const StringFormat& f = format ? *format : plain;
    TEXT_BLOCK block;
    if (!LayOut(text, length, font, WrapWidth(f, layout), block))
        return Set(InvalidParameter);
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

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf)
        return Set(InvalidParameter);
    m_pixelOffset = mode;
    return Set(Ok);
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return Set(InvalidParameter);
    m_interpolation = mode;
    return Set(Ok);
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return Set(InvalidParameter);
    m_compositing = mode;
    return Set(Ok);
}

Status Graphics::SetPageUnit(Unit unit)
{
    if (unit == UnitWorld || unit < UnitWorld || unit > UnitMillimeter)
        return Set(InvalidParameter);
    if (unit != UnitPixel && unit != UnitDisplay)
        return Set(NotImplemented);
    m_pageUnit = unit;
    return Set(Ok);
}

REAL Graphics::GetDpiX() const
{
    return m_hdc ? static_cast<REAL>(GetDeviceCaps(m_hdc, LOGPIXELSX)) : 96.0f;
}

REAL Graphics::GetDpiY() const
{
    return m_hdc ? static_cast<REAL>(GetDeviceCaps(m_hdc, LOGPIXELSY)) : 96.0f;
}

GraphicsState Graphics::Save()
{
    STATE s;
    const REAL* e = m_world.Elements();
    s.world.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (m_clip)
        s.clip.reset(m_clip->Clone());
    s.smoothing = m_smoothing;
    s.pixelOffset = m_pixelOffset;
    s.interpolation = m_interpolation;
    s.compositing = m_compositing;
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
    m_pixelOffset = s.pixelOffset;
    m_interpolation = s.interpolation;
    m_compositing = s.compositing;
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
