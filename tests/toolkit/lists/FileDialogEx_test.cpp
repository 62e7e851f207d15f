// The themed open and save dialog on a fixture folder, with the real file
// system: what it shows, the typed names and paths, the filters, the
// history and keys, the captions and the result in the caller's record.
#include "VizoFileDialogEx.h"
#include "VizoFileDialogPlatformFileSystem.h"
#include "VizoListServices.h"
#include "VizoThemedFileDialog.h"

#include "VizoListRegistration.h"
#include "VizoToolkitStartUp.h"

#include "../../platform/shell/ShellTestSupport.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "WindowSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace file_dialog_ex_test {

// Fixture for one modeless dialog at a time, kept in m_pDlg over m_parent, on a small tree in
// folder d. Message boxes do not show: their texts go to m_messages and the answer comes from
// m_answer. Tests call Make first, since Pane and the helpers built on it dereference m_pDlg.
class FileDialogExTest : public ShellTree {
protected:
    void SetUp() override
    {
        ShellTree::SetUp();
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        VIZOToolkitStartUp();
        // The previous load-string hook is kept so that TearDown can put it back. The captions and
        // messages the tests compare are loaded as strings, so the hook is set before a dialog
        // exists.
        m_savedHook = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                      nullptr, nullptr));
        // The lambda captures this, so it must not stay installed past the fixture; TearDown
        // restores the earlier handler. Texts are stored in the order shown, which lets a test
        // check the sequence by index.
        m_savedBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT type) {
            m_messages.emplace_back(text);
            // The low four bits of a message box type hold the button set, the higher ones icon
            // and default button. MB_YESNO with MB_ICONQUESTION is 0x24, and 0x24 & 0xF is 4,
            // which is MB_YESNO. Other boxes are answered with OK.
            return (type & 0xF) == MB_YESNO ? m_answer : IDOK;
        });
        // The exact lists expected by the tests come from this tree. Adding a file to d or d/sub
        // changes what Listed() returns and breaks those comparisons.
        File("d/a.txt");
        File("d/b.csv");
        File("d/report.log");
        Folder("d/sub");
        File("d/sub/x.log");
        File("d/sub/y.txt");
        File("d/archive.zip");
    }
    void TearDown() override
    {
        // The window goes before its C++ object and before the parent window. A test may already
        // have destroyed it or failed before Make, hence both checks.
        if (m_pDlg && ::IsWindow(m_pDlg->GetSafeHwnd()))
            m_pDlg->DestroyWindow();
        m_pDlg.reset();
        m_parent.DestroyWindow();
        // Messages still queued are dispatched while the fixture's message box handler and string
        // hook are in place, before the next lines take them away.
        PlatformPumpMessages();
        PlatformSetMessageBoxHandler(m_savedBox);
        AfxSetLoadStringHook(m_savedHook);
        ShellTree::TearDown();
    }
    // The dialog, modeless, started in folder d (or the given file path).
    CVizoFileDialogEx& Make(BOOL bOpen, DWORD flags, LPCWSTR filter, DWORD filterIndex = 0, LPCWSTR defExt = nullptr,
                            const std::string& start = "d/")
    {
        // A test may call Make more than once. The old window is destroyed here because the
        // assignment below deletes the old object, which should no longer have a live window.
        if (m_pDlg && ::IsWindow(m_pDlg->GetSafeHwnd()))
            m_pDlg->DestroyWindow();
        m_pDlg = std::make_unique<CVizoFileDialogEx>(bOpen, defExt, nullptr, flags, filter, &m_parent);
        // Filling the whole buffer with NULs removes the path left by an earlier dialog in the
        // same test, so a result read later belongs to the new one.
        m_file.assign(m_nMaxFile, L'\0');
        const std::wstring initial = Wide(Path(start));
        // At most size - 1 characters are copied, which keeps the last one NUL. With m_nMaxFile at
        // 8, seven characters of the start path go in and the eighth stays the terminator.
        std::copy_n(initial.begin(), std::min(initial.size(), m_file.size() - 1), m_file.begin());
        // The record points straight into m_file, so the vector must not be resized while this
        // dialog is in use. Tests read the result from the same storage.
        m_pDlg->m_ofn.lpstrFile = m_file.data();
        m_pDlg->m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
        m_pDlg->m_ofn.nFilterIndex = filterIndex;
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(m_pDlg->Create(17382, &m_parent));
        m_pDlg->ShowWindow(SW_SHOW); // EndDialog hides it again
        return *m_pDlg;
    }
    CVizoFilePane& Pane() { return m_pDlg->GetPane(); }
    // Collects the text of column 0, the name, from each row. Being a set, it compares what is
    // listed without depending on the sort order.
    std::set<std::wstring> Listed()
    {
        std::set<std::wstring> names;
        CVizoFileDialogShellList& list = Pane().GetList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.insert(list.GetItemText(i, 0).GetString());
        return names;
    }
    std::wstring Shown() { return Pane().GetCurrentFolder().GetString(); }
    // The pane reports its folder with a closing slash, which Path does not add for a name such as
    // "d". Comparisons with Shown() therefore go through Dir.
    std::wstring Dir(const std::string& rel) { return Wide(Path(rel)) + L"/"; }
    std::wstring NameBox()
    {
        CString text;
        Pane().GetNameBox().GetWindowText(text);
        return text.GetString();
    }
    // Types a name and presses OK; TRUE when the dialog accepted.
    BOOL TypeAndOk(const std::wstring& name)
    {
        // Setting the text from code is not the same as typing, so the edit notification is sent
        // by hand with the combo box as its sender. OK follows after the pane has been told of the
        // new name.
        Pane().GetNameBox().SetWindowText(name.c_str());
        Pane().SendMessage(WM_COMMAND, MAKEWPARAM(17069, CBN_EDITCHANGE),
                           reinterpret_cast<LPARAM>(Pane().GetNameBox().GetSafeHwnd()));
        // SendMessage returns after OK has been handled, so the outcome can be read on the next
        // line without pumping messages.
        m_pDlg->SendMessage(WM_COMMAND, IDOK, 0);
        // A modeless dialog is only hidden by EndDialog, so acceptance is read from two signs: a
        // path name is stored and the window is no longer visible. Opening a folder or refusing a
        // name leaves it visible and gives FALSE.
        return m_pDlg->GetPathName().GetLength() > 0 && !::IsWindowVisible(m_pDlg->GetSafeHwnd());
    }
    // Returns the row's index, or -1 when the name is not listed. Other rows keep their state, so
    // calls in a row build up a multiple selection where the list allows one.
    int Select(const std::wstring& name)
    {
        CVizoFileDialogShellList& list = Pane().GetList();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if (list.GetItemText(i, 0).GetString() == name) {
                list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                return i;
            }
        }
        return -1;
    }
    // A command that has no button on the bar counts as disabled, so a wrong id makes an
    // expectation of TRUE fail instead of reading the style of button -1.
    BOOL Enabled(UINT id)
    {
        CVizoFileDialogExplorerToolBar& bar = Pane().GetToolBar();
        const int i = bar.CommandToIndex(id);
        return i >= 0 && !(bar.GetButtonStyle(i) & TBBS_VIZO_DISABLED);
    }
    // Hands the key straight to PreTranslateMessage, with the list as target, so neither focus nor
    // the message queue matters. Only Alt is carried by the message; a test that needs Ctrl or
    // Shift sets the keyboard state itself.
    void Key(UINT vk, bool alt = false)
    {
        MSG msg{};
        msg.hwnd = Pane().GetList().GetSafeHwnd();
        msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = vk;
        // Bit 29 of lParam is the context code, set while Alt is held down, as a real
        // WM_SYSKEYDOWN has it.
        msg.lParam = alt ? (1 << 29) : 0;
        m_pDlg->PreTranslateMessage(&msg);
    }

    AfxLoadStringHook m_savedHook = nullptr;
    MessageBoxHandler m_savedBox;
    std::vector<std::wstring> m_messages;
    // The reply to Yes/No boxes. It is read when a box comes up, so a test can change it between
    // two presses of OK.
    int m_answer = IDYES;
    CVizoShellManager m_manager;
    CWnd m_parent;
    std::unique_ptr<CVizoFileDialogEx> m_pDlg;
    std::vector<wchar_t> m_file;
    // Make sizes the buffer and nMaxFile from this value, so a test that wants a short buffer sets
    // it before calling Make.
    size_t m_nMaxFile = 1024;
};

