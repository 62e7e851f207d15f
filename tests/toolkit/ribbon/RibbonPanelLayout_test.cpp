// The window-free panel layout on fixed-size doubles: column shrinking,
// width levels, collapse, the row layout of button groups and the menu list.
#include "RibbonPanelLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// An element of fixed sizes per mode, with the element's mode rules.
class FixedItem : public IVizoRibbonPanelItem {
public:
    // With hasLarge FALSE the large size is never returned, and with hasCompact FALSE the item
    // cannot go below its intermediate size. Tests that want an item of one width pass the same
    // size for all three modes.
    FixedItem(CSize large, CSize inter, CSize compact, BOOL hasLarge = TRUE, BOOL hasCompact = TRUE)
        : m_large(large), m_inter(inter), m_compact(compact), m_hasLarge(hasLarge), m_hasCompact(hasCompact) {}

    // A hidden item measures 0 x 0 whatever its mode. Otherwise compact is tested before
    // intermediate, and an item without a large mode answers its intermediate size even when
    // neither mode flag is set.
    CSize GetSize() override
    {
        if (m_hidden)
            return CSize(0, 0);
        return m_compactMode ? m_compact : m_interMode ? m_inter : m_hasLarge ? m_large : m_inter;
    }
    CRect GetRect() const override { return m_rect; }
    void SetRect(const CRect& rect) override { m_rect = rect; }
    BOOL IsSeparator() const override { return m_separator; }
    BOOL IsFullHeight() const override { return m_separator; }
    BOOL CanBeInColumn() const override { return !m_group; }
    // Tells whether SetCompactMode(TRUE) would still change the mode. A large item can always step
    // to intermediate, an intermediate one only if it has a compact mode, and a compact one has
    // nowhere left to go.
    BOOL CanBeCompacted() const override
    {
        if (m_compactMode)
            return FALSE;
        return m_interMode ? m_hasCompact : TRUE;
    }
    BOOL HasLargeMode() const override { return m_hasLarge; }
    BOOL HasCompactMode() const override { return m_hasCompact; }
    BOOL IsCompact() const override { return m_compactMode; }
    BOOL IsIntermediate() const override { return m_interMode; }
    // Each call moves one step: large to intermediate, then intermediate to compact. Expanding
    // goes only from compact back to intermediate; the way back to large is through
    // SetInitialMode.
    void SetCompactMode(BOOL bCompact) override
    {
        if (bCompact) {
            if (m_compactMode)
                return;
            if (m_interMode) {
                // Without a compact mode the item stays intermediate, so a repeated call is
                // harmless. The two flags are swapped together because at most one of them may be
                // TRUE.
                if (m_hasCompact) {
                    m_interMode = FALSE;
                    m_compactMode = TRUE;
                }
            } else {
                m_interMode = TRUE;
            }
        } else if (m_compactMode) {
            m_compactMode = FALSE;
            m_interMode = TRUE;
        }
    }
    // Clears both flags first, so the result does not depend on earlier shrinking. Groups and
    // one-row panels start at their smallest mode; other items start large, or intermediate if
    // they have no large mode.
    void SetInitialMode(BOOL bOneRow) override
    {
        m_compactMode = m_interMode = FALSE;
        if (m_group || bOneRow) {
            if (m_hasCompact)
                m_compactMode = TRUE;
            else
                m_interMode = TRUE;
        } else if (!m_hasLarge) {
            m_interMode = TRUE;
        }
    }
    int GetRow() const override { return m_row; }
    void SetRow(int nRow) override { m_row = nRow; }
    void SetJustified(BOOL b) override { m_justified = b; }

    // "L", "I", "C" or "-" (hidden) for the current mode.
    char Mode() const { return m_rect.IsRectEmpty() ? '-' : m_compactMode ? 'C' : m_interMode ? 'I' : 'L'; }

    CSize m_large, m_inter, m_compact;
    BOOL m_hasLarge, m_hasCompact;
    // At most one of these is TRUE; both FALSE stands for the large mode.
    BOOL m_compactMode = FALSE, m_interMode = FALSE;
    BOOL m_hidden = FALSE, m_separator = FALSE, m_group = FALSE, m_justified = FALSE;
    CRect m_rect;
    // Stays -1 until SetRow is called, so a test can tell an assigned row from none.
    int m_row = -1;
};

