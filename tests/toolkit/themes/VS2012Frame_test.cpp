// The VS2012 family's frame: caption band, caption buttons and their glyph
// states, border and caption text colours, status-bar text on the caption
// accent, the caption button size and the fallback answers.
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoCaptionButton.h"
#include "VizoGridCtrl.h"
#include "VizoToolbarButton.h"
#include "VizoFrameCaptionButton.h"
#include "VizoFrameCaptionServices.h"
#include "VizoMenuImages.h"
#include "VizoStatusBar.h"
#include "VizoThemes.h"
#include "VizoVisualManagerVS2012.h"

#include "FrameWnd.h"
#include "Rgn.h"

#include <functional>

namespace VS2012Frame_test {

using VS = CVizoVisualManagerVS2012;

// The family with the XP palette it writes made readable.
class CFrameVm : public CVizoVisualManagerVS2012 {
public:
    using CVizoVisualManagerXP::m_highlightBorderColor;
    using CVizoVisualManagerXP::m_highlightColor;
};

// Checks the frame side of the look, mostly by asking a CFrameVm for a colour, size or state, or
// by letting it draw on a memory canvas and reading pixels back. Style, accent and custom colours
// are statics, so a test sets them on the class and calls OnUpdateSystemColors where colours
// derived from them matter. One test builds a real frame window, because window regions and the
// non-client area exist only there.
class VS2012FrameTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        VIZORegisterThemes();
    }
    void TearDown() override
    {
        // These statics outlive the manager a test creates, so a value left behind would colour
        // the tests that follow. They go back to fixed defaults, where kNone means that no custom
        // colour is set.
        VS::m_Style = VS::VS2012_Light;
        VS::m_AccentColor = VS::AccentColorBlue;
        VS::m_clrAccent = RGB(0, 122, 204);
        VS::m_clrCustomFrame = kNone;
        VS::m_clrCustomCaptionText = kNone;
        VS::m_clrCustomCaptionTextInactive = kNone;
        VS::m_clrCaptionAccent = kNone;
        VizoVmTest::TearDown();
    }
    static void UseStyle(CFrameVm& vm, VS::Style style)
    {
        VS::m_Style = style;
        vm.OnUpdateSystemColors();
    }
};

TEST_F(VS2012FrameTest, CaptionGlyphStateByStyleStateAndAccent)
{
    CFrameVm vm;
    // State 0 is normal, 1 pressed and 2 hot. A light accent overrides the plain pressed answer:
    // state 1 in the light style gives ImageWhite, but ImageDkGray once lightAccent is set.
    struct Case {
        const char* name;
        VS::Style style;
        BOOL lightAccent;
        int state;
        BOOL active, enabled;
        int expected;
    } cases[] = {
        {"light, hot close", VS::VS2012_Light, FALSE, 2, TRUE, TRUE, CVizoMenuImages::ImageBlack2},
        {"dark, hot close in an active frame", VS::VS2012_Dark, FALSE, 2, TRUE, TRUE, CVizoMenuImages::ImageWhite},
        {"blue, hot", VS::VS2012_Blue, FALSE, 2, FALSE, TRUE, CVizoMenuImages::ImageBlack2},
        {"light accent, pressed", VS::VS2012_Light, TRUE, 1, TRUE, TRUE, CVizoMenuImages::ImageDkGray},
        {"light, inactive frame", VS::VS2012_Light, FALSE, 0, FALSE, TRUE, CVizoMenuImages::ImageLtGray},
        {"dark, disabled button", VS::VS2012_Dark, FALSE, 0, TRUE, FALSE, CVizoMenuImages::ImageDkGray},
        {"light, pressed", VS::VS2012_Light, FALSE, 1, TRUE, TRUE, CVizoMenuImages::ImageWhite},
        {"blue, pressed", VS::VS2012_Blue, FALSE, 1, TRUE, TRUE, CVizoMenuImages::ImageBlack},
        {"light, normal", VS::VS2012_Light, FALSE, 0, TRUE, TRUE, CVizoMenuImages::ImageBlack},
    };
    for (const Case& c : cases) {
        VS::m_Style = c.style;
        // The flag is written directly, and OnUpdateSystemColors is not called, as that would
        // compute it anew from the accent. This keeps it a free input of the table.
        vm.m_bLightAccent = c.lightAccent;
        EXPECT_EQ(vm.GetFrameCaptionButtonImageState(c.state, c.active, c.enabled), c.expected) << c.name;
    }
}

