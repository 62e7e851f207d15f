// Splitter windows in a frame: pane geometry and ids, dragging bars with the
// mouse, keyboard splitting, next/previous pane activation, dynamic splits.
#include "AfxWinTestFixture.h"
#include "SplitterWnd.h"

#include <set>

// Rectangles in failure messages.
static void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom << ")";
}

namespace {

class CPaneDoc : public CDocument {
    DECLARE_DYNCREATE(CPaneDoc)
};
IMPLEMENT_DYNCREATE(CPaneDoc, CDocument)

// A plain view: the split and pane commands come from CView itself.
class CPaneView : public CView {
    DECLARE_DYNCREATE(CPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

// The metrics a themed subclass changes.
class CThinSplitter : public CSplitterWnd {
public:
    CThinSplitter()
    {
        m_cxBorder = m_cyBorder = 0;
        m_cxSplitter = m_cySplitter = m_cxSplitterGap = m_cySplitterGap = 5;
    }
};

class SplitterTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Splitter Test");
        m_app->InitApplication();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Split", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500)));
        m_app->m_pMainWnd = m_pFrame;
        m_pDoc = new CPaneDoc;
        m_pDoc->m_bAutoDelete = FALSE;
    }
    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        m_app->m_pMainWnd = nullptr;
        m_app.reset();
        DrainQueue();
        AfxWinTest::TearDown();
    }

    // A 2 x 2 static splitter of 400 x 300 pixels at the frame's client origin.
    void MakeStatic(CSplitterWnd& splitter)
    {
        ASSERT_TRUE(splitter.CreateStatic(m_pFrame, 2, 2));
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        context.m_pCurrentFrame = m_pFrame;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                ASSERT_TRUE(splitter.CreateView(row, col, RUNTIME_CLASS(CPaneView), CSize(150, 100), &context));
        // Shown first: the frame lays its pane out when it first hears its size.
        m_pFrame->ShowWindow(SW_SHOW);
        splitter.MoveWindow(0, 0, 400, 300);
        m_pFrame->UpdateWindow();
        PlatformPumpMessages();
    }

    static CRect PaneRect(CSplitterWnd& splitter, int row, int col)
    {
        CRect rc;
        splitter.GetPane(row, col)->GetWindowRect(&rc);
        splitter.ScreenToClient(&rc);
        return rc;
    }

    // Mouse input at the splitter's client coordinates.
    static void Drag(CWnd& wnd, CPoint from, CPoint to)
    {
        CPoint a = from, b = to;
        wnd.ClientToScreen(&a);
        wnd.ClientToScreen(&b);
        PlatformTestMouseMove(a.x, a.y);
        PlatformTestMouseButton(BackendButton::Left, true, a.x, a.y);
        PlatformPumpMessages();
        PlatformTestMouseMove((a.x + b.x) / 2, (a.y + b.y) / 2);
        PlatformTestMouseMove(b.x, b.y);
        PlatformPumpMessages();
        PlatformTestMouseButton(BackendButton::Left, false, b.x, b.y);
        PlatformPumpMessages();
    }

    std::unique_ptr<CWinApp> m_app;
    CFrameWnd* m_pFrame = nullptr;
    CPaneDoc* m_pDoc = nullptr;
};

