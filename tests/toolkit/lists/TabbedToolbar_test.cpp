// The tabbed toolbar: toolbars added as tabs lose their gripper, one
// toolbar alone keeps the tab row, and the bar takes the largest hosted
// toolbar's size plus the tab row.
#include "ButtonTestFixture.h"
#include "VizoTabWnd.h"
#include "VizoTabbedToolbar.h"

#include <memory>

namespace tabbed_toolbar_test {

// Hosts two toolbars of different sizes in one tabbed bar and compares the tab window's rectangle
// with what CalcTabWndSize makes of the largest page, the border and the tab row. The steps build
// on each other: AddTab is refused until Create has made the bar, each toolbar gets its size
// before it is added, and the toolbars are destroyed ahead of the bar that hosts them.
class TabbedToolbarTest : public ButtonTest {};

TEST_F(TabbedToolbarTest, HostedToolbarsSizeTheBarAndKeepTheTabRow)
{
    CVizoTabbedToolbar bar;
    CVizoToolBar loose;
    EXPECT_FALSE(bar.AddTab(&loose)) << "no bar yet";
    ASSERT_TRUE(bar.Create(&m_parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900, 1));
    ASSERT_NE(bar.GetTabWnd(), nullptr);
    EXPECT_EQ(bar.GetTabWnd()->GetDlgCtrlID(), 101);

    CVizoToolBar small, large;
    // Created with a gripper on purpose, so the check after AddTab shows that hosting took it
    // away.
    ASSERT_TRUE(small.CreateEx(&m_parent, VIZO_TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    small.SetWindowText(L"Small");
    small.SetWindowPos(nullptr, 0, 0, 60, 24, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(bar.AddTab(&small));
    EXPECT_EQ(small.GetBarStyle() & CBRS_GRIPPER, 0u) << "a hosted toolbar has no gripper";
    EXPECT_EQ(small.GetParent(), bar.GetTabWnd());
    EXPECT_GT(bar.GetTabWnd()->GetTabsHeight(), 0) << "one toolbar alone keeps its tab row";

    ASSERT_TRUE(large.CreateEx(&m_parent, VIZO_TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    large.SetWindowText(L"Large");
    large.SetWindowPos(nullptr, 0, 0, 140, 30, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(bar.AddTab(&large));
    CVizoTabWnd* pTab = bar.GetTabWnd();
    const CSize sizeMax = pTab->GetMaxWindowSize();
    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    EXPECT_EQ(rectTab.Size(), CVizoTabbedToolbar::CalcTabWndSize(sizeMax, pTab->GetTabBorderSize(), pTab->GetTabsHeight()));
    // The formula with fixed numbers: the width is 140 plus a border of 2 on each side, the height
    // 30 plus the row of 20 plus 6 more.
    EXPECT_EQ(CVizoTabbedToolbar::CalcTabWndSize(CSize(140, 30), 2, 20), CSize(144, 56));
    EXPECT_EQ(pTab->GetTabsNum(), 2);
    large.DestroyWindow();
    small.DestroyWindow();
    bar.DestroyWindow();
    EXPECT_EQ(bar.GetTabWnd(), nullptr);
}

} // namespace tabbed_toolbar_test
