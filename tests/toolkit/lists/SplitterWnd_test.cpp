// The toolkit splitter: border sizes and the bars that follow them, layout
// held back until every pane exists, dialog mode (focused pane, commands and
// notifications up to the dialog) and the classic look.
#include "TabWndFixture.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoSplitterWnd.h"

#include "DC.h"

namespace {

class CSplitterPane : public CWnd {
public:
    BOOL CreateIn(CSplitterWnd& splitter, int row, int col)
    {
        // The id ties the window to its cell, since the splitter finds its panes by it. The 10 by
        // 10 size is a mark: a pane still 10 wide has not been laid out.
        return CWnd::Create(AfxRegisterWndClass(0), L"pane", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10),
                            &splitter, static_cast<UINT>(splitter.IdFromRowCol(row, col)));
    }
};

// Stands for the dialog: records what reaches it.
class CSplitterDialogHost : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> got;
    LRESULT nCommandAnswer = 0;

protected:
    // Commands and notifications end here and do not reach CWnd, so the sender gets exactly the
    // answer given below.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            got.emplace_back(message, wParam);
            return nCommandAnswer;
        }
        if (message == WM_NOTIFY) {
            got.emplace_back(message, wParam);
            // A value easy to recognise when it comes back through the splitter.
            return 77;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SplitterTest : public TabWndTest {
protected:
    void SetUp() override
    {
        TabWndTest::SetUp();
        ASSERT_TRUE(m_dlg.Create(AfxRegisterWndClass(0), L"dialog", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 50));
    }
    void TearDown() override
    {
        // The dialog is a child of the base fixture's host, so it goes first.
        m_dlg.DestroyWindow();
        TabWndTest::TearDown();
    }
    CSplitterDialogHost m_dlg;
};

TEST_F(SplitterTest, BorderSizesClampAndSetTheBarsAndGaps)
{
    CVizoSplitterWnd splitter;
    EXPECT_EQ(splitter.GetBorderSize(), 2);
    const int s = CVizoGlobalUtils::ScaleByDPI(3);
    struct Case {
        int nAsk, nStored;
    };
    // Sizes are held between 0 and 2, so -3 becomes 0 and 7 becomes 2. With s = 3 the bars are
    // max(5, 3) = 5 for border 0, max(5, 5) = 5 for 1 and max(5, 7) = 7 for 2.
    for (const Case& c : {Case{-3, 0}, Case{1, 1}, Case{7, 2}, Case{0, 0}}) {
        splitter.SetBorderSize(c.nAsk);
        EXPECT_EQ(splitter.GetBorderSize(), c.nStored) << c.nAsk;
        EXPECT_EQ(splitter.m_cxBorder, c.nStored);
        EXPECT_EQ(splitter.m_cyBorder, c.nStored);
        EXPECT_EQ(splitter.m_cxSplitter, std::max(5, s + 2 * c.nStored)) << c.nAsk;
        EXPECT_EQ(splitter.m_cxSplitterGap, splitter.m_cxSplitter);
        EXPECT_EQ(splitter.m_cySplitterGap, splitter.m_cySplitter);
    }
    // The plain numbers hold only where 3 is not scaled up. The last case of the loop left the
    // border at 0.
    if (s == 3) {
        EXPECT_EQ(splitter.m_cxSplitter, 5) << "3 + 0 is below the least bar";
        splitter.SetBorderSize(2);
        EXPECT_EQ(splitter.m_cxSplitter, 7);
    }
}

TEST_F(SplitterTest, NoLayoutUntilEveryPaneExistsNorForTheSameBorder)
{
    CVizoSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&m_dlg, 1, 2));
    CSplitterPane left, right;
    ASSERT_TRUE(left.CreateIn(splitter, 0, 0));
    // 120 is the wanted width and 10 the least one, so a width of 120 later proves that a layout
    // ran.
    splitter.SetColumnInfo(0, 120, 10);
    splitter.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    splitter.RecalcLayout();
    CRect rect;
    left.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 10) << "the second pane is missing: no layout";
    ASSERT_TRUE(right.CreateIn(splitter, 0, 1));
    splitter.RecalcLayout();
    left.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 120);
    // The same border again does not lay out; another one does.
    left.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER);
    // 2 is the border a new splitter starts with, so nothing changes and the pane keeps the size
    // it was just given.
    splitter.SetBorderSize(2);
    left.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 10);
    splitter.SetBorderSize(0);
    left.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 120);
    // Takes the pane windows down while their C++ objects still exist; left and right are
    // destroyed before the splitter object.
    splitter.DestroyWindow();
}

