// The switch window: one switch over the client area, clicked and keyed
// through the window, with focus that only this window gives the switch.
#include "../visual/PrintOntoPage.h"
#include "gallery/RangeControlsFixture.h"

#include "DC.h"
#include "DeviceContext.h"
#include "PrintInfo.h"
#include "VizoDrawManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoSwitchCtrl.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Tests the window that wraps a single switch, using a real control under the fixture's parent.
// Input goes in as window messages, and results are read from the switch, the parent's click hook,
// the accessible state and captured pixels. The tests also compare focus with a switch in a
// container host, then print and export the control. Animation is turned off in SetUp, so each
// toggle and its click message can be checked without waiting.
class SwitchCtrlTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_ctrl.Create(CRect(10, 10, 70, 34), Parent(), 9));
        // The switch belongs to the control; the fixture only borrows the pointer, which is of use
        // while m_ctrl lives.
        m_sw = m_ctrl.GetSwitch();
        m_sw->SetID(9);
        m_sw->SetAnimationTime(0);
        ParentHook() = [this](UINT msg, WPARAM wp, LPARAM, LRESULT&) {
            if (msg == VIZOMSG_DOVO_ON_GAUGE_CLICK)
                m_clicks.push_back(wp);
            return false;
        };
    }
    void TearDown() override
    {
        // Cleared first because the hook writes to m_clicks in this fixture.
        ParentHook() = nullptr;
        m_ctrl.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    // Counts light grey pixels (211, 211, 211) in the top row of a fresh capture. The focus
    // rectangle runs along that row, so zero means it was not drawn. Being dashed, it covers only
    // part of the 60 pixels.
    int FocusPixels()
    {
        m_ctrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(m_ctrl.GetSafeHwnd(), img));
        int n = 0;
        for (int x = 0; x < img.Width(); ++x) {
            const DWORD p = img.Row(0)[x];
            n += ((p >> 16) & 0xFF) == 211 && ((p >> 8) & 0xFF) == 211 && (p & 0xFF) == 211 ? 1 : 0;
        }
        return n;
    }
    // Reads the accessible state of the switch itself; CHILDID_SELF in a VT_I4 variant names the
    // object and not a child.
    long State()
    {
        VARIANT self, state;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        EXPECT_EQ(m_sw->get_accState(self, &state), S_OK);
        return state.lVal;
    }

    CVizoSwitchCtrl m_ctrl;
    CVizoSwitchImpl* m_sw = nullptr;
    std::vector<WPARAM> m_clicks;
};

} // namespace

TEST_F(SwitchCtrlTest, ClicksAndKeysReachTheSwitchThroughTheWindow)
{
    EXPECT_TRUE(m_ctrl.IsKindOf(RUNTIME_CLASS(CVizoVisualCtrl)));
    // The control spans 10 to 70 and 10 to 34, so its client area is 60 x 24.
    EXPECT_EQ(m_sw->GetRect(), CVizoRect(0, 0, 60, 24)) << "the switch takes the client area";
    EXPECT_EQ(m_sw->GetOwner(), &m_ctrl);
    Click(m_ctrl.GetSafeHwnd(), 30, 12);
    EXPECT_TRUE(m_sw->IsOn());
    PlatformPumpMessages();
    ASSERT_EQ(m_clicks.size(), 1u) << "posted to the switch window's parent";
    EXPECT_EQ(m_clicks[0], 9u);

    EXPECT_EQ(::GetFocus(), m_ctrl.GetSafeHwnd()) << "a press takes the focus";
    // The switch is wider than tall, so the left arrow turns it off. The lParam of 1 is a repeat
    // count of one.
    m_ctrl.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_FALSE(m_sw->IsOn());
    m_ctrl.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(m_sw->IsOn());
    // Without DLGC_WANTARROWS a dialog would use the arrow keys to move between controls and the
    // switch would never see them.
    EXPECT_NE(m_ctrl.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, 0);

    m_ctrl.EnableWindow(FALSE);
    EXPECT_EQ(m_sw->GetEnabled(), 0);
    m_ctrl.EnableWindow(TRUE);
    EXPECT_NE(m_sw->GetEnabled(), 0);
}

TEST_F(SwitchCtrlTest, OnlyTheSwitchWindowsFocusMarksTheSwitch)
{
    m_sw->m_bFocusRect = TRUE;
    // The member above is set directly, so the switch has to be marked dirty before the new
    // setting can show in the next capture.
    m_sw->SetDirty(TRUE, FALSE);
    ::SetFocus(Parent()->GetSafeHwnd());
    EXPECT_EQ(FocusPixels(), 0);
    EXPECT_EQ(State() & STATE_SYSTEM_FOCUSED, 0);
    m_ctrl.SetFocus();
    EXPECT_GT(FocusPixels(), 5) << "the dashed focus rectangle";
    EXPECT_NE(State() & STATE_SYSTEM_FOCUSED, 0);

    // A switch in a container host never shows the host's focus as its own.
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(100, 10, 200, 60), Parent(), 10));
    auto* pOther = new CVizoSwitchImpl;
    pOther->SetRect(CVizoRect(5, 5, 65, 29));
    host.GetVisualContainer()->Add(pOther);
    // The host window really has the focus here, so the missing state bit comes from the kind of
    // window and not from a lack of focus.
    host.SetFocus();
    VARIANT self, state;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    ASSERT_EQ(pOther->get_accState(self, &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_FOCUSED, 0);
    host.DestroyWindow();
}

// The switch window prints and exports its one switch (an object, not a
// container): scaled to the page, and as a file of its own size.
TEST_F(SwitchCtrlTest, PrintsAndExportsItsSwitch)
{
    m_sw->SetOn(TRUE, FALSE, FALSE);
    // Matches the fill of a switch that is on, RGB(30, 144, 255), in pixels that hold red in bits
    // 16 to 23 and blue in the lowest byte.
    auto isOnFill = [](DWORD p) { return ((p >> 16) & 0xFF) == 30 && ((p >> 8) & 0xFF) == 144 && (p & 0xFF) == 255; };
    CBackBuffer page;
    BOOL bPrinted = FALSE;
    // PrintOntoPage can fail with fatal assertions of its own. The wrapper ends this test as well,
    // so an unfilled page is not examined.
    ASSERT_NO_FATAL_FAILURE(PrintOntoPage(m_ctrl, CSize(120, 48), page, bPrinted));
    ASSERT_TRUE(bPrinted);
    int fill = 0, right = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (isOnFill(page.Row(y)[x])) {
                ++fill;
                right = std::max(right, x);
            }
    // An unscaled switch covers at most 60 * 24 = 1440 pixels, so a larger count proves the
    // scaling. The page has 120 * 48 = 5760.
    EXPECT_GT(fill, 60 * 24) << "twice the size on the page";
    EXPECT_GT(right, 70) << "the fill reaches past the unscaled width";
    // Printing scales the switch for a while, so rectangle and ratio must both be restored or the
    // window would go on drawing at page size.
    EXPECT_EQ(m_sw->GetRect(), CVizoRect(0, 0, 60, 24)) << "its own rectangle back";
    EXPECT_EQ(m_sw->GetScaleRatio(), CVizoSize(1, 1));

    const std::filesystem::path png = std::filesystem::temp_directory_path() / "switch-window-export.png";
    ASSERT_TRUE(m_ctrl.ExportToFile(CString(png.wstring().c_str())));
    CBackBuffer img;
    ASSERT_TRUE(PlatformReadPng(png.string(), img));
    std::filesystem::remove(png);
    EXPECT_EQ(img.Width(), 60);
    EXPECT_EQ(img.Height(), 24);
}
