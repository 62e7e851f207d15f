// The ribbon's customise sheet on the application's ribbon: its pages, a
// user tab made, filled and kept across a restart, Cancel throwing the
// additions away, hiding, and the quick access toolbar page.
#include "RibbonFixture.h"

#include <algorithm>
#include <functional>
#include "RibbonRenderCompare.h"

#include "Resources.h"
#include "WinApp.h"

#include "VizoDialogServices.h"
#include "VizoGlobalData.h"
#include "VizoGridItemKinds.h"
#include "VizoGridRow.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomize.h"
#include "VizoRibbonCustomizeQATPage.h"
#include "VizoRibbonCustomizeRibbonPage.h"
#include "VizoRibbonItemDlg.h"
#include "VizoRibbonKeyboardCustomizeDlg.h"
#include "VizoRenameDlg.h"
#include "VizoRibbonQATDefaultState.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoUserToolsManager.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "toolkit_resource.h"

namespace {

// SaveState and LoadState are both given this path, so the ribbon made after the restart reads
// what the first one wrote.
constexpr const wchar_t* kSheetStatePath = L"Software\\TestMaker\\Lumbr\\Sheet\\";

// The texts of the message boxes raised in the running test, in order. The tests check the size as
// well, to show that a question came up exactly once.
std::vector<std::wstring> g_sheetBoxes;

// Takes the place of the toolkit's message boxes, so none waits for a user: the text is kept and
// the answer is to go ahead. The button set is in the low four bits of uType, so an OK/Cancel box
// with a warning icon, 0x31, still compares as 1 and gets IDOK.
int RecordSheetBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT uType, LPCTSTR, BOOL*, LPCTSTR)
{
    g_sheetBoxes.emplace_back(lpszText);
    return (uType & 0xF) == MB_OKCANCEL ? IDOK : IDYES;
}

// The tests open the real sheet on the live ribbon, work its pages through their own methods and
// members, and finish it with OK or Cancel. m_sheet holds one sheet at a time, and it must go
// before the frame whose ribbon it works on, as UseLook and TearDown see to.
class RibbonCustomizeSheetTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterClassLibraryResources();
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        m_pRibbon->EnableCustomization(TRUE);
        g_sheetBoxes.clear();
        VIZOSetMessageBoxFunction(&RecordSheetBox);
    }
    void TearDown() override
    {
        // The sheet goes first because it works on the ribbon that the base TearDown takes away.
        // The rest puts back process-wide settings that would otherwise carry over into the next
        // test.
        m_sheet.reset();
        VIZOGetGlobalData().m_bDefaultVisualManagerStyle = FALSE;
        VIZOSetMessageBoxFunction(nullptr);
        CVizoRegistrySP::SetRuntimeClass(nullptr);
        RibbonTest::TearDown();
    }
    CVizoRibbonCustomize& Open(BOOL bQATPage)
    {
        // The fixture owns the sheet that Create returns. The new sheet is made before reset
        // deletes the one still held, so a test in which the two must not overlap calls
        // m_sheet.reset() first.
        m_sheet.reset(CVizoRibbonCustomize::Create(m_frame, m_pRibbon, bQATPage));
        // Modeless here; the static Create hides the window one.
        EXPECT_TRUE(static_cast<CPropertySheet&>(*m_sheet).Create(m_frame, WS_POPUP | WS_CAPTION | WS_VISIBLE));
        // A modeless sheet keeps OK and Cancel disabled; these press them.
        for (int nID : {IDOK, IDCANCEL})
            m_sheet->GetDlgItem(nID)->EnableWindow(TRUE);
        Pump();
        return *m_sheet;
    }
    // Sends the sheet the same WM_COMMAND a clicked button sends its parent. It has been handled
    // by the time SendMessage returns, and the pump then runs whatever was posted meanwhile.
    void Press(UINT nButton)
    {
        CWnd* pButton = m_sheet->GetDlgItem(static_cast<int>(nButton));
        m_sheet->SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(pButton->GetSafeHwnd()));
        Pump();
    }
    // With bTopOnly the rows that have a parent are left out, so groups and commands do not show.
    // A check item gives its caption, another item its formatted value, and a row without an item
    // an empty string.
    static std::vector<std::wstring> RowTexts(CVizoRibbonTreeCtrl& tree, BOOL bTopOnly)
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < tree.GetRowCount(); ++i) {
            CVizoGridRow* pRow = tree.GetRow(i);
            if (pRow == nullptr || (bTopOnly && pRow->GetParent() != nullptr))
                continue;
            CVizoGridItem* pItem = pRow->GetItem(0);
            CString str;
            if (auto* pCheck = DYNAMIC_DOWNCAST(CVizoGridCheckItem, pItem))
                str = pCheck->GetCaption();
            else if (pItem != nullptr)
                str = pItem->FormatItem();
            texts.emplace_back(str.GetString());
        }
        return texts;
    }
    // Gives the first tab with exactly this name, or null. User tabs are found by their plain
    // name: "New Tab (Custom)" is the tree's text, while the tab itself is called "New Tab".
    CVizoRibbonCategory* FindTab(LPCTSTR lpszName) const
    {
        for (int i = 0; i < m_pRibbon->GetCategoryCount(); ++i)
            if (CString(m_pRibbon->GetCategory(i)->GetName()) == lpszName)
                return m_pRibbon->GetCategory(i);
        return nullptr;
    }
    // The left tree's row of a command of the File tab, chosen.
    void ChooseLeft(CVizoRibbonCustomizeRibbonPage& page, UINT uiID)
    {
        // The row is looked up by the ribbon's own element, so a copy of the command would not do.
        // An ASSERT here ends the helper and not the test that calls it.
        CVizoGridRow* pRow = page.m_wndTreeLeft.FindObjectRow(m_pRibbon->FindByID(uiID, FALSE, TRUE, TRUE));
        ASSERT_NE(pRow, nullptr);
        page.m_wndTreeLeft.SelectObjectRow(pRow);
    }

    // The frame made again under a look: 0 default, 1 XP, 2 the application's Blue.
    void UseLook(int nLook)
    {
        // The order matters: sheet and frame go first, then the style, the class and the dialog
        // flag are set, and only then is a frame made, so that its windows are built under the new
        // look. Elements, tabs and groups taken from the ribbon before this call are gone after
        // it.
        m_sheet.reset();
        DestroyRibbonFrame();
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        // Index 3 repeats the class of index 2, since the two differ only in the flag set below.
        // nLook must be from 0 to 3, as it is used as an index unchecked.
        CRuntimeClass* looks[] = {nullptr, RUNTIME_CLASS(CVizoVisualManagerXP), RUNTIME_CLASS(CVizoVisualManager2016),
                                  RUNTIME_CLASS(CVizoVisualManager2016)};
        CVizoVisualManager::SetActiveClass(looks[nLook]);
        // The last: Blue with the dialogs drawing their own frames.
        VIZOGetGlobalData().m_bDefaultVisualManagerStyle = nLook == 3;
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        m_pRibbon->EnableCustomization(TRUE);
    }
    // The suffix picks the reference picture: look 2 turns "ribbon_sheet_page" into
    // "ribbon_sheet_page_blue", and the default look adds nothing.
    static const char* LookSuffix(int nLook)
    {
        return nLook == 0 ? "" : nLook == 1 ? "_xp" : nLook == 2 ? "_blue" : "_blue_styled";
    }
    static void Repaint(CWnd& wnd)
    {
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }
    // The bar's own command images, which the item dialog offers.
    CVizoToolBarImages& UseCustomImages()
    {
        CVizoRibbonCustomizationLabels labels;
        // The images are named by "#" and a resource number, so a number of 120 would give "#120".
        labels.m_strSmallImages.Format(L"#%u", kStripSmall);
        m_pRibbon->EnableCustomization(TRUE, &labels);
        return *m_pRibbon->GetCustomizationSmallImages();
    }

    std::unique_ptr<CVizoRibbonCustomize> m_sheet;
};

