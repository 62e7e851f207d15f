/*
 * Keeps a window as a shell application bar at a screen edge, or lets it float, and saves where it
 * stands. WindowProc takes in window messages and the shell's notifications and turns them into
 * docking, dragging, sliding and resizing. Docked placements run through SetPos, which lets the
 * shell correct the rectangle, moves the window and then records the rectangle and its depth. The
 * side, the depth for each edge and the floating rectangle live in m_Settings, shared by placing,
 * dragging and the registry code. Registration with the shell has to come before docking or
 * auto-hide, and state flags stop the bar's own moves from starting another placement.
 */
#include "VizoAppBarWnd.h"

#include "VizoAppBarLayout.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoVisualManager.h"
#include "WinShellDefs.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CVizoAppBarWnd, CWnd)

namespace ABL = VizoAppBarLayout;

namespace {

constexpr UINT_PTR kTimerAutoHide = 1;
// The timer repeats at this interval, so the bar leaves at the first tick that finds the cursor
// outside it, up to half a second after the cursor went.
constexpr UINT kAutoHideMs = 500;
// SWP_FRAMECHANGED forces a new WM_NCCALCSIZE even when the size stays the same; the borders
// depend on the side, so a move to another edge needs it.
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

// The window that stood before the bar when a full-screen program opened.
HWND g_hwndBeforeFullScreen = nullptr;

// The system cursor is shared, so it is loaded once and needs no destroying.
HCURSOR MoveCursor()
{
    static HCURSOR hCursor = ::LoadCursorW(nullptr, IDC_SIZEALL);
    return hCursor;
}

} // namespace

CVizoAppBarWnd::CVizoAppBarWnd()
{
    m_nSideAtDragStart = m_Settings.m_nSide;
    ComputeCaptionHeight();
}

CVizoAppBarWnd::~CVizoAppBarWnd()
{
    // Does nothing once the window handle is gone; WM_DESTROY has unregistered the bar by then.
    Unregister();
}

// Measures the caption font on a screen DC and adds padding scaled to the DPI; if there is no DC
// or no metrics, the global text height stands in. WM_NCCALCSIZE uses the result, so after a
// change the frame must be recalculated.
void CVizoAppBarWnd::ComputeCaptionHeight()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    CFont& font = pManager && pManager->IsLargeCaptionFont() ? gd.m_fontLarge : gd.m_fontRegular;
    int nText = gd.m_nTextHeightHorz;
    if (HDC hdc = ::GetDC(nullptr)) {
        HGDIOBJ hOld = ::SelectObject(hdc, font.GetSafeHandle());
        TEXTMETRICW tm{};
        if (::GetTextMetricsW(hdc, &tm))
            nText = tm.tmHeight;
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(nullptr, hdc);
    }
    m_nCaptionHeight = nText + CVizoGlobalUtils::ScaleByDPI(4);
}

// Starts a zeroed block with the size and window handle filled in; callers add the edge, rectangle
// or lParam their message needs.
APPBARDATA CVizoAppBarWnd::Data() const
{
    APPBARDATA d{};
    d.cbSize = sizeof(d);
    d.hWnd = GetSafeHwnd();
    return d;
}

// The block goes by reference because the shell writes its answer back into it, such as the
// corrected rc of ABM_QUERYPOS and ABM_SETPOS.
UINT_PTR CVizoAppBarWnd::Shell(DWORD dwMessage, APPBARDATA& data)
{
    return ::SHAppBarMessage(dwMessage, &data);
}

// Names the message by which the shell will call back; WindowProc hands it to OnShellNotify.
// Callers test m_bRegistered first, because ABM_NEW refuses a window already registered and the
// refusal would clear the flag.
BOOL CVizoAppBarWnd::Register()
{
    APPBARDATA d = Data();
    d.uCallbackMessage = VIZOMSG_DOVO_APPBAR_CALLBACK;
    m_bRegistered = Shell(ABM_NEW, d) ? TRUE : FALSE;
    return m_bRegistered;
}

void CVizoAppBarWnd::Unregister()
{
    if (!GetSafeHwnd() || !m_bRegistered)
        return;
    APPBARDATA d = Data();
    m_bRegistered = Shell(ABM_REMOVE, d) ? FALSE : TRUE;
}

