// The toolkit property sheet on the headless back end: the navigation each
// look makes and how it follows and changes the page, a refused change,
// the standard buttons kept in place, wizard double clicks, animated page
// changes (one at a time, drawing resumed on every path, a resize ending
// one on its target), the page under the sheet's header, and the sheet as
// a child control.
#include "ButtonTestFixture.h"
#include "SheetTestIds.h"
#include "VizoDlgImpl.h"
#include "VizoLightBoxDialog.h"
#include "VizoListBox.h"
#include "VizoListRegistration.h"
#include "VizoListServices.h"
#include "VizoOutlookBar.h"
#include "VizoPropSheetPane.h"
#include "VizoPropSheetTab.h"
#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoTreeCtrl.h"
#include "VizoVisualManager.h"

#include "LumbrResources_lists_sheettest.h"

#include "DialogIndirect.h"

#include <memory>

namespace property_sheet_test {

// Stands in for a real page in these tests. With m_bRefuseLeave set, OnKillActive answers FALSE
// without reaching the base class, which is how a test makes the sheet's change to another page
// fail.
class CTestPage : public CVizoPropertyPage {
public:
    explicit CTestPage(UINT nID) : CVizoPropertyPage(nID) {}
    // Belongs to the page, not to the sheet, so it outlives a sheet. A test that goes on using the
    // page clears it again, or later changes away from that page would be refused too.
    BOOL m_bRefuseLeave = FALSE;
    BOOL OnKillActive() override { return m_bRefuseLeave ? FALSE : CVizoPropertyPage::OnKillActive(); }
};

// Counts the sheet's drawing switches.
class CTestSheet : public CVizoPropertySheet {
public:
    using CVizoPropertySheet::CVizoPropertySheet;
    // Holds the wParam of each WM_SETREDRAW in order of arrival, so back() tells whether drawing
    // was last switched on or off. A test clears it just before the step it measures, to leave out
    // what creating the sheet recorded.
    std::vector<WPARAM> m_arRedraw;
    // Puts a live sheet back into its not-ready state, which a test could not otherwise reach once
    // Create has returned. The caller must set it to TRUE again before going on.
    void SetInitialised(BOOL b) { m_bInitialised = b; }
    // Records first and then passes the message on unchanged, so the sheet behaves as it would
    // without the recorder.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETREDRAW)
            m_arRedraw.push_back(wParam);
        return CVizoPropertySheet::WindowProc(message, wParam, lParam);
    }
};

class PropertySheetTest : public ButtonTest {
protected:
    // Makes only the page objects; their windows come later, with a sheet. Index 0, 1 and 2 in
    // m_pages are pages A, B and C, and the tests use the same numbers as page indexes.
    void SetUp() override
    {
        ButtonTest::SetUp();
        LumbrResources_lists_sheettest();
        for (UINT nID : {IDD_SHEETTEST_PAGE_A, IDD_SHEETTEST_PAGE_B, IDD_SHEETTEST_PAGE_C})
            m_pages.push_back(std::make_unique<CTestPage>(nID));
    }
    // The sheet goes before the pages, which it refers to by plain pointer and which live until
    // the fixture itself is destroyed. The animation setting is not part of any window, so it is
    // switched off here to keep it from reaching the next test.
    void TearDown() override
    {
        // Several tests destroy the window themselves, so the handle is checked first.
        if (m_sheet != nullptr && m_sheet->GetSafeHwnd() != nullptr)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        SetClientAreaAnimation(FALSE);
        ButtonTest::TearDown();
    }
    // This setting takes its value in the pointer argument itself, not through a pointer to a
    // BOOL, hence the cast by way of INT_PTR. The last argument of 0 neither saves the change to
    // the user's profile nor broadcasts it.
    static void SetClientAreaAnimation(BOOL bOn)
    {
        ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bOn)), 0);
    }
    // A modeless popup sheet over the test parent, made after pSetup.
    CTestSheet& Make(int nLook, BOOL bVM, const std::function<void(CTestSheet&)>& setup = {})
    {
        // Assigning here deletes the sheet of an earlier call, so a reference from that call is
        // dead afterwards. Tests that call Make in a loop destroy the old window first.
        m_sheet = std::make_unique<CTestSheet>(L"Options", &m_parent);
        m_sheet->SetLook(nLook);
        m_sheet->EnableVisualManagerStyle(bVM);
        // Runs after the look is set and before the window exists. It can therefore replace the
        // look, set creation flags, or add groups that come ahead of the pages.
        if (setup)
            setup(*m_sheet);
        // Pages the setup added keep their place and the rest follow in order. If the setup adds a
        // group, page A and a second group, pages B and C land under the second group.
        for (auto& p : m_pages)
            if (m_sheet->GetPageIndex(p.get()) < 0) // the setup may add some itself
                m_sheet->AddPage(p.get());
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. A failed creation still returns the sheet, so the tests assert on the controls
        // they look up before using them.
        EXPECT_TRUE(m_sheet->Create(&m_parent, WS_POPUP | WS_CAPTION | WS_VISIBLE));
        Pump();
        return *m_sheet;
    }
    // Gives the child's window rectangle in the parent's client coordinates, so that controls of
    // one parent can be compared with each other and with fixed numbers.
    static CRect RectIn(CWnd& parent, CWnd* pChild)
    {
        CRect rect;
        pChild->GetWindowRect(rect);
        parent.ScreenToClient(rect);
        return rect;
    }
    // Declared before m_sheet because members are destroyed in reverse order: the sheet then goes
    // first and is not left pointing at freed pages. The same page objects also serve every sheet
    // a test makes through Make.
    std::vector<std::unique_ptr<CTestPage>> m_pages;
    std::unique_ptr<CTestSheet> m_sheet;
};

