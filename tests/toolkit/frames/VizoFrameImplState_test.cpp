// The frame's state: tear-off toolbars and their keys, user toolbars, the
// window placement with damaged or hostile values, and the order in which
// the workspace loads and saves through a frame implementation.
#include "FrameTestFixture.h"

#include "VizoRegistrySP.h"
#include "VizoToolbarButton.h"

#include "Archive.h"
#include "MemFile.h"

namespace {

// Ends in a backslash so key names can be appended directly.
// UserToolbarsSaveAndLoadByIdAndMissingOnesAreNotMade compares the frame's own entry with this
// string exactly, so the backslash is part of what is checked.
const CString kWorkspacePath = L"SOFTWARE\\TestMaker\\Lumbr\\ZUZWorkspace\\";

// Builds the key of the n-th tear-off toolbar, counted from 0: n = 2 gives the workspace path
// followed by "ControlBars-TearOff-2". The path is cast because Format takes variable arguments
// and needs a plain string pointer.
CString TearOffKey(int n)
{
    CString s;
    s.Format(L"%sControlBars-TearOff-%d", static_cast<LPCTSTR>(kWorkspacePath), n);
    return s;
}

// Looks at the key alone: a key without any values still counts as existing.
BOOL KeyExists(const CString& strKey)
{
    CVizoRegistrySP regSP;
    return regSP.Create(FALSE, TRUE).Open(strKey);
}

// Writes one tear-off key by hand, so a test can store states that a real save would not produce.
// ASSERT_TRUE leaves only this helper when it fails; the calling test runs on.
void WriteTearOff(int n, int nID, LPCTSTR lpszName, const BYTE* pState, UINT nBytes)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(TearOffKey(n)));
    reg.Write(L"ID", nID);
    reg.Write(L"Name", lpszName);
    reg.Write(L"State", pState, nBytes);
}

std::vector<BYTE> ArchiveOf(const std::function<void(CArchive&)>& fn)
{
    CMemFile file;
    {
        // The archive buffers what fn writes. Closing this inner scope destroys it and flushes the
        // buffer into the file; reading the length any earlier could miss the tail.
        CArchive ar(&file, CArchive::store);
        fn(ar);
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(n);
    // Storing left the file position at the end, so reading without this seek would return
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), n);
    return bytes;
}

// Stores the values as given, with no check or normalizing, so inverted and oversized rectangles
// reach the registry unchanged.
void WritePlacement(const RECT& rect, int nFlags, int nShowCmd)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(kWorkspacePath + L"WindowPlacement\\"));
    reg.Write(L"MainWindowRect", rect);
    reg.Write(L"Flags", nFlags);
    reg.Write(L"ShowCmd", nShowCmd);
}

// A frame implementation that records the workspace's calls.
class CRecordingImpl : public CVizoFrameImpl {
public:
    explicit CRecordingImpl(CFrameWnd* pFrame) : CVizoFrameImpl(pFrame) {}
    // Names in the order the calls arrive. The overrides do not call the base class, so a recorded
    // load or save does none of the base's work.
    std::vector<std::string> m_calls;
    BOOL CreateMenuBar() override { m_calls.push_back("CreateMenuBar"); return FALSE; }
    void SetInputMode(DWORD) override { m_calls.push_back("SetInputMode"); }
    void LoadUserToolbars() override { m_calls.push_back("LoadUserToolbars"); }
    // The recorded text is what the tests compare, and it differs from the method's name here and
    // in SaveTearOffBars.
    void LoadTearOffBars() override { m_calls.push_back("LoadTearOffToolbars"); }
    BOOL LoadDockState(LPCTSTR) override { m_calls.push_back("LoadDockState"); return TRUE; }
    BOOL SetDockState(CDockState&) override { m_calls.push_back("SetDockState"); return TRUE; }
    BOOL SaveDockState(LPCTSTR) override { m_calls.push_back("SaveDockState"); return TRUE; }
    void SaveUserToolbars(BOOL) override { m_calls.push_back("SaveUserToolbars"); }
    void SaveTearOffBars(BOOL) override { m_calls.push_back("SaveTearOffToolbars"); }
    void StoreWindowPlacement() override { m_calls.push_back("StoreWindowPlacement"); }
};

} // namespace

