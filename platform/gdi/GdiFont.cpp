/*
 * Turns a LOGFONTW and a string into widths and 8-bit coverage images through Pango, cairo and
 * FreeType. A CGdiFont maps its face name to a bundled family and builds its Pango description and
 * metrics on first use; a CTextLayout shapes one string with that description. GdiTextWidth and
 * GdiTextRun sit on top and keep their results in two caches, keyed by font serial and text. The
 * engine and both caches are shared by the process, and one recursive text lock guards their use.
 */
#include "GdiFont.h"

#include "GdiGlyphCache.h"

#include "Utf16.h"

#include <cairo.h>
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <unordered_map>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace {

// Recursive because the calls nest: GdiTextRun holds it while Metrics takes it, which in turn
// calls Resolve and builds a CTextLayout, and each of them locks again. A plain mutex would
// deadlock there.
std::recursive_mutex& TextLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// The font files the layer uses, nothing else: text looks the same on every
// machine that has the packages, and the fonts-wine faces need no system
// configuration change.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Italic.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-BoldItalic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/wine/fonts/marlett.ttf",
    "/usr/share/wine/fonts/wingding.ttf",
    "/usr/share/wine/fonts/webdings.ttf",
    "/usr/share/wine/fonts/symbol.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf",
    "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf",
    "/usr/share/fonts/truetype/crosextra/Carlito-Italic.ttf",
    "/usr/share/fonts/truetype/crosextra/Carlito-BoldItalic.ttf",
};

// The one font map and context that all layouts share. Neither is locked here, so whoever uses
// them holds TextLock.
struct TEXT_ENGINE {
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;

    TEXT_ENGINE()
    {
        FcConfig* config = FcConfigCreate();
        for (const char* file : kFontFiles) {
            // A file that is not installed is skipped; its family name is then matched against the
            // files that did load.
            struct stat st {};
            if (stat(file, &st) == 0)
                FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
        }
        // The FreeType backend is asked for by name: only a fontconfig-based map accepts the
        // private configuration below, and UseBitmapAdvances needs FreeType faces.
        fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (fontMap && PANGO_IS_FC_FONT_MAP(fontMap))
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
        // The font map holds its own reference to the configuration, so this drops only the one
        // from FcConfigCreate.
        FcConfigDestroy(config);
        context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 96);
        // Glyphs start on whole pixels, which keeps measured widths and drawn positions in step.
        pango_context_set_round_glyph_positions(context, TRUE);
    }
};

TEXT_ENGINE& Engine()
{
    static TEXT_ENGINE* engine = new TEXT_ENGINE; // lives for the process
    return *engine;
}

// ASCII only: any other character becomes '?', which no FaceMap key contains, so such a name never
// matches. That is why the Chinese face is compared before the lookup.
std::string Lower(const std::wstring& s)
{
    std::string out;
    for (wchar_t c : s)
        out += static_cast<char>(c < 128 ? std::towlower(c) : '?');
    return out;
}

} // namespace

