// The sorter window against the real engine and an in-process resolver: the
// first load from the list path, live counts and caption, Stop, the close
// guard on every way out, Save, the group exports and their files.
#include "AppUiTestSupport.h"

#include "../engine/FakeResolver.h"

#include "AppUiHooks.h"
#include "Dlg_Sort.h"
#include "MainFrame.h"
#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "LumbrResources_app.h"
#include "ProductIdentity.h"
#include "ProviderGroups.h"
#include "../../support/ScreenPixels.h"
#include "IpHelper.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"

#include <sqlite3.h>

#include <atomic>
#include <cwctype>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <thread>
#include <unistd.h>

namespace Dlg_Sort_test {

using namespace app_ui_test_support;

std::atomic<int> g_sorterCompletions{0};

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> StoredAddresses(const std::filesystem::path& file)
{
    std::set<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "select email||' '||mxname||' '||tag from email_list", -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The engine runs against the fake resolver, which answers the domains of
// the zone that are released; the others wait.
class SorterTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppWindowTest::SetUp();
        LumbrResources_app();
        ASSERT_TRUE(m_resolver.Start([this](CFakeResolver& r, const CFakeResolver::Query& q) {
            std::lock_guard<std::mutex> guard(m_zoneLock);
            if (m_released.count(q.name))
                r.Reply(q, CFakeResolver::Answer(q, m_zone[q.name]));
        }));
        m_resolvConf = m_data.Path() / "resolv.conf";
        std::ofstream(m_resolvConf) << "nameserver 127.0.0.1\nnameserver 127.0.0.2\n";
        PlatformSetResolverConfigPath(m_resolvConf.c_str());
        g_DnsTransport.SetServerPort(m_resolver.Port());
        if (g_ProviderGroups.empty())
            BuildProviderTable();
        g_PendingAddresses.RemoveAll();
        g_FinishedGroupIndexes.RemoveAll();
        g_DomainCache.RemoveAll();
        ClearSessionResults();
        g_LookupEngine.ResetCounters();
        g_sorterCompletions = 0;
        SetEngineCompletionHook([](UINT, WPARAM, LPARAM) { ++g_sorterCompletions; });
        ASSERT_TRUE(StartLookupEngine());
        ASSERT_TRUE(StartDnsTransport());
        m_previousPrompt = SetTagPrompt([this](CWnd*, std::wstring& tag) {
            ++m_prompts;
            tag = L"batch 'one'";
            return true;
        });
        m_previousReload = SetBrowserReload([this] { ++m_reloads; });
        g_ProductIdentity.m_strListFilePath.clear();
    }
    void TearDown() override
    {
        if (m_sorter) {
            if (m_sorter->GetSafeHwnd())
                m_sorter->DestroyWindow();
            m_sorter.reset();
        }
        StopLookupEngine();
        SetEngineCompletionHook({});
        SetTagPrompt(m_previousPrompt);
        SetBrowserReload(m_previousReload);
        PlatformSetResolverConfigPath(nullptr);
        g_DnsTransport.SetServerPort(53);
        m_resolver.Stop();
        g_ProductIdentity.m_strListFilePath.clear();
        AppWindowTest::TearDown();
    }

