// Per-thread message queues: sending (across threads too), posting, the
// retrieval order, waiting, timers, hooks, translation and dispatch.
#include "WindowInternal.h"
#include "WindowSystem.h"

#include "Kernel.h"
#include "SystemTime.h"
#include "MessageBox.h"
#include "PixelMemory.h"

#include <algorithm>
#include <atomic>

namespace ws {

namespace {

// When set, Now() reads g_manualNow instead of the system tick count, so timers and hovers fall
// due only as PlatformAdvanceClock moves the time on.
std::atomic<bool> g_manualClock{false};
std::atomic<ULONGLONG> g_manualNow{0};

// Removes the thread's queue when the thread ends; senders still waiting
// on it are released with a result of 0.
struct QUEUE_OWNER {
    // Zero until QueueFor creates a queue on this thread, so a thread that never had one skips the
    // clean-up below.
    DWORD tid = 0;
    ~QUEUE_OWNER()
    {
        if (!tid)
            return;
        CSystem& s = Sys();
        std::shared_ptr<QUEUE> q;
        {
            std::lock_guard<std::recursive_mutex> g(s.lock);
            auto it = s.queues.find(tid);
            if (it == s.queues.end())
                return;
            q = it->second;
            s.queues.erase(it);
            for (auto& m : q->incoming) {
                m->bDone = true;
                WakeQueue(m->senderTid);
            }
            q->incoming.clear();
        }
        CloseHandle(q->hWake);
    }
};
// Thread-local, so its destructor runs on the ending thread itself. That is why QueueFor creates a
// queue for no thread but the calling one.
thread_local QUEUE_OWNER t_owner;

// A range of 0 to 0 means no filter. With any other pair both ends are included, so 0x100 to 0x100
// passes just the message 0x100.
bool InRange(UINT msg, UINT min, UINT max)
{
    return (min == 0 && max == 0) || (msg >= min && msg <= max);
}

// A null filter accepts all messages, -1 accepts just thread messages (those without a window),
// and a window accepts its own messages and those of its descendants.
bool MatchesWindow(HWND hwnd, HWND filter)
{
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
        return hwnd == nullptr;
    return hwnd == filter || IsChild(filter, hwnd);
}

} // namespace

DWORD CurrentTid()
{
    return GetCurrentThreadId();
}

// The clock for timers, hovers and message times. Time limits on sends and handle waits use
// GetTickCount64 directly, so they still run out while the manual clock stands still.
ULONGLONG Now()
{
    return g_manualClock ? g_manualNow.load() : GetTickCount64();
}

// Returns null for a thread without a queue, unless bCreate is set and the thread asks for its
// own. The shared pointer keeps the QUEUE object alive for a caller even after the owner has taken
// it out of the map.
std::shared_ptr<QUEUE> QueueFor(DWORD tid, bool bCreate)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    auto it = s.queues.find(tid);
    if (it != s.queues.end())
        return it->second;
    if (!bCreate || tid != CurrentTid())
        return nullptr;
    auto q = std::make_shared<QUEUE>();
    q->tid = tid;
    // An auto-reset event, initially unset. One wait consumes the signal and several SetEvent
    // calls before it merge into one, so whoever wakes has to check all sources again and not
    // expect one message per wake-up.
    q->hWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    s.queues[tid] = q;
    t_owner.tid = tid;
    return q;
}

std::shared_ptr<QUEUE> CurrentQueue()
{
    return QueueFor(CurrentTid(), true);
}

// Does nothing for a thread that has no queue. The system lock is recursive, so this may be called
// with it held, as the clean-up at thread end does.
void WakeQueue(DWORD tid)
{
    if (auto q = QueueFor(tid, false))
        SetEvent(q->hWake);
}

void WakeAllQueues()
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    for (auto& [tid, q] : Sys().queues)
        SetEvent(q->hWake);
}

// ---------------------------------------------------------------- hooks

namespace {

// Live hooks of each kind (WH_MIN .. WH_MAX): every sent message asks for two
// kinds that are mostly not installed, and this answers without the lock.
constexpr int kHookKindFirst = -1, kHookKindLast = 14;
std::atomic<int> g_liveHooks[kHookKindLast - kHookKindFirst + 1];

// Maps a kind to its counter: -1 gives index 0 and 14 gives index 15. Other kinds have no counter,
// and CallHooks then searches the list under the lock.
std::atomic<int>* LiveHookCount(int idHook)
{
    return idHook >= kHookKindFirst && idHook <= kHookKindLast ? &g_liveHooks[idHook - kHookKindFirst] : nullptr;
}

} // namespace

// Runs the first live hook of this kind that is global (tid 0) or set for the calling thread; the
// rest of the chain runs if that hook calls CallNextHookEx. pCalled tells a hook that answered 0
// from there being no hook at all.
LRESULT CallHooks(int idHook, int code, WPARAM wParam, LPARAM lParam, bool* pCalled)
{
    if (std::atomic<int>* pCount = LiveHookCount(idHook); pCount && pCount->load(std::memory_order_acquire) == 0) {
        if (pCalled)
            *pCalled = false;
        return 0;
    }
    HOOK* first = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        const DWORD tid = CurrentTid();
        for (auto& h : Sys().hooks)
            if (!h->bRemoved && h->idHook == idHook && (h->tid == 0 || h->tid == tid)) {
                first = h.get();
                break;
            }
    }
    if (pCalled)
        *pCalled = first != nullptr;
    if (!first)
        return 0;
    // Called with this function's lock released, since a hook may send messages or wait for
    // another thread. The HOOK pointer stays valid because unhooking marks an entry and leaves it
    // in the list.
    return first->proc(code, wParam, lParam);
}

