/*
 * Drives the keyboard page as a chain of selections: the category fills the commands list, the
 * command fills the list of its keys, and the selected key decides whether Remove is enabled. The
 * handlers share m_table, the working copy of the chosen target's accelerators, with m_pSelButton
 * and m_iSelEntry as the current command and table entry. Assign and Remove change m_table first
 * and then call InstallTable, which passes the whole table to the keyboard manager. Programmatic
 * selection changes send no notifications, so the handlers call the next one in the chain
 * themselves.
 */
#include "VizoKeyboardPage.h"

#include "VizoDialogServices.h"
#include "VizoKeyTargets.h"
#include "VizoKeyboardManager.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolbarButton.h"

#include "Collections.h"
#include "DC.h"
#include "DataExchange.h"
#include "DocManager.h"
#include "FrameWnd.h"
#include "MultiDocTemplate.h"
#include "Resources.h"
#include "WinApp.h"
#include "toolkit_resource.h"

#include <algorithm>

// Dynamic creation needs a constructor callable without arguments; the defaults in the class
// declaration provide it.
IMPLEMENT_DYNCREATE(CVizoKeyboardPage, CVizoPropertyPage)

CVizoKeyboardPage::CVizoKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CVizoPropertyPage(IDD_VIZO_KEYBOARD_PAGE), m_pParentFrame(pParentFrame), m_bAutoSet(bAutoSet)
{
}

CVizoKeyboardPage::~CVizoKeyboardPage() = default;

// DDX_Control attaches the controls on the first exchange only; later UpdateData calls move just
// the description and the owner text.
void CVizoKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_ASSIGNED_LABEL, m_wndAssignedToTitle);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_NEW_KEY, m_wndNewKey);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_VIEW_TYPE, m_wndViewTypeList);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_VIEW_ICON, m_wndViewIcon);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_REMOVE, m_wndRemoveButton);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_CURRENT_KEYS, m_wndCurrentKeysList);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_CATEGORY, m_wndCategoryList);
    DDX_Control(pDX, IDC_VIZO_KEYBOARD_ASSIGN, m_wndAssignButton);
    DDX_Text(pDX, IDC_VIZO_CUSTOMIZE_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_VIZO_KEYBOARD_ASSIGNED_TO, m_strAssignedTo);
}

// The permanent handle map is used so that no temporary wrapper is made for the parent. The cast
// gives null under any other kind of parent, and the callers then do without a catalogue.
CVizoToolbarCustomize* CVizoKeyboardPage::GetCustomizeSheet() const
{
    return dynamic_cast<CVizoToolbarCustomize*>(CWnd::FromHandlePermanent(::GetParent(GetSafeHwnd())));
}

void CVizoKeyboardPage::ListCategories(CComboBox& wndCategory)
{
    CVizoToolbarCustomize* pSheet = GetCustomizeSheet();
    if (pSheet == nullptr)
        return;
    pSheet->ListCategoriesInCombo(wndCategory, FALSE);
    // The page reads button lists; the catalogue keeps vectors.
    m_sheetLists.clear();
    // The sheet leaves a Category pointer as each line's item data. It is replaced here by a
    // CObList pointer, the type OnSelchangeCategory casts to, so the two must change together.
    for (int i = 0; i < wndCategory.GetCount(); ++i) {
        auto* pCategory = reinterpret_cast<const CVizoCommandCatalogue::Category*>(wndCategory.GetItemData(i));
        auto pList = std::make_unique<CObList>();
        if (pCategory != nullptr)
            for (CVizoToolbarButton* pButton : pCategory->m_buttons)
                pList->AddTail(pButton);
        // The list lives on the heap, so this raw pointer stays valid when the unique_ptr moves
        // into m_sheetLists. The page owns the lists but not the buttons in them. A null category
        // still gets an empty list.
        wndCategory.SetItemDataPtr(i, pList.get());
        m_sheetLists.push_back(std::move(pList));
    }
}

// When the sheet or the name is lacking, strText is left as the caller passed it.
BOOL CVizoKeyboardPage::FindCommandText(UINT uiCmd, CString& strText)
{
    CVizoToolbarCustomize* pSheet = GetCustomizeSheet();
    LPCTSTR lpszText = pSheet != nullptr ? pSheet->FindCommandText(uiCmd) : nullptr;
    if (lpszText == nullptr)
        return FALSE;
    strText = lpszText;
    return TRUE;
}

BOOL CVizoKeyboardPage::AllowKeyAssignment(const ACCEL& accel)
{
    CVizoToolbarCustomize* pSheet = GetCustomizeSheet();
    return pSheet == nullptr || pSheet->AllowKeyAssignment(accel);
}

// The base call comes first because it attaches the controls. The target's table must be loaded
// before the category is shown, since selecting the first command looks its keys up in m_table.
BOOL CVizoKeyboardPage::OnInitDialog()
{
    CVizoPropertyPage::OnInitDialog();
    ListCategories(m_wndCategoryList);
    if (m_wndCategoryList.GetCount() > 0)
        m_wndCategoryList.SetCurSel(0);

    VIZOListKeyTargets(m_wndViewTypeList, m_bAutoSet, m_pParentFrame);
    // The commands list is still empty here, so this loads the table and clears the selection;
    // OnSelchangeCategory then fills the list and selects its first command.
    OnSelchangeViewType();
    OnSelchangeCategory();
    // Nothing to assign until a key is pressed.
    OnUpdateNewShortcutKey();
    return TRUE;
}

