// Toolbars, popup menus and command lists in the Office 2013 and 2016 looks:
// checked buttons and menu images, the gripper, backstage separators, the
// resize bar and the customisation list.
#include "Office2013Fixture.h"

#include <optional>

#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonBackstageView.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

namespace office2013menus_test {

// Checks how toolbar buttons, menu images, separators, grippers and command lists are painted in
// the Office 2013 and 2016 looks. Small button and bar types set protected state such as style,
// image or parent in their constructors, so a table row can describe a case without a real toolbar
// window. The active manager then draws on a CVmCanvas and single pixels or colour counts are
// compared, kBack standing for "not painted". Customisation is state shared by all toolbars, so
// CCustomizing switches it on and off around one row.
struct CImageButton : CVizoToolbarButton {
    // The image index defaults to 0, a button with an image; the menu image rows pass -1 for a
    // button without one.
    explicit CImageButton(UINT nStyle, int iImage = 0)
    {
        m_nStyle = nStyle;
        m_iImage = iImage;
    }
};

// A toolbar in a dialog: the dialog look.
struct CDialogBar : CVizoToolBar {
    CDialogBar() { m_bDialogParent = TRUE; }
};

// The text colour depends on the bar a button sits on, so this button gets its parent by hand. The
// bar is not owned and must outlive the button.
struct CButtonOn : CVizoToolbarButton {
    CButtonOn(CWnd* pBar, UINT nStyle)
    {
        m_pWndParent = pBar;
        m_nStyle = nStyle;
    }
};

// Customisation on for the scope of one check.
class CCustomizing {
public:
    // Hands out the address of a member, so the object has to stay alive and in place while
    // customisation is on; the destructor withdraws it.
    CCustomizing() { CVizoToolBar::SetCustomizeMode(&m_wnd); }
    ~CCustomizing() { CVizoToolBar::SetCustomizeMode(nullptr); }

private:
    // Serves only as a non-null window pointer; no window is ever created for it.
    CWnd m_wnd;
};

class Office2013MenusTest : public OfficeThemeTest {};

TEST_F(Office2013MenusTest, CheckedToolbarButtonIsFramedOnePixelIn)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    struct Row {
        const char* name;
        UINT nStyle;
        bool bCustomizing;
        COLORREF frame; // kBack: no frame
    };
    // A disabled checked button normally has the duller shadow frame. While customising it gets
    // the same frame as an enabled one, which the last two rows set side by side.
    const Row rows[] = {{"unchecked", 0, false, kBack},
                        {"checked", TBBS_VIZO_CHECKED, false, COfficePeek::HighlightChecked(vm)},
                        {"checked, disabled", TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED, false, GD().m_clrBarShadow},
                        {"checked, disabled, customising", TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED, true,
                         COfficePeek::HighlightChecked(vm)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared inside the loop, so customisation ends with the row and cannot reach the next
        // one.
        std::optional<CCustomizing> customizing;
        if (row.bCustomizing)
            customizing.emplace();
        CImageButton button(row.nStyle);
        CVmCanvas canvas(30, 30);
        vm.OnDrawButtonBorder(canvas.DC(), &button, CRect(0, 0, 30, 30), 0);
        // The rectangle covers pixels 0 to 29. One pixel in, the frame runs from 1 to 28, so 0
        // stays untouched, 1 and 28 carry the frame, and the middle is not filled.
        EXPECT_EQ(canvas.At(0, 10), kBack);
        EXPECT_EQ(canvas.At(1, 10), row.frame);
        EXPECT_EQ(canvas.At(28, 28), row.frame);
        EXPECT_EQ(canvas.At(10, 10), kBack);
    }
}

TEST_F(Office2013MenusTest, CheckedMenuImagesAreFilledAndFramed)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    struct Row {
        const char* name;
        UINT nStyle;
        int iImage, nState;
        COLORREF fill, frame;
    };
    const COLORREF clrHot = CVizoDrawManager::ColorMakeLighter(COfficePeek::Highlight(vm), 0.04);
    // The frame depends on checked and disabled, the fill on the state: nState 2 gives the
    // lightened highlight. Without an image a checked button gets neither, just like an unchecked
    // one.
    const Row rows[] = {{"checked", TBBS_VIZO_CHECKED, 0, 0, RGB(207, 207, 207), COfficePeek::HighlightDn(vm)},
                        {"checked, highlighted", TBBS_VIZO_CHECKED, 0, 2, clrHot, COfficePeek::HighlightDn(vm)},
                        {"checked, disabled", TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED, 0, 0, RGB(207, 207, 207),
                         GD().m_clrBarShadow},
                        {"checked without image", TBBS_VIZO_CHECKED, -1, 0, kBack, kBack},
                        {"unchecked", 0, 0, 0, kBack, kBack}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CImageButton button(row.nStyle, row.iImage);
        CVmCanvas canvas(30, 30);
        vm.OnFillMenuImageInterior(canvas.DC(), &button, CRect(2, 2, 26, 26), row.nState);
        EXPECT_EQ(canvas.At(14, 14), row.fill);
        // Drawn over the interior on the same canvas, so the centre is read before and the edge
        // after. Column 1 lies just outside the rectangle, which begins at 2.
        vm.OnDrawMenuImageBorder(canvas.DC(), &button, CRect(2, 2, 26, 26), row.nState);
        EXPECT_EQ(canvas.At(2, 14), row.frame);
        EXPECT_EQ(canvas.At(1, 14), kBack);
    }
}