TEST_F(FileDialogExTest, OpenShowsTheFolderWithItsTypesAndHidesCompressedFolders)
{
    // The record counts types from 1 and the combo box from 0, so filter index 2 must show up as
    // selection 1.
    Make(TRUE, OFN_FILEMUSTEXIST, L"Text files|*.txt|All files|*.*|", 2);
    CString caption;
    m_pDlg->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), L"Open");
    EXPECT_EQ(Shown(), Dir("d"));
    EXPECT_EQ(Pane().GetTypeBox().GetCount(), 2);
    EXPECT_EQ(Pane().GetTypeBox().GetCurSel(), 1) << "index 2: the second type";
    EXPECT_EQ(Listed(), (std::set<std::wstring>{L"sub", L"a.txt", L"b.csv", L"report.log"}))
        << "every file under *.*; the zip is a compressed folder and not offered";

    // SetCurSel raises no notification, so the next line sends the one a user's choice would
    // bring, with the control's id in the low word and the code in the high word.
    Pane().GetTypeBox().SetCurSel(0);
    Pane().SendMessage(WM_COMMAND, MAKEWPARAM(17384, CBN_SELENDOK), 0);
    EXPECT_EQ(Listed(), (std::set<std::wstring>{L"sub", L"a.txt"})) << "folders stay under a type";
}

