// A named list of command ids the customise pages offer first as a source
// of commands; 0 and -1 stand for no command.
#pragma once

#include "Afx.h"
#include "String.h"

#include <list>

class CVizoRibbonCustomGroup : public CObject {
    DECLARE_DYNAMIC(CVizoRibbonCustomGroup)
public:
    CVizoRibbonCustomGroup(LPCTSTR lpszName, const std::list<UINT>& lstIDs)
        : m_strName(lpszName != nullptr ? lpszName : L""), m_lstIDs(lstIDs)
    {
    }

    CString m_strName;
    std::list<UINT> m_lstIDs;
};