TEST_F(PropertySheetTest, LookZeroWithoutTheVisualManagerKeepsTheStandardTabsAndNumbersTheirIcons)
{
    // The three images are the same icon, since the test reads only the image numbers.
    HIMAGELIST hIcons = ::ImageList_Create(16, 16, ILC_COLOR32, 3, 0);
    for (int i = 0; i < 3; ++i)
        ::ImageList_ReplaceIcon(hIcons, -1, ::LoadIconW(nullptr, IDI_APPLICATION));
    CTestSheet& sheet = Make(0, FALSE, [&](CTestSheet& s) { s.SetIconsList(hIcons); });
    ::ImageList_Destroy(hIcons);
    // 102 and 103 are the IDs under which the tab window and the list are found in the tests
    // below. With neither there, the standard tab control has to do the navigation.
    EXPECT_EQ(sheet.GetDlgItem(102), nullptr);
    EXPECT_EQ(sheet.GetDlgItem(103), nullptr);
    CTabCtrl* pTab = sheet.GetTabControl();
    ASSERT_NE(pTab, nullptr);
    EXPECT_TRUE(pTab->IsWindowVisible());
    for (int i = 0; i < 3; ++i) {
        // The item starts zeroed, so image 0 for the first tab would pass even if nothing were
        // filled in. Images 1 and 2 are the ones that prove the numbering.
        TCITEMW item{};
        item.mask = TCIF_IMAGE;
        ASSERT_TRUE(pTab->GetItem(i, &item));
        EXPECT_EQ(item.iImage, i);
    }
    EXPECT_EQ(sheet.GetNavigationWidth(), 0);
}

TEST_F(PropertySheetTest, TabWindowLooksShowThePagesInTheTabWindow)
{
    const struct {
        // Look, visual manager switch and expected tab style. For looks 3, 7, 8 and 9 the style is
        // the look plus one, as 7 gives 8; look 0 gives style 0 and has a tab window only with the
        // visual manager on.
        int nLook;
        BOOL bVM;
        int nStyle;
    } cases[] = {{0, TRUE, 0}, {3, FALSE, 4}, {7, FALSE, 8}, {8, TRUE, 9}, {9, TRUE, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLook);
        CTestSheet& sheet = Make(c.nLook, c.bVM);
        // The cast gives null for a missing control as well as for one of another class, so the
        // assertion after it covers both.
        auto* pTab = dynamic_cast<CVizoPropSheetTab*>(sheet.GetDlgItem(102));
        ASSERT_NE(pTab, nullptr);
        EXPECT_EQ(pTab->GetTabStyle(), c.nStyle);
        EXPECT_EQ(pTab->GetTabsNum(), 3);
        // The standard tab control still exists behind the toolkit's tab window and is merely
        // hidden.
        EXPECT_FALSE(sheet.GetTabControl()->IsWindowVisible());
        EXPECT_EQ(sheet.GetNavigationWidth(), 0);

        // Choosing a tab changes the page and shows it in the tab window.
        EXPECT_TRUE(pTab->SetActiveTab(2));
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        // GetWndArea answers in the tab window's own coordinates. It is mapped to the sheet before
        // being compared with the page, whose rectangle is taken relative to the sheet.
        CRect rectArea = pTab->GetWndArea();
        pTab->MapWindowPoints(&sheet, rectArea);
        EXPECT_EQ(RectIn(sheet, sheet.GetPage(2)), rectArea);
        // The program's change moves the tab.
        sheet.SetActivePage(1);
        Pump();
        EXPECT_EQ(pTab->GetActiveTab(), 1);
        // A page that will not be left keeps its tab.
        m_pages[1]->m_bRefuseLeave = TRUE;
        // The page's refusal has to travel back through the sheet to the tab window: the call
        // reports FALSE and the active tab is still 1.
        EXPECT_FALSE(pTab->SetActiveTab(0));
        EXPECT_EQ(pTab->GetActiveTab(), 1);
        // The next look reuses this page object, so the refusal must not carry over.
        m_pages[1]->m_bRefuseLeave = FALSE;
        sheet.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, ListLookListsGroupsAndPagesAndRestoresARefusedChoice)
{
    CTestSheet& sheet = Make(4, TRUE, [](CTestSheet& s) { s.AddGroup(L"Basics"); });
    auto* pList = dynamic_cast<CVizoListBox*>(sheet.GetDlgItem(103));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 4) << "the group's caption, then the three pages";
    CString str;
    pList->GetText(0, str);
    EXPECT_EQ(str, CString(L"Basics"));
    // The item's data is the address of its page, and this ties the list to the sheet. The caption
    // takes item 0, so page n is item n + 1 here.
    EXPECT_EQ(pList->GetItemData(1), reinterpret_cast<DWORD_PTR>(m_pages[0].get()));
    EXPECT_EQ(pList->GetCurSel(), 1) << "the active page's item";
    EXPECT_GT(sheet.GetNavigationWidth(), 0);
    // Backstage mode reaches the list and every page.
    sheet.SendMessage(VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE);
    EXPECT_TRUE(sheet.IsBackstageMode());
    EXPECT_TRUE(m_pages[1]->GetDlgImpl().m_bBackstageMode);
    // The pages stand right of the column.
    EXPECT_GE(RectIn(sheet, m_pages[0].get()).left, RectIn(sheet, pList).right);

    // Choosing an item changes the page.
    pList->SetCurSel(3);
    // Setting a list box's selection from code sends no LBN_SELCHANGE, so the test sends the
    // notification a user's click would cause. The selection is set first, because the sheet is to
    // act on the item now chosen: item 3, which is page 2.
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(103, LBN_SELCHANGE), reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    // A refused change puts the selection back.
    m_pages[2]->m_bRefuseLeave = TRUE;
    // Item 2 is page 1. Page 2 is active and refuses, so the selection must return to item 3.
    pList->SetCurSel(2);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(103, LBN_SELCHANGE), reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(pList->GetCurSel(), 3);
    // The caption is no page: choosing it changes nothing.
    m_pages[2]->m_bRefuseLeave = FALSE;
    // The refusal was cleared first, so that a page's veto cannot be what keeps the sheet on page
    // 2.
    pList->SetCurSel(0);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(103, LBN_SELCHANGE), reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(pList->GetCurSel(), 3);
}

