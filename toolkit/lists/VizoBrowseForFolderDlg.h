// The toolkit's folder picker: a shell tree, an optional path field and the
// folder browser's BIF_ flags and callback messages, so that a caller can
// use it as it would the system's.
#pragma once

#include "VizoDialog.h"
#include "VizoShellTree.h"

#include "FolderBrowser.h"

class CVizoBrowseForFolderDlg : public CVizoDialog {
    DECLARE_DYNAMIC(CVizoBrowseForFolderDlg)

public:
    CVizoBrowseForFolderDlg(CWnd* pParentWnd, LPCTSTR lplszInitialFolder = nullptr, LPCTSTR lpszTitle = nullptr,
                            UINT nFlags = 0, BFFCALLBACK pCallback = nullptr, LPARAM lParam = 0);

    const CString& GetFolder() const { return m_strFolder; }
    int GetImage() const { return m_iImage; }
    CVizoShellTree& GetTree() { return m_wndShellTree; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int Callback(UINT uMsg, LPARAM lParam) const
    {
        return m_pCallback != nullptr ? m_pCallback(GetSafeHwnd(), uMsg, lParam, m_lParam) : 0;
    }
    void SelectByMessage(WPARAM wParam, LPARAM lParam);

    CWnd& Item(UINT nID);
    CWnd m_wndMissing; // stands in for a control the template lacks: calls on it do nothing
    CVizoShellTree m_wndShellTree;
    CString m_strStatus;
    UINT m_nFlags = 0;
    CString m_strFolder;
    BFFCALLBACK m_pCallback = nullptr;
    LPARAM m_lParam = 0;
    CString m_strTitle;
    int m_iImage = -1;
};
