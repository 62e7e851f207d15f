// The toolkit's folder browser made on a fixture folder: what it hides and
// moves up, its captions, the files flag, and the folder browser's messages
// and callback.
#include "VizoBrowseForFolderDlg.h"

#include "VizoToolkitStartUp.h"

#include "../../platform/shell/ShellTestSupport.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WindowSystem.h"

namespace browse_for_folder_test {

// A global because the callback is a plain function that Recorder gives no object to work on.
// SetUp empties it for each test.
std::vector<std::pair<UINT, std::wstring>> g_heard;
// What Recorder answers when validation fails: non-zero keeps the dialog open.
int g_validateAnswer = 0;

// Notes every message the dialog sends to its callback, in order. Messages other than a failed
// validation get 0.
int CALLBACK Recorder(HWND, UINT uMsg, LPARAM lParam, LPARAM)
{
    std::wstring text;
    // For this message lParam is read as a string; for the others it is not, so their text stays
    // empty. The string is copied because the pointer may not outlive the call.
    if (uMsg == BFFM_VALIDATEFAILEDW && lParam != 0)
        text = reinterpret_cast<LPCWSTR>(lParam);
    g_heard.emplace_back(uMsg, text);
    return uMsg == BFFM_VALIDATEFAILEDW ? g_validateAnswer : 0;
}

class BrowseForFolderTest : public ShellTree {
protected:
    void SetUp() override
    {
        ShellTree::SetUp();
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        VIZOToolkitStartUp();
        // Strings come from the resources as the application's start-up sets it.
        m_savedHook = AfxGetLoadStringHook();
        // The hook is global to the process, so the old one is saved before this and restored in
        // TearDown.
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500,
                                      nullptr, nullptr));
        // Gives b exactly two children, a folder and a file, which the files-flag test counts.
        Folder("b/one");
        File("b/file.txt");
        g_heard.clear();
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, so the handle is checked first. The dialog
        // goes before its parent, and the queue is emptied before the shell tree is torn down.
        if (m_pDlg && ::IsWindow(m_pDlg->GetSafeHwnd()))
            m_pDlg->DestroyWindow();
        m_pDlg.reset();
        m_parent.DestroyWindow();
        PlatformPumpMessages();
        AfxSetLoadStringHook(m_savedHook);
        ShellTree::TearDown();
    }
    // Creates the dialog modeless, so the test can send it messages without a modal loop running.
    // A second call replaces the earlier dialog object, so tests destroy its window first.
    CVizoBrowseForFolderDlg& Make(LPCTSTR folder, LPCTSTR title, UINT flags, BFFCALLBACK callback = nullptr)
    {
        m_pDlg = std::make_unique<CVizoBrowseForFolderDlg>(&m_parent, folder, title, flags, callback);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(m_pDlg->Create(17345, &m_parent));
        return *m_pDlg;
    }
    // In the dialog's client coordinates, so that rectangles from two dialogs can be compared
    // wherever their windows stand.
    CRect Rect(UINT id)
    {
        CRect rect;
        m_pDlg->GetDlgItem(id)->GetWindowRect(rect);
        m_pDlg->ScreenToClient(rect);
        return rect;
    }
    // Reads the control's own style bit. IsWindowVisible would also depend on the dialog, which
    // may itself be hidden.
    bool Shown(UINT id) { return (m_pDlg->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    CString Text(UINT id)
    {
        CString text;
        m_pDlg->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    AfxLoadStringHook m_savedHook = nullptr;
    CVizoShellManager m_manager;
    CWnd m_parent;
    std::unique_ptr<CVizoBrowseForFolderDlg> m_pDlg;
};

TEST_F(BrowseForFolderTest, UnusedPartsGiveTheirRoomToTheTree)
{
    // Where the status line starts, from the template (the same font and units).
    CVizoBrowseForFolderDlg& full = Make(nullptr, L"Pick", BIF_EDITBOX);
    // Measured with every part present, as the baseline for the dialogs below. The status line is
    // topmost, then the edit, then the tree.
    const CRect status = Rect(17231), edit = Rect(17069), tree = Rect(16641);
    EXPECT_TRUE(Shown(17231));
    CString caption;
    full.GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), L"Browse for Folder");
    full.DestroyWindow();

    // The title and the callback are what bring up the status line, and this dialog has neither.
    Make(nullptr, nullptr, BIF_EDITBOX);
    EXPECT_FALSE(Shown(17231)) << "no title, no callback: no status";
    EXPECT_EQ(Rect(17069).top, status.top) << "the edit moves up";
    // The tree rises by the room the status line took. If the status started at 10 and the edit at
    // 40, the tree would start 30 higher, while its bottom stays put.
    EXPECT_EQ(Rect(16641).top, tree.top - (edit.top - status.top));
    EXPECT_EQ(Rect(16641).bottom, tree.bottom) << "and the tree grows";
    m_pDlg->DestroyWindow();

    Make(nullptr, nullptr, 0);
    EXPECT_FALSE(Shown(17069));
    // With both parts gone the tree starts where the status line did.
    EXPECT_EQ(Rect(16641).top, status.top) << "without the edit the tree takes its place too";
}

