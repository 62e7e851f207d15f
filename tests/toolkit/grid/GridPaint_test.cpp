// The grid on screen, headless: the empty and all-filtered messages, the
// colour rules items and rows draw with, the visual manager's grid hooks
// and their arguments, texts that must not slow or break a repaint, the
// colour theme record and its reader, and two whole grids against
// reference PNGs in golden/ (LUMBR_REBASELINE=1, rebaseline-grid.sh,
// rewrites them on purpose; look at every changed image before committing).
#include "gallery/RangeControlsFixture.h"
#include "../../support/PngFiles.h"
#include "BrowserShapedGrid.h"
#include "WindowPixels.h"

#include "VizoDrawManager.h"
#include "VizoGridColorItem.h"
#include "VizoGridCache.h"
#include "VizoGridCtrl.h"
#include "VizoGridItemKinds.h"
#include "VizoTagManager.h"
#include "VizoVisualManagerXP.h"

#include "DC.h"
#include "OleDateTime.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A million rows: the drawing state may not make rows or items bigger.
static_assert(sizeof(CVizoGridRow) <= 160 && sizeof(CVizoGridItem) <= 120);

namespace {

constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// The screen's 0x00RRGGBB as a COLORREF.
COLORREF ToColorRef(DWORD p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

class CPaintGrid : public CVizoGridCtrl {
public:
    BOOL filterAll = FALSE;
    BOOL IsRowFilteredOut(const CVizoGridRow*) const override { return filterAll; }
    void SetFocusedFlag(BOOL bOn) { m_bFocused = bOn; }
    void SetRowSelOption(BOOL bOn) { m_bRowSelOption = bOn; }
    HFONT ScaledFont() const { return static_cast<HFONT>(m_fontScaled.GetSafeHandle()); }
};

// Records the grid hooks' arguments; draws like the base look.
struct HOOK_CALL {
    std::string name;
    CRect rect;
    BOOL b1 = FALSE, b2 = FALSE, b3 = FALSE;
};
std::vector<HOOK_CALL>& Calls()
{
    static std::vector<HOOK_CALL> calls;
    return calls;
}

class CGridHookManager : public CVizoVisualManager {
    DECLARE_DYNCREATE(CGridHookManager)
public:
    int OnFillGridBackground(CDC* pDC, CRect rect) override
    {
        Calls().push_back({"background", rect});
        return CVizoVisualManager::OnFillGridBackground(pDC, rect);
    }
    BOOL OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override
    {
        Calls().push_back({"header", rect, bPressed});
        return CVizoVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    }
    BOOL OnDrawGridSortArrow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending) override
    {
        Calls().push_back({"sort", rect, bAscending});
        return CVizoVisualManager::OnDrawGridSortArrow(pCtrl, pDC, rect, bAscending);
    }
    COLORREF OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFocused,
                                      BOOL bSorted) override
    {
        Calls().push_back({"item", rect, bSelected, bFocused, bSorted});
        return CVizoVisualManager::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bFocused, bSorted);
    }
    BOOL OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override
    {
        Calls().push_back({"rowheader", rect, bPressed});
        return CVizoVisualManager::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    }
    BOOL OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override
    {
        Calls().push_back({"selectall", rect, bPressed});
        return CVizoVisualManager::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    }
    COLORREF GetGridEmptyTextColor(CVizoGridCtrl* pCtrl) override
    {
        Calls().push_back({"emptytext"});
        return RGB(200, 0, 0);
    }
};
IMPLEMENT_DYNCREATE(CGridHookManager, CVizoVisualManager)

class GridPaintTest : public RangeControlsTest {
protected:
    void TearDown() override
    {
        grid.reset();
        Calls().clear();
        RangeControlsTest::TearDown();
    }

