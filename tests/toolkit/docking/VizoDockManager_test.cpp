// The dock manager in a real frame on the headless back end: the dock bars
// and auto-hide bars it makes, docking by program, the saved layout with
// damaged and hostile values, and the common check after each step.
#include "../frames/FrameTestFixture.h"

#include "VizoAutoHideButton.h"
#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoControlBar.h"
#include "VizoDockBar.h"
#include "VizoDockBarRow.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoSlider.h"
#include "VizoSmartDockingManager.h"
#include "VizoSmartDockingParams.h"

#include "VizoDockingServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"

#include "Archive.h"
#include "MemFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr UINT kDmMonitorId = 3009;
constexpr DWORD kDmMonitorStyle = 0x56004140;

// A fixed-size bar standing in for a toolbar.
class CDmToolBar : public CVizoControlBar {
public:
    CSize m_size = CSize(120, 24);
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) override { return m_size; }
};

// A dock bar that can make no row.
class CDmRowlessDockBar : public CVizoDockBar {
public:
    CVizoDockBarRow* CreateRow(CVizoDockBar* /*pParent*/, int /*nOffset*/, int /*nHeight*/) override { return nullptr; }
};

std::vector<BYTE> DmBytes(const std::vector<int>& values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
    return bytes;
}

std::vector<int> DmInts(const std::vector<BYTE>& bytes, size_t nFrom, size_t nCount)
{
    std::vector<int> values;
    for (size_t i = 0; i < nCount && nFrom + 4 * i + 4 <= bytes.size(); ++i) {
        int v = 0;
        std::memcpy(&v, bytes.data() + nFrom + 4 * i, 4);
        values.push_back(v);
    }
    return values;
}

// A smart docking manager of the application's own class.
class CDmSmartDocking : public CVizoSmartDockingManager {
    DECLARE_DYNCREATE(CDmSmartDocking)
};
IMPLEMENT_DYNCREATE(CDmSmartDocking, CVizoSmartDockingManager)

// Offsets of every 32-bit value equal to v, on 4-byte steps.
std::vector<size_t> DmFind(const std::vector<BYTE>& bytes, int v)
{
    std::vector<size_t> at;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        int x = 0;
        std::memcpy(&x, bytes.data() + i, 4);
        if (x == v)
            at.push_back(i);
    }
    return at;
}

void DmPut(std::vector<BYTE>& bytes, size_t at, int v)
{
    std::memcpy(bytes.data() + at, &v, 4);
}

} // namespace

class DockManagerTest : public FrameTest {
protected:
    void TearDown() override
    {
        CVizoDockManager::m_bRestoringDockState = FALSE;
        CVizoDockManager::SetDockMode(2);
        CVizoDockManager::m_nMarkerTheme = 0;
        CVizoSmartDockingParams::Get().m_pRTCManager = nullptr;
        g_bVizoSmartDockingStale = FALSE;
        CVizoAutoHideButton::m_bFlatLayout = TRUE;
        if (m_pane && ::IsWindow(m_pane->GetSafeHwnd()))
            m_pane->DestroyWindow();
        DestroyFrame();
        m_pane.reset();
        FrameTest::TearDown();
    }

    // The main window's road: docking and auto-hide on every side, the
    // monitor pane docked at the right.
    CVizoDockManager* MakeMonitorFrame()
    {
        CTestFrame* pFrame = MakeFrame();
        if (pFrame == nullptr)
            return nullptr;
        pFrame->EnableDocking(0xF000);
        pFrame->EnableAutoHideBars(0xF000, FALSE);
        m_pane = std::make_unique<CVizoDockingControlBar>();
        if (!m_pane->CreateInRect(L"Monitor panel", pFrame, CRect(0, 0, 250, 300), TRUE, kDmMonitorId,
                                  kDmMonitorStyle, 0x20, 15))
            return nullptr;
        m_pane->EnableDocking(0xF000);
        pFrame->DockControlBar(m_pane.get());
        pFrame->RecalcLayout();
        Pump();
        return &pFrame->GetDockManager();
    }
    CVizoDockManager& Manager() { return m_frame->GetDockManager(); }
    static int CountChildren(HWND hParent)
    {
        int n = 0;
        for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            ++n;
        return n;
    }

    std::unique_ptr<CVizoDockingControlBar> m_pane;
};

// ---------------------------------------------------------------------------
// Registry of bars and the layout pass

TEST_F(DockManagerTest, DockBarsThenAutoHideBarsInSideOrder)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    ASSERT_TRUE(dm.EnableAutoHideBars(0xF000));
    const auto& bars = dm.GetControlBars();
    ASSERT_EQ(bars.size(), 8u);
    const UINT ids[4] = {0xE81B, 0xE81E, 0xE81C, 0xE81D};
    const DWORD sides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (int i = 0; i < 4; ++i) {
        auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, bars[i]);
        ASSERT_NE(pDockBar, nullptr) << i;
        EXPECT_FALSE(pDockBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideDockBar))) << i;
        EXPECT_EQ(pDockBar->GetDockBarID(), ids[i]);
        EXPECT_EQ(static_cast<UINT>(pDockBar->GetDlgCtrlID()), ids[i]);
        auto* pAutoHide = DYNAMIC_DOWNCAST(CVizoAutoHideDockBar, bars[i + 4]);
        ASSERT_NE(pAutoHide, nullptr) << i;
        EXPECT_EQ(pAutoHide->GetCurrentAlignment(), sides[i]);
        EXPECT_EQ(dm.FindDockBar(sides[i], FALSE), pAutoHide);
        EXPECT_EQ(dm.FindDockBar(sides[i], TRUE), pDockBar);
    }
    // Enabling again adds nothing.
    EXPECT_TRUE(dm.EnableDocking(CBRS_ALIGN_TOP));
    EXPECT_EQ(dm.GetControlBars().size(), 8u);
    EXPECT_EQ(dm.CheckInvariants(), "");
}

