// The application's grids over a real email database: the bounded copy,
// the header check box, and the browser grid's edit, delete and tag with
// the messages each refusal shows.
#include "AppUiTestSupport.h"

#include "AppUiHooks.h"
#include "EmailDatabase.h"
#include "ProviderGroups.h"
#include "VizoGridCtrlCorvane.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"

#include <sqlite3.h>

#include <map>
#include <memory>

namespace VizoGridCtrlCorvane_test {

using namespace app_ui_test_support;

// eid -> (email, tag), read straight from the file.
std::map<int, std::pair<std::string, std::string>> StoredRows(const std::filesystem::path& file)
{
    // The rows are read through a connection of their own, opened read-only, so a test compares
    // what has reached the file, not what the grid or the application's connection holds.
    std::map<int, std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // ifnull turns a missing tag into empty text. Without it sqlite3_column_text would return null
    // for that row, and a std::string cannot be built from null.
    EXPECT_EQ(sqlite3_prepare_v2(db, "select eid,email,ifnull(tag,'') from email_list", -1, &st, nullptr), SQLITE_OK);
    // The loop ends at the first result that is not a row, an error included, so a failed read
    // shows up as missing entries rather than as a failure here.
    while (sqlite3_step(st) == SQLITE_ROW)
        rows[sqlite3_column_int(st, 0)] = {reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                           reinterpret_cast<const char*>(sqlite3_column_text(st, 2))};
    // The statement goes before the connection: sqlite3_close refuses to close while a prepared
    // statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Fixture with five stored addresses, user0 to user4, all tagged "old", and a grid filled from
// them. Each grid row carries its eid as row data, which lets a test match a row on screen with
// its record in the file. The browser's reload is replaced by a counter, so the grid is not
// refilled after a delete or a tag change.
class CorvaneGridTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppWindowTest::SetUp();
        std::vector<STRUCT_RESULT_ROW> rows;
        for (int i = 0; i < 5; ++i)
            rows.push_back({"user" + std::to_string(i) + "@example.org", "", "mx.example.org", "Others"});
        int saved = 0;
        ASSERT_TRUE(SaveEmails(rows, saved, "old"));
        ASSERT_EQ(saved, 5);
        // This snapshot both fills the grid below and serves as the "nothing changed" baseline in
        // the tests.
        m_stored = StoredRows(File());

        m_grid = std::make_unique<CVizoGridCtrlCorvane>();
        ASSERT_TRUE(m_grid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 380, 280), Parent(), 1));
        m_grid->InsertColumn(0, L"Email", 200);
        m_grid->InsertColumn(1, L"Tag", 100);
        // The map iterates by ascending eid, so the grid's row order follows the eids. The tests
        // rely on row 1 being user1.
        for (const auto& [eid, row] : m_stored) {
            CVizoGridRow* pRow = m_grid->CreateRowWithItems(2);
            // Widening byte by byte is right only for ASCII text, which these addresses are.
            pRow->GetItem(0)->SetValue(COleVariant(std::wstring(row.first.begin(), row.first.end()).c_str()), FALSE);
            pRow->GetItem(1)->SetValue(COleVariant(L"old"), FALSE);
            pRow->GetItem(1)->AllowEdit(FALSE);
            pRow->SetData(static_cast<DWORD_PTR>(eid));
            m_grid->AddRow(pRow, FALSE);
        }
        // Edit() aims at the centre of a cell's rectangle, so the rows must be laid out before a
        // test starts.
        m_grid->AdjustLayout();
        m_previousReload = SetBrowserReload([this] { ++m_reloads; });
        PlatformPumpMessages();
        // Taking the messages here drops whatever setup recorded, so each test sees only its own.
        m_boxes.Take();
    }
    void TearDown() override
    {
        // The counting function captures this fixture, so the former one is put back before the
        // fixture goes away.
        SetBrowserReload(m_previousReload);
        SetTagPrompt(nullptr);
        // The window is destroyed while its grid object and its parent still exist; only then is
        // the object released and the base torn down.
        m_grid->DestroyWindow();
        m_grid.reset();
        AppWindowTest::TearDown();
    }
    std::filesystem::path File() const { return m_data.Path() / "c100.dll"; }
    int Eid(int row) const { return static_cast<int>(m_grid->GetRow(row)->GetData()); }
    // Rows top..bottom as one block, added to the selection when add is set.
    void SelectBlock(int top, int bottom, bool add = false)
    {
        // The first call sets one end of the block and SEL_EXTEND stretches it to the other.
        // SelectBlock(1, 2) followed by SelectBlock(4, 4, true) selects rows 1, 2 and 4; a block
        // of one row needs no extending.
        const DWORD key = CVizoGridCtrl::SEL_BY_KEY;
        m_grid->SetCurSel(CVizoGridItemID(top), (add ? CVizoGridCtrl::SEL_ADD : CVizoGridCtrl::SEL_NEW) | key);
        if (bottom != top)
            m_grid->SetCurSel(CVizoGridItemID(bottom), CVizoGridCtrl::SEL_EXTEND | key);
    }
    // An in-place edit of row's address, stored as Enter would store it.
    void Edit(int row, const wchar_t* text)
    {
        m_grid->SetCurSel(CVizoGridItemID(row, 0), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
        // Rows are selected whole: the edit starts at a point in the cell.
        CPoint pt = m_grid->GetRow(row)->GetItem(0)->GetRect().CenterPoint();
        // A failed ASSERT returns from this helper only. The calling test carries on and its own
        // checks then fail too.
        ASSERT_TRUE(m_grid->EditItem(m_grid->GetRow(row), &pt));
        CWnd* pEdit = m_grid->GetRow(row)->GetItem(0)->GetInPlaceWnd();
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetWindowText(text);
        m_grid->EndEditItem(TRUE);
        PlatformPumpMessages();
    }
    std::wstring Shown(int row) const
    {
        // The text is copied into the result while scratch is still alive, so the caller never
        // depends on that buffer.
        std::wstring scratch;
        return std::wstring(m_grid->GetRow(row)->GetItem(0)->GetValueText(scratch));
    }

    std::map<int, std::pair<std::string, std::string>> m_stored;
    std::unique_ptr<CVizoGridCtrlCorvane> m_grid;
    BrowserReloadFunction m_previousReload;
    int m_reloads = 0;
};

