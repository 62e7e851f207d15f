#include "GdiGlyphCache.h"

#include "GdiFont.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Characters composed from glyphs: printable ASCII and Latin-1 without the
// soft hyphen (a default-ignorable the shaper hides). Everything else
// (controls, marks, other scripts, surrogates) goes through the layout.
constexpr int kFirstComposable = 0x20;
constexpr int kComposableChars = 0x100 - kFirstComposable;

bool IsComposable(wchar_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
}

// Bounded so that faces made and dropped again and again (scaled fonts,
// fonts made per paint) cannot grow it: past the limit it starts afresh.
constexpr std::size_t kGlyphCacheFaces = 64;
constexpr std::size_t kGlyphCacheBytes = 8u << 20;

// Big-endian reads from a font table, each checked against its length.
class CFontTableReader {
public:
    CFontTableReader(const char* data, unsigned size) : m_data(reinterpret_cast<const std::uint8_t*>(data)), m_size(data ? size : 0) {}
    bool U16(std::size_t at, unsigned& v) const
    {
        if (at > m_size || m_size - at < 2)
            return false;
        v = static_cast<unsigned>(m_data[at] << 8 | m_data[at + 1]);
        return true;
    }
    bool U32(std::size_t at, std::uint32_t& v) const
    {
        unsigned hi = 0, lo = 0;
        if (!U16(at, hi) || !U16(at + 2, lo))
            return false;
        v = static_cast<std::uint32_t>(hi) << 16 | lo;
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// Per GPOS lookup: true when every subtable is pair positioning that only
// moves the pair's first glyph (value format 2 is 0) and the lookup skips
// no base glyphs. Such kerning of a glyph depends on its right neighbour
// alone. A lookup that cannot be read counts as false.
std::vector<bool> PairFirstOnlyLookups(hb_face_t* face)
{
    hb_blob_t* blob = hb_face_reference_table(face, HB_OT_TAG_GPOS);
    unsigned size = 0;
    const char* data = hb_blob_get_data(blob, &size);
    const CFontTableReader r(data, size);
    std::vector<bool> out;
    unsigned list = 0, count = 0;
    // Header: major, minor, script list, feature list, lookup list.
    if (r.U16(8, list) && list != 0 && r.U16(list, count)) {
        out.assign(count, false);
        for (unsigned l = 0; l < count; ++l) {
            unsigned offset = 0, type = 0, flag = 0, subtables = 0;
            if (!r.U16(list + 2 + 2 * static_cast<std::size_t>(l), offset))
                break;
            const std::size_t lookup = static_cast<std::size_t>(list) + offset;
            if (!r.U16(lookup, type) || !r.U16(lookup + 2, flag) || !r.U16(lookup + 4, subtables))
                continue;
            bool ok = subtables > 0 && (flag & 0x0002) == 0; // 2: ignore base glyphs
            for (unsigned s = 0; s < subtables && ok; ++s) {
                unsigned sub = 0, kind = type;
                ok = r.U16(lookup + 6 + 2 * static_cast<std::size_t>(s), sub);
                std::size_t at = lookup + sub;
                if (ok && kind == 9) { // extension: format, wrapped type, 32-bit offset
                    std::uint32_t ext = 0;
                    ok = r.U16(at + 2, kind) && r.U32(at + 4, ext);
                    at += ext;
                }
                unsigned valueFormat2 = 1;
                // Pair subtable: format, coverage, value format 1, value format 2.
                ok = ok && kind == 2 && r.U16(at + 6, valueFormat2) && valueFormat2 == 0;
            }
            out[l] = ok;
        }
    }
    hb_blob_destroy(blob);
    return out;
}

// Glyphs some lookup may substitute, or position by more than their right
// neighbour: characters with such a glyph go through the layout.
hb_set_t* UnsafeGlyphs(hb_face_t* face)
{
    hb_set_t* unsafe = hb_set_create();
    hb_set_t* glyphs = hb_set_create();
    const std::vector<bool> pairOnly = PairFirstOnlyLookups(face);
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const unsigned count = hb_ot_layout_table_get_lookup_count(face, table);
        for (unsigned l = 0; l < count; ++l) {
            if (table == HB_OT_TAG_GPOS && l < pairOnly.size() && pairOnly[l])
                continue;
            hb_set_clear(glyphs);
            hb_ot_layout_lookup_collect_glyphs(face, table, l, glyphs, glyphs, glyphs, glyphs);
            hb_set_union(unsafe, glyphs);
        }
    }
    hb_set_destroy(glyphs);
    return unsafe;
}

// A glyph's image with its left-top pixel at (left, top) from the glyph's
// origin on the baseline.
struct GLYPH_IMAGE {
    int left = 0;
    int top = 0;
    int cx = 0;
    int cy = 0;
    std::vector<std::uint8_t> coverage;
};

// How a character shapes alone and what its pairs advance, for one of the
// two kinds of run the layout makes of these characters: Latin (a run with
// a letter) and common (digits, punctuation, spaces only).
struct GLYPH_PAIR_ROW {
    std::array<std::int16_t, kComposableChars> width; // kPairUnknown until shaped, kPairRefused
};
constexpr std::int16_t kPairUnknown = INT16_MIN;
constexpr std::int16_t kPairRefused = INT16_MIN + 1;

struct GLYPH_CHAR {
    enum : std::uint8_t { Unknown, Usable, Refused } state = Unknown;
    bool latin = false;
    PangoGlyph glyph = 0;
    std::array<std::int16_t, 2> width{}; // alone, per kind of run
};

// An analysis taken from a layout holds its own font reference and
// attributes; this gives them back.
void ReleaseAnalysis(PangoAnalysis& a)
{
    g_slist_free_full(a.extra_attrs, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
    a.extra_attrs = nullptr;
    if (a.font)
        g_object_unref(a.font);
    a.font = nullptr;
}

struct GLYPH_FACE {
    PangoFontDescription* desc = nullptr; // the key, owned
    PangoFont* font = nullptr;                 // both analyses' font
    std::array<PangoAnalysis, 2> analysis{}; // 0 Latin, 1 common
    bool usable = false;
    hb_set_t* unsafe = nullptr;
    std::array<GLYPH_CHAR, kComposableChars> chars{};
    std::array<std::array<std::unique_ptr<GLYPH_PAIR_ROW>, kComposableChars>, 2> pairs;
    std::unordered_map<PangoGlyph, GLYPH_IMAGE> images;

    GLYPH_FACE() = default;
    GLYPH_FACE(const GLYPH_FACE&) = delete;
    GLYPH_FACE& operator=(const GLYPH_FACE&) = delete;
    ~GLYPH_FACE()
    {
        for (PangoAnalysis& a : analysis)
            ReleaseAnalysis(a);
        if (unsafe)
            hb_set_destroy(unsafe);
        if (desc)
            pango_font_description_free(desc);
    }
};

struct GLYPH_DESC_HASH {
    std::size_t operator()(const PangoFontDescription* d) const { return pango_font_description_hash(d); }
};
struct GLYPH_DESC_EQUAL {
    bool operator()(const PangoFontDescription* a, const PangoFontDescription* b) const { return pango_font_description_equal(a, b); }
};

struct GLYPH_CACHE {
    std::unordered_map<const PangoFontDescription*, std::unique_ptr<GLYPH_FACE>, GLYPH_DESC_HASH, GLYPH_DESC_EQUAL> faces;
    std::size_t bytes = 0;

    void Clear()
    {
        faces.clear();
        bytes = 0;
    }
};

GLYPH_CACHE& GlyphCache()
{
    static GLYPH_CACHE* cache = new GLYPH_CACHE; // lives for the process, like the layer's other text caches
    return *cache;
}

// A layout of `utf8` as CTextLayout makes it; its only run's analysis and
// glyph when it has exactly one run of one glyph.
bool LaidAlone(const PangoFontDescription* desc, const char* utf8, PangoAnalysis& analysis, PangoGlyphInfo& glyph, int& baseline)
{
    PangoLayout* layout = pango_layout_new(GdiPangoContext());
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, utf8, -1);
    PangoLayoutLine* line = pango_layout_get_line_count(layout) == 1 ? pango_layout_get_line_readonly(layout, 0) : nullptr;
    bool ok = line && line->runs && !line->runs->next;
    if (ok) {
        const auto* run = static_cast<const PangoLayoutRun*>(line->runs->data);
        ok = run->item && run->glyphs && run->glyphs->num_glyphs == 1;
        // The only attribute a plain layout gives its runs shows line
        // breaks (single-paragraph mode); it takes part in shaping, so it
        // is kept. Any other would act after shaping.
        for (GSList* l = ok ? run->item->analysis.extra_attrs : nullptr; l; l = l->next)
            ok = ok && static_cast<PangoAttribute*>(l->data)->klass->type == PANGO_ATTR_SHOW;
        if (ok) {
            analysis = run->item->analysis;
            if (analysis.font)
                g_object_ref(analysis.font);
            analysis.extra_attrs = nullptr;
            for (GSList* l = run->item->analysis.extra_attrs; l; l = l->next)
                analysis.extra_attrs = g_slist_prepend(analysis.extra_attrs, pango_attribute_copy(static_cast<PangoAttribute*>(l->data)));
            analysis.extra_attrs = g_slist_reverse(analysis.extra_attrs);
            glyph = run->glyphs->glyphs[0];
        }
    }
    baseline = pango_layout_get_baseline(layout);
    g_object_unref(layout);
    return ok;
}

// The face's two analyses and the checks that make it composable: one font
// for both kinds of run, no bitmap strikes (the layer changes their
// advances after shaping), no AAT tables (state machines), a baseline on a
// whole pixel, so every glyph lands on whole pixels as the layout's do.
void SetUpFace(GLYPH_FACE& face)
{
    PangoGlyphInfo g{};
    int baselineLatin = 0, baselineCommon = 0;
    if (!LaidAlone(face.desc, "a", face.analysis[0], g, baselineLatin) || !LaidAlone(face.desc, "1", face.analysis[1], g, baselineCommon))
        return;
    if (face.analysis[0].font != face.analysis[1].font || !face.analysis[0].font || baselineLatin != baselineCommon ||
        baselineLatin % PANGO_SCALE != 0 || face.analysis[0].level != 0 || face.analysis[1].level != 0)
        return;
    face.font = face.analysis[0].font;
    if (!PANGO_IS_CAIRO_FONT(face.font))
        return;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(face.font));
    if (!scaled || cairo_scaled_font_get_type(scaled) != CAIRO_FONT_TYPE_FT)
        return;
    FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
    const bool strikes = !ft || FT_HAS_FIXED_SIZES(ft);
    if (ft)
        cairo_ft_scaled_font_unlock_face(scaled);
    if (strikes)
        return;
    hb_font_t* hb = pango_font_get_hb_font(face.font);
    hb_face_t* hbFace = hb ? hb_font_get_face(hb) : nullptr;
    if (!hbFace || hb_aat_layout_has_substitution(hbFace) || hb_aat_layout_has_positioning(hbFace) || hb_aat_layout_has_tracking(hbFace))
        return;
    face.unsafe = UnsafeGlyphs(hbFace);
    face.usable = true;
}

