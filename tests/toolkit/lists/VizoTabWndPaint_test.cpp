// The tab window and the splitter paint their chrome through the active
// visual manager: a recording manager sees each call and its own colour
// comes back from the window's pixels. Animated tab icons step on a timer.
#include "TabWndFixture.h"

#include "VizoPrintPreviewView.h"
#include "VizoSplitterWnd.h"

#include "ImageList.h"

namespace {

// One recorded drawing call. iTab is the tab index for "tab" and "box", -1 for "erase" and
// "splitter bar", and the vertical flag for "resize" and "scroll splitter". bActive means
// something only for "tab" and "box".
struct VmCall {
    const char* what;
    int iTab;
    BOOL bActive;
    CRect rect;
};

// Three colours that differ clearly from each other, so a pixel read back tells which override
// painted it.
constexpr COLORREF kStripColor = RGB(12, 200, 90);
constexpr COLORREF kBarColor = RGB(210, 30, 160);
constexpr COLORREF kPreviewColor = RGB(33, 66, 99);

} // namespace

// Records the tab and splitter chrome it draws; the strip and the splitter
// bar take colours of their own so that the pixels show who painted them.
class CTabPaintRecordingManager : public CVizoVisualManager {
    // SetActiveClass is given a run-time class and not an object, so the manager has to be
    // creatable from its class information.
    DECLARE_DYNCREATE(CTabPaintRecordingManager)
public:
    // Static, so the tests reach the list without the manager object. It outlives each test and
    // therefore has to be cleared between them.
    static std::vector<VmCall>& Calls()
    {
        static std::vector<VmCall> calls;
        return calls;
    }
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd*) override
    {
        Calls().push_back({"erase", -1, FALSE, rect});
        pDC->FillSolidRect(rect, kStripColor);
    }
    // Records first and then lets the base draw, so the tabs look normal and only the strip around
    // them carries the test colour.
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override
    {
        Calls().push_back({"tab", iTab, bActive, rect});
        CVizoVisualManager::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
    }
    int OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect, int iTab, BOOL bHighlighted,
                         BOOL bActive) override
    {
        Calls().push_back({"box", iTab, bActive, rect});
        return CVizoVisualManager::OnFillColoredTab(pDC, pTabWnd, nFillMode, rect, iTab, bHighlighted, bActive);
    }
    void OnDrawTabResizeBar(CDC* pDC, CVizoBaseTabWnd*, BOOL bIsVert, CRect rect, CBrush*, CPen*) override
    {
        // The vertical flag travels in the iTab field; the tests compare it with TRUE.
        Calls().push_back({"scroll splitter", bIsVert, FALSE, rect});
        pDC->FillSolidRect(rect, kBarColor);
    }
    void OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd*, BOOL bVertical, CRect rect, CBrush*, CPen*) override
    {
        // Recorded under "resize", while the bar beside the shared scroll bar goes under "scroll
        // splitter". The tests search by these texts, so the two must stay distinct.
        Calls().push_back({"resize", bVertical, FALSE, rect});
        pDC->FillSolidRect(rect, kBarColor);
    }
    // Leaves no record; the preview test recognises this call by the pixel alone.
    COLORREF GetPrintPreviewBackColor(CVizoPrintPreviewView*) override { return kPreviewColor; }
    void OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd*, CRect rect) override
    {
        Calls().push_back({"splitter bar", -1, FALSE, rect});
        pDC->FillSolidRect(rect, kBarColor);
    }
};
IMPLEMENT_DYNCREATE(CTabPaintRecordingManager, CVizoVisualManager)

class TabPaintTest : public TabWndTest {
protected:
    // The windows are built first and the manager is switched afterwards. The final clear drops
    // whatever was painted during the switch.
    void SetUp() override
    {
        TabWndTest::SetUp();
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CTabPaintRecordingManager));
        ASSERT_TRUE(CVizoVisualManager::GetActive()->IsKindOf(RUNTIME_CLASS(CTabPaintRecordingManager)));
        CTabPaintRecordingManager::Calls().clear();
    }
    // The windows go first, since they may still paint while closing, and only then is the list
    // emptied for the next test.
    void TearDown() override
    {
        TabWndTest::TearDown();
        CTabPaintRecordingManager::Calls().clear();
    }
    // RDW_UPDATENOW makes the window paint before the call returns, so the list is complete. It is
    // returned as a copy, which later painting cannot change.
    static std::vector<VmCall> Repaint(HWND h)
    {
        CTabPaintRecordingManager::Calls().clear();
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return CTabPaintRecordingManager::Calls();
    }
};