TEST_F(DockManagerTest, AlignRectToClientClipsOnlyWhenAsked)
{
    const CRect client(0, 0, 100, 50);
    struct Case {
        DWORD dwAlign;
        BOOL bHorz;
        BOOL bClip;
        CRect rectIn;
        CRect rectOut;
    };
    const Case cases[] = {
        {CBRS_ALIGN_TOP, TRUE, FALSE, CRect(5, 5, 15, 25), CRect(0, 0, 100, 20)},
        {CBRS_ALIGN_BOTTOM, TRUE, FALSE, CRect(5, 5, 15, 25), CRect(0, 30, 100, 50)},
        {CBRS_ALIGN_LEFT, FALSE, FALSE, CRect(5, 5, 35, 25), CRect(0, 0, 30, 50)},
        {CBRS_ALIGN_RIGHT, FALSE, FALSE, CRect(5, 5, 35, 25), CRect(70, 0, 100, 50)},
        // Too thick: a toolbar may stick out, a pane is cut to what is left.
        {CBRS_ALIGN_TOP, TRUE, FALSE, CRect(0, 0, 10, 80), CRect(0, 0, 100, 80)},
        {CBRS_ALIGN_TOP, TRUE, TRUE, CRect(0, 0, 10, 80), CRect(0, 0, 100, 50)},
        {CBRS_ALIGN_BOTTOM, TRUE, TRUE, CRect(0, 0, 10, 80), CRect(0, 0, 100, 50)},
        {CBRS_ALIGN_RIGHT, FALSE, TRUE, CRect(0, 0, 130, 10), CRect(0, 0, 100, 50)},
    };
    for (const Case& c : cases) {
        CRect rect = c.rectIn;
        CVizoDockManager::AlignRectToClient(client, rect, c.dwAlign, c.bHorz, c.bClip);
        EXPECT_EQ(rect, c.rectOut) << std::hex << c.dwAlign << " clip " << c.bClip;
    }
}

TEST_F(DockManagerTest, EmptyBarListOnlyRefreshesTheClientArea)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoDockManager& dm = Manager();
    dm.AdjustDockingLayout(nullptr);
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    EXPECT_EQ(dm.GetClientAreaBounds(), rectClient);
}

TEST_F(DockManagerTest, ToolbarDocksIntoARowThatGrowsTheTopDockBar)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    auto* pDockBar = dm.FindDockBar(CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(pDockBar, nullptr);
    CDmToolBar bar;
    ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), m_frame, 501,
                                     CBRS_ALIGN_TOP, nullptr));
    bar.EnableDocking(0xF000);
    ASSERT_TRUE(pDockBar->DockControlBar(&bar, VIZO_DM_UNKNOWN, nullptr));
    ASSERT_EQ(pDockBar->GetRowCount(), 1);
    EXPECT_EQ(pDockBar->GetRows().front()->GetRowOffset(), 0);
    EXPECT_EQ(pDockBar->GetRows().front()->GetRowHeight(), 24);
    CRect rectDockBar;
    pDockBar->GetWindowRect(&rectDockBar);
    EXPECT_EQ(rectDockBar.Height(), 24);
    EXPECT_TRUE(pDockBar->IsWindowVisible());
    EXPECT_EQ(dm.FindBarByID(501), &bar);
    EXPECT_EQ(dm.FindDockBarOfBar(&bar), pDockBar);
    // The view's area starts below the toolbar's row.
    EXPECT_EQ(dm.GetClientAreaBounds().top, 24);
    // Taking it out removes the row and shrinks the dock bar again.
    pDockBar->RemoveControlBar(&bar);
    EXPECT_EQ(pDockBar->GetRowCount(), 0);
    pDockBar->GetWindowRect(&rectDockBar);
    EXPECT_EQ(rectDockBar.Height(), 0);
    EXPECT_EQ(dm.CheckInvariants(), "");
    bar.DestroyWindow();
}

TEST_F(DockManagerTest, FailedRowLeavesTheBarUnmoved)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pDockBar = new CDmRowlessDockBar; // deletes itself with its window
    ASSERT_TRUE(pDockBar->Create(CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), pFrame, 0, nullptr));
    CDmToolBar bar;
    ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(30, 40, 150, 64), pFrame, 502,
                                     CBRS_ALIGN_TOP, nullptr));
    CRect rectBefore;
    bar.GetWindowRect(&rectBefore);
    for (int nMethod : {VIZO_DM_UNKNOWN, VIZO_DM_RECT, VIZO_DM_DBL_CLICK}) {
        EXPECT_FALSE(pDockBar->DockControlBar(&bar, nMethod, nullptr)) << nMethod;
        CRect rectAfter;
        bar.GetWindowRect(&rectAfter);
        EXPECT_EQ(rectAfter, rectBefore) << nMethod;
        EXPECT_FALSE(pDockBar->IsBarDocked(&bar)) << nMethod;
        EXPECT_EQ(bar.GetDockBarRow(), nullptr) << nMethod;
    }
    bar.DestroyWindow();
    pDockBar->DestroyWindow();
}

TEST_F(DockManagerTest, SavedRowIndexOutsideTheRowsGivesOneNewLastRow)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    auto* pDockBar = dm.FindDockBar(CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(pDockBar, nullptr);
    for (int nIndex : {-5, 1000000, 0x7FFFFFFF}) {
        CDmToolBar bar;
        ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), m_frame, 503,
                                         CBRS_ALIGN_TOP, nullptr));
        bar.GetRecentDockInfo().m_nRecentRowIndex = nIndex;
        CVizoDockManager::m_bRestoringDockState = TRUE;
        EXPECT_TRUE(pDockBar->DockControlBar(&bar, VIZO_DM_RECT, nullptr)) << nIndex;
        CVizoDockManager::m_bRestoringDockState = FALSE;
        EXPECT_EQ(pDockBar->GetRowCount(), 1) << nIndex;
        pDockBar->RemoveControlBar(&bar);
        bar.DestroyWindow();
    }
    EXPECT_EQ(dm.CheckInvariants(), "");
}

TEST_F(DockManagerTest, FreshPaneGivenTheTopDockBarIdStaysUndocked)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    ASSERT_TRUE(dm.EnableAutoHideBars(0xF000));
    CVizoDockingControlBar pane;
    ASSERT_TRUE(pane.CreateInRect(L"Fresh", m_frame, CRect(0, 0, 200, 200), TRUE, 4000, kDmMonitorStyle, 0x20, 15));
    const size_t nBars = dm.GetControlBars().size();
    dm.DockControlBar(&pane, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(dm.GetControlBars().size(), nBars);
    EXPECT_FALSE(dm.IsBarListed(&pane));
    EXPECT_EQ(pane.GetDefaultSlider(), nullptr);
    EXPECT_EQ(dm.CheckInvariants(), "");
    pane.DestroyWindow();
}

