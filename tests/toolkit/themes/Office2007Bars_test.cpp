// The Office 2007 look's bars: grippers fitted to their strip, toolbar button
// faces per style and state, popup menu separators, the menu bar's gradient
// per docking side, read back from memory DCs.
#include "Office2007Fixture.h"
#include "VizoVmCanvas.h"

#include "VizoMenuBar.h"
#include "VizoOutlookBarToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager2007.h"

namespace {

class Office2007BarsTest : public Office2007ThemeTest {};

} // namespace

TEST_F(Office2007BarsTest, GripperCopiesFitTheStrip)
{
    const struct {
        int length, size, count, first;
    } cases[] = {{30, 4, 6, 3}, {8, 4, 1, 2}, {7, 4, 0, 0}, {4, 4, 0, 0}, {30, 0, 0, 0}, {-5, 4, 0, 0}, {30, -4, 0, 0}};
    for (const auto& c : cases) {
        int first = -1;
        EXPECT_EQ(CVizoVisualManager2007::GripperCopies(c.length, c.size, first), c.count) << c.length << "/" << c.size;
        EXPECT_EQ(first, c.first) << c.length << "/" << c.size;
    }

    // Drawn: nothing before the first copy, nothing past the last.
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->m_ToolBarGripper.GetCount(), 0);
    const CSize image = p->m_ToolBarGripper.GetImageSize();
    CVmCanvas canvas(20, 40);
    p->OnDrawBarGripper(canvas.DC(), CRect(0, 0, 20, 40), TRUE, nullptr);
    int first = 0;
    const int count = CVizoVisualManager2007::GripperCopies(40, image.cy, first);
    ASSERT_GT(count, 0);
    int top = -1, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            if (canvas.At(x, y) != kBack) {
                EXPECT_GE(x, 20 - image.cx) << "outside the strip at " << x << "," << y;
                top = top < 0 ? y : top;
                bottom = y;
            }
    EXPECT_GE(top, first);
    EXPECT_LT(bottom, first + count * image.cy);
    EXPECT_GE(top, 0) << "nothing drawn";
}

TEST_F(Office2007BarsTest, ToolbarButtonFaceByStyleAndState)
{
    constexpr UINT C = TBBS_VIZO_CHECKED, P = TBBS_VIZO_PRESSED, D = TBBS_VIZO_DISABLED;
    const struct {
        UINT style;
        int state, index;
    } cases[] = {
        {0, 0, -1}, {0, 1, -1}, {0, 2, 1},                // plain: only hot
        {C, 0, -1}, {C, 1, 3},  {C, 2, 4},                // checked: no face at rest
        {P, 0, 2},  {P | C, 2, 2},                        // the pressed style wins
        {D, 2, -1}, {D | C, 0, 0}, {D | C | P, 2, 0},     // disabled: only checked
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoVisualManager2007::ToolBarButtonFaceIndex(c.style, c.state), c.index)
            << std::hex << c.style << " state " << c.state;

    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoToolbarButton button(100, -1, L"B");
    button.m_nStyle |= TBBS_VIZO_CHECKED;
    CVmCanvas rest(24, 22), hot(24, 22);
    p->OnFillButtonInterior(rest.DC(), &button, CRect(0, 0, 24, 22), 0);
    p->OnFillButtonInterior(hot.DC(), &button, CRect(0, 0, 24, 22), 2);
    EXPECT_EQ(rest.Count(kBack), 24 * 22);
    EXPECT_NE(hot.At(12, 11), kBack);
}

TEST_F(Office2007BarsTest, PopupSeparatorRunsToANearEdge)
{
    const CRect client(0, 0, 200, 20);
    const struct {
        int right, expected;
    } cases[] = {{151, 200}, {150, 150}, {199, 200}, {200, 200}, {230, 230}};
    for (const auto& c : cases) {
        CRect rect(30, 5, c.right, 7);
        CVizoVisualManager2007::PopupSeparatorRight(rect, client);
        EXPECT_EQ(rect.right, c.expected) << c.right;
    }
}

