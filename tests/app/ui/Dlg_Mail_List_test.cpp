#include "Dlg_Mail_List.h"

#include "AppLooks.h"
#include "AppShellFixture.h"
#include "AppShellIds.h"
#include "AppShellServices.h"
#include "AppUiHooks.h"
#include "BrowserServices.h"
#include "BrowserTestSupport.h"
#include "ProviderGroups.h"

#include "VizoGridCtrlCorvane.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"

namespace Dlg_Mail_List_test {

CString ControlText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

CString CellText(CVizoGridCtrl* grid, int row, int column)
{
    return grid->GetRow(row)->GetItem(column)->FormatItem();
}

int TextWidth(CWnd& wnd, const CString& text)
{
    CClientDC dc(&wnd);
    HFONT hFont = reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT));
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    const int width = dc.GetTextExtent(text).cx;
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return width;
}

} // namespace Dlg_Mail_List_test

using namespace Dlg_Mail_List_test;

class MailListTest : public BrowserUiTest {
protected:
    void TearDown() override
    {
        if (m_browser) {
            m_browser->DestroyWindow();
            m_browser.reset();
        }
        BrowserUiTest::TearDown();
    }
    CDlg_Mail_List& Open()
    {
        m_browser = std::make_unique<CDlg_Mail_List>(&m_parent);
        EXPECT_TRUE(m_browser->Create(CDlg_Mail_List::IDD, &m_parent));
        m_browser->ShowWindow(SW_SHOW);
        m_browser->SetWindowPos(nullptr, 0, 0, 1000, 600, SWP_NOZORDER);
        Pump();
        EXPECT_EQ(CDlg_Mail_List::GetBrowser(), m_browser.get());
        return *m_browser;
    }
    // Runs one trigger and waits until its load has been shown.
    void Load(const std::function<void()>& trigger)
    {
        trigger();
        ASSERT_TRUE(PumpUntil([this] { return !m_browser->m_bLoading; }));
    }
    void Command(int id, int code = BN_CLICKED)
    {
        Load([&] {
            m_browser->SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                                   reinterpret_cast<LPARAM>(::GetDlgItem(m_browser->GetSafeHwnd(), id)));
        });
    }
    CString Status() { return ControlText(*m_browser, 1042); }
    CString PageBox() { return ControlText(*m_browser, 1041); }
    int GridRows() { return m_browser->GetGrid()->GetRowCount(); }

    std::unique_ptr<CDlg_Mail_List> m_browser;
};

