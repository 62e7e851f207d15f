// The open and save dialog driven as a user would: moving through folders,
// choosing by typing and by double-click, filtering by type and by a typed
// wildcard, multiple selection, the checks before a name is accepted, and
// the flat calls over the record.
#include "FileDialogTestSupport.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pairs of label and pattern, closed by a double bar. Filter indexes count from 1, so 1 is the
// text type and 2 is all files.
const wchar_t kTextFilter[] = L"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

// The list's selected row, or nothing.
std::wstring Selected(HWND hDlg)
{
    HWND hList = ::GetDlgItem(hDlg, AFX_IDC_FILE_LIST);
    const LRESULT i = ::SendMessageW(hList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers LB_ERR, a negative number, when no row is selected.
    if (i < 0)
        return {};
    std::vector<wchar_t> buf(static_cast<size_t>(::SendMessageW(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1);
    ::SendMessageW(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
    return buf.data();
}

// Each step first checks what the previous step's input did, then queues the next move. The walk
// goes root, docs, docs/sub, and back up by three different ways: the Up button, Backspace and the
// folder line.
TEST_F(FileDialogTest, MovesIntoFoldersAndUpWithFoldersListedFirst)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kTextFilter, &m_owner);
    // The record holds a bare pointer into m_root, so that string must not change while the dialog
    // uses it.
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    m_owner.Play({
        [&](HWND hDlg) {
            // Sorted regardless of letter case, folders first; the hidden
            // name and the non-text file are not listed.
            EXPECT_EQ(Folder(hDlg), m_root);
            // Zeta.TXT passes the *.txt pattern, so patterns ignore letter case just as the
            // sorting does.
            EXPECT_EQ(ListItems(hDlg), (Items{L"Alpha", L"docs", L"readme.txt", L"Zeta.TXT"}));
            const Items ancestors = ComboItems(hDlg, AFX_IDC_FILE_FOLDER);
            // The folder line runs from "/" down to the folder shown. The tree lies inside the
            // test's own folder, so there are at least "/", that folder and m_root.
            ASSERT_GE(ancestors.size(), 3u);
            EXPECT_EQ(ancestors.front(), L"/");
            EXPECT_EQ(ancestors.back(), m_root);
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), AFX_IDC_FILE_NAME);
            ClickItem(hDlg, L"docs", true);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
            EXPECT_STREQ(dlg.GetFolderPath().GetString(), (m_root + L"/docs").c_str());
            EXPECT_EQ(ListItems(hDlg), (Items{L"sub", L"a.txt", L"b.txt"}));
            // Enter on a folder in the list opens it.
            ClickItem(hDlg, L"sub");
            // The click has put the focus on the list and selected "sub", so Enter acts on that
            // row instead of the name field.
            Key(VK_RETURN);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root + L"/docs/sub");
            EXPECT_EQ(ListItems(hDlg), (Items{L"deep.txt"}));
            ClickControl(hDlg, AFX_IDC_FILE_UP);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
            EXPECT_EQ(Selected(hDlg), L"sub") << "Up selects the folder it came out of";
            // Backspace in the list goes up too, and so does the folder line.
            ClickItem(hDlg, L"a.txt");
            // Backspace goes up only from the list; in the name field it would edit text. The
            // click on a.txt is what moves the focus here.
            Key(VK_BACK);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root);
            EXPECT_EQ(Selected(hDlg), L"docs");
            ::SetFocus(::GetDlgItem(hDlg, AFX_IDC_FILE_FOLDER));
            // Each entry's parent stands just above it in the folder line, so one arrow up from
            // m_root chooses the folder that contains the tree.
            Key(VK_UP);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), Wide(m_dir));
            EXPECT_EQ(Selected(hDlg), L"tree");
            const Items items = ListItems(hDlg);
            // Looks for one name rather than comparing the whole list, as the test's own folder
            // may hold more than the tree.
            EXPECT_NE(std::find(items.begin(), items.end(), L"tree"), items.end());
            Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancelling is not an error, so the error code must be 0 as well.
    EXPECT_EQ(AfxGetCommDlgError(), 0u);
    // A modal dialog disables its owner while it runs; the owner has to be usable again
    // afterwards.
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(FileDialogTest, TypedNamesResolveAgainstTheFolderShown)
{
    // Each case: what is typed (after an optional move), what comes back.
    struct Case {
        // Entered one per idle turn. All but the last must name folders, since a file name would
        // end the dialog early.
        std::vector<std::wstring> typed;
        std::wstring expected;
    };
    // The expected part is relative to m_root. The third case folds "sub/.." away, giving
    // /docs/b.txt, and the fourth shows that quotes round a single name are removed.
    const Case cases[] = {
        {{L"docs/a.txt"}, L"/docs/a.txt"},
        {{L"docs", L"../readme.txt"}, L"/readme.txt"}, // a typed folder opens; '..' leads back
        {{L"./docs/sub/../b.txt"}, L"/docs/b.txt"},
        {{L"\"Zeta.TXT\""}, L"/Zeta.TXT"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so no folder or name carries over from the case before.
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kTextFilter, &m_owner);
        dlg.m_ofn.lpstrInitialDir = m_root.c_str();
        std::vector<CScriptOwner::Step> steps;
        // The index is captured by value because the loop variable is gone by the time the steps
        // run. The case and the dialog are captured by reference and live until DoModal returns.
        for (size_t i = 0; i < c.typed.size(); ++i)
            steps.push_back([&, i](HWND hDlg) {
                if (i > 0) {
                    EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"") << "a folder that opens empties the name";
                }
                Enter(hDlg, c.typed[i]);
            });
        m_owner.Play(steps);
        ASSERT_EQ(dlg.DoModal(), IDOK) << Narrow(c.typed.back());
        EXPECT_STREQ(dlg.GetPathName().GetString(), (m_root + c.expected).c_str());
    }
    // An absolute path goes anywhere, and the parts come apart.
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kTextFilter, &m_owner);
    // Starts at the file system's root, so the folder shown cannot supply any part of the expected
    // path.
    dlg.m_ofn.lpstrInitialDir = L"/";
    // The text filter does not list notes.log, yet typing it works: the filter limits what is
    // shown, not what may be chosen.
    m_owner.Play({[&](HWND hDlg) { Enter(hDlg, m_root + L"/docs/notes.log"); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetFileName().GetString(), L"notes.log");
    EXPECT_STREQ(dlg.GetFileExt().GetString(), L"log");
    EXPECT_STREQ(dlg.GetFileTitle().GetString(), L"notes");
    EXPECT_STREQ(dlg.GetFolderPath().GetString(), (m_root + L"/docs").c_str());
    // Both offsets count characters from the start of lpstrFile. With a root of n characters the
    // name starts at n + 6, after "/docs/", and the extension at n + 12, after "notes.".
    EXPECT_STREQ(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileOffset, L"notes.log");
    EXPECT_STREQ(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileExtension, L"log");
    // Unlike GetFileTitle above, the record's title keeps the extension.
    EXPECT_STREQ(dlg.m_ofn.lpstrFileTitle, L"notes.log");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(FileDialogTest, DoubleClickingAFileChoosesIt)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kTextFilter, &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    m_owner.Play({
        [&](HWND hDlg) {
            ClickItem(hDlg, L"readme.txt");
            // The box is there because this dialog is made without OFN_HIDEREADONLY. Ticking it
            // must leave the name set by the click alone, which the next step checks.
            ClickControl(hDlg, AFX_IDC_FILE_READONLY);
        },
        [&](HWND hDlg) {
            // A single click names the file; the double click takes it.
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"readme.txt");
            ClickItem(hDlg, L"Zeta.TXT", true);
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_root + L"/Zeta.TXT").c_str());
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
    EXPECT_TRUE(dlg.GetReadOnlyPref());
}

TEST_F(FileDialogTest, TheTypeListAndTypedWildcardsFilterTheFiles)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kTextFilter, &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    m_owner.Play({
        [&](HWND hDlg) {
            EXPECT_EQ(ComboItems(hDlg, AFX_IDC_FILE_TYPE), (Items{L"Text Files (*.txt)", L"All Files (*.*)"}));
            ::SetFocus(::GetDlgItem(hDlg, AFX_IDC_FILE_TYPE));
            // One arrow down moves the type from the text files to all files, and the list is
            // filled again without closing the dialog.
            Key(VK_DOWN);
        },
        [&](HWND hDlg) {
            // Even *.* leaves .hidden out, so hidden names are dropped apart from the pattern.
            EXPECT_EQ(ListItems(hDlg), (Items{L"Alpha", L"docs", L"image.png", L"readme.txt", L"Zeta.TXT"}));
            // A name with a wildcard is taken as a filter, so Enter fills the list again instead
            // of ending the dialog.
            Enter(hDlg, L"*.png");
        },
        [&](HWND hDlg) {
            // The pattern stays in the field; folders stay in the list.
            EXPECT_EQ(ListItems(hDlg), (Items{L"Alpha", L"docs", L"image.png"}));
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"*.png");
            // The folder part is opened and the rest becomes two patterns split at the semicolon.
            // In docs, *.log finds notes.log and *.TXT finds a.txt and b.txt.
            Enter(hDlg, L"docs/*.log;*.TXT");
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
            EXPECT_EQ(ListItems(hDlg), (Items{L"sub", L"a.txt", L"b.txt", L"notes.log"}));
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"*.log;*.TXT");
            // Choosing a type again drops the typed pattern.
            ::SetFocus(::GetDlgItem(hDlg, AFX_IDC_FILE_TYPE));
            // The type list still stands on all files, as typed patterns do not change it, so one
            // arrow up brings back the text type.
            Key(VK_UP);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(ListItems(hDlg), (Items{L"sub", L"a.txt", L"b.txt"}));
            Enter(hDlg, L"notes.log");
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_root + L"/docs/notes.log").c_str());
    // The index reports the type chosen in the list, although notes.log does not match that type.
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, OpenRefusesMissingFilesAndFoldersButFindsTheDefaultExtension)
{
    // The only type is *.*, which names no extension, so it is the default "txt" that lets
    // "readme" find readme.txt.
    CFileDialog dlg(TRUE, L"txt", nullptr, OFN_FILEMUSTEXIST, L"All Files (*.*)|*.*||", &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    // The first three names are each refused with one box. No answers are scripted, so the
    // recorder replies OK at once and the dialog is idle again for the next step.
    m_owner.Play({
        [&](HWND hDlg) { Enter(hDlg, L"nothere.txt"); },
        [&](HWND hDlg) { Enter(hDlg, L"nodir/x.txt"); },
        [&](HWND hDlg) { Enter(hDlg, L"docs/a.txt/"); },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root) << "refusals keep the dialog where it was";
            Enter(hDlg, L"readme"); // no such file, but readme.txt is
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_root + L"/readme.txt").c_str());
    ASSERT_EQ(m_boxes.size(), 3u);
    // The box shows the full path the name resolved to, not the text as typed.
    EXPECT_EQ(m_boxes[0].strText, m_root + L"/nothere.txt\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(m_boxes[0].strCaption, L"Open");
    // A missing folder on the way is reported as a bad path, even though the file is missing too.
    EXPECT_EQ(m_boxes[1].strText, m_root + L"/nodir/x.txt\nPath does not exist.\nCheck the path and try again.");
    // The closing slash asks for a folder, and a.txt is a file, so this is a bad path as well.
    EXPECT_EQ(m_boxes[2].strText, m_root + L"/docs/a.txt/\nPath does not exist.\nCheck the path and try again.");
}

TEST_F(FileDialogTest, MultipleSelectionListsTheFolderThenTheNames)
{
    // The caller's buffer has to hold the folder, all the names and the closing nulls. It also has
    // to outlive both runs of the dialog, as the record only points at it.
    std::vector<wchar_t> buffer(1024, L'\0');
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, kTextFilter, &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    m_owner.Play({
        [&](HWND hDlg) { ClickItem(hDlg, L"docs", true); },
        [&](HWND hDlg) {
            ClickItem(hDlg, L"a.txt");
            // The Ctrl-click adds the row to the selection, but the name field is built from the
            // selected files alone.
            ClickItem(hDlg, L"sub", false, true); // folders do not join the names
            ClickItem(hDlg, L"b.txt", false, true);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"\"a.txt\" \"b.txt\"");
            Key(VK_RETURN);
        },
    });
    // When the dialog was not accepted, the first recorded box is printed, as it usually tells
    // why.
    ASSERT_EQ(dlg.DoModal(), IDOK) << (m_boxes.empty() ? "" : Narrow(m_boxes[0].strText));
    const std::wstring folder = m_root + L"/docs";
    // The layout is folder, null, a.txt, null, b.txt, null, null. The nulls are added as counted
    // strings because a plain literal would be cut at the first one.
    const std::wstring expected = folder + std::wstring(1, L'\0') + L"a.txt" + std::wstring(1, L'\0') + L"b.txt" +
                                  std::wstring(2, L'\0');
    // Compared over the full length; a comparison of C strings would stop after the folder.
    EXPECT_EQ(std::wstring(buffer.data(), expected.size()), expected);
    // With several names the offset points just past the null after the folder, at the first name.
    EXPECT_EQ(dlg.m_ofn.nFileOffset, folder.size() + 1);
    std::vector<std::wstring> paths;
    // GetNextPathName moves the position on and sets it to null after the last name, which ends
    // the loop.
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        paths.emplace_back(dlg.GetNextPathName(pos).GetString());
    EXPECT_EQ(paths, (Items{folder + L"/a.txt", folder + L"/b.txt"}));

    // One name typed: one path, then the list's end.
    buffer[0] = L'\0';
    // The same dialog runs again. The buffer is input as well as output, so its first character
    // was cleared to keep the earlier folder from serving as the initial name.
    m_owner.Play({[&](HWND hDlg) { Enter(hDlg, L"\"docs/b.txt\""); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    paths.clear();
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        paths.emplace_back(dlg.GetNextPathName(pos).GetString());
    EXPECT_EQ(paths, (Items{folder + L"/b.txt"}));
    // "/b.txt" takes six characters after the folder, so its terminator is at size + 6 and the
    // list's closing null at size + 7. The first run left the 'b' of b.txt at size + 7, so the
    // second null must really have been written.
    EXPECT_EQ(buffer[folder.size() + 6], L'\0');
    EXPECT_EQ(buffer[folder.size() + 7], L'\0');
}

TEST_F(FileDialogTest, SavingAsksBeforeReplacingAndAddsTheExtension)
{
    CFileDialog dlg(FALSE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTextFilter, &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    // One answer for each of the two replace questions: the first No keeps the dialog open, the
    // second Yes ends it.
    m_answers = {IDNO, IDYES};
    m_owner.Play({
        [&](HWND hDlg) {
            EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_FOLDER_LABEL), L"Save &in:");
            // The extension is added before the check for an existing file; otherwise "readme"
            // would count as new and no question would come.
            Enter(hDlg, L"readme"); // readme.txt exists: No keeps the dialog
        },
        [&](HWND hDlg) {
            EXPECT_EQ(m_boxes.size(), 1u);
            Enter(hDlg, L"readme");
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_root + L"/readme.txt").c_str());
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].strText, m_root + L"/readme.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(m_boxes[0].strCaption, L"Save As");
    EXPECT_EQ(m_boxes[0].nType & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    // The name ends in the default extension "txt", so the flag for a different extension stays
    // clear.
    EXPECT_FALSE(dlg.m_ofn.Flags & OFN_EXTENSIONDIFFERENT);

    // A new name is taken as it is, with the extension of the type chosen.
    m_boxes.clear();
    // No file called fresh.txt exists, so no question is asked and no answer needs to be scripted.
    m_owner.Play({[&](HWND hDlg) { Enter(hDlg, L"fresh"); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_root + L"/fresh.txt").c_str());
    EXPECT_TRUE(m_boxes.empty());

    // A read-only file: first the question, then (after Yes) the refusal.
    const std::wstring locked = m_root + L"/docs/a.txt";
    ASSERT_TRUE(::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    // Added to the existing flags, so the overwrite question is still asked ahead of the read-only
    // check.
    dlg.m_ofn.Flags |= OFN_NOREADONLYRETURN;
    // Yes answers the replace question. The refusal that follows finds the queue empty and gets
    // the default OK.
    m_answers = {IDYES};
    m_owner.Play({
        [&](HWND hDlg) { Enter(hDlg, L"docs/a.txt"); },
        [&](HWND) { Key(VK_ESCAPE); },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].strText, locked + L" already exists.\nDo you want to replace it?");
    EXPECT_EQ(m_boxes[1].strText, locked + L"\nThis file is set to read-only.\nTry again with a different file name.");
    ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileDialogTest, FlatCallsFillTheCallersRecord)
{
    // The buffer goes in as the suggested name and comes back as the full path.
    wchar_t file[MAX_PATH] = L"draft";
    wchar_t title[8] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_owner.m_hWnd;
    // The flat record separates its parts with nulls instead of bars. The literal's own terminator
    // is the second null in a row, which ends the list.
    ofn.lpstrFilter = L"Logs\0*.log\0Text\0*.txt\0";
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = 8;
    ofn.lpstrInitialDir = m_root.c_str();
    ofn.lpstrDefExt = L"log";
    ofn.Flags = OFN_OVERWRITEPROMPT;
    m_owner.Play({[&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"draft");
        // The combo box counts from 0 and nFilterIndex from 1, so index 2 shows as selection 1.
        EXPECT_EQ(::SendDlgItemMessageW(hDlg, AFX_IDC_FILE_TYPE, CB_GETCURSEL, 0, 0), 1);
        Key(VK_RETURN);
    }});
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    // The chosen type's extension wins over the default one.
    EXPECT_EQ(std::wstring(file), m_root + L"/draft.txt");
    // Eight elements hold seven characters and the null, so "draft.txt" is cut to "draft.t".
    EXPECT_STREQ(title, L"draft.t") << "the title is cut to its buffer";
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    // The flag compares with the default extension, "log" here, and the result ends in .txt.
    EXPECT_TRUE(ofn.Flags & OFN_EXTENSIONDIFFERENT);

    // A buffer too small for the result: an error, and the size needed.
    wchar_t small[8] = {};
    ofn.lpstrFile = small;
    ofn.nMaxFile = 8;
    ofn.lpstrFileTitle = nullptr;
    m_owner.Play({[&](HWND hDlg) { Enter(hDlg, L"readme.txt"); }});
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(AfxGetCommDlgError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // The needed size is returned in the buffer's first character: the root, eleven characters for
    // "/readme.txt" and one for the null, hence + 12.
    EXPECT_EQ(static_cast<size_t>(small[0]), m_root.size() + 12);
    // No room at all: refused before the dialog opens, nothing written.
    wchar_t none[1] = {L'Z'};
    ofn.lpstrFile = none;
    ofn.nMaxFile = 0;
    // No new script is played, and the last one is used up. If the dialog did open, its first idle
    // turn would set m_bRanOut and TearDown would fail the test.
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(AfxGetCommDlgError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    EXPECT_EQ(none[0], L'Z');

    // Cancelled: FALSE with no error; a bad record is refused up front.
    m_owner.Play({[&](HWND) { Key(VK_ESCAPE); }});
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(AfxGetCommDlgError(), 0u);
    // Any size other than the record's real one will do; the call has to fail on it without
    // opening the dialog, so again no script is played.
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(AfxGetCommDlgError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(FileDialogTest, AFolderThatCannotBeReadIsReportedAndTheDialogStays)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kTextFilter, &m_owner);
    const std::wstring start = m_root + L"/docs";
    dlg.m_ofn.lpstrInitialDir = start.c_str();
    const std::wstring locked = m_root + L"/Alpha";
    // Mode 0 does not stop the superuser, so under that account Alpha opens and the second box
    // does not appear. The checks below depend on this flag.
    const bool bPermissionsHold = ::geteuid() != 0; // the superuser reads every folder
    m_owner.Play({
        [&](HWND hDlg) {
            // The folder goes away while it is listed.
            std::filesystem::remove_all(Narrow(m_root + L"/docs/sub"));
            // The list was filled before the removal, so the row for "sub" is still there to be
            // clicked.
            ClickItem(hDlg, L"sub", true);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
            EXPECT_EQ(ListItems(hDlg), (Items{L"sub", L"a.txt", L"b.txt"})) << "the list is left as it was";
            ClickControl(hDlg, AFX_IDC_FILE_UP);
        },
        [&](HWND hDlg) {
            ::chmod(Narrow(locked).c_str(), 0);
            ClickItem(hDlg, L"Alpha", true);
        },
        [&](HWND hDlg) {
            ::chmod(Narrow(locked).c_str(), 0700);
            // For the superuser the dialog has moved into Alpha by now, so the folder is only
            // checked for other users.
            if (bPermissionsHold) {
                EXPECT_EQ(Folder(hDlg), m_root);
            }
            // An absolute path gives the same result from either folder, so the end of the test
            // does not depend on the account.
            Enter(hDlg, m_root + L"/readme.txt");
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (m_root + L"/readme.txt").c_str());
    ASSERT_EQ(m_boxes.size(), bPermissionsHold ? 2u : 1u);
    EXPECT_EQ(m_boxes[0].strText, m_root + L"/docs/sub\nThis folder cannot be read.\nIt does not exist.");
    if (bPermissionsHold) {
        EXPECT_EQ(m_boxes[1].strText, locked + L"\nThis folder cannot be read.\nYou do not have permission to open it.");
    }
}

} // namespace

namespace {

// Reads one pixel of what the window shows now; pending painting is done first so the capture is
// up to date. The coordinates count from the window's corner, border included, which is why
// callers reading the list add the edge width.
COLORREF PixelOf(HWND hWnd, int x, int y)
{
    ::UpdateWindow(hWnd);
    CBackBuffer shot;
    EXPECT_TRUE(PlatformCaptureWindow(hWnd, shot));
    return CBackBuffer::ToColorRef(shot.GetPixel(x, y));
}

// The list's folder picture has this body colour; files show a white page.
const COLORREF kFolderBody = RGB(246, 208, 96);

// The list has headings over its columns; dragging a divider widens the
// column under it, and a name the column cuts shows whole in a tip.
TEST_F(FileDialogTest, HeadingsResizeColumnsAndCutNamesShowATip)
{
    const std::wstring longName = L"a-rather-long-file-name-that-no-column-of-this-width-can-hold-whole.txt";
    // Made before the dialog opens, so the first listing already holds it.
    MakeFile(L"/" + longName);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    // Measured in the first step and compared in the second, so they live outside both and are
    // captured by reference.
    int inkBefore = 0, dividerBefore = 0;
    auto rowOf = [](HWND hList, const std::wstring& name) {
        const LRESULT i = ::SendMessageW(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
        RECT rc{};
        ::SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        return rc;
    };
    // The rightmost dark pixel of a row's middle line left of `limit`, in list client coordinates.
    auto rightmostInk = [](HWND hList, const RECT& row, int limit) {
        // Changes the list's client coordinates into those of PixelOf, which include the sunken
        // edge.
        const int border = ::GetSystemMetrics(SM_CXEDGE);
        int right = -1;
        for (int x = 0; x < std::min<int>(row.right, limit); ++x) {
            const COLORREF c = PixelOf(hList, border + x, border + (row.top + row.bottom) / 2);
            // Dark means a sum of the three colours below 288. Black text counts; mid grey, at
            // 384, and the folder picture's body, at 246 + 208 + 96 = 550, do not.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x60)
                right = x;
        }
        return right;
    };
    HWND hTip = nullptr;
    m_owner.Play({
        [&](HWND hDlg) {
            HWND hHeader = ::GetDlgItem(hDlg, AFX_IDC_FILE_HEADER);
            ASSERT_TRUE(hHeader);
            HWND hList = ::GetDlgItem(hDlg, AFX_IDC_FILE_LIST);
            RECT rcHeader, rcList;
            ::GetWindowRect(hHeader, &rcHeader);
            ::GetWindowRect(hList, &rcList);
            EXPECT_EQ(rcHeader.bottom, rcList.top) << "the headings sit on the list";
            EXPECT_EQ(rcHeader.left, rcList.left);
            // The first divider: the first dark-shadow column of the headings' middle line.
            RECT rc;
            ::GetClientRect(hHeader, &rc);
            int divider = -1;
            // Stops at the first column in the shadow colour, and the divider is taken as the
            // pixel just after it. Without a match it stays -1, which the check below also
            // catches.
            for (int x = 1; x < rc.right && divider < 0; ++x)
                if (PixelOf(hHeader, x, rc.bottom / 2) == ::GetSysColor(COLOR_3DDKSHADOW))
                    divider = x + 1;
            ASSERT_GT(divider, 40);
            // The name ends (cut) inside its column: nothing dark just left of the divider.
            const RECT row = rowOf(hList, longName);
            inkBefore = rightmostInk(hList, row, divider - 3);
            ASSERT_GT(inkBefore, 40);
            // Looking five pixels further finds no more ink, so the name does not run over the
            // divider.
            EXPECT_EQ(rightmostInk(hList, row, divider + 2), inkBefore) << "the name stays in its column";
            dividerBefore = divider;
            POINT pt{divider, rc.bottom / 2};
            ::ClientToScreen(hHeader, &pt);
            PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
            // The button goes down on the divider and the pointer travels in two moves, 60 pixels
            // in all, before it is released at the last position.
            PlatformTestMouseMove(pt.x + 30, pt.y);
            PlatformTestMouseMove(pt.x + 60, pt.y);
            PlatformTestMouseButton(BackendButton::Left, false, pt.x + 60, pt.y);
        },
        [&](HWND hDlg) {
            HWND hList = ::GetDlgItem(hDlg, AFX_IDC_FILE_LIST);
            const RECT row = rowOf(hList, longName);
            // The limit is the old divider plus the 60 pixels dragged, less the same margin of 3.
            // The ink has to move by only 50, which leaves ten pixels for where the longer cut
            // happens to end.
            EXPECT_GE(rightmostInk(hList, row, dividerBefore + 57), inkBefore + 50) << "the name column grew by the drag";
            // Resting on the cut name shows it whole.
            POINT pt{row.left + 40, (row.top + row.bottom) / 2};
            ::ClientToScreen(hList, &pt);
            PlatformTestMouseMove(pt.x, pt.y);
        },
        [&](HWND hDlg) {
            // This tip is expected on the next idle turn without moving the clock on.
            hTip = ::FindWindowW(L"LumbrFileDialogTip", nullptr);
            ASSERT_TRUE(hTip);
            EXPECT_TRUE(::IsWindowVisible(hTip));
            std::vector<wchar_t> text(256);
            ::GetWindowTextW(hTip, text.data(), 256);
            EXPECT_EQ(std::wstring(text.data()), longName);
            EXPECT_EQ(::GetActiveWindow(), hDlg);
            // A name that fits shows none.
            HWND hList = ::GetDlgItem(hDlg, AFX_IDC_FILE_LIST);
            // "docs" is short enough for its column, so moving onto it must hide the tip.
            const RECT row = rowOf(hList, L"docs");
            POINT pt{row.left + 40, (row.top + row.bottom) / 2};
            ::ClientToScreen(hList, &pt);
            PlatformTestMouseMove(pt.x, pt.y);
        },
        [&](HWND) {
            EXPECT_FALSE(::IsWindowVisible(hTip));
            Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace

TEST_F(FileDialogTest, FoldersShowAPictureAndUpIsAPictureWithATip)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, &m_owner);
    dlg.m_ofn.lpstrInitialDir = m_root.c_str();
    // Kept outside the steps, because the handle is tested once more after the dialog has closed.
    HWND hTip = nullptr;
    m_owner.Play({
        [&](HWND hDlg) {
            HWND hList = ::GetDlgItem(hDlg, AFX_IDC_FILE_LIST);
            EXPECT_EQ(ListItems(hDlg), (Items{L"Alpha", L"docs", L"image.png", L"readme.txt", L"Zeta.TXT"}));
            // Row by row: a folder picture beside folders only.
            for (const auto& [name, folder] : {std::pair{L"docs", true}, std::pair{L"readme.txt", false}}) {
                const LRESULT i = ::SendMessageW(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
                RECT rc{};
                ::SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
                const int border = ::GetSystemMetrics(SM_CXEDGE); // the dialog's sunken edge round the list
                // The point lies ten pixels into the row and one below its middle, where a
                // folder's body colour is expected.
                const COLORREF c = PixelOf(hList, border + rc.left + 2 + 8, border + (rc.top + rc.bottom) / 2 + 1);
                // Compares two truth values, so a folder without the picture fails, and so does a
                // file that has it.
                EXPECT_EQ(c == kFolderBody, folder) << Narrow(name);
            }
            // Up shows our picture, not a word.
            HWND hUp = ::GetDlgItem(hDlg, AFX_IDC_FILE_UP);
            EXPECT_TRUE(::GetWindowLongW(hUp, GWL_STYLE) & BS_BITMAP);
            EXPECT_NE(::SendMessageW(hUp, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
            RECT rc;
            ::GetClientRect(hUp, &rc);
            const POINT pt = CentreOf(hUp, rc);
            PlatformTestMouseMove(pt.x, pt.y);
        },
        [&](HWND) { PlatformAdvanceClock(600); },
        [&](HWND hDlg) {
            // The step before moved the test clock on by 600 while the pointer rested on Up, so
            // the delay passes without real waiting.
            hTip = ::FindWindowW(L"LumbrFileDialogTip", nullptr);
            ASSERT_TRUE(hTip) << "a tip after resting on Up";
            EXPECT_TRUE(::IsWindowVisible(hTip));
            wchar_t text[32] = {};
            ::GetWindowTextW(hTip, text, 32);
            EXPECT_STREQ(text, L"Up One Level");
            EXPECT_EQ(::GetActiveWindow(), hDlg) << "the tip never takes the activation";
            // Moving away hides it.
            HWND hList = ::GetDlgItem(hDlg, AFX_IDC_FILE_LIST);
            RECT rc;
            ::GetClientRect(hList, &rc);
            const POINT pt = CentreOf(hList, rc);
            PlatformTestMouseMove(pt.x, pt.y);
        },
        [&](HWND) {
            EXPECT_FALSE(::IsWindowVisible(hTip));
            Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(::IsWindow(hTip)) << "the tip goes with the dialog";
}
