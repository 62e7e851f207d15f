// The host window's tips, printing into a given DC, accessibility query and
// popup mode, on the headless back end.
#include "ScriptedGestures.h"
#include "VisualTestObjects.h"

#include "WindowPixels.h"
#include "gallery/RangeControlsFixture.h"

#include "Accessibility.h"
#include "DC.h"
#include "DeviceContext.h"
#include "VizoDrawManager.h"
#include "VizoGestureConfig.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoPopupMenu.h"
#include "VizoPopupWindow.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoWindowRegistry.h"

namespace {

// Supplies a fixed title and a description that a test may change between two requests, so one
// object can stand for tips of one line, of several lines, or of a changed text.
class CTipVisual : public CTestVisual {
public:
    using CTestVisual::CTestVisual;
    // The point is ignored and the answer is TRUE even when the description is empty. A request
    // that is declined therefore means the host found no object under the cursor, not that this
    // object refused.
    BOOL OnGetToolTip(const CVizoPoint&, CString& strToolTip, CString& strDescr) override
    {
        strToolTip = L"tip";
        strDescr = description;
        return TRUE;
    }
    // Read afresh at each request, so a test assigns to it directly and needs no new object.
    CString description = L"more";
};

// A 200 x 150 child host with a white fill and one tip object covering x 20..80, y 20..60. The
// tests rely on these numbers: (50, 40) lies on the object and (150, 120) on empty ground.
class VisualHostWindowTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        // Set before Create, because the tests expect the tooltip control to exist as soon as the
        // window does.
        m_host.EnableTooltips(TRUE);
        // A failed ASSERT leaves SetUp here and GoogleTest then skips the test body, so no test
        // meets the null m_c and m_obj. TearDown still runs.
        ASSERT_TRUE(m_host.Create(CRect(10, 10, 210, 160), Parent(), 5));
        m_c = m_host.GetVisualContainer();
        // White has a green part of 255, so the background can't be taken for red by the pixel
        // counts below.
        m_c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        m_obj = new CTipVisual(CVizoRect(20, 20, 80, 60));
        m_c->Add(m_obj);
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        // The flag is global and one test turns it on. Clearing it here also covers a test that an
        // ASSERT ended early.
        VIZOGetGlobalData().m_bEnableAccessibility = FALSE;
        RangeControlsTest::TearDown();
    }
    // What the tooltip control is answered for the cursor where it is.
    BOOL NeedText(CString& text)
    {
        // Zeroed, so that a request nobody answers leaves lpszText null and the text comes out
        // empty.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = m_host.GetToolTip()->GetSafeHwnd();
        info.hdr.code = TTN_NEEDTEXTW;
        // The window procedure's result says whether the request was answered. The answer depends
        // on where the last Move put the cursor, so callers move first and ask second.
        const BOOL b = static_cast<BOOL>(m_host.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)));
        // Copied into the caller's string at once, since the pointer belongs to whoever answered
        // the request.
        text = info.lpszText ? info.lpszText : L"";
        return b;
    }

    CVizoVisualContainerCtrl m_host;
    // Borrowed from m_host, which the tests never bypass to delete it. It is valid from SetUp
    // until the host goes.
    CVizoVisualContainer* m_c = nullptr;
    CTipVisual* m_obj = nullptr;
};

} // namespace

