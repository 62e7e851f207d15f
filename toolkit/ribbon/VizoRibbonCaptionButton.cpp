/*
 * Draws a caption button through the active visual manager and turns a completed click into a
 * WM_SYSCOMMAND whose command is the button's own id. The receiver is the MDI child given to the
 * button or, without one, the parent of the window that hosts it.
 */
#include "VizoRibbonCaptionButton.h"

#include "VizoRibbonBar.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoRibbonCaptionButton, CVizoRibbonButton)

CVizoRibbonCaptionButton::CVizoRibbonCaptionButton(UINT uiCmd, HWND hwndMDIChild) : m_hwndMDIChild(hwndMDIChild)
{
    m_nID = uiCmd;
}

CVizoRibbonCaptionButton::~CVizoRibbonCaptionButton() = default;

CSize CVizoRibbonCaptionButton::GetRegularSize(CDC* /*pDC*/)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE) + m_szPadding.cx, ::GetSystemMetrics(SM_CYMENUSIZE) + m_szPadding.cy);
}

void CVizoRibbonCaptionButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    // Worked out again at each drawing and before the visual manager is called, which reads the
    // flag from the button.
    m_bOnGlass = m_hwndMDIChild != nullptr || IsCaptionOnGlass();
    CVizoVisualManager::GetActive()->OnDrawRibbonCaptionButton(pDC, this);
}

void CVizoRibbonCaptionButton::OnLButtonUp(CPoint /*point*/)
{
    // Both flags must still be set, so a press that was dragged off the button sends nothing.
    if (!m_bIsPressed || !m_bIsHighlighted)
        return;
    HWND hwndTarget = m_hwndMDIChild;
    if (hwndTarget == nullptr) {
        CWnd* pWnd = GetParentWnd();
        CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
        hwndTarget = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    }
    m_bIsHighlighted = FALSE;
    if (hwndTarget != nullptr)
        ::PostMessage(hwndTarget, WM_SYSCOMMAND, m_nID, 0);
}
