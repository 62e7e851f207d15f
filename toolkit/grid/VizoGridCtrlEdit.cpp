// The grid side of in-place editing: beginning and ending an edit, the
// routing of keys and mouse messages while an editor is open, the editor's
// focus changes and colours, and the grid's own focus changes.
#include "VizoGridCtrl.h"

#include "VizoDateTimeCtrl.h"
#include "VizoEdit.h"
#include "VizoGlobalUtils.h"

#include "ComError.h"
#include "DC.h"

namespace {

// Carries the re-check of a control's focus loss (kEditFocusCheck in VizoGridCtrl.cpp).
constexpr UINT kFocusCheckMessage = WM_USER + 0x7E2;
enum : WPARAM { FocusFromEditor = 0, FocusFromCombo = 1, FocusFromDateTime = 2 };

bool IsButtonDown(UINT nMessage)
{
    return nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN || nMessage == WM_MBUTTONDOWN ||
           nMessage == WM_NCLBUTTONDOWN;
}

CRect ChildRectIn(const CWnd* pParent, CWnd* pChild)
{
    CRect r;
    pChild->GetWindowRect(r);
    pParent->ScreenToClient(r);
    return r;
}

} // namespace

// ---- begin and end ----

BOOL CVizoGridCtrl::EditItem(CVizoGridRow* pRow, LPPOINT lpPtClick)
{
    // 1-2. The open edit ends first; the new edit keeps the reason it was
    // asked with, which ending the old one clears.
    m_dwEndEditReason = 0;
    const DWORD dwBeginReason = m_dwBeginEditReason;
    if (!EndEditItem(TRUE))
        return FALSE;
    m_dwBeginEditReason = dwBeginReason;
    // 3.
    if (!pRow || (pRow->IsGroup() && !pRow->IsEnabledHook()) || !pRow->OnEdit(lpPtClick))
        return FALSE;
    // 4. A boolean item answers TRUE without an editor: no capture then.
    pRow->Redraw();
    if (pRow->m_bInEdit && GetSafeHwnd())
        SetCapture();
    return TRUE;
}

BOOL CVizoGridCtrl::EndEditItem(BOOL bUpdateData)
{
    // 1.
    CVizoGridRow* pRow = m_pSelRow;
    if (!pRow || !pRow->m_bInEdit)
        return TRUE;
    // 2-3.
    if (!bUpdateData) {
        m_bStoreOnEnd = FALSE;
    } else if (!ValidateItemData(pRow) || !pRow->OnUpdateValue()) {
        pRow->SetEditStateTwo();
        m_dwEndEditReason = 0;
        return FALSE;
    }
    // 4.
    if (!pRow->OnEndEdit()) {
        m_bStoreOnEnd = TRUE;
        m_dwEndEditReason = 0;
        return FALSE;
    }
    // 5.
    m_bStoreOnEnd = TRUE;
    if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    pRow->Redraw();
    return TRUE;
}

BOOL CVizoGridCtrl::InitEmptyItemValue(int, int, CVizoGridItem* pItem)
{
    if (!pItem)
        return FALSE;
    COleVariant var;
    var.vt = VT_BSTR;
    var.bstrVal = ::SysAllocString(L"");
    if (!var.bstrVal) {
        var.vt = VT_EMPTY;
        _com_issue_error(E_OUTOFMEMORY);
    }
    return pItem->ChangeType(var);
}

void CVizoGridCtrl::OnSelectCombo(int x, int y)
{
    if (m_pSelRow)
        m_pSelRow->OnUpdateValue();
    if (CVizoGridItem* pItem = GetCurrentItem())
        pItem->DoButtonClick(CPoint(x, y));
}

// The editor's edge sits one pixel inside the cell so that its text lands
// where the label's does; a taller row centres the editor's line.
int CVizoGridCtrl::GetEditLeftOffset() const
{
    return CVizoGlobalUtils::ScaleByDPI(GetLeftMargin()) - 1;
}

int CVizoGridCtrl::GetEditRightOffset() const
{
    return CVizoGlobalUtils::ScaleByDPI(GetLeftMargin());
}

int CVizoGridCtrl::GetEditTopOffset() const
{
    return std::max(0, (m_nRowHeight - m_nBaseHeight) / 2);
}

// ---- message routing ----

