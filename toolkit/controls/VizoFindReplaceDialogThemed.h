// The modeless Find or Replace dialog in the toolkit's look. The owner is
// sent "commdlg_FindReplace" (0, 0) on every request and asks the dialog
// through CVizoBaseFindDlg what was asked for.
#pragma once

#include "VizoBaseFindDlg.h"
#include "VizoDialog.h"

class CVizoFindReplaceDialogThemed : public CVizoDialog, public CVizoBaseFindDlg {
    DECLARE_DYNAMIC(CVizoFindReplaceDialogThemed)
public:
    enum { IDD_FIND = 17335, IDD_REPLACE = 17334 };
    enum {
        IDC_FIND_TEXT = 17336,
        IDC_REPLACE_TEXT = 17337,
        IDC_WHOLE_WORD = 17338,
        IDC_MATCH_CASE = 17339,
        IDC_DIRECTION = 17340,
        IDC_UP = 17341,
        IDC_DOWN = 17342,
        IDC_REPLACE = 17343,
        IDC_REPLACE_ALL = 17344,
    };
    // Replace dialogs never offer a direction.
    static BOOL m_bNoDirectionInReplace;

    CVizoFindReplaceDialogThemed();
    ~CVizoFindReplaceDialogThemed() override;

    HWND GetSafeHwnd() const override { return m_hWnd; }
    void Close() override;
    void SetFocus() override;
    void DestroyDialog() override;
    BOOL Create(BOOL bFindOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr, DWORD dwFlags = 1,
                CWnd* pParentWnd = nullptr) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Controls to fields, then the owner hears of the request.
    LRESULT Notify(DWORD dwRequest);
    void ReadControls();
    void OnFindTextChanged();

    CWnd* m_pNotifyOnDestroy = nullptr;
    BOOL m_bLoading = FALSE;
};