TEST_F(TabPaintTest, StripAndTabsGoThroughTheVisualManager)
{
    // The middle tab is made active, so drawing in plain index order would end with tab 2 and fail
    // the check on the last one.
    ASSERT_TRUE(m_tabs.SetActiveTab(1));
    const std::vector<VmCall> calls = Repaint(Tabs());
    // The strip first, then every tab, the active one last and drawn active.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_STREQ(calls[0].what, "erase");
    EXPECT_EQ(calls[0].rect, m_tabs.GetTabsRect());
    std::vector<int> drawn;
    for (size_t i = 1; i < calls.size(); i++) {
        EXPECT_STREQ(calls[i].what, "tab");
        EXPECT_EQ(calls[i].bActive, calls[i].iTab == 1);
        CRect r;
        m_tabs.GetTabRect(calls[i].iTab, r);
        EXPECT_EQ(calls[i].rect, r);
        drawn.push_back(calls[i].iTab);
    }
    EXPECT_EQ(drawn.back(), 1);
    // Sorted only after the last entry has been checked: the inactive tabs may come in either
    // order, but each must be drawn exactly once.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));

    // The manager's strip colour shows beyond the last tab.
    CRect rLast;
    m_tabs.GetTabRect(2, rLast);
    const CRect strip = m_tabs.GetTabsRect();
    // Samples halfway between the end of the last tab and the end of the strip. With a tab ending
    // at 180 and a strip ending at 360, that is x 270.
    EXPECT_EQ(Pixel(Tabs(), (rLast.right + strip.right) / 2, strip.top + 1), kStripColor);
}

TEST_F(TabPaintTest, BoxesAreSquaresWithoutLabelsTheActiveOneFilled)
{
    ASSERT_TRUE(m_tabs.ModifyTabStyle(CVizoTabWnd::STYLE_BOXES));
    // Lays the tabs out for the new style before their rectangles are compared with the boxes.
    m_tabs.RecalcLayout();
    ASSERT_TRUE(m_tabs.SetActiveTab(1));
    const std::vector<VmCall> calls = Repaint(Tabs());
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const VmCall& c) { return std::string(c.what) == "tab"; }), 0)
        << "no labelled tab";
    std::vector<int> boxes;
    for (const VmCall& c : calls) {
        if (std::string(c.what) != "box")
            continue;
        // Collected and sorted afterwards, so a box that is missing or drawn twice shows up
        // whatever the order.
        boxes.push_back(c.iTab);
        EXPECT_EQ(c.bActive, c.iTab == 1);
        CRect r;
        m_tabs.GetTabRect(c.iTab, r);
        EXPECT_EQ(c.rect.Width(), c.rect.Height()) << "a square";
        // A tab 24 high must give a box of 20 by 20.
        EXPECT_EQ(c.rect.Height(), r.Height() - 4) << "inset by 2 on each side";
        // The centres may differ by one pixel, because halving an odd width rounds.
        EXPECT_NEAR(c.rect.CenterPoint().x, r.CenterPoint().x, 1);
    }
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<int>{0, 1, 2}));
}

TEST_F(TabPaintTest, HiddenStripIsNotDrawn)
{
    // The strip hides only when a single tab is left, so the other two are removed, highest index
    // first to keep the indices valid.
    m_tabs.HideSingleTab(TRUE);
    m_tabs.RemoveTab(2);
    m_tabs.RemoveTab(1);
    for (const VmCall& c : Repaint(Tabs()))
        EXPECT_STRNE(c.what, "tab");
}

TEST_F(TabPaintTest, GroupSplitterIsDrawnByTheVisualManager)
{
    m_tabs.SetSplitterStyle(CVizoBaseTabWnd::SPLITTER_VERT);
    const std::vector<VmCall> calls = Repaint(Tabs());
    // Finds the call by its text, as the repaint also records the strip and the tabs.
    const auto it = std::find_if(calls.begin(), calls.end(), [](const VmCall& c) { return std::string(c.what) == "resize"; });
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(it->iTab, TRUE) << "vertical";
    EXPECT_EQ(it->rect, m_tabs.GetSplitterRect());
    const CPoint pt = m_tabs.GetSplitterRect().CenterPoint();
    EXPECT_EQ(Pixel(Tabs(), pt.x, pt.y), kBarColor);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const VmCall& c) { return std::string(c.what) == "scroll splitter"; }),
              0)
        << "no shared scroll bar, no splitter beside it";
}

