/*
 * Runs the contents of a file dialog: a bar with a breadcrumb, a folder tree beside a list, and
 * boxes for name and type. OnInitDialog builds the windows and sends the list to a first folder;
 * folder changes then come back as a registered message, and OnChangeCurrentFolder brings
 * breadcrumb, history, core and dialog into step. m_core keeps the rules and texts, and calls back
 * into the pane for what needs a window. On OK, ValidateAndStore either opens a chosen folder and
 * stays, or has the core check the name. m_nSelectedFolder links the list's selection to that
 * decision.
 */
#include "VizoFilePane.h"

#include "VizoFileDialogEx.h"
#include "VizoFileDialogViewStyleMenuButton.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoShellManager.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "VizoWorkspace.h"
#include "toolkit_resource.h"

#include "FileApi.h"
#include "MessageBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoFilePane, CVizoDialog)

namespace {

// Ids of the windows the pane creates in code, as opposed to those of its dialog template.
constexpr UINT kIdToolBar = 0xE800;
constexpr UINT kIdSplitter = 0xE900;
constexpr UINT kIdBreadcrumb = 17392;
constexpr UINT kExplorerToolBarAlignment = 0x2800; // top, with the bottom border bit

// The list view each view command sets (LVS_TYPEMASK values).
int ViewOfCommand(UINT nID)
{
    // LVS_ICON is 0, so -1 marks an id that is no view command and callers must test for >= 0, not
    // for non-zero.
    switch (nID) {
    case ID_VIZO_FILEDLG_VIEW_LARGEICON: return LVS_ICON;
    case ID_VIZO_FILEDLG_VIEW_DETAILS: return LVS_REPORT;
    case ID_VIZO_FILEDLG_VIEW_SMALLICON: return LVS_SMALLICON;
    case ID_VIZO_FILEDLG_VIEW_LIST: return LVS_LIST;
    default: return -1;
    }
}

UINT CommandOfView(int nView)
{
    // The reverse of ViewOfCommand, except that a value it does not know counts as the list view.
    switch (nView) {
    case LVS_ICON: return ID_VIZO_FILEDLG_VIEW_LARGEICON;
    case LVS_REPORT: return ID_VIZO_FILEDLG_VIEW_DETAILS;
    case LVS_SMALLICON: return ID_VIZO_FILEDLG_VIEW_SMALLICON;
    default: return ID_VIZO_FILEDLG_VIEW_LIST;
    }
}

// The view strip's order: large icons, details, small icons, list.
int ImageOfView(int nView)
{
    // LVS_LIST, or a value not named here, gives 3. The index goes to the button's constructor and
    // to SetViewStyleImage.
    return nView == LVS_ICON ? 0 : nView == LVS_REPORT ? 1 : nView == LVS_SMALLICON ? 2 : 3;
}

// Shows the wait cursor while the object lives. Scopes may nest, as when ValidateAndStore leads to
// SelectFolder: the inner one saves and restores the wait cursor, and the outer one brings back
// the cursor from before. Copies are barred because each destructor sets the cursor again.
class CWaitCursorScope {
public:
    CWaitCursorScope() : m_hOld(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursorScope() { ::SetCursor(m_hOld); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

private:
    HCURSOR m_hOld;
};

// Makes a plain yes or no of an option with three states: 2 asks for Explorer's setting, 0 gives
// FALSE and other values give TRUE. bInverted turns round the looked-up setting alone, not a value
// given outright. The result is 0 or 1, so resolving it a second time changes nothing.
BOOL ResolveOption(int nValue, int nExplorerOption, BOOL bInverted = FALSE)
{
    if (nValue != 2)
        return nValue != 0;
    const BOOL bSetting = CVizoShellManager::GetExplorerAdvancedOption(nExplorerOption);
    return bInverted ? !bSetting : bSetting;
}

} // namespace

// Fills a record whose string pointers lead into the pane's own members, so the caller's strings
// need not outlive this call. SetOFN comes after the fields are filled because it builds the core
// from them.
CVizoFilePane::CVizoFilePane(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                             LPCTSTR lpszFilter, CWnd* pParentWnd, const VIZOFileDialogOptions* pOptions)
    : CVizoDialog(IDD_VIZO_FILE_PANE, pParentWnd), m_bOpen(bOpenFileDialog),
      m_fileBuffer(kFileBufferChars, L'\0'), m_titleBuffer(kFileBufferChars, L'\0')
{
    if (pOptions != nullptr)
        m_options = *pOptions;
    // One character less than the buffer is copied. The buffer starts out as zeros, so a longer
    // name is cut but still terminated.
    if (lpszFileName != nullptr)
        ::wcsncpy(m_fileBuffer.data(), lpszFileName, kFileBufferChars - 1);
    m_strDefExt = lpszDefExt != nullptr ? lpszDefExt : L"";
    CVizoFileDialogFilters filters;
    filters.SetPipeFilter(lpszFilter);
    if (filters.GetRecordFilter() != nullptr) {
        // Kept with both terminators: the record points at it.
        const LPCWSTR p = filters.GetRecordFilter();
        size_t n = 0;
        // Stops at the first of two zeros in a row. For "A\0*.a\0\0" that is n = 5, and n + 2 = 7
        // characters are kept, both zeros included; a plain string assignment would stop after
        // "A".
        while (p[n] != L'\0' || p[n + 1] != L'\0')
            ++n;
        m_strFilter.assign(p, n + 2);
    }
    m_ofn.lStructSize = sizeof(OPENFILENAMEW);
    m_ofn.Flags = dwFlags | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    m_ofn.lpstrFilter = m_strFilter.empty() ? nullptr : m_strFilter.c_str();
    m_ofn.nFilterIndex = 0;
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(kFileBufferChars);
    m_ofn.lpstrFileTitle = m_titleBuffer.data();
    m_ofn.nMaxFileTitle = static_cast<DWORD>(kFileBufferChars);
    m_ofn.lpstrDefExt = lpszDefExt != nullptr ? m_strDefExt.c_str() : nullptr;
    m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    SetOFN(m_ofn);
    m_wndToolBar.EnableGlass(FALSE);
    EnableVisualManagerStyle();
    EnableLayout(TRUE, nullptr, FALSE);
}

CVizoFilePane::~CVizoFilePane() = default;

// Takes over a record and builds a new core from it. The former core goes, with the state it held,
// so this belongs before the pane's window is in use.
void CVizoFilePane::SetOFN(const OPENFILENAMEW& ofn)
{
    // The constructor passes m_ofn itself, which needs no copy.
    if (&ofn != &m_ofn)
        m_ofn = ofn;
    // The record's strings may be the caller's: the rule reads its own copies.
    CVizoFileDialogFilters filters;
    filters.SetRecordFilter(m_ofn.lpstrFilter);
    // Built apart from m_strFilter, since lpstrFilter may still point into that string. A type
    // "Text" with pattern "*.txt" becomes "Text\0*.txt\0", and one more zero closes the whole
    // list.
    std::wstring strFilter;
    for (int i = 0; i < filters.GetCount(); ++i) {
        strFilter += filters.GetName(i);
        strFilter.push_back(L'\0');
        // An empty pattern would put two zeros side by side and end the list at this type; *.*
        // keeps the pairs whole.
        strFilter += filters.GetPattern(i).empty() ? std::wstring(L"*.*") : filters.GetPattern(i);
        strFilter.push_back(L'\0');
    }
    if (!strFilter.empty()) {
        strFilter.push_back(L'\0');
        m_strFilter = strFilter;
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
    // The pointers are compared, not the texts: when the record already uses m_strDefExt there is
    // nothing to copy.
    if (m_ofn.lpstrDefExt != nullptr && m_ofn.lpstrDefExt != m_strDefExt.c_str()) {
        m_strDefExt = m_ofn.lpstrDefExt;
        m_ofn.lpstrDefExt = m_strDefExt.c_str();
    }
    m_core = std::make_unique<CVizoFilePaneCore>(m_bOpen, m_ofn.lpstrDefExt, m_ofn.Flags, nullptr);
    m_core->GetFilters().SetRecordFilter(m_strFilter.empty() ? nullptr : m_strFilter.c_str());
    // The index is looked up in the types set on the line above, so the two steps must keep this
    // order.
    m_core->SetSelectedType(m_core->GetFilters().SelectTypeFromIndex(m_ofn.nFilterIndex));
    CVizoShellManager* pManager = VIZOGetShellManager();
    m_core->SetHasShellManager(pManager != nullptr);
    // The history owns item lists that OnChangeCurrentFolder copied through the shell manager, so
    // they are freed through it too, or by ILFree once it is gone. The manager is fetched at each
    // call, because the history may outlive it and a captured pointer would then be stale.
    m_core->GetHistory().SetFreeItem([](void* pItem) {
        if (CVizoShellManager* p = VIZOGetShellManager())
            p->FreeItem(static_cast<LPITEMIDLIST>(pItem));
        else
            ::ILFree(static_cast<LPITEMIDLIST>(pItem));
    });
}

// ---- creation ----

CWnd* CVizoFilePane::CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect)
{
    // Create sends WM_INITDIALOG before it returns, so the child windows are already built at the
    // template's size when id, styles and rectangle are applied below; the anchors set there adapt
    // them to the new size. The result is this same object, not a new one for the caller to own.
    if (!Create(IDD_VIZO_FILE_PANE, pParent))
        return nullptr;
    SetDlgCtrlID(static_cast<int>(nID));
    ModifyStyle(0, dwStyle & (WS_TABSTOP | WS_VISIBLE | WS_CHILD));
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return this;
}

CRect CVizoFilePane::GetChildRect(UINT nID) const
{
    // Stays all zeros when the pane has no control with this id; otherwise the result is in the
    // pane's client coordinates.
    CRect rect;
    HWND hWnd = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    if (hWnd == nullptr)
        return rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CVizoFilePane::ResolveOptions()
{
    // The flag outranks the options: both become TRUE before they are resolved, so Explorer's
    // setting is not asked for them.
    if (m_ofn.Flags & OFN_FORCESHOWHIDDEN) {
        m_options.nHiddenFiles = TRUE;
        m_options.nHiddenFolders = TRUE;
    }
    m_options.nHiddenFiles = ResolveOption(m_options.nHiddenFiles, 3);
    m_options.nHiddenFolders = ResolveOption(m_options.nHiddenFolders, 2);
    // Explorer's option says the opposite of nThumbnails, hence the inversion: a 2 with the
    // setting on becomes FALSE.
    m_options.nThumbnails = ResolveOption(m_options.nThumbnails, 0, TRUE);
    m_options.nExpandToCurrentFolder = ResolveOption(m_options.nExpandToCurrentFolder, 1);
    // OnInitDialog calls this before the views are created, so the flags are in place for their
    // first enumeration.
    if (m_options.nHiddenFiles)
        m_wndList.SetItemTypes(m_wndList.GetItemTypes() | SHCONTF_INCLUDEHIDDEN);
    if (m_options.nHiddenFolders)
        m_wndTree.SetFlags(m_wndTree.GetFlags() | SHCONTF_INCLUDEHIDDEN, FALSE);
    if (m_options.nHiddenFiles || m_options.nHiddenFolders)
        m_wndBreadcrumb.SetEnumFlags(m_wndBreadcrumb.GetEnumFlags() | SHCONTF_INCLUDEHIDDEN);
}

BOOL CVizoFilePane::CreateToolBar(const CRect& rectBar)
{
    m_wndToolBar.SetRouteCommandsViaFrame(FALSE);
    if (!m_wndToolBar.CreateEx(this, VIZO_TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CBRS_TOP,
                               CRect(1, 1, 1, 1), kIdToolBar))
        return FALSE;
    m_wndToolBar.SetAlignment(kExplorerToolBarAlignment);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~(CBRS_VIZO_GRIPPER | CBRS_BORDER_ANY));
    m_wndToolBar.SetControlBarStyle(0);
    m_wndToolBar.SetBorders(0, 0, 0, 0);
    if (!m_wndToolBar.LoadNavigationToolBar(IDR_VIZO_FILEDLG_TOOLBAR, 0, IDB_VIZO_FILEDLG_TOOLBAR_DISABLED, 0, 0, 0, 0))
        return FALSE;

    // The view-style button with its menu (none while the bars are customised).
    if (!CVizoToolbarState::s_bCustomizeMode) {
        // The button takes the first submenu and starts with the picture for details, the style
        // CreateViews gives the list. Destroying hMenu destroys that submenu too, so the handle
        // passed to the button is dead after this block.
        const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(IDR_VIZO_FILEDLG_VIEW_MENU), RT_MENU);
        const HMENU hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCE(IDR_VIZO_FILEDLG_VIEW_MENU));
        if (hMenu != nullptr) {
            CVizoFileDialogViewStyleMenuButton button(CVizoFilePaneCore::kCmdChangeView, ::GetSubMenu(hMenu, 0),
                                                      ImageOfView(LVS_REPORT));
            m_wndToolBar.ReplaceButton(CVizoFilePaneCore::kCmdChangeView, button);
            ::DestroyMenu(hMenu);
        }
    }

