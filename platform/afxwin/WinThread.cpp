/*
 * Runs threads and their message loops. AfxBeginThread makes the object and starts AfxThreadEntry,
 * which records the object in the thread state, runs either the plain function or InitInstance and
 * Run, and at the end lets the object delete itself. Run alternates between OnIdle and
 * PumpMessage, which offers a message to PreTranslateMessage before dispatching it.
 * AfxPumpMessage, AfxIsIdleMessage and AfxProcessWndProcException forward to the calling thread's
 * object and have a simpler fallback for a thread without one.
 */
#include "WinThread.h"

#include "DC.h"
#include "GdiObject.h"
#include "Menu.h"
#include "ThreadState.h"
#include "WinApp.h"
#include "Wnd.h"

#include <vector>

IMPLEMENT_DYNCREATE(CWinThread, CCmdTarget)

CWinThread::CWinThread()
{
    m_nThreadID = ::GetCurrentThreadId();
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

// May run on another thread than the object's own, as when AfxBeginThread deletes one that could
// not start, so the state's pointer is cleared only if it names this object.
CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
    // Thread state may be gone already at process exit.
    if (AFX_THREAD_STATE* s = AfxGetThreadStateIfAlive(); s && s->m_pThread == this)
        s->m_pThread = nullptr;
}

namespace {

// Runs on the new thread. A failed InitInstance goes straight to ExitInstance, whereas
// CWinThread::Run calls ExitInstance itself on WM_QUIT. The result is held in a local because
// Delete may free pThread; it becomes the thread's exit code.
DWORD AfxThreadEntry(LPVOID pParam)
{
    auto* pThread = static_cast<CWinThread*>(pParam);
    AfxSetThread(pThread);
    UINT nResult;
    if (pThread->m_pfnThreadProc) {
        nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    } else if (!pThread->InitInstance()) {
        nResult = static_cast<UINT>(pThread->ExitInstance());
    } else {
        nResult = static_cast<UINT>(pThread->Run());
    }
    // Windows left open by the thread go with it; the object last.
    AfxUnlockTempMaps(TRUE);
    AfxSetThread(nullptr);
    pThread->Delete();
    return nResult;
}

} // namespace

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // Always made suspended, so the handle is stored before the thread can
    // end and delete this object.
    DWORD nThreadID = 0;
    HANDLE h = ::CreateThread(lpSecurityAttrs, nStackSize, &AfxThreadEntry, this, dwCreateFlags | CREATE_SUSPENDED,
                              &nThreadID);
    if (!h)
        return FALSE;
    m_hThread = h;
    m_nThreadID = nThreadID;
    // Once resumed, the thread may end and delete this object, so only the local handle is used
    // from here on.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(h);
    return TRUE;
}

// CreateThread is told to start suspended in any case, so the priority is set before the thread
// runs. After the resume an object with m_bAutoDelete set may delete itself at any time; a caller
// who wants to keep the pointer passes CREATE_SUSPENDED, clears the flag and then resumes the
// thread.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    auto* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CObject* pObject = pThreadClass ? pThreadClass->CreateObject() : nullptr;
    // An object of a class not derived from CWinThread gives null here and is deleted through
    // pObject, so it does not leak.
    auto* pThread = DYNAMIC_DOWNCAST(CWinThread, pObject);
    if (!pThread) {
        delete pObject;
        return nullptr;
    }
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

CWinThread* AfxGetThread()
{
    return AfxGetThreadState()->m_pThread;
}