// Must run on the window's own thread; it calls the procedure directly between the two hooks. A
// null procedure gives 0 and runs neither hook.
LRESULT CallProc(WND* w, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    // Copied first because the procedure may destroy the window: w is not touched after the call,
    // and the second hook gets this copy.
    HWND hwnd = w->hwnd;
    CWPSTRUCT cwp{lParam, wParam, msg, hwnd};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&cwp));
    LRESULT r = proc(hwnd, msg, wParam, lParam);
    CWPRETSTRUCT ret{r, lParam, wParam, msg, hwnd};
    CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 0, reinterpret_cast<LPARAM>(&ret));
    return r;
}

namespace {

// Runs the sends other threads queued for this one.
void ProcessIncomingSends(QUEUE& q)
{
    for (;;) {
        std::shared_ptr<SENT_MSG> m;
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            if (q.incoming.empty())
                return;
            m = q.incoming.front();
            q.incoming.pop_front();
            // The work moves to inProgress for as long as it runs, without the lock. A handler
            // that itself waits on a send can run further ones, so the list grows like a stack
            // with the innermost at the back, which is where ReplyMessage looks.
            q.inProgress.push_back(m);
        }
        LRESULT r = 0;
        // An entry holds either a function to run or a message. The window is looked up by handle
        // only now, since it may have been destroyed while the send was queued; the result is then
        // 0.
        if (m->call)
            r = m->call();
        else if (WND* w = FromHandle(m->hwnd); w && w->tid == q.tid)
            r = CallProc(w, w->proc, m->msg, m->wParam, m->lParam);
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            q.inProgress.erase(std::find(q.inProgress.begin(), q.inProgress.end(), m));
            // Already done if ReplyMessage answered early or the sender gave up waiting. The
            // handler's own return value is then dropped: after ReplyMessage(5), a handler
            // returning 7 leaves the sender with 5.
            if (!m->bDone) {
                m->result = r;
                m->bDone = true;
            }
        }
        WakeQueue(m->senderTid);
    }
}

// Blocks until the other thread has handled the message, running the sends
// that come to this thread meanwhile, so that two threads sending to each
// other never deadlock.
LRESULT SendToThread(DWORD tid, const std::shared_ptr<SENT_MSG>& m, DWORD timeout, bool* pTimedOut)
{
    // A thread without a queue can't receive anything, so the send ends at once with 0 and the
    // message or function is not run.
    auto target = QueueFor(tid, false);
    if (!target)
        return 0;
    auto me = CurrentQueue();
    // Has to be set before the entry is queued: the receiver wakes this thread by that id, and may
    // finish as soon as the lock is released.
    m->senderTid = me->tid;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        target->incoming.push_back(m);
    }
    SetEvent(target->hWake);
    // Real time even under the manual clock, or a time limit would never pass while that clock
    // stands still.
    const ULONGLONG start = GetTickCount64();
    bool wokenMeanwhile = false;
    // On each way out of the loop this signals the thread's own event again if a wait below
    // consumed a signal. The extra wake-up may find nothing, which the message loops bear because
    // they check again.
    struct REWAKE {
        QUEUE& q;
        bool& woken;
        ~REWAKE()
        {
            if (woken)
                SetEvent(q.hWake);
        }
    } rewake{*me, wokenMeanwhile};
    for (;;) {
        ProcessIncomingSends(*me);
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            if (m->bDone)
                return m->result;
            if (!QueueFor(tid, false)) // the receiving thread ended
                return 0;
            // Tested once a round, after the done check, so an answer that is already there wins
            // over the time limit. Rounds are up to 50 ms apart: with a limit of 120 and no
            // wake-ups, the checks fall at about 0, 50, 100 and 150 ms, and the last one ends the
            // wait.
            if (timeout != INFINITE && GetTickCount64() - start >= timeout) {
                auto& in = target->incoming;
                // Takes the entry back if the receiver has not started it. If it is already
                // running it can't be stopped, and setting bDone makes ProcessIncomingSends
                // discard the late result.
                in.erase(std::remove(in.begin(), in.end(), m), in.end());
                m->bDone = true;
                if (pTimedOut)
                    *pTimedOut = true;
                return 0;
            }
        }
        // The poll interval only matters when the receiver dies silently.
        // A wake-up taken here may have been for a message posted to this
        // thread meanwhile: pass it on to the wait that comes after the send.
        if (WaitForSingleObject(me->hWake, 50) == WAIT_OBJECT_0)
            wokenMeanwhile = true;
    }
}

LRESULT SendAcrossThreads(WND* w, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeout, bool* pTimedOut)
{
    auto m = std::make_shared<SENT_MSG>();
    m->hwnd = w->hwnd;
    m->msg = msg;
    m->wParam = wParam;
    m->lParam = lParam;
    return SendToThread(w->tid, m, timeout, pTimedOut);
}

// A message box asked for off the user-interface thread is shown by that
// thread (any of its message loops runs it, modal ones included); the
// asking thread waits for the answer. False when there is no such thread
// or this is it: the box is then shown here.
bool MarshalMessageBox(const std::function<int()>& show, int* result)
{
    DWORD ui = 0;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        ui = Sys().uiTid;
    }
    if (!ui || ui == CurrentTid() || !QueueFor(ui, false))
        return false;
    auto m = std::make_shared<SENT_MSG>();
    bool ran = false;
    // The lambda holds references into this stack frame. That is why the send below waits with
    // INFINITE: with a time limit, the frame could be gone while the box was still open.
    m->call = [&] {
        ran = true;
        *result = show();
        return static_cast<LRESULT>(0);
    };
    SendToThread(ui, m, INFINITE, nullptr);
    // The interface thread ended before it got to the box: show it here.
    return ran;
}

