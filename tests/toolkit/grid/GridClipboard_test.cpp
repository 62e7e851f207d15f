// The grid's clipboard: the text and HTML it copies, the "HTML Format"
// offsets, the private formats written and read back by the serialize
// manager (cells and rows), the confirmations, and refusals of bad bytes
// offered under the grid's format names.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridCtrl.h"
#include "VizoGridSerializeManager.h"

#include "Archive.h"
#include "GlobalMemory.h"
#include "MemFile.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Id = CVizoGridItemID;
using Range = CVizoGridRange;

// Answers the two questions without a box and counts them.
class CClipGrid : public CVizoGridCtrl {
public:
    int nAskClear = 0, nAskReplace = 0;
    BOOL bAnswer = TRUE;
    BOOL ConfirmClear() override
    {
        ++nAskClear;
        return bAnswer;
    }
    BOOL ConfirmReplace() override
    {
        ++nAskReplace;
        return bAnswer;
    }
};

UINT HtmlFormat() { return ::RegisterClipboardFormatW(L"HTML Format"); }
UINT CellsFormat() { return ::RegisterClipboardFormatW(L"VIZOGridCtrlFmt2"); }
UINT RowsFormat() { return ::RegisterClipboardFormatW(L"VIZOGridCtrlFmt1"); }

std::string ClipboardBytes(UINT nFormat)
{
    std::string out;
    if (!::OpenClipboard(nullptr))
        return out;
    if (HANDLE h = ::GetClipboardData(nFormat)) {
        const char* p = static_cast<const char*>(::GlobalLock(h));
        out.assign(p, ::GlobalSize(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return out;
}

// Puts bytes on the clipboard as `owner` would (null: no window of ours).
void PutBytes(UINT nFormat, const std::string& bytes, HWND owner)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ASSERT_TRUE(::EmptyClipboard());
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    ::SetClipboardData(nFormat, h);
    ::CloseClipboard();
}

class GridClipboardTest : public RangeControlsTest {
protected:
    void TearDown() override
    {
        grid.reset();
        other.reset();
        RangeControlsTest::TearDown();
    }

    // Columns A.. with cells "<row><column letter>" ("0A", "0B", ...).
    static std::unique_ptr<CClipGrid> MakeGrid(CWnd* pParent, UINT nId, int nColumns, int nRows, BOOL bFill = TRUE)
    {
        auto g = std::make_unique<CClipGrid>();
        EXPECT_TRUE(g->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), pParent, nId));
        for (int c = 0; c < nColumns; ++c)
            g->InsertColumn(c, CString(static_cast<wchar_t>(L'A' + c)), 60);
        for (int r = 0; r < nRows; ++r) {
            CVizoGridRow* pRow = g->CreateRowWithItems(nColumns);
            pRow->SetData(static_cast<DWORD_PTR>(1000 + r));
            for (int c = 0; c < nColumns && bFill; ++c) {
                const std::wstring text = std::to_wstring(r) + static_cast<wchar_t>(L'A' + c);
                pRow->GetItem(c)->SetValue(COleVariant(text.c_str()), FALSE);
            }
            g->AddRow(pRow, FALSE);
        }
        g->AdjustLayout();
        return g;
    }

    void Make(int nColumns = 5, int nRows = 6) { grid = MakeGrid(Parent(), 7, nColumns, nRows); }

    // Selects the block between two cells as a new range (or an added one).
    static void Select(CVizoGridCtrl& g, Id from, Id to, BOOL bAdd = FALSE)
    {
        g.SetCurSel(from, bAdd ? 0x220 : 0x088, FALSE);
        g.SetCurSel(to, bAdd ? 0x140 : 0x108, FALSE);
    }

    static CString Cell(CVizoGridCtrl& g, int nRow, int nColumn) { return g.GetRow(nRow)->GetItem(nColumn)->FormatItem(); }

    // Every cell, tab between cells: compared before and after a refusal.
    static CString Dump(CVizoGridCtrl& g)
    {
        CString s;
        g.ExportAllToText(s, 0x2);
        return s;
    }

    // The private bytes of a copy of the block.
    std::string CopyBytes(Id from, Id to, UINT nFormat)
    {
        Select(*grid, from, to);
        EXPECT_TRUE(grid->CopyToClipboard());
        return ClipboardBytes(nFormat);
    }

    std::unique_ptr<CClipGrid> grid, other;
};

} // namespace

// ---- text ----

