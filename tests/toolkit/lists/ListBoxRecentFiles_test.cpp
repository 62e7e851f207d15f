// The backstage recent-files list box: pinned entries first and listed
// once, no stray separators, folders mode, paths back from items, and what a
// click opens (a posted recent-file command, a pinned file by path) with the
// backstage view closed.
#include "ButtonTestFixture.h"
#include "VizoGlobalUtils.h"
#include "VizoRecentFilesListBox.h"
#include "VizoRibbonBackstageView.h"
#include "VizoWorkspace.h"

namespace {

// Checks a recent-files list inside a chain of windows: a frame that records commands, a view that
// counts close requests, and the list, whose open hooks record paths. Tests fill the list from a
// vector of recent and a vector of pinned paths, then read it back through Items or click rows
// through ClickItem. A recent file has to arrive at the frame as a command, while a pinned file or
// a folder goes to a hook. Once a workspace object exists, a pin click changes its pins and the
// list is refilled from it.
class CRecentFrame : public CWnd {
public:
    std::vector<WPARAM> commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Stands for the backstage view: only its class matters to the list box.
class CFakeBackstageView : public CVizoRibbonBackstageView {
public:
    int closes = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Swallowing the close keeps the view and its child list alive, so one test can click
        // several entries and count the requests.
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        // Calls CWnd directly and so skips the WindowProc of the backstage view class.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The view is a member of the fixture, so its object must not be deleted along with its
    // window; the empty override rules that out.
    void PostNcDestroy() override {}
};

class CRecordingRecentList : public CVizoRecentFilesListBox {
public:
    std::vector<CString> openedFiles;
    std::vector<CString> openedFolders;
    void OnOpenRecentFile(LPCTSTR lpszFile) override
    {
        openedFiles.push_back(lpszFile);
        // This override replaces the base hook, so it has to ask for the close itself; the click
        // test counts on it for the pinned entry.
        CloseBackstageView();
    }
    void OnOpenRecentFolder(LPCTSTR lpszFolder) override { openedFolders.push_back(lpszFolder); }
};

class RecentFilesListBoxTest : public ButtonTest {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        PlatformTestMouseMove(1900, 1070);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600,
                                     500, nullptr, nullptr));
        // The nesting of frame, view and list matters: the tests expect commands at the frame and
        // the close at the view, though the list is handed neither.
        ASSERT_TRUE(m_view.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 500, 400,
                                    m_frame.GetSafeHwnd(), nullptr));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                                      LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                                  CRect(10, 10, 410, 390), &m_view, 17236));
        Pump();
    }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        Pump();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }
    std::vector<CString> Items()
    {
        std::vector<CString> out;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString s;
            m_list.GetText(i, s);
            // An item's text is the name, a line break and the folder, so "a.csv\n/mail/" reads as
            // "a.csv|/mail/" in the expected values.
            s.Replace(L"\n", L"|");
            // The separator test comes first, so a separator reads as "--" whatever its text;
            // pinned items get a leading star.
            out.push_back(m_list.IsSeparatorItem(i) ? CString(L"--") : (m_list.IsItemPinned(i) ? L"*" + s : s));
        }
        return out;
    }
    void ClickItem(int i, BOOL bPin = FALSE)
    {
        CRect rect;
        m_list.GetItemRect(i, rect);
        // The row is not scrolled into view first, so it must already be visible.
        const CPoint pt = bPin ? m_list.GetPinRect(rect).CenterPoint() : CPoint(rect.left + 60, rect.CenterPoint().y);
        Click(m_list.GetSafeHwnd(), pt.x, pt.y);
    }

    CRecentFrame m_frame;
    CFakeBackstageView m_view;
    CRecordingRecentList m_list;
};

} // namespace

TEST_F(RecentFilesListBoxTest, PinnedFirstListedOnceWithoutStraySeparators)
{
    struct Case {
        std::vector<CString> recent, pinned;
        std::vector<CString> expected;
    };
    // In the first case /mail/old/b.csv matches the pinned path apart from case, so it drops out
    // of the recent part and the pinned spelling is the one shown.
    const Case cases[] = {
        {{L"/mail/a.csv", L"/mail/old/b.csv"},
         {L"/MAIL/old/B.csv"},
         {L"*B.csv|/MAIL/old/", L"--", L"a.csv|/mail/"}}, // same path, other case: listed once, pinned
        {{L"/mail/a.csv"}, {}, {L"a.csv|/mail/"}},             // no pins: no separator on top
        {{}, {L"/mail/a.csv"}, {L"*a.csv|/mail/"}},            // only pins: no separator at the bottom
        {{}, {}, {}},
        {{L"C:\\docs\\x.txt", L""}, {}, {L"x.txt|C:\\docs\\"}}, // an empty path is no item
    };
    for (const Case& c : cases) {
        // The cases share one list, so each fill must also discard the rows before it: the fourth
        // case expects nothing right after a case with one row.
        m_list.FillList(c.recent, c.pinned, nullptr);
        EXPECT_EQ(Items(), c.expected);
    }
}

