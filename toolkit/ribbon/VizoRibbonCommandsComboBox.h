// The ribbon's command-search box: an edit in the tab row whose every text
// change asks the ribbon for matching commands and shows copies of them in a
// popup (CVizoCommandsMenu) right under the box, the typing focus staying in
// the box. The application may add items of its own to the popup.
#pragma once

#include "VizoRibbonEdit.h"

#include <vector>

class CVizoRibbonBar;

// What DOVO_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS hands the ribbon's
// parent (lParam): the search text, and an empty array the application may
// fill with elements it allocates; the box takes them over.
struct CVizoRibbonCommandsMenuCustomItems {
    CString m_strSearch;
    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> m_arItems;
};

class CVizoRibbonCommandsComboBox : public CVizoRibbonEdit {
    DECLARE_DYNCREATE(CVizoRibbonCommandsComboBox)
public:
    // Run-time creation: everything empty.
    CVizoRibbonCommandsComboBox();
    // An edit with that id and width, no label, no image; the prompt when given.
    CVizoRibbonCommandsComboBox(UINT nID, LPCTSTR lpszPrompt, int nWidth);
    ~CVizoRibbonCommandsComboBox() override;

    // ---- overrides, in slot order ----
    // Enter goes to an open commands popup with a focused result.
    BOOL OnProcessKey(UINT nChar) override;
    // The box itself has no command: sends nothing.
    BOOL NotifyCommand(BOOL bWithDelay = FALSE) override;
    // The search; FALSE.
    BOOL OnEditChange() override;
    BOOL IsSearchCommandsMode() const override { return TRUE; }

    // TRUE when no popup is recorded, or a live one was sent WM_CLOSE;
    // FALSE for a recorded window that is gone. The handle is forgotten.
    BOOL ClosePopup();
    // Losing the focus closes the results.
    BOOL CloseSearchResults() override { return ClosePopup(); }
    // Deletes the result copies, empties both lists, closes the popup and
    // clears the dropped-down flag.
    void ClearResults();

    // The copies shown (owned), then the application's items.
    const std::vector<CVizoBaseRibbonElement*>& GetResults() const { return m_arResults; }
    // The ribbon's own elements the last search returned, in order.
    const std::vector<CVizoBaseRibbonElement*>& GetFound() const { return m_arFound; }
    HWND GetPopupHwnd() const { return m_hwndPopup; }
    // The popup is going away by itself: its copies go with it.
    void OnPopupDestroyed()
    {
        m_hwndPopup = nullptr;
        ClearResults();
    }

protected:
    // Runs the search for a text: the popup opens, stays or closes.
    void RunSearch(const CString& strText);

    std::vector<CVizoBaseRibbonElement*> m_arResults;
    std::vector<CVizoBaseRibbonElement*> m_arFound;
    HWND m_hwndPopup = nullptr;
};
