// The frame, its caption band and buttons, dialogs drawn by the theme, pane
// and mini-frame captions, status panes, popup buttons, tooltips, the tool
// box and auto-hide strips in the Office 2013 and 2016 looks.
#include "Office2013Fixture.h"
#include "../controls/DialogTemplate.h"

#include "VizoAutoHideButton.h"
#include "VizoDialog.h"
#include "VizoFrameCaptionServices.h"
#include "VizoMenuImages.h"
#include "VizoPopupWindow.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoStatusBar.h"
#include "VizoToolBoxButton.h"
#include "VizoToolTipParams.h"

#include "FrameWnd.h"

#include <functional>
#include <utility>

namespace office2013frame_test {

// The body is empty, so these tests run with the setup of OfficeThemeTest unchanged and gain only
// a suite name of their own. GoogleTest builds a fresh fixture object for each test, so nothing
// kept in the fixture carries over from one to the next.
class Office2013FrameTest : public OfficeThemeTest {};

TEST_F(Office2013FrameTest, PaneCaptionsOnTheBarFace)
{
    // The expected caption text per style and active state. The accent text cannot be a constant
    // here because it belongs to the manager, which is only created inside the loop.
    struct Row {
        int nStyle;
        BOOL bActive;
        COLORREF text; // -1: the accent text
    };
    // RGB() leaves the high byte zero, so a value with all bits set cannot collide with a real
    // expected colour.
    constexpr COLORREF kAccentText = static_cast<COLORREF>(-1);
    const Row rows[] = {{0, TRUE, kAccentText},
                        {0, FALSE, RGB(70, 70, 70)},
                        // Gray: a deep shade of its dark accent, and the bar
                        // text, which read on its mid-grey face.
                        {1, TRUE, RGB(27, 56, 100)},
                        {1, FALSE, RGB(38, 38, 38)},
                        {3, FALSE, RGB(233, 233, 233)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nStyle << " active " << row.bActive);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CVmCanvas canvas(40, 30);
        // The rectangle ends at y = 20, which GDI treats as exclusive, so a plain fill would stop
        // at row 19. The fill is expected to reach row 20 and leave row 21 in the canvas
        // background. The returned colour is the one the caption text is to be drawn in.
        const COLORREF clr = vm.OnFillDockingBarCaption(canvas.DC(), nullptr, row.bActive, CRect(0, 0, 40, 20));
        EXPECT_EQ(clr, row.text == kAccentText ? vm.m_clrAccentText : row.text);
        EXPECT_EQ(canvas.At(10, 20), GD().m_clrBarFace); // one pixel taller
        EXPECT_EQ(canvas.At(10, 21), kBack);
    }
}

TEST_F(Office2013FrameTest, PopupCloseButtonIsRedOtherButtonsHighlight)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CVizoPopupWndButton close;
    // The image id is what sets the two buttons of this test apart: both are highlighted and drawn
    // into the same rectangle, yet only the one with IdClose turns red.
    close.m_nStdImageId = CVizoMenuImages::IdClose;
    close.m_bHighlighted = TRUE;
    EXPECT_TRUE(vm.IsPopupWindowButtonThemed(&close));
    CVmCanvas canvas(30, 30);
    vm.OnFillPopupWindowButton(canvas.DC(), CRect(0, 0, 20, 20), &close);
    // Pixel (1, 1) lies just inside the corner, so it shows the fill even if a border took the
    // outermost row and column.
    EXPECT_EQ(canvas.At(1, 1), RGB(232, 17, 35));
    EXPECT_EQ(vm.OnDrawPopupWindowButtonBorder(canvas.DC(), CRect(0, 0, 20, 20), &close), 1);

    CVizoPopupWndButton other;
    other.m_nStdImageId = CVizoMenuImages::IdArrowDown;
    other.m_bHighlighted = TRUE;
    CVmCanvas plain(30, 30);
    vm.OnFillPopupWindowButton(plain.DC(), CRect(0, 0, 20, 20), &other);
    EXPECT_EQ(plain.At(1, 1), COfficePeek::Highlight(vm));
}

