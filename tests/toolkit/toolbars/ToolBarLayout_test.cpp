// Toolbar layout: the chevron takes what does not fit at the right edge,
// separators that would start a row or double vanish, the floating width is
// the narrowest giving the same rows, and stretched bars ask for 0x7FFF.
#include "ToolBarFixture.h"

namespace {

std::vector<int> HiddenIndexes(const CVizoToolBar& bar)
{
    std::vector<int> hidden;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (bar.GetButton(i)->IsHidden())
            hidden.push_back(i);
    return hidden;
}

} // namespace

TEST_F(ToolBarTest, ANarrowDockedBarHidesTheRestInTheChevronAtTheRightEdge)
{
    CModelToolBar bar;
    bar.EnableCustomizeButton(TRUE, 0, CString());
    MakeBar(bar, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}, 400);
    CCustomizeButton* pChevron = bar.Chevron();
    ASSERT_NE(pChevron, nullptr);
    EXPECT_TRUE(pChevron->GetHiddenButtons().empty()) << "everything fits in 400 pixels";
    EXPECT_TRUE(pChevron->IsHidden()) << "a chevron without a command and nothing hidden is not shown";

    const int nButton = bar.GetButtonSize().cx;
    bar.SetWindowPos(nullptr, 0, 0, 4 * nButton, 30, SWP_NOMOVE | SWP_NOZORDER);
    bar.LayoutButtons();
    ExpectValid(bar);
    CRect rectClient;
    bar.GetClientRect(&rectClient);

    ASSERT_FALSE(pChevron->GetHiddenButtons().empty());
    EXPECT_FALSE(pChevron->IsHidden());
    EXPECT_EQ(pChevron->GetRect().right, rectClient.right - 1) << "the chevron sits at the right edge";
    const std::vector<int> hidden = HiddenIndexes(bar);
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(static_cast<size_t>(hidden.size()), pChevron->GetHiddenButtons().size());
    // What is hidden is the tail of the bar, in order, and nothing placed
    // reaches under the chevron.
    for (size_t i = 0; i < hidden.size(); ++i) {
        EXPECT_EQ(hidden[i], hidden[0] + static_cast<int>(i));
        EXPECT_EQ(pChevron->GetHiddenButtons()[i], bar.GetButton(hidden[i]));
    }
    for (int i = 0; i < hidden[0]; ++i)
        EXPECT_LE(bar.GetButton(i)->GetRect().right, pChevron->GetRect().left) << "button " << i;
    EXPECT_TRUE(bar.HasVisibleCustomizeButton());

    // Wide again: all back, the chevron empty.
    bar.SetWindowPos(nullptr, 0, 0, 600, 30, SWP_NOMOVE | SWP_NOZORDER);
    bar.LayoutButtons();
    EXPECT_TRUE(HiddenIndexes(bar).size() == 1 && HiddenIndexes(bar)[0] == bar.GetCount() - 1);
    bar.DestroyWindow();
}

TEST_F(ToolBarTest, LeadingAndDoubledSeparatorsVanish)
{
    CModelToolBar bar;
    MakeBar(bar, {0, 1001, 0, 0, 1002, 0, 1003}, 600);
    // 0: leads the row; 3: follows a separator. 2 and 5 stay.
    EXPECT_EQ(HiddenIndexes(bar), (std::vector<int>{0, 3}));
    EXPECT_EQ(bar.GetButton(0)->GetRect().Width(), 0);
    EXPECT_EQ(bar.GetButton(3)->GetRect().Width(), 0);
    EXPECT_GT(bar.GetButton(2)->GetRect().Width(), 0);
    EXPECT_EQ(bar.GetButton(1)->GetRect().left, 1) << "the first row starts one pixel in";
    EXPECT_EQ(bar.GetButton(4)->GetRect().left, bar.GetButton(2)->GetRect().right)
        << "the vanished separator takes no room";
    bar.DestroyWindow();
}

