// Stroke styles, brushes, gradient stops, bitmaps and layers.
#include "D2DInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d2d {

namespace {

// Implements Direct2D resource objects on top of Cairo and translates their properties into Cairo
// state at the moment of drawing. Callers create objects through the New… functions and hold them
// as COM interfaces; CoreOf gets from such an interface back to the internal core that carries the
// data. Brush setters merely store values, and Prepare later reads them to fill a PAINT with a
// fresh Cairo pattern, so a change shows from the next Prepare on. ApplyStroke does the same job
// for stroke styles, directly on a Cairo context. Gradient brushes share a stop collection that
// does not change after construction, while bitmap brushes read the surface of the bitmap they
// hold at that time.
template <class I>
class Resource : public ComObject<I> {
public:
    explicit Resource(ID2D1Factory* factory) : m_factory(factory) {}
    // Hands out a counted reference that the caller must release. A null out pointer is ignored,
    // and a missing factory comes back as null.
    void GetFactory(ID2D1Factory** factory) const override
    {
        if (!factory)
            return;
        *factory = m_factory.Get();
        if (*factory)
            (*factory)->AddRef();
    }

protected:
    ComPtr<ID2D1Factory> m_factory;
};

// Brush properties are optional in the creation calls: null means the identity transform here and
// full opacity in OpacityOf.
D2D1_MATRIX_3X2_F TransformOf(const D2D1_BRUSH_PROPERTIES* props)
{
    return props ? props->transform : Identity();
}
FLOAT OpacityOf(const D2D1_BRUSH_PROPERTIES* props)
{
    return props ? props->opacity : 1.0f;
}

// Brush space to the caller's user space is the brush transform; Cairo wants
// the inverse (user space to pattern space). False when it has none.
bool SetPatternMatrix(cairo_pattern_t* pattern, const D2D1_MATRIX_3X2_F& transform, const cairo_matrix_t* extra = nullptr)
{
    // NaN or infinity in the matrix would go on into the pattern, so such a transform is refused
    // before Cairo sees it.
    if (!IsFinite(transform))
        return false;
    cairo_matrix_t m = ToCairo(transform);
    // cairo_matrix_multiply applies its second argument first: pattern space goes through extra,
    // then through the brush transform. With extra halving (a 192 dpi bitmap) and a brush shift of
    // 10, pixel 20 becomes 10 and lands at 20. Swapping the two would halve the shift as well.
    if (extra)
        cairo_matrix_multiply(&m, extra, &m);
    // A transform that flattens the plane, such as a scale of 0, has no inverse. The pattern then
    // keeps its old matrix, and the Prepare methods pass the false on with the pattern already
    // stored in the paint.
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_pattern_set_matrix(pattern, &m);
    return true;
}

double Clamp01(double v)
{
    // The finite test comes first because std::clamp lets NaN through. Infinity also becomes 0
    // rather than 1.
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

// ---------------------------------------------------------------- stroke style

class StrokeStyle : public Resource<ID2D1StrokeStyle>, public StrokeCore {
public:
    using Resource::Resource;
    D2D1_CAP_STYLE GetStartCap() const override { return m_props.startCap; }
    D2D1_CAP_STYLE GetEndCap() const override { return m_props.endCap; }
    D2D1_CAP_STYLE GetDashCap() const override { return m_props.dashCap; }
    FLOAT GetMiterLimit() const override { return m_props.miterLimit; }
    D2D1_LINE_JOIN GetLineJoin() const override { return m_props.lineJoin; }
    FLOAT GetDashOffset() const override { return m_props.dashOffset; }
    D2D1_DASH_STYLE GetDashStyle() const override { return m_props.dashStyle; }
    // Preset styles keep their expanded pattern in m_dashes for ApplyStroke, but callers see a
    // count of 0 for them; custom dashes alone are reported.
    UINT32 GetDashesCount() const override { return m_props.dashStyle == D2D1_DASH_STYLE_CUSTOM ? static_cast<UINT32>(m_dashes.size()) : 0; }
    void GetDashes(FLOAT* dashes, UINT32 count) const override
    {
        // Fills all count entries: those beyond the stored dashes, and the whole array for a style
        // that is not custom, become 0. A null array is left alone.
        for (UINT32 i = 0; dashes && i < count; ++i)
            dashes[i] = i < m_dashes.size() && m_props.dashStyle == D2D1_DASH_STYLE_CUSTOM ? m_dashes[i] : 0.0f;
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1StrokeStyle}); }
};

