// Message boxes asked for on a worker thread are shown by the user-interface
// thread, inside whatever message loop it runs, while the worker waits for
// the answer; with no such thread the worker shows its own.
#include "WindowTestFixture.h"

#include "Kernel.h"
#include "MessageBox.h"

#include <atomic>
#include <string>
#include <thread>

namespace {

struct BOX_CALL {
    DWORD tid = 0;
    std::wstring text;
    std::wstring caption;
    UINT type = 0;
};

class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_previous = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
            m_calls.push_back(BOX_CALL{GetCurrentThreadId(), text ? text : L"", caption ? caption : L"", type});
            return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
        });
        PlatformSetUiThread(GetCurrentThreadId());
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHandler(m_previous);
        WindowTest::TearDown();
    }

    // Runs `box` on a worker while this thread takes messages; the answer.
    int OnWorker(UINT type, DWORD* workerTid)
    {
        std::atomic<bool> done{false};
        int answer = -1;
        std::thread worker([&] {
            *workerTid = GetCurrentThreadId();
            answer = MessageBoxW(nullptr, L"Disk full", L"Worker", type);
            done = true;
        });
        for (int i = 0; i < 5000 && !done; ++i) {
            PlatformPumpMessages();
            Sleep(1);
        }
        worker.join();
        return answer;
    }

    std::vector<BOX_CALL> m_calls;
    MessageBoxHandler m_previous;
};

TEST_F(MessageBoxTest, WorkerBoxesRunOnTheInterfaceThread)
{
    DWORD worker = 0;
    EXPECT_EQ(OnWorker(MB_YESNO | MB_ICONQUESTION, &worker), IDNO);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].tid, GetCurrentThreadId());
    EXPECT_NE(m_calls[0].tid, worker);
    EXPECT_EQ(m_calls[0].text, L"Disk full");
    EXPECT_EQ(m_calls[0].caption, L"Worker");
    EXPECT_EQ(m_calls[0].type, MB_YESNO | MB_ICONQUESTION);

    // On the interface thread itself the box is shown directly.
    EXPECT_EQ(MessageBoxW(nullptr, L"Here", L"Main", MB_OK), IDOK);
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[1].tid, GetCurrentThreadId());
}

TEST_F(MessageBoxTest, ShownInsideAModalLoopOfTheInterfaceThread)
{
    // The interface thread is in a popup menu's loop when the worker asks.
    HWND owner = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"One");
    DWORD worker = 0;
    int answer = -1;
    std::thread t([&] {
        worker = GetCurrentThreadId();
        answer = MessageBoxW(nullptr, L"During the menu", L"Worker", MB_OK);
        PostMessageW(owner, WM_NULL, 0, 0); // wake the menu loop once more
    });
    Handlers()[owner] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_NULL)
            PlatformTestKey(VK_ESCAPE, true);
        return false;
    };
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 0);
    t.join();
    EXPECT_EQ(answer, IDOK);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].tid, GetCurrentThreadId());
    DestroyMenu(menu);
    Destroy(owner);
}

TEST_F(MessageBoxTest, WithoutAnInterfaceThreadTheWorkerShowsItsOwn)
{
    struct CASE {
        const char* name;
        bool bEndedThread; // the interface thread has ended (else: none set)
    };
    for (const CASE c : {CASE{"none", false}, CASE{"ended", true}}) {
        SCOPED_TRACE(c.name);
        m_calls.clear();
        DWORD gone = 0;
        if (c.bEndedThread) {
            std::thread([&] {
                gone = GetCurrentThreadId();
                PeekMessageW(nullptr, nullptr, 0, 0, PM_NOREMOVE); // it had a queue
            }).join();
        }
        PlatformSetUiThread(gone);
        DWORD worker = 0;
        EXPECT_EQ(OnWorker(MB_OK, &worker), IDOK);
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_EQ(m_calls[0].tid, worker);
    }
    PlatformSetUiThread(GetCurrentThreadId());
}

} // namespace