TEST_F(VS2012FrameTest, BorderAndCaptionTextColoursFollowTheCustomColours)
{
    CFrameVm vm;
    // With no custom colours set, each answer is the look's own palette field.
    EXPECT_EQ(vm.GetFrameBorderColor(TRUE), vm.m_clrAccentText);
    EXPECT_EQ(vm.GetFrameBorderColor(FALSE), vm.m_clrInactiveFrameBorder);
    EXPECT_EQ(vm.GetFrameCaptionTextColor(nullptr, TRUE), vm.m_clrCaptionText);
    EXPECT_EQ(vm.GetFrameCaptionTextColor(nullptr, FALSE), vm.m_clrCaptionTextInactive);

    // No colour update follows these assignments, so the getters have to consult the statics at
    // each call.
    VS::m_clrCustomFrame = RGB(40, 50, 60);
    VS::m_clrCustomCaptionText = RGB(1, 2, 250);
    // The custom frame colour replaces the inactive border only; the active border stays with the
    // accent.
    EXPECT_EQ(vm.GetFrameBorderColor(FALSE), RGB(40, 50, 60));
    EXPECT_EQ(vm.GetFrameBorderColor(TRUE), vm.m_clrAccentText);
    // Without an inactive one the active custom colour serves both.
    EXPECT_EQ(vm.GetFrameCaptionTextColor(nullptr, FALSE), RGB(1, 2, 250));
    // Once an inactive colour is set, the active one no longer stands in for it, and the active
    // caption keeps its own.
    VS::m_clrCustomCaptionTextInactive = RGB(9, 9, 9);
    EXPECT_EQ(vm.GetFrameCaptionTextColor(nullptr, FALSE), RGB(9, 9, 9));
    EXPECT_EQ(vm.GetFrameCaptionTextColor(nullptr, TRUE), RGB(1, 2, 250));
}

TEST_F(VS2012FrameTest, StatusPaneTextContrastsWithTheCaptionAccent)
{
    CFrameVm vm;
    VIZO_STATUSPANE_INFO enabled, disabled;
    // Only the style differs from the enabled pane, so a difference between their answers comes
    // from the disabled bit.
    disabled.nStyle = SBPS_VIZO_DISABLED;

    VS::m_clrCaptionAccent = RGB(0, 0, 0);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &enabled), RGB(255, 255, 255));
    // The dimmed colour is held between bounds instead of being fixed to one value: not black, so
    // it shows on the black accent, and not very light, so it stays apart from the white of an
    // enabled pane.
    const COLORREF clrDisabledOnBlack = vm.GetStatusBarPaneTextColor(nullptr, &disabled);
    EXPECT_NE(clrDisabledOnBlack, RGB(0, 0, 0));
    EXPECT_GT(GetRValue(clrDisabledOnBlack), 0);
    EXPECT_FALSE(CVizoDrawManager::IsVeryLightColor(clrDisabledOnBlack));

    VS::m_clrCaptionAccent = RGB(255, 255, 255);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &enabled), RGB(0, 0, 0));
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &disabled), vm.m_clrTextDisabled);

    // Luminance 165 is the first light one: RGB(165, 165, 165).
    VS::m_clrCaptionAccent = RGB(165, 165, 165);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &enabled), RGB(0, 0, 0));
    // In a grey all three channels are equal and so is the luminance, so 164 is exactly one step
    // below the threshold and already takes white text.
    VS::m_clrCaptionAccent = RGB(164, 164, 164);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &enabled), RGB(255, 255, 255));

    // Without a caption accent the accent decides; a pane's own colour wins.
    VS::m_clrCaptionAccent = kNone;
    // The default accent RGB(0, 122, 204) counts as dark, hence white text.
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &enabled), RGB(255, 255, 255));
    enabled.clrText = RGB(7, 8, 9);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &enabled), RGB(7, 8, 9));
}

TEST_F(VS2012FrameTest, CaptionButtonSizeByWindowsVersion)
{
    {
        CFrameVm vm;
        EXPECT_EQ(vm.GetFrameCaptionButtonSize(FALSE), CSize(36, 22));
    }
    // Version 6.1 is Windows 7. The first manager is already destroyed by its inner scope, so the
    // one below is built entirely under the new version.
    UseWindowsVersion(6, 1, 7601);
    CFrameVm vm;
    EXPECT_EQ(vm.GetFrameCaptionButtonSize(FALSE), CSize(27, 19));
}

