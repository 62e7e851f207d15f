/*
 * Runs the dialog page that edits a ribbon's tabs, groups and commands with two trees: sources on
 * the left, the ribbon on the right. Grid messages lead to OnSelectionChanged, which stores the
 * chosen object of each side and sets the buttons; the commands then act on those stored pointers.
 * Edits go into m_CustomizationData, a working copy, while new tabs, groups and commands are also
 * created in the bar's objects straight away. Changes of structure end in RefreshRightTree, which
 * rebuilds the right tree. OnOK applies the working copy and OnCancel resets the bar's pending
 * state, both after emptying the trees.
 */
#include "VizoRibbonCustomizeRibbonPage.h"

#include "VizoRenameDlg.h"
#include "VizoRibbonItemDlg.h"
#include "VizoRibbonCustomGroup.h"
#include "VizoRibbonKeyboardCustomizeDlg.h"
#include "VizoRibbonCustomize.h"
#include "VizoRibbonCustomizeQATPage.h"

#include "VizoBaseRibbonElement.h"
#include "VizoDialogServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGridItemKinds.h"
#include "VizoGridRow.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoToolBarImages.h"
#include "VizoWinApp.h"

#include "DataExchange.h"
#include "Menu.h"
#include "toolkit_resource.h"

#include <algorithm>

// No creation function: a page cannot work without its bar.
IMPLEMENT_DYNAMIC(CVizoRibbonCustomizeRibbonPage, CVizoPropertyPage)

namespace {

// A group key no group of the bar has: copies get their own, so that hiding
// or moving a copy never touches the group it came from.
int RibbonPageNextPanelKey(CVizoRibbonBar* pBar)
{
    // The result is one above the highest key in use: keys 0, 4 and 2 give 5, and a bar without
    // keys gives 1. The main category is scanned apart from the indexed tabs and may be null,
    // which the loop condition allows for.
    int nMax = 0;
    auto scan = [&nMax](const CVizoRibbonCategory* pCategory) {
        for (int i = 0; pCategory != nullptr && i < pCategory->GetPanelCount(); ++i)
            nMax = std::max(nMax, pCategory->GetPanel(i)->m_nCustomKey);
    };
    for (int i = 0; i < pBar->GetCategoryCount(); ++i)
        scan(pBar->GetCategory(i));
    scan(pBar->GetMainCategory());
    return nMax + 1;
}

// localRes is declared before the load so that it is alive while the string is read, and it ends
// with the function.
CString RibbonPageString(UINT uiID)
{
    CString str;
    CVizoLocalResource localRes;
    str.LoadString(uiID);
    return str;
}

} // namespace

// The right tree shows the ribbon with the page's working data, so edits appear there before the
// bar has them; the left tree gets no such data.
CVizoRibbonCustomizeRibbonPage::CVizoRibbonCustomizeRibbonPage(CVizoRibbonBar* pBar, BOOL bAllTabs)
    : CVizoPropertyPage(IDD_VIZO_RIBBON_CUSTOMIZE_PAGE), m_wndTreeLeft(nullptr, pBar, bAllTabs, 0),
      m_wndTreeRight(&m_CustomizationData, pBar, bAllTabs, 0), m_pRibbonBar(pBar)
{
    // Merely constructing the page ends print preview, and the frame is laid out again at once
    // because its ribbon has changed.
    if (pBar != nullptr && pBar->IsPrintPreviewMode()) {
        pBar->SetPrintPreviewMode(FALSE);
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pBar->GetParentFrame()))
            pFrame->RecalcLayout();
    }
}

CVizoRibbonCustomizeRibbonPage::~CVizoRibbonCustomizeRibbonPage() = default;

void CVizoRibbonCustomizeRibbonPage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_RIBBON_NEW_TAB, m_wndNewTab);
    DDX_Control(pDX, IDC_VIZO_RIBBON_TABS, m_wndTabsCombo);
    DDX_Control(pDX, IDC_VIZO_RIBBON_RENAME, m_wndRename);
    DDX_Control(pDX, IDC_VIZO_RIBBON_NEW_GROUP, m_wndNewGroup);
    DDX_Control(pDX, IDC_VIZO_RIBBON_KEYBOARD, m_wndKeyboard);
    DDX_Control(pDX, IDC_VIZO_RIBBON_ADD, m_wndAdd);
    DDX_Control(pDX, IDC_VIZO_RIBBON_REMOVE, m_wndRemove);
    DDX_Control(pDX, IDC_VIZO_RIBBON_COMMANDS_FROM, m_wndCommandsCombo);
    DDX_Control(pDX, IDC_VIZO_RIBBON_UP, m_wndUp);
    DDX_Control(pDX, IDC_VIZO_RIBBON_DOWN, m_wndDown);
    // Each UpdateData(TRUE) refreshes both combo indices from the controls.
    DDX_CBIndex(pDX, IDC_VIZO_RIBBON_COMMANDS_FROM, m_nCommandsCombo);
    DDX_CBIndex(pDX, IDC_VIZO_RIBBON_TABS, m_nTabsCombo);
}

// The dialog template holds a placeholder control that supplies the tree's place. It is destroyed
// before the tree is created, so that the tree alone answers to the ID.
void CVizoRibbonCustomizeRibbonPage::CreateTree(CVizoRibbonTreeCtrl& tree, UINT nID)
{
    CRect rect;
    if (CWnd* pPlaceholder = GetDlgItem(static_cast<int>(nID))) {
        pPlaceholder->GetWindowRect(rect);
        // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
        // client coordinates.
        ScreenToClient(rect);
        pPlaceholder->DestroyWindow();
    }
    tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, this, nID);
    // The page owns the tree, as its WindowProc handles the grid's selection and item messages.
    tree.SetOwner(this);
    // High contrast mode switches the visual manager's colours off, whatever style the page has.
    const BOOL bThemed = IsVisualManagerStyle() && !VIZOGetGlobalData().IsHighContrastMode();
    tree.SetVisualManagerColorTheme(bThemed, FALSE);
}

