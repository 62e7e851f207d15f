// The docking core driven by injected pointer and key input in smart-docking
// mode, checked by geometry: a pane torn off by its caption, dropped on each
// marker, double-clicked out and back, Esc during a drag, and an inner
// slider dragged between two panes (headless back end).
#include "../frames/FrameTestFixture.h"

#include "VizoAutoHideButton.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockingServices.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSDCentralGroup.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoSlider.h"
#include "VizoSmartDockingManager.h"
#include "VizoSmartDockingMarker.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "BackBuffer.h"

#include <memory>
#include <sstream>

// Rectangles in failure messages by their edges.
void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

constexpr UINT kInputMonitorId = 3009;
constexpr DWORD kInputMonitorStyle = 0x56004140;

CRect InputWindowRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
}

// A pane's client: one colour over its whole client area.
class CInputPaneChild : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            return 1;
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            CRect rect;
            GetClientRect(rect);
            CBrush brush(kInputChildColor);
            pDC->FillRect(rect, &brush);
            EndPaint(&ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

public:
    static constexpr COLORREF kInputChildColor = RGB(200, 100, 50);
};

class CInputPaneWithChild : public CVizoDockingControlBar {
public:
    CInputPaneChild m_child;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && lResult != -1)
            m_child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 1);
        else if (message == WM_SIZE && m_child.GetSafeHwnd() != nullptr)
            m_child.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }
};

} // namespace

class DockingInputTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CVizoDockManager::SetDockMode(VIZO_DT_SMART);
    }
    void TearDown() override
    {
        if (::GetKeyState(VK_LBUTTON) < 0) {
            CPoint pt;
            ::GetCursorPos(&pt);
            PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        }
        DestroyFrame();
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        Pump();
        m_panes.clear();
        CVizoDockManager::SetDockMode(VIZO_DT_STANDARD);
        FrameTest::TearDown();
    }

    // The application's frame: docking and auto-hide on every side, the
    // monitor pane at the right (250 px), a tools pane at the left.
    bool MakeDockingFrame()
    {
        CTestFrame* pFrame = MakeFrame(CRect(100, 100, 900, 700));
        if (pFrame == nullptr)
            return false;
        pFrame->EnableDocking(0xF000);
        pFrame->EnableAutoHideBars(0xF000, FALSE);
        m_pMonitor = NewPane(L"Monitor panel", kInputMonitorId, kInputMonitorStyle);
        m_pTools = NewPane(L"Tools", 4001, WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | CBRS_ALIGN_LEFT);
        if (m_pMonitor == nullptr || m_pTools == nullptr)
            return false;
        pFrame->DockControlBar(m_pMonitor);
        pFrame->DockControlBar(m_pTools);
        pFrame->RecalcLayout();
        Pump();
        return true;
    }
    template <typename TPane = CVizoDockingControlBar>
    TPane* NewPane(LPCTSTR lpszName, UINT nID, DWORD dwStyle)
    {
        auto pane = std::make_unique<TPane>();
        if (!pane->CreateInRect(lpszName, m_frame, CRect(0, 0, 250, 300), TRUE, nID, dwStyle, 0x20, 15))
            return nullptr;
        pane->EnableDocking(0xF000);
        TPane* pResult = pane.get();
        m_panes.push_back(std::move(pane));
        return pResult;
    }
    CVizoDockManager& Manager() { return m_frame->GetDockManager(); }
    // The frame's pixels as the screen shows them.
    CBackBuffer FrameOnScreen()
    {
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        return screen;
    }
    // What the screen shows of the frame is what a full repaint shows: no
    // part of a window was left stale. The first differing pixel, or "".
    std::string StaleOnScreen()
    {
        const CBackBuffer before = FrameOnScreen();
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        const CBackBuffer after = FrameOnScreen();
        const CRect rect = InputWindowRect(m_frame);
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if ((before.GetPixel(x, y) & 0xFFFFFF) != (after.GetPixel(x, y) & 0xFFFFFF)) {
                    std::ostringstream out;
                    out << "(" << x << ", " << y << ") shows " << std::hex << (before.GetPixel(x, y) & 0xFFFFFF)
                        << ", repainted " << (after.GetPixel(x, y) & 0xFFFFFF);
                    return out.str();
                }
        return "";
    }
    CVizoSmartDockingManager* Smart() { return Manager().GetSmartDockingManager(); }
    std::string Invariants()
    {
        try {
            return Manager().CheckInvariants();
        } catch (...) {
            return "the check threw";
        }
    }

    static void Move(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    static void Button(CPoint pt, bool bDown)
    {
        PlatformTestMouseButton(BackendButton::Left, bDown, pt.x, pt.y);
        Pump();
    }
    // Moves with the button held in steps, as a hand does.
    static void DragTo(CPoint from, CPoint to, int nSteps = 6)
    {
        for (int i = 1; i <= nSteps; ++i)
            Move(CPoint(from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps));
    }
    // A point on a docked pane's caption, clear of its buttons.
    static CPoint CaptionPoint(CVizoDockingControlBar* pPane)
    {
        const CRect rect = InputWindowRect(pPane);
        return CPoint(rect.left + 30, rect.top + pPane->GetCaptionHeight() / 2 + 1);
    }
    static CPoint MiniCaptionPoint(CVizoMiniFrameWnd* pMini)
    {
        const CRect rect = InputWindowRect(pMini);
        return CPoint(rect.left + 30, rect.top + 4 + pMini->GetCaptionHeight() / 2);
    }
    // The middle of a marker on the screen: an outer marker's own window,
    // a central one's shape inside the group window.
    CPoint MarkerCentre(int nMarker)
    {
        CVizoSmartDockingManager* pSD = Smart();
        if (nMarker < 4)
            return InputWindowRect(&pSD->GetMarker(nMarker)->GetMarkerWnd()).CenterPoint();
        CVizoSDCentralGroup* pGroup = pSD->GetCentralGroup();
        CRect rectShape;
        ::GetRgnBox(pGroup->GetMarker(nMarker)->GetShape(), &rectShape);
        return InputWindowRect(&pGroup->GetWnd()).TopLeft() + rectShape.CenterPoint();
    }

    // Tears the monitor pane off by its caption: pressed, dragged 200 px to
    // the left and down; the button stays down. The floating frame.
    CVizoMiniFrameWnd* TearOffMonitor(CPoint& ptCursor)
    {
        PlatformAdvanceClock(1000);
        const CPoint pt = CaptionPoint(m_pMonitor);
        Move(pt);
        Button(pt, true);
        // A hand's first move stays on the caption: only a pointer that was
        // in the pane tears it off.
        Move(pt + CSize(-2, 1));
        ptCursor = pt + CSize(-200, 60);
        DragTo(pt + CSize(-2, 1), ptCursor);
        return m_pMonitor->GetParentMiniFrame();
    }

    void DropFrameAndPanes()
    {
        DestroyFrame();
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        m_panes.clear();
        Pump();
    }

    std::vector<std::unique_ptr<CVizoDockingControlBar>> m_panes;
    CVizoDockingControlBar* m_pMonitor = nullptr;
    CVizoDockingControlBar* m_pTools = nullptr;
};

