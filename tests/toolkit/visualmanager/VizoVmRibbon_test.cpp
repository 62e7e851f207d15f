// The default look's ribbon: the application button, category tabs and
// pages, panels, buttons and edits, context captions and the caption.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoFrameServices.h"
#include "VizoRibbonElements.h"

namespace {

// Exposes the two category options a theme sets.
class COptionsManager : public CVizoVisualManager {
public:
    // The options are plain fields of this object, so a test builds a local manager with the pair
    // it wants and calls the drawing methods on it directly, not through VM(). They are inherited
    // fields, which is why they are assigned in the body and not in the initializer list.
    COptionsManager(int opt1, int opt2) : CVizoVisualManager(TRUE)
    {
        m_nRibbonCategoryOption1 = opt1;
        m_nRibbonCategoryOption2 = opt2;
    }
};

class VizoVmRibbonTest : public VizoVmTest {
protected:
    // Asks for the active manager at each call and keeps no pointer, so a call made after a test
    // has changed the display settings reaches whichever manager is active by then.
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
};

// ---- the application button ----

TEST_F(VizoVmRibbonTest, MainButtonRoundExceptInTheScenicLook)
{
    // The button only points at the bar, so the bar is declared first and outlives it. Flipping
    // the flag on the bar is enough to change how the same button is drawn.
    CVizoRibbonBar bar;
    CVizoRibbonMainButton button;
    button.m_rect = CRect(0, 0, 40, 40);
    button.m_pRibbonBar = &bar;
    for (bool scenic : {false, true}) {
        bar.m_bForceScenicLook = scenic;
        // The sample points are chosen to tell a circle from a square. In a 40 by 40 button the
        // centre is (20, 20) and a circle 2 pixels in has radius 18. The point (3, 3) is about 24
        // away, so only the square covers it, and (0, 20) lies on the square's left edge but
        // outside the circle.
        CVmCanvas canvas(40, 40, kBack);
        VM()->OnDrawRibbonMainButton(canvas.DC(), &button);
        // Round: the corners stay; the circle sits 2 pixels in.
        EXPECT_EQ(canvas.At(3, 3), scenic ? GD().m_clrBarFace : kBack) << scenic;
        EXPECT_EQ(canvas.At(20, 20), GD().m_clrBarFace);
        EXPECT_EQ(canvas.At(0, 20), scenic ? GD().m_clrBarShadow : kBack);
    }
    // A colour of its own, lightened while hot.
    bar.m_bForceScenicLook = TRUE;
    VM()->SetMainButtonColor(RGB(0, 90, 160));
    CVmCanvas own(40, 40, kBack), hot(40, 40, kBack);
    VM()->OnDrawRibbonMainButton(own.DC(), &button);
    // Only the highlight changes between the two draws, so any difference between the canvases
    // comes from it.
    button.m_bIsHighlighted = TRUE;
    VM()->OnDrawRibbonMainButton(hot.DC(), &button);
    EXPECT_EQ(own.At(20, 20), RGB(0, 90, 160));
    // Any blue above the 160 that was set will do, so the amount of lightening can change without
    // breaking the test.
    EXPECT_GT(GetBValue(hot.At(20, 20)), 160);
    EXPECT_EQ(hot.At(0, 20), GD().m_clrBarDkShadow); // emphasised outline
}

// ---- category pages and tabs ----

TEST_F(VizoVmRibbonTest, CategoryTabsAndContextColours)
{
    // The context colour is looked up and not typed in, so the cases hold for whatever colour
    // index 1 has.
    const COLORREF red = VM()->GetRibbonContextCategoryColor(1);
    struct Case {
        const char* name;
        int opt1, opt2, context;
        COLORREF fill, outline;
    } cases[] = {
        // Defaults: context colours fill active tabs, never the outline.
        {"default, context", 0, 1, 1, red, GD().m_clrBarShadow},
        {"default, plain", 0, 1, 0, GD().m_clrBarFace, GD().m_clrBarShadow},
        {"default, index 8", 0, 1, 8, GD().m_clrBarFace, GD().m_clrBarShadow},
        // Second option off: the outline takes the context colour.
        {"outline in context colour", 0, 0, 1, GD().m_clrBarFace, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first option is 0 in every row. What varies is the second option, which moves the
        // context colour between fill and outline, and the context index.
        COptionsManager vm(c.opt1, c.opt2);
        CVizoRibbonCategory category;
        category.m_nContextColor = c.context;
        CVizoRibbonTab tab;
        tab.m_pCategory = &category;
        // Right and bottom are exclusive, so the tab covers x 10 to 49 and y 0 to 23. Row 23 is
        // therefore its last row, where the fill must show and no outline may close it off from
        // the page below.
        tab.m_rect = CRect(10, 0, 50, 24);
        CVmCanvas canvas(60, 30, kBack);
        EXPECT_EQ(vm.OnDrawRibbonCategoryTab(canvas.DC(), &tab, TRUE), GD().m_clrBarText);
        EXPECT_EQ(canvas.At(30, 15), c.fill);
        EXPECT_EQ(canvas.At(11, 15), c.outline); // the left side, one in
        EXPECT_EQ(canvas.At(10, 3), kBack);      // the cut corner
        EXPECT_EQ(canvas.At(30, 23), c.fill);    // open at the bottom
    }
    // An inactive, idle tab draws nothing.
    CVizoRibbonTab idle;
    idle.m_rect = CRect(10, 0, 50, 24);
    CVmCanvas canvas(60, 30, kBack);
    VM()->OnDrawRibbonCategoryTab(canvas.DC(), &idle, FALSE);
    // All 1800 pixels must still be background, which also rules out a stray outline or separator
    // that single sample points could miss.
    EXPECT_EQ(canvas.Count(kBack), 60 * 30);
}

// The page finds its tab through the category's tab pointer and breaks its top line where that tab
// stands. The tab spans x 20 to 59 and ends at row 10, the page's first row, so x 40 falls in the
// gap while 5 and 80 fall on the line to either side.
TEST_F(VizoVmRibbonTest, CategoryPageLeavesAGapUnderItsTab)
{
    CVizoRibbonTab tab;
    tab.m_rect = CRect(20, 0, 60, 10);
    CVizoRibbonCategory category;
    category.m_pTab = &tab;
    category.m_nContextColor = 2;
    for (int opt2 : {1, 0}) {
        COptionsManager vm(1, opt2); // no shadow, so the edges are plain
        CVmCanvas canvas(100, 50, kBack);
        vm.OnDrawRibbonCategory(canvas.DC(), &category, CRect(0, 10, 100, 50));
        // With the second option on the line has the ordinary shadow colour, with it off the
        // context colour. Both rounds expect the same gap.
        const COLORREF top = opt2 ? GD().m_clrBarShadow : vm.GetRibbonContextCategoryColor(2);
        EXPECT_EQ(canvas.At(5, 10), top);
        EXPECT_EQ(canvas.At(40, 10), GD().m_clrBarFace); // the gap
        EXPECT_EQ(canvas.At(80, 10), top);
        // The page ends at x 99, yet its right edge is drawn at 97. Columns 98 and 99 are set
        // aside for the shadow even when the first option turns it off.
        EXPECT_EQ(canvas.At(97, 30), GD().m_clrBarShadow); // right edge, 2 in
        EXPECT_EQ(canvas.At(98, 30), kBack);
    }
    // With the shadow the two right columns darken the background.
    CVmCanvas shadowed(100, 50, RGB(200, 200, 200));
    // The default manager is used here because its first option leaves the shadow on. The
    // background is a mid-light grey so that a darker result can be measured.
    VM()->OnDrawRibbonCategory(shadowed.DC(), &category, CRect(0, 10, 100, 50));
    EXPECT_LT(GetRValue(shadowed.At(98, 30)), 200);
}

// ---- panels ----

TEST_F(VizoVmRibbonTest, PanelsAndTheirCaptions)
{
    CVizoRibbonPanel panel(L"Clipboard");
    // A point outside the rectangles drawn here, so the highlight applies to the panel and not to
    // something under the mouse.
    const CPoint ptAway(-100, -100);
    const CRect rect(5, 5, 65, 45);
    // The canvas starts in the bar face colour. A panel that is not highlighted leaves its inside
    // as it was, and the highlighted one below is measured against the same starting colour.
    CVmCanvas plain(70, 50, GD().m_clrBarFace);
    EXPECT_EQ(VM()->OnDrawRibbonPanel(plain.DC(), &panel, rect, CRect()), GD().m_clrBarText);
    // An etched border: highlight outside, shadow moved one up and left.
    EXPECT_EQ(plain.At(64, 44), GD().m_clrBarHilite);
    // The panel rectangle starts at (5, 5), so a shadow pixel at (4, 4) shows that the border
    // reaches one pixel outside it. A caller that clips to the rectangle would lose that line.
    EXPECT_EQ(plain.At(4, 4), GD().m_clrBarShadow);
    EXPECT_EQ(plain.At(30, 25), GD().m_clrBarFace);

    panel.Highlight(TRUE, ptAway);
    CVmCanvas hot(70, 50, GD().m_clrBarFace);
    VM()->OnDrawRibbonPanel(hot.DC(), &panel, rect, CRect());
    EXPECT_NE(hot.At(30, 25), GD().m_clrBarFace); // lightened

    // A collapsed panel whose button has the focus.
    panel.GetDefaultButton().m_bIsFocused = TRUE;
    // The panel is still highlighted from the step before, so this also shows that the focused
    // button's solid fill and text colour win over the panel's lightened look.
    panel.GetDefaultButton().m_rect = rect;
    CVmCanvas focused(70, 50, kBack);
    EXPECT_EQ(VM()->OnDrawRibbonPanel(focused.DC(), &panel, rect, CRect()), GD().m_clrTextHilite);
    EXPECT_EQ(focused.At(30, 25), GD().m_clrHilite);

    // The caption: active-caption fill when highlighted, else inactive.
    for (BOOL hl : {TRUE, FALSE}) {
        panel.Highlight(hl, ptAway);
        CVmCanvas caption(70, 20, kBack);
        EXPECT_EQ(VM()->OnFillRibbonPanelCaption(caption.DC(), &panel, CRect(0, 0, 70, 20)),
                  hl ? GD().m_clrCaptionText : GD().m_clrInactiveCaptionText);
        EXPECT_EQ(caption.At(0, 0), hl ? GD().m_clrActiveCaption : GD().m_clrInactiveCaption);
    }
    // The application menu's main panel fills its command area.
    CVizoRibbonMainPanel main;
    // The command area is smaller than the rectangle passed to the draw call. The point (35, 35)
    // is inside the rectangle but outside the commands and must stay unpainted.
    main.m_rectCommands = CRect(0, 0, 30, 30);
    CVmCanvas mainCanvas(40, 40, kBack);
    EXPECT_EQ(VM()->OnDrawRibbonPanel(mainCanvas.DC(), &main, CRect(0, 0, 40, 40), CRect()), GD().m_clrBarText);
    EXPECT_EQ(mainCanvas.At(10, 10), GD().m_clrBarFace);
    EXPECT_EQ(mainCanvas.At(35, 35), kBack);
}

// ---- buttons, edits and recent files ----

TEST_F(VizoVmRibbonTest, ButtonFillsAndBorders)
{
    CVizoGlobalData& gd = GD();
    struct Case {
        const char* name;
        BOOL menu, panelMenu, hot, checked, disabled;
        // The expected text colour, then the pixels at (15, 10) and (0, 0) after both drawing
        // steps. A centre of 0xFFFFFFFF is a marker for "anything but the background", for a fill
        // whose exact pixel is not fixed.
        COLORREF result, centre, topLeft;
    } cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, kNone, kBack, kBack},
        {"hot", FALSE, FALSE, TRUE, FALSE, FALSE, kNone, kBack, gd.m_clrBarHilite},
        {"checked", FALSE, FALSE, FALSE, TRUE, FALSE, kNone, 0xFFFFFFFF, gd.m_clrBarShadow},
        {"menu, hot", TRUE, FALSE, TRUE, FALSE, FALSE, gd.m_clrTextHilite, gd.m_clrHilite, gd.m_clrBarHilite},
        {"menu, disabled", TRUE, FALSE, FALSE, FALSE, TRUE, gd.m_clrGrayedText, kBack, kBack},
        {"panel menu, hot", FALSE, TRUE, TRUE, FALSE, FALSE, gd.m_clrTextHilite, gd.m_clrHilite, gd.m_clrBarHilite},
        // A checked item of a panel menu shows no border until hot.
        {"panel menu, checked", FALSE, TRUE, FALSE, TRUE, FALSE, kNone, kBack, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVizoRibbonButton button;
        button.m_rect = CRect(0, 0, 30, 20);
        button.m_bMenuMode = c.menu;
        button.m_bOnPanelMenu = c.panelMenu;
        button.m_bIsHighlighted = c.hot;
        button.m_nCheckState = c.checked;
        button.m_bIsDisabled = c.disabled;
        CVmCanvas canvas(30, 20, kBack);
        EXPECT_EQ(VM()->OnFillRibbonButton(canvas.DC(), &button), c.result);
        // The border goes on after the fill, on the same canvas. In the hot menu rows the corner
        // must show the border colour although the centre shows the fill, so the reverse order
        // could hide the border.
        VM()->OnDrawRibbonButtonBorder(canvas.DC(), &button);
        if (c.centre == 0xFFFFFFFF)
            EXPECT_NE(canvas.At(15, 10), kBack); // the dithered light brush
        else
            EXPECT_EQ(canvas.At(15, 10), c.centre);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft);
    }
    // A split button separates its menu part.
    CVizoRibbonButton split;
    split.m_rect = CRect(0, 0, 30, 20);
    // The menu part starts at x 20, and that is the column where the separating line is expected.
    // No fill is drawn first, so the line can only come from the border method.
    split.m_rectMenu = CRect(20, 0, 30, 20);
    split.m_bIsHighlighted = TRUE;
    CVmCanvas canvas(30, 20, kBack);
    VM()->OnDrawRibbonButtonBorder(canvas.DC(), &split);
    EXPECT_EQ(canvas.At(20, 10), GD().m_clrBarShadow);
}