// These metrics describe the primary display, so docking works from its edges with the origin at
// 0, 0.
void CVizoAppBarWnd::GetScreenRect(CRect& rect) const
{
    rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// Asks the shell where the bar may stand without reserving the space. The shell can push the outer
// edge inward, so the depth is noted before the call and applied again after it. A bottom bar 100
// deep on a 1080 high screen with a 40 high taskbar asks for 980 to 1080, gets 1040 as its bottom
// and ends at 940 to 1040.
void CVizoAppBarWnd::QueryPos(CRect& rect)
{
    if (!m_bRegistered)
        return;
    CRect s;
    GetScreenRect(s);
    const int nSide = m_Settings.m_nSide;
    int nDepth = 0;
    APPBARDATA d = Data();
    d.uEdge = static_cast<UINT>(nSide);
    d.rc = ABL::FullLength(nSide, rect, s, &nDepth);
    Shell(ABM_QUERYPOS, d);
    rect = ABL::ReapplyDepth(nSide, d.rc, nDepth);
}

void CVizoAppBarWnd::TakeRect(const CRect& rect)
{
    if (GetSafeHwnd())
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kMoveFlags);
}

// The central step of docking. nSide must be 0 to 3, since it goes to the shell as the ABE_ edge
// and indexes m_nDockDims. bNoShell leaves out ABM_SETPOS, so no space is reserved; bMove FALSE
// settles the rectangle but leaves the window where it is.
void CVizoAppBarWnd::SetPos(int nSide, CRect rect, BOOL bMove, BOOL bNoShell)
{
    if (!m_bRegistered)
        return;
    // The window's own moves below must not place it again.
    const BOOL bWasPlacing = m_bPlacing;
    m_bPlacing = TRUE;
    m_Settings.m_nSide = nSide;
    QueryPos(rect);
    // If a notification leads back here while the shell handles ABM_SETPOS, the inner call must
    // not send a second one.
    if (!bNoShell && !m_bSettingPos) {
        m_bSettingPos = TRUE;
        APPBARDATA d = Data();
        d.uEdge = static_cast<UINT>(nSide);
        d.rc = rect;
        Shell(ABM_SETPOS, d);
        // The shell may adjust the rectangle once more, and the window has to take the one it
        // granted.
        rect = d.rc;
        m_bSettingPos = FALSE;
    }
    if (bMove)
        TakeRect(rect);
    m_bPlacing = bWasPlacing;
    // With auto-hide active the rectangle is normally the 2 pixel strip. Recording it would lose
    // the full depth SlideIn returns to. UpdatePos passes the full rectangle and sets m_bUpdating
    // so that it is recorded.
    if (m_bAutoHideActive && !m_bUpdating)
        return;
    m_rectDocked = rect;
    m_Settings.m_nDockDims[nSide] = ABL::DepthOf(nSide, rect);
}

// Docks with the depth last kept for that side, so every edge remembers its own size.
BOOL CVizoAppBarWnd::DockAt(int nSide, BOOL bMove, BOOL bNoShell)
{
    if (nSide < 0 || nSide > 3)
        return FALSE;
    CRect s;
    GetScreenRect(s);
    SetPos(nSide, ABL::EdgeRect(nSide, s, m_Settings.m_nDockDims[nSide]), bMove, bNoShell);
    m_bAtEdge = TRUE;
    return TRUE;
}

// Claims or releases the edge in m_nSide for auto-hide. The shell grants one auto-hide bar per
// edge, so a claim fails when another window holds it, and a release works only while m_nSide
// still names the edge that was claimed. Callers fall back to plain docking on FALSE.
BOOL CVizoAppBarWnd::RegisterAutoHide(BOOL bRegister, BOOL bMove, BOOL bNoShell)
{
    if (!m_bRegistered)
        return FALSE;
    const int nSide = m_Settings.m_nSide;
    if (nSide < 0 || nSide > 3)
        return FALSE;
    APPBARDATA d = Data();
    d.uEdge = static_cast<UINT>(nSide);
    const HWND hwndEdge = reinterpret_cast<HWND>(Shell(ABM_GETAUTOHIDEBAR, d));
    if (bRegister) {
        // Settings may ask for auto-hide while the feature flags do not allow it; the claim is
        // then refused.
        if (m_Settings.m_bAutoHide && !(m_dwFeatures & ABL::kAutoHide))
            return FALSE;
        if (hwndEdge && hwndEdge != GetSafeHwnd())
            return FALSE;
        d.lParam = TRUE;
        if (!Shell(ABM_SETAUTOHIDEBAR, d))
            return FALSE;
        // Set before SetPos, so that the strip reserved next does not replace m_rectDocked.
        m_bAutoHideActive = TRUE;
        CRect s;
        GetScreenRect(s);
        SetPos(nSide, ABL::EdgeRect(nSide, s, 2), bMove, bNoShell);
        SetTimer(kTimerAutoHide, kAutoHideMs, nullptr);
        return TRUE;
    }
    if (hwndEdge != GetSafeHwnd() || !m_bAutoHideActive)
        return FALSE;
    d.lParam = FALSE;
    if (!Shell(ABM_SETAUTOHIDEBAR, d))
        return FALSE;
    // Cleared before DockAt, so that SetPos records the full rectangle again.
    m_bAutoHideActive = FALSE;
    m_bSlidOut = FALSE;
    DockAt(nSide, bMove, bNoShell);
    return TRUE;
}

