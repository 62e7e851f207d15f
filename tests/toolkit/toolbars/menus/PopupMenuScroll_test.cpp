// A popup menu whose items do not fit: scroll buttons with their 80 ms
// timer, the scroll bar of list mode, the wheel (only for the popup that
// has the input), the hit test of its areas, and the user's resize bar
// with its loop; reference renders of a popup scrolled part way.
#include "../ToolBarFixture.h"

#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoScrollBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"

#include "HeadlessBackend.h"
#include "WindowSystem.h"

#include "../../../support/PngFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Shows what the tests need of the popup's inside.
class CScrollPopup : public CVizoPopupMenu {
public:
    using CVizoPopupMenu::m_nMenuBarHeight;
    using CVizoPopupMenu::m_nShadowDepth;
    using CVizoPopupMenu::m_rectResize;
    using CVizoPopupMenu::m_bResizeBarOnTop;
    using CVizoPopupMenu::m_sizeUser;
    using CVizoPopupMenu::m_bWasResized;
    // Stands in for an open child drop-down, so that a test can switch that state on without
    // opening one; the hit test is what reads it here.
    BOOL m_bChildDropDown = FALSE;
    BOOL HasOpenChildDropDown() const override { return m_bChildDropDown; }
};

// Releases the mouse capture when it receives the posted message: the
// resize loop then loses its capture.
class CCaptureThief : public CWnd {
public:
    // In the WM_APP range, so it cannot collide with a system message that the window might
    // receive by itself.
    static constexpr UINT kSteal = WM_APP + 7;
    // Created without WS_VISIBLE and without a parent: the window only has to exist, so that
    // messages can be posted to it or it can take the capture.
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), L"thief", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // ReleaseCapture frees the capture of whichever window of this thread holds it. The thief
        // need not own it, and the popup loses it in the middle of its loop.
        if (message == kSteal) {
            ::ReleaseCapture();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Base of the popup tests. Open() records the popup it made, TearDown closes whatever is still
// open, and the process-wide settings a test may change are put back at the end, since the next
// test would inherit them.
class PopupScrollTest : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        // The animation type is static, shared by all popups. It is saved here for TearDown and
        // switched off, so that a popup is at its final state once it has been created and pumped.
        m_nSavedAnimation = CVizoPopupMenu::GetAnimationType(TRUE);
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
    }
    void TearDown() override
    {
        // Closing the active popup may make another one active, hence the loop. The limit of 8
        // keeps a popup that does not close from hanging the teardown.
        for (int guard = 0; guard < 8 && CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr; ++guard) {
            CVizoPopupMenu::GetSafeActivePopupMenu()->SendMessage(WM_CLOSE);
            Pump();
        }
        // Asks the saved handle, not the object: nothing in these tests deletes a popup after
        // WM_CLOSE, so the pointer alone does not tell whether there is still a window to close.
        if (m_pPopup != nullptr && ::IsWindow(m_hPopup))
            m_pPopup->SendMessage(WM_CLOSE);
        Pump();
        // The shared switches go back to their defaults only after the popups are closed and
        // pumped, so none of them sees a change while it is still up.
        CVizoPopupMenu::s_bNewPopupsRTL = FALSE;
        CVizoPopupMenu::SetAnimationType(m_nSavedAnimation);
        PlatformSetManualClock(false);
        ToolBarTest::TearDown();
    }

    // Builds a menu of equal rows with the command ids 100, 101 and so on. The caller gets the
    // handle and hands it to a popup.
    static HMENU Rows(int nRows)
    {
        HMENU hMenu = ::CreatePopupMenu();
        for (int i = 0; i < nRows; ++i)
            ::AppendMenuW(hMenu, MF_STRING, 100 + static_cast<UINT>(i), L"Item");
        return hMenu;
    }

    // A popup of the rows at the point, cut to about the given number of
    // rows when that is above 0.
    CScrollPopup* Open(int nRows, int nVisible, BOOL bScrollBar = FALSE, CPoint pt = CPoint(100, 60))
    {
        // The scroll bar mode and the height limit have to be set before Create, which lays the
        // popup out by them.
        auto* pPopup = new CScrollPopup;
        pPopup->m_bDestroyMenu = TRUE;
        pPopup->EnableVertScrollBar(bScrollBar);
        // The limit covers the rows plus the border at top and bottom. For 8 rows of 20 pixels and
        // a border of 3 it is 8 * 20 + 2 * 3 = 166. RowHeight() may open and close a probe popup
        // of its own, so it runs before this one has a window.
        if (nVisible > 0)
            pPopup->SetMaxHeight(nVisible * RowHeight() + 2 * pPopup->GetBorderSize());
        Frame();
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and so do not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(pPopup->Create(m_pFrame, pt.x, pt.y, Rows(nRows)));
        Pump();
        // The scroll layout at the final size, as the popup's sizing does.
        pPopup->AdjustScroll(TRUE);
        pPopup->UpdateScrollBar();
        // Pointer and handle are recorded together for TearDown. A second Open() in the same test
        // overwrites them, so the earlier popup should be closed by then.
        m_pPopup = pPopup;
        m_hPopup = pPopup->GetSafeHwnd();
        return pPopup;
    }
    // Opens a popup of one row, reads the height from its bar and closes it again. gtest makes a
    // new fixture object for each test, so a height measured at one DPI is not carried into the
    // next test.
    int RowHeight()
    {
        // Measured once on a bar that holds a row.
        if (m_nRowHeight == 0) {
            auto* pProbe = new CVizoPopupMenu;
            pProbe->m_bDestroyMenu = TRUE;
            Frame();
            EXPECT_TRUE(pProbe->Create(m_pFrame, 10, 10, Rows(1)));
            m_nRowHeight = pProbe->GetMenuBar()->GetRowHeight();
            pProbe->SendMessage(WM_CLOSE);
            Pump();
        }
        return m_nRowHeight;
    }
    // Pixels of the last row that lie below the visible part of the bar. A row ending at 180 in a
    // client area ending at 176 gives 4; 0 or less means that the row is in view down to its
    // bottom edge. The bar must hold at least one button, or the index would be -1.
    static int LastRowBottomBelowView(CVizoPopupMenuBar* pBar)
    {
        CRect rectClient;
        pBar->GetClientRect(&rectClient);
        return pBar->GetButton(pBar->GetCount() - 1)->GetRect().bottom - rectClient.bottom;
    }

    CScrollPopup* m_pPopup = nullptr;
    // Kept beside the pointer so that TearDown can test for a live window without touching the
    // object.
    HWND m_hPopup = nullptr;
    // 0 means not measured yet.
    int m_nRowHeight = 0;
    int m_nSavedAnimation = 0;
};

