// A window's tool hit test: the visible child under a client point is the
// tool, named by its window; elsewhere there is none.
#include "AfxWinTestFixture.h"

namespace {

class ToolHitTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(m_shown.Create(nullptr, L"a", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &m_host, 101));
        ASSERT_TRUE(m_hidden.Create(nullptr, L"b", WS_CHILD, CRect(100, 10, 150, 40), &m_host, 102));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        AfxWinTest::TearDown();
    }
    CWnd m_host;
    CWnd m_shown;
    CWnd m_hidden;
};

TEST_F(ToolHitTest, TheVisibleChildUnderThePointIsTheTool)
{
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(m_host.OnToolHitTest(CPoint(20, 20), &ti), 101);
    EXPECT_EQ(ti.hwnd, m_host.GetSafeHwnd());
    EXPECT_EQ(ti.uId, reinterpret_cast<UINT_PTR>(m_shown.GetSafeHwnd()));
    EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    // Without a record the id still comes back.
    EXPECT_EQ(m_host.OnToolHitTest(CPoint(59, 39), nullptr), 101);
}

TEST_F(ToolHitTest, HiddenChildrenEmptyPlacesAndOutsidePointsGiveNone)
{
    struct Case {
        CPoint pt;
        const char* what;
    };
    for (const Case& c : {Case{CPoint(120, 20), "over the hidden child"}, Case{CPoint(200, 150), "over no child"},
                          Case{CPoint(400, 20), "outside the window"}, Case{CPoint(-5, 20), "left of the window"}}) {
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        EXPECT_EQ(m_host.OnToolHitTest(c.pt, &ti), -1) << c.what;
        EXPECT_EQ(ti.uFlags, 0u) << c.what;
    }
    // A window object without a window has no tools.
    CWnd none;
    EXPECT_EQ(none.OnToolHitTest(CPoint(1, 1), nullptr), -1);
}

} // namespace
