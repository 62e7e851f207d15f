/*
 * Runs an edit control painted entirely by its own code, for a plain and a rich window class.
 * Messages come in through Handle, which offers them to HandleRich first when the control is rich,
 * and act on the text and selection in m_buf. The line layout is built from the text as shown,
 * whose indexes match those of the buffer even when masked. After a change of text the order
 * matters: the layout is rebuilt, then the scroll offsets follow the caret, then the system caret
 * is placed, and only then is the window invalidated. Painting and hit testing work from the
 * layout and those offsets, so a stale layout would put both in the wrong place.
 */
#include "EditControl.h"

#include "ControlSupport.h"
#include "GlobalMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// Used while ES_PASSWORD is set and no other character has been chosen by EM_SETPASSWORDCHAR.
constexpr wchar_t kPasswordChar = L'*';
constexpr int kWheelLines = 3;
// With an average character of 8 pixels this is 32 * 8 / 4 = 64 pixels, the width of eight such
// characters.
constexpr int kDefaultTab = 32; // dialog units between default tab stops
constexpr int kRichDefaultLimit = 32767; // the rich edit's characters before EM_EXLIMITTEXT
} // namespace

bool CEditControl::Register()
{
    // The result is kept so that the rich class is registered even when the plain one fails; the
    // answer is true only if both succeed. CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at
    // all.
    const bool ok = ctl::RegisterControlClass(kClassName, &CEditControl::WndProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM, 0);
    return ctl::RegisterControlClass(kRichClassName, &CEditControl::RichWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM, 0) &&
           ok;
}

// The rich flag is fixed here for the life of the control. It raises the starting limit from the
// buffer's 30000 to 32767 and decides whether Handle consults HandleRich.
CEditControl::CEditControl(HWND hWnd, bool bRich) : m_hWnd(hWnd), m_bRich(bRich)
{
    if (bRich)
        m_buf.SetLimit(kRichDefaultLimit);
}

LRESULT CALLBACK CEditControl::RichWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Differs from WndProc only in the flag given to the constructor; both classes end in the same
    // Handle.
    return ctl::RunControlProc<CEditControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CEditControl(h, true); },
        [](CEditControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// Returns true when the message is finished and result holds the answer. False sends it on to the
// common switch in Handle, so a message added here takes precedence over the one there.
bool CEditControl::HandleRich(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg) {
    case EM_GETEVENTMASK:
        result = static_cast<LRESULT>(m_eventMask);
        return true;
    case EM_SETEVENTMASK: {
        // The answer is the old mask, so it must be read before the new one is stored. Changed
        // tests the mask before it sends EN_UPDATE or EN_CHANGE.
        result = static_cast<LRESULT>(m_eventMask);
        m_eventMask = static_cast<DWORD>(lParam);
        return true;
    }
    case EM_SETTEXTMODE:
        // Plain text only: the rich-text mode is refused.
        result = (wParam & TM_RICHTEXT) ? E_INVALIDARG : 0;
        return true;
    case EM_GETTEXTMODE:
        result = TM_PLAINTEXT;
        return true;
    case EM_SETBKGNDCOLOR: {
        // The value -1 means the system's window colour, which is looked up at each use rather
        // than stored. The caller is given a real colour in either case.
        const COLORREF previous = m_richBack == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : m_richBack;
        m_richBack = wParam ? static_cast<COLORREF>(-1) : static_cast<COLORREF>(lParam);
        Redraw();
        result = static_cast<LRESULT>(previous);
        return true;
    }
    case EM_SETCHARFORMAT: {
        const auto* cf = reinterpret_cast<const CHARFORMAT2W*>(lParam);
        // Only the colour of the whole text is kept; a record too short to
        // hold the colour is refused.
        if (!cf || cf->cbSize < offsetof(CHARFORMAT2W, crTextColor) + sizeof(COLORREF)) {
            result = 0;
            return true;
        }
        if (cf->dwMask & CFM_COLOR) {
            // As with the background, -1 stands for the automatic colour and is resolved when
            // painting.
            m_richText = (cf->dwEffects & CFE_AUTOCOLOR) ? static_cast<COLORREF>(-1) : cf->crTextColor;
            Redraw();
        }
        // A format without CFM_COLOR changes nothing and still counts as a success.
        result = 1;
        return true;
    }
    case EM_GETCHARFORMAT: {
        auto* cf = reinterpret_cast<CHARFORMAT2W*>(lParam);
        if (cf && cf->cbSize >= offsetof(CHARFORMAT2W, crTextColor) + sizeof(COLORREF)) {
            // The mask tells the caller that the colour is the only field filled in; the rest of
            // the record stays as it was.
            cf->dwMask = CFM_COLOR;
            cf->dwEffects = m_richText == static_cast<COLORREF>(-1) ? CFE_AUTOCOLOR : 0;
            cf->crTextColor = m_richText == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOWTEXT) : m_richText;
            result = static_cast<LRESULT>(cf->dwMask);
        } else {
            result = 0;
        }
        return true;
    }
    case EM_EXLIMITTEXT: {
        // 0 restores the rich edit's default; the limit never shortens the text.
        const LPARAM limit = lParam <= 0 ? kRichDefaultLimit : lParam;
        // The minimum is taken at full LPARAM width before the cast. On 64-bit Windows a limit of
        // 0x100000005 would otherwise shrink to 5.
        m_buf.SetLimit(static_cast<int>(std::min<LPARAM>(limit, CEditBuffer::kMaxLimit)));
        result = 0;
        return true;
    }
    case EM_EXGETSEL: {
        auto* cr = reinterpret_cast<CHARRANGE*>(lParam);
        if (cr) {
            // The range is given in ascending order, so the caller cannot tell which end holds the
            // caret.
            cr->cpMin = m_buf.SelStart();
            cr->cpMax = m_buf.SelEnd();
        }
        result = 0;
        return true;
    }
    case EM_EXSETSEL: {
        const auto* cr = reinterpret_cast<const CHARRANGE*>(lParam);
        // Goes through EM_SETSEL so that -1 has the same meaning there and the caret is scrolled
        // into view. A cpMin of -1 survives the trip, because it is sign-extended into WPARAM and
        // cast back to int.
        result = cr ? Handle(EM_SETSEL, static_cast<WPARAM>(cr->cpMin), cr->cpMax) : 0;
        // The answer is the end of the selection now in force, not the one asked for; with a null
        // range it is the unchanged one.
        result = m_buf.SelEnd();
        return true;
    }
    default:
        return false;
    }
}

