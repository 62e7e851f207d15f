/*
 * A button window that leaves its mouse handling to the tasks pane: moves are forwarded, clicks
 * are swallowed and painting goes through the visual manager. CreateFor supplies the pane and the
 * image that the handlers use.
 */
#include "VizoTasksPaneScrollButton.h"

#include "VizoMemDC.h"
#include "VizoTasksPane.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoTasksPaneScrollButton, CVizoButton)

BOOL CVizoTasksPaneScrollButton::CreateFor(CVizoTasksPane* pPane, UINT nID, int nImage)
{
    // Set before Create, since messages can arrive while the window is being made.
    m_pPane = pPane;
    m_nImage = nImage;
    return Create(L"", WS_CHILD | WS_CLIPSIBLINGS | BS_OWNERDRAW, CRect(0, 0, 0, 0), pPane, nID);
}

LRESULT CVizoTasksPaneScrollButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        // The pane's own scroll-area handling decides, in its coordinates.
        if (m_pPane != nullptr && m_pPane->GetSafeHwnd() != nullptr) {
            CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            // The pane expects its own client coordinates. For a button at (0, 300), a move at (5,
            // 4) is sent as (5, 304).
            MapWindowPoints(m_pPane, &pt, 1);
            m_pPane->SendMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return 0; // no click action of its own
    case WM_ERASEBKGND:
        // Reports the background as erased to avoid flicker; WM_PAINT fills the whole client area
        // through a memory DC.
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        CVizoMemDC memDC(dc, rect);
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            pVM->OnFillTasksPaneBackground(&memDC.GetDC(), rect);
            // The background covers the full area and the button is drawn one pixel inside it: 20
            // by 12 leaves 18 by 10.
            rect.DeflateRect(1, 1);
            pVM->OnDrawTasksPaneScrollButton(&memDC.GetDC(), rect, 0, m_nImage, m_bHighlighted);
        }
        return 0;
    }
    default:
        return CVizoButton::WindowProc(message, wParam, lParam);
    }
}
