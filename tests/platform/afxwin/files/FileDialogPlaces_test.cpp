// The places, "~" in typed paths, the size and date columns, the folder
// browser, and the folder contents a file system can hold that a dialog
// must survive: names that are not UTF-8, line breaks, '|', link loops,
// over-long paths, malformed filters, a very large folder.
#include "FileDialogTestSupport.h"

#include "FolderBrowser.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFolderPath(const std::wstring& path)
{
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A home folder of the test's own, with documents and desktop named in
// user-dirs.dirs; the environment is put back afterwards.
class FileDialogPlacesTest : public FileDialogTest {
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* v = std::getenv(name);
            m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        m_home = m_root + L"/home";
        MakeFolder(L"/home");
        MakeFolder(L"/home/Papers");
        MakeFolder(L"/home/Top");
        MakeFolder(L"/home/.config");
        MakeFile(L"/home/Papers/letter.txt");
        std::ofstream(Narrow(m_home + L"/.config/user-dirs.dirs"))
            << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DESKTOP_DIR=\"$HOME/Top\"\n";
        ::setenv("HOME", Narrow(m_home).c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", Narrow(m_home + L"/.config").c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        FileDialogTest::TearDown();
    }
    // A file whose name is raw bytes, as another program may leave one.
    void MakeRawFile(const std::string& name)
    {
        const int fd = ::open((Narrow(m_root) + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    std::wstring m_home;
};

TEST_F(FileDialogPlacesTest, PlacesAndTildeLeadToTheUsualFoldersAndTheFileComesBack)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"Text (*.txt)|*.txt||", &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    m_owner.Play({
        [&](HWND hDlg) { ClickControl(hDlg, AFX_IDC_FILE_PLACE_DOCUMENTS); },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_home + L"/Papers");
            ClickControl(hDlg, AFX_IDC_FILE_PLACE_DESKTOP);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_home + L"/Top");
            ClickControl(hDlg, AFX_IDC_FILE_PLACE_ROOT);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), L"/");
            ClickControl(hDlg, AFX_IDC_FILE_PLACE_HOME);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_home);
            EXPECT_EQ(ListItems(hDlg), (Items{L"Papers", L"Top"}));
            Enter(hDlg, m_root + L"/docs"); // type a folder: it opens
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
            Enter(hDlg, L"~/Papers"); // "~" is the home folder
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_home + L"/Papers");
            ClickItem(hDlg, L"letter.txt"); // pick a file, then OK
        },
        [&](HWND hDlg) { ClickControl(hDlg, IDOK); },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_home + L"/Papers/letter.txt").c_str());
    EXPECT_TRUE(m_boxes.empty());

    // Typed straight as "~/..." the file comes back too; "~name" is a plain name.
    m_owner.Play({
        [&](HWND hDlg) { Enter(hDlg, L"~nobody.txt"); },
        [&](HWND hDlg) { Enter(hDlg, L"~/Papers/letter.txt"); },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_home + L"/Papers/letter.txt").c_str());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, m_home + L"/Papers/~nobody.txt\nFile not found.\nCheck the file name and try again.");
}

