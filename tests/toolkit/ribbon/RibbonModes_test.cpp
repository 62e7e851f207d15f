// The ribbon's modes: minimised by Ctrl+F1, collapsed for a small frame,
// auto-hide, print preview and the maximised MDI child's buttons.
#include "RibbonFixture.h"

#include "Resources.h"
#include "WinApp.h"

#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonPanelMenuBar.h"

#include <algorithm>

namespace {

// Each test starts with a ribbon in a real frame, the focus in the view and no messages waiting.
// Most tests end with ExpectSound, so that a mode change which leaves the ribbon inconsistent
// fails even if the visible state looks right.
class RibbonModesTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // The menu texts are the toolkit's and the class library's strings.
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterClassLibraryResources();
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        ::SetFocus(m_hView);
        Pump();
    }
    // The failure is not fatal, so a loop over several cases goes on and reports each one;
    // CheckInvariants supplies the text.
    void ExpectSound() const
    {
        CString strFault;
        EXPECT_TRUE(m_pRibbon->CheckInvariants(&strFault)) << static_cast<LPCTSTR>(strFault);
    }
};

TEST_F(RibbonModesTest, TheFramesToggleMinimisesAndRestores)
{
    // What the frame runs for Ctrl+F1.
    m_pRibbon->ToggleMimimizeState();
    EXPECT_TRUE(m_pRibbon->IsMinimized());
    m_pRibbon->ToggleMimimizeState();
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    std::vector<WPARAM> states;
    for (const auto& [message, wParam] : Frame()->m_notifications)
        if (message == VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE)
            states.push_back(wParam);
    // Comparing the whole list checks the order and the number: 1 for minimised, then 0 for
    // restored, and no repeated notification.
    EXPECT_EQ(states, (std::vector<WPARAM>{1, 0}));
    ExpectSound();
}

// Either dimension alone is enough to collapse: below 300 wide or below 250 high. The pair 300 x
// 250 is the smallest here that stays open. The cases share one ribbon, so they also cover
// switching back and forth.
TEST_F(RibbonModesTest, ASmallFrameCollapsesTheRibbon)
{
    const struct {
        int cx;
        int cy;
        BOOL bCollapsed;
    } cases[] = {{299, 600, TRUE}, {1000, 249, TRUE}, {300, 250, FALSE}, {299, 249, TRUE}, {1000, 600, FALSE}};
    for (const auto& c : cases) {
        m_pRibbon->AdjustToFrameSize(c.cx, c.cy);
        Pump();
        EXPECT_EQ(m_pRibbon->IsCollapsedForSmallFrame(), c.bCollapsed) << c.cx << " x " << c.cy;
        ExpectSound();
    }
    // Collapsed: no minimising, no key tips.
    m_pRibbon->AdjustToFrameSize(200, 200);
    // Minimising is refused while collapsed, so the state stays FALSE instead of being remembered
    // for later.
    m_pRibbon->ToggleMinimizeState();
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    EXPECT_FALSE(m_pRibbon->ShowKeyTips(nullptr, FALSE));
    m_pRibbon->AdjustToFrameSize(1000, 600);
    Pump();
}