// Shapes `utf8` (one or two characters) in a run of the given kind as the
// layout shapes its runs.
bool ShapeFew(GLYPH_FACE& face, int kind, const char* utf8, int length, PangoGlyphString* glyphs)
{
    pango_shape_with_flags(utf8, length, utf8, length, &face.analysis[static_cast<size_t>(kind)], glyphs, PANGO_SHAPE_ROUND_POSITIONS);
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphGeometry& geo = glyphs->glyphs[i].geometry;
        if (geo.x_offset != 0 || geo.y_offset != 0 || geo.width % PANGO_SCALE != 0 || (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG))
            return false;
    }
    return true;
}

int CharToUtf8(wchar_t c, char* out)
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
}

const GLYPH_CHAR& CharInfo(GLYPH_FACE& face, wchar_t c)
{
    GLYPH_CHAR& info = face.chars[static_cast<size_t>(c - kFirstComposable)];
    if (info.state != GLYPH_CHAR::Unknown)
        return info;
    info.state = GLYPH_CHAR::Refused;
    char utf8[4] = {};
    const int length = CharToUtf8(c, utf8);
    // The layout must give the character to the face's own font (no
    // fallback), as one glyph no lookup may change.
    PangoAnalysis analysis{};
    PangoGlyphInfo laid{};
    int baseline = 0;
    const bool alone = LaidAlone(face.desc, utf8, analysis, laid, baseline);
    const bool ownFont = analysis.font == face.font;
    ReleaseAnalysis(analysis);
    if (!alone || !ownFont)
        return info;
    info.latin = g_unichar_get_script(static_cast<gunichar>(c)) == G_UNICODE_SCRIPT_LATIN;
    hb_font_t* hb = pango_font_get_hb_font(face.font);
    const unsigned glyphClass = hb_ot_layout_get_glyph_class(hb_font_get_face(hb), laid.glyph);
    if (hb_set_has(face.unsafe, laid.glyph) || glyphClass == HB_OT_LAYOUT_GLYPH_CLASS_MARK || glyphClass == HB_OT_LAYOUT_GLYPH_CLASS_LIGATURE ||
        glyphClass == HB_OT_LAYOUT_GLYPH_CLASS_COMPONENT)
        return info;
    PangoGlyphString* glyphs = pango_glyph_string_new();
    bool ok = true;
    for (int kind = 0; kind < 2 && ok; ++kind) {
        ok = ShapeFew(face, kind, utf8, length, glyphs) && glyphs->num_glyphs == 1 && glyphs->glyphs[0].glyph == laid.glyph;
        if (ok)
            info.width[static_cast<size_t>(kind)] = static_cast<std::int16_t>(glyphs->glyphs[0].geometry.width / PANGO_SCALE);
    }
    pango_glyph_string_free(glyphs);
    if (ok) {
        info.glyph = laid.glyph;
        info.state = GLYPH_CHAR::Usable;
    }
    return info;
}

