// The tasks pane docked in a real frame (headless back end): saved settings
// and damaged ones, a failed save, removal while hovered, selected and
// animating, command updates, clicks, the wheel, keys and the navigation's
// caption buttons and tips.
#include "../frames/FrameTestFixture.h"
#include "FakeGestures.h"

#include "VizoCaptionButton.h"
#include "VizoContextMenuManager.h"
#include "VizoGlobalData.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoTasksPane.h"
#include "VizoTaskPaneMiniFrameWnd.h"
#include "VizoTaskPaneTabWnd.h"
#include "VizoTasksPaneScrollButton.h"
#include "VizoTasksPaneToolBar.h"
#include "VizoToolBox.h"
#include "VizoToolbarServices.h"
#include "VizoToolBoxPage.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"

#include "Archive.h"
#include "BackBuffer.h"
#include "CmdUI.h"
#include "MemFile.h"
#include "RecentFileList.h"
#include "Resources.h"
#include "ToolTipCtrl.h"

#include <algorithm>
#include <vector>

namespace {

// Base id for the panes. Tests with several panes add small offsets to it (+1, +2, +5, +10), so
// panes that share the frame or the store never share an id. The toolboxes start at their own base
// further down.
constexpr UINT kPaneId = 3100;

// A store whose binary writes fail: "Settings" is never written.
class CTasksFailingRegistry : public CVizoRegistry {
    // The registry is chosen by runtime class through CVizoRegistrySP::SetRuntimeClass, so this
    // class has to carry the dynamic-creation macros. Without them RUNTIME_CLASS could not name
    // it.
    DECLARE_DYNCREATE(CTasksFailingRegistry)
public:
    // Just the overload taking a byte buffer is replaced. It stores nothing and reports FALSE, so
    // a save can still open its key and fails only when it writes the serialized block.
    BOOL Write(LPCTSTR, const BYTE*, UINT) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CTasksFailingRegistry, CVizoRegistry)

// A workspace whose stored data version is (major << 16).
class CTasksWorkspace : public CVizoWorkspace {
public:
    // Sets the base's saved-version members directly, so a test can pretend that state of this
    // version exists without loading a workspace first.
    void SetVersion(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// A frame that answers command updates with a text and records commands.
class CTasksFrame : public CTestFrame {
public:
    // While this is empty the frame leaves command updates to its base. Once set, it becomes the
    // text of command 500, the id Fill gives to the first task.
    CString m_strUpdateText;
    // WPARAM and LPARAM of the commands that came from a control, in order of arrival. The toolbox
    // tests check both the number of entries and their contents.
    std::vector<std::pair<WPARAM, LPARAM>> m_toolCommands;
    // A nonzero lParam marks a command sent by a control window. Those are recorded here, and each
    // command, recorded or not, still goes on to the base frame, so normal routing is unchanged.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0)
            m_toolCommands.emplace_back(wParam, lParam);
        return CTestFrame::OnCommand(wParam, lParam);
    }
    // For CN_UPDATE_COMMAND_UI the extra pointer is a CCmdUI, which makes the cast valid only
    // behind the nCode test. Returning TRUE ends the routing for id 500; another id, such as 501,
    // falls through to the base and keeps its text.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && nID == 500 && !m_strUpdateText.IsEmpty()) {
            static_cast<CCmdUI*>(pExtra)->SetText(m_strUpdateText);
            return TRUE;
        }
        return CTestFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Fixture that owns the panes and builds the frame lazily, on the first MakePane call. Tests work
// with raw pointers into m_panes, which stay good until TearDown unless the test itself removes
// the item they point to.
class TasksPaneTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The workspace made by the base fixture is destroyed before its replacement is
        // constructed, so two of them never exist at the same time.
        m_workspace.reset();
        auto ws = std::make_unique<CTasksWorkspace>();
        ws->SetVersion(9, 0);
        m_workspace = std::move(ws);
        // The previous hook is kept so that TearDown can put it back. The hook is process-wide,
        // and a leftover one would change how later tests load strings.
        m_pfnOldLoadString = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    }
    void TearDown() override
    {
        // Puts the default store back first, so a test that ended early with its own registry
        // class set cannot pass it on. The panes go next, before the base teardown, and the string
        // hook is restored last because windows may still load strings while they are torn down.
        CVizoRegistrySP::SetRuntimeClass(nullptr);
        m_panes.clear();
        FrameTest::TearDown();
        AfxSetLoadStringHook(m_pfnOldLoadString);
    }

    // Creates a pane, docks it and lays out the frame, returning nullptr when the frame or the
    // pane cannot be created. The first call also builds the frame, the view and docking support;
    // later calls add panes to the same frame. The pointer returned stays owned by m_panes, so
    // callers must not delete it.
    CVizoTasksPane* MakePane(LPCTSTR lpszCaption = L"Tasks", UINT nID = kPaneId, DWORD dwStyle = 0x56004140)
    {
        if (m_frame == nullptr) {
            auto* pFrame = new CTasksFrame; // deletes itself with its window
            if (!pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700)))
                return nullptr;
            m_frame = pFrame;
            // Published as the application's main window only after its creation succeeded, so a
            // failed Create leaves no pointer to it behind.
            m_app.m_pMainWnd = pFrame;
            auto* pView = new CTestView;
            // AFX_IDW_PANE_FIRST marks the child that the frame's layout fits into the space left
            // by the docked bars. The initial 10 by 10 size is therefore only a placeholder.
            pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
            pFrame->SetActiveView(pView, FALSE);
            pFrame->EnableDocking(0xF000);
        }
        // Held by a unique_ptr until the pane is complete, so the early return after a failed
        // creation frees it.
        auto pane = std::make_unique<CVizoTasksPane>();
        if (!pane->CreateInRect(lpszCaption, m_frame, CRect(0, 0, 300, 400), TRUE, nID, dwStyle, 0x20, 15))
            return nullptr;
        pane->EnableDocking(0xF000);
        // Docking, layout and message pumping run in this order so that the pane has its docked
        // size on return. The tests turn item rectangles into screen points and would miss their
        // targets with the size passed at creation.
        m_frame->DockControlBar(pane.get());
        m_frame->RecalcLayout();
        Pump();
        m_panes.push_back(std::move(pane));
        return m_panes.back().get();
    }
    // The cast relies on MakePane being the place that fills m_frame, always with a CTasksFrame.
    // Call it only after a pane has been made, since the tests dereference the result directly.
    CTasksFrame* Frame() { return static_cast<CTasksFrame*>(m_frame); }
    // A pane's client point on the screen.
    static CPoint Screen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }

    // The pointers held here keep each pane at a fixed address while the vector grows. A test that
    // makes three panes can go on using the first one.
    std::vector<std::unique_ptr<CVizoTasksPane>> m_panes;
    AfxLoadStringHook m_pfnOldLoadString = nullptr;
};

// Two groups of three links each on the first page.
void Fill(CVizoTasksPane* pPane, int nTasks = 3)
{
    // Task ids are 500 + group * 10 + index, so Task 1.2 gets 512. With more than ten tasks the
    // ids of the two groups overlap: Task 0.10 and Task 1.0 both get 510. That does no harm in the
    // scrolling tests, but a test that checks commands should keep nTasks at ten or below.
    for (int g = 0; g < 2; ++g) {
        CString name;
        name.Format(L"Group %d", g);
        const int n = pPane->AddGroup(name);
        for (int t = 0; t < nTasks; ++t) {
            CString task;
            task.Format(L"Task %d.%d", g, t);
            pPane->AddTask(n, task, -1, 500 + static_cast<UINT>(g * 10 + t));
        }
    }
    // Gives the groups and tasks their rectangles and sets the scroll range. Tests read m_rect and
    // GetScroll straight after Fill.
    pPane->RecalcPaneLayout();
}

} // namespace

// A round trip through the store with three panes: one saves, one with the same number of pages
// takes everything over, and one with a single page takes only what fits it.
TEST_F(TasksPaneTest, SavedSettingsRestoreMetricsPageNamesAndCaption)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->AddPage(L"Second");
    pPane->AddPage(L"Third");
    // Each metric gets its own value, so two metrics stored or read in the wrong order would show
    // up as a mismatch.
    for (int i = 0; i < kTasksMetricCount; ++i)
        pPane->SetMetric(i, 20 + i);
    pPane->ActivatePage(2);
    pPane->SetCaption(L"Saved caption");
    // The section is found by the name and the index 1. The panes below have other control ids and
    // still load it with the same pair.
    ASSERT_TRUE(pPane->SaveState(L"Tasks", 1));

    CVizoTasksPane* pOther = MakePane(L"Other", kPaneId + 1);
    ASSERT_NE(pOther, nullptr);
    pOther->AddPage(L"b");
    pOther->AddPage(L"c");
    ASSERT_TRUE(pOther->LoadState(L"Tasks", 1));
    // Metrics 6 and 7 are expected to stay at -1 although the first pane had 26 and 27 in them.
    // The others return as saved, for example 20 for metric 0 and 25 for metric 5.
    for (int i = 0; i < kTasksMetricCount; ++i)
        EXPECT_EQ(pOther->m_anMetrics[i], i == 6 || i == 7 ? -1 : 20 + i) << "metric " << i;
    EXPECT_EQ(pOther->GetCurrentPage(), 2);
    // Page 0 was named after the first pane's creation caption, and SetCaption did not rename it.
    // So the name that comes back is "Tasks", while the caption itself comes back as "Saved
    // caption".
    EXPECT_STREQ(pOther->GetPageName(0).GetString(), L"Tasks");
    EXPECT_STREQ(pOther->GetPageName(1).GetString(), L"Second");
    EXPECT_STREQ(pOther->GetCaption().GetString(), L"Saved caption");
    EXPECT_EQ(pOther->CheckInvariants(), "");

    // Names are applied only when their number equals the page count.
    CVizoTasksPane* pThird = MakePane(L"Third pane", kPaneId + 2);
    // Loading succeeds although the three saved names do not fit the single page. TRUE therefore
    // means that the section was read, not that each value in it was applied.
    ASSERT_TRUE(pThird->LoadState(L"Tasks", 1));
    EXPECT_STREQ(pThird->GetPageName(0).GetString(), L"Third pane");
    EXPECT_EQ(pThird->GetCurrentPage(), 0) << "page 2 is not there";
    EXPECT_FALSE(pThird->LoadState(L"Nothing", 7)) << "no saved section";
}

