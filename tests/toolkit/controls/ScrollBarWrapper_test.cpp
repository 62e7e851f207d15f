// The internal scroll-bar wrapper over a list box: it reserves the bars,
// paints them through the theme, turns presses on them into the engines'
// tracking, and gives the bars back to the system when the theme stops
// drawing them.
#include "ComboScrollFixture.h"

#include "VizoInternalScrollBarWrapper.h"

#include "ListBox.h"

namespace {

class CThemedList : public TVizoInternalScrollBarWrapperWnd<CListBox> {
public:
    std::vector<int> vscroll;      // requests the list received
    std::vector<int> thumbTracks;  // positions handed to OnThumbTrack
    int rbuttonUps = 0;            // right releases that reached the list

    BOOL OnThumbTrack(BOOL bVert, int nPos) override
    {
        if (bVert)
            thumbTracks.push_back(nPos);
        return FALSE;
    }

protected:
    // What gets past the wrapper to the list.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        BOOL bHandled = FALSE;
        const LRESULT r = CVizoInternalScrollBarWrapper::OnWndMsg(message, wParam, lParam, bHandled);
        if (bHandled)
            return r;
        if (message == WM_VSCROLL)
            vscroll.push_back(LOWORD(wParam));
        if (message == WM_RBUTTONUP)
            ++rbuttonUps;
        return CListBox::WindowProc(message, wParam, lParam);
    }
};

class ScrollBarWrapperTest : public ComboScrollTest {
protected:
    void SetUp() override
    {
        ComboScrollTest::SetUp();
        CVizoVisualManager::DestroyActive(FALSE);
        m_pManager = new CScrollDrawingManager;
    }
    void TearDown() override
    {
        ComboScrollTest::TearDown(); // destroys the active manager
        m_pManager = nullptr;
    }

    // 150 x 120 at (10, 10) of the parent, 60 items.
    void Make(CThemedList& list, DWORD style = WS_VSCROLL, DWORD exStyle = 0)
    {
        ASSERT_TRUE(list.CreateEx(exStyle, L"ListBox", nullptr, WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | style,
                                  CRect(10, 10, 160, 130), &m_wndParent, 5));
        for (int i = 0; i < 60; ++i)
            list.AddString(L"address@example.org");
        if (style & WS_HSCROLL)
            list.SetHorizontalExtent(600);
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        PlatformPumpMessages();
    }
    // A pixel of the list's window (frame included).
    static COLORREF At(CWnd& wnd, int x, int y)
    {
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(wnd.m_hWnd, img));
        const DWORD p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Down and up at a point of the list's window rectangle.
    static void ClickWindowPoint(CWnd& wnd, int x, int y)
    {
        CRect w;
        wnd.GetWindowRect(&w);
        PlatformTestMouseMove(w.left + x, w.top + y);
        PlatformTestMouseButton(BackendButton::Left, true, w.left + x, w.top + y);
        PlatformPumpMessages();
        PlatformTestMouseButton(BackendButton::Left, false, w.left + x, w.top + y);
        PlatformPumpMessages();
    }

    CScrollDrawingManager* m_pManager = nullptr;
};

} // namespace

TEST_F(ScrollBarWrapperTest, ReservesTheBarsWhereTheLayoutPutsThem)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        const char* name;
        DWORD exStyle;
        bool left;
    } cases[] = {
        {"right by default", 0, false},
        {"left with the left-scroll-bar style", WS_EX_LEFTSCROLLBAR, true},
        {"right again under right-to-left layout", WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL, false},
    };
    for (const Case& c : cases) {
        CThemedList list;
        Make(list, WS_VSCROLL, c.exStyle);
        CRect w, client;
        list.GetWindowRect(&w);
        list.GetClientRect(&client);
        list.ClientToScreen(&client);
        client.NormalizeRect(); // a mirrored window maps its left edge to the right
        EXPECT_EQ(client.Width(), 150 - cx) << c.name;
        EXPECT_EQ(client.left - w.left, c.left ? cx : 0) << c.name;
        EXPECT_EQ(list.m_dwScrollStyles, static_cast<DWORD>(WS_VSCROLL)) << c.name;
        list.DestroyWindow();
    }
}

