#include "VizoGridPopupHost.h"

#include "VizoMemDC.h"
#include "VizoVisualManager.h"

#include "AfxWinDefs.h"
#include "DC.h"
#include "WinKeys.h"

#include <algorithm>

CVizoGridPopupHost* CVizoGridPopupHost::s_pActive = nullptr;

namespace {
// Owner chains are walked at most this far; real ones are a few windows.
constexpr int kMaxOwnerDepth = 32;
} // namespace

CVizoGridPopupHost::~CVizoGridPopupHost()
{
    if (s_pActive == this)
        s_pActive = nullptr;
}

int CVizoGridPopupHost::GetBorderSize() const
{
    // The frame the visual manager draws round a menu without one of its own.
    return 2;
}

CWnd* CVizoGridPopupHost::GetOwnerWnd() const
{
    return m_hOwnerWnd && ::IsWindow(m_hOwnerWnd) ? CWnd::FromHandle(m_hOwnerWnd) : nullptr;
}

BOOL CVizoGridPopupHost::Create(CWnd* pOwner, int x, int y, HMENU /*hMenu*/)
{
    if (!pOwner || !pOwner->GetSafeHwnd() || GetSafeHwnd())
        return FALSE;
    m_hOwnerWnd = pOwner->GetSafeHwnd();
    HWND hTop = ::GetAncestor(m_hOwnerWnd, GA_ROOT);
    const LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW));
    // Made hidden at its place; its content decides the size.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP | WS_CLIPCHILDREN, x, y, 0,
                  0, hTop ? hTop : m_hOwnerWnd, nullptr))
        return FALSE;
    if (!OnCreateContent()) {
        DestroyWindow();
        return FALSE;
    }
    m_bAutoDelete = TRUE;
    const int nBorder = GetBorderSize();
    const int cx = m_sizeMin.cx + 2 * nBorder, cy = m_sizeMin.cy + 2 * nBorder;
    // On the owner's monitor: moved left and up when it would leave it.
    RECT rectWork{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    x = std::max<int>(rectWork.left, std::min<int>(x, rectWork.right - cx));
    y = std::max<int>(rectWork.top, std::min<int>(y, rectWork.bottom - cy));
    s_pActive = this;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, cx, cy, SWP_NOACTIVATE);
    RecalcLayout();
    ShowWindow(SW_SHOW);
    m_bShown = TRUE;
    OnPopupShown();
    return TRUE;
}

void CVizoGridPopupHost::Close()
{
    if (GetSafeHwnd() && !m_bClosing)
        PostMessage(WM_CLOSE);
}

BOOL CVizoGridPopupHost::IsOurs(HWND hWnd) const
{
    if (!hWnd || !m_hWnd)
        return FALSE;
    if (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd))
        return TRUE;
    // Windows it owns (a tool tip of a hosted control) count as inside.
    int n = 0;
    for (HWND h = ::GetAncestor(hWnd, GA_ROOT); h && n < kMaxOwnerDepth; h = ::GetWindow(h, GW_OWNER), ++n)
        if (h == m_hWnd)
            return TRUE;
    return FALSE;
}

void CVizoGridPopupHost::PostNcDestroy()
{
    if (s_pActive == this)
        s_pActive = nullptr;
    if (m_bAutoDelete)
        delete this;
}

LRESULT CVizoGridPopupHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_FLOATSTATUS:
        // The owner frame keeps its active caption while the popup has the focus.
        return (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
    case WM_ACTIVATE:
        // Another window took the activation: a click outside.
        if (LOWORD(wParam) == WA_INACTIVE && m_bShown && !IsOurs(reinterpret_cast<HWND>(lParam)))
            Close();
        break;
    case WM_ACTIVATEAPP:
        if (!wParam && m_bShown)
            Close();
        break;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            Close();
            return 0;
        }
        break;
    case WM_SIZE:
        RecalcLayout();
        break;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) {
            CRect rect;
            GetClientRect(rect);
            CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
            pDC->FillSolidRect(rect, pVM ? pVM->GetMenuBackgroundColor() : ::GetSysColor(COLOR_MENU));
            if (pVM)
                pVM->OnDrawMenuBorder(pDC, nullptr, rect);
            else
                pDC->Draw3dRect(rect, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
        });
        return 0;
    case WM_CLOSE:
        if (!m_bClosing) {
            m_bClosing = TRUE;
            // The owner takes the activation back before the popup goes, so
            // its caption never blinks inactive.
            const HWND hTop = ::GetAncestor(m_hOwnerWnd, GA_ROOT);
            if (::GetActiveWindow() == m_hWnd && hTop && ::IsWindowEnabled(hTop))
                ::SetActiveWindow(hTop);
            DestroyWindow();
        }
        return 0;
    case WM_DESTROY:
        m_bClosing = TRUE;
        OnDestroyContent();
        if (s_pActive == this)
            s_pActive = nullptr;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
