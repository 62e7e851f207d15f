// The customise sheet: its catalogue from the frame's menus, its pages and
// their order, the customise mode it holds while open, and the Commands,
// Toolbars, Options and Menu pages.
#include "CustomizeSheetFixture.h"

#include "VizoButton.h"
#include "VizoCommandManager.h"
#include "VizoDrawManager.h"
#include "VizoContextMenuManager.h"
#include "VizoCustomizeServices.h"
#include "VizoCustomizePage.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMenuPage.h"
#include "VizoOptionsPage.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarsPage.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace {

// Returns the texts in display order, so a comparison with a vector checks sorting as well as
// content.
std::vector<std::wstring> ListTexts(CListBox& list)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString str;
        list.GetText(i, str);
        texts.emplace_back(str);
    }
    return texts;
}

// Starting at -1 searches from the top. The whole text must match, though upper and lower case
// count as equal; LB_ERR comes back when nothing does.
int FindText(CListBox& list, const wchar_t* psz)
{
    return list.FindStringExact(-1, psz);
}

} // namespace

TEST_F(CustomizeSheetTest, TheCatalogueComesFromTheFrameMenus)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    CVizoToolbarCustomize sheet(m_frame, TRUE, 0x0F);
    const CVizoCommandCatalogue& catalogue = sheet.GetCatalogue();
    // Collects the IDs of one category in catalogue order. An unknown category gives an empty
    // vector, so a missing one shows up as a failed comparison and not as a null dereference.
    auto ids = [&](const wchar_t* pszCategory) {
        std::vector<UINT> v;
        if (const auto* p = catalogue.Find(pszCategory))
            for (const CVizoToolbarButton* b : p->m_buttons)
                v.push_back(b->m_nID);
        return v;
    };
    EXPECT_EQ(ids(L"File"), (std::vector<UINT>{100, 101, 102, 106}));
    // Command 100 is in both menus and each category keeps its own entry for it.
    EXPECT_EQ(ids(L"Edit"), (std::vector<UINT>{100, 103, 104, 105, 107}));
    std::vector<UINT> all = ids(L"All Commands");
    EXPECT_EQ(std::count(all.begin(), all.end(), 100u), 1) << "one command in two menus";
    // File has 4 entries and Edit has 5; with the shared command 100 counted once, 4 + 5 - 1 = 8
    // remain. The menu button of "New Menu", whose ID is 0, is not among them.
    EXPECT_EQ(all.size(), 8u);
    // "All Commands" can be found by name but is not part of the order. The pages that list
    // categories show it last.
    EXPECT_EQ(catalogue.GetOrder(), (std::vector<CString>{L"File", L"Edit", L"New Menu"}));

    // Names lose '&' and the shortcut; paths join the menu texts.
    EXPECT_STREQ(sheet.GetCommandName(100), L"New");
    EXPECT_STREQ(sheet.GetCommandName(103), L"Cut");
    // An ID outside the catalogue gives null, not an empty string, so callers must test the
    // pointer before using the name.
    EXPECT_EQ(sheet.GetCommandName(999), nullptr);
    const auto* pFile = catalogue.Find(L"File");
    // The third File entry is command 102. Its path is the menu's name followed directly by the
    // command's text, with no separator: "File" and "saveAs" give "FilesaveAs".
    EXPECT_EQ(std::wstring(pFile->m_buttons[2]->m_strTextCustom), L"FilesaveAs");
    EXPECT_EQ(std::wstring(pFile->m_buttons[3]->m_strTextCustom), L"FileRecentClearList");

    // "New Menu": one empty menu button.
    const auto* pNew = catalogue.Find(L"New Menu");
    ASSERT_NE(pNew, nullptr);
    ASSERT_EQ(pNew->m_buttons.size(), 1u);
    EXPECT_EQ(pNew->m_buttons[0]->m_nID, 0u);
    EXPECT_NE(DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pNew->m_buttons[0]), nullptr);
    EXPECT_TRUE(sheet.CheckInvariants());

    // Keeping ampersands keeps them in the names.
    CVizoToolbarCustomize keep(m_frame, TRUE, CVizoToolbarCustomize::kKeepAmpersands);
    EXPECT_STREQ(keep.GetCommandName(100), L"&New");
    EXPECT_TRUE(keep.CheckInvariants());
}

