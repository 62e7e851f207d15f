/*
 * Runs a dialog page that edits the quick access toolbar as a plain list. The category combo
 * chooses a source, either a command group or a ribbon tab; its commands fill the left list, and
 * Add copies them into the toolbar's list, where they can be moved or removed. Each change ends by
 * recomputing the button states with UpdateAddState and UpdateQATState, since changing a list from
 * code sends no selection notice. The bar sees nothing until Apply, which posts the list once,
 * together with the position flag.
 */
#include "VizoRibbonCustomizeQATPage.h"

#include "VizoRibbonCustomGroup.h"
#include "VizoRibbonKeyboardCustomizeDlg.h"
#include "VizoRibbonCustomizationData.h"

#include "VizoBaseRibbonElement.h"
#include "VizoDialogServices.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoFrameServices.h"
#include "VizoWinApp.h"

#include "DataExchange.h"
#include "toolkit_resource.h"

#include <algorithm>

// The runtime class data of the group class is defined here; a second IMPLEMENT_DYNAMIC for it in
// the same program would define the same symbols twice.
IMPLEMENT_DYNAMIC(CVizoRibbonCustomGroup, CObject)
// No creation function: a page cannot work without its bar.
IMPLEMENT_DYNAMIC(CVizoRibbonCustomizeQATPage, CVizoPropertyPage)

static const wchar_t kQATSeparatorLine[] = L"----------";

CVizoRibbonCustomizeQATPage::CVizoRibbonCustomizeQATPage(CVizoRibbonBar* pBar)
    : CVizoPropertyPage(IDD_VIZO_RIBBON_QAT_PAGE), m_wndCommandsList(pBar, TRUE, 0), m_wndQATList(pBar, TRUE, 1),
      m_pRibbonBar(pBar)
{
    m_wndCommandsList.m_bCustomizableOnly = TRUE;
    // FALSE only for a bar that has its toolbar on top and replaces the frame caption. A null bar,
    // or one that leaves the caption alone, gives TRUE.
    m_bQATBelow = !(pBar != nullptr && pBar->IsQuickAccessToolbarOnTop() && pBar->IsReplaceFrameCaption());
}

// Defined here and not in the header, because the unique_ptr elements need the full
// CVizoRibbonCustomGroup type to delete it, and the header only declares that name.
CVizoRibbonCustomizeQATPage::~CVizoRibbonCustomizeQATPage() = default;

// Call this before the dialog opens: OnInitDialog is where groups enter the combo. The page owns
// the group. The combo later keeps a raw pointer to it, which stays valid when the vector grows
// because only the unique_ptr moves.
void CVizoRibbonCustomizeQATPage::AddCustomGroup(LPCTSTR lpszName, const std::list<UINT>& lstIDs)
{
    m_arCustomGroups.push_back(std::make_unique<CVizoRibbonCustomGroup>(lpszName, lstIDs));
}

void CVizoRibbonCustomizeQATPage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_RIBBON_KEYBOARD, m_wndKeyboard);
    DDX_Control(pDX, IDC_VIZO_RIBBON_ADD, m_wndAdd);
    DDX_Control(pDX, IDC_VIZO_RIBBON_REMOVE, m_wndRemove);
    DDX_Control(pDX, IDC_VIZO_RIBBON_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, IDC_VIZO_RIBBON_COMMANDS_FROM, m_wndCategory);
    DDX_Control(pDX, IDC_VIZO_RIBBON_QAT_LIST, m_wndQATList);
    DDX_Control(pDX, IDC_VIZO_RIBBON_UP, m_wndUp);
    DDX_Control(pDX, IDC_VIZO_RIBBON_DOWN, m_wndDown);
    // UpdateData(TRUE) overwrites m_nCategory with the combo's index, or -1 for no selection, so
    // whoever needs the previous choice must save it first.
    DDX_CBIndex(pDX, IDC_VIZO_RIBBON_COMMANDS_FROM, m_nCategory);
    DDX_Check(pDX, IDC_VIZO_RIBBON_QAT_BELOW, m_bQATBelow);
}

