// The ribbon's font-size combo box.
#include "VizoRibbonFontSizeComboBox.h"

#include <string>

IMPLEMENT_DYNCREATE(CVizoRibbonFontSizeComboBox, CVizoRibbonComboBox)

CVizoRibbonFontSizeComboBox::CVizoRibbonFontSizeComboBox()
{
    // The order is set before AddStandardSizes runs, so it is already in force for the first
    // AddItem call.
    m_nSortOrder = 1;
    AddStandardSizes();
}

CVizoRibbonFontSizeComboBox::CVizoRibbonFontSizeComboBox(UINT uiID, BOOL bHasEditBox, int nWidth)
    : CVizoRibbonComboBox(uiID, bHasEditBox, nWidth)
{
    m_nSortOrder = 1;
    AddStandardSizes();
}

CVizoRibbonFontSizeComboBox::~CVizoRibbonFontSizeComboBox() = default;

// Adds the sizes in ascending order as decimal text, each with item data 0, after whatever the
// list already holds.
void CVizoRibbonFontSizeComboBox::AddStandardSizes()
{
    static const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    for (int n : kSizes)
        AddItem(std::to_wstring(n).c_str(), 0);
}

void CVizoRibbonFontSizeComboBox::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonComboBox::CopyFrom(src);
}

// Compares by value because text order would put "10" before "8"; as numbers 8 comes first.
int CVizoRibbonFontSizeComboBox::CompareItems(const CString& strItem1, const CString& strItem2) const
{
    return ribbon_combo::CompareAsNumbers(strItem1.GetStdString(), strItem2.GetStdString());
}
