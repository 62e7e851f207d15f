/*
 * Lets the user browse ribbon commands by tab, see the keys bound to a command and add or remove
 * keys. The data flows downwards: the target picks the accelerator table loaded into m_table, the
 * category fills the command list, and the command fills the current keys. Each selection handler
 * calls the next one down, so later controls and members such as m_pSelCommand and m_iSelEntry
 * follow the earlier choice. Changes are made in m_table first and then installed through the
 * keyboard manager.
 */
#include "VizoRibbonKeyboardCustomizeDlg.h"


#include "VizoBaseRibbonElement.h"
#include "VizoDialogServices.h"
#include "VizoFrameServices.h"
#include "VizoKeyTargets.h"
#include "VizoKeyboardManager.h"
#include "VizoMenuImages.h"
#include "VizoPropertyPage.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoWinApp.h"

#include "DataExchange.h"
#include "Resources.h"
#include "DocManager.h"
#include "MultiDocTemplate.h"
#include "WinApp.h"
#include "toolkit_resource.h"


CVizoRibbonKeyboardCustomizeDlg::CVizoRibbonKeyboardCustomizeDlg(CVizoRibbonBar* pBar, CWnd* pParent)
    : CVizoDialog(IDD_VIZO_RIBBON_KEYBOARD, pParent), m_wndCommands(pBar, FALSE, 0, TRUE), m_pRibbonBar(pBar)
{
}

CVizoRibbonKeyboardCustomizeDlg::~CVizoRibbonKeyboardCustomizeDlg() = default;

void CVizoRibbonKeyboardCustomizeDlg::RunFromPage(CVizoRibbonBar* pBar, CVizoPropertyPage& page)
{
    CVizoRibbonKeyboardCustomizeDlg dlg(pBar, &page);
    // The style is switched on before DoModal, so it is already in force when the dialog's window
    // is created.
    if (page.IsVisualManagerStyle())
        dlg.EnableVisualManagerStyle(TRUE, TRUE);
    dlg.DoModal();
}

void CVizoRibbonKeyboardCustomizeDlg::InitPageButtons(CVizoPropertyPage& page, BOOL bAllowKeyboard,
                                                      CVizoButton& wndKeyboard, CVizoButton& wndUp,
                                                      CVizoButton& wndDown)
{
    if (!bAllowKeyboard || g_pKeyboardManager == nullptr) {
        if (CWnd* pLabel = page.GetDlgItem(IDC_VIZO_RIBBON_KEYBOARD_LABEL))
            pLabel->ShowWindow(SW_HIDE);
        wndKeyboard.EnableWindow(FALSE);
        wndKeyboard.ShowWindow(SW_HIDE);
    }
    wndUp.SetStdImage(CVizoMenuImages::IdArrowUp, CVizoMenuImages::ImageBlack, CVizoMenuImages::IdArrowUp,
                      CVizoMenuImages::ImageGray);
    wndUp.SetTooltip(L"Up");
    wndDown.SetStdImage(CVizoMenuImages::IdArrowDown, CVizoMenuImages::ImageBlack, CVizoMenuImages::IdArrowDown,
                        CVizoMenuImages::ImageGray);
    wndDown.SetTooltip(L"Down");
}

void CVizoRibbonKeyboardCustomizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_CATEGORY, m_wndCategories);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_COMMANDS, m_wndCommands);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_CURRENT_KEYS, m_wndCurrentKeys);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_NEW_KEY, m_wndNewKey);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_VIEW_TYPE, m_wndTarget);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_VIEW_ICON, m_wndIcon);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_ASSIGNED_LABEL, m_wndAssignedToLabel);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_ASSIGN, m_wndAssign);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_REMOVE, m_wndRemove);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_RESET_ALL, m_wndResetAll);
    DDX_Text(pDX, IDC_VIZO_CUSTOMIZE_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_VIZO_KEYBOARD_ASSIGNED_TO, m_strAssignedTo);
}

