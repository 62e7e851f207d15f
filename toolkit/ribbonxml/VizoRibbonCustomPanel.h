// A custom panel record: a group the user made, or one of the ribbon's own
// groups referred to by key (ORIGINAL greater than 0). Owns its element
// records.
#pragma once

#include "VizoRibbonCustomElement.h"

#include <vector>

class CVizoRibbonBar;
class CVizoRibbonCategory;
class CVizoRibbonPanel;

class CVizoRibbonCustomPanel {
public:
    CVizoRibbonCustomPanel() = default;
    // The record of a live group at a position: its name, key, default
    // button, source group (a copy) and commands.
    CVizoRibbonCustomPanel(const CVizoRibbonPanel* pPanel, int nPosition);
    CVizoRibbonCustomPanel(const CVizoRibbonCustomPanel& src) { CopyFrom(src); }
    CVizoRibbonCustomPanel& operator=(const CVizoRibbonCustomPanel& src)
    {
        if (this != &src)
            CopyFrom(src);
        return *this;
    }
    virtual ~CVizoRibbonCustomPanel() { RemoveAll(); }

    void CopyFrom(const CVizoRibbonCustomPanel& src);
    void RemoveAll();
    CVizoRibbonCustomElement* FindElement(UINT uiID) const;
    // Deletes the first command record with the id.
    BOOL RemoveElement(UINT uiID);

    // A new panel of the category built from the record; its elements come
    // from the ribbon's own elements with the records' commands (records
    // whose command no element carries are skipped). Null without a bar or
    // a category.
    CVizoRibbonPanel* CreatePanel(CVizoRibbonBar* pBar, CVizoRibbonCategory* pCategory) const;
    // CreatePanel, appended to the category under the record's key when
    // no other panel of the bar has it.
    CVizoRibbonPanel* AddPanel(CVizoRibbonBar* pBar, CVizoRibbonCategory* pCategory) const;

    int m_nID = 0;
    int m_nKey = 0;
    int m_nOriginal = -1; // panel key of the group copied; -1: its own commands
    CString m_strName;
    int m_nIndex = -1;
    std::vector<CVizoRibbonCustomElement*> m_arElements; // owned; may hold nulls
};