LRESULT CALLBACK CEditControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CEditControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CEditControl(h); },
        [](CEditControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// Asked anew at each call, so wrapping and alignment follow the current style. The options in
// m_buf are copies and change only when SyncStyle runs.
DWORD CEditControl::Style() const
{
    return ctl::Style(m_hWnd);
}

bool CEditControl::MultiLine() const
{
    return (Style() & ES_MULTILINE) != 0;
}

void CEditControl::SyncStyle()
{
    const DWORD s = Style();
    m_buf.m_bMultiLine = (s & ES_MULTILINE) != 0;
    m_buf.m_bReadOnly = (s & ES_READONLY) != 0;
    m_buf.m_bUpperCase = (s & ES_UPPERCASE) != 0;
    m_buf.m_bLowerCase = (s & ES_LOWERCASE) != 0;
    m_buf.m_bNumber = (s & ES_NUMBER) != 0;
    // A character set by EM_SETPASSWORDCHAR survives as long as the style stays; the asterisk only
    // fills the gap. Dropping the style removes the mask.
    if ((s & ES_PASSWORD) && !m_buf.m_chPassword)
        m_buf.m_chPassword = kPasswordChar;
    else if (!(s & ES_PASSWORD))
        m_buf.m_chPassword = 0;
}

void CEditControl::SetFont(HFONT font, bool bRedraw)
{
    m_font = font;
    // A handle can come back for another font: measure everything anew.
    m_bLayoutBuilt = false;
    // The metrics come first: ResetFormatRect centres by the line height, and Relayout turns tab
    // stops into pixels by the average width.
    const ctl::FONTINFO fi = ctl::MeasureFont(font);
    m_lineHeight = fi.height;
    m_aveChar = fi.aveChar;
    ResetFormatRect();
    Relayout();
    ScrollCaret();
    UpdateCaret();
    if (bRedraw)
        Redraw();
}

void CEditControl::ResetFormatRect()
{
    // A rectangle given by EM_SETRECT stays as it is through resizing, font and margin changes
    // until a null rectangle clears the flag.
    if (m_bUserFmt)
        return;
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    m_fmt = rc;
    m_fmt.left += m_marginLeft;
    m_fmt.right -= m_marginRight;
    if (!MultiLine()) {
        // One line sits in the middle of the client area.
        const int h = rc.bottom - rc.top;
        m_fmt.top = std::max(0, (h - m_lineHeight) / 2);
        // In a client area 24 high with lines of 16, the top is 4 and the bottom 20. In one lower
        // than a line the top stays at 0 and the bottom overhangs.
        m_fmt.bottom = m_fmt.top + m_lineHeight;
    }
    // Margins wider than the window leave an empty rectangle instead of a negative width, which
    // the layout would otherwise be given to wrap in.
    if (m_fmt.right < m_fmt.left)
        m_fmt.right = m_fmt.left;
}

// Takes and returns pixels from the line's start. The result lies beyond x, even when x is exactly
// on a stop, so a tab has some width.
int CEditControl::NextTabStop(int x) const
{
    // Dialog units across are a quarter of the font's average character.
    auto px = [this](int du) { return std::max(1, du * m_aveChar / 4); };
    // With an average width of 8, stops at 20 and 50 units lie at 40 and 100 pixels. From x = 40
    // the next is 100; from x = 100 the list is used up and the default step of 64 gives 128.
    if (m_tabStops.size() > 1)
        for (int du : m_tabStops)
            if (px(du) > x)
                return px(du);
    // One stop sets the spacing; past the last of several, the default spacing.
    const int step = px(m_tabStops.size() == 1 ? m_tabStops[0] : kDefaultTab);
    // The division cannot fail, since px yields at least 1. With a step of 64, x = 70 gives (1 +
    // 1) * 64 = 128.
    return (x / step + 1) * step;
}

// Gives the width of a run that begins x0 pixels into its line. The start matters because a tab's
// width depends on where it stands: with characters 8 wide and stops every 64, \"a, tab, b\" takes
// 72 pixels from x0 = 0 but 76 from x0 = 60.
int CEditControl::Measure(const wchar_t* text, int len, int x0) const
{
    int x = x0, seg = 0;
    for (int i = 0; i < len; ++i) {
        if (text[i] != L'\t')
            continue;
        // The characters since the last tab are measured in one call, then the position jumps to
        // the next stop. What follows the last tab is added in the return.
        x = NextTabStop(x + ctl::TextWidth(m_font, text + seg, i - seg));
        seg = i + 1;
    }
    return x + ctl::TextWidth(m_font, text + seg, len - seg) - x0;
}

// Must follow every change to the text, mask, font, tab stops, format width or wrapping style,
// because caret, hit testing and painting all read m_layout.
void CEditControl::Relayout()
{
    const DWORD s = Style();
    auto measure = [this](const wchar_t* t, int n, int x0) { return Measure(t, n, x0); };
    // Only several lines with neither ES_AUTOHSCROLL nor WS_HSCROLL break at the format width; the
    // others pass a width of 0.
    const bool wrap = (s & ES_MULTILINE) && !(s & ES_AUTOHSCROLL) && !(s & WS_HSCROLL);
    // Tells Build whether font and tab stops are those of its previous run. The values compared
    // here are stored only after Build, so that they describe the layout that exists.
    const bool bSameMeasure = m_bLayoutBuilt && m_layoutFont == m_font && m_layoutTabStops == m_tabStops;
    m_layout.Build(m_buf.DisplayText(), measure, wrap ? static_cast<int>(m_fmt.right - m_fmt.left) : 0, MultiLine(),
                   bSameMeasure);
    m_layoutFont = m_font;
    m_layoutTabStops = m_tabStops;
    m_bLayoutBuilt = true;
    // The new text may have fewer lines than the old one, so the first visible line is pulled back
    // to one that exists.
    m_firstLine = std::clamp(m_firstLine, 0, std::max(0, m_layout.LineCount() - 1));
}

int CEditControl::VisibleLines() const
{
    // Counts whole lines: 100 pixels with lines of 16 give 6, and the 4 left over do not count. At
    // least 1 is returned, so that paging still moves in a very low control.
    return std::max(1, static_cast<int>(m_fmt.bottom - m_fmt.top) / std::max(1, m_lineHeight));
}

int CEditControl::AlignOffset(int line) const
{
    const DWORD s = Style();
    if (!(s & (ES_CENTER | ES_RIGHT)))
        return 0;
    // In a rectangle 200 wide, a line of 150 shifts by 50 with ES_RIGHT and by 25 with ES_CENTER.
    // A line that fills or exceeds the width starts at the left edge, where scrolling takes over.
    const int room = static_cast<int>(m_fmt.right - m_fmt.left) - m_layout.LineWidth(line);
    if (room <= 0)
        return 0;
    return (s & ES_RIGHT) ? room : room / 2;
}

POINT CEditControl::PointFromChar(int pos)
{
    const int line = m_layout.LineFromChar(pos);
    return POINT{m_fmt.left + AlignOffset(line) + m_layout.XFromChar(pos) - m_xScroll,
                 m_fmt.top + (line - m_firstLine) * m_lineHeight};
}

int CEditControl::CharFromPoint(int x, int y)
{
    int line = 0;
    if (MultiLine()) {
        const int dy = y - static_cast<int>(m_fmt.top);
        // Rounds downwards above the rectangle too: with lines of 16, dy = -1 and dy = -16 both
        // give -1, and dy = -17 gives -2. Plain division would turn -1 into 0, and a drag just
        // above the text would not reach the previous line.
        line = m_firstLine + (dy < 0 ? -1 - (-dy - 1) / m_lineHeight : dy / m_lineHeight);
        // The upper bound relies on a layout with at least one line, which is why WM_NCCREATE
        // already builds one.
        line = std::clamp(line, 0, m_layout.LineCount() - 1);
    }
    // Takes off the same alignment and scroll offsets that PointFromChar adds; the two must change
    // together.
    return m_layout.CharFromX(line, x - m_fmt.left - AlignOffset(line) + m_xScroll);
}

// Reads positions from the layout, so Relayout must have run after a change of text. It only sets
// the offsets; the caller moves the caret and redraws.
void CEditControl::ScrollCaret()
{
    const DWORD s = Style();
    const int caret = m_buf.Caret();
    if (MultiLine()) {
        const int line = m_layout.LineFromChar(caret);
        if (line < m_firstLine)
            m_firstLine = line;
        else if (line >= m_firstLine + VisibleLines())
            m_firstLine = line - VisibleLines() + 1;
    }
    // A single line scrolls sideways even without ES_AUTOHSCROLL. That style limits what typing
    // and pasting may add, but text set by a message can still be wider than the control.
    const bool hscroll = MultiLine() ? ((s & ES_AUTOHSCROLL) || (s & WS_HSCROLL)) : true;
    if (!hscroll) {
        m_xScroll = 0;
        return;
    }
    const int width = std::max(1, static_cast<int>(m_fmt.right - m_fmt.left));
    // Counted from the line's start, without the alignment offset. For a view 200 wide at scroll
    // 0, a caret at x = 200 in a line of 400 moves the scroll to 200 - 200 + 50 = 50.
    const int x = m_layout.XFromChar(caret);
    // Jump a quarter of the width so typing at the edge does not scroll per key.
    if (x < m_xScroll)
        m_xScroll = std::max(0, x - width / 4);
    else if (x > m_xScroll + width - 1)
        m_xScroll = x - width + width / 4;
    const int widest = MultiLine() ? m_layout.MaxLineWidth() : m_layout.LineWidth(0);
    // Allows one pixel past the widest line, the room the caret needs after the last character. At
    // the end of a line of 300 in a width of 200, the jump to 150 is held at 101. The bound also
    // pulls the view back after the text has shrunk.
    m_xScroll = std::clamp(m_xScroll, 0, std::max(0, std::max(widest - width + 1, x - width + 1)));
}

void CEditControl::UpdateCaret()
{
    // Windows has one caret per message queue, and SetCaretPos moves whichever is there. Without
    // the focus this would shift the caret of another control.
    if (!m_bFocus)
        return;
    const POINT pt = PointFromChar(m_buf.Caret());
    SetCaretPos(pt.x, pt.y);
}

void CEditControl::Redraw()
{
    // The bars read m_firstLine and m_xScroll at once, so both must be final before Redraw is
    // called; the text itself is drawn later, by WM_PAINT.
    UpdateScrollBars();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CEditControl::UpdateScrollBars()
{
    // An edit keeps its bars, disabled when there is nothing to scroll.
    if (m_scrollStyles & WS_VSCROLL) {
        // Counted in lines, from 0 to the last one, with a page of the whole lines in view.
        SCROLLINFO si{sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, m_layout.LineCount() - 1),
                      static_cast<UINT>(VisibleLines()), m_firstLine, 0};
        SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
    if (m_scrollStyles & WS_HSCROLL) {
        const int width = std::max(1, static_cast<int>(m_fmt.right - m_fmt.left));
        // Counted in pixels. For a widest line of 500 and a page of 200 the thumb stops at 500 -
        // 200 + 1 = 301, the same bound that ScrollMessage applies.
        SCROLLINFO si{sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, m_layout.MaxLineWidth()),
                      static_cast<UINT>(width), m_xScroll, 0};
        SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }
}

// To be called after the buffer's text has changed, once per change. The parent gets EN_UPDATE
// when the new layout is ready but before the redraw, and EN_CHANGE after it. A rich control sends
// each only if the event mask asks for it.
void CEditControl::Changed()
{
    Relayout();
    ScrollCaret();
    UpdateCaret();
    if (!m_bRich || (m_eventMask & ENM_UPDATE))
        ctl::NotifyParent(m_hWnd, EN_UPDATE);
    Redraw();
    if (!m_bRich || (m_eventMask & ENM_CHANGE))
        ctl::NotifyParent(m_hWnd, EN_CHANGE);
}

void CEditControl::ReportResult(EditResult r, bool bInserting)
{
    // A refusal counts as reaching the limit only if something was to go in and the text is
    // already full. A letter refused by a digits-only field that still has room sends no
    // EN_MAXTEXT.
    if (r == EditResult::Truncated || (r == EditResult::Refused && bInserting && m_buf.Length() >= m_buf.Limit()))
        ctl::NotifyParent(m_hWnd, EN_MAXTEXT);
}

// Without ES_AUTOHSCROLL one line takes only what fits in its width;
// without ES_AUTOVSCROLL (and a bar) several lines take only what fits in
// the height.
bool CEditControl::FitsWithout(const std::wstring& insert)
{
    const DWORD s = Style();
    if (MultiLine() ? ((s & ES_AUTOVSCROLL) || (s & WS_VSCROLL)) : (s & ES_AUTOHSCROLL) != 0)
        return true;
    const std::wstring& t = m_buf.Text();
    // Puts together the text as it would be with the selection replaced, without touching the
    // buffer.
    std::wstring next = t.substr(0, static_cast<size_t>(m_buf.SelStart())) + insert + t.substr(static_cast<size_t>(m_buf.SelEnd()));
    if (MultiLine()) {
        // The trial has a layout of its own, because m_layout must go on describing the text that
        // is really there.
        CEditLayout trial;
        const bool wrap = !(s & ES_AUTOHSCROLL) && !(s & WS_HSCROLL);
        trial.Build(next, [this](const wchar_t* p, int n) { return Measure(p, n); },
                    wrap ? static_cast<int>(m_fmt.right - m_fmt.left) : 0, true);
        // Text that already overflows may still be edited as long as it gains no line: with 5
        // lines visible and 8 present, a result of 8 passes and 9 does not.
        return trial.LineCount() <= std::max(VisibleLines(), m_layout.LineCount());
    }
    // What counts is the width as shown, so the mask is measured instead of the letters.
    if (m_buf.m_chPassword)
        next.assign(next.size(), m_buf.m_chPassword);
    return Measure(next.data(), static_cast<int>(next.size())) <= m_fmt.right - m_fmt.left;
}

void CEditControl::Type(wchar_t ch)
{
    // Tested ahead of the fit, so that a read-only control beeps without telling the parent that
    // the text is full.
    if (m_buf.m_bReadOnly) {
        MessageBeep(0);
        return;
    }
    // Enter is tried as the pair CR LF, the form of a line break in the text.
    if (!FitsWithout(ch == L'\r' ? std::wstring(L"\r\n") : std::wstring(1, ch))) {
        ctl::NotifyParent(m_hWnd, EN_MAXTEXT);
        MessageBeep(0);
        return;
    }
    const EditResult r = m_buf.TypeChar(ch);
    if (r == EditResult::Refused) {
        ReportResult(r, true);
        MessageBeep(0);
        return;
    }
    Changed();
}

void CEditControl::Copy()
{
    // A password never leaves the control.
    if (m_buf.m_chPassword || !m_buf.HasSelection())
        return;
    const std::wstring text = m_buf.SelectedText();
    if (!OpenClipboard(m_hWnd))
        return;
    // Must come before SetClipboardData: it drops the old contents and makes this window the
    // clipboard's owner.
    EmptyClipboard();
    // The clipboard requires movable memory. The extra character is the terminating zero: 5
    // characters take 12 bytes.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (auto* p = static_cast<wchar_t*>(mem ? GlobalLock(mem) : nullptr)) {
        text.copy(p, text.size());
        p[text.size()] = 0;
        GlobalUnlock(mem);
        // On success the memory belongs to the system and must not be freed here; only after a
        // failure is it still ours.
        if (!SetClipboardData(CF_UNICODETEXT, mem))
            GlobalFree(mem);
    }
    CloseClipboard();
}