TEST_F(VisualHostWindowTest, TooltipAsksTheObjectUnderTheCursor)
{
    ASSERT_NE(m_host.GetToolTip(), nullptr) << "made at creation when enabled";
    // Null when the host has some other tooltip control. The test accepts both kinds and branches
    // on this pointer where their answers differ.
    auto* pTip = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, m_host.GetToolTip());
    Move(m_host.GetSafeHwnd(), 50, 40);
    CString text;
    ASSERT_TRUE(NeedText(text));
    // The toolkit's control keeps the description apart from the text, while a plain one has a
    // single text and gets title and description joined by a line break.
    EXPECT_STREQ(text, pTip ? L"tip" : L"tip\nmore");
    if (pTip)
        EXPECT_STREQ(pTip->GetDescription(), L"more");

    Move(m_host.GetSafeHwnd(), 150, 120);
    EXPECT_FALSE(NeedText(text)) << "nothing under the cursor declines the request";

    // Hovering shows the tip; another object's text shows after the delay
    // again, although the whole window is one tool.
    const HWND hTip = m_host.GetToolTip()->GetSafeHwnd();
    // Two moves inside the object, then a wait. A tooltip control's initial delay defaults to the
    // double-click time, so 10 ms more is enough for the tip to show.
    Move(m_host.GetSafeHwnd(), 30, 30);
    Move(m_host.GetSafeHwnd(), 32, 31);
    Wait(::GetDoubleClickTime() + 10);
    EXPECT_TRUE(::IsWindowVisible(hTip));
    // Stands to the right of the first object with a gap from x 80 to 100, so (120, 30) can hit
    // nothing but this one.
    auto* pSecond = new CTipVisual(CVizoRect(100, 20, 160, 60));
    pSecond->description = L"other";
    m_c->Add(pSecond);
    Move(m_host.GetSafeHwnd(), 120, 30);
    Move(m_host.GetSafeHwnd(), 122, 31);
    // Checked without a wait in between: the tip of the first object has to be gone before the
    // delay for the second one has run out.
    EXPECT_FALSE(::IsWindowVisible(hTip)) << "the old tip goes";
    Wait(::GetDoubleClickTime() + 10);
    EXPECT_TRUE(::IsWindowVisible(hTip));
    // No request was sent by hand since the move, so this description arrived through the
    // control's own request when it showed the tip.
    if (pTip)
        EXPECT_STREQ(pTip->GetDescription(), L"other");

    // The look's tooltip refresh makes the control again only for its kind.
    CToolTipCtrl* pBefore = m_host.GetToolTip();
    m_host.SendMessage(VIZOMSG_DOVO_UPDATETOOLTIPS, VIZO_TOOLTIP_TOOLBAR);
    EXPECT_EQ(m_host.GetToolTip(), pBefore);
    // A control made anew may land on the old address, so the test asks for a live window and
    // doesn't compare pointers.
    m_host.SendMessage(VIZOMSG_DOVO_UPDATETOOLTIPS, VIZO_TOOLTIP_BUTTON);
    ASSERT_NE(m_host.GetToolTip(), nullptr);
    EXPECT_TRUE(::IsWindow(m_host.GetToolTip()->GetSafeHwnd()));
}

// An object replaced under a showing tip takes its tip with it.
TEST_F(VisualHostWindowTest, TheTipGoesWithTheObjectThatShowedIt)
{
    const HWND hTip = m_host.GetToolTip()->GetSafeHwnd();
    Move(m_host.GetSafeHwnd(), 30, 30);
    Move(m_host.GetSafeHwnd(), 32, 31);
    Wait(::GetDoubleClickTime() + 10);
    ASSERT_TRUE(::IsWindowVisible(hTip));
    // The cursor stays at (32, 31), and the replacement has the same rectangle and texts. No mouse
    // move helps the host here, so the removal itself must hide the tip.
    m_c->Remove(m_obj);
    m_obj = new CTipVisual(CVizoRect(20, 20, 80, 60));
    m_c->Add(m_obj);
    // Delivers what the swap posted, but gives no delay time, so the new object's own tip can't
    // have appeared yet.
    PlatformPumpMessages();
    EXPECT_FALSE(::IsWindowVisible(hTip));
}

