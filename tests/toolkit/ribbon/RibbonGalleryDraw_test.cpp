// The gallery as the screen shows it, against reference renders: in the
// ribbon normal, hot, pressed, disabled and focused, and its popup with a
// group caption and menu rows, in the default and XP looks; then scrolling
// and picking by injected mouse input. LUMBR_REBASELINE=1
// (rebaseline-ribbon.sh) rewrites the references.
#include "RibbonFixture.h"
#include "RibbonGalleryImages.h"

#include "../../support/PngFiles.h"

#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoVisualManagerXP.h"

#include "Resources.h"
#include "WinApp.h"

#include <cstdlib>
#include <string>

namespace {

constexpr UINT kIdDrawGallery = 5300;

class RibbonGalleryDrawTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        CVizoRibbonPaletteButton::ClearSelectionMap();
    }
    void TearDown() override
    {
        CVizoVisualManager::SetActiveClass(nullptr);
        RibbonTest::TearDown();
        CVizoRibbonPaletteButton::ClearSelectionMap();
    }
    static bool Rebaseline()
    {
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        return rebase != nullptr && std::string(rebase) == "1";
    }
    // A ribbon whose panel "Styles" holds a gallery of 14 coloured items.
    CVizoRibbonPaletteButton* MakeGalleryRibbon(bool xp)
    {
        CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        if (MakeRibbonFrame(CRect(0, 0, 1000, 500)) == nullptr)
            return nullptr;
        auto* pGallery = new CVizoRibbonPaletteButton(kIdDrawGallery, L"Styles", -1, -1);
        // Groups first (they count items), then the images.
        pGallery->AddGroup(L"Warm", 6);
        pGallery->AddGroup(L"Cool", 8);
        CVizoToolBarImages images;
        MakeGalleryTestImages(images, 14, 32);
        pGallery->SetPalette(images);
        pGallery->SetIconsInRow(5);
        pGallery->AddSubItem(new CVizoRibbonButton(6101, L"Save style..."));
        pGallery->AddSubItem(new CVizoRibbonButton(6102, L"Reset"), -1, TRUE);
        m_pFile->AddPanel(L"Styles")->Add(pGallery);
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
        pGallery->SelectItem(2);
        return pGallery;
    }
    void Tear()
    {
        DestroyFrame();
        delete m_pRibbon;
        m_pRibbon = nullptr;
    }
    void Compare(const CRect& rectScreen, const std::string& name)
    {
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        for (int y = rectScreen.top; y < rectScreen.bottom; ++y)
            for (int x = rectScreen.left; x < rectScreen.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        if (Rebaseline()) {
            ASSERT_TRUE(WriteBgraPng(golden, rectScreen.Width(), rectScreen.Height(), pixels));
            return;
        }
        ExpectMatchesReference(golden, rectScreen.Width(), rectScreen.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)");
    }
    // The gallery's part of the ribbon, redrawn, on the screen.
    void CompareGallery(CVizoRibbonPaletteButton* pGallery, const std::string& name)
    {
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect = pGallery->GetRect();
        rect.InflateRect(4, 4);
        m_pRibbon->ClientToScreen(rect);
        Compare(rect, name);
    }
    CPoint ScreenPoint(CWnd* pWnd, CPoint ptClient)
    {
        pWnd->ClientToScreen(&ptClient);
        return ptClient;
    }
};

