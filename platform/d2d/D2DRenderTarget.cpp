// Render targets: the DC target draws with Cairo straight into the pixels of
// the device context it is bound to; the compatible bitmap target into a
// bitmap of its own. Both share one drawing core.
#include "D2DGeometry.h"

#include "GdiDeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d2d {

namespace {

// D2D writes "no bounds" as a rectangle from -FLT_MAX to FLT_MAX. Those values are finite, so a
// finiteness test lets them through; PushLayer asks here first and then sets no clip.
bool IsInfinite(const D2D1_RECT_F& r)
{
    return r.left <= -FLT_MAX && r.top <= -FLT_MAX && r.right >= FLT_MAX && r.bottom >= FLT_MAX;
}

// Where a target draws for one pass.
struct SURFACE_VIEW {
    cairo_surface_t* surface = nullptr; // referenced by the view
    double originX = 0;                 // device (0, 0) of the target in surface pixels
    double originY = 0;
    bool clipped = false;               // clip below holds (surface pixels)
    std::vector<RECT> clip;
    std::vector<RECT> drawn;            // boxes the pass may have written (surface pixels)
};

// The drawing core shared by both target kinds. Interface methods are
// forwarded here by RenderTarget<I> below.
// A clip that is the whole surface clips nothing: Cairo composites faster
// without one.
bool ClipIsWholeSurface(const SURFACE_VIEW& view)
{
    // The width and height getters only mean something for image surfaces, so another surface type
    // counts as not covered. An empty clip list also answers false, which lets BeginDraw install
    // its empty clip.
    if (view.clip.size() != 1 || cairo_surface_get_type(view.surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const RECT& r = view.clip.front();
    // For a 200x100 surface, a clip of (0, 0, 200, 100) or larger passes, while (0, 0, 199, 100)
    // fails and is set as a real clip.
    return r.left <= 0 && r.top <= 0 && r.right >= cairo_image_surface_get_width(view.surface) &&
           r.bottom >= cairo_image_surface_get_height(view.surface);
}

// A pass runs from BeginDraw to EndDraw, and m_cr is non-null just in between. Derived classes
// supply the pixels through AcquireSurface and take them back in ReleaseSurface. Transform, DPI,
// tags and antialias modes belong to the target and outlive a pass; the error, the view and the
// clip stack belong to the pass.
class TargetCore {
public:
    TargetCore(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES& props, FLOAT dpiX, FLOAT dpiY)
        : m_factory(factory), m_props(props), m_dpiX(dpiX), m_dpiY(dpiY), m_generation(DeviceGeneration())
    {
        // UNKNOWN fields are settled here once, so later alpha tests and GetPixelFormat see a
        // definite format. Both DPI values are stored as given, and GetSize divides by them, so
        // callers must pass values above zero.
        if (m_props.pixelFormat.format == DXGI_FORMAT_UNKNOWN)
            m_props.pixelFormat.format = DXGI_FORMAT_B8G8R8A8_UNORM;
        if (m_props.pixelFormat.alphaMode == D2D1_ALPHA_MODE_UNKNOWN)
            m_props.pixelFormat.alphaMode = D2D1_ALPHA_MODE_PREMULTIPLIED;
    }
    virtual ~TargetCore()
    {
        // Covers a target that is destroyed in mid-pass. Only the context is dropped here:
        // ReleaseSurface is virtual, and the derived part is already gone by the time this
        // destructor runs.
        if (m_cr)
            cairo_destroy(m_cr);
    }

    ID2D1Factory* Factory() const { return m_factory.Get(); }
    // Decides three things: whether Clear forces alpha to 1, whether a DC surface is opened
    // without alpha, and whether alpha is filled in after the pass. m_keepAlpha turns off an
    // IGNORE mode without changing the format that GetPixelFormat reports.
    bool IgnoresAlpha() const { return m_props.pixelFormat.alphaMode == D2D1_ALPHA_MODE_IGNORE && !m_keepAlpha; }

    bool m_keepAlpha = false; // see PlatformD2DSetDCKeepAlpha

    // ---------------------------------------------------------------- pass

    void BeginDraw()
    {
        // A nested call leaves the running pass as it is and only records the error, which the
        // EndDraw of that pass then returns.
        if (m_cr) {
            Fail(D2DERR_WRONG_STATE);
            return;
        }
        m_error = S_OK;
        m_view = SURFACE_VIEW{};
        // A target without pixels does not fail here, as BeginDraw returns nothing. The error
        // waits in m_error for Flush or EndDraw.
        if (!AcquireSurface(m_view) || !m_view.surface) {
            if (SUCCEEDED(m_error))
                m_error = D2DERR_WRONG_STATE;
            // Draw into nothing: every call still finds a context.
            m_view.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
            // Clipped with an empty list means that nothing may be drawn, whereas clipped = false
            // would mean no limit at all.
            m_view.clipped = true;
            m_view.clip.clear();
        }
        m_cr = cairo_create(m_view.surface);
        // The context still has its identity matrix here, so the clip rectangles go in as surface
        // pixels. Adding them all to one path before the single cairo_clip gives their union;
        // clipping one by one would give their intersection.
        if (m_view.clipped && !ClipIsWholeSurface(m_view)) {
            for (const RECT& r : m_view.clip)
                cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            // The empty clip is spelled out with a rectangle of no size, so that every later
            // drawing call of the pass is cut away.
            if (m_view.clip.empty())
                cairo_rectangle(m_cr, 0, 0, 0, 0);
            cairo_clip(m_cr);
        }
        // Faulty "hardware" spoils colours until the software type is asked for.
        m_swap = PlatformD2DHardwareFault() && m_props.type != D2D1_RENDER_TARGET_TYPE_SOFTWARE;
    }

    HRESULT EndDraw(D2D1_TAG* tag1, D2D1_TAG* tag2)
    {
        // The tags are handed out before the state check, so a caller receives them even when no
        // pass is open and D2DERR_WRONG_STATE comes back.
        if (tag1)
            *tag1 = m_tag1;
        if (tag2)
            *tag2 = m_tag2;
        if (!m_cr)
            return D2DERR_WRONG_STATE;
        // Entries left open are closed from the innermost outwards, each by the pop of its own
        // kind, which keeps Cairo's saves and groups paired. A forgotten layer is therefore still
        // painted, although the pass reports the imbalance. The loop ends because m_cr is set
        // here: without a context both pops return early and the stack would not shrink.
        if (!m_stack.empty()) {
            Fail(D2DERR_PUSH_POP_UNBALANCED);
            while (!m_stack.empty()) {
                if (m_stack.back().layer)
                    PopLayer();
                else
                    PopAxisAlignedClip();
            }
        }
        // Cairo keeps its first error in the context and ignores later calls, so one look at the
        // end covers the whole pass. It has to come before cairo_destroy.
        if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
            Fail(E_FAIL);
        cairo_destroy(m_cr);
        m_cr = nullptr;
        // The order matters. The flush finishes Cairo's pending writes, then ReleaseSurface
        // touches the raw pixels, and only then may the view's reference go, since it can be the
        // last one keeping the memory.
        cairo_surface_flush(m_view.surface);
        ReleaseSurface(m_view);
        cairo_surface_destroy(m_view.surface);
        m_view = SURFACE_VIEW{};
        const unsigned generation = DeviceGeneration();
        // A changed device generation takes precedence over the error of the pass. The new number
        // is stored at once, so the loss is reported by one EndDraw and the next pass can succeed
        // on the same target.
        if (generation != m_generation) {
            m_generation = generation;
            return D2DERR_RECREATE_TARGET;
        }
        return m_error;
    }

    HRESULT Flush(D2D1_TAG* tag1, D2D1_TAG* tag2)
    {
        if (tag1)
            *tag1 = m_tag1;
        if (tag2)
            *tag2 = m_tag2;
        if (m_cr)
            cairo_surface_flush(m_view.surface);
        // The error is reported but not cleared, so the EndDraw of this pass returns it again,
        // unless it has a new device generation to report.
        return m_error;
    }

    // ---------------------------------------------------------------- state

    void SetTransform(const D2D1_MATRIX_3X2_F* m)
    {
        // Only stored here. SetCtm reads it at the next drawing call, so a matrix that is singular
        // or not finite raises no error; shapes drawn under it simply do not appear.
        if (m)
            m_world = *m;
    }
    void GetTransform(D2D1_MATRIX_3X2_F* m) const
    {
        if (m)
            *m = m_world;
    }
    void SetDpi(FLOAT dpiX, FLOAT dpiY)
    {
        // Zero for both means the desktop's DPI, with 96 as the start value when there is no
        // factory. Otherwise both must be positive and finite; a mixed pair such as (0, 120)
        // changes nothing.
        if (dpiX == 0 && dpiY == 0) {
            FLOAT x = 96, y = 96;
            if (m_factory)
                m_factory->GetDesktopDpi(&x, &y);
            m_dpiX = x;
            m_dpiY = y;
        } else if (dpiX > 0 && dpiY > 0 && std::isfinite(dpiX) && std::isfinite(dpiY)) {
            m_dpiX = dpiX;
            m_dpiY = dpiY;
        }
    }
    void GetDpi(FLOAT* dpiX, FLOAT* dpiY) const
    {
        if (dpiX)
            *dpiX = m_dpiX;
        if (dpiY)
            *dpiY = m_dpiY;
    }
    D2D1_SIZE_F GetSize() const
    {
        // Pixels to device-independent units: 150 pixels at 144 DPI give 150 * 96 / 144 = 100.
        const D2D1_SIZE_U s = PixelSize();
        return D2D1_SIZE_F{s.width * 96.0f / m_dpiX, s.height * 96.0f / m_dpiY};
    }
    virtual D2D1_SIZE_U PixelSize() const = 0;
    D2D1_PIXEL_FORMAT PixelFormat() const { return m_props.pixelFormat; }

    D2D1_ANTIALIAS_MODE m_aa = D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
    D2D1_TEXT_ANTIALIAS_MODE m_textAa = D2D1_TEXT_ANTIALIAS_MODE_DEFAULT;
    D2D1_TAG m_tag1 = 0;
    D2D1_TAG m_tag2 = 0;

    // ---------------------------------------------------------------- drawing

    void Clear(const D2D1_COLOR_F* color)
    {
        if (!m_cr)
            return;
        // A null colour means transparent black. On an ignore-alpha target the alpha is then
        // forced to 1, so the same call gives opaque black there.
        D2D1_COLOR_F c = color ? *color : D2D1_COLOR_F{0, 0, 0, 0};
        if (IgnoresAlpha())
            c.a = 1;
        if (m_swap)
            std::swap(c.r, c.b);
        // Clear ignores the world transform, so it works even when that is singular, but the
        // current clip still bounds it. SOURCE replaces pixels instead of blending, without which
        // clearing to transparent would change nothing. The save and restore keep the operator
        // from leaking into later drawing.
        cairo_save(m_cr);
        cairo_identity_matrix(m_cr);
        TouchClip();
        cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(m_cr, Clamp(c.r), Clamp(c.g), Clamp(c.b), Clamp(c.a));
        cairo_paint(m_cr);
        cairo_restore(m_cr);
    }

    void DrawLine(D2D1_POINT_2F a, D2D1_POINT_2F b, ID2D1Brush* brush, FLOAT width, ID2D1StrokeStyle* style)
    {
        if (!Finite(a) || !Finite(b))
            return;
        // The path is passed as a function because Check and the Cairo calls need the transform,
        // and Stroke sets that only after it has accepted the brush. Run any earlier, the points
        // would be tested against the matrix of some previous call.
        Stroke(brush, width, style, [&] {
            Check(a.x, a.y);
            Check(b.x, b.y);
            cairo_move_to(m_cr, a.x, a.y);
            cairo_line_to(m_cr, b.x, b.y);
        });
    }
    void DrawRectangle(const D2D1_RECT_F* r, ID2D1Brush* brush, FLOAT width, ID2D1StrokeStyle* style)
    {
        if (!r || !Finite(*r))
            return;
        Stroke(brush, width, style, [&] { RectPath(*r); });
    }
    void FillRectangle(const D2D1_RECT_F* r, ID2D1Brush* brush)
    {
        if (!r || !Finite(*r))
            return;
        Fill(brush, nullptr, CAIRO_FILL_RULE_WINDING, [&] { RectPath(*r); });
    }
    void DrawRoundedRectangle(const D2D1_ROUNDED_RECT* rr, ID2D1Brush* brush, FLOAT width, ID2D1StrokeStyle* style)
    {
        if (!rr)
            return;
        // The outline is built before Stroke or Fill begins, and the lambda only appends it.
        // RoundedOutline returns it by value, so it lives until the call is over.
        const OUTLINE o = RoundedOutline(*rr);
        Stroke(brush, width, style, [&] { AppendChecked(o, true); });
    }
    void FillRoundedRectangle(const D2D1_ROUNDED_RECT* rr, ID2D1Brush* brush)
    {
        if (!rr)
            return;
        const OUTLINE o = RoundedOutline(*rr);
        Fill(brush, nullptr, CAIRO_FILL_RULE_WINDING, [&] { AppendChecked(o, false); });
    }
    void DrawEllipse(const D2D1_ELLIPSE* e, ID2D1Brush* brush, FLOAT width, ID2D1StrokeStyle* style)
    {
        if (!e || !Finite(e->point) || !std::isfinite(e->radiusX) || !std::isfinite(e->radiusY))
            return;
        Stroke(brush, width, style, [&] { EllipsePath(*e); });
    }
    void FillEllipse(const D2D1_ELLIPSE* e, ID2D1Brush* brush)
    {
        if (!e || !Finite(e->point) || !std::isfinite(e->radiusX) || !std::isfinite(e->radiusY))
            return;
        Fill(brush, nullptr, CAIRO_FILL_RULE_WINDING, [&] { EllipsePath(*e); });
    }
    void DrawGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, FLOAT width, ID2D1StrokeStyle* style)
    {
        GeometryCore* g = geometry ? CoreOf(geometry) : nullptr;
        // A null geometry is ignored like other null arguments. One that CoreOf does not recognise
        // is an error of the pass.
        if (!g) {
            if (geometry)
                Fail(D2DERR_WRONG_FACTORY);
            return;
        }
        Stroke(brush, width, style, [&] { AppendChecked(g->Outline(), true); });
    }
    void FillGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, ID2D1Brush* opacityBrush)
    {
        GeometryCore* g = geometry ? CoreOf(geometry) : nullptr;
        if (!g) {
            if (geometry)
                Fail(D2DERR_WRONG_FACTORY);
            return;
        }
        const OUTLINE& o = g->Outline();
        // The fill mode decides what happens where figures overlap: two nested figures of the same
        // direction fill solid under winding and leave a hole under even-odd.
        Fill(brush, opacityBrush, o.fillMode == D2D1_FILL_MODE_WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD,
             [&] { AppendChecked(o, false); });
    }

    void DrawBitmap(ID2D1Bitmap* bitmap, const D2D1_RECT_F* dest, FLOAT opacity, D2D1_BITMAP_INTERPOLATION_MODE mode, const D2D1_RECT_F* src)
    {
        if (!m_cr || !bitmap)
            return;
        BitmapCore* b = CoreOf(bitmap);
        if (!b || !b->m_surface) {
            Fail(D2DERR_WRONG_FACTORY);
            return;
        }
        // At 192 DPI sx is 0.5, so a bitmap 100 pixels wide covers 50 units by default, and a
        // source edge at 25 units lies at pixel 25 / 0.5 = 50.
        const int pw = cairo_image_surface_get_width(b->m_surface), ph = cairo_image_surface_get_height(b->m_surface);
        // Source in the bitmap's device-independent pixels, destination in world space.
        const double sx = 96.0 / b->m_dpiX, sy = 96.0 / b->m_dpiY;
        D2D1_RECT_F s = src ? *src : D2D1_RECT_F{0, 0, static_cast<FLOAT>(pw * sx), static_cast<FLOAT>(ph * sy)};
        const D2D1_RECT_F d = dest ? *dest : D2D1_RECT_F{0, 0, static_cast<FLOAT>(pw * sx), static_cast<FLOAT>(ph * sy)};
        if (!Finite(s) || !Finite(d) || !std::isfinite(opacity))
            return;
        // The source in pixels, inside the bitmap.
        double l = std::max(0.0, s.left / sx), t = std::max(0.0, s.top / sy);
        double r = std::min(static_cast<double>(pw), s.right / sx), bt = std::min(static_cast<double>(ph), s.bottom / sy);
        // An empty source or destination leaves here. Past this line the scale below has no zero
        // divisor in d, and the sub-surface is at least one pixel each way.
        if (r <= l || bt <= t || d.right == d.left || d.bottom == d.top)
            return;
        if (!SetCtm())
            return;
        // No path function runs here, so the range check is done by hand on all four corners.
        // Under a rotation or skew any one of them can be the farthest out.
        m_pathOk = true;
        Check(d.left, d.top);
        Check(d.right, d.bottom);
        Check(d.left, d.bottom);
        Check(d.right, d.top);
        if (!m_pathOk)
            return;
        // The sub-surface needs whole pixels, so the area is rounded outwards: a source from 2.5
        // to 6.5 takes pixels 2 to 7. The lost fraction returns in the pattern matrix as l - il =
        // 0.5.
        const int il = static_cast<int>(std::floor(l)), it = static_cast<int>(std::floor(t));
        const int ir = static_cast<int>(std::ceil(r)), ib = static_cast<int>(std::ceil(bt));
        // A sub-surface keeps sampling inside the source area.
        cairo_surface_t* sub = cairo_surface_create_for_rectangle(b->m_surface, il, it, ir - il, ib - it);
        cairo_pattern_t* p = cairo_pattern_create_for_surface(sub);
        // PAD repeats the edge pixels of the sub-surface. Without it, bilinear sampling at the
        // border would mix in transparent pixels and fade the edges of a scaled image.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(p, mode == D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        // Pattern space (sub-surface pixels) from user space.
        cairo_matrix_t m;
        // Cairo applies the step added last first: move d's corner to 0, scale to source pixels,
        // add the fraction. With a source of 2.5 to 6.5 and d from 0 to 8, x = 0 maps to 0.5 and x
        // = 8 to 8 * 0.5 + 0.5 = 4.5.
        cairo_matrix_init_identity(&m);
        cairo_matrix_translate(&m, l - il, t - it);
        cairo_matrix_scale(&m, (r - l) / (d.right - d.left), (bt - t) / (d.bottom - d.top));
        cairo_matrix_translate(&m, -d.left, -d.top);
        // The first inversion only tests that the matrix has an inverse, and it overwrites m; the
        // second turns m back. A pattern matrix without an inverse would put the context in an
        // error state for the rest of the pass.
        if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS) {
            cairo_matrix_invert(&m);
            cairo_pattern_set_matrix(p, &m);
            cairo_set_source(m_cr, p);
            // The box is recorded before the paint, while the transform that places d is still
            // current.
            TouchUser(d.left, d.top, d.right, d.bottom, 0);
            cairo_new_path(m_cr);
            cairo_rectangle(m_cr, d.left, d.top, d.right - d.left, d.bottom - d.top);
            // cairo_paint_with_alpha has no shape of its own, so the destination becomes a
            // temporary clip. The restore removes it again and leaves the caller's clips alone.
            cairo_save(m_cr);
            cairo_clip(m_cr);
            cairo_paint_with_alpha(m_cr, Clamp(opacity));
            cairo_restore(m_cr);
        }
        cairo_pattern_destroy(p);
        cairo_surface_destroy(sub);
    }