TEST_F(RibbonCustomizeSheetTest, PagesFollowTheBarAndNeitherPageIsMadeByClass)
{
    // The page counts below are for a program without a user tools manager, so that is settled
    // first.
    ASSERT_EQ(CVizoUserToolsManager::Get(), nullptr);
    CVizoRibbonCustomize& sheet = Open(FALSE);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    // Page 0 is the quick access page and page 1 the ribbon page, so FALSE opens on 1 and TRUE on
    // 0. With customisation off there is no ribbon page, and the quick access page opens although
    // FALSE asked for the other.
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetRibbonPage());
    m_sheet.reset();
    EXPECT_EQ(Open(TRUE).GetActiveIndex(), 0);
    m_sheet.reset();

    m_pRibbon->EnableCustomization(FALSE);
    CVizoRibbonCustomize& plain = Open(FALSE);
    EXPECT_EQ(plain.GetPageCount(), 1);
    EXPECT_EQ(plain.GetRibbonPage(), nullptr);
    EXPECT_EQ(plain.GetActivePage(), plain.GetQATPage());

    // A page made by its runtime class would have no bar to work on.
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CVizoRibbonCustomizeQATPage), RUNTIME_CLASS(CVizoRibbonCustomizeRibbonPage)}) {
        EXPECT_EQ(pClass->CreateObject(), nullptr) << pClass->m_lpszClassName;
        EXPECT_TRUE(plain.GetQATPage()->IsKindOf(RUNTIME_CLASS(CVizoPropertyPage)));
    }
}

TEST_F(RibbonCustomizeSheetTest, ANewTabFilledAndKeptByOKComesBackAfterARestart)
{
    CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
    EXPECT_EQ(RowTexts(page.m_wndTreeRight, TRUE), (std::vector<std::wstring>{L"", L"File"}))
        << "a caption row first, empty, even without context tabs";
    EXPECT_EQ(page.m_wndTabsCombo.GetCount(), 1) << "only Main Tabs without context tabs";

    // OnNewTab makes the tab together with a first group and chooses that group, so the OnAdd that
    // follows has a custom group to put its command in.
    page.OnNewTab();
    EXPECT_EQ(RowTexts(page.m_wndTreeRight, TRUE), (std::vector<std::wstring>{L"", L"File", L"New Tab (Custom)"}));
    ASSERT_NE(page.m_pRightPanel, nullptr) << "the new group is chosen";
    EXPECT_EQ(CString(page.m_pRightPanel->GetName()), L"New Group");

    ChooseLeft(page, kIdHome2001);
    EXPECT_TRUE(page.m_bCanAdd);
    page.OnAdd();
    // Visible command rows have tips: where the command lives on the left,
    // its own tip on the right.
    CString strTip;
    // One tool on the right answers to one command row, the command just added; the left tree can
    // show more of them.
    ASSERT_EQ(page.m_wndTreeRight.GetToolTip()->GetToolCount(), 1);
    page.m_wndTreeRight.GetToolTip()->GetText(strTip, &page.m_wndTreeRight, 2);
    // The command's text has parts divided by a newline, and SpanExcluding keeps what stands
    // before the first one.
    EXPECT_EQ(strTip, CString(CommandText(kIdHome2001)).SpanExcluding(L"\n"));
    ASSERT_GE(page.m_wndTreeLeft.GetToolTip()->GetToolCount(), 1);
    page.m_wndTreeLeft.GetToolTip()->GetText(strTip, &page.m_wndTreeLeft, 2);
    // The first 14 characters are the tab and the group with their dividers, the way to the
    // command on the ribbon.
    EXPECT_EQ(strTip.Left(14), L"File | Home | ");
    page.OnNewGroup();
    // A copy of one of the ribbon's groups goes in too, under a key of its own.
    CVizoRibbonPanel* pExport = m_pFile->GetPanel(1);
    page.m_wndTreeLeft.SelectObjectRow(page.m_wndTreeLeft.FindObjectRow(pExport));
    ASSERT_TRUE(page.m_bCanAdd);
    page.OnAdd();
    Press(IDOK);

    CVizoRibbonCategory* pTab = FindTab(L"New Tab");
    ASSERT_NE(pTab, nullptr);
    EXPECT_TRUE(pTab->IsCustom());
    // Three groups: the one made with the tab, which holds the command, the one from OnNewGroup,
    // and at index 2 the copy of the ribbon's own group.
    ASSERT_EQ(pTab->GetPanelCount(), 3);
    EXPECT_NE(pTab->GetPanel(2)->m_nCustomKey, pExport->m_nCustomKey);
    EXPECT_EQ(pTab->GetPanel(2)->GetCount(), pExport->GetCount());
    ASSERT_EQ(pTab->GetPanel(0)->GetCount(), 1);
    EXPECT_EQ(pTab->GetPanel(0)->GetElement(0)->GetID(), static_cast<UINT>(kIdHome2001));
    CString strXML;
    ASSERT_TRUE(m_pRibbon->GetCustomizationData()->SaveToXML(strXML));
    EXPECT_NE(strXML.Find(L"<TEXT>New Tab</TEXT>"), -1) << static_cast<LPCTSTR>(strXML);
    CString strFault;
    EXPECT_TRUE(m_pRibbon->CheckInvariants(&strFault)) << static_cast<LPCTSTR>(strFault);

    // A later Cancel does not take the kept tab away.
    Open(FALSE);
    Press(IDCANCEL);
    // The pointer is compared and not only the name, so Cancel has neither removed the tab nor
    // built it again.
    ASSERT_EQ(FindTab(L"New Tab"), pTab);

    ASSERT_TRUE(m_pRibbon->SaveState(kSheetStatePath));
    m_sheet.reset();
    // The new ribbon starts without the user tab and gets it from LoadState alone. pTab points
    // into the old ribbon from here on and has to be looked up again.
    DestroyRibbonFrame();
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    m_pRibbon->EnableCustomization(TRUE);
    ASSERT_TRUE(m_pRibbon->LoadState(kSheetStatePath));
    pTab = FindTab(L"New Tab");
    ASSERT_NE(pTab, nullptr);
    ASSERT_EQ(pTab->GetPanelCount(), 3);
    EXPECT_EQ(CString(pTab->GetPanel(2)->GetName()), L"Email Export");
    EXPECT_EQ(pTab->GetPanel(2)->GetCount(), m_pFile->GetPanel(1)->GetCount()) << "the copy is made again from its source";

    // After the restart the user tab still moves, with its record.
    CVizoRibbonCustomizeRibbonPage& again = *Open(FALSE).GetRibbonPage();
    again.m_wndTreeRight.SelectObjectRow(again.m_wndTreeRight.FindObjectRow(pTab));
    EXPECT_TRUE(again.m_wndUp.IsWindowEnabled());
    // -1 moves the row one place up and +1 one place down. The user tab passes File but stays
    // below the empty caption row.
    again.OnMove(-1);
    EXPECT_EQ(RowTexts(again.m_wndTreeRight, TRUE), (std::vector<std::wstring>{L"", L"New Tab (Custom)", L"File"}));
    EXPECT_EQ(CString(pTab->GetPanel(0)->GetName()), L"New Group");
    ASSERT_EQ(pTab->GetPanel(0)->GetCount(), 1);
    EXPECT_EQ(pTab->GetPanel(0)->GetElement(0)->GetID(), static_cast<UINT>(kIdHome2001));
    EXPECT_EQ(pTab->GetPanel(0)->GetElement(0)->GetParentPanel(), pTab->GetPanel(0))
        << "a command of a rebuilt user group knows its group (rename and remove need it)";
}