    // A grid at the parent's top-left with `nColumns` columns of 100.
    void MakeGrid(int cx, int cy, int nColumns = 2)
    {
        Parent()->MoveWindow(0, 0, cx + 40, cy + 40);
        grid = std::make_unique<CPaintGrid>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), Parent(), 7));
        for (int i = 0; i < nColumns; ++i)
            grid->InsertColumn(i, (L"Column " + std::to_wstring(i + 1)).c_str(), 100);
    }
    CVizoGridRow* AddTextRow(std::initializer_list<const wchar_t*> texts)
    {
        CVizoGridRow* pRow = grid->CreateRowWithItems(static_cast<int>(texts.size()));
        int i = 0;
        for (const wchar_t* t : texts)
            pRow->GetItem(i++)->SetValue(COleVariant(t), FALSE);
        grid->AddRow(pRow, FALSE);
        return pRow;
    }
    void Paint()
    {
        grid->AdjustLayout();
        grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    std::vector<DWORD> Pixels(int& cx, int& cy)
    {
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(grid->GetSafeHwnd(), img));
        cx = img.Width();
        cy = img.Height();
        std::vector<DWORD> out;
        for (int y = 0; y < cy; ++y)
            out.insert(out.end(), img.Row(y), img.Row(y) + cx);
        return out;
    }
    // Pixels of `area` whose colour differs from `clr`.
    int CountOther(const CRect& area, COLORREF clr)
    {
        return CountPixels(grid->GetSafeHwnd(), area, [clr](int r, int g, int b) { return RGB(r, g, b) != clr; });
    }
    COLORREF At(int x, int y)
    {
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(grid->GetSafeHwnd(), img));
        return ToColorRef(img.Row(y)[x]);
    }
    static size_t CountCalls(const std::string& name)
    {
        size_t n = 0;
        for (const HOOK_CALL& c : Calls())
            n += c.name == name ? 1 : 0;
        return n;
    }

    std::unique_ptr<CPaintGrid> grid;
};

} // namespace

// ---- the empty grid and the all-filtered message ----

TEST_F(GridPaintTest, AnEmptyGridWithoutTextDrawsNoMessageAndNoLines)
{
    MakeGrid(300, 200);
    grid->EnableGridLines(TRUE);
    Paint();
    const CRect list = grid->GetListRect();
    ASSERT_FALSE(list.IsRectEmpty());
    EXPECT_EQ(CountOther(list, VIZOGetGlobalData().m_clrWindow), 0) << "nothing but the background in the list";
    EXPECT_GT(CountOther(grid->GetHeaderRect(), VIZOGetGlobalData().m_clrWindow), 0) << "the header is drawn";

    // The same grid with a text shows it.
    grid->SetEmptyText(L"No rows to show");
    Paint();
    EXPECT_GT(CountOther(list, VIZOGetGlobalData().m_clrWindow), 20);
}

// The all-filtered text: in the empty-text colour, centred, its top at the
// list top plus min(3 row heights, list height / 3).
TEST_F(GridPaintTest, AllFilteredTextSitsCentredAtItsOffset)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CGridHookManager));
    struct Case {
        int cy;
    } cases[] = {{400}, {110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cy);
        MakeGrid(300, c.cy);
        for (int i = 0; i < 5; ++i)
            AddTextRow({L"a", L"b"});
        grid->SetAllFilteredText(L"All rows are filtered out");
        grid->filterAll = TRUE;
        Calls().clear();
        Paint();
        EXPECT_GE(CountCalls("emptytext"), 1u);
        const CRect list = grid->GetListRect();
        const int nExpectedTop = list.top + std::min(3 * grid->GetRowHeight(), list.Height() / 3);
        int cx = 0, cy = 0;
        const std::vector<DWORD> px = Pixels(cx, cy);
        int top = -1, left = cx, right = -1;
        for (int y = list.top; y < list.bottom; ++y)
            for (int x = list.left; x < list.right; ++x)
                if (ToColorRef(px[static_cast<size_t>(y) * cx + x]) != VIZOGetGlobalData().m_clrWindow) {
                    if (top < 0)
                        top = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(top, 0) << "the text is drawn";
        EXPECT_GE(top, nExpectedTop);
        EXPECT_LE(top, nExpectedTop + 6) << "only the glyphs' own top space lies above them";
        EXPECT_NEAR((left + right) / 2, list.CenterPoint().x, 3);
        grid.reset();
    }
}

