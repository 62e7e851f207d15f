/*
 * Runs a file open or save dialog as a frame around a pane that does the file work. The file
 * settings exist twice, in m_ofn and in the pane: they are copied out at construction, handed back
 * in OnInitDialog before the pane's window is created, and copied out again when OnOK ends the
 * dialog. Keys and the pane's menu commands are passed to the pane ahead of the base class.
 */
#include "VizoFileDialogEx.h"

#include "VizoControlsLayout.h"
#include "VizoGlobalUtils.h"
#include "toolkit_resource.h"

#include "CommDlg.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoFileDialogEx, CVizoDialog)

CVizoFileDialogEx::CVizoFileDialogEx(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                     LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD /*dwUnused1*/, BOOL /*bUnused2*/,
                                     const VIZOFileDialogOptions* pOptions, UINT nIDTemplate)
    : CVizoDialog(nIDTemplate != 0 ? nIDTemplate : IDD_VIZO_FILE_DIALOG, pParentWnd),
      m_bDefaultTemplate(nIDTemplate == 0),
      m_wndPane(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd, pOptions)
{
    m_ofn = m_wndPane.GetOFN();
    EnableVisualManagerStyle();
    EnableLayout();
}

CVizoFileDialogEx::~CVizoFileDialogEx() = default;

BOOL CVizoFileDialogEx::OnInitDialog()
{
    // 1.
    CVizoDialog::OnInitDialog();
    if (CWnd* pMain = AfxGetMainWnd()) {
        if (HICON hIcon = CVizoGlobalUtils::GetWndIcon(pMain))
            SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    }
    // 2. Captions.
    if (!m_wndPane.IsOpenDialog()) {
        CString strText;
        if (strText.LoadString(IDS_VIZO_FILEDLG_SAVE_AS))
            SetWindowText(strText);
        if (strText.LoadString(IDS_VIZO_FILEDLG_SAVE)) {
            if (CWnd* pOK = GetDlgItem(IDOK))
                pOK->SetWindowText(strText);
        }
    }
    // The last title set wins: the save caption, then lpstrTitle, then the option's caption
    // further down.
    if (m_ofn.lpstrTitle != nullptr && m_ofn.lpstrTitle[0] != L'\0')
        SetWindowText(m_ofn.lpstrTitle);

    // 3. The pane in the placeholder's place.
    m_wndPane.SetOFN(m_ofn);
    // If this fails the dialog still opens, but OnOK then returns without closing it.
    if (!m_wndPane.CreateInPlace(this, GetPanePlaceholderId(), WS_CHILD | WS_VISIBLE | WS_TABSTOP))
        return TRUE;

    // 4. The caller's texts; an OK text too wide widens its button to the left.
    const VIZOFileDialogOptions& options = m_wndPane.GetOptions();
    if (!options.strCaption.IsEmpty())
        SetWindowText(options.strCaption);
    CWnd* pOK = GetDlgItem(IDOK);
    if (!options.strOKText.IsEmpty() && pOK != nullptr) {
        pOK->SetWindowText(options.strOKText);
        CClientDC dc(pOK);
        // A new device context holds the system font, so the button's own font must be selected or
        // the width would be wrong.
        CFont* pOldFont = dc.SelectObject(pOK->GetFont());
        const int cxText = dc.GetTextExtent(options.strOKText).cx + CVizoGlobalUtils::ScaleByDPI(30);
        dc.SelectObject(pOldFont);
        CRect rect;
        pOK->GetWindowRect(rect);
        ScreenToClient(rect);
        if (cxText > rect.Width()) {
            // The right edge stays put: a button from 300 to 375 that needs 110 starts at 265. The
            // stop at 0 can leave it narrower than asked.
            rect.left = std::max<LONG>(0, rect.left - (cxText - rect.Width()));
            pOK->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // 5. What moves when the dialog is resized.
    if (CVizoControlsLayout* pLayout = GetLayout()) {
        using L = CVizoControlsLayout;
        pLayout->AddAnchor(m_wndPane.GetSafeHwnd(), L::MoveNone, L::SizeBoth);
        for (int nID : {IDOK, IDCANCEL})
            if (CWnd* pButton = GetDlgItem(nID))
                pLayout->AddAnchor(pButton->GetSafeHwnd(), L::MoveBoth, L::SizeNone);
    }
    return TRUE;
}

void CVizoFileDialogEx::OnOK()
{
    if (m_wndPane.GetSafeHwnd() == nullptr)
        return;
    // When validation fails for a reason other than the buffer size, the dialog stays open for
    // another try.
    if (m_wndPane.ValidateAndStore()) {
        m_ofn = m_wndPane.GetOFN();
        EndDialog(IDOK);
        return;
    }
    // The platform's dialog ends so too: the caller learns why from the error.
    if (m_wndPane.IsBufferTooSmall()) {
        m_ofn = m_wndPane.GetOFN();
        // IDCANCEL alone would look like the user's cancel; this flag and the error code tell the
        // two apart.
        m_bBufferTooSmall = TRUE;
        AfxSetCommDlgError(FNERR_BUFFERTOOSMALL);
        EndDialog(IDCANCEL);
    }
}

BOOL CVizoFileDialogEx::PreTranslateMessage(MSG* pMsg)
{
    // TRUE ends the handling here, so a key the pane takes never reaches the dialog's own keyboard
    // handling.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && m_wndPane.GetSafeHwnd() != nullptr &&
        m_wndPane.HandleKey(pMsg))
        return TRUE;
    return CVizoDialog::PreTranslateMessage(pMsg);
}

BOOL CVizoFileDialogEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus opened from the pane's bar answer to the top-level window: the
    // pane's commands go on to it.
    const UINT nID = LOWORD(wParam);
    // Both tests rely on consecutive IDs: a pane command numbered outside these ranges is not
    // forwarded.
    const bool bPaneCommand = (nID >= IDS_VIZO_FILEDLG_REFRESH && nID <= IDS_VIZO_FILEDLG_CHANGE_VIEW) ||
                              (nID >= ID_VIZO_FILEDLG_VIEW_SMALLICON && nID <= ID_VIZO_FILEDLG_VIEW_DETAILS);
    // A menu command has a zero lParam; a control's notification carries its window handle and
    // goes to the base class.
    if (bPaneCommand && lParam == 0 && m_wndPane.GetSafeHwnd() != nullptr) {
        m_wndPane.SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}