    void Release(const std::string& domain)
    {
        std::vector<CFakeResolver::Query> waiting;
        {
            std::lock_guard<std::mutex> guard(m_zoneLock);
            m_released.insert(domain);
        }
        for (const CFakeResolver::Query& q : m_resolver.Queries())
            if (q.name == domain)
                m_resolver.Reply(q, CFakeResolver::Answer(q, m_zone[domain]));
    }
    static bool WaitFor(const std::function<bool()>& done)
    {
        for (int waited = 0; waited < 20000 && !done(); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }
    // Writes the list and opens the sorter on it, as the frame's Import does.
    void OpenSorterOn(const std::string& list, const std::string& name = "Lists/SORT.TXT")
    {
        m_list = m_data.Path() / name;
        std::filesystem::create_directories(m_list.parent_path());
        std::ofstream(m_list, std::ios::binary) << list;
        g_ProductIdentity.m_strListFilePath = m_list.wstring();
        m_sorter = std::make_unique<CDlg_Sort>(Parent());
        ASSERT_TRUE(m_sorter->Create(CDlg_Sort::IDD, Parent()));
        ASSERT_EQ(CDlg_Sort::GetSorter(), m_sorter.get());
    }
    std::wstring Caption() const { return Text(m_sorter->GetSafeHwnd()); }
    bool Enabled(UINT id) const { return ::IsWindowEnabled(::GetDlgItem(m_sorter->GetSafeHwnd(), static_cast<int>(id))); }
    // Open, Stop, Save, Export, Clear, Close.
    std::string Buttons() const
    {
        std::string states;
        const UINT ids[] = {CDlg_Sort::IDC_SORT_OPEN,   CDlg_Sort::IDC_SORT_STOP,  CDlg_Sort::IDC_SORT_SAVE,
                            CDlg_Sort::IDC_SORT_EXPORT, CDlg_Sort::IDC_SORT_CLEAR, static_cast<UINT>(IDCANCEL)};
        for (UINT id : ids)
            states += Enabled(id) ? '1' : '0';
        return states;
    }
    std::wstring Cell(int row, int column)
    {
        std::wstring scratch;
        return std::wstring(m_sorter->GetGrid().GetRow(row)->GetItem(column)->GetValueText(scratch));
    }
    static int GroupIndex(const char* name)
    {
        for (int i = 0; i < static_cast<int>(g_ProviderGroups.size()); ++i)
            if (g_ProviderGroups[static_cast<std::size_t>(i)].name == name)
                return i;
        return -1;
    }
    static void Tick(DWORD ms = 1000)
    {
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    }

    CFakeResolver m_resolver;
    std::mutex m_zoneLock;
    std::map<std::string, std::vector<std::string>> m_zone = {
        {"gmail-shop.com", {"aspmx.l.google.com"}},
        {"fabrikam.com", {"fabrikam-com.mail.protection.outlook.com"}},
        {"tencent-user.cn", {"mx1.qq.com", "mx2.qq.com"}},
    };
    std::set<std::string> m_released;
    std::filesystem::path m_resolvConf;
    std::filesystem::path m_list;
    std::unique_ptr<CDlg_Sort> m_sorter;
    TagPromptFunction m_previousPrompt;
    BrowserReloadFunction m_previousReload;
    int m_prompts = 0;
    int m_reloads = 0;
};

const char* const kSorterList = "Anna@Gmail-Shop.com; bob@fabrikam.com\r\n"
                                "li@tencent-user.cn, nobody@nomx.example\r\n"
                                "anna@gmail-shop.com\r\n";

TEST_F(SorterTest, SortsTheListLiveThenSavesAndExportsWhatWasSorted)
{
    {
        std::lock_guard<std::mutex> guard(m_zoneLock);
        m_released = {"gmail-shop.com"};
    }
    OpenSorterOn(kSorterList);
    EXPECT_EQ(Buttons(), "100001");
    EXPECT_EQ(Caption(), L"Quenmara");
    ASSERT_EQ(m_sorter->GetGrid().GetRowCount(), PROVIDER_GROUP_COUNT);

    // 100 ms later the list loads on its own and the session runs.
    Tick(100);
    EXPECT_EQ(Buttons(), "010000");
    ASSERT_TRUE(WaitFor([] { return g_LookupEngine.GetDone() >= 1; }));
    Tick();
    std::wstring path = m_list.wstring();
    for (wchar_t& c : path)
        c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_EQ(Caption(), L"Quenmara (1/4) -- 25.00% -- (" + path + L")");
    const int gmail = GroupIndex("Gmail");
    EXPECT_EQ(Cell(gmail, 1), L"1");
    EXPECT_EQ(Cell(gmail, 2), L"25.00%");
    EXPECT_EQ(Cell(GroupIndex("QQ"), 1), L"");

    // No way out while it runs, the Close button and Enter included.
    m_boxes.Take();
    m_sorter->SendMessage(WM_CLOSE);
    m_sorter->SendMessage(WM_COMMAND, IDOK);
    m_sorter->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>(3, L"The task is running, please waiting for a while!"));
    EXPECT_TRUE(::IsWindow(m_sorter->GetSafeHwnd()));
    EXPECT_EQ(CDlg_Sort::GetSorter(), m_sorter.get());
    EXPECT_TRUE(g_LookupEngine.IsActive());

