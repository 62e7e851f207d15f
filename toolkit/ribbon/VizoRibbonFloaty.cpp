/*
 * Runs the fading of a popup toolbar from a 100 ms timer that starts once its window exists. Each
 * tick passes the cursor position and the element states to CalcAlpha, stores the resulting state,
 * and then either posts WM_CLOSE or applies a changed opacity to the window and its shadow. An
 * open drop-down skips that calculation and suspends fading until the pointer is back on the
 * toolbar. Static members shared by the instances hold the number alive and the active one, which
 * the constructor closes before a new toolbar takes over.
 */
#include "VizoRibbonFloaty.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalData.h"
#include "VizoRibbonPanel.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonFloaty, CVizoRibbonPanelMenu)

int CVizoRibbonFloaty::s_nCount = 0;
CVizoRibbonFloaty* CVizoRibbonFloaty::s_pActive = nullptr;

namespace {

constexpr UINT_PTR kFloatyFadeTimer = 1;
constexpr UINT kFloatyFadeTimerMs = 100;

// Fading steps: before the mouse entered the toolbar and after.
constexpr int kFloatyStepOutside = 11;
constexpr int kFloatyStepEntered = 22;
constexpr int kFloatyLimitOutside = 44;
constexpr int kFloatyLimitEntered = 176;

} // namespace

CVizoRibbonFloaty::CVizoRibbonFloaty()
{
    ++s_nCount;
    if (CVizoPopupMenu::s_ribbonHooks.pfnGetMiniToolbarCount == nullptr)
        VIZORegisterRibbonPopupHooks();
    // One mini toolbar at a time.
    if (s_pActive != nullptr) {
        // SendMessage returns only after the old toolbar has handled WM_CLOSE, so its closing code
        // runs before this one is set up. The new toolbar does not register itself; s_pActive
        // stays null until SetActive is called.
        if (s_pActive->GetSafeHwnd() != nullptr)
            s_pActive->SendMessage(WM_CLOSE);
        s_pActive = nullptr;
    }
    m_wndRibbonBar.SetMiniToolbar(TRUE);
    DisableAnimation(TRUE);
}

CVizoRibbonFloaty::~CVizoRibbonFloaty()
{
    --s_nCount;
    // A newer toolbar may already be registered when an old one is destroyed, so the pointer is
    // cleared only if it still refers to this object.
    if (s_pActive == this)
        s_pActive = nullptr;
}

HRESULT CVizoRibbonFloaty::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        *pszName = CString(L"RibbonMiniToolbar").AllocSysString();
        return S_OK;
    }
    return CVizoRibbonPanelMenu::get_accName(varChild, pszName);
}

