/*
 * Keeps the shared manager's user tools, the rows of an editable list and three text fields in
 * step. The CToolsList callbacks change the manager or a tool; ShowTool brings a tool's values
 * into the fields, and OnUpdateTool carries typed text back to it. m_bInUpdate marks the page's
 * own writes to the fields, so they don't return as edits. When the parent is the customise sheet,
 * it is told before and after the shown tool changes, and it can refuse to let the page be left.
 */
#include "VizoToolsPage.h"

#include "VizoDialogServices.h"
#include "VizoListServices.h"
#include "VizoToolbarCustomize.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"

#include "DataExchange.h"
#include "FileDialog.h"
#include "Resources.h"
#include "WinApp.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

CVizoUserToolsManager* ToolsManager()
{
    return CVizoUserToolsManager::Get();
}

CVizoUserTool* ToolOf(CToolsList& list, int iItem)
{
    // A negative index, meaning no selection, gives null, which callers can pass straight to
    // ShowTool to empty the fields.
    return iItem >= 0 ? reinterpret_cast<CVizoUserTool*>(list.GetItemData(iItem)) : nullptr;
}

} // namespace

// ---- the list ----

void CToolsList::OnSelectionChanged()
{
    m_pParent->ShowTool(ToolOf(*this, GetSelectedItem()));
}

BOOL CToolsList::CanRemoveItem(int iItem)
{
    if (CVizoUserToolsManager* pManager = ToolsManager())
        pManager->RemoveTool(ToolOf(*this, iItem));
    // Without this the next ShowTool would pass the removed tool to ToolAboutToChange, and an edit
    // could write to it.
    m_pParent->m_pSelTool = nullptr;
    return TRUE;
}

void CToolsList::OnItemAdded(int iItem)
{
    CVizoUserTool* pTool = m_pParent->CreateNewTool();
    if (pTool == nullptr) {
        // The list has already added the row, so it is taken out again when no tool could be made
        // for it.
        RemoveItem(iItem);
        return;
    }
    pTool->m_strLabel = GetItemText(iItem);
    // Ties the row to its tool; the later callbacks find the tool through this pointer.
    SetItemData(iItem, reinterpret_cast<DWORD_PTR>(pTool));
    m_pParent->ShowTool(pTool);
}

void CToolsList::OnItemRenamed(int iItem)
{
    if (CVizoUserTool* pTool = ToolOf(*this, iItem))
        pTool->m_strLabel = GetItemText(iItem);
}

void CToolsList::OnItemMovedUp(int iItem)
{
    if (CVizoUserToolsManager* pManager = ToolsManager())
        pManager->MoveToolUp(ToolOf(*this, iItem));
}

void CToolsList::OnItemMovedDown(int iItem)
{
    if (CVizoUserToolsManager* pManager = ToolsManager())
        pManager->MoveToolDown(ToolOf(*this, iItem));
}

// ---- the page ----

CVizoToolsPage::CVizoToolsPage() : CVizoPropertyPage(IDD_VIZO_TOOLS_PAGE), m_wndToolsList(this)
{
}

CVizoToolsPage::~CVizoToolsPage() = default;

void CVizoToolsPage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_TOOLS_INITDIR_MENU, m_wndInitialDirBtn);
    DDX_Control(pDX, IDC_VIZO_TOOLS_ARGS_MENU, m_wndArgumentsBtn);
    DDX_Control(pDX, IDC_VIZO_TOOLS_ARGUMENTS, m_wndArgumentsEdit);
    DDX_Control(pDX, IDC_VIZO_TOOLS_INITDIR, m_wndInitialDirEdit);
    DDX_Control(pDX, IDC_VIZO_TOOLS_COMMAND, m_wndCommandEdit);
    DDX_Control(pDX, IDC_VIZO_TOOLS_BROWSE, m_wndBrowseBtn);
    DDX_Control(pDX, IDC_VIZO_TOOLS_LIST, m_wndToolsList);
    DDX_Text(pDX, IDC_VIZO_TOOLS_COMMAND, m_strCommand);
    DDX_Text(pDX, IDC_VIZO_TOOLS_ARGUMENTS, m_strArguments);
    DDX_Text(pDX, IDC_VIZO_TOOLS_INITDIR, m_strInitialDirectory);
}

