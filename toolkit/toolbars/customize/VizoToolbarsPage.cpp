/*
 * Fills a check list with the toolbars of one top-level frame and acts on them. Each row's item
 * data is the toolbar pointer, so a row finds its toolbar whatever its position. OnCommand turns
 * the controls' notifications into handler calls, and OnToolbarSelected sets m_pSelectedToolbar,
 * which rename, delete, reset and text labels work on. Creating and deleting go through messages
 * to the frame. Code that moves the selection itself must call OnToolbarSelected afterwards, or
 * the buttons and the pointer go on describing the earlier row.
 */
#include "VizoToolbarsPage.h"

#include "ToolbarNameDlg.h"
#include "VizoCommandManager.h"
#include "VizoDropDownToolBar.h"
#include "VizoCustomizeHelpers.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoMiniFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBar.h"
#include "VizoToolbarCustomize.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "DataExchange.h"
#include "MessageBox.h"

IMPLEMENT_DYNAMIC(CVizoToolbarsPage, CVizoPropertyPage)

namespace {
CString FormatPrompt(UINT nId, const CString& strArg)
{
    CString strText;
    // The loaded string is used as a printf-style format, so each language's text must hold
    // exactly one string placeholder for strArg.
    strText.Format(VIZOLoadCustomizeString(nId), static_cast<LPCTSTR>(strArg));
    return strText;
}

} // namespace

CVizoToolbarsPage::CVizoToolbarsPage(CFrameWnd* pParentFrame)
    : CVizoPropertyPage(IDD_VIZO_CUSTOMIZE_TOOLBARS), m_pParentFrame(pParentFrame)
{
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
}
CVizoToolbarsPage::~CVizoToolbarsPage() = default;

void CVizoToolbarsPage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    // The controls are attached before DDX_Check moves the text-label state, and the base
    // OnInitDialog triggers this exchange, so the handlers can use the members from then on.
    DDX_Control(pDX, IDC_VIZO_CUST_TEXT_LABELS, m_wndTextLabels);
    DDX_Control(pDX, IDC_VIZO_CUST_RENAME, m_bntRenameToolbar);
    DDX_Control(pDX, IDC_VIZO_CUST_NEW, m_btnNewToolbar);
    DDX_Control(pDX, IDC_VIZO_CUST_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_VIZO_CUST_RESET, m_btnReset);
    DDX_Control(pDX, IDC_VIZO_CUST_TOOLBAR_LIST, m_wndToolbarList);
    DDX_Check(pDX, IDC_VIZO_CUST_TEXT_LABELS, m_bTextLabels);
}

int CVizoToolbarsPage::AddToolbarItem(CVizoToolBar* pBar, const CString& strName)
{
    // The returned index is used from here on, because a sorted list need not put the new row at
    // the end. A negative index means the row was not added, and the caller gets it back
    // unchanged.
    const int iItem = m_wndToolbarList.AddString(strName);
    if (iItem < 0)
        return iItem;
    m_wndToolbarList.SetItemDataPtr(iItem, pBar);
    m_wndToolbarList.SetCheck(iItem, pBar->IsWindowVisible() ? 1 : 0);
    // A toolbar that can't be closed is still listed, but its check is locked.
    m_wndToolbarList.EnableItemCheck(iItem, pBar->CanBeClosed());
    return iItem;
}