TEST_F(VizoVmRibbonTest, EditColours)
{
    CVizoGlobalData& gd = GD();
    struct Case {
        BOOL highlighted, disabled;
        COLORREF back, text;
    } cases[] = {
        {FALSE, FALSE, gd.m_clrBarFace, kNone},
        {TRUE, FALSE, gd.m_clrBarWindow, kNone},
        {TRUE, TRUE, gd.m_clrBarFace, gd.m_clrGrayedText},
    };
    for (const Case& c : cases) {
        // Disabled wins over highlighted: the last row sets both and still expects the bar face
        // and grey text. The null edit shows that the flags alone settle these colours.
        EXPECT_EQ(VM()->GetRibbonEditBackgroundColor(nullptr, c.highlighted, c.disabled), c.back);
        EXPECT_EQ(VM()->GetRibbonEditTextColor(nullptr, c.disabled), c.text);
    }
    // The first flag gives grey text and beats the second. The second alone gives the prompt
    // colour, and with neither set the plain window text colour is returned.
    EXPECT_EQ(VM()->GetRibbonComboBoxTextColor(nullptr, TRUE, TRUE), gd.m_clrGrayedText);
    EXPECT_EQ(VM()->GetRibbonComboBoxTextColor(nullptr, FALSE, TRUE), VM()->GetEditPromptTextColor());
    EXPECT_EQ(VM()->GetRibbonComboBoxTextColor(nullptr, FALSE, FALSE), gd.m_clrWindowText);
    {
        // The inner block limits the object's lifetime, so that it is gone before the edit boxes
        // below are drawn.
        CVizoDrawOnGlass glass;
        EXPECT_EQ(VM()->GetRibbonComboBoxTextColor(nullptr, FALSE, FALSE), kNone);
    }
    // An idle edit box is lightened, a focused one white, framed to the element's right.
    CVizoRibbonEdit edit;
    edit.m_rect = CRect(0, 0, 60, 20);
    // The box takes x 20 to 49 of a 60 pixel element. The frame is looked for at x 59, the
    // element's last column and not the box's, and x 10, left of the box, must keep its colour.
    edit.m_rectEdit = CRect(20, 2, 50, 18);
    CVmCanvas idle(60, 20, gd.m_clrBarFace), focused(60, 20, gd.m_clrBarFace);
    EXPECT_EQ(VM()->OnFillRibbonButton(idle.DC(), &edit), kNone);
    edit.m_bIsFocused = TRUE;
    VM()->OnFillRibbonButton(focused.DC(), &edit);
    EXPECT_NE(idle.At(30, 10), gd.m_clrBarFace);
    // Together with the check above, this places the idle box strictly apart from both the bar
    // face and the focused white.
    EXPECT_NE(idle.At(30, 10), gd.m_clrWindow);
    EXPECT_EQ(focused.At(30, 10), gd.m_clrWindow);
    EXPECT_EQ(focused.At(59, 10), gd.m_clrBarShadow);
    EXPECT_EQ(focused.At(10, 10), gd.m_clrBarFace);
}

