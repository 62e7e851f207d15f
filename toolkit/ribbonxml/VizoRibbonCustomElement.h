// The customisation record of one element of a custom panel.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoBaseRibbonElement;
class CVizoRibbonBar;

class CVizoRibbonCustomElement {
public:
    CVizoRibbonCustomElement() = default;
    CVizoRibbonCustomElement(int nID, LPCTSTR lpszName, int nImage)
        : m_nID(nID), m_strName(lpszName != nullptr ? lpszName : L""), m_nImage(nImage)
    {
    }

    // The record of a live command: its id and text without "&".
    explicit CVizoRibbonCustomElement(const CVizoBaseRibbonElement* pElement);

    // The element factory: a custom copy of the bar's own (non-custom)
    // element with this command, renamed by the record; null when the bar
    // carries none.
    CVizoBaseRibbonElement* CreateElement(CVizoRibbonBar* pBar) const;

    int m_nID = 0;
    CString m_strName;
    int m_nImage = -1;
};