TEST_F(Office2013FrameTest, StatusPaneTextOnTheDarkStrip)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    VIZO_STATUSPANE_INFO pane{};
    // All bits set stands for a pane without a colour of its own, which leaves the choice to the
    // look. The zero from the initialiser would be black, a real colour.
    pane.clrText = static_cast<COLORREF>(-1);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &pane), RGB(240, 240, 240));
    pane.nStyle = SBPS_VIZO_DISABLED;
    // With no colour of its own, a disabled pane takes the manager's disabled text and not the
    // light strip text expected one step earlier.
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &pane), vm.m_clrTextDisabled);
    // A pane's own colour wins.
    pane.nStyle = 0;
    pane.clrText = RGB(1, 2, 3);
    // Only the strip's default is ruled out here; the assertion does not pin which colour comes
    // back.
    EXPECT_NE(vm.GetStatusBarPaneTextColor(nullptr, &pane), RGB(240, 240, 240));
}

TEST_F(Office2013FrameTest, TooltipRecord)
{
    CVizoVisualManager2013& vm2013 = Look2013(CVizoVisualManager2013::Office2013_White);
    CVizoToolTipParams params;
    // Set to TRUE beforehand so that the FALSE expected below proves the look writes the field and
    // does not merely leave a default in place.
    params.m_bRoundedCorners = TRUE;
    EXPECT_TRUE(vm2013.GetToolTipParams(params, nullptr));
    EXPECT_FALSE(params.m_bRoundedCorners);
    EXPECT_EQ(params.m_clrFill, RGB(255, 255, 255));
    // All bits set means no second gradient colour, so the tooltip is filled flat with m_clrFill.
    EXPECT_EQ(params.m_clrFillGradient, static_cast<COLORREF>(-1));
    EXPECT_EQ(params.m_clrText, RGB(59, 59, 59));
    EXPECT_EQ(params.m_clrBorder, RGB(162, 162, 162));
    EXPECT_EQ(params.m_nPaddingX, 4);
    EXPECT_EQ(params.m_nPaddingY, 4);

    // The 2013 manager is torn down before the 2016 look is requested, and vm2013 is not used
    // after this point.
    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager2016& gray = Look2016(CVizoVisualManager2016::Office2016_Gray);
    // A new record, so that no value written by the 2013 look can satisfy the checks on the Gray
    // one.
    CVizoToolTipParams grayParams;
    gray.GetToolTipParams(grayParams, nullptr);
    EXPECT_EQ(grayParams.m_clrFill, RGB(240, 240, 240));
    EXPECT_EQ(grayParams.m_clrBorder, RGB(171, 171, 171));
    EXPECT_EQ(grayParams.m_clrText, RGB(38, 38, 38));
}

} // namespace office2013frame_test

namespace office2013frame_test {

// Fills expected of a close button: kCloseHot in state 2 (highlighted) and kClosePressed in state
// 1 (pressed). The ribbon's caption buttons are held to the same pair.
constexpr COLORREF kCloseHot = RGB(232, 17, 35);
constexpr COLORREF kClosePressed = RGB(241, 112, 122);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The Office 2003 gradient end the Gray look fills checked tool box items with.
class COfficeFramePeek : public CVizoVisualManager2016 {
public:
    // The member is named through the derived class, which is what C++ demands for access to a
    // protected member. The resulting pointer has the type of the class that declares the member,
    // so it applies to any CVizoVisualManager2016 without a cast to the peek class.
    static COLORREF FaceStart(CVizoVisualManager2016& vm) { return vm.*(&COfficeFramePeek::m_clrFaceStart); }
    static COLORREF HighlightChecked(CVizoVisualManager2016& vm)
    {
        return vm.*(&COfficeFramePeek::m_highlightCheckedColor);
    }
};

// Every window is a toolkit frame whose ribbon draws the caption.
class CRibbonCaptionFrames : public CVizoFrameCaptionServices {
public:
    // Any non-null window is accepted, so a plain CFrameWnd can stand in for a toolkit frame; a
    // null pointer still answers FALSE.
    BOOL IsToolkitFrame(CWnd* pWnd) override { return pWnd != nullptr; }
    BOOL IsRibbonCaption(CWnd* pWnd) override { return pWnd != nullptr; }
};

// A ribbon that draws the frame caption, without a window.
class CCaptionRibbon : public CVizoRibbonBar {
public:
    // The flag is set directly because no frame is attached that could switch the ribbon into this
    // mode.
    CCaptionRibbon() { m_bReplaceFrameCaption = TRUE; }
};

// A themed dialog whose template is made in code.
class COfficeTestDialog : public CVizoDialog {
public:
    // Create is later called with the same number. It selects no resource, since LoadTemplate
    // ignores it and builds the template itself.
    COfficeTestDialog() : CVizoDialog(4790u, nullptr) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        // WS_CAPTION gives the dialog the band whose pixel the dialog test reads. WS_VISIBLE is
        // left out, so the window stays hidden until the test shows it.
        t = MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 80,
                         {{L"Static", SS_LEFT, 100, 10, 10, 100, 10, L"Label"}});
        return TRUE;
    }
};

