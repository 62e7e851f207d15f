// The desktop alert as a window on the headless back end: creation and
// placement, the caption buttons, closing and its message to the owner,
// the auto-close rule (hover, pin, drag), dragging, and reference renders
// of its looks in the default, XP and Office 2016 themes.
// LUMBR_REBASELINE=1 (rebaseline-alerts.sh) rewrites the references.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"
#include "VizoPopupDlg.h"
#include "VizoPopupWindow.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include <filesystem>
#include <string>

namespace popup_window_test {

// An alert on a clock of the test's.
class CTestAlert : public CVizoPopupWindow {
public:
    // Stands still until a test moves it, so the number of animation steps depends on the test and
    // not on the speed of the machine.
    ULONGLONG tNow = 100000;
    using CVizoPopupWindow::m_sizeFinal;

protected:
    ULONGLONG GetAnimationClock() const override { return tNow; }
};

// Keeps the parameters of every close message in the order they arrive, then lets the base class
// handle the message as usual.
class COwner : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> closes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Should the message id be 0, each WM_NULL would otherwise be counted as a close.
        if (message == VIZOMSG_DOVO_ON_CLOSEPOPUPWINDOW && message != 0)
            closes.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

CVizoPopupWndParams Message(LPCTSTR lpszText)
{
    CVizoPopupWndParams params;
    params.m_strText = lpszText;
    return params;
}

// Asks the system instead of assuming a screen size. The rectangle starts zeroed, so a failed call
// gives an empty one.
CRect WorkArea()
{
    RECT r{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return CRect(r);
}

// Saves the menu animation flags, which live in global data shared by all tests. Restoring them in
// TearDown rather than in the test body also covers a test that an assertion ends early.
class PopupWindowTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        CVizoGlobalData& gd = VIZOGetGlobalData();
        m_bSavedMenuAnimation = gd.m_bMenuAnimation;
        m_bSavedMenuFade = gd.m_bMenuFadeEffect;
    }
    void TearDown() override
    {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        gd.m_bMenuAnimation = m_bSavedMenuAnimation;
        gd.m_bMenuFadeEffect = m_bSavedMenuFade;
        ButtonTest::TearDown();
    }
    // Sends the timer message straight to the window, so it has been handled when the call returns
    // and no real time has to pass.
    static void Tick(CWnd& wnd, UINT_PTR id) { wnd.SendMessage(WM_TIMER, id); }

    BOOL m_bSavedMenuAnimation = FALSE;
    BOOL m_bSavedMenuFade = FALSE;
};

TEST_F(PopupWindowTest, CornerPlacementButtonsAndCloseMessage)
{
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CTestAlert alert;
    alert.m_bHasPinButton = TRUE;
    alert.m_nAutoCloseTime = 0; // no auto-close: no pin
    // (-1, -1) asks for the bottom-right corner of the work area, hence the comparison of the
    // corners below.
    ASSERT_TRUE(alert.CreateFromParams(&owner, Message(L"3 new addresses were sorted."), nullptr, -1, -1));
    Pump();
    CRect rect;
    alert.GetWindowRect(rect);
    EXPECT_EQ(rect.BottomRight(), WorkArea().BottomRight());
    EXPECT_TRUE(alert.IsWindowVisible());
    // No animation type was set, so the alert is complete as soon as it is created, its dialog
    // included.
    EXPECT_TRUE(alert.GetAnimation().IsFinished());
    EXPECT_NE(alert.GetCloseButton(), nullptr);
    EXPECT_EQ(alert.GetPinButton(), nullptr);
    EXPECT_EQ(alert.GetOptionsButton(), nullptr);
    ASSERT_NE(alert.GetDialog(), nullptr);
    EXPECT_TRUE(alert.GetDialog()->IsWindowVisible());

    // The Close button closes; the owner hears of it with (0, alert).
    alert.GetCloseButton()->SendMessage(BM_CLICK);
    Pump();
    // Only the window is gone. The C++ object lives on the stack until the test ends, so its
    // address can still be compared with the one in the message.
    EXPECT_EQ(alert.GetSafeHwnd(), nullptr);
    ASSERT_EQ(owner.closes.size(), 1u);
    EXPECT_EQ(owner.closes[0].first, 0u);
    EXPECT_EQ(owner.closes[0].second, reinterpret_cast<LPARAM>(&alert));
    owner.DestroyWindow();
}

