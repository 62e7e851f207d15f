// The show-all item of a personalised menu (its fixed width at every
// scale, its tooltip, clicks only inside a popup menu bar) and the
// toolbar's chevron (its size, collapsed or not, and its glyphs).
#include "ToolbarButtonFixture.h"

#include "VizoCustomizeButton.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoShowAllButton.h"
#include "VizoToolBar.h"

#include <cstdlib>

namespace {

TEST_F(ToolbarButtonTest, ShowAllIsFiftyPixelsWideAtEveryScale)
{
    for (UINT nDpi : {96u, 120u, 144u}) {
        if (::GetDpiForSystem() != nDpi)
            SetDpi(nDpi);
        CButtonCanvas canvas(4, 4);
        CVizoShowAllButton button;
        const CSize size = button.CalcSize(canvas.DC(), CSize(23, 22), TRUE);
        EXPECT_EQ(size.cx, 50) << nDpi;
        EXPECT_EQ(size.cy, CVizoVisualManager::GetActive()->GetShowAllMenuItemHeight(canvas.DC(), CSize(23, 22)))
            << nDpi;
    }
}

TEST_F(ToolbarButtonTest, ShowAllTooltipNamesItsKey)
{
    CVizoShowAllButton button;
    EXPECT_FALSE(button.GetToolTipText(nullptr, nullptr));
    TOOLINFO ti{};
    ti.uId = 77;
    ASSERT_TRUE(button.GetToolTipText(nullptr, &ti));
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_STREQ(ti.lpszText, L"Expand (Ctrl+Down)");
    EXPECT_EQ(ti.uId, 0u);
    ::free(ti.lpszText);
}

// A popup menu bar that records what the show-all item asks of it.
class CShowAllRecordingBar : public CVizoPopupMenuBar {
public:
    void SetDelayedOpen(CVizoToolbarMenuButton* pItem, int nFactor) override
    {
        m_pDelayed = pItem;
        m_nFactor = nFactor;
    }
    CVizoToolbarMenuButton* m_pDelayed = nullptr;
    int m_nFactor = 0;
};

TEST_F(ToolbarButtonTest, ShowAllClicksOnlyInsideAPopupMenuBar)
{
    CVizoShowAllButton button;
    EXPECT_FALSE(button.OnClick(nullptr, FALSE));
    CVizoToolBar bar;
    button.OnParentChanged(&bar);
    EXPECT_FALSE(button.OnClick(nullptr, FALSE));

    CShowAllRecordingBar popupBar;
    button.OnParentChanged(&popupBar);
    const BOOL bSaved = CVizoShowAllButton::s_bShowAllMenusAfterDelay;
    CVizoShowAllButton::s_bShowAllMenusAfterDelay = FALSE;
    EXPECT_TRUE(button.OnClick(nullptr, TRUE));
    EXPECT_EQ(popupBar.m_pDelayed, nullptr) << "resting does nothing with the option off";
    CVizoShowAllButton::s_bShowAllMenusAfterDelay = TRUE;
    EXPECT_TRUE(button.OnClick(nullptr, TRUE));
    EXPECT_EQ(popupBar.m_pDelayed, &button);
    EXPECT_EQ(popupBar.m_nFactor, 2);
    // A click outside any popup window still answers TRUE.
    EXPECT_TRUE(button.OnClick(nullptr, FALSE));
    CVizoShowAllButton::s_bShowAllMenusAfterDelay = bSaved;
}

TEST_F(ToolbarButtonTest, ChevronSize)
{
    CButtonCanvas canvas(4, 4);
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    const int nMargin = CVizoVisualManager::GetActive()->GetCustomizeButtonMargin();
    CCustomizeButton chevron(0xE900, L"Customize...");
    EXPECT_EQ(CSize(chevron.CalcSize(canvas.DC(), CSize(23, 22), TRUE)), CSize(sizeGlyph.cx + 2 * nMargin, 22));
    EXPECT_EQ(CSize(chevron.CalcSize(canvas.DC(), CSize(23, 22), FALSE)), CSize(23, sizeGlyph.cy + 2 * nMargin));
    EXPECT_EQ(chevron.m_strText, CString(L"Toolbar Options"));

    chevron.SetCollapsed(TRUE);
    EXPECT_EQ(CSize(chevron.CalcSize(canvas.DC(), CSize(23, 22), TRUE)), CSize(0, 0));
    // Placed on a (docked) bar it is expanded again and shows no text.
    CVizoToolBar bar;
    chevron.OnParentChanged(&bar);
    EXPECT_FALSE(chevron.IsCollapsed());
    EXPECT_FALSE(chevron.m_bText);
    EXPECT_EQ(chevron.GetParentToolbar(), &bar);
    EXPECT_EQ(CSize(chevron.CalcSize(canvas.DC(), CSize(23, 22), TRUE)), CSize(sizeGlyph.cx + 2 * nMargin, 22));
    EXPECT_FALSE(chevron.IsEditable());
    EXPECT_FALSE(chevron.IsCustomizableCommand());
}

TEST_F(ToolbarButtonTest, ChevronDrawsTheGlyphsItHas)
{
    const CRect rect(0, 0, 14, 22);
    const COLORREF kBack = RGB(1, 2, 3);
    CCustomizeButton empty;
    CCustomizeButton customise(0xE900, L"Customize...");
    CCustomizeButton both(0xE900, L"Customize...");
    CVizoToolbarButton hidden(100, 0, L"x", FALSE, TRUE);
    both.AddHiddenButton(&hidden);
    CButtonCanvas canvasEmpty(14, 22, kBack), canvasCustomise(14, 22, kBack), canvasBoth(14, 22, kBack);
    empty.OnDraw(canvasEmpty.DC(), rect, nullptr, TRUE, TRUE);
    customise.OnDraw(canvasCustomise.DC(), rect, nullptr, TRUE, TRUE);
    both.OnDraw(canvasBoth.DC(), rect, nullptr, TRUE, TRUE);
    // Each glyph adds pixels; the customise glyph sits in the bottom strip.
    EXPECT_LT(canvasEmpty.CountNot(kBack), canvasCustomise.CountNot(kBack));
    EXPECT_LT(canvasCustomise.CountNot(kBack), canvasBoth.CountNot(kBack));
    int nTopCustomise = 0;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 14; x++)
            nTopCustomise += canvasCustomise.At(x, y) != canvasEmpty.At(x, y);
    EXPECT_EQ(nTopCustomise, 0);
    // As a popup menu item the chevron draws nothing.
    CButtonCanvas canvasItem(14, 22, kBack);
    both.m_bMenuMode = TRUE;
    both.OnDraw(canvasItem.DC(), rect, nullptr, TRUE, TRUE);
    EXPECT_EQ(canvasItem.CountNot(kBack), 0);
}

} // namespace
