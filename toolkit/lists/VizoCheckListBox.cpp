/*
 * Turns left presses, Space and the accessibility default action into check changes. Where a
 * change is due, the path asks CVizoListBoxCore::NextCheckState for the next state, stores it with
 * SetCheck and then calls NotifyCheckChanged. SetCheck itself sends nothing, so a change made by
 * the program stays silent. The mouse and key paths run only while the list is owner-drawn. The
 * accessibility methods number items from 1 and hand any other child id to CWnd.
 */
#include "VizoCheckListBox.h"
#include "VizoListBoxCore.h"

#include "AfxWin.h"
#include "ResourceModule.h"

IMPLEMENT_DYNAMIC(CVizoCheckListBox, CVizoListBox)

namespace {

// The class library's strings of the default actions: "Uncheck", "Check",
// "Mixed" for the states 0, 1 and 2 the action would set.
constexpr UINT kIdsCheckActionFirst = 62177;

BOOL IsMultiSel(DWORD dwStyle)
{
    return (dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Overwrites the VARIANT without freeing what it held, so it suits out parameters that own nothing
// yet.
void SetCheckAccI4(VARIANT* p, long value)
{
    VariantInit(p);
    p->vt = VT_I4;
    p->lVal = value;
}

} // namespace

CVizoCheckListBox::CVizoCheckListBox()
{
    m_bCheckBoxes = TRUE;
}

// An item without a record counts as unchecked.
int CVizoCheckListBox::GetCheck(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? p->m_nCheck : 0;
}

BOOL CVizoCheckListBox::IsCheckEnabled(int nIndex) const
{
    // Without a record the check is enabled; only a record can switch it off.
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p == nullptr || p->m_bCheckEnabled;
}

BOOL CVizoCheckListBox::IsRadioItem(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr && p->m_bRadio;
}

int CVizoCheckListBox::GetCheckCount() const
{
    // Without a window there are no items to ask for, so the count is 0.
    const int nCount = GetSafeHwnd() != nullptr ? GetCount() : 0;
    int n = 0;
    for (int i = 0; i < nCount; ++i)
        n += GetCheck(i) != 0 ? 1 : 0;
    return n;
}

// Three conditions must hold together: the check style lets the user change checks, the item is
// enabled, and its check is enabled. The mouse and both accessibility action methods rely on this
// test.
BOOL CVizoCheckListBox::IsCheckTogglable(int nIndex) const
{
    return !CVizoListBoxCore::IsReadOnlyCheckStyle(m_nCheckStyle) && IsEnabled(nIndex) && IsCheckEnabled(nIndex);
}

// Does nothing when the item has no record. A radio item takes only 0 or 1 and clears its
// neighbours; any other item stores nState as given, so the caller must pass a state that fits the
// check style.
void CVizoCheckListBox::SetCheck(int nIndex, int nState, BOOL bRedraw)
{
    CVizoListBoxItemRecord* p = GetItemRecord(nIndex);
    if (p == nullptr)
        return;
    if (p->m_bRadio) {
        const int nNew = nState != 0 ? 1 : 0;
        // A radio item already in the wanted state leaves early, with no walk over its group and
        // no redraw.
        if (nNew == p->m_nCheck)
            return;
        // The other radio items of the group (the run of adjacent radios) go to 0.
        int nFirst = nIndex, nLast = nIndex;
        // Widens nFirst and nLast from the item to the ends of its run. With radios at 3, 4 and 5
        // and a plain item at 6, checking 4 visits 3 to 5 and clears 3 and 5.
        CVizoListBoxCore::RadioRun(nIndex, GetCount(), [this](int i) { return IsRadioItem(i) != FALSE; }, nFirst, nLast);
        for (int i = nFirst; i <= nLast; ++i) {
            CVizoListBoxItemRecord* pOther = i != nIndex ? FindItemRecord(i) : nullptr;
            if (pOther != nullptr && pOther->m_nCheck != 0) {
                pOther->m_nCheck = 0;
                if (bRedraw)
                    RedrawItem(i);
            }
        }
        p->m_nCheck = nNew;
    } else
        p->m_nCheck = nState;
    if (bRedraw)
        RedrawItem(nIndex);
}

// Sent, not posted: the parent's handler runs before this returns and already sees the new check.
// The low word carries the control id, the high word the notification code.
void CVizoCheckListBox::NotifyCheckChanged()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kCheckChanged), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CVizoCheckListBox::OnCheckLButtonDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    // 1. Focus and the item under the press.
    SetFocus();
    BOOL bOnCheck = FALSE;
    const int nItem = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), nullptr, &bOnCheck);
    // 2. A disabled item takes nothing, not even the selection.
    if (nItem >= 0 && !IsEnabled(nItem))
        return 0;
    // 3. Not a toggle: the list's own press.
    if (nItem < 0 || !bOnCheck || !IsCheckTogglable(nItem))
        return CVizoListBox::WindowProc(message, wParam, lParam);
    // 4. The toggle.
    const HWND hWnd = m_hWnd;
    const int nState = CVizoListBoxCore::NextCheckState(GetCheck(nItem), m_nCheckStyle, IsRadioItem(nItem));
    SetCheck(nItem, nState, TRUE);
    // A press on the check of a selected item gives the new state to the selection and skips the
    // list's own press, which could change that selection. Otherwise the press goes on to the list
    // so that it selects as usual.
    if (IsMultiSel(GetListStyle()) && GetSel(nItem) > 0)
        SetCheckForSelection(nState);
    else
        CVizoListBox::WindowProc(message, wParam, lParam);
    if (::IsWindow(hWnd))
        NotifyCheckChanged();
    return 0;
}

