// The colour indicator, the image gauge and the text gauge: placement,
// flashing looks, opacity, themes, bad images and text layout.
#include "gallery/RangeControlsFixture.h"

#include "BackBuffer.h"
#include "RecordingGraphicsManager.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoImageGaugeImpl.h"
#include "VizoTextGaugeImpl.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The accessibility calls take the child as a VARIANT; CHILDID_SELF in a VT_I4 asks about the
// element itself and not about one of its parts.
VARIANT SelfChild()
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// Exposes the flash state so a test can draw both phases.
template <typename Base>
class CFlashable : public Base {
public:
    using Base::Base;
    // The base is a template parameter, so its member is found only through this->. The flag is
    // set directly, with no timer and no redraw, which lets a test choose the phase before it
    // draws.
    void SetFlashOn(BOOL b) { this->m_bFlashOn = b; }
};

} // namespace

TEST(ColorIndicatorTest, LampPlacementSizeAndFlashingColours)
{
    CFlashable<CVizoColorIndicatorImpl> c;
    // The lamp is the largest centred square: in 100 by 40 its side is 40, and (100 - 40) / 2 = 30
    // is left free on either side. A tall rectangle is treated the same way vertically.
    EXPECT_EQ(c.GetLampRect(CVizoRect(0, 0, 100, 40)), CVizoRect(30, 0, 70, 40));
    EXPECT_EQ(c.GetLampRect(CVizoRect(0, 0, 40, 100)), CVizoRect(0, 30, 40, 70));
    // A stretched lamp gives up the square and takes the whole rectangle.
    c.m_bStretched = TRUE;
    EXPECT_EQ(c.GetLampRect(CVizoRect(0, 0, 100, 40)), CVizoRect(0, 0, 100, 40));
    c.m_bStretched = FALSE;
    // The default size is a fixed 15 by 15 times the scale ratio, so no graphics manager is needed
    // to work it out.
    EXPECT_EQ(c.GetDefaultSize(nullptr, nullptr), CVizoSize(15, 15));
    c.SetScaleRatio(CVizoSize(2, 2));
    EXPECT_EQ(c.GetDefaultSize(nullptr, nullptr), CVizoSize(30, 30));
    c.SetScaleRatio(CVizoSize(1, 1));

    c.SetRect(CVizoRect(0, 0, 100, 40));
    // A blue background can be told from the lamp fill in the recorded calls.
    c.SetFillBrush(CVizoBrush(CVizoColor(0.0, 0.0, 1.0)));
    for (BOOL on : {FALSE, TRUE})
        for (int kind : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "flash " << on << " kind " << kind);
            c.SetFlashOn(on);
            CRecordingGraphicsManager gm(kind, kind == 1 ? 0 : 63);
            c.OnDraw(&gm, CVizoRect(), 1);
            const auto fills = gm.Ops("FillRectangle");
            // The lamp is also filled as a rectangle, over its square and with a clip area set, so
            // the two fills are the background and then the lamp.
            ASSERT_EQ(fills.size(), 2u);
            // The background stays; the lamp takes its colours or the lighter ones.
            EXPECT_EQ(static_cast<COLORREF>(fills[0].color1), RGB(0, 0, 255));
            const auto& lamp = on ? c.GetLightColors() : c.GetColors();
            EXPECT_EQ(fills[1].color1, lamp.m_brFill.GetColor());
            EXPECT_EQ(fills[1].rect, CVizoRect(30, 0, 70, 40));
            // The outline takes two ellipse calls on kind 1 and one on kind 2; the number of fills
            // is the same on both.
            EXPECT_EQ(gm.Ops("DrawEllipse").size(), kind == 1 ? 2u : 1u);
            EXPECT_EQ(gm.Ops("SetClipArea").size(), 1u);
        }
    // Without this difference the loop above could not tell the flash phases apart.
    EXPECT_NE(c.GetLightColors().m_brFill.GetColor(), c.GetColors().m_brFill.GetColor());

    // Opacity reaches all four lamp brushes, even when the element already had it.
    c.SetOpacity(0.5);
    // Changes one brush behind the element's back: the element still holds 0.5 while this brush
    // has 1.0. If SetOpacity returned early for an unchanged value, the brush would stay at 1.0.
    c.m_Colors.m_brFill.SetOpacity(1.0);
    c.SetOpacity(0.5);
    EXPECT_EQ(c.GetColors().m_brFill.GetOpacity(), 0.5);
    EXPECT_EQ(c.GetColors().m_brFillOutline.GetOpacity(), 0.5);
    EXPECT_EQ(c.GetLightColors().m_brFill.GetOpacity(), 0.5);
    EXPECT_EQ(c.GetLightColors().m_brFillOutline.GetOpacity(), 0.5);

    VARIANT role;
    ASSERT_EQ(c.get_accRole(SelfChild(), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_INDICATOR);
    BSTR value = nullptr;
    // The accessible value is the lamp's fill colour as text. The string returned belongs to the
    // caller, who frees it.
    ASSERT_EQ(c.get_accValue(SelfChild(), &value), S_OK);
    EXPECT_EQ(CString(value), c.GetColors().m_brFill.GetColor().ToString());
    SysFreeString(value);
}