    // The view button's menu finds this pane through the bar's owner when it marks the current
    // view.
    m_wndToolBar.SetOwner(this);
    if (!m_wndBreadcrumb.Create(CRect(0, 0, 10, 10), &m_wndToolBar, kIdBreadcrumb,
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | BCCS_WANTRETURN | BCCS_NOINSET |
                                    BCCS_EDITABLE))
        return FALSE;
    m_wndBreadcrumb.m_bVisualManagerStyle = TRUE;
    m_wndBreadcrumb.SetWindowText(L"Shell Breadcrumb");
    m_wndToolBar.SetAddressBar(kIdBreadcrumb, &m_wndBreadcrumb, TRUE, 100);
    m_wndToolBar.SetNavigationButtons(CVizoFilePaneCore::kCmdBack, CVizoFilePaneCore::kCmdForward, 0, 0, 10,
                                      CVizoFilePaneCore::kCmdUp, TRUE, 0, CVizoFilePaneCore::kCmdRefresh);
    m_wndToolBar.SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
    m_wndToolBar.AdjustBarLayout();
    // Read once the bar has its buttons, because later picture changes address the button by
    // position and not by id.
    m_nViewStyleButton = m_wndToolBar.CommandToIndex(CVizoFilePaneCore::kCmdChangeView);
    // The bar is asked for its button, as the one built above was only a local. If no replacement
    // was made, as in customise mode, the cast yields null and these settings are skipped.
    if (auto* pButton = DYNAMIC_DOWNCAST(CVizoFileDialogViewStyleMenuButton, m_wndToolBar.GetButton(m_nViewStyleButton))) {
        pButton->m_bImage = TRUE;
        pButton->m_bText = FALSE;
        pButton->m_bDrawDownArrow = TRUE;
        pButton->SetMessageWnd(this);
    }
    return TRUE;
}