TEST_F(ToolBarTest, StretchAsksForTheWholeLength)
{
    CModelToolBar bar;
    MakeBar(bar, {1001, 1002}, 300);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, 0x7FFF);
    EXPECT_EQ(bar.CalcLayout(VIZO_LM_STRETCH, -1).cy, 0x7FFF);
    const CSize sizeFixed = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_LT(sizeFixed.cx, 0x7FFF);
    EXPECT_GE(sizeFixed.cy, bar.GetRowHeight());
    bar.DestroyWindow();
}

TEST_F(ToolBarTest, VerticalBarsStackTheirButtons)
{
    CModelToolBar bar;
    MakeBar(bar, {1001, 0, 1002}, 300, CBRS_VIZO_ALIGN_LEFT);
    const CRect r0 = bar.GetButton(0)->GetRect();
    const CRect r2 = bar.GetButton(2)->GetRect();
    EXPECT_EQ(r0.top, 1);
    EXPECT_EQ(r0.left, r2.left);
    EXPECT_GT(r2.top, r0.bottom) << "the separator keeps its room between them";
    const CSize size = bar.CalcFixedLayout(FALSE, FALSE);
    EXPECT_GT(size.cy, size.cx);
    bar.DestroyWindow();
}

// The width the layout picks for a length is the smallest that still gives
// the rows the length gives; checked against trying every width.
TEST_F(ToolBarTest, FloatingLayoutFindsTheNarrowestWidthForTheRows)
{
    CModelToolBar bar;
    MakeBar(bar, {1001, 1002, 0, 1003, 1004, 1005, 0, 1006, 1007, 1008, 1009}, 600);
    bar.SetBarStyle(bar.GetBarStyle() | 0x0004u); // dynamic size
    const int nButton = bar.GetButtonSize().cx;
    for (int nLength : {nButton, 2 * nButton + 3, 3 * nButton, 5 * nButton - 1, 7 * nButton, 400}) {
        const int nRows = bar.WrapButtons(nLength);
        int nNarrowest = nLength;
        for (int w = 0; w <= nLength; ++w)
            if (bar.WrapButtons(w) == nRows) {
                nNarrowest = w;
                break;
            }
        bar.WrapButtons(nNarrowest);
        const int nExpected = bar.GetExtraSize(FALSE).cx;

        bar.SizeToolBar(nLength, FALSE);
        EXPECT_EQ(bar.GetExtraSize(FALSE).cx, nExpected) << "length " << nLength;
        EXPECT_EQ(bar.WrapButtons(bar.GetExtraSize(FALSE).cx), nRows) << "length " << nLength;
        // Row breaks never come after a separator's button pair alone: a
        // separator never starts a row.
        ExpectValid(bar);
    }
    bar.DestroyWindow();
}

TEST_F(ToolBarTest, RowsOfAWrappedBarAreFiveApartAndSeparatorsOnABreakSpanTheBar)
{
    CModelToolBar bar;
    MakeBar(bar, {1001, 1002, 0, 1003, 1004}, 600);
    const int nButton = bar.GetButtonSize().cx;
    bar.WrapButtons(2 * nButton + 9); // 1001 1002 sep | 1003 1004
    ASSERT_TRUE(bar.GetButton(2)->IsWrap() || bar.GetButton(1)->IsWrap());
    const CSize size = bar.GetExtraSize(FALSE);
    EXPECT_EQ(size.cy, 2 * bar.GetRowHeight() + 5);

    bar.GetButton(2)->SetWrap(TRUE);
    bar.GetButton(2)->SetRect(CRect(50, 0, 58, 22));
    CRect rectSeparator;
    bar.CalcSeparatorRect(bar.GetButton(2), rectSeparator, TRUE);
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    EXPECT_EQ(rectSeparator, CRect(rectClient.left, 22, rectClient.right, 27));
    bar.DestroyWindow();
}
