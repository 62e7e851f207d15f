// A custom category record: a tab the user made, with its groups. Owns its
// panel records.
#pragma once

#include "VizoRibbonCustomPanel.h"

class CVizoRibbonCustomCategory {
public:
    CVizoRibbonCustomCategory() = default;
    // The record of a live tab with a record of each of its groups.
    explicit CVizoRibbonCustomCategory(const CVizoRibbonCategory* pCategory);
    CVizoRibbonCustomCategory(const CVizoRibbonCustomCategory& src) { CopyFrom(src); }
    CVizoRibbonCustomCategory& operator=(const CVizoRibbonCustomCategory& src)
    {
        if (this != &src)
            CopyFrom(src);
        return *this;
    }
    virtual ~CVizoRibbonCustomCategory() { RemoveAll(); }

    void CopyFrom(const CVizoRibbonCustomCategory& src);
    void RemoveAll();
    CVizoRibbonCustomPanel* FindPanel(int nKey) const;

    // A new category built from the record (name and panels), not yet
    // added to the bar. Null without a bar.
    CVizoRibbonCategory* CreateCategory(CVizoRibbonBar* pBar) const;

    int m_nKey = 0;
    CString m_strName;
    int m_nContextID = 0;
    std::vector<CVizoRibbonCustomPanel*> m_arPanels; // owned; may hold nulls
    // Marks the customisation pages set while they are open; the bar reads
    // and clears them when the customisation is applied or cancelled.
    int m_nStateNew = 0;
    int m_nStateRemoved = 0;
};
