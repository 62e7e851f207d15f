// The clipboard at a million rows: 100,000 selected rows copied in all three
// formats (and each format alone), pasted in row mode into an empty grid and
// exported to HTML; the application's 101-row copy. Medians of a few runs.
#include "GridClipboardBench.h"

#include "VizoGridCtrl.h"
#include "VizoGridSerializeManager.h"

#include "MemFile.h"
#include "SharedFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Median and maximum of `runs` timings of f, in milliseconds; setup untimed.
std::pair<double, double> TimeMs(int runs, const std::function<void()>& setup, const std::function<void()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        const auto t0 = Clock::now();
        f();
        v.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

void SelectRows(CVizoGridCtrl& grid, int nFirst, int nCount)
{
    grid.SetCurSel(CVizoGridItemID(nFirst, 0), CVizoGridCtrl::SEL_BY_KEY | CVizoGridCtrl::SEL_NEW, FALSE);
    grid.SetCurSel(CVizoGridItemID(nFirst + nCount - 1, 0), CVizoGridCtrl::SEL_BY_KEY | CVizoGridCtrl::SEL_EXTEND, FALSE);
}

} // namespace

void RunClipboardBench(CVizoGridCtrl& grid, CWnd* pParent, int nSelected, int runs)
{
    const int nRows = grid.GetRowCount();
    const int nCount = std::min(nSelected, nRows);
    const int nFirst = (nRows - nCount) / 2;
    CVizoGridSerializeManager* pManager = grid.GetSerializeManager();
    if (!pManager) {
        std::printf("clipboard: no serialize manager\n");
        return;
    }
    pManager->SetClipboardFormatType(0x1); // whole rows: the application's grids
    SelectRows(grid, nFirst, nCount);

    bool bOk = true;
    auto all = TimeMs(runs, nullptr, [&] { bOk = grid.CopyToClipboard() && bOk; });
    CString text, html;
    auto tText = TimeMs(runs, [&] { text.Empty(); }, [&] { grid.ExportToText(text, grid.GetSelectionRanges().front(), 0x312); });
    auto tHtml = TimeMs(runs, [&] { html.Empty(); }, [&] { grid.ExportToHtml(html, grid.GetSelectionRanges().front(), 0x312); });
    CSharedFile file;
    auto tPrivate = TimeMs(runs, [&] { file.SetLength(0); }, [&] {
        bOk = pManager->PrepareDataFromSelection() && pManager->WriteToFile(file) && bOk;
        pManager->ClearData();
    });
    std::printf("copy %d rows, all three formats: median %.0f ms, max %.0f ms (target < 1000)%s\n", nCount, all.first, all.second,
                bOk ? "" : " FAILED");
    std::printf("  text %.0f ms (%d chars), HTML export %.0f ms (%d chars), private format %.0f ms (%.1f MB)\n", tText.first,
                text.GetLength(), tHtml.first, html.GetLength(), tPrivate.first, file.GetLength() / 1048576.0);

    // Paste the rows (on the clipboard from the copy above) into an empty grid.
    CVizoGridCtrl target;
    target.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), pParent, 2);
    for (int c = 0; c < grid.GetColumnCount(); ++c)
        target.InsertColumn(c, grid.GetColumnName(c), 100);
    target.SetWholeRowSel(TRUE);
    target.GetSerializeManager()->SetClipboardFormatType(0x1);
    auto tPaste = TimeMs(runs, [&] { target.RemoveAll(); }, [&] { bOk = target.Paste() && bOk; });
    target.AdjustLayout();
    std::printf("paste %d rows in row mode into an empty grid: median %.0f ms, max %.0f ms (target < 1000), %d rows%s\n", nCount,
                tPaste.first, tPaste.second, target.GetRowCount(), bOk && target.GetRowCount() == nCount ? "" : " FAILED");
    target.DestroyWindow();

    // The application's limit.
    SelectRows(grid, nFirst, 101);
    auto small = TimeMs(41, nullptr, [&] { bOk = grid.CopyToClipboard() && bOk; });
    std::printf("copy 101 rows, all three formats: median %.2f ms, max %.2f ms (target < 5)%s\n", small.first, small.second,
                bOk ? "" : " FAILED");
    pManager->SetClipboardFormatType(0x2);
}
