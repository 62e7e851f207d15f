// The gallery in a ribbon: its in-place grid and navigation, item texts,
// group captions, selection remembered per palette id and mirrored to every
// same-id gallery (another panel, the quick access copy, the mini toolbar's
// copy) without echo or a second command, clicks and check boxes, hot
// tracking by injected mouse moves, reduction, and its popup with the
// panel's gallery form.
#include "RibbonFixture.h"

#include "VizoRibbonComboGalleryCtrl.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonQuickAccessToolbar.h"

#include "DC.h"
#include "Resources.h"
#include "WinApp.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kIdGallery = 5100;
constexpr UINT kIdPalette = 5200;

// Owner-draw items of a fixed size need no image strip; the gallery records
// the list indexes it reports while the mouse moves.
class CRecordingGallery : public CVizoRibbonPaletteButton {
public:
    CRecordingGallery(UINT nID, int nItems, CSize sizeIcon = CSize(32, 32))
        : CVizoRibbonPaletteButton(nID, L"Styles", -1, -1, sizeIcon, nItems)
    {
    }
    LRESULT NotifyHighlightListItem(int nIndex) override
    {
        m_highlights.push_back(nIndex);
        return CVizoRibbonPaletteButton::NotifyHighlightListItem(nIndex);
    }
    std::vector<int> m_highlights;
};

class RibbonGalleryTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // The gallery's texts are the toolkit's strings.
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        CVizoRibbonPaletteButton::ClearSelectionMap();
    }
    void TearDown() override
    {
        CVizoRibbonFloaty::SetActive(nullptr);
        RibbonTest::TearDown();
        CVizoRibbonPaletteButton::ClearSelectionMap();
    }

    // A gallery in its own panel of the application's ribbon.
    template <typename T = CVizoRibbonPaletteButton> T* AddGallery(T* pGallery, LPCTSTR lpszPanel = L"Styles")
    {
        m_pFile->AddPanel(lpszPanel)->Add(pGallery);
        return pGallery;
    }
    // Lays the gallery into a rectangle of the ribbon as its panel would.
    void Place(CVizoRibbonPaletteButton* pGallery, const CRect& rect)
    {
        CClientDC dc(m_pRibbon);
        pGallery->GetRegularSize(&dc);
        pGallery->m_rect = rect;
        pGallery->OnAfterChangeRect(&dc);
    }
    // Width that fits exactly n columns of 32 + 2 x 4 beside the side column.
    static int WidthFor(const CVizoRibbonPaletteButton& g, int nColumns)
    {
        return nColumns * 40 + g.GetDropDownImageWidth() + 6 + 10;
    }
    void MoveMouseTo(CPoint ptClient)
    {
        CPoint pt = ptClient;
        m_pRibbon->ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
};

