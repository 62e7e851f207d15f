// A grid used as a tree of ribbon tabs, groups and commands for the
// customise-the-ribbon page. Bound to customisation data it shows the
// ribbon as the user's changes make it (names, order, hidden flags, user
// tabs and groups); without data it shows the ribbon as it is, or a flat
// list of commands. Each row's data is the object it stands for; caption
// rows, which separate each context's tabs, carry none.
#pragma once

#include "VizoGridCtrl.h"

#include "ToolTipCtrl.h"

#include <memory>

#include <vector>

class CVizoBaseRibbonElement;
class CVizoRibbonBar;
class CVizoRibbonCategory;
class CVizoRibbonCustomizationData;
class CVizoRibbonPanel;

class CVizoRibbonTreeCtrl : public CVizoGridCtrl {
public:
    CVizoRibbonTreeCtrl(CVizoRibbonCustomizationData* pData, CVizoRibbonBar* pBar, BOOL bAllTabs = FALSE,
                        int nDrawOption = 0);
    ~CVizoRibbonTreeCtrl() override;

    // nType 0: every tab, 1: ordinary tabs, 2: context tabs.
    void FillTabs(int nType, const CString& strMainCaption);
    void FillCommands(const std::vector<CVizoBaseRibbonElement*>& arElements);
    void AddCategoryRow(CVizoRibbonCategory* pCategory);

    UINT GetCategoryContextID(CVizoRibbonCategory* pCategory) const;
    // The context of the tab of the row's top-level row, or of the tab row
    // |nStep| tab rows before (negative) or after it; 0 for none.
    UINT GetRowContextID(CVizoGridRow* pRow, int nStep = 0) const;
    CVizoGridRow* FindCommandRow(CVizoRibbonPanel* pPanel, UINT uiID) const;
    CVizoGridRow* FindObjectRow(const void* pObject) const;
    // Whether the current row cannot move up (down).
    BOOL IsFirstInOrder() const;
    BOOL IsLastInOrder() const;
    // The current row goes to the next (previous) row at its level.
    BOOL MoveSelection(BOOL bDown);
    void SelectObjectRow(CVizoGridRow* pRow);

    // What a row stands for (null when it is something else).
    CVizoRibbonCategory* RowCategory(const CVizoGridRow* pRow) const;
    CVizoRibbonPanel* RowPanel(const CVizoGridRow* pRow) const;
    CVizoBaseRibbonElement* RowElement(const CVizoGridRow* pRow) const;
    static BOOL IsCaptionRow(const CVizoGridRow* pRow);
    // The tab rows from the top, captions skipped.
    std::vector<CVizoGridRow*> GetTabRows() const;
    BOOL IsFlatMode() const { return m_bFlatMode; }
    // One tool a visible command row, ids from 2: where the command lives
    // (left tree) or its tooltip and description (right tree).
    void UpdateToolTips();
    void AdjustLayout() override;
    CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }

    CVizoRibbonBar* m_pRibbonBar;
    CVizoRibbonCustomizationData* m_pData;

protected:
    int GetExtraHierarchyOffset() const override;
    void OnFillLeftOffset(CDC* pDC, CRect rect, CVizoGridRow* pRow, BOOL bDrawLine = TRUE) override;
    // Command rows draw themselves (image and text); the rest the grid draws.
    BOOL OnDrawRow(CDC* pDC, CVizoGridRow* pRow) override;
    void RepositionRows() override;
    void ShiftRows(int dx, int dy) override;
    void InitControl() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A left release in a tab's check square flips it; TRUE when it did.
    BOOL ToggleCheckAt(CPoint point);
    BOOL ToggleCurrentCheck();
    CString CategoryRowName(CVizoRibbonCategory* pCategory) const;
    CString PanelRowName(CVizoRibbonPanel* pPanel) const;
    void AddPanelRows(CVizoGridRow* pTabRow, CVizoRibbonPanel* pPanel);
    BOOL IsShownCategory(CVizoRibbonCategory* pCategory) const;

    BOOL m_bFlatMode = FALSE;
    BOOL m_bAllTabs;
    BOOL m_bRebuilding = FALSE;
    int m_nDrawOption;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    int m_nTools = 0;
};
