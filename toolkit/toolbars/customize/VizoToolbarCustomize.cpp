/*
 * Builds a catalogue of named application commands and runs the modeless sheet from which the user
 * customises toolbars, menus and keys. The constructor builds the pages and the catalogue without
 * a window, so a sheet can serve just to name commands. Commands read from menus pass through one
 * filter and naming step before they reach the catalogue, and the list-filling methods then copy
 * it into list and combo boxes. Creating the window publishes the sheet and switches the frame
 * into customise mode; destroying the window reverses both and deletes the sheet. Closing goes
 * through one check of the user tools, whichever way it is asked for.
 */
#include "VizoToolbarCustomize.h"

#include "VizoButton.h"
#include "VizoCustomizePage.h"
#include "VizoDockBar.h"
#include "VizoDockManager.h"
#include "VizoCustomizeHelpers.h"
#include "VizoFrameServices.h"
#include "VizoImageEditDlg.h"
#include "VizoKeyboardManager.h"
#include "VizoKeyboardPage.h"
#include "VizoMousePage.h"
#include "VizoToolsPage.h"
#include "VizoGlobalData.h"
#include "VizoMenuBar.h"
#include "VizoMenuPage.h"
#include "VizoMiniFrameWnd.h"
#include "VizoOptionsPage.h"
#include "VizoOutlookBar.h"
#include "VizoPropSheetTab.h"
#include "VizoReBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoTearOffManager.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarsPage.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "VizoWorkspace.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "ComboBox.h"
#include "ControlBar.h"
#include "DocManager.h"
#include "ListBox.h"
#include "MultiDocTemplate.h"
#include "Resources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoToolbarCustomize, CVizoPropertySheet)

namespace {
// Set only once the window has been created, so a sheet built merely to name commands never shows
// up here. Both the destructor and the window's end clear it, and only if it still points at the
// same sheet.
CVizoToolbarCustomize* s_pCurrentSheet = nullptr;
// GetMenuItemID returns this value for an item that opens a submenu; catalogue buttons for whole
// submenus carry it as their id too.
constexpr UINT kSheetSubmenuId = static_cast<UINT>(-1);
// Both ends are inclusive. A command in this range tells the popup menu walk that it is inside a
// window menu.
constexpr UINT kFirstWindowCmd = 0xE130;
constexpr UINT kLastWindowCmd = 0xE13F;

// The sheet's help-id table: control, control + 0x41000; ends with (0, 0).
std::vector<DWORD> MakeHelpIds()
{
    // Ranges are inclusive: add(16601, 16603) appends three pairs, the first being 16601 and 16601
    // + 0x41000 = 282841. The two zeros at the end stop a reader that gets no length.
    std::vector<DWORD> ids;
    auto add = [&ids](DWORD a, DWORD b) {
        for (DWORD id = a; id <= b; ++id) {
            ids.push_back(id);
            ids.push_back(id + CVizoToolbarCustomize::kHelpIdBase);
        }
    };
    add(16601, 16603);
    add(16611, 16617);
    add(16621, 16626);
    add(16631, 16634);
    add(16601, 16601);
    add(16641, 16647);
    add(16651, 16657);
    ids.push_back(0);
    ids.push_back(0);
    return ids;
}
} // namespace

CVizoToolbarCustomize* VIZOGetCustomizeSheet()
{
    return s_pCurrentSheet;
}