// The pixels an element's small image leaves on white.
std::vector<COLORREF> SmallImagePixels(CVizoBaseRibbonElement& element)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    HDC hScreen = ::GetDC(nullptr);
    // The bitmap is made to match the screen and not dc: a new memory DC holds a monochrome
    // bitmap, and one made to match it would lose the colours.
    bmp.Attach(::CreateCompatibleBitmap(hScreen, 16, 16));
    ::ReleaseDC(nullptr, hScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(CRect(0, 0, 16, 16), RGB(255, 255, 255));
    element.DrawImage(&dc, CVizoBaseRibbonElement::RibbonImageSmall, CRect(0, 0, 16, 16));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    // The old bitmap goes back before bmp is destroyed, since GDI does not delete a bitmap that is
    // still selected into a DC.
    dc.SelectObject(pOld);
    return pixels;
}

TEST_F(RibbonCustomizeSheetTest, ACommandCopiedIntoAUserGroupShowsItsOwnPicture)
{
    CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
    page.OnNewTab();
    ChooseLeft(page, kIdHome2001);
    page.OnAdd();
    Press(IDOK);
    CVizoRibbonCategory* pTab = FindTab(L"New Tab");
    ASSERT_NE(pTab, nullptr);
    ASSERT_EQ(pTab->GetPanel(0)->GetCount(), 1);
    CVizoBaseRibbonElement& copy = *pTab->GetPanel(0)->GetElement(0);
    CVizoBaseRibbonElement& source = *m_pRibbon->FindByID(kIdHome2001, FALSE, TRUE, TRUE);
    // If the search by id returned the copy in the user tab, the picture would be compared with
    // itself and the test would prove nothing.
    ASSERT_NE(&copy, &source);
    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, &copy);
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->HasImage(TRUE)) << "else the default round picture is drawn";
    EXPECT_EQ(copy.GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall),
              source.GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall));
    const std::vector<COLORREF> own = SmallImagePixels(source);
    // A white count equal to the size, 256, would mean that the source drew nothing, and two blank
    // pictures would match.
    ASSERT_NE(std::count(own.begin(), own.end(), RGB(255, 255, 255)), static_cast<std::ptrdiff_t>(own.size()));
    EXPECT_EQ(SmallImagePixels(copy), own);
}

// The application's Blue draws quick access pictures white for its dark
// caption; below the ribbon they keep their colours.
TEST_F(RibbonCustomizeSheetTest, QuickAccessPicturesGoWhiteOnlyOnTheCaption)
{
    UseLook(2);
    CList<UINT, UINT> lst;
    lst.AddTail(kIdHome2001);
    m_pRibbon->SetQuickAccessCommands(lst);
    CVizoRibbonQuickAccessToolbar* pQAT = m_pRibbon->GetQuickAccessToolbar();
    ASSERT_NE(pQAT, nullptr);
    ASSERT_GE(pQAT->GetCount(), 1);
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonButton, pQAT->GetButton(0));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsImageWhite());
    // The same button object is asked again, without the list being set anew, so the answer has to
    // follow the toolbar's place at the time of the call.
    m_pRibbon->SetQuickAccessToolbarOnTop(FALSE);
    EXPECT_FALSE(pCopy->IsImageWhite());
}

TEST_F(RibbonCustomizeSheetTest, TheTreesHaveTheirAccessibleNames)
{
    CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
    for (auto [pTree, name] : {std::pair{&page.m_wndTreeLeft, L"Available commands list"},
                               std::pair{&page.m_wndTreeRight, L"Ribbon"}}) {
        // CHILDID_SELF asks for the name of the tree as a whole and not of one of its rows. The
        // string that comes back belongs to the caller, who has to free it.
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR bstr = nullptr;
        ASSERT_EQ(pTree->get_accName(self, &bstr), S_OK);
        EXPECT_EQ(CString(bstr), name);
        ::SysFreeString(bstr);
    }
}

