// The Office XP look of the ribbon on the default profile: button fills and
// borders by element state, the collapsed panel's text threshold, colour
// palette boxes, zoom buttons, edits and the caption's document tabs.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoVisualManagerXP.h"

#include "VizoEdit.h"
#include "VizoRibbonElements.h"

#include "WinControls.h"

namespace {

// The colour a canvas holds when none is passed to it. A pixel that still reads this value after a
// draw call was left unpainted.
constexpr COLORREF kCanvas = RGB(1, 2, 3);

// Sets the palette's hot colour, as a derived theme does.
class CXPProbe : public CVizoVisualManagerXP {
public:
    CXPProbe() : CVizoVisualManagerXP(TRUE) {}
    // Replaces this one field; the other palette colours keep the values the constructor gave
    // them.
    void SetHighlight(COLORREF clr) { m_highlightColor = clr; }
};

class VizoVmXPRibbonTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        // The fixture's setup runs first, then the XP manager becomes the active one. XP() depends
        // on that second step.
        VizoVmTest::SetUp();
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    }
    // The cast is unchecked. It holds because SetUp has just made this very class the active one.
    static CVizoVisualManagerXP* XP() { return static_cast<CVizoVisualManagerXP*>(CVizoVisualManager::GetActive()); }
    // Expected colours are spelled out rather than read from the manager, so a change in how the
    // palette is mixed fails here as well.
    static constexpr COLORREF kHot = RGB(178, 216, 244);
    static constexpr COLORREF kPressed = RGB(154, 187, 212);
    static constexpr COLORREF kChecked = RGB(210, 230, 245);
    static constexpr COLORREF kBorder = RGB(0, 120, 215);
};

TEST_F(VizoVmXPRibbonTest, ButtonFillAndBorderFollowTheElementState)
{
    struct Case {
        BOOL hot, pressed, checked, disabled, focused, dropped;
        COLORREF fill;   // inside, one pixel in
        COLORREF border; // the corner pixel
    } cases[] = {
        {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kCanvas, kCanvas},
        {TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, kHot, kBorder},
        {TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, kPressed, kBorder},
        {FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, kChecked, kBorder},
        // Disabled: a focused one keeps its border, a merely hot one has none.
        {FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, kHot, kBorder},
        {TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, kCanvas, kCanvas},
    };
    // Each row gets its own button and canvas, so no flag or pixel carries over. The fourth row
    // reaches the checked fill through the dropped flag alone, and the pressed row has hot set
    // too, which shows that pressed wins.
    for (const Case& c : cases) {
        CVizoRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 24);
        button.m_bIsHighlighted = c.hot;
        button.m_bIsPressed = c.pressed;
        button.m_nCheckState = c.checked;
        button.m_bIsDisabled = c.disabled;
        button.m_bIsFocused = c.focused;
        button.m_bIsDroppedDown = c.dropped;
        CVmCanvas canvas(40, 24);
        // The fill answers kNone in each of these states, painted or not. It runs before the
        // border, so the corner read below shows what the border left there.
        EXPECT_EQ(XP()->OnFillRibbonButton(canvas.DC(), &button), kNone);
        XP()->OnDrawRibbonButtonBorder(canvas.DC(), &button);
        EXPECT_EQ(canvas.At(10, 10), c.fill) << c.hot << c.pressed << c.disabled << c.focused << c.dropped;
        EXPECT_EQ(canvas.At(0, 0), c.border) << c.hot << c.pressed << c.disabled << c.focused << c.dropped;
    }
}

TEST_F(VizoVmXPRibbonTest, SplitButtonSeparatesItsMenuPart)
{
    CVizoRibbonButton button;
    button.m_rect = CRect(0, 0, 40, 24);
    // The menu part is the right 12 of the 40 columns, 28 to 39. Its first column carries the
    // dividing line in the border colour.
    button.m_rectMenu = CRect(28, 0, 40, 24);
    button.m_bIsHighlighted = TRUE;
    CVmCanvas canvas(40, 24);
    XP()->OnFillRibbonButton(canvas.DC(), &button);
    XP()->OnDrawRibbonButtonBorder(canvas.DC(), &button);
    EXPECT_EQ(canvas.At(28, 10), kBorder);
    EXPECT_EQ(canvas.At(10, 10), kHot);
    // This asks just for a difference from the hot fill; the exact brightened shade is not pinned.
    EXPECT_NE(canvas.At(34, 10), kHot); // the other part is brightened
}