// The order of the steps matters. The menu bar must be known before the Menu and Options pages are
// decided on, and the flags must be final before the Tools page is. The name of the all-commands
// category must be set before the menus are read, because commands without a category are filed
// under it.
CVizoToolbarCustomize::CVizoToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages)
    : CVizoPropertySheet(L"", reinterpret_cast<CWnd*>(pWndParentFrame), 0),
      m_pParentFrame(pWndParentFrame),
      m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_uiFlags(uiFlags),
      m_bKeepAmpersands((uiFlags & kKeepAmpersands) != 0)
{
    // 1. The sheet's look follows the built-in dialogs' setting.
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);

    // 2. Extra pages of the caller's classes.
    if (plistCustomPages != nullptr) {
        // A null entry is skipped, and an object that turns out not to be a property page is
        // deleted at once. The pages that remain are owned by m_extraPages until the sheet goes.
        for (POSITION pos = plistCustomPages->GetHeadPosition(); pos != nullptr;) {
            CRuntimeClass* pClass = plistCustomPages->GetNext(pos);
            CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
            if (auto* pPage = dynamic_cast<CPropertyPage*>(pObject))
                m_extraPages.emplace_back(pPage);
            else
                delete pObject;
        }
    }

    // 3. Look 2000 only where the theme allows it.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Without an active visual manager the caller's choice stands; only a manager that refuses the
    // look clears the bit.
    if (pVM != nullptr && !pVM->IsLook2000Allowed())
        m_uiFlags &= ~kLook2000;
    // Cleared whatever the caller passed, so GetFlags never reports this bit.
    m_uiFlags &= ~0x40u;

    // Without a frame implementation the menu bar stays null and the excluded command stays 0,
    // which AddCommandButton takes as nothing to exclude.
    IVizoFrameImpl* pImpl = VIZOCustomizeFrameImpl(pWndParentFrame);
    if (pImpl != nullptr) {
        m_pMenuBar = pImpl->GetMenuBarWnd();
        m_uiExcludedCommand = pImpl->GetToolbarsMenuCommand();
    }

    // 4-5. The pages, in order.
    {
        CVizoLocalResource locaRes;
        m_pCustomizePage = std::make_unique<CVizoCustomizePage>();
        m_pToolbarsPage = std::make_unique<CVizoToolbarsPage>(pWndParentFrame);
        // The only built-in page that may not exist, so its users must test the pointer. The
        // others are built even when they are not added to the sheet below.
        if ((m_uiFlags & kNoTools) == 0)
            m_pToolsPage = std::make_unique<CVizoToolsPage>();
        m_pKeyboardPage = std::make_unique<CVizoKeyboardPage>(pWndParentFrame, bAutoSetFromMenus);
        m_pMenuPage = std::make_unique<CVizoMenuPage>(pWndParentFrame, bAutoSetFromMenus);
        m_pOptionsPage = std::make_unique<CVizoOptionsPage>(m_pMenuBar != nullptr);
        m_pMousePage = std::make_unique<CVizoMousePage>();
    }
    AddPage(m_pCustomizePage.get());
    AddPage(m_pToolbarsPage.get());
    if (m_pToolsPage != nullptr && CVizoUserToolsManager::Get() != nullptr)
        AddPage(m_pToolsPage.get());
    // Keys can only be edited when there is a manager to hold them and the frame has an
    // accelerator table. Otherwise the page object exists but has no tab, and its index in the
    // sheet is negative.
    if (g_pKeyboardManager != nullptr && pWndParentFrame != nullptr && pWndParentFrame->m_hAccelTable != nullptr)
        AddPage(m_pKeyboardPage.get());
    if (g_pContextMenuManager != nullptr || m_pMenuBar != nullptr)
        AddPage(m_pMenuPage.get());
    if (g_pMouseManager != nullptr)
        AddPage(m_pMousePage.get());
    // The caller's pages come after the built-in ones but before Options, which stays the last
    // tab.
    for (auto& pPage : m_extraPages)
        AddPage(pPage.get());
    AddPage(m_pOptionsPage.get());

    // 6. Names.
    m_catalogue.SetAllCommandsName(VIZOLoadCustomizeString(IDS_VIZO_ALL_COMMANDS));
    // Neither page is tested for null: both are built unconditionally, and the Keyboard page gets
    // the name even when it was not added.
    m_pCustomizePage->SetAllCommandsCategory(m_catalogue.GetAllCommandsName());
    m_pKeyboardPage->SetAllCommandsCategory(m_catalogue.GetAllCommandsName());
    SetTitle(VIZOLoadCustomizeString(IDS_VIZO_CUSTOMIZE));

    // 7. The catalogue from the menus.
    if (m_bAutoSetFromMenus)
        SetupFromMenus();

    // 8. "New Menu": one empty menu button.
    const CString strNewMenu = VIZOLoadCustomizeString(IDS_VIZO_NEW_MENU);
    // Enters the catalogue directly, past the filters of AddCommandButton, as a category and a
    // button of the same name. Its id is 0, so ListCategories leaves the category out unless the
    // caller asks for all of them.
    auto pNewMenu = std::make_unique<CVizoToolbarMenuButton>(0, nullptr, -1, strNewMenu);
    m_catalogue.AddOwned(strNewMenu, std::move(pNewMenu));
}

// Covers a sheet that is deleted without its window having ended first; after a normal close the
// pointer is already null.
CVizoToolbarCustomize::~CVizoToolbarCustomize()
{
    if (s_pCurrentSheet == this)
        s_pCurrentSheet = nullptr;
}

