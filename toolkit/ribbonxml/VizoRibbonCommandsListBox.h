// A list of ribbon commands for the quick access toolbar page and the
// keyboard dialog: each entry's data is its element, which lists and draws
// itself.
#pragma once

#include "VizoListBox.h"

#include <list>
#include <memory>

class CVizoBaseRibbonElement;
class CVizoRibbonBar;
class CVizoRibbonCategory;
class CVizoRibbonSeparator;

class CVizoRibbonCommandsListBox : public CVizoListBox {
public:
    CVizoRibbonCommandsListBox(CVizoRibbonBar* pBar, BOOL bIncludeSeparator = TRUE, int nDrawOption = 0,
                               BOOL bUniqueEntries = FALSE);
    ~CVizoRibbonCommandsListBox() override;

    // FALSE when the command's id (other than 0) is listed already.
    BOOL AddCommand(CVizoBaseRibbonElement* pCommand, BOOL bSelect = TRUE);
    void FillFromElements(const std::vector<CVizoBaseRibbonElement*>& arElements, BOOL bWithMenuItems,
                          BOOL bSkipSeparators = TRUE, BOOL bSkipDefaultGroupButtons = FALSE);
    void FillFromCategory(CVizoRibbonCategory* pCategory, BOOL bSkipDefaultGroupButtons = FALSE);
    // Id 0 stands for the separator entry; ids the bar does not know are left out.
    void FillFromIds(const std::list<UINT>& lstIds, BOOL bWithMenuItems, BOOL bSkipDefaultGroupButtons = FALSE);
    int FindCommand(UINT uiID) const; // -1: none
    CVizoBaseRibbonElement* GetCommand(int nIndex) const;
    CVizoBaseRibbonElement* GetSelectedCommand() const { return GetCommand(GetCurSel()); }
    CVizoRibbonSeparator* GetSeparator() const { return m_pSeparator.get(); }
    void UpdateToolTips();

    CVizoRibbonBar* m_pRibbonBar;
    int m_nTextOffset = 0; // the tallest command image plus 2, scaled
    int m_nDrawOption;
    BOOL m_bUniqueEntries;
    BOOL m_bPlainText = FALSE;
    BOOL m_bCustomizableOnly = FALSE;
    BOOL m_bValidIdsOnly = FALSE;

protected:
    int CalcItemHeight() override;
    void OnDrawItemContent(CDC* pDC, CRect rect, int nIndex) override;

    std::unique_ptr<CVizoRibbonSeparator> m_pSeparator;
};
