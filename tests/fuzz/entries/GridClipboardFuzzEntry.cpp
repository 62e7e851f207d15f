// The grid's private clipboard formats as another program may offer them:
// read in both modes; what reads must write back and read again to the same
// ranges, and a paste that validates must then succeed for real.
#include "../FuzzEntry.h"

#include "VizoGridCtrl.h"
#include "VizoGridSerializeManager.h"

#include "MemFile.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// No questions: a box would wait for a user.
class CFuzzGrid : public CVizoGridCtrl {
public:
    BOOL ConfirmClear() override { return TRUE; }
    BOOL ConfirmReplace() override { return TRUE; }
};

void Fill(CFuzzGrid& grid)
{
    for (int c = 0; c < 4; ++c)
        grid.InsertColumn(c, L"c", 50);
    for (int r = 0; r < 6; ++r) {
        CVizoGridRow* pRow = grid.CreateRowWithItems(4);
        for (int c = 0; c < 4; ++c)
            pRow->GetItem(c)->SetValue(COleVariant((std::to_wstring(r) + L"x" + std::to_wstring(c)).c_str()), FALSE);
        grid.AddRow(pRow, FALSE);
    }
}

BOOL Read(CVizoGridSerializeManager& m, std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return m.ReadFromFile(file);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    for (DWORD dwMode : {0x1u, 0x2u}) {
        CFuzzGrid grid;
        Fill(grid);
        if (dwMode == 0x1)
            grid.SetWholeRowSel(TRUE);
        CVizoGridSerializeManager m(&grid);
        m.SetClipboardFormatType(dwMode);
        std::vector<BYTE> bytes(data, data + size);
        if (bytes.empty())
            bytes.push_back(0);
        if (!Read(m, bytes))
            continue;

        CMemFile out;
        if (!m.WriteToFile(out))
            std::abort();
        std::vector<BYTE> again(static_cast<size_t>(out.GetLength()));
        out.SeekToBegin();
        out.Read(again.data(), static_cast<UINT>(again.size()));
        CVizoGridSerializeManager m2(&grid);
        m2.SetClipboardFormatType(dwMode);
        if (!Read(m2, again) || m2.GetRangeCount() != m.GetRangeCount())
            std::abort();

        const int nRows = grid.GetRowCount();
        if (m.CanPasteAt(1, 1, FALSE)) {
            if (!m.PasteAt(1, 1, FALSE))
                std::abort(); // validated, then refused for real
        } else if (grid.GetRowCount() != nRows) {
            std::abort(); // a refused validation changed the grid
        }
    }
    return 0;
}
