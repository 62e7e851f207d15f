// The customisation record of one element of a custom panel.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoRibbonCustomElement {
public:
    CVizoRibbonCustomElement() = default;
    CVizoRibbonCustomElement(int nID, LPCTSTR lpszName, int nImage)
        : m_nID(nID), m_strName(lpszName != nullptr ? lpszName : L""), m_nImage(nImage)
    {
    }

    int m_nID = 0;
    CString m_strName;
    int m_nImage = -1;
};