TEST_F(RibbonGalleryTest, InPlaceGridCountsRowsScrollsAndNamesItsButtons)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pGallery = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"Styles", -1, -1, CSize(32, 32), 20));
    // 32 x 32 items (m 4) in 74 pixels: 66 left, one row; 20 in 4 columns.
    Place(pGallery, CRect(10, 10, 10 + WidthFor(*pGallery, 4), 84));
    EXPECT_FALSE(pGallery->IsButtonMode());
    EXPECT_EQ(pGallery->GetColumnsShown(), 4);
    EXPECT_EQ(pGallery->GetRowsShown(), 1);
    EXPECT_EQ(pGallery->GetLastFirstRow(), 4);
    ASSERT_NE(pGallery->GetItemIcon(3), nullptr);
    EXPECT_FALSE(pGallery->GetItemIcon(3)->GetRect().IsRectEmpty());
    EXPECT_TRUE(pGallery->GetItemIcon(4)->GetRect().IsRectEmpty());

    const CVizoRibbonElementArray& icons = pGallery->GetIcons();
    auto* pUp = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, icons[icons.GetSize() - 3]);
    auto* pDown = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, icons[icons.GetSize() - 2]);
    CVizoRibbonPaletteIcon* pMenu = pGallery->GetMenuIcon();
    ASSERT_TRUE(pUp != nullptr && pDown != nullptr && pMenu != nullptr);
    EXPECT_TRUE(pUp->IsScrollUpButton() && pDown->IsScrollDownButton());
    EXPECT_TRUE(pUp->IsDisabled());
    EXPECT_FALSE(pDown->IsDisabled());
    EXPECT_EQ(pMenu->GetToolTipText(), CString(L"More"));

    // One row down: the tooltip counts rows from 1; the second row shows.
    pGallery->OnClickPaletteIcon(pDown);
    EXPECT_EQ(pGallery->GetFirstVisibleRow(), 1);
    EXPECT_EQ(pDown->GetToolTipText(), CString(L"Row 2 of 5"));
    EXPECT_TRUE(pGallery->GetItemIcon(3)->GetRect().IsRectEmpty());
    EXPECT_FALSE(pGallery->GetItemIcon(4)->GetRect().IsRectEmpty());
    EXPECT_FALSE(pUp->IsDisabled());
    for (int i = 0; i < 10; ++i)
        pGallery->OnClickPaletteIcon(pDown);
    EXPECT_EQ(pGallery->GetFirstVisibleRow(), 4);
    EXPECT_TRUE(pDown->IsDisabled());
    // Every layout starts at the top again.
    Place(pGallery, pGallery->m_rect);
    EXPECT_EQ(pGallery->GetFirstVisibleRow(), 0);

    // Two rows of four for ten items: the last first row is 1.
    auto* pTen = AddGallery(new CVizoRibbonPaletteButton(kIdGallery + 1, L"Ten", -1, -1, CSize(32, 32), 10), L"Ten");
    Place(pTen, CRect(0, 0, WidthFor(*pTen, 4), 88 + 2));
    EXPECT_EQ(pTen->GetRowsShown(), 2);
    EXPECT_EQ(pTen->GetLastFirstRow(), 1);
    // When every item fits, scrolling down is off from the start.
    auto* pFew = AddGallery(new CVizoRibbonPaletteButton(kIdGallery + 2, L"Few", -1, -1, CSize(32, 32), 3), L"Few");
    Place(pFew, CRect(0, 0, WidthFor(*pFew, 4), 88));
    const CVizoRibbonElementArray& few = pFew->GetIcons();
    EXPECT_TRUE(few[few.GetSize() - 2]->IsDisabled());
}

TEST_F(RibbonGalleryTest, ItemStringsGroupsAndMenuElements)
{
    auto* pGallery = new CVizoRibbonPaletteButton(kIdGallery, L"Styles", -1, -1, CSize(32, 32), 0);
    std::unique_ptr<CVizoRibbonPaletteButton> owner(pGallery);
    pGallery->AddGroup(L"Shapes", 2);
    pGallery->AddGroup(L"Lines", 0);
    pGallery->AddGroup(L"Dots", 1); // starts where "Lines" does: no caption of its own
    pGallery->SetItemToolTip(0, L"Circle\nA round shape\nRound");
    pGallery->SetItemToolTip(1, L"Square");
    pGallery->AddSubItem(new CVizoRibbonButton(6001, L"More shapes..."));
    pGallery->AddSubItem(new CVizoRibbonButton(6002, L"Recent"), -1, TRUE);
    pGallery->CreateIcons();

    CVizoRibbonElementArray ar;
    pGallery->GetMenuElements(ar);
    // Sub-items, then caption, two items, caption, one item; no navigation.
    ASSERT_EQ(ar.GetSize(), 2 + 1 + 2 + 1 + 1);
    EXPECT_TRUE(ar[1]->m_bIsOnPaletteTop);
    EXPECT_FALSE(ar[0]->m_bIsOnPaletteTop);
    auto* pCaption = DYNAMIC_DOWNCAST(CVizoRibbonLabel, ar[2]);
    ASSERT_NE(pCaption, nullptr);
    EXPECT_EQ(pCaption->GetText(), CString(L"  Shapes"));
    EXPECT_TRUE(pCaption->m_bIsPaletteCaption);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CVizoRibbonLabel, ar[5])->GetText(), CString(L"  Lines"));

    auto* pCircle = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, ar[3]);
    auto* pSquare = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, ar[4]);
    auto* pThird = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, ar[6]);
    ASSERT_TRUE(pCircle != nullptr && pSquare != nullptr && pThird != nullptr);
    EXPECT_EQ(pCircle->GetToolTipText(), CString(L"Circle"));
    EXPECT_EQ(pCircle->GetDescription(), CString(L"A round shape"));
    EXPECT_EQ(pCircle->GetText(), CString(L"Round"));
    EXPECT_EQ(pSquare->GetText(), CString(L"Square")); // no label: the tooltip
    EXPECT_EQ(pThird->GetToolTipText(), CString());    // no string: empty
    EXPECT_EQ(pThird->GetIndex(), 2);
    // Indexes outside the items are ignored: nothing selected, nothing
    // stored (a huge index grows no array), nothing read.
    pGallery->SelectItem(99);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pGallery->GetItemIcon(i)->IsChecked());
    pGallery->SetItemToolTip(-1, L"x");
    pGallery->SetItemToolTip(1 << 30, L"x");
    pGallery->SetItemData(1 << 30, 5);
    EXPECT_EQ(pGallery->GetItemToolTip(-1), CString());
    EXPECT_EQ(pGallery->GetItemToolTip(1 << 30), CString());
    EXPECT_EQ(pGallery->GetItemIcon(3), nullptr);
    EXPECT_EQ(pGallery->GetItemData(99), 0u);
}

