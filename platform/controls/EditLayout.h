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

    struct LINE {
        int start;  // first character
        int length; // characters shown (no line break)
        int next;   // first character of the next line
    };

    // wrapWidth <= 0: lines end only at hard breaks. One line mode ignores
    // breaks altogether.
    void Build(const std::wstring& text, const Measure& measure, int wrapWidth, bool bMultiLine);

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const LINE& Line(int i) const { return m_lines[static_cast<size_t>(i)]; }
    int LineFromChar(int pos) const;
    // Pixel offset of a position within its line, and the nearest position
    // to an x offset within a line.
    int XFromChar(int pos) const;
    int CharFromX(int line, int x) const;
    int LineWidth(int line) const;
    int MaxLineWidth() const;

private:
    // Long lines are located chunk by chunk: bisecting on prefix widths
    // would lay out up to the whole line some forty times per lookup.
    static constexpr int kChunk = 512;
    const std::vector<int>& ChunkEnds(int line) const;

    std::wstring m_text;
    Measure m_measure;
    std::vector<LINE> m_lines;
    mutable std::vector<std::vector<int>> m_chunkEnds; // per line, built on first use
};