BOOL CVizoToolbarsPage::OnInitDialog()
{
    // 1.
    CVizoPropertyPage::OnInitDialog();

    // 2.
    if (!m_bUserDefinedToolbars) {
        // The setting is read once, here, so AllowUserToolbars has to be called before the page's
        // window is created. Delete and Rename are just hidden, since OnToolbarSelected sets their
        // enabled state anew at each selection.
        m_btnNewToolbar.EnableWindow(FALSE);
        m_btnNewToolbar.ShowWindow(SW_HIDE);
        m_btnDelete.ShowWindow(SW_HIDE);
        m_bntRenameToolbar.ShowWindow(SW_HIDE);
    }

    // 3.
    CWnd* pTopFrame = m_pParentFrame != nullptr ? m_pParentFrame->GetTopLevelFrame() : nullptr;
    for (CVizoToolBar* pBar : CVizoToolBar::GetAllToolbars()) {
        // The global list can hold null entries and toolbars without a window; both are skipped
        // before any window call is made on them. Drop-down toolbars are left out as well.
        if (pBar == nullptr || !::IsWindow(pBar->GetSafeHwnd()) || pBar->IsKindOf(RUNTIME_CLASS(CVizoDropDownToolBar)))
            continue;
        // With several top-level frames open, this keeps the page to the toolbars of the frame it
        // was opened for.
        if (pBar->GetTopLevelFrame() != pTopFrame || !pBar->IsListedInCustomizeSheet())
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        // The substitute is used for the row alone; the toolbar's own window text stays empty.
        if (strName.IsEmpty())
            strName = VIZOLoadCustomizeString(IDS_VIZO_TOOLBAR_UNTITLED);
        AddToolbarItem(pBar, strName);
    }

    // 4.
    auto* pSheet = dynamic_cast<CVizoToolbarCustomize*>(GetParent());
    // Under a parent of another type the cast gives null and the text-label box stays visible.
    if (pSheet != nullptr && (pSheet->GetFlags() & CVizoToolbarCustomize::kTextLabels) == 0)
        m_wndTextLabels.ShowWindow(SW_HIDE);

    // 5.
    if (m_wndToolbarList.GetCount() > 0) {
        // SetCurSel raises no LBN_SELCHANGE, so the selection handler is called by hand to set the
        // pointer and the buttons.
        m_wndToolbarList.SetCurSel(0);
        OnToolbarSelected();
    }
    return TRUE;
}

BOOL CVizoToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // The check notification is the one list event that also goes on to the base class after being
    // handled; selection and double-click end here.
    if (nId == IDC_VIZO_CUST_TOOLBAR_LIST && nCode == CVizoCheckListBox::kCheckChanged) {
        OnToolbarCheckChanged();
        return CVizoPropertyPage::OnCommand(wParam, lParam);
    }
    if (nId == IDC_VIZO_CUST_TOOLBAR_LIST && nCode == LBN_SELCHANGE) {
        OnToolbarSelected();
        return TRUE;
    }
    if (nId == IDC_VIZO_CUST_TOOLBAR_LIST && nCode == LBN_DBLCLK) {
        OnToolbarDblClk();
        return TRUE;
    }
    if (nCode == BN_CLICKED) {
        switch (nId) {
        case IDC_VIZO_CUST_TEXT_LABELS: OnTextLabels(); return TRUE;
        case IDC_VIZO_CUST_NEW: OnNewToolbar(); return TRUE;
        case IDC_VIZO_CUST_RENAME: OnRenameToolbar(); return TRUE;
        case IDC_VIZO_CUST_DELETE: OnDeleteToolbar(); return TRUE;
        case IDC_VIZO_CUST_RESET: OnResetToolbar(); return TRUE;
        case IDC_VIZO_CUST_RESET_ALL: OnResetAllToolbars(); return TRUE;
        default: break;
        }
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}

void CVizoToolbarsPage::OnToolbarSelected()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    // Reached when the list is empty, for instance after its last toolbar was deleted. Clearing
    // the pointer makes the button handlers do nothing or just beep.
    if (iSel < 0) {
        m_pSelectedToolbar = nullptr;
        m_btnReset.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
        m_bntRenameToolbar.EnableWindow(FALSE);
        m_wndTextLabels.EnableWindow(FALSE);
        return;
    }
    m_pSelectedToolbar = static_cast<CVizoToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
    if (m_pSelectedToolbar == nullptr)
        return;
    m_btnReset.EnableWindow(m_pSelectedToolbar->CanRestoreOriginalState());
    IVizoFrameImpl* pImpl = VIZOCustomizeFrameImpl(m_pParentFrame);
    // Only toolbars the frame knows as user-made can be renamed or deleted. Without a frame
    // implementation none counts as such, so both buttons go grey.
    const BOOL bUser = pImpl != nullptr && pImpl->IsUserToolbar(m_pSelectedToolbar);
    m_btnDelete.EnableWindow(bUser);
    m_bntRenameToolbar.EnableWindow(bUser);
    m_wndTextLabels.EnableWindow(m_pSelectedToolbar->AllowTextLabelsState());
    m_bTextLabels = m_pSelectedToolbar->AreTextLabels();
    // Pushes m_bTextLabels to the check box, so it shows the state of the newly selected toolbar.
    UpdateData(FALSE);
}