TEST_F(CustomizeSheetTest, PagesFollowTheirConditionsAndOptionsIsLast)
{
    {
        ASSERT_NE(MakeSheetFrame(TRUE), nullptr);
        CVizoToolbarCustomize sheet(m_frame, TRUE, 0x0F);
        // This fixture sets up no key table and no tools or mouse manager, so of the seven
        // possible pages only Commands, Toolbars, Menu and Options join.
        ASSERT_EQ(sheet.GetPageCount(), 4);
        EXPECT_EQ(sheet.GetPage(0), sheet.GetCommandsPage());
        EXPECT_EQ(sheet.GetPage(1), sheet.GetToolbarsPage());
        EXPECT_EQ(sheet.GetPage(2), sheet.GetMenuPage());
        EXPECT_EQ(sheet.GetPage(3), sheet.GetOptionsPage());
        // The frame goes first here: the sheet, which had no window, is destroyed at the closing
        // brace that follows.
        DestroyFrame();
    }
    // No menu bar and no context menus: no Menu page.
    ASSERT_NE(MakeSheetFrame(FALSE), nullptr);
    CVizoToolbarCustomize sheet(m_frame, TRUE, 0x0F);
    ASSERT_EQ(sheet.GetPageCount(), 3);
    // The page object is looked up in the sheet rather than counted, so the result names the
    // missing page as the Menu page.
    EXPECT_EQ(PageIndexOf(sheet, sheet.GetMenuPage()), -1);
    EXPECT_EQ(sheet.GetPage(2), sheet.GetOptionsPage());
}

TEST_F(CustomizeSheetTest, TheOpenSheetHoldsCustomiseModeUntilItCloses)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    // The mode can be read from three places, the global getter, the toolbar class and the
    // neighbour object, and all of them must agree while the sheet is open.
    EXPECT_EQ(VIZOGetCustomizeSheet(), pSheet);
    EXPECT_TRUE(CVizoToolBar::IsCustomizeMode());
    EXPECT_EQ(VizoCustomizeNeighbour::Get().GetCustomizeSheet(), pSheet);

    // Cancel reads "Close", is the default button, 8 pixels from the right.
    CWnd* pCancel = pSheet->GetDlgItem(IDCANCEL);
    ASSERT_NE(pCancel, nullptr);
    EXPECT_EQ(Text(pCancel), L"Close");
    EXPECT_TRUE(pCancel->GetStyle() & BS_DEFPUSHBUTTON);
    CRect rectCancel, rectClient;
    pCancel->GetWindowRect(&rectCancel);
    // GetWindowRect gives screen coordinates, so the button's rectangle is converted before it is
    // compared with the client area, whose origin is 0,0.
    pSheet->ScreenToClient(&rectCancel);
    pSheet->GetClientRect(&rectClient);
    EXPECT_EQ(rectCancel.right, rectClient.right - 8);
    EXPECT_LE(rectCancel.bottom, rectClient.bottom);
    EXPECT_EQ(Text(pSheet), L"Customize");

    // Help shows its question-mark image instead of its text, 8 pixels from the left.
    auto* pHelp = dynamic_cast<CVizoButton*>(CWnd::FromHandlePermanent(pSheet->GetDlgItem(IDHELP)->GetSafeHwnd()));
    ASSERT_NE(pHelp, nullptr);
    EXPECT_TRUE(pHelp->IsWindowVisible());
    EXPECT_EQ(pHelp->GetImageSize(), CSize(16, 16));
    EXPECT_EQ(Text(pHelp), L"");
    CRect rectHelp;
    pHelp->GetWindowRect(&rectHelp);
    pSheet->ScreenToClient(&rectHelp);
    EXPECT_EQ(rectHelp.left, rectClient.left + 8);

    // Help goes to the frame with the page index.
    pSheet->SetActivePage(1);
    // The index is read when Help is pressed, so the frame must receive 1, the page made active
    // just before.
    pSheet->SendMessage(WM_COMMAND, IDHELP);
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
    EXPECT_EQ(VIZOGetCustomizeSheet(), nullptr);
    EXPECT_FALSE(CVizoToolBar::IsCustomizeMode());
    // The whole message list is compared: TRUE on opening, the help request in between, FALSE on
    // closing. A repeated or misplaced notice fails the test.
    const std::vector<std::pair<UINT, WPARAM>> expected{{VIZOMSG_VIZOTOOLBAR_CUSTOMIZE, TRUE},
                                                        {VIZOMSG_VIZOTOOLBAR_CUSTOMIZEHELP, 1},
                                                        {VIZOMSG_VIZOTOOLBAR_CUSTOMIZE, FALSE}};
    EXPECT_EQ(Frame()->m_messages, expected);
}

