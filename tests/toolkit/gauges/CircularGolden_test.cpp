// Circular gauges in themes 0-4, the visual manager's theme, every pointer
// and tick-mark style, a shape-area dial, ranges, a level bar, a closed
// scale and knobs, drawn headless with the default (kind 2) and the GDI
// graphics managers and compared with golden/circular_*.png;
// rebaseline-gauges.sh rewrites them.
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoCircularGaugeImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoKnob.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include <vector>

namespace {

// Two tests each paint a set of gauges into one sheet of pixels and pass it to MatchOrRebaseline
// once per parameter value. A local lambda, tile, does the work for each picture: it opens a
// temporary host window, swaps in the graphics manager the parameter asks for, adds the object,
// paints, captures the window and copies the pixels into the sheet. The second test also switches
// the active visual manager, which is shared by the whole process, so it goes back to the default
// before its last dial.
class CircularGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<int> {};

CVizoBrush GoldenSolid(int r, int g, int b)
{
    return CVizoBrush(CVizoColor(RGB(r, g, b), 1.0));
}

} // namespace

TEST_P(CircularGoldenTest, ThemesStylesAndKnobs)
{
    // 0 leaves each host with the graphics manager it already has; another value is handed to
    // CreateInstance.
    const int nKind = GetParam();
    constexpr int kTile = 120, kCols = 6, kRows = 3;
    CBackBuffer sheet(kTile * kCols, kTile * kRows);
    // Each tile in its own host window (the test parent is smaller than the
    // sheet), copied into place.
    const auto tile = [&](int col, int row, CVizoBaseVisualObject* pObject) {
        CVizoVisualContainerCtrl host;
        // ASSERT_TRUE leaves only this lambda, not the test, so a failed tile is reported and the
        // next ones are still drawn. It also means the lambda must return void.
        ASSERT_TRUE(host.Create(CRect(0, 0, kTile, kTile), Parent(), 5));
        if (nKind != 0)
            host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(nKind, FALSE));
        CVizoVisualContainer* c = host.GetVisualContainer();
        c->SetFillBrush(GoldenSolid(255, 255, 255));
        pObject->SetRect(CVizoRect(1, 1, kTile - 1, kTile - 1));
        c->Add(pObject);
        // RDW_UPDATENOW paints before the call returns, so the capture below finds the finished
        // picture.
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        // The copy reads kTile pixels from each row, so the width has to be known first.
        ASSERT_EQ(img.Width(), kTile);
        // Tile (2, 1) starts at sheet column 240 and row 120.
        for (int y = 0; y < kTile; ++y)
            std::copy(img.Row(y), img.Row(y) + kTile, sheet.Row(row * kTile + y) + col * kTile);
        host.DestroyWindow();
    };
    // Row 0: themes 0-5, the pointer at 30 + 10 per theme.
    for (int theme = 0; theme <= 5; ++theme) {
        auto* g = new CVizoCircularGaugeImpl;
        g->SetColors(CVizoCircularGaugeColors(theme));
        g->SetValue(30 + 10 * theme);
        tile(theme, 0, g);
    }
    // Row 1: pointer styles 1-6 (and a diamond) with every tick style.
    for (int style = 1; style <= 6; ++style) {
        auto* g = new CVizoCircularGaugeImpl;
        CVizoCircularGaugePointer p;
        p.m_Style = style;
        p.m_dblSize = style >= TriangleMarker ? 0.8 : 0;
        g->ModifyPointer(0, p);
        // Over styles 1 to 6 this gives 1, 2, 3, 4, 0, 1 and the next call 3, 4, 0, 1, 2, 3, so
        // both calls go through all five tick styles and never use the same one in a tile.
        g->SetTickMarkStyle(style % 5, TRUE, 10);
        g->SetTickMarkStyle((style + 2) % 5, FALSE, 6);
        g->SetValue(65);
        if (style == 6) {
            CVizoCircularGaugePointer diamond;
            diamond.m_Style = DiamondMarker;
            diamond.m_dblSize = 0.6;
            // AddPointer returns the new pointer's index, so 20 goes to the diamond while the
            // first pointer stays at 65.
            g->SetValue(20, g->AddPointer(diamond, 0));
        }
        tile(style - 1, 1, g);
    }
    // Row 2: ranges with a level bar, shape area, closed scale, knobs.
    auto* ranges = new CVizoCircularGaugeImpl;
    ranges->AddColoredRange(60, 100, GoldenSolid(250, 128, 114), CVizoBrush(), 0, 4, 12, 0,
                            GoldenSolid(178, 34, 34), CVizoBrush(), GoldenSolid(178, 34, 34));
    ranges->AddLevelBar(CVizoBrush(), GoldenSolid(128, 128, 128), GoldenSolid(60, 179, 113), 0, 6, 14);
    ranges->SetLevelBarValue(70);
    // 75 lies inside the coloured range 60 to 100 and past the level bar's 70, so the three can be
    // told apart.
    ranges->SetValue(75);
    tile(0, 2, ranges);
    auto* shape = new CVizoCircularGaugeImpl;
    shape->SetTicksAreaAngles(180, 0);
    shape->SetShapeArea(TRUE);
    shape->SetValue(40);
    tile(1, 2, shape);
    auto* closed = new CVizoCircularGaugeImpl;
    closed->SetClosedRange(0, 12, 90);
    closed->SetStep(1);
    closed->SetMajorTickMarkStep(3);
    // With a major step of 3, the value 4 falls between the major marks at 3 and 6.
    closed->SetValue(4);
    tile(2, 2, closed);
    for (int i = 0; i < 3; ++i) {
        auto* knob = new CVizoKnob;
        // The three knobs pair themes 2, 3, 4 with pointer styles 0, 1, 2 and values 25, 50, 75.
        knob->SetKnobTheme(i + 2);
        knob->SetPointer(CVizoKnobPointer(CVizoBrush(), CVizoBrush(), i));
        knob->SetValue(25 * (i + 1));
        tile(3 + i, 2, knob);
    }
    const std::vector<std::uint32_t> pixels(sheet.Bits(), sheet.Bits() + static_cast<size_t>(sheet.Width()) * sheet.Height());
    // Each graphics manager has its own reference name, since the two need not give the same
    // pixels.
    MatchOrRebaseline(LUMBR_TEST_DIR, nKind == CVizoGraphicsManager::KindGDI ? "circular_gdi" : "circular_default",
                      sheet.Width(), sheet.Height(), pixels, 2, " (tests/toolkit/gauges/rebaseline-gauges.sh)");
}