    Release("fabrikam.com");
    Release("tencent-user.cn");
    // nomx.example never had an answer: its queries are answered empty.
    for (const CFakeResolver::Query& q : m_resolver.Queries())
        if (q.name == "nomx.example")
            m_resolver.Reply(q, CFakeResolver::Answer(q, {}));
    {
        std::lock_guard<std::mutex> guard(m_zoneLock);
        m_released.insert("nomx.example");
    }
    ASSERT_TRUE(WaitFor([] { return !g_LookupEngine.IsActive(); }));
    EXPECT_EQ(g_sorterCompletions.load(), 1);
    // The question stands over the final counts even before a tick.
    m_boxes.Answer(IDNO);
    CDlg_Sort::OnSessionCompleted();
    EXPECT_EQ(Caption(), L"Quenmara (4/4) -- 100.00% -- (" + path + L")");
    EXPECT_EQ(Cell(GroupIndex("Others"), 1), L"1");
    m_boxes.Take();
    Tick();
    EXPECT_EQ(Caption(), L"Quenmara (4/4) -- 100.00% -- (" + path + L")");
    EXPECT_EQ(Cell(GroupIndex("Office365"), 2), L"25.00%");
    EXPECT_EQ(Cell(GroupIndex("Others"), 1), L"1");

    // The frame's completion: the buttons come back, Yes saves.
    m_boxes.Answer(IDYES);
    CDlg_Sort::OnSessionCompleted();
    EXPECT_EQ(Buttons(), "101111");
    EXPECT_EQ(m_prompts, 1);
    EXPECT_EQ(m_reloads, 1);
    const auto texts = m_boxes.Take();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], L"[ 4 ] emails have been saved succesfully! \r\nDuplicate emails have been removed!");
    const std::set<std::string> stored = StoredAddresses(m_data.Path() / "c100.dll");
    EXPECT_EQ(stored, (std::set<std::string>{"anna@gmail-shop.com Gmail batch 'one'",
                                             "bob@fabrikam.com Office365 batch 'one'",
                                             "li@tencent-user.cn QQ batch 'one'",
                                             "nobody@nomx.example Others batch 'one'"}));
    // Saving again keeps the results and inserts nothing.
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_SAVE);
    EXPECT_EQ(m_boxes.Take(),
              std::vector<std::wstring>{L"[ 0 ] emails have been saved succesfully! \r\nDuplicate emails have been removed!"});

    // One group to a file, twice to the same name: replaced, not appended.
    const std::filesystem::path groupFile = m_data.Path() / "gmail.txt";
    std::ofstream(groupFile) << "old content that must go";
    std::vector<CString> opened;
    CVizoGridCtrlSorter& grid = m_sorter->GetGrid();
    grid.m_fnChooseGroupFile = [&](CString& strPath) {
        strPath = groupFile.c_str();
        return true;
    };
    grid.m_fnOpenWithShell = [&](const CString& strTarget) { opened.push_back(strTarget); };
    // A click on the row's link: the file, never the link's own opening.
    m_sorter->ShowWindow(SW_SHOW);
    PlatformPumpMessages();
    const CRect link = grid.GetRow(gmail)->GetItem(3)->GetRect();
    ASSERT_FALSE(link.IsRectEmpty());
    m_boxes.Answer(IDNO);
    Click(grid.GetSafeHwnd(), link.left + 10, link.CenterPoint().y);
    EXPECT_EQ(FileBytes(groupFile), "\xEF\xBB\xBF" "anna@gmail-shop.com\r\n");
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"Exporting is completed. Do you want to open the file now?"});
    EXPECT_TRUE(opened.empty());
    m_boxes.Answer(IDYES);
    grid.ExportGroup(gmail);
    EXPECT_EQ(FileBytes(groupFile), "\xEF\xBB\xBF" "anna@gmail-shop.com\r\n");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::wstring(opened[0].GetString()), groupFile.wstring());
    opened.clear();
    m_boxes.Take();

    // Export All: one file per group in a new folder, the empty ones only
    // the mark.
    const std::filesystem::path chosen = m_data.Path() / "out";
    std::filesystem::create_directory(chosen);
    grid.m_fnChooseExportFolder = [&](CString& strFolder) {
        strFolder = chosen.c_str();
        return true;
    };
    m_boxes.TakeCaptions();
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_EXPORT);
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"Exporting is completed!"});
    EXPECT_EQ(m_boxes.TakeCaptions(), std::vector<std::wstring>{L"Ferrolt Quenmara"}) << "not the system's \"Error\"";
    std::vector<std::filesystem::path> folders(std::filesystem::directory_iterator(chosen), {});
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].filename().string().rfind("ferrolt quenmara ", 0), 0u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::wstring(opened[0].GetString()), folders[0].wstring());
    std::map<std::string, std::string> expected;
    for (const STRUCT_PROVIDER& group : g_ProviderGroups)
        expected[group.name + ".txt"] = "\xEF\xBB\xBF";
    expected["Gmail.txt"] += "anna@gmail-shop.com\r\n";
    expected["Office365.txt"] += "bob@fabrikam.com\r\n";
    expected["QQ.txt"] += "li@tencent-user.cn\r\n";
    expected["Others.txt"] += "nobody@nomx.example\r\n";
    std::map<std::string, std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folders[0]))
        written[entry.path().filename().string()] = FileBytes(entry.path());
    EXPECT_EQ(written.size(), 28u);
    EXPECT_EQ(written, expected);

    if (const char* dir = std::getenv("LUMBR_GALLERY_OUT")) {
        m_sorter->ShowWindow(SW_SHOW);
        m_sorter->SetWindowPos(nullptr, 0, 0, 720, 560, SWP_NOMOVE | SWP_NOZORDER);
        PlatformPumpMessages();
        m_sorter->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        CBackBuffer img;
        if (PlatformCaptureWindow(m_sorter->GetSafeHwnd(), img))
            PlatformWritePng(img, std::string(dir) + "/sorter.png");
    }

    // Clear All: rows rebuilt empty, the session gone; Close keeps its state.
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_CLEAR);
    EXPECT_EQ(Buttons(), "100001");
    Tick();
    EXPECT_EQ(Caption(), L"Quenmara -- Please open email list");
    EXPECT_EQ(m_sorter->GetGrid().GetRowCount(), PROVIDER_GROUP_COUNT);
    EXPECT_EQ(Cell(gmail, 1), L"");
    EXPECT_TRUE(SnapshotResultRows().empty());
}

