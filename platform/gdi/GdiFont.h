// A font: the LOGFONT the caller asked for, mapped to an installed face and
// a Pango description with a pixel size. Metrics are measured once.
//
// Fonts come from a private fontconfig set made of known font files
// (Liberation, DejaVu, and the fonts-wine TrueType files for "Tahoma" and
// the symbol faces), so the same text gives the same
// pixels on every machine whatever else is installed.
#pragma once

#include "GdiHandleObject.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _PangoFontDescription;
struct _PangoLayout;
struct _PangoFontMap;

class CGdiFont : public CGdiHandleObject {
public:
    explicit CGdiFont(const LOGFONTW& lf);
    ~CGdiFont() override;

    LOGFONTW m_lf;
    unsigned long long m_nSerial; // unique per font made, for caches
    std::string m_strFamily;  // installed family it maps to
    int m_nEmPixels = 0;      // character height (em) in pixels

    // Measured from the face at m_nEmPixels.
    struct METRICS {
        int ascent = 0;
        int descent = 0;
        int internalLeading = 0;
        int externalLeading = 0;
        int aveCharWidth = 0;
        int maxCharWidth = 0;
        int underlinePos = 0;   // below the baseline, pixels
        int underlineThickness = 1;
        int strikePos = 0;      // above the baseline
    };
    const METRICS& Metrics();
    _PangoFontDescription* Description();
    // This font at `scale` device pixels per logical unit (scaling map
    // modes); the font itself at 1.
    CGdiFont* ScaledFor(double scale);

private:
    void Resolve();

    _PangoFontDescription* m_pDesc = nullptr;
    METRICS m_metrics;
    // Set once m_metrics is final: read without the text lock by every
    // measuring and drawing call.
    std::atomic<bool> m_bMeasured{false};
    std::map<long, std::unique_ptr<CGdiFont>> m_scaled; // by device height
};

// A drawn run of text, cached by font and text: toolkit painting draws the
// same strings again and again. Coverage (0..255) covers the advance plus
// `pad` pixels on every side, the cell's top-left at (pad, pad); a run whose
// box is wider or taller than kGdiMaxRunPixels has none (the rasteriser
// makes no image that large, so such a run never showed any glyph).
constexpr int kGdiMaxRunPixels = 32767;
struct GDI_TEXT_RUN {
    int width = 0;
    int pad = 0;
    int cx = 0;
    int cy = 0;
    std::vector<unsigned char> coverage;
};
std::shared_ptr<const GDI_TEXT_RUN> GdiTextRun(CGdiFont* font, const std::wstring& text);
// The width of a run without drawing it (a drawn run's width when one is
// cached): for measuring.
int GdiTextWidth(CGdiFont* font, const std::wstring& text);

// Drops the cached runs and widths (glyph images and advances stay): for
// callers that must see a sequence free what it allocated by its end, like
// the fuzz targets' leak checks.
void GdiDropTextRuns();

// The installed family for a face name (e.g. "MS Shell Dlg" -> "Liberation Sans").
std::string GdiMapFaceName(const std::wstring& face);
// True when the face map names the face (others fall back to the sans).
bool GdiIsServedFace(const std::wstring& face);
// The private font set, for the other text layers on Pango; use it (and
// contexts made from it) only while holding GdiTextLock().
_PangoFontMap* GdiPangoFontMap();
// The context every CTextLayout is made in (same lock).
struct _PangoContext;
_PangoContext* GdiPangoContext();
std::recursive_mutex& GdiTextLock();
// Runs text through Pango with this layer's private font set. All calls
// hold one lock: Pango contexts are not shared between threads.
class CTextLayout {
public:
    CTextLayout(CGdiFont* font, const std::wstring& text);
    ~CTextLayout();
    CTextLayout(const CTextLayout&) = delete;
    CTextLayout& operator=(const CTextLayout&) = delete;

    // Advance width and line height of the run, in pixels.
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // Pixel x of the start of character `index` (index == length: the end).
    int XOfChar(int index) const;
    // Renders coverage (0..255, cx*cy, row-major) of the run with its top-left
    // at (0,0) of a box `cx` by `cy`, baseline at `baseline`.
    void Render(unsigned char* coverage, int cx, int cy, int x, int baseline) const;
    // Renders the run turned `radians` counterclockwise about (ox, oy) of the
    // box, the run starting `u` along it with its baseline `v` below it in the
    // run's own axes; each bar (top below the baseline, thickness) is a rule
    // across the advance (underline, strike-out).
    void RenderTurned(unsigned char* coverage, int cx, int cy, int ox, int oy, double radians, int u, int v,
                      const std::vector<std::pair<int, int>>& bars) const;
    int Baseline() const { return m_baseline; }

private:
    _PangoLayout* m_pLayout = nullptr;
    std::string m_utf8;
    std::wstring m_text;
    int m_cx = 0;
    int m_cy = 0;
    int m_baseline = 0;
};
