// Tab windows in the Office 2013 and 2016 looks: the active tab joined to
// its page, the hot tab, and own tab colours as a stripe.
#include "Office2013Fixture.h"

#include "VizoTabWnd.h"

namespace office2013tabs_test {

// A plain tab window that is never created.
class CPlainTabs : public CVizoTabWnd {
public:
    CPlainTabs() : CVizoTabWnd(0)
    {
        for (int i = 0; i < 3; i++)
            m_tabs.emplace_back(CString(L"Tab"), -1, nullptr, i + 1, FALSE);
        m_iActiveTab = 0;
        m_rectTabsArea = CRect(0, 0, 200, 24);
        m_bVisualManagerStyle = TRUE;
    }
    void SetHot(int iTab) { m_iHighlightedTab = iTab; }
    void SetOwnColor(int iTab, COLORREF clr) { m_tabs[iTab].m_clrTab = clr; }
};

class Office2013TabsTest : public OfficeThemeTest {};

TEST_F(Office2013TabsTest, BlueActiveTabIsOutlinedAndOpenTowardsThePage)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CPlainTabs tabs;
    CVmCanvas canvas(80, 40);
    const CRect rect(10, 5, 60, 25); // top tabs: the page lies below
    vm.OnDrawTab(canvas.DC(), rect, 0, TRUE, &tabs);
    EXPECT_EQ(canvas.At(10, 15), RGB(171, 171, 171)); // left edge
    EXPECT_EQ(canvas.At(59, 15), RGB(171, 171, 171)); // right edge
    EXPECT_EQ(canvas.At(30, 5), RGB(171, 171, 171));  // top edge
    EXPECT_EQ(canvas.At(30, 3), kBack);
    // Extended one pixel into the page and not closed there.
    EXPECT_EQ(canvas.At(5, 25), kBack);
    EXPECT_NE(canvas.At(30, 25), RGB(171, 171, 171));
    EXPECT_EQ(canvas.At(20, 25), RGB(253, 253, 253));
}

TEST_F(Office2013TabsTest, HotTabAndOwnColourStripe)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CPlainTabs tabs;
    tabs.SetHot(1);
    tabs.SetOwnColor(2, RGB(200, 0, 0));
    CVmCanvas canvas(80, 40);
    vm.OnDrawTab(canvas.DC(), CRect(0, 0, 40, 24), 1, FALSE, &tabs);
    EXPECT_EQ(canvas.At(2, 12), RGB(207, 207, 207)); // Darker(Face, 0.1), beside the label
    EXPECT_EQ(canvas.At(20, 0), kBack);
    CVmCanvas own(80, 40);
    vm.OnDrawTab(own.DC(), CRect(0, 0, 40, 24), 2, FALSE, &tabs);
    EXPECT_EQ(own.At(20, 1), RGB(200, 0, 0));
    EXPECT_EQ(own.At(20, 3), RGB(200, 0, 0)); // 24 / 6 = 4 pixels
    EXPECT_NE(own.At(20, 5), RGB(200, 0, 0));
    EXPECT_NE(own.At(1, 1), RGB(200, 0, 0)); // inset by 2
}

} // namespace office2013tabs_test
