/*
 * Runs CVizoWorkspace against registry values the tests control and checks what it saves, loads,
 * rejects and falls back to. WorkspaceTest supplies an application object, key paths, frame
 * windows and helpers that write raw values, so a load can be given old, damaged or out-of-range
 * data. A typical test stores values, calls LoadState or ReloadWindowPlacement, then inspects the
 * workspace, a frame window or the call log of a fake frame implementation. The last test covers
 * OnViewDoubleClick, which works through global manager and target pointers that the test sets and
 * then clears.
 */
#include "VizoAppFixture.h"
#include "VizoWorkspace.h"

#include "Collections.h"

namespace {

// A workspace that notes the stored version while its load runs.
class CProbeWorkspace : public CVizoWorkspace {
public:
    void LoadCustomState() override { m_nVersionDuringLoad = GetDataVersion(); }
    // Starts at -2 because -1 is a real answer of GetDataVersion; a -2 in a failed check therefore
    // means LoadCustomState never ran.
    int m_nVersionDuringLoad = -2;
};

class WorkspaceTest : public VizoAppTest {
protected:
    void SetUp() override
    {
        VizoAppTest::SetUp();
        NameApp(m_app);
    }
    // Joins sub directly to the workspace path without adding a separator. Called with no argument
    // it gives the workspace key itself.
    CString P(LPCTSTR sub = L"") const { return CString(kTestWorkspacePath) + sub; }

    CFrameWnd* MakeFrame(const CRect& rect)
    {
        auto* pFrame = new CFrameWnd;
        // EXPECT rather than ASSERT, since a fatal gtest assertion returns void and cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(pFrame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW, rect));
        return pFrame;
    }
    static CRect WorkArea()
    {
        CRect rect;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
        return rect;
    }
    // Writes the three values that make up a stored placement. The rectangle goes in as raw bytes
    // so that a test can store one of the wrong length; a value of another registry type has to be
    // written by hand.
    void PutPlacement(const std::vector<BYTE>& rectImage, DWORD showCmd = SW_SHOWNORMAL)
    {
        PutRaw(P(L"WindowPlacement"), L"MainWindowRect", REG_BINARY, rectImage);
        PutDword(P(L"WindowPlacement"), L"Flags", 0);
        PutDword(P(L"WindowPlacement"), L"ShowCmd", showCmd);
    }
    static std::vector<BYTE> RectImage(LONG l, LONG t, LONG r, LONG b)
    {
        std::vector<BYTE> bytes;
        // Lays out left, top, right, bottom as four little-endian 32-bit numbers, 16 bytes in all.
        // 450 is 0x1C2 and becomes C2 01 00 00. The cast to DWORD comes before the shift so that
        // negative coordinates are split as their two's complement bits.
        for (LONG v : {l, t, r, b})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(v) >> (8 * i)));
        return bytes;
    }

    CWinApp m_app;
};

TEST_F(WorkspaceTest, SaveThenLoadRoundTripsItsOwnValues)
{
    {
        // This workspace lives only inside the block, so what the second one reports further down
        // can only have come from the registry.
        CVizoWorkspace ws;
        ws.PinPath(TRUE, L"/home/a/List.txt", TRUE);
        ws.PinPath(FALSE, L"/home/a", TRUE);
        ws.m_nFileDialogSplitterOffset = 120;
        ws.m_strFileDialogRecentFolder = L"/home/a/lists";
        ASSERT_TRUE(ws.SaveState());
    }
    DWORD major = 0, minor = 0;
    ASSERT_TRUE(ReadDword(P(L"ZUZControlBarVersion"), L"Major", major));
    ASSERT_TRUE(ReadDword(P(L"ZUZControlBarVersion"), L"Minor", minor));
    EXPECT_EQ(30u, major);
    EXPECT_EQ(51u, minor);

    CProbeWorkspace ws;
    // Before a load there is no version, shown as -1. LoadState must set the stored one before it
    // calls LoadCustomState, which is what the probe's field checks.
    EXPECT_EQ(-1, ws.GetDataVersion());
    ASSERT_TRUE(ws.LoadState());
    EXPECT_EQ(0x1E0510, ws.m_nVersionDuringLoad);
    EXPECT_EQ(0x1E0510, ws.GetDataVersion());
    // Pinned as /home/a/List.txt, so the match has to ignore case.
    EXPECT_TRUE(ws.IsPinned(TRUE, L"/HOME/A/list.txt"));
    EXPECT_TRUE(ws.IsPinned(FALSE, L"/home/a"));
    EXPECT_EQ(120, ws.m_nFileDialogSplitterOffset);
    EXPECT_EQ(CString(L"/home/a/lists"), ws.m_strFileDialogRecentFolder);
}

