/*
 * Lets the user choose which of a column's texts stay visible, in a popup menu that carries a
 * dialog below its items. The popup makes the dialog's window while handling its own WM_CREATE and
 * takes its size from it. The dialog fills its check list by asking the popup what is allowed, and
 * OK writes the choice back through the same virtual methods, then posts a command. The grid's
 * popup class turns those calls into reads and writes of one column's entry, which it reaches only
 * while the grid's window exists. Closing is always posted, so a running handler can still use
 * both objects.
 */
#include "VizoGridFilterPopup.h"

#include "VizoControlsLayout.h"
#include "VizoGlobalData.h"
#include "VizoGridCheckList.h"
#include "VizoGridCtrl.h"
#include "VizoGridFilter.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DataExchange.h"
#include "SystemInfo.h"

#include <algorithm>
#include <wctype.h>

namespace {

// Upper case by the user's locale (the C locale folds ASCII only).
CString UpperText(const CString& str)
{
    // Folding is one character to one character, so the length never changes and n stays right for
    // ReleaseBuffer.
    CString out(str);
    const locale_t loc = PlatformUserCollationLocale();
    const int n = out.GetLength();
    wchar_t* p = out.GetBuffer(n);
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<wchar_t>(loc ? towupper_l(static_cast<wint_t>(p[i]), loc) : towupper(static_cast<wint_t>(p[i])));
    out.ReleaseBuffer(n);
    return out;
}

// A missing string and an empty one are treated alike: both give the fallback.
CString LoadText(UINT nID, LPCTSTR lpszFallback)
{
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszFallback;
    return str;
}

} // namespace

// ---- the popups ----

IMPLEMENT_DYNAMIC(CVizoBaseFilterPopupMenu, CVizoPopupMenu)

CVizoBaseFilterPopupMenu* CVizoBaseFilterPopupMenu::s_pOpen = nullptr;

namespace {
// Owner chains are walked at most this far; real ones are a few windows.
constexpr int kFilterPopupMaxOwnerDepth = 32;
} // namespace

// Only the dialog object is made here; its window follows in OnCreateFilterPopup. The dialog's
// constructor just stores the pointer to this half-built popup, and the virtual calls on it wait
// until FillList.
CVizoBaseFilterPopupMenu::CVizoBaseFilterPopupMenu(UINT nFirstCmd, const std::vector<CString>& lstValues)
    : m_pDlg(std::make_unique<CVizoGridFilterListDlg>(nFirstCmd, lstValues, this))
{
    // The grid keeps its menu; the dialog takes the band at the bottom.
    m_bDestroyMenu = FALSE;
    DisableAnimation(TRUE);
    SetSideArea(0, 3, FALSE);
}

// The test keeps a popup that goes away late from clearing the entry of another one that has
// opened since.
CVizoBaseFilterPopupMenu::~CVizoBaseFilterPopupMenu()
{
    if (s_pOpen == this)
        s_pOpen = nullptr;
}

// Without a live target window the command is dropped.
void CVizoBaseFilterPopupMenu::OnFilterCommand(CWnd* pTarget, UINT nID)
{
    if (pTarget && pTarget->GetSafeHwnd())
        pTarget->PostMessage(WM_COMMAND, nID, 0);
}

// m_bFilterClosing stops further requests once WM_CLOSE or WM_DESTROY has been handled.
void CVizoBaseFilterPopupMenu::Close()
{
    if (GetSafeHwnd() && !m_bFilterClosing)
        PostMessage(WM_CLOSE);
}

BOOL CVizoBaseFilterPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    if (!CVizoPopupMenu::Create(pWndParent, x, y, hMenu, bLocked, bOwnMessage))
        return FALSE;
    // The popup shows its bar when it opens; an empty one leaves its place
    // to the dialog.
    if (m_wndFilterMenuBar.GetSafeHwnd() != nullptr && m_wndFilterMenuBar.GetCount() == 0)
        m_wndFilterMenuBar.ShowWindow(SW_HIDE);
    // The dialog asked for the focus in OnInitDialog too, but that ran during WM_CREATE, before
    // the popup was on the screen.
    if (m_pDlg && m_pDlg->GetSafeHwnd())
        m_pDlg->GetSearchEdit().SetFocus();
    return TRUE;
}

BOOL CVizoBaseFilterPopupMenu::CreateMenuBar()
{
    return m_wndFilterMenuBar.CreateBar(this, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), 1);
}

