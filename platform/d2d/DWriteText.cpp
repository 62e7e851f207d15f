// DirectWrite on Pango: formats keep settings, layouts lay the text out with
// the drawing layer's font set. Lines are placed here (alignment without
// wrapping, uniform line spacing), so measuring and drawing agree.
#include "D2DInternal.h"

#include "GdiFont.h"
#include "Utf16.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <string>
#include <unordered_map>

namespace d2d {

namespace {

// Evaluates to 0x8007007A, as 122 is 0x7A. It serves the name getters and GetLineMetrics, and is
// undefined again at the end so it does not reach other code.
#define E_NOT_SUFFICIENT_BUFFER_HR HRESULT_FROM_WIN32(122) // ERROR_INSUFFICIENT_BUFFER

// One context for measuring and drawing: unhinted metrics, so a layout
// measures the same whatever transform it is drawn under.
PangoContext* Context()
{
    // Built once on first use, with initialisation guarded by the language, and kept for the life
    // of the process. Each TextLayout creates its PangoLayout from this one context, so changing
    // an option here changes measuring and drawing together.
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(GdiPangoFontMap());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        // Pango keeps its own copy of the options, which is why they can be destroyed right after.
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        // At 96 dots per inch a Pango pixel is one device-independent pixel. The sizes set by
        // Describe are absolute and do not depend on this, but sizes in points would.
        pango_cairo_context_set_resolution(c, 96);
        return c;
    }();
    return context;
}

// Copies a name with its terminating null. The size must be larger than the length: "Arial" has 5
// characters and needs room for 6. If the buffer is too small nothing is truncated into it; it
// gets an empty string, when it has room for one, and hr reports the failure.
void CopyName(const std::wstring& name, WCHAR* out, UINT32 size, HRESULT& hr)
{
    if (!out || size <= name.size()) {
        hr = E_NOT_SUFFICIENT_BUFFER_HR;
        if (out && size)
            out[0] = 0;
        return;
    }
    std::copy(name.begin(), name.end(), out);
    out[name.size()] = 0;
    hr = S_OK;
}

// Carries only a size. The drawn ellipsis comes from Pango's own ellipsizing, so a layout needs to
// know that a sign was given, not what it looks like.
class EllipsisSign : public ComObject<IDWriteInlineObject> {
public:
    // Both callers pass the font size for width and height, which makes the sign a square of one
    // em.
    explicit EllipsisSign(FLOAT width, FLOAT height) : m_width(width), m_height(height) {}
    HRESULT GetMetrics(DWRITE_INLINE_OBJECT_METRICS* metrics) override
    {
        if (!metrics)
            return E_POINTER;
        *metrics = DWRITE_INLINE_OBJECT_METRICS{m_width, m_height, m_height * 0.8f, FALSE};
        return S_OK;
    }

private:
    bool Answers(REFIID iid) const override { return iid == IID_IDWriteInlineObject; }
    FLOAT m_width;
    FLOAT m_height;
};

// The format interface over a TextFormatCore; I is IDWriteTextFormat or
// IDWriteTextLayout.
template <class I>
class FormatImpl : public ComObject<I>, public TextFormatCore {
public:
    // Each setter below follows the same order: check, store, then call Changed. A value stored
    // without Changed would leave a layout showing its old lines.
    HRESULT SetTextAlignment(DWRITE_TEXT_ALIGNMENT a) override
    {
        if (a > DWRITE_TEXT_ALIGNMENT_JUSTIFIED)
            return E_INVALIDARG;
        m_align = a;
        Changed();
        return S_OK;
    }
    HRESULT SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT a) override
    {
        if (a > DWRITE_PARAGRAPH_ALIGNMENT_CENTER)
            return E_INVALIDARG;
        m_paragraph = a;
        Changed();
        return S_OK;
    }
    HRESULT SetWordWrapping(DWRITE_WORD_WRAPPING w) override
    {
        if (w > DWRITE_WORD_WRAPPING_NO_WRAP)
            return E_INVALIDARG;
        m_wrap = w;
        Changed();
        return S_OK;
    }
    HRESULT SetReadingDirection(DWRITE_READING_DIRECTION d) override
    {
        if (d > DWRITE_READING_DIRECTION_RIGHT_TO_LEFT)
            return E_INVALIDARG;
        m_reading = d;
        Changed();
        return S_OK;
    }
    // There is one permitted direction, so nothing is stored and no layout has to be rebuilt.
    HRESULT SetFlowDirection(DWRITE_FLOW_DIRECTION d) override { return d == DWRITE_FLOW_DIRECTION_TOP_TO_BOTTOM ? S_OK : E_INVALIDARG; }
    HRESULT SetIncrementalTabStop(FLOAT t) override
    {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values. The other float checks in these classes use the same form.
        if (!(t > 0))
            return E_INVALIDARG;
        m_tabStop = t;
        Changed();
        return S_OK;
    }
    HRESULT SetTrimming(const DWRITE_TRIMMING* t, IDWriteInlineObject* sign) override
    {
        if (!t || t->granularity > DWRITE_TRIMMING_GRANULARITY_WORD)
            return E_INVALIDARG;
        m_trimming = *t;
        // Only the presence of a sign is kept. No reference to the caller's object is taken, so it
        // may be released at once.
        m_trimSign = sign != nullptr;
        Changed();
        return S_OK;
    }
    HRESULT SetLineSpacing(DWRITE_LINE_SPACING_METHOD method, FLOAT spacing, FLOAT baseline) override
    {
        // The spacing and the baseline are multiplied and added for each line in Place, so
        // infinite values are kept out here. A negative baseline is allowed.
        if (method > DWRITE_LINE_SPACING_METHOD_UNIFORM || !(spacing >= 0) || !std::isfinite(spacing) || !std::isfinite(baseline))
            return E_INVALIDARG;
        m_spacingMethod = method;
        m_spacing = spacing;
        m_baseline = baseline;
        Changed();
        return S_OK;
    }
    DWRITE_TEXT_ALIGNMENT GetTextAlignment() override { return m_align; }
    DWRITE_PARAGRAPH_ALIGNMENT GetParagraphAlignment() override { return m_paragraph; }
    DWRITE_WORD_WRAPPING GetWordWrapping() override { return m_wrap; }
    DWRITE_READING_DIRECTION GetReadingDirection() override { return m_reading; }
    DWRITE_FLOW_DIRECTION GetFlowDirection() override { return DWRITE_FLOW_DIRECTION_TOP_TO_BOTTOM; }
    // Without a stop of its own the format reports four times the font size, 48 for a size of 12.
    FLOAT GetIncrementalTabStop() override { return m_tabStop > 0 ? m_tabStop : m_size * 4; }
    HRESULT GetTrimming(DWRITE_TRIMMING* t, IDWriteInlineObject** sign) override
    {
        // Both outputs are required. The sign is created anew on each call and its reference
        // belongs to the caller; without a sign the pointer is set to null and the call still
        // succeeds.
        if (!t || !sign)
            return E_POINTER;
        *t = m_trimming;
        *sign = m_trimSign ? new EllipsisSign(m_size, m_size) : nullptr;
        return S_OK;
    }
    HRESULT GetLineSpacing(DWRITE_LINE_SPACING_METHOD* method, FLOAT* spacing, FLOAT* baseline) override
    {
        if (!method || !spacing || !baseline)
            return E_POINTER;
        *method = m_spacingMethod;
        *spacing = m_spacing;
        *baseline = m_baseline;
        return S_OK;
    }
    HRESULT GetFontCollection(IDWriteFontCollection** c) override
    {
        if (!c)
            return E_POINTER;
        *c = nullptr;
        return S_OK;
    }
    UINT32 GetFontFamilyNameLength() override { return static_cast<UINT32>(m_family.size()); }
    HRESULT GetFontFamilyName(WCHAR* name, UINT32 size) override
    {
        HRESULT hr;
        CopyName(m_family, name, size, hr);
        return hr;
    }
    DWRITE_FONT_WEIGHT GetFontWeight() override { return m_weight; }
    DWRITE_FONT_STYLE GetFontStyle() override { return m_style; }
    DWRITE_FONT_STRETCH GetFontStretch() override { return m_stretch; }
    FLOAT GetFontSize() override { return m_size; }
    UINT32 GetLocaleNameLength() override { return static_cast<UINT32>(m_locale.size()); }
    HRESULT GetLocaleName(WCHAR* name, UINT32 size) override
    {
        HRESULT hr;
        CopyName(m_locale, name, size, hr);
        return hr;
    }

protected:
    // Called after each stored setting. A plain format has nothing derived from its settings and
    // leaves this empty; TextLayout overrides it to drop its Pango layout and placed lines.
    virtual void Changed() {}
};