TEST_F(PopupWindowTest, SystemAnimationWithMenuAnimationOffShowsAndClosesAtOnce)
{
    VIZOGetGlobalData().m_bMenuAnimation = FALSE;
    CTestAlert alert;
    // 999 takes the type from the system settings. With menu animation off it resolves to no
    // animation, so both opening and closing happen in one go.
    alert.m_nAnimationType = 999;
    ASSERT_TRUE(alert.CreateFromParams(nullptr, Message(L"Done"), nullptr, -1, -1));
    EXPECT_TRUE(alert.GetAnimation().IsFinished());
    EXPECT_TRUE(alert.GetDialog()->IsWindowVisible());
    alert.SendMessage(WM_TIMER, CVizoPopupWindow::kAutoCloseTimer);
    Pump();
    EXPECT_EQ(alert.GetSafeHwnd(), nullptr);
}

TEST_F(PopupWindowTest, HoveredPinnedOrDraggedAlertDoesNotCloseByItself)
{
    CTestAlert alert;
    alert.m_bHasPinButton = TRUE;
    ASSERT_TRUE(alert.CreateFromParams(nullptr, Message(L"Hover, pin or drag me"), nullptr, -1, -1));
    // The auto-close time keeps its default here. At 0 the alert would have no pin button to
    // click.
    ASSERT_NE(alert.GetPinButton(), nullptr);
    CRect rect;
    alert.GetWindowRect(rect);

    // Hovered.
    PlatformTestMouseMove(rect.left + 5, rect.bottom - 5);
    // The alert notices the cursor on its hover timer, so this tick must come between moving the
    // mouse and checking the state.
    Tick(alert, CVizoPopupWindow::kHoverTimer);
    EXPECT_TRUE(alert.IsHovered());
    Tick(alert, CVizoPopupWindow::kAutoCloseTimer);
    ASSERT_NE(alert.GetSafeHwnd(), nullptr);
    // The alert sits in the bottom-right corner, so a point near the top left of the screen is
    // outside it.
    PlatformTestMouseMove(10, 10);
    Tick(alert, CVizoPopupWindow::kHoverTimer);
    EXPECT_FALSE(alert.IsHovered());

    // Pinned, then unpinned: the next tick closes it.
    alert.GetPinButton()->SendMessage(BM_CLICK);
    Pump();
    EXPECT_TRUE(alert.IsPinned());
    Tick(alert, CVizoPopupWindow::kAutoCloseTimer);
    ASSERT_NE(alert.GetSafeHwnd(), nullptr);
    alert.GetPinButton()->SendMessage(BM_CLICK);
    Pump();
    EXPECT_FALSE(alert.IsPinned());

    // Dragged.
    alert.StartWindowMove();
    EXPECT_TRUE(alert.IsMoving());
    Tick(alert, CVizoPopupWindow::kAutoCloseTimer);
    ASSERT_NE(alert.GetSafeHwnd(), nullptr);
    alert.SendMessage(WM_LBUTTONUP);
    EXPECT_FALSE(alert.IsMoving());

    // The same tick that was ignored three times now closes the alert, which shows that hover, pin
    // and drag were what held it back.
    Tick(alert, CVizoPopupWindow::kAutoCloseTimer);
    Pump();
    EXPECT_EQ(alert.GetSafeHwnd(), nullptr);
}

TEST_F(PopupWindowTest, DraggingStaysInTheWorkAreaAndNotMovableRefuses)
{
    CTestAlert alert;
    alert.m_nAutoCloseTime = 0;
    ASSERT_TRUE(alert.CreateFromParams(nullptr, Message(L"Drag"), nullptr, 400, 300));
    CRect rect;
    alert.GetWindowRect(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(400, 300));
    // Cursor and click agree on the grip, 3 pixels in from the top-left corner, so the drag starts
    // without a jump.
    PlatformTestMouseMove(rect.left + 3, rect.top + 3);
    alert.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_TRUE(alert.IsMoving());
    // Unchecked, the move would take the alert to about (-600, -700); it has to stop at the corner
    // of the work area.
    PlatformTestMouseMove(rect.left - 1000, rect.top - 1000);
    // The message carries (0, 0), which would mean a shift of only 3 pixels, so the drag has to
    // follow the real cursor position.
    alert.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
    alert.GetWindowRect(rect);
    EXPECT_EQ(rect.TopLeft(), WorkArea().TopLeft());
    alert.SendMessage(WM_LBUTTONUP);
    // The position kept after the drag is the limited one, not where the cursor would have put it.
    EXPECT_EQ(alert.GetLastPos(), rect.TopLeft());
    alert.DestroyWindow();

    CTestAlert fixed;
    fixed.m_bMovable = FALSE;
    ASSERT_TRUE(fixed.CreateFromParams(nullptr, Message(L"Fixed"), nullptr, 400, 300));
    fixed.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(fixed.IsMoving());
    fixed.DestroyWindow();
}