// D2D1_CAP_STYLE_FLAT and unknown values take the default branch and get Cairo's butt cap.
cairo_line_cap_t CapOf(D2D1_CAP_STYLE cap)
{
    switch (cap) {
    case D2D1_CAP_STYLE_SQUARE:
        return CAIRO_LINE_CAP_SQUARE;
    case D2D1_CAP_STYLE_ROUND:
    case D2D1_CAP_STYLE_TRIANGLE: // Cairo has no triangle; round stays closest
        return CAIRO_LINE_CAP_ROUND;
    default:
        return CAIRO_LINE_CAP_BUTT;
    }
}

} // namespace

StrokeCore* CoreOf(ID2D1StrokeStyle* style)
{
    // A cross-cast between two bases of the same object, since the COM interface and the core are
    // unrelated types. It gives null for a null pointer and for a style that is not built on
    // StrokeCore, which ApplyStroke then draws with the default settings.
    return dynamic_cast<StrokeCore*>(style);
}

// Expands the dash style into explicit lengths so that ApplyStroke handles presets and custom
// patterns alike. Lengths alternate between dash and gap and count in stroke widths, not in
// drawing units.
ID2D1StrokeStyle* NewStrokeStyle(ID2D1Factory* factory, const D2D1_STROKE_STYLE_PROPERTIES& props, const FLOAT* dashes, UINT32 count)
{
    auto* s = new StrokeStyle(factory);
    s->m_props = props;
    switch (props.dashStyle) {
    case D2D1_DASH_STYLE_DASH:
        s->m_dashes = {2, 2};
        break;
    case D2D1_DASH_STYLE_DOT:
        // A dot is a dash of length 0: its visible shape comes entirely from the dash cap, and
        // with a flat cap nothing shows.
        s->m_dashes = {0, 2};
        break;
    case D2D1_DASH_STYLE_DASH_DOT:
        s->m_dashes = {2, 2, 0, 2};
        break;
    case D2D1_DASH_STYLE_DASH_DOT_DOT:
        s->m_dashes = {2, 2, 0, 2, 0, 2};
        break;
    case D2D1_DASH_STYLE_CUSTOM:
        // Copies the values, so the caller's array may go away afterwards. It must hold at least
        // count entries; a count of 0 leaves the list empty, and the style then strokes as solid.
        s->m_dashes.assign(dashes, dashes + count);
        break;
    default:
        break;
    }
    return s;
}

// Puts width, cap, join, miter limit and dashes on the context for the next stroke. False means
// there is nothing usable to stroke with, and the context may by then be partly changed.
bool ApplyStroke(cairo_t* cr, FLOAT width, ID2D1StrokeStyle* style)
{
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // widths.
    if (!(width > 0) || !std::isfinite(width))
        return false;
    cairo_set_line_width(cr, width);
    StrokeCore* core = style ? CoreOf(style) : nullptr;
    // Every setting is written even for the default style, because a Cairo context keeps the
    // values of the previous stroke. The miter limit 5 is the system's default of 10 in Cairo's
    // measure.
    if (!core) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, 5.0);
        cairo_set_dash(cr, nullptr, 0, 0);
        return true;
    }
    const D2D1_STROKE_STYLE_PROPERTIES& p = core->m_props;
    const bool dashed = p.dashStyle != D2D1_DASH_STYLE_SOLID && !core->m_dashes.empty();
    // Cairo has one cap setting for line ends and dash ends together. A dashed line therefore uses
    // the dash cap throughout and a solid one the start cap; the end cap is not consulted.
    cairo_set_line_cap(cr, CapOf(dashed ? p.dashCap : p.startCap));
    switch (p.lineJoin) {
    case D2D1_LINE_JOIN_BEVEL:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
        break;
    case D2D1_LINE_JOIN_ROUND:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        break;
    default:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        break;
    }
    // The system's limit is miter length over half the width, Cairo's over the width.
    cairo_set_miter_limit(cr, std::max(1.0, static_cast<double>(p.miterLimit) / 2.0));
    if (!dashed) {
        // Clears a dash pattern left on the context by an earlier stroke.
        cairo_set_dash(cr, nullptr, 0, 0);
        return true;
    }
    double dashes[64];
    // The fixed buffer takes 64 entries; a longer pattern is cut to its first 64.
    const size_t n = std::min<size_t>(core->m_dashes.size(), 64);
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        // Stroke widths become user units: the preset {2, 2} at width 3 gives 6 on and 6 off.
        dashes[i] = static_cast<double>(core->m_dashes[i]) * width;
        sum += dashes[i];
    }
    const bool zeroLengthVisible = (dashed ? p.dashCap : p.startCap) != D2D1_CAP_STYLE_FLAT;
    // Cairo puts the context into a lasting error state when all dashes are 0, so an empty or
    // non-finite total must be turned away before cairo_set_dash.
    if (!(sum > 0) || !std::isfinite(sum))
        return false;
    if (!zeroLengthVisible) {
        // Zero-length dashes with flat caps show nothing; Cairo agrees.
    }
    // The offset scales with the width just as the lengths do, which keeps the phase in step with
    // the pattern.
    cairo_set_dash(cr, dashes, static_cast<int>(n), static_cast<double>(p.dashOffset) * width);
    // Cairo rejects a negative length by setting the context's error status. That status sticks,
    // so an error from before this call also yields false here.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

