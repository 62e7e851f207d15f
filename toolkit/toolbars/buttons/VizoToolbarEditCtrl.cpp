/*
 * Connects an edit window to the toolbar button that hosts it. Focus and mouse messages are
 * mirrored to that button as its hot state, with m_bTracked remembering whether a leave
 * notification is pending. Tab, Escape and editing shortcuts are caught in PreTranslateMessage,
 * before the key is dispatched to the window. The background comes from the active visual manager
 * where it supplies a brush, otherwise from the base class.
 */
#include "VizoToolbarEditCtrl.h"

#include "VizoComboEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoTrackMouse.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNAMIC(CVizoToolbarEditCtrl, CVizoEdit)

CVizoToolbarEditCtrl::CVizoToolbarEditCtrl(CVizoToolbarEditBoxButton& edit) : m_buttonEdit(edit) {}

CVizoToolbarEditCtrl::~CVizoToolbarEditCtrl() = default;

// Only the returned brush is used; the two colours are starting values for the call and are not
// read afterwards. An empty rectangle, a zero vertical alignment, no active manager or a brush
// without a handle all fall through to the base fill.
void CVizoToolbarEditCtrl::OnFillBackground(CDC* pDC, CRect rect)
{
    if (!rect.IsRectEmpty() && GetVerticalAlignment() != 0) {
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            CVizoGlobalData& gd = VIZOGetGlobalData();
            COLORREF clrText = gd.m_clrWindowText;
            COLORREF clrBack = gd.m_clrWindow;
            CBrush& brush = pVM->GetToolbarEditColors(&m_buttonEdit, clrText, clrBack);
            if (brush.GetSafeHandle() != nullptr) {
                pDC->FillRect(rect, &brush);
                return;
            }
        }
    }
    CVizoEdit::OnFillBackground(pDC, rect);
}

LRESULT CVizoToolbarEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT lResult = CVizoEdit::WindowProc(message, wParam, lParam);
        m_buttonEdit.SetEditHot(TRUE);
        return lResult;
    }
    case WM_KILLFOCUS: {
        const LRESULT lResult = CVizoEdit::WindowProc(message, wParam, lParam);
        // This clears the hot state even with the pointer still over the edit; the next mouse move
        // sets it again.
        m_buttonEdit.SetEditHot(FALSE);
        return lResult;
    }
    case WM_MOUSEMOVE: {
        const LRESULT lResult = CVizoEdit::WindowProc(message, wParam, lParam);
        m_buttonEdit.SetEditHot(TRUE);
        // A TME_LEAVE request is used up by one WM_MOUSELEAVE, so it is made once per visit of the
        // pointer rather than on each move.
        if (!m_bTracked) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
            VIZOTrackMouse(&tme);
        }
        return lResult;
    }
    case WM_MOUSELEAVE:
        m_bTracked = FALSE;
        // An edit that still has the focus stays hot after the pointer leaves.
        if (::GetFocus() != GetSafeHwnd())
            m_buttonEdit.SetEditHot(FALSE);
        return 0;
    case WM_CONTEXTMENU:
        // The casts keep the sign of screen coordinates: x = -200 arrives as 0xFF38 and would read
        // as 65336 without them.
        if (VIZOShowHostedEditMenu(this, m_buttonEdit.GetContextMenuID(),
                                   CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))))
            return 0;
        break;
    default:
        break;
    }
    return CVizoEdit::WindowProc(message, wParam, lParam);
}

BOOL CVizoToolbarEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_TAB:
            if (CWnd* pParent = GetParent()) {
                // The key is consumed even when there is no next item, so no tab reaches the edit.
                if (CWnd* pNext = pParent->GetNextDlgTabItem(this, FALSE))
                    pNext->SetFocus();
                return TRUE;
            }
            break;
        case VK_ESCAPE:
            if (CWnd* pFrame = GetParentFrame()) {
                pFrame->SetFocus();
                return TRUE;
            }
            break;
        default:
            // Shortcuts apply only while this window itself has the focus. The third argument is
            // FALSE for a read-only edit.
            if (::GetFocus() == GetSafeHwnd()) {
                BOOL bChanged = FALSE;
                if (CVizoGlobalUtils::ProcessEditShortcut(this, static_cast<UINT>(pMsg->wParam),
                                                          (GetStyle() & ES_READONLY) == 0, bChanged))
                    return TRUE;
            }
            break;
        }
    }
    return CVizoEdit::PreTranslateMessage(pMsg);
}
