// DrawText: prefixes, line breaks, word wrapping, tabs, ellipses,
// alignment, the calculated rectangle and clipping. Layout happens in device
// pixels; every line is measured through the same layout that draws it.
#include "GdiDeviceContext.h"
#include "GdiFont.h"
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LINE {
    std::wstring text;
    int prefix = -1; // index of the underlined character, -1 for none
    int width = 0;
};

struct LAYOUT_CTX {
    CGdiFont* font = nullptr;
    bool expandTabs = false;
    int tabWidth = 0;
    bool calcOnly = false; // nothing is drawn: no run needs its pixels
    // The run a line was last measured with: the line drawn next is most
    // often that one (a label), and takes it without a second cache lookup.
    mutable std::wstring lastText;
    mutable std::shared_ptr<const GDI_TEXT_RUN> lastRun;
    std::shared_ptr<const GDI_TEXT_RUN> Run(const std::wstring& seg) const
    {
        if (lastRun && lastText == seg)
            return lastRun;
        lastRun = GdiTextRun(font, seg);
        lastText = seg;
        return lastRun;
    }
};

// A trial only measures (wrapping tries every prefix of a line); a line
// that will be drawn takes its width from the run that draws it.
enum class MeasureFor { Line, Trial };

int Measure(const LAYOUT_CTX& c, const std::wstring& s, MeasureFor use = MeasureFor::Line)
{
    if (s.empty())
        return 0;
    const bool widthOnly = c.calcOnly || use == MeasureFor::Trial;
    const auto width = [&](const std::wstring& seg) {
        return widthOnly ? GdiTextWidth(c.font, seg) : c.Run(seg)->width;
    };
    if (!c.expandTabs || s.find(L'\t') == std::wstring::npos)
        return width(s);
    int pos = 0;
    size_t start = 0;
    while (true) {
        const size_t tab = s.find(L'\t', start);
        const std::wstring seg = s.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start);
        if (!seg.empty())
            pos += width(seg);
        if (tab == std::wstring::npos)
            return pos;
        pos = c.tabWidth > 0 ? (pos / c.tabWidth + 1) * c.tabWidth : pos;
        start = tab + 1;
    }
}

// "&x" underlines x, "&&" is a literal '&', a lone '&' at the end vanishes.
std::wstring StripPrefixes(const std::wstring& in, int& prefix)
{
    std::wstring out;
    prefix = -1;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != L'&') {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size())
            break;
        if (in[i + 1] == L'&') {
            out += L'&';
            ++i;
            continue;
        }
        if (prefix < 0)
            prefix = static_cast<int>(out.size());
        // The next character is taken as it is.
        out += in[++i];
    }
    return out;
}