LRESULT CVizoCheckListBox::OnCheckKeyDown(WPARAM wParam, LPARAM lParam)
{
    const int nCaret = GetCaretIndex();
    // Other keys, a list without a caret item and a read-only check style keep the list's own key
    // handling.
    if (wParam != VK_SPACE || nCaret < 0 || CVizoListBoxCore::IsReadOnlyCheckStyle(m_nCheckStyle))
        return CVizoListBox::WindowProc(WM_KEYDOWN, wParam, lParam);
    // Space is swallowed here, so neither the check nor the selection changes on a disabled item
    // or a caption.
    if (!IsEnabled(nCaret) || !IsCheckEnabled(nCaret) || IsCaptionItem(nCaret))
        return 0;
    const DWORD dwStyle = GetListStyle();
    if (dwStyle & LBS_MULTIPLESEL) {
        const BOOL bSelected = GetSel(nCaret) > 0;
        // With LBS_MULTIPLESEL Space also flips the selection. An unselected item is only selected
        // by the first press; the next press changes its check and deselects it.
        if (bSelected) {
            SetCheck(nCaret, CVizoListBoxCore::NextCheckState(GetCheck(nCaret), m_nCheckStyle, FALSE), TRUE);
            NotifyCheckChanged();
        }
        SetSel(nCaret, !bSelected);
        return 0;
    }
    const int nState = CVizoListBoxCore::NextCheckState(GetCheck(nCaret), m_nCheckStyle, IsRadioItem(nCaret));
    SetCheck(nCaret, nState, TRUE);
    // An extended selection takes the caret item's new state. A single-selection list gets the
    // caret item selected if nothing was.
    if (dwStyle & LBS_EXTENDEDSEL)
        SetCheckForSelection(nState);
    else if (GetCurSel() < 0)
        SetCurSel(nCaret);
    NotifyCheckChanged();
    return 0;
}

LRESULT CVizoCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsOwnerDraw()) {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
            return OnCheckLButtonDown(message, wParam, lParam);
        if (message == WM_KEYDOWN)
            return OnCheckKeyDown(wParam, lParam);
    }
    return CVizoListBox::WindowProc(message, wParam, lParam);
}

// ---- accessibility: one child per item, id = index + 1 ----

HRESULT CVizoCheckListBox::get_accChildCount(long* pcountChildren)
{
    return CWnd::get_accChildCount(pcountChildren);
}

HRESULT CVizoCheckListBox::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    return CWnd::get_accChild(varChild, ppdispChild);
}

HRESULT CVizoCheckListBox::get_accName(VARIANT varChild, BSTR* pszName)
{
    return CWnd::get_accName(varChild, pszName);
}

HRESULT CVizoCheckListBox::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return CWnd::get_accValue(varChild, pszValue);
}

HRESULT CVizoCheckListBox::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    // Child ids start at 1, so id 1 is item 0. The list itself and ids past the last item are
    // answered by CWnd.
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > GetCount())
        return CWnd::get_accRole(varChild, pvarRole);
    SetCheckAccI4(pvarRole, IsRadioItem(varChild.lVal - 1) ? ROLE_SYSTEM_RADIOBUTTON : ROLE_SYSTEM_CHECKBUTTON);
    return S_OK;
}

HRESULT CVizoCheckListBox::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    const HRESULT hr = CWnd::get_accState(varChild, pvarState);
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > GetCount())
        return hr;
    // The base may have left no integer state; it is then started from 0 so that the check bits
    // can be added below.
    if (pvarState->vt != VT_I4)
        SetCheckAccI4(pvarState, 0);
    // State 1 adds the checked bit and state 2 the mixed bit; 0 adds none.
    const int nCheck = GetCheck(varChild.lVal - 1);
    if (nCheck == 1)
        pvarState->lVal |= STATE_SYSTEM_CHECKED;
    else if (nCheck == 2)
        pvarState->lVal |= STATE_SYSTEM_MIXED;
    return S_OK;
}

HRESULT CVizoCheckListBox::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > GetCount())
        return CWnd::get_accDefaultAction(varChild, pszDefaultAction);
    const int nIndex = varChild.lVal - 1;
    // S_OK with a null string says the item has no default action.
    if (!IsCheckTogglable(nIndex))
        return S_OK;
    // The text names what the action would do. An unchecked item whose next state is 1 loads
    // string 62177 + 1, "Check".
    const int nNext = CVizoListBoxCore::NextCheckState(GetCheck(nIndex), m_nCheckStyle, IsRadioItem(nIndex));
    CString str;
    if (str.LoadString(kIdsCheckActionFirst + static_cast<UINT>(nNext)))
        *pszDefaultAction = SysAllocString(static_cast<LPCWSTR>(str));
    return S_OK;
}

HRESULT CVizoCheckListBox::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > GetCount())
        return CWnd::accDoDefaultAction(varChild);
    const int nIndex = varChild.lVal - 1;
    if (!IsCheckTogglable(nIndex))
        return S_OK;
    const int nState = CVizoListBoxCore::NextCheckState(GetCheck(nIndex), m_nCheckStyle, IsRadioItem(nIndex));
    SetCheck(nIndex, nState, TRUE);
    // As with the mouse, acting on a selected item carries its new state to the selection. This
    // must come before SetSel below, which would make the item count as selected.
    if (IsMultiSel(GetListStyle()) && GetSel(nIndex) > 0)
        SetCheckForSelection(nState);
    NotifyCheckChanged();
    if (IsMultiSel(GetListStyle()))
        SetSel(nIndex, TRUE);
    else
        SetCurSel(nIndex);
    return S_OK;
}