TEST_F(RibbonGalleryTest, SelectionReachesEverySameIdCopyWithoutACommand)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pMain = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"Styles", -1, -1, CSize(32, 32), 12));
    auto* pTwin = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"Styles", -1, -1, CSize(32, 32), 12), L"Twin");
    CList<UINT, UINT> qat;
    qat.AddTail(kIdGallery);
    m_pRibbon->SetQuickAccessCommands(qat);
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    // The mini toolbar keeps a copy of its own.
    CVizoRibbonFloaty floaty;
    CVizoRibbonElementArray arFloaty;
    arFloaty.Add(pMain);
    floaty.GetRibbonMenuBar().SetElements(m_pRibbon, arFloaty, TRUE);
    CVizoRibbonFloaty::SetActive(&floaty);

    std::vector<CVizoRibbonPaletteButton*> copies = pMain->GetSameIDGalleries();
    auto has = [&](CVizoRibbonPaletteButton* p) { return std::find(copies.begin(), copies.end(), p) != copies.end(); };
    EXPECT_TRUE(has(pTwin));
    auto* pFloatyCopy = DYNAMIC_DOWNCAST(CVizoRibbonPaletteButton, floaty.GetPanel()->GetElement(0));
    ASSERT_NE(pFloatyCopy, nullptr);
    EXPECT_TRUE(has(pFloatyCopy));
    CVizoRibbonPaletteButton* pQatCopy = nullptr;
    for (CVizoRibbonPaletteButton* p : copies)
        if (p->IsQuickAccessToolbarMode())
            pQatCopy = p;
    ASSERT_NE(pQatCopy, nullptr) << "the quick access toolbar holds a copy";
    ASSERT_EQ(copies.size(), 3u);

    Frame()->m_commands.clear();
    pMain->SelectItem(3, FALSE, TRUE);
    for (CVizoRibbonPaletteButton* p : {pMain, pTwin, pQatCopy, pFloatyCopy}) {
        EXPECT_EQ(p->GetSelectedItem(), 3);
        EXPECT_FALSE(p->m_bPropagating);
    }
    EXPECT_TRUE(pTwin->GetItemIcon(3)->IsChecked());
    EXPECT_FALSE(pTwin->GetItemIcon(0)->IsChecked());
    EXPECT_EQ(CVizoRibbonPaletteButton::GetSelectedForID(kIdGallery), 3);
    EXPECT_EQ(CVizoRibbonPaletteButton::GetSelectedForID(kIdGallery + 77), -1);
    Pump();
    EXPECT_TRUE(Frame()->m_commands.empty()) << "selecting sends nothing";

    // A click on an item in the ribbon: one command, every copy follows.
    Place(pMain, CRect(10, 10, 10 + WidthFor(*pMain, 4), 84));
    CVizoRibbonPaletteIcon* pIcon = pMain->GetItemIcon(2);
    pIcon->OnClick(pIcon->GetRect().CenterPoint());
    Pump();
    ASSERT_EQ(Frame()->m_commands.size(), 1u);
    EXPECT_EQ(Frame()->m_commands[0], kIdGallery);
    for (CVizoRibbonPaletteButton* p : {pMain, pTwin, pQatCopy, pFloatyCopy})
        EXPECT_EQ(p->GetSelectedItem(), 2);
    floaty.GetRibbonMenuBar().GetPanel()->RemoveAll();
}

