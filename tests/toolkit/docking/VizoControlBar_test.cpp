// Control bars in a headless frame: sizes and alignments, stretching, the
// floating rectangle rules, floating into a mini frame and back, the drag
// outline of a gripper drag, the pane menu, and the saved state.
#include "../frames/FrameTestFixture.h"

#include "VizoBarContainer.h"
#include "VizoControlBar.h"
#include "VizoDockBar.h"
#include "VizoFloatRect.h"
#include "VizoFrameServices.h"
#include "VizoMiniFrameWnd.h"
#include "VizoRecentDockInfo.h"
#include "VizoRegistrySP.h"

#include <map>

namespace {

// A toolbar stand-in of a fixed size: 100 x 24 lying, 24 x 100 standing.
class CFixedBar : public CVizoControlBar {
    DECLARE_DYNCREATE(CFixedBar)
public:
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override { return bHorz ? CSize(100, 24) : CSize(24, 100); }
    // Lets a test switch the auto-hide answer directly, without building an auto-hide layout.
    BOOL m_bAutoHide = FALSE;
    BOOL IsAutoHideMode() const override { return m_bAutoHide; }
};
IMPLEMENT_DYNCREATE(CFixedBar, CVizoControlBar)

// A mini frame that is a plain popup holding one bar.
class CTestMiniFrame : public CVizoMiniFrameWnd {
    // The bar creates its mini frame from the runtime class given to `SetMiniFrameRTC`, so the
    // class must be creatable that way.
    DECLARE_DYNCREATE(CTestMiniFrame)
public:
    static int s_nCreated;
    // Handles are kept rather than pointers: a mini frame deletes itself with its window, and
    // `IsWindow` can still be asked about an old handle.
    static std::vector<HWND> s_created;
    BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  CCreateContext* /*pContext*/) override
    {
        m_rectRecentFloating = rect;
        // Counts attempts, including one whose window fails to come up; the handle list gets
        // successful ones only.
        ++s_nCreated;
        if (!CWnd::CreateEx(dwStyleEx, AfxRegisterWndClass(0), lpszWindowName, dwStyle, rect, pParentWnd, 0))
            return FALSE;
        s_created.push_back(GetSafeHwnd());
        return TRUE;
    }
    // Holds a single bar: adding a second one replaces the first.
    void AddControlBar(CVizoBaseControlBar* pBar) override { m_hWndBar = pBar->GetSafeHwnd(); }
    // Only the held bar is let go; any other pointer changes nothing. The frame does not close
    // when it becomes empty, so `TearDown` destroys it if it is still there.
    void RemoveControlBar(CVizoBaseControlBar* pBar, BOOL, BOOL) override
    {
        if (pBar != nullptr && pBar->GetSafeHwnd() == m_hWndBar)
            m_hWndBar = nullptr;
    }
    BOOL DockToRecentPosition() override
    {
        // `FromHandlePermanent` finds an existing object and makes no temporary one, which the
        // cast to `CVizoControlBar` relies on. With no bar held the result is null and the method
        // returns `FALSE`.
        auto* pBar = static_cast<CVizoControlBar*>(CWnd::FromHandlePermanent(m_hWndBar));
        return pBar != nullptr && pBar->MoveToTarget(nullptr, nullptr, VIZO_DM_DBL_CLICK);
    }
    // Instances must therefore be made with `new`, and no pointer to one may be used once its
    // window is destroyed.
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CTestMiniFrame, CVizoMiniFrameWnd)
int CTestMiniFrame::s_nCreated = 0;
std::vector<HWND> CTestMiniFrame::s_created;

// A dock bar along the frame's top that lays its bars out left to right.
class CTestDockBar : public CVizoDockBar {
public:
    // The bars that were taken out, in order, so that a test can check who left.
    std::vector<CVizoBaseControlBar*> m_removed;
    BOOL CreateEx(DWORD, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD, CCreateContext*) override
    {
        SetAlignment(CBRS_VIZO_ALIGN_TOP);
        return CWnd::CreateEx(0, AfxRegisterWndClass(0), L"", dwStyle, rect, pParentWnd, VIZO_IDW_DOCKBAR_TOP);
    }
    BOOL DockControlBar(CVizoControlBar* pBar, int /*nDockMethod*/, LPCRECT lpRect) override
    {
        // The size comes from the bar's lying layout, and only the left edge of the rectangle is
        // used. `CRect(300, 0, 400, 24)` puts a 100 by 24 bar at (300, 0); a null rectangle puts
        // it at the origin.
        const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
        const CPoint pt = lpRect != nullptr ? CPoint(lpRect->left, 0) : CPoint(0, 0);
        pBar->SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Brings the bar's own rectangle in line with the window that was just moved.
        pBar->UpdateBarRect();
        return TRUE;
    }
    void RemoveControlBar(CVizoBaseControlBar* pBar, DWORD) override { m_removed.push_back(pBar); }
};

