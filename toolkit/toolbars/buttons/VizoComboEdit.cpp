/*
 * Connects the text field of a toolbar combo box to its button, m_combo, which is held by
 * reference and so must outlive the edit. PreTranslateMessage sees keys and the wheel first and
 * turns them into list movement, a posted command or a focus change. What remains reaches
 * WindowProc, which reports focus and hover to the button and tries the prompt and the custom
 * context menu before falling back to CVizoEdit. Text changes arrive separately, through
 * OnChildNotify.
 */
#include "VizoComboEdit.h"

#include "VizoComboBox.h"
#include "VizoDrawManager.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoTrackMouse.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Font.h"
#include "Menu.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CVizoComboEdit, CVizoEdit)

namespace {

BOOL ComboEditIsLive(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// The high bit of GetKeyState means the key is down; the low bit is just its toggle state.
BOOL ComboEditModifierDown()
{
    return (::GetKeyState(VK_MENU) & 0x8000) != 0 || (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

BOOL VIZOShowHostedEditMenu(CWnd* pEdit, UINT uiMenuResID, CPoint ptScreen)
{
    if (uiMenuResID == 0 || pEdit == nullptr)
        return FALSE;
    CWnd* pParent = pEdit->GetParent();
    // The menu is loaded here merely to learn whether a sub-menu exists, so that FALSE can still
    // be returned and the caller can fall back to the edit's own menu.
    if (g_pContextMenuManager != nullptr) {
        // The manager shows the resource's first sub-menu itself.
        HMENU hProbe = ::LoadMenuW(AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResID), RT_MENU),
                                   MAKEINTRESOURCE(uiMenuResID));
        if (hProbe == nullptr)
            return FALSE;
        const BOOL bHasSub = ::GetSubMenu(hProbe, 0) != nullptr;
        ::DestroyMenu(hProbe);
        if (!bHasSub)
            return FALSE;
        g_pContextMenuManager->ShowPopupMenu(uiMenuResID, ptScreen.x, ptScreen.y, pParent);
        return TRUE;
    }
    HMENU hMenu = ::LoadMenuW(AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResID), RT_MENU),
                              MAKEINTRESOURCE(uiMenuResID));
    if (hMenu == nullptr)
        return FALSE;
    // The sub-menu belongs to hMenu and is destroyed with it, so hMenu has to live until
    // TrackPopupMenu returns.
    HMENU hSub = ::GetSubMenu(hMenu, 0);
    if (hSub == nullptr) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    ::TrackPopupMenu(hSub, TPM_CENTERALIGN | TPM_LEFTBUTTON, ptScreen.x, ptScreen.y, 0,
                     pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr);
    ::DestroyMenu(hMenu);
    return TRUE;
}

CVizoComboEdit::CVizoComboEdit(CVizoToolbarComboBoxButton& combo) : m_combo(combo) {}

CVizoComboEdit::~CVizoComboEdit() = default;