TEST_F(PopupWindowTest, FadeRunsOnTheAlertsClockAndHoverRestoresAClosingAlert)
{
    CTestAlert alert;
    alert.m_nAnimationType = CVizoPopupAnimation::Fade;
    ASSERT_TRUE(alert.CreateFromParams(nullptr, Message(L"Fading"), nullptr, -1, -1));
    EXPECT_FALSE(alert.GetAnimation().IsFinished());
    // While the alert fades in, its dialog stays hidden; it appears once the animation has
    // finished.
    EXPECT_FALSE(alert.GetDialog()->IsWindowVisible());
    // The limit of 30 ticks, 900 ms on the test's clock, makes a fade that never ends fail the
    // test instead of hanging it.
    for (int i = 0; i < 30 && !alert.GetAnimation().IsFinished(); ++i) {
        alert.tNow += 30;
        Tick(alert, CVizoPopupWindow::kAnimationTimer);
        alert.UpdateWindow();
    }
    EXPECT_TRUE(alert.GetAnimation().IsFinished());
    EXPECT_TRUE(alert.GetDialog()->IsWindowVisible());

    // Closing; the cursor comes over it: shown whole again.
    Tick(alert, CVizoPopupWindow::kAutoCloseTimer);
    EXPECT_TRUE(alert.GetAnimation().IsClosing());
    CRect rect;
    alert.GetWindowRect(rect);
    PlatformTestMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
    // The hover tick goes first, because the next animation step decides by the hover state
    // whether to go on closing or to finish as opened.
    Tick(alert, CVizoPopupWindow::kHoverTimer);
    alert.tNow += 30;
    Tick(alert, CVizoPopupWindow::kAnimationTimer);
    ASSERT_NE(alert.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(alert.GetAnimation().IsFinished());
    EXPECT_FALSE(alert.GetAnimation().IsClosing());
    alert.DestroyWindow();
}

// Closing fades over what lay under the alert when it opened (its own
// surface hides that by now): a frame half way shows both.
TEST_F(PopupWindowTest, ClosingFadeBlendsOverWhatWasUnder)
{
    // Spans (300, 200) to (700, 500), so the alert placed at (350, 250) has plain red under its
    // top-left corner, where the pixel is read.
    CWnd under;
    ASSERT_TRUE(under.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::CreateSolidBrush(RGB(255, 0, 0))), L"under",
                               WS_POPUP | WS_VISIBLE, 300, 200, 400, 300, nullptr, nullptr));
    // Painted before the alert opens, since the fade blends with what was on the screen at that
    // moment.
    under.UpdateWindow();
    CTestAlert alert;
    alert.m_nAnimationType = CVizoPopupAnimation::Fade;
    ASSERT_TRUE(alert.CreateFromParams(nullptr, Message(L"Fading"), nullptr, 350, 250));
    for (int i = 0; i < 30 && !alert.GetAnimation().IsFinished(); ++i) {
        alert.tNow += 30;
        Tick(alert, CVizoPopupWindow::kAnimationTimer);
        alert.UpdateWindow();
    }
    // The pixel read next serves as the full-strength colour, so the opening fade must be over.
    ASSERT_TRUE(alert.GetAnimation().IsFinished());
    // A point of the caption, away from its buttons and the text.
    const CPoint pt(4, 4);
    CClientDC dc(&alert);
    const COLORREF shown = dc.GetPixel(pt);
    Tick(alert, CVizoPopupWindow::kAutoCloseTimer);
    ASSERT_TRUE(alert.GetAnimation().IsClosing());
    for (int i = 0; i < 4; ++i) { // 100 -> 80 per cent
        alert.tNow += 30;
        Tick(alert, CVizoPopupWindow::kAnimationTimer);
    }
    alert.UpdateWindow();
    const COLORREF mid = dc.GetPixel(pt);
    EXPECT_NE(mid, shown) << "the alert's own image blended with itself would not change";
    // Four ticks of 5 per cent leave 80 parts of the alert and 20 of the red below: a shown red of
    // 200 gives 160 + 51 = 211. The window below has no green, so that channel just drops to 80
    // per cent, 200 to 160. The tolerance of 2 covers rounding.
    EXPECT_NEAR(GetRValue(mid), (GetRValue(shown) * 80 + 255 * 20) / 100, 2);
    EXPECT_NEAR(GetGValue(mid), GetGValue(shown) * 80 / 100, 2);
    alert.DestroyWindow();
    under.DestroyWindow();
}

