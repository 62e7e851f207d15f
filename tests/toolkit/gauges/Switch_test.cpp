// The switch: keys by orientation, the click that waits for its animation,
// the check-button face, colour themes and where the thumb is drawn.
#include "gallery/RangeControlsFixture.h"

#include "VizoRegisteredMessages.h"
#include "VizoSwitchImpl.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <gtest/gtest.h>

namespace {

// Tests a switch inside a container host: mouse and keyboard toggles, the delayed click message,
// its accessible properties, drawn pixels and colour themes. The fixture records each click that
// reaches the parent with its ID and packed point, and the tests compare these with the switch's
// state. The state flips at once, while the message waits for the animation, so tests that need an
// immediate message set the animation time to 0. The helper below builds the variant that names
// the switch itself in accessibility calls.
VARIANT Self()
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// Hosts one 60 x 20 switch with ID 7 and keeps the parent's click messages in order of arrival.
// The default animation time is left in place for the first test.
class SwitchTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_host.Create(CRect(10, 10, 210, 110), Parent(), 5));
        m_sw = new CVizoSwitchImpl;
        m_sw->SetRect(CVizoRect(20, 20, 80, 40));
        m_sw->SetID(7);
        m_host.GetVisualContainer()->Add(m_sw);
        ParentHook() = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT&) {
            if (msg == VIZOMSG_DOVO_ON_GAUGE_CLICK)
                m_clicks.emplace_back(wp, lp);
            return false;
        };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it goes before the host window does.
        ParentHook() = nullptr;
        m_host.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    // Repaints the host, captures it and returns the pixel at host client coordinates. The
    // captured pixel has red in bits 16 to 23, whereas COLORREF has it in the lowest byte, hence
    // the repacking through RGB.
    COLORREF PixelAt(int x, int y)
    {
        m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(m_host.GetSafeHwnd(), img));
        const std::uint32_t p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    CVizoVisualContainerCtrl m_host;
    CVizoSwitchImpl* m_sw = nullptr;
    std::vector<std::pair<WPARAM, LPARAM>> m_clicks;
};

} // namespace

TEST_F(SwitchTest, ClickTogglesAndNotifiesWhenTheAnimationEnds)
{
    EXPECT_EQ(m_sw->GetAnimationTime(), 200u);
    m_sw->OnMouseDown(0, CVizoPoint(30, 30));
    m_sw->OnMouseUp(0, CVizoPoint(30, 30));
    EXPECT_TRUE(m_sw->IsOn());
    EXPECT_TRUE(m_sw->IsAnimating());
    PlatformPumpMessages();
    EXPECT_TRUE(m_clicks.empty()) << "not before the animation ends";
    // Waits at most 6 * 75 = 450 ms, well over the 200 ms animation, so a switch that never
    // finishes fails the next check instead of hanging the test.
    for (int i = 0; i < 6 && m_sw->IsAnimating(); ++i)
        Wait(75);
    EXPECT_FALSE(m_sw->IsAnimating());
    PlatformPumpMessages();
    ASSERT_EQ(m_clicks.size(), 1u);
    EXPECT_EQ(m_clicks[0].first, 7u);
    EXPECT_EQ(m_clicks[0].second, MAKELPARAM(30, 30));

    // A second toggle during an animation sends the first one's notice at once.
    m_sw->FireValueChangedEvent(CVizoPoint(31, 31));
    // The switch goes off at (31, 31) and on again at (32, 32). Only the first point has arrived
    // so far, since the second message still waits for its own animation.
    m_sw->FireValueChangedEvent(CVizoPoint(32, 32));
    PlatformPumpMessages();
    ASSERT_EQ(m_clicks.size(), 2u);
    EXPECT_EQ(m_clicks[1].second, MAKELPARAM(31, 31));
    EXPECT_TRUE(m_sw->IsOn());

    // No animation time: the notice goes at once.
    m_sw->CVizoAnimationManager::StopAnimation(FALSE);
    m_sw->SetAnimationTime(0);
    m_sw->FireValueChangedEvent(CVizoPoint(33, 33));
    EXPECT_FALSE(m_sw->IsAnimating());
    EXPECT_FALSE(m_sw->IsOn());
    PlatformPumpMessages();
    EXPECT_EQ(m_clicks.back().second, MAKELPARAM(33, 33));
    // Times above 3000 ms are cut to that limit.
    m_sw->SetAnimationTime(5000);
    EXPECT_EQ(m_sw->GetAnimationTime(), 3000u);
}