TEST_F(VizoVmRibbonTest, RecentFilesItem)
{
    CVizoRecentFileButton item;
    item.m_rect = CRect(0, 0, 80, 20);
    item.m_rectPin = CRect(60, 0, 80, 20);
    int light = -1;
    CVmCanvas idle(80, 20, kBack);
    EXPECT_EQ(VM()->OnFillRibbonRecentFilesItem(idle.DC(), &item, light), kNone);
    EXPECT_TRUE(light);
    EXPECT_EQ(idle.Count(kBack), 80 * 20);

    // With only the pin hot, the fill stays within x 60 to 79. The name part is left alone, so the
    // item also keeps its ordinary text colour.
    item.m_bPinHighlighted = TRUE;
    CVmCanvas pin(80, 20, kBack);
    EXPECT_EQ(VM()->OnFillRibbonRecentFilesItem(pin.DC(), &item, light), kNone);
    VM()->OnDrawRibbonRecentFilesItemBorder(pin.DC(), &item);
    EXPECT_EQ(pin.At(70, 10), GD().m_clrHilite);
    EXPECT_EQ(pin.At(30, 10), kBack);
    EXPECT_EQ(pin.At(60, 0), GD().m_clrBarHilite);

    // White highlight text counts as light: the flag drops.
    item.m_bIsHighlighted = TRUE;
    CVmCanvas hot(80, 20, kBack);
    // The flag comes in set from the calls before, so a cleared flag here shows that the method
    // itself wrote to it.
    EXPECT_EQ(VM()->OnFillRibbonRecentFilesItem(hot.DC(), &item, light), GD().m_clrTextHilite);
    EXPECT_FALSE(light);
    EXPECT_EQ(hot.At(30, 10), GD().m_clrHilite);
}