TEST_F(FileDialogExTest, NoFilterHidesTheTypeBoxAndWidensTheNameBox)
{
    Make(TRUE, 0, nullptr);
    CVizoComboBox& type = Pane().GetTypeBox();
    EXPECT_FALSE(type.IsWindowVisible());
    CRect rectType, rectName;
    // A hidden window still has its rectangle. The name box must reach the right edge that the
    // type box would have had.
    type.GetWindowRect(rectType);
    Pane().GetNameBox().GetWindowRect(rectName);
    EXPECT_EQ(rectName.right, rectType.right);
    ASSERT_TRUE(TypeAndOk(L"a.txt"));
    EXPECT_EQ(m_pDlg->m_ofn.nFilterIndex, 0u) << "left as it was";
}

TEST_F(FileDialogExTest, OpenAcceptsAListedOrTypedFileIntoTheCallersRecord)
{
    Make(TRUE, OFN_FILEMUSTEXIST, L"Text files|*.txt|All files|*.*|", 2);
    ASSERT_GE(Select(L"b.csv"), 0);
    EXPECT_EQ(NameBox(), L"b.csv") << "the list's selection fills the name box";
    m_pDlg->SendMessage(WM_COMMAND, IDOK, 0);
    const std::wstring expected = Wide(Path("d/b.csv"));
    EXPECT_EQ(std::wstring(m_file.data()), expected);
    EXPECT_EQ(std::wstring(m_pDlg->GetPathName().GetString()), expected);
    EXPECT_EQ(m_pDlg->m_ofn.nFilterIndex, 2u);
    // nFileOffset is the index at which the file name starts in the full path. "b.csv" has five
    // characters, so it starts five before the end.
    EXPECT_EQ(m_pDlg->m_ofn.nFileOffset, expected.size() - 5);
    EXPECT_EQ(m_pDlg->GetFileTitle(), CString(L"b"));
}

TEST_F(FileDialogExTest, DoubleClickingAFileAcceptsItAndRefreshKeepsTheSelection)
{
    Make(TRUE, OFN_FILEMUSTEXIST, nullptr);
    const int item = Select(L"report.log");
    ASSERT_GE(item, 0);
    // Refresh may rebuild the rows, so the index from Select is not used again; the selected row
    // is looked up afresh below.
    Key(VK_F5);
    CVizoFileDialogShellList& list = Pane().GetList();
    ASSERT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetItemText(list.GetNextItem(-1, LVNI_SELECTED), 0), CString(L"report.log")) << "kept by refresh";
    list.DoDefaultAction(list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_FALSE(m_pDlg->IsWindowVisible()) << "the dialog's OK took it";
    EXPECT_EQ(std::wstring(m_file.data()), Wide(Path("d/report.log")));
    // A folder's default action opens it instead.
    Make(TRUE, OFN_FILEMUSTEXIST, nullptr);
    // The first dialog has ended, so a new one was made for this half. Unlike a file, a folder
    // must change the list and leave the dialog open.
    Pane().GetList().DoDefaultAction(Select(L"sub"));
    EXPECT_EQ(Shown(), Dir("d/sub"));
    EXPECT_TRUE(m_pDlg->IsWindowVisible());
}

