// The text of an edit control without a window: selection with anchor and
// caret, replacement under the length limit and the typing filters (case,
// digits only, one line), the one-step undo that a second undo reverts,
// password masking and the word breaks used by Ctrl+arrows and double
// clicks. Positions are character indexes; a CR LF pair is one step.
#pragma once

#include <string>
#include <string_view>
#include <utility>

enum class EditResult {
    Done,      // the text changed as asked
    Truncated, // part of the text went in; the limit cut the rest
    Refused,   // nothing changed (limit reached, filtered, read-only)
};

class CEditBuffer {
public:
    static constexpr int kDefaultLimit = 30000;
    static constexpr int kMaxLimit = 0x7FFFFFFE;

    // Style-like options; the window copies them from its styles.
    bool m_bMultiLine = false;
    bool m_bReadOnly = false; // refuses typing and deleting by keys, not replacement by messages
    bool m_bUpperCase = false;
    bool m_bLowerCase = false;
    bool m_bNumber = false;   // typed characters must be digits
    wchar_t m_chPassword = 0; // shows every character as this one (single line)

    const std::wstring& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }
    // Replaces everything, clears undo and puts the caret at the start.
    void SetText(std::wstring_view text);
    // What the control shows: the text, or the password character per character.
    std::wstring DisplayText() const;

    int Anchor() const { return m_anchor; }
    int Caret() const { return m_caret; }
    int SelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    int SelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::wstring SelectedText() const;
    // The selection as EM_SETSEL takes it: end -1 means the end of the text,
    // start -1 removes the selection and keeps the caret.
    void SetSel(int start, int end);
    // Moves the caret; with bExtend the anchor stays, else it follows.
    void MoveCaret(int pos, bool bExtend);

    // Replaces the selection. Typed text merges with the previous typing
    // into one undo step.
    EditResult ReplaceSel(std::wstring_view text, bool bCanUndo = true);
    EditResult TypeChar(wchar_t ch);
    // Backspace / Delete keys, optionally a whole word (Ctrl).
    bool DeleteBackward(bool bWord = false);
    bool DeleteForward(bool bWord = false);
    bool ClearSelection(); // WM_CLEAR

    bool CanUndo() const { return m_bUndo; }
    bool Undo(); // a second undo restores what the first removed
    bool CanRedo() const { return m_bUndo && m_bLastWasUndo; }
    bool Redo() { return CanRedo() && Undo(); }
    void EmptyUndo();

    int Limit() const { return m_limit; }
    void SetLimit(int limit); // 0 or less: the largest limit

    bool Modified() const { return m_bModified; }
    void SetModified(bool b) { m_bModified = b; }

    // Steps over a CR LF pair as one position.
    int PrevPos(int pos) const;
    int NextPos(int pos) const;
    // Ctrl+Left / Ctrl+Right targets and the word a double click selects
    // (with the blanks that follow it on the line).
    int PrevWordStart(int pos) const;
    int NextWordStart(int pos) const;
    std::pair<int, int> WordAt(int pos) const;

    static bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }
    static bool IsBreak(wchar_t ch) { return ch == L'\r' || ch == L'\n'; }

private:
    enum class UndoKind { None, Typing, Backspace, Delete, Other };

    int Clamp(int pos) const;
    std::wstring Filter(std::wstring_view text) const;
    void Apply(int pos, int removeLen, std::wstring_view insert, UndoKind kind, bool bCanUndo);

    std::wstring m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = kDefaultLimit;
    bool m_bModified = false;

    // One undo step: at m_undoPos, m_undoInserted replaced m_undoRemoved.
    bool m_bUndo = false;
    bool m_bLastWasUndo = false;
    UndoKind m_undoKind = UndoKind::None;
    int m_undoPos = 0;
    std::wstring m_undoRemoved;
    std::wstring m_undoInserted;
};
