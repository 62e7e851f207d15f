// The shell breadcrumb on a fixture folder: the Desktop root, children read
// on demand and sorted, "..." left out with nothing kept for it, paths both
// ways, change notification, and the coupling with a shell list.
#include "VizoShellBreadcrumb.h"
#include "VizoShellList.h"

#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"

#include "../../platform/shell/ShellTestSupport.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

namespace shell_breadcrumb_test {

// The tests drive a breadcrumb bar over folders that the base fixture creates on disk, inside a
// parent window that counts the folder change messages it is sent. Selecting a path reads the
// levels along it, and the filter override then records the names offered and keeps one reference
// to the folder they came from. Reference counts taken from that folder show whether item records
// were given back. Shell changes are handed to the bar by direct calls, or reach it through a list
// coupled to it, so no test here waits for the system to report them.
class CCrumbParent : public CWnd {
public:
    int folderChanges = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message id is a run-time value. If it were 0 it would equal WM_NULL, and the second
        // test keeps such messages out of the count.
        if (message == VIZOMSG_VIZOM_CHANGE_CURRENT_FOLDER && message != 0)
            ++folderChanges;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Keeps one reference to the folder its children were read from, so a test
// can count the records still holding it.
class CCountingCrumb : public CVizoShellBreadcrumb {
public:
    ~CCountingCrumb() override
    {
        // The window goes while this object is still a CCountingCrumb. Left to the base
        // destructor, it would go after strWatched, offered and the override had ceased to exist.
        DestroyWindow();
        if (pFolder != nullptr)
            pFolder->Release();
    }
    // An owned reference, taken from the first shell child offered under the watched item. Whoever
    // releases it by hand must set it to null, or the destructor releases it a second time.
    IShellFolder* pFolder = nullptr;
    CString strWatched = L"t";
    // Names are appended and never cleared here, so reading the watched folder twice would list
    // them twice. The exact comparison in the first test therefore also shows that it was read
    // once.
    std::vector<std::wstring> offered;
    void OnFilterChildren(HBREADCRUMBITEM hItem, std::vector<CVizoBreadcrumbItem*>& children) override
    {
        // The match is on the label alone, so an item named "t" at another level would be watched
        // too.
        if (GetItemText(hItem) != strWatched)
            return;
        for (CVizoBreadcrumbItem* p : children) {
            // Copied into a string of its own, because an item that the bar leaves out is freed
            // while the recorded name is still needed.
            offered.push_back(p->pszText);
            auto* pShell = reinterpret_cast<VIZOShellItemInfo*>(p->lParam);
            if (pFolder == nullptr && pShell != nullptr && pShell->pParentFolder != nullptr) {
                pFolder = pShell->pParentFolder;
                pFolder->AddRef();
            }
        }
    }
};

class ShellBreadcrumbTest : public ShellTree {
protected:
    void SetUp() override
    {
        ShellTree::SetUp();
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        VIZOToolkitStartUp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500,
                                      nullptr, nullptr));
        // The mixed case is deliberate: without regard to case the order is a, b, C, while by
        // character code C would come first.
        Folder("t/b");
        Folder("t/C");
        Folder("t/a/deep");
        Folder("t/...");
        File("t/file.txt");
        ASSERT_TRUE(m_crumb.Create(CRect(0, 0, 780, 24), &m_parent, 7, WS_CHILD | WS_VISIBLE | BCCS_EDITABLE));
        // "..." is hidden here (a leading dot).
        m_crumb.SetEnumFlags(SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN);
    }
    // The child windows go before their parent, and the pump then delivers what they left posted,
    // before the base fixture is torn down.
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_crumb.DestroyWindow();
        m_parent.DestroyWindow();
        PlatformPumpMessages();
        ShellTree::TearDown();
    }
    CString Wpath(const std::string& rel) const { return Wide(Path(rel)).c_str(); }
    std::vector<std::wstring> Children(HBREADCRUMBITEM h)
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < m_crumb.GetChildCount(h); ++i)
            out.push_back(m_crumb.GetItemText(m_crumb.GetChild(h, i)).GetString());
        return out;
    }
    // The caller owns the returned list and frees it with ILFree.
    LPITEMIDLIST Pidl(const std::string& rel) const { return PlatformItemListFromPath(Path(rel), PLATFORM_ITEM_HINT_FOLDER); }

    // Declared before the windows, so it is constructed first and destroyed after them.
    CVizoShellManager m_manager;
    CCrumbParent m_parent;
    CCountingCrumb m_crumb;
    CVizoShellList m_list;
};

