// Where a popup opens and how large it is, its opening animation on the
// test clock, and what it paints round its bar.
#include "PopupMenuFixture.h"

#include "BackBuffer.h"
#include "HeadlessBackend.h"
#include "VizoDrawManager.h"

#include <vector>

namespace {

// A popup of fixed metrics: the border and the row height the sizes below
// are computed from.
class CFixedPopup : public CVizoPopupMenu {
public:
    int nBorder = 2;
    int nRow = 22;
    int GetBorderSize() const override { return nBorder; }
    int GetMenuRowHeight() const override { return nRow; }
};

// The work area of the headless screen.
CRect WorkArea()
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

TEST_F(PopupMenuTest, AMaximumHeightCutsToWholeRowsAndScrolls)
{
    auto* pPopup = new CFixedPopup;
    pPopup->m_nMaxHeight = 200;
    Open(100, 100, MakeRows(30), pPopup);
    // 2B + V - (V mod row) + 2 with V = 200 - 2B.
    EXPECT_EQ(pPopup->GetFinalSize().cy, 4 + 196 - 196 % 22 + 2);
    EXPECT_EQ(pPopup->GetFinalSize().cy, 182);
    EXPECT_TRUE(pPopup->IsHeightLimited());
    EXPECT_TRUE(pPopup->m_bScrollable);
}

TEST_F(PopupMenuTest, FitsTheWorkAreaOrFlipsToTheOtherSide)
{
    const CRect work = WorkArea();
    struct Case {
        const char* what;
        CPoint pt;
        BOOL bRightAlign;
    };
    const Case cases[] = {
        {"inside", CPoint(200, 200), FALSE},
        {"past the right edge", CPoint(work.right - 5, 200), FALSE},
        {"past the bottom", CPoint(200, work.bottom - 5), FALSE},
        {"right-aligned", CPoint(400, 200), TRUE},
    };
    for (const Case& c : cases) {
        auto* pPopup = new CVizoPopupMenu;
        pPopup->SetRightAlign(c.bRightAlign);
        Open(c.pt.x, c.pt.y, MakeRows(5), pPopup);
        // The menu, less the shadow strips the window carries.
        CRect rect;
        pPopup->GetWindowRect(rect);
        rect.right -= pPopup->m_nShadowDepth;
        rect.bottom -= pPopup->m_nShadowDepth;
        EXPECT_GE(rect.left, work.left) << c.what;
        EXPECT_LE(rect.right, work.right) << c.what;
        EXPECT_GE(rect.top, work.top) << c.what;
        EXPECT_LE(rect.bottom, work.bottom) << c.what;
        if (c.bRightAlign)
            EXPECT_EQ(rect.left, c.pt.x + 1 - pPopup->GetFinalSize().cx) << c.what;
        CloseAll();
    }
}

TEST_F(PopupMenuTest, ASubMenuPastTheRightEdgeOpensLeftAndUnfoldsFromTheRight)
{
    const CRect work = WorkArea();
    CVizoPopupMenu* pParent = Open(work.right - 150, 100, MakeRows(3));
    CRect rectParent;
    pParent->GetWindowRect(rectParent);

    CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationUnfold);
    auto* pChild = new CVizoPopupMenu;
    pChild->m_pParentPopup = pParent;
    pChild->m_bCloseOpenPopup = FALSE;
    pParent->m_pChildPopup = pChild;
    ASSERT_TRUE(pChild->Create(Frame(), rectParent.right, rectParent.top, MakeRows(3)));
    EXPECT_EQ(pChild->GetDropDirection(), 4);
    EXPECT_EQ(pChild->GetLocation().x, rectParent.left - pChild->GetFinalSize().cx);
    EXPECT_FALSE(pChild->m_bUnfoldFromLeft);
    ExpectChainSound();
}

TEST_F(PopupMenuTest, RightToLeftPlacesTheWindowLeftOfItsPoint)
{
    CVizoPopupMenu::s_bNewPopupsRTL = TRUE;
    CVizoPopupMenu* pPopup = Open(600, 100, MakeRows(3));
    CVizoPopupMenu::s_bNewPopupsRTL = FALSE;
    CRect rect;
    pPopup->GetWindowRect(rect);
    EXPECT_EQ(pPopup->GetLocation().x, 600);
    EXPECT_EQ(rect.left, 600 - pPopup->GetFinalSize().cx);
}

TEST_F(PopupMenuTest, WithoutAnimationTheBarShowsAtOnce)
{
    CVizoPopupMenu* pPopup = Open(100, 100, MakeRows(3));
    EXPECT_TRUE(pPopup->IsAnimationDone());
    EXPECT_TRUE(pPopup->GetMenuBar()->IsWindowVisible());
}

