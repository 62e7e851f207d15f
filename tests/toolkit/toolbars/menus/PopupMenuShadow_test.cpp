// A popup's shadow: the layered shadow window of ribbon popups (placed
// behind its owner, mirrored in right-to-left layout, rebuilt only when its
// alpha or size changes) and the drawn shadow captured again where the
// screen under it changed.
#include "../ToolBarFixture.h"

#include "VizoPopupMenu.h"
#include "VizoShadowWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"

#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

// Counts the frame paints, which capture the screen under the shadow.
class CShadowPopup : public CVizoPopupMenu {
public:
  using CVizoPopupMenu::m_nShadowDepth;
  // Starts counting while the popup opens, so a test compares the value before and after a step
  // and never relies on the total.
  int m_nFramePaints = 0;
  BOOL DrawFrame(CDC *pDC) override {
    ++m_nFramePaints;
    return CVizoPopupMenu::DrawFrame(pDC);
  }
};

// A ribbon mini toolbar's popup: it casts its shadow with a window.
class CMiniToolbarPopup : public CShadowPopup {
public:
  // This answer is the only difference from CShadowPopup, so the last test can blame it alone for
  // the shadow window that Create makes.
  BOOL IsRibbonMiniToolbar() const override { return TRUE; }
};

// Opens one popup at a time with animation off, so that it has its full size as soon as Open
// returns. A test that wants animation switches it on itself, and TearDown puts the saved type
// back.
class PopupShadowTest : public ToolBarTest {
protected:
  void SetUp() override {
    ToolBarTest::SetUp();
    m_nSavedAnimation = CVizoPopupMenu::GetAnimationType(TRUE);
    CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
  }
  void TearDown() override {
    CVizoPopupMenu::SetActivePopupMenu(nullptr);
    // The handle is checked, not the object: a test may have closed the popup already, and
    // m_pPopup is not reset when that happens.
    if (m_pPopup != nullptr && ::IsWindow(m_hPopup))
      m_pPopup->SendMessage(WM_CLOSE);
    Pump();
    CVizoPopupMenu::s_bNewPopupsRTL = FALSE;
    CVizoPopupMenu::SetAnimationType(m_nSavedAnimation);
    ToolBarTest::TearDown();
  }
  template <class TPopup = CShadowPopup> TPopup *Open(BOOL bRTL = FALSE) {
    // Set before the popup is constructed, because the flag applies to new popups. TearDown clears
    // it again for the following tests.
    CVizoPopupMenu::s_bNewPopupsRTL = bRTL;
    HMENU hMenu = ::CreatePopupMenu();
    for (UINT id = 100; id < 104; ++id)
      ::AppendMenuW(hMenu, MF_STRING, id, L"Item");
    auto *pPopup = new TPopup;
    // Hands the menu over to the popup; nothing in the fixture destroys hMenu.
    pPopup->m_bDestroyMenu = TRUE;
    Frame(CRect(0, 0, 600, 400));
    EXPECT_TRUE(pPopup->Create(m_pFrame, 300, 60, hMenu));
    Pump();
    m_pPopup = pPopup;
    m_hPopup = pPopup->GetSafeHwnd();
    return pPopup;
  }

  CShadowPopup *m_pPopup = nullptr;
  HWND m_hPopup = nullptr;
  int m_nSavedAnimation = 0;
};

