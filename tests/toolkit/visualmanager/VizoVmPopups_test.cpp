// The default look's smart docking, desktop-alert, content and planner
// family: constants, the popup's caption and buttons, and the planner's
// captions, working-time background and cell colours.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoPlannerView.h"
#include "VizoPopupWindow.h"

namespace {

// Checks the default look's answers for docking markers, popup windows and planner views by
// handing the manager plain objects whose members are set directly, then comparing returned
// colours, output arguments and pixels of small canvases. The canvases mostly start in kBack, so a
// pixel still in that colour proves that the manager left it alone. Planner views are built either
// alone or on a planner control; in the second case the test changes the control and passes only
// the view, so the manager has to reach the settings through it. Expected colours are read from
// GD() when a table is built, which is why high contrast is switched on only after the table's
// loop has run.
class VizoVmPopupsTest : public VizoVmTest {
protected:
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
};

// The high byte is set, so this can't equal any colour made with RGB(). The cases use it for a
// planner without a colour of its own and for results that carry no colour.
constexpr COLORREF kClrDefault = 0xFF000000u;
// Blue is the high byte of a COLORREF, so this is RGB(255, 255, 0).
constexpr COLORREF kYellow = 0x00FFFF;

TEST_F(VizoVmPopupsTest, Answers)
{
    COLORREF base = 0, border = 0;
    VM()->GetSmartDockingColors(base, border);
    EXPECT_EQ(base, GD().m_clrBarFace);
    EXPECT_EQ(border, GD().m_clrBarShadow);
    EXPECT_EQ(VM()->GetSmartDockingHighlightColor(), GD().m_clrActiveCaption);
    EXPECT_EQ(VM()->GetSmartDockingTheme(), 1);
    EXPECT_EQ(VM()->GetPopupWindowLinkTextColor(nullptr, TRUE), GD().m_clrHotLinkVisitedText);
    EXPECT_EQ(VM()->GetPopupWindowLinkTextColor(nullptr, FALSE), GD().m_clrHotLinkNormalText);
    EXPECT_EQ(VM()->GetContentLineColor(nullptr), 0x808080u);
    EXPECT_TRUE(VM()->IsContentBorder3D(nullptr));
    EXPECT_EQ(VM()->GetContentTextColor(nullptr), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(VM()->GetPlannerDefaultSlotColor(), kYellow);
    EXPECT_EQ(VM()->GetPlannerHourLineColor(nullptr, TRUE, TRUE), 0x808080u);
    EXPECT_EQ(VM()->GetPlannerSeparatorColor(nullptr, TRUE, TRUE, TRUE), kClrDefault);
    EXPECT_EQ(VM()->GetPlannerMonthCaptionStyle(), 1);
    CVizoPlannerViewWeek view; // a kind the look does not single out
    EXPECT_EQ(VM()->GetPlannerViewBackgroundColor(&view), GD().m_clrBarWindow);
    // A background set on the view itself wins over the bar window colour that the same view got
    // just before.
    view.m_clrBackground = RGB(5, 6, 7);
    EXPECT_EQ(VM()->GetPlannerViewBackgroundColor(&view), RGB(5, 6, 7));
}

TEST_F(VizoVmPopupsTest, PopupCaptionFollowsItsOptionsAndSlide)
{
    // The bar colours need option1 set and option2 clear; the other combinations here give the
    // active caption colours. The offset widens the fill on the side chosen by type: with type 1
    // and offset 6 the left edge moves from 10 to 10 - 6 = 4.
    struct Case {
        BOOL option1, option2;
        int type, offset;
        COLORREF fill, text;
        int left; // the fill's left edge
    } cases[] = {
        {TRUE, FALSE, 0, 0, GD().m_clrBarFace, GD().m_clrBarText, 10},
        {FALSE, FALSE, 0, 0, GD().m_clrActiveCaption, GD().m_clrCaptionText, 10},
        {TRUE, TRUE, 0, 0, GD().m_clrActiveCaption, GD().m_clrCaptionText, 10},
        {TRUE, FALSE, 1, 6, GD().m_clrBarFace, GD().m_clrBarText, 4}, // sliding in from the side
        {TRUE, FALSE, 3, 6, GD().m_clrBarFace, GD().m_clrBarText, 10},
    };
    for (const Case& c : cases) {
        // A new popup for each case, so no option carries over from the one before.
        CVizoPopupWindow popup;
        popup.m_bSmallCaption = c.option1;
        popup.m_bCaptionOption2 = c.option2;
        popup.m_nCalloutAnchor = c.type;
        popup.m_nArrowSize = c.offset;
        CVmCanvas canvas(40, 30, kBack);
        EXPECT_EQ(VM()->OnFillPopupWindowCaption(canvas.DC(), CRect(10, 10, 30, 20), &popup), c.text);
        EXPECT_EQ(canvas.At(c.left, 15), c.fill);
        // One pixel further left must be untouched, which pins the edge exactly.
        EXPECT_EQ(canvas.At(c.left - 1, 15), kBack);
        // Type 3 extends the fill upwards instead, from y = 10 to 10 - 6 = 4. For the other types
        // the row just above the caption, y = 9, stays background.
        EXPECT_EQ(canvas.At(20, c.type == 3 ? 4 : 9), c.type == 3 ? c.fill : kBack);
    }
}

TEST_F(VizoVmPopupsTest, PopupButtonBorder)
{
    // The sunken look needs both flags, pushed and highlighted; with only one of them the border
    // stays raised.
    struct Case {
        BOOL pushed, highlighted, highContrast;
        COLORREF outerTopLeft, innerTopLeft;
    } cases[] = {
        {FALSE, TRUE, FALSE, GD().m_clrBarLight, GD().m_clrBarHilite},
        {TRUE, FALSE, FALSE, GD().m_clrBarLight, GD().m_clrBarHilite}, // pushed but not under the mouse
        {TRUE, TRUE, FALSE, GD().m_clrBarDkShadow, GD().m_clrBarShadow},
    };
    for (const Case& c : cases) {
        CVizoPopupWndButton button;
        button.m_bPushed = c.pushed;
        button.m_bHighlighted = c.highlighted;
        CVmCanvas canvas(20, 20, kBack);
        EXPECT_TRUE(VM()->OnDrawPopupWindowButtonBorder(canvas.DC(), CRect(0, 0, 20, 20), &button));
        // The border is two nested one-pixel frames: x = 0 samples the outer one and x = 1 the
        // inner one.
        EXPECT_EQ(canvas.At(0, 5), c.outerTopLeft);
        EXPECT_EQ(canvas.At(1, 5), c.innerTopLeft);
    }
    UseBlackHighContrast();
    CVizoPopupWndButton pressed;
    pressed.m_bPushed = pressed.m_bHighlighted = TRUE;
    CVmCanvas canvas(20, 20, kBack);
    VM()->OnDrawPopupWindowButtonBorder(canvas.DC(), CRect(0, 0, 20, 20), &pressed);
    EXPECT_EQ(canvas.At(0, 5), GD().m_clrHilite);
    EXPECT_EQ(canvas.At(19, 5), GD().m_clrHilite);
    // In high contrast the border is a single one-pixel frame, so the second pixel keeps the
    // background.
    EXPECT_EQ(canvas.At(1, 5), kBack);
}

TEST_F(VizoVmPopupsTest, PlannerCaptions)
{
    CVizoPlannerViewMonth month;
    CVizoPlannerViewDay day;
    // The light colour is taken from a brush, so it is painted onto one pixel and read back to get
    // a value to compare with.
    CVmCanvas light(1, 1);
    light.DC()->FillRect(CRect(0, 0, 1, 1), &GD().m_brLight);
    const COLORREF kLight = light.At(0, 0);
    // For a month day that isn't today nothing is painted, yet a text colour is still returned.
    // For the day view noLine lets the fill run through the line's place, but today's cell in the
    // month view keeps its shadow line even with noLine set.
    struct Case {
        CVizoPlannerView* view;
        BOOL today, selected, noLine;
        COLORREF fill, line, text;
    } cases[] = {
        {&month, FALSE, FALSE, FALSE, kBack, kBack, GD().m_clrBtnText}, // left to the view
        {&day, FALSE, FALSE, FALSE, GD().m_clrBtnFace, GD().m_clrBtnShadow, GD().m_clrBtnText},
        {&day, FALSE, TRUE, FALSE, GD().m_clrHilite, GD().m_clrBtnShadow, GD().m_clrTextHilite},
        {&day, FALSE, TRUE, TRUE, GD().m_clrHilite, GD().m_clrHilite, GD().m_clrTextHilite},
        {&month, TRUE, FALSE, TRUE, kLight, GD().m_clrBarShadow, GD().m_clrBtnText},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 12, kBack);
        EXPECT_EQ(VM()->OnDrawPlannerCaption(canvas.DC(), c.view, CRect(0, 0, 30, 12), c.today, c.selected, c.noLine),
                  c.text);
        EXPECT_EQ(canvas.At(15, 5), c.fill);
        // y = 10 is the last row but one of the 12-pixel rectangle, where the separating line
        // lies.
        EXPECT_EQ(canvas.At(15, 10), c.line);
        // The corner stays background in every case, so the caption is inset from the rectangle it
        // is given.
        EXPECT_EQ(canvas.At(0, 0), kBack);
    }
}

TEST_F(VizoVmPopupsTest, WorkingTimeBackground)
{
    CVizoPlannerManagerCtrl planner;
    // The view holds on to the planner given here; declaring the planner first makes it outlive
    // the view.
    CVizoPlannerViewDay view(&planner);
    // Styles 0 and 1 mix the colour with a second one, white in the first case and grey in the
    // other, while 2 and 3 are solid. Without an own colour, style 3 paints working time yellow
    // and the rest in button face.
    struct Case {
        int style;
        COLORREF own;
        BOOL work;
        COLORREF a, b; // two neighbouring pixels of the checker, or one solid colour twice
    } cases[] = {
        {0, kClrDefault, TRUE, kYellow, RGB(255, 255, 255)},
        {1, RGB(0, 0, 200), FALSE, RGB(0, 0, 200), RGB(128, 128, 128)},
        {2, RGB(0, 0, 200), TRUE, RGB(0, 0, 200), RGB(0, 0, 200)},
        {3, kClrDefault, TRUE, kYellow, kYellow},
        {3, kClrDefault, FALSE, GD().m_clrBtnFace, GD().m_clrBtnFace},
    };
    for (const Case& c : cases) {
        planner.m_nDrawingStyle = c.style;
        planner.m_clrBackground = c.own;
        CVmCanvas canvas(8, 8, kBack);
        VM()->OnDrawPlannerAppointment(canvas.DC(), &view, CRect(0, 0, 8, 8), c.work);
        const COLORREF p0 = canvas.At(2, 2), p1 = canvas.At(3, 2);
        // Which colour the checker starts with is not fixed, so both orders pass. For a solid fill
        // a and b are equal and both pixels must match.
        EXPECT_TRUE((p0 == c.a && p1 == c.b) || (p0 == c.b && p1 == c.a))
            << c.style << ": " << std::hex << p0 << " " << p1;
    }
    // In high contrast the planner's colour never shows.
    UseBlackHighContrast();
    planner.m_nDrawingStyle = 3;
    planner.m_clrBackground = RGB(0, 0, 200);
    CVmCanvas canvas(8, 8, kBack);
    VM()->OnDrawPlannerAppointment(canvas.DC(), &view, CRect(0, 0, 8, 8), TRUE);
    // The same style and colour outside high contrast would be a case for the planner's blue; here
    // the plain window colour has to win.
    EXPECT_EQ(canvas.At(3, 3), GD().m_clrWindow);
}

TEST_F(VizoVmPopupsTest, PlannerViewColors)
{
    CVizoPlannerManagerCtrl planner;
    CVizoPlannerViewWeek week(&planner);
    CVizoPlannerViewDay day(&planner);
    // In every case the returned colour equals c2. Being selected changes the background, c1 and
    // the text, but c2 stays the window frame colour as in the other plain cases.
    struct Case {
        CVizoPlannerView* view;
        BOOL selected, second;
        DWORD flags;
        COLORREF own;
        COLORREF back, c1, c2, text, result;
    } cases[] = {
        // Styled, no colour of its own: the yellow default slot, a white cell.
        {&week, FALSE, TRUE, 0x1, kClrDefault, kYellow, RGB(255, 255, 255), CVizoDrawManager::BlendColors(kYellow, 0, 75),
         GD().m_clrWindowText, CVizoDrawManager::BlendColors(kYellow, 0, 75)},
        // Styled with its own colour: a light tint.
        {&week, FALSE, TRUE, 0x1, RGB(0, 0, 200), RGB(0, 0, 200),
         CVizoDrawManager::BlendColors(RGB(0, 0, 200), RGB(255, 255, 255), 25),
         CVizoDrawManager::BlendColors(RGB(0, 0, 200), 0, 75), GD().m_clrWindowText,
         CVizoDrawManager::BlendColors(RGB(0, 0, 200), 0, 75)},
        // Plain drawing, day view: the bar window and frame colours.
        {&day, FALSE, TRUE, 0, kClrDefault, GD().m_clrBarWindow, GD().m_clrBarWindow, GD().m_clrWindowFrame,
         GD().m_clrWindowText, GD().m_clrWindowFrame},
        // Selected outside the day view: the highlight.
        {&week, TRUE, TRUE, 0, kClrDefault, GD().m_clrHilite, GD().m_clrHilite, GD().m_clrWindowFrame, GD().m_clrTextHilite,
         GD().m_clrWindowFrame},
        // Plain drawing, week view, second flag: no background at all.
        {&week, FALSE, TRUE, 0, kClrDefault, kClrDefault, kClrDefault, GD().m_clrWindowFrame, GD().m_clrWindowText,
         GD().m_clrWindowFrame},
    };
    for (const Case& c : cases) {
        planner.m_clrBackground = c.own;
        // back and text start as kClrDefault but c1 starts as 0, so the last case, which expects
        // kClrDefault in both back and c1, passes only if the manager really writes c1.
        COLORREF back = kClrDefault, text = kClrDefault, c1 = 0, c2 = 0, c3 = 0;
        const COLORREF result = VM()->GetPlannerViewColors(c.view, c.selected, c.second, c.flags, back, c1, c2, c3, text);
        SCOPED_TRACE(testing::Message() << std::hex << c.back);
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(c1, c.c1);
        EXPECT_EQ(c2, c.c2);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(VizoVmPopupsTest, TimeBarLineSide)
{
    CVizoPlannerViewSchedule schedule;
    CVizoPlannerViewDay day;
    CVmCanvas a(20, 20), b(20, 20);
    VM()->OnDrawPlannerTimeBarLine(a.DC(), &schedule, CRect(0, 0, 20, 20));
    VM()->OnDrawPlannerTimeBarLine(b.DC(), &day, CRect(0, 0, 20, 20));
    // The schedule view has its shadow line on the right edge and the day view on the bottom edge.
    // In each canvas the other edge must show the active caption colour, so the line is drawn on
    // one of these two sides only.
    EXPECT_EQ(a.At(19, 5), GD().m_clrBarShadow);
    EXPECT_EQ(a.At(5, 19), GD().m_clrActiveCaption);
    EXPECT_EQ(b.At(5, 19), GD().m_clrBarShadow);
    EXPECT_EQ(b.At(19, 5), GD().m_clrActiveCaption);
}

} // namespace
