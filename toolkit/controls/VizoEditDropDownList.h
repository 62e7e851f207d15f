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
    void OnChooseItem(UINT nID) override;
    CFont* GetFont() override;
    // The list holds exactly these strings, in this order.
    BOOL HasSameItems(const CStringList& lstItems) const;

protected:
    CVizoEdit* m_pEdit;
};