BOOL CVizoRibbonCustomizeRibbonPage::OnInitDialog()
{
    CVizoPropertyPage::OnInitDialog();
    // The page edits its own copy, so the bar's data stays as it was until ApplyTo. If the bar has
    // none, the copy starts without any changes.
    if (CVizoRibbonCustomizationData* pData = m_pRibbonBar->GetCustomizationData())
        m_CustomizationData.CopyFrom(*pData);
    // The trees are not bound by DoDataExchange; they must be created here before anything below
    // fills them.
    CreateTree(m_wndTreeLeft, IDC_VIZO_RIBBON_COMMANDS);
    CreateTree(m_wndTreeRight, IDC_VIZO_RIBBON_TREE);
    // A grid's window text is its accessible name.
    m_wndTreeLeft.SetWindowText(L"Available commands list");
    m_wndTreeRight.SetWindowText(L"Ribbon");

    CVizoRibbonKeyboardCustomizeDlg::InitPageButtons(*this, m_bAllowKeyboard, m_wndKeyboard, m_wndUp, m_wndDown);

    // Both combos end with the three tab entries.
    for (CVizoComboBox* pCombo : {&m_wndCommandsCombo, &m_wndTabsCombo})
        if (pCombo->GetCount() == 0)
            for (LPCTSTR lpszEntry : {L"All Tabs", L"Main Tabs", L"Tool Tabs"})
                pCombo->AddString(lpszEntry);
    // Command groups and the main tab go in front of them.
    int nAt = 0;
    // InsertString puts an entry exactly at nAt, even in a sorted combo. Two groups and a main tab
    // take 0 to 2, and the three tab entries move to 3, 4 and 5. Those carry no item data, which
    // is how OnFillLeftTree knows them.
    for (const auto& pGroup : m_arCustomGroups) {
        const int n = m_wndCommandsCombo.InsertString(nAt++, pGroup->m_strName);
        m_wndCommandsCombo.SetItemDataPtr(n, pGroup.get());
    }
    if (CVizoRibbonCategory* pMain = m_pRibbonBar->GetMainCategory()) {
        const int n = m_wndCommandsCombo.InsertString(nAt++, pMain->GetName());
        m_wndCommandsCombo.SetItemDataPtr(n, pMain);
    }
    BOOL bContextTabs = FALSE;
    // One tab with a context ID is enough, so the loop stops at the first.
    for (int i = 0; i < m_pRibbonBar->GetCategoryCount() && !bContextTabs; ++i)
        bContextTabs = m_pRibbonBar->GetCategory(i)->GetContextID() != 0;
    if (!bContextTabs) {
        m_bNoContextTabs = TRUE;
        // Only "Main Tabs" stays: "Tool Tabs" then "All Tabs" go.
        for (CVizoComboBox* pCombo : {&m_wndCommandsCombo, &m_wndTabsCombo}) {
            const int nCount = pCombo->GetCount();
            if (nCount >= 3) {
                // The higher index goes first so that the other one is still right: with 6
                // entries, 5 and then 3 are deleted, and "Main Tabs" moves from 4 to 3.
                pCombo->DeleteString(static_cast<UINT>(nCount - 1));
                pCombo->DeleteString(static_cast<UINT>(nCount - 3));
            }
        }
        // One entry is left in the tabs combo, so its index can only be 0.
        m_nTabsCombo = 0;
    }
    m_wndTabsCombo.SetCurSel(m_nTabsCombo);
    if (m_wndCommandsCombo.GetCount() > 0) {
        m_wndCommandsCombo.SetCurSel(0);
        m_nCommandsCombo = 0;
        OnFillLeftTree();
    }
    OnFillRightTree();
    // Filling the left tree ran the Add test while the right tree was still empty. This call sets
    // the right-hand buttons and repeats the test with both sides in place, also when the active
    // tab had no row to select.
    OnSelectionChanged(&m_wndTreeRight);
    return TRUE;
}

// ---------------------------------------------------------------- filling the trees

void CVizoRibbonCustomizeRibbonPage::OnFillLeftTree()
{
    UpdateData(TRUE);
    const int nSel = m_wndCommandsCombo.GetCurSel();
    if (nSel < 0)
        return;
    // As the item data is an untyped pointer, it is first looked up among the page's groups. Any
    // other non-null value is taken as a category, and null means one of the tab entries.
    void* pData = m_wndCommandsCombo.GetItemDataPtr(nSel);
    const auto itGroup = std::find_if(m_arCustomGroups.begin(), m_arCustomGroups.end(),
                                      [pData](const auto& p) { return p.get() == pData; });
    std::vector<CVizoBaseRibbonElement*> elements;
    if (itGroup != m_arCustomGroups.end()) {
        // Entries of 0 or -1 are skipped, and so are IDs the bar does not find, so the tree can
        // show fewer commands than the group lists.
        for (UINT id : (*itGroup)->m_lstIDs)
            if (id != 0 && id != static_cast<UINT>(-1))
                if (CVizoBaseRibbonElement* p = m_pRibbonBar->FindByID(id, FALSE))
                    elements.push_back(p);
        m_wndTreeLeft.FillCommands(elements);
    } else if (pData != nullptr) {
        CVizoRibbonElementArray ar;
        static_cast<CVizoRibbonCategory*>(pData)->GetElements(ar);
        for (INT_PTR i = 0; i < ar.GetSize(); ++i)
            elements.push_back(ar[i]);
        m_wndTreeLeft.FillCommands(elements);
    } else {
        // The tab entries are the last three, so the offset from the end gives the type: with 6
        // entries, index 4 gives 4 - 3 = 1, "Main Tabs". Without context tabs that is the sole
        // entry left, and the type is fixed at 1.
        const int nType = m_bNoContextTabs ? 1 : nSel - (m_wndCommandsCombo.GetCount() - 3);
        m_wndTreeLeft.FillTabs(nType, m_strMainCaption);
    }
    OnSelectionChanged(&m_wndTreeLeft);
}

