// The VS2012 family's ribbon: application button, button fills and their
// text colours, the accent button of the status bar, and the ribbon getters.
#include "ThemeFixture.h"
#include "VmVS2012Double.h"

#include "VizoRibbonButton.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonMainButton.h"
#include "VizoStatusBar.h"

namespace vs2012ribbon_test {

using VS = CVizoVisualManagerVS2012;

// An element whose state the test sets.
template <class T>
struct CStated : T {
    // Writes the state straight into the element's fields, so no window, mouse or ribbon layout is
    // needed to get, say, a hot and disabled button. The trailing defaults mean unchecked, closed
    // and unfocused, and each call overwrites all seven fields, so one element can be reused
    // without leftovers from its previous state.
    void Set(const CRect& rect, BOOL bHot, BOOL bPressed, BOOL bDisabled, int nCheck = 0, BOOL bDropped = FALSE,
             BOOL bFocused = FALSE)
    {
        // The base class is a template parameter, so its members are found only through this->; a
        // bare m_rect would not compile.
        this->m_rect = rect;
        this->m_bIsHighlighted = bHot;
        this->m_bIsPressed = bPressed;
        this->m_bIsDisabled = bDisabled;
        this->m_nCheckState = nCheck;
        this->m_bIsDroppedDown = bDropped;
        this->m_bIsFocused = bFocused;
    }
};

// The tests pair an element in a chosen state with a manager double, then check both the colour
// the manager returns and the pixels it leaves behind. Several of them change static accent or
// style settings, so a test that depends on such a setting has to assign it itself.
class VS2012RibbonTest : public VizoThemeTest {
protected:
    CVsFamilySettingsGuard m_guard;
};

TEST_F(VS2012RibbonTest, ApplicationButtonStates)
{
    CVs2012Double vm;
    // The disabled row is hot as well, which shows that disabled wins over hot. The focused row is
    // the one where edge and inside differ: it takes the hot fill with a lighter outline.
    const struct {
        const char* what;
        BOOL hot, disabled, focused;
        COLORREF inside, edge;
    } rows[] = {
        {"idle", FALSE, FALSE, FALSE, RGB(0, 122, 204), RGB(0, 122, 204)},
        {"hot", TRUE, FALSE, FALSE, RGB(0, 140, 234), RGB(0, 140, 234)},
        {"disabled", TRUE, TRUE, FALSE, RGB(204, 206, 219), RGB(204, 206, 219)},
        {"focused", FALSE, FALSE, TRUE, RGB(0, 140, 234), RGB(0, 170, 255)},
    };
    for (const auto& row : rows) {
        CStated<CVizoRibbonMainButton> button;
        button.Set(CRect(0, 0, 40, 30), row.hot, FALSE, row.disabled, 0, FALSE, row.focused);
        // The canvas is exactly as large as the button, so background left at (0, 1) and (38, 10)
        // comes from the manager shrinking the 40 x 30 rectangle, not from space around it.
        CVmCanvas canvas(40, 30);
        vm.OnDrawRibbonMainButton(canvas.DC(), &button);
        EXPECT_EQ(canvas.At(0, 1), kBack) << row.what << ": two rows left at the top";
        EXPECT_EQ(canvas.At(38, 10), kBack) << row.what << ": two columns at the right";
        EXPECT_EQ(canvas.At(20, 15), row.inside) << row.what;
        EXPECT_EQ(canvas.At(1, 10), row.edge) << row.what;
    }
}

// What a ribbon button fills and the text colour it answers.
TEST_F(VS2012RibbonTest, ButtonFillsAndText)
{
    CVs2012Double vm;
    const COLORREF clrHover = RGB(254, 254, 254), clrPressed = RGB(0, 122, 204), clrChecked = RGB(239, 239, 242);
    // White text is answered just where the fill is the accent, that is for pressed and for
    // checked. Hovering over a checked button swaps the accent for the light checked fill, and the
    // answer goes back to kNone.
    const struct {
        const char* what;
        BOOL hot, pressed, disabled;
        int check;
        COLORREF fill, text;
    } rows[] = {
        {"idle", FALSE, FALSE, FALSE, 0, kBack, kNone},
        {"hot", TRUE, FALSE, FALSE, 0, clrHover, kNone},
        {"pressed", TRUE, TRUE, FALSE, 0, clrPressed, RGB(255, 255, 255)},
        {"checked", FALSE, FALSE, FALSE, 1, clrPressed, RGB(255, 255, 255)},
        {"checked and hot", TRUE, FALSE, FALSE, 1, clrChecked, kNone},
        {"checked and disabled", FALSE, FALSE, TRUE, 1, kBack, kNone},
    };
    for (const auto& row : rows) {
        CStated<CVizoRibbonButton> button;
        // The rectangle starts at (2, 2) inside a larger canvas, so the pixel at (1, 1) reveals a
        // fill that spills over the edge.
        button.Set(CRect(2, 2, 42, 22), row.hot, row.pressed, row.disabled, row.check);
        CVmCanvas canvas(50, 30);
        EXPECT_EQ(vm.OnFillRibbonButton(canvas.DC(), &button), row.text) << row.what;
        EXPECT_EQ(canvas.At(20, 12), row.fill) << row.what;
        EXPECT_EQ(canvas.At(1, 1), kBack) << row.what;
    }
    // A checked, disabled button is only outlined, in the pressed colour.
    CStated<CVizoRibbonButton> off;
    off.Set(CRect(2, 2, 42, 22), FALSE, FALSE, TRUE, 1);
    CVmCanvas canvas(50, 30);
    vm.OnFillRibbonButton(canvas.DC(), &off);
    // Column 2 is the left edge of the button. The table has already shown that its middle stays
    // background in this state, so the two together mean an outline without a fill.
    EXPECT_EQ(canvas.At(2, 12), clrPressed);
}

// The status bar's accent button: idle answers the image colour, hot and
// checked fill with an accent variant and answer its contrast.
TEST_F(VS2012RibbonTest, AccentButton)
{
    CVs2012Double vm;
    CStated<CVizoRibbonButton> button;
    // One canvas serves all the states. That works because the idle call leaves it unpainted and
    // each later fill covers what the previous one left at (10, 10).
    CVmCanvas canvas(30, 20);
    button.Set(CRect(0, 0, 30, 20), FALSE, FALSE, FALSE);
    EXPECT_EQ(vm.OnFillRibbonAccentButton(canvas.DC(), &button), RGB(255, 255, 255)) << "white images on a dark accent";
    EXPECT_EQ(canvas.At(10, 10), kBack);
    button.Set(CRect(0, 0, 30, 20), TRUE, FALSE, FALSE);
    vm.OnFillRibbonAccentButton(canvas.DC(), &button);
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 140, 234)) << "hot: the light variant";
    button.Set(CRect(0, 0, 30, 20), FALSE, FALSE, FALSE, 1);
    vm.OnFillRibbonAccentButton(canvas.DC(), &button);
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 91, 153)) << "checked: the text variant of a dark accent";

    // The manager already exists when this static changes, so the next result shows that the
    // caption accent is read at drawing time. The button is still checked, and black stays black
    // however much it is darkened, so the expected value doesn't depend on the factor.
    VS::m_clrCaptionAccent = RGB(0, 0, 0);
    vm.OnFillRibbonAccentButton(canvas.DC(), &button);
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 0)) << "a caption accent darkened";
}

