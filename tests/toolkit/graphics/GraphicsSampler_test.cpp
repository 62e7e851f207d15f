// The sampler scene rendered headless through each back end and compared
// with its reference PNG in golden/. LUMBR_REBASELINE=1 (rebaseline.sh)
// rewrites the references on purpose; look at every changed image first.
#include "../foundation/DrawTestCanvas.h"
#include "../../support/PngFiles.h"

#include "VizoGraphicsManager.h"
#include "VizoGraphicsSampler.h"
#include "VizoGraphicsStartUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SamplerBackEnd {
    int kind;
    const char* name;
};
const SamplerBackEnd kSamplerBackEnds[] = {{1, "gdi"}, {2, "d2d"}, {3, "gdiplus"}};

// Every channel of every pixel within this of the reference: room for
// rounding in blends, none for a shape, colour or glyph that moved.
constexpr int kTolerance = 12;

std::filesystem::path GoldenPath(const char* name)
{
    return std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (std::string("sampler_") + name + ".png");
}

class GraphicsSampler : public ::testing::TestWithParam<SamplerBackEnd> {};

TEST_P(GraphicsSampler, MatchesItsReference)
{
    VIZOGraphicsStartUp();
    const SamplerBackEnd& backEnd = GetParam();
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(backEnd.kind, FALSE));
    if (!gm)
        GTEST_SKIP() << backEnd.name << " back end not available";

    const int cx = vizo_sampler::kSamplerWidth, cy = vizo_sampler::kSamplerHeight;
    CDrawTestCanvas canvas(cx, cy);
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    vizo_sampler::DrawSampler(*gm);
    gm->EndDraw();
    gm.reset();

    // Compared and stored opaque: GDI leaves alpha 0 where it drew.
    const std::vector<std::uint32_t> actual = canvas.OpaquePixels();

    const std::filesystem::path golden = GoldenPath(backEnd.name);
    if (std::getenv("LUMBR_REBASELINE")) {
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, actual));
        GTEST_SKIP() << "rewrote " << golden;
    }
    ExpectMatchesReference(golden, cx, cy, actual, kTolerance, std::string("sampler_") + backEnd.name + "_actual.png");
}

INSTANTIATE_TEST_SUITE_P(EachBackEnd, GraphicsSampler, ::testing::ValuesIn(kSamplerBackEnds),
                         [](const ::testing::TestParamInfo<SamplerBackEnd>& info) { return std::string(info.param.name); });

} // namespace
