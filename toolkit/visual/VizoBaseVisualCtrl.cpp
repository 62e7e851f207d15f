/*
 * Hosts a visual object in a window and turns window messages into calls on overridable methods.
 * WindowProc is the centre: it sets the control up, routes mouse, keyboard and timer input, and
 * sends painting through DoPaint, or through UpdateLayered for layered windows. Both draw with a
 * graphics manager that is made on first need and owned by the control. Notices that must not be
 * sent at once wait in a queue, each matched to a posted message by its number. A control in popup
 * mode deletes itself when its window is gone.
 */
#include "VizoBaseVisualCtrl.h"
#include "VizoVisualCtrl.h"

#include "Accessibility.h"
#include "DC.h"
#include "VizoBaseAccessibleObject.h"
#include "VizoDrawManager.h"
#include "VizoGestureConfig.h"
#include "VizoGestureManager.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoMemDC.h"
#include "VizoToolbarServices.h"
#include "VizoRegisteredMessages.h"
#include "VizoTooltipManager.h"
#include "VizoTrackMouse.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoBaseVisualCtrl, CStatic)
IMPLEMENT_DYNAMIC(CVizoVisualCtrl, CVizoBaseVisualCtrl)

BOOL CVizoBaseVisualCtrl::s_bPaintingInProgress = FALSE;

namespace {

CVizoPoint PointFromLParam(LPARAM lParam)
{
    // The halves are signed: during capture the mouse may be left of the client area, and a low
    // word of 65531 must read as -5.
    return CVizoPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

UINT RelayMessage()
{
    // Registered once per process; the system returns the same number for the same name each time.
    static const UINT nMsg = ::RegisterWindowMessageW(L"VIZOVisualCtrlRelay");
    return nMsg;
}

} // namespace

// Stores the notice and posts only its number, so the receiver runs after the present call chain
// has ended. The shared record stays alive in the queue until then.
void CVizoBaseVisualCtrl::QueueRelayedNotification(UINT nMessage, WPARAM wParam, std::shared_ptr<void> pRecord,
                                                   const void* pSubject, HWND hTarget)
{
    if (!GetSafeHwnd())
        return;
    const UINT_PTR nSeq = ++m_nRelaySeq;
    m_lstRelayed.push_back(RelayedNotice{nSeq, nMessage, wParam, std::move(pRecord), pSubject, hTarget});
    // If posting fails, the entry just added is still the last one and is taken back, since no
    // message would ever fetch it.
    if (!PostMessage(RelayMessage(), nSeq, 0))
        m_lstRelayed.pop_back();
}

void CVizoBaseVisualCtrl::DropRelayedNotifications(const void* pSubject)
{
    // The posted messages remain in the message queue, but their numbers no longer match an entry
    // and OnRelayNotification ignores them.
    std::erase_if(m_lstRelayed, [pSubject](const RelayedNotice& n) { return n.pSubject == pSubject; });
}

// For callers that hold a plain window pointer: a null or a window of another class is passed
// over.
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
    // A notice without a target goes to this window. The local copy keeps the record alive during
    // the send, and no member is touched afterwards, so the receiver may destroy this control.
    const HWND hTarget = notice.hTarget ? notice.hTarget : m_hWnd;
    if (::IsWindow(hTarget))
        ::SendMessage(hTarget, notice.nMessage, notice.wParam, reinterpret_cast<LPARAM>(notice.pRecord.get()));
}

CVizoBaseVisualCtrl::~CVizoBaseVisualCtrl()
{
    CloseInfoPopup();
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    delete m_pGM;
}

BOOL CVizoBaseVisualCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    static CStringW strClass;
    // The class is registered at the first creation and its name reused by later ones.
    if (strClass.IsEmpty())
        strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOVisualCtrl");
    dwStyle |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // PreSubclassWindow also runs during creation. The flag makes it leave the set-up to
    // WM_CREATE, so that it is done once.
    m_bCreating = TRUE;
    // A floating host is a popup owned by the parent; it has no control id.
    const BOOL bCreated = (dwStyle & WS_POPUP) ? CWnd::CreateEx(0, strClass, L"", dwStyle, rect, pParentWnd, 0)
                                               : CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    return bCreated;
}