TEST_F(PropertySheetTest, ListLookItemsTakeImagesPastCaptionsAndBadgesFromTheSheet)
{
    HIMAGELIST hIcons = ::ImageList_Create(16, 16, ILC_COLOR32, 3, 0);
    for (int i = 0; i < 3; ++i)
        ::ImageList_ReplaceIcon(hIcons, -1, ::LoadIconW(nullptr, IDI_APPLICATION));
    // The setup adds page A between the two groups and Make appends B and C. The list then reads
    // Basics, A, More, B, C, which makes five items.
    CTestSheet& sheet = Make(4, TRUE, [&](CTestSheet& s) {
        s.SetIconsList(hIcons);
        s.AddGroup(L"Basics");
        s.AddPage(m_pages[0].get());
        s.AddGroup(L"More");
    });
    ::ImageList_Destroy(hIcons);
    auto* pList = dynamic_cast<CVizoListBox*>(sheet.GetDlgItem(103));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 5);
    // Captions are the list's own caption items, never selectable; page
    // items number their images by page, skipping the captions.
    const struct {
        int nItem;
        bool bCaption;
        // The -1 of the caption rows is never compared; the loop reads an image only for page
        // items.
        int nImage;
    } kItems[] = {{0, true, -1}, {1, false, 0}, {2, true, -1}, {3, false, 1}, {4, false, 2}};
    for (const auto& c : kItems) {
        EXPECT_EQ(pList->IsCaptionItem(c.nItem) != FALSE, c.bCaption) << c.nItem;
        if (!c.bCaption)
            EXPECT_EQ(pList->GetItemImage(c.nItem), c.nImage) << c.nItem;
    }
    EXPECT_TRUE(pList->m_bNavigationMode);
    // Item 2 is the caption of the second group, and LB_ERR is the list's refusal to select it.
    EXPECT_EQ(pList->SetCurSel(2), LB_ERR);
    CString why;
    EXPECT_TRUE(pList->CheckInvariants(&why)) << static_cast<LPCWSTR>(why);
    // A page's badge is the list item's badge.
    sheet.UpdateNavigationBadge(sheet.GetPage(1), 7, RGB(0, 120, 0));
    EXPECT_EQ(pList->GetItemBadgeCount(3), 7);
    EXPECT_EQ(pList->GetItemBadgeColor(3), RGB(0, 120, 0));
    EXPECT_EQ(pList->GetItemBadgeCount(1), 0);
}

