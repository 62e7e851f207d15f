// The Find dialog over a grid on a real display: `grid_find_demo [--display
// :N] [--themed]`. A frame holding a grid of 1,000 generated rows with the
// Find dialog open. Prints "ready" once the dialog is shown, then "found R C"
// for each search result (-1 -1 when nothing was found).
#include "DemoStart.h"
#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class CFindDemoFrame : public CFrameWnd {
public:
    CVizoGridCtrl m_grid;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (m_grid.GetSafeHwnd())
            m_grid.MoveWindow(0, 0, cx, cy);
    }
    afx_msg LRESULT OnFindResult(WPARAM, LPARAM lParam)
    {
        const auto* p = reinterpret_cast<VIZO_GRID_ITEM_NOTIFY*>(lParam);
        std::printf("found %d %d\n", p->nRow, p->nColumn);
        std::fflush(stdout);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFindDemoFrame, CFrameWnd)
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_GRID_FIND_RESULT, OnFindResult)
END_MESSAGE_MAP()

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    bool bThemed = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--themed") == 0)
            bThemed = true;
    }
    if (!griddemo::StartToolkit(display))
        return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CFindDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr grid find", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 900, 600)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    CVizoGridCtrl& grid = pFrame->m_grid;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pFrame, 1))
        return 1;
    griddemo::SetUpAddressColumns(grid, pFrame);
    for (int i = 0; i < 1000; ++i) {
        CVizoGridRow* pRow = griddemo::MakeAddressRow(grid, i, 3);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
    grid.EnableThemedFindDialog(bThemed);
    if (!grid.OpenFindReplaceDialog(TRUE))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return griddemo::RunMessageLoop(*pFrame);
}