TEST_F(GridClipboardTest, CopyPutsTabTextHtmlAndThePrivateFormat)
{
    Make(2, 2);
    grid->GetRow(0)->GetItem(0)->SetValue(COleVariant(L"a"), FALSE);
    grid->GetRow(0)->GetItem(1)->SetValue(COleVariant(L"b;c"), FALSE);
    grid->GetColumnsInfo().SetColumnName(0, L"ColA");
    grid->GetColumnsInfo().SetColumnName(1, L"ColB");
    Select(*grid, Id(0, 0), Id(0, 1));

    ASSERT_TRUE(grid->CopyToClipboard(static_cast<DWORD>(-1)));
    EXPECT_EQ(ClipboardText(), L"a\tb;c");
    EXPECT_TRUE(::IsClipboardFormatAvailable(HtmlFormat()));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CellsFormat()));
    EXPECT_EQ(::GetClipboardOwner(), grid->GetSafeHwnd());

    grid->SetTextCopyFlags(0x1001);
    ASSERT_TRUE(grid->CopyTextToClipboard());
    EXPECT_EQ(ClipboardText(), L"ColA;ColB\r\na;\"b;c\"");
    EXPECT_FALSE(::IsClipboardFormatAvailable(CellsFormat())) << "text only";
}

TEST_F(GridClipboardTest, QuotingFollowsTheFlags)
{
    Make(1, 1);
    struct Case {
        const wchar_t* in;
        DWORD flags;
        const wchar_t* out;
    } cases[] = {
        {L"say \"hi\"", 0x1, L"\"say \"\"hi\"\"\""},
        {L"say \"hi\"", 0x2, L"say \"hi\""},
        {L"a,b", 0x1, L"\"a,b\""},
        {L"two\nlines", 0x1, L"\"two\nlines\""},
        {L"cr\ronly", 0x1, L"cr\ronly"},
        {L"plain", 0x1, L"plain"},
    };
    for (const Case& c : cases) {
        CString s = c.in;
        grid->QuoteText(s, c.flags);
        EXPECT_EQ(std::wstring(s.GetString()), c.out) << c.in;
    }
}

TEST_F(GridClipboardTest, TextSkipsHiddenRowsAndEmptyHeaderNames)
{
    Make(2, 2);
    // Row 2 under row 1, collapsed: not visible, so not copied.
    CVizoGridRow* pParent = grid->GetRow(1);
    pParent->AllowSubItems(TRUE);
    CVizoGridRow* pChild = grid->CreateRowWithItems(2);
    pChild->GetItem(0)->SetValue(COleVariant(L"2A"), FALSE);
    pParent->AddSubItem(pChild, FALSE);
    pParent->Expand(FALSE);
    grid->AdjustLayout();
    ASSERT_EQ(grid->GetRow(2), pChild);
    grid->GetColumnsInfo().SetColumnName(0, L"");
    CString s;
    grid->ExportToText(s, Range(0, 1, 1, 2), 0x1001);
    EXPECT_EQ(std::wstring(s.GetString()), L"B\r\n1A;1B");
}

// ---- HTML ----

TEST_F(GridClipboardTest, HtmlTableLinesEscapingAndColours)
{
    Make(2, 1);
    grid->GetColumnsInfo().SetColumnName(0, L"A");
    grid->GetColumnsInfo().SetColumnName(1, L"B");
    grid->GetRow(0)->GetItem(0)->SetValue(COleVariant(L"a"), FALSE);
    grid->GetRow(0)->GetItem(1)->SetValue(COleVariant(L"b"), FALSE);
    CString s;
    grid->ExportToHtml(s, Range(0, 0, 1, 0), 0);
    EXPECT_EQ(std::wstring(s.GetString()), L"<TABLE BORDER=1>\r\n"
                                           L" <TR>\r\n"
                                           L"  <TH>A</TH>\r\n"
                                           L"  <TH>B</TH>\r\n"
                                           L" </TR>\r\n"
                                           L" <TR>\r\n"
                                           L"  <TD>a</TD>\r\n"
                                           L"  <TD>b</TD>\r\n"
                                           L" </TR>\r\n"
                                           L"</TABLE>\r\n");

    // An empty cell, a red one, text that looks like markup or an entity,
    // and a header that would inject markup.
    grid->GetRow(0)->GetItem(0)->EmptyValue(FALSE);
    grid->GetRow(0)->GetItem(1)->SetValue(COleVariant(L"a&lt;b <i>\"x\""), FALSE);
    grid->GetRow(0)->GetItem(1)->SetTextColor(RGB(255, 0, 0));
    grid->GetColumnsInfo().SetColumnName(1, L"<script>");
    s.Empty();
    grid->ExportToHtml(s, Range(0, 0, 1, 0), 0x100);
    const std::wstring html = s.GetString();
    EXPECT_NE(html.find(L"  <TD>&nbsp;</TD>\r\n"), std::wstring::npos) << html;
    EXPECT_NE(html.find(L"  <TD style=\"color:#ff0000;\">a&amp;lt;b &lt;i&gt;&quot;x&quot;</TD>\r\n"), std::wstring::npos) << html;
    EXPECT_NE(html.find(L"<TH>&lt;script&gt;</TH>"), std::wstring::npos) << html;
    EXPECT_EQ(html.find(L"<script>"), std::wstring::npos);
}

