// The VS2012 family's colour answers: content windows, the breadcrumb, the
// explorer images, the calendar, charts, gauges, the switch and the info box,
// in each style, and under the fallback.
#include "VS2012DrawFixture.h"

#include "VizoBreadcrumb.h"
#include "VizoCalendar.h"
#include "VizoColorSets.h"
#include "VizoDrawManager.h"
#include "VizoToolBarImages.h"
#include "VizoToolkitStartUp.h"

#include <cstdint>

namespace vs2012content_test {

// Asks a look for its colours, either by passing a record or references for it to fill, or by
// letting it paint a small canvas, and compares the answers with literals, with the look's own
// members or with the global data from GD(). The calendar test needs real windows, because whether
// a calendar is disabled is a property of its window; the other controls are plain objects or null
// pointers. Literals are used where the value itself matters, members where it matters only that
// the right source was chosen. The fallback cases switch the mode first and then make the look.
constexpr COLORREF kAccent = RGB(0, 122, 204);
constexpr COLORREF kAccentHighlight = RGB(0, 170, 255);
constexpr COLORREF kAccentText = RGB(0, 91, 153);
constexpr COLORREF kGreen = RGB(51, 153, 51);
constexpr COLORREF kExplorerBlue = RGB(3, 132, 194);
constexpr COLORREF kOther = RGB(200, 30, 30);
// RGB() leaves the top byte zero, so this value cannot equal a colour a program has set, not even
// black.
constexpr COLORREF kUnset = 0xFF000000u;

// Owns the parent window for the tests that need one. It is destroyed before the base fixture is
// torn down, and only if the test created it.
class VS2012ContentTest : public VS2012DrawTest {
protected:
    void TearDown() override
    {
        // Tests that use no window leave the handle null, and a failed creation does the same.
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
        VS2012DrawTest::TearDown();
    }
    CWnd m_parent;
};

// ---- calendar ----

TEST_F(VS2012ContentTest, CalendarColoursFollowTheAccentAndGreyOutWhenDisabled)
{
    // ASSERT rather than EXPECT, since the calendars below cannot be created without their parent.
    ASSERT_TRUE(m_parent.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CVizoCalendar enabled, disabled;
    ASSERT_TRUE(enabled.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 180), &m_parent, 1));
    // WS_DISABLED is the difference that counts between the two calendars; the look has to find it
    // through the window it is given.
    ASSERT_TRUE(disabled.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(200, 0, 400, 180), &m_parent, 2));
    enabled.SetVisualManagerStyle(TRUE);
    disabled.SetVisualManagerStyle(TRUE);

    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    VIZO_CALENDAR_COLORS colors;
    vm->GetCalendarColors(&enabled, colors);
    // In the order of Entry(0) to Entry(8), so a colour written to a neighbouring field fails at
    // its own index. Entry 7 is expected to stay without a colour.
    const COLORREF expected[9] = {RGB(239, 239, 242), RGB(30, 30, 30), kAccentHighlight, RGB(255, 255, 255),
                                  kAccentText, vm->m_clrWindow, RGB(30, 30, 30), kNone, vm->m_separatorColor};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(colors.Entry(i), expected[i]) << i;

    // Its highlight keeps every byte above 128.
    auto pale = Make<CVs2012Draw>(VS::VS2012_Light, VS::AccentColorCustom, RGB(240, 225, 200));
    // The same record is filled again, so the selected text has to be overwritten and not left
    // from the first look.
    pale->GetCalendarColors(&enabled, colors);
    EXPECT_EQ(colors.clrSelectedText, RGB(0, 0, 0)) << "dark text on a pale selection";

    // Text, selection text and day texts grey in every style and look.
    for (VS::Style style : {VS::VS2012_Light, VS::VS2012_Dark, VS::VS2012_Blue}) {
        // Look 0 is the VS2012 one and look 1 the VS2019 one, both held through the VS2012 base
        // pointer, so the call goes through the virtual method.
        for (int look = 0; look < 2; look++) {
            std::unique_ptr<CVizoVisualManagerVS2012> p;
            if (look == 0)
                p = Make<CVs2012Draw>(style);
            else
                p = Make<CVs2019Draw>(style);
            // A new record for each look, so that no grey from the previous round can satisfy the
            // checks.
            VIZO_CALENDAR_COLORS grey;
            p->GetCalendarColors(&disabled, grey);
            EXPECT_EQ(grey.clrCaptionText, GD().m_clrGrayedText) << style << "/" << look;
            EXPECT_EQ(grey.clrSelectedText, GD().m_clrGrayedText) << style << "/" << look;
            EXPECT_EQ(grey.clrText, GD().m_clrGrayedText) << style << "/" << look;
        }
    }
}

// ---- breadcrumb ----