void CVizoBaseVisualCtrl::FinishInit()
{
    CRect rc;
    GetClientRect(&rc);
    // A visual rectangle set beforehand is kept; an empty one is filled with the client area. The
    // sizing flag is set just for that call and then put back to its former value.
    if (GetVisualRect().IsRectEmpty()) {
        const BOOL bSizing = m_bInitialSizing;
        m_bInitialSizing = TRUE;
        SetVisualRect(CVizoRect(rc), FALSE);
        m_bInitialSizing = bSizing;
    }
    CVizoGestureConfig config;
    if (GetGestureConfig(&config))
        VIZOGetGestureManager().SetGestureConfig(m_hWnd, config);
    OnAfterInitControl();
    m_bInitialized = TRUE;
}

// Sets up a control attached to an existing window, such as one from a dialog template, for which
// WM_CREATE has already passed.
void CVizoBaseVisualCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Creation runs its own set-up at WM_CREATE.
    if (m_bCreating || m_bInitialized)
        return;
    if (!m_bPopupMode) {
        OnInitControl();
        if (m_bTooltipsEnabled)
            CreateToolTipControl();
    }
    // Without this style a static control does not report mouse hits to its parent.
    ModifyStyle(0, SS_NOTIFY);
    FinishInit();
}

CVizoGraphicsManager* CVizoBaseVisualCtrl::GetGraphicsManager()
{
    // Made on first use and then kept. The result may still be null, which the callers check.
    if (!m_pGM)
        m_pGM = CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindDefault, TRUE);
    return m_pGM;
}

// Takes ownership of pGM and deletes the manager in use, so pointers to the old one become
// invalid. After a null, GetGraphicsManager makes a default one at the next need.
void CVizoBaseVisualCtrl::SetGraphicsManager(CVizoGraphicsManager* pGM)
{
    if (pGM == m_pGM)
        return;
    delete m_pGM;
    m_pGM = pGM;
}

BOOL CVizoBaseVisualCtrl::IsPointOutside(const CPoint& ptScreen)
{
    CRect rect;
    GetWindowRect(&rect);
    return !rect.PtInRect(ptScreen);
}

// The timer runs every 200 ms while the button is held, but only if there is an area for it.
// WM_TIMER checks that the cursor is still in that area before it raises the event.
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

// Draws the visual into a 32-bit bitmap and gives it to the system as the window's whole picture,
// alpha included. WM_SIZE calls it for layered windows. An empty client area or a failed bitmap
// leaves the former picture in place.
void CVizoBaseVisualCtrl::UpdateLayered()
{
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(rc.Size(), &pBits);
    if (!hbmp)
        return;
    CClientDC dcClient(this);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcClient)) {
        ::DeleteObject(hbmp);
        return;
    }
    HGDIOBJ old = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    // A manager made here is created for alpha output. One that already exists is used as it is.
    if (!m_pGM) {
        CVizoGraphicsCreateParams params;
        params.bAlpha = TRUE;
        m_pGM = CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindDefault, TRUE, &params);
        if (m_pGM)
            m_pGM->SetAlphaFill(TRUE);
    }
    if (m_pGM) {
        SetVisualRect(CVizoRect(rc), FALSE);
        m_pGM->BindDCRect(&dcMem, CVizoRect(rc));
        if (m_pGM->BeginDraw()) {
            OnDrawVisual(m_pGM, CVizoRect(rc));
            SetVisualDirty(FALSE);
            m_pGM->EndDraw();
            // The manager is parted from the memory DC, which is destroyed at the end of this
            // method while the manager lives on.
            m_pGM->BindDC(nullptr);
            POINT ptSrc{0, 0};
            SIZE size{rc.Width(), rc.Height()};
            // An override of 255 means there is none: with an override of 128 and an opacity of
            // 200 the window gets 128, with 255 it gets 200.
            BLENDFUNCTION bf{AC_SRC_OVER, 0, m_nOpacityOverride != 255 ? m_nOpacityOverride : m_nOpacity, AC_SRC_ALPHA};
            VIZOGetGlobalData().UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, dcMem.GetSafeHdc(), &ptSrc, 0, &bf,
                                                    ULW_ALPHA);
        }
    }
    ::SelectObject(dcMem.GetSafeHdc(), old);
    ::DeleteObject(hbmp);
}