TEST_F(Office2013FrameTest, CaptionBandAndFrameBorderByLook)
{
    // One sentinel serves three columns, and what it stands for depends on the column, as noted
    // beside each field.
    struct Row {
        int nStyle;
        COLORREF band;     // -1: the bar face
        COLORREF active;   // -1: the accent text
        COLORREF inactive; // -1: the model's inactive border
    };
    // Real colours from RGB() have a zero high byte, so this value cannot be mistaken for one.
    constexpr COLORREF kModel = static_cast<COLORREF>(-1);
    const Row rows[] = {{CVizoVisualManager2016::Office2016_Blue, RGB(43, 87, 154), kModel, kModel},
                        {CVizoVisualManager2016::Office2016_Gray, RGB(68, 68, 68), RGB(68, 68, 68), kModel},
                        {CVizoVisualManager2016::Office2016_White, kModel, kModel, kModel},
                        {CVizoVisualManager2016::Office2016_Black, RGB(10, 10, 10), RGB(153, 153, 153), RGB(10, 10, 10)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        // The sentinel is resolved against the live manager. For White that means the active
        // border must equal m_clrAccentText and the inactive one m_clrInactiveFrameBorder,
        // whatever values the look has loaded.
        EXPECT_EQ(vm.GetFrameBorderColor(TRUE), row.active == kModel ? vm.m_clrAccentText : row.active);
        EXPECT_EQ(vm.GetFrameBorderColor(FALSE), row.inactive == kModel ? vm.m_clrInactiveFrameBorder : row.inactive);

        CVmCanvas canvas(200, 40);
        CObList buttons;
        // An empty title, no icon and an empty button list leave the band bare, so the pixel at
        // (100, 12) shows the fill alone. The left column at x = 0 belongs to the border, which
        // must match GetFrameBorderColor for an active frame.
        vm.OnDrawFrameCaption(canvas.DC(), CRect(0, 0, 200, 36), WS_OVERLAPPEDWINDOW, 0, L"", nullptr, TRUE, buttons,
                              CSize(4, 4));
        EXPECT_EQ(canvas.At(100, 12), row.band == kModel ? GD().m_clrBarFace : row.band);
        EXPECT_EQ(canvas.At(0, 12), vm.GetFrameBorderColor(TRUE));
        // A dialog-sized caption keeps the dialog's brush.
        CBrush& brDialog = vm.GetFrameCaptionBrush(TRUE, TRUE);
        // The colours are compared and not the brush objects, so the look is free to return a
        // different CBrush as long as it paints the same.
        EXPECT_EQ(BrushColor(brDialog), BrushColor(vm.GetDialogBackgroundBrush(nullptr)));
        // The manager is destroyed at the end of each pass, so the next style starts from a newly
        // created one.
        CVizoVisualManager::DestroyActive(FALSE);
    }
    // Office 2013's dark gray look: the active border in the dark shadow.
    CVizoVisualManager2013& dark = Look2013(CVizoVisualManager2013::Office2013_DarkGray);
    EXPECT_EQ(dark.GetFrameBorderColor(TRUE), GD().m_clrBarDkShadow);
}

TEST_F(Office2013FrameTest, CloseCaptionButtonTurnsRedInEveryLook)
{
    // The styles run from 0 to 3, which covers Blue, Gray, White and Black as used in the other
    // tables of this file.
    for (int nStyle = 0; nStyle <= 3; nStyle++) {
        CVizoVisualManager2016& vm = Look2016(nStyle);
        // State 1 is the pressed button and state 2 the highlighted one; state 0, the idle button,
        // is checked separately below.
        for (int nState : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "style " << nStyle << " state " << nState);
            CVmCanvas canvas(46, 30);
            vm.OnDrawFrameCaptionButton(canvas.DC(), CRect(0, 0, 46, 30), SC_CLOSE, nState, TRUE, TRUE);
            // The corner pixel shows the fill, clear of the glyph, whose white pixels are counted
            // over the whole canvas instead.
            EXPECT_EQ(canvas.At(1, 1), nState == 1 ? kClosePressed : kCloseHot);
            EXPECT_GT(canvas.Count(kWhite), 0); // the glyph
        }
        // Other buttons and an idle close button stay off the red.
        CVmCanvas minimise(46, 30);
        // The minimise button is drawn in state 2, the state that turned the close button red, so
        // the command id alone decides the outcome.
        vm.OnDrawFrameCaptionButton(minimise.DC(), CRect(0, 0, 46, 30), SC_MINIMIZE, 2, TRUE, TRUE);
        EXPECT_EQ(minimise.Count(kCloseHot), 0);
        CVmCanvas idle(46, 30);
        vm.OnDrawFrameCaptionButton(idle.DC(), CRect(0, 0, 46, 30), SC_CLOSE, 0, TRUE, TRUE);
        // An idle button paints no fill, so the caption band drawn earlier would show through; on
        // the test canvas that is the untouched background.
        EXPECT_EQ(idle.At(1, 1), kBack);
        CVizoVisualManager::DestroyActive(FALSE);
    }
}