TEST_F(ShellBreadcrumbTest, PathsSelectFoldersAndChildrenComeSortedWithoutDots)
{
    const HBREADCRUMBITEM hRoot = m_crumb.GetRootItem();
    EXPECT_STREQ(m_crumb.GetItemText(hRoot), L"Desktop");
    ASSERT_NE(m_crumb.GetShellInfo(hRoot), nullptr);
    // The Desktop is the root of the shell's namespace, so its full item list holds no ids.
    EXPECT_EQ(CVizoShellManager::GetItemCount(m_crumb.GetShellInfo(hRoot)->pidlFQ), 0);

    ASSERT_TRUE(m_crumb.SelectPath(Wpath("t/a/deep")));
    EXPECT_EQ(m_crumb.GetSelectedPath(), Wpath("t/a/deep"));
    CString text;
    m_crumb.GetWindowText(text);
    EXPECT_EQ(text, Wpath("t/a/deep")) << "the window text is the file-system path";
    CString piped = Wpath("t/a/deep");
    piped.Replace(L'/', L'|');
    EXPECT_EQ(m_crumb.GetItemPath(m_crumb.GetSelectedItem(), L'|'), piped);

    // Folders only, sorted without regard to case; "..." never shown.
    const HBREADCRUMBITEM hT = m_crumb.GetParentItem(m_crumb.GetParentItem(m_crumb.GetSelectedItem()));
    EXPECT_EQ(Children(hT), (std::vector<std::wstring>{L"a", L"b", L"C"}));
    // The order of the offers is not part of the check. Sorted by character code they come as "."
    // (0x2E), "C" (0x43), "a" (0x61), "b" (0x62).
    std::sort(m_crumb.offered.begin(), m_crumb.offered.end());
    EXPECT_EQ(m_crumb.offered, (std::vector<std::wstring>{L"...", L"C", L"a", L"b"}))
        << "the filter sees every folder, \"...\" too";

    // A path that does not parse falls back to names: nothing matches here.
    EXPECT_FALSE(m_crumb.SelectPath(Wpath("t/missing/x")));
    // A path that cannot be selected leaves the earlier selection as it was.
    EXPECT_EQ(m_crumb.GetSelectedPath(), Wpath("t/a/deep"));
}

// Each record holds a reference to the folder it was read from: what is
// left after the insertion are the inserted children's, none for "...".
TEST_F(ShellBreadcrumbTest, TheDotsRecordIsFreedAndDeletedItemsFreeTheirs)
{
    ASSERT_TRUE(m_crumb.SelectPath(Wpath("t")));
    const HBREADCRUMBITEM hT = m_crumb.GetSelectedItem();
    ASSERT_EQ(m_crumb.GetChildCount(hT), 3);
    ASSERT_NE(m_crumb.pFolder, nullptr);
    m_crumb.pFolder->AddRef();
    // COM offers no call to read a count, so AddRef followed by Release returns it unchanged. Here
    // it is 1 for pFolder plus 3 for a, b and C; a record kept for "..." would make it 5.
    EXPECT_EQ(m_crumb.pFolder->Release(), 4u) << "ours and the three inserted children's";
    m_crumb.DeleteItem(m_crumb.GetChild(hT, 0));
    m_crumb.pFolder->AddRef();
    EXPECT_EQ(m_crumb.pFolder->Release(), 3u) << "a deleted item gives its record back";
    m_crumb.DestroyWindow();
    // No AddRef comes first this time: this gives up the test's own reference. Reaching 0 shows
    // that the two remaining children released theirs when the window went.
    EXPECT_EQ(m_crumb.pFolder->Release(), 0u) << "destroying the bar frees the rest";
    m_crumb.pFolder = nullptr;
}

TEST_F(ShellBreadcrumbTest, AnEmptyPathSelectsTheDesktopAndAlwaysTells)
{
    ASSERT_TRUE(m_crumb.SelectPath(Wpath("t/a")));
    const int before = m_parent.folderChanges;
    EXPECT_TRUE(m_crumb.SelectPath(L""));
    EXPECT_EQ(m_crumb.GetSelectedItem(), m_crumb.GetRootItem());
    // The first move to the Desktop may tell the parent more than once, so only a lower bound is
    // checked. The repeated selection below must tell it exactly once.
    EXPECT_GE(m_parent.folderChanges, before + 1);
    const int again = m_parent.folderChanges;
    EXPECT_TRUE(m_crumb.SelectPath(L""));
    EXPECT_EQ(m_parent.folderChanges, again + 1) << "told even when the Desktop was selected already";
}

TEST_F(ShellBreadcrumbTest, EditedPathsAreMadeFullAndMustExist)
{
    ASSERT_TRUE(m_crumb.SelectPath(Wpath("t")));
    struct Case {
        CString typed;
        BOOL ok;
        CString result;
    };
    // Relative text is resolved against the selected folder t, so "../t/b" goes up one level and
    // back down to t/b. Text naming no existing folder is refused and stays as typed.
    const Case cases[] = {{L"a/deep", TRUE, Wpath("t/a/deep")},
                          {L"../t/b", TRUE, Wpath("t/b")},
                          {Wpath("t/C"), TRUE, Wpath("t/C")},
                          {L"nothing", FALSE, L"nothing"}};
    for (const Case& c : cases) {
        // A copy, because the call rewrites its argument and c.typed is still needed for the
        // failure messages.
        CString text = c.typed;
        EXPECT_EQ(m_crumb.CanSelectEditedPath(text), c.ok) << CStringA(c.typed).GetString();
        EXPECT_EQ(text, c.result) << CStringA(c.typed).GetString();
    }
}

