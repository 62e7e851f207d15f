/*
 * Keeps a single-column list view as a child window and turns its notifications into calls to the
 * hooks of the base class. EditItem starts a label edit and lets m_wndEdit subclass the list's own
 * edit control; the end-of-edit notification undoes that and passes the text to OnLabelEdited. A
 * click on an already selected label starts an edit too: PreTranslateMessage keeps the press in
 * m_ptClick and decides on the release. CreateListControl must succeed first, and until then the
 * item methods do nothing or return a failure value.
 */
#include "VizoEditListBox.h"

#include "VizoGlobalUtils.h"
#include "VizoListCtrl.h"

#include "WinControls.h"
#include "WinUser.h"

IMPLEMENT_DYNAMIC(CVizoEditListBox, CVizoEditListBase)

namespace {
// Control id by which WindowProc tells the list's notifications from those of other children.
constexpr UINT kListId = 1;
} // namespace

CVizoEditListBox::CVizoEditListBox() = default;

// The box owns the list object; deleting null does nothing when no list was created.
CVizoEditListBox::~CVizoEditListBox()
{
    delete m_pWndList;
}

// Null both before the list is created and after its window is gone, so callers test this and not
// the bare pointer.
HWND CVizoEditListBox::GetListWindow() const
{
    return m_pWndList != nullptr ? m_pWndList->GetSafeHwnd() : nullptr;
}

// Needs the box's own window as the parent and refuses a second list. A failed creation resets the
// pointer, so a later call can try again.
BOOL CVizoEditListBox::CreateListControl()
{
    if (GetSafeHwnd() == nullptr || m_pWndList != nullptr)
        return FALSE;
    m_pWndList = new CVizoListCtrl;
    m_pWndList->m_bVisualManagerStyle = m_bVisualManagerStyle;
    if (!m_pWndList->CreateEx(WS_EX_CLIENTEDGE, L"SysListView32", L"",
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
                                  LVS_NOCOLUMNHEADER,
                              CRect(0, 0, 0, 0), this, kListId)) {
        delete m_pWndList;
        m_pWndList = nullptr;
        return FALSE;
    }
    m_pWndList->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // A report view shows no items without a column; ResizeListColumn sets its width.
    m_pWndList->InsertColumn(0, L"");
    return TRUE;
}

void CVizoEditListBox::ResizeListColumn()
{
    if (GetListWindow() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Room is kept for both edges and a vertical scroll bar, so that long lists need no horizontal
    // one. A client width of 200 with edges of 2 and a bar of 17 gives 179.
    m_pWndList->SetColumnWidth(0, rectClient.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) -
                                      ::GetSystemMetrics(SM_CXVSCROLL));
}

// A negative index appends. Returns the index the item got, or -1.
int CVizoEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex)
{
    if (GetListWindow() == nullptr)
        return -1;
    if (iIndex < 0)
        iIndex = m_pWndList->GetItemCount();
    // I_IMAGECALLBACK stores no image: the list asks for it with LVN_GETDISPINFO, which
    // GetItemImage answers.
    const int iItem = m_pWndList->InsertItem(LVIF_TEXT | LVIF_IMAGE, iIndex, strText, 0, 0, I_IMAGECALLBACK, 0);
    if (iItem < 0)
        return -1;
    // Set before the selection below, so that OnSelectionChanged can already read the data.
    m_pWndList->SetItemData(iItem, dwData);
    if (iItem == 0)
        SelectItem(0);
    return iItem;
}

BOOL CVizoEditListBox::RemoveItem(int iIndex)
{
    if (GetListWindow() == nullptr)
        return FALSE;
    // Read before the delete, because the item takes its selected state with it.
    const int iSelected = GetSelectedItem();
    if (!m_pWndList->DeleteItem(iIndex))
        return FALSE;
    // If the selected last item of three goes, nCount is 2 and index 2 is out of range, so item 1
    // is selected.
    const int nCount = m_pWndList->GetItemCount();
    // The next item takes the removed one's selection.
    if (iIndex == iSelected && nCount > 0)
        SelectItem(iIndex < nCount ? iIndex : nCount - 1);
    else if (iIndex == iSelected)
        OnSelectionChanged(); // to none
    return TRUE;
}