// Works only on its arguments, so the fading rules do not depend on a window. The order of the
// tests matters: a busy element keeps the toolbar open even when it is not the active popup, while
// a pointer inside does not. When bClose is set, the return value is FALSE and no new opacity is
// to be applied.
BOOL CVizoRibbonFloaty::CalcAlpha(FadeState& state, const CRect& rectWindow, CPoint ptCursor, BOOL bElementBusy,
                                  BOOL bIsActivePopup, BOOL& bClose)
{
    bClose = FALSE;
    const BYTE nOld = state.nAlpha;
    const BOOL bInside = rectWindow.PtInRect(ptCursor);
    if (bElementBusy) {
        state.nAlpha = 255;
        // The pointer over one of its buttons has touched the toolbar too:
        // it then fades by the wider steps.
        if (bInside)
            state.bEntered = TRUE;
        if (state.bSuspended && bInside)
            state.bSuspended = FALSE;
        return state.nAlpha != nOld;
    }
    if (!bIsActivePopup) {
        bClose = TRUE;
        return FALSE;
    }
    if (bInside) {
        state.bEntered = TRUE;
        state.bSuspended = FALSE;
        state.nAlpha = 255;
        return state.nAlpha != nOld;
    }
    // After a drop-down closes, the toolbar stays opaque wherever the pointer is, until the
    // pointer enters the rectangle and clears the flag.
    if (state.bSuspended) {
        state.nAlpha = 255;
        return state.nAlpha != nOld;
    }
    // The distance from the rectangle along the farther axis.
    int dx = 0;
    // PtInRect leaves out the right and bottom edges, hence the + 1 on those sides: with right =
    // 100, x = 100 is already outside at distance 1, just as x = left - 1 is on the other side.
    if (ptCursor.x < rectWindow.left)
        dx = rectWindow.left - ptCursor.x;
    else if (ptCursor.x >= rectWindow.right)
        dx = ptCursor.x - rectWindow.right + 1;
    int dy = 0;
    if (ptCursor.y < rectWindow.top)
        dy = rectWindow.top - ptCursor.y;
    else if (ptCursor.y >= rectWindow.bottom)
        dy = ptCursor.y - rectWindow.bottom + 1;
    const int d = std::max(dx, dy);
    const int s = state.bEntered ? kFloatyStepEntered : kFloatyStepOutside;
    const int nLimit = state.bEntered ? kFloatyLimitEntered : kFloatyLimitOutside;
    if (d > nLimit) {
        bClose = TRUE;
        return FALSE;
    }
    // Before entry the step is 11: distance 10 gives 200, 11 gives 100, 22 gives 50, and 33 to 44
    // give 0. After entry the step is 22, so distance 30 gives 100 instead of 50, and 66 to 176
    // give 0 with the window still open.
    state.nAlpha = d < s ? 200 : d < 2 * s ? 100 : d < 3 * s ? 50 : 0;
    return state.nAlpha != nOld;
}

void CVizoRibbonFloaty::OnFadeTimer()
{
    CVizoRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    if (pPanel != nullptr && pPanel->GetDroppedDown() != nullptr) {
        // A gallery or menu opened from the toolbar keeps it from fading,
        // and opaque even when it opened before a tick saw the pointer on it.
        m_bFadingSuspended = TRUE;
        if (m_nAlpha != 255) {
            m_nAlpha = 255;
            VIZOGetGlobalData().SetLayeredAttrib(GetSafeHwnd(), 0, m_nAlpha, LWA_ALPHA);
            SetShadowAlpha(m_nAlpha);
        }
        return;
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const BOOL bBusy = pPanel != nullptr &&
                       (pPanel->GetDroppedDown() != nullptr || pPanel->GetHighlighted() != nullptr || pPanel->GetPressed() != nullptr);
    FadeState state{m_nAlpha, m_bEntered, m_bFadingSuspended};
    BOOL bClose = FALSE;
    const BOOL bChanged = CalcAlpha(state, rectWindow, ptCursor, bBusy, GetSafeActivePopupMenu() == this, bClose);
    m_nAlpha = state.nAlpha;
    m_bEntered = state.bEntered;
    m_bFadingSuspended = state.bSuspended;
    if (bClose) {
        // Posted rather than sent, so this timer handler returns before the window starts closing.
        PostMessage(WM_CLOSE);
        return;
    }
    if (bChanged) {
        VIZOGetGlobalData().SetLayeredAttrib(GetSafeHwnd(), 0, m_nAlpha, LWA_ALPHA);
        SetShadowAlpha(m_nAlpha);
    }
}

LRESULT CVizoRibbonFloaty::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lr = CVizoRibbonPanelMenu::WindowProc(message, wParam, lParam);
        // A result of -1 from WM_CREATE means the window is not being created, so no timer is set
        // on it.
        if (lr != -1)
            SetTimer(kFloatyFadeTimer, kFloatyFadeTimerMs, nullptr);
        return lr;
    }
    case WM_TIMER: {
        const LRESULT lr = CVizoRibbonPanelMenu::WindowProc(message, wParam, lParam);
        // The base class sees the timer message first and may close the window, so the handle is
        // tested again before the fade step uses it.
        if (wParam == kFloatyFadeTimer && GetSafeHwnd() != nullptr)
            OnFadeTimer();
        return lr;
    }
    default:
        break;
    }
    return CVizoRibbonPanelMenu::WindowProc(message, wParam, lParam);
}