// Bytes that follow the pane's base part, each damaged in its own way: the
// pane keeps a sane state and applies only what it could read whole.
TEST_F(TasksPaneTest, DamagedSettingsApplyNothingHarmful)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->AddPage(L"Second");
    // The test writes the bytes into the store itself, so this key must be the one that
    // LoadState(L"Bad", 1) looks up. The -1 stands in the place of an explicit id, which that call
    // also leaves out.
    const CString strKey = pPane->GetStateKey(L"Bad", 1, static_cast<UINT>(-1));
    // A bad metric costs only itself: -5 leaves metric 0 at -1 while page 1 is still applied. A
    // bad page, 9 or -3, leaves page 0 while metric 0 becomes 1. A name count that the data cannot
    // satisfy discards the whole block, so metric 0 stays at -1 instead of 7 and the page stays 0.
    // Values must be applied only after the reading has finished.
    struct Case {
        const char* what;
        std::vector<int> metrics; // nine values
        int page;
        int nameCount;   // written count
        int namesReally; // names actually written
        int expectPage;
        int expectMetric0;
    } cases[] = {
        {"sane", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 2, 2, 1, 1},
        {"metrics out of range", {-5, 1001, 3, 4, 5, 6, 7, 8, 9}, 1, 2, 2, 1, -1},
        {"page outside", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 2, 2, 0, 1},
        {"negative page", {1, 2, 3, 4, 5, 6, 7, 8, 9}, -3, 2, 2, 0, 1},
        {"names beyond the bytes", {7, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 60000, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Page and metrics go back to their defaults before each case. Otherwise the values
        // applied by the case before could satisfy the expectations of this one.
        pPane->ActivatePage(0);
        for (int i = 0; i < kTasksMetricCount; ++i)
            pPane->SetMetric(i, -1);
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            // The qualified call writes only the base class's part. What follows is written by
            // hand in the order the pane reads it: metrics, page, name count, names and caption. A
            // change in the pane's Serialize has to be repeated here.
            pPane->CVizoDockingControlBar::Serialize(ar);
            for (int v : c.metrics)
                ar << v;
            ar << c.page;
            // WriteCount uses the archive's compact count format. 60000 is below 0xFFFF and so
            // still takes a single 16-bit word, which makes the header well formed and only the
            // promised names absent.
            ar.WriteCount(static_cast<DWORD_PTR>(c.nameCount));
            for (int i = 0; i < c.namesReally; ++i)
                ar << CString(L"N");
            // A caption of 3000 characters tests the length limit. Whatever the case does with it,
            // the pane's caption must end up no longer than kMaxStoredText.
            ar << CString(std::wstring(3000, L'x').c_str());
            // Closing flushes the archive's 4096-byte buffer into the memory file. Before that the
            // file's length would not cover all that was written.
            ar.Close();
        }
        // The length has to be read before Detach, which empties the CMemFile and hands its buffer
        // to the caller. From then on the test owns the bytes and releases them with free.
        const UINT n = static_cast<UINT>(file.GetLength());
        BYTE* p = file.Detach();
        {
            // The registry object lives in a block of its own, so it is gone before LoadState
            // opens the store for itself.
            CVizoRegistrySP sp;
            CVizoRegistry& reg = sp.Create(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(strKey));
            ASSERT_TRUE(reg.Write(L"Settings", p, n));
        }
        free(p);
        // The return value is left unchecked on purpose: the cases differ in how far the reading
        // gets, and what counts is the state of the pane afterwards.
        pPane->LoadState(L"Bad", 1);
        EXPECT_EQ(pPane->GetCurrentPage(), c.expectPage);
        EXPECT_EQ(pPane->m_anMetrics[0], c.expectMetric0);
        EXPECT_LE(pPane->GetCaption().GetLength(), CVizoTasksPane::kMaxStoredText);
        EXPECT_EQ(pPane->CheckInvariants(), "");
    }
    // Truncated anywhere: no crash, nothing out of range.
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        // This time the pane writes its complete block itself, so the cuts below fall into
        // well-formed data, in the base part as well as in the pane's own fields.
        pPane->Serialize(ar);
        ar.Close();
    }
    const UINT nFull = static_cast<UINT>(file.GetLength());
    BYTE* pFull = file.Detach();
    // Tries every third length, beginning with an empty value and staying below the full one. The
    // step of 3 shifts the cut against 2- and 4-byte fields, so it lands between fields as well as
    // inside them.
    for (UINT nCut = 0; nCut < nFull; nCut += 3) {
        {
            CVizoRegistrySP sp;
            CVizoRegistry& reg = sp.Create(FALSE, FALSE);
            reg.CreateKey(strKey);
            reg.Write(L"Settings", pFull, nCut);
        }
        pPane->LoadState(L"Bad", 1);
        ASSERT_EQ(pPane->CheckInvariants(), "") << nCut;
    }
    free(pFull);
}

TEST_F(TasksPaneTest, ASaveWhoseSettingsAreNotWrittenFails)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    // From here on SaveState gets the failing store. The same call is repeated after the reset and
    // succeeds, which shows that the failure came from the write and not from the pane.
    CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CTasksFailingRegistry));
    EXPECT_FALSE(pPane->SaveState(L"Tasks", 1));
    CVizoRegistrySP::SetRuntimeClass(nullptr);
    EXPECT_TRUE(pPane->SaveState(L"Tasks", 1));
}

TEST_F(TasksPaneTest, RemovalLetsGoOfEveryPointerAndStopsTheAnimation)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    Fill(pPane);
    // Both pointers dangle once their item is removed. After that the test compares only what the
    // pane reports and never reads through them.
    CVizoTasksPaneGroup* g0 = pPane->GetGroup(0);
    CVizoTasksPaneTask* t01 = pPane->GetTask(0, 1);
    // Hover a task, press and select another, then remove them.
    PlatformTestMouseMove(Screen(pPane, t01->m_rect.CenterPoint()).x, Screen(pPane, t01->m_rect.CenterPoint()).y);
    Pump();
    // Without this the later check for a null hover task would prove nothing, because the pane
    // might never have pointed at the task.
    ASSERT_EQ(pPane->GetHoverTask(), t01);
    // SetSelection takes a task and a group, of which one is null. Here the second caption becomes
    // the selection, so removing its group has a pointer to clear.
    pPane->SetSelection(nullptr, pPane->GetGroup(1));
    ASSERT_EQ(pPane->GetSelectedGroup(), pPane->GetGroup(1));
    EXPECT_TRUE(pPane->RemoveTask(0, 1));
    EXPECT_EQ(pPane->GetHoverTask(), nullptr);
    // Group 1 goes and group 0 keeps its index, so the animated removal below can still address g0
    // as group 0.
    EXPECT_TRUE(pPane->RemoveGroup(1));
    EXPECT_EQ(pPane->GetSelectedGroup(), nullptr);
    EXPECT_EQ(pPane->CheckInvariants(), "");

    // Removed in the middle of its collapse: no frame reads it afterwards.
    pPane->EnableAnimation(TRUE);
    // With animation on, the toggle starts a timed collapse that keeps working on g0. The
    // assertion after it makes sure the removal really happens while that collapse is under way.
    pPane->ToggleGroup(g0, FALSE);
    ASSERT_TRUE(pPane->IsAnimating());
    EXPECT_TRUE(pPane->RemoveGroup(0));
    EXPECT_FALSE(pPane->IsAnimating());
    EXPECT_FALSE(pPane->m_bRunning) << "the animation stopped first";
    EXPECT_EQ(pPane->CheckInvariants(), "");
    // Twenty steps of 50 ms make one second on the test clock, twice the longest collapse of half
    // a second. A timer left over from the animation would fire in this time and touch the deleted
    // group.
    for (int i = 0; i < 20; ++i) {
        PlatformAdvanceClock(50);
        Pump();
    }
    EXPECT_EQ(pPane->CheckInvariants(), "");
}

TEST_F(TasksPaneTest, CollapseAnimationLastsByRowsUpToHalfASecond)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    // Spacing and extra height are set to zero and the image to 20 pixels, so that a row is
    // exactly 20 pixels high. The expected durations depend on this, and the assertion on
    // m_nRowHeight guards it.
    pPane->SetMetric(kTasksRowSpace, 0);
    pPane->SetMetric(kTasksTaskExtra, 0);
    pPane->SetTaskImageSize(CSize(20, 20));
    for (int rows : {5, 10, 14}) {
        const int g = pPane->AddGroup(L"G");
        for (int i = 0; i < rows; ++i)
            pPane->AddTask(g, L"t", -1, 600);
    }
    pPane->RecalcPaneLayout();
    ASSERT_EQ(pPane->GetScroll().m_nRowHeight, 20);
    // The time grows by 0.05 s a row and is capped at half a second: 5 rows give 0.25 and 10 give
    // 0.5, while 14 would give 0.7 and are held at 0.5.
    const double expected[] = {0.25, 0.5, 0.5};
    for (int g = 0; g < 3; ++g) {
        pPane->ToggleGroup(pPane->GetGroup(g), FALSE);
        ASSERT_TRUE(pPane->IsAnimating());
        EXPECT_DOUBLE_EQ(pPane->m_dblDuration, expected[g]) << g;
        // The collapsed flag changes when the toggle starts, not when the animation ends. Code
        // that needs the final look has to ask IsAnimating as well.
        EXPECT_TRUE(pPane->GetGroup(g)->m_bIsCollapsed);
        // Runs each collapse to its end before the next group is toggled. The limit of 40 steps of
        // 80 ms, 3.2 s in all, keeps a stuck animation from hanging the test.
        for (int i = 0; i < 40 && pPane->IsAnimating(); ++i) {
            PlatformAdvanceClock(80);
            Pump();
        }
        EXPECT_FALSE(pPane->IsAnimating());
        EXPECT_EQ(pPane->CheckInvariants(), "");
    }
}

TEST_F(TasksPaneTest, CommandUpdateTextDropsTheShortcutAndRenames)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    Fill(pPane);
    Frame()->m_strUpdateText = L"Label\tCtrl+L";
    // FALSE means that commands without a handler are not disabled, so only the text matters here.
    // The frame answers for id 500 alone. The pane cuts the text at the tab, which turns
    // "Label\tCtrl+L" into "Label".
    pPane->UpdateCommandUI(Frame(), FALSE);
    EXPECT_STREQ(pPane->GetTask(0, 0)->m_strName.GetString(), L"Label");
    EXPECT_STREQ(pPane->GetTask(0, 1)->m_strName.GetString(), L"Task 0.1") << "another command";
}

TEST_F(TasksPaneTest, ClicksPostCommandsAndCaptionsToggleOnlyWhenReleasedOnThem)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    // Without animation a toggle takes effect at once, so the caption and task rectangles do not
    // shift while the test is clicking on them.
    pPane->EnableAnimation(FALSE);
    Fill(pPane);
    const CPoint ptTask = Screen(pPane, pPane->GetTask(1, 2)->m_rect.CenterPoint());
    // The pointer is moved first, so that the task is already under the mouse when the button goes
    // down, as it is with a real mouse.
    PlatformTestMouseMove(ptTask.x, ptTask.y);
    PlatformTestClick(ptTask.x, ptTask.y);
    Pump();
    ASSERT_FALSE(Frame()->m_commands.empty());
    // Task 1.2 has the id 500 + 10 + 2. Only the last command is compared, since others may have
    // reached the frame before it.
    EXPECT_EQ(Frame()->m_commands.back(), 512u);

    // Pressed on one task, released on another: nothing.
    Frame()->m_commands.clear();
    const CPoint ptOther = Screen(pPane, pPane->GetTask(1, 0)->m_rect.CenterPoint());
    // The test clock stands still unless it is advanced. Without this second the next press would
    // fall into the double-click time of the click before.
    PlatformAdvanceClock(1000); // no double click
    PlatformTestMouseButton(BackendButton::Left, true, ptTask.x, ptTask.y);
    PlatformTestMouseMove(ptOther.x, ptOther.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptOther.x, ptOther.y);
    Pump();
    EXPECT_TRUE(Frame()->m_commands.empty());

    CVizoTasksPaneGroup* g = pPane->GetGroup(0);
    const CPoint ptCaption = Screen(pPane, g->m_rect.CenterPoint());
    PlatformTestMouseMove(ptCaption.x, ptCaption.y);
    PlatformAdvanceClock(1000); // no double click
    PlatformTestMouseButton(BackendButton::Left, true, ptCaption.x, ptCaption.y);
    // Moving 200 pixels down leaves the caption before the button is released. The toggle depends
    // on where the release happens, so the group has to stay open.
    PlatformTestMouseMove(ptCaption.x, ptCaption.y + 200);
    PlatformTestMouseButton(BackendButton::Left, false, ptCaption.x, ptCaption.y + 200);
    Pump();
    EXPECT_FALSE(g->m_bIsCollapsed) << "moved off before the release";
    PlatformTestMouseMove(ptCaption.x, ptCaption.y);
    Pump();
    EXPECT_EQ(pPane->GetHoverGroup(), g);
    PlatformAdvanceClock(1000); // no double click
    PlatformTestMouseButton(BackendButton::Left, true, ptCaption.x, ptCaption.y);
    Pump();
    // The press alone only remembers the caption, which stays the hover item too. The group
    // collapses on the release, and this intermediate state shows that it does not happen earlier.
    EXPECT_EQ(pPane->GetPressedGroup(), g);
    EXPECT_EQ(pPane->GetHoverGroup(), g);
    PlatformTestMouseButton(BackendButton::Left, false, ptCaption.x, ptCaption.y);
    Pump();
    EXPECT_TRUE(g->m_bIsCollapsed);
    EXPECT_EQ(pPane->CheckInvariants(), "");
}

