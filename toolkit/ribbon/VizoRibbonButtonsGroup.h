// A row of elements laid out side by side as one unit: a slot in a panel,
// the tab row's right-hand group, and the base of the quick access toolbar,
// the recent files list and the caption MDI tabs. Most element operations
// pass on to the sub-elements, which it owns.
#pragma once

#include "VizoBaseRibbonElement.h"
#include "VizoToolBarImages.h"

#include "Array.h"
#include "Rect.h"

#include <vector>

class CDC;
class CVizoGridCtrl;
class CVizoGridRow;
class CVizoRibbonCommandsListBox;
class CVizoRibbonCategory;
class CVizoRibbonPanelMenuBar;

// The sub-elements sit in one vector of raw pointers, and that vector's order is the index order
// which AddButton, GetButton, GetButtonIndex and RemoveButton share. A derived class can therefore
// rearrange its row by moving pointers inside m_arButtons, as the caption MDI tabs do, without
// creating or deleting an element. The normal, hot and disabled pictures are three separate image
// lists held by value, so they live exactly as long as the group.
class CVizoRibbonButtonsGroup : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonButtonsGroup)
public:
    CVizoRibbonButtonsGroup();
    ~CVizoRibbonButtonsGroup() override;

    // ---- element operations (in the element's slot order) ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    void SetPadding(const CSize& sizePadding) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void OnShow(BOOL bShow) override;
    CVizoBaseRibbonElement* HitTest(CPoint point) override;
    void SetParentRibbonBar(CVizoRibbonBar* pBar) override;
    // Looks at the vector only: a group whose elements all have empty rectangles still has
    // sub-items.
    BOOL HasSubItems() const override { return !m_arButtons.empty(); }
    BOOL IsCustomizableCommand() const override { return TRUE; }
    void SetVisibilityMask(DWORD dwMask, BOOL bRecurse = TRUE) override;
    void SetParentCategory(CVizoRibbonCategory* pCategory) override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void SetParentMenu(CVizoRibbonPanelMenuBar* pMenuBar) override;
    void SetOriginal(CVizoBaseRibbonElement* pOriginal) override;
    int AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep) override;
    CVizoGridRow* AddToGrid(CVizoGridCtrl* pGrid, CVizoGridRow* pParentRow) override;
    void OnDraw(CDC* pDC) override;
    void OnCalcTextSize(CDC* pDC) override;
    void ResetTextSize() override;
    void OnChangeFont() override;
    // Neither stretched nor stacked: the group answers FALSE here and to CanBeInColumn, so a
    // layout that asks gets one row of fixed kind.
    BOOL CanBeStretchedVertically() const override { return FALSE; }
    BOOL CanBeInColumn() const override { return FALSE; }
    CVizoBaseRibbonElement* Find(const CVizoBaseRibbonElement* pElement) override;
    CVizoBaseRibbonElement* FindByID(UINT uiCmdID) override;
    CVizoBaseRibbonElement* FindByIDNonCustom(UINT uiCmdID) override;
    CVizoBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
    CVizoBaseRibbonElement* FindByOriginal(CVizoBaseRibbonElement* pOriginal) override;
    void DestroyCtrl() override;
    void SetRibbonPopupMode(BOOL bSet = TRUE) override;
    CVizoBaseRibbonElement* GetPressed() override;
    CVizoBaseRibbonElement* GetDroppedDown() override;
    CVizoBaseRibbonElement* GetHighlighted() override;
    CVizoBaseRibbonElement* GetFocused() override;
    void AddToKeyList(CVizoRibbonKeyTipArray& arElems) override;
    void GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements) override;
    void GetVisibleElements(CVizoRibbonElementArray& arElements) override;
    void GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements) override;
    BOOL QueryElements(const CStringArray& arWords,
                               CVizoRibbonElementArray& arElements,
                               int nMaxResults, BOOL bDescription, BOOL bAll) override;
    void UpdateTooltips() override;
    void OnRTLChanged(BOOL bIsRTL) override;
    CVizoBaseRibbonElement* GetFirstTabStop() override;
    CVizoBaseRibbonElement* GetLastTabStop() override;
    void GetItemIDsList(CList<UINT, UINT>& lstItems) const override;
    void SetApplicationMenuMode(BOOL bSet = TRUE) override;
    BOOL AllowsPanelNoCollapse() const override;
    void OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL ReplaceByID(UINT uiCmdID, CVizoBaseRibbonElement* pElem) override;
    BOOL CanHaveSeparatorAfter() const override;
    void OnChangeVisualManager() override;
    void SetCustom() override;

    // ---- its own operations ----
    virtual void DrawElementImage(CDC* pDC, CPoint point, CVizoBaseRibbonElement* pElement, int nImageIndex);
    // The plain group's answer; the method is virtual so that a derived group can reply
    // differently.
    virtual BOOL IsQATMode() const { return FALSE; }
    virtual BOOL IsImageOnly() const { return TRUE; }

    // The group owns what it is given; RemoveButton and RemoveAll delete.
    void AddButton(CVizoBaseRibbonElement* pButton, int nIndex = -1);
    // The array is only read, but the elements it points to pass into the group's ownership, so
    // the caller must not delete them afterwards.
    void AddButtons(const CVizoRibbonElementArray& arButtons);
    // Deletes the element, so pointers to it held elsewhere must be dropped first;
    // CVizoRibbonCaptionMDITabs::RemoveTab shows the order. To move an element, erase and insert
    // its pointer in m_arButtons instead, which deletes nothing.
    BOOL RemoveButton(int nIndex);
    void RemoveAll();
    // Counts hidden elements too, and in a derived group also its fixed buttons: caption tabs with
    // three documents report 5.
    int GetCount() const { return static_cast<int>(m_arButtons.size()); }
    CVizoBaseRibbonElement* GetButton(int nIndex) const;
    // Callers test for a negative result before they use the index.
    int GetButtonIndex(const CVizoBaseRibbonElement* pButton) const;
    CSize GetImageSize() const;
    void SetImages(CVizoToolBarImages* pImages, CVizoToolBarImages* pHotImages, CVizoToolBarImages* pDisabledImages);
    // Only the normal list decides; a group given just hot or disabled pictures counts as having
    // none.
    BOOL HasImages() const { return m_Images.GetCount() > 0; }
    // Set by the bar on its tab-row group: drawn disabled in backstage mode.
    void SetTabRowGroup(BOOL bOn = TRUE) { m_bIsTabRowGroup = bOn; }
    BOOL IsTabRowGroup() const { return m_bIsTabRowGroup; }

    // Owned, in index order. Code that changes it directly must keep each pointer in it exactly
    // once.
    std::vector<CVizoBaseRibbonElement*> m_arButtons;
    CVizoToolBarImages m_Images;
    CVizoToolBarImages m_HotImages;
    CVizoToolBarImages m_DisabledImages;
    BOOL m_bAutoDestroyDisabledImages = FALSE;
    BOOL m_bIsTabRowGroup = FALSE;

protected:
    // Makes the gray disabled list when the options ask for it.
    void MakeGrayImagesIfNeeded();
};