// After success the sheet belongs to its window and deletes itself in PostNcDestroy, so it must
// come from new and the caller must not delete it. A sheet that never gets a window stays the
// property of whoever built it.
BOOL CVizoToolbarCustomize::Create()
{
    // The sheet customises a frame; without one there is nothing to do.
    if (m_pParentFrame == nullptr || !::IsWindow(m_pParentFrame->GetSafeHwnd()))
        return FALSE;
    DWORD dwExStyle = 0;
    // A mirrored frame gets a mirrored sheet, so both read in the same direction.
    if (m_pParentFrame != nullptr && (m_pParentFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        dwExStyle |= WS_EX_LAYOUTRTL;
    if (m_uiFlags & kContextHelp)
        dwExStyle |= WS_EX_CONTEXTHELP;
    CVizoLocalResource locaRes;
    if (!CVizoPropertySheet::Create(m_pParentFrame, static_cast<DWORD>(-1), dwExStyle))
        return FALSE;
    // Published before the mode is switched, so code that reacts to the frame's customise message
    // already finds the sheet through VIZOGetCustomizeSheet.
    s_pCurrentSheet = this;
    SwitchCustomizeMode(TRUE);
    return TRUE;
}

// ---- the catalogue ----

void CVizoToolbarCustomize::AddCommandButton(LPCTSTR lpszCategory, const CVizoToolbarButton& button, int iInsertAfter)
{
    // 1. Commands that never enter.
    if (button.m_nID == m_uiExcludedCommand && m_uiExcludedCommand != 0)
        return;
    // Every command collected from menus or user tools passes here, so a command refused by either
    // test stays out of the catalogue without any error to the caller.
    if (!button.IsCustomizableCommand() || !CVizoToolBar::IsCommandPermitted(button.m_nID))
        return;

    // 2-5. The name.
    CString strText = button.m_strText;
    strText.Trim();
    BOOL bUserTool = FALSE;
    // For a user tool the manager's current label wins over the text on the button. An id that the
    // manager claims but has no tool for is dropped, since there is nothing to run or to name.
    if (auto* pTools = CVizoUserToolsManager::Get(); pTools != nullptr && pTools->IsUserToolCmd(button.m_nID)) {
        CVizoUserTool* pTool = pTools->FindTool(button.m_nID);
        if (pTool == nullptr)
            return;
        strText = pTool->m_strLabel;
        bUserTool = TRUE;
    }
    CString strResource;
    // The string resource is only a fallback for a button without text. Ids 0 and -1 do not
    // identify a command, so no string is looked up for them.
    if (strText.IsEmpty() && button.m_nID != 0 && button.m_nID != kSheetSubmenuId)
        strResource.LoadString(button.m_nID);
    // A command without a name is not entered, as the lists would have nothing to show for it.
    // This happens when the button has no text and its id has no usable string.
    const CString strName = VIZOMakeCommandName(strText, strResource, m_bKeepAmpersands);
    if (strName.IsEmpty())
        return;

    // 6-9.
    m_catalogue.Add(lpszCategory != nullptr ? CString(lpszCategory) : m_catalogue.GetAllCommandsName(), button,
                    strName, iInsertAfter, bUserTool);
}

// Turns each tool into a temporary button and sends it through AddCommandButton, so tools meet the
// same filters as menu commands.
void CVizoToolbarCustomize::AddUserToolCommands(LPCTSTR lpszCategory)
{
    CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get();
    if (pTools == nullptr)
        return;
    for (CVizoUserTool* pTool : pTools->GetUserTools()) {
        CVizoToolbarButton button(pTool->m_uiCmdId, 0, pTool->m_strLabel, FALSE, FALSE);
        AddCommandButton(lpszCategory, button);
    }
}

// Walks the menu depth first. The first submenu on the way down names the category and deeper ones
// keep it: from the top level, "&File" gives "File", and a command in a submenu "Send" below it is
// still filed under "File". The path grows with each level instead. Without automatic set-up no
// category or path is passed down, so commands found in submenus land in the all-commands
// category.
void CVizoToolbarCustomize::CollectMenuCommands(HMENU hMenu, BOOL bPopup, LPCTSTR lpszCategory,
                                                LPCTSTR lpszMenuPath)
{
    if (hMenu == nullptr)
        return;
    const CString strCategory = lpszCategory != nullptr ? CString(lpszCategory) : CString();
    const CString strPath = lpszMenuPath != nullptr ? CString(lpszMenuPath) : CString();
    // Local to one menu level, so the window-list dialog is offered only by the menu that itself
    // holds a window command, not by its parents.
    BOOL bWindowCmd = FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        // 1.
        UINT uiCmd = ::GetMenuItemID(hMenu, i);
        WCHAR szText[512] = {};
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), szText, 511, MF_BYPOSITION);
        CString strText = szText;
        if (!m_bKeepAmpersands)
            strText.Remove(L'&');

        // 2.
        if (uiCmd == 0)
            continue;
        // 3.
        if (uiCmd == kSheetSubmenuId) {
            HMENU hSub = ::GetSubMenu(hMenu, i);
            // Stays 0, meaning no tear-off id, while no registry exists.
            UINT uiTearOffId = 0;
            if (CVizoTearOffIdRegistry::Get() != nullptr)
                uiTearOffId = VIZODecodeTearOffId(strText);
            CString strSubCategory = strCategory;
            if (strSubCategory.IsEmpty()) {
                // Ampersands go even when the sheet keeps them in command texts, so category names
                // never show a mnemonic mark.
                strSubCategory = strText;
                strSubCategory.Remove(L'&');
            }
            if (m_bAutoSetFromMenus) {
                // With bPopup the submenu as a whole becomes a button that can be dragged, in
                // addition to the commands inside it.
                if (bPopup) {
                    CVizoToolbarMenuButton button(kSheetSubmenuId, hSub, -1, strText);
                    button.SetTearOff(uiTearOffId);
                    AddCommandButton(strSubCategory, button);
                }
                // A null submenu handle needs no test here, because the call returns at once for
                // it.
                CollectMenuCommands(hSub, bPopup, strSubCategory, strPath + strText);
            } else {
                CollectMenuCommands(hSub, bPopup, nullptr, nullptr);
            }
            continue;
        }
        // 4.
        if (bPopup && uiCmd >= kFirstWindowCmd && uiCmd <= kLastWindowCmd)
            bWindowCmd = TRUE;
        CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get();
        // The entry stands for the list of user tools and is replaced by the tools themselves.
        // Without a category this is skipped and the entry is handled like any other command.
        if (!strCategory.IsEmpty() && pTools != nullptr && uiCmd == pTools->GetToolsEntryCommand()) {
            AddUserToolCommands(strCategory);
            continue;
        }
        // The application's window-list entry is left out of the catalogue.
        if (auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp()); pApp != nullptr && uiCmd == pApp->GetWindowListCommand())
            continue;
        CVizoToolbarButton button(uiCmd, -1, strText, FALSE, FALSE);
        // Commands below the top level also carry their menu path, which ListAllCommands shows in
        // preference to the plain text, so equal texts from different menus can be told apart.
        if (!strPath.IsEmpty())
            button.m_strTextCustom = VIZOMakeCommandPath(strPath, strText);
        // An empty category must be passed as null: AddCommandButton files null under all commands
        // but would take an empty string as a category name.
        AddCommandButton(strCategory.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strCategory), button);
    }
    // 5. A window menu of an MDI frame that has a window-list dialog offers it too.
    if (bPopup && bWindowCmd && !strCategory.IsEmpty()) {
        if (IVizoFrameImpl* pImpl = VIZOCustomizeFrameImpl(m_pParentFrame); pImpl != nullptr) {
            CString strDialog;
            // Zero means the frame offers no such dialog, and then nothing is added.
            if (const UINT uiDialog = pImpl->GetWindowsDialogCommand(strDialog); uiDialog != 0) {
                CVizoToolbarButton button(uiDialog, -1, strDialog, FALSE, FALSE);
                AddCommandButton(strCategory, button);
            }
        }
    }
}