TEST_F(Office2013FrameTest, CaptionGlyphsAreLightOnTheColouredBand)
{
    // The expected value is held as a plain int so that a mismatch prints as a number.
    struct Row {
        int nStyle;
        int nState;
        BOOL bActive;
        BOOL bEnabled;
        int expected;
    };
    // An inactive window dims a highlighted Blue glyph to light gray, and a disabled button does
    // the same in Gray even though the window is active and the state is pressed. White has a
    // light band, so its glyphs are black.
    const Row rows[] = {
        {CVizoVisualManager2016::Office2016_Blue, 0, TRUE, TRUE, CVizoMenuImages::ImageWhite},
        {CVizoVisualManager2016::Office2016_Blue, 2, FALSE, TRUE, CVizoMenuImages::ImageLtGray},
        {CVizoVisualManager2016::Office2016_Gray, 1, TRUE, FALSE, CVizoMenuImages::ImageLtGray},
        {CVizoVisualManager2016::Office2016_Black, 2, TRUE, TRUE, CVizoMenuImages::ImageWhite},
        // White keeps the family's rule: a highlighted glyph in the fifth state.
        {CVizoVisualManager2016::Office2016_White, 2, TRUE, TRUE, CVizoMenuImages::ImageBlack2},
        {CVizoVisualManager2016::Office2016_White, 0, TRUE, TRUE, CVizoMenuImages::ImageBlack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << row.nStyle << " state " << row.nState);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        EXPECT_EQ(vm.GetFrameCaptionButtonImageState(row.nState, row.bActive, row.bEnabled), row.expected);
        CVizoVisualManager::DestroyActive(FALSE);
    }
}

