// The Office XP look for panes, captions, frames, the status bar, tab
// windows and tab controls, and the tasks pane.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoTabWnd.h"
#include "VizoCaptionBar.h"
#include "VizoSplitterWnd.h"
#include "VizoTasksPane.h"
#include "VizoDockingControlBar.h"
#include "VizoPopupMenu.h"
#include "VizoStatusBar.h"
#include "VizoTabCtrl.h"
#include "VizoVisualManagerXP.h"

namespace {

// The tests paint with the XP manager into small memory canvases and then read single pixels. The
// rectangles are often smaller than the canvas, so the margin shows whether a method stays inside
// its bounds. Most objects handed to the manager are plain C++ objects with their members set
// directly; only the tab control border test creates real windows.
class VizoVmXPPanesTest : public VizoVmTest {
protected:
    // Activates the XP class on each call and then returns the active manager, so the cast fits. A
    // test that changes the colour depth has to call this again and drop the pointer it had.
    CVizoVisualManagerXP* XP()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        return static_cast<CVizoVisualManagerXP*>(CVizoVisualManager::GetActive());
    }
    // The starting colour of a canvas made without one. A pixel that still has it was not painted.
    static constexpr COLORREF kBack = RGB(1, 2, 3);
    static constexpr COLORREF kHot = RGB(178, 216, 244);
    static constexpr COLORREF kPressed = RGB(154, 187, 212);
};

TEST_F(VizoVmXPPanesTest, CaptionButtonFillsByState)
{
    CVizoVisualManagerXP* p = XP();
    const COLORREF dk = GD().m_clrBarDkShadow;
    // Hot and dropped down give the same fill. Pushed takes the pressed fill only together with
    // hot, as when the mouse is held down over the button; pushed alone keeps the hot fill.
    // Disabled overrides both and paints nothing.
    struct Case {
        const char* name;
        BOOL pushed, hot, dropped, disabled;
        COLORREF fill, frame;
    } cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, kBack, kBack},
        {"hot", FALSE, TRUE, FALSE, FALSE, kHot, dk},
        {"dropped down", FALSE, FALSE, TRUE, FALSE, kHot, dk},
        {"pushed only: the hot fill", TRUE, FALSE, FALSE, FALSE, kHot, dk},
        {"pushed and hot", TRUE, TRUE, FALSE, FALSE, kPressed, dk},
        {"disabled", TRUE, TRUE, FALSE, TRUE, kBack, kBack},
    };
    for (const Case& c : cases) {
        CVizoCaptionButton button;
        // Leaves a margin of two pixels: (2,2) is the frame's corner, (3,3) the first pixel inside
        // it and (1,1) must stay untouched.
        button.m_rect = CRect(2, 2, 20, 18);
        button.m_bPushed = c.pushed;
        // The hot state is held in m_bFocused.
        button.m_bFocused = c.hot;
        button.m_bDroppedDown = c.dropped;
        CVmCanvas canvas(22, 20);
        p->OnDrawCaptionButton(canvas.DC(), &button, FALSE, TRUE, FALSE, c.disabled, -1);
        EXPECT_EQ(canvas.At(3, 3), c.fill) << c.name;
        EXPECT_EQ(canvas.At(2, 2), c.frame) << c.name;
        EXPECT_EQ(canvas.At(1, 1), kBack) << c.name;
    }
}

