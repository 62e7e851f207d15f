/*
 * Edits text under a mask, where some positions take input and the rest are fixed literals. The
 * model is m_str, laid out position by position like m_strInputTemplate ('_' marks input) and
 * m_strMask (the class of character allowed). WindowProc routes keys, clipboard messages and text
 * messages to handlers that work out a new value, check it against the mask and bring model and
 * window into step. SetValue replaces m_str only after its checks pass, so m_str is the last good
 * text to fall back on. While m_bValidating or m_bSettingText is set, the control's own text
 * messages pass through unfiltered.
 */
#include "VizoMaskedEdit.h"

#include "ShellApi.h"

#include <algorithm>
#include <cwctype>

IMPLEMENT_DYNCREATE(CVizoMaskEdit, CVizoEdit)

CVizoMaskEdit::CVizoMaskEdit() = default;
CVizoMaskEdit::~CVizoMaskEdit() = default;

// ---------------------------------------------------------------- the model

void CVizoMaskEdit::EnableMask(LPCTSTR lpszMask, LPCTSTR lpszInputTemplate, TCHAR chMaskInputTemplate, LPCTSTR lpszValid)
{
    m_strMask = lpszMask ? lpszMask : L"";
    m_strInputTemplate = lpszInputTemplate ? lpszInputTemplate : L"";
    m_chMaskInputTemplate = chMaskInputTemplate;
    m_strValid = lpszValid ? lpszValid : L"";
    // A template alone does not switch masking on; the mask string decides. Any earlier value is
    // dropped just below.
    m_bMaskEnabled = !m_strMask.IsEmpty();
    // Empty input positions hold the blank character from the start, so
    // that shifting a run never meets a "_" the mask would refuse.
    m_str = m_strInputTemplate;
    for (int i = 0; i < m_str.GetLength(); ++i)
        if (m_str[i] == L'_')
            m_str.SetAt(i, m_chMaskInputTemplate);
    if (GetSafeHwnd())
        SetRawText(m_str);
}

// m_str, the valid characters and the window text stay as they are, so literals already in the
// text remain as ordinary characters.
void CVizoMaskEdit::DisableMask()
{
    m_strMask.Empty();
    m_strInputTemplate.Empty();
    m_bMaskEnabled = FALSE;
}

void CVizoMaskEdit::SetValidChars(LPCTSTR lpszValid)
{
    m_strValid = lpszValid ? lpszValid : L"";
}

BOOL CVizoMaskEdit::IsMaskedChar(TCHAR ch, TCHAR chMask) const
{
    // The lower-case codes also take white space where the upper-case ones do not. An unknown code
    // refuses every character.
    switch (chMask) {
    case L'D': return std::iswdigit(ch) != 0;
    case L'd': return std::iswdigit(ch) || std::iswspace(ch);
    case L'C': return std::iswalpha(ch) != 0;
    case L'c': return std::iswalpha(ch) || std::iswspace(ch);
    case L'A': return std::iswalnum(ch) != 0;
    case L'a': return std::iswalnum(ch) || std::iswspace(ch);
    case L'*': return std::iswprint(ch) != 0;
    case L'+': return ch == L'+' || ch == L'-' || std::iswspace(ch);
    default: return FALSE;
    }
}

BOOL CVizoMaskEdit::IsInput(int nPos) const
{
    // Positions outside the template count as not input, so the group searches can probe one step
    // past either end.
    return nPos >= 0 && nPos < m_strInputTemplate.GetLength() && m_strInputTemplate[nPos] == L'_';
}

BOOL CVizoMaskEdit::IsValidChar(TCHAR ch, int nPos) const
{
    // Without a mask just the valid set counts, and an empty set allows everything. With a mask
    // the position must be input, the mask code must accept the character, and the valid set still
    // applies.
    if (!HasMask())
        return m_strValid.IsEmpty() || m_strValid.Find(ch) >= 0;
    if (!IsInput(nPos) || nPos >= m_strMask.GetLength() || !IsMaskedChar(ch, m_strMask[nPos]))
        return FALSE;
    return m_strValid.IsEmpty() || m_strValid.Find(ch) >= 0;
}