// The focus events assistive tools follow: the item under the mouse
// (child 0x10000) as the pointer reaches a task and a caption and when a
// task is pressed; the selection (0x20000) when a key moves it, after which
// only a new hover item speaks again.
std::vector<std::pair<DWORD, LONG>>& TasksWinEvents()
{
    // The notification callback is a plain function without a context argument, so it shares its
    // results with the test through this static list. It keeps its contents between uses, and a
    // test must clear it before it counts.
    static std::vector<std::pair<DWORD, LONG>> events;
    return events;
}
// Has the signature of the NotifyWinEvent function it replaces in the global data. Events about
// objects other than the client area are dropped, because the expectations compare exact lists.
void TasksRecordWinEvent(DWORD dwEvent, HWND, LONG idObject, LONG idChild)
{
    if (idObject == OBJID_CLIENT)
        TasksWinEvents().emplace_back(dwEvent, idChild);
}

TEST_F(TasksPaneTest, HoverPressAndKeysRaiseFocusEventsForTheItemAndTheSelection)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->EnableAnimation(FALSE);
    Fill(pPane);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Both the switch and the function pointer are global, so their old values are kept and
    // written back at the end of the test.
    const BOOL bWasOn = gd.m_bEnableAccessibility;
    auto* const pfnWas = gd.m_pfnNotifyWinEvent;
    gd.m_bEnableAccessibility = TRUE;
    gd.m_pfnNotifyWinEvent = TasksRecordWinEvent;
    TasksWinEvents().clear();
    using Events = std::vector<std::pair<DWORD, LONG>>;

    const CPoint ptTask = Screen(pPane, pPane->GetTask(0, 1)->m_rect.CenterPoint());
    PlatformTestMouseMove(ptTask.x, ptTask.y);
    Pump();
    EXPECT_EQ(TasksWinEvents(), (Events{{EVENT_OBJECT_FOCUS, 0x10000}})) << "hover on a task";
    // One pixel to the right is still the same task. An event is due when the hover item changes,
    // not on each mouse move.
    PlatformTestMouseMove(ptTask.x + 1, ptTask.y);
    Pump();
    EXPECT_EQ(TasksWinEvents().size(), 1u) << "the same task again: nothing";
    const CPoint ptCaption = Screen(pPane, pPane->GetGroup(1)->m_rect.CenterPoint());
    PlatformTestMouseMove(ptCaption.x, ptCaption.y);
    Pump();
    EXPECT_EQ(TasksWinEvents().size(), 2u) << "hover on a caption";

    // A press on a task: the item event, and the task becomes the selection.
    TasksWinEvents().clear();
    PlatformTestMouseMove(ptTask.x, ptTask.y);
    PlatformAdvanceClock(1000);
    PlatformTestMouseButton(BackendButton::Left, true, ptTask.x, ptTask.y);
    Pump();
    ASSERT_FALSE(TasksWinEvents().empty());
    // The selection event has to be the last one, since the press selects the task after it has
    // reported the item. The item event is looked up anywhere in the list, which also holds the
    // move back onto the task.
    EXPECT_EQ(TasksWinEvents().back(), (std::pair<DWORD, LONG>{EVENT_OBJECT_FOCUS, 0x20000})) << "the selection";
    EXPECT_NE(std::find(TasksWinEvents().begin(), TasksWinEvents().end(),
                        std::pair<DWORD, LONG>{EVENT_OBJECT_FOCUS, 0x10000}),
              TasksWinEvents().end());
    PlatformTestMouseButton(BackendButton::Left, false, ptTask.x, ptTask.y);
    Pump();

    // Down moves the selection: the selection event.
    TasksWinEvents().clear();
    PlatformTestKey(VK_DOWN, true);
    PlatformTestKey(VK_DOWN, false);
    Pump();
    // Exactly one event: the key moves the selection on from the task pressed above, while the
    // mouse stays where it is and so reports nothing.
    EXPECT_EQ(TasksWinEvents(), (Events{{EVENT_OBJECT_FOCUS, 0x20000}}));

    // Off with the global switch.
    gd.m_bEnableAccessibility = FALSE;
    TasksWinEvents().clear();
    // Moving from the task to the caption changes the hover item and raised an event above. With
    // the switch off the list stays empty, although the callback is still installed.
    PlatformTestMouseMove(ptCaption.x, ptCaption.y);
    Pump();
    EXPECT_TRUE(TasksWinEvents().empty());
    gd.m_bEnableAccessibility = bWasOn;
    gd.m_pfnNotifyWinEvent = pfnWas;
}

TEST_F(TasksPaneTest, WheelScrollsOneLinePerStarted120)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    Fill(pPane, 30);
    // The steps below need rows to scroll through. If everything fitted, each position would be 0,
    // so the layout is printed for that case.
    ASSERT_GT(pPane->GetScroll().m_nLastRow, 0) << pPane->DumpLayout() << pPane->GetTasksArea().Width();
    const CPoint pt = Screen(pPane, CPoint(100, 100));
    // Each started 120 counts as a whole line: -120 goes to 1, -240 adds two and gives 3, and -60
    // still adds one and gives 4. Then 120 goes back to 3, and 1200 would go ten lines up but
    // stops at 0.
    struct {
        int delta, pos;
    } steps[] = {{-120, 1}, {-240, 3}, {-60, 4}, {120, 3}, {1200, 0}};
    for (const auto& s : steps) {
        PlatformTestWheel(pt.x, pt.y, s.delta);
        Pump();
        EXPECT_EQ(pPane->GetScroll().m_nScrollPos, s.pos) << s.delta;
    }
    EXPECT_TRUE(pPane->GetScrollUpArea().IsRectEmpty()) << "at the top, no up area";
    EXPECT_FALSE(pPane->GetScrollDownArea().IsRectEmpty());
}

TEST_F(TasksPaneTest, ArrowKeysCollapseAndExpandTheSelectedCaptionAtOnce)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    Fill(pPane);
    CVizoTasksPaneGroup* g = pPane->GetGroup(1);
    pPane->SetSelection(nullptr, g);
    // ProcessNavigationKey returns TRUE when the key had something to do. Left on a group that is
    // already collapsed, or while collapsing is turned off, returns FALSE and changes nothing.
    EXPECT_TRUE(pPane->ProcessNavigationKey(VK_LEFT));
    EXPECT_TRUE(g->m_bIsCollapsed);
    EXPECT_FALSE(pPane->IsAnimating()) << "no animation";
    EXPECT_FALSE(pPane->ProcessNavigationKey(VK_LEFT)) << "already collapsed";
    EXPECT_TRUE(pPane->ProcessNavigationKey(VK_RIGHT));
    EXPECT_FALSE(g->m_bIsCollapsed);
    pPane->EnableGroupCollapse(FALSE);
    EXPECT_FALSE(pPane->ProcessNavigationKey(VK_LEFT));
    // Down walks the tasks and the next caption; past the end it stays.
    pPane->EnableGroupCollapse(TRUE);
    // Task 1.2 is the last item of the page, so Down has nowhere to go: the key returns FALSE and
    // the selection stays instead of wrapping to the top.
    pPane->SetSelection(pPane->GetTask(1, 2), nullptr);
    EXPECT_FALSE(pPane->ProcessNavigationKey(VK_DOWN));
    EXPECT_EQ(pPane->GetSelectedTask(), pPane->GetTask(1, 2));
    EXPECT_TRUE(pPane->ProcessNavigationKey(VK_UP));
    EXPECT_EQ(pPane->GetSelectedTask(), pPane->GetTask(1, 1));
}

TEST_F(TasksPaneTest, NavigationButtonsShowWithASecondPageAndFollowTheHistory)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    // Finds a caption button by its hit code. The list may hold null entries, hence the check, and
    // the result is nullptr when no button has the code.
    auto button = [pPane](UINT nHit) -> CVizoCaptionButton* {
        for (CVizoCaptionButton* p : pPane->GetCaptionButtons())
            if (p != nullptr && p->GetHit() == nHit)
                return p;
        return nullptr;
    };
    // The test repaints the frame before it reads the buttons' flags. RDW_FRAME includes the
    // caption and RDW_UPDATENOW paints it before the call returns, so no pumping is needed.
    pPane->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(button(CVizoTasksPane::kHitBack), nullptr);
    EXPECT_TRUE(button(CVizoTasksPane::kHitBack)->m_bHidden) << "one page";
    EXPECT_TRUE(button(CVizoTasksPane::kHitPagesMenu)->m_bHidden);
    pPane->AddPage(L"Second");
    pPane->ActivatePage(1);
    pPane->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(button(CVizoTasksPane::kHitBack)->m_bHidden);
    // Activating page 1 puts a step behind the current place in the history and none ahead of it.
    // After the click on back the two buttons swap their states.
    EXPECT_TRUE(button(CVizoTasksPane::kHitBack)->m_bEnabled);
    EXPECT_FALSE(button(CVizoTasksPane::kHitForward)->m_bEnabled);
    pPane->OnCaptionButtonClick(CVizoTasksPane::kHitBack);
    EXPECT_EQ(pPane->GetCurrentPage(), 0);
    pPane->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(button(CVizoTasksPane::kHitBack)->m_bEnabled);
    EXPECT_TRUE(button(CVizoTasksPane::kHitForward)->m_bEnabled);
    CString strText;
    pPane->GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), L"Tasks") << "two pages: the pane's own caption";

    // Tool 6, the pages menu, has a different text in a floating frame than in a docked pane. That
    // is why it appears twice.
    struct {
        int tool;
        BOOL floating;
        const wchar_t* text;
    } tips[] = {{4, FALSE, L"Back"}, {5, FALSE, L"Forward"}, {6, FALSE, L"Other Task Panes"}, {6, TRUE, L"Other Tasks Pane"}};
    for (const auto& t : tips)
        EXPECT_STREQ(CVizoTasksPane::NavigationTip(t.tool, t.floating).GetString(), t.text);
    // The pane's caption tooltip answers for its tools 4 to 6.
    ASSERT_NE(pPane->GetToolTip(), nullptr);
    for (const auto& t : tips) {
        // The pane is docked here, so its tooltip can only give the docked text. The floating text
        // was checked through NavigationTip above.
        if (t.floating)
            continue;
        NMTTDISPINFOW info = {};
        // The request must look as if it came from the pane's own tooltip window, and idFrom
        // carries the tool number. The handler leaves a pointer in lpszText that is read after
        // SendMessage has returned, so the text must outlive the handler.
        info.hdr.hwndFrom = pPane->GetToolTip()->GetSafeHwnd();
        info.hdr.idFrom = static_cast<UINT_PTR>(t.tool);
        info.hdr.code = TTN_GETDISPINFOW;
        pPane->SendMessage(WM_NOTIFY, static_cast<WPARAM>(t.tool), reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(info.lpszText, t.text) << t.tool;
    }
}