TEST_F(DockManagerTest, ListsRefuseWhatTheyHoldAndInsertOnlyBesideListedTargets)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(CBRS_ALIGN_TOP));
    CDmToolBar a;
    CDmToolBar b;
    ASSERT_TRUE(a.CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 10, 10), m_frame, 601, 0, nullptr));
    ASSERT_TRUE(b.CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 10, 10), m_frame, 602, 0, nullptr));
    EXPECT_TRUE(dm.AddControlBar(&a));
    EXPECT_FALSE(dm.AddControlBar(&a));
    EXPECT_FALSE(dm.InsertControlBar(&b, &b));
    EXPECT_TRUE(dm.InsertControlBar(&b, &a, FALSE));
    ASSERT_EQ(dm.GetControlBars().size(), 3u);
    EXPECT_EQ(dm.GetControlBars()[1], &b);
    EXPECT_EQ(dm.GetControlBars()[2], &a);
    dm.RemoveControlBarFromDockManager(&a, FALSE, FALSE, FALSE, nullptr);
    dm.RemoveControlBarFromDockManager(&b, FALSE, FALSE, FALSE, nullptr);
    EXPECT_EQ(dm.GetControlBars().size(), 1u);
    a.DestroyWindow();
    b.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Auto-hide buttons

TEST_F(DockManagerTest, BareAutoHideButtonMeasuresSixByFour)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoAutoHideButton::m_bFlatLayout = FALSE;
    CVizoAutoHideButton noPane;
    noPane.Create(nullptr, nullptr, CBRS_ALIGN_TOP);
    EXPECT_EQ(noPane.CalcButtonExtent(FALSE), CSize(4, 4));

    CVizoDockingControlBar pane;
    ASSERT_TRUE(pane.CreateInRect(L"", m_frame, CRect(0, 0, 100, 100), TRUE, 4001, kDmMonitorStyle, 0x20, 15));
    auto* pToolBar = new CVizoAutoHideToolBar; // deletes itself with its window
    ASSERT_TRUE(pToolBar->CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 0, 0), m_frame, 1, 0, nullptr));
    CVizoAutoHideButton* pButton = pToolBar->AddPaneButton(&pane, CBRS_ALIGN_TOP);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->CalcButtonExtent(FALSE), CSize(6, 4));
    EXPECT_EQ(pButton->GetRect(), CRect(0, 0, 6, 4));
    CRect rectToolBar;
    pToolBar->GetWindowRect(&rectToolBar);
    EXPECT_EQ(rectToolBar.Size(), CSize(6, 4));
    EXPECT_EQ(pToolBar->CountVisibleButtons(), 1);
    EXPECT_EQ(pToolBar->ButtonAtPoint(CPoint(3, 2)), pButton);
    EXPECT_EQ(pToolBar->ButtonAtPoint(CPoint(7, 2)), nullptr);
    // Not a docking pane: no button.
    EXPECT_EQ(pToolBar->AddPaneButton(nullptr, CBRS_ALIGN_TOP), nullptr);
    pane.SetAutoHideParents(nullptr, nullptr);
    pToolBar->DestroyWindow();
    pane.DestroyWindow();
}

// A button keeps the extent of its text between layout passes, but measures
// again when the pane's text or the font changes.
TEST_F(DockManagerTest, AutoHideButtonMeasuresAgainWhenItsTextOrFontChanges)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoAutoHideButton::m_bFlatLayout = FALSE;
    CVizoDockingControlBar pane;
    ASSERT_TRUE(pane.CreateInRect(L"Out", m_frame, CRect(0, 0, 100, 100), TRUE, 4001, kDmMonitorStyle, 0x20, 15));
    auto* pToolBar = new CVizoAutoHideToolBar; // deletes itself with its window
    ASSERT_TRUE(pToolBar->CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 0, 0), m_frame, 1, 0, nullptr));
    CVizoAutoHideButton* pButton = pToolBar->AddPaneButton(&pane, CBRS_ALIGN_TOP);
    ASSERT_NE(pButton, nullptr);
    const CSize sizeShort = pButton->CalcButtonExtent(TRUE);
    EXPECT_EQ(pButton->CalcButtonExtent(TRUE), sizeShort);

    pane.SetWindowText(L"Output of the last lookup");
    const CSize sizeLong = pButton->CalcButtonExtent(TRUE);
    EXPECT_GT(sizeLong.cx, sizeShort.cx + 40);

    CVizoGlobalData& data = VIZOGetGlobalData();
    LOGFONTW lf{};
    data.m_fontRegular.GetLogFont(&lf);
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight * 2 : -24;
    data.m_fontRegular.DeleteObject();
    ASSERT_TRUE(data.m_fontRegular.CreateFontIndirect(&lf));
    const CSize sizeLarge = pButton->CalcButtonExtent(TRUE);
    data.UpdateFonts();
    EXPECT_GT(sizeLarge.cx, sizeLong.cx);
    EXPECT_GT(sizeLarge.cy, sizeLong.cy);
    EXPECT_EQ(pButton->CalcButtonExtent(TRUE), sizeLong);

    pane.SetAutoHideParents(nullptr, nullptr);
    pToolBar->DestroyWindow();
    pane.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The saved layout

TEST_F(DockManagerTest, MonitorPaneLayoutWritesOnePaneAndOneSliderRecordTailFirst)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    EXPECT_EQ(pDm->CheckInvariants(), "");
    std::vector<BYTE> bytes;
    ASSERT_TRUE(pDm->SaveStateToBytes(bytes));
    const std::vector<int> head = DmInts(bytes, 0, 4);
    ASSERT_EQ(head.size(), 4u);
    EXPECT_EQ(head[0], 0);    // N1
    EXPECT_EQ(head[1], 2);    // N2
    // Tail first: the slider (added after the pane) and its data, then
    // the pane's record; no mini frames, auto-hidden or MDI-tabbed panes.
    EXPECT_EQ(head[2], 0);
    const std::vector<int> tail = DmInts(bytes, bytes.size() - 20, 5);
    EXPECT_EQ(tail, (std::vector<int>{1, 3009, 0, 0, 0}));

    // It reads back, and applying it keeps one home for the pane.
    ASSERT_TRUE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size())));
    pDm->SetDockState();
    Pump();
    EXPECT_EQ(pDm->CheckInvariants(), "");
    EXPECT_TRUE(m_pane->IsWindowVisible());
    std::vector<BYTE> again;
    ASSERT_TRUE(pDm->SaveStateToBytes(again));
    EXPECT_EQ(again, bytes);

    if (const char* pszDir = std::getenv("LUMBR_WRITE_DOCKSTATE_SEEDS")) {
        std::ofstream(std::string(pszDir) + "/monitor-right.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Also through the registry.
    ASSERT_TRUE(pDm->SaveState(nullptr, 0));
    EXPECT_TRUE(pDm->LoadState(nullptr, 0));
}

TEST_F(DockManagerTest, TruncatedLayoutFailsCleanlyAndSetDockStateDoesNothing)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(pDm->SaveStateToBytes(bytes));
    const HWND hFrame = m_frame->GetSafeHwnd();
    const int nChildren = CountChildren(hFrame);
    const std::vector<CVizoBaseControlBar*> barsBefore(pDm->GetControlBars());
    for (size_t nCut : {bytes.size() - 6, bytes.size() / 2, size_t(18), size_t(3)}) {
        EXPECT_FALSE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(nCut))) << nCut;
        EXPECT_TRUE(pDm->IsLoadFailed());
        EXPECT_TRUE(pDm->GetLoadedBars().empty());
        Pump();
        // The slider read before the cut is gone again; the pane was not
        // marked restored.
        EXPECT_EQ(CountChildren(hFrame), nChildren) << nCut;
        EXPECT_FALSE(m_pane->IsRestoredFromRegistry()) << nCut;
        pDm->SetDockState();
        EXPECT_EQ(pDm->GetControlBars(), barsBefore) << nCut;
        EXPECT_EQ(pDm->CheckInvariants(), "") << nCut;
    }
    // A good read clears the failure.
    EXPECT_TRUE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size())));
    EXPECT_FALSE(pDm->IsLoadFailed());
}