TEST_F(MailListTest, PagesThroughTheStore)
{
    Seed(2500);
    CDlg_Mail_List& browser = Open();
    EXPECT_EQ(Status(), L"  0 row / 0 page  ");
    Load([&] { browser.StartLoadWithRecount(); });
    EXPECT_EQ(Status(), L"  2500 rows / 3 pages  ");
    EXPECT_EQ(PageBox(), L"1");
    ASSERT_EQ(GridRows(), 1000);
    EXPECT_EQ(CellText(browser.GetGrid(), 0, 0), L"u0@x.com");
    EXPECT_EQ(CellText(browser.GetGrid(), 0, 2), L"seed");
    EXPECT_EQ(CellText(browser.GetGrid(), 0, 3), L"Others");
    EXPECT_EQ(CellText(browser.GetGrid(), 0, 4), L"mx.example.com");
    EXPECT_EQ(CellText(browser.GetGrid(), 0, 1).GetLength(), 19); // "%Y-%m-%d %H:%M:%S"
    EXPECT_EQ(browser.GetGrid()->GetRow(0)->GetData(), 1u);       // the row's eid
    const int totalBefore = g_nBrowseTotal.load();

    struct Step {
        int command;
        const wchar_t* page;
        int rows;
    };
    const Step steps[] = {
        {1008, L"2", 1000}, // Next
        {1007, L"3", 500},  // Last
        {1008, L"4", 0},    // Next past the last page: empty, not bounded
        {1006, L"1", 1000}, // First
        {1009, L"1", 1000}, // Prev on the first page reloads it
    };
    for (const Step& step : steps) {
        Command(step.command);
        EXPECT_EQ(PageBox(), step.page) << step.command;
        EXPECT_EQ(GridRows(), step.rows) << step.command;
        if (step.rows > 0) {
            // The page's first row in the table's own order.
            const int offset = static_cast<int>(std::wcstol(step.page, nullptr, 10) - 1) * 1000;
            const std::string first =
                RawQueryText(m_dbPath, "select email from email_list limit " + std::to_string(offset) + ",1");
            EXPECT_EQ(CellText(browser.GetGrid(), 0, 0), CString(std::wstring(first.begin(), first.end()).c_str()))
                << step.command;
        }
        // Paging counts nothing: the counts and the shared total stay.
        EXPECT_EQ(Status(), L"  2500 rows / 3 pages  ") << step.command;
        EXPECT_EQ(g_nBrowseTotal.load(), totalBefore) << step.command;
    }

    // A search from the last page that leaves fewer pages shows the page the
    // count settled on, not an empty page past the end.
    Command(1007);
    browser.SetDlgItemText(1004, L"u7");
    Command(1005);
    EXPECT_EQ(Status(), L"  111 rows / 1 page  ");
    EXPECT_EQ(PageBox(), L"1");
    EXPECT_EQ(GridRows(), 111);
    browser.SetDlgItemText(1004, L"");
    Command(1005);
    EXPECT_EQ(GridRows(), 1000);

    // A typed page and Enter in the page box.
    browser.SetDlgItemText(1041, L"3");
    ::SetFocus(::GetDlgItem(browser.GetSafeHwnd(), 1041));
    Load([&] {
        PlatformTestKey(VK_RETURN, true);
        PlatformTestKey(VK_RETURN, false);
        Pump();
    });
    EXPECT_EQ(GridRows(), 500);
    EXPECT_EQ(PageBox(), L"3");
}