TEST_F(PopupWindowTest, UpdateMessageTextRefitsTheWindow)
{
    CTestAlert alert;
    alert.m_nAutoCloseTime = 0;
    ASSERT_TRUE(alert.CreateFromParams(nullptr, Message(L"Short"), nullptr, 300, 300));
    CRect before;
    alert.GetWindowRect(before);
    ASSERT_TRUE(alert.UpdateMessageText(L"A much longer message that needs a wider or taller alert than before"));
    CRect after;
    alert.GetWindowRect(after);
    // Compares areas because the layout may make room for the longer text in width or in height.
    EXPECT_GT(after.Width() * after.Height(), before.Width() * before.Height());
    alert.DestroyWindow();

    // A dialog of the caller's has no text to replace.
    CTestAlert other;
    // Created from a dialog template instead of message parameters, so the alert has no message
    // text of its own.
    ASSERT_TRUE(other.Create(nullptr, CVizoPopupDlg::kDefaultTemplate, nullptr, 300, 300));
    EXPECT_FALSE(other.UpdateMessageText(L"x"));
    other.DestroyWindow();
}

TEST_F(PopupWindowTest, ShadowFollowsTheAlertAndGoesWithIt)
{
    if (!VIZOGetGlobalData().m_bIsOSAlphaBlendingSupport)
        GTEST_SKIP() << "no layered windows";
    CTestAlert alert;
    alert.m_bShadow = TRUE;
    alert.m_nAutoCloseTime = 0;
    ASSERT_TRUE(alert.CreateFromParams(nullptr, Message(L"Shadowed"), nullptr, 400, 300));
    CRect rect;
    alert.GetWindowRect(rect);
    // The shadow is the other top-level window, depth 5 behind the alert.
    HWND hShadow = nullptr;
    // Walks the top-level windows in z-order and keeps the last visible one that is neither the
    // alert nor the fixture's host. This finds the shadow only while the test has no other visible
    // top-level window.
    for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (h != alert.GetSafeHwnd() && h != m_parent.GetSafeHwnd() && ::IsWindowVisible(h))
            hShadow = h;
    ASSERT_NE(hShadow, nullptr);
    CRect rectShadow;
    ::GetWindowRect(hShadow, rectShadow);
    EXPECT_EQ(rectShadow.TopLeft(), rect.TopLeft() + CSize(5, 5));
    // The shadow must follow a move made from outside too, not just a drag.
    alert.SetWindowPos(nullptr, 500, 350, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::GetWindowRect(hShadow, rectShadow);
    EXPECT_EQ(rectShadow.TopLeft(), CPoint(505, 355));
    alert.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hShadow));
}

TEST_F(PopupWindowTest, CustomColoursNeedBackgroundAndText)
{
    CTestAlert alert;
    CVizoPopupWindow::Colors colors;
    colors.clrBackground = RGB(30, 30, 40);
    colors.clrText = RGB(250, 250, 250);
    alert.SetColors(colors);
    EXPECT_TRUE(alert.HasCustomColors());
    // Dark background: the pressed colour is lighter.
    EXPECT_GT(GetRValue(alert.GetColors().clrPressedButton), 30);
    // -1 stands for a colour that is not set. Without a background the whole set is dropped, so
    // even the text colour that was given reads back as -1.
    colors.clrBackground = static_cast<COLORREF>(-1);
    alert.SetColors(colors);
    EXPECT_FALSE(alert.HasCustomColors());
    EXPECT_EQ(alert.GetColors().clrText, static_cast<COLORREF>(-1));
}

