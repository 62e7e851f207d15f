// The application's browser grid as the render tests set it up: header
// click selects, row header with the marker, whole-row selection, no grid
// lines or alternate rows, the look's colours and a link column.
#pragma once

#include "VizoGlobalData.h"
#include "VizoGridCtrl.h"

#include <string>

// Takes the tests' own grid classes, which open the row-selection option.
template <class TGrid>
void FillBrowserShapedGrid(TGrid& grid, int nRows)
{
    const wchar_t* columns[] = {L"Email", L"Provider", L"MX host", L"Web"};
    const int widths[] = {220, 120, 160, 120};
    for (int i = 0; i < 4; ++i)
        grid.InsertColumn(i, columns[i], widths[i]);
    grid.EnableColumnHeader(TRUE, 9);
    grid.EnableRowHeader(TRUE, 8, 50);
    grid.SetWholeRowSel(TRUE);
    grid.SetRowSelOption(TRUE);
    grid.EnableGridLines(FALSE);
    grid.EnableAlternateRows(FALSE);
    grid.SetEmptyText(L" ");
    grid.SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    const wchar_t* providers[] = {L"Gmail", L"Outlook", L"Yahoo", L"GMX", L"Other"};
    for (int i = 0; i < nRows; ++i) {
        CVizoGridRow* pRow = grid.CreateRowWithItems(4);
        pRow->GetItem(0)->SetValue(COleVariant((L"user" + std::to_wstring(i) + L"@example.org").c_str()), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(providers[i % 5]), FALSE);
        pRow->GetItem(2)->SetValue(COleVariant((L"mx" + std::to_wstring(i % 3) + L".example.org").c_str()), FALSE);
        CVizoGridItem* pLink = pRow->GetItem(3);
        pLink->SetValue(COleVariant(L"example.org"), FALSE);
        pLink->SetUnderlined(TRUE);
        pLink->SetTextColor(VIZOGetGlobalData().m_clrHotLinkNormalText);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
}