// Reads the shared menus of the document templates first and the frame's own menu after them. Both
// walks pass FALSE for bPopup, so only the commands enter and submenus do not become buttons.
void CVizoToolbarCustomize::SetupFromMenus()
{
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pDocManager != nullptr) {
        for (POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
            // Only multi-document templates have a shared menu; others give null here and are
            // passed over.
            auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pApp->m_pDocManager->GetNextDocTemplate(pos));
            if (pTemplate != nullptr && pTemplate->m_hMenuShared != nullptr)
                CollectMenuCommands(pTemplate->m_hMenuShared, FALSE, nullptr, nullptr);
        }
    }
    IVizoFrameImpl* pImpl = VIZOCustomizeFrameImpl(m_pParentFrame);
    if (pImpl == nullptr)
        return;
    // The menu bar's default menu is the second choice. If that is missing too, the null handle
    // simply makes the walk below do nothing.
    HMENU hDefault = pImpl->GetDefaultMenu();
    if (hDefault == nullptr)
        if (auto* pMenuBar = dynamic_cast<CVizoMenuBar*>(m_pMenuBar))
            hDefault = pMenuBar->GetDefaultMenu();
    CollectMenuCommands(hDefault, FALSE, nullptr, nullptr);
}

void CVizoToolbarCustomize::ListAllCommands(CListBox& wndListOfCommands) const
{
    const CVizoCommandCatalogue::Category* pAll = m_catalogue.Find(m_catalogue.GetAllCommandsName());
    if (pAll == nullptr)
        return;
    for (const CVizoToolbarButton* pButton : pAll->m_buttons) {
        const CString& strShown = pButton->m_strTextCustom.IsEmpty() ? pButton->m_strText : pButton->m_strTextCustom;
        // The data is set at the index AddString returns, because a sorted list may insert the
        // text anywhere. A negative index means the list could not take it. The item data is the
        // command id.
        const int iItem = wndListOfCommands.AddString(strShown);
        if (iItem >= 0)
            wndListOfCommands.SetItemData(iItem, pButton->m_nID);
    }
}