TEST_F(GridClipboardTest, HtmlFormatOffsetsHoldForEveryFragmentLength)
{
    // Lengths around the points where an offset gains a digit are where a
    // header length guessed from placeholders goes wrong.
    for (int n = 0; n < 12000; n += (n > 700 && n < 1100) || (n > 9700 && n < 10000) ? 1 : 97) {
        const CString fragment(L'x', n);
        const std::string data = CVizoGridCtrl::BuildHtmlClipboardData(fragment);
        ASSERT_EQ(data.back(), '\0');
        auto number = [&](const char* key) {
            const size_t at = data.find(key);
            return at == std::string::npos ? -1L : std::stol(data.substr(at + std::strlen(key)));
        };
        const long startHtml = number("StartHTML:"), endHtml = number("EndHTML:");
        const long startFragment = number("StartFragment:"), endFragment = number("EndFragment:");
        SCOPED_TRACE(n);
        ASSERT_EQ(startHtml, static_cast<long>(data.find("<HTML>")));
        EXPECT_EQ(startFragment, startHtml + 39);
        EXPECT_EQ(endFragment, startFragment + n);
        EXPECT_EQ(endHtml, endFragment + 39);
        EXPECT_EQ(endHtml, static_cast<long>(data.size()) - 1);
        EXPECT_EQ(data.compare(static_cast<size_t>(endFragment), 19, "<!--EndFragment -->"), 0);
    }
}

TEST_F(GridClipboardTest, HtmlFormatOnTheClipboardIsUtf8)
{
    Make(1, 1);
    grid->GetRow(0)->GetItem(0)->SetValue(COleVariant(L"\u00e9"), FALSE);
    Select(*grid, Id(0, 0), Id(0, 0));
    ASSERT_TRUE(grid->CopyToClipboard(0x10));
    const std::string data = ClipboardBytes(HtmlFormat());
    EXPECT_NE(data.find("<TD>\xc3\xa9</TD>"), std::string::npos);
    // Without a text flag the HTML source is the text.
    EXPECT_NE(ClipboardText().find(L"<TABLE BORDER=1>"), std::wstring::npos);
}

// ---- the private format: collecting ----

TEST_F(GridClipboardTest, TwoCellsAreStoredRelativeToTheirBlock)
{
    Make();
    Select(*grid, Id(2, 1), Id(2, 1));
    Select(*grid, Id(4, 3), Id(4, 3), TRUE);
    CVizoGridSerializeManager& m = *grid->GetSerializeManager();
    ASSERT_TRUE(m.PrepareDataFromSelection());
    EXPECT_EQ(m.GetOffsetRow(), 2);
    EXPECT_EQ(m.GetOffsetColumn(), 1);
    Range r;
    ASSERT_TRUE(m.GetRange(0, r));
    EXPECT_EQ(r, Range(0, 0, 0, 0));
    ASSERT_TRUE(m.GetRange(1, r));
    EXPECT_EQ(r, Range(2, 2, 2, 2));
    EXPECT_FALSE(m.GetRange(2, r));
    // Each block: the count 1 and one item object.
    const auto* pBlock = m.GetSerializedRange(1);
    std::vector<BYTE> data = pBlock->m_data;
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    int n = 0;
    ar >> n;
    EXPECT_EQ(n, 1);
    std::unique_ptr<CObject> pItem(ar.ReadObject(RUNTIME_CLASS(CVizoGridItem)));
    ASSERT_TRUE(pItem);
    EXPECT_EQ(std::wstring(static_cast<CVizoGridItem*>(pItem.get())->FormatItem().GetString()), L"4D");
    EXPECT_EQ(ar.GetBytesLeft(), 0);
}

namespace {
BOOL HideRowThree(CVizoGridRow* pRow, LPARAM) { return pRow->GetData() == 1003; }
} // namespace

TEST_F(GridClipboardTest, FilteredRowsBecomeOneRowRecords)
{
    Make();
    grid->SetFilterCallback(HideRowThree, 0);
    grid->EnableFilter(TRUE);
    grid->AdjustLayout();
    Select(*grid, Id(1, 0), Id(5, 0));
    CVizoGridSerializeManager& m = *grid->GetSerializeManager();
    ASSERT_TRUE(m.PrepareDataFromSelection());
    ASSERT_EQ(m.GetRangeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        Range r;
        ASSERT_TRUE(m.GetRange(i, r));
        EXPECT_EQ(r, Range(0, i, 0, i));
    }
}