// A pointer store, nothing that starts a thread or touches the display.
[[maybe_unused]] const bool g_messageBoxMarshalInstalled = [] {
    PlatformSetMessageBoxMarshal(&MarshalMessageBox);
    return true;
}();

} // namespace

void DispatchBackendEvents()
{
    CSystem& s = Sys();
    std::vector<std::function<void()>> later;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        if (!s.pBackend)
            return;
        // Non-zero when the backend's dispatch has led back into this function. The lock is held
        // throughout, so it can only be this same thread; the old value is put back for the outer
        // call.
        const DWORD outer = s.dispatchingTid;
        s.dispatchingTid = CurrentTid();
        s.pBackend->DispatchEvents();
        s.dispatchingTid = outer;
        // The outermost call alone collects the deferred functions, so none of them runs in the
        // middle of the backend's dispatch.
        if (!outer)
            later.swap(s.deferred);
    }
    // Run after the lock above is released and from a local list, so these functions may send
    // across threads, or defer more work for a later dispatch.
    for (auto& fn : later)
        fn();
}

// False means that this thread is not inside the backend's dispatch and fn was neither kept nor
// run; the caller must then do the work itself. True means that DispatchBackendEvents runs it once
// the outermost dispatch is over.
bool DeferFromDispatch(std::function<void()> fn)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (s.dispatchingTid != CurrentTid())
        return false;
    s.deferred.push_back(std::move(fn));
    return true;
}

// Runs fn directly on the calling thread, or else hands it over as a send and waits without a time
// limit. The 0 returned when the target has no queue looks the same as an fn that returned 0.
LRESULT RunOnThread(DWORD tid, std::function<LRESULT()> fn)
{
    if (tid == CurrentTid())
        return fn();
    auto m = std::make_shared<SENT_MSG>();
    m->call = std::move(fn);
    return SendToThread(tid, m, INFINITE, nullptr);
}

// Like RunOnThread but without waiting, so whatever fn captures must outlive this call. It goes in
// with the sends, and PeekCore therefore runs it before it looks at posted messages, even those
// posted earlier. The result is not returned to anyone.
bool PostToThread(DWORD tid, std::function<LRESULT()> fn)
{
    auto target = QueueFor(tid, tid == CurrentTid());
    if (!target)
        return false;
    auto m = std::make_shared<SENT_MSG>();
    m->call = std::move(fn);
    m->bNotify = true;
    m->senderTid = CurrentTid();
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        target->incoming.push_back(m);
    }
    SetEvent(target->hWake);
    return true;
}

// On the window's own thread this is a plain call that passes by the queue, so it overtakes all
// messages posted earlier. Otherwise it blocks until the owner answers or its queue is gone. Don't
// call it for another thread's window with the system lock held: the receiver needs that lock to
// take the send.
LRESULT SendTo(WND* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!w)
        return 0;
    if (w->tid == CurrentTid())
        return CallProc(w, w->proc, msg, wParam, lParam);
    return SendAcrossThreads(w, msg, wParam, lParam, INFINITE, nullptr);
}

// Clears posted messages and input, but not sends still in incoming: ProcessIncomingSends looks
// those up by handle when their turn comes. The window's hwnd must still be set here, as it is
// what gets compared.
void RemoveWindowMessages(WND* w)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto q = QueueFor(w->tid, false);
    if (!q)
        return;
    auto gone = [&](const MSG& m) { return m.hwnd == w->hwnd; };
    q->posted.erase(std::remove_if(q->posted.begin(), q->posted.end(), gone), q->posted.end());
    q->input.erase(std::remove_if(q->input.begin(), q->input.end(), gone), q->input.end());
}

void KillWindowTimers(WND* w)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto q = QueueFor(w->tid, false);
    if (!q)
        return;
    q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(), [&](const TIMER& t) { return t.hwnd == w->hwnd; }),
                    q->timers.end());
}

namespace {

// Raw input is routed by the threads that show windows, never by workers
// that only keep a queue (they would steal the user's input).
bool RoutesInput(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    // Owning one top-level window is enough; a thread that owns nothing but child windows does not
    // count.
    for (WND* t : Sys().pDesktop->children)
        if (t->tid == tid)
            return true;
    return false;
}

// The hook answers non-zero to drop the message.
bool InputHooksDrop(const MSG& m, bool bRemove)
{
    if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) {
        if (m.message == WM_CHAR || m.message == WM_SYSCHAR)
            return false;
        return CallHooks(WH_KEYBOARD, bRemove ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam) != 0;
    }
    MOUSEHOOKSTRUCT mh{m.pt, m.hwnd, static_cast<UINT>(HTCLIENT), 0};
    // Non-client mouse messages carry the hit-test code in wParam, so the hook gets the real part
    // of the frame. Client messages keep HTCLIENT.
    if (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCXBUTTONDBLCLK)
        mh.wHitTestCode = static_cast<UINT>(m.wParam);
    return CallHooks(WH_MOUSE, bRemove ? HC_ACTION : HC_NOREMOVE, m.message, reinterpret_cast<LPARAM>(&mh)) != 0;
}