// With bWithDelimiter the string holds the literals in their places; without it, just the input
// characters. For template "__-__" both "12-34" and "1234" give "12-34". A shorter string is
// accepted and the remaining inputs become blank. On FALSE m_str is untouched, and the window is
// not updated here in either case.
BOOL CVizoMaskEdit::SetValue(LPCTSTR lpszString, BOOL bWithDelimiter)
{
    const CString t = lpszString ? lpszString : L"";
    const int n = t.GetLength();
    if (HasMask()) {
        int inputs = 0;
        for (int i = 0; i < m_strInputTemplate.GetLength(); ++i)
            inputs += IsInput(i);
        // The limit depends on the form: for "__-__" with a mask of equal length it is 5 with
        // literals and 4 without.
        if (n > (bWithDelimiter ? m_strMask.GetLength() : inputs))
            return FALSE;
    }
    if (!m_strValid.IsEmpty()) {
        for (int i = 0; i < n; ++i) {
            const TCHAR ch = t[i];
            if (m_strInputTemplate.IsEmpty()) {
                if (m_strValid.Find(ch) < 0)
                    return FALSE;
            } else if (IsInput(i) && ch != m_chMaskInputTemplate && m_strValid.Find(ch) < 0) {
                return FALSE;
            }
        }
    }
    if (!HasMask()) {
        m_str = t;
        return TRUE;
    }
    // The result is built in a copy because a later character can still be refused after earlier
    // ones were placed.
    CString value = m_strInputTemplate;
    for (int i = 0; i < value.GetLength(); ++i)
        if (IsInput(i))
            value.SetAt(i, m_chMaskInputTemplate);
    int k = 0;
    for (int i = 0; i < m_strInputTemplate.GetLength() && k < n; ++i) {
        if (IsInput(i)) {
            const TCHAR ch = t[k++];
            // The blank character is accepted at any input position, even where the mask code
            // would refuse it; otherwise a partly filled value could not be set again.
            if (ch != m_chMaskInputTemplate && (i >= m_strMask.GetLength() || !IsMaskedChar(ch, m_strMask[i])))
                return FALSE;
            value.SetAt(i, ch);
        } else if (bWithDelimiter) {
            if (t[k++] != m_strInputTemplate[i])
                return FALSE;
        }
    }
    m_str = value;
    return TRUE;
}

// Literals are left out under a mask. For "1 -34" with a space as the blank, bWithSpaces gives "1
// 34", one character per input position, and without it the result is "134".
CString CVizoMaskEdit::GetValue(BOOL bWithSpaces) const
{
    if (!HasMask())
        return m_str;
    CString out;
    for (int i = 0; i < m_str.GetLength(); ++i)
        if (IsInput(i) && (bWithSpaces || m_str[i] != m_chMaskInputTemplate))
            out += m_str[i];
    return out;
}

// A group is an unbroken stretch of input positions, returned as start and end with the end
// exclusive; {-1, 0} means none. A caret right behind a group still belongs to it. In "__-__"
// position 2 gives {0, 2} in both directions and position 3 gives {3, 5}. Without a template the
// whole text is one group.
std::pair<int, int> CVizoMaskEdit::GetGroupBounds(int nPos, BOOL bForward) const
{
    const int len = m_strInputTemplate.GetLength();
    if (len == 0)
        return {0, m_str.GetLength()};
    int p = std::clamp(nPos, 0, len);
    if (bForward) {
        while (p > 0 && IsInput(p - 1))
            --p;
        while (p < len && !IsInput(p))
            ++p;
        if (p >= len)
            return {-1, 0};
        int e = p;
        while (e < len && IsInput(e))
            ++e;
        return {p, e};
    }
    // The group p lies in, or the nearest one ending at or before it.
    while (p < len && IsInput(p))
        ++p;
    while (p > 0 && !IsInput(p - 1))
        --p;
    if (p == 0)
        return {-1, 0};
    int s = p;
    while (s > 0 && IsInput(s - 1))
        --s;
    return {s, p};
}

std::pair<int, int> CVizoMaskEdit::NextGroup(int nAfter) const
{
    int p = nAfter;
    while (p < m_strInputTemplate.GetLength() && IsInput(p))
        ++p; // past the group nAfter lies in
    // p now stands on the literal behind the group. Searching from p itself would step back into
    // that group, so p + 1 is used: in "__-__", NextGroup(1) stops at 2, searches from 3 and gives
    // {3, 5}.
    return p < m_strInputTemplate.GetLength() ? GetGroupBounds(p + 1, TRUE) : std::pair<int, int>{-1, 0};
}

