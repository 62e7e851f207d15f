// The file dialog's working part, a child dialog: the navigation bar with
// the address breadcrumb, the folder tree and list side by side, the name
// and type boxes. It keeps the caller's OPENFILENAMEW, the history and the
// OK rule (CVizoFilePaneCore) and answers the rule's questions about its
// windows.
#pragma once

#include "VizoComboBox.h"
#include "VizoCtrlPlaceHolderHelper.h"
#include "VizoDialog.h"
#include "VizoFileDialogExplorerToolBar.h"
#include "VizoFileDialogPlatformFileSystem.h"
#include "VizoFileDialogShellBreadcrumb.h"
#include "VizoFileDialogShellList.h"
#include "VizoFileDialogShellTree.h"
#include "VizoFileDialogSplitterWnd.h"
#include "VizoFilePaneCore.h"
#include "VizoFilePaneView.h"

#include "CommDlg.h"

#include <memory>
#include <vector>

class CVizoPopupMenu;

// What the caller may ask of the dialog beyond the record. 2 in the first
// four switches: the user's Explorer setting decides.
struct VIZOFileDialogOptions {
    int nRecentFiles = 0;
    int nHiddenFiles = 2;
    int nHiddenFolders = 2;
    int nThumbnails = 2;
    int nExpandToCurrentFolder = 2;
    CString strCaption;
    CString strOKText;
};

class CVizoFilePane : public CVizoDialog, public CVizoCtrlPlaceHolderHelper, public CVizoFilePaneView {
    DECLARE_DYNAMIC(CVizoFilePane)

public:
    static constexpr size_t kFileBufferChars = 260;

    CVizoFilePane(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                  CWnd* pParentWnd, const VIZOFileDialogOptions* pOptions);
    ~CVizoFilePane() override;

    // ---- own virtual operations, in slot order ----
    virtual BOOL OnFileDefaultAction(CVizoFileDialogShellList* pList, int iItem);
    virtual void OnSelectionChanged(CVizoFileDialogShellList* pList, int iItem, const CString& strPath, BOOL bFolder);

    // The record, as the dialog copies it in before creating the pane and
    // back after OK.
    OPENFILENAMEW& GetOFN() { return m_ofn; }
    void SetOFN(const OPENFILENAMEW& ofn);
    BOOL IsOpenDialog() const { return m_bOpen; }
    const VIZOFileDialogOptions& GetOptions() const { return m_options; }

    // The OK rule; TRUE: the record holds the result. A result that does
    // not fit the caller's buffer answers FALSE with IsBufferTooSmall set.
    BOOL ValidateAndStore();
    BOOL IsBufferTooSmall() const { return m_bBufferTooSmall; }
    // The full path of the last accepted result (the pane's file buffer).
    CString GetPathName() const { return CString(m_core->GetPathName().c_str()); }
    CString GetFileTitle() const { return CString(m_core->GetFileTitle().c_str()); }
    CString GetFileExt() const { return CString(m_core->GetFileExt().c_str()); }
    CString GetFileName() const { return CString(m_core->GetFileName().c_str()); }
    CString GetCurrentFolder() const { return CString(m_core->GetCurrentFolder().c_str()); }
    CVizoFilePaneCore& GetCore() { return *m_core; }

    // The tooltip of a navigation command: the folder it goes to.
    BOOL GetToolTipText(UINT nCommand, CString& strText);
    static CString GetFolderDisplayName(const CString& strPath, BOOL bParent = FALSE)
    {
        return CString(CVizoFilePaneCore::GetFolderDisplayName(strPath.GetString(), bParent != FALSE).c_str());
    }

    // The pane's keys (shortcuts); TRUE when the key was used.
    BOOL HandleKey(MSG* pMsg);

    // ---- commands ----
    void OnBack();
    void OnForward();
    void OnUp();
    void OnRefresh();
    void OnNewFolder();
    void OnChangeView();
    // 0 large icons, 1 details, 2 small icons, 3 list (the LVS_TYPEMASK bits).
    void SetView(int nView);
    void UpdateViewMenu(CVizoPopupMenu* pMenu);
    void UpdateCommandStates();

    CVizoFileDialogExplorerToolBar& GetToolBar() { return m_wndToolBar; }
    CVizoFileDialogShellBreadcrumb& GetBreadcrumb() { return m_wndBreadcrumb; }
    CVizoFileDialogShellList& GetList() { return m_wndList; }
    CVizoFileDialogShellTree& GetTree() { return m_wndTree; }
    CVizoFileDialogSplitterWnd& GetSplitter() { return m_wndSplitter; }
    CVizoComboBox& GetNameBox() { return m_wndName; }
    CVizoComboBox& GetTypeBox() { return m_wndType; }
    int GetSelectedFolder() const { return m_nSelectedFolder; }
    int GetViewStyleButtonIndex() const { return m_nViewStyleButton; }
    // The file system the rule asks; tests hand in their own.
    void SetFileSystem(CVizoFileDialogFileSystem* pFileSystem) { m_pFileSystem = pFileSystem; }

    // ---- CVizoCtrlPlaceHolderHelper ----
    CWnd* CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect) override;

    // ---- CVizoFilePaneView ----
    std::vector<Item> GetSelectedItems() const override;
    bool IsListAtDesktop() const override;
    bool SelectFolder(const std::wstring& strPath) override;
    void GoUp() override;
    bool HasTypedFilter() const override;
    void SetTypedFilter(const std::wstring& strPattern, bool bRefresh) override;
    void SetNameBoxText(const std::wstring& strText) override;
    int ShowMessage(UINT nStringId, const std::wstring& strPath, UINT nType) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    LRESULT OnChangeCurrentFolder();
    void OnListItemChanged(const NMLISTVIEW* pNM);
    void OnTypeSelected();
    void ResolveOptions();
    BOOL CreateToolBar(const CRect& rectBar);
    BOOL CreateViews(const CRect& rectSplitter);
    void SelectInitialFolder();
    void SetLayoutAnchors();
    void ReadNameBox();
    std::wstring GetItemFileName(int iItem) const;
    CRect GetChildRect(UINT nID) const;

    OPENFILENAMEW m_ofn{};
    BOOL m_bOpen;
    VIZOFileDialogOptions m_options;
    std::vector<wchar_t> m_fileBuffer;
    std::vector<wchar_t> m_titleBuffer;
    std::wstring m_strFilter; // the record's filter, doubly NUL-ended
    std::wstring m_strDefExt;
    std::unique_ptr<CVizoFilePaneCore> m_core;
    CVizoFileDialogPlatformFileSystem m_diskFileSystem;
    CVizoFileDialogFileSystem* m_pFileSystem = &m_diskFileSystem;

    CVizoFileDialogExplorerToolBar m_wndToolBar;
    CVizoFileDialogShellBreadcrumb m_wndBreadcrumb;
    CVizoFileDialogSplitterWnd m_wndSplitter;
    CVizoFileDialogShellTree m_wndTree;
    CVizoFileDialogShellList m_wndList;
    CVizoComboBox m_wndName;
    CVizoComboBox m_wndType;
    CWnd m_wndToolBarPlace;
    CWnd m_wndSplitterPlace;

    int m_nSelectedType = 0;
    int m_nSelectedFolder = -1;
    int m_nViewStyleButton = -1;
    int m_nSplitterWidth = -1;
    BOOL m_bInitialised = FALSE;
    BOOL m_bBufferTooSmall = FALSE;
};
