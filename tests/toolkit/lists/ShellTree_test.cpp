// The shell tree on a fixture folder: selecting a path, collapsing over the
// selection, buttons of empty folders, renaming, notification masks and the
// coupling with a shell list.
#include "VizoShellList.h"
#include "VizoShellTree.h"

#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"

#include "../../platform/shell/ShellTestSupport.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

namespace shell_tree_test {

// The failure text differs from an empty string, so a clipboard that would not open is told apart
// from one that holds no Unicode text.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"<no clipboard>";
    // The handle stays the clipboard's and is not freed here; the text is copied out while it is
    // locked.
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

// Hears what the shell views tell their parent after a shell command.
class CShellParent : public CWnd {
public:
    // In order of arrival: the command's number first, then the window handle of the view that ran
    // it.
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The id is a variable; were it still 0, each WM_NULL would count as a command.
        if (message == VIZOMSG_VIZOM_ON_AFTER_SHELL_COMMAND && message != 0)
            commands.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ShellTreeTest : public ShellTree {
protected:
    // The tree is not made here, because each test picks its own flags through MakeTree. The
    // folders are on disk before that, so the first read finds them.
    void SetUp() override
    {
        ShellTree::SetUp();
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        VIZOToolkitStartUp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500,
                                      nullptr, nullptr));
        Folder("t/a/deep");
        Folder("t/empty");
        File("t/a/file.txt");
    }
    // Children go before their parent, and the list before the tree, which may still point to it.
    // A test that made no list is fine, since DestroyWindow on a CWnd without a window just
    // returns FALSE. Pumping then handles what is still queued before the base cleans up.
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_tree.DestroyWindow();
        m_parent.DestroyWindow();
        PlatformPumpMessages();
        ShellTree::TearDown();
    }
    // The flags come before Create, so the first fill already follows them. A failed ASSERT leaves
    // only this helper; the calling test runs on.
    void MakeTree(DWORD flags = SHCONTF_FOLDERS)
    {
        m_tree.SetFlags(flags, FALSE);
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS,
                                  CRect(0, 0, 300, 480), &m_parent, 8));
    }
    // TRUE lets the tree open the folders on the way. The check is an EXPECT because a fatal
    // assertion needs a void function; after a failure the result is whatever item is selected
    // then.
    HTREEITEM Select(const std::string& rel)
    {
        EXPECT_TRUE(m_tree.SelectPath(Wide(Path(rel)).c_str(), TRUE)) << rel;
        return m_tree.GetSelectedItem();
    }
    CString SelectedPath()
    {
        CString path;
        m_tree.GetItemPath(path);
        return path;
    }
    // Reads the stored child count that decides on the button, which is not the same as the number
    // of child items loaded.
    int Button(HTREEITEM h)
    {
        TVITEMW item = {TVIF_CHILDREN};
        item.hItem = h;
        m_tree.GetItem(&item);
        return item.cChildren;
    }
    // Declared first, so it is built before the windows and destroyed after them; the tree cannot
    // be created without a manager.
    CVizoShellManager m_manager;
    CShellParent m_parent;
    CVizoShellTree m_tree;
    CVizoShellList m_list;
};

TEST_F(ShellTreeTest, SelectsPathsAndCollapsesOverTheSelection)
{
    MakeTree();
    EXPECT_EQ(m_tree.GetItemText(m_tree.GetRootItem()), L"Desktop");
    HTREEITEM hDeep = Select("t/a/deep");
    EXPECT_EQ(SelectedPath(), Wide(Path("t/a/deep")).c_str());
    HTREEITEM hA = m_tree.GetParentItem(hDeep);
    m_tree.Expand(hA, TVE_COLLAPSE);
    EXPECT_EQ(m_tree.GetSelectedItem(), hA) << "collapsing over the selection selects the folder";
    // Made while the folder is collapsed, so it can only show up if expanding reads the disk
    // again. The folder now holds deep, later and file.txt; a count of 2 means the file was left
    // out.
    Folder("t/a/later");
    m_tree.Expand(hA, TVE_EXPAND);
    std::vector<CString> names;
    for (HTREEITEM h = m_tree.GetChildItem(hA); h; h = m_tree.GetNextSiblingItem(h))
        names.push_back(m_tree.GetItemText(h));
    ASSERT_EQ(names.size(), 2u) << "read again, folders only";
    EXPECT_STREQ(names[0].GetString(), L"deep");
    EXPECT_STREQ(names[1].GetString(), L"later");

    // Expand off: a folder under a collapsed one selects the nearest loaded ancestor.
    m_tree.Expand(hA, TVE_COLLAPSE);
    // TRUE here does not mean that the asked path is selected: the call also succeeds when it
    // stops at an ancestor.
    EXPECT_TRUE(m_tree.SelectPath(Wide(Path("t/a/deep")).c_str(), FALSE));
    EXPECT_EQ(m_tree.GetSelectedItem(), hA);
}