// ---- colour rules ----

TEST_F(GridPaintTest, ItemBackgroundFollowsThemeAlternateRowsAndSelection)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CGridHookManager));
    MakeGrid(300, 200);
    grid->EnableGridLines(FALSE);
    CVizoGridRow* pRow0 = AddTextRow({L"", L""});
    CVizoGridRow* pRow1 = AddTextRow({L"", L""});
    (void)pRow1;

    struct Case {
        const char* what;
        BOOL alternate;
        COLORREF themeBack, even, odd;
        COLORREF expectRow0, expectRow1;
        bool askManager;
    } cases[] = {
        {"theme background only: items are not filled", FALSE, RGB(10, 20, 30), kNone, kNone, RGB(10, 20, 30),
         RGB(10, 20, 30), false},
        {"even and odd colours", TRUE, RGB(10, 20, 30), RGB(200, 0, 0), RGB(0, 200, 0), RGB(200, 0, 0), RGB(0, 200, 0),
         false},
        // The base look leaves unselected items to the list background.
        {"alternate rows on without colours: the visual manager is asked", TRUE, RGB(10, 20, 30), kNone, kNone,
         RGB(10, 20, 30), RGB(10, 20, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VIZO_GRID_COLOR_DATA theme;
        theme.m_clrBackground = c.themeBack;
        theme.m_EvenColors.m_clrBackground = c.even;
        theme.m_OddColors.m_clrBackground = c.odd;
        grid->SetColorTheme(theme, FALSE);
        grid->EnableAlternateRows(c.alternate);
        Calls().clear();
        Paint();
        EXPECT_EQ(CountCalls("item") > 0, c.askManager);
        const CRect r0 = pRow0->GetItem(0)->GetRect();
        EXPECT_EQ(At(r0.CenterPoint().x, r0.CenterPoint().y), c.expectRow0);
        const CRect r1 = grid->GetRow(1)->GetItem(0)->GetRect();
        EXPECT_EQ(At(r1.CenterPoint().x, r1.CenterPoint().y), c.expectRow1);
    }

    // A selected item without focus: the inactive-selection colours when
    // set, else the selection colours.
    VIZO_GRID_COLOR_DATA theme;
    theme.m_SelColors.m_clrBackground = RGB(0, 0, 250);
    grid->SetColorTheme(theme, FALSE);
    grid->SetFocusedFlag(FALSE);
    grid->AdjustLayout();
    // (0,0) is the current item, (0,1) selected beside it.
    grid->SetCurSel(CVizoGridItemID(0, 0), CVizoGridCtrl::SEL_NEW | 0x8, FALSE);
    grid->SetCurSel(CVizoGridItemID(0, 1), CVizoGridCtrl::SEL_EXTEND | 0x8, FALSE);
    ASSERT_TRUE(pRow0->GetItem(1)->IsSelected());
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect rs = pRow0->GetItem(1)->GetRect();
    EXPECT_EQ(At(rs.CenterPoint().x, rs.CenterPoint().y), RGB(0, 0, 250));
    theme.m_InactiveSelColors.m_clrBackground = RGB(120, 120, 120);
    grid->SetColorTheme(theme, FALSE);
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(At(rs.CenterPoint().x, rs.CenterPoint().y), RGB(120, 120, 120));
}

// A header item drawn with the selected fill takes the selected text colour
// too (a dark look's selected header is dark: unselected text vanished on it).
TEST_F(GridPaintTest, ASelectedColumnsHeaderTextTakesTheSelectedTextColour)
{
    MakeGrid(300, 200);
    AddTextRow({L"a", L"b"});
    VIZO_GRID_COLOR_DATA theme;
    theme.m_HeaderColors.m_clrText = RGB(0, 0, 0);
    theme.m_HeaderSelColors.m_clrText = RGB(250, 0, 0);
    grid->SetColorTheme(theme, FALSE);
    const auto redIn = [&] {
        return CountPixels(grid->GetSafeHwnd(), grid->GetHeaderRect(),
                           [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; });
    };
    Paint();
    EXPECT_EQ(redIn(), 0) << "nothing selected";
    grid->SetCurSel(CVizoGridItemID(0, 1), CVizoGridCtrl::SEL_NEW | 0x8, FALSE);
    ASSERT_TRUE(grid->GetRow(0)->GetItem(1)->IsSelected());
    Paint();
    EXPECT_GT(redIn(), 0) << "the selected column's caption";
}

TEST_F(GridPaintTest, DataBarsAndColourScales)
{
    MakeGrid(300, 200);
    grid->EnableGridLines(FALSE);
    grid->EnableAlternateRows(FALSE);
    struct Case {
        int value;
        int expectWidth; // of the bar inside an item 98 wide (96 inside its margin); -1 none
    } cases[] = {{0, 1}, {50, 48}, {100, 96}, {101, -1}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        grid->RemoveAll();
        CVizoGridRow* pRow = AddTextRow({L"", L""});
        pRow->GetItem(0)->SetDataBarValue(c.value);
        Paint();
        const CRect r = pRow->GetItem(0)->GetRect();
        const int y = r.CenterPoint().y;
        int n = 0;
        for (int x = r.left; x < r.right; ++x)
            n += At(x, y) == RGB(205, 220, 249) || At(x, y) == RGB(156, 187, 243) ? 1 : 0;
        EXPECT_EQ(n, c.expectWidth < 0 ? 0 : c.expectWidth);
    }

    // Colour scale: the default three colours; 250 draws like 100; a
    // two-colour scale at 50 is the mix of low and high; -1 none.
    grid->RemoveAll();
    CVizoGridRow* pRow = AddTextRow({L"", L""});
    grid->AdjustLayout();
    CVizoGridItem* pItem = pRow->GetItem(0);
    COLORREF clr = 0, clr100 = 0;
    pItem->SetColorScaleValue(-1);
    EXPECT_FALSE(pItem->GetColorScaleColor(clr, FALSE));
    pItem->SetColorScaleValue(100);
    ASSERT_TRUE(pItem->GetColorScaleColor(clr100, FALSE));
    pItem->SetColorScaleValue(250);
    ASSERT_TRUE(pItem->GetColorScaleColor(clr, FALSE));
    EXPECT_EQ(clr, clr100);
    pItem->SetColorScaleValue(50);
    ASSERT_TRUE(pItem->GetColorScaleColor(clr, FALSE));
    EXPECT_EQ(clr, RGB(255, 235, 132));
    VIZO_GRID_COLOR_DATA theme;
    theme.m_clrColorScaleLow = RGB(0, 0, 255);
    theme.m_clrColorScaleHigh = RGB(255, 0, 0);
    grid->SetColorTheme(theme, FALSE);
    ASSERT_TRUE(pItem->GetColorScaleColor(clr, FALSE));
    EXPECT_EQ(clr, CVizoDrawManager::InterpolateColor(RGB(0, 0, 255), RGB(255, 0, 0), 0.5));
    Paint();
    const CRect r = pItem->GetRect();
    EXPECT_EQ(At(r.CenterPoint().x, r.CenterPoint().y), clr) << "the scale colour fills the item";
}

// ---- the visual manager's hooks ----

TEST_F(GridPaintTest, VisualManagerHooksGetTheirDocumentedArguments)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CGridHookManager));
    MakeGrid(400, 200, 3);
    grid->EnableRowHeader(TRUE, static_cast<DWORD>(-1), 40);
    grid->GetColumnsInfo().SortState()[1] = 1;
    grid->EnableAlternateRows(FALSE);
    AddTextRow({L"a", L"b", L"c"});
    AddTextRow({L"d", L"e", L"f"});
    grid->AdjustLayout();
    grid->SetCurSel(CVizoGridItemID(1, 0), CVizoGridCtrl::SEL_NEW | 0x8, FALSE);
    grid->SetCurSel(CVizoGridItemID(1, 1), CVizoGridCtrl::SEL_EXTEND | 0x8, FALSE);
    // The mouse holds the third column's header item down.
    const CRect header = grid->GetHeaderRect();
    POINT pt{header.left + 250, header.top + 5};
    ::ClientToScreen(grid->GetSafeHwnd(), &pt);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformPumpMessages();
    Calls().clear();
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    CRect rectClient;
    grid->GetClientRect(rectClient);
    // The rows area: right of the row header, below the header.
    ASSERT_GE(CountCalls("background"), 1u);
    const HOOK_CALL& bg = Calls().front();
    EXPECT_EQ(bg.name, "background");
    EXPECT_EQ(bg.rect, CRect(rectClient.left + grid->GetRowHeaderRect().Width(),
                             rectClient.top + grid->GetHeaderRect().Height(), rectClient.right, rectClient.bottom));

    // One border per column plus the empty space after the last; only the
    // held column is drawn pressed. (The base look draws the row-header
    // and corner borders through the same hook: those lie left of it.)
    std::vector<HOOK_CALL> headers;
    for (const HOOK_CALL& c : Calls())
        if (c.name == "header" && c.rect.left >= grid->GetHeaderRect().left)
            headers.push_back(c);
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[0].rect.top, grid->GetHeaderRect().top);
    EXPECT_EQ(headers[0].rect.left, grid->GetHeaderRect().left);
    EXPECT_EQ(headers[0].rect.Height(), grid->GetHeaderRect().Height());
    EXPECT_FALSE(headers[0].b1);
    EXPECT_FALSE(headers[1].b1);
    EXPECT_TRUE(headers[2].b1);
    EXPECT_FALSE(headers[3].b1);

    // The sorted column's arrow, ascending, inside its header item.
    ASSERT_EQ(CountCalls("sort"), 1u);
    for (const HOOK_CALL& c : Calls())
        if (c.name == "sort") {
            EXPECT_TRUE(c.b1);
            EXPECT_TRUE(headers[1].rect.PtInRect(c.rect.CenterPoint()));
        }

    // Items: (1,0) and (1,1) selected, the current (1,0) also focused; none sorted.
    size_t nSelected = 0, nFocused = 0;
    for (const HOOK_CALL& c : Calls())
        if (c.name == "item") {
            nSelected += c.b1 ? 1 : 0;
            nFocused += c.b2 ? 1 : 0;
            EXPECT_FALSE(c.b3);
        }
    EXPECT_EQ(nSelected, 2u) << "both items of the range, the current one too";
    EXPECT_EQ(nFocused, 1u);
    EXPECT_EQ(CountCalls("rowheader"), 2u);
    EXPECT_EQ(CountCalls("selectall"), 1u);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    PlatformPumpMessages();
}