// ---- the private format: pasting cells ----

TEST_F(GridClipboardTest, CellPasteReplacesAfterOneQuestionAndCancelKeepsAll)
{
    Make();
    Select(*grid, Id(0, 0), Id(1, 1));
    ASSERT_TRUE(grid->CopyToClipboard());

    grid->bAnswer = FALSE;
    grid->SetCurSel(Id(3, 2), 0x088, FALSE);
    const CString before = Dump(*grid);
    EXPECT_FALSE(grid->Paste());
    EXPECT_EQ(grid->nAskReplace, 1);
    EXPECT_EQ(Dump(*grid), before);

    grid->bAnswer = TRUE;
    grid->nAskReplace = 0;
    grid->SetCurSel(Id(3, 2), 0x088, FALSE);
    ASSERT_TRUE(grid->Paste());
    EXPECT_EQ(grid->nAskReplace, 1) << "once for the whole paste";
    EXPECT_EQ(Cell(*grid, 3, 2), L"0A");
    EXPECT_EQ(Cell(*grid, 4, 3), L"1B");
    EXPECT_EQ(Cell(*grid, 3, 4), L"3E") << "outside the block";
    EXPECT_EQ(grid->GetSelectionRanges(), std::vector<Range>{Range(2, 3, 3, 4)});
    EXPECT_EQ(grid->GetRow(3)->GetItem(2)->GetData(), 0u) << "item data of this process kept (it was 0)";
}

TEST_F(GridClipboardTest, PasteIntoEmptyCellsAsksNothingAndNoCurrentItemMeansTopLeft)
{
    Make();
    Select(*grid, Id(4, 3), Id(5, 4));
    ASSERT_TRUE(grid->CopyToClipboard());
    other = MakeGrid(Parent(), 8, 5, 6, FALSE);
    ASSERT_TRUE(other->Paste());
    EXPECT_EQ(other->nAskReplace, 0);
    EXPECT_EQ(Cell(*other, 0, 0), L"4D");
    EXPECT_EQ(Cell(*other, 1, 1), L"5E");
}

TEST_F(GridClipboardTest, BlockPastTheLastRowIsRefusedBeforeAnyQuestion)
{
    Make();
    Select(*grid, Id(0, 0), Id(2, 0));
    ASSERT_TRUE(grid->CopyToClipboard());
    grid->SetCurSel(Id(4, 0), 0x088, FALSE);
    const CString before = Dump(*grid);
    EXPECT_FALSE(grid->Paste());
    EXPECT_EQ(grid->nAskReplace, 0);
    EXPECT_EQ(Dump(*grid), before);
}

TEST_F(GridClipboardTest, CutAndClear)
{
    Make();
    // Cell mode: cut empties the cells without asking.
    Select(*grid, Id(1, 1), Id(2, 2));
    ASSERT_TRUE(grid->Cut(static_cast<DWORD>(-1)));
    EXPECT_EQ(grid->nAskClear, 0);
    EXPECT_EQ(Cell(*grid, 1, 1), L"");
    EXPECT_EQ(Cell(*grid, 2, 2), L"");
    EXPECT_EQ(Cell(*grid, 1, 3), L"1D");
    EXPECT_EQ(ClipboardText(), L"1B\t1C\r\n2B\t2C");

    // Clearing asks once over several ranges; a locked cell anywhere keeps all.
    Select(*grid, Id(0, 0), Id(0, 1));
    Select(*grid, Id(4, 0), Id(4, 1), TRUE);
    grid->GetRow(4)->GetItem(1)->AllowEdit(FALSE);
    EXPECT_FALSE(grid->ClearSelection(TRUE));
    EXPECT_EQ(Cell(*grid, 0, 0), L"0A");
    grid->GetRow(4)->GetItem(1)->AllowEdit(TRUE);
    grid->nAskClear = 0;
    EXPECT_TRUE(grid->ClearSelection(TRUE));
    EXPECT_EQ(grid->nAskClear, 1);
    EXPECT_EQ(Cell(*grid, 0, 0), L"");
    EXPECT_EQ(Cell(*grid, 4, 1), L"");
    // Nothing left to clear: no question.
    grid->nAskClear = 0;
    EXPECT_TRUE(grid->ClearSelection(TRUE));
    EXPECT_EQ(grid->nAskClear, 0);

    grid->SetReadOnly(TRUE);
    EXPECT_FALSE(grid->ClearSelection(FALSE));
    EXPECT_FALSE(grid->Paste());
}

// ---- the private format: rows ----