TEST_F(PopupScrollTest, ScrollBarRangeCountsTheRowsBeyondTheBarHeight)
{
    CScrollPopup* pPopup = Open(30, 10, TRUE);
    ASSERT_TRUE(pPopup->IsScrollable());
    CVizoScrollBar* pScrollBar = pPopup->GetScrollBarCtrl();
    ASSERT_NE(pScrollBar, nullptr);
    ASSERT_NE(pScrollBar->GetSafeHwnd(), nullptr);

    // 30 rows in a bar ten rows high: rows 0..21 can be the first, one at a
    // time, ten of them in view.
    const int R = pPopup->GetMenuBar()->GetRowHeight();
    // The height is forced to exactly ten rows, so that the expected range does not depend on
    // borders or on how the sizing rounded. UpdateScrollBar must follow, as it derives range and
    // page from this height.
    pPopup->m_nMenuBarHeight = 10 * R;
    pPopup->UpdateScrollBar();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    pScrollBar->GetScrollInfo(&si);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 21);
    // A scroll bar can reach nMax - nPage + 1 at most. With a page of 1 that is 21 - 1 + 1 = 21,
    // so the whole range can be reached; the real number of rows in view is kept in m_nPageSize.
    EXPECT_EQ(si.nPage, 1u);
    EXPECT_EQ(pPopup->GetMenuBar()->m_nPageSize, 10);

    // The bar's scroll codes move the first row, clamped to the range.
    struct CASE {
        // The cases build on each other: every expected value starts from the offset the case
        // before left, so their order matters. From 0 a line down gives 1, and a page down gives
        // 2, one row further and not ten. The thumb then jumps to 15, and position 99 is cut to
        // 21. nPos has a meaning for the two thumb codes only.
        UINT nCode;
        UINT nPos;
        int nExpected;
    } cases[] = {{SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 2}, {SB_THUMBTRACK, 15, 15}, {SB_BOTTOM, 0, 21},
                 {SB_LINEDOWN, 0, 21}, {SB_THUMBPOSITION, 99, 21}, {SB_LINEUP, 0, 20}, {SB_TOP, 0, 0},
                 {SB_LINEUP, 0, 0}, {SB_ENDSCROLL, 0, 0}};
    for (const CASE& c : cases) {
        // The low word carries the code and the high word the thumb position. The handle in lParam
        // marks the message as coming from the scroll bar control.
        pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(c.nCode, c.nPos), reinterpret_cast<LPARAM>(pScrollBar->m_hWnd));
        EXPECT_EQ(pPopup->GetMenuBar()->m_iOffset, c.nExpected) << "code " << c.nCode;
        EXPECT_EQ(pScrollBar->GetScrollPos(), c.nExpected) << "code " << c.nCode;
    }
}