BOOL CVizoRibbonCustomizeQATPage::OnInitDialog()
{
    CVizoPropertyPage::OnInitDialog();
    m_wndCommandsList.m_bVisualManagerStyle = IsVisualManagerStyle();
    m_wndQATList.m_bVisualManagerStyle = IsVisualManagerStyle();

    CVizoRibbonKeyboardCustomizeDlg::InitPageButtons(*this, m_bAllowKeyboard, m_wndKeyboard, m_wndUp, m_wndDown);

    // The sources: command groups, the main tab, the ordinary tabs, then
    // each context tab, blocks apart by a line.
    for (const auto& pGroup : m_arCustomGroups)
        m_wndCategory.SetItemDataPtr(m_wndCategory.AddString(pGroup->m_strName), pGroup.get());
    // Lines get no item data, so their pointer reads as null. OnSelectCategory relies on that to
    // leave the command list alone when it ends up on one.
    if (!m_arCustomGroups.empty())
        m_wndCategory.AddString(kQATSeparatorLine);
    CVizoRibbonCustomizationData* pData = m_pRibbonBar->GetCustomizationData();
    auto addTab = [&](CVizoRibbonCategory* pCategory, CString strName) {
        m_wndCategory.SetItemDataPtr(m_wndCategory.AddString(strName), pCategory);
    };
    if (CVizoRibbonCategory* pMain = m_pRibbonBar->GetMainCategory()) {
        addTab(pMain, pMain->GetName());
        m_wndCategory.AddString(kQATSeparatorLine);
    }
    // Context tabs are set aside during the walk so that they can follow all ordinary tabs, behind
    // a line of their own.
    std::vector<CVizoRibbonCategory*> contextTabs;
    for (int i = 0; i < m_pRibbonBar->GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pCategory = m_pRibbonBar->GetCategory(i);
        if (pCategory == nullptr || pCategory->IsHiddenByMask() || pCategory == m_pRibbonBar->GetPrintPreviewCategory())
            continue;
        if (pCategory->GetContextID() != 0) {
            contextTabs.push_back(pCategory);
            continue;
        }
        CString strName;
        // A name the user gave the tab wins over the tab's own name; without customisation data
        // the own name is used.
        if (pData == nullptr || !pData->GetCategoryName(pCategory, strName))
            strName = pCategory->GetName();
        addTab(pCategory, strName);
    }
    if (!contextTabs.empty()) {
        m_wndCategory.AddString(kQATSeparatorLine);
        for (CVizoRibbonCategory* pCategory : contextTabs) {
            CString strContext;
            CString strName = pCategory->GetName();
            // Two contexts can have tabs of the same name, so the context goes in front: context
            // "Table" and tab "Layout" give "Table | Layout". A context without a name leaves the
            // tab's name as it is.
            if (m_pRibbonBar->GetContextName(pCategory->GetContextID(), strContext) && !strContext.IsEmpty())
                strName = strContext + L" | " + strName;
            addTab(pCategory, strName);
        }
    }
    if (m_wndCategory.GetCount() > 0) {
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand to fill the command
        // list for the first entry.
        m_wndCategory.SetCurSel(0);
        OnSelectCategory();
    }

    CList<UINT, UINT> lstCommands;
    m_pRibbonBar->GetQuickAccessCommands(lstCommands);
    std::list<UINT> ids;
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
        ids.push_back(lstCommands.GetNext(pos));
    m_wndQATList.FillFromIds(ids, FALSE);
    UpdateAddState();
    UpdateQATState();
    // The position can be chosen only when the bar replaces the frame caption. Otherwise the
    // greyed box keeps the value the constructor set.
    if (!m_pRibbonBar->IsReplaceFrameCaption())
        if (CWnd* pBelow = GetDlgItem(IDC_VIZO_RIBBON_QAT_BELOW))
            pBelow->EnableWindow(FALSE);
    return TRUE;
}

// Without lpszArg the loaded text is shown as it stands and is never used as a format. With it,
// the text must hold one string placeholder.
int CVizoRibbonCustomizeQATPage::ShowMessage(UINT uiString, UINT nStyle, LPCTSTR lpszArg)
{
    CString strText;
    {
        CVizoLocalResource localRes;
        strText.LoadString(uiString);
    }
    if (lpszArg != nullptr) {
        // Format writes into strText, so the format has to be read from a copy.
        CString strFormat = strText;
        strText.Format(strFormat, lpszArg);
    }
    return VIZOShowMessageBox(this, strText, nullptr, nStyle);
}

void CVizoRibbonCustomizeQATPage::OnSelectCategory()
{
    // Saved before UpdateData replaces it: the old index tells from which side a line was reached.
    const int nPrev = m_nCategory;
    UpdateData(TRUE);
    int nSel = m_wndCategory.GetCurSel();
    if (nSel < 0)
        return;
    CString strText;
    m_wndCategory.GetLBText(nSel, strText);
    if (strText == kQATSeparatorLine) {
        // A line is skipped: down to the next entry, up two when coming from it.
        if (nSel == m_wndCategory.GetCount() - 1)
            return;
        // With a line at 4, coming from 5 gives 3 and coming from 3 gives 5. A jump from further
        // away, even from below, also goes on to 5.
        nSel = nPrev == nSel + 1 ? std::max(0, nSel - 1) : nSel + 1;
        m_wndCategory.SetCurSel(nSel);
        m_nCategory = nSel;
    } else {
        m_nCategory = nSel;
    }
    // The item data is either a group of this page or a category, with nothing in the pointer to
    // tell which. A match among m_arCustomGroups means a group, and any other non-null pointer is
    // cast to a category, so no third kind may be stored in the combo.
    void* pData = m_wndCategory.GetItemDataPtr(nSel);
    const auto itGroup = std::find_if(m_arCustomGroups.begin(), m_arCustomGroups.end(),
                                      [pData](const auto& p) { return p.get() == pData; });
    if (itGroup != m_arCustomGroups.end())
        m_wndCommandsList.FillFromIds((*itGroup)->m_lstIDs, FALSE);
    else if (pData != nullptr)
        m_wndCommandsList.FillFromCategory(static_cast<CVizoRibbonCategory*>(pData));
    UpdateAddState();
}