std::vector<BYTE> HexBytes(const char* hex)
{
    std::vector<BYTE> out;
    for (const char* p = hex; p[0] != 0 && p[1] != 0; p += 2)
        out.push_back(static_cast<BYTE>(std::stoi(std::string(p, 2), nullptr, 16)));
    return out;
}

TEST_F(DockManagerTest, HostileLayoutsAreRefusedAndKeepTheDefaultLayout)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    std::vector<BYTE> good;
    ASSERT_TRUE(pDm->SaveStateToBytes(good));
    const std::vector<CVizoBaseControlBar*> barsBefore(pDm->GetControlBars());
    const int nChildren = CountChildren(m_frame->GetSafeHwnd());
    CRect rectPane;
    m_pane->GetWindowRect(&rectPane);

    std::vector<std::vector<BYTE>> cases = {
        DmBytes({0x7FFFFFFF}),                     // a count far beyond the bytes
        DmBytes({0, 0x10000, 1, 3009}),            // the same in block 2
        DmBytes({-1}),                             // a negative count
        DmBytes({0, 1, 1, 424242, 0, 0, 0}),       // an id naming no pane
        DmBytes({0, 2, 1, 3009, 1, 3009, 0, 0, 0}), // the same pane twice
        DmBytes({0, 1, 7, 3009, 0, 0, 0}),         // an unknown tag
        DmBytes({0, 0, 1, 0xFFFF}),                // a mini frame of no known class
        DmBytes({0, 0, 0, 0x0FFFFFFF}),            // auto-hide count beyond the bytes
        // A bar container whose node reader made inner sliders before the
        // read failed: they go with the undone bars.
        HexBytes("0000000002000000000000000040000001000000ffffffffffffffff1002000000000000160200003102000001000000"
                 "02000010060000000100000000e1e1e1e1e10100000000e1e1e1e1e1e1e1000000000000e1e1e1e1e1e1e1e1e1e1e1e1"
                 "e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e10a0000000000c1f5000e0000000000000000000000000000"
                 "00000000000000000000000000000000"),
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(pDm->LoadStateFromBytes(cases[i].data(), static_cast<UINT>(cases[i].size()))) << i;
        pDm->SetDockState();
        Pump();
        EXPECT_EQ(pDm->GetControlBars(), barsBefore) << i;
        EXPECT_EQ(CountChildren(m_frame->GetSafeHwnd()), nChildren) << i;
        CRect rectNow;
        m_pane->GetWindowRect(&rectNow);
        EXPECT_EQ(rectNow, rectPane) << i;
        EXPECT_EQ(pDm->CheckInvariants(), "") << i;
    }
}

TEST_F(DockManagerTest, TabDataOfAnUnknownTabbedPaneIsSkippedAndTheRestReads)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    std::vector<BYTE> layout;
    ASSERT_TRUE(pDm->SaveStateToBytes(layout));
    // Block 1 names id 777, which is no tabbed pane, with two tabs of data.
    std::vector<BYTE> bytes = DmBytes({1, 777});
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            std::vector<CVizoRestoredTabInfo> tabs(2);
            tabs[0].m_strText = L"A";
            tabs[1].m_strText = L"B";
            CVizoBaseTabWnd::WriteTabState(ar, tabs, 0, 0);
            ar.Flush();
        }
        const UINT n = static_cast<UINT>(file.GetLength());
        BYTE* p = file.Detach();
        bytes.insert(bytes.end(), p, p + n);
        std::free(p);
    }
    // The rest is the saved layout after its own N1 = 0.
    bytes.insert(bytes.end(), layout.begin() + 4, layout.end());
    ASSERT_TRUE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size())));
    EXPECT_EQ(pDm->GetLoadedBars().size(), 2u); // the slider and the pane
    pDm->SetDockState();
    Pump();
    EXPECT_EQ(pDm->CheckInvariants(), "");
}