TEST_F(RibbonGalleryTest, PaletteIdKeepsTheChoiceForTheNextPopup)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pFirst = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"A", -1, -1, CSize(32, 32), 8));
    auto* pSecond = AddGallery(new CVizoRibbonPaletteButton(kIdGallery + 1, L"B", -1, -1, CSize(32, 32), 8), L"B");
    pFirst->SetPaletteID(kIdPalette);
    pSecond->SetPaletteID(kIdPalette);
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    pFirst->SelectItem(3, FALSE, TRUE);
    EXPECT_EQ(CVizoRibbonPaletteButton::GetSelectedForID(kIdPalette), 3);
    EXPECT_EQ(pSecond->GetSelectedItem(), 0) << "another command id is not mirrored";

    // The next popup of a gallery with that palette id opens on item 3.
    pSecond->OnShowPopupMenu();
    Pump();
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pSecond->GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pSecond->GetSelectedItem(), 3);
    CVizoRibbonPanel* pPanel = pPopup->GetPanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetGalleryButton(), pSecond);
    ASSERT_EQ(pPanel->GetCount(), 8);
    EXPECT_TRUE(pPanel->GetElement(3)->IsChecked());

    // Everything fits: the wheel scrolls nothing.
    CVizoRibbonPanelMenuBar& bar = pPopup->GetRibbonMenuBar();
    CPoint ptWheel = pPanel->GetElement(0)->GetRect().CenterPoint();
    bar.ClientToScreen(&ptWheel);
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(ptWheel.x, ptWheel.y));
    EXPECT_EQ(pPanel->GetFirstVisibleIndex(), 0);

    // A pick in the popup sends the palette id once and closes it.
    Frame()->m_commands.clear();
    const HWND hPopup = pPopup->GetSafeHwnd();
    const CRect rect5 = pPanel->GetElement(5)->GetRect();
    CPoint pt = rect5.CenterPoint();
    pPopup->GetRibbonMenuBar().ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup));
    ASSERT_EQ(Frame()->m_commands.size(), 1u);
    EXPECT_EQ(Frame()->m_commands[0], kIdPalette);
    EXPECT_EQ(pSecond->GetSelectedItem(), 5);
    EXPECT_EQ(CVizoRibbonPaletteButton::GetSelectedForID(kIdPalette), 5);
    EXPECT_FALSE(pSecond->IsNotifyPaletteID()) << "the palette id goes out once";

    // Clearing forgets the remembered choice.
    pSecond->Clear();
    EXPECT_EQ(CVizoRibbonPaletteButton::GetSelectedForID(kIdPalette), -1);
    EXPECT_TRUE(pSecond->IsButtonMode());
}

TEST_F(RibbonGalleryTest, PopupFormFlowsIconsUnderCaptionsWithRowsAroundThem)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pGallery = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"Styles", -1, -1, CSize(48, 48), 0));
    pGallery->AddGroup(L"Recent", 3);
    pGallery->AddGroup(L"All", 40);
    pGallery->AddSubItem(new CVizoRibbonButton(6001, L"Save selection..."));
    pGallery->AddSubItem(new CVizoRibbonButton(6002, L"Clear"), -1, TRUE);
    pGallery->SetButtonMode(TRUE);
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    pGallery->OnShowPopupMenu();
    Pump();
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    CVizoRibbonPanel* pPanel = pPopup->GetPanel();
    ASSERT_EQ(pPanel->GetCount(), 2 + 2 + 43);
    CVizoBaseRibbonElement* pBelow = pPanel->GetElement(0);
    CVizoBaseRibbonElement* pAbove = pPanel->GetElement(1);
    CVizoBaseRibbonElement* pCaption = pPanel->GetElement(2);
    auto* pFirst = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pPanel->GetElement(3));
    ASSERT_NE(pFirst, nullptr);
    // The row above, the caption under it, the icons under the caption.
    EXPECT_EQ(pAbove->GetRect().top, pPanel->GetRect().top);
    EXPECT_FALSE(pPanel->GetGalleryTopRect().IsRectEmpty());
    EXPECT_GE(pCaption->GetRect().top, pAbove->GetRect().bottom);
    EXPECT_EQ(pFirst->GetRect().top, pCaption->GetRect().bottom);
    EXPECT_TRUE(pFirst->IsFirstInRow() && pFirst->IsFirstRow());
    // Large icons: 48 + 2 x 4 both ways.
    EXPECT_EQ(pFirst->GetRect().Size(), CSize(56, 56));
    // The second group's caption starts below the partly filled row + 1.
    CVizoBaseRibbonElement* pCaption2 = pPanel->GetElement(6);
    EXPECT_EQ(pCaption2->GetRect().top, pFirst->GetRect().bottom + 1);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pPanel->GetElement(5))->IsLastRow());
    // The row below stands under the items.
    EXPECT_FALSE(pPanel->GetGalleryBottomRect().IsRectEmpty());
    EXPECT_GE(pBelow->GetRect().top, pPanel->GetGalleryBottomRect().top);

    // The least size: a caption, a row of items and both menu rows.
    const CSize least = pPanel->GetGallerySize();
    EXPECT_GE(least.cy, pAbove->GetRect().Height() + pBelow->GetRect().Height() + 48);
    EXPECT_GT(least.cx, 48);
    CVizoRibbonPanel plain(L"Plain");
    EXPECT_EQ(plain.GetGallerySize(), CSize(-1, -1));

    // Scrolling moves icons and captions only; the first tab stop goes back up.
    const CRect rectIconBefore = pFirst->GetRect();
    const CRect rectRowBefore = pAbove->GetRect();
    pPanel->ScrollGallery(56, FALSE);
    EXPECT_EQ(pPanel->GetFirstVisibleIndex(), 56);
    EXPECT_EQ(pFirst->GetRect().top, rectIconBefore.top - 56);
    EXPECT_EQ(pAbove->GetRect(), rectRowBefore);
    // An icon above the gallery area scrolls back into it.
    pPanel->ScrollToGalleryIcon(pFirst, TRUE);
    EXPECT_EQ(pFirst->GetRect().top, pPanel->GetGalleryRect().top);
    EXPECT_EQ(pPanel->GetFirstVisibleIndex(), rectIconBefore.top - pPanel->GetGalleryRect().top);
    EXPECT_EQ(pAbove->GetRect(), rectRowBefore);
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

