// Runs of plain text put together from cached glyph images and cached
// advances of character pairs, without laying the text out again.
//
// Laying out a run costs far more than drawing it, and lists show
// thousands of texts never drawn before (e-mail addresses, names,
// numbers). For a face whose shaping of a text is known to depend only on
// each pair of neighbouring characters (no substitutions, kerning that only
// moves the first glyph of a pair), the layout's result is the glyphs of the
// characters, each advanced by what the layout gives it beside its right
// neighbour; and its drawing is those glyphs' images added up, as the
// rasteriser adds up overlapping glyphs. Everything else (other scripts,
// controls, faces with substitutions or bitmap strikes) answers false and
// goes through the full layout, so the pixels are the same either way.
#pragma once

#include <cstddef>
#include <string>

class CGdiFont;
struct GDI_TEXT_RUN;

// Fills run.width, cx, cy and coverage for `text` in `font`, with the run's
// pad already set; false (run untouched) when the text needs the layout.
bool GdiComposeRun(CGdiFont* font, const std::wstring& text, GDI_TEXT_RUN& run);
// The advance width of `text`; false when the text needs the layout.
bool GdiComposedWidth(CGdiFont* font, const std::wstring& text, int& width);
// Drops every cached face, advance and glyph image.
void GdiResetGlyphCache();
// Bytes the cache holds now; it never holds more than GdiGlyphCacheLimit().
std::size_t GdiGlyphCacheBytes();
std::size_t GdiGlyphCacheLimit();