void CVizoKeyboardPage::OnSelchangeViewType()
{
    if (!VIZOLoadKeyTarget(m_wndViewTypeList, m_wndViewIcon, m_pParentFrame, m_table, m_pSelTemplate))
        return;
    // The selected command stays the same, but its keys must be read again from the newly loaded
    // table.
    OnSelchangeCommandsList();
}

// Walks the whole list for one text, so OnSelchangeCategory calls it only for buttons with a
// custom text, and not at all for the all-commands category.
int CVizoKeyboardPage::CountSameText(const CObList& buttons, const CString& strText)
{
    int nCount = 0;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(buttons.GetNext(pos));
        if (pButton != nullptr && pButton->m_strText == strText)
            ++nCount;
    }
    return nCount;
}

void CVizoKeyboardPage::OnSelchangeCategory()
{
    UpdateData(TRUE);
    const int iSel = m_wndCategoryList.GetCurSel();
    if (iSel < 0)
        return;
    // One repaint for thousands of lines.
    m_wndCommandsList.SetRedraw(FALSE);
    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();
    auto* pButtons = static_cast<CObList*>(m_wndCategoryList.GetItemDataPtr(iSel));
    CString strCategory;
    m_wndCategoryList.GetLBText(iSel, strCategory);
    const BOOL bAllCommands = strCategory == m_strAllCommands;
    // Measures with the list's own font; a fresh DC would use the system font and give the wrong
    // scroll width.
    CClientDC dc(&m_wndCommandsList);
    CFont* pOldFont = dc.SelectObject(m_wndCommandsList.GetFont());
    int cxMax = 0;
    if (pButtons != nullptr) {
        for (POSITION pos = pButtons->GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoToolbarButton*>(pButtons->GetNext(pos));
            // Null buttons and the IDs 0 and (UINT)-1 get no line; 0 is also what the other
            // handlers use for no command.
            if (pButton == nullptr || pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
                continue;
            CString strLine = pButton->m_strText;
            // The custom text is used where the plain one could be ambiguous. Two buttons called
            // "Options" in one category give a count of 2, so each shows its custom text if it has
            // one; a single "Options" keeps the plain text.
            if (!pButton->m_strTextCustom.IsEmpty() &&
                (bAllCommands || CountSameText(*pButtons, pButton->m_strText) > 1))
                strLine = pButton->m_strTextCustom;
            const int iItem = m_wndCommandsList.AddString(strLine);
            m_wndCommandsList.SetItemDataPtr(iItem, pButton);
            cxMax = std::max(cxMax, static_cast<int>(dc.GetTextExtent(strLine).cx));
        }
    }
    dc.SelectObject(pOldFont);
    m_wndCommandsList.SetRedraw(TRUE);
    m_wndCommandsList.Invalidate();
    // Room beyond the widest line: a line of 240 pixels with a metric of 17 gives an extent of
    // 257.
    m_wndCommandsList.SetHorizontalExtent(cxMax + ::GetSystemMetrics(SM_CXHSCROLL));
    m_wndNewKey.EnableWindow(FALSE);
    // On an empty list this leaves no selection, and the handler called next then keeps the key
    // field disabled.
    m_wndCommandsList.SetCurSel(0);
    OnSelchangeCommandsList();
}

void CVizoKeyboardPage::OnSelchangeCommandsList()
{
    m_strDescription.Empty();
    m_wndCurrentKeysList.ResetContent();
    // Emptying the list dropped its selection, so this sets m_iSelEntry to -1 and disables Remove
    // before new lines arrive.
    OnSelchangeCurrentKeysList();
    const int iSel = m_wndCommandsList.GetCurSel();
    if (iSel < 0) {
        m_pSelButton = nullptr;
        m_wndNewKey.EnableWindow(FALSE);
        UpdateData(FALSE);
        return;
    }
    m_pSelButton = static_cast<CVizoToolbarButton*>(m_wndCommandsList.GetItemDataPtr(iSel));
    const UINT uiCmd = m_pSelButton != nullptr ? m_pSelButton->m_nID : 0;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && uiCmd != 0)
        pFrame->GetMessageString(uiCmd, m_strDescription);
    // FindCommand yields table indexes, and a command may have several keys, each becoming its own
    // line.
    for (int iEntry : m_table.FindCommand(static_cast<WORD>(uiCmd)))
        AddKeyEntry(iEntry);
    m_wndNewKey.EnableWindow(TRUE);
    UpdateData(FALSE);
}

// m_iSelEntry is an index into m_table, not a list row: row 0 may stand for entry 7. OnRemove
// depends on this.
void CVizoKeyboardPage::OnSelchangeCurrentKeysList()
{
    const int iSel = m_wndCurrentKeysList.GetCurSel();
    m_iSelEntry = iSel >= 0 ? static_cast<int>(m_wndCurrentKeysList.GetItemData(iSel)) : -1;
    m_wndRemoveButton.EnableWindow(iSel >= 0);
}