// A chart point's tip is a title and lines of values: all of it shows,
// in whichever control the host has.
TEST_F(VisualHostWindowTest, TipOfSeveralLinesShowsWhole)
{
    const HWND hTip = m_host.GetToolTip()->GetSafeHwnd();
    // Shows the tip at (x, 40) and returns its window height, or 0 if it stayed hidden. The x
    // values used, 40 and 50, both lie on the object, and the second move by one pixel keeps to
    // it.
    auto shownHeight = [&](int x) {
        Move(m_host.GetSafeHwnd(), x, 40);
        Move(m_host.GetSafeHwnd(), x + 1, 41);
        Wait(::GetDoubleClickTime() + 10);
        CRect rc;
        ::GetWindowRect(hTip, &rc);
        return ::IsWindowVisible(hTip) ? rc.Height() : 0;
    };
    // With no description the text is the title alone, which gives the height of one line to
    // measure against.
    m_obj->description.Empty();
    const int oneLine = shownHeight(40);
    ASSERT_GT(oneLine, 0);
    // The next height must be more than one and a half times the first: if one line took 20
    // pixels, the tip would have to exceed 30. A tip that ran its lines together would stay at the
    // first height.
    m_obj->description = L"X: 3\nY: 7";
    // The platform's control: one text of three lines, broken into lines.
    EXPECT_GT(shownHeight(50), oneLine + oneLine / 2) << "three lines high";
    CString text;
    ASSERT_TRUE(NeedText(text));
    EXPECT_STREQ(text, L"tip\nX: 3\nY: 7");

    // The toolkit's control: title, then the description under it; an
    // object without one leaves none behind.
    CVizoTooltipManager manager;
    // Choosing the class changes nothing in a host that already has a control. The message sent
    // next makes the host build its control again, after which hTip is stale and isn't used any
    // more.
    manager.SetTooltipParams(VIZO_TOOLTIP_BUTTON, RUNTIME_CLASS(CVizoToolTipCtrl), nullptr);
    m_host.SendMessage(VIZOMSG_DOVO_UPDATETOOLTIPS, VIZO_TOOLTIP_BUTTON);
    auto* pTip = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, m_host.GetToolTip());
    ASSERT_NE(pTip, nullptr);
    // No Move is needed: the cursor still stands at (51, 41) from the last height measurement.
    ASSERT_TRUE(NeedText(text));
    EXPECT_STREQ(text, L"tip");
    EXPECT_STREQ(pTip->GetDescription(), L"X: 3\nY: 7");
    // The control still holds the description from the previous request, so an empty one has to
    // overwrite it and not merely be passed over.
    m_obj->description.Empty();
    ASSERT_TRUE(NeedText(text));
    EXPECT_STREQ(pTip->GetDescription(), L"");

    // Told not to draw descriptions, it gets the lines in its text.
    CVizoToolTipParams params;
    params.m_bDrawDescription = FALSE;
    manager.SetTooltipParams(VIZO_TOOLTIP_BUTTON, RUNTIME_CLASS(CVizoToolTipCtrl), &params);
    // The refresh is needed again, because the control in place was made before these parameters
    // were set.
    m_host.SendMessage(VIZOMSG_DOVO_UPDATETOOLTIPS, VIZO_TOOLTIP_BUTTON);
    m_obj->description = L"X: 3\nY: 7";
    ASSERT_TRUE(NeedText(text));
    EXPECT_STREQ(text, L"tip\nX: 3\nY: 7");
    // Destroyed here and not left to TearDown, so that the tooltip control goes while params and
    // manager are still alive.
    m_host.DestroyWindow();
    // The list is global. Its entries would otherwise carry this test's choice of control over
    // into later tests.
    VIZOGetTooltipOwnerList().RemoveAll();
}

TEST_F(VisualHostWindowTest, InfoPopupFollowsTheCursorAndClosesWithoutATip)
{
    m_host.EnablePopupTips(TRUE);
    // One move is enough: unlike the tooltip control above, this popup is there without waiting
    // for a delay.
    Move(m_host.GetSafeHwnd(), 30, 30);
    CVizoPopupWindow* pPopup = m_host.GetInfoPopup();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    pPopup->ShowWindow(SW_SHOWNOACTIVATE); // past its opening animation
    // Still on the same object with the same texts, so the host moves the open popup and doesn't
    // make another.
    Move(m_host.GetSafeHwnd(), 40, 35);
    EXPECT_EQ(m_host.GetInfoPopup(), pPopup) << "the same texts keep the popup";
    CRect rw;
    pPopup->GetWindowRect(&rw);
    // The popup is placed in screen coordinates, so the client point is converted first. Its
    // corner must lie 20 pixels right of and below the cursor.
    const POINT pt = ToScreen(m_host.GetSafeHwnd(), 40, 35);
    EXPECT_EQ(rw.TopLeft(), CPoint(pt.x + 20, pt.y + 20));

    // The title stays the same and just the description changes. The host sees this at the next
    // move, not at the assignment.
    m_obj->description = L"";
    Move(m_host.GetSafeHwnd(), 45, 35);
    EXPECT_EQ(m_host.GetInfoPopup(), pPopup) << "a changed text goes into the open popup";

    // Taken while the popup is open. After it closes the handle can still be asked about, while
    // pPopup must not be touched.
    const HWND hPopup = pPopup->GetSafeHwnd();
    Move(m_host.GetSafeHwnd(), 150, 120);
    EXPECT_EQ(m_host.GetInfoPopup(), nullptr);
    EXPECT_FALSE(::IsWindow(hPopup));
}