TEST_F(PopupMenuTest, AnimationsAdvanceWithTheClockUntilTheyEnd)
{
    PlatformSetManualClock(true);
    // The count of 15-ms steps until the popup is fully open, and the rows
    // a slide has to uncover after the first.
    int nSlideRows = 0;
    auto stepsToOpen = [this, &nSlideRows](int nType) {
        CVizoPopupMenu::SetAnimationType(nType);
        CVizoPopupMenu* pPopup = Open(100, 100, MakeRows(6));
        const int nRow = pPopup->GetMenuRowHeight();
        nSlideRows = (pPopup->GetFinalSize().cy + pPopup->m_nShadowDepth - nRow + nRow - 1) / nRow;
        EXPECT_FALSE(pPopup->IsAnimationDone());
        EXPECT_FALSE(pPopup->GetMenuBar()->IsWindowVisible());
        int nSteps = 0;
        while (!pPopup->IsAnimationDone() && nSteps < 100) {
            PlatformAdvanceClock(CVizoPopupMenu::GetAnimationSpeed());
            Pump();
            ++nSteps;
        }
        EXPECT_TRUE(pPopup->GetMenuBar()->IsWindowVisible());
        CloseAll();
        return nSteps;
    };
    // Fade: 10, 20, ... 110 percent.
    EXPECT_EQ(stepsToOpen(CVizoPopupMenu::PopupAnimationFade), 11);
    // Slide: one row per step from the first row.
    const int nSlideSteps = stepsToOpen(CVizoPopupMenu::PopupAnimationSlide);
    EXPECT_EQ(nSlideSteps, nSlideRows);
    // Unfold stops at whichever of width and height is reached first.
    EXPECT_LE(stepsToOpen(CVizoPopupMenu::PopupAnimationUnfold), 5);
}

TEST_F(PopupMenuTest, EachFadeStepBlendsTheFinishedPopupOverWhatWasUnderIt)
{
    PlatformSetManualClock(true);
    CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationFade);
    CVizoPopupMenu* pPopup = Open(100, 100, MakeRows(6));
    ASSERT_FALSE(pPopup->IsAnimationDone());
    auto capture = [pPopup] {
        pPopup->UpdateWindow();
        CBackBuffer image;
        EXPECT_TRUE(PlatformCaptureWindow(pPopup->GetSafeHwnd(), image));
        return image;
    };
    // The first frame is at 0 percent: what lay under the popup.
    const CBackBuffer under = capture();
    std::vector<std::pair<int, CBackBuffer>> frames;
    while (!pPopup->IsAnimationDone() && frames.size() < 20) {
        PlatformAdvanceClock(CVizoPopupMenu::GetAnimationSpeed());
        Pump();
        if (!pPopup->IsAnimationDone())
            frames.emplace_back(10 * static_cast<int>(frames.size() + 1), capture());
    }
    const CBackBuffer finished = capture();
    ASSERT_EQ(frames.size(), 10u);
    ASSERT_EQ(under.Width(), finished.Width());
    // Every pixel of every step, against the colour blend the looks use.
    for (const auto& [nPercent, frame] : frames) {
        int nWrong = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                const COLORREF expected = CVizoDrawManager::BlendColors(finished.GetPixel(x, y) & 0xFFFFFF,
                                                                        under.GetPixel(x, y) & 0xFFFFFF, nPercent);
                nWrong += (frame.GetPixel(x, y) & 0xFFFFFF) != expected;
            }
        EXPECT_EQ(nWrong, 0) << nPercent << " percent";
    }
}

namespace {

// A right-to-left popup opens a sub-menu clicked by the pointer on its
// left: the sub-menu ends where the popup begins, less the look's offset.
TEST_F(PopupMenuTest, ARightToLeftPopupOpensItsSubMenusOnItsLeft)
{
    CVizoPopupMenu::s_bNewPopupsRTL = TRUE;
    CVizoPopupMenu* pPopup = Open(700, 100, MakeMenu({{L"First", 100}, {L"More", 0, MakeRows(3, 200)}}));
    CVizoPopupMenu::s_bNewPopupsRTL = FALSE;
    ASSERT_NE(pPopup->GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    CVizoPopupMenuBar* pItems = pPopup->GetMenuBar();
    auto* pMore = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pItems->GetButton(1));
    ASSERT_NE(pMore, nullptr);
    CRect rectMore = pMore->GetRect();
    pItems->ClientToScreen(&rectMore);
    PlatformTestClick(rectMore.CenterPoint().x, rectMore.CenterPoint().y);
    Pump();
    CVizoPopupMenu* pSub = pMore->GetPopupMenu();
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->GetDropDirection(), 4);
    CRect rectPopup, rectSub;
    pPopup->GetWindowRect(rectPopup);
    pSub->GetWindowRect(rectSub);
    EXPECT_EQ(pSub->GetLocation().x, rectPopup.left - CVizoVisualManager::GetActive()->GetSubMenuOffset());
    EXPECT_LT(rectSub.left, rectPopup.left) << "the sub-menu opened on the right";
    ExpectChainSound();
}

} // namespace