TEST_F(SorterTest, StopKeepsWhatWasSortedAndTheWindowClosesOnlyWhenIdle)
{
    {
        std::lock_guard<std::mutex> guard(m_zoneLock);
        m_released = {"gmail-shop.com"};
    }
    OpenSorterOn(kSorterList);
    Tick(100);
    ASSERT_TRUE(WaitFor([] { return g_LookupEngine.GetDone() >= 1; }));
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_STOP);
    EXPECT_FALSE(g_LookupEngine.IsActive());
    EXPECT_EQ(Buttons(), "101111");
    EXPECT_EQ(SnapshotResultRows().size(), 1u);
    EXPECT_EQ(g_sorterCompletions.load(), 0);

    // Enter passes the guard now: the session is cleared and the
    // registration goes with it.
    m_boxes.Take();
    m_sorter->SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(m_boxes.Take().empty());
    EXPECT_EQ(CDlg_Sort::GetSorter(), nullptr);
    EXPECT_TRUE(SnapshotResultRows().empty());
    EXPECT_TRUE(g_ProductIdentity.m_strListFilePath.empty());

    // A late completion finds no sorter: Yes saves nothing.
    m_boxes.Answer(IDYES);
    CDlg_Sort::OnSessionCompleted();
    EXPECT_EQ(m_boxes.Take(),
              std::vector<std::wstring>{L"The sorter session is completed, do you want to save to email database?"});
    EXPECT_EQ(m_prompts, 0);
    EXPECT_TRUE(StoredAddresses(m_data.Path() / "c100.dll").empty());
}

// The program asked to close (a signal, the end of the session) while a
// sort runs: the sort stops as Stop stops it and the window goes through
// its guard at once, without "The task is running" and without waiting for
// the rest of the list.
TEST_F(SorterTest, ACloseOfTheProgramStopsTheSortAndEndsTheWindow)
{
    {
        std::lock_guard<std::mutex> guard(m_zoneLock);
        m_released = {"gmail-shop.com"};
    }
    OpenSorterOn(kSorterList);
    Tick(100);
    ASSERT_TRUE(WaitFor([] { return g_LookupEngine.GetDone() >= 1; }));
    ASSERT_TRUE(g_LookupEngine.IsActive());
    m_boxes.Take();
    // What the main frame does with a close while the sorter is up.
    EXPECT_FALSE(CMainFrame::CancelModalWindowsOf(Parent()->GetSafeHwnd()));
    EXPECT_FALSE(g_LookupEngine.IsActive());
    PlatformPumpMessages();
    EXPECT_TRUE(m_boxes.Take().empty());
    EXPECT_EQ(CDlg_Sort::GetSorter(), nullptr) << "closed through its guard";
    EXPECT_EQ(g_sorterCompletions.load(), 0);
}