// A popup of more items than the screen holds stays inside the work area
// and scrolls; the arrows and PageUp/PageDown move the highlight and keep
// it, with the scroll bar's thumb, in view.
TEST_F(RibbonGalleryTest, TallPopupFitsTheWorkAreaAndKeysScrollTheHighlightIntoView)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pGallery = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"Styles", -1, -1, CSize(48, 48), 600));
    pGallery->SetButtonMode(TRUE);
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    pGallery->OnShowPopupMenu();
    Pump();
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    CVizoRibbonPanel* pPanel = pPopup->GetPanel();
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_GE(rectPopup.top, work.top);
    EXPECT_LE(rectPopup.bottom, work.bottom);
    const CRect g = pPanel->GetGalleryRect();
    CRect rectBar;
    pPopup->GetRibbonMenuBar().GetClientRect(rectBar);
    EXPECT_LE(g.bottom, rectBar.bottom) << "the items scroll inside the popup";

    auto inView = [&](CVizoBaseRibbonElement* p) {
        return p != nullptr && p->GetRect().top >= g.top && p->GetRect().bottom <= g.bottom;
    };
    auto thumbAtOffset = [&]() {
        HWND hScroll = nullptr;
        for (HWND h = ::GetWindow(pPopup->GetRibbonMenuBar().GetSafeHwnd(), GW_CHILD); h != nullptr;
             h = ::GetWindow(h, GW_HWNDNEXT))
            hScroll = h;
        return hScroll == nullptr || ::GetScrollPos(hScroll, SB_CTL) == pPanel->GetFirstVisibleIndex();
    };
    // Down without a highlight takes the first item.
    EXPECT_TRUE(pPanel->OnKey(VK_DOWN));
    CVizoBaseRibbonElement* pFirst = pPanel->GetHighlighted();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pPanel->GetFirstVisibleIndex(), 0);
    // Pages go down a screenful at a time, the highlight always shown.
    int nLastTop = pFirst->GetRect().top + pPanel->GetFirstVisibleIndex();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pPanel->OnKey(VK_NEXT)) << i;
        CVizoBaseRibbonElement* p = pPanel->GetHighlighted();
        EXPECT_TRUE(inView(p)) << i;
        EXPECT_TRUE(thumbAtOffset()) << i;
        const int nTop = p->GetRect().top + pPanel->GetFirstVisibleIndex();
        EXPECT_GT(nTop, nLastTop) << i;
        EXPECT_LE(nTop - nLastTop, g.Height()) << "at most a page";
        nLastTop = nTop;
    }
    EXPECT_GT(pPanel->GetFirstVisibleIndex(), 0);
    // The arrows scroll one row in where the highlight leaves the area.
    for (int i = 0; i < 30; ++i) {
        pPanel->OnKey(VK_DOWN);
        EXPECT_TRUE(inView(pPanel->GetHighlighted())) << i;
    }
    EXPECT_TRUE(thumbAtOffset());
    // PageUp back to the first item scrolls to the very top.
    for (int i = 0; i < 40 && pPanel->GetHighlighted() != pFirst; ++i)
        pPanel->OnKey(VK_PRIOR);
    EXPECT_EQ(pPanel->GetHighlighted(), pFirst);
    EXPECT_EQ(pPanel->GetFirstVisibleIndex(), 0);
    EXPECT_TRUE(thumbAtOffset());
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