BOOL CVizoRibbonKeyboardCustomizeDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    m_pFrame = m_pRibbonBar != nullptr ? dynamic_cast<CFrameWnd*>(m_pRibbonBar->GetParentFrame()) : nullptr;
    CVizoRibbonCustomizationData* pData = m_pRibbonBar != nullptr ? m_pRibbonBar->GetCustomizationData() : nullptr;
    // A name from the customization data wins over the tab's own name. A tab with a context is
    // prefixed by it, so a tab "Design" in a context called "Table Tools" reads "Table Tools |
    // Design".
    auto addTab = [&](CVizoRibbonCategory* pCategory) {
        CString strName;
        if (pData == nullptr || !pData->GetCategoryName(pCategory, strName))
            strName = pCategory->GetName();
        CString strContext;
        if (pCategory->GetContextID() != 0 &&
            m_pRibbonBar->GetContextName(pCategory->GetContextID(), strContext) && !strContext.IsEmpty())
            strName = strContext + L" | " + strName;
        // The category pointer travels as item data at the index AddString returns, so the link
        // holds even if the list box sorts its strings.
        m_wndCategories.SetItemDataPtr(m_wndCategories.AddString(strName), pCategory);
    };
    if (m_pRibbonBar != nullptr) {
        if (CVizoRibbonCategory* pMain = m_pRibbonBar->GetMainCategory())
            addTab(pMain);
        for (int i = 0; i < m_pRibbonBar->GetCategoryCount(); ++i) {
            CVizoRibbonCategory* pCategory = m_pRibbonBar->GetCategory(i);
            // The main category was added before this loop. Custom tabs, tabs hidden by mask and
            // the print preview tab are left out of the list.
            if (!pCategory->IsCustom() && !pCategory->IsHiddenByMask() &&
                pCategory != m_pRibbonBar->GetPrintPreviewCategory())
                addTab(pCategory);
        }
    }
    CString strAll;
    strAll.LoadString(IDS_VIZO_ALL_COMMANDS);
    // This entry gets no item data, and OnSelectCategory takes the resulting null pointer to mean
    // every command of the bar. The literal text stands in when the string resource is missing.
    m_wndCategories.AddString(strAll.IsEmpty() ? CString(L"All Commands") : strAll);
    m_wndCategories.SetCurSel(0);

    // The order matters: OnSelectTarget loads m_table, OnSelectCategory then fills the commands
    // and looks up their keys in that table, and OnNewKey sets the Assign state last, for the
    // command now selected.
    VIZOListKeyTargets(m_wndTarget, m_bListTemplates, m_pFrame);
    OnSelectTarget();
    OnSelectCategory();
    OnNewKey();
    return TRUE;
}

void CVizoRibbonKeyboardCustomizeDlg::OnSelectCategory()
{
    const int iSel = m_wndCategories.GetCurSel();
    if (iSel < 0)
        return;
    if (auto* pCategory = static_cast<CVizoRibbonCategory*>(m_wndCategories.GetItemDataPtr(iSel))) {
        m_wndCommands.FillFromCategory(pCategory, TRUE);
    } else if (m_pRibbonBar != nullptr) {
        std::list<UINT> ids;
        m_pRibbonBar->GetItemIDsList(ids);
        m_wndCommands.FillFromIds(ids, TRUE, TRUE);
    }
    // Key entry stays off until OnSelectCommand finds a selected command, so an empty category
    // leaves it disabled.
    m_wndNewKey.EnableWindow(FALSE);
    if (m_wndCommands.GetCount() > 0)
        m_wndCommands.SetCurSel(0);
    OnSelectCommand();
}

void CVizoRibbonKeyboardCustomizeDlg::OnSelectCommand()
{
    m_strDescription.Empty();
    m_wndCurrentKeys.ResetContent();
    // Emptying the list drops its selection, so this call resets m_iSelEntry to -1 and disables
    // Remove. Otherwise Remove could act on an entry of the previous command.
    OnSelectCurrentKey();
    m_pSelCommand = m_wndCommands.GetSelectedCommand();
    if (m_pSelCommand == nullptr) {
        m_wndNewKey.EnableWindow(FALSE);
        UpdateData(FALSE);
        return;
    }
    const UINT uiCmd = m_pSelCommand->GetID();
    // The frame's prompt text is preferred, but it needs a live frame window and a non-zero
    // command ID. Without either, the element's own description is shown.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr && uiCmd != 0)
        m_pFrame->GetMessageString(uiCmd, m_strDescription);
    else
        m_strDescription = m_pSelCommand->GetDescription();
    // The ID is cut to 16 bits because accelerator entries store their command as a WORD.
    for (int iEntry : m_table.FindCommand(static_cast<WORD>(uiCmd)))
        AddKeyLine(iEntry);
    m_wndNewKey.EnableWindow(TRUE);
    UpdateData(FALSE);
}

void CVizoRibbonKeyboardCustomizeDlg::OnSelectCurrentKey()
{
    const int iSel = m_wndCurrentKeys.GetCurSel();
    // The item data is the entry's index in m_table, not its position in the list box; OnRemove
    // relies on this index.
    m_iSelEntry = iSel >= 0 ? static_cast<int>(m_wndCurrentKeys.GetItemData(iSel)) : -1;
    m_wndRemove.EnableWindow(iSel >= 0);
}

void CVizoRibbonKeyboardCustomizeDlg::OnSelectTarget()
{
    // When no table could be loaded, the key list and the selection stay as they were.
    if (!VIZOLoadKeyTarget(m_wndTarget, m_wndIcon, m_pFrame, m_table, m_pSelTemplate))
        return;
    OnSelectCommand();
}

void CVizoRibbonKeyboardCustomizeDlg::AddKeyLine(int iEntry)
{
    VIZOAddKeyLine(m_wndCurrentKeys, m_table, iEntry);
}