void AfxSetThread(CWinThread* pThread)
{
    AfxGetThreadState()->m_pThread = pThread;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

// When Run ends, WM_QUIT is still in m_msgCur, so this is the code given to PostQuitMessage. The
// field starts zeroed, and a thread that took no message gives 0.
int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// Idle rounds count up from 0 until OnIdle returns FALSE or a message arrives; then messages are
// pumped until the queue is empty. A message accepted by IsIdleMessage starts the count at 0
// again, and after others the idle state stays as it was.
int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // 1. Idle work while nothing is waiting.
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // 2. Messages until the queue is empty; idle again after "real" ones.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// Returns FALSE only for WM_QUIT. WM_KICKIDLE is taken but not dispatched; what it does is count
// as activity in IsIdleMessage, so that Run starts idling afresh.
BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    AfxGetThreadState()->m_msgCur = m_msgCur;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // A mouse move to the same place and paint or caret-blink timers do not
    // count as activity, else idle work would run without end.
    AFX_THREAD_STATE* s = AfxGetThreadState();
    // Compared with the last move that counted: after a WM_MOUSEMOVE at (10, 10) a second one
    // there is ignored, but a WM_NCMOUSEMOVE at the same point counts, since the message number
    // differs.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (s->m_ptCursorLast == pMsg->pt && pMsg->message == s->m_nMsgLast)
            return FALSE;
        s->m_ptCursorLast = pMsg->pt;
        s->m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

namespace {

// Whether the window or one of its parents and owners runs a modal loop.
bool WinThreadInModalWindow(HWND hWnd)
{
    for (int nDepth = 0; hWnd && nDepth < 1000; hWnd = ::GetParent(hWnd), ++nDepth) // bound: owner cycles
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd); pWnd && (pWnd->m_nFlags & WF_MODALLOOP))
            return true;
    return false;
}

} // namespace

// Tries the thread's own message map for messages without a window, then the window chain, then
// the main window. TRUE means the message is used up and PumpMessage must not dispatch it.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(AfxGetSafeHwnd(pMainWnd), pMsg))
        return TRUE;
    // Messages for windows outside the main window's tree (other top-level
    // windows) get one more chance from the main window, unless a modal
    // window holds them: its loop gives them to it alone.
    if (pMainWnd && pMsg->hwnd && !WinThreadInModalWindow(pMsg->hwnd)) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), pMsg->message, 0, 0);
    if (!e)
        return FALSE;
    AFX_MSGCALL call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr};
    e->pfn(this, call);
    return TRUE;
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG)
{
    return FALSE;
}

void CWinThread::IdleUpdateUI()
{
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible()) {
        AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    // The thread's other shown frames (popup menus, floating bars) update
    // their commands too: they are top-level windows, not descendants.
    std::vector<HWND> frames;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&frames));
    // The handles were gathered first because handlers may create or destroy windows. The object
    // is looked up only at its turn, and IsWindow is tested again before pWnd is used a second
    // time.
    for (HWND h : frames) {
        if (pMainWnd && h == pMainWnd->m_hWnd)
            continue;
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (!pWnd || !pWnd->IsFrameWnd() || !::IsWindowVisible(h))
            continue;
        AfxCallWndProc(pWnd, h, WM_IDLEUPDATECMDUI, TRUE, 0);
        if (::IsWindow(h))
            pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
}

// Returns FALSE for count 0, so Run stops idling after one round unless an override asks for more.
// Only then does count 1 come, which frees the temporary objects if m_nTempMapLock is 0; pointers
// to them must not be kept across idle time.
BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        IdleUpdateUI();
    } else {
        AFX_THREAD_STATE* s = AfxGetThreadState();
        if (s->m_nTempMapLock == 0)
            AfxUnlockTempMaps(TRUE);
    }
    return lCount < 0;
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (pMsg->message == WM_CREATE)
        return -1; // the window is not made
    if (pMsg->message == WM_PAINT) {
        ::ValidateRect(pMsg->hwnd, nullptr); // or the paint would repeat for ever
        return 0;
    }
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    return 0;
}

BOOL AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    // Without a thread object the message is read straight into the thread state, and the
    // pre-translation walk gets no stop window.
    MSG& m = AfxGetThreadState()->m_msgCur;
    if (!::GetMessageW(&m, nullptr, 0, 0))
        return FALSE;
    if (m.message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(nullptr, &m)) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    return TRUE;
}

BOOL AfxIsIdleMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->IsIdleMessage(pMsg);
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->ProcessWndProcException(e, pMsg);
    return pMsg->message == WM_CREATE ? -1 : 0;
}

void AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}