// The advance of `a` with `b` to its right in a run of the given kind, or
// kPairRefused when the pair does not shape into the two glyphs alone.
std::int16_t PairWidth(GLYPH_FACE& face, int kind, wchar_t a, wchar_t b)
{
    auto& row = face.pairs[static_cast<size_t>(kind)][static_cast<size_t>(a - kFirstComposable)];
    if (!row) {
        row = std::make_unique<GLYPH_PAIR_ROW>();
        row->width.fill(kPairUnknown);
        GlyphCache().bytes += sizeof(GLYPH_PAIR_ROW);
    }
    std::int16_t& w = row->width[static_cast<size_t>(b - kFirstComposable)];
    if (w != kPairUnknown)
        return w;
    char utf8[4] = {};
    const int la = CharToUtf8(a, utf8);
    const int length = la + CharToUtf8(b, utf8 + la);
    PangoGlyphString* glyphs = pango_glyph_string_new();
    const bool ok = ShapeFew(face, kind, utf8, length, glyphs) && glyphs->num_glyphs == 2 && glyphs->glyphs[0].glyph == CharInfo(face, a).glyph &&
                    glyphs->glyphs[1].glyph == CharInfo(face, b).glyph && glyphs->log_clusters[0] == 0 && glyphs->log_clusters[1] == la &&
                    glyphs->glyphs[1].geometry.width / PANGO_SCALE == CharInfo(face, b).width[static_cast<size_t>(kind)];
    w = ok ? static_cast<std::int16_t>(glyphs->glyphs[0].geometry.width / PANGO_SCALE) : kPairRefused;
    pango_glyph_string_free(glyphs);
    return w;
}