    void DrawText(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, const D2D1_RECT_F* rect, ID2D1Brush* brush,
                  D2D1_DRAW_TEXT_OPTIONS options)
    {
        if (!m_cr || !text || !format || !rect || !Finite(*rect))
            return;
        // The layout box is the rectangle's size, with a reversed rectangle counting as 0 wide or
        // high. The layout arrives with a reference for this call, which is released after
        // drawing.
        IDWriteTextLayout* layout = SharedTextLayout(text, length, format, std::max(0.0f, rect->right - rect->left),
                                                  std::max(0.0f, rect->bottom - rect->top));
        if (!layout)
            return;
        DrawTextLayout(D2D1_POINT_2F{rect->left, rect->top}, layout, brush, options);
        layout->Release();
    }

    void DrawTextLayout(D2D1_POINT_2F origin, IDWriteTextLayout* layout, ID2D1Brush* brush, D2D1_DRAW_TEXT_OPTIONS options)
    {
        if (!m_cr || !layout || !brush || !Finite(origin))
            return;
        TextLayoutCore* t = CoreOf(layout);
        BrushCore* b = CoreOf(brush);
        if (!t || !b) {
            Fail(D2DERR_WRONG_FACTORY);
            return;
        }
        PAINT paint;
        // SetCtm also sets the antialias mode for shapes, so the text mode below has to come after
        // it. A brush that cannot be prepared or an unusable transform draws no text and records
        // no error.
        if (!b->Prepare(paint, m_swap) || !SetCtm())
            return;
        m_pathOk = true;
        // Only the origin is held against the coordinate range here, not the extent of the text.
        Check(origin.x, origin.y);
        if (!m_pathOk)
            return;
        cairo_set_antialias(m_cr, m_textAa == D2D1_TEXT_ANTIALIAS_MODE_ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
        double il, it, ir, ib;
        // Text with a group alpha marks the whole clip as drawn. Otherwise the ink box is enough,
        // and when InkBox returns false nothing is marked.
        if (paint.groupAlpha < 1)
            TouchClip();
        else if (t->InkBox(origin.x, origin.y, il, it, ir, ib))
            TouchUser(il, it, ir, ib, 0);
        t->Render(m_cr, origin.x, origin.y, paint, (options & D2D1_DRAW_TEXT_OPTIONS_CLIP) != 0);
    }

    // ---------------------------------------------------------------- clips and layers

    void PushAxisAlignedClip(const D2D1_RECT_F* rect, D2D1_ANTIALIAS_MODE mode)
    {
        if (!m_cr || !rect)
            return;
        // The entry and the cairo_save come before any test that can fail, so an unusable
        // rectangle still has its matching pop. A null rectangle pushes nothing at all.
        ENTRY e;
        e.layer = false;
        m_stack.push_back(e);
        cairo_save(m_cr);
        // A rectangle or transform that cannot be used lets nothing through until the pop, rather
        // than leaving the outer clip in force.
        if (!Finite(*rect) || !SetCtm()) {
            cairo_reset_clip(m_cr);
            cairo_rectangle(m_cr, 0, 0, 0, 0);
            cairo_clip(m_cr);
            return;
        }
        // The rectangle through the transform, as its axis-aligned box.
        double xs[4] = {rect->left, rect->right, rect->left, rect->right};
        double ys[4] = {rect->top, rect->top, rect->bottom, rect->bottom};
        // Starting from the opposite extremes lets the first corner set all four sides. A 10x10
        // square turned by 45 degrees ends up as a clip box about 14.14 pixels wide and high.
        double l = DBL_MAX, t = DBL_MAX, r = -DBL_MAX, b = -DBL_MAX;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(m_cr, &xs[i], &ys[i]);
            l = std::min(l, xs[i]);
            t = std::min(t, ys[i]);
            r = std::max(r, xs[i]);
            b = std::max(b, ys[i]);
        }
        l = std::clamp(l, -kMaxDevice, kMaxDevice);
        t = std::clamp(t, -kMaxDevice, kMaxDevice);
        r = std::clamp(r, -kMaxDevice, kMaxDevice);
        b = std::clamp(b, -kMaxDevice, kMaxDevice);
        // Whole-pixel edges give a hard clip: 10.4 becomes 10 and 20.5 becomes 21. In the other
        // mode the fractions stay, and edge pixels can be covered in part.
        if (mode == D2D1_ANTIALIAS_MODE_ALIASED) {
            l = std::round(l);
            t = std::round(t);
            r = std::round(r);
            b = std::round(b);
        }
        // l, t, r and b are already device coordinates, so the transform must be off or it would
        // apply twice. Later drawing calls set their own through SetCtm.
        cairo_identity_matrix(m_cr);
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, l, t, std::max(0.0, r - l), std::max(0.0, b - t));
        cairo_clip(m_cr);
    }

    void PopAxisAlignedClip()
    {
        if (!m_cr)
            return;
        // A pop of the wrong kind records the error and leaves the entry where it is. Removing it
        // would pair a cairo_restore with a group, or the other way round.
        if (m_stack.empty() || m_stack.back().layer) {
            Fail(D2DERR_PUSH_POP_UNBALANCED);
            return;
        }
        m_stack.pop_back();
        cairo_restore(m_cr);
    }

    void PushLayer(const D2D1_LAYER_PARAMETERS* params, ID2D1Layer*)
    {
        if (!m_cr || !params)
            return;
        ENTRY e;
        e.layer = true;
        // The parameters are copied because PopLayer needs them after the caller's struct may be
        // gone. Their raw pointers are not used for that: the mask and opacity brush are held
        // separately by the entry.
        e.params = *params;
        e.mask.Reset(params->geometricMask);
        e.opacityBrush.Reset(params->opacityBrush);
        // Fixes the transform in force at the push. The mask, the opacity brush and the final
        // composite use this one, whatever SetTransform does while the layer is open. When the
        // world transform is unusable, the identity takes its place.
        if (!SetCtm())
            cairo_identity_matrix(m_cr);
        cairo_get_matrix(m_cr, &e.ctm);
        m_stack.push_back(e);
        // From here drawing goes into a temporary group. The bounds clip has to follow the push,
        // so that it belongs to the group's state and disappears when the group is popped.
        cairo_push_group(m_cr);
        if (!IsInfinite(params->contentBounds) && Finite(params->contentBounds)) {
            const D2D1_RECT_F& r = params->contentBounds;
            cairo_new_path(m_cr);
            cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_clip(m_cr);
        }
    }

    void PopLayer()
    {
        if (!m_cr)
            return;
        if (m_stack.empty() || !m_stack.back().layer) {
            Fail(D2DERR_PUSH_POP_UNBALANCED);
            return;
        }
        ENTRY e = m_stack.back();
        m_stack.pop_back();
        cairo_pattern_t* content = cairo_pop_group(m_cr); // back at the push's state and transform
        cairo_save(m_cr);
        // Cairo ties a source to the transform in force when it is set. The content must therefore
        // become the source now, before the mask's matrix replaces the layer's, or the content
        // would be moved along with the mask.
        cairo_set_source(m_cr, content);
        cairo_new_path(m_cr);
        const double opacity = Clamp(e.params.opacity);
        if (e.mask) {
            GeometryCore* g = CoreOf(e.mask.Get());
            cairo_matrix_t m = ToCairo(e.params.maskTransform);
            if (!g || !IsFinite(e.params.maskTransform)) {
                cairo_rectangle(m_cr, 0, 0, 0, 0);
            } else {
                // Mask coordinates go through maskTransform first and then through the layer's
                // transform. A mask shifted by 10 in a layer scaled by 2 moves by 20 pixels.
                cairo_matrix_multiply(&m, &m, &e.ctm);
                cairo_matrix_t check = m;
                // The inversion is done on a copy, since it overwrites its argument. Setting a
                // singular matrix would put the context in an error state, so that case becomes an
                // empty clip instead.
                if (cairo_matrix_invert(&check) == CAIRO_STATUS_SUCCESS) {
                    cairo_set_matrix(m_cr, &m);
                    // A mask past the rasteriser's range is taken as no mask.
                    m_pathOk = true;
                    AppendChecked(g->Outline(), false);
                    cairo_set_fill_rule(m_cr, g->Outline().fillMode == D2D1_FILL_MODE_WINDING ? CAIRO_FILL_RULE_WINDING
                                                                                              : CAIRO_FILL_RULE_EVEN_ODD);
                } else {
                    cairo_identity_matrix(m_cr);
                    cairo_rectangle(m_cr, 0, 0, 0, 0);
                }
            }
            cairo_set_antialias(m_cr, e.params.maskAntialiasMode == D2D1_ANTIALIAS_MODE_ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
            if (m_pathOk)
                cairo_clip(m_cr);
            else
                cairo_new_path(m_cr);
            m_pathOk = true;
        }
        // Called after the mask has become a clip, so the recorded box covers the masked area and
        // not the whole outer clip.
        TouchClip();
        BrushCore* ob = e.opacityBrush ? CoreOf(e.opacityBrush.Get()) : nullptr;
        PAINT maskPaint;
        // Only the alpha of a mask pattern counts, so the red and blue exchange is not asked for
        // here. If a brush was given but cannot be prepared, neither branch paints and the layer's
        // content is dropped.
        if (ob && ob->Prepare(maskPaint, false)) {
            // The opacity brush is laid out in the layer's own space, so the mask's matrix must
            // give way first. The clip already made from the mask is not affected by this.
            cairo_set_matrix(m_cr, &e.ctm);
            // cairo_mask takes no extra opacity. The masked content is gathered in a group first
            // and painted once with the product, for instance 0.5 * 0.8 = 0.4.
            if (opacity < 1 || maskPaint.groupAlpha < 1) {
                cairo_push_group(m_cr);
                cairo_set_source(m_cr, content);
                cairo_mask(m_cr, maskPaint.pattern);
                cairo_pop_group_to_source(m_cr);
                cairo_paint_with_alpha(m_cr, opacity * maskPaint.groupAlpha);
            } else {
                cairo_mask(m_cr, maskPaint.pattern);
            }
        } else if (!e.opacityBrush) {
            cairo_paint_with_alpha(m_cr, opacity);
        }
        cairo_restore(m_cr);
        cairo_pattern_destroy(content);
    }

protected:
    // The pixels of one pass; false when there are none (not bound).
    virtual bool AcquireSurface(SURFACE_VIEW& view) = 0;
    // After the pass: write back what needs it (ignore-alpha targets make
    // their area opaque).
    virtual void ReleaseSurface(SURFACE_VIEW& view) = 0;

    void Fail(HRESULT hr)
    {
        // The first error of a pass is kept and later ones are dropped, since they are often its
        // consequences. BeginDraw resets it.
        if (SUCCEEDED(m_error))
            m_error = hr;
    }

    ComPtr<ID2D1Factory> m_factory;
    D2D1_RENDER_TARGET_PROPERTIES m_props;
    FLOAT m_dpiX;
    FLOAT m_dpiY;

private:
    // One open clip or layer. A single stack serves both kinds because Cairo's saves and groups
    // nest in one order; the flag tells which pop may close the entry. The other fields are filled
    // for layers only.
    struct ENTRY {
        bool layer = false;
        D2D1_LAYER_PARAMETERS params{};
        ComPtr<ID2D1Geometry> mask;
        ComPtr<ID2D1Brush> opacityBrush;
        cairo_matrix_t ctm{};
    };

    // Infinite values become 0 as well, not 1, because std::clamp is reached only by finite
    // numbers and would pass a NaN on.
    static double Clamp(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

    // World, then DIPs to pixels, then the target's place on its surface.
    bool SetCtm()
    {
        // Called anew by each shape, text, bitmap, clip and layer push, because the world matrix
        // or DPI may have changed and earlier calls may have left another matrix behind. False
        // means that nothing can be drawn.
        if (!IsFinite(m_world))
            return false;
        cairo_matrix_t m = ToCairo(m_world);
        cairo_matrix_t dpi;
        // With a world shift of 10, 144 DPI and an origin of 100, user x = 0 becomes 10 * 1.5 +
        // 100 = 115 in surface pixels. The origin is added last and is not scaled.
        cairo_matrix_init(&dpi, m_dpiX / 96.0, 0, 0, m_dpiY / 96.0, m_view.originX, m_view.originY);
        cairo_matrix_multiply(&m, &m, &dpi);
        cairo_matrix_t check = m;
        // Cairo refuses a singular matrix and keeps the error for the rest of the pass. Testing a
        // copy first makes a scale of 0 harmless to the drawing that follows.
        if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS)
            return false;
        cairo_set_matrix(m_cr, &m);
        cairo_set_antialias(m_cr, m_aa == D2D1_ANTIALIAS_MODE_ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
        return true;
    }

    // Cairo's fixed-point coordinates hold about +-8e6 device pixels; past
    // that paths wrap around and strokes or curves can take unbounded time,
    // so such shapes draw nothing.
    static constexpr double kMaxDevice = 4e6;
    void Check(double x, double y)
    {
        cairo_user_to_device(m_cr, &x, &y);
        // The comparisons are negated so that NaN fails too. The flag only ever goes down here, so
        // callers set it to true before their first point and read it after their last.
        if (!(std::fabs(x) < kMaxDevice) || !(std::fabs(y) < kMaxDevice))
            m_pathOk = false;
    }
    void AppendChecked(const OUTLINE& o, bool strokes)
    {
        // All points are tested before the first one is appended, so an outline out of range adds
        // nothing to the path. Control points are enough for curves, because a cubic stays within
        // the hull of its four points.
        for (const FIGURE& f : o.figures) {
            Check(f.start.x, f.start.y);
            for (const SEGMENT& seg : f.segments)
                for (int i = 0; i < (seg.cubic ? 3 : 1); ++i)
                    Check(seg.p[i].x, seg.p[i].y);
            if (!m_pathOk)
                return;
        }
        AppendOutline(m_cr, o, strokes);
    }

    void RectPath(const D2D1_RECT_F& r)
    {
        // The far corner of a rotated or skewed rectangle can be any of the four, so a diagonal
        // pair would not do. Reversed rectangles are accepted: the width or height is then
        // negative.
        Check(r.left, r.top);
        Check(r.right, r.bottom);
        Check(r.left, r.bottom);
        Check(r.right, r.top);
        if (m_pathOk)
            cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }

    void EllipsePath(const D2D1_ELLIPSE& e)
    {
        const double rx = std::fabs(e.radiusX), ry = std::fabs(e.radiusY);
        // Negative radii count by their size. A radius of 0 adds no path, which also keeps the
        // scale below from making the matrix singular.
        if (!(rx > 0) || !(ry > 0))
            return;
        Check(e.point.x - rx, e.point.y - ry);
        Check(e.point.x + rx, e.point.y + ry);
        Check(e.point.x - rx, e.point.y + ry);
        Check(e.point.x + rx, e.point.y - ry);
        if (!m_pathOk)
            return;
        // The ellipse is a unit circle under a scaled matrix. The old matrix returns before the
        // caller strokes, or the pen would be scaled too: with radii 50 and 10, it would be five
        // times as thick in one direction as in the other.
        cairo_matrix_t saved;
        cairo_get_matrix(m_cr, &saved);
        cairo_translate(m_cr, e.point.x, e.point.y);
        cairo_scale(m_cr, rx, ry);
        // Starts a figure without a current point; otherwise cairo_arc would join the existing
        // point to the start of the arc with a line.
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(m_cr);
        cairo_set_matrix(m_cr, &saved);
    }

    static OUTLINE RoundedOutline(const D2D1_ROUNDED_RECT& rr)
    {
        // A temporary geometry is made only for its outline. The copy must be taken before
        // Release, which gives up the reference that new returned.
        auto* g = new RoundedRectangleGeometry(nullptr, rr);
        OUTLINE o = g->Outline();
        g->Release();
        return o;
    }

    template <class PathFn>
    void Fill(ID2D1Brush* brush, ID2D1Brush* opacityBrush, cairo_fill_rule_t rule, PathFn&& path)
    {
        if (!m_cr || !brush)
            return;
        BrushCore* b = CoreOf(brush);
        if (!b) {
            Fail(D2DERR_WRONG_FACTORY);
            return;
        }
        PAINT paint;
        // Everything that can refuse comes before the path is built. The path function needs the
        // transform that SetCtm installs, and the Touch functions need it too.
        if (!b->Prepare(paint, m_swap) || !SetCtm())
            return;
        BrushCore* ob = opacityBrush ? CoreOf(opacityBrush) : nullptr;
        PAINT maskPaint;
        const bool masked = ob && ob->Prepare(maskPaint, false);
        cairo_new_path(m_cr);
        m_pathOk = true;
        path();
        // Clearing the path matters, because Cairo keeps it between calls and the points already
        // added would otherwise join the next shape.
        if (!m_pathOk) {
            cairo_new_path(m_cr);
            return;
        }
        cairo_set_fill_rule(m_cr, rule);
        // The usual case of an opaque group alpha and no mask needs no temporary surface, and the
        // path's own box is all that has to be recorded.
        if (paint.groupAlpha >= 1 && !masked) {
            TouchPath(0);
            cairo_set_source(m_cr, paint.pattern);
            cairo_fill(m_cr);
            return;
        }
        // A group is painted back over the whole clip.
        TouchClip();
        // The path survives the push, as Cairo does not keep it in the saved state. The shape is
        // filled at full strength inside the group, and the alpha is applied once when the group
        // comes back as the source.
        cairo_push_group(m_cr);
        cairo_set_source(m_cr, paint.pattern);
        cairo_fill(m_cr);
        cairo_pop_group_to_source(m_cr);
        if (masked) {
            // The same two steps as in PopLayer: mask into a second group, then paint it with both
            // alphas multiplied. Two brushes of 0.5 give 0.25.
            if (maskPaint.groupAlpha < 1 || paint.groupAlpha < 1) {
                cairo_push_group(m_cr);
                cairo_mask(m_cr, maskPaint.pattern);
                cairo_pop_group_to_source(m_cr);
                cairo_paint_with_alpha(m_cr, maskPaint.groupAlpha * paint.groupAlpha);
            } else {
                cairo_mask(m_cr, maskPaint.pattern);
            }
        } else {
            cairo_paint_with_alpha(m_cr, paint.groupAlpha);
        }
    }

    template <class PathFn>
    void Stroke(ID2D1Brush* brush, FLOAT width, ID2D1StrokeStyle* style, PathFn&& path)
    {
        if (!m_cr || !brush)
            return;
        BrushCore* b = CoreOf(brush);
        // A null style is allowed and is passed on to ApplyStroke. A style that CoreOf does not
        // recognise fails the pass like a foreign brush.
        if (!b || (style && !CoreOf(style))) {
            Fail(D2DERR_WRONG_FACTORY);
            return;
        }
        PAINT paint;
        if (!b->Prepare(paint, m_swap) || !SetCtm())
            return;
        if (!ApplyStroke(m_cr, width, style))
            return;
        // The pen in device pixels: a width past the range would make Cairo's
        // pen and joins without bound.
        cairo_matrix_t ctm;
        cairo_get_matrix(m_cr, &ctm);
        // The root of the determinant is the transform's mean scale: a pen of 2 units under a
        // uniform scale of 1.5 is 3 pixels wide. The negated test stops NaN widths as well.
        if (!(static_cast<double>(width) * std::sqrt(std::fabs(ctm.xx * ctm.yy - ctm.xy * ctm.yx)) < kMaxDevice))
            return;
        cairo_new_path(m_cr);
        m_pathOk = true;
        path();
        if (!m_pathOk) {
            cairo_new_path(m_cr);
            return;
        }
        if (paint.groupAlpha >= 1) {
            // Half the pen, and a miter's reach past a sharp corner.
            const double reach = cairo_get_line_join(m_cr) == CAIRO_LINE_JOIN_MITER ? std::max(cairo_get_miter_limit(m_cr), M_SQRT2) : M_SQRT2;
            TouchPath(cairo_get_line_width(m_cr) / 2 * reach);
            cairo_set_source(m_cr, paint.pattern);
            cairo_stroke(m_cr);
            return;
        }
        // The stroke goes through a group so that the brush's alpha applies once to the finished
        // line. Painting the group back covers the clip, hence the larger box.
        TouchClip();
        cairo_push_group(m_cr);
        cairo_set_source(m_cr, paint.pattern);
        cairo_stroke(m_cr);
        cairo_pop_group_to_source(m_cr);
        cairo_paint_with_alpha(m_cr, paint.groupAlpha);
    }

    // The drawn boxes let the end of a pass make only what was drawn opaque
    // (over a whole window that is most of an empty pass's cost). Each box is
    // widened by a pixel for antialiasing; a box touching another joins it,
    // and past kMostBoxes the new one joins the box it grows least.
    static constexpr size_t kMostBoxes = 48;
    void TouchDevice(double l, double t, double r, double b)
    {
        // Drops empty boxes, such as those of an empty clip or a path without area. A NaN side
        // fails the comparison too and never reaches the casts.
        if (!(l < r) || !(t < b))
            return;
        // Rounded outwards and then widened by one: 10.2 to 20.7 becomes 9 to 22. Clamping comes
        // first because converting a double beyond the range of LONG is undefined.
        const RECT box{static_cast<LONG>(std::floor(std::clamp(l, -kMaxDevice, kMaxDevice))) - 1,
                       static_cast<LONG>(std::floor(std::clamp(t, -kMaxDevice, kMaxDevice))) - 1,
                       static_cast<LONG>(std::ceil(std::clamp(r, -kMaxDevice, kMaxDevice))) + 1,
                       static_cast<LONG>(std::ceil(std::clamp(b, -kMaxDevice, kMaxDevice))) + 1};
        std::vector<RECT>& boxes = m_view.drawn;
        const auto join = [](RECT& into, const RECT& r) {
            into = RECT{std::min(into.left, r.left), std::min(into.top, r.top), std::max(into.right, r.right), std::max(into.bottom, r.bottom)};
        };
        // Consecutive calls mostly draw the same object: the last box first.
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if (box.left <= it->right && box.right >= it->left && box.top <= it->bottom && box.bottom >= it->top) {
                join(*it, box);
                return;
            }
        if (boxes.size() < kMostBoxes) {
            boxes.push_back(box);
            return;
        }
        RECT* best = &boxes.front();
        double growth = DBL_MAX;
        for (RECT& r : boxes) {
            RECT u = r;
            join(u, box);
            // Areas are compared as doubles, since the product of two large sides can exceed a
            // LONG. Joining where the area grows least keeps the extra pixels visited at the end
            // of the pass few.
            const double g = static_cast<double>(u.right - u.left) * (u.bottom - u.top) - static_cast<double>(r.right - r.left) * (r.bottom - r.top);
            if (g < growth) {
                growth = g;
                best = &r;
            }
        }
        join(*best, box);
    }
    // A user-space box, widened by pad user units, through the transform.
    void TouchUser(double l, double t, double r, double b, double pad)
    {
        l -= pad;
        t -= pad;
        r += pad;
        b += pad;
        // All four corners are transformed, as the box may be rotated; the result is the upright
        // box around them. Shapes can be marked too large this way, but not too small.
        double xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
        double dl = DBL_MAX, dt = DBL_MAX, dr = -DBL_MAX, db = -DBL_MAX;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(m_cr, &xs[i], &ys[i]);
            dl = std::min(dl, xs[i]);
            dt = std::min(dt, ys[i]);
            dr = std::max(dr, xs[i]);
            db = std::max(db, ys[i]);
        }
        TouchDevice(dl, dt, dr, db);
    }
    void TouchPath(double pad)
    {
        double l, t, r, b;
        // Cairo gives these extents in user space and without regard to the clip. The part outside
        // is cut off later, when MakeOpaque applies the view's clip.
        cairo_path_extents(m_cr, &l, &t, &r, &b);
        TouchUser(l, t, r, b, pad);
    }
    void TouchClip()
    {
        double l, t, r, b;
        // The extents come back in user space under the current matrix, so a matrix must be in
        // force that TouchUser can carry them back with. An empty clip gives zeros and is not
        // recorded.
        cairo_clip_extents(m_cr, &l, &t, &r, &b);
        TouchUser(l, t, r, b, 0);
    }

    D2D1_MATRIX_3X2_F m_world = Identity();
    // State of the pass up to m_stack, apart from m_generation, which carries over from one pass
    // to the next. m_error holds the first failure, and m_stack is empty whenever no pass is open.
    HRESULT m_error = S_OK;
    unsigned m_generation;
    cairo_t* m_cr = nullptr;
    SURFACE_VIEW m_view;
    std::vector<ENTRY> m_stack;
    bool m_swap = false;
    bool m_pathOk = true;
};

