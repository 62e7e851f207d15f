// The toolkit's open and save dialog, drawn by the visual manager: a frame
// with OK and Cancel round a CVizoFilePane, filled from and answering
// through an OPENFILENAMEW as the system's dialog does.
#pragma once

#include "VizoFilePane.h"

class CVizoFileDialogEx : public CVizoDialog {
    DECLARE_DYNAMIC(CVizoFileDialogEx)

public:
    CVizoFileDialogEx(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                      DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                      CWnd* pParentWnd = nullptr, DWORD dwUnused1 = 0, BOOL bUnused2 = TRUE,
                      const VIZOFileDialogOptions* pOptions = nullptr, UINT nIDTemplate = 0);
    ~CVizoFileDialogEx() override;

    // ---- own virtual operations, in slot order ----
    virtual UINT GetPanePlaceholderId() const { return IDC_PANE_PLACEHOLDER; }
    virtual void OnSelectionChanged(CVizoFileDialogShellList* /*pList*/, int /*iItem*/, const CString& /*strPath*/,
                                    BOOL /*bFolder*/)
    {
    }

    CString GetPathName() const { return m_wndPane.GetPathName(); }
    CString GetFileName() const { return m_wndPane.GetFileName(); }
    CString GetFileExt() const { return m_wndPane.GetFileExt(); }
    CString GetFileTitle() const { return m_wndPane.GetFileTitle(); }
    CVizoFilePane& GetPane() { return m_wndPane; }
    // TRUE when the result did not fit the caller's buffer (the dialog then
    // ended with IDCANCEL).
    BOOL IsBufferTooSmall() const { return m_bBufferTooSmall; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    OPENFILENAMEW m_ofn;
    BOOL m_bDefaultTemplate;

protected:
    static constexpr UINT IDC_PANE_PLACEHOLDER = 16970;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CVizoFilePane m_wndPane;
    BOOL m_bBufferTooSmall = FALSE;
};