TEST_F(SplitterTest, StaticPanesSitBetweenBordersAndBars)
{
    CSplitterWnd splitter;
    MakeStatic(splitter);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 2);

    // Border 2, gap 7: the first column gets its ideal 150, the last the rest.
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 152, 102));
    EXPECT_EQ(PaneRect(splitter, 0, 1), CRect(159, 2, 398, 102));
    EXPECT_EQ(PaneRect(splitter, 1, 0), CRect(2, 109, 152, 298));
    EXPECT_EQ(PaneRect(splitter, 1, 1), CRect(159, 109, 398, 298));
    int cur = 0, min = -1;
    splitter.GetColumnInfo(1, cur, min);
    EXPECT_EQ(cur, 239);
    EXPECT_EQ(min, 0);

    // Ids: the first pane id plus 16 per row plus the column.
    EXPECT_EQ(splitter.IdFromRowCol(1, 1), AFX_IDW_PANE_FIRST + 17);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            CWnd* pPane = splitter.GetPane(row, col);
            ASSERT_NE(pPane, nullptr);
            EXPECT_EQ(pPane->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + row * 16 + col);
            int r = -1, c = -1;
            EXPECT_TRUE(splitter.IsChildPane(pPane, &r, &c));
            EXPECT_EQ(r, row);
            EXPECT_EQ(c, col);
        }
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);
    EXPECT_FALSE(splitter.IsChildPane(m_pFrame, nullptr, nullptr));

    // The parts under the mouse.
    EXPECT_EQ(splitter.HitTest(CPoint(155, 50)), CSplitterWnd::hSplitterBar1);
    EXPECT_EQ(splitter.HitTest(CPoint(50, 105)), CSplitterWnd::vSplitterBar1);
    EXPECT_EQ(splitter.HitTest(CPoint(155, 105)), CSplitterWnd::splitterIntersection1);
    EXPECT_EQ(splitter.HitTest(CPoint(50, 50)), CSplitterWnd::noHit);
}

TEST_F(SplitterTest, LayoutRulesForSmallAndThemedSplitters)
{
    CThinSplitter splitter;
    MakeStatic(splitter);
    // No borders, 5-pixel gaps.
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(0, 0, 150, 100));
    EXPECT_EQ(PaneRect(splitter, 1, 1), CRect(155, 105, 400, 300));

    // A column below its minimum gets nothing; an ideal larger than the room
    // is cut down and leaves the last column empty.
    splitter.SetColumnInfo(0, 20, 30);
    splitter.RecalcLayout();
    EXPECT_EQ(PaneRect(splitter, 0, 0).Width(), 0);
    EXPECT_EQ(PaneRect(splitter, 0, 1), CRect(5, 0, 400, 100));
    splitter.SetColumnInfo(0, 1000, 0);
    splitter.RecalcLayout();
    EXPECT_EQ(PaneRect(splitter, 0, 0).Width(), 395);
    EXPECT_EQ(PaneRect(splitter, 0, 1).Width(), 0);
}

TEST_F(SplitterTest, DraggingABarResizesItsNeighbours)
{
    CSplitterWnd splitter;
    MakeStatic(splitter);

    // The column bar from x 155 to 205: column 0 grows by 50, column 1 shrinks.
    Drag(splitter, CPoint(155, 50), CPoint(205, 60));
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 202, 102));
    EXPECT_EQ(PaneRect(splitter, 0, 1), CRect(209, 2, 398, 102));
    EXPECT_EQ(PaneRect(splitter, 1, 0).Width(), 200);

    // The row bar, up by 40; the drag stops at the panes' start.
    Drag(splitter, CPoint(50, 105), CPoint(50, 65));
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 202, 62));
    EXPECT_EQ(PaneRect(splitter, 1, 0), CRect(2, 69, 202, 298));
    Drag(splitter, CPoint(50, 65), CPoint(50, -200));
    EXPECT_EQ(PaneRect(splitter, 0, 0).Height(), 0);

    // Esc during a drag puts everything back.
    splitter.SetRowInfo(0, 100, 0);
    splitter.RecalcLayout();
    CPoint a(205, 50), b(250, 50);
    splitter.ClientToScreen(&a);
    splitter.ClientToScreen(&b);
    PlatformTestMouseButton(BackendButton::Left, true, a.x, a.y);
    PlatformTestMouseMove(b.x, b.y);
    PlatformPumpMessages();
    EXPECT_TRUE(splitter.IsTracking());
    PlatformTestTypeKey(VK_ESCAPE);
    PlatformPumpMessages();
    EXPECT_FALSE(splitter.IsTracking());
    PlatformTestMouseButton(BackendButton::Left, false, b.x, b.y);
    PlatformPumpMessages();
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 202, 102));

    // The intersection moves both bars.
    Drag(splitter, CPoint(205, 105), CPoint(185, 125));
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 182, 122));
    EXPECT_EQ(PaneRect(splitter, 1, 1), CRect(189, 129, 398, 298));
}

