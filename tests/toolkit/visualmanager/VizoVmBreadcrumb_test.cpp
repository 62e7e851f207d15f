// The default look's breadcrumb: highlighted states, the arrow's direction,
// the background the control asks for, and the disabled text.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoBreadcrumb.h"

#include "WinStyles.h"

namespace {

class VizoVmBreadcrumbTest : public VizoVmTest {
protected:
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
};

// Answers the background-colour query as the control would.
class CBreadcrumbDouble : public CVizoBreadcrumb {
public:
    COLORREF m_clrBack = kNone;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BCCM_GETBKCOLOR)
            return static_cast<LRESULT>(m_clrBack);
        return CVizoBreadcrumb::WindowProc(message, wParam, lParam);
    }
};

TEST_F(VizoVmBreadcrumbTest, HighlightedStatesFillItemAndArrow)
{
    const COLORREF kHighlight = ::GetSysColor(COLOR_HIGHLIGHT), kOwn = RGB(200, 10, 10);
    struct Case {
        int state;
        COLORREF back;
        COLORREF item, overflow;
    } cases[] = {
        {0x20, kNone, kBack, kBack},           // normal: nothing
        {0x40, kNone, kHighlight, kHighlight}, // hot
        {0x1, kOwn, kOwn, kOwn},               // pressed, in the caller's colour
        {0x800, kNone, kHighlight, kBack},     // the other half hot: not the overflow button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CVmCanvas item(20, 10, kBack), arrow(20, 10, kBack), overflow(20, 10, kBack);
        VM()->OnFillBreadcrumbItem(item.DC(), nullptr, nullptr, CRect(0, 0, 20, 10), c.state, c.back);
        VM()->OnFillBreadcrumbItemArrow(arrow.DC(), nullptr, nullptr, CRect(0, 0, 20, 10), c.state, c.back);
        VM()->OnFillBreadcrumbOverflowButton(overflow.DC(), nullptr, CRect(0, 0, 20, 10), c.state, c.back);
        EXPECT_EQ(item.At(0, 5), c.item);
        EXPECT_EQ(item.At(19, 5), kBack); // the right-most column stays
        EXPECT_EQ(arrow.At(19, 5), c.item);
        EXPECT_EQ(arrow.At(0, 5), kBack); // the left-most column stays
        EXPECT_EQ(overflow.At(0, 5), c.overflow);
        EXPECT_EQ(overflow.At(19, 5), c.overflow);
    }
}

TEST_F(VizoVmBreadcrumbTest, ArrowPointsDownOnlyWhileTheMenuIsOpen)
{
    // Centre (10, 10), s = 3: down is (7,9)-(13,9)-(10,12); right is (9,7)-(9,13)-(12,10).
    struct Case {
        int state;
        bool down;
    } cases[] = {{0x1, true}, {0x20, false}, {0x40, false}, {0x800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CVmCanvas canvas(20, 20, RGB(255, 255, 255));
        VM()->OnDrawBreadcrumbArrow(canvas.DC(), nullptr, nullptr, CRect(0, 0, 20, 20), c.state, RGB(0, 0, 0));
        EXPECT_EQ(canvas.At(7, 9) == 0, c.down);  // the down arrow's top-left corner
        EXPECT_EQ(canvas.At(9, 13) == 0, !c.down); // the right arrow's lower corner
    }
    // -1 takes the system text colours: highlight text over a highlighted item.
    CVmCanvas canvas(20, 20, kBack);
    VM()->OnDrawBreadcrumbArrow(canvas.DC(), nullptr, nullptr, CRect(0, 0, 20, 20), 0x40, kNone);
    EXPECT_EQ(canvas.At(10, 10), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
}

TEST_F(VizoVmBreadcrumbTest, BackgroundAsksTheControl)
{
    CBreadcrumbDouble control;
    ASSERT_TRUE(control.CreateEx(0, nullptr, L"crumbs", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr));
    struct Case {
        COLORREF own;
        BOOL enabled;
        COLORREF fill, text;
    } cases[] = {
        {kNone, TRUE, RGB(255, 255, 255), RGB(0, 0, 0)},
        {RGB(30, 60, 90), TRUE, RGB(30, 60, 90), RGB(0, 0, 0)},
        {kNone, FALSE, RGB(255, 255, 255), GD().m_clrGrayedText},
    };
    for (const Case& c : cases) {
        control.m_clrBack = c.own;
        control.EnableWindow(c.enabled);
        CVmCanvas canvas(10, 10);
        EXPECT_EQ(VM()->OnFillBreadcrumbBackground(canvas.DC(), &control, CRect(0, 0, 10, 10)), c.text);
        EXPECT_EQ(canvas.At(5, 5), c.fill);
    }
    control.DestroyWindow();
}

TEST_F(VizoVmBreadcrumbTest, ProgressWithoutAThemeFillsHighlight)
{
    CVmCanvas canvas(100, 10);
    VM()->OnDrawBreadcrumbProgress(canvas.DC(), nullptr, CRect(0, 0, 100, 10), CRect(0, 0, 40, 10), 40);
    EXPECT_EQ(canvas.At(39, 5), GD().m_clrHilite);
    EXPECT_EQ(canvas.At(40, 5), RGB(1, 2, 3));
}

TEST_F(VizoVmBreadcrumbTest, OverflowGlyphIsADoubleChevron)
{
    CVmCanvas canvas(20, 20, RGB(255, 255, 255));
    VM()->OnDrawBreadcrumbOverflowGlyph(canvas.DC(), nullptr, CRect(0, 0, 20, 20), 0x20, RGB(0, 0, 0));
    // Two chevrons whose points lie left of their strokes' tops.
    EXPECT_EQ(canvas.At(8, 8), 0u);
    EXPECT_EQ(canvas.At(12, 8), 0u);
    EXPECT_EQ(canvas.At(10, 16), RGB(255, 255, 255));
}

} // namespace
