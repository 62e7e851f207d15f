// The rich-edit window of a ribbon edit: keys, focus, painting, mouse.
#include "VizoRibbonEditCtrl.h"

#include "VizoContextMenuManager.h"
#include "VizoDrawManager.h"
#include "VizoDropDownList.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoKeyboardManager.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonEditClearButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

#include "DC.h"

// Runs the text window over a ribbon element's box and keeps the element's text, edit mode and
// commit state in step with it. Key presses are caught in PreTranslateMessage, before dispatch;
// focus, painting and the context menu are handled in WindowProc. Typed text reaches the element
// through the reflected EN_CHANGE, while Enter or a loss of focus commits it. m_bNotifyOnFocusLoss
// is lowered around focus moves that must not commit, and m_bIsContextMenu suspends most of the
// special handling while the menu is up.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CEdit)
IMPLEMENT_DYNAMIC(CVizoRibbonEditCtrl, CRichEditCtrl)

namespace {

BOOL EditCtrlLive(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// The popup that holds the element, when it is the active popup.
CVizoPopupMenu* EditCtrlOwnPopup(const CVizoRibbonEdit& edit)
{
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pActive == nullptr || edit.GetParentMenuBar() == nullptr)
        return nullptr;
    CWnd* pMenuBar = static_cast<CWnd*>(edit.GetParentMenuBar());
    // While another popup, such as a drop-down list, is the active one, the result is null even if
    // the element's own popup is still open.
    return pMenuBar->GetParent() == pActive ? pActive : nullptr;
}

} // namespace

CVizoRibbonEditCtrl::CVizoRibbonEditCtrl(CVizoRibbonEdit& edit) : m_edit(edit)
{
}

CVizoRibbonEditCtrl::~CVizoRibbonEditCtrl() = default;

BOOL CVizoRibbonEditCtrl::ProcessClipboardAccelerators(UINT nChar)
{
    // With the list dropped down, these keys skip the editing shortcuts and go on to the switch in
    // OnKeyDown.
    if (m_edit.IsDroppedDown() && (nChar == VK_END || nChar == VK_HOME || nChar == VK_LEFT || nChar == VK_RIGHT))
        return FALSE;
    BOOL bChanged = FALSE;
    // A disabled or read-only box still gets its shortcuts processed, but with editing ruled out.
    const BOOL bEditable = IsWindowEnabled() && !(GetStyle() & ES_READONLY);
    const BOOL bUsed = CVizoGlobalUtils::ProcessEditShortcut(this, nChar, bEditable, bChanged);
    if (bChanged && m_edit.m_bSearchMode)
        m_edit.UpdateClearButton();
    return bUsed;
}

// Builds a prefix from the text before the caret plus the typed character and looks for an item
// that begins with it. With "Ar" and the caret at 2, a third character gives a prefix of length 3;
// if "Arial" is found it becomes the whole text with "al" selected, so the next character typed
// replaces the guess. TRUE consumes the key, otherwise the character would be inserted a second
// time.
BOOL CVizoRibbonEditCtrl::DoAutoComplete(UINT nChar)
{
    if (!m_edit.m_bAutoComplete)
        return FALSE;
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    wchar_t buf[4] = {};
    // Only a key that yields exactly one printable character may complete. Backspace gives 0x08
    // and is turned away here, so deleting does not bring the completion back.
    if (::ToUnicode(nChar, ::MapVirtualKeyW(nChar, 0), keys, buf, 3, 0) != 1 || buf[0] < 0x20)
        return FALSE;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText;
    GetWindowText(strText);
    CString strPrefix = strText.Left(nStart);
    strPrefix += static_cast<wchar_t>(CVizoKeyboardManager::TranslateCharToUpper(buf[0]));
    CString strResult;
    if (m_edit.FindItemByPrefix(strPrefix, strResult) < 0)
        return FALSE;
    SetWindowText(strResult);
    m_edit.m_bPropagating = TRUE;
    m_edit.SetEditText(strResult);
    m_edit.m_bPropagating = FALSE;
    SetSel(strPrefix.GetLength(), -1);
    return TRUE;
}