TEST_F(SplitterTest, EscapeCancelsAKeyboardTrackAndEnterKeepsIt)
{
    CSplitterWnd splitter;
    MakeStatic(splitter);
    splitter.SetActivePane(0, 0);
    HWND hFocus = ::GetFocus();
    ASSERT_EQ(hFocus, splitter.GetPane(0, 0)->m_hWnd);

    ASSERT_TRUE(splitter.DoKeyboardSplit());
    PlatformTestTypeKey(VK_RIGHT);
    PlatformTestTypeKey(VK_DOWN);
    PlatformPumpMessages();
    PlatformTestTypeKey(VK_ESCAPE);
    PlatformPumpMessages();
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 152, 102));
    EXPECT_EQ(::GetFocus(), hFocus);

    ASSERT_TRUE(splitter.DoKeyboardSplit());
    PlatformTestTypeKey(VK_RIGHT);
    PlatformTestTypeKey(VK_RIGHT);
    PlatformTestTypeKey(VK_UP);
    PlatformTestTypeKey(VK_RETURN);
    PlatformPumpMessages();
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 168, 94));
    EXPECT_EQ(::GetFocus(), hFocus);
}

TEST_F(SplitterTest, NextAndPreviousPaneGoRowByRowAndWrap)
{
    CSplitterWnd splitter;
    MakeStatic(splitter);
    EXPECT_EQ(splitter.GetActivePane(), nullptr);
    EXPECT_FALSE(splitter.CanActivateNext());

    splitter.SetActivePane(1, 1);
    int row = -1, col = -1;
    EXPECT_EQ(splitter.GetActivePane(&row, &col), splitter.GetPane(1, 1));
    EXPECT_EQ(m_pFrame->GetActiveView(), splitter.GetPane(1, 1));
    EXPECT_EQ(::GetFocus(), splitter.GetPane(1, 1)->m_hWnd);
    EXPECT_TRUE(splitter.CanActivateNext());

    // Forward from the last pane wraps to the first; backward goes back.
    struct Step {
        UINT nID;
        int row, col;
    };
    const Step steps[] = {{ID_NEXT_PANE, 0, 0}, {ID_NEXT_PANE, 0, 1}, {ID_NEXT_PANE, 1, 0},
                          {ID_PREV_PANE, 0, 1}, {ID_PREV_PANE, 0, 0}, {ID_PREV_PANE, 1, 1}};
    for (const Step& s : steps) {
        // Through the frame's routing, as the accelerators send them.
        m_pFrame->SendMessage(WM_COMMAND, s.nID, 0);
        EXPECT_EQ(m_pFrame->GetActiveView(), splitter.GetPane(s.row, s.col)) << s.nID << " to " << s.row << "," << s.col;
    }

    // A hidden pane is passed over.
    splitter.SetColumnInfo(0, 0, 10);
    splitter.RecalcLayout();
    splitter.SetActivePane(0, 1);
    splitter.ActivateNext();
    EXPECT_EQ(splitter.GetActivePane(), splitter.GetPane(1, 1));

    // The commands are enabled only where they can work.
    CTestCmdUI ui;
    ui.m_nID = ID_NEXT_PANE;
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_NEXT_PANE, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_TRUE(ui.m_bEnabled);
    ui.m_nID = ID_WINDOW_SPLIT;
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_WINDOW_SPLIT, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_FALSE(ui.m_bEnabled); // static
}