TEST_F(VisualHostWindowTest, PrintClientDrawsTheVisualIntoTheGivenDC)
{
    void* pBits = nullptr;
    // The same size as the client area, 200 x 150, so client coordinates are also bitmap
    // coordinates.
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(200, 150), &pBits);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // The former bitmap is kept, because GDI can't delete a bitmap that is still selected into a
    // DC. It goes back before the pixels are read and hbmp is deleted.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmp);
    EXPECT_EQ(m_host.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT), 0);
    ::SelectObject(dc.GetSafeHdc(), old);
    CBackBuffer img;
    ASSERT_TRUE(PlatformReadBitmapPixels(hbmp, img));
    ::DeleteObject(hbmp);
    int red = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const DWORD p = img.Row(y)[x];
            // Red sits in bits 16 to 23 and green in bits 8 to 15. The low green part is what
            // keeps white pixels out of the count.
            red += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 ? 1 : 0;
        }
    // The exact area of the object, 2400 pixels: it must be drawn unscaled, unclipped and with
    // hard edges.
    EXPECT_EQ(red, 60 * 40);
}

TEST_F(VisualHostWindowTest, AccessibilityQueryAnswersTheContainer)
{
    EXPECT_EQ(m_host.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0) << "support off";
    VIZOGetGlobalData().m_bEnableAccessibility = TRUE;
    // Even with support on, a request for another part than the client area gets 0, which leaves
    // the answer to the system.
    EXPECT_EQ(m_host.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
    // The result is not a pointer but a token that ObjectFromLresult exchanges for an interface,
    // and it may be exchanged just once.
    const LRESULT r = m_host.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    ASSERT_NE(r, 0);
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(ObjectFromLresult(r, IID_IAccessible, 0, reinterpret_cast<void**>(&pAcc)), S_OK);
    VARIANT self;
    self.vt = VT_I4;
    // The child id that means the object itself and not one of its children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(pAcc->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Visual Container");
    // The string and the interface were both handed over with ownership, so the caller frees the
    // one and releases the other.
    SysFreeString(name);
    pAcc->Release();
}

TEST_F(VisualHostWindowTest, PopupModeHostClosesWhenTheProgramIsLeftUnlessAskedToStay)
{
    // With flags 0 the host must close when the program loses activation, and with 1 it must stay
    // open.
    for (const DWORD flags : {0u, 1u}) {
        // Set by the visual when it is destroyed. As the container holds that visual, the flag
        // shows that the host and its content were really deleted, not just the window.
        bool deleted = false;
        // On the heap, since in popup mode the host deletes itself along with its window. An
        // instance on the stack would be destroyed a second time at the end of the block.
        auto* pPopup = new CVizoVisualContainerCtrl;
        pPopup->SetPopupMode(TRUE, flags);
        pPopup->GetVisualContainer()->Add(new CTestVisual(CVizoRect(10, 10, 50, 50), RGB(220, 30, 30), &deleted));
        ASSERT_TRUE(pPopup->Create(CRect(300, 300, 400, 380), Parent(), 0, WS_POPUP | WS_VISIBLE));
        // From here on the test uses the handle alone, because pPopup may dangle as soon as the
        // message below has been handled.
        const HWND h = pPopup->GetSafeHwnd();
        ::SendMessage(h, WM_ACTIVATEAPP, FALSE, 0);
        // Lets a close that was posted take effect before the window is checked.
        PlatformPumpMessages();
        EXPECT_EQ(::IsWindow(h), flags != 0) << flags;
        EXPECT_EQ(deleted, flags == 0) << "the popup deletes itself with its window";
        if (::IsWindow(h))
            ::DestroyWindow(h);
        // Reached both ways: for flags 0 by the deactivation, for flags 1 by the explicit
        // DestroyWindow.
        EXPECT_TRUE(deleted);
    }
}

namespace {

// Values on a 0..100 scale, animated; counts the animation callbacks.
class CRangedVisual : public CTestVisual {
public:
    // The range enters the length of the animation, so a fixed 100 makes the timing in the test
    // predictable.
    double GetValueRange(int) const override { return 100.0; }
    void OnAnimationValueChanged(CVizoVisualDataObject* pData) override { shown.push_back(pData->GetAnimatedValue()); }
    void OnAnimationFinished(CVizoVisualDataObject*) override { ++finished; }
    // Animated values in the order of the callbacks, which lets the test look at the first and the
    // last step.
    std::vector<double> shown;
    int finished = 0;
};

} // namespace

TEST_F(VisualHostWindowTest, SetValueAnimatesFromTheLastFinalValue)
{
    // Lives on the stack and isn't added to the container, so it must be given its owner by hand.
    CRangedVisual o;
    o.SetOwner(&m_host);
    o.AddData(new CVizoVisualDataObject(10.0));
    // 100 ms x 0.0001 x range 100: one second.
    ASSERT_TRUE(o.SetValue(50.0, 0, 100));
    EXPECT_EQ(o.GetValue(0), 50.0) << "the final value is stored at once";
    ASSERT_TRUE(o.GetData(0)->m_bRunning);
    // No message has been pumped yet, so the shown value still stands at the start while GetValue
    // already gives the target.
    EXPECT_EQ(o.GetData(0)->GetAnimatedValue(), 10.0);
    // At most 20 x 75 = 1500 ms, half as long again as the one-second run, so a slow start doesn't
    // fail the test and a stuck animation doesn't hang it.
    for (int i = 0; i < 20 && o.GetData(0)->m_bRunning; ++i) {
        Wait(75);
    }
    EXPECT_FALSE(o.GetData(0)->m_bRunning);
    // At least one step on the way and the last one. With a single callback the value would have
    // jumped.
    ASSERT_GE(o.shown.size(), 2u);
    EXPECT_GT(o.shown.front(), 10.0);
    EXPECT_LE(o.shown.front(), 50.0);
    EXPECT_EQ(o.shown.back(), 50.0);
    EXPECT_EQ(o.finished, 1);

    // A second value during an animation starts from the first's final value.
    ASSERT_TRUE(o.SetValue(80.0, 0, 100));
    // Nothing is pumped between the two calls, so the run from 50 to 80 has made no step. That the
    // new run starts at 80 shows it takes the stored target, not the value on screen.
    ASSERT_TRUE(o.SetValue(20.0, 0, 100));
    EXPECT_EQ(o.GetData(0)->GetAnimatedValue(), 80.0);
    // The same value, or no time, stores without an animation.
    o.GetData(0)->StopAnimation(FALSE);
    // The target 20 was stored by the call that has just been stopped, so this one finds no
    // difference to animate.
    ASSERT_TRUE(o.SetValue(20.0, 0, 100));
    EXPECT_FALSE(o.GetData(0)->m_bRunning);
    ASSERT_TRUE(o.SetValue(30.0, 0, 0));
    EXPECT_FALSE(o.GetData(0)->m_bRunning);
    // Without a run to carry it there, the animated value has to be set to the new one directly.
    EXPECT_EQ(o.GetData(0)->GetAnimatedValue(), 30.0);
}

// A manager that does not scale its own output paints through a buffer
// that is stretched by the paint scale.
TEST_F(VisualHostWindowTest, PaintScaleEnlargesWhatAGdiManagerPaints)
{
    m_host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindGDI, FALSE));
    ASSERT_NE(m_host.GetGraphicsManager(), nullptr);
    ASSERT_EQ(m_host.GetGraphicsManager()->GetFeatureMask() & 0x20, 0);
    auto isRed = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    // RDW_UPDATENOW paints before the call returns, so the pixels can be counted without pumping
    // messages.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(CountPixels(m_host.GetSafeHwnd(), isRed), 60 * 40);
    m_host.SetPaintScale(2.0);
    // The scale changes but no object does, so they are marked dirty by hand before the second
    // paint.
    m_c->SetObjectsDirty(TRUE);
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Twice the width and height gives 9600 pixels. The tolerance of 400 equals the outline, 2 x
    // (120 + 80), which leaves room for one blended pixel along the edges.
    EXPECT_NEAR(CountPixels(m_host.GetSafeHwnd(), isRed), 120 * 80, 400);
    // At scale 2 the object covers x 40..160, y 40..120. This patch lies inside that and well
    // outside the unscaled 20..80, 20..60.
    EXPECT_GT(CountPixels(m_host.GetSafeHwnd(), RECT{150, 100, 155, 110}, isRed), 0) << "the far corner moved out";
}