// Answers the layout's questions from plain fields and records the rectangles it hands back. An
// empty m_default after a layout means that the panel did not collapse.
class FixedHost : public IVizoRibbonPanelHost {
public:
    CSize GetCaptionSize() override { return m_caption; }
    int GetCollapsedWidth() override { return m_collapsed; }
    void SetDefaultButtonRect(const CRect& rect) override { m_default = rect; }
    BOOL HasLaunchButton() override { return m_launch; }
    void SetLaunchButtonRect(const CRect& rect) override { m_launchRect = rect; }
    BOOL CheckNoCollapse() override { return FALSE; }
    CSize m_caption = CSize(0, 0);
    // The width of the collapsed button, which the expected width lists show as their last level,
    // 50.
    int m_collapsed = 50;
    CRect m_default;
    BOOL m_launch = FALSE;
    CRect m_launchRect;
};

// m_owned keeps the items alive while m_items holds raw pointers to the same items in the same
// order. The two must be filled and cleared together.
class PanelLayoutTest : public ::testing::Test {
protected:
    // The sizes are chosen to fit the 66 pixels for elements exactly: one large button is 66 high,
    // and three small ones of 22 fill a column. Three buttons thus take 120 large, 60 intermediate
    // or 22 compact.
    FixedItem* AddButton()
    {
        m_owned.push_back(std::make_unique<FixedItem>(CSize(40, 66), CSize(60, 22), CSize(22, 22)));
        m_items.push_back(m_owned.back().get());
        return m_owned.back().get();
    }
    FixedItem* AddItem(CSize large, CSize inter, CSize compact, BOOL hasLarge = TRUE, BOOL hasCompact = TRUE)
    {
        m_owned.push_back(std::make_unique<FixedItem>(large, inter, compact, hasLarge, hasCompact));
        m_items.push_back(m_owned.back().get());
        return m_owned.back().get();
    }
    // Gives one letter per item in the order of adding, so a whole arrangement compares as a
    // string such as "LLLIII".
    std::string Modes() const
    {
        std::string s;
        for (const auto& p : m_owned)
            s += p->Mode();
        return s;
    }

    // Height 68 leaves 66 for the elements: one large button or three small rows.
    static constexpr int kHeight = 68;
    // Carries options in and results out, and keeps its values between layout calls within one
    // test.
    VizoRibbonPanelGeometry m_geo;
    FixedHost m_host;
    std::vector<std::unique_ptr<FixedItem>> m_owned;
    CVizoRibbonPanelLayout::Items m_items;
};

TEST_F(PanelLayoutTest, SixLargeButtonsShrinkStepByStepThenCollapse)
{
    for (int i = 0; i < 6; ++i)
        AddButton();
    CVizoRibbonPanelLayout::RecalcWidths(m_geo, m_items, m_host, kHeight, 1920);
    // Six large columns; the last three intermediate; then the first three;
    // the last column compact; then the first; then the collapsed button.
    EXPECT_EQ(m_geo.widths, (std::vector<int>{240, 180, 120, 82, 50}));
    EXPECT_FALSE(m_geo.calculatingWidths);

    struct Level {
        int nWidth;
        const char* modes;
        int nFull;
    };
    const Level levels[] = {
        {240, "LLLLLL", 240}, {180, "LLLIII", 180}, {120, "IIIIII", 120}, {82, "IIICCC", 82},
    };
    for (const Level& lv : levels) {
        SCOPED_TRACE(lv.nWidth);
        // The recorded widths leave out the side margins, so both are added to the rectangle. The
        // left edge of 10 shows that positions are offset by the panel's own origin.
        CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(10, 0, 10 + lv.nWidth + 2 * m_geo.xMargin, kHeight));
        EXPECT_EQ(Modes(), lv.modes);
        EXPECT_EQ(m_geo.fullWidth, lv.nFull);
        EXPECT_TRUE(m_geo.layoutFits);
        EXPECT_TRUE(m_host.m_default.IsRectEmpty());
    }
    // Three intermediate buttons share a column, stacked from the top margin.
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(10, 0, 10 + 120 + 8, kHeight));
    // The second column starts at 10 + 4 + 60 = 74. The sixth button is third in it, so its top is
    // 2 + 2 * 22 = 46.
    EXPECT_EQ(m_owned[3]->GetRect(), CRect(74, 2, 134, 24));
    EXPECT_EQ(m_owned[5]->GetRect(), CRect(74, 46, 134, 68));

    // Narrower than the most compact arrangement: the panel collapses.
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(10, 0, 40, kHeight));
    EXPECT_EQ(Modes(), "------");
    EXPECT_FALSE(m_geo.layoutFits);
    // The button keeps its full width of 50 from the left edge at 10, although the offered
    // rectangle ended at 40. The panel's own rectangle widens to match.
    EXPECT_EQ(m_host.m_default, CRect(10, 0, 60, kHeight));
    EXPECT_EQ(m_geo.rect.right, 60);
}

