// The application's "&File" category laid out in its ribbon at widths from
// roomy to far too narrow: panels narrow, then collapse to named buttons,
// then scroll; and hide while the ribbon is minimised.
#include "RibbonFixture.h"

#include "VizoGlobalUtils.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonTab.h"

namespace {

using RibbonCategoryWindowTest = RibbonTest;

// Lays the category out in a rectangle of the given width on the bar's DC.
void LayOut(CVizoRibbonBar& bar, CVizoRibbonCategory& category, int nWidth)
{
    CClientDC dc(&bar);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bar.GetFont());
    const CRect rect = category.GetRect();
    category.SetRect(CRect(0, rect.top, nWidth, rect.bottom));
    category.RecalcLayout(&dc);
    ::SelectObject(dc.GetSafeHdc(), hOld);
}

int MinWidth(CVizoRibbonBar& bar, CVizoRibbonCategory& category)
{
    CClientDC dc(&bar);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bar.GetFont());
    const int n = category.GetMinWidth(&dc);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return n;
}

TEST_F(RibbonCategoryWindowTest, PanelsNarrowThenCollapseThenScroll)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    CVizoRibbonCategory& file = *m_pFile;
    ASSERT_TRUE(file.IsActive());
    ASSERT_FALSE(file.GetRect().IsRectEmpty());
    ASSERT_EQ(file.GetPanelCount(), 3);
    const int nMin = MinWidth(*m_pRibbon, file);
    ASSERT_GT(nMin, 0);

    // Roomy: every panel full, left to right, no scroll button.
    LayOut(*m_pRibbon, file, 1000);
    int nRight = 0;
    for (int i = 0; i < 3; ++i) {
        CVizoRibbonPanel* pPanel = file.GetPanel(i);
        EXPECT_FALSE(pPanel->IsCollapsed()) << i;
        EXPECT_GE(pPanel->GetRect().left, nRight) << i;
        nRight = pPanel->GetRect().right;
    }
    EXPECT_TRUE(file.GetLeftScroll().GetRect().IsRectEmpty());
    EXPECT_TRUE(file.GetRightScroll().GetRect().IsRectEmpty());

    // Down to the minimum, the panels always fit; at the minimum every
    // panel is its named button.
    for (int w = 1000; w > nMin; w -= 8) {
        LayOut(*m_pRibbon, file, w);
        EXPECT_LE(file.GetPanel(2)->GetRect().right, w) << w;
        EXPECT_TRUE(file.GetRightScroll().GetRect().IsRectEmpty()) << w;
    }
    LayOut(*m_pRibbon, file, nMin);
    for (int i = 0; i < 3; ++i) {
        CVizoRibbonPanel* pPanel = file.GetPanel(i);
        EXPECT_TRUE(pPanel->IsCollapsed()) << i;
        EXPECT_FALSE(pPanel->GetDefaultButton().GetRect().IsRectEmpty()) << i;
        EXPECT_EQ(pPanel->GetDefaultButton().GetText(), pPanel->GetDisplayName()) << i;
    }

    // Narrower still: the end button, 13 pixels at the right edge; one
    // step scrolls 50 and brings the start button.
    const int nNarrow = nMin / 2;
    LayOut(*m_pRibbon, file, nNarrow);
    const CRect rectEnd = file.GetRightScroll().GetRect();
    ASSERT_FALSE(rectEnd.IsRectEmpty());
    EXPECT_EQ(rectEnd.Width(), CVizoGlobalUtils::ScaleByDPI(13));
    EXPECT_EQ(rectEnd.right, nNarrow);
    EXPECT_TRUE(file.GetLeftScroll().GetRect().IsRectEmpty());
    const int nFirstLeft = file.GetPanel(0)->GetRect().left;
    EXPECT_TRUE(file.GetRightScroll().OnAutoRepeat());
    EXPECT_EQ(file.GetScrollOffset(), 50);
    EXPECT_FALSE(file.GetLeftScroll().GetRect().IsRectEmpty());
    if (!file.GetPanel(0)->GetRect().IsRectEmpty())
        EXPECT_EQ(file.GetPanel(0)->GetRect().left, nFirstLeft - 50);

    // Holding the end button runs to the end, then stops.
    int nSteps = 0;
    while (file.GetRightScroll().OnAutoRepeat() && nSteps < 100)
        ++nSteps;
    EXPECT_LT(nSteps, 100);
    EXPECT_TRUE(file.GetRightScroll().GetRect().IsRectEmpty());
    EXPECT_FALSE(file.GetRightScroll().OnAutoRepeat());

    // A new width starts from the left again.
    LayOut(*m_pRibbon, file, nNarrow + 1);
    EXPECT_EQ(file.GetScrollOffset(), 0);
    EXPECT_TRUE(file.GetLeftScroll().GetRect().IsRectEmpty());
}