TEST_F(FrameTest, TearOffSaveSkipsHiddenBarsDropsStaleKeysAndLoadsBack)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    // As an application's frame does before its state loads: bars can dock at every edge.
    ASSERT_TRUE(pFrame->EnableDocking(CBRS_ALIGN_ANY));
    CVizoFrameImpl& impl = pFrame->GetFrameImpl();
    // An earlier save of four toolbars: keys 2 and 3 are stale after this one.
    for (int n = 0; n < 4; ++n)
        WriteTearOff(n, 0xE700 + n, L"Earlier", nullptr, 0);

    // Index i runs through the whole test: it gives the name, the ID 0xE600 + i and the commands
    // 2000 + i and 3000 + i, so each loaded value can be traced to one bar.
    const wchar_t* names[] = {L"Hidden", L"Edit", L"View"};
    for (int i = 0; i < 3; ++i) {
        auto* pBar = new CVizoToolBar;
        ASSERT_TRUE(pBar->Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE600 + i));
        pBar->SetWindowText(names[i]);
        pBar->InsertButton(2000 + i);
        pBar->InsertSeparator();
        pBar->InsertButton(3000 + i);
        // The hidden bar is the first one on purpose: the two saved bars must then move down to
        // keys 0 and 1 instead of keeping their list positions 1 and 2.
        if (i == 0)
            pBar->ShowWindow(SW_HIDE);
        impl.AddTearOffToolbar(pBar);
    }
    impl.SaveTearOffToolbars(FALSE);
    EXPECT_TRUE(KeyExists(TearOffKey(0)));
    EXPECT_TRUE(KeyExists(TearOffKey(1)));
    EXPECT_FALSE(KeyExists(TearOffKey(2)));
    EXPECT_FALSE(KeyExists(TearOffKey(3)));

    // The implementation still holds the three bars added above. Finding 2 afterwards, not 5,
    // shows that loading replaces the list.
    impl.LoadTearOffToolbars();
    const auto& bars = impl.GetTearOffToolbars();
    ASSERT_EQ(bars.size(), 2u);
    // Loaded bar i is original bar i + 1: bars[0] is "Edit" with ID 0xE601 and commands 2001 and
    // 3001. Button 1 is the separator, hence a count of 3 and the second command at index 2.
    for (int i = 0; i < 2; ++i) {
        CString strName;
        bars[i]->GetWindowText(strName);
        EXPECT_EQ(strName, names[i + 1]);
        EXPECT_EQ(bars[i]->GetDlgCtrlID(), 0xE601 + i);
        ASSERT_EQ(bars[i]->GetCount(), 3);
        EXPECT_EQ(bars[i]->GetButtonCommand(0), 2001u + i);
        EXPECT_EQ(bars[i]->GetButtonCommand(2), 3001u + i);
        // In the frame, or in one of its dock bars now that toolbars dock in rows.
        EXPECT_TRUE(bars[i]->GetParent() == pFrame || bars[i]->GetParent()->GetParent() == pFrame);
        // Docked in the frame: its dock manager finds it, and it does not float.
        EXPECT_FALSE(bars[i]->IsFloating());
        EXPECT_EQ(pFrame->GetDockManager().FindBarByID(0xE601 + i, FALSE), bars[i]);
    }
}

