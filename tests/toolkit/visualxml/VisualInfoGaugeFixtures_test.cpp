// Each gauge family's fixture document, loaded from its file, draws pixel
// for pixel as the same scene built in code. The fixtures are the writer's
// output for these scenes; LUMBR_VISUALXML_FIXTURES=write writes them anew.
// Colours are given in bytes, as the text keeps them.
#include "../controls/gallery/RangeControlsFixture.h"

#include "VisualInfoGaugeTestSupport.h"
#include "VizoCircularGaugeImpl.h"
#include "VizoCircularProgressIndicatorImpl.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoKnob.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoLinearGaugePointer.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoStaticFrameImpl.h"
#include "VizoSwitchImpl.h"
#include "VizoTextGaugeImpl.h"
#include "VizoVisualCollector.h"
#include "VizoVisualConstructor.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualInfo.h"
#include "VizoVisualInfoLoader.h"
#include "VizoVisualInfoWriter.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vxg;

// Builds three scenes of gauges in code and checks that each looks the same after a trip through
// its XML document. The family's build function fills one host window, while a second host is
// filled from the file by the loader and the constructor. With the environment variable set to
// write, the scene in the first host is collected and saved before the file is read, so that run
// also reads back what it has just written. Both windows are then captured and compared pixel by
// pixel.
void CircularFamily(CVizoVisualContainer& c)
{
    auto* pGauge = new CVizoCircularGaugeImpl;
    pGauge->SetRect(CVizoRect(10, 10, 170, 170));
    pGauge->AddColoredRange(0, 30, Solid(60, 180, 80), CVizoBrush(), 0, 6, 6);
    pGauge->AddColoredRange(80, 100, Solid(220, 40, 40), CVizoBrush(), 0, 4, 10);
    pGauge->SetTickMarkStyle(2, TRUE, 12);
    pGauge->SetValue(72);
    pGauge->AddSubGauge(new CVizoTextGaugeImpl(L"km/h", CVizoColor(RGB(26, 26, 128), 1.0)), 3, CVizoSize(50, 18));
    c.Add(pGauge);

    auto* pKnob = new CVizoKnob;
    pKnob->SetRect(CVizoRect(190, 20, 310, 140));
    pKnob->SetValue(40);
    c.Add(pKnob);

    auto* pClosed = new CVizoCircularGaugeImpl;
    pClosed->SetRect(CVizoRect(330, 10, 450, 130));
    // A closed range brings its two ends, 0 and 12, to the same point of the dial. With the step
    // of 1 set below, that makes twelve intervals of 30 degrees, as on a clock face.
    pClosed->SetClosedRange(0, 12, 90, FALSE);
    pClosed->SetStep(1);
    pClosed->SetValue(4);
    c.Add(pClosed);

    auto* pProgress = new CVizoCircularProgressIndicatorImpl;
    pProgress->SetRect(CVizoRect(190, 160, 290, 260));
    pProgress->SetValue(64, 0);
    pProgress->SetTextValue(L"copying");
    c.Add(pProgress);
}

void LinearFamily(CVizoVisualContainer& c)
{
    auto* pLinear = new CVizoLinearGaugeImpl;
    pLinear->SetRect(CVizoRect(10, 10, 440, 80));
    pLinear->AddPointer(CVizoLinearGaugePointer(Solid(30, 120, 200), Solid(0, 0, 0), 1, 0.6, 0, 0));
    pLinear->SetValue(35);
    // The bar's value of 48 differs from the pointer's 35, so a document that mixed up the two
    // would draw another picture.
    pLinear->AddLevelBar(Solid(230, 230, 230), Solid(90, 90, 90), Solid(60, 170, 90), 0, 6, 0, 1);
    pLinear->SetLevelBarValue(48);
    c.Add(pLinear);

    auto* pVertical = new CVizoLinearGaugeImpl;
    pVertical->SetRect(CVizoRect(10, 100, 80, 280));
    pVertical->SetVerticalOrientation(TRUE);
    pVertical->AddColoredRange(60, 100, Solid(250, 170, 0));
    pVertical->AddPointer(CVizoLinearGaugePointer(Solid(200, 30, 30), Solid(0, 0, 0), 3, 0.5, 0, 1));
    pVertical->SetValue(70);
    c.Add(pVertical);

    auto* pNumeric = new CVizoNumericIndicatorImpl;
    pNumeric->SetRect(CVizoRect(110, 110, 300, 160));
    pNumeric->SetCells(6);
    pNumeric->SetDecimals(2);
    pNumeric->SetDrawSign(TRUE);
    pNumeric->SetValue(-123.45, FALSE);
    c.Add(pNumeric);

    auto* pDigits = new CVizoNumericIndicatorImpl(1);
    pDigits->SetRect(CVizoRect(110, 190, 300, 240));
    pDigits->SetStyle(1);
    pDigits->SetCells(4);
    pDigits->SetValue(2026, FALSE);
    c.Add(pDigits);
}