TEST_F(SplitterTest, InADialogTheFocusedPaneIsActiveAndCommandsGoUp)
{
    CVizoSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&m_dlg, 1, 2));
    splitter.SetDialogMode(TRUE);
    CSplitterPane left, right;
    ASSERT_TRUE(left.CreateIn(splitter, 0, 0));
    ASSERT_TRUE(right.CreateIn(splitter, 0, 1));
    // The focus is on the dialog and in neither pane, so there is no active pane to report.
    m_dlg.SetFocus();
    EXPECT_EQ(splitter.GetActivePane(), nullptr);
    EXPECT_FALSE(splitter.ActivateFirstPane());
    right.SetFocus();
    int row = -1, col = -1;
    EXPECT_EQ(splitter.GetActivePane(&row, &col), &right);
    EXPECT_EQ(col, 1);

    // A pane's command the splitter does not know reaches the dialog.
    splitter.SendMessage(WM_COMMAND, MAKEWPARAM(4242, BN_CLICKED), 0);
    ASSERT_EQ(m_dlg.got.size(), 1u);
    EXPECT_EQ(m_dlg.got[0].first, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(m_dlg.got[0].second), 4242);
    // Filled in as the right pane would send it, with its own handle and cell id.
    NMHDR hdr{right.GetSafeHwnd(), static_cast<UINT_PTR>(splitter.IdFromRowCol(0, 1)), NM_CLICK};
    EXPECT_EQ(splitter.SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)), 77)
        << "the dialog's answer is the notification's result";
    // The earlier command is still entry 0, so the notification is entry 1.
    ASSERT_EQ(m_dlg.got.size(), 2u);
    EXPECT_EQ(m_dlg.got[1].first, static_cast<UINT>(WM_NOTIFY));
    splitter.DestroyWindow();
}

TEST_F(SplitterTest, TheClassicLookDrawsTheBorderInShadowAndFace)
{
    CVizoSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&m_dlg, 1, 2));
    EXPECT_TRUE(splitter.IsVisualManagerDrawing());
    // With an id of 0 the next line would send WM_NULL, whose answer is 0 as well, and would pass
    // without having switched anything.
    ASSERT_NE(VIZOMSG_DOVO_ONSETCONTROLVMMODE, 0u);
    EXPECT_EQ(splitter.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, FALSE), 0);
    EXPECT_FALSE(splitter.IsVisualManagerDrawing());

    CClientDC dcWnd(&splitter);
    CDC dc;
    dc.CreateCompatibleDC(&dcWnd);
    CBitmap bmp;
    // Made from the window's DC, because a new memory DC holds only a monochrome bitmap of one
    // pixel.
    bmp.CreateCompatibleBitmap(&dcWnd, 20, 20);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // A colour the splitter would hardly use, so a pixel that still has it was not painted.
    dc.FillSolidRect(0, 0, 20, 20, RGB(1, 2, 3));
    splitter.DrawSplitterPart(&dc, CSplitterWnd::splitBorder, CRect(0, 0, 20, 20));
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Along the middle row, x = 0 is the outer ring, x = 1 the inner one and x = 10 the inside,
    // which must stay untouched.
    EXPECT_EQ(dc.GetPixel(0, 10), gd.m_clrBtnShadow);
    EXPECT_EQ(dc.GetPixel(1, 10), gd.m_clrBtnFace);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(1, 2, 3));
    // A bitmap cannot be deleted while selected into a DC, so the old one goes back before both
    // are destroyed.
    dc.SelectObject(pOld);
    splitter.DestroyWindow();
}

} // namespace
