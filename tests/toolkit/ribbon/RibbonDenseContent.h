// A dense ribbon for renders and the layout benchmark: six categories of
// eight panels, 60 elements a category (large, split, small and grouped
// buttons, check boxes) with the application's image strips, and twenty
// quick access commands. Window-free: it fills a bar that exists.
#pragma once

#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonPanel.h"

#include <string>
#include <vector>

namespace ribbon_dense {

constexpr int kCategories = 6;
constexpr int kPanels = 8;
constexpr UINT kStripSmall = 11072; // 11 images of 16x16
constexpr UINT kStripLarge = 11071; // 20 images of 32x32

// Element e of panel p of category c; group members count on from 10.
inline UINT CommandId(int c, int p, int e)
{
    return 10000u + static_cast<UINT>(c) * 1000u + static_cast<UINT>(p) * 20u + static_cast<UINT>(e);
}

inline CString Label(LPCTSTR lpszKind, int c, int p, int e)
{
    CString str;
    str.Format(L"%s %d.%d.%d", lpszKind, c + 1, p + 1, e + 1);
    return str;
}

// Panels 0-3 carry eight elements, 4-7 seven: 60 in all.
inline void FillPanel(CVizoRibbonPanel& panel, int c, int p)
{
    const int nImage = c * kPanels + p;
    auto* pLarge = new CVizoRibbonButton(CommandId(c, p, 0), Label(L"Large", c, p, 0), nImage % 11, nImage % 20);
    pLarge->m_bIsAlwaysLarge = TRUE;
    panel.Add(pLarge);

    auto* pSplit = new CVizoRibbonButton(CommandId(c, p, 1), Label(L"Split", c, p, 1), (nImage + 1) % 11,
                                         (nImage + 3) % 20);
    pSplit->AddSubItem(new CVizoRibbonButton(CommandId(c, p, 15), Label(L"Choice", c, p, 15), 2));
    pSplit->AddSubItem(new CVizoRibbonButton(CommandId(c, p, 16), Label(L"Choice", c, p, 16), 3));
    pSplit->SetDefaultCommand(TRUE);
    panel.Add(pSplit);

    const int nSmall = p < 4 ? 4 : 3;
    for (int e = 2; e < 2 + nSmall; ++e)
        panel.Add(new CVizoRibbonButton(CommandId(c, p, e), Label(L"Small", c, p, e), (nImage + e) % 11));

    auto* pGroup = new CVizoRibbonButtonsGroup;
    for (int e = 10; e < 13; ++e)
        pGroup->AddButton(new CVizoRibbonButton(CommandId(c, p, e), L"", (nImage + e) % 11));
    panel.Add(pGroup);

    panel.Add(new CVizoRibbonCheckBox(CommandId(c, p, 8), Label(L"Check", c, p, 8)));
}

// Categories, panels, elements and the twenty quick access commands.
inline void BuildDenseRibbon(CVizoRibbonBar& bar)
{
    for (int c = 0; c < kCategories; ++c) {
        CString strName;
        strName.Format(L"Page &%d", c + 1);
        CVizoRibbonCategory* pCategory =
            bar.AddCategory(strName, kStripSmall, kStripLarge, CSize(16, 16), CSize(32, 32));
        for (int p = 0; p < kPanels; ++p) {
            CString strPanel;
            strPanel.Format(L"Panel %d.%d", c + 1, p + 1);
            FillPanel(*pCategory->AddPanel(strPanel), c, p);
        }
    }
    CList<UINT, UINT> lstQat;
    for (int p = 0; p < 4; ++p)
        for (int e : {0, 2, 3, 4, 5})
            lstQat.AddTail(CommandId(0, p, e));
    bar.SetQuickAccessCommands(lstQat);
}

} // namespace ribbon_dense
