/*
 * Holds the text of an edit control with its selection, input rules and one undo step, without
 * touching a window. The selection runs between m_anchor and m_caret, which are equal when nothing
 * is selected. Typing, replacing and deleting work out a range and pass it to Apply, which changes
 * the text, records or extends the undo step and places the caret. SetText and Undo write the text
 * themselves. Positions go through Clamp, so a CR LF pair is stepped over and deleted as one unit.
 */
#include "EditBuffer.h"

#include <algorithm>
#include <cwctype>

// In "a\r\nb" position 2 lies inside the pair and becomes 1.
int CEditBuffer::Clamp(int pos) const
{
    pos = std::clamp(pos, 0, Length());
    // Never between CR and LF.
    if (pos > 0 && pos < Length() && m_text[pos - 1] == L'\r' && m_text[pos] == L'\n')
        --pos;
    return pos;
}

// Takes the text as it is: neither Filter nor m_limit applies, so the text may be longer than the
// limit afterwards.
void CEditBuffer::SetText(std::wstring_view text)
{
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_bModified = false;
    EmptyUndo();
}

// The masked text has the same length as the real one, so positions fit both.
std::wstring CEditBuffer::DisplayText() const
{
    if (m_chPassword && !m_bMultiLine)
        return std::wstring(m_text.size(), m_chPassword);
    return m_text;
}

std::wstring CEditBuffer::SelectedText() const
{
    return m_text.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart()));
}

// A start of -1 drops the selection at the caret; a negative end means the end of the text, so (0,
// -1) selects everything. The anchor takes start and the caret end, even if start is the larger.
void CEditBuffer::SetSel(int start, int end)
{
    if (start == -1) {
        m_anchor = m_caret;
        return;
    }
    if (start < -1)
        start = 0;
    if (end < 0)
        end = Length();
    m_anchor = Clamp(start);
    m_caret = Clamp(end);
}

void CEditBuffer::MoveCaret(int pos, bool bExtend)
{
    m_caret = Clamp(pos);
    if (!bExtend)
        m_anchor = m_caret;
}

std::wstring CEditBuffer::Filter(std::wstring_view text) const
{
    std::wstring s(text);
    if (!m_bMultiLine) {
        // One line: a pasted paragraph is cut at its first line break.
        const size_t br = s.find_first_of(L"\r\n");
        if (br != std::wstring::npos)
            s.resize(br);
    }
    if (m_bUpperCase)
        std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    else if (m_bLowerCase)
        std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return s;
}

// The caller guarantees that pos and removeLen lie within the text, and has already applied the
// limit and the input rules. The removed text is copied before the replacement, as the undo step
// needs it.
void CEditBuffer::Apply(int pos, int removeLen, std::wstring_view insert, UndoKind kind, bool bCanUndo)
{
    std::wstring removed = m_text.substr(static_cast<size_t>(pos), static_cast<size_t>(removeLen));
    m_text.replace(static_cast<size_t>(pos), static_cast<size_t>(removeLen), insert);
    if (bCanUndo) {
        // A change can join the previous step only if it is of the same kind and no undo came in
        // between; Other never joins.
        const bool merge = m_bUndo && !m_bLastWasUndo && kind == m_undoKind && kind != UndoKind::Other;
        // Typing joins when it continues where the inserted text ends: after "ab" typed at 5, the
        // next character must go in at 7. One typed over a selection starts a new step.
        if (merge && kind == UndoKind::Typing && removed.empty() &&
            pos == m_undoPos + static_cast<int>(m_undoInserted.size())) {
            m_undoInserted.append(insert);
        } else if (merge && kind == UndoKind::Backspace && insert.empty() && pos + removeLen == m_undoPos &&
                   m_undoInserted.empty()) {
            // Backspace moves left, so the new piece goes in front and the step starts earlier:
            // after removing at 5, the next one covers 4 to 5.
            m_undoRemoved.insert(0, removed);
            m_undoPos = pos;
        } else if (merge && kind == UndoKind::Delete && insert.empty() && pos == m_undoPos && m_undoInserted.empty()) {
            // Forward deletion stays at one position while the text moves up to it, so each piece
            // goes behind the last.
            m_undoRemoved.append(removed);
        } else {
            m_undoPos = pos;
            m_undoRemoved = std::move(removed);
            m_undoInserted.assign(insert);
        }
        m_undoKind = kind;
        m_bUndo = true;
        m_bLastWasUndo = false;
    } else {
        // The old step's positions no longer hold: undoing it would restore
        // text in the wrong place.
        EmptyUndo();
    }
    m_anchor = m_caret = pos + static_cast<int>(insert.size());
    m_bModified = true;
}