namespace {

BOOL AnswerRowNumbers(VIZO_GRID_VIRTUAL_REQUEST* pRequest, LPARAM)
{
    if (pRequest->nColumn >= 0) {
        pRequest->varValue.vt = VT_I4;
        pRequest->varValue.lVal = pRequest->nRow;
    }
    return TRUE;
}

} // namespace

// Virtual rows are drawn by index from the first on screen, at the end of
// a large list as at its top.
TEST_F(GridPaintTest, VirtualRowsPaintWhereverTheListIsScrolled)
{
    MakeGrid(300, 200);
    grid->EnableGridLines(FALSE);
    grid->EnableAlternateRows(FALSE);
    grid->EnableVirtualMode(&AnswerRowNumbers, 0);
    grid->SetVirtualRows(100000);
    Paint();
    const CRect list = grid->GetListRect();
    const COLORREF clrBack = VIZOGetGlobalData().m_clrWindow;
    const int nTop = CountOther(list, clrBack);
    EXPECT_GT(nTop, 50);
    grid->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(grid->GetVScrollPos(), 0);
    EXPECT_GT(CountOther(list, clrBack), nTop) << "five-digit numbers cover more than the first rows' short ones";
}

// ---- bad input ----

TEST_F(GridPaintTest, HostileTextsNeitherCrashNorSlowTheRepaint)
{
    MakeGrid(600, 300, 3);
    const std::wstring huge(1 << 20, L'x');
    AddTextRow({huge.c_str(), L"a\rb\nc\td", L"tail"});
    const wchar_t withNul[] = {L'a', L'\0', L'b', L'\0'};
    CVizoGridRow* pRow = grid->CreateRowWithItems(3);
    pRow->GetItem(0)->SetValue(COleVariant(CString(withNul, 3)), FALSE);
    pRow->GetItem(1)->SetValue(COleVariant(L"\x05E9\x05DC\x05D5\x05DD \x0627\x0644\x0633\x0644\x0627\x0645"), FALSE);
    pRow->GetItem(2)->SetValue(COleVariant(L"e\x0301\x0301\x0301\x0301 a\x0308"), FALSE);
    grid->AddRow(pRow, FALSE);
    CVizoGridRow* pMulti = grid->CreateMultiLineRow(2);
    pMulti->GetItem(0)->SetValue(COleVariant(CString(huge.c_str()) + L"\nsecond\nthird"), FALSE);
    grid->AddRow(pMulti, FALSE);
    Paint();

    const auto t0 = std::chrono::steady_clock::now();
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
#if defined(LUMBR_ASAN)
    const double limit = 2000.0; // instrumented builds run several times slower
#else
    const double limit = 250.0;
#endif
    EXPECT_LT(ms, limit) << "a 1 MB cell costs what a visible line costs";
    EXPECT_TRUE(grid->GetRow(0)->GetItem(0)->IsTextCut());
    EXPECT_EQ(grid->GetRow(0)->GetItem(0)->GetLabel().GetLength(), 1 << 20) << "the item keeps the whole text";

    // A zero-width column and one-pixel rows still paint.
    grid->SetColumnWidth(1, 0);
    grid->SetCustomRowHeight(1);
    Paint();
    grid->SetCustomRowHeight(0);
    grid->SetColumnWidth(1, 100);
    Paint();
    EXPECT_GT(CountOther(grid->GetListRect(), VIZOGetGlobalData().m_clrWindow), 0);
}