// Moves the bar to an edge or lets it float, registering it first if needed. An auto-hide bar is
// placed at full depth without reserving space; then RegisterAutoHide reserves the 2 pixel strip,
// and the window stays fully visible until the timer slides it out.
BOOL CVizoAppBarWnd::SetSide(int nSide)
{
    if (nSide == CVizoAppBarSettings::kFloating)
        return (m_dwFeatures & ABL::kFloat) ? Float() : FALSE;
    if (nSide < 0 || nSide > 3)
        return FALSE;
    if (!(m_dwFeatures & (ABL::IsVerticalSide(nSide) ? ABL::kDockSides : ABL::kDockTopBottom)))
        return FALSE;
    if (!m_bRegistered && !Register())
        return FALSE;
    // bA means auto-hide is active now; bN means it is wanted by the settings but not yet claimed.
    const BOOL bA = m_bAutoHideActive;
    const BOOL bN = !bA && m_Settings.m_bAutoHide;
    if (bA) {
        // The old edge has to be released while m_nSide still names it; the window is not moved
        // here because the next call places it.
        RegisterAutoHide(FALSE, FALSE, TRUE);
        DockAt(nSide, TRUE, TRUE);
    } else if (bN) {
        DockAt(nSide, TRUE, TRUE);
    } else {
        DockAt(nSide, TRUE, FALSE);
    }
    // The edge could not be claimed, so the bar docks normally. The window already stands there,
    // and this call just reserves the space.
    if ((bA || bN) && !RegisterAutoHide(TRUE, FALSE, FALSE))
        DockAt(nSide, FALSE, FALSE);
    return TRUE;
}

BOOL CVizoAppBarWnd::Float()
{
    if (!(m_dwFeatures & ABL::kFloat))
        return FALSE;
    if (m_bRegistered) {
        // Auto-hide goes first, because RegisterAutoHide refuses once the bar is unregistered.
        if (m_bAutoHideActive)
            RegisterAutoHide(FALSE, FALSE, TRUE);
        Unregister();
        m_bAtEdge = FALSE;
        m_bSlidOut = FALSE;
    }
    // Set before the move, so that the frame recalculated by TakeRect gets the borders of a
    // floating bar.
    m_Settings.m_nSide = CVizoAppBarSettings::kFloating;
    TakeRect(m_Settings.m_rectFloat);
    return TRUE;
}

// Keeps the wish even when the bar is not registered, though it then answers FALSE; SetSide and
// OnDragEnd apply it later. Turning it on leaves the window in place for the timer to slide out,
// turning it off moves it back to its docked rectangle.
BOOL CVizoAppBarWnd::SetAutoHide(BOOL bAutoHide)
{
    if (!(m_dwFeatures & ABL::kAutoHide))
        return FALSE;
    m_Settings.m_bAutoHide = bAutoHide;
    return m_bRegistered ? RegisterAutoHide(bAutoHide, !bAutoHide, FALSE) : FALSE;
}