// The pane menu's items as the context-menu manager saw them.
class CRecordingMenus : public IVizoContextMenuManager {
public:
    struct Item {
        CString strText;
        UINT uiState;
    };
    // Keyed by command identifier, so entries that share one, such as separators, collapse into
    // the last of them.
    std::map<UINT, Item> m_items;
    // The command handed back as the user's choice; 0 means the menu was closed without one.
    UINT m_uiAnswer = 0;
    int m_nShown = 0;
    UINT ShowPopupMenu(UINT, int, int, CWnd*, BOOL, BOOL) override { return 0; }
    // Shows nothing and waits for nothing. The items are copied during the call because the menu
    // handle belongs to the caller, and each call replaces the previous record.
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd*, BOOL) override
    {
        ++m_nShown;
        m_items.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            const UINT uiID = ::GetMenuItemID(hMenu, i);
            wchar_t szText[64] = {};
            ::GetMenuStringW(hMenu, i, szText, 63, MF_BYPOSITION);
            m_items[uiID] = {szText, ::GetMenuState(hMenu, i, MF_BYPOSITION)};
        }
        return m_uiAnswer;
    }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
};

} // namespace

class ControlBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        // A single known monitor whose work area is 40 pixels shorter than the screen, so the
        // floating rectangles do not depend on the machine running the tests.
        PlatformGetHeadlessBackend()->SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, L"one"}});
        // Both are static and would otherwise carry over from the previous test.
        CTestMiniFrame::s_nCreated = 0;
        CTestMiniFrame::s_created.clear();
        m_pFrame = MakeFrame(CRect(100, 100, 900, 700));
        ASSERT_NE(m_pFrame, nullptr);
        m_pDockBar = new CTestDockBar;
        ASSERT_TRUE(m_pDockBar->CreateEx(0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 30), m_pFrame, 0, nullptr));
        // The view would cover the dock bar: the frame's dock manager does
        // not know this one.
        ::ShowWindow(m_hView, SW_HIDE);
        ::SetWindowPos(m_pDockBar->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    void TearDown() override
    {
        // Bars go first, while the dock bar or mini frame that holds their windows still exists.
        // They do not delete themselves, so the object is deleted here even when the test has
        // already destroyed the window.
        for (CFixedBar* pBar : m_bars) {
            if (::IsWindow(pBar->GetSafeHwnd()))
                pBar->DestroyWindow();
            delete pBar;
        }
        m_bars.clear();
        // A test may have ended with a frame already gone, hence the check on each handle.
        for (HWND hMiniFrame : CTestMiniFrame::s_created)
            if (::IsWindow(hMiniFrame))
                ::DestroyWindow(hMiniFrame); // deletes itself
        // The pointer is null when `SetUp` stopped at a failed assertion, since `TearDown` still
        // runs then.
        if (m_pDockBar != nullptr && ::IsWindow(m_pDockBar->GetSafeHwnd()))
            m_pDockBar->DestroyWindow(); // deletes itself
        FrameTest::TearDown();
    }

    // A bar docked in the test dock bar at x, floatable and closable.
    CFixedBar* MakeDockedBar(int x = 0, UINT nID = 501)
    {
        auto* pBar = new CFixedBar;
        // Listed before creation, so that a bar whose window fails to come up is still deleted in
        // `TearDown`. The caller gets a pointer it does not own, or null.
        m_bars.push_back(pBar);
        pBar->SetMiniFrameRTC(RUNTIME_CLASS(CTestMiniFrame));
        pBar->SetBarStyle(CBRS_VIZO_ALIGN_TOP);
        if (!pBar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(x, 0, x + 100, 24), m_pDockBar, nID,
                                    VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE))
            return nullptr;
        pBar->SetEnabledAlignment(CBRS_VIZO_ALIGN_ANY);
        // `DockToDockBar` makes the bar a member of the dock bar, `SetDockSite` names the frame it
        // belongs to, and `DockControlBar` then places the window at x.
        pBar->DockToDockBar(m_pDockBar, VIZO_DM_UNKNOWN);
        pBar->SetDockSite(m_pFrame);
        m_pDockBar->DockControlBar(pBar, VIZO_DM_UNKNOWN, CRect(x, 0, x + 100, 24));
        return pBar;
    }
    static CRect ScreenRect(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        return r;
    }
    // Takes screen coordinates, and pumps the messages so that the bar has reacted before the next
    // check.
    static void Mouse(bool bDown, CPoint pt)
    {
        PlatformTestMouseButton(BackendButton::Left, bDown, pt.x, pt.y);
        Pump();
    }
    static void MoveTo(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }

    CTestFrame* m_pFrame = nullptr;
    CTestDockBar* m_pDockBar = nullptr;
    std::vector<CFixedBar*> m_bars;
};