BOOL CVizoFilePane::CreateViews(const CRect& rectSplitter)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE | WS_TABSTOP, kIdSplitter))
        return FALSE;
    m_wndSplitter.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_wndSplitter.SetBorderSize(0);
    m_wndSplitter.SetDialogMode(TRUE);
    m_wndSplitter.SetWindowPos(nullptr, rectSplitter.left, rectSplitter.top, rectSplitter.Width(),
                               rectSplitter.Height(), SWP_NOZORDER | SWP_NOACTIVATE);

    // The splitter knows its panes by child id: the tree must have the id of row 0, column 0, and
    // the list that of column 1.
    if (!m_wndTree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_TABSTOP |
                              TVS_HASBUTTONS | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS |
                              TVS_TRACKSELECT | TVS_FULLROWSELECT | TVS_NOHSCROLL,
                          CRect(0, 0, 10, 10), &m_wndSplitter, static_cast<UINT>(m_wndSplitter.IdFromRowCol(0, 0))))
        return FALSE;
    m_wndTree.SetWindowText(L"Shell Folder Tree");
    m_wndTree.m_bEnumerateWithOwner = TRUE;
    m_wndTree.SetExtendedStyle(TVS_EX_DOUBLEBUFFER, TVS_EX_DOUBLEBUFFER);
    VIZOGetGlobalData().SetWindowTheme(&m_wndTree,
                                       CVizoVisualManager::GetActive()->IsDarkTheme() ? L"DarkMode_Explorer" : L"Explorer",
                                       nullptr);
    // The tree's first selection must not fill the list yet.
    m_wndList.EnableNavigation(FALSE);

    m_wndList.EnableSortInEveryView(TRUE);
    m_wndList.EnableThumbnails(m_options.nThumbnails);
    DWORD dwListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS;
    // The selection style is fixed here, and OnListItemChanged and OnNewFolder read it back from
    // the list to choose how they treat a selection.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT))
        dwListStyle |= LVS_SINGLESEL;
    if (!m_wndList.Create(dwListStyle, CRect(0, 0, 10, 10), &m_wndSplitter,
                          static_cast<UINT>(m_wndSplitter.IdFromRowCol(0, 1))))
        return FALSE;
    m_wndList.SetWindowText(L"Shell Folder View");
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    m_wndList.m_bEnumerateWithOwner = TRUE;
    m_wndList.EnableSystemBackground(TRUE);
    m_wndList.EnableVisualManagerSelection(TRUE);
    m_wndList.SetOwner(this);

    // 8. Column widths.
    const int cxPlace = rectSplitter.Width();
    // A remembered width counts only from 1 up to less than the room there is; otherwise the tree
    // gets a third. With 900 pixels and -1 or 950 remembered, it gets 300.
    int cxLeft = m_nSplitterWidth >= 1 && m_nSplitterWidth < cxPlace ? m_nSplitterWidth : cxPlace / 3;
    // The gap keeps room for the divider. If it scales to 10 pixels, 900 with 300 on the left
    // leaves 590; with 895 on the left the rest would be -5, and the left width is used again so
    // that the column stays positive.
    int cxRight = cxPlace - cxLeft - CVizoGlobalUtils::ScaleByDPI(10);
    if (cxRight < 1)
        cxRight = cxLeft;
    m_wndSplitter.SetColumnInfo(0, cxLeft, 0);
    m_wndSplitter.SetColumnInfo(1, cxRight, 0);

    // 9. Coupling.
    if (!m_options.nExpandToCurrentFolder) {
        // The tree starts with Computer open.
        for (HTREEITEM h = m_wndTree.GetChildItem(m_wndTree.GetRootItem()); h != nullptr; h = m_wndTree.GetNextSiblingItem(h)) {
            auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(m_wndTree.GetItemData(h));
            CVizoShellManager* pManager = VIZOGetShellManager();
            if (pInfo != nullptr && pManager != nullptr && pManager->IsMyComputer(pInfo->pidlFQ)) {
                // Done before SetRelatedList couples tree and list, so opening this branch does
                // not act on the list.
                m_wndTree.Expand(h, TVE_EXPAND);
                break;
            }
        }
    }
    m_wndTree.SetRelatedList(&m_wndList, TRUE, m_options.nExpandToCurrentFolder);
    m_wndBreadcrumb.SetRelatedList(&m_wndList);
    m_wndSplitter.RecalcLayout();
    return TRUE;
}

void CVizoFilePane::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_FILEDLG_TYPE, m_wndType);
    DDX_Control(pDX, IDC_VIZO_FILEDLG_NAME, m_wndName);
}

BOOL CVizoFilePane::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    CWaitCursorScope wait;
    // DDX_Control attaches the two boxes during a data exchange. The base class normally runs one;
    // this runs another when a box still has no window.
    if (m_wndName.GetSafeHwnd() == nullptr || m_wndType.GetSafeHwnd() == nullptr)
        UpdateData(FALSE);

    // 1. Settings and options.
    m_nSplitterWidth = g_pWorkspace != nullptr ? g_pWorkspace->m_nFileDialogSplitterOffset : -1;
    m_ofn.Flags |= OFN_EXPLORER;
    ResolveOptions();

    // 2-7. The bar, the splitter, the tree and the list.
    const CRect rectBar = GetChildRect(IDC_VIZO_FILEDLG_PLACEHOLDER);
    const CRect rectSplitter = GetChildRect(IDC_VIZO_FILEDLG_SPLITTER_PLACE);
    // If a part cannot be created the method ends before m_bInitialised is set. In a dialog's init
    // handler FALSE only tells Windows not to set the focus; it does not close the dialog.
    if (!CreateToolBar(rectBar) || !CreateViews(rectSplitter))
        return FALSE;

    // 10. The types.
    const CVizoFileDialogFilters& filters = m_core->GetFilters();
    // The type box's index is used as the filter's index everywhere here, so the entries must keep
    // the filters' order and the box must not sort them.
    for (int i = 0; i < filters.GetCount(); ++i)
        m_wndType.AddString(filters.GetName(i).c_str());
    m_nSelectedType = m_core->GetSelectedType();
    if (filters.IsValidIndex(m_nSelectedType)) {
        m_wndType.SetCurSel(m_nSelectedType);
        // Set before the first folder is shown, so that its files are filtered from the start.
        m_wndList.SetFilterPatterns(filters.GetPattern(m_nSelectedType).c_str(), FALSE);
    }
    // From here on folder messages are handled and ReadNameBox reads the type box. This must come
    // before SelectInitialFolder, or the message for the first folder would be dropped and
    // breadcrumb, history and core would not learn of it.
    m_bInitialised = TRUE;

    // 11. The folder and name to start with.
    WCHAR szCurrent[4096] = {};
    // The call returns 0 on failure and the size it needs when the buffer is too small. Both fall
    // outside 1 to 4095, and "/" is used instead.
    const DWORD nCurrent = ::GetCurrentDirectoryW(4096, szCurrent);
    const std::wstring strLast =
        g_pWorkspace != nullptr ? std::wstring(g_pWorkspace->m_strFileDialogRecentFolder.GetString()) : std::wstring();
    m_core->ReadInitialFolder(m_ofn, strLast, nCurrent > 0 && nCurrent < 4096 ? szCurrent : L"/");
    m_core->SetSelectedType(m_nSelectedType);
    m_wndName.SetWindowText(m_core->GetNameBoxText().c_str());

    // 12. The view button, then the list may follow the others.
    m_wndToolBar.SetViewStyleImage(ImageOfView(m_wndList.GetViewStyle()), m_nViewStyleButton);
    m_wndList.EnableNavigation(TRUE);

    // 13. The folder.
    SelectInitialFolder();

    // 14. Recent files.
    if (m_options.nRecentFiles) {
        for (int i = 0; i < VIZOGetRecentFilesCount(); ++i) {
            CString strName = VIZOGetRecentFileName(i);
            strName.Trim();
            if (!strName.IsEmpty())
                m_wndName.AddString(strName);
        }
        m_wndName.AdjustDroppedWidth();
    }

    // 15. No types: the name box takes the type box's room.
    if (m_wndType.GetCount() == 0) {
        const CRect rectType = GetChildRect(IDC_VIZO_FILEDLG_TYPE);
        CRect rectName = GetChildRect(IDC_VIZO_FILEDLG_NAME);
        m_wndType.ShowWindow(SW_HIDE);
        // Hiding alone is not enough: ReadNameBox reads any type box that is enabled, and would
        // take a selection from this one.
        m_wndType.EnableWindow(FALSE);
        m_nSelectedType = -1;
        m_core->SetSelectedType(-1);
        // The name box keeps its left edge and grows to the type box's right edge: from 80 to 300
        // beside a type box ending at 420, it becomes 80 to 420.
        rectName.right = rectType.right;
        m_wndName.SetWindowPos(nullptr, rectName.left, rectName.top, rectName.Width(), rectName.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        m_wndType.AdjustDroppedWidth();
    }

    // 16. The bar on its place, and what moves when the pane is resized.
    m_wndToolBar.SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes after the name box may have been widened, so the anchors start from the final
    // arrangement.
    SetLayoutAnchors();

    // 17. Change notification for the views.
    m_wndBreadcrumb.EnableShellNotifications();
    m_wndTree.EnableShellNotifications();
    m_wndList.EnableShellNotifications();
    UpdateCommandStates();
    return TRUE;
}

