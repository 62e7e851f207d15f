// Elements of a fixed size for the group, quick access toolbar and
// category tests.
#pragma once

#include "VizoBaseRibbonElement.h"

class CFixedSizeElement : public CVizoBaseRibbonElement {
public:
    explicit CFixedSizeElement(int cx = 20, int cy = 16, UINT nID = 0, BOOL bSeparator = FALSE)
        : m_size(cx, cy), m_bSeparator(bSeparator)
    {
        m_nID = nID;
    }
    CSize GetRegularSize(CDC*) override { return m_size; }
    CSize GetSize(CDC*) override { return m_size; }
    BOOL IsSeparator() const override { return m_bSeparator; }
    // Like buttons, centred in the group's row unless asked to fill it.
    BOOL FillsGroupHeight() const override { return m_bFillsHeight; }
    CVizoBaseRibbonElement* CreateQuickAccessCopy() override
    {
        auto* pCopy = new CFixedSizeElement(m_size.cx, m_size.cy, m_nID, m_bSeparator);
        pCopy->m_pOriginal = this;
        pCopy->m_bQuickAccessMode = TRUE;
        return pCopy;
    }

    CSize m_size;
    BOOL m_bSeparator;
    BOOL m_bFillsHeight = FALSE;
};
