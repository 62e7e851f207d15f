// CWinThread: a thread with a message loop. Run takes messages, offers each
// to PreTranslateMessage (the window chain, then the main window) before
// dispatching it, and calls OnIdle while the queue is empty: idle count 0
// updates the user interface (WM_IDLEUPDATECMDUI to the main window and its
// descendants), 1 frees temporary handle objects.
#pragma once

#include "CmdTarget.h"
#include "WinUser.h"

class CWnd;

// A worker thread's function; its answer is the thread's exit code.
using AFX_THREADPROC = UINT (*)(LPVOID);

class CWinThread : public CCmdTarget {
    DECLARE_DYNCREATE(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    // Starts the thread (CREATE_SUSPENDED keeps it waiting for ResumeThread).
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
    }
    operator HANDLE() const { return AfxIsNullObject(this) ? nullptr : m_hThread; }

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    // Messages posted to the thread (no window) through ON_THREAD_MESSAGE.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
    virtual void Delete();

protected:
    // The idle update of the main window and its descendants.
    void IdleUpdateUI();
};

// Worker threads run the function; user-interface threads make an object of
// the class and run InitInstance, Run and ExitInstance. The object deletes
// itself at the end unless m_bAutoDelete is cleared (create suspended to
// clear it safely).
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

// The thread object of the calling thread (the application on its thread).
CWinThread* AfxGetThread();
void AfxSetThread(CWinThread* pThread);
// One message of the current thread's loop; FALSE on WM_QUIT.
BOOL AfxPumpMessage();
BOOL AfxIsIdleMessage(MSG* pMsg);
LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg);
void AfxPostQuitMessage(int nExitCode);

// Thread messages: void handler(WPARAM, LPARAM).
AFX_DEFINE_THUNK(AfxThunkThreadMessage, void(WPARAM, LPARAM), H::Call(p, c.wParam, c.lParam); return 0;)
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, AfxSig_msg, nullptr, &AfxThunkThreadMessage<&ThisClass::memberFxn>},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000u, 0, 0, 0, AfxSig_msg, &(nMessageVariable), &AfxThunkThreadMessage<&ThisClass::memberFxn>},
