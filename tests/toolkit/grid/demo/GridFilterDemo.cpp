// The column filter popup over a grid on a real display: `grid_filter_demo
// [--display :N] [--rows N]`. A frame holding a grid of N generated address
// rows (200 by default) whose column buttons open the filter popup. Prints
// "ready", then "button X Y" (the Provider column's button, screen
// coordinates); "open" when a popup shows, with "line I X Y" (line I's check
// glyph) for the first six lines, "text I X Y" (its text) and "ok X Y";
// "closed" when it goes; "shown N" whenever the number of rows shown changes.
#include "DemoStart.h"
#include "VizoGridCheckList.h"
#include "VizoGridCtrl.h"
#include "VizoGridFilter.h"
#include "VizoGridFilterPopup.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

class CFilterDemoGrid : public CVizoGridCtrl {
public:
    int m_nShown = -1;
    void OnAfterLayoutHook() override
    {
        int n = 0;
        for (int i = 0; i < GetRowCount(); ++i)
            if (CVizoGridRow* pRow = GetRow(i); pRow && pRow->IsItemVisible())
                ++n;
        if (n != m_nShown) {
            m_nShown = n;
            std::printf("shown %d\n", n);
            std::fflush(stdout);
        }
    }
    // The column's button, from the header's own hit test (area 2).
    CRect ButtonRect(int nColumn)
    {
        const CRect rectHeader = GetHeaderRect();
        CRect rect(-1, rectHeader.top, -1, rectHeader.bottom);
        for (int x = rectHeader.left; x < rectHeader.right; ++x) {
            int nArea = -1;
            if (HitTestColumnHeader(CPoint(x, rectHeader.CenterPoint().y), &nArea) == nColumn && nArea == 2) {
                if (rect.left < 0)
                    rect.left = x;
                rect.right = x + 1;
            }
        }
        ClientToScreen(rect);
        return rect;
    }
};

class CFilterDemoFrame : public CFrameWnd {
public:
    CFilterDemoGrid m_grid;
    HWND m_hPopup = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (m_grid.GetSafeHwnd())
            m_grid.MoveWindow(0, 0, cx, cy);
    }
    afx_msg void OnTimer(UINT_PTR)
    {
        auto* p = dynamic_cast<CVizoBaseFilterPopupMenu*>(CVizoBaseFilterPopupMenu::GetOpen());
        const HWND h = p ? p->GetSafeHwnd() : nullptr;
        if (h == m_hPopup)
            return;
        m_hPopup = h;
        if (!p) {
            std::printf("closed\n");
            std::fflush(stdout);
            return;
        }
        std::printf("open\n");
        CVizoGridFilterListDlg* pDlg = p->GetDialog();
        auto* pList = dynamic_cast<CVizoGridCheckListBox*>(pDlg->GetCheckList());
        for (int i = 0; pList && i < 6; ++i) {
            CRect rectItem;
            pList->GetItemRect(i, rectItem);
            CRect rectCheck = pList->GetCheckRect(rectItem);
            pList->ClientToScreen(rectCheck);
            pList->ClientToScreen(rectItem);
            std::printf("line %d %d %d\n", i, rectCheck.CenterPoint().x, rectCheck.CenterPoint().y);
            std::printf("text %d %d %d\n", i, rectCheck.right + 30, rectItem.CenterPoint().y);
        }
        CRect rectOK;
        pDlg->GetOKButton().GetWindowRect(rectOK);
        std::printf("ok %d %d\n", rectOK.CenterPoint().x, rectOK.CenterPoint().y);
        std::fflush(stdout);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilterDemoFrame, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    int nRows = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
            nRows = std::max(0, std::atoi(argv[++i]));
    }
    if (!griddemo::StartToolkit(display))
        return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CFilterDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr grid filter", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 900, 600)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    CFilterDemoGrid& grid = pFrame->m_grid;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pFrame, 1))
        return 1;
    griddemo::SetUpAddressColumns(grid, pFrame);
    for (int i = 0; i < nRows; ++i)
        grid.AddRow(griddemo::MakeAddressRow(grid, i, 3), FALSE);
    std::unique_ptr<CVizoGridFilter> filter(grid.CreateFilter());
    grid.SetValueFilter(filter.get());
    grid.EnableFilter(TRUE);
    grid.EnableColumnButtonMenu(TRUE);
    grid.AdjustLayout();
    pFrame->SetTimer(1, 50, nullptr);
    grid.SetFocus();
    const CRect rectButton = grid.ButtonRect(1);
    std::printf("ready\nbutton %d %d\n", rectButton.CenterPoint().x, rectButton.CenterPoint().y);
    std::fflush(stdout);
    // The grid went with its frame, which deleted itself; the filter it
    // borrowed outlives both.
    return griddemo::RunMessageLoop(*pFrame);
}