TEST_F(VS2012FrameTest, CaptionBandPaintsBorderButtonsAndTitle)
{
    CFrameVm vm;
    const CVizoGlobalData& gd = GD();
    CVmCanvas canvas(300, 40);
    CObList buttons;
    CVizoFrameCaptionButton close(CVizoFrameCaptionButton::HitClose);
    close.SetRect(CRect(250, 4, 286, 26));
    close.m_bFocused = TRUE; // hot
    CVizoFrameCaptionButton minimize(CVizoFrameCaptionButton::HitMinimize);
    // The buttons are 36 by 22 pixels each and lie side by side. The points sampled below, (252,
    // 6) and (216, 6), are two pixels inside their top left corners, clear of the glyph in the
    // middle.
    minimize.SetRect(CRect(214, 4, 250, 26));
    // CObList stores only the pointers and does not delete its elements, so both buttons stay
    // owned by the test.
    buttons.AddTail(&close);
    buttons.AddTail(&minimize);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    // The height is the 4-pixel border, the system caption height and one more row. With a caption
    // of 23 the rectangle ends at 28, which leaves row 28 of the 40-row canvas to show that
    // nothing was drawn below.
    const CRect rect(0, 0, 300, 4 + nCaption + 1);
    vm.OnDrawFrameCaption(canvas.DC(), rect, WS_CAPTION, 0, CString(L"Title"), nullptr, TRUE, buttons, CSize(4, 4));

    // The frame (top moved down one) in the active border colour.
    EXPECT_EQ(canvas.At(150, 1), vm.m_clrAccentText);
    EXPECT_EQ(canvas.At(0, 10), vm.m_clrAccentText);
    EXPECT_EQ(canvas.At(299, 10), vm.m_clrAccentText);
    // The row above the frame line still belongs to the filled band, so it has the bar face and
    // not the canvas background.
    EXPECT_EQ(canvas.At(150, 0), gd.m_clrBarFace);
    // The hot close button on the tab highlight, the idle one on the band.
    EXPECT_EQ(canvas.At(252, 6), vm.m_clrTabHighlight);
    EXPECT_EQ(canvas.At(216, 6), gd.m_clrBarFace);
    // Nothing below the rectangle.
    EXPECT_EQ(canvas.At(150, rect.bottom), kBack);
    // The title: caption-text pixels between the left border and the buttons.
    int nText = 0;
    // The search stops at column 214, where the minimize button begins. Whatever is not bar face
    // counts as text, so softened glyph edges are included.
    for (int y = 4; y < 4 + nCaption; y++)
        for (int x = 4; x < 214; x++)
            nText += canvas.At(x, y) != gd.m_clrBarFace;
    EXPECT_GT(nText, 10);
}

TEST_F(VS2012FrameTest, CaptionTitleStartsFourPixelsInAndSkipsEmptyBands)
{
    CFrameVm vm;
    const CVizoGlobalData& gd = GD();
    // The canvas starts out in the bar face, so a pixel of another colour can only come from the
    // title.
    CVmCanvas canvas(200, 24, gd.m_clrBarFace);
    // GetTextExtent below measures with the font selected in the DC, so the font is chosen before
    // the title is drawn.
    canvas.DC()->SelectObject(&VIZOGetGlobalData().m_fontRegular);
    vm.OnDrawFrameCaptionText(canvas.DC(), CRect(10, 0, 190, 24), CString(L"MMMM"), TRUE, FALSE);
    // Both bounds start outside the canvas range, so the first text pixel found replaces them
    // both.
    int xFirst = 200, xLast = -1;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 200; x++)
            if (canvas.At(x, y) != gd.m_clrBarFace) {
                xFirst = std::min(xFirst, x);
                xLast = std::max(xLast, x);
            }
    // The band begins at column 10, and four pixels more give 14. A glyph may have blank space at
    // its left, so the first coloured pixel can lie further right; the last must lie before 14
    // plus the measured width.
    EXPECT_GE(xFirst, 14);
    const int cxText = canvas.DC()->GetTextExtent(CString(L"MMMM")).cx;
    EXPECT_LT(xLast, 14 + cxText);

    // Empty and inverted bands, and an empty title, draw nothing.
    CVmCanvas empty(60, 24);
    vm.OnDrawFrameCaptionText(empty.DC(), CRect(30, 0, 10, 24), CString(L"Title"), TRUE, FALSE);
    vm.OnDrawFrameCaptionText(empty.DC(), CRect(0, 0, 60, 24), CString(), TRUE, FALSE);
    CObList none;
    vm.OnDrawFrameCaption(empty.DC(), CRect(50, 30, 10, 5), 0, 0, CString(L"T"), nullptr, TRUE, none, CSize(1, 1));
    // All three calls share this canvas, and a full count of 1,440 background pixels shows that
    // none of them left a mark.
    EXPECT_EQ(empty.Count(kBack), 60 * 24);
}

