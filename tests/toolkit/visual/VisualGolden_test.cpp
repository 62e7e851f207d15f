// A host with objects, scroll bars, a selection and a colour theme drawn
// headless and compared with golden/*.png, in the default look and an
// Office 2016 look. rebaseline-visual.sh rewrites the references.
#include "VisualTestObjects.h"
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoGraphicsManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualThemes.h"

#include <string>
#include <vector>

namespace {

class VisualGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<int> {};

std::string LookName(int nLook) { return nLook == 0 ? "default" : "look_" + std::to_string(nLook); }

} // namespace

TEST_P(VisualGoldenTest, ContainerWithObjects)
{
    const int nLook = GetParam();
    if (nLook != 0) {
        CVizoVisualThemes::ApplyThemeStyle(nLook);
        CRuntimeClass* pClass = RUNTIME_CLASS(CVizoVisualManager2016);
        ASSERT_STREQ(pClass->m_lpszClassName, CVizoVisualThemes::GetDefaultClassName(nLook));
        CVizoVisualManager::SetActiveClass(pClass);
    }
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(10, 10, 250, 190), Parent(), 5));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    c->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(90, 90, 90), 1.0)));
    c->EnableScrollBars(TRUE);
    c->Add(new CTestVisual(CVizoRect(20, 20, 90, 70)));
    c->Add(new CTestVisual(CVizoRect(60, 50, 150, 110), RGB(30, 120, 220)));
    auto* tall = new CTestVisual(CVizoRect(170, 30, 210, 400), RGB(40, 170, 60));
    c->Add(tall);
    // A second theme with a warm background, made current.
    const int nWarm = c->AddColorTheme(0, _T("Warm"));
    c->GetColorThemeAt(nWarm)->m_brFill = CVizoBrush(CVizoColor(RGB(255, 244, 225), 1.0));
    ASSERT_TRUE(c->SetColorTheme(nWarm, FALSE));
    c->SetEditMode(TRUE);
    c->Select(tall);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PlatformPumpMessages();
    EXPECT_EQ(c->CheckInvariants(), "");

    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, "container_" + LookName(nLook), img.Width(), img.Height(), pixels, 2,
                      " (tests/toolkit/visual/rebaseline-visual.sh)");
    host.DestroyWindow();
}

// 0: the default look; 25: an Office 2016 look.
INSTANTIATE_TEST_SUITE_P(Looks, VisualGoldenTest, ::testing::Values(0, 25));

namespace {

class VisualScrollBarGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<int> {};

} // namespace

// Scroll-bar styles 0-4 side by side (4 is drawn by the look), with the
// default and the GDI graphics manager.
TEST_P(VisualScrollBarGoldenTest, StylesZeroToFour)
{
    const int nKind = GetParam();
    constexpr int kCx = 90, kCy = 90;
    CBackBuffer sheet(kCx * 5, kCy);
    for (int nStyle = 0; nStyle <= 4; ++nStyle) {
        CVizoVisualContainerCtrl host;
        ASSERT_TRUE(host.Create(CRect(10, 10, 10 + kCx, 10 + kCy), Parent(), 5));
        if (nKind != 0)
            host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(nKind, FALSE));
        CVizoVisualContainer* c = host.GetVisualContainer();
        c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        c->Add(new CTestVisual(CVizoRect(10, 10, 200, 260)));
        c->EnableScrollBars(TRUE, nullptr, nStyle);
        c->GetVertScrollBar().OnMouseMove(c->GetVertScrollBar().GetThumbRect().CenterPoint());
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        PlatformPumpMessages();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        ASSERT_EQ(img.Width(), kCx);
        for (int y = 0; y < kCy; ++y)
            std::copy(img.Row(y), img.Row(y) + kCx, sheet.Row(y) + nStyle * kCx);
        host.DestroyWindow();
    }
    const std::vector<std::uint32_t> pixels(sheet.Bits(), sheet.Bits() + static_cast<size_t>(sheet.Width()) * sheet.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, nKind == 0 ? "scrollbars_default" : "scrollbars_gdi", sheet.Width(), sheet.Height(),
                      pixels, 2, " (tests/toolkit/visual/rebaseline-visual.sh)");
}

// 0: the default graphics manager; 1: GDI.
INSTANTIATE_TEST_SUITE_P(Managers, VisualScrollBarGoldenTest, ::testing::Values(0, 1));