// Pinned back in, then the saved layout puts it back in the auto-hide bar.
TEST_F(DockManagerTest, AutoHiddenPaneComesBackAutoHidden)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    ASSERT_NE(m_pane->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT), nullptr);
    Pump();
    ASSERT_TRUE(m_pane->IsAutoHideMode());
    EXPECT_EQ(pDm->CheckInvariants(), "");
    std::vector<BYTE> bytes;
    ASSERT_TRUE(pDm->SaveStateToBytes(bytes));
    EXPECT_EQ(DmInts(bytes, bytes.size() - 4, 1).front(), 0); // N5
    // Pinned back in, then the saved layout applied.
    m_pane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY);
    Pump();
    ASSERT_FALSE(m_pane->IsAutoHideMode());
    ASSERT_TRUE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size())));
    ASSERT_EQ(pDm->GetLoadedAutoHideRecords().size(), 1u);
    EXPECT_EQ(pDm->GetLoadedAutoHideRecords().front().m_nBarID, kDmMonitorId);
    EXPECT_EQ(pDm->GetLoadedAutoHideRecords().front().m_dwBarAlignment, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    pDm->SetDockState();
    Pump();
    EXPECT_TRUE(m_pane->IsAutoHideMode());
    EXPECT_FALSE(m_pane->IsWindowVisible());
    EXPECT_EQ(pDm->CheckInvariants(), "");

    // Seeds for the layout fuzz target, written on request.
    if (const char* pszDir = std::getenv("LUMBR_WRITE_DOCKSTATE_SEEDS")) {
        std::ofstream(std::string(pszDir) + "/auto-hidden-right.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// A slider record whose tree names a pane this program lacks, followed by
// the monitor pane's own record: the pane must not be tied to a slider
// whose tree does not hold it (it would end up in no tree, and the layout
// saved from there would give it a second home when read).
TEST_F(DockManagerTest, TreeNamingAnUnknownPaneIsRefusedAndThePaneKeepsItsHome)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    std::vector<BYTE> good;
    ASSERT_TRUE(pDm->SaveStateToBytes(good));
    // The slider's tree names 3009 before the pane record at the end does.
    const std::vector<size_t> at = DmFind(good, static_cast<int>(kDmMonitorId));
    ASSERT_GE(at.size(), 2u);
    ASSERT_EQ(at.back(), good.size() - 16);
    CVizoSlider* pSliderBefore = m_pane->GetDefaultSlider();
    ASSERT_NE(pSliderBefore, nullptr);
    std::vector<CVizoBaseControlBar*> barsBefore(pDm->GetControlBars());
    int nChildren = CountChildren(m_frame->GetSafeHwnd());

    // Each place in the tree that names the pane in turn, then all of them.
    std::vector<std::vector<size_t>> patches;
    for (size_t i = 0; i + 1 < at.size(); ++i)
        patches.push_back({at[i]});
    patches.push_back(std::vector<size_t>(at.begin(), at.end() - 1));
    for (const std::vector<size_t>& patch : patches) {
        std::vector<BYTE> bytes = good;
        for (size_t nAt : patch)
            DmPut(bytes, nAt, 3010);
        EXPECT_FALSE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size()))) << patch.front();
        pDm->SetDockState();
        Pump();
        EXPECT_EQ(pDm->CheckInvariants(), "") << patch.front();
        EXPECT_EQ(pDm->GetControlBars(), barsBefore) << patch.front();
        EXPECT_EQ(CountChildren(m_frame->GetSafeHwnd()), nChildren) << patch.front();
        EXPECT_EQ(m_pane->GetDefaultSlider(), pSliderBefore) << patch.front();
        // What is saved now reads back and keeps one home.
        std::vector<BYTE> again;
        ASSERT_TRUE(pDm->SaveStateToBytes(again));
        EXPECT_EQ(again, good) << patch.front();
        ASSERT_TRUE(pDm->LoadStateFromBytes(again.data(), static_cast<UINT>(again.size())));
        pDm->SetDockState();
        Pump();
        EXPECT_EQ(pDm->CheckInvariants(), "") << patch.front();
        // The good layout read again made a new group for the next round.
        pSliderBefore = m_pane->GetDefaultSlider();
        barsBefore = pDm->GetControlBars();
        nChildren = CountChildren(m_frame->GetSafeHwnd());
    }
}

// A slider record must stand at one side and have corners a window can
// have (measured without overflow); otherwise the layout is refused.
TEST_F(DockManagerTest, SliderRecordsWithoutOneSideOrWithWildCornersAreRefused)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    std::vector<BYTE> good;
    ASSERT_TRUE(pDm->SaveStateToBytes(good));
    // The slider record follows N1, N2 and its tag: side, visible, id,
    // step, then left, top, right, bottom.
    ASSERT_EQ(DmInts(good, 12, 1).front(), static_cast<int>(CBRS_ALIGN_RIGHT));
    const std::vector<BYTE> bytesBefore = good;
    struct Case {
        const char* name;
        std::vector<std::pair<size_t, int>> patch;
    } cases[] = {
        {"several side bits and more", {{12, 0x3FF6}, {40, 16944}}},
        {"no side", {{12, 0}}},
        {"top far below zero", {{32, INT_MIN}}},
        {"right far beyond left", {{28, INT_MIN}, {36, INT_MAX}}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        for (const auto& [nAt, v] : c.patch)
            DmPut(bytes, nAt, v);
        EXPECT_FALSE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size()))) << c.name;
        pDm->SetDockState();
        Pump();
        EXPECT_EQ(pDm->CheckInvariants(), "") << c.name;
        EXPECT_EQ(m_pane->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT)) << c.name;
        std::vector<BYTE> again;
        ASSERT_TRUE(pDm->SaveStateToBytes(again));
        EXPECT_EQ(again, bytesBefore) << c.name;
    }
}

// A pane a read tree holds is tied to that tree's slider even without a
// record of its own (a pane that cannot float writes none), so it leaves
// its old group instead of standing in two.
TEST_F(DockManagerTest, PaneHeldByAReadTreeWithoutARecordMovesToThatTree)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(pDm->SaveStateToBytes(bytes));
    // Drop the pane record (tag 1, 3009) at the end of block 2.
    ASSERT_EQ(DmInts(bytes, 4, 1).front(), 2);
    DmPut(bytes, 4, 1);
    bytes.erase(bytes.end() - 20, bytes.end() - 12);
    CVizoSlider* pOld = m_pane->GetDefaultSlider();
    ASSERT_NE(pOld, nullptr);
    const HWND hOld = pOld->GetSafeHwnd();

    ASSERT_TRUE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size())));
    pDm->SetDockState();
    Pump();
    EXPECT_EQ(pDm->CheckInvariants(), "");
    CVizoSlider* pNew = m_pane->GetDefaultSlider();
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew->GetSafeHwnd(), hOld);
    EXPECT_FALSE(::IsWindow(hOld)) << "the emptied group's slider goes";
    EXPECT_TRUE(pDm->IsBarListed(pNew));
}