void CEditControl::Cut()
{
    // The password test repeats the one in Copy. Without it a masked field would lose its
    // selection although nothing was copied.
    if (m_buf.m_chPassword || m_buf.m_bReadOnly || !m_buf.HasSelection())
        return;
    Copy();
    m_buf.ClearSelection();
    Changed();
}

void CEditControl::Paste()
{
    if (m_buf.m_bReadOnly)
        return;
    // Read no more than could go in (plus a little, so a cut is still seen
    // as one).
    const long long room = static_cast<long long>(m_buf.Limit()) - (m_buf.Length() - (m_buf.SelEnd() - m_buf.SelStart()));
    // With a limit of 10, a length of 8 and 3 selected, the room is 10 - (8 - 3) = 5, and up to 7
    // characters are read. Lowering the limit does not shorten the text, so the room can be
    // negative and is raised to 0.
    const std::wstring text = ctl::ClipboardText(m_hWnd, static_cast<size_t>(std::max(0LL, room)) + 2);
    if (text.empty())
        return;
    // Text that does not fit the width or height is refused as a whole, whereas the length limit
    // in ReplaceSel lets the first part in.
    if (!FitsWithout(text)) {
        ctl::NotifyParent(m_hWnd, EN_MAXTEXT);
        MessageBeep(0);
        return;
    }
    const EditResult r = m_buf.ReplaceSel(text);
    ReportResult(r, true);
    if (r == EditResult::Refused)
        MessageBeep(0);
    else
        Changed();
}