TEST_F(VS2012RibbonTest, WhiteImagesFollowTheAccents)
{
    // A caption accent other than kNone overrides the accent. The pale (230, 200, 150) alone gives
    // FALSE, but with a black caption accent the answer turns TRUE; the blue accent alone gives
    // TRUE, but with a white one it turns FALSE. The last two rows bracket the limit with reds:
    // (200, 0, 0) still counts as dark, (255, 200, 200) as light.
    const struct {
        COLORREF accent, captionAccent;
        BOOL white;
    } rows[] = {
        {RGB(0, 122, 204), kNone, TRUE},          {RGB(230, 200, 150), kNone, FALSE},
        {RGB(230, 200, 150), RGB(0, 0, 0), TRUE}, {RGB(0, 122, 204), RGB(255, 255, 255), FALSE},
        {RGB(0, 122, 204), RGB(200, 0, 0), TRUE}, {RGB(0, 122, 204), RGB(255, 200, 200), FALSE},
    };
    VS::m_AccentColor = VS::AccentColorCustom;
    for (const auto& row : rows) {
        // Both accents are assigned before the manager is built, so whatever it derives from them
        // while being constructed belongs to this row.
        VS::m_clrAccent = row.accent;
        VS::m_clrCaptionAccent = row.captionAccent;
        CVs2012Double vm;
        EXPECT_EQ(vm.IsRibbonImageWhiteDefault(), row.white) << std::hex << row.accent << " " << row.captionAccent;
        EXPECT_EQ(vm.IsRibbonStatusBarImageWhite(nullptr), row.white);
    }
}