// The button and m_bCanAdd are separate on purpose: a command already in the toolbar leaves the
// button enabled with m_bCanAdd FALSE, so that OnAdd can tell the user why nothing is added. The
// button is greyed only without a command, or for a separator while the toolbar's list is empty.
void CVizoRibbonCustomizeQATPage::UpdateAddState()
{
    m_bCanAdd = FALSE;
    CVizoBaseRibbonElement* pCommand = m_wndCommandsList.GetSelectedCommand();
    if (pCommand == nullptr || (pCommand->IsSeparator() && m_wndQATList.GetCount() == 0)) {
        m_wndAdd.EnableWindow(FALSE);
        return;
    }
    m_wndAdd.EnableWindow(TRUE);
    // Commands with ID 0 skip the duplicate test and may be added repeatedly. Any other ID is
    // refused once FindCommand returns an index of 0 or more.
    m_bCanAdd = (pCommand->IsCustomizableCommand() || pCommand->IsSeparator()) &&
                (pCommand->GetID() == 0 || m_wndQATList.FindCommand(pCommand->GetID()) < 0);
}

void CVizoRibbonCustomizeQATPage::UpdateQATState()
{
    const int nSel = m_wndQATList.GetCurSel();
    const int nCount = m_wndQATList.GetCount();
    m_wndUp.EnableWindow(nSel > 0);
    m_wndDown.EnableWindow(nSel >= 0 && nSel < nCount - 1);
    CVizoBaseRibbonElement* pCommand = m_wndQATList.GetCommand(nSel);
    // A row without a command object can still be removed; a command can veto its own removal.
    m_wndRemove.EnableWindow(nSel >= 0 && (pCommand == nullptr || pCommand->CanBeRemovedFromQuickAccessToolbar()));
}