// No group name is cut in the "Email type" column (its icon beside it), no
// time in "Created at", and the rows-per-page box shows its longest item.
TEST_F(MailListTest, ColumnsAndTheRowsPerPageBoxFitTheirTexts)
{
    if (g_ProviderGroups.empty())
        BuildProviderTable();
    CDlg_Mail_List& browser = Open();
    CVizoGridCtrlCorvane& grid = *browser.GetGrid();
    int widest = 0;
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(false))
        widest = std::max(widest, TextWidth(grid, CString(std::wstring(group.name.begin(), group.name.end()).c_str())));
    EXPECT_GE(grid.GetColumnWidth(3), widest + 16 + 8);
    EXPECT_GE(grid.GetColumnWidth(1), TextWidth(grid, L"2026-12-18 09:00:00") + 8);
    // The address keeps the most room.
    EXPECT_GT(grid.GetColumnWidth(0), grid.GetColumnWidth(3));

    CWnd* pRows = browser.GetDlgItem(1040);
    ASSERT_NE(pRows, nullptr);
    CRect rows;
    pRows->GetWindowRect(&rows);
    EXPECT_GE(rows.Width(), TextWidth(*pRows, L"10000 rows / page") + ::GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(MailListTest, SearchRecountsAndTagsFilter)
{
    Seed(4, "seed", "x.com");
    Seed(3, "seed", "gmail.com", "gmail-smtp-in.l.google.com", "Gmail");
    CDlg_Mail_List& browser = Open();
    Load([&] { browser.StartLoadWithRecount(); });
    EXPECT_EQ(Status(), L"  7 rows / 1 page  ");

    browser.SetDlgItemText(1004, L"google,u3@x");
    Command(1005);
    EXPECT_EQ(Status(), L"  4 rows / 1 page  ");
    EXPECT_EQ(g_nBrowseTotal.load(), 4);

    browser.SetDlgItemText(1004, L"nobody");
    Command(1005);
    EXPECT_EQ(Status(), L"  0 row / 0 page  ");
    EXPECT_EQ(PageBox(), L"0");
    EXPECT_EQ(GridRows(), 0);

    browser.SetDlgItemText(1004, L"");
    Command(1005);
    EXPECT_EQ(Status(), L"  7 rows / 1 page  ");
    // Tag three rows (the tag has a quote), delete one; the grid's commands
    // then reload the browser through its hook: recount and tag box.
    ASSERT_TRUE(TagEmails({1, 2, 5}, "it's"));
    ASSERT_TRUE(DeleteEmails({2}));
    Load([] { ReloadBrowser(); });
    EXPECT_EQ(Status(), L"  6 rows / 1 page  ");
    CComboBox* tags = static_cast<CComboBox*>(browser.GetDlgItem(1011));
    ASSERT_EQ(tags->GetCount(), 3); // "[All tags]", "it's", "seed"
    tags->SetCurSel(1);
    Command(1011, CBN_SELCHANGE); // a new tag choice searches at once
    EXPECT_EQ(Status(), L"  2 rows / 1 page  ");
    ASSERT_EQ(GridRows(), 2);
    EXPECT_EQ(CellText(browser.GetGrid(), 0, 2), L"it's");
    EXPECT_EQ(CellText(browser.GetGrid(), 1, 0), L"u0@gmail.com");
    EXPECT_EQ(CellText(browser.GetGrid(), 1, 3), L"Gmail");
    EXPECT_EQ(browser.GetGrid()->GetRow(1)->GetData(), 5u);

    // Changing the type box alone loads nothing.
    CComboBox* types = static_cast<CComboBox*>(browser.GetDlgItem(1010));
    ASSERT_EQ(types->GetCount(), 29);
    types->SetCurSel(1);
    browser.SendMessage(WM_COMMAND, MAKEWPARAM(1010, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types->GetSafeHwnd()));
    EXPECT_FALSE(browser.m_bLoading);
}

TEST_F(MailListTest, RowsPerPageSettingAndFailedLoad)
{
    struct Case {
        const char* stored;
        int index;
    };
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"", 0}, Case{"2", 0}, Case{"-1", 0}, Case{"1x", 0}})
        EXPECT_EQ(CDlg_Mail_List::PageSizeIndexFromSetting(c.stored), c.index) << c.stored;

    Seed(1);
    ASSERT_TRUE(SetSetting(101, "7"));
    CDlg_Mail_List& browser = Open();
    EXPECT_EQ(browser.m_nRowsPerPage, 1000);
    auto* sizes = static_cast<CComboBox*>(browser.GetDlgItem(1040));
    sizes->SetCurSel(1);
    Command(1040, CBN_SELCHANGE);
    EXPECT_EQ(GetSetting(101), "1");
    EXPECT_EQ(browser.m_nRowsPerPage, 10000);
    EXPECT_EQ(Status(), L"  1 row / 1 page  ");

    // The timer shows the loading count; a failed load ends it.
    g_EmailDatabase.CloseConnection();
    WriteFileBytes(m_dbPath, std::string(4096, 'w'));
    CMessageBoxRecorder boxes;
    Load([&] {
        browser.StartLoadWithRecount();
        PlatformAdvanceClock(1100);
        Pump();
    });
    EXPECT_FALSE(boxes.Texts().empty());
    EXPECT_EQ(Status().Find(L"loaded"), -1) << static_cast<LPCWSTR>(Status());
}

TEST_F(MailListTest, LoadingCountShowsWhileTheStoreIsBusy)
{
    Seed(5);
    CDlg_Mail_List& browser = Open();
    // Another holder of the database lock keeps the load waiting.
    ASSERT_TRUE(g_EmailDatabase.Lock(false));
    browser.StartLoadWithRecount();
    EXPECT_TRUE(browser.m_bLoading);
    PlatformAdvanceClock(1100);
    Pump();
    EXPECT_EQ(Status(), L"  0 rows loaded  ");
    // A second trigger while waiting: only its result is shown.
    browser.SetDlgItemText(1004, L"u3@");
    browser.SendMessage(WM_COMMAND, MAKEWPARAM(1005, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(browser.GetSafeHwnd(), 1005)));
    g_EmailDatabase.Unlock();
    ASSERT_TRUE(PumpUntil([&] { return !browser.m_bLoading; }));
    EXPECT_EQ(Status(), L"  1 row / 1 page  ");
    EXPECT_EQ(GridRows(), 1);
}