// ---------------------------------------------------------------- brushes

namespace {

// Shared part of the brushes: opacity and transform live in BrushCore, and each subclass adds its
// own Prepare. Null properties give the defaults.
template <class I>
class Brush : public Resource<I>, public BrushCore {
public:
    Brush(ID2D1Factory* factory, const D2D1_BRUSH_PROPERTIES* props) : Resource<I>(factory)
    {
        m_opacity = OpacityOf(props);
        m_transform = TransformOf(props);
    }
    // Stored as given, so GetOpacity returns exactly what was set; the range is enforced by
    // Opacity() when painting.
    void SetOpacity(FLOAT opacity) override { m_opacity = opacity; }
    void SetTransform(const D2D1_MATRIX_3X2_F* transform) override
    {
        // A null transform keeps the present one; it does not reset to identity.
        if (transform)
            m_transform = *transform;
    }
    FLOAT GetOpacity() const override { return m_opacity; }
    void GetTransform(D2D1_MATRIX_3X2_F* transform) const override
    {
        if (transform)
            *transform = m_transform;
    }
    using I::SetTransform;

protected:
    double Opacity() const { return Clamp01(m_opacity); }
};

class SolidBrush : public Brush<ID2D1SolidColorBrush> {
public:
    SolidBrush(ID2D1Factory* factory, const D2D1_COLOR_F& color, const D2D1_BRUSH_PROPERTIES* props) : Brush(factory, props), m_color(color) {}
    void SetColor(const D2D1_COLOR_F* color) override
    {
        if (color)
            m_color = *color;
    }
    D2D1_COLOR_F GetColor() const override { return m_color; }
    using ID2D1SolidColorBrush::SetColor;

    bool Prepare(PAINT& paint, bool swapRB) override
    {
        const double r = Clamp01(m_color.r), g = Clamp01(m_color.g), b = Clamp01(m_color.b);
        // Colour alpha and brush opacity multiply: 0.5 and 0.5 give 0.25. Cairo takes the colour
        // without premultiplication here. With swapRB, pure red comes out as pure blue.
        paint.pattern = cairo_pattern_create_rgba(swapRB ? b : r, g, swapRB ? r : b, Clamp01(m_color.a) * Opacity());
        return true;
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1Brush, &IID_ID2D1SolidColorBrush}); }
    D2D1_COLOR_F m_color;
};

// Holds its own sorted copy of the stops and has no setters, so several brushes can share one
// collection.
class StopCollection : public Resource<ID2D1GradientStopCollection> {
public:
    StopCollection(ID2D1Factory* factory, const D2D1_GRADIENT_STOP* stops, UINT32 count, D2D1_GAMMA gamma, D2D1_EXTEND_MODE extend)
        : Resource(factory), m_stops(stops, stops + count), m_gamma(gamma), m_extend(extend)
    {
        // Stability matters for stops at the same position: red then blue, both at 0.5, make a
        // hard edge, and changing their order would reverse the colours at it.
        std::stable_sort(m_stops.begin(), m_stops.end(),
                         [](const D2D1_GRADIENT_STOP& a, const D2D1_GRADIENT_STOP& b) { return a.position < b.position; });
    }
    UINT32 GetGradientStopCount() const override { return static_cast<UINT32>(m_stops.size()); }
    void GetGradientStops(D2D1_GRADIENT_STOP* stops, UINT32 count) const override
    {
        // Gives the stops in sorted order, which may differ from the order passed in. Entries of
        // the caller's array beyond the last stop stay untouched.
        for (UINT32 i = 0; stops && i < count && i < m_stops.size(); ++i)
            stops[i] = m_stops[i];
    }
    D2D1_GAMMA GetColorInterpolationGamma() const override { return m_gamma; }
    D2D1_EXTEND_MODE GetExtendMode() const override { return m_extend; }

