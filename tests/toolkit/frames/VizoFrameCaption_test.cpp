// The frame's own caption: caption buttons made from the style and laid out
// right to left, the hit test, hover, press and release by injected mouse
// input, the window region, the system menu of a right click in the
// caption, the maximized size beside an auto-hiding taskbar, the caption
// bar, and reference renders (LUMBR_REBASELINE=1, rebaseline-gallery.sh).
#include "FrameTestFixture.h"
#include "../../support/PngFiles.h"

#include "VizoFrameCaptionButton.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoVisualManagerXP.h"

#include "ShellApi.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These codes serve twice: GetCaptionButton finds a button by its code, and the frame answers
// WM_NCHITTEST with the same code over that button.
constexpr UINT kClose = CVizoFrameCaptionButton::HitClose;
constexpr UINT kMaximize = CVizoFrameCaptionButton::HitMaximize;
constexpr UINT kMinimize = CVizoFrameCaptionButton::HitMinimize;
// Four flat, clearly different colours, so that reading a single screen pixel tells the caption
// and each button state apart.
constexpr COLORREF kCaptionColour = RGB(0, 0, 200);
constexpr COLORREF kButtonColour = RGB(200, 0, 0);
constexpr COLORREF kHotColour = RGB(255, 255, 0);
constexpr COLORREF kPressedColour = RGB(0, 200, 0);