TEST_F(Office2013FrameTest, RibbonCaptionButtonsAreDrawnAsFrameCaptionButtons)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CCaptionRibbon ribbon;
    // A maximised child's button counts as active: its glyph is white.
    CVizoRibbonCaptionButton minimise(SC_MINIMIZE, reinterpret_cast<HWND>(1));
    // The handle given to the constructor only needs to be non-null, because that is what marks
    // the button as a maximised child's; 1 names no real window. The parent ribbon is attached by
    // hand since the button was never added to one.
    minimise.SetParentRibbonBar(&ribbon);
    minimise.m_rect = CRect(0, 0, 46, 30);
    CVmCanvas canvas(46, 30);
    vm.OnDrawRibbonCaptionButton(canvas.DC(), &minimise);
    // White pixels without any fill show that the glyph took the active colour from the band, not
    // from a highlight.
    EXPECT_GT(canvas.Count(kWhite), 0);
    EXPECT_EQ(canvas.At(1, 1), kBack); // idle: no fill

    // No window handle this time, so this is the frame's own close button.
    CVizoRibbonCaptionButton close(SC_CLOSE);
    close.SetParentRibbonBar(&ribbon);
    close.m_rect = CRect(0, 0, 46, 30);
    close.m_bIsHighlighted = TRUE;
    CVmCanvas hot(46, 30);
    vm.OnDrawRibbonCaptionButton(hot.DC(), &close);
    EXPECT_EQ(hot.At(1, 1), kCloseHot);
    EXPECT_GT(hot.Count(kWhite), 0);
    // The highlight flag stays set, as it would with the mouse over a held button, so this also
    // checks that pressed wins over highlighted.
    close.m_bIsPressed = TRUE;
    CVmCanvas pressed(46, 30);
    vm.OnDrawRibbonCaptionButton(pressed.DC(), &close);
    EXPECT_EQ(pressed.At(1, 1), kClosePressed);
    // The buttons and the ribbon are plain local objects, so they outlive the manager and are
    // drawn again by the Blue one.
    CVizoVisualManager::DestroyActive(FALSE);

    // Blue's backstage turns the band light: no white glyphs on it.
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVmCanvas band(46, 30);
    blue.OnDrawRibbonCaptionButton(band.DC(), &minimise);
    EXPECT_GT(band.Count(kWhite), 0);
    // Only this flag changes between the two draws; button, ribbon and manager are the same. The
    // loss of the white glyph can therefore come from nothing but the backstage mode.
    ribbon.m_bBackstageMode = TRUE;
    CVmCanvas backstage(46, 30);
    blue.OnDrawRibbonCaptionButton(backstage.DC(), &minimise);
    EXPECT_EQ(backstage.Count(kWhite), 0);
    ribbon.m_bBackstageMode = FALSE;
}

TEST_F(Office2013FrameTest, StatusBarStripIsFramedInTheBorderColour)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    const COLORREF clrStatus = BrushColor(COfficePeek::StatusBrush(vm));
    EXPECT_EQ(clrStatus, RGB(85, 85, 85));
    CVmCanvas canvas(40, 20);
    // The rectangle is smaller than the canvas so that overdraw can be seen. Right and bottom are
    // exclusive: its last column is x = 29 and its last row y = 9, which is where the frame is
    // expected.
    vm.OnFillStatusBarFrameBorder(canvas.DC(), CRect(0, 0, 30, 10), TRUE);
    const COLORREF clrBorder = vm.GetFrameBorderColor(TRUE);
    EXPECT_EQ(canvas.At(0, 5), clrBorder);
    EXPECT_EQ(canvas.At(29, 5), clrBorder);
    EXPECT_EQ(canvas.At(15, 9), clrBorder);
    EXPECT_EQ(canvas.At(15, 0), clrStatus); // the top is not framed
    EXPECT_EQ(canvas.At(15, 5), clrStatus);
    // The first column past the rectangle must be untouched.
    EXPECT_EQ(canvas.At(30, 5), kBack);
    CVizoVisualManager::DestroyActive(FALSE);

    // White: the status brush alone, as the family draws it for a dark accent.
    CVizoVisualManager2016& white = Look2016(CVizoVisualManager2016::Office2016_White);
    CVmCanvas plain(40, 20);
    white.OnFillStatusBarFrameBorder(plain.DC(), CRect(0, 0, 30, 10), TRUE);
    // The left edge is the spot that carried the border in Gray. Here it must show the status
    // brush, which proves that no frame was drawn.
    EXPECT_EQ(plain.At(0, 5), BrushColor(COfficePeek::StatusBrush(white)));
}

