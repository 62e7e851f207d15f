// The font-size combo box of the ribbon: the standard point sizes as text,
// kept in numeric order (read in the C locale) when more are added.
#pragma once

#include "VizoRibbonComboBox.h"

class CVizoRibbonFontSizeComboBox : public CVizoRibbonComboBox {
    DECLARE_DYNCREATE(CVizoRibbonFontSizeComboBox)
public:
    CVizoRibbonFontSizeComboBox();
    CVizoRibbonFontSizeComboBox(UINT uiID, BOOL bHasEditBox = TRUE, int nWidth = -1);
    ~CVizoRibbonFontSizeComboBox() override;

    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    // Both texts as numbers; 0 when either is empty.
    int CompareItems(const CString& strItem1, const CString& strItem2) const override;

protected:
    BOOL HasCaseInsensitiveOrder() const override { return FALSE; }
    void AddStandardSizes();
};