namespace {
// Shared by the list box and combo box versions, which differ only in the two callbacks. Item data
// is a pointer into the catalogue, not a copy, so it must not be used after the sheet or the
// category is gone.
template <class TList, class TAdd, class TData>
void ListCategories(const CVizoCommandCatalogue& catalogue, BOOL bAddAll, TAdd add, TData setData)
{
    // Buttons with id 0 or -1 are menus, not commands. A category made up only of those is listed
    // only when bAddAll is set.
    auto holdsCommand = [](const CVizoCommandCatalogue::Category& category) {
        for (const CVizoToolbarButton* p : category.m_buttons)
            if (p->m_nID != 0 && p->m_nID != kSheetSubmenuId)
                return true;
        return false;
    };
    for (const CString& strName : catalogue.GetOrder()) {
        CVizoCommandCatalogue::Category* pCategory = catalogue.Find(strName);
        if (pCategory == nullptr || (!bAddAll && !holdsCommand(*pCategory)))
            continue;
        const int iItem = add(strName);
        if (iItem >= 0)
            setData(iItem, reinterpret_cast<DWORD_PTR>(pCategory));
    }
    // The all-commands entry is added last and without the test for commands. While nothing has
    // been filed under it, Find gives null and the item data is 0, so readers must allow for that.
    const CString& strAll = catalogue.GetAllCommandsName();
    const int iItem = add(strAll);
    if (iItem >= 0)
        setData(iItem, reinterpret_cast<DWORD_PTR>(catalogue.Find(strAll)));
}
} // namespace

void CVizoToolbarCustomize::ListCategoriesInList(CListBox& wndList, BOOL bAddAll) const
{
    ListCategories<CListBox>(
        m_catalogue, bAddAll, [&](const CString& s) { return wndList.AddString(s); },
        [&](int i, DWORD_PTR d) { wndList.SetItemData(i, d); });
}

void CVizoToolbarCustomize::ListCategoriesInCombo(CComboBox& wndCombo, BOOL bAddAll) const
{
    ListCategories<CComboBox>(
        m_catalogue, bAddAll, [&](const CString& s) { return wndCombo.AddString(s); },
        [&](int i, DWORD_PTR d) { wndCombo.SetItemData(i, d); });
}

void CVizoToolbarCustomize::AllowUserToolbars(BOOL bAllow)
{
    // Needs no null test, since the constructor builds this page under every set of flags.
    m_pToolbarsPage->AllowUserToolbars(bAllow);
}

BOOL CVizoToolbarCustomize::EditButtonImage(CWnd* pParent, HBITMAP hBitmap, int nBitsPerPixel)
{
    CVizoImageEditDlg dlg(hBitmap, pParent, nBitsPerPixel);
    return dlg.DoModal() == IDOK;
}

void CVizoToolbarCustomize::UpdateToolbarCheck(CVizoToolBar* pToolBar, BOOL bShow)
{
    // A page gets its window only when it is first shown. Before that there is no check to update,
    // so the call is dropped.
    if (m_pToolbarsPage != nullptr && ::IsWindow(m_pToolbarsPage->GetSafeHwnd()))
        m_pToolbarsPage->ShowToolBar(pToolBar, bShow);
}

