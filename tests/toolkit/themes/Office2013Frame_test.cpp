// Pane and mini-frame captions, status panes, popup buttons and tooltips in
// the Office 2013 and 2016 looks.
#include "Office2013Fixture.h"

#include "VizoMenuImages.h"
#include "VizoPopupWindow.h"
#include "VizoStatusBar.h"
#include "VizoToolTipParams.h"

namespace office2013frame_test {

class Office2013FrameTest : public OfficeThemeTest {};

TEST_F(Office2013FrameTest, PaneCaptionsOnTheBarFace)
{
    struct Row {
        int nStyle;
        BOOL bActive;
        COLORREF text; // -1: the accent text
    };
    constexpr COLORREF kAccentText = static_cast<COLORREF>(-1);
    const Row rows[] = {{0, TRUE, kAccentText},
                        {0, FALSE, RGB(70, 70, 70)},
                        {1, TRUE, RGB(43, 87, 154)}, // a dark accent: the accent itself
                        {1, FALSE, RGB(68, 68, 68)},
                        {3, FALSE, RGB(233, 233, 233)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nStyle << " active " << row.bActive);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CVmCanvas canvas(40, 30);
        const COLORREF clr = vm.OnFillDockingBarCaption(canvas.DC(), nullptr, row.bActive, CRect(0, 0, 40, 20));
        EXPECT_EQ(clr, row.text == kAccentText ? vm.m_clrAccentText : row.text);
        EXPECT_EQ(canvas.At(10, 20), GD().m_clrBarFace); // one pixel taller
        EXPECT_EQ(canvas.At(10, 21), kBack);
    }
}

TEST_F(Office2013FrameTest, PopupCloseButtonIsRedOtherButtonsHighlight)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CVizoPopupWndButton close;
    close.SetImage(CVizoMenuImages::IdClose);
    close.m_bHighlighted = TRUE;
    EXPECT_TRUE(vm.IsPopupWindowButtonThemed(&close));
    CVmCanvas canvas(30, 30);
    vm.OnFillPopupWindowButton(canvas.DC(), CRect(0, 0, 20, 20), &close);
    EXPECT_EQ(canvas.At(1, 1), RGB(232, 17, 35));
    EXPECT_EQ(vm.OnDrawPopupWindowButtonBorder(canvas.DC(), CRect(0, 0, 20, 20), &close), 1);

    CVizoPopupWndButton other;
    other.SetImage(CVizoMenuImages::IdArrowDown);
    other.m_bHighlighted = TRUE;
    CVmCanvas plain(30, 30);
    vm.OnFillPopupWindowButton(plain.DC(), CRect(0, 0, 20, 20), &other);
    EXPECT_EQ(plain.At(1, 1), COfficePeek::Highlight(vm));
}

TEST_F(Office2013FrameTest, StatusPaneTextOnTheDarkStrip)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    VIZO_STATUSPANE_INFO pane{};
    pane.clrText = static_cast<COLORREF>(-1);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &pane), RGB(240, 240, 240));
    pane.nStyle = SBPS_VIZO_DISABLED;
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &pane), vm.m_clrTextDisabled);
    // A pane's own colour wins.
    pane.nStyle = 0;
    pane.clrText = RGB(1, 2, 3);
    EXPECT_NE(vm.GetStatusBarPaneTextColor(nullptr, &pane), RGB(240, 240, 240));
}

TEST_F(Office2013FrameTest, TooltipRecord)
{
    CVizoVisualManager2013& vm2013 = Look2013(CVizoVisualManager2013::Office2013_White);
    CVizoToolTipParams params;
    params.m_bRoundedCorners = TRUE;
    EXPECT_TRUE(vm2013.GetToolTipParams(params, nullptr));
    EXPECT_FALSE(params.m_bRoundedCorners);
    EXPECT_EQ(params.m_clrFill, RGB(255, 255, 255));
    EXPECT_EQ(params.m_clrFillGradient, static_cast<COLORREF>(-1));
    EXPECT_EQ(params.m_clrText, RGB(59, 59, 59));
    EXPECT_EQ(params.m_clrBorder, RGB(162, 162, 162));
    EXPECT_EQ(params.m_nPaddingX, 4);
    EXPECT_EQ(params.m_nPaddingY, 4);

    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager2016& gray = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CVizoToolTipParams grayParams;
    gray.GetToolTipParams(grayParams, nullptr);
    EXPECT_EQ(grayParams.m_clrFill, RGB(240, 240, 240));
    EXPECT_EQ(grayParams.m_clrBorder, RGB(171, 171, 171));
    EXPECT_EQ(grayParams.m_clrText, RGB(38, 38, 38));
}

} // namespace office2013frame_test
