// The clipboard part of grid_bench alone, at any size, for profiling:
//   grid_clipboard_bench [rows] [selected rows] [runs]
// fills a grid shaped like grid_bench's (six text columns) and runs the
// copy, paste and HTML export figures of GridClipboardBench.cpp.
#include "BenchGrid.h"
#include "GridClipboardBench.h"
#include "VizoGridCtrl.h"
#include "VizoToolkitStartUp.h"

#include "LumbrResources_toolkit.h"
#include "WinControls.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const int nRows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    const int nSelected = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls())
        return 1;
    VIZOToolkitStartUp();
    std::printf("load average before: %s\n", LoadAverage().c_str());
    HWND hParent = ::CreateWindowExW(0, L"Static", L"grid", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr,
                                     nullptr, nullptr);
    CVizoGridCtrl grid;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 1920, 1080), CWnd::FromHandle(hParent), 1))
        return 1;
    grid.EnableColumnHeader(TRUE, 9);
    grid.EnableRowHeader(TRUE, 8, 80);
    grid.SetWholeRowSel(TRUE);
    InsertBenchColumns(grid);
    FillBenchRows(grid, nRows);
    PlatformPumpMessages();
    RunClipboardBench(grid, CWnd::FromHandle(hParent), nSelected, runs);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    grid.DestroyWindow();
    ::DestroyWindow(hParent);
    return 0;
}