// A recorded pan gesture on the host scrolls its container.
TEST_F(VisualHostWindowTest, PanGestureScrollsTheContainer)
{
    // Not named again, but its constructor and destructor enclose the static Send calls, so it has
    // to stay in scope until the last one.
    CScriptedGestures gestures;
    m_c->EnableScrollBars(TRUE);
    // Reaches down to y 600 in a view 150 high, which is what makes the vertical scroll bar appear
    // and gives the pan something to scroll.
    m_c->Add(new CTestVisual(CVizoRect(20, 100, 80, 600), RGB(30, 30, 220)));
    ASSERT_TRUE(m_c->GetVertScrollBar().IsVisible());
    CScriptedGestures::Send(m_host, GID_BEGIN, CPoint(100, 120));
    // The first pan message just sets the starting point. The next one goes from y 120 to 80, and
    // the difference of 40 becomes the scroll offset.
    CScriptedGestures::Send(m_host, GID_PAN, CPoint(100, 120), GF_BEGIN);
    EXPECT_EQ(CScriptedGestures::Send(m_host, GID_PAN, CPoint(100, 80)), 0) << "consumed";
    EXPECT_EQ(m_c->GetScrollOffset().y, 40) << "the content follows the finger up";
    CScriptedGestures::Send(m_host, GID_END, CPoint(100, 80));
    // An empty string means that every check held. Otherwise the text appears in the failure
    // message.
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

namespace {

// Logs the gestures that reach it, taking them all.
class CGestureVisual : public CTestVisual {
public:
    using CTestVisual::CTestVisual;
    // The factor isn't logged, since the test is about which object gets the gesture and at what
    // point.
    BOOL OnGestureZoom(const CVizoPoint& pt, double) override { return Log("zoom", pt); }
    BOOL OnGestureRotate(const CVizoPoint& pt, double) override { return Log("rotate", pt); }
    BOOL OnGestureTwoFingerTap(const CVizoPoint& pt) override { return Log("two-finger tap", pt); }
    BOOL OnGesturePressAndTap(const CVizoPoint& pt, long lDelta) override
    {
        return Log("press and tap " + std::to_string(lDelta), pt);
    }
    BOOL Log(const std::string& what, const CVizoPoint& pt)
    {
        // Coordinates are cut to whole numbers so that the entries can be compared as plain
        // strings, such as "zoom 30,90".
        log.push_back(what + " " + std::to_string(static_cast<int>(pt.x)) + "," + std::to_string(static_cast<int>(pt.y)));
        return TRUE;
    }
};

} // namespace

// Every gesture goes to the object under its point.
TEST_F(VisualHostWindowTest, GesturesReachTheObjectUnderThePoint)
{
    CScriptedGestures gestures;
    auto* pLeft = new CGestureVisual(CVizoRect(20, 80, 80, 140));
    auto* pRight = new CGestureVisual(CVizoRect(100, 80, 160, 140));
    m_c->Add(pLeft);
    m_c->Add(pRight);
    // Wraps one gesture in its own begin and end, so no state is carried to the next. A gesture
    // with an argument begins at 100, so the zoom goes from 100 to 150. The result is that of the
    // middle message.
    const auto send = [this](DWORD id, CPoint pt, DWORD flags, ULONGLONG arg) {
        CScriptedGestures::Send(m_host, GID_BEGIN, pt, 0, arg == 0 ? 0 : 100);
        const LRESULT r = CScriptedGestures::Send(m_host, id, pt, flags, arg);
        CScriptedGestures::Send(m_host, GID_END, pt);
        return r;
    };
    EXPECT_EQ(send(GID_ZOOM, CPoint(30, 90), 0, 150), 0);
    EXPECT_EQ(send(GID_ROTATE, CPoint(150, 130), 0, 90), 0);
    EXPECT_EQ(send(GID_TWOFINGERTAP, CPoint(110, 100), 0, 0), 0);
    EXPECT_EQ(send(GID_PRESSANDTAP, CPoint(60, 120), 0, 7), 0);
    // The left object covers x 20..80 and the right one x 100..160, both from y 80 to 140. So x 30
    // and 60 belong here, and x 150 and 110 to the other.
    EXPECT_EQ(pLeft->log, (std::vector<std::string>{"zoom 30,90", "press and tap 7 60,120"}));
    EXPECT_EQ(pRight->log, (std::vector<std::string>{"rotate 150,130", "two-finger tap 110,100"}));
    send(GID_TWOFINGERTAP, CPoint(90, 20), 0, 0);
    EXPECT_EQ(pLeft->log.size() + pRight->log.size(), 4u) << "nothing under the point";

    // The container asks for no gesture configuration of its own.
    CVizoGestureConfig config;
    EXPECT_FALSE(m_host.GetGestureConfig(&config));

    CRect rw;
    m_host.GetWindowRect(&rw);
    EXPECT_FALSE(m_host.IsPointOutside(rw.TopLeft()));
    // The window rectangle is half open as usual: its last column and row still count as inside,
    // while right itself is already outside.
    EXPECT_FALSE(m_host.IsPointOutside(CPoint(rw.right - 1, rw.bottom - 1)));
    EXPECT_TRUE(m_host.IsPointOutside(CPoint(rw.right, rw.top)));
    EXPECT_TRUE(m_host.IsPointOutside(CPoint(rw.left - 1, rw.top + 5)));
}

// A static control taken over by a host is set up as a created one.
TEST_F(VisualHostWindowTest, SubclassedStaticControlHostsTheContainer)
{
    const HWND hStatic = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 220, 10, 120, 90, Parent()->GetSafeHwnd(),
                                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(77)), nullptr, nullptr);
    ASSERT_NE(hStatic, nullptr);
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.SubclassWindow(hStatic));
    CVizoVisualContainer* c = host.GetVisualContainer();
    EXPECT_EQ(c->GetOwner(), &host);
    // The control has no border, so its full 120 x 90 is client area.
    EXPECT_EQ(c->GetRect(), CVizoRect(0, 0, 120, 90)) << "the visual takes the client area";
    // Without this style a static control lets mouse input pass through to its parent, and the
    // visual would get none.
    EXPECT_NE(host.GetStyle() & SS_NOTIFY, 0u);
    c->Add(new CTestVisual(CVizoRect(10, 10, 30, 30)));
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    auto isRed = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    EXPECT_EQ(CountPixels(hStatic, isRed), 20 * 20);
    host.DestroyWindow();
}

