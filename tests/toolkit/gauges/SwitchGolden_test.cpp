// Switch styles 0-5 on and off, disabled, labelled and vertical, drawn
// headless by the default and the GDI graphics manager and compared with
// golden/switch_sheet*.png; rebaseline-gauges.sh rewrites them.
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoGraphicsManager.h"
#include "VizoSwitchImpl.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <vector>

namespace {

class SwitchGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_P(SwitchGoldenTest, StylesStatesAndOrientations)
{
    const bool bGDI = GetParam();
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 380, 250), Parent(), 5));
    if (bGDI)
        host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(1, FALSE));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    const auto add = [&](double x, double y, double cx, double cy, int style, BOOL on) {
        auto* sw = new CVizoSwitchImpl;
        sw->SetRect(CVizoRect(x, y, x + cx, y + cy));
        sw->m_nStyle = style;
        sw->SetOn(on);
        c->Add(sw);
        return sw;
    };
    // Rows: on, off, disabled on, labelled off; columns: styles 0-5.
    for (int style = 0; style < 6; ++style) {
        const double x = 10 + style * 60;
        add(x, 10, 50, 20, style, TRUE);
        add(x, 40, 50, 20, style, FALSE);
        add(x, 70, 50, 20, style, TRUE)->SetEnabled(0);
        CVizoSwitchImpl* labelled = add(x, 100, 50, 24, style, FALSE);
        labelled->m_bDrawLabels = TRUE;
        // Vertical: off at the top, on at the bottom, labels turned.
        CVizoSwitchImpl* vertical = add(x + 10, 140, 24, 60, style, style % 2 == 0);
        vertical->m_bDrawLabels = TRUE;
    }
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, bGDI ? "switch_sheet_gdi" : "switch_sheet", img.Width(), img.Height(), pixels, 2,
                      " (tests/toolkit/gauges/rebaseline-gauges.sh)");
    host.DestroyWindow();
}

// false: the default graphics manager; true: GDI.
INSTANTIATE_TEST_SUITE_P(Managers, SwitchGoldenTest, ::testing::Values(false, true));