TEST(ColorIndicatorTest, ThemesKeepTheLampAndTheBackgroundInStep)
{
    CVizoColorIndicatorImpl c;
    // White is set before the themes exist, so theme 1 takes it over and can be told from the
    // black that goes into theme 0.
    c.SetFillBrush(CVizoBrush(CVizoColor(1.0, 1.0, 1.0)));
    EXPECT_FALSE(c.SetColorTheme(0));
    // The first call leaves two themes, 0 and 1, and returns the index of the new one.
    EXPECT_EQ(c.AddColorTheme(0), 1);
    ASSERT_TRUE(c.SetColorTheme(0));
    CVizoColorIndicatorColors red;
    red.m_brFill = CVizoBrush(CVizoColor(1.0, 0.0, 0.0));
    c.SetColors(red);
    c.SetFillBrush(CVizoBrush(CVizoColor(0.0, 0.0, 0.0)));
    // Saves the red lamp and the black background together in theme 0, so that selecting a theme
    // never mixes the lamp of one with the background of another.
    c.SaveColorTheme();
    ASSERT_TRUE(c.SetColorTheme(1));
    EXPECT_NE(static_cast<COLORREF>(c.GetColors().m_brFill.GetColor()), RGB(255, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(c.GetFillBrush().GetColor()), RGB(255, 255, 255));
    ASSERT_TRUE(c.SetColorTheme(0));
    EXPECT_EQ(static_cast<COLORREF>(c.GetColors().m_brFill.GetColor()), RGB(255, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(c.GetFillBrush().GetColor()), RGB(0, 0, 0));
    // The lighter flash colours must follow the theme's lamp; if they were equal to it, flashing
    // would not show.
    EXPECT_NE(c.GetLightColors().m_brFill.GetColor(), c.GetColors().m_brFill.GetColor());
    EXPECT_TRUE(c.SetColorTheme(0, TRUE)) << "the selected theme: only a redraw";
    // The selected theme 0 cannot be removed, the unselected theme 1 can, and one theme is left.
    EXPECT_FALSE(c.RemoveColorTheme(0));
    EXPECT_TRUE(c.RemoveColorTheme(1));
    EXPECT_EQ(c.GetColorThemeCount(), 1);
}

TEST(ImageGaugeTest, Placement)
{
    // The codes are the same in both directions: 0 puts the image at the left or top, 1 in the
    // centre, 2 at the right or bottom, and 3 stretches it. The element is 200 by 200 throughout.
    const struct {
        CVizoSize image;
        int horz, vert;
        // Locks the proportions when one direction is stretched: 100 by 50 stretched to a width of
        // 200 becomes 100 high, but stays 50 high without the lock. With both directions stretched
        // the lock has no effect.
        BOOL lock;
        // The source is the part of the image, in its own pixels, that fills the destination. With
        // the height stretched from 50 to 200 the width would be 400; only half of it fits, so
        // just the left 50 pixels are taken.
        CVizoRect dest, src;
    } cases[] = {
        {{100, 50}, 1, 1, TRUE, {50, 75, 150, 125}, {0, 0, 100, 50}},
        {{100, 50}, 3, 0, TRUE, {0, 0, 200, 100}, {0, 0, 100, 50}},
        {{100, 50}, 3, 0, FALSE, {0, 0, 200, 50}, {0, 0, 100, 50}},
        {{100, 50}, 3, 3, TRUE, {0, 0, 200, 200}, {0, 0, 100, 50}},
        {{100, 50}, 0, 3, TRUE, {0, 0, 200, 200}, {0, 0, 50, 50}},
        {{100, 50}, 2, 2, TRUE, {100, 150, 200, 200}, {0, 0, 100, 50}},
        // Wider than the element, right-aligned: its left part is cut away.
        {{300, 50}, 2, 0, TRUE, {0, 0, 200, 50}, {100, 0, 300, 50}},
        {{300, 50}, 1, 0, TRUE, {0, 0, 200, 50}, {50, 0, 250, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "codes " << c.horz << "," << c.vert << " lock " << c.lock << " image "
                                        << c.image.cx);
        CVizoRect d, s;
        ASSERT_TRUE(CVizoImageGaugeImpl::PlaceImage(CVizoRect(0, 0, 200, 200), c.image, CVizoSize(1, 1), c.horz,
                                                    c.vert, c.lock, d, s));
        EXPECT_EQ(d, c.dest);
        EXPECT_EQ(s, c.src);
    }
    // At scale ratio 2 the image is twice as large and the source stays in pixels.
    CVizoRect d, s;
    // The image counts as 200 by 100 here, so centring in 400 by 400 leaves 100 at the sides and
    // 150 above and below.
    ASSERT_TRUE(CVizoImageGaugeImpl::PlaceImage(CVizoRect(0, 0, 400, 400), CVizoSize(100, 50), CVizoSize(2, 2), 1, 1,
                                                TRUE, d, s));
    EXPECT_EQ(d, CVizoRect(100, 150, 300, 250));
    EXPECT_EQ(s, CVizoRect(0, 0, 100, 50));
    // An image without width cannot be placed, and the caller learns this from the result.
    EXPECT_FALSE(CVizoImageGaugeImpl::PlaceImage(CVizoRect(0, 0, 200, 200), CVizoSize(0, 50), CVizoSize(1, 1), 1, 1,
                                                 TRUE, d, s));
}

class ImageGaugeFileTest : public RangeControlsTest {
protected:
    // The process ID in the name keeps test runs going on at the same time from using each other's
    // files.
    std::string Temp(const char* name) const
    {
        return "/tmp/lumbr-imagegauge-" + std::to_string(::getpid()) + "-" + name;
    }
    // Removing a file that was never written merely fails, and the result is ignored. The base
    // class cleans up last.
    void TearDown() override
    {
        for (const std::string& f : m_files)
            std::remove(f.c_str());
        RangeControlsTest::TearDown();
    }
    std::vector<std::string> m_files;
};

TEST_F(ImageGaugeFileTest, BadImagesLeaveBackgroundAndOutline)
{
    // The second image is a valid one that has to be refused for its width of 16385 alone.
    CBackBuffer small(100, 50), huge(16385, 1);
    const std::string good = Temp("good.png"), cut = Temp("cut.png"), big = Temp("big.png");
    // The names are listed before any file is written, so TearDown also cleans up when one of the
    // assertions below ends the test early.
    m_files = {good, cut, big};
    ASSERT_TRUE(PlatformWritePng(small, good));
    ASSERT_TRUE(PlatformWritePng(huge, big));
    {
        // Writes the first half of the good file: it still starts like a PNG, but the end of its
        // data is missing. The temporary output stream closes with its statement, so the file is
        // complete before a gauge reads it.
        std::ifstream in(good, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    // A real graphics manager is needed here, because the files have to be loaded and judged for
    // their contents.
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(2));
    ASSERT_TRUE(gm);
    const struct {
        std::string path;
        bool drawn;
    } cases[] = {{good, true}, {Temp("missing.png"), false}, {cut, false}, {big, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CVizoImageGaugeImpl g;
        CVizoImage image;
        image.SetPath(CString(c.path.c_str()));
        g.SetImage(image);
        g.SetRect(CVizoRect(0, 0, 200, 200));
        // A size of zero stands for an image that cannot be used, whether it is missing, cut short
        // or too wide. The default size goes by the same answer.
        EXPECT_EQ(g.GetUsableImageSize(gm.get()).cx > 0, c.drawn);
        EXPECT_EQ(g.GetDefaultSize(gm.get(), nullptr).cx > 0, c.drawn);
        // A recording manager sees what the gauge would draw for that size.
        CRecordingGraphicsManager rec(2);
        const CVizoSize size = g.GetUsableImageSize(gm.get());
        CVizoRect d, s;
        // The size is tested first, so PlaceImage is asked only about usable images.
        EXPECT_EQ(size.cx > 0 && CVizoImageGaugeImpl::PlaceImage(g.GetRect(), size, CVizoSize(1, 1), 1, 1, TRUE, d, s),
                  c.drawn);
        g.OnDraw(gm.get(), CVizoRect(), 2); // must not crash on any of them
    }
}

TEST(ImageGaugeTest, DrawsInTheDynamicPassAndBlinks)
{
    // A recorder that reports a 100 x 50 image for any image.
    class CSized : public CRecordingGraphicsManager {
    public:
        using CRecordingGraphicsManager::CRecordingGraphicsManager;
        // The answer does not depend on the image, so the test needs no file: the path set below
        // does not have to exist.
        CVizoSize GetImageSize(const CVizoImage&) override { return size; }
        void DrawImage(const CVizoImage&, const CVizoPoint& pt, const CVizoSize& sz, double opacity, BOOL,
                       const CVizoRect& src) override
        {
            RecordedCall& c = calls.emplace_back();
            c.op = "DrawImage";
            c.rect = CVizoRect(pt, sz);
            c.opacity = opacity;
            sources.push_back(src);
        }
        CVizoSize size{100, 50};
        std::vector<CVizoRect> sources;
    };
    CFlashable<CVizoImageGaugeImpl> g;
    CVizoImage image;
    image.SetPath(_T("/nonexistent.png"));
    g.SetImage(image);
    g.SetRect(CVizoRect(0, 0, 200, 200));
    g.SetImageAlign(1, 1);
    g.SetOpacity(0.25);
    CSized gm(2);
    g.OnDraw(&gm, CVizoRect(), 1);
    EXPECT_TRUE(gm.calls.empty());
    g.OnDraw(&gm, CVizoRect(), 2);
    ASSERT_EQ(gm.Ops("DrawImage").size(), 1u);
    // Centred in 200 by 200, the 100 by 50 image starts at (200 - 100) / 2 = 50 and (200 - 50) / 2
    // = 75.
    EXPECT_EQ(gm.Ops("DrawImage")[0].rect, CVizoRect(50, 75, 150, 125));
    EXPECT_EQ(gm.Ops("DrawImage")[0].opacity, 0.25);
    EXPECT_EQ(gm.Ops("FillRectangle").size(), 1u);
    EXPECT_EQ(gm.Ops("DrawRectangle").size(), 1u);
    // Flash on: background and outline only; so for an oversized image.
    for (int step = 0; step < 2; ++step) {
        // A new recorder for each step starts its counts from zero.
        CSized gm2(2);
        if (step == 0)
            g.SetFlashOn(TRUE);
        else {
            // The flash goes off again, so that the size alone is the reason why no image is
            // drawn.
            g.SetFlashOn(FALSE);
            gm2.size = CVizoSize(16385, 10);
        }
        g.OnDraw(&gm2, CVizoRect(), 2);
        EXPECT_TRUE(gm2.Ops("DrawImage").empty());
        EXPECT_EQ(gm2.Ops("FillRectangle").size(), 1u);
        EXPECT_EQ(gm2.Ops("DrawRectangle").size(), 1u);
    }
    VARIANT role;
    ASSERT_EQ(g.get_accRole(SelfChild(), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_GRAPHIC);
}

TEST(TextGaugeTest, TextBrushesAndDescriptionRatio)
{
    CVizoTextGaugeImpl byName;
    EXPECT_TRUE(byName.GetText().IsEmpty());
    EXPECT_EQ(static_cast<COLORREF>(byName.GetTextBrush().GetColor()), RGB(0, 0, 0));
    EXPECT_EQ(byName.GetTextBrush().GetOpacity(), 1.0);
    byName.SetRect(CVizoRect(0, 0, 100, 30));
    CRecordingGraphicsManager gm(2);
    byName.OnDraw(&gm, CVizoRect(), 3);
    EXPECT_TRUE(gm.calls.empty()) << "no text, nothing at all";

    CVizoTextGaugeImpl t(_T("42"), CVizoColor(1.0, 0.0, 0.0));
    EXPECT_EQ(static_cast<COLORREF>(t.GetTextBrush().GetColor()), RGB(255, 0, 0));
    // The dimmed brush is derived from the text brush at half its opacity; the flashing test below
    // sees the same 0.5 in the drawn text.
    EXPECT_EQ(t.GetTextBrushDimmed().GetOpacity(), 0.5);
    // All four components are zero, alpha included, which stands for no colour given. The text
    // changes and the red from the constructor stays.
    t.SetText(_T("43"), CVizoColor(0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(t.GetText(), CString(_T("43")));
    EXPECT_EQ(static_cast<COLORREF>(t.GetTextBrush().GetColor()), RGB(255, 0, 0)) << "all-zero colour keeps the brush";
    // An empty text brush empties the dimmed one too, so the two cannot drift apart.
    t.SetTextBrush(CVizoBrush());
    EXPECT_TRUE(t.GetTextBrush().IsEmpty());
    EXPECT_TRUE(t.GetTextBrushDimmed().IsEmpty());

    const struct {
        double in, stored;
    } ratios[] = {{5, 1.0}, {0, 0.1}, {0.3, 0.3}, {-2, 0.1}};
    // The ratio is held within 0.1 to 1.0: 5 becomes 1.0, both 0 and -2 become 0.1, and 0.3 is
    // kept.
    for (const auto& r : ratios) {
        t.SetDescription(_T("kg"), r.in);
        EXPECT_EQ(t.GetDescriptionSizeRatio(), r.stored);
    }
}

TEST(TextGaugeTest, DescriptionSharesTheBaseline)
{
    CVizoTextGaugeImpl t(_T("12"), CVizoColor(0.0, 0.0, 0.0));
    CVizoTextFormat tf(_T("Liberation Sans"), 20.0f);
    tf.SetTextVerticalAlignment(CVizoTextFormat::AlignTop);
    tf.SetTextAlignment(CVizoTextFormat::AlignLeading);
    t.SetTextFormat(tf);
    // The description's font size comes from the text format and the ratio: 20 * 0.5 = 10.
    t.SetDescription(_T("kg"), 0.5, TRUE);
    // The description format: half size, left- and bottom-aligned, lowered by the descent.
    EXPECT_EQ(t.GetDescriptionTextFormat().GetFontSize(), 10.0f);
    EXPECT_EQ(t.GetDescriptionTextFormat().GetTextAlignment(), CVizoTextFormat::AlignLeading);
    EXPECT_EQ(t.GetDescriptionTextFormat().GetTextVerticalAlignment(), CVizoTextFormat::AlignBottom);
    EXPECT_TRUE(t.GetDescriptionTextFormat().IsDescentOffset());

    CVizoRect T, D;
    // The sizes are passed in, so the result does not depend on real font metrics: a text 30 wide
    // and 20 high, a description 16 wide and a gap of 2.
    t.LayoutTexts(CVizoRect(0, 0, 200, 60), 30, 20, 16, 2, T, D);
    EXPECT_EQ(T, CVizoRect(0, 0, 200, 15));
    // The description starts after the text and the gap, 30 + 2 = 32. Both rectangles end at the
    // same 15, which puts the two on one line.
    EXPECT_EQ(D, CVizoRect(32, 0, 200, 15));

    // Centred "12" with "kg": the text moves left by half the description.
    tf.SetTextAlignment(CVizoTextFormat::AlignCenter);
    tf.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    t.SetTextFormat(tf);
    t.LayoutTexts(CVizoRect(0, 0, 200, 60), 30, 20, 16, 2, T, D);
    // Half of the description's 16 is 8, so the rectangle runs from -8 to 192 and its centre moves
    // from 100 to 92. It keeps its full width, which is why it sticks out on the left.
    EXPECT_EQ(T, CVizoRect(-8, 15, 192, 35));
    // The centre of the text is at 92, half its width is 15 and the gap is 2, so the description
    // starts at 109.
    EXPECT_EQ(D.left, 92 + 15 + 2);
    EXPECT_EQ(D.right, 200);
}

TEST(TextGaugeTest, ContentSizeAndFlashing)
{
    CFlashable<CVizoTextGaugeImpl> t(_T("scrolling text"), CVizoColor(0.0, 0.0, 1.0));
    CVizoTextFormat tf(_T("Liberation Sans"), 12.0f);
    tf.SetWordWrap(TRUE);
    t.SetTextFormat(tf);
    // Left and right are both 10: with no width there is nothing to wrap the text into, and the
    // content size is zero.
    t.SetRect(CVizoRect(10, 10, 10, 40));
    CRecordingGraphicsManager gm(2);
    EXPECT_EQ(t.GetContentSize(&gm), CVizoSize(0, 0));

    t.SetRect(CVizoRect(0, 0, 200, 40));
    // Measured on both back ends (GDI on a screen device context).
    for (int kind : {1, 2}) {
        std::unique_ptr<CVizoGraphicsManager> real(CVizoGraphicsManager::CreateInstance(kind, FALSE));
        ASSERT_TRUE(real);
        const CVizoSize size = t.GetContentSize(real.get());
        // Only lower bounds are checked, because the exact text size differs between back ends and
        // fonts.
        EXPECT_GT(size.cx, 60) << kind;
        EXPECT_GT(size.cy, 5) << kind;
    }
    t.SetDescription(_T("unit"), 0.5, TRUE, CVizoBrush(CVizoColor(0.0, 1.0, 0.0)));
    // Flashing does not hide the text as it hides the image of an image gauge: both phases draw
    // it, the second one at half opacity.
    for (BOOL on : {FALSE, TRUE}) {
        t.SetFlashOn(on);
        CRecordingGraphicsManager rec(2);
        t.OnDraw(&rec, CVizoRect(), 2);
        const auto texts = rec.Ops("DrawText");
        // The text and its description are drawn separately, and both must dim, although the
        // description has a green brush of its own.
        ASSERT_EQ(texts.size(), 2u);
        for (const auto& c : texts)
            EXPECT_EQ(c.opacity, on ? 0.5 : 1.0);
    }
    VARIANT role;
    ASSERT_EQ(t.get_accRole(SelfChild(), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_STATICTEXT);
    BSTR name = nullptr;
    // The accessible name is the text itself, without the description. The caller owns the string
    // and frees it.
    ASSERT_EQ(t.get_accName(SelfChild(), &name), S_OK);
    EXPECT_EQ(CString(name), CString(_T("scrolling text")));
    SysFreeString(name);
}