// While a toolkit menu is open the wheel is not the host's; an accepted
// press in the host closes the menu.
TEST_F(VisualHostWindowTest, AnOpenMenuTakesTheWheelAndAPressClosesIt)
{
    m_c->EnableScrollBars(TRUE);
    // Content that is too tall, so that the wheel would scroll if the menu didn't stand in the
    // way.
    m_c->Add(new CTestVisual(CVizoRect(20, 100, 80, 600), RGB(30, 30, 220)));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 1, L"item");
    auto* pMenu = new CVizoPopupMenu;
    // The menu handle isn't destroyed in this test. The flag leaves that to the popup.
    pMenu->m_bDestroyMenu = TRUE;
    ASSERT_TRUE(pMenu->Create(Parent(), 600, 400, hMenu));
    PlatformPumpMessages();
    ASSERT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pMenu);
    const HWND hMenuWnd = pMenu->GetSafeHwnd();
    // Wheel messages carry screen coordinates, unlike the button messages below, which carry
    // client coordinates.
    const POINT pt = ToScreen(m_host.GetSafeHwnd(), 100, 75);
    m_host.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(m_c->GetScrollOffset().y, 0) << "no scrolling under an open menu";

    // In edit mode the container accepts a press on an object, here on m_obj at (50, 40). A press
    // it doesn't accept wouldn't be the case under test.
    m_c->SetEditMode(TRUE);
    m_host.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 40));
    m_host.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 40));
    PlatformPumpMessages();
    EXPECT_FALSE(::IsWindow(hMenuWnd));
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
    // The same message as before now scrolls, which shows that it was the open menu that held it
    // back.
    m_host.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(pt.x, pt.y));
    EXPECT_GT(m_c->GetScrollOffset().y, 0);
}

