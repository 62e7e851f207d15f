// The application's ribbon as the screen shows it, against reference
// renders: wide and narrow frames in the default and XP looks, minimised,
// and collapsed for a small frame. LUMBR_REBASELINE=1 (rebaseline-ribbon.sh)
// rewrites the references.
#include "RibbonFixture.h"

#include "RibbonRenderCompare.h"

#include "../../support/ScreenPixels.h"
#include "VizoRibbonPanel.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerXP.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

class RibbonBarRenderTest : public RibbonTest {
protected:
    static bool Rebaseline() { return RibbonRebaseline(); }
    // The ribbon window's pixels on the composed screen.
    void CompareRibbon(const std::string& name)
    {
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect;
        m_pRibbon->GetWindowRect(rect);
        CompareScreenWithReference(rect, name);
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
        ASSERT_EQ(m_pFile->GetSmallImages().GetCount(), 11) << "the small strip did not load";
        ASSERT_EQ(m_pFile->GetLargeImages().GetCount(), 20) << "the large strip did not load";
        CompareRibbon(c.name);
        DestroyFrame();
        delete m_pRibbon;
        m_pRibbon = nullptr;
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

// The look families of the ribbon: the base drawing, XP, Office 2007, the
// flat VS2012 family and the application's Office 2016 Blue and Gray.
struct LookCase {
    const char* name;
    CRuntimeClass* pClass;
    int nStyle2016;
};

const LookCase kLookFamilies[] = {
    {"default", nullptr, -1},
    {"xp", RUNTIME_CLASS(CVizoVisualManagerXP), -1},
    {"2007", RUNTIME_CLASS(CVizoVisualManager2007), -1},
    {"vs2012", RUNTIME_CLASS(CVizoVisualManagerVS2012), -1},
    {"2016 blue", RUNTIME_CLASS(CVizoVisualManager2016), CVizoVisualManager2016::Office2016_Blue},
    {"2016 gray", RUNTIME_CLASS(CVizoVisualManager2016), CVizoVisualManager2016::Office2016_Gray},
};

void UseLookFamily(const LookCase& look)
{
    if (look.nStyle2016 >= 0)
        CVizoVisualManager2016::SetStyle(static_cast<CVizoVisualManager2016::Style>(look.nStyle2016));
    CVizoVisualManager::SetActiveClass(look.pClass);
}

std::uint32_t Luma(std::uint32_t c)
{
    return (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
}

// The most common colour of an area: its background.
std::uint32_t Background(const std::vector<std::uint32_t>& pixels)
{
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t c : pixels)
        ++counts[c];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

// Pixels of an area that stand out from its background by at least nContrast
// in luminance (text and glyph strokes).
int InkPixels(const std::vector<std::uint32_t>& pixels, int nContrast)
{
    const int nBack = static_cast<int>(Luma(Background(pixels)));
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](std::uint32_t c) {
        return std::abs(static_cast<int>(Luma(c)) - nBack) >= nContrast;
    }));
}

// Every panel shows its name in a row under its elements, and a panel with
// a launcher shows the launcher's glyph at the right end of that row; a
// click on it sends its command.
TEST_F(RibbonBarRenderTest, PanelNamesAndTheLauncherShowInEveryLookFamily)
{
    constexpr UINT kIdLauncher = 4242;
    for (const LookCase& look : kLookFamilies) {
        SCOPED_TRACE(look.name);
        UseLookFamily(look);
        ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 500)), nullptr);
        m_pFile->GetPanel(1)->GetLaunchButton().SetID(kIdLauncher);
        m_pRibbon->ForceRecalcLayout(TRUE);
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        for (int i = 0; i < m_pFile->GetPanelCount(); ++i) {
            CVizoRibbonPanel* pPanel = m_pFile->GetPanel(i);
            SCOPED_TRACE(CStringA(pPanel->GetName()).GetString());
            CRect rectCaption = pPanel->GetCaptionRect();
            ASSERT_FALSE(rectCaption.IsRectEmpty()) << "the name has its row";
            EXPECT_LE(rectCaption.bottom, pPanel->GetRect().bottom);
            for (int j = 0; j < pPanel->GetCount(); ++j)
                EXPECT_LE(pPanel->GetElement(j)->GetRect().bottom, rectCaption.top + 1) << j;
            CRect rectText = rectCaption;
            const CRect rectLaunch = pPanel->GetLaunchButton().GetRect();
            if (!rectLaunch.IsRectEmpty())
                rectText.right = rectLaunch.left;
            m_pRibbon->ClientToScreen(rectText);
            EXPECT_GE(InkPixels(ComposedScreenPixels(rectText), 60), 25) << "the name is drawn";
        }
        const CRect rectLaunch = m_pFile->GetPanel(1)->GetLaunchButton().GetRect();
        ASSERT_FALSE(rectLaunch.IsRectEmpty());
        CRect rectBoth;
        EXPECT_TRUE(rectBoth.IntersectRect(rectLaunch, m_pFile->GetPanel(1)->GetCaptionRect()) && rectBoth == rectLaunch);
        CRect rectScreen = rectLaunch;
        m_pRibbon->ClientToScreen(rectScreen);
        EXPECT_GE(InkPixels(ComposedScreenPixels(rectScreen), 60), 4) << "the launcher's glyph";
        Frame()->m_commands.clear();
        ClickRibbon(rectLaunch.CenterPoint());
        EXPECT_NE(std::find(Frame()->m_commands.begin(), Frame()->m_commands.end(), kIdLauncher),
                  Frame()->m_commands.end());
        DestroyRibbonFrame();
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

