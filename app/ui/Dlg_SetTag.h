// Asks for the tag stored with addresses: before the sorter saves a session
// and before the browser tags the selected rows. Proposes today's date.
#pragma once

#include "VizoButton.h"
#include "VizoDialogEx.h"
#include "VizoEdit.h"

#include <string>

class CDlg_SetTag : public CVizoDialogEx {
public:
    enum { IDD = 334 };
    explicit CDlg_SetTag(CWnd* pParent = nullptr);

    // Read by the caller after the dialog has run; the modal result is not used.
    CString m_strTag;
    BYTE m_bAccepted = 0;

    // Today as "%Y%m%d" in local time.
    static CString TodayTag();
    // Runs the dialog modally: true with the confirmed tag, false when the
    // user cancelled. What the grids and the sorter ask through PromptForTag.
    static bool Prompt(CWnd* pParent, std::wstring& tag);
    // Makes Prompt the application's tag prompt.
    static void InstallPrompt();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CVizoButton m_btnOK;
    CVizoButton m_btnCancel;
    CVizoEdit m_editTag;
};
