// The Office 2019 look: the caption band without a coloured tab row, and the
// accent underline of the active ribbon tab.
#include "Office2013Fixture.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonTab.h"

namespace office2019_test {

// A ribbon tab placed by hand.
struct CTabDouble : CVizoRibbonTab {
    // Stores the category pointer without owning it, so the category must outlive the tab. The
    // ribbon bar is not set here; a test that needs one assigns it afterwards.
    CTabDouble(CVizoRibbonCategory* pCategory, const CRect& rect, BOOL bHot)
    {
        m_pCategory = pCategory;
        m_rect = rect;
        m_bIsHighlighted = bHot;
    }
};

struct CRibbonDouble : CVizoRibbonBar {
    // Sets the two row heights directly, with no layout run. The tests derive their sample rows
    // from them: with 20 and 15, the caption takes rows 0 to 19 and the tabs rows 20 to 34.
    CRibbonDouble(int nCaption, int nTabs)
    {
        m_nCaptionHeight = nCaption;
        m_nTabsHeight = nTabs;
    }
    void FoldToTabRow() { m_bAutoHideMode = TRUE; }
};

struct CCaptionButtonDouble : CVizoRibbonCaptionButton {
    // Only the command and the hot state vary; the rectangle is fixed, so one sample point serves
    // each button.
    CCaptionButtonDouble(UINT nCmd, BOOL bHot) : CVizoRibbonCaptionButton(nCmd)
    {
        m_rect = CRect(0, 0, 30, 20);
        m_bIsHighlighted = bHot;
    }
};

class Office2019Test : public OfficeThemeTest {};

// The background image keeps to the caption row; a ribbon folded to its tab
// row leaves the rectangle as it was.
TEST_F(Office2019Test, BackgroundImageKeepsToTheCaptionRow)
{
    CVizoVisualManager2019& vm = Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
    CRibbonDouble ribbon(30, 24);
    CRect rect(5, 10, 400, 160);
    vm.AdjustRibbonBackgroundImageRect(&ribbon, rect);
    // The bottom becomes the top plus the caption height, 10 + 30 = 40. The tab row's 24 pixels
    // are not added.
    EXPECT_EQ(rect, CRect(5, 10, 400, 40));
    ribbon.FoldToTabRow();
    // The call changes the rectangle in place, so it is restored before the second case.
    rect = CRect(5, 10, 400, 160);
    vm.AdjustRibbonBackgroundImageRect(&ribbon, rect);
    EXPECT_EQ(rect, CRect(5, 10, 400, 160));
}

TEST_F(Office2019Test, CaptionButtonsFilledOnlyWhenHot)
{
    // The style is static and is set before the manager is made, so that the new manager starts
    // out with the Gray palette.
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Gray);
    CVizoVisualManager2019& vm = Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
    CCaptionButtonDouble idle(SC_MINIMIZE, FALSE), close(SC_CLOSE, TRUE);
    CVmCanvas canvas(40, 30);
    // The return value is the text colour. The idle button reports the bar text and leaves the
    // canvas untouched, while the hot close button fills with red and reports white.
    EXPECT_EQ(vm.OnFillRibbonButton(canvas.DC(), &idle), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(10, 10), kBack);
    EXPECT_EQ(vm.OnFillRibbonButton(canvas.DC(), &close), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(10, 10), RGB(232, 17, 35));
}

TEST_F(Office2019Test, OnlyTheCaptionKeepsTheBandAndWhiteSeparatesIt)
{
    struct Row {
        int nStyle;
        bool bBand, bSeparator;
    };
    const Row rows[] = {{0, true, false}, {3, true, false}, {2, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016::SetStyle(static_cast<CVizoVisualManager2016::Style>(row.nStyle));
        CVizoVisualManager2019& vm = Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
        CRibbonDouble ribbon(20, 15);
        CVmCanvas canvas(50, 60);
        vm.OnFillBarBackground(canvas.DC(), &ribbon, CRect(0, 0, 50, 60), CRect(0, 0, 50, 60), FALSE);
        // Row 5 lies in the caption, row 25 in the tab row, and row 19 is the last caption row,
        // where White draws its separator.
        EXPECT_EQ(canvas.At(10, 5), row.bBand ? vm.m_clrRibbonCaptionArea : vm.m_clrRibbonCategoryBkgnd);
        // The tab row shares the panels' colour.
        EXPECT_EQ(canvas.At(10, 25), vm.m_clrRibbonCategoryBkgnd);
        const COLORREF clrSeparator = COfficePeek::Separator(vm);
        // Comparing the equality with the flag covers both outcomes: the line must be present in
        // White and absent in Blue and Black.
        EXPECT_EQ(canvas.At(10, 19) == clrSeparator, row.bSeparator);
        // SetStyle recomputes a live manager, so this one goes before the next pass picks its
        // style. The reference vm must not be used after this.
        CVizoVisualManager::DestroyActive(FALSE);
    }
}

TEST_F(Office2019Test, ActiveTabGetsAThreePixelUnderlineUnderItsText)
{
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager2019& vm = Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
    // The 2016 manager answers TRUE here for the same Blue style; this look keeps the band but
    // does not report a coloured caption area.
    EXPECT_FALSE(vm.IsCaptionAreaColored());
    EXPECT_EQ(vm.m_clrRibbonHorzSeparator, GD().m_clrBarText);

    CVizoRibbonCategory category;
    category.SetName(L"Home");
    CTabDouble tab(&category, CRect(10, 0, 110, 24), FALSE);
    CVmCanvas canvas(120, 30);
    const COLORREF clrText = vm.OnDrawRibbonCategoryTab(canvas.DC(), &tab, TRUE);
    EXPECT_EQ(clrText, vm.m_clrRibbonHorzSeparator);
    const COLORREF clrLine = vm.m_clrAccentText;
    // The tab ends at row 24, exclusive, so a three-pixel line takes rows 21 to 23 and row 20
    // stays clear. Column 60 is the tab's centre, (10 + 110) / 2, which a centred line must cross.
    for (int y : {21, 22, 23})
        EXPECT_EQ(canvas.At(60, y), clrLine) << y;
    EXPECT_EQ(canvas.At(60, 20), kBack);
    // Narrower than the tab: the text's width, centred.
    EXPECT_EQ(canvas.At(11, 23), kBack);
    // Columns 11 and 108 lie just inside the tab's ends, so a line across the full width would
    // fail here.
    EXPECT_EQ(canvas.At(108, 23), kBack);

    // An inactive tab has no underline.
    CVmCanvas plain(120, 30);
    vm.OnDrawRibbonCategoryTab(plain.DC(), &tab, FALSE);
    EXPECT_EQ(plain.Count(clrLine), 0);
}

TEST_F(Office2019Test, WhiteHotTabReportsTheAccentText)
{
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_White);
    CVizoVisualManager2019& vm = Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
    CVizoRibbonCategory category;
    category.SetName(L"View");
    CTabDouble tab(&category, CRect(0, 0, 60, 24), TRUE);
    CVmCanvas canvas(70, 30);
    // The tab is hot but not active, so the accent comes from the highlight alone.
    EXPECT_EQ(vm.OnDrawRibbonCategoryTab(canvas.DC(), &tab, FALSE), vm.m_clrAccentText);
    // The tab is filled from 3 pixels down.
    EXPECT_EQ(canvas.At(30, 1), kBack);
    EXPECT_NE(canvas.At(30, 10), kBack);
}