// Forwards the interface to the core; I is ID2D1DCRenderTarget or
// ID2D1BitmapRenderTarget.
template <class I>
class RenderTarget : public ComObject<I>, public TargetCore {
public:
    using TargetCore::TargetCore;

    void GetFactory(ID2D1Factory** factory) const override
    {
        if (!factory)
            return;
        *factory = Factory();
        // The caller gets a reference of its own. A target made without a factory hands out null.
        if (*factory)
            (*factory)->AddRef();
    }
    HRESULT CreateBitmap(D2D1_SIZE_U size, const void* src, UINT32 pitch, const D2D1_BITMAP_PROPERTIES* props, ID2D1Bitmap** bitmap) override
    {
        if (!bitmap)
            return E_POINTER;
        *bitmap = nullptr;
        if (!props)
            return E_INVALIDARG;
        D2D1_PIXEL_FORMAT f = props->pixelFormat;
        if (!FormatAllowed(f))
            return D2DERR_UNSUPPORTED_PIXEL_FORMAT;
        if (!SizeAllowed(size.width, size.height))
            return E_INVALIDARG;
        // The DPI is passed on unchecked. If the first copy fails, the new bitmap is released and
        // the caller is left with the null stored at the start.
        ID2D1Bitmap* b = NewBitmap(Factory(), size.width, size.height, f, props->dpiX, props->dpiY);
        if (!b)
            return E_OUTOFMEMORY;
        if (src) {
            const HRESULT hr = b->CopyFromMemory(nullptr, src, pitch);
            if (FAILED(hr)) {
                b->Release();
                return hr;
            }
        }
        *bitmap = b;
        return S_OK;
    }
    HRESULT CreateBitmapFromWicBitmap(IWICBitmapSource* source, const D2D1_BITMAP_PROPERTIES* props, ID2D1Bitmap** bitmap) override
    {
        if (!bitmap)
            return E_POINTER;
        *bitmap = nullptr;
        if (!source)
            return E_INVALIDARG;
        // Without properties the bitmap is premultiplied BGRA at 96 DPI; the source's own
        // resolution is not read.
        D2D1_PIXEL_FORMAT f{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};
        FLOAT dx = 96, dy = 96;
        if (props) {
            f = props->pixelFormat;
            dx = props->dpiX;
            dy = props->dpiY;
        }
        if (!FormatAllowed(f))
            return D2DERR_UNSUPPORTED_PIXEL_FORMAT;
        // Only 32bppPBGRA (and opaque BGR) sources, as the system: anything
        // else must go through a format converter first.
        WICPixelFormatGUID pf{};
        if (FAILED(source->GetPixelFormat(&pf)))
            return E_INVALIDARG;
        if (pf != GUID_WICPixelFormat32bppPBGRA && pf != GUID_WICPixelFormat32bppBGR)
            return D2DERR_UNSUPPORTED_PIXEL_FORMAT;
        std::vector<std::uint32_t> pixels;
        UINT cx = 0, cy = 0;
        const HRESULT hr = ReadPremultiplied(source, pixels, cx, cy);
        if (FAILED(hr))
            return hr;
        // The fourth byte of a 32bppBGR source carries no alpha, so the bitmap ignores it,
        // whatever mode the caller asked for.
        if (pf == GUID_WICPixelFormat32bppBGR)
            f.alphaMode = D2D1_ALPHA_MODE_IGNORE;
        ID2D1Bitmap* b = NewBitmap(Factory(), cx, cy, f, dx, dy);
        if (!b)
            return E_OUTOFMEMORY;
        // ReadPremultiplied delivers rows without padding, four bytes to a pixel, so 100 pixels
        // make a pitch of 400.
        b->CopyFromMemory(nullptr, pixels.data(), cx * 4);
        *bitmap = b;
        return S_OK;
    }
    HRESULT CreateBitmapBrush(ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES* bp, const D2D1_BRUSH_PROPERTIES* props,
                              ID2D1BitmapBrush** brush) override
    {
        if (!brush)
            return E_POINTER;
        *brush = nullptr;
        // A null bitmap is accepted and passed on, so a brush can be made before it has an image.
        // Only a bitmap that CoreOf does not recognise is refused.
        if (bitmap && !CoreOf(bitmap))
            return D2DERR_WRONG_FACTORY;
        *brush = NewBitmapBrush(Factory(), bitmap, bp, props);
        return S_OK;
    }
    HRESULT CreateSolidColorBrush(const D2D1_COLOR_F* color, const D2D1_BRUSH_PROPERTIES* props, ID2D1SolidColorBrush** brush) override
    {
        if (!brush)
            return E_POINTER;
        *brush = nullptr;
        if (!color)
            return E_INVALIDARG;
        *brush = NewSolidBrush(Factory(), *color, props);
        return S_OK;
    }
    HRESULT CreateGradientStopCollection(const D2D1_GRADIENT_STOP* stops, UINT32 count, D2D1_GAMMA gamma, D2D1_EXTEND_MODE extend,
                                         ID2D1GradientStopCollection** collection) override
    {
        if (!collection)
            return E_POINTER;
        *collection = nullptr;
        // The extend modes are numbered from 0 up to MIRROR, so one upper bound rejects unknown
        // values. The gamma must be one of the two named constants.
        if (!stops || count == 0 || (gamma != D2D1_GAMMA_2_2 && gamma != D2D1_GAMMA_1_0) || extend > D2D1_EXTEND_MODE_MIRROR)
            return E_INVALIDARG;
        *collection = NewStopCollection(Factory(), stops, count, gamma, extend);
        return S_OK;
    }
    HRESULT CreateLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES* lp, const D2D1_BRUSH_PROPERTIES* props,
                                      ID2D1GradientStopCollection* stops, ID2D1LinearGradientBrush** brush) override
    {
        if (!brush)
            return E_POINTER;
        *brush = nullptr;
        if (!lp || !stops)
            return E_INVALIDARG;
        *brush = NewLinearBrush(Factory(), *lp, props, stops);
        return S_OK;
    }
    HRESULT CreateRadialGradientBrush(const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES* rp, const D2D1_BRUSH_PROPERTIES* props,
                                      ID2D1GradientStopCollection* stops, ID2D1RadialGradientBrush** brush) override
    {
        if (!brush)
            return E_POINTER;
        *brush = nullptr;
        if (!rp || !stops)
            return E_INVALIDARG;
        *brush = NewRadialBrush(Factory(), *rp, props, stops);
        return S_OK;
    }
    HRESULT CreateCompatibleRenderTarget(const D2D1_SIZE_F* desiredSize, const D2D1_SIZE_U* desiredPixelSize, const D2D1_PIXEL_FORMAT* format,
                                         D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS options, ID2D1BitmapRenderTarget** target) override;
    HRESULT CreateLayer(const D2D1_SIZE_F* size, ID2D1Layer** layer) override
    {
        if (!layer)
            return E_POINTER;
        *layer = NewLayer(Factory(), size ? *size : D2D1_SIZE_F{0, 0});
        return S_OK;
    }
    void DrawLine(D2D1_POINT_2F a, D2D1_POINT_2F b, ID2D1Brush* brush, FLOAT w, ID2D1StrokeStyle* s) override { TargetCore::DrawLine(a, b, brush, w, s); }
    void DrawRectangle(const D2D1_RECT_F* r, ID2D1Brush* brush, FLOAT w, ID2D1StrokeStyle* s) override { TargetCore::DrawRectangle(r, brush, w, s); }
    void FillRectangle(const D2D1_RECT_F* r, ID2D1Brush* brush) override { TargetCore::FillRectangle(r, brush); }
    void DrawRoundedRectangle(const D2D1_ROUNDED_RECT* r, ID2D1Brush* brush, FLOAT w, ID2D1StrokeStyle* s) override
    {
        TargetCore::DrawRoundedRectangle(r, brush, w, s);
    }
    void FillRoundedRectangle(const D2D1_ROUNDED_RECT* r, ID2D1Brush* brush) override { TargetCore::FillRoundedRectangle(r, brush); }
    void DrawEllipse(const D2D1_ELLIPSE* e, ID2D1Brush* brush, FLOAT w, ID2D1StrokeStyle* s) override { TargetCore::DrawEllipse(e, brush, w, s); }
    void FillEllipse(const D2D1_ELLIPSE* e, ID2D1Brush* brush) override { TargetCore::FillEllipse(e, brush); }
    void DrawGeometry(ID2D1Geometry* g, ID2D1Brush* brush, FLOAT w, ID2D1StrokeStyle* s) override { TargetCore::DrawGeometry(g, brush, w, s); }
    void FillGeometry(ID2D1Geometry* g, ID2D1Brush* brush, ID2D1Brush* ob) override { TargetCore::FillGeometry(g, brush, ob); }
    void DrawBitmap(ID2D1Bitmap* b, const D2D1_RECT_F* d, FLOAT o, D2D1_BITMAP_INTERPOLATION_MODE m, const D2D1_RECT_F* s) override
    {
        TargetCore::DrawBitmap(b, d, o, m, s);
    }
    // The measuring mode has no name because it is not used: the text is laid out the same way for
    // every value.
    void DrawText(const WCHAR* t, UINT32 n, IDWriteTextFormat* f, const D2D1_RECT_F* r, ID2D1Brush* b, D2D1_DRAW_TEXT_OPTIONS o,
                  DWRITE_MEASURING_MODE) override
    {
        TargetCore::DrawText(t, n, f, r, b, o);
    }
    void DrawTextLayout(D2D1_POINT_2F p, IDWriteTextLayout* l, ID2D1Brush* b, D2D1_DRAW_TEXT_OPTIONS o) override
    {
        TargetCore::DrawTextLayout(p, l, b, o);
    }
    void SetTransform(const D2D1_MATRIX_3X2_F* m) override { TargetCore::SetTransform(m); }
    void GetTransform(D2D1_MATRIX_3X2_F* m) const override { TargetCore::GetTransform(m); }
    void SetAntialiasMode(D2D1_ANTIALIAS_MODE mode) override { m_aa = mode; }
    D2D1_ANTIALIAS_MODE GetAntialiasMode() const override { return m_aa; }
    void SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE mode) override { m_textAa = mode; }
    D2D1_TEXT_ANTIALIAS_MODE GetTextAntialiasMode() const override { return m_textAa; }
    void SetTags(D2D1_TAG t1, D2D1_TAG t2) override
    {
        m_tag1 = t1;
        m_tag2 = t2;
    }
    void GetTags(D2D1_TAG* t1, D2D1_TAG* t2) const override
    {
        if (t1)
            *t1 = m_tag1;
        if (t2)
            *t2 = m_tag2;
    }
    void PushLayer(const D2D1_LAYER_PARAMETERS* p, ID2D1Layer* l) override { TargetCore::PushLayer(p, l); }
    void PopLayer() override { TargetCore::PopLayer(); }
    HRESULT Flush(D2D1_TAG* t1, D2D1_TAG* t2) override { return TargetCore::Flush(t1, t2); }
    void PushAxisAlignedClip(const D2D1_RECT_F* r, D2D1_ANTIALIAS_MODE m) override { TargetCore::PushAxisAlignedClip(r, m); }
    void PopAxisAlignedClip() override { TargetCore::PopAxisAlignedClip(); }
    void Clear(const D2D1_COLOR_F* c) override { TargetCore::Clear(c); }
    void BeginDraw() override { TargetCore::BeginDraw(); }
    HRESULT EndDraw(D2D1_TAG* t1, D2D1_TAG* t2) override { return TargetCore::EndDraw(t1, t2); }
    D2D1_PIXEL_FORMAT GetPixelFormat() const override { return PixelFormat(); }
    void SetDpi(FLOAT x, FLOAT y) override { TargetCore::SetDpi(x, y); }
    void GetDpi(FLOAT* x, FLOAT* y) const override { TargetCore::GetDpi(x, y); }
    D2D1_SIZE_F GetSize() const override { return TargetCore::GetSize(); }
    D2D1_SIZE_U GetPixelSize() const override { return PixelSize(); }
    UINT32 GetMaximumBitmapSize() const override { return kMaxBitmapSide; }
    BOOL IsSupported(const D2D1_RENDER_TARGET_PROPERTIES* p) const override
    {
        return p && FormatAllowed(p->pixelFormat) ? TRUE : FALSE;
    }

    using ID2D1RenderTarget::Clear;
    using ID2D1RenderTarget::CreateBitmap;
    using ID2D1RenderTarget::CreateBitmapBrush;
    using ID2D1RenderTarget::CreateBitmapFromWicBitmap;
    using ID2D1RenderTarget::CreateCompatibleRenderTarget;
    using ID2D1RenderTarget::CreateGradientStopCollection;
    using ID2D1RenderTarget::CreateLayer;
    using ID2D1RenderTarget::CreateLinearGradientBrush;
    using ID2D1RenderTarget::CreateRadialGradientBrush;
    using ID2D1RenderTarget::CreateSolidColorBrush;
    using ID2D1RenderTarget::DrawBitmap;
    using ID2D1RenderTarget::DrawEllipse;
    using ID2D1RenderTarget::DrawRectangle;
    using ID2D1RenderTarget::DrawRoundedRectangle;
    using ID2D1RenderTarget::DrawText;
    using ID2D1RenderTarget::FillEllipse;
    using ID2D1RenderTarget::FillRectangle;
    using ID2D1RenderTarget::FillRoundedRectangle;
    using ID2D1RenderTarget::IsSupported;
    using ID2D1RenderTarget::PushAxisAlignedClip;
    using ID2D1RenderTarget::PushLayer;
    using ID2D1RenderTarget::SetTransform;