TEST_F(VS2012FrameTest, FallbackAnswersAsTheBaseTheme)
{
    // Mode 0 is the ordinary colour display and has to run first, because the loop does not set
    // the display back between passes.
    for (int mode : {0, 1, 2, 3}) {
        if (mode == 1) {
            UseBitsPerPixel(8);
        } else if (mode == 2) {
            UseBlackHighContrast();
        } else if (mode == 3) {
            // White high contrast: the scheme on with a light window colour.
            SetColor(COLOR_WINDOW, RGB(255, 255, 255));
            SetColor(COLOR_3DFACE, RGB(255, 255, 255));
            PlatformSetHighContrast(TRUE);
            // The rebuild comes after the colours and the flag, so that the global data is derived
            // from them together. The assertion then confirms that the white scheme was recognised
            // before the fallback is judged.
            Rebuild();
            ASSERT_TRUE(GD().m_bIsWhiteHighContrast);
        }
        CFrameVm vm;
        const BOOL bColour = mode == 0;
        EXPECT_EQ(vm.IsOwnFrameDrawing(), bColour) << mode;
        EXPECT_EQ(vm.GetFrameCornerSize(), bColour ? CSize(1, 1) : CSize(0, 0)) << mode;
        EXPECT_EQ(vm.IsCaptionAccentUsed(), bColour) << mode;
        // With the default (dark) accent the theme draws its own caption.
        EXPECT_TRUE(vm.IsOwnFrameCaption()) << mode;
        CVmCanvas canvas(40, 20);
        vm.OnDrawStatusBarPaneBorder(canvas.DC(), nullptr, CRect(2, 2, 38, 18), 0, 0);
        // In colour the look draws no pane border, so all 800 pixels stay background. In the
        // fallback some pixel has to change, whatever the base border looks like.
        if (bColour)
            EXPECT_EQ(canvas.Count(kBack), 40 * 20);
        else
            EXPECT_LT(canvas.Count(kBack), 40 * 20) << mode;
    }
    // A remote session draws the system frame.
    PlatformSetRemoteSession(TRUE);
    Rebuild();
    CFrameVm vm;
    EXPECT_FALSE(vm.IsOwnFrameDrawing());
}

TEST_F(VS2012FrameTest, StatusBarFrameBorderOutlinesOnlyForALightAccent)
{
    CFrameVm vm;
    CVmCanvas dark(40, 20);
    vm.OnFillStatusBarFrameBorder(dark.DC(), CRect(0, 0, 40, 20), TRUE);
    // The default accent is dark, and then the fill is uniform: the colour found in the middle
    // must cover all 800 pixels.
    EXPECT_EQ(dark.Count(dark.At(20, 10)), 40 * 20);

    VS::m_clrAccent = RGB(230, 200, 150);
    VS::m_AccentColor = VS::AccentColorCustom;
    // The custom colour and the choice of the custom accent must both be set before this update,
    // which works out m_bLightAccent from them.
    vm.OnUpdateSystemColors();
    ASSERT_TRUE(vm.m_bLightAccent);
    EXPECT_FALSE(vm.IsOwnFrameCaption());
    CVmCanvas light(40, 20);
    vm.OnFillStatusBarFrameBorder(light.DC(), CRect(0, 0, 40, 20), TRUE);
    const COLORREF clrBorder = vm.GetFrameBorderColor(TRUE);
    EXPECT_EQ(light.At(0, 10), clrBorder);
    EXPECT_EQ(light.At(39, 10), clrBorder);
    EXPECT_EQ(light.At(20, 19), clrBorder);
    // The outline runs along the left, right and bottom edges and is open at the top.
    EXPECT_NE(light.At(20, 0), clrBorder);
}

