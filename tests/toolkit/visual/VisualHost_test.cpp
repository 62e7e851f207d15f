// The container host window on the headless back end: painting read back
// as pixels, and injected mouse input (select, drag, wheel scroll, zoom).
#include "VisualTestObjects.h"

#include "WindowPixels.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoRegisteredMessages.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <cstdlib>

namespace {

// The limits let slight colour differences through, yet exclude the other colours used here: white
// by its green part, the blue (30, 30, 220) and the dark fill (40, 40, 48) by their low red.
bool IsRed(int r, int g, int b)
{
    return r > 200 && g < 60 && b < 60;
}

// A 200 x 150 host with one red object of 60 x 40 at (20, 20). SetUp ends with a paint, so a test
// starts from a window that is already drawn and can read its pixels at once.
class VisualHostTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_host.Create(CRect(10, 10, 210, 160), Parent(), 5));
        m_c = m_host.GetVisualContainer();
        ASSERT_NE(m_c, nullptr);
        m_c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        m_obj = new CTestVisual(CVizoRect(20, 20, 80, 60));
        m_c->Add(m_obj);
        Paint();
    }
    void TearDown() override
    {
        // A test's hook counts into its own frame, gone by now; the host's
        // destruction still notifies the parent.
        ParentHook() = nullptr;
        // The host is a child of Parent(), so it goes before the base class's teardown. A test may
        // already have destroyed it, in which case this does nothing.
        m_host.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    // Paints at once and then empties the message queue, so that follow-up work posted by the
    // paint is finished when a test reads pixels.
    void Paint()
    {
        m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
    }
    // Red pixels in a rectangle given in client coordinates.
    int RedIn(RECT r)
    {
        POINT origin{0, 0};
        ::ClientToScreen(m_host.GetSafeHwnd(), &origin);
        RECT rw;
        ::GetWindowRect(m_host.GetSafeHwnd(), &rw);
        // CountPixels works from the window's corner, so the frame has to be added. With scroll
        // bars the client area starts at (1, 1), and {20, 20, 80, 60} becomes {21, 21, 81, 61}.
        const LONG dx = origin.x - rw.left, dy = origin.y - rw.top;
        r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        return CountPixels(m_host.GetSafeHwnd(), r, IsRed);
    }

    CVizoVisualContainerCtrl m_host;
    CVizoVisualContainer* m_c = nullptr;
    CTestVisual* m_obj = nullptr;
};

} // namespace

