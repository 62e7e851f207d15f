// The ribbon and menus in the Office 2013 and 2016 looks: key tips, the
// coloured band over the caption and tab row, the status bar strip, tab text
// and menu labels.
#include "Office2013Fixture.h"

#include "VizoCaptionButton.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonStatusBar.h"
#include "VizoRibbonTab.h"
#include "VizoToolbarButton.h"
#include "VizoToolBarImages.h"
#include "VizoDrawManager.h"

#include <cstdlib>

namespace office2013ribbon_test {

// A ribbon laid out by hand: caption and tab row heights, backstage.
struct CRibbonDouble : CVizoRibbonBar {
    // The fields are set directly, so no window or layout pass is needed. The two heights add up:
    // 20 and 15 give a band over rows 0 to 34.
    CRibbonDouble(int nCaption, int nTabs, BOOL bBackstage = FALSE)
    {
        m_nCaptionHeight = nCaption;
        m_nTabsHeight = nTabs;
        m_bBackstageMode = bBackstage;
    }
};

// The tab keeps the address of the category it is given, so the category must outlive it.
struct CTabDouble : CVizoRibbonTab {
    CTabDouble(CVizoRibbonCategory* pCategory, const CRect& rect, BOOL bHot)
    {
        m_pCategory = pCategory;
        m_rect = rect;
        m_bIsHighlighted = bHot;
    }
};

struct CCaptionButtonDouble : CVizoRibbonCaptionButton {
    CCaptionButtonDouble(UINT nCmd, BOOL bHot, BOOL bPressed) : CVizoRibbonCaptionButton(nCmd)
    {
        // On the 40 by 30 canvas used below, this leaves a bare margin of 5 pixels, so (4, 4) lies
        // just outside the button and (6, 6) just inside.
        m_rect = CRect(5, 5, 35, 25);
        m_bIsHighlighted = bHot;
        m_bIsPressed = bPressed;
    }
};

// Adds nothing to the shared fixture and just gives these tests a suite name of their own.
class Office2013RibbonTest : public OfficeThemeTest {};

TEST_F(Office2013RibbonTest, RibbonCloseCaptionButtonIsRedInEveryLook)
{
    for (int nStyle = 0; nStyle < 4; nStyle++) {
        SCOPED_TRACE(nStyle);
        CVizoVisualManager2016& vm = Look2016(nStyle);
        for (BOOL bPressed : {FALSE, TRUE}) {
            // The button is hot in both passes, so the pressed pass also shows that the pressed
            // colour wins over the hot one.
            CCaptionButtonDouble close(SC_CLOSE, TRUE, bPressed);
            CVmCanvas canvas(40, 30);
            EXPECT_EQ(vm.OnFillRibbonButton(canvas.DC(), &close), RGB(255, 255, 255));
            EXPECT_EQ(canvas.At(6, 6), bPressed ? RGB(241, 112, 122) : RGB(232, 17, 35));
            // The pixel diagonally outside the top left corner must stay bare, which catches a
            // fill that spills over the button's rectangle.
            EXPECT_EQ(canvas.At(4, 4), kBack);
        }
        // A hot minimise button on the band takes the tab highlight.
        if (nStyle != CVizoVisualManager2016::Office2016_White) {
            CCaptionButtonDouble minimise(SC_MINIMIZE, TRUE, FALSE);
            CVmCanvas canvas(40, 30);
            vm.OnFillRibbonButton(canvas.DC(), &minimise);
            EXPECT_EQ(canvas.At(6, 6), vm.m_clrTabHighlight);
        }
    }
}

TEST_F(Office2013RibbonTest, KeyTipsAreYellowInTheDarkLooks)
{
    struct Row {
        int nStyle;
        COLORREF fill;
    };
    const Row rows[] = {{0, RGB(82, 82, 82)}, {1, RGB(255, 214, 51)}, {2, RGB(82, 82, 82)}, {3, RGB(255, 214, 51)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CVmCanvas canvas(40, 30);
        // No ribbon element is passed, so the key tip has to be drawn from the rectangle and the
        // text alone.
        vm.OnDrawRibbonKeyTip(canvas.DC(), nullptr, CRect(5, 5, 35, 25), L"H");
        EXPECT_EQ(canvas.At(6, 6), row.fill);
        EXPECT_EQ(canvas.At(4, 4), kBack);
        // The letter is black on yellow, white on gray.
        const COLORREF clrText = row.fill == RGB(82, 82, 82) ? RGB(255, 255, 255) : RGB(0, 0, 0);
        // The font decides how many pixels the letter covers and smoothing can blend its edges, so
        // one pixel of the pure text colour is enough.
        EXPECT_GT(canvas.Count(clrText), 0);
    }
}

TEST_F(Office2013RibbonTest, CaptionBandCoversCaptionAndTabRow)
{
    struct Row {
        int nStyle;
        BOOL bBackstage;
        bool bBand; // the caption-area colour, else the dialog brush
    };
    // Backstage takes the band away in look 0 but not in look 1, so the expected result depends on
    // the look and the flag together.
    const Row rows[] = {{0, FALSE, true}, {1, FALSE, true}, {3, FALSE, true}, {0, TRUE, false}, {1, TRUE, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nStyle << " backstage " << row.bBackstage);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CRibbonDouble ribbon(20, 15, row.bBackstage);
        // The canvas is 60 rows high and the band 35, which leaves rows below the band to check.
        CVmCanvas canvas(50, 60);
        vm.OnFillBarBackground(canvas.DC(), &ribbon, CRect(0, 0, 50, 60), CRect(0, 0, 50, 60), FALSE);
        const COLORREF clrBand = row.bBand ? vm.m_clrRibbonCaptionArea : vm.m_clrDialogBkgnd;
        EXPECT_EQ(canvas.At(10, 0), clrBand);
        // Row 34 is the last one of the band, 20 + 15 - 1. A fill that stopped at the caption
        // would already fail here.
        EXPECT_EQ(canvas.At(10, 34), clrBand);
        // Row 35, the first below the band, is not checked. From row 36 on the caption-area colour
        // must be gone, with or without backstage.
        EXPECT_NE(canvas.At(10, 36), vm.m_clrRibbonCaptionArea);
    }
}

// Blue prepares the drawn copy of the bar's background image with its white
// turned to a pale accent; the other looks leave the copy empty.
TEST_F(Office2013RibbonTest, BlueTintsTheWhiteOfTheRibbonBackgroundImage)
{
    CRibbonDouble ribbon(20, 15);
    // Points into the bitmap's own pixel memory, so the pixels must be written before the bitmap
    // is added to the list, and the pointer is dead once the bitmap is deleted.
    std::uint32_t* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(4, 4), reinterpret_cast<void**>(&pBits));
    // Eight opaque white pixels and eight of 0xFF204060, which reads as alpha FF, red 20, green
    // 40, blue 60. The checks count pixels and ignore their position, so the row order of the
    // bitmap does not matter.
    for (int i = 0; i < 16; i++)
        pBits[i] = i < 8 ? 0xFFFFFFFFu : 0xFF204060u;
    ribbon.GetBackgroundImage().SetImageSize(CSize(4, 4));
    ribbon.GetBackgroundImage().AddImage(hbmp, TRUE);
    ::DeleteObject(hbmp);
    // Counts the pixels of the 4 by 4 image that match a colour to within 2 per channel, which
    // leaves room for rounding in the tint. For red 0x20, that is 32, values from 30 to 34 pass.
    const auto count = [](CVizoToolBarImages& images, COLORREF clr) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = dc.SelectObject(images.GetImageWell());
        int n = 0;
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++) {
                const COLORREF got = dc.GetPixel(x, y);
                // The channel values are promoted to int before the subtraction, so a negative
                // difference reaches abs intact. The whole condition adds 0 or 1 to the count.
                n += std::abs(GetRValue(got) - GetRValue(clr)) <= 2 && std::abs(GetGValue(got) - GetGValue(clr)) <= 2 &&
                     std::abs(GetBValue(got) - GetBValue(clr)) <= 2;
            }
        // A bitmap can be selected into one device context at a time. Without this step the next
        // count on the same image list could not select it again.
        dc.SelectObject(hOld);
        return n;
    };
    for (int nStyle = 0; nStyle < 4; nStyle++) {
        SCOPED_TRACE(nStyle);
        CVizoVisualManager2016& vm = Look2016(nStyle);
        // A new list for each look, so a count of 0 cannot be hidden by an image left from the
        // look before.
        CVizoToolBarImages prepared;
        vm.OnPrepareRibbonBackgroundImage(&ribbon, prepared);
        if (nStyle != CVizoVisualManager2016::Office2016_Blue) {
            EXPECT_EQ(prepared.GetCount(), 0);
            continue;
        }
        // This must hold before the pixels are read, so the test stops here if there is no image.
        ASSERT_EQ(prepared.GetCount(), 1);
        EXPECT_EQ(count(prepared, CVizoDrawManager::ColorMakeLighter(RGB(43, 87, 154), 0.05, FALSE)), 8);
        EXPECT_EQ(count(prepared, RGB(0x20, 0x40, 0x60)), 8) << "other colours kept";
        // The tint has to go into the copy. If it changed the loaded image, a later look would
        // start from pixels that are no longer white.
        EXPECT_EQ(count(ribbon.GetBackgroundImage(), RGB(255, 255, 255)), 8) << "the loaded image untouched";
    }
}

