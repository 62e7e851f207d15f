// Grid column layout read back from the registry. The first byte gives the
// grid's column count (low three bits, plus one) and whether it holds rows
// (bit 3); the rest are values of the grid's state key. The load must apply
// only valid, distinct columns, and what the grid then holds must survive a
// save and a load into a second grid unchanged.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "VizoGridCtrl.h"
#include "VizoWorkspace.h"

#include "WinApp.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const wchar_t kRoot[] = L"SOFTWARE\\FuzzMaker";
const wchar_t kKey[] = L"SOFTWARE\\FuzzMaker\\Lumbr\\ZUZWorkspace\\VIZOGrids\\VIZOGrid-3";
const wchar_t* const kNames[] = {L"Columns",
                                 L"ColumnWidth",
                                 L"ColumnOrder",
                                 L"ColumnSortingPriority",
                                 L"Groupping",
                                 L"SortColumns",
                                 L"LastFieldChooserPos",
                                 L"IsFieldChooserVisible",
                                 L"IsFieldChooserThemed"};

class CFuzzGrid : public CVizoGridCtrl {
public:
    const CRect& ChooserRect() const { return m_rectColumnChooser; }
    BOOL ChooserVisible() const { return m_bColumnChooserVisible; }
    BOOL ChooserThemed() const { return m_bColumnChooserThemed; }
};

struct Layout {
    std::vector<int> visible, widths, order, priority, groups;
    std::map<int, int> sort;
    CRect chooser;
    BOOL chooserVisible = FALSE, chooserThemed = FALSE;
    bool operator==(const Layout&) const = default;
};

Layout Snapshot(CFuzzGrid& grid)
{
    CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
    Layout l;
    for (int c = 0; c < cols.GetColumnCount(); ++c) {
        l.visible.push_back(cols.GetColumnVisible(c) ? 1 : 0);
        l.widths.push_back(cols.GetStoredWidth(c));
    }
    l.order = cols.GetDisplayOrder();
    l.priority = cols.SortPriority();
    l.groups = cols.GroupColumns();
    l.sort = cols.SortState();
    l.chooser = grid.ChooserRect();
    l.chooserVisible = grid.ChooserVisible();
    l.chooserThemed = grid.ChooserThemed();
    return l;
}

void CheckColumns(const std::vector<int>& columns, int nColumns)
{
    std::set<int> seen;
    for (int c : columns)
        FuzzCheck(c >= 0 && c < nColumns && seen.insert(c).second);
}

void MakeGrid(CFuzzGrid& grid, int nColumns, bool bRows)
{
    for (int c = 0; c < nColumns; ++c)
        grid.InsertColumn(c, (L"C" + std::to_wstring(c)).c_str(), 40 + 5 * c);
    if (!bRows)
        return;
    // A few rows with repeated keys, so that loaded sorting and grouping
    // have something to order and to group.
    for (int r = 0; r < 6; ++r) {
        CVizoGridRow* pRow = grid.CreateRow();
        for (int c = 0; c < nColumns; ++c)
            pRow->AddItem(new CVizoGridItem(COleVariant(static_cast<long>((r * (c + 2)) % 3))));
        grid.AddRow(pRow, FALSE);
    }
    grid.RepositionRows();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("gridstate"))
        return 0;
    const FuzzRegistryTreeScope registryTree(kRoot);
    FuzzForEachRegRecord(data, size, 1, [](const FUZZ_REG_RECORD& r) {
        FuzzPutRegValue(kKey, kNames[r.name % std::size(kNames)], r);
    });

    static CWinApp* pApp = [] {
        auto* app = new CWinApp;
        free(const_cast<LPTSTR>(app->m_pszAppName));
        app->m_pszAppName = wcsdup(L"Lumbr");
        app->SetRegistryKey(L"FuzzMaker");
        new CVizoWorkspace;
        return app;
    }();
    (void)pApp;

    const int nColumns = (data[0] & 7) + 1;
    const bool bRows = (data[0] & 8) != 0;
    CFuzzGrid grid;
    MakeGrid(grid, nColumns, bRows);
    const Layout before = Snapshot(grid);
    if (!grid.LoadState(nullptr, 3)) {
        // Nothing of a rejected state applies.
        FuzzCheck(Snapshot(grid) == before);
        return 0;
    }
    const Layout loaded = Snapshot(grid);
    CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
    CheckColumns(loaded.order, nColumns);
    for (int c : loaded.order)
        FuzzCheck(cols.GetColumnVisible(c));
    CheckColumns(loaded.priority, nColumns);
    CheckColumns(loaded.groups, nColumns);
    for (const auto& [c, nDir] : loaded.sort)
        FuzzCheck(c >= 0 && c < nColumns && (nDir == 1 || nDir == -1));
    for (int w : loaded.widths)
        FuzzCheck(w >= 0 && w <= 0x7FFF);
    if (bRows) {
        int n = 0;
        while (grid.GetRow(n) != nullptr)
            ++n;
        FuzzCheck(n >= 6);
    }

    FuzzCheck(grid.SaveState(nullptr, 3) != FALSE);
    CFuzzGrid second;
    MakeGrid(second, nColumns, bRows);
    FuzzCheck(second.LoadState(nullptr, 3) != FALSE);
    FuzzCheck(Snapshot(second) == loaded);
    return 0;
}