void CVizoToolbarsPage::OnToolbarCheckChanged()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel < 0)
        return;
    auto* pBar = static_cast<CVizoToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
    if (pBar == nullptr)
        return;
    // The row already carries its new check when this runs, so GetCheck gives the wanted
    // visibility, not the old one.
    const BOOL bShow = m_wndToolbarList.GetCheck(iSel) != 0;
    if (pBar->CanBeClosed()) {
        pBar->ShowControlBar(bShow, FALSE, TRUE);
    } else if (!bShow) {
        if (!pBar->IsHideAllowedInCustomize())
            m_wndToolbarList.SetCheck(iSel, 1);
        ::MessageBeep(static_cast<UINT>(-1));
    }
}

void CVizoToolbarsPage::OnToolbarDblClk()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel >= 0) {
        m_pSelectedToolbar = static_cast<CVizoToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
        if (m_pSelectedToolbar != nullptr && m_pSelectedToolbar->CanBeClosed()) {
            // The check is flipped first because OnToolbarCheckChanged reads it. The message then
            // takes the same route through OnCommand as a click on the check, so the toolbar is
            // shown or hidden in one place.
            m_wndToolbarList.SetCheck(iSel, m_wndToolbarList.GetCheck(iSel) ? 0 : 1);
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIZO_CUST_TOOLBAR_LIST, CVizoCheckListBox::kCheckChanged),
                        reinterpret_cast<LPARAM>(m_wndToolbarList.GetSafeHwnd()));
        } else {
            ::MessageBeep(static_cast<UINT>(-1));
        }
    }
    OnToolbarSelected();
}

void CVizoToolbarsPage::OnTextLabels()
{
    // Called without an argument, UpdateData reads the controls, which brings the new check state
    // into m_bTextLabels.
    UpdateData();
    if (m_pSelectedToolbar != nullptr)
        m_pSelectedToolbar->EnableTextLabels(m_bTextLabels);
}

BOOL CVizoToolbarsPage::AskYesNo(const CString& strText)
{
    return VIZOCustomizeAskYesNo(this, IsVisualManagerStyle(), strText);
}

void CVizoToolbarsPage::OnNewToolbar()
{
    CToolbarNameDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The page's parent frame is asked first; the frame given to the constructor serves when there
    // is none.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        pFrame = m_pParentFrame;
    if (pFrame == nullptr) {
        ::MessageBeep(MB_ICONINFORMATION);
        return;
    }
    // The frame creates the toolbar and returns its pointer as the message result, null on
    // failure. SendMessage waits for the answer, so the name in dlg stays valid throughout the
    // call.
    auto* pNewBar = reinterpret_cast<CVizoToolBar*>(pFrame->SendMessage(
        VIZOMSG_VIZOTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(dlg.m_strToolbarName))));
    if (pNewBar == nullptr)
        return;
    const int iItem = AddToolbarItem(pNewBar, dlg.m_strToolbarName);
    // Sets the check whatever AddToolbarItem found, as the new toolbar need not be visible yet.
    m_wndToolbarList.SetCheck(iItem, 1);
    m_wndToolbarList.SetCurSel(iItem);
    m_wndToolbarList.SetTopIndex(iItem);
    OnToolbarSelected();
}