TEST_F(PanelLayoutTest, ForcedCollapseAndOversizedElementShowTheDefaultButton)
{
    AddButton();
    // At 90 high in each mode it can never fit into 66, so the panel collapses although 500 pixels
    // of width are offered.
    FixedItem* pTall = AddItem(CSize(40, 90), CSize(40, 90), CSize(40, 90), TRUE, FALSE);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 500, kHeight));
    EXPECT_FALSE(m_geo.layoutFits);
    EXPECT_TRUE(pTall->GetRect().IsRectEmpty());
    EXPECT_EQ(m_host.m_default, CRect(0, 0, 50, kHeight));

    // Hidden, the tall item measures 0 x 0 and no longer stands in the way. The next collapse
    // therefore comes from forceCollapse alone, and the same call after it fits again.
    pTall->m_hidden = TRUE;
    m_geo.forceCollapse = TRUE;
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 500, kHeight));
    EXPECT_FALSE(m_geo.layoutFits);
    EXPECT_FALSE(m_geo.forceCollapse); // the collapse clears the request
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 500, kHeight));
    EXPECT_TRUE(m_geo.layoutFits);
    EXPECT_TRUE(m_host.m_default.IsRectEmpty());
}

TEST_F(PanelLayoutTest, NarrowPanelsNeverCollapse)
{
    struct Case {
        const char* name;
        int nCount;
        int nWidth;
        std::vector<int> widths;
    };
    // Collapsed width 50: one element up to 75 wide keeps its one level; two
    // elements only up to 50.
    const Case cases[] = {
        {"one at 75", 1, 75, {75}},
        {"one at 76", 1, 76, {76, 50}},
        {"two at 25", 2, 25, {50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied together, or m_items would keep pointers to freed items. m_geo is
        // reused, so the exact lists below also show that RecalcWidths replaces the old widths
        // instead of appending to them.
        m_owned.clear();
        m_items.clear();
        for (int i = 0; i < c.nCount; ++i)
            AddItem(CSize(c.nWidth, 66), CSize(c.nWidth, 66), CSize(c.nWidth, 66), TRUE, FALSE);
        CVizoRibbonPanelLayout::RecalcWidths(m_geo, m_items, m_host, kHeight, 1920);
        EXPECT_EQ(m_geo.widths, c.widths);
    }
}

TEST_F(PanelLayoutTest, SeparatorTakesFullHeightAndStartsColumn)
{
    AddItem(CSize(60, 22), CSize(60, 22), CSize(22, 22), FALSE);
    // The separator asks for a height of 10 but is given the full 66. It starts at 4 + 60 = 64 and
    // ends at 68, and the next column begins 4 pixels further on.
    FixedItem* pSep = AddItem(CSize(4, 10), CSize(4, 10), CSize(4, 10), FALSE, FALSE);
    pSep->m_separator = TRUE;
    FixedItem* pAfter = AddItem(CSize(60, 22), CSize(60, 22), CSize(22, 22), FALSE);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 500, kHeight));
    EXPECT_EQ(pSep->GetRect(), CRect(64, 2, 68, 68));
    // The top of 2 shows a new column: two buttons of 22 would otherwise fit above one another.
    EXPECT_EQ(pAfter->GetRect(), CRect(72, 2, 132, 24));
}