// A look that draws frames itself: a blue caption, red buttons, a hot one
// yellow and a pressed one green; a restored frame gets a region that cuts
// its top-left corner pixel.
class CCaptionLook : public CVizoVisualManager {
    // The tests select the look by its run-time class through SetActiveClass, which is why it
    // needs dynamic creation although no test makes one directly.
    DECLARE_DYNCREATE(CCaptionLook)
public:
    BOOL IsThemedFrameNonClient() override { return TRUE; }
    // The size is the same whatever the argument. The layout test depends on it: it expects
    // buttons 20 wide and a top offset of half of what 16 leaves of the caption's height.
    CSize GetFrameCaptionButtonSize(BOOL) override { return CSize(20, 16); }
    BOOL OnSetWindowRegion(CWnd* pWnd, int cx, int cy) override
    {
        // Taking one pixel out makes the region non-rectangular, so GetWindowRgn reports
        // COMPLEXREGION where a plain rectangle would give SIMPLEREGION. The bounding box stays cx
        // by cy. SetWindowRgn hands hRgn over to the window, so only hCorner is deleted here.
        HRGN hRgn = ::CreateRectRgn(0, 0, cx, cy);
        HRGN hCorner = ::CreateRectRgn(0, 0, 1, 1);
        ::CombineRgn(hRgn, hRgn, hCorner, RGN_DIFF);
        ::DeleteObject(hCorner);
        ::SetWindowRgn(pWnd->GetSafeHwnd(), hRgn, FALSE);
        return TRUE;
    }
    BOOL OnDrawFrameNonClientArea(CWnd* pWnd, CObList& lstSysButtons, CRect) override
    {
        // A window DC has its origin at the window's top-left corner, frame included. The window
        // rectangle is therefore shifted to 0,0, and the buttons' rectangles, which are relative
        // to the same corner, can be filled as they are.
        CWindowDC dc(pWnd);
        CRect rect;
        pWnd->GetWindowRect(&rect);
        rect.OffsetRect(-rect.left, -rect.top);
        const CSize border = CVizoGlobalUtils::GetSystemBorders(pWnd);
        dc.FillSolidRect(CRect(0, 0, rect.right, border.cy + ::GetSystemMetrics(SM_CYCAPTION)), kCaptionColour);
        // GetNext moves pos on while it returns the current button, so the loop has no step of its
        // own. Pressed is asked before highlighted: a button that is both is drawn green, as the
        // press test expects.
        for (POSITION pos = lstSysButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoFrameCaptionButton*>(lstSysButtons.GetNext(pos));
            dc.FillSolidRect(pButton->GetRect(), pButton->IsPressed()       ? kPressedColour
                                                 : pButton->IsHighlighted() ? kHotColour
                                                                            : kButtonColour);
        }
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CCaptionLook, CVizoVisualManager)

std::vector<std::string>& CaptionEvents()
{
    // One list shared by the frame and its children, so a test can check the order of events
    // across windows. It outlives a single test, so SetUp empties it.
    static std::vector<std::string> events;
    return events;
}

// A toolkit child that logs the pre-close notice.
class CPreCloseChild : public CWnd {
public:
    BOOL Make(CWnd* pParent, const wchar_t* name)
    {
        // The name is stored before the window is made, so that whatever the window procedure logs
        // already carries it.
        m_name = name;
        return CreateEx(0, AfxRegisterWndClass(0), name, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, pParent->GetSafeHwnd(),
                        nullptr);
    }
    std::wstring m_name;

protected:
    // The notice is logged first and then passed on to the base class. The name is narrowed
    // character by character, which suits plain ASCII names such as "child".
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_PRECLOSEFRAME)
            CaptionEvents().push_back("preclose " + std::string(m_name.begin(), m_name.end()));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A frame that logs system commands and keeps SC_CLOSE to itself (the test
// closes it); a forced hit code stands in for the caption's own answer.
class CCaptionFrame : public CTestFrame {
public:
    // A negative value means nothing is forced and the frame answers for itself. Zero and above
    // replaces the answer to every WM_NCHITTEST, wherever the point lies.
    LRESULT m_nForcedHit = -1;
    // WM_INITMENUPOPUP comes just before a popup menu is shown, so a count above zero tells the
    // test that a menu opened.
    int m_nInitPopups = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The system uses the low four bits of the command for itself, so they are masked off
        // before logging and comparing: 0xF012 would be logged as 0xF010, or 61456. SC_CLOSE stops
        // here, which keeps the frame and its buttons alive for the checks that follow the click.
        if (message == WM_SYSCOMMAND) {
            CaptionEvents().push_back("syscommand " + std::to_string(wParam & 0xFFF0));
            if ((wParam & 0xFFF0) == SC_CLOSE)
                return 0;
        }
        if (message == WM_NCHITTEST && m_nForcedHit >= 0)
            return m_nForcedHit;
        if (message == WM_INITMENUPOPUP)
            ++m_nInitPopups;
        return CTestFrame::WindowProc(message, wParam, lParam);
    }
};

class FrameCaptionTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The look is then chosen before any frame exists, so
        // each frame is created under it and gets its own caption buttons.
        FrameTest::SetUp();
        CaptionEvents().clear();
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CCaptionLook));
    }
    void TearDown() override
    {
        // The auto-hiding taskbar test ends with the taskbar on the left and hiding. That setting
        // belongs to the platform and not to the fixture, so it is put back here for the tests
        // that follow.
        PlatformTestSetTaskbar(ABE_BOTTOM, FALSE);
        FrameTest::TearDown();
    }
    // Creates a visible frame, 600 by 400 at 100,100 unless told otherwise, and makes it both the
    // fixture's frame and the application's main window. It returns null when creation fails, so
    // callers assert on the result. A test that loops calls DestroyFrame before making the next
    // one.
    CCaptionFrame* MakeCaptionFrame(DWORD dwStyle = WS_OVERLAPPEDWINDOW, const CRect& rect = CRect(100, 100, 700, 500))
    {
        auto* pFrame = new CCaptionFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Caption frame", dwStyle | WS_VISIBLE, rect))
            return nullptr;
        m_frame = pFrame;
        m_app.m_pMainWnd = pFrame;
        // Handles what creation left in the queue, so the caller sees a settled frame.
        Pump();
        return pFrame;
    }
    CVizoFrameImpl& Impl() { return m_frame->GetFrameImpl(); }
    // A button's centre on the screen.
    CPoint ButtonCentre(UINT nHit)
    {
        CVizoFrameCaptionButton* pButton = Impl().GetCaptionButton(nHit);
        // A function that returns a value cannot use ASSERT, so a missing button is recorded as a
        // failure and the null pointer is then handled by returning 0,0.
        EXPECT_NE(pButton, nullptr);
        if (pButton == nullptr)
            return CPoint(0, 0);
        // Button rectangles are relative to the window's corner while mouse input is in screen
        // coordinates, so the window's position is added. A centre at 580,12 in a window at
        // 100,100 becomes 680,112.
        CRect rectWindow;
        m_frame->GetWindowRect(&rectWindow);
        return pButton->GetRect().CenterPoint() + rectWindow.TopLeft();
    }
    static void MoveTo(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    // The queue is emptied after each half of a click, so the tests can look at the pressed state
    // before the release. This suits the frame's own buttons; the platform's button needs both
    // halves queued together, as the last test does.
    static void Button(CPoint pt, bool bDown)
    {
        PlatformTestMouseButton(BackendButton::Left, bDown, pt.x, pt.y);
        Pump();
    }
};

