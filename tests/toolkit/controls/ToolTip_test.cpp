// The toolkit's tooltip, the tooltip manager and the in-place tooltip on the
// headless back end: hover by injected pointer moves, layout and placement
// read back from the windows, the manager's kinds and owners.
#include "gallery/ToolTipGallery.h"

#include "VizoInplaceToolTipCtrl.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"

#include "ControlDefs.h"
#include "DC.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoWindowRegistry.h"
#include "VizoWorkspace.h"
#include "ControlSupport.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr RECT kWork{0, 0, 1920, 1040}; // the headless monitor's work area

// An owner that records the mouse input and DOVO_UPDATETOOLTIPS it gets.
class COwnerWnd : public CWnd {
public:
    struct Mouse {
        UINT msg;
        CPoint pt;
    };
    // In the order of arrival; positions are client coordinates as the messages carried them.
    std::vector<Mouse> m_mouse;
    std::vector<UINT> m_updates;
    int m_nShows = 0; // TTN_SHOW notifications

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The range covers moves and the left, right and middle buttons but not the wheel, whose
        // position is in screen coordinates. Going through short keeps negative positions: 0xFFFF
        // reads as -1. The message still goes on to the base class.
        if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK)
            m_mouse.push_back(Mouse{message, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))});
        if (message == WM_NOTIFY && lParam && reinterpret_cast<NMHDR*>(lParam)->code == TTN_SHOW)
            ++m_nShows;
        // wParam carries the mask of tooltip kinds that changed. The message ends here, so nothing
        // else reacts to it.
        if (message == VIZOMSG_DOVO_UPDATETOOLTIPS) {
            m_updates.push_back(static_cast<UINT>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Runs each test on a manual clock with one owner window ready. Tests inject pointer moves in
// screen coordinates, advance the clock and then read the windows back.
class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Time now passes only through PlatformAdvanceClock, so delays do not depend on the speed
        // of the machine.
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        ASSERT_TRUE(PlatformRegisterStandardControls());
        VIZOToolkitStartUp();
        // Back to the default look, whatever an earlier test had chosen.
        CVizoVisualManager::SetActiveClass(nullptr);
        m_owner = MakeOwner(100, 100, 400, 300);
    }
    void TearDown() override
    {
        // The tips go first, while the owner windows they were created for still exist.
        m_tips.clear();
        // A test may have destroyed an owner itself, so only those with a window left are
        // destroyed.
        for (auto& w : m_owners)
            if (w->GetSafeHwnd())
                w->DestroyWindow();
        m_owners.clear();
        CVizoVisualManager::DestroyActive(FALSE);
        PlatformPumpMessages();
        // Runs after the known windows are gone, so anything found here was leaked by the test.
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        MSG m;
        // Throws away what is still queued without dispatching it, so no late message reaches the
        // next test.
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The fixture keeps ownership. The returned pointer stays good when more owners are added,
    // because the vector moves only the unique_ptrs and not the windows they point to.
    COwnerWnd* MakeOwner(int x, int y, int cx, int cy, DWORD exStyle = 0)
    {
        auto w = std::make_unique<COwnerWnd>();
        EXPECT_TRUE(w->CreateEx(exStyle, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr,
                                nullptr));
        m_owners.push_back(std::move(w));
        PlatformPumpMessages();
        return m_owners.back().get();
    }

    // A toolkit tooltip with one rectangle tool of the owner.
    CVizoToolTipCtrl* MakeTip(const CVizoToolTipParams& params, LPCTSTR text, CRect rc = CRect(10, 10, 110, 40))
    {
        auto tip = std::make_unique<CVizoToolTipCtrl>(&params);
        // TTS_ALWAYSTIP shows the tip even when the owner is not active, so tests need not
        // activate it. TTS_NOPREFIX stops the platform from stripping ampersands.
        EXPECT_TRUE(tip->Create(m_owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
        // The default rectangle holds the client point (50, 20) that most callers hover over. The
        // tool's ID is 1, which a test needs to address the tool later.
        EXPECT_TRUE(tip->AddTool(m_owner, text, rc, 1));
        m_tips.push_back(std::move(tip));
        return static_cast<CVizoToolTipCtrl*>(m_tips.back().get());
    }

    static void MoveTo(int x, int y)
    {
        PlatformTestMouseMove(x, y);
        PlatformPumpMessages();
    }
    static void Wait(DWORD ms)
    {
        // The clock moves first and the pump follows, so that timers now due are delivered before
        // the caller looks.
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    }
    // Waits for the double-click time, which is also the default initial delay; a tip with a
    // longer delay would not show yet.
    static void Hover(int x, int y)
    {
        MoveTo(x, y);
        Wait(GetDoubleClickTime());
    }
    static CRect Rect(CWnd* w)
    {
        CRect r;
        w->GetWindowRect(r);
        return r;
    }
    // Follows the owner's current place: with the owner at (100, 100), client (50, 20) becomes
    // screen (150, 120). Ask again after moving the owner.
    CPoint Screen(int x, int y) const
    {
        CPoint pt(x, y);
        m_owner->ClientToScreen(&pt);
        return pt;
    }
    // Optional snapshots for looking at the tips by eye.
    static void Snapshot(CWnd* w, const char* name)
    {
        // Without the variable nothing is written, and a failed capture is passed over, so no test
        // result depends on snapshots.
        const char* dir = std::getenv("LUMBR_TOOLTIP_PNG_DIR");
        if (!dir)
            return;
        w->UpdateWindow();
        CBackBuffer img;
        if (PlatformCaptureWindow(w->GetSafeHwnd(), img))
            PlatformWritePng(img, std::string(dir) + "/" + name + ".png");
    }

    // Does not own the window; it points at the first entry of m_owners.
    COwnerWnd* m_owner = nullptr;
    std::vector<std::unique_ptr<COwnerWnd>> m_owners;
    std::vector<std::unique_ptr<CToolTipCtrl>> m_tips;
};

// ---------------------------------------------------------------- the toolkit tooltip

TEST_F(ToolTipTest, DescriptionGivesABoldLabelOverADescriptionColumn)
{
    CVizoToolTipCtrl* tip = MakeTip(CVizoToolTipParams(), L"Save all addresses");
    const CString descr = L"Write the whole list of addresses to a file of your choice, one address a line.";
    const CPoint p = Screen(50, 20);
    Hover(p.x, p.y);
    ASSERT_TRUE(tip->IsWindowVisible());
    // The size without a description, kept as the measure for the taller tip below.
    const CRect plain = Rect(tip);
    Snapshot(tip, "label");
    // The tip is popped and the pointer leaves the owner, so that the next hover counts as a new
    // visit to the tool.
    tip->Pop();
    MoveTo(1500, 900);
    Wait(200);

    // Has to follow the Pop above, because a pop clears the description.
    tip->SetDescription(descr);
    // Measured alone, the label is wider in bold once a description shows.
    CClientDC dc(tip);
    // Taken while the description is set; the same call after the last Pop gives the regular width
    // to compare with.
    const CSize bold = tip->OnDrawLabel(&dc, CRect(0, 0, 10, 10), TRUE);
    Hover(p.x, p.y);
    ASSERT_TRUE(tip->IsWindowVisible());
    Snapshot(tip, "description");
    const CRect withDescr = Rect(tip);
    // What is left of the window's width without the margin on either side.
    const int column = withDescr.Width() - 2 * tip->GetHorzMargin();
    EXPECT_LE(column, 200);
    EXPECT_GT(column, 160) << "the description fills its 200-px column";
    EXPECT_GT(withDescr.Height(), plain.Height() + 2 * bold.cy) << "the description wraps onto several lines";
    // The tip stays where the platform put it: under the pointer.
    EXPECT_EQ(withDescr.left, p.x);
    tip->Pop();
    const CSize regular = tip->OnDrawLabel(&dc, CRect(0, 0, 10, 10), TRUE);
    EXPECT_TRUE(tip->GetDescription().IsEmpty()) << "TTN_POP forgets the description";
    EXPECT_GT(bold.cx, regular.cx);
}

TEST_F(ToolTipTest, ShownTipIsLaidOutAndPaintedAgainOnMarginWidthAndTitle)
{
    CVizoToolTipCtrl* tip = MakeTip(CVizoToolTipParams(), L"Save all addresses");
    const CPoint p = Screen(50, 20);
    Hover(p.x, p.y);
    ASSERT_TRUE(tip->IsWindowVisible());
    // The leftmost text pixel, inside the frame.
    auto textLeft = [&] {
        // Finishes any pending paint, or the capture could still hold the old layout.
        tip->UpdateWindow();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(tip->GetSafeHwnd(), img));
        // Stays INT_MAX if no dark pixel turns up; the ASSERT after the first call catches that.
        int left = INT_MAX;
        // Skips two pixels on each side, so a dark frame is not taken for text.
        for (int y = 2; y < img.Height() - 2; ++y)
            for (int x = 2; x < img.Width() - 2; ++x) {
                const DWORD px = img.Row(y)[x];
                // Dark means the three channels add up to less than 288, an average below 96.
                // Black text counts, while a mid grey of 128 a channel adds up to 384 and does
                // not.
                if (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF) < 3 * 0x60)
                    left = std::min(left, x);
            }
        return left;
    };
    const int before = textLeft();
    ASSERT_LT(before, INT_MAX);
    // Only the left margin changes, so the text must move right by exactly 12 pixels.
    CRect margin(12, 0, 0, 0);
    tip->SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    EXPECT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(textLeft(), before + 12) << "painted again with the new margin";

    // Title and width reach the platform's layout, which tells the tip to
    // lay itself out again (TTN_SHOW) while it stays on screen.
    const int shows = m_owner->m_nShows;
    tip->SendMessage(TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L"Heading"));
    tip->SendMessage(TTM_SETMAXTIPWIDTH, 0, 300);
    // One notification for the title and one for the width.
    EXPECT_EQ(m_owner->m_nShows, shows + 2);
    EXPECT_TRUE(tip->IsWindowVisible());
}

