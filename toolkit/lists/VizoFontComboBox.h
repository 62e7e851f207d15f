// A combo box of the installed fonts: each item's data is a CVizoFontDesc
// the combo owns, drawn with an image of the font's technology before the
// name. On a toolbar the toolbar's font button fills it and the combo
// leaves the list alone.
#pragma once

#include "VizoComboBox.h"
#include "VizoToolBarImages.h"

#include "Font.h"
#include "Map.h"

class CVizoFontDesc;

class CVizoFontComboBox : public CVizoComboBox {
    DECLARE_DYNCREATE(CVizoFontComboBox)
public:
    CVizoFontComboBox();
    ~CVizoFontComboBox() override;

    // One item per font name of the types, character set and pitch; FALSE
    // (nothing done) on a toolbar.
    BOOL FillFonts(int nFontType = RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE,
                   BYTE nCharSet = DEFAULT_CHARSET, BYTE nPitchAndFamily = DEFAULT_PITCH);
    // Decides whether the combo sits on a toolbar and, if not, fills it.
    void Setup();
    // Off a toolbar: every item and its description go.
    void ClearFonts();
    BOOL IsInToolBar() const { return m_bToolBarMode; }

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override;
    CSize GetItemExtent(CDC* pDC, int nItem) override;
    void RecalcItemHeight() override;
    // On a toolbar: Tab to the next control, Escape to the frame, Up and
    // Down open the list.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The font a face is drawn in with the own-font option (made once per
    // face); null for none.
    CFont* GetFaceFont(const CVizoFontDesc* pDesc);
    // The item's description, null for an item without one.
    const CVizoFontDesc* GetFontDesc(int nIndex) const;
    const CVizoToolBarImages& GetTypeImages() const { return m_Images; }

    // Toolkit-wide: names drawn in their own font (off unless turned on).
    static BOOL m_bDrawUsingFont;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void LoadTypeImages();

    CVizoToolBarImages m_Images;
    BOOL m_bToolBarMode = FALSE;
    BOOL m_bInCreate = FALSE;
    CMap<CString, LPCTSTR, CFont*, CFont*> m_mapFonts;
};