TEST_F(VS2012FrameTest, PreviewPageFrameAndFrameRibbonCaption)
{
    CFrameVm vm;
    EXPECT_EQ(vm.GetPrintPreviewPageFrameColor(TRUE), VS::m_clrAccent);
    EXPECT_EQ(vm.GetPrintPreviewPageFrameColor(FALSE), GD().m_clrBarDkShadow);
    // This object was never attached to a window, so its handle is null. Both it and a null
    // pointer must be answered with FALSE.
    CWnd noWindow;
    EXPECT_FALSE(vm.IsFrameRibbonCaption(&noWindow));
    EXPECT_FALSE(vm.IsFrameRibbonCaption(nullptr));
    EXPECT_FALSE(vm.OnSetWindowRegion(nullptr, 100, 100));
}

} // namespace VS2012Frame_test

namespace VS2012Frame_test {

// Every window is a toolkit frame here, without a ribbon caption.
class CAllFramesToolkit : public CVizoFrameCaptionServices {
public:
    // The test below uses a plain CFrameWnd, which this answer lets pass for one of the toolkit's
    // own frames.
    BOOL IsToolkitFrame(CWnd* pWnd) override { return pWnd != nullptr; }
};

TEST_F(VS2012FrameTest, WindowRegionKeepsTheBorderAndNonClientAreaIsPainted)
{
    CFrameVm vm;
    CAllFramesToolkit services;
    // The service object is declared first, so it outlives the scope that refers to it.
    CVizoNeighbourScope<CVizoFrameCaptionServices> scope(services);
    auto* pFrame = new CFrameWnd; // deletes itself
    ASSERT_TRUE(pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));

    // One pixel beyond the window on the right and bottom.
    ASSERT_TRUE(vm.OnSetWindowRegion(pFrame, 300, 200));
    CRgn rgn;
    // GetWindowRgn copies into a region that already exists, so an empty one is created to receive
    // the result.
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(pFrame->GetSafeHwnd(), rgn), 0);
    CRect box;
    ::GetRgnBox(rgn, box);
    EXPECT_EQ(box, CRect(0, 0, 301, 201));
    // Maximised: no region at all.
    pFrame->ModifyStyle(0, WS_MAXIMIZE);
    EXPECT_TRUE(vm.OnSetWindowRegion(pFrame, 300, 200));
    // GetWindowRgn returns 0 when a window has no region, so the region set earlier must have been
    // removed.
    EXPECT_EQ(::GetWindowRgn(pFrame->GetSafeHwnd(), rgn), 0);
    // The bit is cleared again so that the painting below deals with a normal frame.
    pFrame->ModifyStyle(WS_MAXIMIZE, 0);

    // The window has to be visible before its pixels can be read from the screen, but it need not
    // take the activation.
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CObList buttons;
    EXPECT_TRUE(vm.OnDrawFrameNonClientArea(pFrame, buttons, CRect()));
    // The window pointer must be null again once the call has returned.
    EXPECT_EQ(vm.m_pNonClientWnd, nullptr);
    {
        CWindowDC dc(pFrame);
        // Whether the frame is active is not fixed here, so the expected colour is asked for the
        // state it is in now.
        const COLORREF clrBorder = vm.GetFrameBorderColor(vm.IsWindowActive(pFrame));
        // The origin of a CWindowDC is the corner of the whole window, so columns 0 and 299 are
        // its outermost ones. The mask keeps just the three colour bytes.
        EXPECT_EQ(dc.GetPixel(0, 100) & 0xFFFFFF, clrBorder);
        EXPECT_EQ(dc.GetPixel(299, 100) & 0xFFFFFF, clrBorder);
        const CSize border = vm.GetFrameBorders(pFrame);
        // Two rows below the top border lies the caption band, which has the bar face.
        EXPECT_EQ(dc.GetPixel(150, border.cy + 2) & 0xFFFFFF, GD().m_clrBarFace);
    }
    // This also frees the object through the frame's own PostNcDestroy, so pFrame must not be used
    // or deleted afterwards.
    pFrame->DestroyWindow();
}

} // namespace VS2012Frame_test

