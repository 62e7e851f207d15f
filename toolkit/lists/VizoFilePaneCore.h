// The file pane's state and rules without its windows: the OK rule (the
// typed name resolved, checked and stored into the caller's record), the
// history, the name box text a selection gives, new-folder naming and the
// folder names in the tooltips. The pane (a dialog) owns one and answers
// its CVizoFilePaneView.
#pragma once

#include "CommDlg.h"
#include "VizoFileDialogFilters.h"
#include "VizoFileDialogHistory.h"
#include "VizoFilePaneView.h"

#include <string>
#include <vector>

class CVizoFileDialogFileSystem;

class CVizoFilePaneCore {
public:
    enum class OkResult {
        Stay,           // navigated, filtered or refused: the dialog stays open
        Accept,         // the record holds the result: IDOK
        BufferTooSmall, // the result does not fit the caller's buffer: IDCANCEL, FNERR_BUFFERTOOSMALL
    };

    // More selected items than this leave the name box empty.
    static constexpr size_t kMaxNamesInBox = 50;

    CVizoFilePaneCore(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, DWORD dwFlags, LPCWSTR lpszFilter);

    // The initial folder and name from the caller's file buffer, read
    // within nMaxFile (it need not be terminated), else the record's
    // initial folder, else strLastFolder, else strCurrentDir.
    void ReadInitialFolder(const OPENFILENAMEW& ofn, const std::wstring& strLastFolder,
                           const std::wstring& strCurrentDir);
    const std::wstring& GetInitialFolder() const { return m_strInitialFolder; }

    // The folder the views show (a path; "/" is added at its end).
    void SetCurrentFolder(const std::wstring& strFolder);
    const std::wstring& GetCurrentFolder() const { return m_strCurrentFolder; }

    // The name box: its text, and the name taken from the list's selection
    // (emptied when the user edits the box).
    void SetNameBoxText(const std::wstring& str) { m_strNameBox = str; }
    const std::wstring& GetNameBoxText() const { return m_strNameBox; }
    void SetNameText(const std::wstring& str) { m_strNameText = str; }
    const std::wstring& GetNameText() const { return m_strNameText; }

    CVizoFileDialogFilters& GetFilters() { return m_filters; }
    const CVizoFileDialogFilters& GetFilters() const { return m_filters; }
    int GetSelectedType() const { return m_nSelectedType; }
    void SetSelectedType(int nType) { m_nSelectedType = m_filters.IsValidIndex(nType) ? nType : -1; }

    CVizoFileDialogHistory& GetHistory() { return m_history; }
    // Without a shell manager there is no history and no shortcut resolving.
    void SetHasShellManager(bool b) { m_bShellManager = b; }

    // The OK rule from the typed name on (the list's own folder selection
    // and the tree's pending sync are the pane's before it).
    // The pane's command ids.
    enum : UINT {
        kCmdRefresh = 17385,
        kCmdUp = 17386,
        kCmdBack = 17387,
        kCmdForward = 17388,
        kCmdNewFolder = 17389,
        kCmdChangeView = 17390,
    };

    OkResult ValidateAndStore(CVizoFilePaneView& view, CVizoFileDialogFileSystem& fs, OPENFILENAMEW& ofn);

    // Results of the last accepted OK.
    const std::wstring& GetPathName() const { return m_strPathName; }
    const std::wstring& GetFileTitle() const { return m_strTitle; }
    const std::wstring& GetFileExt() const { return m_strExt; }
    const std::wstring& GetFileName() const { return m_strFileName; }
    const std::wstring& GetLastFolder() const { return m_strLastFolder; }

    // The name box for a selection: the files' names, one bare, two or more
    // each quoted and separated by a space; empty past kMaxNamesInBox.
    static std::wstring GetNameBoxTextFor(const std::vector<CVizoFilePaneView::Item>& selected);
    // "New folder", else "New folder (n)" for the first free n in 1..99;
    // empty when all are taken.
    static std::wstring GetNewFolderName(CVizoFileDialogFileSystem& fs, const std::wstring& strFolder);
    // A folder's name for the tooltips: the last component, or with
    // bParent the one before it.
    static std::wstring GetFolderDisplayName(const std::wstring& strPath, bool bParent);
    // Change view (F7): large icons, details, small icons in turn; list goes to details.
    static int GetNextView(int nView) { return (nView + 1) % 3; }
    // The folder name a navigation button's tooltip shows (Refresh: the
    // folder shown; Up: its parent; Back, Forward: the history's
    // neighbours). FALSE when the button shows none.
    bool GetToolTipFolderName(UINT nCommand, std::wstring& strName) const;

    // Lexical absolute path: strName against strFolder, "." and ".."
    // folded (never above "/"), "\" read as "/"; a trailing "/" kept.
    static std::wstring MakeFullPath(const std::wstring& strFolder, const std::wstring& strName);

private:
    OkResult StoreSelection(CVizoFilePaneView& view, CVizoFileDialogFileSystem& fs, OPENFILENAMEW& ofn,
                            const std::vector<CVizoFilePaneView::Item>& selected);
    OkResult StoreResult(OPENFILENAMEW& ofn, const std::wstring& strPath,
                         const std::vector<CVizoFilePaneView::Item>* pMulti);
    void OpenFolder(CVizoFilePaneView& view, const std::wstring& strPath);

    BOOL m_bOpen;
    DWORD m_dwFlags;
    bool m_bHasDefExt;
    std::wstring m_strDefExt;
    CVizoFileDialogFilters m_filters;
    int m_nSelectedType = -1;
    bool m_bShellManager = true;
    std::wstring m_strInitialFolder;
    std::wstring m_strCurrentFolder;
    std::wstring m_strNameBox;
    std::wstring m_strNameText;
    CVizoFileDialogHistory m_history;
    std::wstring m_strPathName, m_strTitle, m_strExt, m_strFileName, m_strLastFolder;
};