    // Stops onto a Cairo gradient, scaled by the opacity. Gamma 2.2 mixes
    // the sRGB values as they stand, which Cairo does; gamma 1.0 mixes light,
    // so each span gets stops in between computed in linear light.
    void AddTo(cairo_pattern_t* pattern, double opacity, bool swapRB) const
    {
        auto add = [&](double pos, double r, double g, double b, double a) {
            if (swapRB)
                std::swap(r, b);
            cairo_pattern_add_color_stop_rgba(pattern, Clamp01(pos), Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a) * opacity);
        };
        for (size_t i = 0; i < m_stops.size(); ++i) {
            const D2D1_GRADIENT_STOP& s = m_stops[i];
            add(s.position, s.color.r, s.color.g, s.color.b, s.color.a);
            // The in-between stops are for gamma 1.0 alone, and the last stop has no following one
            // to mix with.
            if (m_gamma != D2D1_GAMMA_1_0 || i + 1 >= m_stops.size())
                continue;
            const D2D1_GRADIENT_STOP& t = m_stops[i + 1];
            constexpr int kSteps = 8;
            // Runs from 1 to 7, since both ends of the span are real stops added by the outer
            // loop. Three stops thus become 3 + 2 × 7 = 17.
            for (int k = 1; k < kSteps; ++k) {
                const double f = static_cast<double>(k) / kSteps;
                // Halfway from black to white, the linear value 0.5 converts back to about 0.735,
                // where plain sRGB mixing would give 0.5. Cairo mixes in sRGB between these stops,
                // so the curve is approximated by eight short pieces.
                auto mix = [&](double a, double b) { return ToSrgb(ToLinear(a) * (1 - f) + ToLinear(b) * f); };
                // Alpha is a coverage value without a gamma curve, so it is mixed directly.
                add(s.position + (t.position - s.position) * f, mix(s.color.r, t.color.r), mix(s.color.g, t.color.g), mix(s.color.b, t.color.b),
                    s.color.a * (1 - f) + t.color.a * f);
            }
        }
        cairo_pattern_set_extend(pattern, m_extend == D2D1_EXTEND_MODE_WRAP     ? CAIRO_EXTEND_REPEAT
                                          : m_extend == D2D1_EXTEND_MODE_MIRROR ? CAIRO_EXTEND_REFLECT
                                                                                : CAIRO_EXTEND_PAD);
    }
    bool Empty() const { return m_stops.empty(); }
    // Needs a collection that is not empty; RadialBrush checks Empty() first.
    const D2D1_GRADIENT_STOP& Last() const { return m_stops.back(); }

private:
    // The standard sRGB decoding curve, with its straight part near black; 0.5 becomes about
    // 0.214. Clamping first keeps negative values out of std::pow. ToSrgb is the inverse, and its
    // threshold 0.0031308 is 0.04045 / 12.92.
    static double ToLinear(double v)
    {
        v = Clamp01(v);
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    static double ToSrgb(double v)
    {
        v = Clamp01(v);
        return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    }
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1GradientStopCollection}); }

    std::vector<D2D1_GRADIENT_STOP> m_stops;
    D2D1_GAMMA m_gamma;
    D2D1_EXTEND_MODE m_extend;
};

class LinearBrush : public Brush<ID2D1LinearGradientBrush> {
public:
    LinearBrush(ID2D1Factory* factory, const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& lp, const D2D1_BRUSH_PROPERTIES* props,
                ID2D1GradientStopCollection* stops)
        : Brush(factory, props), m_props(lp), m_stops(stops)
    {
    }
    void SetStartPoint(D2D1_POINT_2F p) override { m_props.startPoint = p; }
    void SetEndPoint(D2D1_POINT_2F p) override { m_props.endPoint = p; }
    D2D1_POINT_2F GetStartPoint() const override { return m_props.startPoint; }
    D2D1_POINT_2F GetEndPoint() const override { return m_props.endPoint; }
    // The reference handed out is the caller's to release; without a collection the result is
    // null.
    void GetGradientStopCollection(ID2D1GradientStopCollection** c) const override
    {
        if (!c)
            return;
        *c = m_stops.Get();
        if (*c)
            (*c)->AddRef();
    }

    bool Prepare(PAINT& paint, bool swapRB) override
    {
        // This cast is unchecked, unlike CoreOf: the collection must be one made by
        // NewStopCollection.
        auto* stops = static_cast<StopCollection*>(m_stops.Get());
        if (!stops || stops->Empty())
            return false;
        const D2D1_POINT_2F a = m_props.startPoint, b = m_props.endPoint;
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            return false;
        // The points stay in brush space, and the transform enters only through the pattern
        // matrix. From (0,0) to (100,0) with a scale of 2, user x = 100 maps back to 50, the
        // middle of the gradient.
        paint.pattern = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
        stops->AddTo(paint.pattern, Opacity(), swapRB);
        return SetPatternMatrix(paint.pattern, m_transform);
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1Brush, &IID_ID2D1LinearGradientBrush}); }
    D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES m_props;
    ComPtr<ID2D1GradientStopCollection> m_stops;
};