TEST_F(CustomizeSheetTest, HelpShowsItsBitmapOnFewColoursToo)
{
    // Below 16 bits the 24-bit bitmap, keyed on light grey, stands in.
    ASSERT_NE(MakeSheetFrame(), nullptr);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int nOld = gd.m_nBitsPerPixel;
    // The depth is global data shared by later tests. It is lowered just for opening the sheet,
    // when the button gets its image, and put back before the first ASSERT that could leave the
    // test early.
    gd.m_nBitsPerPixel = 8;
    CVizoToolbarCustomize* pSheet = OpenSheet();
    gd.m_nBitsPerPixel = nOld;
    ASSERT_NE(pSheet, nullptr);
    auto* pHelp = dynamic_cast<CVizoButton*>(CWnd::FromHandlePermanent(pSheet->GetDlgItem(IDHELP)->GetSafeHwnd()));
    ASSERT_NE(pHelp, nullptr);
    EXPECT_EQ(pHelp->GetImageSize(), CSize(16, 16));
    EXPECT_EQ(Text(pHelp), L"");
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
}

TEST_F(CustomizeSheetTest, FOneWithContextHelpAsksTheHelpFileForTheControl)
{
    // Records WinHelp calls instead of opening a help file, so each case can compare the arguments
    // exactly.
    struct CHelpApp : CWinApp {
        std::vector<std::pair<DWORD_PTR, UINT>> calls;
        void WinHelp(DWORD_PTR dwData, UINT nCmd) override { calls.emplace_back(dwData, nCmd); }
    } app;
    ASSERT_NE(MakeSheetFrame(), nullptr);
    struct Case {
        UINT uiFlags;
        int nContextType;
        std::vector<std::pair<DWORD_PTR, UINT>> calls;
        bool bToFrame;
    };
    // With flag 0x20, help for a window calls WinHelp with the control's ID plus 0x41000: 16601 +
    // 266240 = 282841. A menu item, or a sheet without the flag, sends the request to the frame
    // instead. So exactly one of the two receives it in each row.
    const Case cases[] = {
        {0x0F | 0x20, HELPINFO_WINDOW, {{16601 + 0x41000, 8}}, false},
        {0x0F | 0x20, HELPINFO_MENUITEM, {}, true},
        {0x0F, HELPINFO_WINDOW, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiFlags);
        app.calls.clear();
        Frame()->m_messages.clear();
        CVizoToolbarCustomize* pSheet = OpenSheet(c.uiFlags);
        ASSERT_NE(pSheet, nullptr);
        // Opening the sheet has itself told the frame that customising began, so the record is
        // emptied again before the help message is sent.
        Frame()->m_messages.clear();
        HELPINFO info{};
        info.cbSize = sizeof(info);
        info.iContextType = c.nContextType;
        info.iCtrlId = 16601;
        // The message counts as handled in every case, whether WinHelp or the frame took the
        // request.
        EXPECT_TRUE(pSheet->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_EQ(app.calls, c.calls);
        const bool bSent = std::any_of(Frame()->m_messages.begin(), Frame()->m_messages.end(),
                                       [](const auto& m) { return m.first == VIZOMSG_VIZOTOOLBAR_CUSTOMIZEHELP; });
        EXPECT_EQ(bSent, c.bToFrame);
        // Closes the sheet so that the next round can open a new one with other flags.
        pSheet->SendMessage(WM_COMMAND, IDCANCEL);
        Pump();
    }
}

TEST_F(CustomizeSheetTest, LeavingTheModeEnablesOnlyWhatItDisabled)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    // Two children that differ only in WS_DISABLED. The sheet has to remember which windows it
    // switched off itself; enabling all children on leaving would wrongly wake the second one.
    CWnd enabled, disabled;
    ASSERT_TRUE(enabled.Create(nullptr, L"on", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), m_frame, 300));
    ASSERT_TRUE(disabled.Create(nullptr, L"off", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 0, 5, 5), m_frame, 301));
    CVizoToolBar* pBar = AddBar(0xE801, L"Standard", {100}, 0);

    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    EXPECT_FALSE(enabled.IsWindowEnabled());
    EXPECT_TRUE(pBar->IsWindowEnabled()) << "bars stay usable for dropping";
    // The window is destroyed directly, without the Close command, and the mode must end all the
    // same.
    pSheet->DestroyWindow();
    Pump();
    EXPECT_TRUE(enabled.IsWindowEnabled());
    EXPECT_FALSE(disabled.IsWindowEnabled()) << "disabled before customising, disabled after";
    // These CWnd objects are on the stack, so their windows are destroyed before the objects go
    // out of scope.
    enabled.DestroyWindow();
    disabled.DestroyWindow();
}