TEST_F(FileDialogPlacesTest, NoPlacesWhenTheCallerAsksForNone)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    dlg.m_ofn.FlagsEx = OFN_EX_NOPLACESBAR;
    m_owner.Play({[&](HWND hDlg) {
        EXPECT_EQ(::GetDlgItem(hDlg, AFX_IDC_FILE_PLACE_HOME), nullptr);
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(hDlg, AFX_IDC_FILE_LIST), &rc);
        POINT pt{rc.left, rc.top};
        ::ScreenToClient(hDlg, &pt);
        EXPECT_LT(pt.x, 20) << "the list takes the places' room";
        Key(VK_ESCAPE);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The folder browser: caption, folders only, a new folder named by typing
// over it, the callback's choice, and the item-id list read back.
int SelectFolderOnStart(HWND hwnd, UINT msg, LPARAM, LPARAM data)
{
    if (msg == BFFM_INITIALIZED)
        ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

TEST_F(FileDialogPlacesTest, FolderBrowserMakesANewFolderAndAnswersItsPath)
{
    wchar_t display[MAX_PATH] = {};
    BROWSEINFOW bi{};
    bi.hwndOwner = m_owner.m_hWnd;
    bi.lpszTitle = L"Select file path";
    bi.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    bi.pszDisplayName = display;
    const std::wstring docs = m_root + L"/docs";
    bi.lpfn = SelectFolderOnStart;
    bi.lParam = reinterpret_cast<LPARAM>(docs.c_str());
    m_owner.Play({
        [&](HWND hDlg) {
            wchar_t caption[64] = {};
            ::GetWindowTextW(hDlg, caption, 64);
            // The caller's title is the instruction above the list, not the caption.
            EXPECT_STREQ(caption, L"Browse For Folder");
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_INSTRUCTION), L"Select file path");
            RECT rcWords, rcList;
            ::GetWindowRect(::GetDlgItem(hDlg, AFX_IDC_FILE_INSTRUCTION), &rcWords);
            ::GetWindowRect(::GetDlgItem(hDlg, AFX_IDC_FILE_FOLDER), &rcList);
            EXPECT_LE(rcWords.bottom, rcList.top) << "above the folder line and the list";
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hDlg, AFX_IDC_FILE_INSTRUCTION)));
            EXPECT_EQ(Folder(hDlg), docs) << "the callback chose it";
            EXPECT_EQ(ListItems(hDlg), (Items{L"sub"})) << "folders only";
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME_LABEL), L"&Folder:");
            ClickControl(hDlg, AFX_IDC_FILE_NEWFOLDER);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(ListItems(hDlg), (Items{L"New Folder", L"sub"}));
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"New Folder");
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, AFX_IDC_FILE_NAME));
            Type(L"Exports"); // replaces the selected name
            Key(VK_RETURN);
        },
    });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    ASSERT_NE(pidl, nullptr);
    wchar_t path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDListW(pidl, path));
    EXPECT_EQ(std::wstring(path), docs + L"/Exports");
    EXPECT_STREQ(display, L"Exports");
    EXPECT_TRUE(IsFolderPath(docs + L"/Exports"));
    EXPECT_FALSE(IsFolderPath(docs + L"/New Folder")) << "renamed, not left behind";
    IMalloc* pMalloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&pMalloc), S_OK);
    pMalloc->Free(pidl);
    pMalloc->Release();
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(FileDialogPlacesTest, FolderBrowserChoosesFromTheListAndCancelsToNothing)
{
    BROWSEINFOW bi{};
    bi.hwndOwner = m_owner.m_hWnd;
    bi.ulFlags = BIF_NEWDIALOGSTYLE; // no path field
    m_owner.Play({
        [&](HWND hDlg) {
            wchar_t caption[64] = {};
            ::GetWindowTextW(hDlg, caption, 64);
            EXPECT_STREQ(caption, L"Browse For Folder");
            EXPECT_EQ(::GetDlgItem(hDlg, AFX_IDC_FILE_INSTRUCTION), nullptr) << "no words, no room kept for them";
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, AFX_IDC_FILE_NAME)));
            ::SendMessageW(hDlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(m_root.c_str()));
        },
        [&](HWND hDlg) {
            ClickItem(hDlg, L"docs");
            Key(VK_RIGHT); // Enter chooses here, so Right opens
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
            Key(VK_LEFT);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root);
            ClickItem(hDlg, L"Alpha");
            Key(VK_RETURN);
        },
    });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    wchar_t path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDListW(pidl, path));
    EXPECT_EQ(std::wstring(path), m_root + L"/Alpha");
    ILFree(pidl);

    // A typed folder that is not there keeps the browser open; Cancel answers nothing.
    bi.ulFlags = BIF_EDITBOX | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    m_owner.Play({
        [&](HWND hDlg) {
            EXPECT_EQ(::GetDlgItem(hDlg, AFX_IDC_FILE_NEWFOLDER), nullptr);
            Enter(hDlg, L"nowhere");
        },
        [&](HWND) { Key(VK_ESCAPE); },
    });
    EXPECT_EQ(SHBrowseForFolderW(&bi), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, m_root + L"/nowhere\nThis folder does not exist.\nCheck the path and try again.");

    // Item-id lists that are not ours, or none, give no path.
    const BYTE foreign[8] = {6, 0, 'X', 'Y', 'Z', 'W', 0, 0};
    path[0] = L'x';
    EXPECT_FALSE(SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(foreign), path));
    EXPECT_EQ(path[0], L'\0');
    EXPECT_FALSE(SHGetPathFromIDListW(nullptr, path));
    EXPECT_EQ(SHGetMalloc(nullptr), E_INVALIDARG);
}

