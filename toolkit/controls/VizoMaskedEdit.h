// An edit that takes input only at the "_" positions of a template, and
// there only what the position's mask character allows. Literals are shown
// and skipped; empty positions show the blank character. Typing overwrites,
// Backspace and Delete shift within a mask run, and every refused input
// beeps and leaves the value as it was.
#pragma once

#include "VizoEdit.h"

#include <utility>

class CVizoMaskEdit : public CVizoEdit {
    DECLARE_DYNCREATE(CVizoMaskEdit)
public:
    CVizoMaskEdit();
    ~CVizoMaskEdit() override;

    void EnableMask(LPCTSTR lpszMask, LPCTSTR lpszInputTemplate, TCHAR chMaskInputTemplate = L'_',
                    LPCTSTR lpszValid = nullptr);
    void DisableMask();
    void SetValidChars(LPCTSTR lpszValid = nullptr);
    // Checks and stores a value; the window text is not changed.
    BOOL SetValue(LPCTSTR lpszString, BOOL bWithDelimiter = TRUE);
    CString GetValue(BOOL bWithSpaces = FALSE) const;
    const CString& GetValueWithLiterals() const { return m_str; }
    // The input group at or after (forward) or at or before a position:
    // {start, end}; {-1, 0} when there is none.
    std::pair<int, int> GetGroupBounds(int nPos, BOOL bForward = TRUE) const;
    BOOL ValidateText(int nSelStart, int nSelEnd);
    void EnableGetMaskedCharsOnly(BOOL bEnable = TRUE) { m_bGetMaskedCharsOnly = bEnable; }
    void EnableSetMaskedCharsOnly(BOOL bEnable = TRUE) { m_bSetMaskedCharsOnly = bEnable; }

    BOOL IsPromptVisible() override;
    virtual BOOL IsMaskedChar(TCHAR chChar, TCHAR chMaskChar) const;
    virtual BOOL IsValidChar(TCHAR chChar, int nPos) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    BOOL HasMask() const { return m_bMaskEnabled; }
    int Length() const { return m_str.GetLength(); }
    BOOL IsInput(int nPos) const;
    // The run of equal mask characters at nPos, cut to the group [gs, ge).
    int RunEnd(int nPos, int nGroupEnd) const;
    int RunStart(int nPos, int nGroupStart) const;
    std::pair<int, int> NextGroup(int nAfter) const;
    std::pair<int, int> PrevGroup(int nBefore) const;
    std::pair<int, int> FirstGroup() const { return GetGroupBounds(0, TRUE); }

    CString RawText();
    void SetRawText(const CString& str);
    // Writes [nStart, nStart + str.len) into the window and the value.
    void ReplaceRange(int nStart, const CString& str);
    void PlaceCaret(int nPos);
    void SelectRange(int nStart, int nEnd);
    static void Beep();
    void GetSelRange(int& s, int& e) const;

    void OnCharPrintable(TCHAR ch);
    void OnKey(UINT nChar);
    void OnBackspace();
    void OnDelete();
    void DeleteSelection(int s, int e);
    // Backspace and Delete on a selection: all of it resets the value, a
    // part of it is removed. FALSE when nothing is selected.
    BOOL DeleteSelected(int s, int e);
    void ResetValue();
    void RemoveAt(int nPos, int nGroupStart, int nGroupEnd);
    void OnPaste();
    void OnCutOrClear(UINT message);

    CString m_str;
    CString m_strMask;
    CString m_strInputTemplate;
    TCHAR m_chMaskInputTemplate = L'_';
    CString m_strValid;
    BOOL m_bGetMaskedCharsOnly = TRUE;
    BOOL m_bSetMaskedCharsOnly = FALSE;
    BOOL m_bMaskEnabled = FALSE;
    BOOL m_bValidating = FALSE;
    BOOL m_bSettingText = FALSE;
};