TEST_F(Office2007BarsTest, MenuBarGradientFollowsTheDockingSide)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrMenuBarGradientLight = p->m_clrMenuBarGradientDark = RGB(0, 0, 200);
    p->m_clrMenuBarGradientVertLight = p->m_clrMenuBarGradientVertDark = RGB(200, 0, 0);
    const struct {
        DWORD align;
        COLORREF expected;
    } cases[] = {{CBRS_VIZO_ALIGN_TOP, RGB(0, 0, 200)},
                 {CBRS_VIZO_ALIGN_BOTTOM, RGB(0, 0, 200)},
                 {CBRS_VIZO_ALIGN_LEFT, RGB(200, 0, 0)},
                 {CBRS_VIZO_ALIGN_RIGHT, RGB(200, 0, 0)}};
    for (const auto& c : cases) {
        CVizoMenuBar bar;
        bar.SetBarStyle(c.align);
        CVmCanvas canvas(30, 30);
        p->OnFillBarBackground(canvas.DC(), &bar, CRect(0, 0, 30, 30), CRect(0, 0, 30, 30), FALSE);
        EXPECT_EQ(canvas.Count(c.expected), 30 * 30) << std::hex << c.align;
    }

    // Without images: the Office 2003 fill, not the style's pair.
    UseBitsPerPixel(8);
    p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrMenuBarGradientVertLight = p->m_clrMenuBarGradientVertDark = RGB(200, 0, 0);
    CVizoMenuBar bar;
    bar.SetBarStyle(CBRS_VIZO_ALIGN_LEFT);
    CVmCanvas canvas(30, 30);
    p->OnFillBarBackground(canvas.DC(), &bar, CRect(0, 0, 30, 30), CRect(0, 0, 30, 30), FALSE);
    EXPECT_EQ(canvas.Count(RGB(200, 0, 0)), 0);
}

TEST_F(Office2007BarsTest, HighlightBrushesBecomeTheStyleGradients)
{
    // The highlight brushes, reachable.
    class CHighlights : public CVizoVisualManager2007 {
    public:
        using CVizoVisualManager2007::m_highlightBrush;
        using CVizoVisualManager2007::m_highlightCheckedBrush;
        using CVizoVisualManager2007::m_highlightPressedBrush;
    };
    ASSERT_NE(Use(0), nullptr);
    CHighlights vm;
    vm.OnUpdateSystemColors();
    ASSERT_TRUE(vm.CanDrawImage());
    CHighlights* p = &vm;
    p->m_clrHotStart = p->m_clrHotFinish = RGB(200, 0, 0);
    p->m_clrPressedStart = p->m_clrPressedFinish = RGB(0, 200, 0);
    p->m_clrCheckedStart = p->m_clrCheckedFinish = RGB(0, 0, 200);
    const struct {
        CBrush* brush;
        COLORREF expected;
    } cases[] = {{&p->m_highlightBrush, RGB(200, 0, 0)},
                 {&p->m_highlightPressedBrush, RGB(0, 200, 0)},
                 {&p->m_highlightCheckedBrush, RGB(0, 0, 200)}};
    for (const auto& c : cases) {
        CVmCanvas canvas(20, 20);
        p->FillAreaWithBrush(canvas.DC(), CRect(0, 0, 20, 20), c.brush, nullptr);
        EXPECT_EQ(canvas.Count(c.expected), 20 * 20) << std::hex << c.expected;
    }
    // Any other brush fills as the Office 2003 look does.
    CBrush other(RGB(9, 9, 9));
    CVmCanvas canvas(20, 20);
    p->FillAreaWithBrush(canvas.DC(), CRect(0, 0, 20, 20), &other, nullptr);
    EXPECT_EQ(canvas.Count(RGB(200, 0, 0)) + canvas.Count(RGB(0, 200, 0)) + canvas.Count(RGB(0, 0, 200)), 0);
}

// The Outlook window's bottom toolbar has its own back: the style's image,
// else the TOOLBAR gradient; not an ordinary toolbar's fill.
TEST_F(Office2007BarsTest, OutlookToolbarTakesItsOwnBack)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CRect rect(0, 0, 40, 30);
    CVizoOutlookBarToolBar outlook;
    CVizoToolBar plain;
    outlook.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    plain.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    auto fill = [&](CVizoToolBar& bar, CVmCanvas& canvas) {
        p->OnFillBarBackground(canvas.DC(), &bar, rect, rect, FALSE);
    };
    if (p->m_ctrlOutlookWndBar.IsValid()) {
        CVmCanvas withImage(40, 30), other(40, 30);
        fill(outlook, withImage);
        fill(plain, other);
        EXPECT_NE(withImage.At(20, 2), other.At(20, 2)) << "the Outlook back image";
    }
    p->m_ctrlOutlookWndBar.CleanUp();
    p->m_clrFaceStart = p->m_clrFaceFinish = RGB(0, 200, 0);
    CVmCanvas gradient(40, 30), other(40, 30);
    fill(outlook, gradient);
    fill(plain, other);
    EXPECT_EQ(gradient.Count(RGB(0, 200, 0)), 40 * 30);
    EXPECT_NE(other.Count(RGB(0, 200, 0)), 40 * 30);
}
