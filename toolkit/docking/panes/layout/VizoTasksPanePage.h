// One page of a tasks pane: a name; the groups name their page.
#pragma once

#include "AfxWin.h"

class CVizoTasksPane;

class CVizoTasksPanePage : public CObject {
public:
    CVizoTasksPanePage(LPCTSTR lpszName, CVizoTasksPane* pPane) : m_strName(lpszName), m_pPane(pPane) {}
    CString m_strName;
    CVizoTasksPane* m_pPane = nullptr;
};