// A popup taller than the work area with menu rows above and below its
// items: the rows stay inside it, the items scroll between them beside a
// scroll bar inside the popup, columns kept; the wheel reaches the last
// item and Up from the top reaches the row below, whose command Enter runs.
TEST_F(RibbonGalleryTest, PopupTallerThanTheWorkAreaKeepsItsRowsAndScrollBarInside)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    // The same gallery, short and tall: the tall one keeps the columns.
    auto makeGallery = [&](UINT nID, int nItems) {
        auto* pGallery = AddGallery(new CVizoRibbonPaletteButton(nID, L"Styles", -1, -1, CSize(32, 32), 0));
        pGallery->AddGroup(L"All", nItems);
        pGallery->SetIconsInRow(6);
        pGallery->AddSubItem(new CVizoRibbonButton(6001, L"Reset style"), -1, TRUE);
        pGallery->AddSubItem(new CVizoRibbonButton(6002, L"Save style..."));
        pGallery->SetButtonMode(TRUE);
        return pGallery;
    };
    auto columns = [](CVizoRibbonPanel* pPanel) {
        int nTop = -1;
        int n = 0;
        for (int i = 0; i < pPanel->GetCount(); ++i)
            if (auto* pIcon = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pPanel->GetElement(i))) {
                if (nTop < 0)
                    nTop = pIcon->GetRect().top;
                n += pIcon->GetRect().top == nTop ? 1 : 0;
            }
        return n;
    };
    CVizoRibbonPaletteButton* pShort = makeGallery(kIdGallery + 1, 12);
    CVizoRibbonPaletteButton* pGallery = makeGallery(kIdGallery, 400);
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    pShort->OnShowPopupMenu();
    Pump();
    auto* pShortPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pShort->GetGalleryPopup());
    ASSERT_NE(pShortPopup, nullptr);
    const int nColumns = columns(pShortPopup->GetPanel());
    pShortPopup->SendMessage(WM_CLOSE);
    Pump();

    pGallery->OnShowPopupMenu();
    Pump();
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    CVizoRibbonPanel* pPanel = pPopup->GetPanel();
    CVizoRibbonPanelMenuBar& bar = pPopup->GetRibbonMenuBar();
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_LE(rectPopup.bottom, work.bottom);
    CRect rectClient;
    bar.GetClientRect(rectClient);

    CVizoBaseRibbonElement* pSave = pPanel->FindByID(6002);
    CVizoBaseRibbonElement* pReset = pPanel->FindByID(6001);
    ASSERT_NE(pSave, nullptr);
    ASSERT_NE(pReset, nullptr);
    CRect rectIn;
    EXPECT_TRUE(rectIn.IntersectRect(pSave->GetRect(), rectClient) && rectIn == pSave->GetRect())
        << "the row below stays inside: " << pSave->GetRect().top << " of " << rectClient.bottom;
    EXPECT_EQ(pReset->GetRect().top, rectClient.top);
    const CRect g = pPanel->GetGalleryRect();
    EXPECT_LE(g.bottom, pSave->GetRect().top);

    // The scroll bar: a visible child inside the popup, right of the items.
    HWND hScroll = nullptr;
    for (HWND h = ::GetWindow(bar.GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        hScroll = h;
    ASSERT_NE(hScroll, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hScroll));
    CRect rectScroll;
    ::GetWindowRect(hScroll, rectScroll);
    bar.ScreenToClient(rectScroll);
    EXPECT_TRUE(rectIn.IntersectRect(rectScroll, rectClient) && rectIn == rectScroll) << "inside the popup";
    int nRight = 0;
    for (int i = 0; i < pPanel->GetCount(); ++i)
        if (auto* pIcon = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pPanel->GetElement(i)))
            nRight = std::max(nRight, static_cast<int>(pIcon->GetRect().right));
    EXPECT_LE(nRight, rectScroll.left);
    EXPECT_EQ(columns(pPanel), nColumns) << "the scroll bar takes no column";

    // The wheel down to the end shows the last item above the row below.
    CPoint ptWheel = g.CenterPoint();
    bar.ClientToScreen(&ptWheel);
    CVizoBaseRibbonElement* pLast = pPanel->GetElement(pPanel->GetCount() - 1);
    ASSERT_NE(DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pLast), nullptr);
    for (int i = 0; i < 400 && (pLast->GetRect().IsRectEmpty() || pLast->GetRect().bottom > g.bottom); ++i) {
        PlatformTestWheel(ptWheel.x, ptWheel.y, -WHEEL_DELTA);
        Pump();
    }
    EXPECT_FALSE(pLast->GetRect().IsRectEmpty());
    EXPECT_LE(pLast->GetRect().bottom, pPanel->GetGalleryRect().bottom);
    EXPECT_GE(pLast->GetRect().top, pPanel->GetGalleryRect().top);
    pPopup->SendMessage(WM_CLOSE);
    Pump();

    // Opened again: Up with nothing highlighted goes round to the row
    // below; Enter runs it.
    pGallery->OnShowPopupMenu();
    Pump();
    pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    pPanel = pPopup->GetPanel();
    pSave = pPanel->FindByID(6002);
    PlatformTestKey(VK_UP, true);
    PlatformTestKey(VK_UP, false);
    Pump();
    EXPECT_EQ(pPanel->GetHighlighted(), pSave);
    Frame()->m_commands.clear();
    // The popup deletes itself when the command closes it: keep its handle.
    const HWND hPopup = pPopup->GetSafeHwnd();
    PlatformTestKey(VK_RETURN, true);
    PlatformTestKey(VK_RETURN, false);
    Pump();
    EXPECT_NE(std::find(Frame()->m_commands.begin(), Frame()->m_commands.end(), 6002u), Frame()->m_commands.end());
    if (::IsWindow(hPopup))
        ::SendMessageW(hPopup, WM_CLOSE, 0, 0);
    Pump();
}