// The glyph drawn alone, as the layout's renderer draws it, on a clear
// mask: its coverage is exactly the glyph's image.
const GLYPH_IMAGE& GlyphImage(GLYPH_FACE& face, PangoGlyph glyph)
{
    if (auto it = face.images.find(glyph); it != face.images.end())
        return it->second;
    GLYPH_IMAGE& image = face.images[glyph];
    PangoRectangle ink{};
    pango_font_get_glyph_extents(face.font, glyph, &ink, nullptr);
    pango_extents_to_pixels(&ink, nullptr);
    // A margin for hinting and antialiasing past the outline's box.
    constexpr int kMargin = 3;
    const int cx = std::max(ink.width, 0) + 2 * kMargin, cy = std::max(ink.height, 0) + 2 * kMargin;
    const int ox = kMargin - ink.x, oy = kMargin - ink.y;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, cx);
    std::vector<std::uint8_t> buf(static_cast<size_t>(stride) * static_cast<size_t>(cy), 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(buf.data(), CAIRO_FORMAT_A8, cx, cy, stride);
    cairo_t* cr = cairo_create(surface);
    PangoGlyphString* one = pango_glyph_string_new();
    pango_glyph_string_set_size(one, 1);
    one->glyphs[0].glyph = glyph;
    one->glyphs[0].geometry = PangoGlyphGeometry{0, 0, 0};
    one->glyphs[0].attr.is_cluster_start = 1;
    one->log_clusters[0] = 0;
    cairo_move_to(cr, ox, oy);
    pango_cairo_show_glyph_string(cr, face.font, one);
    pango_glyph_string_free(one);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Keep the inked box only.
    int left = cx, right = 0, top = cy, bottom = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (buf[static_cast<size_t>(y) * stride + x]) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (left < right) {
        image.left = left - ox;
        image.top = top - oy;
        image.cx = right - left;
        image.cy = bottom - top;
        image.coverage.resize(static_cast<size_t>(image.cx) * image.cy);
        for (int y = 0; y < image.cy; ++y)
            std::memcpy(image.coverage.data() + static_cast<size_t>(y) * image.cx, buf.data() + static_cast<size_t>(top + y) * stride + left,
                        static_cast<size_t>(image.cx));
    }
    GlyphCache().bytes += image.coverage.size() + sizeof(GLYPH_IMAGE) + 32;
    return image;
}

