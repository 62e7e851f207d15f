// The default look's ribbon extras: zoom buttons and sliders, key tips,
// colour palettes, the "more" button, caption document tabs and the
// ribbon's small answers.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoMenuImages.h"
#include "VizoRibbonElements.h"

#include "WinControls.h"

#include <vector>

namespace {

// A temporary manager that shows whether it made its zoom strip and
// records what the ribbon slider operations hand on.
class CProbeManager : public CVizoVisualManager {
public:
    CProbeManager() : CVizoVisualManager(TRUE) {}
    bool HasZoomStrip() const { return m_pZoomButtons != nullptr; }

    struct Thumb {
        BOOL vertical, leftTop, rightBottom;
    };
    std::vector<BOOL> channels;
    std::vector<Thumb> thumbs;
    void OnDrawSliderChannel(CDC*, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect, BOOL) override
    {
        EXPECT_EQ(pSlider, nullptr);
        channels.push_back(bVertical);
    }
    void OnDrawSliderThumb(CDC*, CVizoSliderCtrl*, CRect, BOOL, BOOL, BOOL, BOOL bVertical, BOOL bLeftTop,
                           BOOL bRightBottom, BOOL) override
    {
        thumbs.push_back({bVertical, bLeftTop, bRightBottom});
    }
};

class VizoVmRibbonExtrasTest : public VizoVmTest {
protected:
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
};

// ---- zoom slider buttons ----

TEST_F(VizoVmRibbonExtrasTest, ZoomButtonColours)
{
    CVizoGlobalData& gd = GD();
    struct Expect {
        BOOL hot, pressed, disabled;
        COLORREF border, fill;
    } normal[] = {
        {FALSE, FALSE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarFace},
        {TRUE, FALSE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarHilite},
        {TRUE, TRUE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarShadow},
        {FALSE, TRUE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarFace},
        {TRUE, FALSE, TRUE, gd.m_clrBarShadow, gd.m_clrBarHilite},
    };
    for (const Expect& e : normal) {
        COLORREF border = 0, fill = 0;
        VM()->GetSliderZoomButtonColors(nullptr, e.hot, e.pressed, e.disabled, border, fill);
        EXPECT_EQ(border, e.border) << e.hot << e.pressed << e.disabled;
        EXPECT_EQ(fill, e.fill) << e.hot << e.pressed << e.disabled;
    }
    // High contrast: the highlight when hot or pressed, the border contrasts.
    UseBlackHighContrast();
    COLORREF border = 0, fill = 0;
    VM()->GetSliderZoomButtonColors(nullptr, FALSE, TRUE, FALSE, border, fill);
    EXPECT_EQ(fill, GD().m_clrHilite);
    EXPECT_EQ(border, RGB(0, 0, 0)); // the highlight (26,235,255) is light
    VM()->GetSliderZoomButtonColors(nullptr, FALSE, FALSE, FALSE, border, fill);
    EXPECT_EQ(fill, GD().m_clrBarWindow);
    EXPECT_EQ(border, RGB(255, 255, 255));
}

TEST_F(VizoVmRibbonExtrasTest, ZoomButtonsFromTheStripOrTheFallBack)
{
    const CRect rect(0, 0, 30, 30);
    const CPoint c = rect.CenterPoint();
    struct Case {
        const char* name;
        int bits;
        bool highContrast, strip;
    } cases[] = {{"32 bpp", 32, false, true}, {"8 bpp", 8, false, false}, {"high contrast", 32, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.highContrast)
            UseBlackHighContrast();
        else
            UseBitsPerPixel(k.bits);
        CProbeManager vm;
        CVmCanvas minus(30, 30, kBack), plus(30, 30, kBack);
        vm.OnDrawSliderZoomButton(minus.DC(), nullptr, rect, TRUE, FALSE, FALSE, FALSE);
        vm.OnDrawSliderZoomButton(plus.DC(), nullptr, rect, FALSE, FALSE, FALSE, FALSE);
        EXPECT_EQ(vm.HasZoomStrip(), k.strip);
        COLORREF border = 0, fill = 0;
        vm.GetSliderZoomButtonColors(nullptr, FALSE, FALSE, FALSE, border, fill);
        // The horizontal bar crosses the centre; only plus has the vertical one.
        EXPECT_EQ(minus.At(c.x + 2, c.y), border);
        EXPECT_EQ(plus.At(c.x + 2, c.y), border);
        EXPECT_EQ(plus.At(c.x, c.y - 2), border);
        EXPECT_NE(minus.At(c.x, c.y - 2), border);
        // Outside the circle nothing is touched, the image's own corners
        // (7 pixels from the centre both ways) included.
        for (const CPoint& corner : {CPoint(c.x - 7, c.y - 7), CPoint(c.x + 7, c.y - 7), CPoint(c.x - 7, c.y + 7), CPoint(c.x + 7, c.y + 7)}) {
            EXPECT_EQ(minus.At(corner.x, corner.y), kBack) << corner.x << "," << corner.y;
            EXPECT_EQ(plus.At(corner.x, corner.y), kBack) << corner.x << "," << corner.y;
        }
        EXPECT_EQ(minus.At(0, 0), kBack);
        EXPECT_EQ(minus.At(29, 29), kBack);
        // The circle's outline lies on its edge, 7 pixels from the centre.
        EXPECT_EQ(minus.At(c.x, c.y - 7), border);
    }
}

TEST_F(VizoVmRibbonExtrasTest, DisabledZoomButtonIsHalfTransparent)
{
    CProbeManager vm;
    const CRect rect(0, 0, 30, 30);
    CVmCanvas enabled(30, 30, RGB(0, 0, 0)), disabled(30, 30, RGB(0, 0, 0));
    vm.OnDrawSliderZoomButton(enabled.DC(), nullptr, rect, TRUE, FALSE, FALSE, FALSE);
    vm.OnDrawSliderZoomButton(disabled.DC(), nullptr, rect, TRUE, FALSE, FALSE, TRUE);
    ASSERT_TRUE(vm.HasZoomStrip());
    // A point of the fill, over black: about half as bright.
    const COLORREF e = enabled.At(10, 12), d = disabled.At(10, 12);
    EXPECT_GT(GetGValue(e), 100);
    EXPECT_NEAR(GetGValue(d), GetGValue(e) / 2, 3);
}

// ---- ribbon sliders hand their style on ----

TEST_F(VizoVmRibbonExtrasTest, RibbonSliderStyleToSliderFlags)
{
    struct Case {
        DWORD style;
        BOOL quickAccess;
        BOOL vertical, leftTop, rightBottom;
    } cases[] = {
        {0, FALSE, FALSE, FALSE, TRUE},
        {TBS_VERT, FALSE, TRUE, FALSE, TRUE},
        {TBS_VERT, TRUE, FALSE, FALSE, TRUE}, // on the quick access toolbar: always horizontal
        {TBS_LEFT, FALSE, FALSE, TRUE, FALSE},
        {TBS_BOTH, FALSE, FALSE, TRUE, TRUE},
        {TBS_BOTH | TBS_LEFT | TBS_VERT, FALSE, TRUE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        CProbeManager vm;
        CVizoRibbonSlider slider;
        slider.m_dwStyle = c.style;
        slider.m_bQuickAccessMode = c.quickAccess;
        CVmCanvas canvas(4, 4);
        vm.OnDrawRibbonSliderChannel(canvas.DC(), &slider, CRect(0, 0, 4, 4));
        vm.OnDrawRibbonSliderThumb(canvas.DC(), &slider, CRect(0, 0, 4, 4), FALSE, FALSE, FALSE);
        ASSERT_EQ(vm.channels.size(), 1u);
        ASSERT_EQ(vm.thumbs.size(), 1u);
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " qat " << c.quickAccess);
        EXPECT_EQ(vm.channels[0], c.vertical);
        EXPECT_EQ(vm.thumbs[0].vertical, c.vertical);
        EXPECT_EQ(vm.thumbs[0].leftTop, c.leftTop);
        EXPECT_EQ(vm.thumbs[0].rightBottom, c.rightBottom);
    }
}

// ---- progress, key tips, palettes ----

TEST_F(VizoVmRibbonExtrasTest, RibbonProgressBar)
{
    CVmCanvas canvas(60, 12, kBack);
    VM()->OnDrawRibbonProgressBar(canvas.DC(), nullptr, CRect(0, 0, 60, 12), CRect(0, 0, 30, 12), FALSE);
    EXPECT_EQ(canvas.At(0, 0), GD().m_clrBarShadow);   // frame top-left
    EXPECT_EQ(canvas.At(59, 11), GD().m_clrBarHilite); // frame bottom-right
    EXPECT_EQ(canvas.At(1, 6), GD().m_clrHilite);      // fill, shrunk by one
    EXPECT_EQ(canvas.At(28, 6), GD().m_clrHilite);
    EXPECT_EQ(canvas.At(29, 6), kBack);
    // Nothing done: only the frame.
    CVmCanvas empty(60, 12, kBack);
    VM()->OnDrawRibbonProgressBar(empty.DC(), nullptr, CRect(0, 0, 60, 12), CRect(0, 0, 0, 12), FALSE);
    EXPECT_EQ(empty.Count(GD().m_clrHilite), 0);
}

TEST_F(VizoVmRibbonExtrasTest, KeyTipWithoutVisualStyles)
{
    SetColor(COLOR_INFOBK, RGB(255, 255, 225));
    SetColor(COLOR_INFOTEXT, RGB(10, 20, 30));
    Rebuild();
    CVizoBaseRibbonElement element;
    CVmCanvas canvas(30, 24, kBack);
    VM()->OnDrawRibbonKeyTip(canvas.DC(), &element, CRect(2, 2, 28, 22), L"h");
    EXPECT_EQ(canvas.At(0, 0), kBack); // no theme: the rectangle is not grown
    EXPECT_EQ(canvas.At(2, 2), RGB(10, 20, 30)); // border in the info text colour
    EXPECT_EQ(canvas.At(4, 4), RGB(255, 255, 225));
    EXPECT_GT(canvas.Count(RGB(10, 20, 30)), 4 * 24); // frame and letter
    // Disabled: the letter in button shadow.
    element.m_bIsDisabled = TRUE;
    CVmCanvas disabled(30, 24, kBack);
    VM()->OnDrawRibbonKeyTip(disabled.DC(), &element, CRect(2, 2, 28, 22), L"h");
    EXPECT_GT(disabled.Count(GD().m_clrBtnShadow), 5);
}

TEST_F(VizoVmRibbonExtrasTest, ColourPaletteCells)
{
    const COLORREF kRed = RGB(200, 0, 0), kShadow = GD().m_clrBtnShadow;
    const CRect cell(0, 0, 12, 12);
    struct Case {
        const char* name;
        COLORREF clr;
        BOOL first, last, highlighted;
        COLORREF top, bottom, centre, outerLeft;
    } cases[] = {
        {"single", kRed, TRUE, TRUE, FALSE, kShadow, kShadow, kRed, kBack},
        {"first of a column", kRed, TRUE, FALSE, FALSE, kShadow, kRed, kRed, kBack},
        {"middle of a column", kRed, FALSE, FALSE, FALSE, kRed, kRed, kRed, kBack},
        {"last of a column", kRed, FALSE, TRUE, FALSE, kRed, kShadow, kRed, kBack},
        {"no colour", kNone, TRUE, TRUE, FALSE, kShadow, kShadow, kBack, kBack},
        // Highlighted: a light surround, 3-D frame outside, colour shrunk.
        {"highlighted", kRed, TRUE, TRUE, TRUE, GD().m_clrBarHilite, GD().m_clrBarShadow, kRed, GD().m_clrBarHilite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVmCanvas canvas(12, 12, kBack);
        VM()->OnDrawRibbonColorPaletteBox(canvas.DC(), nullptr, 0, c.clr, cell, c.first, c.last, c.highlighted, FALSE);
        EXPECT_EQ(canvas.At(6, 0), c.top);
        EXPECT_EQ(canvas.At(6, 11), c.bottom);
        EXPECT_EQ(canvas.At(6, 6), c.centre);
        EXPECT_EQ(canvas.At(0, 6), c.outerLeft);
        if (!c.highlighted) {
            EXPECT_EQ(canvas.At(1, 6), kShadow);
        } // left and right edges always
    }
}

// ---- the "more" button ----

TEST_F(VizoVmRibbonExtrasTest, AutoHideButtonDots)
{
    const COLORREF kFill = RGB(40, 40, 120);
    struct Case {
        CRect rect;
        BOOL highlighted;
        COLORREF glyph, expectDots;
        int expectReturn;
    } cases[] = {
        {CRect(0, 0, 40, 12), FALSE, 0xFF000000, GD().m_clrBarText, 40 - 27},
        {CRect(0, 0, 40, 12), TRUE, 0xFF000000, RGB(255, 255, 255), 40 - 27}, // contrast of the dark fill
        {CRect(0, 0, 40, 2), FALSE, RGB(0, 200, 0), RGB(0, 200, 0), 40 - 18},  // dots no taller than the rectangle
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(40, 12, kBack);
        EXPECT_EQ(VM()->OnDrawRibbonAutoHideButton(canvas.DC(), c.rect, c.highlighted, kFill, c.glyph), c.expectReturn);
        const int d = c.rect.Height() < 3 ? c.rect.Height() : 3;
        const int y = c.rect.top + (c.rect.Height() - d) / 2 + d / 2;
        for (int k : {3, 5, 7}) {
            // Two-pixel dots are all edge: only their presence is certain.
            if (d == 3) {
                EXPECT_EQ(canvas.At(c.rect.right - k * d + d / 2, y), c.expectDots) << k;
            }
        }
        if (d < 3) {
            EXPECT_LT(canvas.Count(kBack), 40 * 12);
        } // something is drawn
        EXPECT_EQ(canvas.At(c.rect.right - 4 * d + d / 2, y), c.highlighted ? kFill : kBack);
    }
}

// ---- caption document tabs ----

TEST_F(VizoVmRibbonExtrasTest, CaptionDocumentTabs)
{
    CVizoRibbonCaptionMDITab tab;
    tab.m_rect = CRect(2, 2, 40, 20);
    // The active document: filled in bar face, framed on three sides.
    tab.m_nCheckState = TRUE;
    EXPECT_TRUE(VM()->IsRibbonCaptionMDITabHighlighted(&tab));
    CVmCanvas active(44, 22, kBack);
    EXPECT_EQ(VM()->OnFillRibbonCaptionMDITab(active.DC(), &tab), GD().m_clrBarText);
    VM()->OnDrawRibbonCaptionMDITabBorder(active.DC(), &tab);
    EXPECT_EQ(active.At(20, 19), GD().m_clrBarFace); // checked: the full height
    EXPECT_EQ(active.At(2, 10), GD().m_clrBarShadow);
    EXPECT_EQ(active.At(20, 2), GD().m_clrBarShadow);
    EXPECT_EQ(active.At(39, 10), GD().m_clrBarShadow);

    // Hot, not checked: highlighted, not filled.
    tab.m_nCheckState = FALSE;
    tab.m_bIsHighlighted = TRUE;
    EXPECT_TRUE(VM()->IsRibbonCaptionMDITabHighlighted(&tab));
    EXPECT_EQ(VM()->GetRibbonCaptionMDITabFillColor(&tab), kNone);
    EXPECT_EQ(VM()->GetRibbonCaptionMDITabTextColor(&tab), kNone);
    {
        // Windows 10 on glass: not highlighted, but the accent fill.
        CVizoDrawOnGlass glass;
        CVizoRibbonBar bar;
        tab.m_pRibbonBar = &bar;
        EXPECT_FALSE(VM()->IsRibbonCaptionMDITabHighlighted(&tab));
        EXPECT_NE(VM()->GetRibbonCaptionMDITabFillColor(&tab), kNone);
        tab.m_pRibbonBar = nullptr;
    }

    // An idle tab with a separator: only the right edge, one pixel down.
    tab.m_bIsHighlighted = FALSE;
    tab.m_bSeparator = TRUE;
    CVmCanvas idle(44, 22, kBack);
    VM()->OnDrawRibbonCaptionMDITabBorder(idle.DC(), &tab);
    EXPECT_EQ(idle.At(39, 10), GD().m_clrBarShadow);
    EXPECT_EQ(idle.At(39, 2), kBack);
    EXPECT_EQ(idle.At(39, 3), GD().m_clrBarShadow);
    EXPECT_EQ(idle.At(20, 2), kBack);
    // Neither highlighted nor separated: nothing.
    tab.m_bSeparator = FALSE;
    CVmCanvas none(44, 22, kBack);
    VM()->OnDrawRibbonCaptionMDITabBorder(none.DC(), &tab);
    EXPECT_EQ(none.Count(kBack), 44 * 22);

    // The tabs' buttons are small only before Windows 10.
    EXPECT_FALSE(VM()->IsRibbonCaptionMDITabsButtonSmall(&tab));
    UseWindowsVersion(6, 1, 7601);
    EXPECT_TRUE(VM()->IsRibbonCaptionMDITabsButtonSmall(&tab));
}

// ---- small answers with a rule ----

TEST_F(VizoVmRibbonExtrasTest, PopupPanelMarginAndBackstageColours)
{
    CVizoRibbonBar scenicBar;
    scenicBar.m_bForceScenicLook = TRUE;
    CVizoRibbonCategory scenicCategory;
    scenicCategory.m_pRibbonBar = &scenicBar;
    CVizoRibbonPanel panel, scenicPanel;
    scenicPanel.SetParentCategory(&scenicCategory);
    CVizoRibbonMainPanel mainPanel;
    struct Case {
        CVizoRibbonPanel* panel;
        int margin;
    } cases[] = {{nullptr, 2}, {&mainPanel, 0}, {&scenicPanel, 2}, {&panel, 4}};
    for (const Case& c : cases) {
        // The popup shows its own copy of the panel.
        CVizoRibbonPanelMenu menu(c.panel);
        EXPECT_EQ(VM()->GetRibbonPopupPanelMargin(&menu), c.margin);
    }
    CVizoPopupMenu plain;
    EXPECT_EQ(VM()->GetRibbonPopupPanelMargin(&plain), 2);
    EXPECT_EQ(VM()->GetRibbonPopupPanelMargin(nullptr), 2);

    EXPECT_EQ(VM()->GetRibbonBackstageFormTextColor(), RGB(0, 0, 0));
    UseBlackHighContrast();
    EXPECT_EQ(VM()->GetRibbonBackstageFormTextColor(), GD().m_clrBarText);
    EXPECT_EQ(VM()->GetRibbonBackstageBorderColor(), GD().m_clrBarText);
}

TEST_F(VizoVmRibbonExtrasTest, MinimizeButtonGlyph)
{
    CVizoRibbonMinimizeButton button;
    button.m_rect = CRect(0, 0, 20, 20);
    CVmCanvas minimized(20, 20, RGB(255, 255, 255)), normal(20, 20, RGB(255, 255, 255));
    VM()->OnDrawRibbonMinimizeButton(minimized.DC(), &button, TRUE);
    VM()->OnDrawRibbonMinimizeButton(normal.DC(), &button, FALSE);
    // Two different glyphs, black on the default look.
    EXPECT_FALSE(minimized.SameAs(normal));
    EXPECT_GT(normal.Count(RGB(0, 0, 0)), 0);
    EXPECT_EQ(VM()->GetRibbonMinimizeButtonSize(), CVizoMenuImages::GetImageSize());
}

} // namespace