class RadialBrush : public Brush<ID2D1RadialGradientBrush> {
public:
    RadialBrush(ID2D1Factory* factory, const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& rp, const D2D1_BRUSH_PROPERTIES* props,
                ID2D1GradientStopCollection* stops)
        : Brush(factory, props), m_props(rp), m_stops(stops)
    {
    }
    void SetCenter(D2D1_POINT_2F p) override { m_props.center = p; }
    void SetGradientOriginOffset(D2D1_POINT_2F p) override { m_props.gradientOriginOffset = p; }
    void SetRadiusX(FLOAT r) override { m_props.radiusX = r; }
    void SetRadiusY(FLOAT r) override { m_props.radiusY = r; }
    D2D1_POINT_2F GetCenter() const override { return m_props.center; }
    D2D1_POINT_2F GetGradientOriginOffset() const override { return m_props.gradientOriginOffset; }
    FLOAT GetRadiusX() const override { return m_props.radiusX; }
    FLOAT GetRadiusY() const override { return m_props.radiusY; }
    void GetGradientStopCollection(ID2D1GradientStopCollection** c) const override
    {
        if (!c)
            return;
        *c = m_stops.Get();
        if (*c)
            (*c)->AddRef();
    }

    // Cairo draws radial gradients between circles only, so the ellipse is built as a circle of
    // radius rx and pressed into shape vertically by the pattern matrix.
    bool Prepare(PAINT& paint, bool swapRB) override
    {
        auto* stops = static_cast<StopCollection*>(m_stops.Get());
        if (!stops || stops->Empty())
            return false;
        const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& p = m_props;
        // The sign of a radius is dropped, so -20 paints like 20.
        const double rx = std::fabs(p.radiusX), ry = std::fabs(p.radiusY);
        if (!std::isfinite(p.center.x) || !std::isfinite(p.center.y) || !std::isfinite(p.gradientOriginOffset.x) ||
            !std::isfinite(p.gradientOriginOffset.y) || !std::isfinite(rx) || !std::isfinite(ry))
            return false;
        // This case also keeps the divisions by rx and ry below away from zero.
        if (!(rx > 0) || !(ry > 0)) {
            // No extent: everything lies past the last stop.
            const D2D1_COLOR_F& c = stops->Last().color;
            paint.pattern = cairo_pattern_create_rgba(Clamp01(swapRB ? c.b : c.r), Clamp01(c.g), Clamp01(swapRB ? c.r : c.b),
                                                      Clamp01(c.a) * Opacity());
            return true;
        }
        // A circle of radius rx in a space squeezed to the ellipse.
        const double cx = p.center.x, cy = p.center.y;
        // The origin's vertical offset is stretched by rx / ry beforehand because the squeeze will
        // shrink it again. With centre y 50, rx 40, ry 20 and offset 10, fy is 70.
        const double fx = cx + p.gradientOriginOffset.x, fy = cy + (p.gradientOriginOffset.y) * rx / ry;
        // The inner circle has radius 0, so position 0 lies at the gradient origin and position 1
        // on the outer circle.
        paint.pattern = cairo_pattern_create_radial(fx, fy, 0, cx, cy, rx);
        stops->AddTo(paint.pattern, Opacity(), swapRB);
        cairo_matrix_t squeeze;
        // Scales y by ry / rx while holding the line y = cy in place. In the example above, y
        // becomes y × 0.5 + 25: 70 goes to 60, the intended offset of 10, and the circle's edge at
        // 90 goes to 70, which is cy + ry.
        cairo_matrix_init(&squeeze, 1, 0, 0, ry / rx, 0, cy - cy * ry / rx);
        return SetPatternMatrix(paint.pattern, m_transform, &squeeze);
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1Brush, &IID_ID2D1RadialGradientBrush}); }
    D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES m_props;
    ComPtr<ID2D1GradientStopCollection> m_stops;
};