// A docking caption hands its text colour to its buttons: their glyphs take
// that colour's shade, so they stay visible on the caption behind them.
TEST_F(VizoVmXPPanesTest, IdleCaptionButtonGlyphsTakeTheCaptionTextShade)
{
    CVizoVisualManagerXP* p = XP();
    // The glyph is pure black or white, not the text colour itself: (50,50,50) gives black and
    // (255,255,255) gives white.
    struct Case {
        const char* name;
        COLORREF caption, text, glyph;
    } cases[] = {
        {"dark text on a light caption", RGB(247, 247, 247), RGB(50, 50, 50), RGB(0, 0, 0)},
        {"light text on a dark caption", RGB(10, 36, 106), RGB(255, 255, 255), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        CVizoCaptionButton button;
        button.m_rect = CRect(0, 0, 20, 18);
        button.m_nHit = VIZO_HTCLOSE;
        button.m_clrForeground = c.text;
        // The canvas starts in the caption's colour. An idle button has no fill of its own, so
        // this is what the glyph has to stand out from.
        CVmCanvas canvas(20, 18, c.caption);
        p->OnDrawCaptionButton(canvas.DC(), &button, FALSE, TRUE, FALSE, FALSE, -1);
        // A lower bound and not an exact count, so the test doesn't depend on the glyph's shape.
        EXPECT_GT(canvas.Count(c.glyph), 4) << c.name;
    }
}

TEST_F(VizoVmXPPanesTest, StatusBarPaneBorders)
{
    CVizoVisualManagerXP* p = XP();
    // Style 0 gives the grey frame and the no-borders style leaves the pane alone. Neither of them
    // touches the inside.
    struct Case {
        UINT style;
        COLORREF frame, inside;
    } cases[] = {
        {0, RGB(160, 160, 160), kBack},
        {SBPS_VIZO_NOBORDERS, kBack, kBack},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(40, 20);
        p->OnDrawStatusBarPaneBorder(canvas.DC(), nullptr, CRect(0, 0, 40, 20), 1, c.style);
        EXPECT_EQ(canvas.At(0, 10), c.frame) << c.style;
        EXPECT_EQ(canvas.At(39, 19), c.frame) << c.style;
        EXPECT_EQ(canvas.At(20, 10), c.inside) << c.style;
    }
    // Pop-out panes are brightened inside the frame.
    CVmCanvas canvas(40, 20, RGB(100, 100, 100));
    p->OnDrawStatusBarPaneBorder(canvas.DC(), nullptr, CRect(0, 0, 40, 20), 1, SBPS_VIZO_POPOUT);
    EXPECT_EQ(canvas.At(0, 10), RGB(160, 160, 160));
    EXPECT_GT(GetRValue(canvas.At(20, 10)), 100);
}

TEST_F(VizoVmXPPanesTest, DockingCaptionAndItsText)
{
    CVizoVisualManagerXP* p = XP();
    CVizoDockingControlBar bar;
    CVmCanvas active(60, 20), inactive(60, 20);
    // The return value is the colour for the caption's text; the fill is checked separately on the
    // canvas.
    EXPECT_EQ(p->OnFillDockingBarCaption(active.DC(), &bar, TRUE, CRect(2, 2, 58, 18)), GD().m_clrCaptionText);
    EXPECT_EQ(p->OnFillDockingBarCaption(inactive.DC(), &bar, FALSE, CRect(2, 2, 58, 18)), GD().m_clrBarText);
    EXPECT_EQ(active.At(30, 10), GD().m_clrActiveCaption);
    EXPECT_EQ(active.At(1, 10), GD().m_clrBarLight) << "an active caption grows by a pixel";
    EXPECT_EQ(inactive.At(30, 10), GD().m_clrBarFace);
    // The inactive caption does not grow: its shadow edge lies on column 2, the rectangle's own
    // left side, where the active one reaches column 1.
    EXPECT_EQ(inactive.At(2, 10), GD().m_clrBarShadow);
}

TEST_F(VizoVmXPPanesTest, FloatingToolbarFrameLeavesInnerCorners)
{
    CVizoVisualManagerXP* p = XP();
    CVizoToolBar bar;
    CVmCanvas canvas(40, 30);
    // The frame's thickness comes from the system, so the first column inside it is computed. With
    // a frame of three pixels, columns 0 to 2 are painted and column 3 is the first one left
    // alone.
    const int b = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    p->OnDrawFloatingToolbarBorder(canvas.DC(), &bar, CRect(0, 0, 40, 30));
    EXPECT_EQ(canvas.At(0, 0), RGB(136, 136, 136));
    EXPECT_EQ(canvas.At(39, 29), RGB(136, 136, 136));
    EXPECT_EQ(canvas.At(2, 10), GD().m_clrBarFace) << "the inner ring";
    EXPECT_EQ(canvas.At(2, 2), RGB(136, 136, 136)) << "its corner stays";
    EXPECT_EQ(canvas.At(b, 10), kBack) << "inside the frame";
}

TEST_F(VizoVmXPPanesTest, CaptionBarAndOutlookButtons)
{
    CVizoVisualManagerXP* p = XP();
    CVizoCaptionBar bar;
    bar.m_bIsMessageBarMode = TRUE;
    // Placed to the right of the 30-pixel button used in the other calls, so that those fills
    // can't reach it.
    bar.m_rectClose = CRect(40, 0, 50, 10);
    CVmCanvas canvas(60, 20);
    // The disabled call comes first, while the canvas is still untouched; a later fill would hide
    // whether it painted anything. The -1 it returns tells the caller that no text colour was
    // chosen.
    EXPECT_EQ(p->OnFillCaptionBarButton(canvas.DC(), &bar, CRect(0, 0, 30, 20), FALSE, FALSE, TRUE),
              static_cast<COLORREF>(-1)) << "disabled";
    EXPECT_EQ(canvas.At(10, 10), kBack);
    EXPECT_EQ(p->OnFillCaptionBarButton(canvas.DC(), &bar, CRect(0, 0, 30, 20), FALSE, FALSE, FALSE), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(10, 10), RGB(252, 252, 252));
    EXPECT_EQ(canvas.At(0, 10), RGB(0, 120, 215));
    // The same state that filled the other button leaves this one bare, because its rectangle is
    // the bar's m_rectClose.
    p->OnFillCaptionBarButton(canvas.DC(), &bar, bar.m_rectClose, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.At(45, 5), kBack) << "the close button is not filled";
    EXPECT_EQ(p->OnFillCaptionBarButton(canvas.DC(), &bar, CRect(0, 0, 30, 20), FALSE, TRUE, FALSE), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(10, 10), kHot);

    CVmCanvas page(30, 20);
    // An idle button paints nothing and returns 0. The second call, with both flags set, fills the
    // button and returns the bar text colour.
    EXPECT_EQ(p->OnDrawOutlookPageButton(page.DC(), CRect(0, 0, 30, 20), FALSE, FALSE), 0u);
    EXPECT_EQ(page.At(10, 10), kBack);
    EXPECT_EQ(p->OnDrawOutlookPageButton(page.DC(), CRect(0, 0, 30, 20), TRUE, TRUE), GD().m_clrBarText);
    EXPECT_EQ(page.At(10, 10), kPressed);
}

TEST_F(VizoVmXPPanesTest, ColoursAnswered)
{
    CVizoVisualManagerXP* p = XP();
    COLORREF base = 0, border = 0;
    // Both colours come back through reference parameters.
    p->GetSmartDockingColors(base, border);
    EXPECT_EQ(base, RGB(242, 242, 242));
    EXPECT_EQ(border, RGB(132, 132, 132));
    EXPECT_EQ(p->GetAutoHideButtonTextColor(nullptr), GD().m_clrBtnDkShadow);
}

TEST_F(VizoVmXPPanesTest, TabAndTasksPaneButtons)
{
    CVizoVisualManagerXP* p = XP();
    // An idle button leaves fill and frame untouched. Both active states share the blue frame, so
    // only the fill tells hot from pushed.
    struct Case {
        BOOL hot, pushed;
        COLORREF fill, frame;
    } cases[] = {
        {FALSE, FALSE, kBack, kBack},
        {TRUE, FALSE, kHot, RGB(0, 120, 215)},
        {TRUE, TRUE, kPressed, RGB(0, 120, 215)},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(20, 20);
        p->OnDrawTabButton(canvas.DC(), CRect(0, 0, 20, 20), nullptr, 5, c.hot, c.pushed, FALSE);
        EXPECT_EQ(canvas.At(1, 1), c.fill) << c.hot << c.pushed;
        EXPECT_EQ(canvas.At(0, 0), c.frame) << c.hot << c.pushed;
    }
    // The tasks pane's scroll button fills the gap above it with the window colour.
    CVmCanvas scroll(20, 30);
    // The button's top is at 10 and the gap is 4, so the window colour begins at row 10 - 4 = 6.
    // Row 7 lies in the gap and row 5 just above it.
    p->OnDrawTasksPaneScrollButton(scroll.DC(), CRect(0, 10, 20, 30), 4, 0, FALSE);
    EXPECT_EQ(scroll.At(1, 7), GD().m_clrWindow);
    EXPECT_EQ(scroll.At(1, 5), kBack);
    // Drawn over the same canvas, now hot: the frame is on the button's own edge at row 10 and the
    // fill starts one pixel further in.
    p->OnDrawTasksPaneScrollButton(scroll.DC(), CRect(0, 10, 20, 30), 4, 0, TRUE);
    EXPECT_EQ(scroll.At(1, 11), kHot);
    EXPECT_EQ(scroll.At(0, 10), RGB(0, 120, 215));
}

TEST_F(VizoVmXPPanesTest, ApplicationBarFrameFollowsTheDarkQuery)
{
    CVizoVisualManagerXP* p = XP();
    CVmCanvas canvas(40, 30);
    // The last rectangle gives the border's width on each side. With 4 on the left, column 4 is
    // the first one inside and must stay unpainted.
    p->OnDrawAppBarBorder(canvas.DC(), nullptr, CRect(0, 0, 40, 30), CRect(4, 4, 4, 4));
    EXPECT_EQ(canvas.At(0, 0), RGB(136, 136, 136));
    LOGBRUSH lb = {};
    // The colour is read back from the brush, so the check follows whatever light brush the global
    // data holds.
    GD().m_brLight.GetLogBrush(&lb);
    EXPECT_EQ(canvas.At(2, 10), lb.lbColor) << "the light brush: the look is not dark";
    EXPECT_EQ(canvas.At(4, 10), kBack);
}

// ---- tab windows ----

TEST_F(VizoVmXPPanesTest, PlainTabsSeparateAllButTheOneBeforeTheActive)
{
    CVizoVisualManagerXP* p = XP();
    const COLORREF kDark = GD().m_clrBarShadow; // the frame colours' dark one
    struct Case {
        int active;
        // The entry for the active tab itself is not compared. With tab 1 active, tab 0 has no
        // separator and tab 2 has one; with tab 2 active, tab 0 has one and tab 1, just before the
        // active tab, has none.
        bool separator[3]; // at the right edge of tabs 0, 1, 2 (the active tab's own edge aside)
    } cases[] = {
        {1, {false, false, true}}, // none before the active tab; the last one too
        {2, {true, false, false}},
    };
    for (const Case& c : cases) {
        CVizoTabWnd tabs(0);
        // The tab records are made directly, without a window or real panes; the drawing needs
        // only their number and the active index.
        tabs.m_tabs.resize(3);
        tabs.m_iActiveTab = c.active;
        CVmCanvas canvas(150, 24);
        for (int i = 0; i < 3; i++)
            p->OnDrawTab(canvas.DC(), CRect(i * 50, 2, i * 50 + 50, 22), i, i == c.active, &tabs);
        // Checked after all three tabs are drawn, since a neighbour painted later could cover an
        // edge. Tab i spans 50 pixels, so the right edge of tab 2 is at 2 * 50 + 49 = 149.
        for (int i = 0; i < 3; i++)
            if (i != c.active) {
                // Comparing two truth values lets one line check both that a separator is there
                // and that it is missing.
                EXPECT_EQ(canvas.At(i * 50 + 49, 12) == kDark, c.separator[i]) << c.active << " " << i;
            }
        EXPECT_EQ(canvas.At(c.active * 50 + 25, 12), GD().m_clrBarFace) << "the active tab's face";
        EXPECT_EQ(canvas.At(c.active * 50 + 49, 12), RGB(0, 0, 0)) << "its dark right edge";
    }
}

TEST_F(VizoVmXPPanesTest, TabsAreaByStyle)
{
    CVizoVisualManagerXP* p = XP();
    // The area's colour depends on the window's style: style 0 gets its own lighter grey and style
    // 8 the ordinary bar face.
    struct Case {
        int style;
        COLORREF expect;
    } cases[] = {
        {0, RGB(247, 247, 247)}, // plain: the lightened tab area
        {8, GD().m_clrBarFace},
    };
    for (const Case& c : cases) {
        CVizoTabWnd tabs(c.style);
        CVmCanvas canvas(20, 20);
        p->OnEraseTabsArea(canvas.DC(), CRect(0, 0, 20, 20), &tabs);
        EXPECT_EQ(canvas.At(10, 10), c.expect) << c.style;
    }
}

// ---- splitters and the tasks pane ----

TEST_F(VizoVmXPPanesTest, SplitterBorderByWidth)
{
    CVizoVisualManagerXP* p = XP();
    // The width decides how many rings are drawn: two give shadow outside and face inside, one
    // gives the shadow alone, and zero draws nothing.
    struct Case {
        int width;
        COLORREF outer, inner;
    } cases[] = {
        {2, GD().m_clrBarShadow, GD().m_clrBarFace},
        {1, GD().m_clrBarShadow, kBack},
        {0, kBack, kBack},
    };
    for (const Case& c : cases) {
        CVizoSplitterWnd splitter;
        splitter.m_cxBorder = c.width;
        CVmCanvas canvas(20, 20);
        p->OnDrawSplitterBorder(canvas.DC(), &splitter, CRect(0, 0, 20, 20));
        EXPECT_EQ(canvas.At(0, 10), c.outer) << c.width;
        EXPECT_EQ(canvas.At(1, 10), c.inner) << c.width;
    }
}

TEST_F(VizoVmXPPanesTest, ToolBoxGroupWithoutFocusIsABarShadowBand)
{
    CVizoVisualManagerXP* p = XP();
    CVizoToolBoxEx toolBox;
    CVizoTasksPaneGroup group;
    // The group reaches its tool box through this pointer. Both the special band and the focus
    // state checked below depend on it.
    group.m_pPane = &toolBox;
    group.m_rect = CRect(0, 0, 100, 20);
    group.m_strName = L"Group";
    CVmCanvas canvas(100, 20);
    p->OnDrawTasksGroupCaption(canvas.DC(), &group, FALSE, TRUE, FALSE);
    // The band is one pixel in from the left, so column 1 is painted and column 0 is not.
    EXPECT_EQ(canvas.At(1, 1), GD().m_clrBarShadow);
    EXPECT_EQ(canvas.At(0, 1), kBack);
    EXPECT_EQ(canvas.At(1, 19), kBack) << "one pixel short at the bottom";
    // Focus is a property of the tool box, not of the group. The second call has the same
    // arguments as the first, so this flag alone turns the band into a framed, checked-colour
    // caption.
    toolBox.m_bFocused = TRUE;
    p->OnDrawTasksGroupCaption(canvas.DC(), &group, FALSE, TRUE, FALSE);
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 120, 215)) << "focused and selected: framed";
    EXPECT_EQ(canvas.At(3, 3), RGB(210, 230, 245));
}

