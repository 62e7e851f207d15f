// The owners of drop-downs built beside the popup menu: the ribbon element
// that a popup drops from (the link both ways) and the mini toolbar count.
// The dialog menu button has its own tests with the dialog controls.
#include "PopupMenuFixture.h"

#include "VizoRibbonElements.h"
#include "VizoRibbonFloaty.h"

#include <memory>
#include <vector>

namespace {

using DropDownOwnersTest = PopupMenuTest;

TEST_F(DropDownOwnersTest, ARibbonElementAndItsPopupKnowEachOtherUntilEitherGoes)
{
    auto pElement = std::make_unique<CVizoRibbonButton>();
    pElement->SetText(L"&Paste");
    ASSERT_NE(CVizoPopupMenu::s_ribbonHooks.pfnSetElementPopup, nullptr) << "an element registers the hooks";
    EXPECT_EQ(CVizoPopupMenu::s_ribbonHooks.pfnGetElementName(pElement.get()), L"&Paste");
    pElement->SetText(L"");
    pElement->SetKeys(L"V");
    EXPECT_EQ(CVizoPopupMenu::s_ribbonHooks.pfnGetElementName(pElement.get()), L"V") << "the key tip names it then";

    auto* pPopup = new CVizoPopupMenu;
    pPopup->SetParentRibbonElement(pElement.get());
    EXPECT_EQ(pElement->m_pPopupMenu, pPopup);
    pPopup->m_bDestroyMenu = TRUE;
    ASSERT_TRUE(pPopup->Create(Frame(), 100, 100, MakeMenu({{L"Paste", 601}})));
    Pump();
    pPopup->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(pElement->m_pPopupMenu, nullptr) << "the closed popup is forgotten";

    // An element that goes first leaves no pointer in its open popup.
    pPopup = new CVizoPopupMenu;
    pPopup->SetParentRibbonElement(pElement.get());
    pPopup->m_bDestroyMenu = TRUE;
    ASSERT_TRUE(pPopup->Create(Frame(), 100, 100, MakeMenu({{L"Paste", 601}})));
    Pump();
    const HWND hPopup = pPopup->GetSafeHwnd();
    pElement.reset();
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup)) << "the element closes its popup";
}

TEST_F(DropDownOwnersTest, MiniToolbarsAreCountedAndKnownAsSuch)
{
    const int nBefore = CVizoRibbonFloaty::GetCount();
    {
        CVizoRibbonFloaty floaty1, floaty2;
        EXPECT_EQ(CVizoRibbonFloaty::GetCount(), nBefore + 2);
        EXPECT_EQ(CVizoPopupMenu::s_ribbonHooks.pfnGetMiniToolbarCount(), nBefore + 2);
        EXPECT_TRUE(floaty1.IsRibbonMiniToolbar());
        // Its own flag clear: it stays when a popup of its elements closes.
        EXPECT_TRUE(CVizoPopupMenu::s_ribbonHooks.pfnIsFloatyFlagClear(&floaty1));
        floaty2.m_bContextMenuMode = TRUE;
        EXPECT_FALSE(CVizoPopupMenu::s_ribbonHooks.pfnIsFloatyFlagClear(&floaty2));
        CVizoPopupMenu plain;
        EXPECT_FALSE(plain.IsRibbonMiniToolbar());
        EXPECT_FALSE(CVizoPopupMenu::s_ribbonHooks.pfnIsFloatyFlagClear(&plain));
    }
    EXPECT_EQ(CVizoRibbonFloaty::GetCount(), nBefore);
}

} // namespace
