// A scene built in code, saved, and loaded into a second window draws the
// same pixels: the diagram sheet, and a tree map, tag cloud and tiles view.
#include "DiagramSheet.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoTagCloud.h"
#include "VizoTagCloudElement.h"
#include "VizoTreeMap.h"
#include "VizoTreeMapGroup.h"
#include "VizoTreeMapNode.h"
#include "VizoVisualCollector.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualInfo.h"
#include "VizoVisualXmlServicesImpl.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITile.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Draws one scene twice and compares the pixels. ExpectSamePicture first has Draw build the scene
// through a callback and collect its XML text, then has Draw load that text into a new host window
// of the same size. Anything the text loses or alters shows up as a colour difference, provided it
// affects the picture. A test therefore only supplies the callback that fills the container.
class VisualXmlRenderTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        // The base goes first because the resize below needs m_parent. The new size, 660 by 420,
        // exceeds the 650 by 400 host created in Draw.
        RangeControlsTest::SetUp();
        VIZORegisterVisualXmlServices();
        ::SetWindowPos(m_parent, nullptr, 0, 0, 660, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Builds the scene with fill (or loads text into the host), draws it and
    // returns its pixels; the text of the built scene goes to pText.
    std::vector<std::uint32_t> Draw(const std::function<void(CVizoVisualContainer&)>& fill, const CString* pLoad,
                                    CString* pText)
    {
        CVizoVisualContainerCtrl host;
        // Set before the container is first used: the diagram scene casts it to this class by
        // reference, and that cast throws for another type.
        host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
        EXPECT_TRUE(host.Create(CRect(0, 0, 650, 400), Parent(), 5));
        CVizoVisualContainer* c = host.GetVisualContainer();
        if (pLoad != nullptr)
            EXPECT_TRUE(c->LoadFromXMLBuffer(*pLoad));
        else
            fill(*c);
        if (pText != nullptr) {
            // Collected before the window is painted, so the text describes the scene as fill left
            // it.
            CVizoVisualInfo info;
            CVizoVisualCollector(info, CVizoVisualCollector::CollectAll).Collect(*c);
            info.ToTag(*pText);
        }
        // Paints at once, then the pump handles messages still waiting, so that the capture sees
        // the finished picture.
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        PlatformPumpMessages();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        // Copied out because the image is local to this call. The width is widened first so the
        // product is computed as size_t.
        std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
        host.DestroyWindow();
        return pixels;
    }

    void ExpectSamePicture(const std::function<void(CVizoVisualContainer&)>& fill)
    {
        CString text;
        const auto built = Draw(fill, nullptr, &text);
        // fill is passed only to satisfy the signature; with a text to load, Draw does not call
        // it.
        const auto loaded = Draw(fill, &text, nullptr);
        // Fatal because the loop indexes both vectors by the size of the first.
        ASSERT_EQ(built.size(), loaded.size());
        // Brush opacity is written in 255ths: 0.25 comes back as 64/255,
        // one level in a channel at most.
        size_t nDiffer = 0;
        int nMax = 0;
        for (size_t i = 0; i < built.size(); ++i) {
            // Shifts 0, 8, 16 and 24 compare the four bytes of a pixel separately. Values 0x80 and
            // 0x81 differ by 1 and pass; 0x80 and 0x82 differ by 2 and count. The total is in
            // channels, so one pixel can add up to four.
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(static_cast<int>((built[i] >> shift) & 0xFF) -
                                       static_cast<int>((loaded[i] >> shift) & 0xFF));
                nMax = std::max(nMax, d);
                nDiffer += d > 1;
            }
        }
        EXPECT_EQ(nDiffer, 0u) << "largest channel difference " << nMax;
    }
};

} // namespace

TEST_F(VisualXmlRenderTest, DiagramSheet)
{
    ExpectSamePicture([](CVizoVisualContainer& c) {
        auto& diagram = dynamic_cast<CVizoDiagramVisualContainer&>(c);
        diagram.SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        BuildDiagramSheet(diagram);
    });
}

TEST_F(VisualXmlRenderTest, TreeMapTagCloudAndTiles)
{
    ExpectSamePicture([](CVizoVisualContainer& c) {
        c.SetFillBrush(CVizoBrush(CVizoColor(RGB(250, 250, 240), 1.0)));
        auto* pMap = new CVizoTreeMap;
        // The three rectangles lie inside the host and do not overlap, so each element stays fully
        // visible.
        pMap->SetRect(CVizoRect(10, 10, 310, 190));
        for (int g = 0; g < 3; ++g) {
            auto* pGroup = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(0.2 + 0.2 * g, 0.4, 0.7, 1.0)), _T("Group"));
            // Node values spread more widely from group to group: 1, 2, 3, 4 in the first and 1,
            // 4, 7, 10 in the third. Mixed-up groups or values would change the layout.
            for (int n = 0; n < 4; ++n)
                pGroup->AddChild(new CVizoTreeMapNode(1.0 + n * (g + 1), _T("node")));
            pMap->AddGroup(pGroup);
        }
        c.Add(pMap);
        auto* pCloud = new CVizoTagCloud;
        pCloud->SetRect(CVizoRect(330, 10, 640, 190));
        const wchar_t* words[] = {L"mail", L"dns", L"mx", L"sort", L"tags", L"export"};
        // Weights run from 1 to 6, so no two words share one.
        for (int i = 0; i < 6; ++i)
            pCloud->Add(new CVizoTagCloudElement(words[i], 1.0 + i));
        c.Add(pCloud);
        auto* pTiles = new CVizoWinUITiles;
        pTiles->SetRect(CVizoRect(10, 200, 640, 390));
        pTiles->SetCaption(_T("Providers"));
        // Uses the first five words. The second constructor argument alternates 0, 1, 0, 1, 0, and
        // AddTile gets 0 for the first three tiles and 1 for the last two, so both values must
        // survive the trip.
        for (int i = 0; i < 5; ++i)
            pTiles->AddTile(new CVizoWinUITile(words[i], i % 2), i < 3 ? 0 : 1);
        c.Add(pTiles);
    });
}