TEST_F(VizoVmXPPanesTest, DockingBarScrollButtonsAndTabControlTabsByState)
{
    CVizoVisualManagerXP* p = XP();
    const COLORREF blue = RGB(0, 120, 215), face = RGB(218, 218, 218), border = RGB(160, 160, 160);
    // The states combine as for caption buttons, with pushed alone giving the hot fill. But an
    // idle scroll button is painted, with its own face and grey border.
    struct Scroll {
        const char* name;
        BOOL pushed, hot;
        COLORREF fill, frame;
    } scrolls[] = {
        {"idle", FALSE, FALSE, face, border},
        {"hot", FALSE, TRUE, kHot, blue},
        {"pushed", TRUE, FALSE, kHot, blue},
        {"pushed and hot", TRUE, TRUE, kPressed, blue},
    };
    for (const Scroll& c : scrolls) {
        CVizoDockingBarScrollButton button;
        button.m_rect = CRect(2, 2, 20, 18);
        button.m_bPushed = c.pushed;
        button.m_bFocused = c.hot;
        CVmCanvas canvas(22, 20, kBack);
        p->OnDrawDockingBarScrollButton(canvas.DC(), &button);
        EXPECT_EQ(canvas.At(3, 3), c.fill) << c.name;
        EXPECT_EQ(canvas.At(2, 2), c.frame) << c.name;
        EXPECT_EQ(canvas.At(1, 1), kBack) << c.name;
    }
    const COLORREF dk = GD().m_clrBarDkShadow, bar = GD().m_clrBarFace;
    // A selected tab looks the same as a hot one, and pressed is stronger than hot. Flat matters
    // in the idle row only: the fill and the rest of the frame go, and the line at the right edge
    // stays.
    struct Tab {
        const char* name;
        BOOL selected, hot, pressed, flat;
        COLORREF inside, corner, rightEdge;
    } tabs[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, bar, dk, dk},
        {"idle flat: only the right line", FALSE, FALSE, FALSE, TRUE, kBack, kBack, dk},
        {"hot", FALSE, TRUE, FALSE, FALSE, kHot, blue, blue},
        {"selected", TRUE, FALSE, FALSE, FALSE, kHot, blue, blue},
        {"pressed", FALSE, TRUE, TRUE, FALSE, kPressed, blue, blue},
    };
    for (const Tab& c : tabs) {
        CVmCanvas canvas(40, 20, kBack);
        p->OnDrawTabCtrlTab(canvas.DC(), nullptr, CRect(0, 0, 40, 20), 0, c.selected, c.hot, c.pressed, c.flat);
        EXPECT_EQ(canvas.At(20, 10), c.inside) << c.name;
        EXPECT_EQ(canvas.At(0, 0), c.corner) << c.name;
        EXPECT_EQ(canvas.At(39, 10), c.rightEdge) << c.name;
    }
    // The active tab is filled only when asked, one pixel in from its sides.
    CVmCanvas canvas(40, 20, kBack);
    p->OnFillTabCtrlActiveTab(canvas.DC(), nullptr, CRect(0, 0, 40, 20), 0, FALSE);
    EXPECT_EQ(canvas.At(20, 10), kBack);
    // The inset applies to the sides and not to the top: (0,10) stays untouched while (20,0) is
    // filled.
    p->OnFillTabCtrlActiveTab(canvas.DC(), nullptr, CRect(0, 0, 40, 20), 0, TRUE);
    EXPECT_EQ(canvas.At(20, 10), kHot);
    EXPECT_EQ(canvas.At(0, 10), kBack);
    EXPECT_EQ(canvas.At(20, 0), kHot);
}