TEST_F(SplitterTest, DynamicSplitterSplitsFromItsBoxesAndJoinsAgain)
{
    CSplitterWnd splitter;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPaneView);
    context.m_pCurrentDoc = m_pDoc;
    context.m_pCurrentFrame = m_pFrame;
    ASSERT_TRUE(splitter.Create(m_pFrame, 2, 2, CSize(20, 20), &context));
    m_pFrame->ShowWindow(SW_SHOW);
    splitter.MoveWindow(0, 0, 400, 300);
    PlatformPumpMessages();
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    // Box strips along the top and the left edge.
    EXPECT_EQ(splitter.HitTest(CPoint(200, 3)), CSplitterWnd::vSplitterBox);
    EXPECT_EQ(splitter.HitTest(CPoint(3, 200)), CSplitterWnd::hSplitterBox);
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(9, 9, 398, 298));

    // Dragging the row box down to y 120 splits there: a second view on the
    // same document.
    Drag(splitter, CPoint(200, 3), CPoint(200, 123));
    ASSERT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(9, 2, 398, 120));
    EXPECT_EQ(PaneRect(splitter, 1, 0), CRect(9, 127, 398, 298));
    auto* pNew = DYNAMIC_DOWNCAST(CPaneView, splitter.GetPane(1, 0));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetDocument(), m_pDoc);
    EXPECT_EQ(splitter.HitTest(CPoint(200, 3)), CSplitterWnd::noHit);

    // The column split from the keyboard starts in the middle (of the area
    // right of the box strip).
    splitter.SetActivePane(1, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_SPLIT, 0);
    EXPECT_TRUE(splitter.IsTracking());
    PlatformTestTypeKey(VK_RETURN);
    PlatformPumpMessages();
    ASSERT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_EQ(PaneRect(splitter, 0, 0), CRect(2, 2, 203, 120));
    EXPECT_NE(splitter.GetPane(1, 1), nullptr);
    EXPECT_FALSE(splitter.SplitColumn(100)); // no more than two

    // A bar dragged below the minimum removes its row; the row below moves up
    // with its ids, and the active view survives.
    splitter.SetActivePane(1, 1);
    CWnd* pLower = splitter.GetPane(1, 1);
    Drag(splitter, CPoint(50, 123), CPoint(50, 10));
    ASSERT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetPane(0, 1), pLower);
    EXPECT_EQ(splitter.GetActivePane(), pLower);
    EXPECT_EQ(m_pDoc->GetFirstViewPosition() != nullptr, true);
    int nViews = 0;
    for (POSITION pos = m_pDoc->GetFirstViewPosition(); pos;) {
        m_pDoc->GetNextView(pos);
        ++nViews;
    }
    EXPECT_EQ(nViews, 2);
    EXPECT_EQ(splitter.HitTest(CPoint(200, 3)), CSplitterWnd::vSplitterBox);
}