void CVizoAppBarWnd::SetAlwaysOnTop(BOOL bOnTop)
{
    if (!(m_dwFeatures & ABL::kAlwaysOnTop))
        return;
    m_Settings.m_bAlwaysOnTop = bOnTop;
    if (GetSafeHwnd())
        ::SetWindowPos(GetSafeHwnd(), bOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Takes the depth the window has now and lays it along the whole edge, so a resized bar keeps its
// new depth. A bar that is slid out is skipped, since its 2 pixels would be taken for the depth.
void CVizoAppBarWnd::UpdatePos()
{
    if (!m_bRegistered || (m_bAutoHideActive && m_bSlidOut))
        return;
    const int nSide = m_Settings.m_nSide;
    if (nSide < 0 || nSide > 3)
        return;
    CRect w, s;
    GetWindowRect(w);
    GetScreenRect(s);
    const CRect strip = ABL::EdgeRect(nSide, s, ABL::DepthOf(nSide, w));
    if (strip == m_rectDocked)
        return;
    m_bUpdating = TRUE;
    // An auto-hide bar that is showing must not reserve its full depth, so the shell is left out
    // for it.
    SetPos(nSide, strip, TRUE, m_bAutoHideActive);
    m_bUpdating = FALSE;
}

void CVizoAppBarWnd::SlideOut()
{
    if (!m_bRegistered || !m_bAutoHideActive)
        return;
    const int nSide = m_Settings.m_nSide;
    if (nSide < 0 || nSide > 3)
        return;
    const CRect target = ABL::EdgeRect(nSide, m_rectDocked, 2);
    // Set before sliding: the moves bring WM_MOVE and WM_SIZE, and UpdatePos ignores them while
    // this flag stands.
    m_bSlidOut = TRUE;
    Slide(target);
}

void CVizoAppBarWnd::SlideIn()
{
    if (!m_bRegistered || !m_bAutoHideActive)
        return;
    Slide(m_rectDocked);
    // Cleared after the slide for the same reason. The timer is started again because the tick
    // that slid the bar out killed it.
    m_bSlidOut = FALSE;
    SetTimer(kTimerAutoHide, kAutoHideMs, nullptr);
}

// Animates when the system drags full windows and animation is not disabled, then takes the target
// rectangle in either case.
void CVizoAppBarWnd::Slide(const CRect& t)
{
    if (!m_bRegistered || !GetSafeHwnd())
        return;
    BOOL bFullDrag = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    if (!m_bDisableAnimation && bFullDrag) {
        CRect w;
        GetWindowRect(w);
        // One edge is common to both rectangles, so the sum of the differences is the way to
        // travel. A left bar going from 0..200 to 0..2 gets dx = 2 - 200 = -198.
        const int dx = (t.left + t.right) - (w.left + w.right);
        const int dy = (t.top + t.bottom) - (w.top + w.bottom);
        const bool bIn = t.Height() > w.Height() || t.Width() > w.Width();
        CPoint ptStart = w.TopLeft();
        // Coming in, the window first gets its full size, shifted back by the whole way: for
        // 0..200 with dx 198 it starts at -198..2, showing the same 2 pixels as before.
        if (bIn) {
            CRect r = t;
            r.OffsetRect(-dx, -dy);
            SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            ptStart = r.TopLeft();
        }
        const DWORD dwStart = ::GetTickCount();
        // Bounded steps: a clock that stands still (tests) cannot hold the bar.
        for (int nStep = 0; nStep < 64; ++nStep) {
            // The unsigned subtraction stays right when the tick count wraps around.
            const int e = static_cast<int>(::GetTickCount() - dwStart);
            if (e >= ABL::kSlideMs)
                break;
            const POINT p = ABL::SlideStep(ptStart, dx, dy, e);
            SetWindowPos(nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (bIn)
                UpdateWindow();
            else
                ::RedrawWindow(::GetDesktopWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            ::Sleep(5);
        }
    }
    // The steps move the window without resizing it, so this sets the exact final size, and covers
    // the case without animation.
    TakeRect(t);
}

void CVizoAppBarWnd::GetBorderSizes(CRect& rect) const
{
    rect = ABL::BorderSizes(m_Settings.m_nSide, IsFloating() != FALSE, ::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
}

// In window coordinates, as the window DC expects. With borders of 4, a width of 200 and a caption
// height of 20 the result is 4, 4, 196, 24.
void CVizoAppBarWnd::GetCaptionRect(CRect& rect) const
{
    CRect w, b;
    GetWindowRect(w);
    GetBorderSizes(b);
    rect.SetRect(b.left, b.top, w.Width() - b.right, b.top + m_nCaptionHeight);
}

// The text comes from another window, which may have been destroyed since, so its handle is tested
// before use.
CString CVizoAppBarWnd::GetCaptionText()
{
    if (m_hwndCaption && ::IsWindow(m_hwndCaption)) {
        CString str;
        CWnd::FromHandle(m_hwndCaption)->GetWindowText(str);
        return str;
    }
    return L"SideBar";
}

void CVizoAppBarWnd::OnDrawBorder(CDC* pDC)
{
    CRect w, b;
    GetWindowRect(w);
    w.OffsetRect(-w.left, -w.top);
    GetBorderSizes(b);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnDrawAppBarBorder(pDC, this, w, b);
}

void CVizoAppBarWnd::OnDrawCaption(CDC* pDC)
{
    CRect r;
    GetCaptionRect(r);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnDrawAppBarCaption(pDC, this, r, GetCaptionText());
}

// pt is in screen coordinates, like the window and client rectangles, while the caption rectangle
// is relative to the window. A negative answer means no part was matched, and the default
// procedure decides.
UINT CVizoAppBarWnd::HitTest(CPoint pt, BOOL bCaption)
{
    ABL::HIT_INPUT in{};
    CRect w, c, cap, b;
    GetWindowRect(w);
    GetClientRect(c);
    ClientToScreen(c);
    GetCaptionRect(cap);
    GetBorderSizes(b);
    in.rcWindow = w;
    in.rcClient = c;
    in.rcCaption = cap;
    in.rcBorders = b;
    in.bFloating = IsFloating() != FALSE;
    in.sizeCorner = SIZE{::GetSystemMetrics(SM_CXCURSOR) / 2, ::GetSystemMetrics(SM_CYCURSOR) / 2};
    const int nHit = ABL::HitTest(in, pt, bCaption != FALSE);
    if (nHit >= 0)
        return static_cast<UINT>(nHit);
    return static_cast<UINT>(CWnd::DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
}

// During a drag or a sizing loop the user is placing the bar, so the notification is passed over.
void CVizoAppBarWnd::OnAppBarPosChanged()
{
    if (!m_bInSizeMove && !m_bDragging)
        UpdatePos();
}

void CVizoAppBarWnd::OnAppBarFullScreenApp(BOOL bOpen)
{
    if (!GetSafeHwnd())
        return;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (bOpen) {
        // Read before the bar goes to the bottom, because afterwards its neighbour in the Z order
        // is a different one.
        g_hwndBeforeFullScreen = ::GetWindow(GetSafeHwnd(), GW_HWNDPREV);
        ::SetWindowPos(GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, flags);
        return;
    }
    if (m_Settings.m_bAlwaysOnTop)
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, flags);
    else if (g_hwndBeforeFullScreen && ::IsWindow(g_hwndBeforeFullScreen))
        ::SetWindowPos(GetSafeHwnd(), g_hwndBeforeFullScreen, 0, 0, 0, 0, flags);
    g_hwndBeforeFullScreen = nullptr;
}

// BOOL values may be any nonzero number, so both sides are reduced to true or false before
// comparing.
void CVizoAppBarWnd::OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop)
{
    if ((bAutoHide != FALSE) != (m_Settings.m_bAutoHide != FALSE))
        SetAutoHide(bAutoHide);
    if ((bAlwaysOnTop != FALSE) != (m_Settings.m_bAlwaysOnTop != FALSE))
        SetAlwaysOnTop(bAlwaysOnTop);
}

// Gives each bar index its own key; index 0 ends in VIZOAppBar-0.
CString CVizoAppBarWnd::GetStateKey(LPCTSTR lpszProfileName, int nIndex)
{
    CString strKey;
    strKey.Format(L"%sVIZOAppBar-%d", static_cast<LPCTSTR>(VIZOGetRegPath(L"VIZOAppBars", lpszProfileName)), nIndex);
    return strKey;
}

BOOL CVizoAppBarWnd::LoadState(LPCTSTR lpszProfileName, int nIndex)
{
    // Works on a copy: if the key cannot be opened, the current settings stay untouched.
    CVizoAppBarSettings s = m_Settings;
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        if (!reg.Open(GetStateKey(lpszProfileName, nIndex)))
            return FALSE;
        // Saved state is outside input: a value of another type or size
        // counts as missing, and what is read is made sane before use.
        const HKEY hKey = reg.GetCurrentKey();
        s.ReadValues([hKey](LPCTSTR name, DWORD& dwType, std::vector<std::uint8_t>& bytes) {
            // The first query fetches type and size, so that empty values and those above 4096
            // bytes are rejected before memory is taken.
            DWORD cb = 0;
            if (::RegQueryValueExW(hKey, name, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS || cb == 0 ||
                cb > 4096)
                return false;
            bytes.resize(cb);
            // A value that changed size between the two queries is rejected too.
            return ::RegQueryValueExW(hKey, name, nullptr, &dwType, bytes.data(), &cb) == ERROR_SUCCESS &&
                   cb == bytes.size();
        });
    }
    CRect screen;
    GetScreenRect(screen);
    // The whole screen serves as the work area if the system call fails.
    RECT work = screen;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    s.Sanitize(screen, work);
    m_Settings = s;
    // Without a window the settings are just stored; with one they are applied at once.
    if (GetSafeHwnd()) {
        if (m_Settings.m_nSide == CVizoAppBarSettings::kFloating)
            Float();
        else
            SetSide(m_Settings.m_nSide);
    }
    return TRUE;
}

BOOL CVizoAppBarWnd::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetStateKey(lpszProfileName, nIndex)))
        return FALSE;
    const BOOL bOk = m_Settings.WriteValues([&reg](LPCTSTR name, int n) { return reg.Write(name, n); },
                                            [&reg](LPCTSTR name, const RECT& r) { return reg.Write(name, r); });
    // The values written stay; the caller hears that the placement was not all kept.
    if (!bOk)
        std::fprintf(stderr, "app bar: placement under %ls not all written\n",
                     static_cast<LPCTSTR>(GetStateKey(lpszProfileName, nIndex)));
    return bOk;
}

// ---- messages ----

void CVizoAppBarWnd::OnNcPaint()
{
    HDC hdc = ::GetWindowDC(GetSafeHwnd());
    if (!hdc)
        return;
    CRect w, c;
    GetWindowRect(w);
    GetClientRect(c);
    ClientToScreen(c);
    // Turns the client rectangle into window coordinates, so it can be cut out of the DC and the
    // frame drawing does not paint over the contents.
    c.OffsetRect(-w.left, -w.top);
    ::ExcludeClipRect(hdc, c.left, c.top, c.right, c.bottom);
    CDC* pDC = CDC::FromHandle(hdc);
    OnDrawBorder(pDC);
    OnDrawCaption(pDC);
    ::ReleaseDC(GetSafeHwnd(), hdc);
}

// Starts from the present window rectangle, so that a press released without a move still ends
// with a usable m_rectDrag. The anchor is in client coordinates and has a negative y when the
// caption was grabbed.
void CVizoAppBarWnd::StartDrag(CPoint ptClient)
{
    GetWindowRect(m_rectDrag);
    m_ptDragAnchor = ptClient;
    m_bDragging = TRUE;
    // OnCancelDrag returns to this side, and OnDragEnd needs it to release auto-hide on the edge
    // where it was claimed.
    if (m_bRegistered)
        m_nSideAtDragStart = m_Settings.m_nSide;
    if (m_bAutoHideActive)
        KillTimer(kTimerAutoHide);
    SetCapture();
    ::SetCursor(MoveCursor());
}

// ProposeDrag chooses between an edge and floating for the cursor position. At an edge the shell
// is just queried, so no space is reserved until the button is released.
void CVizoAppBarWnd::OnDragMove(CPoint ptClient)
{
    CPoint p = ptClient;
    ClientToScreen(&p);
    RECT work{};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect s;
    GetScreenRect(s);
    const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const ABL::DRAG_PROPOSAL prop = ABL::ProposeDrag(p, work, s, m_dwFeatures, bCtrl,
                                                 SIZE{::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)},
                                                 m_Settings.m_nDockDims);
    if (!prop.bFloat) {
        // QueryPos does nothing for an unregistered bar, so a floating one registers as soon as it
        // reaches an edge.
        if (!m_bRegistered)
            Register();
        if (!m_bRegistered)
            return;
        if (!m_bAtEdge)
            m_ptDragAnchor = ptClient;
        m_bAtEdge = TRUE;
        m_Settings.m_nSide = prop.nSide;
        m_rectDrag = prop.rc;
        QueryPos(m_rectDrag);
        SetWindowPos(nullptr, m_rectDrag.left, m_rectDrag.top, m_rectDrag.Width(), m_rectDrag.Height(), kMoveFlags);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    }
    CRect& f = reinterpret_cast<CRect&>(m_Settings.m_rectFloat);
    // With no floating rectangle yet, one is made at the cursor from four times the first two
    // default dimensions.
    if (f.IsRectEmpty())
        f.SetRect(p.x, p.y, p.x + 4 * CVizoAppBarSettings::kDefaultDims[0], p.y + 4 * CVizoAppBarSettings::kDefaultDims[1]);
    // Client coordinates move with the window, so the difference is the step since the last move.
    // With the anchor at 10, -8 and the cursor at 15, -6 the bar goes 5 right and 2 down.
    f.OffsetRect(ptClient - m_ptDragAnchor);
    // After leaving an edge the rectangle may lie far from the cursor. With a caption height of 20
    // and the cursor at 500, 300 its corner goes to 480, 280.
    if (!f.PtInRect(p))
        f.OffsetRect(p.x - m_nCaptionHeight - f.left, p.y - m_nCaptionHeight - f.top);
    SetWindowPos(nullptr, f.left, f.top, f.Width(), f.Height(), kMoveFlags);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The registration stays for now; Float gives it up when the drag ends, so a cancelled drag
    // can still return to the edge.
    m_bAtEdge = FALSE;
    m_bSlidOut = FALSE;
}

