// The grid on paper: margins and the layout at printer scale, pagination by
// columns and by rows (a row taller than the page included), the row header
// and corner on every page of a wide grid, the print colours of group rows,
// printer fonts, virtual rows fetched once per page, and one printed page
// against a reference PNG (golden/grid_printed_page.png; rebaseline-grid.sh
// rewrites it on purpose).
//
// Pages are drawn into a bitmap held by a memory DC made compatible with the
// "PDF File" printer: it answers the printer's resolution and page size, and
// its pixels can be read back.
#include "gallery/RangeControlsFixture.h"
#include "../../support/PngFiles.h"

#include "VizoGridCache.h"
#include "VizoGridColorItem.h"
#include "VizoGridCtrl.h"
#include "VizoGridItemKinds.h"

#include "DC.h"
#include "GdiPrint.h"
#include "PrintInfo.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class CPrintGrid : public CVizoGridCtrl {
public:
    std::set<int> breakColumns;
    BOOL bSplit = TRUE;
    BOOL IsColumnPageBreak(int nColumn) const override { return breakColumns.count(nColumn) != 0; }
    BOOL CanSplitColumnOnPrint(int) const override { return bSplit; }
};

// A page of the "PDF File" printer with a paper of its own size (tenths of
// a millimetre), drawn into readable pixels.
class CPrinterPage {
public:
    CPrinterPage(short nWidth, short nLength)
    {
        DEVMODEW dm{};
        PlatformGetDefaultDevMode(PLATFORM_PDF_PRINTER, &dm);
        dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        dm.dmPaperWidth = nWidth;
        dm.dmPaperLength = nLength;
        m_hPrinter = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &dm);
        m_hMem = ::CreateCompatibleDC(m_hPrinter);
        cx = ::GetDeviceCaps(m_hMem, HORZRES);
        cy = ::GetDeviceCaps(m_hMem, VERTRES);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<std::uint32_t*>(pBits);
        m_hOld = ::SelectObject(m_hMem, m_hBitmap);
        dc.Attach(m_hMem);
        dc.m_bPrinting = TRUE;
    }
    ~CPrinterPage()
    {
        dc.Detach();
        ::SelectObject(m_hMem, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hMem);
        ::DeleteDC(m_hPrinter);
    }
    void Clear() { dc.FillSolidRect(CRect(0, 0, cx, cy), kWhite); }
    COLORREF At(int x, int y) const
    {
        const std::uint32_t p = m_pBits[static_cast<size_t>(y) * cx + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    BOOL IsBlank(const CRect& r) const
    {
        for (int y = std::max<int>(0, r.top); y < std::min<int>(cy, r.bottom); ++y)
            for (int x = std::max<int>(0, r.left); x < std::min<int>(cx, r.right); ++x)
                if (At(x, y) != kWhite)
                    return FALSE;
        return TRUE;
    }
    std::vector<std::uint32_t> Pixels() const
    {
        std::vector<std::uint32_t> out(m_pBits, m_pBits + static_cast<size_t>(cx) * cy);
        for (std::uint32_t& p : out)
            p |= 0xFF000000u;
        return out;
    }

    CDC dc;
    int cx = 0, cy = 0;

private:
    HDC m_hPrinter = nullptr, m_hMem = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    std::uint32_t* m_pBits = nullptr;
};

class GridPrintTest : public RangeControlsTest {
protected:
    void TearDown() override
    {
        if (grid && grid->IsPrintMode())
            EndJob();
        grid.reset();
        RangeControlsTest::TearDown();
    }
    void MakeGrid(int nColumns, int nWidth = 100)
    {
        grid = std::make_unique<CPrintGrid>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 260), Parent(), 7));
        for (int i = 0; i < nColumns; ++i)
            grid->InsertColumn(i, (L"Column " + std::to_wstring(i + 1)).c_str(), nWidth);
    }
    CVizoGridRow* AddRow(const std::wstring& text)
    {
        const int n = grid->GetColumnCount();
        CVizoGridRow* pRow = grid->CreateRowWithItems(n);
        for (int i = 0; i < n; ++i)
            pRow->GetItem(i)->SetValue(COleVariant((text + L"." + std::to_wstring(i + 1)).c_str()), FALSE);
        grid->AddRow(pRow, FALSE);
        return pRow;
    }
    // The view's calling order: state, print mode, fonts, the page less the
    // margins, pagination. Answers the page count.
    int BeginJob(CPrinterPage& page, int nFrom = 0, int nTo = -1)
    {
        grid->AdjustLayout();
        if (nTo < 0)
            nTo = std::max(0, grid->GetVisibleRowCount() - 1);
        grid->InitPrintState(&info, nFrom, nTo);
        grid->SetPrintDC(&page.dc);
        grid->OnBeginPrinting(&page.dc, &info);
        const CRect m = grid->GetPrintMargins(&page.dc, &info);
        info.m_rectDraw = CRect(m.left, m.top, page.cx - m.right, page.cy - m.bottom);
        return grid->OnPreparePrinting(&page.dc, &info);
    }
    void PrintPage(CPrinterPage& page, UINT nPage)
    {
        page.Clear();
        info.m_nCurPage = nPage;
        const CRect m = grid->GetPrintMargins(&page.dc, &info);
        info.m_rectDraw = CRect(m.left, m.top, page.cx - m.right, page.cy - m.bottom);
        grid->OnPrint(&page.dc, &info);
    }
    void EndJob()
    {
        grid->OnEndPrinting(grid->GetPrintDC(), &info);
        grid->SetPrintDC(nullptr);
        grid->AdjustLayout();
    }

    std::unique_ptr<CPrintGrid> grid;
    CPrintInfo info;
};