// Called when input is removed and not when it is merely peeked at, so the key state follows the
// messages the program has taken, not what the hardware is doing now.
void UpdateKeyState(QUEUE& q, const MSG& m)
{
    BYTE* keys = q.keys;
    // Bit 0x80 means held down. The other bits stay as they are: 0x01 becomes 0x81 on a press and
    // 0x01 again on release.
    auto setButton = [&](int vk, bool down) { keys[vk] = down ? static_cast<BYTE>(keys[vk] | 0x80) : static_cast<BYTE>(keys[vk] & ~0x80); };
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        q.vkLastDown = static_cast<UINT>(m.wParam);
        q.bLastPressWasKey = true;
    }
    switch (m.message) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_XBUTTONDOWN:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN: case WM_NCXBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK: case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDBLCLK: case WM_NCXBUTTONDBLCLK:
        q.bLastPressWasKey = false;
        q.vkLastDown = 0; // Alt held over a click (an Alt-drag) is no menu key when released
        break;
    default:
        break;
    }
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The scan code is in bits 16 to 23 of lParam and the extended flag in bit 24. An lParam
        // of 0x011D0001 gives scan code 0x1D with the flag set, which is the right Ctrl key.
        ApplyKeyToState(keys, static_cast<UINT>(m.wParam), (static_cast<DWORD>(m.lParam) >> 16) & 0xFF,
                        ((static_cast<DWORD>(m.lParam) >> 24) & 1) != 0, m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN);
        break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: setButton(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: setButton(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: setButton(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: setButton(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK: setButton(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: case WM_NCMBUTTONUP: setButton(VK_MBUTTON, false); break;
    default: break;
    }
}

// The next message for this thread, in the system's order.
// 1. display events are turned into raw input; sends from other threads run;
// 2. posted messages;
// 3. WM_QUIT once nothing is posted;
// 4. input, routed now to the window under the pointer, the capture or the focus;
// 5. WM_PAINT for a window with something to paint;
// 6. WM_TIMER for the earliest due timer (only when nothing else waits);
// 7. a pending mouse hover.
bool PeekCore(QUEUE& q, MSG* out, HWND filter, UINT min, UINT max, UINT flags)
{
    CSystem& s = Sys();
    const bool remove = (flags & PM_REMOVE) != 0;
    // 1.
    DispatchBackendEvents();
    // 2. (checked under the same lock as the sends: whoever sent and then
    // posted must see the send handled before the post)
    for (;;) {
        ProcessIncomingSends(q);
        std::lock_guard<std::recursive_mutex> g(s.lock);
        if (!q.incoming.empty())
            continue; // came in meanwhile
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (MatchesWindow(it->hwnd, filter) && InRange(it->message, min, max)) {
                *out = *it;
                if (remove)
                    q.posted.erase(it);
                return true;
            }
        }
        // 3.
        if (q.bQuit && InRange(WM_QUIT, min, max)) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.nQuitCode), 0, static_cast<DWORD>(Now()), s.ptCursor, 0};
            if (remove)
                q.bQuit = false;
            return true;
        }
        break;
    }
    // 4.
    const bool wantInput = InRange(WM_MOUSEMOVE, min, max) || InRange(WM_KEYDOWN, min, max) ||
                           InRange(WM_NCMOUSEMOVE, min, max) || InRange(WM_MOUSELAST, min, max) || InRange(WM_KEYUP, min, max);
    // Each round either takes one queued input message or routes one raw event and searches again.
    // Hooks can drop message after message, so the round limit keeps a single peek from running on
    // without end.
    for (int guard = 0; wantInput && guard < 10000; ++guard) {
        MSG m{};
        bool found = false;
        {
            std::lock_guard<std::recursive_mutex> g(s.lock);
            for (auto it = q.input.begin(); it != q.input.end(); ++it) {
                if (MatchesWindow(it->hwnd, filter) && InRange(it->message, min, max)) {
                    m = *it;
                    found = true;
                    if (remove)
                        q.input.erase(it);
                    break;
                }
            }
        }
        if (found) {
            if (InputHooksDrop(m, remove)) {
                // A peek left the dropped message in the queue, where the next round would find it
                // again. It is searched for afresh by window, message and time because the hook
                // ran without the lock and the queue may have changed.
                if (!remove) {
                    std::lock_guard<std::recursive_mutex> g(s.lock);
                    auto it = std::find_if(q.input.begin(), q.input.end(), [&](const MSG& x) { return x.hwnd == m.hwnd && x.message == m.message && x.time == m.time; });
                    if (it != q.input.end())
                        q.input.erase(it);
                }
                continue;
            }
            if (remove) {
                std::lock_guard<std::recursive_mutex> g(s.lock);
                UpdateKeyState(q, m);
            }
            *out = m;
            return true;
        }
        RAW_INPUT raw;
        // Reached when no queued input fits the filter. Threads without a top-level window stop
        // here and leave the raw events for others.
        if (!RoutesInput(q.tid))
            break;
        {
            // One thread routes at a time, so that events keep their order
            // (routing sends messages and may wait for other threads).
            std::lock_guard<std::recursive_mutex> g(s.lock);
            if (s.rawInput.empty() || (s.routingTid && s.routingTid != q.tid))
                break;
            raw = s.rawInput.front();
            s.rawInput.pop_front();
            s.routingTid = q.tid;
            // A handler called during routing may run its own message loop and route further
            // events on this thread. The depth counts these levels, so that routingTid is cleared
            // when the outermost one ends and not before.
            ++s.nRoutingDepth;
        }
        // Called without holding the lock. Anything this adds to the thread's input is found by
        // the search at the top of the next round.
        RouteRawInput(q, raw);
        {
            std::lock_guard<std::recursive_mutex> g(s.lock);
            if (--s.nRoutingDepth == 0) {
                s.routingTid = 0;
                if (!s.rawInput.empty())
                    WakeAllQueues(); // whoever skipped the rest may route it now
            }
        }
    }
    // 5.
    if (InRange(WM_PAINT, min, max)) {
        // Made up from the window's state, not taken from a queue, so PM_REMOVE makes no
        // difference here: the message is offered again for as long as FindWindowToPaint names a
        // window.
        if (WND* w = FindWindowToPaint(q.tid); w && MatchesWindow(w->hwnd, filter)) {
            *out = MSG{w->hwnd, WM_PAINT, 0, 0, static_cast<DWORD>(Now()), s.ptCursor, 0};
            return true;
        }
    }
    // 6. (the caret blinks and the clocks are watched with the thread's timers)
    CaretBlink(q.tid);
    // When the poll reports something, the whole order starts again from step 1, so that anything
    // it queued goes ahead of timers.
    if (ClockWatchPoll(q.tid))
        return PeekCore(q, out, filter, min, max, flags);
    if (InRange(WM_TIMER, min, max)) {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        const ULONGLONG now = Now();
        TIMER* best = nullptr;
        // The strict comparison picks the timer that has been due longest; on a tie the one
        // earlier in the list wins.
        for (TIMER& t : q.timers)
            if (t.due <= now && MatchesWindow(t.hwnd, filter) && (!best || t.due < best->due))
                best = &t;
        if (best) {
            *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now), s.ptCursor, 0};
            // Counted from now and not from the old due time, so missed periods merge into one
            // message. A 100 ms timer due at 1000 but fetched at 1350 is next due at 1450.
            if (remove)
                best->due = now + best->elapse;
            return true;
        }
    }
    // 7.
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        MOUSE_TRACK& t = s.track;
        WND* tw = FromHandle(t.hwnd);
        if (tw && tw->tid == q.tid && (t.flags & TME_HOVER) && !t.bHoverFired && Now() - t.hoverStart >= t.hoverTime) {
            // Cleared before the nested call below, which would otherwise come back here and post
            // the same hover again without end.
            t.bHoverFired = true;
            t.flags &= ~TME_HOVER;
            POINT pt = s.ptCursor;
            const bool nc = (t.flags & TME_NONCLIENT) != 0;
            const POINT c = ScreenToClientPt(tw, pt);
            // Non-client hovers carry screen coordinates and client hovers client ones, as with
            // the other mouse messages.
            LPARAM lp = nc ? MAKELPARAM(pt.x, pt.y) : MAKELPARAM(c.x, c.y);
            // Goes through the posted list so that the caller's filter applies: a hover that does
            // not fit stays queued for a later peek.
            q.posted.push_back(MSG{t.hwnd, nc ? WM_NCMOUSEHOVER : WM_MOUSEHOVER, nc ? static_cast<WPARAM>(HTCLIENT) : 0, lp,
                                   static_cast<DWORD>(Now()), pt, 0});
            return PeekCore(q, out, filter, min, max, flags);
        }
    }
    return false;
}