// A root in the record: the browser starts there at the highest and no way
// (Up, the folder line, a typed path, a place, the caller) leads above it.
TEST_F(FileDialogPlacesTest, FolderBrowserNeverGoesAboveItsRoot)
{
    const std::wstring root = m_root + L"/docs";
    PIDLIST_ABSOLUTE pidlRoot = PlatformPathToIDList((root + L"/").c_str());
    ASSERT_NE(pidlRoot, nullptr);
    BROWSEINFOW bi{};
    bi.hwndOwner = m_owner.m_hWnd;
    bi.pidlRoot = pidlRoot;
    bi.ulFlags = BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    m_owner.Play({
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), root);
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, AFX_IDC_FILE_UP)));
            EXPECT_EQ(::SendDlgItemMessageW(hDlg, AFX_IDC_FILE_FOLDER, CB_GETCOUNT, 0, 0), 1);
            ClickItem(hDlg, L"sub");
            Key(VK_RIGHT);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), root + L"/sub");
            EXPECT_EQ(::SendDlgItemMessageW(hDlg, AFX_IDC_FILE_FOLDER, CB_GETCOUNT, 0, 0), 2);
            Enter(hDlg, L"../..");
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), root + L"/sub");
            ::SendMessageW(hDlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(m_root.c_str()));
            EXPECT_EQ(Folder(hDlg), root + L"/sub");
            ClickControl(hDlg, AFX_IDC_FILE_PLACE_HOME);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), root + L"/sub");
            ClickControl(hDlg, AFX_IDC_FILE_PLACE_ROOT);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), root);
            Enter(hDlg, L"");
        },
    });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    wchar_t path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDListW(pidl, path));
    EXPECT_EQ(std::wstring(path), root);
    ILFree(pidl);
    ILFree(pidlRoot);
    ASSERT_EQ(m_boxes.size(), 3u);
    for (const Box& box : m_boxes)
        EXPECT_NE(box.strText.find(L"\nThis folder is outside " + root + L"."), std::wstring::npos) << Narrow(box.strText);
}