namespace {

// Keys must be lower case, since lookups pass through Lower; a key with a capital would never be
// found. Values are family names as the font files give them.
const std::map<std::string, std::string>& FaceMap()
{
    static const std::map<std::string, std::string> map = {
        {"", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"},
        {"segoe ui", "Liberation Sans"},
        {"segoeui", "Liberation Sans"},
        {"segoe ui light", "Liberation Sans"},
        {"segoe ui semibold", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"system", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"sans-serif", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"consolas", "Liberation Mono"},
        {"lucida console", "Liberation Mono"},
        {"monospace", "Liberation Mono"},
        {"liberation sans", "Liberation Sans"},
        {"liberation serif", "Liberation Serif"},
        {"liberation mono", "Liberation Mono"},
        {"dejavu sans", "DejaVu Sans"},
        {"tahoma", "Tahoma"},
        // fonts-wine's "MS Sans Serif" outlines fill only half its em, so text
        // in it comes out half size: the dialog face maps to the metric-close sans.
        {"ms sans serif", "Liberation Sans"},
        {"marlett", "Marlett"},
        {"wingdings", "Wingdings"},
        {"webdings", "Webdings"},
        {"symbol", "Symbol"},
        {"simsun", "Droid Sans Fallback"},
        // Metric-compatible: chart label sizes drive major counts and layout.
        {"calibri", "Carlito"},
        {"carlito", "Carlito"},
    };
    return map;
}

} // namespace

// Always gives a usable family: a face without an entry becomes Liberation Sans. GdiIsServedFace
// is the way to tell a known face from that fallback.
std::string GdiMapFaceName(const std::wstring& face)
{
    if (face == L"\x5B8B\x4F53") // the Chinese UI face
        return "Droid Sans Fallback";
    auto it = FaceMap().find(Lower(face));
    return it != FaceMap().end() ? it->second : "Liberation Sans";
}

PangoFontMap* GdiPangoFontMap()
{
    return Engine().fontMap;
}

PangoContext* GdiPangoContext()
{
    return Engine().context;
}

std::recursive_mutex& GdiTextLock()
{
    return TextLock();
}

// The empty name has a map entry for the default font but does not count as a served face.
bool GdiIsServedFace(const std::wstring& face)
{
    return !face.empty() && (face == L"\x5B8B\x4F53" || FaceMap().count(Lower(face)) != 0);
}

// ---------------------------------------------------------------- CGdiFont

CGdiFont::CGdiFont(const LOGFONTW& lf) : CGdiHandleObject(GdiKind::Font), m_lf(lf)
{
    // The serial identifies the font in the cache keys. A pointer would not do: a new font can get
    // the address of a deleted one and would then pick up its cached runs.
    static std::atomic<unsigned long long> serial{0};
    m_nSerial = ++serial;
    // The name may fill all 32 characters without a terminator, and the mapping below reads up to
    // one.
    m_lf.lfFaceName[31] = 0;
    m_strFamily = GdiMapFaceName(m_lf.lfFaceName);
}

CGdiFont::~CGdiFont()
{
    if (m_pDesc)
        pango_font_description_free(m_pDesc);
}

// Builds the description once. It is also the "done" mark, so it is stored last, after m_nEmPixels
// has its value.
void CGdiFont::Resolve()
{
    std::lock_guard<std::recursive_mutex> g(TextLock());
    if (m_pDesc)
        return;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, m_strFamily.c_str());
    // Weight 0 means "don't care" and becomes normal (400).
    const int weight = m_lf.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(m_lf.lfWeight, 100, 1000);
    pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(d, m_lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Height: negative = character (em) height, positive = cell height
    // (ascent + descent), 0 = the default size.
    int em = 12;
    if (m_lf.lfHeight < 0) {
        em = -m_lf.lfHeight;
    } else if (m_lf.lfHeight > 0) {
        // The em that yields a given cell height is found by measuring the face at 1000 pixels and
        // scaling down. If the cell measures 1150 there, a height of 23 gives 23 * 1000 / 1150 =
        // 20.
        pango_font_description_set_absolute_size(d, 1000.0 * PANGO_SCALE);
        PangoFontMetrics* m = pango_context_get_metrics(Engine().context, d, nullptr);
        const double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / static_cast<double>(PANGO_SCALE);
        pango_font_metrics_unref(m);
        em = cell > 0 ? static_cast<int>(std::lround(m_lf.lfHeight * 1000.0 / cell)) : m_lf.lfHeight;
    }
    m_nEmPixels = std::clamp(em, 1, 2000);
    pango_font_description_set_absolute_size(d, m_nEmPixels * static_cast<double>(PANGO_SCALE));
    m_pDesc = d;
}

// Returns this font or a copy at the scaled height. The copy belongs to m_scaled, so the pointer
// is valid only as long as this font and must not be deleted. The sign of the scale (a mirrored
// axis) is ignored.
CGdiFont* CGdiFont::ScaledFor(double scale)
{
    scale = std::fabs(scale);
    if (std::fabs(scale - 1.0) < 1e-9 || scale == 0)
        return this;
    // Height 0 stands for the 12 pixel em that Resolve uses; written as -12 it stays an em height
    // when scaled, so 1.5 gives -18.
    const double base = m_lf.lfHeight != 0 ? m_lf.lfHeight : -12;
    const long height = std::clamp<long>(std::lround(base * scale), -2000, 2000);
    // A small scale can round back to the same height: -12 at 1.02 is -12.24, so -12, and no copy
    // is made.
    if (height == m_lf.lfHeight)
        return this;
    std::lock_guard<std::recursive_mutex> g(TextLock());
    // Keyed by the rounded height, so close scales share one font: -12 at 1.49 and at 1.5 both
    // land on -18.
    auto& slot = m_scaled[height];
    if (!slot) {
        LOGFONTW lf = m_lf;
        // A tiny scale can round to 0, which Resolve would read as the default size. -12 at 0.01
        // becomes a one pixel em instead.
        lf.lfHeight = height != 0 ? height : -1;
        lf.lfWidth = static_cast<LONG>(std::lround(lf.lfWidth * scale));
        slot = std::make_unique<CGdiFont>(lf);
    }
    return slot.get();
}

PangoFontDescription* CGdiFont::Description()
{
    Resolve();
    return m_pDesc;
}

const CGdiFont::METRICS& CGdiFont::Metrics()
{
    // Measured once; every text call asks, so the answer needs no lock.
    if (m_bMeasured.load(std::memory_order_acquire))
        return m_metrics;
    // Stock fonts are shared by every thread: measure under the text lock.
    std::lock_guard<std::recursive_mutex> g(TextLock());
    // Another thread may have finished measuring while this one waited for the lock.
    if (m_bMeasured.load(std::memory_order_relaxed))
        return m_metrics;
    Resolve();
    PangoFontMetrics* m = pango_context_get_metrics(Engine().context, m_pDesc, nullptr);
    METRICS& r = m_metrics;
    // Rounded up, so that a fractional ascent or descent does not lose its last pixel row.
    r.ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(m) / static_cast<double>(PANGO_SCALE)));
    r.descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(m) / static_cast<double>(PANGO_SCALE)));
    r.internalLeading = std::max(0, r.ascent + r.descent - m_nEmPixels);
    // A provisional value: it serves as the lower bound for maxCharWidth and is replaced by the
    // alphabet average below.
    r.aveCharWidth = std::max(1, static_cast<int>(std::lround(pango_font_metrics_get_approximate_char_width(m) / static_cast<double>(PANGO_SCALE))));
    // Pango counts upwards from the baseline, so an underline below it is negative. The sign is
    // turned to give pixels downwards, which DrawLine adds to its baseline.
    r.underlinePos = std::max(1, static_cast<int>(std::lround(-pango_font_metrics_get_underline_position(m) / static_cast<double>(PANGO_SCALE))));
    r.underlineThickness = std::max(1, static_cast<int>(std::lround(pango_font_metrics_get_underline_thickness(m) / static_cast<double>(PANGO_SCALE))));
    r.strikePos = std::max(1, static_cast<int>(std::lround(pango_font_metrics_get_strikethrough_position(m) / static_cast<double>(PANGO_SCALE))));
    pango_font_metrics_unref(m);
    {
        // The layout uses only Description, not Metrics, so measuring with it here does not
        // recurse.
        CTextLayout w(this, L"W");
        r.maxCharWidth = std::max(w.Width(), r.aveCharWidth);
    }
    // Average width as the system computes it for Latin faces: the width
    // of "x"-height text, close to the face's own average.
    {
        CTextLayout x(this, L"abcdefghijklmnopqrstuvwxyz");
        // Rounds to the nearest pixel in integers: an alphabet of 175 pixels gives 1750 / 26 = 67
        // tenths, plus 5 is 72, so 7.
        r.aveCharWidth = std::max(1, (x.Width() * 10 / 26 + 5) / 10);
    }
    // Stored last with release order: a thread that sees true in the unlocked check also sees
    // every metric written above.
    m_bMeasured.store(true, std::memory_order_release);
    return m_metrics;
}

