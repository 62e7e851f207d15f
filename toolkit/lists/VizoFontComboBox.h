// A combo box of fonts: each item's data is its CVizoFontDesc, and the list
// draws each face in its own font (a TrueType mark before it).
#pragma once

#include "VizoComboBox.h"

#include "Font.h"
#include "Map.h"

class CVizoFontDesc;

class CVizoFontComboBox : public CVizoComboBox {
    DECLARE_DYNCREATE(CVizoFontComboBox)
public:
    CVizoFontComboBox();
    ~CVizoFontComboBox() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

    // The font a face is drawn in (made once per face); null for none.
    CFont* GetFaceFont(const CVizoFontDesc* pDesc);
    // The item's description, null for an item without one.
    const CVizoFontDesc* GetFontDesc(int nIndex) const;

protected:
    CMap<CString, LPCTSTR, CFont*, CFont*> m_mapFonts;
};