TEST_F(Office2019Test, MinimizedRibbonUnderlinesOnlyTheDroppedDownTab)
{
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager2019& vm = Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
    CRibbonDouble ribbon(20, 15);
    ribbon.m_dwHideFlags = 1; // minimized
    CVizoRibbonCategory category;
    category.SetName(L"Home");
    // Both passes draw the tab as active; the dropped-down state is the one thing that changes.
    // Row 22 is the middle of the three underline rows.
    for (BOOL bDropped : {FALSE, TRUE}) {
        SCOPED_TRACE(bDropped);
        CTabDouble tab(&category, CRect(10, 0, 110, 24), FALSE);
        tab.m_pRibbonBar = &ribbon;
        tab.m_bIsDroppedDown = bDropped;
        CVmCanvas canvas(120, 30);
        vm.OnDrawRibbonCategoryTab(canvas.DC(), &tab, TRUE);
        EXPECT_EQ(canvas.At(60, 22) == vm.m_clrAccentText, bDropped == TRUE);
        // Bold: the open active tab, a hot tab and a dropped-down tab.
        EXPECT_EQ(vm.IsRibbonTabTextBold(&tab, TRUE), bDropped);
    }
    // These tabs are given no ribbon bar, so the minimized state set above does not reach them.
    CTabDouble hot(&category, CRect(10, 0, 110, 24), TRUE);
    EXPECT_TRUE(vm.IsRibbonTabTextBold(&hot, FALSE));
    CTabDouble open(&category, CRect(10, 0, 110, 24), FALSE);
    EXPECT_TRUE(vm.IsRibbonTabTextBold(&open, TRUE));
    EXPECT_FALSE(vm.IsRibbonTabTextBold(&open, FALSE));
}

TEST_F(Office2019Test, GrayContextCaptionDarkensTheCaptionAndTabRow)
{
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Gray);
    CVizoVisualManager2019& vm = Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
    struct CContext : CVizoRibbonContextCaption {
        CContext(int nColor, CVizoRibbonBar* pBar) : CVizoRibbonContextCaption(L"Tools", 1, nColor)
        {
            m_rect = CRect(0, 0, 40, 20);
            m_pRibbonBar = pBar;
        }
    };
    CRibbonDouble ribbon(20, 15);
    // Colour 0 stands for no context colour: the caption reports the plain bar text and all 50 *
    // 40 pixels keep the background.
    CContext none(0, &ribbon);
    CVmCanvas plain(50, 40);
    EXPECT_EQ(vm.OnDrawRibbonContextCaption(plain.DC(), &none), GD().m_clrBarText);
    EXPECT_EQ(plain.Count(kBack), 50 * 40);

    CContext red(1, &ribbon);
    // The expected strip is computed from the manager's own context colour, so the test holds
    // whatever shade that colour has.
    const COLORREF clrStrip = CVizoDrawManager::ColorMakeLighter(vm.GetRibbonContextCategoryColor(1), 0.1);
    CVmCanvas canvas(50, 40);
    EXPECT_EQ(vm.OnDrawRibbonContextCaption(canvas.DC(), &red), clrStrip);
    EXPECT_EQ(canvas.At(10, 1), clrStrip);
    EXPECT_EQ(canvas.At(10, 10), CVizoDrawManager::ColorMakeDarker(vm.m_clrRibbonCaptionArea, 0.1));
    // Drawing reaches below the context caption's own rectangle, which ends at 20: the ribbon's 15
    // pixels of tab row carry it to 35. Row 30 is therefore darkened and row 36 is background.
    EXPECT_EQ(canvas.At(10, 30), CVizoDrawManager::ColorMakeDarker(vm.m_clrRibbonCategoryBkgnd, 0.07));
    EXPECT_EQ(canvas.At(10, 36), kBack);
}

} // namespace office2019_test