TEST_F(FileDialogExTest, SeveralFilesChosenFillTheBoxAndTheBufferAsFolderThenNames)
{
    Make(TRUE, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT, nullptr);
    for (const wchar_t* name : {L"a.txt", L"b.csv", L"report.log"})
        Select(name);
    // With several files each name is put in quotes, since a blank alone could not separate names
    // that contain blanks themselves.
    EXPECT_EQ(NameBox(), L"\"a.txt\" \"b.csv\" \"report.log\"");
    m_pDlg->SendMessage(WM_COMMAND, IDOK, 0);
    const std::wstring folder = Dir("d");
    std::wstring expected = folder;
    for (const wchar_t* name : {L"a.txt", L"b.csv", L"report.log"})
        expected += std::wstring(1, L'\0') + name;
    // Two NULs close the result: the first ends the last name, the second ends the list.
    expected += std::wstring(2, L'\0');
    // The length is given because a string built from the pointer alone would stop at the NUL
    // after the folder and miss the names.
    EXPECT_EQ(std::wstring(m_file.data(), expected.size()), expected);
}

TEST_F(FileDialogExTest, OpenRefusesAMissingFileWithTheMessage)
{
    Make(TRUE, OFN_FILEMUSTEXIST, nullptr);
    EXPECT_FALSE(TypeAndOk(L"nothing.txt"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], Wide(Path("d/nothing.txt")) + L"\nFile not found.\nCheck the file name and try again.");
    EXPECT_TRUE(m_pDlg->IsWindowVisible()) << "the dialog stays";
}

TEST_F(FileDialogExTest, TypedFoldersPathsAndWildcardsNavigateAndFilter)
{
    Make(TRUE, OFN_FILEMUSTEXIST, L"Text files|*.txt|All files|*.*|", 2);
    struct Case {
        const wchar_t* typed;
        const char* folder; // shown afterwards
        std::set<std::wstring> listed;
    };
    const Case cases[] = {
        {L"*.log", "d", {L"sub", L"report.log"}},
        {L"", "d", {L"sub", L"a.txt", L"b.csv", L"report.log"}}, // an empty name clears the typed filter
        {L"sub", "d/sub", {L"x.log", L"y.txt"}},                 // a folder opens
        {L"..", "d", {L"sub", L"a.txt", L"b.csv", L"report.log"}},
        {L"sub/*.log", "d/sub", {L"x.log"}},                     // a folder, filtered
        {L"../", "d", {L"sub", L"a.txt", L"b.csv", L"report.log"}},
    };
    for (const Case& c : cases) {
        // None of these inputs names a result, so the dialog must stay open. The wide text is
        // narrowed for the failure message, which works because the inputs are plain ASCII.
        EXPECT_FALSE(TypeAndOk(c.typed)) << "typed: " << std::string(c.typed, c.typed + wcslen(c.typed));
        EXPECT_EQ(Shown(), Dir(c.folder));
        EXPECT_EQ(Listed(), c.listed) << "typed: " << std::string(c.typed, c.typed + wcslen(c.typed));
    }
    EXPECT_TRUE(m_messages.empty());
    // An absolute path to a file is the result itself.
    EXPECT_TRUE(TypeAndOk(Wide(Path("d/sub/y.txt"))));
    EXPECT_EQ(std::wstring(m_file.data()), Wide(Path("d/sub/y.txt")));
}