TEST_F(FrameTest, DamagedTearOffStateLoadsNothingFromThatKeyOn)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoFrameImpl& impl = pFrame->GetFrameImpl();
    CVizoToolBar good;
    good.InsertButton(42);
    // Storing through a CObject pointer writes the class along with the contents. That lets a
    // loader notice an object of another class, which one of the cases below relies on.
    const std::vector<BYTE> goodBytes = ArchiveOf([&](CArchive& ar) { ar << static_cast<CObject*>(&good); });

    // Each image is written at key 1 behind a good key 0: loading keeps
    // key 0's toolbar and stops at key 1 without making anything of it.
    CVizoToolbarButton notABar;
    // Each case damages one thing: either the state bytes under a usable ID, or the ID over good
    // bytes.
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int nID;
    } cases[] = {
        {"garbage", {0x13, 0x37, 0xFF, 0xFF, 0x00}, 0xE601},
        {"truncated", std::vector<BYTE>(goodBytes.begin(), goodBytes.end() - 3), 0xE601},
        {"another class", ArchiveOf([&](CArchive& ar) { ar << static_cast<CObject*>(&notABar); }), 0xE601},
        {"count beyond the data", ArchiveOf([&](CArchive& ar) {
             // A stream made by hand: the right class, then a count of 2,147,483,632 with only one
             // 4-byte value behind it. A loader that believed the count would run far past the
             // data.
             ar.WriteClass(RUNTIME_CLASS(CVizoToolBar));
             ar.WriteCount(0x7FFFFFF0);
             ar << 1u;
         }),
         0xE601},
        {"id out of range", goodBytes, 0x12345},
        {"id zero", goodBytes, 0},
        {"empty", {}, 0xE601},
    };
    // All three keys are rewritten on each pass, so no case depends on the one before. Key 2 is
    // good on purpose: a loader that skipped key 1 and went on would return two toolbars.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTearOff(0, 0xE600, L"Good", goodBytes.data(), static_cast<UINT>(goodBytes.size()));
        WriteTearOff(1, c.nID, L"Bad", c.bytes.data(), static_cast<UINT>(c.bytes.size()));
        WriteTearOff(2, 0xE602, L"After", goodBytes.data(), static_cast<UINT>(goodBytes.size()));
        impl.LoadTearOffToolbars();
        ASSERT_EQ(impl.GetTearOffToolbars().size(), 1u);
        EXPECT_EQ(impl.GetTearOffToolbars()[0]->GetButtonCommand(0), 42u);
    }
    // A key without its values ends loading as well.
    CVizoRegistrySP regSP;
    // Deleting and recreating key 0 leaves it present but without ID, Name or State. Keys 1 and 2
    // remain from the last pass, so an empty list shows that loading ended at key 0.
    regSP.Create(FALSE, FALSE).DeleteKey(TearOffKey(0));
    ASSERT_TRUE(regSP.Create(FALSE, FALSE).CreateKey(TearOffKey(0)));
    impl.LoadTearOffToolbars();
    EXPECT_TRUE(impl.GetTearOffToolbars().empty());
}

TEST_F(FrameTest, UserToolbarsSaveAndLoadByIdAndMissingOnesAreNotMade)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoFrameImpl& impl = pFrame->GetFrameImpl();
    // Sets the ID range for user toolbars. The first one created takes the lowest ID, 0xE000, as
    // the checks after the reload show.
    impl.EnableUserToolbars(nullptr, 0xE000, 0xE004);
    EXPECT_EQ(impl.m_strControlBarRegEntry, kWorkspacePath);
    CVizoToolBar* pBar = impl.CreateUserToolbar(L"Mine");
    ASSERT_NE(pBar, nullptr);
    pBar->InsertButton(777);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(impl.IsUserToolbar(pBar));
    // Has to come before DestroyFrame: the registry is all that carries the toolbar over to the
    // second frame.
    impl.SaveUserToolbars(TRUE);
    DestroyFrame();

    pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->EnableDocking(CBRS_ALIGN_ANY));
    // The second frame has its own implementation, so it is given the range again before loading.
    pFrame->GetFrameImpl().EnableUserToolbars(nullptr, 0xE000, 0xE004);
    pFrame->GetFrameImpl().LoadUserToolbars();
    const auto& bars = pFrame->GetFrameImpl().GetUserToolbars();
    // Only 0xE000 was saved. The other IDs in the range have nothing stored and must not turn into
    // empty toolbars.
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->GetDlgCtrlID(), 0xE000);
    EXPECT_EQ(bars[0]->GetButtonCommand(0), 777u);
    EXPECT_FALSE(bars[0]->IsFloating());
    EXPECT_EQ(pFrame->GetDockManager().FindBarByID(0xE000, FALSE), bars[0]);
}

// ---------------------------------------------------------------- placement

