// The modeless Find and Replace dialogs. The owner hears of every request
// through the registered message "commdlg_FindReplace" (FINDMSGSTRING) with
// the dialog's FINDREPLACE record as LPARAM; the record's Flags word says
// what was asked: FR_FINDNEXT, FR_REPLACE, FR_REPLACEALL or FR_DIALOGTERM,
// with FR_DOWN, FR_MATCHCASE and FR_WHOLEWORD as the controls stand.
//
// The message is sent, not posted, as the system's dialog does: the record
// lives in the dialog, and after FR_DIALOGTERM the dialog object is gone.
// The template is built in code. The object is made with new and deletes
// itself when its window is destroyed.
#pragma once

#include "Dialog.h"
#include "WinShellDefs.h"

#define FINDMSGSTRING L"commdlg_FindReplace"

using LPFRHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct FINDREPLACEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    DWORD Flags;
    LPWSTR lpstrFindWhat;    // buffer of wFindWhatLen characters
    LPWSTR lpstrReplaceWith; // buffer of wReplaceWithLen characters
    WORD wFindWhatLen;
    WORD wReplaceWithLen;
    LPARAM lCustData;
    LPFRHOOKPROC lpfnHook; // not called: no hooks or custom templates here
    LPCWSTR lpTemplateName;
};
using FINDREPLACE = FINDREPLACEW;
using LPFINDREPLACE = FINDREPLACEW*;

// The system's control ids of the two dialogs.
#define AFX_IDC_FR_FINDWHAT 0x0480    // edt1
#define AFX_IDC_FR_REPLACEWITH 0x0481 // edt2
#define AFX_IDC_FR_MATCHCASE 0x0411   // chx2
#define AFX_IDC_FR_WHOLEWORD 0x0410   // chx1
#define AFX_IDC_FR_DIRECTION 0x0430   // grp1
#define AFX_IDC_FR_UP 0x0420          // rad1
#define AFX_IDC_FR_DOWN 0x0421        // rad2
#define AFX_IDC_FR_REPLACE 0x0400     // psh1
#define AFX_IDC_FR_REPLACEALL 0x0401  // psh2

class CFindReplaceDialog : public CDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();
    ~CFindReplaceDialog() override;

    // Find (bFindDialogOnly) or Replace; shown at once. FALSE when the
    // window cannot be made.
    virtual BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
                        DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);
    // The dialog that sent a "commdlg_FindReplace" message.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetReplaceString() const;
    CString GetFindString() const;
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACE m_fr;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    // Controls to the record, then the owner is told (Flags |= dwRequest).
    void Notify(DWORD dwRequest);
    void UpdateFindButtons();

    BOOL m_bFindDialogOnly = TRUE;
    wchar_t m_szFindWhat[128] = {};
    wchar_t m_szReplaceWith[128] = {};
};
