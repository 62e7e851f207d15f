// The application's ribbon as the screen shows it, against reference
// renders: wide and narrow frames in the default and XP looks, minimised,
// and collapsed for a small frame. LUMBR_REBASELINE=1 (rebaseline-ribbon.sh)
// rewrites the references.
#include "RibbonFixture.h"

#include "RibbonRenderCompare.h"

#include "VizoVisualManagerXP.h"

#include <fstream>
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