// Largest k such that text[0..k) + "..." fits (0 when nothing does).
// A longer prefix is never narrower, so the search first doubles from the
// start: its measures grow with what fits, not with the whole text (a
// long item in a narrow list would measure thousands of characters a
// dozen times at every paint).
int FitWithEllipsis(const LAYOUT_CTX& c, const std::wstring& text, int maxWidth)
{
    const int n = static_cast<int>(text.size());
    const auto fits = [&](int k) {
        return Measure(c, text.substr(0, static_cast<size_t>(k)) + L"...", MeasureFor::Trial) <= maxWidth;
    };
    int lo = 0, hi = n;
    for (int k = 1; k < n; k *= 2) {
        if (!fits(k)) {
            hi = k - 1;
            break;
        }
        lo = k;
    }
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void Ellipsize(const LAYOUT_CTX& c, LINE& line, UINT format, int maxWidth)
{
    if (line.width <= maxWidth)
        return;
    if (format & DT_PATH_ELLIPSIS) {
        const size_t slash = line.text.find_last_of(L"\\/");
        if (slash != std::wstring::npos && slash > 0) {
            const std::wstring head = line.text.substr(0, slash), tail = line.text.substr(slash);
            const int tailWidth = Measure(c, L"..." + tail);
            if (tailWidth <= maxWidth) {
                const int k = FitWithEllipsis(c, head, maxWidth - Measure(c, tail));
                line.text = head.substr(0, static_cast<size_t>(k)) + L"..." + tail;
                if (line.prefix >= k)
                    line.prefix = -1;
                line.width = Measure(c, line.text);
                return;
            }
        }
    }
    int k = FitWithEllipsis(c, line.text, maxWidth);
    if (format & DT_WORD_ELLIPSIS) {
        const size_t space = line.text.find_last_of(L' ', k > 0 ? static_cast<size_t>(k - 1) : 0);
        if (space != std::wstring::npos && static_cast<int>(space) < k && space > 0)
            k = static_cast<int>(space);
    }
    line.text = line.text.substr(0, static_cast<size_t>(k)) + L"...";
    if (line.prefix >= k)
        line.prefix = -1;
    line.width = Measure(c, line.text);
}

// Greedy word wrap of one paragraph: each line takes the longest run of
// words whose text fits. A word wider than the line stays whole unless the
// edit-control rule breaks it between characters.
//
// A longer prefix of a line is never narrower (each word adds its advances),
// so the longest fitting prefix is found by measuring around a guess made
// from the widths of the single pieces: two measures of the line's text in
// the usual case instead of one per word, which made a long paragraph cost
// the square of its line length.
void Wrap(const LAYOUT_CTX& c, const std::wstring& para, int paraPrefix, int maxWidth, bool breakWords, std::vector<LINE>& out)
{
    size_t pos = 0;
    const size_t n = para.size();
    if (n == 0) {
        out.push_back(LINE{});
        return;
    }
    // The end of the word after `from`, with the spaces before it.
    const auto nextEnd = [&](size_t from) {
        size_t next = from;
        while (next < n && para[next] == L' ')
            ++next;
        while (next < n && para[next] != L' ')
            ++next;
        return next;
    };
    std::vector<size_t> ends; // word ends after pos, as far as needed
    while (pos < n) {
        ends.clear();
        const auto endAt = [&](size_t k) { // k >= 1, and words up to k exist
            while (ends.size() < k)
                ends.push_back(nextEnd(ends.empty() ? pos : ends.back()));
            return ends[k - 1];
        };
        const auto hasWord = [&](size_t k) { return k == 1 || endAt(k - 1) < n; };
        const auto fits = [&](size_t k) {
            return Measure(c, para.substr(pos, endAt(k) - pos), MeasureFor::Trial) <= maxWidth;
        };
        // 1. The guess: words while the sum of their widths fits.
        size_t k = 0;
        for (int sum = 0; hasWord(k + 1);) {
            const size_t from = k == 0 ? pos : endAt(k);
            sum += Measure(c, para.substr(from, endAt(k + 1) - from), MeasureFor::Trial);
            if (sum > maxWidth)
                break;
            ++k;
        }
        // 2. The longest prefix that fits, from the guess.
        k = std::max<size_t>(k, 1);
        bool fit = fits(k);
        if (fit) {
            while (hasWord(k + 1) && fits(k + 1))
                ++k;
        } else {
            while (!fit && k > 1)
                fit = fits(--k);
        }
        size_t end = endAt(k);
        if (!fit && breakWords) {
            // The first word alone is too wide: as many characters as fit, one at least.
            const size_t next = end;
            size_t j = pos + 1;
            while (j < next && Measure(c, para.substr(pos, j + 1 - pos), MeasureFor::Trial) <= maxWidth)
                ++j;
            end = j;
        }
        LINE line;
        line.text = para.substr(pos, end - pos);
        // Trailing spaces do not count at a break.
        while (!line.text.empty() && line.text.back() == L' ' && end < n)
            line.text.pop_back();
        if (paraPrefix >= static_cast<int>(pos) && paraPrefix < static_cast<int>(end))
            line.prefix = paraPrefix - static_cast<int>(pos);
        line.width = Measure(c, line.text);
        out.push_back(std::move(line));
        pos = end;
        while (pos < n && para[pos] == L' ')
            ++pos;
    }
}

void DrawLine(CGdiDeviceContext* dc, const PIXEL_SURFACE& s, const CRegion& clip, const LAYOUT_CTX& c, int x, int y, const LINE& line, bool drawText,
              int lineHeight)
{
    CGdiFont* f = c.font;
    const CGdiFont::METRICS& m = f->Metrics();
    if (dc->m_state.bkMode == OPAQUE && drawText)
        GdiFillRect(s, clip, RECT{x, y, x + line.width, y + lineHeight}, GDI_PAINT::Solid(s.FromColor(dc->m_state.bkColor)), R2_COPYPEN);
    // Segments between tabs, each through one layout.
    int pos = 0;
    size_t start = 0;
    const COLORREF color = dc->m_state.textColor;
    while (start <= line.text.size()) {
        const size_t tab = c.expandTabs ? line.text.find(L'\t', start) : std::wstring::npos;
        const std::wstring seg = line.text.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start);
        if (!seg.empty()) {
            const auto run = c.Run(seg);
            if (drawText) {
                if (!run->coverage.empty())
                    GdiBlendCoverage(s, clip, x + pos - run->pad, y - run->pad, run->cx, run->cy, run->coverage.data(), color);
                const GDI_PAINT ink = GDI_PAINT::Solid(s.FromColor(color));
                const int baseline = y + m.ascent;
                if (f->m_lf.lfUnderline)
                    GdiFillRect(s, clip, RECT{x + pos, baseline + m.underlinePos, x + pos + run->width, baseline + m.underlinePos + m.underlineThickness},
                                ink, R2_COPYPEN);
                if (f->m_lf.lfStrikeOut)
                    GdiFillRect(s, clip, RECT{x + pos, baseline - m.strikePos, x + pos + run->width, baseline - m.strikePos + m.underlineThickness}, ink,
                                R2_COPYPEN);
            }
            const int rel = line.prefix - static_cast<int>(start);
            if (line.prefix >= 0 && rel >= 0 && rel < static_cast<int>(seg.size())) {
                CTextLayout layout(f, seg);
                const int x0 = layout.XOfChar(rel), x1 = layout.XOfChar(rel + 1);
                const int baseline = y + m.ascent;
                GdiFillRect(s, clip, RECT{x + pos + x0, baseline + 1, x + pos + x1, baseline + 2}, GDI_PAINT::Solid(s.FromColor(color)), R2_COPYPEN);
            }
            pos += run->width;
        }
        if (tab == std::wstring::npos)
            break;
        pos = c.tabWidth > 0 ? (pos / c.tabWidth + 1) * c.tabWidth : pos;
        start = tab + 1;
    }
}

