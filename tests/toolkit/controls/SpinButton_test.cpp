// The themed spin: which half is hot or pressed under injected input, the
// state bits it hands the visual manager, and the platform behaviour kept.
#include "gallery/RangeControlsFixture.h"
#include "gallery/SpinGallery.h"

#include "Edit.h"
#include "VizoEdit.h"
#include "VizoRegisteredMessages.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoVisualManagerXP.h"
#include "WinControls.h"
#include "WindowPixels.h"

#include <algorithm>
#include <vector>

namespace {

// Records what the spin asks the theme to draw.
class CSpinProbeManager : public CVizoVisualManager {
    DECLARE_DYNCREATE(CSpinProbeManager)
public:
    struct Call {
        int state;
        BOOL horizontal;
        CRect rect;
    };
    static std::vector<Call>& Calls()
    {
        static std::vector<Call> calls;
        return calls;
    }
    void OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpin) override
    {
        Calls().push_back({nStateBits, bHorizontal, rect});
        CVizoVisualManager::OnDrawSpinButtons(pDC, rect, nStateBits, bHorizontal, pSpin);
    }
};
IMPLEMENT_DYNCREATE(CSpinProbeManager, CVizoVisualManager)

class VizoSpinButtonTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CSpinProbeManager));
        CSpinProbeManager::Calls().clear();
    }
    // A themed spin whose client area is w x h.
    void Create(CVizoSpinButtonCtrl& spin, DWORD style, int w, int h)
    {
        spin.m_bVisualManagerStyle = TRUE;
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | style, CRect(20, 20, 20 + w, 20 + h), Parent(), 100));
        spin.SetRange32(0, 100);
        spin.SetPos32(50);
        PlatformPumpMessages();
    }
    // The state bits of the last paint.
    static int Painted(CVizoSpinButtonCtrl& spin)
    {
        CSpinProbeManager::Calls().clear();
        spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return CSpinProbeManager::Calls().empty() ? -1 : CSpinProbeManager::Calls().back().state;
    }
};

TEST_F(VizoSpinButtonTest, HalvesSplitAtTheIntegerMean)
{
    // Client rows 0-20: the upper half is rows 0-9, the lower rows 10-20.
    struct Case {
        DWORD style;
        CPoint at;
        int pressed, pos;
    } cases[] = {
        {0, {8, 0}, CVizoSpinButtonCtrl::StateFirstPressed, 51},
        {0, {8, 9}, CVizoSpinButtonCtrl::StateFirstPressed, 51},
        {0, {8, 10}, CVizoSpinButtonCtrl::StateSecondPressed, 49},
        {0, {8, 20}, CVizoSpinButtonCtrl::StateSecondPressed, 49},
        // Horizontal: the right half is the first, and it increases.
        {UDS_HORZ, {20, 8}, CVizoSpinButtonCtrl::StateFirstPressed, 51},
        {UDS_HORZ, {3, 8}, CVizoSpinButtonCtrl::StateSecondPressed, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " at " << c.at.x << "," << c.at.y);
        CVizoSpinButtonCtrl spin;
        Create(spin, c.style, (c.style & UDS_HORZ) ? 32 : 16, (c.style & UDS_HORZ) ? 16 : 21);
        Down(spin.m_hWnd, c.at.x, c.at.y);
        EXPECT_EQ(spin.GetStateBits() & 0x3, c.pressed);
        EXPECT_EQ(Painted(spin) & 0x3, c.pressed);
        EXPECT_EQ(CSpinProbeManager::Calls().back().horizontal, (c.style & UDS_HORZ) != 0);
        Up(spin.m_hWnd, c.at.x, c.at.y);
        EXPECT_EQ(spin.GetStateBits() & 0x3, 0);
        EXPECT_EQ(spin.GetPos32(), c.pos); // the platform control stepped
        spin.DestroyWindow();
    }
}

