// The VS2012 family's flat tabs: document and tool-window tabs, coloured
// tabs and their stripe, and what VS2013 draws differently.
#include "ThemeFixture.h"
#include "VmVS2012Double.h"

#include "VizoMenuImages.h"
#include "VizoTabWnd.h"
#include "VizoToolbarButton.h"

#include "ToolbarDefs.h"

namespace vs2012tabs_test {

using VS = CVizoVisualManagerVS2012;

// The text colour a tab asks for, recorded instead of drawn.
template <class Base>
struct CTabRecorder : CVsFamilyDouble<Base> {
    void OnDrawTabContent(CDC*, CRect, int, BOOL, CVizoBaseTabWnd*, COLORREF clrText) override { m_clrText = clrText; }
    COLORREF m_clrText = static_cast<COLORREF>(-2);
};

class VS2012TabsTest : public VizoThemeTest {
protected:
    CVsFamilySettingsGuard m_guard;

    static void Prepare(CVizoTabWnd& tabs, int nTabs, int iActive, int iHot, BOOL bMDI, BOOL bMarked)
    {
        tabs.m_tabs.resize(nTabs);
        tabs.m_iActiveTab = iActive;
        tabs.m_iHighlightedTab = iHot;
        tabs.m_bIsMDITab = bMDI;
        tabs.m_bIsActiveInMDIGroup = bMarked;
        tabs.m_bTabAreaActive = bMarked;
    }
};

TEST_F(VS2012TabsTest, DocumentTabs)
{
    const struct {
        const char* what;
        BOOL active, hot, marked;
        COLORREF fill, text;
    } rows[] = {
        {"active, group marked", TRUE, FALSE, TRUE, RGB(0, 122, 204), RGB(255, 255, 255)},
        {"active, other group", TRUE, FALSE, FALSE, RGB(204, 206, 219), RGB(30, 30, 30)},
        {"hot", FALSE, TRUE, TRUE, RGB(0, 170, 255), RGB(255, 255, 255)},
        {"idle", FALSE, FALSE, TRUE, kBack, RGB(30, 30, 30)},
    };
    for (const auto& row : rows) {
        CTabRecorder<VS> vm;
        CVizoTabWnd tabs(3);
        Prepare(tabs, 2, row.active ? 1 : 0, row.hot ? 1 : -1, TRUE, row.marked);
        CVmCanvas canvas(60, 26);
        vm.OnDrawTab(canvas.DC(), CRect(5, 2, 55, 22), 1, row.active, &tabs);
        EXPECT_EQ(vm.m_clrText, row.text) << row.what;
        EXPECT_EQ(canvas.At(30, 10), row.fill) << row.what;
        EXPECT_EQ(canvas.At(30, 22), row.fill) << row.what << ": one row towards the content";
        EXPECT_EQ(canvas.At(30, 23), kBack) << row.what;
    }
}

// Tool-window tabs: the active one in the hover colour with accent text;
// inactive ones split by a one-pixel line, except right after the active tab.
TEST_F(VS2012TabsTest, ToolWindowTabsAndSeparators)
{
    CTabRecorder<VS> vm;
    CVizoTabWnd tabs(3);
    Prepare(tabs, 3, 0, -1, FALSE, FALSE);
    CVmCanvas active(60, 26);
    vm.OnDrawTab(active.DC(), CRect(5, 2, 55, 22), 0, TRUE, &tabs);
    EXPECT_EQ(active.At(30, 10), RGB(254, 254, 254));
    EXPECT_EQ(vm.m_clrText, RGB(0, 91, 153));

    CVmCanvas afterActive(60, 26), later(60, 26);
    vm.OnDrawTab(afterActive.DC(), CRect(5, 2, 55, 22), 1, FALSE, &tabs);
    vm.OnDrawTab(later.DC(), CRect(5, 2, 55, 22), 2, FALSE, &tabs);
    EXPECT_EQ(afterActive.At(5, 10), kBack);
    EXPECT_EQ(later.At(5, 10), RGB(204, 206, 219));
    EXPECT_EQ(later.At(5, 2), kBack) << "the line starts one pixel down";
    EXPECT_EQ(vm.m_clrText, RGB(30, 30, 30));
}

// A coloured tab of a 3D-style window: a stripe of a sixth of its height,
// never under 3 pixels, in its colour at the outer edge.
TEST_F(VS2012TabsTest, ColouredTabStripe)
{
    for (int height : {12, 30}) {
        CTabRecorder<VS> vm;
        CVizoTabWnd tabs(0);
        Prepare(tabs, 1, -1, -1, FALSE, FALSE);
        tabs.m_tabs[0].m_clrTab = RGB(200, 40, 40);
        CVmCanvas canvas(40, 40);
        vm.OnDrawTab(canvas.DC(), CRect(0, 0, 40, height), 0, FALSE, &tabs);
        const int stripe = std::max(3, height / 6);
        EXPECT_EQ(canvas.At(20, stripe - 1), RGB(200, 40, 40)) << height;
        EXPECT_EQ(canvas.At(20, stripe), kBack) << height;
        EXPECT_EQ(canvas.At(0, 1), kBack) << height << ": inset one pixel";
    }
}

// In blue, plain tabs keep the VS2010 look; VS2013 draws tool-window tabs
// itself: the window colour with a bar-shadow outline.
TEST_F(VS2012TabsTest, BlueStyleAndVS2013)
{
    VS::m_Style = VS::VS2012_Blue;
    {
        CVs2012Double vm;
        CVizoTabWnd tabs(3);
        Prepare(tabs, 1, 0, -1, FALSE, FALSE);
        CVmCanvas mine(60, 26), theirs(60, 26);
        vm.OnDrawTab(mine.DC(), CRect(5, 2, 55, 22), 0, TRUE, &tabs);
        vm.CVizoVisualManagerVS2010::OnDrawTab(theirs.DC(), CRect(5, 2, 55, 22), 0, TRUE, &tabs);
        EXPECT_TRUE(mine.SameAs(theirs));
    }
    VS::m_Style = VS::VS2012_Light;
    CTabRecorder<CVizoVisualManagerVS2013> vm;
    CVizoTabWnd tabs(3);
    Prepare(tabs, 1, 0, -1, FALSE, FALSE);
    CVmCanvas canvas(60, 26);
    vm.OnDrawTab(canvas.DC(), CRect(5, 2, 55, 22), 0, TRUE, &tabs);
    EXPECT_EQ(canvas.At(5, 10), RGB(204, 206, 219));
    EXPECT_EQ(canvas.At(30, 2), RGB(204, 206, 219));
    EXPECT_EQ(canvas.At(30, 10), vm.m_clrWindow);
    EXPECT_EQ(canvas.At(30, 22), vm.m_clrWindow) << "open towards the content";
    EXPECT_EQ(vm.m_clrText, RGB(0, 91, 153));
}

TEST_F(VS2012TabsTest, ColouredTabFillAndGetters)
{
    CVs2012Double vm;
    CVizoTabWnd tabs(8);
    Prepare(tabs, 1, -1, -1, FALSE, FALSE);
    tabs.m_tabs[0].m_clrTab = RGB(200, 40, 40);
    CVmCanvas wide(20, 20), narrow(20, 20);
    vm.OnFillColoredTab(wide.DC(), &tabs, 1, CRect(0, 0, 20, 20), 0, FALSE, FALSE);
    vm.OnFillColoredTab(narrow.DC(), &tabs, 1, CRect(0, 0, 7, 20), 0, FALSE, FALSE);
    EXPECT_EQ(wide.At(10, 10), RGB(200, 40, 40));
    EXPECT_EQ(wide.At(1, 10), kBack) << "an idle coloured tab is inset";
    EXPECT_EQ(narrow.At(3, 10), RGB(162, 164, 165)) << "too narrow for its own colour";
    EXPECT_TRUE(vm.HasTabOwnColor(&tabs, 0));
    CVizoTabWnd flat(1);
    flat.m_tabs.resize(1);
    flat.m_tabs[0].m_clrTab = RGB(200, 40, 40);
    EXPECT_FALSE(vm.HasTabOwnColor(&flat, 0));
    EXPECT_EQ(vm.GetTabCtrlTabTextColor(nullptr, TRUE, FALSE), RGB(0, 91, 153));
}

} // namespace vs2012tabs_test