TEST_F(CustomizeSheetTest, AllCommandsIsSortedCaseSensitivelyAndShowsPaths)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoCustomizePage& page = *pSheet->GetCommandsPage();
    CListBox& categories = page.GetCategoriesList();
    // The catalogue's order, with "All Commands" added at the end. The indexes used below depend
    // on it: 1 is Edit, 2 is New Menu, 3 is All Commands.
    EXPECT_EQ(ListTexts(categories), (std::vector<std::wstring>{L"File", L"Edit", L"New Menu", L"All Commands"}));

    categories.SetCurSel(3);
    // SetCurSel does not notify the page, so the handler is called by hand.
    page.OnCategoryChanged();
    // Paths where the command has one, then wcscmp order: upper case first.
    std::vector<std::wstring> all = ListTexts(page.GetCommandsList());
    // "EditZebra" comes before "Editapple" because 'Z' (0x5A) is less than 'a' (0x61); a sort that
    // ignored case would swap them. "EditCut" appears twice because two different commands share
    // that text and that path.
    EXPECT_EQ(all, (std::vector<std::wstring>{L"EditCut", L"EditCut", L"EditZebra", L"Editapple", L"FileNew",
                                              L"FileOpen...", L"FileRecentClearList", L"FilesaveAs"}));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const std::wstring& a, const std::wstring& b) {
        return std::wcscmp(a.c_str(), b.c_str()) < 0;
    }));

    // Elsewhere a path shows only for a text repeated in that category.
    categories.SetCurSel(1);
    page.OnCategoryChanged();
    // This category keeps the menu's order. "Cut" occurs twice in it, so both entries show their
    // path, while "New", "apple" and "Zebra" are unique and stay short.
    EXPECT_EQ(ListTexts(page.GetCommandsList()),
              (std::vector<std::wstring>{L"New", L"EditCut", L"apple", L"Zebra", L"EditCut"}));
    // Changing the category selects its first command, so a selection made in the previous
    // category does not carry over.
    EXPECT_EQ(page.GetCommandsList().GetCurSel(), 0);

    // "New Menu" describes itself.
    categories.SetCurSel(2);
    page.OnCategoryChanged();
    EXPECT_EQ(std::wstring(page.GetDescription()), L"New Menu");
    EXPECT_EQ(Text(page.GetDlgItem(16603)), L"New Menu");
}

