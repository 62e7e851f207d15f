// The circular progress indicator: value, range and value text, ring
// widths, the text layout and its text sub-gauges, the marquee's dots and timer, the keyboard
// click, and what the ring draws at 0, part way and 100 % on both back ends.
#include "RecordingGraphicsManager.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoCircularProgressIndicatorCtrl.h"
#include "VizoCircularProgressIndicatorImpl.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "HeadlessBackend.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Shape = CVizoCircularProgressIndicatorShape;

std::unique_ptr<CVizoCircularProgressIndicatorImpl> MakeIndicator(double cx, double cy, int shape = 0)
{
    auto p = std::make_unique<CVizoCircularProgressIndicatorImpl>();
    p->SetRect(CVizoRect(0, 0, cx, cy));
    CVizoCircularProgressIndicatorOptions o = p->GetOptions();
    o.m_Shape = shape;
    p->SetOptions(o);
    return p;
}

class CircularProgressTest : public RangeControlsTest {};

} // namespace

TEST_F(CircularProgressTest, ValueRangeAndText)
{
    auto p = MakeIndicator(200, 200);
    EXPECT_EQ(p->GetValue(), 0);
    EXPECT_EQ(p->FormatValue(p->GetValue()), _T("0%"));
    EXPECT_EQ(p->GetStart(0), 0);
    EXPECT_EQ(p->GetFinish(0), 100);
    EXPECT_TRUE(p->IsClosed());
    EXPECT_EQ(p->SetValue(40, 0), 0);
    EXPECT_EQ(p->SetValue(150, 0), 40) << "the previous value";
    EXPECT_EQ(p->GetValue(), 100);
    EXPECT_EQ(p->SetValue(-5, 0), 100);
    EXPECT_EQ(p->GetValue(), 0);
    p->SetRange(100, 0);
    p->SetValue(150, 0);
    EXPECT_EQ(p->GetValue(), 100);
    EXPECT_EQ(p->GetStep(TRUE), -1);
    p->SetRange(0, 100);

    struct Case {
        const TCHAR* format;
        double start, finish, value;
        const TCHAR* text;
    };
    for (const Case& c : {Case{_T("%1.0f%%"), 0, 100, 42, _T("42%")}, Case{_T("%1.0f%"), 0, 100, 42, _T("42")},
                          Case{_T("%1.0f%%"), 0, 50, 21, _T("42%")}, Case{_T("%1.0f%%"), 7, 7, 7, _T("0%")},
                          Case{_T("%"), 0, 100, 42, _T("%")}, Case{_T(""), 0, 100, 42, _T("")},
                          // Outside formats that printf must not see.
                          Case{_T("%s%%"), 0, 100, 42, _T("42%")}, Case{_T("%n%1.0f"), 0, 100, 42, _T("42%")},
                          Case{_T("%1.0f %1.0f"), 0, 100, 42, _T("42%")}}) {
        SCOPED_TRACE(c.format);
        auto q = MakeIndicator(200, 200);
        CVizoCircularProgressIndicatorOptions o = q->GetOptions();
        o.m_strLabelFormat = c.format;
        q->SetOptions(o);
        q->SetRange(c.start, c.finish);
        EXPECT_EQ(q->FormatValue(c.value), c.text);
    }

    // Any change of options puts the value back to the start (the finish
    // in marquee mode), and marquee mode ignores values.
    p->SetValue(60, 0);
    CVizoCircularProgressIndicatorOptions o = p->GetOptions();
    o.m_strTrailingSign = _T("done");
    p->SetOptions(o);
    EXPECT_EQ(p->GetValue(), 0);
    o.m_bMarqueeStyle = TRUE;
    p->SetOptions(o);
    EXPECT_EQ(p->GetValue(), 100);
    EXPECT_EQ(p->SetValue(30, 0), 0);
    EXPECT_EQ(p->GetValue(), 100);
}

