// Toolbar command-state update: each button asks its command's handler
// whether it is enabled, checked or indeterminate, and may take its text
// from it; all buttons at idle time, one button before a click.
#include "VizoToolBar.h"

#include "FrameWnd.h"

namespace {

BOOL ToolBarUpdateIsUserTool(UINT uiCmd)
{
    return g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCommand(uiCmd);
}

// The text up to its first tab.
CString ToolBarUpdateTextBeforeTab(const CString& strText)
{
    const int iTab = strText.Find(L'\t');
    return iTab >= 0 ? strText.Left(iTab) : strText;
}

} // namespace

BOOL CVizoToolBar::IsUpdatableCommand(const CVizoToolbarButton* pButton)
{
    if (pButton == nullptr || pButton->IsSeparator() || pButton->m_nID == 0)
        return FALSE;
    const UINT nID = pButton->m_nID;
    if (nID >= 0xF000u && nID <= 0xF1EFu)
        return FALSE;
    // This also drops the id -1, which is 0xFFFFFFFF as an unsigned number.
    return nID < 0xFF00u;
}

void CVizoToolBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // No count stops this loop: it ends when ButtonAt returns null past the last button.
    for (int i = 0;; ++i) {
        CVizoToolbarButton* pButton = ButtonAt(i);
        if (pButton == nullptr)
            break;
        state.m_nID = pButton->m_nID;
        state.m_nIndex = static_cast<UINT>(i);
        if (!IsUpdatableCommand(pButton))
            continue;
        // User tool commands are not disabled for want of a handler, whatever the caller asks.
        const BOOL bDisable = ToolBarUpdateIsUserTool(pButton->m_nID) ? FALSE : bDisableIfNoHndler;
        // DoUpdate sends the command to pTarget's handlers; their answers come back through
        // EnableItem, CheckItem, RadioItem and SetItemText, which find the button by m_nIndex.
        state.DoUpdate(pTarget, bDisable);
    }
    UpdateDialogControls(pTarget, m_bDisableControlsIfNoHandler ? bDisableIfNoHndler : FALSE);
}

void CVizoToolBar::UpdateButtonCmdUI(int nIndex)
{
    CWnd* pTarget = GetCommandTarget();
    CVizoToolbarButton* pButton = ButtonAt(nIndex);
    if (pTarget == nullptr || pButton == nullptr || !IsUpdatableCommand(pButton))
        return;
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nID = pButton->m_nID;
    state.m_nIndex = static_cast<UINT>(nIndex);
    BOOL bDisable = FALSE;
    // The frame's own setting decides whether a command without a handler is disabled; with a
    // target that is no frame, such a button is left as it is.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pTarget))
        bDisable = pFrame->m_bAutoMenuEnable;
    if (ToolBarUpdateIsUserTool(pButton->m_nID))
        bDisable = FALSE;
    state.DoUpdate(pTarget, bDisable);
}

CWnd* CVizoToolBar::GetCommandTarget() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    // Without frame routing the owner, or else the parent, is the target as it stands. With it, a
    // target that is no frame gives way to the parent frame.
    if (!m_bRouteCommandsViaFrame || pTarget == nullptr)
        return pTarget;
    if (pTarget->IsFrameWnd())
        return pTarget;
    return GetParentFrame();
}

// ---- the button's command-update object ----

CVizoToolBar* COldToolCmdUI::Bar() const
{
    return dynamic_cast<CVizoToolBar*>(m_pOther);
}

CVizoToolbarButton* COldToolCmdUI::Button() const
{
    CVizoToolBar* pBar = Bar();
    return pBar != nullptr ? pBar->ButtonAt(static_cast<int>(m_nIndex)) : nullptr;
}

void COldToolCmdUI::EnableItem(BOOL bOn)
{
    // Set even if the button cannot be found: it records that a handler decided, so that DoUpdate
    // does not then disable the command for lack of one.
    m_bEnableChanged = TRUE;
    CVizoToolBar* pBar = Bar();
    CVizoToolbarButton* pButton = Button();
    if (pBar == nullptr || pButton == nullptr)
        return;
    UINT nStyle = pButton->m_nStyle;
    if (bOn)
        nStyle &= ~TBBS_VIZO_DISABLED;
    else
        nStyle |= TBBS_VIZO_DISABLED;
    pBar->SetButtonStyle(static_cast<int>(m_nIndex), nStyle);
}

void COldToolCmdUI::CheckItem(int nCheck)
{
    CVizoToolBar* pBar = Bar();
    CVizoToolbarButton* pButton = Button();
    if (pBar == nullptr || pButton == nullptr)
        return;
    // Both state bits are cleared first, so that checked and indeterminate exclude each other; the
    // button becomes a checkbox whatever nCheck is.
    UINT nStyle = (pButton->m_nStyle & ~(TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE)) | TBBS_VIZO_CHECKBOX;
    // 1 and values above 2 check the button, 2 is indeterminate, 0 and negative values uncheck it.
    if (nCheck == 1 || nCheck > 2)
        nStyle |= TBBS_VIZO_CHECKED;
    else if (nCheck == 2)
        nStyle |= TBBS_VIZO_INDETERMINATE;
    pBar->SetButtonStyle(static_cast<int>(m_nIndex), nStyle);
}

void COldToolCmdUI::RadioItem(BOOL bOn)
{
    CheckItem(bOn ? 1 : 0);
    if (CVizoToolbarButton* pButton = Button())
        pButton->OnHighlightChanged();
}

void COldToolCmdUI::SetItemText(LPCTSTR lpszText)
{
    CVizoToolBar* pBar = Bar();
    CVizoToolbarButton* pButton = Button();
    if (pBar == nullptr || pButton == nullptr)
        return;
    // A handler's "Undo\tCtrl+Z" becomes "Undo"; null becomes an empty label.
    const CString strNew = ToolBarUpdateTextBeforeTab(lpszText != nullptr ? CString(lpszText) : CString());
    // Updates repeat at idle time; an unchanged text returns here and spares the bar a new layout.
    if (strNew == ToolBarUpdateTextBeforeTab(pButton->m_strText))
        return;
    pButton->m_strText = strNew;
    pBar->AdjustBarLayout();
}