BOOL CVizoToolsPage::OnInitDialog()
{
    CVizoPropertyPage::OnInitDialog();
    CVizoUserToolsManager* pManager = ToolsManager();
    // The permanent map yields the sheet's real C++ object, which the cast needs, and never a
    // temporary wrapper. Under any other parent m_pSheet is null and the sheet calls are skipped.
    m_pSheet = dynamic_cast<CVizoToolbarCustomize*>(CWnd::FromHandlePermanent(::GetParent(GetSafeHwnd())));
    m_wndToolsList.SetStandardButtons(VIZOEDITLIST_BUTTONS_ALL);
    if (m_pSheet != nullptr)
        m_pSheet->ToolsPageOpened();
    if (pManager != nullptr) {
        // Notifications from the fields are not taken as edits while the rows go in.
        m_bInUpdate = TRUE;
        for (CVizoUserTool* pTool : pManager->GetUserTools())
            m_wndToolsList.AddItem(pTool->m_strLabel, reinterpret_cast<DWORD_PTR>(pTool));
        m_bInUpdate = FALSE;
        struct MenuButton {
            UINT uiMenuId;
            CMenu& menu;
            CVizoMenuButton& button;
        } const buttons[] = {
            {pManager->GetInitialDirMenuID(), m_menuInitialDir, m_wndInitialDirBtn},
            {pManager->GetArgumentsMenuID(), m_menuArguments, m_wndArgumentsBtn},
        };
        for (const MenuButton& b : buttons) {
            // A menu ID of 0 means that no menu is provided; its button is then left as it is.
            if (b.uiMenuId == 0 || !b.menu.LoadMenu(b.uiMenuId))
                continue;
            b.button.ShowWindow(SW_SHOW);
            // The button gets the first popup, not the menu bar around it. The CMenu is a page
            // member, so the handle stays valid after this method returns.
            if (CMenu* pPopup = b.menu.GetSubMenu(0))
                b.button.m_hMenu = pPopup->GetSafeHmenu();
            b.button.m_bRightArrow = TRUE;
        }
    }
    // Run after the list is filled, so fields and buttons start out matching the selected row.
    ShowTool(ToolOf(m_wndToolsList, m_wndToolsList.GetSelectedItem()));
    EnableControls();
    return TRUE;
}

CVizoUserTool* CVizoToolsPage::CreateNewTool()
{
    CVizoUserToolsManager* pManager = ToolsManager();
    if (pManager == nullptr)
        return nullptr;
    // With a limit of 10, the tenth tool is still made while 9 exist; the next request finds 10
    // and is refused with the message.
    if (pManager->GetUserTools().size() >= pManager->GetMaxTools()) {
        CString strFormat;
        strFormat.LoadString(IDS_VIZO_TOOLS_LIMIT);
        CString strText;
        strText.Format(strFormat, static_cast<int>(pManager->GetMaxTools()));
        VIZOShowMessageBox(this, strText, nullptr, MB_OK);
        return nullptr;
    }
    return pManager->CreateNewTool();
}

void CVizoToolsPage::EnableControls()
{
    const BOOL bEnable = m_wndToolsList.GetSelectedItem() >= 0;
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_wndCommandEdit, &m_wndArgumentsEdit, &m_wndInitialDirEdit,
                                                  &m_wndBrowseBtn, &m_wndInitialDirBtn, &m_wndArgumentsBtn})
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->EnableWindow(bEnable);
}

void CVizoToolsPage::ShowTool(CVizoUserTool* pTool)
{
    if (pTool != nullptr) {
        m_strCommand = pTool->GetCommand();
        m_strArguments = pTool->m_strArguments;
        m_strInitialDirectory = pTool->m_strInitialDirectory;
    } else {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
    }
    if (m_pSheet != nullptr)
        m_pSheet->ToolAboutToChange(m_pSelTool);
    m_pSelTool = pTool;
    // Writing the texts raises EN_UPDATE: not an edit of the tool.
    m_bInUpdate = TRUE;
    // The fields are written one after another. Were the first one's EN_UPDATE handled,
    // OnUpdateTool would read the others' old texts and store them in the newly selected tool.
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
    EnableControls();
    if (m_pSheet != nullptr)
        m_pSheet->ToolChanged(m_pSelTool);
}

void CVizoToolsPage::OnUpdateTool()
{
    if (m_bInUpdate)
        return;
    UpdateData(TRUE);
    if (m_pSelTool != nullptr) {
        // The whole set is stored at each change, so the tool is current after every keystroke.
        m_pSelTool->SetCommand(m_strCommand);
        m_pSelTool->m_strArguments = m_strArguments;
        m_pSelTool->m_strInitialDirectory = m_strInitialDirectory;
    } else {
        // With no tool selected there is nowhere to keep the text, so the fields are emptied
        // again.
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
        m_bInUpdate = TRUE;
        UpdateData(FALSE);
        m_bInUpdate = FALSE;
    }
    EnableControls();
}