TEST_F(DockingInputTest, CaptionDragTearsThePaneOffIntoAFrameThatFollowsThePointer)
{
    ASSERT_TRUE(MakeDockingFrame());
    const CRect rectDocked = InputWindowRect(m_pMonitor);
    CPoint pt;
    CVizoMiniFrameWnd* pMini = TearOffMonitor(pt);
    ASSERT_NE(pMini, nullptr) << "torn off";
    EXPECT_TRUE(m_pMonitor->IsFloating());
    EXPECT_NE(DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMini), nullptr) << "a multi-float pane";
    EXPECT_TRUE(pMini->IsMoving());
    EXPECT_EQ(::GetCapture(), pMini->GetSafeHwnd());
    // The view takes the pane's place at once.
    EXPECT_EQ(ChildRect(m_hView).right, FrameClient().right);
    // The markers of the monitor pane's sides show while it moves.
    ASSERT_NE(Smart(), nullptr);
    EXPECT_TRUE(Smart()->IsStarted());
    // The frame keeps its offset to the cursor as it follows.
    const CRect rectA = InputWindowRect(pMini);
    DragTo(pt, pt + CSize(-40, 30), 2);
    EXPECT_EQ(InputWindowRect(pMini), rectA + CPoint(-40, 30));
    EXPECT_EQ(InputWindowRect(pMini).Width(), rectDocked.Width() + 2) << "it floats at its docked place, grown by 1";
    Button(pt + CSize(-40, 30), false);
    EXPECT_FALSE(pMini->IsMoving());
    EXPECT_FALSE(Smart()->IsStarted());
    EXPECT_TRUE(m_pMonitor->IsFloating()) << "released over no marker: it stays floating";
    EXPECT_EQ(Invariants(), "");
}

TEST_F(DockingInputTest, EscDuringTheDragPutsTheTornOffPaneBack)
{
    ASSERT_TRUE(MakeDockingFrame());
    const CRect rectDocked = ChildRect(m_pMonitor->GetSafeHwnd());
    CPoint pt;
    CVizoMiniFrameWnd* pMini = TearOffMonitor(pt);
    ASSERT_NE(pMini, nullptr);
    const CSize sizeTornOff = InputWindowRect(pMini).Size();
    ASSERT_TRUE(::IsChild(pMini->GetSafeHwnd(), ::GetFocus())) << "the torn-off pane keeps the keyboard";
    Key(VK_ESCAPE);
    Button(pt, false);
    EXPECT_FALSE(m_pMonitor->IsFloating());
    EXPECT_EQ(m_pMonitor->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(ChildRect(m_pMonitor->GetSafeHwnd()), rectDocked);
    EXPECT_FALSE(Smart()->IsStarted());
    EXPECT_TRUE(Manager().GetMiniFrames().empty()) << "no stray mini frame";
    EXPECT_EQ(Invariants(), "");

    // A double click on its caption floats it where it was torn off, at
    // its torn-off size.
    PlatformAdvanceClock(1000);
    const CRect rectScreen = InputWindowRect(m_pMonitor);
    const CPoint ptCaption = CaptionPoint(m_pMonitor);
    Move(ptCaption);
    for (int i = 0; i < 2; ++i) {
        Button(ptCaption, true);
        Button(ptCaption, false);
    }
    pMini = m_pMonitor->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    EXPECT_EQ(InputWindowRect(pMini).Size(), sizeTornOff);
    EXPECT_TRUE(InputWindowRect(pMini).PtInRect(rectScreen.CenterPoint())) << "over its docked place";
    EXPECT_EQ(Invariants(), "");
}

// The floating pane dragged by its frame's caption onto each marker and
// released: docked on that side of the frame or of the tools pane, or as a
// tab beside it. The place marker shows the expected place before the drop.
TEST_F(DockingInputTest, DroppedOnEachMarkerThePaneDocksThere)
{
    struct Case {
        int nMarker;      // 0-3 outer, 4-7 the central group's sides, 8 its centre
        DWORD dwAlign;    // where the pane ends up
        bool bBesideTools; // in the tools pane's group
        bool bTab;
    } cases[] = {
        {0, CBRS_ALIGN_LEFT, false, false},  {1, CBRS_ALIGN_RIGHT, false, false},
        {2, CBRS_ALIGN_TOP, false, false},   {3, CBRS_ALIGN_BOTTOM, false, false},
        {6, CBRS_ALIGN_LEFT, true, false},   {7, CBRS_ALIGN_LEFT, true, false},
        {4, CBRS_ALIGN_LEFT, true, false},   {5, CBRS_ALIGN_LEFT, true, false},
        {8, CBRS_ALIGN_LEFT, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMarker);
        ASSERT_TRUE(MakeDockingFrame());
        ASSERT_TRUE(m_pMonitor->FloatControlBar(CRect(400, 500, 650, 650), VIZO_DM_UNKNOWN, TRUE));
        Pump();
        CVizoMiniFrameWnd* pMini = m_pMonitor->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr);
        const CPoint ptStart = MiniCaptionPoint(pMini);
        Move(ptStart);
        Button(ptStart, true);
        // Over the tools pane first: the central group comes up around it.
        const CPoint ptTools = InputWindowRect(m_pTools).CenterPoint();
        DragTo(ptStart, ptTools);
        CVizoSmartDockingManager* pSD = Smart();
        ASSERT_NE(pSD, nullptr);
        ASSERT_TRUE(pSD->IsStarted());
        EXPECT_TRUE(pSD->IsCentralGroupShown());
        ASSERT_NE(pSD->GetMarker(c.nMarker), nullptr);
        const CPoint ptMarker = MarkerCentre(c.nMarker);
        DragTo(ptTools, ptMarker, 3);
        EXPECT_EQ(pSD->GetHighlightedMarkerNo(), c.nMarker);
        const CRect rectFloating = InputWindowRect(pMini);
        EXPECT_TRUE(pSD->GetPlaceMarker().IsWindowVisible()) << "the place marker shows where it goes";
        const CRect rectPlace = InputWindowRect(&pSD->GetPlaceMarker());
        Button(ptMarker, false);
        Pump();
        EXPECT_FALSE(pSD->IsStarted());
        EXPECT_FALSE(m_pMonitor->IsFloating());
        EXPECT_EQ(m_pMonitor->GetCurrentAlignment(), c.dwAlign);
        EXPECT_FALSE(rectFloating.IsRectEmpty());
        if (c.bTab) {
            EXPECT_NE(m_pMonitor->GetParentTabbedBar(), nullptr);
            EXPECT_EQ(m_pMonitor->GetParentTabbedBar(), m_pTools->GetParentTabbedBar());
        } else {
            CRect rectNow = InputWindowRect(m_pMonitor);
            EXPECT_EQ(rectNow, rectPlace) << "docked where the place marker showed";
            EXPECT_EQ(m_pMonitor->GetDefaultSlider() == m_pTools->GetDefaultSlider(), c.bBesideTools);
        }
        EXPECT_TRUE(Manager().GetMiniFrames().empty()) << "no stray mini frame";
        EXPECT_EQ(Invariants(), "");
        DestroyFrame();
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        m_panes.clear();
        Pump();
    }
}