protected:
    // UNKNOWN is accepted in either field and resolved later. Straight alpha is refused, as
    // Cairo's 32-bit pixels are premultiplied.
    static bool FormatAllowed(const D2D1_PIXEL_FORMAT& f)
    {
        return (f.format == DXGI_FORMAT_B8G8R8A8_UNORM || f.format == DXGI_FORMAT_UNKNOWN) &&
               (f.alphaMode == D2D1_ALPHA_MODE_PREMULTIPLIED || f.alphaMode == D2D1_ALPHA_MODE_IGNORE || f.alphaMode == D2D1_ALPHA_MODE_UNKNOWN);
    }
};

// Makes the area of a pass opaque: an ignore-alpha target writes alpha 255.
void MakeOpaque(const SURFACE_VIEW& view, const RECT& area)
{
    cairo_surface_t* s = view.surface;
    // Writes straight into image memory. EndDraw has flushed the surface before this runs, so no
    // pending Cairo drawing can overwrite the result.
    if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // The rectangle is cut to the surface first, which keeps the row pointers inside the buffer.
    // One that is empty or lies outside runs no loop at all.
    auto fill = [&](RECT r) {
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        r.right = std::min<LONG>(r.right, w);
        r.bottom = std::min<LONG>(r.bottom, h);
        // Eight pixels a step: this runs over the whole area at every EndDraw.
        using Pixels8 = std::uint32_t __attribute__((vector_size(32)));
        for (LONG y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y);
            LONG x = r.left;
            // For x from 3 to 21 the steps cover 3 to 10 and 11 to 18, and the loop below finishes
            // 19 and 20. memcpy is used because a row need not be aligned to 32 bytes.
            for (; x + 8 <= r.right; x += 8) {
                Pixels8 v;
                std::memcpy(&v, row + x, sizeof v);
                v |= 0xFF000000u;
                std::memcpy(row + x, &v, sizeof v);
            }
            for (; x < r.right; ++x)
                row[x] |= 0xFF000000u;
        }
    };
    // An unclipped view is a bitmap of its own, so the whole area is filled. Otherwise only pixels
    // inside the clip are touched; those beyond it are not part of the pass.
    if (!view.clipped) {
        fill(area);
        return;
    }
    for (const RECT& r : view.clip)
        fill(CRegion::IntersectRects(r, area));
}