// ---------------------------------------------------------------- CTextLayout

namespace {

// Faces with hand-tuned bitmaps for small sizes (the Tahoma files) draw
// those bitmaps, but the shaper spaces glyphs by the outlines' advances, so
// a narrow bitmap "m" leaves a gap after it. Spacing each such glyph by its
// bitmap's own advance keeps words together, as the system's hinted text is.
void UseBitmapAdvances(PangoLayout* layout)
{
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        // Pango ends each line with a null run. The continue still goes through the loop
        // condition, so the iterator moves on.
        if (!run || !run->item || !PANGO_IS_CAIRO_FONT(run->item->analysis.font))
            continue;
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
        if (!scaled || cairo_scaled_font_get_type(scaled) != CAIRO_FONT_TYPE_FT)
            continue;
        // The face is only borrowed from cairo: each successful lock needs the unlock below before
        // the next run.
        FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
        // A face without embedded bitmap sizes keeps the shaper's advances.
        if (face && FT_HAS_FIXED_SIZES(face)) {
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
                PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
                // This flag marks a character the font lacks; the rest of the value is then no
                // glyph index FreeType could load.
                if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                    continue;
                // FreeType advances are in 1/64 pixel, Pango's in 1/PANGO_SCALE (1024). A bitmap 7
                // pixels wide has 448, and 448 * 1024 / 64 = 7168, which is 7 pixels again.
                if (FT_Load_Glyph(face, glyph.glyph, FT_LOAD_DEFAULT) == 0 && face->glyph->format == FT_GLYPH_FORMAT_BITMAP)
                    glyph.geometry.width = static_cast<int>(face->glyph->advance.x * PANGO_SCALE / 64);
            }
        }
        if (face)
            cairo_ft_scaled_font_unlock_face(scaled);
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
}

} // namespace