TEST_F(CircularProgressTest, RingWidthsAndTextLayout)
{
    struct Case {
        double cx, cy;
        int shape;
        double width, expected;
    };
    for (const Case& c : {Case{200, 120, 0, 0, 4}, Case{200, 120, 1, 0, 8}, Case{200, 120, 5, 0, 7.5},
                          Case{200, 200, 0, 0.5, 25}, Case{200, 200, 0, 12, 12}, Case{20, 20, 1, 0, 4},
                          Case{20, 20, 0, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy << " shape " << c.shape << " width " << c.width);
        auto p = MakeIndicator(c.cx, c.cy, c.shape);
        CVizoCircularProgressIndicatorOptions o = p->GetOptions();
        o.m_dblProgressWidth = c.width;
        p->SetOptions(o);
        EXPECT_DOUBLE_EQ(p->GetRingWidth(), c.expected);
    }
    // Square side 300 once the ring (width 12) and 2 more are taken off.
    auto p = MakeIndicator(328, 328);
    CVizoCircularProgressIndicatorOptions o = p->GetOptions();
    o.m_dblProgressWidth = 12;
    p->SetOptions(o);
    p->SetTextValue(_T("Copying"));
    CVizoProgressTextLayout layout = p->GetTextLayout();
    ASSERT_TRUE(layout.bShowValue);
    ASSERT_TRUE(layout.bShowCaption);
    EXPECT_EQ(layout.rectValue, CVizoRect(14, 14, 314, 214));
    EXPECT_DOUBLE_EQ(layout.dblValueFontSize, 80);
    EXPECT_EQ(layout.rectCaption, CVizoRect(89, 214, 239, 314));
    EXPECT_DOUBLE_EQ(layout.dblCaptionFontSize, 30);
    EXPECT_EQ(layout.nCaptionVAlign, CVizoTextFormat::AlignTop);
    // A small indicator hides both texts.
    auto small = MakeIndicator(20, 20);
    small->SetTextValue(_T("x"));
    layout = small->GetTextLayout();
    EXPECT_FALSE(layout.bShowValue);
    EXPECT_FALSE(layout.bShowCaption);
}

// At twice the DPI the small threshold is 48 and the least width 4; the
// marquee's period depends only on the small flag.
TEST_F(CircularProgressTest, RingWidthAndMarqueeFollowTheDpi)
{
    PlatformGetHeadlessBackend()->SetDpi(192);
    VIZOGetGlobalData().UpdateFonts();
    struct Case {
        double side;
        int shape;
        BOOL small;
        double width;
    };
    for (const Case& c : {Case{40, 0, TRUE, 4}, Case{40, 1, TRUE, 8}, Case{90, 1, FALSE, 6}, Case{47, 5, TRUE, 47.0 / 6},
                          Case{48, 5, FALSE, 4}}) {
        SCOPED_TRACE(testing::Message() << c.side << " shape " << c.shape);
        auto p = MakeIndicator(c.side, c.side, c.shape);
        EXPECT_EQ(p->m_bIsSmall, c.small);
        EXPECT_DOUBLE_EQ(p->GetRingWidth(), c.width);
    }
    auto small = MakeIndicator(40, 40);
    CVizoCircularProgressIndicatorOptions o = small->GetOptions();
    o.m_bMarqueeStyle = TRUE;
    small->SetOptions(o);
    small->StartMarquee(TRUE, 0);
    EXPECT_DOUBLE_EQ(small->m_dblMarqueePeriod, 0.01);
    small->StopAnimation();
    PlatformGetHeadlessBackend()->SetDpi(96);
    VIZOGetGlobalData().UpdateFonts();
}

// The value and the caption are the two text sub-gauges: their texts follow
// the value, the caption and the options, and each draw puts them where the
// layout says, with fonts fitted to their boxes.
TEST_F(CircularProgressTest, TextsAreTwoTextSubGauges)
{
    auto p = MakeIndicator(328, 328);
    ASSERT_EQ(p->GetSubGaugeCount(), 2);
    CVizoTextGaugeImpl* value = p->GetValueGauge();
    CVizoTextGaugeImpl* caption = p->GetCaptionGauge();
    ASSERT_NE(value, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(value->GetText(), _T("0%"));
    EXPECT_TRUE(caption->GetText().IsEmpty());
    EXPECT_EQ(value->GetTextBrush().GetColor(), p->GetColors().m_brValue.GetColor());
    EXPECT_EQ(caption->GetTextBrush().GetColor(), p->GetColors().m_brLabel.GetColor());
    p->SetValue(150, 0);
    EXPECT_EQ(value->GetText(), _T("100%"));
    p->SetTextValue(_T("Copying"));
    EXPECT_EQ(caption->GetText(), _T("Copying"));
    CVizoCircularProgressIndicatorOptions o = p->GetOptions();
    o.m_dblProgressWidth = 12;
    o.m_strTrailingSign = _T("done");
    p->SetOptions(o);
    EXPECT_EQ(value->GetText(), _T("0%")) << "options put the value back to the start";
    EXPECT_EQ(value->GetDescription(), _T("done"));
    p->SetValue(42, 0);

    CRecordingGraphicsManager gm(2, 63);
    p->EnableImageCache(FALSE);
    p->OnDraw(&gm, p->GetRect(), 3);
    const CVizoProgressTextLayout layout = p->GetTextLayout();
    EXPECT_TRUE(value->IsVisible());
    EXPECT_EQ(value->GetRect(), layout.rectValue);
    EXPECT_EQ(value->GetRect(), CVizoRect(14, 14, 314, 214));
    EXPECT_FLOAT_EQ(value->GetTextFormat().GetFontSize(), 80);
    EXPECT_EQ(caption->GetRect(), CVizoRect(89, 214, 239, 314));
    EXPECT_FLOAT_EQ(caption->GetTextFormat().GetFontSize(), 30);
    EXPECT_EQ(caption->GetTextFormat().GetTextVerticalAlignment(), CVizoTextFormat::AlignTop);
    EXPECT_GE(gm.Ops("DrawText").size(), 2u) << "value and caption drawn";

    // Marquee mode hides the value; the caption alone is centred, smaller.
    o.m_bMarqueeStyle = TRUE;
    p->SetOptions(o);
    p->OnDraw(&gm, p->GetRect(), 3);
    EXPECT_FALSE(value->IsVisible());
    EXPECT_TRUE(caption->IsVisible());
    EXPECT_EQ(caption->GetTextFormat().GetTextVerticalAlignment(), CVizoTextFormat::AlignVCenter);
    EXPECT_FLOAT_EQ(caption->GetTextFormat().GetFontSize(), 30) << "0.1 of the whole square";

    // A copy makes its own two texts with the source's caption and value.
    auto q = MakeIndicator(100, 100);
    auto r = MakeIndicator(100, 100);
    r->SetValue(25, 0);
    r->SetTextValue(_T("Files"));
    q->CopyFrom(*r);
    ASSERT_EQ(q->GetSubGaugeCount(), 2);
    EXPECT_EQ(q->GetValueGauge()->GetText(), _T("25%"));
    EXPECT_EQ(q->GetCaptionGauge()->GetText(), _T("Files"));
}

TEST_F(CircularProgressTest, MarqueeDotsAndTimer)
{
    struct Case {
        double cx;
        size_t dots;
    };
    for (const Case& c : {Case{150, 7}, Case{60, 4}}) {
        auto p = MakeIndicator(c.cx, c.cx, static_cast<int>(Shape::OrbitingDots));
        CVizoCircularProgressIndicatorOptions o = p->GetOptions();
        o.m_bMarqueeStyle = TRUE;
        p->SetOptions(o);
        p->StartMarquee(TRUE, 0);
        EXPECT_EQ(p->m_arMarqueeObjects.size(), c.dots);
        EXPECT_DOUBLE_EQ(p->m_dblMarqueeDuration, 1.5);
        p->StartMarquee(FALSE);
    }
    // With 7 dots the group restarts when the third one finishes.
    auto p = MakeIndicator(150, 150, static_cast<int>(Shape::OrbitingDots));
    CVizoCircularProgressIndicatorOptions o = p->GetOptions();
    o.m_bMarqueeStyle = TRUE;
    p->SetOptions(o);
    p->StartMarquee(TRUE, 0);
    for (int i = 0; i < 3; ++i)
        p->m_arMarqueeObjects[static_cast<size_t>(i)]->StopAnimation(TRUE);
    EXPECT_EQ(p->m_nFinishedMarqueeObjects, 0) << "restarted";
    EXPECT_TRUE(p->m_arMarqueeObjects[0]->m_bRunning);
    p->StartMarquee(FALSE);

    // Shapes 0-4 tick on pointer 0's timer; a speed of 0.5 ticks every 0.05 s.
    auto ring = MakeIndicator(200, 200);
    o = ring->GetOptions();
    o.m_bMarqueeStyle = TRUE;
    ring->SetOptions(o);
    ring->StartMarquee(TRUE, 0.5);
    EXPECT_DOUBLE_EQ(ring->m_dblMarqueePeriod, 0.05);
    EXPECT_TRUE(ring->GetData(0)->m_bRunning);
    Wait(50);
    EXPECT_NEAR(ring->m_dblMarqueePhase, 0.01, 1e-12);
    ring->StopAnimation();
    EXPECT_FALSE(ring->IsMarqueeStarted());
    EXPECT_FALSE(ring->GetData(0)->m_bRunning);
    ring->StartMarquee(TRUE, 0);
    EXPECT_DOUBLE_EQ(ring->m_dblMarqueePeriod, 0.03);
    ring->StopAnimation();
}

TEST_F(CircularProgressTest, KeysClickAndTheControl)
{
    CVizoCircularProgressIndicatorCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 100), Parent(), 7));
    CVizoCircularProgressIndicatorImpl* p = ctrl.GetIndicator();
    p->SetRect(CVizoRect(0, 0, 100, 100));
    for (const UINT key : {UINT(VK_SPACE), UINT(VK_RETURN)}) {
        EXPECT_TRUE(p->OnKeyboardDown(key, 1, 0));
        MSG msg{};
        ASSERT_TRUE(PeekMessageW(&msg, Parent()->GetSafeHwnd(), VIZOMSG_DOVO_ON_GAUGE_CLICK,
                                 VIZOMSG_DOVO_ON_GAUGE_CLICK, PM_REMOVE) ||
                    PeekMessageW(&msg, ctrl.GetSafeHwnd(), VIZOMSG_DOVO_ON_GAUGE_CLICK, VIZOMSG_DOVO_ON_GAUGE_CLICK,
                                 PM_REMOVE));
        EXPECT_EQ(static_cast<short>(LOWORD(msg.lParam)), -1);
        EXPECT_EQ(static_cast<short>(HIWORD(msg.lParam)), -1);
    }
    PlatformPumpMessages();
    // A corner outside the disc is no press; the centre is.
    EXPECT_FALSE(p->OnMouseDown(0, CVizoPoint(2, 2)) && p->m_bIsPressed);
    EXPECT_TRUE(p->OnMouseDown(0, CVizoPoint(50, 50)));
    EXPECT_TRUE(p->m_bIsPressed);
    p->OnCancelMode();
    EXPECT_FALSE(p->m_bIsPressed);
    // The focus flag follows the window's focus.
    VARIANT self{};
    self.vt = VT_I4;
    VARIANT state{};
    ctrl.SetFocus();
    PlatformPumpMessages();
    ASSERT_EQ(p->get_accState(self, &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
    Parent()->SetFocus();
    PlatformPumpMessages();
    p->get_accState(self, &state);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_FOCUSED, 0u);
    VARIANT role{};
    ASSERT_EQ(p->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 48);
    ctrl.DestroyWindow();
}

