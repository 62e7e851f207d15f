// The diagram sheet drawn headless by the default and the GDI graphics
// managers, compared with golden/diagram_*.png (rebaseline-visual.sh).
#include "DiagramSheet.h"
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoGraphicsManager.h"
#include "VizoVisualContainerCtrl.h"

#include <string>

namespace {

// Draws the shared diagram sheet in a host window once for each graphics manager kind and compares
// the captured pixels with a stored picture. The class joins the window set-up of
// RangeControlsTest with an int parameter, the manager kind, so one test body serves both kinds.
// Control runs from creating the host, through an optional change of manager and the building of
// the sheet, to a forced repaint, a capture and the comparison.
class DiagramGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(DiagramGoldenTest, Sheet)
{
    const int nKind = GetParam();
    ::SetWindowPos(m_parent, nullptr, 0, 0, 660, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CVizoVisualContainerCtrl host;
    host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
    ASSERT_TRUE(host.Create(CRect(0, 0, 650, 200), Parent(), 5));
    // The default kind keeps the manager the host already has. Another kind is put in place before
    // the sheet is built and painted.
    if (nKind != CVizoGraphicsManager::KindDefault)
        host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(nKind, FALSE));
    auto* c = DYNAMIC_DOWNCAST(CVizoDiagramVisualContainer, host.GetVisualContainer());
    ASSERT_NE(c, nullptr);
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    BuildDiagramSheet(*c);
    // RDW_UPDATENOW paints before the call returns, so the capture below sees the finished sheet.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PlatformPumpMessages();
    EXPECT_EQ(c->CheckInvariants(), "");

    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    // The copy takes width times height pixels as one run, which relies on rows without padding.
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, nKind == 0 ? "diagram_default" : "diagram_gdi", img.Width(), img.Height(), pixels,
                      2, " (tests/toolkit/visual/rebaseline-visual.sh)");
    host.DestroyWindow();
}

// The default manager (shadows on) and GDI (no shadow flag).
INSTANTIATE_TEST_SUITE_P(Managers, DiagramGoldenTest,
                         ::testing::Values(int(CVizoGraphicsManager::KindDefault), int(CVizoGraphicsManager::KindGDI)));