TEST_F(ShellTreeTest, AnEmptyFolderLosesItsButton)
{
    MakeTree(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    HTREEITEM hT = Select("t");
    HTREEITEM hEmpty = nullptr;
    // Looks only at loaded items, so selecting the folder above must already have loaded its
    // children.
    for (HTREEITEM h = m_tree.GetChildItem(hT); h; h = m_tree.GetNextSiblingItem(h)) {
        if (m_tree.GetItemText(h) == L"empty")
            hEmpty = h;
    }
    ASSERT_NE(hEmpty, nullptr);
    EXPECT_EQ(Button(hEmpty), 1) << "with files shown every folder has a button";
    // Only the attempt to open the folder finds it empty, and the button goes then.
    m_tree.Expand(hEmpty, TVE_EXPAND);
    EXPECT_EQ(Button(hEmpty), 0);
}

TEST_F(ShellTreeTest, RenamesOnlyToValidNames)
{
    MakeTree();
    HTREEITEM hA = Select("t/a");
    // A device name, a forbidden character, the name the folder already has, the parent directory
    // and a blank: each must be refused before the disk is touched.
    for (LPCWSTR bad : {L"CON", L"a:b", L"a", L"..", L" "})
        EXPECT_FALSE(m_tree.RenameItem(hA, bad)) << CStringA(bad).GetString();
    EXPECT_TRUE(std::filesystem::is_directory(Path("t/a"))) << "disk untouched";
    // The item handle survives the rename, and its text and path follow. Finding deep under the
    // new name shows that the folder was moved with its contents.
    ASSERT_TRUE(m_tree.RenameItem(hA, L"b"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("t/b/deep")));
    EXPECT_EQ(m_tree.GetItemText(hA), L"b");
    EXPECT_EQ(SelectedPath(), Wide(Path("t/b")).c_str());
}

TEST_F(ShellTreeTest, NotificationMasks)
{
    MakeTree();
    EXPECT_TRUE(m_tree.EnableShellNotifications());
    EXPECT_EQ(m_tree.GetShellNotificationEvents(), 0x231F8);
    m_tree.SetFlags(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    EXPECT_TRUE(m_tree.EnableShellNotifications());
    // Showing files adds the three lowest bits: 0x231FF - 0x231F8 = 7.
    EXPECT_EQ(m_tree.GetShellNotificationEvents(), 0x231FF);
}

TEST_F(ShellTreeTest, TreeAndListFollowEachOther)
{
    MakeTree();
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(300, 0, 700, 480), &m_parent, 9));
    m_tree.SetRelatedList(&m_list);
    HTREEITEM hA = Select("t/a");
    // The folder is already selected, and selecting it again would be no change and so send no
    // notification. Clearing the selection first makes the next call a real change.
    m_tree.SelectItem(nullptr);
    m_tree.SelectItem(hA); // as a click would
    CString shown;
    ASSERT_TRUE(m_list.GetCurrentFolderPath(shown));
    EXPECT_EQ(shown, Wide(Path("t/a")).c_str());
    ASSERT_EQ(m_list.DisplayFolderByPath(Wide(Path("t/a/deep")).c_str()), S_OK);
    EXPECT_EQ(SelectedPath(), Wide(Path("t/a/deep")).c_str()) << "the list's folder selected in the tree";
    // The tree must drop its pointer when the list's window goes, or later selections would reach
    // for a destroyed window.
    m_list.DestroyWindow();
    EXPECT_EQ(m_tree.GetRelatedList(), nullptr);
}