// The base class handles WM_CREATE first, so that the popup and its bar are ready to host the
// dialog; returning -1 makes the window creation fail. The dialog's size then drives the popup's:
// a dialog 200 wide beside a 24 wide image column asks for 224, and for just 200 when there are no
// items.
int CVizoBaseFilterPopupMenu::OnCreateFilterPopup(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoPopupMenu::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(lpCreateStruct)) == -1)
        return -1;
    // The frame's painting keeps off the dialog.
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (!m_pDlg->Create(this))
        return -1;
    m_pDlg->ShowWindow(SW_SHOWNOACTIVATE);
    m_pDlg->SetFont(&VIZOGetGlobalData().m_fontRegular, FALSE);
    CRect rectDlg;
    m_pDlg->GetWindowRect(rectDlg);
    // Beside menu items the dialog keeps clear of their image column.
    m_wndFilterMenuBar.m_nDlgWidth =
        rectDlg.Width() + (m_wndFilterMenuBar.GetCount() > 0 ? m_wndFilterMenuBar.GetGutterWidth() : 0);
    m_nSideAreaSize = rectDlg.Height();
    // Set only after the dialog exists, so GetOpen does not return a popup whose dialog could not
    // be made.
    s_pOpen = this;
    RecalcLayout(TRUE);
    return 0;
}

// The base class lays out the bar first, because the button rectangles read below come from that.
// Calls that arrive before the dialog has a window end after the base part.
void CVizoBaseFilterPopupMenu::RecalcLayout(BOOL bNotify)
{
    CVizoPopupMenu::RecalcLayout(bNotify);
    if (!m_pDlg || !m_pDlg->GetSafeHwnd() || !GetSafeHwnd())
        return;
    // Example, left to right: a client area of 206 by 300 with border 2, shadow 4, items ending at
    // 60, image column 24 and no tear-off caption leaves the dialog left 26, top 62, right 200,
    // bottom 294.
    CRect rect;
    GetClientRect(rect);
    const int nBorder = GetBorderSize();
    rect.DeflateRect(nBorder, nBorder);
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The shadow strip is part of the client area, so the dialog must stay off it.
    if (!CVizoToolbarState::IsCustomizing()) {
        if (bRTL)
            rect.left += m_nShadowDepth;
        else
            rect.right -= m_nShadowDepth;
        rect.bottom -= m_nShadowDepth;
    }
    // Below the menu's items, right of their image column.
    int nItemsBottom = 0;
    for (int i = 0; i < m_wndFilterMenuBar.GetCount(); ++i)
        if (CVizoToolbarButton* p = m_wndFilterMenuBar.GetButton(i))
            nItemsBottom = std::max<int>(nItemsBottom, p->m_rect.bottom);
    rect.top += nItemsBottom;
    rect.top += m_rectTearOffCaption.Height();
    // Without items the (empty) bar gives the dialog its place; with items
    // the dialog keeps clear of their image column.
    if (nItemsBottom == 0) {
        m_wndFilterMenuBar.ShowWindow(SW_HIDE);
    } else if (bRTL) {
        rect.right -= m_wndFilterMenuBar.GetGutterWidth();
    } else {
        rect.left += m_wndFilterMenuBar.GetGutterWidth();
    }
    m_pDlg->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pDlg->SetAttached(m_pParentButton != nullptr);
}

// A null window, which WM_ACTIVATE may pass, counts as outside.
BOOL CVizoBaseFilterPopupMenu::IsOurs(HWND hWnd) const
{
    if (!hWnd || !m_hWnd)
        return FALSE;
    if (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd))
        return TRUE;
    // Windows it owns (a tool tip of a hosted control) count as inside.
    int n = 0;
    // A tool tip owned by the popup is its own root, so the first step misses and the second,
    // through GW_OWNER, finds the popup.
    for (HWND h = ::GetAncestor(hWnd, GA_ROOT); h && n < kFilterPopupMaxOwnerDepth; h = ::GetWindow(h, GW_OWNER), ++n)
        if (h == m_hWnd)
            return TRUE;
    return FALSE;
}

LRESULT CVizoBaseFilterPopupMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Returns directly, since OnCreateFilterPopup already passes WM_CREATE to the base class;
        // falling through would create everything twice.
        return OnCreateFilterPopup(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_FLOATSTATUS:
        // The owner frame keeps its active caption while the popup has the focus.
        return (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
    case WM_MOUSEACTIVATE:
        // The search box takes the focus: the popup may be activated.
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // Another window took the activation: a click outside.
        if (LOWORD(wParam) == WA_INACTIVE && !IsOurs(reinterpret_cast<HWND>(lParam)))
            Close();
        break;
    case WM_CLOSE:
        if (!m_bFilterClosing) {
            // Set before the activation moves: SetActiveWindow below sends this popup WM_ACTIVATE
            // with WA_INACTIVE, which calls Close again, and the flag makes that call do nothing.
            m_bFilterClosing = TRUE;
            // The owner takes the activation back before the popup goes, so
            // its caption never blinks inactive.
            const HWND hOwner = GetOwnerWnd() != nullptr ? GetOwnerWnd()->GetSafeHwnd() : nullptr;
            const HWND hTop = hOwner != nullptr ? ::GetAncestor(hOwner, GA_ROOT) : nullptr;
            // The activation is handed back only if the popup still has it, so a window the user
            // has just clicked keeps it. A disabled owner, such as one behind a modal dialog, is
            // left alone.
            if (::GetActiveWindow() == m_hWnd && hTop && ::IsWindowEnabled(hTop))
                ::SetActiveWindow(hTop);
        }
        break;
    case WM_DESTROY:
        // Covers a popup that is destroyed without WM_CLOSE.
        m_bFilterClosing = TRUE;
        if (s_pOpen == this)
            s_pOpen = nullptr;
        if (m_pDlg && m_pDlg->GetSafeHwnd())
            m_pDlg->DestroyWindow();
        break;
    default:
        break;
    }
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}

CVizoGridFilterPopupMenu::CVizoGridFilterPopupMenu(UINT nFirstCmd, const std::vector<CString>& lstValues,
                                                   VIZO_FILTER_COLUMN_INFO* pInfo, CVizoGridCtrl* pGrid)
    : CVizoBaseFilterPopupMenu(nFirstCmd, lstValues), m_pInfo(pInfo), m_hGrid(pGrid ? pGrid->GetSafeHwnd() : nullptr)
{
}

// The grid is remembered by window handle, so a destroyed grid is noticed instead of being reached
// through a stale pointer. FromHandlePermanent only looks up existing objects, and the cast turns
// away a window of another class that got the same handle.
CVizoGridCtrl* CVizoGridFilterPopupMenu::GetGrid() const
{
    if (!m_hGrid || !::IsWindow(m_hGrid))
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoGridCtrl, CWnd::FromHandlePermanent(m_hGrid));
}

// With no entry to ask, every value counts as allowed, which matches the entry's own default.
BOOL CVizoGridFilterPopupMenu::IsAllSelected() const
{
    const VIZO_FILTER_COLUMN_INFO* p = Info();
    return p ? p->bAll : TRUE;
}

// The texts are emptied for FALSE as well: OnOK relies on this to start a fresh list before its
// AddValue calls.
void CVizoGridFilterPopupMenu::SetAllSelected(BOOL bAll)
{
    if (VIZO_FILTER_COLUMN_INFO* p = Info()) {
        p->bAll = bAll;
        p->lstValues.clear();
    }
}

// The comparison is exact, so "Red" and "red" are different values here although the search box
// treats them alike.
BOOL CVizoGridFilterPopupMenu::IsValueChecked(LPCTSTR lpszValue) const
{
    const VIZO_FILTER_COLUMN_INFO* p = Info();
    if (!p || !lpszValue)
        return FALSE;
    const CString str(lpszValue);
    return std::find(p->lstValues.begin(), p->lstValues.end(), str) != p->lstValues.end();
}

void CVizoGridFilterPopupMenu::AddValue(LPCTSTR lpszValue)
{
    if (VIZO_FILTER_COLUMN_INFO* p = Info(); p && lpszValue)
        p->lstValues.emplace_back(lpszValue);
}

// The column filter command ignores pTarget. If the grid is gone it is dropped rather than sent to
// the other target.
void CVizoGridFilterPopupMenu::OnFilterCommand(CWnd* pTarget, UINT nID)
{
    if (nID == CVizoGridCtrl::kColumnFilterCommand) {
        if (CVizoGridCtrl* pGrid = GetGrid())
            pGrid->PostMessage(WM_COMMAND, nID, 0);
        return;
    }
    CVizoBaseFilterPopupMenu::OnFilterCommand(pTarget, nID);
}

// ---- the dialog ----

