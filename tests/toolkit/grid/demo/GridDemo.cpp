// The browser-shaped grid on a real display: `grid_demo [--display :N]
// [--rows N] [--chooser] [--by-value]`. A frame holding a grid with the
// browser's settings and N generated rows (100,000 by default); --chooser
// also shows the column chooser; --by-value fills the rows by value, the
// link column left as plain text. Prints "ready" once the rows are in,
// then "edit N" each time an editor opens (N the row id) and "changed N
// text" each time an edit stores a text.
#include "VizoGlobalData.h"
#include "DemoStart.h"
#include "VizoGridCtrl.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

class CDemoGrid : public CVizoGridCtrl {
public:
    void OnBeginInplaceEdit(CVizoGridItem* pItem) override
    {
        CVizoGridCtrl::OnBeginInplaceEdit(pItem);
        std::printf("edit %d\n", pItem && pItem->GetParentRow() ? pItem->GetParentRow()->GetRowId() : -1);
        std::fflush(stdout);
    }
    void OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn) override
    {
        std::printf("changed %d %ls\n", nRow, pItem ? pItem->GetLabel().GetString() : L"");
        std::fflush(stdout);
        CVizoGridCtrl::OnItemChanged(pItem, nRow, nColumn);
    }
};

class CDemoFrame : public CFrameWnd {
public:
    CDemoGrid m_grid;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (m_grid.GetSafeHwnd())
            m_grid.MoveWindow(0, 0, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CFrameWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    int nRows = 100000;
    bool bChooser = false, bByValue = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
            nRows = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--chooser") == 0)
            bChooser = true;
        else if (std::strcmp(argv[i], "--by-value") == 0)
            bByValue = true;
    }
    if (!griddemo::StartToolkit(display))
        return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr grid", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 900, 600)))
        return 1;
    CRect rc;
    pFrame->GetClientRect(rc);
    CVizoGridCtrl& grid = pFrame->m_grid;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pFrame, 1))
        return 1;
    const wchar_t* columns[] = {L"Email", L"Provider", L"MX host", L"Web"};
    const int widths[] = {260, 140, 200, 160};
    for (int i = 0; i < 4; ++i)
        grid.InsertColumn(i, columns[i], widths[i]);
    grid.EnableColumnHeader(TRUE, 9);
    grid.EnableRowHeader(TRUE, 8, 50);
    grid.SetWholeRowSel(TRUE);
    grid.EnableGridLines(FALSE);
    grid.EnableAlternateRows(FALSE);
    grid.SetEmptyText(L" ");
    grid.SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    for (int i = 0; i < nRows; ++i) {
        CVizoGridRow* pRow = griddemo::MakeAddressRow(grid, i, 4, bByValue);
        if (bByValue) {
            pRow->SetItemValue(3, COleVariant(L"example.org"));
            grid.AddRow(pRow, FALSE);
            continue;
        }
        pRow->GetItem(3)->SetValue(COleVariant(L"example.org"), FALSE);
        // A plain item underlined: the link colour is its own text colour,
        // as the browser's link items take it.
        pRow->GetItem(3)->SetUnderlined(TRUE);
        pRow->GetItem(3)->SetTextColor(VIZOGetGlobalData().m_clrHotLinkNormalText);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
    if (bChooser)
        grid.ShowColumnChooser(TRUE);
    grid.SetFocus();
    app.m_pMainWnd = pFrame;
    std::printf("ready\n");
    std::fflush(stdout);
    return griddemo::RunMessageLoop(*pFrame);
}