TEST_F(VS2012ContentTest, BreadcrumbItemsFillAndColourByState)
{
    CVizoBreadcrumb crumb;
    crumb.m_bVisualManagerStyle = TRUE;
    // In the state column 0x1 is pressed, 0x40 is hot, 0x800 is the one drawn with the checked
    // fill, and 0 asks for nothing.
    struct Case {
        const char* name;
        VS::Style style;
        int state;
        COLORREF fill, text;
    } cases[] = {
        {"light pressed: white on the pressed fill", VS::VS2012_Light, 0x1, kAccent, RGB(255, 255, 255)},
        {"light hot: the accent text on the hover fill", VS::VS2012_Light, 0x40, RGB(254, 254, 254), kAccentText},
        {"dark pressed: the bar text", VS::VS2012_Dark, 0x1, kAccent, RGB(241, 241, 241)},
        {"the third state: the checked fill, the bar text", VS::VS2012_Light, 0x800, RGB(239, 239, 242),
         RGB(30, 30, 30)},
        {"no state: nothing", VS::VS2012_Light, 0, kBack, kNone},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        CVmCanvas canvas(30, 16);
        // The final kNone says that the caller has no colour of its own, which leaves the choice
        // to the look.
        vm->OnFillBreadcrumbItem(canvas.DC(), &crumb, nullptr, CRect(0, 0, 30, 16), c.state, kNone);
        // The last column of the item, so the fill is shown to reach the right edge.
        EXPECT_EQ(canvas.At(29, 8), c.fill) << c.name;
        // The glyph colour is asked for separately but has to go with the fill just drawn for the
        // same state.
        EXPECT_EQ(vm->BreadcrumbGlyphColor(c.state), c.text) << c.name;
    }
    // A colour of the caller's own wins; a breadcrumb outside the manager's style keeps the base.
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVmCanvas own(30, 16);
    // The state is hot, which would otherwise give the near-white hover fill.
    vm->OnFillBreadcrumbItem(own.DC(), &crumb, nullptr, CRect(0, 0, 30, 16), 0x40, kOther);
    EXPECT_EQ(own.At(5, 8), kOther);
    CVizoBreadcrumb plain;
    CVmCanvas mine(30, 16), theirs(30, 16);
    vm->OnFillBreadcrumbItem(mine.DC(), &plain, nullptr, CRect(0, 0, 30, 16), 0x40, kNone);
    // The qualified call skips the override and draws the base picture, so the comparison needs no
    // knowledge of the base colours.
    vm->CVizoVisualManagerVS2010::OnFillBreadcrumbItem(theirs.DC(), &plain, nullptr, CRect(0, 0, 30, 16), 0x40, kNone);
    EXPECT_TRUE(mine.SameAs(theirs));

    CVmCanvas back(30, 16);
    // One call does two jobs: it paints the background and returns the text colour that belongs on
    // it.
    EXPECT_EQ(vm->OnFillBreadcrumbBackground(back.DC(), &crumb, CRect(0, 0, 30, 16)), GD().m_clrBarText);
    EXPECT_EQ(back.At(5, 5), vm->m_clrWindow);
    CVmCanvas progress(30, 16);
    // Only columns 0 to 9 belong to the progress; column 15 shows that the rest of the bar is left
    // to the background.
    vm->OnDrawBreadcrumbProgress(progress.DC(), &crumb, CRect(0, 0, 30, 16), CRect(0, 0, 10, 16), 33);
    EXPECT_EQ(progress.At(5, 5), kAccentHighlight);
    EXPECT_EQ(progress.At(15, 5), kBack);
}

// ---- explorer images ----