void StaticFamily(CVizoVisualContainer& c)
{
    auto* pFrame = new CVizoStaticFrameImpl;
    // This rectangle encloses those of all the other gauges in the scene, so the order of the
    // elements matters here: the frame is added first.
    pFrame->SetRect(CVizoRect(10, 10, 440, 280));
    pFrame->SetFrameSize(3);
    pFrame->SetCornerRadius(10);
    pFrame->SetOutlineBrush(Solid(120, 0, 120));
    pFrame->SetFillBrush(Solid(250, 248, 240));
    c.Add(pFrame);

    auto* pLamp = new CVizoColorIndicatorImpl;
    pLamp->SetRect(CVizoRect(30, 30, 80, 80));
    CVizoColorIndicatorColors colors;
    colors.m_brFill = Solid(250, 180, 0);
    pLamp->SetColors(colors);
    c.Add(pLamp);

    auto* pSquare = new CVizoColorIndicatorImpl;
    pSquare->SetRect(CVizoRect(100, 30, 150, 80));
    pSquare->m_Style = CVizoColorIndicatorImpl::StyleRectangle;
    c.Add(pSquare);

    // The text holds a less-than sign and an ampersand, which must survive being stored between
    // tags. The green part of 0.4 is 102 of 255, a whole byte, so keeping colours in bytes loses
    // nothing.
    auto* pText = new CVizoTextGaugeImpl(L"Pressure < 3 bar & rising", CVizoColor(0.0, 0.4, 0.0, 1.0));
    pText->SetRect(CVizoRect(170, 30, 420, 80));
    c.Add(pText);

    auto* pOn = new CVizoSwitchImpl;
    pOn->SetRect(CVizoRect(30, 120, 120, 155));
    pOn->SetOn(TRUE);
    c.Add(pOn);

    auto* pOff = new CVizoSwitchImpl;
    pOff->SetRect(CVizoRect(140, 120, 230, 155));
    pOff->m_nStyle = 3;
    pOff->m_bDrawLabels = TRUE;
    c.Add(pOff);
}

// The name serves twice, as the stem of the fixture's file name and as the suffix of the test's
// name. GoogleTest accepts only ASCII letters, digits and underscores in the latter, and no
// duplicates.
struct Family {
    const char* name;
    void (*build)(CVizoVisualContainer&);
};

class VisualInfoGaugeFixturesTest : public RangeControlsTest, public testing::WithParamInterface<Family> {
protected:
    // Both hosts go through here, so they share the same kind of graphics manager and the same
    // white background. The function returns void because ASSERT_TRUE requires it.
    void MakeHost(CVizoVisualContainerCtrl& host, const CRect& rect, int nID)
    {
        ASSERT_TRUE(host.Create(rect, Parent(), nID));
        host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
        host.GetVisualContainer()->SetFillBrush(Solid(255, 255, 255));
    }
    // Forces a repaint and pumps messages before the capture, so the image holds the current
    // scene. The pixels are copied out row by row because the buffer is local; pixel (x, y) ends
    // up at index y * width + x.
    static std::vector<std::uint32_t> Pixels(CVizoVisualContainerCtrl& host)
    {
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        return std::vector<std::uint32_t>(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    }
};

TEST_P(VisualInfoGaugeFixturesTest, TheFixtureDocumentDrawsAsTheSceneBuiltInCode)
{
    const Family& family = GetParam();
    const std::string path = std::string(LUMBR_TEST_DIR) + "/fixtures/" + family.name + ".xml";
    const CString strPath(path.c_str());

    Parent()->MoveWindow(CRect(0, 0, 960, 320));
    CVizoVisualContainerCtrl code;
    CVizoVisualContainerCtrl loaded;
    MakeHost(code, CRect(0, 0, 460, 300), 5);
    // Both hosts are 460 by 300, so equal indexes mean equal positions. They stand 20 pixels apart
    // inside the 960 pixel wide parent, so neither covers the other.
    MakeHost(loaded, CRect(480, 0, 940, 300), 6);
    family.build(*code.GetVisualContainer());

    const char* pszMode = std::getenv("LUMBR_VISUALXML_FIXTURES");
    if (pszMode != nullptr && std::strcmp(pszMode, "write") == 0) {
        CVizoVisualInfo out;
        CVizoVisualCollector(out, CVizoVisualCollector::CollectAll).Collect(*code.GetVisualContainer());
        ASSERT_TRUE(CVizoVisualInfoWriter(out).Save(strPath));
    }

    CVizoVisualInfo info;
    ASSERT_TRUE(CVizoVisualInfoLoader(info).LoadFromFile(strPath)) << path;
    CVizoVisualConstructor(info).Construct(*loaded.GetVisualContainer());
    ASSERT_EQ(loaded.GetVisualContainer()->GetCount(), code.GetVisualContainer()->GetCount());

    const std::vector<std::uint32_t> drawn = Pixels(code);
    // Two blank windows would compare as equal, so the scene must first prove that it was drawn.
    // The corner pixel stands for the background, as the gauges start at 10, 10; more than 5000 of
    // the 138000 pixels must differ from it.
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [&](std::uint32_t p) { return p != drawn[0]; }), 5000);
    const std::vector<std::uint32_t> fromFile = Pixels(loaded);
    ASSERT_EQ(drawn.size(), fromFile.size());
    size_t nDiffer = 0;
    // Starts inside out, so the first differing pixel sets all four sides. Index 1390, for
    // example, is x 10 and y 3, which gives the box 10, 3, 11, 4 with right and bottom exclusive.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] == fromFile[i])
            continue;
        ++nDiffer;
        const int x = static_cast<int>(i % 460);
        const int y = static_cast<int>(i / 460);
        box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                    std::max<int>(box.bottom, y + 1));
    }
    EXPECT_EQ(nDiffer, 0u) << family.name << ": pixels that differ, within (" << box.left << ", " << box.top << ", "
                           << box.right << ", " << box.bottom << ")";
}

INSTANTIATE_TEST_SUITE_P(Families, VisualInfoGaugeFixturesTest,
                         testing::Values(Family{"circular", CircularFamily}, Family{"linear", LinearFamily},
                                         Family{"static", StaticFamily}),
                         [](const testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

} // namespace