// A tree's indent shows the list's own background: no grey column beside
// the rows, plain or in the styled look.
TEST_F(RibbonCustomizeSheetTest, TheTreesIndentShowsTheirBackground)
{
    for (int nLook : {0, 3}) {
        SCOPED_TRACE(nLook);
        // SetUp has already made a frame in the default look. For the other one UseLook also drops
        // the sheet of the pass before, ahead of its frame.
        if (nLook != 0)
            UseLook(nLook);
        CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
        Repaint(*m_sheet);
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        for (CVizoRibbonTreeCtrl* pTree : {&page.m_wndTreeLeft, &page.m_wndTreeRight}) {
            CRect rectClient;
            pTree->GetClientRect(rectClient);
            pTree->ClientToScreen(rectClient);
            // Below the last row: the list's background.
            const std::uint32_t back = screen.GetPixel(rectClient.left + 2, rectClient.bottom - 3);
            // The File tab's row, whose indent holds its expand box.
            CVizoGridRow* pRow = pTree->FindObjectRow(m_pFile);
            ASSERT_NE(pRow, nullptr);
            CRect rectRow = pRow->GetRect();
            // With an empty rectangle the pixel read below would not lie on the row at all.
            ASSERT_FALSE(rectRow.IsRectEmpty());
            pTree->ClientToScreen(rectRow);
            // Left of the expand box.
            EXPECT_EQ(screen.GetPixel(rectRow.left + 1, rectRow.CenterPoint().y), back);
        }
    }
}

TEST_F(RibbonCustomizeSheetTest, CancelThrowsAdditionsAwayAndBuiltInGroupsTakeNoCommands)
{
    const int nTabs = m_pRibbon->GetCategoryCount();
    CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
    page.OnNewTab();
    EXPECT_EQ(m_pRibbon->GetCategoryCount(), nTabs + 1) << "the page edits the live ribbon";

    // A command cannot go into one of the ribbon's own groups.
    page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(m_pFile->GetPanel(0)));
    ChooseLeft(page, kIdHome2001);
    EXPECT_FALSE(page.m_bCanAdd);
    // OnAdd is called although m_bCanAdd is FALSE: it has to refuse by itself, with a message, and
    // leave the group's three elements alone.
    page.OnAdd();
    ASSERT_EQ(g_sheetBoxes.size(), 1u);
    // Only the first sentence, 42 characters long, is compared, so the text may go on after it.
    EXPECT_EQ(g_sheetBoxes[0].substr(0, 42), L"Commands need to be added to custom group.");
    EXPECT_EQ(m_pFile->GetPanel(0)->GetCount(), 3);

    Press(IDCANCEL);
    EXPECT_EQ(m_pRibbon->GetCategoryCount(), nTabs);
    EXPECT_EQ(FindTab(L"New Tab"), nullptr);
    EXPECT_TRUE(m_pRibbon->GetCustomizationData()->m_arCustomCategories.empty());
}

TEST_F(RibbonCustomizeSheetTest, ResetReachesTheBarAtOnceAndCancelDoesNotUndoIt)
{
    // The tab is first kept by OK, so the second sheet finds it as part of the ribbon. What the
    // reset then removes is no addition of that second sheet, and its Cancel has nothing to bring
    // back.
    Open(FALSE).GetRibbonPage()->OnNewTab();
    Press(IDOK);
    ASSERT_NE(FindTab(L"New Tab"), nullptr);
    CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
    page.OnResetCustomizations();
    ASSERT_EQ(g_sheetBoxes.size(), 1u);
    EXPECT_EQ(g_sheetBoxes[0], L"Delete all Ribbon customizations for this program?");
    EXPECT_EQ(FindTab(L"New Tab"), nullptr);
    EXPECT_EQ(RowTexts(page.m_wndTreeRight, TRUE), (std::vector<std::wstring>{L"", L"File"}));
    Press(IDCANCEL);
    EXPECT_EQ(FindTab(L"New Tab"), nullptr);
    EXPECT_TRUE(m_pRibbon->GetCustomizationData()->m_arCustomCategories.empty());
    CString strFault;
    EXPECT_TRUE(m_pRibbon->CheckInvariants(&strFault)) << static_cast<LPCTSTR>(strFault);
}

TEST_F(RibbonCustomizeSheetTest, AClearedBoxHidesTheTabAndARemovedBuiltInGroupIsHidden)
{
    CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
    // The File tab has groups 0, 1 and 2, and pExport is 1. Once 1 is hidden the choice moves on
    // to 2; once 2 is hidden as well there is none after it, and the choice goes back to 0.
    CVizoRibbonPanel* pExport = m_pFile->GetPanel(1);
    page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(pExport));
    page.OnRemove();
    EXPECT_EQ(page.m_wndTreeRight.FindObjectRow(pExport), nullptr) << "a hidden group leaves the tree";
    EXPECT_EQ(page.m_pRightPanel, m_pFile->GetPanel(2)) << "the next group is chosen";
    // Added back from the left to its own tab, a hidden group shows again;
    // hidden once more, the last group removed hands the choice back.
    page.m_wndTreeLeft.SelectObjectRow(page.m_wndTreeLeft.FindObjectRow(pExport));
    page.OnAdd();
    EXPECT_NE(page.m_wndTreeRight.FindObjectRow(pExport), nullptr);
    EXPECT_EQ(m_pFile->GetPanelCount(), 3) << "no copy made";
    page.OnRemove();
    page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(m_pFile->GetPanel(2)));
    page.OnRemove();
    EXPECT_EQ(page.m_pRightPanel, m_pFile->GetPanel(0)) << "the previous group is chosen";
    // Group 2 is shown again with its tab's row chosen on the right, so that of the two groups
    // only pExport is still hidden when OK is pressed.
    page.m_wndTreeLeft.SelectObjectRow(page.m_wndTreeLeft.FindObjectRow(m_pFile->GetPanel(2)));
    page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(m_pFile));
    page.OnAdd();

    CVizoGridRow* pTabRow = page.m_wndTreeRight.FindObjectRow(m_pFile);
    page.m_wndTreeRight.SelectObjectRow(pTabRow);
    auto* pCheck = DYNAMIC_DOWNCAST(CVizoGridCheckItem, pTabRow->GetItem(0));
    ASSERT_NE(pCheck, nullptr);
    EXPECT_EQ(pCheck->GetCheckState(), 1);
    // 1 is a set box and 0 a cleared one. Clearing it hides the tab as a whole, which is checked
    // after OK in the ribbon's customisation data.
    pCheck->SetCheckState(0);
    Press(IDOK);
    const CVizoRibbonCustomizationData& data = *m_pRibbon->GetCustomizationData();
    EXPECT_TRUE(data.IsCategoryHidden(m_pFile));
    EXPECT_TRUE(data.IsPanelHidden(pExport));
    EXPECT_EQ(pExport->GetParentCategory(), m_pFile) << "hidden, not removed";
}

