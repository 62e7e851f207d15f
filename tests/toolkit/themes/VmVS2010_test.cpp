// The VS2010 look: its colour set-up in each display mode, the dotted dock
// area, and the captions, bars and auto-hide buttons drawn on it.
#include "../../support/VizoVmFixture.h"
#include "VmVS2010Double.h"

#include "VizoAutoHideButton.h"
#include "VizoBaseToolBar.h"
#include "VizoDrawManager.h"
#include "VizoGridCtrl.h"
#include "VizoMenuImages.h"
#include "VizoMiniFrameWnd.h"
#include "VizoStatusBar.h"
#include "VizoThemes.h"
#include "VizoVisualManagerXP.h"
#include "VizoVisualThemes.h"

#include "FrameWnd.h"

#include <set>

namespace vmvs2010_test {

constexpr COLORREF kVsBottomBand = RGB(73, 100, 143);
constexpr COLORREF kVsTopBand = RGB(32, 44, 66);
constexpr COLORREF kVsDots = RGB(54, 73, 105);
constexpr COLORREF kVsWhite = RGB(255, 255, 255);

class VmVS2010Test : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        VIZORegisterThemes();
    }
    static void UseMode(int mode)
    {
        if (mode == 1)
            UseBitsPerPixel(8);
        else if (mode == 2)
            UseBlackHighContrast();
    }
    static DWORD GdiCount() { return ::GetGuiResources(nullptr, GR_GDIOBJECTS); }
};

// An auto-hide button docked on a side, hot or not.
struct CSideButton : CVizoAutoHideButton {
    void Set(DWORD side, BOOL hot)
    {
        m_dwSide = side;
        m_bHighlighted = hot;
    }
};

// ---- colour set-up ----

TEST_F(VmVS2010Test, ColourSetUpGivesTheLooksPalette)
{
    CVs2010Double vm;
    EXPECT_EQ(vm.m_highlightColor, RGB(255, 239, 187));
    EXPECT_EQ(vm.m_highlightPressedColor, RGB(255, 232, 166));
    EXPECT_EQ(vm.m_highlightCheckedColor, RGB(255, 232, 166));
    EXPECT_EQ(vm.m_barBackColor, RGB(208, 215, 236));
    EXPECT_EQ(vm.m_highlightBorderColor, RGB(229, 195, 101));
    EXPECT_EQ(vm.m_pressedBorderColor, RGB(229, 195, 101));
    EXPECT_EQ(vm.m_separatorColor, RGB(133, 145, 162));
    EXPECT_EQ(vm.m_clrEditBorder, RGB(133, 145, 162));
    EXPECT_EQ(vm.m_clrGripper, RGB(96, 114, 140));
    EXPECT_EQ(vm.m_menuBorderColor, RGB(149, 149, 149));
    EXPECT_EQ(vm.m_menuSeparatorColor, RGB(190, 195, 203));
    EXPECT_EQ(vm.m_clrFaceStart, RGB(188, 199, 216));
    EXPECT_EQ(vm.m_clrToolbarDark, RGB(156, 170, 193));
    // Recomputed from the two bar gradient colours, even though they are equal.
    EXPECT_EQ(vm.m_clrBarGradientMid, RGB(167, 181, 204));
    EXPECT_EQ(vm.m_clrBarGradientMid,
              CVizoDrawManager::MixColorsHSV(vm.m_clrFaceFinish, vm.m_clrFaceStart, 0.92, 1, 1));
    EXPECT_FALSE(vm.IsFlatHighlight());
    EXPECT_EQ(vm.GetLightFaceColor(), RGB(255, 232, 166));
    EXPECT_EQ(vm.GetHighlightColor(nullptr, TRUE), RGB(173, 195, 232));
    EXPECT_EQ(vm.GetHighlightColor(nullptr, FALSE), RGB(202, 213, 242));
    EXPECT_EQ(vm.GetHighlightTextColor(nullptr, TRUE), RGB(0, 0, 0));
    EXPECT_EQ(vm.m_clrGridSelection, RGB(62, 83, 120)); // the group-row underline
    EXPECT_EQ(vm.m_clrMainButton, RGB(77, 96, 130));
    EXPECT_FALSE(vm.m_bGripperShadow);
    EXPECT_TRUE(vm.m_connectMenuToButton);
    EXPECT_TRUE(vm.m_bThemedTaskCaptions);
    EXPECT_NE(vm.m_brDialogBackground.GetSafeHandle(), nullptr);

    const CVizoGlobalData& gd = GD();
    EXPECT_EQ(gd.m_clrBarFace, RGB(240, 240, 240));
    EXPECT_EQ(gd.m_clrBarShadow, RGB(160, 160, 160));
    EXPECT_EQ(gd.m_clrBarHilite, kVsWhite);
    EXPECT_EQ(gd.m_clrBarDkShadow, RGB(120, 120, 120));
    EXPECT_EQ(gd.m_clrBarLight, RGB(245, 245, 245));
    CVmCanvas canvas(4, 4);
    canvas.DC()->FillRect(CRect(0, 0, 4, 4), &GD().m_brBarFace);
    EXPECT_EQ(canvas.At(1, 1), RGB(240, 240, 240)) << "the bar-face brush follows the bar face";
}