int CVizoRibbonCustomizeRibbonPage::RightTreeType() const
{
    // The right combo holds nothing but tab entries, so its index is the type itself: 0 all, 1
    // main, 2 tool tabs. No selection (-1) is raised to 0.
    return m_bNoContextTabs ? 1 : std::clamp(m_wndTabsCombo.GetCurSel(), 0, 2);
}

void CVizoRibbonCustomizeRibbonPage::OnFillRightTree()
{
    UpdateData(TRUE);
    m_wndTreeRight.FillTabs(RightTreeType(), m_strMainCaption);
    // The bar's active tab starts open and selected. If the chosen type leaves it out, there is no
    // row and nothing is selected here.
    if (CVizoGridRow* pRow = m_wndTreeRight.FindObjectRow(m_pRibbonBar->GetActiveCategory())) {
        pRow->Expand(TRUE);
        m_wndTreeRight.AdjustLayout();
        m_wndTreeRight.SelectObjectRow(pRow);
    }
}

// Rebuilds the tree after an edit. Rows do not survive that, so selection and open state are
// carried over by the object pointer in each row's data. A null pSelect keeps the current
// selection, and bExpand also opens the selected row.
void CVizoRibbonCustomizeRibbonPage::RefreshRightTree(const void* pSelect, BOOL bExpand)
{
    // Has to be read before FillTabs, which replaces the rows.
    if (pSelect == nullptr && m_wndTreeRight.GetCurSel() != nullptr)
        pSelect = reinterpret_cast<const void*>(m_wndTreeRight.GetCurSel()->GetData());
    // Rows that were open stay open.
    std::vector<DWORD_PTR> expanded;
    for (int i = 0; i < m_wndTreeRight.GetRowCount(); ++i)
        if (CVizoGridRow* pRow = m_wndTreeRight.GetRow(i); pRow != nullptr && pRow->IsGroup() && pRow->IsExpanded())
            expanded.push_back(pRow->GetData());
    // Drawing is off between the two SetRedraw calls, so the rebuild does not flicker; a return
    // added between them would leave the tree frozen.
    m_wndTreeRight.SetRedraw(FALSE);
    m_wndTreeRight.FillTabs(RightTreeType(), m_strMainCaption);
    for (DWORD_PTR d : expanded)
        if (CVizoGridRow* pRow = m_wndTreeRight.FindRowByData(d))
            pRow->Expand(TRUE);
    CVizoGridRow* pRow = m_wndTreeRight.FindObjectRow(pSelect);
    if (pRow != nullptr && bExpand && pRow->IsGroup())
        pRow->Expand(TRUE);
    m_wndTreeRight.AdjustLayout();
    m_wndTreeRight.SetRedraw(TRUE);
    // When the object has no row, the handler is called directly. Otherwise the m_pRight pointers
    // and the buttons would keep describing the earlier selection.
    if (pRow != nullptr)
        m_wndTreeRight.SelectObjectRow(pRow);
    else
        OnSelectionChanged(&m_wndTreeRight);
    m_wndTreeRight.RedrawWindow();
}

// ---------------------------------------------------------------- selection

CVizoRibbonCategory* CVizoRibbonCustomizeRibbonPage::RightTargetCategory() const
{
    // Gives the tab an addition would go to: the chosen tab, or the one holding the chosen group
    // or command. OnSelectionChanged sets at most one of the three pointers. A caption row sets
    // none and gives null.
    if (m_pRightCategory != nullptr)
        return m_pRightCategory;
    if (m_pRightPanel != nullptr)
        return m_pRightPanel->GetParentCategory();
    return m_pRightElement != nullptr ? m_pRightElement->GetParentCategory() : nullptr;
}

CVizoRibbonPanel* CVizoRibbonCustomizeRibbonPage::RightTargetPanel() const
{
    // A chosen tab gives null, since it does not say which of its groups is meant.
    if (m_pRightPanel != nullptr)
        return m_pRightPanel;
    return m_pRightElement != nullptr ? m_pRightElement->GetParentPanel() : nullptr;
}