// Shapes the text at once and keeps its pixel size and baseline. The font is needed only during
// construction, while the layout lives until the destructor.
CTextLayout::CTextLayout(CGdiFont* font, const std::wstring& text) : m_text(text)
{
    std::lock_guard<std::recursive_mutex> g(TextLock());
    m_utf8 = PlatformWideToUtf8(text);
    m_pLayout = pango_layout_new(Engine().context);
    // Line break characters do not start a new line, so the size is always that of one line.
    pango_layout_set_single_paragraph_mode(m_pLayout, TRUE);
    pango_layout_set_font_description(m_pLayout, font->Description());
    pango_layout_set_text(m_pLayout, m_utf8.c_str(), static_cast<int>(m_utf8.size()));
    // This edits the glyph widths inside the finished layout. It has to come after the text and
    // font are set, as changing either lays the text out anew, and before the extents are read, or
    // m_cx would hold the old widths.
    UseBitmapAdvances(m_pLayout);
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(m_pLayout, nullptr, &logical);
    m_cx = logical.width;
    m_cy = logical.height;
    m_baseline = PANGO_PIXELS(pango_layout_get_baseline(m_pLayout));
}

CTextLayout::~CTextLayout()
{
    // Releasing the layout also touches the shared context, hence the lock.
    std::lock_guard<std::recursive_mutex> g(TextLock());
    if (m_pLayout)
        g_object_unref(m_pLayout);
}

// Left edge of a character in left-to-right text, in pixels from the start. Out of range indexes
// are clamped: 0 or less gives 0, the text length or more gives the full width, so XOfChar(i + 1)
// works for the last character.
int CTextLayout::XOfChar(int index) const
{
    if (index <= 0)
        return 0;
    if (index >= static_cast<int>(m_text.size()))
        return m_cx;
    std::lock_guard<std::recursive_mutex> g(TextLock());
    // Pango counts UTF-8 bytes, not wide characters, so the prefix is converted to learn its byte
    // length. With one "é" in front, index 1 becomes byte 2.
    const std::string prefix = PlatformWideToUtf8(m_text.substr(0, static_cast<size_t>(index)));
    PangoRectangle pos{};
    pango_layout_index_to_pos(m_pLayout, static_cast<int>(prefix.size()), &pos);
    return PANGO_PIXELS(pos.x);
}

// Overwrites the caller's cx * cy bytes, rows packed without padding, with the text's first column
// at x and its baseline at the given row. Anything outside is cut off.
void CTextLayout::Render(unsigned char* coverage, int cx, int cy, int x, int baseline) const
{
    if (cx <= 0 || cy <= 0)
        return;
    std::lock_guard<std::recursive_mutex> g(TextLock());
    // Cairo wants padded rows: a width of 5 has a stride of 8. The text is therefore drawn into a
    // separate buffer and copied row by row.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, cx);
    std::vector<unsigned char> buf(static_cast<size_t>(stride) * cy, 0);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(buf.data(), CAIRO_FORMAT_A8, cx, cy, stride);
    cairo_t* cr = cairo_create(surf);
    // Pango draws from the top of the layout, so the origin moves up by the layout's own baseline.
    cairo_move_to(cr, x, baseline - m_baseline);
    pango_cairo_show_layout(cr, m_pLayout);
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush ensures that buf has the pixels before they are
    // copied.
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    for (int y = 0; y < cy; ++y)
        std::memcpy(coverage + static_cast<size_t>(y) * cx, buf.data() + static_cast<size_t>(y) * stride, static_cast<size_t>(cx));
}