// How long to sleep before a timer or a hover falls due (INFINITE when none,
// or when the manual clock decides).
DWORD NextDueIn(QUEUE& q)
{
    // Real time brings nothing due under the manual clock, and PlatformAdvanceClock wakes all
    // queues when it moves the time, so there is nothing to sleep towards.
    if (g_manualClock)
        return INFINITE;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    const ULONGLONG now = Now();
    // The largest value stands for nothing due; the minimum of all candidates replaces it.
    ULONGLONG next = ~0ull;
    for (const TIMER& t : q.timers)
        next = std::min(next, t.due);
    next = std::min(next, CaretNextBlink(q.tid));
    next = std::min(next, ClockWatchNextPoll(q.tid));
    const MOUSE_TRACK& t = Sys().track;
    if ((t.flags & TME_HOVER) && !t.bHoverFired && t.hwnd)
        next = std::min(next, t.hoverStart + t.hoverTime);
    if (next == ~0ull)
        return INFINITE;
    // Something overdue gives 0, which also avoids an underflow in the unsigned subtraction. The
    // cap keeps a very long sleep below INFINITE; waking early is harmless because the callers
    // work it out again.
    return next <= now ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(next - now, 0x7FFFFFFF));
}

// The message loop's sleep. Pixels kept for the next paint go once the
// program has rested; waking for that alone is housekeeping, not counted.
void WaitForMessages(QUEUE& q)
{
    const DWORD due = NextDueIn(q);
    const DWORD trim = PlatformTrimPixels();
    const DWORD r = WaitForSingleObject(q.hWake, std::min<DWORD>(due, trim));
    // With due at 500 and trim at 200, the wait times out after 200 ms for the pixels alone and is
    // left out of nWakes. The caller just loops and sleeps again.
    if (r == WAIT_TIMEOUT && trim < due)
        return;
    ++q.nWakes;
}

// Tells whether a wait with this mask should end, without taking or running anything. The order of
// the tests does not matter to callers, who get a plain yes or no.
bool AnythingFor(QUEUE& q, DWORD wakeMask)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if ((wakeMask & QS_SENDMESSAGE) && !q.incoming.empty())
        return true;
    if ((wakeMask & QS_POSTMESSAGE) && (!q.posted.empty() || q.bQuit))
        return true;
    // Raw events count only if this thread could route them now. Otherwise a wait would keep
    // ending at once for input that PeekCore then refuses to take.
    if ((wakeMask & QS_INPUT) && (!q.input.empty() || (!Sys().rawInput.empty() && RoutesInput(q.tid) &&
                                                         (!Sys().routingTid || Sys().routingTid == q.tid))))
        return true;
    if ((wakeMask & QS_TIMER)) {
        const ULONGLONG now = Now();
        for (const TIMER& t : q.timers)
            if (t.due <= now)
                return true;
    }
    if ((wakeMask & QS_PAINT) && FindWindowToPaint(q.tid))
        return true;
    return false;
}

} // namespace

} // namespace ws