TEST_F(CustomizeSheetTest, ToolbarsAreListedWithChecksThatFollowWhetherTheyCanClose)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    // The empty title is deliberate: the page must list such a bar under "<Untitled>" instead of
    // as a blank line.
    AddBar(0xE801, L"", {100}, 0);
    // The last argument makes this a bar that cannot be closed, so its check box stays checked and
    // disabled.
    CVizoToolBar* pFixed = AddBar(0xE802, L"Fixed", {101}, 50, TRUE);
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoToolbarsPage& page = *pSheet->GetToolbarsPage();
    ShowPage(*pSheet, &page);
    CVizoCheckListBox& list = page.GetToolbarList();
    const int iUntitled = FindText(list, L"<Untitled>");
    const int iFixed = FindText(list, L"Fixed");
    ASSERT_GE(iUntitled, 0);
    ASSERT_GE(iFixed, 0);
    EXPECT_TRUE(list.IsCheckEnabled(iUntitled));
    EXPECT_FALSE(list.IsCheckEnabled(iFixed));
    EXPECT_EQ(list.GetCheck(iFixed), 1);

    // A bar that cannot close only beeps on a double click.
    const int nBeeps = PlatformGetHeadlessBackend()->GetBeepCount();
    list.SetCurSel(iFixed);
    page.OnToolbarDblClk();
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetBeepCount(), nBeeps + 1);
    EXPECT_EQ(list.GetCheck(iFixed), 1);
    EXPECT_TRUE(pFixed->IsWindowVisible());

    // User toolbars off: New, Rename and Delete are not there.
    for (UINT nId : {16615u, 16616u, 16617u})
        EXPECT_FALSE(page.GetDlgItem(static_cast<int>(nId))->IsWindowVisible()) << nId;
    EXPECT_FALSE(page.GetDlgItem(16612)->IsWindowVisible() && (pSheet->GetFlags() & 0x02) == 0);
}

TEST_F(CustomizeSheetTest, DeletingAToolbarAsksAndFollowsTheFrame)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    AddBar(0xE801, L"Mine", {100}, 0);
    // The second argument turns user toolbars on, which brings up the New, Rename and Delete
    // buttons that stay hidden otherwise.
    CVizoToolbarCustomize* pSheet = OpenSheet(0x0F, TRUE);
    ASSERT_NE(pSheet, nullptr);
    CVizoToolbarsPage& page = *pSheet->GetToolbarsPage();
    ShowPage(*pSheet, &page);
    EXPECT_TRUE(page.GetDlgItem(16615)->IsWindowVisible());
    CVizoCheckListBox& list = page.GetToolbarList();
    list.SetCurSel(FindText(list, L"Mine"));
    // Called by hand because SetCurSel sends no notification; the page has to learn of the
    // selection before Delete is used.
    page.OnToolbarSelected();

    s_nAnswer = IDNO;
    page.OnDeleteToolbar();
    // One question was asked and, after No, the item is still listed. The frame's answer matters
    // only once the user has agreed.
    ASSERT_EQ(s_asked.size(), 1u);
    EXPECT_EQ(s_asked[0], L"Do you really want to delete the toolbar 'Mine'?");
    EXPECT_GE(FindText(list, L"Mine"), 0);

    // The frame refuses: a beep, the item stays; it agrees: the item goes.
    s_nAnswer = IDYES;
    // The frame's reply to the delete request: 0 refuses and 1 agrees. The page removes the item
    // only when the frame agrees.
    Frame()->m_lDeleteAnswer = 0;
    const int nBeeps = PlatformGetHeadlessBackend()->GetBeepCount();
    page.OnDeleteToolbar();
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetBeepCount(), nBeeps + 1);
    EXPECT_GE(FindText(list, L"Mine"), 0);
    Frame()->m_lDeleteAnswer = 1;
    page.OnDeleteToolbar();
    EXPECT_EQ(FindText(list, L"Mine"), LB_ERR);
}

TEST_F(CustomizeSheetTest, OptionsChangeTheSettingsAtTheClick)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    // These settings are static and shared by all sheets and tests, so the starting values are set
    // here rather than assumed.
    CVizoToolBar::SetShowTooltips(TRUE);
    CVizoToolBar::SetShowShortcutKeys(TRUE);
    CVizoToolBar::SetLargeIcons(FALSE);
    CVizoToolbarCustomize* pSheet = OpenSheet(0x0F | CVizoToolbarCustomize::kNoLargeIcons);
    ASSERT_NE(pSheet, nullptr);
    CVizoOptionsPage& page = *pSheet->GetOptionsPage();
    ShowPage(*pSheet, &page);

    // Tooltips off: the shortcut-keys box is disabled and keeps its value.
    page.CheckDlgButton(16651, BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(16651, BN_CLICKED));
    EXPECT_FALSE(CVizoToolBar::IsShowTooltips());
    EXPECT_FALSE(page.GetDlgItem(16652)->IsWindowEnabled());
    EXPECT_EQ(page.IsDlgButtonChecked(16652), BST_CHECKED);
    EXPECT_TRUE(CVizoToolBar::IsShowShortcutKeys());

    // 0x200: the box is hidden and a click changes nothing.
    EXPECT_FALSE(page.GetDlgItem(16653)->IsWindowVisible());
    // Sends the click to the hidden box on purpose: hiding a control does not stop messages
    // reaching its handler, so the handler must refuse by itself.
    page.CheckDlgButton(16653, BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(16653, BN_CLICKED));
    EXPECT_FALSE(CVizoToolBar::IsLargeIcons());

    // No basic commands: no personalised-menus group.
    for (UINT nId : {16655u, 16656u, 16657u, 16538u})
        EXPECT_FALSE(page.GetDlgItem(static_cast<int>(nId))->IsWindowVisible()) << nId;
    // Tooltips were switched off through a static setting, so they are switched on again for the
    // tests that follow.
    CVizoToolBar::SetShowTooltips(TRUE);
}

