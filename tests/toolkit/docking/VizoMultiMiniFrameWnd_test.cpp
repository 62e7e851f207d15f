// The multi mini frame: a floating group of panes (headless back end).
#include "../frames/FrameTestFixture.h"

#include "VizoBarContainerManager.h"
#include "VizoMultiMiniFrameWnd.h"

#include <vector>

class MultiMiniFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = MakeFrame(CRect(100, 100, 900, 700));
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        for (CVizoDockingControlBar* pPane : m_panes)
            delete pPane;
    }
    CVizoDockingControlBar* Pane(CWnd* pParent, UINT nID, LPCTSTR lpszName)
    {
        auto* pPane = new CVizoDockingControlBar;
        m_panes.push_back(pPane);
        if (!pPane->CreateEx(0, lpszName, pParent, CRect(0, 0, 200, 200), TRUE, nID, WS_CHILD | WS_VISIBLE,
                             VIZO_CBRS_VIZO_TABBED, VIZO_CBRS_ALL))
            return nullptr;
        return pPane;
    }

    CTestFrame* m_pFrame = nullptr;
    std::vector<CVizoDockingControlBar*> m_panes;
};

TEST_F(MultiMiniFrameTest, OnePaneNamesTheFrameAndSeveralShowTheirOwnCaptions)
{
    auto* pMulti = new CVizoMultiMiniFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pMulti->CreateEx(0, L"", WS_POPUP | WS_VISIBLE, CRect(300, 200, 600, 500), m_pFrame));
    EXPECT_FALSE(pMulti->IsToolBarFrame());
    CVizoDockingControlBar* pA = Pane(pMulti, 5101, L"Alpha");
    CVizoDockingControlBar* pB = Pane(pMulti, 5102, L"Beta");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    pMulti->AddControlBar(pA);
    pMulti->RecalcFrameLayout();
    Pump();
    EXPECT_EQ(pMulti->HasControlBar(), 1);
    EXPECT_EQ(pMulti->GetCaptionText(), CString(L"Alpha"));
    EXPECT_EQ(pA->GetCaptionHeight(), 0) << "the frame's caption names the single pane";
    // A second pane beside it: both captions, the application's name above.
    ASSERT_TRUE(pMulti->GetContainerManager()->InsertControlBar(pB, pA, CBRS_VIZO_ALIGN_RIGHT));
    pMulti->RegisterPane(pB);
    pMulti->CheckPaneCaptions();
    pMulti->RecalcFrameLayout();
    Pump();
    EXPECT_EQ(pMulti->HasControlBar(), 2);
    EXPECT_EQ(pMulti->GetVisibleBarCount(), 2);
    EXPECT_GT(pA->GetCaptionHeight(), 0);
    EXPECT_GT(pB->GetCaptionHeight(), 0);
    EXPECT_EQ(pMulti->GetCaptionText(), CString(AfxGetAppName()));
    EXPECT_EQ(CVizoMiniFrameWnd::FindFloatingBarByID(5102), pB);

    // Hiding every pane hides the frame; showing one shows it again.
    for (CVizoDockingControlBar* pPane : {pA, pB}) {
        pPane->ShowWindow(SW_HIDE);
        pMulti->OnShowControlBar(pPane, FALSE);
    }
    EXPECT_FALSE(pMulti->IsWindowVisible());
    pB->ShowWindow(SW_SHOWNOACTIVATE);
    pMulti->OnShowControlBar(pB, TRUE);
    EXPECT_TRUE(pMulti->IsWindowVisible());
    EXPECT_EQ(pMulti->GetCaptionText(), CString(L"Beta"));

    // The last pane leaving with destroy-when-empty ends the frame.
    const HWND hMulti = pMulti->GetSafeHwnd();
    pMulti->RemoveControlBar(pA, TRUE, FALSE);
    EXPECT_EQ(pMulti->HasControlBar(), 1);
    pMulti->RemoveControlBar(pB, TRUE, FALSE);
    pA->SetParent(m_pFrame);
    pB->SetParent(m_pFrame);
    Pump();
    EXPECT_FALSE(::IsWindow(hMulti));
}