TEST_F(PanelLayoutTest, CaptionWiderThanContentCentresIt)
{
    m_host.m_caption = CSize(100, 0);
    FixedItem* p = AddItem(CSize(40, 66), CSize(40, 66), CSize(40, 66), TRUE, FALSE);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 48, kHeight));
    // Content right 44 - 2 - 1 = 41, moved by (100 - 41) / 2.
    EXPECT_EQ(p->GetRect().left, 4 + 29);
    // The caption sets the width, so the panel ends at 108 although the rectangle offered only 48.
    EXPECT_EQ(m_geo.fullWidth, 100);
    EXPECT_EQ(m_geo.rect.right, 100 + 8);
}

TEST_F(PanelLayoutTest, EmptyPanelIsAsWideAsItsCaptionOrButton)
{
    m_host.m_caption = CSize(70, 0);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 10, kHeight));
    // The larger of caption and collapsed button counts, plus 4: 70 + 4 = 74 here, and 50 + 4 = 54
    // once the caption is only 30 wide.
    EXPECT_EQ(m_geo.fullWidth, 74);
    m_host.m_caption = CSize(30, 0);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 10, kHeight));
    EXPECT_EQ(m_geo.fullWidth, 54);
}

TEST_F(PanelLayoutTest, ThreeRowsOfGroupsOfferTwoAndThreeRowWidths)
{
    // Six groups of 60 x 20: the row layout (groups are not column elements).
    m_geo.alignByColumn = FALSE;
    for (int i = 0; i < 6; ++i)
        AddItem(CSize(60, 20), CSize(60, 20), CSize(60, 20), FALSE)->m_group = TRUE;
    CVizoRibbonPanelLayout::RecalcWidths(m_geo, m_items, m_host, kHeight, 1920);
    // Stops the test here on any other count, because the lines below index the list.
    ASSERT_EQ(m_geo.widths.size(), 3u);
    EXPECT_GT(m_geo.widths[0], m_geo.widths[1]); // two rows, then three
    EXPECT_EQ(m_geo.widths[2], 50);
    // The recorded width wraps as it did when it was measured: two rows.
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, m_geo.widths[0] + 2 * m_geo.xMargin, kHeight));
    EXPECT_EQ(m_geo.rowCount, 2);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, m_geo.widths[1] + 2 * m_geo.xMargin, kHeight));
    EXPECT_EQ(m_geo.rowCount, 3);
    // Spare height (66 - 3 * 20) / 4 = 1 goes between the rows: row r moves
    // down by (r + 1) * gap - r.
    EXPECT_EQ(m_owned[0]->GetRect().top, 3);
    // With three rows of two, the third group opens row 1. Its unspaced top is 2 + 20 = 22, and
    // the shift is 2 * 1 - 1 = 1, giving 23.
    EXPECT_EQ(m_owned[2]->GetRect().top, 23);
}

TEST_F(PanelLayoutTest, RowLayoutPutsLargeElementsFirstAndHidesOtherSeparators)
{
    m_geo.alignByColumn = FALSE;
    FixedItem* pLarge = AddButton();
    FixedItem* pSep1 = AddItem(CSize(4, 1), CSize(4, 1), CSize(4, 1), FALSE, FALSE);
    pSep1->m_separator = TRUE;
    FixedItem* pGroup = AddItem(CSize(60, 20), CSize(60, 20), CSize(60, 20), FALSE);
    pGroup->m_group = TRUE;
    FixedItem* pSep2 = AddItem(CSize(4, 1), CSize(4, 1), CSize(4, 1), FALSE, FALSE);
    pSep2->m_separator = TRUE;
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 400, kHeight));
    EXPECT_EQ(pLarge->GetRect(), CRect(4, 2, 44, 68));
    // 999 marks an element that stands outside the numbered rows.
    EXPECT_EQ(pLarge->GetRow(), 999);
    EXPECT_EQ(pSep1->GetRect(), CRect(48, 2, 52, 68)); // right after a large element
    // The large button ends at 44, the separator covers 48 to 52 and the group follows after
    // another 4, at 56.
    EXPECT_EQ(pGroup->GetRect().left, 4 + 44 + 4 + 4);
    // This separator follows a group, not a large element, so it gets an empty rectangle.
    EXPECT_TRUE(pSep2->GetRect().IsRectEmpty());
}

