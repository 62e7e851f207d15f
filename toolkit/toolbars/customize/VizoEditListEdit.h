// The toolkit edit that takes over an editable list's label editor while
// an item is edited: it keeps its size against the list and its browse
// button asks the list.
#pragma once

#include "VizoEdit.h"

class CVizoEditListBase;

class CVizoEditListEdit : public CVizoEdit {
    DECLARE_DYNAMIC(CVizoEditListEdit)
public:
    void SetOwnerList(CVizoEditListBase* pOwnerList, BOOL bInPlaceEdit = FALSE)
    {
        m_pOwnerList = pOwnerList;
        m_bInPlaceEdit = bInPlaceEdit;
    }
    BOOL IsInPlaceEdit() const { return m_bInPlaceEdit; }

protected:
    void OnBrowse() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bInPlaceEdit = FALSE;
    CVizoEditListBase* m_pOwnerList = nullptr;
};