TEST_F(SwitchTest, KeysFollowTheOrientation)
{
    m_sw->SetAnimationTime(0);
    // Wide switches take left and right, tall ones up and down, and square ones only the space
    // bar. An arrow towards the current state is not handled: right on a wide switch that is
    // already on returns FALSE and posts nothing.
    const struct {
        CVizoRect rect;
        UINT key;
        BOOL on;
        BOOL handled;
        BOOL onAfter;
    } cases[] = {
        {{0, 0, 60, 20}, VK_RIGHT, FALSE, TRUE, TRUE},  {{0, 0, 60, 20}, VK_RIGHT, TRUE, FALSE, TRUE},
        {{0, 0, 60, 20}, VK_LEFT, TRUE, TRUE, FALSE},   {{0, 0, 60, 20}, VK_DOWN, FALSE, FALSE, FALSE},
        {{0, 0, 20, 60}, VK_DOWN, FALSE, TRUE, TRUE},   {{0, 0, 20, 60}, VK_UP, TRUE, TRUE, FALSE},
        {{0, 0, 20, 60}, VK_RIGHT, FALSE, FALSE, FALSE}, {{0, 0, 20, 20}, VK_RIGHT, FALSE, FALSE, FALSE},
        {{0, 0, 20, 20}, VK_DOWN, FALSE, FALSE, FALSE}, {{0, 0, 20, 20}, VK_SPACE, FALSE, TRUE, TRUE},
        {{0, 0, 60, 20}, VK_SPACE, TRUE, TRUE, FALSE},  {{0, 0, 60, 20}, 'A', FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.Width() << "x" << c.rect.Height() << " key " << c.key);
        m_sw->SetRect(c.rect);
        m_sw->SetOn(c.on);
        // Each case counts only its own messages, so clicks from the case before are dropped
        // first.
        m_clicks.clear();
        EXPECT_EQ(m_sw->OnKeyboardDown(c.key, 1, 0), c.handled);
        EXPECT_EQ(m_sw->IsOn(), c.onAfter);
        PlatformPumpMessages();
        EXPECT_EQ(m_clicks.size(), c.handled ? 1u : 0u);
    }
}

TEST_F(SwitchTest, AccessibleFaceOfACheckButton)
{
    VARIANT role, state;
    ASSERT_EQ(m_sw->get_accRole(Self(), &role), S_OK);
    // 44 is ROLE_SYSTEM_CHECKBUTTON, so a screen reader announces the switch as a check button.
    EXPECT_EQ(role.lVal, 44);
    BSTR s = nullptr;
    ASSERT_EQ(m_sw->get_accName(Self(), &s), S_OK);
    EXPECT_STREQ(s, L"Switch");
    // The caller owns each returned string and has to free it before s is used for the next one.
    SysFreeString(s);
    // The tooltip text replaces the generic name "Switch" once it is set.
    m_sw->SetToolTip(_T("Wi-Fi"));
    ASSERT_EQ(m_sw->get_accName(Self(), &s), S_OK);
    EXPECT_STREQ(s, L"Wi-Fi");
    SysFreeString(s);
    ASSERT_EQ(m_sw->get_accDefaultAction(Self(), &s), S_OK);
    EXPECT_STREQ(s, L"Toggle");
    SysFreeString(s);
    ASSERT_EQ(m_sw->get_accValue(Self(), &s), S_OK);
    EXPECT_STREQ(s, L"Off");
    SysFreeString(s);
    EXPECT_EQ(m_sw->get_accName(Self(), nullptr), E_INVALIDARG);
    VARIANT other = Self();
    other.lVal = 3;
    // The switch has no child elements, so any ID but CHILDID_SELF gives S_FALSE; a null output
    // pointer above is E_INVALIDARG.
    EXPECT_EQ(m_sw->get_accRole(other, &role), S_FALSE);

    ASSERT_EQ(m_sw->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(m_sw->IsOn());
    // The default action skips the animation even though its time is still above 0, so the state
    // and value read next are final.
    EXPECT_FALSE(m_sw->IsAnimating());
    ASSERT_EQ(m_sw->get_accState(Self(), &state), S_OK);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_CHECKED);
    ASSERT_EQ(m_sw->get_accValue(Self(), &s), S_OK);
    EXPECT_STREQ(s, L"On");
    SysFreeString(s);
    PlatformPumpMessages();
    ASSERT_EQ(m_clicks.size(), 1u);
    // No mouse is involved, so the message carries the point (-1, -1), which is 0xFFFF in each
    // half.
    EXPECT_EQ(m_clicks[0].second, MAKELPARAM(0xFFFF, 0xFFFF));
    EXPECT_EQ(m_sw->GetDefaultSize(nullptr, nullptr), CVizoSize(50, 20));
}