TEST_F(VizoSpinButtonTest, HotHalfFollowsThePointerAndPressedStaysOutside)
{
    CVizoSpinButtonCtrl spin;
    Create(spin, 0, 16, 21);
    Move(spin.m_hWnd, 8, 4);
    EXPECT_EQ(Painted(spin), CVizoSpinButtonCtrl::StateFirstHot);
    Move(spin.m_hWnd, 8, 15);
    EXPECT_EQ(Painted(spin), CVizoSpinButtonCtrl::StateSecondHot);

    // Held, the pressed half follows the pointer over the control...
    Down(spin.m_hWnd, 8, 15);
    EXPECT_EQ(Painted(spin), CVizoSpinButtonCtrl::StateSecondHot | CVizoSpinButtonCtrl::StateSecondPressed);
    Move(spin.m_hWnd, 8, 4);
    EXPECT_EQ(Painted(spin), CVizoSpinButtonCtrl::StateFirstHot | CVizoSpinButtonCtrl::StateFirstPressed);
    // ...and outside only the hot bits go; the pressed one stays until the release.
    Move(spin.m_hWnd, 60, 60);
    EXPECT_EQ(Painted(spin), CVizoSpinButtonCtrl::StateFirstPressed);
    Up(spin.m_hWnd, 60, 60);
    EXPECT_EQ(Painted(spin), 0);
    spin.DestroyWindow();
}

TEST_F(VizoSpinButtonTest, DisabledDrawsTheDisabledBitAndNoHotAfterLeaving)
{
    CVizoSpinButtonCtrl spin;
    Create(spin, 0, 16, 21);
    Move(spin.m_hWnd, 8, 4);
    spin.EnableWindow(FALSE);
    Move(spin.m_hWnd, 80, 80);
    Wait(300); // the leave notification
    EXPECT_EQ(Painted(spin), CVizoSpinButtonCtrl::StateDisabled);
    spin.DestroyWindow();
}

TEST_F(VizoSpinButtonTest, StyleMessagesAndPlainPainting)
{
    CVizoSpinButtonCtrl spin;
    Create(spin, 0, 16, 21);
    EXPECT_FALSE(spin.IsRibbonSpin());
    EXPECT_FALSE(spin.IsTabSpin());
    EXPECT_FALSE(spin.IsTabCtrlSpin());
    EXPECT_EQ(spin.SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, TRUE), 0);
    EXPECT_TRUE(spin.m_bOnGlass);
    // Off the visual-manager style the platform paints and tracks nothing.
    EXPECT_EQ(spin.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, FALSE), 0);
    EXPECT_FALSE(spin.m_bVisualManagerStyle);
    EXPECT_EQ(Painted(spin), -1);
    Move(spin.m_hWnd, 8, 4);
    EXPECT_EQ(spin.GetStateBits(), 0);
    spin.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(spin.m_bVisualManagerStyleSet);
    EXPECT_EQ(Painted(spin), 0);
    spin.DestroyWindow();
}

TEST_F(VizoSpinButtonTest, FramedOnItsBuddyTheButtonsShrinkByOne)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 20, 120, 44), Parent(), 50));
    CVizoSpinButtonCtrl spin;
    spin.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, CRect(0, 0, 16, 10), Parent(), 51));
    spin.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), edit.m_hWnd);
    Painted(spin);
    ASSERT_FALSE(CSpinProbeManager::Calls().empty());
    EXPECT_EQ(CSpinProbeManager::Calls().back().rect, CRect(1, 1, 15, 23));
    spin.DestroyWindow();
    edit.DestroyWindow();
}

