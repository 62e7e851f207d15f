// The dialog bar in a frame on the headless back end: its template's
// controls, when its scroll buttons appear, scrolling the controls, the
// to-end action's clamp, right-to-left, and the minimum height of a bar
// that cannot be resized.
#include "../frames/FrameTestFixture.h"

#include "VizoDialogBar.h"
#include "VizoDockingServices.h"
#include "toolkit_resource.h"

namespace {

// A template with controls and no code of its own: the navigator's.
constexpr UINT kTemplate = IDD_VIZO_WINDOWS_NAVIGATOR;

// Each test makes one bar through MakeBar, as a child of the frame that SetUp creates. Sizes come
// from the bar's own template size and the button size, so the tests hold whatever those measure.
class DialogBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // A fatal failure here keeps gtest from running the test body, so the tests use m_frame
        // without checking it. TearDown still runs then, with m_bar null.
        ASSERT_NE(MakeFrame(CRect(0, 0, 1000, 800)), nullptr);
    }
    void TearDown() override
    {
        // The window goes before its C++ object, and both go before the frame that is their
        // parent. The IsWindow test covers a bar whose Create failed.
        if (m_bar && ::IsWindow(m_bar->GetSafeHwnd()))
            m_bar->DestroyWindow();
        m_bar.reset();
        FrameTest::TearDown();
    }
    // Returns null if the window can't be made. m_bar keeps ownership either way, so callers must
    // not delete the result.
    CVizoDialogBar* MakeBar(DWORD dwControlBarStyle = VIZO_CBRS_ALL, DWORD dwExStyle = 0)
    {
        m_bar = std::make_unique<CVizoDialogBar>();
        if (!m_bar->Create(L"Dialog", m_frame, FALSE, kTemplate, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 700,
                           VIZO_CBRS_VIZO_TABBED, dwControlBarStyle))
            return nullptr;
        // Added after creation but before any SetClient call, so the sizing under test already
        // sees the style.
        if (dwExStyle != 0)
            m_bar->ModifyStyleEx(0, dwExStyle);
        return m_bar.get();
    }
    // Sizes the bar so that its client area is cx x cy.
    void SetClient(int cx, int cy)
    {
        CRect rectWnd, rectClient;
        m_bar->GetWindowRect(rectWnd);
        m_bar->GetClientRect(rectClient);
        // What the window has beyond its client area, taken at the present size: a 210 wide window
        // with a 200 wide client gives dx = 10, so asking for 300 sets 310.
        const int dx = rectWnd.Width() - rectClient.Width(), dy = rectWnd.Height() - rectClient.Height();
        m_bar->SetWindowPos(nullptr, 0, 0, cx + dx, cy + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
    CPoint ControlAt(UINT nID) const
    {
        CRect r;
        // The control must exist, since the result is used unchecked. Client coordinates make
        // positions comparable before and after a scroll.
        m_bar->GetDlgItem(static_cast<int>(nID))->GetWindowRect(r);
        m_bar->ScreenToClient(r);
        return r.TopLeft();
    }
    std::unique_ptr<CVizoDialogBar> m_bar;
};

TEST_F(DialogBarTest, KeepsTheTemplateControlsAndIsKnownAsADialogBar)
{
    CVizoDialogBar* pBar = MakeBar();
    ASSERT_NE(pBar, nullptr);
    for (UINT nID : {IDC_VIZO_NAVIGATOR_PANES_LABEL, IDC_VIZO_NAVIGATOR_FILES_LABEL, IDC_VIZO_NAVIGATOR_PANES_AREA,
                     IDC_VIZO_NAVIGATOR_FILES_AREA, IDC_VIZO_NAVIGATOR_DESCRIPTION})
        EXPECT_NE(pBar->GetDlgItem(static_cast<int>(nID)), nullptr) << nID;
    CString s;
    pBar->GetDlgItem(IDC_VIZO_NAVIGATOR_PANES_LABEL)->GetWindowText(s);
    EXPECT_EQ(s, CString(L"Active Tool Windows"));
    const CSize size = pBar->GetScroll().m_sizeTemplate;
    EXPECT_GT(size.cx, 256);
    EXPECT_GT(size.cy, 166);
    EXPECT_TRUE(VizoDockingNeighbour::Get().IsDialogBar(pBar));
    EXPECT_FALSE(VizoDockingNeighbour::Get().IsDialogBar(m_frame));
    EXPECT_FALSE(VizoDockingNeighbour::Get().IsDialogBarVisualManagerStyle(pBar));
    pBar->m_Impl.m_bVisualManagerStyle = TRUE;
    EXPECT_TRUE(VizoDockingNeighbour::Get().IsDialogBarVisualManagerStyle(pBar));
    pBar->m_Impl.m_bVisualManagerStyle = FALSE;
    // Only the address of n matters: the bar is expected to hand back the same pointer.
    int n = 0;
    EXPECT_TRUE(pBar->SetOccDialogInfo(&n));
    EXPECT_EQ(pBar->m_pOccDialogInfo, &n);
}

TEST_F(DialogBarTest, ScrollButtonsAppearOnlyWhenThePaneIsSmallerByMoreThanAButton)
{
    CVizoDialogBar* pBar = MakeBar();
    ASSERT_NE(pBar, nullptr);
    const CSize t = pBar->GetScroll().m_sizeTemplate;
    const int b = CVizoDockingControlBar::GetScrollButtonSize();
    struct Case {
        const char* name;
        CSize client;
        bool bHorz, bVert;
    } cases[] = {
        {"larger than the template", CSize(t.cx + 40, t.cy + 40), false, false},
        {"smaller by less than a button", CSize(t.cx - b + 1, t.cy - b + 1), false, false},
        {"narrower by more", CSize(t.cx - 3 * b, t.cy + 40), true, false},
        {"lower by more", CSize(t.cx + 40, t.cy - 3 * b), false, true},
    };
    // With a 12 pixel button, the second case lacks 11 pixels each way and shows nothing, while 3
    // * b lacks 36 and shows a button. One bar serves all cases, so the position is checked each
    // time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClient(c.client.cx, c.client.cy);
        EXPECT_EQ(pBar->GetScroll().m_ptPos, CPoint(0, 0));
        EXPECT_EQ(pBar->HasHorzScrollButton(FALSE) != FALSE, c.bHorz);
        EXPECT_EQ(pBar->HasVertScrollButton(FALSE) != FALSE, c.bVert);
        EXPECT_FALSE(pBar->HasHorzScrollButton(TRUE));
        EXPECT_FALSE(pBar->HasVertScrollButton(TRUE));
    }
}

