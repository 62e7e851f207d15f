// CFileDialog: the open and save dialog, built in code (no system dialog
// exists here). A folder line with the folder's ancestors, an Up button, the
// current folder's folders and files (folders first, sorted; hidden names
// only with OFN_FORCESHOWHIDDEN), a file-name field, a file-type list made
// from the filter, OK and Cancel. Typed names may be relative or absolute
// POSIX paths; a typed folder opens that folder and a typed wildcard filters
// the list; "~" at the start of a typed path is the home folder. Files show
// their size and date; a column of places (home, documents, desktop, the
// root) leads to the usual folders unless FlagsEx has OFN_EX_NOPLACESBAR.
// The result goes to m_ofn (the caller may point lpstrFile at a larger buffer
// for multiple selection). The folder browser is the same dialog in folder
// mode (FolderBrowser.h).
#pragma once

#include "CommDlg.h"
#include "Dialog.h"

#include <string>
#include <vector>

// The dialog's controls.
#define AFX_IDC_FILE_FOLDER 0x0471 // the folder line (drop-down list of the ancestors)
#define AFX_IDC_FILE_UP 0x04A0
#define AFX_IDC_FILE_LIST 0x0460
#define AFX_IDC_FILE_NAME 0x0480
#define AFX_IDC_FILE_TYPE 0x0470
#define AFX_IDC_FILE_FOLDER_LABEL 0x0443
#define AFX_IDC_FILE_NAME_LABEL 0x0442
#define AFX_IDC_FILE_TYPE_LABEL 0x0441
#define AFX_IDC_FILE_READONLY 0x0410 // "Open as read-only", unless OFN_HIDEREADONLY
#define AFX_IDC_FILE_PLACE_HOME 0x04A4 // the places, in this order
#define AFX_IDC_FILE_PLACE_DOCUMENTS 0x04A5
#define AFX_IDC_FILE_PLACE_DESKTOP 0x04A6
#define AFX_IDC_FILE_PLACE_ROOT 0x04A7
#define AFX_IDC_FILE_NEWFOLDER 0x04A8 // folder mode: "Make New Folder"
#define AFX_IDC_FILE_HEADER 0x04A9      // the list's column headings
#define AFX_IDC_FILE_INSTRUCTION 0x04AA // folder mode: the caller's words above the list

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    ~CFileDialog() override;

    // IDOK with the result in m_ofn, IDCANCEL when cancelled or when the
    // result does not fit the file buffer (CommDlgExtendedError tells).
    INT_PTR DoModal() override;

    // The result (while the dialog runs: the current folder and name field).
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const; // without the '.'
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // Multiple selection: every chosen path in turn.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    void SetDefExt(LPCTSTR lpszDefExt);
    OPENFILENAMEW& GetOFN() { return m_ofn; }
    const OPENFILENAMEW& GetOFN() const { return m_ofn; }

    OPENFILENAMEW m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Last word on a name the dialog accepted: TRUE refuses it (the dialog stays).
    virtual BOOL OnFileNameOK() { return FALSE; }
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}

    afx_msg void OnUp();
    afx_msg void OnPlace(UINT nID);
    afx_msg void OnNewFolder();
    afx_msg void OnListSelChange();
    afx_msg void OnListDblClk();
    afx_msg void OnFolderSelChange();
    afx_msg void OnTypeSelChange();
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

protected:
    enum class Report { Quiet, Message };
    // Folder mode: only folders are listed, the name field is a path field
    // and the result is a folder. Set by the folder browser before DoModal.
    bool m_bFolderMode = false;
    bool m_bPathField = true;      // folder mode: the path field is shown
    bool m_bNewFolderButton = true; // folder mode: "Make New Folder" is offered
    std::wstring m_strFolderResult; // folder mode: the folder chosen
    // Folder mode: the browser never goes above this folder (empty: "/").
    std::wstring m_strRootFolder;
    // Folder mode: the caller's instruction, shown above the list (none when empty).
    std::wstring m_strInstruction;
    // Within the root (every folder without one).
    bool IsWithinRoot(const std::wstring& strFolder) const;
    // Folder mode: the chosen folder is about to be the result; FALSE keeps the dialog.
    virtual BOOL OnFolderOK(const std::wstring&) { return TRUE; }
    // Shows a folder (a message when it cannot be read); the folder shown.
    bool ShowFolder(const std::wstring& strFolder) { return Navigate(strFolder, Report::Message); }
    const std::wstring& ShownFolder() const { return m_strFolder; }

private:
    struct Entry {
        std::wstring strName;
        std::wstring strShown; // control characters made visible
        std::string strNative; // the name's bytes on disk
        bool bFolder = false;
        bool bStated = false; // size and date are read when the row is first drawn
        ULONGLONG nSize = 0;
        FILETIME ftWrite{};
    };
    void StatEntry(Entry& entry) const;
    // Reads a folder into the list; on failure reports it and changes nothing.
    bool Navigate(const std::wstring& strFolder, Report report);
    void FillList();
    void FillFolderLine();
    std::vector<std::wstring> CurrentPatterns() const;
    std::wstring DefaultExtension() const;
    // The name field's text, or the chosen list entry, acted on: a folder
    // opens, a wildcard filters, names are checked and end the dialog.
    void Accept(const std::wstring& strTyped);
    void AcceptFile(std::wstring strPath);
    bool CheckAndComplete(std::wstring& strPath);
    bool StoreResult(const std::wstring& strFolder, const std::vector<std::wstring>& names);
    void AcceptFolder(const std::wstring& strTyped);
    // A path the dialog cannot hand on as it stands gets a message: FALSE then.
    bool CheckPathUsable(const std::wstring& strPath);
    std::wstring RealName(const std::wstring& strShown) const;
    int Ask(const std::wstring& strText, UINT nType);
    std::wstring Caption() const;

    std::wstring m_strFilter;      // "\0"-separated, as m_ofn points at
    std::wstring m_strDefExt;      // what m_ofn.lpstrDefExt points at
    std::wstring m_strFileName;    // the default file buffer
    std::wstring m_strFileTitle;   // the default title buffer
    std::wstring m_strFolder;      // the folder shown
    std::string m_strFolderNative; // the same, as the file system names it
    std::wstring m_strTypedFilter; // a typed wildcard, until the type changes
    std::wstring m_strMadeFolder;  // folder mode: the folder "Make New Folder" made, until renamed or left
    std::vector<Entry> m_entries;
    std::vector<std::pair<std::wstring, std::wstring>> m_filters; // description, patterns
    bool m_bResultReady = false; // m_ofn holds this run's result
    void ShowUpTip(bool bShow);
    // One tip window for Up and for names the list cuts: text, screen position.
    void ShowTip(const std::wstring& strText, POINT ptAt);
    // The full name of the row under a list point when the row cuts it.
    bool CutNameAt(POINT ptList, std::wstring& strName, RECT& rcName) const;
    void PlaceHeader();
    void SelectListEntry(const std::wstring& strName);
    HBITMAP m_hbmUp = nullptr; // Up's picture, drawn by the dialog
    HWND m_hWndTip = nullptr;  // Up's tip, or a cut name's
    bool m_bNameTip = false;   // the tip shows a name, not Up's words
};
