/*
 * Runs a modeless Find or Replace dialog whose controls are mirrored in fields that the owner can
 * query. Create turns the flags into field values, fills the controls from them and shows the
 * window. A button press then goes through Notify, which reads the controls back, rebuilds the
 * request flags and sends the owner a message. Closing ends in DestroyWindow, and PostNcDestroy
 * tells the owner and deletes the object, so the dialog must be allocated with new.
 */
#include "VizoFindReplaceDialogThemed.h"

#include "VizoRegisteredMessages.h"

IMPLEMENT_DYNAMIC(CVizoFindReplaceDialogThemed, CVizoDialog)

BOOL CVizoFindReplaceDialogThemed::m_bNoDirectionInReplace = TRUE;

namespace {
// The system's find/replace message, registered by its documented name.
UINT FindReplaceMessage()
{
    // Registering the same string gives the same number throughout the session, so one call held
    // in a static matches the number the owner gets for that name.
    static const UINT s_msg = ::RegisterWindowMessageW(L"commdlg_FindReplace");
    return s_msg;
}
} // namespace

CVizoFindReplaceDialogThemed::CVizoFindReplaceDialogThemed()
{
    EnableVisualManagerStyle(TRUE, TRUE);
    m_bSwitchResources = TRUE;
}

CVizoFindReplaceDialogThemed::~CVizoFindReplaceDialogThemed() = default;

void CVizoFindReplaceDialogThemed::Close()
{
    if (m_hWnd != nullptr)
        PostMessage(WM_CLOSE);
    // Requests stop reaching the owner at once, although the window lives until the posted
    // WM_CLOSE is handled. m_pNotifyOnDestroy keeps its value for the closing message.
    m_pOwnerWnd = nullptr;
}

void CVizoFindReplaceDialogThemed::SetFocus()
{
    if (m_hWnd != nullptr)
        CWnd::SetFocus();
}