TEST_F(SwitchTest, ThumbSitsAtTheStatesEndAndTheTrackTakesItsFill)
{
    m_sw->SetAnimationTime(0);
    const COLORREF thumb = RGB(169, 169, 169), onFill = RGB(30, 144, 255), offFill = RGB(192, 192, 192);
    // Style 0, 60 x 20 at (20, 20): thumb 13 wide at an end, track inset by 2.
    EXPECT_EQ(PixelAt(26, 30), thumb);
    EXPECT_EQ(PixelAt(60, 30), offFill);
    m_sw->SetOn(TRUE, TRUE);
    // Pixel 73 mirrors pixel 26 about the middle of the switch at x = 50: their centres are 73.5
    // and 26.5.
    EXPECT_EQ(PixelAt(73, 30), thumb);
    EXPECT_EQ(PixelAt(40, 30), onFill);
    // Disabled: the same parts at 0.4 opacity over the white background.
    m_sw->SetEnabled(0);
    // Asks for a redraw so that the next capture shows the disabled look.
    m_sw->SetDirty();
    const COLORREF faded = PixelAt(40, 30);
    EXPECT_NE(faded, onFill);
    // Red rises from 30 to about 0.4 * 30 + 0.6 * 255 = 165, so a larger value shows the blend
    // with white.
    EXPECT_GT(GetRValue(faded), GetRValue(onFill));
}

TEST(SwitchThemeTest, ThemesCarryTheColourSets)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 100, 100));
    auto* sw = new CVizoSwitchImpl;
    sw->SetRect(CVizoRect(10, 10, 60, 30));
    c.Add(sw);
    // The first add returns index 1, because the colours in use until then become theme 0.
    ASSERT_EQ(c.AddColorTheme(0, _T("Red")), 1);
    ASSERT_TRUE(c.SetColorTheme(1, FALSE));
    CVizoSwitchColors red;
    red.Brush(CVizoSwitchColors::OnFill) = CVizoBrush(CVizoColor(RGB(200, 0, 0), 1.0));
    sw->SetColors(red);
    // Stores the red set in the active theme 1. Without this step the change to theme 0 would
    // leave nothing to bring the red back.
    sw->SaveColorTheme();
    ASSERT_TRUE(c.SetColorTheme(0, FALSE));
    EXPECT_EQ(sw->GetColors().Brush(CVizoSwitchColors::OnFill).GetColor(), CVizoColor(RGB(30, 144, 255), 1.0));
    ASSERT_TRUE(c.SetColorTheme(1, FALSE));
    EXPECT_EQ(sw->GetColors().Brush(CVizoSwitchColors::OnFill).GetColor(), CVizoColor(RGB(200, 0, 0), 1.0));
    // Theme 1 is active at this point, so removing it is refused.
    EXPECT_FALSE(sw->RemoveColorTheme(1));
    EXPECT_EQ(c.CheckInvariants(), "");
}