// The completion question comes over a full bar, as the caption's 100 %
// says: the bar does not still grow towards the end behind the box.
TEST_F(SorterTest, TheBarIsFullWhenTheCompletionQuestionComes)
{
    {
        std::lock_guard<std::mutex> guard(m_zoneLock);
        m_released = {"gmail-shop.com"};
    }
    OpenSorterOn("anna@gmail-shop.com\r\nbob@fabrikam.com\r\n");
    m_sorter->ShowWindow(SW_SHOW);
    PlatformPumpMessages();
    Tick(100);
    ASSERT_TRUE(WaitFor([] { return g_LookupEngine.GetDone() == 1; }));
    for (int i = 0; i < 40; ++i)
        Tick(50); // the half-full bar, its growth finished
    Release("fabrikam.com");
    ASSERT_TRUE(WaitFor([] { return g_sorterCompletions.load() == 1; }));
    m_boxes.Answer(IDNO);
    CDlg_Sort::OnSessionCompleted();
    PlatformPumpMessages(); // painted; the clock stands, no animation step runs
    EXPECT_EQ(m_boxes.Take().size(), 1u);
    CRect bar;
    ::GetWindowRect(::GetDlgItem(m_sorter->GetSafeHwnd(), CDlg_Sort::IDC_SORT_PROGRESS), &bar);
    ASSERT_GT(bar.Width(), 20);
    const int y = bar.CenterPoint().y;
    const std::uint32_t left = ComposedScreenPixels(CRect(bar.left + 4, y, bar.left + 5, y + 1))[0];
    const std::uint32_t right = ComposedScreenPixels(CRect(bar.right - 5, y, bar.right - 4, y + 1))[0];
    EXPECT_EQ(right, left) << "filled to its right end";
}

// One engine "second" every 20 ms: the silence limit and the re-sends pass
// in well under a second.
std::int64_t FastEngineClock()
{
    return static_cast<std::int64_t>(GetTickCount64() / 20);
}

// The resolver goes away mid-session: the engine stops the session and says
// so, and the sorter ends it as Stop does, so that what was checked can be
// saved and the window closed without a Stop from the user.
TEST_F(SorterTest, ASessionTheDeadServerEndedEndsAsStopDoes)
{
    {
        std::lock_guard<std::mutex> guard(m_zoneLock);
        m_released = {"gmail-shop.com"};
    }
    OpenSorterOn(kSorterList);
    Tick(100);
    ASSERT_TRUE(WaitFor([] { return g_LookupEngine.GetDone() >= 1; }));
    EXPECT_EQ(Buttons(), "010000");
    m_resolver.Stop();
    SetEngineClock(FastEngineClock);
    const bool ended = WaitFor([] { return !g_LookupEngine.IsActive(); });
    SetEngineClock(nullptr);
    ASSERT_TRUE(ended);
    std::vector<std::wstring> boxes;
    for (int i = 0; i < 50 && boxes.empty(); ++i) {
        Tick();
        boxes = m_boxes.Take();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(L"The DNS server 127.0.0.1 does not answer.", 0), 0u) << boxes[0];
    EXPECT_EQ(Buttons(), "101111");
    EXPECT_EQ(g_sorterCompletions.load(), 0);

    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_SAVE);
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"[ 1 ] emails have been saved succesfully! \r\nDuplicate "
                                                        L"emails have been removed!"});
    EXPECT_EQ(StoredAddresses(m_data.Path() / "c100.dll"),
              std::set<std::string>{"anna@gmail-shop.com Gmail batch 'one'"});
    m_sorter->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(m_boxes.Take().empty());
    EXPECT_EQ(CDlg_Sort::GetSorter(), nullptr);
}

// A large list queues one entry per sorted address between two ticks: the
// tick must draw each changed row once, in one paint, not once per address.
WNDPROC g_gridProc = nullptr;
int g_gridPaints = 0;
LRESULT CALLBACK CountGridPaints(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++g_gridPaints;
    return ::CallWindowProcW(g_gridProc, hwnd, message, wParam, lParam);
}