// The bars are the theme's: the default manager's arrow buttons are framed
// in the bar shadow colour, the system's are raised 3D buttons.
TEST_F(ScrollBarWrapperTest, PaintsTheBarsThroughTheThemeAndTheSizeBoxWithBothBars)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    CThemedList one;
    Make(one);
    EXPECT_EQ(At(one, 150 - cx, 0), VIZOGetGlobalData().m_clrBarShadow);
    EXPECT_TRUE(one.m_rectSizeBox.IsRectEmpty()) << "one bar: no size box";
    EXPECT_EQ(one.m_VertBar.m_rectBar, CRect(150 - cx, 0, 150, 120));
    one.DestroyWindow();

    CThemedList both;
    Make(both, WS_VSCROLL | WS_HSCROLL);
    ASSERT_EQ(both.m_dwScrollStyles, static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL));
    EXPECT_EQ(both.m_rectSizeBox, CRect(150 - cx, 120 - cy, 150, 120));
    CBrush& brush = m_pManager->GetDialogBackgroundBrush(nullptr);
    LOGBRUSH lb{};
    brush.GetLogBrush(&lb);
    EXPECT_EQ(At(both, 150 - cx / 2, 120 - cy / 2), lb.lbColor);
    both.DestroyWindow();
}

// Presses on the bar go to the engine, which scrolls the list through its
// own WM_VSCROLL; a drag tells the host the tracked position.
TEST_F(ScrollBarWrapperTest, PressesOnTheBarScrollTheHost)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYVSCROLL);
    CThemedList list;
    Make(list);
    ClickWindowPoint(list, 150 - cx / 2, 120 - cy / 2);
    EXPECT_EQ(list.vscroll, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_EQ(::GetCapture(), nullptr);

    list.vscroll.clear();
    CRect w;
    list.GetWindowRect(&w);
    const int x = w.left + 150 - cx / 2, y = w.top + cy + 4; // on the thumb
    PlatformTestMouseMove(x, y);
    PlatformTestMouseButton(BackendButton::Left, true, x, y);
    PlatformPumpMessages();
    PlatformTestMouseMove(x, y + 40);
    PlatformPumpMessages();
    PlatformTestMouseButton(BackendButton::Left, false, x, y + 40);
    PlatformPumpMessages();
    ASSERT_GE(list.vscroll.size(), 3u);
    EXPECT_EQ(list.vscroll.front(), SB_THUMBTRACK);
    EXPECT_EQ(list.vscroll.back(), SB_ENDSCROLL);
    ASSERT_FALSE(list.thumbTracks.empty());
    EXPECT_GT(list.thumbTracks.back(), 1);
    EXPECT_GT(list.GetTopIndex(), 1);
    list.DestroyWindow();
}

TEST_F(ScrollBarWrapperTest, RightReleaseOverABarInUseIsSwallowed)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    CThemedList list;
    Make(list);
    list.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(list.rbuttonUps, 1) << "away from the bars the list hears it";
    CRect w;
    list.GetWindowRect(&w);
    list.SendMessage(WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(w.left + 150 - cx / 2, w.top + 60));
    EXPECT_TRUE(list.m_VertBar.m_bLeaveTracking);
    list.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(list.rbuttonUps, 1);
    list.DestroyWindow();
}

// A theme that stops drawing bars gives them back to the system.
TEST_F(ScrollBarWrapperTest, ThemeWithoutOwnerDrawnBarsRestoresTheSystemBars)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    CThemedList list;
    Make(list);
    EXPECT_EQ(At(list, 150 - cx, 0), VIZOGetGlobalData().m_clrBarShadow);
    CVizoVisualManager::SetActiveClass(nullptr); // the default manager: system bars
    CVizoVisualManager::DestroyActive(FALSE);
    m_pManager = nullptr;
    list.SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
    EXPECT_EQ(list.m_dwScrollStyles, 0u);
    EXPECT_TRUE(list.m_VertBar.m_rectBar.IsRectEmpty());
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    CRect client;
    list.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 150 - cx) << "the system reserves its own bar";
    EXPECT_NE(At(list, 150 - cx, 0), VIZOGetGlobalData().m_clrBarShadow) << "the system's raised button";
    list.DestroyWindow();
}
