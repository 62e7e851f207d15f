// The mini toolbar's fading by the mouse distance, and one mini toolbar at a
// time; on a frame, what closes it: the wheel, another popup, a click in the
// document (which the document still gets).
#include "RibbonFixture.h"

#include "VizoPopupMenu.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonPanelMenuBar.h"

#include <gtest/gtest.h>

namespace {

TEST(RibbonFloatyFade, AlphaFollowsTheDistanceBeforeAndAfterTheMouseEntered)
{
    const CRect rect(100, 100, 200, 140);
    struct Case {
        int dx;       // cursor right of the last column by this many pixels
        BOOL entered;
        int alpha;    // -1: closes
    } cases[] = {
        {1, FALSE, 200},  {10, FALSE, 200}, {11, FALSE, 100}, {21, FALSE, 100}, {22, FALSE, 50},
        {32, FALSE, 50},  {33, FALSE, 0},   {44, FALSE, 0},   {45, FALSE, -1},  {21, TRUE, 200},
        {22, TRUE, 100},  {65, TRUE, 50},   {66, TRUE, 0},    {176, TRUE, 0},   {177, TRUE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << (c.entered ? " entered" : ""));
        CVizoRibbonFloaty::FadeState state;
        state.nAlpha = 255;
        state.bEntered = c.entered;
        BOOL bClose = FALSE;
        CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(rect.right - 1 + c.dx, 120), FALSE, TRUE, bClose);
        if (c.alpha < 0) {
            EXPECT_TRUE(bClose);
            EXPECT_EQ(state.nAlpha, 255); // closing changes nothing
        } else {
            EXPECT_FALSE(bClose);
            EXPECT_EQ(state.nAlpha, c.alpha);
        }
    }
}

TEST(RibbonFloatyFade, InsideBusyOrSuspendedStaysOpaque)
{
    const CRect rect(0, 0, 100, 40);
    CVizoRibbonFloaty::FadeState state;
    BOOL bClose = FALSE;
    // Entering makes it opaque and remembers the entry.
    EXPECT_TRUE(CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(50, 20), FALSE, TRUE, bClose));
    EXPECT_EQ(state.nAlpha, 255);
    EXPECT_TRUE(state.bEntered);
    // A button under the pointer counts as having entered the toolbar.
    CVizoRibbonFloaty::FadeState overButton;
    CVizoRibbonFloaty::CalcAlpha(overButton, rect, CPoint(50, 20), TRUE, TRUE, bClose);
    EXPECT_EQ(overButton.nAlpha, 255);
    EXPECT_TRUE(overButton.bEntered);
    // A sub-popup open: opaque however far away, and nothing closes.
    state.bSuspended = TRUE;
    EXPECT_FALSE(CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(900, 900), TRUE, TRUE, bClose));
    EXPECT_FALSE(bClose);
    // The popup closed: still opaque outside until the mouse comes back.
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(150, 20), FALSE, TRUE, bClose);
    EXPECT_EQ(state.nAlpha, 255);
    EXPECT_FALSE(bClose);
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(50, 20), FALSE, TRUE, bClose);
    EXPECT_FALSE(state.bSuspended);
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(110, 20), FALSE, TRUE, bClose);
    EXPECT_EQ(state.nAlpha, 200);
    // Another popup became the active one: the toolbar closes.
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(50, 20), FALSE, FALSE, bClose);
    EXPECT_TRUE(bClose);
}

TEST(RibbonFloaty, ANewMiniToolbarReplacesTheRegisteredOne)
{
    auto* pFirst = new CVizoRibbonFloaty;
    CVizoRibbonFloaty::SetActive(pFirst);
    {
        CVizoRibbonFloaty second;
        EXPECT_EQ(CVizoRibbonFloaty::GetActive(), nullptr);
        EXPECT_TRUE(second.GetRibbonMenuBar().IsMiniToolbar());
        EXPECT_TRUE(second.IsRibbonMiniToolbar());
        // A click that closes it still reaches the view.
        EXPECT_TRUE(second.PassesClickOnClose());
    }
    delete pFirst;
    EXPECT_EQ(CVizoRibbonFloaty::GetActive(), nullptr);
}

// A document view that counts the presses it gets.
class CClickCountView : public CView {
public:
    int m_nPresses = 0;
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            ++m_nPresses;
        return CView::WindowProc(message, wParam, lParam);
    }
};

class RibbonFloatyWindowTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        // The fixture's view gives way to one that counts presses.
        ::DestroyWindow(m_hView);
        m_pView = new CClickCountView; // deletes itself with its window
        ASSERT_TRUE(m_pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_frame, AFX_IDW_PANE_FIRST));
        m_frame->SetActiveView(m_pView, FALSE);
        m_hView = m_pView->GetSafeHwnd();
        m_frame->RecalcLayout();
        m_pView->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        if (CVizoRibbonFloaty* p = CVizoRibbonFloaty::GetActive(); p != nullptr && p->GetSafeHwnd() != nullptr)
            p->SendMessage(WM_CLOSE);
        Pump();
        RibbonTest::TearDown();
    }
    // Opens a mini toolbar of copies of the commands (two export commands
    // unless given) at the view's point, as an opener does.
    CVizoRibbonFloaty* Open(std::initializer_list<UINT> ids = {kIdExport2010, kIdExport2011})
    {
        CVizoRibbonElementArray arElements;
        for (UINT id : ids)
            arElements.Add(m_pRibbon->FindByID(id, FALSE, TRUE));
        auto* pFloaty = new CVizoRibbonFloaty; // deletes itself with its window
        pFloaty->GetRibbonMenuBar().SetElements(m_pRibbon, arElements, TRUE);
        CVizoRibbonFloaty::SetActive(pFloaty);
        const CPoint pt = ViewPoint(CPoint(200, 150));
        if (!pFloaty->Create(m_frame, pt.x, pt.y, nullptr))
            return nullptr;
        pFloaty->ModifyStyleEx(0, WS_EX_LAYERED);
        Pump();
        return pFloaty;
    }
    CPoint ViewPoint(CPoint pt) const
    {
        m_pView->ClientToScreen(&pt);
        return pt;
    }
    static BOOL IsOpen(HWND hWnd) { return ::IsWindow(hWnd) && CVizoRibbonFloaty::GetActive() != nullptr; }
    // One tick of the mini toolbar's fading timer.
    static void Tick()
    {
        PlatformAdvanceClock(110);
        Pump();
    }
    CClickCountView* m_pView = nullptr;
};

// Tick by tick the toolbar's opacity follows the pointer's distance, once
// the pointer has been inside, and it closes when the pointer goes far.
TEST_F(RibbonFloatyWindowTest, ItFadesTickByTickAsThePointerLeavesAndClosesFarAway)
{
    CVizoRibbonFloaty* pFloaty = Open();
    ASSERT_NE(pFloaty, nullptr);
    HWND hFloaty = pFloaty->GetSafeHwnd();
    CRect rectFloaty;
    pFloaty->GetWindowRect(rectFloaty);
    struct Step {
        int dx; // right of the last column by this many pixels; 0: inside, on its border
        int alpha;
    } steps[] = {{0, 255}, {30, 100}, {50, 50}, {100, 0}, {10, 200}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dx);
        const CPoint pt = step.dx == 0 ? rectFloaty.TopLeft() + CSize(1, 1)
                                       : CPoint(rectFloaty.right - 1 + step.dx, rectFloaty.top + 5);
        PlatformTestMouseMove(pt.x, pt.y);
        Tick();
        ASSERT_TRUE(IsOpen(hFloaty));
        EXPECT_TRUE(pFloaty->IsEntered());
        EXPECT_EQ(pFloaty->GetAlpha(), step.alpha);
    }
    PlatformTestMouseMove(rectFloaty.right + 200, rectFloaty.top + 5);
    Tick();
    EXPECT_FALSE(IsOpen(hFloaty)) << "177 pixels and more away";
}

// A menu opened from the toolbar keeps it opaque and open however far the
// pointer goes; after the menu closed it stays so until the pointer is back.
TEST_F(RibbonFloatyWindowTest, AMenuOpenedFromItKeepsItOpaqueAndOpen)
{
    CVizoRibbonFloaty* pFloaty = Open({kIdExport2010, kIdUiStyle});
    ASSERT_NE(pFloaty, nullptr);
    HWND hFloaty = pFloaty->GetSafeHwnd();
    CRect rectFloaty;
    pFloaty->GetWindowRect(rectFloaty);
    PlatformTestMouseMove(rectFloaty.right + 29, rectFloaty.top + 5);
    Tick();
    ASSERT_EQ(pFloaty->GetAlpha(), 50);
    // Straight onto the look menu's button and a press, between two ticks.
    CVizoRibbonPanel* pPanel = pFloaty->GetPanel();
    CVizoBaseRibbonElement* pStyle = pPanel->GetElement(1);
    ASSERT_EQ(pStyle->GetID(), static_cast<UINT>(kIdUiStyle));
    CPoint pt = pStyle->GetRect().CenterPoint();
    pFloaty->GetRibbonMenuBar().ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    ASSERT_NE(pPanel->GetDroppedDown(), nullptr) << "the look menu opened";
    PlatformTestMouseMove(rectFloaty.right + 300, rectFloaty.top + 5);
    Tick();
    ASSERT_TRUE(IsOpen(hFloaty));
    EXPECT_EQ(pFloaty->GetAlpha(), 255);
    EXPECT_TRUE(pFloaty->IsFadingSuspended());
    // The menu closes; the pointer is still far.
    pStyle->ClosePopupMenu();
    Pump();
    Tick();
    ASSERT_TRUE(IsOpen(hFloaty));
    EXPECT_EQ(pFloaty->GetAlpha(), 255);
    // Back inside, then away: it fades again.
    PlatformTestMouseMove(rectFloaty.left + 1, rectFloaty.top + 1);
    Tick();
    EXPECT_FALSE(pFloaty->IsFadingSuspended());
    PlatformTestMouseMove(rectFloaty.right + 29, rectFloaty.top + 5);
    Tick();
    EXPECT_EQ(pFloaty->GetAlpha(), 100);
}