TEST_F(GridClipboardTest, RowModeCopiesWholeRowsAndRefusesADropIntoItself)
{
    Make();
    grid->SetWholeRowSel(TRUE);
    CVizoGridSerializeManager& m = *grid->GetSerializeManager();
    ASSERT_TRUE(m.SetClipboardFormatType(0x1));
    EXPECT_EQ(m.GetClipboardFormat(), RowsFormat());
    Select(*grid, Id(3, 0), Id(5, 0));
    ASSERT_TRUE(m.PrepareDataFromSelection());
    CMemFile file;
    ASSERT_TRUE(m.WriteToFile(file));
    file.SeekToBegin();
    ASSERT_TRUE(m.ReadFromFile(file));
    m.SetDataFromThisProcess(TRUE);
    EXPECT_FALSE(m.CanDropAt(4, 0, 3, 0, TRUE, 0)) << "inside its own block";
    EXPECT_TRUE(m.CanDropAt(3, 0, 3, 0, TRUE, 0));
    EXPECT_EQ(grid->GetRowCount(), 6) << "validation changes nothing";

    // The same rows pasted into an empty grid, row data kept in this process.
    other = MakeGrid(Parent(), 8, 5, 0);
    other->SetWholeRowSel(TRUE);
    other->GetSerializeManager()->SetClipboardFormatType(0x1);
    file.SeekToBegin();
    CVizoGridSerializeManager& o = *other->GetSerializeManager();
    o.SetDataFromThisProcess(TRUE);
    ASSERT_TRUE(o.ReadFromFile(file));
    ASSERT_TRUE(o.CanPasteAt(0, 0, FALSE));
    ASSERT_TRUE(o.PasteAt(0, 0, FALSE));
    ASSERT_EQ(other->GetRowCount(), 3);
    EXPECT_EQ(Cell(*other, 0, 0), L"3A");
    EXPECT_EQ(Cell(*other, 2, 4), L"5E");
    EXPECT_EQ(other->GetRow(2)->GetData(), 1005u);

    // A row-mode cut deletes the rows.
    Select(*grid, Id(1, 0), Id(2, 0));
    ASSERT_TRUE(grid->Cut(static_cast<DWORD>(-1)));
    grid->AdjustLayout();
    EXPECT_EQ(grid->GetRowCount(), 4);
    EXPECT_EQ(Cell(*grid, 1, 0), L"3A");
    EXPECT_TRUE(::IsClipboardFormatAvailable(RowsFormat()));
}

TEST_F(GridClipboardTest, RowModeMoveInsertsThenRemovesTheSource)
{
    Make();
    grid->SetWholeRowSel(TRUE);
    CVizoGridSerializeManager& m = *grid->GetSerializeManager();
    m.SetClipboardFormatType(0x1);
    m.SetDataFromThisProcess(TRUE);
    Select(*grid, Id(1, 0), Id(2, 0));
    ASSERT_TRUE(m.PrepareDataFromSelection());
    CMemFile file;
    ASSERT_TRUE(m.WriteToFile(file));
    file.SeekToBegin();
    ASSERT_TRUE(m.ReadFromFile(file));
    // Rows 1-2 dropped below row 4: 0 3 4 1 2 5.
    ASSERT_TRUE(m.DropAt(4, 0, 1, 0, TRUE, 1));
    grid->AdjustLayout();
    ASSERT_EQ(grid->GetRowCount(), 6);
    std::wstring order;
    for (int r = 0; r < 6; ++r)
        order += Cell(*grid, r, 0).GetString();
    EXPECT_EQ(order, L"0A3A4A1A2A5A");
    EXPECT_EQ(grid->GetSelectionRanges().size(), 1u);
    EXPECT_EQ(grid->GetSelectionRanges()[0].m_nTop, 3);
    EXPECT_EQ(grid->GetSelectionRanges()[0].m_nBottom, 4);
}

// ---- bad input ----

TEST_F(GridClipboardTest, StreamOfTheOtherModeIsRefused)
{
    Make();
    grid->SetWholeRowSel(TRUE);
    CVizoGridSerializeManager& m = *grid->GetSerializeManager();
    m.SetClipboardFormatType(0x1);
    Select(*grid, Id(1, 0), Id(1, 0));
    ASSERT_TRUE(m.PrepareDataFromSelection());
    CMemFile file;
    ASSERT_TRUE(m.WriteToFile(file));
    m.SetClipboardFormatType(0x2);
    file.SeekToBegin();
    EXPECT_FALSE(m.ReadFromFile(file));
    EXPECT_EQ(m.GetRangeCount(), 0);
}