TEST_F(FrameCaptionTest, ButtonsFollowTheStyleCloseRightmostAndAnswerTheHitTest)
{
    struct CASE {
        const char* name;
        DWORD dwStyle;
        std::vector<UINT> buttons; // right to left
    } cases[] = {
        {"all three", WS_OVERLAPPEDWINDOW, {kClose, kMaximize, kMinimize}},
        {"no maximize box", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, {kClose, kMinimize}},
        {"no boxes", WS_OVERLAPPEDWINDOW & ~(WS_MAXIMIZEBOX | WS_MINIMIZEBOX), {kClose}},
        {"no system menu", WS_OVERLAPPEDWINDOW & ~WS_SYSMENU, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(MakeCaptionFrame(c.dwStyle), nullptr);
        CRect rectCaption;
        Impl().GetCaptionRect(rectCaption);
        ASSERT_FALSE(rectCaption.IsRectEmpty());
        const auto& buttons = Impl().GetCaptionButtons();
        // This must stop the test on a mismatch, because the loop below indexes both lists with
        // the same counter.
        ASSERT_EQ(buttons.size(), c.buttons.size());
        // Holds the edge where the next button must end. It starts at the caption's right edge and
        // moves to each button's left edge, so gaps and overlaps both fail. With the caption
        // ending at 592, close spans 572 to 592, maximize 552 to 572 and minimize 532 to 552.
        int right = rectCaption.right;
        CRect rectWindow;
        m_frame->GetWindowRect(&rectWindow);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->GetHit(), c.buttons[i]);
            const CRect r = buttons[i]->GetRect();
            EXPECT_EQ(r.right, right);
            EXPECT_EQ(r.Size(), CSize(20, 16));
            // Centred in the caption's height.
            EXPECT_EQ(r.top - rectCaption.top, (rectCaption.Height() - 16) / 2);
            right = r.left;
            const CPoint pt = r.CenterPoint() + rectWindow.TopLeft();
            // WM_NCHITTEST carries screen coordinates, hence the window's corner added to the
            // centre above.
            EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), static_cast<LRESULT>(c.buttons[i]));
        }
        // The caption's left end is the system menu (with one), the rest
        // the caption; the client area is the platform's.
        const CPoint ptIcon(rectWindow.left + rectCaption.left + 3, rectWindow.top + rectCaption.CenterPoint().y);
        // Left of the caption's centre, clear of the icon at one end and of the three buttons at
        // the other, which together take up only 60 pixels.
        const CPoint ptMiddle(rectWindow.left + rectCaption.CenterPoint().x - 40, ptIcon.y);
        EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptIcon.x, ptIcon.y)),
                  (c.dwStyle & WS_SYSMENU) ? HTSYSMENU : HTCAPTION);
        EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMiddle.x, ptMiddle.y)), HTCAPTION);
        const CPoint ptClient = rectWindow.CenterPoint();
        EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClient.x, ptClient.y)), HTCLIENT);
        // Each case needs a frame created with its own style, so this one goes before the next is
        // made.
        DestroyFrame();
    }
}

