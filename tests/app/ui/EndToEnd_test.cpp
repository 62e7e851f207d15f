// The whole program, headless, driven only by injected input: a list imported
// through the file dialog, sorted against NSD serving the lab's zones, saved
// with a tag, exported by group and whole, then browsed, searched, paged,
// tagged, edited and deleted in the browser and exported as text and CSV.
// Every stored row and written file is checked against what the zone says.
// Needs root, ip and nsd for the lab; skips without them.
#include "AppShellFixture.h"

#include "AppLooks.h"
#include "AppShellIds.h"
#include "Dlg_Export.h"
#include "Dlg_Mail_List.h"
#include "Dlg_SetTag.h"
#include "Dlg_Sort.h"
#include "VizoGridCtrlCorvane.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"
#include "VizoMessageBox.h"

#include "LabDomains.h"
#include "LookupEngine.h"
#include "NetNamespace.h"
#include "NsdServer.h"
#include "ProviderGroups.h"

#include "FileDialog.h"
#include "IpHelper.h"
#include "MessageBox.h"
#include "ShellApi.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cwctype>
#include <deque>
#include <map>
#include <set>
#include <thread>

namespace EndToEnd_test {

using Clock = std::chrono::steady_clock;

// ---- what the user does inside modal windows ----

// Steps run one after another whenever a modal window falls idle (the
// owner's WM_ENTERIDLE, seen by a hook); a step answers true once it has
// acted, false to wait for its window or its moment.
using Step = std::function<bool(HWND hDlg)>;
std::deque<Step> g_steps;
std::string g_stuck;          // why the script gave up, or empty
Clock::time_point g_stepSince;
HHOOK g_hook = nullptr;

std::wstring Caption(HWND h)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(h, text, 256);
    return text;
}

template <class T> T* DialogOf(HWND h)
{
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(h));
}

// Keys for the text, as a US keyboard types them.
void TypeText(const std::wstring& text)
{
    for (wchar_t ch : text) {
        const UINT vk = std::iswalnum(static_cast<wint_t>(ch)) ? static_cast<UINT>(std::towupper(ch)) : VK_OEM_2;
        PlatformTestKey(vk, true, ch);
        PlatformTestKey(vk, false);
    }
}

// Focus to the field, its text selected, the new text typed, then Enter.
void EnterInto(HWND hField, const std::wstring& text)
{
    ::SetFocus(hField);
    ::SendMessageW(hField, EM_SETSEL, 0, -1);
    TypeText(text);
    PlatformTestTypeKey(VK_RETURN);
}

void ClickAt(HWND h, CPoint pt)
{
    ::ClientToScreen(h, &pt);
    PlatformTestClick(pt.x, pt.y);
}

void ClickButton(HWND hDlg, int id)
{
    const HWND button = ::GetDlgItem(hDlg, id);
    CRect rc;
    ::GetClientRect(button, &rc);
    ClickAt(button, rc.CenterPoint());
}

// A file dialog with this caption: the path typed into its name field.
Step FileDialogStep(const wchar_t* caption, std::wstring path)
{
    return [caption, path](HWND hDlg) {
        if (Caption(hDlg) != caption)
            return false;
        EnterInto(::GetDlgItem(hDlg, AFX_IDC_FILE_NAME), path);
        return true;
    };
}

Step SetTagStep(std::wstring tag)
{
    return [tag](HWND hDlg) {
        if (DialogOf<CDlg_SetTag>(hDlg) == nullptr)
            return false;
        EnterInto(::GetDlgItem(hDlg, 1012), tag);
        return true;
    };
}

// ---- message boxes: recorded, answered as the user would ----

std::vector<std::wstring> g_boxes;

int AnswerBox(const std::wstring& text)
{
    g_boxes.push_back(text);
    if (text.find(L"do you want to save to email database?") != std::wstring::npos ||
        text == L"Are you sure to delete selected emails?")
        return IDYES;
    if (text.find(L"Do you want to open the file now?") != std::wstring::npos)
        return IDNO;
    return IDOK;
}

int AppBox(LPCWSTR text, UINT, LPCWSTR, LPCWSTR, BOOL*)
{
    return AnswerBox(text != nullptr ? text : L"");
}