// Under reduced colours the look is its parent's: system bar colours, the
// VS2008 palette, and no dialog brush of its own.
TEST_F(VmVS2010Test, ReducedColourModesKeepTheParentLook)
{
    for (int mode = 1; mode <= 2; mode++) {
        UseMode(mode);
        // The doubles must not become the active manager the rebuild deletes.
        CVizoVisualManager::GetActive();
        {
        CVs2008Double parent;
        const COLORREF clrParentHighlight = parent.m_highlightColor;
        CVs2010Double vm;
        const CVizoGlobalData& gd = GD();
        EXPECT_EQ(gd.m_clrBarFace, ::GetSysColor(COLOR_BTNFACE)) << mode;
        EXPECT_EQ(gd.m_clrBarShadow, ::GetSysColor(COLOR_BTNSHADOW)) << mode;
        EXPECT_EQ(gd.m_clrBarHilite, ::GetSysColor(COLOR_BTNHIGHLIGHT)) << mode;
        EXPECT_EQ(gd.m_clrBarDkShadow, ::GetSysColor(COLOR_3DDKSHADOW)) << mode;
        EXPECT_EQ(gd.m_clrBarLight, ::GetSysColor(COLOR_3DLIGHT)) << mode;
        EXPECT_EQ(vm.m_highlightColor, clrParentHighlight) << mode;
        EXPECT_EQ(vm.m_brDialogBackground.GetSafeHandle(), nullptr) << mode;

        // Drawing is the parent's, pixel for pixel.
        CVmCanvas mine(60, 30), theirs(60, 30);
        vm.OnFillDockingBarCaption(mine.DC(), nullptr, TRUE, CRect(0, 0, 60, 14));
        parent.OnFillDockingBarCaption(theirs.DC(), nullptr, TRUE, CRect(0, 0, 60, 14));
        vm.OnDrawComboBorder(mine.DC(), CRect(0, 15, 60, 30), FALSE, FALSE, TRUE, nullptr);
        parent.OnDrawComboBorder(theirs.DC(), CRect(0, 15, 60, 30), FALSE, FALSE, TRUE, nullptr);
        EXPECT_TRUE(mine.SameAs(theirs)) << mode;
        CVmCanvas dlgMine(10, 10), dlgTheirs(10, 10);
        vm.OnFillDialogBackground(dlgMine.DC(), nullptr, CRect(0, 0, 10, 10));
        parent.OnFillDialogBackground(dlgTheirs.DC(), nullptr, CRect(0, 0, 10, 10));
        EXPECT_TRUE(dlgMine.SameAs(dlgTheirs)) << mode;
        EXPECT_EQ(vm.GetDockingTabsStyle(FALSE), parent.GetDockingTabsStyle(FALSE)) << mode;
        }

        PlatformSetBitsPerPixel(32);
        PlatformSetHighContrast(FALSE);
        Rebuild();
    }
}