namespace vs2012tabs_test {

// Flat tab-control tabs: the window colour with a dark-shadow outline; the
// highlight fills by state; a pressed tab takes the accent outline.
TEST_F(VS2012TabsTest, TabControlTabs)
{
    CVs2012Double vm;
    const struct {
        BOOL selected, hot, pressed;
        COLORREF fill, edge;
    } rows[] = {
        {FALSE, FALSE, FALSE, vm.m_clrWindow, RGB(162, 164, 165)},
        {FALSE, TRUE, FALSE, RGB(254, 254, 254), RGB(162, 164, 165)},
        {TRUE, FALSE, FALSE, RGB(0, 122, 204), RGB(162, 164, 165)},
        {FALSE, TRUE, TRUE, RGB(239, 239, 242), RGB(0, 122, 204)},
    };
    for (const auto& row : rows) {
        CVmCanvas canvas(40, 20);
        vm.OnDrawTabCtrlTab(canvas.DC(), nullptr, CRect(0, 0, 40, 20), 0, row.selected, row.hot, row.pressed, TRUE);
        EXPECT_EQ(canvas.At(20, 10), row.fill) << row.selected << row.hot << row.pressed;
        EXPECT_EQ(canvas.At(0, 10), row.edge) << row.selected << row.hot << row.pressed;
    }
}

// Tab-window buttons: hot ones in the hover colour, pressed ones in the
// pressed colour; glyph states follow the accent and the check test.
TEST_F(VS2012TabsTest, TabWindowButtons)
{
    CVs2012Double vm;
    CVizoTabWnd tabs(3);
    Prepare(tabs, 1, 0, -1, FALSE, FALSE);
    CVizoToolbarButton button;
    const struct {
        UINT style;
        COLORREF fill;
    } rows[] = {{TBBS_VIZO_HIGHLIGHTED, RGB(254, 254, 254)},
                {TBBS_VIZO_HIGHLIGHTED | TBBS_VIZO_PRESSED, RGB(0, 122, 204)}};
    for (const auto& row : rows) {
        button.m_nStyle = row.style;
        CVmCanvas canvas(16, 16);
        vm.OnEraseTabButton(canvas.DC(), CRect(0, 0, 16, 16), &button, &tabs);
        EXPECT_EQ(canvas.At(8, 8), row.fill) << row.style;
    }
    button.m_nStyle = 0;
    EXPECT_EQ(vm.GetTabButtonImageState(&tabs, &button), CVizoMenuImages::ImageBlack);
    button.m_nStyle = TBBS_CHECKED;
    EXPECT_EQ(vm.GetTabButtonImageState(&tabs, &button), CVizoMenuImages::ImageWhite) << "a dark accent";
}

} // namespace vs2012tabs_test