TEST_F(DockingInputTest, DoubleClickOnTheCaptionFloatsThePaneAndOnTheFrameCaptionDocksItBack)
{
    ASSERT_TRUE(MakeDockingFrame());
    const CRect rectDocked = ChildRect(m_pMonitor->GetSafeHwnd());
    PlatformAdvanceClock(1000);
    const CPoint pt = CaptionPoint(m_pMonitor);
    Move(pt);
    for (int i = 0; i < 2; ++i) {
        Button(pt, true);
        Button(pt, false);
    }
    CVizoMiniFrameWnd* pMini = m_pMonitor->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    EXPECT_TRUE(m_pMonitor->IsFloating());
    EXPECT_FALSE(pMini->IsMoving());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(ChildRect(m_hView).right, FrameClient().right);
    EXPECT_EQ(Invariants(), "");

    PlatformAdvanceClock(1000);
    const CPoint ptMini = MiniCaptionPoint(pMini);
    Move(ptMini);
    for (int i = 0; i < 2; ++i) {
        Button(ptMini, true);
        Button(ptMini, false);
    }
    EXPECT_FALSE(m_pMonitor->IsFloating());
    EXPECT_EQ(m_pMonitor->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(ChildRect(m_pMonitor->GetSafeHwnd()), rectDocked);
    EXPECT_TRUE(Manager().GetMiniFrames().empty());
    EXPECT_EQ(Invariants(), "");
}

// The monitor pane torn off and dropped on the tools pane's right marker
// docks beside it; a double click on its caption then floats it where it
// last floated, not as a stray little frame in the screen's corner.
TEST_F(DockingInputTest, PaneDockedBesideAnotherFloatsAtItsLastPlaceOnADoubleClick)
{
    ASSERT_TRUE(MakeDockingFrame());
    CPoint pt;
    CVizoMiniFrameWnd* pMini = TearOffMonitor(pt);
    ASSERT_NE(pMini, nullptr);
    const CPoint ptTools = InputWindowRect(m_pTools).CenterPoint();
    DragTo(pt, ptTools, 4);
    ASSERT_TRUE(Smart() != nullptr && Smart()->IsCentralGroupShown());
    const CPoint ptMarker = MarkerCentre(5);
    DragTo(ptTools, ptMarker, 2);
    ASSERT_EQ(Smart()->GetHighlightedMarkerNo(), 5);
    const CRect rectLastFloating = InputWindowRect(pMini);
    Button(ptMarker, false);
    Pump();
    ASSERT_FALSE(m_pMonitor->IsFloating());
    ASSERT_EQ(m_pMonitor->GetDefaultSlider(), m_pTools->GetDefaultSlider()) << "beside the tools pane";
    EXPECT_EQ(Invariants(), "");

    PlatformAdvanceClock(1000);
    const CPoint ptCaption = CaptionPoint(m_pMonitor);
    Move(ptCaption);
    for (int i = 0; i < 2; ++i) {
        Button(ptCaption, true);
        Button(ptCaption, false);
    }
    pMini = m_pMonitor->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr) << "floats";
    EXPECT_TRUE(pMini->IsWindowVisible());
    EXPECT_EQ(InputWindowRect(pMini), rectLastFloating) << "where it last floated";
    EXPECT_EQ(Invariants(), "");
}