// Serves both undo and redo, because the buffer's second undo restores what the first one took
// away.
void CEditControl::DoUndo()
{
    if (m_buf.Undo())
        Changed();
}

void CEditControl::ScrollLines(int lines)
{
    if (!MultiLine())
        return;
    // The last line may be scrolled up to the top of the view, so 20 lines allow a first line of
    // up to 19.
    const int maxFirst = std::max(0, m_layout.LineCount() - 1);
    const int first = std::clamp(m_firstLine + lines, 0, maxFirst);
    // At either end nothing moves, and no redraw is needed.
    if (first == m_firstLine)
        return;
    m_firstLine = first;
    UpdateCaret();
    Redraw();
}

// Handles both bars and EM_SCROLL. The vertical part answers in the form EM_SCROLL wants; the
// horizontal part returns 0.
LRESULT CEditControl::ScrollMessage(UINT code, bool bVert) // code: LOWORD request, HIWORD thumb position
{
    if (!bVert) {
        const int width = std::max(1, static_cast<int>(m_fmt.right - m_fmt.left));
        int x = m_xScroll;
        switch (LOWORD(code)) {
        case SB_LINELEFT: x -= m_aveChar; break;
        case SB_LINERIGHT: x += m_aveChar; break;
        case SB_PAGELEFT: x -= width; break;
        case SB_PAGERIGHT: x += width; break;
        case SB_LEFT: x = 0; break;
        case SB_RIGHT: x = m_layout.MaxLineWidth(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = static_cast<short>(HIWORD(code)); break;
        default: return 0;
        }
        // Every request above only proposes an offset; this holds it between the left edge and one
        // pixel past the widest line.
        m_xScroll = std::clamp(x, 0, std::max(0, m_layout.MaxLineWidth() - width + 1));
        UpdateCaret();
        Redraw();
        return 0;
    }
    const int before = m_firstLine;
    switch (LOWORD(code)) {
    case SB_LINEUP: ScrollLines(-1); break;
    case SB_LINEDOWN: ScrollLines(1); break;
    case SB_PAGEUP: ScrollLines(-VisibleLines()); break;
    case SB_PAGEDOWN: ScrollLines(VisibleLines()); break;
    case SB_TOP: ScrollLines(-m_firstLine); break;
    // Asks for more lines than there are and leaves it to ScrollLines to stop at the last one.
    case SB_BOTTOM: ScrollLines(m_layout.LineCount()); break;
    case SB_THUMBTRACK:
    // The thumb gives an absolute line, which the subtraction turns into the relative step
    // ScrollLines expects.
    case SB_THUMBPOSITION: ScrollLines(static_cast<short>(HIWORD(code)) - m_firstLine); break;
    default: return 0;
    }
    // Measured after the clamping, so the answer is the distance really moved: a page of 6 with
    // only 2 lines left reports 2. Upward moves are negative in the low word.
    return MAKELRESULT(static_cast<WORD>(m_firstLine - before), TRUE);
}

void CEditControl::KeyDown(UINT vk)
{
    const bool shift = ctl::KeyIsDown(VK_SHIFT), ctrl = ctl::KeyIsDown(VK_CONTROL);
    const bool multi = MultiLine();
    // Read once, before any move. The lambdas below use this starting position, so each key press
    // should call move only once.
    const int caret = m_buf.Caret();
    auto move = [&](int pos) {
        // With Shift the anchor stays and the selection grows or shrinks; without it the selection
        // collapses at the new position.
        m_buf.MoveCaret(pos, shift);
        ScrollCaret();
        UpdateCaret();
        Redraw();
    };
    // Keeps the horizontal position by taking the caret's x and finding the character at that x on
    // the target line. The x is not remembered between keys, so after a short line the caret goes
    // on from that line's end.
    auto lineMove = [&](int delta) {
        const int line = m_layout.LineFromChar(caret);
        const int target = std::clamp(line + delta, 0, m_layout.LineCount() - 1);
        // Already on the first or last line: the caret goes to the start or end of that line
        // instead.
        if (target == line) {
            move(delta < 0 ? m_layout.Line(line).start : m_layout.Line(line).start + m_layout.Line(line).length);
            return;
        }
        move(m_layout.CharFromX(target, m_layout.XFromChar(caret)));
    };
    switch (vk) {
    case VK_LEFT:
        // A plain arrow with a selection only drops it, at the edge it points to: for a selection
        // from 3 to 7, Left goes to 3 and Right to 7.
        if (m_buf.HasSelection() && !shift && !ctrl)
            move(m_buf.SelStart());
        else
            move(ctrl ? m_buf.PrevWordStart(caret) : m_buf.PrevPos(caret));
        break;
    case VK_RIGHT:
        if (m_buf.HasSelection() && !shift && !ctrl)
            move(m_buf.SelEnd());
        else
            move(ctrl ? m_buf.NextWordStart(caret) : m_buf.NextPos(caret));
        break;
    case VK_UP:
        if (multi)
            lineMove(-1);
        else
            move(m_buf.PrevPos(caret));
        break;
    case VK_DOWN:
        if (multi)
            lineMove(1);
        else
            move(m_buf.NextPos(caret));
        break;
    case VK_PRIOR:
        if (multi)
            lineMove(-VisibleLines());
        break;
    case VK_NEXT:
        if (multi)
            lineMove(VisibleLines());
        break;
    case VK_HOME:
        // Ctrl+Home goes to the start of the text; in a single line Home alone does the same.
        move(ctrl || !multi ? 0 : m_layout.Line(m_layout.LineFromChar(caret)).start);
        break;
    case VK_END: {
        if (ctrl || !multi) {
            move(m_buf.Length());
        } else {
            const CEditLayout::LINE& l = m_layout.Line(m_layout.LineFromChar(caret));
            move(l.start + l.length);
        }
        break;
    }
    case VK_DELETE:
        if (shift) {
            // Sent as a message, like the clipboard characters in WM_CHAR, so that a subclass sees
            // this key too.
            SendMessageW(m_hWnd, WM_CUT, 0, 0);
        } else if (m_buf.m_bReadOnly) {
            MessageBeep(0);
        } else if (m_buf.DeleteForward(ctrl)) {
            Changed();
        }
        break;
    case VK_INSERT:
        if (ctrl)
            SendMessageW(m_hWnd, WM_COPY, 0, 0);
        else if (shift)
            SendMessageW(m_hWnd, WM_PASTE, 0, 0);
        break;
    case VK_BACK:
        // Ctrl+Backspace gives no character; plain Backspace arrives as WM_CHAR.
        if (ctrl && !m_buf.m_bReadOnly && m_buf.DeleteBackward(true))
            Changed();
        break;
    default:
        break;
    }
}

void CEditControl::Paint(HDC hdc)
{
    const DWORD s = Style();
    // A disabled control takes its colours the way a read-only one does, through
    // WM_CTLCOLORSTATIC.
    const bool readOnlyLook = (s & ES_READONLY) || !IsWindowEnabled(m_hWnd);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    if (m_bRich) {
        // The rich edit paints its own colours and asks the parent nothing.
        SetBkColor(hdc, m_richBack == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : m_richBack);
        SetTextColor(hdc, m_richText != static_cast<COLORREF>(-1) ? m_richText
                          : readOnlyLook && !IsWindowEnabled(m_hWnd) ? GetSysColor(COLOR_GRAYTEXT)
                                                                     : GetSysColor(COLOR_WINDOWTEXT));
        HBRUSH brush = CreateSolidBrush(GetBkColor(hdc));
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
    } else {
        // This brush is not deleted here, unlike the one made for the rich edit, because this
        // method did not create it.
        HBRUSH brush = ctl::ControlColor(m_hWnd, hdc, readOnlyLook ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
        FillRect(hdc, &rc, brush);
    }
    // Read after the parent has had its chance to set colours in the DC. Runs outside the
    // selection return to this text colour after a selected one has changed it.
    const COLORREF text = GetTextColor(hdc), back = GetBkColor(hdc);
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    // The clip region and background mode set below end with RestoreDC. The font was selected
    // before the save, so it has to be put back separately.
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, rc.left + (m_marginLeft > 0 ? 0 : 0), m_fmt.top, rc.right, std::min(rc.bottom, m_fmt.bottom));
    // Text must not paint its own background, or it would cover the highlight and the overhang of
    // neighbouring glyphs.
    SetBkMode(hdc, TRANSPARENT);

    // The mask has one character per character of the text, so the layout's and the selection's
    // indexes also apply to this string.
    const std::wstring shown = m_buf.DisplayText();
    const bool showSel = m_bFocus || (s & ES_NOHIDESEL);
    // A hidden selection becomes the empty range 0 to 0, which leaves the middle run without
    // characters.
    const int selA = showSel ? m_buf.SelStart() : 0, selB = showSel ? m_buf.SelEnd() : 0;
    // One line more than the whole lines in view, for the one cut off at the lower edge.
    const int last = std::min(m_layout.LineCount(), m_firstLine + VisibleLines() + 1);
    for (int i = m_firstLine; i < last; ++i) {
        const CEditLayout::LINE& l = m_layout.Line(i);
        const int y = m_fmt.top + (i - m_firstLine) * m_lineHeight;
        // The place of the line's first character, negative once it is scrolled out to the left.
        // Both the highlight and the text count from it.
        int x = m_fmt.left + AlignOffset(i) - m_xScroll;
        // Only the characters in view, and a couple either side for the
        // glyphs that overhang: a whole long line is wider than any surface
        // a run of text can be drawn into.
        const int from = std::max(l.start, m_layout.CharFromX(i, static_cast<int>(rc.left) - x) - 2);
        const int to = std::max(from, std::min(l.start + l.length, m_layout.CharFromX(i, static_cast<int>(rc.right) - x) + 2));
        // Three runs: before, inside and after the selection.
        const int cuts[4] = {from, std::clamp(selA, from, to), std::clamp(selB, from, to), to};
        // For characters 10 to 50 in view and a selection from 20 to 30, the runs are 10 to 20, 20
        // to 30 and 30 to 50. With a selection from 0 to 15 the cuts are 10, 10, 15 and 50, so the
        // first run is empty and skipped.
        for (int part = 0; part < 3; ++part) {
            const int a = cuts[part], n = cuts[part + 1] - cuts[part];
            if (n <= 0)
                continue;
            if (part == 1) {
                // Widths from the line's start, so that tabs land on their stops.
                const int xa = x + m_layout.PrefixWidth(i, a - l.start);
                const int xb = x + m_layout.PrefixWidth(i, a + n - l.start);
                RECT sel{xa, y, xb, y + m_lineHeight};
                FillRect(hdc, &sel, ctl::SysBrush(COLOR_HIGHLIGHT));
                SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetTextColor(hdc, text);
            }
            DrawRun(hdc, shown, i, a, n, x, y);
        }
    }
    SetBkColor(hdc, back);
    RestoreDC(hdc, saved);
    SelectObject(hdc, oldFont);
}

void CEditControl::DrawRun(HDC hdc, const std::wstring& shown, int line, int from, int len, int x0, int y) const
{
    // Pieces between tabs, each at its offset from the line's start.
    const int start = m_layout.Line(line).start;
    int seg = from;
    // Goes one step past the run so that the last piece is drawn as well; the test of i comes
    // first and keeps that step from reading a character. For \"ab, tab, cd\" the tab at 2 draws
    // \"ab\" and i = 5 draws \"cd\". Tabs themselves draw nothing.
    for (int i = from; i <= from + len; ++i) {
        if (i < from + len && shown[static_cast<size_t>(i)] != L'\t')
            continue;
        if (i > seg)
            TextOutW(hdc, x0 + m_layout.PrefixWidth(line, seg - start), y, shown.data() + seg, i - seg);
        seg = i + 1;
    }
}

// The order of calls in each case follows what changed: a new text goes through Changed, a new
// selection needs no layout, and a new shape of the window starts with the format rectangle.
LRESULT CEditControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_bRich) {
        LRESULT result = 0;
        if (HandleRich(msg, wParam, lParam, result))
            return result;
    }
    switch (msg) {
    case WM_NCCREATE: {
        // Comes before SetText and Relayout, so that the buffer's options are in place before the
        // first text.
        SyncStyle();
        // The bars asked for at creation are remembered apart from the style, and UpdateScrollBars
        // goes by this copy.
        m_scrollStyles = Style() & (WS_HSCROLL | WS_VSCROLL);
        m_font = nullptr;
        const ctl::FONTINFO fi = ctl::MeasureFont(nullptr);
        m_lineHeight = fi.height;
        m_aveChar = fi.aveChar;
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // A window name can be a resource number in place of a pointer, and reading it as text
        // would access an invalid address.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            m_buf.SetText(cs->lpszName);
        Relayout(); // never without lines, even before WM_CREATE
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    // The first format rectangle is made here, so the layout from WM_NCCREATE is built again for
    // the real width.
    case WM_CREATE:
        ResetFormatRect();
        Relayout();
        return 0;
    case WM_SIZE:
        ResetFormatRect();
        Relayout();
        ScrollCaret();
        UpdateCaret();
        Redraw();
        return 0;
    case WM_STYLECHANGED:
        // The buffer's copies come first, because the mask decides which text Relayout measures.
        SyncStyle();
        Relayout();
        Redraw();
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT:
        // A null pointer counts as empty text. Changed notifies the parent here too, so a parent
        // that sets this text while handling EN_CHANGE is notified again.
        m_buf.SetText(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
        m_xScroll = 0;
        m_firstLine = 0;
        Changed();
        return TRUE;
    case WM_GETTEXT:
        return ctl::CopyText(m_buf.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return m_buf.Length();
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (MultiLine()) {
            const MSG* m = reinterpret_cast<const MSG*>(lParam);
            if (m && m->message == WM_KEYDOWN) {
                // Enter goes to the default button unless ES_WANTRETURN;
                // Tab and Esc stay with the dialog.
                if ((m->wParam == VK_RETURN && (Style() & ES_WANTRETURN)) ||
                    (m->wParam != VK_RETURN && m->wParam != VK_TAB && m->wParam != VK_ESCAPE))
                    code |= DLGC_WANTALLKEYS;
            } else if (!m) {
                // A query without a message asks about keys in general.
                code |= DLGC_WANTALLKEYS;
            }
        }
        return code;
    }
    case WM_SETFOCUS:
        // The flag must be set before UpdateCaret, which otherwise returns at once. The caret is
        // created hidden and shown only when it is in place.
        m_bFocus = true;
        CreateCaret(m_hWnd, nullptr, 1, m_lineHeight);
        UpdateCaret();
        ShowCaret(m_hWnd);
        Redraw();
        ctl::NotifyParent(m_hWnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocus = false;
        // Ends a drag in progress, so that later mouse moves leave the selection alone.
        m_bTracking = false;
        DestroyCaret();
        Redraw();
        ctl::NotifyParent(m_hWnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_ERASEBKGND:
        return 1; // painted with the text
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_LBUTTONDOWN: {
        if (!m_bFocus)
            SetFocus(m_hWnd);
        const int pos = CharFromPoint(ctl::XOf(lParam), ctl::YOf(lParam));
        // Shift+click extends the selection from the existing anchor; a plain click sets a new one
        // for the drag that may follow.
        m_buf.MoveCaret(pos, (wParam & MK_SHIFT) != 0);
        m_bTracking = true;
        m_bWordTracking = false;
        // The capture keeps mouse moves coming when the pointer leaves the window, and
        // WM_MOUSEMOVE extends the selection only while it is held.
        SetCapture(m_hWnd);
        ScrollCaret();
        UpdateCaret();
        Redraw();
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        if (!m_bFocus)
            SetFocus(m_hWnd);
        const auto [a, b] = m_buf.WordAt(CharFromPoint(ctl::XOf(lParam), ctl::YOf(lParam)));
        m_buf.SetSel(a, b);
        m_bTracking = m_bWordTracking = true;
        // The word first hit is remembered, so that it stays selected whichever way the drag goes.
        m_wordAnchorStart = a;
        m_wordAnchorEnd = b;
        SetCapture(m_hWnd);
        ScrollCaret();
        UpdateCaret();
        Redraw();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_bTracking && GetCapture() == m_hWnd) {
            const int pos = CharFromPoint(ctl::XOf(lParam), ctl::YOf(lParam));
            if (m_bWordTracking) {
                // Dragging after a double click extends by whole words.
                const auto [a, b] = m_buf.WordAt(pos);
                // Suppose the double click took 10 to 15. Dragging to a word at 3 to 7 selects
                // from anchor 15 back to 3, and dragging to one at 18 to 22 selects from 10 to 22.
                if (pos < m_wordAnchorStart)
                    m_buf.SetSel(m_wordAnchorEnd, a);
                else
                    m_buf.SetSel(m_wordAnchorStart, std::max(b, m_wordAnchorEnd));
            } else {
                m_buf.MoveCaret(pos, true);
            }
            ScrollCaret();
            UpdateCaret();
            Redraw();
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_bTracking) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window.
            m_bTracking = false;
            if (GetCapture() == m_hWnd)
                ReleaseCapture();
        }
        return 0;
    // Another window can take the capture in the middle of a drag, and then no WM_LBUTTONUP
    // arrives to end it.
    case WM_CAPTURECHANGED:
        m_bTracking = false;
        return 0;
    case WM_MOUSEWHEEL:
        if (MultiLine()) {
            // Windows counts 120 per notch, positive for turning away from the user. A value of
            // -240 is two notches towards the user and scrolls down by 6 lines.
            const int notches = static_cast<short>(HIWORD(wParam)) / 120;
            ScrollLines(-notches * kWheelLines);
            return 0;
        }
        // DefWindowProcW passes the wheel on to the parent, so a form can scroll while the pointer
        // is over a single-line field.
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR: {
        const wchar_t ch = static_cast<wchar_t>(wParam);
        switch (ch) {
        case 1: // Ctrl+A
            m_buf.SetSel(0, -1);
            ScrollCaret();
            UpdateCaret();
            Redraw();
            return 0;
        // The clipboard keys send the messages, so that a subclass that
        // takes over WM_PASTE (a masked field) sees the keys too.
        case 3: SendMessageW(m_hWnd, WM_COPY, 0, 0); return 0;   // Ctrl+C
        case 22: SendMessageW(m_hWnd, WM_PASTE, 0, 0); return 0; // Ctrl+V
        case 24: SendMessageW(m_hWnd, WM_CUT, 0, 0); return 0;   // Ctrl+X
        case 26: DoUndo(); return 0; // Ctrl+Z
        case 8:
            if (m_buf.m_bReadOnly)
                MessageBeep(0);
            else if (m_buf.DeleteBackward(false))
                Changed();
            return 0;
        case L'\r':
        case L'\n':
            // Both characters become one kind of line break; a single line ignores them.
            if (MultiLine())
                Type(L'\r');
            return 0;
        case L'\t':
            if (MultiLine())
                Type(ch);
            return 0;
        default:
            // Other control characters are dropped, and so is 0x7F, which would otherwise be typed
            // as text; deleting by word is done in KeyDown.
            if (ch >= 0x20 && ch != 0x7F)
                Type(ch);
            return 0;
        }
    }
    case WM_CONTEXTMENU: {
        if (!m_bFocus)
            SetFocus(m_hWnd);
        // The standard edit menu; the commands are the messages they send.
        const bool pw = m_buf.m_chPassword != 0, ro = m_buf.m_bReadOnly, sel = m_buf.HasSelection();
        const bool all = m_buf.SelStart() == 0 && m_buf.SelEnd() == m_buf.Length();
        HMENU menu = CreatePopupMenu();
        auto add = [menu](UINT id, const wchar_t* text, bool enabled) {
            AppendMenuW(menu, MF_STRING | (enabled ? 0u : MF_GRAYED), id, text);
        };
        add(WM_UNDO, L"&Undo", m_buf.CanUndo() && !ro);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        add(WM_CUT, L"Cu&t", sel && !ro && !pw);
        add(WM_COPY, L"&Copy", sel && !pw);
        add(WM_PASTE, L"&Paste", !ro && IsClipboardFormatAvailable(CF_UNICODETEXT));
        add(WM_CLEAR, L"&Delete", sel && !ro);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        add(EM_SETSEL, L"Select &All", m_buf.Length() > 0 && !all);
        POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        // The mouse gives screen coordinates already, but the caret's are relative to the client
        // area and must be converted.
        if (lParam == -1) { // from the keyboard: at the caret
            pt = PointFromChar(m_buf.Caret());
            ClientToScreen(m_hWnd, &pt);
        }
        // TPM_RETURNCMD hands back the chosen item instead of sending WM_COMMAND to the window; 0
        // means that nothing was chosen.
        const UINT cmd = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, pt.x, pt.y, m_hWnd, nullptr));
        DestroyMenu(menu);
        // Select All is the one command that needs arguments; the others are sent with zeros.
        if (cmd == EM_SETSEL)
            SendMessageW(m_hWnd, EM_SETSEL, 0, -1);
        else if (cmd)
            SendMessageW(m_hWnd, cmd, 0, 0);
        return 0;
    }
    case WM_CUT: Cut(); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR:
        if (!m_buf.m_bReadOnly && m_buf.ClearSelection())
            Changed();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        // Tested first because DoUndo does not report whether it did something.
        if (!m_buf.CanUndo())
            return FALSE;
        DoUndo();
        return TRUE;
    case EM_REDO:
        // DoUndo would also carry out a first undo, so this test is what makes the message a redo.
        if (!m_buf.CanRedo())
            return FALSE;
        DoUndo();
        return TRUE;
    case EM_CANUNDO:
        return m_buf.CanUndo();
    case EM_CANREDO:
        return m_buf.CanRedo();
    case EM_EMPTYUNDOBUFFER:
        m_buf.EmptyUndo();
        return 0;
    case EM_GETSEL: {
        const int a = m_buf.SelStart(), b = m_buf.SelEnd();
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(a);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(b);
        // Each half holds 16 bits, so larger positions are capped: a selection from 70000 to 70010
        // returns 0xFFFF twice. The pointers receive the full values.
        return MAKELRESULT(std::min(a, 0xFFFF), std::min(b, 0xFFFF));
    }
    case EM_SETSEL:
        m_buf.SetSel(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
        ScrollCaret();
        UpdateCaret();
        Redraw();
        return 0;
    case EM_REPLACESEL: {
        const wchar_t* text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        // Neither the read-only flag nor FitsWithout is consulted here, unlike in Paste; wParam
        // decides whether the step can be undone.
        const EditResult r = m_buf.ReplaceSel(text, wParam != 0);
        // Empty text only deletes, so its refusal is not reported as a full control.
        ReportResult(r, text[0] != 0);
        if (r != EditResult::Refused)
            Changed();
        return 0;
    }
    case EM_SCROLLCARET:
        ScrollCaret();
        UpdateCaret();
        Redraw();
        return TRUE;
    case EM_GETMODIFY:
        return m_buf.Modified();
    case EM_SETMODIFY:
        m_buf.SetModified(wParam != 0);
        return 0;
    case EM_SETREADONLY: {
        const DWORD s = Style();
        SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(wParam ? (s | ES_READONLY) : (s & ~ES_READONLY)));
        // The window style is changed first, since SyncStyle copies the buffer's flag from it.
        SyncStyle();
        Redraw();
        return TRUE;
    }
    case EM_LIMITTEXT:
        // Zero is passed on and means the largest limit, whereas EM_EXLIMITTEXT turns it into the
        // rich edit's default.
        m_buf.SetLimit(static_cast<int>(std::min<WPARAM>(wParam, static_cast<WPARAM>(CEditBuffer::kMaxLimit))));
        return 0;
    case EM_GETLIMITTEXT:
        return m_buf.Limit();
    case EM_SETPASSWORDCHAR: {
        const DWORD s = Style();
        if (MultiLine())
            return 0;
        // Set before the style because SetWindowLongW sends WM_STYLECHANGED before it returns, and
        // SyncStyle would fill an empty mask with the asterisk.
        m_buf.m_chPassword = static_cast<wchar_t>(wParam);
        SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(wParam ? (s | ES_PASSWORD) : (s & ~ES_PASSWORD)));
        m_buf.m_chPassword = static_cast<wchar_t>(wParam);
        // The mask's width differs from that of the letters, so all positions on the line change.
        Relayout();
        Redraw();
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return m_buf.m_chPassword;
    case EM_SETMARGINS:
        // Only the sides flagged in wParam change. EC_USEFONTINFO takes half the average
        // character, 4 pixels for one of 8.
        if (wParam & EC_LEFTMARGIN)
            m_marginLeft = LOWORD(lParam) == EC_USEFONTINFO ? m_aveChar / 2 : LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN)
            m_marginRight = HIWORD(lParam) == EC_USEFONTINFO ? m_aveChar / 2 : HIWORD(lParam);
        // Has no effect while a rectangle from EM_SETRECT is in force; the margins are kept for
        // when it is withdrawn.
        ResetFormatRect();
        Relayout();
        ScrollCaret();
        UpdateCaret();
        Redraw();
        return 0;
    case EM_GETMARGINS:
        return MAKELRESULT(m_marginLeft, m_marginRight);
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = m_fmt;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (lParam) {
            m_fmt = *reinterpret_cast<const RECT*>(lParam);
            // From here on ResetFormatRect leaves the rectangle alone; a null pointer returns to
            // the one derived from client area and margins.
            m_bUserFmt = true;
        } else {
            m_bUserFmt = false;
            ResetFormatRect();
        }
        Relayout();
        if (msg == EM_SETRECT)
            Redraw();
        return 0;
    case EM_GETLINECOUNT:
        return MultiLine() ? m_layout.LineCount() : 1;
    case EM_LINEINDEX: {
        // A negative number asks for the caret's line; one past the last line answers -1.
        const int line = static_cast<int>(static_cast<INT_PTR>(wParam)) < 0 ? m_layout.LineFromChar(m_buf.Caret())
                                                                          : static_cast<int>(wParam);
        return line < m_layout.LineCount() ? m_layout.Line(line).start : -1;
    }
    case EM_LINELENGTH: {
        // This is a character position, not a line number.
        const INT_PTR pos = static_cast<INT_PTR>(wParam);
        if (pos < 0) {
            // The characters on the selection's lines that are not selected.
            if (!m_buf.HasSelection())
                return m_layout.Line(m_layout.LineFromChar(m_buf.Caret())).length;
            const CEditLayout::LINE& a = m_layout.Line(m_layout.LineFromChar(m_buf.SelStart()));
            const CEditLayout::LINE& b = m_layout.Line(m_layout.LineFromChar(m_buf.SelEnd()));
            // For lines starting at 0 and 12 with lengths 10 and 8, a selection from 4 to 15
            // leaves 4 characters before it and 12 + 8 - 15 = 5 after it, so the answer is 9.
            return (m_buf.SelStart() - a.start) + (b.start + b.length - m_buf.SelEnd());
        }
        return m_layout.Line(m_layout.LineFromChar(static_cast<int>(std::min<INT_PTR>(pos, m_buf.Length())))).length;
    }
    case EM_LINEFROMCHAR: {
        const INT_PTR pos = static_cast<INT_PTR>(wParam);
        // A negative position stands for the start of the selection, and one past the end counts
        // as the end of the text.
        return m_layout.LineFromChar(pos < 0 ? m_buf.SelStart() : static_cast<int>(std::min<INT_PTR>(pos, m_buf.Length())));
    }
    case EM_GETLINE: {
        // The buffer's first WORD holds its size in characters. Callers write
        // it as a WORD (leaving the rest of the first character as it was) or
        // as a whole character; reading the WORD alone is right for both.
        auto* out = reinterpret_cast<wchar_t*>(lParam);
        const int line = MultiLine() ? static_cast<int>(wParam) : 0;
        if (!out || line < 0 || line >= m_layout.LineCount())
            return 0;
        WORD size = 0;
        // The size must be read before the copy below, which overwrites it.
        std::memcpy(&size, out, sizeof(size));
        const size_t room = size;
        const CEditLayout::LINE& l = m_layout.Line(line);
        const size_t n = std::min(room, static_cast<size_t>(l.length));
        m_buf.Text().copy(out, n, static_cast<size_t>(l.start));
        return static_cast<LRESULT>(n); // not terminated, as documented
    }
    case EM_GETFIRSTVISIBLELINE:
        if (MultiLine())
            return m_firstLine;
        // A single line answers with the first visible character instead of a line number.
        return m_layout.CharFromX(0, m_xScroll);
    case EM_LINESCROLL:
        if (!MultiLine())
            return FALSE;
        if (wParam) {
            const int width = std::max(1, static_cast<int>(m_fmt.right - m_fmt.left));
            // wParam counts characters and is converted by the average width: 3 characters of 8
            // pixels scroll by 24.
            m_xScroll = std::clamp(m_xScroll + static_cast<int>(static_cast<INT_PTR>(wParam)) * m_aveChar, 0,
                                   std::max(0, m_layout.MaxLineWidth() - width + 1));
            UpdateCaret();
            Redraw();
        }
        ScrollLines(static_cast<int>(lParam));
        return TRUE;
    case EM_SCROLL:
        if (!MultiLine())
            return FALSE;
        return ScrollMessage(static_cast<UINT>(wParam), true);
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The parent hears of a scroll bar click before the text moves.
        if (LOWORD(wParam) != SB_ENDSCROLL)
            ctl::NotifyParent(m_hWnd, msg == WM_VSCROLL ? EN_VSCROLL : EN_HSCROLL);
        ScrollMessage(static_cast<UINT>(wParam), msg == WM_VSCROLL);
        return 0;
    case EM_POSFROMCHAR: {
        const int pos = static_cast<int>(wParam);
        // The position just after the last character is allowed, since the caret can stand there.
        if (pos < 0 || pos > m_buf.Length())
            return -1;
        const POINT pt = PointFromChar(pos);
        // Coordinates of text scrolled out of view can be negative; the caller has to read each
        // half as a signed 16-bit value.
        return MAKELRESULT(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    case EM_CHARFROMPOS: {
        const int pos = CharFromPoint(ctl::XOf(lParam), ctl::YOf(lParam));
        // The character goes in the low word and its line in the high word.
        return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(m_layout.LineFromChar(pos)));
    }
    case EM_SETTABSTOPS: {
        if (!MultiLine())
            return FALSE;
        const auto* stops = reinterpret_cast<const INT*>(lParam);
        const size_t n = stops ? static_cast<size_t>(wParam) : 0;
        // The stops are checked in a copy, so a refused list leaves the old one in force. No stops
        // at all clears the list and brings back the default spacing.
        std::vector<int> next(stops, stops + n);
        // Stops must grow from left to right.
        for (size_t i = 0; i < next.size(); ++i)
            if (next[i] <= 0 || (i && next[i] <= next[i - 1]))
                return FALSE;
        m_tabStops = std::move(next);
        Relayout();
        ScrollCaret();
        UpdateCaret();
        return TRUE; // no repaint: the caller invalidates, as documented
    }
    case EM_FMTLINES:
        return FALSE;
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