// The strip between the window's top and a ribbon caption was left in the
// bar face, a light line over the coloured band.
TEST_F(Office2013FrameTest, StripAboveTheRibbonCaptionTakesTheBandColour)
{
    CRibbonCaptionFrames services;
    // Declared after the services object, so it is destroyed first and the object it was given is
    // still alive when the scope ends.
    CVizoNeighbourScope<CVizoFrameCaptionServices> scope(services);
    for (int nStyle : {CVizoVisualManager2016::Office2016_Gray, CVizoVisualManager2016::Office2016_White}) {
        SCOPED_TRACE(testing::Message() << "style " << nStyle);
        CVizoVisualManager2016& vm = Look2016(nStyle);
        // MFC deletes a CFrameWnd while its window is being destroyed, so it must come from the
        // heap and the pointer must not be used after DestroyWindow.
        auto* pFrame = new CFrameWnd; // deletes itself
        ASSERT_TRUE(pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        // The window has to be visible for its pixels to be readable, but it should not take the
        // focus from whatever is running.
        pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        CObList buttons;
        EXPECT_TRUE(vm.OnDrawFrameNonClientArea(pFrame, buttons, CRect()));
        {
            // The inner block releases the window DC before the window is destroyed. A window DC
            // has its origin at the window's top left corner, so the non-client area can be read
            // with small positive coordinates.
            CWindowDC dc(pFrame);
            const COLORREF clrBand = nStyle == CVizoVisualManager2016::Office2016_White ? GD().m_clrBarFace
                                                                                         : RGB(68, 68, 68);
            // The mask keeps the three colour bytes. Both the middle and the left end of the strip
            // are read, because the band colour has to reach the corner too.
            EXPECT_EQ(dc.GetPixel(150, 2) & 0xFFFFFF, clrBand);
            EXPECT_EQ(dc.GetPixel(2, 2) & 0xFFFFFF, clrBand);
            // A coloured band gets no line where the ribbon's caption begins.
            CRect rectWindow, rectClient;
            pFrame->GetWindowRect(rectWindow);
            pFrame->GetClientRect(rectClient);
            pFrame->ClientToScreen(rectClient);
            // Both rectangles are in screen coordinates, so their difference is the client area's
            // first row as the window DC counts it. One less is the last non-client row: with a
            // client area starting 31 pixels down, row 30 is read.
            const int yAboveClient = rectClient.top - rectWindow.top - 1;
            if (nStyle != CVizoVisualManager2016::Office2016_White)
                EXPECT_EQ(dc.GetPixel(150, yAboveClient) & 0xFFFFFF, clrBand);
        }
        pFrame->DestroyWindow();
        CVizoVisualManager::DestroyActive(FALSE);
    }
}

// Themed dialogs kept the platform's gradient caption: the looks never
// claimed the dialogs' non-client area.
TEST_F(Office2013FrameTest, DialogsGetTheLookFlatCaption)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    EXPECT_TRUE(vm.IsThemedFrameNonClient());
    COfficeTestDialog dlg;
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(4790u, nullptr));
    // The redraw that follows includes the frame and runs at once, so the caption has been painted
    // by the time the pixel is read.
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    ::RedrawWindow(dlg.GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CRect rectWindow, rectClient;
    dlg.GetWindowRect(rectWindow);
    dlg.GetClientRect(rectClient);
    dlg.ClientToScreen(rectClient);
    // Half of the height above the client area, which lands inside the caption: 31 rows of frame
    // and caption give row 15.
    const int yCaption = (rectClient.top - rectWindow.top) / 2;
    {
        CWindowDC dc(&dlg);
        EXPECT_EQ(dc.GetPixel(rectWindow.Width() / 2, yCaption) & 0xFFFFFF, RGB(10, 10, 10));
    }
    dlg.DestroyWindow();
    CVizoVisualManager::DestroyActive(FALSE);

    // Under the fallback the platform draws the frame again.
    UseBitsPerPixel(8);
    // The colour depth is lowered before the look is requested, so this manager is set up for the
    // 8-bit display from the start.
    CVizoVisualManager2016& reduced = Look2016(CVizoVisualManager2016::Office2016_Black);
    EXPECT_FALSE(reduced.IsThemedFrameNonClient());
}