// Each set-up deletes what it re-creates: switching modes back and forth
// leaves no GDI object behind.
TEST_F(VmVS2010Test, SwitchingModesRemakesEveryBrushWithoutLeaks)
{
    CVs2010Double vm;
    vm.OnUpdateSystemColors();
    const DWORD nBefore = GdiCount();
    for (int i = 0; i < 3; i++) {
        GD().m_bIsBlackHighContrast = TRUE;
        vm.OnUpdateSystemColors();
        EXPECT_EQ(vm.m_brDialogBackground.GetSafeHandle(), nullptr);
        GD().m_bIsBlackHighContrast = FALSE;
        vm.OnUpdateSystemColors();
    }
    // The toolkit's own record may have rebuilt its brushes in between.
    EXPECT_LE(GdiCount(), nBefore);
    EXPECT_NE(vm.m_brDialogBackground.GetSafeHandle(), nullptr);
    EXPECT_EQ(vm.m_highlightColor, RGB(255, 239, 187));
}

TEST_F(VmVS2010Test, LookElevenIsFoundByName)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(11));
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass, RUNTIME_CLASS(CVizoVisualManagerVS2010));
    CVizoVisualManager::SetActiveClass(pClass);
    EXPECT_TRUE(CVizoVisualManager::GetActive()->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerVS2010)));
}

// The white menu glyphs are tinted while the look is active and plain again
// once another look replaced it.
TEST_F(VmVS2010Test, WhiteGlyphsAreTintedOnlyWhileTheLookLives)
{
    struct Glyph {
        CVmCanvas canvas{24, 24, RGB(0, 0, 0)};
        Glyph()
        {
            CVizoMenuImages::DrawCentered(canvas.DC(), CVizoMenuImages::IdClose, CRect(0, 0, 24, 24),
                                          CVizoMenuImages::ImageWhite);
        }
    };
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoVisualManager::GetActive();
    Glyph before;
    ASSERT_LT(before.canvas.Count(RGB(0, 0, 0)), 24 * 24) << "the glyph shows";
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2010));
    CVizoVisualManager::GetActive();
    Glyph during;
    EXPECT_FALSE(during.canvas.SameAs(before.canvas));
    int nTinted = 0;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 24; x++)
            nTinted += NearColor(during.canvas.At(x, y), RGB(206, 212, 221), 12);
    EXPECT_GT(nTinted, 0) << "the glyph's solid pixels take the tint";
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoVisualManager::GetActive();
    Glyph after;
    EXPECT_TRUE(after.canvas.SameAs(before.canvas));
}

// ---- the dock area ----

// Reads the gradient's band colour where the pattern has a 1 bit in every row.
COLORREF VsBandAt(CVmCanvas& canvas, int y)
{
    return canvas.At(1, y);
}

TEST_F(VmVS2010Test, DockAreaIsSixtyFourPatternedBands)
{
    CVs2010Double vm;
    CVmCanvas canvas(16, 660);
    vm.OnFillDockingAreaBackground(canvas.DC(), CRect(0, 10, 16, 650), nullptr);
    EXPECT_EQ(VsBandAt(canvas, 649), kVsBottomBand);
    EXPECT_EQ(VsBandAt(canvas, 10), kVsTopBand);
    std::set<COLORREF> bands;
    for (int y = 10; y < 650; y++)
        bands.insert(VsBandAt(canvas, y));
    EXPECT_EQ(bands.size(), 64u);
    // Rows 0xDD, 0xDD, 0x77, 0x77 repeated, the leftmost bit first; the
    // brush is aligned to the DC's origin. 0 bits are the dots.
    const unsigned rows[8] = {0xDD, 0xDD, 0x77, 0x77, 0xDD, 0xDD, 0x77, 0x77};
    for (int y = 640; y < 648; y++)
        for (int x = 0; x < 8; x++) {
            const bool dot = !(rows[y % 8] & (0x80u >> x));
            EXPECT_EQ(canvas.At(x, y), dot ? kVsDots : kVsBottomBand) << x << "," << y;
        }
    // Nothing outside the rectangle.
    EXPECT_EQ(canvas.At(5, 9), kBack);
    EXPECT_EQ(canvas.At(5, 650), kBack);
}