// A group a small frame cut when the layout was saved (the program closed
// while its window was tiny) asks for its extent again in the next frame,
// and gets it once there is room; the layout archive itself is unchanged.
TEST_F(DockManagerTest, GroupCutWhenTheLayoutWasSavedGetsItsWidthBackInTheNextFrame)
{
    ASSERT_NE(MakeMonitorFrame(), nullptr);
    auto paneWidth = [this] {
        CRect rect;
        m_pane->GetWindowRect(&rect);
        return rect.Width();
    };
    auto sizeFrame = [this](int cx, int cy) {
        m_frame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    };
    auto newFrame = [this] {
        m_pane->DestroyWindow();
        m_pane.reset();
        DestroyFrame();
        return MakeMonitorFrame();
    };
    ASSERT_EQ(paneWidth(), 250);
    sizeFrame(200, 150);
    const int nCut = paneWidth();
    ASSERT_LT(nCut, 250);
    std::vector<BYTE> layoutCut;
    ASSERT_TRUE(Manager().SaveStateToBytes(layoutCut));
    ASSERT_TRUE(Manager().SaveState(L"Cut", 0));
    const std::vector<BYTE> wanted = Manager().SaveWantedExtentsToBytes();
    EXPECT_EQ(DmInts(wanted, 0, 2), (std::vector<int>{static_cast<int>(kDmMonitorId), 256}));

    // Read into a frame as small as the one it was saved from, then grown.
    CVizoDockManager* pDm = newFrame();
    ASSERT_NE(pDm, nullptr);
    sizeFrame(200, 150);
    ASSERT_TRUE(pDm->LoadState(L"Cut", 0));
    std::vector<BYTE> layoutRead;
    ASSERT_TRUE(pDm->SaveStateToBytes(layoutRead));
    pDm->SetDockState();
    Pump();
    EXPECT_EQ(paneWidth(), nCut);
    sizeFrame(800, 600);
    EXPECT_EQ(paneWidth(), 250);
    EXPECT_EQ(pDm->CheckInvariants(), "");
    EXPECT_TRUE(pDm->SaveWantedExtentsToBytes().empty()) << "nothing is cut any more";

    // Read into a roomy frame: whole at once.
    pDm = newFrame();
    ASSERT_NE(pDm, nullptr);
    ASSERT_TRUE(pDm->LoadState(L"Cut", 0));
    pDm->SetDockState();
    Pump();
    EXPECT_EQ(paneWidth(), 250);
    EXPECT_EQ(pDm->CheckInvariants(), "");

    // Saved whole, the stale extent goes: a later narrow drag stays narrow.
    ASSERT_TRUE(pDm->SaveState(L"Cut", 0));
    CSize sizeDrag(100, 0);
    m_pane->GetDefaultSlider()->MoveSlider(sizeDrag);
    Pump();
    const int nDragged = paneWidth();
    ASSERT_LT(nDragged, 250);
    ASSERT_TRUE(pDm->SaveState(L"Cut", 0));
    pDm = newFrame();
    ASSERT_NE(pDm, nullptr);
    ASSERT_TRUE(pDm->LoadState(L"Cut", 0));
    pDm->SetDockState();
    Pump();
    EXPECT_EQ(paneWidth(), nDragged);
}

// The extents are outside input: a value of a bad size is dropped, records
// out of range are skipped, and a wanted extent never exceeds the screen.
TEST_F(DockManagerTest, WantedExtentsReadBackWithinRange)
{
    std::vector<BYTE> cut = DmBytes({3009, 256});
    cut.pop_back();
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::vector<std::pair<UINT, int>> expected;
    } cases[] = {
        {"two good records", DmBytes({3009, 256, 7, 40}), {{3009u, 256}, {7u, 40}}},
        {"empty", {}, {}},
        {"not whole records", cut, {}},
        {"no pane, id past 16 bits, no or wild extents",
         DmBytes({0, 256, 0x10000, 256, -1, 256, 3009, 0, 3009, -5, 3009, 32768, 3009, INT_MAX, 5, 32767}),
         {{5u, 32767}}},
        {"more records than any layout has", DmBytes(std::vector<int>(2 * 65, 1)), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVizoDockManager::ReadWantedExtents(c.bytes.data(), static_cast<UINT>(c.bytes.size())), c.expected)
            << c.name;
    EXPECT_TRUE(CVizoDockManager::ReadWantedExtents(nullptr, 16).empty());

    // Applied with the layout, capped at the screen's width.
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(pDm->SaveStateToBytes(bytes));
    ASSERT_TRUE(pDm->LoadStateFromBytes(bytes.data(), static_cast<UINT>(bytes.size())));
    pDm->SetLoadedWantedExtents(CVizoDockManager::ReadWantedExtents(DmBytes({3009, 32767}).data(), 8));
    pDm->SetDockState();
    Pump();
    EXPECT_EQ(pDm->CheckInvariants(), "");
    ASSERT_NE(m_pane->GetDefaultSlider(), nullptr);
    EXPECT_EQ(m_pane->GetDefaultSlider()->GetWantedExtent(), ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
}

// ---------------------------------------------------------------------------
// Docking mode and smart docking

TEST_F(DockManagerTest, SmartDockingAloneIsKeptWithImmediateDockingAndItsTheme)
{
    struct Step {
        int nMode;
        int nTheme;
        int nModeStored;
        int nThemeStored;
    };
    const Step steps[] = {
        {128, 3, 129, 3}, // smart alone takes immediate docking along
        {2, 4, 2, 3},     // other modes leave the theme
        {129, 4, 129, 4},
        {1, 0, 1, 4},
    };
    for (const Step& step : steps) {
        CVizoDockManager::SetDockMode(step.nMode, step.nTheme);
        EXPECT_EQ(CVizoDockManager::GetDockMode(), step.nModeStored) << step.nMode;
        EXPECT_EQ(CVizoDockManager::GetMarkerTheme(), step.nThemeStored) << step.nMode;
    }
}

// The markers exist only in smart docking mode: the dock manager makes its
// smart docking manager on first use, of the class the marker look names,
// and makes it again once the look has changed.
TEST_F(DockManagerTest, SmartDockingManagerIsMadeOnFirstUseInSmartModeOnly)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    EXPECT_EQ(dm.GetSmartDockingManager(), nullptr);
    EXPECT_FALSE(dm.IsSmartDockingStarted());

    CVizoDockManager::SetDockMode(128, 1);
    CVizoSmartDockingManager* pSD = dm.GetSmartDockingManager();
    ASSERT_NE(pSD, nullptr);
    EXPECT_TRUE(pSD->IsCreated());
    EXPECT_EQ(pSD->GetDockSite(), m_frame);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_EQ(dm.GetSmartDockingManager(), pSD);

    // A new look: the next request builds the manager again, here of the
    // application's class; a started manager is never replaced.
    CVizoSmartDockingParams::Get().m_pRTCManager = RUNTIME_CLASS(CDmSmartDocking);
    g_bVizoSmartDockingStale = TRUE;
    pSD = dm.GetSmartDockingManager();
    ASSERT_NE(pSD, nullptr);
    EXPECT_TRUE(pSD->IsKindOf(RUNTIME_CLASS(CDmSmartDocking)));
    EXPECT_TRUE(pSD->IsCreated());
    EXPECT_FALSE(g_bVizoSmartDockingStale);

    pSD->Start(m_frame);
    g_bVizoSmartDockingStale = TRUE;
    EXPECT_EQ(dm.GetSmartDockingManager(), pSD);
    EXPECT_TRUE(dm.IsSmartDockingStarted());
    pSD->Stop();
    g_bVizoSmartDockingStale = FALSE;

    // Back to standard docking: the made manager stays until the frame goes.
    CVizoDockManager::SetDockMode(2);
    EXPECT_EQ(dm.GetSmartDockingManager(), pSD);
}

