// CWinThread: a thread with a message loop. Run takes messages, offers each
// to PreTranslateMessage (the window chain, then the main window) before
// dispatching it, and calls OnIdle while the queue is empty: idle count 0
// updates the user interface (WM_IDLEUPDATECMDUI to the main window and its
// descendants), 1 frees temporary handle objects.
#pragma once

#include "CmdTarget.h"
#include "WinUser.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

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