void CVizoFilePane::SetLayoutAnchors()
{
    CVizoControlsLayout* pLayout = GetLayout();
    if (pLayout == nullptr)
        return;
    using L = CVizoControlsLayout;
    // Added width goes to the name box, the bar and the splitter, and added height to the splitter
    // alone. The type box keeps its size and moves along with the corner.
    pLayout->AddAnchor(m_wndType.GetSafeHwnd(), L::MoveBoth, L::SizeNone);
    pLayout->AddAnchor(m_wndName.GetSafeHwnd(), L::MoveVert, L::SizeHorz);
    // The label is the control before the name box.
    if (HWND hLabel = ::GetWindow(m_wndName.GetSafeHwnd(), GW_HWNDPREV))
        pLayout->AddAnchor(hLabel, L::MoveVert, L::SizeNone);
    pLayout->AddAnchor(m_wndToolBar.GetSafeHwnd(), L::MoveNone, L::SizeHorz);
    pLayout->AddAnchor(m_wndSplitter.GetSafeHwnd(), L::MoveNone, L::SizeBoth);
}

namespace {

// The Desktop's own item list for a Desktop-relative path ("/Work",
// "/ann/Documents"): its first name is one of the Desktop's children (a
// desktop entry, home); null when the path names none. The caller frees it.
LPITEMIDLIST DesktopRelativeItem(CVizoShellManager& manager, const std::wstring& strRelative)
{
    IShellFolder* pDesktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&pDesktop)) || pDesktop == nullptr)
        return nullptr;
    // "/ann/Documents/" gives start 1 and end 4, so the first name is "ann" and the rest
    // "Documents" without its last slash. "/Work" has no rest. A path of slashes alone has no
    // first name, and the result is null.
    const size_t start = strRelative.find_first_not_of(L'/');
    const size_t end = start == std::wstring::npos ? std::wstring::npos : strRelative.find(L'/', start);
    const std::wstring strFirst =
        start == std::wstring::npos ? std::wstring() : strRelative.substr(start, end == std::wstring::npos ? end : end - start);
    std::wstring strRest = end == std::wstring::npos ? std::wstring() : strRelative.substr(end + 1);
    while (!strRest.empty() && strRest.back() == L'/')
        strRest.pop_back();
    LPITEMIDLIST pidlFirst = nullptr;
    IEnumIDList* pEnum = nullptr;
    if (!strFirst.empty() &&
        SUCCEEDED(pDesktop->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN, &pEnum)) && pEnum != nullptr) {
        PITEMID_CHILD pidl = nullptr;
        ULONG nGot = 0;
        // Ends at the first child whose display name matches exactly, upper and lower case
        // included. The match is copied because the enumerated item is freed on each round; a
        // child whose name cannot be read is passed over.
        while (pidlFirst == nullptr && pEnum->Next(1, &pidl, &nGot) == S_OK && nGot == 1) {
            STRRET sr{};
            WCHAR szName[MAX_PATH] = {};
            if (SUCCEEDED(pDesktop->GetDisplayNameOf(pidl, SHGDN_INFOLDER, &sr)) &&
                SUCCEEDED(::StrRetToBufW(&sr, pidl, szName, MAX_PATH)) && strFirst == szName)
                pidlFirst = manager.CopyItem(pidl);
            ::ILFree(pidl);
        }
        pEnum->Release();
    }
    // Without a rest the first item is itself the result and passes to the caller. With one, the
    // result stays null until both binding and parsing have worked, and the first item is freed
    // either way.
    LPITEMIDLIST pidlResult = pidlFirst;
    if (pidlFirst != nullptr && !strRest.empty()) {
        pidlResult = nullptr;
        IShellFolder* pFolder = nullptr;
        if (SUCCEEDED(pDesktop->BindToObject(pidlFirst, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder))) &&
            pFolder != nullptr) {
            PIDLIST_RELATIVE pidlRest = nullptr;
            // ParseDisplayName takes a writable string, so it gets the local copy's own buffer.
            if (SUCCEEDED(pFolder->ParseDisplayName(nullptr, nullptr, strRest.data(), nullptr, &pidlRest, nullptr)) &&
                pidlRest != nullptr) {
                pidlResult = manager.ConcatenateItem(pidlFirst, pidlRest);
                ::ILFree(pidlRest);
            }
            pFolder->Release();
        }
        manager.FreeItem(pidlFirst);
    }
    pDesktop->Release();
    return pidlResult;
}

} // namespace