void CVizoKeyboardPage::AddKeyEntry(int iEntry)
{
    VIZOAddKeyLine(m_wndCurrentKeysList, m_table, iEntry);
}

void CVizoKeyboardPage::OnUpdateNewShortcutKey()
{
    const UINT uiSelCmd = m_pSelButton != nullptr ? m_pSelButton->m_nID : 0;
    m_bIsAlreadyAssigned = VIZOShowKeyOwner(m_wndNewKey, m_table, uiSelCmd, m_wndAssignButton, m_wndAssignedToTitle,
                                            m_strAssignedTo, [this](WORD wOwner) {
                                                // Names the owner through the virtual lookup, so a
                                                // derived page can supply its own names; a command
                                                // unknown to the catalogue shows as question marks.
                                                CString strName;
                                                if (!FindCommandText(wOwner, strName))
                                                    strName = L"????";
                                                return strName;
                                            });
    UpdateData(FALSE);
}

// Passes one destination: the template when one is selected, with a null frame, or the parent
// frame when m_pSelTemplate is null.
void CVizoKeyboardPage::InstallTable()
{
    CVizoKeyboardManager::UpdateAccelTable(dynamic_cast<CMultiDocTemplate*>(m_pSelTemplate), m_table.GetData(),
                                           m_table.GetCount(), m_pSelTemplate == nullptr ? m_pParentFrame : nullptr);
}

void CVizoKeyboardPage::OnAssign()
{
    if (m_pSelButton == nullptr || !m_wndNewKey.IsKeyDefined())
        return;
    ACCEL* pAccel = m_wndNewKey.GetAccel();
    // The command is written into the capture field's own entry before the veto, so
    // AllowKeyAssignment sees the complete accelerator.
    pAccel->cmd = static_cast<WORD>(m_pSelButton->m_nID);
    if (!AllowKeyAssignment(*pAccel))
        return;
    // A negative index ends the operation before anything is installed or shown.
    const int iEntry = m_table.Assign(pAccel->fVirt, pAccel->key, pAccel->cmd);
    if (iEntry < 0)
        return;
    InstallTable();
    AddKeyEntry(iEntry);
    // Must come after the last use of pAccel, because it clears the very entry pAccel points to.
    m_wndNewKey.ResetKey();
    OnUpdateNewShortcutKey();
    // Assign has just been disabled with the cleared key, so the focus is moved to a control that
    // can still take input.
    m_wndCommandsList.SetFocus();
    m_bIsAlreadyAssigned = FALSE;
}

void CVizoKeyboardPage::OnRemove()
{
    if (!m_table.Remove(m_iSelEntry))
        return;
    // Removing an entry can change what the stored indexes refer to, so the selection is dropped
    // and the key lines are rebuilt from the table instead of deleting one line.
    m_iSelEntry = -1;
    InstallTable();
    OnSelchangeCommandsList();
    m_wndCommandsList.SetFocus();
}

void CVizoKeyboardPage::OnResetAll()
{
    if (!VIZOResetAllKeys(this, m_pParentFrame))
        return;
    // m_table still holds the keys from before the reset, so the target is loaded again.
    OnSelchangeViewType();
    // OnSelchangeViewType stops early when no target is selected; this call refreshes the key
    // lines in that case too.
    OnSelchangeCommandsList();
}

// Only the listed notification of each control is consumed; its other codes, and unknown controls,
// go on to the base class.
BOOL CVizoKeyboardPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nId) {
    case IDC_VIZO_KEYBOARD_VIEW_TYPE:
        if (nCode == CBN_SELCHANGE) {
            OnSelchangeViewType();
            return TRUE;
        }
        break;
    case IDC_VIZO_KEYBOARD_CATEGORY:
        if (nCode == CBN_SELCHANGE) {
            OnSelchangeCategory();
            return TRUE;
        }
        break;
    case IDC_VIZO_KEYBOARD_COMMANDS:
        if (nCode == LBN_SELCHANGE) {
            OnSelchangeCommandsList();
            return TRUE;
        }
        break;
    case IDC_VIZO_KEYBOARD_CURRENT_KEYS:
        if (nCode == LBN_SELCHANGE) {
            OnSelchangeCurrentKeysList();
            return TRUE;
        }
        break;
    case IDC_VIZO_KEYBOARD_NEW_KEY:
        if (nCode == EN_UPDATE) {
            OnUpdateNewShortcutKey();
            return TRUE;
        }
        break;
    case IDC_VIZO_KEYBOARD_ASSIGN:
        if (nCode == BN_CLICKED) {
            OnAssign();
            return TRUE;
        }
        break;
    case IDC_VIZO_KEYBOARD_REMOVE:
        if (nCode == BN_CLICKED) {
            OnRemove();
            return TRUE;
        }
        break;
    case IDC_VIZO_KEYBOARD_RESET_ALL:
        if (nCode == BN_CLICKED) {
            OnResetAll();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}