std::pair<int, int> CVizoMaskEdit::PrevGroup(int nBefore) const
{
    int p = nBefore;
    while (p > 0 && IsInput(p - 1))
        --p; // back to the start of the group nBefore lies in
    // The mirror case: searching from p would find the same group again, while p - 1 lies on the
    // literal before it.
    return p > 0 ? GetGroupBounds(p - 1, FALSE) : std::pair<int, int>{-1, 0};
}

// A run is the part of a group that shares one mask code, and characters shift inside a run only.
// With mask "AAdd" and one group of four, position 0 gives 2 and position 2 gives 4. The result is
// at least nPos + 1.
int CVizoMaskEdit::RunEnd(int nPos, int nGroupEnd) const
{
    int e = nPos;
    if (nPos >= m_strMask.GetLength())
        return nPos + 1;
    while (e < nGroupEnd && e < m_strMask.GetLength() && m_strMask[e] == m_strMask[nPos])
        ++e;
    return std::max(e, nPos + 1);
}

int CVizoMaskEdit::RunStart(int nPos, int nGroupStart) const
{
    int s = nPos;
    if (nPos >= m_strMask.GetLength())
        return nPos;
    while (s > nGroupStart && m_strMask[s - 1] == m_strMask[nPos])
        --s;
    return s;
}

BOOL CVizoMaskEdit::IsPromptVisible()
{
    // The prompt shows while the control lacks the focus and holds nothing but blanks and
    // literals.
    if (!m_bHasPrompt || ::GetFocus() == GetSafeHwnd())
        return FALSE;
    return GetValue(FALSE).IsEmpty();
}

// ---------------------------------------------------------------- the window

CString CVizoMaskEdit::RawText()
{
    // Calls the base class directly, because this class answers WM_GETTEXT from m_str and would
    // hide what the control really holds.
    const int n = static_cast<int>(CVizoEdit::WindowProc(WM_GETTEXTLENGTH, 0, 0));
    CString s;
    LPWSTR p = s.GetBuffer(n + 1);
    const int got = static_cast<int>(CVizoEdit::WindowProc(WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(p)));
    s.ReleaseBuffer(got);
    return s;
}

void CVizoMaskEdit::SetRawText(const CString& str)
{
    // The flag lets WM_SETTEXT through without another SetValue. The old state is put back instead
    // of FALSE so that nested calls keep it.
    const BOOL bOld = m_bSettingText;
    m_bSettingText = TRUE;
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(str.GetString()));
    m_bSettingText = bOld;
}

// Overwrites as many characters as str holds, so the text length stays the same. Callers check the
// characters first; nothing is validated here.
void CVizoMaskEdit::ReplaceRange(int nStart, const CString& str)
{
    for (int i = 0; i < str.GetLength() && nStart + i < m_str.GetLength(); ++i)
        m_str.SetAt(nStart + i, str[i]);
    const BOOL bOld = m_bValidating;
    // Lets text queries sent during the replacement reach the control itself and keeps
    // ValidateText from running in the middle of it.
    m_bValidating = TRUE;
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nStart + str.GetLength());
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(str.GetString()));
    m_bValidating = bOld;
}

void CVizoMaskEdit::PlaceCaret(int nPos)
{
    SelectRange(nPos, nPos);
}

void CVizoMaskEdit::SelectRange(int nStart, int nEnd)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd);
    SendMessage(EM_SCROLLCARET);
}

void CVizoMaskEdit::Beep()
{
    MessageBeep(static_cast<UINT>(-1));
}

void CVizoMaskEdit::GetSelRange(int& s, int& e) const
{
    GetSel(s, e);
    if (e < s)
        std::swap(s, e);
}

// Takes over what the control holds after the base class has edited it. If SetValue refuses, the
// window goes back to m_str and the given selection returns; -1 as nSelStart leaves the selection
// alone. A nested call returns TRUE at once.
BOOL CVizoMaskEdit::ValidateText(int nSelStart, int nSelEnd)
{
    if (m_bValidating)
        return TRUE;
    m_bValidating = TRUE;
    const BOOL bOk = SetValue(RawText(), TRUE);
    if (!bOk) {
        Beep();
        SetRawText(m_str);
        if (nSelStart != -1)
            SelectRange(nSelStart, nSelEnd);
    }
    m_bValidating = FALSE;
    return bOk;
}

// ---------------------------------------------------------------- typing