TEST_F(CorvaneGridTest, AnEditedAddressIsStoredNormalisedOrTheOldTextComesBack)
{
    struct Case {
        const wchar_t* typed;
        const wchar_t* shown;   // in the cell afterwards
        const char* stored;     // in the row afterwards
        const wchar_t* message; // or null
    };
    const Case cases[] = {
        {L"  New.Name@Example.ORG \t", L"new.name@example.org", "new.name@example.org", nullptr},
        {L"not an address", L"new.name@example.org", "new.name@example.org", L"This is not a valid email address!"},
        {L"two@example.org three@example.org", L"new.name@example.org", "new.name@example.org",
         L"This is not a valid email address!"},
        {L"", L"new.name@example.org", "new.name@example.org", L"This is not a valid email address!"},
        // Another row holds it: refused by the unique index.
        {L"USER3@example.org", L"new.name@example.org", "new.name@example.org", L"This email is already exist!"},
    };
    for (const Case& c : cases) {
        Edit(0, c.typed);
        EXPECT_EQ(Shown(0), c.shown) << c.stored;
        EXPECT_EQ(StoredRows(File())[Eid(0)].first, c.stored);
        // Taken in every round, so a message from one case cannot count for the next.
        const auto texts = m_boxes.Take();
        if (c.message)
            EXPECT_EQ(texts, std::vector<std::wstring>{c.message});
        else
            EXPECT_TRUE(texts.empty());
    }
    // The other rows never changed.
    auto now = StoredRows(File());
    for (int row = 1; row < 5; ++row)
        EXPECT_EQ(now[Eid(row)], m_stored[Eid(row)]);
}

TEST_F(CorvaneGridTest, AnEditThatTheDatabaseCannotTakeIsNotCalledADuplicate)
{
    // The file becomes a folder: the open fails, not the unique index.
    g_EmailDatabase.CloseConnection();
    // The file has to go first, because a directory cannot be created where a file of that name
    // exists.
    std::filesystem::remove(File());
    std::filesystem::create_directory(File());
    Edit(1, L"fresh@example.org");
    EXPECT_EQ(Shown(1), L"user1@example.org");
    const auto texts = m_boxes.Take();
    ASSERT_FALSE(texts.empty());
    // rfind with position 0 matches only at the start, so this is a prefix test; the reason after
    // the colon is left open.
    EXPECT_EQ(texts.back().rfind(L"The email could not be saved to the email database \"" + File().wstring() + L"\": ", 0),
              0u)
        << texts.back();
    for (const auto& text : texts)
        EXPECT_NE(text, L"This email is already exist!");
}