TEST_F(VisualHostTest, HostWindowShowsItsContainer)
{
    wchar_t cls[128] = {};
    ::GetClassNameW(m_host.GetSafeHwnd(), cls, 128);
    // rfind with position 0 can match nowhere but at the start, so this tests the prefix and
    // leaves the rest of the name open.
    EXPECT_EQ(std::wstring(cls).rfind(L"VIZOVisualCtrl", 0), 0u) << "class registered under the prefix";
    EXPECT_EQ(m_c->GetRect(), CVizoRect(0, 0, 200, 150)) << "the visual takes the client area";
    EXPECT_EQ(m_obj->GetOwner(), &m_host);
    EXPECT_EQ(RedIn(RECT{20, 20, 80, 60}), 60 * 40);
    // Everything to the right of the object, which shows that nothing is drawn beyond its edge.
    EXPECT_EQ(RedIn(RECT{81, 0, 200, 150}), 0);
    EXPECT_EQ(m_c->CheckInvariants(), "");

    // Asks the container directly, without going through a window message, so the accessibility
    // switch plays no part here.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, descr = nullptr;
    ASSERT_EQ(m_c->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Visual Container");
    ASSERT_EQ(m_c->get_accDescription(self, &descr), S_OK);
    EXPECT_STREQ(descr, L"WinUITiles Table");
    // The getters hand over the strings, so the caller has to free them.
    SysFreeString(name);
    SysFreeString(descr);
    VARIANT role;
    ASSERT_EQ(m_c->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 20);
}

TEST_F(VisualHostTest, WheelScrollsTallContent)
{
    m_c->EnableScrollBars(TRUE);
    // Ends at y 600, four times the height of the view. Without content taller than the view there
    // would be nothing to scroll.
    m_c->Add(new CTestVisual(CVizoRect(20, 100, 80, 600), RGB(30, 30, 220)));
    Paint();
    ASSERT_TRUE(m_c->GetVertScrollBar().IsVisible());
    EXPECT_GT(RedIn(RECT{20, 20, 80, 60}), 0);
    // Injected mouse input is given in screen coordinates.
    const POINT pt = ToScreen(m_host.GetSafeHwnd(), 100, 75);
    for (int i = 0; i < 5; ++i)
        PlatformTestWheel(pt.x, pt.y, -120);
    PlatformPumpMessages();
    Paint();
    // The size of a wheel step isn't fixed by the test. It takes the offset reached and checks the
    // objects and pixels against it.
    const double y = m_c->GetScrollOffset().y;
    EXPECT_GT(y, 0);
    EXPECT_EQ(m_obj->GetScrollOffset().y, y);
    // Looks at one row, y 20. With an offset of 48 the object would span -28..12 and leave the row
    // empty. With 30 it would span -10..30 and fill 60 pixels of it.
    EXPECT_EQ(RedIn(RECT{20, 20, 80, 21}), y > 40 ? 0 : 60) << "the red object moved up with the content";
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualHostTest, EditModeSelectsAndDragsWithTheMouse)
{
    m_c->SetEditMode(TRUE);
    Click(m_host.GetSafeHwnd(), 50, 40);
    ASSERT_TRUE(m_obj->IsSelected());
    Paint();
    // An exact colour and not a range, so that no blended edge of the red object is taken for the
    // tracking marks.
    auto isOutline = [](int r, int g, int b) { return r == 70 && g == 130 && b == 180; };
    EXPECT_GT(CountPixels(m_host.GetSafeHwnd(), isOutline), 0) << "tracking rectangle and handles drawn";

    Wait(1000); // not a double click
    // The drag goes from (50, 40) to (100, 90), which moves the object by 50 both ways: 20..80
    // becomes 70..130 and 20..60 becomes 70..110.
    Down(m_host.GetSafeHwnd(), 50, 40);
    Move(m_host.GetSafeHwnd(), 70, 50);
    Move(m_host.GetSafeHwnd(), 100, 90);
    Up(m_host.GetSafeHwnd(), 100, 90);
    EXPECT_EQ(m_obj->GetRect(), CVizoRect(70, 70, 130, 110));
    Paint();
    // Stops at 69, just short of the new position, so that any red here would be left over from
    // the old one.
    EXPECT_EQ(RedIn(RECT{20, 20, 69, 69}), 0);
    EXPECT_GT(RedIn(RECT{75, 75, 125, 105}), 0);

    Wait(1000);
    // Lies right of and above the moved object, so the click hits nothing.
    Click(m_host.GetSafeHwnd(), 190, 10);
    EXPECT_TRUE(m_c->GetSelection().empty()) << "a click on empty space clears the selection";
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualHostTest, CtrlWheelZoomsAndTellsTheParent)
{
    m_c->EnableZoomByCtrlWheel(TRUE);
    // Captured by reference in the hook below. That is why TearDown clears the hook before the
    // host's destruction sends its last messages.
    int notes = 0;
    // Returning true means the message is dealt with and r is its result. Returning false lets it
    // run its usual course, as for every message but the one counted.
    ParentHook() = [&](UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != VIZOMSG_DOVO_CONTAINER_SCALE_CHANGED)
            return false;
        ++notes;
        r = 0;
        return true;
    };
    const POINT pt = ToScreen(m_host.GetSafeHwnd(), 100, 75);
    PlatformTestKey(VK_CONTROL, true);
    PlatformTestWheel(pt.x, pt.y, 120);
    // The queue is emptied while Ctrl is still down. If the key were released first, the wheel
    // message could be handled as plain scrolling.
    PlatformPumpMessages();
    PlatformTestKey(VK_CONTROL, false);
    EXPECT_NEAR(m_c->GetScaleRatio().cx, 1.1, 1e-9);
    EXPECT_EQ(notes, 1);
    // Zooming changes the object's rectangle itself: 80 x 1.1 = 88.
    EXPECT_NEAR(m_obj->GetRect().right, 88, 1e-9);
    Paint();
    // These columns lay outside the object before the zoom, so red in them shows that the new size
    // was painted.
    EXPECT_GT(RedIn(RECT{81, 40, 88, 60}), 0);
}

TEST_F(VisualHostTest, CachedRepaintDrawsOnlyTheDynamicParts)
{
    m_c->EnableImageCache(TRUE);
    // This paint fills the cache. The one after it is the one under test.
    Paint();
    m_obj->draws.clear();
    // A dirty object would have to be drawn anew, and the next paint would no longer show what the
    // cache does.
    ASSERT_FALSE(m_c->IsAnyObjectDirty());
    Paint();
    if (!m_c->HasImageCache())
        GTEST_SKIP() << "no off-screen manager on this back end";
    // One draw call for the whole repaint. A second entry, or another value, would mean that the
    // static part was drawn again.
    EXPECT_EQ(m_obj->draws, std::vector<DWORD>{2});
    EXPECT_EQ(RedIn(RECT{20, 20, 80, 60}), 60 * 40) << "the cached image shows the static part";
}

