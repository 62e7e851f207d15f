// Two grids in one frame on a real display, for dragging cells from the
// left one to the right one with a real pointer:
// `grid_dragdrop_demo --display :N`. The left grid holds generated address
// rows with cells (1, Email)-(2, Provider) selected; the right one the same
// columns, empty. The demo prints "ready", then for each grid the screen
// point of its first cell's top-left and the cell size
// ("left X Y W H", "right X Y W H"); after every drag it prints "drag N"
// with the effect's outcome and one "left ..." and "right ..." line with
// every cell (tab between cells, '|' between rows). It ends when its frame
// is closed.
#include "DemoStart.h"
#include "VizoGridCtrl.h"

#include "AfxWin.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kRows = 12, kColumns = 3;

class CDemoGrid : public CVizoGridCtrl {
public:
    const char* m_pszName = "";
    CDemoGrid* m_pOther = nullptr;
    // A box would wait for a user nobody is: answer and say so.
    BOOL ConfirmReplace() override
    {
        std::printf("asked replace\n");
        std::fflush(stdout);
        return TRUE;
    }
    BOOL DoDragDrop(int x, int y) override
    {
        static int nDrags = 0;
        const BOOL bResult = CVizoGridCtrl::DoDragDrop(x, y);
        std::printf("drag %d %d\n", ++nDrags, bResult ? 1 : 0);
        PrintCells();
        m_pOther->PrintCells();
        std::fflush(stdout);
        return bResult;
    }
    void PrintCells()
    {
        CString cells;
        ExportAllToText(cells, 0x2);
        cells.Replace(L"\r\n", L"|");
        std::printf("%s %ls\n", m_pszName, cells.GetString());
    }
    void PrintGeometry()
    {
        const CRect first = GetRow(0)->GetItem(0)->GetRect();
        CPoint pt = first.TopLeft();
        ClientToScreen(&pt);
        std::printf("%s %d %d %d %d\n", m_pszName, static_cast<int>(pt.x), static_cast<int>(pt.y), first.Width(), first.Height());
    }
};


void Fill(CDemoGrid& grid, bool bAddresses)
{
    grid.InsertColumn(0, L"Email", 190);
    grid.InsertColumn(1, L"Provider", 90);
    grid.InsertColumn(2, L"MX host", 130);
    for (int r = 0; r < kRows; ++r) {
        CVizoGridRow* pRow = bAddresses ? griddemo::MakeAddressRow(grid, r, kColumns) : grid.CreateRowWithItems(kColumns);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--display" && i + 1 < argc)
            display = argv[++i];
    if (!griddemo::StartToolkit(display))
        return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, L"Lumbr grid drag and drop", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 900, 330)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    CDemoGrid left, right;
    const int nHalf = rc.Width() / 2;
    if (!left.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, nHalf - 2, rc.bottom), pFrame, 1) ||
        !right.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(nHalf + 2, 0, rc.right, rc.bottom), pFrame, 2))
        return 1;
    left.m_pszName = "left";
    right.m_pszName = "right";
    left.m_pOther = &right;
    right.m_pOther = &left;
    Fill(left, true);
    Fill(right, false);
    for (CDemoGrid* g : {&left, &right}) {
        g->EnableDragSelection(TRUE);
        g->EnableSingleClickEdit(FALSE);
    }
    left.SetCurSel(CVizoGridItemID(1, 0), CVizoGridCtrl::SEL_BY_KEY | CVizoGridCtrl::SEL_NEW, FALSE);
    left.SetCurSel(CVizoGridItemID(2, 1), CVizoGridCtrl::SEL_BY_KEY | CVizoGridCtrl::SEL_EXTEND, TRUE);
    left.SetFocus();
    griddemo::Pump(300);
    std::printf("ready\n");
    left.PrintGeometry();
    right.PrintGeometry();
    std::fflush(stdout);
    griddemo::RunMessageLoop(*pFrame);
    return 0;
}