class CircularProgressDrawTest : public testing::TestWithParam<int> {};

// At 0 % nothing (or the whole band in the not-done brushes), part way a
// sector, at 100 % the full band; segmented shapes draw their pieces.
TEST_P(CircularProgressDrawTest, RingAtZeroPartAndFull)
{
    const int kind = GetParam();
    CRecordingGraphicsManager gm(kind, kind == 1 ? 0 : 63);
    auto p = MakeIndicator(200, 200);
    p->EnableImageCache(FALSE);
    const auto fills = [&] {
        gm.calls.clear();
        p->OnDraw(&gm, p->GetRect(), 2);
        return gm.Ops("FillGeometry");
    };
    EXPECT_TRUE(fills().empty()) << "0 % without the not-done brushes";
    CVizoCircularProgressIndicatorColors colors = p->GetColors();
    colors.m_brProgressFillNoncomplete = CVizoBrush(CVizoColor(RGB(0, 0, 255), 1.0));
    p->SetColors(colors);
    std::vector<RecordedCall> f = fills();
    ASSERT_EQ(f.size(), 1u) << "the whole band, not done";
    EXPECT_EQ(f[0].color1, colors.m_brProgressFillNoncomplete.GetColor());
    p->SetValue(37, 0);
    f = fills();
    ASSERT_EQ(f.size(), 2u) << "the rest under the done part";
    p->SetValue(100, 0);
    f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].color1, colors.m_brProgressFill.GetColor());
    // Spokes: 50 positions, only the even ones; at 100 % that is 25 lines.
    CVizoCircularProgressIndicatorOptions o = p->GetOptions();
    o.m_Shape = static_cast<int>(Shape::Spokes);
    p->SetOptions(o);
    p->SetValue(100, 0);
    colors.m_brProgressFillNoncomplete.Clear();
    p->SetColors(colors);
    gm.calls.clear();
    p->OnDraw(&gm, p->GetRect(), 2);
    EXPECT_EQ(gm.Ops("DrawLine").size(), 25u);
    // The gradient ring draws only in marquee mode.
    o.m_Shape = static_cast<int>(Shape::GradientRing);
    p->SetOptions(o);
    p->SetValue(50, 0);
    EXPECT_TRUE(fills().empty());
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, CircularProgressDrawTest, testing::Values(2, 1));