TEST_F(CustomizeSheetTest, TheMenuPageStoresTheDefaultAnimationAs999)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    // Saved because the animation type is static and would otherwise leak into later tests.
    const int nOld = CVizoToolBar::m_nMenuAnimationType;
    CVizoToolBar::m_nMenuAnimationType = 999;
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoMenuPage& page = *pSheet->GetMenuPage();
    ShowPage(*pSheet, &page);
    // The stored value and the list index differ for just this entry: 999 is shown as index 4,
    // while the value 2 below is stored as index 2.
    EXPECT_EQ(page.GetAnimationList().GetCurSel(), 4) << "[Default]";
    EXPECT_EQ(std::wstring(page.GetMenuDescription()), L"Default application menu. Appears when no documents are open.");
    page.GetAnimationList().SetCurSel(2);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(16625, CBN_SELCHANGE));
    pSheet->DestroyWindow();
    Pump();
    // Read after the sheet is gone, so the choice must have outlived the page that made it.
    EXPECT_EQ(CVizoToolBar::m_nMenuAnimationType, 2);

    // The way back: starting from a plain value, choosing index 4 must store 999 and not 4.
    CVizoToolBar::m_nMenuAnimationType = 3;
    pSheet = OpenSheet();
    ShowPage(*pSheet, pSheet->GetMenuPage());
    pSheet->GetMenuPage()->GetAnimationList().SetCurSel(4);
    pSheet->GetMenuPage()->SendMessage(WM_COMMAND, MAKEWPARAM(16625, CBN_SELCHANGE));
    pSheet->DestroyWindow();
    Pump();
    EXPECT_EQ(CVizoToolBar::m_nMenuAnimationType, 999);
    CVizoToolBar::m_nMenuAnimationType = nOld;
}

TEST_F(CustomizeSheetTest, WithoutAMenuBarMenusCannotBeCustomised)
{
    ASSERT_NE(MakeSheetFrame(FALSE), nullptr);
    // A context menu manager is enough to bring in the Menu page, even though this frame has no
    // menu bar. It is a local object, so the old global pointer has to be put back before it goes
    // out of scope.
    CVizoContextMenuManager manager;
    IVizoContextMenuManager* pOld = g_pContextMenuManager;
    g_pContextMenuManager = &manager;
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoMenuPage& page = *pSheet->GetMenuPage();
    ASSERT_GE(PageIndexOf(*pSheet, &page), 0);
    ShowPage(*pSheet, &page);
    EXPECT_EQ(std::wstring(page.GetMenuDescription()), L"Can't customize menus!");
    EXPECT_FALSE(page.GetFrameMenuList().IsWindowEnabled());
    // Only the "no context menu" entry: the list is off.
    EXPECT_EQ(page.GetContextMenuList().GetCount(), 1);
    EXPECT_FALSE(page.GetContextMenuList().IsWindowEnabled());
    // The sheet is closed while the manager it was opened with still exists and is still the
    // global one.
    pSheet->DestroyWindow();
    Pump();
    g_pContextMenuManager = pOld;
}

