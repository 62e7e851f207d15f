// Toolbar painting: which button looks highlighted, which image list a bar
// draws from, and the drop marker's lines.
#include "ToolBarFixture.h"

#include "VizoDrawManager.h"

namespace {

// A bar whose protected painting state a test sets.
class CPaintToolBar : public CModelToolBar {
public:
    void SetMenuMode(BOOL bOn) { m_bMenuMode = bOn; }
    void SetLocked(BOOL bOn) { m_bLocked = bOn; }
    // Stands in for a drag in progress; an empty rectangle with index -1 takes the marker away
    // again.
    void SetDrop(const CRect& rect, int iIndex)
    {
        m_rectDrag = rect;
        m_iDragIndex = iIndex;
    }
};

} // namespace

TEST_F(ToolBarTest, ThePressedButtonOrElseTheHotOneIsHighlighted)
{
    // The bar gets no window here; the answer is checked from the indexes and mode flags alone.
    CPaintToolBar bar;
    for (UINT id : {1001u, 1002u, 1003u})
        bar.InsertButton(id);
    struct Case {
        int iPressed, iHot;
        BOOL bMenuMode, bCustomize;
        int iButton;
        BOOL bExpected;
    } cases[] = {
        {-1, 1, FALSE, FALSE, 1, TRUE},  // hot, nothing pressed
        {2, 1, FALSE, FALSE, 1, FALSE},  // hot, but another is pressed
        {2, 1, FALSE, FALSE, 2, TRUE},   // the pressed one
        {2, 1, TRUE, FALSE, 2, FALSE},   // menu mode: only the hot one
        {2, 1, TRUE, FALSE, 1, TRUE},
        {-1, 1, FALSE, TRUE, 1, FALSE},  // customising: none
    };
    for (const Case& c : cases) {
        // All inputs are set again for each case, so no case depends on the one before.
        bar.SetIndexes(c.iPressed, c.iHot, -1, -1);
        bar.SetMenuMode(c.bMenuMode);
        CVizoToolbarState::s_bCustomizeMode = c.bCustomize;
        EXPECT_EQ(bar.IsButtonHighlighted(c.iButton), c.bExpected)
            << "pressed " << c.iPressed << " hot " << c.iHot << " menu " << c.bMenuMode << " customise "
            << c.bCustomize << " button " << c.iButton;
    }
    // The flag is static, the last case leaves it TRUE, and the fixture's TearDown does not reset
    // it.
    CVizoToolbarState::s_bCustomizeMode = FALSE;
}

TEST_F(ToolBarTest, LargeListsAreUsedOnlyWhenTheyHoldImagesAndNotInMenus)
{
    // Each step changes one input and keeps the earlier ones, so the order matters: large icons
    // on, large lists filled, bar locked, menu mode on. The last step shows that menu mode
    // overrides large icons while the locked choice still holds. Results are compared by address.
    CPaintToolBar bar;
    CVizoToolBarImages shared, locked, sharedLarge, lockedLarge;
    EXPECT_EQ(bar.ChooseImages(shared, locked, sharedLarge, lockedLarge), &shared);
    CVizoToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(bar.ChooseImages(shared, locked, sharedLarge, lockedLarge), &shared) << "the large list is empty";
    void* pBits = nullptr;
    // A single blank image is enough to make the list count as filled; its pixels are never looked
    // at.
    sharedLarge.AttachBitmap(CVizoDrawManager::CreateBitmap32(CSize(32, 32), &pBits), CSize(32, 32));
    lockedLarge.AttachBitmap(CVizoDrawManager::CreateBitmap32(CSize(32, 32), &pBits), CSize(32, 32));
    EXPECT_EQ(bar.ChooseImages(shared, locked, sharedLarge, lockedLarge), &sharedLarge);
    bar.SetLocked(TRUE);
    EXPECT_EQ(bar.ChooseImages(shared, locked, sharedLarge, lockedLarge), &lockedLarge);
    bar.SetMenuMode(TRUE);
    EXPECT_EQ(bar.ChooseImages(shared, locked, sharedLarge, lockedLarge), &locked);
}

TEST_F(ToolBarTest, TheDropMarkerIsAnIBeamOfTwoPixelLines)
{
    CPaintToolBar bar;
    MakeBar(bar, {1001, 1002}, 200);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(40, 40), &pBits);
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    // On a plain white ground, a pixel that differs must have been drawn by the marker, whatever
    // its colour.
    dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(255, 255, 255));
    bar.SetDrop(CRect(10, 5, 16, 30), 1);
    bar.DrawDragMarker(&dc);
    const COLORREF clrWhite = RGB(255, 255, 255);
    // The stem: x = 10 + 3 - 1 and + 0, from top to bottom.
    EXPECT_NE(dc.GetPixel(12, 15), clrWhite);
    EXPECT_NE(dc.GetPixel(13, 15), clrWhite);
    // Columns 11 and 14 being white proves that the stem is exactly two pixels wide.
    EXPECT_EQ(dc.GetPixel(11, 15), clrWhite);
    EXPECT_EQ(dc.GetPixel(14, 15), clrWhite);
    // The bars: rows 5, 6 and 29, 28 across the rectangle.
    for (int y : {5, 6, 28, 29})
        EXPECT_NE(dc.GetPixel(11, y), clrWhite) << "row " << y;
    // Row 7 lies just below the upper bar and column 11 just left of the stem. The next check, at
    // x = 20, is beyond the rectangle's right edge of 16.
    EXPECT_EQ(dc.GetPixel(11, 7), clrWhite);
    EXPECT_EQ(dc.GetPixel(20, 5), clrWhite);
    // GDI does not delete a bitmap that is still selected into a device context.
    dc.SelectObject(hOld);
    ::DeleteObject(hbmp);
    bar.SetDrop(CRect(), -1);
    bar.DestroyWindow();
}