// Two panes stacked in one frame paint one continuous gradient: the lower
// pane's rows are exactly the rows the upper pane would paint further down.
TEST_F(VmVS2010Test, StackedPanesShareOneGradient)
{
    CVs2010Double vm;
    auto* pFrame = new CFrameWnd; // deletes itself
    ASSERT_TRUE(pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 700)));
    CWnd upper, lower;
    ASSERT_TRUE(upper.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 210), pFrame, 1));
    ASSERT_TRUE(lower.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 210, 100, 650), pFrame, 2));

    CVmCanvas top(20, 650), bottom(20, 440);
    vm.OnFillDockingAreaBackground(top.DC(), CRect(0, 0, 20, 650), &upper);
    vm.OnFillDockingAreaBackground(bottom.DC(), CRect(0, 0, 20, 440), &lower);
    int nBoundaries = 0;
    for (int y = 0; y < 440; y++) {
        ASSERT_EQ(VsBandAt(bottom, y), VsBandAt(top, y + 210)) << y;
        nBoundaries += y > 0 && VsBandAt(bottom, y) != VsBandAt(bottom, y - 1);
    }
    EXPECT_GT(nBoundaries, 10) << "the lower pane spans many bands";
    // The gradient runs over the screen height + 10 from the frame's client
    // top, so the client area shows its darker upper bands only.
    EXPECT_NE(VsBandAt(top, 0), kVsBottomBand);
    lower.DestroyWindow();
    upper.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(VmVS2010Test, DockAreaSurvivesDegenerateRectangles)
{
    CVs2010Double vm;
    CSideButton button;
    button.Set(0x2000, TRUE);
    const CRect rects[] = {CRect(5, 5, 5, 5), CRect(20, 20, 5, 5), CRect(3, 3, 4, 4), CRect(0, -15000, 30, 15000)};
    for (const CRect& rect : rects) {
        CVmCanvas canvas(30, 30);
        vm.OnFillDockingAreaBackground(canvas.DC(), rect, nullptr);
        vm.OnDrawDockingSlider(canvas.DC(), nullptr, rect, TRUE);
        vm.OnFillDockingBarCaption(canvas.DC(), nullptr, TRUE, rect);
        vm.OnDrawAutoHideButtonBorder(canvas.DC(), rect, CRect(1, 1, 1, 1), &button);
        int nPainted = 900 - canvas.Count(kBack);
        CRect inside;
        inside.IntersectRect(rect, CRect(0, 0, 30, 30));
        if (rect.IsRectEmpty())
            EXPECT_EQ(nPainted, 0) << rect.left << "," << rect.top;
        else
            EXPECT_LE(nPainted, inside.Width() * (inside.Height() + 1)) << rect.left << "," << rect.top;
    }
    // A 1-pixel area takes the band colour or a dot.
    CVmCanvas one(4, 4);
    vm.OnFillDockingAreaBackground(one.DC(), CRect(1, 1, 2, 2), nullptr);
    // (Under 64 rows only the upper bands have a height.)
    EXPECT_TRUE(one.At(1, 1) == kVsTopBand || one.At(1, 1) == kVsDots);
}

