// Buttons of bars in the default look: Outlook bar buttons (on the dark
// page background their border, checked fill and text differ from other
// toolbar buttons), docking-bar scroll buttons and auto-hide buttons.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoCaptionBar.h"
#include "VizoToolbarButton.h"

namespace {

class VizoVmBarButtonsTest : public VizoVmTest {
protected:
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
};

TEST_F(VizoVmBarButtonsTest, BorderAndCheckedFill)
{
    CVizoOutlookButton outlook;
    CVizoToolbarButton plain;
    const CRect rect(2, 2, 22, 22);
    const COLORREF kBack = RGB(1, 2, 3);
    // State 2 differs between the two kinds of button: the Outlook one gets the darker shadow at
    // the bottom right. State 1 turns the light round, with the highlight at the bottom right and
    // the dark shadow at the top left. State 0 draws no border.
    struct Case {
        CVizoToolbarButton* button;
        int state;
        COLORREF bottomRight;
    } cases[] = {
        {&outlook, 2, GD().m_clrBarDkShadow},
        {&plain, 2, GD().m_clrBarShadow},
        {&outlook, 1, GD().m_clrBarHilite},
        {&outlook, 0, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button == &outlook ? "outlook" : "plain");
        CVmCanvas canvas(24, 24, kBack);
        VM()->OnDrawButtonBorder(canvas.DC(), c.button, rect, c.state);
        // The right and bottom of a rectangle are exclusive, so its last pixel is (21, 21).
        EXPECT_EQ(canvas.At(rect.right - 1, rect.bottom - 1), c.bottomRight) << c.state;
        if (c.state == 1) {
            EXPECT_EQ(canvas.At(rect.left, rect.top), GD().m_clrBarDkShadow);
        }
    }
    // If the two shadows were equal, the first two rows would pass without telling the buttons
    // apart.
    ASSERT_NE(GD().m_clrBarDkShadow, GD().m_clrBarShadow);

    // A checked Outlook button keeps the page background; others get the light fill.
    outlook.m_nStyle = plain.m_nStyle = TBBS_VIZO_CHECKED;
    CVmCanvas outlookCanvas(24, 24, kBack), plainCanvas(24, 24, kBack);
    VM()->OnFillButtonInterior(outlookCanvas.DC(), &outlook, rect, 0);
    VM()->OnFillButtonInterior(plainCanvas.DC(), &plain, rect, 0);
    // The outlook fill must leave all 576 pixels alone, while for the plain button a changed
    // centre is enough.
    EXPECT_EQ(outlookCanvas.Count(kBack), 24 * 24);
    EXPECT_NE(plainCanvas.At(12, 12), kBack);
}

TEST_F(VizoVmBarButtonsTest, TextColour)
{
    CVizoOutlookButton outlook;
    outlook.m_nID = 100;
    struct Case {
        bool highContrast, disabled;
        // The high contrast rows come last because the loop switches that mode on and does not
        // switch it off again.
        int state;
    } cases[] = {{false, false, 0}, {false, false, 2}, {false, true, 0}, {true, false, 2}, {true, true, 0}};
    for (const Case& c : cases) {
        if (c.highContrast)
            UseBlackHighContrast();
        outlook.m_nStyle = c.disabled ? TBBS_VIZO_DISABLED : 0;
        COLORREF expected;
        // In high contrast the text takes the system's window or grayed text colour. Otherwise it
        // is light to suit the dark page: the window colour, or the face colour when disabled. The
        // state does not matter in any row.
        if (c.highContrast)
            expected = c.disabled ? GD().m_clrGrayedText : GD().m_clrWindowText;
        else
            expected = c.disabled ? GD().m_clrBtnFace : GD().m_clrBarWindow;
        EXPECT_EQ(VM()->GetToolbarButtonTextColor(&outlook, c.state), expected)
            << c.highContrast << c.disabled << c.state;
    }
    // An ordinary button keeps the bar text.
    CVizoToolbarButton plain;
    plain.m_nID = 100;
    // High contrast is still on from the loop, and an ordinary button answers with the bar text
    // colour all the same.
    EXPECT_EQ(VM()->GetToolbarButtonTextColor(&plain, 0), GD().m_clrBarText);
}

// ---- status bar progress ----

TEST_F(VizoVmBarButtonsTest, FullProgressFillsThePaneAndReadsOneHundredPercent)
{
    const CRect pane(0, 0, 120, 20);
    const COLORREF kBar = RGB(0, 0, 200), kText = RGB(255, 255, 0);
    CVmCanvas full(120, 20);
    // A range of 250 makes the position differ from the percentage, so a button text of "250%" or
    // a fill measured against 100 would show.
    VM()->OnDrawStatusBarProgress(full.DC(), nullptr, pane, 250, 250, kBar, static_cast<COLORREF>(-1), kText, TRUE);
    // The same picture drawn by hand: the whole pane filled, "100%" over it.
    CVmCanvas expected(120, 20);
    expected.DC()->FillSolidRect(pane, kBar);
    // Otherwise DrawText would fill the area behind the letters with the background colour and
    // cover the bar.
    expected.DC()->SetBkMode(TRANSPARENT);
    CRect rectText(pane);
    expected.DC()->SetTextColor(GD().m_clrBarText);
    expected.DC()->DrawText(L"100%", rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The text is laid down twice in the same place, first in the bar text colour and then in
    // kText. With the bar filling the pane, the second pass covers the whole text.
    expected.DC()->SetTextColor(kText);
    expected.DC()->DrawText(L"100%", rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(full.SameAs(expected));
    EXPECT_GT(full.Count(kText), 10);
    // Range 0 draws nothing, text included.
    CVmCanvas none(120, 20);
    VM()->OnDrawStatusBarProgress(none.DC(), nullptr, pane, 0, 0, kBar, static_cast<COLORREF>(-1), kText, TRUE);
    EXPECT_EQ(none.Count(RGB(1, 2, 3)), 120 * 20);
}

// Records which caption button the scroll button is drawn as, and which
// button the auto-hide border asks its colour for.
class CRecordingManager : public CVizoVisualManager {
public:
    // TRUE makes it a temporary manager, so one on a test's stack does not become the active one.
    CRecordingManager() : CVizoVisualManager(TRUE) {}
    CVizoCaptionButton* drawn = nullptr;
    // The starting values are the opposite of what the scroll button test expects (FALSE, FALSE
    // and -1), so that test fails if the override is not reached.
    BOOL active = TRUE, disabled = TRUE;
    int image = 0;
    CVizoAutoHideButton* asked = nullptr;
    void OnDrawCaptionButton(CDC*, CVizoCaptionButton* pButton, BOOL bActive, BOOL, BOOL, BOOL bDisabled,
                             int nImageID) override
    {
        drawn = pButton;
        active = bActive;
        disabled = bDisabled;
        image = nImageID;
    }
    COLORREF GetAutoHideButtonBorderColor(CVizoAutoHideButton* pButton) override
    {
        asked = pButton;
        // A fixed green found nowhere else in the test, so pixels of this colour prove that the
        // border used the answer.
        return RGB(0, 200, 0);
    }
};

TEST_F(VizoVmBarButtonsTest, DockingScrollButtonIsDrawnAsItsCaptionButton)
{
    CRecordingManager vm;
    CVizoDockingBarScrollButton button;
    button.m_rect = CRect(0, 0, 12, 12);
    CVmCanvas canvas(12, 12);
    vm.OnDrawDockingBarScrollButton(canvas.DC(), &button);
    EXPECT_EQ(vm.drawn, static_cast<CVizoCaptionButton*>(&button));
    EXPECT_EQ(vm.drawn->GetRect(), CRect(0, 0, 12, 12));
    EXPECT_FALSE(vm.active);
    EXPECT_FALSE(vm.disabled);
    EXPECT_EQ(vm.image, -1);
}

TEST_F(VizoVmBarButtonsTest, AutoHideBorderAsksForItsOwnButton)
{
    CRecordingManager vm;
    CVizoAutoHideButton button;
    CVmCanvas canvas(20, 20, RGB(1, 2, 3));
    // The second rectangle holds border widths and no position: 2 on the left, 0 at the top and
    // right, 1 at the bottom. In a 20 by 20 canvas that is columns 0 and 1 and row 19.
    vm.OnDrawAutoHideButtonBorder(canvas.DC(), CRect(0, 0, 20, 20), CRect(2, 0, 0, 1), &button);
    ASSERT_EQ(vm.asked, &button);
    // Asks the received pointer for its class at run time, which works only if it points to a real
    // auto-hide button.
    EXPECT_TRUE(vm.asked->IsKindOf(RUNTIME_CLASS(CVizoAutoHideButton)));
    EXPECT_EQ(canvas.At(1, 10), RGB(0, 200, 0));  // left strip, 2 wide
    EXPECT_EQ(canvas.At(2, 10), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(10, 19), RGB(0, 200, 0)); // bottom strip, 1 high
    EXPECT_EQ(canvas.At(10, 0), RGB(1, 2, 3));    // no top strip
}

} // namespace