TEST_F(Office2013FrameTest, ToolBoxButtonsAndAutoHideStripsFillFlat)
{
    struct Row {
        int nStyle;
        BOOL bChecked, bPressed, bHot;
        // An index into the expected array built for each row below, so the numbering here and the
        // order there must change together.
        int expected; // 0 none, 1 highlight, 2 checked highlight, 3 the style's checked colour
    };
    // A checked button keeps its checked colour when it is also hot. Pressing it changes the fill,
    // to the plain highlight in Black but to the checked highlight in White.
    const Row rows[] = {{CVizoVisualManager2016::Office2016_Blue, FALSE, FALSE, FALSE, 0},
                        {CVizoVisualManager2016::Office2016_Blue, FALSE, FALSE, TRUE, 1},
                        {CVizoVisualManager2016::Office2016_Blue, TRUE, FALSE, FALSE, 3},
                        {CVizoVisualManager2016::Office2016_Gray, TRUE, FALSE, FALSE, 3},
                        {CVizoVisualManager2016::Office2016_Black, TRUE, FALSE, TRUE, 3},
                        {CVizoVisualManager2016::Office2016_Black, TRUE, TRUE, FALSE, 1},
                        {CVizoVisualManager2016::Office2016_White, TRUE, TRUE, FALSE, 2},
                        {CVizoVisualManager2016::Office2016_White, TRUE, FALSE, FALSE, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << row.nStyle << " checked " << row.bChecked << " pressed "
                                        << row.bPressed << " hot " << row.bHot);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CVizoToolBoxButton button;
        button.m_bIsChecked = row.bChecked;
        button.m_bIsHighlighted = row.bHot;
        if (row.bPressed)
            button.m_nStyle |= TBBS_VIZO_PRESSED;
        // The bar shadow holds for White and Black. Blue uses the light bar colour and Gray the
        // gradient start read through the peek class.
        COLORREF clrChecked = GD().m_clrBarShadow;
        if (row.nStyle == CVizoVisualManager2016::Office2016_Blue)
            clrChecked = GD().m_clrBarLight;
        else if (row.nStyle == CVizoVisualManager2016::Office2016_Gray)
            clrChecked = COfficeFramePeek::FaceStart(vm);
        // Built inside the loop because the colours belong to the manager of the current style.
        const COLORREF expected[] = {kBack, COfficePeek::Highlight(vm), COfficeFramePeek::HighlightChecked(vm),
                                     clrChecked};
        CVmCanvas canvas(30, 20);
        // TRUE is expected even for the idle button that gets no fill: the look has handled the
        // call, and kBack at (5, 5) confirms that nothing was painted.
        EXPECT_TRUE(vm.OnFillToolBoxButton(canvas.DC(), CRect(0, 0, 20, 10), &button));
        EXPECT_EQ(canvas.At(5, 5), expected[row.expected]);
        EXPECT_EQ(canvas.At(25, 15), kBack);
        EXPECT_TRUE(vm.OnDrawToolBoxButtonBorder(canvas.DC(), CRect(0, 0, 20, 10), &button));
        CVizoVisualManager::DestroyActive(FALSE);
    }

    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoAutoHideButton button;
    CVmCanvas idle(10, 10);
    // The strip covers x from 0 to 5 of a canvas ten pixels wide, so x = 8 lies outside it and
    // must stay untouched.
    vm.OnFillAutoHideButtonStrip(idle.DC(), CRect(0, 0, 6, 10), &button);
    EXPECT_EQ(idle.At(2, 5), COfficePeek::Separator(vm));
    EXPECT_EQ(idle.At(8, 5), kBack);
    button.SetHot(TRUE);
    CVmCanvas hot(10, 10);
    vm.OnFillAutoHideButtonStrip(hot.DC(), CRect(0, 0, 6, 10), &button);
    EXPECT_EQ(hot.At(2, 5), COfficePeek::HighlightDn(vm));
}

TEST_F(Office2013FrameTest, ToolBoxPagesBackstageAndPopupCaptionsInTheLookColours)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVmCanvas page(30, 20);
    const COLORREF clrText = vm.OnFillToolBoxPageCaption(page.DC(), CRect(0, 0, 20, 10), nullptr, TRUE, FALSE, FALSE);
    EXPECT_EQ(page.At(5, 5), GD().m_clrBarLight);
    // The text colour is derived from the fill and not listed as a constant, so it follows if the
    // look's light bar colour changes.
    EXPECT_EQ(clrText, CVizoDrawManager::GetContrastTextColor(GD().m_clrBarLight));
    CVizoToolBoxButton disabled;
    disabled.m_nStyle |= TBBS_VIZO_DISABLED;
    EXPECT_EQ(vm.GetToolBoxButtonTextColor(&disabled), GD().m_clrGrayedText);
    // With no button to ask for its state, the answer is the ordinary bar text.
    EXPECT_EQ(vm.GetToolBoxButtonTextColor(nullptr), GD().m_clrBarText);
    CVizoVisualManager::DestroyActive(FALSE);

    CVizoVisualManager2016& black = Look2016(CVizoVisualManager2016::Office2016_Black);
    CVmCanvas backstage(30, 20);
    // A null window is accepted and the return value 1 reports the background as painted; its
    // colour is that of the dialogs.
    EXPECT_EQ(black.OnFillBackstagePageBackground(backstage.DC(), nullptr, CRect(0, 0, 20, 10)), 1);
    EXPECT_EQ(backstage.At(5, 5), BrushColor(black.GetDialogBackgroundBrush(nullptr)));
    CVmCanvas caption(30, 20);
    EXPECT_EQ(black.OnFillPopupWindowCaption(caption.DC(), CRect(0, 0, 20, 10), nullptr), RGB(240, 240, 240));
}