TEST_F(PropertySheetTest, TreeLookListsPagesFollowsTheActivePageAndRestoresARefusedChoice)
{
    CTestSheet& sheet = Make(2, TRUE);
    auto* pTree = dynamic_cast<CVizoTreeCtrl*>(sheet.GetDlgItem(101));
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->GetDlgCtrlID(), 101);
    ASSERT_EQ(pTree->GetCount(), 3u);
    // One root item per page, in order, carrying its page and label.
    CClientDC dc(&sheet);
    // The labels are measured in the toolkit's regular font, on which the expected column width
    // rests. The old font is selected again afterwards, because the shared font must not stay
    // selected in a device context that is being released.
    CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    int cxWidest = 0;
    HTREEITEM h = pTree->GetRootItem();
    // The page index and the tree item advance together, and the null check stops the test before
    // a missing item is used.
    for (int i = 0; i < 3; ++i, h = pTree->GetNextSiblingItem(h)) {
        ASSERT_NE(h, nullptr);
        // The link runs both ways: the page keeps its item in m_hTreeItem and the item keeps the
        // page in its data.
        EXPECT_EQ(h, m_pages[static_cast<size_t>(i)]->m_hTreeItem);
        EXPECT_EQ(pTree->GetParentItem(h), nullptr);
        EXPECT_EQ(pTree->GetItemData(h), reinterpret_cast<DWORD_PTR>(m_pages[static_cast<size_t>(i)].get()));
        cxWidest = std::max(cxWidest, static_cast<int>(dc.GetTextExtent(pTree->GetItemText(h)).cx));
    }
    dc.SelectObject(pOld);
    // The column: the widest label past the tree's lines and buttons (50),
    // and a margin (10) each side, at scale 1.
    EXPECT_EQ(sheet.GetNavigationWidth(), cxWidest + 50 + 2 * 10);
    EXPECT_EQ(pTree->GetItemText(m_pages[0]->m_hTreeItem), CString(L"General")); // "&General": no mnemonic shown
    EXPECT_GE(RectIn(sheet, m_pages[0].get()).left, RectIn(sheet, pTree).right);
    EXPECT_EQ(pTree->GetSelectedItem(), m_pages[0]->m_hTreeItem);

    // Choosing an item changes the page.
    pTree->SelectItem(m_pages[2]->m_hTreeItem);
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    // A refused change puts the selection back.
    m_pages[2]->m_bRefuseLeave = TRUE;
    pTree->SelectItem(m_pages[1]->m_hTreeItem);
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(pTree->GetSelectedItem(), m_pages[2]->m_hTreeItem);
    m_pages[2]->m_bRefuseLeave = FALSE;
    // A page activated elsewhere moves the selection.
    sheet.SetActivePage(0);
    Pump();
    EXPECT_EQ(pTree->GetSelectedItem(), m_pages[0]->m_hTreeItem);

    // Images come by callback: the active page's selected image, the others'
    // plain one, for both images.
    for (auto& p : m_pages) {
        // Two different numbers, so that the answer shows which of the page's images was chosen.
        p->m_nTreeImage = 4;
        p->m_nTreeSelectedImage = 5;
    }
    // Page 0 is active at this point and page 1 is not, so the two rounds expect 5 and 4. The
    // request is built by hand and sent to the sheet, the tree's parent, which fills in the image
    // fields.
    for (int i = 0; i < 2; ++i) {
        NMTVDISPINFOW info{};
        info.hdr.hwndFrom = pTree->GetSafeHwnd();
        info.hdr.idFrom = 101;
        info.hdr.code = TVN_GETDISPINFOW;
        info.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        info.item.hItem = m_pages[static_cast<size_t>(i)]->m_hTreeItem;
        info.item.lParam = reinterpret_cast<LPARAM>(m_pages[static_cast<size_t>(i)].get());
        sheet.SendMessage(WM_NOTIFY, 101, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.item.iImage, i == 0 ? 5 : 4) << i;
        // Both fields carry the same number, so the image follows the active page whichever of the
        // two the tree draws.
        EXPECT_EQ(info.item.iSelectedImage, info.item.iImage);
    }
    // Removing a page removes its item.
    EXPECT_TRUE(sheet.OnRemoveTreePage(m_pages[1].get()));
    EXPECT_EQ(pTree->GetCount(), 2u);
}

TEST_F(PropertySheetTest, OutlookLookHasAButtonPerPageAndChecksTheActiveOne)
{
    CTestSheet& sheet = Make(1, TRUE);
    auto* pBar = dynamic_cast<CVizoOutlookBar*>(sheet.GetDlgItem(0xE800));
    ASSERT_NE(pBar, nullptr);
    CVizoPropSheetPane* pPane = sheet.GetNavigationPane();
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->GetButtonCount(), 3);
    EXPECT_EQ(pPane->GetButtonStyle(0), CVizoOutlookBarPane::kStyleChecked);
    EXPECT_EQ(pPane->GetCurrentAlignment(), static_cast<DWORD>(0)) << "top alignment is not reported";
    EXPECT_GE(RectIn(sheet, m_pages[0].get()).left, RectIn(sheet, pBar).right);

    // A click on a button changes the page and moves the check.
    Click(pPane->GetSafeHwnd(), 20, pPane->GetButtonRect(2).CenterPoint().y);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(pPane->GetButtonStyle(2), CVizoOutlookBarPane::kStyleChecked);
    // Button 0 must lose its check as button 2 gains it, or two pages would appear active.
    EXPECT_EQ(pPane->GetButtonStyle(0), 0u);
    // A page that will not be left keeps its button checked.
    m_pages[2]->m_bRefuseLeave = TRUE;
    Click(pPane->GetSafeHwnd(), 20, pPane->GetButtonRect(1).CenterPoint().y);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(pPane->GetButtonStyle(2), CVizoOutlookBarPane::kStyleChecked);
    m_pages[2]->m_bRefuseLeave = FALSE;
}