TEST_F(ToolTipTest, PlacementNearTheMonitorEdges)
{
    CVizoToolTipCtrl* tip = MakeTip(CVizoToolTipParams(), L"A tooltip near the edges", CRect(0, 0, 1920, 1040));
    // Owner and tool both fill the work area, so each point below hits the tool and client and
    // screen coordinates agree.
    m_owner->MoveWindow(0, 0, kWork.right, kWork.bottom);
    // The first point is 10 pixels above the bottom, 1040, too close for a tip below it. The
    // second is 10 pixels from the right edge, 1920, so the tip has to move left. The third has
    // room both ways.
    struct Case {
        int x, y;
        bool above, atRight;
    } cases[] = {{800, 1030, true, false}, {1910, 500, false, true}, {600, 400, false, false}};
    for (const Case& c : cases) {
        Hover(c.x, c.y);
        ASSERT_TRUE(tip->IsWindowVisible()) << c.x << "," << c.y;
        const CRect r = Rect(tip);
        if (c.above)
            EXPECT_EQ(r.bottom, c.y - 1) << "opens above the cursor";
        else
            EXPECT_GT(r.top, c.y);
        if (c.atRight)
            EXPECT_EQ(r.right, kWork.right - 1) << "ends one pixel before the work area's edge";
        else
            EXPECT_EQ(r.left, c.x);
        tip->Pop();
        // Far outside the monitor, so the next case enters the tool afresh.
        MoveTo(5000, 5000);
        Wait(200);
    }
}