TEST_F(SorterTest, ATickPaintsTheChangedRowsOnceHoweverManyAddressesCame)
{
    OpenSorterOn(kSorterList);
    m_sorter->ShowWindow(SW_SHOW);
    PlatformPumpMessages(); // laid out and painted, the clock held: no session starts
    CVizoGridCtrlSorter& grid = m_sorter->GetGrid();
    const int gmail = GroupIndex("Gmail"), qq = GroupIndex("QQ");
    ASSERT_GE(gmail, 0);
    ASSERT_GE(qq, 0);
    {
        CSyncLock lock(g_LookupEngine.GetLock());
        g_ProviderGroups[static_cast<std::size_t>(gmail)].count = 5000;
        g_ProviderGroups[static_cast<std::size_t>(qq)].count = 1;
    }
    for (int i = 0; i < 5000; ++i)
        g_FinishedGroupIndexes.PushBack(gmail);
    g_FinishedGroupIndexes.PushBack(qq);
    g_FinishedGroupIndexes.PushBack(9999); // no such row: ignored

    g_gridPaints = 0;
    ASSERT_FALSE(grid.GetRow(gmail)->GetRect().IsRectEmpty());
    g_gridProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(grid.GetSafeHwnd(), GWLP_WNDPROC,
                                                                reinterpret_cast<LONG_PTR>(&CountGridPaints)));
    grid.Refresh();
    ::SetWindowLongPtrW(grid.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_gridProc));
    EXPECT_EQ(g_gridPaints, 1);
    EXPECT_EQ(g_FinishedGroupIndexes.GetCount(), 0u);
    EXPECT_EQ(Cell(gmail, 1), L"5000"); // the count column
    EXPECT_EQ(Cell(qq, 1), L"1");
    ClearSessionResults();
}

TEST_F(SorterTest, TheRegistrationEndsWithTheWindow)
{
    OpenSorterOn("");
    // An empty list completes at once.
    Tick(100);
    EXPECT_EQ(g_sorterCompletions.load(), 1);
    m_sorter->DestroyWindow();
    EXPECT_EQ(CDlg_Sort::GetSorter(), nullptr);
}

TEST_F(SorterTest, AListThatCannotBeReadChangesNothing)
{
    OpenSorterOn(kSorterList);
    std::filesystem::remove(m_list);
    Tick(100);
    EXPECT_EQ(Buttons(), "100001");
    EXPECT_FALSE(g_LookupEngine.IsActive());
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"Can't open selected file!"});
    Tick();
    EXPECT_EQ(Caption(), L"Quenmara -- Please open email list");
}

// A list that cannot be read after a finished sort changes nothing: the
// caption goes on naming the list whose counts are shown.
TEST_F(SorterTest, AFailedOpenKeepsNamingTheListWhoseCountsAreShown)
{
    {
        std::lock_guard<std::mutex> guard(m_zoneLock);
        m_released = {"gmail-shop.com"};
    }
    OpenSorterOn("anna@gmail-shop.com\r\n");
    Tick(100);
    ASSERT_TRUE(WaitFor([] { return g_sorterCompletions.load() == 1; }));
    m_boxes.Answer(IDNO);
    CDlg_Sort::OnSessionCompleted();
    Tick();
    std::wstring sorted = m_list.wstring();
    for (wchar_t& c : sorted)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    const std::wstring caption = L"Quenmara (1/1) -- 100.00% -- (" + sorted + L")";
    ASSERT_EQ(Caption(), caption);
    m_boxes.Take();

    // As Open does with the chosen file.
    g_ProductIdentity.m_strListFilePath = (m_data.Path() / "missing.xls").wstring();
    m_sorter->Load();
    EXPECT_EQ(m_boxes.Take().size(), 1u);
    Tick();
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(Buttons(), "101111");
}