TEST(ControlBarGeometry, AlignmentAndFixedSize)
{
    CVizoBaseControlBar bar;
    // The side is held in the top hexadecimal digit: replacing 0x2000 by 0x4000 turns 0x2F01 into
    // 0x4F01, with 0x0F01 untouched. The call returns the new style.
    bar.SetBarStyle(0x2F01);
    EXPECT_EQ(bar.SetAlignment(0x4000), 0x4F01u) << "the alignment bits are replaced, the rest kept";
    EXPECT_FALSE(bar.IsHorizontal());
    bar.SetAlignment(0x8000);
    EXPECT_TRUE(bar.IsHorizontal());

    // Stretching gives 32767, the largest length, along the bar's direction and 0 across it.
    // Without stretching the base bar has no content to measure and answers 0 by 0.
    struct {
        BOOL bStretch, bHorz;
        CSize expected;
    } const cases[] = {
        {TRUE, TRUE, CSize(32767, 0)},
        {TRUE, FALSE, CSize(0, 32767)},
        {FALSE, TRUE, CSize(0, 0)},
        {FALSE, FALSE, CSize(0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar.CalcFixedSize(c.bStretch, c.bHorz), c.expected) << c.bStretch << c.bHorz;
}

TEST(ControlBarGeometry, InsideRectTakesBordersAndGripper)
{
    CVizoControlBar bar;
    // First row, on a 100 by 50 rectangle: left 1 + 6 = 7, top 1 + 2 = 3, right 100 - 7 = 93,
    // bottom 50 - 3 = 47. The gripper rows have no border bits, so their left or top edge is 6 + 7
    // = 13.
    struct {
        DWORD dwStyle;
        BOOL bHorz;
        CRect expected;
    } const cases[] = {
        // Docked: one pixel per border bit, then the 6/2 borders.
        {0x2000 | 0xF00, TRUE, CRect(7, 3, 93, 47)},
        // Standing: top and left borders trade places.
        {0x1000 | 0xF00, FALSE, CRect(3, 7, 97, 43)},
        // The gripper takes 7 from the left of a lying bar, the top of a standing one.
        {0x2000 | CBRS_VIZO_GRIPPER, TRUE, CRect(13, 2, 94, 48)},
        {0x1000 | CBRS_VIZO_GRIPPER, FALSE, CRect(2, 13, 98, 44)},
        // Floating: no gripper.
        {0x2000 | CBRS_VIZO_GRIPPER | CBRS_VIZO_FLOATING, TRUE, CRect(6, 2, 94, 48)},
    };
    for (const auto& c : cases) {
        bar.SetBarStyle(c.dwStyle);
        // Made anew for each row, because `CalcInsideRect` shrinks the rectangle it is given.
        CRect rect(0, 0, 100, 50);
        bar.CalcInsideRect(rect, c.bHorz);
        EXPECT_EQ(rect, c.expected) << std::hex << c.dwStyle;
    }
}

TEST(ControlBarGeometry, FloatRectRules)
{
    const CRect work(0, 0, 1920, 1040);
    // Sanity is about shape and size, not position, so a rectangle far off the screen is still
    // sane and is only moved. With 200 pixels of width, pulling the right edge to 16 puts the left
    // at -184; on the far side the left edge stops at 1920 - 16 = 1904. A rectangle that is not
    // sane is replaced by the default passed in.
    struct {
        CRect rect;
        BOOL bSane;
        CRect kept;
    } const cases[] = {
        {CRect(100, 100, 300, 200), TRUE, CRect(100, 100, 300, 200)},
        {CRect(300, 100, 100, 200), FALSE, CRect(10, 10, 110, 110)},   // inverted
        {CRect(100, 100, 100, 200), FALSE, CRect(10, 10, 110, 110)},   // empty
        {CRect(0, 0, 40000, 200), FALSE, CRect(10, 10, 110, 110)},     // beyond 32767
        {CRect(-500, 100, -300, 200), TRUE, CRect(-184, 100, 16, 200)}, // off the left: 16 px show
        {CRect(5000, 100, 5200, 200), TRUE, CRect(1904, 100, 2104, 200)},
        {CRect(100, 3000, 300, 3100), TRUE, CRect(100, 1024, 300, 1124)},
        {CRect(100, -900, 300, -800), TRUE, CRect(100, -84, 300, 16)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVizoFloatRect::IsSane(c.rect), c.bSane) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(CVizoFloatRect::Sanitize(c.rect, CRect(10, 10, 110, 110), work), c.kept)
            << c.rect.left << "," << c.rect.top;
    }
    // A bar that floats now fits the work area whole.
    const CRect tall(0, 0, 1920, 1200);
    // What fits is moved and keeps its size; what is too large is cut to the work area. The second
    // row is 891 high and ends 8 below 1200, so it moves up 8, from 317 to 309. The third is 1450
    // high and is cut to 1040.
    struct {
        CRect rect;
        CRect work;
        CRect fitted;
    } const fits[] = {
        {CRect(100, 100, 300, 200), work, CRect(100, 100, 300, 200)},
        {CRect(1284, 317, 1474, 1208), tall, CRect(1284, 309, 1474, 1200)}, // a docked height torn off low
        {CRect(100, 50, 300, 1500), work, CRect(100, 0, 300, 1040)},        // taller than the work area
        {CRect(-10, 0, 3000, 100), work, CRect(0, 0, 1920, 100)},           // wider than it
        {CRect(-500, 100, -300, 200), work, CRect(0, 100, 200, 200)},
        {CRect(1800, 1000, 2000, 1100), work, CRect(1720, 940, 1920, 1040)},
        {CRect(1800, 1000, 2000, 1100), CRect(), CRect(1800, 1000, 2000, 1100)}, // no work area known
    };
    for (const auto& c : fits)
        EXPECT_EQ(CVizoFloatRect::FitWorkArea(c.rect, c.work), c.fitted) << c.rect.left << "," << c.rect.top;
}

TEST_F(ControlBarTest, StretchBarIsLimitedByRoomAndMinimum)
{
    CFixedBar* pBar = MakeDockedBar();
    ASSERT_NE(pBar, nullptr);
    // The bar rectangle is 30 wider than the window: +50 grows by 30.
    pBar->SetWindowPos(nullptr, 0, 0, 70, 24, SWP_NOZORDER | SWP_NOMOVE);
    // Sets the bar's rectangle apart from its window; the 30 pixels between 70 and 100 are the
    // room it may grow into.
    pBar->UpdateBarRectWithSize(CSize(100, 24));
    // The return value is the change really made, with its sign, not the one asked for.
    EXPECT_EQ(pBar->StretchBar(50), 30);
    EXPECT_EQ(ScreenRect(pBar).Width(), 100);
    EXPECT_EQ(pBar->StretchBar(50), 0) << "no room left";
    // 20 above its minimum width: -50 shrinks by 20.
    pBar->SetMinSize(CSize(80, 1));
    // The width is 100 after the growth above, so the minimum of 80 leaves 20 to give up.
    EXPECT_EQ(pBar->StretchBar(-50), -20);
    EXPECT_EQ(ScreenRect(pBar).Width(), 80);
}

TEST_F(ControlBarTest, DoubleClickFloatsAtRecentRectAndBackToItsDockBar)
{
    CFixedBar* pBar = MakeDockedBar(200);
    ASSERT_NE(pBar, nullptr);
    // A fresh bar has no floating history beyond its creation rectangle.
    pBar->GetRecentDockInfo().Init();
    EXPECT_FALSE(pBar->IsFloating());
    const CRect rectDocked = ScreenRect(pBar);

    const CPoint pt = rectDocked.CenterPoint();
    // The four events are queued before one single `Pump`, unlike `Mouse`, which pumps after each,
    // so nothing else is processed between the two clicks.
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();

    CVizoMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr) << "floated by the double click";
    // `Init` put the fresh floating rectangle back, so the mini frame is 100 by 100 there and not
    // the docked 100 by 24.
    EXPECT_EQ(ScreenRect(pMiniFrame), CRect(10, 10, 110, 110));
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_NE(pBar->GetBarStyle() & CBRS_VIZO_FLOATING, 0u);
    EXPECT_EQ(pBar->GetParentDockBar(), nullptr);
    ASSERT_FALSE(m_pDockBar->m_removed.empty());
    EXPECT_EQ(m_pDockBar->m_removed.front(), pBar);
    EXPECT_EQ(pBar->GetRecentDockInfo().m_pRecentDockBar, m_pDockBar) << "the place it left";

    // The Docking command of the pane menu puts it back in its dock bar.
    CRecordingMenus menus;
    // The manager is a global pointer and `menus` is a local object, so the old one is put back as
    // soon as the menu call returns.
    IVizoContextMenuManager* pOld = g_pContextMenuManager;
    g_pContextMenuManager = &menus;
    // The recorder returns this as the chosen command, and `ShowBarContextMenu` carries it out
    // before it returns.
    menus.m_uiAnswer = CVizoControlBar::IdDocking;
    EXPECT_TRUE(pBar->ShowBarContextMenu(20, 20));
    g_pContextMenuManager = pOld;
    // The state was recorded when the menu opened, while the bar still floated, so Floating is
    // ticked although the bar is docked by now.
    EXPECT_EQ(menus.m_items[CVizoControlBar::IdFloating].uiState & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(pBar->GetParent(), m_pDockBar);
    EXPECT_EQ(pBar->GetParentDockBar(), m_pDockBar);
    // One comparison for two facts: the floating bit is gone and the whole set of border bits is
    // back.
    EXPECT_EQ(pBar->GetBarStyle() & (CBRS_VIZO_FLOATING | CBRS_VIZO_BORDER_ANY), CBRS_VIZO_BORDER_ANY);
    EXPECT_EQ(pBar->GetCurrentAlignment(), CBRS_VIZO_ALIGN_TOP);
    EXPECT_FALSE(pBar->IsFloating());
}

TEST_F(ControlBarTest, MovingToAnotherDockBarLeavesTheFirst)
{
    CFixedBar* pBar = MakeDockedBar();
    ASSERT_NE(pBar, nullptr);
    auto* pOther = new CTestDockBar; // deletes itself with its window
    ASSERT_TRUE(pOther->CreateEx(0, WS_CHILD | WS_VISIBLE, CRect(0, 40, 800, 70), m_pFrame, 0, nullptr));
    // `CreateEx` has set the top side. Changing it to the bottom shows that the bar takes its
    // alignment from the dock bar it moves to, since it came from a top one.
    pOther->SetAlignment(CBRS_VIZO_ALIGN_BOTTOM);
    ASSERT_TRUE(pBar->MoveToTarget(pOther, CRect(50, 0, 150, 24), VIZO_DM_RECT));
    EXPECT_EQ(pBar->GetParent(), pOther);
    EXPECT_EQ(pBar->GetParentDockBar(), pOther);
    EXPECT_EQ(pBar->GetCurrentAlignment(), CBRS_VIZO_ALIGN_BOTTOM);
    ASSERT_FALSE(m_pDockBar->m_removed.empty()) << "the first dock bar let go of the bar";
    EXPECT_EQ(m_pDockBar->m_removed.front(), pBar);
    // A side the bar may not dock at refuses it.
    pBar->SetEnabledAlignment(CBRS_VIZO_ALIGN_LEFT);
    EXPECT_FALSE(pBar->MoveToTarget(m_pDockBar, nullptr, VIZO_DM_RECT));
    EXPECT_EQ(pBar->GetParent(), pOther);
    // The fixture knows only its own dock bar, so this second one is destroyed here, after the bar
    // whose window it holds. `TearDown` still deletes the bar object.
    pBar->DestroyWindow();
    pOther->DestroyWindow();
}

TEST_F(ControlBarTest, FloatingOffScreenComesWhollyOnTheWorkArea)
{
    CFixedBar* pBar = MakeDockedBar();
    ASSERT_NE(pBar, nullptr);
    // The rectangle is well formed and merely far away, so its size of 100 by 50 is kept.
    // `Sanitize` alone would leave 16 pixels showing; the result asked for here is the whole
    // window in the corner of the work area.
    ASSERT_TRUE(pBar->FloatControlBar(CRect(-3000, -3000, -2900, -2950), VIZO_DM_UNKNOWN, TRUE));
    CVizoMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    EXPECT_EQ(ScreenRect(pMiniFrame), CRect(rectWork.TopLeft(), CSize(100, 50)));

    // A damaged rectangle floats at the default place; a bar already
    // floating is not floated again.
    CFixedBar* pOther = MakeDockedBar(300, 502);
    ASSERT_TRUE(pOther->FloatControlBar(CRect(50, 50, 10, 10), VIZO_DM_UNKNOWN, TRUE));
    EXPECT_EQ(ScreenRect(pOther->GetParentMiniFrame()), CRect(10, 10, 110, 110));
    // The answer is `TRUE` although nothing is done; the count of two, one mini frame per bar,
    // shows that no third was made.
    EXPECT_TRUE(pOther->FloatControlBar(CRect(400, 400, 500, 500), VIZO_DM_UNKNOWN, TRUE));
    EXPECT_EQ(CTestMiniFrame::s_nCreated, 2);
}

TEST_F(ControlBarTest, GripperDragShowsOutlineOfFloatingSizeAndFloatsThere)
{
    CFixedBar* pBar = MakeDockedBar(100);
    ASSERT_NE(pBar, nullptr);
    pBar->SetDockingMode(VIZO_DT_STANDARD);
    // Chosen to differ from the docked 100 by 24, so the size of the outline tells which of the
    // two was used.
    pBar->GetRecentDockInfo().m_rectRecentFloatingRect = CRect(0, 0, 160, 60);
    const CPoint ptStart = ScreenRect(pBar).TopLeft() + CSize(5, 5);

    // A press and release within the drag distance: no outline, no float.
    Mouse(true, ptStart);
    // A drag counts as begun with the press itself; `IsMoved` turns true only once the pointer has
    // gone beyond the drag distance.
    EXPECT_TRUE(pBar->IsDragging());
    MoveTo(ptStart + CSize(1, 1));
    EXPECT_FALSE(pBar->GetDragFrameImpl().IsMoved());
    // With null arguments the call just tells whether an outline is on the screen.
    EXPECT_FALSE(PlatformGetScreenDragFrame(nullptr, nullptr));
    Mouse(false, ptStart + CSize(1, 1));
    EXPECT_EQ(pBar->GetParent(), m_pDockBar);
    EXPECT_FALSE(pBar->IsDragging());
    PlatformAdvanceClock(2000); // the next press is no double click

    // A real drag: the outline has the recent floating size, not the docked one.
    Mouse(true, ptStart);
    MoveTo(ptStart + CSize(40, 200));
    MoveTo(ptStart + CSize(60, 300));
    ASSERT_TRUE(pBar->GetDragFrameImpl().IsMoved());
    CRect rectOutline;
    SIZE thickness{};
    ASSERT_TRUE(PlatformGetScreenDragFrame(&rectOutline, &thickness));
    EXPECT_EQ(rectOutline.Size(), CSize(160, 60));
    // The outline must stay under the pointer even though its size is not that of the bar that was
    // gripped.
    EXPECT_TRUE(rectOutline.PtInRect(ptStart + CSize(60, 300)));
    EXPECT_EQ(rectOutline, pBar->GetDragFrameImpl().GetShownRect());

    Mouse(false, ptStart + CSize(60, 300));
    EXPECT_FALSE(PlatformGetScreenDragFrame(nullptr, nullptr)) << "the outline is erased";
    CVizoMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // The bar floats exactly where the last outline stood, in size as well as position.
    EXPECT_EQ(ScreenRect(pMiniFrame), rectOutline);
    EXPECT_FALSE(pBar->IsDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ControlBarTest, EscapeCancelsTheDragAndErasesTheOutline)
{
    CFixedBar* pBar = MakeDockedBar();
    ASSERT_NE(pBar, nullptr);
    pBar->SetDockingMode(VIZO_DT_STANDARD);
    const CPoint ptStart = ScreenRect(pBar).TopLeft() + CSize(5, 5);
    Mouse(true, ptStart);
    MoveTo(ptStart + CSize(80, 250));
    ASSERT_TRUE(PlatformGetScreenDragFrame(nullptr, nullptr));
    // Sent straight to the bar, so the test does not depend on which window has the keyboard
    // focus.
    pBar->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    Pump();
    EXPECT_FALSE(PlatformGetScreenDragFrame(nullptr, nullptr));
    EXPECT_FALSE(pBar->IsDragging());
    EXPECT_FALSE(pBar->IsInDragMode());
    EXPECT_EQ(::GetCapture(), nullptr);
    // The button is still down after the cancel, and its late release must not float the bar after
    // all.
    Mouse(false, ptStart + CSize(80, 250));
    EXPECT_EQ(pBar->GetParent(), m_pDockBar) << "a cancelled drag leaves the bar where it was";
}

TEST_F(ControlBarTest, PaneMenuInAutoHideMode)
{
    CFixedBar* pBar = MakeDockedBar();
    ASSERT_NE(pBar, nullptr);
    // Replaces the style the bar was made with, adding auto-hide. The recorder's answer stays 0
    // throughout, so no command runs and the bar does not change between the menus.
    pBar->SetControlBarStyle(VIZO_CBRS_FLOAT | VIZO_CBRS_AUTOHIDE | VIZO_CBRS_CLOSE);
    CRecordingMenus menus;
    IVizoContextMenuManager* pOld = g_pContextMenuManager;
    g_pContextMenuManager = &menus;

    EXPECT_TRUE(pBar->ShowBarContextMenu(10, 10));
    const std::vector<std::pair<UINT, CString>> texts = {
        {CVizoControlBar::IdFloating, L"&Floating"},   {CVizoControlBar::IdDocking, L"&Docking"},
        {CVizoControlBar::IdTabbedDocument, L"&Tabbed Document"}, {CVizoControlBar::IdAutoHide, L"&Auto Hide"},
        {CVizoControlBar::IdHide, L"&Hide"},
    };
    for (const auto& [uiID, strText] : texts)
        EXPECT_EQ(menus.m_items[uiID].strText, strText);
    EXPECT_NE(menus.m_items[CVizoControlBar::IdDocking].uiState & MF_CHECKED, 0u) << "docked";

    // In auto-hide mode its own item is ticked and the other four are greyed.
    pBar->m_bAutoHide = TRUE;
    EXPECT_TRUE(pBar->ShowBarContextMenu(10, 10));
    EXPECT_NE(menus.m_items[CVizoControlBar::IdAutoHide].uiState & MF_CHECKED, 0u);
    for (UINT uiID : {CVizoControlBar::IdFloating, CVizoControlBar::IdDocking, CVizoControlBar::IdHide,
                      CVizoControlBar::IdTabbedDocument})
        EXPECT_NE(menus.m_items[uiID].uiState & MF_GRAYED, 0u) << static_cast<int>(uiID);

    // Nothing to offer: no menu.
    pBar->SetEnabledAlignment(0);
    pBar->SetControlBarStyle(0);
    EXPECT_FALSE(pBar->ShowBarContextMenu(10, 10));
    // The refused third call did not reach the manager, so the count stays at two.
    EXPECT_EQ(menus.m_nShown, 2);
    g_pContextMenuManager = pOld;
}

TEST_F(ControlBarTest, SavedStateRoundTripAndDamagedValues)
{
    // The identifier is part of the registry key, so the later bars made with 3009 read what this
    // one saves.
    CFixedBar* pBar = MakeDockedBar(0, 3009);
    ASSERT_NE(pBar, nullptr);
    pBar->GetRecentDockInfo().m_rectRecentFloatingRect = CRect(300, 200, 500, 400);
    pBar->m_nMRUWidth = 222;
    ASSERT_TRUE(pBar->SaveState(L"Prof\\"));

    // With -1 for both numbers the key ends in the bar's own identifier, in decimal. In the next
    // check the index 4 is followed by 0x1F written in hexadecimal, giving 41f.
    const CString strKey = pBar->GetControlBarStateKey(L"Prof\\", -1, static_cast<UINT>(-1));
    EXPECT_EQ(strKey.Right(20), CString(L"\\VIZOControlBar-3009"));
    EXPECT_EQ(pBar->GetStateKey(L"Prof\\", 4, 0x1F).Right(23), CString(L"\\VIZOBaseControlBar-41f"));
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(strKey));
        CStringArray names;
        ASSERT_TRUE(reg.GetValueNames(names));
        // Pins down how many values a bar stores, so a value added or dropped shows up here.
        EXPECT_EQ(names.GetSize(), 9);
    }

    CFixedBar* pCopy = MakeDockedBar(200, 3009);
    ASSERT_TRUE(pCopy->LoadState(L"Prof\\"));
    EXPECT_EQ(pCopy->GetRecentDockInfo().m_rectRecentFloatingRect, CRect(300, 200, 500, 400));
    EXPECT_EQ(pCopy->m_nMRUWidth, 222);
    EXPECT_TRUE(pCopy->IsRestoredFromRegistry());

    // Writes raw bytes past the bar's own saving code, which would not produce such values. A
    // failed assertion in here leaves only the lambda, not the test.
    auto overwrite = [&](LPCTSTR lpszValue, const BYTE* pData, DWORD nBytes, DWORD dwType = REG_DWORD) {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(strKey));
        ASSERT_EQ(::RegSetValueExW(reg.GetCurrentKey(), lpszValue, 0, dwType, pData, nBytes), ERROR_SUCCESS);
    };
    // Bad values are refused or replaced.
    const int nBadWidth = -5;
    overwrite(L"MRUWidth", reinterpret_cast<const BYTE*>(&nBadWidth), 4);
    // 0x3000 sets two side bits at once, while a recorded side has to be a single one.
    const DWORD dwTwoSides = 0x3000;
    overwrite(L"RecentFrameAlignment", reinterpret_cast<const BYTE*>(&dwTwoSides), 4);
    CFixedBar* pBad = MakeDockedBar(400, 3009);
    // Differs from 0x1000, the side a fresh record holds, so the check below can tell the bar's
    // own side from that default.
    pBad->SetAlignment(CBRS_VIZO_ALIGN_BOTTOM);
    ASSERT_TRUE(pBad->LoadState(L"Prof\\"));
    // The negative width becomes 32767 and loading still succeeds; a bad number is replaced
    // without giving up the rest.
    EXPECT_EQ(pBad->m_nMRUWidth, 32767);
    EXPECT_EQ(pBad->GetRecentDockInfo().m_dwRecentAlignmentToFrame, CBRS_VIZO_ALIGN_BOTTOM) << "the bar's own";

    // A truncated value: FALSE, nothing changed.
    const BYTE two[2] = {1, 0};
    overwrite(L"PinState", two, 2, REG_BINARY);
    CFixedBar* pTrunc = MakeDockedBar(500, 3009);
    // A marker value: the registry still holds the width of -5, so had the failed load applied
    // anything from it, 77 would be gone.
    pTrunc->m_nMRUWidth = 77;
    EXPECT_FALSE(pTrunc->LoadState(L"Prof\\"));
    EXPECT_EQ(pTrunc->m_nMRUWidth, 77);
    EXPECT_FALSE(pTrunc->IsRestoredFromRegistry());
}

