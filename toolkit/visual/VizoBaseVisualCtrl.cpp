#include "VizoBaseVisualCtrl.h"
#include "VizoVisualCtrl.h"

#include "DC.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoTrackMouse.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoBaseVisualCtrl, CStatic)
IMPLEMENT_DYNAMIC(CVizoVisualCtrl, CVizoBaseVisualCtrl)

namespace {

CVizoPoint PointFromLParam(LPARAM lParam)
{
    return CVizoPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

UINT RelayMessage()
{
    static const UINT nMsg = ::RegisterWindowMessageW(L"VIZOVisualCtrlRelay");
    return nMsg;
}

} // namespace

void CVizoBaseVisualCtrl::QueueRelayedNotification(UINT nMessage, WPARAM wParam, std::shared_ptr<void> pRecord,
                                                   const void* pSubject, HWND hTarget)
{
    if (!GetSafeHwnd())
        return;
    const UINT_PTR nSeq = ++m_nRelaySeq;
    m_lstRelayed.push_back(RelayedNotice{nSeq, nMessage, wParam, std::move(pRecord), pSubject, hTarget});
    if (!PostMessage(RelayMessage(), nSeq, 0))
        m_lstRelayed.pop_back();
}

void CVizoBaseVisualCtrl::DropRelayedNotifications(const void* pSubject)
{
    std::erase_if(m_lstRelayed, [pSubject](const RelayedNotice& n) { return n.pSubject == pSubject; });
}

void CVizoBaseVisualCtrl::DropRelayedNotificationsOf(CWnd* pWnd, const void* pSubject)
{
    if (auto* pHost = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, pWnd))
        pHost->DropRelayedNotifications(pSubject);
}

void CVizoBaseVisualCtrl::OnRelayNotification(UINT_PTR nSeq)
{
    auto it = std::find_if(m_lstRelayed.begin(), m_lstRelayed.end(),
                           [nSeq](const RelayedNotice& n) { return n.nSeq == nSeq; });
    if (it == m_lstRelayed.end())
        return;
    // Taken out first: the receiver may queue or drop others meanwhile.
    RelayedNotice notice = std::move(*it);
    m_lstRelayed.erase(it);
    const HWND hTarget = notice.hTarget ? notice.hTarget : m_hWnd;
    if (::IsWindow(hTarget))
        ::SendMessage(hTarget, notice.nMessage, notice.wParam, reinterpret_cast<LPARAM>(notice.pRecord.get()));
}

CVizoBaseVisualCtrl::~CVizoBaseVisualCtrl()
{
    delete m_pGM;
}

BOOL CVizoBaseVisualCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    static CStringW strClass;
    if (strClass.IsEmpty())
        strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOVisualCtrl");
    return CWnd::Create(strClass, L"", dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd, nID);
}

CVizoGraphicsManager* CVizoBaseVisualCtrl::GetGraphicsManager()
{
    if (!m_pGM)
        m_pGM = CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindDefault, TRUE);
    return m_pGM;
}

void CVizoBaseVisualCtrl::SetGraphicsManager(CVizoGraphicsManager* pGM)
{
    if (pGM == m_pGM)
        return;
    delete m_pGM;
    m_pGM = pGM;
}

void CVizoBaseVisualCtrl::StartClickAndHold()
{
    if (!GetClickAndHoldRect().IsRectEmpty())
        SetTimer(GetClickAndHoldID(), 200, nullptr);
}

void CVizoBaseVisualCtrl::StopClickAndHold()
{
    if (!GetClickAndHoldRect().IsRectEmpty())
        KillTimer(GetClickAndHoldID());
}

void CVizoBaseVisualCtrl::UpdateLayered()
{
    // Layered hosts repaint as ordinary ones here.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoBaseVisualCtrl::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    pDC->FillSolidRect(&rectClient, ::GetSysColor(COLOR_WINDOW));
}

void CVizoBaseVisualCtrl::DoPaint(CDC* pDC, const CRect& rectClipIn)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    OnFillBackground(pDC, rectClient);
    CVizoRect rectVisual = GetVisualRect();
    if (rectVisual.IsRectEmpty()) {
        SetVisualRect(CVizoRect(rectClient), FALSE);
        rectVisual = GetVisualRect();
    }
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    if (!pGM)
        return;
    pGM->BindDCRect(pDC, CVizoRect(static_cast<RECT>(rectVisual)));
    if (!pGM->BeginDraw())
        return;
    CRect rectClip = rectClipIn;
    const bool bClip = !rectClip.IsRectEmpty();
    if (bClip)
        pGM->SetClipRect(CVizoRect(rectClip), RGN_COPY);
    else
        rectClip = static_cast<RECT>(rectVisual);
    OnDrawVisual(pGM, CVizoRect(rectClip));
    if (bClip)
        pGM->ReleaseClipArea();
    SetVisualDirty(FALSE);
    pGM->EndDraw();
}

void CVizoBaseVisualCtrl::OnPaintMessage()
{
    CPaintDC dc(this);
    CRect rectClip;
    if (!IsVisualDirty())
        dc.GetClipBox(&rectClip);
    DoPaint(&dc, rectClip);
}

CVizoPoint CVizoBaseVisualCtrl::WindowPoint(LPARAM lParam) const
{
    CRect rw;
    GetWindowRect(&rw);
    return CVizoPoint(static_cast<short>(LOWORD(lParam)) - rw.left, static_cast<short>(HIWORD(lParam)) - rw.top);
}