// Draws into a bitmap that can be fetched with GetBitmap and used as a source elsewhere. No clip
// is set in the view, since the bitmap belongs to the target.
class BitmapTarget : public RenderTarget<ID2D1BitmapRenderTarget> {
public:
    // The bitmap's creation reference is taken over: CreateCompatibleRenderTarget passes it in and
    // does not release it.
    BitmapTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES& props, FLOAT dpiX, FLOAT dpiY, ID2D1Bitmap* bitmap)
        : RenderTarget(factory, props, dpiX, dpiY), m_bitmap(bitmap, false)
    {
    }
    HRESULT GetBitmap(ID2D1Bitmap** bitmap) override
    {
        if (!bitmap)
            return E_POINTER;
        *bitmap = m_bitmap.Get();
        (*bitmap)->AddRef();
        return S_OK;
    }
    D2D1_SIZE_U PixelSize() const override { return m_bitmap->GetPixelSize(); }

private:
    bool Answers(REFIID iid) const override
    {
        return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1RenderTarget, &IID_ID2D1BitmapRenderTarget});
    }
    bool AcquireSurface(SURFACE_VIEW& view) override
    {
        // An extra reference, because EndDraw destroys the view's surface after each pass and the
        // bitmap must outlive that.
        view.surface = cairo_surface_reference(CoreOf(m_bitmap.Get())->m_surface);
        return true;
    }
    void ReleaseSurface(SURFACE_VIEW& view) override
    {
        if (IgnoresAlpha()) {
            const D2D1_SIZE_U s = PixelSize();
            MakeOpaque(view, RECT{0, 0, static_cast<LONG>(s.width), static_cast<LONG>(s.height)});
        }
        // MakeOpaque changed pixels behind Cairo's back, so the surface must be marked before it
        // is used as a source.
        cairo_surface_mark_dirty(view.surface);
    }

    ComPtr<ID2D1Bitmap> m_bitmap;
};