// Like Render, but the text is turned around (ox, oy). u and v are measured along the turned axes
// from that point, v being the baseline; each bar is a top relative to the baseline and a
// thickness, and runs the full text width.
void CTextLayout::RenderTurned(unsigned char* coverage, int cx, int cy, int ox, int oy, double radians, int u, int v,
                               const std::vector<std::pair<int, int>>& bars) const
{
    if (cx <= 0 || cy <= 0)
        return;
    std::lock_guard<std::recursive_mutex> g(TextLock());
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, cx);
    std::vector<unsigned char> buf(static_cast<size_t>(stride) * cy, 0);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(buf.data(), CAIRO_FORMAT_A8, cx, cy, stride);
    cairo_t* cr = cairo_create(surf);
    // Device y grows downwards, so a counterclockwise turn is a negative one.
    cairo_translate(cr, ox, oy);
    cairo_rotate(cr, -radians);
    for (const auto& [top, thickness] : bars)
        cairo_rectangle(cr, u, v + top, m_cx, thickness);
    // Filling also clears the path. Without bars it paints nothing.
    cairo_fill(cr);
    cairo_move_to(cr, u, v - m_baseline);
    pango_cairo_show_layout(cr, m_pLayout);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    for (int y = 0; y < cy; ++y)
        std::memcpy(coverage + static_cast<size_t>(y) * cx, buf.data() + static_cast<size_t>(y) * stride, static_cast<size_t>(cx));
}

// ---------------------------------------------------------------- run cache

namespace {

// Least recently used runs, bounded by count and by coverage bytes.
struct RUN_CACHE {
    static constexpr size_t kMaxRuns = 8192;
    // 16 MiB. For runs of 200 by 30 pixels (6000 bytes) this limit is reached at about 2800 runs,
    // well before the count.
    static constexpr size_t kMaxBytes = 16u << 20;
    using ENTRY = std::pair<std::wstring, std::shared_ptr<const GDI_TEXT_RUN>>;
    // Most recently used first. The index stores iterators into this list, which stay valid when
    // entries are spliced or others are removed.
    std::list<ENTRY> order;
    std::unordered_map<std::wstring, std::list<ENTRY>::iterator> index;
    // Sum of the coverage sizes of the listed runs; every insertion and removal must adjust it.
    size_t bytes = 0;

    void Trim()
    {
        // The index entry goes first, as its key is read from the node that pop_back destroys. One
        // run above the byte limit empties the whole cache, itself included; the caller still
        // holds it by its own pointer.
        while (!order.empty() && (order.size() > kMaxRuns || bytes > kMaxBytes)) {
            bytes -= order.back().second->coverage.size();
            index.erase(order.back().first);
            order.pop_back();
        }
    }
};

RUN_CACHE& Runs()
{
    // Never deleted, so text drawn while the process shuts down still finds it.
    static RUN_CACHE* cache = new RUN_CACHE;
    return *cache;
}

// Widths of texts that were only measured: word wrapping measures every
// prefix of a line, and only the lines it keeps are ever drawn.
struct WIDTH_CACHE {
    // Bounded by count and by key characters (prefixes of long lines are long).
    static constexpr size_t kMaxWidths = 65536;
    // Counted over whole keys, including the four serial units.
    static constexpr size_t kMaxChars = 1u << 20;
    using ENTRY = std::pair<std::wstring, int>;
    std::list<ENTRY> order;
    std::unordered_map<std::wstring, std::list<ENTRY>::iterator> index;
    size_t chars = 0;
};

WIDTH_CACHE& Widths()
{
    static WIDTH_CACHE* cache = new WIDTH_CACHE;
    return *cache;
}

// The font serial as four 16-bit units ahead of the text: no formatting
// on the path every label takes.
std::wstring RunKey(const CGdiFont* font, const std::wstring& text)
{
    std::wstring key;
    key.reserve(text.size() + 4);
    // The prefix has a fixed length, so one font's text cannot be mistaken for another's. Adding 1
    // keeps the units from being zero: serial 65537 gives 1, 1, 2, 2.
    for (int shift = 48; shift >= 0; shift -= 16)
        key += static_cast<wchar_t>(((font->m_nSerial >> shift) & 0xFFFF) + 1);
    key += text;
    return key;
}

} // namespace