// A file created in a folder above the selection re-reads that folder; the
// selection and the list's folder stay where they were.
TEST_F(ShellTreeTest, ChangesAboveTheSelectionKeepItAndTheList)
{
    MakeTree();
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(300, 0, 700, 480), &m_parent, 9));
    m_tree.SetRelatedList(&m_list);
    // Only the list is told where to go; the tree gets its selection through the coupling.
    ASSERT_EQ(m_list.DisplayFolderByPath(Wide(Path("t/a/deep")).c_str()), S_OK);
    Folder("t/new");
    LPITEMIDLIST pidl = PlatformItemListFromPath(Path("t/new"), PLATFORM_ITEM_HINT_FOLDER);
    // Called directly, so the test need not wait for a real notification. The id list stays the
    // test's and is freed after the call.
    m_tree.OnShellChange(pidl, nullptr, SHCNE_MKDIR);
    ILFree(pidl);
    EXPECT_EQ(SelectedPath(), Wide(Path("t/a/deep")).c_str());
    CString shown;
    ASSERT_TRUE(m_list.GetCurrentFolderPath(shown));
    EXPECT_EQ(shown, Wide(Path("t/a/deep")).c_str());
    // Two steps up from the selection, deep to a to t, which holds only if the selection has
    // stayed where it was.
    HTREEITEM hT = m_tree.GetParentItem(m_tree.GetParentItem(m_tree.GetSelectedItem()));
    BOOL bNewShown = FALSE;
    for (HTREEITEM h = m_tree.GetChildItem(hT); h; h = m_tree.GetNextSiblingItem(h))
        bNewShown |= m_tree.GetItemText(h) == L"new";
    EXPECT_TRUE(bNewShown);
}

// The menu key opens the selected item's menu under it; "&Copy" puts its
// path on the clipboard and the parent hears of the command.
TEST_F(ShellTreeTest, ContextMenuRunsTheChosenCommand)
{
    MakeTree();
    HTREEITEM hA = Select("t/a");
    // Typed ahead, because the menu runs its own loop inside SendMessage and later code could not
    // press a key for it.
    PlatformTestTypeKey('C');
    // Position -1, -1 is how Windows marks a menu asked for by keyboard, with no mouse point to
    // open at.
    m_tree.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_tree.GetSafeHwnd()), MAKELPARAM(-1, -1));
    EXPECT_EQ(ClipboardText(), Wide(Path("t/a")));
    ASSERT_EQ(m_parent.commands.size(), 1u);
    EXPECT_EQ(m_parent.commands[0].first, 2u) << "Copy is the second command";
    EXPECT_EQ(m_parent.commands[0].second, reinterpret_cast<LPARAM>(m_tree.GetSafeHwnd()));
    EXPECT_EQ(m_tree.GetSelectedItem(), hA);

    // Switched off: no menu, nothing run.
    m_tree.m_bContextMenu = FALSE;
    m_tree.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_tree.GetSafeHwnd()), MAKELPARAM(-1, -1));
    EXPECT_EQ(m_parent.commands.size(), 1u);
}

TEST_F(ShellTreeTest, FindsComputerAndInsertsNewFolders)
{
    MakeTree();
    HTREEITEM hComputer = m_tree.FindMyComputerItem();
    ASSERT_NE(hComputer, nullptr);
    EXPECT_EQ(m_tree.GetParentItem(hComputer), m_tree.GetRootItem());
    CString path;
    ASSERT_TRUE(m_tree.GetItemPath(path, hComputer));
    EXPECT_EQ(path, L"/");

    // Selected while still empty, so the folder made next is not in the tree until
    // InsertFolderByPath adds it.
    HTREEITEM hEmpty = Select("t/empty");
    Folder("t/empty/made");
    HTREEITEM hMade = m_tree.InsertFolderByPath(hEmpty, Wide(Path("t/empty/made")).c_str());
    ASSERT_NE(hMade, nullptr);
    EXPECT_EQ(m_tree.GetParentItem(hMade), hEmpty);
    EXPECT_EQ(m_tree.GetItemText(hMade), L"made");
    ASSERT_TRUE(m_tree.GetItemPath(path, hMade));
    EXPECT_EQ(path, Wide(Path("t/empty/made")).c_str());
    // Not a child of the item, or nothing there: refused.
    EXPECT_EQ(m_tree.InsertFolderByPath(hEmpty, Wide(Path("t/a/deep")).c_str()), nullptr);
    EXPECT_EQ(m_tree.InsertFolderByPath(hEmpty, Wide(Path("t/empty/none")).c_str()), nullptr);
}

TEST_F(ShellTreeTest, NoManagerNoTree)
{
    // The check below is an EXPECT, so even a failure reaches the line that puts the manager back
    // before TearDown runs.
    g_pShellManager = nullptr;
    EXPECT_FALSE(m_tree.Create(WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 8));
    g_pShellManager = &m_manager;
}

} // namespace shell_tree_test
