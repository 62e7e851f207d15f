#include "EditLayout.h"

#include <algorithm>

void CEditLayout::Build(const std::wstring& text, const Measure& measure, int wrapWidth, bool bMultiLine)
{
    Build(text, MeasureAt([measure](const wchar_t* t, int len, int) { return measure(t, len); }), wrapWidth,
          bMultiLine, false);
}

void CEditLayout::Build(const std::wstring& text, const MeasureAt& measureAt, int wrapWidth, bool bMultiLine,
                        bool bSameMeasure)
{
    // Running chunk widths that stay true: those whose characters, and all
    // before them on their line, are unchanged.
    std::vector<LINE> oldLines;
    std::vector<std::vector<int>> oldEnds;
    size_t same = 0;
    if (bSameMeasure) {
        const size_t m = std::min(m_text.size(), text.size());
        while (same < m && m_text[same] == text[same])
            ++same;
        oldLines.swap(m_lines);
        oldEnds.swap(m_chunkEnds);
    }
    m_text = text;
    m_measure = measureAt;
    m_lines.clear();
    m_chunkEnds.clear();
    const Measure measure = [this](const wchar_t* t, int len) { return len > 0 ? m_measure(t, len, 0) : 0; };
    const int n = static_cast<int>(text.size());
    if (!bMultiLine) {
        m_lines.push_back(LINE{0, n, n});
    } else {
        BuildLines(measure, wrapWidth);
    }
    if (oldEnds.empty())
        return;
    m_chunkEnds.assign(m_lines.size(), {});
    for (size_t i = 0; i < m_lines.size() && i < oldLines.size() && i < oldEnds.size(); ++i) {
        const LINE& o = oldLines[i];
        if (o.start != m_lines[i].start || static_cast<size_t>(o.start) > same)
            break;
        const size_t valid = std::min(same, static_cast<size_t>(o.start) + static_cast<size_t>(o.length)) - static_cast<size_t>(o.start);
        const size_t keep = std::min(oldEnds[i].size(), valid / kChunk);
        m_chunkEnds[i].assign(oldEnds[i].begin(), oldEnds[i].begin() + static_cast<std::ptrdiff_t>(keep));
    }
}

void CEditLayout::BuildLines(const Measure& measure, int wrapWidth)
{
    const std::wstring& text = m_text;
    const int n = static_cast<int>(text.size());
    int s = 0;
    for (;;) {
        // One paragraph: [s, e) up to the next hard break.
        int e = s;
        while (e < n && text[e] != L'\r' && text[e] != L'\n')
            ++e;
        int brk = e;
        if (brk < n)
            brk += (text[brk] == L'\r' && brk + 1 < n && text[brk + 1] == L'\n') ? 2 : 1;
        int p = s;
        // Each pass takes at least one character, so this ends after at most e - s lines.
        while (wrapWidth > 0 && p < e && measure(text.data() + p, e - p) > wrapWidth) {
            // The longest run that fits, by bisection on the prefix width.
            int lo = 0, hi = e - p;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (measure(text.data() + p, mid) <= wrapWidth)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            int cut = p + std::max(lo, 1);
            // Back up to the last blank; blanks after it hang on this line.
            int b = cut;
            while (b > p && text[b] != L' ' && text[b] != L'\t')
                --b;
            if (b > p || text[p] == L' ' || text[p] == L'\t') {
                while (b < e && (text[b] == L' ' || text[b] == L'\t'))
                    ++b;
                cut = b;
            }
            if (cut >= e)
                break;
            // Hanging blanks are not shown as part of the line's width.
            int shown = cut;
            while (shown > p && (text[shown - 1] == L' ' || text[shown - 1] == L'\t'))
                --shown;
            m_lines.push_back(LINE{p, shown - p, cut});
            p = cut;
        }
        m_lines.push_back(LINE{p, e - p, brk});
        if (e >= n)
            break;
        s = brk;
        if (s >= n) {
            m_lines.push_back(LINE{n, 0, n}); // empty last line after a final break
            break;
        }
    }
}