// -1 means there is no list, 0 an empty one.
int CVizoEditListBox::GetItemCount() const
{
    return GetListWindow() != nullptr ? m_pWndList->GetItemCount() : -1;
}

void CVizoEditListBox::RemoveAllItems()
{
    if (GetListWindow() != nullptr)
        m_pWndList->DeleteAllItems();
}

int CVizoEditListBox::GetSelectedItem() const
{
    return GetListWindow() != nullptr ? m_pWndList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// Refuses an index out of range and leaves the selection as it was.
BOOL CVizoEditListBox::SelectItem(int iItem)
{
    if (GetListWindow() == nullptr || iItem < 0 || iItem >= m_pWndList->GetItemCount())
        return FALSE;
    // One selected item, whatever the list does with a set state.
    for (int i = m_pWndList->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_pWndList->GetNextItem(i, LVNI_SELECTED))
        if (i != iItem)
            m_pWndList->SetItemState(i, 0, LVIS_SELECTED);
    if (!m_pWndList->SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        return FALSE;
    return m_pWndList->EnsureVisible(iItem, FALSE);
}

CString CVizoEditListBox::GetItemText(int iIndex) const
{
    return GetListWindow() != nullptr ? m_pWndList->GetItemText(iIndex, 0) : CString();
}

void CVizoEditListBox::SetItemText(int iIndex, const CString& strText)
{
    if (GetListWindow() != nullptr)
        m_pWndList->SetItemText(iIndex, 0, strText);
}

DWORD_PTR CVizoEditListBox::GetItemData(int iIndex) const
{
    return GetListWindow() != nullptr ? m_pWndList->GetItemData(iIndex) : 0;
}

void CVizoEditListBox::SetItemData(int iIndex, DWORD_PTR dwData)
{
    if (GetListWindow() != nullptr)
        m_pWndList->SetItemData(iIndex, dwData);
}

BOOL CVizoEditListBox::EditItem(int iIndex)
{
    // Detached first, so that a start that fails below leaves the editor without an owner.
    m_wndEdit.SetOwnerList(nullptr, FALSE);
    if (GetListWindow() == nullptr)
        return FALSE;
    // The item edited is the current one: the end of editing acts on it.
    SelectItem(iIndex);
    // The list must have the focus for EditLabel to work.
    m_pWndList->SetFocus();
    CEdit* pEdit = m_pWndList->EditLabel(iIndex);
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return FALSE;
    // One object can subclass one window at a time, so an earlier editor is let go first.
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.UnsubclassWindow();
    m_wndEdit.SubclassWindow(pEdit->GetSafeHwnd());
    m_wndEdit.EnableBrowseButton(m_bBrowseButton, L"...");
    m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;
    CRect rectLabel;
    m_pWndList->GetItemRect(iIndex, rectLabel, LVIR_LABEL);
    CRect rectEdit;
    m_wndEdit.GetWindowRect(rectEdit);
    // Must come before SetOwnerList(this, TRUE): from then on the editor adds SWP_NOSIZE to
    // position changes and this call would no longer size it.
    m_wndEdit.SetWindowPos(nullptr, 0, 0, rectLabel.Width() - 1, rectEdit.Height(),
                           SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    m_wndEdit.SetOwnerList(this, TRUE);
    // The buttons stay off until LVN_ENDLABELEDITW turns them on again.
    EnableButtons(FALSE);
    return TRUE;
}

// TRUE means handled, and WindowProc then returns *pResult without asking the base class.
BOOL CVizoEditListBox::OnListNotify(NMHDR* pHdr, LRESULT* pResult)
{
    switch (pHdr->code) {
    case LVN_KEYDOWN:
        HandleListKey(reinterpret_cast<NMLVKEYDOWN*>(pHdr)->wVKey);
        return TRUE;
    case NM_DBLCLK:
        OnListDoubleClick();
        return TRUE;
    case LVN_GETDISPINFOW: {
        auto* pInfo = reinterpret_cast<NMLVDISPINFOW*>(pHdr);
        if ((pInfo->item.mask & LVIF_IMAGE) != 0)
            pInfo->item.iImage = GetItemImage(pInfo->item.iItem);
        return TRUE;
    }
    case LVN_ENDLABELEDITW: {
        const auto* pInfo = reinterpret_cast<NMLVDISPINFOW*>(pHdr);
        // The edit control belongs to the list, so it gets its own window procedure back before
        // the list disposes of it.
        if (m_wndEdit.GetSafeHwnd() != nullptr)
            m_wndEdit.UnsubclassWindow();
        m_wndEdit.SetOwnerList(nullptr, FALSE);
        // The text is null when the edit was cancelled; the hook receives it as it is.
        OnLabelEdited(pInfo->item.pszText);
        EnableButtons(TRUE);
        // The hooks stored the text; the list keeps its own.
        *pResult = 0;
        return TRUE;
    }
    case LVN_ITEMCHANGED: {
        const auto* pInfo = reinterpret_cast<NMLISTVIEW*>(pHdr);
        // The XOR leaves the bits that changed, so a move of the focus alone is ignored. Moving
        // the selection between two items reports twice, once for each item.
        if ((pInfo->uChanged & LVIF_STATE) != 0 &&
            ((pInfo->uOldState ^ pInfo->uNewState) & LVIS_SELECTED) != 0)
            OnSelectionChanged();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

LRESULT CVizoEditListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lResult = 0;
        if (pHdr != nullptr && pHdr->idFrom == kListId && OnListNotify(pHdr, &lResult))
            return lResult;
    }
    return CVizoEditListBase::WindowProc(message, wParam, lParam);
}

BOOL CVizoEditListBox::PreTranslateMessage(MSG* pMsg)
{
    HWND hList = GetListWindow();
    // The list reports plain keys only; Alt+Up and Alt+Down come as system keys.
    if (hList != nullptr && pMsg->hwnd == hList && pMsg->message == WM_SYSKEYDOWN && pMsg->wParam != VK_MENU) {
        // Alt by itself is passed on; the key pressed along with it gets here.
        HandleListKey(static_cast<UINT>(pMsg->wParam));
        return TRUE;
    }
    if (hList != nullptr && pMsg->message == WM_LBUTTONDOWN && ::GetFocus() == hList &&
        m_pWndList->GetEditControl() == nullptr) {
        // The casts to short keep the sign, as coordinates left of or above the window are
        // negative.
        CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        if (pMsg->hwnd != hList)
            ::MapWindowPoints(pMsg->hwnd, hList, &pt, 1);
        UINT uFlags = 0;
        const int iItem = m_pWndList->HitTest(pt, &uFlags);
        // An item not yet selected fails this test, so the first click goes to the list and
        // selects it.
        if (iItem >= 0 && (uFlags & LVHT_ONITEMLABEL) != 0 &&
            m_pWndList->GetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED)) {
            m_ptClick = pt;
            // With the capture the release arrives here even outside the list, in the box's
            // coordinates; hence the mapping below.
            SetCapture();
            return TRUE;
        }
    } else if (pMsg->message == WM_LBUTTONUP && m_ptClick.x >= 0) {
        ReleaseCapture();
        CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        if (hList != nullptr && pMsg->hwnd != hList)
            ::MapWindowPoints(pMsg->hwnd, hList, &pt, 1);
        const CPoint ptClick = m_ptClick;
        // A negative x means that no press is pending.
        m_ptClick = CPoint(-1, -1);
        UINT uFlags = 0;
        const int iItem = hList != nullptr ? m_pWndList->HitTest(pt, &uFlags) : -1;
        // A release too far from the press is a drag and starts no edit.
        if (iItem >= 0 && !CVizoGlobalUtils::IsBeyondDragThreshold(ptClick, pt))
            EditItem(iItem);
        return TRUE;
    }
    return CVizoEditListBase::PreTranslateMessage(pMsg);
}