// Works in two steps: first the changed tree's pointers, and for the right tree its buttons, are
// set anew; then the Add state is worked out from both sides, since a change in either tree can
// alter it.
void CVizoRibbonCustomizeRibbonPage::OnSelectionChanged(CVizoRibbonTreeCtrl* pTree)
{
    // OnRemove sets m_bBusy while it moves the selection about, so the stored pointers and buttons
    // do not follow each step.
    if (m_bBusy || GetSafeHwnd() == nullptr)
        return;
    m_wndAdd.EnableWindow(FALSE);
    m_bCanAdd = FALSE;
    if (pTree == &m_wndTreeRight) {
        for (CVizoButton* p : {&m_wndRename, &m_wndNewTab, &m_wndNewGroup, &m_wndRemove, &m_wndUp, &m_wndDown})
            p->EnableWindow(FALSE);
        m_pRightCategory = nullptr;
        m_pRightPanel = nullptr;
        m_pRightElement = nullptr;
        CVizoGridRow* pRow = m_wndTreeRight.GetCurSel();
        if (pRow == nullptr)
            return;
        if (!CVizoRibbonTreeCtrl::IsCaptionRow(pRow)) {
            m_wndNewTab.EnableWindow(TRUE);
            const BOOL bUp = !m_wndTreeRight.IsFirstInOrder();
            const BOOL bDown = !m_wndTreeRight.IsLastInOrder();
            // The assignments sit inside the conditions, so the chain stops at the first match and
            // the pointers after it stay null.
            if ((m_pRightCategory = m_wndTreeRight.RowCategory(pRow)) != nullptr) {
                m_wndRename.EnableWindow(TRUE);
                m_wndNewGroup.EnableWindow(TRUE);
                // Only a custom tab can be removed; a built-in one can just be hidden with its
                // check box.
                m_wndRemove.EnableWindow(m_pRightCategory->IsCustom());
                m_wndUp.EnableWindow(bUp);
                m_wndDown.EnableWindow(bDown);
            } else if ((m_pRightPanel = m_wndTreeRight.RowPanel(pRow)) != nullptr) {
                // Remove is open to built-in groups as well, because OnRemove hides those instead
                // of taking them out.
                for (CVizoButton* p : {&m_wndRename, &m_wndNewGroup, &m_wndRemove})
                    p->EnableWindow(TRUE);
                m_wndUp.EnableWindow(bUp);
                m_wndDown.EnableWindow(bDown);
            } else if ((m_pRightElement = m_wndTreeRight.RowElement(pRow)) != nullptr) {
                m_wndNewGroup.EnableWindow(TRUE);
                CVizoRibbonPanel* pPanel = m_pRightElement->GetParentPanel();
                // Commands can be changed only in a group made from scratch. A copy of another
                // group is custom too but has an original panel, so its commands stay fixed.
                if (pPanel != nullptr && pPanel->IsCustom() && pPanel->GetOriginalPanel() == nullptr) {
                    m_wndRename.EnableWindow(TRUE);
                    m_wndRemove.EnableWindow(TRUE);
                    m_wndUp.EnableWindow(bUp);
                    m_wndDown.EnableWindow(bDown);
                }
            }
        }
    } else {
        m_pLeftCategory = nullptr;
        m_pLeftPanel = nullptr;
        m_pLeftElement = nullptr;
        m_wndAdd.EnableWindow(m_wndTreeLeft.GetCurSel() != nullptr && m_wndTreeRight.GetCurSel() != nullptr);
        CVizoGridRow* pRow = m_wndTreeLeft.GetCurSel();
        if (pRow == nullptr)
            return;
        m_pLeftCategory = m_wndTreeLeft.RowCategory(pRow);
        m_pLeftPanel = m_wndTreeLeft.RowPanel(pRow);
        m_pLeftElement = m_wndTreeLeft.RowElement(pRow);
    }

    // Can the left choice go where the right one points?
    if (m_pLeftCategory != nullptr && m_wndTreeRight.GetCurSel() != nullptr) {
        m_bCanAdd = TRUE;
        m_wndAdd.EnableWindow(TRUE);
    } else if (m_pLeftPanel != nullptr) {
        CVizoRibbonCategory* pTarget = RightTargetCategory();
        if (pTarget == nullptr)
            return;
        BOOL bThere = FALSE;
        for (int i = 0; i < pTarget->GetPanelCount() && !bThere; ++i) {
            const CVizoRibbonPanel* p = pTarget->GetPanel(i);
            // A copy of the same group already in the tab blocks another one, unless it is marked
            // as removed; so a group that was added and removed can be added again.
            bThere = !p->m_bIsPendingChanged && p->GetOriginalPanel() == m_pLeftPanel;
        }
        m_bCanAdd = !bThere;
        m_wndAdd.EnableWindow(m_bCanAdd);
    } else if (m_pLeftElement != nullptr) {
        // Add stays enabled while m_bCanAdd is still FALSE when the right choice is a tab or a
        // group that takes no commands. OnAdd then shows a message that explains it.
        m_wndAdd.EnableWindow(TRUE);
        CVizoRibbonPanel* pTarget = RightTargetPanel();
        if (pTarget == nullptr)
            return;
        const CVizoRibbonCustomPanel* pRecord = m_CustomizationData.GetCustomPanel(pTarget);
        if (pTarget->IsCustom() && pTarget->GetOriginalPanel() == nullptr && pRecord != nullptr) {
            const UINT uiID = m_pLeftElement->GetID();
            // The ID is looked for in the group's record and among the tree's rows; a hit in
            // either one blocks the command, so an ID appears once in a group.
            m_bCanAdd = pRecord->FindElement(uiID) == nullptr && m_wndTreeRight.FindCommandRow(pTarget, uiID) == nullptr;
            m_wndAdd.EnableWindow(m_bCanAdd);
        }
    }
}

// ---------------------------------------------------------------- positions

int CVizoRibbonCustomizeRibbonPage::NewTabPosition() const
{
    const CVizoRibbonCategory* pCategory = RightTargetCategory();
    CVizoGridRow* pTabRow = m_wndTreeRight.FindObjectRow(pCategory);
    if (pTabRow == nullptr)
        return -1;
    // Top-level rows above it, the caption row included: right after it.
    int nRows = 0;
    // With a caption row followed by Home, Insert and View, a selection in Insert has two
    // top-level rows above it, the caption and Home. The result 2 is the place after Insert, which
    // has index 1 among the tabs. Nested group and command rows have a parent and are not counted.
    for (int i = 0; i < m_wndTreeRight.GetRowCount(); ++i) {
        CVizoGridRow* pRow = m_wndTreeRight.GetRow(i);
        if (pRow == pTabRow)
            break;
        if (pRow != nullptr && pRow->GetParent() == nullptr)
            ++nRows;
    }
    return nRows;
}