// Does not go through Open(), because that calls AdjustScroll and UpdateScrollBar itself and would
// hide a popup that fails to do so on its own.
TEST_F(PopupScrollTest, APopupCutShortLaysItsScrollPartsOutByItself)
{
    // Opened and pumped only: the popup's own sizing places buttons and bar.
    for (BOOL bScrollBar : {FALSE, TRUE}) {
        SCOPED_TRACE(bScrollBar ? "scroll bar" : "buttons");
        auto* pPopup = new CScrollPopup;
        pPopup->EnableVertScrollBar(bScrollBar);
        pPopup->SetMaxHeight(8 * RowHeight() + 2 * pPopup->GetBorderSize());
        ASSERT_TRUE(pPopup->Create(Frame(), 100, 60, Rows(30)));
        Pump();
        ASSERT_TRUE(pPopup->IsScrollable());
        CRect rectBar;
        pPopup->GetMenuBar()->GetWindowRect(&rectBar);
        // The window rectangle is in screen coordinates, while the button rectangles are in the
        // popup's client coordinates; they can be compared only after this.
        pPopup->ScreenToClient(&rectBar);
        if (bScrollBar) {
            ASSERT_NE(pPopup->GetScrollBarCtrl(), nullptr);
            CRect rectScroll;
            pPopup->GetScrollBarCtrl()->GetWindowRect(&rectScroll);
            pPopup->ScreenToClient(&rectScroll);
            EXPECT_LE(rectBar.right, rectScroll.left) << "the bar keeps clear of the scroll bar";
            // In list mode the scroll bar replaces the buttons, so the down button has no area
            // although rows are hidden below.
            EXPECT_TRUE(pPopup->GetScrollDnRect().IsRectEmpty());
        } else {
            ASSERT_FALSE(pPopup->GetScrollDnRect().IsRectEmpty());
            EXPECT_LE(rectBar.bottom, pPopup->GetScrollDnRect().top) << "the bar keeps clear of the button";
        }
        pPopup->SendMessage(WM_CLOSE);
        Pump();
    }
}

TEST_F(PopupScrollTest, ScrollButtonsShowOnlyWhereRowsAreHidden)
{
    CScrollPopup* pPopup = Open(30, 8);
    ASSERT_TRUE(pPopup->IsScrollable());
    EXPECT_TRUE(pPopup->GetScrollUpRect().IsRectEmpty());
    EXPECT_FALSE(pPopup->GetScrollDnRect().IsRectEmpty());
    EXPECT_EQ(pPopup->GetScrollDnRect().Height(), pPopup->GetScrollButtonHeight());

    // The bar lies between the buttons, clear of both.
    CRect rectBar;
    pPopup->GetMenuBar()->GetWindowRect(&rectBar);
    pPopup->ScreenToClient(&rectBar);
    EXPECT_LE(rectBar.bottom, pPopup->GetScrollDnRect().top);

    // Sent without a scroll bar handle: the same message also scrolls a popup that has buttons.
    // One row goes out at the top, which is what brings the up button in.
    pPopup->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_FALSE(pPopup->GetScrollUpRect().IsRectEmpty()) << "a row is hidden above now";
    EXPECT_TRUE(pPopup->IsScrollUpAvailable());
    // Reaching the end takes the down button away, which gives its room back to the bar; the last
    // row is therefore checked against the client area as it is after the scroll.
    pPopup->SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_TRUE(pPopup->GetScrollDnRect().IsRectEmpty()) << "the last row is in view";
    EXPECT_LE(LastRowBottomBelowView(pPopup->GetMenuBar()), 0);
    EXPECT_FALSE(pPopup->IsScrollDnAvailable());
}