TEST_F(FileDialogExTest, TheAddressBarAndTheListFollowEachOther)
{
    Make(TRUE, 0, nullptr);
    CVizoFileDialogShellBreadcrumb& crumb = Pane().GetBreadcrumb();
    // Asks the bar for its selected item at each call, so the value follows navigation. The path
    // has no closing slash here, which is why it is compared with Path and not with Dir.
    const auto barPath = [&] { return std::wstring(crumb.GetItemPath(crumb.GetSelectedItem(), L'/').GetString()); };
    EXPECT_EQ(barPath(), Wide(Path("d")));
    TypeAndOk(L"sub");
    EXPECT_EQ(barPath(), Wide(Path("d/sub"))) << "the bar follows the list";

    // Selecting the parent item in code stands for a click in the bar and must move the list from
    // d/sub back to d.
    crumb.SelectItem(crumb.GetParentItem(crumb.GetSelectedItem()));
    EXPECT_EQ(Shown(), Dir("d")) << "the list follows the bar";

    // A path typed into the bar, relative to the folder it shows.
    for (const auto& [typed, folder] : {std::pair{L"sub", "d/sub"}, {L"..", "d"}, {L"no such folder", "d"}}) {
        // Each round continues from the folder of the previous one: "sub" goes down, ".." comes
        // back, and the unknown name has to leave the list and the bar on d.
        crumb.StartInplaceEdit();
        ASSERT_NE(crumb.GetInplaceEdit(), nullptr);
        crumb.GetInplaceEdit()->SetWindowText(typed);
        MSG msg{};
        msg.hwnd = crumb.GetInplaceEdit()->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        // Return is offered to the bar directly, as the message loop would do before dispatching
        // it to the edit control.
        crumb.PreTranslateMessage(&msg);
        EXPECT_EQ(Shown(), Dir(folder)) << "typed into the bar: " << std::string(typed, typed + wcslen(typed));
        EXPECT_EQ(barPath(), Wide(Path(folder)));
        // Ending the edit in each round lets the next StartInplaceEdit begin from a closed one,
        // even after a name that led nowhere.
        crumb.EndInplaceEdit();
    }
}

TEST_F(FileDialogExTest, SaveAsAddsTheTypesExtensionAndAsksBeforeReplacing)
{
    Make(FALSE, OFN_OVERWRITEPROMPT, L"Text files|*.txt|All files|*.*|", 1, L"txt");
    CString caption, ok;
    m_pDlg->GetWindowText(caption);
    m_pDlg->GetDlgItem(IDOK)->GetWindowText(ok);
    EXPECT_STREQ(caption.GetString(), L"Save As");
    EXPECT_STREQ(ok.GetString(), L"Save");

    // The folder holds report.log but no report.txt. The first type's pattern *.txt turns "report"
    // into "report.txt", so there is nothing to replace and no question is asked.
    EXPECT_TRUE(TypeAndOk(L"report"));
    EXPECT_EQ(std::wstring(m_file.data()), Wide(Path("d/report.txt"))) << "from the type's pattern; not there yet";
    EXPECT_TRUE(m_messages.empty());

    // An existing file: replace? No keeps the dialog; a read-only one is refused after Yes.
    File("d/old.txt");
    File("d/locked.txt");
    ::chmod(Path("d/locked.txt").c_str(), 0444);
    // The first dialog ended when it accepted report.txt, so the checks on existing files need a
    // new one.
    Make(FALSE, OFN_OVERWRITEPROMPT, L"Text files|*.txt|All files|*.*|", 1, L"txt");
    m_answer = IDNO;
    EXPECT_FALSE(TypeAndOk(L"old.txt"));
    m_answer = IDYES;
    // "locked" is typed without its extension. The question about locked.txt shows that the
    // extension is added before the check for an existing file.
    EXPECT_FALSE(TypeAndOk(L"locked"));
    // One question for old.txt, answered No, then a question and a refusal for locked.txt. A
    // fourth message would mean that No did not stop the check.
    ASSERT_EQ(m_messages.size(), 3u);
    EXPECT_EQ(m_messages[0], Wide(Path("d/old.txt")) + L"\nThis file already exists.\nDo you want to replace it?");
    EXPECT_EQ(m_messages[1], Wide(Path("d/locked.txt")) + L"\nThis file already exists.\nDo you want to replace it?");
    EXPECT_EQ(m_messages[2],
              Wide(Path("d/locked.txt")) + L"\nThis file is set to read-only.\nTry again with a different file name");
    EXPECT_TRUE(TypeAndOk(L"old.txt")) << "Yes on a writable file";
}