TEST_F(ControlBarTest, BaseBarVisibilityHelpHitAndDeferredMoves)
{
    CFixedBar* pBar = MakeDockedBar(0, 59392);
    ASSERT_NE(pBar, nullptr);
    // The answer is the identifier added to 0x50000: 59392 is 0xE800, which gives 0x5E800.
    EXPECT_EQ(pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(2, 2)), 59392 + 0x50000);

    // While a layout is restored, the saved visibility answers.
    pBar->m_bRecentVisibleState = FALSE;
    // The window itself stays visible; only this global flag makes the saved state answer. It is
    // cleared at once, since it would affect other bars too.
    g_bVizoRestoringDockLayout = TRUE;
    EXPECT_FALSE(pBar->IsBarVisible());
    g_bVizoRestoringDockLayout = FALSE;
    EXPECT_TRUE(pBar->IsBarVisible());

    CRect rect;
    pBar->GetWindowRect(&rect);
    // `MoveBarWindow` takes coordinates of the parent's client area, so the screen rectangle is
    // converted first.
    m_pDockBar->ScreenToClient(&rect);
    HDWP hdwp = ::BeginDeferWindowPos(1);
    EXPECT_EQ(pBar->MoveBarWindow(rect, TRUE, hdwp), hdwp) << "nothing to move";
    rect.OffsetRect(10, 0);
    // Deferring a move may return a different handle, so the new one is used from here on. The
    // window moves only when the batch is ended.
    HDWP hdwp2 = pBar->MoveBarWindow(rect, TRUE, hdwp);
    ASSERT_NE(hdwp2, nullptr);
    ::EndDeferWindowPos(hdwp2);
    CRect rectAfter;
    pBar->GetWindowRect(&rectAfter);
    m_pDockBar->ScreenToClient(&rectAfter);
    EXPECT_EQ(rectAfter, rect);
}

