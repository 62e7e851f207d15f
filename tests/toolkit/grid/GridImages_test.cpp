// The grid's own images: the toolkit strips load at their sizes, the header
// shows the filter button of a filtered column (the sorted one's image by its
// direction), and items draw the state icon for their value, the column's
// own set before the default one.
#include "gallery/RangeControlsFixture.h"
#include "WindowPixels.h"

#include "VizoGridCtrl.h"
#include "VizoGridImages.h"
#include "VizoToolkitStartUp.h"

#include "toolkit_resource.h"

#include <memory>

namespace {

class GridImagesTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), Parent(), 7));
        grid->SetCustomRowHeight(20);
        grid->EnableAlternateRows(FALSE);
        for (int c = 0; c < 3; ++c)
            grid->InsertColumn(c, L"Column", 100);
        for (int r = 0; r < 5; ++r) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(3);
            pRow->GetItem(0)->SetValue(COleVariant(L"x"), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
    }
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }
    void Paint() { grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    // The state icons' blue ink, blended or not.
    int Blue(const CRect& r) const
    {
        return CountPixels(grid->GetSafeHwnd(), r, [](int red, int g, int b) { return b > red + 40; });
    }
    int Dark(const CRect& r) const
    {
        return CountPixels(grid->GetSafeHwnd(), r, [](int red, int g, int b) { return red + g + b < 300; });
    }

    std::unique_ptr<CVizoGridCtrl> grid;
};

} // namespace

TEST_F(GridImagesTest, ToolkitStripsLoadAtTheirSizes)
{
    CVizoToolBarImages& header = grid->GetHeaderButtonImages();
    EXPECT_TRUE(grid->IsHeaderButtonStripLoaded());
    EXPECT_EQ(header.GetCount(), 3);
    EXPECT_EQ(CSize(header.GetImageSize()), CSize(12, 12));
    CVizoToolBarImages& state = grid->GetDefaultStateIcons();
    EXPECT_EQ(state.GetCount(), 5);
    EXPECT_EQ(CSize(state.GetImageSize()), CSize(14, 14));
    // The low-colour form of the header strip is there as a bitmap.
    CVizoToolBarImages low;
    low.SetImageSize(CSize(12, 12));
    ASSERT_TRUE(low.Load(IDB_VIZO_GRID_HEADER_BUTTONS, VIZOGetToolkitResourceModule()));
    EXPECT_EQ(low.GetCount(), 3);
}

TEST(GridStateIconIndex, ValuesSpreadOverTheImages)
{
    struct Case {
        int count, value;
        BOOL reverse;
        int index;
    } const cases[] = {
        {5, 0, FALSE, 0},   {5, 19, FALSE, 0}, {5, 20, FALSE, 1}, {5, 50, FALSE, 2}, {5, 99, FALSE, 4},
        {5, 100, FALSE, 4}, {5, 0, TRUE, 4},   {5, 100, TRUE, 0}, {3, 50, FALSE, 1}, {1, 70, FALSE, 0},
        {0, 50, FALSE, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVizoGridDataStateIconSet::CalcIndex(c.count, c.value, c.reverse), c.index)
            << c.count << " " << c.value << " " << c.reverse;
}

TEST_F(GridImagesTest, HeaderShowsTheFilterButtonOfTheSortDirection)
{
    EXPECT_EQ(grid->GetHeaderSortImage(1, TRUE), 0);
    grid->SetSortColumn(1, TRUE);
    EXPECT_EQ(grid->GetHeaderSortImage(1, TRUE), 1);
    EXPECT_EQ(grid->GetHeaderSortImage(1, FALSE), 0);
    grid->SetSortColumn(1, FALSE);
    EXPECT_EQ(grid->GetHeaderSortImage(1, TRUE), 2);
    EXPECT_EQ(grid->GetHeaderSortImage(0, TRUE), 0);

    // Without filtering no button; with it, each column's right end holds one.
    const CRect rectHeader = grid->GetHeaderRect();
    grid->AdjustLayout();
    Paint();
    const CRect rectColumn = grid->GetRow(0)->GetItem(1)->GetRect();
    const CRect rectButton(rectColumn.right - 18, rectHeader.top + 2, rectColumn.right, rectHeader.bottom - 2);
    const int nBefore = Dark(rectButton);
    grid->EnableFilter(TRUE);
    Paint();
    EXPECT_GT(Dark(rectButton), nBefore + 8);
    WriteGalleryPicture("grid_header_buttons.png");
}

TEST_F(GridImagesTest, ItemsDrawTheStateIconForTheirValue)
{
    CVizoGridItem* pEmpty = grid->GetRow(0)->GetItem(1);
    CVizoGridItem* pFull = grid->GetRow(1)->GetItem(1);
    CVizoGridItem* pNone = grid->GetRow(2)->GetItem(1);
    pEmpty->SetStateIconValue(0);
    pFull->SetStateIconValue(100);
    pNone->SetStateIconValue(-1);
    Paint();
    auto iconArea = [](CVizoGridItem* p) {
        const CRect r = p->GetRect();
        return CRect(r.left, r.top, r.left + 24, r.bottom);
    };
    // The ring has only its outline in ink, the full icon far more.
    const int nRing = Blue(iconArea(pEmpty));
    const int nFull = Blue(iconArea(pFull));
    EXPECT_GT(nRing, 10);
    EXPECT_GT(nFull, nRing + 40);
    EXPECT_EQ(Blue(iconArea(pNone)), 0);

    // A column's own set, reversed: 100 draws its first image.
    auto pSet = std::make_unique<CVizoGridDataStateIconSet>();
    pSet->m_Images.SetImageSize(CSize(14, 14));
    ASSERT_TRUE(pSet->m_Images.Load(IDB_VIZO_GRID_STATE_ICONS, VIZOGetToolkitResourceModule()));
    pSet->m_bReverse = TRUE;
    grid->SetColumnStateIcons(1, std::move(pSet));
    Paint();
    EXPECT_LT(Blue(iconArea(pFull)), nRing + 10);
    EXPECT_GT(Blue(iconArea(pEmpty)), nRing + 40);
    WriteGalleryPicture("grid_state_icons.png");
}