int DrawTextImpl(HDC hdc, std::wstring text, LPRECT rc, UINT format, DRAWTEXTPARAMS* params, std::wstring* modified)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !rc)
        return 0;
    CGdiFont* font = (dc->Font() ? dc->Font() : static_cast<CGdiFont*>(static_cast<CGdiHandleObject*>(GetStockObject(SYSTEM_FONT))))->ScaledFor(dc->ScaleY());
    const CGdiFont::METRICS& m = font->Metrics();
    LAYOUT_CTX c;
    c.font = font;
    c.expandTabs = (format & DT_EXPANDTABS) != 0;
    c.calcOnly = (format & DT_CALCRECT) != 0;
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        // The tab length rides in the high byte of the low word.
        tabChars = static_cast<int>((format >> 8) & 0xFF);
        format &= ~0xFF00u;
    }
    if (params && params->iTabLength > 0)
        tabChars = params->iTabLength;
    c.tabWidth = tabChars * m.aveCharWidth;
    const int lineHeight = m.ascent + m.descent + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
    // A mirrored DC shows left-aligned text on the right; the glyphs stay readable.
    if (dc->IsMirrored() && !(format & DT_CENTER))
        format ^= DT_RIGHT;

    // Device rectangle.
    const POINT o = dc->DeviceOrigin();
    RECT drc = dc->ToDeviceRect(*rc);
    if (params) {
        drc.left += params->iLeftMargin;
        drc.right -= params->iRightMargin;
    }
    const int maxWidth = std::max<int>(0, drc.right - drc.left);

    // 1. prefixes
    int prefix = -1;
    if (!(format & DT_NOPREFIX)) {
        text = StripPrefixes(text, prefix);
        if (format & DT_HIDEPREFIX)
            prefix = -1;
    }
    // 2. lines. One that an ellipsis may cut is only measured here: its
    // image would be thrown away with the cut (a long list item's every
    // paint), and a line that stays whole takes the same width when drawn.
    std::vector<LINE> lines;
    const bool single = (format & DT_SINGLELINE) != 0;
    const MeasureFor whole = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) ? MeasureFor::Trial : MeasureFor::Line;
    if (single) {
        std::wstring flat;
        int flatPrefix = -1;
        for (size_t i = 0; i < text.size(); ++i) {
            if (static_cast<int>(i) == prefix)
                flatPrefix = static_cast<int>(flat.size());
            if (text[i] != L'\r' && text[i] != L'\n')
                flat += text[i];
        }
        LINE line{flat, flatPrefix, Measure(c, flat, whole)};
        lines.push_back(std::move(line));
    } else {
        size_t start = 0;
        while (true) {
            size_t brk = text.find_first_of(L"\r\n", start);
            const std::wstring para = text.substr(start, brk == std::wstring::npos ? std::wstring::npos : brk - start);
            const int paraPrefix = prefix >= static_cast<int>(start) && (brk == std::wstring::npos || prefix < static_cast<int>(brk)) ? prefix - static_cast<int>(start) : -1;
            if (format & DT_WORDBREAK) {
                Wrap(c, para, paraPrefix, maxWidth, (format & DT_EDITCONTROL) != 0, lines);
            } else {
                lines.push_back(LINE{para, paraPrefix, Measure(c, para, whole)});
            }
            if (brk == std::wstring::npos)
                break;
            // CR LF counts as one break.
            start = brk + ((text[brk] == L'\r' && brk + 1 < text.size() && text[brk + 1] == L'\n') ? 2 : 1);
        }
    }
    // 3. ellipses
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (LINE& line : lines)
            Ellipsize(c, line, format, maxWidth);
        if (modified && (format & DT_MODIFYSTRING) && lines.size() == 1)
            *modified = lines[0].text;
    }
    // 4. whole lines only for edit controls
    if ((format & DT_EDITCONTROL) && !(format & DT_CALCRECT) && !single) {
        const int fit = std::max(1, (drc.bottom - drc.top) / std::max(1, lineHeight));
        if (static_cast<int>(lines.size()) > fit)
            lines.resize(static_cast<size_t>(fit));
    }
    int widest = 0;
    for (const LINE& line : lines)
        widest = std::max(widest, line.width);
    const int total = lineHeight * static_cast<int>(lines.size());
    if (params)
        params->uiLengthDrawn = static_cast<UINT>(text.size());

    // 5. the calculated rectangle
    if (format & DT_CALCRECT) {
        const double sx = dc->ScaleX() == 0 ? 1 : dc->ScaleX(), sy = dc->ScaleY() == 0 ? 1 : dc->ScaleY();
        // The width becomes the widest line's, narrower or wider than asked.
        rc->right = rc->left + static_cast<LONG>(std::lround(widest / std::fabs(sx)));
        rc->bottom = rc->top + static_cast<LONG>(std::lround(total / std::fabs(sy)));
        return total;
    }

    // 6. placement and drawing
    int y = drc.top;
    if (single) {
        if (format & DT_VCENTER)
            y = drc.top + (drc.bottom - drc.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = drc.bottom - lineHeight;
    }
    const PIXEL_SURFACE s = dc->Surface();
    if (s.IsValid()) {
        CRegion clip = dc->EffectiveClip();
        if (!(format & DT_NOCLIP))
            clip.Intersect(RECT{drc.left + o.x, drc.top + o.y, drc.right + o.x, drc.bottom + o.y});
        const bool drawText = !(format & DT_PREFIXONLY);
        int ly = y;
        for (const LINE& line : lines) {
            int x = drc.left;
            if (format & DT_CENTER)
                x = drc.left + (maxWidth - line.width) / 2;
            else if (format & DT_RIGHT)
                x = drc.right - line.width;
            DrawLine(dc, s, clip, c, x + o.x, ly + o.y, line, drawText, lineHeight);
            ly += lineHeight;
        }
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return y - drc.top + lineHeight;
    return total;
}

} // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int len, LPRECT rc, UINT format)
{
    if (!text && len != 0)
        return 0;
    const std::wstring s = text ? (len < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(len))) : std::wstring();
    return DrawTextImpl(hdc, s, rc, format & ~DT_MODIFYSTRING, nullptr, nullptr);
}

int DrawTextExW(HDC hdc, LPWSTR text, int len, LPRECT rc, UINT format, DRAWTEXTPARAMS* params)
{
    if (!text && len != 0)
        return 0;
    const std::wstring s = text ? (len < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(len))) : std::wstring();
    std::wstring modified;
    const int result = DrawTextImpl(hdc, s, rc, format, params, &modified);
    // The shortened text goes back into the caller's buffer, which must hold
    // the original length plus the ellipsis (four more characters).
    if ((format & DT_MODIFYSTRING) && text && !modified.empty()) {
        const size_t room = s.size() + 4;
        const size_t n = std::min(modified.size(), room - 1);
        std::wmemcpy(text, modified.data(), n);
        text[n] = 0;
    }
    return result;
}