TEST_F(RibbonCustomizeSheetTest, TheQuickAccessPageRefusesRepeatsAndHandsItsListToTheBar)
{
    // With no defaults the toolbar list starts empty, so the counts below come from the test's own
    // additions alone.
    m_pRibbon->SetQuickAccessDefaultState(CVizoRibbonQATDefaultState());
    CVizoRibbonCustomizeQATPage& page = *Open(TRUE).GetQATPage();
    ASSERT_GT(page.m_wndCommandsList.GetCount(), 0);
    EXPECT_EQ(page.m_wndQATList.GetCount(), 0);
    // The separator never enters an empty list.
    const int nSeparator = page.m_wndCommandsList.FindCommand(0);
    ASSERT_EQ(nSeparator, 0) << "listed first among customisable commands";
    page.m_wndCommandsList.SetCurSel(nSeparator);
    page.OnAdd();
    EXPECT_EQ(page.m_wndQATList.GetCount(), 0);

    page.m_wndCommandsList.SetCurSel(page.m_wndCommandsList.FindCommand(kIdHome2001));
    // Setting a list's selection from code sends no change notification, so the page is told by
    // hand before OnAdd; the same goes for each choice below.
    page.UpdateAddState();
    page.OnAdd();
    page.m_wndCommandsList.SetCurSel(page.m_wndCommandsList.FindCommand(kIdHome2001));
    page.UpdateAddState();
    page.OnAdd();
    ASSERT_EQ(g_sheetBoxes.size(), 1u);
    EXPECT_EQ(g_sheetBoxes[0], L"You already have this on the Quick Access Toolbar");
    page.m_wndCommandsList.SetCurSel(nSeparator);
    page.UpdateAddState();
    page.OnAdd();
    page.m_wndCommandsList.SetCurSel(page.m_wndCommandsList.FindCommand(kIdImportEmails));
    page.UpdateAddState();
    page.OnAdd();
    ASSERT_EQ(page.m_wndQATList.GetCount(), 3);
    // The list now holds kIdHome2001, the separator and kIdImportEmails. Moving entry 2 up one
    // place, which is what TRUE does, puts the separator last, and that is the order the bar must
    // hand back after OK.
    page.m_wndQATList.SetCurSel(2);
    page.OnMove(TRUE);
    Press(IDOK);

    CList<UINT, UINT> lst;
    m_pRibbon->GetQuickAccessCommands(lst);
    std::vector<UINT> ids;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        ids.push_back(lst.GetNext(pos));
    EXPECT_EQ(ids, (std::vector<UINT>{kIdHome2001, kIdImportEmails, 0}));
}

// The box under the lists carries the page's longest text: its last letter
// was cut off in the application's looks.
TEST_F(RibbonCustomizeSheetTest, TheQuickAccessBelowBoxShowsItsWholeText)
{
    for (int nLook : {0, 2, 3}) {
        SCOPED_TRACE(nLook);
        if (nLook != 0)
            UseLook(nLook);
        CVizoRibbonCustomizeQATPage& page = *Open(TRUE).GetQATPage();
        CWnd* pBox = page.GetDlgItem(IDC_VIZO_RIBBON_QAT_BELOW);
        ASSERT_NE(pBox, nullptr);
        CString strText;
        pBox->GetWindowText(strText);
        // The ampersand marks the access key and is not drawn itself, so measuring it would ask
        // for too much width.
        strText.Remove(L'&');
        CClientDC dc(pBox);
        // A control that was never given a font returns null, and the page's font is measured with
        // instead. The right font has to be in the DC, or the width would be that of the system
        // font.
        CFont* pFont = pBox->GetFont() != nullptr ? pBox->GetFont() : page.GetFont();
        ASSERT_NE(pFont, nullptr);
        CFont* pOld = dc.SelectObject(pFont);
        const int cxText = dc.GetTextExtent(strText).cx;
        dc.SelectObject(pOld);
        CRect rect;
        pBox->GetClientRect(rect);
        // The check mark, the gap after it and the text.
        EXPECT_GE(rect.Width(), ::GetSystemMetrics(SM_CXMENUCHECK) + 6 + cxText);
        m_sheet.reset();
    }
}

TEST_F(RibbonCustomizeSheetTest, TheQuickAccessResetAsksAndBringsBackTheVisibleDefaults)
{
    CVizoRibbonQATDefaultState defaults;
    defaults.AddCommand(kIdImportEmails, TRUE);
    defaults.AddCommand(kIdHome2001, FALSE);
    m_pRibbon->SetQuickAccessDefaultState(defaults);
    CVizoRibbonCustomizeQATPage& page = *Open(TRUE).GetQATPage();
    ASSERT_EQ(page.m_wndQATList.GetCount(), 1);
    // The visible default is taken off and the hidden one put on, so the list is the reverse of
    // its defaults and the reset has something to undo in both directions.
    page.m_wndQATList.SetCurSel(0);
    page.OnRemove();
    page.m_wndCommandsList.SetCurSel(page.m_wndCommandsList.FindCommand(kIdHome2001));
    page.UpdateAddState();
    page.OnAdd();
    ASSERT_EQ(page.m_wndQATList.GetCount(), 1);
    ASSERT_EQ(page.m_wndQATList.FindCommand(kIdHome2001), 0);

    // The click goes to the page and not to the sheet, as the button is the page's. RecordSheetBox
    // agrees to the question, so the reset is carried out.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIZO_RIBBON_RESET, BN_CLICKED), 0);
    Pump();
    ASSERT_EQ(g_sheetBoxes.size(), 1u);
    EXPECT_EQ(g_sheetBoxes[0], L"All your changes will be lost! Do you really want to reset the toolbar ?");
    ASSERT_EQ(page.m_wndQATList.GetCount(), 1) << "only the visible default";
    EXPECT_EQ(page.m_wndQATList.FindCommand(kIdImportEmails), 0);
}