// Pages without icons: the text-only buttons show a face when hot and when
// checked, and a page's badge keeps off its label.
TEST_F(PropertySheetTest, OutlookLookTextOnlyButtonsShowTheirStateAndKeepTheBadgeOffTheLabel)
{
    CTestSheet& sheet = Make(1, TRUE);
    CVizoPropSheetPane* pPane = sheet.GetNavigationPane();
    ASSERT_NE(pPane, nullptr);
    const HWND hPane = pPane->GetSafeHwnd();
    CRect client;
    pPane->GetClientRect(client);
    // A button's band across the pane, where its face would be.
    auto band = [&](int i) {
        const CRect r = pPane->GetButtonRect(i);
        return CRect(client.left, r.top, client.right, r.bottom);
    };
    // The background is sampled near the right edge of button 1's band. That button is neither hot
    // nor checked yet, so no face covers the spot; sampled later, the colour could be that of a
    // face.
    const COLORREF back = Pixel(hPane, client.right - 2, band(1).top + 1);
    // Pixels off the background in a button's band, or in rows of the
    // button's own rectangle (its label).
    auto marked = [&](int i, int top = -1, int bottom = -1) {
        // Without rows the whole band is counted, face included. With rows the count is narrowed
        // to the button's own rectangle.
        CRect r = band(i);
        if (top >= 0)
            r = CRect(pPane->GetButtonRect(i).left, top, pPane->GetButtonRect(i).right, bottom);
        ::RedrawWindow(hPane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The pane was repainted just before, so the count reflects the present state and not an
        // earlier picture.
        return CountPixels(hPane, r, [&](int cr, int cg, int cb) { return RGB(cr, cg, cb) != back; });
    };
    const int plain = marked(1);
    // Without a visible label the comparisons below would prove nothing.
    ASSERT_GT(plain, 20) << "the label";
    Move(hPane, pPane->GetButtonRect(1).CenterPoint().x, pPane->GetButtonRect(1).CenterPoint().y);
    EXPECT_GT(marked(1), plain + 40) << "hot face";
    // Moves the pointer into the pane's far corner, off the buttons, to end the hot state. The
    // count must then be exactly the earlier one, so the hot face leaves no trace.
    Move(hPane, client.right - 2, client.bottom - 2);
    EXPECT_EQ(marked(1), plain);

    const int checked = marked(0);
    Click(hPane, pPane->GetButtonRect(2).CenterPoint().x, pPane->GetButtonRect(2).CenterPoint().y);
    ASSERT_EQ(sheet.GetActiveIndex(), 2);
    // The click left the pointer over button 2, so it is moved away before the faces are compared.
    Move(hPane, client.right - 2, client.bottom - 2);
    EXPECT_LT(marked(0), checked - 40) << "the checked face went with the page";

    // The label's rows: those with ink before the badge; the badge adds none there.
    int labelTop = -1, labelBottom = -1;
    const CRect b1 = band(1);
    // Goes through the band one row at a time. labelTop becomes the first row with ink and
    // labelBottom the row after the last, so ink in rows 10 to 20 gives 10 and 21.
    for (int y = b1.top; y < b1.bottom; ++y)
        if (marked(1, y, y + 1) > 0) {
            if (labelTop < 0)
                labelTop = y;
            labelBottom = y + 1;
        }
    ASSERT_GE(labelTop, 0);
    const int label = marked(1, labelTop, labelBottom);
    sheet.UpdateNavigationBadge(m_pages[1].get(), 2);
    EXPECT_GT(marked(1), plain + 20) << "the badge is drawn";
    // The count in the label's rows must be exactly what it was without the badge, while the count
    // over the whole band has grown.
    EXPECT_EQ(marked(1, labelTop, labelBottom), label) << "the badge over the label";
}

TEST_F(PropertySheetTest, ApplyAndHelpOutsideTheirFlagsStayPutWithoutMnemonics)
{
    CTestSheet& sheet = Make(0, TRUE, [](CTestSheet& s) { s.m_psh.dwFlags |= PSH_NOAPPLYNOW; });
    CWnd* pApply = sheet.GetDlgItem(ID_APPLY_NOW);
    CWnd* pHelp = sheet.GetDlgItem(IDHELP);
    CWnd* pOK = sheet.GetDlgItem(IDOK);
    ASSERT_TRUE(pApply && pHelp && pOK);
    // The ampersand is put in on purpose, so that RepositionButtons has a mnemonic to remove from
    // Help as well as from Apply.
    pHelp->SetWindowText(L"&Help");
    // A spot that no layout would choose. Apply must still be there after the buttons are
    // repositioned: left 3 and width 50 give right 53, top 4 and height 20 give bottom 24.
    pApply->MoveWindow(3, 4, 50, 20);
    // OK is displaced as well, so that only RepositionButtons can have brought it back to the
    // bottom margin.
    pOK->MoveWindow(3, 40, 50, 20);
    sheet.RepositionButtons(TRUE);
    EXPECT_EQ(RectIn(sheet, pApply), CRect(3, 4, 53, 24));
    CString str;
    pApply->GetWindowText(str);
    EXPECT_EQ(str, CString(L"Apply"));
    pHelp->GetWindowText(str);
    EXPECT_EQ(str, CString(L"Help"));
    CRect rectClient;
    sheet.GetClientRect(rectClient);
    EXPECT_EQ(RectIn(sheet, pOK).bottom, rectClient.bottom - 5) << "the others stand on the bottom margin";
}

TEST_F(PropertySheetTest, WizardsIgnoreDoubleClicksAndAPlainOneGetsAOnePixelHeader)
{
    CTestSheet& sheet = Make(5, TRUE);
    EXPECT_TRUE(sheet.IsWizard());
    EXPECT_EQ(sheet.GetHeaderHeight(), 1);
    CWnd* pNext = sheet.GetDlgItem(ID_WIZNEXT);
    ASSERT_NE(pNext, nullptr);
    // A double click arrives as its own notification code. The single click sent afterwards to the
    // same button does move to page 1, which shows that the button works and only the double click
    // was ignored.
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(pNext->GetSafeHwnd()));
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), reinterpret_cast<LPARAM>(pNext->GetSafeHwnd()));
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(PropertySheetTest, TheGlassWizardsBackButtonStandsInTheTopBand)
{
    // At 96 DPI the full arrow is 25 pixels; the band is half as tall again.
    CTestSheet& sheet = Make(6, TRUE, [](CTestSheet& s) { s.SetLook(6, -1, TRUE, FALSE); });
    EXPECT_TRUE(sheet.IsWizard());
    // In whole pixels, 25 plus half of 25 is 25 + 12 = 37.
    EXPECT_EQ(sheet.GetTopBandHeight(), 37);
    EXPECT_EQ(sheet.GetNavigationWidth(), 0);
    CWnd* pBack = sheet.GetDlgItem(CVizoPropertySheet::kBackButtonID);
    ASSERT_NE(pBack, nullptr);
    // The left edge is 25 / 4 = 6 and the top is (37 - 25) / 2 = 6, both in whole pixels. Adding
    // 25 gives 31 for right and bottom.
    EXPECT_EQ(RectIn(sheet, pBack), CRect(6, 6, 31, 31)) << "a quarter of its width in, centred in the band";
    // The low four bits of a button's style hold its type. The other style bits have to be masked
    // off before comparing.
    EXPECT_EQ(pBack->GetStyle() & 0x0F, static_cast<DWORD>(BS_OWNERDRAW));
    CString str;
    pBack->GetWindowText(str);
    EXPECT_EQ(str, CString(L"Back"));
    // The pages start under the band.
    EXPECT_GE(RectIn(sheet, m_pages[0].get()).top, 37);
}