// In smart mode only a lit marker docks: released on the tools pane's
// caption strip, or near its edges, with no marker under the pointer, the
// torn-off pane stays floating where it was let go.
TEST_F(DockingInputTest, ReleasedWhereNoMarkerIsLitThePaneStaysFloating)
{
    ASSERT_TRUE(MakeDockingFrame());
    const CRect rectTools = InputWindowRect(m_pTools);
    const int cyCaption = m_pTools->GetCaptionHeight();
    const struct {
        const char* where;
        CPoint pt;
    } cases[] = {
        {"near the bottom edge", CPoint(rectTools.CenterPoint().x, rectTools.bottom - 4)},
        {"near the left edge", CPoint(rectTools.left + 4, rectTools.CenterPoint().y + 80)},
        {"the caption's top line", CPoint(rectTools.CenterPoint().x + 40, rectTools.top + 1)},
        {"the caption strip", CPoint(rectTools.CenterPoint().x + 40, rectTools.top + cyCaption / 2 + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        CPoint pt;
        CVizoMiniFrameWnd* pMini = TearOffMonitor(pt);
        ASSERT_NE(pMini, nullptr);
        DragTo(pt, c.pt, 4);
        ASSERT_TRUE(Smart() != nullptr && Smart()->IsStarted());
        ASSERT_EQ(Smart()->GetHighlightedMarkerNo(), -1) << "no marker under the pointer";
        EXPECT_FALSE(Smart()->GetPlaceMarker().IsWindowVisible());
        const CRect rectMini = InputWindowRect(pMini);
        Button(c.pt, false);
        Pump();
        EXPECT_TRUE(m_pMonitor->IsFloating());
        EXPECT_EQ(m_pMonitor->GetParentMiniFrame(), pMini);
        EXPECT_EQ(InputWindowRect(pMini), rectMini) << "where it was let go";
        EXPECT_EQ(m_pTools->GetParentTabbedBar(), nullptr);
        EXPECT_EQ(InputWindowRect(m_pTools), rectTools);
        EXPECT_EQ(Invariants(), "");
        // Docked back for the next case.
        PlatformAdvanceClock(1000);
        const CPoint ptMini = MiniCaptionPoint(pMini);
        Move(ptMini);
        for (int i = 0; i < 2; ++i) {
            Button(ptMini, true);
            Button(ptMini, false);
        }
        ASSERT_FALSE(m_pMonitor->IsFloating());
    }
}

// The frame minimised by its caption's button hides its floating toolbar
// (its floating pane goes with the frame, as any owned window); restored,
// both show again.
TEST_F(DockingInputTest, MinimisingTheFrameHidesItsFloatingToolbarsOnly)
{
    ASSERT_TRUE(MakeDockingFrame());
    CVizoToolBar bar;
    ASSERT_TRUE(bar.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE801));
    bar.InsertButton(1001);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(&bar);
    ASSERT_TRUE(bar.FloatControlBar(CRect(300, 40, 400, 80), VIZO_DM_UNKNOWN, TRUE));
    ASSERT_TRUE(m_pMonitor->FloatControlBar(CRect(400, 500, 650, 650), VIZO_DM_UNKNOWN, TRUE));
    Pump();
    CVizoMiniFrameWnd* pBarFrame = bar.GetParentMiniFrame();
    CVizoMiniFrameWnd* pPaneFrame = m_pMonitor->GetParentMiniFrame();
    ASSERT_TRUE(pBarFrame && pPaneFrame);
    ASSERT_TRUE(pBarFrame->IsWindowVisible() && pPaneFrame->IsWindowVisible());

    // The caption's minimise button, found as the pointer would.
    const CRect rectFrame = InputWindowRect(m_frame);
    CPoint ptMin(-1, -1);
    for (int x = rectFrame.right - 1; x > rectFrame.left && ptMin.x < 0; --x)
        for (int y = rectFrame.top; y < rectFrame.top + 40 && ptMin.x < 0; ++y)
            if (m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMINBUTTON)
                ptMin = CPoint(x - 3, y + 3);
    ASSERT_GE(ptMin.x, 0) << "a minimise button";
    PlatformAdvanceClock(1000);
    Move(ptMin);
    // Both queued: the button's press tracks the release in its own loop.
    PlatformTestMouseButton(BackendButton::Left, true, ptMin.x, ptMin.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptMin.x, ptMin.y);
    Pump();
    ASSERT_TRUE(m_frame->IsIconic());
    EXPECT_FALSE(pBarFrame->IsWindowVisible()) << "the floating toolbar hides";

    // Restored (as the task bar does): the toolbar is back.
    m_frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_FALSE(m_frame->IsIconic());
    EXPECT_TRUE(pBarFrame->IsWindowVisible());
    EXPECT_TRUE(pPaneFrame->IsWindowVisible());
    EXPECT_EQ(Invariants(), "");
    DestroyFrame();
}

// Two panes in one group at the left: the slider between them moves their
// common edge by the pointer's travel on release.
TEST_F(DockingInputTest, InnerSliderDragMovesTheEdgeBetweenTwoPanes)
{
    ASSERT_TRUE(MakeDockingFrame());
    CVizoDockingControlBar* pLower =
        NewPane(L"Lower", 4002, WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | CBRS_ALIGN_LEFT);
    ASSERT_NE(pLower, nullptr);
    ASSERT_TRUE(pLower->DockNextToPane(m_pTools, CBRS_ALIGN_BOTTOM));
    m_frame->RecalcLayout();
    Pump();
    const CRect rectUpper = InputWindowRect(m_pTools);
    const CRect rectLower = InputWindowRect(pLower);
    ASSERT_LT(rectUpper.bottom, rectLower.top);
    const CPoint pt(rectUpper.CenterPoint().x, (rectUpper.bottom + rectLower.top) / 2);
    CWnd* pSlider = CWnd::FromHandle(::WindowFromPoint(pt));
    ASSERT_NE(DYNAMIC_DOWNCAST(CVizoSlider, pSlider), nullptr) << "a slider between them";
    EXPECT_FALSE(static_cast<CVizoSlider*>(pSlider)->IsDefault());
    Move(pt);
    Button(pt, true);
    DragTo(pt, pt + CSize(30, 50), 3);
    EXPECT_EQ(InputWindowRect(m_pTools), rectUpper) << "nothing moves before the release";
    Button(pt + CSize(30, 50), false);
    EXPECT_EQ(InputWindowRect(m_pTools).bottom, rectUpper.bottom + 50);
    EXPECT_EQ(InputWindowRect(pLower).top, rectLower.top + 50);
    EXPECT_EQ(InputWindowRect(pLower).bottom, rectLower.bottom);
    EXPECT_EQ(InputWindowRect(m_pTools).Width(), rectUpper.Width()) << "across the slider's axis nothing moves";
    EXPECT_EQ(Invariants(), "");
}

// The torn-off monitor pane released over an outer marker docks on that side
// of the frame: the release must not read as a lost capture, which would
// stop the markers first. The place marker shows where it goes, and it goes
// there at the width it had before it was torn off.
TEST_F(DockingInputTest, ReleasedOnAnOuterMarkerTheTornOffPaneDocksOnThatSide)
{
    const struct {
        int nMarker;
        DWORD dwAlign;
        bool bMulti; // floats in a frame for a group, else in a plain one
    } cases[] = {{0, CBRS_ALIGN_LEFT, true}, {1, CBRS_ALIGN_RIGHT, true}, {0, CBRS_ALIGN_LEFT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMarker << (c.bMulti ? " group frame" : " plain frame"));
        ASSERT_TRUE(MakeDockingFrame());
        if (!c.bMulti)
            m_pMonitor->SetMiniFrameRTC(RUNTIME_CLASS(CVizoMiniFrameWnd));
        CPoint pt;
        CVizoMiniFrameWnd* pMini = TearOffMonitor(pt);
        ASSERT_NE(pMini, nullptr);
        EXPECT_EQ(DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMini) != nullptr, c.bMulti);
        CVizoSmartDockingManager* pSD = Smart();
        ASSERT_NE(pSD, nullptr);
        ASSERT_TRUE(pSD->IsStarted());
        ASSERT_NE(pSD->GetMarker(c.nMarker), nullptr);
        const CPoint ptMarker = MarkerCentre(c.nMarker);
        const int nFloatingWidth = InputWindowRect(m_pMonitor).Width();
        DragTo(pt, ptMarker, 4);
        EXPECT_EQ(pSD->GetHighlightedMarkerNo(), c.nMarker);
        ASSERT_TRUE(pSD->GetPlaceMarker().IsWindowVisible()) << "the place marker shows where it goes";
        const CRect rectPlace = InputWindowRect(&pSD->GetPlaceMarker());
        EXPECT_EQ(rectPlace.Width(), 250);
        Button(ptMarker, false);
        Pump();
        EXPECT_FALSE(pSD->IsStarted());
        EXPECT_FALSE(pSD->GetPlaceMarker().IsWindowVisible());
        EXPECT_FALSE(m_pMonitor->IsFloating());
        EXPECT_EQ(m_pMonitor->GetCurrentAlignment(), c.dwAlign);
        EXPECT_EQ(InputWindowRect(m_pMonitor), rectPlace) << "docked where the place marker showed";
        EXPECT_EQ(InputWindowRect(m_pMonitor).Width(), 250) << "floating it was " << nFloatingWidth;
        EXPECT_TRUE(Manager().GetMiniFrames().empty()) << "no stray mini frame";
        EXPECT_EQ(Invariants(), "");
        DestroyFrame();
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        m_panes.clear();
        Pump();
    }
}