// The flat tabs with the shared scroll bar: the splitter between the tabs
// and the bar is the visual manager's, a vertical strip just left of it.
TEST_F(TabPaintTest, SharedScrollBarSplitterIsDrawnByTheVisualManager)
{
    // The fixture's own tab window would otherwise share the same host area with the one created
    // here.
    m_tabs.ShowWindow(SW_HIDE);
    CVizoTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CVizoTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CRect(0, 0, 360, 260), &m_host, 2));
    tabs.AutoDestroyWindow(FALSE);
    CWnd page;
    ASSERT_TRUE(page.Create(AfxRegisterWndClass(0), L"page", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 21));
    tabs.AddTab(&page, L"Sheet");
    tabs.ShowWindow(SW_SHOW);
    // Lets pending messages run before the scroll bar's position is measured.
    Pump();
    CWnd* pBar = tabs.GetSharedScrollBarWnd();
    ASSERT_NE(pBar, nullptr);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    // The recorded rectangles are relative to the tab window, so the bar's screen rectangle is
    // converted before the two are compared.
    tabs.ScreenToClient(rectBar);
    const std::vector<VmCall> calls = Repaint(tabs.GetSafeHwnd());
    const auto it =
        std::find_if(calls.begin(), calls.end(), [](const VmCall& c) { return std::string(c.what) == "scroll splitter"; });
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(it->iTab, TRUE) << "vertical";
    // The splitter ends exactly where the scroll bar begins, with no gap and no overlap.
    EXPECT_EQ(it->rect.right, rectBar.left);
    EXPECT_GT(it->rect.Width(), 0);
    EXPECT_EQ(Pixel(tabs.GetSafeHwnd(), it->rect.CenterPoint().x, it->rect.CenterPoint().y), kBarColor);
    // Destroys the page's window too, as its child, while both local objects still exist.
    tabs.DestroyWindow();
}

// A pane of the splitter tests: a plain window that frees itself.
class CSplitPaneDouble : public CWnd {
    // CreateView builds each pane from its run-time class, so the class must support dynamic
    // creation.
    DECLARE_DYNCREATE(CSplitPaneDouble)
public:
    // Ignores the class name and title it is given and registers a plain class instead, so the
    // pane needs no view, document or frame.
    BOOL Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void*) override
    {
        return CWnd::Create(AfxRegisterWndClass(0), L"pane", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    // The panes are allocated by the splitter, and no other code here deletes them. The object
    // frees itself after its window's last message, so it must not be created on the stack.
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CSplitPaneDouble, CWnd)

TEST_F(TabPaintTest, SplitterStepsThroughPanesAndPaintsThroughTheVisualManager)
{
    CVizoSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&m_host, 1, 3));
    for (int col = 0; col < 3; col++)
        ASSERT_TRUE(splitter.CreateView(0, col, RUNTIME_CLASS(CSplitPaneDouble), CSize(100, 100), nullptr));
    ::SetWindowPos(splitter.GetSafeHwnd(), HWND_TOP, 0, 0, 360, 260, SWP_SHOWWINDOW);
    // Borderless, so that the bars are drawn as bars; cycling off, as the
    // frames' pane cycling leaves it.
    splitter.SetBorderSize(0);
    splitter.m_bCycleThroughPanes = FALSE;
    // Applies the new border size and the window size set above before anything is measured or
    // painted.
    splitter.RecalcLayout();

    // Nothing focused inside: no stepping, no first pane to go to.
    m_host.SetFocus();
    EXPECT_FALSE(splitter.CanActivateNextPane(FALSE));
    EXPECT_FALSE(splitter.ActivateFirstPane());

    // Starts in the middle pane, so that going to the first pane is a real change of focus.
    splitter.GetPane(0, 1)->SetFocus();
    EXPECT_TRUE(splitter.ActivateFirstPane());
    EXPECT_EQ(::GetFocus(), splitter.GetPane(0, 0)->GetSafeHwnd());
    // The argument asks for the previous pane when TRUE and the next one when FALSE. In the first
    // of three panes only the next exists.
    EXPECT_TRUE(splitter.CanActivateNextPane(FALSE));
    EXPECT_FALSE(splitter.CanActivateNextPane(TRUE)) << "no pane before the first";

    EXPECT_TRUE(splitter.ActivateLastPane());
    EXPECT_EQ(::GetFocus(), splitter.GetPane(0, 2)->GetSafeHwnd());
    EXPECT_FALSE(splitter.CanActivateNextPane(FALSE)) << "the focus leaves the splitter after the last pane";
    EXPECT_TRUE(splitter.CanActivateNextPane(TRUE));
    // With cycling on, the base rule wraps round.
    splitter.m_bCycleThroughPanes = TRUE;
    // The focus is still in the last pane, where the same call just gave FALSE, so only the wrap
    // can make it succeed.
    EXPECT_TRUE(splitter.CanActivateNextPane(FALSE));

    const std::vector<VmCall> calls = Repaint(splitter.GetSafeHwnd());
    const auto nBars = std::count_if(calls.begin(), calls.end(), [](const VmCall& c) { return std::string(c.what) == "splitter bar"; });
    // Three columns have two gaps between them, and with no border nothing else is recorded as a
    // bar.
    EXPECT_EQ(nBars, 2) << "one bar between each two columns";
    const auto it = std::find_if(calls.begin(), calls.end(), [](const VmCall& c) { return std::string(c.what) == "splitter bar"; });
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(Pixel(splitter.GetSafeHwnd(), it->rect.CenterPoint().x, it->rect.CenterPoint().y), kBarColor);
    // Takes the panes' windows down with it, and each pane then deletes itself.
    splitter.DestroyWindow();
}