BOOL CVizoComboEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A parent that reflects the change hands it here.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        m_combo.OnControlNotify(EN_CHANGE);
        if (pResult != nullptr)
            *pResult = 0;
        // TRUE marks the change as handled, so CVizoEdit does not see it.
        return TRUE;
    }
    return CVizoEdit::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CVizoComboEdit::PaintComboPrompt()
{
    CString strText;
    GetWindowText(strText);
    const CString strPrompt = m_combo.GetPrompt();
    // These checks come before BeginPaint, which would validate the update region. After FALSE the
    // normal paint still finds its region intact; past this point the method must finish the paint
    // and return TRUE.
    if (!strText.IsEmpty() || strPrompt.IsEmpty() || ::GetFocus() == GetSafeHwnd())
        return FALSE;

    CVizoGlobalData& gd = VIZOGetGlobalData();
    PAINTSTRUCT ps{};
    CDC* pDC = CDC::FromHandle(::BeginPaint(GetSafeHwnd(), &ps));
    CFont* pFont = m_combo.GetFont() != nullptr ? m_combo.GetFont() : &gd.m_fontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);

    COLORREF clrText = gd.m_clrWindowText;
    COLORREF clrBack = gd.m_clrWindow;
    CBrush* pBrush = &gd.m_brWindow;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pBrush = &pVM->GetToolbarEditColors(&m_combo, clrText, clrBack);

    CRect rect;
    GetClientRect(&rect);
    // On glass the button's own text routine draws the prompt in the grayed colour, and
    // GetPromptColor is not consulted.
    if (m_combo.IsOnGlass()) {
        CVizoDrawManager(*pDC).DrawRect(rect, clrBack, static_cast<COLORREF>(-1));
        rect.DeflateRect(1, 1);
        m_combo.DrawButtonText(pDC, strPrompt, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, gd.m_clrGrayedText, 0);
    } else {
        pDC->FillRect(rect, pBrush);
        rect.DeflateRect(1, 1);
        // A prompt colour of -1 means none was set: the visual manager's colour is used, or the
        // grayed text colour when no manager is active.
        COLORREF clrPrompt = m_combo.GetPromptColor();
        if (clrPrompt == static_cast<COLORREF>(-1))
            clrPrompt = CVizoVisualManager::GetActive() != nullptr ? CVizoVisualManager::GetActive()->GetEditPromptTextColor()
                                                                   : gd.m_clrGrayedText;
        pDC->SetTextColor(clrPrompt);
        CString strDraw = strPrompt;
        pDC->DrawText(strDraw, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    pDC->SelectObject(pOldFont);
    ::EndPaint(GetSafeHwnd(), &ps);
    return TRUE;
}

LRESULT CVizoComboEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: {
        // The edit handles the focus change first, so the button is told once the edit's own state
        // is up to date.
        const LRESULT lResult = CVizoEdit::WindowProc(message, wParam, lParam);
        m_combo.SetEditHot(TRUE);
        m_combo.OnControlNotify(CBN_SETFOCUS);
        return lResult;
    }
    case WM_KILLFOCUS: {
        const LRESULT lResult = CVizoEdit::WindowProc(message, wParam, lParam);
        // Focus can also be lost while the combo box is being torn down; the button is then left
        // alone.
        if (ComboEditIsLive(m_combo.GetComboBox())) {
            m_combo.SetEditHot(FALSE);
            m_combo.OnControlNotify(CBN_KILLFOCUS);
        }
        return lResult;
    }
    case WM_MOUSEMOVE: {
        const LRESULT lResult = CVizoEdit::WindowProc(message, wParam, lParam);
        m_combo.SetEditHot(TRUE);
        // A leave request is good for one WM_MOUSELEAVE. The flag avoids asking again on every
        // move, and clearing it on leave lets the next entry ask anew.
        if (!m_bTracked) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
            VIZOTrackMouse(&tme);
        }
        return lResult;
    }
    case WM_MOUSELEAVE:
        m_bTracked = FALSE;
        // An edit with the focus stays hot after the pointer leaves; WM_KILLFOCUS cools it later.
        if (::GetFocus() != GetSafeHwnd())
            m_combo.SetEditHot(FALSE);
        return 0;
    case WM_CONTEXTMENU:
        // The casts to short keep the sign of screen coordinates left of or above the main
        // monitor: 0xFF9C becomes -100, not 65436.
        if (VIZOShowHostedEditMenu(this, m_combo.GetContextMenuID(),
                                   CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))))
            return 0;
        break;
    case WM_PAINT:
        if (PaintComboPrompt())
            return 0;
        break;
    default:
        break;
    }
    return CVizoEdit::WindowProc(message, wParam, lParam);
}

BOOL CVizoComboEdit::PreTranslateMessage(MSG* pMsg)
{
    CVizoComboBox* pCombo = m_combo.GetComboBox();
    if (!ComboEditIsLive(pCombo))
        return CVizoEdit::PreTranslateMessage(pMsg);
    const BOOL bDropped = pCombo->GetDroppedState();
    // With the list open the wheel scrolls the list, although the edit has the focus.
    if (pMsg->message == WM_MOUSEWHEEL && bDropped) {
        pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CVizoEdit::PreTranslateMessage(pMsg);

    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    const BOOL bListKey = nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_END || nKey == VK_HOME ||
                          nKey == VK_UP || nKey == VK_DOWN;
    // Without Alt or Ctrl, an open list gets the movement keys and Enter. Enter on a closed list
    // goes on to send the command; movement keys on a closed list fall through to the switch.
    if (!ComboEditModifierDown() && ((bListKey && bDropped) || nKey == VK_RETURN)) {
        SetFocus();
        if (bDropped) {
            pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        CWnd* pTarget = pCombo->GetOwner() != nullptr ? pCombo->GetOwner() : pCombo->GetParent();
        if (pTarget != nullptr) {
            // The text is stored before the command is posted, so a handler that reads m_strEdit
            // finds what was typed: after "12" and Enter it holds "12". Posting lets this key
            // message finish first.
            GetWindowText(m_combo.m_strEdit);
            pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(m_combo.m_nID, 0),
                                 reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
        }
        return TRUE;
    }
    // Reached by other keys, by movement keys on a closed list, and by any key held with Alt or
    // Ctrl.
    switch (nKey) {
    case VK_TAB:
        if (CWnd* pParent = GetParent()) {
            pCombo->ShowDropDown(FALSE);
            // FALSE asks for the next control in tab order. The key is consumed even when there is
            // none.
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this, FALSE))
                pNext->SetFocus();
            return TRUE;
        }
        break;
    case VK_ESCAPE:
        // Closed as the combo's own Escape closes it: cancelled, so the
        // item under the pointer is not chosen.
        if (bDropped)
            pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        pCombo->ShowDropDown(FALSE);
        // Moving the focus to the frame takes it from the edit, so WM_KILLFOCUS runs and the hot
        // state is cleared.
        if (CWnd* pFrame = GetParentFrame()) {
            pFrame->SetFocus();
            return TRUE;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        // On a closed list the first Up or Down just opens it and does not move the selection. The
        // bar's area under the combo is then redrawn.
        if (!ComboEditModifierDown() && !bDropped) {
            pCombo->ShowDropDown(TRUE);
            if (CWnd* pParent = pCombo->GetParent())
                pParent->InvalidateRect(m_combo.GetComboRect(), TRUE);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CVizoEdit::PreTranslateMessage(pMsg);
}
