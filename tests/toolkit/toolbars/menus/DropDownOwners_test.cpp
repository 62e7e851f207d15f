// The owners of drop-downs built beside the popup menu: the dialog menu
// button (its menu, the chosen id, the notification), the ribbon element
// that a popup drops from (the link both ways) and the mini toolbar count.
#include "PopupMenuFixture.h"

#include "VizoMenuButton.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonFloaty.h"

#include <memory>
#include <vector>

namespace {

// A parent that records the commands its children send.
class CCommandRecorder : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> commands; // (id, code)

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using DropDownOwnersTest = PopupMenuTest;

TEST_F(DropDownOwnersTest, AMenuButtonKeepsTheChosenIdAndTellsItsParent)
{
    CCommandRecorder parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), Frame(),
                                0));
    CVizoMenuButton button;
    ASSERT_TRUE(button.Create(L"Sort", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent, 410));
    const HMENU hMenu = MakeMenu({{L"By name", 501}, {L"By date", 502}});
    button.m_hMenu = hMenu;

    ASSERT_TRUE(button.OnShowMenu());
    CVizoPopupMenu* pPopup = button.GetOpenPopup();
    ASSERT_NE(pPopup, nullptr);
    CRect rectButton, rectPopup;
    button.GetWindowRect(rectButton);
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectButton.left, rectButton.bottom)) << "below the button";

    Key(pPopup, VK_DOWN);
    Key(pPopup, VK_DOWN);
    Key(pPopup, VK_RETURN);
    Pump();
    EXPECT_EQ(button.m_nMenuResult, 502);
    EXPECT_EQ(parent.commands, (std::vector<std::pair<UINT, UINT>>{{410u, UINT(BN_CLICKED)}}));
    EXPECT_EQ(button.GetOpenPopup(), nullptr);
    EXPECT_TRUE(::IsMenu(hMenu)) << "the button keeps its menu";

    // To the right of the button on request; without a menu nothing opens.
    button.m_bRightArrow = TRUE;
    ASSERT_TRUE(button.OnShowMenu());
    button.GetOpenPopup()->GetWindowRect(rectPopup);
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectButton.right, rectButton.top));
    button.GetOpenPopup()->SendMessage(WM_CLOSE);
    Pump();
    button.m_hMenu = nullptr;
    EXPECT_FALSE(button.OnShowMenu());
    button.DestroyWindow();
    parent.DestroyWindow();
    ::DestroyMenu(hMenu);
}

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
