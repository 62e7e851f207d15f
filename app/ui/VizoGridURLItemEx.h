// The sorter grid's "Export list to txt" link: its link text is the
// provider group's index, and a click writes that group to a file instead of
// opening anything.
#pragma once

#include "VizoGridItemKinds.h"

class CVizoGridURLItemEx : public CVizoGridURLItem {
    DECLARE_DYNAMIC(CVizoGridURLItemEx)
public:
    CVizoGridURLItemEx(LPCTSTR lpszText, LPCTSTR lpszLink);

    // Button up exports the group; every mouse message counts as handled,
    // so the base link never opens.
    BOOL OnClickValue(UINT nMessage, CPoint pt) override;

    // The group index the link names; -1 when it names none.
    int GetGroupIndex() const;
};