template <class I>
HRESULT RenderTarget<I>::CreateCompatibleRenderTarget(const D2D1_SIZE_F* desiredSize, const D2D1_SIZE_U* desiredPixelSize,
                                                      const D2D1_PIXEL_FORMAT* format, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS,
                                                      ID2D1BitmapRenderTarget** target)
{
    if (!target)
        return E_POINTER;
    *target = nullptr;
    // Premultiplied is the default even when this target ignores alpha. A format with UNKNOWN
    // alpha keeps that default too.
    D2D1_PIXEL_FORMAT f{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};
    if (format) {
        if (!FormatAllowed(*format))
            return D2DERR_UNSUPPORTED_PIXEL_FORMAT;
        if (format->alphaMode != D2D1_ALPHA_MODE_UNKNOWN)
            f.alphaMode = format->alphaMode;
    }
    // Pixels from the pixel size, else the size in DIPs at this target's DPI.
    double cx, cy;
    FLOAT dpiX = m_dpiX, dpiY = m_dpiY;
    if (desiredPixelSize) {
        cx = desiredPixelSize->width;
        cy = desiredPixelSize->height;
        // Given both sizes, the DPI is derived so that the pixels span the wanted units: 200
        // pixels for 100 units give 200 * 96 / 100 = 192.
        if (desiredSize && desiredSize->width > 0 && desiredSize->height > 0) {
            dpiX = static_cast<FLOAT>(cx * 96.0 / desiredSize->width);
            dpiY = static_cast<FLOAT>(cy * 96.0 / desiredSize->height);
        }
    } else if (desiredSize) {
        if (!std::isfinite(desiredSize->width) || !std::isfinite(desiredSize->height) || desiredSize->width < 0 || desiredSize->height < 0)
            return E_INVALIDARG;
        // Rounded up so that the wanted area fits: 100.3 units at 144 DPI are 150.45 pixels, which
        // become 151. The small subtraction keeps float noise such as 150.00001 from adding a
        // pixel.
        cx = std::ceil(desiredSize->width * m_dpiX / 96.0 - 1e-4);
        cy = std::ceil(desiredSize->height * m_dpiY / 96.0 - 1e-4);
    } else {
        const D2D1_SIZE_U s = PixelSize();
        cx = s.width;
        cy = s.height;
    }
    // An empty target still has a pixel, as the system's does.
    cx = std::max(cx, 1.0);
    cy = std::max(cy, 1.0);
    if (!SizeAllowed(static_cast<UINT64>(cx), static_cast<UINT64>(cy)))
        return E_INVALIDARG;
    ID2D1Bitmap* bitmap = NewBitmap(Factory(), static_cast<UINT32>(cx), static_cast<UINT32>(cy), f, dpiX, dpiY);
    if (!bitmap)
        return E_OUTOFMEMORY;
    // The rest of the properties carry over, among them the target type, so a software target
    // makes software targets and is treated alike by the colour test in BeginDraw.
    D2D1_RENDER_TARGET_PROPERTIES props = m_props;
    props.pixelFormat = f;
    *target = new BitmapTarget(Factory(), props, dpiX, dpiY, bitmap);
    return S_OK;
}