TEST_F(SorterTest, ExportAllStopsAtTheFirstFileThatCannotBeWritten)
{
    OpenSorterOn("");
    CVizoGridCtrlSorter& grid = m_sorter->GetGrid();
    // The chosen "folder" is a file: no group file can be made under it.
    const std::filesystem::path notAFolder = m_data.Path() / "plain";
    std::ofstream(notAFolder) << "x";
    int opened = 0;
    grid.m_fnChooseExportFolder = [&](CString& strFolder) {
        strFolder = notAFolder.c_str();
        return true;
    };
    grid.m_fnOpenWithShell = [&](const CString&) { ++opened; };
    m_boxes.Take();
    m_boxes.TakeCaptions();
    grid.ExportAll(m_sorter.get());
    // The box says which folder and why, under the product's caption.
    const std::vector<std::wstring> texts = m_boxes.Take();
    ASSERT_EQ(texts.size(), 1u);
    const std::wstring head = L"The lists could not be exported: the folder \"" + notAFolder.wstring() +
                              L"/ferrolt quenmara ";
    EXPECT_EQ(texts[0].rfind(head, 0), 0u) << texts[0];
    const std::wstring tail = L"\" cannot be created: a part of the path is not a folder.";
    EXPECT_TRUE(texts[0].size() > tail.size() && texts[0].compare(texts[0].size() - tail.size(), tail.size(), tail) == 0)
        << texts[0];
    EXPECT_EQ(m_boxes.TakeCaptions(), std::vector<std::wstring>{L"Ferrolt Quenmara"});
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(FileBytes(notAFolder), "x");

    // A file that takes no bytes (a full disk): its name and the cause.
    grid.m_fnChooseGroupFile = [](CString& strPath) {
        strPath = L"/dev/full";
        return true;
    };
    grid.ExportGroup(0);
    EXPECT_EQ(m_boxes.Take(),
              std::vector<std::wstring>{L"Failed to create the selected file \"/dev/full\": the disk is full."});

    // Cancelled: nothing at all.
    grid.m_fnChooseExportFolder = [](CString&) { return false; };
    grid.ExportAll(m_sorter.get());
    EXPECT_TRUE(m_boxes.Take().empty());
}

// Closes itself with the Close button once it is up.
class CSelfClosingSorter : public CDlg_Sort {
public:
    using CDlg_Sort::CDlg_Sort;
    CDlg_Sort* m_pRegisteredWhileOpen = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        CDlg_Sort::OnInitDialog();
        m_pRegisteredWhileOpen = GetSorter();
        PostMessage(WM_COMMAND, IDCANCEL);
        return TRUE;
    }
};

TEST_F(SorterTest, RunsModallyAndCloseEndsItWhenIdle)
{
    CSelfClosingSorter sorter(Parent());
    EXPECT_EQ(sorter.DoModal(), IDCANCEL);
    EXPECT_EQ(sorter.m_pRegisteredWhileOpen, &sorter);
    EXPECT_EQ(CDlg_Sort::GetSorter(), nullptr);
    EXPECT_TRUE(m_boxes.Take().empty());
}

// A list read on the worker: the window says it is reading, Stop cancels
// the read with nothing left behind, and a read to the end starts the
// session with the whole list; a failure is told by this thread.
TEST_F(SorterTest, AListReadOnTheWorkerShowsItAndStopCancelsIt)
{
    struct InlineLimit {
        std::uint64_t previous = CDlg_Sort::s_inlineImportBytes;
        InlineLimit() { CDlg_Sort::s_inlineImportBytes = 0; }
        ~InlineLimit() { CDlg_Sort::s_inlineImportBytes = previous; }
    } everyListOnTheWorker;
    const auto waitForRead = [this] {
        for (int i = 0; i < 2000 && m_sorter->IsImporting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            PlatformPumpMessages();
        }
        return !m_sorter->IsImporting();
    };

    OpenSorterOn(kSorterList);
    Tick(100);
    if (m_sorter->IsImporting()) { // the worker may be done already
        EXPECT_EQ(Buttons(), "010001");
        EXPECT_EQ(Caption().rfind(L"Quenmara -- Reading the list: ", 0), 0u);
    }
    // Stop cancels the read only while one runs; a read already done has
    // started a session that Stop ends as usual (and may have finished).
    const bool wasReading = m_sorter->IsImporting();
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_STOP);
    PlatformPumpMessages();
    if (wasReading) {
        EXPECT_FALSE(m_sorter->IsImporting());
        EXPECT_EQ(Buttons(), "100001");
        EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
    }
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_STOP);
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_CLEAR);

    // Read to the end: the session gets the whole list.
    g_ProductIdentity.m_strListFilePath = m_list.wstring();
    m_sorter->Load();
    ASSERT_TRUE(waitForRead());
    EXPECT_TRUE(g_LookupEngine.IsActive() || g_sorterCompletions.load() > 0);
    EXPECT_EQ(g_LookupEngine.GetTotal(), 4);
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_STOP);
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_CLEAR);

    // Not the format its name says: the message, and the state as it was.
    const std::filesystem::path fake = m_list.parent_path() / "fake.xlsx";
    std::ofstream(fake, std::ios::binary) << "random bytes, not a workbook\n";
    g_ProductIdentity.m_strListFilePath = fake.wstring();
    m_sorter->Load();
    ASSERT_TRUE(waitForRead());
    EXPECT_EQ(m_boxes.Take(), std::vector<std::wstring>{L"Unable to open the selected excel file!"});
    EXPECT_EQ(Buttons(), "100001");
    EXPECT_FALSE(g_LookupEngine.IsActive());
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);

    // The window goes while a read runs: the read goes with it.
    g_ProductIdentity.m_strListFilePath = m_list.wstring();
    m_sorter->Load();
    EXPECT_TRUE(m_sorter->IsImporting());
    m_sorter->DestroyWindow();
    PlatformPumpMessages();
    EXPECT_FALSE(m_sorter->IsImporting());
    EXPECT_FALSE(g_LookupEngine.IsActive());
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
}