// Finishes the drag at an edge or, through Float, loose; Float unregisters the bar, which ends the
// work here.
void CVizoAppBarWnd::OnDragEnd()
{
    ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_bDragging = FALSE;
    if (!m_bAtEdge)
        Float();
    if (!m_bRegistered)
        return;
    const BOOL bA = m_bAutoHideActive;
    const BOOL bN = !bA && m_Settings.m_bAutoHide;
    if (bA) {
        const int nSide = m_Settings.m_nSide;
        // Auto-hide was claimed on the edge where the drag began, so that side is put back for the
        // release. DockAt writes m_nSide as well, hence the new side is restored afterwards.
        m_Settings.m_nSide = m_nSideAtDragStart;
        RegisterAutoHide(FALSE, FALSE, TRUE);
        m_Settings.m_nSide = nSide;
    }
    SetPos(m_Settings.m_nSide, m_rectDrag, TRUE, bA || bN);
    m_bAtEdge = TRUE;
    // If the new edge cannot be claimed, the same place is docked normally and its space reserved.
    if ((bA || bN) && !RegisterAutoHide(TRUE, FALSE, FALSE))
        SetPos(m_Settings.m_nSide, m_rectDrag, FALSE, FALSE);
}

// A bar docked at the start is still registered, even if it was dragged loose, and returns to its
// recorded rectangle. m_bDragging is cleared after the move, so that the resulting WM_MOVE does
// not start a placement.
void CVizoAppBarWnd::OnCancelDrag()
{
    if (!m_bDragging)
        return;
    if (m_bRegistered) {
        m_Settings.m_nSide = m_nSideAtDragStart;
        TakeRect(m_rectDocked);
    } else {
        TakeRect(m_Settings.m_rectFloat);
    }
    if (m_bAutoHideActive)
        SetTimer(kTimerAutoHide, kAutoHideMs, nullptr);
    m_bDragging = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
}

