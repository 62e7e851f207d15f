// Caption buttons (their glyphs per owner, hidden and empty buttons) and
// the control bar's non-client helper (gripper rectangle and painting).
#include "../frames/FrameTestFixture.h"

#include "VizoCaptionButton.h"
#include "VizoControlBar.h"
#include "VizoControlBarImpl.h"
#include "VizoDockBar.h"
#include "VizoDockingBarScrollButton.h"
#include "VizoFrameCaptionButton.h"
#include "VizoMenuImages.h"

namespace {

// Counts what the non-client helper and the buttons ask the look to draw.
class CCountingLook : public CVizoVisualManager {
    // The look is handed over as a runtime class and created from it, so the tests hold no pointer
    // to the object; that is why the counters are static.
    DECLARE_DYNCREATE(CCountingLook)
public:
    static int s_nGrippers, s_nCaptionButtons, s_nScrollButtons;
    static BOOL s_bLastDisabled;
    void OnDrawBarGripper(CDC*, CRect, BOOL, CVizoBaseControlBar*) override { ++s_nGrippers; }
    // The disabled flag is kept beside the count, because a count alone could not tell a disabled
    // button from an enabled one.
    void OnDrawCaptionButton(CDC*, CVizoCaptionButton*, BOOL, BOOL, BOOL, BOOL bDisabled, int) override
    {
        ++s_nCaptionButtons;
        s_bLastDisabled = bDisabled;
    }
    void OnDrawDockingBarScrollButton(CDC*, CVizoDockingBarScrollButton*) override { ++s_nScrollButtons; }
};
IMPLEMENT_DYNCREATE(CCountingLook, CVizoVisualManager)
int CCountingLook::s_nGrippers = 0;
int CCountingLook::s_nCaptionButtons = 0;
int CCountingLook::s_nScrollButtons = 0;
BOOL CCountingLook::s_bLastDisabled = FALSE;

class CGripperBar : public CVizoControlBar {
public:
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(120, 26) : CSize(26, 120); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The helper answers this message itself and the base class does not see it, so the client
        // area measured in the test comes from `m_impl` alone.
        if (message == WM_NCCALCSIZE) {
            m_impl.CalcNcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
            return 0;
        }
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    }
    CVizoControlBarImpl m_impl{this};
};

class CPlainDockBar : public CVizoDockBar {
public:
    BOOL CreateEx(DWORD, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD, CCreateContext*) override
    {
        // The alignment is set before the window exists. The call then goes straight to
        // `CWnd::CreateEx`, skipping the dock bar's own creation, and the window takes the top
        // dock bar's identifier whatever the caller passed.
        SetAlignment(CBRS_VIZO_ALIGN_TOP);
        return CWnd::CreateEx(0, AfxRegisterWndClass(0), L"", dwStyle, rect, pParentWnd, VIZO_IDW_DOCKBAR_TOP);
    }
};

} // namespace

TEST(CaptionButton, GlyphsPerHitCode)
{
    // Hit code 8 has four glyphs, chosen by orientation and maximised state: 1, 9, 7 and 13. Code
    // 99 stands for one with no glyph, which must answer -1 rather than some default picture.
    struct {
        UINT nHit;
        BOOL bHorz, bMaximized;
        int nIcon;
    } const cases[] = {
        {8, TRUE, FALSE, 1},   {8, TRUE, TRUE, 9}, {8, FALSE, FALSE, 7}, {8, FALSE, TRUE, 13},
        {9, TRUE, FALSE, 16},  {9, TRUE, TRUE, 15}, {19, TRUE, FALSE, 5}, {20, TRUE, FALSE, 5},
        {23, TRUE, FALSE, 27}, {24, TRUE, FALSE, 28}, {25, TRUE, FALSE, 13}, {26, TRUE, FALSE, 6},
        {27, TRUE, FALSE, 4},  {99, TRUE, FALSE, -1},
    };
    for (const auto& c : cases) {
        CVizoCaptionButton button(c.nHit);
        // The three values run together in a failure message: 810 means hit code 8, horizontal,
        // not maximised.
        EXPECT_EQ(button.GetIconID(c.bHorz, c.bMaximized), c.nIcon) << c.nHit << c.bHorz << c.bMaximized;
    }
    // A frame's 27 is its minimise button; its 26 restores when maximised.
    EXPECT_EQ(CVizoFrameCaptionButton(27).GetIconID(TRUE), CVizoMenuImages::IdMinimize);
    EXPECT_EQ(CVizoFrameCaptionButton(26).GetIconID(TRUE, TRUE), CVizoMenuImages::IdRestore);
    EXPECT_EQ(CVizoFrameCaptionButton(26).GetIconID(TRUE, FALSE), CVizoMenuImages::IdMaximize);
    EXPECT_EQ(CVizoFrameCaptionButton(19).GetIconID(TRUE), CVizoMenuImages::IdClose);
    CVizoFrameCaptionButton frameButton(19);
    EXPECT_TRUE(frameButton.IsKindOf(RUNTIME_CLASS(CVizoCaptionButton)));
    // Just the first entry names `std::pair`; the list's element type comes from it, and the bare
    // braces after it are converted to that. Code 8 has a glyph on a caption button but none on a
    // scroll button.
    for (auto [nHit, nIcon] : {std::pair{29u, 24}, {30u, 13}, {31u, 17}, {32u, 14}, {8u, -1}})
        EXPECT_EQ(CVizoDockingBarScrollButton(nHit).GetIconID(TRUE), nIcon) << nHit;
}