void CVizoFindReplaceDialogThemed::DestroyDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CVizoFindReplaceDialogThemed::Create(BOOL bFindOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith,
                                          DWORD dwFlags, CWnd* pParentWnd)
{
    dwFlags &= 0x00FFFFFF;
    // With the default dwFlags of 1, a Replace dialog gains 0x4000 and NotifyDown: the direction
    // controls are hidden below, and the search runs downwards because the user can't choose.
    if (!bFindOnly && m_bNoDirectionInReplace)
        dwFlags |= 0x4000 | NotifyDown;
    m_pOwnerWnd = pParentWnd;
    m_pNotifyOnDestroy = pParentWnd;
    m_bFindOnly = bFindOnly;
    m_strFind = lpszFindWhat != nullptr ? lpszFindWhat : L"";
    m_strReplace = lpszReplaceWith != nullptr ? lpszReplaceWith : L"";
    m_bWholeWord = (dwFlags & NotifyWholeWord) != 0;
    m_bMatchCase = (dwFlags & NotifyMatchCase) != 0;
    m_bSearchDown = (dwFlags & NotifyDown) != 0;
    if (!CVizoDialog::Create(static_cast<UINT>(bFindOnly ? IDD_FIND : IDD_REPLACE), pParentWnd))
        return FALSE;
    // Setting the texts raises EN_UPDATE: the fields are not read back
    // until every control holds its value.
    m_bLoading = TRUE;
    SetDlgItemText(IDC_FIND_TEXT, m_strFind);
    if (!bFindOnly)
        SetDlgItemText(IDC_REPLACE_TEXT, m_strReplace);
    CheckDlgButton(IDC_WHOLE_WORD, m_bWholeWord ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MATCH_CASE, m_bMatchCase ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_UP, IDC_DOWN, m_bSearchDown ? IDC_DOWN : IDC_UP);
    m_bLoading = FALSE;
    // The calls made while loading returned early, so one explicit call is needed to set the Find
    // button's state for the initial text.
    OnFindTextChanged();
    auto apply = [this](std::initializer_list<int> ids, bool bDisable, bool bHide) {
        for (int id : ids) {
            if (CWnd* p = GetDlgItem(id)) {
                if (bDisable)
                    p->EnableWindow(FALSE);
                if (bHide)
                    p->ShowWindow(SW_HIDE);
            }
        }
    };
    // The higher bit of each pair disables and hides the controls, the lower one just disables
    // them: 0x4000 removes the direction choice, while 0x0400 leaves it visible but greyed.
    apply({IDC_DIRECTION, IDC_UP, IDC_DOWN}, (dwFlags & (0x4000 | 0x0400)) != 0, (dwFlags & 0x4000) != 0);
    apply({IDC_MATCH_CASE}, (dwFlags & (0x8000 | 0x0800)) != 0, (dwFlags & 0x8000) != 0);
    apply({IDC_WHOLE_WORD}, (dwFlags & (0x10000 | 0x1000)) != 0, (dwFlags & 0x10000) != 0);
    ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CVizoFindReplaceDialogThemed::ReadControls()
{
    GetDlgItemText(IDC_FIND_TEXT, m_strFind);
    // A find-only dialog has no replacement field to read; m_strReplace keeps the value given to
    // Create.
    if (!m_bFindOnly)
        GetDlgItemText(IDC_REPLACE_TEXT, m_strReplace);
    m_bWholeWord = IsDlgButtonChecked(IDC_WHOLE_WORD) == BST_CHECKED;
    m_bMatchCase = IsDlgButtonChecked(IDC_MATCH_CASE) == BST_CHECKED;
    m_bSearchDown = IsDlgButtonChecked(IDC_DOWN) == BST_CHECKED;
}

void CVizoFindReplaceDialogThemed::OnFindTextChanged()
{
    if (m_bLoading)
        return;
    ReadControls();
    // An empty search text can't be submitted from the Find dialog. The Replace dialog's buttons
    // are left as they are.
    if (m_bFindOnly)
        if (CWnd* pFind = GetDlgItem(IDOK))
            pFind->EnableWindow(!m_strFind.IsEmpty());
}

LRESULT CVizoFindReplaceDialogThemed::Notify(DWORD dwRequest)
{
    ReadControls();
    // Assigned rather than combined, so a request bit from an earlier press can't linger. The
    // option bits are then added from the controls as they stand now.
    m_dwNotifyFlags = dwRequest;
    if (m_bMatchCase)
        m_dwNotifyFlags |= NotifyMatchCase;
    if (m_bWholeWord)
        m_dwNotifyFlags |= NotifyWholeWord;
    if (m_bSearchDown)
        m_dwNotifyFlags |= NotifyDown;
    if (m_pOwnerWnd == nullptr || m_pOwnerWnd->GetSafeHwnd() == nullptr)
        return 0;
    // The send is synchronous: the owner can query the fields during the call, and it sees the
    // values read above.
    return m_pOwnerWnd->SendMessage(FindReplaceMessage(), 0, 0);
}

BOOL CVizoFindReplaceDialogThemed::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_FIND_TEXT && nCode == EN_UPDATE) {
        OnFindTextChanged();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDC_REPLACE) {
        Notify(NotifyReplace);
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDC_REPLACE_ALL) {
        Notify(NotifyReplaceAll);
        return TRUE;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}

void CVizoFindReplaceDialogThemed::OnOK()
{
    // The base handler isn't called, so the dialog stays open for the next search.
    Notify(NotifyFindNext);
}

void CVizoFindReplaceDialogThemed::OnCancel()
{
    DestroyWindow(); // modeless
}

LRESULT CVizoFindReplaceDialogThemed::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // Close() arrives here through its posted WM_CLOSE, so it ends the window the same way as
        // Cancel does.
        DestroyWindow();
        return 0;
    }
    return CVizoDialog::WindowProc(message, wParam, lParam);
}

void CVizoFindReplaceDialogThemed::PostNcDestroy()
{
    CVizoDialog::PostNcDestroy();
    CWnd* pOwner = m_pNotifyOnDestroy;
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(VIZOMSG_DOVO_CLOSEFINDREPLACEDLG, 0, 0);
    delete this; // the dialog is modeless and owns itself
}