CVizoGridFilterListDlg::CVizoGridFilterListDlg(UINT nFirstCmd, const std::vector<CString>& lstValues,
                                               CVizoBaseFilterPopupMenu* pPopup)
    : m_pList(VizoCreateFilterCheckList()), m_nFirstCmd(nFirstCmd), m_lstValues(lstValues), m_pPopup(pPopup)
{
    EnableVisualManagerStyle(TRUE);
    // Needed before the window is created, as OnInitDialog adds its anchors only if there is a
    // layout.
    EnableLayout(TRUE, nullptr, FALSE);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        SetBackgroundColor(pVM->GetMenuBackgroundColor(), FALSE);
}

CVizoGridFilterListDlg::~CVizoGridFilterListDlg()
{
    // The list's window goes first; its object is ours.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CVizoGridFilterListDlg::Create(CWnd* pParent)
{
    return CVizoDialog::Create(IDD_VIZO_GRID_FILTER_LIST, pParent);
}

void CVizoGridFilterListDlg::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_VIZO_GRID_FILTER_SEARCH, m_wndSearch);
    // The exchange runs again with every UpdateData, but the list may be subclassed only once.
    if (m_pList && !m_pList->GetListWnd()->GetSafeHwnd())
        m_pList->SubclassList(IDC_VIZO_GRID_FILTER_LIST, this);
    DDX_Text(pDX, IDC_VIZO_GRID_FILTER_SEARCH, m_strSearch);
}

BOOL CVizoGridFilterListDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    if (CVizoControlsLayout* pLayout = GetLayout()) {
        auto anchor = [&](UINT nID, int nMove, int nSize) {
            if (CWnd* p = GetDlgItem(static_cast<int>(nID)))
                pLayout->AddAnchor(p->GetSafeHwnd(), nMove, nSize);
        };
        anchor(IDC_VIZO_GRID_FILTER_SEARCH, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeHorz);
        anchor(IDC_VIZO_GRID_FILTER_LIST, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeBoth);
        anchor(IDOK, CVizoControlsLayout::MoveBoth, CVizoControlsLayout::SizeNone);
        anchor(IDCANCEL, CVizoControlsLayout::MoveBoth, CVizoControlsLayout::SizeNone);
    }
    const CString strSearch = LoadText(IDS_VIZO_GRID_FILTER_SEARCH, L"Search");
    // Loaded before FillList, which builds the first line from it.
    m_strSelectAll = LoadText(IDS_VIZO_GRID_FILTER_SELECT_ALL, L"Select All");
    m_wndSearch.EnableSearchMode(TRUE, strSearch);
    FillList();
    m_wndSearch.SetFocus();
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

// Rebuilds all lines from m_lstValues. The marks come from the popup's stored choice and the
// search text, not from the lines being replaced, so marks set by hand do not outlive a change of
// the search.
void CVizoGridFilterListDlg::FillList()
{
    if (!m_pList || !m_pList->GetListWnd()->GetSafeHwnd() || !m_pPopup)
        return;
    CVizoFilterCheckList& list = *m_pList;
    // 1. The select-all line, naming the search text when there is one.
    list.ResetContent();
    CString strFirst = L"(" + m_strSelectAll;
    if (!m_strSearch.IsEmpty())
        strFirst += L": '" + m_strSearch + L"'";
    strFirst += L")";
    list.AddString(strFirst);
    // 2. Everything shown is checked when every value passes or a search runs.
    const BOOL bCheckAll = m_pPopup->IsAllSelected() || !m_strSearch.IsEmpty();
    if (bCheckAll)
        list.SetCheck(0, 1);
    // 3. The values whose upper-case text holds the trimmed search key.
    CString strKey = m_strSearch;
    // The search "re " becomes the key "RE" and shows both Red and Green, all checked. A search of
    // blanks only gives an empty key, which lets every value through.
    strKey.Trim();
    strKey = UpperText(strKey);
    // One allowed value is enough to turn the first line to the mixed state 2. It is mixed even if
    // all values are allowed one by one; OnOK sorts that case out.
    BOOL bSomeChecked = FALSE;
    for (const CString& strValue : m_lstValues) {
        if (!strKey.IsEmpty() && UpperText(strValue).Find(strKey) < 0)
            continue;
        const int nIndex = list.AddString(strValue);
        if (nIndex < 0)
            continue;
        if (bCheckAll) {
            list.SetCheck(nIndex, 1);
        } else if (m_pPopup->IsValueChecked(strValue)) {
            list.SetCheck(nIndex, 1);
            bSomeChecked = TRUE;
        }
    }
    // 4.
    if (!bCheckAll && bSomeChecked)
        list.SetCheck(0, 2);
    // 5. Nothing to choose from: the select-all line is not a choice either.
    if (list.GetCount() == 1)
        list.Enable(0, FALSE);
    UpdateOKButton();
}