// 4 x 3 inches: 1200 x 900 printer pixels at 300 dpi.
constexpr short kSmallWidth = 1016, kSmallLength = 762;

} // namespace

TEST_F(GridPrintTest, MarginsAreHalfAnInchAndTheLayoutIsAtPrinterScale)
{
    MakeGrid(2);
    grid->EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    AddRow(L"a");
    CPrinterPage page(kSmallWidth, kSmallLength);
    ASSERT_EQ(page.cx, 1200);
    EXPECT_EQ(grid->GetPrintMargins(&page.dc, &info), CRect(150, 150, 150, 150));
    ASSERT_EQ(BeginJob(page), 1);
    // 30 screen pixels of row header are 94 at 300 dpi (93.75 rounded); the header row and
    // the list follow the drawing rectangle's corner.
    const CRect header = grid->GetPrintHeaderAreaRect();
    EXPECT_EQ(grid->GetPrintRowHeaderRect().left, 150);
    EXPECT_EQ(grid->GetPrintRowHeaderRect().Width(), 94);
    EXPECT_EQ(header.left, 244);
    EXPECT_EQ(header.top, 150);
    EXPECT_EQ(header.right, 1050);
    EXPECT_EQ(grid->GetPrintSelectAllRect(), CRect(150, 150, 244, header.bottom));
    EXPECT_EQ(grid->GetPrintListRect(), CRect(244, header.bottom, 1050, 750));
    EXPECT_EQ(grid->GetPrintState().nUnitX, 3);
    // The printed row is about three times the screen row.
    EXPECT_GE(grid->GetPrintRowHeight(), 3 * grid->GetRowHeight() - 6);
    EXPECT_LE(grid->GetPrintRowHeight(), 3 * grid->GetRowHeight() + 6);
}

TEST_F(GridPrintTest, PrinterFontsScaleTheGridFontForTheJobOnly)
{
    MakeGrid(1);
    CPrinterPage page(kSmallWidth, kSmallLength);
    BeginJob(page);
    LOGFONTW screen{}, printed{};
    ::GetObjectW(grid->GetFont()->GetSafeHandle(), sizeof screen, &screen);
    ::GetObjectW(grid->GetPrintFont(FALSE), sizeof printed, &printed);
    EXPECT_EQ(printed.lfHeight, ::MulDiv(screen.lfHeight, 300, 96));
    ::GetObjectW(grid->GetPrintFont(TRUE), sizeof printed, &printed);
    EXPECT_EQ(printed.lfWeight, FW_BOLD);
    EndJob();
    EXPECT_EQ(grid->GetPrintFont(FALSE), static_cast<HFONT>(grid->GetFont()->GetSafeHandle()));

    // The system font has no printer counterpart.
    grid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), FALSE);
    grid->SetPrintDC(&page.dc);
    EXPECT_EQ(grid->OnBeginPrinting(&page.dc, &info), 0);
    EXPECT_EQ(grid->GetPrintFont(FALSE), static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)));
    grid->SetPrintDC(nullptr);
}