TEST_F(FileDialogExTest, AResultLongerThanTheCallersBufferEndsTheDialogWithTheError)
{
    // Set before Make, so the start path is cut to seven characters and the full result cannot
    // fit.
    m_nMaxFile = 8;
    Make(FALSE, 0, nullptr, 0, nullptr, "d/a.txt");
    // The initial name is read within nMaxFile only.
    TypeAndOk(Wide(Path("d/new.txt")));
    EXPECT_TRUE(m_pDlg->IsBufferTooSmall());
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // When the buffer is too small, its first character carries the length needed: the characters
    // of the path plus one for the closing NUL.
    EXPECT_EQ(static_cast<size_t>(m_file[0]), Wide(Path("d/new.txt")).size() + 1) << "the size needed";
}

TEST_F(FileDialogExTest, HistoryBackForwardUpAndTheirKeys)
{
    Folder("d/A");
    Folder("d/B");
    Folder("d/C");
    Folder("d/D");
    Make(TRUE, 0, nullptr);
    EXPECT_FALSE(Enabled(17387));
    // Typing a folder's full path opens it and adds it to the history, so there are three steps to
    // go back over after the loop.
    for (const char* name : {"d/A", "d/B", "d/C"})
        TypeAndOk(Wide(Path(name)));
    EXPECT_EQ(Shown(), Dir("d/C"));
    EXPECT_TRUE(Enabled(17387));
    EXPECT_FALSE(Enabled(17388));
    Key(VK_LEFT, true); // Alt+Left: back
    EXPECT_EQ(Shown(), Dir("d/B"));
    EXPECT_TRUE(Enabled(17388));
    // Opens D while standing on B with C still ahead. The history below shows that C is kept and D
    // added at the end, instead of the forward part being cut off.
    TypeAndOk(Wide(Path("d/D")));
    const CVizoFileDialogHistory& history = Pane().GetCore().GetHistory();
    std::vector<std::wstring> paths;
    for (int i = 0; i < history.Count(); ++i)
        paths.push_back(history.GetAt(i).strPath);
    EXPECT_EQ(paths, (std::vector<std::wstring>{Wide(Path("d")), Wide(Path("d/A")), Wide(Path("d/B")),
                                                 Wide(Path("d/C")), Wide(Path("d/D"))}));
    Key(VK_LEFT, true);
    EXPECT_EQ(Shown(), Dir("d/C")) << "back from D goes to C";
    Key(VK_RIGHT, true);
    EXPECT_EQ(Shown(), Dir("d/D"));
    // Going up is a folder change of its own and is recorded, which is why the Back tip below
    // names D, the folder just left.
    Key(VK_UP, true);
    EXPECT_EQ(Shown(), Dir("d"));
    CString tip;
    EXPECT_TRUE(Pane().GetToolTipText(17387, tip));
    EXPECT_STREQ(tip.GetString(), L"Back to \"D\"");
}

TEST_F(FileDialogExTest, ViewsNewFolderAndShortcutTexts)
{
    Folder("d/New folder");
    Folder("d/New folder (1)");
    Make(TRUE, 0, nullptr);
    CVizoFileDialogShellList& list = Pane().GetList();
    EXPECT_EQ(list.GetViewStyle(), LVS_REPORT);
    // F7 steps through the views. Small icons would go on to large icons, so the list view is
    // chosen by command in between to test the step from list to details.
    Key(VK_F7);
    EXPECT_EQ(list.GetViewStyle(), LVS_SMALLICON) << "details to small icons";
    m_pDlg->SendMessage(WM_COMMAND, 59410, 0); // the view menu answers to the dialog
    EXPECT_EQ(list.GetViewStyle(), LVS_LIST);
    Key(VK_F7);
    EXPECT_EQ(list.GetViewStyle(), LVS_REPORT) << "list to details";

    // Ctrl+Shift+N.
    BYTE keys[256] = {};
    // The high bit of a key's byte means that it is down. Key sends only the letter, so Ctrl and
    // Shift have to come from the thread's keyboard state.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    Key('N');
    // The modifiers are released again, or later key handling in this thread would still see Ctrl
    // and Shift held.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    // "New folder" and "New folder (1)" exist from the start, so the first free name is number 2.
    // The check goes to the disk as well as to the list.
    EXPECT_EQ(::access(Path("d/New folder (2)").c_str(), F_OK), 0);
    EXPECT_EQ(Listed().count(L"New folder (2)"), 1u);
    EXPECT_TRUE(Pane().GetList().IsEditingLabel()) << "its name is open for typing";

    CVizoFileDialogExplorerToolBar& bar = Pane().GetToolBar();
    CString text;
    for (auto [id, shortcut] : {std::pair<UINT, const wchar_t*>{17386, L"Alt + Up Arrow"},
                                {17389, L"Ctrl + Shift + N"}, {17385, L"F5"}}) {
        CVizoToolbarButton* pButton = bar.GetButton(bar.CommandToIndex(id));
        ASSERT_NE(pButton, nullptr) << id;
        EXPECT_TRUE(bar.GetButtonShortcutText(pButton, text));
        EXPECT_STREQ(text.GetString(), shortcut);
    }
}

