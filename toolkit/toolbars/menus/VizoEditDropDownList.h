// The suggestion list an edit opens under itself while the user types.
#pragma once

#include "VizoDropDownList.h"

#include "Collections.h"

class CVizoEdit;

class CVizoEditDropDownList : public CVizoDropDownList {
    DECLARE_DYNAMIC(CVizoEditDropDownList)
public:
    explicit CVizoEditDropDownList(CVizoEdit* pEdit);
    ~CVizoEditDropDownList() override;

    // The chosen item's text goes into the edit without asking for new
    // suggestions, and the caret goes to its end.
    void OnChooseItem(UINT uiCmdID) override;
    CFont* GetMenuFont() override;
    // The list holds exactly these strings, in this order.
    BOOL HasSameStrings(const CStringList& lstStrings);
    // The index-th row's button (separators skipped); null for none.
    CVizoToolbarButton* GetItemButton(int nIndex) const;
    // The index-th row's text; the string stays as it is without one.
    void GetText(int nIndex, CString& str) const;

protected:
    CVizoEdit* m_pEdit;
};