// Pagination of one band by columns on a page 100 pixels wide: columns fill
// a page; one that does not fit is cut at the edge unless it may not be
// split; one wider than a page is always cut; a page-break column starts a
// page.
TEST_F(GridPrintTest, ColumnsSplitAcrossPages)
{
    struct PAGE {
        int nOffset, nWidth, nFirst, nLast;
        bool operator==(const PAGE&) const = default;
    };
    struct CASE {
        const char* name;
        std::vector<int> widths;
        BOOL bSplit;
        std::set<int> breaks;
        std::vector<PAGE> pages;
    } cases[] = {
        {"all fit", {30, 30, 30}, TRUE, {}, {{0, 100, 0, 2}}},
        {"cut at the edge", {40, 40, 40}, TRUE, {}, {{0, 101, 0, 2}, {100, 100, 2, 2}}},
        {"moved whole", {40, 40, 40}, FALSE, {}, {{0, 81, 0, 1}, {80, 100, 2, 2}}},
        {"wider than a page", {40, 250}, FALSE, {}, {{0, 101, 0, 1}, {100, 101, 1, 1}, {200, 100, 1, 1}}},
        {"page break", {30, 30, 30}, TRUE, {1}, {{0, 31, 0, 0}, {30, 100, 1, 2}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        grid.reset();
        MakeGrid(0);
        grid->EnableRowHeader(TRUE); // no extra offset widens the first column
        for (size_t i = 0; i < c.widths.size(); ++i)
            grid->InsertColumn(static_cast<int>(i), L"C", c.widths[i]);
        grid->AdjustLayout();
        grid->bSplit = c.bSplit;
        grid->breakColumns = c.breaks;
        grid->InitPrintState(nullptr, 0, 0); // no printer: widths as on screen
        CVizoGridPage band;
        band.m_nTotalRows = band.m_nRows = 1;
        band.m_nLastColumn = static_cast<int>(c.widths.size()) - 1;
        EXPECT_EQ(grid->CalcPrintPages(band, 10, 110), static_cast<int>(c.pages.size()));
        std::vector<PAGE> got;
        for (const CVizoGridPage& p : grid->GetPrintPages())
            got.push_back({p.m_nOffset, p.m_nWidth, p.m_nFirstColumn, p.m_nLastColumn});
        EXPECT_EQ(got, c.pages);
    }
}

// A row taller than the printable height gets a page of its own, cut at
// the page's bottom, and the rows after it are printed on the pages after.
TEST_F(GridPrintTest, ARowTallerThanThePageGetsItsOwnPageAndTheRestFollows)
{
    MakeGrid(2);
    for (int i = 0; i < 30; ++i)
        AddRow(L"r" + std::to_wstring(i))->SetLinesNumber(i == 4 ? 400 : 1);
    CPrinterPage page(kSmallWidth, kSmallLength);
    const int nPages = BeginJob(page);
    const std::vector<CVizoGridPage>& pages = grid->GetPrintPages();
    ASSERT_EQ(nPages, static_cast<int>(pages.size()));
    ASSERT_GE(nPages, 3);
    int nRows = 0;
    bool bTallAlone = false;
    for (const CVizoGridPage& p : pages) {
        nRows += p.m_nTotalRows;
        if (p.m_nFirstRow == 4)
            bTallAlone = p.m_nTotalRows == 1;
    }
    EXPECT_EQ(nRows, 30);
    EXPECT_TRUE(bTallAlone);
    EXPECT_EQ(pages.back().m_nFirstRow + pages.back().m_nTotalRows, 30);

    // The tall row's page stays inside the bottom margin; the page after it
    // starts at the next row.
    for (UINT n = 1; n <= static_cast<UINT>(nPages); ++n) {
        PrintPage(page, n);
        if (grid->GetPrintState().nPageFirstRow == 4) {
            EXPECT_FALSE(page.IsBlank(CRect(300, 600, 900, 740)));
            EXPECT_TRUE(page.IsBlank(CRect(0, 752, page.cx, page.cy)));
            PrintPage(page, n + 1);
            EXPECT_EQ(grid->GetPrintState().nPageFirstRow, 5);
        }
    }
}

TEST_F(GridPrintTest, AWideGridPrintsRowHeaderAndCornerOnEveryPage)
{
    MakeGrid(8, 150);
    grid->EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    grid->SetRowHeaderText(TRUE);
    for (int i = 0; i < 5; ++i)
        AddRow(L"row" + std::to_wstring(i));
    CPrinterPage page(kSmallWidth, kSmallLength);
    const int nPages = BeginJob(page);
    ASSERT_GE(nPages, 4); // 3752 printer pixels of columns on pages of 806
    const CRect corner = grid->GetPrintSelectAllRect();
    const CRect list = grid->GetPrintListRect();
    const COLORREF clrLine = RGB(128, 128, 128);
    int nPrevFirst = -1;
    for (UINT n = 1; n <= static_cast<UINT>(nPages); ++n) {
        SCOPED_TRACE(n);
        PrintPage(page, n);
        const VIZO_GRID_PRINT_STATE& state = grid->GetPrintState();
        EXPECT_GE(state.nPageFirstColumn, nPrevFirst);
        nPrevFirst = state.nPageFirstColumn;
        // The corner: white, outlined in the header line colour.
        EXPECT_EQ(page.At(corner.left, corner.CenterPoint().y), clrLine);
        EXPECT_EQ(page.At(corner.CenterPoint().x, corner.CenterPoint().y), kWhite);
        // The first row's header cell is outlined and carries its number.
        const CRect rowRect = grid->GetRow(0)->GetRect();
        EXPECT_EQ(page.At(corner.left, rowRect.CenterPoint().y), clrLine);
        EXPECT_FALSE(page.IsBlank(CRect(corner.left + 9, rowRect.top + 6, corner.right - 9, rowRect.bottom - 6)));
        // Column captions and cells show, and nothing passes the right margin.
        EXPECT_FALSE(page.IsBlank(CRect(list.left + 12, corner.top + 6, list.left + 300, corner.bottom - 6)));
        EXPECT_FALSE(page.IsBlank(CRect(list.left + 12, rowRect.top + 6, list.left + 300, rowRect.bottom - 6)));
        EXPECT_TRUE(page.IsBlank(CRect(list.right + 4, 0, page.cx, page.cy)));
    }
    EXPECT_EQ(grid->GetPrintState().nPageLastColumn, 7);
}

TEST_F(GridPrintTest, GroupRowsPrintWhiteWithAGreyUnderlineBesideALightGreyIndent)
{
    MakeGrid(2);
    for (int i = 0; i < 6; ++i)
        AddRow(i < 3 ? L"a" : L"b")->GetItem(0)->SetValue(COleVariant(i < 3 ? L"a" : L"b"), FALSE);
    grid->InsertGroupColumn(0, 0);
    CPrinterPage page(kSmallWidth, kSmallLength);
    ASSERT_EQ(BeginJob(page), 1);
    PrintPage(page, 1);
    CVizoGridRow* pGroup = grid->GetRow(0);
    ASSERT_TRUE(pGroup && pGroup->IsGroup());
    const CRect r = pGroup->GetRect();
    ASSERT_FALSE(r.IsRectEmpty());
    // (The next row's top line covers the underline's last pixel.)
    EXPECT_EQ(page.At(r.right - 20, r.bottom - 3), RGB(128, 128, 128));
    EXPECT_EQ(page.At(r.right - 20, r.top + 4), kWhite);
    // A data row's indent area is light grey, its grid lines too.
    CVizoGridRow* pData = grid->GetRow(1);
    ASSERT_TRUE(pData && !pData->IsGroup());
    const CRect d = pData->GetRect();
    EXPECT_EQ(page.At(d.left + 2, d.CenterPoint().y), RGB(192, 192, 192));
    const CRect item = pData->GetItem(1)->GetRect();
    EXPECT_EQ(page.At(item.right, item.CenterPoint().y), RGB(192, 192, 192));
}

// No rows: no page records, and the page the job prints anyway shows the
// header without rows.
TEST_F(GridPrintTest, AnEmptyGridPrintsItsHeaderOnly)
{
    MakeGrid(2);
    CPrinterPage page(kSmallWidth, kSmallLength);
    EXPECT_EQ(BeginJob(page), 0);
    PrintPage(page, 1);
    const CRect header = grid->GetPrintHeaderAreaRect();
    EXPECT_FALSE(page.IsBlank(header));
    EXPECT_TRUE(page.IsBlank(CRect(0, header.bottom + 2, page.cx, page.cy)));
}

namespace {

struct VIRTUAL_COUNTS {
    std::map<int, int> rowRequests;
};

BOOL CountingAnswer(VIZO_GRID_VIRTUAL_REQUEST* pRequest, LPARAM lParam)
{
    auto* counts = reinterpret_cast<VIRTUAL_COUNTS*>(lParam);
    if (pRequest->nColumn == -1)
        ++counts->rowRequests[pRequest->nRow];
    else {
        pRequest->varValue.vt = VT_I4;
        pRequest->varValue.lVal = pRequest->nRow;
    }
    return TRUE;
}

} // namespace

TEST_F(GridPrintTest, VirtualRowsAreFetchedOncePerPage)
{
    MakeGrid(2);
    VIRTUAL_COUNTS counts;
    grid->EnableVirtualMode(&CountingAnswer, reinterpret_cast<LPARAM>(&counts));
    grid->SetVirtualRows(40);
    CPrinterPage page(kSmallWidth, kSmallLength);
    const int nPages = BeginJob(page);
    ASSERT_GE(nPages, 2);
    const std::vector<CVizoGridPage>& pages = grid->GetPrintPages();
    EXPECT_EQ(pages.back().m_nFirstRow + pages.back().m_nTotalRows, 40);
    for (UINT n = 1; n <= 2; ++n) {
        counts.rowRequests.clear();
        PrintPage(page, n);
        const CVizoGridPage& p = pages[n - 1];
        ASSERT_EQ(static_cast<int>(counts.rowRequests.size()), p.m_nTotalRows);
        for (const auto& [nRow, nCount] : counts.rowRequests) {
            EXPECT_GE(nRow, p.m_nFirstRow);
            EXPECT_EQ(nCount, 1) << "row " << nRow;
        }
    }
    EndJob();
}

// A printed page with the features that print differently: grouping with
// the group-by box, a sorted column's arrow, row numbers, check and colour
// items, a caption row.
TEST_F(GridPrintTest, PrintedPageMatchesItsReference)
{
    MakeGrid(4, 90);
    grid->EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    grid->SetRowHeaderText(TRUE);
    grid->EnableGroupByBox(TRUE);
    const wchar_t* providers[] = {L"Gmail", L"Outlook", L"Yahoo"};
    for (int i = 0; i < 7; ++i) {
        CVizoGridRow* pRow = AddRow(L"user" + std::to_wstring(i));
        pRow->GetItem(0)->SetValue(COleVariant(providers[i % 3]), FALSE);
        pRow->ReplaceItem(2, new CVizoGridCheckItem(i % 2 != 0));
        pRow->ReplaceItem(3, new CVizoGridColorItem(RGB(40 * i, 255 - 30 * i, 128)));
    }
    grid->InsertGroupColumn(0, 0);
    grid->SetSortColumn(1, FALSE);
    CPrinterPage page(1524, 1016); // 6 x 4 inches
    ASSERT_EQ(BeginJob(page), 1);
    PrintPage(page, 1);
    const std::vector<std::uint32_t> actual = page.Pixels();
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "grid_printed_page.png";
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, page.cx, page.cy, actual));
        return;
    }
    ExpectMatchesReference(golden, page.cx, page.cy, actual, 12, "grid_printed_page_actual.png",
                           " (rebaseline-grid.sh rewrites the references on purpose)");
}
