// Toolbars docked in a frame are painted once the frame is laid out: every
// button shows on the screen without a later repaint. Docked and floating
// bars answer the pointer: their buttons run commands, the gripper drags.
#include "../frames/FrameTestFixture.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMiniFrameWnd.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"

#include <cstdint>
#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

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

namespace {

// A docked bar of three buttons in a frame that records its commands,
// driven by the pointer.
class ToolBarDockedInputTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        void* pBits = nullptr;
        HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16, 16), &pBits);
        for (int i = 0; i < 16 * 16; ++i)
            static_cast<std::uint32_t*>(pBits)[i] = 0xFF2040C0u;
        ASSERT_TRUE(CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16)));
        ASSERT_NE(MakeFrame(), nullptr);
        m_frame->EnableDocking(CBRS_ALIGN_ANY);
        m_frame->m_bAutoMenuEnable = FALSE; // the test commands have no handlers
        ASSERT_TRUE(m_bar.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE801));
        m_bar.SetWindowText(L"Standard");
        for (UINT id = 1001; id <= 1003; ++id)
            m_bar.InsertButton(new CVizoToolbarButton(id, 0));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_frame->DockControlBar(&m_bar);
        m_frame->RecalcLayout();
        Pump();
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        CVizoToolBar::GetImages()->Clear();
        FrameTest::TearDown();
    }
    CPoint ButtonCentre(int i)
    {
        CRect rect;
        m_bar.GetItemRect(i, &rect);
        m_bar.ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    // A point on the docked bar's gripper, left of its first button.
    CPoint GripperPoint()
    {
        CRect rectBar, rectFirst;
        m_bar.GetWindowRect(&rectBar);
        m_bar.GetItemRect(0, &rectFirst);
        m_bar.ClientToScreen(&rectFirst);
        return CPoint((rectBar.left + rectFirst.left) / 2, rectFirst.CenterPoint().y);
    }
    static void Move(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    static void Button(CPoint pt, bool bDown)
    {
        PlatformTestMouseButton(BackendButton::Left, bDown, pt.x, pt.y);
        Pump();
    }
    static void Drag(CPoint from, CPoint to)
    {
        Move(from);
        Button(from, true);
        for (int i = 1; i <= 8; ++i)
            Move(CPoint(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8));
        Button(to, false);
    }
    void Click(CPoint pt)
    {
        Move(pt);
        Button(pt, true);
        Button(pt, false);
    }
    CVizoToolBar m_bar;
};

TEST_F(ToolBarDockedInputTest, FloatingBarSendsItsCommandsToTheFrame)
{
    Click(ButtonCentre(1));
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{1002})) << "docked";

    m_frame->m_commands.clear();
    ASSERT_TRUE(m_bar.FloatControlBar(CRect(400, 400, 500, 450), VIZO_DM_UNKNOWN, TRUE));
    Pump();
    ASSERT_TRUE(m_bar.IsFloating());
    Click(ButtonCentre(2));
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{1003})) << "floating";
}

TEST_F(ToolBarDockedInputTest, GripperDragFloatsTheBarAndADragBackDocksIt)
{
    ASSERT_FALSE(m_bar.IsFloating());
    const CPoint ptGrip = GripperPoint();
    const CPoint ptFloat(ptGrip.x + 200, ptGrip.y + 250);
    Drag(ptGrip, ptFloat);
    ASSERT_TRUE(m_bar.IsFloating()) << "the drag left the bar docked";
    CVizoMiniFrameWnd* pMini = m_bar.GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    CRect rectMini;
    pMini->GetWindowRect(&rectMini);
    EXPECT_LT(std::abs(rectMini.left - (ptFloat.x - 20)), 40) << "floats where it was dropped";
    // Every button shows in the mini frame.
    for (int i = 0; i < m_bar.GetCount(); ++i) {
        CRect rectButton;
        m_bar.GetItemRect(i, &rectButton);
        m_bar.ClientToScreen(&rectButton);
        CRect rectClient;
        pMini->GetClientRect(&rectClient);
        pMini->ClientToScreen(&rectClient);
        EXPECT_TRUE(rectClient.PtInRect(rectButton.BottomRight() - CSize(1, 1))) << "button " << i << " cut off";
    }

    // Back by the mini frame's caption to the top of the frame.
    CRect rectFrameClient;
    m_frame->GetClientRect(&rectFrameClient);
    m_frame->ClientToScreen(&rectFrameClient);
    const CPoint ptCaption(rectMini.left + 12, rectMini.top + ::GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2);
    const CPoint ptDock(rectFrameClient.left + 40, rectFrameClient.top + 4);
    Move(ptCaption);
    Button(ptCaption, true);
    for (int i = 1; i <= 8; ++i)
        Move(CPoint(ptCaption.x + (ptDock.x - ptCaption.x) * i / 8, ptCaption.y + (ptDock.y - ptCaption.y) * i / 8));
    // The bar docks once it rested over the dock area a moment.
    PlatformAdvanceClock(300);
    Pump();
    Button(ptDock, false);
    EXPECT_FALSE(m_bar.IsFloating()) << "dropped over the top dock area, the bar stays floating";
    EXPECT_TRUE(m_bar.IsDocked());
    // Docked again, every button shows on the screen.
    for (int i = 0; i < m_bar.GetCount(); ++i)
        EXPECT_EQ(ScreenPixel(ButtonCentre(i)), RGB(0x20, 0x40, 0xC0)) << "button " << i;
}