TEST_F(ToolTipTest, DataLabelsShowLiterallyWithinTheWorkArea)
{
    // The tab becomes four spaces, the doubled ampersand becomes one, and the single ampersand
    // stays as it is.
    EXPECT_EQ(CVizoToolTipCtrl::PrepareText(L"a\tb && c & d"), CString(L"a    b & c & d"));
    CVizoToolTipCtrl* tabs = MakeTip(CVizoToolTipParams(), L"Name\tValue");
    // The tools lie side by side on one owner, x from 10 to 110 and from 120 to 220, so a hover
    // reaches one tip at a time.
    CVizoToolTipCtrl* spaces = MakeTip(CVizoToolTipParams(), L"Name    Value", CRect(120, 10, 220, 40));
    Hover(Screen(50, 20).x, Screen(50, 20).y);
    ASSERT_TRUE(tabs->IsWindowVisible());
    // Read before the pointer moves on to the other tool, while this tip is still showing.
    const int wTabs = Rect(tabs).Width();
    Hover(Screen(150, 20).x, Screen(150, 20).y);
    ASSERT_TRUE(spaces->IsWindowVisible());
    EXPECT_EQ(wTabs, Rect(spaces).Width()) << "a tab shows as four spaces";
    // Descriptions get the same treatment of tabs, and GetDescription returns the converted text.
    spaces->SetDescription(L"x\ty");
    EXPECT_EQ(spaces->GetDescription(), CString(L"x    y"));

    // 100 KB of cut grid cells: ampersands, tabs, right-to-left text.
    std::wstring huge;
    // Adds whole pieces of 12 characters until the size is reached: 8534 of them, 102408
    // characters.
    while (huge.size() < 100 * 1024)
        huge += L"\x05e9\x05dc\x05d5\x05dd & cell\t";
    CVizoToolTipCtrl* big = MakeTip(CVizoToolTipParams(), huge.c_str(), CRect(230, 10, 330, 40));
    // Both points are worked out before the loop starts, so Screen still sees the owner at its
    // first place; moving it in the second round does not shift them.
    for (const CPoint& at : {Screen(250, 20), CPoint(1900, 1030)}) {
        // The second point lies outside the small owner, so the owner is stretched over the work
        // area to bring the point inside.
        if (at.y > 1000)
            m_owner->MoveWindow(0, 0, kWork.right, kWork.bottom);
        TTTOOLINFOW ti{};
        // Fills in the owner and the ID, by which the tip finds the tool whose rectangle is to
        // change.
        big->FillInToolInfo(ti, m_owner, 1);
        ti.rect = at.y > 1000 ? RECT{0, 0, 1920, 1040} : RECT{230, 10, 330, 40};
        big->SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
        MoveTo(5000, 5000);
        Wait(200);
        Hover(at.x, at.y);
        ASSERT_TRUE(big->IsWindowVisible());
        const CRect r = Rect(big);
        // The text is far larger than the screen, so these checks hold only if the tip limits its
        // size as well as its position.
        EXPECT_GE(r.left, kWork.left);
        EXPECT_GE(r.top, kWork.top);
        EXPECT_LE(r.right, kWork.right);
        EXPECT_LE(r.bottom, kWork.bottom);
    }
}