// ---- context captions and the ribbon caption ----

TEST_F(VizoVmRibbonTest, ContextCaptions)
{
    CVizoRibbonContextCaption caption;
    caption.m_rect = CRect(0, 0, 60, 24);
    caption.m_nLeftTabX = 5;
    caption.m_nRightTabX = 50;
    struct Case {
        int index;
        bool filled;
    } cases[] = {{0, false}, {8, false}, {4, true}};
    // Index 0 and index 8 both leave the background bare, so a number without a colour is treated
    // like no context at all. The returned text colour is the same for filled and bare captions.
    for (const Case& c : cases) {
        caption.m_nContextColor = c.index;
        CVmCanvas canvas(60, 24, kBack);
        EXPECT_EQ(VM()->OnDrawRibbonContextCaption(canvas.DC(), &caption), GD().m_clrBarText);
        EXPECT_EQ(canvas.At(30, 5), c.filled ? VM()->GetRibbonContextCategoryColor(c.index) : kBack) << c.index;
        if (c.filled) {
            // The left tab position, x 5, carries the separator. Its shade is not fixed here, only
            // that it differs from the fill around it.
            EXPECT_NE(canvas.At(5, 20), VM()->GetRibbonContextCategoryColor(c.index));
        } // a separator
    }
    // High contrast: a two-pixel frame only.
    UseBlackHighContrast();
    caption.m_nContextColor = 1;
    CVmCanvas canvas(60, 24, kBack);
    VM()->OnDrawRibbonContextCaption(canvas.DC(), &caption);
    // Looked up after the switch to high contrast, so the expected colour is asked for under the
    // same settings as the drawing.
    const COLORREF low = VM()->GetRibbonContextCategoryColor(1);
    EXPECT_EQ(canvas.At(0, 10), low);
    EXPECT_EQ(canvas.At(1, 10), low);
    EXPECT_EQ(canvas.At(2, 10), kBack);
}

