// The drop-down toolbar button: a quick click runs the default command, a
// held press opens the frame with the source's buttons and runs nothing,
// the command chosen there runs and becomes the default, the frame stays
// inside the work area, and a source or button that goes away while a
// frame is open or a press is pending leaves nothing dangling.
#include "ButtonsFixture.h"

#include "VizoDropDownFrame.h"
#include "VizoDropDownToolBar.h"
#include "VizoDropDownToolbarButton.h"

#include <algorithm>

namespace {

constexpr UINT kDropFirst = 33401;

class DropDownToolbarButtonTest : public ButtonsTest {
protected:
    void SetUp() override
    {
        ButtonsTest::SetUp();
        // The source: three commands and a separator, hidden as sources are.
        m_source = std::make_unique<CVizoDropDownToolBar>();
        ASSERT_TRUE(m_source->Create(m_frame, WS_CHILD | CBRS_VIZO_ALIGN_TOP, 0xE810));
        m_source->SetLockedSizes(CSize(23, 22), CSize(16, 15));
        for (UINT i = 0; i < 3; ++i) {
            if (i == 2)
                m_source->InsertSeparator();
            auto* p = new CVizoToolbarButton(kDropFirst + i, static_cast<int>(i), nullptr, FALSE, TRUE);
            m_source->InsertButton(p);
        }
    }
    void TearDown() override
    {
        for (CVizoDropDownFrame* pFrame : std::vector<CVizoDropDownFrame*>(CVizoDropDownFrame::GetOpenFrames()))
            pFrame->DestroyWindow();
        Pump();
        if (m_source != nullptr && m_source->GetSafeHwnd() != nullptr)
            m_source->DestroyWindow();
        m_source.reset();
        ButtonsTest::TearDown();
    }
    CVizoToolBar* BarWithButton(CVizoDropDownToolbarButton*& pButton, int nY = 0)
    {
        pButton = new CVizoDropDownToolbarButton(L"Shapes", m_source.get());
        CVizoToolBar* pBar = AddBar({pButton});
        if (nY != 0)
            pBar->SetWindowPos(nullptr, 0, nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return pBar;
    }
    void Press(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
    }
    void Release(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    }
    void Hold(UINT nMs)
    {
        PlatformAdvanceClock(nMs);
        Pump();
    }

    std::unique_ptr<CVizoDropDownToolBar> m_source;
};

TEST_F(DropDownToolbarButtonTest, AQuickClickRunsTheDefaultCommand)
{
    CVizoDropDownToolbarButton* pButton = nullptr;
    CVizoToolBar* pBar = BarWithButton(pButton);
    // Measuring takes the source's first command as the default.
    EXPECT_EQ(pButton->m_nID, kDropFirst);
    EXPECT_EQ(pButton->GetDefaultImage(), 0);
    TakeCommands();

    const CPoint pt = ScreenCentre(*pBar, 0);
    Press(pt);
    EXPECT_EQ(CVizoDropDownToolbarButton::GetPendingButton(), pButton);
    Hold(200);
    Release(pt);
    EXPECT_EQ(TakeCommands(), std::vector<UINT>{kDropFirst});
    EXPECT_EQ(CVizoDropDownToolbarButton::GetPendingButton(), nullptr);
    EXPECT_EQ(pButton->GetDropDownFrame(), nullptr);
    // Nothing opens later either.
    Hold(1000);
    EXPECT_TRUE(CVizoDropDownFrame::GetOpenFrames().empty());
    ExpectValid(*pBar);
}

TEST_F(DropDownToolbarButtonTest, AHeldPressOpensTheFrameAndTheChoiceBecomesTheDefault)
{
    CVizoDropDownToolbarButton* pButton = nullptr;
    CVizoToolBar* pBar = BarWithButton(pButton);
    TakeCommands();
    const CPoint pt = ScreenCentre(*pBar, 0);
    Press(pt);
    Hold(CVizoDropDownToolbarButton::m_uiShowBarDelay + 20);
    CVizoDropDownFrame* pFrame = pButton->GetDropDownFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(TakeCommands().empty());
    // The frame holds the source's own buttons, laid out across the bar.
    CVizoDropDownToolBar* pCopy = pFrame->GetToolBar();
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetCount(), m_source->GetCount());
    EXPECT_EQ(pCopy->GetButton(0), m_source->GetButton(0));
    EXPECT_FALSE(pCopy->IsHorizontal());
    CRect rectFrame, rectButton;
    pFrame->GetWindowRect(&rectFrame);
    pBar->GetItemRect(0, &rectButton);
    pBar->ClientToScreen(&rectButton);
    EXPECT_EQ(rectFrame.top, rectButton.bottom);
    EXPECT_EQ(::GetCapture(), pCopy->GetSafeHwnd());

