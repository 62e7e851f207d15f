/*
 * Lets the user choose a folder from a shell tree, with an optional path field, and speaks the
 * system folder browser's callback protocol. OnInitDialog attaches the tree, closes the gaps left
 * by unused controls, makes the first selection and then reports to the callback. A change of
 * selection in the tree flows into the edit control, the OK button and the callback, while BFFM_
 * messages sent to the window steer it from outside. The edit control holds the current path even
 * when hidden, and OnOK reads the result from there first.
 */
#include "VizoBrowseForFolderDlg.h"

#include "VizoControlsLayout.h"
#include "VizoWinApp.h"

IMPLEMENT_DYNAMIC(CVizoBrowseForFolderDlg, CVizoDialog)

namespace {
// These must match the controls of the dialog template. Without the OK, edit or status control,
// OnInitDialog returns FALSE before it sets up the tree.
constexpr UINT kIdStatus = 17231;
constexpr UINT kIdEdit = 17069;
constexpr UINT kIdTree = 16641;
constexpr UINT kIdTemplate = 17345;
} // namespace

// The title is stored twice: m_strStatus is what the status control shows and gets rewritten,
// while m_strTitle stays as the prefix for later status texts.
CVizoBrowseForFolderDlg::CVizoBrowseForFolderDlg(CWnd* pParentWnd, LPCTSTR lplszInitialFolder, LPCTSTR lpszTitle,
                                                 UINT nFlags, BFFCALLBACK pCallback, LPARAM lParam)
    : CVizoDialog(kIdTemplate, pParentWnd), m_strStatus(lpszTitle), m_nFlags(nFlags), m_strFolder(lplszInitialFolder),
      m_pCallback(pCallback), m_lParam(lParam), m_strTitle(lpszTitle)
{
    EnableVisualManagerStyle();
    if (nFlags & BIF_NEWDIALOGSTYLE)
        EnableLayout(TRUE);
}

CWnd& CVizoBrowseForFolderDlg::Item(UINT nID)
{
    // Looked up at each use: the dialog's wrappers of its controls may be
    // temporary objects that do not outlive the message.
    CWnd* pWnd = GetDlgItem(static_cast<int>(nID));
    return pWnd != nullptr ? *pWnd : m_wndMissing;
}

BOOL CVizoBrowseForFolderDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    if (GetDlgItem(IDOK) == nullptr || GetDlgItem(kIdEdit) == nullptr || GetDlgItem(kIdStatus) == nullptr)
        return FALSE;
    // Hidden entries are requested only together with files; without BIF_BROWSEINCLUDEFILES the
    // tree asks for plain folders.
    m_wndShellTree.SetFlags(m_nFlags & BIF_BROWSEINCLUDEFILES ? (SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN)
                                                              : SHCONTF_FOLDERS,
                            FALSE);
    m_wndShellTree.SubclassDlgItem(kIdTree, this);
    Item(kIdStatus).SetWindowText(m_strStatus);

    // 1-4: what is not used gives its room to what follows.
    auto rectOf = [this](CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        // GetWindowRect gives screen coordinates, but SetWindowPos expects a child's position in
        // its parent's client area.
        ScreenToClient(rect);
        return rect;
    };
    const CRect rectStatus = rectOf(Item(kIdStatus));
    const CRect rectEdit = rectOf(Item(kIdEdit));
    CRect rectTree = rectOf(m_wndShellTree);
    // Adds up the room freed above the tree. With status, edit and tree tops at 10, 40 and 60,
    // dropping the status gives 30 and dropping the edit control adds 20, so the tree's top moves
    // from 60 to 10.
    int nShift = 0;
    // An empty status control stays if there is a callback, which may still send
    // BFFM_SETSTATUSTEXT.
    if (m_strStatus.IsEmpty() && m_pCallback == nullptr) {
        Item(kIdStatus).ShowWindow(SW_HIDE);
        nShift = rectEdit.top - rectStatus.top;
    }
    if (m_nFlags & BIF_EDITBOX) {
        if (nShift != 0)
            Item(kIdEdit).SetWindowPos(nullptr, rectEdit.left, rectEdit.top - nShift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Hidden but kept: OnNotify still writes the selected path into it, and OnOK reads it
        // back.
        Item(kIdEdit).EnableWindow(FALSE);
        Item(kIdEdit).ShowWindow(SW_HIDE);
        nShift += rectTree.top - rectEdit.top;
    }
    if (nShift != 0) {
        // Only the top edge moves, so the tree grows by the freed height and its bottom stays in
        // line with the buttons.
        rectTree.top -= nShift;
        m_wndShellTree.SetWindowPos(nullptr, rectTree.left, rectTree.top, rectTree.Width(), rectTree.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // 7: nothing chosen yet.
    Item(IDOK).EnableWindow(FALSE);
    // OK had to be disabled before this step, because selecting an item can send TVN_SELCHANGED,
    // whose handler may enable the button again.
    if (m_strFolder.IsEmpty()) {
        m_wndShellTree.Refresh();
        m_wndShellTree.Expand(m_wndShellTree.GetRootItem(), TVE_EXPAND);
    } else {
        m_wndShellTree.SelectPath(m_strFolder, TRUE);
    }
    // 8: the tree takes what the dialog grows by; the buttons keep to the corner.
    if (auto* pLayout = dynamic_cast<CVizoStaticLayout*>(GetLayout())) {
        if (Item(kIdStatus).GetStyle() & WS_VISIBLE) // the dialog itself is not shown yet
            pLayout->AddAnchor(kIdStatus, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeHorz);
        if (m_nFlags & BIF_EDITBOX)
            pLayout->AddAnchor(kIdEdit, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeHorz);
        pLayout->AddAnchor(kIdTree, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeBoth);
        pLayout->AddAnchor(IDOK, CVizoControlsLayout::MoveBoth, CVizoControlsLayout::SizeNone);
        pLayout->AddAnchor(IDCANCEL, CVizoControlsLayout::MoveBoth, CVizoControlsLayout::SizeNone);
    }
    CString strCaption;
    strCaption.LoadString(m_nFlags & BIF_BROWSEINCLUDEFILES ? 17346 : 17347);
    SetWindowText(strCaption);
    m_wndShellTree.m_bEnumerateWithOwner = TRUE;
    m_wndShellTree.EnableShellNotifications();
    // Last, because callbacks commonly answer BFFM_INITIALIZED by sending BFFM_SETSELECTION, which
    // needs the tree and the buttons in their final state.
    Callback(BFFM_INITIALIZED, 0);
    return TRUE;
}

void CVizoBrowseForFolderDlg::SelectByMessage(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
        return;
    // A non-zero wParam means lParam is a path string, zero means it is an item ID list. The two
    // must not be mixed up, as lParam is cast without any further check.
    if (wParam)
        m_wndShellTree.SelectPath(reinterpret_cast<LPCTSTR>(lParam), TRUE);
    else
        m_wndShellTree.SelectPath(reinterpret_cast<LPCITEMIDLIST>(lParam), TRUE);
}

LRESULT CVizoBrowseForFolderDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BFFM_ENABLEOK:
        Item(IDOK).EnableWindow(lParam != 0);
        return 0;
    case BFFM_SETSELECTIONW:
        SelectByMessage(wParam, lParam);
        return 0;
    case BFFM_SETSTATUSTEXTW:
        // Starts from the title each time, so texts replace one another instead of piling up. The
        // title "Choose" and the text "3 files" show as "Choose", a blank line and "3 files"; a
        // null lParam leaves the title alone.
        m_strStatus = m_strTitle + L"\r\n\r\n";
        if (lParam != 0)
            m_strStatus += reinterpret_cast<LPCTSTR>(lParam);
        Item(kIdStatus).SetWindowText(m_strStatus);
        // Paints at once, so the text appears even if the sender keeps working without returning
        // to the message loop.
        Item(kIdStatus).UpdateWindow();
        return 0;
    case BFFM_SETOKTEXT:
        if (lParam != 0)
            Item(IDOK).SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
        return 0;
    case BFFM_SETEXPANDED:
        SelectByMessage(wParam, lParam);
        // Expands whatever is selected after the attempt, which may be the earlier item if the new
        // one was not selected.
        if (HTREEITEM hSel = m_wndShellTree.GetSelectedItem())
            m_wndShellTree.Expand(hSel, TVE_EXPAND);
        return 0;
    default:
        break;
    }
    return CVizoDialog::WindowProc(message, wParam, lParam);
}

BOOL CVizoBrowseForFolderDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    // The base class goes first, and its result is returned unchanged; what follows only brings
    // the other controls up to date.
    const BOOL bHandled = CVizoDialog::OnNotify(wParam, lParam, pResult);
    if (pHdr != nullptr && pHdr->idFrom == kIdTree && pHdr->code == TVN_SELCHANGEDW) {
        CString strPath;
        const BOOL bPath = m_wndShellTree.GetItemPath(strPath);
        Item(kIdEdit).SetWindowText(strPath);
        // Must follow SetWindowText, which can trigger EN_UPDATE and with it the text test in
        // OnCommand. This way the tree's answer decides: an item without a path leaves OK
        // disabled.
        Item(IDOK).EnableWindow(bPath);
        auto* pNM = reinterpret_cast<NMTREEVIEWW*>(lParam);
        auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(pNM->itemNew.lParam);
        Callback(BFFM_SELCHANGED, pInfo != nullptr ? reinterpret_cast<LPARAM>(pInfo->pidlFQ) : 0);
    }
    return bHandled;
}

BOOL CVizoBrowseForFolderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kIdEdit && HIWORD(wParam) == EN_UPDATE) {
        CString strText;
        Item(kIdEdit).GetWindowText(strText);
        // Any text enables OK; whether it names an existing item is tested in OnOK, and only with
        // BIF_VALIDATE.
        Item(IDOK).EnableWindow(!strText.IsEmpty());
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}

void CVizoBrowseForFolderDlg::OnOK()
{
    CString strEdit;
    Item(kIdEdit).GetWindowText(strEdit);
    if (m_nFlags & BIF_EDITBOX) {
        m_strFolder = strEdit;
        CVizoShellManager* pManager = VIZOGetShellManager();
        // Validation needs the callback, since only its answer can keep the dialog open. Empty
        // text is not validated.
        if ((m_nFlags & BIF_VALIDATE) && pManager != nullptr && m_pCallback != nullptr && !m_strFolder.IsEmpty()) {
            LPITEMIDLIST pidl = nullptr;
            if (FAILED(pManager->ItemFromPath(m_strFolder, pidl))) {
                // Non-zero keeps the dialog open for another try; zero accepts the text although
                // it did not resolve.
                if (Callback(BFFM_VALIDATEFAILEDW, reinterpret_cast<LPARAM>(strEdit.GetString())) != 0)
                    return;
            } else {
                // The ID list served only to show that the path resolves, so it is released right
                // away.
                pManager->FreeItem(pidl);
            }
        }
    }
    // The edit text wins even when the control is hidden, since OnNotify keeps it current; the
    // tree is asked only when it is empty.
    if (!strEdit.IsEmpty())
        m_strFolder = strEdit;
    else
        m_wndShellTree.GetItemPath(m_strFolder);
    // Read before the base class closes the dialog, while the tree still has its selection.
    // Without a selection the image is -1.
    HTREEITEM hSel = m_wndShellTree.GetSelectedItem();
    m_iImage = hSel != nullptr ? m_wndShellTree.OnGetItemIcon(reinterpret_cast<VIZOShellItemInfo*>(m_wndShellTree.GetItemData(hSel)), FALSE)
                               : -1;
    CVizoDialog::OnOK();
}