TEST_F(VizoVmRibbonTest, CaptionTextAndMetrics)
{
    CVizoRibbonBar bar;
    EXPECT_TRUE(VM()->GetRibbonCaptionIndent(&bar));
    EXPECT_TRUE(VM()->GetRibbonCaptionIndent(nullptr));
    EXPECT_EQ(VM()->GetRibbonCaptionTextColor(&bar, TRUE), VM()->GetFrameCaptionTextColor(nullptr, TRUE));
    EXPECT_EQ(VM()->GetRibbonQATExtraHeight(TRUE), 1);
    EXPECT_EQ(VM()->GetRibbonQATExtraHeight(FALSE), 3);
    EXPECT_EQ(VM()->GetRibbonCaptionOffset(&bar), CSize(0, 0));
    EXPECT_EQ(VM()->GetRibbonBarTextColor(TRUE), VM()->GetDisabledTextColor());
    EXPECT_EQ(VM()->GetRibbonPanelTextColor(FALSE), kNone);
    EXPECT_EQ(VM()->GetRibbonContextCaptionMargin(), CSize(14, 5));
    UseDpi(144);
    // 144 DPI is one and a half times the standard 96, so 14 becomes 21, and 5 becomes 7.5 and is
    // rounded up to 8.
    EXPECT_EQ(VM()->GetRibbonContextCaptionMargin(), CSize(21, 8));
}