// Empties both caches and resets their totals with them, since a stale total would make later
// trims evict too much. Runs already handed out live on through their shared pointers.
void GdiDropTextRuns()
{
    std::lock_guard<std::recursive_mutex> g(TextLock());
    RUN_CACHE& runs = Runs();
    runs.index.clear();
    runs.order.clear();
    runs.bytes = 0;
    WIDTH_CACHE& widths = Widths();
    widths.index.clear();
    widths.order.clear();
    widths.chars = 0;
}

// Measures without making an image. A run that is already cached answers first, then the width
// cache, and only then is the text measured and remembered.
int GdiTextWidth(CGdiFont* font, const std::wstring& text)
{
    if (text.empty())
        return 0;
    std::lock_guard<std::recursive_mutex> g(TextLock());
    const std::wstring key = RunKey(font, text);
    RUN_CACHE& runs = Runs();
    // The run is not moved to the front, so measuring alone does not keep an image in the cache.
    if (auto it = runs.index.find(key); it != runs.index.end())
        return it->second->second->width;
    WIDTH_CACHE& cache = Widths();
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        cache.order.splice(cache.order.begin(), cache.order, it->second);
        return it->second->second;
    }
    // The same width a drawn run takes: composed from glyph advances, or
    // from the layout.
    int width = 0;
    // Composition from single glyphs may decline a text; shaping it as a whole is the fallback, as
    // in GdiTextRun.
    if (!GdiComposedWidth(font, text, width))
        width = CTextLayout(font, text).Width();
    cache.order.emplace_front(key, width);
    cache.index[key] = cache.order.begin();
    cache.chars += key.size();
    // The newest entry always stays, even when its key alone exceeds the character limit.
    while (cache.order.size() > 1 &&
           (cache.order.size() > WIDTH_CACHE::kMaxWidths || cache.chars > WIDTH_CACHE::kMaxChars)) {
        cache.chars -= cache.order.back().first.size();
        cache.index.erase(cache.order.back().first);
        cache.order.pop_back();
    }
    return width;
}

// Returns the finished image of a text, shared with the cache and not to be changed. Eviction does
// not affect a caller who still holds it. Empty text gives a run without coverage.
std::shared_ptr<const GDI_TEXT_RUN> GdiTextRun(CGdiFont* font, const std::wstring& text)
{
    std::lock_guard<std::recursive_mutex> g(TextLock());
    const std::wstring key = RunKey(font, text);
    RUN_CACHE& cache = Runs();
    auto it = cache.index.find(key);
    if (it != cache.index.end()) {
        cache.order.splice(cache.order.begin(), cache.order, it->second);
        return it->second->second;
    }
    auto run = std::make_shared<GDI_TEXT_RUN>();
    // Must come before m_nEmPixels is read below: Metrics runs Resolve, which sets it.
    const CGdiFont::METRICS& m = font->Metrics();
    if (!text.empty()) {
        // Room for glyphs that reach outside their advance (italics, overhangs).
        run->pad = std::max(2, font->m_nEmPixels / 2);
        if (!GdiComposeRun(font, text, *run)) {
            CTextLayout layout(font, text);
            run->width = layout.Width();
            // The padding surrounds the text cell on all sides. With an em of 12 the pad is 6, so
            // a text 40 wide gets an image 52 wide.
            run->cx = run->width + 2 * run->pad;
            run->cy = m.ascent + m.descent + 2 * run->pad;
            // A larger run keeps its width but gets no coverage; DrawLine then skips the glyphs
            // and still advances by the width.
            if (run->cx <= kGdiMaxRunPixels && run->cy <= kGdiMaxRunPixels) {
                run->coverage.assign(static_cast<size_t>(run->cx) * run->cy, 0);
                // The cell's top left corner lies at (pad, pad) in the image, which is why
                // DrawLine subtracts pad from both coordinates.
                layout.Render(run->coverage.data(), run->cx, run->cy, run->pad, run->pad + m.ascent);
            }
        }
        // Without antialiasing each pixel is all or nothing: 127 becomes 0, 128 becomes 255.
        if (font->m_lf.lfQuality == NONANTIALIASED_QUALITY)
            for (unsigned char& c : run->coverage)
                c = c >= 128 ? 255 : 0;
    }
    cache.order.emplace_front(key, run);
    cache.index[key] = cache.order.begin();
    cache.bytes += run->coverage.size();
    cache.Trim();
    return run;
}