// The pages menu opened by the caption's menu button goes through the
// toolkit's context-menu manager, so the look draws it; the keys pick a
// page there.
class CTasksMenus : public CVizoContextMenuManager {
public:
    int m_nTracked = 0;
    // Counts the call and then runs the real menu. The test learns that the button took this path
    // and can still operate the menu with keys.
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign) override
    {
        ++m_nTracked;
        return CVizoContextMenuManager::TrackPopupMenu(hMenu, x, y, pOwner, bRightAlign);
    }
};

TEST_F(TasksPaneTest, CaptionPagesButtonOpensTheToolkitsMenu)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->AddPage(L"Second");
    pPane->AddPage(L"Third");
    pPane->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CVizoCaptionButton* pButton = nullptr;
    for (CVizoCaptionButton* p : pPane->GetCaptionButtons())
        if (p != nullptr && p->GetHit() == CVizoTasksPane::kHitPagesMenu)
            pButton = p;
    ASSERT_NE(pButton, nullptr);
    ASSERT_FALSE(pButton->m_bHidden);
    CRect rectPane;
    pPane->GetWindowRect(&rectPane);
    // The button's rectangle is relative to the pane's window, caption included, and not to its
    // client area. So the window's top left corner is added instead of calling ClientToScreen.
    const CPoint pt = pButton->GetRect().CenterPoint() + rectPane.TopLeft();
    CTasksMenus menus;
    // The global manager is replaced by an object on the stack and has to be restored before that
    // object goes. The assertions that could leave the test early all stand before this point.
    IVizoContextMenuManager* pOld = g_pContextMenuManager;
    g_pContextMenuManager = &menus;
    // Queued first: the menu's loop takes the keys. Up from the top wraps
    // to the last page.
    PlatformAdvanceClock(1000);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    PlatformTestKey(VK_UP, true);
    PlatformTestKey(VK_UP, false);
    PlatformTestKey(VK_RETURN, true);
    PlatformTestKey(VK_RETURN, false);
    Pump();
    g_pContextMenuManager = pOld;
    // One tracked menu proves that the manager was used. Page 2 follows from the keys: Up on the
    // menu just opened goes to the last of three pages, and Enter picks it.
    EXPECT_EQ(menus.m_nTracked, 1);
    EXPECT_EQ(pPane->GetCurrentPage(), 2);
}

namespace {

// Base id of the toolboxes. It is checked in the WPARAM of their commands, so it has to differ
// from the ids of the panes in the same frame.
constexpr UINT kToolBoxId = 3200;

} // namespace

// Builds on the pane fixture because MakePane is what creates the frame. A tasks pane is therefore
// docked beside the toolbox in these tests.
class ToolBoxTest : public TasksPaneTest {
protected:
    // Builds a docked toolbox with three pages: "Common" with four tools, "Containers" with three,
    // and "Legacy" with two disabled ones. The tests refer to tools by their index in this order,
    // so new tools belong at the end. Returns nullptr on failure.
    CVizoToolBoxEx* MakeToolBox(BOOL bSearch = TRUE)
    {
        if (MakePane() == nullptr)
            return nullptr;
        m_box = std::make_unique<CVizoToolBoxEx>();
        // The search box and the message for an empty result are set before the window is created,
        // so creation already finds them.
        m_box->EnableSearchBox(bSearch);
        m_box->m_strNothingFound = L"Nothing found";
        if (!m_box->CreateInRect(L"Toolbox", m_frame, CRect(0, 0, 200, 400), TRUE, kToolBoxId, 0x56004140, 0x20, 15))
            return nullptr;
        m_box->EnableDocking(0xF000);
        m_frame->DockControlBar(m_box.get());
        m_frame->RecalcLayout();
        Pump();
        CVizoToolBoxPage* p0 = m_box->AddToolsPage(L"Common");
        for (LPCTSTR t : {L"Pointer", L"Button", L"Check Box", L"Radio Button"})
            p0->AddButton(100, 0, t);
        CVizoToolBoxPage* p1 = m_box->AddToolsPage(L"Containers");
        for (LPCTSTR t : {L"Group Box", L"Panel", L"BUTTON strip"})
            p1->AddButton(200, 0, t);
        CVizoToolBoxPage* p2 = m_box->AddToolsPage(L"Legacy");
        for (LPCTSTR t : {L"Old button", L"Old list"})
            p2->AddButton(300, 0, t, FALSE);
        // The pages were filled after the toolbox had been laid out. This places them and their
        // tools, whose rectangles the click tests use.
        m_box->AdjustBarLayout();
        Pump();
        return m_box.get();
    }
    void TearDown() override
    {
        // A test may have destroyed the window or failed to create it, hence both checks. The
        // toolbox goes before the base TearDown, while its frame still exists.
        if (m_box && ::IsWindow(m_box->GetSafeHwnd()))
            m_box->DestroyWindow();
        m_box.reset();
        TasksPaneTest::TearDown();
    }
    std::unique_ptr<CVizoToolBoxEx> m_box;
};

TEST_F(ToolBoxTest, SearchKeepsMatchingToolsExpandsTheirPagesAndSelectsTheFirst)
{
    CVizoToolBoxEx* pBox = MakeToolBox();
    ASSERT_NE(pBox, nullptr);
    EXPECT_FALSE(pBox->GetGroup(2)->m_bVisible) << "an all-disabled page is hidden";
    // The flag is set directly, without a toggle, to prepare a closed page that the search has to
    // open.
    pBox->GetGroup(1)->m_bIsCollapsed = TRUE;
    // Blanks and upper case are there on purpose: the filter becomes "but". In "Common" that
    // matches Button and Radio Button, at 1 and 3, and in "Containers" only "BUTTON strip", at 2.
    pBox->ApplySearch(L"  BUT ");
    EXPECT_STREQ(pBox->GetFilter().GetString(), L"but");
    CVizoToolBoxPage* p0 = pBox->GetPage(0);
    CVizoToolBoxPage* p1 = pBox->GetPage(1);
    std::vector<bool> shown;
    for (int i = 0; i < p0->GetButtonCount(); ++i)
        shown.push_back(p0->IsButtonShown(p0->GetButton(i)) != FALSE);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(p0->GetSelected(), 1) << "the first match of the first page";
    // The second page has a match as well but gets no selection. At most one tool in the whole
    // toolbox is selected by a search.
    EXPECT_EQ(p1->GetSelected(), -1);
    EXPECT_FALSE(pBox->GetGroup(1)->m_bIsCollapsed) << "a page with matches opens";
    EXPECT_TRUE(p1->IsButtonShown(p1->GetButton(2))) << "upper case in the label matches too";

    pBox->ApplySearch(L"zzz");
    // With TRUE only the pages that are shown are counted. The pages still exist, and the empty
    // search below brings them back.
    EXPECT_EQ(pBox->GetPageCount(TRUE), 0);
    EXPECT_FALSE(pBox->GetGroup(0)->m_bVisible);

    pBox->ApplySearch(L"");
    EXPECT_TRUE(pBox->GetGroup(0)->m_bVisible);
    EXPECT_EQ(p0->GetSelected(), -1) << "clearing selects nothing";
    EXPECT_TRUE(p0->IsButtonShown(p0->GetButton(0)));
    EXPECT_EQ(pBox->CheckInvariants(), "");

    // Its disabled tools shown, the page has a height but stays hidden
    // unless empty pages are shown.
    pBox->GetPage(2)->m_bShowDisabled = TRUE;
    pBox->AdjustBarLayout();
    EXPECT_FALSE(pBox->GetGroup(2)->m_bVisible);
    pBox->m_bShowEmptyPages = TRUE;
    pBox->AdjustBarLayout();
    EXPECT_TRUE(pBox->GetGroup(2)->m_bVisible);
}

TEST_F(ToolBoxTest, EscapeInTheSearchBoxClearsItAndFocusesTheToolbox)
{
    CVizoToolBoxEx* pBox = MakeToolBox();
    ASSERT_NE(pBox, nullptr);
    ASSERT_NE(pBox->GetSearchBox(), nullptr);
    // Key input goes to the window with the focus, so the Escape below reaches the search box only
    // after this.
    pBox->GetSearchBox()->SetFocus();
    pBox->GetSearchBox()->SetWindowText(L"panel");
    Pump();
    EXPECT_STREQ(pBox->GetFilter().GetString(), L"panel") << "the box's change filters";
    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
    Pump();
    CString strText;
    pBox->GetSearchBox()->GetWindowText(strText);
    EXPECT_TRUE(strText.IsEmpty());
    EXPECT_TRUE(pBox->GetFilter().IsEmpty());
    EXPECT_EQ(::GetFocus(), pBox->GetSafeHwnd());
}

TEST_F(ToolBoxTest, ClickReportsEnabledToolsAndClearsOtherPages)
{
    CVizoToolBoxEx* pBox = MakeToolBox();
    ASSERT_NE(pBox, nullptr);
    CVizoToolBoxPage* p0 = pBox->GetPage(0);
    CVizoToolBoxPage* p1 = pBox->GetPage(1);
    CVizoToolBoxPage* p2 = pBox->GetPage(2);
    // Prepares a selected tool on another page, so that the click on the first page has something
    // to clear.
    p1->SelectButton(1);
    CVizoToolBoxButton* pTool = p0->GetButton(2);
    ASSERT_FALSE(pTool->m_rect.IsRectEmpty());
    // A tool's rectangle is relative to its page, which is a window of its own. The point has to
    // be converted by the page and not by the toolbox.
    CPoint pt = pTool->m_rect.CenterPoint();
    p0->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    EXPECT_EQ(p0->GetSelected(), 2);
    EXPECT_EQ(p1->GetSelected(), -1) << "another page's tool lets go";
    ASSERT_EQ(Frame()->m_toolCommands.size(), 1u);
    // A clicked tool reports to the frame as a control does: the toolbox's id with notification
    // code 0, and its window handle as lParam. The frame learns which toolbox was used and asks it
    // for the tool.
    EXPECT_EQ(Frame()->m_toolCommands[0].first, MAKEWPARAM(kToolBoxId, 0));
    EXPECT_EQ(Frame()->m_toolCommands[0].second, reinterpret_cast<LPARAM>(pBox->GetSafeHwnd()));

    // A disabled tool, shown on purpose: selected, not reported.
    p2->m_bShowDisabled = TRUE;
    pBox->AdjustBarLayout();
    // TRUE means that the index names a tool, even a disabled one. Such a tool is selected and
    // takes the selection from the other page, but the number of commands stays at 1. Index 7 is
    // outside the two tools and gives FALSE.
    EXPECT_TRUE(p2->ClickButton(0));
    Pump();
    EXPECT_EQ(p2->GetSelected(), 0);
    EXPECT_EQ(p0->GetSelected(), -1);
    EXPECT_EQ(Frame()->m_toolCommands.size(), 1u);
    EXPECT_FALSE(p2->ClickButton(7)) << "outside the tools";
}