TEST_F(PopupScrollTest, Resting_on_the_down_button_scrolls_a_row_every_80_ms_to_the_end)
{
    // Switched before the popup opens, so that its timers advance only when the test moves the
    // clock.
    PlatformSetManualClock(true);
    CScrollPopup* pPopup = Open(20, 8);
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rectDown = pPopup->GetScrollDnRect();
    ASSERT_FALSE(rectDown.IsRectEmpty());
    // The synthetic mouse move takes screen coordinates. The cursor stays at this point for the
    // whole test, so the scrolling goes on without further mouse messages.
    pPopup->ClientToScreen(&rectDown);
    PlatformTestMouseMove(rectDown.CenterPoint().x, rectDown.CenterPoint().y);
    Pump();
    // Mode 1 is scrolling down and 0 is not scrolling, as the loop below relies on.
    EXPECT_EQ(pPopup->GetScrollMode(), 1);
    EXPECT_EQ(pBar->m_iOffset, 0) << "nothing before the first tick";

    int nTicks = 0;
    // Each pass is one timer period, split into 79 + 1 ms to catch a tick that comes early. The
    // limit of 40 is above the 20 rows, so a scroll that never stops ends in a failed check
    // instead of an endless loop.
    for (; nTicks < 40 && pPopup->GetScrollMode() != 0; ++nTicks) {
        const int nBefore = pBar->m_iOffset;
        PlatformAdvanceClock(79);
        Pump();
        EXPECT_EQ(pBar->m_iOffset, nBefore) << "not before 80 ms";
        PlatformAdvanceClock(1);
        Pump();
    }
    // One row per tick until the last row showed; the tick after that
    // found no button under the cursor and stopped.
    EXPECT_EQ(pPopup->GetScrollMode(), 0);
    // The last pass moves no row, it only ends the scrolling. If the offset stops at 12, for
    // example, the loop has counted 13 ticks.
    EXPECT_EQ(nTicks, pBar->m_iOffset + 1);
    EXPECT_LE(LastRowBottomBelowView(pBar), 0);
    // Not past the end: at most a row short, plus the room the down button
    // left when it went.
    EXPECT_GT(LastRowBottomBelowView(pBar),
              -(pBar->GetRowHeight() + pPopup->GetScrollButtonHeight() + pPopup->GetBorderSize()));
    EXPECT_TRUE(pPopup->GetScrollDnRect().IsRectEmpty());
    // Five more periods: a timer still running would have the time to move the offset.
    PlatformAdvanceClock(400);
    Pump();
    EXPECT_EQ(pBar->m_iOffset, nTicks - 1) << "the timer is gone";
}

TEST_F(PopupScrollTest, TheWheelScrollsOnlyTheActivePopup)
{
    CScrollPopup* pPopup = Open(30, 8);
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    // Set by hand, so that the test decides which popup has the input and does not depend on what
    // opening it did.
    CVizoPopupMenu::SetActivePopupMenu(pPopup);
    // The wheel delta is a signed value in the high word. Going through short and WORD keeps the
    // bits of a negative one: -120 becomes 0xFF88. One notch is 120, and the largest turn used
    // here, -12000, still fits into a short.
    auto wheel = [&](int nDelta) {
        return pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(nDelta))),
                                   MAKELPARAM(120, 100));
    };
    EXPECT_NE(wheel(-120), 0);
    EXPECT_EQ(pBar->m_iOffset, 1) << "towards the user: one row down";
    wheel(-360);
    EXPECT_EQ(pBar->m_iOffset, 4) << "three notches";
    wheel(120);
    EXPECT_EQ(pBar->m_iOffset, 3);
    // A hundred notches at once are far more than the 30 rows, so the offset has to be clamped to
    // the end.
    wheel(-120 * 100);
    EXPECT_FALSE(pPopup->IsScrollDnAvailable()) << "stops at the end";

    const int nEnd = pBar->m_iOffset;
    CVizoPopupMenu::SetActivePopupMenu(nullptr);
    // Turned upwards, where there would be room to scroll from the end; the unchanged offset
    // therefore comes from the missing input and not from the clamping. The result is still
    // nonzero.
    EXPECT_NE(wheel(120), 0) << "eaten";
    EXPECT_EQ(pBar->m_iOffset, nEnd) << "a popup without the input does not scroll";
}