// ---- reference renders ----

struct Theme {
    // Serves both as the test's suffix and as part of the reference file name, so a new theme
    // needs a name that no other uses.
    const char* name;
    CRuntimeClass* pClass;
};

class PopupWindowLooksTest : public PopupWindowTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(PopupWindowLooksTest, AlertsMatchTheirReference)
{
    // The style is chosen before the class becomes active, so the theme is already blue when the
    // alerts are drawn.
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    // The fixture's host would otherwise show up in the captured screen.
    m_parent.ShowWindow(SW_HIDE);
    constexpr int kCx = 960, kCy = 340;
    CWnd canvas;
    // A system colour index plus one is how Windows takes a system colour as a class brush. The
    // canvas fills the whole captured area, so the pixels between the alerts do not depend on the
    // desktop.
    ASSERT_TRUE(canvas.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)),
                                L"canvas", WS_POPUP | WS_VISIBLE, 0, 0, kCx, kCy, nullptr, nullptr));

    CTestAlert plain, top, bottom, rounded, custom;
    // Without auto-close no alert can vanish before the capture, and as topmost windows they stay
    // above the canvas.
    for (CTestAlert* p : {&plain, &top, &bottom, &rounded, &custom}) {
        p->m_nAutoCloseTime = 0;
        p->m_bTopMost = TRUE;
    }
    ASSERT_TRUE(plain.CreateFromParams(nullptr, Message(L"12 addresses imported"), nullptr, 10, 10));
    // The callout is set before creation, as both size and position depend on the arrow.
    top.SetCallout(CVizoPopupWindowLayout::TopCenter, 12, 0);
    ASSERT_TRUE(top.CreateFromParams(nullptr, Message(L"Arrow on top"), nullptr, 400, 12));
    bottom.SetCallout(CVizoPopupWindowLayout::BottomRight, 12, 0);
    bottom.m_bSmallCaption = FALSE;
    bottom.SetWindowText(L"Sorting");
    // With a callout the point is the arrow's tip. For the bottom-right arrow the tip lies 12 in
    // from the right edge, so the alert ends at x = 932 and y = 320, inside the canvas.
    ASSERT_TRUE(bottom.CreateFromParams(nullptr, Message(L"Arrow at the bottom right"), nullptr, 920, 320));
    bottom.SetWindowText(L"Sorting");
    rounded.m_nCornerRadius = 8;
    rounded.m_bHasPinButton = TRUE;
    // Replaces the 0 from the loop, because the pin button needs an auto-close time. A minute is
    // long enough not to run out during the test.
    rounded.m_nAutoCloseTime = 60000;
    ASSERT_TRUE(rounded.CreateFromParams(nullptr, Message(L"Rounded corners"), nullptr, 10, 180));
    CVizoPopupWindow::Colors colors;
    colors.clrBackground = RGB(32, 48, 64);
    colors.clrText = RGB(240, 240, 240);
    colors.clrBorder = RGB(255, 160, 0);
    custom.SetColors(colors);
    ASSERT_TRUE(custom.CreateFromParams(nullptr, Message(L"Custom colours"), nullptr, 300, 180));
    for (CTestAlert* p : {&plain, &top, &bottom, &rounded, &custom})
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    // Starts as opaque black, and the loops stop at the edge of the capture, so a smaller screen
    // leaves black pixels instead of being read past its end.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kCx) * kCy, 0xFF000000u);
    for (int y = 0; y < kCy && y < shot.Height(); ++y)
        for (int x = 0; x < kCx && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * kCx + x] = shot.Row(y)[x] | 0xFF000000u;
    // The pixels have been copied by now, so the windows can go before the comparison, whatever
    // its result.
    for (CTestAlert* p : {&plain, &top, &bottom, &rounded, &custom})
        p->DestroyWindow();
    canvas.DestroyWindow();

    const std::string name = std::string("alerts_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, kCx, kCy, pixels, 12,
                      " (rebaseline-alerts.sh rewrites the references on purpose)");
}

// The null class stands for the default look. The lambda names each instance after its theme, so a
// failure says which look differs.
INSTANTIATE_TEST_SUITE_P(Themes, PopupWindowLooksTest,
                         ::testing::Values(Theme{"default", nullptr}, Theme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           Theme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace popup_window_test
