/*
 * Shows the buttons of a drop-down toolbar in a small popup window beside the button that opened
 * it. Create fixes the position and owner; WM_CREATE then runs OnCreateFrame, which builds a
 * second bar of the source's class, lends it the source's button objects and lets RecalcLayout
 * size the window. Closing runs through WM_CLOSE, OnDestroyFrame and PostNcDestroy, which release
 * the parent button step by step. m_pParentBtn has to be set before Create, because orientation
 * and placement are read from it during creation. s_openFrames lists the frames from Create until
 * their destruction.
 */
#include "VizoDropDownFrame.h"

#include "VizoCustomizeServices.h"
#include "VizoDropDownToolBar.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoGlobalData.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoDropDownFrame, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

std::vector<CVizoDropDownFrame*> CVizoDropDownFrame::s_openFrames;

namespace {

constexpr UINT kDropFrameToolbarId = 0xE827;
constexpr DWORD kDropFrameVertBar = 0x50005000u; // child, visible, left and right alignment
constexpr DWORD kDropFrameHorzBar = 0x5000A000u; // child, visible, top and bottom alignment
constexpr DWORD kDropFrameGripper = 0x400000u;

} // namespace

CVizoDropDownFrame::CVizoDropDownFrame() = default;

CVizoDropDownFrame::~CVizoDropDownFrame()
{
    // OnDestroyFrame normally removed the entry already; a second erase finds nothing and does no
    // harm. It also covers a frame that never got as far as WM_DESTROY.
    s_openFrames.erase(std::remove(s_openFrames.begin(), s_openFrames.end(), this), s_openFrames.end());
    if (m_pWndToolBar != nullptr) {
        // The bar's list holds buttons that belong to the source bar, so it must let go of them
        // before it is destroyed and deleted.
        m_pWndToolBar->ForgetSharedButtons();
        if (m_bAutoDestroyToolbar && ::IsWindow(m_pWndToolBar->GetSafeHwnd()))
            m_pWndToolBar->DestroyWindow();
        delete m_pWndToolBar;
        m_pWndToolBar = nullptr;
    }
}

// Without a button, or when the button's parent is not a toolbar, the answer is horizontal.
BOOL CVizoDropDownFrame::IsParentHorizontal() const
{
    if (m_pParentBtn == nullptr)
        return TRUE;
    CWnd* pParent = m_pParentBtn->GetParentWnd();
    auto* pBar = pParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pParent) : nullptr;
    return pBar == nullptr || pBar->IsHorizontal();
}

