// The ribbon status bar's element operations: which elements are the
// extended (right-hand) ones, and the disposal of cached element objects
// that every addition ends with.
#include "VizoBaseRibbonElement.h"
#include "VizoRibbonStatusBar.h"

#include <gtest/gtest.h>

namespace {

// Counts its deletions.
class CCountedStatusElement : public CVizoBaseRibbonElement {
public:
    explicit CCountedStatusElement(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~CCountedStatusElement() override { ++*m_pnDeleted; }
    int* m_pnDeleted;
};

TEST(RibbonStatusBarElements, ExtendedElementsAndCachedObjects)
{
    int nDeleted = 0;
    {
        CVizoRibbonStatusBar bar;
        auto* pMain = new CCountedStatusElement(&nDeleted);
        auto* pRight = new CCountedStatusElement(&nDeleted);
        bar.m_arCachedElements = {new CCountedStatusElement(&nDeleted), nullptr,
                                  new CCountedStatusElement(&nDeleted)};
        bar.AddElement(pMain, L"Ready");
        EXPECT_EQ(nDeleted, 2); // the cached objects went, the null entry too
        EXPECT_TRUE(bar.m_arCachedElements.empty());
        bar.AddExtendedElement(pRight, L"Zoom");
        EXPECT_TRUE(pMain->IsOnStatusBar());
        EXPECT_FALSE(bar.IsExtendedElement(pMain));
        EXPECT_TRUE(bar.IsExtendedElement(pRight));
        EXPECT_FALSE(bar.IsExtendedElement(nullptr));
        EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar)));
    }
    EXPECT_EQ(nDeleted, 4); // the bar owns what it holds
}

} // namespace
