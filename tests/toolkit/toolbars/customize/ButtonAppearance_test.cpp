// The button appearance dialog's answers on OK, and its grid of user
// images: selection, keys and scrolling.
#include "CustomizeSheetFixture.h"

#include "ButtonAppearanceDlg.h"
#include "VizoDrawManager.h"
#include "VizoToolBarImages.h"
#include "toolkit_resource.h"

namespace {

// Eighty 16 x 15 user images.
void FillImages(CVizoToolBarImages& images)
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * 80, 15), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int i = 0; i < 16 * 80 * 15; ++i)
        px[i] = 0xFF000000u | static_cast<std::uint32_t>((i / 16 % 80) * 3) << 16 | 0x4080u;
    images.SetImageSize(CSize(16, 15));
    images.AttachBitmap(hbmp, CSize(16, 15));
}

} // namespace

class ButtonAppearanceTest : public CustomizeSheetTest {
protected:
    void SetUp() override
    {
        CustomizeSheetTest::SetUp();
        ASSERT_NE(MakeSheetFrame(), nullptr);
        FillImages(m_images);
    }
    void TearDown() override
    {
        if (m_pDlg != nullptr && ::IsWindow(m_pDlg->GetSafeHwnd()))
            m_pDlg->DestroyWindow();
        m_pDlg.reset();
        CustomizeSheetTest::TearDown();
    }
    CButtonAppearanceDlg& Open(CVizoToolbarButton& button, BOOL bMenuMode = FALSE)
    {
        m_pDlg = std::make_unique<CButtonAppearanceDlg>(&button, &m_images, m_frame, 0, bMenuMode);
        EXPECT_TRUE(m_pDlg->Create(IDD_VIZO_BUTTON_APPEARANCE, m_frame));
        Pump();
        return *m_pDlg;
    }
    void Click(CButtonAppearanceDlg& dlg, UINT nId)
    {
        dlg.CheckDlgButton(static_cast<int>(nId), BST_CHECKED);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED));
    }

    CVizoToolBarImages m_images;
    std::unique_ptr<CButtonAppearanceDlg> m_pDlg;
};

TEST_F(ButtonAppearanceTest, OkRefusesWhatCannotShowAndKeepsTheShortcut)
{
    CVizoToolbarButton button(7001, -1, L"Open\tCtrl+O");
    button.m_bText = TRUE;
    CButtonAppearanceDlg& dlg = Open(button);
    EXPECT_EQ(Text(dlg.GetDlgItem(16500)), L"Open") << "the shortcut is never shown";

    // A user image wanted, none picked.
    Click(dlg, 16507);
    Click(dlg, 16529);
    dlg.OnOK();
    ASSERT_FALSE(s_asked.empty());
    EXPECT_EQ(s_asked.back(), L"You should select an image!");

    // Text only with no text.
    Click(dlg, 16506);
    dlg.SetDlgItemText(16500, L"");
    dlg.OnOK();
    EXPECT_EQ(s_asked.back(), L"You should enter a text!");
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));

    // A picked image and a new text: both applied, the shortcut kept.
    Click(dlg, 16507);
    Click(dlg, 16529);
    dlg.GetImageList().SelectByImage(3);
    dlg.SetDlgItemText(16500, L"Open a list");
    const size_t nAsked = s_asked.size();
    dlg.OnOK();
    EXPECT_EQ(s_asked.size(), nAsked);
    EXPECT_EQ(std::wstring(button.m_strText), L"Open a list\tCtrl+O");
    EXPECT_TRUE(button.m_bUserButton);
    EXPECT_EQ(button.GetImage(), 3);
    EXPECT_TRUE(button.m_bImage && button.m_bText);
}

TEST_F(ButtonAppearanceTest, MenusNeverOfferImageOnly)
{
    CVizoToolbarButton button(7002, -1, L"Save");
    CButtonAppearanceDlg& dlg = Open(button, TRUE);
    EXPECT_FALSE(dlg.GetDlgItem(16505)->IsWindowEnabled());
}

TEST_F(ButtonAppearanceTest, TheImageGridScrollsByLinesAndStopsAtItsEnds)
{
    CVizoToolbarButton button(7003, -1, L"Sort");
    CButtonAppearanceDlg& dlg = Open(button);
    CButtonsList& list = dlg.GetImageList();
    ASSERT_EQ(list.GetButtons().size(), 80u);
    const int nPerRow = list.GetButtonsPerRow();
    ASSERT_GT(nPerRow, 1);
    const int cyCell = list.GetCellSize().cy;
    ASSERT_GT(list.GetMaxScrollOffset(), cyCell) << "more rows than the view holds";

    list.SelectByImage(0);
    EXPECT_EQ(list.GetScrollOffset(), 0);
    CRect rectClient;
    list.GetClientRect(&rectClient);
    const int nVisibleRows = (rectClient.Height() - 2) / cyCell;
    // Two rows below the view: two lines, not a page.
    list.SelectByImage(nPerRow * (nVisibleRows + 1));
    EXPECT_EQ(list.GetScrollOffset(), 2 * cyCell);

    // Down on the last row, Right on the last button: nothing.
    list.SelectByImage(79);
    CVizoToolbarButton* pLast = list.GetSelectedButton();
    list.SendMessage(WM_KEYDOWN, VK_DOWN);
    list.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(list.GetSelectedButton(), pLast);
    list.SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(list.GetSelectedButton()->GetImage(), 0);
    EXPECT_EQ(list.GetScrollOffset(), 0);
    list.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(list.GetSelectedButton()->GetImage(), nPerRow);

    // The selected cell again: no notification (the dialog's image stays
    // what the last notification set even when changed behind its back).
    EXPECT_EQ(dlg.GetImage(), nPerRow);
    list.SelectButton(list.GetSelectedButton());
    EXPECT_EQ(dlg.GetImage(), nPerRow);
}