TEST_F(RibbonCustomizeSheetTest, AUserTabMovedPastAContextsFirstTabJoinsThatContext)
{
    CVizoRibbonCategory* pTools = m_pRibbon->AddContextCategory(L"Tools", L"Picture", 7, 1);
    ASSERT_NE(pTools, nullptr);
    CVizoRibbonCustomizeRibbonPage& page = *Open(FALSE).GetRibbonPage();
    ASSERT_EQ(page.m_wndTabsCombo.GetCount(), 3) << "All Tabs, Main Tabs, Tool Tabs with a context tab";
    // Entry 0 is All Tabs, which brings the context tab into the tree. The selection set from code
    // sends no notification, so the tree is filled again by hand.
    page.m_wndTabsCombo.SetCurSel(0);
    page.OnFillRightTree();
    // With File chosen the new tab comes after it and ahead of the context tab, still with context
    // 0. One step down then takes it past the first tab of context 7.
    page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(m_pFile));
    page.OnNewTab();
    CVizoRibbonCategory* pTab = FindTab(L"New Tab");
    ASSERT_NE(pTab, nullptr);
    page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(pTab));
    ASSERT_EQ(page.m_wndTreeRight.GetRowContextID(page.m_wndTreeRight.GetCurSel()), 0u);
    page.OnMove(+1);
    EXPECT_EQ(page.m_wndTreeRight.GetRowContextID(page.m_wndTreeRight.FindObjectRow(pTab)), 7u);
    Press(IDOK);
    // During the move only the tree's row was looked at; after OK the tab itself must carry the
    // context.
    EXPECT_EQ(pTab->GetContextID(), 7u);
    EXPECT_FALSE(pTab->IsVisible()) << "a context tab waits for its context";
    CString strFault;
    EXPECT_TRUE(m_pRibbon->CheckInvariants(&strFault)) << static_cast<LPCTSTR>(strFault);
}

// Told by a posted message, handled inside the sheet's modal loop: shows
// the sheet as the loop does once its queue is empty, runs the step, then
// cancels the sheet.
class CModalStep : public CWnd {
public:
    // Runs while DoModal is still on the test's stack, so it may hold references to the test's
    // local variables.
    std::function<void()> m_step;
    CWnd* m_pSheet = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return CWnd::WindowProc(message, wParam, lParam);
        // Without a live sheet window the message is dropped and the step does not run, which the
        // test then sees from bRan.
        if (m_pSheet == nullptr || m_pSheet->GetSafeHwnd() == nullptr)
            return 0;
        m_pSheet->ShowWindow(SW_SHOWNORMAL);
        m_pSheet->UpdateWindow();
        m_step();
        // Posted and not sent, so the sheet closes from its own loop after this handler has
        // returned. An ASSERT that fails in the step ends only the step, so Cancel still goes out
        // and DoModal returns.
        m_pSheet->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return 0;
    }
};

// The sheet as the bar runs it: modal, with its OK and Cancel.
TEST_F(RibbonCustomizeSheetTest, TheSheetsPagesMatchTheirReference)
{
    CModalStep driver;
    // Not shown at any time; it needs a window only so that a message can be posted to it.
    ASSERT_TRUE(driver.CreateEx(0, AfxRegisterWndClass(0), L"driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    for (int nLook : {0, 1, 2, 3}) {
        SCOPED_TRACE(nLook);
        if (nLook != 0)
            UseLook(nLook);
        m_sheet.reset(CVizoRibbonCustomize::Create(m_frame, m_pRibbon, FALSE));
        CVizoRibbonCustomize& sheet = *m_sheet;
        BOOL bRan = FALSE;
        driver.m_step = [&] {
            bRan = TRUE;
            for (int nID : {IDOK, IDCANCEL}) {
                CWnd* pButton = sheet.GetDlgItem(nID);
                ASSERT_NE(pButton, nullptr);
                EXPECT_TRUE(pButton->IsWindowVisible() && pButton->IsWindowEnabled()) << nID;
            }
            if (nLook == 3) {
                // Its own frame: a caption above the client area, and a window
                // region as wide as the sheet once its navigation has widened it.
                CRect rectWindow, rectClient;
                sheet.GetWindowRect(rectWindow);
                sheet.GetClientRect(rectClient);
                sheet.ClientToScreen(rectClient);
                EXPECT_GE(rectClient.top - rectWindow.top, ::GetSystemMetrics(SM_CYCAPTION));
                // GetWindowRgn copies into a region that must exist already, hence this empty one.
                // It returns 0 when the window has no region, and the size checks are then left
                // out.
                HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
                if (::GetWindowRgn(sheet.GetSafeHwnd(), hRgn) != 0 /* a region is set */) {
                    RECT box{};
                    ::GetRgnBox(hRgn, &box);
                    EXPECT_GE(box.right - box.left, rectWindow.Width());
                    EXPECT_GE(box.bottom - box.top, rectWindow.Height());
                }
                ::DeleteObject(hRgn);
            }
            CVizoRibbonCustomizeRibbonPage& page = *sheet.GetRibbonPage();
            // A user tab with a group, a hidden group and a command of the group.
            page.OnNewTab();
            ChooseLeft(page, kIdHome2001);
            page.OnAdd();
            page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(m_pFile->GetPanel(1)));
            page.OnRemove();
            Repaint(sheet);
            // Measured once, on the ribbon page, and used for both pictures, so the quick access
            // page is captured over the same area.
            CRect rect;
            sheet.GetWindowRect(rect);
            CompareScreenWithReference(rect, std::string("ribbon_sheet_page") + LookSuffix(nLook));

            sheet.SetActivePage(0);
            CVizoRibbonCustomizeQATPage& qat = *sheet.GetQATPage();
            qat.m_wndCommandsList.SetCurSel(qat.m_wndCommandsList.FindCommand(kIdHome2001));
            qat.UpdateAddState();
            qat.OnAdd();
            Repaint(sheet);
            CompareScreenWithReference(rect, std::string("ribbon_sheet_qat") + LookSuffix(nLook));
        };
        driver.m_pSheet = &sheet;
        // Posted before DoModal starts, so the message waits in the queue until the sheet's modal
        // loop takes it out. Sent instead, it would run before the sheet had a window.
        driver.PostMessage(WM_APP);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(bRan);
    }
    driver.DestroyWindow();
}