// ---- customise mode ----

void CVizoToolbarCustomize::SwitchCustomizeMode(BOOL bOn)
{
    // Entering must be paired with leaving: the list of disabled windows is rebuilt on each entry
    // from windows that are still enabled, so a second entry would forget those from the first.
    if (m_pParentFrame == nullptr || !::IsWindow(m_pParentFrame->GetSafeHwnd()))
        return;
    BeginWaitCursor();
    if (bOn) {
        // 1. Frame children other than bars.
        m_disabledWindows.clear();
        for (CWnd* pChild = m_pParentFrame->GetWindow(GW_CHILD); pChild != nullptr;
             pChild = pChild->GetWindow(GW_HWNDNEXT)) {
            // GetWindow may return a temporary wrapper that knows nothing of the real class. Only
            // the permanent object, if there is one, can answer IsKindOf; a child without one
            // counts as no bar and is disabled.
            CWnd* pPermanent = CWnd::FromHandlePermanent(pChild->GetSafeHwnd());
            const BOOL bBar = pPermanent != nullptr &&
                              (pPermanent->IsKindOf(RUNTIME_CLASS(CControlBar)) ||
                               pPermanent->IsKindOf(RUNTIME_CLASS(CVizoDockBar)) ||
                               pPermanent->IsKindOf(RUNTIME_CLASS(CVizoOutlookBar)) ||
                               pPermanent->IsKindOf(RUNTIME_CLASS(CVizoReBar)) ||
                               pPermanent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)));
            // The sheet itself must stay enabled, or the user could not leave the mode.
            if (bBar || pChild->GetSafeHwnd() == GetSafeHwnd())
                continue;
            // Only what this switch disables is enabled again on leaving.
            if (pChild->IsWindowEnabled()) {
                pChild->EnableWindow(FALSE);
                m_disabledWindows.push_back(pChild->GetSafeHwnd());
            }
        }
        // 2. Floating mini frames that hold no toolbar.
        IVizoFrameImpl* pImpl = VIZOCustomizeFrameImpl(m_pParentFrame);
        if (auto* pDock = dynamic_cast<CVizoDockManager*>(pImpl != nullptr ? pImpl->GetDockManager() : nullptr)) {
            for (CVizoMiniFrameWnd* pMini : pDock->GetMiniFrames()) {
                if (pMini == nullptr || !::IsWindow(pMini->GetSafeHwnd()))
                    continue;
                CWnd* pBar = pMini->GetControlBar();
                // Floating toolbars stay enabled, because their buttons are what the user is
                // customising.
                if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar)))
                    continue;
                if (pMini->IsWindowEnabled()) {
                    pMini->EnableWindow(FALSE);
                    m_disabledWindows.push_back(pMini->GetSafeHwnd());
                }
            }
        }
    } else {
        // Handles are kept instead of CWnd pointers, because a window may be destroyed while the
        // mode is on; IsWindow skips those.
        for (HWND hwnd : m_disabledWindows)
            if (::IsWindow(hwnd))
                ::EnableWindow(hwnd, TRUE);
        m_disabledWindows.clear();
    }
    m_bInCustomizeMode = bOn;

    // 3.
    const BOOL bLocked = ::LockWindowUpdate(m_pParentFrame->GetSafeHwnd());
    // Toolbars learn of the mode before the frame is told, so a frame handler that looks at them
    // sees the new state. On leaving they get null and so drop their pointer to the sheet.
    CVizoToolBar::SetCustomizeMode(bOn ? this : nullptr);
    m_pParentFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_CUSTOMIZE, bOn);
    if (bLocked)
        ::LockWindowUpdate(nullptr);

    // 4.
    if (!bOn) {
        // Posted rather than sent, so the active window takes up the focus after the current
        // message has finished.
        if (CWnd* pActive = m_pParentFrame->GetActiveWindow())
            pActive->PostMessage(WM_SETFOCUS);
    }
    EndWaitCursor();
}

// ---- the window ----

