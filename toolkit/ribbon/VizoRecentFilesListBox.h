// The recent documents (or, in folders mode, the folders of the recent
// documents) of the backstage recent page: two-line items (name, folder)
// with the shell's icon, pinned entries first. Choosing an entry opens it
// and closes the backstage view.
#pragma once

#include "VizoListBox.h"

#include "String.h"

#include <vector>

class CVizoRecentFilesListBox : public CVizoListBox {
    DECLARE_DYNAMIC(CVizoRecentFilesListBox)
public:
    CVizoRecentFilesListBox();
    ~CVizoRecentFilesListBox() override;

    BOOL HasBackstageLook() const override { return TRUE; }
    // Pins or unpins the entry in the workspace and refills; without a
    // workspace only the mark flips.
    void OnClickPin(int nIndex) override;
    void OnChooseItem(int nIndex) override;
    BOOL OnReturnKey() override;
    void OnDrawItemContent(CDC* pDC, CRect rect, int nIndex) override;

    // Posts the command to the frame, then closes the backstage view.
    virtual void OnOpenRecentCommand(UINT nCmd);
    // The open-file dialog in that folder.
    virtual void OnOpenRecentFolder(LPCTSTR lpszFolder);
    virtual void OnOpenRecentFile(LPCTSTR lpszFile);

    void SetFoldersMode(BOOL bFoldersMode = TRUE);
    BOOL IsFoldersMode() const { return m_bFoldersMode; }
    // Reads the application's recent files and the workspace's pins.
    void Refresh(LPCTSTR lpszSelect = nullptr);
    void FillList(const std::vector<CString>& arRecent, const std::vector<CString>& arPinned, LPCTSTR lpszSelect);
    // The new item's index, or -1 when an item with that text is listed.
    int AddItem(LPCTSTR lpszPath, DWORD_PTR dwData, BOOL bPinned = FALSE);
    CString GetItemPath(int nIndex) const;
    // WM_CLOSE to the first backstage view among the parents; FALSE when none.
    BOOL CloseBackstageView();

    // The item's icon; null for none.
    HICON GetItemIcon(int nIndex) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DestroyIcons();
    CWnd* GetCommandFrame();

    std::vector<HICON> m_arIcons;
    BOOL m_bFoldersMode = FALSE;
};