TEST_F(VisualHostTest, EditNotificationsReachTheParent)
{
    // Message and wParam in order of arrival, so that a whole sequence can be compared in one
    // step.
    std::vector<std::pair<UINT, WPARAM>> sent;
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg != VIZOMSG_DOVO_CONTAINER_SELCHANGED && msg != VIZOMSG_DOVO_CONTAINER_BEFORE_OBJECT_MOVE &&
            msg != VIZOMSG_DOVO_CONTAINER_OBJECT_MOVED)
            return false;
        EXPECT_EQ(lParam, reinterpret_cast<LPARAM>(m_c));
        sent.emplace_back(msg, wParam);
        r = 0;
        return true;
    };
    m_c->SetEditMode(TRUE);
    m_c->SetEditOptions(0x4);
    const HWND h = m_host.GetSafeHwnd();
    // A right click on empty space always tells, even with nothing selected.
    const POINT empty = ToScreen(h, 150, 120);
    PlatformTestClick(empty.x, empty.y, BackendButton::Right);
    // The injected click is handled in here, so nothing of it can fall into the drag recorded
    // next.
    PlatformPumpMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, VIZOMSG_DOVO_CONTAINER_SELCHANGED);
    EXPECT_EQ(sent[0].second, 0u);

    sent.clear();
    // Long enough for the next press not to be taken as the second half of a double click.
    Wait(1000);
    // The press selects the object, the move starts the drag and the release ends it, which gives
    // the three messages in this order. Going from x 50 to 70 shifts the rectangle by 20.
    Down(h, 50, 40);
    Move(h, 70, 40);
    Up(h, 70, 40);
    const std::vector<std::pair<UINT, WPARAM>> drag{{VIZOMSG_DOVO_CONTAINER_SELCHANGED, 0},
                                                    {VIZOMSG_DOVO_CONTAINER_BEFORE_OBJECT_MOVE, 0},
                                                    {VIZOMSG_DOVO_CONTAINER_OBJECT_MOVED, TRUE}};
    EXPECT_EQ(sent, drag);
    EXPECT_EQ(m_obj->GetRect(), CVizoRect(40, 20, 100, 60));

    // Arrow keys nudge the selection; Shift resizes it.
    sent.clear();
    // Keys go to the window with the focus, unlike the mouse input above, which goes by position.
    m_host.SetFocus();
    // Pumps after each key, so that one keystroke is finished before the next begins and before
    // the rectangle is read.
    const auto press = [](UINT vk) {
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        PlatformPumpMessages();
    };
    press(VK_RIGHT);
    EXPECT_EQ(m_obj->GetRect(), CVizoRect(41, 20, 101, 60));
    PlatformTestKey(VK_SHIFT, true);
    // Makes sure that Shift counts as pressed before the arrow key is handled. Otherwise the
    // object would be moved and not resized.
    PlatformPumpMessages();
    press(VK_DOWN);
    PlatformTestKey(VK_SHIFT, false);
    PlatformPumpMessages();
    // Just the bottom edge goes on, from 60 to 61, while the top stays where it was.
    EXPECT_EQ(m_obj->GetRect(), CVizoRect(41, 20, 101, 61));
    // Two keystrokes with two messages each, so every nudge is reported like a small drag of its
    // own.
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

namespace {

// No copy of its own: the container makes a fresh one of its class.
class CCopyableVisual : public CTestVisual {
    // Lets the framework build an instance from the runtime class through the default constructor,
    // which is what making a fresh copy by class needs.
    DECLARE_DYNCREATE(CCopyableVisual)
public:
    using CTestVisual::CTestVisual;
};
// The chain of runtime classes goes straight to CVizoBaseVisualObject, so a runtime type check on
// this class doesn't know CTestVisual.
IMPLEMENT_DYNCREATE(CCopyableVisual, CVizoBaseVisualObject)

} // namespace