BOOL CVizoToolsPage::BrowseForCommand(CString& strPath)
{
    CVizoUserToolsManager* pManager = ToolsManager();
    const CString strDefExt = pManager != nullptr ? pManager->GetDefExt() : CString();
    // The filter as the record takes it: "a|b||" with NULs for the bars, two at the end.
    std::wstring filter = pManager != nullptr ? std::wstring(pManager->GetFilter().GetString()) : std::wstring();
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    // Stripping first makes the ending the same however many bars the filter had: "a|b" and
    // "a|b||" both end up as a, NUL, b and two NULs, 5 characters.
    while (!filter.empty() && filter.back() == L'\0')
        filter.pop_back();
    filter.append(2, L'\0');
    // The toolkit's own dialog where the lists library is there, else the plain one.
    std::unique_ptr<CFileDialog> pDialog(VizoListNeighbour::Get().CreateFileDialog(TRUE, OFN_HIDEREADONLY, this));
    if (pDialog == nullptr)
        pDialog = std::make_unique<CFileDialog>(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, this);
    if (!strDefExt.IsEmpty())
        pDialog->SetDefExt(strDefExt);
    // An empty filter is now just the two NULs, so size 2 means there is nothing to set. The
    // dialog keeps a bare pointer, so the string must live until DoModal returns.
    if (filter.size() > 2)
        pDialog->m_ofn.lpstrFilter = filter.c_str();
    if (pDialog->DoModal() != IDOK)
        return FALSE;
    strPath = pDialog->GetPathName();
    return TRUE;
}

void CVizoToolsPage::OnBrowseCommand()
{
    CString strPath;
    if (!BrowseForCommand(strPath))
        return;
    // The new path is written to the fields with edits ignored, then stored by one explicit
    // OnUpdateTool call.
    m_strCommand = strPath;
    m_bInUpdate = TRUE;
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
    OnUpdateTool();
}

void CVizoToolsPage::InsertFromMenu(CVizoMenuButton& button, CVizoEdit& edit)
{
    const UINT uiCmd = static_cast<UINT>(button.m_nMenuResult);
    // A result of 0 means no menu item was chosen.
    if (uiCmd == 0)
        return;
    CString strText;
    // The command ID doubles as the ID of a string resource, whose text is what gets inserted.
    if (!strText.LoadString(uiCmd))
        return;
    for (int i = 0; i < strText.GetLength(); ++i)
        edit.SendMessage(WM_CHAR, static_cast<WPARAM>(strText[i]));
}

void CVizoToolsPage::OnOK()
{
    // Takes in the fields' final texts before the base class closes the page.
    OnUpdateTool();
    CVizoPropertyPage::OnOK();
}

BOOL CVizoToolsPage::OnKillActive()
{
    CVizoUserToolsManager* pManager = ToolsManager();
    // Returning FALSE keeps this page active, so tools the sheet rejects must be put right before
    // the user can leave. Without a sheet or manager there is no check.
    if (m_pSheet != nullptr && pManager != nullptr && !m_pSheet->ValidateUserTools(pManager->GetUserTools()))
        return FALSE;
    return CVizoPropertyPage::OnKillActive();
}

BOOL CVizoToolsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nId) {
    case IDC_VIZO_TOOLS_COMMAND:
    case IDC_VIZO_TOOLS_ARGUMENTS:
    case IDC_VIZO_TOOLS_INITDIR:
        // Edits are picked up at EN_UPDATE; other notifications from the three fields go to the
        // base class.
        if (nCode == EN_UPDATE) {
            OnUpdateTool();
            return TRUE;
        }
        break;
    case IDC_VIZO_TOOLS_BROWSE:
        if (nCode == BN_CLICKED) {
            OnBrowseCommand();
            return TRUE;
        }
        break;
    case IDC_VIZO_TOOLS_ARGS_MENU:
        if (nCode == BN_CLICKED) {
            InsertFromMenu(m_wndArgumentsBtn, m_wndArgumentsEdit);
            return TRUE;
        }
        break;
    case IDC_VIZO_TOOLS_INITDIR_MENU:
        if (nCode == BN_CLICKED) {
            InsertFromMenu(m_wndInitialDirBtn, m_wndInitialDirEdit);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}