// The dock area is copied from a rendering kept between paints where the DC
// maps pixels one to one. It must give the pixels of the direct pattern fills
// (forced here by the advanced graphics mode) whatever the origins, clip,
// sizes and order of the paints.
TEST_F(VmVS2010Test, CachedDockAreaMatchesTheDirectFill)
{
    CVs2010Double vm;
    auto* pFrame = new CFrameWnd; // deletes itself
    ASSERT_TRUE(pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 700)));
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 213, 100, 650), pFrame, 1));
    struct Case {
        const char* name;
        CRect rect;
        CPoint viewport, brush;
        CRect clip;
        CWnd* pWnd;
    } cases[] = {
        {"plain", CRect(0, 0, 40, 300), {0, 0}, {0, 0}, {}, nullptr},
        {"odd viewport origin", CRect(3, 5, 37, 290), {5, -3}, {0, 0}, {}, nullptr},
        {"brush origin", CRect(1, 2, 40, 200), {0, 0}, {3, 6}, {}, nullptr},
        {"taller span, both origins", CRect(0, 0, 40, 320), {-1, -7}, {2, 1}, {}, nullptr},
        {"wider than any before", CRect(-10, 0, 60, 300), {0, 0}, {0, 0}, {}, nullptr},
        {"caller's clip", CRect(0, 0, 48, 330), {0, 0}, {0, 0}, CRect(7, 11, 30, 100), nullptr},
        {"pane aligned to its frame", CRect(0, 0, 48, 330), {0, 0}, {0, 0}, {}, &pane},
        {"pane, shifted origin", CRect(0, 0, 48, 330), {2, 3}, {0, 0}, {}, &pane},
    };
    for (const Case& c : cases) {
        CVmCanvas cached(48, 330), direct(48, 330);
        for (CVmCanvas* canvas : {&cached, &direct}) {
            canvas->DC()->SetViewportOrg(c.viewport);
            ::SetBrushOrgEx(canvas->DC()->GetSafeHdc(), c.brush.x, c.brush.y, nullptr);
            if (!c.clip.IsRectEmpty())
                canvas->DC()->IntersectClipRect(c.clip);
        }
        ::SetGraphicsMode(direct.DC()->GetSafeHdc(), GM_ADVANCED);
        vm.OnFillDockingAreaBackground(cached.DC(), c.rect, c.pWnd);
        vm.OnFillDockingAreaBackground(direct.DC(), c.rect, c.pWnd);
        for (CVmCanvas* canvas : {&cached, &direct}) {
            canvas->DC()->SetViewportOrg(0, 0);
            canvas->DC()->SelectClipRgn(nullptr);
        }
        EXPECT_NE(cached.Count(kVsDots), 0) << c.name;
        EXPECT_TRUE(cached.SameAs(direct)) << c.name;
    }
    pane.DestroyWindow();
    pFrame->DestroyWindow();
}

// A look switch makes a new instance: it must copy the bands the last one
// rendered (the same pixels), not render the frame height again into a
// bitmap of its own.
TEST_F(VmVS2010Test, DockBandsOutliveTheInstanceThatRenderedThem)
{
    const CRect rect(0, 0, 40, 300);
    CVmCanvas first(40, 300), second(40, 300);
    {
        CVs2010Double vm;
        vm.OnFillDockingAreaBackground(first.DC(), rect, nullptr);
    }
    CVs2010Double vm;
    const DWORD nBefore = GdiCount();
    vm.OnFillDockingAreaBackground(second.DC(), rect, nullptr);
    EXPECT_EQ(GdiCount(), nBefore);
    EXPECT_NE(second.Count(kVsDots), 0);
    EXPECT_TRUE(second.SameAs(first));
}

// Tab rows and captions between frame-sized paints must not take the kept
// bands' place: each would make the next dock-area paint render the whole
// frame again.
TEST_F(VmVS2010Test, SmallDockPiecesKeepTheFrameBandsCached)
{
    CVs2010Double vm;
    CVmCanvas frame(300, 330), strip(190, 40), direct(190, 40);
    vm.OnFillDockingAreaBackground(frame.DC(), CRect(0, 0, 300, 330), nullptr);
    const int nRenders = CVizoVisualManagerVS2010::GetDockCacheRenders();
    ::SetGraphicsMode(direct.DC()->GetSafeHdc(), GM_ADVANCED);
    for (const CRect& r : {CRect(0, 0, 190, 20), CRect(0, 14, 190, 35), CRect(3, 5, 60, 9)}) {
        vm.OnFillDockingAreaBackground(strip.DC(), r, nullptr);
        vm.OnFillDockingAreaBackground(direct.DC(), r, nullptr);
    }
    vm.OnFillDockingAreaBackground(frame.DC(), CRect(0, 0, 300, 330), nullptr);
    EXPECT_EQ(CVizoVisualManagerVS2010::GetDockCacheRenders(), nRenders);
    EXPECT_TRUE(strip.SameAs(direct));
}

// ---- captions, mini frames, bars and auto-hide buttons ----