TEST_F(Office2013RibbonTest, RibbonStatusBarStripUnderAShadowLine)
{
    struct Row {
        int nStyle;
        COLORREF fill;
    };
    const Row rows[] = {{0, RGB(241, 241, 241)}, {1, RGB(85, 85, 85)}, {3, RGB(85, 85, 85)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CVizoRibbonStatusBar bar;
        CVmCanvas canvas(50, 30);
        // The strip covers rows 5 to 24, as the bottom edge of a rectangle is exclusive. Its first
        // row is the shadow line, and rows 4 and 25 must stay bare.
        vm.OnFillBarBackground(canvas.DC(), &bar, CRect(0, 5, 50, 25), CRect(0, 5, 50, 25), FALSE);
        EXPECT_EQ(canvas.At(10, 5), GD().m_clrBarShadow);
        EXPECT_EQ(canvas.At(10, 15), row.fill);
        EXPECT_EQ(canvas.At(10, 4), kBack);
        EXPECT_EQ(canvas.At(10, 25), kBack);
    }
}

TEST_F(Office2013RibbonTest, TabsOnTheBandAreLightAndTheHotOneAccentFilled)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoRibbonCategory category;
    category.SetName(L"Data");
    CTabDouble plain(&category, CRect(0, 0, 60, 24), FALSE);
    CVmCanvas canvas(70, 30);
    // The return value is the text colour for the tab: white when idle, the accent highlight when
    // hot.
    EXPECT_EQ(vm.OnDrawRibbonCategoryTab(canvas.DC(), &plain, FALSE), RGB(255, 255, 255));
    CTabDouble hot(&category, CRect(0, 0, 60, 24), TRUE);
    CVmCanvas hotCanvas(70, 30);
    EXPECT_EQ(vm.OnDrawRibbonCategoryTab(hotCanvas.DC(), &hot, FALSE), vm.m_clrAccentHighlight);
    EXPECT_EQ(hotCanvas.At(30, 10), vm.m_clrAccentLight);
    EXPECT_EQ(hotCanvas.At(30, 0), kBack); // the fill starts 2 pixels down
}

