/*
 * Shows one key tip in a popup window that never takes the focus. Show asks the element for its
 * rectangle, moves that to screen coordinates, fits it into the monitor's work area and then
 * creates or moves the window; painting goes back to the element. Hiding, whether by Hide or by
 * destruction, runs through HideAndRefreshShadows, so that the shadows of open popups do not keep
 * a picture of the badge. The element is only pointed to and must outlive its use here.
 */
#include "VizoRibbonKeyTip.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoPopupMenu.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Font.h"

CVizoRibbonKeyTip::CVizoRibbonKeyTip(CVizoBaseRibbonElement* pElement, BOOL bIsMenu)
    : m_pElement(pElement), m_bIsMenu(bIsMenu)
{
    m_rectScreen.SetRectEmpty();
}

// The window is destroyed here, while the object is still of this class, so WM_DESTROY reaches
// this WindowProc and the shadows are refreshed. Left to the base destructor, that step would be
// lost.
CVizoRibbonKeyTip::~CVizoRibbonKeyTip()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// The size never changes. With a work area ending at 1920, a badge from 1900 to 1930 moves by -10
// to 1890 to 1920.
CRect CVizoRibbonKeyTip::FitToWorkArea(CRect rect, const CRect& rectWork)
{
    if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    else if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectWork.bottom - rect.bottom);
    else if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    return rect;
}

CFont* CVizoRibbonKeyTip::GetTipFont() const
{
    CWnd* pParent = m_pElement != nullptr ? m_pElement->GetParentWnd() : nullptr;
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
        // A window that was never given a font answers null, and the global regular font is used
        // instead.
        const HFONT hFont = reinterpret_cast<HFONT>(pParent->SendMessage(WM_GETFONT));
        if (hFont != nullptr)
            return CFont::FromHandle(hFont);
    }
    return &VIZOGetGlobalData().m_fontRegular;
}

// An existing window is just shown again unless bRepos asks for a new position; the element is not
// consulted in that case.
BOOL CVizoRibbonKeyTip::Show(BOOL bRepos)
{
    if (GetSafeHwnd() != nullptr && !bRepos) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }
    if (m_pElement == nullptr)
        return FALSE;
    CWnd* pHost = m_pElement->GetAccHostWnd();
    if (pHost == nullptr || pHost->GetSafeHwnd() == nullptr)
        return FALSE;

    CRect rect;
    {
        // A screen DC is used because the badge may have no window yet. It must hold the same font
        // as OnPaintTip, or the measured area would not fit the drawn text.
        CWindowDC dc(nullptr);
        CFont* pOldFont = dc.SelectObject(GetTipFont());
        rect = m_pElement->GetKeyTipRect(&dc, m_bIsMenu);
        dc.SelectObject(pOldFont);
    }
    if (rect.IsRectEmpty())
        return FALSE;
    pHost->ClientToScreen(&rect);

    CRect rectWork;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The monitor nearest the badge's top left corner decides, so on a second monitor the badge is
    // not pulled back to the first.
    if (::GetMonitorInfo(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    rect = FitToWorkArea(rect, rectWork);

    // A scrolled-out element counts as success: a visible badge is hidden, and no window is
    // created for one that has none.
    if (m_pElement->IsScrolledOut()) {
        if (GetSafeHwnd() != nullptr && IsWindowVisible())
            HideAndRefreshShadows();
        return TRUE;
    }

    if (GetSafeHwnd() != nullptr) {
        SetWindowPos(nullptr, rect.left, rect.top, -1, -1,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
        // Only the badge of a disabled element is made layered, and only if the visual manager
        // agrees; alpha 128 of 255 then shows it about half transparent.
        const BOOL bLayered = m_pElement->IsDisabled() && pManager != nullptr && pManager->IsRibbonKeyTipLayered();
        if (bLayered)
            dwExStyle |= WS_EX_LAYERED;
        if (!CreateEx(dwExStyle, cls, L"", WS_POPUP, rect, nullptr, 0))
            return FALSE;
        m_rectScreen = rect;
        if (bLayered)
            VIZOGetGlobalData().SetLayeredAttrib(GetSafeHwnd(), 0, 128, LWA_ALPHA);
    }
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CVizoRibbonKeyTip::Hide()
{
    if (GetSafeHwnd() != nullptr && IsWindowVisible())
        HideAndRefreshShadows();
}

void CVizoRibbonKeyTip::HideAndRefreshShadows()
{
    // The badge must be gone before the shadows are renewed, or they would capture it again.
    ShowWindow(SW_HIDE);
    // Popup shadows are pictures of what lay behind them, badge included.
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr && !m_rectScreen.IsRectEmpty())
        CVizoPopupMenu::UpdateAllShadows(&m_rectScreen);
}

void CVizoRibbonKeyTip::OnPaintTip()
{
    CPaintDC dcPaint(this);
    CVizoMemDC memDC(dcPaint, this);
    CDC& dc = memDC.GetDC();
    CRect rectClient;
    GetClientRect(&rectClient);
    CFont* pOldFont = dc.SelectObject(GetTipFont());
    dc.SetBkMode(TRANSPARENT);
    if (m_pElement != nullptr)
        m_pElement->OnDrawKeyTip(&dc, rectClient, m_bIsMenu);
    dc.SelectObject(pOldFont);
}

LRESULT CVizoRibbonKeyTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaintTip();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, since OnPaintTip draws the client area through a
        // memory DC; erasing first would flicker.
        return 1;
    case WM_DESTROY:
        // The window still exists during WM_DESTROY, so its visibility can be tested and it can
        // still be hidden.
        if (IsWindowVisible())
            HideAndRefreshShadows();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