TEST_F(VisualHostTest, CtrlDragCopiesAndLeavesTheOriginal)
{
    std::vector<UINT> sent;
    ParentHook() = [&](UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != VIZOMSG_DOVO_CONTAINER_BEFORE_OBJECT_MOVE && msg != VIZOMSG_DOVO_CONTAINER_OBJECT_MOVED)
            return false;
        sent.push_back(msg);
        r = 0;
        return true;
    };
    auto* obj = new CCopyableVisual(CVizoRect(100, 20, 140, 50));
    m_c->Add(obj);
    m_c->SetEditMode(TRUE);
    m_c->SetEditOptions(0x10);
    // Selected beforehand, so that the press with Ctrl meets an object that is already selected.
    m_c->Select(obj);
    const HWND h = m_host.GetSafeHwnd();
    PlatformTestKey(VK_CONTROL, true);
    // Ctrl must be registered before the button goes down, and it is released after Up, so it is
    // held for the whole drag.
    PlatformPumpMessages();
    Down(h, 120, 30);
    Move(h, 130, 40);
    Move(h, 150, 70);
    Up(h, 150, 70);
    PlatformTestKey(VK_CONTROL, false);
    PlatformPumpMessages();
    EXPECT_EQ(sent, (std::vector<UINT>{VIZOMSG_DOVO_CONTAINER_BEFORE_OBJECT_MOVE, VIZOMSG_DOVO_CONTAINER_OBJECT_MOVED}));
    // Fatal, because GetAt(2) below relies on the copy being the third object, after m_obj and the
    // original.
    ASSERT_EQ(m_c->GetCount(), 3);
    EXPECT_EQ(obj->GetRect(), CVizoRect(100, 20, 140, 50)) << "the original stays";
    EXPECT_TRUE(obj->IsSelected()) << "Ctrl on a selected object keeps it with this option";
    CVizoBaseVisualObject* copy = m_c->GetAt(2);
    EXPECT_NE(DYNAMIC_DOWNCAST(CCopyableVisual, copy), nullptr);
    // The original's rectangle moved by (30, 40), the way from (120, 30) to (150, 70).
    EXPECT_EQ(copy->GetRect(), CVizoRect(130, 60, 170, 90));
    EXPECT_EQ(copy->GetOwner(), &m_host);
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualHostTest, MouseResizeAndMoveSnapToTheGrid)
{
    m_c->SetEditMode(TRUE);
    m_c->SetEditOptions(0x22);
    // Selected first, so that the press at (80, 60) meets the resize handle of a selected object
    // and doesn't start a move.
    m_c->Select(m_obj);
    const HWND h = m_host.GetSafeHwnd();
    // The bottom-right handle: only the right and bottom edges snap.
    Down(h, 80, 60);
    Move(h, 90, 70);
    Move(h, 103, 84);
    Up(h, 103, 84);
    // The pointer ends at (103, 84) and the dragged corner snaps to (100, 80). The top-left corner
    // was not dragged and stays at (20, 20).
    EXPECT_EQ(m_obj->GetRect(), CVizoRect(20, 20, 100, 80));
    // A move keeps the size and puts the top-left corner on the grid.
    Wait(1000);
    Down(h, 50, 40);
    Move(h, 57, 44);
    Move(h, 64, 47);
    Up(h, 64, 47);
    // The way is (14, 7), which puts the corner at (34, 27). It snaps to (30, 30), so it goes to
    // the nearest grid point and not simply down. The size of 80 x 60 is kept.
    EXPECT_EQ(m_obj->GetRect(), CVizoRect(30, 30, 110, 90));
    EXPECT_EQ(m_obj->GetTrackingRect(), m_obj->GetRect());
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualHostTest, LeftReleaseIsConsumedRightIsNot)
{
    const LPARAM at = MAKELPARAM(150, 120);
    // Consumed even though no press came before it and there is no object at this point.
    EXPECT_EQ(::SendMessageW(m_host.GetSafeHwnd(), WM_LBUTTONUP, 0, at), TRUE);
    int menus = 0;
    // Counts without taking the message, since false lets it go on.
    ParentHook() = [&](UINT msg, WPARAM, LPARAM, LRESULT&) {
        menus += msg == WM_CONTEXTMENU;
        return false;
    };
    ::SendMessageW(m_host.GetSafeHwnd(), WM_RBUTTONUP, 0, at);
    PlatformPumpMessages();
    // Windows makes the context menu request in its default handling of the right release, so the
    // request appears just because the host passes the release on.
    EXPECT_EQ(menus, 1) << "the context menu request goes on to the parent";
}