TEST_F(RibbonFloatyWindowTest, TheWheelClosesItUnlessTheFocusIsInside)
{
    CVizoRibbonFloaty* pFloaty = Open();
    ASSERT_NE(pFloaty, nullptr);
    HWND hFloaty = pFloaty->GetSafeHwnd();
    // The focus inside: the wheel goes to the toolbar, which stays.
    ::SetFocus(pFloaty->GetRibbonMenuBar().GetSafeHwnd());
    const CPoint ptView = ViewPoint(CPoint(40, 40));
    PlatformTestWheel(ptView.x, ptView.y, -120);
    Pump();
    EXPECT_TRUE(IsOpen(hFloaty)) << "the focus is in the mini toolbar";
    // The focus in the document: the wheel closes it.
    m_pView->SetFocus();
    Pump();
    PlatformTestWheel(ptView.x, ptView.y, -120);
    Pump();
    EXPECT_FALSE(IsOpen(hFloaty));
}

TEST_F(RibbonFloatyWindowTest, AnotherPopupTakingOverClosesItAtTheNextTick)
{
    CVizoRibbonFloaty* pFloaty = Open();
    ASSERT_NE(pFloaty, nullptr);
    HWND hFloaty = pFloaty->GetSafeHwnd();
    // The pointer stays near it, so that only the other popup can close it.
    CRect rectFloaty;
    pFloaty->GetWindowRect(rectFloaty);
    PlatformTestMouseMove(rectFloaty.right + 5, rectFloaty.top + 5);
    Tick();
    EXPECT_TRUE(IsOpen(hFloaty));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 4000, L"Other");
    auto* pOther = new CVizoPopupMenu; // deletes itself with its window
    const CPoint pt = ViewPoint(CPoint(400, 300));
    ASSERT_TRUE(pOther->Create(m_frame, pt.x, pt.y, hMenu, FALSE, TRUE));
    ::DestroyMenu(hMenu);
    Pump();
    ASSERT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pOther);
    Tick();
    EXPECT_FALSE(IsOpen(hFloaty)) << "closed at the tick after another popup became active";
    pOther->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(RibbonFloatyWindowTest, AClickInTheDocumentClosesItAndStillReachesTheView)
{
    CVizoRibbonFloaty* pFloaty = Open();
    ASSERT_NE(pFloaty, nullptr);
    HWND hFloaty = pFloaty->GetSafeHwnd();
    CRect rectFloaty;
    pFloaty->GetWindowRect(rectFloaty);
    // A press on one of its commands runs it and leaves it open.
    CVizoBaseRibbonElement* pExport = pFloaty->GetPanel()->GetElement(0);
    CPoint ptExport = pExport->GetRect().CenterPoint();
    pFloaty->GetRibbonMenuBar().ClientToScreen(&ptExport);
    PlatformTestMouseMove(ptExport.x, ptExport.y);
    Pump();
    PlatformTestClick(ptExport.x, ptExport.y);
    Pump();
    EXPECT_TRUE(IsOpen(hFloaty));
    EXPECT_EQ(Frame()->m_commands, (std::vector<UINT>{kIdExport2010}));
    // A press in the document, away from it.
    const CPoint ptView = ViewPoint(CPoint(40, 40));
    ASSERT_FALSE(rectFloaty.PtInRect(ptView));
    const int nBefore = m_pView->m_nPresses;
    PlatformTestClick(ptView.x, ptView.y);
    Pump();
    EXPECT_FALSE(IsOpen(hFloaty));
    EXPECT_EQ(m_pView->m_nPresses, nBefore + 1) << "the press that closed it reached the view";
}

} // namespace
