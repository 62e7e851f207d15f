// What an accessibility client is told about one element of a toolkit window
// or accessible object; filled by the describing code before each answer.
#pragma once

#include "Afx.h"
#include "WinTypes.h"

class CVizoAccessibilityData {
public:
    CString m_strAccName;
    CString m_strAccValue;
    int m_nValid = 0; // 1 once an element was described into the record
    CString m_strDescription;
    int m_nAccRole = 0;
    int m_nAccState = 0;
    CString m_strAccKeys;
    CString m_strAccHelp;
    CString m_strAccDefAction;
    RECT m_rectAccLocation{};

    BOOL IsValid() const { return m_nValid != 0; }
    void SetValid() { m_nValid = 1; }

    void Clear()
    {
        m_strAccName.Empty();
        m_strAccValue.Empty();
        m_nValid = 0;
        m_strDescription.Empty();
        m_nAccRole = 0;
        m_nAccState = 0;
        m_strAccKeys.Empty();
        m_strAccHelp.Empty();
        m_strAccDefAction.Empty();
        m_rectAccLocation = RECT{};
    }
};
