// The Office 2007 look's headers, list items, grid headers and highlights,
// and planner captions, read back from memory DCs.
#include "Office2007Fixture.h"
#include "VizoVmCanvas.h"

#include "VizoCheckListBox.h"
#include "VizoDrawManager.h"
#include "VizoGridCtrl.h"
#include "VizoHeaderCtrl.h"
#include "VizoPlannerView.h"
#include "VizoVisualManager2007.h"

namespace {

// The border and the face are far apart in every channel, so a pixel read back shows plainly which
// of the two was drawn.
constexpr COLORREF kListBorder = RGB(10, 20, 30);
constexpr COLORREF kListFace = RGB(200, 210, 220);

class Office2007ListsTest : public Office2007ThemeTest {};

// Reports the tree look without any other setup, so a grid of this type differs from a plain
// CVizoGridCtrl in that one answer.
struct CTreeLookGrid : CVizoGridCtrl {
    BOOL IsTreeControlLook() const override { return TRUE; }
};

} // namespace

// A normal header item has only right and bottom lines; a hot or pressed one gains the left line.
// All three states share the same colours, so only the choice of edges can make the pixels differ.
TEST_F(Office2007ListsTest, HeaderItemEdgesByState)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrHeaderNormalStart = p->m_clrHeaderNormalFinish = kListFace;
    p->m_clrHeaderHighlightedStart = p->m_clrHeaderHighlightedFinish = kListFace;
    p->m_clrHeaderPressedStart = p->m_clrHeaderPressedFinish = kListFace;
    p->m_clrHeaderNormalBorder = p->m_clrHeaderHighlightedBorder = p->m_clrHeaderPressedBorder = kListBorder;
    CVizoHeaderCtrl header;
    header.m_bVisualManagerStyle = TRUE;
    const struct {
        BOOL pressed, hot, left;
    } cases[] = {{FALSE, FALSE, FALSE}, {FALSE, TRUE, TRUE}, {TRUE, FALSE, TRUE}};
    for (const auto& c : cases) {
        CVmCanvas canvas(40, 20);
        CRect rect(0, 0, 40, 20);
        // Hot is read from the header object while pressed is passed as an argument, so the field
        // must be set before each call.
        header.m_bDrawingHotItem = c.hot;
        p->OnDrawHeaderItemBorder(&header, canvas.DC(), rect, c.pressed);
        // The canvas is 40 by 20, so the last column is x = 39 and the last row y = 19.
        EXPECT_EQ(canvas.At(39, 10), kListBorder) << c.pressed << c.hot;   // right edge
        EXPECT_EQ(canvas.At(20, 19), kListBorder) << c.pressed << c.hot;   // bottom edge
        EXPECT_EQ(canvas.At(20, 0), kListFace) << c.pressed << c.hot;      // never a top edge
        EXPECT_EQ(canvas.At(0, 10), c.left ? kListBorder : kListFace) << c.pressed << c.hot;
    }
    // A header outside the theme's look keeps the Office 2003 drawing.
    header.m_bVisualManagerStyle = FALSE;
    header.m_bDrawingHotItem = FALSE;
    CVmCanvas ours(40, 20), base(40, 20);
    CRect rect(0, 0, 40, 20);
    p->OnDrawHeaderItemBorder(&header, ours.DC(), rect, FALSE);
    // The same header, state and rectangle go through the base version, and the two canvases must
    // agree pixel for pixel.
    p->CVizoVisualManager2003::OnDrawHeaderItemBorder(&header, base.DC(), rect, FALSE);
    EXPECT_TRUE(ours.SameAs(base));
}

// Checks where the vertical separator starts with and without the style bit, while the lines along
// the top and bottom stay the same.
TEST_F(Office2007ListsTest, GridHeaderSeparatorFullHeightOnlyWithItsBit)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrGridHeaderNormalStart = p->m_clrGridHeaderNormalFinish = kListFace;
    p->m_clrGridHeaderNormalBorder = RGB(1, 1, 200);
    // A CPen that already holds a pen cannot take a new one, so the style's pen is released before
    // CreatePen.
    p->m_penGridSeparator.DeleteObject();
    p->m_penGridSeparator.CreatePen(PS_SOLID, 1, kListBorder);
    CVizoGridCtrl grid;
    for (const BOOL bFull : {FALSE, TRUE}) {
        grid.SetHeaderStyle(bFull ? CVizoGridCtrl::HeaderFullHeightSeparators : 0);
        CVmCanvas canvas(50, 25);
        EXPECT_EQ(p->OnDrawGridHeaderItemBorder(&grid, canvas.DC(), CRect(0, 0, 50, 25), FALSE), 0);
        // 25 pixels: a fifth is 5 at each end unless the bit asks for the full height.
        EXPECT_EQ(canvas.At(49, 3), bFull ? kListBorder : kListFace) << bFull;
        EXPECT_EQ(canvas.At(49, 12), kListBorder) << bFull;
        EXPECT_EQ(canvas.At(20, 0), RGB(1, 1, 200)) << bFull;
        EXPECT_EQ(canvas.At(20, 24), RGB(1, 1, 200)) << bFull;
    }
}