struct PlacementCase {
    const char* what;
    RECT saved;
    int nShowCmd;
    CRect expected; // the creation rectangle afterwards
    // -1 means the saved placement is refused and the application's show command must stay as it
    // was.
    int nAppShowCmd;
};

TEST_F(FrameTest, PlacementRestoreAppliesOnlySanePlacementsInsideAWorkArea)
{
    // Both work areas are smaller than their monitors, at the top on the left one and at the
    // bottom on the right one, so fitting a frame to the monitor by mistake would show in the
    // result.
    BACKEND_MONITOR left, right;
    left.rcMonitor = RECT{0, 0, 1920, 1080};
    left.rcWork = RECT{0, 32, 1920, 1080}; // a 32-pixel panel on top
    left.bPrimary = true;
    right.rcMonitor = RECT{1920, 0, 3200, 1024};
    right.rcWork = RECT{1920, 0, 3200, 984};
    PlatformGetHeadlessBackend()->SetMonitors({left, right});

    // Matches none of the rectangles expected from a restore, so finding it afterwards means the
    // creation values were left alone.
    const CRect creation(50, 60, 850, 660);
    // A usable rectangle is fitted to the work area it lies in; a maximized one only picks the
    // monitor, so a left edge of 2000 yields the right work area, 1920 to 3200. The "absurd"
    // rectangle is 4,000,000,000 wide, which does not fit a signed 32-bit int, so a plain right
    // minus left would overflow.
    const PlacementCase cases[] = {
        {"inside", {100, 200, 900, 800}, SW_SHOWNORMAL, CRect(100, 200, 900, 800), SW_SHOWNORMAL},
        {"maximized on the right", {2000, 100, 2600, 500}, SW_MAXIMIZE, CRect(1920, 0, 3200, 984), SW_MAXIMIZE},
        {"maximized on the left", {10, 40, 300, 300}, SW_SHOWMAXIMIZED, CRect(0, 32, 1920, 1080), SW_MAXIMIZE},
        {"unknown show command", {100, 200, 900, 800}, 77, CRect(100, 200, 900, 800), SW_SHOWNORMAL},
        {"larger than the work area", {-100, -100, 5000, 4000}, SW_SHOWNORMAL, CRect(0, 32, 1920, 1080),
         SW_SHOWNORMAL},
        // Narrower than a frame can be, at the right monitor's left edge: the
        // smallest frame, still inside the work area it started in.
        {"narrower than a frame", {1920, 100, 1930, 600}, SW_SHOWNORMAL,
         CRect(1920, 100, 1920 + ::GetSystemMetrics(SM_CXMINTRACK), 600), SW_SHOWNORMAL},
        {"inverted", {900, 800, 100, 200}, SW_SHOWNORMAL, creation, -1},
        {"empty", {100, 200, 100, 800}, SW_SHOWNORMAL, creation, -1},
        {"on no monitor", {9000, 9000, 9500, 9400}, SW_SHOWNORMAL, creation, -1},
        {"absurd", {-2000000000, -2000000000, 2000000000, 2000000000}, SW_SHOWNORMAL, creation, -1},
        {"maximized but inverted", {900, 800, 100, 200}, SW_MAXIMIZE, creation, -1},
    };
    CTestFrame frame; // never created: only its implementation is asked
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        WritePlacement(c.saved, 0, c.nShowCmd);
        // Set again for each case, because an accepted placement changes it and a refused one is
        // checked against this value.
        m_app.m_nCmdShow = SW_SHOWDEFAULT;
        CREATESTRUCT cs{};
        cs.hInstance = AfxGetInstanceHandle() != nullptr ? AfxGetInstanceHandle() : reinterpret_cast<HINSTANCE>(1);
        cs.x = creation.left;
        cs.y = creation.top;
        cs.cx = creation.Width();
        cs.cy = creation.Height();
        // Works on the creation structure in place. That holds a position and a size, so the check
        // below turns it back into a rectangle.
        frame.GetFrameImpl().RestoreWindowPlacement(cs);
        EXPECT_EQ(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), c.expected);
        EXPECT_EQ(m_app.m_nCmdShow, c.nAppShowCmd == -1 ? SW_SHOWDEFAULT : c.nAppShowCmd);
    }
    // A minimized start is the application's own choice and stays.
    WritePlacement(RECT{100, 200, 900, 800}, 0, SW_MAXIMIZE);
    m_app.m_nCmdShow = SW_SHOWMINIMIZED;
    CREATESTRUCT cs{};
    cs.hInstance = reinterpret_cast<HINSTANCE>(1);
    frame.GetFrameImpl().RestoreWindowPlacement(cs);
    EXPECT_EQ(m_app.m_nCmdShow, SW_SHOWMINIMIZED);
    // A secondary frame keeps no state.
    frame.GetFrameImpl().m_bIsSecondaryFrame = TRUE;
    cs = CREATESTRUCT{};
    cs.hInstance = reinterpret_cast<HINSTANCE>(1);
    frame.GetFrameImpl().RestoreWindowPlacement(cs);
    // The structure was zeroed again and the stored rectangle is 800 wide, so a width of 0 means
    // nothing was copied into it.
    EXPECT_EQ(cs.cx, 0);
}