TEST_F(GridPaintTest, DoDrawTextCutsAndReportsWhatDoesNotFit)
{
    MakeGrid(300, 200);
    CClientDC dc(grid.get());
    ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HFONT>(grid->SendMessage(WM_GETFONT)));
    struct Case {
        const wchar_t* text;
        int width, height;
        UINT format;
        BOOL cut;
    } cases[] = {
        {L"short", 200, 20, DT_SINGLELINE | DT_LEFT, FALSE},
        {L"a text far too wide for a narrow cell", 40, 20, DT_SINGLELINE | DT_RIGHT | DT_END_ELLIPSIS, TRUE},
        {L"one\ntwo\nthree\nfour", 200, 34, DT_WORDBREAK | DT_END_ELLIPSIS, TRUE},
        {L"one\ntwo", 200, 60, DT_WORDBREAK, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CString(c.text).GetLength());
        EXPECT_EQ(grid->DoDrawText(&dc, c.text, CRect(0, 0, c.width, c.height), c.format), c.cut);
        if (c.format & DT_SINGLELINE) {
            EXPECT_LE(grid->GetLastTextWidth(), c.width);
        }
    }
}

// ---- the colour theme ----

TEST_F(GridPaintTest, ThemeScrollBarsFontsAndFollowingTheVisualManager)
{
    MakeGrid(300, 200);
    VIZO_GRID_COLOR_DATA theme;
    theme.m_ScrollBarColors.m_clr1[0] = RGB(1, 2, 3);
    grid->SetColorTheme(theme, FALSE);
    EXPECT_EQ(grid->GetScrollBarCtrl(SB_VERT) ? static_cast<CVizoScrollBar*>(grid->GetScrollBarCtrl(SB_VERT))->GetVisualStyle() : -1,
              CVizoScrollBar::StyleCustomColors);
    theme.m_ScrollBarColors.m_clr1[0] = kNone;
    grid->SetColorTheme(theme, FALSE);
    EXPECT_EQ(static_cast<CVizoScrollBar*>(grid->GetScrollBarCtrl(SB_VERT))->GetVisualStyle(), grid->GetScrollBarsStyle());
    EXPECT_FALSE(grid->IsThemedLook()) << "a theme of the application's own";

    // Following the Office XP look takes its theme and its themed flag.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    grid->SetVisualManagerColorTheme(TRUE, FALSE, TRUE, TRUE);
    EXPECT_TRUE(grid->IsVisualManagerStyle());
    EXPECT_TRUE(grid->IsThemedLook());
    EXPECT_NE(grid->GetColorTheme().m_SelColors.m_clrBackground, kNone);

    // Zoom 1.0 has no zoomed fonts.
    grid->UpdateFonts();
    EXPECT_EQ(grid->ScaledFont(), nullptr);
    EXPECT_NE(grid->GetBoldFont(TRUE), nullptr);
}