TEST_F(SplitterTest, PaintsBarsAndSunkenBordersAndInvalidatesWithoutADC)
{
    CSplitterWnd splitter;
    MakeStatic(splitter);
    splitter.Invalidate();
    splitter.UpdateWindow();
    CBackBuffer image;
    ASSERT_TRUE(PlatformCaptureWindow(splitter.m_hWnd, image));
    auto at = [&](int x, int y) { return CBackBuffer::ToColorRef(image.GetPixel(x, y)); };
    // Pane (0, 0) is 2..152 wide: its border takes 0..1 and 152..153, the
    // bar 154..156, the next pane's border 157..158.
    EXPECT_EQ(at(0, 50), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(1, 50), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(at(152, 50), ::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(at(153, 50), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    for (int x = 154; x < 157; ++x)
        EXPECT_EQ(at(x, 50), ::GetSysColor(COLOR_BTNFACE)) << x;
    EXPECT_EQ(at(157, 50), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(155, 105), ::GetSysColor(COLOR_BTNFACE)) << "intersection";

    splitter.ValidateRect(nullptr);
    splitter.DrawSplitterPart(nullptr, CSplitterWnd::splitBar, CRect(152, 0, 159, 300));
    CRect rcUpdate;
    EXPECT_TRUE(splitter.GetUpdateRect(&rcUpdate));
    EXPECT_EQ(rcUpdate, CRect(152, 0, 159, 300));
    for (int id : {AFX_IDC_HSPLITBAR, AFX_IDC_VSPLITBAR, AFX_IDC_SMALLARROWS}) {
        HCURSOR h = CSplitterWnd::GetSplitCursor(id);
        EXPECT_NE(h, nullptr) << id;
        EXPECT_EQ(h, CSplitterWnd::GetSplitCursor(id)) << "made once";
    }
    EXPECT_NE(CSplitterWnd::GetSplitCursor(AFX_IDC_HSPLITBAR), CSplitterWnd::GetSplitCursor(AFX_IDC_VSPLITBAR));
    // Loading one of these ids the usual way answers the same drawn cursor
    // (no module holds the class library's cursor resources).
    LPCTSTR name = MAKEINTRESOURCE(AFX_IDC_SMALLARROWS);
    EXPECT_EQ(::LoadCursorW(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name),
              CSplitterWnd::GetSplitCursor(AFX_IDC_SMALLARROWS));
    EXPECT_EQ(::LoadCursorW(AfxFindResourceHandle(MAKEINTRESOURCE(30999), RT_GROUP_CURSOR), MAKEINTRESOURCE(30999)), nullptr);
    // The chart's zoom and thumb-resize cursors load the same way, each its own.
    std::set<HCURSOR> chartCursors;
    for (int id : {AFX_IDC_CHART_ZOOM, AFX_IDC_THUMB_RESIZE_VERT, AFX_IDC_THUMB_RESIZE_HORZ}) {
        HCURSOR h = ::LoadCursorW(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_CURSOR), MAKEINTRESOURCE(id));
        EXPECT_NE(h, nullptr) << id;
        EXPECT_EQ(h, AfxDrawnResourceCursor(id)) << id;
        chartCursors.insert(h);
    }
    EXPECT_EQ(chartCursors.size(), 3u);
}

// A splitter outside any frame (in a dialog-like window) with plain controls
// as panes: the focus is the active pane, and what the panes report goes to
// the splitter's parent.
class CCommandSink : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> m_commands; // (id, code)
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

TEST_F(SplitterTest, ControlPanesOutsideAFrameCycleByFocusAndReportToTheParent)
{
    CCommandSink host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&host, 1, 2));
    splitter.SetColumnInfo(0, 100, 10);
    CEdit left, right;
    ASSERT_TRUE(left.Create(WS_CHILD | WS_VISIBLE, CRect(), &splitter, splitter.IdFromRowCol(0, 0)));
    ASSERT_TRUE(right.Create(WS_CHILD | WS_VISIBLE, CRect(), &splitter, splitter.IdFromRowCol(0, 1)));
    splitter.MoveWindow(0, 0, 300, 200);
    EXPECT_EQ(PaneRect(splitter, 0, 1), CRect(109, 2, 298, 198));

    splitter.SetActivePane(0, 1);
    EXPECT_EQ(::GetFocus(), right.m_hWnd);
    int col = -1;
    EXPECT_EQ(splitter.GetActivePane(nullptr, &col), &right);
    EXPECT_EQ(col, 1);
    splitter.ActivateNext();
    EXPECT_EQ(::GetFocus(), left.m_hWnd);

    PlatformTestTypeKey('A');
    PlatformPumpMessages();
    ASSERT_FALSE(host.m_commands.empty());
    EXPECT_EQ(host.m_commands.back(), std::make_pair(UINT(splitter.IdFromRowCol(0, 0)), UINT(EN_CHANGE)));
    splitter.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(SplitterTest, BadArgumentsAreRefused)
{
    CSplitterWnd a, b, c;
    EXPECT_FALSE(a.CreateStatic(m_pFrame, 0, 2));
    EXPECT_FALSE(a.CreateStatic(m_pFrame, 17, 1));
    EXPECT_FALSE(a.CreateStatic(nullptr, 1, 2));
    CCreateContext context;
    EXPECT_FALSE(b.Create(m_pFrame, 2, 2, CSize(10, 10), &context)); // no view class
    context.m_pNewViewClass = RUNTIME_CLASS(CPaneView);
    EXPECT_FALSE(b.Create(m_pFrame, 3, 1, CSize(10, 10), &context));
    ASSERT_TRUE(c.CreateStatic(m_pFrame, 1, 2));
    EXPECT_FALSE(c.CreateView(0, 2, RUNTIME_CLASS(CPaneView), CSize(10, 10), nullptr));
    EXPECT_TRUE(c.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(10, 10), nullptr));
    EXPECT_FALSE(c.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(10, 10), nullptr)) << "taken";
    EXPECT_FALSE(c.SplitRow(50)) << "static";
    c.DeleteColumn(0);
    EXPECT_EQ(c.GetColumnCount(), 2);
    int cur = -1, min = -1;
    c.GetRowInfo(5, cur, min);
    EXPECT_EQ(cur, 0);
    // A static splitter without all its panes still lays out what it has.
    c.MoveWindow(0, 0, 100, 100);
    EXPECT_EQ(c.GetPane(0, 1), nullptr);
}

} // namespace