// Inserts as much as fits, unlike TypeChar, which takes a character whole or not at all.
// m_bReadOnly is not consulted here.
EditResult CEditBuffer::ReplaceSel(std::wstring_view text, bool bCanUndo)
{
    std::wstring s = Filter(text);
    const int start = SelStart(), selLen = SelEnd() - SelStart();
    // The selection's length counts as free, since it is replaced: with limit 10, length 9 and 3
    // selected there is room for 4. Room is negative when the text is already over the limit.
    const long long room = static_cast<long long>(m_limit) - (Length() - selLen);
    EditResult result = EditResult::Done;
    if (static_cast<long long>(s.size()) > room) {
        s.resize(room > 0 ? static_cast<size_t>(room) : 0);
        // Do not leave half of a CR LF pair.
        if (!s.empty() && s.back() == L'\r')
            s.pop_back();
        result = EditResult::Truncated;
        // Refused before Apply, so the selection survives when no character fits.
        if (s.empty() && !text.empty())
            return EditResult::Refused;
    }
    // Nothing to insert and nothing to remove: leaving here keeps the undo step and the modified
    // flag untouched.
    if (s.empty() && selLen == 0)
        return text.empty() ? EditResult::Done : result;
    Apply(start, selLen, s, UndoKind::Other, bCanUndo);
    return result;
}

EditResult CEditBuffer::TypeChar(wchar_t ch)
{
    if (m_bReadOnly)
        return EditResult::Refused;
    if (m_bNumber && !(ch >= L'0' && ch <= L'9'))
        return EditResult::Refused;
    // Enter may arrive as CR or LF; both are stored as the pair. Its length of 2 is also what
    // makes a single-line buffer refuse it.
    std::wstring s = (ch == L'\r' || ch == L'\n') ? std::wstring(L"\r\n") : std::wstring(1, ch);
    if (!m_bMultiLine && s.size() != 1)
        return EditResult::Refused;
    s = Filter(s);
    const int start = SelStart(), selLen = SelEnd() - SelStart();
    if (static_cast<long long>(Length()) - selLen + static_cast<long long>(s.size()) > m_limit)
        return EditResult::Refused;
    // Typing over a selection opens a typing step that holds the replaced
    // text, so the characters typed after it undo together with it.
    Apply(start, selLen, s, UndoKind::Typing, true);
    return EditResult::Done;
}

// A selection is removed in place of the character or word before the caret. That makes a step of
// kind Other, so a following backspace starts its own step.
bool CEditBuffer::DeleteBackward(bool bWord)
{
    if (m_bReadOnly)
        return false;
    if (HasSelection())
        return ClearSelection();
    const int end = m_caret;
    const int start = bWord ? PrevWordStart(end) : PrevPos(end);
    if (start >= end)
        return false;
    Apply(start, end - start, {}, UndoKind::Backspace, true);
    return true;
}

bool CEditBuffer::DeleteForward(bool bWord)
{
    if (m_bReadOnly)
        return false;
    if (HasSelection())
        return ClearSelection();
    const int start = m_caret;
    const int end = bWord ? NextWordStart(start) : NextPos(start);
    // At the end of the text there is nothing to remove, and false tells the caller that nothing
    // changed.
    if (end <= start)
        return false;
    Apply(start, end - start, {}, UndoKind::Delete, true);
    return true;
}

bool CEditBuffer::ClearSelection()
{
    if (!HasSelection())
        return false;
    Apply(SelStart(), SelEnd() - SelStart(), {}, UndoKind::Other, true);
    return true;
}