void CVizoMaskEdit::OnCharPrintable(TCHAR ch)
{
    // The case is changed first, so mask and valid set judge the character that will be stored.
    const DWORD style = GetStyle();
    if (style & ES_UPPERCASE)
        ch = static_cast<TCHAR>(std::towupper(ch));
    else if (style & ES_LOWERCASE)
        ch = static_cast<TCHAR>(std::towlower(ch));

    int s, e;
    GetSelRange(s, e);
    auto [gs, ge] = GetGroupBounds(s, TRUE);
    if ((gs < 0 && ge > Length()) || ge < s) {
        Beep();
        return;
    }
    // Confines a selection to one group. In "__-__" a selection of just the "-" (2 to 3) shrinks
    // to an empty one at 2, and the character then goes to the next group below.
    if (HasMask() && gs >= 0 && s != e) {
        s = std::max(s, gs);
        e = std::max(s, std::min(e, ge));
    }

    if (s == e) {
        if (!HasMask()) {
            if (!IsValidChar(ch, s)) {
                Beep();
                return;
            }
            // The base class inserts the character, and ValidateText copies the result to m_str or
            // undoes it.
            CVizoEdit::WindowProc(WM_CHAR, static_cast<WPARAM>(ch), 0);
            ValidateText(s, e);
            return;
        }
        // With a plain caret, typing overwrites the position instead of inserting. A caret on a
        // literal first moves to an input position: in "__-__" a digit typed at 2 lands at 3.
        int c = s;
        if (c < gs) {
            c = gs;
        } else if (c >= ge) {
            const auto next = NextGroup(ge - 1);
            if (next.first < 0) {
                Beep();
                return;
            }
            gs = next.first;
            ge = next.second;
            c = gs;
        }
        if (!IsValidChar(ch, c)) {
            Beep();
            return;
        }
        ReplaceRange(c, CString(ch));
        ++c;
        // A filled group passes the caret on to the next one: after typing at 1 in "__-__" it goes
        // to 3. Behind the last group it stays at the end.
        if (c >= ge) {
            const auto next = NextGroup(ge - 1);
            if (next.first >= 0)
                c = next.first;
        }
        PlaceCaret(c);
        return;
    }

    if (!IsValidChar(ch, s)) {
        Beep();
        return;
    }
    if (m_strInputTemplate.IsEmpty()) {
        CVizoEdit::WindowProc(WM_CHAR, static_cast<WPARAM>(ch), 0);
        ValidateText(s, e);
        return;
    }
    const int runEnd = RunEnd(s, ge);
    // Text behind the selection would have to move across mask codes, so nothing changes; the
    // selection is cut back to the run, and the next key can act on it.
    if (e > runEnd) {
        Beep();
        SelectRange(s, runEnd);
        return;
    }
    // The new character replaces the selection, the rest of the run closes up and blanks fill the
    // end. With "1234" under "dddd" and 1 to 3 selected, typing 9 gives "94" plus one blank, so
    // the text becomes "194 " with a space as the blank.
    CString run(ch);
    run += m_str.Mid(e, runEnd - e);
    while (run.GetLength() < runEnd - s)
        run += m_chMaskInputTemplate;
    ReplaceRange(s, run);
    PlaceCaret(s + 1);
}

void CVizoMaskEdit::ResetValue()
{
    // An empty string passes the checks under a mask and blanks each input position while the
    // literals stay.
    SetValue(L"", TRUE);
    SetRawText(m_str);
    const auto first = FirstGroup();
    PlaceCaret(std::max(0, first.first));
}

// Removes the character at nPos from its mask run: the rest of the run
// moves one left and the run ends in a blank.
void CVizoMaskEdit::RemoveAt(int nPos, int nGroupStart, int nGroupEnd)
{
    const int runEnd = RunEnd(RunStart(nPos, nGroupStart), nGroupEnd);
    CString run = m_str.Mid(nPos + 1, runEnd - nPos - 1);
    // Checks the characters to be moved before anything is written, so a refusal leaves text and
    // window as they were.
    for (int i = 0; i < run.GetLength(); ++i)
        if (run[i] != m_chMaskInputTemplate &&
            (nPos + i >= m_strMask.GetLength() || !IsMaskedChar(run[i], m_strMask[nPos + i]))) {
            Beep();
            return;
        }
    // Deleting position 1 of "1234" under "dddd" writes "34" and a blank from position 1 on.
    run += m_chMaskInputTemplate;
    ReplaceRange(nPos, run);
}