// A format holds settings and does no text work of its own. Layouts copy the TextFormatCore part
// out of it.
class TextFormat : public FormatImpl<IDWriteTextFormat> {
private:
    bool Answers(REFIID iid) const override { return iid == IID_IDWriteTextFormat; }
};

// Translates the format's font settings into a new Pango description, which the caller must free.
// The face name goes through GdiMapFaceName so that this text picks the same font as text drawn by
// the GDI side.
PangoFontDescription* Describe(const TextFormatCore& f)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, GdiMapFaceName(f.m_family).c_str());
    // CreateTextFormat admits weights from 1, below the range used here, so a weight of 50 becomes
    // 100.
    pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(static_cast<int>(f.m_weight), 100, 1000)));
    pango_font_description_set_style(d, f.m_style == DWRITE_FONT_STYLE_ITALIC    ? PANGO_STYLE_ITALIC
                                        : f.m_style == DWRITE_FONT_STYLE_OBLIQUE ? PANGO_STYLE_OBLIQUE
                                                                                 : PANGO_STYLE_NORMAL);
    // Shifts 1..9 down to Pango's 0..8: NORMAL, 5, becomes 4, and UNDEFINED is given the same 4.
    const int stretch = f.m_stretch == DWRITE_FONT_STRETCH_UNDEFINED ? 4 : std::clamp(static_cast<int>(f.m_stretch) - 1, 0, 8);
    pango_font_description_set_stretch(d, static_cast<PangoStretch>(stretch));
    // An absolute size is in pixels times PANGO_SCALE (1024), so 12 becomes 12288. The clamp keeps
    // extreme sizes within what Pango's integer units can carry.
    pango_font_description_set_absolute_size(d, std::clamp(static_cast<double>(f.m_size), 0.01, 10000.0) * PANGO_SCALE);
    return d;
}