TEST_F(FrameCaptionTest, HoverPressAndReleaseByTheMouse)
{
    ASSERT_NE(MakeCaptionFrame(), nullptr);
    // One window inside the other, so the close notice has to reach deeper than the frame's direct
    // children.
    CPreCloseChild child, grandChild;
    ASSERT_TRUE(child.Make(m_frame, L"child"));
    ASSERT_TRUE(grandChild.Make(&child, L"grandchild"));
    const CPoint ptClose = ButtonCentre(kClose);
    const CPoint ptMax = ButtonCentre(kMaximize);
    // These pointers hold only while the buttons are not made again. A style change rebuilds them,
    // as another test shows, so this test leaves the style alone.
    CVizoFrameCaptionButton* pClose = Impl().GetCaptionButton(kClose);
    CVizoFrameCaptionButton* pMax = Impl().GetCaptionButton(kMaximize);

    // Hover: the button under the pointer lights and the frame holds the mouse.
    MoveTo(ptClose);
    EXPECT_TRUE(pClose->IsHighlighted());
    // Capture keeps mouse messages coming to the frame even when the pointer is elsewhere. It is
    // expected while a button is lit or pressed, and must be given up afterwards.
    EXPECT_EQ(::GetCapture(), m_frame->GetSafeHwnd());
    EXPECT_EQ(ScreenPixel(ptClose), kHotColour);
    MoveTo(ptMax);
    EXPECT_FALSE(pClose->IsHighlighted());
    EXPECT_TRUE(pMax->IsHighlighted());
    EXPECT_EQ(ScreenPixel(ptClose), kButtonColour);
    // Leaving the buttons lets the mouse go.
    MoveTo(CPoint(ptMax.x - 200, ptMax.y));
    EXPECT_FALSE(pMax->IsHighlighted());
    EXPECT_EQ(::GetCapture(), nullptr);

    // Pressed on close, released elsewhere: nothing.
    MoveTo(ptClose);
    Button(ptClose, true);
    EXPECT_TRUE(pClose->IsPressed());
    EXPECT_EQ(ScreenPixel(ptClose), kPressedColour);
    MoveTo(CPoint(ptClose.x - 200, ptClose.y));
    EXPECT_EQ(::GetCapture(), m_frame->GetSafeHwnd()) << "a pressed button keeps the mouse";
    Button(CPoint(ptClose.x - 200, ptClose.y), false);
    EXPECT_FALSE(pClose->IsPressed());
    EXPECT_EQ(::GetCapture(), nullptr);
    // An abandoned press must leave no trace: neither the pre-close notice nor a system command
    // may have been logged.
    EXPECT_TRUE(CaptionEvents().empty());
    EXPECT_EQ(ScreenPixel(ptClose), kButtonColour);

    // Released over it: every toolkit descendant hears first, then the close.
    // (A pause first: a second press this soon would be a double click.)
    PlatformAdvanceClock(2000);
    // The abandoned press left the pointer 200 pixels to the left, so it is brought back before
    // the second click.
    MoveTo(ptClose);
    Button(ptClose, true);
    Button(ptClose, false);
    // The order matters: parent before child, and the command last, so that each descendant hears
    // the notice while the frame is still open. SC_CLOSE is 0xF060, logged as 61536.
    const std::vector<std::string> expected = {"preclose child", "preclose grandchild",
                                               "syscommand " + std::to_string(SC_CLOSE)};
    EXPECT_EQ(CaptionEvents(), expected);
    // The button can still be asked because CCaptionFrame swallowed SC_CLOSE; had the frame
    // closed, pClose would point to a deleted object.
    EXPECT_FALSE(pClose->IsPressed());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(FrameCaptionTest, MaximizeButtonAndWindowRegion)
{
    ASSERT_NE(MakeCaptionFrame(), nullptr);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made here,
    // reused for each query and deleted at the end.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(m_frame->GetSafeHwnd(), hRgn), COMPLEXREGION) << "a restored frame has the look's region";
    const CPoint ptMax = ButtonCentre(kMaximize);
    MoveTo(ptMax);
    Button(ptMax, true);
    Button(ptMax, false);
    ASSERT_EQ(CaptionEvents(), std::vector<std::string>{"syscommand " + std::to_string(SC_MAXIMIZE)});
    EXPECT_TRUE(m_frame->IsZoomed());
    // RGN_ERROR is how GetWindowRgn answers for a window that has no region set, so here it is the
    // wanted result and not a failed call.
    EXPECT_EQ(::GetWindowRgn(m_frame->GetSafeHwnd(), hRgn), RGN_ERROR) << "a maximized frame has no region";
    // A change of look keeps it so, and the maximized buttons sit at the caption's top.
    m_frame->SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    EXPECT_EQ(::GetWindowRgn(m_frame->GetSafeHwnd(), hRgn), RGN_ERROR);
    CRect rectCaption;
    Impl().GetCaptionRect(rectCaption);
    // In a restored frame the buttons are centred in the caption's height; maximized, they must
    // start right at its top.
    EXPECT_EQ(Impl().GetCaptionButton(kMaximize)->GetRect().top, rectCaption.top);
    // The same button restores.
    CaptionEvents().clear();
    // Maximizing moved both the window and its buttons, so the earlier centre is out of date and
    // is worked out again. The button keeps the code kMaximize although it now sends SC_RESTORE.
    const CPoint ptRestore = ButtonCentre(kMaximize);
    MoveTo(ptRestore);
    Button(ptRestore, true);
    Button(ptRestore, false);
    EXPECT_EQ(CaptionEvents(), std::vector<std::string>{"syscommand " + std::to_string(SC_RESTORE)});
    EXPECT_FALSE(m_frame->IsZoomed());
    EXPECT_EQ(::GetWindowRgn(m_frame->GetSafeHwnd(), hRgn), COMPLEXREGION);
    ::DeleteObject(hRgn);
}

// The MDI frame and its documents draw their caption through the look too,
// with the same buttons, hit test and region as a single-document frame.
TEST_F(FrameCaptionTest, MDIFrameAndItsDocumentDrawTheLooksCaption)
{
    auto* pMain = new CVizoMDIFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pMain->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 850, 650)));
    m_app.m_pMainWnd = pMain;
    // Closes the frame however the test ends, also when an ASSERT returns early. It keeps the
    // window handle and not the object's pointer, because the frame deletes itself with its
    // window: once that is gone the lookup gives null and nothing is destroyed twice. The
    // application's pointer is cleared in either case.
    struct CLOSE {
        HWND hMain;
        CWinApp& app;
        ~CLOSE()
        {
            if (auto* p = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(hMain))) {
                p->m_bClosing = TRUE;
                p->DestroyWindow();
            }
            app.m_pMainWnd = nullptr;
        }
    } closeAtEnd{pMain->GetSafeHwnd(), m_app};
    Pump();
    auto* pDoc = new CVizoMDIChildWnd; // deletes itself with its window
    ASSERT_TRUE(pDoc->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310),
                             pMain));
    pMain->MDIActivate(pDoc);
    Pump();

    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    // Both windows go through the same checks as plain CFrameWnd pointers. Their frame helper is
    // fetched through the original typed pointers, and all positions are read again for each
    // window.
    for (CFrameWnd* pFrame : {static_cast<CFrameWnd*>(pMain), static_cast<CFrameWnd*>(pDoc)}) {
        SCOPED_TRACE(pFrame == pMain ? "frame" : "document");
        CVizoFrameImpl& impl = pFrame == pMain ? pMain->GetFrameImpl() : pDoc->GetFrameImpl();
        CRect rectWindow;
        pFrame->GetWindowRect(&rectWindow);
        CRect rectCaption;
        impl.GetCaptionRect(rectCaption);
        ASSERT_FALSE(rectCaption.IsRectEmpty());
        // A point two pixels below the caption's top and left of its centre, well away from the
        // buttons at the right end, even in the document, which is only 400 wide.
        EXPECT_EQ(ScreenPixel(rectWindow.TopLeft() + CPoint(rectCaption.CenterPoint().x - 60, rectCaption.top + 2)),
                  kCaptionColour);
        ASSERT_EQ(impl.GetCaptionButtons().size(), 3u);
        CVizoFrameCaptionButton* pClose = impl.GetCaptionButton(kClose);
        ASSERT_NE(pClose, nullptr);
        const CPoint ptClose = pClose->GetRect().CenterPoint() + rectWindow.TopLeft();
        EXPECT_EQ(ScreenPixel(ptClose), kButtonColour);
        EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClose.x, ptClose.y)), static_cast<LRESULT>(kClose));
        EXPECT_EQ(::GetWindowRgn(pFrame->GetSafeHwnd(), hRgn), COMPLEXREGION) << "the look's region";
        // Hovering lights the button.
        MoveTo(ptClose);
        EXPECT_TRUE(pClose->IsHighlighted());
        EXPECT_EQ(ScreenPixel(ptClose), kHotColour);
        MoveTo(rectWindow.CenterPoint());
        EXPECT_FALSE(pClose->IsHighlighted());
        // Deactivation repaints the look's caption, not the platform's.
        pFrame->SendMessage(WM_NCACTIVATE, FALSE);
        Pump();
        // The button's own red at this spot shows that the look painted last and that the hover
        // colour is gone.
        EXPECT_EQ(ScreenPixel(ptClose), kButtonColour);
        // A new size: the region and the buttons follow.
        pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width() - 40, rectWindow.Height() - 30,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        CRect rectBox;
        ASSERT_EQ(::GetWindowRgn(pFrame->GetSafeHwnd(), hRgn), COMPLEXREGION);
        ::GetRgnBox(hRgn, &rectBox);
        // The bounding box ignores the missing corner pixel, so it equals the new window size: 760
        // by 570 for the frame, 360 by 270 for the document.
        EXPECT_EQ(rectBox.Size(), CSize(rectWindow.Width() - 40, rectWindow.Height() - 30));
        CRect rectResized;
        pFrame->GetWindowRect(&rectResized);
        const CPoint ptMoved = impl.GetCaptionButton(kClose)->GetRect().CenterPoint() + rectResized.TopLeft();
        // The window's left edge stays put and the button hangs on the right edge, so losing 40
        // pixels of width moves it 40 to the left.
        EXPECT_EQ(ptMoved.x, ptClose.x - 40);
        EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMoved.x, ptMoved.y)), static_cast<LRESULT>(kClose));
    }
    ::DeleteObject(hRgn);
}