TEST_F(MailListTest, ShellMakesStartsAndDestroysTheBrowser)
{
    Seed(3);
    InstallBrowserServices();
    CAppShellServices& services = AppShellServices();
    ASSERT_TRUE(services.createBrowser && services.startBrowser && services.runExport && services.editTag &&
                services.deleteEmails);
    CWnd* window = services.createBrowser(&m_parent);
    ASSERT_NE(window, nullptr);
    auto* browser = dynamic_cast<CDlg_Mail_List*>(window);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(CDlg_Mail_List::GetBrowser(), browser);
    services.startBrowser(window);
    ASSERT_TRUE(PumpUntil([&] { return !browser->m_bLoading; }));
    EXPECT_EQ(browser->GetGrid()->GetRowCount(), 3);
    EXPECT_EQ(static_cast<CComboBox*>(browser->GetDlgItem(1011))->GetCount(), 2); // "[All tags]", "seed"
    // The view keeps only the window: destroying it frees the dialog.
    window->DestroyWindow();
    EXPECT_EQ(CDlg_Mail_List::GetBrowser(), nullptr);
    services = CAppShellServices{};
    SetTagPrompt(nullptr);
}

TEST_F(MailListTest, ClosingDuringAFailingLoadDoesNotHang)
{
    Seed(2);
    CDlg_Mail_List& browser = Open();
    g_EmailDatabase.CloseConnection();
    WriteFileBytes(m_dbPath, std::string(4096, 'd'));
    CMessageBoxRecorder boxes;
    // The load asks this thread for its box while the browser closes.
    browser.StartLoadWithRecount();
    browser.DestroyWindow();
    m_browser.reset();
    EXPECT_FALSE(boxes.Texts().empty());
}

// The browser inside the real main frame, whose standard accelerators hold
// the editing keys.
class BrowserInFrameTest : public AppShellTest {
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        InstallAppShellServices();
        SetLookChooserRunner([](CWnd*) {});
        Start();
        std::vector<STRUCT_RESULT_ROW> rows;
        for (int i = 0; i < 150; ++i)
            rows.push_back({"c" + std::to_string(i) + "@example.org", "", "mx.example.org", "Others"});
        int saved = 0;
        ASSERT_TRUE(SaveEmails(rows, saved, "t"));
        Reload();
        ASSERT_EQ(Grid().GetRowCount(), 150);
    }
    void TearDown() override
    {
        SetLookChooserRunner(nullptr);
        AppShellTest::TearDown();
    }
    CDlg_Mail_List& Browser() { return *CDlg_Mail_List::GetBrowser(); }
    CVizoGridCtrlCorvane& Grid() { return *Browser().GetGrid(); }
    void Reload()
    {
        Browser().Reload();
        WaitLoaded();
    }
    // The load thread runs on the real clock: the loop turns until the
    // load is shown, ten seconds at most.
    void WaitLoaded()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Browser().m_bLoading && std::chrono::steady_clock::now() < deadline) {
            RunUntil([this] { return !Browser().m_bLoading; }, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(Browser().m_bLoading);
        RunUntil([] { return false; }, 5);
    }
    void Select(int top, int bottom)
    {
        Grid().SetCurSel(CVizoGridItemID(top), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
        Grid().SetCurSel(CVizoGridItemID(bottom), CVizoGridCtrl::SEL_EXTEND | CVizoGridCtrl::SEL_BY_KEY);
    }
    // A ribbon command as the ribbon sends it, then its reload.
    void Command(UINT id)
    {
        g_pMainFrame->SendMessage(WM_COMMAND, id, 0);
        WaitLoaded();
    }
    CString TagBoxText()
    {
        auto* tags = static_cast<CComboBox*>(Browser().GetDlgItem(1011));
        CString text;
        if (tags->GetCurSel() >= 0)
            tags->GetLBText(tags->GetCurSel(), text);
        return text;
    }
    void ChooseTag(const wchar_t* tag)
    {
        auto* tags = static_cast<CComboBox*>(Browser().GetDlgItem(1011));
        const int index = tags->FindStringExact(0, tag);
        ASSERT_GT(index, 0) << tag;
        tags->SetCurSel(index);
        Browser().SendMessage(WM_COMMAND, MAKEWPARAM(1011, CBN_SELCHANGE), reinterpret_cast<LPARAM>(tags->GetSafeHwnd()));
        WaitLoaded();
    }
    // Tags the selection through the ribbon's command, the prompt answered.
    void TagSelection(int top, int bottom, const wchar_t* tag)
    {
        Select(top, bottom);
        SetTagPrompt([tag](CWnd*, std::wstring& text) {
            text = tag;
            return true;
        });
        Command(ID_LUMBR_EDIT_TAG);
        SetTagPrompt(nullptr);
    }
    std::string Stored(const std::string& sql)
    {
        return RawQueryText(DataFolder() + "/c100.dll", sql);
    }
    CString Status() { return ControlText(Browser(), 1042); }
    // Control held, the key typed, through the program's own loop.
    void CtrlKey(UINT vk)
    {
        PlatformTestKey(VK_CONTROL, true);
        PlatformTestTypeKey(vk);
        PlatformTestKey(VK_CONTROL, false);
        RunUntil([] { return false; }, 5);
    }
    static std::wstring ClipboardText()
    {
        std::wstring text;
        if (!::OpenClipboard(nullptr))
            return text;
        if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* p = static_cast<const wchar_t*>(::GlobalLock(h))) {
                text = p;
                ::GlobalUnlock(h);
            }
        }
        ::CloseClipboard();
        return text;
    }
    static void SetClipboardText(const std::wstring& text)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        if (!text.empty()) {
            HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
            std::memcpy(::GlobalLock(mem), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            ::GlobalUnlock(mem);
            ::SetClipboardData(CF_UNICODETEXT, mem);
        }
        ::CloseClipboard();
    }
};