GLYPH_FACE* GlyphFace(CGdiFont* font)
{
    GLYPH_CACHE& cache = GlyphCache();
    PangoFontDescription* desc = font->Description();
    if (auto it = cache.faces.find(desc); it != cache.faces.end())
        return it->second.get();
    if (cache.faces.size() >= kGlyphCacheFaces || cache.bytes > kGlyphCacheBytes)
        cache.Clear();
    auto face = std::make_unique<GLYPH_FACE>();
    face->desc = pango_font_description_copy(desc);
    SetUpFace(*face);
    cache.bytes += sizeof(GLYPH_FACE);
    GLYPH_FACE* p = face.get();
    cache.faces.emplace(p->desc, std::move(face));
    return p;
}

// The glyphs and advances of `text`, or false.
struct GLYPH_PLACED {
    PangoGlyph glyph;
    int x;
};

bool PlaceGlyphs(GLYPH_FACE& face, const std::wstring& text, std::vector<GLYPH_PLACED>* placed, int& width)
{
    if (!face.usable || text.empty())
        return false;
    int kind = 1;
    for (wchar_t c : text) {
        if (!IsComposable(c))
            return false;
        const GLYPH_CHAR& info = CharInfo(face, c);
        if (info.state != GLYPH_CHAR::Usable)
            return false;
        if (info.latin)
            kind = 0;
    }
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int w = i + 1 < text.size() ? PairWidth(face, kind, text[i], text[i + 1]) : CharInfo(face, text[i]).width[static_cast<size_t>(kind)];
        if (w == kPairRefused)
            return false;
        if (placed)
            placed->push_back(GLYPH_PLACED{CharInfo(face, text[i]).glyph, x});
        x += w;
    }
    width = x;
    return true;
}

} // namespace

namespace {

// Past the limit after a call, the cache starts afresh: what it holds is
// bounded by the limit between calls.
void BoundGlyphCache()
{
    if (GlyphCache().bytes > kGlyphCacheBytes)
        GlyphCache().Clear();
}

} // namespace

bool GdiComposedWidth(CGdiFont* font, const std::wstring& text, int& width)
{
    std::lock_guard<std::recursive_mutex> g(GdiTextLock());
    const bool ok = PlaceGlyphs(*GlyphFace(font), text, nullptr, width);
    BoundGlyphCache();
    return ok;
}

bool GdiComposeRun(CGdiFont* font, const std::wstring& text, GDI_TEXT_RUN& run)
{
    std::lock_guard<std::recursive_mutex> g(GdiTextLock());
    GLYPH_FACE* face = GlyphFace(font);
    static std::vector<GLYPH_PLACED> placed; // under the text lock
    placed.clear();
    int width = 0;
    if (!PlaceGlyphs(*face, text, &placed, width)) {
        BoundGlyphCache();
        return false;
    }
    const CGdiFont::METRICS& m = font->Metrics();
    run.width = width;
    run.cx = width + 2 * run.pad;
    run.cy = m.ascent + m.descent + 2 * run.pad;
    if (run.cx > kGdiMaxRunPixels || run.cy > kGdiMaxRunPixels) {
        run.coverage.clear(); // as the layout's run: no image that large
        BoundGlyphCache();
        return true;
    }
    run.coverage.assign(static_cast<size_t>(run.cx) * static_cast<size_t>(run.cy), 0);
    // Overlapping glyphs add up (saturated), as the rasteriser composes a
    // run's glyphs; the run's box clips them as the layout's surface does.
    const int baseline = run.pad + m.ascent;
    for (const GLYPH_PLACED& p : placed) {
        const GLYPH_IMAGE& image = GlyphImage(*face, p.glyph);
        const int x0 = run.pad + p.x + image.left, y0 = baseline + image.top;
        const int i0 = std::max(0, -x0), i1 = std::min(image.cx, run.cx - x0);
        for (int j = std::max(0, -y0); j < std::min(image.cy, run.cy - y0); ++j) {
            const std::uint8_t* src = image.coverage.data() + static_cast<size_t>(j) * image.cx;
            std::uint8_t* dst = run.coverage.data() + static_cast<size_t>(y0 + j) * run.cx + x0;
            for (int i = i0; i < i1; ++i) {
                const unsigned sum = dst[i] + src[i];
                dst[i] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
            }
        }
    }
    BoundGlyphCache();
    return true;
}

void GdiResetGlyphCache()
{
    std::lock_guard<std::recursive_mutex> g(GdiTextLock());
    GlyphCache().Clear();
}

std::size_t GdiGlyphCacheBytes()
{
    std::lock_guard<std::recursive_mutex> g(GdiTextLock());
    return GlyphCache().bytes;
}

std::size_t GdiGlyphCacheLimit()
{
    return kGlyphCacheBytes;
}