void CVizoBaseVisualCtrl::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    pDC->FillSolidRect(&rectClient, ::GetSysColor(COLOR_WINDOW));
    VIZOGetGlobalData().DrawParentBackground(this, pDC);
}

// Draws background and visual into any DC, for both painting and printing. An empty clip rectangle
// means the whole visual; a filled one limits the drawing to it.
void CVizoBaseVisualCtrl::DoPaint(CDC* pDC, const CRect& rectClipIn)
{
    // Put back on every way out (a print inside a paint keeps it set).
    struct CPainting {
        // The member initialiser runs before the constructor body, so bWas holds the value from
        // before this paint.
        BOOL bWas = s_bPaintingInProgress;
        CPainting() { s_bPaintingInProgress = TRUE; }
        ~CPainting() { s_bPaintingInProgress = bWas; }
    } painting;
    CRect rectClient;
    GetClientRect(&rectClient);
    OnFillBackground(pDC, rectClient);
    CVizoRect rectVisual = GetVisualRect();
    // An object not yet laid out takes the whole client area, then is read again because
    // SetVisualRect may be overridden.
    if (rectVisual.IsRectEmpty()) {
        SetVisualRect(CVizoRect(rectClient), FALSE);
        rectVisual = GetVisualRect();
    }
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    if (!pGM)
        return;
    // Before binding: the manager takes its scale when it is bound.
    if (m_dblPaintScale != 0.0 && (pGM->GetFeatureMask() & 0x20) != 0 && m_dblPaintScale > 0.0)
        pGM->SetDPIScale(m_dblPaintScale);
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
    // Cleared once everything is drawn, so the next paint may again keep to the damaged part.
    SetVisualDirty(FALSE);
    pGM->EndDraw();
}

void CVizoBaseVisualCtrl::OnPaintMessage()
{
    CPaintDC dc(this);
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    if (!pGM)
        return;
    // A manager that scales its own output draws at 1 into the buffer.
    const double dblScale = (pGM->GetFeatureMask() & 0x20) != 0 ? 1.0 : m_dblPaintScale;
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectClip;
    // A changed visual leaves the clip empty and is redrawn in full; otherwise only the damaged
    // part is drawn.
    if (!IsVisualDirty())
        dc.GetClipBox(&rectClip);
    CVizoMemDC memDC(dc, rectClient, 0, dblScale);
    DoPaint(memDC.IsMemDC() ? &memDC.GetDC() : &dc, rectClip);
}

// Turns the screen position of a non-client message into one relative to the window's corner: x
// 110 with the window's left at 100 gives 10.
CVizoPoint CVizoBaseVisualCtrl::WindowPoint(LPARAM lParam) const
{
    CRect rw;
    GetWindowRect(&rw);
    return CVizoPoint(static_cast<short>(LOWORD(lParam)) - rw.left, static_cast<short>(HIWORD(lParam)) - rw.top);
}

// Paints the frame outside the client area. Both rectangles are moved to window coordinates: a
// window at (100,100)-(300,200) with a client width of 183 gives (0,0)-(200,100) and
// (0,0)-(183,100).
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
    // The client area fills the window, so there is no frame to paint.
    if (rc == rw)
        return;
    // Keeps the frame drawing off the client area, which WM_PAINT looks after.
    dc.ExcludeClipRect(rc.left, rc.top, rc.right, rc.bottom);
    if (pGM->GetType() == CVizoGraphicsManager::KindGDI || pGM->GetType() == CVizoGraphicsManager::KindGdiPlus)
        pGM->BindDC(&dc, FALSE);
    else
        pGM->BindDCRect(&dc, CVizoRect(rw));
    if (pGM->BeginDraw()) {
        OnDrawNonClient(pGM, CVizoRect(rw));
        pGM->EndDraw();
    }
}