void CVizoFilePane::SelectInitialFolder()
{
    // Makes up to three attempts: the folder as an item below the Desktop, the folder by its path,
    // then its parents one by one. The first that the list can show ends the method.
    const std::wstring& strFolder = m_core->GetInitialFolder();
    // Under the Desktop the views start from it, as its tree shows the folder.
    CVizoShellManager* pManager = VIZOGetShellManager();
    CString strRelative;
    if (pManager != nullptr && CVizoShellManager::GetDesktopRelativePath(strFolder.c_str(), strRelative) &&
        !strRelative.IsEmpty()) {
        if (LPITEMIDLIST pidl = DesktopRelativeItem(*pManager, strRelative.GetString())) {
            IShellFolder* pDesktop = nullptr;
            HRESULT hr = ::SHGetDesktopFolder(&pDesktop);
            if (SUCCEEDED(hr) && pDesktop != nullptr) {
                // The Desktop is the root of the shell's namespace, so one item list serves here
                // as both the relative and the absolute one. The folder and the list stay this
                // method's to release once DisplayFolder has returned.
                VIZOShellItemInfo info = {pDesktop, pidl, pidl, 0};
                hr = m_wndList.DisplayFolder(&info);
                pDesktop->Release();
            }
            pManager->FreeItem(pidl);
            // After a failure the plain path is tried below.
            if (SUCCEEDED(hr))
                return;
        }
    }
    if (SUCCEEDED(m_wndList.DisplayFolderByPath(strFolder.c_str())))
        return;
    // A folder that cannot be shown: its nearest shown parent, else the root.
    std::wstring strPath = strFolder;
    // For "/a/b" the last slash is at 2, which leaves "/a"; there it is at 0, and one character is
    // kept so that the root "/" remains. The root is tried last, since the loop ends at length 1.
    // Nothing is reported if that fails too.
    while (strPath.size() > 1) {
        while (strPath.size() > 1 && strPath.back() == L'/')
            strPath.pop_back();
        const size_t sep = strPath.find_last_of(L'/');
        strPath.erase(sep == std::wstring::npos || sep == 0 ? 1 : sep);
        if (SUCCEEDED(m_wndList.DisplayFolderByPath(strPath.c_str())))
            return;
    }
}

// ---- the folder shown and the selection ----

LRESULT CVizoFilePane::OnChangeCurrentFolder()
{
    // Messages that come while the pane is being built, or after WM_DESTROY has cleared the flag,
    // are ignored.
    if (!m_bInitialised)
        return 0;
    // 1. The folder.
    CString strFolder;
    // A folder without a file system path is known by its name instead, and one with neither
    // leaves the text empty.
    if (!m_wndList.GetCurrentFolderPath(strFolder) && !m_wndList.GetCurrentFolderName(strFolder))
        strFolder.Empty();
    // 2. A focus to start from.
    if (m_wndList.GetSelectedCount() == 0 && m_wndList.GetItemCount() > 0)
        m_wndList.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    // 3. The bar follows.
    {
        CWaitCursorScope wait;
        // An open edit is ended first, so that its text does not cover the folder selected next.
        if (m_wndBreadcrumb.GetInplaceEdit() != nullptr)
            m_wndBreadcrumb.EndInplaceEdit();
        if (m_wndList.GetCurrentPidl() != nullptr)
            m_wndBreadcrumb.SelectPidl(m_wndList.GetCurrentPidl());
    }
    // 4. The history.
    CVizoShellManager* pManager = VIZOGetShellManager();
    // OnBack and OnForward switch recording off, so that moving through the history adds nothing
    // to it. The copy made here then belongs to the history, which frees it with the function set
    // in SetOFN.
    if (pManager != nullptr && m_core->GetHistory().IsRecording() && m_wndList.GetCurrentPidl() != nullptr)
        m_core->GetHistory().Record(pManager->CopyItem(m_wndList.GetCurrentPidl()), strFolder.GetString());
    // 5-7.
    m_core->SetCurrentFolder(strFolder.GetString());
    if (CVizoEdit* pEdit = DYNAMIC_DOWNCAST(CVizoEdit, m_wndName.GetEditCtrl())) {
        if (pEdit->GetSafeHwnd() != nullptr)
            pEdit->SetVerticalAlignment(1);
    }
    UpdateCommandStates();
    // The index belonged to the former folder's items. Kept, it could make OK open whichever
    // folder now stands at that place.
    m_nSelectedFolder = -1;
    OnSelectionChanged(&m_wndList, -1, GetCurrentFolder(), TRUE);
    return 0;
}

std::wstring CVizoFilePane::GetItemFileName(int iItem) const
{
    // The name comes from the path because the label may differ from it: "/ann/a.txt" gives
    // "a.txt". An item without a path falls back on its label. The cast is needed because
    // GetItemPath is not a const method.
    CString strPath;
    if (const_cast<CVizoFileDialogShellList&>(m_wndList).GetItemPath(strPath, iItem)) {
        const std::wstring str = strPath.GetString();
        const size_t sep = str.find_last_of(L'/');
        return sep == std::wstring::npos ? str : str.substr(sep + 1);
    }
    return m_wndList.GetItemText(iItem, 0).GetString();
}

void CVizoFilePane::OnListItemChanged(const NMLISTVIEW* pNM)
{
    // 1. The item concerned.
    int iItem = -1;
    // An item that gains the selection is taken up by its index, one that loses it leaves iItem at
    // -1, and a change of focus alone returns at once.
    if ((pNM->uNewState & LVIS_SELECTED) && !(pNM->uOldState & LVIS_SELECTED))
        iItem = pNM->iItem;
    else if (!((pNM->uOldState & LVIS_SELECTED) && !(pNM->uNewState & LVIS_SELECTED)))
        return; // another state changed
    // 2. Several selected.
    const UINT nSelected = m_wndList.GetSelectedCount();
    if (!(m_wndList.GetStyle() & LVS_SINGLESEL)) {
        // When a deselection leaves one item, as in taking one of two away, the message names the
        // item that was lost. The remaining one is looked up and treated below as if it had just
        // been chosen.
        if (iItem < 0 && nSelected == 1)
            iItem = m_wndList.GetNextItem(-1, LVNI_SELECTED);
        // Two or more end here, with the names of all selected items in the box. The core's single
        // file name is cleared so that it does not stand against that text. A count of 0 goes on
        // to step 4.
        if (nSelected != 1 && nSelected > 0) {
            const std::wstring strText = CVizoFilePaneCore::GetNameBoxTextFor(GetSelectedItems());
            m_core->SetNameText({});
            m_core->SetNameBoxText(strText);
            m_wndName.SetWindowText(strText.c_str());
            m_nSelectedFolder = -1;
            OnSelectionChanged(&m_wndList, -1, GetCurrentFolder(), TRUE);
            return;
        }
    }
    // 3. One item.
    if (iItem >= 0) {
        if (m_wndList.IsFolderItem(iItem)) {
            // A folder leaves the name box alone, so a name already typed survives. Its index is
            // kept for ValidateAndStore, which opens it on OK.
            m_nSelectedFolder = iItem;
            OnSelectionChanged(&m_wndList, iItem, GetCurrentFolder() + m_wndList.GetItemText(iItem, 0), TRUE);
        } else {
            m_nSelectedFolder = -1;
            // The box shows the label, while the core also gets the file name taken from the path,
            // as the two can differ.
            const std::wstring strName = GetItemFileName(iItem);
            m_wndName.SetWindowText(m_wndList.GetItemText(iItem, 0));
            m_core->SetNameBoxText(m_wndList.GetItemText(iItem, 0).GetString());
            m_core->SetNameText(strName);
            CString strPath;
            m_wndList.GetItemPath(strPath, iItem);
            OnSelectionChanged(&m_wndList, iItem, strPath, FALSE);
        }
        return;
    }
    // 4. Nothing selected.
    if (nSelected == 0) {
        m_nSelectedFolder = -1;
        OnSelectionChanged(&m_wndList, -1, GetCurrentFolder(), TRUE);
    }
}