TEST_F(BrowserInFrameTest, CtrlCInTheGridCopiesPastTheFramesAcceleratorsWithinItsLimit)
{
    using app_shell_fixture::g_boxes;
    Grid().SetFocus();
    struct Case {
        int top, bottom;
        const wchar_t* message; // null: copied
    };
    const Case cases[] = {
        {2, 4, nullptr},
        {0, 100, nullptr},
        {0, 149, L"Selection is too large, please make smaller selection and repeat command."},
    };
    for (const Case& c : cases) {
        SetClipboardText(L"");
        g_boxes.clear();
        Select(c.top, c.bottom);
        CtrlKey('C');
        const std::wstring copied = ClipboardText();
        if (c.message) {
            ASSERT_EQ(g_boxes.size(), 1u) << c.bottom;
            EXPECT_EQ(g_boxes[0].text, c.message);
            EXPECT_TRUE(copied.empty());
            continue;
        }
        EXPECT_TRUE(g_boxes.empty()) << c.bottom;
        // Every selected address, one row to a line, and no other.
        EXPECT_EQ(std::count(copied.begin(), copied.end(), L'\n') + (copied.empty() || copied.back() == L'\n' ? 0 : 1),
                  c.bottom - c.top + 1);
        for (int row = c.top; row <= c.bottom + 1; ++row)
            EXPECT_EQ(copied.find(static_cast<LPCWSTR>(CellText(&Grid(), row, 0)) + std::wstring(L"\t")) !=
                          std::wstring::npos,
                      row <= c.bottom)
                << row;
    }
    // The search box takes its own clipboard keys too.
    SetClipboardText(L"c42@");
    CWnd* search = Browser().GetDlgItem(1004);
    search->SetFocus();
    CtrlKey('V');
    CString text;
    search->GetWindowText(text);
    EXPECT_EQ(text, L"c42@");
}

TEST_F(BrowserInFrameTest, TheTagBoxShowsTheFilterTheListShowsAfterTagAndDelete)
{
    TagSelection(0, 9, L"a");
    ChooseTag(L"a");
    ASSERT_EQ(Grid().GetRowCount(), 10);

    app_shell_fixture::g_boxAnswer = IDYES;
    Select(0, 1);
    Command(ID_LUMBR_DELETE);
    EXPECT_EQ(TagBoxText(), L"a");
    EXPECT_EQ(Status(), L"  8 rows / 1 page  ");
    EXPECT_EQ(Grid().GetRowCount(), 8);

    TagSelection(0, 2, L"b");
    EXPECT_EQ(TagBoxText(), L"a");
    EXPECT_EQ(Grid().GetRowCount(), 5);
    EXPECT_EQ(CellText(&Grid(), 0, 2), L"a");

    // The last rows of the tag move away: no row has it, the filter goes.
    TagSelection(0, 4, L"b");
    EXPECT_EQ(TagBoxText(), L"[All tags]");
    EXPECT_EQ(Status(), L"  148 rows / 1 page  ");
    EXPECT_EQ(Grid().GetRowCount(), 148);
}