namespace VS2012Frame_test {

// Empty, inverted, one-pixel and 30,000-pixel rectangles: no crash, and
// nothing drawn outside the rectangle (nothing at all for the empty ones).
TEST_F(VS2012FrameTest, OddRectanglesDrawNothingOutside)
{
    CFrameVm vm;
    CVizoToolbarButton button;
    button.m_nStyle = 0x10000;
    CVizoGridCtrl grid;
    CVizoCaptionButton caption(CVizoCaptionButton::HitClose);
    CObList buttons;
    // The order matters: the docking caption is recognised below by its index 9, so an entry
    // inserted before it means changing that number too.
    const std::function<void(CDC*, CRect)> ops[] = {
        [&](CDC* pDC, CRect r) { vm.OnDrawFrameCaption(pDC, r, WS_CAPTION, 0, CString(L"T"), nullptr, TRUE, buttons, CSize(1, 1)); },
        [&](CDC* pDC, CRect r) { vm.OnDrawFrameCaptionButton(pDC, r, SC_CLOSE, 2, TRUE, TRUE); },
        [&](CDC* pDC, CRect r) { vm.OnDrawFrameCaptionText(pDC, r, CString(L"Title"), TRUE, FALSE); },
        [&](CDC* pDC, CRect r) { vm.OnFillStatusBarFrameBorder(pDC, r, TRUE); },
        [&](CDC* pDC, CRect r) { vm.OnDrawBarGripper(pDC, r, TRUE, nullptr); },
        [&](CDC* pDC, CRect r) { vm.OnDrawTearOffCaption(pDC, r, TRUE); },
        [&](CDC* pDC, CRect r) { vm.OnFillButtonInterior(pDC, &button, r, 2); },
        [&](CDC* pDC, CRect r) { vm.OnDrawButtonBorder(pDC, &button, r, 2); },
        [&](CDC* pDC, CRect r) { vm.OnDrawMenuImageBorder(pDC, &button, r, 0); },
        [&](CDC* pDC, CRect r) { vm.OnFillDockingBarCaption(pDC, nullptr, FALSE, r); },
        [&](CDC* pDC, CRect r) { vm.OnDrawDockingBarCaptionText(pDC, nullptr, TRUE, CString(L"Pane"), r); },
        [&](CDC* pDC, CRect r) {
            // An empty rectangle is not one a caption button can be given.
            if (r.IsRectEmpty())
                return;
            caption.SetRect(r);
            caption.m_bFocused = TRUE;
            vm.OnDrawCaptionButton(pDC, &caption, TRUE, TRUE, FALSE, FALSE, -1);
        },
        [&](CDC* pDC, CRect r) { vm.OnDrawDockingSlider(pDC, nullptr, r, TRUE); },
        [&](CDC* pDC, CRect r) { vm.OnFillToolBoxPageCaption(pDC, r, nullptr, TRUE, TRUE, FALSE); },
        [&](CDC* pDC, CRect r) { vm.OnDrawGridHeaderItemBorder(&grid, pDC, r, TRUE); },
        [&](CDC* pDC, CRect r) { vm.OnDrawGridRowHeaderItemBorder(&grid, pDC, r, FALSE); },
        [&](CDC* pDC, CRect r) { vm.OnDrawGridSelectionBorder(&grid, pDC, r); },
        [&](CDC* pDC, CRect r) { vm.OnFillItemHeaderCell(nullptr, pDC, r); },
    };
    const CRect rects[] = {CRect(20, 20, 20, 20), CRect(30, 30, 10, 10), CRect(20, 20, 21, 21)};
    int nOp = 0;
    for (const auto& op : ops) {
        for (const CRect& r : rects) {
            CVmCanvas canvas(40, 40);
            op(canvas.DC(), r);
            // The docking caption is one pixel taller by design.
            const int nInside = r.IsRectEmpty() ? 0 : r.Width() * (r.Height() + (nOp == 9 ? 1 : 0));
            EXPECT_GE(canvas.Count(kBack), 40 * 40 - nInside) << "operation " << nOp << " " << r.left << "," << r.top;
        }
        // Larger than any display: drawn clipped, without a crash.
        CVmCanvas big(40, 40);
        op(big.DC(), CRect(-15000, -15000, 15000, 15000));
        nOp++;
    }
}

} // namespace VS2012Frame_test