TEST_F(VizoVmRibbonTest, HorizontalSeparatorAndElementFrame)
{
    CVmCanvas canvas(40, 10, kBack);
    // The numbers are the left end, the row and the right end. The right end is exclusive: pixels
    // 5 to 29 of row 4 are drawn and 30 is not.
    EXPECT_EQ(VM()->OnDrawRibbonHorzSeparator(canvas.DC(), nullptr, 5, 4, 30), kNone);
    EXPECT_EQ(canvas.At(5, 4), GD().m_clrBarShadow);
    EXPECT_EQ(canvas.At(29, 4), GD().m_clrBarShadow);
    EXPECT_EQ(canvas.At(30, 4), kBack);

    CVizoBaseRibbonElement element;
    element.m_rect = CRect(0, 0, 20, 20);
    element.m_bIsHighlighted = TRUE;
    // Pressed is set together with highlighted and decides the frame: the dark side goes to the
    // top left, where a raised frame would have its light side.
    element.m_bIsPressed = TRUE;
    CVmCanvas frame(20, 20, kBack);
    EXPECT_EQ(VM()->OnDrawRibbonElementFrame(frame.DC(), &element), kNone);
    EXPECT_EQ(frame.At(1, 1), GD().m_clrBarShadow); // pressed: shadow top-left, one in
    EXPECT_EQ(frame.At(18, 18), GD().m_clrBarHilite);
    EXPECT_EQ(frame.At(0, 0), kBack);

    UseBlackHighContrast();
    // In high contrast only the returned text colours are compared. The canvases still hold the
    // earlier drawing and are not read again.
    EXPECT_EQ(VM()->OnDrawRibbonHorzSeparator(canvas.DC(), nullptr, 5, 4, 30), GD().m_clrBtnText);
    EXPECT_EQ(VM()->OnDrawRibbonElementFrame(frame.DC(), &element), GD().m_clrWindowText);
}

TEST_F(VizoVmRibbonTest, DefaultButtonImage)
{
    struct Case {
        int bits;
        BOOL disabled;
        // The first centre is a raw COLORREF, whose lowest byte is red, so 0x80D0A0 means red
        // 0xA0, green 0xD0 and blue 0x80.
        COLORREF centre;
    } cases[] = {{32, FALSE, 0x80D0A0}, {32, TRUE, GD().m_clrGrayedText}, {8, FALSE, RGB(0, 0x7F, 0)}};
    for (const Case& c : cases) {
        UseBitsPerPixel(c.bits);
        CVmCanvas canvas(20, 20, kBack);
        VM()->OnDrawRibbonDefaultButtonImage(canvas.DC(), CRect(0, 0, 20, 20), c.disabled);
        EXPECT_EQ(canvas.At(10, 10), c.centre) << c.bits << c.disabled;
        // The image sits in the middle of its rectangle and must leave the margin untouched.
        EXPECT_EQ(canvas.At(2, 2), kBack);
    }
}

// ---- the frame's ribbon ----

// Answers one ribbon for every frame.
class COneRibbonFrames : public CVizoFrameServices {
public:
    // Borrowed, not owned. The test swaps the pointer between lookups, and the window passed in
    // plays no part in the answer.
    IVizoRibbonBar* pRibbon = nullptr;
    IVizoRibbonBar* GetRibbonBar(CWnd*) override { return pRibbon; }
};

TEST_F(VizoVmRibbonTest, FrameRibbonIsTheRibbonBarItself)
{
    COneRibbonFrames frames;
    // Declared after the services it refers to, so it is destroyed before them.
    CVizoNeighbourScope<CVizoFrameServices> scope(frames);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CVizoRibbonBar bar;
    frames.pRibbon = &bar;
    EXPECT_EQ(CVizoVisualManager::GetRibbonBar(&frame), &bar);
    // Another kind of ribbon object is no ribbon bar.
    IVizoRibbonBar other;
    // The lookup must test the object's real type before handing it out as a ribbon bar. An object
    // that is only the interface gives null.
    frames.pRibbon = &other;
    EXPECT_EQ(CVizoVisualManager::GetRibbonBar(&frame), nullptr);
    frame.DestroyWindow();
}

} // namespace