// The frame is one flat colour and can be compared exactly; the inside is a gradient, so its ends
// are allowed to be off by 6 per channel.
TEST_F(Office2007ListsTest, GridItemHighlightRunsGreenToPaleGreen)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVmCanvas canvas(60, 20);
    p->OnDrawGridItemHighlight(nullptr, canvas.DC(), CRect(0, 0, 60, 20));
    EXPECT_EQ(canvas.At(0, 10), RGB(99, 195, 132));
    EXPECT_EQ(canvas.At(59, 10), RGB(99, 195, 132));
    EXPECT_EQ(canvas.At(30, 0), RGB(99, 195, 132));
    // Inside, left to right from the frame colour to the pale one.
    const COLORREF left = canvas.At(1, 10), right = canvas.At(58, 10);
    EXPECT_LE(std::abs(GetGValue(left) - 195), 6);
    EXPECT_LE(std::abs(GetGValue(right) - 243), 6);
    EXPECT_LE(std::abs(GetRValue(right) - 223), 6);
}

// One routine has several ways to paint an item, chosen by its height and by whether the list has
// it disabled. Each part below sets up one of them and also checks the text colour where it is
// returned.
TEST_F(Office2007ListsTest, ListItemsImageOrOutlinedRectangle)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonBtn[0].IsValid());
    const CRect corners = p->m_ctrlRibbonBtn[0].GetParams().m_rectCorners;
    // Both heights follow from the image's corners, so they stay on their own side of the limit if
    // the image changes. With corners of 3 and 3, tall is 16 and low is 4; the painted area is two
    // pixels lower than the item, hence low + 2 further down.
    const int tall = corners.top + corners.bottom + 10;
    const int low = std::max(3, static_cast<int>(corners.top + corners.bottom) - 2);

    // High enough: the small button image, index 2 for a selected item.
    CVmCanvas image(60, tall), expected(60, tall);
    EXPECT_EQ(p->OnHighlightListBoxItem(image.DC(), nullptr, 0, CRect(0, 0, 60, tall), FALSE, TRUE),
              p->m_clrToolBarBtnTextHighlighted);
    // The expected picture leaves out one row at the top and one at the bottom, as the item's own
    // painting does.
    p->m_ctrlRibbonBtn[0].Draw(expected.DC(), CRect(0, 1, 60, tall - 1), 2);
    EXPECT_TRUE(image.SameAs(expected));

    // Too low: a rectangle, filled and outlined in the button colours.
    p->m_clrRibbonComboBtn[3] = RGB(250, 220, 100);
    p->m_clrComboBtnBorderPressed = kListBorder;
    CVmCanvas rect(60, low + 2);
    p->OnHighlightListBoxItem(rect.DC(), nullptr, 0, CRect(0, 0, 60, low + 2), FALSE, TRUE);
    EXPECT_EQ(rect.At(0, 1 + low / 2), kListBorder);
    EXPECT_EQ(rect.At(30, 1 + low / 2), RGB(250, 220, 100));
    EXPECT_EQ(rect.At(30, 0), kBack);  // the item loses a pixel at the top

    // A disabled check-list item: the disabled colours and the disabled text.
    CWnd parent;
    // The list box is a child window and needs a parent. The system class STATIC spares
    // registering one.
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CVizoCheckListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 150, 80), &parent, 1));
    list.AddString(L"one");
    list.EnableItem(0, FALSE, FALSE);
    // Stops here if the item did not become disabled, as the colours below would then be those of
    // an ordinary selected item.
    ASSERT_FALSE(list.IsEnabled(0));
    p->m_clrRibbonComboBtn[9] = RGB(230, 230, 230);
    p->m_clrRibbonComboBtn[11] = RGB(120, 120, 120);
    p->m_clrToolBarBtnTextDisabled = RGB(141, 141, 141);
    // The item is high enough for the button image, yet a disabled one is painted flat: entry 9
    // inside and entry 11 at the edge.
    CVmCanvas disabled(60, tall);
    EXPECT_EQ(p->OnHighlightListBoxItem(disabled.DC(), &list, 0, CRect(0, 0, 60, tall), TRUE, TRUE),
              RGB(141, 141, 141));
    EXPECT_EQ(disabled.At(30, tall / 2), RGB(230, 230, 230));
    EXPECT_EQ(disabled.At(0, tall / 2), RGB(120, 120, 120));
    // The child goes before its parent, so the list's window is still there when it is asked to
    // destroy itself.
    list.DestroyWindow();
    parent.DestroyWindow();

    // A combo item neither hot nor selected: the window colours.
    CVmCanvas plain(60, tall);
    EXPECT_EQ(p->OnFillComboBoxItem(plain.DC(), nullptr, 0, CRect(0, 0, 60, tall), FALSE, FALSE),
              VIZOGetGlobalData().m_clrWindowText);
    // A pixel read back has a zero top byte; the mask drops that byte from the global colour, so
    // that only red, green and blue are compared.
    EXPECT_EQ(plain.At(30, 5), VIZOGetGlobalData().m_clrWindow & 0xFFFFFF);
}