BOOL CVizoGridCtrl::PreTranslateEditMessage(MSG* pMsg)
{
    CVizoGridRow* pRow = m_pSelRow;
    if (IsHeaderGestureRunning() || !pRow || !pRow->m_bInEdit || !pRow->IsEnabledHook())
        return FALSE;
    if (pMsg->message == WM_KEYDOWN)
        return OnInplaceEditKeyDown(pRow, pMsg);
    const UINT nMsg = pMsg->message;
    const BOOL bMouse = (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSEHWHEEL) || nMsg == WM_NCLBUTTONDOWN;
    if (!bMouse)
        return FALSE;
    CVizoGridItem* pItem = GetCurrentItem();
    const BOOL bTakesText = !pItem || pItem->IsTypingAllowed();
    CWnd* pEdit = pRow->GetInPlaceEditWnd();
    // The editor gets its own messages once it holds the capture (its
    // click took it) or the grid does not: only its double click and a
    // right press that it must not see are taken here.
    if (pEdit && pMsg->hwnd == pEdit->GetSafeHwnd()) {
        CPoint ptGrid(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        pEdit->MapWindowPoints(this, &ptGrid, 1);
        if (pMsg->message == WM_LBUTTONDBLCLK)
            return pRow->OnDblClk(ptGrid);
        return pMsg->message == WM_RBUTTONDOWN && !bTakesText;
    }
    if (pMsg->hwnd != GetSafeHwnd())
        return FALSE;
    const BOOL bWheel = nMsg == WM_MOUSEWHEEL || nMsg == WM_MOUSEHWHEEL;
    CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    if (bWheel || nMsg == WM_NCLBUTTONDOWN)
        ScreenToClient(&pt);
    auto sendTo = [&](CWnd* pWnd) {
        CPoint ptWnd = pt;
        if (!bWheel) {
            MapWindowPoints(pWnd, &ptWnd, 1);
            pWnd->SendMessage(nMsg == WM_NCLBUTTONDOWN ? WM_LBUTTONDOWN : nMsg, pMsg->wParam,
                              MAKELPARAM(ptWnd.x, ptWnd.y));
        } else {
            pWnd->SendMessage(nMsg, pMsg->wParam, pMsg->lParam);
        }
        return TRUE;
    };
    // 1. The spin.
    if (CWnd* pSpin = pRow->GetInPlaceWnd(); pSpin && pSpin->GetSafeHwnd() && ChildRectIn(this, pSpin).PtInRect(pt))
        return sendTo(pSpin);
    // 2. No editor.
    if (!pEdit || !pEdit->GetSafeHwnd()) {
        if (!bTakesText)
            ::HideCaret(nullptr);
        return FALSE;
    }
    // 3. Inside the editor.
    if (ChildRectIn(this, pEdit).PtInRect(pt)) {
        if (nMsg == WM_LBUTTONDBLCLK && pRow->OnDblClk(pt))
            return TRUE;
        if (nMsg == WM_RBUTTONDOWN && !bTakesText)
            return TRUE;
        return sendTo(pEdit);
    }
    // 4. Outside: a press on the in-cell button, or one that ends the edit.
    if (IsButtonDown(nMsg)) {
        if (pItem && pItem->GetButtonRect().PtInRect(pt)) {
            pItem->DoButtonClick(pt);
            return TRUE;
        }
        if (auto* pVizoEdit = DYNAMIC_DOWNCAST(CVizoEdit, pEdit); pVizoEdit && pVizoEdit->GetMode() == 6)
            return FALSE;
        RequestEndEdit(0x20004);
        return EndEditItem(TRUE) ? FALSE : TRUE;
    }
    return sendTo(pEdit);
}

// ---- focus ----

void CVizoGridCtrl::OnEditKillFocus()
{
    // Checked once the editor's own focus handling has returned, since the
    // check may destroy the editor.
    PostMessage(kFocusCheckMessage, FocusFromEditor, 0);
}

// Codes 6 and 7 come only from a button-based editor (the date-time
// control, created with BS_NOTIFY): its item hears of each focus change
// while the editor stands (the first focus comes before the item is marked
// as editing; an editor being destroyed is no longer the item's).
void CVizoGridCtrl::OnDateTimeSetFocus()
{
    if (CVizoGridItem* pItem = GetCurrentItem(); pItem && pItem->GetInPlaceWnd())
        pItem->OnFirstHook();
}

void CVizoGridCtrl::OnDateTimeKillFocus()
{
    if (CVizoGridItem* pItem = GetCurrentItem(); pItem && pItem->GetInPlaceWnd())
        pItem->OnSecondHook();
    PostMessage(kFocusCheckMessage, FocusFromDateTime, 0);
}

void CVizoGridCtrl::OnComboKillFocus()
{
    PostMessage(kFocusCheckMessage, FocusFromCombo, 0);
}

void CVizoGridCtrl::OnComboCloseUp()
{
    if (m_pSelRow)
        m_pSelRow->OnEditLostFocus();
}

void CVizoGridCtrl::OnComboSelEndOk()
{
    if (m_pSelRow)
        m_pSelRow->OnCloseCombo();
}

LRESULT CVizoGridCtrl::OnEditFocusCheck(WPARAM wParam, LPARAM)
{
    CVizoGridRow* pRow = m_pSelRow;
    CVizoGridItem* pItem = GetCurrentItem();
    if (!pRow || !pRow->m_bInEdit || !pRow->IsEnabledHook() || !pItem)
        return 0;
    const HWND hNew = ::GetFocus();
    CWnd* pNew = hNew ? CWnd::FromHandle(hNew) : nullptr;
    // The grid and its own controls keep the edit.
    const BOOL bInside = hNew && (hNew == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hNew));
    CWnd* pBack = nullptr;
    switch (wParam) {
    case FocusFromEditor:
        if (m_dwEndEditReason != 0 && !pRow->CanEndEdit())
            return 0;
        if (bInside || !pRow->IsCurrentItemHook())
            return 0;
        pBack = pRow->GetInPlaceEditWnd();
        break;
    case FocusFromCombo:
        pBack = pRow->GetInPlaceComboWnd();
        if (!pBack || bInside)
            return 0;
        break;
    case FocusFromDateTime: {
        auto* pDateTime = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, pItem->GetInPlaceWnd());
        if (!pDateTime || !pDateTime->GetSafeHwnd() || pDateTime->GetCalendar())
            return 0;
        // The focus went up to a window that holds the editor.
        if (hNew && ::IsChild(hNew, pDateTime->GetSafeHwnd()))
            return 0;
        pBack = pDateTime;
        break;
    }
    default: return 0;
    }
    RequestEndEdit(0x10004);
    if (EndEditItem(TRUE))
        HandleGridFocusLoss(pNew);
    else if (pBack && pBack->GetSafeHwnd())
        pBack->SetFocus();
    return 0;
}