// Holds the text, a copy of the format and the ranges, and derives the rest on demand in two
// steps: Layout builds the PangoLayout, Place turns its lines into positions and metrics. Queries,
// Render and InkBox all read the result of Place. Changed throws both steps away. The Pango work
// and the derived state are guarded by GdiTextLock, which the public methods take before calling
// Layout or Place.
class TextLayout : public FormatImpl<IDWriteTextLayout>, public TextLayoutCore {
public:
    TextLayout(const WCHAR* text, UINT32 length, const TextFormatCore& format, FLOAT maxWidth, FLOAT maxHeight)
        : m_text(text, text + length), m_maxWidth(maxWidth), m_maxHeight(maxHeight)
    {
        // Copies just the settings part of the format. Later changes to that format do not reach
        // this layout, and setters on the layout do not reach the format.
        static_cast<TextFormatCore&>(*this) = format;
        // Character offsets to UTF-8 byte offsets, for attributes and metrics.
        m_utf8.reserve(length);
        m_offsets.reserve(length + 1);
        // Converts one unit at a time so that each index in m_text has exactly one start offset in
        // m_utf8. For "a", "é", "€" the offsets are 0, 1, 3 and a final 6, which the push after
        // the loop adds as the end of the text.
        for (UINT32 i = 0; i < length; ++i) {
            m_offsets.push_back(static_cast<int>(m_utf8.size()));
            wchar_t c = text[i];
            // Nulls, surrogates and values beyond Unicode have no usable UTF-8 form here. Each is
            // replaced by one U+FFFD, so indices still match and Pango receives valid text.
            if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
                c = 0xFFFD;
            m_utf8 += PlatformWideToUtf8(std::wstring(1, c));
        }
        m_offsets.push_back(static_cast<int>(m_utf8.size()));
    }
    ~TextLayout() override
    {
        // The last reference can be dropped while the lock is already held, as when
        // SharedTextLayout lets its older layouts go. This relies on the mutex being recursive.
        std::lock_guard<std::recursive_mutex> g(GdiTextLock());
        if (m_layout)
            g_object_unref(m_layout);
    }

    HRESULT SetMaxWidth(FLOAT w) override
    {
        // Zero is allowed and turns wrapping off through Wraps. Infinity is allowed as well and
        // means no limit.
        if (!(w >= 0))
            return E_INVALIDARG;
        m_maxWidth = w;
        Changed();
        return S_OK;
    }
    HRESULT SetMaxHeight(FLOAT h) override
    {
        if (!(h >= 0))
            return E_INVALIDARG;
        m_maxHeight = h;
        Changed();
        return S_OK;
    }
    // The weight is stored as given and clamped to 100..1000 only when Layout builds the
    // attribute.
    HRESULT SetFontWeight(DWRITE_FONT_WEIGHT w, DWRITE_TEXT_RANGE r) override { return AddRange(m_weights, r, static_cast<int>(w)); }
    HRESULT SetFontStyle(DWRITE_FONT_STYLE s, DWRITE_TEXT_RANGE r) override { return AddRange(m_styles, r, static_cast<int>(s)); }
    HRESULT SetFontSize(FLOAT size, DWRITE_TEXT_RANGE r) override
    {
        if (!(size > 0))
            return E_INVALIDARG;
        // Ranges hold an int, so the size is kept in Pango units: 12.5 is stored as 12800. Layout
        // passes it on without scaling it again.
        return AddRange(m_sizes, r, static_cast<int>(size * PANGO_SCALE));
    }
    HRESULT SetUnderline(BOOL on, DWRITE_TEXT_RANGE r) override { return AddRange(m_underline, r, on ? 1 : 0); }
    HRESULT SetStrikethrough(BOOL on, DWRITE_TEXT_RANGE r) override { return AddRange(m_strike, r, on ? 1 : 0); }
    FLOAT GetMaxWidth() override { return m_maxWidth; }
    FLOAT GetMaxHeight() override { return m_maxHeight; }
    HRESULT GetUnderline(UINT32 pos, BOOL* on, DWRITE_TEXT_RANGE* range) override { return GetRange(m_underline, pos, on, range); }
    HRESULT GetStrikethrough(UINT32 pos, BOOL* on, DWRITE_TEXT_RANGE* range) override { return GetRange(m_strike, pos, on, range); }