TEST_F(ToolTipTest, ParamsDelaysAndBalloon)
{
    CVizoToolTipParams params;
    params.m_nDelayInitial = 120;
    params.m_nDelayAutoPop = 3000;
    CVizoToolTipCtrl* tip = MakeTip(params, L"delays");
    EXPECT_EQ(tip->GetDelayTime(TTDT_INITIAL), 120);
    EXPECT_EQ(tip->GetDelayTime(TTDT_AUTOPOP), 3000);
    EXPECT_EQ(tip->GetStyle() & WS_BORDER, 0u);
    // An automatic delay wins over the single ones.
    params.m_nDelayAutomatic = 50;
    tip->SetParams(&params);
    // The automatic 50 gives an initial delay of 50 and ten times that, 500, for autopop, although
    // params still holds 120 and 3000.
    EXPECT_EQ(tip->GetDelayTime(TTDT_INITIAL), 50);
    EXPECT_EQ(tip->GetDelayTime(TTDT_AUTOPOP), 500);
    // All off after some were set: the platform's defaults come back once.
    tip->SetParams(nullptr);
    const int dbl = static_cast<int>(GetDoubleClickTime());
    // The platform's defaults follow the double-click time: once for the initial delay, ten times
    // for autopop.
    EXPECT_EQ(tip->GetDelayTime(TTDT_INITIAL), dbl);
    EXPECT_EQ(tip->GetDelayTime(TTDT_AUTOPOP), 10 * dbl);

    // Balloon parameters: TTS_BALLOON, and the platform shapes and places it.
    CVizoToolTipParams balloon;
    balloon.m_bBalloonTooltip = TRUE;
    // Changes the style of the tip that already exists, so its tool and text stay in place for the
    // hover below.
    tip->SetParams(&balloon);
    EXPECT_TRUE(tip->GetStyle() & TTS_BALLOON);
    tip->SetTitle(TTI_INFO, L"Title");
    const CPoint p = Screen(50, 20);
    Hover(p.x, p.y);
    ASSERT_TRUE(tip->IsWindowVisible());
    Snapshot(tip, "balloon");
    EXPECT_EQ(Rect(tip).top, p.y) << "the balloon's stem points at the pointer";
    // Dropping the parameters has to take the balloon style away again, not just leave it as it
    // was.
    tip->SetParams(nullptr);
    EXPECT_FALSE(tip->GetStyle() & TTS_BALLOON);
}