// Empty, inverted, one-pixel and 30,000-pixel rectangles: nothing drawn
// outside them.
TEST_F(Office2013FrameTest, OddRectanglesStayInside)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CVizoToolBoxButton checked;
    checked.m_bIsChecked = TRUE;
    CVizoAutoHideButton strip;
    using Draw = std::function<void(CDC*, const CRect&)>;
    // The lambdas capture the manager and the buttons by reference, so those must be declared
    // first and outlive this table. The common signature lets one loop try every operation with
    // every rectangle.
    const std::pair<const char*, Draw> ops[] = {
        {"close button", [&](CDC* dc, const CRect& r) { vm.OnDrawFrameCaptionButton(dc, r, SC_CLOSE, 2, TRUE, TRUE); }},
        {"status strip", [&](CDC* dc, const CRect& r) { vm.OnFillStatusBarFrameBorder(dc, r, TRUE); }},
        {"light box close", [&](CDC* dc, const CRect& r) { vm.OnDrawLightBoxCloseButton(dc, nullptr, r, TRUE, FALSE); }},
        {"tool box button", [&](CDC* dc, const CRect& r) { vm.OnFillToolBoxButton(dc, r, &checked); }},
        {"tool box page", [&](CDC* dc, const CRect& r) { vm.OnFillToolBoxPageCaption(dc, r, nullptr, TRUE, TRUE, FALSE); }},
        {"auto-hide strip", [&](CDC* dc, const CRect& r) { vm.OnFillAutoHideButtonStrip(dc, r, &strip); }},
        {"backstage page", [&](CDC* dc, const CRect& r) { vm.OnFillBackstagePageBackground(dc, nullptr, r); }},
        {"outlook caption", [&](CDC* dc, const CRect& r) {
             // The text colour comes back through this argument. It is discarded, as only the
             // painted area matters here.
             COLORREF clr = 0;
             vm.OnFillOutlookBarCaption(dc, r, clr);
         }},
    };
    // In order: zero size, right and bottom before left and top, the single pixel (12, 6), and a
    // band over rows 3 to 8 that runs far past both sides of the canvas.
    const CRect rects[] = {CRect(10, 10, 10, 10), CRect(20, 20, 5, 5), CRect(12, 6, 13, 7), CRect(-15000, 3, 15000, 9)};
    for (const auto& op : ops) {
        for (const CRect& rect : rects) {
            // A fresh canvas for each pair, so stray pixels from one operation cannot be counted
            // against the next.
            CVmCanvas canvas(30, 14);
            op.second(canvas.DC(), rect);
            CRect inside;
            // For the empty and the inverted rectangle the intersection is empty, so all 420
            // pixels of the canvas must stay untouched. For the wide band, rows 3 to 8 are exempt
            // and the other eight rows, 240 pixels, are checked.
            inside.IntersectRect(rect, CRect(0, 0, 30, 14));
            int outside = 0;
            for (int y = 0; y < 14; y++)
                for (int x = 0; x < 30; x++)
                    outside += !inside.PtInRect(CPoint(x, y)) && canvas.At(x, y) != kBack;
            EXPECT_EQ(outside, 0) << op.first << " in " << rect.left << "," << rect.top << "," << rect.right << ","
                                  << rect.bottom;
        }
    }
}

} // namespace office2013frame_test