// A layered floating host shows what its visual draws through the layered
// update, also when an object asks to be redrawn.
TEST_F(VisualHostWindowTest, LayeredHostShowsItsVisual)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(300, 300, 400, 380), Parent(), 0, WS_POPUP | WS_VISIBLE));
    host.ModifyStyleEx(0, WS_EX_LAYERED);
    auto* pObj = new CTestVisual(CVizoRect(10, 10, 50, 40));
    host.GetVisualContainer()->Add(pObj);
    // The style was added after creation, so the first picture is pushed by hand. The later change
    // of the object must reach the screen without this call.
    host.UpdateLayered();
    PlatformPumpMessages();
    auto isRed = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    EXPECT_EQ(CountPixels(host.GetSafeHwnd(), isRed), 40 * 30);
    // TRUE asks for the redraw. The object grows from 40 to 50 wide, so the red area must go from
    // 1200 to 1500 pixels.
    pObj->SetRect(CVizoRect(10, 10, 60, 40), TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(CountPixels(host.GetSafeHwnd(), isRed), 50 * 30) << "the object's redraw goes through the layered update";
    host.DestroyWindow();
}

// A floating host follows its owner's float status: shown, enabled and, with
// synchronised activation, asked whether it keeps the caption active.
TEST_F(VisualHostWindowTest, FloatStatusShowsEnablesAndAnswersForSynchronisedHosts)
{
    auto* pPopup = new CVizoVisualContainerCtrl;
    // With flag 1 the host stays open when activation is lost, so just the explicit DestroyWindow
    // at the end closes it.
    pPopup->SetPopupMode(TRUE, 1);
    ASSERT_TRUE(pPopup->Create(CRect(300, 300, 400, 380), Parent(), 0, WS_POPUP | WS_VISIBLE | MFS_SYNCACTIVE));
    const HWND h = pPopup->GetSafeHwnd();
    EXPECT_TRUE(::SendMessage(h, WM_FLOATSTATUS, FS_SYNCACTIVE, 0));
    ::SendMessage(h, WM_FLOATSTATUS, FS_HIDE | FS_DISABLE, 0);
    EXPECT_FALSE(::IsWindowVisible(h));
    EXPECT_FALSE(::IsWindowEnabled(h));
    ::SendMessage(h, WM_FLOATSTATUS, FS_SHOW | FS_ENABLE | FS_ACTIVATE, 0);
    EXPECT_TRUE(::IsWindowVisible(h));
    EXPECT_TRUE(::IsWindowEnabled(h));
    EXPECT_NE(::GetWindowLongPtrW(h, GWL_STYLE) & MFS_SYNCACTIVE, 0) << "the style is back after the caption redraw";
    ::DestroyWindow(h); // deletes the host
    // m_host is a child window without the synchronising style, so the same question gets 0.
    EXPECT_FALSE(m_host.SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE, 0)) << "not a floating host";
}