// Example: with one value left checked, the first line is mixed and the count is 2. Unchecking
// that value leaves the first line mixed, the count drops to 1 and OK goes off.
void CVizoGridFilterListDlg::UpdateOKButton()
{
    if (!m_btnOK.GetSafeHwnd() || !m_pList)
        return;
    int nChecked = 0;
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (m_pList->GetCheck(i) != 0)
            ++nChecked;
    m_btnOK.EnableWindow(nChecked > 1);
}

void CVizoGridFilterListDlg::OnSearchChanged()
{
    // Moves the box's text into m_strSearch, which is what FillList reads.
    UpdateData(TRUE);
    FillList();
}

void CVizoGridFilterListDlg::OnCheckChanged()
{
    UpdateData(TRUE);
    CVizoFilterCheckList& list = *m_pList;
    const int nIndex = list.GetCurSel();
    // The first line passes its state to all others. During a search it then goes from 1 to 2,
    // because the shown values are not the whole column.
    if (nIndex == 0) {
        const int nState = list.GetCheck(0);
        for (int i = 1; i < list.GetCount(); ++i)
            list.SetCheck(i, nState);
        if (!m_strSearch.IsEmpty() && nState == 1)
            list.SetCheck(0, 2);
    } else if (nIndex > 0 && list.GetCheck(nIndex) != list.GetCheck(0)) {
        // Unchecking Red when all are checked gives 0 against 1, so the first line becomes mixed.
        // Checking Red again does not bring it back to 1.
        list.SetCheck(0, 2);
    }
    UpdateOKButton();
}

BOOL CVizoGridFilterListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_VIZO_GRID_FILTER_SEARCH && nCode == EN_CHANGE) {
        OnSearchChanged();
        return TRUE;
    }
    if (nID == IDC_VIZO_GRID_FILTER_LIST && nCode == CLBN_CHKCHANGE) {
        OnCheckChanged();
        return TRUE;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}

// The base class is not called: the dialog lives inside the popup and goes away with it.
void CVizoGridFilterListDlg::OnOK()
{
    if (!m_pPopup || !m_pList)
        return;
    // Enter reaches here with OK disabled too: nothing to store then.
    if (!m_btnOK.IsWindowEnabled())
        return;
    UpdateData(TRUE);
    CVizoFilterCheckList& list = *m_pList;
    // During a search the first line never means the whole column, as values may be hidden by the
    // search text.
    const BOOL bAll = list.GetCheck(0) == 1 && m_strSearch.IsEmpty();
    m_pPopup->SetAllSelected(bAll);
    if (!bAll) {
        BOOL bEveryShown = TRUE;
        // With a search showing Red and Green, only those two are stored and Blue is filtered out.
        // Without a search, if every line turns out checked, the collected texts are replaced by
        // "all", so texts that appear in the column later pass too.
        for (int i = 1; i < list.GetCount(); ++i) {
            if (list.GetCheck(i) == 1)
                m_pPopup->AddValue(list.GetText(i));
            else
                bEveryShown = FALSE;
        }
        if (bEveryShown && m_strSearch.IsEmpty())
            m_pPopup->SetAllSelected(TRUE);
    }
    CVizoBaseFilterPopupMenu* pPopup = m_pPopup;
    // Only posts the request, so the popup is still there for the calls below.
    pPopup->Close();
    CWnd* pTarget = pPopup->GetMessageTarget();
    if (!pTarget)
        pTarget = GetOwner();
    pPopup->OnFilterCommand(pTarget, m_nFirstCmd);
}

// Nothing has been written to the entry at this point, since only OnOK stores, so closing is
// enough.
void CVizoGridFilterListDlg::OnCancel()
{
    if (m_pPopup)
        m_pPopup->Close();
}

BOOL CVizoGridFilterListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The wheel over the check list scrolls it wherever the focus is.
    if (pMsg->message == WM_MOUSEWHEEL && m_pList && m_pList->GetListWnd()->GetSafeHwnd()) {
        CWnd* pList = m_pList->GetListWnd();
        CRect rect;
        pList->GetWindowRect(rect);
        // The position is in screen coordinates and signed: 0xFF38 is -200, on a monitor left of
        // the primary one. Without the casts it would read as 65336.
        const CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        // A message already addressed to the list takes the normal way.
        if (rect.PtInRect(pt) && pMsg->hwnd != pList->GetSafeHwnd()) {
            pList->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return CVizoDialog::PreTranslateMessage(pMsg);
}