TEST_F(BrowserInFrameTest, ChangesThatTheStoreRefusesSaySoAndTheListKeepsTheRows)
{
    using app_shell_fixture::g_boxes;
    // The engine's connection takes no writes, as with a read-only file.
    ASSERT_EQ(sqlite3_exec(g_EmailDatabase.GetDatabase().GetHandle(), "PRAGMA query_only=1", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    app_shell_fixture::g_boxAnswer = IDYES;
    g_boxes.clear();
    Select(0, 2);
    Command(ID_LUMBR_DELETE);
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].text, L"Are you sure to delete selected emails?");
    // The file and the cause are named.
    const std::wstring file = std::filesystem::path(DataFolder() + "/c100.dll").wstring();
    EXPECT_EQ(g_boxes[1].text,
              L"The emails could not be deleted from the email database \"" + file + L"\": the file is read-only.");
    EXPECT_EQ(Stored("select count(*) from email_list"), "150");
    EXPECT_EQ(Grid().GetRowCount(), 150);

    g_boxes.clear();
    TagSelection(0, 2, L"z");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text,
              L"The tag could not be saved to the email database \"" + file + L"\": the file is read-only.");
    EXPECT_EQ(Stored("select count(*) from email_list where tag<>'t'"), "0");
    EXPECT_EQ(CellText(&Grid(), 0, 2), L"t");
    EXPECT_EQ(TagBoxText(), L"[All tags]");
    sqlite3_exec(g_EmailDatabase.GetDatabase().GetHandle(), "PRAGMA query_only=0", nullptr, nullptr, nullptr);
}

// After a tag or a delete the list stays where the user was: the same rows
// in sight and the same row selected (after a delete, the row that took
// its place), not the top of the page.
TEST_F(BrowserInFrameTest, TagAndDeleteKeepTheViewWhereTheUserWas)
{
    Grid().SetFocus();
    Grid().SetCurSel(CVizoGridItemID(0), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    for (int i = 0; i < 3; ++i) {
        PlatformTestTypeKey(VK_NEXT); // Page Down, as the user pages
        RunUntil([] { return false; }, 3);
    }
    const int scroll = Grid().GetVScrollPos();
    ASSERT_GT(scroll, 0);
    ASSERT_NE(Grid().GetCurrentRow(), nullptr);
    const int row = Grid().GetCurrentRow()->GetRowId(); // the row the keys moved to, in sight
    ASSERT_GT(row, 0);
    const CString address = CellText(&Grid(), row, 0);

    const int eid = static_cast<int>(Grid().GetRow(row)->GetData());
    TagSelection(row, row, L"x");
    EXPECT_EQ(CellText(&Grid(), row, 2), L"x");
    EXPECT_EQ(Grid().GetVScrollPos(), scroll);
    EXPECT_EQ(Grid().CollectSelectedIds(), std::vector<int>{eid});

    app_shell_fixture::g_boxAnswer = IDYES;
    Select(row, row);
    Command(ID_LUMBR_DELETE);
    ASSERT_EQ(Grid().GetRowCount(), 149);
    EXPECT_NE(CellText(&Grid(), row, 0), address);
    EXPECT_EQ(Grid().GetVScrollPos(), scroll);
    // The row that took the deleted one's place.
    EXPECT_EQ(Grid().CollectSelectedIds(), std::vector<int>{static_cast<int>(Grid().GetRow(row)->GetData())});

    // A page turn starts at the top as before.
    Browser().SendMessage(WM_COMMAND, MAKEWPARAM(1006, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(Browser().GetSafeHwnd(), 1006)));
    WaitLoaded();
    EXPECT_EQ(Grid().GetVScrollPos(), 0);
}
