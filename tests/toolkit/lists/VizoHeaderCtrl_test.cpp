// The themed header: sort marks alone or several, headers of two text
// lines (taller by a line height, the arrow a line height wide), the sort
// arrow's square and its slant, hot tracking, and the header drawn whole
// by the visual manager over the platform's header.
#include "VizoHeaderCtrl.h"

#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs a live header control and checks its sort marks, layout height, arrow rectangles and hot
// item. CArrowHeader notes each rectangle handed to OnDrawSortArrow and passes the call on, so the
// normal drawing still happens. Each test starts with a new parent and three columns of 100
// pixels. Paint empties the notes and paints at once, so a test reads the arrows of that one
// painting, and LayoutHeight asks for the height without moving the window.
class CArrowHeader : public CVizoHeaderCtrl {
public:
    std::vector<CRect> arrows;
    void OnDrawSortArrow(CDC* pDC, CRect rect) override
    {
        arrows.push_back(rect);
        CVizoHeaderCtrl::OnDrawSortArrow(pDC, rect);
    }
};

class VizoHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        // The themed header builds on the platform's header class, so that class must be
        // registered before Create.
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        // The parent covers 100 to 500 across and 100 to 400 down, so the mouse starts well away
        // from it and no column is hot by accident.
        PlatformTestMouseMove(1900, 1070);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                      L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_HOTTRACK, CRect(0, 0, 400, 24), &m_parent, 5));
        for (int i = 0; i < 3; ++i) {
            HDITEMW item{};
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
            item.cxy = 100;
            item.fmt = HDF_STRING;
            item.pszText = const_cast<wchar_t*>(L"Column");
            m_header.InsertItem(i, &item);
        }
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        // The windows go before the visual manager, since they draw through it.
        m_header.DestroyWindow();
        m_parent.DestroyWindow();
        PlatformPumpMessages();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        CVizoVisualManager::DestroyActive(FALSE);
    }
    int LayoutHeight()
    {
        CRect rc(0, 0, 400, 300);
        WINDOWPOS wp{};
        // Layout takes the room in rc and answers in wp. The header cuts its strip off the top, so
        // the new top of rc equals the strip's height.
        HDLAYOUT layout{&rc, &wp};
        EXPECT_TRUE(m_header.Layout(&layout));
        EXPECT_EQ(rc.top, wp.cy);
        return wp.cy;
    }
    void Paint()
    {
        m_header.arrows.clear();
        m_header.Invalidate();
        // Invalidate just marks the window; UpdateWindow paints it before returning, so the arrows
        // are there when Paint ends.
        m_header.UpdateWindow();
    }

    CWnd m_parent;
    CArrowHeader m_header;
};

TEST_F(VizoHeaderTest, SortMarksAloneOrSeveral)
{
    // The steps share one header, so each starts with the marks the one before left. A state of 1
    // is ascending, -1 descending and 0 no mark.
    struct Step {
        int column;
        BOOL ascending, add, multiple;
        int want0, want1;
    } steps[] = {
        {0, TRUE, FALSE, FALSE, 1, 0},
        {1, FALSE, TRUE, FALSE, 0, -1}, // add without multiple sort: the first mark goes
        {0, TRUE, TRUE, TRUE, 1, -1},   // with both, the marks add up
        {1, TRUE, FALSE, TRUE, 0, 1},   // without add, only the new one stays
        {-1, TRUE, FALSE, TRUE, 0, 0},  // a negative column clears all
    };
    for (const Step& s : steps) {
        m_header.EnableMultipleSort(s.multiple);
        m_header.SetSortColumn(s.column, s.ascending, s.add);
        EXPECT_EQ(m_header.GetColumnState(0), s.want0) << s.column;
        EXPECT_EQ(m_header.GetColumnState(1), s.want1) << s.column;
    }
}

TEST_F(VizoHeaderTest, SortArrowIsASquareAtTheRightLessItsSlant)
{
    m_header.SetSortColumn(1, FALSE);
    Paint();
    ASSERT_EQ(m_header.arrows.size(), 1u);
    CRect item;
    m_header.GetItemRect(1, item);
    // Five pixels stay free above and below. With an item 24 high the side is 14, and the slant 14
    // * 0.134 = 1.876 is cut to 1, so the arrow is 14 wide and 12 high.
    const int side = item.Height() - 10;
    const CRect& a = m_header.arrows[0];
    EXPECT_EQ(a.right, item.right - 5);
    EXPECT_EQ(a.Width(), side);
    EXPECT_EQ(a.top, item.top + 5 + static_cast<int>(side * 0.134));
    EXPECT_EQ(a.bottom, item.bottom - 5 - static_cast<int>(side * 0.134));
}

TEST_F(VizoHeaderTest, TwoTextLinesAddALineHeight)
{
    // Measured while the header still has one line, as the base for both comparisons below.
    const int one = LayoutHeight();
    m_header.SetTextLines(2);
    ASSERT_GT(m_header.GetLineHeight(), 0);
    EXPECT_EQ(LayoutHeight(), one + m_header.GetLineHeight());
    CRect wr;
    m_header.GetWindowRect(wr);
    EXPECT_EQ(wr.Height(), one + m_header.GetLineHeight()); // resized to it
    m_header.SetSortColumn(0);
    Paint();
    ASSERT_EQ(m_header.arrows.size(), 1u);
    CRect item;
    m_header.GetItemRect(0, item);
    // With two lines the arrow follows other measures: 2 pixels from the right edge instead of 5,
    // and as wide as a line is high.
    EXPECT_EQ(m_header.arrows[0].right, item.right - 2);
    EXPECT_EQ(m_header.arrows[0].Width(), m_header.GetLineHeight());
}

TEST_F(VizoHeaderTest, HotItemFollowsTheMouseAndLeaves)
{
    // Sent straight to the header in its own coordinates. With columns of 100 pixels, 150 lies in
    // item 1 and 250 in item 2.
    m_header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(m_header.GetHotItem(), 1);
    m_header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(250, 10));
    EXPECT_EQ(m_header.GetHotItem(), 2);
    m_header.SendMessage(WM_MOUSELEAVE, 0, 0);
    // -1 means no item is hot. The leave message has to clear it, since no further move arrives
    // once the mouse is outside.
    EXPECT_EQ(m_header.GetHotItem(), -1);
    EXPECT_FALSE(m_header.IsDialogControl());
}

} // namespace
