// The toolkit's sample visual document (resource IDR_VIZO_SAMPLE_VISUAL):
// gauges, the diagram sheet, a tree map, a tag cloud and tiles. Loaded from
// the resources it draws as golden/sample_visual.png, and the scene built
// in code draws the same. rebaseline-visualxml.sh rewrites both the document
// and the reference.
#include "../../support/PngFiles.h"
#include "DiagramSheet.h"
#include "VisualInfoGaugeTestSupport.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoCircularGaugeImpl.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoTagCloud.h"
#include "VizoTagCloudElement.h"
#include "VizoTextGaugeImpl.h"
#include "VizoTreeMap.h"
#include "VizoTreeMapGroup.h"
#include "VizoTreeMapNode.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualXmlServicesImpl.h"
#include "VizoWinUITile.h"
#include "VizoWinUITiles.h"
#include "toolkit_resource.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draws one scene by two routes and holds both to a single reference image: the document loaded
// from the resources, and the scene put together object by object in BuildSample. Both routes go
// through Draw, which hosts a diagram container in a real child window, paints it and captures the
// pixels. When rebaselining, the scene built in code is saved over the XML document in the source
// tree instead of being compared. The last test loads the same resource into a window that is then
// shrunk, and checks the scroll bars and the wheel.
constexpr int kWidth = 960, kHeight = 620;

bool Rebaselining()
{
    // Only the exact text "1" switches rebaselining on; an unset variable, "0" or "true" leaves
    // the tests comparing.
    const char* p = std::getenv("LUMBR_REBASELINE");
    return p != nullptr && std::string(p) == "1";
}

// The objects are made with new and handed to the container or to their parent object, and nothing
// here deletes them. A change to any value changes the picture and the saved document, so both
// have to be written again afterwards.
void BuildSample(CVizoDiagramVisualContainer& c)
{
    using vxg::Solid;
    c.SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    c.EnableScrollBars(TRUE); // a smaller window scrolls to what it hides
    BuildDiagramSheet(c);

    auto* pCircular = new CVizoCircularGaugeImpl;
    pCircular->SetRect(CVizoRect(740, 10, 940, 210));
    // The value set below, 62, stays under the red range that starts at 70.
    pCircular->AddColoredRange(70, 100, Solid(220, 40, 40), CVizoBrush(), 0, 4, 8);
    pCircular->SetValue(62);
    pCircular->SetTextLabelFormat(L"%.0f");
    pCircular->AddSubGauge(new CVizoTextGaugeImpl(L"rpm", CVizoColor(0.2, 0.2, 0.6, 1.0)), 3, CVizoSize(40, 16));
    c.Add(pCircular);
    auto* pLinear = new CVizoLinearGaugeImpl;
    pLinear->SetRect(CVizoRect(720, 230, 950, 290));
    pLinear->AddPointer(CVizoLinearGaugePointer(Solid(30, 120, 200), Solid(0, 0, 0), 1, 0.6, 0, 0));
    pLinear->SetValue(35);
    c.Add(pLinear);
    auto* pNumeric = new CVizoNumericIndicatorImpl;
    pNumeric->SetRect(CVizoRect(720, 310, 880, 360));
    pNumeric->SetCells(5);
    pNumeric->SetValue(123.4, FALSE);
    c.Add(pNumeric);
    auto* pLamp = new CVizoColorIndicatorImpl;
    pLamp->SetRect(CVizoRect(900, 315, 940, 355));
    CVizoColorIndicatorColors lampColors;
    lampColors.m_brFill = Solid(250, 180, 0);
    pLamp->SetColors(lampColors);
    c.Add(pLamp);

    auto* pMap = new CVizoTreeMap;
    pMap->SetRect(CVizoRect(10, 230, 340, 410));
    for (int g = 0; g < 3; ++g) {
        auto* pGroup = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(0.2 + 0.2 * g, 0.4, 0.7, 1.0)), _T("Group"));
        // The step between node values grows with the group: 1, 2, 3, 4 for g = 0, then 1, 3, 5,
        // 7, then 1, 4, 7, 10, so the three groups are divided differently.
        for (int n = 0; n < 4; ++n)
            pGroup->AddChild(new CVizoTreeMapNode(1.0 + n * (g + 1), _T("node")));
        pMap->AddGroup(pGroup);
    }
    c.Add(pMap);
    const wchar_t* words[] = {L"mail", L"dns", L"mx", L"sort", L"tags", L"export"};
    auto* pCloud = new CVizoTagCloud;
    pCloud->SetRect(CVizoRect(360, 230, 700, 410));
    // The values run from 1 for "mail" to 6 for "export", so no two words share one.
    for (int i = 0; i < 6; ++i)
        pCloud->Add(new CVizoTagCloudElement(words[i], 1.0 + i));
    c.Add(pCloud);
    auto* pTiles = new CVizoWinUITiles;
    pTiles->SetRect(CVizoRect(10, 420, 950, 610));
    pTiles->SetCaption(_T("Providers"));
    // Uses the first five words. The tiles alternate between 0 and 1 in their second argument, and
    // AddTile gets 0 for the first three and 1 for the last two.
    for (int i = 0; i < 5; ++i)
        pTiles->AddTile(new CVizoWinUITile(words[i], i % 2), i < 3 ? 0 : 1);
    c.Add(pTiles);
}

class VisualXmlSampleTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        // The base goes first because m_parent is used below. The parent is then made 10 pixels
        // larger each way than the 960 by 620 host.
        RangeControlsTest::SetUp();
        VIZORegisterVisualXmlServices();
        ::SetWindowPos(m_parent, nullptr, 0, 0, kWidth + 10, kHeight + 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Fills a fresh diagram host, draws it and returns its pixels.
    std::vector<std::uint32_t> Draw(const std::function<void(CVizoVisualContainer&)>& fill, int& cx, int& cy)
    {
        CVizoVisualContainerCtrl host;
        // Has to come before Create, which makes the container: BuildSample's caller casts it to
        // the diagram class by reference, and that cast throws for another kind.
        host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
        EXPECT_TRUE(host.Create(CRect(0, 0, kWidth, kHeight), Parent(), 5));
        fill(*host.GetVisualContainer());
        // RDW_UPDATENOW paints within this call, and the pump then handles what is still queued,
        // so the capture sees a finished picture.
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        PlatformPumpMessages();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        cx = img.Width();
        cy = img.Height();
        // Copied out because img ends with this function. The cast makes the product a size_t
        // rather than an int.
        std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(cx) * cy);
        host.DestroyWindow();
        return pixels;
    }
};

} // namespace

TEST_F(VisualXmlSampleTest, TheSampleResourceDrawsAsTheReference)
{
    int cx = 0, cy = 0;
    BOOL bLoaded = FALSE;
    const auto pixels = Draw(
        [&](CVizoVisualContainer& c) { bLoaded = c.LoadFromXMLResource(IDR_VIZO_SAMPLE_VISUAL); }, cx, cy);
    // Stops the test before MatchOrRebaseline, so a failed load cannot become the new reference.
    ASSERT_TRUE(bLoaded) << "the sample is in the toolkit's resources";
    MatchOrRebaseline(LUMBR_TEST_DIR, "sample_visual", cx, cy, pixels, 2,
                      " (tests/toolkit/visualxml/rebaseline-visualxml.sh)");
}

// Keeps the document in step with the code: the scene it was written from
// draws as the reference too (opacity comes back in 255ths: one level).
TEST_F(VisualXmlSampleTest, TheSceneBuiltInCodeDrawsAsTheSample)
{
    int cx = 0, cy = 0;
    const auto pixels = Draw(
        [](CVizoVisualContainer& c) {
            auto& diagram = dynamic_cast<CVizoDiagramVisualContainer&>(c);
            BuildSample(diagram);
            // Saved straight after building, before anything is drawn, so the file holds the scene
            // as BuildSample left it.
            if (Rebaselining()) {
                const auto path = std::filesystem::path(LUMBR_SOURCE_DIR) / "resources/toolkit/visualxml/sample.xml";
                EXPECT_TRUE(c.SaveToXMLFile(CString(path.wstring().c_str())));
            }
        },
        cx, cy);
    // No comparison while rebaselining, since the image on disk may still show the scene as it was
    // before the change.
    if (!Rebaselining())
        ExpectMatchesReference(std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "sample_visual.png", cx, cy, pixels, 2,
                               "sample_visual_code.png", " (tests/toolkit/visualxml/rebaseline-visualxml.sh)");
}

// Shown in a window smaller than itself, the sample keeps its content in
// reach: both bars appear and the wheel scrolls.
TEST_F(VisualXmlSampleTest, TheSampleScrollsInASmallerWindow)
{
    CVizoVisualContainerCtrl host;
    host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
    ASSERT_TRUE(host.Create(CRect(0, 0, kWidth, kHeight), Parent(), 5));
    CVizoVisualContainer* c = host.GetVisualContainer();
    ASSERT_TRUE(c->LoadFromXMLResource(IDR_VIZO_SAMPLE_VISUAL));
    // The content reaches 950 by 610, so 480 by 320 is too small in both directions and both bars
    // are needed.
    host.SetWindowPos(nullptr, 0, 0, 480, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PlatformPumpMessages();
    // The test never enables the bars itself: the setting has to come from the loaded document.
    ASSERT_TRUE(c->AreScrollBarsEnabled());
    EXPECT_TRUE(c->GetVertScrollBar().IsVisible());
    EXPECT_TRUE(c->GetHorzScrollBar().IsVisible());
    const POINT pt = ToScreen(host.GetSafeHwnd(), 200, 150);
    // One wheel notch is 120; the negative sign turns it towards the user, which scrolls down and
    // makes the y offset positive. The point lies inside the shrunken window.
    PlatformTestWheel(pt.x, pt.y, -120);
    PlatformPumpMessages();
    EXPECT_GT(c->GetScrollOffset().y, 0);
    host.DestroyWindow();
}
