// Numeric indicators (text and digital), frames, colour indicators, text
// and image elements drawn headless on graphics kinds 2 and 1 at scale
// ratios 1 and 2, compared with golden/static_sheet_k<kind>_r<ratio>.png;
// rebaseline-gauges.sh rewrites them.
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoColorIndicatorImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoImageGaugeImpl.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoStaticFrameImpl.h"
#include "VizoTextGaugeImpl.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "toolkit_resource.h"

#include <string>
#include <vector>

namespace {

// Renders one sheet of static gauge elements in a real host window and compares the captured
// pixels with a stored image. Each parameter is a pair of graphics kind and scale ratio. AddSheet
// lays the elements out in unscaled coordinates, and the test scales the container afterwards, so
// one layout serves both ratios. The window must be redrawn and its messages pumped before the
// capture.
class StaticGoldenTest : public RangeControlsTest, public testing::WithParamInterface<std::pair<int, int>> {};

// Fills the container with one of each element at unscaled positions.
void AddSheet(CVizoVisualContainer* c)
{
    // Builds, configures and adds one indicator of 150 x 34. The setup callback runs before
    // SetValue, so format, cells and decimals are in place when the value arrives.
    const auto numeric = [&](double x, double y, int style, double value, auto setup) {
        auto* n = new CVizoNumericIndicatorImpl(style);
        n->SetRect(CVizoRect(x, y, x + 150, y + 34));
        setup(*n);
        n->SetValue(value, FALSE);
        c->Add(n);
    };
    numeric(10, 10, VIZO_NUMERIC_INDICATOR_TEXT, 12.34, [](CVizoNumericIndicatorImpl&) {});
    numeric(10, 50, VIZO_NUMERIC_INDICATOR_TEXT, -5.5, [](CVizoNumericIndicatorImpl& n) {
        n.SetDrawSign(TRUE);
        n.SetDrawDecimalPoint(TRUE);
    });
    numeric(10, 90, VIZO_NUMERIC_INDICATOR_TEXT, 255, [](CVizoNumericIndicatorImpl& n) {
        n.SetFormat(VIZO_NUMERIC_INDICATOR_FORMAT_HEX);
        n.SetCells(4);
    });
    numeric(170, 10, VIZO_NUMERIC_INDICATOR_DIGITAL, 12.34, [](CVizoNumericIndicatorImpl& n) {
        n.SetDrawDecimalPoint(TRUE);
    });
    numeric(170, 50, VIZO_NUMERIC_INDICATOR_DIGITAL, 123456789, [](CVizoNumericIndicatorImpl& n) {
        n.SetDecimals(0);
    });
    // Hexadecimal with no gap between cells; 0xBEEF gives four digits, all of them letters.
    numeric(170, 90, VIZO_NUMERIC_INDICATOR_DIGITAL, 0xBEEF, [](CVizoNumericIndicatorImpl& n) {
        n.SetFormat(VIZO_NUMERIC_INDICATOR_FORMAT_HEX);
        n.SetSeparatorWidth(0);
    });

    auto* frame = new CVizoStaticFrameImpl;
    frame->SetRect(CVizoRect(10, 135, 90, 185));
    frame->SetFillBrush(CVizoBrush(CVizoColor(RGB(230, 240, 255), 1.0)));
    c->Add(frame);
    // No fill brush is set here, so this frame shows the default fill with rounded corners and a
    // thicker outline.
    auto* rounded = new CVizoStaticFrameImpl;
    rounded->SetRect(CVizoRect(100, 135, 180, 185));
    rounded->SetCornerRadius(8);
    rounded->SetFrameSize(2);
    c->Add(rounded);

    // The rectangle is 40 x 30, not square, so the stretched lamp at 290 can differ in shape from
    // the unstretched one at 190, which has the same style.
    const auto lamp = [&](double x, int style, BOOL stretched) {
        auto* l = new CVizoColorIndicatorImpl;
        l->SetRect(CVizoRect(x, 135, x + 40, 165));
        l->m_Style = style;
        l->m_bStretched = stretched;
        c->Add(l);
    };
    lamp(190, 0, FALSE);
    lamp(240, 1, FALSE);
    lamp(290, 0, TRUE);

    auto* text = new CVizoTextGaugeImpl(_T("42"), CVizoColor(RGB(0, 0, 128), 1.0));
    text->SetRect(CVizoRect(10, 195, 170, 235));
    // The unit text is given half size through 0.5 and a colour of its own, so value and
    // description can be told apart in the image.
    text->SetDescription(_T("km/h"), 0.5, TRUE, CVizoBrush(CVizoColor(RGB(128, 0, 0), 1.0)));
    text->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(128, 128, 128), 1.0)));
    c->Add(text);

    auto* image = new CVizoImageGaugeImpl;
    image->SetImage(CVizoImage(IDB_VIZO_SEARCH_GLYPH_HC, L"PNG"));
    // The rectangle of 140 x 60 and its grey outline make the centred placement of the glyph
    // visible.
    image->SetRect(CVizoRect(190, 175, 330, 235));
    image->SetImageAlign(CVizoImageGaugeImpl::AlignCenter, CVizoImageGaugeImpl::AlignCenter);
    image->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(128, 128, 128), 1.0)));
    c->Add(image);
}

} // namespace

TEST_P(StaticGoldenTest, ElementsOnBothKindsAndRatios)
{
    const int kind = GetParam().first, ratio = GetParam().second;
    // The parent must hold the whole sheet, or its children are clipped.
    Parent()->MoveWindow(0, 0, 360 * ratio, 280 * ratio);
    CVizoVisualContainerCtrl host;
    // The elements end at x = 330 and y = 235, so 340 x 245 leaves a margin of 10. At ratio 2 the
    // window is 680 x 490 for the same layout.
    ASSERT_TRUE(host.Create(CRect(0, 0, 340 * ratio, 245 * ratio), Parent(), 5));
    // The manager is chosen before any element is added or drawn, so the whole sheet comes from
    // the kind under test.
    host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(kind, FALSE));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    AddSheet(c);
    // Scaling comes after AddSheet so that it reaches the elements already in the container.
    if (ratio != 1)
        c->SetScaleRatio(CVizoSize(ratio, ratio));
    // The repaint is forced and the queue pumped so that the capture holds a finished picture.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    // The parameters are part of the image name: kind 2 at ratio 1 uses static_sheet_k2_r1, so no
    // two cases share a golden image.
    MatchOrRebaseline(LUMBR_TEST_DIR, "static_sheet_k" + std::to_string(kind) + "_r" + std::to_string(ratio),
                      img.Width(), img.Height(), pixels, 2, " (tests/toolkit/gauges/rebaseline-gauges.sh)");
    host.DestroyWindow();
}

// Kind first, ratio second. A new pair needs its own golden image.
INSTANTIATE_TEST_SUITE_P(KindsAndRatios, StaticGoldenTest,
                         testing::Values(std::pair{2, 1}, std::pair{2, 2}, std::pair{1, 1}, std::pair{1, 2}));
