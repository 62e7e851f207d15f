// Texts and resources the ribbon customisation uses: names of new tabs and
// groups, the suffix of customised names, the key-tip prefixes of custom
// tabs and groups and the custom image resources.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoRibbonCustomizationLabels {
public:
    void CopyFrom(const CVizoRibbonCustomizationLabels& src) { *this = src; }

    CString m_strNewTab = L"New Tab";
    CString m_strNewGroup = L"New Group";
    CString m_strCustomSuffix = L" (Custom)";
    CString m_strTabKeyPrefix = L"Y";
    CString m_strGroupKeyPrefix = L"Z";
    CString m_strSmallImages; // resource name; empty: none
    CString m_strLargeImages;
    // Kept for the customisation pages.
    void* m_pPagesData = nullptr;
    CString m_strPagesText;
};