CString CVizoRibbonKeyboardCustomizeDlg::CommandName(UINT uiID) const
{
    // An element on the bar answers even if both its text and its tooltip are empty; the string
    // resource is tried just for IDs the bar does not know.
    if (CVizoBaseRibbonElement* p = m_pRibbonBar != nullptr ? m_pRibbonBar->FindByID(uiID, FALSE) : nullptr) {
        CString str = p->GetText();
        if (str.IsEmpty())
            str = p->GetToolTipText();
        return str;
    }
    CString strName = L"????";
    CString strResource;
    if (strResource.LoadString(uiID)) {
        // The second line-break-separated part names the command.
        const int nFirst = strResource.Find(L'\n');
        if (nFirst < 0) {
            strName.Empty();
        } else {
            // With "Save the file\nSave\nExtra" the breaks are at 13 and 18, so Mid(14, 4) gives
            // "Save". Without a second break the rest of the string is taken, and a string with no
            // break at all gives an empty name.
            const int nSecond = strResource.Find(L'\n', nFirst + 1);
            strName = nSecond < 0 ? strResource.Mid(nFirst + 1) : strResource.Mid(nFirst + 1, nSecond - nFirst - 1);
        }
    }
    return strName;
}

void CVizoRibbonKeyboardCustomizeDlg::OnNewKey()
{
    const UINT uiSel = m_pSelCommand != nullptr ? m_pSelCommand->GetID() : 0;
    // The helper works out which command holds the typed key and calls back into CommandName to
    // get a readable name for it. UpdateData then brings m_strAssignedTo to the screen.
    m_bKeyUsed = VIZOShowKeyOwner(m_wndNewKey, m_table, uiSel, m_wndAssign, m_wndAssignedToLabel, m_strAssignedTo,
                                  [this](WORD wOwner) { return CommandName(wOwner); });
    UpdateData(FALSE);
}

void CVizoRibbonKeyboardCustomizeDlg::InstallTable()
{
    // The frame is passed just when no template is selected, so one call does not name both a
    // template and a frame as the table's target.
    CVizoKeyboardManager::UpdateAccelTable(dynamic_cast<CMultiDocTemplate*>(m_pSelTemplate), m_table.GetData(),
                                           m_table.GetCount(), m_pSelTemplate == nullptr ? m_pFrame : nullptr);
}

void CVizoRibbonKeyboardCustomizeDlg::OnAssign()
{
    if (m_pSelCommand == nullptr || !m_wndNewKey.IsKeyDefined())
        return;
    const ACCEL* pAccel = m_wndNewKey.GetAccel();
    const int iEntry = m_table.Assign(pAccel->fVirt, pAccel->key, static_cast<WORD>(m_pSelCommand->GetID()));
    // A negative index means the table took no new entry, so nothing is installed and the typed
    // key stays in the box.
    if (iEntry < 0)
        return;
    InstallTable();
    AddKeyLine(iEntry);
    // The key is cleared before OnNewKey runs, so the Assign button and the owner text are worked
    // out for an empty box, not for the key just assigned.
    m_wndNewKey.ResetKey();
    OnNewKey();
    m_wndCommands.SetFocus();
    m_bKeyUsed = FALSE;
}

void CVizoRibbonKeyboardCustomizeDlg::OnRemove()
{
    if (!m_table.Remove(m_iSelEntry))
        return;
    // The index belonged to the removed entry. OnSelectCommand then rebuilds the key lines from
    // m_table, because the remaining lines hold indexes taken before the removal.
    m_iSelEntry = -1;
    InstallTable();
    OnSelectCommand();
    m_wndCommands.SetFocus();
}

void CVizoRibbonKeyboardCustomizeDlg::OnResetAll()
{
    if (!VIZOResetAllKeys(this, m_pFrame))
        return;
    // m_table is a working copy, so after a reset it is loaded again from the selected target;
    // that also refreshes the key list.
    OnSelectTarget();
}

BOOL CVizoRibbonKeyboardCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The three buttons act on any notification code, while the lists, the combo box and the key
    // box react to one code each. Other codes from these controls end here and do not reach the
    // base class.
    const UINT nCode = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_VIZO_KEYBOARD_ASSIGN:
        OnAssign();
        return TRUE;
    case IDC_VIZO_KEYBOARD_REMOVE:
        OnRemove();
        return TRUE;
    case IDC_VIZO_KEYBOARD_RESET_ALL:
        OnResetAll();
        return TRUE;
    case IDC_VIZO_KEYBOARD_CATEGORY:
        if (nCode == LBN_SELCHANGE)
            OnSelectCategory();
        return TRUE;
    case IDC_VIZO_KEYBOARD_COMMANDS:
        if (nCode == LBN_SELCHANGE)
            OnSelectCommand();
        return TRUE;
    case IDC_VIZO_KEYBOARD_CURRENT_KEYS:
        if (nCode == LBN_SELCHANGE)
            OnSelectCurrentKey();
        return TRUE;
    case IDC_VIZO_KEYBOARD_VIEW_TYPE:
        if (nCode == CBN_SELCHANGE)
            OnSelectTarget();
        return TRUE;
    case IDC_VIZO_KEYBOARD_NEW_KEY:
        if (nCode == EN_UPDATE)
            OnNewKey();
        return TRUE;
    default:
        break;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}
