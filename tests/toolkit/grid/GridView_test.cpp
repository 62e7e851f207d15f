// The grid view: one grid filling the view, kept sized and focused, gone
// with the view; the theme change; the print range it hands the grid; and a
// whole job through the view to the "PDF File" printer.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridCtrl.h"
#include "VizoGridView.h"
#include "VizoRegisteredMessages.h"

#include "DC.h"
#include "GdiPrint.h"
#include "MessageBox.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "WinApp.h"

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Records what the view asks of its grid.
class CViewGrid : public CVizoGridCtrl {
public:
    std::vector<std::pair<int, int>> printRanges;
    int nThemeCalls = 0, nForwardCalls = 0;
    void InitPrintState(CPrintInfo* pInfo, int nFrom, int nTo) override
    {
        printRanges.emplace_back(nFrom, nTo);
        CVizoGridCtrl::InitPrintState(pInfo, nFrom, nTo);
    }
    void SetVisualManagerColorTheme(BOOL bFollow, BOOL bRedraw, BOOL bAutoRefresh, BOOL bSetScrollBarStyle) override
    {
        if (bFollow && bRedraw && bAutoRefresh && bSetScrollBarStyle)
            ++nThemeCalls;
        CVizoGridCtrl::SetVisualManagerColorTheme(bFollow, bRedraw, bAutoRefresh, bSetScrollBarStyle);
    }
    void ForwardThemeToFindDialog() override
    {
        ++nForwardCalls;
        CVizoGridCtrl::ForwardThemeToFindDialog();
    }
};

class CTestGridView : public CVizoGridView {
public:
    BOOL bNoGrid = FALSE;
    CVizoGridCtrl* CreateGrid() override { return bNoGrid ? nullptr : new CViewGrid; }
    CViewGrid* Grid() const { return static_cast<CViewGrid*>(GetGridCtrl()); }
};

// A view that prints with the direct print command into a file of the test.
class CCommandGridView : public CTestGridView {
public:
    std::wstring strOutput;
    size_t nPagesAtEnd = 0;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->m_pPD->m_strDefaultOutput = strOutput.c_str();
        return CTestGridView::OnPreparePrinting(pInfo);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        nPagesAtEnd = GetGridCtrl()->GetPrintPages().size();
        CTestGridView::OnEndPrinting(pDC, pInfo);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandGridView, CTestGridView)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
END_MESSAGE_MAP()

// Other checkouts run these tests at the same time: a name of this process.
std::filesystem::path TempPdf(const std::string& stem)
{
    return std::filesystem::path(::testing::TempDir()) / (stem + "-" + std::to_string(::getpid()) + ".pdf");
}

int CountPdfPages(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string pdf = s.str();
    if (pdf.rfind("%PDF-", 0) != 0)
        return -1;
    int n = 0;
    for (size_t pos = 0; (pos = pdf.find("/Type /Page", pos)) != std::string::npos; pos += 11)
        if (pos + 11 < pdf.size() && pdf[pos + 11] != 's')
            ++n;
    return n;
}

class GridViewTest : public RangeControlsTest {
protected:
    void TearDown() override
    {
        if (view && ::IsWindow(view->GetSafeHwnd()))
            view->DestroyWindow(); // the view deletes itself
        view = nullptr;
        RangeControlsTest::TearDown();
    }
    // The view owns itself once its window exists (it goes with it).
    BOOL MakeView(BOOL bNoGrid = FALSE, CTestGridView* pView = nullptr)
    {
        view = pView ? pView : new CTestGridView;
        view->bNoGrid = bNoGrid;
        if (!view->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 90), Parent(), AFX_IDW_PANE_FIRST,
                          nullptr)) {
            view = nullptr; // freed by its failed creation
            return FALSE;
        }
        return TRUE;
    }
    void AddRows(int n)
    {
        CVizoGridCtrl* pGrid = view->GetGridCtrl();
        if (pGrid->GetColumnCount() == 0)
            for (int i = 0; i < 6; ++i)
                pGrid->InsertColumn(i, (L"Column " + std::to_wstring(i + 1)).c_str(), 160);
        for (int i = 0; i < n; ++i) {
            CVizoGridRow* pRow = pGrid->CreateRowWithItems(6);
            for (int c = 0; c < 6; ++c)
                pRow->GetItem(c)->SetValue(COleVariant((L"r" + std::to_wstring(i) + L"c" + std::to_wstring(c)).c_str()), FALSE);
            pGrid->AddRow(pRow, FALSE);
        }
        pGrid->AdjustLayout();
    }

    CTestGridView* view = nullptr;
};

} // namespace

TEST_F(GridViewTest, TheGridFillsTheViewFollowsItsSizeTakesItsFocusAndGoesWithIt)
{
    ASSERT_TRUE(MakeView());
    CVizoGridCtrl* pGrid = view->GetGridCtrl();
    ASSERT_NE(pGrid, nullptr);
    const HWND hGrid = pGrid->GetSafeHwnd();
    EXPECT_EQ(::GetParent(hGrid), view->GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(hGrid), 1);
    EXPECT_TRUE(pGrid->GetStyle() & WS_VISIBLE);

    view->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    CRect rc;
    ::GetWindowRect(hGrid, rc);
    view->ScreenToClient(rc);
    EXPECT_EQ(rc, CRect(0, 0, 300, 200));

    view->SetFocus();
    EXPECT_EQ(::GetFocus(), hGrid);

    view->DestroyWindow();
    view = nullptr;
    EXPECT_FALSE(::IsWindow(hGrid));
}