TEST_F(CorvaneGridTest, DeleteTakesEverySelectedBlockAfterAYes)
{
    // Nothing selected.
    m_grid->SetCurSel(CVizoGridItemID(), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    m_grid->OnDeleteSelectedRows();
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"Please select one email at least!"});

    SelectBlock(1, 2);
    SelectBlock(4, 4, true);
    // The ids come from both blocks and in row order.
    EXPECT_EQ(m_grid->CollectSelectedIds(), (std::vector<int>{Eid(1), Eid(2), Eid(4)}));

    m_boxes.Answer(IDNO);
    // The key press needs the focus on the grid to reach its delete handling.
    m_grid->SetFocus();
    Key(VK_DELETE);
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"Are you sure to delete selected emails?"});
    EXPECT_EQ(StoredRows(File()).size(), 5u);
    EXPECT_EQ(m_reloads, 0);

    // The selection survived the No, so the same three rows are deleted now and 5 - 3 = 2 remain.
    m_boxes.Answer(IDYES);
    Key(VK_DELETE);
    auto now = StoredRows(File());
    EXPECT_EQ(now.size(), 2u);
    // Eid() still works for rows 0 and 3 because the reload only counts and the grid keeps its old
    // rows.
    EXPECT_TRUE(now.count(Eid(0)) && now.count(Eid(3)));
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(CorvaneGridTest, SetTagStoresTheConfirmedTagOnTheSelectionOnly)
{
    std::wstring proposed;
    bool confirm = false;
    // The prompt receives the proposed tag by reference and may replace it; returning false
    // cancels. The lambda refers to locals of this test, and TearDown removes it before another
    // test can call it.
    SetTagPrompt([&](CWnd*, std::wstring& tag) {
        proposed = tag;
        if (confirm)
            tag = L"it's new";
        return confirm;
    });
    SelectBlock(0, 2);
    m_grid->SetTagOnSelection();
    EXPECT_EQ(proposed.size(), 8u); // today as %Y%m%d
    EXPECT_EQ(StoredRows(File()), m_stored);
    EXPECT_EQ(m_reloads, 0);

    // The confirmed tag contains an apostrophe, which must be stored literally and not end an SQL
    // string.
    confirm = true;
    m_grid->SetTagOnSelection();
    auto now = StoredRows(File());
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(now[Eid(row)].second, row <= 2 ? "it's new" : "old") << row;
    EXPECT_EQ(m_reloads, 1);

    m_grid->SetCurSel(CVizoGridItemID(), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    m_grid->SetTagOnSelection();
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"Please select one email at least!"});
}

// A grid of 120 rows for the copy limit.
class GridExTest : public AppWindowTest {};

TEST_F(GridExTest, CtrlCCopiesOnlyASelectionOfAtMost101Rows)
{
    CVizoGridCtrlEx grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), Parent(), 1));
    grid.InsertColumn(0, L"Email", 200);
    for (int i = 0; i < 120; ++i) {
        CVizoGridRow* pRow = grid.CreateRowWithItems(1);
        pRow->GetItem(0)->SetValue(COleVariant((L"r" + std::to_wstring(i)).c_str()), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
    grid.SetFocus();
    struct Case {
        int top, bottom; // -1: nothing selected
        const wchar_t* message;
    };
    // Both ends count: 10 to 111 is 102 rows and is refused, 10 to 110 is 101 and is copied. With
    // no selection the whole grid of 120 rows would be meant, which is too large as well.
    const Case cases[] = {
        {-1, -1, L"Content of the grid is too large, please make selection and repeat command."},
        {10, 111, L"Selection is too large, please make smaller selection and repeat command."},
        {10, 110, nullptr},
    };
    for (const Case& c : cases) {
        // The clipboard is emptied in each round, so text found on it afterwards can only come
        // from this round's copy.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
        grid.SetCurSel(CVizoGridItemID(c.top), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
        if (c.top >= 0)
            grid.SetCurSel(CVizoGridItemID(c.bottom), CVizoGridCtrl::SEL_EXTEND | CVizoGridCtrl::SEL_BY_KEY);
        Key('C', {VK_CONTROL});
        const auto texts = m_boxes.Take();
        // Text must be present exactly when no message is expected, so a refusal that still copied
        // would fail too.
        EXPECT_EQ(::IsClipboardFormatAvailable(CF_UNICODETEXT) != 0, c.message == nullptr) << c.bottom;
        if (c.message)
            EXPECT_EQ(texts, std::vector<std::wstring>{c.message});
        else
            EXPECT_TRUE(texts.empty());
    }
    grid.DestroyWindow();
}

TEST_F(GridExTest, TheHeaderCheckBoxSetsEveryRow)
{
    CVizoGridCtrlEx grid;
    grid.EnableRowCheckBoxes(TRUE);
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), Parent(), 1));
    grid.InsertColumn(0, L"Email", 200);
    for (int i = 0; i < 3; ++i)
        grid.AddRow(grid.CreateRowWithItems(1), FALSE);
    // The rows start unchecked, so the first click checks them all; the second finds them all
    // checked and clears them.
    grid.OnHeaderCheckBoxClick(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid.GetRow(i)->GetCheck(), 1);
    grid.OnHeaderCheckBoxClick(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid.GetRow(i)->GetCheck(), 0);
    grid.DestroyWindow();
}

} // namespace VizoGridCtrlCorvane_test