namespace {

void PutInt(std::string& s, size_t at, int v) { std::memcpy(&s[at], &v, 4); }

// Bytes of the first occurrence of `what` replaced, or "" when absent.
std::string Replace(std::string s, const std::string& what, const std::string& with)
{
    const size_t at = s.find(what);
    if (at == std::string::npos)
        return {};
    return s.replace(at, what.size(), with);
}

} // namespace

TEST_F(GridClipboardTest, DamagedCellStreamsChangeNothing)
{
    Make();
    // One range of two rows by two cells at (1, B).
    const std::string good = CopyBytes(Id(1, 1), Id(2, 2), CellsFormat());
    ASSERT_GT(good.size(), 40u);
    const std::string item = "CVizoGridItem";
    struct Case {
        const char* name;
        std::function<std::string()> make;
    } cases[] = {
        {"truncated", [&] { return good.substr(0, good.size() - 3); }},
        {"header only", [&] { return good.substr(0, 16); }},
        {"wrong mode", [&] { std::string s = good; PutInt(s, 0, 1); return s; }},
        {"no ranges", [&] { std::string s = good; PutInt(s, 12, 0); return s; }},
        {"more ranges than bytes", [&] { std::string s = good; PutInt(s, 12, 0x7fffffff); return s; }},
        {"negative offset", [&] { std::string s = good; PutInt(s, 4, -5); return s; }},
        {"negative top", [&] { std::string s = good; PutInt(s, 16, -1); return s; }},
        {"negative left", [&] { std::string s = good; PutInt(s, 20, -1); return s; }},
        {"zero rows", [&] { std::string s = good; PutInt(s, 24, 0); return s; }},
        {"zero columns", [&] { std::string s = good; PutInt(s, 28, 0); return s; }},
        {"taller than the grid", [&] { std::string s = good; PutInt(s, 24, 1000000); return s; }},
        {"size zero", [&] { std::string s = good; PutInt(s, 32, 0); return s; }},
        {"size past the end", [&] { std::string s = good; PutInt(s, 32, 1 << 30); return s; }},
        {"block with a byte more", [&] {
             std::string s = good;
             int n = 0;
             std::memcpy(&n, &s[32], 4);
             PutInt(s, 32, n + 1);
             return s + '\0';
         }},
        {"item count above the columns", [&] { std::string s = good; PutInt(s, 36, 9); return s; }},
        {"unknown class", [&] { return Replace(good, item, "CVizoGridItex"); }},
        {"a class that is no grid class", [&] { return Replace(good, item, "CVizoGridCtrl"); }},
        {"a row where an item belongs", [&] {
             std::string s = Replace(good, std::string("\x0d\x00", 2) + item, std::string("\x0c\x00", 2) + "CVizoGridRow");
             int n = 0;
             std::memcpy(&n, &s[32], 4);
             PutInt(s, 32, n - 1);
             return s;
         }},
        {"pointer variant", [&] {
             // The first value's type word (VT_BSTR) becomes VT_BYREF | VT_I4.
             const size_t at = good.find(item) + item.size();
             std::string s = good;
             s[at] = 0x03;
             s[at + 1] = 0x40;
             return s;
         }},
        {"back-reference out of range", [&] {
             // The second item refers to its class by index; point it far away.
             const size_t at = good.find(item) + item.size();
             const size_t next = good.find(std::string("\x01\x80", 2), at);
             if (next == std::string::npos)
                 return std::string();
             std::string s = good;
             s[next] = 0x40;
             return s;
         }},
    };
    const CString before = Dump(*grid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.make();
        ASSERT_FALSE(bytes.empty());
        PutBytes(CellsFormat(), bytes, grid->GetSafeHwnd());
        grid->SetCurSel(Id(3, 0), 0x088, FALSE);
        EXPECT_FALSE(grid->Paste());
        EXPECT_EQ(Dump(*grid), before);
        EXPECT_EQ(grid->nAskReplace, 0);
    }
    // The undamaged bytes do paste.
    PutBytes(CellsFormat(), good, grid->GetSafeHwnd());
    grid->SetCurSel(Id(3, 0), 0x088, FALSE);
    EXPECT_TRUE(grid->Paste());
    EXPECT_EQ(Cell(*grid, 3, 0), L"1B");
}