void CVizoToolbarsPage::OnRenameToolbar()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (m_pSelectedToolbar == nullptr || iSel < 0)
        return;
    CToolbarNameDlg dlg(this);
    // Puts the current title into the dialog's string before it opens, so the user edits the old
    // name.
    m_pSelectedToolbar->GetWindowText(dlg.m_strToolbarName);
    if (dlg.DoModal() != IDOK)
        return;
    m_pSelectedToolbar->SetWindowText(dlg.m_strToolbarName);
    if (m_pSelectedToolbar->IsFloating())
        if (CVizoMiniFrameWnd* pMini = m_pSelectedToolbar->GetParentMiniFrame(TRUE)) {
            // A floating toolbar's caption belongs to its mini frame, which has a window text of
            // its own. RDW_FRAME is needed because the caption lies outside the client area.
            pMini->SetWindowText(dlg.m_strToolbarName);
            pMini->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
    CVizoToolBar* pBar = m_pSelectedToolbar;
    // The row is replaced to change its text. The new one may land elsewhere in the list, so it is
    // selected by the index AddToolbarItem returns, not by iSel.
    m_wndToolbarList.DeleteString(iSel);
    const int iItem = AddToolbarItem(pBar, dlg.m_strToolbarName);
    m_wndToolbarList.SetCurSel(iItem);
    m_wndToolbarList.SetTopIndex(iItem);
    OnToolbarSelected();
}

void CVizoToolbarsPage::OnDeleteToolbar()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        pFrame = m_pParentFrame;
    if (pFrame == nullptr || m_pSelectedToolbar == nullptr || iSel < 0) {
        ::MessageBeep(MB_ICONINFORMATION);
        return;
    }
    CString strName;
    m_pSelectedToolbar->GetWindowText(strName);
    if (!AskYesNo(FormatPrompt(IDS_VIZO_DELETE_TOOLBAR_PROMPT, strName)))
        return;
    // A result of 0 means the frame did not delete the toolbar, so the row stays.
    if (pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(m_pSelectedToolbar)) == 0) {
        ::MessageBeep(MB_ICONINFORMATION);
        return;
    }
    // From here the toolbar may be gone, so only the row index is used. OnToolbarSelected then
    // replaces the old pointer with the first row's, or with null if the list is now empty.
    m_wndToolbarList.DeleteString(iSel);
    m_wndToolbarList.SetCurSel(0);
    OnToolbarSelected();
}

void CVizoToolbarsPage::OnResetToolbar()
{
    if (m_pSelectedToolbar == nullptr)
        return;
    CString strName;
    m_pSelectedToolbar->GetWindowText(strName);
    if (AskYesNo(FormatPrompt(IDS_VIZO_TOOLBAR_RESET_PROMPT, strName)))
        m_pSelectedToolbar->RestoreOriginalState();
}

void CVizoToolbarsPage::OnResetAllToolbars()
{
    if (!AskYesNo(VIZOLoadCustomizeString(IDS_VIZO_RESET_ALL_PROMPT)))
        return;
    // Commands on no toolbar get their default images back too.
    CVizoCommandManager& manager = CVizoCommandManager::Instance();
    // Clearing has to come before the loop, or it would wipe the default images just registered.
    manager.ClearImages();
    const auto& images = CVizoToolBar::GetDefaultImages();
    for (const auto* p = images.PGetFirstAssoc(); p != nullptr; p = images.PGetNextAssoc(p))
        manager.RegisterImage(p->key, p->value, FALSE);
    for (int i = 0; i < m_wndToolbarList.GetCount(); ++i) {
        auto* pBar = static_cast<CVizoToolBar*>(m_wndToolbarList.GetItemDataPtr(i));
        // Toolbars with no original state to return to are passed over, as are those not listed on
        // the page.
        if (pBar != nullptr && pBar->CanRestoreOriginalState())
            pBar->RestoreOriginalState();
    }
}

void CVizoToolbarsPage::ShowToolBar(CVizoToolBar* pToolBar, BOOL bShow)
{
    // Changes the check mark alone, not the toolbar's visibility. A toolbar without a row is
    // ignored.
    for (int i = 0; i < m_wndToolbarList.GetCount(); ++i)
        if (m_wndToolbarList.GetItemDataPtr(i) == pToolBar) {
            m_wndToolbarList.SetCheck(i, bShow ? 1 : 0);
            break;
        }
}