void CVizoRibbonCustomizeQATPage::OnAdd()
{
    CVizoBaseRibbonElement* pCommand = m_wndCommandsList.GetSelectedCommand();
    if (pCommand == nullptr)
        return;
    // Tested again because a double click in the command list gets here without the Add button. A
    // toolbar cannot start with a separator added to an empty list.
    if (pCommand->IsSeparator() && m_wndQATList.GetCount() == 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (!m_bCanAdd) {
        ShowMessage(IDS_VIZO_RIBBON_QAT_ALREADY, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!m_wndQATList.AddCommand(pCommand, TRUE))
        return;
    // Stepping to the next source row lets repeated clicks on Add take a run of commands. On the
    // last row the selection stays.
    const int nSel = m_wndCommandsList.GetCurSel();
    if (nSel < m_wndCommandsList.GetCount() - 1)
        m_wndCommandsList.SetCurSel(nSel + 1);
    UpdateAddState();
    UpdateQATState();
}

// A double click comes here whatever the state of the Remove button, so the command's veto is
// checked again.
void CVizoRibbonCustomizeQATPage::OnRemove()
{
    const int nSel = m_wndQATList.GetCurSel();
    if (nSel < 0)
        return;
    CVizoBaseRibbonElement* pCommand = m_wndQATList.GetCommand(nSel);
    if (pCommand != nullptr && !pCommand->CanBeRemovedFromQuickAccessToolbar())
        return;
    m_wndQATList.DeleteString(nSel);
    const int nCount = m_wndQATList.GetCount();
    // The row that moves up into the gap is selected, or the new last one: deleting row 3 of 4
    // rows, counted from 0, leaves 3 rows and selects min(3, 2) = 2.
    if (nCount > 0)
        m_wndQATList.SetCurSel(std::min(nSel, nCount - 1));
    // The removed command may now be added again, so the Add side changes too.
    UpdateAddState();
    UpdateQATState();
}

void CVizoRibbonCustomizeQATPage::OnMove(BOOL bUp)
{
    const int nSel = m_wndQATList.GetCurSel();
    const int nTo = bUp ? nSel - 1 : nSel + 1;
    if (nSel < 0 || nTo < 0 || nTo >= m_wndQATList.GetCount())
        return;
    CString strText;
    m_wndQATList.GetText(nSel, strText);
    const DWORD_PTR dwData = m_wndQATList.GetItemData(nSel);
    // The same target index works both ways because the row is taken out first. In A B C, moving A
    // down deletes it and inserts at 1, giving B A C; moving C up also inserts at 1, giving A C B.
    m_wndQATList.DeleteString(nSel);
    const int nIndex = m_wndQATList.InsertString(nTo, strText);
    // A new row starts without item data, so the value saved before the deletion has to be put
    // back or the row would lose its command.
    m_wndQATList.SetItemData(nIndex, dwData);
    m_wndQATList.SetCurSel(nIndex);
    m_wndQATList.UpdateToolTips();
    UpdateQATState();
}

// Replaces only the page's list with the toolbar's default commands; the bar gets them through
// Apply, so leaving the dialog without OK drops the reset.
void CVizoRibbonCustomizeQATPage::OnResetToolbar()
{
    CString strText;
    {
        CVizoLocalResource localRes;
        strText.LoadString(IDS_VIZO_TOOLBAR_RESET_PROMPT);
    }
    CString strFormat = strText;
    strText.Format(strFormat, L"");
    strText.Remove(L'\'');
    const int nAnswer = VIZOShowMessageBox(this, strText, nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION);
    if (nAnswer != IDOK)
        return;
    std::list<UINT> ids;
    if (CVizoRibbonQuickAccessToolbar* pQAT = m_pRibbonBar->GetQuickAccessToolbar()) {
        const CVizoRibbonQATDefaultState& state = pQAT->GetDefaultState();
        for (size_t i = 0; i < state.m_arCommands.size(); ++i)
            if (i < state.m_arVisibleState.size() && state.m_arVisibleState[i] != 0)
                ids.push_back(state.m_arCommands[i]);
    }
    m_wndQATList.FillFromIds(ids, FALSE);
    UpdateAddState();
    UpdateQATState();
}

// Button clicks, combo changes and list notices all arrive here. The page's own controls end with
// TRUE even for codes it ignores; anything else goes to the base class.
BOOL CVizoRibbonCustomizeQATPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case IDC_VIZO_RIBBON_COMMANDS_FROM:
        if (nCode == CBN_SELCHANGE)
            OnSelectCategory();
        return TRUE;
    case IDC_VIZO_RIBBON_ADD:
        OnAdd();
        return TRUE;
    case IDC_VIZO_RIBBON_REMOVE:
        OnRemove();
        return TRUE;
    case IDC_VIZO_RIBBON_UP:
    case IDC_VIZO_RIBBON_DOWN:
        OnMove(nID == IDC_VIZO_RIBBON_UP);
        return TRUE;
    case IDC_VIZO_RIBBON_KEYBOARD:
        CVizoRibbonKeyboardCustomizeDlg::RunFromPage(m_pRibbonBar, *this);
        return TRUE;
    case IDC_VIZO_RIBBON_RESET:
        OnResetToolbar();
        return TRUE;
    case IDC_VIZO_RIBBON_COMMANDS:
        if (nCode == LBN_DBLCLK)
            OnAdd();
        else if (nCode == LBN_SELCHANGE)
            UpdateAddState();
        return TRUE;
    case IDC_VIZO_RIBBON_QAT_LIST:
        if (nCode == LBN_DBLCLK)
            OnRemove();
        else if (nCode == LBN_SELCHANGE)
            UpdateQATState();
        return TRUE;
    default:
        break;
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}

// Called from this page's OnOK and also by the ribbon page's OnOK, in either order, so m_bApplied
// makes the second call do nothing. Without a window there are no controls to read, and the call
// leaves the flag unset.
void CVizoRibbonCustomizeQATPage::Apply()
{
    if (m_bApplied || GetSafeHwnd() == nullptr)
        return;
    // Brings the check box into m_bQATBelow, which is used below.
    UpdateData(TRUE);
    CList<UINT, UINT> lstCommands;
    for (int i = 0; i < m_wndQATList.GetCount(); ++i) {
        const CVizoBaseRibbonElement* pCommand = m_wndQATList.GetCommand(i);
        // A separator, or a row without a command, is passed on as ID 0, so the list keeps its
        // length and order.
        lstCommands.AddTail(pCommand != nullptr && !pCommand->IsSeparator() ? pCommand->GetID() : 0);
    }
    // The bar wants to know whether the toolbar is on top, the reverse of the check box.
    m_pRibbonBar->PostQuickAccessCommands(lstCommands, !m_bQATBelow);
    m_bApplied = TRUE;
}

void CVizoRibbonCustomizeQATPage::OnOK()
{
    Apply();
    CVizoPropertyPage::OnOK();
}