TEST_F(ToolTipTest, ColoursFromTheParameters)
{
    CVizoToolTipParams params;
    params.m_clrFill = RGB(10, 200, 30);
    params.m_clrBorder = RGB(200, 0, 0);
    params.m_clrText = RGB(0, 0, 160);
    CVizoToolTipCtrl* tip = MakeTip(params, L"Coloured");
    Hover(Screen(50, 20).x, Screen(50, 20).y);
    ASSERT_TRUE(tip->IsWindowVisible());
    tip->UpdateWindow();
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(tip->GetSafeHwnd(), img));
    // A captured pixel has red in its high byte while a COLORREF has it in the low one, so the
    // channels are put together again with RGB.
    auto at = [&](int x, int y) {
        const DWORD p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    // The corner belongs to the frame; (2, 2) is already inside it, on the fill and clear of the
    // text.
    EXPECT_EQ(at(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(at(2, 2), RGB(10, 200, 30));
    int text = 0; // blue text, smoothed at its edges
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const COLORREF c = at(x, y);
            // Adds one where blue leads both other channels by more than 60. The text colour (0,
            // 0, 160) passes; the fill (10, 200, 30) and the border (200, 0, 0) do not.
            text += GetBValue(c) > GetRValue(c) + 60 && GetBValue(c) > GetGValue(c) + 60;
        }
    EXPECT_GT(text, 10);
}

// ---------------------------------------------------------------- the manager

TEST_F(ToolTipTest, CreateToolTipAcceptsOnlyOneKnownKind)
{
    // Starts as null because CreateToolTip replaces whatever tip the pointer already holds.
    CToolTipCtrl* tip = nullptr;
    // Zero names no kind and 0x0003 sets two bits at once. The single bits 0x4000, 0x8000 and
    // 0x10000 are refused as well. A refused call leaves the pointer null.
    for (UINT kind : {0u, 0x0003u, 0x4000u, 0x8000u, 0x10000u, VIZO_TOOLTIP_ALL}) {
        EXPECT_FALSE(CVizoTooltipManager::CreateToolTip(tip, m_owner, kind)) << kind;
        EXPECT_EQ(tip, nullptr);
    }
    // Without a manager: a plain platform tooltip, nobody registered.
    ASSERT_TRUE(CVizoTooltipManager::CreateToolTip(tip, m_owner, VIZO_TOOLTIP_GRID));
    EXPECT_FALSE(tip->IsKindOf(RUNTIME_CLASS(CVizoToolTipCtrl)));
    EXPECT_TRUE(tip->GetStyle() & TTS_ALWAYSTIP);
    EXPECT_TRUE(tip->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_FALSE(VIZOGetTooltipOwnerList().Contains(m_owner->GetSafeHwnd()));
    CVizoTooltipManager::DeleteToolTip(tip);
    EXPECT_EQ(tip, nullptr);

    // The constructor puts the manager into the global pointer, which the static functions then
    // work with.
    CVizoTooltipManager manager;
    EXPECT_EQ(g_pTooltipManager, &manager);
    CVizoToolTipParams params;
    // An unusual value that shows further down that these parameters reached the tip.
    params.m_nMaxDescrWidth = 321;
    manager.SetTooltipParams(VIZO_TOOLTIP_BUTTON, RUNTIME_CLASS(CVizoToolTipCtrl), &params);
    VIZOGetGlobalData().m_nMaxToolTipWidth = 150;
    COwnerWnd* rtl = MakeOwner(50, 50, 100, 100, WS_EX_LAYOUTRTL);
    ASSERT_TRUE(CVizoTooltipManager::CreateToolTip(tip, rtl, VIZO_TOOLTIP_BUTTON));
    // Put back right after the one call that needs the limit, since this global outlives the test.
    VIZOGetGlobalData().m_nMaxToolTipWidth = -1;
    auto* vizo = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, tip);
    ASSERT_NE(vizo, nullptr);
    EXPECT_EQ(vizo->GetParams().m_nMaxDescrWidth, 321);
    EXPECT_EQ(tip->GetMaxTipWidth(), 150);
    // The tip takes over the right-to-left layout of its owner.
    EXPECT_TRUE(tip->GetExStyle() & WS_EX_LAYOUTRTL);
    // Again on the same pointer: replaced, the owner listed once.
    HWND first = tip->GetSafeHwnd();
    ASSERT_TRUE(CVizoTooltipManager::CreateToolTip(tip, rtl, VIZO_TOOLTIP_BUTTON));
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(VIZOGetTooltipOwnerList().Contains(rtl->GetSafeHwnd()));
    // Counted before another replacement: the same owner must not be entered twice.
    const int owners = VIZOGetTooltipOwnerList().GetCount();
    ASSERT_TRUE(CVizoTooltipManager::CreateToolTip(tip, rtl, VIZO_TOOLTIP_BUTTON));
    EXPECT_EQ(VIZOGetTooltipOwnerList().GetCount(), owners);
    // Other kinds stay plain.
    CToolTipCtrl* plain = nullptr;
    // The tip is plain, but with a manager present its owner is listed all the same; that is why
    // m_owner gets the update below.
    ASSERT_TRUE(CVizoTooltipManager::CreateToolTip(plain, m_owner, VIZO_TOOLTIP_TAB));
    EXPECT_FALSE(plain->IsKindOf(RUNTIME_CLASS(CVizoToolTipCtrl)));

    // Parameters for one kind reach every owner with the mask.
    manager.SetTooltipParams(VIZO_TOOLTIP_BUTTON, RUNTIME_CLASS(CVizoToolTipCtrl), nullptr);
    // Just one entry each: when the parameters were first set, neither window was in the owner
    // list yet.
    EXPECT_EQ(rtl->m_updates, std::vector<UINT>{VIZO_TOOLTIP_BUTTON});
    EXPECT_EQ(m_owner->m_updates, std::vector<UINT>{VIZO_TOOLTIP_BUTTON});

    CVizoTooltipManager::DeleteToolTip(tip);
    EXPECT_FALSE(VIZOGetTooltipOwnerList().Contains(rtl->GetSafeHwnd()));
    CVizoTooltipManager::DeleteToolTip(plain);
    // The list is global, so it is emptied for the tests that follow.
    VIZOGetTooltipOwnerList().RemoveAll();
}

TEST_F(ToolTipTest, SetTooltipTextFillsTheAnswerAndBalloonTitles)
{
    CVizoTooltipManager manager;
    CVizoToolTipParams balloon;
    balloon.m_bBalloonTooltip = TRUE;
    manager.SetTooltipParams(VIZO_TOOLTIP_DEFAULT, RUNTIME_CLASS(CVizoToolTipCtrl), &balloon);
    CToolTipCtrl* tip = nullptr;
    ASSERT_TRUE(CVizoTooltipManager::CreateToolTip(tip, m_owner, VIZO_TOOLTIP_DEFAULT));
    TTTOOLINFOW ti{};
    CVizoTooltipManager::SetTooltipText(&ti, tip, VIZO_TOOLTIP_DEFAULT, L"Label", L"The body");
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_STREQ(ti.lpszText, L"Label");
    // The answer's text is allocated with malloc and belongs to the caller, so it is released with
    // free.
    std::free(ti.lpszText);
    wchar_t title[16] = {};
    // The tip writes at most 16 characters into title, the terminating zero included, and reports
    // the icon in uTitleBitmap.
    TTGETTITLE gt{sizeof(gt), 0, 16, title};
    tip->SendMessage(TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&gt));
    EXPECT_STREQ(title, L"Label");
    EXPECT_EQ(gt.uTitleBitmap, static_cast<UINT>(TTI_INFO));
    EXPECT_EQ(static_cast<CVizoToolTipCtrl*>(tip)->GetDescription(), CString(L"Label"));
    // A bad kind changes nothing.
    TTTOOLINFOW none{};
    // 0x0006 has two bits set and so is not a single kind. The text stays null and there is
    // nothing to free.
    CVizoTooltipManager::SetTooltipText(&none, tip, 0x0006, L"x");
    EXPECT_EQ(none.lpszText, nullptr);
    CVizoTooltipManager::DeleteToolTip(tip);
    VIZOGetTooltipOwnerList().RemoveAll();
}

