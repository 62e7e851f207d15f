/*
 * Draws a caption button through the active visual manager and runs a popup menu from it. Showing
 * the menu is modal: the button is marked as pushed and repainted, the call waits until the menu
 * closes, and the chosen command is left in a member for the caller to read.
 */
#include "VizoCaptionMenuButton.h"

#include "VizoFrameServices.h"
#include "VizoMenuImages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

IMPLEMENT_DYNAMIC(CVizoCaptionMenuButton, CVizoCaptionButton)

CVizoCaptionMenuButton::CVizoCaptionMenuButton() = default;

CVizoCaptionMenuButton::CVizoCaptionMenuButton(UINT nHit, BOOL bLeftAlign) : CVizoCaptionButton(nHit, bLeftAlign) {}

void CVizoCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden || pDC == nullptr)
        return;
    CVizoVisualManager::GetActive()->OnDrawCaptionButton(pDC, this, bActive, bHorz, bMaximized, bDisabled, -1);
}

CPoint CVizoCaptionMenuButton::GetMenuPoint(CWnd* pWndOwner) const
{
    CRect rectWindow;
    if (pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr)
        pWndOwner->GetWindowRect(&rectWindow);
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    const CSize sizeExtra = CVizoVisualManager::GetActive()->GetCaptionButtonExtraSize();
    // The origin plus the glyph with a margin on both sides is the far corner of the button. A
    // window at 100 with the button at 50, margin 2, glyph width 9 and no extra gives x = 100 + 50
    // + 4 + 9 = 163.
    return CPoint(rectWindow.left + m_ptOrg.x + 2 * m_nButtonMargin + sizeGlyph.cx + sizeExtra.cx,
                  rectWindow.top + m_ptOrg.y + 2 * m_nButtonMarginVert + sizeGlyph.cy + sizeExtra.cy);
}

void CVizoCaptionMenuButton::ShowMenu(HMENU hMenu, CWnd* pWndOwner)
{
    // Reset first, so that an early return does not leave the command of an earlier menu.
    m_nMenuResult = 0;
    if (hMenu == nullptr || pWndOwner == nullptr || pWndOwner->GetSafeHwnd() == nullptr)
        return;
    const CPoint point = GetMenuPoint(pWndOwner);
    // The handle is kept because it can still be tested with IsWindow after the menu closes, when
    // pWndOwner may no longer point to a live object.
    const HWND hOwner = pWndOwner->GetSafeHwnd();
    auto repaint = [this, hOwner]() {
        const CRect rect = GetRect();
        ::RedrawWindow(hOwner, &rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
        ::SendMessageW(hOwner, WM_NCPAINT, 1, 0);
    };
    // Both flags are set before the repaint, so the drawing already finds the button pushed while
    // the menu is up.
    m_bMenuIsActive = TRUE;
    m_bPushed = TRUE;
    repaint();
    UINT nResult = 0;
    // TPM_RETURNCMD makes the platform call return the chosen id instead of a success flag, and
    // TPM_NONOTIFY keeps it from sending notifications to the owner.
    if (m_bOSMenu || g_pContextMenuManager == nullptr)
        nResult = static_cast<UINT>(
            ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0, hOwner, nullptr));
    else
        nResult = g_pContextMenuManager->TrackPopupMenu(hMenu, point.x, point.y, pWndOwner, TRUE);
    // The owner may have gone while the menu was up.
    if (!::IsWindow(hOwner)) {
        m_nMenuResult = nResult;
        m_bMenuIsActive = FALSE;
        m_bPushed = FALSE;
        return;
    }
    m_nMenuResult = nResult;
    m_bMenuIsActive = FALSE;
    m_bPushed = FALSE;
    repaint();
}