class BitmapBrush : public Brush<ID2D1BitmapBrush> {
public:
    BitmapBrush(ID2D1Factory* factory, ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES* bp, const D2D1_BRUSH_PROPERTIES* props)
        : Brush(factory, props), m_bitmap(bitmap)
    {
        // Without properties the defaults at m_props stay: clamp on both axes and linear
        // filtering.
        if (bp)
            m_props = *bp;
    }
    void SetExtendModeX(D2D1_EXTEND_MODE m) override { m_props.extendModeX = m; }
    void SetExtendModeY(D2D1_EXTEND_MODE m) override { m_props.extendModeY = m; }
    void SetInterpolationMode(D2D1_BITMAP_INTERPOLATION_MODE m) override { m_props.interpolationMode = m; }
    // Null is accepted and leaves the brush without a bitmap, for which Prepare returns false.
    void SetBitmap(ID2D1Bitmap* bitmap) override { m_bitmap.Reset(bitmap); }
    D2D1_EXTEND_MODE GetExtendModeX() const override { return m_props.extendModeX; }
    D2D1_EXTEND_MODE GetExtendModeY() const override { return m_props.extendModeY; }
    D2D1_BITMAP_INTERPOLATION_MODE GetInterpolationMode() const override { return m_props.interpolationMode; }
    void GetBitmap(ID2D1Bitmap** bitmap) const override
    {
        if (!bitmap)
            return;
        *bitmap = m_bitmap.Get();
        if (*bitmap)
            (*bitmap)->AddRef();
    }

    bool Prepare(PAINT& paint, bool swapRB) override
    {
        BitmapCore* core = m_bitmap ? CoreOf(m_bitmap.Get()) : nullptr;
        if (!core || !core->m_surface)
            return false;
        // The faulty-hardware switch has no per-colour hook here: it spoils
        // solid and gradient brushes, enough for the self-test to notice.
        (void)swapRB;
        // The pattern takes its own reference to the surface and does not copy the pixels.
        paint.pattern = cairo_pattern_create_for_surface(core->m_surface);
        // One Cairo extend mode for both axes: wrap or mirror wins over clamp.
        const D2D1_EXTEND_MODE x = m_props.extendModeX, y = m_props.extendModeY;
        // The x mode decides unless it is clamp: mirror in x with wrap in y mirrors both axes, and
        // clamp in x with wrap in y repeats both.
        const D2D1_EXTEND_MODE mode = x != D2D1_EXTEND_MODE_CLAMP ? x : y;
        // Has to be set even for clamp, since Cairo's default for surface patterns is transparency
        // outside the image.
        cairo_pattern_set_extend(paint.pattern, mode == D2D1_EXTEND_MODE_WRAP     ? CAIRO_EXTEND_REPEAT
                                                : mode == D2D1_EXTEND_MODE_MIRROR ? CAIRO_EXTEND_REFLECT
                                                                                  : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(paint.pattern, m_props.interpolationMode == D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR ? CAIRO_FILTER_NEAREST
                                                                                                                           : CAIRO_FILTER_BILINEAR);
        // A surface pattern has no alpha setting of its own, so the opacity travels beside it in
        // the paint.
        paint.groupAlpha = Opacity();
        // Pixels to device-independent pixels.
        cairo_matrix_t dips;
        // At 192 dpi the scale is 0.5, and 200 pixels cover 100 units. The Bitmap constructor
        // keeps both dpi values above zero, so the division holds.
        cairo_matrix_init_scale(&dips, 96.0 / core->m_dpiX, 96.0 / core->m_dpiY);
        return SetPatternMatrix(paint.pattern, m_transform, &dips);
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1Brush, &IID_ID2D1BitmapBrush}); }
    ComPtr<ID2D1Bitmap> m_bitmap;
    D2D1_BITMAP_BRUSH_PROPERTIES m_props{D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE_CLAMP, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR};
};

// ---------------------------------------------------------------- bitmaps and layers