// Windows gives a placement's normal rectangle relative to the work area, while GetWindowRect uses
// screen coordinates. Mixing the two under this panel would shift the frame by 32 pixels per
// restart, for example from a top of 150 to 118 and then 86.
TEST_F(FrameTest, FiveRestartsUnderAPanelKeepTheFrameWhereItWas)
{
    BACKEND_MONITOR m;
    m.rcMonitor = RECT{0, 0, 1920, 1080};
    m.rcWork = RECT{0, 32, 1920, 1080};
    m.bPrimary = true;
    PlatformGetHeadlessBackend()->SetMonitors({m});
    const CRect first(200, 150, 1000, 750);
    CRect rectSeen;
    for (int nRun = 0; nRun < 5; ++nRun) {
        SCOPED_TRACE(nRun);
        CTestFrame* pFrame = MakeFrame(first);
        ASSERT_NE(pFrame, nullptr);
        pFrame->GetWindowRect(&rectSeen);
        EXPECT_EQ(rectSeen, first);
        // Stored while the window still exists. Each later run then starts with what the run
        // before it left.
        pFrame->GetFrameImpl().StoreWindowPlacement();
        DestroyFrame();
    }
}

TEST_F(FrameTest, WorkspaceLoadsAndSavesThroughTheFrameInItsOrder)
{
    CTestFrame frame;
    CRecordingImpl impl(&frame);
    // Makes the load ask for a menu bar. The recorder answers FALSE, and the expected calls show
    // that the load carries on regardless.
    m_workspace->m_bCreateMenuBar = TRUE;
    // The dock layout is read only once a version is stored.
    ASSERT_TRUE(m_workspace->SaveState(static_cast<LPCTSTR>(nullptr), &impl));
    EXPECT_EQ(impl.m_calls, (std::vector<std::string>{"SaveDockState", "SaveUserToolbars", "SaveTearOffToolbars",
                                                       "StoreWindowPlacement"}));
    impl.m_calls.clear();
    EXPECT_FALSE(m_workspace->IsRestoringState());
    ASSERT_TRUE(m_workspace->LoadState(static_cast<LPCTSTR>(nullptr), &impl));
    // The toolbars come before the dock layout, since a layout can only place bars that already
    // exist.
    EXPECT_EQ(impl.m_calls,
              (std::vector<std::string>{"CreateMenuBar", "SetInputMode", "LoadUserToolbars", "LoadTearOffToolbars",
                                        "LoadDockState", "SetDockState"}));
    // The restoring flag must be down again once the load returns, as it was before.
    EXPECT_FALSE(m_workspace->IsRestoringState());

    // The reset removes the whole workspace key.
    EXPECT_TRUE(KeyExists(kWorkspacePath));
    EXPECT_TRUE(m_workspace->ResetRegistryBase(nullptr));
    EXPECT_FALSE(KeyExists(kWorkspacePath));
    // Nothing was stored under this base, so the reset reports FALSE, yet the workspace still
    // switches to the new base.
    EXPECT_FALSE(m_workspace->ResetRegistryBase(L"Elsewhere"));
    EXPECT_EQ(m_workspace->GetRegistryBase(), CString(L"Elsewhere"));
}