TEST_F(ToolBoxTest, KeysWalkCaptionsAndToolsAcrossPages)
{
    CVizoToolBoxEx* pBox = MakeToolBox(FALSE);
    ASSERT_NE(pBox, nullptr);
    CVizoToolBoxPage* p0 = pBox->GetPage(0);
    CVizoToolBoxPage* p1 = pBox->GetPage(1);
    // Unlike the plain tasks pane at its end, the toolbox reports End as handled here although no
    // tool is selected and nothing changes.
    ASSERT_TRUE(pBox->ProcessNavigationKey(VK_END));  // nothing selected: nothing to do
    pBox->SelectGroupOfPage(p0);
    EXPECT_EQ(pBox->GetSelectedGroup(), pBox->GetGroup(0));
    pBox->ProcessNavigationKey(VK_DOWN);
    EXPECT_EQ(pBox->GetSelectedGroup(), nullptr);
    EXPECT_EQ(p0->GetSelected(), 0);
    pBox->ProcessNavigationKey(VK_END);
    EXPECT_EQ(p0->GetSelected(), 3);
    // The first page has tools 0 to 3, so Down from 3 leaves it and selects the caption of the
    // next page. Up from that caption returns to tool 3. A caption and a tool are never selected
    // together: each step clears the other.
    pBox->ProcessNavigationKey(VK_DOWN);
    EXPECT_EQ(pBox->GetSelectedGroup(), pBox->GetGroup(1)) << "past the last tool: the next caption";
    EXPECT_EQ(p0->GetSelected(), -1);
    pBox->ProcessNavigationKey(VK_UP);
    EXPECT_EQ(p0->GetSelected(), 3);
    EXPECT_EQ(pBox->GetSelectedGroup(), nullptr);
    pBox->ProcessNavigationKey(VK_HOME);
    EXPECT_EQ(p0->GetSelected(), 0);
    pBox->ProcessNavigationKey(VK_UP);
    EXPECT_EQ(pBox->GetSelectedGroup(), pBox->GetGroup(0));
    pBox->ProcessNavigationKey(VK_RETURN);
    EXPECT_TRUE(pBox->GetGroup(0)->m_bIsCollapsed) << "Enter toggles the selected caption";
    // Enter worked on the caption of the first page alone; the second page still has no selected
    // tool.
    EXPECT_EQ(p1->GetSelected(), -1);
    EXPECT_EQ(pBox->CheckInvariants(), "");
}

TEST_F(ToolBoxTest, OutlookToolboxReportsClicksWithItsId)
{
    ASSERT_NE(MakePane(), nullptr);
    auto box = std::make_unique<CVizoToolBox>();
    ASSERT_TRUE(box->CreateInRect(L"Tools", m_frame, CRect(0, 0, 200, 300), TRUE, kToolBoxId + 1, 0x56004140, 0x20, 15));
    box->EnableDocking(0xF000);
    m_frame->DockControlBar(box.get());
    m_frame->RecalcLayout();
    Pump();
    CVizoToolBoxPage* pPage = box->AddToolsPage(L"Shapes");
    ASSERT_NE(pPage, nullptr);
    for (int i = 0; i < 5; ++i)
        pPage->AddButton(400, 0, L"Shape");
    // The sixth tool, at index 5, is disabled. It counts as a tool of the page but is not shown
    // while m_bShowDisabled is off.
    pPage->AddButton(400, 0, L"Off", FALSE);
    EXPECT_EQ(box->GetPageCount(), 1);
    EXPECT_EQ(box->GetPage(0), pPage);
    EXPECT_EQ(box->GetPageIndex(pPage), 0);
    EXPECT_FALSE(pPage->IsButtonShown(pPage->GetButton(5))) << "disabled tools hide";
    // Called directly instead of through the mouse. The frame must get the same kind of command as
    // from the other toolbox, with this box's id in the low word.
    EXPECT_TRUE(pPage->ClickButton(1));
    Pump();
    ASSERT_EQ(Frame()->m_toolCommands.size(), 1u);
    EXPECT_EQ(LOWORD(Frame()->m_toolCommands[0].first), kToolBoxId + 1);
    EXPECT_EQ(Frame()->m_toolCommands[0].second, reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    EXPECT_EQ(pPage->GetSelected(), 1);
    // The box is a local object, so its window is destroyed here, while the frame and the object
    // both still exist.
    box->DestroyWindow();
}

TEST_F(ToolBoxTest, PagesAreAccessibleListsOfTheirTools)
{
    ASSERT_NE(MakePane(), nullptr);
    auto box = std::make_unique<CVizoToolBox>();
    ASSERT_TRUE(box->CreateInRect(L"Tools", m_frame, CRect(0, 0, 200, 300), TRUE, kToolBoxId + 1, 0x56004140, 0x20, 15));
    box->EnableDocking(0xF000);
    m_frame->DockControlBar(box.get());
    m_frame->RecalcLayout();
    Pump();
    CVizoToolBoxPage* pPage = box->AddToolsPage(L"Shapes");
    ASSERT_NE(pPage, nullptr);
    pPage->AddButton(400, 0, L"Circle");
    pPage->AddButton(401, 0, L"Square");
    pPage->AddButton(402, 0, L"Off", FALSE);
    // The disabled tool has to be shown to be counted as a child. It is the third child in the
    // checks below.
    pPage->m_bShowDisabled = TRUE;
    pPage->AdjustBarLayout();
    Pump();
    // Wraps a child id for the interface. Id 0, CHILDID_SELF, is the page itself, and tool i has
    // the id i + 1, so child 2 is the tool at index 1.
    auto var = [](long n) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = n;
        return v;
    };
    // The caller owns the returned BSTR, so it is copied and then freed. A null result becomes an
    // empty string.
    auto name = [&](long n) {
        BSTR b = nullptr;
        pPage->get_accName(var(n), &b);
        CString s = b != nullptr ? CString(b) : CString();
        ::SysFreeString(b);
        return s;
    };
    auto state = [&](long n) {
        VARIANT v{};
        pPage->get_accState(var(n), &v);
        return v.lVal;
    };
    auto role = [&](long n) {
        VARIANT v{};
        pPage->get_accRole(var(n), &v);
        return v.lVal;
    };
    long nCount = 0;
    EXPECT_EQ(S_OK, pPage->get_accChildCount(&nCount));
    EXPECT_EQ(3, nCount);
    EXPECT_EQ(CString(L"Shapes"), name(CHILDID_SELF));
    EXPECT_EQ(ROLE_SYSTEM_LIST, role(CHILDID_SELF));
    EXPECT_EQ(CString(L"Square"), name(2));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, role(2));
    // Focusable (0x100000) and selectable (0x200000) together. The disabled tool adds unavailable
    // (0x1), and the selected one below adds selected (0x2) and focused (0x4), which gives
    // 0x300006.
    EXPECT_EQ(0x300000, state(2));
    EXPECT_EQ(0x300001, state(3)) << "a disabled tool is unavailable";

    // Selecting through the interface selects the tool; the default action clicks it.
    EXPECT_EQ(S_OK, pPage->accSelect(SELFLAG_TAKESELECTION, var(2)));
    EXPECT_EQ(1, pPage->GetSelected());
    EXPECT_EQ(0x300006, state(2));
    // The page has three children, so 9 is refused. Child 1 is the tool at index 0, which the
    // default action then selects.
    EXPECT_EQ(E_INVALIDARG, pPage->accDoDefaultAction(var(9)));
    EXPECT_EQ(S_OK, pPage->accDoDefaultAction(var(1)));
    EXPECT_EQ(0, pPage->GetSelected());

    // Hit testing answers the tool under the point, else the page.
    CPoint pt = pPage->GetButton(1)->m_rect.CenterPoint();
    // accHitTest works in screen coordinates, while the tool's rectangle is relative to the page.
    pPage->ClientToScreen(&pt);
    VARIANT hit{};
    EXPECT_EQ(S_OK, pPage->accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(2, hit.lVal);
    CRect rectPage;
    pPage->GetWindowRect(rectPage);
    // The right and bottom edges of a window rectangle lie just outside the window, hence the -1.
    // This corner pixel belongs to the page but to no tool, so the answer is the page itself, 0.
    EXPECT_EQ(S_OK, pPage->accHitTest(rectPage.right - 1, rectPage.bottom - 1, &hit));
    EXPECT_EQ(0, hit.lVal);
    box->DestroyWindow();
}

TEST_F(ToolBoxTest, OutlookScrollButtonsFollowTheActivePagesRows)
{
    ASSERT_NE(MakePane(), nullptr);
    auto box = std::make_unique<CVizoToolBox>();
    ASSERT_TRUE(box->CreateInRect(L"Tools", m_frame, CRect(0, 0, 200, 160), TRUE, kToolBoxId + 1, 0x56004140, 0x20, 15));
    box->EnableDocking(0xF000);
    m_frame->DockControlBar(box.get());
    m_frame->RecalcLayout();
    Pump();
    CVizoToolBoxPage* pLong = box->AddToolsPage(L"Long");
    // Two hundred tools cannot fit into a box 160 pixels high, so the page has rows below the
    // visible ones whatever the size of a row.
    for (int i = 0; i < 200; ++i)
        pLong->AddButton(400, 0, L"Shape");
    CVizoToolBoxPage* pShort = box->AddToolsPage(L"Short");
    pShort->AddButton(500, 0, L"One");
    pLong->AdjustBarLayout();
    Pump();
    CVizoOutlookWnd& wnd = box->GetBar().GetOutlookWnd();
    ASSERT_EQ(box->GetActivePageIndex(), 0);
    ASSERT_GT(pLong->GetRowsBelow(), 0);
    EXPECT_TRUE(wnd.m_bScrollButtons);
    EXPECT_FALSE(wnd.m_bScrollUpEnabled) << "at the first row";
    EXPECT_TRUE(wnd.m_bScrollDownEnabled);

    // A click on the enabled down button scrolls the page one row.
    const CRect rectDown = wnd.GetLayout().m_rectScrollDown;
    ASSERT_FALSE(rectDown.IsRectEmpty());
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectDown.CenterPoint().x, rectDown.CenterPoint().y));
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rectDown.CenterPoint().x, rectDown.CenterPoint().y));
    // The click moved the page from row 0 to row 1. With a row now above the first visible one,
    // the up button becomes enabled.
    EXPECT_EQ(pLong->GetFirstRow(), 1);
    EXPECT_TRUE(wnd.m_bScrollUpEnabled);

    // A pan takes a row per row height while rows remain; the rest is
    // over-pan.
    CFakeGestures fakes;
    // The page starts at row 1. The first pan goes up by 2r + r/2, which holds two whole rows and
    // leads to row 3. The next one goes from 100 - 2r - r/2 to 100 + 2r, a distance of 4r + r/2,
    // and ends at row 0.
    const int r = pLong->RowHeight();
    CFakeGestures::Send(pLong, GID_BEGIN, CPoint(50, 100));
    CFakeGestures::Send(pLong, GID_PAN, CPoint(50, 100 - 2 * r - r / 2), GF_BEGIN);
    EXPECT_EQ(pLong->GetFirstRow(), 3);
    EXPECT_TRUE(PanFeedback().empty());
    CFakeGestures::Send(pLong, GID_PAN, CPoint(50, 100 + 2 * r));
    EXPECT_EQ(pLong->GetFirstRow(), 0);
    EXPECT_EQ(PanFeedback(), std::vector<std::string>{"0," + std::to_string(4 * r + r / 2)});
    CFakeGestures::Send(pLong, GID_END, CPoint(50, 100), GF_END);

    // The flags belong to the outlook window and not to a page, so they have to be worked out
    // again when the active page changes.
    wnd.SetActiveTab(1);
    Pump();
    EXPECT_FALSE(wnd.m_bScrollUpEnabled) << "the short page has nothing to scroll";
    EXPECT_FALSE(wnd.m_bScrollDownEnabled);
    box->DestroyWindow();
}