TEST_F(VS2012RibbonTest, GettersAndSeparator)
{
    CVs2012Double vm;
    CVmCanvas canvas(20, 20);
    EXPECT_EQ(vm.OnDrawRibbonHorzSeparator(canvas.DC(), nullptr, 0, 10, 20), RGB(30, 30, 30));
    // 20 x 20 is 400 pixels, so the call painted nothing and only returned a colour.
    EXPECT_EQ(canvas.Count(kBack), 400) << "the separator is the caller's to draw";
    EXPECT_EQ(vm.GetRibbonBackstageLeftPaneTextColor(), RGB(255, 255, 255));
    EXPECT_EQ(vm.GetRibbonBackstageBorderColor(), RGB(0, 122, 204));
    EXPECT_EQ(vm.GetRibbonBarTextColor(TRUE), RGB(162, 164, 165));
    EXPECT_EQ(vm.GetRibbonBarTextColor(FALSE), RGB(30, 30, 30));
    EXPECT_EQ(vm.GetRibbonEditBackgroundColor(nullptr, FALSE, TRUE), RGB(239, 239, 242));
    EXPECT_EQ(vm.GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE), RGB(254, 254, 254));
    CStated<CVizoRibbonMainButton> main;
    EXPECT_EQ(vm.GetRibbonMainButtonTextColor(&main), RGB(253, 253, 253));
    // An empty rectangle is enough here because a text colour query depends on the state and not
    // on the geometry.
    main.Set(CRect(), FALSE, FALSE, TRUE);
    EXPECT_EQ(vm.GetRibbonMainButtonTextColor(&main), RGB(128, 128, 128));
    EXPECT_TRUE(vm.IsRibbonQATImageWhite(nullptr)) << "white text on the accent: white images";
}

// Links: accent variants by style and state, on the bar and on a status bar.
TEST_F(VS2012RibbonTest, HyperlinkColours)
{
    CVizoStatusBar statusBar; // never created: only its address is read
    // Hovering works in opposite directions by style: in light the link goes from the light
    // variant to a darker one, in dark from the accent scaled to 140 percent back to the plain
    // accent. On the status bar it goes from near white to light blue.
    const struct {
        VS::Style style;
        bool onStatusBar;
        BOOL hot;
        COLORREF clr;
    } rows[] = {
        {VS::VS2012_Light, false, FALSE, RGB(0, 140, 234)}, {VS::VS2012_Light, false, TRUE, RGB(0, 91, 153)},
        {VS::VS2012_Dark, false, FALSE, CVizoDrawManager::ScaleColorPercent(RGB(0, 122, 204), 140)},
        {VS::VS2012_Dark, false, TRUE, RGB(0, 122, 204)},
        {VS::VS2012_Light, true, FALSE, RGB(254, 254, 254)}, {VS::VS2012_Light, true, TRUE, RGB(0, 170, 255)},
    };
    for (const auto& row : rows) {
        VS::m_Style = row.style;
        CVs2012Double vm;
        CStated<CVizoRibbonHyperlink> link;
        link.Set(CRect(0, 0, 40, 12), row.hot, FALSE, FALSE);
        // This pointer alone tells the manager where the link sits; null means it is not on a
        // status bar.
        link.m_pRibbonStatusBar = row.onStatusBar ? &statusBar : nullptr;
        EXPECT_EQ(vm.GetRibbonHyperlinkTextColor(&link), row.clr) << row.style << row.onStatusBar << row.hot;
    }
}

// The 8-bit display gets the parent's application button.
TEST_F(VS2012RibbonTest, ReducedColoursDrawTheParent)
{
    UseBitsPerPixel(8);
    // The result is dropped, since the call is made for its effect. It has to stay between the
    // change of colour depth and the construction of the two managers.
    CVizoVisualManager::GetActive();
    CVs2012Double vm;
    CVizoVisualManagerVS2010 parent;
    CStated<CVizoRibbonMainButton> button;
    // Hot is a telling state: at full colour depth it would give the flat (0, 140, 234) fill,
    // which the parent comparison would expose.
    button.Set(CRect(0, 0, 40, 30), TRUE, FALSE, FALSE);
    CVmCanvas mine(40, 30), theirs(40, 30);
    vm.OnDrawRibbonMainButton(mine.DC(), &button);
    parent.OnDrawRibbonMainButton(theirs.DC(), &button);
    // Comparing whole canvases avoids naming the parent's colours, so this test needs no change
    // when the parent's look does.
    EXPECT_TRUE(mine.SameAs(theirs));
    EXPECT_FALSE(vm.IsRibbonImageWhiteDefault());
}

} // namespace vs2012ribbon_test
