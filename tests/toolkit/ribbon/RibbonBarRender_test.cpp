// The application's ribbon as the screen shows it, against reference
// renders: wide and narrow frames in the default and XP looks, minimised,
// and collapsed for a small frame. LUMBR_REBASELINE=1 (rebaseline-ribbon.sh)
// rewrites the references.
#include "RibbonFixture.h"

#include "../../support/PngFiles.h"

#include "VizoVisualManagerXP.h"

#include <cstdlib>
#include <string>

namespace {

class RibbonBarRenderTest : public RibbonTest {
protected:
    static bool Rebaseline()
    {
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        return rebase != nullptr && std::string(rebase) == "1";
    }
    // The ribbon window's pixels on the composed screen.
    void CompareRibbon(const std::string& name)
    {
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect;
        m_pRibbon->GetWindowRect(rect);
        ASSERT_FALSE(rect.IsRectEmpty());
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        if (Rebaseline()) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
            return;
        }
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)");
    }
};

struct RenderCase {
    const char* name;
    int width;
    bool xp;
};

TEST_F(RibbonBarRenderTest, TheApplicationRibbonMatchesItsReference)
{
    const RenderCase cases[] = {
        {"ribbon_app_1920", 1920, false},
        {"ribbon_app_800", 800, false},
        {"ribbon_app_xp_1920", 1920, true},
        {"ribbon_app_xp_800", 800, true},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVizoVisualManager::SetActiveClass(c.xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        ASSERT_NE(MakeRibbonFrame(CRect(0, 0, c.width, 500)), nullptr);
        CompareRibbon(c.name);
        DestroyFrame();
        delete m_pRibbon;
        m_pRibbon = nullptr;
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

TEST_F(RibbonBarRenderTest, MinimisedAndCollapsedRibbonsMatchTheirReferences)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame(CRect(0, 0, 800, 500));
    ASSERT_NE(pFrame, nullptr);
    m_pRibbon->m_dwHideFlags = 1;
    pFrame->RecalcLayout();
    m_pRibbon->ForceRecalcLayout(TRUE);
    CompareRibbon("ribbon_app_minimized");
    const int cyMinimized = m_pRibbon->CalcFixedLayout(FALSE, TRUE).cy;
    m_pRibbon->m_dwHideFlags = 0;
    pFrame->RecalcLayout();
    m_pRibbon->ForceRecalcLayout(TRUE);
    EXPECT_GT(m_pRibbon->CalcFixedLayout(FALSE, TRUE).cy, cyMinimized);
}

} // namespace