void CVizoGridCtrl::HandleGridFocusLoss(CWnd*)
{
    m_bFocused = FALSE;
    Invalidate();
    if (!m_bHoldRedraw)
        UpdateWindow();
}

void CVizoGridCtrl::OnKillFocus(CWnd* pNewWnd)
{
    // 1. Our own controls and the in-place tooltip keep everything.
    const HWND hNew = pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr;
    if (hNew && (::IsChild(GetSafeHwnd(), hNew) ||
                 (m_pInplaceToolTip && hNew == m_pInplaceToolTip->GetSafeHwnd()))) {
        CVizoWnd::OnKillFocus(pNewWnd);
        return;
    }
    // 2.
    if (m_pSelRow && m_pSelRow->m_bInEdit && m_pSelRow->IsValueChanged(pNewWnd)) {
        RequestEndEdit(0x10004);
        EndEditItem(FALSE);
    }
    // 3-4.
    HandleGridFocusLoss(pNewWnd);
    CVizoWnd::OnKillFocus(pNewWnd);
}

void CVizoGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CVizoWnd::OnSetFocus(pOldWnd);
    m_bFocused = TRUE;
    Invalidate();
    if (!m_bHoldRedraw)
        UpdateWindow();
}

// ---- colours ----

HBRUSH CVizoGridCtrl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CVizoWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    CVizoGridItem* pItem = GetCurrentItem();
    CWnd* pEdit = pItem ? pItem->GetInPlaceWnd() : nullptr;
    if (pEdit && pWnd && pWnd->GetSafeHwnd() == pEdit->GetSafeHwnd())
        if (HBRUSH hItem = pItem->OnCtlColor(pDC, nCtlColor))
            return hItem;
    return hbr;
}