TEST_F(Office2013RibbonTest, ToolbarButtonsAreFilledFlatAndCheckedOnesInset)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoToolbarButton button;
    CVmCanvas other(30, 30);
    // The brush is passed by address. With the accent brush even the middle of the rectangle stays
    // unpainted.
    vm.FillAreaWithBrush(other.DC(), CRect(0, 0, 20, 20), &vm.m_brAccent, &button); // not one of the three: nothing
    EXPECT_EQ(other.At(10, 10), kBack);
    CVmCanvas checked(30, 30);
    button.m_nStyle |= TBBS_VIZO_CHECKED;
    vm.FillAreaWithBrush(checked.DC(), CRect(0, 0, 20, 20), &COfficePeek::HighlightBrush(vm), &button);
    EXPECT_EQ(checked.At(10, 10), RGB(207, 207, 207));
    EXPECT_EQ(checked.At(19, 19), kBack); // one pixel in
    // A plain assignment, so the checked bit set above is dropped and the disabled state is tested
    // alone.
    button.m_nStyle = TBBS_VIZO_DISABLED;
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 0), vm.m_clrTextDisabled);
    button.m_nStyle = 0;
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 0), RGB(70, 70, 70));
}

struct CElementDouble : CVizoRibbonButton {
    explicit CElementDouble(BOOL bDisabled) { m_bIsDisabled = bDisabled; }
};

