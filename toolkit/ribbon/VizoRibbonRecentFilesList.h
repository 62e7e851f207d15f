// The application menu's recent files: a caption label followed by one
// entry per file, pinned files first. The entries are rebuilt from the
// application's recent-file list and the workspace's pinned files whenever
// an empty list is laid out, so each opening of the menu is current.
#pragma once

#include "VizoRibbonButtonsGroup.h"

class CVizoRibbonRecentFilesList : public CVizoRibbonButtonsGroup {
    DECLARE_DYNCREATE(CVizoRibbonRecentFilesList)
public:
    CVizoRibbonRecentFilesList();
    explicit CVizoRibbonRecentFilesList(LPCTSTR lpszLabel, BOOL bShowPins = FALSE);
    ~CVizoRibbonRecentFilesList() override;

    // ---- overrides, in slot order ----
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnMenuKey(UINT nUpperChar) override;
    // Rebuilds the entries.
    virtual void FillList();

    BOOL IsShowPins() const { return m_bShowPins; }
    void SetShowPins(BOOL bSet = TRUE) { m_bShowPins = bSet; }

    // The entry's text: name and extension only; entries 1-9 get the
    // mnemonics 1-9, the tenth "1&0", later ones no number.
    static CString FormatRecentFileLabel(int nIndex, LPCTSTR lpszPath);

protected:
    BOOL m_bShowPins = FALSE;
};