bool BoxShown(const std::wstring& start)
{
    for (const std::wstring& box : g_boxes)
        if (box.rfind(start, 0) == 0)
            return true;
    return false;
}

HWND g_answeredBox = nullptr;

LRESULT CALLBACK IdleHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && cwp->message == WM_ENTERIDLE && cwp->wParam == MSGF_DIALOGBOX) {
        const HWND hDlg = reinterpret_cast<HWND>(cwp->lParam);
        if (!::IsWindow(g_answeredBox))
            g_answeredBox = nullptr;
        if (CVizoMessageBox* box = DialogOf<CVizoMessageBox>(hDlg); box != nullptr) {
            // The toolkit's own box (the export dialog asks with it): read,
            // then its button clicked, once.
            if (g_answeredBox != hDlg) {
                g_answeredBox = hDlg;
                ClickButton(hDlg, AnswerBox(box->m_strText.GetString()));
            }
        } else if (!g_steps.empty() && g_stuck.empty()) {
            if (g_steps.front()(hDlg)) {
                g_steps.pop_front();
                g_stepSince = Clock::now();
            } else if (Clock::now() - g_stepSince > std::chrono::seconds(120)) {
                // A hung script must not hang the run: leave every window.
                g_stuck = "a step waited two minutes";
                g_steps.clear();
            }
        }
        if (!g_stuck.empty()) {
            StopLookupEngine();
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
        }
        // The loop's timers run on the test clock: let them, and come back.
        PlatformAdvanceClock(20);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::PostMessageW(hDlg, WM_NULL, 0, 0);
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

// ---- what the zone implies ----

std::string JoinedSorted(const std::string& hosts)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= hosts.size()) {
        std::size_t bar = hosts.find('|', start);
        if (bar == std::string::npos)
            bar = hosts.size();
        parts.push_back(hosts.substr(start, bar - start));
        start = bar + 1;
    }
    std::sort(parts.begin(), parts.end());
    std::string text;
    for (const std::string& p : parts)
        text += (text.empty() ? "" : "|") + p;
    return text;
}

struct ROW {
    std::string email, group, hosts, tag;
    bool operator<(const ROW& o) const
    {
        return std::tie(email, group, hosts, tag) < std::tie(o.email, o.group, o.hosts, o.tag);
    }
    bool operator==(const ROW& o) const = default;
};

std::ostream& operator<<(std::ostream& out, const ROW& r)
{
    return out << r.email << " " << r.group << " [" << r.hosts << "] " << r.tag;
}