// A filled triangle's centroid lies a third of the way from its base, so
// it sits left of its bounding box's centre when the arrow points right.
int ArrowDirection(const std::vector<DWORD>& px, int width, int x0, int x1)
{
    long sumX = 0, n = 0;
    int minX = x1, maxX = x0 - 1;
    for (size_t i = 0; i < px.size(); ++i) {
        const int x = static_cast<int>(i % width);
        const DWORD p = px[i];
        if (x < x0 || x >= x1 || ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 3 * 0x50)
            continue;
        sumX += x;
        ++n;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    if (n == 0 || maxX <= minX)
        return 0;
    const double centroid = static_cast<double>(sumX) / n, centre = (minX + maxX) / 2.0;
    return centroid < centre ? 1 : centroid > centre ? -1 : 0;
}

TEST_F(VizoSpinButtonTest, HorizontalRightHalfIsTheFirstInEveryLook)
{
    // The right half increases, takes state 0x1, and both looks draw it
    // pressed there with a right arrow.
    for (CRuntimeClass* look : {RUNTIME_CLASS(CVizoVisualManager), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        SCOPED_TRACE(look->m_lpszClassName);
        CVizoVisualManager::SetActiveClass(look);
        CVizoSpinButtonCtrl spin;
        Create(spin, UDS_HORZ, 32, 16);
        spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<DWORD> idle = WindowPixels(spin.m_hWnd);
        const int width = static_cast<int>(idle.size() / 16);
        ASSERT_EQ(width, 32);
        EXPECT_EQ(ArrowDirection(idle, width, 16, 32), 1);
        EXPECT_EQ(ArrowDirection(idle, width, 0, 16), -1);

        Down(spin.m_hWnd, 24, 8);
        EXPECT_EQ(spin.GetStateBits() & 0x3, CVizoSpinButtonCtrl::StateFirstPressed);
        spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<DWORD> pressed = WindowPixels(spin.m_hWnd);
        ASSERT_EQ(pressed.size(), idle.size());
        int changedLeft = 0, changedRight = 0;
        for (size_t i = 0; i < idle.size(); ++i)
            if (idle[i] != pressed[i])
                ++(static_cast<int>(i % width) < 16 ? changedLeft : changedRight);
        EXPECT_EQ(changedLeft, 0);
        EXPECT_GT(changedRight, 20);
        Up(spin.m_hWnd, 24, 8);
        EXPECT_EQ(spin.GetPos32(), 51);
        spin.DestroyWindow();
    }
}

TEST_F(VizoSpinButtonTest, ThemedBuddyEditLeavesRoomForTheButtons)
{
    // The first paint marks a toolkit edit buddy and recomputes its frame.
    CVizoEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 20, 120, 44), Parent(), 50));
    EXPECT_FALSE(edit.m_bHasSpinButton);
    CVizoSpinButtonCtrl spin;
    spin.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, CRect(0, 0, 16, 10), Parent(), 51));
    spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(edit.m_bHasSpinButton);
    // Placed on the buddy, the spin narrowed it; the frame leaves 2 px more.
    CRect window, client;
    edit.GetWindowRect(window);
    edit.GetClientRect(client);
    EXPECT_EQ(client.Width(), window.Width() - 2 - 2);

    spin.DestroyWindow();
    edit.DestroyWindow();
}

TEST_F(VizoSpinButtonTest, GalleryUnderBothLooks)
{
    for (CRuntimeClass* look : {RUNTIME_CLASS(CVizoVisualManager), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(look);
        auto controls = CreateSpinGallery(Parent(), 10, 10);
        EXPECT_EQ(controls.size(), 10u);
        UpdateWindow(m_parent);
        // Every spin painted through the theme: a pressed half differs from an idle one.
        auto* idle = static_cast<CVizoSpinButtonCtrl*>(controls[0].get());
        auto* pressed = static_cast<CVizoSpinButtonCtrl*>(controls[2].get());
        EXPECT_NE(Pixel(idle->m_hWnd, 1, 1), Pixel(pressed->m_hWnd, 1, 1)) << look->m_lpszClassName;
        WriteGalleryPicture(std::string("spin_") + look->m_lpszClassName + ".png");
        for (auto& c : controls)
            c->DestroyWindow();
    }
}

} // namespace