// WM_PRINT with the frame draws the scroll bars kept in the non-client area.
TEST_F(VisualHostWindowTest, PrintWithTheFrameDrawsTheScrollBars)
{
    m_c->EnableScrollBars(TRUE);
    m_c->Add(new CTestVisual(CVizoRect(20, 100, 80, 600), RGB(30, 30, 220)));
    // SWP_FRAMECHANGED makes the window work out its client area again. Until then the margin for
    // the scroll bar isn't taken from it.
    m_host.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect rw, rc;
    m_host.GetWindowRect(&rw);
    m_host.GetClientRect(&rc);
    ASSERT_LT(rc.Width(), rw.Width()) << "the vertical bar takes a frame";
    void* pBits = nullptr;
    // As large as the whole window and not just the client area, because the frame is printed too.
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(rw.Size(), &pBits);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmp);
    // White first, so that any pixel of another colour right of the client area must come from the
    // printing.
    dc.FillSolidRect(0, 0, rw.Width(), rw.Height(), RGB(255, 255, 255));
    m_host.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_NONCLIENT | PRF_CLIENT);
    ::SelectObject(dc.GetSafeHdc(), old);
    CBackBuffer img;
    ASSERT_TRUE(PlatformReadBitmapPixels(hbmp, img));
    ::DeleteObject(hbmp);
    int bar = 0, red = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const DWORD p = img.Row(y)[x] & 0xFFFFFF;
            // The client area starts one pixel in from the left edge, so columns from its width
            // plus 1 onwards belong to the frame at its right.
            if (x >= rc.Width() + 1 && p != 0xFFFFFF)
                ++bar;
            red += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 ? 1 : 0;
        }
    // More pixels than one column has, so a mere border line wouldn't be enough to pass.
    EXPECT_GT(bar, rw.Height()) << "the bar right of the client area";
    EXPECT_EQ(red, 60 * 40) << "and the client area";
}