TEST_F(WorkspaceTest, FirstRunLoadsDefaultsAndSkipsTheDockLayout)
{
    CProbeWorkspace ws;
    CFakeFrameImpl impl(nullptr);
    ASSERT_TRUE(ws.LoadState(nullptr, &impl));
    // With nothing stored, the version is still -1 while the load runs, yet it is the current one
    // once LoadState has returned.
    EXPECT_EQ(-1, ws.m_nVersionDuringLoad);
    EXPECT_EQ(0x1E0510, ws.GetDataVersion());
    EXPECT_EQ(0, ws.GetPinnedPaths(TRUE).GetSize());
    EXPECT_EQ(-1, ws.m_nFileDialogSplitterOffset);
    // The log holds no dock.load or dock.apply, while user toolbars and tear-off menus are still
    // loaded. The frame also receives input mode 0 although none was stored.
    EXPECT_EQ((CallLog{"input=0", "usertoolbars.load", "tearoff.load"}), impl.m_log);
}

TEST_F(WorkspaceTest, LoadAndSaveCallTheFrameInTheirOrder)
{
    CFrameWnd* pFrame = MakeFrame(CRect(100, 100, 500, 400));
    CFakeFrameImpl impl(pFrame);
    CFakeToolBar bar(pFrame, impl.m_log);
    CVizoWorkspace ws;
    ws.m_bCreateMenuBar = TRUE;
    // Saved as 1 and set to 0 before the load, so the input=1 entry in the second log shows that
    // the mode came back from the registry.
    impl.m_dwInputMode = 1;
    ASSERT_TRUE(ws.SaveState(nullptr, &impl));
    EXPECT_EQ((CallLog{"dock.save", "toolbar.save", "usertoolbars.save", "tearoff.save"}), impl.m_log);
    EXPECT_EQ(CString(kTestWorkspacePath), bar.m_strPath);

    impl.m_log.clear();
    impl.m_dwInputMode = 0;
    ASSERT_TRUE(ws.LoadState(nullptr, &impl));
    // The order is part of the contract: menu bar and input mode come before the toolbars, and the
    // dock layout is loaded and applied last, when the bars it arranges have been loaded.
    EXPECT_EQ((CallLog{"menubar", "input=1", "toolbar.load", "usertoolbars.load", "tearoff.load", "dock.load",
                       "dock.apply"}),
              impl.m_log);
    // LoadState must leave these two globals at their resting values.
    EXPECT_FALSE(g_bVizoRestoringDockLayout);
    EXPECT_TRUE(g_bRecordCommandImages);
    // A CFrameWnd deletes itself once its window is destroyed, which is why frames are made with
    // new and never deleted here.
    pFrame->DestroyWindow();
}

TEST_F(WorkspaceTest, SavingDisabledWritesNothing)
{
    CVizoWorkspace ws;
    ws.m_bSaveState = FALSE;
    // Saving must report FALSE and not even create the workspace key.
    EXPECT_FALSE(ws.SaveState());
    EXPECT_FALSE(KeyExists(P()));
}