// Theme 5 under the default, XP and Office 2016 Black managers, and a
// dial at scale ratio 2.
TEST_P(CircularGoldenTest, ManagersAndRatioTwo)
{
    const int nKind = GetParam();
    // Three columns of 120 and the 240 dial starting at x 360 fill the 600 width.
    CBackBuffer sheet(600, 240);
    // Ratio 2 comes from the container, which scales its objects.
    const auto tile = [&](int x, int y, int side, CVizoBaseVisualObject* pObject, double ratio = 1) {
        CVizoVisualContainerCtrl host;
        ASSERT_TRUE(host.Create(CRect(0, 0, side, side), Parent(), 5));
        if (nKind != 0)
            host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(nKind, FALSE));
        CVizoVisualContainer* c = host.GetVisualContainer();
        c->SetFillBrush(GoldenSolid(255, 255, 255));
        // The rectangle is in unscaled units: side 240 at ratio 2 gives 1 to 119, which covers 2
        // to 238 once scaled.
        pObject->SetRect(CVizoRect(1, 1, side / ratio - 1, side / ratio - 1));
        c->Add(pObject);
        c->SetScaleRatio(CVizoSize(ratio, ratio));
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        for (int row = 0; row < side; ++row)
            std::copy(img.Row(row), img.Row(row) + side, sheet.Row(y + row) + x);
        host.DestroyWindow();
    };
    CRuntimeClass* managers[] = {nullptr, RUNTIME_CLASS(CVizoVisualManagerXP), RUNTIME_CLASS(CVizoVisualManager2016)};
    for (int i = 0; i < 3; ++i) {
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Black);
        // The manager is switched before the dial and knob are made, so their theme 5 is set up
        // with the new one active. A null class stands for the default manager.
        CVizoVisualManager::SetActiveClass(managers[i]);
        CVizoVisualManager::DestroyActive(FALSE);
        auto* g = new CVizoCircularGaugeImpl;
        g->SetColors(CVizoCircularGaugeColors(5));
        g->SetValue(70);
        tile(i * 120, 0, 120, g);
        auto* knob = new CVizoKnob;
        knob->SetKnobTheme(5);
        knob->SetValue(30);
        tile(i * 120, 120, 120, knob);
    }
    // Without this the large dial, and tests run later in the same process, would still have the
    // 2016 manager.
    CVizoVisualManager::SetActiveClass(nullptr);
    CVizoVisualManager::DestroyActive(FALSE);
    auto* big = new CVizoCircularGaugeImpl;
    big->SetValue(55);
    tile(360, 0, 240, big, 2);
    const std::vector<std::uint32_t> pixels(sheet.Bits(), sheet.Bits() + static_cast<size_t>(sheet.Width()) * sheet.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, nKind == CVizoGraphicsManager::KindGDI ? "circular_looks_gdi" : "circular_looks_default",
                      sheet.Width(), sheet.Height(), pixels, 2, " (tests/toolkit/gauges/rebaseline-gauges.sh)");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CircularGoldenTest,
                         ::testing::Values(0, static_cast<int>(CVizoGraphicsManager::KindGDI)));