TEST_F(VS2012ContentTest, ExplorerImagesTakeTheAccentUnlessItIsTheDefaultBlue)
{
    // Builds a 4 x 4 image whose first eight pixels are the default blue and whose other eight are
    // an unrelated colour.
    const auto makeImages = [](CVizoToolBarImages& images) {
        std::uint32_t* pBits = nullptr;
        HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(4, 4), reinterpret_cast<void**>(&pBits));
        for (int i = 0; i < 16; i++) {
            const COLORREF c = i < 8 ? kExplorerBlue : kOther;
            // A COLORREF keeps red in the lowest byte, a 32-bit bitmap pixel keeps blue there, so
            // the channels are put together by hand with full alpha. The blue, RGB(3, 132, 194),
            // becomes 0xFF0384C2.
            pBits[i] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
        images.SetImageSize(CSize(4, 4));
        images.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
    };
    // Counts the pixels of one colour by selecting the images' bitmap into a temporary memory DC.
    const auto pixelsOf = [](CVizoToolBarImages& images, int nCount, COLORREF clr) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = dc.SelectObject(images.GetImageWell());
        int n = 0;
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                n += (dc.GetPixel(x, y) & 0xFFFFFF) == clr;
        // Puts the old bitmap back before the DC goes, because GDI lets a bitmap be selected into
        // only one DC at a time and this one is still needed.
        dc.SelectObject(hOld);
        (void)nCount;
        return n;
    };
    auto blue = Make<CVs2012Draw>(VS::VS2012_Light);
    CVizoToolBarImages untouched;
    makeImages(untouched);
    EXPECT_TRUE(blue->OnPrepareExplorerNavImages(&untouched, CSize(4, 4)));
    EXPECT_EQ(pixelsOf(untouched, 16, kExplorerBlue), 8);

    auto green = Make<CVs2012Draw>(VS::VS2012_Light, VS::AccentColorGreen);
    CVizoToolBarImages recoloured;
    makeImages(recoloured);
    EXPECT_TRUE(green->OnPrepareExplorerNavImages(&recoloured, CSize(4, 4)));
    EXPECT_EQ(pixelsOf(recoloured, 16, kGreen), 8);
    // The unrelated pixels must survive: recolouring replaces one colour and does not tint the
    // whole image.
    EXPECT_EQ(pixelsOf(recoloured, 16, kOther), 8);

    // The toolkit's own navigation images: every accent pixel follows.
    for (BOOL bLarge : {FALSE, TRUE}) {
        CVizoToolBarImages images;
        ASSERT_TRUE(images.Load(green->GetExplorerNavButtonsImageId(bLarge), VIZOGetToolkitResourceModule()));
        const CSize size = images.GetImageSize();
        const auto count = [&](COLORREF clr) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = dc.SelectObject(images.GetImageWell());
            int n = 0;
            // The images lie side by side in one bitmap, so the width is that of a single image
            // times their number.
            for (int y = 0; y < size.cy; y++)
                for (int x = 0; x < size.cx * images.GetCount(); x++)
                    n += (dc.GetPixel(x, y) & 0xFFFFFF) == clr;
            dc.SelectObject(hOld);
            return n;
        };
        // Counted before the recolouring. It must be above zero, or the comparison of the two
        // counts would hold for a bitmap with nothing to recolour.
        const int nBlue = count(kExplorerBlue);
        EXPECT_GT(nBlue, 0) << bLarge;
        green->OnPrepareExplorerNavImages(&images, size);
        EXPECT_EQ(count(kExplorerBlue), 0) << bLarge;
        // An equal count means that each blue pixel turned into exactly the green and none into
        // some shade between.
        EXPECT_EQ(count(kGreen), nBlue) << bLarge;
    }

    EXPECT_EQ(green->GetExplorerNavButtonsImageId(TRUE), 17286u);
    EXPECT_EQ(green->GetExplorerNavFrameImageId(FALSE), 17285u);
    EXPECT_EQ(green->GetExplorerNavHistoryButtonImageState(FALSE, FALSE), 4);
    auto dark = Make<CVs2012Draw>(VS::VS2012_Dark);
    EXPECT_EQ(dark->GetExplorerNavHistoryButtonImageState(FALSE, TRUE), 4);
    EXPECT_EQ(dark->GetExplorerNavHistoryButtonImageState(TRUE, FALSE), 5);
}

// ---- info box, charts, gauges, switch ----

TEST_F(VS2012ContentTest, InfoBoxKeepsTheColoursTheProgramSet)
{
    CVizoInfoBoxColors colors;
    for (VS::Style style : {VS::VS2012_Light, VS::VS2012_Dark}) {
        auto vm = Make<CVs2012Draw>(style);
        // Only the text counts as set by the program; the other three carry the marker and have to
        // be filled in.
        COLORREF back = kUnset, text = kOther, frame = kUnset, link = kUnset;
        vm->GetInfoBoxColors(colors, back, text, frame, link);
        // The dark style takes the missing colours from its own members, the light one from fixed
        // values and the system's link colour.
        const BOOL dark = style == VS::VS2012_Dark;
        EXPECT_EQ(back, dark ? vm->m_clrWindow : RGB(252, 245, 195)) << style;
        EXPECT_EQ(text, kOther) << style;
        EXPECT_EQ(frame, dark ? vm->m_separatorColor : RGB(220, 220, 220)) << style;
        EXPECT_EQ(link, dark ? vm->m_clrAccentText : ::GetSysColor(COLOR_HOTLIGHT)) << style;
    }
}