// Floated by a double click on its gripper, the bar shows all its buttons.
TEST_F(ToolBarDockedInputTest, DoubleClickFloatsTheWholeBar)
{
    // Eight buttons: wider than the mini frame a bar without a floating
    // place of its own starts in.
    for (UINT id = 1004; id <= 1008; ++id)
        m_bar.InsertButton(new CVizoToolbarButton(id, 0));
    m_frame->RecalcLayout();
    Pump();
    const CPoint ptGrip = GripperPoint();
    Move(ptGrip);
    PlatformTestMouseButton(BackendButton::Left, true, ptGrip.x, ptGrip.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptGrip.x, ptGrip.y);
    PlatformTestMouseButton(BackendButton::Left, true, ptGrip.x, ptGrip.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptGrip.x, ptGrip.y);
    Pump();
    ASSERT_TRUE(m_bar.IsFloating());
    // The frame gave the row the bar left to its view.
    CRect rectView;
    ::GetWindowRect(m_hView, &rectView);
    CRect rectFrameClient;
    m_frame->GetClientRect(&rectFrameClient);
    m_frame->ClientToScreen(&rectFrameClient);
    EXPECT_EQ(rectView.top, rectFrameClient.top) << "the view did not take the row the bar left";
    CVizoMiniFrameWnd* pMini = m_bar.GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    CRect rectClient;
    pMini->GetClientRect(&rectClient);
    pMini->ClientToScreen(&rectClient);
    for (int i = 0; i < m_bar.GetCount(); ++i) {
        EXPECT_TRUE(rectClient.PtInRect(ButtonCentre(i))) << "button " << i << " cut off";
        EXPECT_EQ(ScreenPixel(ButtonCentre(i)), RGB(0x20, 0x40, 0xC0)) << "button " << i;
    }
}

} // namespace

namespace {

// A bar docked on the left turns its labels; after Alt the mnemonic of
// "&Save" is underlined by hand: a one-pixel line down the side of the
// "S", the first letter, and nothing else changes.
TEST_F(ToolBarDockedInputTest, AltUnderlinesTheMnemonicOfAVerticalLabel)
{
    auto* pText = new CVizoToolbarButton(1004, -1, L"&Save");
    pText->m_bText = TRUE;
    m_bar.InsertButton(pText);
    m_frame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_LEFT);
    m_frame->RecalcLayout();
    Pump();
    ASSERT_FALSE(m_bar.IsHorizontal());
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bSavedCues = gd.m_bUnderlineKeyboardShortcuts;
    gd.m_bUnderlineKeyboardShortcuts = FALSE;
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    CRect rectLabel;
    m_bar.GetItemRect(3, &rectLabel);
    m_bar.ClientToScreen(&rectLabel);
    ASSERT_GT(rectLabel.Height(), rectLabel.Width()) << "the label does not run along the bar";
    auto capture = [&rectLabel]() {
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        for (int y = rectLabel.top; y < rectLabel.bottom; ++y)
            for (int x = rectLabel.left; x < rectLabel.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) & 0xFFFFFF);
        return pixels;
    };
    const std::vector<std::uint32_t> before = capture();

    PlatformTestKey(VK_MENU, true);
    Pump();
    ASSERT_TRUE(gd.m_bUnderlineKeyboardShortcuts);
    const std::vector<std::uint32_t> after = capture();
    // Released, Alt puts the frame's system menu in menu mode: Escape
    // leaves it.
    PlatformTestKey(VK_MENU, false);
    Key(VK_ESCAPE);
    gd.m_bUnderlineKeyboardShortcuts = bSavedCues;
    std::set<int> columns;
    int nTop = INT_MAX, nBottom = -1;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            columns.insert(static_cast<int>(i) % rectLabel.Width());
            nTop = std::min(nTop, static_cast<int>(i) / rectLabel.Width());
            nBottom = std::max(nBottom, static_cast<int>(i) / rectLabel.Width());
        }
    ASSERT_EQ(columns.size(), 1u) << "the underline is not a line down the label";
    EXPECT_GE(nBottom - nTop + 1, 4) << "the underline is shorter than a letter";
    // The letters' ink, as drawn before: the line lies in its first half.
    int nInkTop = INT_MAX, nInkBottom = -1;
    for (size_t i = 0; i < before.size(); ++i) {
        const std::uint32_t px = before[i];
        if ((px & 0xFF) < 0x80 && ((px >> 8) & 0xFF) < 0x80 && ((px >> 16) & 0xFF) < 0x80) {
            nInkTop = std::min(nInkTop, static_cast<int>(i) / rectLabel.Width());
            nInkBottom = std::max(nInkBottom, static_cast<int>(i) / rectLabel.Width());
        }
    }
    ASSERT_GT(nInkBottom, nInkTop) << "no label drawn";
    EXPECT_GE(nTop, nInkTop - 1);
    EXPECT_LT(nBottom, (nInkTop + nInkBottom) / 2) << "the underline is not beside the first letter";
}

} // namespace