BOOL CVizoFilePane::OnFileDefaultAction(CVizoFileDialogShellList* /*pList*/, int /*iItem*/)
{
    // Opening a file in the list counts as pressing OK in the dialog. FALSE tells the caller that
    // the pane sits in no such dialog and nothing was done.
    auto* pDialog = DYNAMIC_DOWNCAST(CVizoFileDialogEx, GetParent());
    if (pDialog == nullptr)
        return FALSE;
    pDialog->SendMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CVizoFilePane::OnSelectionChanged(CVizoFileDialogShellList* pList, int iItem, const CString& strPath, BOOL bFolder)
{
    if (auto* pDialog = DYNAMIC_DOWNCAST(CVizoFileDialogEx, GetParent()))
        pDialog->OnSelectionChanged(pList, iItem, strPath, bFolder);
}

// ---- the OK rule ----

void CVizoFilePane::ReadNameBox()
{
    CString strText;
    m_wndName.GetWindowText(strText);
    m_core->SetNameBoxText(strText.GetString());
    // The type box is read once it has been filled.
    if (!m_bInitialised)
        return;
    // A disabled box, or one with no selection, gives -1, and the type chosen last stays in force.
    const int nType = m_wndType.GetSafeHwnd() != nullptr && m_wndType.IsWindowEnabled() ? m_wndType.GetCurSel() : -1;
    if (nType >= 0)
        m_nSelectedType = nType;
    m_core->SetSelectedType(m_nSelectedType);
}

// TRUE means that a path was accepted and stored. FALSE keeps the dialog open, either because a
// folder was opened instead or because the core did not accept the name; m_bBufferTooSmall sets
// the case of a short buffer apart from the rest.
BOOL CVizoFilePane::ValidateAndStore()
{
    CWaitCursorScope wait;
    m_bBufferTooSmall = FALSE;
    ReadNameBox();
    // 1. Enter in the tree opens the folder chosen there.
    if (m_wndTree.m_bListSyncPending) {
        m_wndTree.SyncRelatedList();
        return FALSE;
    }
    // 2. A folder chosen in the list opens.
    if (m_nSelectedFolder >= 0 && m_nSelectedFolder < m_wndList.GetItemCount() &&
        m_wndList.GetItemState(m_nSelectedFolder, LVIS_SELECTED) && m_wndList.GetSelectedCount() == 1) {
        // The index was checked again above, since the list may have changed after it was noted.
        // It is cleared before the folder opens, because opening replaces the items it refers to.
        const int iItem = m_nSelectedFolder;
        m_nSelectedFolder = -1;
        // The qualified name calls the base class's version directly, so an override in the file
        // dialog's list does not run.
        m_wndList.CVizoShellList::DoDefaultAction(iItem);
        return FALSE;
    }
    // 3-9.
    switch (m_core->ValidateAndStore(*this, *m_pFileSystem, m_ofn)) {
    case CVizoFilePaneCore::OkResult::Accept:
        break;
    case CVizoFilePaneCore::OkResult::BufferTooSmall:
        m_bBufferTooSmall = TRUE;
        return FALSE;
    case CVizoFilePaneCore::OkResult::Stay:
    default:
        return FALSE;
    }
    // The pane's own buffers: whole path when it fits, else nothing is cut short.
    const std::wstring& strPath = m_core->GetPathName();
    // A record with a buffer of its own leaves the pane's untouched, so that one is filled here.
    // The strict comparison keeps room for the final zero; a path that does not fit leaves the
    // buffer empty.
    if (m_ofn.lpstrFile != m_fileBuffer.data()) {
        std::fill(m_fileBuffer.begin(), m_fileBuffer.end(), L'\0');
        if (strPath.size() < m_fileBuffer.size())
            std::copy(strPath.begin(), strPath.end(), m_fileBuffer.begin());
    }
    if (m_ofn.lpstrFileTitle != m_titleBuffer.data()) {
        const std::wstring& strTitle = m_core->GetFileTitle();
        std::fill(m_titleBuffer.begin(), m_titleBuffer.end(), L'\0');
        // A title, unlike the path, is cut to fit. One place is held back so that the last
        // character stays zero.
        std::copy_n(strTitle.begin(), std::min(strTitle.size(), m_titleBuffer.size() - 1), m_titleBuffer.begin());
    }
    // The next dialog's OnInitDialog offers this folder to ReadInitialFolder.
    if (g_pWorkspace != nullptr)
        g_pWorkspace->m_strFileDialogRecentFolder = m_core->GetLastFolder().c_str();
    return TRUE;
}

// ---- CVizoFilePaneView ----

std::vector<CVizoFilePaneView::Item> CVizoFilePane::GetSelectedItems() const
{
    std::vector<Item> items;
    if (m_wndList.GetSafeHwnd() == nullptr)
        return items;
    // Starting at -1 includes item 0, and the names come in the order of the list.
    for (int i = m_wndList.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_wndList.GetNextItem(i, LVNI_SELECTED))
        items.push_back({GetItemFileName(i), m_wndList.IsFolderItem(i) != FALSE});
    return items;
}

bool CVizoFilePane::IsListAtDesktop() const
{
    return m_wndList.IsDesktop() != FALSE;
}

bool CVizoFilePane::SelectFolder(const std::wstring& strPath)
{
    CWaitCursorScope wait;
    return SUCCEEDED(m_wndList.DisplayFolderByPath(strPath.c_str()));
}

void CVizoFilePane::GoUp()
{
    OnUp();
}

bool CVizoFilePane::HasTypedFilter() const
{
    return !m_wndList.GetTypedFilter().empty();
}

void CVizoFilePane::SetTypedFilter(const std::wstring& strPattern, bool bRefresh)
{
    m_wndList.SetTypedFilter(strPattern.c_str(), bRefresh);
}

void CVizoFilePane::SetNameBoxText(const std::wstring& strText)
{
    m_core->SetNameBoxText(strText);
    m_wndName.SetWindowText(strText.c_str());
}

int CVizoFilePane::ShowMessage(UINT nStringId, const std::wstring& strPath, UINT nType)
{
    CString strFormat;
    strFormat.LoadString(nStringId);
    // The path stands in the text as it is: it is never read as a format.
    std::wstring strText = strFormat.GetString();
    // Only the first %s is replaced, and a text without one is shown as it is.
    const size_t pos = strText.find(L"%s");
    if (pos != std::wstring::npos)
        strText.replace(pos, 2, strPath);
    CString strCaption;
    // The dialog around the pane gives the caption and owns the box, so the whole dialog is
    // blocked while the message is up.
    CWnd* pTop = GetParent() != nullptr ? GetParent() : this;
    pTop->GetWindowText(strCaption);
    return ::MessageBoxW(pTop->GetSafeHwnd(), strText.c_str(), strCaption, nType);
}

// ---- commands ----

void CVizoFilePane::OnBack()
{
    CVizoShellManager* pManager = VIZOGetShellManager();
    if (pManager == nullptr || !m_core->GetHistory().CanBack())
        return;
    CWaitCursorScope wait;
    // Must live until the list has changed folder: OnChangeCurrentFolder asks whether the history
    // is recording, and a step back would otherwise be added as a new visit.
    CVizoFileDialogHistory::CNoRecord noRecord(m_core->GetHistory());
    const CVizoFileDialogHistory::Entry* pEntry = m_core->GetHistory().Back();
    if (pEntry != nullptr)
        m_wndList.DisplayFolderByPath(pEntry->strPath.c_str());
    UpdateCommandStates();
}

void CVizoFilePane::OnForward()
{
    CVizoShellManager* pManager = VIZOGetShellManager();
    if (pManager == nullptr || !m_core->GetHistory().CanForward())
        return;
    CWaitCursorScope wait;
    // Holds recording off in the same way as in OnBack.
    CVizoFileDialogHistory::CNoRecord noRecord(m_core->GetHistory());
    const CVizoFileDialogHistory::Entry* pEntry = m_core->GetHistory().Forward();
    if (pEntry != nullptr)
        m_wndList.DisplayFolderByPath(pEntry->strPath.c_str());
    UpdateCommandStates();
}

void CVizoFilePane::OnUp()
{
    CWaitCursorScope wait;
    // Nothing stops the recording here, so the parent becomes a new history entry and Back returns
    // to the folder just left.
    m_wndList.DisplayParentFolder();
}

void CVizoFilePane::OnRefresh()
{
    CWaitCursorScope wait;
    // Painting is held until list, tree and breadcrumb have been read again.
    SetRedraw(FALSE);
    CString strSelected;
    // A single selection is remembered by path, as the refresh may give the item another index.
    // Several selected items are not restored.
    const BOOL bOne = m_wndList.GetSelectedCount() == 1 &&
                      m_wndList.GetItemPath(strSelected, m_wndList.GetNextItem(-1, LVNI_SELECTED));
    m_wndList.Refresh();
    if (HTREEITEM hSel = m_wndTree.GetSelectedItem())
        m_wndTree.RefreshItem(hSel);
    if (HBREADCRUMBITEM hCrumb = m_wndBreadcrumb.GetSelectedItem())
        m_wndBreadcrumb.RefreshChildren(hCrumb);
    if (bOne) {
        for (int i = 0; i < m_wndList.GetItemCount(); ++i) {
            CString strPath;
            if (m_wndList.GetItemPath(strPath, i) && strPath == strSelected) {
                m_wndList.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                m_wndList.EnsureVisible(i, FALSE);
                break;
            }
        }
    }
    SetRedraw(TRUE);
    // Turning redraw on again does not paint what changed meanwhile, so the pane and its children
    // are repainted at once.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_nSelectedFolder = -1;
    OnSelectionChanged(&m_wndList, -1, GetCurrentFolder(), TRUE);
}

void CVizoFilePane::OnNewFolder()
{
    // A label being edited must be finished first, and without a current folder there is nowhere
    // to create one.
    if (m_wndList.IsEditingLabel() || m_core->GetCurrentFolder().empty())
        return;
    const std::wstring strName = CVizoFilePaneCore::GetNewFolderName(*m_pFileSystem, m_core->GetCurrentFolder());
    if (strName.empty())
        return;
    // Index -1 addresses all items. A list with single selection drops the old selection by itself
    // when the new item is selected.
    if (!(m_wndList.GetStyle() & LVS_SINGLESEL))
        m_wndList.SetItemState(-1, 0, LVIS_SELECTED);
    // Cleared so that the value after CreateNewFolder tells something: OnListItemChanged sets it
    // when the new folder becomes selected, and that item's label is then opened for editing.
    m_nSelectedFolder = -1;
    if (!m_wndList.CreateNewFolder(strName.c_str()))
        return;
    if (m_nSelectedFolder >= 0) {
        m_wndList.SetFocus();
        m_wndList.EditLabel(m_nSelectedFolder);
    }
}

void CVizoFilePane::SetView(int nView)
{
    // The old view's bits are removed as the new ones are added. The icon view has no bits of its
    // own, so for it clearing the mask is the whole change.
    m_wndList.ModifyStyle(LVS_TYPEMASK, static_cast<DWORD>(nView) & LVS_TYPEMASK);
    m_wndToolBar.SetViewStyleImage(ImageOfView(nView), m_nViewStyleButton);
    if (nView == LVS_REPORT) {
        m_wndList.ModifyStyle(LVS_AUTOARRANGE, 0);
        // Details are read in again after the switch, which also brings a single selection back
        // into sight.
        OnRefresh();
    } else {
        m_wndList.ModifyStyle(0, LVS_AUTOARRANGE);
    }
}

void CVizoFilePane::OnChangeView()
{
    SetView(CVizoFilePaneCore::GetNextView(m_wndList.GetViewStyle()));
}

void CVizoFilePane::UpdateViewMenu(CVizoPopupMenu* pMenu)
{
    CVizoPopupMenuBar* pBar = pMenu != nullptr ? pMenu->GetMenuBar() : nullptr;
    if (pBar == nullptr)
        return;
    const UINT nChecked = CommandOfView(m_wndList.GetViewStyle());
    for (int i = 0; i < pBar->GetCount(); ++i) {
        auto* pItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pBar->GetButton(i));
        // Separators and commands that set no view keep their state.
        if (pItem == nullptr || ViewOfCommand(pItem->m_nID) < 0)
            continue;
        pItem->m_bIsRadio = TRUE;
        // Only the checked bit changes. The view commands have different ids, so at most one of
        // them matches and the others lose their mark.
        pItem->SetStyle(pItem->m_nID == nChecked ? (pItem->m_nStyle | TBBS_VIZO_CHECKED)
                                                 : (pItem->m_nStyle & ~TBBS_VIZO_CHECKED));
    }
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->Invalidate();
}