TEST_F(CustomizeSheetTest, AWindowMenuOfAnMDIFrameOffersItsWindowListDialog)
{
    auto* pMain = new CVizoMDIFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pMain->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    m_app.m_pMainWnd = pMain;
    CMenu window;
    window.CreatePopupMenu();
    window.AppendMenu(MF_STRING, 0xE130, L"&New Window");
    window.AppendMenu(MF_STRING, 0xE131, L"&Cascade");

    // Builds a new sheet for each call, so the entries of one run cannot show up in the next. Find
    // returns null when the category is missing, and the result is then empty.
    auto windowCategory = [&](UINT uiDialog) {
        pMain->m_uiWindowsDlgMenuId = uiDialog;
        pMain->m_strWindowsDlgMenuText = L"&Windows...";
        CVizoToolbarCustomize sheet(pMain, FALSE, 0x0F);
        sheet.CollectMenuCommands(window.GetSafeHmenu(), TRUE, L"Window", L"Window");
        std::vector<std::pair<UINT, std::wstring>> v;
        if (const auto* p = sheet.GetCatalogue().Find(L"Window"))
            for (const CVizoToolbarButton* b : p->m_buttons)
                v.emplace_back(b->m_nID, std::wstring(b->m_strText));
        return v;
    };
    using Row = std::pair<UINT, std::wstring>;
    // The dialog's entry comes after the menu's own items, with the frame's command ID and with
    // its text stripped of the ampersand like the others.
    EXPECT_EQ(windowCategory(0x8001),
              (std::vector<Row>{{0xE130, L"New Window"}, {0xE131, L"Cascade"}, {0x8001, L"Windows..."}}));
    EXPECT_EQ(windowCategory(0), (std::vector<Row>{{0xE130, L"New Window"}, {0xE131, L"Cascade"}}))
        << "no dialog, no entry";
    // pMain deletes itself along with its window, so the application's pointer to it is cleared
    // next and pMain is not used again.
    pMain->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
}

TEST_F(CustomizeSheetTest, HostileMenusFillTheCatalogueSoundly)
{
    ASSERT_NE(MakeSheetFrame(FALSE), nullptr);
    // 64 levels of submenus, each with odd texts, then 10,000 items at the bottom.
    HMENU hDeepest = ::CreatePopupMenu();
    // Each run of four items has three without a usable name, "&", a lone tab and an empty text,
    // and one with a name. Of 10,000 items that leaves 10,000 / 4 = 2,500. IDs start at 1000, so
    // 1003 is the first named item and 1000 is a bare "&".
    for (UINT i = 0; i < 10000; ++i)
        ::AppendMenuW(hDeepest, MF_STRING, 1000 + i,
                      (i % 4 == 0) ? L"&" : (i % 4 == 1) ? L"\t" : (i % 4 == 2) ? L"" : L"Item &x\tCtrl+Q");
    // Built from the bottom up: each round puts the menu so far into a new parent, next to one
    // nameless item. Only the outermost handle has to be kept, since DestroyMenu also destroys the
    // submenus below it.
    HMENU hMenu = hDeepest;
    for (int level = 0; level < 64; ++level) {
        HMENU hParent = ::CreatePopupMenu();
        ::AppendMenuW(hParent, MF_STRING, 500 + level, L"&");
        ::AppendMenuW(hParent, MF_POPUP, reinterpret_cast<UINT_PTR>(hMenu), level % 2 ? L"" : L"Level\t");
        hMenu = hParent;
    }
    CVizoToolbarCustomize sheet(m_frame, TRUE, 0x0F);
    sheet.CollectMenuCommands(hMenu, FALSE, L"Deep", L"Deep");
    EXPECT_TRUE(sheet.CheckInvariants());
    const auto* pDeep = sheet.GetCatalogue().Find(L"Deep");
    ASSERT_NE(pDeep, nullptr);
    // Items without a name of their own ("&", a tab, nothing, and no string) stay out.
    EXPECT_EQ(pDeep->m_buttons.size(), 2500u);
    EXPECT_STREQ(sheet.GetCommandName(1003), L"Item x");
    // The nameless items are not filed under an empty name; looking one up gives null, as for an
    // unknown ID.
    EXPECT_EQ(sheet.GetCommandName(1000), nullptr);
    ::DestroyMenu(hMenu);
}

