// The separator of a ribbon: vertical between elements of a panel or
// toolbar row, horizontal between items of a menu.
#pragma once

#include "VizoBaseRibbonElement.h"

class CVizoRibbonSeparator : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSeparator)
public:
    CVizoRibbonSeparator();
    // Explicit, because with the second argument defaulted a plain BOOL would otherwise convert
    // silently into a separator.
    explicit CVizoRibbonSeparator(BOOL bIsHorz, BOOL bSeparatorLine = TRUE);

    BOOL IsSeparator() const override { return TRUE; }
    BOOL IsTabStop() const override { return FALSE; }
    CSize GetRegularSize(CDC* pDC) override;
    void OnAddedAsSubItem(CVizoBaseRibbonElement* pParent) override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    int AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep) override;
    CVizoGridRow* AddToGrid(CVizoGridCtrl* pGrid, CVizoGridRow* pParentRow) override;
    // Lets a separator stand in the quick access toolbar, where OnDraw uses its own upright form.
    BOOL CanBeAddedToQuickAccessToolbar() const override { return TRUE; }

    BOOL IsHorizontal() const { return m_bIsHoriz; }

    // FALSE means a vertical line. Being added as a sub-item sets it to TRUE, whatever the
    // constructor was given.
    BOOL m_bIsHoriz = FALSE;
};