TEST_F(TasksPaneTest, NavigationToolbarShowsWithASecondPageAndItsPagesButtonFillsTheRow)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->EnableNavigationToolbar(TRUE);
    // The toolbar window exists from now on but stays hidden while there is a single page, and it
    // takes no space from the tasks.
    pPane->RecalcPaneLayout();
    CVizoTasksPaneToolBar* pBar = pPane->GetNavToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_FALSE(pBar->IsWindowVisible()) << "one page: no toolbar";
    EXPECT_TRUE(pPane->GetNavArea().IsRectEmpty());
    pPane->AddPage(L"Second");
    pPane->ActivatePage(1);
    Pump();
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_FALSE(pPane->GetNavArea().IsRectEmpty());
    EXPECT_EQ(pPane->GetTasksArea().top, pPane->GetNavArea().bottom);
    EXPECT_EQ(pBar->GetLockedImageSize(), CSize(16, 16));
    EXPECT_EQ(pBar->GetLockedButtonSize(), CSize(24, 24));
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    // The buttons are found by their type and their command and not by position, so the test does
    // not depend on the toolbar's order.
    CVizoToolbarButton* pPages = nullptr;
    CVizoToolbarButton* pClose = nullptr;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        CVizoToolbarButton* p = pBar->GetButton(i);
        if (dynamic_cast<CVizoTasksPaneMenuButton*>(p) != nullptr)
            pPages = p;
        else if (p->m_nID == CVizoTasksPane::kCmdClose)
            pClose = p;
    }
    ASSERT_TRUE(pPages != nullptr && pClose != nullptr);
    EXPECT_EQ(pPages->m_rect.right, rectBar.Width() - 1) << "the pages button fills the row";
    EXPECT_STREQ(pPages->m_strText.GetString(), L"Second");
    // The close button is part of the toolbar but is kept hidden. Its command is still known to
    // the pane and can be updated.
    EXPECT_TRUE(pClose->m_bIsHidden) << "close never shows";
    // The toolbar's commands are sent straight to the pane, which handles them itself. The text of
    // the pages button has to follow each change of page.
    pPane->SendMessage(WM_COMMAND, CVizoTasksPane::kCmdBack);
    EXPECT_EQ(pPane->GetCurrentPage(), 0);
    EXPECT_STREQ(pPages->m_strText.GetString(), L"Tasks");
    pPane->SendMessage(WM_COMMAND, CVizoTasksPane::kCmdForward);
    EXPECT_EQ(pPane->GetCurrentPage(), 1);
    pPane->SendMessage(WM_COMMAND, CVizoTasksPane::kCmdHome);
    EXPECT_EQ(pPane->GetCurrentPage(), 0);
    // Back and forward only move within the list, which stays {0, 1} through both. Home counts as
    // a new visit and appends page 0.
    EXPECT_EQ(pPane->GetHistory().Entries(), (std::vector<int>{0, 1, 0}));
}

TEST_F(TasksPaneTest, FloatingFrameCarriesTheNavigationButtons)
{
    // Without the shared-frame bit (0x40) the pane floats in a frame of its own.
    CVizoTasksPane* pPane = MakePane(L"Tasks", kPaneId, 0x56004100);
    ASSERT_NE(pPane, nullptr);
    pPane->AddPage(L"Second");
    pPane->ActivatePage(1);
    // Floating moves the pane into a mini frame, and from here on the navigation buttons belong to
    // that frame's caption and no longer to the pane's.
    ASSERT_TRUE(pPane->FloatControlBar(CRect(300, 200, 560, 600)));
    Pump();
    auto* pFrame = dynamic_cast<CVizoTaskPaneMiniFrameWnd*>(pPane->GetParentMiniFrame(TRUE));
    ASSERT_NE(pFrame, nullptr) << "the tasks pane floats in its own frame";
    CVizoCaptionButton* pBack = pFrame->FindCaptionButton(CVizoTasksPane::kHitBack);
    CVizoCaptionButton* pForward = pFrame->FindCaptionButton(CVizoTasksPane::kHitForward);
    ASSERT_TRUE(pBack != nullptr && pForward != nullptr && pFrame->FindCaptionButton(CVizoTasksPane::kHitPagesMenu) != nullptr);
    // Each caption button's tool carries its own text.
    const std::vector<CString>& tips = pFrame->GetToolTipTexts();
    for (const auto& [nHit, strTip] : {std::pair<UINT, LPCTSTR>{CVizoTasksPane::kHitBack, L"Back"},
                                       {CVizoTasksPane::kHitForward, L"Forward"},
                                       {CVizoTasksPane::kHitPagesMenu, L"Other Tasks Pane"}}) {
        // The tips and the caption buttons are parallel lists: tip i belongs to button i. The loop
        // finds the button by its hit code, and the assertion after it fails when no button has
        // that code.
        size_t i = 0;
        while (i < tips.size() && pFrame->GetCaptionButtonList()[i]->GetHit() != nHit)
            ++i;
        ASSERT_LT(i, tips.size()) << nHit;
        EXPECT_EQ(CString(strTip), tips[i]) << nHit;
    }
    // The frame is painted before the flags are read, as the docked test does with RedrawWindow.
    // SendMessage returns only after the painting is done.
    pFrame->SendMessage(WM_NCPAINT);
    EXPECT_FALSE(pBack->m_bHidden);
    EXPECT_TRUE(pBack->m_bEnabled);
    EXPECT_FALSE(pForward->m_bEnabled);
    // Back and forward open the caption from the left, the pages button
    // stays with the frame's own on the right; the text runs between.
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    const CRect rectBack = pBack->GetRect();
    const CRect rectForward = pForward->GetRect();
    const CRect rectPages = pFrame->FindCaptionButton(CVizoTasksPane::kHitPagesMenu)->GetRect();
    EXPECT_LE(rectBack.left - rectCaption.left, 2) << "back is the leftmost";
    EXPECT_LE(rectBack.right, rectForward.left);
    EXPECT_LT(rectForward.right, rectCaption.CenterPoint().x);
    EXPECT_GT(rectPages.left, rectCaption.CenterPoint().x);
    // A click on the left-aligned back button goes back a page.
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    // The caption buttons lie in the non-client area, with rectangles relative to the frame's
    // window, so its top left corner is added to get the screen point.
    const CPoint pt = rectBack.CenterPoint() + rectFrame.TopLeft();
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(pPane->GetCurrentPage(), 0);
    EXPECT_FALSE(pBack->m_bEnabled);
    EXPECT_TRUE(pForward->m_bEnabled);
    // Toolbar and caption buttons offer the same navigation, so only one set is shown at a time.
    // The next painting of the caption hides the buttons.
    pPane->EnableNavigationToolbar(TRUE);
    pFrame->SendMessage(WM_NCPAINT);
    EXPECT_TRUE(pBack->m_bHidden) << "the toolbar takes over";
    EXPECT_EQ(pPane->CheckInvariants(), "");
}

// The floating frame's caption buttons draw in the caption's inactive look
// even while the frame is active: dark glyphs on the light caption, where
// the active look's white ones are lost.
TEST_F(TasksPaneTest, FloatingNavigationGlyphsReadOnTheCaption)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoTasksPane* pPane = MakePane(L"Tasks", kPaneId, 0x56004100);
    ASSERT_NE(pPane, nullptr);
    pPane->AddPage(L"Second");
    pPane->ActivatePage(1);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(300, 200, 560, 600)));
    Pump();
    auto* pFrame = dynamic_cast<CVizoTaskPaneMiniFrameWnd*>(pPane->GetParentMiniFrame(TRUE));
    ASSERT_NE(pFrame, nullptr);
    CVizoCaptionButton* pBack = pFrame->FindCaptionButton(CVizoTasksPane::kHitBack);
    ASSERT_NE(pBack, nullptr);
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    // Focused, as after a click in it: the frame is active.
    pFrame->SetFocus();
    Pump();
    // Without an active frame the check below would say little, since the inactive look would be
    // in use anyway.
    ASSERT_TRUE(pFrame->IsActive());
    pFrame->SendMessage(WM_NCPAINT);
    ASSERT_TRUE(pBack->m_bEnabled && !pBack->m_bHidden);
    CBackBuffer screen;
    // Reads what the headless screen really shows, so the test covers the colour that was chosen
    // as well as the background it was drawn on.
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    CRect r = pBack->GetRect();
    r.OffsetRect(rectFrame.TopLeft());
    int nDark = 0;
    // Counts the dark pixels in the button's rectangle: those whose three channels add up to less
    // than 288, an average below 96. A white glyph on a light caption has hardly any of them.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t c = screen.GetPixel(x, y);
            if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 96)
                ++nDark;
        }
    EXPECT_GT(nDark, 3) << "the enabled back glyph reads";
}

TEST_F(TasksPaneTest, PageTabsFollowThePagesBothWays)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->EnablePageTabs(TRUE);
    pPane->RecalcPaneLayout();
    CVizoTaskPaneTabWnd* pTabs = pPane->GetPageTabs();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_FALSE(pTabs->IsWindowVisible()) << "one page: no tabs";
    pPane->AddPage(L"Second");
    pPane->AddPage(L"Third");
    pPane->RecalcPaneLayout();
    Pump();
    EXPECT_TRUE(pTabs->IsWindowVisible());
    EXPECT_EQ(pTabs->GetTabsNum(), 3);
    // A tab control normally hides the windows of its inactive tabs. The tabs here stand for pages
    // of one and the same pane, which therefore must stay visible.
    EXPECT_TRUE(pPane->IsWindowVisible()) << "the tabs hide no window of theirs";
    EXPECT_EQ(pPane->GetTasksArea().top, pPane->GetNavArea().bottom);
    // Selecting a tab changes the page, and going back in the history changes the tab. Neither
    // direction may trigger the other again without end.
    pTabs->SetActiveTab(2);
    Pump();
    EXPECT_EQ(pPane->GetCurrentPage(), 2);
    pPane->NavigateBack();
    EXPECT_EQ(pTabs->GetActiveTab(), 0);
    pPane->SetPageName(1, L"Renamed");
    CString strLabel;
    pTabs->GetTabLabel(1, strLabel);
    EXPECT_STREQ(strLabel.GetString(), L"Renamed");
    // The strip holds the marker of the active tab under the tabs.
    ASSERT_GT(pTabs->GetIndicatorHeight(), 0);
    EXPECT_EQ(pPane->GetNavArea().Height(), pTabs->GetTabsHeight() + pTabs->GetIndicatorHeight());
    // With icons, page n shows image n.
    EXPECT_EQ(pTabs->GetTabIcon(2), -1);
    pPane->EnablePageTabIcons(TRUE);
    ASSERT_EQ(pTabs->GetTabsNum(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pTabs->GetTabIcon(i), i);
    EXPECT_EQ(pTabs->GetActiveTab(), pPane->GetCurrentPage()) << "the refresh keeps the current page";
    EXPECT_EQ(pPane->CheckInvariants(), "");
}