void CVizoFilePane::UpdateCommandStates()
{
    // Changes the disabled bit and leaves the others, touches the bar only when the style really
    // differs, and passes over a command the bar has no button for.
    auto enable = [this](UINT nID, BOOL bEnable) {
        const int i = m_wndToolBar.CommandToIndex(nID);
        if (i < 0)
            return;
        const UINT nStyle = m_wndToolBar.GetButtonStyle(i);
        const UINT nNew = bEnable ? (nStyle & ~TBBS_VIZO_DISABLED) : (nStyle | TBBS_VIZO_DISABLED);
        if (nNew != nStyle)
            m_wndToolBar.SetButtonStyle(i, nNew);
    };
    const BOOL bManager = VIZOGetShellManager() != nullptr;
    // Up has nowhere to go from the Desktop or from "/". Back and Forward need the shell manager
    // as well, matching the tests at the start of OnBack and OnForward.
    enable(CVizoFilePaneCore::kCmdUp, m_wndList.GetSafeHwnd() != nullptr && !m_wndList.IsDesktop() &&
                                          m_core->GetCurrentFolder() != L"/");
    enable(CVizoFilePaneCore::kCmdBack, bManager && m_core->GetHistory().CanBack());
    enable(CVizoFilePaneCore::kCmdForward, bManager && m_core->GetHistory().CanForward());
    if (m_wndToolBar.GetSafeHwnd() != nullptr)
        m_wndToolBar.Invalidate();
}

void CVizoFilePane::OnTypeSelected()
{
    const int nType = m_wndType.GetCurSel();
    m_nSelectedType = nType;
    m_core->SetSelectedType(nType);
    // With no valid type the list keeps the patterns it has.
    if (m_core->GetFilters().IsValidIndex(nType))
        m_wndList.SetFilterPatterns(m_core->GetFilters().GetPattern(nType).c_str(), TRUE);
    // Another filter changes which items stand in the list, so an index noted before no longer
    // holds.
    m_nSelectedFolder = -1;
    OnSelectionChanged(&m_wndList, -1, GetCurrentFolder(), TRUE);
}

