// Menu sounds: one thread that plays what it is asked, drops what comes in
// while a sound plays, and is gone after the toolkit's clean-up.
#include "VizoCustomizeServices.h"
#include "VizoCustomizeServicesImpl.h"
#include "VizoMenuSound.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"

#include "PlaySound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex g_lock;
std::condition_variable g_changed;
std::vector<std::wstring> g_played;
bool g_bHold = false;
bool g_bInSound = false;

BOOL RecordSound(LPCWSTR pszSound, DWORD fdwSound)
{
    std::unique_lock<std::mutex> lk(g_lock);
    if (pszSound == nullptr || (fdwSound & SND_ALIAS) == 0)
        return TRUE; // the purge at the end
    g_played.push_back(pszSound);
    g_bInSound = true;
    g_changed.notify_all();
    g_changed.wait(lk, [] { return !g_bHold; });
    g_bInSound = false;
    return TRUE;
}

int ThreadCount()
{
    int n = 0;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (dirent* entry = ::readdir(dir))
            n += entry->d_name[0] != '.';
        ::closedir(dir);
    }
    return n;
}

class MenuSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOld = PlatformSetPlaySoundHandler(RecordSound);
        g_played.clear();
        g_bHold = false;
        // A thread the previous test ended may still be on its way out.
        m_nThreads = ThreadCount();
        for (int settled = 0, tries = 0; settled < 3 && tries < 100; tries++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const int n = ThreadCount();
            settled = n == m_nThreads ? settled + 1 : 0;
            m_nThreads = n;
        }
    }
    void TearDown() override
    {
        CVizoMenuSound::Stop();
        CVizoMenuSound::EnableSounds(TRUE);
        PlatformSetPlaySoundHandler(m_pfnOld);
    }
    void WaitForSounds(size_t n)
    {
        std::unique_lock<std::mutex> lk(g_lock);
        ASSERT_TRUE(g_changed.wait_for(lk, std::chrono::seconds(5), [n] { return g_played.size() >= n; }));
    }
    PlaySoundHandler m_pfnOld = nullptr;
    int m_nThreads = 0;
};

TEST_F(MenuSoundTest, RequestsWhileASoundPlaysAreDroppedNeverQueued)
{
    {
        std::lock_guard<std::mutex> lk(g_lock);
        g_bHold = true;
    }
    EXPECT_EQ(CVizoMenuSound::Play(VIZO_MENU_SOUND_POPUP), 0) << "the first request starts the thread";
    WaitForSounds(1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CVizoMenuSound::Play(VIZO_MENU_SOUND_COMMAND), VIZO_MENU_SOUND_COMMAND);
    {
        std::lock_guard<std::mutex> lk(g_lock);
        g_bHold = false;
    }
    g_changed.notify_all();
    // The stop is not lost behind the dropped requests, and the thread is joined.
    CVizoMenuSound::Stop();
    EXPECT_EQ(g_played, std::vector<std::wstring>{L"MenuPopup"});
    EXPECT_FALSE(CVizoMenuSound::IsThreadRunning());

    // The next request starts a new thread, which plays it.
    EXPECT_EQ(CVizoMenuSound::Play(VIZO_MENU_SOUND_COMMAND), 0);
    WaitForSounds(2);
    EXPECT_EQ(g_played, (std::vector<std::wstring>{L"MenuPopup", L"MenuCommand"}));
}

TEST_F(MenuSoundTest, TheThreadEndsWithTheToolkitsCleanUp)
{
    VIZOToolkitStartUp();
    CVizoToolbarServicesImpl services;
    CVizoNeighbourScope<CVizoToolbarServices> scope(services);
    CVizoMenuSound::Play(VIZO_MENU_SOUND_POPUP);
    WaitForSounds(1);
    EXPECT_TRUE(CVizoMenuSound::IsThreadRunning());
    EXPECT_EQ(ThreadCount(), m_nThreads + 1);
    ToolkitCleanUp();
    EXPECT_FALSE(CVizoMenuSound::IsThreadRunning());
    EXPECT_EQ(ThreadCount(), m_nThreads) << "joined, not left running";
    EXPECT_EQ(CVizoMenuSound::Play(VIZO_MENU_SOUND_STOP), 0) << "no thread to stop";
    EXPECT_EQ(ThreadCount(), m_nThreads);
}

TEST_F(MenuSoundTest, SwitchedOffNothingStartsOrPlays)
{
    CVizoMenuSound::EnableSounds(FALSE);
    EXPECT_EQ(CVizoMenuSound::Play(VIZO_MENU_SOUND_POPUP), 0);
    EXPECT_FALSE(CVizoMenuSound::IsThreadRunning());
    EXPECT_TRUE(g_played.empty());
}

// The toolkit's registered services send the popups' requests to the
// thread and still record them.
TEST_F(MenuSoundTest, RegisteredServicesPlayThroughTheThread)
{
    CVizoCustomizeServicesImpl services;
    CVizoNeighbourScope<CVizoCustomizeServices> scope(services);
    PlayMenuSound(VIZO_MENU_SOUND_POPUP);
    WaitForSounds(1);
    EXPECT_EQ(services.GetLastMenuSound(), VIZO_MENU_SOUND_POPUP);
}

} // namespace
