// List boxes, list and tree items and property names in the Office 2013 and
// 2016 looks.
#include "Office2013Fixture.h"

#include "VizoGlobalUtils.h"
#include "VizoHeaderCtrl.h"
#include "VizoListBox.h"
#include "VizoListCtrl.h"
#include "VizoPropertyListCtrl.h"
#include "VizoTreeCtrl.h"

namespace office2013lists_test {

// Checks the colours, heights and painting that a look's visual manager supplies for list, tree,
// list box and property list items. A test activates a look with Look2013 or Look2016, asks the
// manager directly, and compares the answers with GD(), COfficePeek or the manager's own members.
// Painting goes to a CVmCanvas whose pixels are read back, kBack being its untouched colour. GD()
// carries the palette of the look now active, so expected colours are read after the switch.
class Office2013ListsTest : public OfficeThemeTest {};

TEST_F(Office2013ListsTest, SelectedListAndTreeItemsByLook)
{
    struct Row {
        bool b2013;
        int nStyle;
    };
    const Row rows[] = {{true, CVizoVisualManager2013::Office2013_White},
                        {false, CVizoVisualManager2016::Office2016_Blue},
                        {false, CVizoVisualManager2016::Office2016_Gray},
                        {false, CVizoVisualManager2016::Office2016_White},
                        {false, CVizoVisualManager2016::Office2016_Black}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.b2013 << " " << row.nStyle);
        // Both branches bind to the 2013 base reference, so one set of checks serves both
        // families. The look must be active before clrBack and clrText are worked out from it.
        CVizoVisualManager2013& vm = row.b2013 ? Look2013(row.nStyle) : Look2016(row.nStyle);
        // 2016 outside White: the look's highlight with Text; else the accent.
        const bool bOwn = !row.b2013 && row.nStyle != CVizoVisualManager2016::Office2016_White;
        // Blue, Gray and Black give bOwn true. 2013 White is held out by b2013 and 2016 White by
        // its style, so those two rows share the accent pair.
        const COLORREF clrBack = bOwn ? COfficePeek::Highlight(vm) : vm.m_clrAccentHighlight;
        const COLORREF clrText =
            bOwn ? GD().m_clrBarText : CVizoDrawManager::GetContrastTextColor(vm.m_clrAccentHighlight);
        // Bare objects with no window and no items: index 0 is just an argument to the queries.
        CVizoListCtrl list;
        CVizoTreeCtrl tree;
        EXPECT_EQ(vm.GetListCtrlItemBkColor(&list, 0), clrBack);
        EXPECT_EQ(vm.GetListCtrlItemTextColor(&list, 0), clrText);
        EXPECT_EQ(vm.GetTreeCtrlItemBkColor(&tree, 0, TRUE), clrBack);
        // A selected tree item keeps the 2013 text in every look.
        EXPECT_EQ(vm.GetTreeCtrlItemTextColor(&tree, 0, TRUE),
                  CVizoDrawManager::GetContrastTextColor(vm.m_clrAccentHighlight));
    }
    // Unselected tree items: the 2016 looks' own row colours.
    EXPECT_EQ(Look2016(CVizoVisualManager2016::Office2016_Blue).GetTreeCtrlItemBkColor(nullptr, 0, FALSE),
              GD().m_clrBarLight);
    // Named, because the same manager has to give both the answer and the expected FaceStart.
    CVizoVisualManager2016& gray = Look2016(CVizoVisualManager2016::Office2016_Gray);
    EXPECT_EQ(gray.GetTreeCtrlItemBkColor(nullptr, 0, FALSE), COfficePeek::FaceStart(gray));
    EXPECT_EQ(Look2013(CVizoVisualManager2013::Office2013_White).GetTreeCtrlItemBkColor(nullptr, 0, FALSE),
              GD().m_clrBarShadow);
}

TEST_F(Office2013ListsTest, ItemisedListBoxesAreTallerAndFramedInTheBackstageColour)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoListBox plain, itemised;
    // The only difference between the two boxes, so the differing height and focus answers follow
    // from this flag.
    itemised.m_bItemHeightByTheme = TRUE;
    EXPECT_EQ(vm.GetListBoxItemExtraHeight(&plain), 0);
    // Scaled as the manager's answer is expected to be, so the check does not depend on the
    // display scale.
    EXPECT_EQ(vm.GetListBoxItemExtraHeight(&itemised), CVizoGlobalUtils::ScaleByDPI(20));
    EXPECT_TRUE(vm.IsListBoxFocusDrawn(&plain));
    EXPECT_FALSE(vm.IsListBoxFocusDrawn(&itemised));
    EXPECT_EQ(vm.GetListBoxItemColor(&itemised, 0), vm.GetRibbonBackstageBorderColor());
}

TEST_F(Office2013ListsTest, BackstageListBoxesTakeTheDialogBackground)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CVizoListBox list;
    list.m_bBackstageMode = list.m_bVisualManagerStyle = TRUE;
    LOGBRUSH lb{};
    // Reads the brush back as a plain COLORREF, which a canvas pixel can be compared with.
    vm.GetDialogBackgroundBrush(nullptr).GetLogBrush(&lb);
    CVmCanvas canvas(40, 20);
    // One call both paints the row and returns a colour, so the pixel can be checked only after
    // it.
    EXPECT_EQ(vm.OnFillListBoxItem(canvas.DC(), &list, 0, CRect(0, 0, 40, 20), FALSE, FALSE), RGB(240, 240, 240));
    EXPECT_EQ(canvas.At(10, 10), lb.lbColor);
    // An ordinary list box keeps the window colour.
    CVizoListBox plain;
    CVmCanvas window(40, 20);
    vm.OnFillListBoxItem(window.DC(), &plain, 0, CRect(0, 0, 40, 20), FALSE, FALSE);
    EXPECT_EQ(window.At(10, 10), vm.m_clrWindow);
}

TEST_F(Office2013ListsTest, PropertyNameCells)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    CVizoPropertyListCtrl list;
    list.m_bVisualManagerStyle = TRUE;
    struct Row {
        const char* name;
        BOOL bEnabled, bSelected;
        COLORREF fill, frame, text;
    };
    // An enabled cell has its frame in the fill colour, so both sampled pixels match. A disabled
    // cell is not filled and shows only a frame, which changes from the bar face to the disabled
    // text colour when selected.
    const Row rows[] = {
        {"enabled", TRUE, FALSE, GD().m_clrBarShadow, GD().m_clrBarShadow, GD().m_clrBarText},
        {"enabled, selected", TRUE, TRUE, COfficePeek::Highlight(vm), COfficePeek::Highlight(vm), GD().m_clrBarText},
        {"disabled", FALSE, FALSE, kBack, GD().m_clrBarFace, vm.m_clrTextDisabled},
        {"disabled, selected", FALSE, TRUE, kBack, vm.m_clrTextDisabled, vm.m_clrTextDisabled},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVizoProp prop;
        prop.m_bEnabled = row.bEnabled;
        CVmCanvas canvas(40, 20);
        EXPECT_EQ(vm.OnFillPropListNameCell(canvas.DC(), &prop, &list, CRect(0, 0, 40, 20), row.bSelected), row.text);
        // Column 0 is the cell's outermost column and catches the frame; (20, 10) lies well inside
        // it.
        EXPECT_EQ(canvas.At(0, 10), row.frame);
        EXPECT_EQ(canvas.At(20, 10), row.fill);
    }
}

} // namespace office2013lists_test
