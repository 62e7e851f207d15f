// Lines of an edit control's text without a window: hard breaks (CR LF,
// LF or CR alone) and, when a wrap width is set, word wrapping that lets
// blanks hang past the edge and cuts a word only when it fills a line
// alone. Widths come from a measuring function, so tests can use a fixed
// pitch and the window measures with its font.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CEditLayout {
public:
    // Width in pixels of a run of characters.
    using Measure = std::function<int(const wchar_t* text, int len)>;
    // The same for a run that starts x0 pixels into its line (tabs stop at
    // places counted from the line's start).
    using MeasureAt = std::function<int(const wchar_t* text, int len, int x0)>;

    struct LINE {
        int start;  // first character
        int length; // characters shown (no line break)
        int next;   // first character of the next line
    };

    // wrapWidth <= 0: lines end only at hard breaks. One line mode ignores
    // breaks altogether.
    void Build(const std::wstring& text, const Measure& measure, int wrapWidth, bool bMultiLine);
    // bSameMeasure: the measure answers as for the last build (same font,
    // same tab stops), so widths of an unchanged beginning are kept.
    void Build(const std::wstring& text, const MeasureAt& measure, int wrapWidth, bool bMultiLine,
               bool bSameMeasure = false);

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const LINE& Line(int i) const { return m_lines[static_cast<size_t>(i)]; }
    int LineFromChar(int pos) const;
    // Pixel offset of a position within its line, and the nearest position
    // to an x offset within a line.
    int XFromChar(int pos) const;
    // Width of the first k characters of a line.
    int PrefixWidth(int line, int k) const;
    int CharFromX(int line, int x) const;
    int LineWidth(int line) const;
    int MaxLineWidth() const;

private:
    // Long lines are measured chunk by chunk: bisecting on prefix widths
    // would lay out up to the whole line some forty times per lookup, and a
    // keystroke at the end of a long line would lay it all out again. The
    // chunks' running widths are kept across builds while the text before
    // them is unchanged, so typing measures only the last chunk.
    static constexpr int kChunk = 64;
    static constexpr int kLongLine = 4 * kChunk;
    void BuildLines(const Measure& measure, int wrapWidth);
    const std::vector<int>& ChunkEnds(int line) const;
    int Run(int from, int len, int x0) const { return len > 0 ? m_measure(m_text.data() + from, len, x0) : 0; }

    std::wstring m_text;
    MeasureAt m_measure;
    std::vector<LINE> m_lines;
    mutable std::vector<std::vector<int>> m_chunkEnds; // per line, built on first use
};