BOOL CVizoToolbarCustomize::OnInitDialog()
{
    // The base class must run first, since it creates the buttons and tabs that are measured and
    // moved below.
    const BOOL bResult = CVizoPropertySheet::OnInitDialog();

    // 1.
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pCancel == nullptr)
        return bResult;
    // A modeless property sheet hides its standard buttons, so Cancel has to be shown and enabled
    // before it can serve as Close.
    pCancel->ShowWindow(SW_SHOW);
    pCancel->EnableWindow(TRUE);

    // 2. Room for the Close button below the pages.
    CRect rectCancel;
    pCancel->GetWindowRect(&rectCancel);
    ScreenToClient(&rectCancel);
    CRect rectSheet;
    GetWindowRect(&rectSheet);
    // With a Cancel button 23 pixels high the sheet grows by 23 + 16 = 39 pixels, less the small
    // caption height when the visual manager draws the frame.
    int cy = rectSheet.Height() + rectCancel.Height() + 16;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs && pVM != nullptr && pVM->IsThemedFrameNonClient())
        cy -= ::GetSystemMetrics(SM_CYSMCAPTION);
    SetWindowPos(nullptr, 0, 0, rectSheet.Width(), cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // 3. Cancel becomes the default "Close" at the right, below the pages
    // whichever look laid them out (a look's own tabs may reach past the
    // place the platform gave the button).
    CRect rectClient;
    GetClientRect(&rectClient);
    // Starts 4 pixels below the old place and is pushed down by any visible child. With the old
    // top at 300 and a tab control ending at 310, the result is max(304, 318) = 318.
    int yCancel = rectCancel.top + 4;
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        const int nId = pChild->GetDlgCtrlID();
        // Tests the style bit, not IsWindowVisible, which is false for every child as long as the
        // sheet itself is not on screen. The standard buttons are left out, as they do not belong
        // to the page area.
        if ((pChild->GetStyle() & WS_VISIBLE) == 0 || nId == IDOK || nId == IDCANCEL || nId == IDHELP || nId == ID_APPLY_NOW)
            continue;
        CRect rect;
        pChild->GetWindowRect(&rect);
        ScreenToClient(&rect);
        yCancel = std::max(yCancel, static_cast<int>(rect.bottom) + 8);
    }
    // Makes room if the button plus an 8 pixel margin does not fit. With yCancel 318, height 23
    // and a client bottom of 330, 349 is needed and the sheet grows by 19. The client area is read
    // again because both buttons are placed from it.
    if (yCancel + rectCancel.Height() + 8 > rectClient.bottom) {
        GetWindowRect(&rectSheet);
        SetWindowPos(nullptr, 0, 0, rectSheet.Width(),
                     rectSheet.Height() + yCancel + rectCancel.Height() + 8 - rectClient.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(&rectClient);
    }
    const int yOld = yCancel - 4;
    pCancel->SetWindowPos(nullptr, rectClient.right - 8 - rectCancel.Width(), yCancel, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Takes the default style from OK, so that Close is the one drawn as the default button.
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->ModifyStyle(BS_DEFPUSHBUTTON, 0);
    pCancel->ModifyStyle(0, BS_DEFPUSHBUTTON);
    pCancel->SetWindowText(VIZOLoadCustomizeString(IDS_VIZO_CUSTOMIZE_CLOSE));

    // 4. The Help button.
    CWnd* pHelp = GetDlgItem(IDHELP);
    if (pHelp != nullptr && ::IsWindow(pHelp->GetSafeHwnd())) {
        if (m_uiFlags & kNoHelp) {
            pHelp->ShowWindow(SW_HIDE);
            pHelp->EnableWindow(FALSE);
        } else {
            // A Help button that already has a CVizoButton is reused, because a window can be
            // attached to only one permanent object. Otherwise the new object is kept in
            // m_pHelpButton, as it has to live as long as the window it subclasses.
            auto* pButton = dynamic_cast<CVizoButton*>(CWnd::FromHandlePermanent(pHelp->GetSafeHwnd()));
            if (pButton == nullptr) {
                m_pHelpButton = std::make_unique<CVizoButton>();
                pButton = static_cast<CVizoButton*>(m_pHelpButton.get());
                pButton->SubclassWindow(pHelp->GetSafeHwnd());
            }
            pButton->ShowWindow(SW_SHOW);
            pButton->EnableWindow(TRUE);
            BOOL bImage = FALSE;
            {
                // Looked for in every module, as the button's loader does: the
                // image lives with the toolkit, not with the application.
                const BOOL b32 = VIZOGetGlobalData().m_nBitsPerPixel >= 16;
                const UINT uiImage = b32 ? IDB_VIZO_CUSTOMIZE_HELP32 : IDB_VIZO_CUSTOMIZE_HELP;
                bImage = PlatformFindResourceHandle(MAKEINTRESOURCEW(uiImage), MAKEINTRESOURCEW(b32 ? 10 : 2)) != nullptr ||
                         PlatformFindResourceHandle(MAKEINTRESOURCEW(uiImage), L"PNG") != nullptr;
                if (bImage)
                    pButton->SetImageByID(uiImage);
                // A resource that was found but gave no picture has zero width; it counts as
                // missing, so the button does not end up blank.
                bImage = bImage && pButton->GetImageSize().cx > 0;
            }
            // Without its image the button keeps its text.
            if (bImage)
                pButton->SetWindowText(L"");
            // Comes after image and text are settled, since the size depends on both.
            pButton->SizeToContent();
            pButton->SetWindowPos(nullptr, rectClient.left + 8, yOld, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return bResult;
}

BOOL CVizoToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        // Goes through OnClose rather than the base class, so the Close button is held to the same
        // tools check as the window's close box.
        OnClose();
        return TRUE;
    case IDHELP:
        // The frame receives the index of the active page and the sheet, so it can choose the help
        // topic.
        if (m_pParentFrame != nullptr)
            m_pParentFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_CUSTOMIZEHELP, static_cast<WPARAM>(GetActiveIndex()),
                                        reinterpret_cast<LPARAM>(this));
        return TRUE;
    default:
        return CVizoPropertySheet::OnCommand(wParam, lParam);
    }
}

void CVizoToolbarCustomize::OnClose()
{
    // Tools the sheet's owner refuses keep the sheet open on the Tools page.
    CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get();
    // The check applies only if the Tools page is really in the sheet; with no page to return to,
    // a refusal would leave the user stuck.
    if (pTools != nullptr && m_pToolsPage != nullptr && GetPageIndex(m_pToolsPage.get()) >= 0 &&
        !ValidateUserTools(pTools->GetUserTools())) {
        if (GetActivePage() != m_pToolsPage.get())
            SetActivePage(m_pToolsPage.get());
        return;
    }
    // Ends in PostNcDestroy, which deletes the sheet, so no member may be touched after this call.
    // The callers only return a constant.
    DestroyWindow();
}

BOOL CVizoToolbarCustomize::OnHelpInfo(HELPINFO* pHelpInfo)
{
    // With context help on, a request for a control goes to the help file: control 16601 asks for
    // topic 16601 + 0x41000 = 282841. Other requests go to the frame, as the Help button's do.
    if ((m_uiFlags & kContextHelp) && pHelpInfo != nullptr && pHelpInfo->iContextType == HELPINFO_WINDOW) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr)
            pApp->WinHelp(static_cast<DWORD_PTR>(pHelpInfo->iCtrlId) + kHelpIdBase, 8);
        return TRUE;
    }
    if (m_pParentFrame != nullptr)
        m_pParentFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_CUSTOMIZEHELP, static_cast<WPARAM>(GetActiveIndex()),
                                    reinterpret_cast<LPARAM>(this));
    return TRUE;
}