TEST_F(RibbonGalleryTest, CheckBoxClickTogglesWithoutSelectingOrSending)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pMain = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"Layers", -1, -1, CSize(48, 48), 6));
    auto* pTwin = AddGallery(new CVizoRibbonPaletteButton(kIdGallery, L"Layers", -1, -1, CSize(48, 48), 6), L"Twin");
    for (CVizoRibbonPaletteButton* p : {pMain, pTwin})
        p->EnableCheckBoxes(TRUE, 3, TRUE);
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    Place(pMain, CRect(0, 0, 3 * 56 + pMain->GetDropDownImageWidth() + 6 + 10, 70));
    CVizoRibbonPaletteIcon* pIcon = pMain->GetItemIcon(1);
    const CRect rectCheck = pIcon->GetCheckBoxRect();
    ASSERT_FALSE(rectCheck.IsRectEmpty());
    // Bottom-right of the cell shrunk by 4 + 1, moved 2 outwards.
    EXPECT_EQ(rectCheck.bottom, pIcon->GetRect().bottom - 5);
    EXPECT_EQ(rectCheck.right, pIcon->GetRect().right - 5 + 2);

    Frame()->m_commands.clear();
    pIcon->OnClick(rectCheck.CenterPoint());
    Pump();
    EXPECT_TRUE(pIcon->GetCheck());
    EXPECT_EQ(pMain->GetSelectedItem(), 0);
    EXPECT_TRUE(Frame()->m_commands.empty());
    EXPECT_TRUE(pTwin->GetItemCheck(1)) << "the same-id gallery follows";
    EXPECT_FALSE(pTwin->m_bPropagating);
    // Space toggles it back.
    EXPECT_TRUE(pIcon->OnProcessKey(VK_SPACE));
    EXPECT_FALSE(pIcon->GetCheck());
    EXPECT_FALSE(pTwin->GetItemCheck(1));
    // Copies take the check states along.
    pIcon->SetCheck(TRUE);
    CVizoRibbonPaletteButton copy;
    copy.CopyFrom(*pMain);
    EXPECT_TRUE(copy.GetItemCheck(1));
    EXPECT_FALSE(copy.GetItemCheck(0));
}

