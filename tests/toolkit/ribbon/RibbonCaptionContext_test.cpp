// Context captions and tabs in a ribbon with a two-category context: the
// captions' categories, clicks, accessibility children and navigation,
// and the tabs' activation.
#include "RibbonFixture.h"

#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"
#include "VizoRibbonTabsGroup.h"

namespace {

// Both categories are added under this one context id, so a single caption stands for the pair and
// FindContextCaption can look it up by the same value.
constexpr UINT kTableContext = 5;

class RibbonCaptionContextTest : public RibbonTest {
protected:
    // Needs a live m_pRibbon, so each test asserts MakeRibbonFrame() before calling this. It sets
    // the two category pointers, which stay null until then.
    void AddTableContext()
    {
        m_pDesign = m_pRibbon->AddContextCategory(L"Design", L"Table Tools", kTableContext, 3);
        m_pLayout = m_pRibbon->AddContextCategory(L"Layout", L"Table Tools", kTableContext, 3);
        // The categories are shown before the forced layout so that the layout takes their tabs
        // into account; a later test clicks at the centre of a tab's rectangle.
        m_pRibbon->ShowContextCategories(kTableContext, TRUE);
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
    }
    CVizoRibbonCategory* m_pDesign = nullptr;
    CVizoRibbonCategory* m_pLayout = nullptr;
};

TEST_F(RibbonCaptionContextTest, CaptionHoldsItsVisibleCategoriesAndActivatesTheFirst)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    AddTableContext();
    CVizoRibbonContextCaption* pCaption = m_pRibbon->FindContextCaption(kTableContext);
    ASSERT_NE(pCaption, nullptr);
    EXPECT_EQ(pCaption->GetVisibleCategoryCount(), 2);
    EXPECT_EQ(pCaption->GetCaptionIndex(), 0);
    long nChildren = 0;
    EXPECT_EQ(pCaption->get_accChildCount(&nChildren), S_OK);
    // The caption exposes one accessible child per visible category, so this matches the count of
    // 2 above.
    EXPECT_EQ(nChildren, 2);
    EXPECT_EQ(m_pDesign->GetTab().GetContextColor(), 3);

    // Starting from a category outside the context makes the switch to Design observable.
    m_pRibbon->SetActiveCategory(m_pFile);
    pCaption->OnLButtonUp(CPoint(0, 0));
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), m_pDesign);
    // Already active on an expanded ribbon: nothing changes.
    m_pRibbon->SetActiveCategory(m_pLayout);
    // Layout is the second category, so staying on it tells "left alone" apart from "activated the
    // first", which would give Design.
    pCaption->OnLButtonUp(CPoint(0, 0));
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), m_pLayout);

    // Hidden categories leave the caption.
    m_pRibbon->ShowContextCategories(kTableContext, FALSE);
    // The caption pointer is used again after hiding, so the caption object has to outlive its
    // visible categories.
    EXPECT_EQ(pCaption->GetVisibleCategoryCount(), 0);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // With no visible category left there is nothing to activate, which is reported as S_FALSE
    // rather than as an error.
    EXPECT_EQ(pCaption->accDoDefaultAction(self), S_FALSE);
}

TEST_F(RibbonCaptionContextTest, CaptionNavigatesAmongItsTabsAndOnToTheTabsGroup)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    AddTableContext();
    CVizoRibbonContextCaption* pCaption = m_pRibbon->FindContextCaption(kTableContext);
    ASSERT_NE(pCaption, nullptr);
    VARIANT start, end;
    start.vt = VT_I4;
    // Child ids count from 1, as CHILDID_SELF is 0: 1 is the first tab and 2 the last. Next from 1
    // gives 2, and next from 2 gives S_FALSE instead of wrapping round.
    start.lVal = 1;
    EXPECT_EQ(pCaption->accNavigate(NAVDIR_NEXT, start, &end), S_OK);
    EXPECT_EQ(end.vt, VT_I4);
    EXPECT_EQ(end.lVal, 2);
    start.lVal = 2;
    EXPECT_EQ(pCaption->accNavigate(NAVDIR_NEXT, start, &end), S_FALSE);
    start.lVal = CHILDID_SELF;
    EXPECT_EQ(pCaption->accNavigate(NAVDIR_LASTCHILD, start, &end), S_OK);
    EXPECT_EQ(end.lVal, 2);
    // Moving right from the caption itself leaves it, so the result is another object in a
    // VT_DISPATCH, not a child id in a VT_I4.
    ASSERT_EQ(pCaption->accNavigate(NAVDIR_RIGHT, start, &end), S_OK);
    ASSERT_EQ(end.vt, VT_DISPATCH);
    ASSERT_NE(m_pRibbon->GetTabsGroup(), nullptr);
    EXPECT_EQ(end.pdispVal, m_pRibbon->GetTabsGroup()->GetAccessible());
    // The navigation result carries a reference that the caller owns and must release.
    end.pdispVal->Release();
    EXPECT_EQ(pCaption->accNavigate(NAVDIR_UP, start, &end), S_FALSE);
    // Only the variant type changes; NAVDIR_RIGHT succeeded above with VT_I4, so the type alone
    // causes E_INVALIDARG.
    start.vt = VT_BSTR;
    EXPECT_EQ(pCaption->accNavigate(NAVDIR_RIGHT, start, &end), E_INVALIDARG);
}

TEST_F(RibbonCaptionContextTest, TabsGroupListsTheShownTabsAndTabsActivateTheirCategory)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    AddTableContext();
    CVizoRibbonTabsGroup* pTabs = m_pRibbon->GetTabsGroup();
    ASSERT_NE(pTabs, nullptr);
    std::vector<CVizoRibbonCategory*> categories;
    for (int i = 0; i < m_pRibbon->GetCategoryCount(); ++i)
        categories.push_back(m_pRibbon->GetCategory(i));
    // Categories go in by ribbon index, and the tabs keep that order: File at 0, Design at 1,
    // Layout at 2, hence the count of 3.
    pTabs->UpdateTabs(categories);
    EXPECT_EQ(pTabs->GetCount(), 3);
    EXPECT_EQ(pTabs->GetButton(1), &m_pDesign->GetTab());

    // A tab activates its category on button down, whereas the caption acts on button up.
    m_pDesign->GetTab().OnLButtonDown(m_pDesign->GetTab().GetRect().CenterPoint());
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), m_pDesign);
    EXPECT_TRUE(m_pDesign->GetTab().IsSelected());
    EXPECT_FALSE(m_pFile->GetTab().IsSelected());

    // The tab navigates within the group.
    VARIANT start, end;
    start.vt = VT_I4;
    start.lVal = CHILDID_SELF;
    // Design at index 1 steps back to File at index 0. File has no predecessor, so the same call
    // on it gives S_FALSE and there is no second object to release.
    ASSERT_EQ(m_pDesign->GetTab().accNavigate(NAVDIR_PREVIOUS, start, &end), S_OK);
    EXPECT_EQ(end.pdispVal, m_pFile->GetTab().GetAccessible());
    end.pdispVal->Release();
    EXPECT_EQ(m_pFile->GetTab().accNavigate(NAVDIR_PREVIOUS, start, &end), S_FALSE);
}

} // namespace