TEST_F(FileDialogPlacesTest, AwkwardNamesAreShownAndChosenSafely)
{
    MakeRawFile("bad\xff.txt");             // not UTF-8
    MakeRawFile("bad\xef\xbf\xbd.txt");     // the replacement character itself: another file
    MakeRawFile("two\nlines.txt");
    MakeRawFile("pipe|name.txt");
    ASSERT_EQ(::symlink("loopB", (Narrow(m_root) + "/loopA").c_str()), 0);
    ASSERT_EQ(::symlink("loopA", (Narrow(m_root) + "/loopB").c_str()), 0);
    ASSERT_EQ(::symlink(".", (Narrow(m_root) + "/self").c_str()), 0);
    const std::wstring shownBad = L"bad\uFFFD.txt";
    const std::wstring shownBreak = L"two\u240Alines.txt";

    // Each case: what the user does, and the path that comes back ("" for
    // none: a message and the dialog stays).
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        std::wstring expected;
        std::wstring message; // the start of the message, when one is expected
    };
    const std::wstring longName(300, L'n');
    const Case cases[] = {
        {"a name that is not UTF-8", [&](HWND h) { ClickItem(h, shownBad, true); }, L"",
         m_root + L"/" + shownBad + L"\nThis name holds characters that cannot be read"},
        {"a line break, picked and confirmed", [&](HWND h) { ClickItem(h, shownBreak); Key(VK_RETURN); },
         m_root + L"/two\nlines.txt", L""},
        {"a line break, double-clicked", [&](HWND h) { ClickItem(h, shownBreak, true); }, m_root + L"/two\nlines.txt", L""},
        {"a '|'", [&](HWND h) { ClickItem(h, L"pipe|name.txt", true); }, m_root + L"/pipe|name.txt", L""},
        {"a link loop", [&](HWND h) { ClickItem(h, L"loopA", true); }, L"", m_root + L"/loopA\nFile not found."},
        {"an over-long name", [&](HWND h) { Enter(h, longName); }, L"", m_root.substr(0, 10)},
        {"a path through a link to itself", [&](HWND h) { Enter(h, L"self/self/self/readme.txt"); },
         m_root + L"/self/self/self/readme.txt", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.clear();
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, nullptr, &m_owner);
        dlg.m_ofn.lpstrInitialDir = m_root.c_str();
        m_owner.Play({
            [&](HWND h) {
                const Items items = ListItems(h);
                for (const std::wstring& name : {shownBad, shownBreak, std::wstring(L"pipe|name.txt"), std::wstring(L"loopA")})
                    EXPECT_NE(std::find(items.begin(), items.end(), name), items.end()) << Narrow(name);
                c.act(h);
            },
            [&](HWND) { Key(VK_ESCAPE); },
        });
        const INT_PTR nResult = dlg.DoModal();
        if (c.expected.empty()) {
            EXPECT_EQ(nResult, IDCANCEL);
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText.rfind(c.message, 0), 0u) << Narrow(m_boxes[0].strText);
        } else {
            ASSERT_EQ(nResult, IDOK);
            EXPECT_STREQ(dlg.GetPathName().GetString(), c.expected.c_str());
            EXPECT_TRUE(m_boxes.empty());
        }
    }
}

TEST_F(FileDialogPlacesTest, MalformedFiltersListWhatTheyCan)
{
    struct Case {
        const wchar_t* filter;
        Items types;
        Items files;
    };
    const Case cases[] = {
        // Only a description: no type list, every file.
        {L"Email files(*.txt", {}, {L"Alpha", L"docs", L"home", L"image.png", L"readme.txt", L"Zeta.TXT"}},
        // A tail without patterns, and patterns of nothing but ';', are left out.
        {L"Text|*.txt|Broken|", {L"Text"}, {L"Alpha", L"docs", L"home", L"readme.txt", L"Zeta.TXT"}},
        {L"Nothing|;;|Images|*.PNG;|", {L"Images"}, {L"Alpha", L"docs", L"home", L"image.png"}},
        {L"||", {}, {L"Alpha", L"docs", L"home", L"image.png", L"readme.txt", L"Zeta.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.filter));
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, c.filter, &m_owner);
        dlg.m_ofn.lpstrInitialDir = m_root.c_str();
        m_owner.Play({[&](HWND h) {
            EXPECT_EQ(ComboItems(h, AFX_IDC_FILE_TYPE), c.types);
            EXPECT_EQ(ListItems(h), c.files);
            Key(VK_ESCAPE);
        }});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(FileDialogPlacesTest, AHundredThousandEntriesAreAllListed)
{
    const std::string big = Narrow(m_root) + "/big";
    ASSERT_EQ(::mkdir(big.c_str(), 0700), 0);
    char name[32];
    for (int i = 0; i < 100000; ++i) {
        std::snprintf(name, sizeof(name), "/f%06d.txt", i);
        const int fd = ::open((big + name).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, nullptr, &m_owner);
    const std::wstring wbig = Wide(big);
    dlg.m_ofn.lpstrInitialDir = wbig.c_str();
    m_owner.Play({
        [&](HWND h) {
            HWND hList = ::GetDlgItem(h, AFX_IDC_FILE_LIST);
            EXPECT_EQ(::SendMessageW(hList, LB_GETCOUNT, 0, 0), 100000);
            ::SetFocus(hList);
            Key(VK_END); // to the last one, which the name field then shows
        },
        [&](HWND h) {
            EXPECT_EQ(ItemText(h, AFX_IDC_FILE_NAME), L"f099999.txt");
            Key(VK_RETURN);
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (wbig + L"/f099999.txt").c_str());
}

} // namespace