TEST_F(VmVS2010Test, CaptionsByActivity)
{
    CVs2010Double vm;
    struct Case {
        const char* name;
        BOOL active;
        COLORREF top, bottom, text;
    } cases[] = {
        {"active: pale gold, flat lower half", TRUE, RGB(255, 251, 240), RGB(255, 236, 181), GD().m_clrBarText},
        {"inactive: navy gradient", FALSE, RGB(77, 96, 130), RGB(62, 83, 120), kVsWhite},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(40, 40);
        const COLORREF text = vm.OnFillDockingBarCaption(canvas.DC(), nullptr, c.active, CRect(0, 0, 40, 20));
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_TRUE(NearColor(canvas.At(5, 0), c.top)) << c.name;
        EXPECT_EQ(canvas.At(5, 19), c.bottom) << c.name;
        EXPECT_EQ(canvas.At(5, 20), c.active ? c.bottom : kBack) << c.name << ": one row taller when active";
        EXPECT_EQ(canvas.At(5, 21), kBack) << c.name;
    }
    EXPECT_EQ(vm.GetDockingBarCaptionExtraHeight(), 3);
}

// A toolbar's mini frame keeps the dark caption even while active.
TEST_F(VmVS2010Test, MiniFrameCaptionByContent)
{
    CVs2010Double vm;
    CVmCanvas canvas(20, 20);
    EXPECT_EQ(vm.OnFillMiniFrameCaption(canvas.DC(), CRect(0, 0, 20, 20), nullptr, TRUE), GD().m_clrBarText);
    EXPECT_TRUE(NearColor(canvas.At(5, 0), RGB(255, 251, 240)));
    EXPECT_EQ(vm.OnFillMiniFrameCaption(canvas.DC(), CRect(0, 0, 20, 20), nullptr, FALSE), kVsWhite);
    EXPECT_TRUE(NearColor(canvas.At(5, 0), RGB(77, 96, 130)));
}

TEST_F(VmVS2010Test, AutoHideButtonsByDockSideAndState)
{
    CVs2010Double vm;
    const COLORREF light = RGB(107, 117, 121), dark = RGB(76, 92, 116);
    struct Case {
        DWORD side;
        BOOL hot;
        CPoint ptA, ptB; // inside, near the outer and the inner edge
        COLORREF a, b;
    } cases[] = {
        {0x1000, TRUE, CPoint(1, 10), CPoint(38, 10), light, dark},  // left: light at the left
        {0x4000, TRUE, CPoint(1, 10), CPoint(38, 10), dark, light},  // right
        {0x2000, TRUE, CPoint(10, 1), CPoint(10, 18), light, dark},  // top: light at the top
        {0x8000, TRUE, CPoint(10, 1), CPoint(10, 18), dark, light},  // bottom: light at the bottom
        {0x8000, FALSE, CPoint(10, 2), CPoint(10, 17), RGB(75, 94, 129), RGB(75, 94, 129)},
    };
    for (const Case& c : cases) {
        CSideButton button;
        button.Set(c.side, c.hot);
        CVmCanvas canvas(40, 20);
        vm.OnDrawAutoHideButtonBorder(canvas.DC(), CRect(0, 0, 40, 20), CRect(1, 1, 1, 1), &button);
        EXPECT_TRUE(NearColor(canvas.At(c.ptA.x, c.ptA.y), c.a)) << c.side << " " << c.hot;
        EXPECT_TRUE(NearColor(canvas.At(c.ptB.x, c.ptB.y), c.b)) << c.side << " " << c.hot;
        EXPECT_EQ(vm.GetAutoHideButtonBorderColor(&button), c.hot ? RGB(209, 209, 209) : RGB(54, 78, 111));
    }
    EXPECT_EQ(vm.GetAutoHideButtonTextColor(nullptr), kVsWhite);
    EXPECT_FALSE(vm.IsAutoHideButtonFlat());
}

TEST_F(VmVS2010Test, StatusPaneTextAndSmallAnswers)
{
    CVs2010Double vm;
    VIZO_STATUSPANE_INFO pane;
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &pane), kVsWhite);
    pane.nStyle = SBPS_VIZO_DISABLED;
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &pane), GD().m_clrGrayedText);
    pane.nStyle = 0;
    pane.clrText = RGB(1, 200, 3);
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(nullptr, &pane), RGB(1, 200, 3));
    EXPECT_EQ(vm.GetPrintPreviewBackColor(nullptr), RGB(73, 100, 143));
    EXPECT_EQ(vm.GetRibbonStatusBarTextColor(nullptr), kVsWhite);
}

} // namespace