int CVizoRibbonCustomizeRibbonPage::NewGroupPosition(CVizoRibbonCategory* pTarget) const
{
    // Groups marked as removed are still in the tab but do not count: five groups with one of them
    // marked give 4 - 1 = 3.
    if (m_pRightCategory != nullptr && pTarget == m_pRightCategory) {
        int nCount = 0;
        for (int i = 0; i < pTarget->GetPanelCount(); ++i)
            nCount += pTarget->GetPanel(i)->m_bIsPendingChanged ? 0 : 1;
        return nCount - 1;
    }
    CVizoRibbonPanel* pPanel = RightTargetPanel();
    // The place is right behind the selected group, so position 2 gives 3. Any negative position
    // is first brought to -1 and so gives 0.
    if (pPanel != nullptr && m_wndTreeRight.FindObjectRow(pPanel) != nullptr)
        return std::max(m_CustomizationData.GetPanelPosition(pPanel), -1) + 1;
    return -1;
}

// ---------------------------------------------------------------- commands

BOOL CVizoRibbonCustomizeRibbonPage::Ask(UINT uiString, UINT nStyle)
{
    const CString strText = RibbonPageString(uiString);
    const int nAnswer = VIZOShowMessageBox(this, strText, nullptr, nStyle);
    return nAnswer == IDYES || nAnswer == IDOK;
}