// The demonstration program's arrangement: the monitor pane at the right,
// tools over notes at the left, an output pane at the bottom. The screen
// shows each pane whole after it docked (its caption too), after the output
// pane is pinned (the view gives way to the auto-hide bar) and while it is
// slid out (its child too).
TEST_F(DockingInputTest, TheScreenShowsEveryPaneWholeAfterDockingPinningAndSlidingOut)
{
    CTestFrame* pFrame = MakeFrame(CRect(60, 60, 1060, 740));
    ASSERT_NE(pFrame, nullptr);
    pFrame->EnableDocking(0xF000);
    pFrame->EnableAutoHideBars(0xF000, FALSE);
    const DWORD dwMulti = WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI;
    m_pMonitor = NewPane(L"Monitor panel", kInputMonitorId, kInputMonitorStyle);
    m_pTools = NewPane(L"Tools", 4001, dwMulti | CBRS_ALIGN_LEFT);
    CVizoDockingControlBar* pNotes = NewPane(L"Notes", 4002, dwMulti | CBRS_ALIGN_LEFT);
    auto* pOutput = NewPane<CInputPaneWithChild>(L"Output", 4003, dwMulti | CBRS_ALIGN_BOTTOM);
    ASSERT_TRUE(m_pMonitor && m_pTools && pNotes && pOutput);
    m_pMonitor->SetEnabledAlignment(0x5000);
    pFrame->DockControlBar(m_pMonitor);
    pFrame->DockControlBar(m_pTools);
    ASSERT_TRUE(pNotes->DockNextToPane(m_pTools, CBRS_ALIGN_BOTTOM));
    pFrame->DockControlBar(pOutput);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    Pump();
    EXPECT_EQ(StaleOnScreen(), "") << "docked";

    // Pinned by its pin button: it slides in, its button at the bottom.
    CVizoCaptionButton* pPin = pOutput->FindButtonById(VIZO_HTPIN);
    ASSERT_NE(pPin, nullptr);
    const CPoint ptPin = pPin->GetRect().CenterPoint() + InputWindowRect(pOutput).TopLeft();
    PlatformAdvanceClock(1000);
    Move(ptPin);
    Button(ptPin, true);
    Button(ptPin, false);
    Move(InputWindowRect(m_pTools).CenterPoint());
    for (int i = 0; i < 40; ++i) {
        PlatformAdvanceClock(50);
        Pump();
    }
    ASSERT_TRUE(pOutput->IsAutoHideMode());
    EXPECT_FALSE(pOutput->IsWindowVisible());
    CVizoAutoHideToolBar* pBar = pOutput->GetAutoHideToolBar();
    ASSERT_NE(pBar, nullptr);
    CWnd* pAutoHideDockBar = pBar->GetParent();
    ASSERT_NE(pAutoHideDockBar, nullptr);
    EXPECT_EQ(InputWindowRect(CWnd::FromHandle(m_hView)).bottom, InputWindowRect(pAutoHideDockBar).top)
        << "the view gives way to the auto-hide bar";
    EXPECT_EQ(StaleOnScreen(), "") << "pinned";

    // Hovered, its button slides it out above the bar.
    CRect rectButton = pOutput->GetAutoHideButton()->GetRect();
    pBar->ClientToScreen(&rectButton);
    Move(rectButton.CenterPoint());
    for (int i = 0; i < 40; ++i) {
        PlatformAdvanceClock(20);
        Pump();
    }
    ASSERT_TRUE(pOutput->IsWindowVisible());
    const CRect rectChild = InputWindowRect(&pOutput->m_child);
    ASSERT_FALSE(rectChild.IsRectEmpty());
    EXPECT_EQ(FrameOnScreen().GetPixel(rectChild.CenterPoint().x, rectChild.CenterPoint().y) & 0xFFFFFF,
              CBackBuffer::FromColorRef(CInputPaneChild::kInputChildColor) & 0xFFFFFF)
        << "the slid-out pane's child shows";
    EXPECT_EQ(StaleOnScreen(), "") << "slid out";
    EXPECT_EQ(Invariants(), "");
}