TEST_F(PopupShadowTest, TheShadowWindowLiesBehindItsPopupOffsetByTheDepth) {
  for (BOOL bRTL : {FALSE, TRUE}) {
    SCOPED_TRACE(bRTL ? "right to left" : "left to right");
    CShadowPopup *pPopup = Open(bRTL);
    // The depth has to be set before CreateShadowWnd, which moves it into the window and leaves
    // the popup's own at 0. With 5, the window lies at (+5, +5) from the popup, or at (-5, +5)
    // from right to left.
    pPopup->m_nShadowDepth = 5;
    pPopup->CreateShadowWnd();
    CVizoShadowWnd *pShadow = pPopup->GetShadowWnd();
    ASSERT_NE(pShadow, nullptr);
    EXPECT_EQ(pPopup->m_nShadowDepth, 0)
        << "the window replaces the drawn shadow";
    EXPECT_EQ(pShadow->GetAlpha(), 255);
    EXPECT_EQ(pShadow->IsRTL(), bRTL);

    pShadow->Reposition();
    CRect rectPopup, rectShadow;
    pPopup->GetWindowRect(&rectPopup);
    pShadow->GetWindowRect(&rectShadow);
    EXPECT_TRUE(pShadow->IsWindowVisible());
    EXPECT_EQ(rectShadow, rectPopup + CPoint(bRTL ? -5 : 5, 5));
    // GW_HWNDNEXT gives the next window below in the z-order, so no other window may lie between
    // the popup and its shadow.
    EXPECT_EQ(::GetWindow(pPopup->GetSafeHwnd(), GW_HWNDNEXT),
              pShadow->GetSafeHwnd())
        << "right behind it";

    // The shadow follows the popup: hidden, moved, shown.
    pPopup->ShowWindow(SW_HIDE);
    EXPECT_FALSE(pShadow->IsWindowVisible());
    // No Reposition call follows: the popup itself has to carry its shadow along. rectPopup keeps
    // the old place, so the expected offset is the move plus the depth: 20 + 5 = 25 across, or 20
    // - 5 = 15 from right to left, and 10 + 5 = 15 down.
    pPopup->SetWindowPos(nullptr, rectPopup.left + 20, rectPopup.top + 10,
                         rectPopup.Width(), rectPopup.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pShadow->GetWindowRect(&rectShadow);
    EXPECT_TRUE(pShadow->IsWindowVisible());
    EXPECT_EQ(rectShadow, rectPopup + CPoint(bRTL ? 15 : 25, 15));

    // TearDown closes only the popup opened last, so the first round has to close its own.
    pPopup->SendMessage(WM_CLOSE);
    Pump();
  }
}

TEST_F(PopupShadowTest, TheLayeredImageIsRebuiltOnlyWhenTheAlphaChanges) {
  CShadowPopup *pPopup = Open();
  pPopup->m_nShadowDepth = 4;
  pPopup->CreateShadowWnd();
  CVizoShadowWnd *pShadow = pPopup->GetShadowWnd();
  ASSERT_NE(pShadow, nullptr);
  pShadow->Reposition();
  // Taken after the first Reposition, so the image for this size is already built and later
  // differences come from the alpha alone.
  const int nBuilt = pShadow->GetImageBuildCount();
  EXPECT_GT(nBuilt, 0) << "built for its size";
  pPopup->SetShadowAlpha(128);
  EXPECT_EQ(pShadow->GetAlpha(), 128);
  pPopup->SetShadowAlpha(128);
  EXPECT_EQ(pShadow->GetImageBuildCount(), nBuilt + 1)
      << "the same alpha twice: one rebuild";
  pShadow->Reposition();
  EXPECT_EQ(pShadow->GetImageBuildCount(), nBuilt + 1)
      << "same size, nothing rebuilt";

  // Destroyed with the popup's WM_DESTROY, or before it: the popup forgets it.
  const HWND hShadow = pShadow->GetSafeHwnd();
  // The handle was saved above because pShadow is not used once its window is destroyed.
  pShadow->DestroyWindow();
  EXPECT_EQ(pPopup->GetShadowWnd(), nullptr);
  EXPECT_FALSE(::IsWindow(hShadow));
  pPopup->SetShadowAlpha(10); // nothing to forward to
}

TEST_F(PopupShadowTest, ShadowImagesAreKeptForReuseUntilTheCleanUp) {
  // The kept images belong to the class, not to a popup, so those left by earlier tests would
  // spoil the exact counts below.
  CVizoShadowWnd::FreeKeptImages();
  CShadowPopup *pPopup = Open();
  pPopup->m_nShadowDepth = 4;
  auto shadowOnce = [pPopup](BYTE nAlpha, bool bExclude) {
    pPopup->CreateShadowWnd();
    CVizoShadowWnd *pShadow = pPopup->GetShadowWnd();
    if (pShadow == nullptr)
      return;
    if (bExclude) {
      const POINT pts[3] = {{0, 0}, {10, 0}, {0, 10}};
      pShadow->SetExcludedPolygon(pts, 3);
    }
    // Alpha and polygon are both in place before Reposition, so the shadow is placed with its
    // final look.
    pShadow->SetAlpha(nAlpha);
    pShadow->Reposition();
    pShadow->DestroyWindow();
  };
  shadowOnce(255, false);
  ASSERT_EQ(CVizoShadowWnd::GetKeptImageCount(), 1);
  shadowOnce(255, false);
  EXPECT_EQ(CVizoShadowWnd::GetKeptImageCount(), 1)
      << "the same shadow again reuses its image";
  shadowOnce(255, true);
  EXPECT_EQ(CVizoShadowWnd::GetKeptImageCount(), 1)
      << "an excluded polygon's image is not kept";

  // Runs while the popup is still open, but after the shadow windows made above are destroyed.
  ToolkitCleanUp();
  EXPECT_EQ(CVizoShadowWnd::GetKeptImageCount(), 0)
      << "freed by the toolkit's clean-up";
}

TEST_F(PopupShadowTest,
       UpdatingTheDrawnShadowRepaintsOnlyWhereTheScreenChanged) {
  CShadowPopup *pPopup = Open();
  pPopup->m_nShadowDepth = 4;
  // The layout is computed again so that the window makes room for strips 4 pixels wide along its
  // right and bottom edges. Its rectangle is read only after that, since the cases are measured
  // from it.
  pPopup->RecalcLayout(TRUE);
  Pump();
  // UpdateAllShadows takes a rectangle but no popup, so this one is made the active popup first;
  // TearDown clears that again.
  CVizoPopupMenu::SetActivePopupMenu(pPopup);
  CRect rectWindow;
  pPopup->GetWindowRect(&rectWindow);

  // The strips are 4 pixels deep, so a rectangle from right - 3 overlaps the right one by 3
  // columns, and one from bottom - 2 the lower one by 2 rows. The top left corner lies inside the
  // window yet touches neither strip, which shows that overlapping the popup is not enough.
  struct CASE {
    const char *name;
    CRect rect;
    bool bRepaints;
  } cases[] = {
      {"misses both strips",
       CRect(rectWindow.left, rectWindow.top, rectWindow.left + 10,
             rectWindow.top + 10),
       false},
      {"far away", CRect(0, 0, 5, 5), false},
      {"the right strip",
       CRect(rectWindow.right - 3, rectWindow.top + 5, rectWindow.right + 20,
             rectWindow.top + 15),
       true},
      {"the bottom strip",
       CRect(rectWindow.left + 5, rectWindow.bottom - 2, rectWindow.left + 30,
             rectWindow.bottom),
       true},
  };
  for (CASE &c : cases) {
    SCOPED_TRACE(c.name);
    const int nBefore = pPopup->m_nFramePaints;
    CVizoPopupMenu::UpdateAllShadows(&c.rect);
    Pump();
    // Several paints count the same as one, but a case that should not repaint allows none at all.
    EXPECT_EQ(pPopup->m_nFramePaints > nBefore, c.bRepaints);
    CRect rectAfter;
    pPopup->GetWindowRect(&rectAfter);
    EXPECT_EQ(rectAfter, rectWindow) << "the full size is back";
    // Both size and depth have to be unchanged, or the next case's rectangle, computed from
    // rectWindow, would miss its strip.
    EXPECT_EQ(pPopup->m_nShadowDepth, 4);
  }
  const int nBefore = pPopup->m_nFramePaints;
  pPopup->UpdateShadow(nullptr);
  Pump();
  EXPECT_GT(pPopup->m_nFramePaints, nBefore)
      << "without a rectangle: the whole shadow";
}

// Ribbon popups get their shadow window when they are made, in place of
// the drawn shadow; under an unfolding animation it shows only once the
// popup has its full size. Other popups keep drawing theirs.
TEST_F(PopupShadowTest, RibbonPopupsMakeTheirShadowWindowWhenCreated) {
  CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
  // With a depth of 0 the offset checks below would hold without showing anything.
  ASSERT_GT(CVizoVisualManager::GetActive()->GetMenuShadowDepth(), 0);
  const int nDepth = CVizoVisualManager::GetActive()->GetMenuShadowDepth();

  CShadowPopup *pPlain = Open();
  EXPECT_EQ(pPlain->GetShadowWnd(), nullptr);
  EXPECT_EQ(pPlain->m_nShadowDepth, nDepth);
  pPlain->SendMessage(WM_CLOSE);
  Pump();

  CMiniToolbarPopup *pRibbon = Open<CMiniToolbarPopup>();
  CVizoShadowWnd *pShadow = pRibbon->GetShadowWnd();
  ASSERT_NE(pShadow, nullptr);
  EXPECT_EQ(pRibbon->m_nShadowDepth, 0);
  EXPECT_EQ(pShadow->GetDepth(), nDepth);
  CRect rectPopup, rectShadow;
  pRibbon->GetWindowRect(&rectPopup);
  pShadow->GetWindowRect(&rectShadow);
  EXPECT_TRUE(pShadow->IsWindowVisible());
  EXPECT_EQ(rectShadow, rectPopup + CPoint(nDepth, nDepth));
  const HWND hShadow = pShadow->GetSafeHwnd();
  pRibbon->SendMessage(WM_CLOSE);
  Pump();
  EXPECT_FALSE(::IsWindow(hShadow));

  // Time now moves only through PlatformAdvanceClock, so the unfolding cannot finish before the
  // hidden shadow has been checked.
  PlatformSetManualClock(true);
  CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationUnfold);
  pRibbon = Open<CMiniToolbarPopup>();
  pShadow = pRibbon->GetShadowWnd();
  ASSERT_NE(pShadow, nullptr);
  EXPECT_FALSE(pShadow->IsWindowVisible()) << "waits for the animation";
  // At most 100 steps of 15 ms, 1.5 seconds of clock time; an animation that never ends fails the
  // assertion below and does not hang the test.
  for (int i = 0; i < 100 && !pRibbon->IsAnimationDone(); ++i) {
    PlatformAdvanceClock(15);
    Pump();
  }
  ASSERT_TRUE(pRibbon->IsAnimationDone());
  // Both rectangles are read afresh, since the earlier values belong to the popup that was closed.
  pRibbon->GetWindowRect(&rectPopup);
  pShadow->GetWindowRect(&rectShadow);
  EXPECT_TRUE(pShadow->IsWindowVisible());
  EXPECT_EQ(rectShadow, rectPopup + CPoint(nDepth, nDepth));
  PlatformSetManualClock(false);
}

} // namespace