// A collapsed panel shows its image, then its name in two lines under the
// image's box with the drop-down triangle, in a colour that reads on the
// look's fill.
TEST_F(RibbonBarRenderTest, CollapsedPanelsShowTheirNameUnderTheImageInEveryLookFamily)
{
    for (const LookCase& look : kLookFamilies) {
        SCOPED_TRACE(look.name);
        UseLookFamily(look);
        ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 320, 500)), nullptr);
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CVizoRibbonPanel* pExport = m_pFile->GetPanel(1);
        ASSERT_TRUE(pExport->IsCollapsed()) << "320 pixels collapse \"Email Export\"";
        const CRect rect = pExport->GetDefaultButton().GetRect();
        ASSERT_GT(rect.Height(), 60);
        // Rows of the button under the image's box (10 + 16 + 5 pixels down),
        // with how many pixels of each read against the fill.
        CRect rectBelow(rect.left + 2, rect.top + 32, rect.right - 2, rect.bottom - 2);
        m_pRibbon->ClientToScreen(rectBelow);
        const std::vector<std::uint32_t> pixels = ComposedScreenPixels(rectBelow);
        const int w = rectBelow.Width();
        const int nBack = static_cast<int>(Luma(Background(pixels)));
        std::vector<int> rowInk(static_cast<size_t>(rectBelow.Height()));
        for (size_t i = 0; i < pixels.size(); ++i)
            if (std::abs(static_cast<int>(Luma(pixels[i])) - nBack) >= 90)
                ++rowInk[i / static_cast<size_t>(w)];
        // Two bands of text: "Email", then "Export" beside the triangle.
        int nBands = 0;
        bool bIn = false;
        for (int n : rowInk) {
            const bool bInk = n >= 2;
            if (bInk && !bIn)
                ++nBands;
            bIn = bInk;
        }
        EXPECT_EQ(nBands, 2) << "two lines under the box, readable on the fill";
        DestroyRibbonFrame();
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

// The application ribbon's geometry at two widths, as text.
TEST_F(RibbonBarRenderTest, TheApplicationRibbonLayoutMatchesItsReference)
{
    auto rectText = [](const CRect& r) {
        std::ostringstream out;
        out << r.left << ',' << r.top << ' ' << r.Width() << 'x' << r.Height();
        return out.str();
    };
    std::ostringstream dump;
    for (int width : {1920, 800}) {
        ASSERT_NE(MakeRibbonFrame(CRect(0, 0, width, 500)), nullptr);
        CRect rectClient;
        m_pRibbon->GetClientRect(rectClient);
        dump << "frame " << width << "\n";
        dump << "  bar " << rectText(rectClient) << " tabs " << m_pRibbon->GetTabsHeight() << " category "
             << m_pRibbon->GetCategoryHeight() << "\n";
        dump << "  tab File " << rectText(m_pFile->GetTab().GetRect()) << "\n";
        dump << "  tab row " << rectText(m_pRibbon->GetTabRowRect()) << "\n";
        dump << "  category " << rectText(m_pFile->GetRect()) << "\n";
        for (int i = 0; i < m_pFile->GetPanelCount(); i++)
            dump << "  panel " << CStringA(m_pFile->GetPanel(i)->GetName()).GetString() << ' '
                 << rectText(m_pFile->GetPanel(i)->GetRect()) << "\n";
        for (UINT id : {kIdImportEmails, kIdImport2014, kIdImport2008, kIdExport2010, kIdExport2011, kIdMonitorPanel,
                        kIdHome2001, kIdHome3005, kIdUiStyle}) {
            const CVizoBaseRibbonElement* pElement = m_pRibbon->FindByID(id, FALSE);
            dump << "  element " << id << ' ' << (pElement != nullptr ? rectText(pElement->GetRect()) : "-") << "\n";
        }
        DestroyFrame();
        delete m_pRibbon;
        m_pRibbon = nullptr;
    }
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "ribbon_app_layout.txt";
    if (Rebaseline()) {
        std::ofstream(golden) << dump.str();
        return;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in.good()) << golden << " is missing";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), dump.str()) << "(tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)";
}

} // namespace