// The keyboard, rename and item dialogs as each look draws them.
TEST_F(RibbonCustomizeSheetTest, TheDialogsMatchTheirReference)
{
    for (int nLook : {0, 1, 2}) {
        SCOPED_TRACE(nLook);
        if (nLook != 0)
            UseLook(nLook);
        const std::string suffix = LookSuffix(nLook);
        // Shows, captures and then destroys the window, so each dialog is made afresh and none is
        // left on the screen when the next is compared.
        auto compare = [&](CDialog& dlg, const char* name) {
            dlg.ShowWindow(SW_SHOW);
            Repaint(dlg);
            CRect rect;
            dlg.GetWindowRect(rect);
            CompareScreenWithReference(rect, name + suffix);
            dlg.DestroyWindow();
            Pump();
        };
        {
            CVizoRibbonKeyboardCustomizeDlg dlg(m_pRibbon, m_frame);
            ASSERT_TRUE(dlg.Create(IDD_VIZO_RIBBON_KEYBOARD, m_frame));
            dlg.m_wndCommands.SetCurSel(dlg.m_wndCommands.FindCommand(kIdHome2001));
            compare(dlg, "ribbon_keyboard_dlg");
        }
        {
            CVizoRenameDlg dlg(m_frame);
            dlg.m_strName = L"Email Export";
            ASSERT_TRUE(dlg.Create(IDD_VIZO_RIBBON_RENAME, m_frame));
            compare(dlg, "ribbon_rename_dlg");
        }
        {
            CVizoRibbonItemDlg dlg(&UseCustomImages(), m_frame);
            // The members are set before Create because the dialog fills its controls from them
            // while it is being made.
            dlg.m_strName = L"Import emails";
            dlg.m_nImage = 2;
            ASSERT_TRUE(dlg.Create(IDD_VIZO_RIBBON_ITEM, m_frame));
            compare(dlg, "ribbon_item_dlg");
        }
    }
}

TEST_F(RibbonCustomizeSheetTest, TheItemDialogOffersTheBarsImagesAndHandsBackTheNameAndThePick)
{
    CVizoToolBarImages& images = UseCustomImages();
    ASSERT_EQ(images.GetCount(), 11);
    CVizoRibbonItemDlg dlg(&images, m_frame);
    dlg.m_strName = L"Mine";
    dlg.m_nImage = 3;
    ASSERT_TRUE(dlg.Create(IDD_VIZO_RIBBON_ITEM, m_frame));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetActiveWindow();
    Pump();
    // The list has one button for each of the 11 images.
    ASSERT_EQ(dlg.m_wndImages.GetButtons().size(), 11u);
    ASSERT_NE(dlg.m_wndImages.GetSelectedButton(), nullptr);
    EXPECT_EQ(dlg.m_wndImages.GetSelectedButton()->GetImage(), 3) << "the command's image chosen at the start";
    CString strName;
    dlg.GetDlgItem(IDC_VIZO_RIBBON_NAME)->GetWindowText(strName);
    EXPECT_EQ(strName, L"Mine");

    // A click on the cell of image 5 picks it; a new name is typed; OK hands both back.
    CRect rectList;
    dlg.m_wndImages.GetClientRect(rectList);
    // Tries points two pixels apart until one hits the button of image 5; x below 0 means not
    // found yet, so the first hit ends both loops. The 3 pixels added move the click in from the
    // edge of the cell.
    CPoint ptCell(-1, -1);
    for (int y = rectList.top; y < rectList.bottom && ptCell.x < 0; y += 2)
        for (int x = rectList.left; x < rectList.right && ptCell.x < 0; x += 2)
            if (const CVizoToolbarButton* pHit = dlg.m_wndImages.HitTest(CPoint(x, y)); pHit != nullptr && pHit->GetImage() == 5)
                ptCell = CPoint(x + 3, y + 3);
    ASSERT_GE(ptCell.x, 0) << "image 5 is on show";
    dlg.m_wndImages.ClientToScreen(&ptCell);
    PlatformTestClick(ptCell.x, ptCell.y);
    Pump();
    EXPECT_EQ(dlg.m_nImage, 5);
    dlg.GetDlgItem(IDC_VIZO_RIBBON_NAME)->SetWindowText(L"Yours");
    // OK is what copies the typed name back into m_strName, while the image was already in
    // m_nImage after the click.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Pump();
    EXPECT_EQ(dlg.m_strName, L"Yours");
    EXPECT_EQ(dlg.m_nImage, 5);
    // In a dialog made with Create, the library's own OK handling only hides the window, so it may
    // still be there to destroy.
    if (dlg.GetSafeHwnd() != nullptr)
        dlg.DestroyWindow();

    // Without images the list is empty and nothing is chosen.
    CVizoToolBarImages none;
    CVizoRibbonItemDlg empty(&none, m_frame);
    ASSERT_TRUE(empty.Create(IDD_VIZO_RIBBON_ITEM, m_frame));
    EXPECT_TRUE(empty.m_wndImages.GetButtons().empty());
    EXPECT_EQ(empty.m_wndImages.GetSelectedButton(), nullptr);
    empty.DestroyWindow();
}

TEST_F(RibbonCustomizeSheetTest, ARenameThatRefusesEmptyNamesKeepsOKOffWhileTheFieldIsEmpty)
{
    for (const BOOL bAllowEmpty : {FALSE, TRUE}) {
        CVizoRenameDlg dlg(m_frame);
        dlg.m_strName = L"Home";
        dlg.m_bAllowEmptyName = bAllowEmpty;
        ASSERT_TRUE(dlg.Create(IDD_VIZO_RIBBON_RENAME, m_frame));
        CWnd* pEdit = dlg.GetDlgItem(IDC_VIZO_RIBBON_NAME);
        CWnd* pOK = dlg.GetDlgItem(IDOK);
        EXPECT_TRUE(pOK->IsWindowEnabled());
        pEdit->SetWindowText(L"");
        Pump();
        // bAllowEmpty is also the expected state of OK over an empty field: off for FALSE, on for
        // TRUE. With text in the field OK is on in both passes.
        EXPECT_EQ(pOK->IsWindowEnabled(), bAllowEmpty);
        pEdit->SetWindowText(L"Start");
        Pump();
        EXPECT_TRUE(pOK->IsWindowEnabled());
        dlg.DestroyWindow();
    }
}

// The keyboard dialog, shown modeless, with its name look-up in reach.
class CKeyboardDlgUnderTest : public CVizoRibbonKeyboardCustomizeDlg {
public:
    using CVizoRibbonKeyboardCustomizeDlg::CVizoRibbonKeyboardCustomizeDlg;
    using CVizoRibbonKeyboardCustomizeDlg::CommandName;
};