using namespace ws;

// Names the thread that shows message boxes for the others. With 0, MarshalMessageBox declines and
// each box is shown by the thread that asked.
void PlatformSetUiThread(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    Sys().uiTid = tid;
}

DWORD PlatformGetUiThread()
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    return Sys().uiTid;
}

LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        // The handles are copied so that the lock is free during the sends, which may have to wait
        // for other threads. Each one is looked up again, as an earlier handler may have destroyed
        // that window.
        std::vector<HWND> tops;
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            for (WND* c : Sys().pDesktop->children)
                tops.push_back(c->hwnd);
        }
        for (HWND h : tops)
            if (WND* w = FromHandle(h))
                SendTo(w, msg, wParam, lParam);
        return 0;
    }
    WND* w = FromHandle(hWnd);
    if (!w) {
        SetLastError(1400);
        return 0;
    }
    return SendTo(w, msg, wParam, lParam);
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeout, PDWORD_PTR result)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return 0;
    bool timedOut = false;
    // On the calling thread the procedure is called directly and the time limit does not apply;
    // the timedOut flag can be set only by a send across threads.
    LRESULT r = w->tid == CurrentTid() ? CallProc(w, w->proc, msg, wParam, lParam)
                                       : SendAcrossThreads(w, msg, wParam, lParam, timeout, &timedOut);
    if (timedOut) {
        SetLastError(ERROR_TIMEOUT);
        return 0;
    }
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return 1;
}

// Across threads this waits like SendMessage: callers hand pointers to
// records on their stack, which must outlive the handler.
BOOL SendNotifyMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd != HWND_BROADCAST && !FromHandle(hWnd))
        return FALSE;
    SendMessageW(hWnd, msg, wParam, lParam);
    return TRUE;
}

BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!hWnd)
        return PostThreadMessageW(CurrentTid(), msg, wParam, lParam);
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (hWnd == HWND_BROADCAST) {
        // Safe to do under the lock, unlike the broadcast in SendMessageW: posting only adds to
        // queues and runs no window procedure. The nested calls take the recursive lock again.
        for (WND* c : s.pDesktop->children)
            PostMessageW(c->hwnd, msg, wParam, lParam);
        return TRUE;
    }
    WND* w = FromHandle(hWnd);
    if (!w) {
        SetLastError(1400); // posts to destroyed windows are dropped
        return FALSE;
    }
    auto q = QueueFor(w->tid, false);
    if (!q)
        return FALSE;
    q->posted.push_back(MSG{hWnd, msg, wParam, lParam, static_cast<DWORD>(Now()), s.ptCursor, 0});
    SetEvent(q->hWake);
    return TRUE;
}

// A thread may post to itself before it has a queue, which is then created here. Another thread
// must already have made its own, for instance by calling PeekMessageW, or the post fails.
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    auto q = QueueFor(threadId, threadId == CurrentTid());
    if (!q) {
        SetLastError(1444); // ERROR_INVALID_THREAD_ID
        return FALSE;
    }
    q->posted.push_back(MSG{nullptr, msg, wParam, lParam, static_cast<DWORD>(Now()), s.ptCursor, 0});
    SetEvent(q->hWake);
    return TRUE;
}

// Quitting is a flag and not a queued message, so PeekCore reports it after the posted messages
// that fit the filter. Two calls before the next retrieval give one WM_QUIT with the later exit
// code.
void PostQuitMessage(int exitCode)
{
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    q->bQuit = true;
    q->nQuitCode = exitCode;
    SetEvent(q->hWake);
}

BOOL PeekMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    Backend();
    auto q = CurrentQueue();
    MSG m{};
    if (!PeekCore(*q, &m, hWnd, filterMin, filterMax, removeMsg))
        return FALSE;
    // The hook gets the local copy before it is stored or handed out, so changes it makes reach
    // both the caller and lastMsg.
    CallHooks(WH_GETMESSAGE, HC_ACTION, removeMsg & PM_REMOVE, reinterpret_cast<LPARAM>(&m));
    // Recorded for peeks without removal too; GetMessagePos and GetMessageTime answer from it.
    q->lastMsg = m;
    if (msg)
        *msg = m;
    return TRUE;
}

// Returns 0 for WM_QUIT, -1 for a null msg and 1 for other messages, so a loop that tests only for
// non-zero goes on after an error.
BOOL GetMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    Backend();
    auto q = CurrentQueue();
    for (;;) {
        if (PeekMessageW(msg, hWnd, filterMin, filterMax, PM_REMOVE))
            return msg->message != WM_QUIT;
        // A message posted between the peek and this wait is not lost: its SetEvent stays in force
        // until a wait takes it, so the sleep ends at once.
        WaitForMessages(*q);
    }
}