// Registered at start-up, the docking services answer the foundation's
// docking geometry for the docking classes: the pane and its slider docked,
// then the pane floating in its mini frame.
TEST_F(DockManagerTest, DockingServicesAnswerForPanesSlidersAndMiniFrames)
{
    CVizoDockManager* pDm = MakeMonitorFrame();
    ASSERT_NE(pDm, nullptr);
    CVizoDockingServices& docking = VizoDockingNeighbour::Get();
    EXPECT_TRUE(docking.IsDockingPane(m_pane.get()));
    EXPECT_TRUE(docking.IsSlider(m_pane->GetDefaultSlider()));
    EXPECT_FALSE(docking.IsSlider(m_pane.get()));
    EXPECT_EQ(docking.GetEnabledAlignment(m_pane.get()), 0xF000u);
    EXPECT_EQ(docking.GetCurrentAlignment(m_pane.get()), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(docking.GetBarStyle(m_pane.get()) & 0x40, 0x40u) << "may float in a multi mini frame";
    EXPECT_GT(docking.GetCaptionHeight(m_pane.get()), 0);
    EXPECT_FALSE(docking.IsBarFloating(m_pane.get()));
    EXPECT_FALSE(docking.IsMiniFrame(m_frame));
    EXPECT_TRUE(CVizoGlobalUtils::IsBarInMultiMiniFrame(m_pane.get()));

    ASSERT_TRUE(m_pane->FloatControlBar(CRect(300, 300, 550, 600)));
    Pump();
    EXPECT_EQ(pDm->CheckInvariants(), "");
    CWnd* pMiniFrame = docking.GetParentMiniFrame(m_pane.get());
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(docking.IsBarFloating(m_pane.get()));
    EXPECT_TRUE(docking.IsMiniFrame(pMiniFrame));
    EXPECT_EQ(docking.GetMiniFrameBar(pMiniFrame), m_pane.get());
    EXPECT_TRUE(docking.MiniFrameFloatsDockingPane(pMiniFrame));
    EXPECT_EQ(docking.GetMiniFrameOwner(pMiniFrame), m_frame->GetSafeHwnd());
    EXPECT_EQ(VIZOGetGlobalUtils().GetDockManager(pMiniFrame), static_cast<IVizoDockManager*>(pDm));
}

// ---------------------------------------------------------------------------
// Dock bar rows

// Two toolbars in one row of the top dock bar: one docked left of the
// other is pushed into the row, and one dragged along the row pushes its
// neighbour until it passes the neighbour's middle, when they swap places.
TEST_F(DockManagerTest, ToolbarsInARowArePushedApartAndSwapPastTheMiddle)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    auto* pDockBar = dm.FindDockBar(CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(pDockBar, nullptr);
    CDmToolBar a;
    CDmToolBar b;
    b.m_size = CSize(100, 24);
    for (CDmToolBar* p : {&a, &b}) {
        ASSERT_TRUE(p->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, p->m_size.cx, 24), m_frame,
                                        p == &a ? 501 : 502, CBRS_ALIGN_TOP, nullptr));
        p->EnableDocking(0xF000);
    }
    ASSERT_TRUE(pDockBar->DockControlBar(&a, VIZO_DM_UNKNOWN, nullptr));
    ASSERT_TRUE(pDockBar->DockControlBarLeftOf(&b, &a));
    ASSERT_EQ(pDockBar->GetRowCount(), 1);
    CVizoDockBarRow* pRow = pDockBar->GetRows().front();
    auto spanOf = [&](CDmToolBar& bar) {
        CRect rect;
        bar.GetWindowRect(&rect);
        pDockBar->ScreenToClient(&rect);
        return std::make_pair(rect.left, rect.right);
    };
    EXPECT_EQ(pRow->GetBars(), (std::vector<CVizoControlBar*>{&b, &a}));
    EXPECT_EQ(spanOf(b), std::make_pair(0, 100)) << "kept inside the row";
    EXPECT_EQ(spanOf(a), std::make_pair(100, 220)) << "pushed out of the way";

    HDWP hdwp = nullptr;
    pRow->MoveControlBar(&b, 80, 0, TRUE, hdwp); // b's end passes a's middle
    EXPECT_EQ(pRow->GetBars(), (std::vector<CVizoControlBar*>{&a, &b}));
    EXPECT_EQ(spanOf(a), std::make_pair(0, 120));
    EXPECT_EQ(spanOf(b), std::make_pair(120, 220));

    pRow->MoveControlBar(&a, 30, 0, TRUE, hdwp); // short of b's middle: b is pushed
    EXPECT_EQ(pRow->GetBars(), (std::vector<CVizoControlBar*>{&a, &b}));
    EXPECT_EQ(spanOf(a), std::make_pair(30, 150));
    EXPECT_EQ(spanOf(b), std::make_pair(150, 250));
    EXPECT_EQ(dm.CheckInvariants(), "");

    pDockBar->RemoveControlBar(&a);
    pDockBar->RemoveControlBar(&b);
    a.DestroyWindow();
    b.DestroyWindow();
}