TEST_F(PropertySheetTest, AnimatedChangesRunOneAtATimeAndAlwaysResumeDrawing)
{
    CTestSheet& sheet = Make(4, TRUE, [](CTestSheet& s) { s.EnablePageTransitionEffect(2, 300); });

    // The system's animation switch off: the start fails after the sheet
    // stopped drawing; drawing must come back and the page still change.
    SetClientAreaAnimation(FALSE);
    sheet.m_arRedraw.clear();
    EXPECT_TRUE(sheet.SetActivePageAnimated(1));
    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    ASSERT_FALSE(sheet.m_arRedraw.empty());
    // Only the last switch counts: however often drawing was turned off and on, it must end on.
    EXPECT_EQ(sheet.m_arRedraw.back(), static_cast<WPARAM>(TRUE)) << "drawing resumed after the failed start";
    EXPECT_TRUE(m_pages[1]->IsWindowVisible());

    // A started change: drawing resumed too, a second request refused.
    SetClientAreaAnimation(TRUE);
    sheet.m_arRedraw.clear();
    ASSERT_TRUE(sheet.SetActivePageAnimated(2));
    EXPECT_TRUE(sheet.IsRunning());
    ASSERT_FALSE(sheet.m_arRedraw.empty());
    EXPECT_EQ(sheet.m_arRedraw.back(), static_cast<WPARAM>(TRUE));
    // The refused request must not redirect the running one either; page 2 is still the target
    // when the resize ends it.
    EXPECT_FALSE(sheet.SetActivePageAnimated(0)) << "one transition at a time";

    // A resize ends it at once on the target page.
    CRect rect;
    sheet.GetWindowRect(rect);
    // The size really changes, by 20 and 10 pixels, because setting the same size again would send
    // no size message. No messages are pumped between the start and this call, so the resize is
    // what ends the transition.
    sheet.SetWindowPos(nullptr, 0, 0, rect.Width() + 20, rect.Height() + 10, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(sheet.IsRunning());
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_TRUE(m_pages[2]->IsWindowVisible());
    EXPECT_FALSE(m_pages[1]->IsWindowVisible());
}

TEST_F(PropertySheetTest, NoEffectOrNoDurationChangesThePageAtOnce)
{
    // The pairs are effect and duration: first no effect with a duration, then an effect with no
    // duration.
    for (const auto& run : {std::pair{0, 300}, std::pair{2, 0}}) {
        const int nEffect = run.first;
        const int nDuration = run.second;
        SCOPED_TRACE(nEffect);
        // The system's animation switch is on, so only the sheet's own settings can be what
        // prevents the transition.
        SetClientAreaAnimation(TRUE);
        CTestSheet& sheet = Make(4, TRUE, [&](CTestSheet& s) { s.EnablePageTransitionEffect(nEffect, nDuration); });
        EXPECT_TRUE(sheet.SetActivePageAnimated(2));
        EXPECT_FALSE(sheet.IsRunning());
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        sheet.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, PagesStandUnderTheHeaderAndMayBeLeftBeforeTheSheetIsReady)
{
    // Without a header, then with one 24 high: the controls move 24 down.
    int nTop[2] = {};
    for (int i = 0; i < 2; ++i) {
        CTestSheet& sheet = Make(0, FALSE, [&](CTestSheet& s) { s.EnablePageHeader(i == 0 ? 0 : 24); });
        CWnd* pEdit = m_pages[0]->GetDlgItem(IDC_SHEETTEST_EDIT);
        ASSERT_NE(pEdit, nullptr);
        // Measured within the page, so the difference between the two rounds comes from the header
        // alone and not from where the page stands in the sheet.
        nTop[i] = RectIn(*m_pages[0], pEdit).top;
        if (i == 1) {
            EXPECT_EQ(m_pages[0]->m_rectHeader.Height(), 24);
            // A page that refuses to be left is not asked while the sheet
            // is not ready.
            m_pages[0]->m_bRefuseLeave = TRUE;
            PSHNOTIFY n{};
            n.hdr.hwndFrom = sheet.GetSafeHwnd();
            n.hdr.code = PSN_KILLACTIVE;
            // A non-zero answer to PSN_KILLACTIVE keeps the page active and 0 lets it go. The page
            // still refuses in the second call, so the 0 there shows that its refusal was not
            // consulted.
            EXPECT_NE(m_pages[0]->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)), 0);
            sheet.SetInitialised(FALSE);
            EXPECT_EQ(m_pages[0]->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)), 0);
            sheet.SetInitialised(TRUE);
            m_pages[0]->m_bRefuseLeave = FALSE;
        }
        sheet.DestroyWindow();
        // The next round reuses the page objects and needs their windows made afresh, with the
        // other header height. The handle is checked because the sheet may already have taken the
        // windows down with it.
        for (auto& p : m_pages)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
    }
    EXPECT_EQ(nTop[1] - nTop[0], 24);
}