TEST_F(GridClipboardTest, DataFromAnotherProgramLosesRowAndItemData)
{
    Make();
    grid->SetWholeRowSel(TRUE);
    grid->GetSerializeManager()->SetClipboardFormatType(0x1);
    grid->GetRow(2)->GetItem(0)->SetData(77);
    const std::string rows = CopyBytes(Id(2, 0), Id(2, 0), RowsFormat());
    ASSERT_FALSE(rows.empty());

    other = MakeGrid(Parent(), 8, 5, 1);
    other->SetWholeRowSel(TRUE);
    other->GetSerializeManager()->SetClipboardFormatType(0x1);
    // Ours: the record ids travel.
    other->SetCurSel(Id(0, 0), 0x088, FALSE);
    ASSERT_TRUE(other->Paste());
    other->AdjustLayout();
    EXPECT_EQ(other->GetRow(0)->GetData(), 1002u);
    EXPECT_EQ(other->GetRow(0)->GetItem(0)->GetData(), 77u);
    // The same bytes offered by no window of ours: ids read as 0.
    PutBytes(RowsFormat(), rows, nullptr);
    ASSERT_EQ(::GetClipboardOwner(), nullptr);
    other->SetCurSel(Id(0, 0), 0x088, FALSE);
    ASSERT_TRUE(other->Paste());
    other->AdjustLayout();
    EXPECT_EQ(Cell(*other, 0, 0), L"2A");
    EXPECT_EQ(other->GetRow(0)->GetData(), 0u);
    EXPECT_EQ(other->GetRow(0)->GetItem(0)->GetData(), 0u);
}

// ---- many rows ----

// Exports of many rows size their text from the first rows and build it in
// place: the whole must still be the rows one by one, hidden rows left out.
TEST_F(GridClipboardTest, LargeExportsEqualTheirRowsOneByOne)
{
    Make(3, 1100);
    grid->GetRow(700)->GetItem(1)->SetValue(COleVariant(L"a much longer text than the rows before it & <b>"), FALSE);
    // 400 collapsed rows under row 1000: walked, never shown.
    CVizoGridRow* pParent = grid->GetRow(1000);
    pParent->AllowSubItems(TRUE);
    for (int i = 0; i < 400; ++i) {
        CVizoGridRow* pChild = grid->CreateRowWithItems(3);
        pChild->GetItem(0)->SetValue(COleVariant(L"hidden"), FALSE);
        pParent->AddSubItem(pChild, FALSE);
    }
    pParent->Expand(FALSE);
    grid->AdjustLayout();
    ASSERT_EQ(grid->GetRow(1001)->GetItem(0)->FormatItem(), L"hidden");
    ASSERT_EQ(grid->GetRow(1499)->GetItem(0)->FormatItem(), L"1099A");
    const Range all(0, 0, 2, 1499);
    CString text = L"before", html;
    grid->ExportToText(text, all, 0x1002);
    grid->ExportToHtml(html, all, 0x100);

    CString expectText = L"beforeA\tB\tC", expectHtml;
    grid->ExportToHtml(expectHtml, Range(0, 0, 2, 0), 0x100); // the header row's table
    expectHtml.Truncate(expectHtml.Find(L" <TR>\r\n  <TD"));
    for (int r = 0; r < 1500; ++r) {
        CString one, oneHtml;
        grid->ExportToText(one, Range(0, r, 2, r), 0x2);
        if (!one.IsEmpty())
            expectText += L"\r\n" + one;
        grid->ExportToHtml(oneHtml, Range(0, r, 2, r), 0x100);
        const int nBody = oneHtml.Find(L" <TR>\r\n  <TD");
        if (nBody >= 0)
            expectHtml += oneHtml.Mid(nBody, oneHtml.GetLength() - nBody - 10); // without "</TABLE>\r\n"
    }
    expectHtml += L"</TABLE>\r\n";
    EXPECT_TRUE(text == expectText);
    EXPECT_TRUE(html == expectHtml);
    EXPECT_EQ(html.Find(L"hidden"), -1) << "collapsed rows stay out";
    EXPECT_EQ(text.Find(L"hidden"), -1);
}

// A validated row paste keeps its rows for the paste that follows with the
// same arguments; any other paste reads them again.
TEST_F(GridClipboardTest, RowPasteAfterItsValidationReadsAgainWhenTheArgumentsDiffer)
{
    Make();
    grid->SetWholeRowSel(TRUE);
    grid->GetSerializeManager()->SetClipboardFormatType(0x1);
    const std::string rows = CopyBytes(Id(1, 0), Id(2, 0), RowsFormat());
    ASSERT_FALSE(rows.empty());
    other = MakeGrid(Parent(), 8, 5, 2);
    other->SetWholeRowSel(TRUE);
    CVizoGridSerializeManager& o = *other->GetSerializeManager();
    o.SetClipboardFormatType(0x1);
    auto read = [&] {
        CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(rows.data())), static_cast<UINT>(rows.size()));
        return o.ReadFromFile(file);
    };

    // Validated with row data kept, pasted with it dropped: the data go.
    ASSERT_TRUE(read());
    o.SetDataFromThisProcess(TRUE);
    ASSERT_TRUE(o.CanPasteAt(0, 0, FALSE));
    o.SetDataFromThisProcess(FALSE);
    ASSERT_TRUE(o.PasteAt(0, 0, FALSE));
    other->AdjustLayout();
    ASSERT_EQ(other->GetRowCount(), 4);
    EXPECT_EQ(Cell(*other, 0, 0), L"1A");
    EXPECT_EQ(other->GetRow(0)->GetData(), 0u);

    // Validated at the top, pasted at the end: the rows land at the end.
    ASSERT_TRUE(read());
    o.SetDataFromThisProcess(TRUE);
    ASSERT_TRUE(o.CanPasteAt(0, 0, FALSE));
    ASSERT_TRUE(o.PasteAt(4, 0, FALSE));
    other->AdjustLayout();
    ASSERT_EQ(other->GetRowCount(), 6);
    EXPECT_EQ(Cell(*other, 4, 0), L"1A");
    EXPECT_EQ(Cell(*other, 5, 4), L"2E");
    EXPECT_EQ(other->GetRow(5)->GetData(), 1002u);
    EXPECT_EQ(Cell(*other, 0, 0), L"1A");
    o.ClearData();
}