// eid -> row, straight from the database file.
std::map<int, ROW> StoredRows(const std::string& file)
{
    std::map<int, ROW> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "select eid,email,mxname,mx,ifnull(tag,'') from email_list", -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        rows[sqlite3_column_int(st, 0)] = {text(1), text(2), JoinedSorted(text(3)), text(4)};
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file after its mark, sorted; the mark is checked.
std::vector<std::string> SortedLines(const std::filesystem::path& path, bool marked)
{
    std::string text = Bytes(path);
    if (marked) {
        EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << path;
        text.erase(0, 3);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF: " << path;
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::wstring Wide(const std::string& s)
{
    return std::filesystem::path(s).wstring();
}

class EndToEndTest : public AppShellTest {
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        std::string why = CNetNamespace::WhyUnavailable();
        if (why.empty() && !CNsdServer::IsInstalled())
            why = "nsd is not installed";
        if (!why.empty())
            GTEST_SKIP() << "the NSD lab cannot run here: " << why;
        m_domains = MakeLabDomains(320);
        std::string error;
        ASSERT_TRUE(m_ns.Create(error)) << error;
        ASSERT_TRUE(m_nsd.Start(m_ns, MakeLabZones(m_domains), LabResolverAddresses(), error)) << error;
        // The program's engine and transport start on this thread, later:
        // inside the namespace, asking the lab's server.
        ASSERT_TRUE(m_ns.Enter());
        m_resolvConf = m_home + "/resolv.conf";
        std::ofstream conf(m_resolvConf);
        for (const std::string& a : LabResolverAddresses())
            conf << "nameserver " << a << "\n";
        conf.close();
        PlatformSetResolverConfigPath(m_resolvConf.c_str());
        g_boxes.clear();
        g_steps.clear();
        g_stuck.clear();
        g_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, IdleHook, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(g_hook, nullptr);
        m_previousBox = PlatformSetMessageBoxHandler(
            [](HWND, LPCWSTR text, LPCWSTR, UINT) { return AnswerBox(text != nullptr ? text : L""); });
        m_bLab = true;
    }
    void TearDown() override
    {
        if (m_bLab) {
            Stop();
            ::UnhookWindowsHookEx(g_hook);
            g_hook = nullptr;
            PlatformSetMessageBoxHandler(m_previousBox);
            PlatformSetResolverConfigPath(nullptr);
            PlatformSetShellOpener(L"");
            SetLookChooserRunner(nullptr);
            m_nsd.Stop();
            m_ns.Destroy();
        }
        AppShellTest::TearDown();
    }

    // Runs the loop (and, inside modal windows, the script) until done.
    bool Until(const std::function<bool()>& done, int seconds = 120)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (!done() && Clock::now() < deadline && g_stuck.empty()) {
            RunUntil(done, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Runs a command as the ribbon sends it, with its modal script, until
    // the script is used up.
    void Command(UINT id, std::vector<Step> steps)
    {
        g_steps.assign(steps.begin(), steps.end());
        g_stepSince = Clock::now();
        ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_COMMAND, id, 0);
        Until([] { return g_steps.empty(); });
        EXPECT_TRUE(g_stuck.empty()) << g_stuck;
        EXPECT_TRUE(g_steps.empty()) << g_steps.size() << " steps never ran";
        // The last step's window closes.
        RunUntil([] { return false; }, 20);
    }

    CDlg_Mail_List& Browser() { return *CDlg_Mail_List::GetBrowser(); }
    CVizoGridCtrlCorvane& Grid() { return *Browser().GetGrid(); }
    bool Loaded() { return !Browser().m_bLoading; }
    std::wstring BrowserText(int id) { return Caption(::GetDlgItem(Browser().GetSafeHwnd(), id)); }
    std::string Email(int row)
    {
        std::wstring scratch;
        const std::wstring text(Grid().GetRow(row)->GetItem(0)->GetValueText(scratch));
        return std::string(text.begin(), text.end());
    }
    int Eid(int row) { return static_cast<int>(Grid().GetRow(row)->GetData()); }
    // A click in the middle of the row's cell.
    void ClickCell(int row, int column, std::initializer_list<UINT> mods = {})
    {
        Grid().EnsureVisible(Grid().GetRow(row), FALSE);
        RunUntil([] { return false; }, 2);
        for (UINT m : mods)
            PlatformTestKey(m, true);
        ClickAt(Grid().GetSafeHwnd(), Grid().GetRow(row)->GetItem(column)->GetRect().CenterPoint());
        for (UINT m : mods)
            PlatformTestKey(m, false);
        RunUntil([] { return false; }, 5);
    }
    // Clicks a browser button and waits for the load it starts.
    void BrowserClick(int id)
    {
        ClickButton(Browser().GetSafeHwnd(), id);
        RunUntil([] { return false; }, 3);
        ASSERT_TRUE(Until([this] { return Loaded(); }));
        RunUntil([] { return false; }, 3);
    }
    std::string Database() const { return DataFolder() + "/c100.dll"; }

    CNetNamespace m_ns;
    CNsdServer m_nsd;
    std::vector<LAB_DOMAIN> m_domains;
    std::string m_resolvConf;
    MessageBoxHandler m_previousBox;
    bool m_bLab = false;
};

TEST_F(EndToEndTest, ImportSortSaveExportBrowseAndEditAsTheZoneSays)
{
    // The list: 320 domains of every provider shape, four addresses each,
    // written as people write lists.
    std::vector<std::string> addresses;
    const std::string list = MakeMessyList(m_domains, 4, addresses);
    const std::string listPath = m_home + "/Lists/Customers.CSV";
    std::filesystem::create_directories(m_home + "/Lists");
    std::ofstream(listPath, std::ios::binary) << list;
    std::map<std::string, const LAB_DOMAIN*> byDomain;
    for (const LAB_DOMAIN& d : m_domains)
        byDomain[d.domain] = &d;
    auto rowFor = [&](const std::string& email, const std::string& tag) {
        const LAB_DOMAIN& d = *byDomain.at(email.substr(email.find('@') + 1));
        std::vector<std::string> hosts = d.hosts;
        std::sort(hosts.begin(), hosts.end());
        std::string joined;
        for (const std::string& h : hosts)
            joined += (joined.empty() ? "" : "|") + h;
        return ROW{email, d.group, d.resolvable ? joined : std::string(g_NoSmtpServerText), tag};
    };
    std::map<std::string, ROW> expected; // by address
    for (const std::string& a : addresses)
        expected[a] = rowFor(a, "lab");

    InstallAppShellServices();
    SetLookChooserRunner([](CWnd*) {});
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SetAppMessageBoxHook(&AppBox);
    const std::string opened = m_home + "/opened.txt";
    const std::string opener = m_home + "/opener.sh";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened << "'\n";
    ::chmod(opener.c_str(), 0700);
    PlatformSetShellOpener(Wide(opener));
    ASSERT_NE(CDlg_Mail_List::GetBrowser(), nullptr);
    ASSERT_TRUE(Until([this] { return Loaded(); }));
    EXPECT_EQ(BrowserText(1042), L"  0 row / 0 page  ");

    // ---- Import, sort, Yes, tag, group export, Export All, Close ----
    const int qq = [] {
        for (int i = 0; i < static_cast<int>(g_ProviderGroups.size()); ++i)
            if (g_ProviderGroups[static_cast<std::size_t>(i)].name == "QQ")
                return i;
        return -1;
    }();
    ASSERT_GE(qq, 0);
    const std::string groupFile = m_home + "/qq-export.txt";
    const std::string exportRoot = m_home + "/all";
    std::filesystem::create_directories(exportRoot);
    std::wstring sortedCaption;
    Command(ID_LUMBR_IMPORT,
            {
                FileDialogStep(L"Open", Wide(listPath)),
                // The session runs to its end; the frame's question is
                // answered Yes and the tag box comes up.
                SetTagStep(L"lab"),
                [&](HWND hDlg) {
                    CDlg_Sort* sorter = DialogOf<CDlg_Sort>(hDlg);
                    if (sorter == nullptr || !BoxShown(L"[ "))
                        return false;
                    PlatformAdvanceClock(1000); // one more tick: the final counts
                    PlatformPumpMessages();
                    sortedCaption = Caption(hDlg);
                    // The group's export link.
                    CVizoGridCtrlSorter& grid = sorter->GetGrid();
                    ClickAt(grid.GetSafeHwnd(), grid.GetRow(qq)->GetItem(3)->GetRect().CenterPoint());
                    return true;
                },
                FileDialogStep(L"Save As", Wide(groupFile)),
                [&](HWND hDlg) {
                    if (DialogOf<CDlg_Sort>(hDlg) == nullptr || !BoxShown(L"Exporting is completed. Do you"))
                        return false;
                    ClickButton(hDlg, CDlg_Sort::IDC_SORT_EXPORT);
                    return true;
                },
                FileDialogStep(L"Browse For Folder", Wide(exportRoot)),
                [&](HWND hDlg) {
                    if (DialogOf<CDlg_Sort>(hDlg) == nullptr || !BoxShown(L"Exporting is completed!"))
                        return false;
                    ClickButton(hDlg, IDCANCEL);
                    return true;
                },
            });
    EXPECT_EQ(CDlg_Sort::GetSorter(), nullptr) << "Close ended the sorter";
    std::wstring lowerList = Wide(listPath);
    for (wchar_t& c : lowerList)
        c = static_cast<wchar_t>(std::towlower(c));
    const int total = static_cast<int>(addresses.size());
    EXPECT_EQ(sortedCaption, L"Quenmara (" + std::to_wstring(total) + L"/" + std::to_wstring(total) +
                                 L") -- 100.00% -- (" + lowerList + L")");
    EXPECT_TRUE(BoxShown(L"[ " + std::to_wstring(total) + L" ] emails have been saved succesfully!"));

    // Stored: every address once, in its zone's group with its hosts, tagged.
    {
        std::map<int, ROW> stored = StoredRows(Database());
        std::vector<ROW> got, want;
        for (const auto& [eid, row] : stored)
            got.push_back(row);
        for (const auto& [email, row] : expected)
            want.push_back(row);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }

    // The group's file and the folder of every group.
    auto groupLines = [&](const std::string& group) {
        std::vector<std::string> lines;
        for (const auto& [email, row] : expected)
            if (row.group == group)
                lines.push_back(email);
        return lines;
    };
    EXPECT_EQ(SortedLines(groupFile, true), groupLines("QQ"));
    EXPECT_FALSE(groupLines("QQ").empty());
    std::vector<std::filesystem::path> folders(std::filesystem::directory_iterator(exportRoot), {});
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].filename().string().rfind("ferrolt quenmara ", 0), 0u);
    int files = 0;
    for (const STRUCT_PROVIDER& group : g_ProviderGroups) {
        const std::filesystem::path file = folders[0] / (group.name + ".txt");
        EXPECT_EQ(SortedLines(file, true), groupLines(group.name)) << group.name;
        if (groupLines(group.name).empty())
            EXPECT_EQ(std::filesystem::file_size(file), 3u) << group.name;
        ++files;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders[0]), {}), files);
    EXPECT_EQ(files, PROVIDER_GROUP_COUNT);

    // ---- The browser: reloaded by the save ----
    ASSERT_TRUE(Until([this] { return Loaded() && Grid().GetRowCount() > 0; }));
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(BrowserText(1042), std::wstring(CDlg_Mail_List::FormatPagingText(total, 2).GetString()));
    EXPECT_EQ(Grid().GetRowCount(), 1000);
    EXPECT_EQ(BrowserText(1041), L"1");

    // Search: the typed keyword, Search; every row holding it, one page.
    const std::string keyword = m_domains[4].domain; // a QQ-shaped domain
    ClickAt(::GetDlgItem(Browser().GetSafeHwnd(), 1004), CPoint(5, 5));
    RunUntil([] { return false; }, 3);
    TypeText(Wide(keyword));
    RunUntil([] { return false; }, 5);
    BrowserClick(1005);
    ASSERT_FALSE(HasFatalFailure());
    std::set<std::string> found;
    for (int r = 0; r < Grid().GetRowCount(); ++r)
        found.insert(Email(r));
    std::set<std::string> holding;
    for (const auto& [email, row] : expected)
        if (email.find(keyword) != std::string::npos || row.hosts.find(keyword) != std::string::npos)
            holding.insert(email);
    EXPECT_EQ(found, holding);
    EXPECT_EQ(BrowserText(1042),
              std::wstring(CDlg_Mail_List::FormatPagingText(static_cast<int>(holding.size()), 1).GetString()));

    // Search box emptied: everything again; Next, then page 1 typed.
    ClickAt(::GetDlgItem(Browser().GetSafeHwnd(), 1004), CPoint(5, 5));
    RunUntil([] { return false; }, 3);
    ::SendMessageW(::GetDlgItem(Browser().GetSafeHwnd(), 1004), EM_SETSEL, 0, -1);
    PlatformTestTypeKey(VK_DELETE);
    RunUntil([] { return false; }, 3);
    BrowserClick(1005);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Grid().GetRowCount(), 1000);
    BrowserClick(1008);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Grid().GetRowCount(), total - 1000);
    EXPECT_EQ(BrowserText(1041), L"2");
    std::set<std::string> seen;
    for (int r = 0; r < Grid().GetRowCount(); ++r)
        seen.insert(Email(r));
    EnterInto(::GetDlgItem(Browser().GetSafeHwnd(), 1041), L"1");
    RunUntil([] { return false; }, 3);
    ASSERT_TRUE(Until([this] { return Loaded(); }));
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(BrowserText(1041), L"1");
    ASSERT_EQ(Grid().GetRowCount(), 1000);
    for (int r = 0; r < Grid().GetRowCount(); ++r)
        seen.insert(Email(r));
    EXPECT_EQ(static_cast<int>(seen.size()), total) << "the two pages hold every row once";

    // Tag three rows: a click, a shift-click two rows down, the ribbon's Tag.
    const int tagged[3] = {Eid(0), Eid(1), Eid(2)};
    ClickCell(0, 2);
    ClickCell(2, 2, {VK_SHIFT});
    EXPECT_EQ(Grid().CollectSelectedIds(), (std::vector<int>{tagged[0], tagged[1], tagged[2]}));
    Command(ID_LUMBR_EDIT_TAG, {SetTagStep(L"three rows")});
    ASSERT_TRUE(Until([this] { return Loaded(); }));
    RunUntil([] { return false; }, 3);

    // Edit one: its address, F2, a new one typed, Enter.
    const int editedEid = Eid(5);
    const std::string before = Email(5);
    ClickCell(5, 0);
    PlatformTestTypeKey(VK_F2);
    RunUntil([] { return false; }, 5);
    CWnd* pEdit = Grid().GetRow(5)->GetItem(0)->GetInPlaceWnd();
    ASSERT_NE(pEdit, nullptr) << "F2 opens the address for editing";
    const std::string after = "edited." + before;
    EnterInto(pEdit->GetSafeHwnd(), L"  " + Wide("Edited." + before) + L" ");
    RunUntil([] { return false; }, 10);

    // Delete one: a click and the Delete key, then Yes.
    const int deletedEid = Eid(7);
    const std::string deleted = Email(7);
    ClickCell(7, 2);
    Grid().SetFocus();
    PlatformTestTypeKey(VK_DELETE);
    RunUntil([] { return false; }, 5);
    EXPECT_TRUE(BoxShown(L"Are you sure to delete selected emails?"));
    ASSERT_TRUE(Until([this] { return Loaded(); }));

    // The database after the three changes, row by row.
    {
        std::map<int, ROW> stored = StoredRows(Database());
        for (int eid : tagged) {
            ASSERT_TRUE(stored.count(eid));
            expected[stored[eid].email].tag = "three rows";
        }
        const ROW old = expected.at(before);
        expected.erase(before);
        expected[after] = ROW{after, old.group, old.hosts, old.tag};
        expected.erase(deleted);
        EXPECT_EQ(stored.count(deletedEid), 0u);
        ASSERT_TRUE(stored.count(editedEid));
        EXPECT_EQ(stored[editedEid].email, after);
        std::vector<ROW> got, want;
        for (const auto& [eid, row] : stored)
            got.push_back(row);
        for (const auto& [email, row] : expected)
            want.push_back(row);
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }

    // ---- Text and CSV exports of every stored row ----
    const std::string textFile = m_home + "/all-rows.txt";
    const std::string csvFile = m_home + "/all-rows.csv";
    const int rows = static_cast<int>(expected.size());
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "CSV" : "text");
        g_boxes.clear();
        std::wstring announced;
        Command(csv ? ID_LUMBR_EXPORT_CSV : ID_LUMBR_EXPORT_TXT,
                {
                    [&](HWND hDlg) {
                        if (DialogOf<CDlg_Export>(hDlg) == nullptr)
                            return false;
                        announced = Caption(::GetDlgItem(hDlg, 1002));
                        if (csv)
                            ClickButton(hDlg, 1017); // all fields
                        ClickButton(hDlg, IDOK);
                        return true;
                    },
                    FileDialogStep(L"Save As", Wide(csv ? csvFile : textFile)),
                });
        EXPECT_EQ(announced, L"Total number of email: " + std::to_wstring(rows));
        EXPECT_EQ(g_boxes, std::vector<std::wstring>{L"Exporting is completed. Do you want to open the file now?"});
    }
    std::vector<std::string> emails;
    for (const auto& [email, row] : expected)
        emails.push_back(email);
    EXPECT_EQ(SortedLines(textFile, true), emails);
    std::vector<ROW> csvRows, want;
    for (const std::string& line : SortedLines(csvFile, false)) {
        const std::size_t a = line.find(','), b = line.find(',', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        csvRows.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), JoinedSorted(line.substr(b + 1)), ""});
    }
    for (const auto& [email, row] : expected)
        want.push_back({row.email, row.group, row.hosts, ""});
    std::sort(csvRows.begin(), csvRows.end());
    EXPECT_EQ(csvRows, want);

    // Export All opened its folder on the desktop; nothing else was opened.
    std::vector<std::string> openedLines;
    for (int i = 0; i < 200 && openedLines.empty(); ++i) { // the opener runs as its own process
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(opened);
        for (std::string line; std::getline(in, line);)
            openedLines.push_back(line);
    }
    EXPECT_EQ(openedLines, std::vector<std::string>{folders[0].string()});
}

} // namespace EndToEnd_test