TEST_F(DialogBarTest, ScrollingMovesTheControlsAndToEndClampsToTheRange)
{
    CVizoDialogBar* pBar = MakeBar();
    ASSERT_NE(pBar, nullptr);
    const CSize t = pBar->GetScroll().m_sizeTemplate;
    SetClient(t.cx + 40, t.cy - 100);
    ASSERT_TRUE(pBar->HasVertScrollButton(FALSE));
    const CPoint before = ControlAt(IDC_VIZO_NAVIGATOR_DESCRIPTION);
    // The high byte is the vertical action and the low byte the horizontal one, where 0xFF means
    // none. With a 12 pixel button the position becomes 5 + 12 = 17 and the controls move up by
    // 17.
    pBar->OnScrollClient(0x01FF); // one line down: the up button appears and takes room
    const int b = CVizoDockingControlBar::GetScrollButtonSize();
    EXPECT_EQ(pBar->GetScroll().m_ptPos.y, 5 + b);
    EXPECT_EQ(ControlAt(IDC_VIZO_NAVIGATOR_DESCRIPTION).y, before.y - (5 + b));
    EXPECT_EQ(pBar->GetClientExtraSize(), CSize(0, 5 + b));

    pBar->OnScrollClient(0x07FF); // to the end: the template's height, clamped
    // Read after the scroll, because the room taken by the buttons can change the range. Being
    // below the template's height, it proves that the jump was clamped.
    const int nRange = pBar->GetScroll().m_sizeRange.cy;
    EXPECT_GT(nRange, 0);
    EXPECT_LT(nRange, t.cy);
    EXPECT_EQ(pBar->GetScroll().m_ptPos.y, nRange);
    EXPECT_EQ(ControlAt(IDC_VIZO_NAVIGATOR_DESCRIPTION).y, before.y - nRange);
    EXPECT_FALSE(pBar->HasVertScrollButton(FALSE));
    EXPECT_TRUE(pBar->HasVertScrollButton(TRUE));

    // Growing the pane back brings everything home.
    SetClient(t.cx + 40, t.cy + 40);
    // With no overflow the range is zero, which pulls the position to zero. The controls must move
    // back by the same amount, or they would stay shifted.
    EXPECT_EQ(pBar->GetScroll().m_ptPos, CPoint(0, 0));
    EXPECT_EQ(ControlAt(IDC_VIZO_NAVIGATOR_DESCRIPTION), before);
}

