// CFrameWnd's help: F1 and Shift+F1 context help, the help ids of clicks,
// menu commands and system commands, and the hand-over to the application.
#include "FrameWnd.h"

#include "CmdUI.h"
#include "WinApp.h"

namespace {

// The help id of a system command (its prompt id in the command range).
DWORD_PTR SysCommandContext(UINT nID)
{
    return HID_BASE_COMMAND + AFX_IDS_SCFIRST + (((nID & 0xFFF0) - 0xF000) >> 4);
}

} // namespace

// Every window hands help to the application, which opens its help file
// (no help viewer here).
void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(dwData, nCmd);
}

void CWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->HtmlHelp(dwData, nCmd);
}

void CFrameWnd::OnUpdateContextHelp(CCmdUI* pCmdUI)
{
    CFrameWnd* pTop = GetTopLevelFrame();
    pCmdUI->SetCheck(pTop && pTop->m_bHelpMode == HELP_ACTIVE);
}

BOOL CFrameWnd::CanEnterHelpMode()
{
    // Not twice, and not while the mouse is held by someone else.
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop && pTop->m_bHelpMode != HELP_INACTIVE)
        return FALSE;
    HWND hCapture = ::GetCapture();
    return !hCapture || hCapture == m_hWnd;
}

void CFrameWnd::ExitHelpMode()
{
    if (m_bHelpMode == HELP_ACTIVE) {
        m_bHelpMode = HELP_INACTIVE;
        if (CWinApp* pApp = AfxGetApp())
            pApp->m_bHelpMode = FALSE;
    }
}

DWORD_PTR CFrameWnd::HelpContextFromPoint(POINT ptScreen)
{
    HWND hWnd = ::WindowFromPoint(ptScreen);
    if (!hWnd || (hWnd != m_hWnd && !::IsChild(m_hWnd, hWnd)))
        return 0; // outside this frame: no help
    const LRESULT nHit = ::SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    if (nHit != HTCLIENT) {
        // The caption buttons are their system commands; the rest of the
        // frame has an id per area.
        switch (nHit) {
        case HTCLOSE:
            return SysCommandContext(SC_CLOSE);
        case HTMINBUTTON:
            return SysCommandContext(SC_MINIMIZE);
        case HTMAXBUTTON:
            return SysCommandContext((::GetWindowLongW(hWnd, GWL_STYLE) & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE);
        case HTERROR:
        case HTNOWHERE:
            return 0;
        default:
            return HID_BASE_NCAREAS + static_cast<DWORD_PTR>(nHit);
        }
    }
    // Each window from the one clicked up to this frame may answer with an
    // id (-1: no help there); else the nearest frame's resource.
    for (HWND h = hWnd; h; h = ::GetParent(h)) {
        POINT pt = ptScreen;
        ::ScreenToClient(h, &pt);
        const LRESULT lResult = ::SendMessageW(h, WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (lResult != 0)
            return static_cast<DWORD_PTR>(lResult);
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd && pWnd->IsFrameWnd() && static_cast<CFrameWnd*>(pWnd)->m_nIDHelp != 0)
            return HID_BASE_RESOURCE + static_cast<CFrameWnd*>(pWnd)->m_nIDHelp;
        if (h == m_hWnd)
            break;
    }
    return 0;
}

BOOL CFrameWnd::ProcessHelpMsg(MSG& msg, DWORD_PTR& rContext)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
            rContext = 0;
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        rContext = HelpContextFromPoint(msg.pt);
        return TRUE;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        rContext = 0;
        return TRUE;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_SETCURSOR:
        return FALSE; // the help cursor stays
    default:
        break;
    }
    // Keys keep their accelerators: a command chosen so asks for its help.
    CWinThread* pThread = AfxGetThread();
    if (pThread && pThread->PreTranslateMessage(&msg))
        return FALSE;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return FALSE;
}

void CFrameWnd::OnContextHelp()
{
    // The mode lives on the top-level frame.
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop && pTop != this) {
        pTop->OnContextHelp();
        return;
    }
    if (!CanEnterHelpMode())
        return;
    CWinApp* pApp = AfxGetApp();
    m_bHelpMode = HELP_ACTIVE;
    if (pApp)
        pApp->m_bHelpMode = TRUE;
    const HWND hWndSelf = m_hWnd;
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_HELPMODEMESSAGE);
    HCURSOR hcurHelp = ::LoadCursorW(nullptr, IDC_HELP);
    HCURSOR hcurPrev = ::SetCursor(hcurHelp);
    ::SetCapture(m_hWnd);
    DWORD_PTR dwContext = 0;
    MSG msg;
    for (;;) {
        // A command chosen meanwhile ends the mode (it showed its own help);
        // so does losing the mouse or the window.
        if (!::IsWindow(hWndSelf) || m_bHelpMode != HELP_ACTIVE || ::GetCapture() != hWndSelf)
            break;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (ProcessHelpMsg(msg, dwContext))
            break;
        if (::IsWindow(hWndSelf) && m_bHelpMode == HELP_ACTIVE)
            ::SetCursor(hcurHelp);
    }
    if (!::IsWindow(hWndSelf))
        return;
    if (::GetCapture() == hWndSelf)
        ::ReleaseCapture();
    ::SetCursor(hcurPrev);
    ExitHelpMode();
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (dwContext != 0 && dwContext != static_cast<DWORD_PTR>(-1) && pApp)
        pApp->WinHelpInternal(dwContext);
}

void CFrameWnd::OnSysCommand(UINT nID, LPARAM)
{
    // In help mode a system command asks for its help instead.
    CFrameWnd* pTop = GetTopLevelFrame();
    if (!pTop)
        pTop = this;
    const UINT nCommand = nID & 0xFFF0;
    if (pTop->m_bHelpMode == HELP_ACTIVE && nCommand >= 0xF000 && nCommand < 0xF1F0 && nCommand != SC_KEYMENU &&
        nCommand != SC_MOUSEMENU) {
        pTop->ExitHelpMode();
        if (!SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(SysCommandContext(nCommand))))
            SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        return;
    }
    Default();
}
