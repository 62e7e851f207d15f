// The edit window of an editable toolbar combo box button: it shows the
// text, keeps the button's hot state, paints the prompt and sends Enter to
// the bar as a command.
#pragma once

#include "VizoEdit.h"

class CVizoToolbarComboBoxButton;

class CVizoComboEdit : public CVizoEdit {
    DECLARE_DYNAMIC(CVizoComboEdit)
public:
    explicit CVizoComboEdit(CVizoToolbarComboBoxButton& combo);
    ~CVizoComboEdit() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CVizoToolbarComboBoxButton& GetOwnerButton() const { return m_combo; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The prompt of an empty, unfocused edit; FALSE: paint normally.
    BOOL PaintComboPrompt();

    CVizoToolbarComboBoxButton& m_combo;
    BOOL m_bTracked = FALSE;
};

// The context menu of a hosted edit: the first sub-menu of the menu
// resource at the point, for the edit's parent. FALSE when the resource or
// its sub-menu is missing (the edit's own menu then runs).
BOOL VIZOShowHostedEditMenu(CWnd* pEdit, UINT uiMenuResID, CPoint ptScreen);
