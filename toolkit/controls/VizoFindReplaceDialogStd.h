// The platform's Find/Replace dialog behind the toolkit's find-dialog
// interface: every query reads the dialog's FINDREPLACE record. The owner
// is sent DOVO_CLOSEFINDREPLACEDLG when the dialog window is gone.
#pragma once

#include "VizoBaseFindDlg.h"

#include "FindReplaceDialog.h"

class CVizoFindReplaceDialogStd : public CFindReplaceDialog, public CVizoBaseFindDlg {
    DECLARE_DYNAMIC(CVizoFindReplaceDialogStd)
public:
    CVizoFindReplaceDialogStd() = default;

    HWND GetSafeHwnd() const override { return m_hWnd; }
    void Close() override;
    void SetFocus() override;
    void DestroyDialog() override;
    BOOL Create(BOOL bFindOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr, DWORD dwFlags = FR_DOWN,
                CWnd* pParentWnd = nullptr) override;
    BOOL IsTerminating() const override { return CFindReplaceDialog::IsTerminating(); }
    CString GetReplaceString() const override { return CFindReplaceDialog::GetReplaceString(); }
    CString GetFindString() const override { return CFindReplaceDialog::GetFindString(); }
    DWORD GetNotifyFlags() const override { return m_fr.Flags; }
    BOOL SearchDown() const override { return CFindReplaceDialog::SearchDown(); }
    BOOL FindNext() const override { return CFindReplaceDialog::FindNext(); }
    BOOL MatchCase() const override { return CFindReplaceDialog::MatchCase(); }
    BOOL MatchWholeWord() const override { return CFindReplaceDialog::MatchWholeWord(); }
    BOOL ReplaceCurrent() const override { return CFindReplaceDialog::ReplaceCurrent(); }
    BOOL ReplaceAll() const override { return CFindReplaceDialog::ReplaceAll(); }

protected:
    void PostNcDestroy() override;

    // A handle, not a window object: the owner may be gone by then.
    HWND m_hNotifyOnDestroy = nullptr;
};