TEST_F(ToolTipTest, TheWorkspaceCreatesTheManagerThroughTheRegisteredServices)
{
    // The services registered before are kept and put back at the end, so other tests find them
    // unchanged.
    CVizoDialogServices* previous = VIZORegisterTooltipServices();
    {
        // Lives in a scope of its own, because the checks after it need the workspace and its
        // manager to be gone.
        CVizoWorkspace workspace;
        ASSERT_TRUE(workspace.InitTooltipManager());
        ASSERT_NE(CVizoTooltipManager::GetInstance(), nullptr);
        EXPECT_EQ(g_pTooltipManager, CVizoTooltipManager::GetInstance());
        CVizoToolTipParams params;
        params.m_bVislManagerTheme = TRUE;
        // Goes through the registered services and not straight to the manager; the grid tip
        // created next shows that the parameters arrived.
        VizoDialogNeighbour::Get().SetTooltipParams(0xFFFF, &params);
        CToolTipCtrl* tip = nullptr;
        ASSERT_TRUE(CVizoTooltipManager::CreateToolTip(tip, m_owner, VIZO_TOOLTIP_GRID));
        auto* vizo = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, tip);
        ASSERT_NE(vizo, nullptr);
        EXPECT_TRUE(vizo->GetParams().m_bVislManagerTheme);
        // Deleted while the manager still exists, which ends with the workspace at the closing
        // brace.
        CVizoTooltipManager::DeleteToolTip(tip);
    }
    EXPECT_EQ(CVizoTooltipManager::GetInstance(), nullptr);
    EXPECT_EQ(g_pTooltipManager, nullptr);
    VizoDialogNeighbour::Register(previous);
    VIZOGetTooltipOwnerList().RemoveAll();
}