// A plain grid receives the style's record as it stands. A grid with the tree look has its
// background and text replaced by those of an unselected tree item, while the colours of even rows
// still come from the record.
TEST_F(Office2007ListsTest, GridColourRecordWholeAndTreeLookItems)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_GridColors.m_clrBackground = RGB(1, 2, 3);
    p->m_GridColors.m_clrText = RGB(4, 5, 6);
    p->m_GridColors.m_EvenColors.m_clrBackground = RGB(7, 8, 9);
    VIZO_GRID_COLOR_DATA plain, tree;
    CVizoGridCtrl grid;
    CTreeLookGrid treeGrid;
    EXPECT_TRUE(p->GetGridColorTheme(&grid, plain));
    EXPECT_TRUE(p->GetGridColorTheme(&treeGrid, tree));
    EXPECT_EQ(plain.m_clrBackground, RGB(1, 2, 3));
    EXPECT_EQ(plain.m_clrText, RGB(4, 5, 6));
    EXPECT_EQ(plain.m_EvenColors.m_clrBackground, RGB(7, 8, 9));
    EXPECT_EQ(tree.m_clrBackground, p->GetTreeCtrlItemBkColor(nullptr, 0, FALSE, FALSE, FALSE));
    EXPECT_EQ(tree.m_clrText, p->GetTreeCtrlItemTextColor(nullptr, 0, FALSE, FALSE, FALSE));
    EXPECT_EQ(tree.m_EvenColors.m_clrBackground, RGB(7, 8, 9));
}

// The text colour depends on two flags of the grid: without highlighting it is the window text;
// with it, the bar text for whole-row selection and the button shadow otherwise.
TEST_F(Office2007ListsTest, SelectedRowTextByTheGridsSelectionFlags)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoGridCtrl grid;
    const struct {
        BOOL highlight, wholeRow;
        COLORREF text;
    } cases[] = {{FALSE, TRUE, gd.m_clrWindowText}, {TRUE, TRUE, gd.m_clrBarText}, {TRUE, FALSE, gd.m_clrBtnShadow}};
    for (const auto& c : cases) {
        grid.SetSelectionHighlighted(c.highlight);
        grid.SetWholeRowSel(c.wholeRow);
        CVmCanvas canvas(20, 10);
        EXPECT_EQ(p->OnFillGridSelectedRowBackground(&grid, canvas.DC(), CRect(0, 0, 20, 10), TRUE), c.text)
            << c.highlight << c.wholeRow;
        EXPECT_NE(canvas.At(10, 5), kBack);  // the base fill is always done
    }
}

