#include "VizoMenuSound.h"

#include "PlaySound.h"
#include "VizoCustomizeServices.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr int kNoThread = -2;
constexpr int kNothing = 0;

struct MenuSoundState {
    std::mutex lock;
    std::condition_variable wake;
    // Read without the lock by IsThreadRunning; written under it, so the
    // thread never misses a wake-up between its test and its wait.
    std::atomic<int> request{kNoThread};
    std::atomic<bool> enabled{true};
    std::thread thread;
};

MenuSoundState& State()
{
    // Never destroyed: a thread still running at exit must not find it gone.
    static auto* s_state = new MenuSoundState;
    return *s_state;
}

void MenuSoundThread()
{
    // Sounds must not take time from the user interface.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 5);
    MenuSoundState& s = State();
    std::unique_lock<std::mutex> lk(s.lock);
    for (;;) {
        s.wake.wait(lk, [&s] { return s.request.load() != kNothing; });
        const int nRequest = s.request.load();
        if (nRequest == VIZO_MENU_SOUND_STOP)
            break;
        lk.unlock();
        const wchar_t* pszAlias = nRequest == VIZO_MENU_SOUND_COMMAND ? L"MenuCommand"
                                  : nRequest == VIZO_MENU_SOUND_POPUP  ? L"MenuPopup"
                                                                       : nullptr;
        if (pszAlias != nullptr)
            ::PlaySoundW(pszAlias, nullptr, SND_ALIAS | SND_SYNC | SND_NODEFAULT | SND_NOWAIT);
        lk.lock();
        // Whatever was asked while the sound played is dropped; a stop stays.
        if (s.request.load() != VIZO_MENU_SOUND_STOP)
            s.request.store(kNothing);
    }
    lk.unlock();
    ::PlaySoundW(nullptr, nullptr, SND_PURGE);
}

} // namespace

int CVizoMenuSound::Play(int nSound)
{
    MenuSoundState& s = State();
    if (!s.enabled.load())
        return 0;
    std::unique_lock<std::mutex> lk(s.lock);
    if (s.request.load() == VIZO_MENU_SOUND_STOP)
        return 0; // being stopped
    if (s.request.load() != kNoThread) {
        if (nSound == VIZO_MENU_SOUND_STOP) {
            lk.unlock();
            Stop();
            return nSound;
        }
        s.request.store(nSound);
        s.wake.notify_one();
        return nSound;
    }
    if (nSound == VIZO_MENU_SOUND_STOP)
        return 0;
    try {
        s.thread = std::thread(MenuSoundThread);
    } catch (const std::system_error&) {
        return 0; // no sound; the next request tries again
    }
    s.request.store(nSound);
    s.wake.notify_one();
    return 0;
}

void CVizoMenuSound::Stop()
{
    MenuSoundState& s = State();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lk(s.lock);
        if (s.request.load() == kNoThread)
            return;
        s.request.store(VIZO_MENU_SOUND_STOP);
        s.wake.notify_one();
        thread = std::move(s.thread);
    }
    if (thread.joinable())
        thread.join();
    std::lock_guard<std::mutex> lk(s.lock);
    s.request.store(kNoThread);
}

BOOL CVizoMenuSound::IsThreadRunning()
{
    return State().request.load() != kNoThread;
}

void CVizoMenuSound::EnableSounds(BOOL bEnable)
{
    State().enabled.store(bEnable != FALSE);
}

BOOL CVizoMenuSound::AreSoundsEnabled()
{
    return State().enabled.load();
}