class ControlBarImplTest : public FrameTest {};

TEST_F(ControlBarImplTest, HiddenAndEmptyButtonsAreNotDrawn)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CCountingLook));
    // The counters outlive a test, so they are zeroed before their absolute values are compared.
    CCountingLook::s_nCaptionButtons = CCountingLook::s_nScrollButtons = 0;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);

    CVizoCaptionButton button(19);
    button.Move(CPoint(4, 3));
    // The look must already be active here, since its extra size is part of the button's width,
    // next to the image and a margin on both sides.
    const CSize size = CVizoCaptionButton::GetSize();
    EXPECT_EQ(button.GetRect(), CRect(CPoint(4, 3), size));
    EXPECT_EQ(size.cx, CVizoMenuImages::GetImageSize().cx + 2 * CVizoCaptionButton::m_nButtonMargin +
                           CVizoVisualManager::GetActive()->GetCaptionButtonExtraSize().cx);
    button.m_bEnabled = FALSE;
    button.OnDraw(&dc, TRUE);
    EXPECT_EQ(CCountingLook::s_nCaptionButtons, 1);
    EXPECT_TRUE(CCountingLook::s_bLastDisabled) << "a disabled button is drawn disabled";
    // The second argument hides the button, which empties its rectangle; the draw call after it
    // must leave the count at 1.
    button.Move(CPoint(4, 3), TRUE);
    EXPECT_TRUE(button.GetRect().IsRectEmpty());
    button.OnDraw(&dc, TRUE);
    EXPECT_EQ(CCountingLook::s_nCaptionButtons, 1) << "hidden: not drawn";

    CVizoDockingBarScrollButton scroll(29);
    scroll.OnDraw(&dc, TRUE);
    EXPECT_EQ(CCountingLook::s_nScrollButtons, 0) << "an empty rectangle is not drawn";
    scroll.SetRect(CRect(0, 0, 12, 12));
    scroll.OnDraw(&dc, TRUE);
    EXPECT_EQ(CCountingLook::s_nScrollButtons, 1);
    // The active look is shared by the tests in this process, so it is destroyed and the class
    // reset before the next one runs.
    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager::SetActiveClass(nullptr);
}

TEST_F(ControlBarImplTest, GripperOnlyInADockBarAndNotFloating)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CCountingLook));
    ::ShowWindow(m_hView, SW_HIDE);
    auto* pDockBar = new CPlainDockBar; // deletes itself with its window
    ASSERT_TRUE(pDockBar->CreateEx(0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 40), pFrame, 0, nullptr));

    CGripperBar bar;
    bar.SetBarStyle(CBRS_VIZO_ALIGN_TOP | CBRS_VIZO_GRIPPER);
    ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 26), pDockBar, 700));
    CRect rectGripper;
    // The bar's window is already a child of the dock bar, but that alone earns no gripper:
    // `DockToDockBar` has not been called yet.
    bar.m_impl.GetGripperRect(rectGripper);
    EXPECT_TRUE(rectGripper.IsRectEmpty()) << "not in a dock bar";

    bar.DockToDockBar(pDockBar, VIZO_DM_UNKNOWN);
    // The size stays 120 by 26, so `SWP_FRAMECHANGED` is what forces the non-client area to be
    // calculated again now that the bar is docked.
    bar.SetWindowPos(nullptr, 0, 0, 120, 26, SWP_NOZORDER | SWP_FRAMECHANGED);
    // Client: borders 6/2 plus one pixel per border bit and the 7-pixel gripper.
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    // This comes to 99 by 20: 14 pixels go on the left (border, margin, gripper), 7 on the right,
    // and 3 each at top and bottom.
    EXPECT_EQ(rectClient.Size(), CSize(120 - 1 - 6 - 7 - 6 - 1, 26 - 1 - 2 - 2 - 1));
    bar.m_impl.GetGripperRect(rectGripper);
    // The gripper rectangle starts at the window's corner, spans the full height and ends at 13,
    // one pixel short of the client area at 14.
    EXPECT_EQ(rectGripper, CRect(0, 0, 1 + 6 + 7 - 1, 26));

    // Zeroed right before the direct call, so that earlier painting of the frame does not count.
    CCountingLook::s_nGrippers = 0;
    bar.m_impl.DrawNcArea();
    EXPECT_EQ(CCountingLook::s_nGrippers, 1);
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_VIZO_FLOATING);
    bar.m_impl.DrawNcArea();
    EXPECT_EQ(CCountingLook::s_nGrippers, 1) << "a floating bar draws no gripper";

    // The bar lives on the stack and its window is a child of the dock bar, so it goes first. The
    // dock bar object is gone after its own `DestroyWindow` and must not be touched again.
    bar.DestroyWindow();
    pDockBar->DestroyWindow();
    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager::SetActiveClass(nullptr);
}