TEST_F(BrowseForFolderTest, FilesFlagShowsFilesAndNamesItself)
{
    // Kept in a variable so that the pointer passed on stays valid while the dialog is made.
    const std::wstring folder = Wide(Path("b"));
    CVizoBrowseForFolderDlg& dlg = Make(folder.c_str(), L"Pick", BIF_EDITBOX | BIF_BROWSEINCLUDEFILES);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), L"Browse for Files or Folders");
    EXPECT_EQ(dlg.GetTree().GetFlags(), static_cast<DWORD>(0xE0));
    HTREEITEM hSel = dlg.GetTree().GetSelectedItem();
    ASSERT_NE(hSel, nullptr);
    EXPECT_STREQ(dlg.GetTree().GetItemText(hSel).GetString(), L"b");
    std::vector<CString> names;
    // The starting folder is selected, and its children can be walked without expanding it by
    // hand.
    for (HTREEITEM h = dlg.GetTree().GetChildItem(hSel); h; h = dlg.GetTree().GetNextSiblingItem(h))
        names.push_back(dlg.GetTree().GetItemText(h));
    ASSERT_EQ(names.size(), 2u);
    // The folder one comes first and the file after it.
    EXPECT_STREQ(names[1].GetString(), L"file.txt");
}

TEST_F(BrowseForFolderTest, MessagesAndCallback)
{
    CVizoBrowseForFolderDlg& dlg = Make(nullptr, L"Pick", BIF_EDITBOX | BIF_VALIDATE, &Recorder);
    ASSERT_FALSE(g_heard.empty());
    // The callback is called while the dialog is being created, so the list is already filled when
    // Make returns.
    EXPECT_EQ(g_heard.front().first, static_cast<UINT>(BFFM_INITIALIZED));
    // No folder was passed in, so there is no choice for OK to confirm yet.
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing chosen";
    // The flag for BFFM_ENABLEOK travels in lParam; wParam is not used.
    dlg.SendMessage(BFFM_ENABLEOK, 0, 1);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    dlg.SendMessage(BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(L"more"));
    // The new text does not replace the title: it goes below it after an empty line.
    EXPECT_STREQ(Text(17231).GetString(), L"Pick\r\n\r\nmore");
    dlg.SendMessage(BFFM_SETOKTEXT, 0, reinterpret_cast<LPARAM>(L"Choose"));
    EXPECT_STREQ(Text(IDOK).GetString(), L"Choose");

    const std::wstring one = Wide(Path("b/one"));
    // TRUE in wParam says that lParam is a path string and not an item identifier list.
    dlg.SendMessage(BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(one.c_str()));
    EXPECT_STREQ(Text(17069).GetString(), one.c_str()) << "the edit follows the tree";
    // A selection made by message is reported to the callback like one made by the user.
    EXPECT_EQ(g_heard.back().first, static_cast<UINT>(BFFM_SELCHANGED));

    // A typed folder that does not parse goes to the callback; non-zero keeps the dialog.
    dlg.GetDlgItem(17069)->SetWindowText(L"/no/such/folder");
    // Set before OK is sent, because Recorder gives its answer during that call.
    g_validateAnswer = 1;
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(g_heard.back().first, static_cast<UINT>(BFFM_VALIDATEFAILEDW));
    EXPECT_EQ(g_heard.back().second, L"/no/such/folder");
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()) && (dlg.GetStyle() & WS_VISIBLE) == 0) << "not ended";
    EXPECT_TRUE(dlg.GetFolder() == L"/no/such/folder") << "kept open: nothing chosen yet";
}

// The new dialog style resizes: the tree takes the growth, the edit the
// width, the buttons keep to the bottom-right corner.
TEST_F(BrowseForFolderTest, NewStyleResizesAroundTheTree)
{
    CVizoBrowseForFolderDlg& dlg = Make(nullptr, L"Pick", BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    EXPECT_TRUE(dlg.GetStyle() & WS_THICKFRAME);
    // Taken before the resize; the expected places are worked out from these.
    const CRect edit = Rect(17069), tree = Rect(16641), ok = Rect(IDOK), status = Rect(17231);
    CRect window;
    dlg.GetWindowRect(window);
    // The growth is 100 across and 60 down, two different amounts, so a mix-up of width and height
    // would show.
    dlg.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
    // The left and top stay and the right and bottom take the full growth.
    EXPECT_EQ(Rect(16641), CRect(tree.left, tree.top, tree.right + 100, tree.bottom + 60));
    EXPECT_EQ(Rect(17069), CRect(edit.left, edit.top, edit.right + 100, edit.bottom));
    EXPECT_EQ(Rect(17231), CRect(status.left, status.top, status.right + 100, status.bottom));
    // The button keeps its size and moves by the whole growth.
    EXPECT_EQ(Rect(IDOK), CRect(ok.left + 100, ok.top + 60, ok.right + 100, ok.bottom + 60));
    m_pDlg->DestroyWindow();

    Make(nullptr, L"Pick", BIF_EDITBOX);
    EXPECT_FALSE(m_pDlg->GetStyle() & WS_THICKFRAME) << "the old style keeps its size";
}

} // namespace browse_for_folder_test