namespace {

// An application's indicator that draws the value its own way: a square
// where the ring would be, or no value part at all.
class CSquareProgress : public CVizoCircularProgressIndicatorImpl {
public:
    void DrawLevelBarGeometry(CVizoGraphicsManager* pGM, const CVizoComplexGeometry&, const CVizoBrush&,
                              const CVizoBrush&, double, BOOL bNoOutline) override
    {
        passes.push_back(bNoOutline);
        if (bNoOutline)
            pGM->FillRectangle(CVizoRect(90, 90, 110, 110), CVizoBrush(CVizoColor(RGB(0, 200, 0), 1.0)));
    }
    BOOL CreateLevelBarGeometry(const CVizoPoint& ptCenter, double dblRadius, BOOL bValuePart,
                                CVizoComplexGeometry& geometry, double dblWidth, double dblOffset, int nScale,
                                double dblValue) override
    {
        if (bNoValuePart && bValuePart)
            return FALSE;
        return CVizoCircularProgressIndicatorImpl::CreateLevelBarGeometry(ptCenter, dblRadius, bValuePart, geometry,
                                                                          dblWidth, dblOffset, nScale, dblValue);
    }
    std::vector<BOOL> passes;
    bool bNoValuePart = false;
};

} // namespace

// The ring is drawn through the gauge's level-bar hooks, so overriding them
// changes the picture.
TEST(CircularProgressHooks, OverriddenHooksChangeThePicture)
{
    CRecordingGraphicsManager gm;
    CSquareProgress p;
    p.SetRect(CVizoRect(0, 0, 200, 200));
    p.EnableImageCache(FALSE);
    p.SetValue(37, 0);
    p.OnDraw(&gm, p.GetRect(), 3);
    const auto squares = [&gm] {
        const auto fills = gm.Ops("FillRectangle");
        return std::count_if(fills.begin(), fills.end(),
                             [](const RecordedCall& c) { return c.color1 == CVizoColor(RGB(0, 200, 0), 1.0); });
    };
    EXPECT_TRUE(gm.Ops("FillGeometry").empty()) << "no ring";
    EXPECT_EQ(squares(), 1);
    EXPECT_EQ(p.passes, (std::vector<BOOL>{FALSE, TRUE})) << "the background pass, then the value";

    // No value part built: the value is not drawn.
    p.bNoValuePart = true;
    p.passes.clear();
    gm.calls.clear();
    p.OnDraw(&gm, p.GetRect(), 2);
    EXPECT_TRUE(p.passes.empty());
    EXPECT_EQ(squares(), 0);

    // The plain indicator draws its ring through the same hooks.
    auto plain = MakeIndicator(200, 200);
    plain->EnableImageCache(FALSE);
    plain->SetValue(37, 0);
    gm.calls.clear();
    plain->OnDraw(&gm, plain->GetRect(), 2);
    EXPECT_EQ(gm.Ops("FillGeometry").size(), 1u);
}