TEST_F(VisualHostTest, ScrollBarsLiveInTheFrame)
{
    m_c->EnableScrollBars(TRUE);
    m_c->Add(new CTestVisual(CVizoRect(20, 100, 80, 600), RGB(30, 30, 220)));
    Paint();
    const HWND h = m_host.GetSafeHwnd();
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect margins(0, 0, 0, 0);
    m_c->GetNonClientMargins(margins);
    // One pixel of border on each side. On the right come the bar itself and one column between it
    // and the view, while no room is taken at the bottom without a horizontal bar.
    EXPECT_EQ(margins, CRect(1, 1, cx + 2, 1));
    RECT rc;
    ::GetClientRect(h, &rc);
    // With a bar 17 pixels wide, for example, this leaves 200 - 1 - 19 = 180.
    EXPECT_EQ(rc.right, 200 - 1 - (cx + 2));
    EXPECT_EQ(rc.bottom, 150 - 2);

    // Holding the down arrow steps at once and then every 200 ms.
    RECT rw;
    ::GetWindowRect(h, &rw);
    // One pixel of border and then half a bar width in from the lower right corner, which is the
    // middle of the down arrow.
    const int x = rw.right - 1 - cx / 2, y = rw.bottom - 1 - cx / 2;
    PlatformTestMouseButton(BackendButton::Left, true, x, y);
    PlatformPumpMessages();
    // The first step is taken as the unit, so the test doesn't depend on how far one step scrolls.
    const double step = m_c->GetScrollOffset().y;
    EXPECT_GT(step, 0);
    EXPECT_EQ(m_c->GetClickAndHoldID(), 1002u);
    Wait(200);
    // Exactly two steps: one at the press and one after the first interval. This also fails if the
    // timer runs too fast.
    EXPECT_DOUBLE_EQ(m_c->GetScrollOffset().y, 2 * step);
    Wait(200);
    EXPECT_DOUBLE_EQ(m_c->GetScrollOffset().y, 3 * step);
    PlatformTestMouseButton(BackendButton::Left, false, x, y);
    PlatformPumpMessages();
    // Two further intervals, in which a timer that was still running would have scrolled again.
    Wait(400);
    EXPECT_DOUBLE_EQ(m_c->GetScrollOffset().y, 3 * step) << "the release stops the repeat";
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

// Between the view and each frame bar lies one column (row) of the frame:
// it takes the view's fill, so a dark view shows no light line there.
TEST_F(VisualHostTest, FrameGapBesideTheBarsTakesTheViewsFill)
{
    // Light first, then a dark theme: nothing of the light may stay.
    m_c->EnableScrollBars(TRUE);
    // Larger than the view in both directions, so that both bars appear and there is a gap beside
    // each.
    m_c->Add(new CTestVisual(CVizoRect(20, 100, 600, 600), RGB(30, 30, 220)));
    m_host.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // RDW_FRAME is what includes the non-client area. Without it neither the bars nor the gaps
    // would be painted.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    m_c->SetFillBrush(CVizoBrush(CVizoColor(RGB(40, 40, 48), 1.0)));
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PlatformPumpMessages();
    ASSERT_TRUE(m_c->GetVertScrollBar().IsVisible() && m_c->GetHorzScrollBar().IsVisible());
    RECT rc;
    ::GetClientRect(m_host.GetSafeHwnd(), &rc);
    const auto isDark = [](int r, int g, int b) { return r == 40 && g == 40 && b == 48; };
    // The client area starts at (1, 1) of the window.
    const RECT column{rc.right + 1, 1, rc.right + 2, rc.bottom + 1};
    // Client row rc.bottom is window row rc.bottom + 1, the first one below the view. The column
    // above is found in the same way.
    const RECT row{1, rc.bottom + 1, rc.right + 1, rc.bottom + 2};
    // Every pixel of the gap has to match the dark colour exactly, so a single one left from the
    // light fill makes the test fail.
    EXPECT_EQ(CountPixels(m_host.GetSafeHwnd(), column, isDark), rc.bottom);
    EXPECT_EQ(CountPixels(m_host.GetSafeHwnd(), row, isDark), rc.right);
}

// A child window on the host (a switch, a progress ring) asks its parent
// for the background: it shows the container's fill, not a white box.
TEST_F(VisualHostTest, ChildWindowShowsTheContainersFillBehindIt)
{
    m_c->SetFillBrush(CVizoBrush(CVizoColor(RGB(40, 40, 48), 1.0)));
    CVizoVisualContainerCtrl child; // draws nothing of its own: no fill
    // A child of the host and not of the test's parent window, so the host is the one asked for
    // the background.
    ASSERT_TRUE(child.Create(CRect(100, 70, 160, 110), &m_host, 9));
    child.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    const auto isDark = [](int r, int g, int b) { return r == 40 && g == 40 && b == 48; };
    // The whole child, 2400 pixels, shows a colour that was set on the host's container and not on
    // its own.
    EXPECT_EQ(CountPixels(child.GetSafeHwnd(), isDark), 60 * 40);

    // Without a fill of its own the host has nothing to give.
    m_c->SetFillBrush(CVizoBrush());
    child.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_EQ(CountPixels(child.GetSafeHwnd(), isDark), 0);
    // Destroyed before the host that is its parent, and before the object on the stack goes out of
    // scope.
    child.DestroyWindow();
}

TEST_F(VisualHostTest, PostedRedrawRepaintsTheHost)
{
    m_obj->draws.clear();
    // Clean and with an empty record, so that a draw seen afterwards can come from nothing but the
    // notification.
    m_obj->SetDirty(FALSE);
    m_obj->PostNotification(1);
    PlatformPumpMessages();
    EXPECT_FALSE(m_obj->draws.empty()) << "the host repainted";
    EXPECT_FALSE(m_obj->IsDirty()) << "and the paint cleaned the object";

    // Left and right are both 5, so the width is zero although the height isn't.
    auto* empty = new CTestVisual(CVizoRect(5, 5, 5, 30));
    m_c->Add(empty);
    // Gets the repaint caused by adding the object out of the way before the record is cleared.
    Paint();
    m_obj->draws.clear();
    empty->PostNotification(1);
    PlatformPumpMessages();
    EXPECT_TRUE(m_obj->draws.empty()) << "an empty object posts nothing";
}

TEST_F(VisualHostTest, ZeroSizeHostSurvives)
{
    CVizoVisualContainerCtrl tiny;
    // With no client area at all, layout, painting and scrolling have to cope with sizes of zero.
    ASSERT_TRUE(tiny.Create(CRect(0, 0, 0, 0), Parent(), 6));
    CVizoVisualContainer* c = tiny.GetVisualContainer();
    c->EnableScrollBars(TRUE);
    c->Add(new CTestVisual(CVizoRect(0, 0, 50, 50)));
    tiny.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PlatformPumpMessages();
    // Called directly, since a window without any area can't be hit by injected mouse input.
    c->OnMouseWheel(CVizoPoint(0, 0), -120);
    EXPECT_EQ(c->CheckInvariants(), "");
    tiny.DestroyWindow();
}

TEST_F(VisualHostTest, LookSwitchAndEnableReachTheObjects)
{
    ::SendMessageW(m_host.GetSafeHwnd(), VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
    // Exactly once for one change of look, so the object is neither left out nor told twice.
    EXPECT_EQ(m_obj->lookChanges, 1);
    m_obj->log.clear();
    m_host.EnableWindow(FALSE);
    EXPECT_EQ(m_obj->GetEnabled(), 0);
    m_host.EnableWindow(TRUE);
    // One entry for each change and in that order, so a repeated notification would show up here.
    EXPECT_EQ(m_obj->log, (std::vector<std::string>{"disabled", "enabled"}));
}

TEST_F(VisualHostTest, AccessibleChildrenAreTheObjects)
{
    auto* second = new CTestVisual(CVizoRect(100, 20, 140, 60));
    // Gives the object a value, which the accessibility value below is read from.
    second->AddData(new CVizoVisualDataObject(2.5));
    m_c->Add(second);
    m_c->SetEditMode(TRUE);
    m_c->Select(m_obj);
    VARIANT child;
    child.vt = VT_I4;
    // Child ids count from 1 in the order of adding: m_obj is 1 and second is 2, while 0 is the
    // container itself.
    child.lVal = 2;
    EXPECT_EQ(m_c->accSelect(SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS, child), S_FALSE) << "both flags at once";
    EXPECT_EQ(m_c->accSelect(SELFLAG_TAKESELECTION, child), S_OK);
    // m_obj was selected before. Taking the selection replaces what was there and doesn't add to
    // it.
    EXPECT_EQ(m_c->GetSelection(), std::vector<CVizoBaseVisualObject*>{second}) << "the only selected one";
    child.lVal = 0;
    EXPECT_EQ(m_c->accSelect(SELFLAG_TAKEFOCUS, child), S_FALSE);
    // Beyond the two objects there are, so the id must be refused and not used as an index.
    child.lVal = 9;
    EXPECT_EQ(m_c->accSelect(SELFLAG_TAKEFOCUS, child), S_FALSE);

    child.lVal = 2;
    BSTR value = nullptr;
    ASSERT_EQ(m_c->get_accValue(child, &value), S_OK);
    // The number is written out with six decimals, not in its shortest form.
    EXPECT_STREQ(value, L"2.500000");
    SysFreeString(value);
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(m_c->accLocation(&x, &y, &cx, &cy, child), S_OK);
    // The object's corner in client coordinates. accLocation answers in screen coordinates, with a
    // width and height in place of a far corner.
    POINT origin{100, 20};
    ::ClientToScreen(m_host.GetSafeHwnd(), &origin);
    EXPECT_EQ(x, origin.x);
    EXPECT_EQ(y, origin.y);
    EXPECT_EQ(cx, 40);
    EXPECT_EQ(cy, 40);
    VARIANT hit;
    const POINT at = ToScreen(m_host.GetSafeHwnd(), 110, 30);
    ASSERT_EQ(m_c->accHitTest(at.x, at.y, &hit), S_OK);
    // The hit test returns the child's number and so takes the opposite way to the calls above.
    EXPECT_EQ(hit.lVal, 2);
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualHostTest, RelayedNotificationsCarryTheirOwnCopyAndSkipDroppedSubjects)
{
    struct Record {
        int n;
    };
    std::vector<int> seen;
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg != VIZOMSG_DOVO_DIAGRAM_ITEM_CHANGED)
            return false;
        EXPECT_EQ(wParam, 7u);
        // The number is copied out at once, as the record behind the pointer need not outlive the
        // message.
        seen.push_back(reinterpret_cast<const Record*>(lParam)->n);
        r = 0;
        return true;
    };
    const HWND hParent = Parent()->GetSafeHwnd();
    // Just their addresses matter: they tell the queue which subject a notice belongs to.
    int a = 0, b = 0;
    Record rec{1};
    m_host.PostRelayedNotification(VIZOMSG_DOVO_DIAGRAM_ITEM_CHANGED, 7, rec, &a, hParent);
    rec.n = 2; // the sender's record changes before the first one is read
    m_host.PostRelayedNotification(VIZOMSG_DOVO_DIAGRAM_ITEM_CHANGED, 7, rec, &b, hParent);
    rec.n = 3;
    m_host.PostRelayedNotification(VIZOMSG_DOVO_DIAGRAM_ITEM_CHANGED, 7, rec, &a, hParent);
    EXPECT_TRUE(seen.empty()) << "posted, not sent";
    // Removes the second notice, which was posted for b. The two for a stay queued and keep their
    // order.
    CVizoBaseVisualCtrl::DropRelayedNotificationsOf(&m_host, &b);
    PlatformPumpMessages();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    // Neither the delivered notices nor the dropped one may remain in the queue.
    EXPECT_EQ(m_host.GetPendingRelayCount(), 0u);

    // Queued notices die with the host window.
    m_host.PostRelayedNotification(VIZOMSG_DOVO_DIAGRAM_ITEM_CHANGED, 7, rec, &a, hParent);
    // Destroyed before the queue is pumped while the parent lives on, so a notice that was still
    // pending would reach the hook and be recorded.
    m_host.DestroyWindow();
    PlatformPumpMessages();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(m_host.GetPendingRelayCount(), 0u);
}