// TRUE means the key is used up and never dispatched; FALSE leaves it to the base class and the
// control. The element has first refusal, then the editing shortcuts, then the switch.
BOOL CVizoRibbonEditCtrl::OnKeyDown(MSG* pMsg)
{
    const UINT nChar = static_cast<UINT>(pMsg->wParam);
    if (m_edit.OnProcessKey(nChar))
        return TRUE;
    if (ProcessClipboardAccelerators(nChar))
        return TRUE;
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    const BOOL bDropped = m_edit.IsDroppedDown();
    switch (nChar) {
    case VK_TAB:
        if (m_edit.IsFocused())
            return FALSE;
        if (::GetFocus() != GetSafeHwnd() || m_edit.IsFloatyMode() || m_bIsContextMenu)
            return TRUE;
        m_edit.m_bIsFocused = TRUE;
        return FALSE;
    case VK_RETURN: {
        if (m_edit.IsSearchCommandsMode())
            return pActive != nullptr && !pActive->IsKindOf(RUNTIME_CLASS(CVizoDropDownList)) ? TRUE : FALSE;
        // In a multiline box Ctrl+Enter passes through to the control instead of committing.
        if ((GetStyle() & ES_MULTILINE) && (::GetKeyState(VK_CONTROL) & 0x8000))
            return FALSE;
        if (bDropped && pActive != nullptr) {
            // A selected item in the open list takes precedence: Enter is passed on and the typed
            // text is not committed here.
            if (auto* pList = DYNAMIC_DOWNCAST(CVizoDropDownList, pActive); pList != nullptr && pList->GetCurSel() >= 0)
                return FALSE;
        }
        if (bDropped)
            m_edit.ClosePopupMenu();
        m_edit.CommitValue(CVizoRibbonEdit::CommitEnter);
        // The command can lead to the window being destroyed; in that case no focus move follows.
        if (!EditCtrlLive(this))
            return TRUE;
        if (CVizoPopupMenu* pOwn = EditCtrlOwnPopup(m_edit)) {
            // Closing the popup takes the focus away, and the lowered flag keeps HandleKillFocus
            // from sending the command a second time. It is not raised here because the next
            // WM_SETFOCUS does that.
            m_edit.m_bNotifyOnFocusLoss = FALSE;
            pOwn->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (CWnd* pParent = GetParent()) {
            m_edit.m_bNotifyOnFocusLoss = FALSE;
            pParent->SetFocus();
            m_edit.m_bNotifyOnFocusLoss = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    case VK_ESCAPE:
        // Escape works in two stages: an open popup is closed first with the text left alone, and
        // only without a dropped list is the old text restored. If the box held "12" on gaining
        // focus and "15" was typed, it returns to "12" and the focus leaves without a command.
        if ((bDropped || m_edit.IsSearchCommandsMode()) && pActive != nullptr) {
            pActive->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (!bDropped) {
            SetWindowText(m_strOldText);
            m_edit.SetEditText(m_strOldText);
            if (CWnd* pParent = GetParent()) {
                m_edit.m_bNotifyOnFocusLoss = FALSE;
                pParent->SetFocus();
                m_edit.m_bNotifyOnFocusLoss = TRUE;
            }
            return TRUE;
        }
        return FALSE;
    case VK_DOWN:
        // Down opens a closed list; otherwise it acts like the other vertical keys below.
        if (m_edit.m_bHasDropDownList && !bDropped) {
            m_edit.DropDownList();
            return TRUE;
        }
        [[fallthrough]];
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT:
        if ((bDropped || m_edit.IsSearchCommandsMode()) && pActive != nullptr) {
            // The key is sent on to the popup rather than moving the focus there, so the user can
            // keep typing in the box.
            pActive->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return FALSE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        // Only command search sends these keys to the popup; with an ordinary list they still move
        // the caret.
        if (m_edit.IsSearchCommandsMode() && pActive != nullptr) {
            pActive->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return FALSE;
    case VK_F4:
        if (m_edit.m_bHasDropDownList && !bDropped) {
            m_edit.DropDownList();
            return TRUE;
        }
        if (bDropped && pActive != nullptr) {
            pActive->SendMessage(WM_CLOSE);
            return TRUE;
        }
        return FALSE;
    default:
        return DoAutoComplete(nChar);
    }
}

BOOL CVizoRibbonEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_ERASEBKGND)
        return TRUE;
    if (m_bIsContextMenu)
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
        if (pMsg->hwnd != GetSafeHwnd()) {
            if (m_edit.m_bEditMode && !m_edit.IsFocused())
                m_edit.OnSetFocus(FALSE);
            break;
        }
        // A press while a context menu is being tracked only dismisses that menu.
        if (CVizoContextMenuManager* pMenus = CVizoContextMenuManager::GetInstance();
            m_edit.GetParentMenuBar() != nullptr && pMenus != nullptr && pMenus->IsTracking()) {
            pMenus->CancelTracking();
            return TRUE;
        }
        // The press that starts edit mode is handed to the element and then swallowed, so the
        // control does not also place the caret from it. In floaty mode, or with some other popup
        // active, it is let through.
        if (!m_edit.m_bEditMode) {
            m_edit.OnSetFocus(TRUE);
            if (m_edit.IsFloatyMode())
                return FALSE;
            CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
            if (pActive != nullptr && pActive != EditCtrlOwnPopup(m_edit))
                return FALSE;
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_edit.IsDisabled() || pMsg->hwnd != GetSafeHwnd())
            break;
        // A leave request is good for one WM_MOUSELEAVE, so it is made on the first move only and
        // again after OnMouseLeave has reset the flag.
        if (!m_bTracked) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT tme{};
            tme.cbSize = sizeof(tme);
            tme.dwFlags = TME_LEAVE;
            tme.hwndTrack = GetSafeHwnd();
            tme.dwHoverTime = HOVER_DEFAULT;
            ::TrackMouseEvent(&tme);
            m_bIsHighlighted = TRUE;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
            CVizoRibbonPanel* pPanel = m_edit.GetParentPanel();
            CWnd* pHost = GetParent();
            // The host gets no mouse moves while the pointer is over this child window, so one is
            // sent to it in its own client coordinates. The main panel is excepted.
            if (pHost != nullptr && (pPanel == nullptr || !pPanel->IsMainPanel())) {
                CPoint pt;
                ::GetCursorPos(&pt);
                pHost->ScreenToClient(&pt);
                pHost->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
            }
        }
        break;
    case WM_KEYDOWN:
        if (m_edit.IsDisabled() || pMsg->hwnd != GetSafeHwnd())
            break;
        if (OnKeyDown(pMsg))
            return TRUE;
        break;
    default:
        break;
    }
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

// Ends edit mode, stores the text and, unless notification is lowered or the focus goes to the
// clear button, sends the command. Search results are closed first, so a text cleared by that is
// also the one stored.
void CVizoRibbonEditCtrl::HandleKillFocus(CWnd* pNewWnd)
{
    if (m_edit.IsSearchCommandsMode() && m_edit.CloseSearchResults())
        SetWindowText(L"");
    CString strText;
    GetWindowText(strText);
    m_edit.m_bEditMode = FALSE;
    m_edit.Redraw();
    SetSel(0, 0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    // The text left behind becomes the new baseline that Escape would restore.
    m_strOldText = strText;
    m_edit.m_strEdit = strText;
    const BOOL bIntoOwnPopup = pNewWnd != nullptr && ::IsChild(pNewWnd->GetSafeHwnd(), GetSafeHwnd()) &&
                               EditCtrlOwnPopup(m_edit) != nullptr;
    if (m_edit.m_bAutoComplete || bIntoOwnPopup)
        m_edit.SetEditText(strText);
    // Clicking the clear button moves the focus only briefly; committing here would send the text
    // the user is about to erase.
    const BOOL bToClear = pNewWnd != nullptr && m_edit.GetClearButton() != nullptr &&
                          pNewWnd->GetSafeHwnd() == m_edit.GetClearButton()->GetSafeHwnd();
    if (m_edit.m_bNotifyOnFocusLoss && !bToClear) {
        // Reason and text are set before the command goes out, so a handler that queries the
        // element finds both current.
        m_edit.m_nCommitReason = CVizoRibbonEdit::CommitFocusLost;
        m_edit.SetEditText(strText);
        m_edit.NotifyCommand(TRUE);
        m_edit.m_bNotifyOnFocusLoss = TRUE;
    }
}

void CVizoRibbonEditCtrl::OnPaintCtrl()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bHighlighted = m_edit.IsHighlighted() || m_edit.IsDroppedDown() || m_edit.IsFocused() ||
                              m_bIsHighlighted;
    const BOOL bDisabled = !IsWindowEnabled();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrBack = pVM != nullptr ? pVM->GetRibbonEditBackgroundColor(&m_edit, bHighlighted, bDisabled)
                                      : gd.m_clrWindow;
    if (clrBack == static_cast<COLORREF>(-1))
        clrBack = gd.m_clrWindow;
    COLORREF clrText = pVM != nullptr ? pVM->GetRibbonEditTextColor(&m_edit, bDisabled) : gd.m_clrWindowText;
    if (clrText == static_cast<COLORREF>(-1))
        clrText = gd.m_clrWindowText;
    // The format is applied only when the color changes. m_clrText starts at -1, which differs
    // from a real color, so the first paint applies it.
    if (clrText != m_edit.m_clrText) {
        CHARFORMAT2W cf{};
        cf.dwMask = CFM_COLOR;
        cf.crTextColor = clrText;
        SetDefaultCharFormat(cf);
        m_edit.m_clrText = clrText;
    }
    if (!m_edit.GetPrompt().IsEmpty() && GetWindowTextLength() == 0 && !m_edit.m_bEditMode && !bDisabled) {
        // The prompt replaces the control's own painting. CPaintDC validates the update region, so
        // returning without Default() does not cause endless repaints.
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, clrBack);
        CFont* pOldFont = nullptr;
        if (CWnd* pHost = GetParent())
            if (CFont* pFont = pHost->GetFont())
                pOldFont = dc.SelectObject(pFont);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(pVM != nullptr ? pVM->GetRibbonEditPromptTextColor(&m_edit) : gd.m_clrGrayedText);
        rect.DeflateRect(m_edit.GetMargin().cx + 1, 0);
        const int nAlign = m_edit.GetTextAlign();
        dc.DrawText(m_edit.GetPrompt(), rect,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
                        (nAlign == 1 ? DT_CENTER : (nAlign == 2 ? DT_RIGHT : DT_LEFT)));
        // The host's font must be out of the device context before that is released.
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
        return;
    }
    // The control draws its own text and background, so the color has to be set before the default
    // painting runs.
    SetBackgroundColor(FALSE, clrBack);
    Default();
}

void CVizoRibbonEditCtrl::OnMouseLeave()
{
    // Matches the move forwarded from PreTranslateMessage, so the host can drop its highlight too.
    if (CWnd* pHost = GetParent())
        pHost->SendMessage(WM_MOUSELEAVE);
    if (m_bIsHighlighted) {
        m_bIsHighlighted = FALSE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    }
    m_bTracked = FALSE;
}

void CVizoRibbonEditCtrl::OnContextMenu(CPoint point)
{
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    CVizoRibbonBar* pBar = m_edit.GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    if (pActive != nullptr && EditCtrlOwnPopup(m_edit) == nullptr)
        return;
    // While this is set, WindowProc passes messages straight to the base class, so a focus loss
    // caused by the menu neither ends edit mode nor commits.
    m_bIsContextMenu = TRUE;
    pBar->ShowEditContextMenu(this, point.x, point.y);
    // A menu command may have destroyed the window, hence the test before the flag is reset.
    if (EditCtrlLive(this))
        m_bIsContextMenu = FALSE;
    // The popup that was active before the menu is made active again, provided its window still
    // exists.
    if (pActive != nullptr && ::IsWindow(pActive->GetSafeHwnd()))
        CVizoPopupMenu::SetActivePopupMenu(pActive);
}

BOOL CVizoRibbonEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        CString strText;
        GetWindowText(strText);
        // Stored on every change without sending a command; committing is left to Enter and focus
        // loss.
        m_edit.m_strEdit = strText;
        if (m_edit.m_bSearchMode)
            m_edit.UpdateClearButton();
        const BOOL bHandled = m_edit.OnEditChange();
        if (pResult != nullptr)
            *pResult = 0;
        return bHandled;
    }
    return CRichEditCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoRibbonEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bIsContextMenu)
        return CRichEditCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT r = CRichEditCtrl::WindowProc(message, wParam, lParam);
        m_edit.m_bEditMode = TRUE;
        m_edit.m_bNotifyOnFocusLoss = TRUE;
        m_edit.Redraw();
        // Kept as the text Escape goes back to.
        GetWindowText(m_strOldText);
        return r;
    }
    case WM_KILLFOCUS: {
        const LRESULT r = CRichEditCtrl::WindowProc(message, wParam, lParam);
        HandleKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return r;
    }
    case WM_PAINT:
        OnPaintCtrl();
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_CONTEXTMENU:
        // Screen coordinates can be negative on a monitor left of or above the primary one: -10
        // arrives as the word 65526, and the cast to short restores it.
        OnContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_DESTROY:
        // The tool is removed while the window and its parent can still be reached.
        if (CToolTipCtrl* pTip = CVizoRibbonEdit::GetHostToolTip(GetParent()))
            pTip->DelTool(this);
        break;
    case WM_ENABLE:
        // Only disabling needs this; once the box is enabled, OnPaintCtrl sets the color whenever
        // it draws the text.
        if (!wParam) {
            CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
            const COLORREF clr = pVM != nullptr ? pVM->GetRibbonEditBackgroundColor(&m_edit, FALSE, TRUE)
                                                : VIZOGetGlobalData().m_clrBarFace;
            SetBackgroundColor(FALSE, clr);
        }
        break;
    default:
        break;
    }
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}
