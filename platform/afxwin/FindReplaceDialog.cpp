/*
 * Runs the modeless Find and Replace dialogs and carries each request to the owner window. Create
 * fills the m_fr record and builds a window from an in-memory template; OnInitDialog then sets the
 * controls from that record. From then on the flow runs the other way: a button press copies the
 * controls back into m_fr and sends the owner its address. The owner can turn that address back
 * into the dialog through GetNotifier and ask it for the texts and flags. The record therefore has
 * to stay inside the dialog object, which ends itself once its window is gone.
 */
#include "FindReplaceDialog.h"

#include "DialogIndirect.h"
#include "WinApp.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)

namespace {

// The number is asked for once and kept. RegisterWindowMessageW gives the same number for the same
// string, so an owner that registers FINDMSGSTRING itself can recognise the message.
UINT FindReplaceMessage()
{
    static const UINT s_msg = ::RegisterWindowMessageW(FINDMSGSTRING);
    return s_msg;
}

// Copies into a fixed buffer, cutting what does not fit.
void CopyText(wchar_t* pBuffer, size_t nSize, LPCTSTR lpsz)
{
    // nSize counts characters including the terminator, so 128 leaves room for 127. A size of 0
    // has no room even for the terminator and must leave before nSize - 1 wraps round.
    if (nSize == 0)
        return;
    std::wcsncpy(pBuffer, lpsz ? lpsz : L"", nSize - 1);
    // wcsncpy writes no terminator when the text fills the space it is given, so the last
    // character is always set here.
    pBuffer[nSize - 1] = 0;
}

// Builds either layout in dialog units. The order of the items matters: it is the tab order, and a
// label's mnemonic moves the focus to the control after it, so each label must stay directly
// before its edit field.
RES_DIALOG_TEMPLATE MakeTemplate(BOOL bFindOnly)
{
    const DWORD dwTab = WS_TABSTOP;
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(bFindOnly ? L"Find" : L"Replace", bFindOnly ? 236 : 230,
                                                  bFindOnly ? 62 : 94);
    // Modeless: shown as soon as it is made.
    t.dwStyle = (t.dwStyle & ~DS_MODALFRAME) | WS_VISIBLE | DS_MODALFRAME;
    AfxAddDialogItem(t, L"Static", L"Fi&nd what:", SS_LEFT, 4, 8, 42, 8, static_cast<UINT>(-1));
    AfxAddDialogItem(t, L"Edit", nullptr, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | dwTab, 47, 7, bFindOnly ? 128 : 114,
                     12, AFX_IDC_FR_FINDWHAT);
    if (bFindOnly) {
        AfxAddDialogItem(t, L"Button", L"Match &whole word only", BS_AUTOCHECKBOX | WS_GROUP | dwTab, 4, 26, 100, 12,
                         AFX_IDC_FR_WHOLEWORD);
        AfxAddDialogItem(t, L"Button", L"Match &case", BS_AUTOCHECKBOX | WS_GROUP | dwTab, 4, 42, 64, 12,
                         AFX_IDC_FR_MATCHCASE);
        AfxAddDialogItem(t, L"Button", L"Direction", BS_GROUPBOX | WS_GROUP, 107, 26, 68, 28, AFX_IDC_FR_DIRECTION);
        // WS_GROUP on Up starts the radio group and WS_GROUP on Find Next ends it. Up and Down
        // clear each other only while they stand together between those two.
        AfxAddDialogItem(t, L"Button", L"&Up", BS_AUTORADIOBUTTON | WS_GROUP, 111, 38, 25, 12, AFX_IDC_FR_UP);
        AfxAddDialogItem(t, L"Button", L"&Down", BS_AUTORADIOBUTTON, 138, 38, 35, 12, AFX_IDC_FR_DOWN);
        // Find Next carries IDOK and is the default button, so Enter and a click both arrive in
        // OnOK.
        AfxAddDialogItem(t, L"Button", L"&Find Next", BS_DEFPUSHBUTTON | WS_GROUP | dwTab, 182, 5, 50, 14, IDOK);
        AfxAddDialogItem(t, L"Button", L"Cancel", BS_PUSHBUTTON | dwTab, 182, 23, 50, 14, IDCANCEL);
    } else {
        // This layout has no direction controls, so code that reaches for them must cope with
        // their absence.
        AfxAddDialogItem(t, L"Static", L"Re&place with:", SS_LEFT, 4, 26, 48, 8, static_cast<UINT>(-1));
        AfxAddDialogItem(t, L"Edit", nullptr, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | dwTab, 54, 24, 114, 12,
                         AFX_IDC_FR_REPLACEWITH);
        AfxAddDialogItem(t, L"Button", L"Match &whole word only", BS_AUTOCHECKBOX | WS_GROUP | dwTab, 5, 46, 104, 12,
                         AFX_IDC_FR_WHOLEWORD);
        AfxAddDialogItem(t, L"Button", L"Match &case", BS_AUTOCHECKBOX | WS_GROUP | dwTab, 5, 62, 59, 12,
                         AFX_IDC_FR_MATCHCASE);
        AfxAddDialogItem(t, L"Button", L"&Find Next", BS_DEFPUSHBUTTON | WS_GROUP | dwTab, 174, 4, 50, 14, IDOK);
        AfxAddDialogItem(t, L"Button", L"&Replace", BS_PUSHBUTTON | WS_GROUP | dwTab, 174, 21, 50, 14,
                         AFX_IDC_FR_REPLACE);
        AfxAddDialogItem(t, L"Button", L"Replace &All", BS_PUSHBUTTON | WS_GROUP | dwTab, 174, 38, 50, 14,
                         AFX_IDC_FR_REPLACEALL);
        AfxAddDialogItem(t, L"Button", L"Cancel", BS_PUSHBUTTON | WS_GROUP | dwTab, 174, 55, 50, 14, IDCANCEL);
    }
    return t;
}

} // namespace