TEST_F(FileDialogExTest, CaptionAndAWideOkTextFromTheOptions)
{
    Make(TRUE, 0, nullptr);
    CRect plain;
    // The plain button is measured first, because its window is destroyed before the dialog with
    // options is made.
    m_pDlg->GetDlgItem(IDOK)->GetWindowRect(plain);
    VIZOFileDialogOptions options;
    options.strCaption = L"Import emails";
    options.strOKText = L"Import the addresses now";
    m_pDlg->DestroyWindow();
    m_pDlg = std::make_unique<CVizoFileDialogEx>(TRUE, nullptr, nullptr, 0, nullptr, &m_parent, 0, TRUE, &options);
    ASSERT_TRUE(m_pDlg->Create(17382, &m_parent));
    CString caption, ok;
    m_pDlg->GetWindowText(caption);
    m_pDlg->GetDlgItem(IDOK)->GetWindowText(ok);
    EXPECT_STREQ(caption.GetString(), L"Import emails");
    EXPECT_STREQ(ok.GetString(), L"Import the addresses now");
    CRect wide;
    m_pDlg->GetDlgItem(IDOK)->GetWindowRect(wide);
    // The right edge has to stay and the left one to move, so a longer text grows the button away
    // from the dialog's edge.
    EXPECT_LT(wide.left, plain.left) << "widened to the left only";
    EXPECT_EQ(wide.right, plain.right);
}

// Told by a posted message (handled inside the modal loop, once the dialog
// is up): a name typed into the running dialog and OK.
class CTyper : public CWnd {
public:
    // Has to be set before WM_APP is posted, since the text is read when that message is handled.
    std::wstring m_strTyped;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return CWnd::WindowProc(message, wParam, lParam);
        // The modal dialog is run by other code, so its window is found by caption.
        // FromHandlePermanent then gives the C++ object only if one is attached to the handle, and
        // the cast checks its class.
        HWND hDlg = ::FindWindowW(nullptr, L"Save As");
        auto* pModal = hDlg != nullptr ? DYNAMIC_DOWNCAST(CVizoFileDialogEx, CWnd::FromHandlePermanent(hDlg)) : nullptr;
        if (pModal == nullptr) {
            // A window with this caption but of another class is cancelled, so that DoModal
            // returns and the test fails instead of waiting for input that never comes.
            if (hDlg != nullptr)
                ::SendMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        CVizoFilePane& pane = pModal->GetPane();
        pane.GetNameBox().SetWindowText(m_strTyped.c_str());
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(17069, CBN_EDITCHANGE),
                         reinterpret_cast<LPARAM>(pane.GetNameBox().GetSafeHwnd()));
        pModal->SendMessage(WM_COMMAND, IDOK, 0);
        return 0;
    }
};