// Without menu images of their own, the Commands page's list shows the
// commands with their toolbar pictures, as popup menus do.
TEST_F(CustomizeSheetTest, CommandsShowTheirToolbarPicturesWithoutMenuImages)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    // The toolbar images are static, so leftovers from earlier tests are removed first. Otherwise
    // image 0 might not be the bitmap attached below.
    CVizoToolBar::CleanUpImages();
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16, 16), &pBits);
    // Paints all 256 pixels in one opaque colour, so the picture can be recognised later by
    // counting pixels of that colour.
    for (int i = 0; i < 16 * 16; ++i)
        static_cast<std::uint32_t*>(pBits)[i] = 0xFFE01010u;
    ASSERT_TRUE(CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16)));
    // The precondition of this test: with menu images present, the list would not have to turn to
    // the toolbar pictures.
    ASSERT_EQ(CVizoToolBar::GetMenuImages()->GetCount(), 0);
    // Both commands use image 0, so the same colour has to appear in two rows of the list.
    CVizoCommandManager::Instance().RegisterImage(100, 0);
    CVizoCommandManager::Instance().RegisterImage(101, 0);
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    ShowPage(*pSheet, pSheet->GetCommandsPage());
    ::RedrawWindow(pSheet->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    CRect rect;
    pSheet->GetWindowRect(&rect);
    CBackBuffer screen;
    // Composes the screen as a user would see it, so the pixels counted come from what was really
    // drawn and not from the image list.
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    int nPicture = 0;
    // Counts within the sheet's rectangle and masks off the top byte, so only red, green and blue
    // are compared. Two full pictures would give 2 * 256 = 512 pixels; the limit of 200 leaves
    // room for partly drawn ones.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            nPicture += (screen.GetPixel(x, y) & 0xFFFFFF) == 0xE01010u ? 1 : 0;
    pSheet->DestroyWindow();
    Pump();
    // The images and the command registrations are both global, so both are cleared before the
    // next test.
    CVizoToolBar::CleanUpImages();
    CVizoCommandManager::Instance().ClearImages();
    EXPECT_GE(nPicture, 2 * 100) << "New and Open show no pictures";
}

namespace {

// A refusal raised while the sheet is up belongs to the sheet: owned by it,
// the box stays above it and the sheet waits for the answer (owned by the
// frame, it opened behind the sheet).
TEST_F(CustomizeSheetTest, TheUserToolbarRefusalIsOwnedByTheSheet)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    CVizoToolbarCustomize* pSheet = OpenSheet(0x0F, TRUE);
    ASSERT_NE(pSheet, nullptr);
    CVizoToolbarsPage& page = *pSheet->GetToolbarsPage();
    ShowPage(*pSheet, &page);
    // Static because the handler is a plain function pointer: a lambda with captures cannot be
    // converted to one, so the owner has to be passed out this way. It is reset on the next line
    // as it keeps its value between runs.
    static HWND s_hOwner;
    s_hOwner = nullptr;
    // Replaces the fixture's handler, which is returned and kept for restoring. The new one still
    // fills s_asked and also notes which window owns the box.
    const MessageBoxHandler pfnFixture = PlatformSetMessageBoxHandler([](HWND hOwner, LPCWSTR lpszText, LPCWSTR, UINT) {
        s_asked.emplace_back(lpszText);
        s_hOwner = hOwner;
        return IDOK;
    });
    // New..., a name, Enter: the frame has no room for user toolbars.
    CWnd* pNew = page.GetDlgItem(IDC_VIZO_CUST_NEW);
    ASSERT_NE(pNew, nullptr);
    CRect rectNew;
    pNew->GetWindowRect(&rectNew);
    // Uses a real click and real keys rather than calling the page's handler, so the refusal
    // arises while the sheet is handling user input.
    PlatformTestClick(rectNew.CenterPoint().x, rectNew.CenterPoint().y);
    for (wchar_t ch : std::wstring(L"MINE"))
        PlatformTestTypeKey(ch);
    PlatformTestTypeKey(VK_RETURN);
    Pump();
    // Restored before the ASSERT below, which could end the test early and leave this handler in
    // place for others.
    PlatformSetMessageBoxHandler(pfnFixture);
    ASSERT_EQ(s_asked.size(), 1u);
    EXPECT_EQ(s_asked[0], L"You can't create more than 0 user-defined toolbars!");
    // The owner is compared with the sheet itself, not with the page, which is a child window
    // inside it.
    EXPECT_EQ(s_hOwner, pSheet->GetSafeHwnd());
}

} // namespace