TEST(GridColorData, RecordPositionsAndTheTagReader)
{
    // Themes address the record by position: four-byte values in order.
    VIZO_GRID_COLOR_DATA data;
    data.m_EvenColors.m_clrBackground = 11;
    data.m_LeftOffsetColors.m_clrBorder = 22;
    data.m_clrHorzLine = 33;
    data.m_DataBarColors.m_clrBackground = 44;
    data.m_bThemedLook = 55;
    data.m_clrTreeLine = 66;
    data.m_ScrollBarColors.m_clr4 = 77;
    const auto* v = reinterpret_cast<const DWORD*>(&data);
    EXPECT_EQ(v[3], 11u);
    EXPECT_EQ(v[42], 22u);
    EXPECT_EQ(v[43], 33u);
    EXPECT_EQ(v[56], 44u);
    EXPECT_EQ(v[86], 55u);
    EXPECT_EQ(v[91], 66u);
    EXPECT_EQ(v[104], 77u);
    EXPECT_EQ(VIZO_GRID_COLOR_DATA().m_EvenColors.m_nGradientAngle, 90);

    CVizoTagManager tm(L"<GRID><EVEN_COLORS><COLOR_FILL>10,20,30</COLOR_FILL><GRADIENT_ANGLE>45</GRADIENT_ANGLE>"
                       L"</EVEN_COLORS><COLOR_TEXT>1,2,3</COLOR_TEXT><COLOR_H_LINE>4,5,6</COLOR_H_LINE></GRID>");
    VIZO_GRID_COLOR_DATA read;
    read.m_clrBorder = 99; // the whole set replaces the target
    ASSERT_TRUE(tm.ReadGridColors(L"GRID", read));
    EXPECT_EQ(read.m_EvenColors.m_clrBackground, RGB(10, 20, 30));
    EXPECT_EQ(read.m_EvenColors.m_nGradientAngle, 45);
    EXPECT_EQ(read.m_EvenColors.m_clrText, kNone);
    EXPECT_EQ(read.m_clrText, RGB(1, 2, 3));
    EXPECT_EQ(read.m_clrHorzLine, RGB(4, 5, 6));
    EXPECT_EQ(read.m_clrBorder, kNone);
    EXPECT_FALSE(tm.ReadGridColors(L"MISSING", read));
}