TEST_F(FileDialogExTest, TheListServiceHandsOutACallersDialogThatRunsTheThemedOne)
{
    VIZORegisterListServices();
    // The service creates the dialog but does not keep it; the unique_ptr deletes it at the end of
    // the test.
    std::unique_ptr<CFileDialog> pDialog(VizoListNeighbour::Get().CreateFileDialog(FALSE, OFN_OVERWRITEPROMPT, &m_parent));
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->IsKindOf(RUNTIME_CLASS(CVizoThemedFileDialog)));
    // The record stores a pointer into this string, so it must live through both DoModal calls.
    const std::wstring folder = Wide(Path("d"));
    pDialog->m_ofn.lpstrInitialDir = folder.c_str();
    // The names and patterns are separated by NULs and the list ends with an empty string. The
    // last \0 ends "*.*", and the literal's own terminator supplies the second NUL.
    pDialog->m_ofn.lpstrFilter = L"Lists\0*.csv\0All\0*.*\0";
    pDialog->m_ofn.lpstrDefExt = L"csv";
    CTyper typer;
    ASSERT_TRUE(typer.CreateEx(0, AfxRegisterWndClass(0), L"typer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    typer.m_strTyped = L"export";
    // Posted and not sent: the message waits in the queue until the modal loop dispatches it.
    // Sent, it would run now, before there is a dialog to find.
    typer.PostMessage(WM_APP);
    EXPECT_EQ(pDialog->DoModal(), IDOK);
    EXPECT_STREQ(pDialog->GetPathName().GetString(), (folder + L"/export.csv").c_str());
    EXPECT_STREQ(pDialog->GetFileExt().GetString(), L"csv");
    EXPECT_EQ(pDialog->m_ofn.nFilterIndex, 1u);

    // A caller's buffer too small for the result: cancelled, and the error says why.
    std::vector<wchar_t> small(10, L'\0');
    pDialog->m_ofn.lpstrFile = small.data();
    pDialog->m_ofn.nMaxFile = static_cast<DWORD>(small.size());
    // The second run needs its own message. The typer enters the same name again, and this time
    // the result does not fit into ten characters.
    typer.PostMessage(WM_APP);
    EXPECT_EQ(pDialog->DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    typer.DestroyWindow();
}

// The disk as the OK rule sees it: links followed, a dangling one a file.
TEST_F(FileDialogExTest, PlatformFileSystemFollowsLinksAndKeepsDanglingOnesAsFiles)
{
    File("l/target.txt");
    ::chmod(Path("l/target.txt").c_str(), 0444);
    ASSERT_EQ(::symlink("target.txt", Path("l/link").c_str()), 0);
    // The link's target never existed. It must still count as an existing file, unlike l/none,
    // which has no directory entry at all.
    ASSERT_EQ(::symlink("gone", Path("l/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("../l", Path("l/up").c_str()), 0);
    CVizoFileDialogPlatformFileSystem fs;
    const DWORD linked = fs.GetAttributes(Wide(Path("l/link")));
    EXPECT_TRUE(linked & FILE_ATTRIBUTE_READONLY) << "the target's attributes";
    EXPECT_EQ(fs.GetAttributes(Wide(Path("l/dangling"))), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(fs.GetAttributes(Wide(Path("l/none"))), INVALID_FILE_ATTRIBUTES);
    // Cut at the NUL, this path would be l/link, which exists. The invalid result shows that the
    // whole string is judged and not its first part.
    EXPECT_EQ(fs.GetAttributes(Wide(Path("l/link")) + std::wstring(1, L'\0') + L"x"), INVALID_FILE_ATTRIBUTES);
    std::wstring target;
    EXPECT_TRUE(fs.ResolveShortcut(Wide(Path("l/link")), target));
    EXPECT_EQ(target, Wide(Path("l/target.txt"))) << "relative targets read from the link's folder";
    // "../l" is read from folder l, where the link lies, and must come back folded to the folder
    // itself, without the "..".
    EXPECT_TRUE(fs.ResolveShortcut(Wide(Path("l/up")), target));
    EXPECT_EQ(target, Wide(Path("l")));
    EXPECT_FALSE(fs.ResolveShortcut(Wide(Path("l/target.txt")), target)) << "not a link";
    EXPECT_TRUE(fs.CreateFolder(Wide(Path("l/new"))));
    // The same call a second time must fail, because the folder is there now.
    EXPECT_FALSE(fs.CreateFolder(Wide(Path("l/new"))));
}

} // namespace file_dialog_ex_test
