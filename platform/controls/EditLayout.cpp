#include "EditLayout.h"

#include <algorithm>

void CEditLayout::Build(const std::wstring& text, const Measure& measure, int wrapWidth, bool bMultiLine)
{
    m_text = text;
    m_measure = measure;
    m_lines.clear();
    m_chunkEnds.clear();
    const int n = static_cast<int>(text.size());
    if (!bMultiLine) {
        m_lines.push_back(LINE{0, n, n});
        return;
    }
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
    const LINE& l = m_lines[static_cast<size_t>(LineFromChar(pos))];
    const int k = std::clamp(pos - l.start, 0, l.length);
    return k ? m_measure(m_text.data() + l.start, k) : 0;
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
    if (l.length > 4 * kChunk) {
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
    auto width = [&](int k) { return k > first ? base + m_measure(m_text.data() + l.start + first, k - first) : base; };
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
    if (ends.empty()) {
        const LINE& l = m_lines[static_cast<size_t>(line)];
        int sum = 0;
        for (int c = 0; c < l.length; c += kChunk) {
            sum += m_measure(m_text.data() + l.start + c, std::min(kChunk, l.length - c));
            ends.push_back(sum);
        }
    }
    return ends;
}

int CEditLayout::LineWidth(int line) const
{
    const LINE& l = m_lines[static_cast<size_t>(line)];
    return l.length ? m_measure(m_text.data() + l.start, l.length) : 0;
}

int CEditLayout::MaxLineWidth() const
{
    int w = 0;
    for (int i = 0; i < LineCount(); ++i)
        w = std::max(w, LineWidth(i));
    return w;
}