// Draws on whatever surface the bound DC holds when a pass begins. A 32-bit surface is drawn on in
// place; other depths go through a 32-bit copy that ReleaseSurface writes back.
class DCTarget : public RenderTarget<ID2D1DCRenderTarget> {
public:
    using RenderTarget::RenderTarget;

    HRESULT BindDC(HDC hdc, const RECT* rect) override
    {
        if (!hdc || !rect)
            return E_INVALIDARG;
        if (!GdiDC(hdc))
            return E_INVALIDARG;
        // Only the handle and rectangle are kept, and the DC is looked up again at both ends of a
        // pass. Bind between passes, so that ReleaseSurface finds the DC that AcquireSurface used.
        m_hdc = hdc;
        m_rect = *rect;
        return S_OK;
    }
    D2D1_SIZE_U PixelSize() const override
    {
        // A reversed rectangle counts as empty; without the max, a negative size would become a
        // huge unsigned one.
        return D2D1_SIZE_U{static_cast<UINT32>(std::max<LONG>(0, m_rect.right - m_rect.left)),
                           static_cast<UINT32>(std::max<LONG>(0, m_rect.bottom - m_rect.top))};
    }

    bool m_alphaUnread = false; // see PlatformD2DSetDCAlphaUnread

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1RenderTarget, &IID_ID2D1DCRenderTarget}); }

    bool AcquireSurface(SURFACE_VIEW& view) override
    {
        // Reset first, so that a pass leaving early does not write back the copy box of the pass
        // before.
        m_copy = false;
        CGdiDeviceContext* dc = m_hdc ? GdiDC(m_hdc) : nullptr;
        if (!dc)
            return false;
        // The bound rectangle in surface pixels.
        double dx = 0, dy = 0;
        // Only the corner goes through the DC's mapping; width and height are taken as pixels.
        // With a device origin of (10, 20) and no scaling, a rectangle starting at (5, 5) begins
        // at (15, 25).
        dc->ToDevice(m_rect.left, m_rect.top, dx, dy);
        const POINT o = dc->DeviceOrigin();
        const LONG left = o.x + static_cast<LONG>(std::lround(dx)), top = o.y + static_cast<LONG>(std::lround(dy));
        m_area = RECT{left, top, left + (m_rect.right - m_rect.left), top + (m_rect.bottom - m_rect.top)};
        const PIXEL_SURFACE s = dc->Surface();
        // Set before the exit below. With the clip list still empty, a DC without pixels accepts
        // the whole pass and draws nothing, and no error is raised.
        view.clipped = true;
        if (!s.IsValid()) {
            // A display DC: nothing to draw into.
            view.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
            return true;
        }
        // Three limits meet here: the DC's own clip, the bound rectangle and the surface. The last
        // one matters for memory, since rows outside the surface must not be read or written.
        CRegion clip = dc->EffectiveClip();
        clip.Intersect(m_area);
        clip.Intersect(RECT{0, 0, s.cx, s.cy});
        view.clip = clip.Rects();
        // Moves the target's (0, 0) to the corner of the bound rectangle. It can be negative when
        // the rectangle starts outside the surface.
        view.originX = left;
        view.originY = top;
        const bool opaque = s.bOpaque || IgnoresAlpha();
        if (s.bpp == 32) {
            // Cairo works directly on the DC's memory here. RGB24 makes it treat existing pixels
            // as opaque whatever their top byte holds, and ReleaseSurface fills that byte in
            // afterwards.
            view.surface = cairo_image_surface_create_for_data(s.pRow0, opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, s.cx, s.cy,
                                                               static_cast<int>(s.stride));
            if (cairo_surface_status(view.surface) == CAIRO_STATUS_SUCCESS)
                return true;
            // If Cairo will not take the memory as it is laid out, the pass falls through to the
            // copy, which reads and writes 32-bit pixels one at a time.
            cairo_surface_destroy(view.surface);
            view.surface = nullptr;
        }
        // Other depths: draw on a 32-bit copy of the area and write it back.
        const RECT box = clip.GetBox();
        // An empty clip needs no copy, and a surface of no size would have no pixels to fill.
        // m_copy stays false, so nothing is written back.
        if (CRegion::IsRectEmpty(box)) {
            view.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
            view.clip.clear();
            return true;
        }
        view.surface = CopySurface(box.right - box.left, box.bottom - box.top);
        unsigned char* data = cairo_image_surface_get_data(view.surface);
        const int stride = cairo_image_surface_get_stride(view.surface);
        for (LONG y = box.top; y < box.bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * (y - box.top));
            if (s.bpp == 24) {
                // The common opaque export: a plain byte copy, no per-pixel calls.
                const BYTE* src = s.Row(y) + static_cast<std::ptrdiff_t>(box.left) * 3;
                // The bytes lie in blue, green, red order: 0x10, 0x20, 0x30 become 0xFF302010. The
                // copy must hold the existing pixels, because drawing blends over them.
                for (LONG x = 0; x < box.right - box.left; ++x, src += 3)
                    row[x] = 0xFF000000u | (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[1]) << 8) | src[0];
                continue;
            }
            for (LONG x = box.left; x < box.right; ++x)
                row[x - box.left] = 0xFF000000u | (s.ToRgb(s.Get(x, y)) & 0x00FFFFFFu);
        }
        cairo_surface_mark_dirty(view.surface);
        // The copy's pixel (0, 0) is the corner of box, so clip and origin move by the same
        // amount. A target starting at -20 with box.left 0 keeps an origin of -20, and its hidden
        // part stays outside the copy.
        for (RECT& r : view.clip)
            r = RECT{r.left - box.left, r.top - box.top, r.right - box.left, r.bottom - box.top};
        view.originX = left - box.left;
        view.originY = top - box.top;
        m_copy = true;
        m_copyBox = box;
        return true;
    }

    void ReleaseSurface(SURFACE_VIEW& view) override
    {
        // The DC is looked up afresh, as it may have gone since the pass began. A drawing held in
        // the copy is then dropped.
        CGdiDeviceContext* dc = m_hdc ? GdiDC(m_hdc) : nullptr;
        if (!dc)
            return;
        const PIXEL_SURFACE s = dc->Surface();
        if (!s.IsValid())
            return;
        if (!m_copy) {
            // Cairo wrote only inside the drawn boxes; elsewhere the pixels
            // are as the pass found them.
            if ((IgnoresAlpha() || s.bOpaque) && !m_alphaUnread)
                for (const RECT& r : view.drawn)
                    MakeOpaque(view, CRegion::IntersectRects(r, m_area));
            return;
        }
        const unsigned char* data = cairo_image_surface_get_data(view.surface);
        const int stride = cairo_image_surface_get_stride(view.surface);
        // Only the clip's rectangles go back, not the whole copy, so pixels between them keep what
        // the DC holds by now. The offsets of m_copyBox undo the shift made in AcquireSurface.
        for (const RECT& r : view.clip)
            for (LONG y = r.top; y < r.bottom; ++y) {
                auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y);
                if (s.bpp == 24) {
                    BYTE* dst = s.Row(y + m_copyBox.top) + static_cast<std::ptrdiff_t>(r.left + m_copyBox.left) * 3;
                    for (LONG x = r.left; x < r.right; ++x, dst += 3) {
                        const std::uint32_t p = row[x];
                        dst[0] = p & 0xFF;
                        dst[1] = (p >> 8) & 0xFF;
                        dst[2] = (p >> 16) & 0xFF;
                    }
                    continue;
                }
                for (LONG x = r.left; x < r.right; ++x) {
                    const std::uint32_t p = row[x];
                    // RGB takes red first and keeps it in the low byte, the reverse of the copy's
                    // layout, so the channels are picked out one by one and not passed as they
                    // are.
                    s.Set(x + m_copyBox.left, y + m_copyBox.top, s.FromColor(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)));
                }
            }
    }

    // The copy of a non-32-bit area is overwritten whole, so a buffer kept
    // from the last pass on this thread serves (a fresh zeroed one per pass
    // costs as much as drawing a small icon). Passes that overlap, and large
    // areas, get their own.
    struct ScratchBuffer {
        // Grows to the largest area asked for, up to kScratchPixels, and keeps that size while the
        // thread lives. busy is true as long as a Cairo surface uses the memory.
        std::vector<std::uint32_t> pixels;
        bool busy = false;
    };
    static constexpr size_t kScratchPixels = 1024 * 1024;
    static ScratchBuffer& Scratch()
    {
        thread_local ScratchBuffer scratch;
        return scratch;
    }
    // Cairo calls this when the surface is destroyed, which EndDraw brings about, so the buffer
    // becomes free without any call from the pass.
    static void FreeScratch(void* data) { static_cast<ScratchBuffer*>(data)->busy = false; }
    static cairo_surface_t* CopySurface(int cx, int cy)
    {
        ScratchBuffer& scratch = Scratch();
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, cx);
        // An area of 300x200 takes a stride of 1200 bytes, thus 300 * 200 = 60000 pixels, and fits
        // the buffer. One of 2000x1000 is past the limit and gets a surface of its own.
        const size_t pixels = static_cast<size_t>(stride / 4) * static_cast<size_t>(cy);
        if (scratch.busy || pixels > kScratchPixels || stride <= 0)
            return cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
        // Resizing may move the memory, which is allowed only because no surface is using it: the
        // busy test above has already sent that case elsewhere. Old pixels are not cleared, so the
        // caller must fill the whole area.
        if (scratch.pixels.size() < pixels)
            scratch.pixels.resize(pixels);
        cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(scratch.pixels.data()),
                                                                       CAIRO_FORMAT_RGB24, cx, cy, stride);
        // Cairo tells user data apart by the address of the key, so it must be static. Its content
        // is never used.
        static cairo_user_data_key_t key;
        // busy is set only once the release callback is attached; without the callback nothing
        // would clear it again. If either step fails, an ordinary surface is returned instead.
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_set_user_data(surface, &key, &scratch, FreeScratch) == CAIRO_STATUS_SUCCESS)
            scratch.busy = true;
        else {
            cairo_surface_destroy(surface);
            surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
        }
        return surface;
    }

    HDC m_hdc = nullptr;
    RECT m_rect{};
    // The bound rectangle in surface pixels, worked out by AcquireSurface for its pass and used
    // again by ReleaseSurface to limit the opaque fill.
    RECT m_area{};
    bool m_copy = false;
    // Where the copy lies on the DC's surface; it holds good only while m_copy is true.
    RECT m_copyBox{};
};

} // namespace