    // Drag onto the third command (after the separator) and release.
    CRect rectItem;
    pCopy->GetItemRect(3, &rectItem);
    CPoint ptItem = rectItem.CenterPoint();
    pCopy->ClientToScreen(&ptItem);
    PlatformTestMouseMove(ptItem.x, ptItem.y);
    Pump();
    EXPECT_EQ(pCopy->GetHotIndex(), 3);
    Release(ptItem);
    EXPECT_EQ(TakeCommands(), std::vector<UINT>{kDropFirst + 2});
    EXPECT_TRUE(CVizoDropDownFrame::GetOpenFrames().empty());
    EXPECT_EQ(pButton->GetDropDownFrame(), nullptr);
    EXPECT_EQ(pButton->m_nID, kDropFirst + 2);
    EXPECT_EQ(pButton->GetDefaultImage(), 2); // two commands before it
    // The source keeps its buttons.
    EXPECT_EQ(m_source->GetCount(), 4);
    EXPECT_EQ(m_source->GetButton(3)->m_nID, kDropFirst + 2);
    ExpectValid(*pBar);
}

TEST_F(DropDownToolbarButtonTest, NearTheBottomTheFrameOpensAboveTheButton)
{
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    m_frame->SetWindowPos(nullptr, 100, rectWork.bottom - 120, 600, 120, SWP_NOZORDER | SWP_NOACTIVATE);
    CVizoDropDownToolbarButton* pButton = nullptr;
    CVizoToolBar* pBar = BarWithButton(pButton);
    ASSERT_TRUE(pButton->DropDownToolbar(pBar));
    CVizoDropDownFrame* pFrame = pButton->GetDropDownFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rectFrame, rectButton;
    pFrame->GetWindowRect(&rectFrame);
    pBar->GetItemRect(0, &rectButton);
    pBar->ClientToScreen(&rectButton);
    EXPECT_LE(rectFrame.bottom, rectButton.top);
    EXPECT_GE(rectFrame.top, rectWork.top);
    // A second drop-down while one is open is refused.
    EXPECT_FALSE(pButton->DropDownToolbar(pBar));
}

TEST_F(DropDownToolbarButtonTest, ASourceOrButtonGoingAwayLeavesNothingDangling)
{
    CVizoDropDownToolbarButton* pButton = nullptr;
    CVizoToolBar* pBar = BarWithButton(pButton);
    ASSERT_TRUE(pButton->DropDownToolbar(pBar));
    ASSERT_EQ(CVizoDropDownFrame::GetOpenFrames().size(), 1u);

    // The source goes while its frame shows its buttons: the frame closes.
    m_source->DestroyWindow();
    m_source.reset();
    Pump();
    EXPECT_TRUE(CVizoDropDownFrame::GetOpenFrames().empty());
    EXPECT_EQ(pButton->GetDropDownFrame(), nullptr);
    EXPECT_EQ(pButton->GetSourceToolBar(), nullptr);
    EXPECT_FALSE(pButton->DropDownToolbar(pBar));
    // Without a source the button still measures and paints.
    pBar->Invalidate();
    pBar->UpdateWindow();

    // A button removed while its press is pending takes its timer along.
    const CPoint pt = ScreenCentre(*pBar, 0);
    Press(pt);
    ASSERT_EQ(CVizoDropDownToolbarButton::GetPendingButton(), pButton);
    ::ReleaseCapture();
    ASSERT_TRUE(pBar->RemoveButton(0));
    EXPECT_EQ(CVizoDropDownToolbarButton::GetPendingButton(), nullptr);
    Hold(1000);
    EXPECT_TRUE(CVizoDropDownFrame::GetOpenFrames().empty());
}

TEST_F(DropDownToolbarButtonTest, TheArchiveFindsTheSourceByItsResourceId)
{
    CVizoDropDownToolbarButton source(L"Shapes", m_source.get());
    source.SetDefaultCommand(kDropFirst + 1);
    EXPECT_EQ(source.GetDefaultImage(), 1);
    CVizoDropDownToolbarButton copy;
    ASSERT_EQ(Load(copy, Store(source)), kArchiveEnd);
    EXPECT_EQ(copy.GetName(), CString(L"Shapes"));
    EXPECT_EQ(copy.m_nID, kDropFirst + 1);
    // The source has no resource id here, so no live bar is taken for it.
    EXPECT_EQ(copy.GetSourceToolBar(), nullptr);
    EXPECT_EQ(copy.GetDefaultImage(), 0);
}

} // namespace