TEST_F(WorkspaceTest, DataVersionNumbers)
{
    struct Row {
        int major, minor, version;
    };
    // The major number fills the bits from 16 up, and the decimal digits of the minor number take
    // one hex digit each from bit 8 down: 30 is 0x1E and 51 gives 0x0510, so 30.51 is 0x1E0510. A
    // one-digit minor such as 5 gives 0x0500. A negative part, or a major too large to shift by 16
    // bits, yields -1.
    const Row rows[] = {{30, 51, 0x1E0510}, {29, 10, 0x1D0100}, {30, 5, 0x1E0500},
                        {-1, 51, -1},       {30, -1, -1},       {0x40000000, 51, -1}};
    for (const Row& row : rows) {
        CProbeWorkspace ws;
        PutDword(P(L"ZUZControlBarVersion"), L"Major", static_cast<DWORD>(row.major));
        PutDword(P(L"ZUZControlBarVersion"), L"Minor", static_cast<DWORD>(row.minor));
        ws.LoadState();
        EXPECT_EQ(row.version, ws.m_nVersionDuringLoad) << row.major << "." << row.minor;
    }
}

// Versions up to 29.10 kept "Pinned" below the version key.
TEST_F(WorkspaceTest, PinnedPathsOfOldAndNewVersions)
{
    struct Row {
        int minor;
        bool belowVersionKey;
    };
    for (const Row row : {Row{10, true}, Row{11, false}}) {
        // Each row needs an empty registry, or the list stored for 29.10 could satisfy the 29.11
        // row. The registry is pointed elsewhere before its directory is removed, and pointed back
        // once the directory exists again.
        PlatformSetRegistryDirectory(L"");
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());

        PutDword(P(L"ZUZControlBarVersion"), L"Major", 29);
        PutDword(P(L"ZUZControlBarVersion"), L"Minor", static_cast<DWORD>(row.minor));
        // P() is applied twice on purpose: the old key holds the whole workspace path a second
        // time, after the version key.
        const CString key = row.belowVersionKey ? P(L"ZUZControlBarVersion\\") + P(L"Pinned") : P(L"Pinned");
        CStringArray files;
        files.Add(L"/lists/one.txt");
        {
            CVizoRegistrySP sp;
            CVizoRegistry& reg = sp.Create(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(key));
            ASSERT_TRUE(reg.Write(L"PinnedFiles", files));
        }
        CVizoWorkspace ws;
        ws.LoadState();
        EXPECT_TRUE(ws.IsPinned(TRUE, L"/lists/one.txt")) << row.minor;
    }
}