// A bar pushed aside in its row comes back to its place when the bar that
// pushed it is dragged back or gets shorter.
TEST_F(DockManagerTest, PushedToolbarComesBackWhenItsNeighbourLeavesRoom)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    auto* pDockBar = dm.FindDockBar(CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(pDockBar, nullptr);
    CDmToolBar a;
    CDmToolBar b;
    b.m_size = CSize(100, 24);
    for (CDmToolBar* p : {&a, &b}) {
        ASSERT_TRUE(p->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, p->m_size.cx, 24), m_frame,
                                        p == &a ? 501 : 502, CBRS_ALIGN_TOP, nullptr));
        p->EnableDocking(0xF000);
    }
    ASSERT_TRUE(pDockBar->DockControlBar(&a, VIZO_DM_UNKNOWN, nullptr));
    ASSERT_TRUE(pDockBar->DockControlBarLeftOf(&b, &a));
    CVizoDockBarRow* pRow = pDockBar->GetRows().front();
    auto startOf = [&](CDmToolBar& bar) {
        CRect rect;
        bar.GetWindowRect(&rect);
        pDockBar->ScreenToClient(&rect);
        return rect.left;
    };
    ASSERT_EQ(startOf(b), 0);
    ASSERT_EQ(startOf(a), 100);

    struct Step {
        const char* name;
        int dx;
        int nStartB;
        int nStartA;
    };
    const Step drag[] = {
        {"b pushes a", 50, 50, 150},
        {"a follows b back", -30, 20, 120},
        {"a is home, b at the row's start", -40, 0, 100},
        {"b pushes a again", 50, 50, 150},
    };
    HDWP hdwp = nullptr;
    for (const Step& step : drag) {
        b.OffsetBarRect(step.dx, 0); // as the drag does
        pRow->MoveControlBar(&b, step.dx, 0, TRUE, hdwp);
        EXPECT_EQ(startOf(b), step.nStartB) << step.name;
        EXPECT_EQ(startOf(a), step.nStartA) << step.name;
    }

    // b grows and pushes a further; shrunk back, a comes back as far as b
    // leaves room.
    b.m_size = CSize(160, 24);
    b.FitToFixedSize(TRUE);
    EXPECT_EQ(startOf(a), 210);
    b.m_size = CSize(100, 24);
    b.FitToFixedSize(TRUE);
    EXPECT_EQ(startOf(a), 150);
    EXPECT_EQ(dm.CheckInvariants(), "");

    pDockBar->RemoveControlBar(&a);
    pDockBar->RemoveControlBar(&b);
    a.DestroyWindow();
    b.DestroyWindow();
}

// The frame narrowed under a row of toolbars squeezes them from the end;
// widened again, they grow back and return to where they stood. A bar that
// leaves a squeezed row hands its length back to the others.
TEST_F(DockManagerTest, ToolbarRowFollowsTheFrameWidthAndGivesBackWhatItSqueezed)
{
    CTestFrame* pFrame = MakeFrame(CRect(0, 0, 800, 400));
    ASSERT_NE(pFrame, nullptr);
    CVizoDockManager& dm = Manager();
    ASSERT_TRUE(dm.EnableDocking(0xF000));
    auto* pDockBar = dm.FindDockBar(CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(pDockBar, nullptr);
    CDmToolBar bars[3];
    const int starts[3] = {0, 200, 500};
    auto spanOf = [&](CDmToolBar& bar) {
        CRect rect;
        bar.GetWindowRect(&rect);
        pDockBar->ScreenToClient(&rect);
        return std::make_pair(rect.left, rect.right);
    };
    for (int i = 0; i < 3; ++i) {
        CDmToolBar& bar = bars[i];
        bar.m_size = CSize(160, 24);
        ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 160, 24),
                                         pFrame, 511 + i));
        bar.SetMinSize(CSize(40, 24));
        bar.EnableDocking(0xF000);
        CRect rect(starts[i], 0, starts[i] + 160, 24);
        pDockBar->ClientToScreen(&rect);
        pFrame->DockControlBar(&bar, VIZO_IDW_DOCKBAR_TOP, &rect);
    }
    ASSERT_EQ(pDockBar->GetRowCount(), 1);
    pFrame->RecalcLayout();
    auto sizeFrame = [&](int cx) {
        pFrame->SetWindowPos(nullptr, 0, 0, cx, 400, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        Pump();
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(spanOf(bars[i]), std::make_pair(starts[i], starts[i] + 160)) << i;

    struct Step {
        const char* name;
        int cxFrame;
    };
    // The dock bar is the client width: the frame's less its borders.
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    const int nBorders = 800 - rectClient.Width();
    const Step steps[] = {
        {"the last bar pushed towards the start", 600},
        {"the last bar squeezed", 400},
        {"every bar squeezed, the last ones first", 200},
        {"back in steps", 450},
        {"all the way back", 800},
        {"wider than ever", 1000},
    };
    for (const Step& step : steps) {
        sizeFrame(step.cxFrame);
        const int nRow = step.cxFrame - nBorders;
        CRect rectDockBar;
        pDockBar->GetClientRect(&rectDockBar);
        ASSERT_EQ(rectDockBar.Width(), nRow) << step.name;
        int nEnd = 0, nTotal = 0;
        bool bSqueezedBefore = false;
        for (int i = 0; i < 3; ++i) {
            const auto span = spanOf(bars[i]);
            const int nLength = span.second - span.first;
            EXPECT_GE(span.first, nEnd) << step.name << ": bar " << i << " overlaps the one before";
            EXPECT_GE(nLength, 40) << step.name << ": bar " << i;
            // Squeezed from the end: a bar after a squeezed one is at its minimum.
            if (bSqueezedBefore)
                EXPECT_EQ(nLength, 40) << step.name << ": bar " << i;
            bSqueezedBefore = bSqueezedBefore || nLength < 160;
            nEnd = span.second;
            nTotal += nLength;
        }
        EXPECT_LE(nEnd, nRow) << step.name;
        // Squeezed only as far as the row needs.
        EXPECT_EQ(nTotal, std::min(480, std::max(120, nRow))) << step.name;
        if (nRow >= 660) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(spanOf(bars[i]), std::make_pair(starts[i], starts[i] + 160)) << step.name << ": bar " << i;
        }
        EXPECT_EQ(dm.CheckInvariants(), "") << step.name;
    }

    // Squeezed again, then the middle bar leaves: the others take its length.
    sizeFrame(nBorders + 360);
    ASSERT_LT(spanOf(bars[2]).second - spanOf(bars[2]).first, 160);
    pDockBar->RemoveControlBar(&bars[1]);
    EXPECT_EQ(spanOf(bars[0]).second - spanOf(bars[0]).first, 160);
    EXPECT_EQ(spanOf(bars[2]).second - spanOf(bars[2]).first, 160);
    EXPECT_LE(spanOf(bars[2]).second, 360);
    EXPECT_GE(spanOf(bars[2]).first, spanOf(bars[0]).second);
    EXPECT_EQ(dm.CheckInvariants(), "");

    for (CDmToolBar& bar : bars) {
        pDockBar->RemoveControlBar(&bar);
        bar.DestroyWindow();
    }
}