// Points the record at the dialog's own buffers, so it is usable before Create. The lengths are in
// characters (128), not bytes.
CFindReplaceDialog::CFindReplaceDialog()
{
    m_fr = FINDREPLACE{};
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.Flags = FR_DOWN;
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = static_cast<WORD>(std::size(m_szFindWhat));
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = static_cast<WORD>(std::size(m_szReplaceWith));
}

CFindReplaceDialog::~CFindReplaceDialog() = default;

// Prepares the record completely before the window is made, because OnInitDialog runs during
// CreateIndirect and reads it. A null text becomes an empty one. The flags given here replace
// whatever was in m_fr.Flags, so options must come in through dwFlags.
BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith, DWORD dwFlags,
                                CWnd* pParentWnd)
{
    m_bFindDialogOnly = bFindDialogOnly;
    // A caller may point the record at buffers of its own.
    if (m_fr.lpstrFindWhat == nullptr || m_fr.wFindWhatLen == 0) {
        m_fr.lpstrFindWhat = m_szFindWhat;
        m_fr.wFindWhatLen = static_cast<WORD>(std::size(m_szFindWhat));
    }
    if (m_fr.lpstrReplaceWith == nullptr || m_fr.wReplaceWithLen == 0) {
        m_fr.lpstrReplaceWith = m_szReplaceWith;
        m_fr.wReplaceWithLen = static_cast<WORD>(std::size(m_szReplaceWith));
    }
    CopyText(m_fr.lpstrFindWhat, m_fr.wFindWhatLen, lpszFindWhat);
    CopyText(m_fr.lpstrReplaceWith, m_fr.wReplaceWithLen, lpszReplaceWith);
    // Request bits are dropped, so that FindNext or IsTerminating cannot answer yes before
    // anything has been asked.
    m_fr.Flags = dwFlags & ~(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM);
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    // Without a parent and without a main window the owner stays null, and Notify then sends
    // nothing.
    m_fr.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_pParentWnd = pParentWnd;
    return CreateIndirect(MakeTemplate(bFindDialogOnly), pParentWnd);
}