TEST_F(RibbonCustomizeSheetTest, KeysAreAssignedAtOnceAndUnknownCommandsShowTheirStringsSecondLine)
{
    // FVIRTKEY makes 'H' a virtual key and FCONTROL adds Ctrl, so the frame starts with Ctrl+H as
    // the command's one key.
    ACCEL entry{FVIRTKEY | FCONTROL, 'H', static_cast<WORD>(kIdHome2001)};
    m_frame->m_hAccelTable = ::CreateAcceleratorTableW(&entry, 1);
    CKeyboardDlgUnderTest dlg(m_pRibbon, m_frame);
    ASSERT_TRUE(dlg.Create(IDD_VIZO_RIBBON_KEYBOARD, m_frame));
    Pump();
    ASSERT_EQ(dlg.m_wndCategories.GetCount(), 2) << "File and All Commands";
    const int nHome = dlg.m_wndCommands.FindCommand(kIdHome2001);
    ASSERT_GE(nHome, 0);
    dlg.m_wndCommands.SetCurSel(nHome);
    // Called by hand because the selection was set from code; it fills the list of the command's
    // current keys.
    dlg.OnSelectCommand();
    ASSERT_EQ(dlg.m_wndCurrentKeys.GetCount(), 1);
    CString strKey;
    dlg.m_wndCurrentKeys.GetText(0, strKey);
    EXPECT_EQ(strKey, L"Ctrl+H");

    // A free key: "[Unassigned]" and Assign enabled; assigned, it is in the frame's table at once.
    dlg.ShowWindow(SW_SHOW);
    dlg.SetActiveWindow();
    CRect rectKey;
    dlg.m_wndNewKey.GetWindowRect(rectKey);
    // The click puts the focus into the key field, which is where the key presses below have to
    // arrive.
    PlatformTestClick(rectKey.left + 3, rectKey.top + 3);
    Pump();
    // Ctrl goes down before J and comes up after it, as on a real keyboard, so Ctrl is held when J
    // arrives. Each step is pumped so that the field has seen it before the next.
    for (const auto& [vk, bDown] : {std::pair{VK_CONTROL, true}, {'J', true}, {'J', false}, {VK_CONTROL, false}}) {
        PlatformTestKey(static_cast<UINT>(vk), bDown);
        Pump();
    }
    ASSERT_TRUE(dlg.m_wndNewKey.IsKeyDefined());
    EXPECT_EQ(dlg.m_strAssignedTo, L"[Unassigned]");
    EXPECT_TRUE(dlg.m_wndAssign.IsWindowEnabled());
    dlg.OnAssign();
    EXPECT_EQ(dlg.m_wndCurrentKeys.GetCount(), 2);
    // With a null buffer the call returns the number of entries, which sizes the vector for the
    // second call. The handle is read from the frame again, since an accelerator table cannot be
    // changed in place and a new key means a new table.
    std::vector<ACCEL> table(static_cast<size_t>(::CopyAcceleratorTableW(m_frame->m_hAccelTable, nullptr, 0)));
    ::CopyAcceleratorTableW(m_frame->m_hAccelTable, table.data(), static_cast<int>(table.size()));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].key, 'J');
    EXPECT_EQ(table[1].cmd, static_cast<WORD>(kIdHome2001));

    EXPECT_EQ(dlg.CommandName(kIdHome2001), CString(CommandText(kIdHome2001)));
    EXPECT_EQ(dlg.CommandName(0xE123u + 999u), L"????") << "no command and no string";
    dlg.DestroyWindow();
}

// The frame's messages seen while a keyboard dialog works on it.
WNDPROC g_frameProc = nullptr;
int g_keyboardResets = 0;

// Sits in front of the frame's window procedure and counts the one message. Each message, that one
// included, goes on to the saved procedure, so the frame behaves as before.
LRESULT CALLBACK CountKeyboardResets(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_VIZOTOOLBAR_RESETKEYBAORD)
        ++g_keyboardResets;
    return ::CallWindowProcW(g_frameProc, hWnd, message, wParam, lParam);
}

TEST_F(RibbonCustomizeSheetTest, ResetAllAsksAndTellsTheFrameAndAssignmentsOutliveClose)
{
    ACCEL entry{FVIRTKEY | FCONTROL, 'H', static_cast<WORD>(kIdHome2001)};
    m_frame->m_hAccelTable = ::CreateAcceleratorTableW(&entry, 1);
    g_keyboardResets = 0;
    // The call that installs the counter returns the old procedure, which the counter needs from
    // its first message on. It is put back right after OnResetAll, so nothing later is counted.
    g_frameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountKeyboardResets)));
    CKeyboardDlgUnderTest dlg(m_pRibbon, m_frame);
    ASSERT_TRUE(dlg.Create(IDD_VIZO_RIBBON_KEYBOARD, m_frame));
    Pump();
    dlg.OnResetAll();
    ::SetWindowLongPtrW(m_frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
    ASSERT_EQ(g_sheetBoxes.size(), 1u);
    CString strPrompt;
    // The prompt is read from the resources and not written out, so the check follows the string
    // table if the wording changes.
    strPrompt.LoadString(IDS_VIZO_KEYBOARD_RESET_PROMPT);
    EXPECT_EQ(g_sheetBoxes[0], std::wstring(strPrompt.GetString()));
    EXPECT_EQ(g_keyboardResets, 1);

    // A key assigned, then Close: the frame keeps it.
    dlg.m_wndCommands.SetCurSel(dlg.m_wndCommands.FindCommand(kIdHome2001));
    dlg.OnSelectCommand();
    dlg.ShowWindow(SW_SHOW);
    dlg.SetActiveWindow();
    CRect rectKey;
    dlg.m_wndNewKey.GetWindowRect(rectKey);
    PlatformTestClick(rectKey.left + 3, rectKey.top + 3);
    Pump();
    for (const auto& [vk, bDown] : {std::pair{VK_CONTROL, true}, {'K', true}, {'K', false}, {VK_CONTROL, false}}) {
        PlatformTestKey(static_cast<UINT>(vk), bDown);
        Pump();
    }
    ASSERT_TRUE(dlg.m_wndAssign.IsWindowEnabled());
    dlg.OnAssign();
    // The dialog is closed with the id of Cancel, yet the key has to stay: OnAssign has already
    // put it into the frame's table, and closing must not take it out.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Pump();
    std::vector<ACCEL> table(static_cast<size_t>(::CopyAcceleratorTableW(m_frame->m_hAccelTable, nullptr, 0)));
    ::CopyAcceleratorTableW(m_frame->m_hAccelTable, table.data(), static_cast<int>(table.size()));
    // Looks for the entry anywhere in the table, so the order of the entries does not matter here.
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [](const ACCEL& a) {
        return a.key == 'K' && a.cmd == static_cast<WORD>(kIdHome2001);
    }));
    if (dlg.GetSafeHwnd() != nullptr)
        dlg.DestroyWindow();
}

} // namespace