TEST_F(PopupScrollTest, HitTestNamesEachAreaOfThePopup)
{
    CScrollPopup* pPopup = Open(3, 0);
    // A band of 20 pixels at the left and a shadow 4 deep give the points below their areas: left
    // + 5 is in the band, left + 30 is past it, and right - 2 is within the shadow.
    pPopup->SetSideArea(20, 0);
    pPopup->m_nShadowDepth = 4;
    CRect rc;
    pPopup->GetClientRect(&rc);
    pPopup->ClientToScreen(&rc);
    struct CASE {
        CPoint pt;
        int nExpected;
    } cases[] = {
        {CPoint(rc.left + 5, rc.CenterPoint().y), CVizoPopupMenu::LOGO},
        {CPoint(rc.right - 2, rc.CenterPoint().y), CVizoPopupMenu::SHADOW_RIGHT},
        {CPoint(rc.CenterPoint().x, rc.bottom - 2), CVizoPopupMenu::SHADOW_BOTTOM},
        {CPoint(rc.left + 30, rc.CenterPoint().y), CVizoPopupMenu::MENU},
        {CPoint(rc.right + 3, rc.top), CVizoPopupMenu::OUTSIDE},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(pPopup->HitTest(c.pt), c.nExpected) << c.pt.x << "," << c.pt.y;
    pPopup->m_bChildDropDown = TRUE;
    // The same point answered SHADOW_RIGHT in the loop above.
    EXPECT_EQ(pPopup->HitTest(cases[1].pt), CVizoPopupMenu::MENU) << "an open child drop-down takes it all";
}

TEST_F(PopupScrollTest, TheSideAreaIsTheTopFramesToDraw)
{
    // The hook below is a lambda without captures, which can report what it was called with only
    // through variables of static storage.
    static CVizoPopupMenu* s_pDrawnFor = nullptr;
    static CRect s_rectDrawn;
    // The hooks are shared by all popups, so the whole set is saved here and put back at the end
    // of the test.
    const CVizoPopupMenu::FrameHooks saved = CVizoPopupMenu::s_frameHooks;
    CVizoPopupMenu::s_frameHooks.pfnDrawSideArea = [](CWnd*, CDC*, CVizoPopupMenu* pPopup, const CRect& rect) -> BOOL {
        s_pDrawnFor = pPopup;
        s_rectDrawn = rect;
        return TRUE;
    };
    CScrollPopup* pPopup = Open(3, 0);
    // Drawing goes to a client DC passed in by the test, so the rectangle the hook receives can be
    // compared with exactly the one given.
    CClientDC dc(pPopup);
    EXPECT_TRUE(pPopup->DrawSideArea(&dc, CRect(2, 2, 22, 80)));
    EXPECT_EQ(s_pDrawnFor, pPopup);
    EXPECT_EQ(s_rectDrawn, CRect(2, 2, 22, 80));

    // Without a frame above it the popup fills the band itself.
    auto* pLoose = new CScrollPopup;
    pLoose->m_bDestroyMenu = TRUE;
    ASSERT_TRUE(pLoose->Create(nullptr, 50, 50, Rows(2)));
    // Cleared first: it still points to the popup of the first half, and the check below must show
    // that the hook was not called this time.
    s_pDrawnFor = nullptr;
    CClientDC dcLoose(pLoose);
    EXPECT_FALSE(pLoose->DrawSideArea(&dcLoose, CRect(2, 2, 22, 40)));
    EXPECT_EQ(s_pDrawnFor, nullptr);
    pLoose->SendMessage(WM_CLOSE);
    Pump();
    CVizoPopupMenu::s_frameHooks = saved;
}

TEST_F(PopupScrollTest, ResizeBarAnswersItsHitCodes)
{
    struct CASE {
        const char* name;
        // 0 selects EnableResize, which changes the height only; any other value is the minimum
        // width for resizing both ways.
        int nMinWidth;
        BOOL bUpwards;
        BOOL bRTL;
        LRESULT nCorner;
        LRESULT nMiddle;
    } cases[] = {
        {"both ways, below", 80, FALSE, FALSE, HTBOTTOMRIGHT, HTCLIENT},
        {"both ways, opened upwards", 80, TRUE, FALSE, HTTOPRIGHT, HTCLIENT},
        {"both ways, right to left", 80, FALSE, TRUE, HTBOTTOMLEFT, HTCLIENT},
        {"height only", 0, FALSE, FALSE, HTBOTTOM, HTBOTTOM},
        {"height only, upwards", 0, TRUE, FALSE, HTTOP, HTTOP},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Read by new popups only, so it must be set before this one is made.
        CVizoPopupMenu::s_bNewPopupsRTL = c.bRTL;
        auto* pPopup = new CScrollPopup;
        pPopup->m_bDestroyMenu = TRUE;
        if (c.nMinWidth > 0)
            pPopup->EnableResizeWithMinSize(c.nMinWidth, 40);
        else
            pPopup->EnableResize(40);
        CRect rectWork;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
        Frame();
        // To open upwards the popup is placed 10 pixels above the bottom of the work area, where
        // four rows do not fit below the point.
        ASSERT_TRUE(pPopup->Create(m_pFrame, 200, c.bUpwards ? rectWork.bottom - 10 : 60, Rows(4)));
        Pump();
        ASSERT_FALSE(pPopup->m_rectResize.IsRectEmpty());
        EXPECT_EQ(pPopup->m_bResizeBarOnTop, c.bUpwards);
        // The bar's far end (its last height-wide square) and its middle.
        const CRect& rb = pPopup->m_rectResize;
        // Half the bar's height in from its right end is the centre of the corner square: a bar 10
        // high that ends at 120 gives 115. The right-to-left case uses the same client point and
        // expects the left corner code.
        CPoint ptCorner(rb.right - rb.Height() / 2, rb.CenterPoint().y);
        // Two pixels from the left end is enough to be off the corner square. There a popup that
        // resizes both ways answers HTCLIENT, while a height-only one answers the same code along
        // the bar.
        CPoint ptMiddle(rb.left + 2, rb.CenterPoint().y);
        pPopup->ClientToScreen(&ptCorner);
        pPopup->ClientToScreen(&ptMiddle);
        // WM_NCHITTEST carries screen coordinates, hence the conversions above.
        EXPECT_EQ(pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)), c.nCorner);
        EXPECT_EQ(pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMiddle.x, ptMiddle.y)), c.nMiddle);
        pPopup->SendMessage(WM_CLOSE);
        Pump();
    }
}