class Bitmap : public Resource<ID2D1Bitmap>, public BitmapCore {
public:
    // Takes over one reference to the surface, which the destructor gives back. The surface must
    // be an image surface with four bytes per pixel, because the size queries and copy methods
    // work on it directly.
    Bitmap(ID2D1Factory* factory, cairo_surface_t* surface, const D2D1_PIXEL_FORMAT& format, FLOAT dpiX, FLOAT dpiY) : Resource(factory)
    {
        m_surface = surface;
        m_format = format;
        // Zero, negative and NaN all fall back to 96, as dpi is used as a divisor later.
        m_dpiX = dpiX > 0 ? dpiX : 96.0f;
        m_dpiY = dpiY > 0 ? dpiY : 96.0f;
    }
    ~Bitmap() override
    {
        if (m_surface)
            cairo_surface_destroy(m_surface);
    }
    D2D1_SIZE_F GetSize() const override
    {
        const D2D1_SIZE_U s = GetPixelSize();
        // The size in device-independent units: 300 pixels at 144 dpi are 200.
        return D2D1_SIZE_F{s.width * 96.0f / m_dpiX, s.height * 96.0f / m_dpiY};
    }
    D2D1_SIZE_U GetPixelSize() const override
    {
        return D2D1_SIZE_U{static_cast<UINT32>(cairo_image_surface_get_width(m_surface)),
                           static_cast<UINT32>(cairo_image_surface_get_height(m_surface))};
    }
    D2D1_PIXEL_FORMAT GetPixelFormat() const override { return m_format; }
    void GetDpi(FLOAT* dpiX, FLOAT* dpiY) const override
    {
        if (dpiX)
            *dpiX = m_dpiX;
        if (dpiY)
            *dpiY = m_dpiY;
    }
    // Copies pixels one to one, with no scaling and no regard to dpi. A null rectangle means the
    // whole source, a null point the top left corner; whatever does not fit is refused, not
    // clipped.
    HRESULT CopyFromBitmap(const D2D1_POINT_2U* destPoint, ID2D1Bitmap* bitmap, const D2D1_RECT_U* srcRect) override
    {
        BitmapCore* src = bitmap ? CoreOf(bitmap) : nullptr;
        if (!src || !src->m_surface)
            return E_INVALIDARG;
        const int sw = cairo_image_surface_get_width(src->m_surface), sh = cairo_image_surface_get_height(src->m_surface);
        const D2D1_RECT_U r = srcRect ? *srcRect : D2D1_RECT_U{0, 0, static_cast<UINT32>(sw), static_cast<UINT32>(sh)};
        const D2D1_POINT_2U d = destPoint ? *destPoint : D2D1_POINT_2U{0, 0};
        // The order of the edges is tested first because the unsigned subtractions below would
        // wrap for a reversed rectangle. An empty one passes and copies nothing.
        if (r.right < r.left || r.bottom < r.top || r.right > static_cast<UINT32>(sw) || r.bottom > static_cast<UINT32>(sh))
            return E_INVALIDARG;
        const D2D1_SIZE_U me = GetPixelSize();
        const UINT64 w = r.right - r.left, h = r.bottom - r.top;
        // The sums are made in 64 bits: d.x = 4294967295 with a width of 2 would wrap to 1 in 32
        // bits and appear to fit.
        if (d.x + w > me.width || d.y + h > me.height)
            return E_INVALIDARG;
        // Cairo must finish pending drawing on both surfaces before their memory is touched
        // directly; cairo_surface_mark_dirty afterwards tells it that the pixels have changed.
        cairo_surface_flush(src->m_surface);
        cairo_surface_flush(m_surface);
        const unsigned char* from = cairo_image_surface_get_data(src->m_surface);
        unsigned char* to = cairo_image_surface_get_data(m_surface);
        const int fs = cairo_image_surface_get_stride(src->m_surface), ts = cairo_image_surface_get_stride(m_surface);
        // Each surface uses its own stride, since row lengths can differ. A pixel is four bytes,
        // so d.x = 3 starts 12 bytes into the row.
        for (UINT64 y = 0; y < h; ++y)
            std::memmove(to + (d.y + y) * ts + d.x * 4, from + (r.top + y) * fs + r.left * 4, w * 4);
        cairo_surface_mark_dirty(m_surface);
        return S_OK;
    }
    // srcData points at the pixel for the rectangle's top left corner, not at the origin of a
    // whole image, and pitch is the distance in bytes between its rows.
    HRESULT CopyFromMemory(const D2D1_RECT_U* dstRect, const void* srcData, UINT32 pitch) override
    {
        if (!srcData)
            return E_INVALIDARG;
        const D2D1_SIZE_U me = GetPixelSize();
        const D2D1_RECT_U r = dstRect ? *dstRect : D2D1_RECT_U{0, 0, me.width, me.height};
        // The pitch must cover a full row, so 10 pixels need at least 40 bytes. It is tested last,
        // when the width is known to lie within the bitmap.
        if (r.right < r.left || r.bottom < r.top || r.right > me.width || r.bottom > me.height || pitch < (r.right - r.left) * 4)
            return E_INVALIDARG;
        cairo_surface_flush(m_surface);
        unsigned char* to = cairo_image_surface_get_data(m_surface);
        const int ts = cairo_image_surface_get_stride(m_surface);
        const auto* from = static_cast<const unsigned char*>(srcData);
        const bool opaque = m_format.alphaMode == D2D1_ALPHA_MODE_IGNORE;
        for (UINT32 y = r.top; y < r.bottom; ++y) {
            std::uint32_t* row = reinterpret_cast<std::uint32_t*>(to + static_cast<size_t>(y) * ts) + r.left;
            // Source rows count from the rectangle's top: with r.top = 10, bitmap row 12 reads
            // source row 2.
            std::memcpy(row, from + static_cast<size_t>(y - r.top) * pitch, (r.right - r.left) * 4);
            // With ignored alpha the source's fourth byte can hold anything, but the ARGB32
            // surface would blend with it. Forcing the top byte turns 0x00123456 into 0xFF123456.
            if (opaque)
                for (UINT32 x = 0; x < r.right - r.left; ++x)
                    row[x] |= 0xFF000000u;
        }
        cairo_surface_mark_dirty(m_surface);
        return S_OK;
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1Bitmap}); }
};