TEST_F(ShellBreadcrumbTest, ChangeNotificationsFollowFolders)
{
    ASSERT_TRUE(m_crumb.SelectPath(Wpath("t/a/deep")));
    const HBREADCRUMBITEM hA = m_crumb.GetParentItem(m_crumb.GetSelectedItem());
    const HBREADCRUMBITEM hT = m_crumb.GetParentItem(hA);
    EXPECT_TRUE(m_crumb.EnableShellNotifications());

    // A new folder goes to the end of children already read, once.
    Folder("t/0new");
    LPITEMIDLIST pidlNew = Pidl("t/0new");
    // The same event twice must add one item only. The name goes last although it would sort
    // first, since children already read are not sorted again.
    m_crumb.OnShellChange(pidlNew, nullptr, SHCNE_MKDIR);
    m_crumb.OnShellChange(pidlNew, nullptr, SHCNE_MKDIR);
    EXPECT_EQ(Children(hT), (std::vector<std::wstring>{L"a", L"b", L"C", L"0new"}));

    // A folder on the shown path renamed: its label in place, the selection kept.
    std::filesystem::rename(Path("t/a"), Path("t/z"));
    // The old path is gone from the disk by now, so the hint has to say that it was a folder.
    LPITEMIDLIST pidlOld = PlatformItemListFromPath(Path("t/a"), PLATFORM_ITEM_HINT_FOLDER);
    LPITEMIDLIST pidlRenamed = Pidl("t/z");
    ASSERT_NE(pidlOld, nullptr);
    // The item is changed and not replaced: the handles hA and the selection below it must stay
    // valid across the rename.
    m_crumb.OnShellChange(pidlOld, pidlRenamed, SHCNE_RENAMEFOLDER);
    EXPECT_STREQ(m_crumb.GetItemText(hA), L"z");
    EXPECT_EQ(m_crumb.GetParentItem(m_crumb.GetSelectedItem()), hA);
    EXPECT_EQ(m_crumb.GetItemPath(hA), Wpath("t/z")) << "the item's list follows the name";

    // A removed folder goes.
    std::filesystem::remove(Path("t/0new"));
    // The list made earlier still serves although the folder is gone, because an item list is
    // plain data.
    m_crumb.OnShellChange(pidlNew, nullptr, SHCNE_RMDIR);
    EXPECT_EQ(Children(hT), (std::vector<std::wstring>{L"z", L"b", L"C"}));
    ILFree(pidlNew);
    ILFree(pidlOld);
    ILFree(pidlRenamed);
}

TEST_F(ShellBreadcrumbTest, BarAndListFollowEachOther)
{
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 30, 780, 480), &m_parent, 9));
    ASSERT_TRUE(m_crumb.SelectPath(Wpath("t")));
    m_crumb.SetRelatedList(&m_list);
    CString shown;
    ASSERT_TRUE(m_list.GetCurrentFolderPath(shown));
    EXPECT_EQ(shown, Wpath("t")) << "the list shows the bar's folder at once";

    ASSERT_TRUE(m_crumb.SelectPath(Wpath("t/b")));
    ASSERT_TRUE(m_list.GetCurrentFolderPath(shown));
    EXPECT_EQ(shown, Wpath("t/b"));
    // Taken after the bar's own selection has been told, so a higher count later can only come
    // from the list's move.
    const int told = m_parent.folderChanges;

    ASSERT_EQ(m_list.DisplayFolderByPath(Wpath("t/a")), S_OK);
    EXPECT_EQ(m_crumb.GetSelectedPath(), Wpath("t/a")) << "the list's folder selected in the bar";
    EXPECT_GT(m_parent.folderChanges, told) << "the list tells the parent itself";

    // Neither registered for notifications: the list tells the bar.
    ASSERT_TRUE(m_list.CreateNewFolder(L"made"));
    EXPECT_EQ(Children(m_crumb.GetSelectedItem()), (std::vector<std::wstring>{L"deep", L"made"}));
    LPITEMIDLIST pidlMade = Pidl("t/a/made");
    const int iMade = m_list.FindItemByPidl(pidlMade);
    ILFree(pidlMade);
    ASSERT_GE(iMade, 0);
    ASSERT_TRUE(m_list.RenameItem(iMade, L"kept"));
    // "made" was appended after "deep", so it is child 1, and the rename keeps that position.
    const HBREADCRUMBITEM hKept = m_crumb.GetChild(m_crumb.GetSelectedItem(), 1);
    EXPECT_STREQ(m_crumb.GetItemText(hKept), L"kept");
    EXPECT_EQ(m_crumb.GetItemPath(hKept), Wpath("t/a/kept"));

    m_list.DestroyWindow();
    // The bar must forget the list when the list's window goes, or it would keep a pointer to a
    // list without a window.
    EXPECT_EQ(m_crumb.GetRelatedList(), nullptr);
}

} // namespace shell_breadcrumb_test