    HRESULT GetLineMetrics(DWRITE_LINE_METRICS* metrics, UINT32 maxCount, UINT32* actual) override
    {
        if (!actual)
            return E_POINTER;
        // The lock is held until the copying is done, because p refers to m_place and a setter on
        // another thread could cause it to be rebuilt.
        std::lock_guard<std::recursive_mutex> g(GdiTextLock());
        const PLACED& p = Place();
        *actual = static_cast<UINT32>(p.lines.size());
        if (!metrics || maxCount < p.lines.size())
            return E_NOT_SUFFICIENT_BUFFER_HR;
        for (size_t i = 0; i < p.lines.size(); ++i)
            metrics[i] = p.lines[i].metrics;
        return S_OK;
    }
    HRESULT GetMetrics(DWRITE_TEXT_METRICS* m) override
    {
        if (!m)
            return E_POINTER;
        std::lock_guard<std::recursive_mutex> g(GdiTextLock());
        *m = Place().metrics;
        return S_OK;
    }
    HRESULT DetermineMinWidth(FLOAT* minWidth) override
    {
        if (!minWidth)
            return E_POINTER;
        std::lock_guard<std::recursive_mutex> g(GdiTextLock());
        // Works on a copy, since the changes below would otherwise spoil the cached layout that
        // m_place points into.
        PangoLayout* l = pango_layout_copy(Layout());
        pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_NONE);
        pango_layout_set_wrap(l, PANGO_WRAP_WORD);
        // One Pango unit, 1/1024 pixel, is narrower than any word, so a break falls at each word
        // boundary. The logical width left over is that of the widest word. Ellipsizing was
        // switched off first, as it would cut the text instead of breaking it.
        pango_layout_set_width(l, 1);
        PangoRectangle logical{};
        pango_layout_get_extents(l, nullptr, &logical);
        g_object_unref(l);
        *minWidth = static_cast<FLOAT>(logical.width) / PANGO_SCALE;
        return S_OK;
    }

    // Draws the placed lines with the layout's origin at x, y. Positions come from Place and not
    // from Pango's own layout drawing, which knows nothing of uniform spacing or the shifts for
    // alignment.
    void Render(cairo_t* cr, double x, double y, const PAINT& paint, bool clip) override
    {
        std::lock_guard<std::recursive_mutex> g(GdiTextLock());
        const PLACED& p = Place();
        cairo_save(cr);
        if (clip) {
            // A path left by earlier drawing would otherwise become part of the clip region. The
            // save and restore around the method confine the clip to this text.
            cairo_new_path(cr);
            cairo_rectangle(cr, x, y, m_maxWidth, m_maxHeight);
            cairo_clip(cr);
        }
        // Below full opacity the text is first drawn to a group and then blended once. Applying
        // the alpha to each line separately would show where glyphs or underlines overlap.
        const bool group = paint.groupAlpha < 1;
        if (group)
            cairo_push_group(cr);
        // Must come after the group is pushed: the group has its own saved graphics state, and the
        // source set here goes away with it when the group is popped.
        cairo_set_source(cr, paint.pattern);
        for (const LINE& line : p.lines) {
            // Pango draws a line from the current point, taken as the left end of its baseline.
            cairo_move_to(cr, x + line.x, y + line.baseline);
            pango_cairo_show_layout_line(cr, line.line);
        }
        if (group) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, paint.groupAlpha);
        }
        cairo_restore(cr);
    }

    // Gives the box around the visible marks of all lines, which can reach beyond the logical box.
    // It returns false and leaves the four outputs untouched when no line has ink, for example
    // when the text is all spaces.
    bool InkBox(double x, double y, double& left, double& top, double& right, double& bottom) override
    {
        std::lock_guard<std::recursive_mutex> g(GdiTextLock());
        const PLACED& p = Place();
        bool any = false;
        for (const LINE& line : p.lines) {
            if (line.ink.width <= 0 || line.ink.height <= 0)
                continue;
            // Ink is measured from the line's origin on the baseline, and its y is usually
            // negative. With the baseline at 20 and ink.y at -10240, the top is 10 below the
            // layout's origin.
            const double l = x + line.x + static_cast<double>(line.ink.x) / PANGO_SCALE;
            const double t = y + line.baseline + static_cast<double>(line.ink.y) / PANGO_SCALE;
            const double r = l + static_cast<double>(line.ink.width) / PANGO_SCALE;
            const double b = t + static_cast<double>(line.ink.height) / PANGO_SCALE;
            left = any ? std::min(left, l) : l;
            top = any ? std::min(top, t) : t;
            right = any ? std::max(right, r) : r;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
        return any;
    }

private:
    struct LINE {
        // Borrowed from m_layout, not owned. It is valid until that layout is released, which is
        // why Changed clears m_placed together with m_layout.
        PangoLayoutLine* line = nullptr;
        double x = 0;        // left of the line in layout space
        double baseline = 0; // baseline in layout space
        PangoRectangle ink{}; // from the line's origin, Pango units
        DWRITE_LINE_METRICS metrics{};
    };
    struct PLACED {
        std::vector<LINE> lines;
        DWRITE_TEXT_METRICS metrics{};
    };
    // Start and length count characters, already cut to the text by AddRange. The meaning of value
    // depends on the list: a flag, a weight, a style, or a size in Pango units.
    struct RANGE {
        UINT32 start;
        UINT32 length;
        int value;
    };

    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_IDWriteTextFormat, &IID_IDWriteTextLayout}); }

    // Old entries stay in m_place, but their line pointers are dead once the layout is released.
    // With m_placed false, Place builds new ones before anyone reads them.
    void Changed() override
    {
        std::lock_guard<std::recursive_mutex> g(GdiTextLock());
        if (m_layout)
            g_object_unref(m_layout);
        m_layout = nullptr;
        m_placed = false;
    }

    // Appends a range and does not merge it with earlier ones. A start beyond the text is accepted
    // and ignored. For 10 characters, start 8 and length 100 store a length of 2, so start +
    // length cannot overflow later on.
    HRESULT AddRange(std::vector<RANGE>& ranges, DWRITE_TEXT_RANGE r, int value)
    {
        if (r.startPosition > m_text.size())
            return S_OK;
        const UINT32 len = std::min<UINT32>(r.length, static_cast<UINT32>(m_text.size()) - r.startPosition);
        ranges.push_back(RANGE{r.startPosition, len, value});
        Changed();
        return S_OK;
    }
    HRESULT GetRange(const std::vector<RANGE>& ranges, UINT32 pos, BOOL* on, DWRITE_TEXT_RANGE* range)
    {
        if (!on)
            return E_POINTER;
        *on = FALSE;
        DWRITE_TEXT_RANGE found{0, static_cast<UINT32>(m_text.size())};
        // Runs through the whole list so that the range added last wins. The range handed back is
        // the one that was set, after cutting, even if a later one overlaps part of it.
        for (const RANGE& r : ranges)
            if (pos >= r.start && pos < r.start + r.length) {
                *on = r.value != 0;
                found = DWRITE_TEXT_RANGE{r.start, r.length};
            }
        if (range)
            *range = found;
        return S_OK;
    }

    // Indices past the end give the total byte length, the last entry of m_offsets, which is there
    // even for empty text.
    int ByteOf(UINT32 index) const { return m_offsets[std::min<size_t>(index, m_offsets.size() - 1)]; }
    UINT32 IndexOf(int byte) const
    {
        // The offsets rise strictly, so a binary search works. A byte at the start of a character
        // gives that character; one inside it gives the next. With offsets 0, 1, 3, 6, byte 3
        // gives index 2.
        return static_cast<UINT32>(std::lower_bound(m_offsets.begin(), m_offsets.end(), byte) - m_offsets.begin());
    }

    // Place asks the same question again later, so both steps agree on who aligns the text.
    bool Wraps() const { return m_wrap == DWRITE_WORD_WRAPPING_WRAP && PangoWidth() > 0; }
    // The layout width in Pango units, or -1 when it is too large to give.
    int PangoWidth() const
    {
        // A width of 200 becomes 204800. The limit of INT_MAX / 2 lies near 1,048,576 pixels and
        // leaves Pango headroom for adding to the value; larger, infinite or NaN widths give -1,
        // which Pango reads as no width.
        const double w = static_cast<double>(m_maxWidth) * PANGO_SCALE;
        return std::isfinite(w) && w >= 0 && w < INT_MAX / 2 ? static_cast<int>(w) : -1;
    }
    // The share of free room that goes to the left of the text: 0, 0.5 or 1. The results are exact
    // constants, so Layout can compare them with ==.
    double AlignFactor() const
    {
        const bool rtl = m_reading == DWRITE_READING_DIRECTION_RIGHT_TO_LEFT;
        switch (m_align) {
        case DWRITE_TEXT_ALIGNMENT_TRAILING:
            return rtl ? 0.0 : 1.0;
        case DWRITE_TEXT_ALIGNMENT_CENTER:
            return 0.5;
        default:
            return rtl ? 1.0 : 0.0;
        }
    }

    // Builds the PangoLayout on first need and keeps it until Changed. The caller must hold
    // GdiTextLock. The result stays owned by this object.
    PangoLayout* Layout()
    {
        if (m_layout)
            return m_layout;
        m_layout = pango_layout_new(Context());
        PangoFontDescription* d = Describe(*this);
        pango_layout_set_font_description(m_layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(m_layout, m_utf8.c_str(), static_cast<int>(m_utf8.size()));
        PangoAttrList* attrs = pango_attr_list_new();
        // Pango counts in UTF-8 bytes, so the range is converted at both ends. The list takes over
        // the attribute, and no caller of this helper frees it.
        auto add = [&](PangoAttribute* a, const RANGE& r) {
            a->start_index = static_cast<guint>(ByteOf(r.start));
            a->end_index = static_cast<guint>(ByteOf(r.start + r.length));
            pango_attr_list_insert(attrs, a);
        };
        for (const RANGE& r : m_underline)
            add(pango_attr_underline_new(r.value ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE), r);
        for (const RANGE& r : m_strike)
            add(pango_attr_strikethrough_new(r.value != 0), r);
        for (const RANGE& r : m_weights)
            add(pango_attr_weight_new(static_cast<PangoWeight>(std::clamp(r.value, 100, 1000))), r);
        // The numbers are the DWRITE_FONT_STYLE values as stored by SetFontStyle: 2 is italic, 1
        // is oblique.
        for (const RANGE& r : m_styles)
            add(pango_attr_style_new(r.value == 2 ? PANGO_STYLE_ITALIC : r.value == 1 ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL), r);
        for (const RANGE& r : m_sizes)
            add(pango_attr_size_new_absolute(r.value), r);
        // The layout takes its own reference to the list, so ours is dropped straight away.
        pango_layout_set_attributes(m_layout, attrs);
        pango_attr_list_unref(attrs);
        if (m_tabStop > 0) {
            // One stop is enough, as Pango continues with the same distance after the last one.
            // Without a stop set, Pango's default tabs apply.
            PangoTabArray* tabs = pango_tab_array_new_with_positions(1, FALSE, PANGO_TAB_LEFT, static_cast<int>(m_tabStop * PANGO_SCALE));
            pango_layout_set_tabs(m_layout, tabs);
            pango_tab_array_free(tabs);
        }
        const bool trims = m_trimming.granularity != DWRITE_TRIMMING_GRANULARITY_NONE && m_trimSign;
        // With wrapping Pango gets the width and does the aligning itself. Without it Pango
        // usually gets no width, and Place aligns the block afterwards.
        if (Wraps()) {
            pango_layout_set_width(m_layout, PangoWidth());
            // Breaks between words where possible and inside a word only when it is wider than the
            // line by itself.
            pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(m_layout, AlignFactor() == 0.5 ? PANGO_ALIGN_CENTER : AlignFactor() == 1 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
            pango_layout_set_justify(m_layout, m_align == DWRITE_TEXT_ALIGNMENT_JUSTIFIED);
            if (trims) {
                // Lines that fit the height, the last one ending in the sign.
                const double h = static_cast<double>(m_maxHeight) * PANGO_SCALE;
                if (std::isfinite(h) && h < INT_MAX / 2) {
                    // The height limit has no effect in Pango without an ellipsize mode, so the
                    // two are set together. An infinite height sets neither, and all lines are
                    // kept.
                    pango_layout_set_height(m_layout, static_cast<int>(h));
                    pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
                }
            }
        } else {
            // Without a width this aligns the lines against each other inside a box as wide as the
            // widest of them.
            pango_layout_set_alignment(m_layout, AlignFactor() == 0.5 ? PANGO_ALIGN_CENTER : AlignFactor() == 1 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
            if (trims && PangoWidth() > 0) {
                // One line per paragraph, cut to the width with the sign.
                pango_layout_set_width(m_layout, PangoWidth());
                pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
            }
        }
        return m_layout;
    }

    // Turns Pango's lines into positions in layout space and metrics, once per change. The caller
    // must hold GdiTextLock for as long as it uses the returned reference. Lines are first placed
    // from the top of the block, then all are shifted for alignment, since the shift depends on
    // the total size.
    const PLACED& Place()
    {
        if (m_placed)
            return m_place;
        PangoLayout* layout = Layout();
        m_place = PLACED{};
        const bool uniform = m_spacingMethod == DWRITE_LINE_SPACING_METHOD_UNIFORM;
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        double widest = 0, widestTrailing = 0, left = DBL_MAX, height = 0;
        int index = 0;
        // Tested at the end because a Pango layout has at least one line, even for empty text. An
        // empty text therefore still reports a line with a height.
        do {
            LINE line;
            line.line = pango_layout_iter_get_line_readonly(it);
            PangoRectangle logical{};
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            const double baseline = static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
            const double top = static_cast<double>(logical.y) / PANGO_SCALE, h = static_cast<double>(logical.height) / PANGO_SCALE;
            line.x = static_cast<double>(logical.x) / PANGO_SCALE;
            // These extents are relative to the line's own origin, unlike the logical ones above,
            // which are relative to the layout. Ink thus stays right when x and baseline are
            // shifted later.
            pango_layout_line_get_extents(line.line, &line.ink, nullptr);
            // With spacing 20 and baseline 16 the lines sit at 16, 36 and 56, and three lines make
            // a height of 60. Pango's own line positions are not used in this mode.
            line.baseline = uniform ? index * static_cast<double>(m_spacing) + m_baseline : baseline;
            const double lineHeight = uniform ? m_spacing : h;
            height = uniform ? (index + 1) * static_cast<double>(m_spacing) : top + h;
            // Characters of the line, its trailing white space and newline.
            const int start = line.line->start_index, end = start + line.line->length;
            // Pango gives byte positions without the newline. They are converted so that the
            // counts below are in characters of m_text.
            const UINT32 first = IndexOf(start), last = IndexOf(end);
            UINT32 newline = 0;
            UINT32 stop = last;
            // Counts at most one line end: "\r\n" counts as 2, but "\n\n" counts as 1, because the
            // second one belongs to the next, empty line. A line broken by wrapping has no newline
            // after it and gets 0.
            while (stop < m_text.size() && (m_text[stop] == L'\r' || m_text[stop] == L'\n') && newline < 2) {
                if (newline == 1 && !(m_text[stop - 1] == L'\r' && m_text[stop] == L'\n'))
                    break;
                ++stop;
                ++newline;
            }
            UINT32 ws = last;
            // Steps back over white space but not past the start of the line, so a line of spaces
            // counts as trailing white space from its first character.
            while (ws > first && std::iswspace(m_text[ws - 1]))
                --ws;
            int wsX = 0;
            // The x of the first trailing white space character is the width of the text before
            // it. It is used only if there is such white space; otherwise the full width is.
            pango_layout_line_index_to_x(line.line, ByteOf(ws), FALSE, &wsX);
            const double full = static_cast<double>(logical.width) / PANGO_SCALE;
            const double trimmed = ws == last ? full : std::max(0.0, static_cast<double>(wsX) / PANGO_SCALE);
            // Length spans text, white space and newline. The baseline is made relative to the
            // line's top, for example 36 - 20 = 16, and is computed before the shift for paragraph
            // alignment, which must not affect it.
            line.metrics = DWRITE_LINE_METRICS{stop - first, last - ws, newline, static_cast<FLOAT>(lineHeight), static_cast<FLOAT>(line.baseline - (uniform ? index * static_cast<double>(m_spacing) : top)),
                                               FALSE};
            widest = std::max(widest, trimmed);
            widestTrailing = std::max(widestTrailing, full);
            left = std::min(left, line.x);
            m_place.lines.push_back(line);
            ++index;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        if (pango_layout_is_ellipsized(layout) && !m_place.lines.empty())
            m_place.lines.back().metrics.isTrimmed = TRUE;
        if (left == DBL_MAX)
            left = 0;

        // Without wrapping the lines stand in a box as wide as the widest;
        // the box is aligned in the layout width here.
        double dx = 0;
        if (!Wraps() && !(pango_layout_get_width(layout) > 0)) {
            // Uses the width with trailing white space, as that is how wide Pango's box is. With
            // room for 200 and a box of 150, centring gives 25. Text wider than the layout gives a
            // negative shift and sticks out on the left or on both sides. An infinite width gives
            // no shift.
            const double room = static_cast<double>(m_maxWidth) - widestTrailing;
            dx = std::isfinite(room) ? room * AlignFactor() : 0;
        }
        double dy = 0;
        // For a height of 100 and text of 60, FAR moves the lines down by 40 and CENTER by 20. An
        // infinite height leaves them at the top.
        const double roomY = static_cast<double>(m_maxHeight) - height;
        if (std::isfinite(roomY))
            dy = m_paragraph == DWRITE_PARAGRAPH_ALIGNMENT_FAR ? roomY : m_paragraph == DWRITE_PARAGRAPH_ALIGNMENT_CENTER ? roomY / 2 : 0;
        for (LINE& l : m_place.lines) {
            l.x += dx;
            l.baseline += dy;
        }
        DWRITE_TEXT_METRICS& m = m_place.metrics;
        m.left = static_cast<FLOAT>(left + dx);
        m.top = static_cast<FLOAT>(dy);
        m.width = static_cast<FLOAT>(widest);
        m.widthIncludingTrailingWhitespace = static_cast<FLOAT>(widestTrailing);
        m.height = static_cast<FLOAT>(height);
        m.layoutWidth = m_maxWidth;
        m.layoutHeight = m_maxHeight;
        m.maxBidiReorderingDepth = 1;
        m.lineCount = static_cast<UINT32>(m_place.lines.size());
        // Set once everything is filled in, so an unfinished result is not taken for a valid one.
        m_placed = true;
        return m_place;
    }

    std::wstring m_text;
    std::string m_utf8;
    // One entry per character plus the end, in rising order. ByteOf and IndexOf depend on both
    // properties. The text is fixed after construction, so this needs no rebuilding.
    std::vector<int> m_offsets;
    FLOAT m_maxWidth;
    FLOAT m_maxHeight;
    // Kept in the order they were added. Layout reads them on each rebuild, so they survive
    // changes to other settings.
    std::vector<RANGE> m_underline, m_strike, m_weights, m_styles, m_sizes;
    PangoLayout* m_layout = nullptr;
    bool m_placed = false;
    PLACED m_place;
};

class FontCollection : public ComObject<IDWriteFontCollection> {
public:
    // A fixed answer that does not look at the installed fonts.
    UINT32 GetFontFamilyCount() override { return 1; }

private:
    bool Answers(REFIID iid) const override { return iid == IID_IDWriteFontCollection; }
};

class WriteFactory : public ComObject<IDWriteFactory> {
public:
    // Each call makes a new collection whose reference goes to the caller. The second argument
    // makes no difference, as the object holds no font list that could be out of date.
    HRESULT GetSystemFontCollection(IDWriteFontCollection** c, BOOL) override
    {
        if (!c)
            return E_POINTER;
        *c = new FontCollection();
        return S_OK;
    }
    HRESULT CreateTextFormat(const WCHAR* family, IDWriteFontCollection*, DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE style,
                             DWRITE_FONT_STRETCH stretch, FLOAT size, const WCHAR* locale, IDWriteTextFormat** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!family || !locale || !(size > 0) || !std::isfinite(size) || style > DWRITE_FONT_STYLE_ITALIC || weight < 1 || weight > 999 ||
            stretch > DWRITE_FONT_STRETCH_ULTRA_EXPANDED)
            return E_INVALIDARG;
        auto* f = new TextFormat();
        f->m_family = family;
        f->m_locale = locale;
        f->m_weight = weight;
        f->m_style = style;
        f->m_stretch = stretch;
        f->m_size = size;
        *out = f;
        return S_OK;
    }
    HRESULT CreateTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth, FLOAT maxHeight,
                             IDWriteTextLayout** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if ((!text && length) || !format || !(maxWidth >= 0) || !(maxHeight >= 0))
            return E_INVALIDARG;
        // A format made by another implementation has no TextFormatCore to copy from. Checking
        // here keeps that case apart from the out-of-memory result below.
        if (!CoreOf(format))
            return E_INVALIDARG;
        *out = NewTextLayout(text ? text : L"", length, format, maxWidth, maxHeight);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT CreateEllipsisTrimmingSign(IDWriteTextFormat* format, IDWriteInlineObject** sign) override
    {
        if (!sign)
            return E_POINTER;
        *sign = nullptr;
        TextFormatCore* f = format ? CoreOf(format) : nullptr;
        if (!f)
            return E_INVALIDARG;
        *sign = new EllipsisSign(f->m_size, f->m_size);
        return S_OK;
    }

private:
    bool Answers(REFIID iid) const override { return iid == IID_IDWriteFactory; }
};

} // namespace

IDWriteFactory* NewWriteFactory()
{
    return new WriteFactory();
}

TextFormatCore* CoreOf(IDWriteTextFormat* format)
{
    // A cast across to a sibling base class; it gives null when the object was not made by this
    // layer. Because a layout is also a format, a layout passed through this overload yields its
    // own settings and can serve as the format of another layout.
    return dynamic_cast<TextFormatCore*>(format);
}

TextLayoutCore* CoreOf(IDWriteTextLayout* layout)
{
    // Chosen by overload when the static type is a layout. The drawing side reaches Render and
    // InkBox through this core.
    return dynamic_cast<TextLayoutCore*>(layout);
}

// Returns a layout with one reference for the caller, or null for a foreign or null format, or for
// null text with a length.
IDWriteTextLayout* NewTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth, FLOAT maxHeight)
{
    TextFormatCore* f = format ? CoreOf(format) : nullptr;
    if (!f || (!text && length))
        return nullptr;
    return new TextLayout(text, length, *f, maxWidth, maxHeight);
}