// Swapping the two texts makes the step its own inverse. After "abc" typed at 2, the first call
// removes those 3 characters and the second puts them back.
bool CEditBuffer::Undo()
{
    if (!m_bUndo)
        return false;
    const int len = static_cast<int>(m_undoInserted.size());
    if (m_undoPos + len > Length())
        return false; // the text changed without undo since: nothing sensible to restore
    m_text.replace(static_cast<size_t>(m_undoPos), static_cast<size_t>(len), m_undoRemoved);
    // The restored text comes back selected.
    m_anchor = m_undoPos;
    m_caret = m_undoPos + static_cast<int>(m_undoRemoved.size());
    std::swap(m_undoRemoved, m_undoInserted);
    // Other keeps later typing or deleting from joining a step that has been undone or redone.
    m_undoKind = UndoKind::Other;
    m_bLastWasUndo = !m_bLastWasUndo;
    m_bModified = true;
    return true;
}

void CEditBuffer::EmptyUndo()
{
    m_bUndo = false;
    m_bLastWasUndo = false;
    m_undoKind = UndoKind::None;
    m_undoRemoved.clear();
    m_undoInserted.clear();
}

// Zero or less selects kMaxLimit. Text already longer than the new limit is not cut.
void CEditBuffer::SetLimit(int limit)
{
    m_limit = limit <= 0 ? kMaxLimit : limit;
}

// In "a\r\nb" position 3 goes back to 1, over the whole pair.
int CEditBuffer::PrevPos(int pos) const
{
    pos = Clamp(pos);
    if (pos <= 0)
        return 0;
    if (pos >= 2 && m_text[pos - 1] == L'\n' && m_text[pos - 2] == L'\r')
        return pos - 2;
    return pos - 1;
}

int CEditBuffer::NextPos(int pos) const
{
    pos = Clamp(pos);
    if (pos >= Length())
        return Length();
    if (m_text[pos] == L'\r' && pos + 1 < Length() && m_text[pos + 1] == L'\n')
        return pos + 2;
    return pos + 1;
}

namespace {
// Whatever is neither blank nor break counts as Word, punctuation included.
enum class CharClass { Blank, Break, Word };
CharClass ClassOf(wchar_t c)
{
    if (CEditBuffer::IsBlank(c))
        return CharClass::Blank;
    if (CEditBuffer::IsBreak(c))
        return CharClass::Break;
    return CharClass::Word;
}
} // namespace

int CEditBuffer::PrevWordStart(int pos) const
{
    pos = Clamp(pos);
    if (pos == 0)
        return 0;
    // A line break is a stop of its own.
    if (IsBreak(m_text[pos - 1]))
        return PrevPos(pos);
    // Blanks go first, then the word before them: in "foo  bar" position 5 leads to 0. The class
    // test stops the second loop at a line break.
    while (pos > 0 && IsBlank(m_text[pos - 1]))
        --pos;
    while (pos > 0 && ClassOf(m_text[pos - 1]) == CharClass::Word)
        --pos;
    return pos;
}

int CEditBuffer::NextWordStart(int pos) const
{
    pos = Clamp(pos);
    const int n = Length();
    if (pos >= n)
        return n;
    if (IsBreak(m_text[pos]))
        return NextPos(pos);
    // The mirror order, word first and then blanks, lands on the next word's first character: in
    // "foo  bar" position 0 leads to 5.
    while (pos < n && ClassOf(m_text[pos]) == CharClass::Word)
        ++pos;
    while (pos < n && IsBlank(m_text[pos]))
        ++pos;
    return pos;
}

std::pair<int, int> CEditBuffer::WordAt(int pos) const
{
    pos = Clamp(pos);
    const int n = Length();
    int start = pos, end = pos;
    // At the end of the text the last character decides, so position 8 in "foo  bar" still finds
    // "bar" as {5, 8}. A break, or an empty text, gives an empty range.
    const CharClass at = pos < n ? ClassOf(m_text[pos]) : (pos > 0 ? ClassOf(m_text[pos - 1]) : CharClass::Break);
    if (at == CharClass::Break)
        return {pos, pos};
    while (start > 0 && ClassOf(m_text[start - 1]) == at)
        --start;
    while (end < n && ClassOf(m_text[end]) == at)
        ++end;
    // A word takes its trailing blanks along: position 1 in "foo  bar" gives {0, 5}, while
    // position 3 gives only the blanks, {3, 5}.
    while (at == CharClass::Word && end < n && IsBlank(m_text[end]))
        ++end;
    return {start, end};
}