void CVizoRibbonCustomizeRibbonPage::OnAdd()
{
    // The button can be enabled while the choice does not fit, so the flag decides, not the
    // button.
    if (!m_bCanAdd) {
        Ask(IDS_VIZO_RIBBON_ADD_TO_CUSTOM, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const void* pNew = nullptr;
    if (m_pLeftCategory != nullptr) {
        // Context and position are read from the current selection before the new tab exists and
        // before the refresh moves the selection.
        const UINT uiContext = m_wndTreeRight.GetRowContextID(m_wndTreeRight.GetCurSel());
        const int nPosition = NewTabPosition();
        CVizoRibbonCategory* pCopy = m_pLeftCategory->CreateCustomCopy(m_pRibbonBar);
        if (pCopy == nullptr)
            return;
        pCopy->SetContextID(uiContext);
        // A tab placed in a context starts hidden and takes the context's colour; an ordinary one
        // is visible, with colour 0.
        pCopy->SetVisible(uiContext == 0);
        pCopy->SetTabColor(uiContext != 0 ? m_pRibbonBar->GetContextColor(uiContext) : 0);
        // The tab goes to the bar, which then has the object, and to the working data, which keeps
        // its place and context.
        m_pRibbonBar->AddCustomCategory(pCopy, 1);
        m_CustomizationData.AddCustomCategory(pCopy, nPosition, uiContext);
        pNew = pCopy;
    } else if (m_pLeftPanel != nullptr) {
        CVizoRibbonCategory* pTarget = RightTargetCategory();
        if (pTarget == nullptr)
            return;
        for (int i = 0; i < pTarget->GetPanelCount(); ++i) {
            CVizoRibbonPanel* p = pTarget->GetPanel(i);
            // The left group may itself belong to the target tab, so it is compared directly as
            // well as through the original of each copy. A match never leads to a second copy.
            if (p == m_pLeftPanel || (p->GetOriginalPanel() == m_pLeftPanel && !p->m_bIsPendingChanged)) {
                // Already there: a hidden one comes back.
                if (m_CustomizationData.IsPanelHidden(p)) {
                    m_CustomizationData.ShowPanel(p, TRUE);
                    RefreshRightTree(p, TRUE);
                }
                return;
            }
        }
        const int nPosition = NewGroupPosition(pTarget);
        CVizoRibbonPanel* pCopy = m_pLeftPanel->CreateCustomCopy(pTarget);
        if (pCopy == nullptr)
            return;
        pCopy->m_bIsPendingNew = TRUE;
        pTarget->InsertCustomPanel(pCopy, nPosition);
        // The key is set before AddCustomPanel is given the group. The scan runs after the
        // insertion, so a key the copy brought along is counted as well and cannot be handed out
        // again.
        pCopy->m_nCustomKey = RibbonPageNextPanelKey(m_pRibbonBar);
        m_CustomizationData.AddCustomPanel(pCopy, nPosition);
        pNew = pCopy;
    } else if (m_pLeftElement != nullptr) {
        CVizoRibbonPanel* pTarget = RightTargetPanel();
        if (pTarget == nullptr)
            return;
        CVizoBaseRibbonElement* pCopy = m_pLeftElement->CreateCustomCopy();
        if (pCopy == nullptr)
            return;
        pCopy->SetParentCategory(pTarget->GetParentCategory());
        // A non-zero state marks the command as added by the user; OnRemove takes only such
        // elements out of their panel.
        pCopy->m_nCustomState = 1;
        pTarget->Add(pCopy);
        m_CustomizationData.AddCustomElement(pTarget, pCopy);
        // Moving on in the left tree lets repeated clicks on Add take one command after another.
        m_wndTreeLeft.MoveSelection(TRUE);
        RefreshRightTree(pCopy, FALSE);
        return;
    } else {
        return;
    }
    RefreshRightTree(pNew, TRUE);
    m_wndTreeLeft.MoveSelection(TRUE);
}

// Creates a tab that already holds one empty group. That group is selected at the end, and being
// custom without an original panel it is of the kind that can take commands.
void CVizoRibbonCustomizeRibbonPage::OnNewTab()
{
    // Context and position come from the selection, so they are read before the tab is added and
    // the tree rebuilt.
    const UINT uiContext = m_wndTreeRight.GetRowContextID(m_wndTreeRight.GetCurSel());
    const int nPosition = NewTabPosition();
    const CVizoRibbonCustomizationLabels& labels = m_pRibbonBar->GetCustomizationLabels();
    auto* pCategory = new CVizoRibbonCategory(m_pRibbonBar, labels.m_strNewTab, 0, 0);
    pCategory->m_bIsCustom = TRUE;
    pCategory->SetContextID(uiContext);
    pCategory->SetVisible(uiContext == 0);
    pCategory->SetTabColor(uiContext != 0 ? m_pRibbonBar->GetContextColor(uiContext) : 0);
    CVizoRibbonPanel* pPanel = pCategory->AddPanel(labels.m_strNewGroup);
    // Groups made here carry two marks: m_bIsPendingNew for the edit still open, and custom, which
    // OnRemove checks to tell them from built-in ones.
    pPanel->m_bIsPendingNew = TRUE;
    pPanel->SetCustom(TRUE);
    m_pRibbonBar->AddCustomCategory(pCategory, 1);
    m_CustomizationData.AddCustomCategory(pCategory, nPosition, uiContext);
    RefreshRightTree(pPanel, TRUE);
}

void CVizoRibbonCustomizeRibbonPage::OnNewGroup()
{
    CVizoRibbonCategory* pTarget = RightTargetCategory();
    if (pTarget == nullptr)
        return;
    CVizoRibbonPanel* pPanel = pTarget->AddPanel(m_pRibbonBar->GetCustomizationLabels().m_strNewGroup);
    pPanel->m_bIsPendingNew = TRUE;
    pPanel->SetCustom(TRUE);
    // AddPanel has already put the group into the tab, so with the tab selected it is part of the
    // count: three groups and the new one give 4 - 1 = 3, the last index. With a group or command
    // selected, the place is behind that group.
    m_CustomizationData.AddCustomPanel(pPanel, NewGroupPosition(pTarget));
    RefreshRightTree(pPanel, TRUE);
}

void CVizoRibbonCustomizeRibbonPage::OnRemove()
{
    CVizoGridRow* pRow = m_wndTreeRight.GetCurSel();
    if (pRow == nullptr)
        return;
    // Silences OnSelectionChanged while MoveSelection looks for a neighbour. Each way out must
    // clear it again, and before RefreshRightTree, or the stored pointers and buttons would never
    // be updated.
    m_bBusy = TRUE;
    // The row that takes the selection: the next one at its level, else the
    // one before, else its parent.
    const void* pNext = nullptr;
    // MoveSelection really changes the current row, so pRow, taken earlier, is what still names
    // the row to remove.
    if (m_wndTreeRight.MoveSelection(TRUE) || m_wndTreeRight.MoveSelection(FALSE))
        pNext = reinterpret_cast<const void*>(m_wndTreeRight.GetCurSel()->GetData());
    else if (pRow->GetParent() != nullptr)
        pNext = reinterpret_cast<const void*>(pRow->GetParent()->GetData());
    if (CVizoRibbonCategory* pCategory = m_wndTreeRight.RowCategory(pRow)) {
        // The tab object is not deleted here. It is marked and leaves the working data, and the
        // bar's pending state is settled at OK or Cancel.
        pCategory->m_nCustomState[1] = 1;
        m_CustomizationData.RemoveCustomCategory(pCategory);
    } else if (CVizoRibbonPanel* pPanel = m_wndTreeRight.RowPanel(pRow)) {
        if (pPanel->IsCustom()) {
            // The mark keeps the group object alive while the position count and the duplicate
            // test pass over it.
            pPanel->m_bIsPendingChanged = TRUE;
            m_CustomizationData.RemoveCustomPanel(pPanel);
        } else {
            // A built-in group is only hidden in the working data, so adding it again can bring it
            // back.
            m_CustomizationData.ShowPanel(pPanel, FALSE);
        }
    } else if (CVizoBaseRibbonElement* pElement = m_wndTreeRight.RowElement(pRow)) {
        // The record goes first, while the element certainly exists; after Remove below, pElement
        // is not used again.
        m_CustomizationData.RemoveCustomElement(pElement);
        if (pElement->m_nCustomState != 0)
            if (CVizoRibbonPanel* pPanel = pElement->GetParentPanel())
                for (int i = 0; i < pPanel->GetCount(); ++i)
                    if (pPanel->GetElement(i) == pElement) {
                        // The loop must stop here, since removing an entry shifts the indices
                        // behind it.
                        pPanel->Remove(i, TRUE);
                        break;
                    }
    } else {
        m_bBusy = FALSE;
        return;
    }
    m_bBusy = FALSE;
    RefreshRightTree(pNext, FALSE);
}

// nDelta is -1 for up and 1 for down. There is no range test here: OnSelectionChanged enables the
// two buttons only where the row is not already first or last in its order.
void CVizoRibbonCustomizeRibbonPage::OnMove(int nDelta)
{
    CVizoGridRow* pRow = m_wndTreeRight.GetCurSel();
    if (pRow == nullptr)
        return;
    // Both values are taken now, because the refresh at the end replaces the row they come from.
    const BOOL bExpanded = pRow->IsExpanded();
    const void* pObject = reinterpret_cast<const void*>(pRow->GetData());
    if (CVizoRibbonCategory* pCategory = m_wndTreeRight.RowCategory(pRow)) {
        // A user tab moved past a context's first tab joins that context.
        if (pCategory->IsCustom())
            m_CustomizationData.SetCategoryContextID(pCategory, m_wndTreeRight.GetRowContextID(pRow, nDelta));
        m_CustomizationData.SetCategoryPosition(pCategory, m_CustomizationData.GetCategoryPosition(pCategory) + nDelta);
    } else if (CVizoRibbonPanel* pPanel = m_wndTreeRight.RowPanel(pRow)) {
        m_CustomizationData.SetPanelPosition(pPanel, m_CustomizationData.GetPanelPosition(pPanel) + nDelta);
    } else if (CVizoBaseRibbonElement* pElement = m_wndTreeRight.RowElement(pRow)) {
        m_CustomizationData.MoveCustomElement(pElement, nDelta);
    }
    // The refresh can grey and re-enable the buttons, which costs the pressed one its focus.
    // Giving it back lets a keyboard user press it repeatedly.
    RefreshRightTree(pObject, bExpanded);
    (nDelta < 0 ? m_wndUp : m_wndDown).SetFocus();
}

void CVizoRibbonCustomizeRibbonPage::OnRename()
{
    CVizoRenameDlg dlg(this);
    dlg.m_bAllowEmptyName = FALSE;
    if (m_pRightCategory != nullptr) {
        // A name from an earlier change in the working data comes first, and the object's own name
        // is the fallback. The groups below follow the same rule. New names go only into the
        // working data until it is applied.
        if (!m_CustomizationData.GetCategoryName(m_pRightCategory, dlg.m_strName))
            dlg.m_strName = m_pRightCategory->GetDisplayName();
        if (dlg.DoModal() != IDOK)
            return;
        m_CustomizationData.SetCategoryName(m_pRightCategory, dlg.m_strName);
        RefreshRightTree(m_pRightCategory, FALSE);
    } else if (m_pRightPanel != nullptr) {
        if (!m_CustomizationData.GetPanelName(m_pRightPanel, dlg.m_strName))
            dlg.m_strName = m_pRightPanel->GetName();
        if (dlg.DoModal() != IDOK)
            return;
        m_CustomizationData.SetPanelName(m_pRightPanel, dlg.m_strName);
        RefreshRightTree(m_pRightPanel, FALSE);
    } else if (m_pRightElement != nullptr) {
        // Null means the command has no changed name, and its own text is offered.
        LPCTSTR lpszName = m_CustomizationData.GetElementName(m_pRightElement);
        const CString strName = lpszName != nullptr ? CString(lpszName) : m_pRightElement->GetText();
        CVizoToolBarImages* pImages = m_pRibbonBar->GetCustomizationSmallImages();
        if (pImages != nullptr && pImages->GetCount() > 0) {
            // With the bar's own command images the user picks one too.
            CVizoRibbonItemDlg item(pImages, this);
            item.m_strName = strName;
            const int nImage = m_CustomizationData.GetElementImage(m_pRightElement);
            // Index 0 is a real image, so only a negative value falls back to the index stored in
            // the element.
            item.m_nImage = nImage >= 0 ? nImage : m_pRightElement->m_nCustomImageIndex;
            if (item.DoModal() != IDOK)
                return;
            // The rename dialog is not shown on this path; its field just carries the name to the
            // shared SetElementName call below.
            dlg.m_strName = item.m_strName;
            m_CustomizationData.SetElementImage(m_pRightElement, item.m_nImage);
        } else {
            dlg.m_strName = strName;
            if (dlg.DoModal() != IDOK)
                return;
        }
        m_CustomizationData.SetElementName(m_pRightElement, dlg.m_strName);
        RefreshRightTree(m_pRightElement, FALSE);
    }
}

void CVizoRibbonCustomizeRibbonPage::OnResetCustomizations()
{
    if (!Ask(IDS_VIZO_RIBBON_RESET_PROMPT, MB_YESNO | MB_ICONEXCLAMATION))
        return;
    // Custom tabs and groups are marked while the right tree is still filled, because the group
    // test looks for a row. Once the tree is emptied, no group would be found.
    for (int i = 0; i < m_pRibbonBar->GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pCategory = m_pRibbonBar->GetCategory(i);
        if (pCategory->IsCustom())
            pCategory->m_nCustomState[1] = 1;
        for (int j = 0; j < pCategory->GetPanelCount(); ++j)
            if (CVizoRibbonPanel* pPanel = pCategory->GetPanel(j);
                pPanel->IsCustom() && m_wndTreeRight.FindObjectRow(pPanel) != nullptr)
                pPanel->m_bIsPendingChanged = TRUE;
    }
    m_CustomizationData.RemoveAll(m_pRibbonBar);
    // Both trees are emptied before ApplyTo, since their rows hold pointers to the objects it
    // works on, and they are filled again afterwards.
    m_wndTreeRight.RemoveAll();
    m_wndTreeLeft.RemoveAll();
    // The reset reaches the bar at once; Cancel does not undo it.
    m_CustomizationData.ApplyTo(m_pRibbonBar);
    OnFillLeftTree();
    RefreshRightTree(nullptr, FALSE);
}

// Carries a tab's check box into the working data; any check state other than 1 hides the tab.
void CVizoRibbonCustomizeRibbonPage::OnTabCheckChanged()
{
    CVizoGridRow* pRow = m_wndTreeRight.GetCurSel();
    CVizoRibbonCategory* pCategory = m_wndTreeRight.RowCategory(pRow);
    // The row's first item is looked at only when the row holds a tab. DYNAMIC_DOWNCAST gives null
    // for an item of another class, and the change is then ignored.
    auto* pCheck = pCategory != nullptr ? DYNAMIC_DOWNCAST(CVizoGridCheckItem, pRow->GetItem(0)) : nullptr;
    if (pCheck != nullptr)
        m_CustomizationData.ShowCategory(pCategory, pCheck->GetCheckState() == 1);
}

void CVizoRibbonCustomizeRibbonPage::ShowContextMenu(CPoint point)
{
    // On a caption row, or with nothing selected, there is nothing to act on and no menu appears.
    if (m_pRightCategory == nullptr && m_pRightPanel == nullptr && m_pRightElement == nullptr)
        return;
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: below the current row.
        CRect rect;
        if (CVizoGridRow* pRow = m_wndTreeRight.GetCurSel())
            rect = pRow->GetRect();
        point = CPoint(rect.left, rect.bottom);
        // The row's rectangle is relative to the tree, but TrackPopupMenu expects screen
        // coordinates.
        m_wndTreeRight.ClientToScreen(&point);
    }
    CMenu menu;
    menu.CreatePopupMenu();
    // Each entry mirrors a button: same command ID, greyed when the button is disabled, and with
    // the button's caption unless a text is given. The rules for what is allowed therefore stay in
    // OnSelectionChanged alone.
    auto add = [&](CVizoButton& button, const CString& strText) {
        CString str = strText;
        if (str.IsEmpty())
            button.GetWindowText(str);
        menu.AppendMenu(MF_STRING | (button.IsWindowEnabled() ? 0u : static_cast<UINT>(MF_GRAYED)),
                        static_cast<UINT>(button.GetDlgCtrlID()), str);
    };
    add(m_wndNewTab, CString());
    add(m_wndNewGroup, CString());
    menu.AppendMenu(MF_SEPARATOR);
    add(m_wndRename, CString());
    add(m_wndRemove, RibbonPageString(IDS_VIZO_EDITLIST_DELETE));
    menu.AppendMenu(MF_SEPARATOR);
    add(m_wndUp, RibbonPageString(IDS_VIZO_EDITLIST_UP));
    add(m_wndDown, RibbonPageString(IDS_VIZO_EDITLIST_DOWN));
    // TPM_RETURNCMD makes the call return the chosen ID, or 0 if the menu is dismissed, and
    // TPM_NONOTIFY keeps it from sending messages. The choice is passed to OnCommand directly,
    // with a high word of 0, just like a button click.
    const UINT nCmd = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, this));
    if (nCmd != 0)
        OnCommand(nCmd, 0);
}