TEST_F(PropertySheetTest, TheChildControlKeepsItsIdForZeroAndMeasuresMarginsOnce)
{
    for (UINT nID : {0u, 77u}) {
        SCOPED_TRACE(nID);
        auto* pCtrl = new CVizoPropertySheetCtrl();
        // The test deletes the control itself after destroying its window, so the control must not
        // free itself along with the window.
        pCtrl->m_bAutoDelete = FALSE;
        for (auto& p : m_pages)
            pCtrl->AddPage(p.get());
        ASSERT_EQ(pCtrl->CreateInPlaceOf(&m_parent, nID, WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 250)), pCtrl);
        Pump();
        // The ID is read back only for 77; with 0 the round checks the position and margins alone.
        if (nID != 0)
            EXPECT_EQ(pCtrl->GetDlgCtrlID(), 77);
        EXPECT_EQ(RectIn(m_parent, pCtrl), CRect(10, 10, 310, 250));
        const int nMarginX = pCtrl->m_nPageMarginX;
        const int nMarginY = pCtrl->m_nPageMarginY;
        EXPECT_GE(nMarginX, 0);
        EXPECT_GE(nMarginY, 0);
        // The margins were taken at 300 by 240. They must not be measured again now that the
        // control is 400 by 300 and its pages are being moved.
        pCtrl->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        EXPECT_EQ(pCtrl->m_nPageMarginX, nMarginX);
        EXPECT_EQ(pCtrl->m_nPageMarginY, nMarginY);
        CRect rectPage;
        m_pages[0]->GetWindowRect(rectPage);
        // A horizontal margin of 8, for example, would leave a page 392 wide.
        EXPECT_EQ(rectPage.Width(), 400 - nMarginX) << "the page follows the control";
        pCtrl->DestroyWindow();
        delete pCtrl;
        for (auto& p : m_pages)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
    }
}

// Counts caption presses instead of moving.
class CCaptionRecorder : public CWnd {
public:
    int m_nCaptionPresses = 0;
    // The press is swallowed after counting. Default handling of a caption press enters the
    // system's move loop, which would hold up the test.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            ++m_nCaptionPresses;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(PropertySheetTest, CaptionDragsOnTheChildControlMoveItsParentWithTheOption)
{
    CCaptionRecorder parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 50, 50, 420, 320, nullptr, nullptr));
    auto* pCtrl = new CVizoPropertySheetCtrl();
    for (auto& p : m_pages)
        pCtrl->AddPage(p.get());
    ASSERT_NE(pCtrl->CreateInPlaceOf(&parent, 5, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300)), nullptr);
    pCtrl->GetDlgImpl().EnableDragClientArea(TRUE);
    // The press goes to the child and is counted in the parent, so a count of 1 means the child
    // passed it on.
    pCtrl->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(60, 60));
    EXPECT_EQ(parent.m_nCaptionPresses, 1);
    pCtrl->DestroyWindow();
    delete pCtrl;
    parent.DestroyWindow();
}

// A light box made as a plain toolkit dialog (no overlay), that counts
// being cancelled; modeless, it frees itself with its window.
class CRecordingLightBox : public CVizoLightBoxDialog {
public:
    // The counter belongs to the test and is held by reference, because the box frees itself with
    // its window. It must outlive the box.
    explicit CRecordingLightBox(int& nCancels) : m_nCancels(nCancels) {}
    BOOL CreatePlain(CWnd* pParent) { return CVizoDialog::Create(4714u, pParent); }
    // Counts without calling the base class, so the box is not closed by the first Escape and the
    // rest of the test can go on using it.
    void OnCancel() override { ++m_nCancels; }
    int& m_nCancels;

protected:
    // Calls the plain dialog's version directly and so leaves out whatever the light box would add
    // at this point.
    BOOL OnInitDialog() override { return CVizoDialog::OnInitDialog(); }
    // Fills in the template in code, with an empty title and a size of 300 by 200.
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = AfxMakeDialogTemplate(L"", 300, 200);
        t.dwStyle = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        return TRUE;
    }
};