TEST_F(RibbonCategoryWindowTest, MinimisedRibbonEmptiesThePanels)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    CVizoRibbonCategory& file = *m_pFile;
    LayOut(*m_pRibbon, file, 1000);
    ASSERT_FALSE(file.GetPanel(0)->GetRect().IsRectEmpty());
    m_pRibbon->m_dwHideFlags = 1;
    LayOut(*m_pRibbon, file, 1000);
    for (int i = 0; i < file.GetPanelCount(); ++i)
        EXPECT_TRUE(file.GetPanel(i)->GetRect().IsRectEmpty()) << i;
    m_pRibbon->m_dwHideFlags = 0;
    LayOut(*m_pRibbon, file, 1000);
    EXPECT_FALSE(file.GetPanel(0)->GetRect().IsRectEmpty());
}

TEST_F(RibbonCategoryWindowTest, HitTestFindsScrollButtonsThenPanelElements)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    CVizoRibbonCategory& file = *m_pFile;
    const int nMin = MinWidth(*m_pRibbon, file);
    LayOut(*m_pRibbon, file, nMin / 2);
    const CRect rectEnd = file.GetRightScroll().GetRect();
    ASSERT_FALSE(rectEnd.IsRectEmpty());
    EXPECT_EQ(file.HitTest(rectEnd.CenterPoint()), &file.GetRightScroll());
    EXPECT_EQ(file.HitTestScrollButtons(CPoint(-5, -5)), nullptr);

    // Pressing the end button scrolls once and keeps it pressed while it stays.
    EXPECT_EQ(file.OnLButtonDown(rectEnd.CenterPoint()), &file.GetRightScroll());
    EXPECT_EQ(file.GetScrollOffset(), 50);
}

TEST_F(RibbonCategoryWindowTest, KeysMoveTheFocusAmongTheShownElements)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    CVizoRibbonCategory& file = *m_pFile;
    LayOut(*m_pRibbon, file, 1000);
    EXPECT_FALSE(file.OnKey(VK_RETURN));
    EXPECT_FALSE(file.OnKey('A'));

    // The first key focuses the first element; Tab moves on.
    ASSERT_TRUE(file.OnKey(VK_TAB));
    CVizoBaseRibbonElement* pFirst = file.GetFocused();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetID(), static_cast<UINT>(kIdImportEmails));
    ASSERT_TRUE(file.OnKey(VK_TAB));
    CVizoBaseRibbonElement* pSecond = file.GetFocused();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_FALSE(pFirst->IsFocused());

    // Enter runs the focused element's key.
    EXPECT_TRUE(file.OnKey(VK_RETURN));

    // Nothing shown: arrows have nothing to move to.
    pSecond->m_bIsFocused = FALSE;
    m_pRibbon->m_dwHideFlags = 1;
    LayOut(*m_pRibbon, file, 1000);
    EXPECT_FALSE(file.OnKey(VK_RIGHT));
    m_pRibbon->m_dwHideFlags = 0;
}

TEST_F(RibbonCategoryWindowTest, MinimisedTabClickShowsACopyInAPopup)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    m_pRibbon->ToggleMinimizeState();
    Pump();
    ASSERT_TRUE(m_pRibbon->IsMinimized());
    CVizoRibbonTab& tab = m_pFile->GetTab();
    ASSERT_FALSE(tab.GetRect().IsRectEmpty());
    ClickRibbon(tab.GetRect().CenterPoint());
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, tab.GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(tab.IsDroppedDown());
    EXPECT_TRUE(tab.IsSelected());
    CVizoRibbonCategory* pCopy = pPopup->GetRibbonMenuBar().GetCategory();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, m_pFile);
    EXPECT_EQ(pCopy->GetPanelCount(), 3);
    EXPECT_EQ(pCopy->GetParentMenuBar(), &pPopup->GetRibbonMenuBar());
    EXPECT_STREQ(pCopy->GetName(), L"File");
    pPopup->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(tab.GetPopupMenu(), nullptr);
}

} // namespace