TEST_F(DialogBarTest, APanScrollsALineOnlyWhereAButtonIs)
{
    CVizoDialogBar* pBar = MakeBar();
    ASSERT_NE(pBar, nullptr);
    const CSize t = pBar->GetScroll().m_sizeTemplate;
    SetClient(t.cx + 40, t.cy - 100);
    // These refusals are checked while the position is still zero: a downward pan asks for content
    // above, and there is none yet.
    EXPECT_FALSE(pBar->OnGesturePan(CPoint(0, 30))) << "nothing above to show";
    EXPECT_FALSE(pBar->OnGesturePan(CPoint(-30, 0))) << "no horizontal range";
    EXPECT_TRUE(pBar->OnGesturePan(CPoint(0, -30)));
    const int y = pBar->GetScroll().m_ptPos.y;
    EXPECT_GT(y, 0);
    EXPECT_TRUE(pBar->HasVertScrollButton(TRUE));
    // The same pan that was refused at the start now works, because the up button is showing.
    EXPECT_TRUE(pBar->OnGesturePan(CPoint(0, 30)));
    EXPECT_LT(pBar->GetScroll().m_ptPos.y, y);
}

TEST_F(DialogBarTest, RightToLeftHasNoHorizontalScrolling)
{
    CVizoDialogBar* pBar = MakeBar(VIZO_CBRS_ALL, WS_EX_LAYOUTRTL);
    ASSERT_NE(pBar, nullptr);
    const CSize t = pBar->GetScroll().m_sizeTemplate;
    // Half the template's width would normally give a horizontal button, so its absence comes from
    // the right-to-left style. The spare height keeps vertical scrolling out of it.
    SetClient(t.cx / 2, t.cy + 40);
    EXPECT_FALSE(pBar->HasHorzScrollButton(FALSE));
    EXPECT_FALSE(pBar->HasHorzScrollButton(TRUE));
}

TEST_F(DialogBarTest, ABarThatCannotBeResizedKeepsItsMinimumHeight)
{
    CVizoDialogBar* pBar = MakeBar(VIZO_CBRS_ALL & ~VIZO_CBRS_RESIZE);
    ASSERT_NE(pBar, nullptr);
    pBar->SetAlignment(CBRS_ALIGN_TOP);
    // The minimum must be set before the resize below, which is what applies it: the requested
    // height of 30 becomes 120, while the width of 400 is above its minimum of 50 and stays.
    pBar->SetMinSize(CSize(50, 120));
    pBar->SetWindowPos(nullptr, 0, 0, 400, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect r;
    pBar->GetWindowRect(r);
    EXPECT_EQ(r.Height(), 120);
    EXPECT_EQ(r.Width(), 400);
}

} // namespace