// A document that counts the look-change notices it is sent or posted.
class CCountingDoc : public CVizoMDIChildWnd {
public:
    // The test sets this back to zero right before the change it watches, so notices from the
    // document's creation are not counted.
    int m_nLookChanges = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER)
            ++m_nLookChanges;
        return CVizoMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

// What reaches the frame alone must still reach its documents: a frame
// change re-shapes a document, a composition change makes each re-read the
// look, a style change rebuilds a document's buttons, and a frame that moves tells a ribbon made late of a maximised
// document.
TEST_F(FrameCaptionTest, MDIDocumentsHearOfFrameAndCompositionChanges)
{
    // Locals are destroyed in reverse order. Declared before closeAtEnd, the ribbon object is
    // still alive when the guard destroys the main frame and the ribbon's window with it; declared
    // after it, the object would go first.
    auto pRibbon = std::make_unique<CVizoRibbonBar>(); // outlives its window
    auto* pMain = new CVizoMDIFrameWnd;                // deletes itself with its window
    ASSERT_TRUE(pMain->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 850, 650)));
    m_app.m_pMainWnd = pMain;
    struct CLOSE {
        HWND hMain;
        CWinApp& app;
        ~CLOSE()
        {
            if (auto* p = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(hMain))) {
                p->m_bClosing = TRUE;
                p->DestroyWindow();
            }
            app.m_pMainWnd = nullptr;
        }
    } closeAtEnd{pMain->GetSafeHwnd(), m_app};
    Pump();
    auto* pDoc = new CCountingDoc; // deletes itself with its window
    ASSERT_TRUE(pDoc->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310),
                             pMain));
    pMain->MDIActivate(pDoc);
    Pump();

    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(::GetWindowRgn(pDoc->GetSafeHwnd(), hRgn), COMPLEXREGION);
    ::SetWindowRgn(pDoc->GetSafeHwnd(), nullptr, FALSE);
    // Nothing moves, resizes or changes order; only SWP_FRAMECHANGED is left to act. The region
    // was removed just above, so finding one again proves that the frame change alone brought it
    // back.
    pDoc->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    EXPECT_EQ(::GetWindowRgn(pDoc->GetSafeHwnd(), hRgn), COMPLEXREGION) << "a frame change re-shapes the document";
    ::DeleteObject(hRgn);

    pDoc->m_nLookChanges = 0;
    // The message goes to the main frame only, so a count in the document means the frame passed
    // the news on. At least one is asked for, since the exact number does not matter here.
    pMain->SendMessage(WM_DWMCOMPOSITIONCHANGED);
    Pump();
    EXPECT_GE(pDoc->m_nLookChanges, 1);

    // A document losing its maximise box rebuilds its caption buttons, as a frame does.
    ASSERT_EQ(pDoc->GetFrameImpl().GetCaptionButtons().size(), 3u);
    // The first argument of ModifyStyle removes bits and the second adds them: the count goes from
    // three buttons to two here, and back to three below.
    pDoc->ModifyStyle(WS_MAXIMIZEBOX, 0);
    Pump();
    EXPECT_EQ(pDoc->GetFrameImpl().GetCaptionButtons().size(), 2u);
    pDoc->ModifyStyle(0, WS_MAXIMIZEBOX);
    Pump();
    EXPECT_EQ(pDoc->GetFrameImpl().GetCaptionButtons().size(), 3u);

    // The document is maximized before the ribbon exists, so the ribbon cannot have heard of it at
    // the time.
    pMain->MDIMaximize(pDoc);
    Pump();
    ASSERT_TRUE(pRibbon->Create(pMain));
    pMain->AddControlBar(pRibbon.get());
    ASSERT_EQ(pMain->GetRibbonBar(), pRibbon.get());
    // Resizing the frame from 800 by 600 to 820 by 640 gives it the occasion to tell the late
    // ribbon about the maximized document.
    pMain->SetWindowPos(nullptr, 0, 0, 820, 640, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_TRUE(pRibbon->IsMaximizeMode()) << "the ribbon shows the maximised document's buttons";
    pMain->MDIRestore(pDoc);
    Pump();
    EXPECT_FALSE(pRibbon->IsMaximizeMode());
}