void CVizoMaskEdit::DeleteSelection(int s, int e)
{
    if (m_strInputTemplate.IsEmpty()) {
        CVizoEdit::WindowProc(WM_KEYDOWN, VK_DELETE, 0);
        ValidateText(s, e);
        return;
    }
    const auto [gs, ge] = GetGroupBounds(s, TRUE);
    const int runEnd = RunEnd(s, ge);
    // A selection that reaches beyond one run is refused and narrowed to the part that could be
    // deleted.
    if (gs < 0 || e > runEnd) {
        Beep();
        SelectRange(s, gs < 0 ? s : runEnd);
        return;
    }
    CString run = m_str.Mid(e, runEnd - e);
    while (run.GetLength() < runEnd - s)
        run += m_chMaskInputTemplate;
    ReplaceRange(s, run);
    PlaceCaret(s);
}

BOOL CVizoMaskEdit::DeleteSelected(int s, int e)
{
    // Selecting everything is tested first, since DeleteSelection would refuse text made of
    // several runs. FALSE means there was no selection and the caller deletes a single character.
    if (s == 0 && e == Length() && e > 0)
        ResetValue();
    else if (s != e)
        DeleteSelection(s, e);
    else
        return FALSE;
    return TRUE;
}

void CVizoMaskEdit::OnBackspace()
{
    int s, e;
    GetSelRange(s, e);
    if (!HasMask()) {
        // The character itself arrives as WM_CHAR, which checks the result.
        CVizoEdit::WindowProc(WM_KEYDOWN, VK_BACK, 0);
        return;
    }
    if (DeleteSelected(s, e))
        return;
    const auto [gs, ge] = GetGroupBounds(s, FALSE);
    if (gs < 0 || s > ge) {
        Beep();
        if (gs >= 0)
            SelectRange(gs, ge);
        return;
    }
    // At the start of a group the key deletes nothing and just crosses the literals: in "__-__"
    // the caret goes from 3 to 2, and the next Backspace removes the character at 1.
    if (s == gs) {
        const auto prev = PrevGroup(gs);
        if (prev.first < 0)
            Beep();
        else
            PlaceCaret(prev.second);
        return;
    }
    RemoveAt(s - 1, gs, ge);
    PlaceCaret(s - 1);
}

void CVizoMaskEdit::OnDelete()
{
    int s, e;
    GetSelRange(s, e);
    if (!HasMask()) {
        CVizoEdit::WindowProc(WM_KEYDOWN, VK_DELETE, 0);
        ValidateText(s, e);
        return;
    }
    if (DeleteSelected(s, e))
        return;
    const auto [gs, ge] = GetGroupBounds(s, TRUE);
    // A caret on literals ahead of a group deletes nothing; the group is selected to show where
    // input is possible.
    if (gs < 0 || s < gs) {
        Beep();
        if (gs >= 0)
            SelectRange(gs, ge);
        return;
    }
    // The caret stands right behind the group, so there is no input character under it.
    if (s >= ge) {
        Beep();
        return;
    }
    RemoveAt(s, gs, ge);
    PlaceCaret(s);
}