void CVizoToolbarCustomize::OnContextMenuHelp(CWnd* pWnd)
{
    if (!(m_uiFlags & kContextHelp) || pWnd == nullptr)
        return;
    // Static because only a raw pointer is handed on; the table is built at the first use and
    // stays valid for as long as help may read it.
    static const std::vector<DWORD> s_helpIds = MakeHelpIds();
    if (g_pWorkspace != nullptr)
        g_pWorkspace->OnWinHelp(pWnd, reinterpret_cast<DWORD_PTR>(s_helpIds.data()));
}

LRESULT CVizoToolbarCustomize::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Help, context menu and close requests are caught before the base class sees them. A context
    // menu request without kContextHelp still gets the default handling.
    switch (message) {
    case WM_HELP:
        return OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
    case WM_CONTEXTMENU:
        if (m_uiFlags & kContextHelp) {
            OnContextMenuHelp(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
            return 0;
        }
        break;
    case WM_CLOSE:
        OnClose();
        return 0;
    default:
        break;
    }
    return CVizoPropertySheet::WindowProc(message, wParam, lParam);
}

void CVizoToolbarCustomize::PostNcDestroy()
{
    // Modeless: leaving customise mode and deleting go with the window.
    if (s_pCurrentSheet == this)
        s_pCurrentSheet = nullptr;
    // Runs while the sheet's members still exist, because the list of windows to enable again is
    // one of them. The current-sheet pointer is already null, so frame code called from here finds
    // no open sheet.
    SwitchCustomizeMode(FALSE);
    CVizoPropertySheet::PostNcDestroy();
    delete this;
}