// ---- whole grids against their references ----

namespace {

// Room for text smoothing, none for a piece that moved or changed colour.
constexpr int kTolerance = 12;

void CompareWithReference(const std::string& name, HWND hWnd)
{
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(hWnd, img));
    std::vector<std::uint32_t> actual;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            actual.push_back(img.Row(y)[x] | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(WriteBgraPng(golden, img.Width(), img.Height(), actual));
        return;
    }
    ExpectMatchesReference(golden, img.Width(), img.Height(), actual, kTolerance, name + "_actual.png",
                           " (rebaseline-grid.sh rewrites the references on purpose)");
}

} // namespace

// The application's browser: header click selects, row header with the
// marker, whole-row selection, no grid lines or alternate rows, the look's
// colours, a link column, 30 rows and one selected.
TEST_F(GridPaintTest, BrowserShapedGridMatchesItsReference)
{
    MakeGrid(640, 400, 0);
    FillBrowserShapedGrid(*grid, 30);
    grid->SetCurSel(CVizoGridItemID(4, 0), CVizoGridCtrl::SEL_NEW | 0x8, FALSE);
    grid->SetFocusedFlag(TRUE);
    Paint();
    CompareWithReference("grid_browser", grid->GetSafeHwnd());
}

// The toolkit's grid features: group-by box with two grouping columns,
// filter bar, a sorted column, check, colour, date-time and link items, a
// multi-line row with a merged block, grid lines and alternate rows.
TEST_F(GridPaintTest, FeatureGridMatchesItsReference)
{
    MakeGrid(640, 400, 0);
    const wchar_t* columns[] = {L"Name", L"Done", L"Colour", L"Date", L"Link", L"Kind"};
    for (int i = 0; i < 6; ++i)
        grid->InsertColumn(i, columns[i], i == 5 ? 60 : 100);
    grid->EnableGroupByBox(TRUE);
    grid->InsertGroupColumn(0, 5);
    grid->InsertGroupColumn(1, 1);
    grid->SetSortColumn(3, FALSE);
    grid->EnableFilterBar(TRUE);
    grid->EnableRowHeader(TRUE);
    for (int i = 0; i < 6; ++i) {
        CVizoGridRow* pRow = grid->CreateRowWithItems(6);
        pRow->GetItem(5)->SetValue(COleVariant(i < 4 ? L"Mail" : L"Web"), FALSE);
        pRow->GetItem(0)->SetValue(COleVariant((L"Item " + std::to_wstring(i)).c_str()), FALSE);
        pRow->ReplaceItem(1, new CVizoGridCheckItem(i % 2 != 0));
        pRow->ReplaceItem(2, new CVizoGridColorItem(RGB(40 * i, 255 - 40 * i, 128)));
        pRow->ReplaceItem(3, new CVizoGridDateTimeItem(COleDateTime(2026, 1 + i, 10 + i, 0, 0, 0).m_dt));
        pRow->ReplaceItem(4, new CVizoGridURLItem(L"example.org"));
        pRow->GetItem(0)->SetDataBarValue(i * 20);
        grid->AddRow(pRow, FALSE);
    }
    CVizoGridRow* pMulti = grid->CreateMultiLineRow(3);
    pMulti->GetItem(0)->SetValue(COleVariant(L"First line\nSecond line\nThird line"), FALSE);
    pMulti->ReplaceItem(1, new CVizoGridCheckItem(true));
    pMulti->GetItem(5)->SetValue(COleVariant(L"Web"), FALSE);
    pMulti->GetItem(2)->SetValue(COleVariant(L"A merged block over three columns"), FALSE);
    grid->AddRow(pMulti, FALSE);
    grid->AdjustLayout();
    // The merged block: the multi-line row's colour, date and link cells
    // (ids are display positions, known once the rows are laid out).
    auto* pBlock = new CVizoGridMergedCells;
    pBlock->m_nLeft = 2;
    pBlock->m_nRight = 4;
    pBlock->m_nTop = pBlock->m_nBottom = pMulti->GetRowId();
    for (int c = 2; c <= 4; ++c)
        pMulti->GetItem(c)->SetMergedCells(pBlock);
    Paint();
    CompareWithReference("grid_features", grid->GetSafeHwnd());
}