// Returning does not promise a message: the sleep may end for a send, a caret blink or the
// trimming of pixels. Callers have to peek and, if need be, wait again.
BOOL WaitMessage()
{
    Backend();
    auto q = CurrentQueue();
    MSG m;
    if (PeekCore(*q, &m, nullptr, 0, 0, PM_NOREMOVE))
        return TRUE;
    WaitForMessages(*q);
    return TRUE;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask, DWORD flags)
{
    Backend();
    auto q = CurrentQueue();
    // One of the slots that WaitForMultipleObjects offers is needed for the queue's own event, so
    // with its limit of 64 at most 63 handles fit.
    if (count >= MAXIMUM_WAIT_OBJECTS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        DispatchBackendEvents();
        // Compared here too, or a comparison falling due would end no wait.
        ClockWatchPoll(q->tid);
        // Checked before the handles, so the queue wins when both are ready. Its answer is the
        // index just past the last handle: 3 when three handles are given.
        if (AnythingFor(*q, wakeMask))
            return WAIT_OBJECT_0 + count;
        DWORD slice = NextDueIn(*q);
        if (milliseconds != INFINITE) {
            ULONGLONG spent = GetTickCount64() - start;
            if (spent >= milliseconds)
                return WAIT_TIMEOUT;
            // The sleep is bounded by what is left of the caller's time: with 300 of 1000 ms
            // spent, by 700, or less if a timer falls due sooner.
            slice = std::min<DWORD>(slice, static_cast<DWORD>(milliseconds - spent));
        }
        // The queue's event can't join a wait for all, since the handles would then count only
        // together with a message. The handles are waited on in slices of up to 10 ms instead, and
        // the queue is looked at between them.
        if (flags & MWMO_WAITALL) {
            // All handles must be signalled; the queue is checked between slices.
            DWORD r = count ? WaitForMultipleObjects(count, handles, TRUE, std::min<DWORD>(slice, 10)) : WAIT_TIMEOUT;
            ++q->nWakes;
            if (r == WAIT_OBJECT_0)
                return WAIT_OBJECT_0;
            if (r == WAIT_FAILED)
                return r;
            if (!count)
                WaitForSingleObject(q->hWake, std::min<DWORD>(slice, 10));
            continue;
        }
        std::vector<HANDLE> all(handles, handles + count);
        all.push_back(q->hWake);
        DWORD r = WaitForMultipleObjects(count + 1, all.data(), FALSE, slice);
        ++q->nWakes;
        if (r == WAIT_FAILED)
            return r;
        // Handles come first in the array, so these results already are the caller's own indexes.
        // The queue's event sits at position count; that result and a timeout both fall through to
        // another round.
        if (r < WAIT_OBJECT_0 + count)
            return r;
        // An abandoned mutex is also reported with the caller's index, and its ownership has
        // passed to this thread.
        if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + count)
            return r;
        // The queue woke us, or a timer may be due: check again.
    }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask)
{
    return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, waitAll ? MWMO_WAITALL : 0);
}

// Computed afresh from the current state. No record is kept of what is new since the last call, so
// both halves of the result are the same.
DWORD GetQueueStatus(UINT flags)
{
    auto q = CurrentQueue();
    DWORD status = 0;
    for (UINT bit : {QS_SENDMESSAGE, QS_POSTMESSAGE, QS_INPUT, QS_TIMER, QS_PAINT})
        if ((flags & bit) && AnythingFor(*q, bit))
            status |= bit;
    return MAKELONG(status, status);
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    // Key releases report TRUE but produce no character; messages other than keys report FALSE.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    // For a key press this field holds the character, and 0 means the key gives none. The MSG must
    // therefore be passed on as it was retrieved: a copy without lPrivate yields no WM_CHAR.
    if (!msg->lPrivate)
        return TRUE;
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    // The character comes next, before anything posted earlier.
    q->posted.push_front(MSG{msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, msg->lPrivate, msg->lParam,
                             msg->time, msg->pt, 0});
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a live timer's own procedure is called, never an address
        // taken from a posted message.
        auto q = CurrentQueue();
        TIMERPROC proc = nullptr;
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            for (const TIMER& t : q->timers)
                if (t.hwnd == msg->hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam)
                    proc = t.proc;
        }
        // Called after the lock is released, as the procedure may send messages or kill its own
        // timer. If the timer was killed after the message was fetched, nothing was found above
        // and nothing is called.
        if (proc)
            proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    WND* w = FromHandle(msg->hwnd);
    if (!w || w->tid != CurrentTid())
        return 0;
    LRESULT r = CallProc(w, w->proc, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // Looked up again because the procedure may have destroyed the window while painting; w
        // must not be used from here on.
        if (WND* still = FromHandle(msg->hwnd)) {
            still->bInternalPaint = false;
            // A window that painted nothing still loses its frame flag, so
            // that it is not offered WM_PAINT forever for the frame alone.
            if (still->bNcDirty && still->update.IsEmpty()) {
                still->bNcDirty = false;
                SendTo(still, WM_NCPAINT, 1, 0);
            }
        }
    }
    return r;
}

// True while work from another thread is running here, functions from RunOnThread and PostToThread
// included. Sends within one thread never enter inProgress and don't count.
BOOL InSendMessage()
{
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    return !q->inProgress.empty();
}

// Frees the sender before the handler has finished. It answers the innermost send in progress, and
// a second call for the same one returns FALSE because bDone is already set.
BOOL ReplyMessage(LRESULT result)
{
    auto q = CurrentQueue();
    std::shared_ptr<SENT_MSG> m;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        if (q->inProgress.empty() || q->inProgress.back()->bDone)
            return FALSE;
        m = q->inProgress.back();
        m->result = result;
        m->bDone = true;
    }
    WakeQueue(m->senderTid);
    return TRUE;
}

DWORD GetMessagePos()
{
    auto q = CurrentQueue();
    // Each coordinate is cut to 16 bits, x in the low word: (-1, 2) gives 0x0002FFFF. Readers must
    // take the halves as signed to get negative positions back.
    return static_cast<DWORD>(MAKELONG(q->lastMsg.pt.x, q->lastMsg.pt.y));
}