namespace {

// Draws blue boxes in add mode and refuses ones narrower than 5 units.
class CAddingContainer : public CVizoVisualContainer {
    DECLARE_DYNCREATE(CAddingContainer)
public:
    // Hands out an empty shape, which the container then sizes by the drag. The pointer is kept so
    // that the test can look at the object before it is added.
    CVizoBaseVisualObject* CreateNewObject(const CVizoPoint&) override
    {
        created = new CTestVisual(CVizoRect(), RGB(30, 30, 220), &createdDeleted);
        // All new objects share this flag, so it is cleared for each one and speaks for the
        // latest.
        createdDeleted = false;
        return created;
    }
    BOOL CanAddNewObject(CVizoBaseVisualObject* pObject, const CVizoRect& rect) override
    {
        // The container must ask about the very object it was given, not about a copy.
        EXPECT_EQ(pObject, created);
        return rect.Width() >= 5;
    }
    // Dangles once the object has been refused and deleted. After that the test may ask
    // createdDeleted but not use this pointer.
    CTestVisual* created = nullptr;
    bool createdDeleted = false;
};
IMPLEMENT_DYNCREATE(CAddingContainer, CVizoVisualContainer)

class VisualAddModeTest : public RangeControlsTest {};

} // namespace

TEST_F(VisualAddModeTest, PressAndDragAddsTheNewObjectOnce)
{
    CVizoVisualContainerCtrl host;
    // Set before Create, so that the container is made from this class. The static_cast below
    // depends on it.
    host.SetContainerRuntimeClass(RUNTIME_CLASS(CAddingContainer));
    ASSERT_TRUE(host.Create(CRect(10, 10, 210, 160), Parent(), 5));
    auto* c = static_cast<CAddingContainer*>(host.GetVisualContainer());
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    auto* obj = new CTestVisual(CVizoRect(20, 20, 80, 60));
    c->Add(obj);
    c->SetEditMode(TRUE);
    // Something has to be selected, or the press in add mode would have no selection to clear and
    // would send no message for it.
    c->Select(obj);
    std::vector<UINT> sent;
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        // The two move messages are let in as well, so that one sent by mistake would show up in
        // the recorded list.
        if (msg != VIZOMSG_DOVO_CONTAINER_SELCHANGED && msg != VIZOMSG_DOVO_CONTAINER_BEFORE_OBJECT_MOVE &&
            msg != VIZOMSG_DOVO_CONTAINER_OBJECT_MOVED)
            return false;
        EXPECT_EQ(wParam, 0u);
        EXPECT_EQ(lParam, reinterpret_cast<LPARAM>(c));
        sent.push_back(msg);
        r = 0;
        return true;
    };
    const HWND h = host.GetSafeHwnd();
    c->SetAddMode(TRUE);
    EXPECT_TRUE(c->OnSetMouseCursor(CVizoPoint(50, 40))) << "the cross cursor";

    // A press on an object in add mode starts a new object, it does not pick the one under it.
    Down(h, 50, 40);
    ASSERT_NE(c->created, nullptr);
    EXPECT_FALSE(obj->IsSelected());
    Move(h, 60, 50);
    // The first move gave (60, 50) and this one goes to (100, 90), but the shape still ends at the
    // earlier point. The release brings it up to date.
    Move(h, 100, 90);
    EXPECT_EQ(c->created->GetRect(), CVizoRect(50, 40, 60, 50)) << "the shape trails the pointer by one move";
    EXPECT_EQ(c->GetCount(), 1) << "not added while drawn";
    // Cleared so that just the paint forced below is recorded, not the ones during the moves.
    c->created->draws.clear();
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_EQ(c->created->draws, std::vector<DWORD>{3}) << "drawn over the objects during the drag";
    Up(h, 100, 90);
    CTestVisual* added = c->created;
    ASSERT_EQ(c->GetCount(), 2);
    EXPECT_EQ(c->GetAt(1), added);
    EXPECT_EQ(added->GetRect(), CVizoRect(50, 40, 100, 90));
    EXPECT_EQ(added->GetOwner(), &host);
    EXPECT_EQ(c->GetSelection(), std::vector<CVizoBaseVisualObject*>{added});
    EXPECT_FALSE(c->IsAddMode()) << "one object per add mode";
    EXPECT_EQ(sent, (std::vector<UINT>{VIZOMSG_DOVO_CONTAINER_SELCHANGED, VIZOMSG_DOVO_CONTAINER_SELCHANGED}))
        << "selection emptied at the press, the new object selected at the release; nothing moved";
    EXPECT_EQ(c->CheckInvariants(), "");

    // Drawn backwards it is normalised; a refused one is deleted and the mode still ends.
    sent.clear();
    Wait(1000);
    // The mode ended with the first object, so it has to be switched on again for each further
    // one.
    c->SetAddMode(TRUE);
    Down(h, 190, 140);
    Move(h, 170, 120);
    Move(h, 150, 100);
    Up(h, 150, 100);
    ASSERT_EQ(c->GetCount(), 3);
    // Drawn from (190, 140) up to (150, 100). The edges are swapped so that left is less than
    // right and top less than bottom.
    EXPECT_EQ(c->GetAt(2)->GetRect(), CVizoRect(150, 100, 190, 140));
    sent.clear();
    Wait(1000);
    c->SetAddMode(TRUE);
    // From (150, 20) to (152, 120) the shape is 2 wide, less than the 5 that CanAddNewObject asks
    // for, although it is 100 high.
    Down(h, 150, 20);
    Move(h, 151, 60);
    Move(h, 152, 120);
    Up(h, 152, 120);
    EXPECT_TRUE(c->createdDeleted);
    EXPECT_EQ(c->GetCount(), 3);
    // The object added before was selected. The press cleared that, and the refused object doesn't
    // take its place.
    EXPECT_TRUE(c->GetSelection().empty());
    EXPECT_FALSE(c->IsAddMode());
    EXPECT_EQ(sent, std::vector<UINT>{VIZOMSG_DOVO_CONTAINER_SELCHANGED}) << "only the press emptied the selection";
    EXPECT_EQ(c->CheckInvariants(), "");
    // The host lives on the stack of this test, so its window is closed here, while the container
    // is still whole.
    host.DestroyWindow();
}