TEST_F(VS2012ContentTest, ChartGaugeAndSwitchRecordsTakeTheAccentByPosition)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVizoChartColors chart;
    vm->GetChartColors(chart);
    // The record holds colours of the drawing library's own type, so they are cast back to be
    // compared with the global data.
    EXPECT_EQ(static_cast<COLORREF>(chart.clr[0]), GD().m_clrBarText);
    EXPECT_EQ(static_cast<COLORREF>(chart.clr[1]), GD().m_clrBarHilite);
    EXPECT_EQ(static_cast<COLORREF>(chart.clr[2]), GD().m_clrBarDkShadow);
    EXPECT_DOUBLE_EQ(chart.dblOpacity, 0.08);

    CVizoCircularGaugeColors circular;
    vm->GetCircularGaugeColors(circular);
    CVizoLinearGaugeColors linear;
    vm->GetLinearGaugeColors(linear);
    // The empty brushes sit on either side of a filled one, so a shift by one position in the
    // record would be caught.
    for (int i : {10, 12})
        EXPECT_TRUE(circular.Brush(i).IsEmpty()) << i;
    EXPECT_FALSE(circular.Brush(11).IsEmpty());
    // Whole brushes are compared, so the opacity of 1.0 has to match as well as the colour.
    EXPECT_TRUE(circular.Brush(0).IsEqual(CVizoBrush(CVizoColor(kAccent, 1.0))));
    EXPECT_TRUE(linear.Brush(1).IsEqual(CVizoBrush(CVizoColor(kAccentText, 1.0))));
    EXPECT_TRUE(linear.Brush(7).IsEqual(CVizoBrush(CVizoColor(vm->m_clrWindow, 1.0))));

    CVizoSwitchColors plain, second;
    vm->GetSwitchColors(plain, FALSE);
    vm->GetSwitchColors(second, TRUE);
    EXPECT_TRUE(plain.br[4].IsEqual(CVizoBrush(CVizoColor(kAccent, 1.0))));
    EXPECT_TRUE(plain.br[6].IsEqual(CVizoBrush(CVizoColor(CVizoDrawManager::GetContrastTextColor(kAccent), 1.0))));
    EXPECT_TRUE(second.br[5].IsEqual(CVizoBrush(CVizoColor(vm->m_clrWindow, 1.0))));

    // The light expectations that read GD() are all checked before this look is made. Keep that
    // order, as the global data is not tied to one look.
    auto dark = Make<CVs2012Draw>(VS::VS2012_Dark);
    CVizoChartColors darkChart;
    dark->GetChartColors(darkChart);
    EXPECT_DOUBLE_EQ(darkChart.dblOpacity, 0.2);
    EXPECT_EQ(static_cast<COLORREF>(darkChart.clr[5]), GD().m_clrBarLight);
}

// ---- content windows and the fallback ----

TEST_F(VS2012ContentTest, ContentColoursByStyleAndUnderTheFallback)
{
    auto light = Make<CVs2012Draw>(VS::VS2012_Light);
    // A null window is a valid argument to these questions; the answer then depends on the style
    // alone.
    EXPECT_EQ(light->GetContentBackgroundColor(nullptr), light->m_clrWindow);
    EXPECT_EQ(light->GetAlternateBackgroundColor(nullptr), GD().m_clrBarFace);
    EXPECT_EQ(light->GetContentTextColor(nullptr), GD().m_clrBarText);
    EXPECT_EQ(light->GetAccentTextColor(nullptr), kAccentText);
    auto dark = Make<CVs2012Draw>(VS::VS2012_Dark);
    EXPECT_EQ(dark->GetContentTextColor(nullptr), RGB(200, 200, 200));
    // Addresses are compared, so the look has to hand out its own brush and not an equal copy.
    EXPECT_EQ(&dark->GetContentBackgroundBrush(nullptr), &dark->m_brWindow);
    auto blue = Make<CVs2012Draw>(VS::VS2012_Blue);
    // In the blue style there is no accent text, and the marker tells the caller so.
    EXPECT_EQ(blue->GetAccentTextColor(nullptr), kNone);

    for (int mode = 0; mode < 2; mode++) {
        UseFallback(mode);
        auto vm = Make<CVs2012Draw>(VS::VS2012_Dark);
        EXPECT_EQ(vm->GetContentBackgroundColor(nullptr), kNone) << mode;
        EXPECT_EQ(vm->GetContentTextColor(nullptr), GD().m_clrWindowText) << mode;
        EXPECT_EQ(vm->GetContentLineColor(nullptr), RGB(128, 128, 128)) << mode;
        // The null pointer works as a probe: under the fallback the call has to decline without
        // touching the images.
        EXPECT_FALSE(vm->OnPrepareExplorerNavImages(nullptr, CSize(4, 4))) << mode;
        COLORREF back = kUnset, text = kUnset, frame = kUnset, link = kUnset;
        CVizoInfoBoxColors colors;
        vm->GetInfoBoxColors(colors, back, text, frame, link);
        EXPECT_NE(back, RGB(252, 245, 195)) << mode << ": the base answer";
    }
}

} // namespace vs2012content_test