TEST_F(WorkspaceTest, UnreadablePinnedListKeepsWhatWasPinned)
{
    // The pin is made in memory before the load. A list that cannot be read must leave it in place
    // instead of replacing it with an empty one.
    PutRaw(P(L"Pinned"), L"PinnedFiles", REG_BINARY, {0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
    CVizoWorkspace ws;
    ws.PinPath(TRUE, L"/kept.txt", TRUE);
    ws.LoadState();
    EXPECT_TRUE(ws.IsPinned(TRUE, L"/kept.txt"));
}

TEST_F(WorkspaceTest, PinPathCases)
{
    CVizoWorkspace ws;
    // Empty and null paths are ignored. Other paths are compared without regard to case, both when
    // adding, so the second spelling makes no duplicate, and when removing. Files and folders are
    // separate lists.
    ws.PinPath(TRUE, L"", TRUE);
    ws.PinPath(TRUE, nullptr, TRUE);
    EXPECT_EQ(0, ws.GetPinnedPaths(TRUE).GetSize());
    ws.PinPath(TRUE, L"/Lists/A.txt", TRUE);
    ws.PinPath(TRUE, L"/lists/a.TXT", TRUE);
    EXPECT_EQ(1, ws.GetPinnedPaths(TRUE).GetSize());
    EXPECT_EQ(0, ws.GetPinnedPaths(FALSE).GetSize());
    ws.PinPath(TRUE, L"/LISTS/a.txt", FALSE);
    EXPECT_EQ(0, ws.GetPinnedPaths(TRUE).GetSize());
}

TEST_F(WorkspaceTest, MaximisedFrameIsStoredAndComesBackMaximised)
{
    CVizoWorkspace ws;
    {
        CFrameWnd* pFrame = MakeFrame(CRect(100, 100, 500, 400));
        pFrame->ShowWindow(SW_SHOWMAXIMIZED);
        CFakeFrameImpl impl(pFrame);
        ASSERT_TRUE(ws.SaveState(nullptr, &impl));
        pFrame->DestroyWindow();
    }
    DWORD showCmd = 0;
    ASSERT_TRUE(ReadDword(P(L"WindowPlacement"), L"ShowCmd", showCmd));
    // 3 is SW_SHOWMAXIMIZED.
    EXPECT_EQ(3u, showCmd);

    CFrameWnd* pFrame = MakeFrame(CRect(10, 10, 200, 100));
    pFrame->ShowWindow(SW_SHOWNORMAL);
    CFakeFrameImpl impl(pFrame);
    ASSERT_TRUE(ws.LoadState(nullptr, &impl));
    EXPECT_TRUE(pFrame->IsZoomed());
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement requires the length to be filled in before the call.
    wp.length = sizeof(wp);
    pFrame->GetWindowPlacement(&wp);
    // The normal rectangle is the one the first frame had before it was maximised, not the
    // full-screen size, so restoring the window returns it to its old place.
    EXPECT_EQ(CRect(100, 100, 500, 400), CRect(wp.rcNormalPosition));
    pFrame->DestroyWindow();
}

// Where a stored rectangle puts a normal frame at (10,10)-(200,100).
TEST_F(WorkspaceTest, StoredRectangleIsAppliedOnlyWhenSane)
{
    // The edge rows are built from the real work area, so they hold for any screen size. The
    // rectangle 100 units beyond the left edge is 400 wide; it is shifted to start at work.left
    // and keeps that width.
    const CRect work = WorkArea();
    const CRect untouched(10, 10, 200, 100);
    struct Row {
        const char* what;
        std::vector<BYTE> image;
        CRect expected;
    };
    const Row rows[] = {
        {"inside", RectImage(50, 60, 450, 360), CRect(50, 60, 450, 360)},
        {"overlapping the left edge: moved in, same size", RectImage(work.left - 100, 60, work.left + 300, 360),
         CRect(work.left, 60, work.left + 400, 360)},
        {"wholly outside", RectImage(work.right + 10, 60, work.right + 400, 360), untouched},
        {"inverted", RectImage(450, 360, 50, 60), untouched},
        {"empty", RectImage(50, 60, 50, 360), untouched},
        {"huge", RectImage(-2000000000, -2000000000, 2000000000, 2000000000), untouched},
        {"short binary", std::vector<BYTE>(8, 0), untouched},
        {"no value bytes", {}, untouched},
    };
    for (const Row& row : rows) {
        PutPlacement(row.image);
        CVizoWorkspace ws;
        CFrameWnd* pFrame = MakeFrame(untouched);
        pFrame->ShowWindow(SW_SHOWNORMAL);
        ws.ReloadWindowPlacement(pFrame);
        CRect rect;
        pFrame->GetWindowRect(&rect);
        EXPECT_EQ(row.expected, rect) << row.what;
        EXPECT_FALSE(pFrame->IsZoomed()) << row.what;
        pFrame->DestroyWindow();
    }
}

TEST_F(WorkspaceTest, PlacementValuesOfTheWrongKindAreNotApplied)
{
    PutDword(P(L"WindowPlacement"), L"MainWindowRect", 5);
    PutDword(P(L"WindowPlacement"), L"Flags", 0);
    // Maximised is stored here so that a placement applied in spite of its bad rectangle would
    // show up in IsZoomed.
    PutDword(P(L"WindowPlacement"), L"ShowCmd", SW_SHOWMAXIMIZED);
    CVizoWorkspace ws;
    CFrameWnd* pFrame = MakeFrame(CRect(10, 10, 200, 100));
    pFrame->ShowWindow(SW_SHOWNORMAL);
    EXPECT_FALSE(ws.ReloadWindowPlacement(pFrame));
    EXPECT_FALSE(pFrame->IsZoomed());
    pFrame->DestroyWindow();
}

TEST_F(WorkspaceTest, InputModeReadBackIsCheckedBeforeTheFrameGetsIt)
{
    struct Row {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        DWORD expected;
    };
    // Only a REG_DWORD holding a known mode passes. The text, short and long rows are refused for
    // their type or size, even where their first byte is 1.
    const Row rows[] = {
        {"touch", REG_DWORD, {1, 0, 0, 0}, 1},
        {"unknown mode", REG_DWORD, {7, 0, 0, 0}, 0},
        {"negative", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"text", REG_SZ, {'1', 0, 0, 0}, 0},
        {"short", REG_BINARY, {1}, 0},
        {"long", REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        PutRaw(P(), L"InputMode", row.type, row.bytes);
        CVizoWorkspace ws;
        CFakeFrameImpl impl(nullptr);
        // 5 is neither expected result, so a 0 afterwards proves that the load handed the fallback
        // to the frame instead of skipping it.
        impl.m_dwInputMode = 5;
        ws.LoadState(nullptr, &impl);
        EXPECT_EQ(row.expected, impl.m_dwInputMode) << row.what;
    }
}

TEST_F(WorkspaceTest, CleanStateDeletesTheWorkspaceKey)
{
    CVizoWorkspace ws;
    ASSERT_TRUE(ws.SaveState());
    ASSERT_TRUE(KeyExists(P(L"ZUZControlBarVersion")));
    EXPECT_TRUE(ws.CleanState());
    EXPECT_FALSE(KeyExists(P()));
}

} // namespace

namespace {

class CCommandFrame : public CFrameWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam in WM_COMMAND is the command id. Returning TRUE marks it handled,
        // so the command goes no further.
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> m_commands;
};

class CMouseBindings : public IVizoMouseManager {
public:
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
    // Answers the same command for any view id, so the 3 passed by the test has no meaning of its
    // own.
    UINT GetDoubleClickCommand(UINT) override { return m_uiCmd; }
    UINT m_uiCmd = 0;
};

class CTools : public IVizoUserToolsManager {
public:
    UINT GetToolsEntryCommand() override { return 0; }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
    // Claims 700 alone; other ids are left for the frames.
    BOOL InvokeTool(UINT uiCmd) override { return uiCmd == 700; }
};

TEST_F(WorkspaceTest, ViewDoubleClickRunsTheBoundCommand)
{
    auto* pFrame = new CCommandFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    auto* pTarget = new CCommandFrame;
    ASSERT_TRUE(pTarget->Create(nullptr, L"Target", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CWnd view;
    // The view is a child of pFrame, which is how a command finds that frame when no target frame
    // is set.
    view.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), pFrame, 1);
    CVizoWorkspace ws;

    EXPECT_FALSE(ws.OnViewDoubleClick(&view, 3)); // no mouse manager
    CMouseBindings mouse;
    CTools tools;
    g_pMouseManager = &mouse;
    g_pUserToolsManager = &tools;
    struct Row {
        UINT uiBound;
        CFrameWnd* pCommandTarget;
        BOOL bResult;
        std::vector<UINT> toFrame, toTarget;
    };
    // Both 0 and -1 count as nothing bound and give FALSE. Command 500 reaches the view's own
    // frame, while 501 goes to g_pCommandTargetFrame and must not reach the view's frame as well.
    const Row rows[] = {
        {0, nullptr, FALSE, {}, {}},
        {static_cast<UINT>(-1), nullptr, FALSE, {}, {}},
        {700, nullptr, TRUE, {}, {}}, // a user tool runs itself
        {500, nullptr, TRUE, {500}, {}},
        {501, pTarget, TRUE, {}, {501}},
    };
    for (const Row& row : rows) {
        pFrame->m_commands.clear();
        pTarget->m_commands.clear();
        mouse.m_uiCmd = row.uiBound;
        g_pCommandTargetFrame = row.pCommandTarget;
        EXPECT_EQ(row.bResult, ws.OnViewDoubleClick(&view, 3)) << row.uiBound;
        EXPECT_EQ(row.toFrame, pFrame->m_commands) << row.uiBound;
        EXPECT_EQ(row.toTarget, pTarget->m_commands) << row.uiBound;
    }
    // The managers are local objects, so the globals must be cleared before they go out of scope,
    // or later tests would follow dangling pointers.
    g_pCommandTargetFrame = nullptr;
    g_pMouseManager = nullptr;
    g_pUserToolsManager = nullptr;
    view.DestroyWindow();
    pFrame->DestroyWindow();
    pTarget->DestroyWindow();
}

} // namespace