LONG GetMessageTime()
{
    return static_cast<LONG>(CurrentQueue()->lastMsg.time);
}

// ---------------------------------------------------------------- timers

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    // Timers live in the calling thread's queue, so a window of another thread is refused. It also
    // means no wake-up is needed: this thread works out its next sleep itself.
    if (hWnd) {
        WND* w = FromHandle(hWnd);
        if (!w || w->tid != CurrentTid()) {
            SetLastError(1400);
            return 0;
        }
    }
    elapse = std::clamp<UINT>(elapse, 10, 0x7FFFFFFF); // the system's minimum and maximum
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    for (TIMER& t : q->timers) {
        // Setting a timer that exists restarts it with the new period and procedure; it does not
        // add a second one. The last condition keeps a timer with neither window nor id from
        // matching.
        if (t.hwnd == hWnd && t.id == id && (hWnd || id)) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = Now() + elapse;
            return hWnd ? (id ? id : 1) : id;
        }
    }
    if (!hWnd) {
        id = ++q->nextThreadTimer;
    }
    q->timers.push_back(TIMER{hWnd, id, elapse, Now() + elapse, proc});
    return hWnd ? (id ? id : 1) : id;
}

// Looks only in the calling thread's queue. PeekCore creates WM_TIMER at the moment of retrieval,
// so no leftover tick of its making has to be cleared from the posted list.
BOOL KillTimer(HWND hWnd, UINT_PTR id)
{
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto it = std::find_if(q->timers.begin(), q->timers.end(), [&](const TIMER& t) { return t.hwnd == hWnd && t.id == id; });
    if (it == q->timers.end())
        return FALSE;
    q->timers.erase(it);
    return TRUE;
}

// ---------------------------------------------------------------- hooks

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto h = std::make_unique<HOOK>();
    h->idHook = idHook;
    h->proc = proc;
    h->tid = threadId;
    // The handle is the address of the HOOK object. It stays the same when the list grows, because
    // the list holds pointers and not the objects themselves.
    HHOOK handle = reinterpret_cast<HHOOK>(h.get());
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    Sys().hooks.insert(Sys().hooks.begin(), std::move(h)); // the last installed runs first
    // Raised after the insertion and lowered in UnhookWindowsHookEx, both under the lock. As long
    // as the count is 0, CallHooks does not look at the list at all.
    if (std::atomic<int>* pCount = LiveHookCount(idHook))
        pCount->fetch_add(1, std::memory_order_release);
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    for (auto& h : Sys().hooks)
        if (reinterpret_cast<HHOOK>(h.get()) == hook && !h->bRemoved) {
            // Kept as a tombstone: a chain walk in progress may still hold it.
            h->bRemoved = true;
            if (std::atomic<int>* pCount = LiveHookCount(h->idHook))
                pCount->fetch_sub(1, std::memory_order_release);
            return TRUE;
        }
    return FALSE;
}

// Continues from the given hook to the next older live one of the same kind that applies to this
// thread. With C, B and A in the list, a call from C reaches B. It also works if the hook has just
// removed itself, as its entry is still there to be found.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    HOOKPROC next = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        auto& hooks = Sys().hooks;
        auto it = std::find_if(hooks.begin(), hooks.end(), [&](auto& h) { return reinterpret_cast<HHOOK>(h.get()) == hook; });
        if (it == hooks.end())
            return 0;
        const int id = (*it)->idHook;
        const DWORD tid = CurrentTid();
        for (++it; it != hooks.end(); ++it)
            if (!(*it)->bRemoved && (*it)->idHook == id && ((*it)->tid == 0 || (*it)->tid == tid)) {
                // The procedure is copied out so that it can be called below without holding the
                // lock.
                next = (*it)->proc;
                break;
            }
    }
    return next ? next(code, wParam, lParam) : 0;
}

// ---------------------------------------------------------------- clock and pumping

void PlatformSetManualClock(bool bManual)
{
    // The manual clock starts at the present tick count, so due times already set keep their
    // meaning. The time is stored before the switch is thrown, and switching on twice does not
    // reset it.
    if (bManual && !g_manualClock)
        g_manualNow = GetTickCount64();
    g_manualClock = bManual;
    WakeAllQueues();
}

// Fires nothing itself: the woken threads find their due timers when they next peek. One step of
// 1000 ms gives a 100 ms timer a single WM_TIMER, not ten.
void PlatformAdvanceClock(DWORD milliseconds)
{
    g_manualNow += milliseconds;
    PlatformAdvanceWallClock(milliseconds);
    WakeAllQueues();
}

ULONGLONG PlatformGetClock()
{
    return Now();
}

// Gives 0 for a thread without a queue. Sleeps that end just to trim pixels are left out of the
// count, so an idle thread's number should hold still.
ULONGLONG PlatformGetQueueWakeCount(DWORD threadId)
{
    auto q = QueueFor(threadId, false);
    return q ? q->nWakes.load() : 0;
}

// Handles at most limit messages and returns without sleeping when none is left. WM_QUIT is not
// counted: three messages followed by a quit return 3, and the quit flag is set again with the
// same exit code.
int PlatformPumpMessages(int limit)
{
    int n = 0;
    MSG m;
    while (n < limit && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam)); // leave it for the caller's loop
            break;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
        ++n;
    }
    return n;
}

// TRUE tells the caller that a hook has dealt with the message. That takes both an installed hook
// and a non-zero answer from it.
BOOL CallMsgFilterW(LPMSG msg, int code)
{
    bool called = false;
    const LRESULT r = CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg), &called);
    return called && r != 0;
}