TEST_F(FrameCaptionTest, TogglingTheMaximizeBoxRebuildsTheButtons)
{
    ASSERT_NE(MakeCaptionFrame(), nullptr);
    ASSERT_EQ(Impl().GetCaptionButtons().size(), 3u);
    m_frame->ModifyStyle(WS_MAXIMIZEBOX, 0);
    Pump(); // the posted visual-manager change makes them again
    ASSERT_EQ(Impl().GetCaptionButtons().size(), 2u);
    // A button that is not there is looked up as null. Code that holds a button across a style
    // change has to ask for it again, as the checks here do.
    EXPECT_EQ(Impl().GetCaptionButton(kMaximize), nullptr);
    m_frame->ModifyStyle(0, WS_MAXIMIZEBOX);
    Pump();
    EXPECT_NE(Impl().GetCaptionButton(kMaximize), nullptr);
}

TEST_F(FrameCaptionTest, RightClickOnTheCaptionOpensTheSystemMenu)
{
    struct CASE {
        // The code the frame is made to answer with. The row with HTBORDER is the counter-example:
        // a hit outside the caption's parts must open no menu.
        LRESULT nHit;
        bool bMaximized;
        bool bMenu;
    } cases[] = {
        {HTCAPTION, false, true}, {HTSYSMENU, false, true}, {HTMINBUTTON, false, true},
        {HTMAXBUTTON, true, true}, {HTCLOSE, true, true},   {HTCAPTION, true, true},
        {HTBORDER, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "hit " << c.nHit << (c.bMaximized ? " maximized" : ""));
        CCaptionFrame* pFrame = MakeCaptionFrame();
        ASSERT_NE(pFrame, nullptr);
        if (c.bMaximized)
            pFrame->ShowWindow(SW_MAXIMIZE);
        Pump();
        // Forced only after the frame has been shown, maximized if asked, and pumped, so those
        // steps still run with the frame's real answers.
        pFrame->m_nForcedHit = c.nHit;
        CRect rectWindow;
        pFrame->GetWindowRect(&rectWindow);
        // Any point over the frame would do, because the forced code decides what part the click
        // lands on.
        const CPoint pt(rectWindow.CenterPoint().x, rectWindow.top + 12);
        PlatformTestMouseButton(BackendButton::Right, true, pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Right, false, pt.x, pt.y);
        // An open menu runs a message loop of its own, so Escape has to be in the queue before
        // Pump starts; otherwise Pump would not return from the menu.
        PlatformTestKey(VK_ESCAPE, true); // ends the menu when it opens
        PlatformTestKey(VK_ESCAPE, false);
        Pump();
        EXPECT_EQ(pFrame->m_nInitPopups > 0, c.bMenu);
        if (c.bMenu) {
            // The menu is read after it closed. Maximize must be greyed exactly when the frame is
            // already maximized, so the row HTCAPTION with true expects grey and the one with
            // false does not.
            const UINT nState = ::GetMenuState(::GetSystemMenu(pFrame->GetSafeHwnd(), FALSE), SC_MAXIMIZE, MF_BYCOMMAND);
            EXPECT_EQ((nState & MF_GRAYED) != 0, c.bMaximized);
        }
        pFrame->m_nForcedHit = -1;
        DestroyFrame();
    }
}