TEST_F(Office2013RibbonTest, TabRowTextFollowsTheAccentLightness)
{
    CElementDouble enabled(FALSE), disabled(TRUE);
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    EXPECT_EQ(blue.GetRibbonEditDefaultTextColor(&enabled), RGB(255, 255, 255));
    EXPECT_EQ(blue.GetRibbonEditDefaultTextColor(&disabled), RGB(100, 100, 100));
    // A light custom accent: dark text on the band.
    CVizoVisualManager::DestroyActive(FALSE);
    // The custom accent is set after the old manager is destroyed and before the look is asked for
    // again, so the new manager picks it up when it works out its colours. The reference "blue"
    // must not be used from here on.
    COfficePeek::SetAccentChoice(CVizoVisualManagerVS2012::AccentColorCustom);
    COfficePeek::SetAccent(RGB(230, 200, 150));
    CVizoVisualManager2016& light = Look2016(CVizoVisualManager2016::Office2016_Blue);
    EXPECT_TRUE(light.m_bLightAccent);
    EXPECT_EQ(light.m_clrAccent, RGB(230, 200, 150));
    EXPECT_EQ(light.GetRibbonEditDefaultTextColor(&enabled), RGB(10, 10, 10));
    // The caption text follows the same switch: near black when active and a mid gray when
    // inactive, instead of light text on a light band.
    EXPECT_EQ(light.m_clrCaptionText, RGB(10, 10, 10));
    EXPECT_EQ(light.m_clrCaptionTextInactive, RGB(110, 110, 110));
}

struct CMainButtonDouble : CVizoRibbonMainButton {
    CMainButtonDouble() { m_rect = CRect(0, 0, 40, 30); }
};

TEST_F(Office2013RibbonTest, IdleApplicationButtonIsFilledOnlyInWhite)
{
    struct Row {
        int nStyle;
        bool bFilled;
    };
    const Row rows[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        // The query and the drawing are checked side by side, because code that asks whether the
        // button is filled must get an answer that agrees with the pixels.
        EXPECT_EQ(vm.IsRibbonMainButtonFilled(), row.bFilled);
        CMainButtonDouble button;
        CVmCanvas canvas(50, 40);
        vm.OnDrawRibbonMainButton(canvas.DC(), &button);
        EXPECT_EQ(canvas.At(10, 15), row.bFilled ? vm.m_clrAccent : kBack);
    }
}

struct CContextDouble : CVizoRibbonContextCaption {
    explicit CContextDouble(int nColor) : CVizoRibbonContextCaption(L"Tools", 1, nColor) { m_rect = CRect(0, 0, 40, 20); }
};

TEST_F(Office2013RibbonTest, ContextCaptionsOnTheBand)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CContextDouble none(0);
    CVmCanvas plain(50, 30);
    EXPECT_EQ(vm.OnDrawRibbonContextCaption(plain.DC(), &none), GD().m_clrBarText);
    // With colour 0 all 1500 pixels keep the background, so neither a strip nor the caption text
    // is drawn.
    EXPECT_EQ(plain.Count(kBack), 50 * 30);

    CContextDouble red(1);
    const COLORREF clrContext = vm.GetRibbonContextCategoryColor(1);
    // The value -1 means that there is no colour. The shades expected below are derived from this
    // one, so the test stops if it is missing.
    ASSERT_NE(clrContext, static_cast<COLORREF>(-1));
    CVmCanvas canvas(50, 30);
    const COLORREF clrStrip = CVizoDrawManager::ColorMakeLighter(clrContext, 0.1);
    EXPECT_EQ(vm.OnDrawRibbonContextCaption(canvas.DC(), &red), clrStrip);
    EXPECT_EQ(canvas.At(10, 1), clrStrip);
    // Below the strip the body is a darker accent, not a shade of the context colour.
    EXPECT_EQ(canvas.At(10, 10), CVizoDrawManager::ColorMakeDarker(RGB(43, 87, 154), 0.1));
}

