// The default look's grid family: the colour record stays the grid's own,
// and the fills and text colours follow focus, selection and colour depth.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoItemColorSet.h"

namespace {

// These tests put a grid into a known state through its public members, call the active visual
// manager with it and check the returned colour, a single pixel of an off-screen canvas, or both.
// The grid is never created as a window; it only carries the flags and colours that the manager
// reads. Each test gets a new fixture and so a new grid, but the cases of one loop share it, so a
// loop has to set every member its cases depend on. VM() asks for the active manager at each call
// instead of keeping a pointer.
class VizoVmGridTest : public VizoVmTest {
protected:
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
    CVizoGridCtrl m_grid;
};

TEST_F(VizoVmGridTest, ColorThemeKeepsTheGridsOwnColours)
{
    VIZO_GRID_COLOR_DATA theme;
    const VIZO_GRID_COLOR_DATA fresh;
    EXPECT_TRUE(VM()->GetGridColorTheme(&m_grid, theme));
    EXPECT_TRUE(theme == fresh);
    // Fixed values as well: if the record's own defaults changed, theme and fresh would change
    // together and the comparison above would still hold.
    EXPECT_EQ(theme.m_SelColors.m_clrBackground, kNone);
    EXPECT_EQ(theme.m_EvenColors.m_nGradientAngle, 90);
}

TEST_F(VizoVmGridTest, HotItemFollowsTheWindowBrightness)
{
    // The hex values are COLORREFs, with blue in the high byte: 0xF9DDCD is RGB(205, 221, 249) and
    // 0xAF4B14 is RGB(20, 75, 175).
    struct Case {
        COLORREF window;
        COLORREF fill, frame;
    } cases[] = {
        {RGB(255, 255, 255), 0xF9DDCD, 0xF3BB9C},
        {RGB(20, 20, 20), 0xAF4B14, 0xE9834C},
    };
    for (const Case& c : cases) {
        SetColor(COLOR_WINDOW, c.window);
        Rebuild();
        CVmCanvas canvas(20, 12);
        VM()->OnDrawGridItemHighlight(&m_grid, canvas.DC(), CRect(0, 0, 20, 12));
        EXPECT_EQ(canvas.At(0, 0), c.frame);
        // Right and bottom are exclusive, so (19, 11) is the last pixel of the 20 by 12 rectangle;
        // the frame has to reach the corners.
        EXPECT_EQ(canvas.At(19, 11), c.frame);
        EXPECT_EQ(canvas.At(10, 6), c.fill);
    }
}

TEST_F(VizoVmGridTest, ItemTextColours)
{
    const COLORREF kLink = GD().m_clrHotLinkNormalText;
    // Grayed wins over everything, and the bar flag then picks which shadow colour is used.
    // Otherwise a selected item takes the highlight text with focus and the link colour without
    // it, while an unselected one keeps the window text even with focus.
    struct Case {
        BOOL grayed, bar, focused, selected;
        COLORREF expect;
    } cases[] = {
        {TRUE, TRUE, TRUE, TRUE, GD().m_clrBarShadow},
        {TRUE, FALSE, FALSE, FALSE, GD().m_clrBtnShadow},
        {FALSE, TRUE, TRUE, TRUE, GD().m_clrTextHilite},
        {FALSE, TRUE, FALSE, TRUE, kLink},
        {FALSE, TRUE, TRUE, FALSE, GD().m_clrWindowText},
    };
    for (const Case& c : cases) {
        m_grid.m_bGrayedOut = c.grayed;
        m_grid.m_bControlBarColors = c.bar;
        m_grid.m_bFocused = c.focused;
        EXPECT_EQ(VM()->GetGridItemTextColor(&m_grid, c.selected), c.expect)
            << c.grayed << c.bar << c.focused << c.selected;
    }
    // The selected row's fill answers the same text colour.
    m_grid.m_bGrayedOut = FALSE;
    m_grid.m_bControlBarColors = TRUE;
    m_grid.m_bFocused = FALSE;
    CVmCanvas canvas(10, 10);
    EXPECT_EQ(VM()->OnFillGridSelectedRowBackground(&m_grid, canvas.DC(), CRect(0, 0, 10, 10), TRUE), kLink);
    EXPECT_EQ(canvas.At(5, 5), GD().m_clrBarFace);
}

TEST_F(VizoVmGridTest, ItemBackgroundBySelectionFocusAndEditing)
{
    // kBack is also the canvas's starting colour, so a case that expects it as fill says that
    // nothing was painted.
    const COLORREF kBack = RGB(1, 2, 3), kCustom = RGB(10, 200, 30);
    // The second and third cases differ only in the bar flag and expect the same. In the last one
    // editing overrides the selection: a white fill, and kNone instead of a text colour.
    struct Case {
        BOOL selected, edited, custom, focused, bar;
        COLORREF fill, result;
    } cases[] = {
        {TRUE, FALSE, FALSE, TRUE, TRUE, RGB(0, 120, 215), RGB(255, 255, 255)},
        {TRUE, FALSE, FALSE, FALSE, TRUE, RGB(240, 240, 240), RGB(0, 0, 0)},
        {TRUE, FALSE, FALSE, FALSE, FALSE, RGB(240, 240, 240), RGB(0, 0, 0)},
        {FALSE, FALSE, TRUE, FALSE, TRUE, kCustom, kNone},
        {FALSE, FALSE, FALSE, FALSE, TRUE, kBack, kNone},
        {TRUE, TRUE, FALSE, TRUE, TRUE, RGB(255, 255, 255), kNone},
    };
    for (const Case& c : cases) {
        m_grid.m_bFocused = c.focused;
        m_grid.m_bControlBarColors = c.bar;
        m_grid.m_clrCustomItemBackground = kCustom;
        CVmCanvas canvas(10, 10, kBack);
        EXPECT_EQ(VM()->OnFillGridItemBackground(&m_grid, canvas.DC(), CRect(0, 0, 10, 10), c.selected, c.edited,
                                                 c.custom),
                  c.result);
        EXPECT_EQ(canvas.At(5, 5), c.fill) << c.selected << c.edited << c.custom << c.focused;
    }
}

TEST_F(VizoVmGridTest, LowColourTakesPlainColours)
{
    // 94 % of the face, and the window scaled by 0.97.
    EXPECT_EQ(VM()->GetGridGroupRowBackColor(&m_grid), RGB(225, 225, 225));
    // Fractions are cut off: 0.97 * 255 is 247.35 and gives 247. A sorted-column colour set on the
    // grid is scaled the same way, so RGB(100, 200, 0) below becomes RGB(97, 194, 0).
    EXPECT_EQ(VM()->GetGridSortedColumnColor(&m_grid), RGB(247, 247, 247));
    m_grid.m_clrSortedColumn = RGB(100, 200, 0);
    EXPECT_EQ(VM()->GetGridSortedColumnColor(&m_grid), RGB(97, 194, 0));

    UseBitsPerPixel(8);
    // Clears the grid's own colour, so that the sorted column falls back to the manager's choice
    // for this depth.
    m_grid.m_clrSortedColumn = kNone;
    EXPECT_EQ(VM()->GetGridGroupRowBackColor(&m_grid), GD().m_clrBarShadow);
    EXPECT_EQ(VM()->GetGridSortedColumnColor(&m_grid), GD().m_clrBarWindow);
    // A selected item is on the highlight even without the focus.
    CVmCanvas canvas(10, 10);
    EXPECT_EQ(VM()->OnFillGridItemBackground(&m_grid, canvas.DC(), CRect(0, 0, 10, 10), TRUE, FALSE, FALSE),
              GD().m_clrTextHilite);
    EXPECT_EQ(canvas.At(5, 5), GD().m_clrHilite);
}

TEST_F(VizoVmGridTest, SelectAllMarkerFillsTheLowerRightHalf)
{
    CVmCanvas canvas(20, 20);
    VM()->OnDrawGridSelectAllMarker(&m_grid, canvas.DC(), CRect(0, 0, 20, 20), 0, FALSE);
    // The two points lie on opposite sides of the diagonal from lower left to upper right: only
    // (17, 17) belongs to the marker.
    EXPECT_EQ(canvas.At(17, 17), GD().m_clrBtnShadow);
    EXPECT_EQ(canvas.At(2, 2), RGB(1, 2, 3));
    // The clip is gone afterwards.
    canvas.DC()->FillSolidRect(CRect(0, 0, 4, 4), RGB(9, 9, 9));
    // This pixel is outside the marker's triangle, so a clip region left selected in the DC would
    // have kept the fill away from it.
    EXPECT_EQ(canvas.At(1, 1), RGB(9, 9, 9));
}

TEST_F(VizoVmGridTest, CaptionRowLines)
{
    struct Case {
        COLORREF top, bottom;
    } cases[] = {{kNone, kNone}, {RGB(200, 0, 0), RGB(0, 0, 200)}};
    for (const Case& c : cases) {
        m_grid.m_clrCaptionRowTopLine = c.top;
        m_grid.m_clrCaptionRowBottomLine = c.bottom;
        // Larger than the 20 by 10 row, because one of the lines is drawn just outside the
        // rectangle at x = 20.
        CVmCanvas canvas(30, 12);
        EXPECT_EQ(VM()->OnFillGridCaptionRow(&m_grid, canvas.DC(), CRect(0, 0, 20, 10)), GD().m_clrBarText);
        const COLORREF top = c.top == kNone ? GD().m_clrBtnFace : c.top;
        const COLORREF bottom = c.bottom == kNone ? GD().m_clrBtnFace : c.bottom;
        EXPECT_EQ(canvas.At(5, 0), top);
        // The top-line colour shows on both horizontal edges, y = 0 and y = 9; the bottom-line
        // colour is the vertical line to the right of the row.
        EXPECT_EQ(canvas.At(5, 9), top);
        EXPECT_EQ(canvas.At(20, 5), bottom);
        EXPECT_EQ(canvas.At(5, 5), GD().m_clrBarFace);
    }
}

TEST_F(VizoVmGridTest, ItemColorSet)
{
    CVizoItemColorSet set;
    VM()->GetItemColorSet(nullptr, set, 0xFF000000u);
    EXPECT_EQ(set[0], GD().m_clrBarWindow);
    EXPECT_EQ(set[1], GD().m_clrBarWindow);
    // As COLORREFs, 0xFF0000 is pure blue and 0x00FF00 pure green.
    EXPECT_EQ(set[3], 0xFF0000u);
    EXPECT_EQ(set[5], 0x00FF00u);
    EXPECT_EQ(set[6], GD().m_clrBarShadow);
    EXPECT_EQ(set[9], kNone);
    EXPECT_EQ(set[10], GD().m_clrHilite);
    // The builder's shade of a white base stays at entry 2.
    EXPECT_EQ(set[2], RGB(242, 242, 242));
}

} // namespace