// Steps back from the record to the object around it: with m_fr at offset 200, a record at 0x10C8
// belongs to a dialog at 0x1000. This holds only for a record inside a CFindReplaceDialog; the
// address of any other FINDREPLACE gives a meaningless pointer. Null gives null.
CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    auto* pRecord = reinterpret_cast<FINDREPLACE*>(lParam);
    if (pRecord == nullptr)
        return nullptr;
    // The record is the m_fr member of the dialog that sent it.
    // The dialog is not standard-layout, but its own members' offsets are
    // fixed, which is all this needs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return reinterpret_cast<CFindReplaceDialog*>(reinterpret_cast<BYTE*>(pRecord) -
                                                 offsetof(CFindReplaceDialog, m_fr));
#pragma GCC diagnostic pop
}

// Returns the text as of the last request or of Create, not what is being typed, since the buffer
// is filled only by those two. The copy may outlive the dialog.
CString CFindReplaceDialog::GetFindString() const
{
    return CString(m_fr.lpstrFindWhat ? m_fr.lpstrFindWhat : L"");
}

CString CFindReplaceDialog::GetReplaceString() const
{
    return CString(m_fr.lpstrReplaceWith ? m_fr.lpstrReplaceWith : L"");
}

BOOL CFindReplaceDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(AFX_IDC_FR_FINDWHAT, GetFindString());
    if (!m_bFindDialogOnly)
        SetDlgItemText(AFX_IDC_FR_REPLACEWITH, GetReplaceString());
    CheckDlgButton(AFX_IDC_FR_WHOLEWORD, MatchWholeWord() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(AFX_IDC_FR_MATCHCASE, MatchCase() ? BST_CHECKED : BST_UNCHECKED);
    // Up is the opposite of FR_DOWN, so exactly one of the two radio buttons starts checked in the
    // Find dialog.
    CheckDlgButton(AFX_IDC_FR_UP, SearchDown() ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(AFX_IDC_FR_DOWN, SearchDown() ? BST_CHECKED : BST_UNCHECKED);
    // The options the caller took away: hidden, or only disabled.
    auto limit = [this](std::initializer_list<int> ids, DWORD dwHide, DWORD dwDisable) {
        for (int id : ids)
            if (CWnd* p = GetDlgItem(id)) {
                // Hiding wins when both bits are set. Ids without a control are skipped, which
                // covers the direction group in the Replace dialog.
                if (m_fr.Flags & dwHide)
                    p->ShowWindow(SW_HIDE);
                else if (m_fr.Flags & dwDisable)
                    p->EnableWindow(FALSE);
            }
    };
    limit({AFX_IDC_FR_DIRECTION, AFX_IDC_FR_UP, AFX_IDC_FR_DOWN}, FR_HIDEUPDOWN, FR_NOUPDOWN);
    limit({AFX_IDC_FR_MATCHCASE}, FR_HIDEMATCHCASE, FR_NOMATCHCASE);
    limit({AFX_IDC_FR_WHOLEWORD}, FR_HIDEWHOLEWORD, FR_NOWHOLEWORD);
    UpdateFindButtons();
    if (CWnd* pEdit = GetDlgItem(AFX_IDC_FR_FINDWHAT)) {
        pEdit->SetFocus();
        // Selects the whole text, so that typing replaces it.
        pEdit->SendMessage(EM_SETSEL, 0, -1);
    }
    // FALSE tells the dialog manager that the focus is already placed; TRUE would let it choose a
    // control itself.
    return FALSE;
}

// Runs at the start and after every change of the search text, so no request can be made for an
// empty one. The Find dialog has no Replace buttons, hence the check for each control.
void CFindReplaceDialog::UpdateFindButtons()
{
    CString strFind;
    GetDlgItemText(AFX_IDC_FR_FINDWHAT, strFind);
    for (int id : {static_cast<int>(IDOK), AFX_IDC_FR_REPLACE, AFX_IDC_FR_REPLACEALL})
        if (CWnd* p = GetDlgItem(id))
            p->EnableWindow(!strFind.IsEmpty());
}

// Takes the edit change and the two Replace buttons. The rest goes to the base class, which leads
// IDOK and IDCANCEL to OnOK and OnCancel.
BOOL CFindReplaceDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == AFX_IDC_FR_FINDWHAT && nCode == EN_CHANGE) {
        UpdateFindButtons();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == AFX_IDC_FR_REPLACE) {
        Notify(FR_REPLACE);
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == AFX_IDC_FR_REPLACEALL) {
        Notify(FR_REPLACEALL);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Texts first, then flags, then the message, because the owner reads the record while handling it.
// The send stays last: the owner may close the dialog from its handler.
void CFindReplaceDialog::Notify(DWORD dwRequest)
{
    CString strFind, strReplace;
    GetDlgItemText(AFX_IDC_FR_FINDWHAT, strFind);
    CopyText(m_fr.lpstrFindWhat, m_fr.wFindWhatLen, strFind);
    if (!m_bFindDialogOnly) {
        GetDlgItemText(AFX_IDC_FR_REPLACEWITH, strReplace);
        CopyText(m_fr.lpstrReplaceWith, m_fr.wReplaceWithLen, strReplace);
    }
    // Bits that mirror a control are cleared and set afresh, so an unchecked box really loses its
    // bit; others, such as FR_HIDEUPDOWN, survive. With FR_DOWN and FR_MATCHCASE set before, Up
    // now checked and Match case cleared, Find Next sends FR_FINDNEXT without either.
    DWORD dwFlags = m_fr.Flags & ~(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM | FR_MATCHCASE |
                                   FR_WHOLEWORD | FR_DOWN);
    if (IsDlgButtonChecked(AFX_IDC_FR_MATCHCASE) == BST_CHECKED)
        dwFlags |= FR_MATCHCASE;
    if (IsDlgButtonChecked(AFX_IDC_FR_WHOLEWORD) == BST_CHECKED)
        dwFlags |= FR_WHOLEWORD;
    // The replace dialog has no direction: it searches down.
    if (!m_bFindDialogOnly || IsDlgButtonChecked(AFX_IDC_FR_UP) != BST_CHECKED)
        dwFlags |= FR_DOWN;
    m_fr.Flags = dwFlags | dwRequest;
    if (m_fr.hwndOwner != nullptr && ::IsWindow(m_fr.hwndOwner))
        ::SendMessageW(m_fr.hwndOwner, FindReplaceMessage(), 0, reinterpret_cast<LPARAM>(&m_fr));
}

// The base method is not called: it would end the dialog, while this one stays open for the next
// search.
void CFindReplaceDialog::OnOK()
{
    // Enter with an empty text finds nothing; the dialog stays.
    if (CWnd* p = GetDlgItem(IDOK); p != nullptr && !p->IsWindowEnabled())
        return;
    Notify(FR_FINDNEXT);
}

// Sends FR_DIALOGTERM without reading the controls, so the buffers still hold the texts of the
// last request. DestroyWindow leads to PostNcDestroy, which deletes the object; no member may be
// used after it.
void CFindReplaceDialog::OnCancel()
{
    // The owner is told before the window goes.
    m_fr.Flags = (m_fr.Flags & ~(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL)) | FR_DIALOGTERM;
    if (m_fr.hwndOwner != nullptr && ::IsWindow(m_fr.hwndOwner))
        ::SendMessageW(m_fr.hwndOwner, FindReplaceMessage(), 0, reinterpret_cast<LPARAM>(&m_fr));
    DestroyWindow();
}

void CFindReplaceDialog::PostNcDestroy()
{
    // The base class goes first, as nothing may follow the delete. The object must come from new;
    // one on the stack would break here.
    CDialog::PostNcDestroy();
    delete this;
}