// A tab control's tabs: only standing-out tabs, tabs the control borders
// itself and stacked rows keep the three-sided border; the rest are divided by
// one separator each, on the side of the next tab, in the DC's pen.
TEST_F(VizoVmXPPanesTest, TabControlTabBorders)
{
    CVizoVisualManagerXP* p = XP();
    EXPECT_EQ(p->GetTabCtrlActiveTabColor(nullptr), GD().m_clrBarHilite);

    // Answers TRUE to the query by which the manager learns that a control draws its tab borders
    // itself. Nothing else differs from the plain control.
    struct CBorderedTabCtrl : CVizoTabCtrl {
        BOOL DefaultFalseQuery() override { return TRUE; }
    };
    // The tab controls are child windows and need a parent; this one outlives them all and is
    // destroyed last.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    // A colour used for nothing else here, so counting it gives exactly the pixels drawn with the
    // pen selected into the DC.
    constexpr COLORREF kPen = RGB(200, 0, 0);
    enum Shape { kThreeSides, kNothing, kRight, kRightUp, kBottom, kBottomLeftward };
    // The first six rows are idle tabs, where the control's side and the tab's position choose the
    // separator. The other five each add one reason for the full border. The hot case uses the
    // last tab, which would otherwise draw nothing, so the state clearly wins over the position.
    struct Case {
        const char* name;
        DWORD style;
        int tab;
        BOOL selected, hot, pressed, multiLine, bordered, lowColour;
        Shape shape;
    } cases[] = {
        {"top", 0, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kRight},
        {"last tab", 0, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kNothing},
        {"bottom", TCS_BOTTOM, 1, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kRightUp},
        {"left", TCS_VERTICAL, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kBottom},
        {"right", TCS_VERTICAL | TCS_RIGHT, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, kBottomLeftward},
        {"one row of a multi-line control", TCS_MULTILINE, 0, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, kRight},
        {"selected", 0, 0, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, kThreeSides},
        {"hot", 0, 2, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, kThreeSides},
        {"pressed", 0, 0, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, kThreeSides},
        {"bordered by the control", 0, 0, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, kThreeSides},
        {"low colour", 0, 0, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, kThreeSides},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The depth is switched before the control is created and before the manager is fetched
        // for this case.
        if (c.lowColour)
            UseBitsPerPixel(8);
        CBorderedTabCtrl bordered;
        CVizoTabCtrl plain;
        // Binds to the chosen object without copying it, so the override in the derived class
        // still takes effect. Only the chosen control gets a window.
        CVizoTabCtrl& tab = c.bordered ? bordered : plain;
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, 180, 60), &parent, 1));
        // Three tabs make index 2 the last one, which has no next tab to be divided from.
        for (int i = 0; i < 3; i++)
            tab.InsertItem(i, L"Tab");
        // Leaves ten pixels around the tab, because lines may lie on the right and bottom
        // coordinates, x = 30 and y = 30, outside the filled area of the rectangle.
        CVmCanvas canvas(40, 40, kBack);
        CPen pen(PS_SOLID, 1, kPen);
        CPen* pOld = canvas.DC()->SelectObject(&pen);
        // Fetched again for each case, since the colour depth may just have changed.
        p = XP();
        p->OnDrawTabCtrlTabBorder(canvas.DC(), &tab, CRect(10, 10, 30, 30), c.tab, c.selected, c.hot, c.pressed, c.multiLine);
        // The pen must be out of the DC before its destructor deletes it at the end of the case.
        canvas.DC()->SelectObject(pOld);
        const int inked = canvas.Count(kPen);
        switch (c.shape) {
        case kNothing:
            EXPECT_EQ(inked, 0);
            break;
        case kThreeSides:
            // One point in the middle of each side is enough; the bottom is not checked.
            EXPECT_EQ(canvas.At(10, 20), kPen);
            EXPECT_EQ(canvas.At(20, 10), kPen);
            EXPECT_EQ(canvas.At(30, 20), kPen);
            break;
        case kRight: // (right, top) down to bottom - 1
            // A GDI line leaves out its end point. From y = 10 to the end at 29 that makes 19
            // pixels, the last at 28.
            EXPECT_EQ(inked, 19);
            EXPECT_EQ(canvas.At(30, 10), kPen);
            EXPECT_EQ(canvas.At(30, 28), kPen);
            break;
        case kRightUp: // (right, bottom) up to top
            // Drawn the other way, from y = 30 to the end at 10, the line has 20 pixels: it
            // includes 30 and stops at 11.
            EXPECT_EQ(inked, 20);
            EXPECT_EQ(canvas.At(30, 30), kPen);
            EXPECT_EQ(canvas.At(30, 11), kPen);
            break;
        case kBottom: // (left, bottom) across to right - 1
            // Starts at x = 10 and ends before 29, so again 19 pixels, the last at 28.
            EXPECT_EQ(inked, 19);
            EXPECT_EQ(canvas.At(10, 30), kPen);
            EXPECT_EQ(canvas.At(28, 30), kPen);
            break;
        case kBottomLeftward: // (right, bottom) back to left
            // Starts at x = 30 and ends before 10, which gives 20 pixels with the last at 11.
            EXPECT_EQ(inked, 20);
            EXPECT_EQ(canvas.At(30, 30), kPen);
            EXPECT_EQ(canvas.At(11, 30), kPen);
            break;
        }
        // The window goes before its object leaves scope and before the next case creates a
        // control with the same ID.
        tab.DestroyWindow();
        // Puts the depth back, so that the stacked rows below are tested in full colour and their
        // border can't come from the low-colour rule.
        if (c.lowColour)
            UseBitsPerPixel(32);
    }

    // Stacked rows keep the full border.
    CVizoTabCtrl rows;
    // At 60 pixels wide the control can't hold six of these labels in one row, so it has to wrap
    // them.
    ASSERT_TRUE(rows.Create(WS_CHILD | WS_VISIBLE | TCS_MULTILINE, CRect(0, 0, 60, 80), &parent, 2));
    for (int i = 0; i < 6; i++)
        rows.InsertItem(i, L"A long tab");
    // With a single row the multi-line control would draw just a separator, as in the case above,
    // so the test stops here if the tabs did not wrap.
    ASSERT_GE(rows.GetRowCount(), 2);
    CVmCanvas canvas(40, 40, kBack);
    CPen pen(PS_SOLID, 1, kPen);
    CPen* pOld = canvas.DC()->SelectObject(&pen);
    XP()->OnDrawTabCtrlTabBorder(canvas.DC(), &rows, CRect(10, 10, 30, 30), 0, FALSE, FALSE, FALSE, TRUE);
    canvas.DC()->SelectObject(pOld);
    // The left and top sides are what tell the full border from a separator, which for this tab
    // would lie on x = 30 alone.
    EXPECT_EQ(canvas.At(10, 20), kPen);
    EXPECT_EQ(canvas.At(20, 10), kPen);
    // The child window is destroyed before its parent.
    rows.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