// TrackResize does not return until its loop ends, so everything the loop is to receive has to be
// queued beforehand. The loop is run once for each of its three ends.
TEST_F(PopupScrollTest, TheResizeLoopTakesTheUserSizeAndGivesTheShadowBackOnEveryExit)
{
    CCaptureThief thief;
    ASSERT_TRUE(thief.Make());
    enum End { Release, CaptureLost, Quit };
    for (End end : {Release, CaptureLost, Quit}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto* pPopup = new CScrollPopup;
        pPopup->m_bDestroyMenu = TRUE;
        pPopup->EnableResizeWithMinSize(60, 40);
        Frame();
        ASSERT_TRUE(pPopup->Create(m_pFrame, 200, 60, Rows(4)));
        Pump();
        // A nonzero depth is needed to see that the loop gives it back.
        pPopup->m_nShadowDepth = 5;
        CRect rectBefore;
        pPopup->GetWindowRect(&rectBefore);

        // A drag 30 pixels right and down, then the way the loop ends.
        CPoint pt(rectBefore.Width() + 30, rectBefore.Height() + 30);
        // Mouse coordinates are relative to the client area. The move comes first in the queue, so
        // the new size is already taken when the loop ends, whichever way that happens.
        pPopup->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        // The three ends are a button release, a message that makes another window drop the
        // capture, and a quit. WM_QUIT is delivered only when no posted messages are left, so the
        // move is handled before it too.
        if (end == Release)
            pPopup->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        else if (end == CaptureLost)
            thief.PostMessage(CCaptureThief::kSteal);
        else
            ::PostQuitMessage(3);
        // Only the release counts as a finished resize and returns TRUE. The other two return
        // FALSE, yet the size dragged so far is kept, as the checks below show.
        EXPECT_EQ(pPopup->TrackResize(), end == Release);

        EXPECT_EQ(pPopup->m_nShadowDepth, 5) << "the drawn shadow is back";
        EXPECT_FALSE(pPopup->IsResizing());
        EXPECT_NE(::GetCapture(), pPopup->GetSafeHwnd());
        EXPECT_TRUE(pPopup->m_bWasResized);
        EXPECT_EQ(pPopup->m_sizeUser.cy, rectBefore.Height() + 30);
        if (end == Quit) {
            // PM_REMOVE takes the quit out of the queue again, otherwise the next message loop of
            // the test would meet it.
            MSG msg;
            EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
        }
        pPopup->SendMessage(WM_CLOSE);
        Pump();
    }
    thief.DestroyWindow();
}

