/*
 * Paints a popup's button by asking the popup first and falling back to the active visual manager.
 * Each drawing method finds the popup through GetParentPopup, which remembers it after the first
 * successful search.
 */
#include "VizoPopupWndButton.h"

#include "VizoPopupWindow.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoPopupWndButton, CVizoButton)

CVizoPopupWindow* CVizoPopupWndButton::GetParentPopup()
{
    // The search needs a window handle, and a failed one is repeated on the next call because null
    // is not remembered as an answer.
    if (m_pParentPopup == nullptr && GetSafeHwnd() != nullptr) {
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
            m_pParentPopup = DYNAMIC_DOWNCAST(CVizoPopupWindow, pParent->GetParent());
        // The grandparent was tried first, which fits a button on the inner dialog; this covers a
        // button placed directly on the popup.
        if (m_pParentPopup == nullptr)
            m_pParentPopup = DYNAMIC_DOWNCAST(CVizoPopupWindow, pParent);
    }
    return m_pParentPopup;
}

void CVizoPopupWndButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CVizoPopupWindow* pPopup = GetParentPopup();
    // A nonzero result means the popup has filled the button, so the theme must not paint over it.
    if (pPopup != nullptr && pPopup->OnFillButton(pDC, this, rectClient))
        return;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnFillPopupWindowButton(pDC, rectClient, this);
}

void CVizoPopupWndButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT)
{
    CVizoPopupWindow* pPopup = GetParentPopup();
    if (pPopup != nullptr && pPopup->OnDrawButtonBorder(pDC, this, rectClient))
        return;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawPopupWindowButtonBorder(pDC, rectClient, this);
}

void CVizoPopupWndButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CVizoPopupWindow* pPopup = GetParentPopup();
    // Custom colours turn the themed shortcut off, so the base class draws the button's content.
    const BOOL bCustom = pPopup != nullptr && pPopup->HasCustomColors();
    // A themed caption button is drawn whole by the theme.
    if (!bCustom)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive(); pVM != nullptr && pVM->IsPopupWindowButtonThemed(this))
            return;
    CVizoButton::OnDraw(pDC, rect, uiState);
}