TEST_F(PanelLayoutTest, MenuListMeasuresToTheWidestAndIndentsSeparators)
{
    FixedItem* pA = AddItem(CSize(80, 22), CSize(80, 22), CSize(80, 22));
    FixedItem* pSep = AddItem(CSize(4, 3), CSize(4, 3), CSize(4, 3), FALSE, FALSE);
    pSep->m_separator = TRUE;
    FixedItem* pB = AddItem(CSize(120, 22), CSize(120, 22), CSize(120, 22));
    CVizoRibbonPanelLayout::MenuMetrics metrics;
    metrics.nImageWidth = 32;
    // An empty rectangle asks for the menu's own size. The width is that of the widest item, 120,
    // and the height is 2 + 22 + 3 + 22 + 2 = 51. The separator starts after the 32 pixels of the
    // image column.
    CVizoRibbonPanelLayout::RepositionMenu(m_geo, m_items, CRect(), metrics);
    EXPECT_EQ(pA->GetRect(), CRect(0, 2, 120, 24));
    EXPECT_EQ(pSep->GetRect(), CRect(32, 24, 120, 27));
    EXPECT_EQ(pB->GetRect(), CRect(0, 27, 120, 49));
    EXPECT_EQ(m_geo.rect, CRect(0, 0, 120, 51));

    // Scrolled by one row into a 30-high window: more items lie below.
    m_geo.firstVisibleIndex = 1;
    // A given rectangle sets the width, so the items become 150 wide, even the one scrolled out
    // above. The separator now starts at the top margin and ends at 5; the last item would reach
    // 27, beyond the height of 20, which sets moreBelow.
    CVizoRibbonPanelLayout::RepositionMenu(m_geo, m_items, CRect(0, 0, 150, 20), metrics);
    EXPECT_EQ(pSep->GetRect().top, 2);
    EXPECT_EQ(pA->GetRect().right, 150);
    EXPECT_TRUE(m_geo.moreBelow);
}

TEST_F(PanelLayoutTest, ColumnsCentreAndJustify)
{
    m_geo.centerColumnVert = TRUE;
    m_geo.justifyColumns = TRUE;
    FixedItem* pA = AddItem(CSize(30, 20), CSize(30, 20), CSize(30, 20), FALSE, FALSE);
    FixedItem* pB = AddItem(CSize(50, 20), CSize(50, 20), CSize(50, 20), FALSE, FALSE);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 200, kHeight));
    // Free space 68 - 2 - 42 = 24: the two sit a third and two thirds down.
    EXPECT_EQ(pA->GetRect(), CRect(4, 10, 54, 30));
    EXPECT_EQ(pB->GetRect(), CRect(4, 38, 54, 58));
    EXPECT_TRUE(pA->m_justified);
    // Crossed or negative indexes change nothing.
    CVizoRibbonPanelLayout::JustifyColumn(m_items, 1, 0);
    CVizoRibbonPanelLayout::CenterColumnVertically(m_geo, m_items, -1, 1, 0);
    EXPECT_EQ(pA->GetRect(), CRect(4, 10, 54, 30));
}

TEST_F(PanelLayoutTest, LaunchButtonRectangleFollowsCaptionHeight)
{
    m_host.m_launch = TRUE;
    AddButton();
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 100, kHeight));
    // The ribbon's caption is 0 high: the launch button's rectangle is empty.
    EXPECT_TRUE(m_host.m_launchRect.IsRectEmpty());
    // Even with a caption height of 0 the caption rectangle is one pixel high, from 67 to 68.
    EXPECT_EQ(m_geo.captionRect, CRect(0, kHeight - 1, m_geo.rect.right, kHeight));
    m_host.m_caption = CSize(10, 16);
    CVizoRibbonPanelLayout::Reposition(m_geo, m_items, m_host, CRect(0, 0, 100, kHeight + 16));
    // The panel is made 16 higher so the elements keep their 66 pixels. The launch button spans 68
    // to 82, which is 14 high and 15 wide, and stays 2 pixels off the right and bottom edges.
    EXPECT_EQ(m_host.m_launchRect, CRect(m_geo.rect.right - 17, kHeight + 16 - 16, m_geo.rect.right - 2, kHeight + 16 - 2));
}

} // namespace