// Here the size change arrives through the frame's own window handling instead of a direct call,
// so this also covers the path from frame to ribbon.
TEST_F(RibbonModesTest, ResizingTheFrameCollapsesAndRestoresTheRibbon)
{
    const struct {
        int cx;
        int cy;
        BOOL bCollapsed;
    } cases[] = {{299, 600, TRUE}, {300, 250, FALSE}, {800, 249, TRUE}, {1000, 600, FALSE}};
    for (const auto& c : cases) {
        Frame()->SetWindowPos(nullptr, 0, 0, c.cx, c.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(m_pRibbon->IsCollapsedForSmallFrame(), c.bCollapsed) << c.cx << " x " << c.cy;
        // Both sides are truth values: the ribbon must be taller than its tab row exactly when it
        // is not collapsed.
        EXPECT_EQ(m_pRibbon->CalcFixedLayout(FALSE, TRUE).cy > m_pRibbon->GetTabsHeight(), !c.bCollapsed)
            << "only the caption stays";
    }
}

TEST_F(RibbonModesTest, AutoHideLeavesTheMinimisedState)
{
    m_pRibbon->ToggleMinimizeState();
    ASSERT_TRUE(m_pRibbon->IsMinimized());
    m_pRibbon->SetAutoHideMode(TRUE);
    EXPECT_TRUE(m_pRibbon->IsAutoHideMode());
    // Auto-hide and minimised exclude each other; entering the first has to clear the second.
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    m_pRibbon->SetAutoHideMode(FALSE);
    EXPECT_FALSE(m_pRibbon->IsAutoHideMode());
    // Not on a glass caption.
    m_pRibbon->m_bIsTransparentCaption = TRUE;
    // With the flag set by hand the request must be ignored, leaving the mode off. The flag is put
    // back before the invariants are checked.
    m_pRibbon->SetAutoHideMode(TRUE);
    EXPECT_FALSE(m_pRibbon->IsAutoHideMode());
    m_pRibbon->m_bIsTransparentCaption = FALSE;
    ExpectSound();
}

TEST_F(RibbonModesTest, TheAutoHidePopupShowsAndDrivesTheWholeRibbon)
{
    m_pRibbon->SetAutoHideMode(TRUE);
    Pump();
    ASSERT_TRUE(m_pRibbon->IsAutoHideCollapsed());
    CRect rectStrip;
    // Measured before the popup opens, as the reference for the popup's height and for where the
    // panels must lie.
    m_pRibbon->GetClientRect(rectStrip);

    ASSERT_TRUE(m_pRibbon->ShowAutoHidePopup(TRUE));
    Pump();
    CVizoRibbonPanelMenuBar* pBar = m_pRibbon->GetAutoHidePopupBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsRibbonPopupForm());
    CRect rectPopup;
    pBar->GetClientRect(rectPopup);
    EXPECT_GT(rectPopup.Height(), rectStrip.Height());

    // The panels are laid out in the popup, below the strip's height.
    CVizoBaseRibbonElement* pImport = m_pRibbon->FindByID(kIdImportEmails, FALSE);
    ASSERT_NE(pImport, nullptr);
    const CRect rectImport = pImport->GetRect();
    ASSERT_FALSE(rectImport.IsRectEmpty());
    // PtInRect leaves out the right and bottom edges, and BottomRight lies on them, so one pixel
    // is taken off each way to test the last point inside the button.
    EXPECT_TRUE(rectPopup.PtInRect(rectImport.BottomRight() - CSize(1, 1)));
    EXPECT_GT(rectImport.bottom, rectStrip.bottom);

    // A click in the popup reaches the ribbon's element and its command the frame.
    Frame()->m_bAutoMenuEnable = FALSE;
    // Emptied so that the count below covers this click alone. Automatic disabling was turned off
    // above because it greys commands that have no handler.
    Frame()->m_commands.clear();
    CPoint pt = rectImport.CenterPoint();
    // Element rectangles are in the popup's client coordinates, while the simulated mouse works in
    // screen coordinates.
    pBar->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    EXPECT_EQ(pBar->HitTestElement(rectImport.CenterPoint()), pImport);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    // Exactly one: the popup bar and the ribbon both take part in the click, and the command must
    // not be sent twice.
    EXPECT_EQ(std::count(Frame()->m_commands.begin(), Frame()->m_commands.end(), static_cast<UINT>(kIdImportEmails)), 1);

    m_pRibbon->ShowAutoHidePopup(FALSE);
    Pump();
    EXPECT_EQ(m_pRibbon->GetAutoHidePopupBar(), nullptr);
    EXPECT_TRUE(m_pRibbon->IsAutoHideCollapsed());
    ExpectSound();
    m_pRibbon->SetAutoHideMode(FALSE);
    Pump();
}

TEST_F(RibbonModesTest, PrintPreviewRestoresTheCategories)
{
    CVizoRibbonCategory* pView = m_pRibbon->AddCategory(L"&View");
    CVizoRibbonCategory* pContext = m_pRibbon->AddContextCategory(L"Tools", L"Picture", 7, 2);
    // A category other than the first is made active, so that returning to it later shows that the
    // earlier choice was remembered.
    m_pRibbon->SetActiveCategory(pView);
    m_pRibbon->SetPrintPreviewMode(TRUE);
    CVizoRibbonCategory* pPreview = m_pRibbon->GetPrintPreviewCategory();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), pPreview);
    EXPECT_FALSE(m_pFile->IsVisible());
    EXPECT_FALSE(pView->IsVisible());
    EXPECT_EQ(pPreview->GetPanelCount(), 3);
    EXPECT_EQ(m_pRibbon->FindByID(0xE305, FALSE)->GetKeys(), CString(L"qi"));
    EXPECT_EQ(m_pRibbon->FindByID(0xE304, FALSE)->GetText(), CString(L"Print"));
    ExpectSound();

    m_pRibbon->SetPrintPreviewMode(FALSE);
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), pView);
    EXPECT_TRUE(m_pFile->IsVisible());
    EXPECT_TRUE(pView->IsVisible());
    EXPECT_FALSE(pContext->IsVisible()); // hidden before, hidden after
    EXPECT_FALSE(pPreview->IsVisible());
    ExpectSound();
}

// The child has a system menu but no minimise or maximise box in its style, so it lends a single
// button.
TEST_F(RibbonModesTest, AMaximisedChildLendsItsButtonsToTheTabRow)
{
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"Child", WS_CHILD | WS_SYSMENU, CRect(0, 0, 50, 50),
                               m_frame, 901));
    CVizoRibbonButtonsGroup* pTabRow = m_pRibbon->GetTabRowGroup();
    // The count before the change is also the index at which the first lent button will appear.
    const int nBefore = pTabRow->GetCount();
    m_pRibbon->SetMaximizeMode(TRUE, &child);
    ASSERT_EQ(pTabRow->GetCount(), nBefore + 1); // no minimise or maximise box: close only
    auto* pClose = DYNAMIC_DOWNCAST(CVizoRibbonCaptionButton, pTabRow->GetButton(nBefore));
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pClose->GetID(), static_cast<UINT>(SC_CLOSE));
    // Elements added meanwhile stay; exactly the child's buttons go.
    m_pRibbon->AddToTabs(new CVizoRibbonButton(4000, L"Extra"));
    m_pRibbon->SetMaximizeMode(FALSE, nullptr);
    // If the row held 2 elements, the close button made it 3 and Extra 4; taking the close button
    // away leaves 3, with Extra moved down to index 2. Removing simply the last element would have
    // taken Extra.
    EXPECT_EQ(pTabRow->GetCount(), nBefore + 1);
    EXPECT_EQ(pTabRow->GetButton(nBefore)->GetID(), 4000u);
    child.DestroyWindow();
    ExpectSound();
}

} // namespace