int CEditLayout::LineFromChar(int pos) const
{
    // The last line whose start is at or before pos; a position at a wrap
    // point belongs to the line it starts.
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), pos, [](int v, const LINE& l) { return v < l.start; });
    if (it == m_lines.begin())
        return 0;
    return static_cast<int>(it - m_lines.begin()) - 1;
}

int CEditLayout::XFromChar(int pos) const
{
    if (m_lines.empty())
        return 0;
    const int line = LineFromChar(pos);
    return PrefixWidth(line, pos - m_lines[static_cast<size_t>(line)].start);
}

int CEditLayout::PrefixWidth(int line, int k) const
{
    if (m_lines.empty())
        return 0;
    line = std::clamp(line, 0, LineCount() - 1);
    const LINE& l = m_lines[static_cast<size_t>(line)];
    k = std::clamp(k, 0, l.length);
    if (k == 0)
        return 0;
    if (l.length <= kLongLine)
        return Run(l.start, k, 0);
    const int c = k / kChunk;
    const int base = c ? ChunkEnds(line)[static_cast<size_t>(c - 1)] : 0;
    return base + Run(l.start + c * kChunk, k - c * kChunk, base);
}

int CEditLayout::CharFromX(int line, int x) const
{
    if (m_lines.empty())
        return 0;
    line = std::clamp(line, 0, LineCount() - 1);
    const LINE& l = m_lines[static_cast<size_t>(line)];
    if (x <= 0)
        return l.start;
    // A long line: x's chunk first, then the characters within it.
    int first = 0, last = l.length, base = 0;
    if (l.length > kLongLine) {
        const std::vector<int>& ends = ChunkEnds(line);
        const auto it = std::upper_bound(ends.begin(), ends.end(), x);
        if (it == ends.end())
            return l.start + l.length;
        const int c = static_cast<int>(it - ends.begin());
        first = c * kChunk;
        last = std::min(first + kChunk, l.length);
        base = c ? ends[static_cast<size_t>(c - 1)] : 0;
    }
    // The first character whose middle lies right of x; the middles grow
    // with k, so bisect.
    auto width = [&](int k) { return base + Run(l.start + first, k - first, base); };
    int lo = first + 1, hi = last + 1;
    while (lo < hi) {
        const int k = (lo + hi) / 2;
        const int a = width(k - 1), b = width(k);
        if (x < a + (b - a + 1) / 2)
            hi = k;
        else
            lo = k + 1;
    }
    return l.start + lo - 1;
}

const std::vector<int>& CEditLayout::ChunkEnds(int line) const
{
    if (m_chunkEnds.size() != m_lines.size())
        m_chunkEnds.assign(m_lines.size(), {});
    std::vector<int>& ends = m_chunkEnds[static_cast<size_t>(line)];
    const LINE& l = m_lines[static_cast<size_t>(line)];
    const size_t want = static_cast<size_t>((l.length + kChunk - 1) / kChunk);
    if (ends.size() > want)
        ends.resize(want);
    // Kept ends cover whole chunks only; the rest follows them.
    int sum = ends.empty() ? 0 : ends.back();
    for (int c = static_cast<int>(ends.size()) * kChunk; c < l.length; c += kChunk) {
        sum += Run(l.start + c, std::min(kChunk, l.length - c), sum);
        ends.push_back(sum);
    }
    return ends;
}

int CEditLayout::LineWidth(int line) const
{
    const LINE& l = m_lines[static_cast<size_t>(line)];
    if (l.length > kLongLine)
        return ChunkEnds(line).back();
    return Run(l.start, l.length, 0);
}

int CEditLayout::MaxLineWidth() const
{
    int w = 0;
    for (int i = 0; i < LineCount(); ++i)
        w = std::max(w, LineWidth(i));
    return w;
}