// The list named when the window opens is read while the first load waits
// for its timer: the load then starts the session at once. A file changed
// in between is read again.
TEST_F(SorterTest, TheFirstListIsReadAheadAndAChangedOneIsReadAgain)
{
    struct InlineLimit {
        std::uint64_t previous = CDlg_Sort::s_inlineImportBytes;
        InlineLimit() { CDlg_Sort::s_inlineImportBytes = 0; }
        ~InlineLimit() { CDlg_Sort::s_inlineImportBytes = previous; }
    } everyListOnTheWorker;
    const auto pumpUntil = [](const auto& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            PlatformPumpMessages();
        }
        return done();
    };

    OpenSorterOn(kSorterList);
    ASSERT_TRUE(pumpUntil([this] { return m_sorter->HasReadAhead(); }));
    EXPECT_EQ(Caption(), L"Quenmara"); // nothing shown before the load
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
    Tick(100);
    EXPECT_FALSE(m_sorter->IsImporting());
    EXPECT_EQ(g_LookupEngine.GetTotal(), 4);
    EXPECT_EQ(Caption().rfind(L"Quenmara (", 0), 0u) << Caption(); // the session's counts, at once
    EXPECT_TRUE(g_LookupEngine.IsActive() || g_sorterCompletions.load() > 0);
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_STOP);
    m_sorter->DestroyWindow();
    m_sorter.reset();

    // Rewritten after it was read: the load reads what the file holds now.
    OpenSorterOn(kSorterList);
    ASSERT_TRUE(pumpUntil([this] { return m_sorter->HasReadAhead(); }));
    std::ofstream(m_list, std::ios::binary) << "one@gmail-shop.com\r\ntwo@gmail-shop.com\r\n";
    Tick(100);
    ASSERT_TRUE(pumpUntil([this] { return !m_sorter->IsImporting(); }));
    EXPECT_EQ(g_LookupEngine.GetTotal(), 2);
    EXPECT_EQ(Caption().rfind(L"Quenmara (", 0), 0u) << Caption(); // not "Reading the list: 100%"
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_STOP);
    m_sorter->SendMessage(WM_COMMAND, CDlg_Sort::IDC_SORT_CLEAR);

    EXPECT_TRUE(m_boxes.Take().empty());
}

TEST(SorterFormat, PercentAndCaptionStayInRange)
{
    struct Case {
        int done, total;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {0, 0, L"Quenmara -- Please open email list"},
        {5, 0, L"Quenmara -- Please open email list"},
        {1, 4, L"Quenmara (1/4) -- 25.00% -- (c:/a.txt)"},
        {2, 3, L"Quenmara (2/3) -- 66.67% -- (c:/a.txt)"},
        {7, 4, L"Quenmara (7/4) -- 100.00% -- (c:/a.txt)"},
        {-1, 4, L"Quenmara (-1/4) -- 0.00% -- (c:/a.txt)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(CDlg_Sort::FormatCaption(c.done, c.total, L"c:/a.txt").GetString()), c.caption);
    EXPECT_EQ(CVizoGridCtrlSorter::Percent(3, 0), 0.0f);
}

} // namespace Dlg_Sort_test