TEST_F(RibbonGalleryTest, HoverReportsTheNewItemAndLeavingReportsMinusOne)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pGallery = AddGallery(new CRecordingGallery(kIdGallery, 12));
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    // Laid out by its panel in place, also after the panel probed its
    // narrower widths (down to a collapsed gallery).
    ASSERT_FALSE(pGallery->IsButtonMode());
    EXPECT_TRUE(pGallery->IsLargeMode());
    EXPECT_GT(pGallery->GetColumnsShown(), 0);
    CVizoRibbonPaletteIcon* p0 = pGallery->GetItemIcon(0);
    CVizoRibbonPaletteIcon* p1 = pGallery->GetItemIcon(1);
    ASSERT_FALSE(p0->GetRect().IsRectEmpty());
    ASSERT_FALSE(p1->GetRect().IsRectEmpty());
    MoveMouseTo(p0->GetRect().CenterPoint());
    MoveMouseTo(p1->GetRect().CenterPoint());
    MoveMouseTo(CPoint(pGallery->GetRect().left - 30, pGallery->GetRect().top - 5));
    EXPECT_EQ(pGallery->m_highlights, (std::vector<int>{0, 1, -1}));
}

TEST_F(RibbonGalleryTest, ReducingLosesColumnsThenBecomesAButton)
{
    auto* pGallery = new CVizoRibbonPaletteButton(kIdGallery, L"Styles", -1, -1, CSize(32, 32), 12);
    std::unique_ptr<CVizoRibbonPaletteButton> owner(pGallery);
    pGallery->SetIconsInRow(4);
    pGallery->SetInitialMode();
    CWindowDC dc(nullptr);
    const CSize size4 = pGallery->GetRegularSize(&dc);
    ASSERT_TRUE(pGallery->CanReduceWidth());
    pGallery->ReduceWidth();
    EXPECT_EQ(pGallery->GetIconsInRow(), 3);
    EXPECT_EQ(pGallery->GetRegularSize(&dc).cx, size4.cx - 40);
    pGallery->ReduceWidth();
    EXPECT_TRUE(pGallery->IsCollapsed());
    EXPECT_TRUE(pGallery->IsButtonMode());
    EXPECT_FALSE(pGallery->CanReduceWidth());
    // A new layout starts from the initial columns, in place again.
    pGallery->SetInitialMode();
    EXPECT_EQ(pGallery->GetRegularSize(&dc), size4);
    EXPECT_FALSE(pGallery->IsButtonMode());
}

TEST_F(RibbonGalleryTest, ComboGalleryAddsDescriptionsAndOpensOnlyWithItems)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    CVizoRibbonComboGalleryCtrl combo;
    ASSERT_TRUE(combo.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 40), m_frame, 4321));
    EXPECT_FALSE(combo.OnShowMenu()) << "an empty combo gallery does not open";

    EXPECT_EQ(combo.AddItem(L"Portrait"), 0);
    EXPECT_EQ(combo.AddItem(L"Landscape\nWide pages"), 1);
    EXPECT_EQ(combo.AddItem(L"Square"), 2);
    CVizoRibbonPaletteButton& g = combo.GetGallery();
    EXPECT_TRUE(combo.HasDescriptions());
    EXPECT_EQ(g.GetItemIcon(0)->GetItemDescription(), CString(L" "));
    EXPECT_EQ(g.GetItemIcon(1)->GetItemDescription(), CString(L"Wide pages"));
    EXPECT_EQ(g.GetItemIcon(2)->GetItemDescription(), CString(L" "));
    EXPECT_EQ(g.GetItemIcon(1)->GetText(), CString(L"Landscape"));

    EXPECT_EQ(combo.SelectItem(1), 0);
    EXPECT_EQ(combo.SelectItem(2), 1);
    EXPECT_EQ(g.GetPaletteID(), 4321u);

    // Open, pick the first row: the parent hears the control's id.
    ASSERT_TRUE(combo.OnShowMenu());
    Pump();
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, g.GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    CVizoRibbonPanel* pPanel = pPopup->GetPanel();
    ASSERT_EQ(pPanel->GetCount(), 3);
    // One row per item, as wide as the list.
    EXPECT_EQ(pPanel->GetElement(0)->GetRect().left, pPanel->GetElement(1)->GetRect().left);
    EXPECT_EQ(pPanel->GetElement(1)->GetRect().top, pPanel->GetElement(0)->GetRect().bottom);
    Frame()->m_commands.clear();
    auto* pRow = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pPanel->GetElement(0));
    pRow->OnClick(pRow->GetRect().CenterPoint());
    Pump();
    EXPECT_EQ(combo.GetSelectedItem(), 0);
    ASSERT_EQ(Frame()->m_commands.size(), 1u);
    EXPECT_EQ(Frame()->m_commands[0], 4321u);

    combo.RemoveAll();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetSelectedItem(), -1);
    EXPECT_FALSE(combo.HasDescriptions());
    combo.DestroyWindow();
}

} // namespace