LRESULT CVizoAppBarWnd::OnShellNotify(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case ABN_STATECHANGE: {
        APPBARDATA d = Data();
        // ABM_GETSTATE reports the taskbar's own settings, so the bar follows the taskbar in
        // auto-hide and staying on top.
        const UINT_PTR state = Shell(ABM_GETSTATE, d);
        OnAppBarStateChange((state & ABS_AUTOHIDE) != 0, (state & ABS_ALWAYSONTOP) != 0);
        break;
    }
    case ABN_POSCHANGED: OnAppBarPosChanged(); break;
    case ABN_FULLSCREENAPP: OnAppBarFullScreenApp(lParam != 0); break;
    case ABN_WINDOWARRANGE: OnAppBarWindowArrange(lParam != 0); break;
    default: break;
    }
    return 0;
}

LRESULT CVizoAppBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message whose registration failed has the number 0, which must not match
    // WM_NULL.
    if (message != 0 && message == VIZOMSG_DOVO_APPBAR_CALLBACK)
        return OnShellNotify(wParam, lParam);
    if (message != 0 && message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        ComputeCaptionHeight();
        // The caption height may have changed, so the client area is worked out again without
        // moving the window.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        SendMessageToDescendants(message, wParam, lParam, TRUE, TRUE);
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return 0;
    }
    // Signed extraction keeps negative coordinates on displays left of or above the primary one.
    // Client mouse messages carry client coordinates, the non-client ones and WM_NCHITTEST screen
    // coordinates.
    const CPoint ptClient(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: {
        // A frameless top-level window the display manages (a docked bar
        // is its dock), never an unmanaged popup.
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        if (r != -1)
            ::PlatformSetFloatingFrame(GetSafeHwnd(), TRUE);
        return r;
    }
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (wParam)
            r = &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        CRect b;
        GetBorderSizes(b);
        r->left += b.left;
        r->top += b.top + m_nCaptionHeight;
        r->right -= b.right;
        r->bottom -= b.bottom;
        // A slid-out strip can be thinner than its borders: 0..2 with a right border of 4 would
        // end at -2, so it is held at zero width.
        r->right = std::max(r->right, r->left);
        r->bottom = std::max(r->bottom, r->top);
        return 0;
    }
    case WM_NCHITTEST: {
        UINT nHit = HitTest(ptClient, TRUE);
        // GetAsyncKeyState reads the physical buttons, so swapped buttons have to be allowed for.
        // A press on the caption may thus arrive as a client or a non-client message, and both
        // start the drag.
        const int vkPrimary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
        if (nHit == HTCAPTION && (::GetAsyncKeyState(vkPrimary) & 0x8000))
            nHit = HTCLIENT;
        if (m_bRegistered)
            nHit = static_cast<UINT>(ABL::DockedHit(m_Settings.m_nSide, static_cast<int>(nHit)));
        return nHit;
    }
    case WM_NCPAINT: OnNcPaint(); return 0;
    case WM_NCLBUTTONDOWN:
        // The caption drags the bar itself, never the system's move loop.
        if (wParam == HTCAPTION) {
            CPoint p = ptClient;
            ScreenToClient(&p);
            StartDrag(p);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: StartDrag(ptClient); break;
    case WM_MOUSEMOVE:
        if (m_bDragging) {
            OnDragMove(ptClient);
            return 0;
        }
        // The strip may consist of client or frame area, so WM_NCMOUSEMOVE brings the bar back as
        // well.
        if (!m_bInSizeMove && m_bSlidOut && m_Settings.m_bAutoHide)
            SlideIn();
        break;
    case WM_LBUTTONUP:
        if (m_bDragging)
            OnDragEnd();
        break;
    case WM_CANCELMODE: {
        // The default handling runs first, then the drag is undone.
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        OnCancelDrag();
        return r;
    }
    case WM_TIMER:
        if (wParam == kTimerAutoHide) {
            // Ticks during a drag change nothing. While the cursor is over the bar the timer keeps
            // running and looks again at the next tick.
            if (!m_bDragging) {
                CPoint p;
                ::GetCursorPos(&p);
                CRect w;
                GetWindowRect(w);
                if (!w.PtInRect(p)) {
                    SlideOut();
                    KillTimer(kTimerAutoHide);
                }
            }
            return 0;
        }
        break;
    case WM_NCMOUSEMOVE:
        if (m_bSlidOut && m_Settings.m_bAutoHide)
            SlideIn();
        break;
    case WM_ACTIVATE: {
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        if (m_bRegistered) {
            APPBARDATA d = Data();
            Shell(ABM_ACTIVATE, d);
            // The timer may be stopped by now, so losing the activation starts it again.
            if (LOWORD(wParam) == WA_INACTIVE && m_bAutoHideActive)
                SetTimer(kTimerAutoHide, kAutoHideMs, nullptr);
        }
        return r;
    }
    case WM_ENTERSIZEMOVE:
        if (m_bRegistered && !m_bDragging) {
            m_bInSizeMove = TRUE;
            // Remembers the rectangle before sizing, so that WM_EXITSIZEMOVE can tell whether
            // anything changed.
            GetWindowRect(m_rectDocked);
        }
        return 0;
    case WM_EXITSIZEMOVE:
        if (m_bRegistered && m_bInSizeMove) {
            m_bInSizeMove = FALSE;
            CRect w;
            GetWindowRect(w);
            if (w != m_rectDocked)
                UpdatePos();
        } else if (!m_bRegistered && !m_bAtEdge) {
            // A floating bar's new place is kept for the next Float and for SaveState.
            GetWindowRect(&m_Settings.m_rectFloat);
        }
        return 0;
    case WM_MOVE:
    case WM_SIZE: {
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        // Catches moves made from outside; sizing, dragging and SetPos do their own placing.
        if (m_bRegistered && !m_bInSizeMove && !m_bDragging && !m_bPlacing)
            UpdatePos();
        return r;
    }
    case WM_WINDOWPOSCHANGED: {
        // The default handling sends WM_MOVE and WM_SIZE, so the shell hears of the change after
        // they have been dealt with.
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        if (m_bRegistered) {
            APPBARDATA d = Data();
            Shell(ABM_WINDOWPOSCHANGED, d);
        }
        return r;
    }
    case WM_SETTINGCHANGE: {
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        // A work area changed by application bars (ours among them) is not
        // a reason to dock again: bars hear of each other as ABN_POSCHANGED.
        if (wParam != SPI_SETWORKAREA && !m_bPlacing && !m_bSettingPos && !m_bDragging && !m_bInSizeMove)
            SetSide(m_Settings.m_nSide);
        return r;
    }
    case WM_THEMECHANGED: {
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
            pManager->OnUpdateSystemColors();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        return r;
    }
    case WM_DESTROY:
        // Has to happen while the handle is still valid, because Unregister needs it to name the
        // bar to the shell.
        Unregister();
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
