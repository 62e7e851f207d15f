// Toolbars docked in a frame are painted once the frame is laid out: every
// button shows on the screen without a later repaint.
#include "../frames/FrameTestFixture.h"

#include "VizoDrawManager.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"

#include <cstdint>

namespace {

class ToolBarDockedTest : public FrameTest {};

TEST_F(ToolBarDockedTest, DockedBarsArePaintedAfterTheFramesLayout)
{
    // One solid red 16 x 16 image.
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16, 16), &pBits);
    for (int i = 0; i < 16 * 16; ++i)
        static_cast<std::uint32_t*>(pBits)[i] = 0xFFFF0000u;
    CVizoToolBarImages* pImages = CVizoToolBar::GetImages();
    ASSERT_TRUE(pImages->AttachBitmap(hbmp, CSize(16, 16)));

    ASSERT_NE(MakeFrame(), nullptr);
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    CVizoToolBar first, second;
    for (CVizoToolBar* pBar : {&first, &second}) {
        ASSERT_TRUE(pBar->Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, pBar == &first ? 0xE801 : 0xE802));
        for (UINT id = 1001; id <= 1003; ++id)
            pBar->InsertButton(new CVizoToolbarButton(id, 0));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
    }
    m_frame->DockControlBar(&first);
    m_frame->DockControlBar(&second);
    m_frame->RecalcLayout();
    Pump();


    for (CVizoToolBar* pBar : {&first, &second})
        for (int i = 0; i < pBar->GetCount(); ++i) {
            CRect rect;
            pBar->GetItemRect(i, &rect);
            pBar->ClientToScreen(&rect);
            EXPECT_EQ(ScreenPixel(rect.CenterPoint()), RGB(255, 0, 0)) << pBar->GetDlgCtrlID() << " button " << i;
        }
    first.DestroyWindow();
    second.DestroyWindow();
    pImages->Clear();
}

} // namespace
