// A dialog control that shows the selected item of an embedded gallery,
// image and text, like a combo box, and opens the gallery's popup (a list
// of image-and-text rows) under itself when clicked. Choosing an item
// sends WM_COMMAND with the control's id to its parent.
#pragma once

#include "VizoMenuButton.h"
#include "VizoRibbonPaletteButton.h"

#include "String.h"

class CVizoRibbonComboGalleryCtrl : public CVizoMenuButton {
    DECLARE_DYNAMIC(CVizoRibbonComboGalleryCtrl)

public:
    CVizoRibbonComboGalleryCtrl();
    ~CVizoRibbonComboGalleryCtrl() override;

    // Clears the gallery; with a strip, its images of width cxIcon.
    void SetImages(UINT uiImagesResID, int cxIcon);
    // "label\ndescription": answers the new item's index.
    int AddItem(const CString& strText, int nImageIndex = -1);
    void AddSubItem(UINT nID, LPCTSTR lpszText, BOOL bOnTop = FALSE);
    void RemoveAll();
    // Answers the previously selected item.
    int SelectItem(int nIndex);
    int GetSelectedItem() const { return m_wndGallery.GetSelectedItem(); }
    int GetCount() const { return m_wndGallery.GetCount(); }
    BOOL HasDescriptions() const { return m_bHasDescriptions; }
    CVizoRibbonPaletteButton& GetGallery() { return m_wndGallery; }

    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    BOOL OnShowMenu() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoRibbonPaletteButton m_wndGallery;
    BOOL m_bHasDescriptions = FALSE;
};