TEST_F(RecentFilesListBoxTest, ItemsCarryCommandPathIconAndSelection)
{
    // The rows are p.csv at 0, the separator at 1, a.csv at 2 and b.csv at 3. The path to select
    // is matched without regard to case, which picks row 3.
    m_list.FillList({L"/mail/a.csv", L"/mail/b.csv"}, {L"/keep/p.csv"}, L"/MAIL/B.CSV");
    ASSERT_EQ(m_list.GetCount(), 4);
    // A pinned entry has 0 as its item data, meaning no command, and is opened by its path.
    EXPECT_EQ(m_list.GetItemData(0), 0u);
    // The command counts from the position in the recent vector, not from the row: row 2 is recent
    // file 0 and row 3 is recent file 1.
    EXPECT_EQ(m_list.GetItemData(2), static_cast<DWORD_PTR>(ID_FILE_MRU_FILE1));
    EXPECT_EQ(m_list.GetItemData(3), static_cast<DWORD_PTR>(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(m_list.GetCurSel(), 3);
    EXPECT_EQ(m_list.GetItemPath(0), CString(L"/keep/p.csv"));
    EXPECT_EQ(m_list.GetItemPath(3), CString(L"/mail/b.csv"));
    EXPECT_EQ(m_list.GetItemDescription(3), CString(L"/mail/b.csv"));
    EXPECT_EQ(m_list.GetItemPath(1), CString()) << "the separator has no path";
    EXPECT_EQ(m_list.GetItemPath(9), CString());
    EXPECT_EQ(m_list.GetItemIcon(1), nullptr);
    EXPECT_EQ(m_list.GetItemIcon(3), nullptr) << "a missing file has no icon";
    // A row must hold a 32-pixel icon scaled for the display plus 4 pixels, which makes at least
    // 36 at 96 DPI.
    EXPECT_GE(m_list.GetItemHeight(0), CVizoGlobalUtils::ScaleByDPI(32) + 4);
}

TEST_F(RecentFilesListBoxTest, FoldersModeListsEachFolderOnce)
{
    // Set before the fill, because FillList decides whether a row stands for a file or a folder.
    m_list.SetFoldersMode(TRUE);
    m_list.FillList({L"/mail/in/a.csv", L"/mail/in/b.csv", L"/mail/out/c.csv"}, {}, nullptr);
    // a.csv and b.csv share /mail/in/, so three files give two rows.
    EXPECT_EQ(Items(), (std::vector<CString>{L"in|/mail/in/", L"out|/mail/out/"}));
    EXPECT_EQ(m_list.GetItemPath(1), CString(L"/mail/out/"));
    // The path keeps its trailing slash while the description drops it.
    EXPECT_EQ(m_list.GetItemDescription(1), CString(L"/mail/out"));

    ClickItem(0);
    EXPECT_EQ(m_list.openedFolders, std::vector<CString>{L"/mail/in/"});

    // A folder that exists shows the shell's icon.
    m_list.FillList({L"/tmp/x.csv"}, {}, nullptr);
    // Only the folder has to exist for this, not x.csv.
    EXPECT_NE(m_list.GetItemIcon(0), nullptr);
}

TEST_F(RecentFilesListBoxTest, ClickOpensAndClosesTheBackstageView)
{
    m_list.FillList({L"/mail/a.csv", L"/mail/b.csv"}, {L"/keep/p.csv"}, nullptr);
    // Row 3 is b.csv, the second recent file, hence the command ID_FILE_MRU_FILE1 + 1.
    ClickItem(3);
    EXPECT_EQ(m_frame.commands, std::vector<WPARAM>{ID_FILE_MRU_FILE1 + 1});
    EXPECT_EQ(m_view.closes, 1);

    ClickItem(0);
    EXPECT_EQ(m_list.openedFiles, std::vector<CString>{L"/keep/p.csv"});
    EXPECT_EQ(m_frame.commands.size(), 1u) << "a pinned entry opens by path, not by command";
    EXPECT_EQ(m_view.closes, 2);

    // Enter opens the current entry.
    m_list.SetCurSel(2);
    // Row 2 is a.csv, the first recent file. The focus is needed because Key names no window.
    m_list.SetFocus();
    Key(VK_RETURN);
    ASSERT_EQ(m_frame.commands.size(), 2u);
    EXPECT_EQ(m_frame.commands.back(), static_cast<WPARAM>(ID_FILE_MRU_FILE1));
}

TEST_F(RecentFilesListBoxTest, PinClickUpdatesTheWorkspaceOrOnlyTheMark)
{
    m_list.EnablePins(TRUE);
    m_list.FillList({L"/mail/a.csv", L"/mail/b.csv"}, {}, nullptr);
    ClickItem(1, TRUE);
    EXPECT_TRUE(m_list.IsItemPinned(1)) << "without a workspace only the mark flips";
    EXPECT_EQ(m_list.GetCount(), 2);
    EXPECT_TRUE(m_frame.commands.empty()) << "a pin click opens nothing";

    // The list is not told about this object and has to find it by itself. As a local it is gone
    // before TearDown destroys the windows.
    CVizoWorkspace workspace;
    // Refilling clears the mark the first click left, so the next click pins rather than unpins.
    m_list.FillList({L"/mail/a.csv", L"/mail/b.csv"}, {}, nullptr);
    ClickItem(1, TRUE);
    EXPECT_TRUE(workspace.IsPinned(TRUE, L"/mail/b.csv"));
    // The list refilled from the workspace with that entry selected.
    ASSERT_GE(m_list.GetCount(), 1);
    // b.csv was clicked at row 1 and is now at row 0, since pinned entries come first.
    EXPECT_TRUE(m_list.IsItemPinned(0));
    EXPECT_EQ(m_list.GetItemPath(0), CString(L"/mail/b.csv"));
    EXPECT_EQ(m_list.GetCurSel(), 0);
    // The second click on the same entry takes the pin off again.
    ClickItem(0, TRUE);
    EXPECT_FALSE(workspace.IsPinned(TRUE, L"/mail/b.csv"));
    EXPECT_TRUE(m_frame.commands.empty());
}