void CVizoBaseVisualCtrl::OnNcPaintMessage()
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    if (!pGM)
        return;
    CWindowDC dc(this);
    CRect rw, rc;
    GetWindowRect(&rw);
    GetClientRect(&rc);
    ClientToScreen(&rc);
    rc.OffsetRect(-rw.left, -rw.top);
    rw.OffsetRect(-rw.left, -rw.top);
    if (rc == rw)
        return;
    dc.ExcludeClipRect(rc.left, rc.top, rc.right, rc.bottom);
    pGM->BindDCRect(&dc, CVizoRect(rw));
    if (pGM->BeginDraw()) {
        OnDrawNonClient(pGM, CVizoRect(rw));
        pGM->EndDraw();
    }
}

LRESULT CVizoBaseVisualCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_POSTREDRAW && message != 0) {
        if (wParam != 0)
            SetVisualDirty(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
    }
    if (message == RelayMessage() && message != 0) {
        OnRelayNotification(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER && message != 0) {
        OnChangeVisualManager();
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CStatic::WindowProc(message, wParam, lParam);
        OnInitControl();
        CRect rc;
        GetClientRect(&rc);
        if (GetVisualRect().IsRectEmpty())
            SetVisualRect(CVizoRect(rc), FALSE);
        OnAfterInitControl();
        m_bInitialized = TRUE;
        return r;
    }
    case WM_DESTROY:
        OnDestroyControl();
        m_lstRelayed.clear();
        break;
    case WM_ENABLE:
        OnEnableControl(static_cast<BOOL>(wParam));
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        break;
    case WM_SIZE:
        SetVisualRect(CVizoRect(0, 0, LOWORD(lParam), HIWORD(lParam)), TRUE);
        break;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_NCCALCSIZE: {
        CStatic::WindowProc(message, wParam, lParam);
        CRect m(0, 0, 0, 0);
        GetNonClientMargins(m);
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        pRect->left += m.left;
        pRect->top += m.top;
        pRect->right = std::max(pRect->left, pRect->right - m.right);
        pRect->bottom = std::max(pRect->top, pRect->bottom - m.bottom);
        return 0;
    }
    case WM_NCPAINT:
        OnNcPaintMessage();
        return 0;
    case WM_NCHITTEST: {
        // The frame that holds the scroll bars is a border, so presses on
        // it come as non-client presses.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        CRect rw, rc;
        GetWindowRect(&rw);
        GetClientRect(&rc);
        ClientToScreen(&rc);
        if (rw.PtInRect(pt) && !rc.PtInRect(pt))
            return HTBORDER;
        return HTCLIENT;
    }
    case WM_NCMOUSEMOVE:
        OnNcMouseMove(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
    case WM_NCLBUTTONDOWN:
        if (OnNcMouseDown(0, WindowPoint(lParam))) {
            SetCapture();
            m_bIsCaptured = TRUE;
            StartClickAndHold();
            return 0;
        }
        break;
    case WM_NCLBUTTONUP:
        OnNcMouseUp(0, WindowPoint(lParam));
        if (m_bIsCaptured) {
            ReleaseCapture();
            m_bIsCaptured = FALSE;
        }
        StopClickAndHold();
        break;
    case WM_PAINT:
        OnPaintMessage();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_bIsFocused = message == WM_SETFOCUS;
        RedrawWindow();
        break;
    case WM_CANCELMODE:
        if (m_bIsCaptured) {
            ReleaseCapture();
            m_bIsCaptured = FALSE;
            OnCancelMode();
        }
        StopClickAndHold();
        break;
    case WM_KEYDOWN:
        if (OnKeyboardDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return 0;
        break;
    case WM_KEYUP:
        if (OnKeyboardUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return 0;
        break;
    case WM_TIMER:
        if (wParam == GetClickAndHoldID() && wParam != 0) {
            POINT pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            const CVizoPoint ptV(pt.x, pt.y);
            if (GetClickAndHoldRect().PtInRect(ptV)) {
                OnClickAndHoldEvent(static_cast<UINT>(wParam), ptV);
                return TRUE;
            }
        }
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFromLParam(lParam));
        if (!m_bTrackingLeave) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            VIZOTrackMouse(&tme);
            m_bTrackingLeave = TRUE;
        }
        break;
    case WM_MOUSELEAVE:
        m_bTrackingLeave = FALSE;
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        SetFocus();
        const int nButton = message == WM_LBUTTONDOWN ? 0 : message == WM_RBUTTONDOWN ? 1 : 2;
        if (OnMouseDown(nButton, PointFromLParam(lParam))) {
            SetCapture();
            m_bIsCaptured = TRUE;
            StartClickAndHold();
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const int nButton = message == WM_LBUTTONUP ? 0 : message == WM_RBUTTONUP ? 1 : 2;
        OnMouseUp(nButton, PointFromLParam(lParam));
        if (m_bIsCaptured) {
            ReleaseCapture();
            m_bIsCaptured = FALSE;
        }
        StopClickAndHold();
        // A right release goes on, so that a context menu can follow.
        if (message == WM_LBUTTONUP)
            return TRUE;
        break;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        OnMouseDblClick(message == WM_LBUTTONDBLCLK ? 0 : message == WM_RBUTTONDBLCLK ? 1 : 2, PointFromLParam(lParam));
        break;
    case WM_MOUSEWHEEL: {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(&pt);
        if (OnMouseWheel(CVizoPoint(pt.x, pt.y), static_cast<short>(HIWORD(wParam))))
            return TRUE;
        break;
    }
    case WM_SETCURSOR: {
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (OnSetCursor(CVizoPoint(pt.x, pt.y)))
            return TRUE;
        break;
    }
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