// Serves the buttons and the context menu alike. The combos react only to CBN_SELCHANGE, as they
// send other notices too, such as for opening the list.
BOOL CVizoRibbonCustomizeRibbonPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case IDC_VIZO_RIBBON_COMMANDS_FROM:
        if (nCode == CBN_SELCHANGE)
            OnFillLeftTree();
        return TRUE;
    case IDC_VIZO_RIBBON_TABS:
        if (nCode == CBN_SELCHANGE)
            OnFillRightTree();
        return TRUE;
    case IDC_VIZO_RIBBON_ADD:
        OnAdd();
        return TRUE;
    case IDC_VIZO_RIBBON_REMOVE:
        OnRemove();
        return TRUE;
    case IDC_VIZO_RIBBON_UP:
        OnMove(-1);
        return TRUE;
    case IDC_VIZO_RIBBON_DOWN:
        OnMove(1);
        return TRUE;
    case IDC_VIZO_RIBBON_KEYBOARD:
        CVizoRibbonKeyboardCustomizeDlg::RunFromPage(m_pRibbonBar, *this);
        return TRUE;
    case IDC_VIZO_RIBBON_RESET:
        OnResetCustomizations();
        return TRUE;
    case IDC_VIZO_RIBBON_NEW_TAB:
        OnNewTab();
        return TRUE;
    case IDC_VIZO_RIBBON_NEW_GROUP:
        OnNewGroup();
        return TRUE;
    case IDC_VIZO_RIBBON_RENAME:
        OnRename();
        return TRUE;
    default:
        break;
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CVizoRibbonCustomizeRibbonPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_GRID_SEL_CHANGED) {
        auto* pTree = reinterpret_cast<CVizoRibbonTreeCtrl*>(lParam);
        // The pointer from the message is only compared, never used; any sender other than the
        // left tree is treated as the right one.
        OnSelectionChanged(pTree == &m_wndTreeLeft ? &m_wndTreeLeft : &m_wndTreeRight);
        return 0;
    }
    if (message == VIZOMSG_DOVO_GRID_ITEM_CHANGED) {
        // Only items of the right tree matter, since its check boxes show and hide tabs.
        if (static_cast<UINT>(wParam) == IDC_VIZO_RIBBON_TREE && lParam != 0)
            OnTabCheckChanged();
        return 0;
    }
    if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == m_wndTreeRight.GetSafeHwnd()) {
        // The casts to short keep the sign: screens left of or above the main one have negative
        // coordinates, and the keyboard's -1 arrives as 65535 in each word, which ShowContextMenu
        // must see as -1.
        ShowContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    }
    return CVizoPropertyPage::WindowProc(message, wParam, lParam);
}