// The program's road: the monitor pane floated by a double click, the layout
// saved, a fresh frame that docks the pane first (as the main window does)
// loads it: one floating pane with its close button, nothing left in the
// right column, and a double click on the frame caption docks it back once.
TEST_F(DockingInputTest, FloatingPaneComesBackFloatingInAFrameThatDockedItFirst)
{
    for (const bool bMulti : {true, false}) {
        SCOPED_TRACE(bMulti ? "group frame" : "plain frame");
        const auto makeFrame = [&] {
            if (!MakeDockingFrame())
                return false;
            if (!bMulti)
                m_pMonitor->SetMiniFrameRTC(RUNTIME_CLASS(CVizoMiniFrameWnd));
            return true;
        };
        ASSERT_TRUE(makeFrame());
        const CRect rectDocked = ChildRect(m_pMonitor->GetSafeHwnd());
        PlatformAdvanceClock(1000);
        const CPoint pt = CaptionPoint(m_pMonitor);
        Move(pt);
        for (int i = 0; i < 2; ++i) {
            Button(pt, true);
            Button(pt, false);
        }
        ASSERT_TRUE(m_pMonitor->IsFloating());
        const CRect rectFloating = InputWindowRect(m_pMonitor->GetParentMiniFrame());
        ASSERT_TRUE(Manager().SaveState(L"FloatBack\\", 0));
        DropFrameAndPanes();

        ASSERT_TRUE(makeFrame());
        ASSERT_TRUE(Manager().LoadState(L"FloatBack\\", 0));
        Manager().SetDockState();
        m_frame->RecalcLayout();
        Pump();
        EXPECT_EQ(Invariants(), "");
        ASSERT_TRUE(m_pMonitor->IsFloating());
        CVizoMiniFrameWnd* pMini = m_pMonitor->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr);
        EXPECT_EQ(DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMini) != nullptr, bMulti);
        EXPECT_EQ(Manager().GetMiniFrames().size(), 1u);
        EXPECT_TRUE(pMini->IsWindowVisible());
        EXPECT_TRUE(m_pMonitor->IsWindowVisible());
        EXPECT_EQ(InputWindowRect(pMini), rectFloating);
        EXPECT_NE(pMini->FindCaptionButton(VIZO_HT_CLOSE), nullptr) << "its close button";
        EXPECT_EQ(ChildRect(m_hView).right, FrameClient().right) << "no empty column at the right";
        // The pane fills the frame's client area.
        CRect rectClient;
        pMini->GetClientRect(&rectClient);
        pMini->ClientToScreen(&rectClient);
        EXPECT_EQ(InputWindowRect(m_pMonitor), rectClient);

        PlatformAdvanceClock(1000);
        const CPoint ptMini = MiniCaptionPoint(pMini);
        Move(ptMini);
        for (int i = 0; i < 2; ++i) {
            Button(ptMini, true);
            Button(ptMini, false);
        }
        EXPECT_FALSE(m_pMonitor->IsFloating());
        EXPECT_EQ(m_pMonitor->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
        EXPECT_EQ(ChildRect(m_pMonitor->GetSafeHwnd()), rectDocked);
        EXPECT_TRUE(Manager().GetMiniFrames().empty());
        int nMonitors = 0;
        for (HWND h = ::GetWindow(m_frame->GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (::GetDlgCtrlID(h) == static_cast<int>(kInputMonitorId))
                ++nMonitors;
        EXPECT_EQ(nMonitors, 1) << "docked back once";
        EXPECT_EQ(Invariants(), "");
        DropFrameAndPanes();
    }
}

// A torn-off pane dragged across an outer marker: over the marker the frame
// waits; once the pointer leaves it the frame is back under the pointer at
// the offset it was grabbed at.
TEST_F(DockingInputTest, DragAcrossAMarkerKeepsTheFrameUnderThePointer)
{
    ASSERT_TRUE(MakeDockingFrame());
    CPoint pt;
    CVizoMiniFrameWnd* pMini = TearOffMonitor(pt);
    ASSERT_NE(pMini, nullptr);
    ASSERT_NE(Smart(), nullptr);
    ASSERT_TRUE(Smart()->IsStarted());
    const CSize offset = pt - InputWindowRect(pMini).TopLeft();
    const CPoint ptMarker = MarkerCentre(0);
    DragTo(pt, ptMarker, 4);
    ASSERT_EQ(Smart()->GetHighlightedMarkerNo(), 0);
    // Off the marker, into the view.
    const CPoint ptAfter = InputWindowRect(CWnd::FromHandle(m_hView)).CenterPoint();
    DragTo(ptMarker, ptAfter, 4);
    EXPECT_EQ(Smart()->GetHighlightedMarkerNo(), -1);
    EXPECT_EQ(ptAfter - InputWindowRect(pMini).TopLeft(), offset) << "the caption stays under the pointer";
    Button(ptAfter, false);
    EXPECT_TRUE(m_pMonitor->IsFloating());
    EXPECT_EQ(Invariants(), "");
}

// The centre marker lights only where a drop tabs the pane in: the monitor
// pane (left or right only) over the bottom output pane gets none; over
// the tools pane of its own sides it gets one, and the drop there tabs it.
TEST_F(DockingInputTest, CentreMarkerOnlyWhereTheDropTabsThePaneIn)
{
    ASSERT_TRUE(MakeDockingFrame());
    CVizoDockingControlBar* pOutput =
        NewPane(L"Output", 4003, WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pOutput, nullptr);
    m_frame->DockControlBar(pOutput);
    m_pMonitor->SetEnabledAlignment(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    m_pTools->SetEnabledAlignment(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    m_frame->RecalcLayout();
    Pump();
    CPoint pt;
    CVizoMiniFrameWnd* pMini = TearOffMonitor(pt);
    ASSERT_NE(pMini, nullptr);
    ASSERT_TRUE(Smart() != nullptr && Smart()->IsStarted());
    const CPoint ptOutput = InputWindowRect(pOutput).CenterPoint();
    DragTo(pt, ptOutput, 4);
    ASSERT_TRUE(Smart()->IsCentralGroupShown());
    EXPECT_FALSE(Smart()->GetCentralGroup()->GetMarker(8)->IsEnabled()) << "over the output pane";
    DragTo(ptOutput, MarkerCentre(8), 2);
    EXPECT_NE(Smart()->GetHighlightedMarkerNo(), 8);

    const CPoint ptTools = InputWindowRect(m_pTools).CenterPoint();
    DragTo(MarkerCentre(8), ptTools, 4);
    ASSERT_TRUE(Smart()->IsCentralGroupShown());
    EXPECT_TRUE(Smart()->GetCentralGroup()->GetMarker(8)->IsEnabled()) << "over the tools pane";
    const CPoint ptCentre = MarkerCentre(8);
    DragTo(ptTools, ptCentre, 2);
    EXPECT_EQ(Smart()->GetHighlightedMarkerNo(), 8);
    Button(ptCentre, false);
    EXPECT_FALSE(m_pMonitor->IsFloating());
    EXPECT_NE(m_pMonitor->GetParentTabbedBar(), nullptr) << "tabbed with the tools pane";
    EXPECT_EQ(Invariants(), "");
}

// The demonstration program's road in smart-docking mode: notes tabbed into
// the output pane by a drop on its centre marker, then its tab dragged out:
// it floats with its content under the pointer; a double click on the
// frame's caption sends it back into the output pane's tabs.
TEST_F(DockingInputTest, TabDraggedOutOfATabbedPaneFloatsWithItsContent)
{
    ASSERT_TRUE(MakeDockingFrame());
    const DWORD dwMulti = WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI;
    auto* pNotes = NewPane<CInputPaneWithChild>(L"Notes", 4002, dwMulti | CBRS_ALIGN_LEFT);
    CVizoDockingControlBar* pOutput = NewPane(L"Output", 4003, dwMulti | CBRS_ALIGN_BOTTOM);
    ASSERT_TRUE(pNotes && pOutput);
    ASSERT_TRUE(pNotes->DockNextToPane(m_pTools, CBRS_ALIGN_BOTTOM));
    m_frame->DockControlBar(pOutput);
    m_frame->RecalcLayout();
    Pump();

    // 1. Notes by its caption onto the output pane's centre marker.
    PlatformAdvanceClock(1000);
    const CPoint ptCaption = CaptionPoint(pNotes);
    Move(ptCaption);
    Button(ptCaption, true);
    Move(ptCaption + CSize(-2, 1));
    const CPoint ptOutput = InputWindowRect(pOutput).CenterPoint();
    DragTo(ptCaption + CSize(-2, 1), ptOutput);
    ASSERT_TRUE(Smart() != nullptr && Smart()->IsCentralGroupShown());
    const CPoint ptCentre = MarkerCentre(8);
    DragTo(ptOutput, ptCentre, 2);
    ASSERT_EQ(Smart()->GetHighlightedMarkerNo(), 8);
    Button(ptCentre, false);
    CVizoBaseTabbedBar* pTabbed = pNotes->GetParentTabbedBar();
    ASSERT_NE(pTabbed, nullptr) << "tabbed";
    ASSERT_EQ(pTabbed, pOutput->GetParentTabbedBar());
    EXPECT_EQ(Invariants(), "");

    // 2. Its tab dragged out and up into the view.
    CVizoBaseTabWnd* pTabWnd = pTabbed->GetTabWndImpl();
    ASSERT_NE(pTabWnd, nullptr);
    const int iTab = pTabWnd->GetTabFromHwnd(pNotes->GetSafeHwnd());
    ASSERT_GE(iTab, 0);
    CRect rectTab;
    ASSERT_TRUE(pTabWnd->GetTabRect(iTab, rectTab));
    pTabWnd->ClientToScreen(&rectTab);
    const CPoint ptTab = rectTab.CenterPoint();
    PlatformAdvanceClock(1000);
    Move(ptTab);
    Button(ptTab, true);
    const CPoint ptOut = ptTab + CSize(40, -200);
    DragTo(ptTab, ptOut, 8);
    CVizoMiniFrameWnd* pMini = pNotes->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr) << "floats";
    const CRect rectMoving = InputWindowRect(pMini);
    EXPECT_TRUE(rectMoving.PtInRect(ptOut)) << "under the pointer";
    Button(ptOut, false);
    Pump();
    ASSERT_EQ(pNotes->GetParentMiniFrame(), pMini);
    EXPECT_TRUE(pMini->IsWindowVisible());
    EXPECT_TRUE(pNotes->IsWindowVisible());
    EXPECT_EQ(pMini->GetFirstVisibleBar(), pNotes);
    EXPECT_EQ(CString(pMini->GetCaptionText()), CString(L"Notes"));
    CRect rectClient;
    pMini->GetClientRect(&rectClient);
    pMini->ClientToScreen(&rectClient);
    EXPECT_EQ(InputWindowRect(&pNotes->m_child), rectClient) << "its content fills the frame";
    EXPECT_EQ(FrameOnScreen().GetPixel(rectClient.CenterPoint().x, rectClient.CenterPoint().y) & 0xFFFFFF,
              CBackBuffer::FromColorRef(CInputPaneChild::kInputChildColor) & 0xFFFFFF)
        << "the screen shows its content";
    EXPECT_NE(pOutput->GetParentMiniFrame(), pMini);
    EXPECT_TRUE(pOutput->IsWindowVisible());
    EXPECT_EQ(Invariants(), "");

    // 3. A double click on the frame's caption: back into the tabs.
    PlatformAdvanceClock(1000);
    const CPoint ptMini = MiniCaptionPoint(pMini);
    Move(ptMini);
    for (int i = 0; i < 2; ++i) {
        Button(ptMini, true);
        Button(ptMini, false);
    }
    EXPECT_FALSE(pNotes->IsFloating());
    EXPECT_TRUE(::IsWindow(pNotes->GetSafeHwnd()));
    EXPECT_NE(pNotes->GetParentTabbedBar(), nullptr) << "back among the output pane's tabs";
    EXPECT_TRUE(Manager().GetMiniFrames().empty());
    EXPECT_EQ(Invariants(), "");
}

// The first moves of a drag: a move message that carries the press point
// starts nothing (no markers); a maximised floating frame dragged by its
// caption comes back to its size with the pointer in its caption's middle,
// and follows the pointer from there.
TEST_F(DockingInputTest, FirstMoveAtThePressStartsNothingAndAMaximisedFrameRestoresUnderThePointer)
{
    ASSERT_TRUE(MakeDockingFrame());
    ASSERT_TRUE(m_pMonitor->FloatControlBar(CRect(400, 300, 650, 500), VIZO_DM_UNKNOWN, TRUE));
    Pump();
    CVizoMiniFrameWnd* pMini = m_pMonitor->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    const CRect rectNormal = InputWindowRect(pMini);

    PlatformAdvanceClock(1000);
    CPoint pt = MiniCaptionPoint(pMini);
    Move(pt);
    Button(pt, true);
    ASSERT_TRUE(pMini->IsMoving());
    Move(pt);
    ASSERT_NE(Smart(), nullptr);
    EXPECT_FALSE(Smart()->IsStarted()) << "a move to the press point";
    EXPECT_EQ(InputWindowRect(pMini), rectNormal);
    Button(pt, false);
    EXPECT_TRUE(m_pMonitor->IsFloating());

    pMini->Maximize();
    Pump();
    ASSERT_TRUE(pMini->IsMaximized());
    PlatformAdvanceClock(1000);
    pt = MiniCaptionPoint(pMini);
    Move(pt);
    Button(pt, true);
    Move(pt + CSize(30, 20));
    EXPECT_FALSE(pMini->IsMaximized());
    EXPECT_EQ(InputWindowRect(pMini), rectNormal) << "back to its size and place";
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    EXPECT_EQ(ptCursor, CPoint(rectNormal.CenterPoint().x, rectNormal.top + pMini->GetCaptionHeight() / 2))
        << "the pointer in the middle of its caption";
    DragTo(ptCursor, ptCursor + CSize(-60, 40), 3);
    EXPECT_EQ(InputWindowRect(pMini), rectNormal + CPoint(-60, 40)) << "it follows from there";
    Button(ptCursor + CSize(-60, 40), false);
    EXPECT_EQ(Invariants(), "");
}

// Tabbed onto tabbed: a tabbed pane dragged by its caption onto another
// tabbed pane's centre marker hands over its tabs, one tabbed pane is left;
// floated by a double click on its caption and double-clicked on its
// frame's caption, the group goes back where it stood.
TEST_F(DockingInputTest, TabbedPaneDroppedOnATabbedPaneJoinsItsTabs)
{
    ASSERT_TRUE(MakeDockingFrame());
    const DWORD dwMulti = WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI;
    CVizoDockingControlBar* pNotes = NewPane(L"Notes", 4002, dwMulti | CBRS_ALIGN_LEFT);
    CVizoDockingControlBar* pOutput = NewPane(L"Output", 4003, dwMulti | CBRS_ALIGN_BOTTOM);
    CVizoDockingControlBar* pLog = NewPane(L"Log", 4004, dwMulti | CBRS_ALIGN_BOTTOM);
    ASSERT_TRUE(pNotes && pOutput && pLog);
    m_frame->DockControlBar(pOutput);
    ASSERT_TRUE(pNotes->DockNextToPane(m_pTools, CBRS_ALIGN_BOTTOM));
    ASSERT_NE(pNotes->AttachToTabWnd(m_pTools, VIZO_DM_SHOW), nullptr);
    ASSERT_NE(pLog->AttachToTabWnd(pOutput, VIZO_DM_SHOW), nullptr);
    m_frame->RecalcLayout();
    Pump();
    CVizoBaseTabbedBar* pLeft = m_pTools->GetParentTabbedBar();
    CVizoBaseTabbedBar* pBottom = pOutput->GetParentTabbedBar();
    ASSERT_TRUE(pLeft && pBottom && pLeft != pBottom);
    ASSERT_EQ(Invariants(), "");

    // Floated by a double click on its caption, then sent back by one on
    // its frame's caption.
    const CRect rectLeft = ChildRect(pLeft->GetSafeHwnd());
    PlatformAdvanceClock(1000);
    const CPoint ptLeft = CaptionPoint(pLeft);
    Move(ptLeft);
    for (int i = 0; i < 2; ++i) {
        Button(ptLeft, true);
        Button(ptLeft, false);
    }
    CVizoMiniFrameWnd* pMini = pLeft->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr) << "the group floats";
    EXPECT_EQ(m_pTools->GetParentTabbedBar(), pLeft);
    EXPECT_EQ(Invariants(), "");
    PlatformAdvanceClock(1000);
    const CPoint ptMini = MiniCaptionPoint(pMini);
    Move(ptMini);
    for (int i = 0; i < 2; ++i) {
        Button(ptMini, true);
        Button(ptMini, false);
    }
    EXPECT_EQ(pLeft->GetParentMiniFrame(), nullptr) << "docked back";
    EXPECT_EQ(ChildRect(pLeft->GetSafeHwnd()), rectLeft);
    EXPECT_EQ(Invariants(), "");

    // Dragged onto the bottom group's centre marker.
    PlatformAdvanceClock(1000);
    const CPoint ptFrom = CaptionPoint(pLeft);
    Move(ptFrom);
    Button(ptFrom, true);
    Move(ptFrom + CSize(-2, 1));
    const CPoint ptBottom = InputWindowRect(pBottom).CenterPoint();
    DragTo(ptFrom + CSize(-2, 1), ptBottom);
    ASSERT_TRUE(Smart() != nullptr && Smart()->IsCentralGroupShown());
    const CPoint ptCentre = MarkerCentre(8);
    DragTo(ptBottom, ptCentre, 2);
    ASSERT_EQ(Smart()->GetHighlightedMarkerNo(), 8);
    Button(ptCentre, false);
    Pump();
    for (CVizoDockingControlBar* p : {m_pTools, pNotes, pOutput, pLog})
        EXPECT_EQ(p->GetParentTabbedBar(), pBottom) << static_cast<int>(p->GetDlgCtrlID());
    EXPECT_EQ(pBottom->GetTabsNum(), 4);
    EXPECT_TRUE(Manager().GetMiniFrames().empty());
    EXPECT_EQ(Invariants(), "");
}