namespace {

// Everything a layout takes from its format and box, as one string.
std::wstring LayoutKey(const WCHAR* text, UINT32 length, const TextFormatCore& f, FLOAT maxWidth, FLOAT maxHeight)
{
    // Eighteen fields of four bytes make 72 bytes, or 18 characters where wchar_t has four. A new
    // setting that influences a layout must be added here; otherwise texts differing only in it
    // would share one layout.
    struct NUMBERS {
        int weight, style, stretch;
        FLOAT size;
        int align, paragraph, wrap, reading;
        FLOAT tabStop;
        int granularity;
        UINT32 delimiter, delimiterCount;
        int trimSign, spacingMethod;
        FLOAT spacing, baseline, maxWidth, maxHeight;
    } n;
    // The bytes are compared as they are, so any padding must have a fixed value too.
    std::memset(&n, 0, sizeof n);
    n.weight = f.m_weight;
    n.style = f.m_style;
    n.stretch = f.m_stretch;
    n.size = f.m_size;
    n.align = f.m_align;
    n.paragraph = f.m_paragraph;
    n.wrap = f.m_wrap;
    n.reading = f.m_reading;
    n.tabStop = f.m_tabStop;
    n.granularity = f.m_trimming.granularity;
    n.delimiter = f.m_trimming.delimiter;
    n.delimiterCount = f.m_trimming.delimiterCount;
    n.trimSign = f.m_trimSign;
    n.spacingMethod = f.m_spacingMethod;
    n.spacing = f.m_spacing;
    n.baseline = f.m_baseline;
    n.maxWidth = maxWidth;
    n.maxHeight = maxHeight;
    static_assert(sizeof(NUMBERS) % sizeof(wchar_t) == 0);
    std::wstring key(sizeof(NUMBERS) / sizeof(wchar_t), L'\0');
    std::memcpy(key.data(), &n, sizeof n);
    key += f.m_family;
    // The separators keep family "ab" with locale "c" apart from "a" with "bc". The text comes
    // last and needs none, even if it contains nulls itself.
    key += L'\0';
    key += f.m_locale;
    key += L'\0';
    key.append(text, length);
    return key;
}

} // namespace