TEST_F(VizoVmXPRibbonTest, CollapsedPanelTextTurnsWhiteBelow101)
{
    // The two highlights differ in red alone, 100 against 101, so the switch from white to black
    // text comes from that one step.
    struct Case {
        COLORREF highlight, text;
    } cases[] = {{RGB(100, 200, 200), RGB(255, 255, 255)}, {RGB(101, 200, 200), RGB(0, 0, 0)}};
    for (const Case& c : cases) {
        CXPProbe probe;
        probe.SetHighlight(c.highlight);
        CVizoRibbonPanel panel;
        // The highlight flag sits on the panel's default button, not on the panel. The idle panel
        // further down leaves it unset and so takes the other path.
        panel.GetDefaultButton().m_bIsHighlighted = TRUE;
        panel.GetDefaultButton().m_rect = CRect(0, 0, 60, 60);
        CVmCanvas canvas(60, 60);
        // The probe is called directly and is not the active manager. The return value is the text
        // colour for the caller to use.
        EXPECT_EQ(probe.OnDrawRibbonPanel(canvas.DC(), &panel, CRect(0, 0, 60, 60), CRect()), c.text);
    }
    // An idle panel answers bar text and gets its etched outline.
    CVizoRibbonPanel panel;
    CVmCanvas canvas(60, 60);
    EXPECT_EQ(XP()->OnDrawRibbonPanel(canvas.DC(), &panel, CRect(0, 0, 60, 60), CRect()), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(0, 0), GD().m_clrBarShadow);
    // Right and bottom of a rectangle are exclusive, so (59, 59) is the last pixel inside. Shadow
    // at the top left and highlight at the bottom right make the outline look sunken.
    EXPECT_EQ(canvas.At(59, 59), GD().m_clrBarHilite);
}

TEST_F(VizoVmXPRibbonTest, PaletteBoxFramesByItsRowFlags)
{
    const COLORREF line = RGB(197, 197, 197);
    struct Case {
        BOOL first, last;
        COLORREF top, bottom;
    } cases[] = {{TRUE, TRUE, line, line}, {FALSE, FALSE, 0, 0}, {TRUE, FALSE, line, 0}};
    for (const Case& c : cases) {
        CVmCanvas canvas(20, 20);
        XP()->OnDrawRibbonColorPaletteBox(canvas.DC(), nullptr, 0, RGB(255, 0, 0), CRect(0, 0, 20, 20), c.first, c.last, FALSE, FALSE);
        EXPECT_EQ(canvas.At(0, 10), line);
        EXPECT_EQ(canvas.At(19, 10), line);
        // A 0 in the table means no line on that edge, so the box's own red must show there. For
        // first without last, row 0 is grey and row 19 red; the side lines are present in all
        // three cases.
        EXPECT_EQ(canvas.At(10, 0), c.top ? c.top : RGB(255, 0, 0));
        EXPECT_EQ(canvas.At(10, 19), c.bottom ? c.bottom : RGB(255, 0, 0));
    }
    // Checked and highlighted boxes take their borders.
    CVmCanvas canvas(20, 20);
    XP()->OnDrawRibbonColorPaletteBoxBorder(canvas.DC(), nullptr, 0, CRect(0, 0, 20, 20), TRUE, FALSE);
    EXPECT_EQ(canvas.At(0, 0), kBorder);
}

TEST_F(VizoVmXPRibbonTest, ZoomButtonsEditsAndCaptionTabs)
{
    struct Zoom {
        BOOL hot, pressed, disabled;
        COLORREF border, fill;
    } zooms[] = {
        {FALSE, FALSE, FALSE, GD().m_clrBarDkShadow, GD().m_clrBarFace},
        {TRUE, FALSE, FALSE, CVizoDrawManager::ColorMakeDarker(kBorder, 0.2), kHot},
        {TRUE, TRUE, FALSE, CVizoDrawManager::ColorMakeDarker(kBorder, 0.2), kPressed},
        {FALSE, FALSE, TRUE, GD().m_clrBarShadow, GD().m_clrBarFace},
    };
    for (const Zoom& z : zooms) {
        // Both are reset for each row, so a colour the call failed to set could not pass with the
        // former row's value.
        COLORREF border = 0, fill = 0;
        XP()->GetSliderZoomButtonColors(nullptr, z.hot, z.pressed, z.disabled, border, fill);
        EXPECT_EQ(border, z.border);
        EXPECT_EQ(fill, z.fill);
    }

    EXPECT_EQ(XP()->GetRibbonEditBackgroundColor(nullptr, FALSE, TRUE), GD().m_clrBarFace);
    EXPECT_EQ(XP()->GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE), GD().m_clrBarWindow);
    EXPECT_EQ(XP()->GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE), RGB(252, 252, 252));

    CVizoRibbonCaptionMDITab tab;
    tab.m_nCheckState = TRUE;
    EXPECT_EQ(XP()->GetRibbonCaptionMDITabFillColor(&tab), GD().m_clrBarFace);
    EXPECT_EQ(XP()->GetRibbonCaptionMDITabTextColor(&tab), GD().m_clrBarText);
    // From here the flags pile up on one tab: unchecked, then hot, then hot and pressed. The last
    // step therefore shows pressed taking precedence over hot.
    tab.m_nCheckState = FALSE;
    EXPECT_EQ(XP()->GetRibbonCaptionMDITabFillColor(&tab), kNone);
    tab.m_bIsHighlighted = TRUE;
    EXPECT_EQ(XP()->GetRibbonCaptionMDITabFillColor(&tab), kHot);
    tab.m_bIsPressed = TRUE;
    EXPECT_EQ(XP()->GetRibbonCaptionMDITabFillColor(&tab), kPressed);
}

} // namespace