// The tabs' strip draws the pane's background behind it in the Office
// 2007 look: a tab that was active before keeps no marker.
TEST_F(TasksPaneTest, PageTabsKeepNoMarkerUnderTheTabActiveBefore)
{
    CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2007));
    // An assertion that fails returns from the test at once. The destructor restores the look on
    // that path too, so it does not leak into the next test.
    struct RestoreLook {
        ~RestoreLook() { CVizoVisualManager::SetActiveClass(nullptr); }
    } restore;
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->EnablePageTabs(TRUE);
    pPane->SetPageName(0, L"Page A");
    pPane->AddPage(L"Page B");
    pPane->AddPage(L"Page C");
    pPane->RecalcPaneLayout();
    Pump();
    // Page 0 was active first and page 1 is now. Tab 0 is thus the one that could keep an old
    // marker, and tab 2, which was never active, serves as the reference.
    pPane->ActivatePage(1);
    Pump();
    CVizoTaskPaneTabWnd* pTabs = pPane->GetPageTabs();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_TRUE(pTabs->IsWindowVisible());
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    // The strip under a tab, around its middle, as the screen shows it.
    auto strip = [&](int iTab) {
        // Takes 17 pixels in each row, centred under the tab, from the lower edge of the tabs down
        // through the height of the indicator. Only the middle is compared, where the notch of an
        // active tab sits.
        CRect rectTab;
        pTabs->GetTabRect(iTab, rectTab);
        const CPoint mid = Screen(pTabs, CPoint(rectTab.CenterPoint().x, pTabs->GetTabsHeight()));
        std::vector<std::uint32_t> pixels;
        for (int y = mid.y; y < mid.y + pTabs->GetIndicatorHeight(); ++y)
            for (int x = mid.x - 8; x <= mid.x + 8; ++x)
                pixels.push_back(screen.GetPixel(x, y));
        return pixels;
    };
    EXPECT_EQ(strip(0), strip(2)) << "no notch left under the first tab";
    EXPECT_NE(strip(1), strip(2)) << "the active tab has its notch";
}

// A pan scrolls by whole rows of its distance: up shows later rows; a pan
// shorter than a row does nothing; one with no rows left is over-pan.
TEST_F(TasksPaneTest, PanScrollsWholeRowsAndReportsWhatFindsNoRows)
{
    CFakeGestures fakes;
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    Fill(pPane, 20);
    Pump();
    const int r = pPane->GetScroll().m_nRowHeight;
    ASSERT_GT(r, 0);
    ASSERT_GT(pPane->GetScroll().m_nLastRow, 3);
    CFakeGestures::Send(pPane, GID_BEGIN, CPoint(100, 200));
    // The finger moves up by two and a half rows. Two whole rows are scrolled, and the half row is
    // too little for a third.
    CFakeGestures::Send(pPane, GID_PAN, CPoint(100, 200 - 2 * r - r / 2), GF_BEGIN);
    EXPECT_EQ(2, pPane->GetScroll().m_nScrollPos);
    CFakeGestures::Send(pPane, GID_PAN, CPoint(100, 200 - 2 * r - r / 2 + r / 3));
    EXPECT_EQ(2, pPane->GetScroll().m_nScrollPos) << "less than a row";
    // Only two rows are above, and the pan covers more than five. The position stops at 0, and
    // this step gives no feedback because part of it could still scroll.
    CFakeGestures::Send(pPane, GID_PAN, CPoint(100, 200 + 3 * r));
    EXPECT_EQ(0, pPane->GetScroll().m_nScrollPos);
    EXPECT_TRUE(PanFeedback().empty()) << "two of the rows were there";
    // A further 2r down with the position already at 0: no row is left, so the whole distance is
    // reported as over-pan.
    CFakeGestures::Send(pPane, GID_PAN, CPoint(100, 200 + 5 * r));
    EXPECT_EQ(PanFeedback(), std::vector<std::string>{"0," + std::to_string(2 * r)});
    CFakeGestures::Send(pPane, GID_END, CPoint(100, 200 + 5 * r), GF_END);
    EXPECT_EQ(pPane->CheckInvariants(), "");
}

// Hovering a scroll area, drawn by the pane or as a button window of its
// own, scrolls a row every 80 ms until the end shows and the area goes.
TEST_F(TasksPaneTest, HoveringTheDownAreaScrollsToTheEndInBothForms)
{
    for (BOOL bInPane : {TRUE, FALSE}) {
        SCOPED_TRACE(bInPane ? "drawn by the pane" : "button windows");
        // Both rounds share one frame, so each pane has its own id. The first pane's window is
        // destroyed at the end of its round and does not take space from the second.
        CVizoTasksPane* pPane = MakePane(L"Tasks", kPaneId + (bInPane ? 0 : 10));
        ASSERT_NE(pPane, nullptr);
        Fill(pPane, 20);
        pPane->SetScrollAreasInPane(bInPane);
        ASSERT_FALSE(pPane->GetScrollDownArea().IsRectEmpty());
        CVizoTasksPaneScrollButton* pDown = pPane->GetScrollButton(FALSE);
        ASSERT_NE(pDown, nullptr);
        // Both forms have the button object, but its window is visible only when the pane does not
        // draw the areas itself.
        EXPECT_EQ(pDown->IsWindowVisible() != FALSE, !bInPane);
        const CPoint pt = Screen(pPane, pPane->GetScrollDownArea().CenterPoint());
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
        EXPECT_EQ(pPane->GetAutoScrollDir(), 1);
        const int nMax = pPane->GetScroll().MaxPos();
        ASSERT_GT(nMax, 2);
        // Each round is one 80 ms tick, which scrolls one row. Three more than needed show that
        // the position stops at the end instead of running past it.
        for (int i = 0; i < nMax + 3; ++i) {
            PlatformAdvanceClock(80);
            Pump();
            PlatformTestMouseMove(pt.x, pt.y); // the area moves up as it scrolls
            Pump();
        }
        EXPECT_EQ(pPane->GetScroll().m_nScrollPos, nMax);
        EXPECT_TRUE(pPane->GetScrollDownArea().IsRectEmpty()) << "the end shows: no down area";
        // The end is already reached, and one more tick lets the pane notice that the mouse is no
        // longer over a scroll area and stop. Direction 0 means that no automatic scrolling is
        // going on.
        PlatformAdvanceClock(80);
        Pump();
        EXPECT_EQ(pPane->GetAutoScrollDir(), 0);
        EXPECT_EQ(pPane->CheckInvariants(), "");
        pPane->DestroyWindow();
    }
}

TEST_F(TasksPaneTest, NavigationToolbarTakesTwelvePixelImagesOnSixteenBitDisplays)
{
    // The depth has to be changed and read into the global data before the pane exists, because
    // the sizes are checked as the pane's creation left them.
    PlatformSetBitsPerPixel(16);
    VIZOGetGlobalData().UpdateSysColors();
    CVizoTasksPane* pPane = MakePane();
    // The sizes are copied, with empty ones in place of a missing pane or toolbar, so that the
    // display can be restored before the first assertion. Otherwise a failure would leave 16 bits
    // set for later tests.
    const CSize sizeImage = pPane != nullptr && pPane->GetNavToolBar() != nullptr ? pPane->GetNavToolBar()->GetLockedImageSize() : CSize();
    const CSize sizeButton = pPane != nullptr && pPane->GetNavToolBar() != nullptr ? pPane->GetNavToolBar()->GetLockedButtonSize() : CSize();
    PlatformSetBitsPerPixel(32);
    VIZOGetGlobalData().UpdateSysColors();
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(sizeImage, CSize(12, 12));
    EXPECT_EQ(sizeButton, CSize(20, 20));
}

namespace {

// Only IsUserToolCommand matters to the test: it claims command 900 and no other. The rest are the
// smallest answers that satisfy the interface.
class CFakeUserTools : public IVizoUserToolsManager {
public:
    UINT GetToolsEntryCommand() override { return 0; }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
    BOOL InvokeTool(UINT) override { return FALSE; }
    BOOL IsUserToolCommand(UINT uiCmd) override { return uiCmd == 900; }
};

} // namespace

// Without a handler a task's command is disabled, except after a user
// tool's command in the same pass.
TEST_F(TasksPaneTest, AUserToolStopsDisablingForWantOfAHandler)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    const int g = pPane->AddGroup(L"Tools");
    // The order of the three tasks is the subject of the test, because the pane updates them from
    // first to last.
    pPane->AddTask(g, L"Before", -1, 899);
    pPane->AddTask(g, L"Tool", -1, 900);
    pPane->AddTask(g, L"After", -1, 901);
    pPane->UpdateCommandUI(Frame(), TRUE);
    EXPECT_FALSE(pPane->GetTask(g, 2)->m_bEnabled) << "no handler, no user tools";
    CFakeUserTools tools;
    IVizoUserToolsManager* pOld = g_pUserToolsManager;
    g_pUserToolsManager = &tools;
    // The pass before disabled the tasks, so they are enabled again. Otherwise the third would
    // still be off whatever the second pass did.
    for (int i = 0; i < 3; ++i)
        pPane->GetTask(g, i)->m_bEnabled = TRUE;
    // 899 comes before the user tool and is disabled. 900 is recognised as one, and from then on
    // the pass stops disabling, so 901 stays enabled.
    pPane->UpdateCommandUI(Frame(), TRUE);
    g_pUserToolsManager = pOld;
    EXPECT_FALSE(pPane->GetTask(g, 0)->m_bEnabled) << "before the tool";
    EXPECT_TRUE(pPane->GetTask(g, 2)->m_bEnabled) << "after the tool";
}

namespace {

// Records what the toolbox is asked instead of showing a menu. The initial -2 differs from -1,
// which means no tool, so a call for empty space could be told from no call at all.
class CMenuToolBox : public CVizoToolBoxEx {
public:
    CVizoToolBoxPage* m_pAskedPage = nullptr;
    int m_nAskedTool = -2;
    BOOL OnShowToolContextMenu(int, int, CVizoToolBoxPage* pPage, int nTool) override
    {
        m_pAskedPage = pPage;
        m_nAskedTool = nTool;
        return TRUE;
    }
};

} // namespace