// Returns a layout with a reference for the caller, who must release it as usual. Texts of up to
// 256 characters may come back as the same object for equal input, so the result is to be read and
// drawn, not changed: a setter would alter it for the other holders while it stays filed under its
// old key.
IDWriteTextLayout* SharedTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth, FLOAT maxHeight)
{
    // Labels are redrawn unchanged on every repaint; a built layout keeps its
    // shaped lines. Two generations of at most kMostKept each: when the
    // newer is full it becomes the older and the older is let go, and a
    // layout found in the older moves to the newer. So a scene of up to
    // kMostKept labels stays whole however often it repaints, texts no
    // longer drawn age out, and long texts are not kept.
    constexpr UINT32 kLongest = 256;
    constexpr size_t kMostKept = 4096;
    TextFormatCore* f = format ? CoreOf(format) : nullptr;
    if (!f || (!text && length))
        return nullptr;
    // Bypasses the cache, so a text of 257 characters gets a layout of its own on each call.
    if (length > kLongest)
        return NewTextLayout(text, length, format, maxWidth, maxHeight);
    using MAP = std::unordered_map<std::wstring, IDWriteTextLayout*>;
    struct CACHE {
        MAP newer, older;
    };
    static auto* cache = new CACHE(); // never destroyed: Pango may be gone at exit
    std::wstring key = LayoutKey(text, length, *f, maxWidth, maxHeight);
    // Guards both maps as well as Pango. It is held from the lookup to the AddRef, so that another
    // thread cannot release the layout in between.
    std::lock_guard<std::recursive_mutex> g(GdiTextLock());
    if (auto it = cache->newer.find(key); it != cache->newer.end()) {
        it->second->AddRef();
        return it->second;
    }
    // Called before an insertion into the newer map. At 4096 entries the cache's references in the
    // older map are dropped and the newer map takes its place, so at most 8192 layouts are kept. A
    // layout still held by a caller survives the release.
    const auto makeRoom = [] {
        if (cache->newer.size() < kMostKept)
            return;
        for (auto& [k, layout] : cache->older)
            layout->Release();
        cache->older = std::move(cache->newer);
        // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
        cache->newer.clear();
    };
    // Taken out of the older map before makeRoom runs, which would otherwise release this very
    // layout. The cache's reference travels with the node, so the AddRef below is for the caller
    // alone.
    if (auto node = cache->older.extract(key)) {
        IDWriteTextLayout* layout = node.mapped();
        makeRoom();
        cache->newer.insert(std::move(node));
        layout->AddRef();
        return layout;
    }
    IDWriteTextLayout* layout = NewTextLayout(text, length, format, maxWidth, maxHeight);
    if (!layout)
        return nullptr;
    makeRoom();
    // The reference from creation and this one make two: one for the cache, given back in
    // makeRoom, and one for the caller.
    layout->AddRef();
    cache->newer.emplace(std::move(key), layout);
    return layout;
}

} // namespace d2d

#undef E_NOT_SUFFICIENT_BUFFER_HR