TEST_F(FrameCaptionTest, RibbonCaptionMaximizedBesideAnAutoHidingTaskbarLeavesAStrip)
{
    // The taskbar is set before the frame is made and maximized, so the maximized size already
    // takes it into account.
    ASSERT_TRUE(PlatformTestSetTaskbar(ABE_BOTTOM, TRUE));
    ASSERT_NE(MakeCaptionFrame(), nullptr);
    Impl().EnableCaptionBar(TRUE);
    ASSERT_NE(Impl().GetCaptionBar(), nullptr);
    // The caption bar is itself a ribbon bar, and the frame must return the same object through
    // both getters.
    ASSERT_EQ(static_cast<CVizoRibbonBar*>(Impl().GetCaptionBar()), Impl().GetVizoRibbonBar());
    EXPECT_EQ(Impl().GetCaptionBar()->GetDlgCtrlID(), 0xE807);
    EXPECT_TRUE(Impl().IsRibbonCaption());
    m_frame->ShowWindow(SW_MAXIMIZE);
    Pump();
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(m_frame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi));
    CRect rectWindow;
    m_frame->GetWindowRect(&rectWindow);
    EXPECT_EQ(rectWindow.bottom, mi.rcMonitor.bottom - 2) << "the pointer must still reach the taskbar";
    EXPECT_EQ(rectWindow.top, mi.rcMonitor.top);
    CRect rectWork;
    Impl().GetMaximizedWorkArea(rectWork);
    // The work area is measured from the monitor's own corner, so it starts at 0,0 wherever the
    // monitor lies. On a monitor of 1920 by 1080 it would be 0,0 to 1920,1078.
    EXPECT_EQ(rectWork, CRect(0, 0, mi.rcMonitor.right - mi.rcMonitor.left, mi.rcMonitor.bottom - mi.rcMonitor.top - 2));
    // The taskbar on the left instead: the strip moves there.
    ASSERT_TRUE(PlatformTestSetTaskbar(ABE_LEFT, TRUE));
    Impl().GetMaximizedWorkArea(rectWork);
    EXPECT_EQ(rectWork.left, 2);
    // The bottom has its full height again: only the edge that holds the taskbar gives up two
    // pixels.
    EXPECT_EQ(rectWork.bottom, mi.rcMonitor.bottom - mi.rcMonitor.top);
    // Disabling the caption bar gives the frame its caption back.
    Impl().EnableCaptionBar(FALSE);
    EXPECT_EQ(Impl().GetCaptionBar(), nullptr);
    EXPECT_EQ(Impl().GetVizoRibbonBar(), nullptr);
    EXPECT_FALSE(Impl().IsRibbonCaption());
}

TEST_F(FrameCaptionTest, ACaptionBarClassMustBeACaptionBar)
{
    ASSERT_NE(MakeCaptionFrame(), nullptr);
    // A plain ribbon bar class is refused and leaves no bar behind, so the next call on the same
    // frame starts from nothing and succeeds.
    Impl().EnableCaptionBar(TRUE, RUNTIME_CLASS(CVizoRibbonBar));
    EXPECT_EQ(Impl().GetCaptionBar(), nullptr);
    EXPECT_EQ(Impl().GetVizoRibbonBar(), nullptr);
    // The last two arguments must arrive unchanged in the bar's two option fields.
    Impl().EnableCaptionBar(TRUE, RUNTIME_CLASS(CVizoRibbonFrameCaptionBar), 7, 9);
    ASSERT_NE(Impl().GetCaptionBar(), nullptr);
    EXPECT_EQ(Impl().GetCaptionBar()->m_dwOptionA, 7u);
    EXPECT_EQ(Impl().GetCaptionBar()->m_dwOptionB, 9u);
}

// ---------------------------------------------------------------- renders

std::vector<std::uint32_t> CaptionScreenPixels(const CRect& rect)
{
    CBackBuffer screen;
    // Composes the whole screen and copies out the rectangle row by row, so a 400 by 40 strip
    // gives 16000 pixels. The top byte is forced to opaque so that alpha cannot cause a
    // difference. The rectangle has to lie on the screen.
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    return pixels;
}

bool CaptionRebaseline()
{
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // The null check comes first because a std::string cannot be built from a null pointer. Only
    // the exact value "1" turns rewriting on; "0" or "true" leave the comparison in place.
    return rebase != nullptr && std::string(rebase) == "1";
}

void CaptionCompareImage(const std::string& name, const CRect& rect)
{
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const std::vector<std::uint32_t> pixels = CaptionScreenPixels(rect);
    // When rewriting, the reference is replaced and nothing is compared, so such a run says
    // nothing about whether the drawing is right.
    if (CaptionRebaseline())
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
    else
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/controls/rebaseline-gallery.sh rewrites the references on purpose)");
}

void CaptionCompareText(const std::string& name, const std::string& text)
{
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".txt");
    if (CaptionRebaseline()) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the function returns.
        std::ofstream(golden) << text;
        return;
    }
    std::ifstream in(golden);
    // Stops here when the reference cannot be opened, so a missing file is reported as such and
    // not as a difference from empty text.
    ASSERT_TRUE(in.good()) << golden << " is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), text) << "(tests/toolkit/controls/rebaseline-gallery.sh rewrites the references on purpose)";
}