// Carries a size and no pixel storage.
class Layer : public Resource<ID2D1Layer> {
public:
    Layer(ID2D1Factory* factory, D2D1_SIZE_F size) : Resource(factory), m_size(size) {}
    D2D1_SIZE_F GetSize() const override { return m_size; }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1Layer}); }
    D2D1_SIZE_F m_size;
};

} // namespace

BrushCore* CoreOf(ID2D1Brush* brush)
{
    return dynamic_cast<BrushCore*>(brush);
}

BitmapCore* CoreOf(ID2D1Bitmap* bitmap)
{
    return dynamic_cast<BitmapCore*>(bitmap);
}

// Takes 64-bit values so that the product cannot wrap: 65536 × 65536 would be 0 in 32 bits. Both
// sides are bounded before they are multiplied.
bool SizeAllowed(UINT64 cx, UINT64 cy)
{
    return cx > 0 && cy > 0 && cx <= kMaxBitmapSide && cy <= kMaxBitmapSide && cx * cy <= kMaxBitmapPixels;
}

// Null means the size was refused or Cairo could not create the surface. A new image surface
// starts out fully transparent.
ID2D1Bitmap* NewBitmap(ID2D1Factory* factory, UINT32 cx, UINT32 cy, const D2D1_PIXEL_FORMAT& format, FLOAT dpiX, FLOAT dpiY)
{
    if (!SizeAllowed(cx, cy))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(cx), static_cast<int>(cy));
    // Cairo reports failure through an error surface rather than a null pointer, so the status has
    // to be asked.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return new Bitmap(factory, s, format, dpiX, dpiY);
}

ID2D1Bitmap* NewBitmapOver(ID2D1Factory* factory, cairo_surface_t* surface, const D2D1_PIXEL_FORMAT& format, FLOAT dpiX, FLOAT dpiY)
{
    // The extra reference balances the one the Bitmap destructor drops, so the caller keeps its
    // own. Both sides work on the same pixels.
    return new Bitmap(factory, cairo_surface_reference(surface), format, dpiX, dpiY);
}

ID2D1SolidColorBrush* NewSolidBrush(ID2D1Factory* factory, const D2D1_COLOR_F& color, const D2D1_BRUSH_PROPERTIES* props)
{
    return new SolidBrush(factory, color, props);
}

ID2D1GradientStopCollection* NewStopCollection(ID2D1Factory* factory, const D2D1_GRADIENT_STOP* stops, UINT32 count, D2D1_GAMMA gamma,
                                               D2D1_EXTEND_MODE extend)
{
    // The stops are copied, so the array needs to last only for this call; it must hold count
    // entries.
    return new StopCollection(factory, stops, count, gamma, extend);
}

ID2D1LinearGradientBrush* NewLinearBrush(ID2D1Factory* factory, const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& lp,
                                         const D2D1_BRUSH_PROPERTIES* props, ID2D1GradientStopCollection* stops)
{
    // A null or empty collection is accepted here and shows up later as a false from Prepare.
    return new LinearBrush(factory, lp, props, stops);
}

ID2D1RadialGradientBrush* NewRadialBrush(ID2D1Factory* factory, const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES& rp,
                                         const D2D1_BRUSH_PROPERTIES* props, ID2D1GradientStopCollection* stops)
{
    return new RadialBrush(factory, rp, props, stops);
}

ID2D1BitmapBrush* NewBitmapBrush(ID2D1Factory* factory, ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES* bp,
                                 const D2D1_BRUSH_PROPERTIES* props)
{
    return new BitmapBrush(factory, bitmap, bp, props);
}

ID2D1Layer* NewLayer(ID2D1Factory* factory, D2D1_SIZE_F size)
{
    return new Layer(factory, size);
}

} // namespace d2d