LRESULT CVizoBaseVisualCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A nonzero wParam says the content changed and asks for a full redraw; zero repaints with the
    // dirty state as it stands.
    if (message == VIZOMSG_DOVO_POSTREDRAW && message != 0) {
        if (wParam != 0)
            SetVisualDirty(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
    }
    // Registering a message yields 0 on failure, which is also WM_NULL; the second test keeps that
    // from being taken for a relay.
    if (message == RelayMessage() && message != 0) {
        OnRelayNotification(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    if (message == VIZOMSG_DOVO_UPDATETOOLTIPS && message != 0) {
        if ((wParam & VIZO_TOOLTIP_BUTTON) != 0 && m_pToolTip)
            CreateToolTipControl();
        return 0;
    }
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER && message != 0) {
        OnChangeVisualManager();
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CStatic::WindowProc(message, wParam, lParam);
        // Creation was refused by the base class, so no set-up is started.
        if (r == -1)
            return r;
        if (m_bPopupMode)
            SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        // The order matters: the control's own set-up and the tooltip come first, and FinishInit
        // closes by marking the control ready.
        OnInitControl();
        if (m_bTooltipsEnabled)
            CreateToolTipControl();
        FinishInit();
        return 0;
    }
    case WM_DESTROY:
        OnDestroyControl();
        // Waiting notices are dropped while the window still exists, and their records are
        // released with them.
        m_lstRelayed.clear();
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        CloseInfoPopup();
        break;
    case WM_NCDESTROY:
        if (m_bPopupMode) {
            // The base class must finish with the window before the object is deleted. Nothing may
            // touch a member after that, hence the direct return.
            CStatic::WindowProc(message, wParam, lParam);
            // A floating host is its own owner.
            delete this;
            return 0;
        }
        break;
    case WM_NCCREATE:
        if (m_bPopupMode) {
            CStatic::WindowProc(message, wParam, lParam);
            if (GetStyle() & MFS_SYNCACTIVE) {
                CWnd* pTop = GetTopLevelParent();
                HWND hFore = ::GetForegroundWindow();
                BOOL bActive = pTop && pTop->GetSafeHwnd() == hFore;
                // The foreground window may be a popup of the same top-level window; it is then
                // asked whether its owner should look active.
                if (!bActive && pTop && hFore && ::GetLastActivePopup(pTop->GetSafeHwnd()) == hFore)
                    bActive = ::SendMessage(hFore, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
                SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
            }
            return TRUE;
        }
        break;
    case WM_FLOATSTATUS:
        if (m_bPopupMode)
            return OnFloatStatus(wParam);
        break;
    case WM_ACTIVATEAPP:
        // A popup closes when the application loses activation, unless its flags forbid it.
        // Posting lets the activation change finish first.
        if (!wParam && m_bPopupMode && (m_dwPopupFlags & 1) == 0)
            PostMessage(WM_CLOSE);
        break;
    case WM_GETDLGCODE:
        if (m_nDialogCode != 0)
            return m_nDialogCode;
        break;
    case WM_GESTURE:
        if (!ProcessGestureEvent(this, wParam, lParam))
            return 0;
        break;
    case WM_TABLET_QUERYSYSTEMGESTURESTATUS:
        return OnTabletQuerySystemGestureStatus(wParam, lParam);
    case WM_PRINTCLIENT:
        // Skipped while any control of this class is in DoPaint, as the flag is shared; the base
        // class then gets the message.
        if (!s_bPaintingInProgress && (lParam & PRF_CLIENT)) {
            if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
                DoPaint(pDC, CRect());
            return 0;
        }
        break;
    case WM_PRINT:
        if (lParam & PRF_NONCLIENT)
            PrintNonClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_GETOBJECT:
        if (VIZOGetGlobalData().m_bEnableAccessibility && static_cast<LONG>(lParam) == OBJID_CLIENT) {
            auto* pAcc = dynamic_cast<CVizoBaseAccessibleObject*>(GetVisualObject());
            if (pAcc && pAcc->DefaultTrueHook()) {
                IAccessible* pIAcc = pAcc->GetAccessible();
                pAcc->DefaultNoOpHook(0);
                return LresultFromObject(IID_IAccessible, wParam, pIAcc);
            }
        }
        return 0;
    case WM_NOTIFY:
        if (lParam && (reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTW))
            return OnNeedToolTipText(reinterpret_cast<NMHDR*>(lParam));
        break;
    case WM_ENABLE:
        OnEnableControl(static_cast<BOOL>(wParam));
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        break;
    case WM_SIZE: {
        const LRESULT r = CStatic::WindowProc(message, wParam, lParam);
        // Taken from the message, after the base class has handled it. The tooltip area and the
        // layered picture then follow the new size.
        SetVisualRect(CVizoRect(0, 0, LOWORD(lParam), HIWORD(lParam)), TRUE);
        if (m_pToolTip && m_pToolTip->GetSafeHwnd())
            m_pToolTip->SetToolRect(this, 1, CRect(0, 0, LOWORD(lParam), HIWORD(lParam)));
        if (GetExStyle() & WS_EX_LAYERED)
            UpdateLayered();
        return r;
    }
    case WM_ERASEBKGND:
        return TRUE;
    case WM_NCCALCSIZE: {
        CStatic::WindowProc(message, wParam, lParam);
        CRect m(0, 0, 0, 0);
        GetNonClientMargins(m);
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        pRect->left += m.left;
        pRect->top += m.top;
        // Margins wider than the window would turn the rectangle inside out: a right edge of 10
        // less a margin of 17 gives -7 and is held at the left edge.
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
        // An accepted press on the frame takes the capture, so the later moves and the release
        // reach this window wherever the cursor goes.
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
    case WM_KILLFOCUS: {
        const LRESULT r = CStatic::WindowProc(message, wParam, lParam);
        // Set before the immediate redraw, so that the drawing already sees the new focus state.
        m_bIsFocused = message == WM_SETFOCUS;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return r;
    }
    case WM_CANCELMODE:
        // The capture is given up and the flag cleared before OnCancelMode, which therefore sees a
        // control no longer holding the mouse.
        if (m_bIsCaptured) {
            ReleaseCapture();
            m_bIsCaptured = FALSE;
            OnCancelMode();
        }
        StopClickAndHold();
        CloseInfoPopup();
        break;
    case WM_KEYDOWN:
        CloseInfoPopup();
        RelayToToolTip(message, wParam, lParam);
        if (OnKeyboardDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return 0;
        break;
    case WM_KEYUP:
        if (OnKeyboardUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return 0;
        break;
    case WM_TIMER:
        if (wParam == GetClickAndHoldID() && wParam != 0) {
            // The timer message carries no position, so the cursor is asked.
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
        RelayToToolTip(message, wParam, lParam);
        OnMouseMove(PointFromLParam(lParam));
        // Leave tracking works for one leave at a time. It is requested at the first move and
        // again after WM_MOUSELEAVE clears the flag.
        if (!m_bTrackingLeave) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            VIZOTrackMouse(&tme);
            m_bTrackingLeave = TRUE;
        }
        OnMouseMoveTips(PointFromLParam(lParam));
        break;
    case WM_MOUSELEAVE:
        m_bTrackingLeave = FALSE;
        CloseInfoPopup();
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        CloseInfoPopup();
        RelayToToolTip(message, wParam, lParam);
        // A popup does not take the focus, so the window that opened it keeps it.
        if (!m_bPopupMode)
            SetFocus();
        const int nButton = message == WM_LBUTTONDOWN ? 0 : message == WM_RBUTTONDOWN ? 1 : 2;
        // Only a press the control accepts closes a menu, takes the capture and starts the hold
        // timer; others go on to the base class.
        if (OnMouseDown(nButton, PointFromLParam(lParam))) {
            // An open menu goes, unless this host lives inside it.
            if (CWnd* pMenu = VIZOGetOpenPopupMenu())
                if (!::IsChild(pMenu->GetSafeHwnd(), m_hWnd))
                    pMenu->SendMessage(WM_CLOSE);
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
        CloseInfoPopup();
        RelayToToolTip(message, wParam, lParam);
        const int nButton = message == WM_LBUTTONUP ? 0 : message == WM_RBUTTONUP ? 1 : 2;
        // Called before the capture is released, so the handler can still tell that a press was
        // under way.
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
        // While a menu is open the wheel is left to the default handling.
        if (VIZOGetOpenPopupMenu())
            break;
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Wheel messages give screen coordinates, unlike the other mouse messages handled above
        // with PointFromLParam. The high word of wParam is the signed turn, negative towards the
        // user.
        ScreenToClient(&pt);
        if (OnMouseWheel(CVizoPoint(pt.x, pt.y), static_cast<short>(HIWORD(wParam)))) {
            if (m_pToolTip && m_pToolTip->GetSafeHwnd())
                m_pToolTip->Pop();
            CloseInfoPopup();
            return TRUE;
        }
        break;
    }
    case WM_SETCURSOR: {
        // WM_SETCURSOR holds a hit code instead of a position, so the point comes from the cursor
        // itself. TRUE stops the base class from setting its own cursor.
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