// ---- objects a paste reads ----

namespace {

// A row class that counts its live objects: rows a paste reads and drops
// must all be gone once it ends.
class CCountedGridRow : public CVizoGridRow {
    DECLARE_SERIAL(CCountedGridRow)
public:
    CCountedGridRow() { ++Live(); }
    ~CCountedGridRow() override { --Live(); }
    static int& Live()
    {
        static int n = 0;
        return n;
    }
};
IMPLEMENT_SERIAL(CCountedGridRow, CVizoGridRow, VERSIONABLE_SCHEMA | 1)

std::string Int32(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// One range at (0, 0), one row high and nColumns wide, whose block is the
// archived object followed by raw bytes.
std::string OneRangeStream(int nMode, int nColumns, CObject* pFirst, const std::string& after)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (nMode == 2)
            ar << nColumns; // the cell record's item count comes first
        ar << static_cast<const CObject*>(pFirst);
        ar.Write(after.data(), static_cast<UINT>(after.size()));
        ar.Close();
    }
    std::string block(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(block.data(), static_cast<UINT>(block.size()));
    return Int32(nMode) + Int32(0) + Int32(0) + Int32(1) + Int32(0) + Int32(0) + Int32(1) + Int32(nColumns) +
           Int32(static_cast<int>(block.size())) + block;
}

} // namespace

// A row whose item record names no object: reading the item throws, and the
// row read just before it must not escape.
TEST_F(GridClipboardTest, ARowWhoseItemCannotBeReadIsFreed)
{
    Make();
    grid->SetWholeRowSel(TRUE);
    CVizoGridSerializeManager& m = *grid->GetSerializeManager();
    m.SetClipboardFormatType(0x1);
    const int nBefore = CCountedGridRow::Live();
    std::string bytes;
    {
        CCountedGridRow row;
        // One item follows; its tag refers to object 0x50, which was never read.
        bytes = OneRangeStream(1, 5, &row, Int32(1) + std::string("\x50\x00", 2));
    }
    ASSERT_EQ(CCountedGridRow::Live(), nBefore);
    const CString before = Dump(*grid);
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    ASSERT_TRUE(m.ReadFromFile(file));
    EXPECT_FALSE(m.CanPasteAt(1, 0, FALSE));
    EXPECT_FALSE(m.PasteAt(1, 0, FALSE));
    EXPECT_EQ(CCountedGridRow::Live(), nBefore);
    EXPECT_EQ(Dump(*grid), before);
    m.ClearData();
}

// The second cell of a record refers back to the first one's item, which
// the validation has already freed: the archive refuses the reference
// instead of handing out the freed item.
TEST_F(GridClipboardTest, ACellReferringToAnItemAlreadyFreedIsRefused)
{
    Make();
    CVizoGridSerializeManager& m = *grid->GetSerializeManager();
    m.SetClipboardFormatType(0x2);
    CVizoGridItem item(COleVariant(L"pasted"));
    // Index 1 is the item's class, index 2 the item itself.
    const std::string bytes = OneRangeStream(2, 2, &item, std::string("\x02\x00", 2));
    const CString before = Dump(*grid);
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
    ASSERT_TRUE(m.ReadFromFile(file));
    EXPECT_FALSE(m.CanPasteAt(1, 1, FALSE));
    // Through the clipboard: refused before any question, nothing changed.
    PutBytes(CellsFormat(), bytes, grid->GetSafeHwnd());
    grid->SetCurSel(Id(1, 1), 0x088, FALSE);
    EXPECT_FALSE(grid->Paste());
    EXPECT_EQ(grid->nAskReplace, 0);
    EXPECT_EQ(Dump(*grid), before);
}