TEST_F(Office2013MenusTest, GripperDotsWithoutHighlightDots)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    // The counts below look for the bar's dark shadow, so they mean something only if the gripper
    // colour really is that one.
    ASSERT_EQ(COfficePeek::Gripper(vm), GD().m_clrBarDkShadow);
    CVmCanvas canvas(10, 40);
    vm.OnDrawBarGripper(canvas.DC(), CRect(0, 0, 10, 40), TRUE, nullptr);
    EXPECT_GT(canvas.Count(GD().m_clrBarDkShadow), 0);
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 0);
}

TEST_F(Office2013MenusTest, BackstageSeparatorsAreOneMiddleLine)
{
    struct Row {
        bool b2013;
        int nStyle;
        bool bLine;
    };
    const Row rows[] = {{true, CVizoVisualManager2013::Office2013_DarkGray, true},
                        {false, CVizoVisualManager2016::Office2016_Gray, true},
                        {false, CVizoVisualManager2016::Office2016_Black, true},
                        {false, CVizoVisualManager2016::Office2016_Blue, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.b2013 << " " << row.nStyle);
        CVizoVisualManager2013& vm = row.b2013 ? Look2013(row.nStyle) : Look2016(row.nStyle);
        // The 2013 line has a fixed grey; the 2016 looks take theirs from the active manager's
        // edit border.
        const COLORREF clrLine = row.b2013 ? RGB(91, 91, 91) : vm.m_clrEditBorder;
        CVizoRibbonBackstageView view;
        CVmCanvas canvas(40, 20);
        // The rectangle runs from y = 4 to 14, so its middle is 4 + 10 / 2 = 9. A count of 40 on a
        // canvas 40 wide then means exactly one full row.
        vm.OnDrawSeparator(canvas.DC(), &view, CRect(0, 4, 40, 14), TRUE);
        // Compares two truth values, so the Blue row checks that the line is absent.
        EXPECT_EQ(canvas.At(20, 9) == clrLine, row.bLine);
        if (row.bLine)
            EXPECT_EQ(canvas.Count(clrLine), 40);
    }
}

TEST_F(Office2013MenusTest, CommandListItemsStartAtTheLeftEdge)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVmCanvas selected(60, 20);
    // The rectangle starts at x = 10, yet the pixels sampled below are at 0 and 5: the item has to
    // be painted out to the canvas edge.
    EXPECT_EQ(vm.OnFillCommandsListItem(selected.DC(), CRect(10, 0, 60, 20), TRUE), GD().m_clrBarText);
    EXPECT_EQ(selected.At(0, 0), COfficePeek::HighlightBorder(vm));
    EXPECT_EQ(selected.At(5, 10), COfficePeek::HighlightDn(vm));
    CVmCanvas plain(60, 20);
    vm.OnFillCommandsListItem(plain.DC(), CRect(10, 0, 60, 20), FALSE);
    EXPECT_EQ(plain.At(5, 10), vm.m_clrWindow);
}

TEST_F(Office2013MenusTest, MenuArrowsAndResizeBar)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    EXPECT_EQ(vm.GetMenuArrowImageState(nullptr, TRUE), CVizoMenuImages::ImageLtGray);
    EXPECT_EQ(vm.GetMenuArrowImageState(nullptr, FALSE), CVizoMenuImages::ImageBlack);
    CVmCanvas canvas(60, 12);
    vm.OnDrawMenuResizeBar(canvas.DC(), CRect(0, 0, 60, 12), 0);
    EXPECT_EQ(canvas.At(1, 1), GD().m_clrBarFace);
    EXPECT_GT(canvas.Count(GD().m_clrBarText), 0); // the grip dots
}

TEST_F(Office2013MenusTest, ToolbarTextByBarAndCustomisation)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    // Both bars are declared ahead of the table because its rows keep pointers to them.
    CDialogBar dialogBar;
    CVizoToolBar plainBar;
    struct Row {
        const char* name;
        CWnd* pBar;
        UINT nStyle;
        bool bCustomizing;
        COLORREF text;
    };
    // On a plain bar customising cancels the disabled colour. A dialog bar uses the button text
    // and grayed text of GD() instead of the look's own colours.
    const Row rows[] = {{"plain", &plainBar, 0, false, GD().m_clrBarText},
                        {"plain, disabled", &plainBar, TBBS_VIZO_DISABLED, false, vm.m_clrTextDisabled},
                        {"plain, disabled, customising", &plainBar, TBBS_VIZO_DISABLED, true, GD().m_clrBarText},
                        {"dialog", &dialogBar, 0, false, GD().m_clrBtnText},
                        {"dialog, disabled", &dialogBar, TBBS_VIZO_DISABLED, false, GD().m_clrGrayedText}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<CCustomizing> customizing;
        if (row.bCustomizing)
            customizing.emplace();
        CButtonOn button(row.pBar, row.nStyle);
        EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 0), row.text);
    }
}

} // namespace office2013menus_test
