// The font-name combo box of the ribbon: the installed families of the
// accepted types, each item carrying its CVizoFontDesc (owned here, shared
// by copies); rows show a font-type glyph and, when the ribbon asks for it,
// the name in its own face.
#pragma once

#include "VizoRibbonComboBox.h"
#include "VizoToolBarImages.h"

#include "Collections.h"

class CVizoFontDesc;

class CVizoRibbonFontComboBox : public CVizoRibbonComboBox {
    DECLARE_DYNCREATE(CVizoRibbonFontComboBox)
public:
    // Empty until the list first drops down.
    CVizoRibbonFontComboBox();
    // Enumerates at once. nFontType: raster 1, device 2, TrueType 4.
    CVizoRibbonFontComboBox(UINT uiID, int nFontType = 0x7, BYTE nCharSet = 1, BYTE nPitchAndFamily = 0,
                            int nWidth = -1);
    ~CVizoRibbonFontComboBox() override;

    // ---- overrides, in slot order ----
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void DropDownList() override;
    void ClearData() override;
    BOOL OnDrawDropListItem(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, BOOL bHighlight) override;
    CSize OnGetDropListItemSize(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, CSize sizeDefault) override;

    // Enumerates unless the list is filled with these very settings.
    void BuildFonts(int nFontType = 0x7, BYTE nCharSet = 1, BYTE nPitchAndFamily = 0);
    void RebuildFonts();
    int GetFontType() const { return m_nFontType; }
    BYTE GetCharSet() const { return m_nCharSet; }
    BYTE GetPitchAndFamily() const { return m_nPitchAndFamily; }
    // The description of an item (-1: the selected one), or null.
    const CVizoFontDesc* GetFontDesc(int iIndex = -1) const;
    // Selects the family by name (and character set, when not default).
    BOOL SetFont(LPCTSTR lpszName, BYTE nCharSet = 1, BOOL bExact = FALSE);

    // Rows drawn in their own faces, and widened for it; set by the ribbon
    // description reader.
    static BOOL m_bDrawUsingFont;

    int m_nFontType = 0x7;
    BYTE m_nCharSet = 1;
    BYTE m_nPitchAndFamily = 0;
    CVizoToolBarImages m_imageTypes;

protected:
    // Fills the list with new descriptions, one per face name, in ascending
    // order of face name (the toolbar's font enumeration).
    virtual void EnumerateFonts(CObList& lstFonts);
    void FontInit();
    void LoadTypeImages();
};