// Reads the caption gradient back against colours worked out from the view's own background, then
// checks the month item mode and the two-part caption for today.
TEST_F(Office2007ListsTest, PlannerCaptionColoursFromTheViewColour)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoPlannerViewWeek week;
    // A bright, saturated view colour: value factors above 1 are capped.
    week.m_clrBackground = RGB(40, 120, 250);
    CVmCanvas canvas(80, 20);
    EXPECT_EQ(p->OnDrawPlannerCaption(canvas.DC(), &week, CRect(0, 0, 80, 20), FALSE, FALSE, TRUE), 0u);
    double h = 0, s = 0, v = 0;
    CVizoDrawManager::RGBtoHSV(RGB(40, 120, 250), h, s, v);
    // Left to right: the first colour (s × 0.2) at the left edge.
    const COLORREF left = canvas.At(0, 5);
    // For RGB(40, 120, 250) the saturation is 210 / 250 = 0.84, and a fifth of it is 0.168. At
    // full value that makes red about 212 and blue 255. The margin of 8 allows for rounding and
    // for the gradient.
    const COLORREF want = CVizoDrawManager::HSVtoRGB(h, s * 0.2, 1.0);
    EXPECT_LE(std::abs(GetRValue(left) - GetRValue(want)), 8) << std::hex << left << " " << want;
    EXPECT_LE(std::abs(GetBValue(left) - GetBValue(want)), 8) << std::hex << left << " " << want;
    // Pale: every channel high, nothing darker than the view colour.
    for (int x = 0; x < 80; x += 7)
        EXPECT_GE(GetRValue(canvas.At(x, 10)), 40) << x;

    // The month item mode draws nothing and answers the caption text colour.
    CVizoPlannerViewMonth month;
    p->m_clrPlannerNcText = RGB(9, 8, 7);
    // The mode is state kept by the manager, not by the view, so it is put back to 0 below;
    // otherwise the caption for today would not be drawn.
    p->SetPlannerMonthItemMode(1);
    CVmCanvas none(40, 10);
    EXPECT_EQ(p->OnDrawPlannerCaption(none.DC(), &month, CRect(0, 0, 40, 10), TRUE, FALSE, FALSE), RGB(9, 8, 7));
    // All 40 × 10 = 400 pixels are still background.
    EXPECT_EQ(none.Count(kBack), 400);
    p->SetPlannerMonthItemMode(0);

    // Today: split in two halves, framed in the today border unless asked not to.
    CVmCanvas today(80, 20);
    p->OnDrawPlannerCaption(today.DC(), &week, CRect(0, 0, 80, 20), TRUE, FALSE, FALSE);
    EXPECT_EQ(today.At(40, 0), p->m_clrPlannerTodayBorder);
    // One point in the middle of each half of the 80-pixel caption; the halves must differ in
    // colour.
    EXPECT_NE(today.At(20, 10), today.At(60, 10));
}

// The value -1 means that the style gave no colour. Area, line and text then come from the bar
// colours, and setting the area alone is enough to bring the style's colour back for the week bar.
TEST_F(Office2007ListsTest, PlannerBarsWithoutStyleColoursTakeTheBarColours)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    p->m_clrPlannerNcArea = p->m_clrPlannerNcLine = p->m_clrPlannerNcText = static_cast<COLORREF>(-1);
    CVizoPlannerViewWeek week;
    CVmCanvas canvas(30, 20);
    // Filled by the call with the colour for the bar's lines; the text colour is the return value.
    COLORREF line = 0;
    EXPECT_EQ(p->OnFillPlannerTimeBar(canvas.DC(), &week, CRect(0, 0, 30, 20), line), gd.m_clrBarText);
    EXPECT_EQ(line, gd.m_clrBarShadow);
    EXPECT_EQ(canvas.At(15, 10), gd.m_clrBarFace & 0xFFFFFF);
    p->m_clrPlannerNcArea = RGB(1, 50, 100);
    p->OnFillPlannerWeekBar(canvas.DC(), &week, CRect(0, 0, 30, 20));
    EXPECT_EQ(canvas.At(15, 10), RGB(1, 50, 100));
}

// With 8 bits per pixel both grid routines must paint just what their base versions paint, so each
// is drawn twice on equal canvases and compared whole.
TEST_F(Office2007ListsTest, WithoutImagesTheOffice2003Drawing)
{
    // Comes before Use, so that the manager under test is chosen with the low bit depth already in
    // force.
    UseBitsPerPixel(8);
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->CanDrawImage());
    CVizoGridCtrl grid;
    CVmCanvas ours(50, 20), base(50, 20);
    p->OnDrawGridHeaderItemBorder(&grid, ours.DC(), CRect(0, 0, 50, 20), TRUE);
    p->CVizoVisualManager2003::OnDrawGridHeaderItemBorder(&grid, base.DC(), CRect(0, 0, 50, 20), TRUE);
    EXPECT_TRUE(ours.SameAs(base));
    CVmCanvas hl(50, 20), hlBase(50, 20);
    p->OnDrawGridItemHighlight(&grid, hl.DC(), CRect(0, 0, 50, 20));
    // The highlight is compared with CVizoVisualManager itself, not with the Office 2003 class
    // used for the header above.
    p->CVizoVisualManager::OnDrawGridItemHighlight(&grid, hlBase.DC(), CRect(0, 0, 50, 20));
    EXPECT_TRUE(hl.SameAs(hlBase));
}