TEST_F(Office2013RibbonTest, WhiteImagesByLook)
{
    // The default accent is dark in every look.
    struct Row {
        int nStyle;
        BOOL bDefault, bMenu, bCaption, bStatus;
    };
    // Looks 0 and 2 are exact opposites in all four columns, while looks 1 and 3 want white images
    // everywhere. No single flag could therefore stand in for the four queries.
    const Row rows[] = {{0, FALSE, TRUE, TRUE, FALSE},
                        {1, TRUE, TRUE, TRUE, TRUE},
                        {2, TRUE, FALSE, FALSE, TRUE},
                        {3, TRUE, TRUE, TRUE, TRUE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        EXPECT_EQ(vm.IsRibbonImageWhiteDefault(), row.bDefault);
        EXPECT_EQ(vm.IsRibbonMenuImageWhite(nullptr), row.bMenu);
        EXPECT_EQ(vm.IsRibbonCaptionImageWhite(nullptr), row.bCaption);
        EXPECT_EQ(vm.IsRibbonStatusBarImageWhite(nullptr), row.bStatus);
    }
}

TEST_F(Office2013RibbonTest, MenuLabelsAndTopLevelCase)
{
    struct Row {
        int nStyle;
        COLORREF fill;
    };
    const Row rows[] = {{0, RGB(235, 235, 235)}, {1, RGB(225, 225, 225)}, {2, RGB(238, 238, 238)}, {3, RGB(74, 74, 74)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        EXPECT_FALSE(vm.IsTopLevelMenuUpperCase());
        // The label fills the upper 10 of the 20 rows, so row 15 shows whether the fill stays
        // inside its rectangle.
        CVmCanvas canvas(30, 20);
        EXPECT_EQ(vm.OnDrawMenuLabel(canvas.DC(), CRect(0, 0, 30, 10)), GD().m_clrBarText);
        EXPECT_EQ(canvas.At(5, 5), row.fill);
        EXPECT_EQ(canvas.At(5, 15), kBack);
    }
    // The comparison covers all 32 bits, so a plain RGB(0, 0, 0) with a zero top byte would fail.
    EXPECT_EQ(Look2016(CVizoVisualManager2016::Office2016_Gray).GetImageTintColor(nullptr), 0xFF000000u);

    // The "Blue" popup menu's image column is the bar shadow.
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVmCanvas menu(100, 20);
    // The rectangle starts at x = 2, yet the column is expected to begin one pixel to its left, at
    // x = 1. It still covers x = 10 and has ended before x = 90.
    blue.OnFillMenuItemRun(menu.DC(), CRect(2, 0, 100, 20));
    EXPECT_EQ(menu.At(1, 10), RGB(205, 205, 205));
    EXPECT_EQ(menu.At(10, 10), RGB(205, 205, 205));
    EXPECT_EQ(menu.At(0, 10), kBack);
    EXPECT_EQ(menu.At(90, 10), kBack);
}

TEST_F(Office2013RibbonTest, DegenerateRectanglesDrawNothingOutside)
{
    // An empty rectangle, an inverted one with a width of -10, a single pixel, and one far larger
    // than the 40 by 40 canvas.
    const CRect rects[] = {CRect(), CRect(20, 20, 10, 10), CRect(10, 10, 11, 11), CRect(0, 0, 30000, 30000)};
    for (int nStyle = 0; nStyle < 4; nStyle++) {
        CVizoVisualManager2016& vm = Look2016(nStyle);
        for (const CRect& rect : rects) {
            SCOPED_TRACE(testing::Message() << nStyle << " " << rect.left << "," << rect.top << "," << rect.right);
            // All the drawing calls for one rectangle share this canvas, so a single check at the
            // end covers every one of them.
            CVmCanvas canvas(40, 40);
            vm.OnDrawRibbonKeyTip(canvas.DC(), nullptr, rect, L"K");
            vm.OnDrawMenuLabel(canvas.DC(), rect);
            vm.OnFillMenuItemRun(canvas.DC(), rect);
            CVizoCaptionButton button(CVizoCaptionButton::HitClose);
            button.SetRect(rect);
            button.m_bFocused = TRUE;
            vm.OnDrawCaptionButton(canvas.DC(), &button, TRUE, TRUE, FALSE, FALSE, CVizoMenuImages::IdClose);
            CRibbonDouble ribbon(20, 15);
            vm.OnFillBarBackground(canvas.DC(), &ribbon, rect, rect, FALSE);
            vm.OnDrawLightBoxCloseButton(canvas.DC(), nullptr, rect, TRUE, FALSE);
            // True for the first three rectangles, with widths 0, -10 and 1, none of which
            // contains (30, 30). The huge one does cover that point, so for it the test just asks
            // that the calls return.
            if (rect.Width() <= 1)
                EXPECT_EQ(canvas.At(30, 30), kBack);
        }
    }
}

} // namespace office2013ribbon_test
