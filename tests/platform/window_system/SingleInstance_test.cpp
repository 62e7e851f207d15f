// One program per data folder: a later start finds the first, asks it to
// come forward and is told so; a killed holder blocks nothing; a holder that
// does not answer is reported as such.
#include "SingleInstance.h"

#include "WindowTestFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        char tmpl[] = "/tmp/lumbr-instance-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_folder = tmpl;
    }
    void TearDown() override
    {
        PlatformReleaseInstance();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        WindowTest::TearDown();
    }
    // What a second process's claim answers, as its exit code.
    int ClaimInChild(int waitMs)
    {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(static_cast<int>(PlatformClaimInstance(m_folder, waitMs)));
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string m_folder;
};

TEST_F(SingleInstanceTest, ALaterStartIsForwardedToTheHolderWhoseWindowHearsIt)
{
    ASSERT_EQ(PlatformClaimInstance(m_folder), InstanceClaim::Claimed);
    // Asked before the holder has a window: delivered once it has one.
    EXPECT_EQ(ClaimInChild(3000), static_cast<int>(InstanceClaim::Forwarded));
    HWND hWnd = ::CreateWindowExW(0, kClass, L"first", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    PlatformSetInstanceWindow(hWnd);
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, hWnd, PlatformActivateRequestMessage(), PlatformActivateRequestMessage(),
                               PM_REMOVE));
    // Asked while it has one: posted at once.
    EXPECT_EQ(ClaimInChild(3000), static_cast<int>(InstanceClaim::Forwarded));
    bool bHeard = false;
    for (int i = 0; i < 100 && !bHeard; ++i) {
        bHeard = ::PeekMessageW(&msg, hWnd, PlatformActivateRequestMessage(), PlatformActivateRequestMessage(),
                                PM_REMOVE);
        if (!bHeard)
            ::usleep(10000);
    }
    EXPECT_TRUE(bHeard);
    PlatformSetInstanceWindow(nullptr);
    ::DestroyWindow(hWnd);
    // Given up: the next start has the folder.
    PlatformReleaseInstance();
    EXPECT_EQ(ClaimInChild(200), static_cast<int>(InstanceClaim::Claimed));
}

TEST_F(SingleInstanceTest, AKilledHolderBlocksNothingAndASilentOneIsReported)
{
    // A holder killed outright leaves its lock file behind, not its lock.
    const pid_t killed = ::fork();
    if (killed == 0) {
        PlatformClaimInstance(m_folder);
        ::raise(SIGKILL);
    }
    ::waitpid(killed, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/instance.lock"));
    EXPECT_EQ(ClaimInChild(200), static_cast<int>(InstanceClaim::Claimed));

    // A holder that holds the lock but does not listen.
    const int fd = ::open((m_folder + "/instance.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(ClaimInChild(200), static_cast<int>(InstanceClaim::NotAnswering));
    ::close(fd);

    // No lock can be made where the folder is not there.
    EXPECT_EQ(PlatformClaimInstance(m_folder + "/missing"), InstanceClaim::Unavailable);
}

} // namespace
