// The record handed with "DOVO_ON_GET_TAB_TOOLTIP": the receiver fills the
// text. One record for the program, valid during the message.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoBaseTabWnd;

class CVizoTabToolTipInfo {
public:
    CString m_strText;
    CVizoBaseTabWnd* m_pTabWnd = nullptr;
    int m_nTabIndex = -1;
};