void CVizoRibbonCustomizeRibbonPage::OnOK()
{
    if (!m_bApplied) {
        // The toolbar page goes first because it reads IDs from the command elements in its list,
        // and ApplyTo below rebuilds objects. Its own OnOK then finds the work done. In any other
        // kind of parent the cast gives null and this step is skipped.
        if (auto* pSheet = dynamic_cast<CVizoRibbonCustomize*>(GetParent()))
            if (CVizoRibbonCustomizeQATPage* pQAT = pSheet->GetQATPage())
                pQAT->Apply();
        UpdateData(TRUE);
        // Applying deletes and rebuilds objects the trees' rows point to.
        m_wndTreeLeft.RemoveAll();
        m_wndTreeRight.RemoveAll();
        // The bar's pending state is settled with TRUE, for accepted, before the working data is
        // applied; OnCancel passes FALSE.
        m_pRibbonBar->ResetCustomizationState(TRUE);
        m_CustomizationData.ApplyTo(m_pRibbonBar);
        // A second OnOK skips the whole block and goes straight to the base class.
        m_bApplied = TRUE;
    }
    CVizoPropertyPage::OnOK();
}

// ApplyTo is not called, so the working data is dropped with the page. The trees are emptied
// before the reset, as their rows point to objects created during editing.
void CVizoRibbonCustomizeRibbonPage::OnCancel()
{
    m_wndTreeLeft.RemoveAll();
    m_wndTreeRight.RemoveAll();
    m_pRibbonBar->ResetCustomizationState(FALSE);
    CVizoPropertyPage::OnCancel();
}
