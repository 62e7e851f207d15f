// The quick access toolbar filled from command lists in the application's
// ribbon: copies of ribbon elements, unknown ids dropped, the default state
// recorded once, and the customise button's key tip while commands hide.
#include "RibbonFixture.h"

#include "VizoRibbonQuickAccessCustomizeButton.h"
#include "VizoRibbonQuickAccessToolbar.h"

#include <vector>

namespace {

using RibbonQatBarTest = RibbonTest;

// Collects the command ids in toolbar order into a vector, which EXPECT_EQ can compare with a
// literal list. A 0 in the result stands for a separator; the customise button adds no entry.
std::vector<UINT> Commands(const CVizoRibbonQuickAccessToolbar& qat)
{
    CList<UINT, UINT> lst;
    qat.GetCommands(lst);
    std::vector<UINT> ids;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        ids.push_back(lst.GetNext(pos));
    return ids;
}

// Refills the caller's list and hands the same list back, so the call can stand as an argument.
// Whatever the list held before is lost, which lets one list serve several fills in a test.
CList<UINT, UINT>& ListOf(CList<UINT, UINT>& lst, std::initializer_list<UINT> ids)
{
    lst.RemoveAll();
    for (UINT id : ids)
        lst.AddTail(id);
    return lst;
}

TEST_F(RibbonQatBarTest, CommandsBecomeCopiesAndUnknownIdsAreDropped)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    CVizoRibbonQuickAccessToolbar* pQAT = m_pRibbon->GetQuickAccessToolbar();
    ASSERT_NE(pQAT, nullptr);
    CList<UINT, UINT> lst;
    // Of the four ids only 65000 names no ribbon element, so three entries survive. The 0 is kept
    // because it means a separator, not an unknown command.
    pQAT->Init(m_pRibbon, ListOf(lst, {kIdImportEmails, 0, 65000, kIdHome2001}), L"Customize Quick Access Toolbar");
    EXPECT_EQ(Commands(*pQAT), (std::vector<UINT>{kIdImportEmails, 0, kIdHome2001}));
    CVizoBaseRibbonElement* pCopy = pQAT->GetButton(0);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsQuickAccessToolbarMode());
    EXPECT_NE(pCopy->GetOriginal(), nullptr);
    EXPECT_EQ(pCopy->GetOriginal()->GetID(), static_cast<UINT>(kIdImportEmails));
    // The customise button takes the last place in the toolbar, although the command list above
    // does not mention it.
    EXPECT_TRUE(CVizoRibbonQuickAccessToolbar::IsCustomizeButton(pQAT->GetButton(pQAT->GetCount() - 1)));

    // The default state is what the first fill found, kept afterwards.
    CList<UINT, UINT> defaults;
    pQAT->GetDefaultCommands(defaults);
    // The fill left three entries, separator included, yet the default state holds two.
    EXPECT_EQ(defaults.GetCount(), 2);
    // Filling again with a single command would bring the count to 1 if the default state were
    // recorded a second time.
    pQAT->Init(m_pRibbon, ListOf(lst, {kIdExport2010}), L"Customize Quick Access Toolbar");
    pQAT->GetDefaultCommands(defaults);
    EXPECT_EQ(defaults.GetCount(), 2);

    // A saved list replaces the commands and keeps the customise button.
    CVizoRibbonQuickAccessCustomizeButton* pButton = pQAT->GetCustomizeButton();
    pQAT->ReplaceCommands(ListOf(lst, {kIdHome3005, kIdExport2011}));
    EXPECT_EQ(Commands(*pQAT), (std::vector<UINT>{kIdHome3005, kIdExport2011}));
    // Comparing pointers shows that the very same button object outlives the replacement, not that
    // an equal one was built.
    EXPECT_EQ(pQAT->GetCustomizeButton(), pButton);
    EXPECT_STREQ(pQAT->GetButton(1)->GetKeys(), L"2");
}

TEST_F(RibbonQatBarTest, CustomiseButtonOffersHiddenCommandsUnderKeyTipDoubleZero)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    CVizoRibbonQuickAccessToolbar* pQAT = m_pRibbon->GetQuickAccessToolbar();
    ASSERT_NE(pQAT, nullptr);
    CList<UINT, UINT> lst;
    pQAT->Init(m_pRibbon, ListOf(lst, {kIdImportEmails, kIdImport2014, kIdImport2008, kIdHome2001, kIdHome3005}),
               L"Customize Quick Access Toolbar");
    CVizoRibbonQuickAccessCustomizeButton* pButton = pQAT->GetCustomizeButton();
    ASSERT_NE(pButton, nullptr);

    CClientDC dc(m_pRibbon);
    pQAT->m_rect = CRect(0, 0, 60, 24);
    // The layout reads m_rect, so the rectangle has to be set before this call. In 60 px the five
    // commands do not all fit.
    pQAT->OnAfterChangeRect(&dc);
    ASSERT_FALSE(pButton->m_arHidden.empty());
    EXPECT_FALSE(pButton->GetRect().IsRectEmpty());
    // The key tip is read only after drawing, here and in the wide case below. Keep that order:
    // the test does not claim that the layout alone updates the tip.
    pButton->OnDraw(&dc);
    EXPECT_STREQ(pButton->GetKeys(), L"00");
    EXPECT_STREQ(pButton->GetToolTipText(), L"More Buttons");

    // The same toolbar is widened, so this half checks that the hidden list and the key tip are
    // taken back, not merely that they start out empty.
    pQAT->m_rect = CRect(0, 0, 1000, 24);
    pQAT->OnAfterChangeRect(&dc);
    EXPECT_TRUE(pButton->m_arHidden.empty());
    pButton->OnDraw(&dc);
    EXPECT_TRUE(pButton->GetKeys().IsEmpty());
}

} // namespace