TEST_F(TasksPaneTest, AToolsContextMenuSelectsItAndAsksTheToolbox)
{
    ASSERT_NE(MakePane(), nullptr);
    auto box = std::make_unique<CMenuToolBox>();
    ASSERT_TRUE(box->CreateInRect(L"Toolbox", m_frame, CRect(0, 0, 200, 400), TRUE, 3250, 0x56004140, 0x20, 15));
    box->EnableDocking(0xF000);
    m_frame->DockControlBar(box.get());
    m_frame->RecalcLayout();
    CVizoToolBoxPage* p0 = box->AddToolsPage(L"A", 0);
    CVizoToolBoxPage* p1 = box->AddToolsPage(L"B", 0);
    for (CVizoToolBoxPage* p : {p0, p1})
        for (LPCTSTR t : {L"One", L"Two", L"Three"})
            p->AddButton(10, -1, t);
    box->AdjustBarLayout();
    Pump();
    p0->SelectButton(0);
    CPoint pt = p1->GetButton(2)->m_rect.CenterPoint();
    p1->ClientToScreen(&pt);
    // lParam carries screen coordinates, hence the conversion by the page. The message is sent and
    // not posted, so the answers can be read at once without pumping.
    p1->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(p1->GetSafeHwnd()), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(box->m_pAskedPage, p1);
    EXPECT_EQ(box->m_nAskedTool, 2);
    EXPECT_EQ(p1->GetSelected(), 2);
    EXPECT_EQ(p0->GetSelected(), -1) << "the other page lets go";
    ASSERT_NE(p1->GetToolTip(), nullptr);
    CString strTip;
    // Tool ids in the tip start at 1, so id 2 is the button at index 1, "Two", and not the one at
    // index 2 that was right-clicked.
    p1->GetToolTip()->GetText(strTip, p1, 2);
    EXPECT_STREQ(strTip.GetString(), L"Two") << "each tool's tip is its label";
    box->DestroyWindow();
}

TEST_F(ToolBoxTest, PageDownScrollsAPageAndSelectsWhatIsNowThere)
{
    CVizoToolBoxEx* pBox = MakeToolBox(FALSE);
    ASSERT_NE(pBox, nullptr);
    // Six more pages of eight tools make the toolbox higher than its window, so that Page Down has
    // something to scroll.
    for (int p = 0; p < 6; ++p) {
        CString name;
        name.Format(L"More %d", p);
        CVizoToolBoxPage* pPage = pBox->AddToolsPage(name, 0);
        for (int t = 0; t < 8; ++t)
            pPage->AddButton(500, -1, L"Tool");
    }
    pBox->AdjustBarLayout();
    Pump();
    ASSERT_GT(pBox->GetScroll().m_nLastRow, 0);
    CVizoToolBoxPage* p0 = pBox->GetPage(0);
    p0->SelectButton(1);
    EXPECT_TRUE(pBox->ProcessNavigationKey(VK_NEXT));
    EXPECT_GT(pBox->GetScroll().m_nScrollPos, 0);
    // FindPageWithSelection returns the tool's index and sets this to its page. It stays at -1
    // when no tool is selected, which is allowed here, since Page Down may land on a caption.
    int nGroup = -1;
    const int nTool = pBox->FindPageWithSelection(nGroup);
    EXPECT_TRUE(nGroup > 0 || pBox->GetSelectedGroup() != nullptr) << "the selection moved down a page";
    if (nGroup >= 0) {
        EXPECT_EQ(p0->GetSelected(), -1);
        EXPECT_TRUE(pBox->GetPage(nGroup)->IsButtonFullyVisible(pBox->GetPage(nGroup)->GetButton(nTool)));
    }
    EXPECT_TRUE(pBox->ProcessNavigationKey(VK_PRIOR));
    EXPECT_EQ(pBox->CheckInvariants(), "");
}

TEST_F(TasksPaneTest, HistoryButtonsListThePagesEachWayAndMoveByTheirPlace)
{
    auto pane = std::make_unique<CVizoTasksPane>();
    // Both options are set before the window is created, so the toolbar is built with history
    // buttons from the start. That is why this pane is made by hand and MakePane serves only to
    // provide the frame.
    pane->EnableNavigationToolbar(TRUE);
    pane->EnableHistoryMenuButtons(TRUE);
    ASSERT_NE(MakePane(), nullptr); // the frame
    ASSERT_TRUE(pane->CreateInRect(L"History", m_frame, CRect(0, 0, 300, 400), TRUE, kPaneId + 5, 0x56004140, 0x20, 15));
    for (LPCTSTR name : {L"P1", L"P2", L"P3", L"P4"})
        pane->AddPage(name);
    // Page 0 carries the caption "History", so P1 to P4 are pages 1 to 4. Visiting them in turn
    // gives the history 0, 1, 2, 3, 4 with the last as the current place.
    for (int page : {1, 2, 3, 4})
        pane->ActivatePage(page);
    CVizoTasksPaneHistoryButton* pBack = nullptr;
    CVizoTasksPaneHistoryButton* pForward = nullptr;
    // Both history buttons have the same type, and the command tells them apart: kCmdBack is the
    // back button, the other one is forward.
    for (int i = 0; i < pane->GetNavToolBar()->GetCount(); ++i)
        if (auto* p = dynamic_cast<CVizoTasksPaneHistoryButton*>(pane->GetNavToolBar()->GetButton(i)))
            (p->m_nID == CVizoTasksPane::kCmdBack ? pBack : pForward) = p;
    ASSERT_TRUE(pBack != nullptr && pForward != nullptr);
    EXPECT_EQ(pBack->GetHistoryList(), (std::vector<CString>{L"P3", L"P2", L"P1", L"History"})) << "nearest first";
    EXPECT_TRUE(pForward->GetHistoryList().empty());
    // The index counts from 0 in the list above, so 2 is P1, which is page 1. The pages skipped
    // over move to the forward list, again with the nearest first.
    pane->OnBackList(2); // the third entry
    EXPECT_EQ(pane->GetCurrentPage(), 1);
    EXPECT_EQ(pForward->GetHistoryList(), (std::vector<CString>{L"P2", L"P3", L"P4"}));
    // The forward list has three entries, so 7 names none of them. The pane then takes a single
    // step, from page 1 to page 2.
    pane->OnForwardList(7); // beyond the list: one step
    EXPECT_EQ(pane->GetCurrentPage(), 2);
    EXPECT_EQ(pane->CheckInvariants(), "");
    pane->DestroyWindow();
}

TEST_F(TasksPaneTest, AccessibleChildrenAreTheGroupsAndTheHoverAndSelectionItems)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    Fill(pPane);
    long nCount = 0;
    ASSERT_EQ(pPane->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    // Ids run from 1 through the captions and tasks in display order: group 0 is 1, its tasks are
    // 2 to 4, group 1 is 5 and its first task 6. The child count still covers only the two groups.
    EXPECT_EQ(pPane->GetAccChildId(pPane->GetGroup(1)), 5) << "group 0, its three tasks, then group 1";
    EXPECT_EQ(pPane->GetAccChildId(pPane->GetTask(1, 0)), 6);
    EXPECT_EQ(pPane->GetAccChildId(nullptr), -1);
    ASSERT_TRUE(pPane->SetAccDataForChild(5));
    EXPECT_STREQ(pPane->m_AccData.m_strAccName.GetString(), L"Group 1");
    EXPECT_EQ(pPane->m_AccData.m_nAccRole, ROLE_SYSTEM_GROUPING);

    CVizoTasksPaneTask* pTask = pPane->GetTask(0, 1);
    const CPoint pt = Screen(pPane, pTask->m_rect.CenterPoint());
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    // 0x10000 is no position but stands for whatever is under the mouse, and 0x20000 below for
    // whatever is selected. Both are worked out at the time of the call and left in m_AccData.
    ASSERT_TRUE(pPane->SetAccDataForChild(0x10000));
    EXPECT_STREQ(pPane->m_AccData.m_strAccName.GetString(), L"Task 0.1");
    EXPECT_EQ(pPane->m_AccData.m_nAccRole, ROLE_SYSTEM_LINK);
    // Hot-tracked (0x80) and focused (0x4) must both be set. The mask leaves the other state bits
    // open.
    EXPECT_EQ(pPane->m_AccData.m_nAccState & 0x84, 0x84);
    pPane->SetSelection(nullptr, pPane->GetGroup(1));
    ASSERT_TRUE(pPane->SetAccDataForChild(0x20000));
    EXPECT_STREQ(pPane->m_AccData.m_strAccName.GetString(), L"Group 1");
    EXPECT_NE(pPane->m_AccData.m_nAccState & STATE_SYSTEM_FOCUSED, 0u);

    pPane->AddPage(L"Second");
    pPane->EnableNavigationToolbar(TRUE);
    pPane->RecalcPaneLayout();
    ASSERT_EQ(pPane->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3) << "the toolbar comes first";
}

TEST_F(TasksPaneTest, RecentFileTitlesTakeTheLastComponent)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    // A list of four entries, of which two are filled. One path uses slashes and the other
    // backslashes, and both have to be cut at their last separator.
    CRecentFileList list(0, L"Recent", L"File%d", 4);
    list[0] = L"/home/user/lists/clients.csv";
    list[1] = L"C:\\data\\old.txt";
    CString strTitle;
    ASSERT_TRUE(pPane->GetRecentFileTitle(list, 0, strTitle));
    EXPECT_STREQ(strTitle.GetString(), L"clients.csv");
    ASSERT_TRUE(pPane->GetRecentFileTitle(list, 1, strTitle));
    EXPECT_STREQ(strTitle.GetString(), L"old.txt");
    // An empty entry and an index outside the list, on either side, give FALSE, so callers can
    // loop over indexes without testing them first.
    EXPECT_FALSE(pPane->GetRecentFileTitle(list, 2, strTitle)) << "an empty entry";
    EXPECT_FALSE(pPane->GetRecentFileTitle(list, 9, strTitle));
    EXPECT_FALSE(pPane->GetRecentFileTitle(list, -1, strTitle));
}

TEST_F(TasksPaneTest, NavigationCommandsAreEnabledByTheHistory)
{
    CVizoTasksPane* pPane = MakePane();
    ASSERT_NE(pPane, nullptr);
    pPane->AddPage(L"Second");
    // Asks the pane as the framework does when it updates a command. The expectation inside also
    // checks that the pane handles the update itself, since a command without a handler would say
    // nothing about the history.
    auto enabled = [pPane](UINT nID) {
        CTestCmdUI ui;
        ui.m_nID = nID;
        EXPECT_TRUE(static_cast<CCmdTarget*>(pPane)->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        return ui.m_bEnabled;
    };
    // Adding a page does not visit it, so the history still has a single place and both directions
    // are off. Activating page 1 creates the first step back.
    EXPECT_FALSE(enabled(CVizoTasksPane::kCmdBack));
    EXPECT_FALSE(enabled(CVizoTasksPane::kCmdForward));
    pPane->ActivatePage(1);
    EXPECT_TRUE(enabled(CVizoTasksPane::kCmdBack));
    pPane->NavigateBack();
    EXPECT_FALSE(enabled(CVizoTasksPane::kCmdBack));
    EXPECT_TRUE(enabled(CVizoTasksPane::kCmdForward));
    EXPECT_TRUE(enabled(CVizoTasksPane::kCmdClose));
}