TEST_F(TabPaintTest, PrintPreviewBackgroundComesFromTheVisualManager)
{
    CObject* pObject = RUNTIME_CLASS(CVizoPrintPreviewView)->CreateObject();
    // Gives null if the created object is of another class, so the next check covers both the
    // creation and the type.
    auto* pView = DYNAMIC_DOWNCAST(CVizoPrintPreviewView, pObject);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    // A view frees itself when its window goes.
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 80), &m_host, 0xEA21, nullptr));
    ::SetWindowPos(pView->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    // The middle of the 120 by 80 view, which was raised to the top so that no sibling covers the
    // point.
    EXPECT_EQ(Pixel(pView->GetSafeHwnd(), 60, 40), kPreviewColor);
    // pView is dangling after this call and must not be used or deleted.
    pView->DestroyWindow();
}

// ---- animated icons ----

TEST_F(TabWndTest, AnimatedIconStepsOnTheTimer)
{
    EXPECT_FALSE(m_tabs.StartTabIconAnimation(0)) << "no frames yet";
    // Eight frames of 16 x 16, the toolbar images the MDI frame keeps.
    CVizoToolBarImages frames;
    // The size must be known before the bitmap is added, as it decides the split: 128 / 16 = 8
    // frames.
    frames.SetImageSize(CSize(16, 16));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(128, 16, 1, 32, nullptr));
    ASSERT_GE(frames.AddImage(static_cast<HBITMAP>(bmp.GetSafeHandle())), 0);
    ASSERT_EQ(frames.GetCount(), 8);
    // The address of a local list is handed over, so it has to be withdrawn before the test ends.
    m_tabs.SetExternalToolBarImages(&frames);
    // Only indices 0 to 2 exist, so this is refused even though frames are now available.
    EXPECT_FALSE(m_tabs.StartTabIconAnimation(7));
    m_tabs.SetTabIconAnimationPeriod(150);
    ASSERT_TRUE(m_tabs.StartTabIconAnimation(1));
    EXPECT_FALSE(m_tabs.StartTabIconAnimation(1)) << "already running";
    EXPECT_TRUE(m_tabs.IsTabIconAnimated(1));
    EXPECT_FALSE(m_tabs.IsTabIconAnimated(0));
    EXPECT_EQ(m_tabs.m_tabs[1].m_nAnimationFrame, 0);

    // One frame every 150 ms, round after the eighth.
    std::vector<int> seen;
    // Each pass moves the test clock by one period and pumps the timer message through. Nine
    // passes give (i + 1) % 8: eight come back to frame 0, and the ninth shows that the animation
    // carries on.
    for (int i = 0; i < 9; i++) {
        PlatformAdvanceClock(150);
        Pump();
        seen.push_back(m_tabs.m_tabs[1].m_nAnimationFrame);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));

    m_tabs.StopTabIconAnimation(1);
    EXPECT_FALSE(m_tabs.IsTabIconAnimated(1));
    // -1 marks a tab that is not animated, since 0 is a valid frame.
    EXPECT_EQ(m_tabs.m_tabs[1].m_nAnimationFrame, -1);
    // Longer than two periods of 150 ms, so a timer still stepping this tab would have changed its
    // frame.
    PlatformAdvanceClock(350);
    Pump();
    EXPECT_EQ(m_tabs.m_tabs[1].m_nAnimationFrame, -1);
    // The image list is a local object, so the tab window has to let go of it before it is
    // destroyed.
    m_tabs.SetExternalToolBarImages(nullptr);
}
