// The clipboard part of grid_bench alone, at any size, for profiling:
//   grid_clipboard_bench [rows] [selected rows] [runs]
// fills a grid shaped like grid_bench's (six text columns) and runs the
// copy, paste and HTML export figures of GridClipboardBench.cpp.
#include "GridClipboardBench.h"
#include "VizoGridCtrl.h"
#include "VizoToolkitStartUp.h"

#include "LumbrResources_toolkit.h"
#include "WinControls.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string LoadAverage()
{
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}

void Fill(CVizoGridCtrl& grid, int nRows)
{
    wchar_t buf[64];
    for (int i = 0; i < nRows; ++i) {
        CVizoGridRow* pRow = grid.CreateRowWithItems(6);
        swprintf(buf, 64, L"user%07d@example%d.com", i, i % 97);
        pRow->GetItem(0)->SetValue(COleVariant(buf), FALSE);
        swprintf(buf, 64, L"User %d", i);
        pRow->GetItem(1)->SetValue(COleVariant(buf), FALSE);
        swprintf(buf, 64, L"example%d.com", i % 97);
        pRow->GetItem(2)->SetValue(COleVariant(buf), FALSE);
        pRow->GetItem(3)->SetValue(COleVariant(L"valid"), FALSE);
        pRow->GetItem(4)->SetValue(COleVariant(L"2026-12-13"), FALSE);
        pRow->GetItem(5)->SetValue(COleVariant(static_cast<long>((static_cast<long long>(i) * 7919) % nRows)), FALSE);
        pRow->SetData(static_cast<DWORD_PTR>(i) + 1);
        grid.AddRow(pRow, TRUE);
    }
}

const wchar_t* const kColumns[] = {L"Email", L"Name", L"Domain", L"Status", L"Added", L"Id"};

} // namespace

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
    for (int c = 0; c < 6; ++c)
        grid.InsertColumn(c, kColumns[c], c == 0 ? 400 : 200);
    Fill(grid, nRows);
    PlatformPumpMessages();
    RunClipboardBench(grid, CWnd::FromHandle(hParent), nSelected, runs);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    grid.DestroyWindow();
    ::DestroyWindow(hParent);
    return 0;
}