TEST(RecentDockInfo, FreshValuesAndCountedCopies)
{
    CVizoRecentDockInfo info;
    EXPECT_EQ(info.m_rectRecentFloatingRect, CRect(10, 10, 110, 110));
    EXPECT_EQ(info.m_dwRecentAlignmentToFrame, 0x1000u);
    EXPECT_EQ(info.m_nRecentRowIndex, 0);
    EXPECT_EQ(info.GetRecentRect(TRUE), CRect(0, 0, 30, 30));
    EXPECT_EQ(info.GetRecentPercent(FALSE), 50);
    EXPECT_EQ(info.GetRecentDefaultSlider(), nullptr);

    // Declared before the records that will point to it, so it is destroyed after them.
    CVizoBarContainer container;
    CVizoRecentDockInfo source;
    source.m_recentSliderInfo.m_pRecentBarContainer = &container;
    source.m_recentSliderInfo.m_nRecentPercent = 33;
    // An invented handle that the list merely stores; no window stands behind it.
    source.GetRecentWindowList(TRUE).AddTail(reinterpret_cast<HWND>(0x1234));

    // A plain copy does not count; SetInfo does.
    CVizoRecentDockInfo copy;
    copy = source;
    EXPECT_EQ(container.GetRefCount(), 0);
    EXPECT_EQ(copy.GetRecentContainer(TRUE), &container);
    EXPECT_EQ(copy.GetRecentWindowList(TRUE).GetCount(), 1);
    CVizoRecentDockInfo taken;
    // Only the record filled by `SetInfo` holds a reference, so the count is 1 although three
    // records point to the container.
    taken.SetInfo(TRUE, source);
    EXPECT_EQ(container.GetRefCount(), 1);
    EXPECT_EQ(taken.GetRecentPercent(TRUE), 33);
    // Storing null for the bar, its container and the rest gives the reference back, which takes
    // the count from 1 to 0.
    taken.m_recentSliderInfo.StoreDockInfo(nullptr, nullptr, nullptr);
    EXPECT_EQ(container.GetRefCount(), 0) << "the record let go of it";
    EXPECT_EQ(taken.GetRecentContainer(TRUE), nullptr);
}