// After a resize the shadow strips darken what lies beside the popup, not
// the popup's own pixels (which showed as a black strip).
TEST_F(PopupScrollTest, AfterAResizeTheShadowDarkensWhatLiesBeneath)
{
    // Reads a pixel of the composed screen, with all windows on top of each other, because a
    // shadow shows only in relation to what lies beneath. The buffer holds 0xAARRGGBB and COLORREF
    // has red lowest, so the channels are taken apart: 0xFF336699 becomes RGB(0x33, 0x66, 0x99).
    auto screenPixel = [](CPoint pt) {
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        const std::uint32_t p = screen.GetPixel(pt.x, pt.y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    // The frame is up and painted before the popup opens, so there is a light surface for the
    // shadow to fall on.
    Frame();
    Pump();
    auto* pPopup = new CScrollPopup;
    pPopup->m_bDestroyMenu = TRUE;
    pPopup->EnableResizeWithMinSize(60, 40);
    ASSERT_TRUE(pPopup->Create(m_pFrame, 200, 60, Rows(4)));
    Pump();
    pPopup->m_nShadowDepth = 5;
    CRect rectBefore;
    pPopup->GetWindowRect(&rectBefore);

    CPoint pt(rectBefore.Width() + 30, rectBefore.Height() + 30);
    pPopup->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    pPopup->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(pPopup->TrackResize());
    pPopup->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    Pump();
    CRect rectAfter;
    pPopup->GetWindowRect(&rectAfter);
    // The drag was 30 pixels; asking for more than 20 leaves some play and still proves that the
    // right edge moved.
    ASSERT_GT(rectAfter.right, rectBefore.right + 20) << "the popup grew";
    // The right strip halfway down, and the frame just beside it.
    const CPoint ptStrip(rectAfter.right - 2, rectAfter.CenterPoint().y);
    const COLORREF clrUnder = screenPixel(ptStrip + CSize(20, 0));
    ASSERT_GT(GetRValue(clrUnder) + GetGValue(clrUnder) + GetBValue(clrUnder), 300) << "a light frame lies there";
    const COLORREF clrShadow = screenPixel(ptStrip);
    for (int nShift : {0, 8, 16}) {
        // Each colour channel is checked by itself. Where the frame has 240, the shadow must lie
        // between 81 and 239: darker than the frame, but above 240 / 3 = 80, so not black.
        const int nUnder = static_cast<int>((clrUnder >> nShift) & 0xFF);
        const int nShadow = static_cast<int>((clrShadow >> nShift) & 0xFF);
        EXPECT_LT(nShadow, nUnder) << "darkened";
        EXPECT_GT(nShadow, nUnder / 3) << "not black: " << std::hex << clrShadow;
    }
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(PopupScrollTest, ResizingIsRefusedWhileAnotherWindowHoldsTheCapture)
{
    CCaptureThief other;
    ASSERT_TRUE(other.Make());
    CScrollPopup* pPopup = Open(4, 0);
    pPopup->EnableResizeWithMinSize(60, 40);
    other.SetCapture();
    EXPECT_FALSE(pPopup->TrackResize());
    // A refused resize must also leave the capture where it was.
    EXPECT_EQ(::GetCapture(), other.GetSafeHwnd());
    ::ReleaseCapture();
    other.DestroyWindow();
}

} // namespace

// ---- reference renders: a popup scrolled part way, both buttons showing ----


namespace {

// XP144 is the XP look at 144 dpi, one and a half times the normal 96.
enum class ScrollLook { Default, XP, XP144 };

// Reuses Open() and the clean-up of the scroll tests and adds a look and a DPI around them.
class PopupScrollRenderTest : public PopupScrollTest, public ::testing::WithParamInterface<ScrollLook> {
protected:
    void SetUp() override
    {
        // Read before anything changes it, so that TearDown can compare and restore.
        m_nSavedDpi = ::GetDpiForSystem();
        if (GetParam() == ScrollLook::XP144)
            UseDpi(144);
        // The DPI has to be switched before the base sets up, as that restarts the toolkit. The
        // look comes after it, because UseDpi destroys the active visual manager.
        PopupScrollTest::SetUp();
        if (GetParam() != ScrollLook::Default)
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    }
    void TearDown() override
    {
        // The popups are closed first; restarting the toolkit for the old DPI must not happen
        // under an open window.
        PopupScrollTest::TearDown();
        if (::GetDpiForSystem() != m_nSavedDpi)
            UseDpi(m_nSavedDpi);
    }
    // Changes the backend's DPI and restarts the toolkit, so that what it set up for the old DPI
    // is built anew. The visual manager is destroyed before the shutdown.
    static void UseDpi(UINT nDpi)
    {
        PlatformGetHeadlessBackend()->SetDpi(nDpi);
        CVizoVisualManager::DestroyActive(FALSE);
        VIZOToolkitShutDown();
        VIZOToolkitStartUp();
    }
    // Gives each look its own reference file, for example popup_scroll_xp_144dpi for XP144.
    std::string Name() const
    {
        const char* look = GetParam() == ScrollLook::Default ? "default" : GetParam() == ScrollLook::XP ? "xp" : "xp_144dpi";
        return std::string("popup_scroll_") + look;
    }
    UINT m_nSavedDpi = 96;
};

TEST_P(PopupScrollRenderTest, ScrollingPopupsMatchTheirReferences)
{
    CScrollPopup* pPopup = Open(30, 8);
    // Two rows down from the top of 30: rows are hidden on both sides, so both buttons must be
    // showing.
    pPopup->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    pPopup->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    ASSERT_FALSE(pPopup->GetScrollUpRect().IsRectEmpty());
    ASSERT_FALSE(pPopup->GetScrollDnRect().IsRectEmpty());
    pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer image;
    ASSERT_TRUE(PlatformCaptureWindow(pPopup->GetSafeHwnd(), image));
    const int cx = image.Width(), cy = image.Height();
    std::vector<std::uint32_t> pixels(image.Bits(), image.Bits() + static_cast<size_t>(cx) * cy);
    // Alpha is forced to opaque, so only the colours enter the reference and the comparison.
    for (std::uint32_t& px : pixels)
        px |= 0xFF000000u;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (Name() + ".png");
    // Only the exact value 1 writes the reference anew; with anything else, or with the variable
    // unset, the image is compared.
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase != nullptr && std::string(rebase) == "1")
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, pixels));
    else
        ExpectMatchesReference(golden, cx, cy, pixels, 12, Name() + "_actual.png",
                               " (tests/toolkit/toolbars/menus/rebaseline-menus.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(Looks, PopupScrollRenderTest,
                         ::testing::Values(ScrollLook::Default, ScrollLook::XP, ScrollLook::XP144));

} // namespace