// ---------------------------------------------------------------- the in-place tooltip

TEST_F(ToolTipTest, InplaceTipShowsOnlyCutTextAndKeepsInTheWorkArea)
{
    CVizoInplaceToolTipCtrl tip;
    // Before Create there is no window, and Track answers FALSE and shows nothing.
    EXPECT_FALSE(tip.Track(CRect(0, 0, 10, 10), L"no window"));
    ASSERT_TRUE(tip.Create(m_owner));
    EXPECT_FALSE(tip.IsWindowVisible());

    // Track takes screen coordinates: with the owner at (100, 100) the cell starts at (110, 110)
    // and measures 60 by 20.
    const CRect cell(Screen(10, 10), CSize(60, 20));
    EXPECT_FALSE(tip.Track(cell, L"ab")) << "the text fits";
    EXPECT_FALSE(tip.IsWindowVisible());
    const CString cut = L"A cell text far too long for its column";
    ASSERT_TRUE(tip.Track(cell, cut));
    ASSERT_TRUE(tip.IsWindowVisible());
    Snapshot(&tip, "inplace");
    CRect r = Rect(&tip);
    // The popup lies exactly over the cell and grows only to the right, so the text seems to run
    // on out of the cell.
    EXPECT_EQ(r.left, cell.left);
    EXPECT_EQ(r.top, cell.top);
    EXPECT_EQ(r.Height(), cell.Height());
    EXPECT_GT(r.Width(), cell.Width());
    // Showing the popup must not take the keyboard focus from the window the user is working in.
    EXPECT_NE(::GetFocus(), tip.GetSafeHwnd());
    EXPECT_TRUE(tip.Track(cell, cut)) << "the same again does nothing";
    // Hide keeps the stored rectangle and text, so the same Track changes nothing and the popup
    // stays hidden. Deactivate forgets them, and the same Track then shows it again.
    tip.Hide();
    EXPECT_TRUE(tip.Track(cell, cut));
    EXPECT_FALSE(tip.IsWindowVisible()) << "stored values: still a no-op";
    tip.Deactivate();
    EXPECT_TRUE(tip.Track(cell, cut));
    EXPECT_TRUE(tip.IsWindowVisible());

    struct Case {
        CRect item;
        const wchar_t* text;
        const char* what;
    } cases[] = {
        {CRect(1880, 300, 1910, 320), L"Runs past the right edge of the monitor", "right edge"},
        {CRect(400, -30, 430, -10), L"Starts above the work area", "top"},
        {CRect(400, 1030, 430, 1050), L"Below the work area", "bottom"},
    };
    // Each case has its own rectangle and text, so Track never meets the values it has stored and
    // lays the popup out anew.
    for (const Case& c : cases) {
        ASSERT_TRUE(tip.Track(c.item, c.text)) << c.what;
        r = Rect(&tip);
        EXPECT_GE(r.left, kWork.left) << c.what;
        EXPECT_LE(r.right, kWork.right) << c.what;
        EXPECT_GE(r.top, kWork.top) << c.what;
        EXPECT_LE(r.bottom, kWork.bottom) << c.what;
        // Wider than the item even at the right edge: the popup is moved to fit and not cut down
        // to the space left.
        EXPECT_GT(r.Width(), c.item.Width()) << c.what << ": full width";
    }
    // Still the last case, whose item ends at 1050; the popup is pushed up until it ends at 1040.
    EXPECT_EQ(Rect(&tip).bottom, kWork.bottom);

    // A line break wraps: the popup grows to the text plus two margins.
    const int oneLine = ctl::MeasureFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))).height;
    ASSERT_TRUE(tip.Track(cell, L"first line\nsecond line"));
    // The height no longer follows the cell's 20 pixels but the two lines of text.
    EXPECT_GE(Rect(&tip).Height(), 2 * oneLine + 2 * tip.m_nTextMargin);

    // 100 KB, one line and wrapped: inside the work area.
    std::wstring huge;
    while (huge.size() < 100 * 1024)
        huge += L"\x05e9\x05dc\x05d5\x05dd & cell\t";
    for (BOOL multi : {FALSE, TRUE}) {
        tip.m_bMultiline = multi;
        ASSERT_TRUE(tip.Track(cell, huge.c_str()));
        r = Rect(&tip);
        EXPECT_TRUE(r.left >= kWork.left && r.right <= kWork.right && r.top >= kWork.top && r.bottom <= kWork.bottom)
            << multi;
    }
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, InplaceTipHandsTheMouseToItsOwner)
{
    CVizoInplaceToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(m_owner));
    const CRect cell(Screen(40, 50), CSize(60, 20));
    ASSERT_TRUE(tip.Track(cell, L"A cell text far too long for its column"));
    // Remembered before the click, to show that clicking the popup does not activate it.
    const HWND active = ::GetActiveWindow();
    // Emptied so that the first entry is the move injected next.
    m_owner->m_mouse.clear();
    MoveTo(cell.left + 5, cell.top + 6);
    PlatformTestClick(cell.left + 5, cell.top + 6);
    PlatformPumpMessages();
    EXPECT_FALSE(tip.IsWindowVisible()) << "a click hides it";
    EXPECT_EQ(::GetActiveWindow(), active);
    ASSERT_GE(m_owner->m_mouse.size(), 2u);
    EXPECT_EQ(m_owner->m_mouse[0].msg, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(m_owner->m_mouse[0].pt, CPoint(45, 56)) << "in the owner's client coordinates";
    bool down = false;
    // Searches the whole list, as other mouse messages may come before the button press.
    for (const auto& m : m_owner->m_mouse)
        if (m.msg == WM_LBUTTONDOWN) {
            down = true;
            EXPECT_EQ(m.pt, CPoint(45, 56));
        }
    EXPECT_TRUE(down);

    // A right-to-left owner: the popup grows to the left from the item's right.
    COwnerWnd* rtl = MakeOwner(300, 300, 300, 200, WS_EX_LAYOUTRTL);
    CVizoInplaceToolTipCtrl rtlTip;
    ASSERT_TRUE(rtlTip.Create(rtl));
    // Screen coordinates here too, although the owner's own layout is mirrored.
    const CRect item(500, 350, 560, 370);
    ASSERT_TRUE(rtlTip.Track(item, L"A cell text far too long for its column"));
    // The right edge stays at 560 and the extra width goes to the left of 500, the reverse of the
    // popup for a left-to-right owner.
    EXPECT_EQ(Rect(&rtlTip).right, item.right);
    EXPECT_LT(Rect(&rtlTip).left, item.left);
    rtlTip.DestroyWindow();
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, GalleryMakesEveryState)
{
    std::vector<std::unique_ptr<CWnd>> made;
    // The gallery creates its windows for m_owner and hands them over in made, so the test has to
    // destroy them.
    CreateToolTipGallery(m_owner, made);
    ASSERT_FALSE(made.empty());
    for (const auto& w : made) {
        EXPECT_TRUE(w->IsWindowVisible());
        if (const char* dir = std::getenv("LUMBR_TOOLTIP_PNG_DIR")) {
            (void)dir;
            // Numbers the file by the element's place in the vector. This works because w is a
            // reference to the element and not a copy.
            Snapshot(w.get(), ("gallery-" + std::to_string(&w - &made[0])).c_str());
        }
    }
    // Done here because TearDown counts any window left behind as a failure.
    for (auto& w : made)
        w->DestroyWindow();
}

} // namespace