std::string CaptionRectText(const CRect& r)
{
    // Position first, then size: a rectangle from 40,40 to 460,300 becomes "40,40 420x260".
    // Changing the format means rewriting the geometry reference.
    std::ostringstream out;
    out << r.left << ',' << r.top << ' ' << r.Width() << 'x' << r.Height();
    return out.str();
}

TEST_F(FrameCaptionTest, ReferenceRendersAndGeometryUnderTheXpLook)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    std::ostringstream dump;
    // Reads m_frame and Impl() anew at each call, so the one lambda serves both frames and both
    // states.
    auto dumpFrame = [&](const char* state, const char* look) {
        CRect rectWindow, rectClient, rectCaption;
        m_frame->GetWindowRect(&rectWindow);
        m_frame->GetClientRect(&rectClient);
        // The client rectangle is turned into screen coordinates to match the window's; the
        // caption and the buttons stay relative to the window's corner.
        m_frame->ClientToScreen(&rectClient);
        Impl().GetCaptionRect(rectCaption);
        dump << look << ' ' << state << ": window " << CaptionRectText(rectWindow) << " client "
             << CaptionRectText(rectClient) << " caption " << CaptionRectText(rectCaption) << '\n';
        // Writes nothing under the XP look, where the frame has no buttons of its own.
        for (CVizoFrameCaptionButton* pButton : Impl().GetCaptionButtons())
            dump << "  button " << pButton->GetHit() << ' ' << CaptionRectText(pButton->GetRect()) << '\n';
    };
    // The order is part of the reference text: xp restored, xp maximized, themed restored, themed
    // maximized. Images are compared for the XP look only.
    for (const bool bThemed : {false, true}) {
        const char* look = bThemed ? "themed" : "xp";
        if (bThemed)
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CCaptionLook));
        ASSERT_NE(MakeCaptionFrame(WS_OVERLAPPEDWINDOW, CRect(40, 40, 460, 300)), nullptr);
        m_frame->SetWindowText(L"Lumbr caption");
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        dumpFrame("restored", look);
        CRect rectWindow;
        m_frame->GetWindowRect(&rectWindow);
        if (!bThemed)
            CaptionCompareImage("frame_caption_xp_restored",
                                CRect(rectWindow.left, rectWindow.top, rectWindow.right, rectWindow.top + 40));
        m_frame->ShowWindow(SW_MAXIMIZE);
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        dumpFrame("maximized", look);
        // Maximizing moved the window, so its rectangle is read again before the strip is cut out.
        m_frame->GetWindowRect(&rectWindow);
        if (!bThemed) {
            // The maximized frame's border lies off the screen.
            CRect rectStrip(std::max(0, rectWindow.left), std::max(0, rectWindow.top),
                            std::min<int>(rectWindow.right, ::GetSystemMetrics(SM_CXSCREEN)),
                            std::max(0, rectWindow.top) + 40);
            rectStrip.left = rectStrip.right - 400; // the buttons' end of the caption
            CaptionCompareImage("frame_caption_xp_maximized", rectStrip);
        }
        DestroyFrame();
    }
    // Compared once, after both looks, so the single reference file holds all four states.
    CaptionCompareText("frame_caption_geometry", dump.str());
}

} // namespace

namespace {

// The platform's own close button (a look that leaves the caption to the
// platform) closes the frame inside the frame's own message handling: the
// frame must not touch itself afterwards.
TEST_F(FrameCaptionTest, ThePlatformsCloseButtonClosesTheFrameCleanly)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    // A plain test frame, because CCaptionFrame would swallow SC_CLOSE and the window would never
    // go away.
    CTestFrame* pFrame = MakeFrame(CRect(100, 100, 500, 400));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->GetFrameImpl().GetCaptionButtons().empty()) << "no own buttons under a look that draws no frames";
    // The frame object is deleted along with its window, so the handle is what can still be asked
    // about after the click.
    const HWND hFrame = pFrame->GetSafeHwnd();
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    CPoint ptClose(0, 0);
    // Walks leftwards along a row 18 pixels below the top until the platform first answers
    // HTCLOSE, the button's right edge, then steps 6 pixels further in: an edge found at 490 gives
    // 484. An x of zero means not found yet.
    for (int x = rectWindow.right - 1; x > rectWindow.left && ptClose.x == 0; --x)
        if (::SendMessageW(hFrame, WM_NCHITTEST, 0, MAKELPARAM(x, rectWindow.top + 18)) == HTCLOSE)
            ptClose = CPoint(x - 6, rectWindow.top + 18);
    ASSERT_NE(ptClose.x, 0) << "no close button in the caption";
    MoveTo(ptClose);
    // Both before the pump: the platform tracks its button in a loop of its own.
    PlatformTestMouseButton(BackendButton::Left, true, ptClose.x, ptClose.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptClose.x, ptClose.y);
    Pump();
    EXPECT_FALSE(::IsWindow(hFrame));
    // The frame is gone by now, so both pointers are cleared before the tear-down could follow
    // them to a deleted object.
    m_frame = nullptr;
    m_app.m_pMainWnd = nullptr;
}

} // namespace