namespace {

// Scrolled, the first visible row starts at the top of the items: no part
// of the row above shows under the scroll-up button, in the plain and the
// XP look.
TEST_F(PopupScrollTest, AScrolledPopupShowsNoSliverOfTheRowAbove)
{
    for (BOOL bXP : {FALSE, TRUE}) {
        SCOPED_TRACE(bXP ? "xp" : "default");
        // Each pass starts without an active manager, so that nothing of the look before carries
        // over.
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(bXP ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        CScrollPopup* pPopup = Open(40, 8);
        CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
        // The wheel acts only on the active popup.
        CVizoPopupMenu::SetActivePopupMenu(pPopup);
        for (int i = 0; i < 3; ++i) {
            // Read again for every notch: the first one brings in the scroll-up button, and the
            // bar moves to make room for it.
            CRect rectBar;
            pBar->GetWindowRect(&rectBar);
            PlatformTestWheel(rectBar.CenterPoint().x, rectBar.CenterPoint().y, -120);
            Pump();
        }
        ASSERT_EQ(pBar->m_iOffset, 3);
        ASSERT_FALSE(pPopup->GetScrollUpRect().IsRectEmpty());
        // With an offset of 3, row 2 is the last hidden one and row 3 the first visible one. Their
        // rectangles are relative to the bar, so 0 is its top edge.
        EXPECT_LE(pBar->GetButton(2)->GetRect().bottom, 0) << "a sliver of the row above shows";
        EXPECT_GE(pBar->GetButton(3)->GetRect().top, 0) << "the first visible row is cut";
        // What the user sees: no ink of a row's text inside the scroll-up
        // button, whose last row the XP look leaves to the popup.
        CBackBuffer image;
        ASSERT_TRUE(PlatformCaptureWindow(pPopup->GetSafeHwnd(), image));
        const CRect rectUp = pPopup->GetScrollUpRect();
        int nInk = 0;
        for (int y = rectUp.top; y < rectUp.bottom; ++y)
            for (int x = rectUp.left + rectUp.Width() / 4; x < rectUp.right - 2; ++x) {
                const std::uint32_t px = image.Bits()[static_cast<size_t>(y) * image.Width() + x];
                // Leaves out a box of 13 by 9 pixels around the centre, where the button's own
                // arrow is drawn dark.
                const BOOL bArrow =
                    std::abs(x - rectUp.CenterPoint().x) <= 6 && std::abs(y - rectUp.CenterPoint().y) <= 4;
                // Ink is a pixel with all three channels below 0x80, so a strongly coloured but
                // light background does not count.
                if (!bArrow && (px & 0xFF) < 0x80 && ((px >> 8) & 0xFF) < 0x80 && ((px >> 16) & 0xFF) < 0x80)
                    ++nInk;
            }
        EXPECT_EQ(nInk, 0) << "text of the row above shows in the scroll-up button";
        CVizoPopupMenu::SetActivePopupMenu(nullptr);
        pPopup->SendMessage(WM_CLOSE);
        Pump();
        // The popup is closed already; without this TearDown would ask its old handle again. The
        // next pass sets both members anew through Open().
        m_pPopup = nullptr;
    }
}

} // namespace