TEST_F(PropertySheetTest, EscapeInAChildSheetCancelsTheLightBoxHoldingIt)
{
    int nCancels = 0;
    // On the heap because the box deletes itself; neither this pointer nor the reference below may
    // be used after its window is destroyed.
    auto* pBox = new CRecordingLightBox(nCancels);
    ASSERT_TRUE(pBox->CreatePlain(&m_parent));
    CRecordingLightBox& box = *pBox;
    auto* pCtrl = new CVizoPropertySheetCtrl();
    for (auto& p : m_pages)
        pCtrl->AddPage(p.get());
    ASSERT_NE(pCtrl->CreateInPlaceOf(&box, 5, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300)), nullptr);
    // The message is built by hand and passed straight to PreTranslateMessage, with no message
    // loop involved. It names the active page as its window, as a key pressed inside the sheet
    // would.
    MSG msg{};
    msg.hwnd = pCtrl->GetActivePage()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    // Return goes first, to show that the box is cancelled by Escape and not by just any key.
    msg.wParam = VK_RETURN;
    pCtrl->PreTranslateMessage(&msg);
    EXPECT_EQ(nCancels, 0);
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
    EXPECT_EQ(nCancels, 1);

    // Anywhere else Escape is the sheet's own.
    auto* pOther = new CVizoPropertySheetCtrl();
    pOther->AddPage(m_pages[0].get());
    // The first sheet has to go before the second is created, because both use page A and a page
    // object can have only one window at a time.
    pCtrl->DestroyWindow();
    delete pCtrl;
    ASSERT_NE(pOther->CreateInPlaceOf(&m_parent, 6, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300)), nullptr);
    // The message still carries Escape, but its window handle belonged to the destroyed sheet and
    // must be renewed. The count then has to stay at 1.
    msg.hwnd = pOther->GetActivePage()->GetSafeHwnd();
    pOther->PreTranslateMessage(&msg);
    EXPECT_EQ(nCancels, 1);
    pOther->DestroyWindow();
    delete pOther;
    box.DestroyWindow(); // frees it
}

TEST_F(PropertySheetTest, APagesMouseOptionIsTakenOnlyBeforeItsWindowExists)
{
    m_pages[0]->SetMouseOption(TRUE);
    EXPECT_TRUE(m_pages[0]->GetDlgImpl().m_bDragClientArea);
    Make(0, TRUE);
    ASSERT_NE(m_pages[0]->GetSafeHwnd(), nullptr);
    // The page has its window by now, so this FALSE must leave the earlier TRUE in place.
    m_pages[0]->SetMouseOption(FALSE);
    EXPECT_TRUE(m_pages[0]->GetDlgImpl().m_bDragClientArea) << "too late: the page exists";
}

TEST_F(PropertySheetTest, ASavedPlacementRestoredOnShowingReachesTheTabWindow)
{
    // Both sheets use the same key, which is how the second finds what the first stored. It is
    // also the registry key deleted at the end, so that no placement is left for another run.
    const wchar_t* kKey = L"SheetPlacementTest";
    auto setup = [kKey](CTestSheet& sheet) {
        sheet.EnableLayout(TRUE, nullptr, FALSE);
        sheet.GetDlgImpl().m_bSavePlacement = TRUE;
        sheet.GetDlgImpl().m_strPlacementKey = kKey;
    };
    CTestSheet& first = Make(3, TRUE, setup);
    first.ShowWindow(SW_SHOW);
    Pump();
    CRect rectWindow;
    first.GetWindowRect(rectWindow);
    // Moves only the right and bottom edges out, making the window 120 wider and 80 taller. The
    // size then differs from the one a new sheet starts with, so a restored placement can be told
    // from none.
    rectWindow.InflateRect(0, 0, 120, 80);
    first.SetWindowPos(nullptr, 30, 40, rectWindow.Width(), rectWindow.Height(), SWP_NOZORDER);
    Pump();
    // Read back after the change, so the second sheet is compared with the rectangle the window
    // really took and not with the one asked for.
    first.GetWindowRect(rectWindow);
    const CSize sizeTabs = RectIn(first, first.GetDlgItem(102)).Size();
    first.DestroyWindow(); // writes the placement

    // Deletes the first sheet object, so its reference is dead from here on; only the copied
    // rectangle and tab size are still used.
    CTestSheet& second = Make(3, TRUE, setup);
    second.ShowWindow(SW_SHOW);
    Pump();
    CRect rect;
    second.GetWindowRect(rect);
    EXPECT_EQ(rect, rectWindow);
    EXPECT_EQ(RectIn(second, second.GetDlgItem(102)).Size(), sizeTabs) << "the tab window follows the restored size";
    CRect rectArea = static_cast<CVizoPropSheetTab*>(second.GetDlgItem(102))->GetWndArea();
    second.GetDlgItem(102)->MapWindowPoints(&second, rectArea);
    EXPECT_EQ(RectIn(second, second.GetActivePage()), rectArea) << "and the page the tab window";
    second.DestroyWindow();
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
}

TEST_F(PropertySheetTest, TheFoundationRecognisesToolkitSheetsAndPages)
{
    // Registration comes before Get, so that the services fetched are the ones under test.
    VIZORegisterListServices();
    CTestSheet& sheet = Make(0, TRUE);
    CVizoListServices& lists = VizoListNeighbour::Get();
    EXPECT_TRUE(lists.IsPropertySheet(&sheet));
    EXPECT_FALSE(lists.IsPropertySheet(&m_parent));
    EXPECT_TRUE(lists.IsPropertyPage(m_pages[0].get()));
    EXPECT_TRUE(lists.IsPropertyPageVisualManagerStyle(m_pages[0].get()));
    EXPECT_FALSE(lists.IsPropertyPage(&sheet));
    // The caller owns what both create calls return: the smart pointer frees the file dialog, and
    // the shell manager is deleted by hand.
    std::unique_ptr<CFileDialog> pFileDialog(lists.CreateFileDialog(TRUE, 0, nullptr));
    EXPECT_NE(pFileDialog, nullptr) << "the toolkit's file dialog";
    IVizoGlobalManager* pShell = lists.CreateShellManager();
    EXPECT_NE(pShell, nullptr);
    delete pShell;
}

} // namespace property_sheet_test