BOOL CVizoDropDownFrame::Create(CWnd* pWndParent, int x, int y, CVizoDropDownToolBar* pWndOriginToolbar)
{
    PlayMenuSound(2);
    const LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    m_pWndOriginToolbar = pWndOriginToolbar;
    // The default place is taken when both values are -1: a parent whose client area starts at
    // (200, 100) gives (205, 105). All of this must be stored before CreateEx, which runs
    // OnCreateFrame inside the call.
    if (x != -1 || y != -1) {
        m_x = x;
        m_y = y;
    } else if (pWndParent != nullptr && ::IsWindow(pWndParent->GetSafeHwnd())) {
        CPoint pt(0, 0);
        pWndParent->ClientToScreen(&pt);
        m_x = pt.x + 5;
        m_y = pt.y + 5;
    } else {
        m_x = 0;
        m_y = 0;
    }
    DWORD dwExStyle = 0;
    CWnd* pWndOwner = pWndParent;
    if (pWndParent != nullptr && ::IsWindow(pWndParent->GetSafeHwnd())) {
        // Of the parent's extended styles, just the right-to-left layout is carried over.
        dwExStyle = pWndParent->GetExStyle() & WS_EX_LAYOUTRTL;
        if (CWnd* pOwner = pWndParent->GetOwner())
            pWndOwner = pOwner;
        else if (CWnd* pParent = pWndParent->GetParent())
            pWndOwner = pParent;
    }
    // Listed before the window exists, since a failed CreateEx can already have deleted this
    // object; no member may be touched after the failure.
    s_openFrames.push_back(this);
    if (!CMiniFrameWnd::CreateEx(dwExStyle, lpszClass, m_strCaption, WS_POPUP, CRect(m_x, m_y, m_x, m_y), pWndOwner,
                                 0)) {
        // The frame went with its failed window (its end-of-life hook).
        return FALSE;
    }
    // Shown without activation, so the application's window stays the active one.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Hides the frame at once but posts the close, so a caller running inside a message of the frame
// or its bar can return before the objects go.
void CVizoDropDownFrame::CloseSoon()
{
    if (!::IsWindow(GetSafeHwnd()))
        return;
    if (m_pWndToolBar != nullptr && ::GetCapture() == m_pWndToolBar->GetSafeHwnd())
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
    PostMessage(WM_CLOSE);
}

// Returning -1 from here makes the window creation fail. A bar already stored in m_pWndToolBar is
// then deleted by the destructor.
int CVizoDropDownFrame::OnCreateFrame(LPCREATESTRUCT /*lpcs*/)
{
    if (m_pWndOriginToolbar == nullptr)
        return -1;
    const BOOL bHorz = IsParentHorizontal();
    // Created through the runtime class, so a source of a derived type gets a bar of that same
    // type. The class has to support dynamic creation, or the result is null.
    CObject* pObject = m_pWndOriginToolbar->GetRuntimeClass()->CreateObject();
    m_pWndToolBar = pObject != nullptr ? DYNAMIC_DOWNCAST(CVizoDropDownToolBar, pObject) : nullptr;
    if (m_pWndToolBar == nullptr) {
        delete pObject;
        return -1;
    }
    if (!m_pWndToolBar->CreateEx(this, VIZO_TBSTYLE_FLAT, bHorz ? kDropFrameVertBar : kDropFrameHorzBar,
                                 CRect(1, 1, 1, 1), kDropFrameToolbarId))
        return -1;

    CVizoDropDownToolBar& bar = *m_pWndToolBar;
    CVizoDropDownToolBar& src = *m_pWndOriginToolbar;
    bar.m_bLocked = TRUE;
    // The image sets and sizes are carried over because the new bar draws the same buttons as the
    // source.
    src.m_ImagesLocked.CopyTo(bar.m_ImagesLocked);
    src.m_ColdImagesLocked.CopyTo(bar.m_ColdImagesLocked);
    src.m_DisabledImagesLocked.CopyTo(bar.m_DisabledImagesLocked);
    src.m_LargeImagesLocked.CopyTo(bar.m_LargeImagesLocked);
    src.m_LargeColdImagesLocked.CopyTo(bar.m_LargeColdImagesLocked);
    src.m_LargeDisabledImagesLocked.CopyTo(bar.m_LargeDisabledImagesLocked);
    bar.m_sizeButtonLocked = src.m_sizeButtonLocked;
    bar.m_sizeImageLocked = src.m_sizeImageLocked;
    bar.m_sizeCurButtonLocked = src.m_sizeCurButtonLocked;
    bar.m_sizeCurImageLocked = src.m_sizeCurImageLocked;
    bar.m_bDontScaleLocked = src.m_bDontScaleLocked;
    bar.SetBarStyle(bar.GetBarStyle() & ~kDropFrameGripper);
    // With the source's owner, or its parent if it has none, commands from the popup go to the
    // same window as those of the source.
    bar.SetOwner(src.GetOwner() != nullptr ? src.GetOwner() : src.GetParent());
    bar.m_bRouteCommandsViaFrame = src.m_bRouteCommandsViaFrame;
    // The same button objects: they stay the source's.
    bar.m_bSharesButtons = TRUE;
    // Just pointers are added, in the source's order, so a change to a button's state shows in
    // both bars.
    for (POSITION pos = src.m_Buttons.GetHeadPosition(); pos != nullptr;)
        bar.m_Buttons.AddTail(src.m_Buttons.GetNext(pos));

    // Must follow the filling of the list, as the size is worked out from the bar's buttons.
    RecalcLayout();
    ::ReleaseCapture();
    // With the capture the new bar receives the mouse messages of the press still under way, even
    // when the pointer is outside it.
    bar.SetCapture();
    return 0;
}

void CVizoDropDownFrame::RecalcLayout(BOOL /*bNotify*/)
{
    // SetWindowPos below sends messages to this window before it returns; the flag turns a nested
    // call into a no-op.
    if (m_bInLayout || !::IsWindow(GetSafeHwnd()) || m_pWndToolBar == nullptr ||
        !::IsWindow(m_pWndToolBar->GetSafeHwnd()))
        return;
    m_bInLayout = TRUE;
    const BOOL bHorz = IsParentHorizontal();
    // Across the button's bar: a horizontal bar drops a vertical one.
    const CSize sizeBar = m_pWndToolBar->GetExtraSize(bHorz);
    // A bar of 24 by 120 asks for a frame of 30 by 128, leaving room for the 2 pixel inset on each
    // side and the border.
    const CSize size(sizeBar.cx + 6, sizeBar.cy + 8);

    CRect rectWork;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The monitor nearest to the anchor point sets the limits; if the query fails, the primary
    // work area is used.
    if (::GetMonitorInfoW(::MonitorFromPoint(POINT{m_x, m_y}, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);

    CVizoToolBar* pParentBar = nullptr;
    if (m_pParentBtn != nullptr && m_pParentBtn->GetParentWnd() != nullptr)
        pParentBar = DYNAMIC_DOWNCAST(CVizoToolBar, m_pParentBtn->GetParentWnd());
    int x = m_x, y = m_y;
    // Beside a horizontal bar the frame slides left: with a right limit of 1920 and a width of
    // 100, x becomes 1819. Beside a vertical bar it flips to the bar's other side instead.
    if (x + size.cx > rectWork.right) {
        if (pParentBar == nullptr || pParentBar->IsHorizontal()) {
            x = rectWork.right - size.cx - 1;
        } else {
            CRect rectBar;
            pParentBar->GetWindowRect(&rectBar);
            x = rectBar.left - size.cx;
        }
    }
    // Flips above the button: y 1000, a button 22 high and a frame 128 high give 1000 - 22 - 128 -
    // 4 = 846. Without a button it moves up by its own height, but not past 0.
    if (y + size.cy > rectWork.bottom) {
        if (m_pParentBtn != nullptr)
            y = y - m_pParentBtn->GetRect().Height() - size.cy - 4;
        else
            y = std::max(y - static_cast<int>(size.cy), 0);
    }
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectClient;
    GetClientRect(&rectClient);
    m_pWndToolBar->SetWindowPos(nullptr, 2, 2, std::max(rectClient.Width() - 4, 0),
                                std::max(rectClient.Height() - 4, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInLayout = FALSE;
}

void CVizoDropDownFrame::OnDestroyFrame()
{
    s_openFrames.erase(std::remove(s_openFrames.begin(), s_openFrames.end(), this), s_openFrames.end());
    if (m_pParentBtn == nullptr)
        return;
    // The button must forget the frame before the bar is sent the button-up below, as that message
    // is handled at once. m_pParentBtn itself stays set, because PostNcDestroy still needs it.
    m_pParentBtn->m_pPopupMenu = nullptr;
    m_pParentBtn->m_nStyle &= ~TBBS_VIZO_PRESSED;
    CWnd* pParent = m_pParentBtn->GetParentWnd();
    auto* pBar = pParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pParent) : nullptr;
    if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd())) {
        // The bar ends the press that opened the frame.
        CPoint point;
        ::GetCursorPos(&point);
        // Mouse messages carry client coordinates, while GetCursorPos gives screen ones.
        pBar->ScreenToClient(&point);
        pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
}

void CVizoDropDownFrame::PostNcDestroy()
{
    if (m_pParentBtn != nullptr) {
        CVizoDropDownToolbarButton* pButton = m_pParentBtn;
        // Cleared before OnCancelMode, so code called back from there finds no button on this
        // frame.
        m_pParentBtn = nullptr;
        pButton->OnCancelMode();
    }
    // Comes last: the base class deletes the frame here.
    CMiniFrameWnd::PostNcDestroy();
}

LRESULT CVizoDropDownFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CMiniFrameWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        // Runs after the base class has accepted the window; -1 from either one stops the
        // creation.
        return OnCreateFrame(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_SIZE:
        if (m_pWndToolBar != nullptr && ::IsWindow(m_pWndToolBar->GetSafeHwnd())) {
            const int cx = LOWORD(lParam), cy = HIWORD(lParam);
            // Keeps a 2 pixel margin: a client area of 104 by 54 gives a bar of 100 by 50. The
            // lower bound of 0 covers windows smaller than the margins.
            m_pWndToolBar->SetWindowPos(nullptr, 2, 2, std::max(cx - 4, 0), std::max(cy - 4, 0),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_ERASEBKGND: {
        CRect rect;
        GetClientRect(&rect);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rect,
                   static_cast<HBRUSH>(VIZOGetGlobalData().m_brBarFace.GetSafeHandle()));
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        CDC* pDC = CDC::FromHandle(::BeginPaint(GetSafeHwnd(), &ps));
        CRect rect;
        GetClientRect(&rect);
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        if (m_pWndToolBar != nullptr && ::IsWindow(m_pWndToolBar->GetSafeHwnd()))
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                pVM->OnDrawFloatingToolbarBorder(pDC, m_pWndToolBar, rect);
        ::EndPaint(GetSafeHwnd(), &ps);
        return 0;
    }
    case WM_ACTIVATEAPP:
        // Another application becoming active closes the popup, except during customization.
        // Posting lets the activation message finish first.
        if (!wParam && !CVizoToolBar::IsCustomizeMode())
            PostMessage(WM_CLOSE);
        break;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        // Runs while the window handle is still valid, ahead of the base class's own handling.
        OnDestroyFrame();
        break;
    default:
        break;
    }
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}
