// Threads of the class library: worker functions and user-interface
// threads with a loop of their own, each with its own thread object.
#include "AfxWinTestFixture.h"

#include <atomic>

namespace {

// Runs on the new thread. It stores 7 only if the library knows a thread object there, and its
// return value becomes the thread's exit code.
UINT Worker(LPVOID pParam)
{
    auto* pValue = static_cast<std::atomic<int>*>(pParam);
    *pValue = AfxGetThread() != nullptr ? 7 : -1;
    return 42;
}

// Progress of the interface thread: 1 once its window exists, 2 once ExitInstance finds the main
// window pointer cleared.
std::atomic<int> g_nUiState{0};

class CUiThread : public CWinThread {
    DECLARE_DYNCREATE(CUiThread)
public:
    BOOL InitInstance() override
    {
        // Fails unless this runs on the new thread with this very object registered for it.
        if (AfxGetThread() != this)
            return FALSE;
        auto* pWnd = new CWnd;
        if (!pWnd->CreateEx(0, nullptr, L"ui", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
            delete pWnd;
            return FALSE;
        }
        // A second pointer, because m_pMainWnd is expected to be null by ExitInstance, which still
        // has to delete the object.
        m_pOwned = pWnd;
        m_pMainWnd = pWnd;
        g_nUiState = 1;
        // Closing the main window ends the thread's loop.
        pWnd->PostMessage(WM_CLOSE);
        return TRUE;
    }
    int ExitInstance() override
    {
        if (g_nUiState == 1 && m_pMainWnd == nullptr)
            g_nUiState = 2;
        delete m_pOwned;
        return 5;
    }
    CWnd* m_pOwned = nullptr;
};
IMPLEMENT_DYNCREATE(CUiThread, CWinThread)

class ThreadTest : public AfxWinTest {};

TEST_F(ThreadTest, WorkersRunWithAThreadObjectAndAnswerTheirExitCode)
{
    std::atomic<int> value{0};
    CWinThread* pThread = AfxBeginThread(&Worker, &value, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    // Set while the thread is still suspended: a finished thread would otherwise delete its
    // object, and the handle and exit code are read after the end. The test deletes the object
    // itself.
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD dwExit = 0;
    EXPECT_TRUE(GetExitCodeThread(pThread->m_hThread, &dwExit));
    EXPECT_EQ(dwExit, 42u);
    EXPECT_EQ(value, 7);
    delete pThread;
}

TEST_F(ThreadTest, InterfaceThreadsRunTheirOwnLoopUntilTheirMainWindowCloses)
{
    // The state is global, so a repeated run must not start from an old 2.
    g_nUiState = 0;
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD dwExit = 0;
    GetExitCodeThread(pThread->m_hThread, &dwExit);
    // The 5 comes from ExitInstance, which shows that the loop ended and the normal exit path ran.
    EXPECT_EQ(dwExit, 5u);
    EXPECT_EQ(g_nUiState, 2);
    delete pThread;
    // The test thread's own thread object is untouched.
    EXPECT_EQ(AfxGetThread(), nullptr);
}

} // namespace