// Keeps caret movement inside the groups. Leftward keys start from the lower end of the selection
// and rightward keys from the upper. {-1, 0} from a lookup means there is no group on that side.
void CVizoMaskEdit::OnKey(UINT nChar)
{
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    int s, e;
    GetSelRange(s, e);
    const int len = Length();
    switch (nChar) {
    case VK_HOME: {
        auto g = GetGroupBounds(s, FALSE);
        if (g.first < 0)
            g = FirstGroup();
        if (g.first < 0)
            return;
        // The anchor is passed first and the moving end second, so with Shift the caret ends up at
        // the group's start.
        if (bShift)
            SelectRange(std::min(e, g.second), g.first);
        else
            PlaceCaret(g.first);
        return;
    }
    case VK_END: {
        auto g = GetGroupBounds(e, TRUE);
        if (g.first < 0)
            g = GetGroupBounds(len, FALSE);
        if (g.first < 0)
            return;
        if (bShift)
            SelectRange(std::max(s, g.first), g.second);
        else
            PlaceCaret(g.second);
        return;
    }
    case VK_LEFT:
    case VK_UP: {
        if (bShift) {
            const auto g = GetGroupBounds(s, FALSE);
            SelectRange(e, std::max(g.first < 0 ? 0 : g.first, s - 1));
            return;
        }
        if (bCtrl) {
            // Looking from s - 1 lets a caret at a group's start reach the group before it: in
            // "__-__" position 3 leads to 0, while position 4 leads to 3.
            const auto g = GetGroupBounds(s <= 1 ? s : s - 1, FALSE);
            if (g.first < 0 || g.first == s)
                Beep();
            else
                PlaceCaret(g.first);
            return;
        }
        const auto g = GetGroupBounds(s, FALSE);
        // Inside a group the caret moves by one; at its start it jumps over the literals to the
        // end of the previous group.
        if (g.first >= 0 && s > g.first && s <= g.second) {
            PlaceCaret(s - 1);
            return;
        }
        const auto prev = g.first >= 0 ? PrevGroup(g.first) : std::pair<int, int>{-1, 0};
        if (prev.first < 0)
            Beep();
        else
            PlaceCaret(prev.second);
        return;
    }
    case VK_RIGHT:
    case VK_DOWN: {
        if (bShift) {
            const auto g = GetGroupBounds(e, TRUE);
            SelectRange(s, std::min(g.first < 0 ? len : g.second, e + 1));
            return;
        }
        if (bCtrl) {
            const auto g = GetGroupBounds(e >= len - 1 ? e : e + 1, TRUE);
            if (g.first < 0 || g.first == e)
                Beep();
            else
                PlaceCaret(g.first);
            return;
        }
        const auto g = GetGroupBounds(e, TRUE);
        if (g.first >= 0 && e >= g.first && e < g.second) {
            PlaceCaret(e + 1);
            return;
        }
        const auto next = g.first >= 0 ? NextGroup(g.second - 1) : std::pair<int, int>{-1, 0};
        if (next.first < 0)
            Beep();
        else
            PlaceCaret(next.first);
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------- clipboard

void CVizoMaskEdit::OnPaste()
{
    int s, e;
    GetSelRange(s, e);
    // The control must paste without the filters, because the code below reads back what it really
    // inserted.
    m_bValidating = TRUE;
    CVizoEdit::WindowProc(WM_PASTE, 0, 0);
    int cs, ce;
    GetSelRange(cs, ce);
    const CString raw = RawText();
    // The paste starts at the old selection start and ends at the new caret, so the inserted text
    // lies between the two.
    const CString pasted = raw.Mid(s, std::max(0, ce - s));

    // Both parts have to be in the same form: just input characters if m_bSetMaskedCharsOnly is
    // set, otherwise the text with its literals.
    const CString base = m_bSetMaskedCharsOnly ? GetValue(TRUE) : m_str;
    int d = s;
    if (m_bSetMaskedCharsOnly && HasMask())
        for (int i = 0; i < s; ++i)
            d -= !IsInput(i);
    const int r = HasMask() ? e - s : pasted.GetLength();
    const CString text = base.Left(d) + pasted + base.Mid(d + r);
    const BOOL bOk = SetValue(text, !m_bSetMaskedCharsOnly);
    if (!bOk)
        Beep();
    // Runs after success and failure alike: it shows the merged value or removes the refused
    // paste.
    SetRawText(m_str);
    if (bOk) {
        // After the pasted text; off a literal onto the next input position.
        int c = std::min(s + pasted.GetLength(), Length());
        if (HasMask()) {
            int next = c;
            while (next < Length() && !IsInput(next))
                ++next;
            if (next < Length())
                c = next;
        }
        PlaceCaret(c);
    } else {
        SelectRange(s, e);
    }
    m_bValidating = FALSE;
}

// The base class edits the window first, and SetValue then judges what is left. Cutting 3 to 5
// from "12-34" leaves "12-", which is accepted and filled up with blanks. If the remainder does
// not fit the mask, the old text returns.
void CVizoMaskEdit::OnCutOrClear(UINT message)
{
    int s, e;
    GetSelRange(s, e);
    m_bValidating = TRUE;
    CVizoEdit::WindowProc(message, 0, 0);
    if (!SetValue(RawText(), TRUE))
        Beep();
    SetRawText(m_str);
    int c = s;
    if (HasMask()) {
        const auto g = GetGroupBounds(s, TRUE);
        if (g.first >= 0)
            c = g.first;
    }
    PlaceCaret(c);
    m_bValidating = FALSE;
}

// ---------------------------------------------------------------- messages

BOOL CVizoMaskEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // On gaining the focus the first group is selected, ready to be typed over; without a mask the
    // whole text is. The notification still goes on to the base class.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) {
        if (HasMask()) {
            const auto g = FirstGroup();
            if (g.first >= 0)
                SelectRange(g.first, g.second);
        } else {
            SelectRange(0, -1);
        }
    }
    return CVizoEdit::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoMaskEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CVizoEdit::WindowProc(message, wParam, lParam);
        if (r == -1)
            return -1;
        // A mask or value may have been set before the window existed, so the model is shown as
        // soon as there is one.
        SetRawText(m_str);
        return r;
    }
    case WM_CHAR: {
        if (GetStyle() & ES_READONLY)
            break;
        const TCHAR ch = static_cast<TCHAR>(wParam);
        // Backspace is handled as a key. (0x2E is Delete's key code but the
        // character '.', which a mask may well take; Delete never arrives here.)
        if (ch == 8 && HasMask())
            return 0;
        // Characters typed with Ctrl down, and so also with AltGr, take the path below: the base
        // class handles them and the result is checked afterwards.
        if (std::iswprint(ch) && ::GetKeyState(VK_CONTROL) >= 0) {
            OnCharPrintable(ch);
            return 0;
        }
        int s, e;
        GetSelRange(s, e);
        const LRESULT r = CVizoEdit::WindowProc(message, wParam, lParam);
        ValidateText(s, e);
        return r;
    }
    case WM_KEYDOWN: {
        const UINT nChar = static_cast<UINT>(wParam);
        // A template without any input position leaves nothing to edit, so each key press is
        // refused.
        if (!m_strInputTemplate.IsEmpty() && m_strInputTemplate.Find(L'_') < 0) {
            Beep();
            return 0;
        }
        const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0;
        const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
        const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
        switch (nChar) {
        case VK_BACK:
            if (bReadOnly)
                break;
            OnBackspace();
            return 0;
        case VK_DELETE:
            // Shift+Delete is the edit control's cut, so it is left to the base class.
            if (bShift || bReadOnly)
                break;
            OnDelete();
            return 0;
        case VK_INSERT:
            // Ctrl+Insert and Shift+Insert are copy and paste and pass through; under a mask the
            // plain key is swallowed.
            if (bCtrl || bShift || bReadOnly || !HasMask())
                break;
            return 0;
        case VK_HOME:
        case VK_END:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (m_strInputTemplate.IsEmpty())
                break;
            OnKey(nChar);
            return 0;
        default:
            break;
        }
        break;
    }
    case WM_PASTE:
        OnPaste();
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        OnCutOrClear(message);
        return 0;
    case WM_SETTEXT: {
        // Set while this class updates its own window. Checking again here would make SetRawText
        // run into itself.
        if (m_bValidating || m_bSettingText)
            break;
        const CString t = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        // Text from outside has to satisfy the mask; if it does not, FALSE is returned and both
        // model and window keep their content.
        if (!SetValue(t, !m_bSetMaskedCharsOnly))
            return FALSE;
        // The stored form can differ from the given one through added literals or blanks, as when
        // "1234" becomes "12-34". The window then gets the stored form in place of the caller's
        // string.
        if (m_str != t) {
            SetRawText(m_str);
            return TRUE;
        }
        break;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        // During an internal edit the control's real text is wanted; at other times callers get
        // the model, with or without literals.
        if (m_bValidating)
            break;
        const CString t = m_bGetMaskedCharsOnly ? GetValue(TRUE) : m_str;
        if (message == WM_GETTEXTLENGTH)
            return t.GetLength();
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminating zero. A text of 7 characters and a wParam of 5 copy 4
        // characters, put the zero at index 4 and return 4.
        const int n = std::min(t.GetLength(), static_cast<int>(wParam) - 1);
        std::copy_n(t.GetString(), n, buffer);
        buffer[n] = 0;
        return n;
    }
    case WM_LBUTTONUP:
        if (HasMask()) {
            int s, e;
            GetSelRange(s, e);
            auto g = GetGroupBounds(s, TRUE);
            // A group that starts more than one position ahead is too far from the click, so the
            // one before it is used. The selection is then clamped to the chosen group, which
            // keeps a drag from spanning several.
            if (g.first < 0 || g.first > s + 1)
                g = GetGroupBounds(s, FALSE);
            if (g.first >= 0)
                SelectRange(std::clamp(s, g.first, g.second), std::clamp(e, g.first, g.second));
        }
        break;
    default:
        break;
    }
    return CVizoEdit::WindowProc(message, wParam, lParam);
}