BOOL CVizoFilePane::GetToolTipText(UINT nCommand, CString& strText)
{
    UINT nString = 0;
    switch (nCommand) {
    case CVizoFilePaneCore::kCmdRefresh: nString = IDS_VIZO_FILEDLG_REFRESH_FOLDER; break;
    case CVizoFilePaneCore::kCmdUp: nString = IDS_VIZO_FILEDLG_UP_TO; break;
    case CVizoFilePaneCore::kCmdBack: nString = IDS_VIZO_FILEDLG_BACK_TO; break;
    case CVizoFilePaneCore::kCmdForward: nString = IDS_VIZO_FILEDLG_FORWARD_TO; break;
    default: return FALSE;
    }
    std::wstring strName;
    // FALSE is returned for a command without a folder text, for one whose folder has no name to
    // give, and for a text without %s; strText is then left as it was.
    if (!m_core->GetToolTipFolderName(nCommand, strName))
        return FALSE;
    CString strFormat;
    strFormat.LoadString(nString);
    std::wstring str = strFormat.GetString();
    const size_t pos = str.find(L"%s");
    if (pos == std::wstring::npos)
        return FALSE;
    str.replace(pos, 2, strName);
    strText = str.c_str();
    return TRUE;
}

BOOL CVizoFilePane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_VIZO_FILEDLG_NAME && (nCode == CBN_EDITCHANGE || nCode == CBN_SELENDOK)) {
        // The box is what OK reads now, not the list's selection.
        m_core->SetNameText({});
        // The edit part may not show the new choice yet when this code arrives, so the text is
        // taken from the selected list entry. While typing, the edit itself is current and
        // ReadNameBox reads it.
        if (nCode == CBN_SELENDOK) {
            const int nSel = m_wndName.GetCurSel();
            CString strText;
            if (nSel >= 0)
                m_wndName.GetLBText(nSel, strText);
            m_core->SetNameBoxText(strText.GetString());
        } else {
            ReadNameBox();
        }
        return TRUE;
    }
    if (nID == IDC_VIZO_FILEDLG_TYPE && nCode == CBN_SELENDOK) {
        OnTypeSelected();
        return TRUE;
    }
    if (nID == kIdBreadcrumb)
        return TRUE; // the bar's own notifications
    // Menu commands have no window in lParam, and a button click has code 0. Other notifications
    // from controls do not pass, even if an id should match.
    if (lParam == 0 || nCode == 0) {
        switch (nID) {
        case CVizoFilePaneCore::kCmdBack: OnBack(); return TRUE;
        case CVizoFilePaneCore::kCmdForward: OnForward(); return TRUE;
        case CVizoFilePaneCore::kCmdUp: OnUp(); return TRUE;
        case CVizoFilePaneCore::kCmdRefresh: OnRefresh(); return TRUE;
        case CVizoFilePaneCore::kCmdNewFolder: OnNewFolder(); return TRUE;
        case CVizoFilePaneCore::kCmdChangeView: OnChangeView(); return TRUE;
        default:
            if (ViewOfCommand(nID) >= 0) {
                SetView(ViewOfCommand(nID));
                return TRUE;
            }
            break;
        }
    }
    if (nID == IDOK || nID == IDCANCEL) {
        // The frame dialog owns OK and Cancel.
        if (CWnd* pParent = GetParent()) {
            pParent->SendMessage(WM_COMMAND, wParam, lParam);
            return TRUE;
        }
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}

BOOL CVizoFilePane::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->hwndFrom == m_wndList.GetSafeHwnd() && pHdr->code == LVN_ITEMCHANGED) {
        auto* pNM = reinterpret_cast<NMLISTVIEW*>(lParam);
        // Other changes, such as a new label, do not concern the selection and go to the base
        // class.
        if (pNM->uChanged & LVIF_STATE) {
            OnListItemChanged(pNM);
            if (pResult != nullptr)
                *pResult = 0;
            return TRUE;
        }
    }
    return CVizoDialog::OnNotify(wParam, lParam, pResult);
}

// TRUE means the key is used up and goes no further. PreTranslateMessage asks this first, so these
// keys work whichever of the pane's controls has the focus.
BOOL CVizoFilePane::HandleKey(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return FALSE;
    // While a label or the breadcrumb is edited, the keys belong to that edit; otherwise F5 or
    // Alt+Left would pull the folder away from under it.
    if (m_wndList.IsEditingLabel() || m_wndBreadcrumb.GetInplaceEdit() != nullptr)
        return FALSE;
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    // A system key message carries Alt itself (bit 29, the context code).
    const bool bAlt = pMsg->message == WM_SYSKEYDOWN || (pMsg->lParam & (1 << 29)) != 0 || ::GetKeyState(VK_MENU) < 0;
    switch (pMsg->wParam) {
    case 'N':
        if (bCtrl && bShift && !bAlt) {
            OnNewFolder();
            return TRUE;
        }
        return FALSE;
    case VK_MULTIPLY:
        // The multiply key makes a tree control expand everything below the selected item, which
        // may mean reading a whole disk. It is swallowed for the tree and left alone elsewhere.
        return pMsg->hwnd == m_wndTree.GetSafeHwnd();
    case VK_F2:
        // Renaming needs exactly one item; with none or several the key passes on.
        if (m_wndList.GetSelectedCount() == 1) {
            m_wndList.SetFocus();
            m_wndList.EditLabel(m_wndList.GetNextItem(-1, LVNI_SELECTED));
            return TRUE;
        }
        return FALSE;
    case VK_F4:
        m_wndBreadcrumb.StartInplaceEdit();
        return TRUE;
    case 'D':
        // AltGr arrives as Ctrl and Alt together, so Ctrl is ruled out to leave characters typed
        // with it alone.
        if (bAlt && !bCtrl) {
            m_wndBreadcrumb.StartInplaceEdit();
            return TRUE;
        }
        return FALSE;
    case VK_F5:
        OnRefresh();
        return TRUE;
    case VK_F7:
        OnChangeView();
        return TRUE;
    case VK_LEFT:
        // The arrows navigate only together with Alt; plain ones stay with the control that has
        // the focus. With Alt the key is used up even if there is nothing to go back to.
        if (bAlt) {
            OnBack();
            return TRUE;
        }
        return FALSE;
    case VK_UP:
        if (bAlt) {
            OnUp();
            return TRUE;
        }
        return FALSE;
    case VK_RIGHT:
        if (bAlt) {
            OnForward();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVizoFilePane::PreTranslateMessage(MSG* pMsg)
{
    if (HandleKey(pMsg))
        return TRUE;
    // Escape must only end the editing. The base class is skipped because dialog handling turns
    // the key into Cancel, which would close the dialog. In the icon view the editing is cancelled
    // here, and in the others the key goes on to the edit.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_wndList.IsEditingLabel()) {
        if (m_wndList.GetViewStyle() == LVS_ICON)
            m_wndList.CancelEditLabel();
        return FALSE;
    }
    return CVizoDialog::PreTranslateMessage(pMsg);
}

LRESULT CVizoFilePane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message has the id 0 if its registration failed, and WM_NULL is 0 as well. The
    // first test keeps the two from being taken for each other.
    if (message != 0 && message == VIZOMSG_VIZOM_CHANGE_CURRENT_FOLDER)
        return OnChangeCurrentFolder();
    // Windows sends this to the pane before its children are destroyed, so the splitter can still
    // tell its column width. The flag is cleared first, so a late folder message adds nothing to
    // the history being emptied. A width above 0 is kept for the next dialog's CreateViews.
    if (message == WM_DESTROY) {
        m_bInitialised = FALSE;
        m_core->GetHistory().RemoveAll();
        if (m_wndSplitter.GetSafeHwnd() != nullptr && g_pWorkspace != nullptr) {
            int cxCur = 0, cxMin = 0;
            m_wndSplitter.GetColumnInfo(0, cxCur, cxMin);
            if (cxCur > 0)
                g_pWorkspace->m_nFileDialogSplitterOffset = cxCur;
        }
    }
    return CVizoDialog::WindowProc(message, wParam, lParam);
}