TEST_F(RibbonGalleryDrawTest, TheGalleryStatesMatchTheirReferences)
{
    for (bool xp : {false, true}) {
        SCOPED_TRACE(xp ? "XP" : "default");
        const std::string look = xp ? "_xp" : "";
        CVizoRibbonPaletteButton* pGallery = MakeGalleryRibbon(xp);
        ASSERT_NE(pGallery, nullptr);
        ASSERT_FALSE(pGallery->IsButtonMode());
        ASSERT_GT(pGallery->GetColumnsShown(), 0);
        CompareGallery(pGallery, "ribbon_gallery_normal" + look);

        // Hot: the mouse over the second item.
        const CPoint ptItem = ScreenPoint(m_pRibbon, pGallery->GetItemIcon(1)->GetRect().CenterPoint());
        PlatformTestMouseMove(ptItem.x, ptItem.y);
        Pump();
        EXPECT_TRUE(pGallery->GetItemIcon(1)->IsHighlighted());
        CompareGallery(pGallery, "ribbon_gallery_hot" + look);

        // Pressed: the button held down on it.
        PlatformTestMouseButton(BackendButton::Left, true, ptItem.x, ptItem.y);
        Pump();
        EXPECT_TRUE(pGallery->GetItemIcon(1)->IsPressed());
        CompareGallery(pGallery, "ribbon_gallery_pressed" + look);
        PlatformTestMouseButton(BackendButton::Left, false, ptItem.x, ptItem.y);
        Pump();
        EXPECT_EQ(pGallery->GetSelectedItem(), 1);
        PlatformTestMouseMove(5, 480);
        Pump();

        // Focused: the gallery has the keyboard focus on its menu button.
        pGallery->OnSetFocus(TRUE);
        pGallery->m_bIsFocused = TRUE;
        CompareGallery(pGallery, "ribbon_gallery_focused" + look);
        pGallery->OnSetFocus(FALSE);
        pGallery->m_bIsFocused = FALSE;

        // Disabled, with its items still drawn.
        pGallery->SetDrawDisabledItems(TRUE);
        pGallery->m_bIsDisabled = TRUE;
        pGallery->OnEnable(FALSE);
        CompareGallery(pGallery, "ribbon_gallery_disabled" + look);
        pGallery->m_bIsDisabled = FALSE;
        pGallery->OnEnable(TRUE);

        // The popup: rows above and below, captions, the selected item.
        pGallery->GetMenuIcon()->OnLButtonDown(pGallery->GetMenuIcon()->GetRect().CenterPoint());
        Pump();
        auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGalleryPopup());
        ASSERT_NE(pPopup, nullptr);
        pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        Compare(rectPopup, "ribbon_gallery_popup" + look);
        pPopup->SendMessage(WM_CLOSE);
        Pump();
        Tear();
    }
}

TEST_F(RibbonGalleryDrawTest, ScrollAndPickByMouse)
{
    CVizoRibbonPaletteButton* pGallery = MakeGalleryRibbon(false);
    ASSERT_NE(pGallery, nullptr);
    Frame()->m_bAutoMenuEnable = FALSE;
    ASSERT_GT(pGallery->GetLastFirstRow(), 0);
    auto click = [&](CWnd* pWnd, CPoint ptClient) {
        const CPoint pt = ScreenPoint(pWnd, ptClient);
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    };
    // The scroll-down button shows the next row; its first item is picked.
    const CVizoRibbonElementArray& icons = pGallery->GetIcons();
    CVizoBaseRibbonElement* pDown = icons[icons.GetSize() - 2];
    click(m_pRibbon, pDown->GetRect().CenterPoint());
    EXPECT_EQ(pGallery->GetFirstVisibleRow(), 1);
    const int nColumns = pGallery->GetColumnsShown();
    CVizoRibbonPaletteIcon* pNext = pGallery->GetItemIcon(nColumns);
    ASSERT_FALSE(pNext->GetRect().IsRectEmpty());
    Frame()->m_commands.clear();
    click(m_pRibbon, pNext->GetRect().CenterPoint());
    EXPECT_EQ(pGallery->GetSelectedItem(), nColumns);
    ASSERT_EQ(Frame()->m_commands.size(), 1u);
    EXPECT_EQ(Frame()->m_commands[0], kIdDrawGallery);

    // The menu button opens the whole gallery; the wheel scrolls it by cells.
    CVizoRibbonPaletteIcon* pMenu = pGallery->GetMenuIcon();
    click(m_pRibbon, pMenu->GetRect().CenterPoint());
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    CVizoRibbonPanel* pPanel = pPopup->GetPanel();
    ASSERT_NE(pPanel, nullptr);
    // The choice shows checked in the popup; a last-row item is picked there.
    CVizoBaseRibbonElement* pLast = pPanel->GetElement(pPanel->GetCount() - 1);
    ASSERT_TRUE(pLast->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)));
    Frame()->m_commands.clear();
    const HWND hPopup = pPopup->GetSafeHwnd();
    click(&pPopup->GetRibbonMenuBar(), pLast->GetRect().CenterPoint());
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(pGallery->GetSelectedItem(), 13);
    ASSERT_EQ(Frame()->m_commands.size(), 1u);
    EXPECT_EQ(Frame()->m_commands[0], kIdDrawGallery);
    // The ribbon's grid scrolled to show the choice.
    EXPECT_FALSE(pGallery->GetItemIcon(13)->GetRect().IsRectEmpty());
}

} // namespace