TEST_F(GridViewTest, NoGridNoView)
{
    EXPECT_FALSE(MakeView(TRUE));
}

// Printing always hands the grid the whole row range; an empty grid and a
// grid of one row both end at row 0.
TEST_F(GridViewTest, PrintingCoversEveryRow)
{
    ASSERT_TRUE(MakeView());
    for (const auto& [nAdd, nLast] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {4, 4}}) {
        AddRows(nAdd);
        view->Grid()->printRanges.clear();
        CPrintInfo info;
        view->OnPreparePrinting(&info); // no application: the dialog part fails
        ASSERT_FALSE(view->Grid()->printRanges.empty());
        EXPECT_EQ(view->Grid()->printRanges.front(), std::make_pair(0, nLast));
    }
}

TEST_F(GridViewTest, AThemeChangeRethemesAGridThatFollowsTheVisualManager)
{
    ASSERT_TRUE(MakeView());
    CViewGrid* pGrid = view->Grid();
    const UINT msg = VIZOMSG_DOVO_CHANGEVISUALMANAGER;
    view->SendMessage(msg, 0, 0);
    EXPECT_EQ(pGrid->nThemeCalls, 0);
    EXPECT_EQ(pGrid->nForwardCalls, 1);
    pGrid->SetVisualManagerColorTheme(TRUE, FALSE, FALSE, FALSE);
    view->SendMessage(msg, 0, 0);
    EXPECT_EQ(pGrid->nThemeCalls, 1);
    EXPECT_EQ(pGrid->nForwardCalls, 2);
}

// The whole job on the "PDF File" printer through the view's hooks: a wide
// grid of 60 rows on A4 portrait, every page in the file.
TEST_F(GridViewTest, PrintsAWideGridIntoAPdfFile)
{
    ASSERT_TRUE(MakeView());
    AddRows(60);
    view->GetGridCtrl()->EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    view->GetGridCtrl()->SetRowHeaderText(TRUE);
    view->GetGridCtrl()->SetSortColumn(1, TRUE);
    DEVMODEW dm{};
    ASSERT_TRUE(PlatformGetDefaultDevMode(PLATFORM_PDF_PRINTER, &dm));
    dm.dmFields |= DM_PAPERSIZE;
    dm.dmPaperSize = DMPAPER_A4;
    const std::filesystem::path out = TempPdf("grid_view_print");
    std::filesystem::remove(out);
    HDC hdc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &dm);
    ASSERT_NE(hdc, nullptr);
    const std::wstring name = out.wstring();
    DOCINFOW doc{sizeof doc, L"Grid", name.c_str()};
    ASSERT_GT(PlatformStartPrinterDoc(hdc, &doc), 0);
    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    view->OnBeginPrinting(&dc, &info);
    EXPECT_TRUE(view->GetGridCtrl()->IsPrintMode());
    const UINT nPages = info.GetMaxPage();
    // 6 columns of 500 printer pixels on 2180 of list: two pages a band.
    EXPECT_GE(nPages, 2u);
    EXPECT_EQ(nPages % 2, 0u);
    for (info.m_nCurPage = 1; info.m_nCurPage <= nPages; ++info.m_nCurPage) {
        ASSERT_GT(::StartPage(hdc), 0);
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        view->OnPrint(&dc, &info);
        ASSERT_GT(::EndPage(hdc), 0);
    }
    ASSERT_GT(::EndDoc(hdc), 0);
    view->OnEndPrinting(&dc, &info);
    dc.Detach();
    ::DeleteDC(hdc);
    EXPECT_FALSE(view->GetGridCtrl()->IsPrintMode());
    // The screen layout is back: the first row sits at the top of the list.
    EXPECT_EQ(view->GetGridCtrl()->GetRow(0)->GetRect().top, view->GetGridCtrl()->GetListRect().top);

    EXPECT_EQ(CountPdfPages(out), static_cast<int>(nPages));
    std::filesystem::remove(out);
}

// The class library's own print loop (the direct print command: no dialog,
// the status window, the default printer) runs the view's hooks.
TEST_F(GridViewTest, TheDirectPrintCommandPrintsEveryPage)
{
    CWinApp app;
    std::vector<std::wstring> boxes;
    MessageBoxHandler oldBox = PlatformSetMessageBoxHandler([&boxes](HWND, LPCWSTR text, LPCWSTR, UINT) {
        boxes.emplace_back(text);
        return IDOK;
    });
    auto* pView = new CCommandGridView;
    const std::filesystem::path out = TempPdf("grid_view_command");
    std::filesystem::remove(out);
    pView->strOutput = out.wstring();
    ASSERT_TRUE(MakeView(FALSE, pView));
    AddRows(150);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_DIRECT, 0), 0);
    PlatformSetMessageBoxHandler(oldBox);
    EXPECT_TRUE(boxes.empty());
    EXPECT_GE(pView->nPagesAtEnd, 4u); // two bands of two pages at least
    EXPECT_EQ(CountPdfPages(out), static_cast<int>(pView->nPagesAtEnd));
    EXPECT_FALSE(view->GetGridCtrl()->IsPrintMode());
    std::filesystem::remove(out);
    AfxReleasePrinterSettings(&app);
}
