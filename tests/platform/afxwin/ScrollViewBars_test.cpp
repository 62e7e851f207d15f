// A scroll view driven through its own scroll bars with the mouse: the
// arrows scroll one line, the track one page, the dragged thumb takes the
// view along, all through the default window procedure's tracking.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"

namespace {

class CBarsDoc : public CDocument {
    DECLARE_DYNCREATE(CBarsDoc)
};
IMPLEMENT_DYNCREATE(CBarsDoc, CDocument)

class CBarsView : public CScrollView {
    DECLARE_DYNCREATE(CBarsView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        CScrollView::OnInitialUpdate();
        SetScrollSizes(MM_TEXT, CSize(2000, 3000), CSize(100, 100), CSize(10, 10));
    }
};
IMPLEMENT_DYNCREATE(CBarsView, CScrollView)

class ScrollViewBarsTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Bars Test");
        m_app->InitApplication();
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CBarsDoc), RUNTIME_CLASS(CFrameWnd),
                                                     RUNTIME_CLASS(CBarsView)));
        m_app->OnFileNew();
        auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_app->m_pMainWnd);
        ASSERT_NE(pFrame, nullptr);
        pFrame->MoveWindow(0, 0, 400, 300);
        pFrame->ShowWindow(SW_SHOW);
        m_pView = DYNAMIC_DOWNCAST(CBarsView, pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        DrainQueue();
        AfxWinTest::TearDown();
    }
    // A press and release at a point of the view's window rectangle.
    void ClickAt(int x, int y)
    {
        CRect wr;
        m_pView->GetWindowRect(&wr);
        PlatformTestClick(wr.left + x, wr.top + y);
        PlatformPumpMessages();
        PlatformAdvanceClock(GetDoubleClickTime() + 1);
    }
    std::unique_ptr<CWinApp> m_app;
    CBarsView* m_pView = nullptr;
};

TEST_F(ScrollViewBarsTest, ArrowsTrackAndThumbScrollTheView)
{
    CRect wr, cr;
    m_pView->GetWindowRect(&wr);
    m_pView->GetClientRect(&cr);
    ASSERT_TRUE(m_pView->GetStyle() & WS_VSCROLL);
    ASSERT_TRUE(m_pView->GetStyle() & WS_HSCROLL);
    // The vertical bar runs down the right edge, above the horizontal one.
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barX = wr.Width() - cxBar / 2 - 1, barBottom = wr.Height() - ::GetSystemMetrics(SM_CYHSCROLL);
    ClickAt(barX, barBottom - 5); // the down arrow
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 10));
    ClickAt(barX, barBottom - cxBar - 5); // the track below the thumb
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 110));
    ClickAt(5, barBottom + 5); // the left arrow: already at the left
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 110));

    // Dragging the thumb past the track's end scrolls to the last page.
    const int thumbY = cxBar + 110 * (barBottom - 2 * cxBar) / 3000;
    PlatformTestMouseButton(BackendButton::Left, true, wr.left + barX, wr.top + thumbY + 2);
    PlatformTestMouseMove(wr.left + barX, wr.bottom + 200);
    PlatformTestMouseButton(BackendButton::Left, false, wr.left + barX, wr.bottom + 200);
    PlatformPumpMessages();
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 3000 - cr.Height()));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The frame asks for its view with a border, which a view turns into the
// sunken client edge: the view fills the frame's client area and its own
// client area sits inside the edge and the bars.
TEST_F(ScrollViewBarsTest, TheFrameMakesItsViewWithASunkenClientEdge)
{
    EXPECT_TRUE(m_pView->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(m_pView->GetStyle() & WS_BORDER);
    CWnd* pFrame = m_pView->GetParent();
    CRect frameClient, wr, cr;
    pFrame->GetClientRect(&frameClient);
    m_pView->GetWindowRect(&wr);
    pFrame->ScreenToClient(&wr);
    EXPECT_EQ(wr, frameClient);
    m_pView->GetClientRect(&cr);
    const int edge = ::GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(cr.Width(), wr.Width() - 2 * edge - ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(cr.Height(), wr.Height() - 2 * edge - ::GetSystemMetrics(SM_CYHSCROLL));
}

} // namespace