ID2D1DCRenderTarget* NewDCRenderTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES& props, FLOAT desktopDpiX,
                                       FLOAT desktopDpiY)
{
    // The two values count only as a pair: with 120 and 0 both come from the desktop.
    const bool ownDpi = props.dpiX > 0 && props.dpiY > 0;
    return new DCTarget(factory, props, ownDpi ? props.dpiX : desktopDpiX, ownDpi ? props.dpiY : desktopDpiY);
}

} // namespace d2d

bool PlatformD2DSetDCAlphaUnread(ID2D1DCRenderTarget* target, bool unread)
{
    // The cast recognises this file's own DC targets and gives null for a null pointer or another
    // implementation. The flag is read when a pass ends, so a change in mid-pass already applies
    // to that pass.
    auto* dc = dynamic_cast<d2d::DCTarget*>(target);
    if (!dc)
        return false;
    // The old value is returned so that a caller can set the flag for some drawing and put it back
    // afterwards. False can also mean that the target was not recognised.
    const bool previous = dc->m_alphaUnread;
    dc->m_alphaUnread = unread;
    return previous;
}

bool PlatformD2DSetDCKeepAlpha(ID2D1DCRenderTarget* target, bool keep)
{
    auto* dc = dynamic_cast<d2d::DCTarget*>(target);
    if (!dc)
        return false;
    // Set this between passes: the flag takes part in choosing the surface format at BeginDraw, in
    // Clear and in the opaque fill at EndDraw, and these have to agree. The result tells whether
    // the target was recognised, not the old value.
    dc->m_keepAlpha = keep;
    return true;
}
